// The level stream: a scene written and read object by object through the object factory.
#include "scene/base/level_stream.h"

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "engine/fs/byte_stream.h"
#include "engine/log/log.h"
#include "scene/base/base_widget.h"
#include "scene/decor/back.h"
#include "scene/decor/decor.h"
#include "scene/decor/fly_decor.h"
#include "scene/decor/particles_decor.h"
#include "scene/objects/object.h"
#include "scene/screens/achieve.h"
#include "scene/screens/comics_frame.h"
#include "scene/screens/map_path.h"
#include "scene/screens/map_point.h"
#include "scene/screens/node.h"

namespace
{

constexpr const char* kLoadSender = "cBaseWidget::LoadLevel";

} // namespace

std::string ReadLevelString(kiln::ByteStream& stream)
{
    const size_t at = stream.ReadPosition();
    const size_t size = stream.Size();
    if (size - at >= 2) {
        const uint8_t* bytes = stream.Data() + at;
        const auto length = static_cast<int16_t>(static_cast<uint16_t>(bytes[0] | bytes[1] << 8));
        if (length > 0 && static_cast<size_t>(length) > size - at - 2) {
            std::string present(reinterpret_cast<const char*>(bytes + 2), size - at - 2);
            while (stream.ReadPosition() < stream.Size())
                stream.ReadInt();
            return present;
        }
    }
    return stream.ReadString();
}

// The stream has no read-position setter: it is re-assigned its own bytes.
void RewindLevelStream(kiln::ByteStream& stream)
{
    if (stream.ReadPosition() == 0)
        return;
    const std::vector<uint8_t> bytes(stream.Data(), stream.Data() + stream.Size());
    stream.Assign(bytes.data(), bytes.size());
}

// The version argument is accepted for the callers that pass one; objects are given the
// version the file states. Nothing is reserved from the stated count: a damaged count
// runs into the end of the stream, where the type reads 0 and loading stops.
void cBaseWidget::LoadLevel(kiln::ByteStream& stream, int)
{
    Clear();
    levelReadStopped = false;
    RewindLevelStream(stream);
    const int version = stream.ReadInt();
    SetLevelName(ReadLevelString(stream));
    nextObjectId = stream.ReadInt();
    const int32_t count = stream.ReadInt();
    for (int32_t i = 0; i < count; ++i) {
        const int type = stream.ReadInt();
        const int objectId = stream.ReadInt();
        cObject* object = CreateObject(type, objectId);
        if (!object) {
            kiln::LogMessage(kLoadSender, kiln::LOG_WARNING, "Invalid object type: %i", type);
            levelReadStopped = true;
            break;
        }
        if (!object->Load(stream, version)) {
            kiln::LogMessage(kLoadSender, kiln::LOG_WARNING,
                             "Can't load object. Object type: %i, version: %i", type, version);
            levelReadStopped = true;
            break;
        }
    }
    UpdateCamera();
}

void cBaseWidget::SaveLevel(kiln::ByteStream& stream, int version)
{
    stream.Clear();
    stream.WriteInt(version);
    stream.WriteString(levelName);
    stream.WriteInt(nextObjectId);
    // Objects removed in this step are still in their layers until the step ends; they
    // are not written back, nor are the play-time marks.
    const std::unordered_set<const cObject*> removed(removalList.begin(), removalList.end());
    const auto kept = [&removed](const cObject* object) {
        return removed.count(object) == 0 && !object->IsTransient();
    };
    int32_t count = 0;
    for (const ObjectList& list : layers)
        for (const cObject* object : list)
            count += kept(object);
    stream.WriteInt(count);
    for (ObjectList& list : layers)
        for (cObject* object : list) {
            if (!kept(object))
                continue;
            stream.WriteInt(object->GetObjectType());
            stream.WriteInt(object->id);
            object->Save(stream);
        }
}

void cBaseWidget::SetLevelName(const std::string& name)
{
    levelName = name;
    ObjectList backgrounds;
    FindObjectsByType(backgrounds, OBJTYPE_BACK, -1);
    if (backgrounds.size() > 1)
        kiln::LogMessage("cBaseWidget", kiln::LOG_WARNING, "More than one backgrounds found on the level: %s",
                         levelName);
    else if (backgrounds.size() == 1)
        backgrounds[0]->SetType(std::string(backgrounds[0]->GetType()));
}

void cBaseWidget::AfterLoad()
{
    ObjectList nodes;
    FindObjectsByType(nodes, OBJTYPE_NODE, -1);
    for (cObject* node : nodes)
        if (cObject* target = FindObjectById(node->GetData(), -1))
            target->AttachObject(node);
}

// The base factory; the scene classes of the other object types add their cases here.
cObject* cBaseWidget::CreateObject(int type, int objectId)
{
    cObject* object = nullptr;
    switch (type) {
    case OBJTYPE_OBJECT:
        object = new cObject(this);
        break;
    case OBJTYPE_DECOR:
        object = new cDecor(this);
        break;
    case OBJTYPE_BACK:
        object = new cBack(this);
        break;
    case OBJTYPE_PARTICLES_DECOR:
        object = new cParticlesDecor(this);
        break;
    case OBJTYPE_FLY_DECOR:
        object = new cFlyDecor(this);
        break;
    case OBJTYPE_NODE:
        object = new cNode(this);
        object->layer = 7;
        break;
    case OBJTYPE_MAP_POINT:
        object = new cMapPoint(this);
        break;
    case OBJTYPE_MAP_PATH:
        object = new cMapPath(this);
        break;
    case OBJTYPE_ACHIEVE:
        object = new cAchieve(this);
        break;
    case OBJTYPE_COMICS_FRAME:
        object = new cComicsFrame(this);
        object->SetFadeTime(0.5f);
        break;
    case OBJTYPE_COMICS_TEXT:
        object = new cComicsText(this);
        break;
    default:
        return nullptr;
    }
    AddObject(object, objectId);
    return object;
}
