// A scripted partner for the cable link on a relay seat of the test game
// server. The game under test runs its link step each Frame; the partner
// sends one command frame a frame (from its script, else zeros), answers
// the player-data request with its record, and keeps every bundle the
// relay sent, so a test reads both what the game sent and what it saw.
//
//   orvane_test::LinkPeer peer;          // in a fresh working folder
//   ASSERT_TRUE(peer.Connect());         // the game is player 0
//   peer.FramesUntil([] { return gReceivedRemoteLinkPlayers != 0; });
#pragma once
#include <array>
#include <functional>
#include <vector>

#include "link/link.h"
#include "online_server.h"
#include "vnt/types.h"

namespace orvane_test {

using LinkCmd = std::array<u16, CMD_LENGTH>;

// The magic text and block request sizes the link tests install.
extern const u8 kLinkTestMagic[16];
void InstallLinkAssets(void);

// The record of a partner of the given name (game text, at most 7 bytes),
// trainer id and link type.
LinkPlayer PeerRecord(const char *name, u32 trainerId, u32 linkType, u16 version = 0x4004);
// The exchange block carrying `record`; magic text as given.
std::vector<u8> PeerExchangeBlock(const LinkPlayer &record, const u8 *magic = kLinkTestMagic);

class LinkPeer
{
public:
    LinkPeer();
    ~LinkPeer();
    LinkPeer(const LinkPeer &) = delete;
    LinkPeer &operator=(const LinkPeer &) = delete;

    OnlineServer &Server() { return server_; }
    // Joins the server, starts a two-player relay session with the game as
    // player `gameId` (0 or 1), opens the cable link and runs frames until
    // the connection is established; whether it was.
    bool Connect(u8 gameId = 0);
    // Joins and starts the session only (the partner's side open unless
    // told otherwise); the game opens the link itself.
    bool StartSession(u8 gameId = 0, bool peerOpens = true);
    // The partner sends nothing while set: the relay builds no bundle.
    bool stalled = false;

    // One game frame: the partner's next command goes up, the game's link
    // step runs, then `callbacks` (the frame's game callbacks) and the
    // tasks, and the relay is pumped until this frame's bundle is back.
    void Frame(const std::function<void()> &callbacks = {});
    void Frames(int n, const std::function<void()> &callbacks = {});
    // Frames until done() holds (checked before each); whether it held.
    bool FramesUntil(const std::function<bool()> &done, int limit = 900,
                     const std::function<void()> &callbacks = {});

    // The partner's script: one command per frame, in order.
    void Queue(const LinkCmd &cmd);
    void QueueEmpty(int frames);
    // A block as the layer sends it: header, two empty frames, chunks.
    // `headerSize` overrides the size the header announces.
    void QueueBlock(const std::vector<u8> &data, int headerSize = -1);
    // The partner answers the player-data request with this block (by
    // default its record with the test magic text); empty: no answer.
    std::vector<u8> exchangeAnswer;

    // The partner's player on the server, and its link slot.
    u16 PeerPlayer() const { return peer_; }
    u8 PeerId() const { return peerId_; }
    u8 GameId() const { return gameId_; }
    // Every command frame the game sent, one per bundle the relay built
    // (zeros where it sent nothing), oldest first.
    std::vector<LinkCmd> GameFrames() const;
    // The partner's seat: the bundles the relay sent it.
    std::vector<NetBundle> Bundles() const { return server_.PeerBundles(peer_); }
    // Ends the relay session (the partner leaves).
    void EndSession() { server_.EndSession(); }

private:
    void AnswerRequests();

    OnlineServer server_;
    u16 peer_ = 0;
    u8 gameId_ = 0, peerId_ = 1;
    std::vector<LinkCmd> script_;
    size_t seen_ = 0;   // bundles the partner has read
};

// --- The trade menu's partner ---

// A 20-byte status block as the trade menu sends it: a status word and its
// parameter, zeros after.
std::vector<u8> TradeStatusBlock(u16 word, u16 param);

// The blocks the game sent, in order, read back from its command frames.
std::vector<std::vector<u8>> GameBlocks(const LinkPeer &peer);

// Answers the trade menu's block requests on the partner's side: each
// request of type 1 (200 bytes) with the next two of its six party records,
// type 3 with its mail block and type 4 with its ribbon block, whoever asked.
// `Answer` runs after each frame (pass it as the frame's callbacks' tail).
class TradeMenuPartner
{
public:
    explicit TradeMenuPartner(LinkPeer &peer) : peer_(peer) {}
    std::vector<u8> party = std::vector<u8>(600);   // six 100-byte records
    std::vector<u8> mail = std::vector<u8>(220);
    std::vector<u8> ribbons = std::vector<u8>(40);
    // The requests answered so far, by type.
    int answered[BLOCK_REQ_COUNT] = {};
    void Answer();

private:
    LinkPeer &peer_;
    size_t seen_ = 0;
};

}   // namespace orvane_test
