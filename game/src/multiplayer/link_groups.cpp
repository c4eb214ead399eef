// The wireless group screens: gathering a group as its leader (special 363),
// joining one that another player leads (special 364), the partner listening
// task both use, the search behind the wireless status screen and the gift
// exchange's windows. Sending a gift to a friend and receiving one are in
// link_groups_gifts.cpp.
#include "link_groups_internal.h"

// Runs the wireless group screens as tasks that are polled once a frame. A listening task refills
// an incoming list from the wireless link, the list-update helpers merge it into the player list
// drawn on screen, and the leader or member task moves from state to state on the outcome and on
// the player's buttons. Each machine's record lies in its own task data and refers to heap lists,
// which have to be freed before the task goes. sLeader and sGroup let the menu's row printers find
// those lists. A machine ends either by starting the activity with the link still open, or by
// shutting the link down and leaving a result in gSpecialVar_Result.
#define LINK_GROUP_TEXT_DATA(name, forms) PC_ASSET_DATA(u8, name, (forms) * UR_TEXT_CAPACITY);
// Expands the macro for the entries of LINK_GROUP_TEXTS, giving each text room for its alternative
// forms in one block: a text with 3 forms takes 3 * UR_TEXT_CAPACITY bytes.
LINK_GROUP_TEXTS(LINK_GROUP_TEXT_DATA)
#undef LINK_GROUP_TEXT_DATA

PC_ASSET_DATA(u32, sLinkGroupToActivityAndCapacity, NUM_LINK_GROUP_TYPES);

// Indexed by the link group in gSpecialVar_0x8004. The member's side takes its activity from here,
// while the leader's side takes it from sLinkGroupToActivityAndCapacity, so the two tables have to
// name the same activity for a group.
const u8 sLinkGroupToURoomActivity[NUM_LINK_GROUP_TYPES] = {
    ACTIVITY_BATTLE_SINGLE, ACTIVITY_BATTLE_DOUBLE, ACTIVITY_BATTLE_MULTI, ACTIVITY_TRADE,       ACTIVITY_JUMP,
    ACTIVITY_VEZEV,         ACTIVITY_BERRY_PICK,    ACTIVITY_WONDER_CARD,  ACTIVITY_WONDER_NEWS,
};

// These three point into a task's data, not at heap memory, so they hold good only while that task
// lives. The leader and member machines set them to null when they destroy their task.
void *sWirelessLinkMain;
WirelessLink_Leader *sLeader;
WirelessLink_Group *sGroup;

// In the member's list this is the number of calls for which a newly heard leader stays green, one
// step per call in which it is heard unchanged. LeaderPrunePlayerList tests for exactly this value
// to find a candidate who has not been answered yet.
#define NEW_PLAYER_COUNTDOWN 64
// The counter is raised first and then tested with >, so a leader last heard with the counter at 0
// is marked as leaving on the 300th silent call.
#define LEADER_HEARD_FOR 299

// The last field is the window's first tile, and each leader window starts where the one before it
// ends: 28 x 2 = 56 tiles from 0x001 reach 0x039, and the player list's 13 x 10 = 130 tiles from
// there reach 0x0BB. Changing a size means moving the windows that follow.
static const WindowTemplate sWindowTemplate_BButtonCancel = {0, 1, 1, 28, 2, 13, 0x001};
const WindowTemplate sWindowTemplate_PlayerList = {0, 1, 5, 13, 10, 14, 0x039};
static const WindowTemplate sWindowTemplate_NumPlayerMode = {0, 16, 5, 13, 4, 14, 0x0BB};
// Starts at the same tile as the player list, because the member's screen opens this window in its
// place. Its 17 x 10 = 170 tiles end at 0x0E3, where the name and id window begins.
const WindowTemplate sWindowTemplate_GroupList = {0, 1, 3, 17, 10, 14, 0x039};
const WindowTemplate sWindowTemplate_PlayerNameAndId = {0, 20, 3, 8, 4, 14, 0x0E3};

// GroupListTemplate puts the address of such an array into the menu template, so the items have to
// outlive the function that opens the list and cannot be locals.
ListMenuItem sLeaderListItems[LEADER_LIST_PLAYERS];
ListMenuItem sGroupListItems[GROUP_LIST_PLAYERS];
PC_GAME_RECORD(sLeaderListItems);
PC_GAME_RECORD(sGroupListItems);

static const u8 *LG_Text(const u8 *text, u32 form)
{
    return UR_Text(text, form);
}

// --- Capacity codes ---

static u8 CapMax(u8 code)
{
    // A capacity code holds the largest group in its low four bits and the smallest group that may
    // start early in its high four. 0x25 means 2 to 5 players; 0x04 means 4 players with no early
    // start.
    return (u8)(code & 0xF);
}

static u8 CapMin(u8 code)
{
    return (u8)(code >> 4);
}

// Caps both halves at 5, the highest player count the waiting texts cover. 0x38 becomes 0x35, and
// a half that is 0 stays 0, so a code without an early start keeps that meaning.
u8 BoundedGroupSize(u8 code)
{
    u8 max = CapMax(code) > 5 ? 5 : CapMax(code);
    u8 min = CapMin(code) > 5 ? 5 : CapMin(code);
    return (u8)((min << 4) | max);
}

// Tells whether START may begin the group before it is full. With code 0x35 that is false for 2
// players and true for 3; with 0x04 it is false for every count, since a minimum of 0 rules out an
// early start.
static bool8 GroupCanStart(u8 playerCount)
{
    u8 code = sPlayerActivityGroupSize;
    return CapMin(code) != 0 && playerCount >= CapMin(code) && CapMax(code) != 0;
}

// The activity name of the current activity (empty for an unknown one).
void BufferActivityName(u8 activity)
{
    // The name goes to gStringVar1, where placeholder expansion picks it up, so this has to run
    // before the StringExpandPlaceholders call that needs it.
    if (activity < 23)
        StringCopy(gStringVar1, LG_Text(sText_ActivityName, activity));
    else
        gStringVar1[0] = EOS;
}

// dst needs room for at least WLX_NAME_SIZE + 1 bytes. The name travels as a fixed-size field, so
// the terminator is added here, before the conversion that reads the text as a string. The
// language comes from the sender's compatibility bits.
void CopyConvertedName(u8 *dst, const WlxPlayer *player)
{
    memcpy(dst, player->wlx.name, WLX_NAME_SIZE);
    dst[WLX_NAME_SIZE] = EOS;
    ConvertInternationalString(dst, (u8)(player->wlx.data.compatibility & WLX_COMPAT_LANGUAGE));
}

static bool8 IsTwoPlayerActivity(u8 activity)
{
    return activity == ACTIVITY_BATTLE_SINGLE || activity == ACTIVITY_BATTLE_DOUBLE || activity == ACTIVITY_TRADE;
}

static bool8 IsSharingActivity(u8 activity)
{
    return activity == ACTIVITY_WONDER_CARD || activity == ACTIVITY_WONDER_NEWS;
}

// --- The listening task ---

void Task_ListenForCompatiblePartners(u8 taskId)
{
    // Every entry of the incoming list is rewritten on each run. That is why the update helpers
    // may clear an entry's active flag once they have used it: a player who is still heard turns
    // up active again after the next run.
    s16 *data = gTasks[taskId].data;
    WlxIncomingPlayerList *list = PcPtrAtT<WlxIncomingPlayerList>(PcGetWords32(&data[LISTEN_TASK_LIST]));
    if (list == nullptr)
        return;
    u8 index = (u8)data[LISTEN_TASK_INDEX];
    for (u8 i = 0; i < WLX_INCOMING_PLAYERS; i++)
    {
        WlxPlayerData heard;
        memset(&heard, 0, sizeof(heard));
        Wlx_GetCompatiblePlayerData(&heard.data, heard.name, i);
        // A player with an unsuitable activity is blanked, not skipped, so that slot i is still
        // written below and cannot keep a player from an earlier run.
        if (!IsPartnerActivityAcceptable(WlxActivity(&heard.data), index))
            memset(&heard, 0, sizeof(heard));
        // The same player can be heard in more than one slot. Slot 2 is compared with slots 0 and
        // 1, which this run has already refilled, so the first slot keeps the player and the
        // repeat becomes an empty, inactive entry.
        for (u8 j = 0; j < i; j++)
            if (!ArePlayersDifferent(&list->players[j].wlx, &heard))
            {
                memset(&heard, 0, sizeof(heard));
                break;
            }
        list->players[i].wlx = heard;
        list->players[i].active = !IsWlxPlayerDataEmpty(&heard);
    }
}

// Only the address of the list is stored, so the task has to be ended before the list is freed.
// activityIndex goes to IsPartnerActivityAcceptable on each run: a member passes its link group,
// while the leader and the status search pass 0xFF. Without a free task the result is TASK_NONE
// and nothing listens.
u8 CreateTask_ListenForCompatiblePartners(WlxIncomingPlayerList *list, u8 activityIndex)
{
    u8 taskId = CreateTask(Task_ListenForCompatiblePartners, 0);
    if (taskId == TASK_NONE)
        return taskId;
    PcSetWordsPtr(&gTasks[taskId].data[LISTEN_TASK_LIST], list);
    gTasks[taskId].data[LISTEN_TASK_INDEX] = activityIndex;
    return taskId;
}

