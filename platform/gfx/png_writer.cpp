/*
 * Encodes one RGBA frame as an 8-bit PNG through libpng.
 */
#include "platform/gfx/png_writer.h"

#include <png.h>

#include <cstdio>

namespace plat
{

bool WritePng(const std::string& path, const FrameImage& frame)
{
    // Checked before opening, so a bad frame doesn't truncate an existing file. A 2x2 frame needs
    // 16 bytes.
    if (frame.width <= 0 || frame.height <= 0 || frame.rgba.size() < size_t(frame.width) * frame.height * 4)
        return false;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // With no error handler given, libpng jumps back here when a later call fails, and this branch
    // then cleans up.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, png_uint_32(frame.width), png_uint_32(frame.height), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < frame.height; ++y)
        png_write_row(png, frame.rgba.data() + size_t(y) * frame.width * 4);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered bytes may reach the disk only now, so a failed close counts as a failed write.
    return std::fclose(file) == 0;
}

} // namespace plat
