#pragma once
// Builds ".lvl" files from level sources the way the editor places objects: each object is
// made by the scene's own factory in editor mode, given its kind with SetType and then its
// place, and the scene is written with SaveLevel.
#include <string>
#include <vector>

#include "engine/fs/byte_stream.h"
#include "tools/level_builder/level_source.h"

class cBaseWidget;

inline constexpr int kLevelBuilderVersion = 100;

// False with a message naming the source and the object when the factory does not know an
// object's type, its class does not take its kind (kind_check.h), or its kind could not be
// set up (anything logged as a warning or error).
// The strict form adds the checks of strict_check.h.
bool BuildLevel(const LevelSource& source, kiln::ByteStream& stream, std::string& error, bool strict = false);
// The same into a scene of the caller's (put in editor mode here).
bool BuildLevel(const LevelSource& source, cBaseWidget& scene, kiln::ByteStream& stream, std::string& error,
                bool strict = false);

// Registers the sprite sheets of the textures below <data folder>/texture.
void LoadSpriteSheets(const std::string& dataFolder);

// The tool: level_builder [--strict] <source.lua> <output.lvl> [<data folder>]. With a data
// folder the sprite sheets of its textures are registered first, so kinds find their sprites.
int RunLevelBuilder(const std::vector<std::string>& args);
