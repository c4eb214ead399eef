// Choosing creatures for battle entry, minigames, move tutors and the
// trading board.
#pragma once
#include "vnt/types.h"

// Not built yet: records its call.
void SetPartyCrittersAllowedInMinigame(void);

// --- Judging creatures (placeholders) ---
struct Critter;
#define CAN_LEARN_MOVE 0
#define CANNOT_LEARN_MOVE 1
#define ALREADY_KNOWS_MOVE 2
#define CANNOT_LEARN_MOVE_IS_EGG 3
// Whether the creature may be chosen for the battle being entered. Not built
// yet: TRUE unless a test said otherwise, for all creatures or for the party
// slots of a mask.
bool8 GetBattleEntryEligibility(Critter *critter);
void SetBattleEntryEligibilityForTest(bool8 eligible);
void SetIneligiblePartySlotsForTest(u8 slotMask);
// Whether the creature can learn the machine's or tutor's move. Not built
// yet: an egg answers CANNOT_LEARN_MOVE_IS_EGG, other creatures what a test
// sets by slot (CAN_LEARN_MOVE at first).
u8 CanCritterLearnTMTutor(Critter *critter, u16 item, u8 tutor);
void SetCanLearnTMTutorForTest(u8 slot, u8 answer);
// The minigame entry of a chosen slot. Not built yet: records its call.
void TryEnterCritterForMinigame(u8 taskId, u8 slot);
// The tutor's teaching attempt on the cursor slot (party_menu_learn_move.h).
void TryTutorSelectedCritter(u8 taskId);
