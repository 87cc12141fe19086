/*
 * Holds a level's goals, compares their counts with their targets and words the result for
 * display. The stored done flag lets UpdateTasks notice changes between calls, while
 * FormatTaskLine tests the counts afresh and does not depend on that flag.
 */
#include "framework/screens/task_list.h"

#include <cstdint>

#include "engine/gui/locale_texts.h"
#include "engine/text/format.h"
#include "framework/screens/gameplay_scene.h"

using namespace kiln;

int AddTask(const std::string& icon, int kind, TaskList& list, const std::string& name, int target,
            const std::string& textKey)
{
    TaskEntry entry;
    entry.kind = kind;
    entry.name = name;
    entry.target = target;
    entry.icon = icon;
    entry.textKey = textKey;
    list.tasks.push_back(std::move(entry));
    return static_cast<int>(list.tasks.size()) - 1;
}

TaskEntry* FindTask(TaskList& list, int kind, const std::string& name)
{
    // The result points into the vector, so a later AddTask may reallocate and leave it dangling.
    for (TaskEntry& t : list.tasks)
        if (t.kind == kind && (name.empty() || t.name == name))
            return &t;
    return nullptr;
}

bool UpdateTasks(TaskList& list)
{
    if (list.tasks.empty())
        return false;
    bool all = true;
    for (size_t j = 0; j < list.tasks.size(); ++j) {
        TaskEntry& t = list.tasks[j];
        const bool done = t.IsReached();
        // The notice goes out before the flag is stored, so an owner that reads the list during
        // the call still sees the old state. It carries the task's index.
        if (done != t.done && list.owner)
            list.owner->InputPlay(done ? kWidMsgTaskDone : kWidMsgTaskUndone, static_cast<intptr_t>(j));
        t.done = done;
        // The loop does not stop at the first open task, because the later ones need their flags
        // and notices too.
        all = all && done;
    }
    return all;
}

std::pair<std::string, std::string> FormatTaskLine(const TaskList& list, int index)
{
    if (index < 0 || static_cast<size_t>(index) >= list.tasks.size())
        return {};
    const TaskEntry& t = list.tasks[static_cast<size_t>(index)];
    if (!t.IsReached()) {
        // 64 bits keep the difference exact: a target of 10 with a count of 4 leaves 6, while
        // INT32_MAX with -1 exceeds an int and is capped below.
        const int64_t remaining = static_cast<int64_t>(t.target) - t.current;
        const int shown = remaining > INT32_MAX ? INT32_MAX : static_cast<int>(remaining);
        return {Format("x%i", t.target), FormatString(LocaleTexts.Lookup("TaskRemain"), shown)};
    }
    return {Format("^00FF00FFx%i^^", t.target), Format("^00FF00FF%s^^", LocaleTexts.Lookup("TaskDone"))};
}
