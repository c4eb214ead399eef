// The transitions from the field into a battle.
#pragma once
#include "vnt/types.h"

#define B_TRANSITION_COUNT 18

// Starts transition id (0-17) on the field. Not built yet: no picture
// changes; the start is recorded and the transition is done at once.
void BattleTransition_StartOnField(u8 transitionId);
bool8 IsBattleTransitionDone(void);

struct BattleTransitionRecord
{
    u32 count;
    u8 lastId;
};
extern BattleTransitionRecord gBattleTransitionStartedForTest;
