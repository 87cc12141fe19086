/*
 * Holds a level to the rules its name implies, beyond what the reader demands. CheckStrictSource
 * works on the source alone: grid, name, each object and the first altar, then the rows of
 * WantedObjects for this level, the advisor towers and the camps. CheckStrictScene runs after the
 * objects are placed and looks at the layers of the workers and at what the items refer to. The
 * level checks select by the source's name, so CheckName ties that name to the file first. Each
 * check ends at its first finding, which Refuse turns into the message and the false handed up.
 */
#include "tools/level_builder/strict_check.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <vector>

#include "scene/base/base_widget.h"
#include "scene/objects/object.h"
#include "units/base/unit_types.h"

namespace
{

// An altar's tag must equal one of these. The message in TagRefusal speaks of six names, so it has
// to change along with this list.
const std::vector<std::string> kSpells = {"spell_fast_workers", "spell_fast_food",    "spell_restore_tree",
                                          "spell_freeze_water", "spell_kill_enemies", "spell_shield"};
// An enemy altar's tag is one of these, alone or followed by ';' and a number.
const std::vector<std::string> kEnemySpells = {"enemy_spell_kill_workers", "enemy_spell_kill_towers"};

// The type strings each kind table knows; a type missing here takes any string (its class
// stores the string and does not read it).
bool KnownKind(int type, const std::string& kind)
{
    // Entries are compared whole: "stone00" is a known barrier kind but "stone" is not, although
    // the table of wanted objects uses "stone" for the family.
    static const std::vector<std::pair<int, std::set<std::string>>> kKinds = {
        {UNIT_BUILD, {"base00", "house00"}},
        {UNIT_BARRIER,
         {"log00", "stone00", "stone_big00", "bridge00", "bridge01", "bridge_big00", "bridge_big01"}},
        {UNIT_PLANT, {"mill00", "sawmill00", "goldmill00"}},
        {UNIT_ITEM, {"food", "wood", "money", "mana"}},
        {UNIT_FIELD, {"field00", "field01"}},
        {UNIT_LAKE, {"lake00"}},
        {UNIT_BASE_ENEMY, {"skeleton", "goblin_money", "goblin_wood", "witch", "succub"}},
        {UNIT_TOWER, {"tower00", "tower_enemy00"}},
        {UNIT_BELL, {"bell00"}},
        {UNIT_TUNNEL_BUILD, {"lighthouse00", "ruins00", "castle_ice", "tower_advisor", "source_life_water"}},
    };
    // Sources stand apart from the table because trees are an open family: rfind at position 0
    // tests for a prefix, so any string beginning with "tree" passes.
    if (type == UNIT_SOURCE)
        return kind == "nugget00" || kind == "well00" || kind.rfind("tree", 0) == 0;
    // The first entry with the type decides, so a type must have just one entry with all its
    // kinds.
    for (const auto& entry : kKinds)
        if (entry.first == type)
            return entry.second.count(kind) != 0;
    return true;
}

// True when the conversion reaches the end of the text: "12" passes, "12x" stops at the x. "1.5"
// passes only with fraction set, since strtol stops at the point. A leading sign is accepted.
bool IsDecimal(const std::string& text, bool fraction)
{
    // With no text the conversion would stop at the terminator at once and look like a success.
    if (text.empty())
        return false;
    char* end = nullptr;
    if (fraction)
        std::strtod(text.c_str(), &end);
    else
        std::strtol(text.c_str(), &end, 10);
    // The conversions skip leading blanks, so " 12" would reach the end as well; the search
    // refuses it.
    return *end == '\0' && text.find_first_of(" \t") == std::string::npos;
}

// Cuts at the first ';' only: "3;1" gives "3" and "1", while "3;1;2" gives "3" and "1;2", which
// IsDecimal then refuses. Without a ';' both outputs keep their old values.
bool SplitPair(const std::string& tag, std::string& first, std::string& second)
{
    const size_t semicolon = tag.find(';');
    if (semicolon == std::string::npos)
        return false;
    first = tag.substr(0, semicolon);
    second = tag.substr(semicolon + 1);
    return true;
}

bool OneOf(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Why the tag does not parse for its kind; empty when it does or the kind reads no tag.
std::string TagRefusal(const LevelSourceObject& o)
{
    std::string a, b;
    // Which buildings have levels: of the build type only the house and not the home, every plant,
    // and of the towers only "tower00".
    const bool levels = (o.type == UNIT_BUILD && o.kind == "house00") || o.type == UNIT_PLANT ||
                        (o.type == UNIT_TOWER && o.kind == "tower00");
    // No tag, "3" and "3;1" all pass. "3;" is refused because its second half is empty.
    if (levels && !o.tag.empty() && !IsDecimal(o.tag, false) &&
        !(SplitPair(o.tag, a, b) && IsDecimal(a, false) && IsDecimal(b, false)))
        return "a building's tag is its top level, or the top and start levels joined by ';'";
    // A camp has no default, so a missing tag is refused too. The period may have a fraction and
    // the limit may not: "12.5;4" passes, "12;4.5" does not.
    if (o.type == UNIT_BASE_ENEMY && !(SplitPair(o.tag, a, b) && IsDecimal(a, true) && IsDecimal(b, false)))
        return "a camp's tag is its spawn period and limit joined by ';'";
    if (o.type == UNIT_ALTAR && !OneOf(kSpells, o.tag))
        return "an altar's tag is one of the six spell names";
    if (o.type == UNIT_ALTAR_ENEMY) {
        // Without a ';' the whole tag is the spell name and no charge time is needed. With one,
        // the part behind it must be a number, so a trailing ';' is refused.
        const bool paired = SplitPair(o.tag, a, b);
        if (!OneOf(kEnemySpells, paired ? a : o.tag) || (paired && !IsDecimal(b, true)))
            return "an enemy altar's tag is an enemy spell name and its charge time joined by ';'";
    }
    return {};
}

// Objects count from 1 as in the reader's messages, so index 0 is "object 1".
std::string Where(const LevelSource& source, size_t index)
{
    return source.file + ": object " + std::to_string(index + 1);
}

// Always returns false, so a check can set its message and fail in one return statement.
bool Refuse(std::string& error, const std::string& message)
{
    error = message;
    return false;
}

// Goes through the objects in source order, so the message names the first bad one. Exactly one
// home may exist; a second is caught where it stands, a missing one only after the loop.
bool CheckObjects(const LevelSource& source, std::string& error)
{
    int homes = 0;
    for (size_t i = 0; i < source.objects.size(); ++i) {
        const LevelSourceObject& o = source.objects[i];
        const std::string where = Where(source, i);
        // The counter goes up only for a home, because && skips it for other objects.
        if (o.type == UNIT_BUILD && o.kind == "base00" && ++homes == 2)
            return Refuse(error, where + ": a second home \"base00\"");
        // Before the tag test, so a misspelt kind is not reported as a bad tag.
        if (!KnownKind(o.type, o.kind))
            return Refuse(error,
                          where + ": unknown type string '" + o.kind + "' of type " + std::to_string(o.type));
        if (const std::string refusal = TagRefusal(o); !refusal.empty())
            return Refuse(error, where + ": tag '" + o.tag + "' does not parse: " + refusal);
    }
    if (homes == 0)
        return Refuse(error, source.file + ": no home \"base00\"");
    return true;
}

} // namespace

// What single levels need, one demand per row: level name, object name, type, kind, tag and the
// least count. Rows are checked one by one, so an object may count for several of them, and their
// order decides only which shortage is reported first. The list is built on the first call and the
// reference stays good for the rest of the run.
const std::vector<WantedObject>& WantedObjects()
{
    static const std::vector<WantedObject> kList = {
        {"000", "tree0", UNIT_SOURCE, "", "", 1},
        {"000", "bridge0", UNIT_BARRIER, "", "", 1},
        {"000", "bridge1", UNIT_BARRIER, "", "", 1},
        {"000", "field0", UNIT_FIELD, "", "", 1},
        {"000", "barrier0", UNIT_BARRIER, "", "", 1},
        {"000", "altar0", UNIT_ALTAR, "", "", 1},
        {"000", "house0", UNIT_BUILD, "house00", "", 1},
        {"000", "", UNIT_WIFE, "", "", 1},
        {"001", "tower0", UNIT_TOWER, "tower00", "", 1},
        {"001", "", UNIT_TOWER, "tower00", "", 2},
        {"001", "", UNIT_BASE_ENEMY, "skeleton", "", 1},
        {"003", "", UNIT_BASE_ENEMY, "goblin_", "", 1},
        {"029", "", UNIT_BASE_ENEMY, "goblin_", "", 1},
        {"004", "", UNIT_BASE_ENEMY, "goblin_", "", 1},
        {"004", "", UNIT_ALTAR, "", "spell_fast_workers", 1},
        {"005", "", UNIT_BASE_ENEMY, "witch", "", 1},
        {"005", "", UNIT_SOURCE, "well00", "", 1},
        {"006", "", UNIT_HERO, "", "", 1},
        {"008", "", UNIT_TUNNEL_BUILD, "lighthouse00", "", 1},
        {"008", "", UNIT_BANDIT, "", "", 1},
        {"008", "", UNIT_PRISON, "", "", 1},
        {"008", "", UNIT_SOURCE, "well00", "", 1},
        {"009", "altar_enemy0", UNIT_ALTAR_ENEMY, "", "enemy_spell_kill_workers", 1},
        {"009", "altar0", UNIT_ALTAR, "", "spell_freeze_water", 1},
        {"009", "", UNIT_LAKE, "lake00", "", 1},
        {"009", "bell0", UNIT_BELL, "", "", 1},
        {"009", "house0", UNIT_BUILD, "house00", "", 1},
        {"009", "", UNIT_WIFE, "", "", 1},
        {"010", "stone0", UNIT_BARRIER, "", "", 1},
        {"010", "", UNIT_BARRIER, "stone", "", 6},
        {"011", "key_altar0", UNIT_TUNNEL_BUILD, "ruins00", "", 1},
        {"011", "worker0", UNIT_WORKER, "", "", 1},
        {"011", "", UNIT_BASE_ENEMY, "goblin_", "", 1},
        {"011", "tree_game_over", UNIT_SOURCE, "tree", "", 1},
        {"011", "stone_game_over", UNIT_BARRIER, "stone", "", 1},
        {"012", "", UNIT_BASE_ENEMY, "goblin_", "", 1},
        {"012", "", UNIT_TOWER, "tower00", "", 1},
        {"013", "", UNIT_BUILD, "house00", "", 6},
        {"013", "", UNIT_BASE_ENEMY, "succub", "", 1},
        {"013", "", UNIT_ALTAR, "", "spell_kill_enemies", 1},
        {"014", "", UNIT_SOURCE, "tree", "", 1},
        {"015", "", UNIT_BONFIRE, "", "", 3},
        {"015", "", UNIT_BASE_ENEMY, "witch", "", 1},
        {"028", "", UNIT_BASE_ENEMY, "witch", "", 1},
        {"028", "", UNIT_BASE_ENEMY, "succub", "", 1},
        {"017", "", UNIT_TOWER, "tower_enemy00", "", 1},
        {"017", "", UNIT_ALTAR, "", "spell_shield", 1},
        {"019", "tower_enemy0", UNIT_TOWER, "tower_enemy00", "", 1},
        {"019", "altar0", UNIT_ALTAR, "", "", 1},
        {"020", "tank0", UNIT_TANK, "", "", 1},
        {"020", "bell0", UNIT_BELL, "", "", 1},
        {"021", "lighthouse0", UNIT_TUNNEL_BUILD, "lighthouse00", "", 1},
        {"022", "", UNIT_TUNNEL_BUILD, "castle_ice", "", 1},
        {"023", "", UNIT_TANK, "", "", 1},
        {"023", "", UNIT_SOURCE, "nugget00", "", 1},
        {"024", "", UNIT_TUNNEL_BUILD, "lighthouse00", "", 1},
        {"024", "", UNIT_BANDIT, "", "", 1},
        {"024", "", UNIT_PRISON, "", "", 1},
        {"024", "", UNIT_FIELD, "", "", 1},
        {"031", "", UNIT_TUNNEL_BUILD, "lighthouse00", "", 1},
        {"038", "", UNIT_TUNNEL_BUILD, "lighthouse00", "", 1},
        {"025", "bandit0", UNIT_BANDIT, "", "", 1},
        {"025", "", UNIT_WAYPOINT, "", "", 2},
        {"025", "prison0", UNIT_PRISON, "", "", 1},
        {"025", "", UNIT_WIFE, "", "", 1},
        {"027", "", UNIT_BARRIER, "log00", "", 1},
        {"030", "", UNIT_TUNNEL_BUILD, "ruins00", "", 1},
        {"030", "", UNIT_BANDIT, "", "", 1},
        {"030", "", UNIT_PRISON, "", "", 1},
        {"032", "altar_enemy0", UNIT_ALTAR_ENEMY, "", "", 1},
        {"034", "", UNIT_TUNNEL_BUILD, "source_life_water", "", 1},
        {"034", "", 2, "anim=source_fountain", "", 1},
        {"035", "bonfire0", UNIT_BONFIRE, "", "", 1},
        {"035", "bonfire1", UNIT_BONFIRE, "", "", 1},
        {"035", "", UNIT_BASE_ENEMY, "witch", "", 1},
        {"036", "", UNIT_BASE_ENEMY, "succub", "", 1},
        {"036", "altar0", UNIT_ALTAR, "", "", 1},
        {"037", "mill0", UNIT_PLANT, "mill00", "", 1},
        {"037", "", UNIT_BASE_ENEMY, "witch", "", 1},
    };
    return kList;
}

namespace
{

// A kind ending in "_" (or the stone and tree families) matches every type string it begins.
bool KindMatches(const std::string& wanted, const std::string& kind)
{
    if (wanted.empty())
        return true;
    // So "goblin_" takes "goblin_money" and "goblin_wood", and "stone" takes both "stone00" and
    // "stone_big00", while "log00" takes only itself.
    if (wanted.back() == '_' || wanted == "stone" || wanted == "tree")
        return kind.rfind(wanted, 0) == 0;
    return kind == wanted;
}

// The tag is matched by its beginning, so a wanted "enemy_spell_kill_workers" also fits
// "enemy_spell_kill_workers;30". A row without a tag fits every object's tag, as does one without
// a kind.
bool Fits(const WantedObject& w, const LevelSourceObject& o)
{
    return o.type == w.type && KindMatches(w.kind, o.kind) && o.tag.rfind(w.tag, 0) == 0;
}

std::string Describe(const WantedObject& w)
{
    // The text starts with a space, so callers put it straight after a word. Parts the row leaves
    // open are not mentioned.
    std::string what =
        std::string(*w.name ? " \"" + std::string(w.name) + "\"" : "") + " of type " + std::to_string(w.type);
    if (*w.kind)
        what += " '" + std::string(w.kind) + "'";
    if (*w.tag)
        what += " with tag '" + std::string(w.tag) + "'";
    return what;
}

// A row with a name counts only objects of that name, and one without a name counts every object
// that fits.
bool CheckWanted(const LevelSource& source, const WantedObject& w, std::string& error)
{
    int found = 0;
    for (const LevelSourceObject& o : source.objects) {
        // An object with the right name but the wrong type, kind or tag fails at once, even if
        // another one of that name would fit. The message can then show what stands there, which a
        // bare count could not.
        if (*w.name && o.name == w.name && !Fits(w, o))
            return Refuse(error, source.file + ": \"" + o.name + "\" is of type " + std::to_string(o.type) +
                                     " '" + o.kind + "' with tag '" + o.tag + "', the level needs" +
                                     Describe(w));
        if ((!*w.name || o.name == w.name) && Fits(w, o))
            ++found;
    }
    // The count is a minimum; more objects than wanted are fine.
    if (found < w.count)
        return Refuse(error, source.file + ": level \"" + source.name + "\" needs " +
                                 std::to_string(w.count) + " object(s)" + Describe(w) + ", has " +
                                 std::to_string(found));
    return true;
}

// The night and timed-event levels change their camps by name, a whole group or none.
bool CheckCamps(const LevelSource& source, std::string& error)
{
    // The number is how many camps the levels of the group need. Their names count from 0, so 3
    // stands for base_enemy0, base_enemy1 and base_enemy2.
    static const std::vector<std::pair<std::set<std::string>, int>> kSets = {
        {{"016", "021", "022", "027", "035"}, 2}, {{"006", "032"}, 3}, {{"015", "028"}, 4}};
    for (const auto& set : kSets) {
        if (!set.first.count(source.name))
            continue;
        for (int i = 0; i < set.second; ++i) {
            const std::string name = "base_enemy" + std::to_string(i);
            // The type has to match too: another object that merely has the camp's name does not
            // count.
            const bool present =
                std::any_of(source.objects.begin(), source.objects.end(),
                            [&](const auto& o) { return o.name == name && o.type == UNIT_BASE_ENEMY; });
            if (!present)
                return Refuse(error, source.file + ": level \"" + source.name + "\" changes its camps " +
                                         "base_enemy0 to base_enemy" + std::to_string(set.second - 1) +
                                         " together: camp \"" + name + "\" is missing");
        }
    }
    // For these two levels one camp of any name is enough.
    const bool everyCamp = source.name == "005" || source.name == "012";
    if (everyCamp && std::none_of(source.objects.begin(), source.objects.end(),
                                  [](const auto& o) { return o.type == UNIT_BASE_ENEMY; }))
        return Refuse(error,
                      source.file + ": level \"" + source.name + "\" has timed camp events and no camp");
    return true;
}

// "023" ends only when the advisor tower the scenario drew is finished: all three numbers.
bool CheckAdvisors(const LevelSource& source, std::string& error)
{
    if (source.name != "023")
        return true;
    for (int number = 0; number < 3; ++number) {
        // The tower's number is its data field, so the level needs towers with data 0, 1 and 2.
        // Extra towers or repeated numbers do no harm.
        const bool present = std::any_of(source.objects.begin(), source.objects.end(), [&](const auto& o) {
            return o.type == UNIT_TUNNEL_BUILD && o.kind == "tower_advisor" && o.data == number;
        });
        if (!present)
            return Refuse(error, source.file + ": level \"023\" has no \"tower_advisor\" with data " +
                                     std::to_string(number) + ", so it could never end");
    }
    return true;
}

// The first level's altar is the one the tutorial has the wife cast at with the mana the
// level starts with (70).
bool CheckFirstAltar(const LevelSource& source, std::string& error)
{
    // The spells of kSpells without "spell_restore_tree" and "spell_freeze_water". A spell added
    // there is refused for this altar until it is listed here as well.
    static const std::vector<std::string> kCheap = {"spell_fast_workers", "spell_fast_food",
                                                    "spell_kill_enemies", "spell_shield"};
    // Looks only at objects that exist: a "000" with no "altar0" passes here and is refused by its
    // row in WantedObjects.
    for (const LevelSourceObject& o : source.objects)
        if (source.name == "000" && o.name == "altar0" && !OneOf(kCheap, o.tag))
            return Refuse(error, source.file + ": \"altar0\" must hold a spell of at most 70 mana, not '" +
                                     o.tag + "'");
    return true;
}

bool CheckName(const LevelSource& source, std::string& error)
{
    // The stem drops the folder and the extension: "levels/level007.lua" gives "level007", which
    // needs the name "007".
    const std::string stem = std::filesystem::path(source.file).stem().string();
    if (stem != "level" + source.name)
        return Refuse(error,
                      source.file + ": the level name \"" + source.name + "\" does not match the file");
    return true;
}

} // namespace

bool CheckStrictSource(const LevelSource& source, std::string& error)
{
    // Tested first because BuildLevel also chooses the scene class by the grid.
    if (!source.hasGrid)
        return Refuse(error, source.file + ": no grid (every cell would stay not walkable)");
    // Runs from general to particular: the name has to be right before it selects any rules, and
    // kinds and tags have to be known before objects are matched against demands.
    if (!CheckName(source, error) || !CheckObjects(source, error) || !CheckFirstAltar(source, error))
        return false;
    // A level with no rows in the table passes this step untouched.
    for (const WantedObject& w : WantedObjects())
        if (source.name == w.level && !CheckWanted(source, w, error))
            return false;
    return CheckAdvisors(source, error) && CheckCamps(source, error);
}

bool CheckStrictScene(const LevelSource& source, cBaseWidget& scene, std::string& error)
{
    // The layer is read from the placed worker and not from the source, where -1 leaves the choice
    // to the class.
    ObjectList workers;
    scene.FindObjectsByType(workers, UNIT_WORKER, -1);
    for (cObject* worker : workers)
        if (worker->layer != 6)
            return Refuse(error, source.file + ": worker \"" + worker->GetName() + "\" in layer " +
                                     std::to_string(worker->layer) + ", not 6");
    ObjectList items;
    scene.FindObjectsByType(items, UNIT_ITEM, -1);
    for (cObject* item : items) {
        // An item's data is the id of an object in the scene. It has to exist and be a plant; an
        // id that belongs to anything else is refused like an unknown one.
        cObject* plant = scene.FindObjectById(item->GetData(), -1);
        if (!plant || !plant->IsObjectType(UNIT_PLANT))
            return Refuse(error, source.file + ": item \"" + item->GetName() + "\" ('" + item->GetType() +
                                     "'): its data " + std::to_string(item->GetData()) + " names no plant");
    }
    return true;
}
