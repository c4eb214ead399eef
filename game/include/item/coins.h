// Game corner coins, stored combined with the low half of the save's key,
// and the coin window.
#pragma once
#include "vnt/types.h"

#define MAX_COINS 9999

u16 GetCoins(void);
void SetCoins(u16 coinAmount);
// FALSE, nothing changed, when the case already holds 9999; else adds up to
// 9999.
bool8 AddCoins(u16 toAdd);
// FALSE, nothing changed, when fewer are held.
bool8 RemoveCoins(u16 toSub);
// The coin window. Not built yet: opening, printing and closing it draw
// nothing.
void ShowCoinsWindow(u16 coins, u8 x, u8 y);
void PrintCoinsString(u16 coins);
void HideCoinsWindow(void);
