// What the TM case screen's modules share: the headers, windows, colours,
// frames and task data words, the tutorial's bag backup, and the list and
// closing helpers the modes and the tutorial demo call.
#pragma once

#include "item/tm_case.h"

#include <cstring>

#include "constants/songs.h"
#include "critter/critter.h"
#include "critter/critter_info.h"
#include "critter/move_relearner.h"
#include "gfx/bg.h"
#include "gfx/font.h"
#include "gfx/gpu_regs.h"
#include "gfx/menu.h"
#include "gfx/menu_helpers.h"
#include "gfx/menu_indicators.h"
#include "gfx/palette.h"
#include "gfx/palette_util.h"
#include "gfx/scanline_effect.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "gfx/text_boxes.h"
#include "gfx/text_printer.h"
#include "gfx/text_window.h"
#include "item/bag.h"
#include "item/item.h"
#include "item/item_menu.h"
#include "item/money.h"
#include "item/shop.h"
#include "multiplayer/union_room.h"
#include "party/party_menu.h"
#include "party/party_menu_held_items.h"
#include "party/party_menu_item_use.h"
#include "party/party_menu_learn_move.h"
#include "party/storage_pc_menu.h"
#include "party/party_menu_actions.h"
#include "script/event_data.h"
#include "script/script_menu.h"
#include "script/vuduze_tv.h"
#include "system/decompress.h"
#include "system/heap.h"
#include "system/save_blocks.h"
#include "system/sound.h"
#include "vnt/io_reg.h"

// Windows.
#define WIN_LIST 0
#define WIN_DESCRIPTION 1
#define WIN_SELECTED_MSG 2
#define WIN_TITLE 3
#define WIN_MOVE_INFO_LABELS 4
#define WIN_MOVE_INFO 5
#define WIN_MESSAGE 6
#define WIN_SELL_QUANTITY 7
#define WIN_MONEY 8

// Index into sWindowTemplates_ContextMenu: the three-line window is for the field, the two-line
// one for a link or the union room.
#define WIN_USE_GIVE_EXIT 0
#define WIN_GIVE_EXIT 1

// Text colour rows.
#define COLOR_LIGHT 0
#define COLOR_DARK 1
#define COLOR_CURSOR_SELECTED 2
#define COLOR_MOVE_INFO 3
// Lies outside the colour rows 0 to 3, so it cannot be mistaken for one of them.
#define COLOR_CURSOR_ERASE 0xFF

// Context menu actions.
#define ACTION_USE 0
#define ACTION_GIVE 1
#define ACTION_EXIT 2

#define ANIM_TM 0
#define ANIM_HM 1

// Frames, tiles and palettes.
#define USER_FRAME_TILE 91
#define USER_FRAME_PALETTE 14
#define MESSAGE_FRAME_TILE 100
#define MESSAGE_FRAME_PALETTE 11
#define STD_FRAME_TILE 120
#define STD_FRAME_PALETTE 13

#define SE_SHOP 248
#define TILEMAP_BUFFER_SIZE 0x800
// In bytes: 0x80 is 64 colours of two bytes, which is four palettes of 16.
#define CASE_PALETTE_BYTES 0x80
#define TITLE_WIDTH 72
#define HM_FIRST_NUMBER 338   // an HM's number is its id - 338
// Ids 289 to 338 therefore give TM 1 to 50, and id 339 is HM 1 by the offset above. The two ranges
// meet without a gap.
#define TM_FIRST_NUMBER 288   // a TM's number is its id - 288
#define FIRST_MACHINE ITEM_TM01
// The 50 TMs come first, which leaves 58 - 50 = 8 HMs.
#define MACHINE_COUNT 58
#define TM_COUNT 50
#define DISC_X 41
#define DISC_Y 46
#define DISC_HIDDEN_X 27
#define DISC_HIDDEN_Y 54
#define DISC_HIDDEN_OFFSET 20
#define DISC_SWAP_STEP 10
// The buffer size is in bytes and a colour takes two, hence the halving.
#define DISC_PALETTE_COLOURS (TMCASE_SPRITE_PALETTE_BUFFER_SIZE / 2)
// Sixteen palettes of 16 colours come before it: 16 * 16 = 0x100.
#define DISC_TYPES2_OFFSET 0x100   // colours: the seventeenth palette
#define DESCRIPTION_BOX_X 0
#define DESCRIPTION_BOX_Y 12
#define DESCRIPTION_BOX_WIDTH 30
#define DESCRIPTION_BOX_HEIGHT 8
// The quantity is printed with two digits, so 99 is the largest that fits.
#define SELL_QUANTITY_MAX 99
#define SCROLL_ARROWS_TAG 110
// Counted in runs of the demo task, for each pause and after each scripted key.
#define TUTORIAL_WAIT 102
#define TEXT_SKIP_DRAW 0
#define SORT_ICON_LABELS 19   // the first of the four move-info label icons
#define ITEM_TM_CASE_ID 364

// Data words of the list task.
#define tListTaskId data[0]
#define tSelection data[1]
// Sell mode lowers this word to SELL_QUANTITY_MAX when more are owned. The bag itself keeps its
// real count.
#define tQuantityOwned data[2]
// Shares data[8] with tTutorialState. Each user sets the word before reading it: the sale starts
// it at 1, the demo at 0.
#define tQuantitySelected data[8]
#define tTutorialState data[8]
#define tTutorialTimer data[9]

// What the demo overwrites: both pockets and the list position. The pockets are copied by the size
// of these arrays, so their lengths must match the slots in the bag.
struct TMCaseCritterdudeBackup
{
    ItemSlot tms[BAG_TMHM_COUNT];
    ItemSlot keyItems[BAG_KEYITEMS_COUNT];
    u16 selectedRow;
    u16 scrollOffset;
};

// Allocated by Critterdude_InitTMCase before the pockets are emptied; null when that allocation
// failed.
extern TMCaseCritterdudeBackup *sTMCaseCritterdudeBackup;

void FreeTMCaseBuffers(void);
void TMCase_RestoreCritterdudeBackup(void);
void InitTMCaseListMenuItems(void);
void TMCase_InitSelectedRowAndScrollOffset(void);
void GetTMNumberAndMoveString(u8 *dest, u16 itemId);
void InitTMCaseListMenuTemplate(void);
void TMCase_AddTextPrinterParameterized_ColorByIndex(u8 windowId, u8 fontId, const u8 *str, u8 x, u8 y,
                                                     u8 letterSpacing, u8 lineSpacing, u8 speed, u8 colorIdx);
void TMCase_CreateListScrollArrows(void);
void TMCase_CreateQuantityScrollArrows(void);
void TMCase_RemoveScrollArrows(void);
void TMCase_PrintListCursor(u8 listTaskId, u8 colorIdx);
void TMCase_SetDescriptionBoxPalette(u8 palette);
void TMCase_FadeOutAndClose(u8 taskId, s8 delay);
void Task_TMCase_HandleListInput(u8 taskId);
void TMCase_ReturnToList(u8 taskId);
void Task_SelectedTMHM_Field(u8 taskId);
void Task_SelectedTMHM_GiveParty(u8 taskId);
void Task_SelectedTMHM_GivePC(u8 taskId);
void Task_SelectedTMHM_Sell(u8 taskId);
void Task_Critterdude_Start(u8 taskId);
