// Launcher modes. Placeholder until the launcher modes land: a mode only
// blocks the soft reset; the game boots as usual.
#include "system/launcher_modes.h"

#include "system/main.h"
#include "pc_options.h"

void PcLauncherBoot(void)
{
    if (gPcLauncherMode != 0)
        gSoftResetDisabled = TRUE;
}
