// The level editor through the real entry code: with the install's cheats script the built
// world map is edited and saved, then found as edited at the next start; without it (or with only the
// player's settings asking for it) Tab and the editor keys do nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "../write_blocker.h"
#include "editor_e2e_kit.h"
#include "engine/fs/byte_stream.h"
#include "engine/gui/gui.h"
#include "engine/gui/window.h"
#include "engine/render/font.h"
#include "platform/gfx/gfx_control.h"
#include "scene/base/level_stream.h"
#include "scene/editor/editor_command.h"
#include "scene/objects/object.h"
#include "scene/screens/map_widget.h"
#include "support/frame_png.h"
#include "support/log_capture.h"

namespace
{

using editor_e2e::Focused;
using editor_e2e::PushButton;
using editor_e2e::PushClick;
using editor_e2e::PushKey;
using editor_e2e::PushMotion;
using editor_e2e::PushText;
using kiln::vec2;

using Step = std::function<void(cBaseWidget&)>;

// Window pixels of the map palette's tree (the tenth cell of the page "second") and of the
// save button of "first" (editor.lua: 48-unit cells, "second" from (4, 4), "first" ending 4
// units from the top right).
constexpr int kPaletteX = 4 + 9 * 48 + 24, kPaletteY = 768 - 28;
constexpr int kSaveX = 1024 - 4 - 24, kSaveY = 28;
constexpr const char* kTree = "tree=map_tree0;-0.1;0.1;0.2";

// Where the tree is placed, dragged to, then moved to: open sea right of the island's points,
// with no other object of the map under it.
constexpr int kPlaceX = 860, kPlaceY = 440;
constexpr int kDropX = 880, kDropY = 420;
constexpr int kMoveX = 900, kMoveY = 400;

// Starts the game, switches to the scene `screen` once start-up is done, waits for its play
// mode and then runs one step a frame. Fails the test when the steps never all ran.
void RunSteps(kiln_test::EntryRun& run, const std::string& screen, const std::vector<Step>& steps)
{
    run.hooks.makeGameObject = &editor_e2e::MakeGame;
    size_t next = 0;
    bool asked = false;
    run.Run(
        [&](int) {
            if (!asked && editor_e2e::StartupDone()) {
                PushMotion(512, 384);
                g_Garden->ChangeScreen(screen, "menu");
                asked = true;
                return true;
            }
            cBaseWidget* scene = Focused();
            if (!asked || !scene || scene->name != screen || (next == 0 && scene->mode != SCENE_PLAY))
                return true;
            if (next < steps.size())
                steps[next++](*scene);
            return next < steps.size();
        },
        3000);
    EXPECT_EQ(next, steps.size()) << "the run ended before its steps";
}

// A window pixel as a point of the scene's world.
vec2 World(cBaseWidget& scene, int x, int y)
{
    vec2 v, w;
    scene.WindowToVirtual(v, {float(x), float(y)});
    scene.VirtualToWorld(w, v);
    return w;
}

// The centre of a control of a window, in window pixels (the client is 1024 x 768).
std::pair<int, int> ControlPixel(const std::string& window, const std::string& control, float dx = 0.0f)
{
    kiln::cWindow* w = kiln::g_Game->gui->FindWindow(window);
    const kiln::Rect r = w->GetControl(w->FindControl(control))->GetRect();
    const float x = dx > 0.0f ? r.x + dx : r.x + r.w / 2.0f;
    return {int(x), 768 - int(r.y + r.h / 2.0f)};
}

// The greens of the tree's crown (its lighter spot too): neither the sea's blue nor the
// island's light green.
bool IsTreeGreen(const uint8_t* p)
{
    return p[0] < 130 && p[1] > p[0] + 30 && p[1] > p[2] + 30 && p[1] < 170;
}

// How many pixels of the 15 x 15 box around a point are the crown's green (the crown sways
// and has outlines inside, so no one pixel is sure to be).
int TreeGreenAround(const plat::FrameImage& f, int x, int y)
{
    int count = 0;
    for (int dy = -7; dy <= 7; ++dy)
        for (int dx = -7; dx <= 7; ++dx)
            count += IsTreeGreen(f.Pixel(x + dx, y + dy));
    return count;
}

bool ShowsTree(const plat::FrameImage& f, int x, int y)
{
    return TreeGreenAround(f, x, y) > 15 * 15 / 2;
}

bool SamePixel(const plat::FrameImage& a, const plat::FrameImage& b, int x, int y)
{
    return std::equal(a.Pixel(x, y), a.Pixel(x, y) + 3, b.Pixel(x, y));
}

// A window pixel in the moved tree's crown (the tree stands on its position).
constexpr int kTreeX = kMoveX, kTreeY = kMoveY - 65;

struct Expected {
    int type;
    std::string name, kind;
    vec2 position;
    int layer;
};

std::vector<Expected> Objects(const cBaseWidget& scene)
{
    std::vector<Expected> out;
    for (int l = 0; l < kLayerCount; ++l)
        for (const cObject* o : scene.Layer(l))
            out.push_back({o->GetObjectType(), o->GetName(), o->GetType(), o->GetPosition(), o->layer});
    return out;
}

void ExpectSame(const std::vector<Expected>& got, const std::vector<Expected>& want, const char* where)
{
    ASSERT_EQ(got.size(), want.size()) << where;
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].type, want[i].type) << where << " " << i;
        EXPECT_EQ(got[i].name, want[i].name) << where << " " << i;
        EXPECT_EQ(got[i].kind, want[i].kind) << where << " " << i;
        EXPECT_EQ(got[i].position, want[i].position) << where << " " << i;
        EXPECT_EQ(got[i].layer, want[i].layer) << where << " " << i;
    }
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Clicks a control of a shown window.
void ClickControl(const std::string& window, const std::string& control, float dx = 0.0f)
{
    const auto [x, y] = ControlPixel(window, control, dx);
    PushClick(x, y);
}

