// The serial transfer to and from the card reader add-on: a multi-player
// handshake, a checksummed stream of 32-bit words paced by timer 3, and the
// checksum verdict; one step per frame plus the serial and timer 3 handlers.
#pragma once
#include "vnt/types.h"

// The card reader's handshake word, shared by the game and the reader.
#define CARDSCAN_HANDSHAKE 0x7A31

#define CARDSCAN_XFR_STATE_INIT 0
#define CARDSCAN_XFR_STATE_HANDSHAKE 1
#define CARDSCAN_XFR_STATE_START 2
#define CARDSCAN_XFR_STATE_TRANSFER 3
#define CARDSCAN_XFR_STATE_TRANSFER_DONE 4
#define CARDSCAN_XFR_STATE_CHECKSUM 5
#define CARDSCAN_XFR_STATE_DONE 6

#define CARDSCAN_TM3_RELOAD 0xFDA7
#define CARDSCAN_TIMEOUT_FRAMES 60

// The emulated serial registers this transfer uses.
#define REG_OFFSET_SIODATA32 0x120
#define REG_OFFSET_SIOMULTI0 0x120
#define REG_OFFSET_SIOMLT_SEND 0x12A
#define REG_CARDSCAN_SIODATA32 PC_REG32(REG_OFFSET_SIODATA32)
#define REG_CARDSCAN_SIOMULTI(n) PC_REG16(REG_OFFSET_SIOMULTI0 + 2 * (n))
#define REG_CARDSCAN_SIOMLT_SEND PC_REG16(REG_OFFSET_SIOMLT_SEND)
#define REG_CARDSCAN_SIOCNT PC_REG16(REG_OFFSET_SIOCNT)
#define REG_CARDSCAN_RCNT PC_REG16(REG_OFFSET_RCNT)

struct SendRecvMgr
{
    u8 master_slave;         // 1: this side clocks the stream
    u8 state;                // CARDSCAN_XFR_STATE_*
    u8 xferState;            // 0 idle, 1 handshake, 2 word stream
    u8 checksumResult;       // 0 none yet, 1 match, 2 mismatch
    u8 cancellationReason;   // 0 none, 1 timeout, 2 B pressed
    u32 *dataptr;            // words to send or the receive buffer
    s32 cursor;
    s32 size;                // data words of the stream
    u32 checksum;
    u32 sendBytes;           // the parent's data bytes (words past them send 0)
    u32 recvWords;           // the follower's buffer, in words
};

extern SendRecvMgr sSendRecvMgr;
extern u16 sJoyNewOrRepeated;
extern u16 sJoyNew;
extern u16 sCounter1;
extern u32 sCounter2;
extern u16 sSavedIme;
extern u16 sSavedIe;
extern u16 sSavedTm3Cnt;
extern u16 sSavedSioCnt;
extern u16 sSavedRCnt;

// One step of the transfer; mode 1 may act as parent and send size bytes of
// data, mode 0 only follows into recvBuffer (recvWords words). Answers the
// status byte: bits 0-1 xferState, 2-3 cancellationReason, 4-5 checksumResult.
u8 CardscanHandleTransfer(u8 mode, u32 size, const u32 *data, u32 *recvBuffer, u32 recvWords);

// Blocking loops, one step a frame: 0 success, 1 cancelled with B, 2 timeout
// or a checksum mismatch. They restore the serial registers they found.
u32 Cardscan_Send(u32 size, const u32 *data);
u32 Cardscan_Recv(u32 *buffer, u32 words);

// --- Register routines ---
void OpenSerialMulti(void);
void OpenSerial32(void);
void CloseSerial(void);
void StartTm3(void);
void DisableTm3(void);
void EnableSio(void);
void GetKeyInput(void);
void CardscanHelper_SaveRegsState(void);
void CardscanHelper_RestoreRegsState(void);
void CardscanHelper_ClearsSendRecvMgr(void);

// --- Interrupt handlers ---
void CardscanHelper_SerialCallback(void);
void CardscanHelper_Timer3Callback(void);
