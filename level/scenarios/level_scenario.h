#pragma once
// The fixed set-up of each of the 40 levels, selected by the level's three-digit name: start
// stock, tasks, music, time, opening talk, weather, day and night, enemy speeds and the
// switches for timed events. Pure data with a small lookup API, so the controller applies it
// and tests read it without a scene.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// One form a task can take: the text key ends with the target count.
struct TaskForm {
    std::string key;
    int kind; // 0 a stock amount, else the ObjectType of the counted objects
    const char* name;
    int target;
    const char* icon;
};

// The portraits of the talk, by the speaker.
enum TalkSpeaker : uint8_t { TALK_HERO, TALK_WIFE, TALK_TRADER, TALK_NAPOLEON };

struct LevelScenario {
    const char* name;
    std::array<int32_t, 4> stock; // wood, food, money, mana; 0 = not set
    float seconds;                // scenario seconds; the level time is 1.5 times as long
    const char* music;
    const char* weather; // "" for none
    float dayLength;     // day / night seconds; a night of 0 means no cycle
    float nightLength;
    float goblinWorkRate; // the three speed factors, at their defaults where unchanged
    float banditSpeedFactor;
    float tankTimeFactor;
    bool timedEvents;               // eventStep starts at 0
    bool advisorChoice;             // draws advisorChoice
    std::vector<const char*> tasks; // text keys in the order they are added
    std::vector<TalkSpeaker> talk;  // first line left, then alternating
};

// One queued line of the opening talk.
struct ScenarioTalkLine {
    int side; // 0 left, 1 right
    std::string prefix;
    std::string textKey;
};

inline constexpr float kDefaultGoblinWorkRate = 0.2f;
inline constexpr float kDefaultBanditSpeedFactor = 1.0f;
inline constexpr float kDefaultTankTimeFactor = 1.0f;
inline constexpr float kAmbiencePeriod = 10.0f;

// The scenario of an exact level name "000" to "039"; null for any other name.
const LevelScenario* FindLevelScenario(const std::string& name);
// All 40 scenarios in level order.
const std::vector<LevelScenario>& LevelScenarios();
// The task form of a text key; null for a key no task uses.
const TaskForm* FindTaskForm(const std::string& key);
// Every task form.
const std::vector<TaskForm>& TaskForms();
// The level time of the scenario seconds (divided by the float nearest 2/3: 1.5 times).
float LevelTimeOf(float seconds);
// The portrait prefix of a speaker ("speech_hero" ...).
const char* TalkPrefix(TalkSpeaker speaker);
// The talk lines of a scenario: key "Talk" + name + "_" + k, side k % 2.
std::vector<ScenarioTalkLine> ScenarioTalk(const LevelScenario& scenario);
