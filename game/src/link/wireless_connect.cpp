// Wireless connections: becoming a group leader, a group member or a union
// room player who alternates between both; the tasks that drive the link
// manager through set-up, search and finalisation; the handlers of its
// messages; the exchange of the players' records once a link stands (also
// when a child joins a running link); the one-byte join and leave statuses;
// reconnecting to a parent; and shutting the layer down.
#include <cstdio>
#include <cstring>

#include "constants/characters.h"
#include "gfx/task.h"
#include "link/link.h"
#include "link/wireless.h"
#include "pc_addr.h"
#include "script/quest_log.h"
#include "system/save_blocks.h"

PC_ASSET_DATA(u8, sASCII_CritterSioInfo, 15);

// The list is handed to wlx_LMAN_establishConnection without a length, so the end marker has to
// stay the last entry.
const u16 sAcceptedSerialNos[3] = {WLX_SERIAL_THIS_GAME, WLX_SERIAL_GIFT_DEVICE, LMAN_SERIAL_LIST_END};

// The exchange tasks LinkWlx_Shutdown destroys whichever role was active. A further exchange task
// has to be listed here too, or it would go on running after the adapter is powered down.
static const TaskFunc sShutdownTasks[] = {Task_PlayerExchange, Task_PlayerExchangeUpdate, Task_PlayerExchangeChat};

// The union room's own listening states.
#define UR_STATE_START_LISTEN 17
// Both values are stored in gWlx.state beside the WLXSTATE_ ones and are cases of the same switch
// in Task_UnionRoomListen, so they must differ from the WLXSTATE_ values used there.
#define UR_STATE_LISTENING 18

#define NAME_WAIT_FRAMES 240
#define RECONNECT_LIMIT 240
#define UR_CONNECT_LIMIT 300
#define UR_CONNECT_FRAMES 90
#define LINK_RECOVERY_FRAMES 600
#define STATUS_SUB_FRAME 8

// Reliable transfer states of the adapter library.
#define NI_SEND_DONE 0x26
#define NI_SEND_FAILED_DONE 0x27
#define NI_RECV_DONE 0x46
#define NI_RECV_FAILED 0x47
#define NI_RECV_DONE_ALT 0x48

// During playback the leader and member set-ups create no search task, while entering the union
// room and shutting down do nothing at all.
static bool8 QuestLogPlaying(void)
{
    return gQuestLogState == QL_STATE_PLAYBACK || gQuestLogState == QL_STATE_PLAYBACK_LAST;
}

// Masking keeps the table index within 0 to 15. The callers rule out an empty mask first, since
// the shift would still yield a bit for it.
static u8 LowestSlotBit(u8 mask)
{
    return (u8)(1 << sPlayerBitsToNewChildIdx[mask & 0x0F]);
}

// Waits for the request to complete before returning. An empty mask sends no request, so callers
// can pass a computed difference of masks without testing it.
static void DisconnectSlotsNow(u8 slots)
{
    slots &= 0x0F;
    if (slots == 0)
        return;
    wlx_REQ_disconnect(slots);
    wlx_waitREQComplete();
}

// The partner's advertised name bytes are read in place as game data. idx is not checked here:
// callers pass a slot from 0 to 3 or an index they have already compared with 0xFF.
static const WlxGameData *PartnerGameData(u8 idx)
{
    return reinterpret_cast<const WlxGameData *>(gWlxLinkStatus->partner[idx].gname);
}

// The name is filled with terminators first, so without a save block the host advertises a blank
// name rather than leftover bytes.
static void SetHostUsername(void)
{
    memset(gHostWlxUsername, EOS, sizeof(gHostWlxUsername));
    if (gSaveBlock2Ptr != nullptr)
        memcpy(gHostWlxUsername, gSaveBlock2Ptr->playerName, sizeof(gHostWlxUsername));
}

// --- Set-up ---

void InitializeWlxLinkManager_LinkLeader(u8 groupMax)
{
    SetHostUsername();
    gWlx.parentChild = WLX_ROLE_PARENT;
    wlx_LMAN_initializeManager(LinkManagerCB_Parent, nullptr);
    sWlxReqConfig = sWlxReqConfigTemplate;
    // A group size of 1 to 5 picks entries 0 to 4 of sAvailSlots; anything else counts as 5. So 2
    // reads entry 1, while 0 and 9 both read entry 4.
    u8 size = (u8)(groupMax >= 1 && groupMax <= 5 ? groupMax : 5);
    sWlxReqConfig.availSlot_flag = sAvailSlots[size - 1];
    // Without this task nothing acts on gWlx.state, so during quest log playback the manager is
    // prepared but the adapter set-up never begins.
    if (!QuestLogPlaying())
        gWlx.searchTaskId = CreateTask(Task_ParentSearchForChildren, 1);
}

void InitializeWlxLinkManager_JoinGroup(void)
{
    SetHostUsername();
    gWlx.parentChild = WLX_ROLE_CHILD;
    // A member gets its MSC callback right away, whereas a leader has none until its group is
    // finalised. The search task passes the unchanged template, so sWlxReqConfig is not filled in
    // here.
    wlx_LMAN_initializeManager(LinkManagerCB_Child, MscCallback_Child);
    if (!QuestLogPlaying())
        gWlx.searchTaskId = CreateTask(Task_ChildSearchForParent, 1);
}

void InitializeWlxLinkManager_EnterUnionRoom(void)
{
    if (QuestLogPlaying())
        return;
    SetHostUsername();
    gWlx.parentChild = WLX_ROLE_UNION_ROOM;
    wlx_LMAN_initializeManager(LinkManagerCB_UnionRoom, nullptr);
    sWlxReqConfig = sWlxReqConfigTemplate;
    sWlxReqConfig.availSlot_flag = 0;
    gWlx.searchTaskId = CreateTask(Task_UnionRoomListen, 1);
}

// --- Controls ---

void LinkWlx_CreateConnectionAsParent(void)
{
    wlx_LMAN_establishConnection(1, 0, NAME_WAIT_FRAMES, sAcceptedSerialNos);
}

void LinkWlx_StopManagerBeforeEnteringChat(void)
{
    wlx_LMAN_stopManager(FALSE);
}

// Only records the request; Task_ParentSearchForChildren stops the manager on its next run. The
// accepted slots are noted now so that children who slip in before the search ends can be told
// apart and dropped in LinkManagerCB_Parent.
void LinkWlx_StopManagerAndFinalizeSlots(void)
{
    gWlx.state = WLXSTATE_STOP_MANAGER;
    gWlx.acceptSlot_flag = lman.acceptSlot_flag;
}

