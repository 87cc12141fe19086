/*
 * Hands workers out to claims and raises buildings by clicking through the scripted player. A
 * claim is a bundle of closures that look at the level afresh on every call, so an object that
 * vanishes or a condition that changes takes effect at the next step. Allot goes through the
 * claims in order and clicks what each one offers. The claims that mind bandits are built on the
 * plain ones and change only the choice of the next object, using a forecast of the bandits' walk.
 */
#include "goals_b.h"

#include <algorithm>

#include "units/base/level_controller.h"
#include "units/base/unit_types.h"
#include "units/buildings/build.h"
#include "units/worker/worker.h"

namespace level_play
{

namespace
{

// An empty condition counts as true; calling an empty std::function would throw.
bool Holds(const std::function<bool()>& when)
{
    return !when || when();
}

// How near a bandit comes before it seizes a worker at work, with a margin for its path.
constexpr float kBanditReach = 125.0f;
// A worker's walk in world units a second, on the slow side.
constexpr float kWalkSpeed = 70.0f;
// The longest work cycle at a source or field, and a margin.
constexpr float kCycleSeconds = 7.0f;

// The waypoint a bandit walks to, through the column it follows; null when it chases a worker
// or stands.
cObject* RouteTargetOf(cMan* bandit)
{
    cObject* target = bandit->target;
    // The hop limit ends the search when bandits follow each other in a circle; the result is then
    // null.
    for (int hops = 0; hops < 8 && target && target->IsObjectType(UNIT_BANDIT); ++hops)
        target = static_cast<cMan*>(target)->target;
    return target && target->IsObjectType(UNIT_WAYPOINT) ? target : nullptr;
}

// Seconds until the bandit is within reach of the point, walking its route.
float SecondsUntil(cVornWidget* level, cMan* bandit, const kiln::vec2& point, float reach, float horizon)
{
    constexpr float kStep = 0.25f;
    // This is the distance of one step, not of one second: with a factor of 1 it is 35 * 0.25 =
    // 8.75 units.
    const float speed = 35.0f * BanditSpeedFactor * kStep;
    kiln::vec2 at = bandit->GetPosition();
    cObject* next = RouteTargetOf(bandit);
    // Without a waypoint there is no path to forecast, so distance alone decides: within twice the
    // reach (250 units for a reach of 125) counts as already here, farther off as not coming.
    if (!next)
        return (at - point).Length() <= reach * 2.0f ? 0.0f : horizon;
    for (float t = 0.0f; t < horizon; t += kStep) {
        if ((at - point).Length() <= reach)
            return t;
        const kiln::vec2 to = next->GetPosition() - at;
        const float left = to.Length();
        // Stopping at a waypoint less than a step away avoids overshooting it and keeps the
        // division below from meeting a zero distance.
        if (left <= speed) {
            at = next->GetPosition();
            next = level->GetNextRoutePoint(next);
            if (!next)
                return horizon;
        } else {
            at = at + to * (speed / left);
        }
    }
    return horizon;
}

// Seconds a worker needs to walk to the object: from the nearest worker free for a job, or
// from the home when none is free.
float WalkSeconds(const cObject* object)
{
    // Negative means no free worker found yet, since zero is a valid distance.
    float best = -1.0f;
    for (cWorker* w : LevelWorkers())
        if (w->IsFreeForJob()) {
            const float d = (w->GetPosition() - object->GetPosition()).Length();
            if (best < 0.0f || d < best)
                best = d;
        }
    if (best < 0.0f) {
        cGameObject* home = FindObject("base00");
        // With no home either, 350 units stand in, which makes a walk of 5 seconds.
        best = home ? (object->GetPosition() - home->GetPosition()).Length() : 350.0f;
    }
    return best / kWalkSpeed;
}

} // namespace

float SecondsUntilBandit(const kiln::vec2& point, float reach, float horizon)
{
    cVornWidget* level = Level();
    float soonest = horizon;
    if (!level)
        return soonest;
    for (cGameObject* o : ObjectsOfType(UNIT_BANDIT))
        if (auto* bandit = dynamic_cast<cMan*>(o))
            soonest = std::min(soonest, SecondsUntil(level, bandit, point, reach, horizon));
    return soonest;
}

Share OnResourceClearOfBandits(int resource, int workers, std::function<bool()> when)
{
    Share share = OnResource(resource, workers, std::move(when));
    // The counts stay those of OnResource, so a worker already at a source on the bandits' way
    // still fills a place in the claim.
    share.next = [resource](ScriptedPlayer& player) {
        return NextFreeYielding(player, resource, [](cGameObject* o) {
            const float trip = WalkSeconds(o) + kCycleSeconds;
            // The trip is also the horizon, so only a forecast of no bandit passes. A worker 140
            // units away needs 2 + 7 = 9 seconds; a bandit due after 8.75 rules the source out.
            return SecondsUntilBandit(o->GetPosition(), kBanditReach, trip) >= trip;
        });
    };
    return share;
}

Share OnObjectClearOfBandits(const std::string& name, int workers, float lead, std::function<bool()> when)
{
    Share share = OnObject(name, workers, std::move(when));
    // Taken before share.next is replaced, so that the new closure calls the original choice and
    // not itself.
    const auto next = share.next;
    share.next = [next, lead](ScriptedPlayer& player) -> cGameObject* {
        cGameObject* object = next(player);
        if (!object)
            return nullptr;
        // The lead starts at the worker's arrival. Keep it above the one given to
        // CallOffBeforeBandits if workers are to get something done: with 5 and 3 seconds, about 2
        // remain for work.
        const float trip = WalkSeconds(object) + lead;
        return SecondsUntilBandit(object->GetPosition(), kBanditReach, trip) >= trip ? object : nullptr;
    };
    return share;
}

GoalPtr CallOffBeforeBandits(float lead)
{
    return Custom("call off before the bandits", [lead](ScriptedPlayer& player) {
        for (cWorker* w : LevelWorkers())
            if (w->state == WORKER_WORKING && w->target && w->target->IsObjectType(UNIT_TUNNEL_BUILD) &&
                SecondsUntilBandit(w->GetPosition(), kBanditReach, lead) < lead)
                player.Click(w);
        return false;
    });
}

bool WorkableNow(cGameObject* object)
{
    // The null test has to come first, as callers pass on whatever a search found.
    return object && object->CanStartWork() == 0 && Affords(object->GetPrice());
}

Share OnResource(int resource, int workers, std::function<bool()> when)
{
    return {"resource " + std::to_string(resource), [workers, when] { return Holds(when) ? workers : 0; },
            [resource] {
                return WorkersOn([resource](cObject* o) {
                    auto* g = dynamic_cast<cGameObject*>(o);
                    return g && (g->IsObjectType(UNIT_SOURCE) || g->IsObjectType(UNIT_FIELD)) &&
                           Yields(g, resource);
                });
            },
            [resource](ScriptedPlayer& player) { return NextFreeYielding(player, resource); }};
}

Share OnObject(const std::string& name, int workers, std::function<bool()> when)
{
    return OnFound(
        name, [name] { return FindObject(name); }, [workers, when] { return Holds(when) ? workers : 0; });
}

Share OnFound(const std::string& name, std::function<cGameObject*()> find, std::function<int()> wanted)
{
    return {name, wanted,
            [find] {
                // Searched anew on each call, so the claim follows a choice that changes during
                // play; a missing object has no workers and offers nothing to click.
                cGameObject* object = find();
                return object ? WorkersOn([object](cObject* o) { return o == object; }) : 0;
            },
            [find](ScriptedPlayer& player) -> cGameObject* {
                cGameObject* object = find();
                return WorkableNow(object) && !player.Pending(object) ? object : nullptr;
            }};
}

GoalPtr Raise(const std::string& kind, int count, int toLevel)
{
    return Custom("raise " + std::to_string(count) + " " + kind + " to " + std::to_string(toLevel),
                  [kind, count, toLevel](ScriptedPlayer& player) {
                      if (CountBuilt(kind, toLevel) >= count)
                          return true;
                      // Works under way count toward the level they raise the building to.
                      int underWay = 0;
                      cBuild* best = nullptr;
                      for (cGameObject* o : ObjectsOfType(UNIT_BUILD)) {
                          auto* build = dynamic_cast<cBuild*>(o);
                          if (!build || o->type != kind || build->level >= toLevel)
                              continue;
                          // Only the last step to the level counts: for level 2, a building at
                          // level 1 in work does, one at level 0 does not.
                          if (build->state == BUILD_IN_WORK && build->level + 1 >= toLevel && Ordered(o)) {
                              ++underWay;
                              continue;
                          }
                          if (!best || build->level > best->level)
                              best = build;
                      }
                      // With two wanted, one standing and one under way, 1 + 1 < 2 fails and no
                      // further work is paid for. Only the best candidate is tried, so others wait
                      // while it cannot start.
                      if (best && CountBuilt(kind, toLevel) + underWay < count && !Ordered(best) &&
                          !player.Pending(best) && WorkableNow(best) && FreeWorkers() > 0)
                          player.Click(best);
                      return false;
                  });
}

GoalPtr Allot(std::vector<Share> shares)
{
    return Custom("share out the workers", [shares](ScriptedPlayer& player) {
        int spare = player.SpareWorkers();
        // Workers already there are counted once, then each click adds one. With 4 spare and a
        // claim for 3 that has 1, two are clicked and 2 go on to the next claim.
        for (const Share& share : shares)
            for (int on = share.on(); spare > 0 && on < share.wanted(); ++on, --spare) {
                cGameObject* next = share.next(player);
                // A claim with nothing to click gives up its turn but uses up no spare workers.
                if (!next)
                    break;
                player.Click(next);
            }
        return false;
    });
}

bool BuiltTo(const std::string& nameOrKind, int toLevel)
{
    auto* build = dynamic_cast<cBuild*>(FindObject(nameOrKind));
    // A building in work fails this even if its level is high enough, and a missing object gives
    // false.
    return build && build->level >= toLevel && build->state == BUILD_READY;
}

int CountBuilt(const std::string& kind, int toLevel)
{
    // A building also drops out of this count while it is not ready, so conditions built on it can
    // turn false again during an upgrade.
    int n = 0;
    for (cGameObject* o : ObjectsOfType(UNIT_BUILD))
        if (auto* build = dynamic_cast<cBuild*>(o);
            build && o->type == kind && build->level >= toLevel && build->state == BUILD_READY)
            ++n;
    return n;
}

} // namespace level_play
