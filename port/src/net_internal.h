// What the online client's modules share: the connection record, the frame
// format and the handlers the pump runs.
#pragma once
#include "pc_net.h"
#include "pc_socket.h"

namespace pc_net {

constexpr int kBufferSize = 65536;
// The largest payload conn_send takes on an empty queue: the frame then ends
// exactly at the end of the queue.
constexpr int kMaxPayload = 0xFFFD;
// An operation waiting this many pumps fails and its connection closes.
constexpr int kOpFrameLimit = 1800;
constexpr u64 kConnectTimeoutMs = 6000;

struct Conn
{
    PcSocket s = kPcSocketInvalid;
    int connecting = 0;
    u64 started = 0;
    u8 in[kBufferSize] = {};
    int in_len = 0;
    u8 out[kBufferSize] = {};
    int out_len = 0;
    const char *label = "";   // "master server" or "game server", for messages
    u8 warned[32] = {};       // payload types already reported short on this connection
};

extern Conn master;
extern Conn game;

int conn_open(Conn *c, const char *host, int port);
void conn_close(Conn *c);
bool conn_is_open(const Conn *c);
// Appends a frame; dropped (false) when closed or when it would not fit.
bool conn_send(Conn *c, u8 type, const void *payload, int length);
int conn_io(Conn *c);

// A payload of at least min bytes; a shorter one is reported once per
// connection and type and then dropped.
bool payload_ok(Conn *c, u8 type, int length, int min);

inline u16 get16(const u8 *p)
{
    return (u16)(p[0] | p[1] << 8);
}
inline u32 get32(const u8 *p)
{
    return (u32)p[0] | (u32)p[1] << 8 | (u32)p[2] << 16 | (u32)p[3] << 24;
}
inline void put16(u8 *p, u16 v)
{
    p[0] = (u8)v;
    p[1] = (u8)(v >> 8);
}
inline void put32(u8 *p, u32 v)
{
    p[0] = (u8)v;
    p[1] = (u8)(v >> 8);
    p[2] = (u8)(v >> 16);
    p[3] = (u8)(v >> 24);
}

// --- Master (net_master.cpp) ---
void handle_master(u8 type, const u8 *payload, int length);
// The master connection died: the pending operation ends as the rules say.
void master_lost(void);
// The game connection died.
void game_lost(void);
// Counts one pump of a pending operation; fails it at the limit.
void op_tick(void);
void finish_op(bool ok);
bool join_pending(void);
void master_reset(void);

// --- Game server (net_game.cpp) ---
void handle_game(u8 type, const u8 *payload, int length);
// The welcome arrived: ends a pending join.
void join_welcomed(void);
void join_refused(void);
void set_connected_name(const char *name);
// Queues the join message with the ticket.
bool join_with(const char *host, int port, const u8 ticket[16], u8 gender);
void game_reset(void);
void set_request_result(int result);

// --- Link relay (net_relay.cpp) ---
// Handles relay messages (0xC6-0xC9); false for other types.
bool handle_relay(u8 type, const u8 *payload, int length);
// The game connection was left: an active session is broken.
void relay_disconnect(void);
void relay_reset(void);

}   // namespace pc_net
