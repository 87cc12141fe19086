#pragma once
// Reading what the build made for the data set: the sprite sheets of texture side scripts
// and the English locale's texts.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tools/contact_sheet/sheet_script.h"

namespace units_data
{

// Every sheet of the side scripts (paths below the built data folder), by name.
inline std::map<std::string, contact_sheet::Sheet> BuiltSheets(const std::vector<std::string>& scripts)
{
    std::map<std::string, contact_sheet::Sheet> byName;
    for (const std::string& script : scripts) {
        std::vector<contact_sheet::Sheet> sheets;
        std::string error;
        EXPECT_TRUE(contact_sheet::ReadSheets(std::string(KILN_BUILT_DATA) + script, sheets, error)) << error;
        for (const contact_sheet::Sheet& s : sheets)
            byName[s.name] = s;
    }
    return byName;
}

// Each key has a text that is not empty in the built English locale.
inline void ExpectLocaleTexts(const std::vector<std::string>& keys)
{
    std::ifstream in(std::string(KILN_BUILT_DATA) + "/conf/locale_en.lua");
    ASSERT_TRUE(in);
    std::stringstream text;
    text << in.rdbuf();
    for (const std::string& key : keys) {
        const std::string entry = "setLocale('" + key + "', '";
        const size_t at = text.str().find(entry);
        ASSERT_NE(at, std::string::npos) << key;
        EXPECT_NE(text.str()[at + entry.size()], '\'') << key << " is empty";
    }
}

} // namespace units_data
