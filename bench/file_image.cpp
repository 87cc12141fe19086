// Whole-file reads from a folder and from stored and deflated zip entries, and PNG and JPEG
// decoding, as bytes per second. File reads count the file's bytes; decodes count the
// decoded picture's bytes (four per pixel once ReadImage has widened it).
//
// Beside each decoder runs a reference on the same bytes in the same run: zlib inflating
// the entry's deflate stream and checking its CRC as minizip does, and libpng and libjpeg
// called directly from memory, producing what ReadImage produces (blue first, RGB widened
// to four bytes with 255) through the libraries' own conversions. The ratio of the two
// times is the engine's overhead.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

#include "engine/fs/data_manager.h"
#include "engine/fs/fixture_files.h"

using namespace kiln;

namespace {

// Four mebibytes, 4,194,304 bytes: the length of data.bin, which every read must return in full
// and by which the throughput is counted.
constexpr size_t kFileBytes = size_t(4) << 20;
constexpr int kSide = 1024;

// Holds the files on disk for the engine's readers and the same bytes in memory for the
// references, so a reference never touches the disk while it is timed.
struct Fixture {
    std::string folder;
    kiln_test::Bytes data, deflated, png, jpeg;
    Fixture()
    {
        folder = (std::filesystem::temp_directory_path() / "kiln-bench-file-image").string();
        // Leftovers of a run that ended without its destructor are cleared first, so the folder
        // holds only what is written below.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        data = kiln_test::Pattern(kFileBytes);
        kiln_test::WriteBytes(folder + "/data.bin", data);
        // The last field of an entry picks deflate (true) or plain storage (false). The program
        // stops if either archive can't be written, since the zip benchmarks would have nothing to
        // read.
        if (!kiln_test::WriteZip(folder + "/stored.zip", {{"data.bin", data, false}}) ||
            !kiln_test::WriteZip(folder + "/deflated.zip", {{"data.bin", data, true}}))
            std::abort();
        deflated = RawDeflate(data);
        png = kiln_test::MakePng(kSide, kSide, "rgb");
        jpeg = kiln_test::MakeJpeg(kSide, kSide, false, 90);
        kiln_test::WriteBytes(folder + "/picture.png", png);
        kiln_test::WriteBytes(folder + "/picture.jpg", jpeg);
    }
    // The only instance is the static in Files(), so the folder is removed as the program exits.
    ~Fixture() { std::filesystem::remove_all(folder); }

    // The stream minizip's writer stores: raw deflate at the default level.
    static kiln_test::Bytes RawDeflate(const kiln_test::Bytes& in)
    {
        z_stream z{};
        // Negative window bits ask for raw deflate, with no zlib header or checksum around it, as
        // zip entries hold it. InflateReference has to pass the same negative value to read the
        // stream back.
        if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
            std::abort();
        // deflateBound gives the largest size the output can reach, so one call with Z_FINISH
        // completes the stream. With a smaller buffer deflate would stop early and not return
        // Z_STREAM_END.
        kiln_test::Bytes out(deflateBound(&z, uLong(in.size())));
        z.next_in = const_cast<Bytef*>(in.data());
        z.avail_in = uInt(in.size());
        z.next_out = out.data();
        z.avail_out = uInt(out.size());
        if (deflate(&z, Z_FINISH) != Z_STREAM_END)
            std::abort();
        // Cuts the worst-case buffer down to the bytes really written; InflateReference takes the
        // vector's size as the length of its input.
        out.resize(z.total_out);
        deflateEnd(&z);
        return out;
    }
};

const Fixture& Files()
{
    // Built by the first call and shared by all benchmarks after that; it is const, so no
    // benchmark can change another's input.
    static const Fixture fixture;
    return fixture;
}

void ReadWhole(benchmark::State& state, const std::string& relative)
{
    // An archive appears in the path like a folder: "stored.zip/data.bin" names the entry data.bin
    // inside stored.zip.
    const PathRecord path(Files().folder + "/" + relative);
    std::vector<uint8_t> bytes;
    for (auto _ : state) {
        // The size is checked along with the result code because the throughput below assumes that
        // each iteration delivered all kFileBytes.
        if (cDataManager::ReadWholeFile(path, bytes) != DATA_OK || bytes.size() != kFileBytes)
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kFileBytes));
}

void DecodeImage(benchmark::State& state, const std::string& relative)
{
    const PathRecord path(Files().folder + "/" + relative);
    const int64_t fileBytes = int64_t(std::filesystem::file_size(Files().folder + "/" + relative));
    int64_t decoded = 0;
    for (auto _ : state) {
        // Made anew in each iteration, so allocating and freeing the picture is part of the time,
        // as it is in the libpng and libjpeg references.
        Image image;
        if (cDataManager::ReadImage(&image, path) != DATA_OK)
            state.SkipWithError("decode failed");
        // For the 1024 x 1024 pictures at four bytes a pixel this is 4,194,304 bytes, the figure
        // the references use too.
        decoded = image.LevelSize(0);
        benchmark::DoNotOptimize(image.LevelData(0));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * decoded);
    state.counters["file_bytes"] = double(fileBytes);
}

// zlib alone: the deflate stream inflated from memory into one buffer, its CRC computed.
bool InflateReference(const kiln_test::Bytes& in, std::vector<uint8_t>& out)
{
    z_stream z{};
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
        return false;
    z.next_in = const_cast<Bytef*>(in.data());
    z.avail_in = uInt(in.size());
    // The output is never grown here: the caller must size it to the exact inflated length
    // beforehand.
    z.next_out = out.data();
    z.avail_out = uInt(out.size());
    const int code = inflate(&z, Z_FINISH);
    inflateEnd(&z);
    // Handing the checksum to DoNotOptimize keeps the compiler from dropping the calculation, as
    // the value is compared with nothing.
    benchmark::DoNotOptimize(crc32(0, out.data(), uInt(out.size())));
    // Both tests are needed: the stream must have reached its end, and it must have filled the
    // buffer exactly. A valid but shorter stream fails the second.
    return code == Z_STREAM_END && z.total_out == out.size();
}