// A TRUE result also moves the state on, and the leader's search task then finalises. A second
// unforced call returns FALSE because the state is no longer the ready one. With force the state
// is not checked.
bool8 WaitWlxState(bool8 force)
{
    if (gWlx.state == WLXSTATE_LEADER_READY || force)
    {
        gWlx.state = WLXSTATE_LEADER_FINALIZE;
        return TRUE;
    }
    return FALSE;
}

// Starts a chain: the listening task stops the manager, the search-done message then sets the
// finalise state, and the listening task turns this player into a parent.
void StopUnionRoomLinkManager(void)
{
    gWlx.state = WLXSTATE_UR_STOP_MANAGER;
}

bool8 LmanAcceptSlotFlagIsNotZero(void)
{
    return lman.acceptSlot_flag != 0;
}

bool8 IsUnionRoomListenTaskActive(void)
{
    return FuncIsActiveTask(Task_UnionRoomListen);
}

void TryConnectToUnionRoomParent(const u8 *name, const WlxGameData *gameData, u8 activity)
{
    // Clearing the failure count gives this request its full number of tries. The status must be
    // cleared as well, because a leftover child-detected status would end the connecting task on
    // its first run.
    gWlx.connectParentFailures = 0;
    WlxSetStatus(WLX_STATUS_OK, 0);
    // The wanted parent is kept in gWlx rather than in the task, because LinkManagerCB_UnionRoom
    // starts a new connecting task after a failure and that one has to find the same parent.
    memcpy(gWlx.parent.uname, name, WLX_NAME_SIZE);
    memcpy(gWlx.parent.gname, gameData, WLX_GAME_DATA_SIZE);
    wlx_LMAN_forceChangeSP();
    u8 taskId = CreateTask(Task_TryConnectToUnionRoomParent, 2);
    if (taskId != TASK_NONE)
        gTasks[taskId].data[1] = activity;
    // The listening task reads this flag once the name has been sent, to choose between the chat
    // exchange and the normal one.
    if (FuncIsActiveTask(Task_UnionRoomListen))
        gTasks[gWlx.searchTaskId].data[7] = activity == WLX_ACTIVITY_CHAT ? 1 : 0;
}

// The task's data holds the whole request: the name as raw bytes from data[0], the trainer ID in
// data[8] and the frame count in data[15]. WLX_NAME_SIZE must therefore not exceed 16 bytes, or
// the name would run into the ID. Clearing the data starts the count at zero.
void CreateTask_WlxReconnectWithParent(const u8 *name, u16 trainerId)
{
    WlxSetStatus(WLX_STATUS_OK, 0);
    u8 taskId = CreateTask(Task_WlxReconnectWithParent, 3);
    if (taskId == TASK_NONE)
        return;
    s16 *data = gTasks[taskId].data;
    memset(data, 0, sizeof(gTasks[taskId].data));
    memcpy(data, name, WLX_NAME_SIZE);
    data[8] = (s16)trainerId;
}

// --- Statuses between leader and members ---

static u8 PartnerSlot(u16 trainerId, const u8 *name)
{
    u8 idx = GetPartnerIndexByNameAndTrainerID(name, trainerId);
    if (idx == 0xFF)
        return 0xFF;
    u8 slot = gWlxLinkStatus->partner[idx].slot;
    return slot < 4 ? slot : 0xFF;
}

void SendWlxStatusToPartner(u8 status, u16 trainerId, const u8 *name)
{
    u8 slot = PartnerSlot(trainerId, name);
    if (slot == 0xFF)
        return;
    // The byte is stored in gWlx because the send is given its address and the transfer goes on
    // after this function returns; the address of the parameter would not do. The stored value
    // also tells the other functions which answer this child was given.
    gWlx.partnerSendStatuses[slot] = status;
    wlx_clearSlot(4, slot);
    wlx_NI_setSendData((u8)(1 << slot), STATUS_SUB_FRAME, &gWlx.partnerSendStatuses[slot], 1);
}

// Has three results: 0 while the send is still in progress, 1 once its state is back to zero, and
// 2 when the partner no longer has a slot. Callers must not treat it as a plain boolean.
u8 WaitSendWlxStatusToPartner(u16 trainerId, const u8 *name)
{
    u8 slot = PartnerSlot(trainerId, name);
    if (slot == 0xFF)
        return 2;
    return gWlxSlotStatusNI[slot]->send.state == 0;
}

void SendLeaveGroupNotice(void)
{
    u8 slot = gWlx.childSlot & 3;
    gWlx.sendStatus = WLX_STATUS_LEAVE_NOTICE;
    wlx_clearSlot(4, slot);
    wlx_NI_setSendData((u8)(1 << slot), STATUS_SUB_FRAME, &gWlx.sendStatus, 1);
}

// Meant to be polled. 0 means no answer yet; otherwise the byte the leader sent is returned and
// also stored as the status. A failed reception counts as a refusal, but only through the return
// value, leaving the stored status alone.
u8 GetJoinGroupStatus(void)
{
    if (gWlxLinkStatus == nullptr)
        return 0;
    u8 slot = gWlx.childSlot & 3;
    WlxSlotStatusNI *ni = gWlxSlotStatusNI[slot];
    // A finished leave notice is cleared whether it arrived or failed, so the slot's send side
    // does not stay in an end state.
    if (gWlx.sendStatus == WLX_STATUS_LEAVE_NOTICE &&
        (ni->send.state == NI_SEND_DONE || ni->send.state == NI_SEND_FAILED_DONE))
        wlx_clearSlot(4, slot);
    if (ni->recv.state == NI_RECV_DONE || ni->recv.state == NI_RECV_DONE_ALT)
    {
        wlx_clearSlot(8, slot);
        WlxSetStatus(gWlx.recvStatus, 0);
        return gWlx.recvStatus;
    }
    if (ni->recv.state == NI_RECV_FAILED)
    {
        wlx_clearSlot(8, slot);
        return WLX_STATUS_JOIN_REFUSED;
    }
    return 0;
}

