// The enemy camps by night and by day and the timed camp events of some levels: the named
// camps "base_enemy0" to "base_enemy3" change how often they release and how many of their
// enemies may be alive.
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include "engine/text/format.h"
#include "framework/game/middle.h"
#include "level/controller/vorn_widget.h"
#include "units/base/unit_types.h"
#include "units/enemies/base_enemy.h"

namespace
{

constexpr int kCampNumbers = 4;
// Caps the draws of the second number, the first one included, so the loop in WakeTwoCamps ends
// even when the draw keeps giving the same number.
constexpr int kDrawsForTwoCamps = 99;

std::string CampName(int number)
{
    return kiln::FormatString("base_enemy%i", kiln::FormatArg(number));
}

// The limit raised by the step, held at the largest count a camp can keep.
int32_t RaisedLimit(int32_t limit, int32_t step)
{
    // Added in 64 bits, since 2147483647 + 4 would overflow int32_t before it could be compared.
    // The result is held at the top end but not at the bottom.
    const int64_t raised = static_cast<int64_t>(limit) + step;
    return raised > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                        : static_cast<int32_t>(raised);
}

} // namespace

// All or nothing: one name that is missing, or that belongs to an object of another class, gives
// an empty list. A name given twice puts its camp in the list twice.
std::vector<cBaseEnemy*> cVornWidget::FindCamps(const std::vector<std::string>& names)
{
    std::vector<cBaseEnemy*> camps;
    for (const std::string& name : names) {
        auto* camp = dynamic_cast<cBaseEnemy*>(FindObject(name, -1));
        if (!camp)
            return {};
        camps.push_back(camp);
    }
    return camps;
}

std::vector<cBaseEnemy*> cVornWidget::AllCamps()
{
    ObjectList found;
    FindObjectsByType(found, UNIT_BASE_ENEMY, -1);
    std::vector<cBaseEnemy*> camps;
    // Unlike in FindCamps, an object that fails the cast is skipped and the others stay.
    for (cObject* object : found)
        if (auto* camp = dynamic_cast<cBaseEnemy*>(object))
            camps.push_back(camp);
    return camps;
}

// A group changes only when every camp of it is on the level.
bool cVornWidget::SetCamps(const std::vector<std::string>& names, float period, int32_t limit)
{
    const std::vector<cBaseEnemy*> camps = FindCamps(names);
    for (cBaseEnemy* camp : camps)
        camp->SetSpawn(period, limit);
    return !camps.empty();
}

void cVornWidget::SpeedUpCamps(float periodFactor, int32_t moreLimit)
{
    for (cBaseEnemy* camp : AllCamps())
        camp->SetSpawn(camp->spawnPeriod * periodFactor, RaisedLimit(camp->spawnLimit, moreLimit));
}

int cVornWidget::DrawCampNumber()
{
    // Without g_Middle every draw is 0, which selects "base_enemy0".
    return g_Middle ? g_Middle->RandomIndex(kCampNumbers) : 0;
}

// SetNight calls this after isNight has changed. A level added here needs its branch in OnDayBreak
// too, or its camps keep their night values through the day.
void cVornWidget::OnNightFall()
{
    const std::string& level = levelName;
    if (level == "016" || level == "021" || level == "022")
        SetCamps({"base_enemy0", "base_enemy1"}, 7.0f, 4);
    else if (level == "035")
        SetCamps({"base_enemy0", "base_enemy1"}, 8.0f, 3);
    else if (level == "032")
        SetCamps({"base_enemy0", "base_enemy1", "base_enemy2"}, 6.0f, 3);
    else if (level == "028")
        WakeTwoCamps(true);
    else if (level == "015")
        WakeTwoCamps(false);
}

