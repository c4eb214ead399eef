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
    memcpy(gLinkMagicText, kLinkTestMagic, sizeof(gLinkMagicText));
    const u16 sizes[BLOCK_REQ_COUNT] = {200, 200, 100, 220, 40};
    memcpy(gBlockRequestSizes, sizes, sizeof(sizes));
}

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
}

LinkPeer::~LinkPeer()
{
    CloseLink();
    PcNetResetForTest();
}

bool LinkPeer::StartSession(u8 gameId, bool peerOpens)
{
    gameId_ = gameId & 1;
    peerId_ = (u8)(1 - gameId_);
    peer_ = server_.AddPeer("PEER", 9);
    const u8 name[8] = {0xBB, 0xBC, 0xBD, EOS, EOS, EOS, EOS, EOS};
    if (!server_.Join(name))
        return false;
    if (gameId_ == 0)
        server_.StartSession({server_.ClientPlayerId(), peer_}, 3);
    else
        server_.StartSession({peer_, server_.ClientPlayerId()}, 3);
    if (!server_.PumpUntil([] { return PcNetLinkActive() != 0; }))
        return false;
    if (peerOpens)
        server_.PeerOpenLink(peer_, true);
    return true;
}

bool LinkPeer::Connect(u8 gameId)
{
    if (!StartSession(gameId))
        return false;
    OpenLink();
    return FramesUntil([] { return gLink.state == LINK_STATE_CONN_ESTABLISHED; }, 120);
}

void LinkPeer::Queue(const LinkCmd &cmd)
{
    script_.push_back(cmd);
}

void LinkPeer::QueueEmpty(int frames)
{
    for (int i = 0; i < frames; i++)
        script_.push_back(LinkCmd{});
}

void LinkPeer::QueueBlock(const std::vector<u8> &data, int headerSize)
{
    u16 size = (u16)(headerSize >= 0 ? headerSize : (int)data.size());
    Queue({LINKCMD_INIT_BLOCK, size, (u16)(0x80 + peerId_), 0, 0, 0, 0, 0});
    QueueEmpty(2);
    for (size_t pos = 0; pos < data.size(); pos += 14)
    {
        LinkCmd cmd{LINKCMD_CONT_BLOCK};
        for (size_t i = 0; i < 14 && pos + i < data.size(); i++)
            cmd[1 + i / 2] |= (u16)(data[pos + i] << (8 * (i % 2)));
        Queue(cmd);
    }
}

void LinkPeer::AnswerRequests()
{
    std::vector<NetBundle> bundles = Bundles();
    for (; seen_ < bundles.size(); seen_++)
    {
        const NetBundle &b = bundles[seen_];
        for (int p = 0; p < 2; p++)
            if ((b[(size_t)(16 * p)] | b[(size_t)(16 * p + 1)] << 8) == LINKCMD_SEND_LINK_TYPE && !exchangeAnswer.empty())
                QueueBlock(exchangeAnswer);
    }
}

void LinkPeer::Frame(const std::function<void()> &callbacks)
{
    size_t before = Bundles().size();
    bool sending = PcNetLinkConnected() && !stalled;
    if (sending)
    {
        LinkCmd cmd{};
        if (!script_.empty())
        {
            cmd = script_.front();
            script_.erase(script_.begin());
        }
        server_.PeerSendBlock(peer_, cmd);
    }
    HandleLinkConnection();
    if (callbacks)
        callbacks();
    RunTasks();
    for (int i = 0; i < 400; i++)
    {
        PcNetPump();
        server_.Step();
        if (!sending || Bundles().size() > before || !PcNetLinkActive())
            break;
    }
    PcNetPump();
    AnswerRequests();
}

void LinkPeer::Frames(int n, const std::function<void()> &callbacks)
{
    for (int i = 0; i < n; i++)
        Frame(callbacks);
}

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

std::vector<LinkCmd> LinkPeer::GameFrames() const
{
    std::vector<LinkCmd> out;
    for (const NetBundle &b : Bundles())
    {
        LinkCmd cmd{};
        for (int i = 0; i < CMD_LENGTH; i++)
            cmd[(size_t)i] = (u16)(b[(size_t)(16 * gameId_ + 2 * i)] | b[(size_t)(16 * gameId_ + 2 * i + 1)] << 8);
        out.push_back(cmd);
    }
    return out;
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
    std::vector<LinkCmd> frames = peer.GameFrames();
    for (size_t i = 0; i < frames.size(); i++)
    {
        if (frames[i][0] != LINKCMD_INIT_BLOCK)
            continue;
        size_t size = frames[i][1];
        std::vector<u8> data;
        for (size_t j = i + 1; j < frames.size() && data.size() < size; j++)
        {
            if (frames[j][0] != LINKCMD_CONT_BLOCK)
                continue;
            for (int w = 1; w < CMD_LENGTH && data.size() < size; w++)
            {
                data.push_back((u8)frames[j][(size_t)w]);
                if (data.size() < size)
                    data.push_back((u8)(frames[j][(size_t)w] >> 8));
            }
        }
        if (data.size() == size)
            blocks.push_back(data);
    }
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
