// The wireless link manager: turns the game's wishes (start, look for
// children or a parent, alternate between both, connect, stop, power down)
// into adapter requests, accepts children by serial number, supervises the
// links and reports to the game through a message callback.
#pragma once
#include "vnt/types.h"

// --- States ---
#define LMAN_STATE_IDLE 0
#define LMAN_STATE_CHECK_ID 1
#define LMAN_STATE_RESET 2
#define LMAN_STATE_CONFIG_SYSTEM 3
#define LMAN_STATE_CONFIG_GAME 4
#define LMAN_STATE_SEARCH_CHILD_START 5
#define LMAN_STATE_SEARCH_CHILD_POLL 6
#define LMAN_STATE_SEARCH_CHILD_END 7
#define LMAN_STATE_WAIT_CHILD_NAMES 8
#define LMAN_STATE_SEARCH_PARENT_START 9
#define LMAN_STATE_SEARCH_PARENT_POLL 10
#define LMAN_STATE_SEARCH_PARENT_END 11
#define LMAN_STATE_CONNECT_START 12
#define LMAN_STATE_CONNECT_POLL 13
#define LMAN_STATE_CONNECT_END 14
#define LMAN_STATE_SEND_NAME 15
#define LMAN_STATE_RECOVERY_START 16
#define LMAN_STATE_RECOVERY_POLL 17
#define LMAN_STATE_RECOVERY_END 18
#define LMAN_STATE_MS_CHANGE 19
#define LMAN_STATE_STOP_MODE 21
#define LMAN_STATE_RESTORE 22
#define LMAN_STATE_FORCED_STOP 23
#define LMAN_STATE_NAME_FAILED 24

// --- Messages to the game ---
#define LMAN_MSG_INIT_DONE 0x00
#define LMAN_MSG_CHILD_DETECTED 0x10
#define LMAN_MSG_CHILD_ACCEPTED 0x11
#define LMAN_MSG_CHILD_REJECTED 0x12
#define LMAN_MSG_CHILD_SEARCH_TIMEOUT 0x13
#define LMAN_MSG_CHILD_SEARCH_DONE 0x14
#define LMAN_MSG_PARENT_FOUND 0x20
#define LMAN_MSG_PARENT_SEARCH_DONE 0x21
#define LMAN_MSG_PARENT_CONNECTED 0x22
#define LMAN_MSG_PARENT_CONNECT_FAILED 0x23
#define LMAN_MSG_NAME_SENT 0x24
#define LMAN_MSG_NAME_SEND_FAILED 0x25
#define LMAN_MSG_LINK_LOST 0x30
#define LMAN_MSG_RECOVERY_STARTED 0x31
#define LMAN_MSG_RECOVERY_DONE 0x32
#define LMAN_MSG_DISCONNECTED 0x33
#define LMAN_MSG_ADAPTER_DISCONNECT 0x40
#define LMAN_MSG_CLOCK_SLAVE 0x41
#define LMAN_MSG_STOP_MODE_DONE 0x42
#define LMAN_MSG_MANAGER_STOPPED 0x43
#define LMAN_MSG_FORCED_STOP_DONE 0x44
#define LMAN_MSG_CLOCK_MASTER 0x45
#define LMAN_MSG_RECV_DONE 0x50
#define LMAN_MSG_REQ_ERROR 0xF0
#define LMAN_MSG_WATCHDOG_ERROR 0xF1
#define LMAN_MSG_CLOCK_ERROR 0xF2
#define LMAN_MSG_API_ERROR 0xF3
#define LMAN_MSG_NO_ADAPTER 0xFF

// --- Error codes of refused calls ---
#define LMAN_ERROR_BUSY 1
#define LMAN_ERROR_NOT_CLOCK_MASTER 2
#define LMAN_ERROR_NO_SUCH_PARENT 3
#define LMAN_ERROR_BAD_PARAMETER 4
#define LMAN_ERROR_RECOVERY_RUNNING 5

