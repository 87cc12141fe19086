/*
 * Checks the readers and writers of "middle.dat" (one player's profile) and "info.dat" (the player
 * registry), and how LevelProgress books wins and losses. Expected bytes are laid out by hand with
 * FileBuilder, so a writer is compared with something that shares none of its code, and the
 * offsets the builder records tell the damage tests where to cut or overwrite. ReadMiddle and
 * ReadInfo turn raw bytes into a stream and hand back the result along with the reader's verdict.
 * SmallProfile and SmallMiddleDat describe the same data, as do TwoPlayers and TwoPlayersInfoDat,
 * so each pair has to change together.
 */
#include "framework/profile/profile_files.h"

#include <gtest/gtest.h>
#include <limits>

#include "profile_fixture.h"
#include "support/log_capture.h"

namespace
{

using namespace profile_test;

// A new profile's "middle.dat", field by field: name, reserved 0, hints 1, total score 0,
// 30 progress entries, no player values, 40 records (the first ready), level 0, 30 flags.
FileBuilder NewMiddleDat(const std::string& name)
{
    FileBuilder f;
    f.Str(name).End().I32(0).End().U8(1).End().I32(0).End();
    f.Count(30);
    for (int i = 0; i < 30; ++i)
        f.F32(0.0f);
    f.End().Count(0).End().Count(40);
    for (int i = 0; i < 40; ++i)
        f.Record(i == 0 ? 1 : 0);
    f.End().I32(0).End().Count(30);
    for (int i = 0; i < 30; ++i)
        f.I32(0);
    f.End();
    return f;
}

// A small profile with something in every field, for cutting and damaging.
ProfileData SmallProfile()
{
    // The damage tests load into NewProfile(3, 1, 2), so these lengths have to match the ones
    // given there.
    ProfileData d = NewProfile(3, 1, 2);
    d.name = "Bo";
    d.reserved = 7;
    d.hints = false;
    d.totalScore = 1234;
    d.achieveProgress = {1.0f, 0.0f, 0.5f};
    d.achieveNew = {1, 0, 0};
    d.playerValues = {-9};
    // In order: grade, plays, last time, best time, last score, best score, score sum and the two
    // lists. The lists differ in length, so swapping them would change the bytes.
    d.levels[0] = {LEVEL_GOLD, 3, 61.5f, 60.25f, 500, 900, 1400, {5}, {6, 7}};
    d.levels[1] = {LEVEL_READY, 1, 0, 0, 0, 0, 0, {}, {}};
    d.currentLevel = 1;
    return d;
}

// 145 bytes in all; the top-level fields end at 4, 8, 9, 13, 29, 37, 125, 129 and 145. Its eight
// noted counts include the two inside each level record.
FileBuilder SmallMiddleDat()
{
    FileBuilder f;
    f.Str("Bo").End().I32(7).End().U8(0).End().I32(1234).End();
    f.Count(3).F32(1.0f).F32(0.0f).F32(0.5f).End();
    f.Count(1).I32(-9).End();
    f.Count(2).I32(LEVEL_GOLD).I32(3).F32(61.5f).F32(60.25f).I32(500).I32(900).I32(1400);
    f.Count(1).I32(5).Count(2).I32(6).I32(7);
    // Record writes zero plays, so the number is patched in afterwards. The record is the last 36
    // bytes, with the grade at size - 36 and the plays at size - 32, which holds only until more
    // is appended.
    f.Record(LEVEL_READY);
    // The second record has one play.
    PutInt(f.bytes, f.bytes.size() - 32, 1);
    f.End().I32(1).End().Count(3).I32(1).I32(0).I32(0).End();
    return f;
}

// The highest id in use is 4, so 5 is the lowest next number that the reader leaves as it is.
PlayerRegistry TwoPlayers()
{
    PlayerRegistry r;
    r.nextNumber = 5;
    r.names = {{"plr000", "Anna"}, {"plr004", "Bo"}};
    r.currentId = "plr004";
    return r;
}

// Field 0 is the next number, 1 and 2 are the players and 3 is the current id; they end at bytes
// 4, 22, 34 and 42. The count has no End of its own and belongs to field 1.
FileBuilder TwoPlayersInfoDat()
{
    FileBuilder f;
    f.I32(5).End().Count(2).Str("plr000").Str("Anna").End().Str("plr004").Str("Bo").End().Str("plr004").End();
    return f;
}

// The profile passed in sets the list lengths and the values that fields missing from the bytes
// may keep. It is taken by value, so the caller's own stays unchanged for comparison.
ProfileData ReadMiddle(const Bytes& bytes, ProfileData into, bool* sound = nullptr)
{
    kiln::ByteStream s = Stream(bytes);
    const bool ok = ReadMiddleDat(s, into, "middle.dat");
    if (sound)
        *sound = ok;
    return into;
}

PlayerRegistry ReadInfo(const Bytes& bytes, bool* sound = nullptr)
{
    kiln::ByteStream s = Stream(bytes);
    PlayerRegistry r;
    const bool ok = ReadInfoDat(s, r, "info.dat");
    if (sound)
        *sound = ok;
    return r;
}

TEST(ProfileFiles, NewProfileAndFirstStartAreByteForByteTheFieldTables)
{
    ProfileData d = NewProfile(30, 0, 40);
    d.name = "Anna";
    kiln::ByteStream middle;
    WriteMiddleDat(middle, d);
    // 1,711 is the size with an empty name: 11 bytes up to the score, 124 of progress, 4 for the
    // empty value list, 4 + 40 * 36 of levels, 4 for the current level and 124 of flags. The other
    // 4 are "Anna".
    EXPECT_EQ(middle.Size(), 1711u + 4u);
    EXPECT_EQ(BytesOf(middle), NewMiddleDat("Anna").bytes);

    PlayerRegistry first;
    first.nextNumber = 1;
    first.names = {{"plr000", ""}};
    first.currentId = "plr000";
    kiln::ByteStream info;
    WriteInfoDat(info, first);
    FileBuilder expected;
    expected.I32(1).I32(1).Str("plr000").Str("").Str("plr000");
    // 4 + 4 + 8 + 2 + 8: the empty name still takes its two length bytes.
    EXPECT_EQ(info.Size(), 26u);
    EXPECT_EQ(BytesOf(info), expected.bytes);

    EXPECT_EQ(BytesOf([] {
                  kiln::ByteStream s;
                  WriteMiddleDat(s, SmallProfile());
                  return s;
              }()),
              SmallMiddleDat().bytes);
    EXPECT_EQ(BytesOf([] {
                  kiln::ByteStream s;
                  WriteInfoDat(s, TwoPlayers());
                  return s;
              }()),
              TwoPlayersInfoDat().bytes);
}

ProfileData EverythingEarned()
{
    ProfileData d = NewProfile(30, 2, 40);
    // The literal is split because a hex escape takes in every hex digit that follows, so the "e"
    // would become part of \x9F. The name is seven bytes of UTF-8.
    d.name = "Gr\xC3\xBC\xC3\x9F"
             "e";
    d.totalScore = 987654;
    d.playerValues = {3, -4};
    for (size_t i = 0; i < 30; ++i) {
        d.achieveProgress[i] = 1.0f;
        d.achieveNew[i] = static_cast<int32_t>(i % 2);
    }
    // Every record differs by its index, so one loaded into the wrong slot is noticed. i % 3 steps
    // through three consecutive grade values from LEVEL_BRONZE.
    for (size_t i = 0; i < 40; ++i)
        d.levels[i] = {LEVEL_BRONZE + static_cast<int32_t>(i % 3),
                       static_cast<int32_t>(i + 1),
                       100.0f + i,
                       90.5f + i,
                       static_cast<int32_t>(i * 10),
                       static_cast<int32_t>(i * 20),
                       static_cast<int32_t>(i * 30),
                       {static_cast<int32_t>(i)},
                       {}};
    d.currentLevel = 39;
    return d;
}

TEST(ProfileFiles, MiddleDatRoundTrips)
{
    const ProfileData cases[] = {NewProfile(30, 0, 40), SmallProfile(), EverythingEarned(),
                                 NewProfile(0, 0, 0)};
    for (const ProfileData& c : cases) {
        kiln::ByteStream s;
        WriteMiddleDat(s, c);
        // The reader keeps the list lengths it is given, so the target gets the lengths of the
        // case but not its contents.
        ProfileData shape = NewProfile(c.achieveProgress.size(), c.playerValues.size(), c.levels.size());
        bool sound = false;
        EXPECT_EQ(ReadMiddle(BytesOf(s), shape, &sound), c) << c.name;
        EXPECT_TRUE(sound);
    }
}

TEST(ProfileFiles, InfoDatRoundTrips)
{
    PlayerRegistry many;
    many.nextNumber = 1001;
    // Makes 143 players, numbered 0, 7 and so on up to 994. The current "plr1000" is not among
    // them and has four digits, so the trip also covers a current id without an entry; 1001 is
    // already above it and is not raised.
    for (int i = 0; i < 1001; i += 7)
        many.names[kiln::FormatString("plr%03i", i)] = kiln::FormatString("Player %i", i);
    many.currentId = "plr1000";
    PlayerRegistry first;
    first.nextNumber = 1;
    first.names = {{"plr000", ""}};
    first.currentId = "plr000";
    const PlayerRegistry cases[] = {first, TwoPlayers(), many, PlayerRegistry{}};
    for (const PlayerRegistry& c : cases) {
        kiln::ByteStream s;
        WriteInfoDat(s, c);
        bool sound = false;
        EXPECT_EQ(ReadInfo(BytesOf(s), &sound), c);
        EXPECT_TRUE(sound);
    }
}

TEST(ProfileFiles, ShorterAndLongerListsLoadIntoTheListsInMemory)
{
    // File lengths below, equal to and above the 30 achievements and 40 levels in memory. With 45
    // levels the five surplus records must still be consumed, or the current level would be read
    // from inside them.
    struct Case {
        size_t fileAchievements, fileLevels;
    } cases[] = {{20, 40}, {35, 40}, {30, 10}, {30, 45}, {0, 0}};
    for (const Case& c : cases) {
        ProfileData file = NewProfile(c.fileAchievements, 0, c.fileLevels);
        for (size_t i = 0; i < c.fileAchievements; ++i)
            file.achieveProgress[i] = 1.0f, file.achieveNew[i] = 1;
        for (size_t i = 0; i < c.fileLevels; ++i)
            file.levels[i].plays = static_cast<int32_t>(i + 1);
        file.currentLevel = 7;
        kiln::ByteStream s;
        WriteMiddleDat(s, file);

        ProfileData memory = NewProfile(30, 0, 40);
        // Lists of 20 or 0 entries do not reach this one, so it has to stay 0.25: what the file
        // lacks keeps its value in memory and is not zeroed.
        memory.achieveProgress[29] = 0.25f;
        bool sound = false;
        const ProfileData got = ReadMiddle(BytesOf(s), memory, &sound);
        EXPECT_TRUE(sound);
        ASSERT_EQ(got.achieveProgress.size(), 30u);
        ASSERT_EQ(got.levels.size(), 40u);
        for (size_t i = 0; i < 30; ++i) {
            const bool inFile = i < c.fileAchievements;
            EXPECT_EQ(got.achieveProgress[i], inFile ? 1.0f : memory.achieveProgress[i]) << i;
            EXPECT_EQ(got.achieveNew[i], inFile ? 1 : 0) << i;
        }
        for (size_t i = 0; i < 40; ++i)
            EXPECT_EQ(got.levels[i].plays, i < c.fileLevels ? static_cast<int32_t>(i + 1) : 0) << i;
        // The fields after the lists are still read in their places.
        EXPECT_EQ(got.currentLevel, 7);
    }
}

TEST(ProfileFiles, CurrentLevelIsHeldToTheLevelsThereAre)
{
    // Negative values become 0 and values past the end become the last index. The length that
    // counts is the one in memory: the file has 40 levels in every case, yet 12 becomes 0 when
    // memory has none.
    const struct {
        int32_t inFile, levels, expected;
    } cases[] = {{-5, 40, 0}, {99, 40, 39}, {39, 40, 39}, {0x7FFFFFFF, 40, 39}, {-0x7FFFFFFF - 1, 40, 0},
                 {12, 0, 0}};
    for (const auto& c : cases) {
        ProfileData file = NewProfile(0, 0, 40);
        file.currentLevel = c.inFile;
        kiln::ByteStream s;
        WriteMiddleDat(s, file);
        EXPECT_EQ(ReadMiddle(BytesOf(s), NewProfile(0, 0, c.levels)).currentLevel, c.expected) << c.inFile;
    }
}

// Each field that lies wholly in the cut file is read as written; the file is logged as
// damaged unless it is whole.
TEST(ProfileFiles, MiddleDatCutAtEveryOffsetKeepsTheWholeFields)
{
    const FileBuilder f = SmallMiddleDat();
    const ProfileData whole = SmallProfile();
    for (size_t cut = 0; cut <= f.bytes.size(); ++cut) {
        kiln_test::LogCapture log;
        bool sound = true;
        const ProfileData got =
            ReadMiddle(Bytes(f.bytes.begin(), f.bytes.begin() + cut), NewProfile(3, 1, 2), &sound);
        EXPECT_EQ(sound, cut == f.bytes.size());
        EXPECT_EQ(log.Count("is damaged"), cut == f.bytes.size() ? 0u : 1u) << cut;
        // The checks below work one way: a field that the cut touches is not judged. A cut at 12
        // covers fields 0 to 2, while the total score, which ends at 13, may hold anything.
        const auto has = [&](size_t field) { return cut >= f.fieldEnds[field]; };
        EXPECT_TRUE(!has(0) || got.name == whole.name) << cut;
        EXPECT_TRUE(!has(1) || got.reserved == whole.reserved) << cut;
        EXPECT_TRUE(!has(2) || got.hints == whole.hints) << cut;
        EXPECT_TRUE(!has(3) || got.totalScore == whole.totalScore) << cut;
        EXPECT_TRUE(!has(4) || got.achieveProgress == whole.achieveProgress) << cut;
        EXPECT_TRUE(!has(5) || got.playerValues == whole.playerValues) << cut;
        EXPECT_TRUE(!has(6) || got.levels == whole.levels) << cut;
        EXPECT_TRUE(!has(7) || got.currentLevel == whole.currentLevel) << cut;
        // The last list keeps each flag that lies wholly before the cut.
        for (size_t i = 0; i < 3; ++i) {
            // Field 7 ends at 129 and the count takes 4 bytes, so the flags end at 137, 141 and
            // 145. A cut at 140 keeps just the first.
            const bool whole_flag = cut >= f.fieldEnds[7] + 4 + 4 * (i + 1);
            EXPECT_EQ(got.achieveNew[i], whole_flag ? whole.achieveNew[i] : 0) << cut << " flag " << i;
        }
        EXPECT_EQ(got.levels.size(), 2u);
    }
}

// A full profile cut inside its level list (at 1,200 bytes it still holds many whole
// records) keeps every whole record before the cut; the cut one and those after it keep
// their new-profile values, so the next save loses none of the levels won.
TEST(ProfileFiles, LevelListCutByTheEndOfTheFileKeepsTheWholeRecords)
{
    ProfileData full = NewProfile(30, 0, 40);
    full.name = "Anna";
    // With both lists empty a record takes exactly kMinFileBytes, which the division below depends
    // on.
    for (size_t i = 0; i < 40; ++i)
        full.levels[i] = {LEVEL_GOLD, static_cast<int32_t>(i + 1), 50.0f, 40.0f, 10, 20, 30, {}, {}};
    kiln::ByteStream s;
    WriteMiddleDat(s, full);
    const Bytes bytes = BytesOf(s);
    // The level list starts after name, reserved value, flag, score, 30 floats and 0 values.
    const size_t listStart = 2 + 4 + 4 + 1 + 4 + 4 + 30 * 4 + 4 + 4;
    // listStart is 147, right after the level count. The cuts leave 29 whole records and 9 bytes,
    // 21 and 17 bytes, 39 and 35 bytes (one byte short of the last record), and no record at all.
    for (size_t cut : {size_t(1200), listStart + 36 * 21 + 17, listStart + 36 * 39 + 35, listStart}) {
        kiln_test::LogCapture log;
        bool sound = true;
        const ProfileData got =
            ReadMiddle(Bytes(bytes.begin(), bytes.begin() + cut), NewProfile(30, 0, 40), &sound);
        EXPECT_FALSE(sound);
        EXPECT_EQ(log.Count("is damaged"), 1u) << cut;
        const size_t wholeRecords = (cut - listStart) / LevelProgress::kMinFileBytes;
        for (size_t i = 0; i < 40; ++i)
            EXPECT_EQ(got.levels[i], i < wholeRecords ? full.levels[i] : NewProfile(30, 0, 40).levels[i])
                << "cut " << cut << " record " << i;
    }
}

TEST(ProfileFiles, InfoDatCutAtEveryOffsetKeepsTheWholeEntries)
{
    const FileBuilder f = TwoPlayersInfoDat();
    for (size_t cut = 0; cut <= f.bytes.size(); ++cut) {
        kiln_test::LogCapture log;
        bool sound = true;
        const PlayerRegistry got = ReadInfo(Bytes(f.bytes.begin(), f.bytes.begin() + cut), &sound);
        EXPECT_EQ(sound, cut == f.bytes.size());
        EXPECT_EQ(log.Count("is damaged"), cut == f.bytes.size() ? 0u : 1u) << cut;
        size_t entries = 0;
        // A cut at 30 holds the second id but not its name, so it counts as one entry.
        for (size_t field = 1; field <= 2; ++field)
            entries += cut >= f.fieldEnds[field];
        EXPECT_EQ(got.names.size(), entries) << cut;
        EXPECT_EQ(got.currentId, cut >= f.fieldEnds[3] ? "plr004" : "");
        // Whatever survived, a fresh number is above every id.
        EXPECT_GE(got.nextNumber, entries == 2 ? 5 : entries == 1 ? 1 : 0);
    }
}

TEST(ProfileFiles, CountsOutOfRangeEndTheFileAtThatList)
{
    // Read as signed numbers these are the largest, the smallest and -1, so both oversized and
    // negative counts are tried.
    for (uint32_t bad : {0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu}) {
        const FileBuilder middle = SmallMiddleDat();
        for (size_t at : middle.countOffsets) {
            Bytes bytes = middle.bytes;
            PutInt(bytes, at, bad);
            kiln_test::LogCapture log;
            bool sound = true;
            const ProfileData got = ReadMiddle(bytes, NewProfile(3, 1, 2), &sound);
            EXPECT_FALSE(sound) << at;
            // The byte reported is the one just past the count: the progress count at 13 gives 17.
            EXPECT_TRUE(log.Contains("is damaged at byte " + std::to_string(at + 4))) << at;
            // Nothing before the list is lost, no list grows past the game's lengths.
            EXPECT_EQ(got.name, "Bo");
            EXPECT_EQ(got.totalScore, 1234);
            EXPECT_EQ(got.achieveProgress.size(), 3u);
            EXPECT_EQ(got.levels.size(), 2u);
            EXPECT_EQ(got.achieveNew.size(), 3u);
            // Bounds the inner lists by the 4-byte values the file has room for, 145 / 4 = 36, so
            // a huge count cannot size them.
            for (const LevelProgress& l : got.levels)
                EXPECT_LE(l.firstList.size() + l.secondList.size(), bytes.size() / 4);
        }
        const FileBuilder info = TwoPlayersInfoDat();
        for (size_t at : info.countOffsets) {
            Bytes bytes = info.bytes;
            PutInt(bytes, at, bad);
            kiln_test::LogCapture log;
            const PlayerRegistry got = ReadInfo(bytes);
            EXPECT_TRUE(got.names.empty());
            // The next number stands before the count, so it outlives the loss of the players.
            EXPECT_EQ(got.nextNumber, 5);
            EXPECT_TRUE(log.Contains("is damaged"));
        }
    }
}

TEST(ProfileFiles, StringsRunningPastTheEndAreNotRead)
{
    FileBuilder middle;
    middle.I32(0x7FFF).Str("Bo");
    kiln_test::LogCapture log;
    ProfileData named = NewProfile(3, 1, 2);
    named.name = "kept";
    bool sound = true;
    // Without its first two bytes the data is 00 00 02 00 42 6F: a name of length 0, four bytes
    // for the reserved value, and nothing left for the hints flag, which then reads as false. The
    // levels stay as they were passed in.
    const ProfileData got = ReadMiddle(Bytes(middle.bytes.begin() + 2, middle.bytes.end()), named, &sound);
    EXPECT_FALSE(sound);
    EXPECT_EQ(got.name, "");
    EXPECT_EQ(got.hints, false);
    EXPECT_EQ(got.levels, named.levels);

    FileBuilder info;
    info.I32(3).I32(2).Str("plr000").Str("Anna").Str("plr001");
    // A length of 16 with a single byte behind it. The id "plr001" was whole, but an entry needs
    // its name too, so it is dropped and no current id follows.
    info.bytes.push_back(0x10);
    info.bytes.push_back(0x00);
    info.bytes.push_back('B');
    const PlayerRegistry r = ReadInfo(info.bytes, &sound);
    EXPECT_FALSE(sound);
    EXPECT_EQ(r.names, (std::map<std::string, std::string>{{"plr000", "Anna"}}));
    EXPECT_EQ(r.currentId, "");
    EXPECT_EQ(log.Count("is damaged"), 2u);
}

TEST(ProfileFiles, OnlyProfileIdsAreTakenFromTheRegistry)
{
    // An id is lowercase "plr" and then digits alone, at least one. It names a folder below the
    // profile folder, so separators or dots could lead out of it. The case with an embedded zero
    // gives its length explicitly, or the string would end at "plr1".
    const struct {
        std::string id;
        bool valid;
    } ids[] = {{"plr000", true},
               {"plr7", true},
               {"plr1000", true},
               {"", false},
               {"../x", false},
               {"plr1/../../x", false},
               {"plr", false},
               {"plr-1", false},
               {"PLR001", false},
               {"plr001\\", false},
               {"plr001/", false},
               {"plr 1", false},
               {std::string("plr1\0", 5), false},
               {"xplr1", false},
               {"plr1a", false}};
    for (const auto& c : ids) {
        EXPECT_EQ(IsPlayerId(c.id), c.valid) << c.id;
        FileBuilder f;
        f.I32(2).I32(2).Str("plr999").Str("Anna").Str(c.id).Str("Eve").Str(c.id);
        kiln_test::LogCapture log;
        bool sound = false;
        const PlayerRegistry r = ReadInfo(f.bytes, &sound);
        // A bad id is not damage: its entry is skipped and reading goes on. It stands in the file
        // both as an entry and as the current id, hence up to two log lines.
        EXPECT_TRUE(sound);
        EXPECT_EQ(r.names.count(c.id), c.valid ? 1u : 0u) << c.id;
        EXPECT_EQ(r.names.at("plr999"), "Anna");
        EXPECT_EQ(r.currentId, c.valid ? c.id : "");
        // An empty current id is no id at all: a first start.
        EXPECT_EQ(log.Count("is not a profile id"), c.valid ? 0u : c.id.empty() ? 1u : 2u) << c.id;
    }
}

TEST(ProfileFiles, ARepeatedIdTakesTheLaterName)
{
    FileBuilder f;
    f.I32(2).I32(3).Str("plr001").Str("Anna").Str("plr000").Str("Bo").Str("plr001").Str("Cy").Str("plr001");
    bool sound = false;
    const PlayerRegistry r = ReadInfo(f.bytes, &sound);
    EXPECT_TRUE(sound);
    EXPECT_EQ(r.names, (std::map<std::string, std::string>{{"plr000", "Bo"}, {"plr001", "Cy"}}));
}

TEST(ProfileFiles, NextNumberIsRaisedAboveEveryId)
{
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    // The result is the largest of 0, the stored number and one above the highest id. The current
    // id counts even without an entry: 3 with "plr010" gives 11. One above 2147483646 is exactly
    // kMax, and an id too long for 32 bits also ends at kMax instead of wrapping.
    const struct {
        int32_t next;
        std::vector<std::string> ids;
        std::string current;
        int32_t expected;
    } cases[] = {
        {1, {"plr000"}, "plr000", 1},
        {2, {"plr000", "plr005"}, "plr000", 6},
        {-40, {}, "", 0},
        {-40, {"plr003"}, "", 4},
        {3, {"plr000"}, "plr010", 11},
        {9, {"plr002"}, "plr002", 9},
        {0, {"plr2147483646"}, "", kMax},
        {0, {"plr99999999999999999999"}, "", kMax},
        {kMax, {"plr000"}, "", kMax},
    };
    for (const auto& c : cases) {
        PlayerRegistry r;
        r.nextNumber = c.next;
        for (const auto& id : c.ids)
            r.names[id] = "";
        r.currentId = c.current;
        kiln::ByteStream s;
        WriteInfoDat(s, r);
        kiln_test::LogCapture log;
        EXPECT_EQ(ReadInfo(BytesOf(s)).nextNumber, c.expected) << c.next;
        EXPECT_EQ(log.Contains("raised to"), c.expected != c.next);
    }
}

TEST(LevelProgress, WinsKeepTheBestAndSumTheScores)
{
    // A level without a time limit stays "ready" after its wins.
    LevelProgress open;
    open.grade = LEVEL_READY;
    // The best time starts at 0, yet 80 replaces it, so 0 stands for no time so far. The slower,
    // poorer second win changes only the last values, the plays and the sum: 300 + 200 = 500.
    open.RecordWin(80.0f, 300, LEVEL_READY);
    open.RecordWin(95.0f, 200, LEVEL_READY);
    EXPECT_EQ(open, (LevelProgress{LEVEL_READY, 2, 95.0f, 80.0f, 200, 300, 500, {}, {}}));
    open.RecordWin(70.0f, 400, LEVEL_READY);
    EXPECT_EQ(open, (LevelProgress{LEVEL_READY, 3, 70.0f, 70.0f, 400, 400, 900, {}, {}}));

    LevelProgress cup;
    cup.grade = LEVEL_READY;
    // A loss adds a play but no score: one loss and two wins give 3 plays and 1500 + 900 = 2400.
    // The later bronze does not lower the silver, while gold raises it.
    cup.RecordLoss();
    cup.RecordWin(120.0f, 1500, LEVEL_SILVER);
    cup.RecordWin(150.0f, 900, LEVEL_BRONZE);
    EXPECT_EQ(cup, (LevelProgress{LEVEL_SILVER, 3, 150.0f, 120.0f, 900, 1500, 2400, {}, {}}));
    cup.RecordWin(60.0f, 10500, LEVEL_GOLD);
    EXPECT_EQ(cup.grade, LEVEL_GOLD);
    EXPECT_EQ(cup.bestTime, 60.0f);
    cup.RecordLoss();
    EXPECT_EQ(cup.plays, 5);

    LevelProgress rich;
    rich.RecordWin(1.0f, 0x7FFFFFF0, LEVEL_READY);
    // Twice 2,147,483,632 does not fit in 32 bits, so the sum stops at the largest value instead
    // of turning negative.
    rich.RecordWin(1.0f, 0x7FFFFFF0, LEVEL_READY);
    EXPECT_EQ(rich.scoreSum, 0x7FFFFFFF);
}

} // namespace