// partnerRecvStatuses starts as the byte received from the child and then becomes a progress
// marker. A leave notice turns into CHILD_LEAVING here, into CHILD_GONE in UpdateChildStatuses
// once the reply has ended, and back to 0 in WlxTryDisconnectLeavingChildren when the slot is
// disconnected.
static bool8 CheckForLeavingGroupMembers(void)
{
    bool8 left = FALSE;
    for (u8 slot = 0; slot < 4; slot++)
    {
        // Children who were already told yes or no are past this stage, so a leave notice from
        // them is not looked at.
        if (gWlx.partnerSendStatuses[slot] == WLX_STATUS_JOIN_OK ||
            gWlx.partnerSendStatuses[slot] == WLX_STATUS_JOIN_REFUSED)
            continue;
        u16 state = gWlxSlotStatusNI[slot]->recv.state;
        if ((state == NI_RECV_DONE || state == NI_RECV_DONE_ALT) &&
            gWlx.partnerRecvStatuses[slot] == WLX_STATUS_LEAVE_NOTICE)
        {
            // The reply goes out before any disconnect. The child relies on it: with
            // WLX_STATUS_LEFT received, LinkManagerCB_Child does not report the lost connection as
            // an error.
            gWlx.partnerSendStatuses[slot] = WLX_STATUS_LEFT;
            gWlx.partnerRecvStatuses[slot] = WLX_STATUS_CHILD_LEAVING;
            wlx_clearSlot(8, slot);
            wlx_NI_setSendData((u8)(1 << slot), STATUS_SUB_FRAME, &gWlx.partnerSendStatuses[slot], 1);
            left = TRUE;
        }
        else if (state == NI_RECV_FAILED)
        {
            wlx_clearSlot(8, slot);
        }
    }
    return left;
}

// Needs to run every frame while the leader searches, since both the leave notices and the ends of
// the sends are found by polling.
void UpdateChildStatuses(void)
{
    if (gWlxLinkStatus == nullptr)
        return;
    CheckForLeavingGroupMembers();
    for (u8 slot = 0; slot < 4; slot++)
    {
        u16 state = gWlxSlotStatusNI[slot]->send.state;
        if (state != NI_SEND_DONE && state != NI_SEND_FAILED_DONE)
            continue;
        // Only the end of the reply, delivered or failed, makes the child ready to be
        // disconnected. Moving on sooner could cut the link before the child learns that it has
        // left.
        if (gWlx.partnerRecvStatuses[slot] == WLX_STATUS_CHILD_LEAVING)
            gWlx.partnerRecvStatuses[slot] = WLX_STATUS_CHILD_GONE;
        wlx_clearSlot(4, slot);
    }
}

// Returns TRUE while any child is on its way out, including the call that disconnects the last
// one, because the status was read before being cleared. Callers should repeat it until it gives
// FALSE.
bool8 WlxTryDisconnectLeavingChildren(void)
{
    bool8 leaving = FALSE;
    for (u8 slot = 0; slot < 4; slot++)
    {
        u8 status = gWlx.partnerRecvStatuses[slot];
        if (status == WLX_STATUS_CHILD_LEAVING || status == WLX_STATUS_CHILD_GONE)
            leaving = TRUE;
        if (status == WLX_STATUS_CHILD_GONE)
        {
            DisconnectSlotsNow((u8)(1 << slot));
            gWlx.partnerRecvStatuses[slot] = 0;
        }
    }
    return leaving;
}

// A partner who cannot be found, or who has no usable slot, counts as having left.
bool8 HasTrainerLeftPartnersList(u16 trainerId, const u8 *name)
{
    u8 slot = PartnerSlot(trainerId, name);
    if (slot == 0xFF)
        return TRUE;
    return gWlx.partnerSendStatuses[slot] == WLX_STATUS_LEFT;
}

// A status of 0 marks an accepted child who has not been answered yet. With slots 0 and 1 accepted
// (mask 0x3) and only slot 0 answered, the result is FALSE; with no accepted slots it is TRUE.
bool8 IsWlxCommunicatingWithAllChildren(void)
{
    for (u8 slot = 0; slot < 4; slot++)
        if ((lman.acceptSlot_flag & (1 << slot)) && gWlx.partnerSendStatuses[slot] == 0)
            return FALSE;
    return TRUE;
}

// --- Finalising a parent ---

static void InitChildRecvBuffers(void)
{
    for (u8 slot = 0; slot < 4; slot++)
        if (lman.acceptSlot_flag & (1 << slot))
        {
            wlx_setRecvBuffer(WLX_TYPE_UNI, slot, gWlx.childRecvBuffer[slot], WLX_PACKET_SIZE);
            wlx_clearSlot(3, slot);
        }
}

// The parent sends gWlx.recvCmds, one full frame for the whole group, to all accepted slots at
// once. A member sends only its own packet from childSendBuffer.
static void InitParentSendData(void)
{
    u8 accepted = (u8)(lman.acceptSlot_flag & 0x0F);
    wlx_UNI_setSendData(accepted, gWlx.recvCmds, WLX_FRAME_SIZE);
    gWlx.parentSendSlot = sPlayerBitsToNewChildIdx[accepted];
    // This copy is what ParentLostSlots reduces later, so it must hold exactly the slots that were
    // accepted when the link was finalised.
    gWlx.parentSlots = accepted;
    SetLinkPlayerIdsFromSlots(accepted, -1);
    gWlx.parentChild = WLX_ROLE_PARENT;
}

// --- Messages common to the three roles ---

// The manager's failures; TRUE when msg was one of them.
static bool8 HandleManagerFailure(u8 msg, bool8 parentFinished)
{
    switch (msg)
    {
    case LMAN_MSG_REQ_ERROR:
    case LMAN_MSG_WATCHDOG_ERROR:
    case LMAN_MSG_CLOCK_ERROR:
    case LMAN_MSG_NO_ADAPTER:
        WlxSetErrorParams(msg);
        WlxSetStatus(WLX_STATUS_FATAL, msg);
        gWlx.parentFinished = parentFinished;
        return TRUE;
    case LMAN_MSG_API_ERROR:
        WlxSetErrorParams(msg);
        WlxSetStatus(WLX_STATUS_FATAL, msg);
        gWlx.isShuttingDown = TRUE;
        gWlx.parentFinished = parentFinished;
        return TRUE;
    default:
        return FALSE;
    }
}

// A parent lost slots: they leave the link; with players received, the
// last one gone is an error and any other drop ends the new children.
static void ParentLostSlots(u8 msg, bool8 setStatus)
{
    gWlx.linkLossRecoveryState = 4;
    // With slots 0x3 and a lost mask of 0x1, 0x2 remains and only the new child's joining is
    // ended. If 0x2 is lost afterwards, nothing remains and the error is raised.
    gWlx.parentSlots &= (u8)~lman.param[0];
    if (gReceivedRemoteLinkPlayers)
    {
        if (gWlx.parentSlots == 0)
            WlxSetErrorParams(msg);
        else
            StartDisconnectNewChild();
    }
    // The union room passes FALSE here because its callback sets the same status itself, for
    // parents and children alike.
    if (setStatus)
        WlxSetStatus(WLX_STATUS_CONN_ERROR, msg);
}

// The accepted slots whose partners advertise the given activity.
static u8 SlotsWithActivity(u8 slots, u8 activity)
{
    u8 match = 0;
    for (u8 slot = 0; slot < 4; slot++)
        if ((slots & (1 << slot)) && WlxActivity(PartnerGameData(slot)) == activity)
            match |= (u8)(1 << slot);
    return match;
}

