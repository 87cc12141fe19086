#pragma once
// The base of every playing piece the workers act on: a work timer that fires a work-done
// notice, price and profit, hover hints, a counter drawn as icons, a footprint on the
// gameplay scene's navigation grid and a hit test on the current frame.
#include <cstdint>
#include <string>

#include "scene/base/level_services.h"
#include "scene/objects/object.h"

struct LabelHandle;

class cGameObject : public cObject
{
  public:
    explicit cGameObject(cBaseWidget* owner);
    ~cGameObject() override;

    void Tick() override;
    void Draw() override;
    void DrawExtra() override;
    void DrawInfo() override;
    int OnMessage(int code, MsgParam data) override;
    int GetObjectType() const override { return 10; }
    bool IsObjectType(int kind) const override { return kind == 10 || kind == 1; }
    int HitTest(const kiln::vec2& point) override;

    // 0 accepts the change of state; subclasses refuse with non-zero.
    virtual int OnStateChange(int oldState, int newState);
    // Negative: work is impossible now; 0 and positive: it may start.
    virtual int CanStartWork();
    virtual ResourceAmounts GetPrice();
    virtual ResourceAmounts GetProfit();
    virtual std::string GetHintText();
    // 2 when the timer starts, 1 while it runs, 0 when it ends (with the work-done notice)
    // or when there is no work.
    virtual int TickWork(float dt);
    virtual float GetWorkProgress() const;
    virtual void SetWorkDuration(float seconds) { workDuration = seconds; }
    virtual kiln::Rect GetRect() const { return GetFrameRect(-1); }
    // How near a walker must come to count as arrived.
    virtual float GetReachRadius() const;
    virtual void SetFootprint(int width, int height);
    virtual int MarkFootprint(int blocked);
    virtual kiln::Rect GetFootprintRect();
    virtual void IncCounter() { ++counter; }
    virtual int DecCounter();
    virtual void ResetCounter() { counter = 0; }

    uint8_t workFlag = 1;
    float workTimer = 0.0f;
    float workDuration = 0.0f;
    int footprintWidth = 1;
    int footprintHeight = 1;
    LabelHandle* hintLabel = nullptr;
    kiln::vec2 progressOffset;
    kiln::vec2 counterOffset;
    int counter = 0;
    int hintTicks = 0;

  protected:
    cLevelServices& Level() const;
};

// The rectangle grown by dx on the left and right and dy at the bottom and top.
kiln::Rect InflateRect(const kiln::Rect& rect, float dx, float dy);
