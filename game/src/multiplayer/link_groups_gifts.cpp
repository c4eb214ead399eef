// The wireless gift exchange the gift screen starts: sending to a friend,
// and receiving from a friend or from the gift kiosk.
#include "link_groups_internal.h"

// --- Sending to a friend ---

enum
{
    // The sending task sets these states by name alone, so nothing in it depends on their order,
    // unlike the receiving states further down.
    GS_STATE_INIT,
    GS_STATE_INIT_LISTS,
    GS_STATE_GET_AWAITING_TEXT,
    GS_STATE_SHOW_AWAITING,
    GS_STATE_AWAIT_FRIEND,
    GS_STATE_CANDIDATE,
    GS_STATE_FRIEND_LEFT,
    GS_STATE_ASK_CANDIDATE,
    GS_STATE_DELIVER_ANSWER,
    GS_STATE_SHOW_OK_SENT,
    GS_STATE_WAIT_AFTER_OK,
    GS_STATE_CHECK_FRIEND,
    GS_STATE_FINAL_CHECK,
    GS_STATE_SHUTDOWN,
    GS_STATE_START_OVER,
    GS_STATE_WAIT_LINK,
    GS_STATE_FREE,
    GS_STATE_WAIT_STANDBY,
};

// With no adapter a gift search still runs: the link manager's missing
// adapter is no link error, so the search finds nobody and B cancels it.
static bool8 sGiftSearchWithoutAdapter;

// Notes whether an adapter is there before the link is opened, because IgnoreErrorsWithoutAdapter
// needs the answer a little later. Both gift tasks keep the same order: this call, then the link
// manager's initialiser, then IgnoreErrorsWithoutAdapter.
static void OpenGiftLink(void)
{
    // Written at every opening, so a search with an adapter does not inherit the flag of an
    // earlier search without one.
    sGiftSearchWithoutAdapter = !IsWirelessAdapterConnected();
    SetWirelessCommType1();
    OpenLink();
}

// After the link manager was started. Errors stay ignored until the link is
// opened again: the adapter's shut-down at the search's end still reports.
static void IgnoreErrorsWithoutAdapter(void)
{
    if (sGiftSearchWithoutAdapter)
        WlxSetIgnoreError(TRUE);
}

// Closes the list before the window it draws in, and ends the listening task before the incoming
// list it was given is freed. The zeroed fields keep a later look at the record from finding a
// freed list. It also runs after a failed allocation, when the ids still hold the TASK_NONE and
// WINDOW_NONE set at creation.
static void GiftLeader_DestroyResources(WirelessLink_Leader *leader)
{
    CloseLinkGroupList(&leader->listTaskId);
    CloseGiftWindow(&leader->listWindowId);
    EndListenTask(&leader->listenTaskId);
    Free(PcPtrAt(leader->playerListBackup));
    Free(PcPtrAt(leader->playerList));
    Free(PcPtrAt(leader->incomingPlayerList));
    leader->playerListBackup = 0;
    leader->playerList = 0;
    leader->incomingPlayerList = 0;
}

// The record is found through the task, so the shared pointers to it are cleared as the task goes.
// The lists and windows must have been released by then, since their handles are lost with the
// record.
static void GiftLeaderEnd(u8 taskId)
{
    DestroyTask(taskId);
    sLeader = nullptr;
    sWirelessLinkMain = nullptr;
}

// Takes the new count from the pruning itself, then redraws so that the rows on screen match the
// players who are left.
static void GiftLeaderPrune(WirelessLink_Leader *leader)
{
    leader->playerCount = LeaderPrunePlayerList(LeaderPlayers(leader), PcPtrAtT<WlxPlayer>(leader->playerListBackup));
    RedrawLinkGroupList(leader->listTaskId);
}

