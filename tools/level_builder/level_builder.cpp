/*
 * Turns a level source into a level file. RunLevelBuilder sorts out the arguments, creates the
 * game object, registers sprite sheets when a data folder is given, then reads the source and
 * builds it into a byte stream. The output file is written last, so a source that fails never
 * touches it. The BuildLevel without a scene picks the scene class and passes it to the other one,
 * which checks the kinds, places the objects in source order, applies the grid and saves. Errors
 * travel upward as false plus one message, and only RunLevelBuilder prints.
 */
#include "tools/level_builder/level_builder.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "engine/fs/path_record.h"
#include "engine/fs/safe_write.h"
#include "engine/log/log.h"
#include "engine/render/texture.h"
#include "engine/script/script.h"
#include "framework/game/middle.h"
#include "framework/lua/game_lua_api.h"
#include "scene/base/base_widget.h"
#include "scene/objects/object.h"
#include "tools/level_builder/kind_check.h"
#include "tools/level_builder/level_grid.h"
#include "tools/level_builder/strict_check.h"

namespace
{

// Collects what is logged as a warning or an error while the hook is set.
struct Complaints {
    std::vector<std::string> lines;
    static void Hook(void* user, const char*, const char* level, const std::string& message)
    {
        if (std::string(level) == kiln::LOG_WARNING || std::string(level) == kiln::LOG_ERROR)
            static_cast<Complaints*>(user)->lines.push_back(message);
    }
};

// Ties the log hook to a block, so every return path takes it down. The destructor clears the hook
// and does not restore an earlier one, so two scopes must not be nested.
class HookScope
{
  public:
    explicit HookScope(Complaints* c) { kiln::SetLogHook(&Complaints::Hook, c); }
    ~HookScope() { kiln::SetLogHook(nullptr, nullptr); }
    HookScope(const HookScope&) = delete;
    HookScope& operator=(const HookScope&) = delete;
};

bool PlaceObject(cBaseWidget& scene, const LevelSourceObject& o, const std::string& where, std::string& error)
{
    Complaints complaints;
    // Declared after the list it fills and therefore destroyed before it, so the hook never points
    // at a dead Complaints.
    HookScope hook(&complaints);
    cObject* object = scene.CreateObject(o.type, 0);
    if (!object) {
        error = where + ": unknown object type " + std::to_string(o.type);
        return false;
    }
    // The default -1 skips the call; 0 is already a layer of its own.
    if (o.layer >= 0)
        scene.SetObjectLayer(object, o.layer);
    object->SetName(o.name);
    object->SetTag(o.tag);
    object->SetData(o.data);
    // Name, tag and data are on the object by now. Position, angle and scale follow, so the
    // source's values for these are the last ones written, whatever setting up the kind does.
    object->SetType(o.kind);
    object->SetPositionXY(o.x, o.y);
    object->SetAngle(o.angle);
    object->SetScaleXY(o.scaleX, o.scaleY);
    // A complaint from any step above fails the object, and only the first one is reported. The
    // object stays in the scene, so after a failure the scene must not be saved.
    if (!complaints.lines.empty()) {
        error = where + ": kind '" + o.kind + "' of type " + std::to_string(o.type) + ": " +
                complaints.lines.front();
        return false;
    }
    return true;
}

// The game object of the build: the game's sprite lookup and random generator (seeded 0,
// so a build is the same every time), no window and no graphics device.
class BuilderGame : public cMiddle
{
  public:
    BuilderGame()
    {
        // The game functions are registered into the script state, so it has to be created first.
        kiln::CreateScript();
        RegisterGameLuaFunctions();
    }
    ~BuilderGame() override
    {
        kiln::DestroyScript();
        // The texture list is reached through a global function and does not end with this object,
        // so it is emptied by hand.
        kiln::Textures().clear();
    }
    BuilderGame(const BuilderGame&) = delete;
    BuilderGame& operator=(const BuilderGame&) = delete;
    cPlayerBase* NewPlayer(const std::string&) override { return nullptr; }
    int GetVersion() override { return 1; }
    int GetLevelVersion() override { return kLevelBuilderVersion; }
};

bool IsPicture(const std::filesystem::path& file)
{
    // The comparison minds case: "a.png" counts as a picture, "a.PNG" does not.
    const std::string extension = file.extension().string();
    return extension == ".png" || extension == ".jpg" || extension == ".pvr";
}

} // namespace

