#pragma once
// What the work objects and walkers ask of the gameplay scene: hints, workers, stock, the
// navigation grid and paths, directions and progress bars. A scene reaches it through
// cBaseWidget::GetLevelServices; every scene but the gameplay scene answers with these
// defaults, which find no cell and no path and draw nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "scene/path/path_grid.h"

class cObject;
class cGameObject;
class cMan;
class AnimatedSprite;

// One entry per resource kind: wood, food, money, mana.
using ResourceAmounts = std::vector<int32_t>;

class cLevelServices
{
  public:
    virtual ~cLevelServices() = default;

    // An empty text takes the object's own hint text; the label is shown after delay seconds.
    virtual void SetObjectHint(cGameObject* object, const std::string& text, float delay);
    virtual int CountWorkersAt(cGameObject* object);
    virtual bool HasResources(const ResourceAmounts& price);
    // Pays the price when the stock holds it; false and nothing spent otherwise.
    virtual bool SpendResources(const ResourceAmounts& price);
    virtual void AddResources(const ResourceAmounts& amounts);
    // Forgets every pending order mark, counting the marked objects down to 0.
    virtual void ClearMarks() {}
    // The first object of that name (layer -1: any layer); null when none.
    virtual cObject* FindObject(const std::string& name, int layer);

    virtual kiln::vec2 GetCellSize();
    virtual bool GetObjectCellBounds(cObject* object, GridCell& first, GridCell& last);
    // Blocks (flag 1) or frees (flag 0) a cell for the path finder.
    virtual void SetCellBlocked(int column, int row, int flag);
    virtual void GetObjectCell(GridCell& cell, cObject* object);
    virtual void WorldToCell(GridCell& cell, const kiln::vec2& point);
    // 0 or more walkable, -2 blocked, -1 outside the grid.
    virtual int GetCellKindAt(const GridCell& cell);
    virtual void GetFreeCellOf(GridCell& cell, cObject* object);
    // A path from the walker's first approach point to the cell, starting at its position.
    virtual bool FindPathToCell(std::vector<kiln::vec2>& points, cMan* walker, int column, int row,
                                bool smooth);
    // A path between the first approach points of two objects.
    virtual bool FindPath(std::vector<kiln::vec2>& points, cObject* from, cObject* to, bool smooth);
    virtual float GetPathLength(const std::vector<kiln::vec2>& points);
    virtual bool ObjectContainsCell(cObject* object, const GridCell& cell);
    // The hit test of buildings and sources: the point's cell lies in the footprint.
    virtual bool ObjectCoversPoint(cObject* object, const kiln::vec2& point);
    virtual void FindFreeCellNear(GridCell& out, const GridCell& cell);
    virtual bool IsCellBlockedAt(const GridCell& cell);
    virtual void GetGridAxes(kiln::vec2& origin, kiln::vec2& axisX, kiln::vec2& axisY);
    virtual void GetCellCenter(kiln::vec2& point, const GridCell& cell);
    virtual bool MoveManTo(cMan* walker, cObject* target, int mode);
    virtual bool FindRandomCellNear(std::vector<kiln::vec2>& points, cObject* animal);
    // The sector of a direction among count equal sectors, counted from the positive x axis.
    virtual int GetDirectionIndex(const kiln::vec2& direction, int count);
    virtual void DrawProgressBar(const kiln::vec2& position, float fraction);
    // The icon work objects draw for their counter, in its current frame; null when the
    // scene has none.
    virtual AnimatedSprite* GetCounterIcon() { return nullptr; }
    // The navigation grid drawn where the render-area marker stands, when the display is on.
    virtual void DrawGridOverlay() {}
    // The pulsing frame under the hovered object registers itself with the scene.
    virtual void SetHighlightObject(cObject*) {}
};
