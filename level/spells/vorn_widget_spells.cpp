// What a spell does when it starts and when its time is up; while it runs the units read
// its timer themselves.
#include "engine/sound/sound.h"
#include "level/controller/vorn_widget.h"
#include "level/spells/spell_table.h"
#include "scene/objects/man.h"
#include "units/base/unit_types.h"
#include "units/characters/player_character.h"

namespace
{

constexpr int kEnemyDying = 7;

bool IsSpellKilled(const cObject* enemy)
{
    return enemy->IsObjectType(UNIT_SKELETON) || enemy->IsObjectType(UNIT_WITCH) ||
           enemy->IsObjectType(UNIT_SUCCUB);
}

} // namespace

void cVornWidget::StartBonus(int kind)
{
    switch (kind) {
    case SPELL_FAST_WORKERS:
        flags.noSpeedFlag = false;
        break;
    case SPELL_FAST_FOOD:
        SetFieldsGrowing(true);
        break;
    case SPELL_RESTORE_TREE:
        RestoreTrees();
        QueueMessage(WIDMSG_UNITS_CHANGED, UNIT_WORKER);
        break;
    case SPELL_FREEZE_WATER:
        SetLakesFrozen(true);
        QueueMessage(WIDMSG_UNITS_CHANGED, UNIT_WORKER);
        break;
    case SPELL_KILL_ENEMIES:
        // Goblins, bandits and skeleton wizards are spared.
        for (cObject* enemy : LiveObjectsOfType(UNIT_ENEMY, -1))
            if (IsSpellKilled(enemy))
                enemy->SetState(kEnemyDying);
        ResetEnemyCamps();
        break;
    default:
        break;
    }
    kiln::PlaySoundOnce("bonus_start");
}

void cVornWidget::StopBonus(int kind)
{
    if (kind == SPELL_FAST_FOOD)
        SetFieldsGrowing(false);
    if (kind == SPELL_FREEZE_WATER) {
        SetLakesFrozen(false);
        QueueMessage(WIDMSG_UNITS_CHANGED, UNIT_WORKER);
    }
    kiln::PlaySoundOnce("bonus_stop");
}
