// Choosing creatures for battle entry, minigames, move tutors and the
// trading board. Not built yet: the minigame eligibility records its call.
#include "party/party_menu_battle_entry.h"

#include "overworld/overworld.h"

void SetPartyCrittersAllowedInMinigame(void)
{
    FieldPlaceholderCalled("SetPartyCrittersAllowedInMinigame");
}

// --- Judging creatures (placeholders) ---

#include "party/party_menu.h"

static bool8 sEligible = TRUE;
static u8 sIneligibleSlots;
static u8 sLearnAnswers[PARTY_SIZE];

// The party slot a record sits in, or PARTY_SIZE for any other record.
static u8 PartySlotOf(Critter *critter)
{
    for (u8 i = 0; i < PARTY_SIZE; i++)
        if (critter == &gPlayerParty[i])
            return i;
    return PARTY_SIZE;
}

bool8 GetBattleEntryEligibility(Critter *critter)
{
    u8 slot = PartySlotOf(critter);
    if (slot < PARTY_SIZE && (sIneligibleSlots & (1 << slot)))
        return FALSE;
    return sEligible;
}

void SetBattleEntryEligibilityForTest(bool8 eligible)
{
    sEligible = eligible;
}

void SetIneligiblePartySlotsForTest(u8 slotMask)
{
    sIneligibleSlots = slotMask;
}

u8 CanCritterLearnTMTutor(Critter *critter, u16 item, u8 tutor)
{
    (void)item;
    (void)tutor;
    if (GetCritterData3(critter, CRITTER_FIELD_IS_EGG, nullptr))
        return CANNOT_LEARN_MOVE_IS_EGG;
    u8 slot = PartySlotOf(critter);
    return slot < PARTY_SIZE ? sLearnAnswers[slot] : CAN_LEARN_MOVE;
}

void SetCanLearnTMTutorForTest(u8 slot, u8 answer)
{
    if (slot < PARTY_SIZE)
        sLearnAnswers[slot] = answer;
}

void TryEnterCritterForMinigame(u8 taskId, u8 slot)
{
    (void)taskId;
    (void)slot;
    FieldPlaceholderCalled("TryEnterCritterForMinigame");
}
