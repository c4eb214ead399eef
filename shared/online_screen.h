// The online screens: one full-screen menu for registration and log-in with
// the master server, the server browser (join, travel, rename, disconnect)
// and the friends, guild, trade-station and market pages. Every network step
// is started and then polled each frame; the screen never blocks.
#pragma once
#include "gfx/bg.h"
#include "gfx/window.h"
#include "pc_asset.h"
#include "vnt/types.h"

// The screen's layers, windows (header, list, key hint) and palette, from
// the asset pack.
PC_ASSET_EXTERN(BgTemplate, sOnlineBgs, 3);
PC_ASSET_EXTERN(WindowTemplate, sOnlineWindows, 4);
PC_ASSET_EXTERN(u16, sOnlinePalette, 16);

enum
{
    MODE_BUSY = 0,
    MODE_REGISTER = 1,
    MODE_SERVERS = 2,
    MODE_MESSAGE = 3,
    MODE_TRADEPOST_PICK = 4,
    MODE_TRADEPOST_WANT = 5,
    MODE_TRADEPOST_LIST = 6,
    MODE_FRIENDS = 7,
    MODE_FRIEND_MENU = 8,
    MODE_GUILD = 9,
    MODE_CONFIRM = 10,
    MODE_MKT_MENU = 11,
    MODE_MKT_ITEMS = 12,
    MODE_MKT_PRICE = 13,
    MODE_MKT_BROWSE = 14,
    MODE_MKT_BUY = 15,
    MODE_MKT_MINE = 16,
};

enum
{
    BUSY_LOGIN = 0,
    BUSY_REGISTER = 1,
    BUSY_JOIN = 2,
    BUSY_RENAME = 3,
    BUSY_TRADEPOST_SEARCH = 4,
    BUSY_TRADEPOST_MINE = 5,
    BUSY_FRIENDS = 6,
    BUSY_GUILD = 7,
    BUSY_MKT_SELL = 8,
    BUSY_MKT_BROWSE = 9,
    BUSY_MKT_BUY = 10,
    BUSY_MKT_MINE = 11,
    BUSY_MKT_CANCEL = 12,
    BUSY_MKT_COLLECT = 13,
};

enum
{
    ROW_SERVER = 0,
    ROW_REFRESH = 1,
    ROW_RENAME = 2,
    ROW_DISCONNECT = 3,
    ROW_BACK = 4,
    ROW_FRIENDS = 5,
    ROW_GUILD = 6,
};

enum
{
    NAMING_NONE = 0,
    NAMING_REGISTER = 1,
    NAMING_RENAME = 2,
    NAMING_GUILD_CREATE = 3,
    NAMING_GUILD_JOIN = 4,
};

enum
{
    CONFIRM_REMOVE_FRIEND = 0,
    CONFIRM_LEAVE_GUILD = 1,
    CONFIRM_TAKE_BACK = 2,
    CONFIRM_TRAVEL = 3,
};

#define ONLINE_MAX_ROWS 70
#define ONLINE_MAX_SERVER_ROWS 64
#define ONLINE_LIST_LINES 7
#define ONLINE_MAX_FRIENDS 32
#define ONLINE_MAX_MEMBERS 32

struct OnlineFriend
{
    u32 id;
    u8 name[8];
    u16 tag;
    u8 online;
    char server[25];
};

struct OnlineMember
{
    u8 name[8];
    u16 tag;
    u8 online;
    u8 owner;
};

struct OnlineScreen
{
    u8 loadState;
    u8 mode;
    u8 busyOp;
    u8 cursor;
    u8 scroll;
    u8 rowCount;
    u8 rows[ONLINE_MAX_ROWS];
    u8 serverOf[ONLINE_MAX_ROWS];
    u8 messageExit;
    u8 messageMode;
    const u8 *message[3];
    u8 naming;
    u8 tradepostMode;
    bool8 market;
    u8 friendCount;
    u8 friendSel;
    OnlineFriend friends[ONLINE_MAX_FRIENDS];
    u8 inGuild;
    u8 memberCount;
    u8 guildOp;
    u8 confirmAction;
    u8 travelServer;
    u8 guildName[10];
    OnlineMember members[ONLINE_MAX_MEMBERS];
};

// Where the player stood when they first went online.
struct OnlineOfflinePosition
{
    bool8 valid;
    bool8 continueWarpSet;
    u8 group;
    u8 num;
    s16 x;
    s16 y;
};

extern OnlineScreen *sOnline;
extern OnlineOfflinePosition sOffline;
extern u8 sOnlineName[8];
extern u8 sGuildNameBuf[10];
extern bool8 sJoinedWarp;
extern bool8 sShowJoinedMessage;
extern bool8 sFirstJoin;

// Texts the pages share.
extern const u8 *const sText_OnlineClub;
extern const u8 *const sText_Friends;
extern const u8 *const sText_Guild;
extern const u8 *const sText_Market;
extern const u8 *const sText_CantReach1;
extern const u8 *const sText_CantReach2;
extern const u8 *const sText_HintOk;

void CB2_OnlineInit(void);
void CB2_OnlineRun(void);
void Task_OnlineScreen(u8 taskId);

// --- Shared operations of the pages ---
u8 AsciiToGame(u8 *dest, const char *src, int max);
void CopyNameWithTag(u8 *dest, const u8 *name, u16 tag);
void CopyNetName(u8 *dest, const u8 *src);
u8 RowHeight(void);
void PrintLine(u8 line, const u8 *text, const u8 *color);
void PrintRight(u8 line, const u8 *text, const u8 *color);
void PrintHeader(const u8 *title);
void PrintHint(const u8 *text);
void SetHighlight(int line);
void DrawScrollArrows(u8 scroll, u8 count, u8 rows);
bool8 ListPage(u8 *cursor, u8 count);
void ClampList(u8 count);
bool8 ListMove(u8 count);
void StartBusy(u8 op);
void DrawBusy(const u8 *text);
void ShowMessage(const u8 *line1, const u8 *line2, const u8 *line3, bool8 exit, u8 returnMode);
void DrawMessage(void);
void ShowConfirm(u8 action);
void DrawConfirm(void);
void ConfirmInput(void);
void StartSocial(u8 type, const void *payload, int length, u8 op);
void ShowServers(void);
void StartLogin(void);
void FinishList(void);
void NoteJoined(void);
void RememberOfflinePosition(void);
void OpenNaming(u8 taskId, u8 purpose);
void LeaveScreen(u8 taskId);
const u8 *ScreenTitle(void);

// The warp back to the offline position (valid cleared).
void SetOfflineWarp(void);

// The colours of the pages' texts.
extern const u8 sTextColor[3];
extern const u8 sValueColor[3];
extern const u8 sHintColor[3];
