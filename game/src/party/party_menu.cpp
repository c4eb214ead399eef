// The party menu. Placeholder until it lands: its order is the battle's, so
// a battle party index is its own party index; the chosen slot is the one
// set for tests; the daycare choice is a stand-in screen that returns to the
// saved callback one frame after it opens; the machine moves come from the
// game data; the choose-several screen returns at once with no choice.
#include "party/party_menu.h"

#include "critter/critter.h"
#include "overworld/overworld.h"
#include "system/main.h"

PC_ASSET_DATA(u16, sTMHMMoves, NUM_MACHINE_ITEMS);

static u8 sCursorSelection;

u8 GetPartyIdFromBattlePartyId(u8 battlePartyId)
{
    return battlePartyId;
}

u8 GetCursorSelectionCritterId(void)
{
    return sCursorSelection;
}

void SetCursorSelectionCritterIdForTest(u8 slot)
{
    sCursorSelection = slot;
}

static void CB2_ChooseCritterForDaycare(void)
{
    SetMainCallback2(gMain.savedCallback);
}

void ChooseCritterForDaycare(void)
{
    SetMainCallback2(CB2_ChooseCritterForDaycare);
}

bool8 CritterKnowsMove(Critter *critter, u16 move)
{
    for (s32 i = 0; i < 4; i++)
        if (GetCritterData3(critter, CRITTER_FIELD_MOVE1 + i, nullptr) == move)
            return TRUE;
    return FALSE;
}

u16 ItemIdToBattleMoveId(u16 item)
{
    if (item < ITEM_TM01 || item >= ITEM_TM01 + NUM_MACHINE_ITEMS)
        return 0;
    return sTMHMMoves[item - ITEM_TM01];
}

u8 gSelectedOrderFromParty[SELECTED_ORDER_COUNT];

// The choose-several screen is not built yet: it returns at once with no
// choice made.
void InitChooseCrittersForBattle(u8 kind)
{
    (void)kind;
    FieldPlaceholderCalled("InitChooseCrittersForBattle");
    for (u8 &slot : gSelectedOrderFromParty)
        slot = 0;
    SetMainCallback2(gMain.savedCallback);
}

// --- Specials not built yet ---

u16 CountPartyNonEggCritters(void)
{
    FieldPlaceholderCalled("CountPartyNonEggCritters");
    return 0;
}

u16 CountPartyAliveNonEggCritters_IgnoreVar0x8004Slot(void)
{
    FieldPlaceholderCalled("CountPartyAliveNonEggCritters_IgnoreVar0x8004Slot");
    return 0;
}

u16 ChoosePartyCritter(void)
{
    FieldPlaceholderCalled("ChoosePartyCritter");
    return 0;
}

u16 ChooseCritterForMoveRelearner(void)
{
    FieldPlaceholderCalled("ChooseCritterForMoveRelearner");
    return 0;
}

u16 SelectMoveDeleterMove(void)
{
    FieldPlaceholderCalled("SelectMoveDeleterMove");
    return 0;
}

u16 MoveDeleterForgetMove(void)
{
    FieldPlaceholderCalled("MoveDeleterForgetMove");
    return 0;
}

u16 BufferMoveDeleterNicknameAndMove(void)
{
    FieldPlaceholderCalled("BufferMoveDeleterNicknameAndMove");
    return 0;
}

u16 GetNumMovesSelectedCritterHas(void)
{
    FieldPlaceholderCalled("GetNumMovesSelectedCritterHas");
    return 0;
}

u16 IsSelectedCritterEgg(void)
{
    FieldPlaceholderCalled("IsSelectedCritterEgg");
    return 0;
}

u16 ChooseCritterForMoveTutor(void)
{
    FieldPlaceholderCalled("ChooseCritterForMoveTutor");
    return 0;
}

u16 ChooseCritterForWirelessMinigame(void)
{
    FieldPlaceholderCalled("ChooseCritterForWirelessMinigame");
    return 0;
}
