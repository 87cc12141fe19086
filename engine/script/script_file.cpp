/*
 * Loads a script file into memory and turns it into UTF-8 without a byte-order mark.
 * ReadScriptText reads the raw bytes first and then picks the path by the leading mark; a file
 * with neither mark passes through unchanged, with no check of its encoding.
 */
#include "engine/script/script_file.h"

#include <cstdio>
#include <utf8.h>
#include <vector>

#include "engine/text/strings.h"
#include "platform/os/os.h"

namespace kiln {

namespace {

bool ReadWholeFile(const std::string& path, std::string& bytes)
{
    FILE* file = plat::OpenFile(path, "rb");
    if (!file)
        return false;
    bytes.clear();
    char buffer[16384];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.append(buffer, n);
    // fread returns 0 both at the end and on an error; only ferror tells a complete read from a
    // broken one.
    const bool ok = !std::ferror(file);
    std::fclose(file);
    return ok;
}

// UTF-16 LE after its byte-order mark; a trailing odd byte is dropped.
std::string Utf16LeToUtf8(const std::string& bytes)
{
    std::vector<wchar_t> units;
    units.reserve(bytes.size() / 2 + 1);
    // Starts after the mark: FF FE 41 00 gives the single unit 0x0041.
    for (size_t i = 2; i + 1 < bytes.size(); i += 2)
        units.push_back(static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]) |
                                             static_cast<unsigned char>(bytes[i + 1]) << 8));
    units.push_back(0);
    return Utf16ToUtf8(units);
}

} // namespace

bool ReadScriptText(const PathRecord& path, std::string& text)
{
    if (path.full.empty())
        return false;
    std::string bytes;
    if (!ReadWholeFile(path.full, bytes))
        return false;
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        static_cast<unsigned char>(bytes[1]) == 0xFE) {
        try {
            text = Utf16LeToUtf8(bytes);
        } catch (const utf8::exception&) {
            // The conversion threw before the assignment, so text keeps its old value.
            return false;
        }
        return true;
    }
    if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
        bytes.erase(0, 3);
    text = std::move(bytes);
    return true;
}

} // namespace kiln