// The sender's state machine. On the good path it opens the link, lists the friend who answers,
// asks about them, delivers the OK, checks that they are still there, waits for the link players
// and ends after the standby. A friend who leaves or is refused leads back to the awaiting text. B
// or a link error goes through GS_STATE_SHUTDOWN to the start-over text and LINKUP_FAILED; the
// good path leaves gSpecialVar_Result alone.
void Task_SendMysteryGift(u8 taskId)
{
    WirelessLink_Leader *leader = LeaderOf(taskId);
    switch (leader->state)
    {
    case GS_STATE_INIT:
        sPlayerCurrActivity = leader->activity;
        // This player and one friend; the link manager is started below with the same 2.
        sPlayerActivityGroupSize = 2;
        SetHostWlxGameData(leader->activity, 0, FALSE);
        SetHostWlxWonderFlags(FALSE, FALSE);
        OpenGiftLink();
        InitializeWlxLinkManager_LinkLeader(2);
        IgnoreErrorsWithoutAdapter();
        leader->state = GS_STATE_INIT_LISTS;
        break;
    case GS_STATE_INIT_LISTS:
    {
        // The link is already open here, so a failed allocation has to go through the shutdown
        // state, which also frees whatever lists were obtained.
        if (!AllocLeaderLists(leader))
        {
            leader->state = GS_STATE_SHUTDOWN;
            break;
        }
        LeaderInitLists(leader);
        // The listening task is handed the incoming list, so the lists have to be allocated and
        // initialised before it is created.
        leader->listenTaskId =
            CreateTask_ListenForCompatiblePartners(PcPtrAtT<WlxIncomingPlayerList>(leader->incomingPlayerList), 0xFF);
        leader->listWindowId = OpenGiftWindow(&sWindowTemplate_PlayerList, 0);
        ListMenuTemplate t = GroupListTemplate(sLeaderListItems, LEADER_LIST_PLAYERS, LEADER_LIST_PLAYERS,
                                               ItemPrintFunc_PossibleGroupMembers);
        t.windowId = leader->listWindowId;
        // Without a window no list menu is made and the id stays TASK_NONE; the search then goes
        // on without rows on screen.
        leader->listTaskId = leader->listWindowId != WINDOW_NONE ? ListMenuInit(&t, 0, 0) : TASK_NONE;
        // Starts at 1 for this player; an accepted friend makes it 2 in GS_STATE_DELIVER_ANSWER.
        leader->playerCount = 1;
        leader->state = GS_STATE_GET_AWAITING_TEXT;
        break;
    }
    // Also the way back after a friend left or was refused. gStringVar4 is shared with other
    // texts, so the awaiting text is expanded anew each time.
    case GS_STATE_GET_AWAITING_TEXT:
        BufferActivityName(leader->activity);
        StringExpandPlaceholders(gStringVar4, sText_AwaitingCommunication);
        leader->state = GS_STATE_SHOW_AWAITING;
        break;
    case GS_STATE_SHOW_AWAITING:
        ShowGiftText(gStringVar4);
        leader->state = GS_STATE_AWAIT_FRIEND;
        break;
    case GS_STATE_AWAIT_FRIEND:
        Leader_SetStateIfMemberListChanged(leader, GS_STATE_CANDIDATE, GS_STATE_FRIEND_LEFT);
        // Tested after the member list, so when a friend turns up on the same frame as B, the
        // cancel overrides the state just set.
        if (gMain.newKeys & B_BUTTON)
        {
            DestroyWirelessStatusIndicatorSprite();
            leader->state = GS_STATE_SHUTDOWN;
        }
        break;
    case GS_STATE_CANDIDATE:
        leader->state = GS_STATE_ASK_CANDIDATE;
        break;
    case GS_STATE_FRIEND_LEFT:
        // Called again each frame until it reports that the message is finished; textState carries
        // its progress between the calls.
        if (PrintMysteryGiftMenuMessage(&leader->textState, GiftText(sText_GiftFriendLinkDropped)))
        {
            GiftLeaderPrune(leader);
            leader->state = GS_STATE_GET_AWAITING_TEXT;
        }
        break;
    case GS_STATE_ASK_CANDIDATE:
    {
        // The question arrives in gStringVar4, a buffer shared by many texts, so the yes/no call
        // gets a private copy of the same size.
        u8 prompt[sizeof(gStringVar4)];
        CopyGiftText(prompt, gStringVar4, sizeof(prompt));
        // The call keeps its progress through these two pointers. The locals are written back
        // before the answer is looked at, or a question still open would begin again on the next
        // frame.
        u8 textState = leader->textState;
        u16 yesNoWindowId = leader->yesNoWindowId;
        s8 input = DoMysteryGiftYesNo(&textState, &yesNoWindowId, FALSE, prompt);
        leader->textState = textState;
        leader->yesNoWindowId = yesNoWindowId;
        // -2 means no answer yet. After that 0 accepts the friend and every other value refuses.
        if (input == -2)
            break;
        WlxPlayer *candidate = LeaderCandidate(leader);
        if (input == 0)
        {
            LoadWirelessStatusIndicatorSpriteGfx();
            CreateWirelessStatusIndicatorSprite(0, 0);
            candidate->newPlayerCountdown = 0;
            RedrawLinkGroupList(leader->listTaskId);
            // Kept in the record because delivery takes further frames, and
            // GS_STATE_DELIVER_ANSWER decides by it whether the friend stays.
            leader->joinRequestAnswer = WLX_STATUS_JOIN_OK;
        }
        else
        {
            leader->joinRequestAnswer = WLX_STATUS_JOIN_REFUSED;
        }
        SendWlxStatusToPartner(leader->joinRequestAnswer, WlxTrainerId16(&candidate->wlx.data), candidate->wlx.name);
        leader->state = GS_STATE_DELIVER_ANSWER;
        break;
    }
    case GS_STATE_DELIVER_ANSWER:
    {
        WlxPlayer *candidate = LeaderCandidate(leader);
        u16 id = WlxTrainerId16(&candidate->wlx.data);
        // 1 means the answer was delivered and 2 that the attempt is given up, which resets the
        // status and returns to the awaiting text. With any other value the state stays and asks
        // again next frame.
        u8 sent = WaitSendWlxStatusToPartner(id, candidate->wlx.name);
        if (sent == 2)
        {
            WlxSetStatus(WLX_STATUS_OK, 0);
            leader->joinRequestAnswer = 0;
            leader->state = GS_STATE_GET_AWAITING_TEXT;
        }
        else if (sent == 1)
        {
            if (leader->joinRequestAnswer == WLX_STATUS_JOIN_OK)
            {
                candidate->newPlayerCountdown = 0;
                RedrawLinkGroupList(leader->listTaskId);
                leader->playerCount++;
                // The name has to be in gStringVar1 before the expansion, which fills placeholders
                // from the string variables.
                CopyConvertedName(gStringVar1, candidate);
                StringExpandPlaceholders(gStringVar4, sText_OkSentTo);
                leader->state = GS_STATE_SHOW_OK_SENT;
                // Done only once the OK has been delivered and the group of two is complete.
                LinkWlx_StopManagerAndFinalizeSlots();
            }
            else
            {
                // The friend is disconnected only after the refusal has been delivered; cutting
                // the link sooner could lose the answer. The name must also be used before the
                // next line clears the entry that holds it.
                RequestDisconnectSlotByTrainerNameAndId(candidate->wlx.name, id);
                ClearWlxPlayerList(candidate, 1);
                GiftLeaderPrune(leader);
                leader->state = GS_STATE_GET_AWAITING_TEXT;
            }
            leader->joinRequestAnswer = 0;
        }
        break;
    }
    case GS_STATE_SHOW_OK_SENT:
        ShowGiftText(gStringVar4);
        leader->state = GS_STATE_WAIT_AFTER_OK;
        break;
    case GS_STATE_WAIT_AFTER_OK:
        // Leaves when the count reaches 121, about two seconds at 60 frames a second, so the OK
        // text can be read.
        if (++leader->delayTimerAfterOk > 120)
            leader->state = GS_STATE_CHECK_FRIEND;
        break;
    case GS_STATE_CHECK_FRIEND:
        // Only a result of 2 lets the state set by the call stand; after any other result
        // GS_STATE_FINAL_CHECK replaces it.
        if (Leader_SetStateIfMemberListChanged(leader, GS_STATE_CANDIDATE, GS_STATE_FRIEND_LEFT) != 2)
            leader->state = GS_STATE_FINAL_CHECK;
        break;
    case GS_STATE_FINAL_CHECK:
        // With no accepted slot left there is nobody to wait for, so the sender shows the dropped
        // text and searches again.
        if (!LmanAcceptSlotFlagIsNotZero())
        {
            leader->state = GS_STATE_FRIEND_LEFT;
        }
        else
        {
            WaitWlxState(FALSE);
            leader->state = GS_STATE_WAIT_LINK;
        }
        break;
    // The link goes down before the lists are freed. The task itself lives on, since the
    // start-over text still needs the record's textState.
    case GS_STATE_SHUTDOWN:
        DestroyWirelessStatusIndicatorSprite();
        LinkWlx_Shutdown();
        GiftLeader_DestroyResources(leader);
        leader->state = GS_STATE_START_OVER;
        break;
    case GS_STATE_START_OVER:
        if (PrintMysteryGiftMenuMessage(&leader->textState, GiftText(sText_GiftPleaseStartOver)))
        {
            GiftLeaderEnd(taskId);
            // Set only when the text has been read to its end; until then the result stays at the
            // 0 given at creation.
            gSpecialVar_Result = LINKUP_FAILED;
        }
        break;
    case GS_STATE_WAIT_LINK:
    {
        u8 status = WlxGetStatus();
        // Errors are looked at before the received players, so a link that failed on the same
        // frame is not taken for a finished one.
        if (status == WLX_STATUS_FATAL || status == WLX_STATUS_CONN_ERROR)
        {
            leader->state = GS_STATE_SHUTDOWN;
        }
        else if (gReceivedRemoteLinkPlayers)
        {
            UpdateGameData_GroupLockedIn(TRUE);
            leader->state = GS_STATE_FREE;
        }
        break;
    }
    // The lists are released before the standby is requested, which leaves the last state nothing
    // to do but wait and end the task.
    case GS_STATE_FREE:
        GiftLeader_DestroyResources(leader);
        SetLinkStandbyCallback();
        leader->state = GS_STATE_WAIT_STANDBY;
        break;
    case GS_STATE_WAIT_STANDBY:
        if (IsLinkTaskFinished())
            GiftLeaderEnd(taskId);
        break;
    default:
        leader->state = GS_STATE_SHUTDOWN;
        break;
    }
}

