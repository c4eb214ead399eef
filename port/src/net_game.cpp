// The game server conversation: the join message and the welcome, the table
// of other players, chat, requests and the world state.
#include <cstdio>
#include <cstring>

#include "net_internal.h"
#include "pc_chat.h"

namespace pc_net {

namespace {

// Keeps the client's view of one game server session in a single static record. join_with opens
// the connection and queues the join message; the session counts as connected once the welcome
// arrives. Incoming frames reach handle_game, which offers them to the relay first and then looks
// up a handler and its minimum length in a table. Handlers store what they read or pass it on to
// chat and the join code, while the PcNet functions read that record or queue outgoing messages.
enum
{
    S_JOIN = 0x40,
    S_POS = 0x41,
    S_CHAT = 0x42,
    S_REQUEST = 0x43,
    S_RESPOND = 0x44,
    S_GUILD_CHAT = 0x48,
    S_SHINY = 0x49,

    S_WELCOME = 0xC0,
    S_PLAYER = 0xC1,
    S_PLAYER_GONE = 0xC2,
    S_CHAT_FROM = 0xC3,
    S_REQUESTED = 0xC4,
    S_DECLINED = 0xC5,
    S_WORLD = 0xCA,
    S_GUILD_CHAT_FROM = 0xCB,
    S_ERROR = 0xCF,
};

constexpr int kChatMax = 64;
// Used when a world message is too short to carry its own base odds.
constexpr u16 kDefaultBaseShinyOdds = 8192;

struct LastPos
{
    int valid;
    u8 group, num, facing;
    s16 x, y;
};

// Must stay plain data without constructors or owned memory, because game_reset clears it with
// memset.
struct GameState
{
    int connected;
    u16 my_player_id;
    char connected_name[25];
    LastPos last_pos;
    // 0 while no answer is known, -1 after a refusal; set_request_result supplies other outcomes.
    int request_result;
    // There is room for one request: a newer one replaces an unread older one.
    int incoming;
    u16 incoming_from;
    u8 incoming_kind;
    u8 net_game;
    PcNetPlayer players[kPcNetMaxPlayers];
    PcNetWorld world;
    int have_world;
};

GameState sGame;

// Finds the player's slot, or with create set claims the first free one. Null means unknown, or a
// full table. Entries are never moved, so a player keeps the same index while present.
PcNetPlayer *player_slot(u16 id, bool create)
{
    for (PcNetPlayer &p : sGame.players)
        if (p.active && p.id == id)
            return &p;
    if (!create)
        return nullptr;
    for (PcNetPlayer &p : sGame.players)
        if (!p.active)
        {
            p = PcNetPlayer{};
            p.active = 1;
            p.id = id;
            return &p;
        }
    return nullptr;
}

// Accepts any length and reads each part only if it is there. The saved position needs 34 bytes
// and a nonzero byte 26; otherwise there is none.
void on_welcome(const u8 *p, int n)
{
    sGame.connected = 1;
    // Hides world data from an earlier session until this server sends its own.
    sGame.have_world = 0;
    if (n >= 2)
        sGame.my_player_id = get16(p);
    sGame.last_pos = LastPos{};
    if (n >= 34 && p[26] != 0)
    {
        sGame.last_pos.valid = 1;
        sGame.last_pos.group = p[27];
        sGame.last_pos.num = p[28];
        sGame.last_pos.x = (s16)get16(p + 29);
        sGame.last_pos.y = (s16)get16(p + 31);
        sGame.last_pos.facing = p[33];
    }
    // Called last, so the join code sees the id and position already stored.
    join_welcomed();
}

void on_player(const u8 *p, int n)
{
    // The first message about an id creates its entry; with a full table the player is ignored.
    PcNetPlayer *slot = player_slot(get16(p), true);
    if (slot == nullptr)
        return;
    memcpy(slot->name, p + 2, 8);
    slot->tag = get16(p + 10);
    slot->gender = p[12];
    slot->mapGroup = p[13];
    slot->mapNum = p[14];
    slot->x = (s16)get16(p + 15);
    slot->y = (s16)get16(p + 17);
    slot->facing = p[19];
    slot->flags = p[20];
    // The table guarantees 21 bytes, so this 22nd one needs its own check.
    slot->game = n >= 22 ? p[21] : 0;
}

void on_player_gone(const u8 *p, int)
{
    PcNetPlayer *slot = player_slot(get16(p), false);
    if (slot != nullptr)
        *slot = PcNetPlayer{};
}

// The text from `from`, cut to 64 bytes and ended by 0xFF.
void chat_text(const u8 *from, int n, u8 *out)
{
    int len = n < kChatMax ? n : kChatMax;
    if (len > 0)
        memcpy(out, from, (size_t)len);
    out[len] = 0xFF;
}

// Sender 0 has no name, and the player's own id is answered from local data rather than the table.
// A message from an id not in the table is dropped.
void on_chat_from(const u8 *p, int n)
{
    u16 sender = get16(p);
    u8 text[kChatMax + 1];
    chat_text(p + 2, n - 2, text);
    if (sender == 0)
        PcChatReceive(nullptr, 0, text);
    else if (sender == sGame.my_player_id)
        PcChatReceive(PcNetMyName(), PcNetMyTag(), text);
    else if (const PcNetPlayer *slot = player_slot(sender, false))
        PcChatReceive(slot->name, slot->tag, text);
}

// Layout: 8 bytes of name, a 2-byte tag, then the text. The minimum of 11 leaves at least one byte
// of text.
void on_guild_chat_from(const u8 *p, int n)
{
    u8 text[kChatMax + 1];
    chat_text(p + 10, n - 10, text);
    PcChatReceiveGuild(p, get16(p + 8), text);
}

void on_requested(const u8 *p, int)
{
    sGame.incoming = 1;
    sGame.incoming_from = get16(p);
    sGame.incoming_kind = p[2];
}

void on_world(const u8 *p, int n)
{
    PcNetWorld &w = sGame.world;
    w.boostType = p[0];
    w.shinyOdds = get16(p + 1);
    w.eventKind = p[3];
    w.mapGroup = p[4];
    w.mapNum = p[5];
    w.species = get16(p + 6);
    w.minLevel = p[8];
    w.maxLevel = p[9];
    w.percent = p[10];
    w.baseShinyOdds = n >= 17 ? get16(p + 15) : kDefaultBaseShinyOdds;
    sGame.have_world = 1;
}

struct Handler
{
    u8 type;
    // Smallest payload the handler may be given; it must check for itself before reading beyond
    // this.
    u8 min;
    void (*run)(const u8 *payload, int length);
};

const Handler kHandlers[] = {
    {S_WELCOME, 0, on_welcome},
    {S_PLAYER, 21, on_player},
    {S_PLAYER_GONE, 2, on_player_gone},
    {S_CHAT_FROM, 3, on_chat_from},
    {S_REQUESTED, 3, on_requested},
    {S_DECLINED, 0, [](const u8 *, int) { sGame.request_result = -1; }},
    {S_WORLD, 15, on_world},
    {S_GUILD_CHAT_FROM, 11, on_guild_chat_from},
    {S_ERROR, 0, [](const u8 *, int) { join_refused(); }},
};

// Text longer than 64 bytes is cut, and nothing is sent before the welcome.
void send_text(u8 type, const u8 *text, int length)
{
    if (!sGame.connected || length <= 0)
        return;
    conn_send(&game, type, text, length < kChatMax ? length : kChatMax);
}

}   // namespace

void handle_game(u8 type, const u8 *payload, int length)
{
    // The relay has first claim on every message; a true result means it was dealt with.
    if (handle_relay(type, payload, length))
        return;
    // A type missing from the table is silently ignored.
    for (const Handler &h : kHandlers)
        if (h.type == type)
        {
            if (payload_ok(&game, type, length, h.min))
                h.run(payload, length);
            return;
        }
}

void set_connected_name(const char *name)
{
    snprintf(sGame.connected_name, sizeof(sGame.connected_name), "%s", name);
}

void set_request_result(int result)
{
    sGame.request_result = result;
}

// True means the attempt has begun, not that the server accepted. The message waits in the output
// buffer until PcNetPump finds the socket connected.
bool join_with(const char *host, int port, const u8 ticket[16], u8 gender)
{
    if (!conn_open(&game, host, port))
        return false;
    u8 payload[20];
    memcpy(payload, ticket, 16);
    payload[16] = gender;
    put16(payload + 17, 1);
    payload[19] = sGame.net_game;
    conn_send(&game, S_JOIN, payload, sizeof(payload));
    // The queued message has its own copy, so the ticket can be wiped from the stack here.
    memset(payload, 0, sizeof(payload));
    return true;
}

// Also forgets the edition, so PcNetSetGame must be called again before the next join.
void game_reset(void)
{
    memset(&sGame, 0, sizeof(sGame));
}

}   // namespace pc_net

