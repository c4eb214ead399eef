// The wireless link manager: one adapter request per step for start-up,
// child and parent searches, connection, name exchange, link recovery, the
// clock change and stop; the adapter library's request and frame-end
// callbacks; the alternating parent/child search.
#include "link/wlx_link_manager.h"

#include <cstring>

#include "link/libwlx_sio32id.h"
#include "link/libwlx_wlx.h"

// Runs a wireless link as a state machine held in the single global lman. Each call to
// wlx_LMAN_manager_entity issues the request that belongs to lman.state, and the reply, arriving
// in wlx_LMAN_REQ_callback, moves state on to next_state. Results reach the client through
// LMAN_callback, with details in lman.param. The frame-end callback watches a child's link and
// collects a parent's acknowledgements before it runs the client's own callback.
// wlx_LMAN_initializeManager has to come first, because it clears lman and installs both library
// callbacks; wlx_LMAN_initializeWLX then queues the start-up steps. lman.active separates the
// manager's own requests from the client's.
linkManagerTag lman;

// The adapter library's request ids the manager compares.
#define ID_RESET_REQ 0x10
#define ID_GAME_CONFIG_REQ 0x16
#define ID_SYSTEM_CONFIG_REQ 0x17
#define ID_SC_START_REQ 0x19
#define ID_SC_POLL_REQ 0x1A
#define ID_SC_END_REQ 0x1B
#define ID_SP_START_REQ 0x1C
#define ID_SP_POLL_REQ 0x1D
#define ID_SP_END_REQ 0x1E
#define ID_CP_START_REQ 0x1F
#define ID_CP_POLL_REQ 0x20
#define ID_CP_END_REQ 0x21
#define ID_DATA_TX_REQ 0x24
#define ID_DATA_RX_REQ 0x26
#define ID_MS_CHANGE_REQ 0x27
#define ID_LINK_LOSS 0x29
#define ID_DISCONNECT_REQ 0x30
#define ID_CPR_START_REQ 0x32
#define ID_CPR_POLL_REQ 0x33
#define ID_CPR_END_REQ 0x34
#define ID_STOP_MODE_REQ 0x3D
#define ID_CLOCK_SLAVE_MS_CHANGE_ERROR 0xFF

// Reliable-transfer states the manager looks at.
#define NI_SEND_COMPLETE 0x26
#define NI_SEND_STOPPED 0x27
#define NI_RECV_COMPLETE 0x46
#define NI_BUSY 0x8000
#define UNI_SEND_READY 0x8024

#define NI_DATA_TYPE_GAME_NAME 1
#define NAME_SUB_FRAME_SIZE 14

// Length of the parent time in one alternating round, counted in search polls, with the child
// phase below inserted into it. With rand = 300 the parent searches for 300 % 140 = 20 polls, the
// child phase runs for 40, and the parent search takes the remaining 120.
#define PCSWITCH_CYCLE 140
#define PCSWITCH_CHILD_PHASE 40

// --- Small helpers ---

static bool8 AdapterReady(void)
{
    // Both library pointers are tested because the code that follows a successful check
    // dereferences them without further tests.
    return gWlxLinkStatus != nullptr && gWlxStatic != nullptr;
}

// Without adapter data the answer is 0xFF, the same value as for no role, so callers that compare
// with 0 (child) or 1 (parent) take neither path.
static u8 AdapterRole(void)
{
    return AdapterReady() ? gWlxLinkStatus->parentChild : 0xFF;
}

static u8 CountBits(u8 mask)
{
    u8 n = 0;
    // Clearing the lowest set bit on each pass makes the loop run once per set bit: 0x0B becomes
    // 0x0A, 0x08, 0, which gives 3.
    for (; mask != 0; mask &= (u8)(mask - 1))
        n++;
    return n;
}

// Bit n stands for slot n, so 0x0C gives 2. An empty mask gives 0 as well, so the result alone
// does not prove that a bit was set.
static u8 LowestSlot(u8 mask)
{
    for (u8 i = 0; i < 4; i++)
        if (mask & (1 << i))
            return i;
    return 0;
}

// Delivers one message. The parameters are zeroed as soon as the client returns, so a client must
// read lman.param inside the callback, and a later message without parameters cannot show stale
// ones.
static void wlx_LMAN_occureCallback(u8 msg, u8 paramCount)
{
    if (lman.LMAN_callback != nullptr)
        lman.LMAN_callback(msg, paramCount);
    lman.param[0] = 0;
    lman.param[1] = 0;
}

static void Report1(u8 msg, u16 p0)
{
    lman.param[0] = p0;
    wlx_LMAN_occureCallback(msg, 1);
}

static void Report2(u8 msg, u16 p0, u16 p1)
{
    lman.param[0] = p0;
    lman.param[1] = p1;
    wlx_LMAN_occureCallback(msg, 2);
}

static void ClearTimer(VblankTimerTag *timer, u8 slots)
{
    // The active bit and the count are dropped together, so a timer started later for the same
    // slot begins from count_max again.
    timer->active &= (u8)~slots;
    for (u8 i = 0; i < 4; i++)
        if (slots & (1 << i))
            timer->count[i] = 0;
}

// Loads count_max for each named slot; restarting a running slot begins its period anew. A
// count_max of 0 leaves the slot active with a count of 0, which the name checks treat as run out
// at once and the recovery countdowns treat as no time limit.
static void StartTimer(VblankTimerTag *timer, u8 slots)
{
    timer->active |= slots;
    for (u8 i = 0; i < 4; i++)
        if (slots & (1 << i))
            timer->count[i] = timer->count_max;
}

// Whether a serial number is in the accepted list (a list checked to hold
// its end within 16 entries, read no further than that).
static bool8 SerialAccepted(u16 serial)
{
    const u16 *list = lman.acceptable_serialNo_list;
    // With no list stored, no serial number is accepted.
    if (list == nullptr)
        return FALSE;
    for (u32 i = 0; i < LMAN_SERIAL_LIST_MAX && list[i] != LMAN_SERIAL_LIST_END; i++)
        if (list[i] == serial)
            return TRUE;
    return FALSE;
}

// Gate for lists handed in by the client: a list passes when its end marker lies within
// LMAN_SERIAL_LIST_MAX entries. A list holding just the marker passes too and accepts nobody.
static bool8 SerialListEnded(const u16 *list)
{
    if (list == nullptr)
        return FALSE;
    for (u32 i = 0; i < LMAN_SERIAL_LIST_MAX; i++)
        if (list[i] == LMAN_SERIAL_LIST_END)
            return TRUE;
    return FALSE;
}

// Drops slots and waits for the reply. Setting active to 1 makes the request callback count this
// as the manager's own disconnect, so it sends no LMAN_MSG_ADAPTER_DISCONNECT and callers report
// their own message instead. The earlier value is put back because this is called both inside and
// outside a reply handler.
static void wlx_LMAN_disconnect(u8 slots)
{
    u8 active = lman.active;
    lman.active = 1;
    wlx_REQ_disconnect(slots & 0x0F);
    wlx_waitREQComplete();
    lman.active = active;
}

// Slots whose link was lost are included along with the connected ones, so that a full drop does
// not leave them behind.
static u8 ConnectedAndLostSlots(void)
{
    return AdapterReady() ? (u8)((gWlxLinkStatus->connSlotFlag | gWlxLinkStatus->linkLossSlotFlag) & 0x0F) : 0;
}

// --- Set-up ---

u32 wlx_LMAN_initializeManager(LmanCallback lmanCallback, LmanMscCallback mscCallback)
{
    // Tested before anything is cleared, so a refused call leaves the manager as it was.
    if (lmanCallback == nullptr)
        return LMAN_ERROR_BAD_PARAMETER;
    memset(&lman, 0, sizeof(lman));
    // After the memset the role would read 0, which means child, so "no role" has to be set
    // explicitly.
    lman.parent_child = 0xFF;
    lman.LMAN_callback = lmanCallback;
    lman.MSC_callback = mscCallback;
    // The library gets the manager's own handlers, not the client's. The client's frame-end
    // callback is called from inside wlx_LMAN_MSC_callback.
    wlx_setMSCCallback(wlx_LMAN_MSC_callback);
    wlx_setREQCallback(wlx_LMAN_REQ_callback);
    return 0;
}

