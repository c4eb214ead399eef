// The online transport: the two connections (master server and game
// server), the length-prefixed frame format and the per-frame pump.
#include <cstdio>
#include <cstring>

#include "net_internal.h"
#include "pc_clock.h"

namespace pc_net {

Conn master{.label = "master server"};
Conn game{.label = "game server"};

static void reset_record(Conn *c)
{
    c->s = kPcSocketInvalid;
    c->connecting = 0;
    c->in_len = 0;
    c->out_len = 0;
    memset(c->warned, 0, sizeof(c->warned));
}

void conn_close(Conn *c)
{
    if (c->s != kPcSocketInvalid)
        PcSocketClose(c->s);
    reset_record(c);
}

bool conn_is_open(const Conn *c)
{
    return c->s != kPcSocketInvalid;
}

int conn_open(Conn *c, const char *host, int port)
{
    if (conn_is_open(c))
        conn_close(c);
    PcSocket s;
    if (!PcSocketConnect(host, port, &s))
    {
        reset_record(c);
        return 0;
    }
    reset_record(c);
    c->s = s;
    c->connecting = 1;
    c->started = PcNowMs();
    return 1;
}

bool conn_send(Conn *c, u8 type, const void *payload, int length)
{
    if (!conn_is_open(c) || length < 0 || c->out_len + length > kMaxPayload)
        return false;
    u8 *p = c->out + c->out_len;
    put16(p, (u16)(length + 1));
    p[2] = type;
    if (length > 0)
        memcpy(p + 3, payload, (size_t)length);
    c->out_len += length + 3;
    return true;
}

int conn_io(Conn *c)
{
    if (!conn_is_open(c))
        return 0;
    if (c->connecting)
    {
        int state = PcSocketPollConnect(c->s);
        if (state == PC_SOCKET_FAILED)
            return 0;
        if (state == 0)
            return PcNowMs() - c->started < kConnectTimeoutMs;
        c->connecting = 0;
    }
    while (c->out_len > 0)
    {
        long n = PcSocketSend(c->s, c->out, (size_t)c->out_len);
        if (n == PC_SOCKET_WOULD_BLOCK)
            break;
        if (n <= 0)
            return 0;
        memmove(c->out, c->out + n, (size_t)(c->out_len - n));
        c->out_len -= (int)n;
    }
    // A full buffer holds a complete frame at its front (a longer one is
    // refused by its length), so reading waits until the frames are taken.
    while (c->in_len < kBufferSize)
    {
        long n = PcSocketRecv(c->s, c->in + c->in_len, (size_t)(kBufferSize - c->in_len));
        if (n == PC_SOCKET_WOULD_BLOCK)
            break;
        if (n <= 0)
            return 0;
        c->in_len += (int)n;
    }
    return 1;
}

bool payload_ok(Conn *c, u8 type, int length, int min)
{
    if (length >= min)
        return true;
    u8 bit = (u8)(1u << (type & 7));
    if (!(c->warned[type >> 3] & bit))
    {
        c->warned[type >> 3] |= bit;
        fprintf(stderr, "The %s sent message 0x%02x with %d payload bytes, fewer than its %d; it is ignored.\n",
                c->label, type, length, min);
    }
    return false;
}

// Runs the handler of every complete frame at the front of the input.
// False when the input is out of step (a length of 0, or a frame longer than
// the buffer): the connection is then lost.
static bool process_frames(Conn *c, void (*handler)(u8, const u8 *, int))
{
    int pos = 0;
    bool ok = true;
    // A handler can close the connection it runs on (the welcome closes
    // the master): the loop then stops.
    while (conn_is_open(c) && c->in_len - pos > 2)
    {
        int length = get16(c->in + pos);
        if (length == 0 || length + 2 > kBufferSize)
        {
            fprintf(stderr, "The %s sent a frame of length %d; the connection is dropped.\n", c->label, length);
            ok = false;
            break;
        }
        if (c->in_len - pos < length + 2)
            break;
        handler(c->in[pos + 2], c->in + pos + 3, length - 1);
        pos += length + 2;
    }
    if (conn_is_open(c) && pos > 0)
    {
        memmove(c->in, c->in + pos, (size_t)(c->in_len - pos));
        c->in_len -= pos;
    }
    return ok;
}

}   // namespace pc_net

using namespace pc_net;

void PcNetPump(void)
{
    op_tick();
    if (!conn_is_open(&master) && !conn_is_open(&game))
        return;
    if (conn_is_open(&master))
    {
        if (!conn_io(&master) || !process_frames(&master, handle_master))
        {
            conn_close(&master);
            master_lost();
        }
    }
    if (conn_is_open(&game))
    {
        if (!conn_io(&game) || !process_frames(&game, handle_game))
            game_lost();
    }
}

void PcNetShutdown(void)
{
    conn_close(&master);
    conn_close(&game);
    master_reset();
    game_reset();
    relay_reset();
}
