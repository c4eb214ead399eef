// What the bag screen's modules share: the headers they use, the screen's
// constants and task data words, and the steps one family calls of another.
#pragma once

#include "item/item_menu.h"

#include <cstring>

#include "battle/battle_main.h"
#include "battle/battle_setup.h"
#include "battle_scene/reshow_battle_screen.h"
#include "constants/field.h"
#include "field/script_movement.h"
#include "frontend/map_name_popup.h"
#include "gfx/text_window.h"
#include "item/berry_pouch.h"
#include "item/item_use.h"
#include "item/mail_data.h"
#include "item/money.h"
#include "item/shop.h"
#include "item/tm_case.h"
#include "multiplayer/union_room.h"
#include "overworld/field_input.h"
#include "overworld/player_avatar.h"
#include "party/party_menu.h"
#include "party/party_menu_actions.h"
#include "party/party_menu_battle.h"
#include "party/party_menu_item_use.h"
#include "party/party_menu_held_items.h"
#include "party/storage_pc_menu.h"
#include "script/quest_log_events.h"
#include "script/script.h"
#include "critter/move_relearner.h"
#include "constants/songs.h"
#include "gfx/bg.h"
#include "gfx/font.h"
#include "gfx/gpu_regs.h"
#include "gfx/menu.h"
#include "gfx/menu_helpers.h"
#include "gfx/palette.h"
#include "gfx/palette_util.h"
#include "gfx/scanline_effect.h"
#include "gfx/sprite.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "gfx/text_boxes.h"
#include "gfx/text_printer.h"
#include "gfx/window.h"
#include "item/bag.h"
#include "item/item_menu_icons.h"
#include "overworld/overworld.h"
#include "script/event_data.h"
#include "script/help_system.h"
#include "script/vuduze_tv.h"
#include "system/decompress.h"
#include "system/heap.h"
#include "system/save_blocks.h"
#include "system/save_placement.h"
#include "system/sound.h"
#include "vnt/io_reg.h"


#define SE_BAG_CURSOR 245
#define SE_BAG_POCKET 246
// These three are bits of the GBA display control register: bit 6 lays sprite tiles out in one
// dimension, bit 12 shows sprites and bit 13 turns window 0 on.
#define DISPCNT_OBJ_1D_MAP 0x0040
#define DISPCNT_OBJ_ON 0x1000
#define DISPCNT_WIN0_ON 0x2000
// The six low bits keep the four backgrounds, the sprites and the colour effects on outside
// windows 0 and 1.
#define WINOUT_WIN01_ALL 0x003F
// 32 by 32 tilemap entries of two bytes each: 32 * 32 * 2 = 0x800.
#define BAG_TILEMAP_SIZE 0x800
// 0x60 is 96 bytes, three palettes of 16 two-byte colours.
#define BAG_BG_PALETTE_BYTES 0x60
#define BAG_LIST_AREA_X 11
#define BAG_LIST_AREA_Y 1
#define BAG_LIST_FILL_TILE 45
#define BAG_CURTAIN_START 192
#define BAG_CURTAIN_STEP 16
#define BAG_SCREEN_WIDTH 240
#define BAG_SCREEN_HEIGHT 160
#define BAG_SCROLL_ARROWS_TAG 110
#define HELP_CONTEXT_BAG 9
#define HELP_CONTEXT_DEPOSIT 29
#define ITEM_TM_CASE_ID 364
#define ITEM_BERRY_POUCH_ID 365
#define TEXT_SPEED_INSTANT 0xFF
#define TEXT_SKIP_DRAW 0
#define COLOR_CURSOR_ERASE 0xFF
#define COLOR_CURSOR_GREY 2
#define COLOR_CURSOR_NORMAL 1

// Data words of the input task.
#define tListTaskId data[0]
// These names expand to data[n], so they work after a local s16 *data has been set or as a member
// of gTasks[taskId].
#define tItemIndex data[1]
#define tQuantity data[2]
#define tSwitchDirection data[7]
// A lesson counts its frames in this same word, so the count must be parked elsewhere before a
// pocket switch starts.
#define tSwitchCounter data[8]
#define tSwitchState data[9]

// Data words of the curtain task.
#define tCurtainY data[0]
// The curtain runs as a task of its own, so words 0 and 1 here do not clash with those of the
// input task.
#define tCurtainStep data[1]

// The lessons pass these to Bag_FillMessageBoxWithPalette less one, so dimmed arrives as 1 and
// normal as 0.
#define PALETTE_DIMMED 2
#define PALETTE_NORMAL 1

// --- Shared by the bag's modules ---

u8 ShownPocket(void);                 // the pocket shown, 0 for a bad one
// Read the exit callback out of sBagMenuDisplay before calling this, as the lessons' exit task
// does.
void DestroyBagMenuResources(void);
void Task_AnimateWin0v(u8 taskId);
// Direction 1 goes to the pocket on the right; the task's function changes while the switch runs.
void SwitchPockets(u8 taskId, s16 direction, bool16 chained);
void OpenBagContextMenu(u8 taskId);   // item_menu_actions.cpp
void RebuildBagList(u8 taskId);       // item_menu_actions.cpp
