#include "engine/fs/data_manager.h"

#include <algorithm>
#include <cstring>
#include <utf8.h>

#include "engine/fs/byte_stream.h"
#include "engine/fs/file_system.h"
#include "engine/fs/image_readers.h"
#include "engine/fs/safe_write.h"
#include "engine/log/log.h"

namespace kiln
{

namespace
{
// A file's claimed size is trusted for the first allocation only up to this; beyond it the
// buffer grows as the bytes really arrive (an archive's directory can claim any size).
constexpr size_t kFirstRead = size_t(16) << 20;

using Decoder = int (*)(const uint8_t*, size_t, const std::string&, Image&);

Decoder DecoderOf(const std::string& extension)
{
    if (extension == "png")
        return DecodePng;
    if (extension == "jpg" || extension == "alpha")
        return DecodeJpeg;
    if (extension == "pvr")
        return DecodePvr;
    return nullptr;
}

int DecodeUtf16(const uint8_t* bytes, size_t size, const std::string& name, std::string& text)
{
    std::vector<uint16_t> units;
    units.reserve(size / 2);
    for (size_t i = 0; i + 1 < size; i += 2) {
        const uint16_t unit = uint16_t(bytes[i] | bytes[i + 1] << 8);
        if (unit == 0)
            break;
        units.push_back(unit);
    }
    std::string out;
    try {
        utf8::utf16to8(units.begin(), units.end(), std::back_inserter(out));
    } catch (const utf8::exception&) {
        LogMessage("Data Manager", LOG_WARNING, "Invalid UTF-16 in text file %s", name);
        return DATA_FAILED;
    }
    text = std::move(out);
    return DATA_OK;
}

// The bytes are taken as they are, valid UTF-8 or not (a script or locale saved in a
// Latin-1 editor must still load); text is decoded where it is drawn, and that decoding
// passes over damaged bytes.
int TakeBytes(const uint8_t* bytes, size_t size, std::string& text)
{
    const auto* begin = reinterpret_cast<const char*>(bytes);
    text.assign(begin, std::find(begin, begin + size, '\0'));
    return DATA_OK;
}
} // namespace

int cDataManager::ReadWholeFile(const PathRecord& path, std::vector<uint8_t>& bytes, size_t maxBytes)
{
    FileHandle* file = nullptr;
    if (cFileSystem::OpenFile(&file, path, "rb") != FILE_OK)
        return DATA_CANT_OPEN;
    const uint64_t claimed = uint64_t(std::max<int64_t>(cFileSystem::FileSize(file), 0));
    if (claimed > maxBytes) {
        cFileSystem::CloseFile(&file);
        LogMessage("Data Manager", LOG_WARNING, "File %s is larger than %i bytes; not read",
                   ShownPath(path.full), static_cast<long long>(maxBytes));
        return DATA_TOO_LARGE;
    }
    size_t capacity = size_t(std::min<uint64_t>(claimed, kFirstRead));
    size_t got = 0;
    bytes.resize(capacity);
    for (;;) {
        const size_t n = cFileSystem::ReadFile(file, capacity - got, bytes.data() + got, 1);
        got += n;
        if (n == 0 || got < capacity || got >= claimed)
            break;
        capacity = size_t(std::min<uint64_t>(claimed, uint64_t(capacity) * 2));
        bytes.resize(capacity);
    }
    bytes.resize(got);
    cFileSystem::CloseFile(&file);
    return DATA_OK;
}

int cDataManager::WriteWholeFile(const PathRecord& path, const void* bytes, size_t size)
{
    // Every file the game writes replaces the old one whole or not at all.
    return SafeWriteFile(path, bytes, size) == SAFE_WRITE_OK ? DATA_OK : DATA_CANT_OPEN;
}

int cDataManager::ReadImage(Image* image, const PathRecord& path)
{
    if (!image)
        return DATA_FAILED;
    const Decoder decode = DecoderOf(path.extension);
    if (!decode) {
        LogMessage("Data Manager", LOG_WARNING, "Unsupported image type in file %s", ShownPath(path.full));
        return DATA_BAD_FILE;
    }
    std::vector<uint8_t> bytes;
    if (ReadWholeFile(path, bytes) != DATA_OK)
        return DATA_CANT_OPEN;
    // The decoders swap red and blue and widen RGB themselves, as they write the pixels.
    return decode(bytes.data(), bytes.size(), ShownPath(path.full), *image);
}

int cDataManager::DecodeText(const uint8_t* bytes, size_t size, const std::string& name, std::string& text)
{
    if (!bytes || size == 0)
        return DATA_BAD_FILE;
    if (size >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE)
        return DecodeUtf16(bytes + 2, size - 2, name, text);
    if (size >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF)
        return TakeBytes(bytes + 3, size - 3, text);
    return TakeBytes(bytes, size, text);
}

int cDataManager::ReadTextFile(const PathRecord& path, std::string* text, size_t maxBytes)
{
    if (!text)
        return DATA_FAILED;
    std::vector<uint8_t> bytes;
    if (const int read = ReadWholeFile(path, bytes, maxBytes); read != DATA_OK)
        return read;
    return DecodeText(bytes.data(), bytes.size(), ShownPath(path.full), *text);
}

int cDataManager::WriteTextFile(const std::string& text, const PathRecord& path)
{
    return WriteWholeFile(path, text.data(), text.size());
}

int cDataManager::ReadBinaryFile(const PathRecord& path, ByteStream* stream, size_t maxBytes)
{
    if (!stream)
        return DATA_FAILED;
    std::vector<uint8_t> bytes;
    if (const int read = ReadWholeFile(path, bytes, maxBytes); read != DATA_OK)
        return read;
    if (bytes.empty())
        return DATA_BAD_FILE;
    stream->Assign(bytes.data(), bytes.size());
    return DATA_OK;
}

int cDataManager::WriteBinaryFile(const ByteStream* stream, const PathRecord& path)
{
    if (!stream)
        return DATA_FAILED;
    return WriteWholeFile(path, stream->Data(), stream->Size());
}

} // namespace kiln
