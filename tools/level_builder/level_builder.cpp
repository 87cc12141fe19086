#include "tools/level_builder/level_builder.h"

#include <cstdio>

#include "engine/fs/path_record.h"
#include "engine/fs/safe_write.h"
#include "engine/log/log.h"
#include "scene/base/base_widget.h"
#include "scene/objects/object.h"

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
    HookScope hook(&complaints);
    cObject* object = scene.CreateObject(o.type, 0);
    if (!object) {
        error = where + ": unknown object type " + std::to_string(o.type);
        return false;
    }
    if (o.layer >= 0)
        scene.SetObjectLayer(object, o.layer);
    object->SetName(o.name);
    object->SetTag(o.tag);
    object->SetData(o.data);
    object->SetType(o.kind);
    object->SetPositionXY(o.x, o.y);
    object->SetAngle(o.angle);
    object->SetScaleXY(o.scaleX, o.scaleY);
    if (!complaints.lines.empty()) {
        error = where + ": kind '" + o.kind + "' of type " + std::to_string(o.type) + ": " +
                complaints.lines.front();
        return false;
    }
    return true;
}

} // namespace

bool BuildLevel(const LevelSource& source, kiln::ByteStream& stream, std::string& error)
{
    cBaseWidget scene("level_builder");
    return BuildLevel(source, scene, stream, error);
}

// Objects are placed as the editor places them, so the scene is in editor mode.
bool BuildLevel(const LevelSource& source, cBaseWidget& scene, kiln::ByteStream& stream, std::string& error)
{
    scene.mode = SCENE_EDITOR;
    scene.SetLevelName(source.name);
    for (size_t i = 0; i < source.objects.size(); ++i)
        if (!PlaceObject(scene, source.objects[i], source.file + ": object " + std::to_string(i + 1), error))
            return false;
    scene.SaveLevel(stream, kLevelBuilderVersion);
    return true;
}

int RunLevelBuilder(const std::vector<std::string>& args)
{
    if (args.size() < 3 || args.size() > 4) {
        std::fprintf(stderr, "usage: level_builder <source.lua> <output.lvl> [<data folder>]\n");
        return 2;
    }
    LevelSource source;
    std::string error;
    kiln::ByteStream stream;
    if (!ReadLevelSource(args[1], source, error) || !BuildLevel(source, stream, error)) {
        std::fprintf(stderr, "level_builder: %s\n", error.c_str());
        return 1;
    }
    if (kiln::SafeWriteFile(kiln::PathRecord(args[2]), stream.Data(), stream.Size()) != kiln::SAFE_WRITE_OK) {
        std::fprintf(stderr, "level_builder: %s: cannot be written\n", args[2].c_str());
        return 1;
    }
    return 0;
}
