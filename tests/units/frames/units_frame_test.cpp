// Workers walking in the four directions with their shadows, a resting one, a frozen one and
// a shielded one, a felled tree's stump and two thought clouds either side of the screen's
// middle, drawn on the OpenGL device with the built art, read back and checked where each
// one stands; the frame is written as PNG for a reader to look at.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "engine/app/winmain.h"
#include "engine/render/dx8.h"
#include "engine/render/render.h"
#include "engine/render/texture.h"
#include "engine/script/script.h"
#include "platform/gfx/gfx_control.h"
#include "platform/gfx/png_writer.h"
#include "platform/window/window.h"
#include "support/test_paths.h"
#include "tools/contact_sheet/sheet_script.h"
#include "units/enemies/bandit.h"
#include "units/enemies/goblin.h"
#include "units/support/unit_scene.h"

namespace
{

using kiln::vec2;

constexpr int kWidth = 1024, kHeight = 320;
constexpr uint32_t kGround = 0xFF4F7A3Au;

struct Box {
    int x0, y0, x1, y1; // y counted upward from the bottom
};

class UnitsFrame : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        plat::ClearGraphicsFaults();
        plat::UseOpenGLGraphics();
        plat::RegisterClass("KilnUnitsTest", &WindowProc);
        kiln::g_Fullscreen = 0;
        kiln::g_DeviceLost = kiln::g_ForceReset = 0;
        kiln::CreateRender();
        kiln::g_hWnd =
            plat::CreateWindowEx(0, "KilnUnitsTest", "units", plat::WS_CAPTION, 0, 0, kWidth, kHeight);
        ASSERT_NE(kiln::g_hWnd, nullptr);
        ASSERT_TRUE(kiln::LoadDirect3D());
        ASSERT_TRUE(kiln::CreateDirect3DDevice());
        kiln::g_Render->fullArea = kiln::IntRect{0, 0, kWidth, kHeight};
        kiln::g_Render->RestoreState();
        plat::SetFrameCapture(true);
        ASSERT_TRUE(kiln::CreateScript());
        contact_sheet::RegisterSheetRecorder(kiln::g_LuaState, sheets);
        const std::string data = KILN_BUILT_DATA;
        for (const char* file :
             {"/texture/units/workers.png", "/texture/units/resources.png", "/texture/decor/markers.png",
              "/texture/units/enemies.png"})
            ASSERT_EQ(kiln::LoadTexture(kiln::PathRecord(data + file), false), 0) << file;
        for (const contact_sheet::Sheet& s : sheets) {
            SpriteFrames frames;
            for (const contact_sheet::Area& a : s.frames) {
                frames.rects.push_back(kiln::Rect(float(a.u), float(a.v), float(a.cu), float(a.cv)));
                frames.hotspots.push_back(vec2(float(a.dx), float(a.dy)));
                frames.sizes.push_back(vec2(float(a.w), float(a.h)));
            }
            game.AddSheetFrames(s.name, kiln::GetTexture(s.texture).get(), std::move(frames), float(s.fps));
        }
        view.SetScale(1.0f, 1.0f, 1.0f);
        scene.viewMatrix = view;
        scene.SetMode(SCENE_PLAY);
    }

    void TearDown() override
    {
        scene.Clear();
        kiln::DestroyScript();
        kiln::Textures().clear();
        kiln::ReleaseDeviceTextures();
        kiln::ReleaseDevice();
        kiln::DX8Destroy();
        if (kiln::g_hWnd)
            plat::DestroyWindow(kiln::g_hWnd);
        kiln::g_hWnd = nullptr;
        kiln::DestroyRender();
        plat::SetFrameCapture(false);
        plat::ClearGraphicsFaults();
    }

    plat::FrameImage DrawFrame(const std::function<void()>& draw)
    {
        plat::FrameImage frame;
        if (!kiln::cRender::Begin())
            return frame;
        kiln::cRender& r = *kiln::g_Render;
        r.deviceRecord->clearColor = kGround;
        r.ClearTarget();
        r.Begin2D(float(kWidth), float(kHeight), false);
        draw();
        kiln::cRender::End();
        kiln::cRender::SwapBuffers();
        plat::GetPresentedFrame(&frame);
        return frame;
    }

    static int Count(const plat::FrameImage& f, const Box& b,
                     const std::function<bool(int, int, int)>& accept)
    {
        int n = 0;
        for (int y = b.y0; y <= b.y1; ++y)
            for (int x = b.x0; x <= b.x1; ++x) {
                const uint8_t* p = f.Pixel(x, f.height - 1 - y);
                n += accept(p[0], p[1], p[2]);
            }
        return n;
    }

    static plat::LRESULT WindowProc(plat::HWND w, unsigned m, plat::WPARAM wp, plat::LPARAM lp)
    {
        return plat::DefWindowProc(w, m, wp, lp);
    }

    cWorker* Walking(vec2 at, vec2 toward)
    {
        cWorker* w = scene.Worker(at);
        w->MoveAlongPath({at, at + toward * 300.0f}, nullptr, 0);
        return w;
    }

    std::vector<contact_sheet::Sheet> sheets;
    unit_test::TestGame game;
    unit_test::UnitScene scene{24, 8};
    kiln::Matrix4 view;
};

