#pragma once
// What level play asks of the hero and his wife beyond walking: going home when a passage
// closes, paying back a payment not yet spent, and the payment the wife carries to what she
// is sent to. The hero and the wife implement it; the level reaches them through
// heroUnit and wifeUnit.
#include "framework/screens/resource_amounts.h"

class cPlayerCharacter
{
  public:
    virtual ~cPlayerCharacter() = default;

    virtual void ReturnHome() = 0;
    // Gives an unspent payment back to the stock (the hero carries none).
    virtual void RefundPayment() = 0;
    virtual void SetPayment(const ResourceAmounts& price) = 0;
};
