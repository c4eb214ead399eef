// Storage screen layers, panels and box-choice popup: the four layers and
// their palettes, the displayed creature's panel (picture with its mosaic
// fade-in, texts, markings, plate and lamps), the party panel's slides,
// the close-box button's flash, the box-choice popup and the two functions
// that render a text into sprite tiles.
#pragma once
#include "gfx/bg.h"
#include "gfx/sprite.h"
#include "pc_asset.h"
#include "vnt/types.h"

#define GFXTAG_DISPLAY_CRITTER 2
#define GFXTAG_WAVEFORM 5
#define GFXTAG_CHOOSE_BOX_MENU_CENTER 10
#define GFXTAG_CHOOSE_BOX_MENU_CORNERS 11
#define GFXTAG_MARKING_COMBO 16
#define PALTAG_DISPLAY_CRITTER 56006
#define PALTAG_MARKING_COMBO 56008

#define TILEMAP_CRTR_DATA 0
#define TILEMAP_PARTY_MENU 1
#define TILEMAP_CLOSE_BUTTON 2

#define PARTY_MENU_MOVE_FRAMES 20
#define CLOSE_BOX_FLASH_PHASE 30   // the timer passes it every 31 frames

// Answers of HandleBoxChooseSelectionInput besides a box id.
#define BOXID_NONE_CHOSEN 200
#define BOXID_CANCELED 201

#define DISPLAY_CRITTER_TILES_SIZE 2048
#define WAVEFORM_TILES_SIZE 448
#define CHOOSE_BOX_MENU_CENTER_TILES_SIZE 2048
#define CHOOSE_BOX_MENU_CORNERS_TILES_SIZE 384
#define STORAGE_MENU_GFX_WORDS 0x800        // chosen: 8 KiB of room for the compressed frame tiles
#define STORAGE_MENU_TILEMAP_WORDS 0x200    // chosen: 2 KiB of room for the compressed frame map
#define STORAGE_PARTY_TILEMAP_WORDS 0x100   // chosen: 1 KiB of room for the compressed panel map
#define STORAGE_PANEL_ANIM_CMD_CAPACITY 8   // chosen: commands of each lamp and corner animation

// The popup's record, owned by the screen that shows it.
struct ChooseBoxMenu
{
    Sprite *menuSprite;   // the 64 x 64 centre
    Sprite *menuCornerSprites[4];
    Sprite *arrowSprites[2];
    u8 strbuf[20];
    bool32 loadedPalette;
    u16 tileTag;
    u16 paletteTag;
    u8 curBox;
    u8 subpriority;
};

// Game data: the layers, the frame's tiles and map, the party panel's map
// and slot frames, the close button's map, the palettes, the picture's
// sprite entry, the lamps and the popup's graphics.
PC_ASSET_EXTERN(BgTemplate, sCritterStorageBgTemplates, 4);
PC_ASSET_EXTERN(u32, gCritterStorageMenu_Gfx, STORAGE_MENU_GFX_WORDS);
PC_ASSET_EXTERN(u32, sMenu_Tilemap, STORAGE_MENU_TILEMAP_WORDS);
PC_ASSET_EXTERN(u32, gCritterStoragePartyMenu_Tilemap, STORAGE_PARTY_TILEMAP_WORDS);
PC_ASSET_EXTERN(u16, sPartySlotFilled_Tilemap, 4 * 3);
PC_ASSET_EXTERN(u16, sPartySlotEmpty_Tilemap, 4 * 3);
PC_ASSET_EXTERN(u16, sCloseBoxButton_Tilemap, 9 * 4);
PC_ASSET_EXTERN(u16, sCrtrData_Tilemap, 8 * 4);
PC_ASSET_EXTERN(u16, gCritterStorageInterface_Pal, 16);
PC_ASSET_EXTERN(u16, gCritterStoragePartyMenu_Pal, 16);
PC_ASSET_EXTERN(u16, gCritterStorageInterface_NoDisplayCritter_Pal, 16);
PC_ASSET_EXTERN(u16, sScrollingBg_Pal, 16);
PC_ASSET_EXTERN(u16, sScrollingBgMoveItems_Pal, 16);
PC_ASSET_EXTERN(u16, sItemInfoFrame_Pal, 16);
PC_ASSET_EXTERN(OamData, sOamData_DisplayCritter, 1);
PC_ASSET_EXTERN(u8, sWaveform_Gfx, WAVEFORM_TILES_SIZE);
PC_ASSET_EXTERN(OamData, sOamData_Waveform, 1);
PC_ASSET_EXTERN(AnimCmd, sAnimCmds_Waveform, 4 * STORAGE_PANEL_ANIM_CMD_CAPACITY);
PC_ASSET_EXTERN(u8, sChooseBoxMenuCenter_Gfx, CHOOSE_BOX_MENU_CENTER_TILES_SIZE);
PC_ASSET_EXTERN(u8, sChooseBoxMenuCorners_Gfx, CHOOSE_BOX_MENU_CORNERS_TILES_SIZE);
PC_ASSET_EXTERN(u16, sChooseBoxMenu_Pal, 16);
PC_ASSET_EXTERN(OamData, sOamData_ChooseBoxMenu, 1);
PC_ASSET_EXTERN(OamData, sOamData_ChooseBoxMenuCorner, 1);
PC_ASSET_EXTERN(AnimCmd, sAnimCmds_ChooseBoxMenu, 4 * STORAGE_PANEL_ANIM_CMD_CAPACITY);

