// Authored gift scripts and the scripted partners of the gift exchange.
#include "gift_link_world.h"

#include <cstring>

#include "link/link.h"
#include "link/wireless.h"
#include "system/crc.h"

namespace orvane_test {

// --- Authored scripts ---

static void Put(MysteryGiftClientCmd *dst, size_t cap, std::initializer_list<MysteryGiftClientCmd> cmds)
{
    // Clearing the whole table first turns the entries past the given list into all-zero commands,
    // so nothing of a longer script installed earlier stays behind. Commands beyond cap are
    // dropped without a sign.
    memset(dst, 0, cap * sizeof(*dst));
    size_t i = 0;
    for (const MysteryGiftClientCmd &c : cmds)
        if (i < cap)
            dst[i++] = c;
}

static void Put(MysteryGiftServerCmd *dst, size_t cap, std::initializer_list<MysteryGiftServerCmd> cmds)
{
    memset(dst, 0, cap * sizeof(*dst));
    size_t i = 0;
    for (const MysteryGiftServerCmd &c : cmds)
        if (i < cap)
            dst[i++] = c;
}

// The size comes from sizeof, so obj has to be a real array and not a pointer. The element type of
// obj picks the client or the server overload.
#define PUT(obj, ...) Put(obj, sizeof(obj) / sizeof(obj[0]), {__VA_ARGS__})

static MysteryGiftServerCmd Svr(u32 instr, u32 param = 0, const void *ptr = nullptr)
{
    return MysteryGiftServerCmd{instr, param, PcAddrOf(ptr)};
}

// A server ending: the client script, its ready mark back, the result.
static void PutEnding(MysteryGiftServerCmd *dst, size_t cap, const MysteryGiftClientCmd *client, u16 result)
{
    // The 16 is the length of the client script in bytes, at 8 bytes a command: each ending script
    // has two commands. The other load commands follow the same count, 32 for four commands, 40
    // for five and 48 for six, so a client script that grows needs its number raised here too.
    Put(dst, cap,
        {Svr(SVR_LOAD_CLIENT_SCRIPT, 16, client), Svr(SVR_SEND), Svr(SVR_RECV, MG_LINKID_READY_END),
         Svr(SVR_RETURN, result)});
}
#define PUT_ENDING(obj, client, result) PutEnding(obj, sizeof(obj) / sizeof(obj[0]), client, result)

void InstallGiftScripts(void)
{
    // Entry n is what eight shift steps of the bit-reversed polynomial 0x8408 make of n. For n = 1
    // the first step gives 0x8408, the next three shift it to 0x1081, the fifth gives 0x8C48 and
    // the eighth leaves 0x1189.
    for (u32 n = 0; n < 256; n++)
    {
        u16 crc = (u16)n;
        for (int bit = 0; bit < 8; bit++)
            crc = (crc & 1) ? (u16)((crc >> 1) ^ 0x8408) : (u16)(crc >> 1);
        gCrc16Table[n] = crc;
    }
    // Client scripts end in one of two ways. Those closing with CLI_RECV and CLI_COPY_RECV, like
    // this one, take their next script from the server; the others send the ready mark and return
    // a message.
    PUT(gMysteryGiftClientScript_Init, {CLI_RECV, MG_LINKID_CLIENT_SCRIPT}, {CLI_COPY_RECV, 0});
    PUT(sClientScript_SendGameData, {CLI_LOAD_GAME_DATA, 0}, {CLI_SEND_LOADED, 0}, {CLI_RECV, MG_LINKID_CLIENT_SCRIPT},
        {CLI_COPY_RECV, 0});
    PUT(sClientScript_CantAccept, {CLI_SEND_READY_END, 0}, {CLI_RETURN, CLI_MSG_CANT_ACCEPT});
    PUT(sClientScript_CommError, {CLI_SEND_READY_END, 0}, {CLI_RETURN, CLI_MSG_COMM_ERROR});
    PUT(sClientScript_NothingSent, {CLI_SEND_READY_END, 0}, {CLI_RETURN, CLI_MSG_NOTHING_SENT});
    // The card comes before the RAM script here because sServerScript_SendCard sends them in that
    // order; the two scripts have to change together.
    PUT(sClientScript_SaveCard, {CLI_RECV, MG_LINKID_CARD}, {CLI_SAVE_CARD, 0}, {CLI_RECV, MG_LINKID_RAM_SCRIPT},
        {CLI_SAVE_RAM_SCRIPT, 0}, {CLI_SEND_READY_END, 0}, {CLI_RETURN, CLI_MSG_CARD_RECEIVED});
    // The CLI_SEND_LOADED after the save answers the SVR_RECV of MG_LINKID_RESPONSE in
    // sServerScript_SendNews, which waits for it before choosing the closing script.
    PUT(sClientScript_SaveNews, {CLI_RECV, MG_LINKID_NEWS}, {CLI_SAVE_NEWS, 0}, {CLI_SEND_LOADED, 0},
        {CLI_RECV, MG_LINKID_CLIENT_SCRIPT}, {CLI_COPY_RECV, 0});
    PUT(sClientScript_HadNews, {CLI_SEND_READY_END, 0}, {CLI_RETURN, CLI_MSG_HAD_NEWS});
    PUT(sClientScript_NewsReceived, {CLI_SEND_READY_END, 0}, {CLI_RETURN, CLI_MSG_NEWS_RECEIVED});
    PUT(sClientScript_AskToss, {CLI_ASK_TOSS, 0}, {CLI_LOAD_TOSS_RESPONSE, 0}, {CLI_SEND_LOADED, 0},
        {CLI_RECV, MG_LINKID_CLIENT_SCRIPT}, {CLI_COPY_RECV, 0});
    PUT(sClientScript_Canceled, {CLI_SEND_READY_END, 0}, {CLI_RETURN, CLI_MSG_COMM_CANCELED});
    PUT(sClientScript_HadCard, {CLI_SEND_READY_END, 0}, {CLI_RETURN, CLI_MSG_HAD_CARD});
    PUT(sClientScript_DynamicSuccess, {CLI_SEND_READY_END, 0}, {CLI_RETURN, CLI_MSG_BUFFER_SUCCESS});
    PUT(sClientScript_DynamicError, {CLI_SEND_READY_END, 0}, {CLI_RETURN, CLI_MSG_BUFFER_FAILURE});

    // Each conditional jump tests the value left by the check before it. After the existing-card
    // check, 2 leads to the toss prompt, 0 sends the card at once, and anything else falls through
    // to the has-card ending.
    PUT(gMysteryGiftServerScript_SendWonderCard, Svr(SVR_COPY_SAVED_CARD), Svr(SVR_COPY_SAVED_RAM_SCRIPT),
        Svr(SVR_LOAD_CLIENT_SCRIPT, 32, sClientScript_SendGameData), Svr(SVR_SEND), Svr(SVR_RECV, MG_LINKID_GAME_DATA),
        Svr(SVR_COPY_GAME_DATA), Svr(SVR_CHECK_GAME_DATA), Svr(SVR_GOTO_IF_EQ, 0, sServerScript_CantSend),
        Svr(SVR_CHECK_EXISTING_CARD), Svr(SVR_GOTO_IF_EQ, 2, sServerScript_TossPrompt),
        Svr(SVR_GOTO_IF_EQ, 0, sServerScript_SendCard), Svr(SVR_GOTO, 0, sServerScript_HasCard));
    // There is no check for existing news at this stage: whether the client already had it is
    // learned from the client's response, inside sServerScript_SendNews.
    PUT(gMysteryGiftServerScript_SendWonderNews, Svr(SVR_COPY_SAVED_NEWS),
        Svr(SVR_LOAD_CLIENT_SCRIPT, 32, sClientScript_SendGameData), Svr(SVR_SEND), Svr(SVR_RECV, MG_LINKID_GAME_DATA),
        Svr(SVR_COPY_GAME_DATA), Svr(SVR_CHECK_GAME_DATA), Svr(SVR_GOTO_IF_EQ, 0, sServerScript_CantSend),
        Svr(SVR_GOTO, 0, sServerScript_SendNews));
    PUT(sServerScript_SendCard, Svr(SVR_LOAD_CLIENT_SCRIPT, 48, sClientScript_SaveCard), Svr(SVR_SEND),
        Svr(SVR_LOAD_CARD), Svr(SVR_SEND), Svr(SVR_LOAD_RAM_SCRIPT), Svr(SVR_SEND), Svr(SVR_RECV, MG_LINKID_READY_END),
        Svr(SVR_RETURN, SVR_MSG_CARD_SENT));
    PUT(sServerScript_SendNews, Svr(SVR_LOAD_CLIENT_SCRIPT, 40, sClientScript_SaveNews), Svr(SVR_SEND),
        Svr(SVR_LOAD_NEWS), Svr(SVR_SEND), Svr(SVR_RECV, MG_LINKID_RESPONSE), Svr(SVR_READ_RESPONSE),
        Svr(SVR_GOTO_IF_EQ, 1, sServerScript_HasNews), Svr(SVR_LOAD_CLIENT_SCRIPT, 16, sClientScript_NewsReceived),
        Svr(SVR_SEND), Svr(SVR_RECV, MG_LINKID_READY_END), Svr(SVR_RETURN, SVR_MSG_NEWS_SENT));
    // A response of 0 goes on to send the card; any other value ends as canceled by the client.
    PUT(sServerScript_TossPrompt, Svr(SVR_LOAD_CLIENT_SCRIPT, 40, sClientScript_AskToss), Svr(SVR_SEND),
        Svr(SVR_RECV, MG_LINKID_RESPONSE), Svr(SVR_READ_RESPONSE), Svr(SVR_GOTO_IF_EQ, 0, sServerScript_SendCard),
        Svr(SVR_GOTO, 0, gServerScript_ClientCanceledCard));
    PUT_ENDING(sServerScript_HasCard, sClientScript_HadCard, SVR_MSG_HAS_CARD);
    PUT_ENDING(sServerScript_HasNews, sClientScript_HadNews, SVR_MSG_HAS_NEWS);
    PUT_ENDING(sServerScript_ClientCanceledNews, sClientScript_Canceled, SVR_MSG_CLIENT_CANCELED);
    PUT_ENDING(gServerScript_ClientCanceledCard, sClientScript_Canceled, SVR_MSG_CLIENT_CANCELED);
    PUT_ENDING(sServerScript_NothingSent, sClientScript_NothingSent, SVR_MSG_NOTHING_SENT);
    PUT_ENDING(sServerScript_CantSend, sClientScript_CantAccept, SVR_MSG_CANT_SEND_GIFT_1);
    PUT_ENDING(sServerScript_CommError, sClientScript_CommError, SVR_MSG_COMM_ERROR);
}

// --- Blocks and transfers ---

void GiftBlockReader::Packet(const WlxWords &w)
{
    u16 cmd = (u16)(w[0] & 0xFF00);
    if (cmd == WLXCMD_BLOCK_HEADER)
    {
        // A header may be repeated until the first chunk arrives, and each repeat starts the block
        // afresh. Once a chunk is in, further headers are ignored, so a late repeat cannot wipe
        // what was gathered.
        if (!inBlock || have == 0)
        {
            inBlock = true;
            count = w[1];
            have = 0;
            block.assign(count * 12u, 0);
        }
        return;
    }
    if (cmd != WLXCMD_BLOCK_CHUNK || !inBlock)
        return;
    // The low five bits carry the chunk number; the bits between them and the command byte are
    // ignored.
    u16 n = (u16)(w[0] & 0x1F);
    if (n >= count)
        return;
    for (u32 i = 0; i < 6; i++)
    {
        block[n * 12 + i * 2] = (u8)w[1 + i];
        block[n * 12 + i * 2 + 1] = (u8)(w[1 + i] >> 8);
    }
    // One bit per chunk, so chunks may come in any order and a repeated one changes nothing in the
    // count. With count 3 the block is complete when have reaches 7.
    have |= 1u << n;
    if (have != (1u << count) - 1)
        return;
    inBlock = false;
    blocks.push_back(block);
    // Outside a transfer, a finished block is read as a header: identifier, checksum and size, two
    // bytes each, low byte first. A size of 0 has no payload to wait for, so that transfer is
    // filed at once. The checksum is only recorded, not compared with the payload.
    if (!inTransfer)
    {
        current = GiftTransfer{};
        current.ident = (u16)(block[0] | (block[1] << 8));
        current.crc = (u16)(block[2] | (block[3] << 8));
        current.size = (u16)(block[4] | (block[5] << 8));
        current.blocks.push_back(block);
        inTransfer = current.size != 0;
        if (!inTransfer)
            transfers.push_back(current);
        return;
    }
    // Blocks arrive padded to whole 12-byte chunks, so the last one is cut to what the size still
    // asks for: with 5 bytes left, 5 of its 12 are taken. The uncut block is still kept in
    // current.blocks.
    u32 take = current.size - (u32)current.bytes.size();
    if (take > MG_LINK_CHUNK_SIZE)
        take = MG_LINK_CHUNK_SIZE;
    current.bytes.insert(current.bytes.end(), block.begin(), block.begin() + take);
    current.blocks.push_back(block);
    if (current.bytes.size() >= current.size)
    {
        inTransfer = false;
        transfers.push_back(current);
    }
}

// Turns one block into a header packet and its chunk packets. The count rounds up, so 13 bytes
// give two chunks and three packets, the second chunk holding one byte and eleven zeros.
std::vector<WlxWords> GiftBlockPackets(const std::vector<u8> &data, u8 owner)
{
    std::vector<WlxWords> out;
    u16 count = (u16)((data.size() + 11) / 12);
    out.push_back(WlxWords{WLXCMD_BLOCK_HEADER, count, (u16)(owner + 0x80)});
    for (u16 c = 0; c < count; c++)
    {
        WlxWords w{};
        w[0] = (u16)(WLXCMD_BLOCK_CHUNK + c);
        for (u32 i = 0; i < 6; i++)
        {
            u32 at = c * 12u + i * 2;
            u8 lo = at < data.size() ? data[at] : 0;
            u8 hi = at + 1 < data.size() ? data[at + 1] : 0;
            w[1 + i] = (u16)(lo | (hi << 8));
        }
        out.push_back(w);
    }
    return out;
}

// A negative crc or size means the true value is worked out from the payload; any other value is
// announced as given, which lets a test send a header that does not match its data. An empty
// payload yields the header block alone.
std::vector<std::vector<u8>> GiftTransferBlocks(u16 ident, const std::vector<u8> &payload, int crc, int size)
{
    u16 c = crc >= 0 ? (u16)crc : CalcCRC16WithTable(payload.data(), (u32)payload.size());
    u16 s = size >= 0 ? (u16)size : (u16)payload.size();
    std::vector<std::vector<u8>> blocks;
    blocks.push_back({(u8)ident, (u8)(ident >> 8), (u8)c, (u8)(c >> 8), (u8)s, (u8)(s >> 8)});
    for (size_t at = 0; at < payload.size(); at += MG_LINK_CHUNK_SIZE)
    {
        size_t n = payload.size() - at < MG_LINK_CHUNK_SIZE ? payload.size() - at : MG_LINK_CHUNK_SIZE;
        blocks.emplace_back(payload.begin() + (long)at, payload.begin() + (long)(at + n));
    }
    return blocks;
}

GiftStep GiftSend(u16 ident, const std::vector<u8> &payload)
{
    return GiftStep{true, ident, GiftTransferBlocks(ident, payload)};
}

GiftStep GiftExpect(u16 ident)
{
    return GiftStep{false, ident, {}};
}

// --- The game as client ---

void GiftClientWorld::Start()
{
    WlxBecomeLinkedChild();
    gWirelessCommType = 1;
    memset(gBlockRecvBuffer, 0, sizeof(gBlockRecvBuffer));
    MysteryGiftClient_Create(FALSE);
}

void GiftClientWorld::Frame()
{
    // The next block goes out once the previous one went and the client took
    // it; a wait step passes once the client's transfer of that id is in.
    while (out.empty() && !steps.empty())
    {
        GiftStep &s = steps.front();
        if (!s.send)
        {
            bool got = false;
            // The search begins after the last transfer used, so one transfer cannot satisfy two
            // waits. Transfers passed over on the way to a match are used up as well.
            for (size_t i = consumed; i < fromClient.transfers.size() && !got; i++)
                if (fromClient.transfers[i].ident == s.ident)
                {
                    got = true;
                    consumed = i + 1;
                }
            if (!got)
                break;
            steps.pop_front();
            continue;
        }
        if (gWlx.recvBlock[0].receiving != RECV_STATE_READY)
            break;
        // Filling out ends the loop, so at most one block is queued at a time, and the next waits
        // until these packets have gone out one per frame.
        for (const WlxWords &w : GiftBlockPackets(s.blocks.front(), 0))
            out.push_back(w);
        s.blocks.erase(s.blocks.begin());
        if (s.blocks.empty())
            steps.pop_front();
    }
    std::array<WlxWords, WLX_PLAYERS> rows{};
    if (!out.empty())
    {
        rows[0] = out.front();
        out.pop_front();
    }
    // The client's own packet comes back to it in row 1 one frame after it was sent. Bits 5 to 7
    // are cleared in the row and in the copy given to the reader, while relay keeps the packet as
    // sent.
    rows[1] = relay;
    rows[1][0] = (u16)(relay[0] & ~0xE0);
    WlxWords sent = WlxPeerParentFrame(rows);
    relay = sent;
    WlxWords plain = sent;
    plain[0] = (u16)(sent[0] & ~0xE0);
    fromClient.Packet(plain);
    frames++;
    // Frames after the end still exchange packets, but the client is no longer run and endVal
    // keeps its final value.
    if (!ended)
    {
        u32 r = MysteryGiftClient_Run(&endVal);
        results.push_back(r);
        ended = r == CLI_RET_END;
    }
}

void GiftClientWorld::Run(int budget)
{
    // Running out of budget also stops the loop, so ended tells a finished exchange from a stalled
    // one.
    for (int f = 0; f < budget && !ended; f++)
        Frame();
}

// --- The game as server ---

void GiftServerWorld::Start(bool news)
{
    WlxPeersLinkParent(1);
    gWirelessCommType = 1;
    memset(gBlockRecvBuffer, 0, sizeof(gBlockRecvBuffer));
    if (news)
        MysterGiftServer_CreateForNews();
    else
        MysterGiftServer_CreateForCard();
}

void GiftServerWorld::Frame()
{
    u8 player = gWlx.linkPlayerIdx[WlxChildSlot(1)];
    // Nothing new is handed to the peer while its script still holds entries. Steps are looked at
    // before this frame's packet is read, so a transfer completed in this frame satisfies a wait
    // in the next one.
    while (gWlxPeers[1].script.empty() && !steps.empty())
    {
        GiftStep &s = steps.front();
        if (!s.send)
        {
            bool got = false;
            for (size_t i = consumed; i < fromServer.transfers.size() && !got; i++)
                if (fromServer.transfers[i].ident == s.ident)
                {
                    got = true;
                    consumed = i + 1;
                }
            if (!got)
                break;
            steps.pop_front();
            continue;
        }
        if (gWlx.recvBlock[player].receiving != RECV_STATE_READY)
            break;
        const std::vector<u8> &b = s.blocks.front();
        WlxPeerSendBlock(1, b.data(), (u16)b.size(), player);
        s.blocks.erase(s.blocks.begin());
        if (s.blocks.empty())
            steps.pop_front();
    }
    // The peers' frame has to run first: the row and the heard entry recorded below are read from
    // its outcome, and the server runs last.
    WlxPeersFrame();
    WlxWords row = WlxPeerHeardRow(1, 0);
    serverRows.push_back(row);
    heard.push_back(gWlxPeers[1].heard.back());
    fromServer.Packet(row);
    frames++;
    if (!ended)
        ended = MysterGiftServer_Run(&endVal) == SVR_RET_END;
}

void GiftServerWorld::Run(int budget)
{
    for (int f = 0; f < budget && !ended; f++)
        Frame();
}

// --- Records ---

WonderCard GiftLinkCard(u16 flagId, u8 sendType)
{
    WonderCard card = {};
    card.flagId = flagId;
    card.iconSpecies = 25;
    card.idNumber = 0x01020304;
    card.type = CARD_TYPE_GIFT;
    card.sendType = sendType;
    // Each title byte differs from its neighbours, so a shifted or truncated copy shows up in a
    // comparison. Fields not set here stay zero.
    for (size_t i = 0; i < sizeof(card.titleText); i++)
        card.titleText[i] = (u8)(0x20 + i);
    card.bodyText[2][5] = 0x77;
    return card;
}

WonderNews GiftLinkNews(u16 id)
{
    WonderNews news = {};
    news.id = id;
    news.sendType = 1;
    news.titleText[0] = 0x11;
    news.bodyText[3][7] = 0x22;
    return news;
}

std::vector<u8> Bytes(const void *p, size_t n)
{
    const u8 *b = static_cast<const u8 *>(p);
    return std::vector<u8>(b, b + n);
}

std::vector<u8> ClientScriptBytes(std::initializer_list<MysteryGiftClientCmd> cmds)
{
    std::vector<u8> v;
    for (const MysteryGiftClientCmd &c : cmds)
    {
        // The commands are copied as they lie in memory, which gives a payload that GiftSend can
        // carry as a client script.
        const u8 *b = reinterpret_cast<const u8 *>(&c);
        v.insert(v.end(), b, b + sizeof(c));
    }
    return v;
}

}   // namespace orvane_test
