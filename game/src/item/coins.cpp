// Game corner coins: the saved count, read through the save's key; the coin
// window is a placeholder that draws nothing.
#include "item/coins.h"

#include "system/save_blocks.h"

u16 GetCoins(void)
{
    return (u16)(gSaveBlock1Ptr->coins ^ (u16)gSaveBlock2Ptr->encryptionKey);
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
