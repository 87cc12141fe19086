#pragma once
// The thought cloud with a beating exclamation mark shown now and then above a worker that
// needs the player: it stays hidden a few seconds, fades in, shows, fades out and waits
// again, and sits beside the point it was made at, toward the middle of the screen.
#include <string>

#include "engine/core/tween.h"
#include "scene/objects/object.h"

class cWorkerCloud : public cObject
{
  public:
    explicit cWorkerCloud(cBaseWidget* owner);

    void Tick() override;
    void Draw() override;
    int GetObjectType() const override { return 130; }
    void SetType(const std::string& value) override;
    // Clouds come and go with the play; a saved level holds none.
    bool IsTransient() const override { return true; }

    // The cloud's x offset from its point and whether its picture is mirrored.
    static float SideOffset(float x) { return x < 512.0f ? 30.0f : -30.0f; }

    SpriteInfoEx cloudPicture;
    kiln::AnimationCounter cloudCounter;
    kiln::Tween cycleTimer{0.0f, 1.0f};
    bool shown = false;
    kiln::Tween fadeTimer{0.0f, 1.0f};

  private:
    void StepCycle();
    void DrawPicture(const kiln::vec2& at, bool mirrored);
    void DrawMark(float dx);
};

// A cloud of the scene at the point; none in the editor.
cWorkerCloud* SpawnWorkerCloud(cBaseWidget* scene, const kiln::vec2& point);