// The built world map, edited: a tree placed from the map's palette, moved, named, its layer
// frozen and hidden then shown again, copied and pasted, saved with the save button.
TEST(EditorEndToEnd, TheMapEditedAndSavedIsFoundAsEditedAtTheNextStart)
{
    kiln_test::EntryRun first;
    editor_e2e::StaticFolder() = editor_e2e::MakeDataFolder(first.Home(), "levelEditor = 1\n");
    const std::string mapFile = editor_e2e::StaticFolder() + "/level/map.lvl";
    const std::string built = ReadFile(mapFile);
    cObject* placed = nullptr;
    int layer = -1;
    size_t builtObjects = 0;
    vec2 camera;
    plat::FrameImage before, shown, hidden;
    std::vector<Expected> saved;
    const std::vector<Step> steps = {
        [&](cBaseWidget& s) {
            camera = s.cameraPos;
            builtObjects = s.ObjectCount();
            EXPECT_GT(builtObjects, 40u) << "the built map: 40 points, the trail, decor";
            PushKey(SDLK_TAB);
        },
        [&](cBaseWidget& s) {
            ASSERT_EQ(s.mode, SCENE_EDITOR);
            EXPECT_TRUE(kiln::g_Game->gui->IsWindowVisible("editor"));
            plat::SetFrameCapture(true);
        },
        [&](cBaseWidget&) {
            plat::GetPresentedFrame(&before);
            plat::SetFrameCapture(false);
            PushMotion(kPaletteX, kPaletteY); // over the tree's cell
        },
        [&](cBaseWidget&) { PushClick(kPaletteX, kPaletteY); },
        [&](cBaseWidget& s) {
            EXPECT_EQ(s.placeType, OBJTYPE_DECOR);
            EXPECT_EQ(s.placeTypeString, kTree);
            EXPECT_EQ(s.ObjectCount(), builtObjects) << "the click on the palette places nothing";
            PushMotion(kPlaceX, kPlaceY);
            PushButton(true, kPlaceX, kPlaceY);
        },
        [&](cBaseWidget&) { PushMotion(kDropX, kDropY); },
        [&](cBaseWidget&) { PushButton(false, kDropX, kDropY); },
        [&](cBaseWidget& s) {
            ASSERT_EQ(s.editorSelection.size(), 1u);
            placed = s.editorSelection[0];
            layer = placed->layer;
            EXPECT_EQ(placed->GetObjectType(), OBJTYPE_DECOR);
            EXPECT_EQ(placed->GetType(), kTree);
            EXPECT_EQ(placed->GetPosition(), World(s, kDropX, kDropY));
            PushClick(600, 600, SDL_BUTTON_RIGHT); // placing ends
        },
        [&](cBaseWidget& s) {
            EXPECT_EQ(s.placeType, 0);
            PushMotion(kDropX, kDropY);
            PushButton(true, kDropX, kDropY);
        },
        [&](cBaseWidget&) { PushMotion(kMoveX, kMoveY); },
        [&](cBaseWidget&) { PushButton(false, kMoveX, kMoveY); },
        [&](cBaseWidget& s) {
            EXPECT_EQ(placed->GetPosition(), World(s, kMoveX, kMoveY));
            EXPECT_EQ(s.ObjectCount(), builtObjects + 1);
            PushKey(SDLK_o);
            PushText("o");
        },
        [&](cBaseWidget&) {
            EXPECT_TRUE(kiln::g_Game->gui->IsWindowVisible("object"));
            PushText("rock");
            PushKey(SDLK_RETURN);
        },
        [&](cBaseWidget&) {
            EXPECT_FALSE(kiln::g_Game->gui->IsWindowVisible("object"));
            EXPECT_EQ(placed->GetName(), "rock");
            plat::SetFrameCapture(true);
        },
        [&](cBaseWidget&) {
            plat::GetPresentedFrame(&shown);
            PushKey(SDLK_f);
        },
        [&](cBaseWidget&) {
            ASSERT_TRUE(kiln::g_Game->gui->IsWindowVisible("freeze"));
            ClickControl("freeze", "freeze" + std::to_string(layer), 12.0f);
            ClickControl("freeze", "hide" + std::to_string(layer), 12.0f);
            PushKey(SDLK_RETURN);
        },
        [&](cBaseWidget&) {},
        [&](cBaseWidget& s) {
            EXPECT_FALSE(kiln::g_Game->gui->IsWindowVisible("freeze"));
            EXPECT_TRUE(s.layerFrozen[layer]);
            EXPECT_TRUE(s.layerHidden[layer]);
            PushClick(kMoveX, kMoveY); // a frozen, hidden object is not picked: the island is
        },
        [&](cBaseWidget& s) {
            ASSERT_EQ(s.editorSelection.size(), 1u);
            EXPECT_NE(s.editorSelection[0], placed);
            EXPECT_NE(s.editorSelection[0]->layer, layer);
        },
        [&](cBaseWidget&) {
            plat::GetPresentedFrame(&hidden);
            PushKey(SDLK_f);
        },
        [&](cBaseWidget&) {
            ClickControl("freeze", "freeze-");
            ClickControl("freeze", "hide-");
            PushKey(SDLK_RETURN);
        },
        [&](cBaseWidget&) {},
        [&](cBaseWidget& s) {
            plat::SetFrameCapture(false);
            EXPECT_FALSE(s.layerFrozen[layer]);
            EXPECT_FALSE(s.layerHidden[layer]);
            PushClick(kMoveX, kMoveY);
        },
        [&](cBaseWidget& s) {
            EXPECT_EQ(s.editorSelection, ObjectList{placed});
            PushKey(SDLK_LCTRL);
        },
        [&](cBaseWidget&) { PushKey(SDLK_c); },
        [&](cBaseWidget&) { PushKey(SDLK_v); },
        [&](cBaseWidget& s) {
            ASSERT_EQ(s.editorSelection.size(), 1u);
            const cObject* copy = s.editorSelection[0];
            EXPECT_NE(copy, placed);
            EXPECT_EQ(copy->GetName(), "rock");
            EXPECT_EQ(copy->GetType(), kTree);
            EXPECT_EQ(copy->GetPosition(), World(s, kMoveX, kMoveY) + vec2(10.0f, 10.0f));
            EXPECT_EQ(s.ObjectCount(), builtObjects + 2);
            PushKey(SDLK_LCTRL, false);
            PushMotion(kSaveX, kSaveY); // over the save button of "first"
        },
        [&](cBaseWidget&) { PushClick(kSaveX, kSaveY); },
        [&](cBaseWidget& s) {
            EXPECT_NE(ReadFile(mapFile), built) << "the built map.lvl rewritten";
            EXPECT_EQ(g_Middle->lastLevelWrite, 0);
            EXPECT_TRUE(s.editorNotice.empty());
            saved = Objects(s);
            PushKey(SDLK_TAB);
        },
        [&](cBaseWidget& s) {
            EXPECT_EQ(s.mode, SCENE_PLAY);
            EXPECT_EQ(s.cameraPos, camera) << "the pointer never reached an edge";
        },
    };
    RunSteps(first, "map", steps);

    // The frames: the tree drawn on the map where the sea was, then gone with its layer.
    ASSERT_GT(before.width, 0);
    ASSERT_GT(shown.width, 0);
    ASSERT_GT(hidden.width, 0);
    kiln_test::WriteFramePng(before, "editor_map_before.png");
    kiln_test::WriteFramePng(shown, "editor_placed.png");
    kiln_test::WriteFramePng(hidden, "editor_layer_hidden.png");
    EXPECT_EQ(0, TreeGreenAround(before, kTreeX, kTreeY));
    EXPECT_TRUE(ShowsTree(shown, kTreeX, kTreeY));
    EXPECT_EQ(0, TreeGreenAround(hidden, kTreeX, kTreeY));
    EXPECT_TRUE(SamePixel(before, hidden, kTreeX, kTreeY)) << "the map under the hidden tree";

    // The file, read back through the level stream: the built map with the two trees.
    ASSERT_EQ(saved.size(), builtObjects + 2);
    const std::string bytes = ReadFile(mapFile);
    {
        kiln::ByteStream stream;
        stream.Assign(bytes.data(), bytes.size());
        cMapWidget reader;
        reader.LoadLevel(stream);
        ExpectSame(Objects(reader), saved, "file");
    }

    // The next start reads the level file into the map buffer and shows it in play; the
    // editor then shows every object where it was saved (a cloud flies in play). (Each run
    // makes its folders afresh: the install comes back with the saved file in it.)
    kiln_test::EntryRun second;
    editor_e2e::StaticFolder() = editor_e2e::MakeDataFolder(second.Home(), "levelEditor = 1\n");
    std::ofstream(editor_e2e::StaticFolder() + "/level/map.lvl", std::ios::binary) << bytes;
    plat::FrameImage played;
    std::vector<Expected> loaded;
    RunSteps(second, "map",
             {[&](cBaseWidget&) { plat::SetFrameCapture(true); },
              [&](cBaseWidget&) {
                  plat::GetPresentedFrame(&played);
                  plat::SetFrameCapture(false);
                  PushKey(SDLK_TAB);
              },
              [&](cBaseWidget& s) {
                  EXPECT_EQ(s.mode, SCENE_EDITOR);
                  loaded = Objects(s);
              }});
    ExpectSame(loaded, saved, "next start");
    ASSERT_GT(played.width, 0);
    kiln_test::WriteFramePng(played, "editor_map_next_start.png");
    EXPECT_TRUE(ShowsTree(played, kTreeX, kTreeY));
    EXPECT_TRUE(ShowsTree(played, kTreeX + 10, kTreeY - 10)) << "the pasted copy, 10 up and right";
}

