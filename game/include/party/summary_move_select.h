// The summary screen's move-detail page: the flips into and out of it, its
// input task with the move cursor and move swapping, the move choice of the
// select and forget modes, and the swap of two move slots.
#pragma once
#include "party/summary_pages.h"
#include "vnt/types.h"

// Shown when select mode refuses to forget a hidden-machine move.
PC_ASSET_EXTERN(u8, gText_CritterSum_HmMovesCantBeForgotten, SUMMARY_TEXT_CAPACITY);

// Modes 2 and 3: fade in, cry, choose a row (0-3, or 4 for none) into
// gSpecialVar_0x8005 and GetMoveSlotToReplace, fade out and close.
void Task_InputHandler_SelectOrForgetMove(u8 taskId);
// The viewing modes' flip into the page, its input, and the flip back.
void Task_FlipPages_FromInfo(u8 taskId);
void Task_HandleInput_SelectMove(u8 taskId);
void Task_BackOutOfSelectMove(u8 taskId);
// Exchange rows sMoveSelectionCursorPos and sMoveSwapCursorPos (moves, PP
// and PP bonus fields) in the shown list entry, a party or stored record.
void SwapCritterMoveSlots(void);
void SwapBoxCritterMoveSlots(void);
// FALSE for a hidden-machine move under the cursor in select mode.
bool8 CritterSum_CanForgetSelectedMove(void);
