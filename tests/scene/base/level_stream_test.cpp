/*
 * Checks how a scene writes its level to a byte stream and reads it back, including damaged and
 * cut files. A file holds a leading number, the level name, the id counter and an entry count;
 * each entry is an object type, an id and the object's own record. Round trips compare the fields
 * and then the bytes of a second save. Hand-built files come from Bytes, which does not use the
 * stream's writers, so an error shared by writer and reader cannot hide. Log capture shows where
 * loading stopped, and objects read before that point have to stay in the scene.
 */
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/fs/byte_stream.h"
#include "scene/base/base_widget.h"
#include "scene/base/level_stream.h"
#include "scene/decor/fly_decor.h"
#include "scene/objects/man.h"
#include "scene/objects/object.h"
#include "scene/support/scene_test_kit.h"
#include "support/log_capture.h"

namespace
{

using kiln::ByteStream;
using scene_test::TestScene;

// The values of one object in the order its record stores them. The object type and id are not
// among them, since they stand before the record in the file.
struct Fields {
    int layer;
    std::string name, type, tag;
    int32_t data;
    float x, y, angle, sx, sy;
};

cObject* Make(cBaseWidget& scene, const Fields& f, int id = 0)
{
    // A new object starts in layer 9, so it is moved to the wanted one. Id 0 asks the scene for a
    // fresh id.
    cObject* o = scene.CreateObject(OBJTYPE_OBJECT, id);
    scene.SetObjectLayer(o, f.layer);
    o->SetName(f.name);
    o->SetType(f.type);
    o->SetTag(f.tag);
    o->SetData(f.data);
    o->SetPositionXY(f.x, f.y);
    o->SetAngle(f.angle);
    o->SetScaleXY(f.sx, f.sy);
    return o;
}

void ExpectFields(const cObject* o, const Fields& f)
{
    EXPECT_EQ(o->layer, f.layer);
    EXPECT_EQ(o->GetName(), f.name);
    EXPECT_EQ(o->GetType(), f.type);
    EXPECT_EQ(o->GetTag(), f.tag);
    EXPECT_EQ(o->GetData(), f.data);
    // Floats are compared exactly, because the file stores their bits and nothing may be lost on
    // the way.
    EXPECT_EQ(o->GetPosition(), kiln::vec2(f.x, f.y));
    EXPECT_EQ(o->GetAngle(), f.angle);
    EXPECT_EQ(o->GetScale(), kiln::vec2(f.sx, f.sy));
}

// Bytes written the way the file layout describes them, without the stream's writers.
struct Bytes {
    std::vector<uint8_t> b;
    // Lowest byte first; the cast to unsigned makes the shifts work on the plain bits, so -5
    // becomes FB FF FF FF.
    Bytes& Int(int32_t v)
    {
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
        return *this;
    }
    Bytes& Float(float v)
    {
        // The bits are copied with memcpy, since reading a float through an integer pointer is
        // undefined.
        uint32_t u;
        std::memcpy(&u, &v, 4);
        return Int(static_cast<int32_t>(u));
    }
    // Writes a 16-bit length, low byte first, and then the characters with no terminator. With
    // stated given, that length is written in place of the real one, so a test can promise more
    // bytes than follow.
    Bytes& Str(const std::string& s, int stated = -1)
    {
        const uint16_t n = static_cast<uint16_t>(stated < 0 ? s.size() : static_cast<size_t>(stated));
        b.push_back(static_cast<uint8_t>(n));
        b.push_back(static_cast<uint8_t>(n >> 8));
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    // The common part of an entry only: callers write the object type and the id before it. Angle
    // and scale are fixed at 0.25, 1 and 2, which ExpectFields has to be given when such an object
    // is checked.
    Bytes& Record(int layer, const std::string& name, const std::string& type, const std::string& tag,
                  int data, float x, float y)
    {
        Int(layer).Str(name).Str(type).Str(tag).Int(data).Float(x).Float(y).Float(0.25f).Float(1.0f).Float(
            2.0f);
        return *this;
    }
    ByteStream Stream() const
    {
        ByteStream s;
        s.Assign(b.data(), b.size());
        return s;
    }
};

// The -1 takes in all layers. The result runs from layer 0 up and keeps each layer's own order,
// which the round trip test relies on.
std::vector<cObject*> All(cBaseWidget& scene)
{
    std::vector<cObject*> out;
    scene.FindObjectsByType(out, 1, -1);
    return out;
}

TEST(LevelStream, RoundTripKeepsLayersOrderIdsAndFields)
{
    // The rows are not sorted by layer, so file order and creation order differ, and layer 6 is
    // used twice to check the order inside a layer. The 300 character name needs both bytes of the
    // length (300 is 0x012C); the accented letter checks that bytes above 0x7F survive.
    const Fields cases[] = {
        {6, "first", "decor:tree", "t1", 7, 10.5f, -20.25f, 0.5f, 1.0f, 1.0f},
        {2, "", "", "", 0, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f},
        {6, "third \xc3\xa9", "kind", "tag with spaces", -9, 1e6f, -1e-6f, -3.14f, -1.0f, 0.5f},
        {0, "ground", "back", "x", 123456, 512.0f, 384.0f, 0.0f, 2.0f, 2.0f},
        {9, std::string(300, 'n'), "top", "", 1, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f},
    };
    TestScene scene("menu");
    scene.SetLevelName("007");
    std::vector<int> ids;
    for (const Fields& f : cases)
        ids.push_back(Make(scene, f)->id);
    ByteStream stream;
    scene.SaveLevel(stream, 100);
    // SaveLevel's second argument comes first in the file. Reading it moves the stream on, while
    // other tests hand over streams still at the start, so LoadLevel must not depend on the read
    // position.
    EXPECT_EQ(stream.ReadInt(), 100);

    TestScene loaded("menu");
    loaded.LoadLevel(stream);
    EXPECT_EQ(loaded.levelName, "007");
    EXPECT_EQ(loaded.nextObjectId, scene.nextObjectId);
    ASSERT_EQ(loaded.ObjectCount(), std::size(cases));
    // Layer 0 first, each layer in its order: ground, second, first, third, top.
    const int order[] = {3, 1, 0, 2, 4};
    std::vector<cObject*> all = All(loaded);
    for (size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(i);
        ExpectFields(all[i], cases[order[i]]);
        // The id has to follow its object rather than the position in the file, hence the lookup
        // through order.
        EXPECT_EQ(all[i]->id, ids[order[i]]);
    }
    ByteStream again;
    // The second save also covers what the field checks leave out, such as the entry headers.
    loaded.SaveLevel(again, 100);
    ASSERT_EQ(again.Size(), stream.Size());
    EXPECT_EQ(std::memcmp(again.Data(), stream.Data(), stream.Size()), 0);
}

// Every type the base factory makes, placed as the editor places it, is read back with
// its type, id, layer and fields, and written again byte for byte; the flying decor's
// record carries its home after the common fields.
TEST(LevelStream, EveryBaseObjectTypeRoundTrips)
{
    // The flying decor is looked up further down as made[5], so a row added before it means
    // changing that index and the expected home.
    const struct {
        int type;
        const char* kind;
    } cases[] = {
        {OBJTYPE_OBJECT, "stone"},
        {OBJTYPE_DECOR, "tree=t;-0.1;0.1;0.2"},
        {OBJTYPE_NODE, ""},
        {OBJTYPE_BACK, ""},
        {OBJTYPE_PARTICLES_DECOR, "fire"},
        {OBJTYPE_FLY_DECOR, "bird00_lr"},
        {OBJTYPE_MAP_POINT, "point"},
        {OBJTYPE_MAP_PATH, ""},
        {OBJTYPE_ACHIEVE, "achieve_unknown"},
        {OBJTYPE_COMICS_FRAME, ""},
        {OBJTYPE_COMICS_TEXT, "59;36;20"},
    };
    TestScene scene("menu");
    scene.mode = SCENE_EDITOR;
    scene.SetLevelName("012");
    std::vector<cObject*> made;
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].type);
        cObject* o = scene.CreateObject(cases[i].type, 0);
        ASSERT_NE(o, nullptr);
        // Position, angle and horizontal scale depend on the row, so values swapped between two
        // objects would show up.
        const float f = static_cast<float>(i);
        o->SetName("name" + std::to_string(i));
        o->SetTag("tag" + std::to_string(i));
        o->SetData(100 + static_cast<int>(i));
        o->SetType(cases[i].kind);
        o->SetPositionXY(10.0f + f, 20.0f - f);
        o->SetAngle(0.125f * f);
        o->SetScaleXY(1.0f + f, 2.0f);
        made.push_back(o);
    }
    ByteStream saved;
    scene.SaveLevel(saved, 100);

    TestScene loaded("menu");
    loaded.mode = SCENE_EDITOR;
    loaded.LoadLevel(saved);
    ASSERT_EQ(loaded.ObjectCount(), made.size());
    for (const cObject* o : made) {
        SCOPED_TRACE(o->GetObjectType());
        // Found by id, because loading groups objects by layer and the order of made need not
        // hold.
        const cObject* back = loaded.FindObjectById(o->id, -1);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->GetObjectType(), o->GetObjectType());
        EXPECT_EQ(back->layer, o->layer);
        EXPECT_EQ(back->GetName(), o->GetName());
        EXPECT_EQ(back->GetType(), o->GetType());
        EXPECT_EQ(back->GetTag(), o->GetTag());
        EXPECT_EQ(back->GetData(), o->GetData());
        EXPECT_EQ(back->GetPosition(), o->GetPosition());
        EXPECT_EQ(back->GetAngle(), o->GetAngle());
        EXPECT_EQ(back->GetScale(), o->GetScale());
    }
    const auto* bird = dynamic_cast<const cFlyDecor*>(loaded.FindObjectById(made[5]->id, -1));
    ASSERT_NE(bird, nullptr);
    // Row 5 was placed at (10 + 5, 20 - 5), and in editor mode the home is where the decor was
    // put.
    EXPECT_EQ(bird->home, kiln::vec2(15.0f, 15.0f));
    ByteStream again;
    loaded.SaveLevel(again, 100);
    ASSERT_EQ(again.Size(), saved.Size());
    EXPECT_EQ(std::memcmp(again.Data(), saved.Data(), saved.Size()), 0);
}

