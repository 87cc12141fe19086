// The editor's drawing: a light grey ground, the shown layers in their editor look, the info
// of the selection and of the hovered object, the rubber band and the overlay texts.
#include "engine/app/game.h"
#include "engine/render/font.h"
#include "engine/render/render.h"
#include "engine/render/render_batch.h"
#include "engine/text/format.h"
#include "scene/base/base_widget.h"
#include "scene/base/game_link.h"
#include "scene/base/scene_draw.h"
#include "scene/editor/editor_command.h"
#include "scene/editor/editor_link.h"
#include "scene/objects/object.h"

using kiln::RenderBatch;

namespace
{

constexpr uint32_t kGround = 0xFFC0C0C0u;
constexpr uint32_t kBand = 0x40000080u;
constexpr uint32_t kOverlayText = 0xFF00C0FFu;
constexpr uint32_t kNoticeText = 0xFFFF0000u;
const kiln::Rect kWholeUV{0.0f, 0.0f, 1.0f, 1.0f};

void SetWorldTransform(const kiln::Matrix4& matrix)
{
    if (kiln::g_Render)
        kiln::g_Render->SetTransform(kiln::TRANSFORM_WORLD, matrix);
}

// Stacks three lines above the frame, 10 units apart, with y growing upwards: a frame at y = 100
// with height 50 puts them at 175, 165 and 155. They start at the object's position, not at the
// frame's left edge.
void DrawHoverInfo(const cObject* object)
{
    const kiln::Rect frame = object->GetFrameRect(-1);
    const float x = object->GetPosition().x;
    const float top = frame.y + frame.h;
    SceneDrawSystemText(kiln::FormatString("ID: ^6%i^^, Name: ^6%s^^", object->id, object->GetName()), x,
                        top + 25.0f);
    SceneDrawSystemText(kiln::FormatString("Type: ^6%s^^", object->GetType()), x, top + 15.0f);
    SceneDrawSystemText(kiln::FormatString("Data: ^6%i^^, Tag: ^6%s^^", object->GetData(), object->GetTag()),
                        x, top + 5.0f);
}

void DrawOverlayTexts(RenderBatch* batch, const kiln::cFont* font)
{
    // Without a game or a renderer the line is still drawn, with zeros.
    const int fps = kiln::g_Game ? kiln::g_Game->framesPerSecond : 0;
    const kiln::FrameCounters counters = kiln::g_Render ? kiln::g_Render->lastFrame : kiln::FrameCounters();
    int weather[4] = {0, 0, 0, 0};
    EditorWeatherCounts(weather);
    batch->AddText(
        font, kiln::FormatString("fps: %i, dips: %i, poly: %i", fps, counters.drawCalls, counters.triangles),
        {3.0f, 755.0f}, kOverlayText);
    // Each counter is printed one higher than its stored value: 41 reads as 42.
    batch->AddText(font,
                   kiln::FormatString("rain: %i, snow: %i, stars: %i, shine: %i", weather[0] + 1,
                                      weather[1] + 1, weather[2] + 1, weather[3] + 1),
                   {3.0f, 745.0f}, kOverlayText);
}

} // namespace

// Draws from back to front in two coordinate systems: ground and overlay texts in virtual screen
// units, everything between them in world units under viewMatrix. The batch is flushed before each
// change of transform or blend, so queued quads are drawn with the state they were added under.
void cBaseWidget::RenderEditor(RenderBatch* batch)
{
    if (!batch)
        return;
    batch->Clear();
    // Covers the virtual screen wherever the view is, because it is flushed before the view
    // transform is set.
    batch->AddQuad(nullptr, kWholeUV, kGround, {0.0f, 0.0f, kVirtualWidth, kVirtualHeight});
    FlushBatch(batch);
    SetWorldTransform(viewMatrix);
    // Ascending order puts higher layers on top, which GetObjectsAtPoint relies on when it puts
    // the last hit first.
    for (int l = 0; l < kLayerCount; ++l) {
        // A hidden layer loses its weather as well; a frozen one is still drawn.
        if (layerHidden[l])
            continue;
        SetSceneBlend(layerBlendModes[l], 0.0f);
        for (size_t i = 0; i < layers[l].size(); ++i)
            layers[l][i]->DrawEditor();
        // Sends this layer's sprites out before its weather, so the particles lie over them and
        // under the next layer.
        FlushBatch(batch);
        EditorDrawWeather(l, viewMatrix);
    }
    SetSceneBlend(1, 0.0f);
    if (editorFlags & EF_INFO) {
        for (cObject* object : editorSelection)
            object->DrawInfo();
        if (hoveredObject)
            DrawHoverInfo(hoveredObject);
    }
    // bandRect holds world coordinates, so it has to be drawn before the transform returns to
    // identity.
    batch->AddQuad(nullptr, kWholeUV, kBand, bandRect);
    FlushBatch(batch);
    // Back to screen units, so the texts keep their place and size while the view moves.
    kiln::Matrix4 identity;
    identity.SetScale(1.0f, 1.0f, 1.0f);
    SetWorldTransform(identity);
    // A failed save is shown whether or not the info overlay is on.
    if (const kiln::FontPtr font = kiln::FindFont(kEditorFont)) {
        if (editorFlags & EF_INFO)
            DrawOverlayTexts(batch, font.get());
        if (!editorNotice.empty())
            batch->AddText(font.get(), editorNotice, {3.0f, 725.0f}, kNoticeText);
        FlushBatch(batch);
    }
    SetSceneBlend(0, 0.0f);
}
