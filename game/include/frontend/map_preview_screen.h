// Map previews: a picture of a dungeon or forest with its name, shown on a
// screen of its own before the map (type 0) or laid over the arriving map
// and cross-faded into it (type 1).
#pragma once
#include "gfx/bg.h"
#include "gfx/window.h"
#include "pc_asset.h"
#include "vnt/types.h"

#define MPS_TYPE_CAVE 0     // its own screen
#define MPS_TYPE_FOREST 1   // over the arriving map
#define MPS_TYPE_ANY 2
#define MPS_COUNT 28
#define MPS_PICTURE_COUNT 21   // rows 0-20 have pictures of their own

// Capacities chosen for the compressed pictures: a full 256-tile block, a
// 32 x 32 map, and 48 colours.
#define MPS_TILES_CAPACITY 0x2000
#define MPS_TILEMAP_CAPACITY 0x800

struct MapPreviewScreen
{
    u8 mapsec;
    u8 type;
    u16 flagId;
    const void *tilesptr;
    const void *tilemapptr;
    const u16 *palptr;
};

extern const MapPreviewScreen sMapPreviewScreenData[MPS_COUNT];
// Row 0's section, from the game data.
PC_ASSET_EXTERN(u8, sMapPreviewRow0Mapsec, 1);
PC_ASSET_EXTERN(BgTemplate, sMapPreviewBgTemplate, 1);
PC_ASSET_EXTERN(WindowTemplate, sMapNameWindow, 1);

u8 GetMapPreviewScreenIdx(u8 mapsec);
bool8 MapHasPreviewScreen(u8 mapsec, u8 type);
// FALSE during quest-log playback, else MapHasPreviewScreen.
bool8 MapHasPreviewScreen_HandleQLState2(u8 mapsec, u8 type);
void MapPreview_InitBgs(void);
void MapPreview_LoadGfx(u8 mapsec);
void MapPreview_Unload(s32 windowId);
// TRUE while the picture's tile copies are still pending.
bool8 MapPreview_IsGfxLoadFinished(void);
u16 MapPreview_CreateMapNameWindow(u8 mapsec);
u16 MapPreview_StartForestTransition(u8 mapsec);
// TRUE once no forest preview runs.
bool8 ForestMapPreviewScreenIsRunning(void);
u16 MapPreview_GetDuration(u8 mapsec);
// Records whether the flag was still clear (a first visit) and sets it.
void MapPreview_SetFlag(u16 flagId);
const MapPreviewScreen *GetDungeonMapPreviewScreenInfo(u8 mapsec);
void Task_RunMapPreviewScreenForest(u8 taskId);
