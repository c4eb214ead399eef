// Choosing creatures for battle entry, minigames, move tutors and the
// trading board. Not built yet: the minigame eligibility records its call.
#include "party/party_menu_battle_entry.h"

#include "overworld/overworld.h"

void SetPartyCrittersAllowedInMinigame(void)
{
    FieldPlaceholderCalled("SetPartyCrittersAllowedInMinigame");
}

// --- Not built yet ---

static bool8 sEligible = TRUE;

bool8 GetBattleEntryEligibility(Critter *critter)
{
    (void)critter;
    return sEligible;
}

void SetBattleEntryEligibilityForTest(bool8 eligible)
{
    sEligible = eligible;
}
