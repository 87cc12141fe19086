/*
 * Exercises the decorative scene objects: static and moving decor, flyers, the level background
 * and particle effects. Most tests add an object to a test scene, give it a type string that
 * selects its behaviour and sprites, then tick it and read its fields or the vertices it put into
 * the scene's batch. A tick is a thirtieth of a second, which is why many loops count in thirties.
 * The sprite sheets are registered by the fixture beforehand, since setting a type looks them up
 * by name. Where chance is involved, the shared generator state is set just before the call that
 * draws from it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/fs/byte_stream.h"
#include "engine/render/texture.h"
#include "scene/base/level_stream.h"
#include "scene/decor/back.h"
#include "scene/decor/decor.h"
#include "scene/decor/fly_decor.h"
#include "scene/decor/level_name.h"
#include "scene/decor/particles_decor.h"
#include "scene/living/living_kit.h"
#include "scene/support/scene_test_kit.h"
#include "support/log_capture.h"

namespace
{

using living_test::Strip;
using scene_test::TestScene;

// A generator state whose next draw, as a fraction, lies in [low, high).
uint32_t StateDrawing(float low, float high)
{
    // Steps through the states and repeats the generator's own arithmetic: state 0 gives 1 /
    // 32768, about 0.00003. The multiplier is odd, so each of the 32768 fractions turns up within
    // the first 32768 states. The range must contain at least one of them, or the loop finds no
    // state to return.
    for (uint32_t s = 0;; ++s) {
        const float f = static_cast<float>((s * 69069u + 1u) & 0x7FFFu) / 32768.0f;
        if (f >= low && f < high)
            return s;
    }
}

class Decor : public ::testing::Test
{
  protected:
    // One texture serves all sheets, so sprites of different objects can share a batch command.
    // The sheets that are absent here matter as well: bird00 is the one bird that gets a shadow
    // sheet.
    void SetUp() override
    {
        texture = std::make_shared<kiln::cTexture>("decor_tex");
        kiln::Textures()["decor_tex"] = texture;
        for (const char* name :
             {"tree0", "ship", "lava", "pond_a", "pond_b", "octopus", "cup", "bat", "snowman"})
            game.AddSheet(name, texture.get(), Strip(4, {60, 80}), 10.0f);
        for (const char* name : {"bird00_idle", "bird00_action", "bird00_sh", "map_cloud1"})
            game.AddSheet(name, texture.get(), Strip(2, {100, 50}), 10.0f);
    }
    // The texture table is global and would carry over into the next test.
    void TearDown() override { kiln::Textures().clear(); }

    cDecor* Make(const std::string& type)
    {
        auto* d = new cDecor(&scene);
        scene.AddObject(d, 0);
        d->SetType(type);
        return d;
    }

    living_test::TestGame game;
    std::shared_ptr<kiln::cTexture> texture;
    TestScene scene;
};

TEST_F(Decor, EveryKindStringSetsUpItsSprite)
{
    // The part before the equals sign selects the kind and is case-sensitive, so "Simple" is as
    // unknown as "bush". A kind with one sprite stores it under "main", the random kind numbers
    // its sprites from "rand0".
    const struct {
        const char* type;
        int kind;
        const char* key;
        int mode;
        float fade;
    } cases[] = {
        {"simple=tree0", DECOR_SIMPLE, "main", 0, 0},
        {"anim=tree0", DECOR_ANIM, "main", 3, 0},
        {"fade=octopus;0.5", DECOR_FADE, "main", 3, 0.5f},
        {"offset=lava;0.02;0.03", DECOR_OFFSET, "main", 0, 0},
        {"tree=tree0;-0.1;0.1;0.2", DECOR_TREE, "main", 0, 0},
        {"snowman=snowman;-0.1;0.1;0.3", DECOR_SNOWMAN, "main", 0, 0},
        {"wave=ship;0.9;2;0.6;2;0.8;0.035", DECOR_WAVE, "main", 3, 0},
        {"wvz_coffee=cup", DECOR_COFFEE, "main", 1, 0.3f},
        {"hqx_bat=bat", DECOR_BAT, "main", 1, 0},
        {"rand=pond_a;100", DECOR_RAND, "rand0", 1, 0},
        {"Simple=tree0", DECOR_NONE, "", 0, 0},
        {"bush=tree0", DECOR_NONE, "", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        cDecor* d = Make(c.type);
        EXPECT_EQ(d->GetType(), c.type);
        EXPECT_EQ(d->kind, c.kind);
        EXPECT_EQ(d->GetSpriteName(), c.key);
        // An unknown kind on a new object leaves it without a sprite, so there is no play mode or
        // fade to compare; the type string is stored all the same.
        if (c.kind != DECOR_NONE) {
            EXPECT_NE(d->GetSprite(), nullptr);
            EXPECT_EQ(d->GetPlayMode(), c.mode);
            EXPECT_FLOAT_EQ(d->GetFadeTime(), c.fade);
        }
        EXPECT_EQ(d->GetObjectType(), 2);
        EXPECT_TRUE(d->IsObjectType(1));
    }
    cDecor* o = Make("offset=lava;0.02;0.03");
    EXPECT_FLOAT_EQ(o->scrollSpeed.y, 0.03f);
    cDecor* w = Make("wave=ship;0.9;2;0.6;2;0.8;0.035");
    // The numbers after the sprite name are three pairs of speed and amplitude: 0.9 and 2, then
    // 0.6 and 2, then 0.8 and 0.035.
    EXPECT_FLOAT_EQ(w->wave[0].speed, 0.9f);
    EXPECT_FLOAT_EQ(w->wave[2].amplitude, 0.035f);
    cDecor* kept = Make("anim=tree0");
    kept->SetType("unknown=x");
    EXPECT_EQ(kept->kind, DECOR_ANIM) << "an unknown kind keeps the old one";
}

TEST_F(Decor, RandomEntriesArePickedByTheirWeightBands)
{
    // The weights are percentages laid end to end: 30 and 70 make pond_a cover 0 to 30 and pond_b
    // the rest, so a draw of 0.29 gives the first and 0.31 the second. The last band reaches to
    // the top, which is why a lone entry of 50 is picked even at 0.9. With 100 and 20 the second
    // band starts at 100, which a draw below 1 cannot reach.
    const struct {
        const char* type;
        float low, high;
        const char* want;
    } cases[] = {
        {"rand=pond_a;30;pond_b;70", 0.0f, 0.29f, "rand0"},
        {"rand=pond_a;30;pond_b;70", 0.31f, 1.0f, "rand1"},
        {"rand=pond_a;50", 0.0f, 1.0f, "rand0"},
        {"rand=pond_a;50", 0.9f, 1.0f, "rand0"},
        {"rand=pond_a;100;pond_b;20", 0.99f, 1.0f, "rand0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " at " << c.low);
        // Has to come before the object is made, because setting the type already makes the first
        // draw.
        game.RandomState() = StateDrawing(c.low, c.high);
        cDecor* d = Make(c.type);
        EXPECT_EQ(d->GetSpriteName(), c.want);
    }
    cDecor* d = Make("rand=pond_a;30;pond_b;70");
    ASSERT_EQ(d->bandStarts.size(), 2u);
    EXPECT_EQ(d->bandStarts[1], 30.0f);
    game.RandomState() = StateDrawing(0.5f, 0.6f);
    // The end of an animation draws again: 0.5 is 50 percent, past the band start of 30, so the
    // second entry plays.
    d->OnMessage(OBJMSG_ANIMATION_END, 1);
    EXPECT_EQ(d->GetSpriteName(), "rand1");
}

TEST_F(Decor, ATreeSwingsFromLowToHighInFiveSecondsAndBack)
{
    cDecor* d = Make("tree=tree0;-0.1;0.1;0.2");
    EXPECT_GE(d->phase, 0.0f);
    EXPECT_LE(d->phase, 1.0f);
    // Replaces the random starting phase with a fixed one, so that the tick count is predictable.
    d->phase = 0.0f;
    // The phase grows by 0.2 a second, so going from 0 to 1 takes five seconds or 150 ticks.
    for (int i = 0; i < 150; ++i)
        d->Tick();
    EXPECT_NEAR(d->phase, 1.0f, 1e-3f);
    // Rounding leaves the sum just short of 1. One more tick would overshoot, so the phase is held
    // at exactly 1 and the speed changes sign.
    d->Tick();
    EXPECT_EQ(d->phase, 1.0f);
    EXPECT_FLOAT_EQ(d->swingSpeed, -0.2f);
    for (int i = 0; i < 150; ++i)
        d->Tick();
    // The tolerance is wider than on the way up because the turning tick may cost up to one step
    // of about 0.0067.
    EXPECT_NEAR(d->phase, 0.0f, 1e-2f);
    // The foot stays, the crown leans by the angle at the phase.
    d->phase = 1.0f;
    d->SetPosition({300, 100});
    scene.batch.Clear();
    d->Draw();
    ASSERT_EQ(scene.batch.CommandCount(), 1);
    const kiln::BatchVertex* v = scene.batch.Vertices();
    EXPECT_FLOAT_EQ(v[0].x, 270.0f);
    EXPECT_FLOAT_EQ(v[0].y, 100.0f);
    const float a = 0.1f;
    // At phase 1 the angle is the upper limit, 0.1. Turning the offset (30, 40) by it gives x = 30
    // cos 0.1 - 40 sin 0.1, about 25.86, so the crown's vertex lies near 325.86 while the foot
    // keeps its unturned 300 - 30 = 270.
    EXPECT_NEAR(v[5].x, 300.0f + 30.0f * std::cos(a) - 40.0f * std::sin(a), 1e-3f);
}

TEST_F(Decor, AWaveWithoutTurnAmplitudeNeverTurnsAndBobs)
{
    // The last number is the amplitude of the third wave, which turns the sprite; at zero the
    // angle must stay exactly 0 while the other two waves keep moving it.
    cDecor* d = Make("wave=ship;0.9;2;0.6;2;0.8;0");
    for (int i = 0; i < 100; ++i) {
        d->Tick();
        EXPECT_EQ(d->GetAngle(), 0.0f);
    }
    // The explicit base class call gives the quad without the bobbing, so the difference is the
    // wave alone. The second wave moves x by its cosine and the first moves y by its sine, each
    // scaled by an amplitude of 2.
    const Quad plain = d->cObject::GetQuad(-1), moved = d->GetQuad(-1);
    EXPECT_FLOAT_EQ(moved.corner[0].x - plain.corner[0].x, 2.0f * std::cos(d->wave[1].phase));
    EXPECT_FLOAT_EQ(moved.corner[0].y - plain.corner[0].y, 2.0f * std::sin(d->wave[0].phase));
}

TEST_F(Decor, AnOffsetScrollsItsTextureAndWrapsAtAHundred)
{
    cDecor* d = Make("offset=lava;0.02;0.02");
    for (int i = 0; i < 30; ++i)
        d->Tick();
    EXPECT_NEAR(d->drawOffset.x, 0.02f, 1e-5f);
    // One tick adds about 0.00067 and takes x past 100. It restarts at exactly 0 rather than at
    // the remainder, and y, still at about 50, is not affected.
    d->drawOffset = {99.9999f, 50.0f};
    d->Tick();
    EXPECT_EQ(d->drawOffset.x, 0.0f);
    EXPECT_GT(d->drawOffset.y, 50.0f);
}

TEST_F(Decor, TheCoffeeCupPlaysForthBackAndWaits)
{
    cDecor* d = Make("wvz_coffee=cup");
    d->OnMessage(OBJMSG_ANIMATION_END, 1);
    EXPECT_EQ(d->GetPlayMode(), 2);
    // A draw near zero selects the shortest wait, about seven seconds.
    game.RandomState() = StateDrawing(0.0f, 0.01f);
    d->OnMessage(OBJMSG_ANIMATION_END, 2);
    EXPECT_NEAR(d->phase, 7.0f, 0.05f);
    // Seven seconds are about 210 ticks; the limit of 300 keeps the test from hanging if the wait
    // does not run out.
    for (int i = 0; i < 300 && d->phase > 0.0f; ++i)
        d->Tick();
    EXPECT_EQ(d->phase, 0.0f);
    EXPECT_EQ(d->GetPlayMode(), 1);
}

TEST_F(Decor, TheBatFlapsFastInTheLastTwoSecondsOfEachPeriod)
{
    cDecor* d = Make("hqx_bat=bat");
    EXPECT_GE(d->flapTimer, 4.0f);
    EXPECT_LE(d->flapTimer, 8.0f);
    // The timer counts down. A tick takes it from 2.01 to about 1.98, below the two-second mark
    // where the fast flapping begins.
    d->flapTimer = 2.01f;
    d->Tick();
    EXPECT_TRUE(d->flapFlag);
    // The sign depends on which way the swing is going at that moment, so the size alone is
    // compared.
    EXPECT_EQ(std::fabs(d->swingSpeed), 20.0f);
    // The same step now takes the timer below zero, which ends the fast phase, restores the slow
    // speed and draws a new period of at least 15 seconds.
    d->flapTimer = 0.01f;
    d->Tick();
    EXPECT_FALSE(d->flapFlag);
    EXPECT_EQ(d->swingSpeed, 0.3f);
    EXPECT_GE(d->flapTimer, 15.0f);
}

class FlyDecor : public Decor
{
  protected:
    cFlyDecor* MakeFly(const std::string& type)
    {
        auto* f = new cFlyDecor(&scene);
        scene.AddObject(f, 0);
        f->SetType(type);
        return f;
    }
};

TEST_F(FlyDecor, TypesSetSpeedsPausesAndShadows)
{
    // Height is how far the shadow lies below the flyer, the pauses bound the wait between flights
    // in seconds, and the speed is in units per second. The shadow column depends on the fixture:
    // bird01 and bird02 have a height too, but no shadow sheet is registered for them.
    const struct {
        const char* type;
        float height, pauseLow, pauseHigh, speed;
        bool shadow;
    } cases[] = {
        {"bird00_lr", 170, 30, 60, 35, true},  {"bird01_lr", 150, 15, 45, 30, false},
        {"bird02_lr", 110, 10, 20, 25, false}, {"map_cloud0", 0, 0, 5, 15, false},
        {"map_cloud1", 0, 0, 5, 15, false},    {"map_cloud2", 0, 0, 5, 15, false},
        {"magic_cloud", 0, 0, 5, 15, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        cFlyDecor* f = MakeFly(c.type);
        EXPECT_EQ(f->height, c.height);
        EXPECT_EQ(f->pauseLow, c.pauseLow);
        EXPECT_EQ(f->pauseHigh, c.pauseHigh);
        EXPECT_EQ(f->speed, c.speed);
        EXPECT_EQ(f->direction, 0);
        EXPECT_EQ(f->shadow.info.texture != nullptr, c.shadow);
    }
    cFlyDecor* cloud = MakeFly("map_cloud1");
    EXPECT_EQ(cloud->GetSpriteName(), "rand0");
    EXPECT_NE(cloud->GetSprite(), nullptr) << "the palette's second cloud has a sprite of its own";
    cFlyDecor* other = MakeFly("bird99_lr");
    EXPECT_EQ(other->speed, 0.0f);
}

TEST_F(FlyDecor, ABirdCrossesTheLevelAndWaits)
{
    cFlyDecor* f = MakeFly("bird00_lr");
    // The size must be set before the first tick, which lays out the flight from 150 units left of
    // the level to 150 units right of it: -150 to 1024 + 150 = 1174.
    scene.levelWidth = 1024;
    scene.levelHeight = 768;
    f->Tick();
    ASSERT_EQ(f->flightState, FLY_FLYING);
    EXPECT_EQ(f->flightStart.x, -150.0f);
    EXPECT_EQ(f->flightEnd.x, 1174.0f);
    EXPECT_FLOAT_EQ((f->flightEnd - f->flightStart).Length(), 1324.0f);
    EXPECT_GE(f->flightStart.y, 0.0f);
    EXPECT_LT(f->flightStart.y, 768.0f);
    f->timer = 0.0f;
    int ticks = 0;
    while (f->flightState == FLY_FLYING && ticks < 3000) {
        f->Tick();
        ++ticks;
    }
    // 1324 units at 35 a second take about 37.8 seconds, some 1135 ticks, well below the loop's
    // limit of 3000. The tolerance allows three ticks either way.
    EXPECT_NEAR(ticks / 30.0f, 1324.0f / 35.0f, 0.1f);
    EXPECT_EQ(f->flightState, FLY_WAITING);
    EXPECT_GE(f->wait, 30.0f);
    EXPECT_LE(f->wait, 60.0f);
    scene.batch.Clear();
    f->Draw();
    EXPECT_EQ(scene.batch.CommandCount(), 0) << "a waiting bird is not drawn";
}

TEST_F(FlyDecor, InTheEditorItStaysHomeAndIsDrawnWithItsShadow)
{
    cFlyDecor* f = MakeFly("bird00_lr");
    scene.mode = SCENE_EDITOR;
    f->SetPosition({200, 300});
    // Placing a flyer also sets its home, the position that is saved with the level.
    EXPECT_EQ(f->home, kiln::vec2(200, 300));
    f->Move({10, 0});
    EXPECT_EQ(f->GetPosition(), kiln::vec2(210, 300));
    for (int i = 0; i < 10; ++i)
        f->Tick();
    EXPECT_EQ(f->flightState, FLY_NOT_STARTED);
    scene.batch.Clear();
    f->Draw();
    // Shadow and bird share the texture, so both quads form one command and the first vertex
    // belongs to the shadow.
    ASSERT_EQ(scene.batch.CommandCount(), 1);
    const kiln::BatchVertex* v = scene.batch.Vertices();
    EXPECT_FLOAT_EQ(v[0].y, 300.0f - 170.0f) << "the shadow first, below the bird";
    kiln::ByteStream stream;
    f->Save(stream);
    scene.mode = SCENE_PLAY;
    // The first tick in play mode starts the flight that ten ticks in the editor did not.
    f->Tick();
    EXPECT_EQ(f->flightState, FLY_FLYING);
    EXPECT_GE(f->position.x, -150.0f);
}

// A level saved after play holds what the designer placed: the wave's own rotation, not
// its wobble, and the flyer's home, not where its flight has got to.
TEST_F(FlyDecor, PlayingLeavesTheSavedLevelAsItWas)
{
    scene.mode = SCENE_EDITOR;
    cObject* ship = scene.CreateObject(OBJTYPE_DECOR, 0);
    ship->SetType("wave=ship;0.9;2;0.6;2;0.8;0.035");
    ship->SetPositionXY(300, 200);
    // Set after the type, so this is the designer's rotation; the wave's turning comes on top of
    // it during play and must not leak into the saved value.
    ship->SetAngle(0.3f);
    cObject* bird = scene.CreateObject(OBJTYPE_FLY_DECOR, 0);
    bird->SetType("bird00_lr");
    bird->SetPositionXY(200, 300);
    kiln::ByteStream placed;
    scene.SaveLevel(placed, 100);
    scene.SetMode(SCENE_PLAY);
    for (int i = 0; i < 40; ++i)
        scene.FixedUpdate();
    // If the bird had not moved, the two saved levels would match without proving anything.
    ASSERT_NE(bird->GetPosition(), kiln::vec2(200, 300)) << "flying";
    kiln::ByteStream played;
    scene.SaveLevel(played, 100);
    // Stops on a size difference, as the comparison below reads the full length of the first level
    // from both buffers.
    ASSERT_EQ(played.Size(), placed.Size());
    EXPECT_EQ(std::memcmp(played.Data(), placed.Data(), placed.Size()), 0);

    TestScene loaded;
    // Chosen before loading, so that the flyer stays at its home for the checks below.
    loaded.mode = SCENE_EDITOR;
    loaded.LoadLevel(played);
    // Neither object was given a layer, and both come back in layer 9 in the order they were
    // created.
    ASSERT_EQ(loaded.Layer(9).size(), 2u);
    EXPECT_FLOAT_EQ(loaded.Layer(9)[0]->GetAngle(), 0.3f);
    EXPECT_EQ(loaded.Layer(9)[1]->GetPosition(), kiln::vec2(200, 300));
}

TEST_F(FlyDecor, AnimationEndsPlayTheActionInThirtyPercent)
{
    cFlyDecor* f = MakeFly("bird00_lr");
    // The draws stay slightly away from 0.7 on both sides: above it the action "rand1" plays,
    // below it the idle "rand0". The action comes first, so the second check shows a real change
    // back.
    game.RandomState() = StateDrawing(0.71f, 1.0f);
    f->OnMessage(OBJMSG_ANIMATION_END, 1);
    EXPECT_EQ(f->GetSpriteName(), "rand1");
    game.RandomState() = StateDrawing(0.0f, 0.69f);
    f->OnMessage(OBJMSG_ANIMATION_END, 1);
    EXPECT_EQ(f->GetSpriteName(), "rand0");
}

TEST(LevelName, OnlyLettersDigitsUnderscoresAndDashes)
{
    for (const char* ok : {"007", "level_12", "map-A", "Z"})
        EXPECT_TRUE(IsValidLevelName(ok)) << ok;
    // The list covers an empty name, parent folders, both kinds of slash, a space, a dot, braces,
    // bytes outside ASCII and a line break.
    for (const char* bad : {"", "../x", "a/b", "a\\b", "a b", "x.y", "{StaticPath}", "caf\xc3\xa9", "a\nb"})
        EXPECT_FALSE(IsValidLevelName(bad)) << bad;
}

TEST_F(Decor, TheBackgroundIgnoresGeometryAndFollowsTheLevelName)
{
    auto* back = new cBack(&scene);
    scene.AddObject(back, 0);
    // The background chooses its own layer; none was set here.
    EXPECT_EQ(back->layer, 2);
    back->SetPosition({50, 50});
    back->Move({5, 5});
    back->SetAngle(1.0f);
    back->SetScale({3, 3});
    EXPECT_EQ(back->GetPosition(), kiln::vec2());
    EXPECT_EQ(back->GetAngle(), 0.0f);
    EXPECT_EQ(back->GetScale(), kiln::vec2(1, 1));
    const kiln::Rect r = back->GetFrameRect(-1);
    EXPECT_EQ(r.w, 1024.0f);
    EXPECT_EQ(r.h, 768.0f);
    // The quad spans the fixed 1024 by 768 area whatever position, angle or scale was requested.
    EXPECT_EQ(back->GetQuad(-1).corner[2], kiln::vec2(1024, 768));
    EXPECT_TRUE(back->IsObjectType(4));
    {
        kiln_test::LogCapture log;
        // The type is taken from the scene's level name and the argument is ignored, so the name
        // has to be set first. A name that fails the check is still reported as the type, but no
        // tile is loaded for it.
        scene.levelName = "../../etc";
        back->SetType("anything");
        EXPECT_EQ(back->GetType(), "../../etc");
        EXPECT_TRUE(log.Contains("Invalid level name")) << "the name builds no path";
        for (const auto& tile : back->tiles)
            EXPECT_EQ(tile, nullptr);
    }
    // This name passes the check, so the tiles are looked up and simply not found.
    scene.levelName = "no_such_level";
    back->SetType("");
    EXPECT_EQ(back->GetType(), "no_such_level");
    for (const auto& tile : back->tiles)
        EXPECT_EQ(tile, nullptr) << "missing tile images leave the slots empty";
    scene.batch.Clear();
    back->Draw();
    EXPECT_EQ(scene.batch.CommandCount(), 0);
}

TEST_F(Decor, TheFactoryMakesDecorBackgroundsParticlesAndFlyers)
{
    // The wanted numbers are written as literals, so a factory entry that creates the wrong class
    // shows up even if the constants change.
    const struct {
        int type;
        int want;
    } cases[] = {{OBJTYPE_DECOR, 2}, {OBJTYPE_BACK, 4}, {OBJTYPE_PARTICLES_DECOR, 5}, {OBJTYPE_FLY_DECOR, 6}};
    for (const auto& c : cases) {
        cObject* o = scene.CreateObject(c.type, 100 + c.type);
        ASSERT_NE(o, nullptr) << c.type;
        EXPECT_EQ(o->GetObjectType(), c.want);
    }
}

TEST_F(Decor, AParticleDecorationRunsItsEffectWhereItStands)
{
    auto* p = new cParticlesDecor(&scene);
    scene.AddObject(p, 0);
    p->SetType("fog");
    p->SetPosition({400, 300});
    const kiln::Rect r = p->GetFrameRect(-1);
    // The frame is a fixed 100 units wide and centred on the object: 400 - 50 = 350.
    EXPECT_EQ(r.x, 350.0f);
    EXPECT_EQ(r.w, 100.0f);
    // An update of zero length is enough to create the emitter at the object's position and
    // release the first particle.
    p->Update(0.0f);
    ASSERT_NE(p->effect->emitter, nullptr);
    EXPECT_EQ(p->effect->emitter->x, 400.0f);
    EXPECT_EQ(p->effect->pool->LiveCount(), 1);
    EXPECT_EQ(p->effect->LastActiveIndex() + 1, 1);
    p->Update(0.1f);
    p->Draw();
    EXPECT_EQ(scene.batch.CommandCount(), 1);
    // Has no result to compare; the call just has to complete while an effect is running.
    p->DrawInfo();
    // This effect has no container, so pool and group become null while the effect handle itself
    // stays valid.
    p->SetType("fire=1");
    EXPECT_EQ(p->effect->pool, nullptr);
    EXPECT_EQ(p->effect->group, nullptr);
    EXPECT_EQ(p->GetFrameRect(-1).w, 100.0f) << "a handle without container still counts as an effect";
}

} // namespace
