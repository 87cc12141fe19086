/*
 * Holds the level set-ups and the task forms in two constant tables, each built on first use, and
 * answers lookups on them. A scenario names its tasks by text key only, and FindTaskForm turns
 * such a key into the kind, name and count to reach. The opening talk is stored as a bare list of
 * speakers, which ScenarioTalk expands into lines with side, portrait prefix and text key. The
 * lookups hand out pointers and references into the tables, so callers own nothing and the
 * addresses stay valid while the program runs.
 */
#include "level/scenarios/level_scenario.h"

#include <initializer_list>

namespace
{

// The counted forms share a prefix and end their key with the target.
void AddCounted(std::vector<TaskForm>& forms, const char* prefix, int kind, const char* name,
                std::initializer_list<int> targets, const char* icon)
{
    // The target goes into both the key and the form, so the two cannot disagree: "Food" with 200,
    // 250 and 300 makes "Food_200", "Food_250" and "Food_300".
    for (int n : targets)
        forms.push_back({std::string(prefix) + "_" + std::to_string(n), kind, name, n, icon});
}

// A task key used in the scenario table needs its target listed here, or FindTaskForm returns null
// for it. "Wood_1000" of level "007" is found only because 1000 stands in the wood list.
const std::vector<TaskForm>& BuildTaskForms()
{
    // The lambda runs once, on the first call. The vector does not change after that, so pointers
    // to its elements stay good.
    static const std::vector<TaskForm> forms = [] {
        std::vector<TaskForm> made;
        // The name is empty here, unlike in the other forms: the kind alone says what is counted.
        AddCounted(made, "Population", 104, "", {5, 6, 7, 8, 9}, "task_worker");
        AddCounted(made, "Food", 0, "food", {200, 250, 300}, "task_food");
        AddCounted(made, "Wood", 0, "wood", {200, 250, 300, 400, 1000}, "task_wood");
        AddCounted(made, "Money", 0, "money", {200, 250, 300, 400, 500}, "task_money");
        AddCounted(made, "Mana", 0, "mana", {200, 300, 400}, "task_mana");
        // These keys are written out by hand, so the number at the end of the key and the target
        // must be kept equal when either is edited. The key need not resemble the object name:
        // "KeyAltar00_1" counts "ruins00". Four of the forms share kind 126 and differ by name.
        made.push_back({"Tower00_2", 115, "tower00", 2, "task_tower"});
        made.push_back({"House00_6", 101, "house00", 6, "task_house"});
        made.push_back({"Lighthouse00_1", 126, "lighthouse00", 1, "task_lighthouse"});
        made.push_back({"KeyAltar00_1", 126, "ruins00", 1, "task_key_altar"});
        made.push_back({"CastleIce_1", 126, "castle_ice", 1, "task_napoleon"});
        made.push_back({"SourceLifeWater00_1", 126, "source_life_water", 1, "task_life_water"});
        made.push_back({"TowerAdvisor_1", 0, "tower_advisor", 1, "task_advisor"});
        return made;
    }();
    return forms;
}

// The short names keep each scenario on one row. A row with G, B or T keeps the default, and a
// literal in that column is an override: level "003" has a goblin rate of 0.08 in place of 0.2,
// and level "020" a tank factor of 0.25 in place of 1.
constexpr float G = kDefaultGoblinWorkRate;
constexpr float B = kDefaultBanditSpeedFactor;
constexpr float T = kDefaultTankTimeFactor;
// For the talk column, where the order of the letters is the order of speaking.
constexpr TalkSpeaker H = TALK_HERO;
constexpr TalkSpeaker W = TALK_WIFE;
constexpr TalkSpeaker R = TALK_TRADER;
constexpr TalkSpeaker N = TALK_NAPOLEON;

// name, stock, seconds, music, weather, day, night, goblin, bandit, tank, events, advisor,
// tasks, talk
const std::vector<LevelScenario>& BuildScenarios()
{
    // clang-format off
    static const std::vector<LevelScenario> table = {
        {"000", {60, 40, 40, 70}, 240, "music1", "shine", 0, 0, G, B, T, false, false, {"Population_6"}, {H, W, H}},
        {"001", {50, 60, 20, 30}, 190, "music2", "rain", 0, 0, G, B, T, false, false, {"Tower00_2", "Population_5"}, {H, W, H, W, H}},
        {"002", {40, 60, 10, 40}, 260, "music6", "shine", 0, 0, G, B, T, false, false, {"Population_5", "Money_250"}, {W, H}},
        {"003", {30, 40, 20, 40}, 320, "music3", "shine", 0, 0, 0.08f, B, T, false, false, {"Population_6", "Food_200", "Money_200"}, {W, H, W}},
        {"004", {0, 20, 20, 30}, 280, "music1", "shine", 0, 0, 0.04f, B, T, false, false, {"Population_8"}, {W, H, W}},
        {"005", {40, 20, 0, 60}, 270, "music2", "rain", 0, 0, G, B, T, true, false, {"Population_7", "Food_200", "Money_200"}, {W, H}},
        {"006", {20, 20, 20, 200}, 250, "music2", "", 60, 35, G, B, T, true, false, {"Population_7", "Money_200"}, {H, R, H, R, H}},
        {"007", {20, 20, 20, 60}, 350, "music1", "shine", 0, 0, G, B, T, false, false, {"Population_7", "Wood_1000"}, {W, H, W}},
        {"008", {20, 20, 0, 40}, 280, "music1", "rain", 0, 0, G, 1.1f, T, true, false, {"Lighthouse00_1"}, {W, H}},
        {"009", {20, 40, 0, 60}, 340, "music5", "rain", 0, 0, G, B, T, false, false, {"Population_6"}, {W, H, W, H}},
        {"010", {0, 9999, 0, 20}, 320, "music4", "snow", 0, 0, G, B, T, false, false, {"Population_7"}, {W, H}},
        {"011", {0, 40, 20, 0}, 380, "music1", "shine", 0, 0, 0.04f, B, T, false, false, {"KeyAltar00_1", "Money_250"}, {W, H, W, H}},
        {"012", {0, 20, 0, 40}, 260, "music3", "rain", 0, 0, G, B, T, true, false, {"Population_6", "Wood_400"}, {R, H, R, H}},
        {"013", {20, 20, 0, 60}, 220, "music1", "", 0, 0, G, B, T, false, false, {"House00_6", "Wood_250"}, {W, H}},
        {"014", {0, 9999, 0, 40}, 210, "music4", "shine", 0, 0, G, B, T, false, false, {"Population_7"}, {W, H, W}},
        {"015", {20, 50, 20, 50}, 250, "music5", "snow", 65, 40, G, B, T, false, false, {"Mana_300", "Population_7"}, {H, W}},
        {"016", {20, 60, 40, 40}, 300, "music5", "", 75, 40, G, B, T, false, false, {"Population_7", "Money_300"}, {H, N, H}},
        {"017", {20, 9999, 20, 20}, 250, "music5", "shine", 0, 0, G, B, T, false, false, {"Money_500"}, {H, W}},
        {"018", {20, 40, 20, 0}, 330, "music6", "shine", 0, 0, G, B, T, false, false, {"Money_400", "Population_8"}, {W, H, W}},
        {"019", {20, 40, 20, 40}, 310, "music3", "snow", 0, 0, G, B, T, false, false, {"Wood_300", "Population_8"}, {R, H, R}},
        {"020", {20, 20, 0, 0}, 220, "music4", "", 0, 0, G, B, 0.25f, false, false, {"Population_7"}, {W, H, W, H}},
        {"021", {20, 40, 40, 40}, 300, "music2", "", 75, 40, G, B, T, false, false, {"Lighthouse00_1", "Population_8"}, {W, H}},
        {"022", {20, 9999, 0, 40}, 260, "music4", "snow", 70, 40, G, B, T, false, false, {"CastleIce_1"}, {H, W, H, W, H}},
        {"023", {0, 40, 40, 0}, 350, "music2", "shine", 0, 0, G, B, 0.15f, false, true, {"TowerAdvisor_1"}, {W, H, W, H}},
        {"024", {20, 60, 20, 60}, 360, "music3", "", 0, 0, G, 0.8f, T, false, false, {"Lighthouse00_1", "Money_300"}, {W, H}},
        {"025", {20, 40, 20, 40}, 340, "music1", "rain", 0, 0, G, 1.1f, T, false, false, {"Food_250", "Wood_250", "Money_250"}, {R, H, R}},
        {"026", {20, 20, 20, 0}, 280, "music6", "shine", 0, 0, G, B, T, false, false, {"Population_9"}, {W, H, W}},
        {"027", {20, 20, 20, 20}, 210, "music6", "night", 0, 0, G, B, T, true, false, {"Food_300", "Mana_200", "Population_7"}, {H}},
        {"028", {0, 9999, 0, 60}, 230, "music5", "snow", 75, 30, G, B, T, false, false, {"Wood_300", "Money_300"}, {H, R, H, R}},
        {"029", {20, 40, 40, 0}, 250, "music6", "", 0, 0, 0.08f, B, T, false, false, {"Wood_300", "Population_6"}, {W, H, W, H}},
        {"030", {0, 40, 40, 100}, 310, "music3", "", 0, 0, G, 1.2f, T, false, false, {"KeyAltar00_1"}, {W, H, W, H}},
        {"031", {0, 80, 0, 40}, 210, "music4", "rain", 0, 0, G, B, T, false, false, {"Lighthouse00_1"}, {W, H, W}},
        {"032", {0, 40, 40, 40}, 300, "music5", "", 80, 30, G, B, T, false, false, {"Population_6", "Mana_400", "Wood_200"}, {W, H}},
        {"033", {0, 60, 20, 40}, 260, "music4", "shine", 0, 0, G, B, T, false, false, {"Population_8"}, {H, W, H}},
        {"034", {100, 40, 0, 40}, 210, "music2", "", 0, 0, G, B, T, false, false, {"SourceLifeWater00_1", "Mana_400"}, {H, N, H}},
        {"035", {60, 20, 20, 0}, 190, "music3", "", 80, 25, G, B, T, false, false, {"Mana_200", "Population_7"}, {W, H, W}},
        {"036", {20, 20, 20, 60}, 220, "music6", "rain", 0, 0, G, B, T, false, false, {"Population_6", "Money_200"}, {W, H, W, H, W}},
        {"037", {20, 20, 0, 40}, 190, "music2", "snow", 0, 0, G, B, T, false, false, {"Money_200", "Population_6"}, {W, H}},
        {"038", {0, 9999, 0, 40}, 240, "music2", "", 0, 0, G, B, T, false, false, {"Lighthouse00_1", "Population_9"}, {W, R, W}},
        {"039", {40, 160, 40, 150}, 220, "music2", "", 0, 0, G, B, T, false, false, {"Population_7", "Money_300"}, {N, H}},
    };
    // clang-format on
    return table;
}

} // namespace

