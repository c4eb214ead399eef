// Money, stored combined with the save's key.
#pragma once
#include "vnt/types.h"

#define MAX_MONEY 999999

u32 GetMoney(u32 *moneyPtr);
void SetMoney(u32 *moneyPtr, u32 newValue);
bool8 IsEnoughMoney(u32 *moneyPtr, u32 cost);
// Adds, stopping at 999,999.
void AddMoney(u32 *moneyPtr, u32 toAdd);
// Subtracts, stopping at 0.
void RemoveMoney(u32 *moneyPtr, u32 toSub);

// The money window. Not built yet: opening, reprinting and closing it draw
// nothing.
void DrawMoneyBox(u32 amount, u8 x, u8 y);
void ChangeAmountInMoneyBox(u32 amount);
void HideMoneyBox(void);

// Specials not built yet: each records its call and answers 0.
u16 IsEnoughForCostInVar0x8005(void);
u16 SubtractMoneyFromVar0x8005(void);
