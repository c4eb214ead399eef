// The online client: the master server (account, server list, requests,
// join ticket), the game server (presence, chat, requests, world state) and
// the link relay, over two non-blocking TCP connections moved by the host's
// per-frame pump. Begin calls queue frames; results are polled.
#pragma once
#include "vnt/types.h"

// --- Transport ---

// The per-frame network input and output (host fiber, after the save flush).
void PcNetPump(void);
// At a run's end: closes both connections and forgets the account and all
// session state, so a later run in the process starts as the first did.
void PcNetShutdown(void);

// --- Master server and account ---

enum
{
    PC_NET_OP_IDLE = 0,
    PC_NET_OP_PENDING = 1,
    PC_NET_OP_OK = 2,
    PC_NET_OP_FAILED = 3,
};

enum
{
    PC_NET_REGION_VARDA = 0,
    PC_NET_REGION_CORRAN = 1,
};

// Master request types (payloads and replies belong to the screens).
enum
{
    MSG_FRIEND_ADD = 5,
    MSG_FRIEND_LIST = 6,
    MSG_WONDER = 8,
    MSG_MAIL_COLLECT = 9,
    MSG_TRADEPOST_DEPOSIT = 10,
    MSG_TRADEPOST_SEARCH = 11,
    MSG_TRADEPOST_OFFER = 12,
    MSG_TRADEPOST_MINE = 13,
    MSG_TRADEPOST_WITHDRAW = 14,
    MSG_FRIEND_REMOVE = 15,
    MSG_GUILD_INFO = 16,
    MSG_GUILD_CREATE = 17,
    MSG_GUILD_JOIN = 18,
    MSG_GUILD_LEAVE = 19,
    MSG_MARKET_SELL = 20,
    MSG_MARKET_BROWSE = 21,
    MSG_MARKET_BUY = 22,
    MSG_MARKET_MINE = 23,
    MSG_MARKET_CANCEL = 24,
    MSG_MARKET_COLLECT = 25,
};

// Error codes of a failed request (PcNetMasterError).
enum
{
    NET_ERR_NOT_FOUND = 4,
    NET_ERR_FULL = 5,
    NET_ERR_NO_MATCH = 7,
    ERR_TRADEPOST_GONE = 4,
    ERR_TRADEPOST_FULL = 5,
    ERR_ILLEGAL_CRITTER = 6,
    ERR_TRADEPOST_NO_MATCH = 7,
};

// Loads the account ("online.dat") once; whether one is known.
int PcNetHasAccount(void);
void PcNetBeginRegister(const u8 name[8]);
void PcNetBeginLogin(void);
void PcNetBeginRename(const u8 name[8]);
// Sends a request (its first 256 bytes), logging in first when needed.
void PcNetMasterRequest(u8 type, const void *data, int length);
// Asks for a join ticket to server list entry index and joins with it.
void PcNetBeginJoin(int index, u8 gender);
int PcNetOpStatus(void);
// The last request reply: its length, with the type and bytes (at most 4096).
int PcNetMasterReply(u8 *type, const u8 **data);
int PcNetMasterError(void);
const u8 *PcNetMyName(void);
u16 PcNetMyTag(void);
int PcNetServerCount(void);
const char *PcNetServerName(int index);
u16 PcNetServerPlayers(int index);
u8 PcNetServerRegion(int index);
// Whether an edition of the region is installed beside the program.
int PcNetOwnsRegion(int region);

// --- Game server ---

enum
{
    PC_NET_GAME_KESTREL = 0,
    PC_NET_GAME_LINNET = 1,
    PC_NET_GAME_OSPREY = 2,
    PC_NET_GAME_PLOVER = 3,
    PC_NET_GAME_MERLIN = 4,
};

enum
{
    PC_NET_EVENT_NONE = 0,
    PC_NET_EVENT_OUTBREAK = 1,
};

constexpr int kPcNetMaxPlayers = 64;

// One other player on the game server.
struct PcNetPlayer
{
    u8 active;
    u16 id;
    u8 name[8];
    u16 tag;
    u8 gender;
    u8 game;
    u8 mapGroup;
    u8 mapNum;
    s16 x;
    s16 y;
    u8 facing;
    u8 flags;
};

// The game server's world state.
struct PcNetWorld
{
    u8 boostType;
    u16 shinyOdds;
    u8 eventKind;
    u8 mapGroup;
    u8 mapNum;
    u16 species;
    u8 minLevel;
    u8 maxLevel;
    u8 percent;
    u16 baseShinyOdds;
};

// True while welcomed by a game server.
bool PcNetConnected(void);
const char *PcNetConnectedServerName(void);
int PcNetLastPosition(u8 *group, u8 *num, s16 *x, s16 *y, u8 *facing);
void PcNetSetGame(u8 game);
void PcNetDisconnect(void);
void PcNetSendPos(u8 mapGroup, u8 mapNum, s16 x, s16 y, u8 facing, u8 flags);
void PcNetSendChat(const u8 *text, int length);
void PcNetSendGuildChat(const u8 *text, int length);
void PcNetSendShiny(u8 caught, u16 species, const u8 *name);
const PcNetPlayer *PcNetGetPlayer(int index);
void PcNetRequest(u16 target, u8 kind);
int PcNetRequestResult(void);
int PcNetPollIncoming(u16 *from, u8 *kind);
void PcNetRespond(u16 requester, u8 answer);
const PcNetWorld *PcNetWorldState(void);

// --- Link relay ---

constexpr int kPcNetBundleSize = 64;
constexpr int kPcNetRingSize = 128;

int PcNetLinkActive(void);
int PcNetLinkId(void);
int PcNetLinkPlayers(void);
int PcNetLinkKind(void);
int PcNetLinkBroken(void);
void PcNetLinkSetOpen(int open);
int PcNetLinkConnected(void);
void PcNetLinkSend(const u16 *block);
int PcNetLinkRecv(u8 *bundle);
void PcNetLinkEnd(void);
void PcNetLogLinkError(u32 status, int state, int sendCount, int recvCount, int lag, int queueFull);
