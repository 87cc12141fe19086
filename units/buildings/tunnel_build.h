#pragma once
// A one-off structure the workers raise by paying its price unit by unit while they work:
// the lighthouse, the ruins, the ice castle, the advisor towers and the source of the water
// of life. Each worker on it pays one unit of the kind's resource per second of work; the
// last unit finishes it as a building is finished, and the lighthouse then lights its
// beacon.
#include <string>

#include "units/buildings/build.h"

class cTunnelBuild : public cBuild
{
  public:
    explicit cTunnelBuild(cBaseWidget* owner);

    void Tick() override;
    void Draw() override;
    int OnMessage(int code, MsgParam data) override;
    int GetObjectType() const override { return UNIT_TUNNEL_BUILD; }
    bool IsObjectType(int kind) const override
    {
        return kind == UNIT_TUNNEL_BUILD || cBuild::IsObjectType(kind);
    }
    void SetType(const std::string& value) override;
    int HitTest(const kiln::vec2& point) override;
    int CanStartWork() override;
    ResourceAmounts GetPrice() override;
    std::string GetHintText() override;
    int TickWork(float dt) override;
    float GetWorkProgress() const override;

    ResourceAmounts payStep;
    ResourceAmounts priceLeft;
    float payTimer = 1.0f;
    Effect beaconFire;
    Effect beaconSmoke;
    ResourceAmounts paidShown;

  private:
    bool SetUpKind();
    void PayStep();
    void ShowPaid();
    void Finish();
    void RaiseFountain();
};
