/*
 * Builds test folders below one output root, taken from the environment or, when that is unset or
 * empty, from the system's temporary folder.
 */
#include "support/test_paths.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace kiln_test
{

std::string OutputFolder()
{
    const char* env = std::getenv("KILN_TEST_OUTPUT");
    std::filesystem::path p = env && *env ? env : std::filesystem::temp_directory_path() / "kiln-test-output";
    std::filesystem::create_directories(p);
    return p.string();
}

std::string MakeTempFolder()
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "test";
    // Parameterised tests have slashes in their names, which would otherwise nest folders.
    for (char& c : name)
        if (c == '/')
            c = '_';
    std::filesystem::path p = std::filesystem::path(OutputFolder()) / "tmp" / name;
    // Clears what an earlier run left.
    std::filesystem::remove_all(p);
    std::filesystem::create_directories(p);
    return p.string();
}

} // namespace kiln_test
