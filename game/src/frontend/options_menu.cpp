// The options menu (not built yet: it hands back at once).
#include "frontend/options_menu.h"

#include "system/main.h"

void CB2_OptionsMenuFromStartMenu(void)
{
    SetMainCallback2(gMain.savedCallback);
}
