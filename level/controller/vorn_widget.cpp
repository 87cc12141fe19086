// The controller's life: construction, focus, level start, the per-level reset and the link
// pass after loading.
#include "level/controller/vorn_widget.h"

#include <algorithm>

#include "engine/log/log.h"
#include "engine/sound/music.h"
#include "engine/sound/sound.h"
#include "framework/game/garden.h"
#include "framework/profile/player_base.h"
#include "framework/screens/resource_amounts.h"
#include "level/tutorial/train.h"
#include "scene/base/game_link.h"
#include "scene/effects/floating_texts.h"
#include "scene/objects/game_object.h"
#include "units/base/unit_types.h"

namespace
{

constexpr const char* kSender = "cVornWidget";
// The objects whose footprints block the grid once a level is loaded.
constexpr int kFootprintTypes[] = {
    UNIT_BUILD, UNIT_PLANT, UNIT_ALTAR,  UNIT_ALTAR_ENEMY, UNIT_BARRIER, UNIT_SOURCE,       UNIT_FIELD,
    UNIT_LAKE,  UNIT_TOWER, UNIT_PRISON, UNIT_BELL,        UNIT_BONFIRE, UNIT_TUNNEL_BUILD, 0};
// A name's position here is its spell key, as the constructor numbers them by index, so reordering
// the list changes the keys.
const char* const kSpellNames[kSpellCount] = {"spell_fast_workers", "spell_fast_food",
                                              "spell_restore_tree", "spell_freeze_water",
                                              "spell_kill_enemies", "spell_shield"};

} // namespace

cVornWidget::cVornWidget()
{
    // Leaves layers 5, 6 and 7 unfrozen and freezes the others.
    for (int i = 0; i < kLayerCount; ++i)
        layerFrozen[i] = i < 5 || i > 7;
    levelWidth = 1024.0f;
    levelHeight = 768.0f;
    progressSprite = SceneSpriteLookup("progress");
    floatingTexts = std::make_unique<FloatingTexts>("TimesNewRomanItalic22", SceneBatch());
    tintTween.speed = 0.2f;
    UpdateCamera();
    BuildGrid();
    for (int key = 0; key < kSpellCount; ++key)
        spells.push_back({key, kSpellNames[key]});
    g_LevelController = this;
}

cVornWidget::~cVornWidget()
{
    // Another controller may have registered itself since, and its pointer must stay.
    if (g_LevelController == this)
        g_LevelController = nullptr;
    if (weatherSound)
        kiln::StopLoopedSound(weatherSound);
    tutorialStep.reset();
    routePoints.clear();
    spells.clear();
}

void cVornWidget::OnFocus()
{
    // Comes before the music because the track's name belongs to the level and Clear empties it.
    StartLevel();
    kiln::PlayMusic(musicName);
    SetMode(SCENE_LOADING);
}

void cVornWidget::OnUnfocus()
{
    cLevelWidget::OnUnfocus();
}

// Checks the player, the index and the level's data before loading anything, so a false answer
// leaves the current scene as it was. A missing g_Middle shows up as a count of 0 and ends here
// too, so the code below may use it unchecked.
bool cVornWidget::StartLevel()
{
    const int count = g_Middle ? g_Middle->GetLevelCount() : 0;
    cPlayerBase* player = g_Garden ? g_Garden->GetPlayer() : nullptr;
    if (count <= 0 || !player) {
        kiln::LogMessage(kSender, kiln::LOG_WARNING, "No level to start: %s",
                         count <= 0 ? "no levels" : "no player");
        return false;
    }
    const int index = player->currentLevel;
    // The index is held against both the reported count and the size of the list, since the list
    // is what gets indexed.
    if (index < 0 || index >= count || static_cast<size_t>(index) >= g_Middle->levels.size()) {
        kiln::LogMessage(kSender, kiln::LOG_WARNING, "No level %i to start (%i levels)", index, count);
        return false;
    }
    kiln::ByteStream* buffer = g_Middle->levels[static_cast<size_t>(index)].get();
    if (!buffer || buffer->Size() == 0) {
        kiln::LogMessage(kSender, kiln::LOG_WARNING, "Level %i is empty", index);
        return false;
    }
    // While this is set, InputPlay drops the game messages the objects send during their set-up;
    // AfterLoad then does the linking for all of them at once. It must be cleared before
    // AfterLoad, or messages from the link pass would be dropped as well.
    loadingLevel = true;
    LoadLevel(*buffer, kLevelVersion);
    loadingLevel = false;
    AfterLoad();
    // Handled directly rather than queued, so the change of units is dealt with before the
    // tutorial step is created.
    OnPlayInput(WIDMSG_UNITS_CHANGED, 0);
    kiln::PlaySoundOnce("start_game");
    CreateTutorialStep();
    return true;
}

void cVornWidget::SaveCurrentLevel()
{
    cPlayerBase* player = g_Garden ? g_Garden->GetPlayer() : nullptr;
    if (!g_Middle || !player)
        return;
    const int index = player->currentLevel;
    if (index < 0 || static_cast<size_t>(index) >= g_Middle->levels.size() || !g_Middle->levels[index])
        return;
    // Writes back into the list in memory that StartLevel reads from, with the same version
    // number, so the next start of this level loads what was saved.
    SaveLevel(*g_Middle->levels[static_cast<size_t>(index)], kLevelVersion);
}

