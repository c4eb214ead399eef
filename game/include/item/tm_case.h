// The TM case screen: the machine pocket as a list with the disc, the move's
// type, power, accuracy and PP, and the use, give and sell modes; the
// tutorial television's demo of it.
#pragma once
#include "gfx/list_menu.h"
#include "gfx/sprite.h"
#include "gfx/window.h"
#include "pc_asset.h"
#include "system/main.h"
#include "vnt/types.h"

// Menu types (the opening mode).
#define TMCASE_FIELD 0
#define TMCASE_GIVE_PARTY 1
#define TMCASE_SELL 2
#define TMCASE_GIVE_PC 3
#define TMCASE_CRITTERDUDE 4   // the tutorial demo
#define TMCASE_REOPENING 5     // back from the party menu: keeps the stored type

#define TMCASE_WINDOW_COUNT 9
#define TMCASE_TEXT_CAPACITY 0x100
#define TMCASE_LIST_LABEL_SIZE 29
#define TMCASE_MAX_ROWS 5
#define TMCASE_GFX_CAPACITY 0x2000       // chosen: the case's compressed tiles
#define TMCASE_TILEMAP_CAPACITY 0x900    // a compressed 32 x 32 map
#define TMCASE_PALETTE_CAPACITY 0x100    // chosen: four compressed palette rows
#define TMCASE_DISC_GFX_CAPACITY 0x500   // the 1,024-byte sheet, compressed
#define TMCASE_DISC_SHEET_SIZE 0x400
#define TMCASE_DISC_PALETTES_CAPACITY 0x280     // sixteen compressed palettes
#define TMCASE_DISC_PALETTE2_CAPACITY 0x40      // one compressed palette
#define TMCASE_SPRITE_PALETTE_BUFFER_SIZE 544   // seventeen 16-colour palettes
#define TMCASE_HM_MARK_SIZE (16 * 12 / 2)
#define TMCASE_DISC_ANIM_CMDS 8
#define TMCASE_TYPE_COUNT 18
#define TAG_TM_DISC 400

// Kept while the game runs.
struct TMCaseStaticResources
{
    MainCallback exitCallback;
    u8 menuType;
    bool8 allowSelectClose;
    u16 selectedRow;
    u16 scrollOffset;
};

// One opening's record, on the game heap.
struct TMCaseDynamicResources
{
    MainCallback nextScreenCallback;
    u8 discSpriteId;
    u8 maxTMsShown;
    u8 numTMs;
    u8 contextMenuWindowId;
    u8 scrollArrowsTaskId;
    u16 currItem;
    const u8 *menuActionIndices;
    u8 numMenuActions;
    s16 seqId;
};

extern TMCaseStaticResources sTMCaseStaticResources;
extern TMCaseDynamicResources *sTMCaseDynamicResources;

// Game data of the screen.
PC_ASSET_EXTERN(WindowTemplate, sTMCaseWindowTemplates, TMCASE_WINDOW_COUNT);
PC_ASSET_EXTERN(WindowTemplate, sWindowTemplates_ContextMenu, 2);
PC_ASSET_EXTERN(WindowTemplate, sYesNoWindowTemplate, 1);
PC_ASSET_EXTERN(u8, sTMCaseTextColors, 4 * 3);
PC_ASSET_EXTERN(u16, sPal3Override, 2);
PC_ASSET_EXTERN(u16, sTMSpritePaletteOffsetByType, TMCASE_TYPE_COUNT);
PC_ASSET_EXTERN(u8, gTMCase_Gfx, TMCASE_GFX_CAPACITY);
PC_ASSET_EXTERN(u8, gTMCaseMenu_Tilemap, TMCASE_TILEMAP_CAPACITY);
PC_ASSET_EXTERN(u8, gTMCase_Tilemap, TMCASE_TILEMAP_CAPACITY);
PC_ASSET_EXTERN(u8, gTMCaseMenu_Male_Pal, TMCASE_PALETTE_CAPACITY);
PC_ASSET_EXTERN(u8, gTMCaseMenu_Female_Pal, TMCASE_PALETTE_CAPACITY);
PC_ASSET_EXTERN(u8, gTMCaseDisc_Gfx, TMCASE_DISC_GFX_CAPACITY);
PC_ASSET_EXTERN(u8, gTMCaseDiscTypes1_Pal, TMCASE_DISC_PALETTES_CAPACITY);
PC_ASSET_EXTERN(u8, gTMCaseDiscTypes2_Pal, TMCASE_DISC_PALETTE2_CAPACITY);
PC_ASSET_EXTERN(u8, gTMCaseHM_Gfx, TMCASE_HM_MARK_SIZE);
PC_ASSET_EXTERN(AnimCmd, sAnim_Disc_TM, TMCASE_DISC_ANIM_CMDS);
PC_ASSET_EXTERN(AnimCmd, sAnim_Disc_HM, TMCASE_DISC_ANIM_CMDS);
PC_ASSET_EXTERN(u8, gText_TMCase, TMCASE_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_TMCaseWillBePutAway, TMCASE_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, sText_ClearTo18, TMCASE_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, sText_SingleSpace, TMCASE_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gCritterdudeText_TMTypes, TMCASE_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gCritterdudeText_ReadTMDescription, TMCASE_TEXT_CAPACITY);

// Opens the case. A type of 5 keeps the stored type, a null callback the
// stored callback, an allow value of 0xFF the stored permission. Without heap
// for its record it returns to the callback at once; without heap for its
// buffers it fades out and returns. The chosen machine is left in
// gSpecialVar_ItemId (0 when none).
void InitTMCase(u8 type, MainCallback exitCallback, u8 allowSelectClose);
// The list position back to the top (new game).
void ResetTMCaseCursorPos(void);
// The tutorial television's demo: four machines shown in an otherwise empty
// case, the pockets and position given back when it ends.
void Critterdude_InitTMCase(void);

void CB2_SetUpTMCaseUI_Blocking(void);
void CB2_Idle(void);
void VBlankCB_Idle(void);

// The disc's position for a machine's index 0-57 (HMs take the first places).
void TMCase_DiscPosition(u8 index, s16 *x, s16 *y);
void List_MoveCursorFunc(s32 itemIndex, bool8 onInit, ListMenu *list);
void List_ItemPrintFunc(u8 windowId, u32 itemIndex, u8 y);
void SpriteCB_SwapDisc(Sprite *sprite);