// Run whenever slots are accepted, so a newcomer does not inherit the error count or last packet
// ID of the slot's previous user.
static void ResetChildRecvBookkeeping(u8 slots)
{
    for (u8 slot = 0; slot < 4; slot++)
        if (slots & (1 << slot))
        {
            gWlx.numChildRecvErrors[slot] = 0;
            gWlx.childRecvIds[slot] = 0xFF;
        }
}

// --- The leader ---

void LinkManagerCB_Parent(u8 msg, u8 paramCount)
{
    (void)paramCount;
    if (HandleManagerFailure(msg, TRUE))
        return;
    switch (msg)
    {
    case LMAN_MSG_INIT_DONE:
        gWlx.state = WLXSTATE_PARENT_CONNECT;
        break;
    case LMAN_MSG_CHILD_ACCEPTED:
    {
        u8 slots = (u8)(lman.param[0] & 0x0F);
        ResetChildRecvBookkeeping(slots);
        // Only children advertising the leader's own activity may stay; any other is disconnected
        // within this message and gets no status byte.
        u8 own = WlxActivity(&gHostWlxGameData);
        for (u8 slot = 0; slot < 4; slot++)
        {
            if (!(slots & (1 << slot)))
                continue;
            if (WlxActivity(PartnerGameData(slot)) == own)
            {
                // Both bytes are cleared before the buffer is set. A stale JOIN_OK from an earlier
                // child would make the newcomer look already answered, and its leave notice would
                // be skipped.
                gWlx.partnerSendStatuses[slot] = 0;
                gWlx.partnerRecvStatuses[slot] = 0;
                wlx_setRecvBuffer(WLX_TYPE_NI, slot, &gWlx.partnerRecvStatuses[slot], 1);
            }
            else
            {
                DisconnectSlotsNow((u8)(1 << slot));
            }
        }
        break;
    }
    case LMAN_MSG_CHILD_SEARCH_DONE:
        // Drops children accepted after the slots were noted. If 0x3 was noted and the manager now
        // holds 0x7, slot 2 (0x4) is disconnected.
        DisconnectSlotsNow((u8)(lman.acceptSlot_flag & ~gWlx.acceptSlot_flag));
        gWlx.state = WLXSTATE_LEADER_READY;
        break;
    case LMAN_MSG_LINK_LOST:
    case LMAN_MSG_DISCONNECTED:
        ParentLostSlots(msg, TRUE);
        break;
    case LMAN_MSG_RECOVERY_STARTED:
        gWlx.linkLossRecoveryState = 1;
        break;
    case LMAN_MSG_RECOVERY_DONE:
        gWlx.linkLossRecoveryState = 3;
        break;
    default:
        break;
    }
}

// The states ending in _END have no case here: the task idles in them until LinkManagerCB_Parent
// or an outside call such as WaitWlxState moves the state on.
void Task_ParentSearchForChildren(u8 taskId)
{
    UpdateChildStatuses();
    switch (gWlx.state)
    {
    case WLXSTATE_INIT:
        wlx_LMAN_initializeWLX(&sWlxReqConfig);
        gWlx.state = WLXSTATE_INIT_END;
        break;
    case WLXSTATE_PARENT_CONNECT:
        wlx_LMAN_establishConnection(gWlx.parentChild, 0, NAME_WAIT_FRAMES, sAcceptedSerialNos);
        gWlx.state = WLXSTATE_PARENT_CONNECT_END;
        break;
    case WLXSTATE_STOP_MANAGER:
        wlx_LMAN_stopManager(FALSE);
        gWlx.state = WLXSTATE_STOP_MANAGER_END;
        break;
    case WLXSTATE_LEADER_FINALIZE:
        gWlx.parentFinished = FALSE;
        wlx_LMAN_setMSCCallback(MSCCallback_Parent);
        // The receive buffers and the send data have to be in place before the exchange task
        // starts, since that task sends commands and waits for blocks over them.
        InitChildRecvBuffers();
        InitParentSendData();
        gWlx.state = WLXSTATE_RUNNING;
        CreateTask(Task_PlayerExchange, 5);
        DestroyTask(taskId);
        break;
    default:
        break;
    }
}

// --- The member ---

void LinkManagerCB_Child(u8 msg, u8 paramCount)
{
    (void)paramCount;
    if (HandleManagerFailure(msg, TRUE))
        return;
    switch (msg)
    {
    case LMAN_MSG_INIT_DONE:
        gWlx.state = WLXSTATE_CHILD_CONNECT;
        break;
    case LMAN_MSG_PARENT_FOUND:
        gWlx.parentId = (u8)lman.param[0];
        break;
    case LMAN_MSG_PARENT_CONNECTED:
        gWlx.childSlot = (u8)(lman.param[0] & 3);
        break;
    case LMAN_MSG_NAME_SENT:
        // Both bytes are cleared before the buffer is registered, so an answer left from an
        // earlier attempt cannot be taken for the new leader's.
        gWlx.sendStatus = 0;
        gWlx.recvStatus = 0;
        gWlx.state = WLXSTATE_CHILD_TRY_JOIN;
        wlx_setRecvBuffer(WLX_TYPE_NI, gWlx.childSlot, &gWlx.recvStatus, 1);
        wlx_setRecvBuffer(WLX_TYPE_UNI, gWlx.childSlot, gWlx.childRecvQueue, WLX_FRAME_SIZE);
        break;
    case LMAN_MSG_NAME_SEND_FAILED:
        WlxSetStatus(WLX_STATUS_CONN_ERROR, msg);
        break;
    case LMAN_MSG_PARENT_CONNECT_FAILED:
        WlxSetStatus(WLX_STATUS_CONN_ERROR, msg);
        break;
    case LMAN_MSG_LINK_LOST:
        // The value 2 is set before falling through, so the check below keeps it. Only a
        // disconnect without an earlier link loss ends up as 4.
        gWlx.linkLossRecoveryState = 2;
        // After a refusal the loss of the link is expected, so neither a status nor an error is
        // raised.
        if (gWlx.recvStatus == WLX_STATUS_JOIN_REFUSED)
            break;
        [[fallthrough]];
    case LMAN_MSG_DISCONNECTED:
        if (gWlx.linkLossRecoveryState != 2)
            gWlx.linkLossRecoveryState = 4;
        if (gWlx.recvStatus != WLX_STATUS_LEFT)
            WlxSetStatus(WLX_STATUS_CONN_ERROR, msg);
        if (gReceivedRemoteLinkPlayers)
            WlxSetErrorParams(msg);
        break;
    case LMAN_MSG_RECOVERY_STARTED:
        gWlx.linkLossRecoveryState = 1;
        break;
    case LMAN_MSG_RECOVERY_DONE:
        gWlx.linkLossRecoveryState = 3;
        gWlx.linkRecovered = TRUE;
        break;
    default:
        break;
    }
}

