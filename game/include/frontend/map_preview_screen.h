// Map previews shown when entering some dungeons.
#pragma once
#include "vnt/types.h"

bool8 MapHasPreviewScreen_HandleQLState2(u8 mapsec, u8 type);
void MapPreview_LoadGfx(u8 mapsec);
u16 MapPreview_StartForestTransition(u8 mapsec);
void MapPreview_InitBgs(void);
// TRUE while the preview's tiles are still being decompressed.
bool8 MapPreview_IsGfxLoadFinished(void);
u16 MapPreview_CreateMapNameWindow(u8 mapsec);
u16 MapPreview_GetDuration(u8 mapsec);
void MapPreview_Unload(s32 windowId);

// Not built yet: no map has a preview unless a test gives one section a
// preview of that duration (0xFF: none).
void SetMapPreviewForTest(u8 mapsec, u16 duration);

// Not built yet: the sections a test names have a preview of any type, and
// the forest preview never runs (the answer TRUE means it is not running).
bool8 MapHasPreviewScreen(u8 mapsec, u8 type);
bool8 ForestMapPreviewScreenIsRunning(void);
void SetMapPreviewSectionForTest(u8 mapsec);