// Reports LINKUP_FAILED at once when no task is free. Otherwise the result is 0 while the search
// runs and the task takes over from GS_STATE_INIT.
void CreateTask_SendMysteryGift(u32 activity)
{
    u8 taskId = CreateTask(Task_SendMysteryGift, 0);
    if (taskId == TASK_NONE)
    {
        gSpecialVar_Result = LINKUP_FAILED;
        return;
    }
    memset(gTasks[taskId].data, 0, sizeof(gTasks[taskId].data));
    WirelessLink_Leader *leader = LeaderOf(taskId);
    // The zeroes written above would be valid window and task ids, so an early shutdown could
    // close something that belongs to another screen. The none values prevent that.
    leader->listWindowId = leader->bButtonCancelWindowId = leader->nPlayerModeWindowId = WINDOW_NONE;
    leader->yesNoWindowId = WINDOW_NONE;
    leader->listTaskId = leader->listenTaskId = TASK_NONE;
    leader->activity = (u8)activity;
    leader->state = GS_STATE_INIT;
    sWirelessLinkMain = leader;
    sLeader = leader;
    gSpecialVar_Result = 0;
}

// --- Receiving from a friend or the gift kiosk ---

// The receiving states. From state 11 on the two differ: a friend's link
// runs the standby (11) and ends (12); the kiosk prints that nothing is
// shared (11), or frees (12), runs the standby (13) and ends (14).
enum
{
    // Order matters here: the three states that free share one case, which then adds 1 to the
    // state. Each must therefore stand directly before the state that shows its text or carries
    // on.
    GR_STATE_INIT,
    GR_STATE_SHOW_SEARCH,
    GR_STATE_INIT_LISTS,
    GR_STATE_CHOOSE,
    GR_STATE_SHOW_AWAITING,
    GR_STATE_AWAIT_ANSWER,
    GR_STATE_CANCEL,   // frees, then the cancel text
    GR_STATE_CANCELLED,
    GR_STATE_ERROR,   // frees, then the dropped text
    GR_STATE_DROPPED,
    GR_STATE_LINKED,   // frees; for the kiosk, before the none-shared text
    GR_STATE_11,
    GR_STATE_12,
    GR_STATE_KIOSK_STANDBY,
    GR_STATE_KIOSK_END,
};