// The flying decor's record is the common one and its home, 8 bytes more.
TEST(LevelStream, AFlyingDecorRecordIsThePlainOneAndItsHome)
{
    TestScene scene;
    scene.mode = SCENE_EDITOR;
    // Both objects get the same id, kind and position and stay in layer 9, so their records may
    // differ only in what the flying decor adds.
    for (const int type : {OBJTYPE_OBJECT, OBJTYPE_FLY_DECOR}) {
        cObject* o = scene.CreateObject(type, 7);
        o->SetType("bird00_lr");
        o->SetPositionXY(30.0f, 40.0f);
    }
    ByteStream plain, fly;
    scene.Layer(9)[0]->Save(plain);
    scene.Layer(9)[1]->Save(fly);
    ASSERT_EQ(fly.Size(), plain.Size() + 8);
    EXPECT_EQ(std::memcmp(fly.Data(), plain.Data(), plain.Size()), 0);
    ByteStream home;
    // The 8 extra bytes are two floats, x and then y, equal to the position set above.
    home.Assign(fly.Data() + plain.Size(), 8);
    EXPECT_EQ(home.ReadFloat(), 30.0f);
    EXPECT_EQ(home.ReadFloat(), 40.0f);
}

// Counter 40, then three entries with two layers out of range and one id of 0. The truncation test
// works out its offsets from these string lengths, so changing a name, type or tag here means
// changing its sizes too.
Bytes ThreeObjects()
{
    Bytes f;
    f.Int(100).Str("012").Int(40).Int(3);
    f.Int(1).Int(39).Record(15, "a", "ta", "ga", 5, 1.0f, 2.0f);
    f.Int(1).Int(0).Record(-4, "b", "tb", "", 6, 3.0f, 4.0f);
    f.Int(1).Int(12).Record(4, "c", "", "gc", -1, 5.0f, 6.0f);
    return f;
}

