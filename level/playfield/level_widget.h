#pragma once
// The gameplay scene base, the scene widget named "level": the navigation grid with its cell
// kinds, the path queries, the resource stock, the pending order marks, the object hint
// labels, the progress bar over objects, the talk queue, the units layer kept in draw order
// and the editor's area tool that paints cell kinds. The screens reach it as their
// cGameplayScene, the units as the scene's cLevelServices.
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "framework/game/texture_info_ex.h"
#include "framework/screens/gameplay_scene.h"
#include "framework/screens/task_list.h"
#include "level/playfield/grid_regions.h"
#include "level/playfield/order_mark.h"
#include "level/playfield/talk_line.h"
#include "scene/base/base_widget.h"
#include "scene/base/level_services.h"
#include "scene/effects/animated_sprite.h"
#include "scene/path/path_finder.h"

class Fireworks;

namespace kiln
{
class cWindowFunction;
}

// One row of the cell kind table: a kind and the static walk cost it stands for.
struct KindCost {
    int32_t kind;
    float cost;
};

inline constexpr float kBlockedCost = -2.0f;
inline constexpr int kAreaToolType = 11;

class cLevelWidget : public cBaseWidget, public cLevelServices, public cGameplayScene
{
  public:
    cLevelWidget();
    ~cLevelWidget() override;

    cLevelServices& GetLevelServices() override { return *this; }

    // Level hooks.
    void SetLevelName(const std::string& name) override;
    void LoadLevel(kiln::ByteStream& stream, int version = 0) override;
    void SaveLevel(kiln::ByteStream& stream, int version) override;
    void AfterLoad() override;
    cObject* CreateObject(int type, int id) override;
    void Clear() override;
    void SetLevelSize(float width, float height) override;
    void TickLoading() override;
    void TickPlay() override;
    int InputPlay(int kind, MsgParam param) override;
    int OnEnterPlay() override;
    int OnLeavePlay() override;
    bool IsEditor() const override;
    int OnEditorKey(int key) override;
    int OnEditorMouseDown(int button) override;
    int OnEditorMouseUp(int button) override;
    int OnEditorMouseMove(MsgParam value) override;
    int SetMode(int newMode) override { return cBaseWidget::SetMode(newMode); }

    // Grid geometry and cells (level_widget_grid.cpp).
    kiln::vec2 GetCellSize() override;
    void DrawGridOverlay() override;
    void DrawProgressBar(const kiln::vec2& position, float fraction) override;
    virtual void SetCellKindAt(const GridCell& cell, int kind);
    virtual void SetCellKind(int column, int row, int kind);
    virtual int GetCellKind(int column, int row);
    int GetCellKindAt(const GridCell& cell) override;
    virtual float GetKindCost(int kind);
    virtual int GetCostKind(float cost);
    virtual void SetCellBlockedAt(const GridCell& cell, bool flag);
    void SetCellBlocked(int column, int row, int flag) override;
    bool IsCellBlockedAt(const GridCell& cell) override;
    virtual bool IsCellBlocked(int column, int row);
    // Path queries (level_widget_paths.cpp).
    virtual void CellsToPoints(const std::vector<GridCell>& cells, std::vector<kiln::vec2>& points);
    cObject* FindObject(const std::string& name, int layer) override;
    bool FindPathToCell(std::vector<kiln::vec2>& points, cMan* man, int column, int row,
                        bool smooth) override;
    bool FindPath(std::vector<kiln::vec2>& points, cObject* from, cObject* to, bool smooth) override;
    bool FindRandomCellNear(std::vector<kiln::vec2>& points, cObject* man) override;
    float GetPathLength(const std::vector<kiln::vec2>& points) override;
    void GetFreeCellOf(GridCell& cell, cObject* object) override;
    void FindFreeCellNear(GridCell& out, const GridCell& cell) override;
    bool MoveManTo(cMan* man, cObject* target, int mode) override;
    virtual bool GetCellQuad(int column, int row, kiln::vec2* a, kiln::vec2* b, kiln::vec2* c, kiln::vec2* d);
    virtual void BuildGrid();
    void GetGridAxes(kiln::vec2& origin, kiln::vec2& axisX, kiln::vec2& axisY) override;
    void GetCellCenter(kiln::vec2& point, const GridCell& cell) override;
    virtual bool IsCellSelected(int column, int row);
    void WorldToCell(GridCell& cell, const kiln::vec2& point) override;
    bool ObjectCoversPoint(cObject* object, const kiln::vec2& point) override;
    void GetObjectCell(GridCell& cell, cObject* object) override;
    bool ObjectContainsCell(cObject* object, const GridCell& cell) override;
    virtual void DrawCell(const kiln::vec2& a, const kiln::vec2& b, const kiln::vec2& c, const kiln::vec2& d,
                          uint32_t color);
    virtual void FillCellArea(const GridCell& cell, int kind);
    virtual int FindObjectsOfType(ObjectList& out, int type, int layer);
    bool GetObjectCellBounds(cObject* object, GridCell& first, GridCell& last) override;
    // Stock, hints, talk, marks and orders.
    bool HasResources(const ResourceAmounts& price) override;
    bool SpendResources(const ResourceAmounts& price) override;
    void AddResources(const ResourceAmounts& amounts) override;
    void SetObjectHint(cGameObject* object, const std::string& text, float seconds) override;
    virtual void ResetTalk();
    virtual void AddTalkLine(int side, const std::string& prefix, const std::string& textKey);
    virtual void AddAnimatedTalkLine(int side, const std::string& prefix, const std::string& eyeVariant,
                                     const std::string& textKey);
    bool IsTalkFinished() override;
    void NextTalkLine() override;
    virtual void StartTalk();
    void ReturnToLevelWindow() override;
    int GetDirectionIndex(const kiln::vec2& direction, int count) override;
    virtual bool AddMark(cGameObject* object, int mode);
    void ClearMarks() override;
    virtual bool ValidateOrder(cGameObject* object, int mode, bool byClick);
    virtual void DispatchWorkers();
    int CountWorkersAt(cGameObject* object) override;
    AnimatedSprite* GetCounterIcon() override { return &markIcon; }
    void SetHighlightObject(cObject* object) override { highlight = object; }

