/*
 * Builds level sources from text parts and checks what the level builder accepts with and without
 * --strict. A default Source is a whole level; With and Named change it, Write turns it into a Lua
 * file, and Build runs the builder and returns its exit code with its stderr. The refused cases
 * each start from that level and spoil it in one respect, so the expected message can be traced to
 * the change.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/test_paths.h"
#include "tools/level_builder/level_builder.h"

namespace
{

const std::string kOpenRow = "0000000000000000000000000000000";

// Returns the whole grid block with its key, so that clearing Source::grid leaves a level with no
// grid at all rather than an empty one.
std::string OpenGrid(int rows = 25)
{
    std::string text = "  grid = {\n";
    for (int r = 0; r < rows; ++r)
        text += "    \"" + kOpenRow + "\",\n";
    return text + "  },\n";
}

// The home with its door, one worker in layer 6 and a tree: what every level starts from.
const std::string kHome = "    { type = 101, kind = \"base00\", name = \"base0\", x = 150, y = 384 },\n"
                          "    { type = 3, data = 1, x = 230, y = 384 },\n"
                          "    { type = 104, layer = 6, x = 250, y = 420 },\n"
                          "    { type = 106, kind = \"tree00_0\", x = 400, y = 300 },\n";

// The defaults pass the strict form. File and name belong together, as level014.lua must hold the
// name 014; change both or expect a refusal.
struct Source {
    std::string file = "level014.lua";
    std::string name = "014";
    std::string objects = kHome;
    std::string grid = OpenGrid();
};

// Objects and grid are pasted in as Lua text, so each part has to end with its own comma for the
// table to parse.
std::string Write(const std::string& folder, const Source& s)
{
    const std::string path = folder + "/" + s.file;
    std::ofstream(path) << "return {\n  name = \"" << s.name << "\",\n  objects = {\n"
                        << s.objects << "  },\n"
                        << s.grid << "}\n";
    return path;
}

// The builder's exit code and what it wrote to stderr.
std::pair<int, std::string> Build(const Source& s, bool strict)
{
    // A new folder for each build keeps the source and output of one case away from the next.
    const std::string folder = kiln_test::MakeTempFolder();
    std::vector<std::string> args = {"level_builder"};
    if (strict)
        args.emplace_back("--strict");
    // The option comes first, then source, output and data folder. The data folder is passed in
    // the plain form too.
    args.insert(args.end(), {Write(folder, s), folder + "/out.lvl", KILN_BUILT_DATA});
    testing::internal::CaptureStderr();
    // The builder has to finish before the captured text is fetched, because fetching it ends the
    // capture.
    const int code = RunLevelBuilder(args);
    return {code, testing::internal::GetCapturedStderr()};
}

// kHome holds four objects and the messages count from 1, so the first object added here is the
// "object 5" of the expected texts.
Source With(const std::string& extra)
{
    Source s;
    s.objects += extra;
    return s;
}

// For rules that depend on which level it is. Setting file and name together avoids the refusal
// for a name that does not match the file.
Source Named(const std::string& name, const std::string& objects)
{
    Source s;
    s.file = "level" + name + ".lua";
    s.name = name;
    s.objects = kHome + objects;
    return s;
}

TEST(StrictSource, AWholeLevelBuildsInTheStrictForm)
{
    // The baseline for the refusals below: if this level failed, their exit code of 1 would prove
    // nothing.
    const auto [code, err] = Build(Source{}, true);
    EXPECT_EQ(code, 0) << err;
}

TEST(StrictSource, RefusesALevelThatWouldLoadIntoADeadEndNamingFileAndObject)
{
    struct Case {
        const char* what;
        Source source;
        const char* message;
    };
    Source noGrid;
    noGrid.grid.clear();
    Source shortGrid;
    shortGrid.grid = OpenGrid(24);
    Source otherName;
    // Only the name changes while the file stays level014.lua, which is the mismatch the case is
    // about.
    otherName.name = "015";
    Source noHome;
    // The worker stays in its layer 6, so the complaint is about the home and not about the
    // worker.
    noHome.objects = "    { type = 104, layer = 6, x = 250, y = 420 },\n";
    // The tag has both of its numbers and parses, unlike the "12" of the witch camp. Level 016
    // refuses this camp only because base_enemy1 is not there beside it.
    const std::string camp =
        "    { type = 113, kind = \"skeleton\", name = \"base_enemy0\", tag = \"0;0\", x = 900, y = 300 },\n";
    // The advisors carry data 0 and 2, so counting them is not enough: the builder has to notice
    // that 1 is absent.
    const std::string advisors = "    { type = 126, kind = \"tower_advisor\", data = 0, x = 500, y = 500 },\n"
                                 "    { type = 126, kind = \"tower_advisor\", data = 2, x = 600, y = 500 },\n"
                                 "    { type = 129, kind = \"tank\", x = 700, y = 300 },\n"
                                 "    { type = 106, kind = \"nugget00\", x = 500, y = 300 },\n";
    // Objects with a name are reported by it, as worker "w" and item "i"; the unnamed ones are
    // reported by position. The rows from level 020 on use Named, since the builder's demands
    // there differ from level to level.
    const std::vector<Case> cases = {
        {"no grid", noGrid, "level014.lua: no grid"},
        {"a grid of 24 rows", shortGrid, "level014.lua: grid row 24: missing"},
        {"a name that is not the file's", otherName, "level014.lua: the level name \"015\" does not match"},
        {"no home", noHome, "level014.lua: no home \"base00\""},
        {"two homes", With("    { type = 101, kind = \"base00\", x = 500, y = 300 },\n"),
         "level014.lua: object 5: a second home"},
        {"a worker outside layer 6", With("    { type = 104, layer = 5, name = \"w\", x = 300, y = 420 },\n"),
         "level014.lua: worker \"w\" in layer 5, not 6"},
        {"an unknown type string", With("    { type = 102, kind = \"stone01\", x = 500, y = 300 },\n"),
         "level014.lua: object 5: unknown type string 'stone01' of type 102"},
        {"a house tag that does not parse",
         With("    { type = 101, kind = \"house00\", tag = \"x;1\", x = 500, y = 300 },\n"),
         "level014.lua: object 5: tag 'x;1' does not parse"},
        {"a camp tag without its limit",
         With("    { type = 113, kind = \"witch\", tag = \"12\", x = 900, y = 300 },\n"),
         "level014.lua: object 5: tag '12' does not parse"},
        {"an altar of no spell", With("    { type = 110, tag = \"spell_fire\", x = 500, y = 300 },\n"),
         "level014.lua: object 5: tag 'spell_fire' does not parse"},
        {"an item naming no plant",
         With("    { type = 108, kind = \"wood\", name = \"i\", data = 3, x = 500, y = 300 },\n"),
         "level014.lua: item \"i\" ('wood'): its data 3 names no plant"},
        {"a missing name of the list",
         Named("020", "    { type = 123, kind = \"bell00\", name = \"bell0\", x = 500, y = 300 },\n"),
         "level020.lua: level \"020\" needs 1 object(s) \"tank0\" of type 129"},
        {"a name of the list in another class",
         Named("020", "    { type = 106, kind = \"tree00_1\", name = \"tank0\", x = 500, y = 300 },\n"),
         "level020.lua: \"tank0\" is of type 106 'tree00_1' with tag '', the level needs \"tank0\" of type "
         "129"},
        {"the first altar's spell too dear",
         Named("000",
               "    { type = 110, name = \"altar0\", tag = \"spell_freeze_water\", x = 500, y = 300 },\n"),
         "level000.lua: \"altar0\" must hold a spell of at most 70 mana"},
        {"023 without its advisor 1", Named("023", advisors),
         "level023.lua: level \"023\" has no \"tower_advisor\" with data 1"},
        {"a night level with one camp of two", Named("016", camp),
         "level016.lua: level \"016\" changes its camps base_enemy0 to base_enemy1 together: camp "
         "\"base_enemy1\" is missing"},
        {"an event level with no camp",
         Named("012", "    { type = 115, kind = \"tower00\", x = 500, y = 300 },\n"),
         "level012.lua: level \"012\" needs 1 object(s) of type 113 'goblin_'"},
    };
    for (const Case& c : cases) {
        const auto [code, err] = Build(c.source, true);
        EXPECT_EQ(code, 1) << c.what;
        // The message only has to occur somewhere in stderr, so further output does not fail a
        // case. The whole text is printed on failure to show what was said instead.
        EXPECT_NE(err.find(c.message), std::string::npos) << c.what << ": " << err;
    }
}

TEST(StrictSource, ThePlainFormStillBuildsFixturesWithoutAHome)
{
    Source s;
    // Replaces all of kHome, so there is no home and no worker. The strict form refuses a level
    // without a home; the plain form must return 0 for it.
    s.objects = "    { type = 3, x = 512, y = 384 },\n";
    const auto [code, err] = Build(s, false);
    EXPECT_EQ(code, 0) << err;
}

} // namespace
