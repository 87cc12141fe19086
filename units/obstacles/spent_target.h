#pragma once
// Targets a worker can find used up on arrival: a cleared barrier or a taken item. Such a
// target pays back and leaves the worker idle.
class cObject;

bool IsSpentTarget(const cObject* target);
