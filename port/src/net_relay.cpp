// The link relay: the session the game server runs for two to four players,
// the ring of received bundles (each player's command block of one frame),
// the commands sent up, and the link error log.
#include <cstdio>
#include <cstring>

#include "net_internal.h"
#include "pc_file.h"

namespace pc_net {

namespace {

enum
{
    S_LINK_CMD = 0x45,
    S_LINK_END = 0x46,
    S_LINK_OPEN = 0x47,

    S_SESSION = 0xC6,
    S_LINK_FRAME = 0xC7,
    S_SESSION_END = 0xC8,
    S_LINK_STATE = 0xC9,
};

constexpr int kBlockSize = 16;
constexpr int kBlocksPerBundle = 4;
constexpr const char kErrorLog[] = "linkerr.log";

struct Relay
{
    int link_active;
    int link_id;
    int link_players;
    int link_kind;
    int link_broken;
    int link_open;
    int link_connected;
    u8 link_ring[kPcNetRingSize][kPcNetBundleSize];
    int link_head;
    int link_count;
};

Relay sRelay;

void empty_ring(void)
{
    sRelay.link_head = 0;
    sRelay.link_count = 0;
}

// The lock-step cannot go on without a gap: the session ends as broken, and
// the server is told so that the partners see it end too.
void break_session(const char *why)
{
    fprintf(stderr, "The link session broke: %s.\n", why);
    sRelay.link_broken = 1;
    sRelay.link_active = 0;
    sRelay.link_connected = 0;
    conn_send(&game, S_LINK_END, nullptr, 0);
}

void on_session(const u8 *p)
{
    int id = p[0], players = p[1];
    if (players < 2 || players > 4 || id >= players)
    {
        fprintf(stderr, "The game server started a link session of %d players as player %d; it is ignored.\n",
                players, id);
        return;
    }
    sRelay.link_active = 1;
    sRelay.link_id = id;
    sRelay.link_players = players;
    sRelay.link_kind = p[2];
    sRelay.link_broken = 0;
    sRelay.link_open = 0;
    sRelay.link_connected = 0;
    empty_ring();
    set_request_result(1);
}

void on_link_frame(const u8 *p, int n)
{
    if (!sRelay.link_active || !sRelay.link_open)
        return;
    if (sRelay.link_count >= kPcNetRingSize)
    {
        break_session("the receive ring is full");
        return;
    }
    u8 *bundle = sRelay.link_ring[(sRelay.link_head + sRelay.link_count) % kPcNetRingSize];
    memset(bundle, 0, kPcNetBundleSize);
    int blocks = p[0] < kBlocksPerBundle ? p[0] : kBlocksPerBundle;
    for (int i = 0; i < blocks && 1 + (i + 1) * kBlockSize <= n; i++)
        memcpy(bundle + i * kBlockSize, p + 1 + i * kBlockSize, kBlockSize);
    sRelay.link_count++;
}

}   // namespace

bool handle_relay(u8 type, const u8 *payload, int length)
{
    switch (type)
    {
    case S_SESSION:
        if (payload_ok(&game, type, length, 5))
            on_session(payload);
        return true;
    case S_LINK_FRAME:
        if (payload_ok(&game, type, length, 1))
            on_link_frame(payload, length);
        return true;
    case S_SESSION_END:
        if (sRelay.link_active)
            sRelay.link_broken = 1;
        sRelay.link_active = 0;
        return true;
    case S_LINK_STATE:
        if (payload_ok(&game, type, length, 1) && sRelay.link_active)
        {
            // A new phase starts with no bundle of an earlier one. When the
            // peer closes, the bundles that came before are kept: they hold
            // what it sent before closing (its signal to close among them),
            // which this side must still play out to close in turn.
            if (payload[0])
                empty_ring();
            sRelay.link_connected = payload[0];
        }
        return true;
    default:
        return false;
    }
}

void relay_disconnect(void)
{
    if (sRelay.link_active)
        sRelay.link_broken = 1;
    sRelay.link_active = 0;
    empty_ring();
}

void relay_reset(void)
{
    memset(&sRelay, 0, sizeof(sRelay));
}

}   // namespace pc_net

using namespace pc_net;

int PcNetLinkActive(void)
{
    return sRelay.link_active;
}

int PcNetLinkId(void)
{
    return sRelay.link_id;
}

int PcNetLinkPlayers(void)
{
    return sRelay.link_players;
}

int PcNetLinkKind(void)
{
    return sRelay.link_kind;
}

int PcNetLinkBroken(void)
{
    return sRelay.link_broken;
}

void PcNetLinkSetOpen(int open)
{
    if (!sRelay.link_active || sRelay.link_open == open)
        return;
    sRelay.link_open = open;
    empty_ring();
    u8 value = (u8)open;
    conn_send(&game, S_LINK_OPEN, &value, 1);
}

int PcNetLinkConnected(void)
{
    return sRelay.link_active && sRelay.link_open && sRelay.link_connected;
}

void PcNetLinkSend(const u16 *block)
{
    u8 p[kBlockSize];
    for (int i = 0; i < 8; i++)
        put16(p + 2 * i, block[i]);
    if (!conn_send(&game, S_LINK_CMD, p, sizeof(p)) && sRelay.link_active && conn_is_open(&game))
        break_session("the command queue is full");
}

int PcNetLinkRecv(u8 *bundle)
{
    if (sRelay.link_count == 0)
        return 0;
    memcpy(bundle, sRelay.link_ring[sRelay.link_head], kPcNetBundleSize);
    sRelay.link_head = (sRelay.link_head + 1) % kPcNetRingSize;
    sRelay.link_count--;
    return 1;
}

void PcNetLinkEnd(void)
{
    if (sRelay.link_active)
        conn_send(&game, S_LINK_END, nullptr, 0);
    sRelay.link_connected = 0;
    sRelay.link_open = 0;
    sRelay.link_active = 0;
    sRelay.link_broken = 0;
    empty_ring();
}

void PcNetLogLinkError(u32 status, int state, int sendCount, int recvCount, int lag, int queueFull)
{
    FILE *file = PcOpenAppend(kErrorLog);
    if (file == nullptr)
        return;
    fprintf(file, "link error: status=%08x state=%d send=%d recv=%d lag=%d queueFull=%d net=%d broken=%d\n",
            (unsigned)status, state, sendCount, recvCount, lag, queueFull, sRelay.link_active,
            sRelay.link_broken);
    fclose(file);
}