// A read position over bytes owned by the caller; pos never passes size.
struct PngSource {
    const uint8_t* bytes;
    size_t size, pos;
};

void PngRead(png_structp png, png_bytep out, png_size_t count)
{
    auto* s = static_cast<PngSource*>(png_get_io_ptr(png));
    // Comparing with what is left can't wrap, since pos stays within size: with 100 bytes and pos
    // 90, a request for 20 exceeds the remaining 10. png_error doesn't return but jumps to the
    // setjmp in PngReference.
    if (count > s->size - s->pos)
        png_error(png, "short");
    std::memcpy(out, s->bytes + s->pos, count);
    s->pos += count;
}

// libpng alone: the RGB picture read from memory into one buffer, blue first with a filler.
bool PngReference(const kiln_test::Bytes& file, std::unique_ptr<uint8_t[]>& pixels)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    PngSource source{file.data(), file.size(), 0};
    // Declared ahead of setjmp, so an error jump doesn't leave its scope without running the
    // destructor.
    std::vector<png_bytep> rows;
    // setjmp gives 0 when first passed; a later libpng error comes back here with a nonzero value,
    // and both structs are released before the failure is reported.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &source, PngRead);
    png_read_info(png, info);
    png_set_bgr(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    // Must follow the two conversions and precede the row size query: it makes libpng report the
    // converted layout, 1024 * 4 = 4096 bytes a row instead of 3072 for plain RGB.
    png_read_update_info(png, info);
    const size_t rowBytes = png_get_rowbytes(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    // Plain new leaves the bytes uninitialised, where make_unique would first clear the whole
    // picture and add that to the time.
    pixels.reset(new uint8_t[rowBytes * height]);
    rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = pixels.get() + y * rowBytes;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

// libjpeg alone: the picture decoded from memory into one buffer as blue, green, red, 255.
bool JpegReference(const kiln_test::Bytes& file, std::unique_ptr<uint8_t[]>& pixels)
{
    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    // The error manager has to be in place before the decompressor is created, since creation can
    // already report errors. The standard one ends the process on a fatal error, so there is no
    // jump target here as in PngReference.
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, file.data(), static_cast<unsigned long>(file.size()));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // Belongs between reading the header, which sets a default colour space, and starting the
    // decompression, which fixes the output format. The fourth byte comes out as 255.
    info.out_color_space = JCS_EXT_BGRA;
    jpeg_start_decompress(&info);
    const size_t rowBytes = size_t(info.output_width) * 4;
    pixels.reset(new uint8_t[rowBytes * info.output_height]);
    JSAMPROW rows[16];
    while (info.output_scanline < info.output_height) {
        // Asks for at most 16 rows, or fewer at the bottom: with 10 rows left it asks for 10.
        // libjpeg may deliver fewer than asked and advances output_scanline by the true number, so
        // the row pointers are worked out again each time.
        JDIMENSION count = std::min<JDIMENSION>(16, info.output_height - info.output_scanline);
        for (JDIMENSION i = 0; i < count; ++i)
            rows[i] = pixels.get() + size_t(info.output_scanline + i) * rowBytes;
        jpeg_read_scanlines(&info, rows, count);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

void BM_ReadFromFolder(benchmark::State& state) { ReadWhole(state, "data.bin"); }
void BM_ReadStoredZipEntry(benchmark::State& state) { ReadWhole(state, "stored.zip/data.bin"); }
void BM_ReadDeflatedZipEntry(benchmark::State& state) { ReadWhole(state, "deflated.zip/data.bin"); }
void BM_DecodePng1024(benchmark::State& state) { DecodeImage(state, "picture.png"); }
void BM_DecodeJpeg1024(benchmark::State& state) { DecodeImage(state, "picture.jpg"); }

void BM_ReferenceZlibInflate(benchmark::State& state)
{
    // Sized once outside the loop: InflateReference needs the full length in advance, and the
    // allocation stays out of the time.
    std::vector<uint8_t> out(kFileBytes);
    for (auto _ : state)
        if (!InflateReference(Files().deflated, out))
            state.SkipWithError("inflate failed");
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kFileBytes));
}

void BM_ReferenceLibpng1024(benchmark::State& state)
{
    for (auto _ : state) {
        std::unique_ptr<uint8_t[]> pixels;
        if (!PngReference(Files().png, pixels))
            state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(pixels.get());
    }
    // Counts decoded bytes as DecodeImage does, so the two rates compare directly. The 64-bit
    // iteration count comes first in the product; in plain int it would overflow from 512
    // iterations on.
    state.SetBytesProcessed(int64_t(state.iterations()) * kSide * kSide * 4);
}

void BM_ReferenceLibjpeg1024(benchmark::State& state)
{
    for (auto _ : state) {
        std::unique_ptr<uint8_t[]> pixels;
        if (!JpegReference(Files().jpeg, pixels))
            state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(pixels.get());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kSide * kSide * 4);
}

// Each reference is registered right after the engine's benchmark it is measured against, so the
// pairs stand together in the results.
BENCHMARK(BM_ReadFromFolder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadStoredZipEntry)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadDeflatedZipEntry)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceZlibInflate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodePng1024)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceLibpng1024)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeJpeg1024)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceLibjpeg1024)->Unit(benchmark::kMillisecond);

} // namespace
