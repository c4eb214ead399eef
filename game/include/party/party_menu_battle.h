// The in-battle party menu and the battle party order.
#pragma once
#include "vnt/types.h"

// Puts the party back in its field order. Not built yet: records its call.
void UpdatePartyToFieldOrder(void);

// --- Not built yet ---
// Puts the party in its battle order. Records its call.
void UpdatePartyToBattleOrder(void);
// Sends the chosen creature into battle: TRUE when it can go; FALSE with the
// reason in gStringVar4. Not built yet: answers the value set for tests
// (FALSE leaves gStringVar4 as it is).
bool8 TrySwitchInCritter(void);
void SetTrySwitchInCritterAnswerForTest(bool8 answer);

// --- The way back to the battle screen (placeholder) ---
// The working exit callback of an item used in battle. Not built yet:
// records its call and goes on to the party menu's exit callback.
void CB2_SetUpExitToBattleScreen(void);