// The same value tells the listening task what to look for, tests what the kiosk offers and
// selects the form of the choose-trainer text.
static u8 GiftLinkGroup(const WirelessLink_Group *group)
{
    return group->isWonderNews ? LINK_GROUP_WONDER_NEWS : LINK_GROUP_WONDER_CARD;
}

// Follows the sender's order: list before window, listening task before the lists it fills. The
// kiosk search opens neither list nor windows, so there the first three calls meet the ids the
// record began with.
static void GiftGroup_DestroyResources(WirelessLink_Group *group)
{
    CloseLinkGroupList(&group->listTaskId);
    CloseGiftWindow(&group->listWindowId);
    CloseGiftWindow(&group->playerNameAndIdWindowId);
    EndGiftListenTask(&group->listenTaskId);
    FreeGroupLists(group);
}

static void GiftGroupEnd(u8 taskId)
{
    DestroyTask(taskId);
    sGroup = nullptr;
    sWirelessLinkMain = nullptr;
}

// Ends the search with LINKUP_FAILED. It frees no lists or windows: the states before it have done
// so, or GR_STATE_INIT has when the allocation failed.
static void GiftGroupFail(u8 taskId)
{
    DestroyWirelessStatusIndicatorSprite();
    GiftGroupEnd(taskId);
    LinkWlx_Shutdown();
    gSpecialVar_Result = LINKUP_FAILED;
}

