#pragma once
// The goals of a level: level play fills the list when a level starts, keeps each task's
// current count, and calls UpdateTasks, which marks tasks done or undone and tells the
// gameplay scene; the level display shows each task through FormatTaskLine.
#include <string>
#include <utility>
#include <vector>

class cGameplayScene;

struct TaskEntry {
    int kind = 0; // 0 a resource task, else the ObjectType number of the counted objects
    std::string name;
    int level = 0;
    int current = 0;
    int target = 0;
    bool done = false;
    std::string icon;    // sprite of the task's picture
    std::string textKey; // locale key of the task's description

    // Counts compare as signed numbers: a stock below 0 has not reached any target.
    bool IsReached() const { return current >= target; }
};

struct TaskList {
    std::vector<TaskEntry> tasks;
    cGameplayScene* owner = nullptr; // receives the done and undone notices; may be null
};

// Appends a task (level and current 0, not done) and returns its index.
int AddTask(const std::string& icon, int kind, TaskList& list, const std::string& name, int target,
            const std::string& textKey);
// The first task of that kind with that name; an empty name matches any name. Null when none.
TaskEntry* FindTask(TaskList& list, int kind, const std::string& name);
// Marks every task done or undone, announcing each change to the owner; true when all are
// done (false for an empty list).
bool UpdateTasks(TaskList& list);
// {count text, status text} of the task at index; both empty for an index outside the list.
std::pair<std::string, std::string> FormatTaskLine(const TaskList& list, int index);