const std::vector<LevelScenario>& LevelScenarios()
{
    return BuildScenarios();
}

// Scans the table and compares the full text, so "7" does not find level "007". The result points
// into the static table and must not be deleted.
const LevelScenario* FindLevelScenario(const std::string& name)
{
    for (const LevelScenario& s : BuildScenarios())
        if (name == s.name)
            return &s;
    return nullptr;
}

const std::vector<TaskForm>& TaskForms()
{
    return BuildTaskForms();
}

// The key must match whole, count included: "Money_250" is found, while "Money" or "Money_260"
// gives null.
const TaskForm* FindTaskForm(const std::string& key)
{
    for (const TaskForm& form : BuildTaskForms())
        if (key == form.key)
            return &form;
    return nullptr;
}

// 240 scenario seconds become about 360. The divisor is a rounded 2/3, so a result can differ in
// its last digits from a multiplication by 1.5.
float LevelTimeOf(float seconds)
{
    return seconds / 0.6666667f;
}

// The result is a string literal, so it needs no freeing and does not expire.
const char* TalkPrefix(TalkSpeaker speaker)
{
    switch (speaker) {
    case TALK_HERO:
        return "speech_hero";
    case TALK_WIFE:
        return "speech_wife";
    case TALK_TRADER:
        return "speech_trader";
    case TALK_NAPOLEON:
        return "speech_napoleon";
    }
    // Reached only by a value without a case above. A speaker added to the enum needs its own
    // case, or its lines get an empty prefix.
    return "";
}

// The side follows the position in the list, not the speaker. Level "000" with hero, wife, hero
// gives "Talk000_0" left, "Talk000_1" right and "Talk000_2" left. One speaker listed twice in a
// row would therefore change sides, and inserting a speaker shifts the keys and sides of the lines
// after it. An empty list gives no lines.
std::vector<ScenarioTalkLine> ScenarioTalk(const LevelScenario& scenario)
{
    std::vector<ScenarioTalkLine> lines;
    for (size_t k = 0; k < scenario.talk.size(); ++k)
        lines.push_back({static_cast<int>(k % 2), TalkPrefix(scenario.talk[k]),
                         "Talk" + std::string(scenario.name) + "_" + std::to_string(k)});
    return lines;
}
