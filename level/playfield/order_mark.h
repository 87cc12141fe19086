#pragma once
// One pending work order given by a click: the object, the clicked part (1 the body, a seat
// index + 2 for a seat; 1 or less counts on the object's counter) and the unit that took it.
class cGameObject;
class cMan;

struct OrderMark {
    cGameObject* object = nullptr;
    int mode = 1;
    cMan* man = nullptr;
};