TEST(LevelStream, AHandWrittenFileReadsBack)
{
    kiln_test::LogCapture log;
    ByteStream stream = ThreeObjects().Stream();
    TestScene scene;
    scene.LoadLevel(stream, 100);
    EXPECT_EQ(scene.levelName, "012");
    // Clamping a layer is not worth a warning: nothing may be logged for 15 and -4.
    EXPECT_TRUE(log.lines.empty());
    ASSERT_EQ(scene.Layer(9).size(), 1u); // layer 15 clamped
    ASSERT_EQ(scene.Layer(0).size(), 1u); // layer -4 clamped
    ASSERT_EQ(scene.Layer(4).size(), 1u);
    const cObject* a = scene.Layer(9)[0];
    EXPECT_EQ(a->id, 39);
    ExpectFields(a, {9, "a", "ta", "ga", 5, 1.0f, 2.0f, 0.25f, 1.0f, 2.0f});
    // An entry with id 0 takes a fresh id from the stored counter on.
    EXPECT_EQ(scene.Layer(0)[0]->id, 41);
    EXPECT_EQ(scene.Layer(4)[0]->id, 12);
    // The counter holds the last id given out and is raised before use: 40 becomes 41 for the
    // entry without an id, and the next new object gets 42.
    EXPECT_EQ(scene.nextObjectId, 41);
    cObject* later = scene.CreateObject(OBJTYPE_OBJECT, 0);
    EXPECT_EQ(later->id, 42);
    EXPECT_EQ(stream.ReadPosition(), stream.Size()) << "left after the last record";
}

