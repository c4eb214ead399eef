// The wireless link layer. Placeholder until the wireless layer lands: no
// adapter is found, so nothing ever runs.
#include "link/wireless.h"

#include "link/link.h"
#include "script/quest_log.h"
#include "system/main.h"

u8 gWirelessCommType;

void InitWLX(void)
{
}

void WlxVSync(void)
{
}

void UpdateWirelessStatusIndicatorSprite(void)
{
}

#include "overworld/overworld.h"

bool8 IsWlxRecvQueueEmpty(void)
{
    return FALSE;
}

u8 GetWlxSendQueueLength(void)
{
    return 0;
}

void LinkWlx_FatalError(void)
{
    FieldPlaceholderCalled("LinkWlx_FatalError");
}

void LoadWirelessStatusIndicatorSpriteGfx(void)
{
    FieldPlaceholderCalled("LoadWirelessStatusIndicatorSpriteGfx");
}

void CreateWirelessStatusIndicatorSprite(u8 x, u8 y)
{
    FieldPlaceholderCalled("CreateWirelessStatusIndicatorSprite");
    (void)x;
    (void)y;
}

void DestroyWirelessStatusIndicatorSprite(void)
{
    FieldPlaceholderCalled("DestroyWirelessStatusIndicatorSprite");
}

// --- Specials not built yet ---

u16 IsWirelessAdapterConnected(void)
{
    if (gQuestLogState == QL_STATE_PLAYBACK || gQuestLogState == QL_STATE_PLAYBACK_LAST)
        return FALSE;
    // The probe selects the wireless transport while it asks the adapter;
    // no adapter ever answers here, so the cable transport comes back.
    SetWirelessCommType1();
    SetWirelessCommType0_Internal();
    CloseLink();
    RestoreSerialTimer3IntrHandlers();
    return FALSE;
}

u16 ShowWirelessCommunicationScreen(void)
{
    FieldPlaceholderCalled("ShowWirelessCommunicationScreen");
    return 0;
}

// --- Local game data (not built yet) ---

static WlxGameData sHostWlxGameData;

WlxGameData *GetHostWlxGameData(void)
{
    return &sHostWlxGameData;
}

// --- The wireless twins of the cable link layer (no adapter) ---

bool8 WlxMain1(void)
{
    return FALSE;
}

bool8 WlxMain2(void)
{
    return FALSE;
}

bool8 Wlx_InitBlockSend(const void *src, u16 size)
{
    (void)src;
    (void)size;
    return FALSE;
}

bool8 Wlx_SendBlockRequest(u8 type)
{
    (void)type;
    return FALSE;
}

u8 Wlx_GetBlockReceivedStatus(void)
{
    return 0;
}

void Wlx_SetBlockReceivedFlag(u8 player)
{
    (void)player;
}

void Wlx_ResetBlockReceivedFlag(u8 player)
{
    (void)player;
}

bool8 IsLinkWlxTaskFinished(void)
{
    return TRUE;
}

void Wlx_SetLinkStandbyCallback(void)
{
}

void Wlx_SetCloseLinkCallback(void)
{
}

void StartSendingKeysToWlx(void)
{
}

bool8 IsSendingKeysToWlx(void)
{
    return FALSE;
}

void ClearLinkWlxCallback(void)
{
}

u8 Wlx_GetLinkPlayerCount(void)
{
    return 0;
}

bool8 Wlx_IsMaster(void)
{
    return FALSE;
}

u8 Wlx_GetMultiplayerId(void)
{
    return 0;
}

u8 GetWlxRecvQueueLength(void)
{
    return 0;
}

void LinkWlx_Shutdown(void)
{
}

void ResetLinkWlxBFLDLayer(void)
{
}

// --- What the trade menu asks of the wireless layer (not built yet) ---

void CreateTask_WlxIdle(void)
{
    FieldPlaceholderCalled("CreateTask_WlxIdle");
}

void DestroyTask_WlxIdle(void)
{
}

bool8 Wlx_SetLinkRecovery(bool8 enable)
{
    (void)enable;
    return FALSE;
}
