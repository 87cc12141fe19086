/*
 * Turns one text line per level into a Row that a test can compare field by field with a loaded
 * level. Rows() walks kRows in order and hands each line to ParseRow, which cuts it at the bars
 * with Split and cuts the columns that hold several values at blanks. Nothing is cached: each call
 * parses afresh and returns its own vector. The lines are not validated, so a new one needs all
 * nine columns, with "-" where weather, day and night or the other settings have nothing to say.
 */
#pragma once
// What each of the 40 levels sets up, written out as its rows read: the tests parse these
// lines and compare them with what the game applies.
#include <sstream>
#include <string>
#include <vector>

namespace scenario_expect
{

// name | wood food money mana | seconds levelTime | music | weather | day night | other |
// tasks | talk portraits
inline const char* const kRows[] = {
    "000|60 40 40 70|240 360|music1|shine|-|-|Population_6|hero wife hero",
    "001|50 60 20 30|190 285|music2|rain|-|-|Tower00_2 Population_5|hero wife hero wife hero",
    "002|40 60 10 40|260 390|music6|shine|-|-|Population_5 Money_250|wife hero",
    "003|30 40 20 40|320 480|music3|shine|-|goblin=0.08|Population_6 Food_200 Money_200|wife hero wife",
    "004|0 20 20 30|280 420|music1|shine|-|goblin=0.04|Population_8|wife hero wife",
    "005|40 20 0 60|270 405|music2|rain|-|events|Population_7 Food_200 Money_200|wife hero",
    "006|20 20 20 200|250 375|music2|-|60 35|events|Population_7 Money_200|hero trader hero trader hero",
    "007|20 20 20 60|350 525|music1|shine|-|-|Population_7 Wood_1000|wife hero wife",
    "008|20 20 0 40|280 420|music1|rain|-|bandit=1.1 events|Lighthouse00_1|wife hero",
    "009|20 40 0 60|340 510|music5|rain|-|-|Population_6|wife hero wife hero",
    "010|0 9999 0 20|320 480|music4|snow|-|-|Population_7|wife hero",
    "011|0 40 20 0|380 570|music1|shine|-|goblin=0.04|KeyAltar00_1 Money_250|wife hero wife hero",
    "012|0 20 0 40|260 390|music3|rain|-|events|Population_6 Wood_400|trader hero trader hero",
    "013|20 20 0 60|220 330|music1|-|-|-|House00_6 Wood_250|wife hero",
    "014|0 9999 0 40|210 315|music4|shine|-|-|Population_7|wife hero wife",
    "015|20 50 20 50|250 375|music5|snow|65 40|-|Mana_300 Population_7|hero wife",
    "016|20 60 40 40|300 450|music5|-|75 40|-|Population_7 Money_300|hero napoleon hero",
    "017|20 9999 20 20|250 375|music5|shine|-|-|Money_500|hero wife",
    "018|20 40 20 0|330 495|music6|shine|-|-|Money_400 Population_8|wife hero wife",
    "019|20 40 20 40|310 465|music3|snow|-|-|Wood_300 Population_8|trader hero trader",
    "020|20 20 0 0|220 330|music4|-|-|tank=0.25|Population_7|wife hero wife hero",
    "021|20 40 40 40|300 450|music2|-|75 40|-|Lighthouse00_1 Population_8|wife hero",
    "022|20 9999 0 40|260 390|music4|snow|70 40|-|CastleIce_1|hero wife hero wife hero",
    "023|0 40 40 0|350 525|music2|shine|-|tank=0.15 advisor|TowerAdvisor_1|wife hero wife hero",
    "024|20 60 20 60|360 540|music3|-|-|bandit=0.8|Lighthouse00_1 Money_300|wife hero",
    "025|20 40 20 40|340 510|music1|rain|-|bandit=1.1|Food_250 Wood_250 Money_250|trader hero trader",
    "026|20 20 20 0|280 420|music6|shine|-|-|Population_9|wife hero wife",
    "027|20 20 20 20|210 315|music6|night|-|events|Food_300 Mana_200 Population_7|hero",
    "028|0 9999 0 60|230 345|music5|snow|75 30|-|Wood_300 Money_300|hero trader hero trader",
    "029|20 40 40 0|250 375|music6|-|-|goblin=0.08|Wood_300 Population_6|wife hero wife hero",
    "030|0 40 40 100|310 465|music3|-|-|bandit=1.2|KeyAltar00_1|wife hero wife hero",
    "031|0 80 0 40|210 315|music4|rain|-|-|Lighthouse00_1|wife hero wife",
    "032|0 40 40 40|300 450|music5|-|80 30|-|Population_6 Mana_400 Wood_200|wife hero",
    "033|0 60 20 40|260 390|music4|shine|-|-|Population_8|hero wife hero",
    "034|100 40 0 40|210 315|music2|-|-|-|SourceLifeWater00_1 Mana_400|hero napoleon hero",
    "035|60 20 20 0|190 285|music3|-|80 25|-|Mana_200 Population_7|wife hero wife",
    "036|20 20 20 60|220 330|music6|rain|-|-|Population_6 Money_200|wife hero wife hero wife",
    "037|20 20 0 40|190 285|music2|snow|-|-|Money_200 Population_6|wife hero",
    "038|0 9999 0 40|240 360|music2|-|-|-|Lighthouse00_1 Population_9|wife trader wife",
    "039|40 160 40 150|220 330|music2|-|-|-|Population_7 Money_300|napoleon hero",
};

// The task forms: key | kind | name | target | icon.
inline const char* const kTaskForms[] = {
    "Population_5|104||5|task_worker",
    "Population_6|104||6|task_worker",
    "Population_7|104||7|task_worker",
    "Population_8|104||8|task_worker",
    "Population_9|104||9|task_worker",
    "Food_200|0|food|200|task_food",
    "Food_250|0|food|250|task_food",
    "Food_300|0|food|300|task_food",
    "Wood_200|0|wood|200|task_wood",
    "Wood_250|0|wood|250|task_wood",
    "Wood_300|0|wood|300|task_wood",
    "Wood_400|0|wood|400|task_wood",
    "Wood_1000|0|wood|1000|task_wood",
    "Money_200|0|money|200|task_money",
    "Money_250|0|money|250|task_money",
    "Money_300|0|money|300|task_money",
    "Money_400|0|money|400|task_money",
    "Money_500|0|money|500|task_money",
    "Mana_200|0|mana|200|task_mana",
    "Mana_300|0|mana|300|task_mana",
    "Mana_400|0|mana|400|task_mana",
    "Tower00_2|115|tower00|2|task_tower",
    "House00_6|101|house00|6|task_house",
    "Lighthouse00_1|126|lighthouse00|1|task_lighthouse",
    "KeyAltar00_1|126|ruins00|1|task_key_altar",
    "CastleIce_1|126|castle_ice|1|task_napoleon",
    "SourceLifeWater00_1|126|source_life_water|1|task_life_water",
    "TowerAdvisor_1|0|tower_advisor|1|task_advisor",
};

// A Row starts at the defaults below and ParseRow overwrites what its line names, so a setting the
// line leaves out is expected at its default rather than skipped.
struct Row {
    std::string name;
    // Indexed in the order wood, food, money, mana; the setup test compares slot k with slot k of
    // the level's stock.
    int stock[4] = {0, 0, 0, 0};
    float seconds = 0, levelTime = 0;
    std::string music, weather; // weather "" for none
    float day = 0, night = 0;
    // The values expected when a row names no factor: 000 names none and expects 0.2, 1 and 1,
    // while 003 changes only goblin, to 0.08.
    float goblin = 0.2f, bandit = 1.0f, tank = 1.0f;
    bool events = false, advisor = false;
    std::vector<std::string> tasks;
    std::vector<std::string> talk; // "speech_" + portrait
};

// Keeps empty parts, so a column's position never shifts: "Population_5|104||5|task_worker" gives
// five parts with the third empty. Empty text gives no parts at all.
inline std::vector<std::string> Split(const std::string& text, char sep)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, sep))
        parts.push_back(part);
    // getline reports no part after a final separator, so "a|b|" would end at b; the empty last
    // part is added by hand and the result is a, b and "".
    if (!text.empty() && text.back() == sep)
        parts.emplace_back();
    return parts;
}

