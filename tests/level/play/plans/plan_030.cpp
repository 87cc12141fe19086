// The ruins on the bandits' road: the column of bandits circles the ruins and seizes whoever
// works within its reach, and nothing beats it. So the workers pay into the ruins only while
// the column is on the far side of its round, leave them when it comes back, and harvest the
// fields out of its way meanwhile.
#include <map>
#include <memory>

#include "goals_03x.h"
#include "plan.h"

using namespace level_play;

namespace
{

// Where the bandits are on their round, as seen from one point: near it, or coming its way.
class BanditWatch
{
  public:
    // Distances to the point, with whether each bandit came nearer since the last look.
    void Look(const kiln::vec2& point)
    {
        nearest_ = 1e9f;
        nearestComing_ = 1e9f;
        for (cGameObject* bandit : ObjectsOfType(UNIT_BANDIT)) {
            const float d = (bandit->GetPosition() - point).Length();
            const auto last = last_.find(bandit);
            const bool coming = last != last_.end() && d < last->second - 0.5f;
            last_[bandit] = d;
            nearest_ = std::min(nearest_, d);
            if (coming)
                nearestComing_ = std::min(nearestComing_, d);
        }
    }
    // Nobody should stay at the point.
    bool Danger() const { return nearest_ < 120.0f || nearestComing_ < 240.0f; }
    // A worker sent now has its walk and some work before the column is back.
    bool Clear() const { return nearest_ > 140.0f && nearestComing_ > 330.0f; }

  private:
    std::map<const cGameObject*, float> last_;
    float nearest_ = 1e9f;
    float nearestComing_ = 1e9f;
};

bool NearBandit(const cGameObject* object, float radius)
{
    return EnemyDistance(UNIT_BANDIT, object->GetPosition()) < radius;
}

// Workers on the ruins when the column is away, called off when it comes; `wanted` is how
// many more the ruins would take now.
GoalPtr RuinsAwayFromBandits(std::shared_ptr<int> wanted)
{
    auto watch = std::make_shared<BanditWatch>();
    return Custom("ruins while the bandits are away", [watch, wanted](ScriptedPlayer& player) {
        *wanted = 0;
        cGameObject* ruins = FindObject("ruins0");
        if (!ruins)
            return false;
        if (Finished(ruins))
            return true;
        const std::vector<kiln::vec2> approach = ruins->GetApproachPoints();
        watch->Look(approach.empty() ? ruins->GetPosition() : approach.front());
        if (watch->Danger()) {
            for (cWorker* w : LevelWorkers())
                if (w->target == ruins && w->state == WORKER_WORKING)
                    player.Click(w);
            return false;
        }
        const int on = WorkersAt(ruins);
        if (!watch->Clear() || on >= 5 || Stock(FOOD) < 10 * (on + 1) || ruins->CanStartWork() != 0)
            return false;
        *wanted = std::min(5 - on, Stock(FOOD) / 10 - on);
        if (!player.Pending(ruins) && FreeWorkers() > 0) {
            player.Click(ruins);
            --*wanted;
        }
        return false;
    });
}

// Every free worker that the ruins do not want on a ripe field out of the bandits' way.
GoalPtr FieldsAwayFromBandits(std::shared_ptr<int> wanted)
{
    return Custom("fields away from the bandits", [wanted](ScriptedPlayer& player) {
        int free = FreeWorkers() - *wanted;
        for (cGameObject* field : ObjectsOfType(UNIT_FIELD)) {
            if (free <= 0)
                return false;
            if (field->CanStartWork() != 0 || Ordered(field) || player.Pending(field) ||
                NearBandit(field, 260.0f))
                continue;
            player.Click(field);
            --free;
        }
        return false;
    });
}

} // namespace

REGISTER_PLAN("030", [] {
    auto wanted = std::make_shared<int>(0);
    return Plan()
        .Beside(RuinsAwayFromBandits(wanted))
        .Beside(FieldsAwayFromBandits(wanted))
        .Then(WaitUntil("all tasks done", AllTasksDone));
});
