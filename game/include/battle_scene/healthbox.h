// The healthboxes: three sprites per battler (left half, right half, health
// bar) whose object tiles are drawn into directly; their sheets, palettes,
// placement, visibility and the drawing of each element.
#pragma once
#include "critter/critter.h"
#include "gfx/sprite.h"
#include "pc_asset.h"
#include "vnt/types.h"

// Element ids of UpdateHealthboxAttribute.
#define HEALTHBOX_ALL 0
#define HEALTHBOX_CURRENT_HP 1
#define HEALTHBOX_MAX_HP 2
#define HEALTHBOX_LEVEL 3
#define HEALTHBOX_NICK 4
#define HEALTHBOX_HEALTH_BAR 5
#define HEALTHBOX_EXP_BAR 6
#define HEALTHBOX_UNUSED_7 7
#define HEALTHBOX_UNUSED_8 8
#define HEALTHBOX_STATUS_ICON 9
#define HEALTHBOX_SAFARI_ALL_TEXT 10
#define HEALTHBOX_SAFARI_BALLS_TEXT 11

#define HP_CURRENT 0
#define HP_MAX 1

// Sheet and palette tags.
#define TAG_HEALTHBOX_PLAYER1_TILE 55039
#define TAG_HEALTHBOX_PLAYER2_TILE 55040
#define TAG_HEALTHBOX_OPPONENT1_TILE 55041
#define TAG_HEALTHBOX_OPPONENT2_TILE 55042
#define TAG_HEALTHBAR_PLAYER1_TILE 55044   // + battler position
#define TAG_HEALTHBOX_SAFARI_TILE 55051
#define TAG_HEALTHBOX_PALETTE 55039
#define TAG_HEALTHBAR_PALETTE 55044

// Sprite data words of the main healthbox sprite (the right half's id is
// in oam.affineParam).
#define HEALTHBOX_DATA_BAR 5
#define HEALTHBOX_DATA_BATTLER 6
#define HEALTHBOX_DATA_SWAPPED 7

// --- Game data ---
#define HEALTHBOX_SINGLES_GFX_SIZE 0x1000
#define HEALTHBOX_DOUBLES_GFX_SIZE 0x800
#define HEALTHBAR_GFX_SIZE_PLAYER 0x100
#define HEALTHBAR_GFX_SIZE_OPPONENT 0x120
PC_ASSET_EXTERN(u8, gHealthboxSinglesPlayerGfx, HEALTHBOX_SINGLES_GFX_SIZE);
PC_ASSET_EXTERN(u8, gHealthboxSinglesOpponentGfx, HEALTHBOX_SINGLES_GFX_SIZE);
PC_ASSET_EXTERN(u8, gHealthboxDoublesPlayerGfx, HEALTHBOX_DOUBLES_GFX_SIZE);
PC_ASSET_EXTERN(u8, gHealthboxDoublesOpponentGfx, HEALTHBOX_DOUBLES_GFX_SIZE);
PC_ASSET_EXTERN(u8, gHealthboxSafariGfx, HEALTHBOX_SINGLES_GFX_SIZE);
PC_ASSET_EXTERN(u8, gBlankHealthbarGfx, HEALTHBAR_GFX_SIZE_OPPONENT);
PC_ASSET_EXTERN(u16, gBattleInterface_Healthbox_Pal, 16);
PC_ASSET_EXTERN(u16, gBattleInterface_Healthbar_Pal, 16);
// The boxes' OAM records: player, opponent, safari; and the health bar's.
#define HEALTHBOX_OAM_COUNT 3
PC_ASSET_EXTERN(OamData, sOamData_Healthbox, HEALTHBOX_OAM_COUNT);
PC_ASSET_EXTERN(OamData, sOamData_Healthbar, 1);
// The health bar's subsprites by side: 2 on the player side, 3 on the opponent's
// (rows of 3 entries).
#define HEALTHBAR_SUBSPRITES_PER_SIDE 3
PC_ASSET_EXTERN(Subsprite, sHealthBar_Subsprites, 2 * HEALTHBAR_SUBSPRITES_PER_SIDE);
// The digits of the HP numbers, compressed; chosen: a 0x1000-byte sheet
// stored as literals.
#define HP_NUMBERS_GFX_WORDS 1160
PC_ASSET_EXTERN(u32, gInterfaceGfx_HPNumbers, HP_NUMBERS_GFX_WORDS);
// Texts. Capacities chosen: the prefixes as given, room for the others.
#define HEALTHBOX_LEVEL_PREFIX_SIZE 2
#define HEALTHBOX_HP_COLOR_PREFIX_SIZE 6
#define HEALTHBOX_TEXT_CAPACITY 24
PC_ASSET_EXTERN(u8, gHealthboxLevelPrefix, HEALTHBOX_LEVEL_PREFIX_SIZE);
PC_ASSET_EXTERN(u8, gHealthboxHpColorPrefix, HEALTHBOX_HP_COLOR_PREFIX_SIZE);
PC_ASSET_EXTERN(u8, sText_HealthboxNickname, HEALTHBOX_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, sText_Slash, HEALTHBOX_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_SafariBalls, HEALTHBOX_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_HighlightRed_Left, HEALTHBOX_TEXT_CAPACITY);

// --- Loading and creation ---
// One step per call (state 0 does nothing); TRUE once everything is loaded.
bool8 BattleLoadAllHealthBoxesGfx(u8 state);
// The HP digits into the picture buffers' bar font area.
void LoadBattleBarGfx(u8 unused);
// The main sprite's id; MAX_SPRITES (and nothing made) when the sprites
// cannot all be had.
u8 CreateBattlerHealthboxSprites(u8 battlerId);
u8 CreateSafariPlayerHealthboxSprites(void);
void SpriteCB_HealthBoxOther(Sprite *sprite);
void SpriteCB_HealthBar(Sprite *sprite);
void InitBattlerHealthboxCoords(u8 battler);
void SetHealthboxSpriteInvisible(u8 healthboxSpriteId);
void SetHealthboxSpriteVisible(u8 healthboxSpriteId);
void DummyBattleInterfaceFunc(u8 healthboxSpriteId, bool8 isDoubleBattleBattlerOnly);

// --- Drawing ---
void UpdateHealthboxAttribute(u8 healthboxSpriteId, Critter *critter, u8 elementId);
void UpdateNickInHealthbox(u8 healthboxSpriteId, Critter *critter);
void UpdateHpTextInHealthbox(u8 healthboxSpriteId, s16 value, u8 maxOrCurrent);
void UpdateStatusIconInHealthbox(u8 healthboxSpriteId);
void TryAddCritterballIconToHealthbox(u8 healthboxSpriteId, bool8 noStatus);
// The status icon's first element for a battler, given battler 0's.
u8 GetStatusIconForBattlerId(u8 statusElementId, u8 battler);
// Toggles the player's boxes of a double battle between bar and numbers.
void SwapHpBarsWithHpText(void);

// A window of 8 x 2 tiles on background 0 with the text printed; its pixel
// data, or null (and *windowId WINDOW_NONE) when no window can be added.
u8 *AddTextPrinterAndCreateWindowOnHealthbox(const u8 *str, u32 x, u32 y, u32 *windowId);
// Window rows into object tiles: the lower 3 pixel rows of the first tile
// row and the whole second; the safari form copies both rows whole. Bytes
// that would fall outside object video memory are not written.
void TextIntoHealthboxObject(void *dest, u8 *windowTileData, s32 windowWidth);
void SafariTextIntoHealthboxObject(void *dest, u8 *windowTileData, u32 windowWidth);