void wlx_LMAN_initializeWLX(const InitializeParametersTag *init_params)
{
    memset(&lman.nameAcceptTimer, 0, sizeof(lman.nameAcceptTimer));
    memset(&lman.linkRecoveryTimer, 0, sizeof(lman.linkRecoveryTimer));
    // The pointer is kept, not the contents: the two configuration steps read the structure on
    // later calls of wlx_LMAN_manager_entity. It must stay valid until LMAN_MSG_INIT_DONE arrives.
    lman.init_param = init_params;
    lman.linkRecovery_enable = init_params->linkRecovery_enable;
    lman.linkRecoveryTimer.count_max = init_params->linkRecovery_period;
    lman.NI_failCounter_limit = init_params->NI_failCounter_limit;
    lman.child_slot = 0;
    lman.connectSlot_flag_old = 0;
    // Start-up runs one step per manager call: CHECK_ID, RESET, CONFIG_SYSTEM, CONFIG_GAME, then
    // IDLE with LMAN_MSG_INIT_DONE. Each successful step copies next_state into state and fills in
    // the step after it.
    lman.state = LMAN_STATE_CHECK_ID;
    lman.next_state = LMAN_STATE_RESET;
    lman.parent_child = 0xFF;
    lman.pcswitch_flag = 0;
    if (init_params->fastSearchParent_flag)
        lman.fastSearchParent_flag = 1;
}

// Sets the state and nothing more; the stop request goes out on the next manager call. When it
// succeeds, lman is cleared apart from the two client callbacks.
void wlx_LMAN_powerDownWLX(void)
{
    lman.state = LMAN_STATE_STOP_MODE;
}

u8 wlx_LMAN_establishConnection(u8 parent_child, u16 connect_period, u16 name_accept_period, const u16 *acceptSerialList)
{
    u8 error = 0;
    // A search may start from idle, or while the names of earlier children are still awaited as
    // long as the parent role is kept. The second case lets a parent reopen its search without
    // losing the children it is still checking.
    if (lman.state != LMAN_STATE_IDLE && !(lman.state == LMAN_STATE_WAIT_CHILD_NAMES && parent_child != 0))
        error = LMAN_ERROR_BUSY;
    else if (wlx_getMasterSlave() == 0)
        error = LMAN_ERROR_NOT_CLOCK_MASTER;
    else if (!SerialListEnded(acceptSerialList))
        error = LMAN_ERROR_BAD_PARAMETER;
    if (error != 0)
    {
        // An error is delivered twice, as a message and as the return value, and the state stays
        // unchanged.
        Report1(LMAN_MSG_API_ERROR, error);
        return error;
    }
    // Mode 2 alternates between both roles. The caller's connect_period is not used there, since
    // wlx_LMAN_settingPCSWITCH works out the length of each phase itself.
    if (parent_child == 2)
    {
        lman.pcswitch_flag = LMAN_PCSWITCH_START_PARENT;
        lman.state = LMAN_STATE_SEARCH_CHILD_START;
        lman.parent_child = 1;
        lman.connect_period = 0;
    }
    else if (parent_child == 1)
    {
        lman.pcswitch_flag = 0;
        lman.state = LMAN_STATE_SEARCH_CHILD_START;
        lman.parent_child = 1;
        lman.connect_period = connect_period;
    }
    else
    {
        lman.pcswitch_flag = 0;
        lman.state = LMAN_STATE_SEARCH_PARENT_START;
        lman.parent_child = 0;
        lman.connect_period = connect_period;
        // The value 2 marks a fresh search and 1 a restart made by the fast search. The
        // distinction matters in the start reply, where a restart costs one count of the period
        // and a fresh start costs none.
        if (lman.fastSearchParent_flag == 1)
            lman.fastSearchParent_flag = 2;
    }
    // One period serves both roles: how long a parent waits for a child's name, and how long a
    // child may take to send its own.
    lman.nameAcceptTimer.count_max = name_accept_period;
    // The list is kept by pointer and read whenever a name or a found parent is checked, so the
    // caller's array must outlive the search.
    lman.acceptable_serialNo_list = acceptSerialList;
    return 0;
}

u8 wlx_LMAN_CHILD_connectParent(u16 parentId, u16 connect_period)
{
    u8 error = 0;
    // The range test relies on the parent-search states having consecutive values from START to
    // END. Reordering them would change which states may be interrupted by a connection.
    if (lman.state != LMAN_STATE_IDLE &&
        (lman.state < LMAN_STATE_SEARCH_PARENT_START || lman.state > LMAN_STATE_SEARCH_PARENT_END))
        error = LMAN_ERROR_BUSY;
    else if (wlx_getMasterSlave() == 0)
        error = LMAN_ERROR_NOT_CLOCK_MASTER;
    else
    {
        bool8 found = FALSE;
        u8 count = AdapterReady() ? gWlxLinkStatus->findParentCount : 0;
        // The id must belong to a parent from the latest search results. The loop stops at four
        // even if the count is larger, so that it stays within the records.
        for (u8 i = 0; i < count && i < 4; i++)
            if (gWlxLinkStatus->partner[i].id == parentId)
                found = TRUE;
        if (!found)
            error = LMAN_ERROR_NO_SUCH_PARENT;
    }
    if (error != 0)
    {
        Report1(LMAN_MSG_API_ERROR, error);
        return error;
    }
    // From idle, or before the search request has gone out, there is no search to close and the
    // connection can start directly. Otherwise the search end has to be requested first, with
    // CONNECT_START queued behind it.
    if (lman.state == LMAN_STATE_IDLE || lman.state == LMAN_STATE_SEARCH_PARENT_START)
    {
        lman.state = LMAN_STATE_CONNECT_START;
        lman.next_state = LMAN_STATE_CONNECT_POLL;
    }
    else
    {
        lman.state = LMAN_STATE_SEARCH_PARENT_END;
        lman.next_state = LMAN_STATE_CONNECT_START;
    }
    // Held until the CONNECT_START step, which may be a later manager call, passes it to the
    // adapter library.
    lman.work = parentId;
    lman.connect_period = connect_period;
    // Without this mark the reply that ends the search would send the alternating mode back to its
    // parent phase instead of going on to connect.
    if (lman.pcswitch_flag != 0)
        lman.pcswitch_flag = LMAN_PCSWITCH_CONNECTING;
    return 0;
}