using namespace pc_net;

bool PcNetConnected(void)
{
    return sGame.connected != 0;
}

const char *PcNetConnectedServerName(void)
{
    return sGame.connected_name;
}

// On 0 the output arguments are left untouched.
int PcNetLastPosition(u8 *group, u8 *num, s16 *x, s16 *y, u8 *facing)
{
    if (!sGame.last_pos.valid)
        return 0;
    *group = sGame.last_pos.group;
    *num = sGame.last_pos.num;
    *x = sGame.last_pos.x;
    *y = sGame.last_pos.y;
    *facing = sGame.last_pos.facing;
    return 1;
}

void PcNetSetGame(u8 edition)
{
    sGame.net_game = edition;
}

// Drops a pending request along with the players, so it cannot surface later. World data stays in
// memory, but PcNetWorldState hides it while disconnected; the edition is kept for another join.
void PcNetDisconnect(void)
{
    conn_close(&game);
    memset(sGame.players, 0, sizeof(sGame.players));
    sGame.connected = 0;
    sGame.incoming = 0;
    sGame.request_result = 0;
    relay_disconnect();
}

void PcNetSendPos(u8 mapGroup, u8 mapNum, s16 x, s16 y, u8 facing, u8 flags)
{
    if (!sGame.connected)
        return;
    u8 p[8] = {mapGroup, mapNum};
    // Negative coordinates travel as 16-bit two's complement, -1 as 0xFFFF, and on_player casts
    // them back the same way.
    put16(p + 2, (u16)x);
    put16(p + 4, (u16)y);
    p[6] = facing;
    p[7] = flags;
    conn_send(&game, S_POS, p, sizeof(p));
}

