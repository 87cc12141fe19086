#pragma once
// A production building: the mill (food), the sawmill (wood) and the gold mill (money). It is
// built and upgraded like every building; once standing it has a seat per level, and while
// workers sit in its seats it turns the bags brought to it into more of its resource and
// brings back the item that belongs to it.
#include <list>
#include <string>
#include <vector>

#include "engine/core/tween.h"
#include "scene/effects/effect.h"
#include "units/buildings/build.h"

class cItem;

enum SeatState : int { SEAT_FREE = 0, SEAT_RESERVED = 1, SEAT_WORKING = 2 };

class cPlant : public cBuild
{
  public:
    explicit cPlant(cBaseWidget* owner);
    ~cPlant() override;

    void Tick() override;
    void Draw() override;
    void DrawInfo() override;
    int OnMessage(int code, MsgParam data) override;
    int GetObjectType() const override { return UNIT_PLANT; }
    bool IsObjectType(int kind) const override { return kind == UNIT_PLANT || cBuild::IsObjectType(kind); }
    void SetType(const std::string& value) override;
    int HitTest(const kiln::vec2& point) override;
    int OnStateChange(int oldState, int newState) override;
    std::string GetHintText() override;
    kiln::Rect GetRect() const override;
    void ResetCounter() override;
    void ApplyLevel() override;

    virtual void SetSeatCount(int n);
    virtual void SetSeatState(int seat, int seatState);
    virtual void FreeSeat(int seat);
    virtual int GetFreeSeatCount() const;
    virtual int GetWorkingCount() const;
    virtual void QueueDelivery(const ResourceAmounts& load);
    virtual float GetProcessingTime() const;
    virtual float GetRespawnTime() const { return respawnTime; }

    kiln::vec2 GetSeatPosition(int seat) const;
    kiln::Rect GetSeatRect(int seat) const;
    // Keeps the item as the building's product; null forgets it.
    void LinkItem(cItem* item);
    // The linked item while it is still in the scene.
    cItem* LinkedItem() const;
    // Whether the type string names a kind of production building.
    static bool IsKnownKind(const std::string& typeString);

    std::vector<int> seats;
    AnimatedSprite headIcon;
    AnimatedSprite seatRing;
    kiln::Tween processTween{0.0f, 1.0f};
    int resourceIndex = 0;
    float processTime = 1.0f;
    float incomeFactor = 1.0f;
    Effect workSmokeA;
    Effect workSmokeB;
    std::list<ResourceAmounts> deliveries;
    cItem* linkedItem = nullptr;
    float respawnTime = 0.0f;
    kiln::Tween respawnTween{0.0f, 1.0f};
    AnimatedSprite fanSprite;
    AnimatedSprite goldSeatSprite;

  private:
    bool InRange(int seat) const { return seat >= 0 && seat < static_cast<int>(seats.size()); }
    int HoveredSeat() const;
    void StartProductionLook();
    void StopProductionLook();
    void SetUpKind();
    void ReadLevelTag();
    void SeatArrival(const ManTargetRecord& arrival);
    bool TakeDelivery(const ManTargetRecord& arrival);
    int OnSeatClicked(int seat);
    void TickProcessing();
    void TickRespawn();
    void FinishLoad();
    void DrawSeats();

    int linkedItemId = 0;
};