// Task ids are reused, so an id in range and active is not enough: the task function is compared
// too, and an id that now belongs to another task is left alone. The caller's id ends as TASK_NONE
// in either case, which makes a repeated call do nothing.
void EndListenTask(u8 *listenTaskId)
{
    u8 id = *listenTaskId;
    if (id < NUM_TASKS && gTasks[id].isActive && gTasks[id].func == Task_ListenForCompatiblePartners)
        DestroyTask(id);
    *listenTaskId = TASK_NONE;
}

// --- List updates ---

u8 LeaderUpdateGroupMembership(WlxPlayer *players, WlxIncomingPlayer *incoming)
{
    // The result is 2 if a member dropped out, 1 if some entry still has its new-player countdown
    // set, and 0 otherwise. A drop hides a join found in the same call, but the newcomer's
    // countdown stays set, so a later call reports it.
    u8 result = 0;
    // Entry 0 is the leader, placed there by LeaderInitLists. It is not heard over the air, so
    // checking it would mark it as leaving.
    for (u8 i = 1; i < LEADER_LIST_PLAYERS; i++)
    {
        WlxPlayer *p = &players[i];
        if (WlxPlayerScheduledAnim(p) != WLX_PLAYER_PRESENT)
            continue;
        u8 id = GetNewIncomingPlayerId(p, incoming);
        if (id == 0xFF)
        {
            // The entry stays in its place, marked as leaving, until LeaderPrunePlayerList removes
            // it. Until then the row printer leaves its row blank.
            WlxPlayerSetScheduledAnim(p, WLX_PLAYER_LEAVING);
            result = 2;
        }
        else
        {
            p->wlx = incoming[id].wlx;
            p->timeoutCounter = 1;
            // Marks the entry as used; otherwise the loop below would offer a known member to the
            // list as a newcomer.
            incoming[id].active = 0;
        }
    }
    for (u8 i = 0; i < WLX_INCOMING_PLAYERS; i++)
        if (incoming[i].active & 1)
        {
            TryAddIncomingPlayerToList(players, &incoming[i], LEADER_LIST_PLAYERS);
            // Cleared whether or not the list had room. A player who did not fit is offered again
            // once the listening task has refilled the entry.
            incoming[i].active = 0;
        }
    if (result == 2)
        return 2;
    for (u8 i = 0; i < LEADER_LIST_PLAYERS; i++)
        if (players[i].newPlayerCountdown != 0)
            return 1;
    return 0;
}

// Closes the gaps left by absent players while keeping the order, using backup as the source of
// the copy. The result becomes playerCount: the index of the first unanswered candidate, or the
// number of players present if there is none. With the leader, one member and a candidate it
// returns 2, so LeaderCandidate then points at entry 2.
u8 LeaderPrunePlayerList(WlxPlayer *players, WlxPlayer *backup)
{
    memcpy(backup, players, LEADER_LIST_PLAYERS * sizeof(WlxPlayer));
    ClearWlxPlayerList(players, LEADER_LIST_PLAYERS);
    u8 n = 0;
    for (u8 i = 0; i < LEADER_LIST_PLAYERS; i++)
        if (WlxPlayerScheduledAnim(&backup[i]) == WLX_PLAYER_PRESENT)
            players[n++] = backup[i];
    for (u8 i = 0; i < n; i++)
        if (players[i].newPlayerCountdown == NEW_PLAYER_COUNTDOWN)
            return i;
    return n;
}

// Merges the heard leaders into the member's list without moving any row. Unlike the leader's
// list, a silent player is not dropped at once but has to time out, and can come back to the same
// row. PLIST_NONE means nothing to redraw, PLIST_RECENT_UPDATE a quiet redraw and PLIST_NEW_PLAYER
// a redraw with a sound; the last change found in a call decides which is returned.
u8 GetNewLeaderCandidate(WlxPlayer *players, WlxIncomingPlayer *incoming)
{
    u8 result = PLIST_NONE;
    for (u8 i = 0; i < GROUP_LIST_PLAYERS; i++)
    {
        WlxPlayer *p = &players[i];
        u8 anim = WlxPlayerScheduledAnim(p);
        if (anim == WLX_PLAYER_EMPTY)
            continue;
        u8 id = GetNewIncomingPlayerId(p, incoming);
        if (id == 0xFF)
        {
            // A row already marked as leaving stops counting, so its departure is reported once
            // and not on every later call.
            if (anim != WLX_PLAYER_LEAVING)
            {
                p->timeoutCounter++;
                if (p->timeoutCounter > LEADER_HEARD_FOR)
                {
                    WlxPlayerSetScheduledAnim(p, WLX_PLAYER_LEAVING);
                    result = PLIST_RECENT_UPDATE;
                }
            }
            continue;
        }
        if (anim == WLX_PLAYER_PRESENT)
        {
            // A present leader whose data has changed is treated like a new one: the row takes the
            // new data and turns green again for a full countdown.
            if (ArePlayerDataDifferent(&p->wlx, &incoming[id].wlx))
            {
                p->wlx = incoming[id].wlx;
                p->newPlayerCountdown = NEW_PLAYER_COUNTDOWN;
                result = PLIST_NEW_PLAYER;
            }
            else if (p->newPlayerCountdown != 0)
            {
                p->newPlayerCountdown--;
                if (p->newPlayerCountdown == 0)
                    result = PLIST_RECENT_UPDATE;
            }
        }
        else
        {
            // The row was marked as leaving and its leader is heard again, so it is brought back
            // in the same place with fresh data.
            p->wlx = incoming[id].wlx;
            WlxPlayerSetScheduledAnim(p, WLX_PLAYER_PRESENT);
            p->newPlayerCountdown = NEW_PLAYER_COUNTDOWN;
            result = PLIST_NEW_PLAYER;
        }
        // Reset whenever the leader is heard, so the counter measures one unbroken silence and not
        // the sum of short gaps.
        p->timeoutCounter = 0;
        incoming[id].active = 0;
    }
    for (u8 i = 0; i < WLX_INCOMING_PLAYERS; i++)
        if ((incoming[i].active & 1) && TryAddIncomingPlayerToList(players, &incoming[i], GROUP_LIST_PLAYERS))
        {
            incoming[i].active = 0;
            result = PLIST_NEW_PLAYER;
        }
    return result;
}

// Returns 0 if joining may go on, otherwise the number of the reason, which the caller turns into
// a text form by subtracting 1. Only trades are checked, and a leader whose version field is 4 or
// 5 passes without a look at the flags. For the others the player's own save flag is tested first
// (1), then the leader's broadcast flag (2), so 1 is returned when both are missing.
u8 IsTryingToTradeAcrossVersionTooSoon(const WlxPlayer *leader, u8 activity)
{
    if (activity != ACTIVITY_TRADE)
        return 0;
    u32 compat = leader->wlx.data.compatibility;
    u32 version = (compat & WLX_COMPAT_VERSION_MASK) >> WLX_COMPAT_VERSION_SHIFT;
    if (version == 4 || version == 5)
        return 0;
    if (!(gSaveBlock2Ptr->specialSaveWarpFlags & 0x80))
        return 1;
    if (!(compat & WLX_COMPAT_CAN_LINK_NATIONALLY))
        return 2;
    return 0;
}

// --- Windows and lists ---

static void PrintIdAt(u8 windowId, u16 trainerId, u8 x, u8 y, u8 color)
{
    u8 buf[12];
    PrintUnionRoomText(windowId, 0, sText_ID, x, y, color);
    // Five digits hold any 16-bit id, as the largest is 65535. Shorter ids are padded, so 42
    // prints as 00042 and the columns line up.
    ConvertIntToDecimalStringN(buf, trainerId, STR_CONV_MODE_LEADING_ZEROS, 5);
    PrintUnionRoomText(windowId, 0, buf, (u8)(x + 16), y, color);
}

static void PrintGroupCandidateOnWindow(u8 windowId, u8 x, u8 y, const WlxPlayer *p, u8 color)
{
    u8 name[WLX_NAME_SIZE + 4];
    CopyConvertedName(name, p);
    PrintUnionRoomText(windowId, 2, name, x, y, color);
    PrintIdAt(windowId, WlxTrainerId16(&p->wlx.data), (u8)(x + 71), y, color);
}

// The list menu calls this for each row it draws and passes the item's id, which GroupListTemplate
// sets to the player's index. The callback has no argument for the record, so it goes through
// sLeader and draws nothing while that is null. Absent players leave a blank row. A green row is a
// candidate still waiting for an answer, since accepting one sets the countdown to 0.
void ItemPrintFunc_PossibleGroupMembers(u8 windowId, u32 itemIndex, u8 y)
{
    if (sLeader == nullptr || itemIndex >= LEADER_LIST_PLAYERS)
        return;
    WlxPlayer *players = PcPtrAtT<WlxPlayer>(sLeader->playerList);
    if (players == nullptr)
        return;
    const WlxPlayer *p = &players[itemIndex];
    if (WlxPlayerScheduledAnim(p) != WLX_PLAYER_PRESENT)
        return;
    PrintGroupCandidateOnWindow(windowId, 0, y, p, p->newPlayerCountdown != 0 ? UR_COLOR_GREEN : UR_COLOR_DEFAULT);
}

