/*
 * Runs a work site whose type string picks a table row of prices, sprites and stages. SetType has
 * to come first: it fills in the row's values and only then enters the active state, whose handler
 * needs the sprites and the kind. Finished work cycles then arrive in OnMessage and count the
 * stage down; at zero the object becomes exhausted, and OnStateChange updates the map cells and
 * the level's shared counters. Tick moves sway, shake, pulse and regrowth by a fixed step, and
 * Draw turns those values into the picture.
 */
#include "units/resources/source.h"

#include <algorithm>
#include <cmath>

#include "engine/log/log.h"
#include "engine/render/render_batch.h"
#include "engine/render/texture.h"
#include "framework/game/garden.h"
#include "framework/screens/resource_amounts.h"
#include "framework/screens/screen_calls.h"
#include "scene/base/base_widget.h"
#include "scene/base/scene_draw.h"
#include "scene/effects/scene_random.h"
#include "units/base/unit_level.h"

using kiln::vec2;

namespace
{

// Tick advances time by this fixed amount per call, so the pace of the animations depends on how
// often Tick is called.
constexpr float kStep = 1.0f / 30.0f;

// One row per kind, in the order of the resource amounts: wood, food, money, mana.
struct SourceKindRow {
    int kind;
    const char* doneSprite;
    vec2 progressOffset;
    vec2 counterOffset;
    float fadeTime; // negative keeps the object's own
    float workTime;
    int stage;
    ResourceAmounts price;
    ResourceAmounts profit;
};

// A nugget wears out after 5 finished cycles and a tree after 1. The well's stage of -1 never
// counts down, because OnMessage only lowers a stage above zero.
const SourceKindRow kKinds[] = {
    {SOURCE_NUGGET, nullptr, {0.0f, -20.0f}, {-10.0f, 10.0f}, 1.0f, 4.7f, 5, {0, 10, 0, 0}, {0, 0, 20, 0}},
    {SOURCE_WELL, nullptr, {0.0f, -20.0f}, {0.0f, 10.0f}, -1.0f, 4.7f, -1, {0, 0, 0, 0}, {0, 0, 0, 20}},
    {SOURCE_TREE, "stump00", {-20.0f, -20.0f}, {-30.0f, 15.0f}, 0.3f, 4.0f, 1, {0, 10, 0, 0}, {20, 0, 0, 0}},
};

// The nugget and the well need an exact name, while any string that begins with "tree" is a tree,
// so tree variants share one row.
int KindOf(const std::string& typeString)
{
    if (typeString == "nugget00")
        return SOURCE_NUGGET;
    if (typeString == "well00")
        return SOURCE_WELL;
    if (typeString.compare(0, 4, "tree") == 0 && typeString.size() >= 4)
        return SOURCE_TREE;
    return SOURCE_NONE;
}

// Returns null for SOURCE_NONE, so the caller has to test the result.
const SourceKindRow* RowOf(int kind)
{
    for (const SourceKindRow& row : kKinds)
        if (row.kind == kind)
            return &row;
    return nullptr;
}

// An empty list of amounts counts as all zero.
bool AnyNonZero(const ResourceAmounts& amounts)
{
    return std::any_of(amounts.begin(), amounts.end(), [](int32_t v) { return v != 0; });
}

void UnlockAchievement(const std::string& key)
{
    if (g_Garden)
        g_Garden->UnlockAchievement(key);
}

// The emitter's rate on or off; an emitter that was never made stays off.
void SetEmission(Effect& effect, bool on)
{
    effect.SetEnabled(on);
}

} // namespace

cSource::cSource(cBaseWidget* owner_) : cGameObject(owner_)
{
    price = NewResourceAmounts();
    profit = NewResourceAmounts();
}

cSource::~cSource()
{
    sparks.Release();
    leaves.Release();
}

// "tree01_a" gives "tree01_sh". Without an underscore find returns npos and substr keeps the whole
// string, so "well00" gives "well00_sh".
std::string cSource::ShadowName(const std::string& typeString)
{
    return typeString.substr(0, typeString.find('_')) + "_sh";
}

// The order matters: the kind selects the set-up, and the state change at the end shows the "life"
// sprite and counts the object by its kind. An unknown type is logged and still becomes active,
// but gets no sprites, price or profit from the table.
void cSource::SetType(const std::string& value)
{
    type = value;
    kind = KindOf(value);
    if (kind == SOURCE_NONE)
        kiln::LogMessage("cSource", kiln::LOG_WARNING, "Unknown source type: %s", value.c_str());
    SetUpKind();
    if (kind == SOURCE_WELL)
        SetUpWell();
    else if (kind == SOURCE_TREE)
        SetUpTree();
    LoadShadow();
    SetState(SOURCE_ACTIVE);
}

