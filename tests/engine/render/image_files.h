#pragma once
// Image files for texture tests: PNG through the graphics layer's writer, JPEG through
// libjpeg at full quality (flat areas come back exactly).
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/fs/image.h"

namespace kiln_test
{

// RGBA bytes, rows from the top.
bool WritePngFile(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
// One byte a pixel (grey) or three (RGB), rows from the top.
bool WriteJpegFile(const std::string& path, int width, int height, int channels,
                   const std::vector<uint8_t>& bytes);
bool WriteTextFile(const std::string& path, const std::string& text);

// A memory image of the format, size and bytes given (level 0 only).
inline kiln::Image MakeImage(int format, int width, int height, const std::vector<uint8_t>& bytes)
{
    kiln::Image image(format, width, height, 1);
    std::copy(bytes.begin(), bytes.end(), image.LevelData(0));
    return image;
}

} // namespace kiln_test
