// The gameplay scene's frame: construction, the level hooks, the factory additions, the
// play tick and input, entering and leaving play.
#include "level/playfield/level_widget.h"

#include <algorithm>
#include <limits>

#include "framework/game/middle.h"
#include "framework/screens/resource_amounts.h"
#include "scene/base/game_link.h"
#include "scene/base/level_stream.h"
#include "scene/decor/animal.h"
#include "scene/decor/render_area.h"
#include "scene/decor/render_highlight.h"
#include "scene/effects/fireworks.h"
#include "scene/objects/game_object.h"
#include "scene/objects/man.h"
#include "scene/objects/object.h"

namespace
{

// Fireworks advance by this fixed time on each play tick, whatever time has really passed.
constexpr float kStep = 1.0f / 30.0f;
constexpr int kPointerOverHintFlag = 8;
const kiln::Tween kNoCycle;

} // namespace

// Each row of the cost table pairs a kind with its static cost. Kind -1 has a negative cost, which
// GridRegions counts as closed, while kinds 0, 1 and 2 cost 0, 0.7 and 10. GetCostKind turns a
// stored cost back into a kind by matching these values, so changing one here makes cells saved
// with the old cost read as kind -1.
cLevelWidget::cLevelWidget()
    : cBaseWidget("level"),
      stock(NewResourceAmounts()), kindCosts{{-1, -1.0f}, {0, 0.0f}, {1, 0.7f}, {2, 10.0f}},
      fireworks(std::make_unique<Fireworks>())
{
    taskList.owner = this;
    taskList.tasks.reserve(10);
    // This also builds the first grid: with 48-unit cells, 1024 by 768 gives 22 columns (21.3
    // rounded up) and 16 rows.
    cLevelWidget::SetLevelSize(1024.0f, 768.0f);
    g_GameplayScene = this;
}

// The scene owns the highlight, the render area and the marked objects: they go with the
// base's objects.
cLevelWidget::~cLevelWidget()
{
    // Another scene may have taken the global since, and its pointer must survive this one's end.
    if (g_GameplayScene == this)
        g_GameplayScene = nullptr;
    taskList.tasks.clear();
    marks.clear();
}

void cLevelWidget::SetLevelName(const std::string& name)
{
    cBaseWidget::SetLevelName(name);
    progressSprite = SceneSpriteLookup("progress");
    markIcon.info = SceneSpriteLookup("target");
    RequestSprite("target");
    markIcon.counter = kiln::AnimationCounter{};
    markIcon.counter.count = markIcon.info.frameCount;
    // A frame rate of zero gives period 0 instead of a division by zero.
    markIcon.counter.period = markIcon.info.frameRate > 0.0f ? 1.0f / markIcon.info.frameRate : 0.0f;
    RequestSprite("effect_firework");
}

void cLevelWidget::LoadLevel(kiln::ByteStream& stream, int version)
{
    cBaseWidget::LoadLevel(stream, version);
    // The grid block follows the object records, so the base must have read those first.
    ReadGridBlock(stream);
    ObjectList found;
    // A level without its own render area or highlight gets one here, through the same factory
    // that sets renderArea.
    if (FindObjectsByType(found, OBJTYPE_RENDER_AREA, -1) == 0)
        CreateObject(OBJTYPE_RENDER_AREA, 0);
    if (FindObjectsByType(found, OBJTYPE_RENDER_HIGHLIGHT, -1) == 0)
        CreateObject(OBJTYPE_RENDER_HIGHLIGHT, 0);
}

void cLevelWidget::SaveLevel(kiln::ByteStream& stream, int version)
{
    cBaseWidget::SaveLevel(stream, version);
    WriteGridBlock(stream);
}

// Column-major, as the grid block is stored.
void cLevelWidget::AfterLoad()
{
    cBaseWidget::AfterLoad();
    // GetCellKind answers -2 for a blocked cell, so cells blocked at this moment are left out too.
    // The list is a snapshot: SetCellKind and SetCellBlocked do not update it.
    walkableCells.clear();
    const PathGrid& grid = pathFinder.grid;
    for (int column = 0; column < grid.width; ++column)
        for (int row = 0; row < grid.height; ++row)
            if (GetCellKind(column, row) >= 0)
                walkableCells.push_back({column, row});
}