    // What the screens read (cGameplayScene); the controller answers for its own fields.
    const ResourceAmounts& GetStock() override { return stock; }
    float GetElapsedTime() override { return 0.0f; }
    float GetTimeLimit() override { return 0.0f; }
    bool IsNight() override { return false; }
    const kiln::Tween& GetDayNightCycle() override;
    TaskList& GetTaskList() override { return taskList; }
    int GetCupGrade() override { return 1; }
    int GetResourceTotal() override { return 0; }
    int GetBuildCount() override { return 0; }
    int GetScore() override { return 0; }
    std::string GetLevelName() override { return levelName; }
    bool StartLevel() override { return false; }
    void SetPointerOverHint(bool over) override;
    // Whether the pointer is over the tutorial hint's frame, as the hint window last said.
    bool IsPointerOverHint() const;

    ResourceAmounts stock;
    cPathFinder pathFinder;
    std::vector<GridCell> walkableCells;
    GridRegions gridRegions;
    kiln::vec2 gridOrigin;
    GridCell selectionStart;
    GridCell selectionEnd;
    bool showGrid = false;
    bool openEditorAfterLoad = false;
    std::vector<KindCost> kindCosts;
    cObject* highlight = nullptr;
    cObject* renderArea = nullptr;
    std::list<OrderMark> marks;
    std::vector<TalkLine> talkLines;
    int32_t talkShown = 0;
    SpriteInfoEx progressSprite;
    AnimatedSprite markIcon;
    TaskList taskList;
    std::unique_ptr<Fireworks> fireworks;
    // The hint window function of the tutorial (the window owns it).
    kiln::cWindowFunction* trainWindowFunction = nullptr;
    // The left button went down in the area tool and has not come up.
    bool areaButtonHeld = false;

  protected:
    // The primary mouse button and left Control as the area tool reads them; tests hold them
    // without a device.
    virtual bool PrimaryButtonHeld();
    void LinkPlacedNode();
    void SortUnitsLayer();
    void ReadGridBlock(kiln::ByteStream& stream);
    void WriteGridBlock(kiln::ByteStream& stream);
    // With the end cells unblocked for its duration; one the grid's regions rule out is not run.
    bool SearchCells(std::vector<GridCell>& cells, const GridCell& start, const GridCell& goal, bool smooth);
    bool MayFindCells(const GridCell& start, const GridCell& goal);
    float EndCellCost(const GridCell& cell);
    bool ProjectOnAxes(const kiln::vec2& point, float& column, float& row);
};