// A forced stop forgets roles and timers at once and resets the adapter on the next manager call.
// A normal stop closes the current step in order, so its final message often comes later and
// depends on the state in which it was called.
void wlx_LMAN_stopManager(bool8 forced)
{
    lman.pcswitch_flag = 0;
    if (forced)
    {
        lman.parent_child = 0xFF;
        lman.child_slot = 0;
        lman.connectSlot_flag_old = 0;
        memset(lman.nameAcceptTimer.count, 0, sizeof(lman.nameAcceptTimer.count));
        lman.nameAcceptTimer.active = 0;
        memset(lman.linkRecoveryTimer.count, 0, sizeof(lman.linkRecoveryTimer.count));
        lman.linkRecoveryTimer.active = 0;
        lman.state = LMAN_STATE_FORCED_STOP;
        lman.next_state = LMAN_STATE_IDLE;
        return;
    }
    switch (lman.state)
    {
    // The search has not been requested yet, so there is nothing to end on the adapter. Children
    // already connected still get their names decided before LMAN_MSG_CHILD_SEARCH_DONE.
    case LMAN_STATE_SEARCH_CHILD_START:
        lman.state = LMAN_STATE_WAIT_CHILD_NAMES;
        lman.next_state = LMAN_STATE_IDLE;
        break;
    case LMAN_STATE_SEARCH_CHILD_POLL:
        lman.state = LMAN_STATE_SEARCH_CHILD_END;
        lman.next_state = LMAN_STATE_WAIT_CHILD_NAMES;
        break;
    case LMAN_STATE_SEARCH_CHILD_END:
        lman.next_state = LMAN_STATE_WAIT_CHILD_NAMES;
        break;
    // These states finish by themselves through a reply or a timer, so a stop leaves them running.
    case LMAN_STATE_WAIT_CHILD_NAMES:
    case LMAN_STATE_CONNECT_END:
    case LMAN_STATE_SEND_NAME:
    case LMAN_STATE_RECOVERY_END:
        break;
    case LMAN_STATE_SEARCH_PARENT_START:
        lman.state = lman.next_state = LMAN_STATE_IDLE;
        wlx_LMAN_occureCallback(LMAN_MSG_PARENT_SEARCH_DONE, 0);
        break;
    case LMAN_STATE_SEARCH_PARENT_POLL:
        lman.state = LMAN_STATE_SEARCH_PARENT_END;
        lman.next_state = LMAN_STATE_IDLE;
        break;
    case LMAN_STATE_SEARCH_PARENT_END:
        lman.next_state = LMAN_STATE_IDLE;
        break;
    case LMAN_STATE_CONNECT_START:
        lman.state = lman.next_state = LMAN_STATE_IDLE;
        wlx_LMAN_occureCallback(LMAN_MSG_PARENT_CONNECT_FAILED, 0);
        break;
    // Moving to the end step, rather than straight to idle, lets the adapter close the attempt;
    // that reply then tells whether the link had come up after all.
    case LMAN_STATE_CONNECT_POLL:
        lman.state = LMAN_STATE_CONNECT_END;
        break;
    case LMAN_STATE_RECOVERY_START:
    {
        // The interrupted state is put back before the lost slots are dropped. If the recovery
        // timer still covers those slots, the disconnect reply then idles a child.
        lman.state = lman.state_bak[0];
        lman.next_state = lman.state_bak[1];
        u8 lost = AdapterReady() ? (u8)(gWlxLinkStatus->linkLossSlotFlag & 0x0F) : 0;
        wlx_LMAN_disconnect(lost);
        Report1(LMAN_MSG_DISCONNECTED, lost);
        break;
    }
    case LMAN_STATE_RECOVERY_POLL:
        lman.state = LMAN_STATE_RECOVERY_END;
        break;
    default:
        lman.state = lman.next_state = LMAN_STATE_IDLE;
        wlx_LMAN_occureCallback(LMAN_MSG_MANAGER_STOPPED, 0);
        break;
    }
}

void wlx_LMAN_setMSCCallback(LmanMscCallback mscCallback)
{
    lman.MSC_callback = mscCallback;
    wlx_setMSCCallback(wlx_LMAN_MSC_callback);
}

u8 wlx_LMAN_setLinkRecovery(u8 enable_flag, u16 recovery_period)
{
    // Recovery cannot be switched off while the flag is 1 (loss seen) or 2 (a child's recovery
    // requests under way). The value 4, a child dropped for good, does not block it. This refusal
    // is returned to the caller without a message.
    if (!enable_flag && lman.linkRecovery_start_flag != 0 && lman.linkRecovery_start_flag < 3)
        return LMAN_ERROR_RECOVERY_RUNNING;
    // Flag and period change with interrupts off, so a link check run from an interrupt cannot
    // combine the new flag with the old period.
    u16 ime = wlx_DisableIME();
    lman.linkRecovery_enable = enable_flag;
    lman.linkRecoveryTimer.count_max = recovery_period;
    wlx_RestoreIME(ime);
    return 0;
}

// Asks for the clock without taking it yet. If the unit is already master the message goes out at
// once; a slave moves from 1 to 2, and the frame-end callback completes the change. Further
// requests while the flag is 2 do nothing.
void wlx_LMAN_requestChangeVntClockMaster(void)
{
    if (lman.childClockSlave_flag == 0)
        wlx_LMAN_occureCallback(LMAN_MSG_CLOCK_MASTER, 0);
    else if (lman.childClockSlave_flag == 1)
        lman.childClockSlave_flag = 2;
}

// Completes the return to clock master. The flag is cleared before the message, so the many error
// paths may call this one after another and the client hears of it once.
void wlx_LMAN_managerChangeVntClockMaster(void)
{
    if (lman.childClockSlave_flag != 0)
    {
        lman.childClockSlave_flag = 0;
        wlx_LMAN_occureCallback(LMAN_MSG_CLOCK_MASTER, 0);
    }
}

// Pushes the alternating mode towards its child phase, and has no effect outside that mode. A
// parent search that is already polling is wound down first; a child phase in progress gets its
// full length again.
void wlx_LMAN_forceChangeSP(void)
{
    if (lman.pcswitch_flag == 0)
        return;
    switch (lman.state)
    {
    case LMAN_STATE_SEARCH_CHILD_START:
        lman.pcswitch_flag = LMAN_PCSWITCH_START_CHILD;
        lman.state = LMAN_STATE_SEARCH_PARENT_START;
        break;
    case LMAN_STATE_SEARCH_CHILD_POLL:
        lman.pcswitch_flag = LMAN_PCSWITCH_PARENT;
        // The next successful poll counts this down to 0 and ends the search. Setting 0 here would
        // instead mean a search without limit.
        lman.connect_period = 1;
        break;
    case LMAN_STATE_SEARCH_CHILD_END:
    // Marking the phase as the first parent part makes the end of the name wait lead to the child
    // phase, unless a child was accepted.
    case LMAN_STATE_WAIT_CHILD_NAMES:
        lman.pcswitch_flag = LMAN_PCSWITCH_PARENT;
        break;
    case LMAN_STATE_SEARCH_PARENT_START:
    case LMAN_STATE_SEARCH_PARENT_POLL:
        lman.connect_period = PCSWITCH_CHILD_PHASE;
        break;
    case LMAN_STATE_SEARCH_PARENT_END:
        lman.connect_period = PCSWITCH_CHILD_PHASE;
        // The end request has not gone out yet, so the search can simply return to polling with a
        // renewed period.
        lman.state = LMAN_STATE_SEARCH_PARENT_POLL;
        break;
    default:
        break;
    }
}

s32 wlx_LMAN_REQBN_softReset_and_checkID(void)
{
    s32 id = wlx_REQBN_softReset_and_checkID();
    if (id == WLX_SIO32_IDENTITY)
        lman.WLX_powerOn_flag = 1;
    // In these two states IssueRequest chooses the following state from the result, so they are
    // left alone. A call from any other state leaves the manager idle.
    if (lman.state != LMAN_STATE_CHECK_ID && lman.state != LMAN_STATE_FORCED_STOP)
        lman.state = lman.next_state = LMAN_STATE_IDLE;
    lman.reserveDisconnectSlot_flag = 0;
    lman.acceptSlot_flag = 0;
    lman.acceptCount = 0;
    lman.parent_child = 0xFF;
    lman.pcswitch_flag = 0;
    wlx_LMAN_managerChangeVntClockMaster();
    return id;
}

// A child ignores the argument: the library is told to change the clock while the flag is 1, and
// not once a return to master is pending. A parent passes the argument through.
void wlx_LMAN_REQ_sendData(bool8 clockChangeFlag)
{
    if (AdapterRole() == 0)
    {
        wlx_REQ_sendData(lman.childClockSlave_flag == 1);
    }
    else
    {
        // Acknowledgements are gathered per frame. Clearing them before the send keeps those of
        // the previous frame from counting for this one.
        lman.parentAck_flag = 0;
        wlx_REQ_sendData(clockChangeFlag);
    }
}

// --- Link supervision ---

// Removes dropped slots from every transfer that still names them.
static void wlx_LMAN_reflectCommunicationStatus(u8 slots)
{
    // One send can address several slots, so every record's target mask is checked, not just the
    // record with the dropped slot's number. Dropping 0x04 from a send aimed at 0x06 leaves 0x02.
    // Receiving is tied to one slot and is stopped by index.
    for (u8 i = 0; i < 4; i++)
    {
        NIComm *send = &gWlxSlotStatusNI[i]->send;
        if ((send->state & NI_BUSY) && (send->bmSlot & slots))
            wlx_changeSendTarget(WLX_TYPE_NI, i, (u8)(send->bmSlot & ~slots));
        if ((slots & (1 << i)) && (gWlxSlotStatusNI[i]->recv.state & NI_BUSY))
            wlx_NI_stopReceivingData(i);
    }
    gWlxLinkStatus->sendSlotUNIFlag &= (u8)~slots;
    for (u8 i = 0; i < 4; i++)
    {
        UNISend *send = &gWlxSlotStatusUNI[i]->send;
        if (send->state == UNI_SEND_READY && (send->bmSlot & slots))
            send->bmSlot &= (u8)~slots;
    }
}