// The order of the tests is the priority: a group that has started is white even if it is also new
// or flagged red. GroupHandleChooseLeader refuses started groups by the same WlxStartedActivity
// test.
static u8 GetGroupListTextColor(const WlxPlayer *p)
{
    if (WlxStartedActivity(&p->wlx.data))
        return UR_COLOR_WHITE;
    if (p->flags & WLX_PLAYER_RED_TEXT)
        return UR_COLOR_RED;
    if (p->newPlayerCountdown != 0)
        return UR_COLOR_GREEN;
    return UR_COLOR_DEFAULT;
}

// A member-list row: its number, and a present leader's name and id.
static void PrintGroupMemberOnWindow(u8 windowId, u8 y, const WlxPlayer *p, u32 index)
{
    u8 color = GetGroupListTextColor(p);
    u8 buf[8];
    // Rows are numbered from one, so index 0 prints as 01 and a colon. The conversion returns the
    // position of the terminator, which the colon overwrites before a new terminator follows.
    u8 *end = ConvertIntToDecimalStringN(buf, (s32)index + 1, STR_CONV_MODE_LEADING_ZEROS, 2);
    end[0] = CHAR_COLON;
    end[1] = EOS;
    PrintUnionRoomText(windowId, 0, buf, 8, y, color);
    // The number above is printed for every row, so empty rows still show their place; name and id
    // need a present leader whose activity lies below IN_UNION_ROOM.
    if (WlxPlayerScheduledAnim(p) == WLX_PLAYER_PRESENT && WlxActivity(&p->wlx.data) < IN_UNION_ROOM)
    {
        u8 name[WLX_NAME_SIZE + 4];
        CopyConvertedName(name, p);
        PrintUnionRoomText(windowId, 2, name, 26, y, color);
        PrintIdAt(windowId, WlxTrainerId16(&p->wlx.data), 103, y, color);
    }
}

// Counterpart of the leader's row printer that finds its list through sGroup, so the member's
// record has to be published there before the menu opens.
void ListMenuItemPrintFunc_UnionRoomGroups(u8 windowId, u32 itemIndex, u8 y)
{
    if (sGroup == nullptr || itemIndex >= GROUP_LIST_PLAYERS)
        return;
    WlxPlayerList *list = PcPtrAtT<WlxPlayerList>(sGroup->playerList);
    if (list == nullptr)
        return;
    PrintGroupMemberOnWindow(windowId, y, &list->players[itemIndex], itemIndex);
}

// Labels are empty because the print callback draws the whole row. Each item's id equals its
// index, so the value ListMenu_ProcessInput returns for a chosen row can be used directly as a
// player index. The caller still has to set windowId before ListMenuInit.
ListMenuTemplate GroupListTemplate(ListMenuItem *items, u16 count, u16 shown, ListMenuItemPrintFunc print)
{
    // Static because the items keep its address long after this function has returned.
    static const u8 sEmptyLabel[1] = {EOS};
    for (u16 i = 0; i < count; i++)
        items[i] = {PcAddrOf(sEmptyLabel), (s32)i};
    ListMenuTemplate t{};
    t.items = PcAddrOf(items);
    t.itemPrintFunc = PcAddrOf(reinterpret_cast<const void *>(print));
    t.totalItems = count;
    t.maxShowed = shown;
    t.item_X = 0;
    t.upText_Y = 1;
    t.cursorPal = 2;
    t.fillValue = 1;
    t.cursorShadowPal = 3;
    t.fontId = 2;
    t.cursorKind = 1;
    return t;
}

// May return WINDOW_NONE. Callers store the result as it is, since CloseWindow ignores that value,
// but they have to test it before printing into the window.
static u8 OpenWindow(const WindowTemplate *t)
{
    u8 id = (u8)AddWindow(t);
    if (id == WINDOW_NONE)
        return id;
    DrawStdWindowFrame(id, FALSE);
    FillWindowPixelBuffer(id, PIXEL_FILL(1));
    PutWindowTilemap(id);
    return id;
}

// Frame and tilemap are cleared first, because both need the window that RemoveWindow gives up.
// The id is then reset, so closing twice does nothing.
static void CloseWindow(u8 *windowId)
{
    if (*windowId == WINDOW_NONE)
        return;
    ClearStdWindowAndFrame(*windowId, FALSE);
    ClearWindowTilemap(*windowId);
    RemoveWindow(*windowId);
    *windowId = WINDOW_NONE;
}

// Has to run before the list's window is closed, since the menu task draws into that window. The
// two null arguments mean that the scroll position is not handed back.
void CloseLinkGroupList(u8 *listTaskId)
{
    if (*listTaskId < NUM_TASKS && gTasks[*listTaskId].isActive)
        DestroyListMenuTask(*listTaskId, nullptr, nullptr);
    *listTaskId = TASK_NONE;
}

void RedrawLinkGroupList(u8 listTaskId)
{
    if (listTaskId < NUM_TASKS && gTasks[listTaskId].isActive)
        RedrawListMenu(listTaskId);
}

// The player-count window's row for a capacity code (-1: the window stays blank).
static s32 PlayersNeededRow(u8 code)
{
    // Each known code has a row of five texts, one for each player count. The match is on the
    // whole code, so another pair of limits needs its own case and its own row of texts.
    switch (code)
    {
    case 0x02:
        return 0;
    case 0x04:
        return 1;
    case 0x25:
        return 2;
    case 0x35:
        return 3;
    }
    return -1;
}

// Picks the text by row and count: code 0x25 with 3 players gives row 2, so form 2 * 5 + 3 - 1 =
// 12. An unknown code or a count outside 1 to 5 gives null, which callers have to expect.
const u8 *GetNumPlayersWaitingForText(u8 capacityCode, u32 playerCount)
{
    s32 row = PlayersNeededRow(capacityCode);
    if (row < 0 || playerCount < 1 || playerCount > 5)
        return nullptr;
    return LG_Text(gTexts_UR_PlayersNeededOrMode, (u32)row * 5 + playerCount - 1);
}

static void PrintNumPlayersWaitingForMsg(u8 windowId, u8 capacityCode, u32 playerCount)
{
    if (windowId == WINDOW_NONE)
        return;
    // Cleared before the lookup, so that a null text leaves the window blank and not showing the
    // previous count.
    FillWindowPixelBuffer(windowId, PIXEL_FILL(1));
    const u8 *text = GetNumPlayersWaitingForText(capacityCode, playerCount);
    if (text != nullptr)
        PrintUnionRoomText(windowId, 2, text, 0, 1, UR_COLOR_DEFAULT);
    CopyWindowToVram(windowId, COPYWIN_GFX);
}

// --- The leader ---

WirelessLink_Leader *LeaderOf(u8 taskId)
{
    // The record is laid over the task's data words, so WirelessLink_Leader must not outgrow them,
    // and the pointer is dead once the task is destroyed.
    return reinterpret_cast<WirelessLink_Leader *>(gTasks[taskId].data);
}

WlxPlayer *LeaderPlayers(WirelessLink_Leader *leader)
{
    return PcPtrAtT<WlxPlayer>(leader->playerList);
}

static WlxIncomingPlayer *LeaderIncoming(WirelessLink_Leader *leader)
{
    WlxIncomingPlayerList *list = PcPtrAtT<WlxIncomingPlayerList>(leader->incomingPlayerList);
    return list != nullptr ? list->players : nullptr;
}

// Chooses the wording of the question: form 2 for sharing cards or news, 0 for activities with a
// single partner and 1 for larger groups.
static const u8 *Leader_GetAcceptNewMemberPrompt(u8 activity)
{
    if (IsSharingActivity(activity))
        return LG_Text(sText_AcceptNewMember, 2);
    if (IsTwoPlayerActivity(activity))
        return LG_Text(sText_AcceptNewMember, 0);
    return LG_Text(sText_AcceptNewMember, 1);
}

// The order matters: the menu goes before its window, and the listening task before the incoming
// list it writes to. Window ids, task ids and addresses are reset on the way, so nothing later can
// reach a closed window or a freed list through the record.
static void Leader_DestroyResources(WirelessLink_Leader *leader)
{
    CloseWindow(&leader->nPlayerModeWindowId);
    CloseLinkGroupList(&leader->listTaskId);
    CloseWindow(&leader->listWindowId);
    CloseWindow(&leader->bButtonCancelWindowId);
    EndListenTask(&leader->listenTaskId);
    Free(PcPtrAt(leader->playerListBackup));
    Free(PcPtrAt(leader->playerList));
    Free(PcPtrAt(leader->incomingPlayerList));
    leader->playerListBackup = 0;
    leader->playerList = 0;
    leader->incomingPlayerList = 0;
}

// The candidate (or newest member): entry playerCount of the list.
WlxPlayer *LeaderCandidate(WirelessLink_Leader *leader)
{
    // playerCount includes the leader, so it is also the index of the first entry not yet
    // accepted: with the leader alone, the candidate is entry 1. When the list is full the index
    // would run past the end, so entry 0 is used instead.
    return &LeaderPlayers(leader)[leader->playerCount < LEADER_LIST_PLAYERS ? leader->playerCount : 0];
}

