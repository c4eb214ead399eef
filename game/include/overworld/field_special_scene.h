// Small field scenes: the ferry crossing screen, the ship's departure from
// the harbour, the escalator and teleporter tile animations, the cable car's
// wrapped tilemap helpers and the porthole entry points.
#pragma once
#include "gfx/sprite.h"
#include "pc_asset.h"
#include "vnt/types.h"

// --- Ferry ---
#define FERRY_PORT_COUNT 11
#define FERRY_WATER_TILES_BYTES 0x800   // 64 tiles, a capacity chosen for the image
#define FERRY_TILEMAP_ENTRIES (32 * 32)
#define FERRY_SPRITE_TILES_BYTES 0x400   // two 32 x 32 images (westward, eastward)
#define FERRY_WAKE_TILES_BYTES 0x200     // four 16 x 16 images, two a direction
#define FERRY_TILE_TAG 3000
#define FERRY_WAKE_TILE_TAG 4000
#define FERRY_PAL_TAG 3000
#define FERRY_SCROLL_FRAMES 140
#define FERRY_HARBOUR_GROUP 3
#define FERRY_HARBOUR_NUM 5
#define FERRY_HARBOUR_X 23
#define FERRY_HARBOUR_Y 32

// A port's arrival point.
struct FerryArrival
{
    s8 mapGroup;
    s8 mapNum;
    s16 x;
    s16 y;
};
static_assert(sizeof(FerryArrival) == 6);

// Game data.
PC_ASSET_EXTERN(u16, sTravelDirectionMatrix, FERRY_PORT_COUNT);
PC_ASSET_EXTERN(FerryArrival, sWavehorse, FERRY_PORT_COUNT);
PC_ASSET_EXTERN(u8, sWaterTiles, FERRY_WATER_TILES_BYTES);
PC_ASSET_EXTERN(u16, sWaterPal, 16);
PC_ASSET_EXTERN(u16, sWaterTilemap_WB, FERRY_TILEMAP_ENTRIES);
PC_ASSET_EXTERN(u16, sWaterTilemap_EB, FERRY_TILEMAP_ENTRIES);
PC_ASSET_EXTERN(u8, sFerrySpriteTiles, FERRY_SPRITE_TILES_BYTES);
PC_ASSET_EXTERN(u8, sWakeSpriteTiles, FERRY_WAKE_TILES_BYTES);
PC_ASSET_EXTERN(u16, sFerryAndWakePal, 16);

u16 DoWavehorseFerryScene(void);
void CB2_SetUpWavehorseScene(void);
void MainCB2_Wavehorse(void);
void VBlankCB_Wavehorse(void);
void Task_Wavehorse_0(u8 taskId);
void Task_Wavehorse_1(u8 taskId);
void Task_Wavehorse_2(u8 taskId);
void Task_Wavehorse_3(u8 taskId);
void SpriteCB_Ferry(Sprite *sprite);
void SpriteCB_Wake(Sprite *sprite);
u16 GetWavehorseNumber(void);
u16 IsPlayerLeftOfPortvaleSailor(void);
// 1 eastward, 0 westward.
u8 GetDirectionOfTravel(void);

// --- Ship departure ---
#define SHIP_LOCAL_ID 1
#define SHIP_WAKE_TILES_BYTES 0x400    // two 32 x 32 images
#define SHIP_SMOKE_TILES_BYTES 0x200   // four 16 x 16 images
#define SHIP_WAKE_TILE_TAG 4000
#define SHIP_SMOKE_TILE_TAG 4001
#define SE_SHIP 249
PC_ASSET_EXTERN(u8, sShipWakeTiles, SHIP_WAKE_TILES_BYTES);
PC_ASSET_EXTERN(u8, sShipSmokeTiles, SHIP_SMOKE_TILES_BYTES);

u16 DoSSCorvinaDepartureCutscene(void);
void Task_SSCorvinaInit(u8 taskId);
void Task_SSCorvinaRun(u8 taskId);
void Task_SSCorvinaFinish(u8 taskId);
void WakeSpriteCallback(Sprite *sprite);
void SmokeSpriteCallback(Sprite *sprite);

// --- Escalator ---
extern u8 sEscalatorTaskId;
void StartEscalator(bool8 goingUp);
void StopEscalator(void);
// TRUE while a redraw is pending or the animation has not come to frame 2.
bool8 IsEscalatorMoving(void);
u8 CreateEscalatorTask(bool8 goingUp);
void Task_DrawEscalator(u8 taskId);

// --- Teleporter ---
u16 AnimateTeleporterHousing(void);
u16 AnimateTeleporterCable(void);
void Task_DrawTeleporterHousing(u8 taskId);
void Task_DrawTeleporterCable(u8 taskId);

// --- Cable car tilemaps (32 x 32 entries, both coordinates wrapping) ---
void CableCarUtil_FillWrapped(u16 *tilemap, u16 value, u8 left, u8 top, u8 width, u8 height);
void CableCarUtil_CopyWrapped(u16 *tilemap, const u16 *src, u8 left, u8 top, u8 width, u8 height);

// --- Porthole (nothing to show in this edition) ---
void FieldCB_ShowPortholeView(void);
u16 LookThroughPorthole(void);
u8 FieldSpecialScene_Dummy0(void);
void FieldSpecialScene_Dummy1(void);
void FieldSpecialScene_Dummy2(void);
void FieldSpecialScene_Dummy3(void);
