// What the wireless group screens' modules share: the headers they use, the
// sounds and window templates, the leader's and the member's lists and
// records, the partner listening task and the gift windows.
#pragma once

#include "multiplayer/link_groups.h"

#include <cstring>

#include "constants/characters.h"
#include "gfx/list_menu.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "gfx/text_window.h"
#include "gfx/window.h"
#include "link/link.h"
#include "link/wireless.h"
#include "multiplayer/union_room.h"
#include "multiplayer/mystery_gift_menu.h"
#include "multiplayer/union_room_activity.h"
#include "multiplayer/union_room_lists.h"
#include "link/wireless_status_indicator.h"
#include "script/event_data.h"
#include "script/script.h"
#include "system/heap.h"
#include "system/main.h"
#include "system/save_blocks.h"
#include "system/sound.h"

#define SE_PC_LOGIN 2
#define SE_WALL_HIT 7
#define SE_CRITTERNAV_ON 103
#define SE_BOO 22

extern const WindowTemplate sWindowTemplate_PlayerList;
// Its width and height also decide where the tiles of the name and ID window begin in the gift
// search.
extern const WindowTemplate sWindowTemplate_GroupList;
extern const WindowTemplate sWindowTemplate_PlayerNameAndId;
extern ListMenuItem sLeaderListItems[LEADER_LIST_PLAYERS];
extern ListMenuItem sGroupListItems[GROUP_LIST_PLAYERS];
void BufferActivityName(u8 activity);
void CopyConvertedName(u8 *dst, const WlxPlayer *player);
void EndListenTask(u8 *listenTaskId);
void ItemPrintFunc_PossibleGroupMembers(u8 windowId, u32 itemIndex, u8 y);
void ListMenuItemPrintFunc_UnionRoomGroups(u8 windowId, u32 itemIndex, u8 y);
// count is the number of rows in all and shown the number visible at once. The window is not a
// parameter: callers set windowId in the returned template before ListMenuInit.
ListMenuTemplate GroupListTemplate(ListMenuItem *items, u16 count, u16 shown, ListMenuItemPrintFunc print);
void CloseLinkGroupList(u8 *listTaskId);
void RedrawLinkGroupList(u8 listTaskId);
WirelessLink_Leader *LeaderOf(u8 taskId);
WlxPlayer *LeaderPlayers(WirelessLink_Leader *leader);
WlxPlayer *LeaderCandidate(WirelessLink_Leader *leader);
// Moves the leader to one of the two given states when the members change, so a caller that
// assigns the state afterwards overrides it.
u8 Leader_SetStateIfMemberListChanged(WirelessLink_Leader *leader, u8 joinedState, u8 droppedState);
// After FALSE the caller still has to run its freeing step.
bool8 AllocLeaderLists(WirelessLink_Leader *leader);
void LeaderInitLists(WirelessLink_Leader *leader);
WirelessLink_Group *GroupOf(u8 taskId);
WlxPlayer *GroupPlayers(WirelessLink_Group *group);
WlxIncomingPlayer *GroupIncoming(WirelessLink_Group *group);
bool8 AllocGroupLists(WirelessLink_Group *group);
void FreeGroupLists(WirelessLink_Group *group);
void ClearGroupLists(WirelessLink_Group *group);
void PrintPlayerNameAndIdOnWindow(u8 windowId);
// The gift task calls this only between choosing a leader and freeing the lists.
WlxPlayer *ChosenLeader(WirelessLink_Group *group);
void InitGroupRecord(u8 taskId);
void EndGiftListenTask(u8 *listenTaskId);
// Gives WINDOW_NONE when no window could be opened, which the gift tasks test before making a list
// menu. The offset is counted in tiles.
u8 OpenGiftWindow(const WindowTemplate *t, u16 tileOffset);
void CloseGiftWindow(u8 *windowId);
// size is the room in dst.
void CopyGiftText(u8 *dst, const u8 *src, size_t size);
void ShowGiftText(const u8 *text);
// The gift tasks pass a link group or the wonder news flag as form, and leave it at 0 for texts
// with a single wording.
const u8 *GiftText(const u8 *text, u32 form = 0);
