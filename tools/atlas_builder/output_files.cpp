/*
 * Encodes a picture to PNG in memory, then puts finished byte strings on disk in two passes. The
 * first pass gives each output its own temporary file; the second starts only when all of them
 * exist and renames them in list order. Disk trouble such as a full volume therefore mostly shows
 * up before any target is touched.
 */
#include "tools/atlas_builder/output_files.h"

#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace atlas_builder
{

namespace
{

void AppendBytes(png_structp png, png_bytep data, png_size_t length)
{
    // The pointer is the string EncodePng registered with png_set_write_fn.
    auto* out = static_cast<std::string*>(png_get_io_ptr(png));
    out->append(reinterpret_cast<const char*>(data), length);
}

void NoFlush(png_structp) {}

// Writes the bytes to a new temporary file beside `path`; its name, or empty on failure.
std::string WriteTemporary(const std::string& path, const std::string& bytes)
{
    std::string name = path + ".tmp-XXXXXX";
    // mkstemp fills in the X's in place, so `name` then holds the real file name. Staying beside
    // the target keeps the later rename within one folder.
    const int fd = mkstemp(name.data());
    if (fd < 0)
        return {};
    // mkstemp makes the file private; an output is as readable as any other file the build writes.
    const mode_t mask = umask(0);
    // The mask can only be read by setting it, so it is put back at once. With a mask of 022 the
    // file gets 0666 & ~022 = 0644.
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        // A signal may interrupt the write before any byte is taken; that is retried, and a short
        // write just continues from `done`.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<size_t>(n);
    }
    const bool ok = done == bytes.size() && fsync(fd) == 0;
    // close comes first in the test so the descriptor is released even when writing or fsync
    // failed.
    if (close(fd) != 0 || !ok) {
        std::remove(name.c_str());
        return {};
    }
    return name;
}

} // namespace

bool EncodePng(const Pixmap& picture, std::string& bytes)
{
    bytes.clear();
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = false;
    // libpng reports errors by jumping back here with a nonzero value; `ok` is then still false
    // and control falls through to the cleanup.
    if (info && setjmp(png_jmpbuf(png)) == 0) {
        png_set_write_fn(png, &bytes, AppendBytes, NoFlush);
        png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width),
                     static_cast<png_uint_32>(picture.height), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < picture.height; ++y)
            png_write_row(png, const_cast<png_bytep>(picture.At(0, y)));
        png_write_end(png, nullptr);
        ok = true;
    }
    png_destroy_write_struct(&png, &info);
    return ok;
}

bool WriteOutputs(const std::vector<OutputFile>& files, std::string& error)
{
    std::vector<std::string> temporaries;
    auto discard = [&] {
        for (const std::string& t : temporaries)
            std::remove(t.c_str());
    };
    for (const OutputFile& file : files) {
        std::error_code ec;
        const std::filesystem::path folder = std::filesystem::path(file.path).parent_path();
        if (!folder.empty())
            std::filesystem::create_directories(folder, ec);
        std::string temporary = WriteTemporary(file.path, file.bytes);
        if (temporary.empty()) {
            error = "can't write " + file.path + ": " + std::strerror(errno);
            discard();
            return false;
        }
        temporaries.push_back(std::move(temporary));
    }
    for (size_t i = 0; i < files.size(); ++i)
        if (std::rename(temporaries[i].c_str(), files[i].path.c_str()) != 0) {
            error = "can't rename a temporary file to " + files[i].path + ": " + std::strerror(errno);
            // The first i temporaries have already been renamed away, so only the rest are
            // removed: failing at i = 2 of 5 removes numbers 2, 3 and 4.
            temporaries.erase(temporaries.begin(), temporaries.begin() + static_cast<std::ptrdiff_t>(i));
            discard();
            return false;
        }
    return true;
}

bool ReadWholeFile(const std::string& path, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream all;
    all << in.rdbuf();
    bytes = all.str();
    // An empty file counts as success: copying nothing marks only `all` as failed, not `in`.
    return !in.bad();
}

} // namespace atlas_builder
