/*
 * Lets a screen run against a scene that has no game behind it. The constructor puts the object
 * into g_GameplayScene and the destructor sets that back to null, so a test keeps one instance
 * alive while its windows run, and not two at once. A test sets the public fields first, lets the
 * window act, then compares calls and messages, which keep the order in which things happened.
 */
#pragma once
// A small gameplay scene for the screens' tests: fields the test sets, calls it records.
#include <string>
#include <utility>
#include <vector>

#include "framework/screens/gameplay_scene.h"

namespace kiln_test
{

class GameplayStandIn : public cGameplayScene
{
  public:
    GameplayStandIn() : stock(4, 0) { g_GameplayScene = this; }
    ~GameplayStandIn() override { g_GameplayScene = nullptr; }

    int InputPlay(int kind, intptr_t param) override
    {
        // The parameter is narrowed to int, which is enough for small numbers but not for a
        // pointer.
        messages.emplace_back(kind, static_cast<int>(param));
        return 0;
    }
    const ResourceAmounts& GetStock() override { return stock; }
    float GetElapsedTime() override { return elapsed; }
    float GetTimeLimit() override { return limit; }
    bool IsNight() override { return night; }
    const kiln::Tween& GetDayNightCycle() override { return cycle; }
    TaskList& GetTaskList() override { return tasks; }
    int GetCupGrade() override { return grade; }
    int GetResourceTotal() override { return resourceTotal; }
    int GetBuildCount() override { return builds; }
    int GetScore() override { return score; }
    std::string GetLevelName() override { return levelName; }
    bool StartLevel() override
    {
        calls.push_back("StartLevel");
        return true;
    }
    int SetMode(int mode) override
    {
        calls.push_back("SetMode " + std::to_string(mode));
        return 0;
    }
    // The talk is over at exactly 0 lines left, and NextTalkLine counts down by one, so a test
    // sets the number of lines before the window starts asking.
    bool IsTalkFinished() override { return talkLinesLeft == 0; }
    void NextTalkLine() override
    {
        --talkLinesLeft;
        calls.push_back("NextTalkLine");
    }
    void ReturnToLevelWindow() override { calls.push_back("ReturnToLevelWindow"); }
    void SetPointerOverHint(bool over) override { pointerOverHint = over; }

    ResourceAmounts stock;
    float elapsed = 0.0f;
    float limit = 0.0f;
    bool night = false;
    kiln::Tween cycle;
    TaskList tasks;
    int grade = 1, resourceTotal = 0, builds = 0, score = 0;
    std::string levelName = "005";
    int talkLinesLeft = 0;
    bool pointerOverHint = false;
    std::vector<std::pair<int, int>> messages;
    std::vector<std::string> calls;
};

} // namespace kiln_test
