#pragma once
// The notices scene objects receive through OnMessage and the messages a scene receives
// through its input, with the records they point to.
#include <cstdint>

class cObject;

// A message parameter: a number or the address of a record.
using MsgParam = intptr_t;

enum ObjectMessage : int {
    OBJMSG_STATE_CHANGED = 5100,
    OBJMSG_ANIMATION_END = 5101,
    OBJMSG_CURSOR_ENTER = 5102,
    OBJMSG_CURSOR_LEAVE = 5103,
    OBJMSG_CURSOR_OVER = 5104,
    OBJMSG_WORK_DONE = 5105,
    OBJMSG_ARRIVED = 5106,
    OBJMSG_ADVANCE = 5107,
};

enum WidgetMessage : int {
    WIDMSG_MODE_LEAVE = 5500,
    WIDMSG_MODE_ENTER = 5501,
    WIDMSG_EDITOR_COMMAND = 5502,
    WIDMSG_OBJECT_CLICK = 5503,
    WIDMSG_MAN_ARRIVED = 5506,
    WIDMSG_TARGET_CHANGED = 5507,
    WIDMSG_UNITS_CHANGED = 5508,
    WIDMSG_ALL_TASKS_DONE = 5509,
    WIDMSG_TASK_DONE = 5510,
    WIDMSG_TASK_UNDONE = 5511,
};

enum SceneMode : int { SCENE_NONE = 0, SCENE_LOADING = 1, SCENE_PLAY = 2, SCENE_EDITOR = 3 };

// Object states the bases use; all others belong to the subclasses.
enum ObjectState : int { STATE_INITIAL = -1, STATE_REMOVED = -2 };

struct StateChange {
    int32_t oldState;
    int32_t newState;
};

struct ModeChange {
    int oldMode;
    int newMode;
};

// {walker, target, target mode} of arrivals and target changes.
struct ManTargetRecord {
    cObject* walker;
    cObject* target;
    int mode;
};

template <class T> MsgParam ToParam(T* record)
{
    return reinterpret_cast<MsgParam>(record);
}

template <class T> T* FromParam(MsgParam param)
{
    return reinterpret_cast<T*>(param);
}
