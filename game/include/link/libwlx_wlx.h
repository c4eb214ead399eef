// The wireless adapter library: link status of the four partner slots, the
// requests of the layers above, link supervision, and the data slots with
// their link-layer frames.
#pragma once
#include <cstddef>

#include "link/libwlx_stwi.h"
#include "pc_addr.h"
#include "pc_asset.h"
#include "vnt/types.h"

struct WlxTgtData
{
    u16 id;
    u8 slot;
    u8 lbootFlag;
    u16 serialNo;
    u8 gname[15];
    u8 uname[9];
};
static_assert(sizeof(WlxTgtData) == 30);
static_assert(offsetof(WlxTgtData, serialNo) == 4);

struct WlxLinkStatus
{
    u8 parentChild;   // 1 parent, 0 child, 0xFF not connected
    u8 connCount;
    u8 connSlotFlag;
    u8 linkLossSlotFlag;
    u8 sendSlotNIFlag;
    u8 recvSlotNIFlag;
    u8 sendSlotUNIFlag;
    u8 getNameFlag;
    u8 findParentCount;
    u8 watchInterval;
    u8 strength[4];
    vu8 LLFReadyFlag;
    u8 remainLLFrameSizeParent;
    u8 remainLLFrameSizeChild[4];
    WlxTgtData partner[4];
    WlxTgtData my;
};
static_assert(sizeof(WlxLinkStatus) == 170);
static_assert(offsetof(WlxLinkStatus, partner) == 20 && offsetof(WlxLinkStatus, my) == 140);

struct WlxStatic
{
    u8 flags;
    u8 NIEndRecvFlag;
    u8 recvRenewalFlag;
    u8 commExistFlag;
    u8 recvErrorFlag;
    u8 recoveryBmSlot;
    u8 nowWatchInterval;
    u8 nullFrameCount;
    u8 emberCount;
    u8 SCStartFlag;
    u8 linkEmergencyFlag[4];
    u8 lsFixedCount[4];
    u16 cidBak[4];
    u16 linkEmergencyLimit;
    u16 reqResult;
    u16 tryPid;
    u16 watchdogTimer;
    u32 totalPacketSize;
};
static_assert(sizeof(WlxStatic) == 40);
static_assert(offsetof(WlxStatic, cidBak) == 18 && offsetof(WlxStatic, totalPacketSize) == 36);

// WlxStatic flags.
#define WLX_FLAG_WATCHDOG 0x06
#define WLX_FLAG_WATCHDOG_ON 0x02
#define WLX_FLAG_WATCHDOG_RUN 0x04
#define WLX_FLAG_REQ_CALLBACK 0x08
#define WLX_FLAG_CHILD_BUDGET 0x80

struct WlxFixed
{
    PcAddr reqCallback;
    PcAddr fastCopyPtr;
    u16 fastCopyBuffer[24];
    u32 fastCopyBuffer2[12];
    u32 LLFBuffer[29];
    PcAddr STWIBuffer;
};
static_assert(sizeof(WlxFixed) == 224);
static_assert(offsetof(WlxFixed, LLFBuffer) == 104 && offsetof(WlxFixed, STWIBuffer) == 220);

struct NIComm
{
    u16 state;
    u16 failCounter;
    PcAddr now_p[4];
    u32 remainSize;
    u16 errorCode;
    u8 bmSlot;
    u8 recvAckFlag[4];
    u8 ack;
    u8 phase;
    u8 n[4];
    u8 pad[3];
    PcAddr src;   // the data being sent; on receive, where the data goes
    u8 bmSlotOrg;
    u8 dataType;   // 0 game data, 1 the game-name record
    u16 payloadSize;
    u32 dataSize;
};
static_assert(sizeof(NIComm) == 52);
static_assert(offsetof(NIComm, dataType) == 45 && offsetof(NIComm, dataSize) == 48);

// The control block that opens a reliable transfer: dataType, payloadSize,
// dataSize.
#define WLX_NI_CONTROL_SIZE 7

struct WlxSlotStatusNI
{
    NIComm send;
    NIComm recv;
    PcAddr recvBuffer;
    u32 recvBufferSize;
};
static_assert(sizeof(WlxSlotStatusNI) == 112);

struct UNISend
{
    u16 state;
    u8 dataReadyFlag;
    u8 bmSlot;
    u16 payloadSize;
    u8 pad[2];
    PcAddr src;
};
static_assert(sizeof(UNISend) == 12);

struct UNIRecv
{
    u16 state;
    u16 errorCode;
    u16 dataSize;
    u8 newDataFlag;
    u8 dataBlockFlag;
};
static_assert(sizeof(UNIRecv) == 8);

struct WlxSlotStatusUNI
{
    UNISend send;
    UNIRecv recv;
    PcAddr recvBuffer;
    u32 recvBufferSize;
};
static_assert(sizeof(WlxSlotStatusUNI) == 28);

