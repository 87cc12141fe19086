// The editor's area tool, which paints cell kinds, and the grid overlay it draws.
#include <initializer_list>

#include "engine/render/render_batch.h"
#include "level/playfield/level_widget.h"
#include "scene/base/level_stream.h"
#include "scene/objects/game_object.h"
#include "scene/screens/node.h"

using kiln::vec2;

namespace
{

constexpr int kKeyMinus = 189;
constexpr uint32_t kGridLineColor = 0xFF00FF00u;
constexpr uint32_t kSelectedColor = 0x80FF0000u;
constexpr uint32_t kBlockedColor = 0x460000FFu;

// Kind -2 is not in the cost table: GetCellKind reports it for a blocked cell. A result of 0, as
// for kind 1, tells DrawGridOverlay to leave the cell unfilled.
uint32_t KindColor(int kind)
{
    switch (kind) {
    case -2:
        return kBlockedColor;
    case -1:
        return 0x96000000u;
    case 0:
        return 0x8000FF00u;
    case 2:
        return 0x80FF0000u;
    default:
        return 0;
    }
}

// The kind a key of the area tool paints; false for any other key.
bool KeyKind(int key, int& kind)
{
    if (key >= '0' && key <= '2') {
        // The digits are consecutive characters, so '2' - '0' gives kind 2.
        kind = key - '0';
        return true;
    }
    if (key == kKeyMinus) {
        kind = -1;
        return true;
    }
    return false;
}

} // namespace

// The tool follows the button from its own down and up events, so a drag begun elsewhere
// does not paint.
bool cLevelWidget::PrimaryButtonHeld()
{
    return areaButtonHeld;
}

int cLevelWidget::OnEditorKey(int key)
{
    if (placeType != kAreaToolType)
        return cBaseWidget::OnEditorKey(key);
    int kind = 0;
    // While the area tool is active, keys it does not know stop here and never reach the base.
    if (!KeyKind(key, kind))
        return 0;
    // Without Ctrl the key paints the selected rectangle: a drag from (5, 2) to (3, 4) covers
    // columns 3 to 5 and rows 2 to 4, nine cells. With Ctrl it fills outward from the start cell
    // over cells of the same kind. Walking the grid rather than the selection keeps cells outside
    // it untouched.
    if (!EditorCtrlHeld()) {
        const PathGrid& grid = pathFinder.grid;
        for (int column = 0; column < grid.width; ++column)
            for (int row = 0; row < grid.height; ++row)
                if (IsCellSelected(column, row))
                    SetCellKind(column, row, kind);
    } else if (selectionStart != GridCell{}) {
        FillCellArea(selectionStart, kind);
    }
    return 0;
}

int cLevelWidget::OnEditorMouseDown(int button)
{
    if (placeType == kAreaToolType && button == 0) {
        vec2 cursor;
        GetCursorWorldPos(cursor);
        WorldToCell(selectionStart, cursor);
        // Both corners on one cell make a plain click select just that cell.
        selectionEnd = selectionStart;
        lastCursor = cursor;
        areaButtonHeld = true;
        return 0;
    }
    // This drops the selection, but the press still goes on to the base.
    if (placeType == kAreaToolType && button == 2)
        selectionStart = selectionEnd = GridCell{};
    const int answer = cBaseWidget::OnEditorMouseDown(button);
    // The base handler has to run first, since the link looks for the new node at the end of
    // editorSelection.
    LinkPlacedNode();
    return answer;
}

// A node just placed is attached to the first game object whose frame holds it.
void cLevelWidget::LinkPlacedNode()
{
    // The cast matters because the last selected object need not be a node even while the node
    // tool is active.
    if (placeType != OBJTYPE_NODE || editorSelection.empty() || !dynamic_cast<cNode*>(editorSelection.back()))
        return;
    cObject* node = editorSelection.back();
    ObjectList games;
    FindObjectsOfType(games, OBJTYPE_GAME_OBJECT, -1);
    const vec2 at = node->GetPosition();
    for (cObject* game : games)
        if (game->GetFrameRect(-1).Contains(at.x, at.y)) {
            game->AttachObject(node);
            // Stopping at the first match keeps the node from being attached to several
            // overlapping objects.
            return;
        }
}

int cLevelWidget::OnEditorMouseUp(int button)
{
    // The release ends the drag under any tool, so switching tools while the button is down cannot
    // leave it held.
    if (button == 0)
        areaButtonHeld = false;
    return cBaseWidget::OnEditorMouseUp(button);
}

int cLevelWidget::OnEditorMouseMove(MsgParam value)
{
    if (placeType == kAreaToolType && PrimaryButtonHeld()) {
        vec2 cursor;
        GetCursorWorldPos(cursor);
        // Only the end corner follows the cursor. It may pass to either side of the start, as
        // IsCellSelected sorts the two corners itself.
        WorldToCell(selectionEnd, cursor);
        lastCursor = cursor;
        return 0;
    }
    return cBaseWidget::OnEditorMouseMove(value);
}

void cLevelWidget::DrawCell(const vec2& a, const vec2& b, const vec2& c, const vec2& d, uint32_t color)
{
    kiln::RenderBatch* batch = GetSpriteBatch();
    kiln::BatchVertex* v = batch ? batch->Reserve(nullptr, 6) : nullptr;
    if (!v)
        return;
    // Two triangles share the diagonal from b to d. For the cell at a zero origin they are (0,0),
    // (48,0), (0,48) and (0,48), (48,0), (48,48).
    const vec2 corners[6] = {a, d, b, b, d, c};
    for (int i = 0; i < 6; ++i)
        v[i] = kiln::BatchVertex{corners[i].x, corners[i].y, 0.0f, color, 0.0f, 0.0f};
}

void cLevelWidget::DrawGridOverlay()
{
    kiln::RenderBatch* batch = GetSpriteBatch();
    if (!showGrid || !batch)
        return;
    const PathGrid& grid = pathFinder.grid;
    const kiln::Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
    vec2 from, to;
    // The loop includes grid.width because 22 columns need 23 lines; GetCellQuad gives corners for
    // the cell past the last as well.
    for (int c = 0; c <= grid.width; ++c) {
        GetCellQuad(c, 0, &from, nullptr, nullptr, nullptr);
        GetCellQuad(c, grid.height, &to, nullptr, nullptr, nullptr);
        batch->AddLine(from, to, uv, 1.0f, kGridLineColor);
    }
    for (int r = 0; r <= grid.height; ++r) {
        GetCellQuad(0, r, &from, nullptr, nullptr, nullptr);
        GetCellQuad(grid.width, r, &to, nullptr, nullptr, nullptr);
        batch->AddLine(from, to, uv, 1.0f, kGridLineColor);
    }
    const bool painting = mode == SCENE_EDITOR && placeType == kAreaToolType;
    for (int c = 0; c < grid.width; ++c)
        for (int r = 0; r < grid.height; ++r) {
            // The selection colour hides the cell's kind while painting, and it has the same value
            // as the colour of kind 2.
            const uint32_t color =
                painting && IsCellSelected(c, r) ? kSelectedColor : KindColor(GetCellKind(c, r));
            if (color == 0)
                continue;
            vec2 a, b, cc, d;
            GetCellQuad(c, r, &a, &b, &cc, &d);
            DrawCell(a, b, cc, d, color);
        }
}
