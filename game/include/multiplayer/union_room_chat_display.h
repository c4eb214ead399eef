// The union room chat screen: the log, the keyboard panel and its page
// slide, the entry line, the page menu and the message windows, driven by
// display subtasks in three slots.
#pragma once
#include "gfx/bg.h"
#include "gfx/window.h"
#include "pc_asset.h"
#include "vnt/types.h"

#define UR_CHAT_SUBTASK_SLOTS 3
#define UR_CHAT_SUBTASK_COUNT 21
#define UR_CHAT_MESSAGE_WINDOWS 11

// Display subtask ids.
#define CHATDISPLAY_LOAD_GFX 0
#define CHATDISPLAY_MOVE_KB_CURSOR 1
#define CHATDISPLAY_CURSOR_BLINK 2
#define CHATDISPLAY_SHOW_KB_SWAP_MENU 3
#define CHATDISPLAY_HIDE_KB_SWAP_MENU 4
#define CHATDISPLAY_SWITCH_PAGES 5
#define CHATDISPLAY_ASK_QUIT_CHATTING 6
#define CHATDISPLAY_DESTROY_STDMSGANDYESNO 7
#define CHATDISPLAY_PRINT_INPUT_TEXT 8
#define CHATDISPLAY_ASK_REGISTER_TEXT 9
#define CHATDISPLAY_CANCEL_REGISTER 10
#define CHATDISPLAY_RETURN_TO_KB 11
#define CHATDISPLAY_SCROLL_CHAT 12
#define CHATDISPLAY_PRINT_NEED_INPUT 13
#define CHATDISPLAY_ASK_SAVE 14
#define CHATDISPLAY_ASK_OVERWRITE_SAVE 15
#define CHATDISPLAY_PRINT_SAVING 16
#define CHATDISPLAY_PRINT_SAVED_GAME 17
#define CHATDISPLAY_PRINT_EXITING_CHAT 18
#define CHATDISPLAY_PRINT_LEADER_LEFT 19
#define CHATDISPLAY_ASK_CONFIRM_LEADER_LEAVE 20

typedef bool32 (*UnionRoomChatSubtaskFunc)(u8 *state);

struct UnionRoomChat2Subtask
{
    UnionRoomChatSubtaskFunc callback;
    u8 active;
    u8 state;
};

struct UnionRoomChat2
{
    UnionRoomChat2Subtask subtasks[UR_CHAT_SUBTASK_SLOTS];
    u16 yesNoMenuWinId;
    u16 curLine;
    u16 scrollCount;
    u16 messageWindowId;
    s16 bg1hofs;
    u8 expandedPlaceholdersBuffer[262];
    u8 bg0Buffer[0x800];
    u8 bg1Buffer[0x800];
    u8 bg3Buffer[0x800];
    u8 bg2Buffer[0x800];
};

struct SubtaskInfo
{
    u16 idx;
    UnionRoomChatSubtaskFunc callback;
};

struct MessageWindowInfo
{
    const u8 *text;
    bool8 boxType;
    u8 x;
    u8 y;
    u8 letterSpacing;
    u8 lineSpacing;
    bool8 expandPlaceholders;
    bool8 widerBox;
};

// Message entry 10's settings as the pack gives them (its text is
// gText_IfLeaderLeavesChatWillEnd).
struct MessageWindowSettings
{
    u8 boxType;
    u8 x;
    u8 y;
    u8 letterSpacing;
    u8 lineSpacing;
    u8 expandPlaceholders;
    u8 widerBox;
    u8 unused;
};

extern UnionRoomChat2 *sDisplayWork;

// --- Game data ---
PC_ASSET_EXTERN(BgTemplate, sUnionRoomChat_BgTemplates, 4);
PC_ASSET_EXTERN(WindowTemplate, sUnionRoomChat_WindowTemplates, 4);
PC_ASSET_EXTERN(MessageWindowSettings, sMessageWindowInfo_LeaderLeaves, 1);
#define UR_CHAT_BG_GFX_WORDS 0x1000   // compressed tiles: no size known, 16 KiB of room
#define UR_CHAT_TILEMAP_WORDS 0x240   // a compressed 2 KiB map as literals
PC_ASSET_EXTERN(u16, gUnionRoomChat_Panel_Pal, 32);
PC_ASSET_EXTERN(u32, gUnionRoomChat_Panel_Gfx, UR_CHAT_BG_GFX_WORDS);
PC_ASSET_EXTERN(u32, gUnionRoomChat_Panel_Tilemap, UR_CHAT_TILEMAP_WORDS);
PC_ASSET_EXTERN(u16, gUnionRoomChat_Bg_Pal, 16);
PC_ASSET_EXTERN(u32, gUnionRoomChat_Bg_Gfx, UR_CHAT_BG_GFX_WORDS);
PC_ASSET_EXTERN(u32, gUnionRoomChat_Bg_Tilemap, UR_CHAT_TILEMAP_WORDS);
PC_ASSET_EXTERN(u16, sUnionRoomChat_TextEntry_Pal, 16);
PC_ASSET_EXTERN(u16, gUnionRoomChat_Unused_Pal, 16);
PC_ASSET_EXTERN(u16, sUnionRoomChat_Messages_Pal, 16);

// Frees nothing and answers FALSE when either record cannot be allocated.
bool8 UnionRoomChat_TryAllocGraphicsWork(void);
void UnionRoomChat_FreeGraphicsWork(void);
void UnionRoomChat_RunDisplaySubtasks(void);
void UnionRoomChat_StartDisplaySubtask(u16 id, u8 slot);
bool8 RunDisplaySubtask(u8 slot);
bool8 UnionRoomChat_RunDisplaySubtask0(void);
// A phrase as the phrase page shows it, into `out` (21 bytes): whole when at
// most 40 pixels wide, else cut to at most 35 (the ellipsis follows it);
// whether it was cut.
bool32 UnionRoomChat_FitPhrase(u8 *out, const u8 *phrase);
