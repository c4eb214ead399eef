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

// Whether a wireless adapter answers the probe (never on this platform).
u16 IsWirelessAdapterConnected(void);
// Special not built yet: records its call and answers 0.
u16 ShowWirelessCommunicationScreen(void);

// The wireless twins of the cable link layer. Until the wireless layer is
// built they answer as with no adapter: nothing queued, nothing received,
// every task finished, player 0 of none.
bool8 WlxMain1(void);
bool8 WlxMain2(void);
bool8 Wlx_InitBlockSend(const void *src, u16 size);
bool8 Wlx_SendBlockRequest(u8 type);
u8 Wlx_GetBlockReceivedStatus(void);
void Wlx_SetBlockReceivedFlag(u8 player);
void Wlx_ResetBlockReceivedFlag(u8 player);
void Wlx_SetLinkStandbyCallback(void);
void Wlx_SetCloseLinkCallback(void);
void StartSendingKeysToWlx(void);
bool8 IsSendingKeysToWlx(void);
void ClearLinkWlxCallback(void);
u8 Wlx_GetLinkPlayerCount(void);
bool8 Wlx_IsMaster(void);
u8 Wlx_GetMultiplayerId(void);
u8 GetWlxRecvQueueLength(void);
void LinkWlx_Shutdown(void);
void ResetLinkWlxBFLDLayer(void);

// --- Local game data (not built yet) ---
// The game data the wireless layer sends for this player; only its first
// word is read so far. Not built yet: all zero.
struct WlxGameData
{
    u32 compatibility;
};
WlxGameData *GetHostWlxGameData(void);

// --- What the trade menu asks of the wireless layer (not built yet) ---
// The idle task while a wireless link comes up: records its creation.
void CreateTask_WlxIdle(void);
void DestroyTask_WlxIdle(void);
// Turns link recovery on or off; answers whether it is still switching
// (never, with no adapter).
bool8 Wlx_SetLinkRecovery(bool8 enable);
