// The battle engine's rule helpers. Placeholder until the battle engine
// lands: the field-ability test, which the creature model uses.
#include "battle/battle_util.h"

#include "battle/battle.h"
#include "overworld/overworld.h"


static bool OnField(u8 battler)
{
    return battler < gBattlersCount && !(gAbsentBattlerFlags & (1u << battler));
}

u8 AbilityBattleEffects(u8 caseId, u8 battler, u8 ability, u8 special, u16 move)
{
    (void)battler;
    (void)move;
    if (caseId != ABILITYEFFECT_FIELD_HAS_ABILITY)
        return 0;
    u8 count = gBattlersCount > MAX_BATTLERS_COUNT ? MAX_BATTLERS_COUNT : gBattlersCount;
    if (ability == 0 && (special == ABILITYEFFECT_MUD_SPORT || special == ABILITYEFFECT_WATER_SPORT))
    {
        u32 bit = special == ABILITYEFFECT_MUD_SPORT ? STATUS3_MUD_SPORT : STATUS3_WATER_SPORT;
        for (u8 i = 0; i < count; i++)
            if (gStatuses3[i] & bit)
                return i + 1;
        return 0;
    }
    for (u8 i = 0; i < count; i++)
    {
        if (OnField(i) && gBattleCritters[i].ability == ability)
        {
            gLastUsedAbility = ability;
            return i + 1;
        }
    }
    return 0;
}