// Asks the leader in the given row to let this player join. The request goes by name and trainer
// id, not by row, and gStringVar1 gets the name before the awaiting text is shown.
static void GiftGroupReconnect(WirelessLink_Group *group, u8 index)
{
    WlxPlayer *leader = &GroupPlayers(group)[index % GROUP_LIST_PLAYERS];
    group->leaderId = index;
    LoadWirelessStatusIndicatorSpriteGfx();
    CreateWirelessStatusIndicatorSprite(0, 0);
    RedrawLinkGroupList(group->listTaskId);
    CopyConvertedName(gStringVar1, leader);
    CreateTask_WlxReconnectWithParent(leader->wlx.name, WlxTrainerId16(&leader->wlx.data));
    PlaySE(SE_CRITTERNAV_ON);
    group->state = GR_STATE_SHOW_AWAITING;
}

static void GiftFriendChoose(WirelessLink_Group *group)
{
    // A change in the list takes up the whole frame: keys are not read until the next one, so A
    // cannot pick a row that has just changed under the cursor.
    u8 changed = GetNewLeaderCandidate(GroupPlayers(group), GroupIncoming(group));
    if (changed != PLIST_NONE)
    {
        if (changed == PLIST_NEW_PLAYER)
            PlaySE(SE_PC_LOGIN);
        RedrawLinkGroupList(group->listTaskId);
        return;
    }
    // Without a list menu no row can be chosen, but B still cancels below.
    s32 input = group->listTaskId != TASK_NONE ? ListMenu_ProcessInput(group->listTaskId) : LIST_NOTHING_CHOSEN;
    if (gMain.newKeys & B_BUTTON)
    {
        group->state = GR_STATE_CANCEL;
        return;
    }
    // The range check keeps the menu's results that are not rows away from the players array.
    if (!(gMain.newKeys & A_BUTTON) || input < 0 || input >= GROUP_LIST_PLAYERS)
        return;
    WlxPlayer *p = &GroupPlayers(group)[input];
    // Only a leader who is present and has not started yet can be joined; choosing any other row
    // just plays the refusing sound.
    if (WlxPlayerScheduledAnim(p) == WLX_PLAYER_PRESENT && !WlxStartedActivity(&p->wlx.data))
        GiftGroupReconnect(group, (u8)input);
    else
        PlaySE(SE_WALL_HIT);
}

// Joins without asking the player to choose. While the timer runs from 0 to 120 it only gathers
// partners and accepts B. From 121 to 255, 135 frames, it looks for a usable kiosk each frame, and
// then the count begins again at 0.
static void GiftKioskChoose(WirelessLink_Group *group)
{
    if (GetNewLeaderCandidate(GroupPlayers(group), GroupIncoming(group)) == PLIST_NEW_PLAYER)
        PlaySE(SE_PC_LOGIN);
    if (group->refreshTimer < 121)
    {
        if (gMain.newKeys & B_BUTTON)
        {
            group->state = GR_STATE_CANCEL;
            return;
        }
        group->refreshTimer++;
        return;
    }
    // The kiosk search shows no rows to pick from, so just the first entry is considered.
    WlxPlayer *kiosk = &GroupPlayers(group)[0];
    if (WlxPlayerScheduledAnim(kiosk) == WLX_PLAYER_PRESENT && !WlxStartedActivity(&kiosk->wlx.data))
    {
        if (HasWonderCardOrNewsByLinkGroup(&kiosk->wlx.data, GiftLinkGroup(group)))
        {
            group->refreshTimer = 0;
            GiftGroupReconnect(group, 0);
            return;
        }
        PlaySE(SE_BOO);
        // No link was made here: this state frees everything and steps to GR_STATE_11, where the
        // kiosk search prints that nothing is shared and fails.
        group->state = GR_STATE_LINKED;
    }
    // 8 bits wide: B is honoured again once it wraps.
    group->refreshTimer++;
}