// Asks the library for lost and recovered slots, then either starts recovery or disconnects. It
// returns TRUE when a slot was dropped, which tells the manager step to do no more work on that
// call.
static bool8 wlx_LMAN_linkWatcher(u16 reqCommandId)
{
    u8 lost = 0;
    u8 reason = 0;
    u8 recovered = 0;
    bool8 disconnected = FALSE;
    if (!AdapterReady())
        return FALSE;
    wlx_REQBN_watchLink(reqCommandId, &lost, &reason, &recovered);
    lost &= 0x0F;
    recovered &= 0x0F;
    if (lost != 0)
    {
        if (lman.linkRecovery_enable)
        {
            lman.linkRecovery_start_flag = 1;
            if (lman.parent_child == 0 && reason == 0)
            {
                // A child told the parent is gone for good cannot recover.
                lman.linkRecovery_start_flag = 4;
                wlx_LMAN_disconnect(lost);
                disconnected = TRUE;
                Report2(LMAN_MSG_DISCONNECTED, lost, reason);
            }
            else
            {
                // The parent counts this timer down further below. A child counts it in the
                // replies to its recovery polls, after the manager step has seen the flag at 1 and
                // started them.
                StartTimer(&lman.linkRecoveryTimer, lost);
                Report2(LMAN_MSG_RECOVERY_STARTED, lost, reason);
            }
        }
        else
        {
            wlx_LMAN_disconnect(lost);
            disconnected = TRUE;
            Report2(LMAN_MSG_LINK_LOST, lost, reason);
        }
        // A loss ends the clock-slave arrangement in each of the cases above, whether or not
        // recovery follows.
        wlx_LMAN_managerChangeVntClockMaster();
    }
    if (gWlxLinkStatus->parentChild == 1)
    {
        if (recovered != 0)
        {
            ClearTimer(&lman.linkRecoveryTimer, recovered);
            Report1(LMAN_MSG_RECOVERY_DONE, recovered);
        }
        // A parent reaches this countdown from the manager step, once per call, so its recovery
        // period is measured in manager calls. With a period of 3 the slot is dropped on the third
        // pass if no recovery was seen. A count of 0 is skipped, so a zero period waits without
        // limit.
        if (lman.linkRecoveryTimer.active != 0)
        {
            u8 expired = 0;
            for (u8 i = 0; i < 4; i++)
            {
                if ((lman.linkRecoveryTimer.active & (1 << i)) && lman.linkRecoveryTimer.count[i] != 0 &&
                    --lman.linkRecoveryTimer.count[i] == 0)
                    expired |= (u8)(1 << i);
            }
            if (expired != 0)
            {
                ClearTimer(&lman.linkRecoveryTimer, expired);
                wlx_LMAN_disconnect(expired);
                disconnected = TRUE;
                Report1(LMAN_MSG_DISCONNECTED, expired);
            }
        }
        // The flag falls back to 0 once no slot is waiting, which allows recovery to be switched
        // off again.
        if (lman.linkRecoveryTimer.active == 0)
            lman.linkRecovery_start_flag = 0;
    }
    return disconnected;
}

// Drops reliable-transfer partners whose failure counter passed the limit.
static void wlx_LMAN_checkNICommunicateStatus(void)
{
    for (u8 i = 0; i < 4; i++)
    {
        NIComm *send = &gWlxSlotStatusNI[i]->send;
        if (send->state & NI_BUSY)
        {
            // Failures are counted per partner, so each target is judged by the counter in its own
            // slot's record and not by record i. With targets 0x03 and slot 1 over the limit, the
            // send goes on with 0x01.
            u8 targets = send->bmSlot;
            for (u8 j = 0; j < 4; j++)
                if ((targets & (1 << j)) && gWlxSlotStatusNI[j]->send.failCounter > lman.NI_failCounter_limit)
                    targets &= (u8)~(1 << j);
            if (targets != send->bmSlot)
                wlx_changeSendTarget(WLX_TYPE_NI, i, targets);
        }
        NIComm *recv = &gWlxSlotStatusNI[i]->recv;
        if ((recv->state & NI_BUSY) && recv->failCounter > lman.NI_failCounter_limit)
            wlx_NI_stopReceivingData(i);
    }
}

// --- Children's names (parent) ---

static void wlx_LMAN_PARENT_checkRecvChildName(void)
{
    u8 conn = gWlxLinkStatus->connSlotFlag & 0x0F;
    // A slot counts as new if it is connected now, was not on the previous pass, and has no name
    // yet. With 0x03 connected, 0x01 before and no names known, 0x02 is new. Storing conn right
    // afterwards means each arrival is announced once.
    u8 newSlots = (u8)(conn & ~lman.connectSlot_flag_old & ~gWlxLinkStatus->getNameFlag);
    lman.connectSlot_flag_old = conn;
    if (newSlots != 0)
        Report1(LMAN_MSG_CHILD_DETECTED, newSlots);
    StartTimer(&lman.nameAcceptTimer, newSlots);

    u8 accepted = 0;
    for (u8 i = 0; i < 4; i++)
    {
        u8 bit = (u8)(1 << i);
        if (!(lman.nameAcceptTimer.active & bit))
            continue;
        NIComm *recv = &gWlxSlotStatusNI[i]->recv;
        bool8 decided = FALSE;
        if (recv->state == NI_RECV_COMPLETE && recv->dataType == NI_DATA_TYPE_GAME_NAME)
        {
            if (SerialAccepted(gWlxLinkStatus->partner[i].serialNo))
            {
                lman.acceptSlot_flag |= bit;
                lman.acceptCount++;
                accepted |= bit;
            }
            else
            {
                // Rejected children are only marked here. The disconnect follows below, once it
                // cannot disturb the others.
                lman.reserveDisconnectSlot_flag |= bit;
            }
            decided = TRUE;
        }
        else if (lman.nameAcceptTimer.count[i] == 0 || --lman.nameAcceptTimer.count[i] == 0)
        {
            // No complete name arrived in time, which is treated like a serial number outside the
            // list.
            lman.reserveDisconnectSlot_flag |= bit;
            decided = TRUE;
        }
        if (decided)
        {
            // A decided slot leaves the timer, so the loop passes over it from now on and an empty
            // timer means every name is settled.
            ClearTimer(&lman.nameAcceptTimer, bit);
            wlx_clearSlot(0x08, i);
        }
    }
    if (accepted != 0)
        Report1(LMAN_MSG_CHILD_ACCEPTED, accepted);

    // If children 0x03 are accepted and 0x01 has acknowledged, 0x02 is still open and the drop
    // waits for a later pass. The marks stay set until then, so no rejection is lost.
    if (lman.reserveDisconnectSlot_flag != 0)
    {
        // A rejected child goes only when dropping it cannot cut a frame the
        // accepted children are still to acknowledge.
        if (gWlxLinkStatus->sendSlotUNIFlag == 0 || (lman.acceptSlot_flag & ~lman.parentAck_flag) == 0)
        {
            u8 rejected = lman.reserveDisconnectSlot_flag;
            wlx_LMAN_disconnect(rejected);
            lman.reserveDisconnectSlot_flag = 0;
            Report1(LMAN_MSG_CHILD_REJECTED, rejected);
        }
    }

    // The search has ended and every name is decided. Outside the alternating mode this finishes
    // the job; inside it, the accepted children and the current phase choose what follows.
    if (lman.nameAcceptTimer.active == 0 && lman.state == LMAN_STATE_WAIT_CHILD_NAMES)
    {
        if (lman.pcswitch_flag == 0)
        {
            lman.state = lman.next_state = LMAN_STATE_IDLE;
            wlx_LMAN_occureCallback(LMAN_MSG_CHILD_SEARCH_DONE, 0);
        }
        else if (lman.acceptSlot_flag != 0)
        {
            // Having a child ends the alternation: wlx_LMAN_settingPCSWITCH does not act on this
            // value, and a period of 0 keeps the search open without limit.
            lman.pcswitch_flag = LMAN_PCSWITCH_STAY_PARENT;
            lman.connect_period = 0;
            lman.state = LMAN_STATE_SEARCH_CHILD_START;
        }
        else if (lman.pcswitch_flag == LMAN_PCSWITCH_PARENT)
        {
            lman.pcswitch_flag = LMAN_PCSWITCH_START_CHILD;
            lman.state = LMAN_STATE_SEARCH_PARENT_START;
        }
        else
        {
            // The second parent part is over without a child, so a new round begins with a newly
            // drawn split.
            lman.pcswitch_flag = LMAN_PCSWITCH_START_PARENT;
            lman.state = LMAN_STATE_SEARCH_CHILD_START;
        }
    }
}

