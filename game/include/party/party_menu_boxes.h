// The party menu's slot boxes: drawing a slot's box and each of its data
// items, the boxes' colours by state, showing a slot or button selected, the
// choose-several buttons and the box backgrounds.
#pragma once
#include "critter/critter.h"
#include "pc_asset.h"
#include "party/party_menu.h"
#include "vnt/types.h"

#define PARTY_FONT_COLOR_SETS 6

// Tilemaps of the box backgrounds, one tile number a byte.
#define PARTY_MAIN_BOX_WIDTH 10   // the big left box, in tiles
#define PARTY_MAIN_BOX_HEIGHT 7
#define PARTY_WIDE_BOX_WIDTH 18   // the wide right box and the empty slot
#define PARTY_WIDE_BOX_HEIGHT 3
#define PARTY_BUTTON_WIDTH 7   // the confirm and cancel buttons of layer 1
#define PARTY_BUTTON_HEIGHT 2

// Draw modes of the data items.
#define DRAW_TEXT_ONLY 0
#define DRAW_MENU_BOX_AND_TEXT 1
#define DRAW_MENU_BOX_ONLY 2

// Box palette flags.
#define PM_PAL_SELECTED 0x01
#define PM_PAL_FAINTED 0x02
#define PM_PAL_SWITCH_PAIR 0x04
#define PM_PAL_PARTNER 0x08
#define PM_PAL_SWITCHING 0x10
#define PM_PAL_SOFTBOILED 0x20

// Description texts of the judging menus.
#define PARTYBOX_DESC_NO_USE 0
#define PARTYBOX_DESC_ABLE 1
#define PARTYBOX_DESC_FIRST 2
#define PARTYBOX_DESC_SECOND 3
#define PARTYBOX_DESC_THIRD 4
#define PARTYBOX_DESC_ABLE_2 5
#define PARTYBOX_DESC_NOT_ABLE 6
#define PARTYBOX_DESC_ABLE_3 7
#define PARTYBOX_DESC_NOT_ABLE_2 8
#define PARTYBOX_DESC_LEARNED 9
#define PARTYBOX_DESC_COUNT 10

// The highest species a partner's record may name; above it the record reads
// as an empty slot.
#define PARTY_PARTNER_MAX_SPECIES 412

// --- Game data ---
// Colour sets of the box texts (background, foreground, shadow).
PC_ASSET_EXTERN(u8, sFontColorTable, PARTY_FONT_COLOR_SETS * 3);
PC_ASSET_EXTERN(u8, sSlotTilemap_Main, PARTY_MAIN_BOX_WIDTH *PARTY_MAIN_BOX_HEIGHT);
PC_ASSET_EXTERN(u8, sSlotTilemap_MainNoHP, PARTY_MAIN_BOX_WIDTH *PARTY_MAIN_BOX_HEIGHT);
PC_ASSET_EXTERN(u8, sSlotTilemap_Wide, PARTY_WIDE_BOX_WIDTH *PARTY_WIDE_BOX_HEIGHT);
PC_ASSET_EXTERN(u8, sSlotTilemap_WideNoHP, PARTY_WIDE_BOX_WIDTH *PARTY_WIDE_BOX_HEIGHT);
PC_ASSET_EXTERN(u8, sSlotTilemap_WideEmpty, PARTY_WIDE_BOX_WIDTH *PARTY_WIDE_BOX_HEIGHT);
PC_ASSET_EXTERN(u16, sConfirmButton_Tilemap, PARTY_BUTTON_WIDTH *PARTY_BUTTON_HEIGHT);
PC_ASSET_EXTERN(u16, sCancelButton_Tilemap, PARTY_BUTTON_WIDTH *PARTY_BUTTON_HEIGHT);
PC_ASSET_EXTERN(u8, gText_MaleSymbol, PARTY_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_FemaleSymbol, PARTY_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_Slash, PARTY_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_NoUse, PARTY_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_Able, PARTY_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_First_PM, PARTY_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_Second_PM, PARTY_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_Third_PM, PARTY_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_Able2, PARTY_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_NotAble, PARTY_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_Able3, PARTY_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_NotAble2, PARTY_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_Learned, PARTY_TEXT_CAPACITY);

