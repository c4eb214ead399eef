// The battle animations. Placeholder until they land: the side of a battler,
// which follows from its id (even ids stand on the player's side), the
// battler at a position (battler ids follow the positions until the battle
// engine assigns them), and whether the battle is a double battle.
#include "battle_anim/battle_anim.h"

#include "battle/battle_main.h"
#include "constants/battle.h"

u8 GetBattlerSide(u8 battler)
{
    return battler & 1;
}

u8 GetBattlerAtPosition(u8 position)
{
    return position;
}

bool8 IsDoubleBattle(void)
{
    return (gBattleTypeFlags & BATTLE_TYPE_DOUBLE) != 0;
}
