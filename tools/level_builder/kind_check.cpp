/*
 * Checks each object's kind string against what its type accepts. CheckLevelKinds walks the
 * objects in order, asks KindRefusal about each, adds the rule of a single background, and stops
 * at the first refusal. An empty string means accepted throughout.
 */
#include "tools/level_builder/kind_check.h"

#include "scene/base/level_stream.h"
#include "scene/decor/decor.h"
#include "scene/decor/fly_decor.h"
#include "scene/decor/level_name.h"
#include "scene/effects/effect.h"

namespace
{

std::string DecorRefusal(const std::string& kind)
{
    const DecorTypeParse parsed = ParseDecorType(kind);
    // Tested first, so an unknown kind isn't reported as one with missing parts.
    if (parsed.kind == DECOR_NONE)
        return "not a decor kind";
    if (!parsed.complete)
        return "the sprite or a number the kind needs is missing";
    return {};
}

// A background takes the level's name whatever it is given: any other kind would be lost.
std::string BackRefusal(const std::string& kind, const std::string& levelName)
{
    if (!IsValidLevelName(levelName))
        return "the level name '" + levelName + "' cannot name a background";
    // In a level named "forest", an empty kind or "forest" passes and "swamp" is refused.
    if (!kind.empty() && kind != levelName)
        return "a background takes the level name '" + levelName + "'";
    return {};
}

} // namespace

std::string KindRefusal(int type, const std::string& kind, const std::string& levelName)
{
    switch (type) {
    case OBJTYPE_DECOR:
        return DecorRefusal(kind);
    case OBJTYPE_FLY_DECOR:
        return IsFlyDecorType(kind) ? std::string() : "not a flying decor type";
    case OBJTYPE_PARTICLES_DECOR:
        return IsEffectDescriptor(kind) ? std::string() : "not a particle preset";
    case OBJTYPE_BACK:
        return BackRefusal(kind, levelName);
    // Other types pass whatever their kind holds.
    default:
        return {};
    }
}

bool CheckLevelKinds(const LevelSource& source, std::string& error)
{
    // Counted from 1 like the objects in the messages, so 0 means none seen yet.
    size_t firstBackground = 0;
    for (size_t i = 0; i < source.objects.size(); ++i) {
        const LevelSourceObject& o = source.objects[i];
        std::string refusal = KindRefusal(o.type, o.kind, source.name);
        // A background whose own kind is refused reports that reason, not that it is the second
        // one.
        if (refusal.empty() && o.type == OBJTYPE_BACK) {
            if (firstBackground != 0)
                refusal = "a second background (the first is object " + std::to_string(firstBackground) + ")";
            firstBackground = i + 1;
        }
        if (!refusal.empty()) {
            error = source.file + ": object " + std::to_string(i + 1) + ": kind '" + o.kind + "' of type " +
                    std::to_string(o.type) + ": " + refusal;
            return false;
        }
    }
    return true;
}
