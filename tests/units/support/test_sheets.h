#pragma once
// Sprite sheets registered for tests on textures of their own, and the set every unit of
// the worker's round asks for.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "framework/game/texture_info_ex.h"

namespace unit_test
{

class TestSheets
{
  public:
    // A sheet of frames w by h with the hotspot at the bottom centre.
    void AddSheet(const std::string& name, int frames, float fps, kiln::vec2 size = {40.0f, 60.0f})
    {
        auto& texture = textures_.emplace_back(std::make_unique<kiln::cTexture>(name));
        TextureInfoExPtr sheet = CreateTextureInfoEx(name);
        SpriteFrames f;
        for (int i = 0; i < frames; ++i) {
            f.rects.push_back({float(i) / float(frames), 0.0f, 1.0f / float(frames), 1.0f});
            f.hotspots.push_back({size.x / 2.0f, 0.0f});
            f.sizes.push_back(size);
        }
        sheet->texture = texture.get();
        sheet->frameRate = fps;
        sheet->SetFrames(std::move(f));
    }

  private:
    std::vector<std::unique_ptr<kiln::cTexture>> textures_;
};

// Every sprite the worker, the sources, the home and the cloud use.
inline void AddUnitSheets(TestSheets& sheets)
{
    const char* families[] = {"stand", "run", "walk",   "build", "pick",
                              "hack",  "bag", "scared", "tied",  "kontuz"};
    for (const char* f : families)
        for (char d = '0'; d <= '3'; ++d)
            sheets.AddSheet(std::string("worker_") + f + d, 4, 10.0f);
    for (const char* k : {"collect0", "water0", "sit0", "alert0", "eat0", "drink0", "jump0"})
        sheets.AddSheet(std::string("worker_") + k, 4, 10.0f);
    sheets.AddSheet("effect_explosion", 4, 10.0f);
    sheets.AddSheet("effect_shield", 1, 0.0f);
    sheets.AddSheet("worker_ice", 1, 0.0f);
    sheets.AddSheet("man_shadow", 1, 0.0f);
    sheets.AddSheet("cloud", 1, 0.0f);
    sheets.AddSheet("exclamation", 4, 8.0f);
    sheets.AddSheet("nugget00", 6, 0.0f, {40.0f, 30.0f});
    sheets.AddSheet("well00", 2, 0.0f, {60.0f, 80.0f});
    sheets.AddSheet("tree00", 1, 0.0f, {90.0f, 150.0f});
    sheets.AddSheet("stump00", 1, 0.0f, {40.0f, 20.0f});
    sheets.AddSheet("base00", 1, 0.0f, {144.0f, 150.0f});
}

} // namespace unit_test
