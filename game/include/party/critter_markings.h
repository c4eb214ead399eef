// The markings menu (a sprite-only widget that edits a creature's four
// marking symbols) and the small sprites that show a markings combination.
#pragma once
#include "gfx/sprite.h"
#include "pc_asset.h"
#include "vnt/types.h"

#define GFXTAG_MARKING_MENU 13
#define PALTAG_MARKING_MENU 56014

#define NUM_CRITTER_MARKINGS 4
#define CRITTER_MARKINGS_MASK 15
#define MARKING_COMBO_COUNT 16
#define MARKING_COMBO_IMAGE_SIZE 128
#define MARKINGS_MENU_GFX_SIZE 800
#define MARKINGS_WINDOW_TILES_SIZE 4096

// Cursor positions after the four symbols.
#define MARKINGS_CURSOR_OK 4
#define MARKINGS_CURSOR_CANCEL 5

// The widget's record, owned by the caller and registered once.
struct CritterMarkingsMenu
{
    u16 baseTileTag;      // uses baseTileTag and baseTileTag + 1
    u16 basePaletteTag;   // uses basePaletteTag and basePaletteTag + 1
    u8 markings;          // the result, written only when OK is chosen
    s8 cursorPos;         // 0-3 the symbols, 4 OK, 5 cancel
    bool8 markingsArray[NUM_CRITTER_MARKINGS];
    Sprite *windowSprites[2];
    Sprite *markingSprites[NUM_CRITTER_MARKINGS];
    Sprite *cursorSprite;
    Sprite *textSprite;
    const u8 *frameTiles;
    const u16 *framePalette;
    u8 windowSpriteTiles[MARKINGS_WINDOW_TILES_SIZE];
    u8 tileLoadState;   // next row of windowSpriteTiles to build
};

// Game data: the symbols, cursor and OK/cancel text with their palette,
// and the sixteen combination images with their default palette.
PC_ASSET_EXTERN(u8, gCritterMarkingsMenu_Gfx, MARKINGS_MENU_GFX_SIZE);
PC_ASSET_EXTERN(u16, gCritterMarkingsMenu_Pal, 16);
PC_ASSET_EXTERN(u8, sCritterMarkings_Gfx, MARKING_COMBO_COUNT *MARKING_COMBO_IMAGE_SIZE);
PC_ASSET_EXTERN(u16, sCritterMarkings_Pal, 16);

// --- The menu ---
void InitCritterMarkingsMenu(CritterMarkingsMenu *menu);
// Builds the frame window's tiles from the player's frame style.
void BufferCritterMarkingsMenuTiles(void);
void OpenCritterMarkingsMenu(u8 markings, s16 x, s16 y);
// TRUE while the menu stays open; after FALSE the caller frees the menu and
// applies its markings (unchanged unless OK was chosen).
bool8 HandleCritterMarkingsMenuInput(void);
void FreeCritterMarkingsMenu(void);

// --- Combination sprites ---
// A sprite holding all sixteen images; StartSpriteAnim(sprite, markings)
// picks the one shown. Null when no sprite slot is free.
Sprite *CreateCritterMarkingAllCombosSprite(u16 tileTag, u16 paletteTag, const u16 *palette);
// A sprite with room for one image (the all-off one at first); change it
// with UpdateCritterMarkingTiles. Null when no sprite slot is free.
Sprite *CreateCritterMarkingComboSprite(u16 tileTag, u16 paletteTag, const u16 *palette);
// Queues the copy of the image of markings & 15 to dest (sprite tiles).
void UpdateCritterMarkingTiles(u8 markings, void *dest);
