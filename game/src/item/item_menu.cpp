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
// (gSpecialVar_ItemId; 0 = none).

static u16 sBagChosenItemForTest;
u8 gBagMenuLocationForTest;

void GoToBagMenu(u8 location, u8 pocket, MainCallback exitCallback)
{
    (void)pocket;
    gBagMenuLocationForTest = location;
    gSpecialVar_ItemId = sBagChosenItemForTest;
    SetMainCallback2(exitCallback);
}

void SetBagChosenItemForTest(u16 itemId)
{
    sBagChosenItemForTest = itemId;
}