// Level "028" first sends every succubus to her death; its two camps may be the same one.
void cVornWidget::WakeTwoCamps(bool mayRepeat)
{
    if (mayRepeat) {
        ObjectList succubi;
        FindObjectsByType(succubi, UNIT_SUCCUB, -1);
        for (cObject* succub : succubi)
            succub->SetState(7);
    }
    const int a = DrawCampNumber();
    int b = DrawCampNumber();
    // Draws again while both numbers agree: a = 2 and b = 2, then 1, takes one pass. If the cap is
    // reached, b still equals a and one camp gets the same values twice.
    for (int draws = 1; !mayRepeat && b == a && draws < kDrawsForTwoCamps; ++draws)
        b = DrawCampNumber();
    // If either drawn camp is not on the level, SetCamps changes neither.
    SetCamps({CampName(a), CampName(b)}, 8.0f, 4);
}

void cVornWidget::OnDayBreak()
{
    const std::string& level = levelName;
    if (level == "016" || level == "021" || level == "022" || level == "035") {
        SetCamps({"base_enemy0", "base_enemy1"}, 0.0f, 0);
    } else if (level == "032") {
        SetCamps({"base_enemy0", "base_enemy1", "base_enemy2"}, 0.0f, 0);
    } else if (level == "028" || level == "015") {
        // The numbers drawn at nightfall are not stored, so the rest is given to all camps on
        // "015" and to those of type "witch" on "028".
        for (cBaseEnemy* camp : AllCamps())
            if (level == "015" || camp->GetType() == "witch")
                camp->SetSpawn(0.0f, 0);
    }
}

void cVornWidget::UpdateLevelEvents()
{
    // A negative step means that no event is left; ApplyScenario sets 0 for a scenario with timed
    // events.
    if (eventStep < 0)
        return;
    if (levelName == "005")
        StepEvents005();
    else if (levelName == "006")
        StepEvents006();
    else if (levelName == "008")
        StepEvents008();
    if (levelName == "012")
        StepEvents012();
    else if (levelName == "027")
        StepEvents027();
}

void cVornWidget::StepEvents005()
{
    // With >= the event still comes when the time passes 100 without equalling it. The step then
    // goes to -1, as a second call would halve the periods again.
    if (eventStep == 0 && elapsedTime >= 100.0f) {
        SpeedUpCamps(0.5f, 4);
        eventStep = -1;
    }
}

// The first night wakes two camps and every later night three; they rest by day.
void cVornWidget::StepEvents006()
{
    // Even steps wait for night and odd ones for day: 0 wakes two camps, 1 rests them, 2 wakes
    // three, 3 rests those three.
    const bool waitsForNight = eventStep % 2 == 0;
    if (isNight != waitsForNight)
        return;
    const bool first = eventStep < 2;
    std::vector<std::string> names = {"base_enemy0", "base_enemy1"};
    if (!first)
        names.push_back("base_enemy2");
    if (waitsForNight)
        SetCamps(names, first ? 7.0f : 8.0f, 5);
    else
        SetCamps(names, 0.0f, 0);
    // Held at the maximum, because an overflowing step could turn negative and UpdateLevelEvents
    // would take it as finished.
    if (eventStep < std::numeric_limits<int32_t>::max())
        ++eventStep;
}

void cVornWidget::StepEvents008()
{
    if (eventStep == 0 && elapsedTime >= 100.0f) {
        BanditSpeedFactor = 1.35f;
        eventStep = -1;
    }
}

void cVornWidget::StepEvents012()
{
    if (eventStep == 0 && elapsedTime >= 90.0f) {
        SpeedUpCamps(0.7f, 1);
        eventStep = 1;
    } else if (eventStep == 1 && elapsedTime >= 180.0f) {
        // Builds on the change at 90, so both together leave 0.49 of the starting period and a
        // limit raised by 2.
        SpeedUpCamps(0.7f, 1);
        eventStep = -1;
    }
}

void cVornWidget::StepEvents027()
{
    if (eventStep == 0 && elapsedTime >= 50.0f) {
        SetCamps({"base_enemy0"}, 8.0f, 2);
        eventStep = 1;
    } else if (eventStep == 1 && elapsedTime >= 100.0f) {
        // These values replace the earlier ones. If "base_enemy1" is missing, "base_enemy0" keeps
        // its limit of 2, and the events end all the same.
        SetCamps({"base_enemy0", "base_enemy1"}, 8.0f, 5);
        eventStep = -1;
    }
}
