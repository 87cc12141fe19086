/*
 * Builds the inputs for the file and image tests: zip archives, PNG, JPEG and PVR images, and
 * plain byte buffers. The picture makers return their bytes in memory, and a test writes them to
 * disk with WriteBytes or packs them with WriteZip. Contents are computed from position or seed,
 * so a test can work out any expected pixel by hand and each run gets the same bytes.
 */
#include "fixture_files.h"

#include <csetjmp>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <minizip/zip.h>
#include <png.h>
// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

namespace kiln_test {

bool WriteZip(const std::string& path, const std::vector<ZipEntry>& entries)
{
    // Create mode replaces an archive already at this path, so a test can write the same name
    // twice.
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (!zip)
        return false;
    bool ok = true;
    for (const ZipEntry& e : entries) {
        zip_fileinfo info{};
        // Method 0 means stored, without compression.
        const int method = e.deflate ? Z_DEFLATED : 0;
        const int level = e.deflate ? Z_DEFAULT_COMPRESSION : 0;
        // Once a step has failed, ok skips all later ones, so nothing is written into an entry
        // that did not open.
        ok = ok && zipOpenNewFileInZip(zip, e.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, method, level) == ZIP_OK;
        ok = ok && zipWriteInFileInZip(zip, e.bytes.data(), unsigned(e.bytes.size())) == ZIP_OK;
        ok = ok && zipCloseFileInZip(zip) == ZIP_OK;
    }
    // zipClose stands first so that it runs even after a failure: it releases the archive and
    // writes the central directory.
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}

void WriteBytes(const std::string& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

Bytes ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

Bytes TextBytes(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

Bytes Pattern(size_t size, uint32_t seed)
{
    Bytes out(size);
    uint32_t state = seed;
    for (size_t i = 0; i < size; ++i) {
        // A linear congruential step, so one seed gives one sequence. With seed 1 the first state
        // is 0x41C67EA6, whose top byte 0x41 leaves 1 as the first output.
        state = state * 1103515245u + 12345u;
        // Runs of similar bytes, so deflate has something to do without the data being trivial.
        out[i] = uint8_t((state >> 24) & 0x0F) + uint8_t(i / 4096);
    }
    return out;
}

namespace {
void PngWrite(png_structp png, png_bytep data, png_size_t size)
{
    // The io pointer is the Bytes object handed to png_set_write_fn. libpng calls this many times,
    // so each piece is appended.
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + size);
}

// Given because libpng replaces a null flush callback with its own, which treats the io pointer as
// a FILE.
void PngFlush(png_structp)
{
}

struct PngLayout {
    int colourType, depth, bytesPerPixel;
};

PngLayout LayoutOf(const std::string& kind)
{
    if (kind == "rgba")
        return {PNG_COLOR_TYPE_RGB_ALPHA, 8, 4};
    if (kind == "grey")
        return {PNG_COLOR_TYPE_GRAY, 8, 1};
    if (kind == "grey16")
        return {PNG_COLOR_TYPE_GRAY, 16, 2};
    if (kind == "palette_trns")
        return {PNG_COLOR_TYPE_PALETTE, 8, 1};
    // An unknown kind also ends up here and is made as "rgb".
    return {PNG_COLOR_TYPE_RGB, 8, 3};
}

uint8_t PixelByte(const std::string& kind, int x, int y, int c)
{
    // Palette pixels are indices, 0 and 1 in a checkerboard.
    if (kind == "palette_trns")
        return uint8_t((x + y) & 1);
    // Pixel (3, 2) gives 3, 2, 1, 200. "grey" takes just the x; "grey16" takes x as the high byte
    // and y as the low one.
    const uint8_t v[4] = {uint8_t(x), uint8_t(y), uint8_t(x ^ y), uint8_t(200)};
    return v[c % 4];
}
} // namespace

Bytes MakePng(int width, int height, const std::string& kind)
{
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    const PngLayout layout = LayoutOf(kind);
    std::vector<Bytes> rows(size_t(height), Bytes(size_t(width * layout.bytesPerPixel)));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < layout.bytesPerPixel; ++c)
                rows[size_t(y)][size_t(x * layout.bytesPerPixel + c)] = PixelByte(kind, x, y, c);
    // These point into rows, which must not be resized until the image is written.
    std::vector<png_bytep> rowPointers;
    for (auto& r : rows)
        rowPointers.push_back(r.data());
    // libpng reports an error by jumping back here. The vectors are built beforehand, so the jump
    // skips no destructor, and the partly filled out is dropped.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, PngWrite, PngFlush);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), layout.depth, layout.colourType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (kind == "palette_trns") {
        png_color palette[2] = {{10, 20, 30}, {40, 50, 60}};
        // One alpha value covers index 0; an index without a value, here 1, is opaque.
        png_byte alpha[1] = {0};
        png_set_PLTE(png, info, palette, 2);
        png_set_tRNS(png, info, alpha, 1, nullptr);
    }
    // Writes the chunks that come before the image data, so the palette and its alpha must be set
    // by now.
    png_write_info(png, info);
    png_write_image(png, rowPointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

Bytes MakeJpeg(int width, int height, bool grey, int quality)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // The standard handler ends the process on a fatal error, so there is no failure path below.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates the buffer itself and sets its address and size by the end of compression.
    // It has to be released with free.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = grey ? 1 : 3;
    info.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    // The defaults depend on the input colour space, so that has to be set first.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    Bytes row(size_t(width * info.input_components));
    while (info.next_scanline < info.image_height) {
        const int y = int(info.next_scanline);
        // Pixel (8, 4) at width 16 gives 8 * 255 / 16 = 127, plus 4, 8 and 12: red 131, green 135,
        // blue 139.
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < info.input_components; ++c)
                row[size_t(x * info.input_components + c)] = uint8_t((x * 255 / width + y * (c + 1)) & 0xFF);
        JSAMPROW p = row.data();
        jpeg_write_scanlines(&info, &p, 1);
    }
    jpeg_finish_compress(&info);
    Bytes out(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return out;
}

Bytes MakePvr(uint32_t width, uint32_t height, uint32_t pixelType, bool alpha, size_t dataBytes, uint32_t identifier)
{
    Bytes out(52, 0);
    // Stores 32-bit fields with the low byte first, whatever the host's byte order.
    auto put = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out[at + size_t(i)] = uint8_t(v >> (8 * i));
    };
    put(0, 52);
    // Height comes before width in this header, the reverse of the parameters.
    put(4, height);
    put(8, width);
    put(16, pixelType | 0x8000);
    put(40, alpha ? 0xFF000000u : 0);
    put(44, identifier);
    // The length is the caller's choice and is not checked against the size, so a file cut short
    // can be made.
    out.insert(out.end(), dataBytes, 0xAB);
    return out;
}

} // namespace kiln_test
