#pragma once
// The data folder of the controls run, put together in a fresh folder before the program
// starts: the layout scripts checked in beside this file, two of the fonts the build made
// for the data set, the controls' texture atlas drawn here (so its cells are written down
// in one place, next to the layout scripts that use them) and three short interface
// sounds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/gfx/png_writer.h"

namespace controls_e2e
{

inline constexpr int kAtlasSize = 128;

struct Rgba {
    uint8_t r, g, b, a = 255;
};

class Atlas
{
  public:
    Atlas()
    {
        image_.width = image_.height = kAtlasSize;
        image_.rgba.assign(size_t(kAtlasSize) * kAtlasSize * 4, 0);
    }

    // Pixels from the top-left corner, as the layout scripts' cell() counts them.
    void Fill(int x, int y, int w, int h, Rgba c)
    {
        for (int row = y; row < y + h; ++row)
            for (int col = x; col < x + w; ++col)
                Set(col, row, c);
    }
    // A cell of one colour inside a border of another.
    void Box(int x, int y, int w, int h, int border, Rgba edge, Rgba inside)
    {
        Fill(x, y, w, h, edge);
        Fill(x + border, y + border, w - 2 * border, h - 2 * border, inside);
    }
    void Disc(int x, int y, int size, Rgba c)
    {
        const float centre = float(size) * 0.5f, radius = centre - 1.0f;
        for (int row = 0; row < size; ++row)
            for (int col = 0; col < size; ++col)
                if (std::hypot(float(col) + 0.5f - centre, float(row) + 0.5f - centre) <= radius)
                    Set(x + col, y + row, c);
    }
    void Set(int x, int y, Rgba c)
    {
        uint8_t* p = &image_.rgba[(size_t(y) * kAtlasSize + x) * 4];
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
        p[3] = c.a;
    }
    const plat::FrameImage& Image() const { return image_; }

  private:
    plat::FrameImage image_;
};

// Cell colours the test looks for in the frames.
inline constexpr Rgba kBoxFill{240, 240, 240}, kTick{40, 170, 60}, kThumb{240, 140, 30},
    kSelection{90, 70, 20}, kPanel{45, 50, 62}, kButton{60, 110, 200}, kButtonOver{100, 160, 240},
    kButtonDisabled{110, 110, 110}, kField{20, 20, 30};

// The cells, in pixels from the top left of the 128 x 128 atlas:
//   buttons      (0, 0)    64 x 16 each, stacked: normal, pressed, pointer over, disabled
//   check box    (64, 0)   16 x 16 each, 2 x 2: clear above, ticked below, pointer over right
//   edit field   (96, 0)   32 x 32
//   selection    (96, 32)  32 x 16, the list's selection frame and the toolbar's outline
//   slider track (0, 64)   64 x 8 each, stacked: normal, pointer over
//   slider thumb (64, 64)  16 x 16 each, side by side: normal, pointer over
//   tool icons   (64, 80)  16 x 16 each, four side by side
//   panel        (0, 96)   32 x 32
//   progress     (32, 96)  64 x 16, a gradient
//   picture      (96, 96)  32 x 32
inline Atlas DrawControlsAtlas()
{
    Atlas a;
    const Rgba buttons[] = {kButton, {30, 60, 130}, kButtonOver, kButtonDisabled};
    for (int i = 0; i < 4; ++i)
        a.Box(0, 16 * i, 64, 16, 3, {200, 215, 240}, buttons[i]);
    const Rgba dark{40, 40, 40}, hot{255, 200, 0};
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 2; ++col) {
            a.Box(64 + 16 * col, 16 * row, 16, 16, 2, col ? hot : dark, kBoxFill);
            if (row == 1)
                a.Fill(64 + 16 * col + 4, 16 * row + 4, 8, 8, kTick);
        }
    a.Box(96, 0, 32, 32, 3, {150, 150, 170}, kField);
    a.Box(96, 32, 32, 16, 2, {255, 210, 80}, kSelection);
    a.Box(0, 64, 64, 8, 1, {20, 20, 20}, {120, 120, 130});
    a.Box(0, 72, 64, 8, 1, {20, 20, 20}, {170, 170, 190});
    a.Box(64, 64, 16, 16, 2, {90, 40, 0}, kThumb);
    a.Box(80, 64, 16, 16, 2, {90, 40, 0}, {255, 200, 90});
    a.Disc(64, 80, 16, {220, 60, 50});
    for (int row = 0; row < 12; ++row) // a triangle, point up
        a.Fill(80 + 7 - row / 2, 82 + row, 2 + row, 1, {70, 200, 90});
    a.Box(96 + 2, 82, 12, 12, 2, {20, 40, 120}, {80, 130, 240});
    for (int row = 0; row < 14; ++row) // a diamond
        a.Fill(112 + 8 - std::min(row, 13 - row) - 1, 81 + row, 2 * std::min(row, 13 - row) + 2, 1,
               {250, 210, 60});
    a.Box(0, 96, 32, 32, 4, {90, 100, 120}, kPanel);
    for (int col = 0; col < 64; ++col)
        a.Fill(32 + col, 96, 1, 16,
               {uint8_t(40 + col * 110 / 63), uint8_t(160 + col * 70 / 63), uint8_t(60 + col * 20 / 63)});
    a.Fill(96, 96, 32, 32, {70, 130, 200}); // sky
    a.Fill(96, 118, 32, 10, {60, 150, 70}); // a field
    a.Disc(104, 100, 16, {250, 220, 80});   // the sun
    return a;
}

