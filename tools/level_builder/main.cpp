// level_builder <source.lua> <output.lvl> [<data folder>]
#include <string>
#include <vector>

#include "tools/level_builder/level_builder.h"

int main(int argc, char** argv)
{
    return RunLevelBuilder(std::vector<std::string>(argv, argv + argc));
}
