#pragma once
// A tutorial step: shows one hint at a time and hands over to the next step.
class cTrain
{
  public:
    virtual ~cTrain() = default;
    virtual void Update() {}
};