// One state machine for both sources. After the answer a friend's link goes through states 10, 11
// and 12, while the kiosk jumps from 5 to 12 and on to 13 and 14, because its states 10 and 11
// serve the none-shared ending.
static void Task_ReceiveMysteryGift(u8 taskId, bool8 kiosk)
{
    WirelessLink_Group *group = GroupOf(taskId);
    switch (group->state)
    {
    case GR_STATE_INIT:
        // Adding the flag, 0 or 1, relies on ACTIVITY_WONDER_NEWS directly following
        // ACTIVITY_WONDER_CARD. The kiosk search announces activity 0 instead.
        SetHostWlxGameData(kiosk ? 0 : (u8)(ACTIVITY_WONDER_CARD + group->isWonderNews), 0, FALSE);
        OpenGiftLink();
        InitializeWlxLinkManager_JoinGroup();
        IgnoreErrorsWithoutAdapter();
        if (!AllocGroupLists(group))
        {
            // Some of the lists may have been obtained. They are freed here because
            // GR_STATE_CANCELLED, entered directly, does not free.
            FreeGroupLists(group);
            group->state = GR_STATE_CANCELLED;
            break;
        }
        group->state = GR_STATE_SHOW_SEARCH;
        break;
    case GR_STATE_SHOW_SEARCH:
        ShowGiftText(kiosk ? GiftText(sText_SearchingForWirelessSystem) : GiftText(sText_ChooseTrainer, GiftLinkGroup(group)));
        group->state = GR_STATE_INIT_LISTS;
        break;
    case GR_STATE_INIT_LISTS:
    {
        ClearGroupLists(group);
        WlxIncomingPlayerList *incoming = PcPtrAtT<WlxIncomingPlayerList>(group->incomingPlayerList);
        if (kiosk)
        {
            group->listenTaskId = CreateTask_ListenForGiftKiosk(incoming, GiftLinkGroup(group));
        }
        else
        {
            group->listenTaskId = CreateTask_ListenForCompatiblePartners(incoming, GiftLinkGroup(group));
            group->listWindowId = OpenGiftWindow(&sWindowTemplate_GroupList, 0);
            ListMenuTemplate t =
                GroupListTemplate(sGroupListItems, GROUP_LIST_PLAYERS, 5, ListMenuItemPrintFunc_UnionRoomGroups);
            t.windowId = group->listWindowId;
            group->listTaskId = group->listWindowId != WINDOW_NONE ? ListMenuInit(&t, 0, 0) : TASK_NONE;
            // The list window's tiles start at 0, so this window starts after its width times
            // height tiles and the two do not overwrite each other.
            group->playerNameAndIdWindowId = OpenGiftWindow(
                &sWindowTemplate_PlayerNameAndId, (u16)(sWindowTemplate_GroupList.width * sWindowTemplate_GroupList.height));
            PrintPlayerNameAndIdOnWindow(group->playerNameAndIdWindowId);
        }
        group->leaderId = 0;
        group->state = GR_STATE_CHOOSE;
        break;
    }
    case GR_STATE_CHOOSE:
        if (kiosk)
            GiftKioskChoose(group);
        else
            GiftFriendChoose(group);
        break;
    case GR_STATE_SHOW_AWAITING:
        ShowGiftText(kiosk ? GiftText(sText_AwaitingWirelessSystem) : GiftText(sText_AwaitingPlayersResponse));
        CopyConvertedName(gStringVar1, ChosenLeader(group));
        group->state = GR_STATE_AWAIT_ANSWER;
        break;
    case GR_STATE_AWAIT_ANSWER:
        // Once the link players are in, the status is no longer read, so the text for an accepted
        // request may never be shown.
        if (gReceivedRemoteLinkPlayers)
        {
            // Keeps the low seven bits of the activity. It must be read now, since the next state
            // frees the list that the leader's entry is in.
            sPlayerCurrActivity = (u8)(WlxActivity(&ChosenLeader(group)->wlx.data) & 0x7F);
            group->state = kiosk ? GR_STATE_12 : GR_STATE_LINKED;
            break;
        }
        switch (WlxGetStatus())
        {
        case WLX_STATUS_JOIN_OK:
            ShowGiftText(kiosk ? GiftText(sText_WirelessLinkEstablished) : GiftText(sText_PlayerSentBackOk));
            // Resetting the status keeps the text from being shown again each frame; the state
            // stays here until the link players arrive.
            WlxSetStatus(WLX_STATUS_OK, 0);
            break;
        case WLX_STATUS_FATAL:
        case WLX_STATUS_CONN_ERROR:
        case WLX_STATUS_JOIN_REFUSED:
            // The status is left as it is, because GR_STATE_DROPPED reads it again to tell a
            // refusal from a lost link.
            group->state = GR_STATE_ERROR;
            break;
        }
        break;
    case GR_STATE_CANCEL:
    case GR_STATE_ERROR:
    case GR_STATE_LINKED:
        GiftGroup_DestroyResources(group);
        // 6 becomes 7 for the cancel text, 8 becomes 9 for the dropped text, and 10 becomes 11.
        group->state++;
        break;
    case GR_STATE_CANCELLED:
        // A friend search shows its text and ends on the same frame, while the kiosk search keeps
        // the task until the message is finished.
        if (!kiosk)
        {
            ShowGiftText(GiftText(sText_GiftPleaseStartOver));
            GiftGroupFail(taskId);
        }
        else if (PrintMysteryGiftMenuMessage(&group->textState, GiftText(sText_WirelessSearchCancelled)))
        {
            GiftGroupFail(taskId);
        }
        break;
    case GR_STATE_DROPPED:
    {
        const u8 *text;
        if (kiosk)
            text = GiftText(sText_WirelessLinkDropped);
        else if (WlxGetStatus() == WLX_STATUS_JOIN_REFUSED)
            text = GiftText(sText_PlayerRepliedNo);
        else
            text = GiftText(sText_GiftFriendLinkDropped);
        if (PrintMysteryGiftMenuMessage(&group->textState, text))
            GiftGroupFail(taskId);
        break;
    }
    case GR_STATE_11:
        if (kiosk)
        {
            if (PrintMysteryGiftMenuMessage(&group->textState, GiftText(sText_NoGiftShared, group->isWonderNews)))
                GiftGroupFail(taskId);
            break;
        }
        SetLinkStandbyCallback();
        group->state = GR_STATE_12;
        break;
    case GR_STATE_12:
        if (kiosk)
        {
            // The kiosk path skipped GR_STATE_LINKED, so its resources are freed here, before the
            // standby.
            GiftGroup_DestroyResources(group);
            group->state = GR_STATE_KIOSK_STANDBY;
        }
        else if (IsLinkTaskFinished())
        {
            GiftGroupEnd(taskId);
        }
        break;
    case GR_STATE_KIOSK_STANDBY:
        SetLinkStandbyCallback();
        group->state = GR_STATE_KIOSK_END;
        break;
    case GR_STATE_KIOSK_END:
        if (IsLinkTaskFinished())
            GiftGroupEnd(taskId);
        break;
    // An unknown state is treated as a cancel, so it still frees everything and ends in failure.
    default:
        group->state = GR_STATE_CANCEL;
        break;
    }
}

