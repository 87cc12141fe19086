/*
 * Sets up and runs four particle containers: rain, snow, stars and rays. Init has to hand them the
 * batch and textures first; the Add methods then fill in an emitter with fixed settings and pass
 * it to its container. Update advances the four together, while Draw is called per layer and
 * submits the vertices they hold. The free functions at the end let other code create, set up and
 * delete a Weather through a pointer.
 */
#include "scene/effects/weather.h"

#include <cmath>

#include "engine/render/render.h"

namespace
{

constexpr float kTwoPi = 6.2831855f;

void DrawMesh(ParticleMesh& mesh, const kiln::Matrix4& view)
{
    mesh.SetAxes(view);
    // A quad is two triangles with six vertices of its own, hence the factors 2 and 6.
    if (mesh.drawCount != 0 && kiln::g_Render)
        kiln::g_Render->DrawVertices(mesh.Texture(), 2 * mesh.drawCount, 6 * mesh.drawCount,
                                     mesh.vertices.get());
}

kiln::Matrix4 Identity()
{
    kiln::Matrix4 m;
    m.SetScale(1.0f, 1.0f, 1.0f);
    return m;
}

} // namespace

// Uses the same vector as one end of the velocity range in AddRain, so streaks lean the way the
// drops travel. The result is about -1.89 radians; change both places together.
float RainAngle()
{
    const Vec3 d = Vec3Normalize({-100.0f, -300.0f, 0.0f});
    return std::atan2(d.y, d.x);
}

Weather::Weather() = default;

void Weather::Init(kiln::RenderBatch* batch_)
{
    batch = batch_;
    rain.batch = snow.batch = stars.batch = rays.batch = batch_;
    rain.SetTexture("part_rain");
    snow.SetTexture("part_snow");
    stars.SetTexture("part_star");
    rays.SetTexture("part_shine");
}

ParticleEmitter* Weather::AddRain(const kiln::vec2& centre, float spread)
{
    auto* e = new ParticleEmitter();
    e->interval = e->timer = 1.0f / 300.0f;
    e->x = centre.x;
    e->y = centre.y;
    e->spread = spread;
    e->sizeLow = e->sizeHigh = 0.7f;
    e->lengthFactor = 60.0f;
    e->lifeLow = 1.5f;
    e->lifeHigh = 2.0f;
    e->SetVelocityRange({-100, -300, 0}, {-110, -360, 0});
    e->angleLow = e->angleHigh = RainAngle();
    rain.AddEmitter(e);
    return e;
}

ParticleEmitter* Weather::AddSnow(float spread, const kiln::vec2& centre)
{
    auto* e = new ParticleEmitter();
    e->interval = e->timer = 1.0f / 300.0f;
    e->x = centre.x;
    e->y = centre.y;
    e->spread = spread;
    e->sizeLow = 3.0f;
    e->sizeHigh = 4.0f;
    e->lifeLow = 1.5f;
    e->lifeHigh = 2.0f;
    e->SetVelocityRange({-50, -80, 0}, {50, -50, 0});
    e->angleHigh = kTwoPi;
    e->spinLow = -1.0f;
    e->spinHigh = 1.0f;
    snow.AddEmitter(e);
    return e;
}

ShineEmitter* Weather::AddShine(float length, const kiln::vec2& origin)
{
    auto* e = new ShineEmitter();
    e->interval = e->timer = 1.25f;
    e->x = origin.x;
    e->y = origin.y;
    e->length = length;
    e->width = 32.0f;
    e->widthGrowth = 8.0f;
    // The angles span the last quarter of a full turn, from 3/2 pi to 2 pi.
    e->angleLow = 4.712389f;
    e->angleHigh = kTwoPi;
    e->spinLow = -0.0158666f;
    e->spinHigh = 0.0158666f;
    e->lifeLow = 5.0f;
    e->lifeHigh = 8.0f;
    e->flags = EMITTER_LINGER;
    rays.AddEmitter(e);
    return e;
}

void Weather::AddStarBurst(int count, float spread, uint32_t color, const kiln::vec2& point)
{
    auto* e = new ParticleEmitter();
    e->flags = EMITTER_BURST;
    // A count of 50 gives an interval of 0.02; a count of 0 gets 0 instead of a division by zero.
    e->interval = count == 0 ? 0.0f : 1.0f / static_cast<float>(count);
    e->timer = e->interval;
    e->lifeLow = 2.0f;
    e->lifeHigh = 4.0f;
    e->x = point.x;
    e->y = point.y;
    e->spread = spread;
    e->sizeLow = 2.0f;
    e->sizeHigh = 8.0f;
    e->growth = -0.5f;
    e->SetVelocityRange({-20, -20, -20}, {20, 20, 20});
    e->acceleration = {0.0f, -15.0f, 0.0f};
    e->fade = false;
    e->colorBirth = e->colorMiddle = color;
    e->colorDeath = 0xFF000000u;
    stars.AddEmitter(e);
}

void Weather::Update(float dt)
{
    rain.Update(dt);
    snow.Update(dt);
    stars.Update(dt);
    rays.Update(dt);
}

void Weather::Clear()
{
    rain.Clear();
    snow.Clear();
    stars.Clear();
    rays.Clear();
}

void Weather::Draw(int layer, const kiln::Matrix4& view)
{
    if (layer == -1) {
        DrawMesh(stars, view);
        return;
    }
    if (layer != 9)
        return;
    DrawMesh(rain, view);
    DrawMesh(snow, view);
    if (!kiln::g_Render)
        return;
    // The rays are drawn with an identity world matrix, so the view does not move them, although
    // their axes are still taken from it. The view is put back afterwards for whatever is drawn
    // next.
    kiln::g_Render->SetTransform(kiln::TRANSFORM_WORLD, Identity());
    kiln::g_Render->SetBlendMode(2, 0.0f);
    DrawMesh(rays, view);
    kiln::g_Render->SetTransform(kiln::TRANSFORM_WORLD, view);
}

// The new object has no batch until InitWeather is called on it.
Weather* MakeWeather()
{
    return new Weather();
}

void DeleteWeather(Weather* weather)
{
    delete weather;
}

void InitWeather(Weather* weather, kiln::RenderBatch* batch)
{
    if (weather)
        weather->Init(batch);
}