extern const u8 *const sDescriptionStringTable[PARTYBOX_DESC_COUNT];

// --- Whole boxes ---
void RenderPartyMenuBox(u8 slot);
void DisplayPartyCritterData(u8 slot);
void DisplayPartyCritterDescriptionData(u8 slot, u8 descriptionId);
void DisplayPartyCritterDataForChooseMultiple(u8 slot);
void DisplayPartyCritterDataForWirelessMinigame(u8 slot);
// FALSE when the variant does not apply and the normal display is wanted.
bool8 DisplayPartyCritterDataForMoveTutorOrEvolutionItem(u8 slot);
void DisplayPartyCritterDataToTeachMove(u8 slot, u16 item, u8 tutor);
void DisplayPartyCritterDataForMultiBattle(u8 slot);
// Set-up steps: one box (or one slot's sprites) for the slot in the working
// record's data word 0, which then counts on; TRUE once slot 5 is done.
bool8 RenderPartyMenuBoxes(void);
bool8 CreatePartyCritterSpritesLoop(void);

// --- Data items ---
// Modes as above. The nickname and gender restore only in mode 1 and draw
// in every mode; level, HP and max HP follow the three modes; the items of a
// creature do nothing for an empty slot, except the gender's restore.
void DisplayPartyCritterNickname(Critter *critter, PartyMenuBox *menuBox, u8 mode);
void DisplayPartyCritterLevelCheck(Critter *critter, PartyMenuBox *menuBox, u8 mode);
void DisplayPartyCritterGenderSpikeletCheck(Critter *critter, PartyMenuBox *menuBox, u8 mode);
void DisplayPartyCritterHPCheck(Critter *critter, PartyMenuBox *menuBox, u8 mode);
void DisplayPartyCritterMaxHPCheck(Critter *critter, PartyMenuBox *menuBox, u8 mode);
void DisplayPartyCritterHPBarCheck(Critter *critter, PartyMenuBox *menuBox);
void DisplayPartyCritterDescriptionText(u8 descriptionId, PartyMenuBox *menuBox, u8 mode);
void DisplayPartyCritterLevel(u8 level, PartyMenuBox *menuBox);
void DisplayPartyCritterGender(u8 gender, u16 species, const u8 *nickname, PartyMenuBox *menuBox);
void DisplayPartyCritterHP(u16 hp, PartyMenuBox *menuBox);
void DisplayPartyCritterMaxHP(u16 maxHP, PartyMenuBox *menuBox);
// A maximum of 0 draws an empty bar; the fill never passes the bar.
void DisplayPartyCritterHPBar(u16 hp, u16 maxHP, PartyMenuBox *menuBox);
void DisplayPartyCritterBarDetail(u8 windowId, const u8 *str, u8 colorSet, const u8 *rect);

// --- Selection and colours ---
void AnimatePartySlot(u8 slot, u8 selected);
u8 GetPartyBoxPaletteFlags(u8 slot, u8 selected);
void LoadPartyBoxPalette(PartyMenuBox *menuBox, u8 flags);
void DrawCancelConfirmButtons(void);

// --- Backgrounds ---
// Tile numbers past the decompressed tiles, and map cells past the map,
// draw blank. Width and height 0 mean the whole box.
void BlitBitmapToPartyWindow(u8 windowId, const u8 *tilemap, u8 tilemapWidth, u8 tilemapHeight, u8 x, u8 y, u8 width,
                             u8 height);
void BlitBitmapToPartyWindow_LeftColumn(u8 windowId, u8 x, u8 y, u8 width, u8 height, bool8 hideHP);
void BlitBitmapToPartyWindow_RightColumn(u8 windowId, u8 x, u8 y, u8 width, u8 height, bool8 hideHP);
void DrawEmptySlot(u8 windowId);
// The tile's 32 bytes, or null for a tile past the decompressed tiles.
u8 *GetPartyMenuBgTile(u16 tile);
// Into the working record's palBuffer; null past it or with no menu open.
u16 *GetPartyMenuPalBufferPtr(u8 paletteId);
