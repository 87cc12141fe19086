// The built data set holds every sprite, sound and text the production buildings ask for,
// with the construction frames their work steps through.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tools/contact_sheet/sheet_script.h"

namespace
{

// Sheets are keyed by name, so a later sheet with the same name replaces an earlier one. A failed
// read is reported here but does not stop the caller, which then finds names missing from the map.
std::map<std::string, contact_sheet::Sheet> PlantSheets()
{
    std::map<std::string, contact_sheet::Sheet> byName;
    std::vector<contact_sheet::Sheet> sheets;
    std::string error;
    EXPECT_TRUE(
        contact_sheet::ReadSheets(std::string(KILN_BUILT_DATA) + "/texture/units/plants.lua", sheets, error))
        << error;
    for (const contact_sheet::Sheet& s : sheets)
        byName[s.name] = s;
    return byName;
}

struct SheetCase {
    const char* name;
    // A lower bound: a sheet with more frames than this still passes.
    size_t minFrames;
};

const SheetCase kSheets[] = {
    {"mill00", 4},         {"mill00_up1", 4},    {"mill00_up2", 4},      {"sawmill00", 5},
    {"sawmill00_up1", 5},  {"sawmill00_up2", 5}, {"goldmill00", 5},      {"goldmill00_up1", 5},
    {"goldmill00_up2", 5}, {"mill00_fan", 2},    {"goldmill00_seat", 1}, {"icon_head_circle", 1},
    {"mill00_sh", 1},      {"sawmill00_sh", 1},  {"goldmill00_sh", 1},
};

TEST(PlantsData, EverySpriteIsBuiltWithItsFrames)
{
    const auto sheets = PlantSheets();
    for (const SheetCase& c : kSheets) {
        // This has to stop the test on a missing name, because the at() on the next line would
        // throw.
        ASSERT_TRUE(sheets.count(c.name)) << c.name;
        EXPECT_GE(sheets.at(c.name).frames.size(), c.minFrames) << c.name;
    }
    // The sails turn by themselves while a seat works.
    EXPECT_GT(sheets.at("mill00_fan").fps, 0.0);
}

TEST(PlantsData, EverySoundIsBuilt)
{
    for (const char* name : {"mill", "sawmill", "goldmill", "respawn"})
        EXPECT_TRUE(
            std::filesystem::is_regular_file(std::string(KILN_BUILT_DATA) + "/sound/" + name + ".ogg"))
            << name;
}

TEST(PlantsData, EveryTextIsInTheEnglishLocale)
{
    std::ifstream in(std::string(KILN_BUILT_DATA) + "/conf/locale_en.lua");
    ASSERT_TRUE(in);
    std::stringstream text;
    text << in.rdbuf();
    for (const char* key :
         {"mill00", "mill00_up", "sawmill00", "sawmill00_up", "goldmill00", "goldmill00_up", "AddWorker"}) {
        // The entry runs up to the opening quote of the value, so the character right after it is
        // the first of the text. For mill00 the entry is 21 characters long, and a quote found at
        // offset 21 means the text is empty. The quote that closes the key keeps mill00 from
        // matching mill00_up.
        const std::string entry = std::string("setLocale('") + key + "', '";
        const size_t at = text.str().find(entry);
        ASSERT_NE(at, std::string::npos) << key;
        EXPECT_NE(text.str()[at + entry.size()], '\'') << key << " is empty";
    }
}

} // namespace
