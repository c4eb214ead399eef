// The loopback master server, game server and link relay of the online tests.
#include "online_server.h"

#include "loopback_listener.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "pc_net.h"

namespace orvane_test {

namespace {

// A listener that can't be opened ends the whole test process, so callers need not check the
// descriptor.
int Listen(u16 *port)
{
    LoopbackListener l = ListenOnLoopback();
    if (l.fd < 0)
        abort();
    *port = (u16)l.port;
    return l.fd;
}

// Numbers travel low byte first: 0x1234 becomes 34 12.
void Put16(std::vector<u8> &v, u16 x)
{
    v.push_back((u8)x);
    v.push_back((u8)(x >> 8));
}

// The low half goes first, so 0x00010002 becomes 02 00 01 00.
void Put32(std::vector<u8> &v, u32 x)
{
    Put16(v, (u16)x);
    Put16(v, (u16)(x >> 16));
}

// A read past the end gives 0 instead of failing, so in the handlers a field missing from a short
// payload looks like a zero.
u16 Get16(const std::vector<u8> &v, size_t at)
{
    return at + 2 <= v.size() ? (u16)(v[at] | v[at + 1] << 8) : 0;
}

u32 Get32(const std::vector<u8> &v, size_t at)
{
    return at + 4 <= v.size() ? (u32)Get16(v, at) | (u32)Get16(v, at + 2) << 16 : 0;
}

}   // namespace

OnlineServer::OnlineServer()
{
    masterListener_ = Listen(&masterPort_);
    gameListener_ = Listen(&gamePort_);
}

OnlineServer::~OnlineServer()
{
    // The thread has to end first, because Step uses the sockets closed below.
    StopThread();
    for (Client &c : masterClients_)
        close(c.fd);
    for (Client &c : gameClients_)
        close(c.fd);
    close(masterListener_);
    close(gameListener_);
}

std::string OnlineServer::MasterAddress() const
{
    return "127.0.0.1:" + std::to_string(masterPort_);
}

void OnlineServer::WriteOnlineIni() const
{
    // The file goes into the current directory, replacing one already there, so the test must be
    // in its own folder by now.
    std::ofstream("online.ini") << "master = " << MasterAddress() << "\n";
}

// One turn of the server. Reading comes before relaying and writing last, so a block or request
// that arrives can be answered in the same turn. The lock is held throughout and is not recursive:
// the handlers called from here must not call the public methods that take it.
void OnlineServer::Step()
{
    std::lock_guard<std::mutex> lock(mutex_);
    Accept(masterListener_, masterClients_);
    Accept(gameListener_, gameClients_);
    Read(masterClients_, true);
    Read(gameClients_, false);
    Relay();
    Write(masterClients_);
    Write(gameClients_);
}

// The condition is tested before each round and once more after the last, so an answer that
// arrives in the final Step still counts and zero frames still test it once.
bool OnlineServer::PumpUntil(const std::function<bool()> &done, int frames)
{
    for (int i = 0; i < frames; i++)
    {
        if (done())
            return true;
        PcNetPump();
        // Loopback data is there at once, but the kernel may take a moment.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        Step();
    }
    return done();
}

// The condition never holds, so every round runs; 300 frames take at least 60 ms.
void OnlineServer::Pump(int frames)
{
    PumpUntil([] { return false; }, frames);
}

bool OnlineServer::Join(const u8 name[8])
{
    WriteOnlineIni();
    PcNetBeginRegister(name);
    // The wait ends on any result, also a refusal, so success is checked separately.
    if (!PumpUntil([] { return PcNetOpStatus() != PC_NET_OP_PENDING; }) || PcNetOpStatus() != PC_NET_OP_OK)
        return false;
    PcNetBeginJoin(0, 0);
    return PumpUntil([] { return PcNetConnected(); });
}

void OnlineServer::StartThread()
{
    // The flag is set before the thread exists; otherwise the loop could see false and end at
    // once.
    running_ = true;
    thread_ = std::thread([this] {
        while (running_)
        {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
}

void OnlineServer::StopThread()
{
    running_ = false;
    // The test for a joinable thread lets this run twice or without a StartThread, as it may when
    // the destructor calls it.
    if (thread_.joinable())
        thread_.join();
}

std::vector<u8> OnlineServer::TypesSent(bool toMaster) const
{
    std::vector<u8> types;
    for (const NetFrame &f : toMaster ? masterFrames : gameFrames)
        types.push_back(f.type);
    return types;
}

u32 OnlineServer::AddAccount(const u8 name[8], const u8 secret[32])
{
    Account a{};
    a.id = nextAccount_++;
    memcpy(a.name, name, 8);
    // The tag wraps at 10000, so account 10001 has tag 1.
    a.tag = (u16)(a.id % 10000);
    memcpy(a.secret, secret, 32);
    accounts.push_back(a);
    return a.id;
}

// --- Sockets ---

void OnlineServer::Accept(int listener, std::vector<Client> &clients)
{
    for (;;)
    {
        // Small answers leave at once, as the client's own frames do.
        int fd = AcceptOnLoopback(LoopbackListener{listener, 0});
        if (fd < 0)
            return;
        // Clients are only appended. A closed one keeps its place with descriptor -1, because a
        // player refers to its client by index.
        clients.push_back(Client{fd, {}, {}, false, 0, 0});
    }
}

void OnlineServer::Read(std::vector<Client> &clients, bool isMaster)
{
    for (size_t i = 0; i < clients.size(); i++)
    {
        if (clients[i].fd < 0)
            continue;
        u8 buffer[65536];
        // The socket is read until nothing more is waiting. Zero bytes mean the other side has
        // closed: the client is marked, but the frames it sent before are still handled below.
        for (;;)
        {
            ssize_t n = recv(clients[i].fd, buffer, sizeof(buffer), 0);
            if (n > 0)
            {
                clients[i].in.insert(clients[i].in.end(), buffer, buffer + n);
                continue;
            }
            if (n == 0)
                clients[i].closing = true;
            break;
        }
        // A frame is a 16-bit length, a type byte and the payload, the length counting the type.
        // The bytes 02 00 03 07 are type 3 with the payload 07. An incomplete frame stays in the
        // buffer until a later turn brings the rest.
        while (clients[i].in.size() >= 3 && clients[i].fd >= 0)
        {
            size_t length = Get16(clients[i].in, 0);
            // A zero length leaves no room for the type and would turn the payload's range
            // backwards.
            if (length == 0 || clients[i].in.size() < length + 2)
                break;
            u8 type = clients[i].in[2];
            std::vector<u8> payload(clients[i].in.begin() + 3, clients[i].in.begin() + 2 + length);
            // The frame leaves the buffer and is logged before it is handled, so TypesSent also
            // lists frames that get no answer because of answerMaster or closeMasterOn.
            clients[i].in.erase(clients[i].in.begin(), clients[i].in.begin() + 2 + length);
            (isMaster ? masterFrames : gameFrames).push_back(NetFrame{type, payload});
            // The game side is given the index rather than the client, since Welcome stores it in
            // the player.
            if (isMaster)
                OnMaster(clients[i], type, payload);
            else
                OnGame(i, type, payload);
        }
    }
}

void OnlineServer::Write(std::vector<Client> &clients)
{
    for (Client &c : clients)
    {
        while (c.fd >= 0 && !c.out.empty())
        {
            // The kernel may take only part of the data; the rest stays queued for the next turn.
            // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a signal
            // that would end the test.
            ssize_t n = send(c.fd, c.out.data(), c.out.size(), MSG_NOSIGNAL);
            if (n <= 0)
                break;
            c.out.erase(c.out.begin(), c.out.begin() + n);
        }
        // The close waits for an empty queue, so a last answer such as the refusal in Welcome
        // still goes out.
        if (c.fd >= 0 && c.closing && c.out.empty())
        {
            close(c.fd);
            c.fd = -1;
            // Only game clients have players. The frames Leave queues go out in this pass for
            // clients later in the list and in the next turn for earlier ones.
            if (&clients == &gameClients_)
                Leave(c.player);
        }
    }
}

// A client's player left: the others see it go and its session ends.
void OnlineServer::Leave(u16 id)
{
    // A client that was never welcomed has no player, and then nobody has to be told.
    if (FindPlayer(id) == nullptr)
        return;
    // The session ends before the player is removed: the other seats get 0xC8 first and 0xC2 after
    // it.
    if (FindSeat(id) != nullptr)
    {
        for (const Seat &s : seats_)
            if (s.player != id)
                ToPlayer(s.player, 0xC8, {});
        seats_.clear();
        linkState_ = false;
    }
    for (size_t i = 0; i < players.size(); i++)
        if (players[i].id == id)
        {
            players.erase(players.begin() + (long)i);
            break;
        }
    // The player is already off the list, so the news goes only to those who remain.
    std::vector<u8> gone;
    Put16(gone, id);
    ToAll(0xC2, gone);
}

// This only queues the frame; Write sends it. The length is the payload plus the type byte, so 4
// bytes of payload give 05 00 and a payload can have at most 65534 bytes.
void OnlineServer::Frame(Client &c, u8 type, const std::vector<u8> &payload)
{
    if (c.fd < 0)
        return;
    Put16(c.out, (u16)(payload.size() + 1));
    c.out.push_back(type);
    c.out.insert(c.out.end(), payload.begin(), payload.end());
}

// --- Master ---

void OnlineServer::OnMaster(Client &c, u8 type, const std::vector<u8> &p)
{
    if (closeMasterOn == type)
    {
        // Dropping the queue makes the connection end without an answer, including answers queued
        // earlier but not yet sent.
        c.closing = true;
        c.out.clear();
        return;
    }
    if (!answerMaster)
        return;
    switch (type)
    {
    case 2:   // register
    {
        // The payload is 8 bytes of name and 32 of secret; a shorter one gets no answer.
        if (p.size() < 40)
            return;
        u32 id = AddAccount(p.data(), p.data() + 8);
        std::vector<u8> r;
        Put32(r, id);
        Put16(r, accounts.back().tag);
        Frame(c, 0x81, r);
        break;
    }
    case 3:   // login
    {
        if (loginError >= 0)
        {
            Frame(c, 0x8F, {(u8)loginError});
            break;
        }
        u32 id = Get32(p, 0);
        // The id takes 4 bytes and the secret 32, hence the 36. An unknown id, a wrong secret and
        // a short payload all end in the same error 2 below.
        for (const Account &a : accounts)
            if (a.id == id && p.size() >= 36 && memcmp(a.secret, p.data() + 4, 32) == 0)
            {
                // Only a login ties the connection to an account; registering alone is not enough
                // for the rename and ticket requests.
                c.account = id;
                // Sixteen zero bytes come first, so the name starts at byte 16 and the tag at byte
                // 24.
                std::vector<u8> r(16, 0);
                r.insert(r.end(), a.name, a.name + 8);
                Put16(r, a.tag);
                Frame(c, 0x82, r);
                return;
            }
        Frame(c, 0x8F, {2});
        break;
    }
    case 4:   // server list
    {
        // A single zero is a list with no servers.
        if (!listServers)
        {
            Frame(c, 0x83, {0});
            break;
        }
        std::vector<u8> r = {2};
        // A record has 94 bytes: 24 for the name, 64 for the host, then three 16-bit numbers.
        // snprintf cuts a text that is too long and keeps its closing zero.
        auto record = [&](const char *name, u16 port, u16 count) {
            u8 fixed[88] = {};
            snprintf((char *)fixed, 24, "%s", name);
            snprintf((char *)fixed + 24, 64, "127.0.0.1");
            r.insert(r.end(), fixed, fixed + 88);
            Put16(r, port);
            Put16(r, count);
            Put16(r, 64);
        };
        record("Loopback", gamePort_, (u16)players.size());
        record("Far shore", 1, 0);
        // These values stand after both records, not inside them: one byte for each server, then
        // one 32-bit number for each.
        r.push_back(0);
        r.push_back(1);
        Put32(r, 1);
        Put32(r, 2);
        Frame(c, 0x83, r);
        break;
    }
    case 7:   // rename
    {
        for (Account &a : accounts)
            if (a.id == c.account && p.size() >= 8)
            {
                memcpy(a.name, p.data(), 8);
                std::vector<u8> r(a.name, a.name + 8);
                Put16(r, a.tag);
                Frame(c, 0x85, r);
                return;
            }
        Frame(c, 0x8F, {1});
        break;
    }
    case 26:   // join ticket
    {
        if (c.account == 0 || Get32(p, 0) != 1)
        {
            Frame(c, 0x8F, {4});
            return;
        }
        std::vector<u8> ticket(16);
        // The number of open tickets is added so that a second ticket for an account differs from
        // the one before. Account 1 gets 31, 38, 45 and so on with none open, and 32, 39, 46 with
        // one open.
        for (int i = 0; i < 16; i++)
            ticket[(size_t)i] = (u8)(c.account * 31 + (u32)i * 7 + tickets_.size());
        tickets_[std::string(ticket.begin(), ticket.end())] = c.account;
        Frame(c, 0x90, ticket);
        break;
    }
    default:
        // These requests have no logic of their own: requestError refuses them, otherwise the
        // test's prepared reply goes out, or an empty one when there is none. Types outside the
        // range get no answer.
        if (type >= 5 && type <= 25 && type != 7)
        {
            if (requestError >= 0)
                Frame(c, 0x8F, {(u8)requestError});
            else
                Frame(c, 0x84, replies.count(type) ? replies[type] : std::vector<u8>{});
        }
        break;
    }
}

// --- Game server ---

OnlineServer::Player *OnlineServer::FindPlayer(u16 id)
{
    // The pointer leads into the vector and is valid only until a player is added or removed.
    for (Player &p : players)
        if (p.id == id)
            return &p;
    return nullptr;
}

OnlineServer::Seat *OnlineServer::FindSeat(u16 player)
{
    for (Seat &s : seats_)
        if (s.player == player)
            return &s;
    return nullptr;
}

u16 OnlineServer::ClientPlayerId() const
{
    // Scripted peers are passed over, so this is the first real client still in the game, or 0
    // without one.
    for (const Player &p : players)
        if (!p.peer)
            return p.id;
    return 0;
}

std::vector<u8> OnlineServer::PlayerRecord(const Player &p) const
{
    // The record has 22 bytes: id at 0, name at 2, tag at 10, gender at 12, position at 13 and
    // edition at 21.
    std::vector<u8> r;
    Put16(r, p.id);
    r.insert(r.end(), p.name, p.name + 8);
    Put16(r, p.tag);
    r.push_back(p.gender);
    r.insert(r.end(), p.pos, p.pos + 8);
    r.push_back(p.edition);
    return r;
}

void OnlineServer::ToPlayer(u16 id, u8 type, const std::vector<u8> &payload)
{
    Player *p = FindPlayer(id);
    // Scripted peers have no connection, so callers can address every player alike and frames for
    // peers are dropped here.
    if (p != nullptr && !p->peer && p->client >= 0)
        Frame(gameClients_[(size_t)p->client], type, payload);
}

void OnlineServer::ToAll(u8 type, const std::vector<u8> &payload)
{
    // The sender is included, so a client gets its own chat line back.
    for (const Player &p : players)
        ToPlayer(p.id, type, payload);
}

void OnlineServer::Welcome(size_t index, const std::vector<u8> &p)
{
    Client &c = gameClients_[index];
    // The ticket is the first 16 bytes; a shorter payload is refused like an unknown ticket.
    auto ticket = p.size() >= 16 ? tickets_.find(std::string(p.begin(), p.begin() + 16)) : tickets_.end();
    if (ticket == tickets_.end())
    {
        Frame(c, 0xCF, {});
        c.closing = true;
        return;
    }
    u32 accountId = ticket->second;
    // A ticket works once. The account is copied out first because the erase makes the iterator
    // invalid.
    tickets_.erase(ticket);
    Player me{};
    me.id = nextPlayer_++;
    me.client = (int)index;
    me.gender = p.size() > 16 ? p[16] : 0;
    me.edition = p.size() > 19 ? p[19] : 0;
    for (const Account &a : accounts)
        if (a.id == accountId)
        {
            memcpy(me.name, a.name, 8);
            me.tag = a.tag;
        }
    c.player = me.id;
    std::vector<u8> w;
    Put16(w, me.id);
    // The id and 24 zero bytes make 26; a byte telling whether a last position is known and 7
    // bytes of that position bring the answer to 34. The eighth stored byte, the flags, is not
    // sent.
    w.resize(26, 0);
    auto last = lastPos_.find(accountId);
    w.push_back(last != lastPos_.end());
    std::array<u8, 8> pos = last != lastPos_.end() ? last->second : std::array<u8, 8>{};
    w.insert(w.end(), pos.begin(), pos.begin() + 7);
    Frame(c, 0xC0, w);
    // The newcomer is told of the others before it joins the list, so it gets no record of itself;
    // its own id came with 0xC0.
    for (const Player &other : players)
        Frame(c, 0xC1, PlayerRecord(other));
    players.push_back(me);
    for (const Player &other : players)
        if (other.id != me.id)
            ToPlayer(other.id, 0xC1, PlayerRecord(me));
    if (!world.empty())
        Frame(c, 0xCA, world);
}

void OnlineServer::OnGame(size_t index, u8 type, const std::vector<u8> &p)
{
    Client &c = gameClients_[index];
    if (closeGameOn == type)
    {
        c.closing = true;
        c.out.clear();
        return;
    }
    if (!answerGame)
        return;
    if (type == 0x40)
    {
        Welcome(index, p);
        return;
    }
    // Until Welcome has made a player for this connection, every frame but 0x40 is ignored.
    Player *me = FindPlayer(c.player);
    if (me == nullptr)
        return;
    switch (type)
    {
    case 0x41:   // position
        if (p.size() >= 8)
        {
            memcpy(me->pos, p.data(), 8);
            for (const Player &other : players)
                if (other.id != me->id)
                    ToPlayer(other.id, 0xC1, PlayerRecord(*me));
        }
        break;
    case 0x42:   // chat
    {
        std::vector<u8> r;
        Put16(r, me->id);
        r.insert(r.end(), p.begin(), p.end());
        ToAll(0xC3, r);
        break;
    }
    case 0x48:   // guild chat
    {
        // The sender is given by name and tag instead of by id. No guild is looked up: the line
        // goes to every player.
        std::vector<u8> r(me->name, me->name + 8);
        Put16(r, me->tag);
        r.insert(r.end(), p.begin(), p.end());
        ToAll(0xCB, r);
        break;
    }
    case 0x43:   // request
    {
        u16 target = Get16(p, 0);
        u8 kind = p.size() > 2 ? p[2] : 0;
        Player *other = FindPlayer(target);
        if (other == nullptr)
            Frame(c, 0xC5, {});
        else if (other->peer)
        {
            // A scripted peer answers at once as peersAccept says; a real client is asked with
            // 0xC4 and answers with 0x44.
            if (peersAccept)
                StartSession({me->id, target}, kind);
            else
                Frame(c, 0xC5, {});
        }
        else
        {
            // The session the answer starts is of the kind asked for.
            sessionKind_ = kind;
            std::vector<u8> r;
            Put16(r, me->id);
            r.push_back(kind);
            ToPlayer(target, 0xC4, r);
        }
        break;
    }
    case 0x44:   // respond
    {
        u16 requester = Get16(p, 0);
        // The requester takes seat 0 and the one who accepts seat 1. Without a remembered kind the
        // session is of kind 3.
        if (p.size() > 2 && p[2] != 0)
            StartSession({requester, me->id}, sessionKind_ != 0 ? sessionKind_ : 3);
        else
            ToPlayer(requester, 0xC5, {});
        break;
    }
    case 0x45:   // link command
        if (Seat *s = FindSeat(me->id); s != nullptr && p.size() >= 16)
        {
            std::array<u8, 16> block;
            memcpy(block.data(), p.data(), 16);
            // Blocks wait in the seat's queue until Relay sends them; bytes beyond the first 16
            // are ignored.
            s->blocks.push_back(block);
        }
        break;
    case 0x46:   // link end
        // Only a seated player can end the session, and the one who ends it gets no 0xC8 itself.
        if (FindSeat(me->id) != nullptr)
        {
            for (const Seat &s : seats_)
                if (s.player != me->id)
                    ToPlayer(s.player, 0xC8, {});
            seats_.clear();
            linkState_ = false;
        }
        break;
    case 0x47:   // link open
        if (Seat *s = FindSeat(me->id); s != nullptr && !p.empty())
            s->open = p[0] != 0;
        break;
    default:
        break;
    }
}

void OnlineServer::StartSession(const std::vector<u16> &seats, u8 kind)
{
    // A session still running is replaced without 0xC8 to its players. The new seats start closed,
    // so nothing is relayed until all of them have opened.
    seats_.clear();
    linkState_ = false;
    sessionKind_ = kind;
    for (size_t i = 0; i < seats.size(); i++)
    {
        seats_.push_back(Seat{seats[i], false, {}, {}});
        // Each player learns its own seat: with two seats of kind 3 the first gets 00 02 03 00 00
        // and the second 01 02 03 00 00.
        ToPlayer(seats[i], 0xC6, {(u8)i, (u8)seats.size(), kind, 0, 0});
    }
}

void OnlineServer::EndSession()
{
    std::lock_guard<std::mutex> lock(mutex_);
    for (const Seat &s : seats_)
        ToPlayer(s.player, 0xC8, {});
    seats_.clear();
    linkState_ = false;
}

void OnlineServer::Relay()
{
    if (seats_.empty())
        return;
    bool allOpen = true;
    for (const Seat &s : seats_)
        allOpen = allOpen && s.open;
    // Players are told only when the state changes. Blocks queued before the change are dropped,
    // so an opened link starts with empty queues.
    if (allOpen != linkState_)
    {
        linkState_ = allOpen;
        for (Seat &s : seats_)
        {
            s.blocks.clear();
            ToPlayer(s.player, 0xC9, {(u8)allOpen});
        }
    }
    if (!linkState_)
        return;
    // Each round takes one block from every seat, with 16 zero bytes for a seat that has none. If
    // seat 0 has two blocks and seat 1 has one, two frames of 33 bytes go out, the second with
    // zeros for seat 1.
    for (;;)
    {
        bool any = false;
        for (const Seat &s : seats_)
            any = any || !s.blocks.empty();
        if (!any)
            return;
        std::vector<u8> frame = {(u8)seats_.size()};
        NetBundle bundle{};
        for (size_t i = 0; i < seats_.size(); i++)
        {
            std::array<u8, 16> block{};
            if (!seats_[i].blocks.empty())
            {
                block = seats_[i].blocks.front();
                seats_[i].blocks.erase(seats_[i].blocks.begin());
                // The hook sees only blocks that were really sent, not the zero filling, and its
                // change reaches all seats.
                if (alterBlock)
                    alterBlock(i, block);
            }
            frame.insert(frame.end(), block.begin(), block.end());
            // A bundle has room for four seats, while the frame carries them all.
            if (i < 4)
                memcpy(bundle.data() + 16 * i, block.data(), 16);
        }
        for (Seat &s : seats_)
        {
            Player *p = FindPlayer(s.player);
            // A peer has no connection, so its copy is kept for PeerBundles to read.
            if (p != nullptr && p->peer)
                s.bundles.push_back(bundle);
            else
                ToPlayer(s.player, 0xC7, frame);
        }
    }
}

// --- Scripted peers ---

u16 OnlineServer::AddPeer(const char *name, u16 tag)
{
    std::lock_guard<std::mutex> lock(mutex_);
    Player p{};
    p.id = nextPlayer_++;
    p.peer = true;
    p.client = -1;
    memset(p.name, 0xFF, 8);
    // At most 7 characters are copied, unconverted, so the last byte stays 0xFF.
    for (int i = 0; i < 7 && name[i] != 0; i++)
        p.name[i] = (u8)name[i];
    p.tag = tag;
    players.push_back(p);
    ToAll(0xC1, PlayerRecord(p));
    return p.id;
}

void OnlineServer::PeerRequest(u16 peer, u16 target, u8 kind)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // The kind is remembered because the client's answer, 0x44, doesn't carry it.
    sessionKind_ = kind;
    std::vector<u8> r;
    Put16(r, peer);
    r.push_back(kind);
    ToPlayer(target, 0xC4, r);
}

void OnlineServer::PeerChat(u16 peer, const std::vector<u8> &text)
{
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<u8> r;
    Put16(r, peer);
    r.insert(r.end(), text.begin(), text.end());
    ToAll(0xC3, r);
}

void OnlineServer::PeerOpenLink(u16 peer, bool open)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (Seat *s = FindSeat(peer))
        s->open = open;
}

void OnlineServer::PeerSendBlock(u16 peer, const std::array<u16, 8> &block)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (Seat *s = FindSeat(peer))
    {
        std::array<u8, 16> bytes;
        for (int i = 0; i < 8; i++)
        {
            // The values go out low byte first, as Put16 writes them.
            bytes[(size_t)(2 * i)] = (u8)block[(size_t)i];
            bytes[(size_t)(2 * i + 1)] = (u8)(block[(size_t)i] >> 8);
        }
        s->blocks.push_back(bytes);
    }
}

std::vector<NetBundle> OnlineServer::PeerBundles(u16 peer) const
{
    // The bundles belong to the seat and are gone once the session ends, so a test has to read
    // them before that.
    for (const Seat &s : seats_)
        if (s.player == peer)
            return s.bundles;
    return {};
}

// --- Fault hooks ---

void OnlineServer::SendMaster(u8 type, const std::vector<u8> &payload)
{
    std::lock_guard<std::mutex> lock(mutex_);
    for (Client &c : masterClients_)
    {
        Frame(c, type, payload);
    }
}

void OnlineServer::SendGame(u8 type, const std::vector<u8> &payload)
{
    std::lock_guard<std::mutex> lock(mutex_);
    for (Client &c : gameClients_)
        Frame(c, type, payload);
}

void OnlineServer::SendMasterRaw(const std::vector<u8> &bytes)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // The bytes go out without a length or type added, so a test can send half a frame or a
    // malformed one.
    for (Client &c : masterClients_)
        if (c.fd >= 0)
            c.out.insert(c.out.end(), bytes.begin(), bytes.end());
}

