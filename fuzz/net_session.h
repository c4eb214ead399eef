// The online fuzz targets' session, reached as a player reaches one:
// online.ini in the scratch folder names a master listening on loopback,
// the client registers (or logs in with the account it made before), lists
// the servers and joins the one game server, which welcomes it. The master
// and game server here answer only those steps; the target then owns their
// ends of both connections and speaks for the servers itself.
#pragma once
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "fuzz_common.h"
#include "loopback_listener.h"
#include "pc_net.h"
#include "pc_socket.h"

namespace fuzz_net {

using Listener = orvane_test::LoopbackListener;

inline Listener Listen()
{
    Listener l = orvane_test::ListenOnLoopback();
    FuzzRequire(l.fd >= 0, "the loopback server cannot listen");
    return l;
}

inline Listener &MasterListener()
{
    static Listener l = Listen();
    return l;
}

inline Listener &GameListener()
{
    static Listener l = Listen();
    return l;
}

// One frame: a 16-bit length (type and payload) and the type byte.
inline void SendFrame(PcSocket s, u8 type, const std::vector<u8> &payload)
{
    std::vector<u8> f = {(u8)(payload.size() + 1), (u8)((payload.size() + 1) >> 8), type};
    f.insert(f.end(), payload.begin(), payload.end());
    FuzzRequire(PcSocketSend(s, f.data(), f.size()) == (long)f.size(), "the loopback socket took less");
}

// A server end of one connection: accepts it, then answers each whole frame.
struct ServerEnd
{
    PcSocket s = kPcSocketInvalid;
    std::vector<u8> in;

    void Accept(const Listener &l)
    {
        if (s != kPcSocketInvalid)
            return;
        s = orvane_test::AcceptOnLoopback(l);
    }
    // The types of the whole frames that arrived.
    std::vector<u8> Read()
    {
        std::vector<u8> types;
        if (s == kPcSocketInvalid)
            return types;
        u8 buffer[4096];
        long n;
        while ((n = PcSocketRecv(s, buffer, sizeof(buffer))) > 0)
            in.insert(in.end(), buffer, buffer + n);
        while (in.size() >= 3)
        {
            size_t length = in[0] | in[1] << 8;
            if (length == 0 || in.size() < length + 2)
                break;
            types.push_back(in[2]);
            in.erase(in.begin(), in.begin() + (long)length + 2);
        }
        return types;
    }
};

inline std::vector<u8> Words(std::initializer_list<u32> words, size_t size)
{
    std::vector<u8> v;
    for (u32 w : words)
        for (size_t i = 0; i < size; i++)
            v.push_back((u8)(w >> (8 * i)));
    return v;
}

// The master's answers: an account, its login, the one game server and a
// ticket to it.
inline void AnswerMaster(ServerEnd &m)
{
    for (u8 type : m.Read())
    {
        switch (type)
        {
        case 2:   // register: account 1, tag 7
        {
            std::vector<u8> r = Words({1}, 4);
            r.push_back(7);
            r.push_back(0);
            SendFrame(m.s, 0x81, r);
            break;
        }
        case 3:   // login
        {
            std::vector<u8> r(26, 0);
            memcpy(r.data() + 16, "\xBB\xCC\xCD\xE8\xFF\0\0\0", 8);
            r[24] = 7;
            SendFrame(m.s, 0x82, r);
            break;
        }
        case 4:   // server list: one record, its region, its id
        {
            std::vector<u8> r(1 + 94, 0);
            r[0] = 1;
            memcpy(r.data() + 1, "fuzz", 4);
            memcpy(r.data() + 1 + 24, "127.0.0.1", 9);
            r[1 + 88] = (u8)GameListener().port;
            r[1 + 89] = (u8)(GameListener().port >> 8);
            r[1 + 92] = 64;
            r.push_back(0);
            std::vector<u8> id = Words({1}, 4);
            r.insert(r.end(), id.begin(), id.end());
            SendFrame(m.s, 0x83, r);
            break;
        }
        case 26:   // join ticket
            SendFrame(m.s, 0x90, std::vector<u8>(16, 0x5A));
            break;
        default:
            break;
        }
    }
}

inline void AnswerGame(ServerEnd &g)
{
    for (u8 type : g.Read())
        if (type == 0x40)   // join: welcome as player 1
            SendFrame(g.s, 0xC0, Words({1}, 2));
}

// Pumps the client and the servers until done holds; whether it did.
template <typename Done>
bool PumpUntil(ServerEnd &m, ServerEnd &g, Done done)
{
    for (int i = 0; i < 2000; i++)
    {
        if (done())
            return true;
        PcNetPump();
        m.Accept(MasterListener());
        g.Accept(GameListener());
        AnswerMaster(m);
        AnswerGame(g);
        if (i > 20)
            std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    return done();
}

// Once per process, before any input: the account's files stay in the
// scratch folder.
inline void Prepare()
{
    setenv("XDG_DATA_HOME", FuzzDir().c_str(), 1);
    std::string ini = "master = 127.0.0.1:" + std::to_string(MasterListener().port) + "\n";
    FuzzWriteFile(FuzzPath("online.ini"), ini.data(), ini.size());
    (void)GameListener();
}

inline void LogIn(ServerEnd &m, ServerEnd &g)
{
    if (PcNetHasAccount())
    {
        PcNetBeginLogin();
    }
    else
    {
        const u8 name[8] = {0xBB, 0xCC, 0xCD, 0xE8, 0xFF, 0, 0, 0};
        PcNetBeginRegister(name);
    }
    FuzzRequire(PumpUntil(m, g, [] { return PcNetOpStatus() != PC_NET_OP_PENDING; }) &&
                    PcNetOpStatus() == PC_NET_OP_OK && PcNetServerCount() == 1,
                "the client did not log in to the loopback master");
}

// After PcNetShutdown, inside the scratch folder: a client logged in to the
// master and, with game set, joined to the game server first (the welcome
// ends that master connection; the client then logs in again), with nothing
// left to read. The server ends of the connections go to *master and *game
// (kPcSocketInvalid without game); the caller closes them.
inline void Open(bool withGame, PcSocket *master, PcSocket *game)
{
    ServerEnd m, g;
    LogIn(m, g);
    if (withGame)
    {
        PcNetBeginJoin(0, 0);
        FuzzRequire(PumpUntil(m, g, [] { return PcNetConnected() && PcNetOpStatus() != PC_NET_OP_PENDING; }) &&
                        PcNetOpStatus() == PC_NET_OP_OK,
                    "the client did not join the loopback game server");
        PcSocketClose(m.s);
        m = ServerEnd{};
        LogIn(m, g);
    }
    // Whatever else the client sent on the way is read and dropped.
    PcNetPump();
    m.Read();
    g.Read();
    *master = m.s;
    *game = g.s;
}

}   // namespace fuzz_net
