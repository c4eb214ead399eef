// The gift server. Only what the mystery gift screen calls is here until the
// exchange lands: there is never a server, so a run ends at once.
#include "multiplayer/mystery_gift_server.h"

void MysterGiftServer_CreateForNews(void)
{
}

void MysterGiftServer_CreateForCard(void)
{
}

u32 MysterGiftServer_Run(u16 *endVal)
{
    if (endVal != nullptr)
        *endVal = SVR_MSG_COMM_ERROR;
    return SVR_RET_END;
}
