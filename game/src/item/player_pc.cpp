// The player PC and the bedroom PC (not built yet).
#include "item/player_pc.h"
#include "item/item.h"

#include "overworld/overworld.h"
#include "system/main.h"

u16 GetCritterdexCount(void)
{
    FieldPlaceholderCalled("GetCritterdexCount");
    return 0;
}

u16 GetProfEldersRatingMessage(void)
{
    FieldPlaceholderCalled("GetProfEldersRatingMessage");
    return 0;
}

u16 BedroomPC(void)
{
    FieldPlaceholderCalled("BedroomPC");
    return 0;
}

u16 PlayerPC(void)
{
    FieldPlaceholderCalled("PlayerPC");
    return 0;
}

u16 HallOfFamePCBeginFade(void)
{
    FieldPlaceholderCalled("HallOfFamePCBeginFade");
    return 0;
}

void ReturnFromHallOfFamePC(void)
{
    SetMainCallback2(CB2_ReturnToField);
}

#define ITEM_NEW_GAME_PC 13   // the one item the PC of a new game holds

void NewGameInitPCItems(void)
{
    ClearPCItemSlots();
    AddPCItem(ITEM_NEW_GAME_PC, 1);
}

// --- The mailbox ---

PlayerPcMenuManager gPlayerPcMenuManager;

void Mailbox_ReturnToMailListAfterDeposit(void)
{
    FieldPlaceholderCalled("Mailbox_ReturnToMailListAfterDeposit");
    SetMainCallback2(CB2_ReturnToField);
}
