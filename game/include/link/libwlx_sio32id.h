// The wireless adapter's identification handshake over the 32-bit serial port.
#pragma once
#include "pc_asset.h"
#include "vnt/types.h"

struct WlxSIO32Id
{
    u8 MS_mode;   // 1 this side drives the clock
    u8 state;     // 0 idle, 1 running, 2 done
    u16 count;    // handshake steps completed
    u16 send_id;
    u16 recv_id;   // the complement of the partner's last word
    u16 unk8;
    u16 lastId;   // the partner's identity once known
};
static_assert(sizeof(WlxSIO32Id) == 12);

// The adapter's identity word and the word that restarts the handshake.
#define WLX_SIO32_IDENTITY 0x2D5E
#define WLX_SIO32_RESET_WORD 0xB0C1

// The four connection words sent before the identity (from the asset pack).
PC_ASSET_EXTERN(u16, Sio32ConnectionData, 4);
// The handshake library's version text (from the asset pack; 32 bytes of room).
PC_ASSET_EXTERN(u8, Sio32IDLib_Var, 32);

extern WlxSIO32Id gWlxSIO32Id;

// The adapter's identity word, or 0 when none answered.
u16 VntWLX_checkID(u8 timeout);
void Sio32IDInit(void);
u16 Sio32IDMain(void);
void Sio32IDIntr(void);
