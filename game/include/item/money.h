// Money, stored combined with the save's key, and the money box.
#pragma once
#include "pc_asset.h"
#include "vnt/types.h"

#define MAX_MONEY 999999
#define MONEY_TEXT_CAPACITY 16   // chosen: the currency text with its placeholder

// The currency sign with the amount's placeholder (game data).
PC_ASSET_EXTERN(u8, gText_CritterdollarVar1, MONEY_TEXT_CAPACITY);

u32 GetMoney(u32 *moneyPtr);
void SetMoney(u32 *moneyPtr, u32 newValue);
bool8 IsEnoughMoney(u32 *moneyPtr, u32 cost);
// Adds, stopping at 999,999 (a sum past 32 bits too).
void AddMoney(u32 *moneyPtr, u32 toAdd);
// Subtracts, stopping at 0.
void RemoveMoney(u32 *moneyPtr, u32 toSub);

// Specials: money >= gSpecialVar_0x8005; take gSpecialVar_0x8005 from it.
bool8 IsEnoughForCostInVar0x8005(void);
void SubtractMoneyFromVar0x8005(void);

// --- The money box ---
// Opens the box (8 x 3 tiles at x + 1, y + 1 of background 0) with its
// label and the amount; a box already open is removed first.
void DrawMoneyBox(int amount, u8 x, u8 y);
// The amount, padded to six digits, printed to end at pixel 64, y 12.
void PrintMoneyAmountInMoneyBox(u8 windowId, int amount, u8 speed);
// The same text at (x, y).
void PrintMoneyAmount(u8 windowId, u8 x, u8 y, int amount, u8 speed);
// Frame, label and amount in a window of the caller's.
void PrintMoneyAmountInMoneyBoxWithBorder(u8 windowId, u16 tileStart, u8 paletteNum, int amount);
// Reprints the amount in the open box; nothing when none is open.
void ChangeAmountInMoneyBox(int amount);
// Clears and removes the open box; nothing when none is open.
void HideMoneyBox(void);

// Whether windowId is still the window a currency box (money, coins, powder)
// added with that size and first tile: a screen that freed all its windows
// may since have given the id to a window of its own.
bool IsCurrencyBoxWindow(u8 windowId, u8 width, u8 height, u16 baseBlock);
