// Storage screen layers, panels and box-choice popup (not built yet: the
// layers are set up from the game data's templates, the rest draws
// nothing).
#pragma once
#include "gfx/bg.h"
#include "pc_asset.h"
#include "vnt/types.h"

PC_ASSET_EXTERN(BgTemplate, sCritterStorageBgTemplates, 4);

void LoadCritterStorageMenuGfx(void);
void InitCritterStorageBg0(void);
void InitPalettesAndSprites(void);
void InitSupplementalTilemaps(void);
void StartDisplayCritterMosaic(void);
void StopFlashingCloseBoxButton(void);
void UpdateCloseBoxButtonFlash(void);
