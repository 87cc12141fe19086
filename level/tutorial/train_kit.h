#pragma once
// What the steps of every tutorial chain share: the hint's row set in one call, targets by
// name checked against the class the step reads, and the tests on the watched objects.
#include <string>

#include "level/tutorial/train.h"

class cGameObject;

namespace train_kit
{

// How a step's hint looks and when it may start.
struct Row {
    const char* key;
    int32_t placement = 33;
    bool click = false;
    bool follow = false;
    float delay = 1.0f;
};

// The step watches the level's controller; the text of the key, the placement,
// click-to-continue, follow and a start delay other than the default second.
void Apply(cTrain& step, cVornWidget* level, const Row& row);

// The first scene object of that name in any layer; null when the level has none.
cObject* NamedObject(cTrain& step, const char* name);
// An object of the name whose class is not the one the step reads is no target: the chain
// stops there as for a missing name, with a warning naming the level, step and object.
void WarnWrongClass(const cTrain& step, const char* key, const char* name);

// The object of the name as the class the step reads, for the step of that key.
template <class T> T* Named(cTrain& step, const char* key, const char* name)
{
    cObject* found = NamedObject(step, name);
    T* typed = dynamic_cast<T*>(found);
    if (found && !typed)
        WarnWrongClass(step, key, name);
    return typed;
}

// The control of the level window of that name, or null.
void TargetControl(cTrain& step, const char* control);

// The first object of the ObjectType, in scene order over all layers, whose state is the
// given one; null when none is.
cObject* FirstInState(cTrain& step, int type, int32_t state);
// The first walking unit of the ObjectType with a chosen target, or null.
cObject* FirstWithTarget(cTrain& step, int type);

// A test on the target's state is false without a target.
bool TargetStateIs(const cTrain& step, int32_t state);
bool TargetStateIsNot(const cTrain& step, int32_t state);

} // namespace train_kit