// On a join, the question is expanded into gStringVar4 here because joinedState only prints it.
// The join is reported on every call until the candidate is answered, so leaving the waiting state
// also keeps the sound from repeating. With result 0 the state stays as it is.
u8 Leader_SetStateIfMemberListChanged(WirelessLink_Leader *leader, u8 joinedState, u8 droppedState)
{
    u8 result = LeaderUpdateGroupMembership(LeaderPlayers(leader), LeaderIncoming(leader));
    if (result == 1)
    {
        PlaySE(SE_PC_LOGIN);
        RedrawLinkGroupList(leader->listTaskId);
        CopyConvertedName(gStringVar1, LeaderCandidate(leader));
        StringExpandPlaceholders(gStringVar4, Leader_GetAcceptNewMemberPrompt(sPlayerCurrActivity));
        leader->state = joinedState;
    }
    else if (result == 2)
    {
        WlxSetStatus(WLX_STATUS_OK, 0);
        RedrawLinkGroupList(leader->listTaskId);
        leader->state = droppedState;
    }
    return result;
}

// The three addresses are stored even if an allocation failed, so that Leader_DestroyResources can
// free the ones that succeeded. The caller has to move to a shutdown state on FALSE.
bool8 AllocLeaderLists(WirelessLink_Leader *leader)
{
    void *incoming = Alloc(sizeof(WlxIncomingPlayerList));
    void *players = Alloc(LEADER_LIST_PLAYERS * sizeof(WlxPlayer));
    void *backup = Alloc(LEADER_LIST_PLAYERS * sizeof(WlxPlayer));
    leader->incomingPlayerList = PcAddrOf(incoming);
    leader->playerList = PcAddrOf(players);
    leader->playerListBackup = PcAddrOf(backup);
    return incoming != nullptr && players != nullptr && backup != nullptr;
}

// Makes the leader entry 0, present and with a countdown of 0, so that it is neither drawn green
// nor mistaken for a candidate by the update and prune helpers.
void LeaderInitLists(WirelessLink_Leader *leader)
{
    WlxPlayer *players = LeaderPlayers(leader);
    ClearIncomingPlayerList(LeaderIncoming(leader));
    ClearWlxPlayerList(players, LEADER_LIST_PLAYERS);
    ClearWlxPlayerList(PcPtrAtT<WlxPlayer>(leader->playerListBackup), LEADER_LIST_PLAYERS);
    CopyHostWlxGameDataAndUsername(&players[0].wlx.data, players[0].wlx.name);
    players[0].timeoutCounter = 0;
    WlxPlayerSetScheduledAnim(&players[0], WLX_PLAYER_PRESENT);
    players[0].newPlayerCountdown = 0;
}

static void LeaderPrintUnavailable(WirelessLink_Leader *leader, bool8 otherTrainerForm, u8 next)
{
    if (PrintOnTextbox(&leader->textState, LG_Text(sText_MemberUnavailable, otherTrainerForm ? 1 : 0)))
        leader->state = next;
}

// Ends the machine when no activity follows: the waiting script goes on and finds the outcome in
// gSpecialVar_Result. Lists and windows must already be gone, because their ids and addresses
// vanish with the task.
static void LeaderEnd(u8 taskId, u16 result)
{
    ScriptContext_Enable();
    DestroyTask(taskId);
    gSpecialVar_Result = result;
    sLeader = nullptr;
    sWirelessLinkMain = nullptr;
}

