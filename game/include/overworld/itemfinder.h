// The itemfinder: the search for the nearest unfound hidden item around the
// player (also across map connections), its pings, arrows and star, and the
// dig-up of an item under the player.
#pragma once
#include "gfx/sprite.h"
#include "overworld/field_input.h"
#include "overworld/fieldmap.h"
#include "pc_asset.h"
#include "vnt/types.h"

#define ITEMFINDER_TILE_TAG 2000
#define ITEMFINDER_FONT 2
#define ITEMFINDER_PING_FRAMES 25
#define SE_ITEMFINDER 65
// The arrow and star sheet: five 16 x 16 images (arrows for pings 0-3, the
// star), a capacity chosen for the image.
#define ITEMFINDER_SHEET_BYTES (5 * 128)
#define ITEMFINDER_TEXT_CAPACITY 96

// Game data.
PC_ASSET_EXTERN(u8, sArrowAndStarSpriteSheetTiles, ITEMFINDER_SHEET_BYTES);
PC_ASSET_EXTERN(u8, gText_NopeTheresNoResponse, ITEMFINDER_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_ItemfinderResponding, ITEMFINDER_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_ItemfinderShakingWildly, ITEMFINDER_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, EventScript_ItemfinderDigUpUnderfootItem, EVENT_SCRIPT_CAPACITY);

extern const SpriteTemplate sSpriteTemplate_ArrowAndStar;

// The field use of the item: searches and starts the answer.
void ItemUseOnFieldCB_Itemfinder(u8 taskId);

// --- Search ---
bool8 HiddenItemIsWithinRangeOfPlayer(const MapEvents *events, u8 taskId);
void FindHiddenItemsInConnectedMaps(u8 taskId);
bool8 HiddenItemInConnectedMapAtPos(const MapConnection *connection, s32 x, s32 y);
bool8 HiddenItemAtPos(const MapEvents *events, s16 x, s16 y);
void RegisterHiddenItemRelativeCoordsIfCloser(u8 taskId, s16 dx, s16 dy);
void SetUnderfootHiddenItem(u8 taskId, u32 hiddenItem);
void SetNormalHiddenItem(u8 taskId);
// 0 none, 1 north, 2 east, 3 south, 4 west (the arrows' own numbering).
u8 GetPlayerDirectionTowardsHiddenItem(s16 dx, s16 dy);

// --- Answer tasks ---
void Task_ItemfinderResponseSoundsAndAnims(u8 taskId);
void Task_ItemfinderUnderfootSoundsAndAnims(u8 taskId);
void Task_ItemfinderResponsePrintMessage(u8 taskId);
void Task_ItemfinderResponseCleanUp(u8 taskId);
void Task_ItemfinderUnderfootPrintMessage(u8 taskId);
void Task_ItemfinderUnderfootDigUpItem(u8 taskId);
void Task_NoResponse_CleanUp(u8 taskId);

// --- Arrow and star ---
#define ITEMFINDER_ARROW_X 120
#define ITEMFINDER_ARROW_Y 76
void CreateArrowSprite(u8 animNum, u8 direction);
u8 CreateStarSprite(void);
void SpriteCallback_Arrow(Sprite *sprite);
void SpriteCallback_DestroyArrow(Sprite *sprite);
void SpriteCallback_Star(Sprite *sprite);
void SpriteCallback_DestroyStar(Sprite *sprite);
void LoadArrowAndStarTiles(void);
void DestroyArrowAndStarTiles(void);