// A 16-bit mono PCM WAV of a short decaying tone.
inline std::vector<uint8_t> ToneWav(float hertz, float seconds)
{
    const uint32_t rate = 22050, samples = uint32_t(float(rate) * seconds), bytes = samples * 2;
    std::vector<uint8_t> out;
    auto text = [&](const char* s) { out.insert(out.end(), s, s + 4); };
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(uint8_t(v >> (8 * i)));
    };
    auto u16 = [&](uint32_t v) {
        out.push_back(uint8_t(v));
        out.push_back(uint8_t(v >> 8));
    };
    text("RIFF");
    u32(36 + bytes);
    text("WAVE");
    text("fmt ");
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    text("data");
    u32(bytes);
    for (uint32_t i = 0; i < samples; ++i) {
        const float t = float(i) / float(rate), fade = 1.0f - float(i) / float(samples);
        u16(uint16_t(int16_t(8000.0f * fade * std::sin(6.2831855f * hertz * t))));
    }
    return out;
}

inline void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Builds the folder at the path given.
inline void MakeControlsData(const std::string& folder)
{
    namespace fs = std::filesystem;
    const fs::path data = folder;
    fs::create_directories(data / "gui");
    fs::create_directories(data / "font");
    fs::copy(fs::path(KILN_E2E_FIXTURE) / "gui", data / "gui", fs::copy_options::recursive);
    for (const char* font : {"a_fontsystem14", "TimesNewRomanItalic22"})
        for (const char* ext : {".png", ".lua"}) {
            std::error_code failed;
            fs::copy_file(fs::path(KILN_BUILT_FONTS) / (std::string(font) + ext),
                          data / "font" / (std::string(font) + ext), failed);
            EXPECT_FALSE(failed) << "the build's font " << font << ext << ": " << failed.message();
        }
    EXPECT_TRUE(plat::WritePng((data / "gui" / "controls.png").string(), DrawControlsAtlas().Image()));
    WriteBytes(data / "sound" / "click.wav", ToneWav(880.0f, 0.04f));
    WriteBytes(data / "sound" / "mouse_in.wav", ToneWav(1320.0f, 0.02f));
    WriteBytes(data / "sound" / "typing.wav", ToneWav(2000.0f, 0.01f));
}

} // namespace controls_e2e