// Parts of the library's work buffer.
#define WLX_BUFFER_LINK_STATUS 0
#define WLX_BUFFER_STATIC 180
#define WLX_BUFFER_FIXED 220
#define WLX_BUFFER_NI 444
#define WLX_BUFFER_UNI 892
#define WLX_BUFFER_INTR 1004
#define WLX_API_BUFFER_SIZE 3684
#define WLX_API_BUFFER_SIZE_SMALL 1284
static_assert(WLX_BUFFER_NI + 4 * sizeof(WlxSlotStatusNI) == WLX_BUFFER_UNI);
static_assert(WLX_BUFFER_UNI + 4 * sizeof(WlxSlotStatusUNI) == WLX_BUFFER_INTR);
static_assert(WLX_BUFFER_INTR + sizeof(WlxIntrStruct) == WLX_API_BUFFER_SIZE);

// One role's sub-frame header layout: header bytes, then each field's shift
// and mask, and the mask of the payload length in the low bits.
struct LLSFStruct
{
    u8 frameSize;
    u8 recvFirstShift;
    u8 connSlotFlagShift;
    u8 slotStateShift;
    u8 ackShift;
    u8 phaseShift;
    u8 nShift;
    u8 recvFirstMask;
    u8 connSlotFlagMask;
    u8 slotStateMask;
    u8 ackMask;
    u8 phaseMask;
    u8 nMask;
    u8 pad;
    u16 framesMask;
};
static_assert(sizeof(LLSFStruct) == 16);

// A parsed sub-frame header.
struct WlxLocalStruct
{
    u8 recvFirst;
    u8 connSlotFlag;
    u8 slotState;
    u8 ack;
    u8 phase;
    u8 n;
    u16 frame;
};

// The first values of a new reliable send.
struct WlxNIStartValues
{
    u8 recvAckFlag[3];   // phases 1-3
    u8 ack;
    u8 phase;
    u8 n0;   // phase 0's sequence number
};

// Index 0 the child's header layout, 1 the parent's (from the asset pack).
PC_ASSET_EXTERN(LLSFStruct, llsf_struct, 2);
// The start values of a reliable send (from the asset pack).
PC_ASSET_EXTERN(WlxNIStartValues, gWlxNIStartValues, 1);
// The tag of a boot-over-link hand-over area (from the asset pack; 16 bytes).
PC_ASSET_EXTERN(u8, str_checkLbootLL, 16);
// The library's version text (from the asset pack; 32 bytes of room).
PC_ASSET_EXTERN(u8, version_string, 32);

// Request callback (command, result).
typedef void (*WlxReqCallback)(u16 command, u16 result);
typedef void (*WlxFastCopy)(const u8 **src, u8 **dst, s32 size);

// The hand-over area a boot-over-link program leaves for its child: the
// first 8 bytes of the tag, the link status, and at byte 180 the 16-bit sum
// of the bytes before it.
#define WLX_LBOOT_TAG_SIZE 8
#define WLX_LBOOT_SUM_OFFSET 180
extern u8 gWlxLbootHandOver[184];

extern WlxLinkStatus *gWlxLinkStatus;
extern WlxStatic *gWlxStatic;
extern WlxFixed *gWlxFixed;
extern WlxSlotStatusNI *gWlxSlotStatusNI[4];
extern WlxSlotStatusUNI *gWlxSlotStatusUNI[4];

// Result codes.
#define WLX_RESULT_OK 0
#define WLX_RESULT_BUFFER_SMALL 1
#define WLX_RESULT_BUFFER_PLACE 2
#define WLX_RESULT_NO_INTERRUPTS 6
#define WLX_RESULT_WRONG_REPLY 16
#define WLX_RESULT_NO_PARENT 256
#define WLX_RESULT_NOT_PARENT 768
#define WLX_RESULT_NOT_CONNECTED 769
#define WLX_RESULT_BAD_SLOT 1024
#define WLX_RESULT_SLOT_NOT_CONNECTED 1025
#define WLX_RESULT_SLOT_SENDING 1026
#define WLX_RESULT_SLOT_NOT_SENDING 1027
#define WLX_RESULT_BAD_TARGETS 1028
#define WLX_RESULT_FRAME_SIZE 1280
#define WLX_RESULT_BAD_TYPE 1536
#define WLX_RESULT_RECV_ERRORS 1792
#define WLX_RESULT_RECV_BUFFER 1793
#define WLX_RESULT_NO_BUDGET 1794
#define WLX_RESULT_UNI_OVERWRITTEN 1800
#define WLX_RESULT_UNI_DROPPED 1801

// Connection types.
#define WLX_TYPE_UNI 0x10
#define WLX_TYPE_NI 0x20
#define WLX_TYPE_NI_GAME_NAME 0x40

#define WLX_FRAME_BUDGET_PARENT 87
#define WLX_FRAME_BUDGET_CHILD 16

