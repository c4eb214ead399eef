/*
 * Plays the other machines of a link session against the game's link code. Each partner has a
 * script of commands; every sent frame takes one command from each script, the game runs its own
 * frame, and the network is pumped until the server's next bundle arrives. Bundles carry eight
 * words per slot and are the common record: replies are triggered from them, and the game's
 * commands and blocks are decoded from them. A session has to be started before frames are run.
 * The card and trade helpers at the end read the same record, remembering how far they have got so
 * that nothing is answered twice.
 */
#include "link_peer.h"

#include <cstring>

#include "constants/characters.h"
#include "gfx/task.h"
#include "pc_net.h"
#include "system/main.h"

namespace orvane_test {

const u8 kLinkTestMagic[16] = "LINK TEST MAGIC";

void InstallLinkAssets(void)
{
    // The copy length is that of the game's field, which must not exceed the 16 bytes of
    // kLinkTestMagic, its closing zero included.
    memcpy(gLinkMagicText, kLinkTestMagic, sizeof(gLinkMagicText));
    // Indexed by request type. TradeMenuPartner relies on entry 1 being 200, the length of the
    // party slices it sends.
    const u16 sizes[BLOCK_REQ_COUNT] = {200, 200, 100, 220, 40};
    memcpy(gBlockRequestSizes, sizes, sizeof(sizes));
}

// The name goes in as raw character codes, without conversion to the game's characters. At most
// seven are copied and EOS fills the rest. The id is always 1 here, so StartSession overwrites it
// for the further partners.
LinkPlayer PeerRecord(const char *name, u32 trainerId, u32 linkType, u16 version)
{
    LinkPlayer p{};
    p.version = version;
    p.lp_field_2 = 0x8000;
    p.trainerId = trainerId;
    memset(p.name, EOS, sizeof(p.name));
    for (int i = 0; i < 7 && name[i] != 0; i++)
        p.name[i] = (u8)name[i];
    p.progressFlags = 0x11;
    p.linkType = linkType;
    p.id = 1;
    p.language = 2;
    return p;
}

// The same 16 bytes go before and after the record. Passing another magic builds a block that does
// not match the one installed by InstallLinkAssets.
std::vector<u8> PeerExchangeBlock(const LinkPlayer &record, const u8 *magic)
{
    LinkPlayerBlock block{};
    memcpy(block.magic1, magic, 16);
    block.linkPlayer = record;
    memcpy(block.magic2, magic, 16);
    std::vector<u8> bytes(sizeof(block));
    memcpy(bytes.data(), &block, sizeof(block));
    return bytes;
}

LinkPeer::LinkPeer()
{
    exchangeAnswer = PeerExchangeBlock(PeerRecord("PEER", 0x12345678, 0x1122));
    // One partner exists from the start, so Queue and QueueBlock can be used before StartSession.
    partners_.push_back(Partner{});
}

LinkPeer::~LinkPeer()
{
    CloseLink();
    PcNetShutdown();
}

bool LinkPeer::StartSession(u8 gameId, bool peerOpens, u8 players)
{
    if (players < 2 || players > MAX_LINK_PLAYERS)
        return false;
    // Wraps the wanted slot into the session: gameId 5 with two players becomes slot 1.
    gameId_ = (u8)(gameId % players);
    // What a test queued for the first partner before the session began stays its.
    Partner early = partners_.front();
    partners_.clear();
    std::vector<u16> seats;
    const char *names[MAX_LINK_PLAYERS] = {"PEERA", "PEERB", "PEERC", "PEERD"};
    for (u8 slot = 0; slot < players; slot++)
    {
        // The game's own slot gets no partner, so partners_ stays in ascending slot order. With
        // four players and the game in slot 1 it holds slots 0, 2 and 3.
        if (slot == gameId_)
            continue;
        Partner partner;
        if (partners_.empty())
            partner = early;
        partner.slot = slot;
        partner.player = server_.AddPeer(partners_.empty() ? "PEER" : names[slot], (u16)(9 + slot));
        // The first partner gets no block of its own, since ExchangeAnswerOf serves it from
        // exchangeAnswer, which a test may have changed already.
        if (!partners_.empty())
        {
            LinkPlayer record = PeerRecord(names[slot], 0x12345678u + slot, 0x1122);
            record.id = slot;
            partner.exchange = PeerExchangeBlock(record);
        }
        partners_.push_back(partner);
    }
    const u8 name[8] = {0xBB, 0xBC, 0xBD, EOS, EOS, EOS, EOS, EOS};
    if (!server_.Join(name))
        return false;
    // Seats are listed by link slot. The next index moves on only at partner slots, which works
    // because partners_ is in the same order. The client's id is asked for here, after Join has
    // succeeded.
    for (u8 slot = 0, next = 0; slot < players; slot++)
        seats.push_back(slot == gameId_ ? server_.ClientPlayerId() : partners_[next++].player);
    server_.StartSession(seats, 3);
    if (!server_.PumpUntil([] { return PcNetLinkActive() != 0; }))
        return false;
    if (peerOpens)
        for (const Partner &partner : partners_)
            server_.PeerOpenLink(partner.player, true);
    return true;
}

bool LinkPeer::Connect(u8 gameId, u8 players)
{
    if (!StartSession(gameId, true, players))
        return false;
    OpenLink();
    if (!FramesUntil([] { return gLink.state == LINK_STATE_CONN_ESTABLISHED; }, 120))
        return false;
    // Slot 0 has to start the exchange of player records. When the game sits in another slot, the
    // partner in slot 0 sends the command in its place.
    if (gameId_ != 0)
        QueueFrom(0, {LINKCMD_SEND_LINK_TYPE, 0x1122, 0, 0, 0, 0, 0, 0});
    return true;
}

// Null for the game's own slot and for slots outside the session, in which case the calls that
// take a slot queue nothing. The pointer leads into partners_ and does not survive StartSession,
// which rebuilds that vector.
LinkPeer::Partner *LinkPeer::PartnerAt(u8 slot)
{
    for (Partner &partner : partners_)
        if (partner.slot == slot)
            return &partner;
    return nullptr;
}

void LinkPeer::Queue(const LinkCmd &cmd)
{
    partners_.front().script.push_back(cmd);
}

void LinkPeer::QueueFrom(u8 slot, const LinkCmd &cmd)
{
    if (Partner *partner = PartnerAt(slot))
        partner->script.push_back(cmd);
}

// Each empty command uses up one frame, which makes this a delay before whatever is queued next.
// SendPartnerFrames puts a keep-alive on the wire for it.
void LinkPeer::QueueEmpty(int frames)
{
    for (int i = 0; i < frames; i++)
        Queue(LinkCmd{});
}

// A headerSize of zero or more is announced in place of the true length, so a test can send a
// header that disagrees with its data; -1 announces data.size(). A 200-byte block takes 18 frames:
// the header, two empty ones and 15 of data, the last with only 4 bytes.
void LinkPeer::QueueBlockTo(Partner &partner, const std::vector<u8> &data, int headerSize)
{
    u16 size = (u16)(headerSize >= 0 ? headerSize : (int)data.size());
    partner.script.push_back({LINKCMD_INIT_BLOCK, size, (u16)(0x80 + partner.slot), 0, 0, 0, 0, 0});
    partner.script.push_back(LinkCmd{});
    partner.script.push_back(LinkCmd{});
    for (size_t pos = 0; pos < data.size(); pos += 14)
    {
        LinkCmd cmd{LINKCMD_CONT_BLOCK};
        // Words 1 to 7 carry the data, low byte first: byte 0 is the low half of word 1 and byte
        // 13 the high half of word 7. Unused bytes in the last frame stay zero.
        for (size_t i = 0; i < 14 && pos + i < data.size(); i++)
            cmd[1 + i / 2] |= (u16)(data[pos + i] << (8 * (i % 2)));
        partner.script.push_back(cmd);
    }
}

void LinkPeer::QueueBlock(const std::vector<u8> &data, int headerSize)
{
    QueueBlockTo(partners_.front(), data, headerSize);
}

void LinkPeer::QueueBlockFrom(u8 slot, const std::vector<u8> &data, int headerSize)
{
    if (Partner *partner = PartnerAt(slot))
        QueueBlockTo(*partner, data, headerSize);
}

// Nothing is sent yet. AnswerRequests releases one reply, oldest first, each time the game opens a
// block other than its player exchange.
void LinkPeer::ReplyBlock(u8 slot, const std::vector<u8> &data)
{
    if (Partner *partner = PartnerAt(slot))
        partner->replies.push_back(data);
}

void LinkPeer::ReplyBlock(u8 slot, const void *data, u16 size)
{
    const u8 *bytes = static_cast<const u8 *>(data);
    ReplyBlock(slot, std::vector<u8>(bytes, bytes + size));
}

// Returns a reference so a test can edit the answer, or empty it to keep that partner silent.
// Before StartSession every slot leads to exchangeAnswer, so blocks of further partners can only
// be changed afterwards.
std::vector<u8> &LinkPeer::ExchangeAnswerOf(u8 slot)
{
    Partner *partner = PartnerAt(slot);
    if (partner == nullptr || partner == &partners_.front())
        return exchangeAnswer;
    return partner->exchange;
}

void LinkPeer::AnswerRequests()
{
    std::vector<NetBundle> bundles = Bundles();
    // Reads a little-endian word from a slot's 16 bytes: slot 2, word 1 is bytes 34 and 35.
    auto word = [](const NetBundle &b, u8 slot, int i) {
        return (u16)(b[(size_t)(16 * slot + 2 * i)] | b[(size_t)(16 * slot + 2 * i + 1)] << 8);
    };
    for (; seen_ < bundles.size(); seen_++)
    {
        const NetBundle &b = bundles[seen_];
        for (u8 p = 0; p < Players(); p++)
            if (word(b, p, 0) == LINKCMD_SEND_LINK_TYPE)
            {
                // The request may come from any slot, the game's included. The flag marks that the
                // next block the game opens is its own player record.
                gameExchangePending_ = true;
                for (Partner &partner : partners_)
                {
                    const std::vector<u8> &answer = ExchangeAnswerOf(partner.slot);
                    if (!answer.empty())
                        QueueBlockTo(partner, answer, -1);
                }
            }
        switch (word(b, gameId_, 0))
        {
        case LINKCMD_INIT_BLOCK:
            // The game's player record must not use up a reply that a test queued for a later
            // block.
            if (gameExchangePending_)
            {
                gameExchangePending_ = false;
                break;
            }
            for (Partner &partner : partners_)
                if (!partner.replies.empty())
                {
                    QueueBlockTo(partner, partner.replies.front(), -1);
                    partner.replies.erase(partner.replies.begin());
                }
            break;
        case LINKCMD_READY_EXIT_STANDBY:
            if (answerBarriers)
                for (Partner &partner : partners_)
                    partner.script.push_back({LINKCMD_READY_EXIT_STANDBY});
            break;
        case LINKCMD_READY_CLOSE_LINK:
            // The close command repeats the game's word 1. With answerBarriers off, a test has to
            // queue the partners' side itself.
            if (answerBarriers)
                for (Partner &partner : partners_)
                    partner.script.push_back({LINKCMD_READY_CLOSE_LINK, word(b, gameId_, 1)});
            break;
        }
    }
}

// Alternates client and server until the bundle count passes before, for at most 400 rounds. If no
// partner frames went out or the link is no longer active, one round is enough. Answers queued at
// the end leave with the next frame at the earliest.
void LinkPeer::PumpUntilBundle(bool sending, size_t before)
{
    for (int i = 0; i < 400; i++)
    {
        PcNetPump();
        server_.Step();
        if (!sending || Bundles().size() > before || !PcNetLinkActive())
            break;
    }
    // The loop ends on a server step, so the client gets one more turn before the bundles are
    // examined.
    PcNetPump();
    AnswerRequests();
}

// While the link is down or stalled the scripts keep their commands, so a stall delays them
// without losing any. The result tells PumpUntilBundle whether a bundle is worth waiting for.
bool LinkPeer::SendPartnerFrames()
{
    if (!PcNetLinkConnected() || stalled)
        return false;
    for (Partner &partner : partners_)
    {
        LinkCmd cmd{};
        if (!partner.script.empty())
        {
            cmd = partner.script.front();
            partner.script.erase(partner.script.begin());
        }
        // A game with nothing to send sends its keep-alive, as the layer does.
        if (cmd == LinkCmd{})
            cmd[0] = LINKCMD_RELAY_KEEP_ALIVE;
        server_.PeerSendBlock(partner.player, cmd);
    }
    return true;
}

void LinkPeer::Frame(const std::function<void()> &callbacks)
{
    // Counted before anything is sent, so that the bundle this frame brings is recognised as new.
    // Partner commands go out ahead of the game's link handler, callbacks and tasks.
    size_t before = Bundles().size();
    bool sending = SendPartnerFrames();
    HandleLinkConnection();
    if (callbacks)
        callbacks();
    RunTasks();
    PumpUntilBundle(sending, before);
}

// The network half of Frame alone, for a test that has run the game's frame itself.
void LinkPeer::AfterFrame()
{
    size_t before = Bundles().size();
    PumpUntilBundle(SendPartnerFrames(), before);
}

void LinkPeer::Frames(int n, const std::function<void()> &callbacks)
{
    for (int i = 0; i < n; i++)
        Frame(callbacks);
}

// The condition is tested before each frame and once more after the last, so one that already
// holds costs no frame and a limit of 0 is a plain check.
bool LinkPeer::FramesUntil(const std::function<bool()> &done, int limit, const std::function<void()> &callbacks)
{
    for (int i = 0; i < limit; i++)
    {
        if (done())
            return true;
        Frame(callbacks);
    }
    return done();
}

// Gives one entry per bundle, idle ones included as all-zero commands, so positions match those in
// Bundles().
std::vector<LinkCmd> LinkPeer::GameFrames() const
{
    std::vector<LinkCmd> out;
    for (const NetBundle &b : Bundles())
    {
        LinkCmd cmd{};
        for (int i = 0; i < CMD_LENGTH; i++)
            cmd[(size_t)i] = (u16)(b[(size_t)(16 * gameId_ + 2 * i)] | b[(size_t)(16 * gameId_ + 2 * i + 1)] << 8);
        // A keep-alive is the game sending nothing.
        if (cmd[0] == LINKCMD_RELAY_KEEP_ALIVE)
            cmd = LinkCmd{};
        out.push_back(cmd);
    }
    return out;
}

// Rebuilds blocks from the header's size and the data frames after it, skipping other commands in
// between. A new header drops an unfinished block, data without a header is ignored, and a block
// still incomplete at the end is not returned.
std::vector<LinkPeer::GameBlock> LinkPeer::GameBlocks() const
{
    std::vector<GameBlock> out;
    GameBlock open;
    bool receiving = false;
    for (const LinkCmd &cmd : GameFrames())
    {
        if (cmd[0] == LINKCMD_INIT_BLOCK)
        {
            open = GameBlock{cmd[1], cmd[2], {}};
            receiving = true;
        }
        else if (cmd[0] == LINKCMD_CONT_BLOCK && receiving)
        {
            // Both size checks cut the padding of the last frame: a 5-byte block takes words 1 and
            // 2 whole and only the low byte of word 3.
            for (int i = 1; i < CMD_LENGTH && open.data.size() < open.size; i++)
            {
                open.data.push_back((u8)cmd[(size_t)i]);
                if (open.data.size() < open.size)
                    open.data.push_back((u8)(cmd[(size_t)i] >> 8));
            }
            if (open.data.size() >= open.size)
            {
                out.push_back(open);
                receiving = false;
            }
        }
    }
    return out;
}

}   // namespace orvane_test

