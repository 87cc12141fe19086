#pragma once
// A level's point on the world map: its state is the level's grade in the player's
// profile (closed, ready, bronze, silver, gold), its name the level index. It lights up
// under the cursor and shows a hint with the level's results.
#include <string>

#include "scene/effects/animated_sprite.h"
#include "scene/objects/object.h"

struct LabelHandle;
struct LevelProgress;

class cMapPoint : public cObject
{
  public:
    explicit cMapPoint(cBaseWidget* owner);
    ~cMapPoint() override;

    void Tick() override;
    void Draw() override;
    void DrawEditor() override;
    int OnMessage(int code, MsgParam data) override;
    int GetObjectType() const override { return 7; }
    bool IsObjectType(int kind) const override { return kind == 7 || kind == 1; }
    // The type string is not used.
    void SetType(const std::string&) override { type.clear(); }
    int HitTest(const kiln::vec2& point) override;

    virtual void SetCurrent(bool value) { current = value; }
    virtual bool IsCurrent() const { return current; }
    virtual void SetLevelIndex(int index);
    virtual int GetLevelIndex() const;
    virtual std::string GetHintText() const;

    float highlightSpeed = 0.0f;
    bool current = false;
    AnimatedSprite selection;
    AnimatedSprite shadow;
    LabelHandle* hintLabel = nullptr;
};

// The record of a level in the current player's profile, or null.
const LevelProgress* PlayerLevelRecord(int index);
// The record count of the current player's profile (0 without a player).
int PlayerLevelCount();

// A time in seconds as minutes and seconds, "1:15" for 75.9.
std::string FormatLevelTime(float seconds);
// The hint of a point from its level's record; empty for a closed level.
std::string MapHintText(int index, const LevelProgress& record);
// True when the point lies strictly inside the rectangle.
bool StrictlyInside(const kiln::Rect& rect, const kiln::vec2& point);
