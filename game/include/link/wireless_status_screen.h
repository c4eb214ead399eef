// The wireless communication status screen: how many wireless players around
// are trading, battling, in the union room, and in total, refreshed as
// players come and go. Opened by special 366 (ShowWirelessCommunicationScreen,
// declared with the link layer); A or B returns to the map.
#pragma once
#include "gfx/bg.h"
#include "gfx/window.h"
#include "pc_asset.h"
#include "vnt/types.h"

#define WCSS_GROUP_TRADING 0
#define WCSS_GROUP_BATTLING 1
#define WCSS_GROUP_UNION_ROOM 2
#define WCSS_GROUP_TOTAL 3
#define WCSS_GROUP_COUNT 4
#define WCSS_LISTENED_PLAYERS 16
#define WCSS_ACTIVITY_GROUP_ROWS 23
#define WCSS_WINDOW_COUNT 3
#define WCSS_HEADER_TEXT_COUNT 5
// chosen: one header line
#define WCSS_TEXT_CAPACITY 64
// chosen: 4 KiB of layer tiles as literals (4612 bytes)
#define WCSS_BG_GFX_WORDS 1153
// chosen: a 32 by 32 tile map as literals (2308 bytes)
#define WCSS_BG_TILEMAP_WORDS 577
#define WCSS_PALETTE_COUNT 16

struct WirelessStatusScreen
{
    u32 groupCounts[WCSS_GROUP_COUNT];
    u32 prevGroupCounts[WCSS_GROUP_COUNT];
    u32 activities[WCSS_LISTENED_PLAYERS];
    u8 taskId;
    u8 wlxTaskId;
};

// An activity counts in a group: `count` players, or with 0 the entry's
// leader and members.
struct ActivityGroupInfo
{
    u8 activity;
    u8 group;
    u8 count;
};
static_assert(sizeof(ActivityGroupInfo) == 3);

PC_ASSET_EXTERN(ActivityGroupInfo, sActivityGroupInfo, WCSS_ACTIVITY_GROUP_ROWS);
PC_ASSET_EXTERN(BgTemplate, sWcssBgTemplates, 2);
PC_ASSET_EXTERN(u32, sWcssBgTiles_Gfx, WCSS_BG_GFX_WORDS);
PC_ASSET_EXTERN(u32, sWcssBgTiles_Tilemap, WCSS_BG_TILEMAP_WORDS);
PC_ASSET_EXTERN(WindowTemplate, sWcssWindowTemplates, WCSS_WINDOW_COUNT);
PC_ASSET_EXTERN(u16, sWcssPalettes, WCSS_PALETTE_COUNT * 16);
PC_ASSET_EXTERN(u8, gText_WirelessCommunicationStatus, WCSS_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_PeopleTrading, WCSS_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_PeopleBattling, WCSS_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_PeopleInUnionRoom, WCSS_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_PeopleCommunicating, WCSS_TEXT_CAPACITY);

// The screen's record while it is open, else null.
extern WirelessStatusScreen *sStatusScreen;

void CB2_InitWirelessCommunicationScreen(void);
void CB2_RunWirelessCommunicationScreen(void);
void Task_WirelessCommunicationScreen(u8 taskId);
void WCSS_AddTextPrinterParameterized(u8 windowId, u8 fontId, const u8 *str, u8 x, u8 y, u8 colorSet);