cObject* cLevelWidget::CreateObject(int type, int id)
{
    // The base tries first; only a type it does not make reaches the switch, whose objects are
    // then registered by AddObject below.
    if (cObject* object = cBaseWidget::CreateObject(type, id))
        return object;
    cObject* object = nullptr;
    switch (type) {
    case OBJTYPE_RENDER_AREA:
        object = renderArea = new cRenderArea(this);
        break;
    case OBJTYPE_RENDER_HIGHLIGHT:
        object = new cRenderHighlight(this);
        break;
    case OBJTYPE_ANIMAL:
        object = new cAnimal(this);
        break;
    default:
        return nullptr;
    }
    AddObject(object, id);
    return object;
}

void cLevelWidget::Clear()
{
    cBaseWidget::Clear();
    pathFinder.Reset();
    walkableCells.clear();
    // These are plain pointers to objects the base owns, so they must not outlive its Clear.
    renderArea = nullptr;
    highlight = nullptr;
    hoveredObject = nullptr;
    marks.clear();
    ResetTalk();
    taskList.tasks.clear();
    fireworks->Clear();
}

void cLevelWidget::SetLevelSize(float width, float height)
{
    cBaseWidget::SetLevelSize(width, height);
    // BuildGrid works from the level's stored size, so the base goes first. A resize that keeps
    // the cell counts, such as width 1024 to 1050 (both 22 columns), keeps the painted costs.
    BuildGrid();
}

void cLevelWidget::TickLoading()
{
    if (openEditorAfterLoad && nextTextureName.empty()) {
        // Clearing the flag first makes the switch to the editor happen once.
        openEditorAfterLoad = false;
        SetMode(SCENE_EDITOR);
        PostEditorCommand(0, "level", 0);
        return;
    }
    cBaseWidget::TickLoading();
}

void cLevelWidget::TickPlay()
{
    SortUnitsLayer();
    fireworks->Update(kStep);
    cBaseWidget::TickPlay();
}

// A NaN position sorts as the lowest, so the order stays strict and every NaN keeps its
// place among the others.
void cLevelWidget::SortUnitsLayer()
{
    auto key = [](const cObject* object) {
        const float y = object->GetPosition().y;
        return y == y ? y : -std::numeric_limits<float>::infinity();
    };
    // Higher y comes first, so an object at 300 precedes one at 120. The stable sort keeps objects
    // of equal y in their order from tick to tick.
    std::stable_sort(layers[6].begin(), layers[6].end(),
                     [&](const cObject* a, const cObject* b) { return key(a) > key(b); });
}

int cLevelWidget::InputPlay(int kind, MsgParam param)
{
    if (kind == WIDMSG_MAN_ARRIVED || kind == WIDMSG_TARGET_CHANGED) {
        // With no record the search below matches nothing, and the message still goes on to the
        // base.
        const auto* record = FromParam<ManTargetRecord>(param);
        auto it = std::find_if(marks.begin(), marks.end(), [&](const OrderMark& mark) {
            return record && static_cast<cObject*>(mark.object) == record->target &&
                   static_cast<cObject*>(mark.man) == record->walker;
        });
        if (it != marks.end()) {
            // Only marks of mode 1 or lower take one off the object's counter; it must happen
            // before the erase, which ends the mark.
            if (it->mode <= 1 && it->object)
                it->object->DecCounter();
            marks.erase(it);
        }
    }
    return cBaseWidget::InputPlay(kind, param);
}

int cLevelWidget::OnEnterPlay()
{
    cBaseWidget::OnEnterPlay();
    // The level window opens at once only when no talk is pending; otherwise the talk starts in
    // its place.
    if (IsTalkFinished()) {
        if (g_Middle)
            g_Middle->ShowScreenWindow("level", 2);
    } else {
        StartTalk();
    }
    return 0;
}

int cLevelWidget::OnLeavePlay()
{
    if (g_Middle)
        g_Middle->HideScreenWindows();
    return 0;
}

bool cLevelWidget::IsEditor() const
{
    // The flag counts as well, so a level being loaded for the editor already answers true before
    // TickLoading switches the mode.
    return mode == SCENE_EDITOR || openEditorAfterLoad;
}

const kiln::Tween& cLevelWidget::GetDayNightCycle()
{
    // The caller gets a reference, so the value returned has to outlive the call.
    return kNoCycle;
}

bool cLevelWidget::IsPointerOverHint() const
{
    return (inputFlags & kPointerOverHintFlag) != 0;
}

void cLevelWidget::SetPointerOverHint(bool over)
{
    // Only this one bit changes; the rest of inputFlags is kept.
    if (over)
        inputFlags |= kPointerOverHintFlag;
    else
        inputFlags &= ~kPointerOverHintFlag;
}
