// The battle animations. Placeholder until they land: the side of a battler,
// which follows from its id (even ids stand on the player's side).
#include "battle_anim/battle_anim.h"

u8 GetBattlerSide(u8 battler)
{
    return battler & 1;
}
