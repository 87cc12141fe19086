// The editor switch: only the install's cheats script turns it on, and only when it ran
// without an error; what the settings file of {AppPath} did to the same Lua state counts
// for nothing.
#include <gtest/gtest.h>

#include "engine/script/script.h"
#include "tests/framework/game_fixture.h"

namespace
{

struct SwitchCase {
    const char* settings; // run in the state before the cheats script, as the settings are
    const char* cheats;   // null: no cheats script
    int expected;
};

class EditorSwitchTest : public kiln_test::GameFixture, public ::testing::WithParamInterface<SwitchCase>
{
};

TEST_P(EditorSwitchTest, TheCheatsScriptAloneTurnsTheEditorOn)
{
    const SwitchCase& c = GetParam();
    WriteStatic("conf/autoexec.lua", "");
    if (c.cheats)
        WriteStatic("conf/cheats.lua", c.cheats);
    cGarden& g = MakeGarden();
    g.Init();
    kiln::RunScriptText(c.settings);
    g.FinishLoading();
    EXPECT_EQ(g.editorSwitch, c.expected) << c.settings << " / " << (c.cheats ? c.cheats : "(none)");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EditorSwitchTest,
    ::testing::Values(SwitchCase{"", nullptr, 0}, SwitchCase{"levelEditor = 1", nullptr, 0},
                      SwitchCase{"", "levelEditor = 1", 1}, SwitchCase{"", "levelEditor = true", 1},
                      SwitchCase{"", "levelEditor = 0", 0}, SwitchCase{"", "levelEditor = 'yes'", 0},
                      SwitchCase{"levelEditor = 1", "", 0},
                      SwitchCase{"", "levelEditor = 1 error('stop')", 0},
                      SwitchCase{"levelEditor = 1", "this is not lua", 0},
                      SwitchCase{"setmetatable(_G, {__index = function(t, k) if k == 'levelEditor' then "
                                 "return 1 end end})",
                                 "", 0}));

} // namespace
