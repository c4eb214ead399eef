// The bag screen (not built yet: its entries hand back at once).
#include "item/item_menu.h"

#include "script/event_data.h"
#include "script/vuduze_tv.h"
#include "overworld/overworld.h"
#include "system/main.h"

u8 gCritterdudeBagLocationForTest;

// Not built yet: hands back to the field with the start menu open.
void CB2_BagMenuFromStartMenu(void)
{
    SetMainCallback2(CB2_ReturnToFieldWithOpenMenu);
}

void InitCritterdudeBag(u8 location)
{
    gCritterdudeBagLocationForTest = location;
    SetVuduzeTvControllerModeToResume();
    SetMainCallback2(CB2_ReturnToVuduzeTV);
}

// --- Placeholder: the bag opened by another screen ---
// Not built yet: hands back at once with the item set for tests chosen
// (gSpecialVar_ItemId; 0 = none). No callback means the one the bag was last
// opened with, as when the bag reopens where it was left.

static u16 sBagChosenItemForTest;
static MainCallback sBagLastExitCallback;
u8 gBagMenuLocationForTest;
u8 gBagMenuPocketForTest;

void GoToBagMenu(u8 location, u8 pocket, MainCallback exitCallback)
{
    gBagMenuLocationForTest = location;
    gBagMenuPocketForTest = pocket;
    if (exitCallback != nullptr)
        sBagLastExitCallback = exitCallback;
    gSpecialVar_ItemId = sBagChosenItemForTest;
    if (sBagLastExitCallback != nullptr)
        SetMainCallback2(sBagLastExitCallback);
}

void SetBagChosenItemForTest(u16 itemId)
{
    sBagChosenItemForTest = itemId;
}

void SetBagLastExitCallbackForTest(MainCallback exitCallback)
{
    sBagLastExitCallback = exitCallback;
}

// --- Placeholder: the bag of a battle ---

// Not built yet: records its call and hands back through gMain's saved
// callback.
void CB2_BagMenuFromBattle(void)
{
    FieldPlaceholderCalled("CB2_BagMenuFromBattle");
    if (gMain.savedCallback != nullptr)
        SetMainCallback2(gMain.savedCallback);
}

void CB2_SetUpReshowBattleScreenAfterMenu(void)
{
    FieldPlaceholderCalled("CB2_SetUpReshowBattleScreenAfterMenu");
}
