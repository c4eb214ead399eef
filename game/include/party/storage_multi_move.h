// Storage group moves (a rectangle of box creatures painted into an 8-bit
// window on BG 0 and carried by scrolling it) and held-item moves (three
// item icons animated between the creatures and the hand), with the item
// info panel.
#pragma once
#include "critter/critter.h"
#include "gfx/sprite.h"
#include "gfx/window.h"
#include "pc_asset.h"
#include "vnt/types.h"

// Step functions of the group record.
#define MULTIMOVE_START 0
#define MULTIMOVE_SINGLE 1
#define MULTIMOVE_CHANGE_SELECTION 2
#define MULTIMOVE_GRAB_SELECTION 3
#define MULTIMOVE_MOVE_CRITTERS 4
#define MULTIMOVE_PLACE_CRITTERS 5

#define GFXTAG_ITEM_ICON_0 7
#define PALTAG_ITEM_ICON_0 56011
#define ITEM_ICON_COUNT_IN_STORAGE 3
#define ITEM_ICON_AREA_HAND 2   // an icon's cursorArea while in the hand

// Affine animations of the item icons.
#define ITEM_ANIM_NONE 0
#define ITEM_ANIM_APPEAR 1
#define ITEM_ANIM_DISAPPEAR 2
#define ITEM_ANIM_PICK_UP 3
#define ITEM_ANIM_PUT_DOWN 4
#define ITEM_ANIM_PUT_AWAY 5
#define ITEM_ANIM_LARGE 6
#define ITEM_ANIM_COUNT 7
#define ITEM_ANIM_CMD_CAPACITY 8   // chosen: commands of each animation in the game data

// Item icon callbacks.
#define ITEM_CB_WAIT_ANIM 0
#define ITEM_CB_TO_HAND 1
#define ITEM_CB_TO_CRITTER 2
#define ITEM_CB_SWAP_TO_HAND 3
#define ITEM_CB_SWAP_TO_CRITTER 4
#define ITEM_CB_UNUSED_1 5
#define ITEM_CB_UNUSED_2 6
#define ITEM_CB_HIDE_PARTY 7

#define ITEM_INFO_FRAME_TILE 420   // BG 0 tile of the panel's first frame tile
#define ITEM_INFO_COLUMNS 25
#define STORAGE_WIN_ITEM_INFO 2   // the window the item description is printed in

// The group being selected or carried (on the heap while the screen exists).
struct MultiMove
{
    u8 funcId;
    u8 state;
    u8 fromColumn;
    u8 fromRow;
    u8 toColumn;
    u8 toRow;
    u8 cursorColumn;
    u8 cursorRow;
    u8 minColumn;
    u8 minRow;
    u8 columnsTotal;
    u8 rowsTotal;
    u16 bgX;   // BG 0 scroll per frame, 1/256 pixel, signed
    u16 bgY;
    u16 bgMoveSteps;
    BoxCritter boxCritters[30];   // the grabbed rectangle, row by row
};

extern MultiMove *sMultiMove;

// Game data: the icons' OAM attributes and affine animations, and the info
// panel's four frame tiles.
PC_ASSET_EXTERN(OamData, sOamData_ItemIcon, 1);
PC_ASSET_EXTERN(AffineAnimCmd, sAffineAnims_ItemIcon, ITEM_ANIM_COUNT *ITEM_ANIM_CMD_CAPACITY);
PC_ASSET_EXTERN(u8, sItemInfoFrame_Gfx, 4 * 32);
// The group window: left 10, top 3, 20 x 18 tiles, palette 9, base block 10.
extern const WindowTemplate sWindowTemplate_MultiMove;

// --- Group moves ---
// FALSE when the record cannot be allocated or no window is free.
bool8 MultiMove_Init(void);
void MultiMove_Free(void);
// Selects the step function (its state back to 0).
void MultiMove_SetFunction(u8 id);
// TRUE while the selected step runs; an unknown step gives FALSE.
bool8 MultiMove_RunFunction(void);
// The group's anchor: column + 6 x row.
u8 MultiMove_GetOriginPosition(void);
// TRUE when the carried group moved one position (0 up, 1 down, 2 left,
// 3 right); its BG 0 scroll is started.
bool8 MultiMove_TryMoveGroup(u8 direction);
// TRUE when every carried creature would land on an empty position.
bool8 MultiMove_CanPlaceSelection(void);

// --- Held-item moves (nothing outside the move-items option) ---
void CreateItemIconSprites(void);
void TryLoadItemIconAtPos(u8 cursorArea, u8 cursorPos);
void TryHideItemIconAtPos(u8 cursorArea, u8 cursorPos);
void Item_FromCritterToMoving(u8 cursorArea, u8 cursorPos);
void Item_GiveMovingToCritter(u8 cursorArea, u8 cursorPos);
void Item_SwitchCrittersWithMoving(u8 cursorArea, u8 cursorPos);
void Item_TakeCritters(u8 cursorArea, u8 cursorPos);
void MoveItemFromCursorToBag(void);
void MoveHeldItemWithPartyMenu(void);
void InitItemIconInCursor(u16 itemId);
// TRUE while an icon's animation or flight runs.
bool8 IsItemIconAnimActive(void);
bool8 IsActiveItemMoving(void);
u16 GetMovingItem(void);
const u8 *GetMovingItemName(void);
// Icon index 3 means none.
u8 GetNewItemIconIdx(void);
bool8 IsItemIconAtPosition(u8 cursorArea, u8 cursorPos);
u8 GetItemIconIdxByPosition(u8 cursorArea, u8 cursorPos);
u8 GetItemIconIdxBySprite(Sprite *sprite);
void SetItemIconPosition(u8 id, u8 cursorArea, u8 cursorPos);
void LoadItemIconGfx(u8 id, const u32 *tiles, const u32 *pal);
void SetItemIconAffineAnim(u8 id, u8 animNum);
void SetItemIconCallback(u8 id, u8 callbackId, u8 cursorArea, u8 cursorPos);
void SetItemIconActive(u8 id, bool8 show);
const u32 *GetItemIconPic(u16 itemId);
const u32 *GetItemIconPalette(u16 itemId);
// Follows the hand cursor.
void SpriteCB_ItemIcon_SetPosToCursor(Sprite *sprite);

// --- Item info panel ---
void PrintItemDescription(void);
void InitItemInfoWindow(void);
// TRUE while sliding.
bool8 UpdateItemInfoWindowSlideIn(void);
bool8 UpdateItemInfoWindowSlideOut(void);
void DrawItemInfoWindow(u32 x);
