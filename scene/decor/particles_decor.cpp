/*
 * Wraps one Effect built from the type string and passes it the object's position, time and
 * drawing. Until SetType has run, effect is null and Update and Draw do nothing. Tick is empty, so
 * the effect advances with the dt given to Update.
 */
#include "scene/decor/particles_decor.h"

#include "engine/render/render_batch.h"
#include "engine/text/format.h"
#include "scene/base/base_widget.h"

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
    // The position goes in before the update, so the emitter's step already uses the object's
    // current place.
    if (effect->emitter)
        effect->SetPosition(position);
    effect->Update(dt);
}

bool cParticlesDecor::AnimatesPerFrame() const
{
    return effect && effect->Moving();
}

void cParticlesDecor::Draw()
{
    if (effect)
        effect->Draw(owner->viewMatrix);
}

kiln::Rect cParticlesDecor::GetFrameRect(int) const
{
    // Half the side of the square.
    const float h = effect ? 50.0f : 20.0f;
    return {position.x - h, position.y - h, 2.0f * h, 2.0f * h};
}

void cParticlesDecor::DrawInfo()
{
    if (effect && (effect->pool || effect->group))
        SceneDrawSystemText(kiln::Format("^1%i^^", effect->LastActiveIndex() + 1), position.x, position.y);
    cObject::DrawInfo();
}
