// Storage screen graphics: the pool of icon tile slots, box, party and
// carried icons with their move, shift, release and compaction animations,
// the box task, wallpapers drawn into the 64-column map, the scroll from box
// to box, the wallpaper change, the two-tag title and the scroll arrows.
#pragma once
#include "gfx/sprite.h"
#include "pc_addr.h"
#include "pc_asset.h"
#include "vnt/types.h"

#define MAX_CRITTER_ICONS 40   // icon tile slots
#define ICON_SLOT_TILES 16     // one 32 x 32 4-bit frame
#define ICON_SLOT_BYTES (ICON_SLOT_TILES * 32)

#define GFXTAG_BOX_TITLE 3
#define GFXTAG_BOX_TITLE_ALT 4
#define GFXTAG_BOX_SCROLL_ARROW 6
#define GFXTAG_CRITTER_ICON 18
#define PALTAG_CRITTER_ICON_0 56000
#define PALTAG_BOX_TITLE 56009

#define RELEASE_ANIM_RELEASE 0
#define RELEASE_ANIM_COME_BACK 1

#define BOX_TITLE_TILES_SIZE 512
#define WALLPAPER_TILEMAP_BYTES 720            // 20 x 18 entries
#define WALLPAPER_SLOT_TILES 256               // tiles of each of the two wallpaper slots
#define WALLPAPER_PALETTES_BYTES 64            // two 16-colour palettes
#define BOX_SCROLL_ARROW_TILES_SIZE 256        // chosen: room of the arrow sheet in the game data
#define BOX_SCROLL_ARROW_ANIM_CMD_CAPACITY 8   // chosen: commands of each arrow animation

// One wallpaper's graphics: LZ77 tiles, LZ77 20 x 18 tilemap and two
// palettes, as addresses translated when the pack is assembled.
struct Wallpaper
{
    PcAddr tiles;
    PcAddr tileMap;
    PcAddr palettes;
};

// Game data.
PC_ASSET_EXTERN(Wallpaper, sWallpapers, 16);
PC_ASSET_EXTERN(u16, sBoxTitleColors, 16 * 2);   // colours 14 and 15 of the title per wallpaper
PC_ASSET_EXTERN(OamData, sOamData_CritterIcon, 1);
PC_ASSET_EXTERN(OamData, sOamData_BoxTitle, 1);
PC_ASSET_EXTERN(OamData, sOamData_BoxScrollArrow, 1);
PC_ASSET_EXTERN(u8, sBoxScrollArrow_Gfx, BOX_SCROLL_ARROW_TILES_SIZE);
PC_ASSET_EXTERN(AnimCmd, sAnimCmds_BoxScrollArrow, 2 * BOX_SCROLL_ARROW_ANIM_CMD_CAPACITY);

// --- Icon pool and icon sprites ---
void InitCritterIconFields(void);
// Null when all 40 tile slots hold other species or no sprite is free.
Sprite *CreateCritterIconSprite(u16 species, u32 personality, s16 x, s16 y, u8 oamPriority, u8 subpriority);
// The slot's first tile, or 0xFFFF when all slots hold other species.
u16 TryLoadCritterIconTiles(u16 species);
void RemoveSpeciesFromIconList(u16 species);
void DestroyBoxCritterIcon(Sprite *sprite);
u8 GetCritterIconPriorityByCursorArea(void);

// --- Box icons ---
void InitBoxCritterSprites(u8 boxId);
void CreateBoxCritterIconAtPos(u8 boxPosition);
void DestroyBoxCritterIconAtPosition(u8 boxPosition);
void SetBoxCritterIconObjMode(u8 boxPosition, u8 objMode);

// --- Party icons ---
void CreatePartyCrittersSprites(bool8 visible);
void DestroyPartyCritterIcon(u8 partyId);
void DestroyAllPartyCritterIcons(void);
void SetPartyCritterIconObjMode(u8 partyId, u8 objMode);
void MovePartySprites(s16 yDelta);
void CompactPartySprites(void);
u8 GetNumPartySpritesCompacting(void);
void MovePartySpriteToNextSlot(Sprite *sprite, u16 partyId);

// --- The carried icon ---
void CreateMovingCritterIcon(void);
void SetMovingCritterSprite(u8 mode, u8 position);
void SetPlacedCritterSprite(u8 boxId, u8 position);
void SetMovingCritterPriority(u8 priority);
void DestroyMovingCritterIcon(void);
void SetShiftCritterSpritePtr(u8 boxId, u8 position);
// TRUE while the shift of the icons runs.
bool8 ShiftCritters(void);

// --- Release ---
void DoReleaseCritterAnim(u8 mode, u8 position);
// TRUE while the release animation runs.
bool8 TryHideReleaseCritterSprite(void);
void DestroyReleaseCritterIcon(void);
void DoReleaseCritterComeBackAnim(void);
// TRUE while the come-back animation runs.
bool8 ResetReleaseCritterSpritePtr(void);

// --- Box display ---
void CreateInitBoxTask(u8 boxId);
bool8 IsInitBoxActive(void);
void Task_InitBox(u8 taskId);
void SetUpScrollToBox(u8 boxId);
// TRUE while the scroll runs.
bool8 ScrollToBox(void);
s8 DetermineBoxScrollDirection(u8 boxId);
void SetWallpaperForCurrentBox(u8 wallpaperId);
// TRUE while the change runs.
bool8 DoWallpaperGfxChange(void);
void LoadWallpaperGfx(u8 boxId, s8 direction);
bool8 WaitForWallpaperGfxLoad(void);
void InitBoxTitle(u8 boxId);
void CreateIncomingBoxTitle(u8 boxId, s8 direction);
void CycleBoxTitleSprites(void);
void CycleBoxTitleColor(void);
s16 GetBoxTitleBaseX(const u8 *string);
void CreateBoxScrollArrows(void);
void StartBoxScrollArrowsSlide(s8 direction);
void StopBoxScrollArrowsSlide(void);
void AnimateBoxScrollArrows(bool8 animate);
Sprite *CreateChooseBoxArrows(u16 x, u16 y, u8 animId, u8 priority, u8 subpriority);

// --- Icon part of the scroll ---
void InitBoxCritterIconScroll(u8 boxId, s8 direction);
void StartBoxCritterIconsScrollOut(s16 speed);
// TRUE while busy.
bool8 UpdateBoxCritterIconScroll(void);
u8 CreateBoxCritterIconsInColumn(u8 column, u16 distance, s16 speed);
