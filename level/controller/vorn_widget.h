#pragma once
// The gameplay controller: the concrete gameplay scene the game framework switches to as
// "level". It keeps the level's clock, spells, day and night, the per-level counters and
// flags the units use, builds every unit and building through its object factory, starts
// the current player's level and links the loaded objects, and scores the finished level.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/tween.h"
#include "level/playfield/level_widget.h"
#include "level/playfield/tween_vec3.h"
#include "level/spells/spell_info.h"
#include "scene/effects/sprite_effects.h"
#include "units/base/level_controller.h"
#include "units/base/unit_types.h"

class cPlayerCharacter;
struct LevelScenario;

class cTrain;
class cBaseEnemy;

namespace kiln
{
class cSound;
}

inline constexpr int kLevelVersion = 100;
// What a change of the stock sends as the kind of units changed: the items'.
inline constexpr int kStockChanged = UNIT_ITEM;

class cVornWidget : public cLevelWidget, public cLevelController
{
  public:
    cVornWidget();
    ~cVornWidget() override;

    void OnFocus() override;
    void OnUnfocus() override;
    void SetLevelName(const std::string& name) override;
    void AfterLoad() override;
    cObject* CreateObject(int type, int id) override;
    void Clear() override;
    void DrawLayerExtra(kiln::RenderBatch* batch, int layer) override;
    void TickPlay() override;
    int InputPlay(int kind, MsgParam param) override;
    int OnEnterPlay() override;
    int OnObjectClick(cObject* object) override;
    void RenderEditor(kiln::RenderBatch* batch) override;
    int OnEditorCommand(int type, const std::string& command, int index) override;
    int InputEditor(int kind, MsgParam param) override;
    int OnEditorKey(int key) override;
    int OnEditorMouseDown(int button) override;
    bool MoveManTo(cMan* man, cObject* target, int mode) override;
    void GetGridAxes(kiln::vec2& origin, kiln::vec2& axisX, kiln::vec2& axisY) override;
    int GetDirectionIndex(const kiln::vec2& direction, int count) override;
    bool SpendResources(const ResourceAmounts& price) override;
    void AddResources(const ResourceAmounts& amounts) override;
    bool ValidateOrder(cGameObject* object, int mode, bool byClick) override;
    void DispatchWorkers() override;
    int CountWorkersAt(cGameObject* object) override;

    // The controller's own operations.
    bool StartLevel() override;
    virtual void SaveCurrentLevel();
    void UpdateReachability(int flags) override;
    bool FindPathBetween(std::vector<GridCell>& cells, const GridCell& start, const GridCell& goal) override;
    kiln::vec2 GetArrivalPoint(cGameObject* target, const kiln::vec2& from) override;
    void FormColumn(int type) override;
    void AdvanceFollower(cObject* follower) override;
    void JoinColumn(cObject* follower) override;
    cObject* GetNextRoutePoint(cObject* point) override;
    virtual void ResetSpeedFactors();
    virtual void UpdateLevelEvents();
    virtual void SetWeather(const std::string& name);
    virtual void SetDayNightCycle(float day, float night);
    virtual void SetNight(bool night);
    virtual void OnNightFall();
    virtual void OnDayBreak();
    int GetCupGrade() override;
    float GetElapsedTime() override { return elapsedTime; }
    int GetScore() override;
    virtual void GetFinishList(std::vector<int32_t>& list);
    virtual int GetFreedWorkers() { return freedWorkers; }
    int GetBuildCount() override { return buildsFinished; }
    int GetResourceTotal() override { return resourcesGained; }

    // The play input's entry for the controller's own messages and the task list's notices.
    virtual int OnPlayInput(int kind, MsgParam param);