// --- The name (child) ---

static void wlx_LMAN_CHILD_checkSendChildName(void)
{
    // Masked to 0 to 3 because it indexes the slot records.
    u8 slot = lman.child_slot & 3;
    u8 bit = (u8)(1 << slot);
    // Only failure is handled here: the timer has run out or the send was stopped. Success is
    // noticed when received data is processed in wlx_LMAN_REQ_callback.
    if (lman.state == LMAN_STATE_SEND_NAME)
    {
        // Interrupts stay off from the test to the state change, so a callback run from an
        // interrupt cannot finish the name in between and have its result overwritten.
        u16 ime = wlx_DisableIME();
        bool8 ranOut = FALSE;
        if (lman.nameAcceptTimer.active & bit)
            ranOut = lman.nameAcceptTimer.count[slot] == 0 || --lman.nameAcceptTimer.count[slot] == 0;
        if (ranOut || gWlxSlotStatusNI[slot]->send.state == NI_SEND_STOPPED)
        {
            wlx_LMAN_requestChangeVntClockMaster();
            lman.state = LMAN_STATE_NAME_FAILED;
            wlx_clearSlot(0x04, slot);
            ClearTimer(&lman.nameAcceptTimer, bit);
        }
        wlx_RestoreIME(ime);
    }
    else if (lman.state == LMAN_STATE_NAME_FAILED)
    {
        // The disconnect waits in this state until the unit is clock master again. The request is
        // repeated on each step, which does nothing while the change is pending.
        wlx_LMAN_requestChangeVntClockMaster();
        if (lman.childClockSlave_flag == 0)
        {
            lman.state = lman.next_state = LMAN_STATE_IDLE;
            wlx_LMAN_disconnect(ConnectedAndLostSlots());
            Report1(LMAN_MSG_NAME_SEND_FAILED, 0);
        }
    }
}

// The partner bits of the found parents whose serial number is accepted.
static u8 wlx_LMAN_CHILD_checkEnableParentCandidate(void)
{
    // Bits number the entries of the search results, not connection slots: if three parents were
    // found and the first and third are acceptable, the result is 0x05.
    u8 found = 0;
    u8 count = gWlxLinkStatus->findParentCount;
    for (u8 i = 0; i < count && i < 4; i++)
        if (SerialAccepted(gWlxLinkStatus->partner[i].serialNo))
            found |= (u8)(1 << i);
    return found;
}

// --- Alternating mode ---

static void wlx_LMAN_settingPCSWITCH(u32 rand)
{
    // The three tests run in this order so that one call can pass through several of them: a phase
    // of length 0 hands over to the next at once. A zero must not stay in connect_period, because
    // the polls read it as no limit.
    if (lman.pcswitch_flag == LMAN_PCSWITCH_START_PARENT_REST)
    {
        lman.parent_child = 1;
        lman.state = LMAN_STATE_SEARCH_CHILD_START;
        lman.connect_period = lman.pcswitch_period_bak;
        lman.pcswitch_flag = lman.connect_period != 0 ? LMAN_PCSWITCH_PARENT_REST : LMAN_PCSWITCH_START_PARENT;
    }
    if (lman.pcswitch_flag == LMAN_PCSWITCH_START_PARENT)
    {
        lman.parent_child = 1;
        lman.state = LMAN_STATE_SEARCH_CHILD_START;
        // A draw of 20 leaves 120 for after the child phase. A draw of 0 skips straight to the
        // child phase and leaves the full 140 for later, so every round has the same amount of
        // parent time.
        lman.connect_period = (u16)(rand % PCSWITCH_CYCLE);
        lman.pcswitch_period_bak = (u16)(PCSWITCH_CYCLE - lman.connect_period);
        lman.pcswitch_flag = lman.connect_period != 0 ? LMAN_PCSWITCH_PARENT : LMAN_PCSWITCH_START_CHILD;
    }
    if (lman.pcswitch_flag == LMAN_PCSWITCH_START_CHILD)
    {
        lman.state = LMAN_STATE_SEARCH_PARENT_START;
        lman.connect_period = PCSWITCH_CHILD_PHASE;
        lman.parent_child = 0;
        lman.pcswitch_flag = LMAN_PCSWITCH_CHILD;
    }
}

// --- The per-frame step ---

static void IssueRequest(void)
{
    const InitializeParametersTag *p = lman.init_param;
    switch (lman.state)
    {
    // The identity check gives its result directly, so the next state is set here. For the
    // ordinary requests below, the reply handler does that.
    case LMAN_STATE_CHECK_ID:
        if (wlx_LMAN_REQBN_softReset_and_checkID() == WLX_SIO32_IDENTITY)
        {
            lman.state = lman.next_state;
            lman.next_state = LMAN_STATE_CONFIG_SYSTEM;
        }
        else
        {
            lman.state = lman.next_state = LMAN_STATE_IDLE;
            wlx_LMAN_occureCallback(LMAN_MSG_NO_ADAPTER, 0);
        }
        break;
    case LMAN_STATE_RESET:
        wlx_REQ_reset();
        break;
    case LMAN_STATE_CONFIG_SYSTEM:
        // Without parameters there is nothing to configure, so the manager goes idle without
        // sending a message.
        if (p == nullptr)
            lman.state = lman.next_state = LMAN_STATE_IDLE;
        else
            wlx_REQ_configSystem(p->availSlot_flag, p->maxMFrame, p->MC_TimerCount);
        break;
    case LMAN_STATE_CONFIG_GAME:
        if (p == nullptr)
            lman.state = lman.next_state = LMAN_STATE_IDLE;
        else
            wlx_REQ_configGameData(p->lboot_flag, p->serialNo, p->gameName, p->userName);
        break;
    case LMAN_STATE_SEARCH_CHILD_START:
        wlx_REQ_startSearchChild();
        break;
    case LMAN_STATE_SEARCH_CHILD_POLL:
        wlx_REQ_pollSearchChild();
        break;
    case LMAN_STATE_SEARCH_CHILD_END:
        wlx_REQ_endSearchChild();
        break;
    case LMAN_STATE_SEARCH_PARENT_START:
        wlx_REQ_startSearchParent();
        break;
    case LMAN_STATE_SEARCH_PARENT_POLL:
        wlx_REQ_pollSearchParent();
        break;
    case LMAN_STATE_SEARCH_PARENT_END:
        wlx_REQ_endSearchParent();
        break;
    case LMAN_STATE_CONNECT_START:
        wlx_REQ_startConnectParent(lman.work);
        break;
    case LMAN_STATE_CONNECT_POLL:
        wlx_REQ_pollConnectParent();
        break;
    case LMAN_STATE_CONNECT_END:
        wlx_REQ_endConnectParent();
        break;
    case LMAN_STATE_RECOVERY_START:
        wlx_REQ_CHILD_startConnectRecovery(gWlxLinkStatus->linkLossSlotFlag);
        break;
    case LMAN_STATE_RECOVERY_POLL:
        wlx_REQ_CHILD_pollConnectRecovery();
        break;
    case LMAN_STATE_RECOVERY_END:
        wlx_REQ_CHILD_endConnectRecovery();
        break;
    case LMAN_STATE_MS_CHANGE:
        wlx_REQ_changeMasterSlave();
        break;
    case LMAN_STATE_STOP_MODE:
        wlx_REQ_stopMode();
        break;
    case LMAN_STATE_FORCED_STOP:
        // The manager ends up idle either way; the message tells the client whether the adapter
        // still identified itself after the reset.
        if (wlx_LMAN_REQBN_softReset_and_checkID() == WLX_SIO32_IDENTITY)
        {
            lman.state = lman.next_state = LMAN_STATE_IDLE;
            wlx_LMAN_occureCallback(LMAN_MSG_FORCED_STOP_DONE, 0);
        }
        else
        {
            lman.state = lman.next_state = LMAN_STATE_IDLE;
            wlx_LMAN_occureCallback(LMAN_MSG_NO_ADAPTER, 0);
        }
        break;
    default:
        // No request in this state (waiting for names, sending the name,
        // waiting to be master again).
        break;
    }
}

