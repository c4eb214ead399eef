// Money, stored combined with the save's key, with its add, remove and
// check rules; the money box draws nothing yet.
#include "item/money.h"
#include "overworld/overworld.h"
#include "system/save_blocks.h"

u32 GetMoney(u32 *moneyPtr)
{
    return *moneyPtr ^ gSaveBlock2Ptr->encryptionKey;
}

void SetMoney(u32 *moneyPtr, u32 newValue)
{
    *moneyPtr = newValue ^ gSaveBlock2Ptr->encryptionKey;
}

bool8 IsEnoughMoney(u32 *moneyPtr, u32 cost)
{
    return GetMoney(moneyPtr) >= cost;
}

void AddMoney(u32 *moneyPtr, u32 toAdd)
{
    u32 money = GetMoney(moneyPtr);
    // A sum past the purse's limit, or one that wraps, fills the purse.
    u32 sum = money + toAdd;
    if (sum < money || sum > MAX_MONEY)
        sum = MAX_MONEY;
    SetMoney(moneyPtr, sum);
}

void RemoveMoney(u32 *moneyPtr, u32 toSub)
{
    u32 toSet = GetMoney(moneyPtr);
    toSet = toSet < toSub ? 0 : toSet - toSub;
    SetMoney(moneyPtr, toSet);
}

void DrawMoneyBox(u32 amount, u8 x, u8 y)
{
    (void)amount;
    (void)x;
    (void)y;
}

void ChangeAmountInMoneyBox(u32 amount)
{
    (void)amount;
}

void HideMoneyBox(void)
{
}

// --- Specials not built yet ---

u16 IsEnoughForCostInVar0x8005(void)
{
    FieldPlaceholderCalled("IsEnoughForCostInVar0x8005");
    return 0;
}

u16 SubtractMoneyFromVar0x8005(void)
{
    FieldPlaceholderCalled("SubtractMoneyFromVar0x8005");
    return 0;
}
