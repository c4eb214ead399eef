// Scripted partner games on the air for the wireless layer's tests: up to
// four partners, each with a script of packets (plain commands, blocks as
// their header and chunks, barrier answers) that goes out one packet a
// frame; partner beacons as the adapter lists them; a scripted parent for
// this game as a child; and the broadcasts this game sent, recorded frame by
// frame so a run can be replayed.
#pragma once
#include <array>
#include <deque>
#include <vector>

#include "link/wireless.h"
#include "wlx_link_world.h"

namespace orvane_test {

using WlxWords = std::array<u16, WLX_PACKET_WORDS>;
using WlxFrame = std::array<u8, WLX_FRAME_SIZE>;

struct WlxPeer
{
    std::deque<WlxWords> script;   // one packet a frame, oldest first
    u8 seq;                        // the next sequence number
    bool skipNumbering;            // send the next packet with a repeated number
    std::vector<WlxFrame> heard;   // every broadcast this partner received
};

extern WlxPeer gWlxPeers[kWlxStations];

// Links `children` partners to this game as their parent (WlxLinkParent)
// and clears every partner's script and record. The callback is the link
// manager's message callback (may be null).
void WlxPeersLinkParent(int children, LmanCallback callback = nullptr);

// Queues a packet for partner n.
void WlxPeerSend(int n, u16 w0, u16 w1 = 0, u16 w2 = 0, u16 w3 = 0, u16 w4 = 0, u16 w5 = 0, u16 w6 = 0);
// Queues a block of partner n: its header, then one packet per chunk.
// `skipChunk` (-1 none) leaves one chunk out, as if it were lost.
void WlxPeerSendBlock(int n, const void *data, u16 size, u8 owner, int skipChunk = -1);
// One frame of the link: each partner's next packet (numbered) goes out,
// this game runs its two steps and each partner's broadcast is recorded.
void WlxPeersFrame(void);
// Frames until every script is empty, and `extra` frames more.
void WlxPeersRun(int extra = 0);
// The words of player p in the last broadcast partner n heard.
WlxWords WlxPeerHeardRow(int n, int p, int back = 0);

// A partner beacon in the adapter's partner list (index 0-3).
void WlxPeerBeacon(u8 idx, u16 serial, u8 slot, const WlxGameData &data, const u8 *name);
// A partner's game data with activity, trainer id and offer.
WlxGameData WlxPeerGameData(u8 activity, u16 trainerId, u16 species = 0, u8 type = 0, u8 level = 0);

// This game as a child of a scripted parent: the frame the parent would
// broadcast (rows of five players) goes into this game's receive queue and
// its first step runs; what this game sends is returned.
WlxWords WlxPeerParentFrame(const std::array<WlxWords, WLX_PLAYERS> &rows);

// The broadcasts partner n heard, as a trace; replaying it hands each frame
// to this game as a child, frame by frame.
std::vector<WlxFrame> WlxPeerTrace(int n);
void WlxPeerReplay(const std::vector<WlxFrame> &trace);

}   // namespace orvane_test
