// The markings menu of the storage screen (not built yet).
#pragma once
#include "vnt/types.h"

#define GFXTAG_MARKING_MENU 13
#define PALTAG_MARKING_MENU 56014

void InitCritterMarkingsMenu(u16 tileTag, u16 paletteTag);
void BufferCritterMarkingsMenuTiles(void);