    // cLevelController and cGameplayScene.
    int SendGameMessage(int code, MsgParam param) override;
    void QueueMessage(int code, MsgParam param) override { cBaseWidget::QueueMessage(code, param); }
    const std::string& GetLevelName() const override { return levelName; }
    std::string GetLevelName() override { return levelName; }
    bool IsEditor() const override { return cLevelWidget::IsEditor(); }
    bool OpensEditorAfterLoad() const override;
    void EndInGameOver(const std::string& text) override;
    // GAMEMSG_WORKER_DELIVERED: the bag banked at home or filled at the target.
    virtual int OnWorkerDelivered(MsgParam param);
    float GetTimeLimit() override { return levelTime; }
    bool IsNight() override { return isNight; }
    const kiln::Tween& GetDayNightCycle() override { return dayNightTimer; }

    std::vector<SpellInfo> spells;
    std::vector<cObject*> routePoints;
    std::string musicName;
    float elapsedTime = 0.0f;
    float levelTime = 0.0f;
    bool twoThirdsWarned = false;
    bool timeUpWarned = false;
    kiln::Tween dayNightTimer{0.0f, 1.0f};
    bool isNight = false;
    TweenVec3 tintTween;
    kiln::Tween lightAlpha{0.0f, 0.2f};
    float dayLength = 0.0f;
    float nightLength = 0.0f;
    kiln::Tween ambienceTimer{0.0f, 1.0f};
    kiln::Tween killWorkersTimer{0.0f, 1.0f};
    kiln::Tween killTowersTimer{0.0f, 1.0f};
    std::string gameOverText;
    std::unique_ptr<cTrain> tutorialStep;
    // The rain loop of the weather, owned until it is stopped.
    kiln::cSound* weatherSound = nullptr;
    kiln::Tween blockedCheckTimer{0.0f, 1.0f};
    int32_t resourcesGained = 0;
    int32_t foodForTomatoes = 0;
    int32_t foodForWheat = 0;
    int32_t manaGained = 0;
    int32_t halfSecondTicks = 0;
    int32_t eventStep = -1;
    // Set while StartLevel loads: the objects' set-up sends game messages the link pass
    // covers afterwards.
    bool loadingLevel = false;

    // The point a unit sent to the approach points heads for (workers pick their own).
    virtual kiln::vec2 PickGoalPoint(cMan* man, const std::vector<kiln::vec2>& approach);
    // The kind of a source (1 nugget, 3 tree); 0 for anything else.
    virtual int SourceKind(cObject* source);

  protected:
    void ShowGameplayPage(const std::string& name);
    void StepLevel(int step);
    void MoveCurrentLevel(bool down);
    void DrawEditorTexts(kiln::RenderBatch* batch);
    void DrawRoute(kiln::RenderBatch* batch);
    cObject* NearestReachable(const ObjectList& objects, cGameObject* to);
    bool IsStartCandidate(cObject* object);
    bool IsNuggetOrTree(cObject* object);
    void MarkFootprints();
    void StrandCutOffWorkers();
    void LinkItems();
    void CollectRoute();
    void CreateTutorialStep();
    void ResetLevelCounters();
    void LinkItemToPlant(cObject* item, cObject* plant);
    void CountIncome(const ResourceAmounts& amounts);

    // ---- Level rules: scenario, play tick, messages, orders, spells and weather ----
  public:
    // The scenario of the level the name selects (the level-name hook).
    virtual void SetupLevel(const std::string& name);
    virtual void StartBonus(int kind);
    virtual void StopBonus(int kind);
    // The level is lost with the locale text of the key; the next all-tasks-done message
    // ends it as game over.
    void LoseLevel(const std::string& key);
    bool IsLevelEnded() const;
    // Set by every loss, so a level whose reason has no text still ends as a loss.
    bool gameOver = false;

