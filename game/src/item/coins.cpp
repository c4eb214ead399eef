// Game corner coins: the saved count, read through the save's key, with its
// add and remove rules; the coin window is a placeholder that draws nothing.
#include "item/coins.h"

#include "system/save_blocks.h"

u16 GetCoins(void)
{
    return (u16)(gSaveBlock1Ptr->coins ^ (u16)gSaveBlock2Ptr->encryptionKey);
}

void SetCoins(u16 coinAmount)
{
    gSaveBlock1Ptr->coins = (u16)(coinAmount ^ (u16)gSaveBlock2Ptr->encryptionKey);
}

bool8 AddCoins(u16 toAdd)
{
    u16 coins = GetCoins();
    if (coins >= MAX_COINS)
        return FALSE;
    u32 sum = (u32)coins + toAdd;
    SetCoins(sum > MAX_COINS ? MAX_COINS : (u16)sum);
    return TRUE;
}

bool8 RemoveCoins(u16 toSub)
{
    u16 coins = GetCoins();
    if (coins < toSub)
        return FALSE;
    SetCoins((u16)(coins - toSub));
    return TRUE;
}

void ShowCoinsWindow(u16 coins, u8 x, u8 y)
{
    (void)coins;
    (void)x;
    (void)y;
}

void PrintCoinsString(u16 coins)
{
    (void)coins;
}

void HideCoinsWindow(void)
{
}
