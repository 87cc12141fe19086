/*
 * Runs the map scene: gaining the focus loads the stored level, and AfterLoad then sets the points
 * to the current player's grades and has the trail built. A click moves the current mark among the
 * points and records the chosen level in the player. In the editor the same code numbers newly
 * placed points, shows the points as ready and saves on command. cMapWidget adds the music, the
 * cup achievements, the level size and the palette page to what cMapBaseWidget does.
 */
#include "scene/screens/map_widget.h"

#include "engine/sound/music.h"
#include "framework/game/garden.h"
#include "framework/profile/level_progress.h"
#include "scene/effects/weather.h"
#include "scene/screens/map_path.h"
#include "scene/screens/map_point.h"
#include "scene/screens/screen_scene.h"

namespace
{

constexpr int kMapPointType = 7;
constexpr int kMapPathType = 8;

int LevelCount()
{
    return g_Middle ? g_Middle->GetLevelCount() : 0;
}

ObjectList MapPoints(cBaseWidget& scene)
{
    ObjectList points;
    scene.FindObjectsByType(points, kMapPointType, -1);
    return points;
}

void UnlockCups()
{
    if (!g_Garden)
        return;
    cPlayerBase* player = g_Garden->GetPlayer();
    std::vector<int> grades;
    for (int i = 0; i < LevelCount(); ++i) {
        // A level without a record counts as closed, so a profile shorter than the level list
        // earns no cup.
        const bool known = player && i < static_cast<int>(player->levels.size());
        grades.push_back(known ? player->levels[static_cast<size_t>(i)].grade : LEVEL_CLOSED);
    }
    const CupAchievements cups = CupsFromGrades(grades.data(), static_cast<int>(grades.size()));
    // The cups do not exclude one another: grades that are all gold unlock all three. The calls
    // are repeated at each focus of the map while the grades still qualify.
    if (cups.bronze)
        g_Garden->UnlockAchievement("achieve_bronze_cup");
    if (cups.silver)
        g_Garden->UnlockAchievement("achieve_silver_cup");
    if (cups.gold)
        g_Garden->UnlockAchievement("achieve_gold_cup");
}

} // namespace

CupAchievements CupsFromGrades(const int* grades, int count)
{
    CupAchievements cups;
    // Each grade strikes the cups it falls short of, which relies on the grades rising from closed
    // through ready, bronze and silver to gold. With bronze, gold and silver, the first grade
    // strikes the silver and gold cups and the bronze cup remains.
    for (int i = 0; i < count; ++i) {
        const int grade = grades[i];
        if (grade <= LEVEL_READY)
            cups.bronze = false;
        if (grade <= LEVEL_BRONZE)
            cups.silver = false;
        if (grade <= LEVEL_SILVER)
            cups.gold = false;
    }
    return cups;
}

int LowestFreeLevelIndex(const std::vector<int>& used, int count)
{
    std::vector<bool> taken(static_cast<size_t>(count > 0 ? count : 0), false);
    // Indices outside the range are passed over instead of being written past the end, and
    // duplicates mark the same slot. With used holding 0, 1 and 3 and a count of 5, the answer is
    // 2.
    for (int index : used)
        if (index >= 0 && index < count)
            taken[static_cast<size_t>(index)] = true;
    for (int i = 0; i < count; ++i)
        if (!taken[static_cast<size_t>(i)])
            return i;
    return -1;
}

const PalettePage& MapPalettePage()
{
    // Static, so the returned reference stays valid after the call. The 7 and 8 of the first two
    // entries must agree with kMapPointType and kMapPathType.
    static const PalettePage page = {
        {"map_ready", 7, ""},
        {"map_pt", 8, ""},
        {"map_back0", 2, "simple=map_back0"},
        {"map_back2", 2, "simple=map_back2"},
        {"map_cloud0", 6, "map_cloud0"},
        {"map_cloud1", 6, "map_cloud1"},
        {"map_cloud2", 6, "map_cloud2"},
        {"map_ship0", 2, "wave=map_ship0;0.9;2;0.6;2;0.8;0.035"},
        {"map_ship1", 2, "wave=map_ship1;0.9;2;0.6;2;0.8;0.035"},
        {"map_tree0", 2, "tree=map_tree0;-0.1;0.1;0.2"},
        {"map_octopus", 2, "fade=map_octopus;0.5"},
        {"map_tail", 2, "fade=map_tail;0.5"},
        {"part_leaf", 5, "pillar_snow=16"},
    };
    return page;
}

cMapBaseWidget::cMapBaseWidget(const std::string& widgetName) : cBaseWidget(widgetName) {}

void cMapBaseWidget::OnFocus()
{
    // This ends in AfterLoad even when there is no buffer to load, so the points' states are set
    // either way.
    EnterScreenScene(*this, &cMiddle::mapLevel);
}

void cMapBaseWidget::OnUnfocus()
{
    // Written out first, so the buffer receives the scene as it stood before the base class reacts
    // to losing the focus.
    SaveScreenScene(*this, &cMiddle::mapLevel);
    cBaseWidget::OnUnfocus();
}