void cSource::SetUpKind()
{
    const SourceKindRow* row = RowOf(kind);
    if (!row)
        return;
    AddSprite("life", type);
    if (row->doneSprite)
        AddSprite("done", row->doneSprite);
    progressOffset = row->progressOffset;
    counterOffset = row->counterOffset;
    if (row->fadeTime >= 0.0f)
        SetFadeTime(row->fadeTime);
    SetWorkDuration(row->workTime);
    SetStage(row->stage);
    // Copies no more entries than both lists hold, so a shorter list on either side cannot be
    // overrun.
    const size_t n = std::min(price.size(), row->price.size());
    std::copy_n(row->price.begin(), n, price.begin());
    std::copy_n(row->profit.begin(), std::min(profit.size(), row->profit.size()), profit.begin());
}

void cSource::SetUpWell()
{
    waterSprite.Load("well00_water", kiln::ANIM_LOOP_FORWARD, false);
    pulseSprite.Load("well00_effect", kiln::ANIM_LOOP_FORWARD, false);
    // A random start between 0.4 and 1.0 keeps several wells from pulsing in unison; the first
    // move is towards 0.3.
    const float r = SceneRandom(0.0f, 1.0f);
    pulseTween.start = pulseTween.end = pulseTween.current = 0.4f + 0.6f * r;
    pulseTween.elapsed = pulseTween.duration = 0.0f;
    pulseTween.Start(0.3f);
}

// Both emitters are placed from the position held at this moment and start switched off;
// SetRegrowing and Shake switch them on.
void cSource::SetUpTree()
{
    kiln::RenderBatch* batch = owner->GetSpriteBatch();
    leaves.Create(batch, "leaves");
    leaves.SetPosition(position + vec2(0.0f, 170.0f));
    SetEmission(leaves, false);
    // The angles are in radians. At a speed of 0.2 the phase needs 5 seconds from one end to the
    // other, and the random start puts trees out of step.
    swayMin = -0.1f;
    swayMax = 0.1f;
    swaySpeed = 0.2f;
    swayPhase = SceneRandom(0.0f, 1.0f);
    sparks.Create(batch, "wood_spark");
    sparks.SetPosition(position + vec2(0.0f, 8.0f));
    SetEmission(sparks, false);
}

void cSource::LoadShadow()
{
    shadow.Load(ShadowName(type), kiln::ANIM_STOPPED, false);
}

// Switching on restarts the growth tween from zero, even if one is under way. Tick calls this
// again with false when the tween finishes, which stops the leaves.
void cSource::SetRegrowing(bool on)
{
    SetEmission(leaves, on);
    if (!on)
        return;
    regrowTween.start = regrowTween.end = regrowTween.current = 0.0f;
    regrowTween.elapsed = regrowTween.duration = 0.0f;
    regrowTween.Start(3.0f);
}

// Chips fly away from the hitter and the crown leans away from it first.
void cSource::Shake(const vec2& hitter)
{
    shakeFrom = -0.3f;
    shakeTo = 0.3f;
    shakeSpeed = 6.0f;
    SetEmission(sparks, true);
    // A hitter on the left gives phase 0, so the shake begins at -0.3, which tips the top to the
    // right, and the chips get a positive x velocity.
    const bool fromLeft = position.x > hitter.x;
    shakePhase = fromLeft ? 0.0f : 1.0f;
    if (sparks.emitter) {
        const float sign = fromLeft ? 1.0f : -1.0f;
        sparks.emitter->SetVelocityRange({20.0f * sign, 20.0f, 0.0f}, {80.0f * sign, 40.0f, 0.0f});
    }
}

// Adds two independent swings. With swayPhase at 0.5 the idle part is 0, so right after a hit from
// the left the angle is -0.3.
float cSource::SwayAngle() const
{
    return swayMin + (swayMax - swayMin) * swayPhase + shakeFrom + (shakeTo - shakeFrom) * shakePhase;
}

void cSource::Tick()
{
    cGameObject::Tick();
    waterSprite.counter.Advance(kStep);
    pulseSprite.counter.Advance(kStep);
    leaves.Update(kStep);
    if (regrowTween.Step(kStep) == kiln::TWEEN_FINISHED)
        SetRegrowing(false);
    if (kind == SOURCE_WELL)
        StepPulse();
    if (kind == SOURCE_TREE)
        StepSway();
}

