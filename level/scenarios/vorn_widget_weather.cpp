// Weather, the day and night cycle's lengths and the switch between day and night.
#include <algorithm>
#include <string>

#include "engine/sound/sound.h"
#include "framework/game/middle.h"
#include "level/controller/vorn_widget.h"
#include "scene/effects/weather.h"

namespace
{

constexpr float kNightTint[3] = {0.376f, 0.376f, 0.753f};
constexpr float kDayTint[3] = {1.0f, 1.0f, 1.0f};

Weather* GameWeather()
{
    return g_Middle ? g_Middle->weather.get() : nullptr;
}

// Holds the tween at a value, idle, with its speed kept.
void HoldTween(kiln::Tween& tween, float value)
{
    tween = kiln::Tween(value, tween.speed);
}

void HoldTint(TweenVec3& tween, const float value[3])
{
    for (int k = 0; k < 3; ++k)
        tween.start[k] = tween.end[k] = tween.current[k] = value[k];
    tween.elapsed = tween.duration = 0.0f;
}

} // namespace

void cVornWidget::SetWeather(const std::string& name)
{
    const kiln::vec2 centre{0.5f * levelWidth, 0.5f * levelHeight};
    const float radius = 0.5f * std::max(levelWidth, levelHeight);
    Weather* weather = GameWeather();
    uint32_t color = 0xFFFFFFFFu;
    if (name == "snow") {
        if (weather)
            weather->AddSnow(radius, centre);
    } else if (name == "rain") {
        color = 0xFFC8C8C8u;
        if (weather)
            weather->AddRain(centre, radius);
        if (!weatherSound)
            weatherSound = kiln::PlayLoopedSound("ambi_rain");
    } else if (name == "shine") {
        color = 0xFFFFFFDCu;
        if (weather)
            weather->AddShine(768.0f, kiln::vec2{0.0f, 768.0f});
    } else if (name == "night") {
        color = 0xFF6060C0u;
        isNight = true;
        HoldTween(lightAlpha, 1.0f);
    }
    SetSceneColor(color);
}

void cVornWidget::SetDayNightCycle(float day, float night)
{
    dayLength = day;
    nightLength = night;
}

void cVornWidget::SetNight(bool night)
{
    isNight = night;
    // Every switch starts from the full colour of the phase that ends, not the current one.
    HoldTint(tintTween, night ? kDayTint : kNightTint);
    tintTween.Start(night ? kNightTint : kDayTint);
    HoldTween(lightAlpha, night ? 0.0f : 1.0f);
    lightAlpha.Start(night ? 1.0f : 0.0f);
    if (night)
        OnNightFall();
    else
        OnDayBreak();
}
