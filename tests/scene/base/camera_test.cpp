/*
 * Checks how a scene's camera limits zoom and position to the level, converts between window,
 * virtual and world points, and eases zoom and pan velocity over time. The view is 1024 by 768
 * virtual units divided by the zoom, so most expected positions follow from half of it, 512 by 384
 * at zoom 1. The level size is set before the camera position, because the limits are worked out
 * from it. Pointer input comes through a replaceable source, and the window test needs the global
 * render object.
 */
#include <gtest/gtest.h>

#include "engine/gui/input_source.h"
#include "engine/render/render.h"
#include "scene/support/scene_test_kit.h"

namespace
{

using kiln::vec2;
using scene_test::TestScene;

TEST(SceneCamera, FitsClampsAndCentres)
{
    // At zoom 1 the camera stays 512 from the sides, so in a level 2048 wide x = 5000 becomes 2048
    // - 512 = 1536. A zoom below the fit is raised to it, 1024 / 800 = 1.28, and 4 is the upper
    // limit, even for the 100 by 100 level whose fit is 7.68. Positions round to whole units:
    // 1000.5 gives 1001, 1000.4 gives 1000.
    const struct {
        float w, h, zoom, x, y;
        float wantZoom, wantX, wantY;
    } cases[] = {
        {1024, 768, 1.0f, 0, 0, 1.0f, 512, 384},
        {1024, 768, 1.0f, 900, -50, 1.0f, 512, 384},
        {2048, 768, 1.0f, 0, 0, 1.0f, 512, 384},
        {2048, 768, 1.0f, 5000, 0, 1.0f, 1536, 384},
        {800, 600, 1.0f, 10, 10, 1.28f, 400, 300},
        {4096, 4096, 10.0f, 2000, 2000, 4.0f, 2000, 2000},
        {4096, 4096, 1.0f, 1000.5f, 1000.4f, 1.0f, 1001, 1000},
        {100, 100, 1.0f, 0, 0, 4.0f, 50, 50}, // the fit is above 4
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " zoom " << c.zoom);
        TestScene scene;
        // Writing the fields directly applies no limits, so SetCameraPos has to correct the zoom
        // as well as the position.
        scene.levelWidth = c.w;
        scene.levelHeight = c.h;
        scene.zoom = c.zoom;
        scene.SetCameraPos(c.x, c.y);
        EXPECT_FLOAT_EQ(scene.zoom, c.wantZoom);
        EXPECT_EQ(scene.cameraPos, vec2(c.wantX, c.wantY));
    }
}

// The play step with the scene's own edge scrolling, the pointer where the test puts it
// (window pixels of a 1024 by 768 window, y down).
class EdgeScene : public TestScene
{
  public:
    // Goes straight to cBaseWidget's version, past any override in TestScene.
    void UpdateCursor() override { cBaseWidget::UpdateCursor(); }
};

int g_pointerX = 0, g_pointerY = 0;

// Lives as long as the pointer should stay put. The destructor clears the source, so two of these
// must not overlap, and a copy would clear it too early.
struct PointerAt {
    PointerAt(int x, int y)
    {
        g_pointerX = x;
        g_pointerY = y;
        kiln::SetCursorPositionSource([](int* px, int* py) {
            *px = g_pointerX;
            *py = g_pointerY;
        });
    }
    ~PointerAt() { kiln::SetCursorPositionSource(nullptr); }
    PointerAt(const PointerAt&) = delete;
    PointerAt& operator=(const PointerAt&) = delete;
};