// Waits until the tween is idle, then sends it the other way: down to 0.3 from full strength,
// otherwise up to 1.0. Draw uses the value as the alpha of the pulse.
void cSource::StepPulse()
{
    if (pulseTween.Step(kStep) != kiln::TWEEN_IDLE)
        return;
    pulseTween.Start(pulseTween.current >= 1.0f ? 0.3f : 1.0f);
}

namespace
{

// The phase moves by speed per second and turns back at 0 and 1.
void Swing(float& phase, float& speed)
{
    phase += speed / 30.0f;
    // Clamping before the turn keeps the phase within 0 to 1. At a shake speed of 6 each tick
    // moves it by 0.2, so one swing takes about 5 ticks.
    if (phase > 1.0f) {
        phase = 1.0f;
        speed = -speed;
    } else if (phase < 0.0f) {
        phase = 0.0f;
        speed = -speed;
    }
}

} // namespace

void cSource::StepSway()
{
    Swing(swayPhase, swaySpeed);
    Swing(shakePhase, shakeSpeed);
    // The shake loses a tenth of its width per tick: 0.3 is down to about 0.18 after 5 ticks and
    // about 0.013 after 30.
    shakeFrom *= 0.9f;
    shakeTo *= 0.9f;
    // The sparks get one update while emission is on and are then switched off, so a stroke throws
    // a single burst. Switching off first would leave nothing to emit.
    sparks.Update(kStep);
    if (sparks.IsEnabled())
        SetEmission(sparks, false);
}

// A standing tree is drawn as a bent quad, while a stump takes the plain sprite path and casts no
// shadow.
void cSource::Draw()
{
    const bool stump = kind == SOURCE_TREE && state == SOURCE_EXHAUSTED;
    kiln::RenderBatch* batch = owner->GetSpriteBatch();
    if (!stump)
        shadow.Draw(position, batch, GetColor());
    if (kind == SOURCE_TREE && !stump)
        BuildSwayQuad();
    else
        cObject::Draw();
    DrawExtra();
    if (kind == SOURCE_TREE)
        sparks.Draw(owner->viewMatrix);
    if (kind == SOURCE_WELL)
        waterSprite.Draw(position, batch, GetColor());
    leaves.Draw(owner->viewMatrix);
    if (kind == SOURCE_WELL)
        pulseSprite.Draw(position, batch, ColorWithAlpha(0xFFFFFFFFu, pulseTween.current));
}

