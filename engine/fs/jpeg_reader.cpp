// JPEG files through libjpeg's 6b API, fed from memory, with every decoder error turned
// into a load failure of the image.
#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <new>

#include <jpeglib.h>
#include <jerror.h>

#include "engine/fs/image_readers.h"
#include "engine/log/log.h"

namespace kiln {

namespace {
// A cut-off file still decodes (the decoder fills the rest), so the file's size alone does
// not bound the picture. Real files stay far below 1024 decoded bytes per file byte; small
// pictures are allowed whatever their file size.
constexpr uint64_t kJpegExpansion = 1024;
constexpr uint64_t kJpegSmallPicture = uint64_t(4) << 20;

// libjpeg's own working memory: a progressive file keeps every coefficient of the picture
// (two bytes a sample of each component, blocks padded to 16 pixels); beyond that it needs
// little.
constexpr uint64_t kJpegWorkingFloor = uint64_t(16) << 20;

constexpr JDIMENSION kRowsPerRead = 16;

const JOCTET kEndOfImage[2] = {0xFF, JPEG_EOI};

struct ErrorManager {
    jpeg_error_mgr standard;
    jmp_buf jump;
};

struct MemorySource {
    jpeg_source_mgr pub;
    const uint8_t* bytes;
    size_t size;
    bool started;
};

void OnErrorExit(j_common_ptr info)
{
    longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

void OnOutputMessage(j_common_ptr)
{
    // The failure itself is logged by the reader; warnings such as a premature end of the
    // file are expected for cut-off files.
}

void InitSource(j_decompress_ptr info)
{
    reinterpret_cast<MemorySource*>(info->src)->started = false;
}

boolean FillInput(j_decompress_ptr info)
{
    auto* src = reinterpret_cast<MemorySource*>(info->src);
    if (!src->started && src->size > 0) {
        src->pub.next_input_byte = src->bytes;
        src->pub.bytes_in_buffer = src->size;
        src->started = true;
        return TRUE;
    }
    if (!src->started)
        ERREXIT(info, JERR_INPUT_EMPTY);
    // Past the end: an end-of-image marker lets a truncated file finish.
    WARNMS(info, JWRN_JPEG_EOF);
    src->pub.next_input_byte = kEndOfImage;
    src->pub.bytes_in_buffer = 2;
    return TRUE;
}

void SkipInput(j_decompress_ptr info, long count)
{
    auto* src = reinterpret_cast<MemorySource*>(info->src);
    if (count <= 0)
        return;
    while (count > long(src->pub.bytes_in_buffer)) {
        count -= long(src->pub.bytes_in_buffer);
        FillInput(info);
    }
    src->pub.next_input_byte += count;
    src->pub.bytes_in_buffer -= size_t(count);
}

void TermSource(j_decompress_ptr)
{
}

// Everything that must outlive a longjmp out of libjpeg lives here, in the caller's frame.
struct JpegDecode {
    jpeg_decompress_struct info;
    ErrorManager errors;
    MemorySource source;
    const std::string* name;
    std::unique_ptr<uint8_t[]> pixels;
    int32_t width = 0, height = 0, format = PF_UNKNOWN;
    int code = 0;
    bool created = false;
};

// Grey stays one byte a pixel; colour comes out in the device's order and width (blue
// first, a fourth byte of 255), written by libjpeg straight into the image. Other colour
// spaces (CMYK) are decoded as they are and have no format.
void ChooseOutput(jpeg_decompress_struct& info)
{
    if (info.out_color_space == JCS_RGB) {
        info.out_color_space = JCS_EXT_BGRA;
        jpeg_calc_output_dimensions(&info);
    }
}

int32_t FormatOfOutput(J_COLOR_SPACE space)
{
    return space == JCS_GRAYSCALE ? PF_L8 : space == JCS_EXT_BGRA ? PF_R8G8B8X8 : PF_UNKNOWN;
}

void LimitWorkingMemory(jpeg_decompress_struct& info)
{
    const uint64_t samples = (uint64_t(info.image_width) + 16) * (uint64_t(info.image_height) + 16);
    info.mem->max_memory_to_use = long(samples * 2 * uint64_t(info.num_components) + kJpegWorkingFloor);
}

bool HeaderFits(JpegDecode& d, size_t fileBytes)
{
    if (!ImageSideFits(d.info.image_width) || !ImageSideFits(d.info.image_height))
        return false;
    jpeg_calc_output_dimensions(&d.info);
    const uint64_t bytes = uint64_t(d.info.output_width) * d.info.output_components * d.info.output_height;
    return DecodedSizeFits(bytes, fileBytes, kJpegExpansion, kJpegSmallPicture);
}

// Only plain values and the decode record are touched after setjmp, so nothing with a
// destructor is skipped when libjpeg jumps back here.
void Decode(JpegDecode& d, const uint8_t* bytes, size_t size)
{
    d.info.err = jpeg_std_error(&d.errors.standard);
    d.errors.standard.error_exit = OnErrorExit;
    d.errors.standard.output_message = OnOutputMessage;
    if (setjmp(d.errors.jump)) {
        LogMessage("Data Manager", LOG_WARNING, "Internal error in JPEG file: %s", *d.name);
        d.code = 4;
        return;
    }
    jpeg_create_decompress(&d.info);
    d.created = true;
    d.source = {{}, bytes, size, false};
    d.source.pub.init_source = InitSource;
    d.source.pub.fill_input_buffer = FillInput;
    d.source.pub.skip_input_data = SkipInput;
    d.source.pub.resync_to_restart = jpeg_resync_to_restart;
    d.source.pub.term_source = TermSource;
    d.info.src = &d.source.pub;
    jpeg_read_header(&d.info, TRUE);
    if (!HeaderFits(d, size)) {
        LogMessage("Data Manager", LOG_WARNING, "Invalid JPEG format: Bad image size in file %s", *d.name);
        d.code = 3;
        return;
    }
    LimitWorkingMemory(d.info);
    ChooseOutput(d.info);
    const size_t rowBytes = size_t(d.info.output_width) * size_t(d.info.output_components);
    d.pixels.reset(new (std::nothrow) uint8_t[rowBytes * d.info.output_height]);
    if (!d.pixels) {
        LogMessage("Data Manager", LOG_WARNING, "Internal error in JPEG file: %s", *d.name);
        d.code = 4;
        return;
    }
    jpeg_start_decompress(&d.info);
    // Several rows a call: libjpeg then writes a whole group of upsampled rows straight
    // into the image instead of through a spare row.
    JSAMPROW rows[kRowsPerRead];
    while (d.info.output_scanline < d.info.output_height) {
        const JDIMENSION first = d.info.output_scanline;
        const JDIMENSION count = std::min<JDIMENSION>(kRowsPerRead, d.info.output_height - first);
        for (JDIMENSION i = 0; i < count; ++i)
            rows[i] = d.pixels.get() + size_t(first + i) * rowBytes;
        jpeg_read_scanlines(&d.info, rows, count);
    }
    jpeg_finish_decompress(&d.info);
    d.width = int32_t(d.info.output_width);
    d.height = int32_t(d.info.output_height);
    d.format = FormatOfOutput(d.info.out_color_space);
}
} // namespace

int DecodeJpeg(const uint8_t* bytes, size_t size, const std::string& name, Image& image)
{
    auto d = std::make_unique<JpegDecode>();
    d->name = &name;
    Decode(*d, bytes, size);
    if (d->created)
        jpeg_destroy_decompress(&d->info);
    if (d->code != 0)
        return d->code;
    // A picture of another component count has no format; it keeps no bytes.
    if (d->format == PF_UNKNOWN)
        image.Create(1, PF_UNKNOWN, d->width, d->height);
    else
        image.Assign(d->format, d->width, d->height, std::move(d->pixels));
    return 0;
}

} // namespace kiln