void wlx_LMAN_manager_entity(u32 rand)
{
    // With nobody to report to, the manager issues no requests and falls back to idle.
    if (lman.LMAN_callback == nullptr)
    {
        if (lman.state != LMAN_STATE_IDLE)
            lman.state = lman.next_state = LMAN_STATE_IDLE;
        return;
    }
    // Runs before the loop so that a phase change picks the state whose request goes out on this
    // same call.
    if (lman.pcswitch_flag != 0)
        wlx_LMAN_settingPCSWITCH(rand);
    // At most a few requests a frame: the loop goes on only into the states
    // that end a recovery or change the clock.
    for (u32 guard = 0; lman.state != LMAN_STATE_IDLE && guard < 8; guard++)
    {
        u8 before = lman.state;
        // Any request still running belongs to the client. Waiting before active is set keeps its
        // reply from being handled as the manager's own.
        wlx_waitREQComplete();
        lman.active = 1;
        IssueRequest();
        wlx_waitREQComplete();
        lman.active = 0;
        // A finished connection shows why the loop continues: CONNECT_END leads to MS_CHANGE,
        // which is issued in the same call, and the loop stops on reaching SEND_NAME. An unchanged
        // state also stops it, so a poll runs once per call.
        if (lman.state == before || (lman.state != LMAN_STATE_RECOVERY_END && lman.state != LMAN_STATE_MS_CHANGE))
            break;
    }
    if (!AdapterReady())
        return;
    // A parent's link is checked here, while a child's is checked in the frame-end callback. If a
    // slot was just dropped, the remaining checks wait for the next call.
    if (gWlxLinkStatus->parentChild == 1 && wlx_LMAN_linkWatcher(0))
        return;
    // The test needs the child-search states to keep consecutive values, from the start of the
    // search through the wait for names.
    if (lman.state >= LMAN_STATE_SEARCH_CHILD_START && lman.state <= LMAN_STATE_WAIT_CHILD_NAMES)
        wlx_LMAN_PARENT_checkRecvChildName();
    wlx_LMAN_CHILD_checkSendChildName();
    if (lman.parent_child == 0 && lman.linkRecovery_start_flag == 1)
    {
        // The interrupted step is saved so that it can resume after a successful recovery and
        // clock change. Setting the flag to 2 keeps a later step from saving the recovery states
        // over it.
        lman.state_bak[0] = lman.state;
        lman.state_bak[1] = lman.next_state;
        lman.state = LMAN_STATE_RECOVERY_START;
        lman.next_state = LMAN_STATE_RECOVERY_POLL;
        lman.linkRecovery_start_flag = 2;
    }
    // A limit of 0 turns the failure check off.
    if (lman.NI_failCounter_limit != 0)
        wlx_LMAN_checkNICommunicateStatus();
}

void wlx_LMAN_syncVBlank(void)
{
    if (wlx_syncVBlank())
    {
        wlx_LMAN_occureCallback(LMAN_MSG_WATCHDOG_ERROR, 0);
        wlx_LMAN_managerChangeVntClockMaster();
    }
}

// --- The adapter library's callbacks ---