void Task_ChildSearchForParent(u8 taskId)
{
    switch (gWlx.state)
    {
    case WLXSTATE_INIT:
        wlx_LMAN_initializeWLX(&sWlxReqConfigTemplate);
        gWlx.state = WLXSTATE_INIT_END;
        break;
    case WLXSTATE_CHILD_CONNECT:
        wlx_LMAN_establishConnection(gWlx.parentChild, 0, NAME_WAIT_FRAMES, sAcceptedSerialNos);
        gWlx.state = WLXSTATE_CHILD_CONNECT_END;
        break;
    case WLXSTATE_CHILD_TRY_JOIN:
        switch (GetJoinGroupStatus())
        {
        case WLX_STATUS_JOIN_OK:
            gWlx.state = WLXSTATE_CHILD_JOINED;
            break;
        // The member's search ends here without an exchange; the reason can still be read from
        // gWlx.recvStatus.
        case WLX_STATUS_JOIN_REFUSED:
        case WLX_STATUS_LEFT:
            wlx_LMAN_requestChangeVntClockMaster();
            gWlx.disconnectMode = WLX_DISCONNECT_NORMAL;
            DestroyTask(taskId);
            break;
        default:
            break;
        }
        break;
    case WLXSTATE_CHILD_JOINED:
    {
        u8 slot = gWlx.childSlot & 3;
        // The slot is cleared of the status exchange before both directions are set up again for
        // the running link: whole frames are received and single packets sent.
        wlx_clearSlot(12, slot);
        wlx_setRecvBuffer(WLX_TYPE_UNI, slot, gWlx.childRecvQueue, WLX_FRAME_SIZE);
        wlx_UNI_setSendData((u8)(1 << slot), gWlx.childSendBuffer, WLX_PACKET_SIZE);
        DestroyTask(taskId);
        CreateTask(Task_PlayerExchange, 5);
        break;
    }
    default:
        break;
    }
}

// Each pass that neither connects nor gives up adds one to data[15], whatever held it back. With a
// limit of 240, the pass that brings the count to 241 reports the connection error.
void Task_WlxReconnectWithParent(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    u8 name[WLX_NAME_SIZE];
    memcpy(name, data, sizeof(name));
    u16 trainerId = (u16)data[8];
    if (gWlx.state == WLXSTATE_CHILD_CONNECT_END && gWlx.parentId != 0)
    {
        u8 idx = GetPartnerIndexByNameAndTrainerID(name, trainerId);
        if (idx != 0xFF)
        {
            const WlxTgtData *parent = &gWlxLinkStatus->partner[idx];
            if (parent->slot != 0xFF)
            {
                gWlx.reconnectParentId = idx;
                if (wlx_LMAN_CHILD_connectParent(parent->id, RECONNECT_LIMIT) == 0)
                {
                    gWlx.state = WLXSTATE_RECONNECTED;
                    DestroyTask(taskId);
                    return;
                }
                data[15]++;
            }
            else
            {
                // The parent is listed but has no slot to connect to. For the gift activities the
                // task keeps waiting, up to the frame limit; for any other activity it fails at
                // once.
                u8 activity = WlxActivity(&gHostWlxGameData);
                if (activity != WLX_ACTIVITY_GIFT_CARD && activity != WLX_ACTIVITY_GIFT_NEWS)
                {
                    WlxSetStatus(WLX_STATUS_CONN_ERROR, WLX_ERROR_CONNECT);
                    DestroyTask(taskId);
                    return;
                }
                data[15]++;
            }
        }
        else
        {
            gWlx.reconnectParentId = 0xFF;
            data[15]++;
        }
    }
    else
    {
        data[15]++;
    }
    if (data[15] > RECONNECT_LIMIT)
    {
        WlxSetStatus(WLX_STATUS_CONN_ERROR, WLX_ERROR_CONNECT);
        DestroyTask(taskId);
    }
}

// --- The union room ---