TEST(LevelStream, IdsAfterLoadContinueFromTheStoredCounter)
{
    Bytes f;
    // The stored counter is one above the largest id in the file, and it is kept: the next object
    // gets 41, not 40.
    f.Int(100).Str("000").Int(40).Int(39);
    for (int id = 1; id <= 39; ++id)
        f.Int(1).Int(id).Record(5, "", "", "", 0, 0.0f, 0.0f);
    ByteStream stream = f.Stream();
    TestScene scene;
    scene.LoadLevel(stream);
    EXPECT_EQ(scene.ObjectCount(), 39u);
    EXPECT_EQ(scene.CreateObject(OBJTYPE_OBJECT, 0)->id, 41);
}

// A stored counter below the ids of the file, or one id given twice, never leaves two
// objects sharing an id, neither after the load nor for objects added later.
TEST(LevelStream, IdsStayUniqueWhateverTheStoredCounterSays)
{
    // In the first case the counter 3 has to rise to 5 before a new object gets 6. In the third,
    // counting on from 2 would give the fresh entry id 3, which a later entry already has. A
    // repeated id costs no object: one of the two has to get another id.
    const struct {
        const char* what;
        int32_t storedNext;
        std::vector<int32_t> fileIds;
    } cases[] = {
        {"stale counter", 3, {1, 2, 3, 4, 5}},
        {"counter 0", 0, {7, 0, 8}},
        {"fresh entry before larger ids", 2, {0, 1, 2, 3}},
        {"one id twice", 10, {4, 4, 9}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes f;
        f.Int(100).Str("001").Int(c.storedNext).Int(static_cast<int32_t>(c.fileIds.size()));
        for (const int32_t id : c.fileIds)
            f.Int(1).Int(id).Record(5, "", "", "", 0, 0.0f, 0.0f);
        ByteStream stream = f.Stream();
        TestScene scene;
        scene.LoadLevel(stream);
        // The object added after the load is part of the check, since a counter left too low would
        // only show here.
        scene.CreateObject(OBJTYPE_OBJECT, 0);
        std::vector<int32_t> ids;
        for (const cObject* o : All(scene))
            ids.push_back(o->id);
        // Nothing may be dropped to keep ids unique: all entries of the file and the added object
        // must be there.
        ASSERT_EQ(ids.size(), c.fileIds.size() + 1);
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << "no id twice";
        EXPECT_EQ(ids.back(), scene.nextObjectId) << "the counter covers every id";
    }
}

TEST(LevelStream, AttachingNodesAfterLoadingTwiceLinksEachOnce)
{
    TestScene scene;
    cObject* target = scene.CreateObject(OBJTYPE_OBJECT, 0);
    cObject* node = scene.CreateObject(OBJTYPE_NODE, 0);
    // A node's data holds the id of the object it belongs to, and AfterLoad turns that into a
    // link. A second call must find the link already made, or the target would get a second
    // approach point.
    node->SetData(target->id);
    scene.AfterLoad();
    scene.AfterLoad();
    ASSERT_EQ(target->attached.size(), 1u);
    EXPECT_EQ(target->attached[0], node);
    EXPECT_EQ(target->GetApproachPoints().size(), 1u);
}

// Lengths from 0x8000 up have the sign bit of the stored 16-bit count: read as empty, and
// said so in the log.
TEST(LevelStream, AStringLengthAboveTheLimitIsLogged)
{
    for (const int stated : {0x8000, 0xABCD, 0xFFFF}) {
        SCOPED_TRACE(stated);
        Bytes f;
        // Header, then type 1, id 1, layer 3 and a name that states a length but has no
        // characters. The kind can be read correctly only if the reader skips nothing beyond the
        // two length bytes.
        f.Int(100).Str("x").Int(1).Int(1).Int(1).Int(1).Int(3).Str("", stated).Str("kind").Str("");
        f.Int(0).Float(1.0f).Float(2.0f).Float(0.0f).Float(1.0f).Float(1.0f);
        kiln_test::LogCapture log;
        ByteStream stream = f.Stream();
        TestScene scene;
        scene.LoadLevel(stream);
        ASSERT_EQ(scene.ObjectCount(), 1u);
        EXPECT_EQ(scene.Layer(3)[0]->GetName(), "");
        EXPECT_EQ(scene.Layer(3)[0]->GetType(), "kind");
        ASSERT_EQ(log.lines.size(), 1u);
        // The length is logged as an unsigned number: 0xABCD has to appear as 43981, not as a
        // negative value.
        EXPECT_NE(log.lines[0].message.find(std::to_string(stated)), std::string::npos);
        EXPECT_EQ(log.lines[0].sender, "cBaseWidget::LoadLevel");
        EXPECT_EQ(log.lines[0].level, "^5");
    }
}

TEST(LevelStream, DamagedFilesStopAndKeepWhatWasRead)
{
    // The kept field is the number of objects left after loading; a null warning means that
    // nothing may be logged.
    struct Case {
        const char* what;
        Bytes file;
        size_t kept;
        const char* warning;
    };
    Bytes unknown;
    unknown.Int(100).Str("x").Int(2).Int(2);
    unknown.Int(1).Int(1).Record(3, "a", "", "", 0, 0, 0);
    unknown.Int(11).Int(2).Record(3, "b", "", "", 0, 0, 0);
    Bytes huge;
    // The count promises over two billion entries, but reads past the end give 0, and type 0 is
    // invalid, so the loop ends after the two real ones.
    huge.Int(100).Str("x").Int(2).Int(0x7FFFFFFF);
    huge.Int(1).Int(1).Record(3, "a", "", "", 0, 0, 0);
    huge.Int(1).Int(2).Record(3, "b", "", "", 0, 0, 0);
    Bytes longString;
    longString.Int(100).Str("x").Int(2).Int(3);
    longString.Int(1).Int(1).Record(3, "a", "", "", 0, 0, 0);
    // The name states 32767 bytes and has 5. The object is still kept, and the third entry then
    // starts past the end and reads as type 0.
    longString.Int(1).Int(2).Int(3).Str("short", 0x7FFF);
    Bytes longName;
    // The name swallows the counter behind it, so the entry count reads as 0 and loading ends
    // without a warning.
    longName.Int(100).Str("lvl", 30000).Int(2);
    Bytes negative;
    negative.Int(100).Str("x").Int(2).Int(-5);
    const Case cases[] = {
        {"unknown type", unknown, 1, "Invalid object type: 11"},
        {"huge count", huge, 2, "Invalid object type: 0"},
        {"string past the end", longString, 2, "Invalid object type: 0"},
        {"level name past the end", longName, 0, nullptr},
        {"negative count", negative, 0, nullptr},
        {"empty", Bytes{}, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kiln_test::LogCapture log;
        ByteStream stream = c.file.Stream();
        TestScene scene;
        scene.LoadLevel(stream);
        EXPECT_EQ(scene.ObjectCount(), c.kept);
        if (c.warning) {
            // One warning and no more: loading stops at the first invalid type instead of trying
            // the remaining entries.
            ASSERT_EQ(log.lines.size(), 1u);
            EXPECT_EQ(log.lines[0].message, c.warning);
            EXPECT_EQ(log.lines[0].sender, "cBaseWidget::LoadLevel");
            EXPECT_EQ(log.lines[0].level, "^5");
        } else {
            EXPECT_TRUE(log.lines.empty());
        }
    }
}

TEST(LevelStream, AStringPastTheEndKeepsOnlyTheBytesThere)
{
    Bytes f;
    // The name takes all the bytes left, so the fields after it have nothing to read and the type
    // comes back empty.
    f.Int(100).Str("x").Int(1).Int(1).Int(1).Int(2).Int(3).Str("short", 0x7FFF);
    ByteStream stream = f.Stream();
    TestScene scene;
    scene.LoadLevel(stream);
    ASSERT_EQ(scene.ObjectCount(), 1u);
    EXPECT_EQ(scene.Layer(3)[0]->GetName(), "short");
    EXPECT_EQ(scene.Layer(3)[0]->GetType(), "");
}

TEST(LevelStream, TruncatedAtEveryOffset)
{
    const Bytes whole = ThreeObjects();
    TestScene reference;
    {
        // The reference is the uncut file loaded the same way, so clamped layers and the fresh id
        // 41 are already in it.
        ByteStream stream = whole.Stream();
        reference.LoadLevel(stream);
    }
    const std::vector<cObject*> full = All(reference);
    // Where each entry ends: a cut at or after it keeps the object whole.
    const size_t header = 4 + 2 + 3 + 4 + 4;
    // This is the first entry, 47 bytes; the other two have one empty string each and take 45.
    // Dividing by the largest size can only give too few whole entries: a cut at 109 holds two,
    // but (109 - 17) / 47 gives 1. That is why the checks below are lower bounds.
    const size_t entry = 8 + 4 + 2 + 1 + 2 + 2 + 2 + 2 + 4 + 20;
    for (size_t cut = 0; cut < whole.b.size(); ++cut) {
        SCOPED_TRACE(cut);
        kiln_test::LogCapture log;
        Bytes part;
        part.b.assign(whole.b.begin(), whole.b.begin() + static_cast<long>(cut));
        ByteStream stream = part.Stream();
        TestScene scene;
        scene.LoadLevel(stream);
        EXPECT_LE(log.lines.size(), 1u);
        const size_t complete = cut < header ? 0 : std::min<size_t>(3, (cut - header) / entry);
        EXPECT_GE(scene.ObjectCount(), complete);
        // An entry that was cut in the middle may still leave an object with partly empty fields,
        // so the count can exceed the whole entries but not the three in the file.
        EXPECT_LE(scene.ObjectCount(), 3u);
        // Entries are read in file order: the n-th loaded is the n-th of the file.
        std::vector<cObject*> loaded;
        for (int l = 0; l < kLayerCount; ++l)
            for (cObject* o : scene.Layer(l))
                loaded.push_back(o);
        size_t matched = 0;
        // The layers list b, c and a, which is not the file's order, so each object is looked up
        // in the whole reference. Ids are unique, so none can match twice.
        for (cObject* o : loaded)
            for (cObject* r : full)
                if (o->id == r->id && o->GetName() == r->GetName() && o->GetTag() == r->GetTag() &&
                    o->GetPosition() == r->GetPosition())
                    ++matched;
        EXPECT_GE(matched, complete);
    }
}

// Work objects and walkers are made by the gameplay scene's factory only: a base scene
// writes them with their type numbers and stops reading at the first.
TEST(LevelStream, TypesOnlyTheGameplayFactoryMakesStopABaseScene)
{
    TestScene scene;
    // The plain object must share layer 0 with the others and come first. Left in layer 9 it would
    // be written after them, and loading would stop before reaching it.
    scene.SetObjectLayer(scene.CreateObject(OBJTYPE_OBJECT, 0), 0);
    scene.AddObject(new cGameObject(&scene), 0);
    scene.AddObject(new cMan(&scene), 0);
    ByteStream stream;
    scene.SaveLevel(stream, 100);
    kiln_test::LogCapture log;
    TestScene loaded;
    loaded.LoadLevel(stream);
    EXPECT_EQ(loaded.ObjectCount(), 1u);
    // Type 10 is the cGameObject, which was added before the cMan; the walker's entry is never
    // reached.
    EXPECT_TRUE(log.Contains("Invalid object type: 10", "cBaseWidget::LoadLevel"));
}

TEST(LevelStream, SaveWritesOnlyObjectsStillInALayer)
{
    TestScene scene;
    cObject* a = scene.CreateObject(OBJTYPE_OBJECT, 0);
    cObject* b = scene.CreateObject(OBJTYPE_OBJECT, 0);
    scene.RemoveObject(a);
    // A step runs between the removal and the save. After it only b is used, as a may no longer
    // exist.
    scene.FixedUpdate();
    ByteStream stream;
    scene.SaveLevel(stream, 100);
    TestScene loaded;
    loaded.LoadLevel(stream);
    ASSERT_EQ(loaded.ObjectCount(), 1u);
    EXPECT_EQ(loaded.Layer(9)[0]->id, b->id);
}

TEST(LevelStream, LoadEndsWithTheCameraUpdated)
{
    TestScene scene;
    // Setting the fields does not move the camera and the file holds no level size, so the load
    // itself has to apply the limits: zoom 1024 / 800 = 1.28 and the camera in the middle of the
    // level.
    scene.levelWidth = 800.0f;
    scene.levelHeight = 600.0f;
    ByteStream stream = ThreeObjects().Stream();
    scene.LoadLevel(stream);
    EXPECT_FLOAT_EQ(scene.zoom, 1.28f);
    EXPECT_EQ(scene.cameraPos, kiln::vec2(400.0f, 300.0f));
}

} // namespace
