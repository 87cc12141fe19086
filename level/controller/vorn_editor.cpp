// The controller in the level editor: its palette pages and level commands, the overlay it
// adds, and storing and restarting the edited level.
#include <string>
#include <vector>

#include "engine/render/font.h"
#include "engine/render/render.h"
#include "engine/render/render_batch.h"
#include "engine/text/format.h"
#include "framework/game/garden.h"
#include "framework/game/middle.h"
#include "framework/profile/player_base.h"
#include "level/controller/vorn_widget.h"
#include "scene/base/scene_draw.h"
#include "scene/editor/editor_link.h"
#include "scene/objects/object.h"
#include "units/base/unit_types.h"

namespace
{

constexpr int kTabKey = 9;
constexpr int kRestartKey = 82;
constexpr uint32_t kOverlayText = 0xFF00C0FFu;
constexpr uint32_t kRouteColor = 0xFFFF0000u;

// One toolbar button. Type 0 marks a command or page name that OnEditorCommand resolves from
// typeString; any other type is an object type to place, with typeString and frame as its variant.
struct GameplayPaletteItem {
    const char* icon;
    int objectType;
    const char* typeString;
    int frame;
};

using GameplayPage = std::vector<GameplayPaletteItem>;

// The pages of the scene framework's objects; the units' entries and pages come with them.
const GameplayPage kSecondPage = {
    {"editor_level", 0, "level", 0}, {"editor_road_edit", kAreaToolType, "", 0},
    {"editor_info", 4, "", 0},       {"editor_node", 3, "", 0},
    {"chip_run0", 0, "animals", 0},  {"worker_stand3", 0, "man", 0},
    {"tree00_0", 0, "res", 0},       {"base00", 0, "build", 0},
    {"log00", 0, "barrier", 0},
};

// Type 113 stands in five rows that differ by type string, so neither column identifies a row
// alone: "skeleton" is the walker with 114 and a camp with 113.
const GameplayPage kManPage = {
    {"editor_back", 0, "second", 0},
    {"worker_stand3", 104, "worker", 0},
    {"hero_run0", 109, "", 0},
    {"wife_run0", 122, "", 0},
    {"bell00", 123, "bell00", 0},
    // The spirits and their camps.
    {"skeleton_walk3", 114, "skeleton", 0},
    {"skeleton_death0", 127, "skeleton_wizard", 0},
    {"witch_walk3", 121, "witch", 0},
    {"succub_walk3", 125, "succub", 0},
    {"skeleton_walk0", 113, "skeleton", 0},
    {"witch_walk0", 113, "witch", 0},
    {"succub_walk0", 113, "succub", 0},
    // The goblins' camps, the enemy route and the bandit.
    {"goblin_walk0", 113, "goblin_money", 0},
    {"goblin_pick0", 113, "goblin_wood", 0},
    {"editor_node", 119, "", 0},
    {"goblin_fear0", 118, "bandit", 0},
};

const GameplayPage kResourcesPage = {
    {"editor_back", 0, "second", 0},  {"nugget00", 106, "nugget00", 0}, {"well00", 106, "well00", 0},
    {"tree00_0", 106, "tree00_0", 0}, {"tree00_1", 106, "tree00_1", 0}, {"tree00_2", 106, "tree00_2", 0},
    {"tree00_3", 106, "tree00_3", 0}, {"tree01_0", 106, "tree01_0", 0}, {"tree01_1", 106, "tree01_1", 0},
    {"tree01_2", 106, "tree01_2", 0}, {"field00", 111, "field00", 3},   {"field01", 111, "field01", 3},
    {"food", 108, "food", 0},         {"wood", 108, "wood", 0},         {"money", 108, "money", 0},
    {"mana", 108, "mana", 0},
};

// The two columns work together here too: type 2 lies below the unit range that starts at 101, so
// the base class has to make those rows, and their strings carry a "simple=" or "anim=" prefix.
const GameplayPage kBuildPage = {
    {"editor_back", 0, "second", 0},
    {"base00", 101, "base00", 0},
    {"house00", 101, "house00", 4},
    {"prison", 120, "", 0},
    {"mill00", 107, "mill00", 0},
    {"sawmill00", 107, "sawmill00", 0},
    {"goldmill00", 107, "goldmill00", 0},
    {"altar00", 110, "altar00", 0},
    {"lighthouse00", 126, "lighthouse00", 3},
    {"ruins00", 126, "ruins00", 4},
    {"castle_ice", 126, "castle_ice", 0},
    {"tower_advisor", 126, "tower_advisor", 0},
    {"tower_advisor_pad", 2, "simple=tower_advisor_pad", 0},
    {"source_life_water", 126, "source_life_water", 0},
    {"source_water", 2, "anim=source_water", 0},
    {"source_fountain", 2, "anim=source_fountain", 0},
};

// The obstacles: logs and stones to clear, bridges to repair and the lake the spell freezes.
const GameplayPage kBarrierPage = {
    {"editor_back", 0, "second", 0},
    {"log00", 102, "log00", 0},
    {"stone00", 102, "stone00", 0},
    {"stone_big00", 102, "stone_big00", 0},
    {"bridge00", 102, "bridge00", 4},
    {"bridge01", 102, "bridge01", 4},
    {"bridge_big00", 102, "bridge_big00", 4},
    {"bridge_big01", 102, "bridge_big01", 4},
    {"ice", 112, "lake00", 0},
};

// These strings must match the ones compared in OnEditorCommand; a name unknown there falls
// through to the base class.
const GameplayPage kLevelPage = {
    {"editor_back", 0, "second", 0},       {"editor_prev", 0, "level_prev", 0},
    {"editor_next", 0, "level_next", 0},   {"editor_level_down", 0, "level_down", 0},
    {"editor_level_up", 0, "level_up", 0}, {"editor_level_del", 0, "level_clear", 0},
};

const GameplayPage kAnimalsPage = {
    {"editor_back", 0, "second", 0},      {"chip_run0", 17, "chip", 0},
    {"rabbit_run0", 17, "rabbit", 0},     {"bird00_idle", 6, "bird00_lr", 0},
    {"bird01_idle", 6, "bird01_lr", 0},   {"bird02_idle", 6, "bird02_lr", 0},
    {"magic_cloud", 6, "magic_cloud", 0},
};

// Maps a type-0 command to its page. Null means the name is no page, which OnEditorCommand uses as
// its test, so a new page needs a branch here before a button can open it.
const GameplayPage* FindPage(const std::string& name)
{
    if (name == "second")
        return &kSecondPage;
    if (name == "level")
        return &kLevelPage;
    if (name == "animals")
        return &kAnimalsPage;
    if (name == "man")
        return &kManPage;
    if (name == "res")
        return &kResourcesPage;
    if (name == "build")
        return &kBuildPage;
    if (name == "barrier")
        return &kBarrierPage;
    return nullptr;
}

// Null when there is no game object or it has no player, so callers test the result.
cPlayerBase* CurrentPlayer()
{
    return g_Garden ? g_Garden->GetPlayer() : nullptr;
}

} // namespace

