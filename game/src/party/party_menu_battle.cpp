// The in-battle party menu and the battle party order. Not built yet: the
// return to the field order records its call.
#include "party/party_menu_battle.h"

#include "overworld/overworld.h"

void UpdatePartyToFieldOrder(void)
{
    FieldPlaceholderCalled("UpdatePartyToFieldOrder");
}

// --- Not built yet ---

static bool8 sSwitchInAnswer;

void UpdatePartyToBattleOrder(void)
{
    FieldPlaceholderCalled("UpdatePartyToBattleOrder");
}

bool8 TrySwitchInCritter(void)
{
    FieldPlaceholderCalled("TrySwitchInCritter");
    return sSwitchInAnswer;
}

void SetTrySwitchInCritterAnswerForTest(bool8 answer)
{
    sSwitchInAnswer = answer;
}

// --- The way back to the battle screen (placeholder) ---

#include "party/party_menu.h"
#include "system/main.h"

void CB2_SetUpExitToBattleScreen(void)
{
    FieldPlaceholderCalled("CB2_SetUpExitToBattleScreen");
    SetMainCallback2(gPartyMenu.exitCallback);
}
