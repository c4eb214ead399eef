// The transitions from the field into a battle (not built yet: each start is
// recorded and done at once).
#include "battle_scene/battle_transition.h"

BattleTransitionRecord gBattleTransitionStartedForTest;

void BattleTransition_StartOnField(u8 transitionId)
{
    gBattleTransitionStartedForTest.count++;
    gBattleTransitionStartedForTest.lastId = transitionId;
}

bool8 IsBattleTransitionDone(void)
{
    return TRUE;
}