// Works on one state per call. The usual round is: wait for players, ask about a candidate, send
// the answer, prune or extend the list, and wait again, until the group is full or START is
// pressed. The members are then confirmed, checked once more and linked. Text states repeat until
// PrintOnTextbox reports that the message is finished.
void Task_TryBecomeLinkLeader(u8 taskId)
{
    WirelessLink_Leader *leader = LeaderOf(taskId);
    // Read before the switch, so during LL_STATE_INIT it still holds the earlier value; that state
    // uses sPlayerActivityGroupSize directly after setting it.
    u8 code = sPlayerActivityGroupSize;
    switch (leader->state)
    {
    case LL_STATE_INIT:
    {
        u16 group = gSpecialVar_0x8004;
        // The low byte is the activity and the next byte the capacity code: a word of 0x3501 would
        // give activity 1 and code 0x35. A group number out of range gives 0 for both.
        u32 word = group < NUM_LINK_GROUP_TYPES ? sLinkGroupToActivityAndCapacity[group] : 0;
        sPlayerCurrActivity = (u8)word;
        sPlayerActivityGroupSize = BoundedGroupSize((u8)(word >> 8));
        SetHostWlxGameData(sPlayerCurrActivity, 0, FALSE);
        // Has to come before OpenLink, which chooses between the wireless adapter and the cable by
        // this setting.
        SetWirelessCommType1();
        OpenLink();
        InitializeWlxLinkManager_LinkLeader(CapMax(sPlayerActivityGroupSize));
        leader->state = LL_STATE_INIT2;
        break;
    }
    case LL_STATE_INIT2:
    {
        if (!AllocLeaderLists(leader))
        {
            leader->state = LL_STATE_SHUTDOWN_AND_FAIL;
            break;
        }
        LeaderInitLists(leader);
        leader->listenTaskId =
            CreateTask_ListenForCompatiblePartners(PcPtrAtT<WlxIncomingPlayerList>(leader->incomingPlayerList), 0xFF);
        leader->bButtonCancelWindowId = OpenWindow(&sWindowTemplate_BButtonCancel);
        if (leader->bButtonCancelWindowId != WINDOW_NONE)
        {
            PrintUnionRoomText(leader->bButtonCancelWindowId, 2, sText_BCancel, 8, 1, UR_COLOR_CANCEL);
            CopyWindowToVram(leader->bButtonCancelWindowId, COPYWIN_GFX);
        }
        leader->listWindowId = OpenWindow(&sWindowTemplate_PlayerList);
        ListMenuTemplate t = GroupListTemplate(sLeaderListItems, LEADER_LIST_PLAYERS, LEADER_LIST_PLAYERS,
                                               ItemPrintFunc_PossibleGroupMembers);
        t.windowId = leader->listWindowId;
        // Without a window no menu is made. The TASK_NONE stored instead is ignored by the redraw
        // and close helpers, so the remaining states need no test of their own.
        leader->listTaskId = leader->listWindowId != WINDOW_NONE ? ListMenuInit(&t, 0, 0) : TASK_NONE;
        leader->nPlayerModeWindowId = OpenWindow(&sWindowTemplate_NumPlayerMode);
        // The leader counts as the first player, in line with entry 0 of the list.
        leader->playerCount = 1;
        leader->state = LL_STATE_GET_AWAITING_PLAYERS_TEXT;
        break;
    }
    case LL_STATE_GET_AWAITING_PLAYERS_TEXT:
        BufferActivityName(sPlayerCurrActivity);
        StringExpandPlaceholders(gStringVar4, GroupCanStart(leader->playerCount) ? sText_AwaitingLinkPressStart
                                                                                 : sText_AwaitingCommunication);
        PrintNumPlayersWaitingForMsg(leader->nPlayerModeWindowId, code, leader->playerCount);
        leader->state = LL_STATE_PRINT_AWAITING_PLAYERS;
        break;
    case LL_STATE_PRINT_AWAITING_PLAYERS:
        if (PrintOnTextbox(&leader->textState, gStringVar4))
            leader->state = LL_STATE_AWAIT_PLAYERS;
        break;
    case LL_STATE_AWAIT_PLAYERS:
        Leader_SetStateIfMemberListChanged(leader, LL_STATE_ACCEPT_NEW_MEMBER_PROMPT, LL_STATE_MEMBER_LEFT);
        if (gMain.newKeys & B_BUTTON)
        {
            // A leader who is alone leaves at once. With members present, a group that must be
            // filled asks first, while one with a minimum size shows that the mode will be
            // cancelled and then shuts down.
            if (leader->playerCount == 1)
                leader->state = LL_STATE_SHUTDOWN_AND_FAIL;
            else if (CapMin(code) == 0)
                leader->state = LL_STATE_CANCEL_PROMPT;
            else
                leader->state = LL_STATE_CANCEL_WITH_MSG;
        }
        // START counts only when the minimum is reached and the link to every child is up; the
        // slots are then finalized before the leader is asked to confirm the members.
        if (GroupCanStart(leader->playerCount) && IsWlxCommunicatingWithAllChildren() &&
            (gMain.newKeys & START_BUTTON))
        {
            leader->state = LL_STATE_MEMBERS_OK_PROMPT;
            LinkWlx_StopManagerAndFinalizeSlots();
        }
        // The membership check and the buttons above may already have chosen another state, so
        // disconnecting starts only if none of them did.
        if (leader->state == LL_STATE_AWAIT_PLAYERS && WlxTryDisconnectLeavingChildren())
            leader->state = LL_STATE_WAIT_DISCONNECT_CHILD;
        break;
    case LL_STATE_WAIT_DISCONNECT_CHILD:
        // Stays in this state while children are still being disconnected; the list is pruned only
        // afterwards, and playerCount is taken from the pruned list.
        if (!WlxTryDisconnectLeavingChildren())
        {
            leader->playerCount =
                LeaderPrunePlayerList(LeaderPlayers(leader), PcPtrAtT<WlxPlayer>(leader->playerListBackup));
            leader->state = LL_STATE_AWAIT_PLAYERS;
        }
        break;
    case LL_STATE_MEMBER_LEFT:
        if (PrintOnTextbox(&leader->textState,
                           LG_Text(sText_MemberUnavailable, (sPlayerCurrActivity & 0xF) == 2 ? 0 : 1)))
        {
            leader->playerCount =
                LeaderPrunePlayerList(LeaderPlayers(leader), PcPtrAtT<WlxPlayer>(leader->playerListBackup));
            RedrawLinkGroupList(leader->listTaskId);
            leader->state = LL_STATE_GET_AWAITING_PLAYERS_TEXT;
        }
        break;
    case LL_STATE_ACCEPT_NEW_MEMBER_PROMPT:
        if (PrintOnTextbox(&leader->textState, gStringVar4))
            leader->state = LL_STATE_ACCEPT_NEW_MEMBER_PROMPT_HANDLE_INPUT;
        break;
    case LL_STATE_ACCEPT_NEW_MEMBER_PROMPT_HANDLE_INPUT:
    {
        WlxPlayer *candidate = LeaderCandidate(leader);
        u16 id = WlxTrainerId16(&candidate->wlx.data);
        s8 input = UnionRoomHandleYesNo(&leader->textState, HasTrainerLeftPartnersList(id, candidate->wlx.name));
        // -2 means that the question is still open. -3 means that it closed without an answer
        // because the candidate has already left, so no reply is sent and only the disconnect
        // remains.
        if (input == -2)
            break;
        if (input == -3)
        {
            leader->state = LL_STATE_WAIT_DISCONNECT_CHILD;
            break;
        }
        if (input == 0)
        {
            LoadWirelessStatusIndicatorSpriteGfx();
            CreateWirelessStatusIndicatorSprite(0, 0);
            // Kept in the record because sending takes several frames, and the next state needs to
            // know which answer was delivered. Both No and the B button count as a refusal.
            leader->joinRequestAnswer = WLX_STATUS_JOIN_OK;
        }
        else
        {
            leader->joinRequestAnswer = WLX_STATUS_JOIN_REFUSED;
        }
        SendWlxStatusToPartner(leader->joinRequestAnswer, id, candidate->wlx.name);
        leader->state = LL_STATE_UPDATE_AFTER_JOIN_REQUEST;
        break;
    }
    case LL_STATE_UPDATE_AFTER_JOIN_REQUEST:
    {
        WlxPlayer *candidate = LeaderCandidate(leader);
        u16 id = WlxTrainerId16(&candidate->wlx.data);
        // 0 means still sending, so the state repeats. 1 means the answer arrived and takes
        // effect; 2 means it could not be delivered, so it is dropped and the leader goes back to
        // waiting.
        u8 sent = WaitSendWlxStatusToPartner(id, candidate->wlx.name);
        if (sent == 2)
        {
            WlxSetStatus(WLX_STATUS_OK, 0);
            leader->state = LL_STATE_GET_AWAITING_PLAYERS_TEXT;
            leader->joinRequestAnswer = 0;
        }
        else if (sent == 1)
        {
            if (leader->joinRequestAnswer == WLX_STATUS_JOIN_OK)
            {
                // The countdown is cleared before playerCount goes up: the candidate is found
                // through playerCount, and an entry with a full countdown would still be taken for
                // an unanswered candidate by the next prune.
                candidate->newPlayerCountdown = 0;
                RedrawLinkGroupList(leader->listTaskId);
                leader->playerCount++;
                if (leader->playerCount == CapMax(code))
                {
                    // A full group with a minimum size, or one of four, goes to the members
                    // question. A pair does not need it: with code 0x02 the second player fills
                    // the group, so only the confirmation text and a short delay follow.
                    if (CapMin(code) != 0 || leader->playerCount == 4)
                    {
                        leader->state = LL_STATE_MEMBERS_OK_PROMPT;
                    }
                    else
                    {
                        CopyConvertedName(gStringVar1, candidate);
                        StringExpandPlaceholders(gStringVar4, sText_OkSentTo);
                        leader->state = LL_STATE_ACCEPTED_FINAL_MEMBER;
                    }
                    LinkWlx_StopManagerAndFinalizeSlots();
                    PrintNumPlayersWaitingForMsg(leader->nPlayerModeWindowId, code, leader->playerCount);
                }
                else
                {
                    leader->state = LL_STATE_GET_AWAITING_PLAYERS_TEXT;
                }
            }
            else
            {
                RequestDisconnectSlotByTrainerNameAndId(candidate->wlx.name, id);
                // A refused candidate is blanked and pruned right away, so its row disappears and
                // playerCount again points at the next free entry.
                ClearWlxPlayerList(candidate, 1);
                leader->playerCount =
                    LeaderPrunePlayerList(LeaderPlayers(leader), PcPtrAtT<WlxPlayer>(leader->playerListBackup));
                RedrawLinkGroupList(leader->listTaskId);
                leader->state = LL_STATE_GET_AWAITING_PLAYERS_TEXT;
            }
            leader->joinRequestAnswer = 0;
        }
        break;
    }
    case LL_STATE_ACCEPTED_FINAL_MEMBER:
        if (PrintOnTextbox(&leader->textState, gStringVar4))
            leader->state = LL_STATE_WAIT_AND_CONFIRM_MEMBERS;
        break;
    case LL_STATE_WAIT_AND_CONFIRM_MEMBERS:
        // Leaves the final message on screen for 121 calls if the timer starts at 0, since it is
        // raised before the test.
        if (++leader->delayTimerAfterOk > 120)
            leader->state = LL_STATE_CONFIRMED_MEMBERS;
        break;
    case LL_STATE_MEMBERS_OK_PROMPT:
        if (PrintOnTextbox(&leader->textState, sText_AreTheseMembersOk))
            leader->state = LL_STATE_MEMBERS_OK_PROMPT_HANDLE_INPUT;
        break;
    case LL_STATE_MEMBERS_OK_PROMPT_HANDLE_INPUT:
        switch (UnionRoomHandleYesNo(&leader->textState, FALSE))
        {
        case 0:
            leader->state = LL_STATE_CONFIRMED_MEMBERS;
            break;
        case 1:
        case -1:
            leader->state = CapMin(code) == 0 ? LL_STATE_CANCEL_PROMPT : LL_STATE_CANCEL_WITH_MSG;
            break;
        }
        break;
    case LL_STATE_CONFIRMED_MEMBERS:
        // Last look at the members before the link is completed. If one has dropped out since the
        // confirmation, the whole group is given up; a newcomer still waiting does not matter
        // here.
        if (LeaderUpdateGroupMembership(LeaderPlayers(leader), LeaderIncoming(leader)) == 2)
        {
            WlxSetStatus(WLX_STATUS_OK, 0);
            leader->state = LL_STATE_SHUTDOWN_AND_FAIL;
        }
        else
        {
            leader->state = LL_STATE_FINAL_MEMBER_CHECK;
        }
        break;
    case LL_STATE_FINAL_MEMBER_CHECK:
        if (!LmanAcceptSlotFlagIsNotZero())
            leader->state = LL_STATE_MEMBER_DISCONNECTED;
        else if (WaitWlxState(FALSE))
            leader->state = LL_STATE_TRY_START_ACTIVITY;
        break;
    case LL_STATE_CANCEL_PROMPT:
        if (PrintOnTextbox(&leader->textState, sText_CancelModeWithMembers))
            leader->state = LL_STATE_CANCEL_PROMPT_HANDLE_INPUT;
        break;
    case LL_STATE_CANCEL_PROMPT_HANDLE_INPUT:
        switch (UnionRoomHandleYesNo(&leader->textState, FALSE))
        {
        case 0:
            leader->state = LL_STATE_SHUTDOWN_AND_FAIL;
            break;
        case 1:
        case -1:
            // With a minimum of 0 the code is nothing but the maximum, so comparing it with
            // playerCount asks whether the group is full: 4 players against 0x04. A full group, or
            // one with a minimum size, returns to the members question; otherwise the leader goes
            // on waiting for players.
            if (CapMin(code) != 0 || leader->playerCount == code)
                leader->state = LL_STATE_MEMBERS_OK_PROMPT;
            else
                leader->state = LL_STATE_GET_AWAITING_PLAYERS_TEXT;
            break;
        }
        break;
    case LL_STATE_SHUTDOWN_AND_RETRY:
    case LL_STATE_SHUTDOWN_AND_FAIL:
        DestroyWirelessStatusIndicatorSprite();
        LinkWlx_Shutdown();
        Leader_DestroyResources(leader);
        // The step up leads from each shutdown state to its own ending, RETRY or FAILED, so each
        // pair has to stay adjacent and in this order in the enumeration.
        leader->state++;
        break;
    case LL_STATE_RETRY:
        LeaderEnd(taskId, LINK_GROUP_RESULT_RETRY);
        break;
    case LL_STATE_FAILED:
        LeaderEnd(taskId, LINK_GROUP_RESULT_CANCELLED);
        break;
    case LL_STATE_TRY_START_ACTIVITY:
        if (WlxHasErrored())
        {
            leader->state = LL_STATE_MEMBER_DISCONNECTED;
        }
        else if (gReceivedRemoteLinkPlayers)
        {
            // The players' data has been exchanged, so the group is marked as locked in and the
            // script task takes over. Only the lobby's windows, tasks and lists are released; the
            // link stays open for the activity, unlike in the shutdown states.
            UpdateGameData_GroupLockedIn(TRUE);
            CreateTask_RunScriptAndFadeToActivity();
            Leader_DestroyResources(leader);
            DestroyTask(taskId);
            sLeader = nullptr;
            sWirelessLinkMain = nullptr;
        }
        break;
    case LL_STATE_MEMBER_DISCONNECTED:
        LeaderPrintUnavailable(leader, CapMax(code) == 2 && CapMin(code) == 0, LL_STATE_SHUTDOWN_AND_RETRY);
        break;
    case LL_STATE_CANCEL_WITH_MSG:
        if (PrintOnTextbox(&leader->textState, sText_ModeWillBeCancelled))
            leader->state = LL_STATE_SHUTDOWN_AND_FAIL;
        break;
    default:
        // A state this machine never sets: end as cancelled.
        leader->state = LL_STATE_SHUTDOWN_AND_FAIL;
        break;
    }
}