void LinkManagerCB_UnionRoom(u8 msg, u8 paramCount)
{
    (void)paramCount;
    if (HandleManagerFailure(msg, FALSE))
        return;
    u8 own = WlxActivity(&gHostWlxGameData);
    switch (msg)
    {
    case LMAN_MSG_INIT_DONE:
        gWlx.state = UR_STATE_START_LISTEN;
        break;
    case LMAN_MSG_CHILD_DETECTED:
        WlxSetStatus(WLX_STATUS_CHILD_DETECTED, 0);
        break;
    case LMAN_MSG_CHILD_ACCEPTED:
    {
        u8 slots = (u8)(lman.param[0] & 0x0F);
        // Newcomers to a chat are admitted one at a time. With chatting at 0x6, an empty queue and
        // no exchange running, one slot becomes nextChildBits, say 0x2, and 0x4 waits in the
        // queue. While an exchange runs, both are queued.
        if (own == WLX_ACTIVITY_CHAT && !gWlx.stopNewConnections)
        {
            u8 chatting = SlotsWithActivity(slots, WLX_ACTIVITY_CHAT);
            if (chatting != 0)
            {
                if (gWlx.newChildQueue == 0 && !gWlx.playerExchangeActive)
                {
                    gWlx.playerExchangeActive = TRUE;
                    gWlx.nextChildBits = LowestSlotBit(chatting);
                    gWlx.newChildQueue |= (u8)(chatting & ~gWlx.nextChildBits);
                }
                else
                {
                    gWlx.newChildQueue |= chatting;
                }
            }
            u8 others = (u8)(slots & ~chatting);
            if (others != 0)
            {
                gWlx.disconnectMode = WLX_DISCONNECT_NORMAL;
                // These slots are only marked for disconnection, unlike in the talk case below,
                // where the request is made straight away.
                gWlx.disconnectSlots |= others;
            }
        }
        else if (own == WLX_ACTIVITY_TALK)
        {
            // A player who is already talking takes nobody else, so every accepted slot is
            // dropped, not just the new ones.
            DisconnectSlotsNow(lman.acceptSlot_flag);
        }
        ResetChildRecvBookkeeping(slots);
        break;
    }
    case LMAN_MSG_CHILD_SEARCH_DONE:
    {
        u8 slots = (u8)(lman.param[0] & 0x0F);
        // Outside a chat only one child is kept. If the search ends with 0x3, one of the two slots
        // stays and the other is disconnected.
        if (own != WLX_ACTIVITY_CHAT && sPlayerBitsToCount[slots] > 1)
            DisconnectSlotsNow((u8)(slots & ~LowestSlotBit(slots)));
        if (gWlx.state == WLXSTATE_UR_STOP_MANAGER_END)
            gWlx.state = WLXSTATE_UR_FINALIZE;
        break;
    }
    case LMAN_MSG_PARENT_FOUND:
        gWlx.parentId = (u8)lman.param[0];
        break;
    case LMAN_MSG_PARENT_CONNECTED:
        gWlx.childSlot = (u8)(lman.param[0] & 3);
        break;
    case LMAN_MSG_PARENT_CONNECT_FAILED:
        gWlx.state = UR_STATE_LISTENING;
        // The first try may be followed by two more. Failures one and two find the count at 0 and
        // 1 and start a new task; the third finds it at 2 and reports the error.
        if (gWlx.connectParentFailures < 2)
        {
            gWlx.connectParentFailures++;
            CreateTask(Task_TryConnectToUnionRoomParent, 2);
        }
        else
        {
            gWlx.connectParentFailures++;
            WlxSetStatus(WLX_STATUS_CONN_ERROR, WLX_ERROR_CONNECT_FAILED);
        }
        break;
    case LMAN_MSG_NAME_SENT:
        gWlx.state = WLXSTATE_UR_PLAYER_EXCHANGE;
        WlxSetStatus(WLX_STATUS_CHILD_SENT, 0);
        wlx_setRecvBuffer(WLX_TYPE_UNI, gWlx.childSlot, gWlx.childRecvQueue, WLX_FRAME_SIZE);
        break;
    case LMAN_MSG_NAME_SEND_FAILED:
        WlxSetStatus(WLX_STATUS_CONN_ERROR, msg);
        break;
    case LMAN_MSG_LINK_LOST:
    case LMAN_MSG_DISCONNECTED:
        if (msg == LMAN_MSG_LINK_LOST)
            gWlx.linkLossRecoveryState = 2;
        else if (gWlx.linkLossRecoveryState != 2)
            gWlx.linkLossRecoveryState = 4;
        // parentChild changes from the union room role to parent or child once a link is set up,
        // so this tells which side of the link the player was on.
        if (gWlx.parentChild == WLX_ROLE_PARENT)
        {
            ParentLostSlots(msg, FALSE);
        }
        else if (gWlx.disconnectMode != WLX_DISCONNECT_NORMAL && gReceivedRemoteLinkPlayers)
        {
            WlxSetErrorParams(msg);
            wlx_LMAN_stopManager(FALSE);
        }
        // If the adapter has no role left and the listening task still exists, the link was lost
        // before an exchange took over, so listening starts again.
        if (gWlxLinkStatus != nullptr && gWlxLinkStatus->parentChild == 0xFF && lman.pcswitch_flag == 0 &&
            FuncIsActiveTask(Task_UnionRoomListen))
            gWlx.state = UR_STATE_START_LISTEN;
        WlxSetStatus(WLX_STATUS_CONN_ERROR, msg);
        break;
    case LMAN_MSG_ADAPTER_DISCONNECT:
        gWlx.disconnectSlots = 0;
        break;
    case LMAN_MSG_RECOVERY_STARTED:
        // A recovery concerning slots that are not accepted is ignored.
        if (lman.param[0] & lman.acceptSlot_flag)
            gWlx.linkLossRecoveryState = 1;
        break;
    case LMAN_MSG_RECOVERY_DONE:
        gWlx.linkLossRecoveryState = 3;
        if (gWlxLinkStatus != nullptr && gWlxLinkStatus->parentChild == 0)
            gWlx.linkRecovered = TRUE;
        break;
    default:
        break;
    }
}

void Task_UnionRoomListen(u8 taskId)
{
    // A child who turns up while this player is talking is dropped, and the status goes back to OK
    // so that the detection is handled just once.
    if (WlxActivity(&gHostWlxGameData) == WLX_ACTIVITY_TALK && gWlx.status == WLX_STATUS_CHILD_DETECTED)
    {
        DisconnectSlotsNow(lman.acceptSlot_flag);
        WlxSetStatus(WLX_STATUS_OK, 0);
    }
    switch (gWlx.state)
    {
    case WLXSTATE_INIT:
        wlx_LMAN_initializeWLX(&sWlxReqConfig);
        gWlx.state = WLXSTATE_INIT_END;
        break;
    case UR_STATE_START_LISTEN:
        wlx_LMAN_establishConnection(2, 0, NAME_WAIT_FRAMES, sAcceptedSerialNos);
        wlx_LMAN_setMSCCallback(MscCallback_Child);
        gWlx.state = UR_STATE_LISTENING;
        break;
    case WLXSTATE_UR_STOP_MANAGER:
        wlx_LMAN_stopManager(FALSE);
        gWlx.state = WLXSTATE_UR_STOP_MANAGER_END;
        break;
    case WLXSTATE_UR_FINALIZE:
        gWlx.parentFinished = FALSE;
        wlx_LMAN_setMSCCallback(MSCCallback_Parent);
        UpdateGameData_GroupLockedIn(TRUE);
        InitChildRecvBuffers();
        InitParentSendData();
        gWlx.state = WLXSTATE_RUNNING;
        gWlx.parentChild = WLX_ROLE_PARENT;
        CreateTask(Task_PlayerExchange, 5);
        // Children accepted from now on are queued by the callback instead of starting a second
        // exchange beside this one.
        gWlx.playerExchangeActive = TRUE;
        DestroyTask(taskId);
        break;
    case WLXSTATE_UR_PLAYER_EXCHANGE:
    {
        u8 slot = gWlx.childSlot & 3;
        // A result other than 0 means the send could not be set up. The state then stays the same
        // and the next frame tries again.
        if (wlx_UNI_setSendData((u8)(1 << slot), gWlx.childSendBuffer, WLX_PACKET_SIZE) == 0)
        {
            // Read before DestroyTask, as the task's data should not be relied on afterwards.
            bool8 chat = gTasks[taskId].data[7] == 1;
            gWlx.parentChild = WLX_ROLE_CHILD;
            DestroyTask(taskId);
            if (chat)
                CreateTask(Task_PlayerExchangeChat, 1);
            else
                CreateTask(Task_PlayerExchange, 5);
        }
        break;
    }
    default:
        break;
    }
}