void cVornWidget::ResetSpeedFactors()
{
    GoblinWorkRate = 0.2f;
    TankTimeFactor = 1.0f;
    BanditSpeedFactor = 1.0f;
}

// Returns the controller to an empty level after the base class has cleared its own part.
// Per-level state added to the class needs a reset here or in ResetLevelCounters, or it carries
// over into the next level.
void cVornWidget::Clear()
{
    cLevelWidget::Clear();
    ClearResourceAmounts(stock);
    pathFinder.grid.ResetSearch();
    walkableCells.clear();
    // Null means the level has no such building or unit. MoveManTo, UpdateReachability and
    // StrandCutOffWorkers all test homeBuilding for this.
    homeBuilding = heroUnit = wifeUnit = nullptr;
    millBuilding = sawmillBuilding = goldmillBuilding = prisonBuilding = nullptr;
    marks.clear();
    // Every cell of kind -1 until the grid block says otherwise.
    std::fill(pathFinder.grid.staticCosts.begin(), pathFinder.grid.staticCosts.end(), GetKindCost(-1));
    for (float& timer : spellTimers)
        timer = -1.0f;
    routePoints.clear();
    levelTime = elapsedTime = 0.0f;
    twoThirdsWarned = timeUpWarned = false;
    lightGlows.entries.clear();
    // Only the value restarts; the timer's speed is passed on to the new tween. The two kill
    // timers below are reset the same way.
    dayNightTimer = kiln::Tween(0.0f, dayNightTimer.speed);
    isNight = false;
    dayLength = nightLength = 0.0f;
    // White at once: a fade still running would paint over the next level's weather colour.
    const float tintSpeed = tintTween.speed;
    // A fresh tween would also lose the speed of 0.2 set in the constructor, so it is saved and
    // put back.
    tintTween = TweenVec3{};
    tintTween.speed = tintSpeed;
    lightAlpha.Start(0.0f);
    musicName.clear();
    killWorkersTimer = kiln::Tween(0.0f, killWorkersTimer.speed);
    killTowersTimer = kiln::Tween(0.0f, killTowersTimer.speed);
    gameOverText.clear();
    tutorialStep.reset();
    if (weatherSound)
        kiln::StopLoopedSound(weatherSound);
    // The sound is owned through a plain pointer, so it is stopped first and then forgotten;
    // otherwise the destructor would stop it a second time.
    weatherSound = nullptr;
    eventStep = -1;
    ResetLevelCounters();
}

void cVornWidget::ResetLevelCounters()
{
    freedWorkers = buildsFinished = resourcesGained = 0;
    counters = UnitCounters{};
    halfSecondTicks = 0;
    foodForTomatoes = foodForWheat = manaGained = 0;
    flags = LevelFlags{};
    // The exception among these resets: it starts each level set.
    advisorFlag = true;
}

// The order matters. Footprints must be on the grid before the path searches of the two steps
// after them, and the route must be collected before the columns form, because FormColumn does
// nothing while routePoints is empty.
void cVornWidget::AfterLoad()
{
    cLevelWidget::AfterLoad();
    MarkFootprints();
    UpdateReachability(3);
    StrandCutOffWorkers();
    LinkItems();
    CollectRoute();
    FormColumn(UNIT_BANDIT);
    FormColumn(UNIT_SKELETON_WIZARD);
    ObjectList fountains;
    // Only the first fountain found is moved to layer 0.
    if (FindObjectsByTypeName(fountains, "anim=source_fountain", -1) > 0)
        SetObjectLayer(fountains.front(), 0);
}

void cVornWidget::MarkFootprints()
{
    ObjectList blocking;
    FindObjectsByTypes(blocking, kFootprintTypes, -1);
    for (cObject* object : blocking)
        if (auto* game = dynamic_cast<cGameObject*>(object))
            game->MarkFootprint(1);
}

// Without a home building nobody is stranded; the level is told about once.
void cVornWidget::StrandCutOffWorkers()
{
    if (!homeBuilding) {
        kiln::LogMessage(kSender, kiln::LOG_WARNING, "Level '%s' has no home building", levelName);
        return;
    }
    ObjectList workers;
    FindObjectsByType(workers, UNIT_WORKER, -1);
    for (cObject* worker : workers) {
        std::vector<kiln::vec2> path;
        // Each worker is searched for separately and only success counts; the path is discarded. A
        // worker with no way home is set to the stranded state.
        if (!FindPath(path, worker, homeBuilding, false))
            worker->SetState(kWorkerStranded);
    }
}

void cVornWidget::LinkItems()
{
    ObjectList items;
    FindObjectsByType(items, UNIT_ITEM, -1);
    for (cObject* item : items) {
        // An item's data holds the id of its plant. An id that finds nothing, or finds something
        // other than a plant, leaves the item unlinked and its state unchanged.
        cObject* plant = FindObjectById(item->GetData(), -1);
        if (plant && plant->IsObjectType(UNIT_PLANT)) {
            LinkItemToPlant(item, plant);
            item->SetState(-1);
        }
    }
}

void cVornWidget::CollectRoute()
{
    ObjectList points;
    FindObjectsByType(points, UNIT_WAYPOINT, -1);
    // Replaces the old route and keeps the order of the search. That order is the marching order:
    // FormColumn sends the leader to the first point, and GetNextRoutePoint goes from the last
    // back to the first.
    routePoints.assign(points.begin(), points.end());
}
