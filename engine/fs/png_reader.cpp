// PNG files through libpng's read API, fed from memory by a read callback.
#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <new>
#include <png.h>
#include <vector>

#include "engine/fs/image_readers.h"
#include "engine/log/log.h"

namespace kiln {

namespace {
// zlib's deflate never expands more than 1032 to 1, so the raw rows of a real file fit in
// 1032 times its bytes; a header that claims more is a lie, refused before any allocation.
constexpr uint64_t kDeflateExpansion = 1032;
// No chunk's data can be longer than the file, but libpng allocates a chunk's buffer from
// its stated length before reading it. So no single allocation of libpng's may exceed the
// file's bytes and this much more, room for its rows (at most 16384 pixels of eight bytes),
// tables and inflate state.
constexpr size_t kAllocationSlack = size_t(1) << 20;
// Compressed text and profile chunks are inflated under this bound, or the file's size if
// larger.
constexpr size_t kChunkFloor = size_t(64) << 10;
// Text chunks, suggested palettes and unknown chunks are cached by libpng and never read
// here, so a handful is plenty.
constexpr png_uint_32 kChunkCacheMax = 32;

// Everything that must outlive a longjmp out of libpng lives here, in the caller's frame.
struct PngDecode {
    const uint8_t* bytes;
    size_t size;
    size_t pos;
    const std::string* name;
    std::string error;
    std::unique_ptr<uint8_t[]> pixels;
    std::vector<png_bytep> rows;
    int32_t width = 0, height = 0, format = PF_UNKNOWN;
    int code = 0;
};

png_voidp Allocate(png_structp png, png_alloc_size_t bytes)
{
    const auto* d = static_cast<const PngDecode*>(png_get_mem_ptr(png));
    if (bytes > d->size + kAllocationSlack)
        return nullptr; // libpng fails the chunk or the decode as out of memory
    return std::malloc(bytes);
}

void Free(png_structp, png_voidp block)
{
    std::free(block);
}

void ReadBytes(png_structp png, png_bytep out, png_size_t count)
{
    auto* d = static_cast<PngDecode*>(png_get_io_ptr(png));
    if (count > d->size - d->pos)
        png_error(png, "Read past the end of the file");
    std::memcpy(out, d->bytes + d->pos, count);
    d->pos += count;
}

void OnError(png_structp png, png_const_charp message)
{
    auto* d = static_cast<PngDecode*>(png_get_error_ptr(png));
    d->error = message ? message : "";
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp)
{
    // Warnings (unknown chunks, odd profiles) do not stop a decode and are not the player's
    // concern.
}

void LimitAllocations(png_structp png, size_t fileBytes)
{
    png_set_chunk_malloc_max(png, std::max(fileBytes, kChunkFloor));
    png_set_chunk_cache_max(png, kChunkCacheMax);
    png_set_user_limits(png, png_uint_32(kMaxImageSide), png_uint_32(kMaxImageSide));
}

// libpng refuses a header beyond its user limits itself; it is the same bad size as one
// the reader refuses after the header.
bool HeaderTooLarge(png_structp png, png_infop info)
{
    return png_get_image_width(png, info) > png_uint_32(kMaxImageSide) ||
           png_get_image_height(png, info) > png_uint_32(kMaxImageSide);
}

void LogBadSize(const std::string& name)
{
    LogMessage("Data Manager", LOG_WARNING, "Invalid PNG format: Bad image size in file %s", name);
}

// RGB rows come out with a filler byte, so they are four bytes a pixel.
int32_t FormatOfColourType(int colourType)
{
    switch (colourType) {
    case PNG_COLOR_TYPE_GRAY: return PF_L8;
    case PNG_COLOR_TYPE_RGB: return PF_R8G8B8X8;
    case PNG_COLOR_TYPE_GRAY_ALPHA: return PF_L8A8;
    case PNG_COLOR_TYPE_RGB_ALPHA: return PF_R8G8B8A8;
    default: return PF_UNKNOWN;
    }
}

void SetTransformations(png_structp png, png_infop info)
{
    const int depth = png_get_bit_depth(png, info);
    const int colourType = png_get_color_type(png, info);
    if (depth == 16)
        png_set_strip_16(png);
    if (colourType == PNG_COLOR_TYPE_PALETTE && depth <= 8)
        png_set_palette_to_rgb(png);
    if (colourType == PNG_COLOR_TYPE_GRAY && depth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    const bool transparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (transparency)
        png_set_tRNS_to_alpha(png);
    // Colour comes out in the device's order and width: blue first, and RGB without alpha
    // given a fourth byte of 255.
    if (colourType & PNG_COLOR_MASK_COLOR)
        png_set_bgr(png);
    if ((colourType == PNG_COLOR_TYPE_RGB || colourType == PNG_COLOR_TYPE_PALETTE) && !transparency)
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    double fileGamma = 0.45455;
    if (!png_get_gAMA(png, info, &fileGamma))
        fileGamma = 0.45455;
    png_set_gamma(png, 2.2, fileGamma);
    png_set_interlace_handling(png);
}

// The raw rows as stored (before any transformation): one filter byte per row.
uint64_t RawBytes(png_structp png, png_infop info)
{
    const uint64_t bits = uint64_t(png_get_image_width(png, info)) * png_get_channels(png, info) *
                          png_get_bit_depth(png, info);
    return ((bits + 7) / 8 + 1) * png_get_image_height(png, info);
}

// Only plain values and the decode record are touched after setjmp, so nothing with a
// destructor is skipped when libpng jumps back here.
void Decode(PngDecode& d, png_structp png, png_infop info)
{
    if (setjmp(png_jmpbuf(png))) {
        if (HeaderTooLarge(png, info)) {
            LogBadSize(*d.name);
            d.code = 3;
            return;
        }
        LogMessage("Data Manager", LOG_WARNING, "Internal error in PNG file %s: %s", *d.name, d.error);
        d.code = 4;
        return;
    }
    LimitAllocations(png, d.size);
    png_set_read_fn(png, &d, ReadBytes);
    png_set_sig_bytes(png, 8);
    png_read_info(png, info);
    const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    if (!ImageSideFits(w) || !ImageSideFits(h) || !DecodedSizeFits(RawBytes(png, info), d.size, kDeflateExpansion, 0)) {
        LogBadSize(*d.name);
        d.code = 3;
        return;
    }
    SetTransformations(png, info);
    png_read_update_info(png, info);
    d.width = int32_t(w);
    d.height = int32_t(h);
    d.format = FormatOfColourType(png_get_color_type(png, info));
    const size_t rowBytes = png_get_rowbytes(png, info);
    if (d.format == PF_UNKNOWN || int64_t(rowBytes) * h != ImageByteSize(d.width, PixelFormat::FromId(d.format), d.height)) {
        LogMessage("Data Manager", LOG_WARNING, "Internal error in PNG file %s: %s", *d.name, "unexpected row layout");
        d.code = 4;
        return;
    }
    d.pixels.reset(new (std::nothrow) uint8_t[rowBytes * h]);
    d.rows.resize(h);
    if (!d.pixels) {
        LogMessage("Data Manager", LOG_WARNING, "Internal error in PNG file %s: %s", *d.name, "out of memory");
        d.code = 4;
        return;
    }
    for (png_uint_32 y = 0; y < h; ++y)
        d.rows[y] = d.pixels.get() + size_t(y) * rowBytes;
    png_read_image(png, d.rows.data());
    png_read_end(png, nullptr);
}
} // namespace

int DecodePng(const uint8_t* bytes, size_t size, const std::string& name, Image& image)
{
    if (size < 8 || png_sig_cmp(bytes, 0, 8) != 0) {
        LogMessage("Data Manager", LOG_WARNING, "Invalid PNG format: Unknown signature in file %s", name);
        return 3;
    }
    PngDecode d{bytes, size, 8, &name, {}, {}, {}, 0, 0, PF_UNKNOWN, 0};
    png_structp png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, &d, OnError, OnWarning, &d, Allocate, Free);
    if (!png) {
        LogMessage("Data Manager", LOG_WARNING, "Create 'png_struct' - failed");
        return 4;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        LogMessage("Data Manager", LOG_WARNING, "Create 'png_info' - failed");
        png_destroy_read_struct(&png, nullptr, nullptr);
        return 4;
    }
    Decode(d, png, info);
    png_destroy_read_struct(&png, &info, nullptr);
    if (d.code != 0)
        return d.code;
    image.Assign(d.format, d.width, d.height, std::move(d.pixels));
    return 0;
}

} // namespace kiln
