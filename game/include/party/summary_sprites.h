// The summary screen's sprites: the creature's picture with its bounce or
// egg shake, its ball and menu icon, the move cursors, the status icon, the
// HP and experience gauges, the virus mark, the shiny star and the
// markings; the cry; and the stepping from creature to creature.
#pragma once
#include "critter/critter.h"
#include "gfx/sprite.h"
#include "pc_asset.h"
#include "vnt/types.h"

#define SUMMARY_HP_BAR_SPRITES 9
#define SUMMARY_EXP_BAR_SPRITES 11
#define SUMMARY_MOVE_CURSORS 4

// Sprite tags (tiles and palettes alike; the HP gauge's yellow and red
// palettes follow its green one).
#define SUMMARY_TAG_MOVE_CURSOR 100   // tiles 100-103, one sheet per cursor sprite
#define SUMMARY_TAG_STATUS_ICON 110
#define SUMMARY_TAG_HP_BAR 120
#define SUMMARY_TAG_EXP_BAR 130
#define SUMMARY_TAG_MARKINGS 140
#define SUMMARY_TAG_CRITTERPOX 150
#define SUMMARY_TAG_SHINY_STAR 160

// Gauge segment animations: 0-8 a segment holding 0-8 pixels, then the
// left end, the label and the right end.
#define SUMMARY_BAR_ANIM_FULL 8
#define SUMMARY_BAR_ANIM_LEFT_END 9
#define SUMMARY_BAR_ANIM_LABEL 10
#define SUMMARY_BAR_ANIM_RIGHT_END 11
#define SUMMARY_BAR_ANIMS 12
#define SUMMARY_STATUS_ANIMS 8               // the ailments 1-7 and a blank
#define SUMMARY_CURSOR_ANIMS 2               // the cursor (red), the swap marker (blue)
#define SUMMARY_SPRITE_ANIM_CMD_CAPACITY 4   // chosen: commands of each sequence in the game data

// Tile bytes once decompressed.
#define SUMMARY_STAR_TILE_BYTES 128   // chosen: room for four tiles
#define SUMMARY_CRITTERPOX_TILE_BYTES 32
#define SUMMARY_CURSOR_TILE_BYTES 2048
#define SUMMARY_STATUS_TILE_BYTES 1024
#define SUMMARY_BAR_TILE_BYTES 384
// Capacity of the compressed objects: the header, the data and one flag
// byte in eight (the largest a stream of that size takes).
#define SUMMARY_LZ_WORDS(bytes) (((bytes) + (bytes) / 8 + 8 + 3) / 4)

// OAM attributes of the objects with graphics of their own.
enum
{
    SUMMARY_OAM_SHINY_STAR,
    SUMMARY_OAM_CRITTERPOX,
    SUMMARY_OAM_MOVE_CURSOR,
    SUMMARY_OAM_STATUS_ICON,
    SUMMARY_OAM_HP_BAR,
    SUMMARY_OAM_EXP_BAR,
    SUMMARY_OAM_COUNT,
};

// Animation sequences in the game data, in this order.
#define SUMMARY_ANIM_SHINY_STAR 0
#define SUMMARY_ANIM_CRITTERPOX 1
#define SUMMARY_ANIM_CURSOR 2   // two: red, blue
#define SUMMARY_ANIM_STATUS (SUMMARY_ANIM_CURSOR + SUMMARY_CURSOR_ANIMS)
#define SUMMARY_ANIM_BAR (SUMMARY_ANIM_STATUS + SUMMARY_STATUS_ANIMS)
#define SUMMARY_ANIM_COUNT (SUMMARY_ANIM_BAR + SUMMARY_BAR_ANIMS)

