#include "goals_b.h"

#include "units/base/unit_types.h"
#include "units/buildings/build.h"

namespace level_play
{

namespace
{

bool Holds(const std::function<bool()>& when)
{
    return !when || when();
}

} // namespace

bool WorkableNow(cGameObject* object)
{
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
                          if (build->state == BUILD_IN_WORK && build->level + 1 >= toLevel && Ordered(o)) {
                              ++underWay;
                              continue;
                          }
                          if (!best || build->level > best->level)
                              best = build;
                      }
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
        for (const Share& share : shares)
            for (int on = share.on(); spare > 0 && on < share.wanted(); ++on, --spare) {
                cGameObject* next = share.next(player);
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
    return build && build->level >= toLevel && build->state == BUILD_READY;
}

int CountBuilt(const std::string& kind, int toLevel)
{
    int n = 0;
    for (cGameObject* o : ObjectsOfType(UNIT_BUILD))
        if (auto* build = dynamic_cast<cBuild*>(o);
            build && o->type == kind && build->level >= toLevel && build->state == BUILD_READY)
            ++n;
    return n;
}

} // namespace level_play
