// Fuzz target for the wireless link layer's received commands: the input is
// a role byte, then either 70-byte frames a parent broadcast (this game a
// child) or sets of four 14-byte packets the children sent (this game the
// parent of four). A child keeps player ids only when they name a link (a
// count of 1 to 5, indices up to 4, its own slot), and no command leaves a
// count above five players; a parent takes a packet
// into its child's row only with its sequence number cleared, and never
// writes a row beyond the players or a word beyond a packet.
#include <cstring>

#include "fuzz_common.h"
#include "link/link.h"
#include "link/wireless.h"
#include "link/wlx_link_manager.h"
#include "system/main.h"
#include "vnt/hardware.h"
#include "wlx_quiet_adapter.h"

namespace {

alignas(8) u8 sApi[WLX_API_BUFFER_SIZE];

void SetUp(u8 mode)
{
    memset(gPcIo, 0, sizeof(gPcIo));
    REG_IME = 1;
    gWlxAdapter = &wlx_quiet_adapter::kAdapter;
    FuzzRequire(wlx_initializeAPI(sApi, sizeof(sApi), &gIntrTable[1], TRUE) == 0, "the work buffer is refused");
    memset(&lman, 0, sizeof(lman));
    ResetLinkWlxBFLDLayer();
    memset(gLinkPartnersHeldKeys, 0, sizeof(gLinkPartnersHeldKeys));
    gReceivedRemoteLinkPlayers = (mode >> 1) & 1;
    gMain.callback2 = nullptr;
    for (u32 mask = 0; mask < 16; mask++)
    {
        u8 lowest = 0;
        for (u8 i = 4; i-- > 0;)
            if (mask & (1u << i))
                lowest = i;
        sPlayerBitsToNewChildIdx[mask] = lowest;
    }
    if (mode & 1)
    {
        wlx_LMAN_initializeManager(wlx_quiet_adapter::IgnoreMessage, MSCCallback_Parent);
        gWlxLinkStatus->parentChild = 1;
        gWlxLinkStatus->connSlotFlag = 0x0F;
        gWlx.parentChild = WLX_ROLE_PARENT;
        gWlx.state = WLXSTATE_RUNNING;
        gWlx.parentSlots = 0x0F;
        lman.acceptSlot_flag = 0x0F;
        SetLinkPlayerIdsFromSlots(0x0F, -1);
    }
    else
    {
        gWlxLinkStatus->parentChild = 0;
        gWlx.parentChild = WLX_ROLE_CHILD;
        gWlx.childSlot = (u8)((mode >> 2) & 7);
    }
}

void ChildRound(const u8 *frame)
{
    u8 before[4];
    memcpy(before, gWlx.linkPlayerIdx, sizeof(before));
    u8 countBefore = gWlx.playerCount;
    u8 copy[WLX_FRAME_SIZE];
    memcpy(copy, frame, sizeof(copy));
    WlxRecvQueue_Enqueue(&gWlx.recvQueue, copy);
    WlxMain1();
    WlxMain2();
    bool changed = memcmp(before, gWlx.linkPlayerIdx, sizeof(before)) != 0 || countBefore != gWlx.playerCount;
    // The parent's own command leads the frame; a drop of players may lower
    // the count and clear ids, only player ids name a new link.
    u16 command = (u16)((frame[0] | frame[1] << 8) & 0xFF00);
    bool playerIds = command == WLXCMD_PLAYER_IDS || command == WLXCMD_PLAYER_IDS_JOIN;
    FuzzRequire(gWlx.playerCount <= WLX_PLAYERS, "a player count above the link's players was kept");
    if (changed && playerIds)
    {
        FuzzRequire(gWlx.playerCount >= 1 && gWlx.playerCount <= WLX_PLAYERS, "a player count no link has was kept");
        FuzzRequire(gWlx.childSlot <= 3, "player ids were kept for a slot no link has");
        for (u8 idx : gWlx.linkPlayerIdx)
            FuzzRequire(idx <= 4, "a player index no link has was kept");
    }
    FuzzRequire(gWlx.multiplayerId <= 4, "the player's own index is outside the link");
}

void ParentRound(const u8 *packets)
{
    memcpy(gWlx.childRecvBuffer, packets, sizeof(gWlx.childRecvBuffer));
    gWlx.runParentMain2 = TRUE;
    gWlx.parentFinished = TRUE;
    lman.parentAck_flag = 0x0F;
    memset(gRecvCmds, 0, sizeof(gRecvCmds));
    WlxMain2();
    for (u8 i = 0; i < 4; i++)
    {
        u8 id = gWlx.childRecvIds[i];
        FuzzRequire(id == 0xFF || id <= 7, "a sequence number outside three bits");
        u8 player = gWlx.linkPlayerIdx[i];
        if (gRecvCmds[player][0] != 0)
            FuzzRequire((gRecvCmds[player][0] & 0xE0) == 0, "a packet was taken with its sequence number");
    }
    for (u32 i = 0; i < LINK_PLAYER_RECORDS; i++)
        FuzzRequire(gRecvCmds[i][7] == 0, "a word beyond a packet was written");
}

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const u8 *data, size_t size)
{
    if (size < 1)
        return 0;
    SetUp(data[0]);
    const u8 *p = data + 1;
    size_t left = size - 1;
    bool parent = data[0] & 1;
    size_t chunk = parent ? 4 * WLX_PACKET_SIZE : WLX_FRAME_SIZE;
    for (int round = 0; round < 64 && left >= chunk; round++)
    {
        if (parent)
            ParentRound(p);
        else
            ChildRound(p);
        p += chunk;
        left -= chunk;
    }
    gWlxAdapter = nullptr;
    return 0;
}
