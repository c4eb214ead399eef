// A master server, a game server and its link relay on loopback, for the
// online client's tests. In process it is stepped after each pump (Step, or
// the scene harness's afterPump hook); for a child process it runs on a
// thread (StartThread).
//
//   orvane_test::OnlineServer server;          // listens on 127.0.0.1
//   server.WriteOnlineIni();                    // online.ini names this master
//   PcNetBeginRegister(name);
//   server.PumpUntil([] { return PcNetOpStatus() != PC_NET_OP_PENDING; });
//
// The master keeps accounts, lists two servers (itself, region 0, id 1, and
// an unreachable region-1 entry, id 2), hands out join tickets and answers
// requests from `replies`. The game server welcomes ticket holders, keeps the
// players (clients and scripted peers), relays chat, requests and the world
// state, and runs link sessions: once every seat opened its link, each Step
// sends every seat the same bundles, each seat's next block and zeros for the
// rest. Fault hooks send raw frames, stall, end sessions or close sockets.
#pragma once
#include <array>
#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "vnt/types.h"

namespace orvane_test {

struct NetFrame
{
    u8 type;
    std::vector<u8> payload;
};

using NetBundle = std::array<u8, 64>;

class OnlineServer
{
public:
    OnlineServer();
    ~OnlineServer();
    OnlineServer(const OnlineServer &) = delete;
    OnlineServer &operator=(const OnlineServer &) = delete;

    u16 MasterPort() const { return masterPort_; }
    u16 GamePort() const { return gamePort_; }
    std::string MasterAddress() const;
    // Writes "online.ini" naming this master into the working directory.
    void WriteOnlineIni() const;

    // Accepts, reads and answers what arrived, and writes; never blocks.
    void Step();
    // PcNetPump then Step, up to `frames` times, until done() holds; whether it held.
    bool PumpUntil(const std::function<bool()> &done, int frames = 300);
    void Pump(int frames);
    void StartThread();
    void StopThread();
    // Registers an account (in the working directory and the data folder)
    // and joins this server; whether the client is connected.
    bool Join(const u8 name[8]);

    // --- What the clients sent (every connection, in arrival order) ---
    std::vector<NetFrame> masterFrames;
    std::vector<NetFrame> gameFrames;
    std::vector<u8> TypesSent(bool toMaster) const;

    // --- Master ---
    struct Account
    {
        u32 id;
        u8 name[8];
        u16 tag;
        u8 secret[32];
    };
    std::vector<Account> accounts;
    std::map<u8, std::vector<u8>> replies;   // request type -> reply payload (reply type 0x84)
    int requestError = -1;                   // >= 0: requests are answered M_ERROR with this code
    int loginError = -1;                     // >= 0: every login is answered M_ERROR with this code
    bool answerMaster = true;                // false: the master reads and says nothing
    bool listServers = true;                 // false: the server list is empty
    int closeMasterOn = -1;                  // the master closes when a client sends this type
    // Registers an account directly; its id.
    u32 AddAccount(const u8 name[8], const u8 secret[32]);

