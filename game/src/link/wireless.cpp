// The wireless link layer. Placeholder until the wireless layer lands: no
// adapter is found, so nothing ever runs.
#include "link/wireless.h"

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
    FieldPlaceholderCalled("IsWirelessAdapterConnected");
    return 0;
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