// --- Alternating mode ---
#define LMAN_PCSWITCH_OFF 0
#define LMAN_PCSWITCH_START_PARENT 1
#define LMAN_PCSWITCH_PARENT 2
#define LMAN_PCSWITCH_START_CHILD 3
#define LMAN_PCSWITCH_CHILD 4
#define LMAN_PCSWITCH_START_PARENT_REST 5
#define LMAN_PCSWITCH_PARENT_REST 6
#define LMAN_PCSWITCH_CONNECTING 7
#define LMAN_PCSWITCH_STAY_PARENT 8

// The serial-number list is ended by this value within its first 16 entries.
#define LMAN_SERIAL_LIST_END 0xFFFF
#define LMAN_SERIAL_LIST_MAX 16

// Per-slot frame counters.
struct VblankTimerTag
{
    u8 active;   // slot bit mask
    u16 count_max;
    u16 count[4];
};

struct InitializeParametersTag
{
    u8 maxMFrame;
    u8 MC_TimerCount;
    u16 availSlot_flag;
    u8 lboot_flag;
    u16 serialNo;
    const u8 *gameName;   // 13 bytes
    const u8 *userName;   // 8 bytes
    u8 fastSearchParent_flag;
    u8 linkRecovery_enable;
    u16 linkRecovery_period;
    u16 NI_failCounter_limit;
};

typedef void (*LmanCallback)(u8 msg, u8 paramCount);
typedef void (*LmanMscCallback)(u16 reqCommandId);

struct linkManagerTag
{
    u8 acceptSlot_flag;
    u8 acceptCount;
    vu8 childClockSlave_flag;   // 0 master, 1 slave, 2 back to master after this frame
    vu8 parentAck_flag;
    u8 state;
    u8 next_state;
    u8 parent_child;   // 1 parent, 0 child, 0xFF none
    u8 pcswitch_flag;
    u8 WLX_powerOn_flag;
    u8 linkRecovery_enable;
    u8 linkRecovery_start_flag;
    u8 fastSearchParent_flag;
    u8 connectSlot_flag_old;
    u8 reserveDisconnectSlot_flag;
    u8 active;
    u8 msc_exe_flag;
    u8 child_slot;
    u8 state_bak[2];
    u16 param[2];
    u16 NI_failCounter_limit;
    u16 connect_period;
    u16 pcswitch_period_bak;
    u16 work;
    const u16 *acceptable_serialNo_list;
    VblankTimerTag nameAcceptTimer;
    VblankTimerTag linkRecoveryTimer;
    const InitializeParametersTag *init_param;
    LmanCallback LMAN_callback;
    LmanMscCallback MSC_callback;
};

extern linkManagerTag lman;

u32 wlx_LMAN_initializeManager(LmanCallback lmanCallback, LmanMscCallback mscCallback);
void wlx_LMAN_initializeWLX(const InitializeParametersTag *init_params);
void wlx_LMAN_powerDownWLX(void);
u8 wlx_LMAN_establishConnection(u8 parent_child, u16 connect_period, u16 name_accept_period, const u16 *acceptSerialList);
u8 wlx_LMAN_CHILD_connectParent(u16 parentId, u16 connect_period);
void wlx_LMAN_stopManager(bool8 forced);
void wlx_LMAN_manager_entity(u32 rand);
void wlx_LMAN_syncVBlank(void);
void wlx_LMAN_REQ_sendData(bool8 clockChangeFlag);
s32 wlx_LMAN_REQBN_softReset_and_checkID(void);
void wlx_LMAN_setMSCCallback(LmanMscCallback mscCallback);
u8 wlx_LMAN_setLinkRecovery(u8 enable_flag, u16 recovery_period);
void wlx_LMAN_requestChangeVntClockMaster(void);
void wlx_LMAN_managerChangeVntClockMaster(void);
void wlx_LMAN_forceChangeSP(void);
// The adapter library's callbacks: a request ended; a frame was exchanged.
void wlx_LMAN_REQ_callback(u16 reqCommandId, u16 reqResult);
void wlx_LMAN_MSC_callback(u16 reqCommandId);
