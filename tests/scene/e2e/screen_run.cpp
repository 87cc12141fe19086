#include "screen_run.h"

#include <filesystem>
#include <fstream>

#include "engine/fs/byte_stream.h"

namespace screens_e2e
{

namespace
{

void WriteBytes(const std::string& path, const kiln::ByteStream& stream)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(stream.Data()), static_cast<std::streamsize>(stream.Size()));
}

} // namespace

ProfileData FreshProfile()
{
    ProfileData data;
    data.name = "Ann";
    data.achieveProgress.assign(30, 0.0f);
    data.achieveNew.assign(30, 0);
    data.levels.assign(40, LevelProgress{});
    data.levels[0].grade = LEVEL_READY;
    return data;
}

void WriteProfile(const std::string& appFolder, ProfileData data)
{
    const std::string folder = appFolder + "/profile";
    std::filesystem::create_directories(folder + "/plr000");
    PlayerRegistry registry;
    registry.nextNumber = 1;
    registry.names["plr000"] = data.name;
    registry.currentId = "plr000";
    kiln::ByteStream info;
    WriteInfoDat(info, registry);
    WriteBytes(folder + "/info.dat", info);
    kiln::ByteStream middle;
    WriteMiddleDat(middle, data);
    WriteBytes(folder + "/plr000/middle.dat", middle);
}

} // namespace screens_e2e
