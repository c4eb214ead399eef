// Storage screen layers, panels and box-choice popup (not built yet: the
// four layers are set up from the game data's templates, the panels draw
// nothing).
#include "party/storage_panels.h"

#include "gfx/bg.h"
#include "party/storage_screen.h"

PC_ASSET_DATA(BgTemplate, sCritterStorageBgTemplates, 4);

void LoadCritterStorageMenuGfx(void)
{
    ResetBgsAndClearDma3BusyFlags(0);
    InitBgsFromTemplates(0, sCritterStorageBgTemplates, 4);
}

void InitCritterStorageBg0(void) {}
void InitPalettesAndSprites(void) {}
void InitSupplementalTilemaps(void) {}
void StartDisplayCritterMosaic(void) {}
void StopFlashingCloseBoxButton(void)
{
    gStorage->closeBoxFlashing = FALSE;
}

void UpdateCloseBoxButtonFlash(void) {}
