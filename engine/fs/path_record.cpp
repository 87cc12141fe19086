/*
 * Splits a path into drive, archive, directory, name and extension, and joins the parts back into
 * one normalised string. Text from the constructors, Assign and Append goes through Split, which
 * fills the parts, and then Join, which rebuilds full from them. Split alone leaves full as it
 * was, so a caller that uses it or edits a part must call Join afterwards.
 */
#include "engine/fs/path_record.h"

#include <algorithm>
#include <cstring>

#include "platform/os/os.h"

namespace kiln
{

// Read whenever a path is split, so a record built earlier does not follow a later change.
std::string g_ExePath;
std::string g_StaticPath;
std::string g_AppPath;
std::string g_UserPath;

std::string ExpandPathMacros(const std::string& text)
{
    const size_t at = text.find('{');
    if (at == std::string::npos)
        return text;
    const struct {
        const char* macro;
        const std::string* value;
    } macros[] = {
        {"{ExePath}", &g_ExePath},
        {"{StaticPath}", &g_StaticPath},
        {"{AppPath}", &g_AppPath},
        {"{UserPath}", &g_UserPath},
    };
    // At most one macro is replaced, and the inserted value is not searched again.
    for (const auto& m : macros) {
        const size_t len = std::strlen(m.macro);
        if (text.compare(at, len, m.macro) == 0) {
            std::string out = text;
            out.replace(at, len, *m.value);
            return out;
        }
    }
    return text;
}

std::string ShownPath(const std::string& path)
{
    return plat::ToOsPath(path);
}

PathRecord::PathRecord(const char* text)
{
    Assign(text);
}

PathRecord::PathRecord(const std::string& text)
{
    Split(text);
    Join();
}

PathRecord::PathRecord(const PathRecord& base, const std::string& suffix)
{
    Append(suffix, *this, base);
}

void PathRecord::Assign(const char* text)
{
    Split(text ? std::string(text) : std::string());
    Join();
}

void PathRecord::Append(const std::string& suffix, PathRecord& result, const PathRecord& base)
{
    std::string text;
    // A suffix starting with a dot is attached without a separator: "a\b" and ".txt" give
    // "a\b.txt".
    if (!suffix.empty() && suffix[0] == '.')
        text = base.full + suffix;
    else if (base.full.empty())
        text = suffix; // nothing to join to: the suffix alone, still relative
    else if (base.full.back() == '\\')
        text = base.full + suffix;
    else
        text = base.full + "\\" + suffix;
    // The joined text is complete before result is written, so result and base may be the same
    // record.
    result.Split(text);
    result.Join();
}

namespace
{

// The archive is the last directory component whose name ends in ".zip"; returns the
// length of the directory text up to and including it, or npos.
size_t FindArchiveEnd(const std::string& directory)
{
    size_t componentEnd = directory.size();
    for (;;) {
        // At position 0 the search must end: componentEnd - 1 would wrap round and rfind would
        // start again from the end of the text, never finishing.
        const size_t sep = componentEnd == 0 ? std::string::npos : directory.rfind('\\', componentEnd - 1);
        const size_t componentStart = sep == std::string::npos ? 0 : sep + 1;
        const size_t len = componentEnd - componentStart;
        // The match is case-sensitive, and the length test keeps componentEnd - 4 from reaching
        // into the previous component.
        if (len >= 4 && directory.compare(componentEnd - 4, 4, ".zip") == 0)
            return componentEnd;
        if (sep == std::string::npos)
            return std::string::npos;
        componentEnd = sep;
    }
}

} // namespace

void PathRecord::Split(const std::string& input)
{
    // Expanded first, so a drive or "/" inside a macro's value is split like the rest.
    // "C:/data/pack.zip/tex/a.png" ends as drive "C", archive "data\pack.zip", directory "tex",
    // name "a" and extension "png".
    std::string text = ExpandPathMacros(input);
    drive.clear();
    archive.clear();
    directory.clear();
    name.clear();
    extension.clear();

    if (text.size() >= 2 && text[1] == ':') {
        drive = text.substr(0, 1);
        text.erase(0, 2);
    }
    std::replace(text.begin(), text.end(), '/', '\\');

    // A leading separator without a drive is the root of an absolute path on this system;
    // after a drive letter Join puts it back itself.
    const bool rooted = drive.empty() && !text.empty() && text[0] == '\\';
    if (!text.empty() && text[0] == '\\')
        text.erase(0, 1);

    const size_t slash = text.rfind('\\');
    if (slash == std::string::npos) {
        name = text;
    } else {
        name = text.substr(slash + 1);
        directory = text.substr(0, slash);
    }

    // The last dot decides: "a.tar.gz" gives name "a.tar" and extension "gz".
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos) {
        extension = name.substr(dot + 1);
        name.erase(dot);
    }

    // Only the directory is searched, so a path that ends in "pack.zip" names a plain file, not an
    // archive.
    const size_t archiveEnd = FindArchiveEnd(directory);
    if (archiveEnd != std::string::npos) {
        archive = directory.substr(0, archiveEnd);
        directory.erase(0, std::min(archiveEnd + 1, directory.size()));
    }

    if (rooted) {
        // The root separator goes to the first part Join will write: "/home/a.txt" gets directory
        // "\home" and joins to "\home\a.txt".
        std::string& first = !archive.empty() ? archive : !directory.empty() ? directory : name;
        first.insert(0, 1, '\\');
    }
}

void PathRecord::Join()
{
    full.clear();
    if (!drive.empty()) {
        full += drive;
        // The separator is added even if the input had none, so "C:a.txt" becomes "C:\a.txt".
        full += ":\\";
    }
    if (!archive.empty()) {
        full += archive;
        full += '\\';
    }
    if (!directory.empty()) {
        full += directory;
        full += '\\';
    }
    full += name;
    if (!extension.empty()) {
        full += '.';
        full += extension;
    }
}

} // namespace kiln
