// The built data set holds every sprite and sound the skeletons, the witch and the succubus
// ask for; every animation their states wait on runs by itself to an end.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tools/contact_sheet/sheet_script.h"

namespace
{

// A read error is recorded as a failure without ending the test. The map then holds whatever
// sheets were filled in, and the name checks of the caller report the rest.
std::map<std::string, contact_sheet::Sheet> SpiritSheets()
{
    std::map<std::string, contact_sheet::Sheet> byName;
    std::vector<contact_sheet::Sheet> sheets;
    std::string error;
    EXPECT_TRUE(
        contact_sheet::ReadSheets(std::string(KILN_BUILT_DATA) + "/texture/units/spirits.lua", sheets, error))
        << error;
    for (const contact_sheet::Sheet& s : sheets)
        byName[s.name] = s;
    return byName;
}

// Gives 35 names: three appearing or dying sheets that exist for direction 0 alone, and eight
// families in the four directions 0 to 3.
std::vector<std::string> SpiritSprites()
{
    std::vector<std::string> names{"skeleton_death0", "witch_appear0", "succub_appear0"};
    for (char d = '0'; d <= '3'; ++d) {
        for (const char* family : {"skeleton_walk", "skeleton_lost_hand", "witch_walk", "witch_magic",
                                   "witch_death", "succub_walk", "succub_magic", "succub_death"})
            names.push_back(family + std::string(1, d));
    }
    return names;
}

TEST(SpiritsData, EverySpriteIsBuiltAnimatedWithFramesToEnd)
{
    const auto sheets = SpiritSheets();
    for (const std::string& name : SpiritSprites()) {
        ASSERT_TRUE(sheets.count(name)) << name;
        // Both conditions are needed for an animation to end: with one frame there is nothing to
        // step through, and with a rate of zero the play would never advance.
        EXPECT_GE(sheets.at(name).frames.size(), 2u) << name;
        EXPECT_GT(sheets.at(name).fps, 0.0) << name;
    }
}

TEST(SpiritsData, EverySoundIsBuilt)
{
    // The check asks for a regular file, so a directory of that name fails; the size is not looked
    // at.
    for (const char* sound : {"spirit_scream", "spirit_death", "succub_appear", "succub_magic",
                              "succub_death", "witch_appear", "witch_magic", "witch_death"})
        EXPECT_TRUE(
            std::filesystem::is_regular_file(std::string(KILN_BUILT_DATA) + "/sound/" + sound + ".ogg"))
            << sound;
}

} // namespace