void PcNetSendChat(const u8 *text, int length)
{
    send_text(S_CHAT, text, length);
}

void PcNetSendGuildChat(const u8 *text, int length)
{
    send_text(S_GUILD_CHAT, text, length);
}

// Exactly 10 bytes are read from the name, so the caller's buffer must hold that many; the end
// mark is added after them.
void PcNetSendShiny(u8 caught, u16 species, const u8 *name)
{
    if (!sGame.connected)
        return;
    u8 p[14];
    p[0] = caught;
    put16(p + 1, species);
    memcpy(p + 3, name, 10);
    p[13] = 0xFF;
    conn_send(&game, S_SHINY, p, sizeof(p));
}

// The index is a table slot, and free slots give null. A caller must therefore go through all
// kPcNetMaxPlayers indexes instead of stopping at the first gap.
const PcNetPlayer *PcNetGetPlayer(int index)
{
    if (index < 0 || index >= kPcNetMaxPlayers || !sGame.players[index].active)
        return nullptr;
    return &sGame.players[index];
}

void PcNetRequest(u16 target, u8 kind)
{
    // Cleared before sending so that an earlier refusal is not taken for the answer to this
    // request.
    sGame.request_result = 0;
    u8 p[3];
    put16(p, target);
    p[2] = kind;
    conn_send(&game, S_REQUEST, p, sizeof(p));
}

int PcNetRequestResult(void)
{
    // A lost connection reads as a refusal, so a waiting caller does not wait forever.
    return sGame.connected ? sGame.request_result : -1;
}

int PcNetPollIncoming(u16 *from, u8 *kind)
{
    if (!sGame.incoming)
        return 0;
    // Reading takes the request, so each one is reported at most once.
    sGame.incoming = 0;
    *from = sGame.incoming_from;
    *kind = sGame.incoming_kind;
    return 1;
}

void PcNetRespond(u16 requester, u8 answer)
{
    sGame.request_result = 0;
    u8 p[3];
    put16(p, requester);
    p[2] = answer;
    conn_send(&game, S_RESPOND, p, sizeof(p));
}

// Null until a world message has arrived in the current session. The pointer leads to the live
// record, which later messages update in place.
const PcNetWorld *PcNetWorldState(void)
{
    return sGame.connected && sGame.have_world ? &sGame.world : nullptr;
}
