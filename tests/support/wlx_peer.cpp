// Scripted partner games on the air.
#include "wlx_peer.h"

#include <cstring>

#include "link/link.h"

namespace orvane_test {

// Plays the partners' side of a link from scripts and keeps what they hear. Packets queued by
// WlxPeerSend or WlxPeerSendBlock wait in a partner's script until WlxPeersFrame moves one into
// its send buffer, runs WlxLinkFrame and appends the received broadcast to its record.
// WlxPeersLinkParent comes first, since it links the stations and empties scripts and records. For
// the opposite role, WlxPeerParentFrame puts a parent's broadcast straight into this game's
// receive queue, and WlxPeerReplay does the same with a recorded trace.
WlxPeer gWlxPeers[kWlxStations];

static void IgnoreMessage(u8 msg, u8 paramCount)
{
    (void)msg;
    (void)paramCount;
}

void WlxPeersLinkParent(int children, LmanCallback callback)
{
    if (callback == nullptr)
        callback = IgnoreMessage;
    for (WlxPeer &p : gWlxPeers)
    {
        p.script.clear();
        p.seq = 0;
        p.skipNumbering = false;
        p.heard.clear();
    }
    WlxLinkParent(children, callback);
}

void WlxPeerSend(int n, u16 w0, u16 w1, u16 w2, u16 w3, u16 w4, u16 w5, u16 w6)
{
    gWlxPeers[n].script.push_back(WlxWords{w0, w1, w2, w3, w4, w5, w6});
}

void WlxPeerSendBlock(int n, const void *data, u16 size, u8 owner, int skipChunk)
{
    // Rounds up to whole 12-byte chunks, so 25 bytes make 3. The header announces this count even
    // when skipChunk leaves a chunk out.
    u16 count = (u16)((size + 11) / 12);
    WlxPeerSend(n, WLXCMD_BLOCK_HEADER, count, (u16)(owner + 0x80));
    const u8 *bytes = static_cast<const u8 *>(data);
    for (u16 c = 0; c < count; c++)
    {
        if ((int)c == skipChunk)
            continue;
        WlxWords w{};
        w[0] = (u16)(WLXCMD_BLOCK_CHUNK + c);
        for (u32 i = 0; i < 6; i++)
        {
            // A chunk travels as six little-endian words, and bytes past the end of the data go
            // out as 0.
            u32 at = c * 12u + i * 2;
            u8 lo = at < size ? bytes[at] : 0;
            u8 hi = at + 1 < size ? bytes[at + 1] : 0;
            w[1 + i] = (u16)(lo | (hi << 8));
        }
        gWlxPeers[n].script.push_back(w);
    }
}

static void LoadNextPacket(int n)
{
    WlxPeer &p = gWlxPeers[n];
    u8 *send = gWlxLinkChildren[n].send;
    memset(send, 0, WLX_PACKET_SIZE);
    // With an empty script the packet stays all zero, and the sequence number and a pending
    // skipNumbering are left as they were.
    if (p.script.empty())
        return;
    WlxWords w = p.script.front();
    p.script.pop_front();
    // seq holds the number last used: the first packet after linking carries 1, and 7 is followed
    // by 0. A repeat lasts for one packet.
    if (p.skipNumbering)
        p.skipNumbering = false;
    else
        p.seq = (u8)((p.seq + 1) & 7);
    // The number replaces bits 5 to 7 of the first word, whatever the script put there; number 3
    // sets 0x60.
    w[0] = (u16)((w[0] & ~0xE0) | (p.seq << 5));
    for (u32 j = 0; j < WLX_PACKET_WORDS; j++)
    {
        send[j * 2] = (u8)w[j];
        send[j * 2 + 1] = (u8)(w[j] >> 8);
    }
}

void WlxPeersFrame(void)
{
    for (int n = 1; n < kWlxStations; n++)
        if (gWlxAir.stations[n].inUse)
            LoadNextPacket(n);
    WlxLinkFrame();
    for (int n = 1; n < kWlxStations; n++)
        if (gWlxAir.stations[n].inUse)
        {
            WlxFrame f;
            memcpy(f.data(), gWlxLinkChildren[n].recv, WLX_FRAME_SIZE);
            gWlxPeers[n].heard.push_back(f);
        }
}

void WlxPeersRun(int extra)
{
    // The script of a station that is not in use never drains, so the limit of 400 frames is what
    // ends the loop then.
    for (int guard = 0; guard < 400; guard++)
    {
        bool any = false;
        for (int n = 1; n < kWlxStations; n++)
            if (!gWlxPeers[n].script.empty())
                any = true;
        if (!any)
            break;
        WlxPeersFrame();
    }
    for (int i = 0; i < extra; i++)
        WlxPeersFrame();
}

WlxWords WlxPeerHeardRow(int n, int p, int back)
{
    WlxWords w{};
    const auto &heard = gWlxPeers[n].heard;
    // Too short a record gives all zeros. Otherwise back counts from the newest frame: with 5
    // heard, back 1 reads index 3.
    if ((int)heard.size() <= back)
        return w;
    const WlxFrame &f = heard[heard.size() - 1 - back];
    for (u32 j = 0; j < WLX_PACKET_WORDS; j++)
        w[j] = (u16)(f[p * WLX_PACKET_SIZE + j * 2] | (f[p * WLX_PACKET_SIZE + j * 2 + 1] << 8));
    return w;
}

void WlxPeerBeacon(u8 idx, u16 serial, u8 slot, const WlxGameData &data, const u8 *name)
{
    WlxTgtData *t = &gWlxLinkStatus->partner[idx];
    memset(t, 0, sizeof(*t));
    t->id = (u16)(0x100 + idx);
    t->slot = slot;
    t->serialNo = serial;
    memcpy(t->gname, &data, WLX_GAME_DATA_SIZE);
    memcpy(t->uname, name, WLX_NAME_SIZE);
}

WlxGameData WlxPeerGameData(u8 activity, u16 trainerId, u16 species, u8 type, u8 level)
{
    WlxGameData d{};
    d.compatibility = 0x1002u | ((u32)trainerId << 16);
    d.activity = activity;
    // Species takes the low 10 bits and type the 6 above: species 25 with type 3 gives 0xC19.
    d.trade = (u16)((species & 0x3FF) | ((type & 0x3F) << 10));
    d.genderLevel = (u8)(level << 1);
    return d;
}

WlxWords WlxPeerParentFrame(const std::array<WlxWords, WLX_PLAYERS> &rows)
{
    u8 frame[WLX_FRAME_SIZE];
    for (u32 p = 0; p < WLX_PLAYERS; p++)
        for (u32 j = 0; j < WLX_PACKET_WORDS; j++)
        {
            frame[p * WLX_PACKET_SIZE + j * 2] = (u8)rows[p][j];
            frame[p * WLX_PACKET_SIZE + j * 2 + 1] = (u8)(rows[p][j] >> 8);
        }
    WlxRecvQueue_Enqueue(&gWlx.recvQueue, frame);
    gWlx.childSendCount = 1;
    WlxMain1();
    WlxWords sent{};
    u8 packet[WLX_PACKET_SIZE];
    // Takes at most one packet per call; if the step queued none, the returned words are all zero.
    if (WlxSendQueue_Dequeue(&gWlx.sendQueue, packet))
        for (u32 j = 0; j < WLX_PACKET_WORDS; j++)
            sent[j] = (u16)(packet[j * 2] | (packet[j * 2 + 1] << 8));
    return sent;
}

std::vector<WlxFrame> WlxPeerTrace(int n)
{
    // Returns a copy, so a trace outlives the clearing done by the next WlxPeersLinkParent.
    return gWlxPeers[n].heard;
}

void WlxPeerReplay(const std::vector<WlxFrame> &trace)
{
    for (const WlxFrame &f : trace)
    {
        std::array<WlxWords, WLX_PLAYERS> rows{};
        for (u32 p = 0; p < WLX_PLAYERS; p++)
            for (u32 j = 0; j < WLX_PACKET_WORDS; j++)
                rows[p][j] = (u16)(f[p * WLX_PACKET_SIZE + j * 2] | (f[p * WLX_PACKET_SIZE + j * 2 + 1] << 8));
        WlxPeerParentFrame(rows);
    }
}

}   // namespace orvane_test