// Within ten virtual pixels of an edge the play step sets the pan velocity toward that
// edge (the virtual y axis points up, so the window's top is the scene's top), and the
// frames that follow glide the camera that way.
TEST(SceneCamera, EdgeScrollingInPlayPansTowardTheEdgeUnderThePointer)
{
    // Window y = 4 is virtual y = 764, close to the top, hence the positive pan. x = 1019 is 5
    // from the right edge; x = 11 is already outside the margin of ten. In a corner both axes pan.
    const struct {
        const char* where;
        int x, y;
        vec2 velocity;
    } cases[] = {
        {"left", 5, 384, {-1000, 0}},      {"right", 1019, 384, {1000, 0}},
        {"top", 512, 4, {0, 1000}},        {"bottom", 512, 764, {0, -1000}},
        {"top left", 2, 2, {-1000, 1000}}, {"just inside the margin", 11, 380, {0, 0}},
        {"middle", 512, 384, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        PointerAt pointer(c.x, c.y);
        EdgeScene scene;
        scene.SetLevelSize(4096, 4096);
        scene.SetCameraPos(2048, 2048);
        scene.SetMode(SCENE_PLAY);
        scene.FixedUpdate();
        EXPECT_EQ(scene.panVelocity, c.velocity);
        // One frame moves the camera by 1000 * 0.1 = 100 units, and from 2048 that stays clear of
        // the level's borders.
        scene.Update(0.1f);
        EXPECT_EQ(scene.cameraPos, vec2(2048 + c.velocity.x * 0.1f, 2048 + c.velocity.y * 0.1f));
    }
}

TEST(SceneCamera, AHalfZoomShowsAWideLevelWhole)
{
    TestScene scene;
    scene.SetLevelSize(2048.0f, 768.0f);
    // The fit is the smaller of 1024 / 2048 = 0.5 and 768 / 768 = 1, so 0.5 is allowed. The view
    // is then 1536 high, twice the level, which leaves y only the middle, 384.
    scene.SetZoom(0.5f);
    EXPECT_EQ(scene.zoom, 0.5f);
    scene.SetCameraPos(0.0f, 0.0f);
    EXPECT_EQ(scene.cameraPos, vec2(1024.0f, 384.0f)) << "x forced to hw = 1024, y centred";
    scene.SetZoom(1.0f);
    scene.SetCameraPos(0.0f, 0.0f);
    EXPECT_EQ(scene.cameraPos.x, 512.0f);
    scene.SetCameraPos(4000.0f, 0.0f);
    EXPECT_EQ(scene.cameraPos.x, 1536.0f);
}

TEST(SceneCamera, WorldAndVirtualAreInverse)
{
    TestScene scene;
    scene.SetLevelSize(1024.0f, 768.0f);
    vec2 v;
    scene.WorldToVirtual(v, {0.0f, 0.0f});
    EXPECT_EQ(v, vec2(0.0f, 0.0f));
    scene.SetLevelSize(3000.0f, 2000.0f);
    scene.SetZoom(2.5f);
    scene.SetCameraPos(1234.0f, 987.0f);
    for (vec2 p : {vec2(0, 0), vec2(1234, 987), vec2(-50.5f, 3000), vec2(2999, 1)}) {
        scene.WorldToVirtual(v, p);
        // The camera's point lands in the middle of the virtual screen: world x = 0 gives (0 -
        // 1234) * 2.5 + 512 = -2573. Points outside the view are converted without clamping.
        EXPECT_NEAR(v.x, (p.x - 1234.0f) * 2.5f + 512.0f, 1e-2f);
        EXPECT_NEAR(v.y, (p.y - 987.0f) * 2.5f + 384.0f, 1e-2f);
        vec2 back;
        scene.VirtualToWorld(back, v);
        EXPECT_NEAR(back.x, p.x, 1e-2f);
        EXPECT_NEAR(back.y, p.y, 1e-2f);
    }
    kiln::Rect r;
    scene.WorldRectToVirtual(r, {1234.0f, 987.0f, 10.0f, 20.0f});
    EXPECT_EQ(r.x, 512.0f);
    EXPECT_EQ(r.w, 10.0f) << "width and height are not scaled";
    EXPECT_EQ(r.h, 20.0f);
}

TEST(SceneCamera, ASingularViewMatrixConvertsAsTheIdentity)
{
    TestScene scene;
    // A zero scale has no inverse, so the point has to come back unchanged.
    scene.viewMatrix.SetScale(0.0f, 0.0f, 1.0f);
    vec2 out;
    scene.VirtualToWorld(out, {12.0f, 34.0f});
    EXPECT_EQ(out, vec2(12.0f, 34.0f));
}

TEST(SceneCamera, ZoomEasesBackToItsTarget)
{
    TestScene scene;
    scene.SetLevelSize(4096.0f, 4096.0f);
    scene.SetMode(SCENE_PLAY);
    scene.SetZoom(3.0f);
    float last = scene.zoom;
    int frames = 0;
    // The exact comparison ends the loop only if the easing lands on 1 itself; the frame limit
    // keeps a failure from hanging the test.
    while (scene.zoom != 1.0f && frames < 10000) {
        scene.Update(1.0f / 60.0f);
        EXPECT_LE(scene.zoom, last);
        last = scene.zoom;
        ++frames;
    }
    EXPECT_EQ(scene.zoom, 1.0f) << "snaps in the last step";
    EXPECT_LT(frames, 10000);
}

TEST(SceneCamera, PanVelocityDecaysToAStop)
{
    TestScene scene;
    // The level leaves the glide room up to x = 100000 - 512 = 99488.
    scene.SetLevelSize(100000.0f, 768.0f);
    scene.SetCameraPos(2000.0f, 384.0f);
    scene.SetMode(SCENE_PLAY);
    scene.panVelocity = {1000.0f, 0.0f};
    int frames = 0;
    while (scene.panVelocity.x != 0.0f && frames < 100000) {
        scene.Update(1.0f / 60.0f);
        ++frames;
    }
    EXPECT_LT(frames, 100000);
    const vec2 stopped = scene.cameraPos;
    EXPECT_GT(stopped.x, 2000.0f);
    scene.Update(1.0f / 60.0f);
    EXPECT_EQ(scene.cameraPos, stopped);
}

TEST(SceneCamera, NoEasingOutsidePlayAndEditor)
{
    TestScene scene;
    scene.panVelocity = {1000.0f, 0.0f};
    scene.Update(0.1f);
    EXPECT_EQ(scene.panVelocity.x, 1000.0f);
}

TEST(SceneCamera, AWideWindowShowsTheVirtualScreenInItsMiddle)
{
    kiln::CreateRender();
    kiln::g_Render->fullArea = {0, 0, 1920, 1080};
    TestScene scene;
    // The scale is 1080 / 768 = 1.40625, so the virtual screen is 1440 pixels wide with (1920 -
    // 1440) / 2 = 240 left over on each side. Window y = 0 is virtual y = 768.
    const struct {
        vec2 window, virtualPoint;
    } cases[] = {{{240, 0}, {0, 768}}, {{1680, 1080}, {1024, 0}}, {{960, 540}, {512, 384}}};
    for (const auto& c : cases) {
        vec2 v;
        scene.WindowToVirtual(v, c.window);
        EXPECT_NEAR(v.x, c.virtualPoint.x, 1e-3f);
        EXPECT_NEAR(v.y, c.virtualPoint.y, 1e-3f);
    }
    kiln::g_Render->fullArea = {0, 0, 800, 800}; // narrower than 4:3: the whole width
    vec2 v;
    scene.WindowToVirtual(v, {400, 400});
    EXPECT_NEAR(v.x, 512.0f, 1e-3f);
    kiln::DestroyRender();
}

} // namespace