// --- Start-up and set-up ---
u16 wlx_initializeAPI(void *buffer, u16 size, void (**serialIntr)(void), bool8 copyInterruptToRam);
void wlx_STC_clearAPIVariables(void);
void wlx_setTimerInterrupt(u8 timerNo, void (**timerIntr)(void));
void wlx_setREQCallback(WlxReqCallback callback);
void wlx_enableREQCallback(bool8 enable);
void wlx_setMSCCallback(WlxCallbackS callback);
WlxPacket *wlx_getSTWIRecvBuffer(void);
s32 wlx_REQBN_softReset_and_checkID(void);
void wlx_REQ_stopMode(void);
u16 wlx_waitREQComplete(void);
void wlx_REQ_reset(void);
void wlx_REQ_configSystem(u16 availSlotFlag, u8 maxMFrame, u8 mcTimer);
void wlx_REQ_configGameData(u8 lbootFlag, u16 serialNo, const u8 *gname, const u8 *uname);
void wlx_REQ_WLXStatus(void);
u16 wlx_getWLXStatus(u8 *status);
void wlx_REQ_changeMasterSlave(void);
u8 wlx_getMasterSlave(void);
void wlx_REQ_noise(void);
u16 wlx_UNI_PARENT_getDRAC_ACK(u8 *ack);
void wlx_REQ_PARENT_resumeRetransmitAndChange(void);
u8 wlx_LBOOT_CHILD_inheritanceLinkStatus(void);

// --- Search, connect and recovery ---
void wlx_STC_clearLinkStatus(bool8 withPartners);
void wlx_REQ_startSearchChild(void);
void wlx_REQ_pollSearchChild(void);
void wlx_REQ_endSearchChild(void);
void wlx_REQ_startSearchParent(void);
void wlx_REQ_pollSearchParent(void);
void wlx_REQ_endSearchParent(void);
void wlx_REQ_startConnectParent(u16 pid);
void wlx_REQ_pollConnectParent(void);
void wlx_REQ_endConnectParent(void);
void wlx_REQ_CHILD_startConnectRecovery(u8 slots);
void wlx_REQ_CHILD_pollConnectRecovery(void);
void wlx_REQ_CHILD_endConnectRecovery(void);
void wlx_REQ_disconnect(u8 slots);
u16 wlx_getConnectParentStatus(u8 *slot, u8 *status);
u16 wlx_CHILD_getConnectRecoveryStatus(u8 *status);
bool8 wlx_syncVBlank(void);
u16 wlx_REQBN_watchLink(u16 commandId, u8 *lostSlots, u8 *lossReason, u8 *recoveredSlots);
void wlx_STC_removeLinkData(u8 slot, bool8 withPartner);
void wlx_CB_defaultCallback(u8 command, u16 result);
// Ends a request: stores its result, tells the request callback and puts the
// default callback back.
void wlx_STC_REQ_callback(u8 command, u16 result);

// --- Data slots and link-layer frames ---
u16 wlx_NI_setSendData(u8 targetSlots, u8 subFrameSize, const void *data, u32 size);
u16 wlx_UNI_setSendData(u8 targetSlots, const void *data, u8 size);
u16 wlx_NI_CHILD_setSendGameName(u8 slot, u8 subFrameSize);
u16 wlx_changeSendTarget(u8 type, u8 slot, u8 targets);
u16 wlx_NI_stopReceivingData(u8 slot);
u16 wlx_UNI_changeAndReadySendData(u8 slot, const void *data, u8 size);
void wlx_UNI_readySendData(u8 slot);
void wlx_UNI_clearRecvNewDataFlag(u8 slot);
u16 wlx_setRecvBuffer(u8 type, u8 slot, void *buffer, u32 size);
u16 wlx_clearSlot(u8 flags, u8 slot);
void wlx_clearAllSlot(void);
void wlx_REQ_sendData(bool8 clockChangeFlag);
void wlx_REQ_recvData(void);
void wlx_NI_checkCommFailCounter(void);
void wlx_STC_fastCopy(const u8 **src, u8 **dst, s32 size);
// Builds the frame to send (when connected and a transfer is active).
void wlx_constructSendLLFrame(void);
// Splits a received frame's bytes for one slot (parent) or for this side
// (child), as the data-receive reply carries them.
void wlx_STC_PARENT_analyzeRecvPacket(void);
void wlx_STC_CHILD_analyzeRecvPacket(void);

// Shared with the library's frames: the budget a header or sub-frame takes.
void wlx_STC_releaseFrame(u8 slot, bool8 send, NIComm *record);
// Runs a block with the interrupt master enable cleared.
u16 wlx_DisableIME(void);
void wlx_RestoreIME(u16 ime);
// Remembers a place the library was handed, for turning the addresses it
// keeps of it back into pointers.
void wlx_RememberPlace(const void *p, u32 size);
// The reply's payload bytes the reply carries (bounded by its length).
u32 wlx_ReplyBytes(const WlxPacket *reply);
