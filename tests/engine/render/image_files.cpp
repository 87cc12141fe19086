/*
 * Writes the PNG, JPEG and text files that tests then load from disk, each call producing one
 * whole file and reporting success as a bool. PNG pixels go to the graphics layer's writer, while
 * JPEG rows are fed to libjpeg one at a time.
 */
#include "image_files.h"

#include <cstdio>

#include <jpeglib.h>

#include "platform/gfx/png_writer.h"

namespace kiln_test
{

bool WritePngFile(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba)
{
    plat::FrameImage frame;
    frame.width = width;
    frame.height = height;
    frame.rgba = rgba;
    return plat::WritePng(path, frame);
}

bool WriteJpegFile(const std::string& path, int width, int height, int channels,
                   const std::vector<uint8_t>& bytes)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    // The standard handler ends the process on a fatal libjpeg error, so false covers only opening
    // and closing the file.
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = channels;
    info.in_color_space = channels == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    jpeg_start_compress(&info, TRUE);
    for (int y = 0; y < height; ++y) {
        // libjpeg wants a non-const row but only reads it.
        JSAMPROW row = const_cast<JSAMPROW>(&bytes[size_t(y) * width * channels]);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // Closing writes out what is still buffered, so its result counts.
    return std::fclose(file) == 0;
}

bool WriteTextFile(const std::string& path, const std::string& text)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    std::fwrite(text.data(), 1, text.size(), file);
    return std::fclose(file) == 0;
}

} // namespace kiln_test