// A task function receives nothing but its id, so the choice between friend and kiosk is fixed by
// which of the two wrappers was started.
void Task_CardOrNewsWithFriend(u8 taskId)
{
    Task_ReceiveMysteryGift(taskId, FALSE);
}

void Task_CardOrNewsOverWireless(u8 taskId)
{
    Task_ReceiveMysteryGift(taskId, TRUE);
}

// Any activity other than ACTIVITY_WONDER_NEWS is treated as a wonder card. Both shared pointers
// refer to the task's record until GiftGroupEnd clears them.
static void CreateGiftReceiveTask(TaskFunc func, u32 activity)
{
    u8 taskId = CreateTask(func, 0);
    if (taskId == TASK_NONE)
    {
        gSpecialVar_Result = LINKUP_FAILED;
        return;
    }
    InitGroupRecord(taskId);
    WirelessLink_Group *group = GroupOf(taskId);
    group->isWonderNews = activity == ACTIVITY_WONDER_NEWS;
    group->state = GR_STATE_INIT;
    sWirelessLinkMain = group;
    sGroup = group;
    gSpecialVar_Result = 0;
}

void CreateTask_LinkMysteryGiftWithFriend(u32 activity)
{
    CreateGiftReceiveTask(Task_CardOrNewsWithFriend, activity);
}

void CreateTask_LinkMysteryGiftOverWireless(u32 activity)
{
    CreateGiftReceiveTask(Task_CardOrNewsOverWireless, activity);
}