void Task_TryConnectToUnionRoomParent(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    // A detected child means someone is connecting to this player, so the attempt to become a
    // child is given up, though this same run may still make one last try.
    bool8 end = gWlx.status == WLX_STATUS_CHILD_DETECTED;
    // The count covers the whole wait, for finding the parent as well as for connecting. At a
    // limit of 300, run number 301 fails.
    if (++data[0] > UR_CONNECT_LIMIT)
    {
        WlxSetStatus(WLX_STATUS_CONN_ERROR, WLX_ERROR_CONNECT);
        end = TRUE;
    }
    else if (gWlx.parentId != 0 && lman.parent_child == 0 && gWlxLinkStatus != nullptr)
    {
        const WlxGameData *wanted = reinterpret_cast<const WlxGameData *>(gWlx.parent.gname);
        u8 idx = GetPartnerIndexByNameAndTrainerID(gWlx.parent.uname, WlxTrainerId16(wanted));
        if (idx != 0xFF)
        {
            const WlxTgtData *parent = &gWlxLinkStatus->partner[idx];
            if (IsPartnerActivityIncompatible((u16)data[1], PartnerGameData(idx)))
            {
                WlxSetStatus(WLX_STATUS_CONN_ERROR, WLX_ERROR_CONNECT);
                // A request that is not accepted does not end the task; it is repeated on the next
                // frame until the limit above is reached.
                end = TRUE;
            }
            else if (parent->slot != 0xFF && wlx_LMAN_CHILD_connectParent(parent->id, UR_CONNECT_FRAMES) == 0)
            {
                gWlx.state = WLXSTATE_CONNECTED;
                end = TRUE;
            }
        }
    }
    if (end)
        DestroyTask(taskId);
}

// --- The player list block ---

// The block starts with the magic text (compared up to its zero, within its
// 15 bytes); an absent magic text matches nothing.
static bool8 HasSioInfoMagic(const u8 *block)
{
    if (sASCII_CritterSioInfo[0] == 0)
        return FALSE;
    for (u32 i = 0; i < sizeof(sASCII_CritterSioInfo); i++)
    {
        if (block[i] != sASCII_CritterSioInfo[i])
            return FALSE;
        if (block[i] == 0)
            return TRUE;
    }
    return TRUE;
}

// All checks come before the first write to gWlx or gLinkPlayers, so a refused list leaves the
// current players as they were. FALSE tells the caller not to treat the players as received.
bool8 ReceiveWlxLinkPlayers(const u8 *block)
{
    WlxSioInfo info;
    memcpy(&info, block, sizeof(info));
    if (!HasSioInfoMagic(block))
    {
        WlxRefusePeerFrame(0, "a player list without its magic text");
        return FALSE;
    }
    if (info.playerCount < 1 || info.playerCount > WLX_PLAYERS)
    {
        WlxRefusePeerFrame(0, "a player list with a bad count");
        return FALSE;
    }
    // The indices are stored and later select an entry of gLinkPlayers in
    // Task_PlayerExchangeUpdate, so values from the other side are limited to 0 to 4 here.
    for (u32 i = 0; i < 4; i++)
        if (info.linkPlayerIdx[i] > 4)
        {
            WlxRefusePeerFrame(0, "a player list with a bad player index");
            return FALSE;
        }
    gWlx.playerCount = info.playerCount;
    memcpy(gWlx.linkPlayerIdx, info.linkPlayerIdx, sizeof(gWlx.linkPlayerIdx));
    for (u32 i = 0; i < WLX_PLAYERS; i++)
    {
        gLinkPlayers[i] = info.linkPlayers[i];
        ConvertLinkPlayerName(&gLinkPlayers[i]);
    }
    return TRUE;
}

void ValidateAndReceiveCritterSioInfo(u8 *buffer)
{
    if (!HasSioInfoMagic(buffer))
        return;
    // The result is not used: accepted or refused, the block is wiped and its flag cleared, so the
    // same list is not processed twice. A block without the magic text keeps both.
    ReceiveWlxLinkPlayers(buffer);
    memset(buffer, 0, sizeof(WlxSioInfo));
    Wlx_ResetBlockReceivedFlag(0);
}

// Does not write the magic text; the caller must have put it at the start of the buffer. The
// buffer needs room for a whole WlxSioInfo.
static void WriteSioInfo(u8 *buffer)
{
    WlxSioInfo *info = reinterpret_cast<WlxSioInfo *>(buffer);
    info->playerCount = gWlx.playerCount;
    memcpy(info->linkPlayerIdx, gWlx.linkPlayerIdx, sizeof(info->linkPlayerIdx));
    memcpy(info->linkPlayers, gLinkPlayers, sizeof(info->linkPlayers));
}

// --- The player exchange ---

static void TakeNextQueuedChild(void)
{
    if (gWlx.newChildQueue == 0)
        return;
    gWlx.nextChildBits = LowestSlotBit(gWlx.newChildQueue);
    gWlx.newChildQueue &= (u8)~gWlx.nextChildBits;
}

static bool8 ExchangeMustEnd(void)
{
    return gWlx.status == WLX_STATUS_FATAL || gWlx.status == WLX_STATUS_CONN_ERROR;
}

static void ResetAllBlockFlags(void)
{
    for (u8 i = 0; i < WLX_PLAYERS; i++)
        Wlx_ResetBlockReceivedFlag(i);
}

// Parent and members run the same steps; only the parent sends the player IDs and requests the
// blocks. Each member has its record ready from step 0, because the request can come as soon as
// the parent reaches step 3.
void Task_PlayerExchange(u8 taskId)
{
    s16 *step = &gTasks[taskId].data[0];
    bool8 end = ExchangeMustEnd();
    if (end)
        gWlx.playerExchangeActive = FALSE;
    switch (*step)
    {
    case 0:
        if (AreAllPlayersReadyToReceive())
        {
            ResetAllBlockFlags();
            LocalLinkPlayerToBlock();
            (*step)++;
        }
        break;
    case 1:
        if (gWlx.parentChild == WLX_ROLE_PARENT)
        {
            // When players were received before, the link is already running and the joining form
            // of the command is sent instead.
            WlxPrepareSendBuffer(gReceivedRemoteLinkPlayers ? WLXCMD_PLAYER_IDS_JOIN : WLXCMD_PLAYER_IDS);
            *step = 101;
        }
        else
        {
            *step = 2;
        }
        break;
    // Waits for the command buffer to become empty, so the block request in step 3 does not
    // overwrite the player IDs before they are sent.
    case 101:
        if (gSendCmd[0] == 0)
            *step = 2;
        break;
    case 2:
        if (gWlx.playerCount != 0)
            *step = 3;
        break;
    case 3:
        if (gWlx.parentChild == WLX_ROLE_PARENT)
        {
            if (!AreAllPlayersReadyToReceive())
                break;
            gWlx.blockRequestType = 0;
            WlxPrepareSendBuffer(WLXCMD_BLOCK_REQUEST);
        }
        (*step)++;
        break;
    case 4:
        if (AreAllPlayersFinishedReceiving())
            (*step)++;
        break;
    case 5:
        // playerCount is bounded by WLX_PLAYERS as well, so a larger value cannot run past the
        // player arrays.
        for (u8 i = 0; i < gWlx.playerCount && i < WLX_PLAYERS; i++)
        {
            LinkPlayerFromBlock(i);
            Wlx_ResetBlockReceivedFlag(i);
        }
        (*step)++;
        break;
    case 6:
        DestroyTask(taskId);
        // The task has just destroyed itself, so the shared exit below must not do so a second
        // time.
        end = FALSE;
        gReceivedRemoteLinkPlayers = TRUE;
        gWlx.playerExchangeActive = FALSE;
        wlx_LMAN_setLinkRecovery(1, LINK_RECOVERY_FRAMES);
        TakeNextQueuedChild();
        break;
    default:
        break;
    }
    if (end)
        DestroyTask(taskId);
}

