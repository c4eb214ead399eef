// The wireless link layer as the main loop sees it.
#pragma once
#include "link/libwlx_wlx.h"
#include "vnt/types.h"

// Non-zero while a wireless link is active.
extern u8 gWirelessCommType;

void InitWLX(void);
void WlxVSync(void);
void UpdateWirelessStatusIndicatorSprite(void);

// What the cable club asks of the wireless layer. Not built yet: no adapter,
// so the receive queue is never empty and the send queue holds nothing.
bool8 IsWlxRecvQueueEmpty(void);
u8 GetWlxSendQueueLength(void);
// Records its call.
void LinkWlx_FatalError(void);

// The wireless status indicator. Not built yet.
void LoadWirelessStatusIndicatorSpriteGfx(void);
void CreateWirelessStatusIndicatorSprite(u8 x, u8 y);
void DestroyWirelessStatusIndicatorSprite(void);

// Specials not built yet: each records its call and answers 0.
u16 IsWirelessAdapterConnected(void);
u16 ShowWirelessCommunicationScreen(void);

// --- Local game data (not built yet) ---
// The game data the wireless layer sends for this player; only its first
// word is read so far. Not built yet: all zero.
struct WlxGameData
{
    u32 compatibility;
};
WlxGameData *GetHostWlxGameData(void);