// The popup record in use (null before the first load).
extern ChooseBoxMenu *sChooseBoxMenu;

// --- Layers ---
void LoadCritterStorageMenuGfx(void);
void InitCritterStorageBg0(void);
void InitPalettesAndSprites(void);
void InitSupplementalTilemaps(void);

// --- Displayed creature ---
void CreateDisplayCritterSprite(void);
void LoadDisplayCritterGfx(u16 species, u32 personality);
void PrintDisplayCritterInfo(void);
void UpdateWaveformAnimation(void);
void StartDisplayCritterMosaic(void);
bool8 IsDisplayCritterMosaicActive(void);
void SpriteCB_DisplayCritterMosaic(Sprite *sprite);

// --- Party panel ---
// Slots 1-5; other slots have no frame.
void SetPartySlotTilemap(u8 partyId, bool8 filled);
void UpdatePartySlotColors(void);
void SetUpDoShowPartyMenu(void);
// TRUE while running: the slide, the cursor glide, the mosaic.
bool8 DoShowPartyMenu(void);
// TRUE while the 20-frame slide down runs.
bool8 ShowPartyMenu(void);
void SetUpHidePartyMenu(void);
// TRUE while the 20-frame slide up runs; the party is compacted at its end.
bool8 HidePartyMenu(void);

// --- Close-box button ---
void UpdateCloseBoxButtonTilemap(bool8 normal);
void StopFlashingCloseBoxButton(void);
void UpdateCloseBoxButtonFlash(void);

// --- Box-choice popup ---
void LoadChooseBoxMenuGfx(ChooseBoxMenu *menu, u16 tileTag, u16 palTag, u8 subpriority, bool32 loadPal);
void FreeBoxSelectionPopupSpriteGfx(void);
void CreateChooseBoxMenuSprites(u8 curBox);
void DestroyChooseBoxMenuSprites(void);
void ChooseBoxMenu_PrintBoxNameAndCount(void);
void SpriteCB_ChooseBoxArrow(Sprite *sprite);
// A box id, BOXID_CANCELED or BOXID_NONE_CHOSEN.
u8 HandleBoxChooseSelectionInput(void);

// --- Text into sprite tiles ---
// The text in font 1 in a temporary window one tile per character wide and
// two high: its top row of tiles to dest, its bottom row to dest +
// rowOffset. Nothing is drawn when no window is free.
void PrintStringToBufferCopyNow(const u8 *string, void *dest, u16 rowOffset, u8 bgColor, u8 fgColor,
                                u8 shadowColor);
// DrawTextWindowAndBufferTiles is declared with the screen's frame.
