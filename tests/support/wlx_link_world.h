// A wireless link on the air for the link layer's tests and benchmark: the
// layer's lookup tables by their rules, this game as the parent of up to
// four partner children (slots and buffers as a finished group set-up leaves
// them), and the frame driving of parent and children.
#pragma once
#include "link/wireless.h"
#include "wlx_air.h"

namespace orvane_test {

// What a partner child sends and receives on the unreliable channel.
struct WlxLinkChild
{
    u8 send[WLX_PACKET_SIZE];
    u8 recv[WLX_FRAME_SIZE];
};
extern WlxLinkChild gWlxLinkChildren[kWlxStations];

// Fills the layer's lookup tables as their rules say.
void WlxInstallTables(void);
// Resets the air and the layer, starts the link manager with the given
// message callback, and links `children` partner stations (1..n) to this
// game, finishing as the group set-up does: the running state, the slots in
// the link, the player indices, the receive buffers and the broadcast.
void WlxLinkParent(int children, LmanCallback callback);
// Resets the air, the tables and the layer and makes this game a child on
// the air in `childSlot`, not yet linked.
void WlxBecomeChild(u8 childSlot);
// This game as the child in slot 1 (player 1 of 2) of a scripted parent.
void WlxBecomeLinkedChild(void);
// The slot partner station n holds at this game.
u8 WlxChildSlot(int n);
// One frame of the link: this game's first step, the children's packets
// (whatever their send buffers hold, marked ready), the frame end, then
// `beforeMain2` (may be null) and this game's second step; last the children
// read the broadcast. Returns the second step's result.
bool8 WlxLinkFrame(void (*beforeMain2)(void) = nullptr);

}   // namespace orvane_test