TEST_F(UnitsFrame, WorkersCloudsStumpShieldAndIce)
{
    game.RandomState() = 5;
    cWorker* walkers[4] = {Walking({60, 40}, {1, 0}), Walking({150, 40}, {0, 1}), Walking({240, 40}, {-1, 0}),
                           Walking({330, 40}, {0, -1})};
    const char* expected[4] = {"walk0", "walk1", "walk2", "walk3"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(walkers[i]->GetSpriteName(), expected[i]);
    cWorker* resting = scene.Worker({420, 40});
    resting->SetState(WORKER_RESTING);
    cWorker* frozen = scene.Worker({860, 40});
    frozen->SetFrozen(true);
    cSource* tree = scene.Source("tree00_1", {700, 40});
    tree->SetState(SOURCE_EXHAUSTED);
    EXPECT_EQ(tree->GetSpriteName(), "done");
    tree->Update(1.0f);
    cWorkerCloud* left = SpawnWorkerCloud(&scene, {511, 200});
    cWorkerCloud* right = SpawnWorkerCloud(&scene, {512, 200});
    left->fadeTimer.current = right->fadeTimer.current = 1.0f;
    left->SetColor(0xFFFFFFFFu, 0xFF000000u);
    right->SetColor(0xFFFFFFFFu, 0xFF000000u);
    for (int i = 0; i < 6; ++i)
        for (cWorker* w : walkers)
            w->Tick();
    scene.RemoveObject(frozen->cloud);

    const plat::FrameImage f = DrawFrame([&] {
        kiln::g_Render->SetBlendMode(1, 0.0f);
        scene.batch.Clear();
        for (cWorker* w : walkers)
            w->Draw();
        resting->Draw();
        scene.SetSpell(5, true);
        frozen->Draw();
        scene.SetSpell(5, false);
        tree->Draw();
        left->Draw();
        right->Draw();
        scene.batch.Flush();
    });
    ASSERT_EQ(f.width, kWidth);
    const std::string path = kiln_test::OutputFolder() + "/UnitsFrame.workers.png";
    EXPECT_TRUE(plat::WritePng(path, f)) << path;
    std::printf("frame written to %s\n", path.c_str());

    auto hat = [](int r, int g, int b) { return r > 130 && g < 80 && b < 70; };
    auto shade = [](int r, int g, int b) { return r < 0x4F - 8 && g < 0x7A - 15 && b < 0x3A; };
    auto cream = [](int r, int g, int b) { return r > 230 && g > 230 && b > 210; };
    auto icy = [](int r, int g, int b) { return b > 180 && g > 160 && r < 230 && b > r; };
    auto bark = [](int r, int g, int b) { return r > 110 && r < 160 && g > 70 && g < 110 && b < 70; };
    for (int i = 0; i < 4; ++i) {
        const int x = static_cast<int>(walkers[i]->GetPosition().x),
                  y = static_cast<int>(walkers[i]->GetPosition().y);
        EXPECT_GT(Count(f, {x - 20, y + 30, x + 20, y + 64}, hat), 4) << "walker " << i;
        EXPECT_GT(Count(f, {x - 22, y - 6, x + 22, y + 4}, shade), 5) << "shadow " << i;
    }
    EXPECT_GT(Count(f, {400, 40, 440, 100}, hat), 10) << "resting worker";
    EXPECT_GT(Count(f, {830, 40, 890, 120}, icy), 200) << "ice block";
    EXPECT_GT(Count(f, {800, 20, 920, 140}, [](int r, int, int b) { return b > 200 && r < 200; }), 50)
        << "shield";
    EXPECT_GT(Count(f, {680, 40, 720, 60}, bark), 20) << "stump";
    EXPECT_EQ(
        Count(f, {680, 120, 720, 180}, [](int r, int g, int b) { return r > 110 && g > 140 && b < 120; }), 0)
        << "no crown over the stump";
    // The cloud at 511 sits to the right of its point, the one at 512 to the left.
    EXPECT_GT(Count(f, {530, 200, 600, 270}, cream), 300) << "cloud right of 511";
    EXPECT_GT(Count(f, {420, 200, 490, 270}, cream), 300) << "cloud left of 512";
}

// Goblins walking in the four directions, one chopping at the stroke, one with its loot, one
// running in fright and one behind its shield, and a bandit, with their shadows.
TEST_F(UnitsFrame, GoblinsAndABandit)
{
    std::vector<cEnemy*> enemies;
    const vec2 heading[4] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    const char* families[] = {"walk", "walk", "walk", "walk", "pick", "bag", "fear", "protect", "walk"};
    for (int i = 0; i < 9; ++i) {
        const vec2 at{60.0f + 110.0f * static_cast<float>(i), 60.0f};
        cEnemy* e = i < 8 ? static_cast<cEnemy*>(new cGoblin(&scene)) : new cBandit(&scene);
        scene.AddObject(e, 0);
        e->SetPosition(at);
        e->SetType(i < 8 ? "goblin_wood" : "bandit");
        e->PlayDirectional(families[i], heading[i < 4 ? i : 3], kiln::ANIM_LOOP_FORWARD);
        if (i == 4)
            e->SetFrame(7);
        enemies.push_back(e);
    }
    const plat::FrameImage f = DrawFrame([&] {
        kiln::g_Render->SetBlendMode(1, 0.0f);
        scene.batch.Clear();
        for (cEnemy* e : enemies)
            e->Draw();
        scene.batch.Flush();
    });
    ASSERT_EQ(f.width, kWidth);
    const std::string path = kiln_test::OutputFolder() + "/UnitsFrame.goblins.png";
    EXPECT_TRUE(plat::WritePng(path, f)) << path;
    std::printf("frame written to %s\n", path.c_str());

    auto skin = [](int r, int g, int b) { return g > 140 && g > r + 25 && g > b + 60; };
    auto cap = [](int r, int g, int b) { return r > 110 && g < 70 && b < 60; };
    auto shade = [](int r, int g, int b) { return r < 0x4F - 8 && g < 0x7A - 15 && b < 0x3A; };
    for (size_t i = 0; i < enemies.size(); ++i) {
        const int x = static_cast<int>(enemies[i]->GetPosition().x),
                  y = static_cast<int>(enemies[i]->GetPosition().y);
        EXPECT_GT(Count(f, {x - 24, y, x + 24, y + 56}, skin), 40) << "green skin " << i;
        EXPECT_GT(Count(f, {x - 24, y + 30, x + 24, y + 60}, cap), 10) << "red cap " << i;
        EXPECT_GT(Count(f, {x - 22, y - 6, x + 22, y + 4}, shade), 5) << "shadow " << i;
    }
}

} // namespace
