#pragma once
// An ambient chipmunk or rabbit: it looks around, runs to a random free spot nearby, stops
// and looks around again, for as long as the level runs.
#include <string>

#include "scene/objects/man.h"

enum AnimalState : int { ANIMAL_WALKING = 2, ANIMAL_ALERT = 4, ANIMAL_WANTS_MOVE = 5 };

class cAnimal : public cMan
{
  public:
    explicit cAnimal(cBaseWidget* owner) : cMan(owner) {}

    void Tick() override;
    int OnMessage(int code, MsgParam data) override;
    int GetObjectType() const override { return 17; }
    bool IsObjectType(int kind) const override { return kind == 1 || kind == 10 || kind == 12 || kind == 17; }
    void SetType(const std::string& value) override;
    int OnStateChange(int oldState, int newState) override;
    int StartMove() override;
};