void OnlineServer::SendGameRaw(const std::vector<u8> &bytes)
{
    std::lock_guard<std::mutex> lock(mutex_);
    for (Client &c : gameClients_)
        if (c.fd >= 0)
            c.out.insert(c.out.end(), bytes.begin(), bytes.end());
}

void OnlineServer::CloseMasterClients()
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Unlike closeMasterOn this keeps the queue, so answers already waiting are sent before the
    // close.
    for (Client &c : masterClients_)
        c.closing = true;
}

void OnlineServer::CloseGameClients()
{
    std::lock_guard<std::mutex> lock(mutex_);
    for (Client &c : gameClients_)
        c.closing = true;
}

// --- The data folder ---

DataHome::DataHome(const std::string &path)
{
    // The old value is copied before setenv, which may make the pointer from getenv invalid. A
    // variable that was unset is told apart from an empty one, so the destructor can restore
    // either.
    const char *old = getenv("XDG_DATA_HOME");
    had_ = old != nullptr;
    if (had_)
        previous_ = old;
    setenv("XDG_DATA_HOME", path.c_str(), 1);
}

DataHome::~DataHome()
{
    if (had_)
        setenv("XDG_DATA_HOME", previous_.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

void OnlineServer::SetLastPosition(u32 account, u8 mapGroup, u8 mapNum, s16 x, s16 y, u8 facing)
{
    // The entry belongs to the account, not to a player id, and is used when that account next
    // joins. Coordinates are stored low byte first: x = 300 becomes 2C 01.
    lastPos_[account] = {mapGroup, mapNum, (u8)x, (u8)(x >> 8), (u8)y, (u8)(y >> 8), facing, 0};
}

void OnlineServer::PeerMove(u16 peer, u8 mapGroup, u8 mapNum, s16 x, s16 y, u8 facing, u8 flags)
{
    std::lock_guard<std::mutex> lock(mutex_);
    Player *p = FindPlayer(peer);
    if (p == nullptr)
        return;
    // These are the same 8 bytes a client sends with 0x41, so the others can't tell a peer's move
    // from a player's.
    const u8 pos[8] = {mapGroup, mapNum, (u8)x, (u8)((u16)x >> 8), (u8)y, (u8)((u16)y >> 8), facing, flags};
    memcpy(p->pos, pos, sizeof(pos));
    ToAll(0xC1, PlayerRecord(*p));
}

void OnlineServer::PeerLooks(u16 peer, u8 gender, u8 edition)
{
    std::lock_guard<std::mutex> lock(mutex_);
    Player *p = FindPlayer(peer);
    if (p == nullptr)
        return;
    p->gender = gender;
    p->edition = edition;
    ToAll(0xC1, PlayerRecord(*p));
}

void OnlineServer::RemovePeer(u16 peer)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // The peer leaves as a closed client does, which also ends a session it sits in.
    Leave(peer);
}

void OnlineServer::SendWorld()
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Welcome gives the world to those who join later; this reaches the players already in.
    ToAll(0xCA, world);
}

std::vector<u8> WorldBytes(u8 boostType, u16 shinyOdds, u8 eventKind, u8 mapGroup, u8 mapNum, u16 species, u8 minLevel,
                           u8 maxLevel, u8 percent, u16 baseShinyOdds)
{
    std::vector<u8> w = {boostType};
    Put16(w, shinyOdds);
    w.push_back(eventKind);
    w.push_back(mapGroup);
    w.push_back(mapNum);
    Put16(w, species);
    w.push_back(minLevel);
    w.push_back(maxLevel);
    w.push_back(percent);
    // The fields so far take 11 bytes; the zeros put the base odds at byte 15, for 17 bytes in
    // all.
    w.resize(15, 0);
    Put16(w, baseShinyOdds);
    return w;
}


}   // namespace orvane_test