PC_ASSET_EXTERN(u32, sStarObjTiles, SUMMARY_LZ_WORDS(SUMMARY_STAR_TILE_BYTES));
PC_ASSET_EXTERN(u16, sStarObjPal, 16);
PC_ASSET_EXTERN(u32, sCritterpoxIconObjTiles, SUMMARY_LZ_WORDS(SUMMARY_CRITTERPOX_TILE_BYTES));
PC_ASSET_EXTERN(u16, sCritterpoxIconObjPal, 16);
PC_ASSET_EXTERN(u16, sCritterMarkingSpritePalette, 16);
PC_ASSET_EXTERN(u32, sMoveSelectionCursorTiles_Left, SUMMARY_LZ_WORDS(SUMMARY_CURSOR_TILE_BYTES));
PC_ASSET_EXTERN(u32, sMoveSelectionCursorTiles_Right, SUMMARY_LZ_WORDS(SUMMARY_CURSOR_TILE_BYTES));
PC_ASSET_EXTERN(u16, sMoveSelectionCursorPals, 16);
PC_ASSET_EXTERN(u32, gSummaryScreen_StatusAilmentIcon_Gfx, SUMMARY_LZ_WORDS(SUMMARY_STATUS_TILE_BYTES));
PC_ASSET_EXTERN(u16, gSummaryScreen_StatusAilmentIcon_Pal, 16);
PC_ASSET_EXTERN(u32, gSummaryScreen_HpBar_Gfx, SUMMARY_LZ_WORDS(SUMMARY_BAR_TILE_BYTES));
PC_ASSET_EXTERN(u32, gSummaryScreen_ExpBar_Gfx, SUMMARY_LZ_WORDS(SUMMARY_BAR_TILE_BYTES));
PC_ASSET_EXTERN(u16, gSummaryScreen_HpExpBar_Pal, 16);
PC_ASSET_EXTERN(u16, sCritterSummary_HpBarPalYellow, 16);
PC_ASSET_EXTERN(u16, sCritterSummary_HpBarPalRed, 16);
PC_ASSET_EXTERN(OamData, sSummarySpriteOamData, SUMMARY_OAM_COUNT);
PC_ASSET_EXTERN(AnimCmd, sSummarySpriteAnimCmds, SUMMARY_ANIM_COUNT *SUMMARY_SPRITE_ANIM_CMD_CAPACITY);
// The picture movement tables the game data holds (pixel steps).
PC_ASSET_EXTERN(s8, sCritterPicBounceYDelta_Under60, 3);
PC_ASSET_EXTERN(s8, sEggPicShakeXDelta_AlmostReadyToHatch, 15);

// --- Support records (allocated zeroed at creation, null otherwise) ---

struct MoveSelectionCursor
{
    Sprite *sprite;
    u16 whichSprite;   // 0-3
    u16 tileTag;
    u16 palTag;
};

struct CritterStatusIconObj
{
    Sprite *sprite;
    u16 tileTag;
    u16 palTag;
};

// The HP gauge's sprites and their stored x positions (the flip slides
// them by the stored x).
struct HpBarObjs
{
    Sprite *sprites[10];   // nine used
    u16 xpos[10];
    u16 tileTag;
    u16 palTag;
};

struct ExpBarObjs
{
    Sprite *sprites[SUMMARY_EXP_BAR_SPRITES];
    u16 xpos[SUMMARY_EXP_BAR_SPRITES];
    u16 tileTag;
    u16 palTag;
};

struct CritterpoxIconObj
{
    Sprite *sprite;
    u16 tileTag;
    u16 palTag;
};

struct ShinyStarObjData
{
    Sprite *sprite;
    u16 tileTag;
    u16 palTag;
};

// The picture's movement: the step within its table, the frames counted
// and the table chosen (0-3 by health, 0-2 for an egg's shake).
struct CritterPicBounceState
{
    u8 animFrame;
    u8 initDelay;
    u8 vigor;
};

// The gauges while the screen is open, else null.
extern HpBarObjs *sHpBarObjs;
extern ExpBarObjs *sExpBarObjs;
extern MoveSelectionCursor *sMoveSelectionCursorObjs[SUMMARY_MOVE_CURSORS];
extern CritterStatusIconObj *sStatusIcon;
extern CritterpoxIconObj *sCritterpoxIconObj;
extern ShinyStarObjData *sShinyStarObjData;
extern CritterPicBounceState *sCritterPicBounceState;

