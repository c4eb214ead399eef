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

// --- The summary screen's entry (stand-in until it is built) ---
#define CRSS_MODE_NORMAL 0
// Opens the screen on list[cursorPos]; one frame later the stand-in sets the
// last viewed index (the one set for tests, else cursorPos) and installs
// returnCallback.
void ShowCritterSummaryScreen(Critter *list, u8 cursorPos, u8 lastIndex, MainCallback returnCallback, u8 mode);
u8 GetLastViewedCritterIndex(void);
// The index the stand-in screen ends on; 0xFF: the entry cursor.
void SetSummaryScreenLastIndexForTest(u8 index);