// Registering every texture deferred runs its side script, which defines its sheets; the
// pictures are read only when a kind marks them needed in editor mode.
void LoadSpriteSheets(const std::string& dataFolder)
{
    std::error_code failed;
    std::vector<std::filesystem::path> pictures;
    // With the error code the iterator reports a failure without throwing. A missing texture
    // folder gives no pictures at all, and a failure on the way ends the walk with those found so
    // far.
    for (auto it = std::filesystem::recursive_directory_iterator(dataFolder + "/texture", failed);
         !failed && it != std::filesystem::recursive_directory_iterator(); it.increment(failed))
        if (it->is_regular_file() && IsPicture(it->path()))
            pictures.push_back(it->path());
    // The order of a directory walk is unspecified; sorting makes the registration order the same
    // on every run.
    std::sort(pictures.begin(), pictures.end());
    for (const std::filesystem::path& picture : pictures)
        kiln::LoadTexture(kiln::PathRecord(picture.string()), true);
}

bool BuildLevel(const LevelSource& source, kiln::ByteStream& stream, std::string& error, bool strict)
{
    // Needs only the source, so it runs before any scene is made.
    if (strict && !CheckStrictSource(source, error))
        return false;
    // ApplyLevelGrid refuses a plain cBaseWidget, so a source with a grid gets the gameplay scene.
    if (source.hasGrid) {
        std::unique_ptr<cBaseWidget> level(MakeGridLevelScene());
        return BuildLevel(source, *level, stream, error, strict);
    }
    cBaseWidget scene("level_builder");
    return BuildLevel(source, scene, stream, error, strict);
}

// Objects are placed as the editor places them, so the scene is in editor mode.
bool BuildLevel(const LevelSource& source, cBaseWidget& scene, kiln::ByteStream& stream, std::string& error,
                bool strict)
{
    // Comes before the first change to the scene, so a source refused here leaves the caller's
    // scene as it was. Later failures leave it partly filled.
    if (!CheckLevelKinds(source, error))
        return false;
    scene.mode = SCENE_EDITOR;
    scene.SetLevelName(source.name);
    for (size_t i = 0; i < source.objects.size(); ++i)
        if (!PlaceObject(scene, source.objects[i], source.file + ": object " + std::to_string(i + 1), error))
            return false;
    if (source.hasGrid && !ApplyLevelGrid(source.grid, scene)) {
        error = source.file + ": a grid needs the gameplay scene";
        return false;
    }
    // Has to follow the placing, because it looks at the objects as the scene holds them.
    if (strict && !CheckStrictScene(source, scene, error))
        return false;
    scene.SaveLevel(stream, g_Middle ? g_Middle->GetLevelVersion() : kLevelBuilderVersion);
    return true;
}

int RunLevelBuilder(const std::vector<std::string>& given)
{
    std::vector<std::string> args = given;
    // The flag counts only directly after the program name. Taking it out keeps the other
    // positions fixed: "level_builder --strict a.lua a.lvl" has 4 entries, drops to 3, and args[1]
    // is a.lua again.
    const bool strict = args.size() > 1 && args[1] == "--strict";
    if (strict)
        args.erase(args.begin() + 1);
    if (args.size() < 3 || args.size() > 4) {
        std::fprintf(stderr, "usage: level_builder [--strict] <source.lua> <output.lvl> [<data folder>]\n");
        return 2;
    }
    // Has to outlive the build, since its destructor drops the script state and the textures.
    BuilderGame game;
    if (args.size() == 4)
        LoadSpriteSheets(args[3]);
    LevelSource source;
    std::string error;
    kiln::ByteStream stream;
    if (!ReadLevelSource(args[1], source, error) || !BuildLevel(source, stream, error, strict)) {
        std::fprintf(stderr, "level_builder: %s\n", error.c_str());
        return 1;
    }
    if (kiln::SafeWriteFile(kiln::PathRecord(args[2]), stream.Data(), stream.Size()) != kiln::SAFE_WRITE_OK) {
        std::fprintf(stderr, "level_builder: %s: cannot be written\n", args[2].c_str());
        return 1;
    }
    return 0;
}
