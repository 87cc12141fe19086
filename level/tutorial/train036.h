#pragma once
// The succubi's chain: a succubus after a worker, then the altar that banishes her.
#include "level/tutorial/train.h"

namespace train036
{

class cSuccubInfo : public cTrain
{
  public:
    explicit cSuccubInfo(cVornWidget* level);
    bool IsReady() override;
    void Next() override;
};

class cAltarInfo : public cTrain
{
  public:
    explicit cAltarInfo(cVornWidget* level);
    void Next() override;
};

} // namespace train036
