// The trader's timber past the enemy tower. The level's 26 trees hold 520 wood, the stock 20,
// and the five houses that bring the village to eight cost 200 of it: nearly every tree has
// to fall, half of them within the tower's reach, and no house work may be paid twice. So the
// village works the tower's side only under the shield, sends a worker there only while the
// shield outlasts the walk and the work, and takes a house work the tower broke off up again
// before it pays for another.
#include <algorithm>

#include "goals_b.h"
#include "plan.h"
#include "units/resources/source.h"
#include "village_goals.h"

using namespace level_play;

namespace
{

constexpr int kPopulation = 8;
// A worker's walk in world units a second, on the slow side, and a margin for the way back
// out of the tower's reach.
constexpr float kWalkSpeed = 70.0f;
constexpr float kLeaveSeconds = 3.0f;
constexpr float kHouseWork = 7.0f;
constexpr float kTreeWork = 4.0f;
// The tower's reach around the object, for a worker standing beside it.
constexpr float kReachMargin = 40.0f;

float ShieldLeft()
{
    cVornWidget* level = Level();
    return level ? UnitLevelOf(level).GetSpellTimer(village::kShieldSpell) : -1.0f;
}

float DistanceToSegment(const kiln::vec2& p, const kiln::vec2& a, const kiln::vec2& b)
{
    const kiln::vec2 ab = b - a;
    const float length2 = ab.x * ab.x + ab.y * ab.y;
    const float t =
        length2 > 0.0f ? std::clamp(((p - a).x * ab.x + (p - a).y * ab.y) / length2, 0.0f, 1.0f) : 0.0f;
    return (p - (a + ab * t)).Length();
}

// Whether the tower reaches the object, or a worker on the straight way there from the home.
bool InTowerReach(const cGameObject* object)
{
    if (village::NearEnemyTower(object, kReachMargin))
        return true;
    cGameObject* home = FindObject("base00");
    if (!home)
        return false;
    for (cGameObject* o : ObjectsOfType(UNIT_TOWER))
        if (auto* tower = dynamic_cast<cTower*>(o);
            tower && tower->isEnemy &&
            DistanceToSegment(tower->GetPosition(), home->GetPosition(), object->GetPosition()) <=
                tower->range)
            return true;
    return false;
}

// Whether a worker sent from the home now would be done and gone before the shield falls.
bool ShieldCovers(const cGameObject* object, float workSeconds)
{
    cGameObject* home = FindObject("base00");
    const float walk = home ? (object->GetPosition() - home->GetPosition()).Length() / kWalkSpeed : 10.0f;
    return ShieldLeft() >= walk + workSeconds + kLeaveSeconds;
}

bool SafeNow(const cGameObject* object, float workSeconds)
{
    return !InTowerReach(object) || ShieldCovers(object, workSeconds);
}

std::vector<cBuild*> Houses()
{
    std::vector<cBuild*> out;
    for (cGameObject* o : ObjectsOfType(UNIT_BUILD))
        if (auto* house = dynamic_cast<cBuild*>(o); house && o->type == "house00")
            out.push_back(house);
    return out;
}

// A house work already paid for that no worker is on: the tower scared its builder off.
bool LeftOff(cBuild* house)
{
    return house->state == BUILD_IN_WORK && !Ordered(house);
}

int HousesUnderWay()
{
    const std::vector<cBuild*> houses = Houses();
    return static_cast<int>(
        std::count_if(houses.begin(), houses.end(), [](cBuild* h) { return Ordered(h); }));
}

int PopulationShort()
{
    return std::max(0, kPopulation - static_cast<int>(LevelWorkers().size()));
}

// The house work to start next: one left off first (waiting for the shield when the tower
// reaches it, so that no other house is paid for meanwhile), then sites nearest the home,
// then upgrades.
cGameObject* NextHouse(ScriptedPlayer& player)
{
    const std::vector<cBuild*> houses = Houses();
    for (cBuild* house : houses)
        if (LeftOff(house))
            return !player.Pending(house) && WorkableNow(house) && SafeNow(house, kHouseWork) ? house
                                                                                              : nullptr;
    cGameObject* home = FindObject("base00");
    cBuild* best = nullptr;
    float bestScore = 1e9f;
    for (cBuild* house : houses) {
        if (Ordered(house) || player.Pending(house) || !WorkableNow(house) || !SafeNow(house, kHouseWork))
            continue;
        const float d = home ? (house->GetPosition() - home->GetPosition()).Length() : 0.0f;
        const float score = d + (house->level >= 0 ? 2000.0f : 0.0f);
        if (score < bestScore) {
            best = house;
            bestScore = score;
        }
    }
    return best;
}

bool IsTree(cObject* object)
{
    auto* g = dynamic_cast<cGameObject*>(object);
    return g && g->IsObjectType(UNIT_SOURCE) && Yields(g, WOOD);
}

// Whether anything the village still needs stands within the tower's reach.
bool WorkInReach()
{
    for (cGameObject* o : ObjectsOfType(UNIT_SOURCE))
        if (IsTree(o) && o->GetState() != SOURCE_EXHAUSTED && InTowerReach(o))
            return true;
    if (PopulationShort() <= HousesUnderWay())
        return false;
    for (cBuild* house : Houses())
        if (InTowerReach(house) && house->CanStartWork() == 0)
            return true;
    return false;
}

Share HousesShare()
{
    return {"houses", [] { return PopulationShort(); }, [] { return HousesUnderWay(); }, NextHouse};
}

// Every spare worker on the trees the tower reaches while the shield covers the trip there.
Share TreesInReachShare()
{
    return {"trees in the tower's reach", [] { return ShieldLeft() > 0.0f ? kPopulation : 0; },
            [] {
                return WorkersOn(
                    [](cObject* o) { return IsTree(o) && InTowerReach(dynamic_cast<cGameObject*>(o)); });
            },
            [](ScriptedPlayer& player) {
                return NextFreeYielding(player, WOOD, [](cGameObject* o) {
                    return InTowerReach(o) && ShieldCovers(o, kTreeWork);
                });
            }};
}

Share SafeTreesShare()
{
    Share share = OnResource(WOOD, kPopulation);
    share.next = [](ScriptedPlayer& player) {
        return NextFreeYielding(player, WOOD, [](cGameObject* o) { return !InTowerReach(o); });
    };
    return share;
}

} // namespace

REGISTER_PLAN("019", [] {
    return Plan()
        .Beside(village::CastWhen("altar0", [] { return ShieldLeft() < 0.0f && WorkInReach(); }))
        .Beside(Allot({HousesShare(), TreesInReachShare(), OnResource(FOOD, 2),
                       OnResource(MANA, 1, [] { return WorkInReach(); }), SafeTreesShare()}))
        .Then(WaitUntil("all tasks done", AllTasksDone));
});