// --- The cable club's card block ---
namespace orvane_test {

std::vector<u8> PeerCardBlock(u8 stars, const std::vector<u8> &name, u8 version, u8 fill)
{
    constexpr size_t kCardSize = 96, kNameAt = 48, kVersionAt = 56;
    std::vector<u8> block(100, 0);
    // The fill must come first, as the stars, name and version are written over it. It covers 96
    // bytes; the last four of the block stay zero.
    memset(block.data(), fill, kCardSize);
    block[1] = stars;
    for (size_t i = 0; i < 8; i++)
        block[kNameAt + i] = i < name.size() ? name[i] : EOS;
    block[kVersionAt] = version;
    return block;
}

// The caller keeps seen between calls, so each request of the given type is answered once, by the
// first partner.
void AnswerBlockRequests(LinkPeer &peer, size_t &seen, u16 type, const std::vector<u8> &block)
{
    std::vector<LinkCmd> frames = peer.GameFrames();
    for (; seen < frames.size(); seen++)
        if (frames[seen][0] == LINKCMD_SEND_BLOCK_REQ && frames[seen][1] == type)
            peer.QueueBlock(block);
}

// --- The trade menu's partner ---

std::vector<u8> TradeStatusBlock(u16 word, u16 param)
{
    std::vector<u8> block(20, 0);
    block[0] = (u8)word;
    block[1] = (u8)(word >> 8);
    block[2] = (u8)param;
    block[3] = (u8)(param >> 8);
    return block;
}

std::vector<std::vector<u8>> GameBlocks(const LinkPeer &peer)
{
    std::vector<std::vector<u8>> blocks;
    for (const LinkPeer::GameBlock &block : peer.GameBlocks())
        blocks.push_back(block.data);
    return blocks;
}

void TradeMenuPartner::Answer()
{
    std::vector<NetBundle> bundles = peer_.Bundles();
    for (; seen_ < bundles.size(); seen_++)
    {
        const NetBundle &b = bundles[seen_];
        for (int p = 0; p < 2; p++)
        {
            u16 code = (u16)(b[(size_t)(16 * p)] | b[(size_t)(16 * p + 1)] << 8);
            u16 type = (u16)(b[(size_t)(16 * p + 2)] | b[(size_t)(16 * p + 3)] << 8);
            if (code != LINKCMD_SEND_BLOCK_REQ || type >= BLOCK_REQ_COUNT)
                continue;
            int n = answered[type]++;
            if (type == 1)
            {
                // The party goes out in three parts, at offsets 0, 200 and 400, and a fourth
                // request starts again at 0. party must therefore hold at least 600 bytes.
                size_t from = (size_t)(n % 3) * 200;
                peer_.QueueBlock(std::vector<u8>(party.begin() + (long)from, party.begin() + (long)from + 200));
            }
            else if (type == 3)
            {
                peer_.QueueBlock(mail);
            }
            else if (type == 4)
            {
                peer_.QueueBlock(ribbons);
            }
        }
    }
}

}   // namespace orvane_test

