// The battle scene's sprite and sound helpers as other screens use them: the
// choice between the normal and the weak cry.
#include "battle_scene/battle_gfx_sfx_util.h"

#include "battle_scene/battle_interface.h"

#define STATUS1_ANY_CONDITION 0xFFF

bool32 ShouldPlayNormalCritterCry(Critter *critter)
{
    if (GetCritterData3(critter, CRITTER_FIELD_STATUS, nullptr) & STATUS1_ANY_CONDITION)
        return FALSE;
    s16 hp = (s16)GetCritterData3(critter, CRITTER_FIELD_HP, nullptr);
    s16 maxHP = (s16)GetCritterData3(critter, CRITTER_FIELD_MAX_HP, nullptr);
    return GetHPBarLevel(hp, maxHP) > HP_BAR_YELLOW;
}
