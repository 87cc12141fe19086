#pragma once
// Runs the atlas builder the build made, as the data build runs it, and reads back what it
// wrote: the PNG through the engine's own image reader, the side scripts through a Lua
// state whose sprite-sheet functions record what they get.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/fs/data_manager.h"
#include "engine/fs/image.h"
#include "engine/fs/path_record.h"
#include "engine/script/script.h"
#include "tools/contact_sheet/sheet_script.h"

namespace kiln_test
{

struct ToolRun {
    int exitCode = -1;
    std::string messages; // what the tool wrote to its error output
    std::string output;   // and to its standard output
};

inline std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

inline void WriteText(const std::string& path, const std::string& text)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Runs a tool with its arguments (quoted as they are) and keeps what it printed.
inline ToolRun RunTool(const std::string& tool, const std::vector<std::string>& arguments,
                       const std::string& scratch)
{
    const std::string messages = scratch + ".messages", output = scratch + ".output";
    std::string command = "'" + tool + "'";
    for (const std::string& a : arguments)
        command += " '" + a + "'";
    command += " >'" + output + "' 2>'" + messages + "'";
    const int status = std::system(command.c_str());
    ToolRun run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.messages = ReadText(messages);
    run.output = ReadText(output);
    std::filesystem::remove(messages);
    std::filesystem::remove(output);
    return run;
}

inline ToolRun RunAtlasBuilder(const std::string& manifest, const std::string& dataFolder)
{
    return RunTool(KILN_ATLAS_BUILDER, {manifest, dataFolder}, dataFolder);
}

// Every file below the folder, as paths relative to it (empty when the folder is missing).
inline std::vector<std::string> FilesBelow(const std::string& folder)
{
    std::vector<std::string> files;
    std::error_code ec;
    for (std::filesystem::recursive_directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec))
        if (it->is_regular_file())
            files.push_back(std::filesystem::relative(it->path(), folder).string());
    return files;
}

struct Rgba {
    int r, g, b, a;
    bool operator==(const Rgba&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Rgba& c)
{
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

// A PNG read as the game reads it. The reader stores red and blue swapped (the device's
// byte order); At gives them back in their own places.
struct Picture {
    kiln::Image image;
    bool Read(const std::string& path)
    {
        return kiln::cDataManager::ReadImage(&image, kiln::PathRecord(path)) == 0;
    }
    Rgba At(int x, int y) const
    {
        const uint8_t* p = image.LevelData(0) + (static_cast<size_t>(y) * image.width + x) * 4;
        return {p[2], p[1], p[0], p[3]};
    }
};

// A frame's place in its atlas in pixels, rows from the top, from its texture rectangle.
struct PixelRect {
    double x, y, w, h;
};

inline PixelRect ToPixels(const contact_sheet::Area& a, int width, int height)
{
    return {a.u * width, height - (a.v + a.cv) * height, a.cu * width, a.cv * height};
}

inline const contact_sheet::Sheet* FindSheet(const std::vector<contact_sheet::Sheet>& sheets,
                                             const std::string& name)
{
    for (const contact_sheet::Sheet& s : sheets)
        if (s.name == name)
            return &s;
    return nullptr;
}

} // namespace kiln_test
