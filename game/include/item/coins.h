// Game corner coins, stored combined with the low half of the save's key,
// and the coin window.
#pragma once
#include "vnt/types.h"

u16 GetCoins(void);
// The coin window. Not built yet: opening, printing and closing it draw
// nothing.
void ShowCoinsWindow(u16 coins, u8 x, u8 y);
void PrintCoinsString(u16 coins);
void HideCoinsWindow(void);