void cVornWidget::ShowGameplayPage(const std::string& name)
{
    // The lookup comes before the toolbar is cleared, so an unknown name leaves the current page
    // standing.
    const GameplayPage* page = FindPage(name);
    if (!page)
        return;
    ClearToolbar();
    for (const GameplayPaletteItem& item : *page)
        AddToolbarItem(item.icon, item.objectType, item.typeString, item.frame);
}

int cVornWidget::OnEditorCommand(int type, const std::string& command, int index)
{
    // A non-zero type is an object to place, not a command, and belongs to the base class.
    if (type != 0)
        return cLevelWidget::OnEditorCommand(type, command, index);
    if (command == "second" || command == "level") {
        ShowGameplayPage(command);
        EditorClick();
        return 0;
    }
    // "second" and "level" were answered above. The remaining pages, such as "man" or "res", are
    // shown here and the command still goes on to the base class.
    if (FindPage(command)) {
        ShowGameplayPage(command);
        return cLevelWidget::OnEditorCommand(type, command, index);
    }
    // The open level is stored first, so that SaveLevels runs with the scene's edits already
    // handed over. EndEditorSave runs even without g_Middle.
    if (command == "_save") {
        SaveCurrentLevel();
        if (g_Middle)
            g_Middle->SaveLevels();
        EndEditorSave();
        return 0;
    }
    if (command == "level_prev" || command == "level_next") {
        StepLevel(command == "level_next" ? 1 : -1);
        EditorClick();
        return 0;
    }
    if (command == "level_down" || command == "level_up") {
        MoveCurrentLevel(command == "level_down");
        EditorClick();
        return 0;
    }
    if (command == "level_clear") {
        EditorClick();
        return 0;
    }
    return cLevelWidget::OnEditorCommand(type, command, index);
}

void cVornWidget::StepLevel(int step)
{
    // Store while currentLevel still names the edited level; after SetCurrentLevel the index
    // belongs to the neighbour. From level 5, a step of -1 saves 5 and then starts 4.
    SaveCurrentLevel();
    // Set before the start, so the next level opens in the editor again; the Tab key in
    // OnEditorKey clears it.
    openEditorAfterLoad = true;
    if (cPlayerBase* player = CurrentPlayer())
        player->SetCurrentLevel(player->currentLevel + step);
    StartLevel();
    SetMode(SCENE_LOADING);
}

