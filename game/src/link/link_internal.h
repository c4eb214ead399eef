// What the link's modules share: the headers they use, the serial port's
// registers, the debug seed and flags, the peer fault and error entry, and
// what the link layer, its transport and its players share.
#pragma once

#include "link/link.h"

#include <cstdio>
#include <cstring>

#include "battle/battle.h"
#include "constants/characters.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "link/trade.h"
#include "link/wireless.h"
#include "overworld/cable_club.h"
#include "pc_net.h"
#include "script/event_data.h"
#include "system/decompress.h"
#include "system/edition.h"
#include "system/main.h"
#include "system/save_blocks.h"
#include "travel.h"
#include "vnt/hardware.h"
#include "vnt/io_reg.h"

#define REG_SIOCNT PC_REG16(REG_OFFSET_SIOCNT)
#define SIO_MULTI_SI 0x0004   // set on every player but the first
#define SIO_MULTI_SD 0x0008   // all players are ready
#define SIO_ID 0x0030

// What an emptied queue slot or send command holds.
#define EMPTY_SLOT 0xEFFF

extern u32 sLinkDebugSeed;
extern u32 sLinkDebugFlags;
extern bool8 sPeerFault;
void LinkPeerFault(u8 player, const char *what);
void EnterLinkError(u32 status);

// Transport state the link layer resets when it opens and closes.
extern u16 sRelaySilentFrames;
extern bool8 sLinkPartnerHeard;
void ResetSerialRegisters(void);

// Link player exchange state, and the callbacks the link layer starts.
extern u8 sPlayerDataExchangeStatus;
extern u16 sLinkTimeOutCounter;
extern u16 sBerryBlenderKeySendAttempts;
void LinkCB_RequestPlayerDataExchange(void);
void LinkCB_BerryBlenderSendHeldKeys(void);
