#include "scene/decor/particles_decor.h"

#include <cmath>

#include "engine/render/render_batch.h"
#include "engine/text/format.h"
#include "scene/base/base_widget.h"
#include "scene/objects/game_object.h"

cParticlesDecor::cParticlesDecor(cBaseWidget* owner_) : cObject(owner_) {}

cParticlesDecor::~cParticlesDecor() = default;

void cParticlesDecor::SetType(const std::string& value)
{
    type = value;
    effect = std::make_unique<Effect>();
    effect->Create(owner->GetSpriteBatch(), value);
}

void cParticlesDecor::Update(float dt)
{
    if (!effect)
        return;
    if (effect->emitter)
        effect->SetPosition(position);
    effect->Update(dt);
}

void cParticlesDecor::Draw()
{
    if (effect)
        effect->Draw(owner->viewMatrix);
}

kiln::Rect cParticlesDecor::GetFrameRect(int) const
{
    const float h = effect ? 50.0f : 20.0f;
    return {position.x - h, position.y - h, 2.0f * h, 2.0f * h};
}

void cParticlesDecor::DrawInfo()
{
    if (effect && (effect->pool || effect->group))
        SceneDrawSystemText(kiln::Format("^1%i^^", effect->LastActiveIndex() + 1), position.x, position.y);
    cObject::DrawInfo();
}

void cRenderArea::Draw()
{
    owner->GetLevelServices().DrawGridOverlay();
}

cRenderHighlight::cRenderHighlight(cBaseWidget* owner_) : cObject(owner_)
{
    layer = 3;
    sprite = SceneSpriteLookup("highlight");
    owner_->GetLevelServices().SetHighlightObject(this);
}

void cRenderHighlight::Tick()
{
    cObject::Tick();
    phase += 0.1f;
    if (phase >= 6.2831855f)
        phase = 0.0f;
}

void cRenderHighlight::Draw()
{
    if (owner->IsEditor())
        return;
    cObject* hovered = owner->hoveredObject;
    if (!hovered || owner->hoveredPart > 1 || !hovered->IsObjectType(10) || sprite.frameCount <= 1 ||
        !sprite.rects)
        return;
    auto* object = static_cast<cGameObject*>(hovered);
    const int c = object->CanStartWork();
    if (c < 0)
        return;
    kiln::Rect r = object->GetFootprintRect();
    const float dx = 2.0f * std::cos(phase), dy = 2.0f * std::sin(phase);
    r = kiln::Rect(r.x - dx, r.y - dy, r.w + 2.0f * dx, r.h + 2.0f * dy);
    if (kiln::RenderBatch* batch = owner->GetSpriteBatch())
        batch->AddQuad(sprite.texture, sprite.rects[c >= 1 ? 0 : 1], 0xFFFFFFFFu, r);
}