// --- The trade scene's partner ---
namespace orvane_test {

u16 BundleWord(const NetBundle &bundle, u8 slot, int index)
{
    size_t at = (size_t)(16 * slot + 2 * index);
    return (u16)(bundle[at] | bundle[at + 1] << 8);
}

// The delay is made of empty commands, counted from the end of whatever the script already holds.
void TradeScenePartner::SendReady(int afterFrames, u16 command)
{
    u8 slot = peer_.PeerId();
    for (int i = 0; i < afterFrames; i++)
        peer_.QueueFrom(slot, LinkCmd{});
    peer_.QueueFrom(slot, {command, 0});
}

void TradeScenePartner::OnBlock(u8 slot, const std::vector<u8> &data)
{
    blocks[slot].push_back(data);
    if (data.size() != 20)
        return;
    u16 word = (u16)(data[0] | data[1] << 8);
    u8 self = peer_.PeerId();
    // Answers the game's 0xABCD with the partner's own, doneDelay frames later and only once.
    if (word == 0xABCD && slot == peer_.GameId() && !sentDone_)
    {
        sentDone_ = true;
        for (int i = 0; i < doneDelay; i++)
            peer_.QueueFrom(self, LinkCmd{});
        peer_.QueueBlockFrom(self, TradeStatusBlock(0xABCD, 0));
    }
    // The leader answers once both done words are in (its own among them).
    if (self == 0 && !sentBothDone_)
    {
        // Searches all blocks received so far, so the order in which the slots finish does not
        // matter. The partner's own word counts only after it has come back in the bundles.
        bool both = true;
        for (u8 p = 0; p < peer_.Players(); p++)
        {
            bool done = false;
            for (const std::vector<u8> &b : blocks[p])
                done |= b.size() == 20 && (u16)(b[0] | b[1] << 8) == 0xABCD;
            both &= done;
        }
        if (both)
        {
            sentBothDone_ = true;
            peer_.QueueBlockFrom(self, TradeStatusBlock(0xDCBA, 0));
        }
    }
    // Slot 0 gives the go-ahead, whether that is the game or this partner. Step counts barriers
    // only from here on.
    if (word == 0xDCBA && slot == 0 && !saving_)
    {
        saving_ = true;
        SendReady(0, LINKCMD_READY_EXIT_STANDBY);
    }
}

void TradeScenePartner::Step()
{
    std::vector<NetBundle> bundles = peer_.Bundles();
    u8 players = peer_.Players();
    for (; seen < bundles.size(); seen++)
    {
        const NetBundle &b = bundles[seen];
        for (u8 p = 0; p < players; p++)
        {
            Incoming &in = incoming_[p];
            switch (BundleWord(b, p, 0))
            {
            case LINKCMD_INIT_BLOCK:
                in = Incoming{BundleWord(b, p, 1), {}, true};
                break;
            case LINKCMD_CONT_BLOCK:
                // Without an open header the loop takes nothing, so stray data frames cannot start
                // or extend a block.
                for (int i = 1; i < CMD_LENGTH && in.open && in.data.size() < in.size; i++)
                {
                    u16 w = BundleWord(b, p, i);
                    in.data.push_back((u8)w);
                    if (in.data.size() < in.size)
                        in.data.push_back((u8)(w >> 8));
                }
                if (in.open && in.data.size() >= in.size)
                {
                    in.open = false;
                    OnBlock(p, in.data);
                }
                break;
            case LINKCMD_READY_EXIT_STANDBY:
                ready_[p] = true;
                break;
            case LINKCMD_READY_CLOSE_LINK:
                close_[p] = true;
                break;
            }
        }
        bool allReady = true, allClose = true;
        for (u8 p = 0; p < players; p++)
        {
            allReady &= ready_[p];
            allClose &= close_[p];
        }
        // A barrier is passed when every slot's standby has been seen, possibly in different
        // bundles. Each pass queues the partner's next command: standby after writeFrames, standby
        // after pauseFrames, then the close after fadeFrames.
        if (saving_ && allReady)
        {
            // Without this reset the old flags would pass the next barrier at the very next
            // bundle.
            for (bool &r : ready_)
                r = false;
            barriers++;
            if (barriers == 1)
                SendReady(writeFrames, LINKCMD_READY_EXIT_STANDBY);
            else if (barriers == 2)
            {
                // seen has not advanced yet, so this is the number of bundles read including the
                // current one.
                signedAt = seen + 1;
                SendReady(pauseFrames, LINKCMD_READY_EXIT_STANDBY);
            }
            else if (barriers == 3)
                SendReady(fadeFrames, LINKCMD_READY_CLOSE_LINK);
        }
        if (barriers == 3 && allClose)
            closed = true;
    }
}

}   // namespace orvane_test