// Runs of blanks count as one gap, so no word is ever empty and blank text gives an empty list.
inline std::vector<std::string> Words(const std::string& text)
{
    std::vector<std::string> words;
    std::istringstream in(text);
    std::string w;
    while (in >> w)
        words.push_back(w);
    return words;
}

// Reads f[0] to f[8] without a size check, so a line with fewer than nine columns reads past the
// end of f.
inline Row ParseRow(const std::string& line)
{
    const std::vector<std::string> f = Split(line, '|');
    Row r;
    r.name = f[0];
    std::istringstream(f[1]) >> r.stock[0] >> r.stock[1] >> r.stock[2] >> r.stock[3];
    std::istringstream(f[2]) >> r.seconds >> r.levelTime;
    r.music = f[3];
    r.weather = f[4] == "-" ? "" : f[4];
    if (f[5] != "-")
        std::istringstream(f[5]) >> r.day >> r.night;
    // The words may come in any order. "-" and unknown words match no branch and change nothing,
    // so a misspelt factor silently leaves the default. rfind with position 0 tests only the start
    // of the word; the number begins after the 7 or 5 characters of the prefix, so "tank=0.25"
    // hands "0.25" to stof, which throws when no number follows.
    for (const std::string& w : Words(f[6])) {
        if (w == "events")
            r.events = true;
        else if (w == "advisor")
            r.advisor = true;
        else if (w.rfind("goblin=", 0) == 0)
            r.goblin = std::stof(w.substr(7));
        else if (w.rfind("bandit=", 0) == 0)
            r.bandit = std::stof(w.substr(7));
        else if (w.rfind("tank=", 0) == 0)
            r.tank = std::stof(w.substr(5));
    }
    // Tasks and talk have no "-" form: it would be taken as a task key or a portrait. The order
    // counts, as the test compares by position.
    r.tasks = Words(f[7]);
    for (const std::string& w : Words(f[8]))
        r.talk.push_back("speech_" + w);
    return r;
}

inline std::vector<Row> Rows()
{
    std::vector<Row> rows;
    for (const char* line : kRows)
        rows.push_back(ParseRow(line));
    return rows;
}

} // namespace scenario_expect
