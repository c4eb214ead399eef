// Game corner coins, stored combined with the low half of the save's key,
// and the coin window.
#pragma once
#include "pc_asset.h"
#include "vnt/types.h"

#define MAX_COINS 9999
#define COINS_TEXT_CAPACITY 24   // chosen: a label or the amount text with its placeholder

// The amount text with its placeholder, and the window's label (game data).
PC_ASSET_EXTERN(u8, gText_Coins, COINS_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_Coins_2, COINS_TEXT_CAPACITY);

u16 GetCoins(void);
void SetCoins(u16 coinAmount);
// FALSE, nothing changed, when the case already holds 9999; else adds up to
// 9999.
bool8 AddCoins(u16 toAdd);
// FALSE, nothing changed, when fewer are held.
bool8 RemoveCoins(u16 toSub);

// --- The coin window ---
// Opens the window (8 x 3 tiles at x + 1, y + 1 of background 0) with its
// label and the amount; a window already open is removed first.
void ShowCoinsWindow(u32 coinAmount, u8 x, u8 y);
// The amount in four digits, printed to end at pixel 64, y 12, in the open
// window; nothing when none is open.
void PrintCoinsString(u32 coinAmount);
// Clears and removes the open window; nothing when none is open.
void HideCoinsWindow(void);
// Frame, label and the amount at (16, 12) in a window of the caller's.
void ShowCoinsWindow_Parameterized(u8 windowId, u16 tileStart, u8 palette, u32 coinAmount);
// The four-digit amount text at (x, y).
void PrintCoinsString_Parameterized(u8 windowId, u32 coinAmount, u8 x, u8 y, u8 speed);
