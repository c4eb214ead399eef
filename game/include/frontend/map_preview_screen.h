// Map previews shown when entering some dungeons.
#pragma once
#include "vnt/types.h"

bool8 MapHasPreviewScreen_HandleQLState2(u8 mapsec, u8 type);
void MapPreview_LoadGfx(u8 mapsec);
u16 MapPreview_StartForestTransition(u8 mapsec);
