// The mystery gift screen. Placeholder until it lands: the screen closes on
// its first frame; in the launcher's mystery gift mode that ends the run,
// otherwise the callback saved before it takes over again.
#include "multiplayer/mystery_gift.h"

#include "system/launcher_modes.h"
#include "system/main.h"

void CB2_InitMysteryGift(void)
{
    if (PcLauncherExitMysteryGift())
        return;
    SetMainCallback2(gMain.savedCallback);
}
