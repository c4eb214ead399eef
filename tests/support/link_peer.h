// Scripted partners for the cable link on relay seats of the test game
// server: one by default, up to three (a four-player session). The game
// under test runs its link step each Frame; each partner sends one command
// frame a frame (from its script, else the keep-alive), answers the player-data
// request with its record, and keeps every bundle the relay sent, so a test
// reads both what the game sent and what it saw.
//
//   orvane_test::LinkPeer peer;          // in a fresh working folder
//   ASSERT_TRUE(peer.Connect());         // the game is player 0
//   peer.FramesUntil([] { return gReceivedRemoteLinkPlayers != 0; });
//
//   ASSERT_TRUE(peer.Connect(2, 4));     // the game is player 2 of four
//   peer.ReplyBlock(0, bytes);           // player 0 answers the game's next block
//   scene.afterPump = [&] { peer.AfterFrame(); };   // frames run by the host loop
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
    // Joins the server, starts a relay session of `players` seats (2 to 4)
    // with the game as player `gameId` and a partner in every other seat,
    // opens the cable link and runs frames until the connection is
    // established; whether it was. When the game is not player 0, player 0
    // then asks for the player data as a master does.
    bool Connect(u8 gameId = 0, u8 players = 2);
    // Joins and starts the session only (the partners' side open unless
    // told otherwise); the game opens the link itself.
    bool StartSession(u8 gameId = 0, bool peerOpens = true, u8 players = 2);
    // The partners send nothing while set: the relay builds no bundle.
    bool stalled = false;

    // One game frame: each partner's next command goes up, the game's link
    // step runs, then `callbacks` (the frame's game callbacks) and the
    // tasks, and the relay is pumped until this frame's bundle is back.
    void Frame(const std::function<void()> &callbacks = {});
    void Frames(int n, const std::function<void()> &callbacks = {});
    // The partners' half of a frame the host's own loop ran (the scene
    // harness's afterPump): their next commands go up and the relay is
    // pumped until the frame's bundle is back.
    void AfterFrame();
    // Frames until done() holds (checked before each); whether it held.
    bool FramesUntil(const std::function<bool()> &done, int limit = 900,
                     const std::function<void()> &callbacks = {});

    // The (first) partner's script: one command per frame, in order.
    void Queue(const LinkCmd &cmd);
    void QueueEmpty(int frames);
    // A block as the layer sends it: header, two empty frames, chunks.
    // `headerSize` overrides the size the header announces.
    void QueueBlock(const std::vector<u8> &data, int headerSize = -1);
    // The first partner answers the player-data request with this block
    // (by default its record with the test magic text); empty: no answer.
    std::vector<u8> exchangeAnswer;

    // The first partner's player on the server, and its link slot.
    u16 PeerPlayer() const { return first().player; }
    u8 PeerId() const { return first().slot; }
    u8 GameId() const { return gameId_; }
    // Every command frame the game sent, one per bundle the relay built
    // (zeros where it sent nothing), oldest first.
    std::vector<LinkCmd> GameFrames() const;
    // The first partner's seat: the bundles the relay sent it.
    std::vector<NetBundle> Bundles() const { return server_.PeerBundles(first().player); }
    // Ends the relay session (the partner leaves).
    void EndSession() { server_.EndSession(); }

    // --- Several partners (by link slot) ---
    u8 Players() const { return (u8)(partners_.size() + 1); }
    void QueueFrom(u8 slot, const LinkCmd &cmd);
    void QueueBlockFrom(u8 slot, const std::vector<u8> &data, int headerSize = -1);
    // The partner in `slot` sends `data` as a block once the game has
    // begun its next block (its player record aside); answers queue up, one
    // used per block of the game.
    void ReplyBlock(u8 slot, const std::vector<u8> &data);
    void ReplyBlock(u8 slot, const void *data, u16 size);
    // The player-data answer of the partner in `slot` (exchangeAnswer for
    // the first partner).
    std::vector<u8> &ExchangeAnswerOf(u8 slot);
    // While set, every partner answers the game's standby and close
    // barrier commands with its own.
    bool answerBarriers = false;

    // A block the game sent, as the partners received it.
    struct GameBlock
    {
        u16 size = 0;
        u16 sender = 0;   // the header's third word: 0x80 + the sender's slot
        std::vector<u8> data;
    };
    // Every whole block the game sent, oldest first.
    std::vector<GameBlock> GameBlocks() const;