void cVornWidget::MoveCurrentLevel(bool down)
{
    cPlayerBase* player = CurrentPlayer();
    if (!player || !g_Middle)
        return;
    // The move returns the level's new index, which becomes the player's current one, so the
    // editor stays on the level it moved. The scene is not reloaded.
    const int moved =
        down ? g_Middle->MoveLevelDown(player->currentLevel) : g_Middle->MoveLevelUp(player->currentLevel);
    player->SetCurrentLevel(moved);
}

void cVornWidget::RenderEditor(kiln::RenderBatch* batch)
{
    // The base class draws first, so the texts and route come after its overlay. The route does
    // not depend on EF_INFO.
    cLevelWidget::RenderEditor(batch);
    if (!batch)
        return;
    if (editorFlags & EF_INFO)
        DrawEditorTexts(batch);
    DrawRoute(batch);
}

void cVornWidget::DrawEditorTexts(kiln::RenderBatch* batch)
{
    // Without the font the method leaves before it touches the blend state, so there is nothing to
    // restore.
    const kiln::FontPtr font = kiln::FindFont("a_fontsystem9");
    if (!font)
        return;
    SetSceneBlend(1, 0.0f);
    const cPlayerBase* player = CurrentPlayer();
    batch->AddText(font.get(), kiln::FormatString("Level: %i", player ? player->currentLevel : 0),
                   {940.0f, 640.0f}, kOverlayText);
    batch->AddText(font.get(), kiln::FormatString("Name: '%s'", levelName), {940.0f, 630.0f}, kOverlayText);
    if (placeType == kAreaToolType)
        batch->AddText(font.get(), "Area editing mode on. Some keys are disabled.", {3.0f, 735.0f},
                       kOverlayText);
    // The texts are only queued until this flush, so it has to come before the blend goes back to
    // 0.
    FlushBatch(batch);
    SetSceneBlend(0, 0.0f);
}

// The route lines lie on the waypoints under the camera.
void cVornWidget::DrawRoute(kiln::RenderBatch* batch)
{
    if (routePoints.size() < 2)
        return;
    // Waypoint positions are level coordinates; the view matrix makes the lines follow the camera.
    if (kiln::g_Render)
        kiln::g_Render->SetTransform(kiln::TRANSFORM_WORLD, viewMatrix);
    const kiln::Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
    // Each point is joined to the one before it: three points give two lines, 0-1 and 1-2.
    for (size_t i = 1; i < routePoints.size(); ++i)
        batch->AddLine(routePoints[i - 1]->GetPosition(), routePoints[i]->GetPosition(), uv, 2.0f,
                       kRouteColor);
    // Flush while the view matrix is still set, then put the identity back for whatever is drawn
    // next.
    FlushBatch(batch);
    if (kiln::g_Render) {
        kiln::Matrix4 identity;
        identity.SetScale(1.0f, 1.0f, 1.0f);
        kiln::g_Render->SetTransform(kiln::TRANSFORM_WORLD, identity);
    }
}

int cVornWidget::InputEditor(int kind, MsgParam param)
{
    // The level window is requested before the base class handles the mode change.
    if (kind == WIDMSG_MODE_ENTER && g_Middle)
        g_Middle->ShowScreenWindow("level", 1);
    return cLevelWidget::InputEditor(kind, param);
}

int cVornWidget::OnEditorKey(int key)
{
    const int answer = cLevelWidget::OnEditorKey(key);
    // Both keys store the level and start it again. Tab also drops the reopen flag, so the level
    // does not come back in the editor; the restart key leaves the flag as it was.
    if (key == kTabKey)
        openEditorAfterLoad = false;
    if (key == kTabKey || key == kRestartKey) {
        // Saving must precede StartLevel, or the restart would not include the latest edits.
        SaveCurrentLevel();
        StartLevel();
    }
    return answer;
}

int cVornWidget::OnEditorMouseDown(int button)
{
    // The base class goes first because its handling of the click can change the selection read
    // below.
    const int answer = cLevelWidget::OnEditorMouseDown(button);
    // Linking applies only while the item tool is active and the last selected object is an item.
    if (placeType != UNIT_ITEM || editorSelection.empty() || !editorSelection.back()->IsObjectType(UNIT_ITEM))
        return answer;
    cObject* item = editorSelection.back();
    ObjectList plants;
    FindObjectsByType(plants, UNIT_PLANT, -1);
    const kiln::vec2 at = item->GetPosition();
    // The first plant whose frame contains the item's position wins, even where frames overlap. An
    // item outside every frame keeps its data and link unchanged.
    for (cObject* plant : plants)
        if (plant->GetFrameRect(-1).Contains(at.x, at.y)) {
            // The item gets the plant's id as its data as well as the direct link, so the two
            // agree.
            item->SetData(plant->id);
            LinkItemToPlant(item, plant);
            break;
        }
    return answer;
}
