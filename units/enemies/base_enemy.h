#pragma once
// An enemy camp: an invisible point that releases walking enemies of one kind after a random
// wait while fewer of that kind are on the level than its limit. Each released enemy has the
// camp as its home and leaves the level when it walks back in. Shown only in the editor.
#include <cstdint>
#include <string>

#include "engine/core/tween.h"
#include "scene/objects/game_object.h"
#include "units/base/unit_types.h"

// A camp's kind: the type string, the ObjectType it releases and its sprite in the editor.
struct CampKind {
    const char* name;
    int releaseType;
    const char* editorSprite;
};

class cBaseEnemy : public cGameObject
{
  public:
    explicit cBaseEnemy(cBaseWidget* owner);
    ~cBaseEnemy() override;

    void Tick() override;
    void Draw() override;
    int GetObjectType() const override { return UNIT_BASE_ENEMY; }
    bool IsObjectType(int kind) const override
    {
        return kind == UNIT_BASE_ENEMY || cGameObject::IsObjectType(kind);
    }
    void SetType(const std::string& value) override;
    int HitTest(const kiln::vec2& point) override;

    // The next release comes a whole new wait later (the kill-enemies spell).
    void ResetWait();
    // The level's night and day settings and timed events change the pace and the limit.
    void SetSpawn(float period, int32_t limit);
    // Releases are possible: a kind the object factory builds, and a usable period.
    bool CanRelease() const { return releasable && PeriodUsable(); }
    // The kind of a type string; null for none of the camp kinds.
    static const CampKind* FindKind(const std::string& name);

    kiln::Tween releaseTimer{0.0f, 1.0f};
    float spawnPeriod = 0.0f;
    int32_t releaseType = 0;
    int32_t spawnLimit = 0;

  private:
    bool PeriodUsable() const;
    bool MakeProbe();
    void StepRelease();
    int CountReleased();
    void Release();

    // The object factory built the probe, so it builds this kind.
    bool releasable = false;
    bool periodLogged = false;
};