    // --- Game server ---
    struct Player
    {
        u16 id;
        bool peer;
        int client;   // the connection of a client, -1 for a peer
        u8 name[8];
        u16 tag;
        u8 gender;
        u8 edition;
        u8 pos[8];   // mapGroup, mapNum, x, y, facing, flags as sent
    };
    std::vector<Player> players;
    std::vector<u8> world;       // sent as S_WORLD after each welcome when not empty
    bool answerGame = true;      // false: the game server reads and says nothing
    int closeGameOn = -1;        // the game server closes when a client sends this type
    bool peersAccept = true;     // a request to a peer starts a session at once
    // Called with each block a seat sent, before the relay passes it on (the
    // server's lock is held); it may change the block.
    std::function<void(size_t seat, std::array<u8, 16> &block)> alterBlock;
    // The last position the game server reports to the account at its next
    // welcome.
    void SetLastPosition(u32 account, u8 mapGroup, u8 mapNum, s16 x, s16 y, u8 facing);
    // A scripted player; its id.
    u16 AddPeer(const char *name, u16 tag);
    void PeerRequest(u16 peer, u16 target, u8 kind);
    void PeerChat(u16 peer, const std::vector<u8> &text);
    void PeerOpenLink(u16 peer, bool open);
    void PeerSendBlock(u16 peer, const std::array<u16, 8> &block);
    std::vector<NetBundle> PeerBundles(u16 peer) const;
    // Starts a session of the given players (index = order) and kind.
    void StartSession(const std::vector<u16> &seats, u8 kind);
    void EndSession();
    // The first client player's id (0 when none joined).
    u16 ClientPlayerId() const;
    // A peer's reported position (x and y without the map border), sent to
    // every client with its record; its gender and edition as given.
    void PeerMove(u16 peer, u8 mapGroup, u8 mapNum, s16 x, s16 y, u8 facing, u8 flags);
    void PeerLooks(u16 peer, u8 gender, u8 edition);
    // A peer leaves the server (every client hears it).
    void RemovePeer(u16 peer);
    // Sends `world` to every client now.
    void SendWorld();

    // --- Fault hooks ---
    void SendMaster(u8 type, const std::vector<u8> &payload);
    void SendGame(u8 type, const std::vector<u8> &payload);
    void SendMasterRaw(const std::vector<u8> &bytes);
    void SendGameRaw(const std::vector<u8> &bytes);
    void CloseMasterClients();
    void CloseGameClients();

private:
    struct Client
    {
        int fd;
        std::vector<u8> in, out;
        bool closing;   // closed once its output is written
        u16 player;     // the game client's player id
        u32 account;    // the logged-in account on the master
    };
    struct Seat
    {
        u16 player;
        bool open;
        std::vector<std::array<u8, 16>> blocks;
        std::vector<NetBundle> bundles;   // what a peer seat received
    };

    void Accept(int listener, std::vector<Client> &clients);
    void Read(std::vector<Client> &clients, bool isMaster);
    void Write(std::vector<Client> &clients);
    void OnMaster(Client &c, u8 type, const std::vector<u8> &p);
    void OnGame(size_t index, u8 type, const std::vector<u8> &p);
    void Welcome(size_t index, const std::vector<u8> &p);
    void Relay();
    void Leave(u16 player);
    void Frame(Client &c, u8 type, const std::vector<u8> &payload);
    void ToPlayer(u16 player, u8 type, const std::vector<u8> &payload);
    void ToAll(u8 type, const std::vector<u8> &payload);
    std::vector<u8> PlayerRecord(const Player &p) const;
    Player *FindPlayer(u16 id);
    Seat *FindSeat(u16 player);

    int masterListener_ = -1, gameListener_ = -1;
    u16 masterPort_ = 0, gamePort_ = 0;
    std::vector<Client> masterClients_, gameClients_;
    std::map<std::string, u32> tickets_;   // ticket bytes -> account
    std::map<u32, std::array<u8, 8>> lastPos_;
    u16 nextPlayer_ = 1;
    u32 nextAccount_ = 1001;
    std::vector<Seat> seats_;
    u8 sessionKind_ = 0;
    bool linkState_ = false;
    std::thread thread_;
    std::atomic<bool> running_{false};
    std::mutex mutex_;
};

// Points the per-user data folder (the account store) at a folder for the
// life of the object.
class DataHome
{
public:
    explicit DataHome(const std::string &path);
    ~DataHome();

private:
    std::string previous_;
    bool had_;
};

// The S_WORLD payload of a world state.
std::vector<u8> WorldBytes(u8 boostType, u16 shinyOdds, u8 eventKind, u8 mapGroup, u8 mapNum, u16 species, u8 minLevel,
                           u8 maxLevel, u8 percent, u16 baseShinyOdds);

}   // namespace orvane_test