// The crown bends about the frame's centre while the foot stays where it stands.
void cSource::BuildSwayQuad()
{
    if (!currentSprite || !currentSprite->HasFrame(animation.frame))
        return;
    const kiln::Rect r = GetFrameRect(-1);
    const vec2 centre{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    const float a = SwayAngle(), c = std::cos(a), s = std::sin(a);
    // Rotates a corner about the centre. With an angle of 0.1, a corner at (50, 100) from the
    // centre moves to about (39.8, 104.5).
    auto turned = [&](float x, float y) {
        const vec2 d{x - centre.x, y - centre.y};
        return vec2{centre.x + d.x * c - d.y * s, centre.y + d.x * s + d.y * c};
    };
    Quad quad;
    // Corners 0 and 1 are the foot and keep their place; only the two at the far edge are turned,
    // which shears the picture instead of spinning it.
    quad.corner[0] = {r.x, r.y};
    quad.corner[1] = {r.x + r.w, r.y};
    quad.corner[2] = turned(r.x + r.w, r.y + r.h);
    quad.corner[3] = turned(r.x, r.y + r.h);
    AddTexturedQuad(owner->GetSpriteBatch(), currentSprite->texture, quad,
                    currentSprite->rects[animation.frame], GetColor());
}

// Each finished cycle shows one frame further; the last stage exhausts the source.
int cSource::TickWork(float dt)
{
    const int answer = cGameObject::TickWork(dt);
    // Counts frames back from the end: with 6 frames, stage 5 shows frame 0 and stage 4 shows
    // frame 1.
    if (answer == 0)
        SetFrame(GetFrameCount() - stage - 1);
    return answer;
}

int cSource::OnMessage(int code, MsgParam data)
{
    // Earlier cycles lower the stage and still pass the message to the base class. The last one
    // ends here, so the base class does not handle it for an exhausted source.
    if (code == OBJMSG_WORK_DONE && stage > 0) {
        --stage;
        if (stage == 0) {
            SetState(SOURCE_EXHAUSTED);
            return 0;
        }
    }
    return cGameObject::OnMessage(code, data);
}

int cSource::OnStateChange(int oldState, int newState)
{
    if (newState == SOURCE_ACTIVE)
        OnActive(oldState);
    else if (newState == SOURCE_EXHAUSTED)
        OnExhausted();
    return 0;
}

void cSource::OnActive(int oldState)
{
    SetSprite("life");
    UnitLevel level = UnitLevelOf(owner);
    if (kind == SOURCE_TREE) {
        // The cells are marked before the owner hears that paths closed, so whoever reacts to the
        // message finds the map already changed.
        MarkFootprint(1);
        owner->OnInput(GAMEMSG_PATHS_CLOSED, 0);
        // The level counter raised here is the one OnExhausted lowers to find the last tree. A
        // nugget is counted only on its first activation, so a later return to active leaves its
        // number alone.
        ++level.Counters().standingTrees;
    } else if (kind == SOURCE_NUGGET && oldState == STATE_INITIAL) {
        ++level.Counters().liveNuggets;
    }
}

void cSource::OnExhausted()
{
    // Only a kind with a "done" sprite changes its look here; a nugget keeps the one it has.
    if (sprites.count("done"))
        SetSprite("done");
    UnitLevel unitLevel = UnitLevelOf(owner);
    UnitCounters& counters = unitLevel.Counters();
    if (kind == SOURCE_TREE) {
        MarkFootprint(0);
        owner->OnInput(GAMEMSG_PATHS_OPENED, 0);
        // The decrement stands first in the condition so that it happens on every level; behind
        // the level name it would be skipped elsewhere.
        if (--counters.standingTrees == 0 && owner->levelName == "014")
            UnlockAchievement("achieve_wood");
        CheckGameOverTree();
    } else if (kind == SOURCE_NUGGET) {
        if (--counters.liveNuggets == 0 && owner->levelName == "023")
            UnlockAchievement("achieve_money");
    }
}

// On level "011" this tree must not fall before the stone is cleared.
void cSource::CheckGameOverTree()
{
    if (name != "tree_game_over" || owner->levelName != "011")
        return;
    ObjectList stones;
    owner->FindObjectsByName(stones, "stone_game_over", -1);
    // Only the first stone found is checked, and without a stone the game goes on.
    if (!stones.empty() && stones.front()->GetState() != 2)
        UnitLevelOf(owner).EndInGameOver(Text("GameOver_011"));
}

// A refusal by the base class is passed on unchanged; exhaustion is checked only after it agrees.
int cSource::CanStartWork()
{
    const int base = cGameObject::CanStartWork();
    if (base != 0)
        return base;
    return state == SOURCE_EXHAUSTED ? -1 : 0;
}

// While work is under way the price is all zeros.
ResourceAmounts cSource::GetPrice()
{
    if (state == SOURCE_BUSY)
        return NewResourceAmounts();
    return price;
}

ResourceAmounts cSource::GetProfit()
{
    return profit;
}

// The well needs no radius because GetApproachPoints gives one exact spot. A tree uses a third of
// its frame height, so a frame 300 high gives 100.
float cSource::GetReachRadius() const
{
    if (kind == SOURCE_WELL)
        return 0.0f;
    if (kind == SOURCE_TREE)
        return GetFrameRect(-1).h / 3.0f;
    return cGameObject::GetReachRadius();
}

std::vector<vec2> cSource::GetApproachPoints()
{
    if (kind == SOURCE_WELL)
        return {position + vec2(0.0f, 25.0f)};
    return cGameObject::GetApproachPoints();
}

// A source with a used place, an exhausted one, or one with goblinHere set takes no clicks.
int cSource::HitTest(const vec2& point)
{
    if (GetUsedPlaces() != 0 || state == SOURCE_EXHAUSTED || goblinHere)
        return 0;
    if (kind == SOURCE_TREE || kind == SOURCE_WELL)
        return UnitLevelOf(owner).ObjectCoversPoint(this, point) ? 1 : 0;
    return cGameObject::HitTest(point);
}

std::string cSource::GetHintText()
{
    // All trees share the text key "tree", whatever their variant; other kinds use their full type
    // string.
    std::string text = Text(kind == SOURCE_TREE ? std::string("tree") : type) + "\n";
    if (state == SOURCE_BUSY)
        return text + Text("FinishWork");
    const ResourceAmounts shown = GetPrice();
    // Zero amounts get no line, so a well shows its profit without a price.
    if (AnyNonZero(shown))
        text += Text("Price") + ": " + FormatPrice(shown, UnitLevelOf(owner).GetStock()) + "\n";
    if (AnyNonZero(profit))
        text += Text("Profit") + ": " + FormatResourceAmounts(profit, false);
    return text;
}
