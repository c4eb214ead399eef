// Test content and partners of the gift exchange: authored client and server
// scripts installed into their asset objects, the game as the gift client
// (player 1) of a scripted parent that plays a server's part, the game as the
// gift server (player 0) with a scripted child, and readers that rebuild the
// transfers a game sent from the packets on the air.
#pragma once
#include <deque>
#include <vector>

#include "multiplayer/mystery_gift_client.h"
#include "multiplayer/mystery_gift_server.h"
#include "wlx_peer.h"

namespace orvane_test {

// The server's result ids the authored scripts end with.
constexpr u16 kGiftSvrCardSent = SVR_MSG_CARD_SENT;
constexpr u16 kGiftSvrNewsSent = SVR_MSG_NEWS_SENT;

// Fills every client and server script object with the authored scripts
// (their cross references as image addresses) and the CRC table.
void InstallGiftScripts(void);

// One payload of the gift transfer as it crossed the link.
struct GiftTransfer
{
    u16 ident;
    u16 crc;
    u16 size;
    std::vector<u8> bytes;
    std::vector<std::vector<u8>> blocks;   // as they went, the header first
};

// Rebuilds blocks from one player's rows of packets (headers repeated, last
// chunks repeated) and the transfers from the blocks.
struct GiftBlockReader
{
    bool inBlock = false;
    u16 count = 0;
    u32 have = 0;
    std::vector<u8> block;
    std::vector<std::vector<u8>> blocks;
    std::vector<GiftTransfer> transfers;
    bool inTransfer = false;
    GiftTransfer current;

    void Packet(const WlxWords &w);
};

// The packets of a block of `owner`, without sequence numbers: the header,
// then one chunk of 12 bytes each.
std::vector<WlxWords> GiftBlockPackets(const std::vector<u8> &block, u8 owner);
// The blocks of one transfer: the 6-byte header, then chunks of 252 bytes.
// `crc` and `size` override the header's (-1: as computed).
std::vector<std::vector<u8>> GiftTransferBlocks(u16 ident, const std::vector<u8> &payload, int crc = -1,
                                                int size = -1);

// A step of a scripted partner: send blocks, or wait for a transfer of the
// game with this link id.
struct GiftStep
{
    bool send;
    u16 ident;
    std::vector<std::vector<u8>> blocks;
};
GiftStep GiftSend(u16 ident, const std::vector<u8> &payload);
GiftStep GiftExpect(u16 ident);

// The game as client (player 1, a wireless child) of a scripted parent.
struct GiftClientWorld
{
    std::deque<GiftStep> steps;
    std::deque<WlxWords> out;       // the parent's packets still to go
    WlxWords relay{};               // what the child sent last frame
    GiftBlockReader fromClient;     // what the game sent
    size_t consumed = 0;            // transfers a wait step has taken
    std::vector<u32> results;       // every client result
    u16 endVal = 0xFFFF;
    bool ended = false;
    int frames = 0;

    // Puts this game in the child's seat and creates the client.
    void Start();
    // One frame: the parent's next packet and the relay, then a client run.
    void Frame();
    // Frames until the client ends, its steps are done and stays idle, or the
    // budget runs out.
    void Run(int budget = 6000);
};

// The game as server (player 0, a wireless parent) with a scripted child.
struct GiftServerWorld
{
    std::deque<GiftStep> steps;
    GiftBlockReader fromServer;
    size_t consumed = 0;
    std::vector<WlxWords> serverRows;   // player 0's row of every frame, for a replay
    std::vector<WlxFrame> heard;        // the broadcasts the child heard
    u16 endVal = 0xFFFF;
    bool ended = false;
    int frames = 0;

    // Links one child and creates the card or news server.
    void Start(bool news);
    void Frame();
    void Run(int budget = 6000);
};

// A card and news that pass validation.
WonderCard GiftLinkCard(u16 flagId, u8 sendType = 1);
WonderNews GiftLinkNews(u16 id);
std::vector<u8> Bytes(const void *p, size_t n);
template <typename T>
std::vector<u8> Bytes(const T &v)
{
    return Bytes(&v, sizeof(v));
}
// A client script as it crosses the link.
std::vector<u8> ClientScriptBytes(std::initializer_list<MysteryGiftClientCmd> cmds);

}   // namespace orvane_test