// Only starts the task, so its return value of 0 says nothing about the outcome, which arrives
// later in gSpecialVar_Result.
u16 TryBecomeLinkLeader(void)
{
    u8 taskId = CreateTask(Task_TryBecomeLinkLeader, 0);
    if (taskId == TASK_NONE)
        return 0;
    memset(gTasks[taskId].data, 0, sizeof(gTasks[taskId].data));
    WirelessLink_Leader *leader = LeaderOf(taskId);
    // After the memset these ids would be 0, which is a valid window or task. Setting them to the
    // NONE values keeps an early shutdown from closing something that belongs to other code.
    leader->listWindowId = leader->bButtonCancelWindowId = leader->nPlayerModeWindowId = WINDOW_NONE;
    leader->listTaskId = leader->listenTaskId = TASK_NONE;
    sWirelessLinkMain = leader;
    sLeader = leader;
    leader->state = LL_STATE_INIT;
    gSpecialVar_Result = 0;
    return 0;
}

// --- The member ---

WirelessLink_Group *GroupOf(u8 taskId)
{
    return reinterpret_cast<WirelessLink_Group *>(gTasks[taskId].data);
}

WlxPlayer *GroupPlayers(WirelessLink_Group *group)
{
    WlxPlayerList *list = PcPtrAtT<WlxPlayerList>(group->playerList);
    return list != nullptr ? list->players : nullptr;
}

WlxIncomingPlayer *GroupIncoming(WirelessLink_Group *group)
{
    WlxIncomingPlayerList *list = PcPtrAtT<WlxIncomingPlayerList>(group->incomingPlayerList);
    return list != nullptr ? list->players : nullptr;
}

bool8 AllocGroupLists(WirelessLink_Group *group)
{
    void *incoming = Alloc(sizeof(WlxIncomingPlayerList));
    void *players = Alloc(sizeof(WlxPlayerList));
    group->incomingPlayerList = PcAddrOf(incoming);
    group->playerList = PcAddrOf(players);
    return incoming != nullptr && players != nullptr;
}

void FreeGroupLists(WirelessLink_Group *group)
{
    Free(PcPtrAt(group->playerList));
    Free(PcPtrAt(group->incomingPlayerList));
    group->playerList = 0;
    group->incomingPlayerList = 0;
}

void ClearGroupLists(WirelessLink_Group *group)
{
    ClearIncomingPlayerList(GroupIncoming(group));
    ClearWlxPlayerList(GroupPlayers(group), GROUP_LIST_PLAYERS);
}

// Looked up again on every call of the member's task, so gSpecialVar_0x8004 has to keep its value
// for as long as the task runs. A number out of range gives activity 0.
static u8 GroupActivity(void)
{
    u16 group = gSpecialVar_0x8004;
    return group < NUM_LINK_GROUP_TYPES ? sLinkGroupToURoomActivity[group] : 0;
}

void PrintPlayerNameAndIdOnWindow(u8 windowId)
{
    if (windowId == WINDOW_NONE)
        return;
    PrintUnionRoomText(windowId, 2, gSaveBlock2Ptr->playerName, 0, 1, UR_COLOR_DEFAULT);
    // Joins the two low bytes of the trainer id, lowest first: 0x39 and 0x30 give 0x3039, printed
    // as 12345.
    u16 id = (u16)(gSaveBlock2Ptr->playerTrainerId[0] | (gSaveBlock2Ptr->playerTrainerId[1] << 8));
    PrintIdAt(windowId, id, 0, 17, UR_COLOR_DEFAULT);
    CopyWindowToVram(windowId, COPYWIN_GFX);
}

static void Group_DestroyResources(WirelessLink_Group *group)
{
    CloseWindow(&group->playerNameAndIdWindowId);
    CloseLinkGroupList(&group->listTaskId);
    CloseWindow(&group->listWindowId);
    CloseWindow(&group->bButtonCancelWindowId);
    EndListenTask(&group->listenTaskId);
    FreeGroupLists(group);
}

// Remembers the chosen row in leaderId for ChosenLeader. This works because rows do not move and
// the list is no longer updated after the choice. The activity is announced before the task that
// connects to the leader by name and id is started.
static void AskToJoinWlxGroup(WirelessLink_Group *group, u8 index)
{
    WlxPlayer *leader = &GroupPlayers(group)[index];
    group->leaderId = index;
    LoadWirelessStatusIndicatorSpriteGfx();
    CreateWirelessStatusIndicatorSprite(0, 0);
    RedrawLinkGroupList(group->listTaskId);
    CopyConvertedName(gStringVar1, leader);
    UpdateGameData_SetActivity(GroupActivity(), 0, TRUE);
    CreateTask_WlxReconnectWithParent(leader->wlx.name, WlxTrainerId16(&leader->wlx.data));
}

static bool8 IsGroupActivity(u8 activity)
{
    return activity == ACTIVITY_BATTLE_MULTI || activity == ACTIVITY_JUMP || activity == ACTIVITY_VEZEV ||
           activity == ACTIVITY_BERRY_PICK;
}

// The activities whose start follows a member's link-up.
static bool8 IsStartableActivity(u8 activity)
{
    switch (activity)
    {
    case ACTIVITY_BATTLE_SINGLE:
    case ACTIVITY_BATTLE_DOUBLE:
    case ACTIVITY_BATTLE_MULTI:
    case ACTIVITY_TRADE:
    case ACTIVITY_CHAT:
    case ACTIVITY_JUMP:
    case ACTIVITY_VEZEV:
    case ACTIVITY_BERRY_PICK:
    case 13:
    case 14:
    case ACTIVITY_WONDER_CARD:
    case ACTIVITY_WONDER_NEWS:
        return TRUE;
    }
    return FALSE;
}

WlxPlayer *ChosenLeader(WirelessLink_Group *group)
{
    // leaderId comes from a row already checked against GROUP_LIST_PLAYERS; the remainder bounds
    // the index here as well.
    return &GroupPlayers(group)[group->leaderId % GROUP_LIST_PLAYERS];
}

// Called on every frame of an ending state. The result and the shutdown follow only once the text
// is finished, so the message is read before the screen closes.
static void GroupEndText(WirelessLink_Group *group, const u8 *text, u16 result)
{
    if (PrintOnTextbox(&group->textState, text))
    {
        gSpecialVar_Result = result;
        group->state = LG_STATE_SHUTDOWN;
    }
}

static void GroupHandleChooseLeader(WirelessLink_Group *group)
{
    u8 changed = GetNewLeaderCandidate(GroupPlayers(group), GroupIncoming(group));
    // When the list has changed, it is redrawn and the buttons are ignored for this frame, so a
    // press cannot choose a row whose content has just been replaced.
    if (changed != PLIST_NONE)
    {
        if (changed == PLIST_NEW_PLAYER)
            PlaySE(SE_PC_LOGIN);
        RedrawLinkGroupList(group->listTaskId);
        return;
    }
    // Called before the buttons are looked at, because it also moves the cursor. Nothing chosen
    // and cancel come back as negative values, which the range check below sorts out.
    s32 input = group->listTaskId != TASK_NONE ? ListMenu_ProcessInput(group->listTaskId) : LIST_NOTHING_CHOSEN;
    if (gMain.newKeys & B_BUTTON)
    {
        group->state = LG_STATE_CANCEL_CHOOSE_LEADER;
        return;
    }
    if (!(gMain.newKeys & A_BUTTON))
        return;
    if (input < 0 || input >= GROUP_LIST_PLAYERS)
        return;
    WlxPlayer *p = &GroupPlayers(group)[input];
    // A leader who has left or whose group has already started keeps its row but cannot be chosen;
    // the press only gives the refusal sound.
    if (WlxPlayerScheduledAnim(p) == WLX_PLAYER_PRESENT && !WlxStartedActivity(&p->wlx.data))
    {
        PlaySE(SE_CRITTERNAV_ON);
        u8 tooSoon = IsTryingToTradeAcrossVersionTooSoon(p, WlxActivity(&p->wlx.data));
        if (tooSoon != 0)
        {
            StringExpandPlaceholders(gStringVar4, LG_Text(sText_TradeTooSoon, tooSoon - 1u));
            group->state = LG_STATE_TRADE_NOT_READY;
        }
        else
        {
            AskToJoinWlxGroup(group, (u8)input);
            group->state = LG_STATE_ASK_JOIN_GROUP;
        }
    }
    else
    {
        PlaySE(SE_WALL_HIT);
    }
}