bool IsRed(const plat::FrameImage& f, int x, int y)
{
    const uint8_t* p = f.Pixel(x, y);
    return p[0] > 200 && p[1] < 80 && p[2] < 80;
}

TEST(EditorEndToEnd, ASaveIntoAFolderThatCannotBeWrittenIsShownInRedAndLeavesTheOldFile)
{
    kiln_test::EntryRun run;
    editor_e2e::StaticFolder() = editor_e2e::MakeDataFolder(run.Home(), "levelEditor = 1\n");
    const std::string levels = editor_e2e::StaticFolder() + "/level";
    const std::string built = ReadFile(levels + "/map.lvl");
    ASSERT_FALSE(built.empty());
    kiln_test::LogCapture log;
    std::unique_ptr<editor_test::WriteBlocker> blocked;
    plat::FrameImage frame;
    // The overlay's font is gone from the registry (a locale without it): opening the
    // editor brings it back, so the notice is drawn.
    RunSteps(run, "map",
             {[&](cBaseWidget&) {
                  kiln::Fonts().erase("a_fontsystem9");
                  PushKey(SDLK_TAB);
              },
              [&](cBaseWidget& s) {
                  ASSERT_EQ(s.mode, SCENE_EDITOR);
                  EXPECT_NE(kiln::FindFont("a_fontsystem9"), nullptr);
                  blocked = std::make_unique<editor_test::WriteBlocker>(levels);
                  PushMotion(kSaveX, kSaveY);
              },
              [&](cBaseWidget&) { PushClick(kSaveX, kSaveY); },
              [&](cBaseWidget& s) {
                  blocked.reset();
                  EXPECT_EQ(s.editorNotice, "Save failed: map.lvl");
                  plat::SetFrameCapture(true);
              },
              [&](cBaseWidget&) {
                  plat::GetPresentedFrame(&frame);
                  plat::SetFrameCapture(false);
              }});
    blocked.reset();
    EXPECT_TRUE(log.Contains("Save failed: map.lvl", "cBaseWidget"));
    EXPECT_EQ(ReadFile(levels + "/map.lvl"), built) << "the built map kept whole";
    // The notice's line, in red, at the left edge below the overlay's two lines.
    ASSERT_GT(frame.width, 0);
    kiln_test::WriteFramePng(frame, "editor_save_failed.png");
    int red = 0;
    for (int y = 768 - 740; y < 768 - 715; ++y)
        for (int x = 0; x < 200; ++x)
            red += IsRed(frame, x, y);
    EXPECT_GT(red, 20);
}