// The request's own handling, for a request the manager issued.
static void OwnRequestEnded(u16 reqCommandId, u16 reqResult)
{
    // Advances the state for one finished request. Most branches act on result 0; after a failure
    // the state is mostly left for the shared part of wlx_LMAN_REQ_callback, which idles the
    // manager and reports the error.
    u8 status = 0;
    u8 slot = 0;
    switch (reqCommandId)
    {
    case ID_RESET_REQ:
        if (reqResult == 0)
        {
            lman.state = lman.next_state;
            lman.next_state = LMAN_STATE_CONFIG_GAME;
        }
        break;
    case ID_SYSTEM_CONFIG_REQ:
        if (reqResult == 0)
        {
            lman.state = lman.next_state;
            lman.next_state = LMAN_STATE_IDLE;
        }
        break;
    case ID_GAME_CONFIG_REQ:
        if (reqResult == 0)
        {
            lman.state = lman.next_state = LMAN_STATE_IDLE;
            wlx_LMAN_occureCallback(LMAN_MSG_INIT_DONE, 0);
        }
        break;
    case ID_SC_START_REQ:
        if (reqResult == 0)
            lman.state = lman.next_state = LMAN_STATE_SEARCH_CHILD_POLL;
        break;
    case ID_SC_POLL_REQ:
        // Successful polls use up the period. A period of 0 at the start is skipped by the test,
        // so the search runs until something else ends it.
        if (reqResult == 0 && lman.connect_period != 0 && --lman.connect_period == 0)
        {
            lman.state = LMAN_STATE_SEARCH_CHILD_END;
            lman.next_state = LMAN_STATE_WAIT_CHILD_NAMES;
        }
        break;
    case ID_SC_END_REQ:
        if (reqResult == 0)
        {
            lman.state = lman.next_state;
            lman.next_state = LMAN_STATE_IDLE;
            // This message also follows a normal stop, since that closes the search by the same
            // request. LMAN_MSG_CHILD_SEARCH_DONE comes later, once the names are settled.
            if (lman.pcswitch_flag == 0)
                wlx_LMAN_occureCallback(LMAN_MSG_CHILD_SEARCH_TIMEOUT, 0);
        }
        break;
    case ID_SP_START_REQ:
        if (reqResult == 0)
        {
            // A restart of the fast search uses one count, so repeated restarts cannot stretch the
            // period. The count stops at 1 because 0 would remove the limit; the next poll then
            // ends the search.
            if (lman.fastSearchParent_flag == 1 && lman.connect_period > 1)
                lman.connect_period--;
            lman.state = lman.next_state = LMAN_STATE_SEARCH_PARENT_POLL;
        }
        break;
    case ID_SP_POLL_REQ:
    {
        bool8 handled = FALSE;
        if (reqResult == 0)
        {
            // Candidates are reported on each successful poll, so the client can receive the same
            // parents repeatedly and may choose one before the search ends.
            u8 candidates = wlx_LMAN_CHILD_checkEnableParentCandidate();
            if (candidates != 0)
                Report1(LMAN_MSG_PARENT_FOUND, candidates);
            if (lman.fastSearchParent_flag != 0)
            {
                if (lman.connect_period == 1)
                {
                    lman.connect_period = 0;
                    lman.state = LMAN_STATE_SEARCH_PARENT_END;
                    lman.next_state = LMAN_STATE_IDLE;
                    handled = TRUE;
                }
                else if (gWlxLinkStatus->findParentCount >= 4)
                {
                    // With four parents found, the search is closed and begun again. Active is 0
                    // while this handler runs, so the nested reply is not taken for the manager's
                    // own search end and does not touch the state set below. The period is not
                    // reduced here because the restart takes its count.
                    wlx_REQ_endSearchParent();
                    wlx_waitREQComplete();
                    lman.state = LMAN_STATE_SEARCH_PARENT_START;
                    lman.fastSearchParent_flag = 1;
                    handled = TRUE;
                }
            }
        }
        if (!handled && lman.connect_period != 0 && --lman.connect_period == 0)
        {
            lman.state = LMAN_STATE_SEARCH_PARENT_END;
            lman.next_state = LMAN_STATE_IDLE;
        }
        break;
    }
    case ID_SP_END_REQ:
        if (reqResult == 0)
        {
            lman.state = lman.next_state;
            if (lman.pcswitch_flag != 0)
            {
                // The child phase is over, so the remainder of the parent time comes next. If a
                // connection was requested, the state just copied, CONNECT_START, has to stand.
                if (lman.pcswitch_flag != LMAN_PCSWITCH_CONNECTING)
                {
                    lman.state = LMAN_STATE_SEARCH_CHILD_START;
                    lman.pcswitch_flag = LMAN_PCSWITCH_START_PARENT_REST;
                }
            }
            else if (lman.next_state == LMAN_STATE_IDLE)
            {
                wlx_LMAN_occureCallback(LMAN_MSG_PARENT_SEARCH_DONE, 0);
            }
        }
        break;
    case ID_CP_START_REQ:
        if (reqResult == 0)
            lman.state = lman.next_state = LMAN_STATE_CONNECT_POLL;
        break;
    case ID_CP_POLL_REQ:
        if (reqResult == 0 && wlx_getConnectParentStatus(&slot, &status) == 0 && status == 0)
            lman.state = LMAN_STATE_CONNECT_END;
        // A timeout leads to the same end step as success; the status read there decides which of
        // the two it was.
        if (lman.connect_period != 0 && --lman.connect_period == 0)
            lman.state = LMAN_STATE_CONNECT_END;
        break;
    case ID_CP_END_REQ:
        if (reqResult == 0)
        {
            // Preset so that a status that cannot be read counts as a failed connection.
            status = 0xFF;
            if (wlx_getConnectParentStatus(&slot, &status) != 0)
                status = 0xFF;
            // The slot indexes the four partner records, so a larger number is not accepted even
            // when the adapter reports success.
            if (status == 0 && slot <= 3)
            {
                lman.child_slot = slot;
                // The child gives up the clock first and sends its name afterwards. The
                // clock-change reply looks at next_state to know that this is a new connection and
                // not a recovery.
                lman.state = LMAN_STATE_MS_CHANGE;
                lman.next_state = LMAN_STATE_SEND_NAME;
                Report1(LMAN_MSG_PARENT_CONNECTED, slot);
            }
            else
            {
                if (status == 0)
                {
                    // Connected on a slot no record has: refuse the link.
                    wlx_LMAN_disconnect(ConnectedAndLostSlots());
                    status = 0xFF;
                }
                lman.state = lman.next_state = LMAN_STATE_IDLE;
                if (lman.pcswitch_flag != 0)
                {
                    // In the alternating mode a failed attempt leads to a new child phase instead
                    // of ending in idle.
                    lman.pcswitch_flag = LMAN_PCSWITCH_START_CHILD;
                    lman.state = LMAN_STATE_SEARCH_PARENT_START;
                }
                Report1(LMAN_MSG_PARENT_CONNECT_FAILED, status);
            }
        }
        break;
    case ID_MS_CHANGE_REQ:
        if (reqResult != 0)
            break;
        if (lman.next_state == LMAN_STATE_RESTORE)
        {
            // After a recovery, the step saved when the link was lost continues where it stood.
            lman.state = lman.state_bak[0];
            lman.next_state = lman.state_bak[1];
            lman.childClockSlave_flag = 1;
            wlx_LMAN_occureCallback(LMAN_MSG_CLOCK_SLAVE, 0);
        }
        else if (lman.next_state == LMAN_STATE_SEND_NAME)
        {
            slot = lman.child_slot & 3;
            lman.state = LMAN_STATE_SEND_NAME;
            lman.childClockSlave_flag = 1;
            wlx_LMAN_occureCallback(LMAN_MSG_CLOCK_SLAVE, 0);
            StartTimer(&lman.nameAcceptTimer, (u8)(1 << slot));
            wlx_clearSlot(0x04, slot);
            u16 error = wlx_NI_CHILD_setSendGameName(slot, NAME_SUB_FRAME_SIZE);
            if (error != 0)
            {
                // The name could not be queued, so the new link is given up: the clock is taken
                // back and the slots are dropped before the library's error code is reported.
                lman.state = lman.next_state = LMAN_STATE_IDLE;
                wlx_LMAN_managerChangeVntClockMaster();
                wlx_LMAN_disconnect(ConnectedAndLostSlots());
                Report1(LMAN_MSG_NAME_SEND_FAILED, error);
            }
        }
        break;
    case ID_CPR_START_REQ:
        if (reqResult == 0)
        {
            // The lost slot becomes the child's slot for timing and reporting the recovery; a mask
            // of 0x04 gives slot 2.
            lman.child_slot = LowestSlot(gWlxLinkStatus->linkLossSlotFlag);
            lman.state = lman.next_state = LMAN_STATE_RECOVERY_POLL;
        }
        break;
    case ID_CPR_POLL_REQ:
        slot = lman.child_slot & 3;
        // Any status below 2 finishes the polling, whether the link came back or not. The end step
        // separates the two, taking 0 alone as recovered.
        if (reqResult == 0 && wlx_CHILD_getConnectRecoveryStatus(&status) == 0 && status < 2)
            lman.state = LMAN_STATE_RECOVERY_END;
        // The child's recovery period runs down here, one count per poll reply, because the
        // countdown in the link watcher serves the parent role.
        if (lman.linkRecoveryTimer.count[slot] != 0 && --lman.linkRecoveryTimer.count[slot] == 0)
            lman.state = LMAN_STATE_RECOVERY_END;
        break;
    case ID_CPR_END_REQ:
        if (reqResult == 0)
        {
            status = 0xFF;
            if (wlx_CHILD_getConnectRecoveryStatus(&status) != 0)
                status = 0xFF;
            ClearTimer(&lman.linkRecoveryTimer, 0x0F);
            lman.linkRecovery_start_flag = 0;
            if (status == 0)
            {
                // The link is back, but the child must become clock slave again before its
                // interrupted step resumes.
                lman.state = LMAN_STATE_MS_CHANGE;
                lman.next_state = LMAN_STATE_RESTORE;
                Report1(LMAN_MSG_RECOVERY_DONE, lman.child_slot);
            }
            else
            {
                lman.state = lman.next_state = LMAN_STATE_IDLE;
                u8 lost = gWlxLinkStatus->linkLossSlotFlag & 0x0F;
                wlx_LMAN_disconnect(lost);
                Report1(LMAN_MSG_DISCONNECTED, lost);
            }
        }
        break;
    case ID_STOP_MODE_REQ:
        if (reqResult == 0)
        {
            lman.state = lman.next_state = LMAN_STATE_IDLE;
            wlx_LMAN_occureCallback(LMAN_MSG_STOP_MODE_DONE, 0);
        }
        break;
    default:
        break;
    }
}

// The slots a disconnect dropped: the reply's byte 8 when the reply carries
// it, else the slots the request named.
static u8 DisconnectedSlots(void)
{
    // A disconnect reply carries the request id plus 0x80, here 0xB0. Checking it first avoids
    // reading a slot mask out of the reply to some other request.
    WlxPacket *rx = wlx_getSTWIRecvBuffer();
    if (rx != nullptr && rx->wlxPacket8[0] == ID_DISCONNECT_REQ + 0x80 && wlx_ReplyBytes(rx) >= 8)
        return rx->wlxPacket8[8] & 0x0F;
    return gWlxStatic->recoveryBmSlot & 0x0F;
}

