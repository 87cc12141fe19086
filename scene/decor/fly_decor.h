#pragma once
// A bird or cloud that crosses the level from time to time, with its shadow below it.
#include <string>

#include "scene/effects/animated_sprite.h"
#include "scene/objects/object.h"

enum FlyState : int { FLY_NOT_STARTED = 0, FLY_WAITING = 1, FLY_FLYING = 2 };

// Whether SetType knows the type string (the whole string is compared).
bool IsFlyDecorType(const std::string& value);

class cFlyDecor : public cObject
{
  public:
    explicit cFlyDecor(cBaseWidget* owner);
    ~cFlyDecor() override;

    void Tick() override;
    void Draw() override;
    int OnMessage(int code, MsgParam data) override;
    int GetObjectType() const override { return 6; }
    bool IsObjectType(int kind) const override { return kind == 6 || kind == 1; }
    void SetType(const std::string& value) override;
    bool Load(kiln::ByteStream& stream, int version) override;
    bool Save(kiln::ByteStream& stream) override;
    kiln::vec2 GetPosition() const override;
    void SetPosition(const kiln::vec2& value) override;
    void Move(const kiln::vec2& delta) override;

    virtual void StartFlight();

    AnimatedSprite shadow;
    float height = 0.0f;
    int direction = 0;
    float pauseLow = 0.0f, pauseHigh = 0.0f;
    float speed = 0.0f;
    kiln::vec2 home;
    int flightState = FLY_NOT_STARTED;
    float timer = 0.0f;
    float wait = 0.0f;
    kiln::vec2 flightStart, flightEnd;

  private:
    bool InEditor() const;
};
