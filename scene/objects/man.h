#pragma once
// The base of everything that walks: it follows a list of world points segment by segment,
// turns a directional sprite toward its heading, holds a place at its target, casts a
// shadow, can leave fading ghost images behind, and walks out of blocked cells or asks for
// a new path when its way is blocked.
#include <string>
#include <vector>

#include "scene/objects/game_object.h"
#include "scene/objects/linear_mover.h"

struct Ghost {
    kiln::cTexture* texture = nullptr;
    kiln::Rect uv;
    Quad corners;
    float life = 0.0f;
};

class cMan : public cGameObject
{
  public:
    explicit cMan(cBaseWidget* owner);
    ~cMan() override;

    void Tick() override;
    void Draw() override;
    int OnMessage(int code, MsgParam data) override;
    int GetObjectType() const override { return 12; }
    bool IsObjectType(int kind) const override { return kind == 12 || kind == 10 || kind == 1; }
    void SetType(const std::string& value) override;
    int HitTest(const kiln::vec2& point) override;

    virtual void DrawEffects();
    // Starts the mover toward the point it heads for; 1 when it moves.
    virtual int StartMove();
    virtual int MoveAlongPath(const std::vector<kiln::vec2>& points, cObject* newTarget, int mode);
    virtual void SetTarget(cObject* newTarget, int mode);
    virtual int GoToPoint(int index);
    virtual int NextPoint();
    virtual kiln::vec2 GetDirection() const;
    virtual void PlayDirectional(const std::string& prefix, const kiln::vec2& direction, int playMode);
    virtual void UpdateDirectionSprite(const kiln::vec2& direction, int playMode);
    virtual void ClearEffects(bool ghosts);
    virtual void AddEffect();
    virtual void CheckPathBlocked();
    virtual void CheckStuck();

    std::vector<kiln::vec2> path;
    int pointIndex = 0;
    LinearMover mover;
    std::string walkPrefix;
    int directionCount = 4;
    cObject* target = nullptr;
    int targetMode = 0;
    // Whether a place at the target was taken, so that only a taken place is given back.
    bool holdsPlace = false;
    uint8_t ghostFlag = 0;
    int ghostTicks = 0;
    std::vector<Ghost> ghosts;
    uint8_t escapeFlag = 0;
    int blockedCountdown = 5;
    int lookCountdown = 5;
    SpriteInfoEx shadow;
    kiln::AnimationCounter shadowAnimation;

  protected:
    bool InTargetFootprint(const GridCell& cell);
};
