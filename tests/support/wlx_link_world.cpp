// A wireless link on the air: the layer's tables, a parent with its partner
// children, and one frame of parent and children.
#include "wlx_link_world.h"

#include <cstring>

#include "gfx/task.h"
#include "link/link.h"

namespace orvane_test {

// Builds a link by hand between station 0, which is this game, and partner stations from 1 up,
// then drives it one frame at a time. The set-up calls reset the air, install the lookup tables
// and reset the layer before they write a role or slot. WlxAirUse picks the station that the wlx_
// calls after it act for, so code that turns to a partner goes back to station 0 before it
// returns. This array holds the partners' buffers by station number, and entry 0 belongs to no
// partner.
WlxLinkChild gWlxLinkChildren[kWlxStations];

void WlxInstallTables(void)
{
    // Each 4-bit slot mask gets its slot count and its lowest slot: binary 1010 gives 2 and 1.
    // Mask 0 gives 0 and 0, so its index alone looks like slot 0.
    for (u32 mask = 0; mask < 16; mask++)
    {
        u8 count = 0;
        u8 lowest = 0;
        bool found = false;
        for (u8 i = 0; i < 4; i++)
            if (mask & (1u << i))
            {
                count++;
                if (!found)
                    lowest = i;
                found = true;
            }
        sPlayerBitsToCount[mask] = count;
        sPlayerBitsToNewChildIdx[mask] = lowest;
    }
    memset(sSlotToLinkPlayerTableId, 0, 9);
    // The index is a one-bit mask: 1, 2, 4 and 8 map to 0 to 3, and the entries between stay 0.
    for (u8 s = 0; s < 4; s++)
        sSlotToLinkPlayerTableId[1 << s] = s;
    for (u8 n = 0; n < 5; n++)
        sAvailSlots[n] = (u8)(n == 0 ? 0 : n - 1);
    // Entry n has its low n bits set, so 3 blocks give 7.
    for (u32 n = 0; n < 25; n++)
        sAllBlocksReceived[n] = n == 0 ? 0 : (u32)((1ull << n) - 1);
}

u8 WlxChildSlot(int n)
{
    return gWlxAir.stations[n].mySlot;
}

void WlxBecomeChild(u8 childSlot)
{
    WlxAirReset();
    WlxInstallTables();
    ResetLinkWlxBFLDLayer();
    gWlx.parentChild = WLX_ROLE_CHILD;
    gWlxLinkStatus->parentChild = 0;
    gWlxLinkStatus->sendSlotUNIFlag = 1;
    gWlx.childSlot = childSlot;
}

void WlxBecomeLinkedChild(void)
{
    WlxBecomeChild(1);
    gWlx.multiplayerId = 1;
    gWlx.playerCount = 2;
}

void WlxLinkParent(int children, LmanCallback callback)
{
    WlxAirReset();
    WlxInstallTables();
    ResetTasks();
    ResetLinkWlxBFLDLayer();
    memset(gWlxLinkChildren, 0, sizeof(gWlxLinkChildren));
    wlx_LMAN_initializeManager(callback, MSCCallback_Parent);
    u8 slots = 0;
    for (int n = 1; n <= children; n++)
    {
        WlxAirAddStation(n);
        WlxAirLink(0, n);
        slots |= (u8)(1 << WlxChildSlot(n));
    }
    gWlx.parentChild = WLX_ROLE_PARENT;
    gWlx.state = WLXSTATE_RUNNING;
    gWlx.parentSlots = slots;
    lman.acceptSlot_flag = slots;
    lman.acceptCount = sPlayerBitsToCount[slots];
    lman.parent_child = 1;
    SetLinkPlayerIdsFromSlots(slots, -1);
    for (u8 i = 0; i < 4; i++)
        if (slots & (1 << i))
        {
            wlx_clearSlot(3, i);
            wlx_setRecvBuffer(WLX_TYPE_UNI, i, gWlx.childRecvBuffer[i], WLX_PACKET_SIZE);
        }
    wlx_UNI_setSendData(slots, gWlx.recvCmds, WLX_FRAME_SIZE);
    gWlx.parentSendSlot = sPlayerBitsToNewChildIdx[slots];
    gWlx.playerCount = (u8)(sPlayerBitsToCount[slots] + 1);
    // The partners mirror the parent's buffers: each receives a whole frame and sends a single
    // packet.
    for (int n = 1; n <= children; n++)
    {
        WlxAirUse(n);
        u8 bit = (u8)(1 << WlxChildSlot(n));
        wlx_setRecvBuffer(WLX_TYPE_UNI, WlxChildSlot(n), gWlxLinkChildren[n].recv, WLX_FRAME_SIZE);
        wlx_UNI_setSendData(bit, gWlxLinkChildren[n].send, WLX_PACKET_SIZE);
    }
    WlxAirUse(0);
}

bool8 WlxLinkFrame(void (*beforeMain2)(void))
{
    WlxAirUse(0);
    WlxMain1();
    for (int n = 1; n < kWlxStations; n++)
    {
        if (!gWlxAir.stations[n].inUse || gWlxAir.stations[n].parent != 0)
            continue;
        WlxAirUse(n);
        wlx_UNI_readySendData(WlxChildSlot(n));
        wlx_REQ_sendData(FALSE);
    }
    // The partners' packets must be ready before the air steps, and they read the broadcast only
    // after the second step.
    WlxAirStep();
    WlxAirUse(0);
    if (beforeMain2 != nullptr)
        beforeMain2();
    bool8 result = WlxMain2();
    for (int n = 1; n < kWlxStations; n++)
    {
        if (!gWlxAir.stations[n].inUse || gWlxAir.stations[n].parent != 0)
            continue;
        WlxAirUse(n);
        wlx_REQ_recvData();
    }
    WlxAirUse(0);
    return result;
}

}   // namespace orvane_test