private:
    struct Partner
    {
        u16 player = 0;
        u8 slot = 1;
        std::vector<LinkCmd> script;
        std::vector<std::vector<u8>> replies;
        std::vector<u8> exchange;
    };
    const Partner &first() const { return partners_.front(); }
    Partner *PartnerAt(u8 slot);
    void QueueBlockTo(Partner &partner, const std::vector<u8> &data, int headerSize);
    // Each partner's next command up; whether they sent.
    bool SendPartnerFrames();
    // The relay pumped until a bundle past `before` is back (when sending).
    void PumpUntilBundle(bool sending, size_t before);
    void AnswerRequests();

    OnlineServer server_;
    u8 gameId_ = 0;
    std::vector<Partner> partners_;
    bool gameExchangePending_ = false;   // the game's next block is its player record
    size_t seen_ = 0;   // bundles the partners have read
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

// --- The cable club's card block ---
namespace orvane_test {

// The 100-byte block a partner answers the card request (type 2) with: a
// 96-byte trainer card of that many stars, name (game text bytes as given,
// at most 8, not ended when 8) and version byte, every other card byte
// `fill`, and four zero bytes after it.
std::vector<u8> PeerCardBlock(u8 stars, const std::vector<u8> &name, u8 version, u8 fill = 0);
// Queues `block` on the partner once for every block request of `type` the
// game sent since `seen` (an index into GameFrames, moved on); call once a
// frame.
void AnswerBlockRequests(LinkPeer &peer, size_t &seen, u16 type, const std::vector<u8> &block);

}   // namespace orvane_test

// --- The trade scene's partner ---
namespace orvane_test {

// Plays the partner's side of the trade scene and of the linked save from
// the bundles the relay sent its seat: its done word (0xABCD) a while after
// the game's, the leader's answer (0xDCBA) once both done words are in when
// the partner is player 0, then the save's three standby barriers and the
// close barrier, each a set time after the one before. A barrier completes
// on the bundle after which every player's ready command has arrived since
// the last one, as the game's link layer counts it; the partner writes its
// signature when the second completes. `Step` runs after each frame.
class TradeScenePartner
{
public:
    explicit TradeScenePartner(LinkPeer &peer) : peer_(peer) {}
    int doneDelay = 20;      // frames from the game's done word to the partner's
    int writeFrames = 140;   // its sector writes and pause, before the second barrier
    int pauseFrames = 61;    // before the third barrier
    int fadeFrames = 40;     // the fade and the music, before the close barrier
    void Step();

    // The 20-byte blocks the relay carried, by sender slot, in order.
    std::vector<std::vector<u8>> blocks[MAX_LINK_PLAYERS];
    int barriers = 0;        // standby barriers of the save completed
    size_t signedAt = 0;     // the bundle (counted from 1) on which the partner signed; 0: not signed
    bool closed = false;     // the close barrier completed
    size_t seen = 0;         // bundles read

private:
    struct Incoming
    {
        u16 size = 0;
        std::vector<u8> data;
        bool open = false;
    };
    void OnBlock(u8 slot, const std::vector<u8> &data);
    void SendReady(int afterFrames, u16 command);
    LinkPeer &peer_;
    Incoming incoming_[MAX_LINK_PLAYERS];
    bool ready_[MAX_LINK_PLAYERS] = {};
    bool close_[MAX_LINK_PLAYERS] = {};
    bool sentDone_ = false, sentBothDone_ = false, saving_ = false;
};

// The 16-bit word at `index` of player `slot`'s command in a bundle.
u16 BundleWord(const NetBundle &bundle, u8 slot, int index);

}   // namespace orvane_test
