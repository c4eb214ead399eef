// Tileset animations: per-tileset routines that queue the next frame of
// some field tiles, copied into video memory in the vertical blank.
#pragma once
#include "pc_asset.h"
#include "vnt/types.h"

#define TILESET_ANIM_QUEUE_SIZE 20
#define TILE_BYTES 32

struct TilesetAnimCopy
{
    const void *src;
    void *dest;
    u16 size;
};

// Frame graphics (game data), each animation's frames back to back.
PC_ASSET_EXTERN(u8, gTilesetAnimGfx_General_Flower, 5 * 4 * TILE_BYTES);
PC_ASSET_EXTERN(u8, gTilesetAnimGfx_General_Water_Current_LandWatersEdge, 8 * 48 * TILE_BYTES);
PC_ASSET_EXTERN(u8, gTilesetAnimGfx_General_SandWatersEdge, 8 * 18 * TILE_BYTES);
PC_ASSET_EXTERN(u8, gTilesetAnimGfx_JadefordCity_Fountain, 5 * 8 * TILE_BYTES);
PC_ASSET_EXTERN(u8, gTilesetAnimGfx_OrrinCo_Fountain, 4 * 8 * TILE_BYTES);
PC_ASSET_EXTERN(u8, gTilesetAnimGfx_MtAshcrag_Steam, 4 * 8 * TILE_BYTES);
PC_ASSET_EXTERN(u8, gTilesetAnimGfx_PortvaleGym_MotorizedDoor, 2 * 7 * TILE_BYTES);
PC_ASSET_EXTERN(u8, gTilesetAnimGfx_JadefordGym_Flowers, 3 * 4 * TILE_BYTES);

void ResetTilesetAnimBuffer(void);
void AppendTilesetAnimToBuffer(const void *src, void *dest, u16 size);
void TransferTilesetAnimsBuffer(void);
void InitTilesetAnimations(void);
void InitSecondaryTilesetAnimation(void);
void _InitPrimaryTilesetAnimation(void);
void _InitSecondaryTilesetAnimation(void);
void UpdateTilesetAnimations(void);

// The set-up routines that tilesets name (registered game functions).
void InitTilesetAnim_General(void);
void InitTilesetAnim_JadefordCity(void);
void InitTilesetAnim_OrrinCo(void);
void InitTilesetAnim_MtAshcrag(void);
void InitTilesetAnim_PortvaleGym(void);
void InitTilesetAnim_JadefordGym(void);

void TilesetAnim_General(u16 timer);
void TilesetAnim_JadefordCity(u16 timer);
void TilesetAnim_OrrinCo(u16 timer);
void TilesetAnim_MtAshcrag(u16 timer);
void TilesetAnim_PortvaleGym(u16 timer);
void TilesetAnim_JadefordGym(u16 timer);

void QueueAnimTiles_General_Flower(u16 frame);
void QueueAnimTiles_General_Water_Current_LandWatersEdge(u16 frame);
void QueueAnimTiles_General_SandWatersEdge(u16 frame);
void QueueAnimTiles_JadefordCity_Fountain(u16 frame);
void QueueAnimTiles_OrrinCo_Fountain(u16 frame);
void QueueAnimTiles_MtAshcrag_Steam(u16 frame);
void QueueAnimTiles_PortvaleGym_MotorizedDoor(u16 frame);
void QueueAnimTiles_JadefordGym_Flowers(u16 frame);

// For tests and the benchmark: the queue and the counters.
u8 GetTilesetAnimQueueLength(void);
const TilesetAnimCopy *GetTilesetAnimQueue(void);
void GetTilesetAnimCounters(u16 *primary, u16 *primaryMax, u16 *secondary, u16 *secondaryMax);
bool8 HasSecondaryTilesetAnimation(void);