static void GroupHandleMain(WirelessLink_Group *group)
{
    // A completed link comes before any status. The activity is taken from the chosen leader's
    // data, not from the member's own, and an activity that is not startable leaves the member in
    // this state.
    if (gReceivedRemoteLinkPlayers)
    {
        sPlayerCurrActivity = WlxActivity(&ChosenLeader(group)->wlx.data);
        WlxSetStatus(WLX_STATUS_OK, 0);
        if (IsStartableActivity(sPlayerCurrActivity))
            group->state = LG_STATE_READY_START_ACTIVITY;
        return;
    }
    u8 activity = GroupActivity();
    switch (WlxGetStatus())
    {
    case WLX_STATUS_FATAL:
        group->state = LG_STATE_WLX_ERROR;
        return;
    case WLX_STATUS_CONN_ERROR:
    case WLX_STATUS_JOIN_REFUSED:
    case WLX_STATUS_LEFT:
        group->state = LG_STATE_DISCONNECTED;
        return;
    case WLX_STATUS_JOIN_OK:
        if (PrintOnTextbox(&group->textState, LG_Text(sText_LeaderSentOk, IsGroupActivity(activity) ? 1 : 0)))
        {
            // Raised only when the text is finished, which keeps the message from starting over.
            // The next message is prepared in gStringVar4 now and printed after the delay in the
            // following case.
            WlxSetStatus(WLX_STATUS_JOIN_WAITING, 0);
            BufferActivityName(activity);
            StringExpandPlaceholders(gStringVar4, sText_AwaitingOtherMembers);
        }
        return;
    case WLX_STATUS_JOIN_WAITING:
        // Lets the leader's approval stand for 241 calls before the waiting message is printed.
        // Afterwards the status becomes JOIN_ACKED, which has no case here, so the member just
        // waits for the link to complete or fail.
        if (group->delayBeforePrint > 240)
        {
            if (PrintOnTextbox(&group->textState, gStringVar4))
            {
                WlxSetStatus(WLX_STATUS_JOIN_ACKED, 0);
                group->delayBeforePrint = 0;
            }
        }
        else
        {
            group->delayBeforePrint++;
        }
        return;
    case WLX_STATUS_OK:
        // Leaving can be asked for only while the status is still OK, that is, before the leader's
        // answer has arrived.
        if (gMain.newKeys & B_BUTTON)
            group->state = LG_STATE_ASK_LEAVE_GROUP;
        return;
    }
}

// The member's path is: choose a leader, ask to join, then wait in LG_STATE_MAIN, where the
// wireless status decides what follows. Endings take two steps: the first releases windows, tasks
// and lists, the second shows a message, cancels or starts the activity. All endings but the start
// pass through LG_STATE_SHUTDOWN.
void Task_TryJoinLinkGroup(u8 taskId)
{
    WirelessLink_Group *group = GroupOf(taskId);
    u8 activity = GroupActivity();
    switch (group->state)
    {
    case LG_STATE_INIT:
        SetHostWlxGameData(activity, 0, FALSE);
        sPlayerCurrActivity = activity;
        SetWirelessCommType1();
        OpenLink();
        InitializeWlxLinkManager_JoinGroup();
        if (!AllocGroupLists(group))
        {
            // Frees whichever list was allocated and goes straight to shutdown, as no window or
            // listening task exists yet.
            FreeGroupLists(group);
            gSpecialVar_Result = LINK_GROUP_RESULT_CANCELLED;
            group->state = LG_STATE_SHUTDOWN;
            break;
        }
        group->state = LG_STATE_CHOOSE_LEADER_MSG;
        break;
    case LG_STATE_CHOOSE_LEADER_MSG:
    {
        u16 linkGroup = gSpecialVar_0x8004 < NUM_LINK_GROUP_TYPES ? gSpecialVar_0x8004 : 0;
        if (PrintOnTextbox(&group->textState, LG_Text(sText_ChooseTrainer, linkGroup)))
            group->state = LG_STATE_INIT_WINDOWS;
        break;
    }
    case LG_STATE_INIT_WINDOWS:
    {
        ClearGroupLists(group);
        group->listenTaskId = CreateTask_ListenForCompatiblePartners(
            PcPtrAtT<WlxIncomingPlayerList>(group->incomingPlayerList),
            (u8)(gSpecialVar_0x8004 < NUM_LINK_GROUP_TYPES ? gSpecialVar_0x8004 : 0xFE));
        group->bButtonCancelWindowId = OpenWindow(&sWindowTemplate_BButtonCancel);
        if (group->bButtonCancelWindowId != WINDOW_NONE)
        {
            PrintUnionRoomText(group->bButtonCancelWindowId, 2, sText_ChooseJoinCancel, 8, 1, UR_COLOR_CANCEL);
            CopyWindowToVram(group->bButtonCancelWindowId, COPYWIN_GFX);
        }
        group->listWindowId = OpenWindow(&sWindowTemplate_GroupList);
        // Five rows are shown at a time and the menu scrolls through the rest of the list.
        ListMenuTemplate t =
            GroupListTemplate(sGroupListItems, GROUP_LIST_PLAYERS, 5, ListMenuItemPrintFunc_UnionRoomGroups);
        t.windowId = group->listWindowId;
        group->listTaskId = group->listWindowId != WINDOW_NONE ? ListMenuInit(&t, 0, 0) : TASK_NONE;
        group->playerNameAndIdWindowId = OpenWindow(&sWindowTemplate_PlayerNameAndId);
        PrintPlayerNameAndIdOnWindow(group->playerNameAndIdWindowId);
        group->leaderId = 0;
        group->state = LG_STATE_CHOOSE_LEADER_HANDLE_INPUT;
        break;
    }
    case LG_STATE_CHOOSE_LEADER_HANDLE_INPUT:
        GroupHandleChooseLeader(group);
        break;
    case LG_STATE_ASK_JOIN_GROUP:
        if (PrintOnTextbox(&group->textState, LG_Text(sText_AskedToJoin, IsGroupActivity(activity) ? 1 : 0)))
        {
            CopyConvertedName(gStringVar1, ChosenLeader(group));
            group->state = LG_STATE_MAIN;
        }
        break;
    case LG_STATE_MAIN:
        GroupHandleMain(group);
        break;
    case LG_STATE_ASK_LEAVE_GROUP:
        if (PrintOnTextbox(&group->textState, sText_QuitBeingMember))
            group->state = LG_STATE_ASK_LEAVE_GROUP_HANDLE_INPUT;
        break;
    case LG_STATE_ASK_LEAVE_GROUP_HANDLE_INPUT:
        // The second argument closes the question with -3 as soon as the status is no longer OK,
        // for instance when the leader answers meanwhile. The state then returns to LG_STATE_MAIN,
        // which deals with the new status.
        switch (UnionRoomHandleYesNo(&group->textState, WlxGetStatus() != WLX_STATUS_OK))
        {
        case 0:
            SendLeaveGroupNotice();
            group->state = LG_STATE_WAIT_LEAVE_GROUP;
            RedrawLinkGroupList(group->listTaskId);
            break;
        case 1:
        case -1:
            group->state = LG_STATE_ASK_JOIN_GROUP;
            RedrawLinkGroupList(group->listTaskId);
            break;
        case -3:
            group->state = LG_STATE_MAIN;
            RedrawLinkGroupList(group->listTaskId);
            break;
        }
        break;
    case LG_STATE_WAIT_LEAVE_GROUP:
        // The notice takes effect through the status: once it changes, LG_STATE_MAIN picks the
        // ending that fits.
        if (WlxGetStatus() != WLX_STATUS_OK)
            group->state = LG_STATE_MAIN;
        break;
    case LG_STATE_CANCEL_CHOOSE_LEADER:
    case LG_STATE_WLX_ERROR:
    case LG_STATE_DISCONNECTED:
    case LG_STATE_TRADE_NOT_READY:
    case LG_STATE_READY_START_ACTIVITY:
        Group_DestroyResources(group);
        // Each of these states is followed by the one that finishes it, such as DISCONNECTED by
        // RETRY_CONNECTION, so the pairs must stay adjacent in the enumeration. The lists are
        // freed here, so the second step may not use ChosenLeader.
        group->state++;
        break;
    case LG_STATE_CANCELED:
        DestroyWirelessStatusIndicatorSprite();
        gSpecialVar_Result = LINK_GROUP_RESULT_CANCELLED;
        group->state = LG_STATE_SHUTDOWN;
        break;
    case LG_STATE_WLX_ERROR_SHUTDOWN:
        // textState is 0 only before the message has begun, so the indicator is removed once and
        // not on every frame of the printing.
        if (group->textState == 0)
            DestroyWirelessStatusIndicatorSprite();
        GroupEndText(group, LG_Text(gTexts_UR_PlayerDisconnected, WLX_STATUS_FATAL), LINK_GROUP_RESULT_FAILED);
        break;
    case LG_STATE_RETRY_CONNECTION:
    {
        u8 status = WlxGetStatus();
        if (group->textState == 0)
            DestroyWirelessStatusIndicatorSprite();
        // The status picks the wording; a value of 13 or more falls back to form 0 to stay within
        // the texts.
        GroupEndText(group, LG_Text(gTexts_UR_PlayerDisconnected, status < 13 ? status : 0), LINK_GROUP_RESULT_RETRY);
        break;
    }
    case LG_STATE_TRADE_NOT_READY_RETRY:
        GroupEndText(group, gStringVar4, LINK_GROUP_RESULT_RETRY);
        break;
    case LG_STATE_START_ACTIVITY:
        // The link is not shut down here, since the activity goes on using it; the windows and
        // lists went in the step before.
        CreateTask_RunScriptAndFadeToActivity();
        DestroyTask(taskId);
        sGroup = nullptr;
        sWirelessLinkMain = nullptr;
        break;
    case LG_STATE_SHUTDOWN:
        DestroyTask(taskId);
        UR_ClearBg0();
        ScriptContext_Enable();
        LinkWlx_Shutdown();
        sGroup = nullptr;
        sWirelessLinkMain = nullptr;
        break;
    default:
        group->state = LG_STATE_CANCEL_CHOOSE_LEADER;
        break;
    }
}

