// The wireless adapter's command layer: request packets over the 32-bit
// serial port, their timeouts and restarts, and the master and slave callbacks.
#pragma once
#include <cstddef>

#include "pc_addr.h"
#include "vnt/types.h"

// One packet: a command word and up to 28 payload words.
union WlxPacket
{
    struct
    {
        u32 command;
        u32 data[28];
    } wlxPacket32;
    u8 wlxPacket8[116];
};
static_assert(sizeof(WlxPacket) == 116);

// Master callback (command, result); slave callback (command of the adapter,
// operand); identification callback.
typedef void (*WlxCallbackM)(u8 command, u16 result);
typedef void (*WlxCallbackS)(u16 command);
typedef void (*WlxCallbackID)(void);

struct STWIStatus
{
    vs32 state;   // 0 sending, 4 failed, 5 the adapter holds the clock
    u8 reqLength;
    u8 reqNext;
    u8 reqActiveCommand;
    u8 ackLength;
    u8 ackNext;
    u8 ackActiveCommand;
    u8 timerSelect;
    u8 unk_b;
    u32 timerState;   // 0 idle, 1-4 the running timeout
    vu8 timerActive;
    u8 unk_11;
    vu16 error;
    vu8 msMode;   // 1 this side drives the serial clock
    u8 recoveryCount;
    u8 unk_16;
    u8 unk_17;
    PcAddr callbackM;
    PcAddr callbackS;
    PcAddr callbackID;
    PcAddr txPacket;
    PcAddr rxPacket;
    vu8 sending;
    u8 pad[3];
};
static_assert(sizeof(STWIStatus) == 48);
static_assert(offsetof(STWIStatus, callbackM) == 24 && offsetof(STWIStatus, sending) == 44);

struct WlxIntrStruct
{
    WlxPacket rxPacketAlloc;
    WlxPacket txPacketAlloc;
    u8 block1[2400];
    STWIStatus block2;
};
static_assert(sizeof(WlxIntrStruct) == 2680);
static_assert(offsetof(WlxIntrStruct, block1) == 232 && offsetof(WlxIntrStruct, block2) == 2632);

// The command layer's error codes.
#define STWI_ERROR_FAILED 1
#define STWI_ERROR_BUSY 2
#define STWI_ERROR_NOT_MASTER 4
#define STWI_ERROR_NO_INTERRUPTS 6

#define STWI_PACKET_TAG 0x9966

extern STWIStatus *gSTWIStatus;

// The wireless adapter as the command layer reaches it. The handheld's
// adapter is never present here, so this stays null in the game; tests put a
// stand-in behind it. identify answers the adapter's identity word (0 for
// none); startCommand is told that a request packet went out (the stand-in
// answers like the serial interrupt routine: it clears `sending`, stores
// `error` and calls the master callback); poll lets it do pending work while
// the game waits for a command to end.
struct WlxAdapter
{
    u16 (*identify)(void);
    void (*startCommand)(void);
    void (*poll)(void);
};
extern const WlxAdapter *gWlxAdapter;

// Interrupt master enable: clear it and give back the old value.
u16 STWI_DisableIME(void);
void STWI_RestoreIME(u16 ime);

// The packets the status record names (null before STWI_init_all).
WlxPacket *STWI_TxPacket(void);
WlxPacket *STWI_RxPacket(void);
// Calls a callback the status record keeps, when set.
void STWI_CallMaster(u8 command, u16 result);
void STWI_CallSlave(u16 command);

void IntrSIO32(void);
void STWI_init_all(WlxIntrStruct *intrStruct, void (**serialIntr)(void), bool8 copyInterruptToRam);
void STWI_init_timer(void (**timerIntr)(void), s32 timerNo);
void VntWLX_SoftReset(void);
void STWI_set_MS_mode(u8 mode);
u16 STWI_read_status(u8 index);
void STWI_init_Callback_M(void);
void STWI_init_Callback_S(void);
void STWI_set_Callback_M(WlxCallbackM callback);
void STWI_set_Callback_S(WlxCallbackS callback);
void STWI_set_Callback_ID(WlxCallbackID callback);
u16 STWI_poll_CommandEnd(void);
bool8 STWI_init(u8 command);
void STWI_start_Command(void);
void STWI_set_timer(u8 count);
void STWI_stop_timer(void);
void STWI_intr_timer(void);
void STWI_restart_Command(void);
void STWI_reset_ClockCounter(void);

void STWI_send_ResetREQ(void);
void STWI_send_LinkStatusREQ(void);
void STWI_send_VersionStatusREQ(void);
void STWI_send_SystemStatusREQ(void);
void STWI_send_SlotStatusREQ(void);
void STWI_send_ConfigStatusREQ(void);
void STWI_send_GameConfigREQ(u16 serialNo, const u8 *gname, const u8 *uname);
void STWI_send_SystemConfigREQ(u16 availSlotFlag, u8 maxMFrame, u8 mcTimer);
void STWI_send_SC_StartREQ(void);
void STWI_send_SC_PollingREQ(void);
void STWI_send_SC_EndREQ(void);
void STWI_send_SP_StartREQ(void);
void STWI_send_SP_PollingREQ(void);
void STWI_send_SP_EndREQ(void);
void STWI_send_CP_StartREQ(u16 parentId);
void STWI_send_CP_PollingREQ(void);
void STWI_send_CP_EndREQ(void);
void STWI_send_DataTxREQ(const void *data, u8 size);
void STWI_send_DataTxAndChangeREQ(const void *data, u8 size);
void STWI_send_DataRxREQ(void);
void STWI_send_MS_ChangeREQ(void);
void STWI_send_DataReadyAndChangeREQ(u8 unk);
void STWI_send_DisconnectedAndChangeREQ(u8 unk0, u8 unk1);
void STWI_send_DisconnectREQ(u8 slots);
void STWI_send_TestModeREQ(u8 unk0, u8 unk1);
void STWI_send_CPR_StartREQ(u16 partnerId, u16 ownId, u8 slots);
void STWI_send_CPR_PollingREQ(void);
void STWI_send_CPR_EndREQ(void);
void STWI_send_ResumeRetransmitAndChangeREQ(void);
void STWI_send_StopModeREQ(void);