void cMapBaseWidget::AfterLoad()
{
    cBaseWidget::AfterLoad();
    cPlayerBase* player = g_Garden ? g_Garden->GetPlayer() : nullptr;
    for (cObject* object : MapPoints(*this)) {
        auto* point = dynamic_cast<cMapPoint*>(object);
        if (!point)
            continue;
        // Closed is the starting state, so a point with no name or with no record for its index
        // stays closed whatever it showed before.
        point->SetState(LEVEL_CLOSED);
        if (point->GetName().empty())
            continue;
        const int index = point->GetLevelIndex();
        if (const LevelProgress* record = PlayerLevelRecord(index)) {
            point->SetState(record->grade);
            point->SetCurrent(player && index == player->currentLevel);
        }
    }
    // The trail runs through opened points, so the dots have to wait until the loop has settled
    // the states. If there are several paths, the first one found gets them.
    ObjectList paths;
    if (FindObjectsByType(paths, kMapPathType, -1) > 0)
        if (auto* path = dynamic_cast<cMapPath*>(paths.front()))
            path->BuildDots();
}

int cMapBaseWidget::OnEnterPlay()
{
    ShowScreenOf("map");
    return cBaseWidget::OnEnterPlay();
}

int cMapBaseWidget::OnLeavePlay()
{
    HideScreens();
    return 0;
}

int cMapBaseWidget::OnObjectClick(cObject* object)
{
    // Comparing each point with the clicked object sets the new mark and removes the old one in
    // one pass. A click on anything else leaves no point marked but does not touch the player's
    // current level.
    for (cObject* candidate : MapPoints(*this))
        if (auto* point = dynamic_cast<cMapPoint*>(candidate))
            point->SetCurrent(candidate == object);
    auto* clicked = dynamic_cast<cMapPoint*>(object);
    cPlayerBase* player = g_Garden ? g_Garden->GetPlayer() : nullptr;
    if (clicked && player)
        player->SetCurrentLevel(clicked->GetLevelIndex());
    return 0;
}

// The editor shows every point as ready, so each can be picked; leaving it brings the
// player's grades back.
int cMapBaseWidget::InputEditor(int kind, MsgParam param)
{
    // AfterLoad reads the grades afresh and also builds the dots again, which takes in points
    // added or moved while editing.
    if (kind == WIDMSG_MODE_LEAVE)
        AfterLoad();
    else if (kind == WIDMSG_MODE_ENTER)
        for (cObject* point : MapPoints(*this))
            point->SetState(LEVEL_READY);
    return cBaseWidget::InputEditor(kind, param);
}

int cMapBaseWidget::OnEditorMouseDown(int)
{
    if (placeType != kMapPointType || editorSelection.empty())
        return 0;
    auto* placed = dynamic_cast<cMapPoint*>(editorSelection.front());
    if (!placed)
        return 0;
    std::vector<int> used;
    // The placed point is left out, so that its own number does not count as taken. When no index
    // is free, it keeps the name it has.
    for (cObject* object : MapPoints(*this))
        if (auto* point = dynamic_cast<cMapPoint*>(object); point && point != placed)
            used.push_back(point->GetLevelIndex());
    if (const int index = LowestFreeLevelIndex(used, LevelCount()); index >= 0)
        placed->SetLevelIndex(index);
    return 0;
}

int cMapBaseWidget::OnEditorCommand(int type, const std::string& command, int)
{
    if (type == 0 && command == "_save") {
        // The scene goes into the buffer first, so the buffer is current when SaveMapLevel runs.
        SaveScreenScene(*this, &cMiddle::mapLevel);
        if (g_Middle)
            g_Middle->SaveMapLevel();
        PlayClick();
    }
    return 0;
}

cMapWidget::cMapWidget() : cMapBaseWidget("map")
{
    layerBlendModes[1] = 2;
}

void cMapWidget::OnFocus()
{
    cMapBaseWidget::OnFocus();
    kiln::PlayMusic("music0");
    // Checked on every arrival at the map, so grades won since the last visit count.
    UnlockCups();
}

void cMapWidget::OnUnfocus()
{
    // The weather is held by the game object and not by this scene, so it has to be cleared on the
    // way out.
    if (g_Middle && g_Middle->weather)
        g_Middle->weather->Clear();
    cMapBaseWidget::OnUnfocus();
}

void cMapWidget::SetLevelName(const std::string& name)
{
    cMapBaseWidget::SetLevelName(name);
    SetLevelSize(1024.0f, 1024.0f);
    SetTextTemplate("hint", "text", "frame");
}

int cMapWidget::OnEditorCommand(int type, const std::string& command, int index)
{
    if (type == 0 && command == "second") {
        // Handled completely here; other commands, "_save" among them, go on to the base class.
        palette.Show(MapPalettePage());
        PlayClick();
        return 0;
    }
    return cMapBaseWidget::OnEditorCommand(type, command, index);
}
