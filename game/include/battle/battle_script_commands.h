// The battle script commands' helpers that other screens use: the framed
// box on a battle text layer, the yes/no cursor in it, and the move being
// learned as a text-buffer entry.
#pragma once
#include "vnt/types.h"

#define WINDOW_CLEAR 0x1
#define WINDOW_BG1 0x80

// Draws (flags without WINDOW_CLEAR) or clears the box from tile (xStart,
// yStart) to (xEnd, yEnd) inclusive on background 0 (or 1 with WINDOW_BG1).
void HandleBattleWindow(u8 xStart, u8 yStart, u8 xEnd, u8 yEnd, u8 flags);
// Draw and erase the cursor at the row of byte 1 of gBattleCommunication.
void BattleCreateYesNoCursorAt(void);
void BattleDestroyYesNoCursorAt(void);
// gMoveToLearn as a move entry of gBattleTextBuff2.
void BufferMoveToLearnIntoBattleTextBuff2(void);