// Tab and every key the editor knows, pressed in play mode.
void PressEditorKeys()
{
    for (SDL_Keycode k : {SDLK_TAB, SDLK_d, SDLK_f, SDLK_h, SDLK_l, SDLK_o, SDLK_m, SDLK_n, SDLK_3, SDLK_LEFT,
                          SDLK_DELETE, SDLK_COMMA, SDLK_PERIOD, SDLK_EQUALS, SDLK_MINUS})
        PushKey(k);
}

struct SwitchOffCase {
    const char* cheats;
    const char* settings;
};

class EditorSwitchOffEndToEnd : public ::testing::TestWithParam<SwitchOffCase>
{
};

TEST_P(EditorSwitchOffEndToEnd, TabAndTheEditorKeysDoNothingInEveryScene)
{
    for (const char* screen : {"map", "menu"}) {
        kiln_test::EntryRun run;
        editor_e2e::StaticFolder() = editor_e2e::MakeDataFolder(run.Home(), GetParam().cheats);
        if (GetParam().settings) {
            std::filesystem::create_directories(run.AppFolder() + "/conf");
            std::ofstream(run.AppFolder() + "/conf/settings.lua") << GetParam().settings;
        }
        size_t objects = 0;
        RunSteps(run, screen,
                 {[&](cBaseWidget& s) {
                      EXPECT_EQ(g_Middle->editorSwitch, 0);
                      ASSERT_TRUE(s.Layer(9).empty()) << screen << ": the built scene leaves layer 9 free";
                      ASSERT_NE(s.CreateObject(OBJTYPE_DECOR, 0), nullptr);
                      objects = s.ObjectCount();
                      s.editorSelection = {s.Layer(9).front()};
                      PressEditorKeys();
                  },
                  [&](cBaseWidget& s) {
                      EXPECT_EQ(s.mode, SCENE_PLAY) << screen;
                      EXPECT_FALSE(kiln::g_Game->gui->IsWindowVisible("editor")) << screen;
                      EXPECT_FALSE(kiln::g_Game->gui->IsWindowVisible("freeze")) << screen;
                      ASSERT_EQ(s.ObjectCount(), objects) << screen;
                      EXPECT_EQ(s.Layer(9).front()->GetPosition(), vec2()) << screen;
                      EXPECT_EQ(s.Layer(9).front()->GetScale(), vec2(1.0f, 1.0f)) << screen;
                  }});
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, EditorSwitchOffEndToEnd,
                         ::testing::Values(SwitchOffCase{nullptr, nullptr},
                                           SwitchOffCase{nullptr, "levelEditor = 1\nrunWindowed = false\n"}),
                         [](const ::testing::TestParamInfo<SwitchOffCase>& info) {
                             return std::string(info.param.settings ? "SettingsAskForIt" : "ShippedData");
                         });

} // namespace
