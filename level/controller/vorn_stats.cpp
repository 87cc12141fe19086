// The stock overrides that count the level's income and unlock the income achievements,
// the cup grade and the score, and the hooks of the later level rules.
#include <algorithm>
#include <cstdint>

#include "framework/game/garden.h"
#include "level/controller/vorn_widget.h"
#include "scene/effects/fireworks.h"

namespace
{

// The member pointer lets one loop in CountIncome serve sums kept in different fields of the
// controller.
struct IncomeAchievement {
    const char* level;
    int32_t cVornWidget::*sum;
    int index; // the resource counted
    int32_t goal;
    const char* achievement;
};

constexpr IncomeAchievement kIncomeAchievements[] = {
    {"018", &cVornWidget::foodForTomatoes, 1, 200, "achieve_tomatoes"},
    {"024", &cVornWidget::foodForWheat, 1, 300, "achieve_wheat"},
    {"005", &cVornWidget::manaGained, 3, 300, "achieve_mana"},
};

// A list shorter than the index counts as zero there, so callers need not check its size.
int32_t Entry(const ResourceAmounts& amounts, size_t index)
{
    return index < amounts.size() ? amounts[index] : 0;
}

// Sums that would pass the int range stay at its end.
int32_t SaturatingAdd(int32_t a, int64_t b)
{
    const int64_t sum = static_cast<int64_t>(a) + b;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

} // namespace

bool cVornWidget::SpendResources(const ResourceAmounts& price)
{
    const bool spent = cLevelWidget::SpendResources(price);
    // Queued whether or not the price could be paid.
    QueueMessage(WIDMSG_UNITS_CHANGED, kStockChanged);
    return spent;
}

void cVornWidget::AddResources(const ResourceAmounts& amounts)
{
    cLevelWidget::AddResources(amounts);
    QueueMessage(WIDMSG_UNITS_CHANGED, kStockChanged);
    CountIncome(amounts);
}

void cVornWidget::CountIncome(const ResourceAmounts& amounts)
{
    // Four 32-bit amounts cannot overflow a 64-bit total; SaturatingAdd does the clamping
    // afterwards.
    int64_t total = 0;
    for (size_t i = 0; i < 4; ++i)
        total += Entry(amounts, i);
    resourcesGained = SaturatingAdd(resourcesGained, total);
    for (const IncomeAchievement& a : kIncomeAchievements) {
        this->*a.sum = SaturatingAdd(this->*a.sum, Entry(amounts, static_cast<size_t>(a.index)));
        // The sums grow in every level, but the level's name is compared only here. In level 018,
        // 190 food plus an income of 15 makes 205, past the goal of 200, and unlocks the
        // achievement.
        if (this->*a.sum >= a.goal && levelName == a.level && g_Garden)
            g_Garden->UnlockAchievement(a.achievement);
    }
}

// With a limit of 300 seconds, finishing at 150 gives 4, at 250 gives 3 and at 310 gives 2. A
// level without a limit gives 1, which also avoids dividing by zero.
int cVornWidget::GetCupGrade()
{
    if (!(levelTime > 0.0f))
        return 1;
    if (elapsedTime / levelTime <= 0.6666667f)
        return 4;
    return elapsedTime <= levelTime ? 3 : 2;
}

int cVornWidget::GetScore()
{
    const int grade = GetCupGrade();
    const int64_t bonus = grade == 4 ? 10000 : grade == 3 ? 1000 : 0;
    // Computed in 64 bits because ten times the resources can pass the int range. For example, 500
    // resources at grade 3 score 5000 + 1000 = 6000.
    return static_cast<int>(
        std::clamp<int64_t>(static_cast<int64_t>(resourcesGained) * 10 + bonus, INT32_MIN, INT32_MAX));
}

void cVornWidget::GetFinishList(std::vector<int32_t>&) {}

void cVornWidget::DrawLayerExtra(kiln::RenderBatch* batch, int layer)
{
    if (layer == 7 && batch)
        fireworks->Draw(batch);
    else if (layer == 8 && batch)
        DrawLightGlows(batch);
}
