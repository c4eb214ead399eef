// The creature summary screen, as far as other screens open it: choosing the
// move to forget for a move being learned. Until the summary screen itself
// is built this is a stand-in screen that, one frame after it opens, answers
// the move slot set for tests and returns.
#pragma once
#include "critter/critter.h"
#include "system/main.h"
#include "vnt/types.h"

#define SUMMARY_MOVE_SLOT_CANCEL 4   // the new move itself was chosen

// Opens on the moves page with newMove as a fifth entry; when it closes the
// chosen slot (0-3, SUMMARY_MOVE_SLOT_CANCEL) is in gSpecialVar_0x8005 and
// returnCallback is installed as the main callback.
void ShowSelectMoveCritterSummaryScreen(Critter *party, u8 partyIndex, u8 lastPartyIndex,
                                        MainCallback returnCallback, u16 newMove);
// The slot chosen last time.
u8 GetMoveSlotToReplace(void);

// The slot the stand-in screen answers.
void SetSummaryScreenMoveSlotForTest(u8 slot);

// --- Placeholder: the box-mode entry of the storage screen ---
// Opens on critters[cursorPos]; one frame later returnCallback is installed.
void ShowCritterSummaryScreen(void *critters, u8 cursorPos, u8 lastIndex, MainCallback returnCallback, u8 mode);
// The index shown last: the one it opened on, or the one set for tests.
u8 GetLastViewedCritterIndex(void);
// -1 restores the default.
void SetSummaryScreenLastViewedIndexForTest(s16 index);