// Adds one child to a running link: it sends the IDs, waits for the newcomer's record, then sends
// the complete player list to everyone.
void Task_PlayerExchangeUpdate(u8 taskId)
{
    s16 *step = &gTasks[taskId].data[0];
    bool8 end = ExchangeMustEnd();
    if (end)
        gWlx.playerExchangeActive = FALSE;
    u8 slot = gWlx.incomingChild < 9 ? sSlotToLinkPlayerTableId[gWlx.incomingChild] : 0xFF;
    u8 player = slot < 4 ? gWlx.linkPlayerIdx[slot] : 0xFF;
    // The newcomer must map to a player other than 0, whose block slot carries the list itself in
    // step 5. An unknown child, an unmapped slot or an index out of range ends the task before
    // anything is sent.
    if (player == 0 || player >= WLX_PLAYERS)
    {
        DestroyTask(taskId);
        return;
    }
    switch (*step)
    {
    case 0:
        if (gSendCmd[0] == 0)
        {
            // The old flag is cleared before the IDs go out, so step 2 cannot mistake an earlier
            // block for the newcomer's record.
            Wlx_ResetBlockReceivedFlag(player);
            WlxPrepareSendBuffer(WLXCMD_PLAYER_IDS_JOIN);
            (*step)++;
        }
        break;
    case 1:
        if (gSendCmd[0] == 0)
            (*step)++;
        break;
    case 2:
        if ((Wlx_GetBlockReceivedStatus() >> player) & 1)
        {
            Wlx_ResetBlockReceivedFlag(player);
            const LinkPlayerBlock *block = reinterpret_cast<const LinkPlayerBlock *>(gBlockRecvBuffer[player]);
            gLinkPlayers[player] = block->linkPlayer;
            ConvertLinkPlayerName(&gLinkPlayers[player]);
            (*step)++;
        }
        break;
    case 3:
        memcpy(gBlockSendBuffer, sASCII_CritterSioInfo, sizeof(sASCII_CritterSioInfo));
        WriteSioInfo(gBlockSendBuffer);
        (*step)++;
        [[fallthrough]];
    case 4:
        // Written anew on every attempt, so if the send has to wait, the list that finally goes
        // out holds the current players.
        WriteSioInfo(gBlockSendBuffer);
        if (Wlx_InitBlockSend(gBlockSendBuffer, WLX_SIO_INFO_SEND_SIZE))
            (*step)++;
        break;
    case 5:
        // The list also arrives in this player's own block slot 0. The task waits for it and wipes
        // it, so that it is not taken for a new list later.
        if (IsLinkWlxTaskFinished() && (Wlx_GetBlockReceivedStatus() & 1))
        {
            memset(gBlockRecvBuffer[0], 0, sizeof(WlxSioInfo));
            Wlx_ResetBlockReceivedFlag(0);
            gWlx.playerExchangeActive = FALSE;
            if (gWlx.newChildQueue != 0)
            {
                TakeNextQueuedChild();
                // Set again while a child is still queued, so children accepted in the meantime
                // join the queue rather than replace nextChildBits.
                gWlx.playerExchangeActive = TRUE;
            }
            DestroyTask(taskId);
            end = FALSE;
        }
        break;
    default:
        break;
    }
    if (end)
        DestroyTask(taskId);
}

// The counterpart of Task_PlayerExchangeUpdate for a child entering a running chat. It sends its
// record without waiting for a request, then takes the full player list from player 0's block.
void Task_PlayerExchangeChat(u8 taskId)
{
    s16 *step = &gTasks[taskId].data[0];
    bool8 end = ExchangeMustEnd();
    switch (*step)
    {
    case 0:
        if (gWlx.playerCount != 0)
        {
            LocalLinkPlayerToBlock();
            if (Wlx_InitBlockSend(gBlockSendBuffer, sizeof(LinkPlayerBlock)))
                (*step)++;
        }
        break;
    case 1:
        if (IsLinkWlxTaskFinished())
            (*step)++;
        break;
    case 2:
        if (Wlx_GetBlockReceivedStatus() & 1)
        {
            bool8 taken = ReceiveWlxLinkPlayers(gBlockRecvBuffer[0]);
            Wlx_ResetBlockReceivedFlag(0);
            // If the list is refused the task still ends, but the players are not marked as
            // received.
            if (taken)
                gReceivedRemoteLinkPlayers = TRUE;
            DestroyTask(taskId);
            end = FALSE;
        }
        break;
    default:
        break;
    }
    if (end)
        DestroyTask(taskId);
}

// --- Shutdown ---

void LinkWlx_Shutdown(void)
{
    if (QuestLogPlaying())
        return;
    wlx_LMAN_powerDownWLX();
    TaskFunc search = nullptr;
    switch (gWlx.parentChild)
    {
    case WLX_ROLE_PARENT:
        search = Task_ParentSearchForChildren;
        break;
    case WLX_ROLE_CHILD:
        search = Task_ChildSearchForParent;
        break;
    case WLX_ROLE_UNION_ROOM:
        search = Task_UnionRoomListen;
        break;
    default:
        break;
    }
    if (search != nullptr && FuncIsActiveTask(search))
    {
        // searchTaskId may be out of date, with its task entry since taken by another function, so
        // the function is compared before the task is destroyed.
        if (gTasks[gWlx.searchTaskId].func == search)
            DestroyTask(gWlx.searchTaskId);
        ResetLinkWlxBFLDLayer();
    }
    // Runs even when no search task was active, since the search task is already gone by the time
    // an exchange is running.
    for (TaskFunc func : sShutdownTasks)
        if (FuncIsActiveTask(func))
            DestroyTask(FindTaskIdByFunc(func));
}