void InitGroupRecord(u8 taskId)
{
    memset(gTasks[taskId].data, 0, sizeof(gTasks[taskId].data));
    WirelessLink_Group *group = GroupOf(taskId);
    group->listWindowId = group->bButtonCancelWindowId = group->playerNameAndIdWindowId = WINDOW_NONE;
    group->listTaskId = group->listenTaskId = TASK_NONE;
}

u16 TryJoinLinkGroup(void)
{
    u8 taskId = CreateTask(Task_TryJoinLinkGroup, 0);
    if (taskId == TASK_NONE)
        return 0;
    InitGroupRecord(taskId);
    sWirelessLinkMain = GroupOf(taskId);
    sGroup = GroupOf(taskId);
    sGroup->state = LG_STATE_INIT;
    gSpecialVar_Result = 0;
    return 0;
}

// --- The wireless status screen's search ---

void Task_ListenToWireless(u8 taskId)
{
    // Uses the member's record and list merging but opens no windows. It sets up in states 0 and
    // 2, then keeps the list current in state 3 until it is told to stop; state 10 releases the
    // lists, and the default case ends the task one call later.
    WirelessLink_Group *group = GroupOf(taskId);
    switch (group->state)
    {
    case 0:
        SetHostWlxGameData(0, 0, FALSE);
        SetWirelessCommType1();
        OpenLink();
        InitializeWlxLinkManager_JoinGroup();
        WlxSetIgnoreError(TRUE);
        if (!AllocGroupLists(group))
        {
            FreeGroupLists(group);
            group->state = 10;
            break;
        }
        group->state = 2;
        break;
    case 2:
        ClearGroupLists(group);
        group->listenTaskId =
            CreateTask_ListenForCompatiblePartners(PcPtrAtT<WlxIncomingPlayerList>(group->incomingPlayerList), 0xFF);
        group->leaderId = 0;
        group->state = 3;
        break;
    case 3:
        if (GetNewLeaderCandidate(GroupPlayers(group), GroupIncoming(group)) == PLIST_NEW_PLAYER)
            PlaySE(SE_PC_LOGIN);
        break;
    case 10:
        EndListenTask(&group->listenTaskId);
        FreeGroupLists(group);
        LinkWlx_Shutdown();
        group->state = 11;
        break;
    default:
        LinkWlx_Shutdown();
        DestroyTask(taskId);
        break;
    }
    // The stop request is a word in the task's own data that is set to 0xFF. It is looked at only
    // in state 3, so an earlier request waits until the setup is finished and the cleanup in state
    // 10 is not entered twice.
    if (group->state == 3 && gTasks[taskId].data[LISTEN_TASK_STOP_WORD] == 0xFF)
        group->state = 10;
}

// The caller needs the returned id to reach the list and to set the stop word, because sGroup is
// not set for this search.
u8 CreateTask_ListenToWireless(void)
{
    u8 taskId = CreateTask(Task_ListenToWireless, 0);
    if (taskId == TASK_NONE)
        return taskId;
    InitGroupRecord(taskId);
    sWirelessLinkMain = GroupOf(taskId);
    return taskId;
}

// --- The wireless gift exchange ---

void EndGiftListenTask(u8 *listenTaskId)
{
    // Two kinds of listening task can stand behind the id. The gift listener is ended here;
    // anything else goes to EndListenTask, which makes the same checks for its own function and
    // resets the id.
    u8 id = *listenTaskId;
    if (id < NUM_TASKS && gTasks[id].isActive && gTasks[id].func == Task_ListenForGiftKiosk)
    {
        DestroyTask(id);
        *listenTaskId = TASK_NONE;
        return;
    }
    EndListenTask(listenTaskId);
}

// Tells whether a heard player offers what the given group shares, by that player's broadcast
// flags. Groups other than cards and news give FALSE.
bool8 HasWonderCardOrNewsByLinkGroup(const WlxGameData *gameData, u8 linkGroup)
{
    if (linkGroup == LINK_GROUP_WONDER_CARD)
        return (gameData->compatibility & WLX_COMPAT_HAS_CARD) != 0;
    if (linkGroup == LINK_GROUP_WONDER_NEWS)
        return (gameData->compatibility & WLX_COMPAT_HAS_NEWS) != 0;
    return FALSE;
}

void Task_ListenForGiftKiosk(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    WlxIncomingPlayerList *list = PcPtrAtT<WlxIncomingPlayerList>(PcGetWords32(&data[LISTEN_TASK_LIST]));
    if (list == nullptr)
        return;
    // Refills the list like the partner listener, but takes each slot as it is heard, without
    // comparing activities or looking for repeats.
    for (u8 i = 0; i < WLX_INCOMING_PLAYERS; i++)
    {
        WlxPlayerData heard;
        memset(&heard, 0, sizeof(heard));
        Wlx_GetGiftKioskPlayerData(&heard.data, heard.name, i);
        list->players[i].wlx = heard;
        list->players[i].active = !IsWlxPlayerDataEmpty(&heard);
    }
}

u8 CreateTask_ListenForGiftKiosk(WlxIncomingPlayerList *list, u8 linkGroup)
{
    u8 taskId = CreateTask(Task_ListenForGiftKiosk, 0);
    if (taskId == TASK_NONE)
        return taskId;
    PcSetWordsPtr(&gTasks[taskId].data[LISTEN_TASK_LIST], list);
    gTasks[taskId].data[LISTEN_TASK_INDEX] = linkGroup;
    return taskId;
}

// A window framed as the gift screen's, its tiles after the screen's own.
u8 OpenGiftWindow(const WindowTemplate *t, u16 tileOffset)
{
    // The template is constant and its tile number depends on the screen, so the number is set in
    // a local copy. The template's own baseBlock is ignored: a screen base of 0x100 and an offset
    // of 0x20 give 0x120.
    WindowTemplate w = *t;
    w.baseBlock = (u16)(GetMysteryGiftBaseBlock() + tileOffset);
    u8 id = (u8)AddWindow(&w);
    if (id == WINDOW_NONE)
        return id;
    FillWindowPixelBuffer(id, PIXEL_FILL(1));
    MG_DrawTextBorder(id);
    PutWindowTilemap(id);
    CopyWindowToVram(id, COPYWIN_FULL);
    return id;
}

void CloseGiftWindow(u8 *windowId)
{
    if (*windowId == WINDOW_NONE)
        return;
    // The border lies outside the window and is erased through the window's position, so this has
    // to come before RemoveWindow.
    rbox_fill_rectangle(*windowId);
    ClearWindowTilemap(*windowId);
    RemoveWindow(*windowId);
    *windowId = WINDOW_NONE;
}

// Shows a text (its placeholders expanded) in the gift screen's message
// window; the text may be gStringVar4 itself.
void CopyGiftText(u8 *dst, const u8 *src, size_t size)
{
    size_t i = 0;
    // Testing i + 1 keeps the last byte for the terminator: with a size of 4 at most 3 characters
    // are copied and a longer text is cut. size must be at least 1, because the terminator is
    // written in any case.
    for (; i + 1 < size && src[i] != EOS; i++)
        dst[i] = src[i];
    dst[i] = EOS;
}

void ShowGiftText(const u8 *text)
{
    // The expansion writes to gStringVar4, so a text that lives there would be overwritten while
    // it is being read. The local copy has the same size, so a text from that buffer fits in full.
    u8 copy[sizeof(gStringVar4)];
    CopyGiftText(copy, text, sizeof(copy));
    AddTextPrinterToWindow1(copy);
}

const u8 *GiftText(const u8 *text, u32 form)
{
    return UR_Text(text, form);
}