void wlx_LMAN_REQ_callback(u16 reqCommandId, u16 reqResult)
{
    if (lman.active)
    {
        // Cleared while the handler runs, so requests and messages made from inside it do not
        // count as the manager's. It is set again for the shared part below, which must know whose
        // request has ended.
        lman.active = 0;
        OwnRequestEnded(reqCommandId, reqResult);
        lman.active = 1;
    }
    if (!AdapterReady())
        return;
    bool8 handled = reqResult == 0;
    if (reqResult == 3 && lman.msc_exe_flag &&
        (reqCommandId == ID_DATA_TX_REQ || reqCommandId == 0x25 || reqCommandId == ID_DATA_RX_REQ ||
         reqCommandId == ID_MS_CHANGE_REQ))
    {
        // Result 3 during the client's frame-end callback may mean that the partner has gone, so
        // the adapter is asked for its status. Preset to 0xFF, the status cannot pass for 0 if it
        // is not filled in. This case counts as handled and raises no request error.
        u8 status = 0xFF;
        wlx_REQ_WLXStatus();
        wlx_waitREQComplete();
        if (wlx_getWLXStatus(&status) == 0 && status == 0 && gWlxLinkStatus->parentChild == 0)
        {
            // The parent is gone: let the watcher see every connected slot
            // as lost.
            u8 *reply = wlx_getSTWIRecvBuffer()->wlxPacket8;
            // The notice is built in the receive buffer itself, slots in byte 4 and a 1 in byte 5,
            // so no other request may run before the watcher has read it.
            reply[4] = gWlxLinkStatus->connSlotFlag;
            reply[5] = 1;
            wlx_LMAN_linkWatcher(ID_LINK_LOSS);
        }
        handled = TRUE;
    }
    else if (reqResult == 3 && reqCommandId == ID_DISCONNECT_REQ)
    {
        Report2(LMAN_MSG_REQ_ERROR, ID_DISCONNECT_REQ, 3);
        handled = TRUE;
    }
    else if (reqResult != 0 && reqCommandId == ID_SP_START_REQ && lman.pcswitch_flag == LMAN_PCSWITCH_CHILD)
    {
        // The child phase could not start: drop whatever the adapter holds,
        // which leaves it without a role.
        gWlxLinkStatus->parentChild = 1;
        gWlxLinkStatus->connSlotFlag = 0x0F;
        // The nested disconnect reply runs the branch below. If the adapter then has no role, the
        // alternating mode starts over with its parent phase.
        wlx_LMAN_disconnect(0x0F);
        handled = TRUE;
    }

    switch (reqCommandId)
    {
    case ID_DISCONNECT_REQ:
        if (reqResult == 0)
        {
            u8 slots = DisconnectedSlots();
            wlx_LMAN_reflectCommunicationStatus(slots);
            // The slot was being recovered, so its wait is over. A child has just the one link to
            // its parent and therefore goes idle, while a parent carries on with its other
            // children.
            if (lman.linkRecoveryTimer.active & slots)
            {
                ClearTimer(&lman.linkRecoveryTimer, slots);
                if (lman.parent_child == 0)
                    lman.state = lman.next_state = LMAN_STATE_IDLE;
            }
            lman.acceptSlot_flag &= (u8)~slots;
            // Counted afresh from the mask, so the number stays right even if a dropped slot had
            // never been accepted.
            lman.acceptCount = CountBits(lman.acceptSlot_flag);
            if (lman.pcswitch_flag != 0)
            {
                // In the alternating mode, losing the role must not end the search. From the name
                // wait it returns to polling as the second parent part; from states outside the
                // child search it begins a new round.
                if (gWlxLinkStatus->parentChild == 0xFF)
                {
                    if (lman.state == LMAN_STATE_WAIT_CHILD_NAMES)
                    {
                        lman.pcswitch_flag = LMAN_PCSWITCH_PARENT_REST;
                        lman.state = LMAN_STATE_SEARCH_CHILD_POLL;
                    }
                    else if (lman.state != LMAN_STATE_SEARCH_CHILD_POLL && lman.state != LMAN_STATE_SEARCH_CHILD_END)
                    {
                        lman.pcswitch_flag = LMAN_PCSWITCH_START_PARENT;
                        lman.state = LMAN_STATE_SEARCH_CHILD_START;
                    }
                }
            }
            else if (lman.state == LMAN_STATE_IDLE && gWlxLinkStatus->parentChild == 0xFF)
            {
                lman.parent_child = 0xFF;
            }
            // Reached for disconnects that the manager did not issue; its own are announced by the
            // code that made them.
            if (!lman.active)
                Report1(LMAN_MSG_ADAPTER_DISCONNECT, slots);
        }
        break;
    case ID_RESET_REQ:
    case ID_STOP_MODE_REQ:
        if (reqResult == 0)
        {
            lman.reserveDisconnectSlot_flag = 0;
            lman.acceptSlot_flag = 0;
            lman.acceptCount = 0;
            lman.parent_child = 0xFF;
            wlx_LMAN_managerChangeVntClockMaster();
            if (reqCommandId == ID_STOP_MODE_REQ)
            {
                // Stop mode wipes all state, the start-up parameters included, but keeps the
                // callbacks so the manager can still report. The adapter has to be initialized
                // again before further use.
                LmanCallback callback = lman.LMAN_callback;
                LmanMscCallback msc = lman.MSC_callback;
                memset(&lman, 0, sizeof(lman));
                lman.LMAN_callback = callback;
                lman.MSC_callback = msc;
            }
        }
        break;
    case ID_DATA_RX_REQ:
        if (reqResult == 0)
        {
            u8 slot = lman.child_slot & 3;
            // The name is known to be sent once its send state reads complete after a receive. The
            // timer is cleared with it, so the timeout check cannot fail a name that has already
            // arrived.
            if (lman.state == LMAN_STATE_SEND_NAME && gWlxSlotStatusNI[slot]->send.state == NI_SEND_COMPLETE)
            {
                lman.state = lman.next_state = LMAN_STATE_IDLE;
                wlx_clearSlot(0x04, slot);
                ClearTimer(&lman.nameAcceptTimer, (u8)(1 << slot));
                wlx_LMAN_occureCallback(LMAN_MSG_NAME_SENT, 0);
            }
            if (gWlxLinkStatus->parentChild != 0xFF)
                wlx_LMAN_occureCallback(LMAN_MSG_RECV_DONE, 0);
        }
        break;
    default:
        break;
    }

    // An unexpected failure idles the manager if the request was its own. A failed client request
    // is reported with its id and result, and leaves the state alone.
    if (!handled)
    {
        if (lman.active)
            lman.state = lman.next_state = LMAN_STATE_IDLE;
        Report2(LMAN_MSG_REQ_ERROR, reqCommandId, reqResult);
        wlx_LMAN_managerChangeVntClockMaster();
    }
    // This id marks a failed clock change and not an ordinary request, so it gets its own message,
    // in addition to the request error above if the result was not 0.
    if (reqCommandId == ID_CLOCK_SLAVE_MS_CHANGE_ERROR)
    {
        wlx_LMAN_occureCallback(LMAN_MSG_CLOCK_ERROR, 0);
        wlx_LMAN_managerChangeVntClockMaster();
    }
}

void wlx_LMAN_MSC_callback(u16 reqCommandId)
{
    // Cleared so that requests made from the client's callback are not handled as the manager's,
    // then put back on every way out, since this can run while a manager request is in progress.
    u8 active = lman.active;
    lman.active = 0;
    lman.msc_exe_flag = 1;
    if (AdapterRole() == 0)
    {
        wlx_LMAN_linkWatcher(reqCommandId);
        // A child that is not a plain clock slave skips the client's callback. If a return to
        // master was pending, it is completed here.
        if (lman.childClockSlave_flag != 1)
        {
            wlx_LMAN_managerChangeVntClockMaster();
            lman.msc_exe_flag = 0;
            lman.active = active;
            return;
        }
    }
    else if (AdapterRole() == 1)
    {
        u8 ack = 0;
        // Bits are added up over several frame ends until the next send clears them, so children
        // may acknowledge at different times.
        if (wlx_UNI_PARENT_getDRAC_ACK(&ack) == 0)
            lman.parentAck_flag |= ack & 0x0F;
    }
    if (lman.MSC_callback != nullptr)
    {
        lman.MSC_callback(reqCommandId);
        // The client's requests must finish while msc_exe_flag is still set, because the handling
        // of result 3 depends on it. A clock return asked for inside the callback is then
        // completed straight away.
        wlx_waitREQComplete();
        if (lman.childClockSlave_flag == 2)
            wlx_LMAN_managerChangeVntClockMaster();
    }
    lman.msc_exe_flag = 0;
    lman.active = active;
}
