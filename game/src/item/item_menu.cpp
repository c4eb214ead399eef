// The bag screen (not built yet: its entries hand back at once).
#include "item/item_menu.h"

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
