#pragma once
// What the benchmarks of the gameplay controller share: a game object with four resources
// and no players, and the controller drawing into a batch of its own with the cursor far
// off the level, so that nothing is hovered.
#include <string>

#include "engine/render/render_batch.h"
#include "framework/game/middle.h"
#include "level/controller/vorn_widget.h"

class BenchGame : public cMiddle
{
  public:
    cPlayerBase* NewPlayer(const std::string&) override { return nullptr; }
    int GetVersion() override { return 1; }
    int GetLevelVersion() override { return 100; }
    int GetResourceCount() override { return 4; }
};

class BenchLevel : public cVornWidget
{
  public:
    kiln::RenderBatch* GetSpriteBatch() override { return &batch; }
    void GetCursorWorldPos(kiln::vec2& out) override { out = {-5000.0f, -5000.0f}; }
    void UpdateCursor() override {}

    kiln::RenderBatch batch;
};
