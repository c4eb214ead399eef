// Window frames and frame graphics. Placeholder until the window frames
// land: only the standard menu palette is here.
#pragma once
#include "pc_asset.h"
#include "vnt/types.h"

// 16 colours.
PC_ASSET_EXTERN(u16, gStandardMenuPalette, 16);

const u16 *GetStdMenuPalette(void);
