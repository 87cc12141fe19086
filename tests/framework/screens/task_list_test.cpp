// The task list: lookups, done and undone reports, the lines of the level display.
#include <gtest/gtest.h>

#include "engine/gui/locale_texts.h"
#include "gameplay_stand_in.h"

namespace
{

using kiln_test::GameplayStandIn;
using Messages = std::vector<std::pair<int, int>>;

class TaskListTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Reports go to the owner; without one, UpdateTasks still sets the flags but sends
        // nothing.
        scene.tasks.owner = &scene;
        kiln::LocaleTexts.Set("TaskRemain", "%i to go");
        kiln::LocaleTexts.Set("TaskDone", "Done");
    }
    TaskList& list() { return scene.tasks; }
    GameplayStandIn scene;
};

TEST_F(TaskListTest, AddTaskKeepsItsArgumentOrderAndFindsByKindAndName)
{
    // AddTask returns the index of the new entry, so the three calls give 0, 1 and 2.
    EXPECT_EQ(AddTask("task_money", 0, list(), "money", 250, "Money_250"), 0);
    EXPECT_EQ(AddTask("task_food", 0, list(), "food", 40, "Food_40"), 1);
    EXPECT_EQ(AddTask("task_worker", 104, list(), "", 6, "Population_6"), 2);
    const TaskEntry& t = list().tasks[0];
    EXPECT_EQ(t.icon, "task_money");
    EXPECT_EQ(t.name, "money");
    EXPECT_EQ(t.target, 250);
    EXPECT_EQ(t.textKey, "Money_250");
    EXPECT_EQ(t.current, 0);
    EXPECT_FALSE(t.done);
    // FindTask hands out the entry in the list itself, not a copy, and nullptr when the kind or
    // the name does not match.
    EXPECT_EQ(FindTask(list(), 0, "food"), &list().tasks[1]);
    EXPECT_EQ(FindTask(list(), 0, ""), &list().tasks[0]);
    EXPECT_EQ(FindTask(list(), 104, "anything"), nullptr);
    EXPECT_EQ(FindTask(list(), 104, ""), &list().tasks[2]);
    EXPECT_EQ(FindTask(list(), 7, ""), nullptr);
}

TEST_F(TaskListTest, UpdateReportsOnlyChanges)
{
    // An empty list does not count as all done.
    EXPECT_FALSE(UpdateTasks(list()));
    AddTask("a", 0, list(), "wood", 10, "k");
    AddTask("b", 0, list(), "food", 0, "k");
    struct Step {
        int current0, target0, current1;
        bool allDone;
        Messages sent;
    };
    // The steps build on each other, since the done flags carry over. 5510 is sent when a task
    // becomes done and 5511 when it stops being done, each with the task's index. Raising the
    // target from 10 to 12 at a current of 10 therefore sends {5511, 0}, and a repeated state
    // sends nothing.
    const Step steps[] = {
        // A target of 0 counts as done at the first update.
        {0, 10, 0, false, {{5510, 1}}},
        {10, 10, 0, true, {{5510, 0}}},
        {10, 10, 0, true, {}},
        {10, 12, 0, false, {{5511, 0}}},
        // A stock below 0 has not reached any target, not even 0.
        {12, 12, -1, false, {{5510, 0}, {5511, 1}}},
        {-5, 12, 3, false, {{5511, 0}, {5510, 1}}},
    };
    for (const Step& s : steps) {
        list().tasks[0].current = s.current0;
        list().tasks[0].target = s.target0;
        list().tasks[1].current = s.current1;
        // Only the messages are reset; the flags must stay for the next step to have something to
        // change from.
        scene.messages.clear();
        EXPECT_EQ(UpdateTasks(list()), s.allDone);
        EXPECT_EQ(scene.messages, s.sent);
    }
    list().owner = nullptr;
    list().tasks[0].current = 20;
    EXPECT_TRUE(UpdateTasks(list()));
    EXPECT_TRUE(list().tasks[0].done);
}

TEST_F(TaskListTest, LinesAgreeWithTheDoneFlag)
{
    AddTask("a", 0, list(), "wood", 10, "k");
    struct Line {
        int current, target;
        std::string count, status;
    };
    // What remains is target minus current: 10 - 3 = 7 and 0 - (-4) = 4. The last line would need
    // 4000000000, which does not fit an int, so it stops at 2147483647.
    const Line lines[] = {
        {3, 10, "x10", "7 to go"},
        {10, 10, "^00FF00FFx10^^", "^00FF00FFDone^^"},
        {-4, 0, "x0", "4 to go"},
        {-2000000000, 2000000000, "x2000000000", "2147483647 to go"},
    };
    for (const Line& l : lines) {
        list().tasks[0].current = l.current;
        list().tasks[0].target = l.target;
        // Sets the done flag that is compared with the text below; without it the flag would still
        // be that of the line before.
        UpdateTasks(list());
        const auto [count, status] = FormatTaskLine(list(), 0);
        EXPECT_EQ(count, l.count);
        EXPECT_EQ(status, l.status);
        EXPECT_EQ(list().tasks[0].done, l.count.front() == '^');
    }
    // The list holds one task, so 1 and -1 lie just outside it on either side and give two empty
    // strings.
    EXPECT_EQ(FormatTaskLine(list(), 1), (std::pair<std::string, std::string>()));
    EXPECT_EQ(FormatTaskLine(list(), -1), (std::pair<std::string, std::string>()));
}

} // namespace