// Set-up's sprite creation, one object a call: reports done after the
// picture.
bool8 CritterSum_HandleCreateSprites(void);
// Every sprite destroyed and its record freed; then the sprites reset.
void CritterSum_DestroySprites(void);
// After a creature switch: ball, icon and picture made anew, the gauges,
// markings, status icon, virus mark and shiny star brought up to date.
void CritterSum_CreateSprites(void);
// The picture and its movement.
void CritterSum_CreateCritterPicSprite(void);
void CritterSum_SetCritterPicSpriteCallback(Sprite *sprite);
void SpriteCB_CritterSum_CritterPicSprite(Sprite *sprite);
void SpriteCB_CritterSum_EggPicShake(Sprite *sprite);
void SpriteCB_CritterPicDummy(Sprite *sprite);
void CritterSum_DestroyCritterPicSprite(void);
void CritterSum_CreateCritterIconSprite(void);
void CritterSum_DestroyCritterIconSprite(void);
void CreateBallIconObj(void);
void DestroyBallIconObj(void);
void CreateMoveSelectionCursorObjs(void);
void SpriteCB_MoveSelectionCursor(Sprite *sprite);
void DestroyMoveSelectionCursorObjs(void);
void CreateCritterStatusIconObj(void);
void UpdateCritterStatusIconObj(void);
void DestroyCritterStatusIconObj(void);
void CreateCritterpoxIconObj(void);
void DestroyCritterpoxIconObj(void);
void CreateShinyStarObj(void);
void DestroyShinyStarObj(void);
void CritterSum_CreateCritterMarkingsSprite(void);
void CritterSum_UpdateCritterMarkingsAnim(void);
void CritterSum_DestroyCritterMarkingsSprite(void);
// The gauges: created hidden; an update redraws the segments (nothing for
// an egg).
void CreateHpBarObjs(void);
void UpdateHpBarObjs(void);
void DestroyHpBarObjs(void);
void CreateExpBarObjs(void);
void UpdateExpBarObjs(void);
void DestroyExpBarObjs(void);
// Visibility of the sprites the set-up shows (TRUE hides).
void CritterSum_ShowOrHideCritterPicSprite(bool8 invisible);
void CritterSum_ShowOrHideCritterMarkingsSprite(bool8 invisible);
void ShowOrHideBallIconObj(bool8 invisible);
void ShowOrHideHpBarObjs(bool8 invisible);
void ShowOrHideExpBarObjs(bool8 invisible);
void CritterSum_ShowOrHideCritterIconSprite(bool8 invisible);
void ShoworHideMoveSelectionCursor(bool8 invisible);
void ShowOrHideStatusIcon(bool8 invisible);
void ShowCritterpoxIconObjIfHasOrHadCritterpox(void);
void ShowShinyStarObjIfCritterShiny(void);
// The critterpox mark and the shiny star by their own rules (TRUE hides).
void HideShowCritterpoxIcon(bool8 hide);
void HideShowShinyStar(bool8 hide);
// The linked multi battle's party order by display position (pack data).
PC_ASSET_EXTERN(u8, sMultiBattlePartyOrder, PARTY_SIZE);

// Steps to the previous (-1) or next (+1) creature that may be shown, and
// starts the switch task; the seeks answer the list index or -1.
void CritterSum_SeekToNextCritter(u8 taskId, s8 direction);
s8 SeekToNextCritterInSingleParty(s8 direction);
s8 SeekToNextCritterInMultiParty(s8 direction);
void CritterSum_DestroyCritterSprites(void);
void Task_CritterSum_SwitchDisplayedCritter(u8 taskId);
// Plays the shown creature's cry (not for an egg): the weak one unless it
// has no ailment and plenty of HP.
void CritterSum_TryPlayCritterCry(void);
// Whether the creature may be stepped to on the current page.
bool8 CritterSum_CanSeekToCritter(Critter *critter);
s8 SeekToCritterInMultiParty_SeekBack(s8 position);