  protected:
    void ApplyScenario(const LevelScenario& scenario);
    void RunLevelRules();
    void RunLastingRules();
    void WarnTime();
    void StepDayNight();
    void CheckWorkersBlocked();
    void StepSpellTimers();
    void StepAmbience();
    void StepKillWorkers();
    bool OnRulesInput(int kind, MsgParam param);
    void CancelOrders();
    void OnTargetChanged(const ManTargetRecord& change);
    void RecountTasks(int param);
    int CountBuildings(int type, const std::string& typeString, int level);
    void OnTaskDone(int index);
    void EndLevel();
    void EndAsGameOver();
    void EndAsFinish();
    bool OnGameMessage(int code, MsgParam param);
    void OnPathsClosed();
    void OnPathsOpened();
    void OnSpellCast(int kind);
    void SendHero(cGameObject* enemy);
    void SendWife(cGameObject* object);
    void ShowRefusal(cGameObject* object, int code);
    bool HasWorkerHeadingFor(cGameObject* object);
    std::vector<cMan*>::iterator NearestCandidate(std::vector<cMan*>& candidates, cGameObject* object);
    bool SendWorker(cMan* worker, OrderMark& mark);
    // Objects listed for removal take part in no rule, count and search.
    bool IsListedForRemoval(const cObject* object) const;
    ObjectList LiveObjectsOfType(int type, int layer);
    // What the rules ask of the units (vorn_widget_units.cpp).
    bool IsWorkerHeld(cObject* worker);
    void RefundWorker(cObject* worker);
    void EmptyWorkerBag(cObject* worker);
    bool IsWorkerStranded(cObject* worker);
    bool IsWorkerFrozen(cObject* worker);
    void CancelWorkerJob(cObject* worker);
    bool IsWorkerFreeForJob(cObject* worker);
    void SetWorkerPayment(cObject* worker, const ResourceAmounts& paid);
    cPlayerCharacter* Hero();
    cPlayerCharacter* Wife();
    void EndWalkingEnemies();
    int GetBuildLevel(cObject* building);
    bool ClickPart(cGameObject* object, int part);
    void FreeSeatOnLeave(const ManTargetRecord& change);
    void RingBell(cGameObject* bell);
    void SetFieldsGrowing(bool on);
    void SetLakesFrozen(bool on);
    void RestoreTrees();
    void ResetEnemyCamps();
    // ---- end of the level rules ----

    // ---- Tutorial: the step driver in the play tick and the hint closing in the play input ----
  public:
    // The close timer of click-to-continue hints, shared by every step.
    kiln::Tween hintCloseTimer{0.0f, 1.0f};
    void RunTutorial();
    void CloseHintOnInput(int kind, MsgParam param);
    // The altar step of the first level learns of its altar's cast.
    void NoteTutorialSpellCast(int kind);

  protected:
    void StepHintCloseTimer();
    // ---- end of the tutorial ----

    // Production buildings (vorn_widget_plants.cpp): the walker MoveManTo sends again to its
    // own target while it does so.
  protected:
    cMan* resentWalker = nullptr;

    // Buildings and special structures (vorn_widget_buildings.cpp).
  public:
    Fireworks* GetFireworks() override { return fireworks.get(); }

    // ---- Walking enemies: the column on the route ----
  protected:
    cObject* FindColumnEnd(cObject* unit, const ObjectList& kind);
    cObject* NearestRoutePoint(const kiln::vec2& from);
    // ---- end of the walking enemies ----

    // The hero, the wife and the player altars: the spell table as the altars read it.
  public:
    int32_t GetSpellKey(const std::string& name) const override;
    std::string GetSpellName(int32_t key) const override;
    ResourceAmounts GetSpellPrice(int32_t kind) const override;
    float GetSpellDuration(int32_t kind) const override;

    // ---- The enemy altar's tower spell and the camps by night ----
  protected:
    void StepKillTowers();
    void DrawLightGlows(kiln::RenderBatch* batch);
    // Every named camp, or none when one of them is missing.
    std::vector<cBaseEnemy*> FindCamps(const std::vector<std::string>& names);
    std::vector<cBaseEnemy*> AllCamps();
    bool SetCamps(const std::vector<std::string>& names, float period, int32_t limit);
    // Every camp's period times the factor and its limit raised by the step.
    void SpeedUpCamps(float periodFactor, int32_t moreLimit);
    int DrawCampNumber();
    void WakeTwoCamps(bool mayRepeat);
    void StepEvents005();
    void StepEvents006();
    void StepEvents008();
    void StepEvents012();
    void StepEvents027();
};
