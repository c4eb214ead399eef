// The gift client. Only what the mystery gift screen calls is here until the
// exchange lands: there is never a client, so a run ends at once.
#include "multiplayer/mystery_gift_client.h"

#include "constants/characters.h"

static const u8 sNoMessage[CLIENT_MAX_MSG_SIZE] = {EOS};

void MysteryGiftClient_Create(bool32 isWonderNews)
{
    (void)isWonderNews;
}

u32 MysteryGiftClient_Run(u16 *endVal)
{
    if (endVal != nullptr)
        *endVal = CLI_MSG_COMM_ERROR;
    return CLI_RET_END;
}

void MysteryGiftClient_AdvanceState(void)
{
}

void MysteryGiftClient_SetParam(u32 value)
{
    (void)value;
}

const u8 *MysteryGiftClient_GetMsg(void)
{
    return sNoMessage;
}
