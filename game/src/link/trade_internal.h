// What the trade menu's modules share: the headers they use, its windows and
// text constants, the parties and icons, the printing of names, levels and
// icons, the cursor, and the link data it sends and queues.
#pragma once

#include "link/trade.h"

#include <cstdio>
#include <cstring>

#include "battle_anim/battle_anim.h"
#include "battle_scene/battle_interface.h"
#include "constants/characters.h"
#include "constants/songs.h"
#include "critter/critter_info.h"
#include "critter/critter_traits.h"
#include "critter/daycare.h"
#include "gfx/font.h"
#include "gfx/gpu_regs.h"
#include "gfx/menu.h"
#include "gfx/palette.h"
#include "gfx/palette_util.h"
#include "gfx/sprite.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "gfx/text_printer.h"
#include "gfx/text_window.h"
#include "link/cable_club.h"
#include "link/link.h"
#include "link/trade_scene.h"
#include "link/wireless.h"
#include "overworld/overworld.h"
#include "party/critter_icons.h"
#include "party/critter_summary_screen.h"
#include "party/party_menu_sprites.h"
#include "party/storage_screen.h"
#include "script/script.h"
#include "system/heap.h"
#include "system/main.h"
#include "system/save_blocks.h"
#include "system/sound.h"
#include "vnt/io_reg.h"

#define TEXT_DRAW_AT_ONCE 0xFF
#define WIN_MESSAGE 0
#define WIN_ACTION_MENU 1
#define WIN_NICKNAME(side, i) (2 + 6 * (side) + (i))
#define WIN_SELECTED_NAME(side) (14 + 2 * (side))
#define WIN_SELECTED_MOVES(side) (15 + 2 * (side))
#define MOVE_ICON_FRAMES 20
// What a nickname read from a record may take: an egg's name of up to 15
// characters and its end, or a short name within its two font codes.
#define NICKNAME_BUFFER_SIZE (CRITTER_TEXT_CAPACITY + 4)

Critter *PartyOf(u8 side);
Sprite *IconOf(u8 side, u8 index);
void SetMenuTile(int x, int y, u16 tile);
void GetTradeNickname(u8 side, u8 index, u8 *name);
s32 CenteredX(u8 fontId, const u8 *text, s32 room);
void DrawBottomRowText(const u8 *text);
void PrintPartyNicknames(u8 side);
void PrintTradePartnerPartyNicknames(void);
void PrintPartyLevelsAndGenders(u8 side);
void ShowTradePartyCritterIcons(u8 side);
void MoveCursorSpriteTo(u8 position);
void FreeTradeMenu(void);
void SendLinkData(void);
void QueueLinkData(u16 word, u16 param);
void RunTradeMenuCallback(void);
