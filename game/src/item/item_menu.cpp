// The bag screen (not built yet: its entries hand back at once).
#include "item/item_menu.h"

#include "script/vuduze_tv.h"
#include "system/main.h"

u8 gCritterdudeBagLocationForTest;

void CB2_BagMenuFromStartMenu(void)
{
}

void InitCritterdudeBag(u8 location)
{
    gCritterdudeBagLocationForTest = location;
    SetVuduzeTvControllerModeToResume();
    SetMainCallback2(CB2_ReturnToVuduzeTV);
}
