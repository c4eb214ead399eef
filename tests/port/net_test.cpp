// Tests of the online client against the loopback test server: the frame
// format and the connections, the master's account, list, requests and
// join, the secret store, the game server's presence, the link relay, and
// hostile servers.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "online_server.h"
#include "pc_chat.h"
#include "pc_net.h"
#include "pc_settings.h"
#include "scene_harness.h"
#include "system_clock.h"
#include "temp_dir.h"
#include "test_support.h"

namespace {

using orvane_test::NetBundle;
using orvane_test::NetFrame;
using orvane_test::OnlineServer;

// Names are eight raw bytes, compared whole with memcmp below. The two differ in their first byte,
// so a rename from one to the other shows in any comparison.
constexpr u8 kName[8] = {0xBB, 0xBC, 0xBD, 0xBE, 0xFF, 0xFF, 0xFF, 0xFF};
constexpr u8 kOtherName[8] = {0xC1, 0xC2, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

// Appends bytes one by one (GCC 12's optimiser warns falsely of a range
// insert into a small vector).
template <typename Bytes>
void Append(std::vector<u8> &v, const Bytes &bytes)
{
    // Each element is cast to u8, so the same helper takes byte vectors, fixed arrays such as
    // kName and strings, whose char may be signed.
    for (auto b : bytes)
        v.push_back((u8)b);
}

// Builds a frame as it goes over the wire: a 16-bit length, low byte first, then the type and the
// payload. The length counts the type byte but not itself, so a frame takes length + 2 bytes. A
// payload of 7 gives length 8 and 10 bytes in all. The payload may be at most 65534 bytes, or the
// length would wrap.
std::vector<u8> FrameBytes(u8 type, const std::vector<u8> &payload)
{
    std::vector<u8> f;
    Append(f, std::vector<u8>{(u8)((payload.size() + 1) & 0xFF), (u8)((payload.size() + 1) >> 8), type});
    Append(f, payload);
    return f;
}

// A chat payload is the sender's id, low byte first, and then the bare text. No terminator is
// sent, so the text ends where the frame does. Sender 0 is the server itself, whose lines are
// shown without any player being known.
std::vector<u8> Chat(u16 sender, const std::string &text)
{
    std::vector<u8> p;
    Append(p, std::vector<u8>{(u8)sender, (u8)(sender >> 8)});
    Append(p, text);
    return p;
}

// A player record of S_PLAYER: 21 bytes, and the edition byte when given.
std::vector<u8> PlayerRecord(u16 id, int edition = -1)
{
    std::vector<u8> p;
    Append(p, std::vector<u8>{(u8)id, (u8)(id >> 8)});
    Append(p, kOtherName);
    // After the id and the 8 name bytes come 11 more, low byte first where two belong together:
    // tag 0x1234, three single bytes, x = 10, y = 0xFFFE = -2, one byte and the flags 0x40. That
    // makes 2 + 8 + 11 = 21 bytes, and the presence test reads these same values back.
    Append(p, std::vector<u8>{0x34, 0x12, 1, 3, 4, 10, 0, 0xFE, 0xFF, 2, 0x40});
    if (edition >= 0)
        p.push_back((u8)edition);
    return p;
}

// Gives two lower-case digits for each byte, with leading zeros, as the expected text of
// online.dat needs. An empty input gives an empty string.
std::string Hex(const u8 *data, size_t n)
{
    std::string s;
    // Two digits and the terminating zero of snprintf.
    char part[3];
    for (size_t i = 0; i < n; i++)
    {
        snprintf(part, sizeof(part), "%02x", data[i]);
        s += part;
    }
    return s;
}

// The client keeps its state in globals of the process, so the fixture puts that state back before
// and after each test, and gives the test a folder of its own and a loopback server. Time passes
// for the two sides when a test pumps: the server's Pump and PumpUntil run client and server
// together, while PcNetPump and Step move one side alone.
class Net : public testing::Test
{
protected:
    void SetUp() override
    {
        // The folder is entered first because online.ini, online.dat and the logs are named
        // relative to the current folder. The ini file written at the end must land there too.
        work_.Enter();
        PcNetShutdown();
        PcChatClearLog();
        orvane_test::RunSystemClock();
        gPcSettings = kPcSettingsDefaults;
        server_.WriteOnlineIni();
    }

    // A test may leave the clock stopped or the settings changed, and an ASSERT may have left it
    // half way, so all of it is put back here and not at the end of the tests.
    void TearDown() override
    {
        PcNetShutdown();
        orvane_test::RunSystemClock();
        gPcSettings = kPcSettingsDefaults;
    }

    // True means that the operation has ended, not that it went well: a failed one ends the wait
    // too. Callers look at PcNetOpStatus afterwards. False means that it was still pending when
    // PumpUntil gave up.
    bool Finish() { return server_.PumpUntil([] { return PcNetOpStatus() != PC_NET_OP_PENDING; }); }

    // A register that succeeds leaves the client logged in and with the server list loaded, which
    // is why a join or a request can follow it at once.
    bool Register()
    {
        PcNetBeginRegister(kName);
        return Finish() && PcNetOpStatus() == PC_NET_OP_OK;
    }

    // Brings the client onto the first listed server from whatever state it is in. It registers
    // when there is no account, and logs in when there is an account but no server list, as after
    // a shutdown. It returns false at the first step that fails, so tests wrap it in ASSERT_TRUE.
    bool Join()
    {
        if (!PcNetHasAccount() && !Register())
            return false;
        if (PcNetServerCount() == 0)
        {
            PcNetBeginLogin();
            if (!Finish() || PcNetOpStatus() != PC_NET_OP_OK)
                return false;
        }
        // Entry 0 of the list is the server named Loopback, and the 1 is the gender that the join
        // message carries.
        PcNetBeginJoin(0, 1);
        return server_.PumpUntil([] { return PcNetConnected(); });
    }

    // Lets the server's last frames arrive and be handled.
    void Settle(int frames = 5) { server_.Pump(frames); }

    // The store lies below the data folder that data_ sets up, so it is inside the test's own
    // folder and goes with it.
    std::string StoreFolder() const { return work_.path() + "/data/orvane/accounts"; }
    std::vector<std::string> StoreFiles() const
    {
        std::vector<std::string> files;
        std::error_code ec;
        // With the error code given, a folder that does not exist yields an empty list and no
        // exception, so a test can ask before anything was stored. The order of the entries is not
        // defined.
        for (const auto &e : std::filesystem::directory_iterator(StoreFolder(), ec))
            files.push_back(e.path().string());
        return files;
    }

    // The order of these members matters: data_ takes its path from work_, so work_ must be built
    // before it, and it is destroyed after it.
    orvane_test::TempDir work_;
    orvane_test::DataHome data_{work_.path() + "/data"};
    OnlineServer server_;
};

// --- Framing ---

TEST_F(Net, AFrameArrivingInPiecesIsHandledOnceWhenItsLastByteArrives)
{
    // The frame of HELLO has 10 bytes. The loop sends the first 9 one at a time with pumps between
    // them, so the client has to keep a part of the length, and later a part of the payload, from
    // one pump to the next.
    ASSERT_TRUE(Join());
    std::vector<u8> frame = FrameBytes(0xC3, Chat(0, "HELLO"));
    for (size_t i = 0; i + 1 < frame.size(); i++)
    {
        server_.SendGameRaw({frame[i]});
        Settle(2);
        EXPECT_EQ(PcChatLogCount(), 0) << "after byte " << i;
    }
    server_.SendGameRaw({frame.back()});
    Settle(3);
    EXPECT_EQ(PcChatLogCount(), 1);
    EXPECT_TRUE(PcNetConnected());
}

TEST_F(Net, FramesArrivingTogetherAreAllHandledInOnePumpInOrder)
{
    ASSERT_TRUE(Join());
    std::vector<u8> bytes;
    for (char c : std::string("ABC"))
    {
        std::vector<u8> f = FrameBytes(0xC3, Chat(0, std::string(1, c)));
        Append(bytes, f);
    }
    server_.SendGameRaw(bytes);
    server_.Step();
    // The wait stops at the first pump that logs anything. Finding all three lines at that point
    // shows that one pump handled them all and did not leave two for later frames.
    ASSERT_TRUE(server_.PumpUntil([] { return PcChatLogCount() > 0; }));
    ASSERT_EQ(PcChatLogCount(), 3);
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(PcChatLogLine(i)->text[0], (u8)('A' + i));
}

TEST_F(Net, LengthsThatCannotFrameCloseTheConnectionAsLost)
{
    struct Case
    {
        u16 length;
        bool lost;
    };
    // 0 is malformed, 65535 would need 65537 bytes; 65534 ends exactly at the
    // end of the 64 KiB buffer and is handled.
    for (Case c : {Case{0, true}, Case{65535, true}, Case{65534, false}})
    {
        SCOPED_TRACE(c.length);
        // A new connection for each case, since the case before may have closed the old one or
        // left lines in the log.
        PcNetShutdown();
        PcChatClearLog();
        ASSERT_TRUE(Join());
        // The three header bytes and sender 0, enough for the malformed length 0. The longer cases
        // are filled with X up to length + 2 bytes, so that a client waiting for the rest of the
        // frame would get it.
        std::vector<u8> bytes = {(u8)c.length, (u8)(c.length >> 8), 0xC3, 0, 0};
        if (c.length > 3)
            bytes.resize((size_t)c.length + 2, 'X');
        // A good frame follows directly. It must be handled after the frame of 65534, which makes
        // 2 lines, and must not be after a fatal length, which leaves 0.
        Append(bytes, FrameBytes(0xC3, Chat(0, "Z")));
        testing::internal::CaptureStderr();
        server_.SendGameRaw(bytes);
        Settle(30);
        std::string err = testing::internal::GetCapturedStderr();
        // A fatal length closes the connection and writes a line about the length to stderr. The
        // length that just fits does neither.
        EXPECT_EQ(PcNetConnected(), !c.lost);
        EXPECT_EQ(PcChatLogCount(), c.lost ? 0 : 2);
        EXPECT_EQ(err.find("length") != std::string::npos, c.lost) << err;
    }
}

// The requests are queued without a pump between them, so none leaves the queue early. 253 frames
// of 3 + 256 bytes make 65527. A last request of 6 bytes adds 9 and ends at 65536, exactly the
// size of the queue; one of 7 would end at 65537 and is dropped whole, with the others still sent.
TEST_F(Net, TheOutputQueueTakesAFrameThatEndsExactlyAtItsEndAndDropsOneByteMore)
{
    for (int last : {6, 7})
    {
        SCOPED_TRACE(last);
        PcNetShutdown();
        // The second round finds the account of the first in the files and needs no register.
        ASSERT_TRUE(PcNetHasAccount() || Register());
        PcNetBeginLogin();
        ASSERT_TRUE(Finish());
        // The login's own frames are taken out, so that the counts below are of the queued
        // requests alone.
        server_.masterFrames.clear();
        // 253 frames of 259 bytes, then one whose payload makes 0xFFFD.
        std::vector<u8> data(256, 0x11);
        for (int i = 0; i < 253; i++)
            PcNetMasterRequest(MSG_MARKET_BROWSE, data.data(), 256);
        PcNetMasterRequest(MSG_MARKET_MINE, data.data(), last);
        Settle(40);
        size_t requests = 0;
        bool lastArrived = false;
        for (const NetFrame &f : server_.masterFrames)
        {
            // Every one of the 253 must arrive in both rounds: dropping the last frame may not
            // harm what was queued before it.
            requests += f.type == MSG_MARKET_BROWSE;
            lastArrived = lastArrived || f.type == MSG_MARKET_MINE;
        }
        EXPECT_EQ(requests, 253u);
        EXPECT_EQ(lastArrived, last == 6);
    }
}

// A listener whose accept queue is full: a connect to it stays under way.
class FullListener
{
public:
    // Nobody calls accept on this socket, so connections stay in its queue. With a backlog of 0
    // the few fillers are enough to fill it, and the kernel then leaves a further connect
    // unanswered, neither refused nor completed.
    FullListener()
    {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The port is still 0 here, so the kernel picks a free one. getsockname then writes it
        // into addr, which the fillers use as their target.
        bind(fd_, (sockaddr *)&addr, sizeof(addr));
        listen(fd_, 0);
        socklen_t len = sizeof(addr);
        getsockname(fd_, (sockaddr *)&addr, &len);
        port_ = ntohs(addr.sin_port);
        for (int i = 0; i < 4; i++)
        {
            // The fillers are non-blocking because some of their connects will not complete
            // either, and a blocking one would hang the test.
            int s = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            connect(s, (sockaddr *)&addr, sizeof(addr));
            fillers_.push_back(s);
        }
        // Gives the kernel time to put the fillers in the queue before the client under test tries
        // its own connect.
        usleep(20000);
    }
    ~FullListener()
    {
        for (int s : fillers_)
            close(s);
        close(fd_);
    }
    u16 port() const { return port_; }

private:
    int fd_;
    u16 port_;
    std::vector<int> fillers_;
};

TEST_F(Net, AConnectNotCompleteAfter6000MsLeavesTheConnectionDead)
{
    ASSERT_TRUE(Register());
    FullListener full;
    orvane_test::WriteFile("online.ini", "master = 127.0.0.1:" + std::to_string(full.port()) + "\n");
    // With the clock stopped, the test alone decides how much time has passed. Started at 50000,
    // the connect must still be pending at 55999 and fail at 56000, so the limit is reached at
    // 6000 ms and not one later.
    orvane_test::StopSystemClockAt(50000);
    PcNetBeginLogin();
    ASSERT_EQ(PcNetOpStatus(), PC_NET_OP_PENDING);
    orvane_test::StopSystemClockAt(50000 + 5999);
    PcNetPump();
    EXPECT_EQ(PcNetOpStatus(), PC_NET_OP_PENDING);
    orvane_test::StopSystemClockAt(50000 + 6000);
    PcNetPump();
    EXPECT_EQ(PcNetOpStatus(), PC_NET_OP_FAILED);
}

// The run's end closes the session: the game server sees the player go,
// and a later run in the process starts without a connection.
TEST_F(Net, TheEndOfARunClosesTheSession)
{
    ASSERT_TRUE(Join());
    ASSERT_NE(server_.ClientPlayerId(), 0);
    // A whole run of one frame in this process, with the session still open when it starts. Its
    // own shutdown must close the connection, as the test does not call PcNetShutdown here.
    ASSERT_EQ(orvane_test::RunInProcess({"--headless", "--frames", "1", "--save-file", "end.sav"}), 0);
    EXPECT_FALSE(PcNetConnected());
    EXPECT_EQ(PcNetOpStatus(), PC_NET_OP_IDLE);
    // The server learns of the close when it next reads its socket, so it needs some steps before
    // the player is gone there.
    EXPECT_TRUE(server_.PumpUntil([this] { return server_.ClientPlayerId() == 0; }));
}

TEST_F(Net, APeerThatClosesIsSeenDeadInTheNextPumpWithOutputQueued)
{
    ASSERT_TRUE(Register());
    // The close has to reach the client's socket before the request is queued. The step carries it
    // out, and the short sleep lets the loopback deliver it.
    server_.CloseMasterClients();
    server_.Step();
    usleep(5000);
    u8 data[4] = {1, 2, 3, 4};
    PcNetMasterRequest(MSG_FRIEND_LIST, data, 4);   // queued on the logged-in connection
    ASSERT_EQ(PcNetOpStatus(), PC_NET_OP_PENDING);
    // One pump and no loop: the client must notice the close at once, and not wait for the limit
    // on pending operations.
    PcNetPump();
    EXPECT_EQ(PcNetOpStatus(), PC_NET_OP_FAILED);
}

TEST_F(Net, ShortPayloadsAreDroppedWithOneLinePerConnectionAndType)
{
    ASSERT_TRUE(Join());
    testing::internal::CaptureStderr();
    // Each payload is one byte short: 20 of 21 for a player, 14 of 15 for the world state, 1 of 2
    // for a player who leaves. Three rounds send nine bad frames, but a type is reported once per
    // connection, so three lines are expected.
    for (int i = 0; i < 3; i++)
    {
        std::vector<u8> shortPlayer = PlayerRecord(77);
        shortPlayer.pop_back();
        server_.SendGame(0xC1, shortPlayer);
        server_.SendGame(0xCA, std::vector<u8>(14, 1));
        server_.SendGame(0xC2, {1});
    }
    Settle(10);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 3) << err;
    EXPECT_EQ(PcNetWorldState(), nullptr);
    for (int i = 0; i < kPcNetMaxPlayers; i++)
    {
        const PcNetPlayer *p = PcNetGetPlayer(i);
        EXPECT_TRUE(p == nullptr || p->id != 77);
    }
    // Short payloads are ignored, not fatal, unlike a bad length: the frame's borders are still
    // known, so the stream can go on.
    EXPECT_TRUE(PcNetConnected());
}

// --- Master server and account ---

TEST_F(Net, TheServerAnswersFromItsThreadToo)
{
    // Here the loop pumps the client alone and the server answers from its own thread. The count
    // of 2000 rounds bounds the wait, so a server that never answers fails the test and does not
    // hang it.
    server_.StartThread();
    PcNetBeginRegister(kName);
    for (int i = 0; i < 2000 && PcNetOpStatus() == PC_NET_OP_PENDING; i++)
    {
        PcNetPump();
        usleep(500);
    }
    // The thread is stopped before the checks, so a failing one cannot leave it running.
    server_.StopThread();
    EXPECT_EQ(PcNetOpStatus(), PC_NET_OP_OK);
    EXPECT_EQ(PcNetServerCount(), 2);
}

TEST_F(Net, RegisterLoginAndRenameAsTheServerSeesThem)
{
    ASSERT_TRUE(Register());
    // One register leads to four messages on one connection: 1 opens it, 2 asks for the account, 3
    // logs in with it, and 4 comes last. The runs below differ from this by which of these they
    // need.
    EXPECT_EQ(server_.TypesSent(true), (std::vector<u8>{1, 2, 3, 4}));
    ASSERT_EQ(server_.accounts.size(), 1u);
    EXPECT_EQ(memcmp(server_.accounts[0].name, kName, 8), 0);
    EXPECT_EQ(PcNetMyTag(), server_.accounts[0].tag);
    EXPECT_EQ(PcNetServerCount(), 2);

    server_.masterFrames.clear();
    PcNetBeginRename(kOtherName);   // logged in: the rename alone
    ASSERT_TRUE(Finish());
    EXPECT_EQ(PcNetOpStatus(), PC_NET_OP_OK);
    // The connection is still logged in, so neither 1 nor 3 is sent again.
    EXPECT_EQ(server_.TypesSent(true), (std::vector<u8>{7, 4}));
    EXPECT_EQ(memcmp(server_.accounts[0].name, kOtherName, 8), 0);
    EXPECT_EQ(memcmp(PcNetMyName(), kOtherName, 8), 0);

    // A new run: the account comes from the files, a login goes first.
    PcNetShutdown();
    server_.masterFrames.clear();
    // After the shutdown this call has to find the account in online.dat and the store, as nothing
    // of it is left in memory.
    ASSERT_TRUE(PcNetHasAccount());
    PcNetBeginRename(kName);
    ASSERT_TRUE(Finish());
    EXPECT_EQ(PcNetOpStatus(), PC_NET_OP_OK);
    // The same rename as before, but with no connection open: 1 and 3 go out ahead of the 7.
    EXPECT_EQ(server_.TypesSent(true), (std::vector<u8>{1, 3, 7, 4}));
    EXPECT_EQ(memcmp(server_.accounts[0].name, kName, 8), 0);

    PcNetShutdown();
    server_.masterFrames.clear();
    PcNetBeginLogin();
    ASSERT_TRUE(Finish());
    EXPECT_EQ(PcNetOpStatus(), PC_NET_OP_OK);
    EXPECT_EQ(server_.TypesSent(true), (std::vector<u8>{1, 3, 4}));
    EXPECT_EQ(memcmp(PcNetMyName(), kName, 8), 0);

    // online.dat: the account lines, no secret, only the user may read it.
    std::string dat = orvane_test::ReadFile("online.dat");
    char expected[256];
    // The file is compared as a whole, so an added line, a secret above all, would fail the test
    // as surely as a wrong value. The name is kept as 16 hex digits.
    snprintf(expected, sizeof(expected),
             "# Kestrel PC online account. Keep this file: it is your login.\nid = %u\ntag = %u\nname = %s\n",
             (unsigned)server_.accounts[0].id, (unsigned)server_.accounts[0].tag, Hex(kName, 8).c_str());
    EXPECT_EQ(dat, expected);
    struct stat st;
    ASSERT_EQ(stat("online.dat", &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(Net, RequestsAreCutTo256BytesAndRepliesTo4096)
{
    ASSERT_TRUE(Register());
    // Both sizes are above their limits: 5000 bytes of reply are cut to 4096 and 300 of request to
    // 256. The reply counts up and wraps at 256, so the memcmp would notice bytes that were moved
    // or left out.
    std::vector<u8> reply(5000);
    for (size_t i = 0; i < reply.size(); i++)
        reply[i] = (u8)i;
    server_.replies[MSG_FRIEND_LIST] = reply;
    std::vector<u8> request(300, 0x5A);
    PcNetMasterRequest(MSG_FRIEND_LIST, request.data(), 300);
    ASSERT_TRUE(Finish());
    EXPECT_EQ(PcNetOpStatus(), PC_NET_OP_OK);
    EXPECT_EQ(server_.masterFrames.back().payload.size(), 256u);
    u8 type = 0;
    const u8 *data = nullptr;
    ASSERT_EQ(PcNetMasterReply(&type, &data), 4096);
    // An answer's type is the server's own code and not the request's, so the caller can tell from
    // it what the reply holds.
    EXPECT_EQ(type, 0x84);
    EXPECT_EQ(memcmp(data, reply.data(), 4096), 0);

    // The server now refuses requests. The operation ends as failed, and the server's error code
    // stays readable for the caller. A request without a payload may pass null with length 0.
    server_.requestError = NET_ERR_FULL;
    PcNetMasterRequest(MSG_GUILD_JOIN, nullptr, 0);
    ASSERT_TRUE(Finish());
    EXPECT_EQ(PcNetOpStatus(), PC_NET_OP_FAILED);
    EXPECT_EQ(PcNetMasterError(), NET_ERR_FULL);
}

TEST_F(Net, AServerListKeepsOnlyWholeRecords)
{
    ASSERT_TRUE(Register());
    ASSERT_EQ(PcNetServerCount(), 2);
    EXPECT_STREQ(PcNetServerName(0), "Loopback");
    EXPECT_EQ(PcNetServerRegion(1), PC_NET_REGION_CORRAN);
    EXPECT_STREQ(PcNetServerName(5), "");

    // n = 3 with two whole records and a piece of the third: two entries,
    // regions and ids absent; a name of 24 characters ends after them.
    std::vector<u8> list = {3};
    for (int i = 0; i < 2; i++)
    {
        // The whole record is filled with N, so the name has no end of its own and runs straight
        // into the next field. It must be cut after 24 characters. The number of players lies at
        // byte 90, low byte first, which gives 10 and 11.
        std::vector<u8> record(94, 'N');
        record[88] = 1;
        record[89] = 0;
        record[90] = (u8)(10 + i);
        record[91] = 0;
        Append(list, record);
    }
    Append(list, std::string(20, 'P'));
    server_.SendMaster(0x83, list);
    Settle();
    ASSERT_EQ(PcNetServerCount(), 2);
    EXPECT_EQ(std::string(PcNetServerName(1)), std::string(24, 'N'));
    EXPECT_EQ(PcNetServerPlayers(1), 11);
    EXPECT_EQ(PcNetServerRegion(0), 0);

    // An empty payload is taken as a list of nothing and replaces the old one. Index 0 is then out
    // of range, and the join fails at once without a pump.
    server_.SendMaster(0x83, {});
    Settle();
    EXPECT_EQ(PcNetServerCount(), 0);
    PcNetBeginJoin(0, 0);   // outside the list
    EXPECT_EQ(PcNetOpStatus(), PC_NET_OP_FAILED);
}

TEST_F(Net, TheMasterAddressComesFromOnlineIniOrTheSetting)
{
    std::string port = std::to_string(server_.MasterPort());
    struct Case
    {
        const char *name;
        std::string ini;   // empty: no file
        bool reaches;
    };
    const Case cases[] = {
        {"spaces", " master = 127.0.0.1:" + port + "\n", true},
        {"no spaces", "master=127.0.0.1:" + port + "\n", true},
        {"tabs", "\tmaster\t=\t127.0.0.1:" + port + "\r\n", true},
        // The secret is kept per master address: another name is another master.
        {"another name of the host", "master = localhost:" + port + "\n", false},
        {"the last line wins", "master = 127.0.0.1:" + port + "\nmaster = 127.0.0.1:1\n", false},
        {"a later good line", "master = 127.0.0.1:1\nmaster = 127.0.0.1:" + port + "\n", true},
        {"another key", "masters = 127.0.0.1:" + port + "\n", false},
        {"no file: the setting", "", true},
    };
    ASSERT_TRUE(Register());
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        PcNetShutdown();
        std::filesystem::remove("online.ini");
        if (!c.ini.empty())
            orvane_test::WriteFile("online.ini", c.ini);
        gPcSettings = kPcSettingsDefaults;
        // When there is an ini file, the setting points to port 1, where no master listens. A
        // login that succeeds can then only have taken its address from the file, and a line the
        // client does not accept shows as a failure. Without a file the setting holds the real
        // port.
        snprintf(gPcSettings.online_master, sizeof(gPcSettings.online_master), "%s",
                 c.ini.empty() ? ("127.0.0.1:" + port).c_str() : "127.0.0.1:1");
        PcNetBeginLogin();
        Finish();
        EXPECT_EQ(PcNetOpStatus(), c.reaches ? PC_NET_OP_OK : PC_NET_OP_FAILED);
    }
}

TEST_F(Net, AnAccountOfId0LogsInWithoutAnyTraffic)
{
    // Id 0 stands for no account, even with a tag and a secret beside it. Both operations must
    // fail in the call itself, before a connection is opened.
    orvane_test::WriteFile("online.dat", "id = 0\ntag = 5\nsecret = 00112233\n");
    EXPECT_FALSE(PcNetHasAccount());
    PcNetBeginLogin();
    EXPECT_EQ(PcNetOpStatus(), PC_NET_OP_FAILED);
    u8 data = 1;
    PcNetMasterRequest(MSG_WONDER, &data, 1);
    EXPECT_EQ(PcNetOpStatus(), PC_NET_OP_FAILED);
    Settle();
    EXPECT_TRUE(server_.masterFrames.empty());
}

TEST_F(Net, AnUnknownAccountSetsTheFileAside)
{
    ASSERT_TRUE(Register());
    std::string dat = orvane_test::ReadFile("online.dat");
    // A file of that name from an earlier time is already there. It must be replaced, so that the
    // .old file holds the account that was just set aside.
    orvane_test::WriteFile("online.dat.old", "older");
    // The client's files are untouched and still valid. It is the master's answer to the login
    // that makes the client give the account up.
    server_.accounts.clear();   // the master forgot it
    PcNetShutdown();
    PcNetBeginLogin();
    ASSERT_TRUE(Finish());
    EXPECT_EQ(PcNetOpStatus(), PC_NET_OP_FAILED);
    EXPECT_FALSE(std::filesystem::exists("online.dat"));
    EXPECT_EQ(orvane_test::ReadFile("online.dat.old"), dat);
    EXPECT_FALSE(PcNetHasAccount());
    // A register makes a new account.
    EXPECT_TRUE(Register());
    EXPECT_TRUE(PcNetHasAccount());
}

TEST_F(Net, AnOldFilesPlainSecretMovesToTheStore)
{
    u8 secret[32];
    for (int i = 0; i < 32; i++)
        secret[i] = (u8)(0xA0 + i);
    // The server gets the same secret as the file, so the login at the end succeeds only if all 32
    // bytes came through the move unchanged.
    u32 id = server_.AddAccount(kName, secret);
    orvane_test::WriteFile("online.dat", "# old\nid = " + std::to_string(id) + "\ntag = 7\nsecret = " +
                                             Hex(secret, 32) + "\nname = " + Hex(kName, 8) + "\n");
    // This question alone loads the account and moves the secret: online.dat is rewritten without
    // its secret line, and the store gets one file with the 32 raw bytes, not their hex digits.
    ASSERT_TRUE(PcNetHasAccount());
    std::string dat = orvane_test::ReadFile("online.dat");
    EXPECT_EQ(dat.find("secret"), std::string::npos) << dat;
    ASSERT_EQ(StoreFiles().size(), 1u);
    EXPECT_EQ(orvane_test::ReadFile(StoreFiles()[0]), std::string((const char *)secret, 32));

    PcNetShutdown();   // a new run logs in with the stored secret
    PcNetBeginLogin();
    ASSERT_TRUE(Finish());
    EXPECT_EQ(PcNetOpStatus(), PC_NET_OP_OK);
}

TEST_F(Net, ASecretLineKeepsTheGroupsBeforeTheFirstBadOne)
{
    u8 secret[32] = {};
    // The ten bytes run 0x00, 0x11 and so on up to 0x99, and the other 22 stay zero. The line in
    // the file has these ten, then the bad group zz, then 01 and 02. Had the client read on after
    // zz, or thrown the line away, its secret would differ from the server's and the login would
    // fail.
    for (int i = 0; i < 10; i++)
        secret[i] = (u8)(i * 17);
    u32 id = server_.AddAccount(kName, secret);
    orvane_test::WriteFile("online.dat",
                           "id = " + std::to_string(id) + "\nsecret = " + Hex(secret, 10) + "zz0102\n");
    PcNetBeginLogin();
    ASSERT_TRUE(Finish());
    EXPECT_EQ(PcNetOpStatus(), PC_NET_OP_OK);
}

TEST_F(Net, ARegionIsOwnedWhenOneOfItsPacksLiesBesideTheProgram)
{
    // The test program lies in the build folder, beside the home editions'
    // packs and without the other region's.
    ASSERT_TRUE(std::filesystem::exists(std::string(ORVANE_BUILD_DIR) + "/kestrel.crtr"));
    EXPECT_TRUE(PcNetOwnsRegion(PC_NET_REGION_VARDA));
    EXPECT_FALSE(PcNetOwnsRegion(PC_NET_REGION_CORRAN));
    // A region number that is not known counts as owned, so a server with such a number is not
    // held back for want of a pack.
    EXPECT_TRUE(PcNetOwnsRegion(7));
}

// --- The secret ---

std::vector<std::string> FilesUnder(const std::string &root)
{
    // Walks the folders below the root but does not go through links to other folders. Folders
    // themselves are left out, as only files have text to search.
    std::vector<std::string> files;
    for (const auto &e : std::filesystem::recursive_directory_iterator(root))
        if (e.is_regular_file())
            files.push_back(e.path().string());
    return files;
}

TEST_F(Net, TheSecretAndTicketAreNeverWrittenOrSaidOutsideTheStore)
{
    // The capture covers a register, a join and, after a shutdown, a login with the secret read
    // back from the store, so the messages of writing and of reading it are both searched.
    testing::internal::CaptureStderr();
    ASSERT_TRUE(Join());
    PcNetShutdown();
    PcNetBeginLogin();
    ASSERT_TRUE(Finish());
    std::string err = testing::internal::GetCapturedStderr();

    ASSERT_EQ(server_.accounts.size(), 1u);
    std::string secret((const char *)server_.accounts[0].secret, 32);
    std::vector<u8> ticket;
    for (const NetFrame &f : server_.gameFrames)
        if (f.type == 0x40)
            ticket.assign(f.payload.begin(), f.payload.begin() + 16);
    ASSERT_EQ(ticket.size(), 16u);
    std::string ticketRaw(ticket.begin(), ticket.end());
    // Secret and ticket are each looked for as raw bytes and as hex digits, since a text file or a
    // message would rather show the digits.
    std::vector<std::string> secrets = {secret, Hex((const u8 *)secret.data(), 32), ticketRaw,
                                        Hex(ticket.data(), 16)};
    std::vector<std::string> store = StoreFiles();
    ASSERT_EQ(store.size(), 1u);
    for (const std::string &file : FilesUnder(work_.path()))
    {
        // The store's file is the one place where the secret belongs. Both paths begin with
        // work_.path(), so comparing them as strings is enough to find it.
        if (file == store[0])
            continue;
        std::string text = orvane_test::ReadFile(file);
        for (const std::string &s : secrets)
            EXPECT_EQ(text.find(s), std::string::npos) << file;
    }
    for (const std::string &s : secrets)
        EXPECT_EQ(err.find(s), std::string::npos);
    struct stat st;
    ASSERT_EQ(stat(store[0].c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(stat(StoreFolder().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(Net, AnUnsafeStoreIsRefusedAndNothingIsSent)
{
    ASSERT_TRUE(Register());
    std::string file = StoreFiles().at(0);
    std::string secret = orvane_test::ReadFile(file);
    struct Case
    {
        const char *name;
        std::function<void()> spoil;
    };
    // Every case starts from a good store and spoils one thing, so the refusal can have no other
    // cause. The lambdas hold references to file and secret and must run within this test.
    const Case cases[] = {
        {"file open to others", [&] { chmod(file.c_str(), 0644); }},
        {"file open to the group", [&] { chmod(file.c_str(), 0640); }},
        {"file of 33 bytes", [&] { orvane_test::WriteFile(file, secret + "x"); }},
        {"file is a link",
         [&] {
             orvane_test::WriteFile(work_.file("elsewhere"), secret);
             std::filesystem::remove(file);
             std::filesystem::create_symlink(work_.file("elsewhere"), file);
         }},
        {"folder open to others", [&] { chmod(StoreFolder().c_str(), 0755); }},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        // Removing the name first matters after the link case: a write to the link would go to its
        // target, and the later cases would still find a link. The modes are set afterwards
        // because a new file's mode depends on the umask.
        std::filesystem::remove(file);
        orvane_test::WriteFile(file, secret);
        chmod(file.c_str(), 0600);
        chmod(StoreFolder().c_str(), 0700);
        c.spoil();
        // The shutdown makes the login read the store again. A secret still in memory would hide
        // the refusal.
        PcNetShutdown();
        server_.masterFrames.clear();
        testing::internal::CaptureStderr();
        PcNetBeginLogin();
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(PcNetOpStatus(), PC_NET_OP_FAILED);
        // The user gets one line for the refusal, and the status is already failed before any
        // pump, so no connection was needed to find out.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        Settle(3);
        EXPECT_TRUE(server_.masterFrames.empty());
    }
}

// A link planted at the account's name in the store is replaced, never
// followed: the secret stays in the store and the account logs in again.
TEST_F(Net, AStoreWriteReplacesALinkAtTheNameInsideTheStore)
{
    ASSERT_TRUE(Register());
    std::string file = StoreFiles().at(0);
    std::string secret = orvane_test::ReadFile(file);
    std::string decoy = work_.file("decoy");
    orvane_test::WriteFile(decoy, "decoy");
    std::filesystem::remove(file);
    std::filesystem::create_symlink(decoy, file);
    // A name other than the registered one, so that the rename has something to change.
    const u8 renamed[8] = {0xC1, 0xC2, 0xFF, 0, 0, 0, 0, 0};
    PcNetBeginRename(renamed);   // the confirmed rename writes the account again
    ASSERT_TRUE(Finish());
    ASSERT_EQ(PcNetOpStatus(), PC_NET_OP_OK);
    // The old target keeps its text, which shows that the secret was not written through the link.
    // The name in the store is then a plain file again, with the right contents.
    EXPECT_EQ(orvane_test::ReadFile(decoy), "decoy");
    EXPECT_FALSE(std::filesystem::is_symlink(file));
    EXPECT_EQ(orvane_test::ReadFile(file), secret);
    struct stat st;
    // lstat looks at the name itself. stat would follow a link and report the mode of its target.
    ASSERT_EQ(lstat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(StoreFiles().size(), 1u) << "no temporary file is left";
    PcNetShutdown();
    PcNetBeginLogin();
    ASSERT_TRUE(Finish());
    EXPECT_EQ(PcNetOpStatus(), PC_NET_OP_OK);
}

// Each refusal of the store is one line that says what to do, and nothing
// goes to the master.
TEST_F(Net, ALinkedStoreFolderAndAMissingSecretAreSaidWithWhatToDo)
{
    ASSERT_TRUE(Register());
    std::string file = StoreFiles().at(0);
    std::string secret = orvane_test::ReadFile(file);
    struct Case
    {
        const char *name;
        std::function<void()> spoil;
        std::vector<const char *> said;
    };
    const std::string moved = work_.file("moved");
    const Case cases[] = {
        {"the folder is a link",
         [&] {
             // The folder is moved whole and linked back under its old name, so the secret is
             // still there with the right mode. The link alone must be the reason for the refusal.
             std::filesystem::rename(StoreFolder(), moved);
             std::filesystem::create_directory_symlink(moved, StoreFolder());
         },
         {"is a link", "mkdir -m 700"}},
        {"no secret for this master", [&] { std::filesystem::remove(file); }, {"No secret", "register a new account"}},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        c.spoil();
        PcNetShutdown();
        server_.masterFrames.clear();
        testing::internal::CaptureStderr();
        PcNetBeginLogin();
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(PcNetOpStatus(), PC_NET_OP_FAILED);
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        for (const char *text : c.said)
            EXPECT_NE(err.find(text), std::string::npos) << err;
        // The system's own error text would not tell the user what to do, so it must not appear in
        // place of the advice.
        EXPECT_EQ(err.find("Not a directory"), std::string::npos) << err;
        Settle(3);
        EXPECT_TRUE(server_.masterFrames.empty());
        std::error_code ec;
        // Puts the store back for the next case. After the first case this removes the link, and
        // the moved folder takes its name again. After the second nothing was moved, and an error
        // from the removal is ignored.
        std::filesystem::remove(StoreFolder(), ec);
        if (std::filesystem::exists(moved))
            std::filesystem::rename(moved, StoreFolder());
    }
}

// An old online.dat open to others whose secret the refused store cannot
// take is closed to others at once, with one line naming it and the reason.
TEST_F(Net, AnOldOpenFileWithItsSecretIsNarrowedWhenTheStoreIsRefused)
{
    u8 secret[32];
    for (int i = 0; i < 32; i++)
        secret[i] = (u8)(0x30 + i);
    u32 id = server_.AddAccount(kName, secret);
    const std::string text = "id = " + std::to_string(id) + "\nsecret = " + Hex(secret, 32) + "\n";
    orvane_test::WriteFile("online.dat", text);
    // The mode is set explicitly, as the umask could already have narrowed the new file and left
    // nothing to test.
    chmod("online.dat", 0644);
    std::filesystem::create_directories(StoreFolder());
    chmod(StoreFolder().c_str(), 0755);   // open to others: refused
    testing::internal::CaptureStderr();
    // The account still counts as present: the store cannot take the secret, but the old file has
    // it. Loading must then leave the file's text alone, as it is the only copy, and change no
    // more than its mode.
    EXPECT_TRUE(PcNetHasAccount());
    std::string err = testing::internal::GetCapturedStderr();
    struct stat st;
    ASSERT_EQ(stat("online.dat", &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(orvane_test::ReadFile("online.dat"), text) << "the secret stays where it is";
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find(work_.path() + "/online.dat"), std::string::npos) << err;
    EXPECT_NE(err.find("closed to others"), std::string::npos) << err;
    // The line names the file but must not quote the secret found in it.
    EXPECT_EQ(err.find(Hex(secret, 32)), std::string::npos);
}

// A master that answers every login with error 2: each registration it
// refuses this way is forgotten with its secret, and the next goes out a
// minute later at the earliest, however often it is asked for.
TEST_F(Net, AMasterRefusingEveryLoginGetsOneRegistrationAMinuteAndNoOrphans)
{
    server_.loginError = 2;
    u64 now = 5000000;
    orvane_test::StopSystemClockAt(now);
    testing::internal::CaptureStderr();
    for (int frame = 0; frame < 130 * 20; frame++)   // 130 s in frames of 50 ms
    {
        // Asks again as soon as nothing is pending, as an impatient user would. With an account it
        // logs in, which the server refuses, and without one it registers.
        if (PcNetOpStatus() != PC_NET_OP_PENDING)
        {
            if (PcNetHasAccount())
                PcNetBeginLogin();
            else
                PcNetBeginRegister(kName);
        }
        // Client and server are moved by hand here, so that each frame lasts exactly 50 ms of the
        // stopped clock. 2600 frames make 130 s, room for registrations at 0, 60 and 120 s and
        // none after.
        PcNetPump();
        server_.Step();
        now += 50;
        orvane_test::StopSystemClockAt(now);
    }
    std::string err = testing::internal::GetCapturedStderr();
    std::vector<u8> types = server_.TypesSent(true);
    EXPECT_EQ(std::count(types.begin(), types.end(), 2), 3) << "at 0, 60 and 120 s";
    EXPECT_TRUE(StoreFiles().empty()) << "no secret of a forgotten account is left";
    EXPECT_FALSE(PcNetHasAccount());
    size_t said = 0;
    // Counts the places where the text occurs by searching on from one past the last hit. The
    // attempts turned down during a wait are many, yet the wait is reported once.
    for (size_t at = err.find("registration failed"); at != std::string::npos;
         at = err.find("registration failed", at + 1))
        said++;
    EXPECT_EQ(said, 3u) << "once for each wait: " << err;
}

// --- Operations that get no answer ---

TEST_F(Net, AnOperationPending1800FramesFailsAndItsConnectionCloses)
{
    // The server reads but does not answer, so the connection is up and nothing but the frame
    // limit can end the operation.
    server_.answerMaster = false;
    testing::internal::CaptureStderr();
    PcNetBeginRegister(kName);
    server_.Pump(1799);
    EXPECT_EQ(PcNetOpStatus(), PC_NET_OP_PENDING);
    // The 1800th pump ends it. The check just before shows that 1799 are not enough.
    server_.Pump(1);
    EXPECT_EQ(PcNetOpStatus(), PC_NET_OP_FAILED);
    testing::internal::GetCapturedStderr();
    // The connection went: a new login opens a fresh one.
    server_.answerMaster = true;
    server_.masterFrames.clear();
    EXPECT_FALSE(PcNetHasAccount());
    EXPECT_TRUE(Register());
    // The list starts with 1, the message that opens a connection, so the old one was not used
    // again.
    EXPECT_EQ(server_.TypesSent(true), (std::vector<u8>{1, 2, 3, 4}));
}

TEST_F(Net, AJoinWhoseMasterClosesBeforeTheTicketFails)
{
    ASSERT_TRUE(Register());
    // The server closes the connection when message 26 comes in, so the client never gets the
    // ticket it needs for the game server.
    server_.closeMasterOn = 26;
    PcNetBeginJoin(0, 0);
    ASSERT_TRUE(Finish());
    EXPECT_EQ(PcNetOpStatus(), PC_NET_OP_FAILED);
    EXPECT_FALSE(PcNetConnected());
}

TEST_F(Net, AJoinRefusedOrUnansweredByTheGameServerFails)
{
    ASSERT_TRUE(Register());
    server_.answerGame = false;
    PcNetBeginJoin(0, 0);
    // The refusal may go out only once the game server has the join message. Before that there is
    // no game connection to send it on.
    ASSERT_TRUE(server_.PumpUntil([&] { return !server_.gameFrames.empty(); }));
    server_.SendGame(0xCF, {});
    ASSERT_TRUE(Finish());
    EXPECT_EQ(PcNetOpStatus(), PC_NET_OP_FAILED);

    testing::internal::CaptureStderr();
    PcNetBeginJoin(0, 0);
    // The second join gets no answer. The wait of 1799 pumps must run out, which PumpUntil reports
    // as false, and one more pump then fails the operation: the same limit as for the master.
    EXPECT_FALSE(server_.PumpUntil([] { return PcNetOpStatus() != PC_NET_OP_PENDING; }, 1799));
    server_.Pump(1);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(PcNetOpStatus(), PC_NET_OP_FAILED);
    EXPECT_FALSE(PcNetConnected());
}

// --- Game server ---

const PcNetPlayer *FindPlayer(u16 id)
{
    // All slots are looked at, since a free slot gives null and may lie between used ones.
    for (int i = 0; i < kPcNetMaxPlayers; i++)
        if (const PcNetPlayer *p = PcNetGetPlayer(i); p != nullptr && p->id == id)
            return p;
    return nullptr;
}

// The client's own player is not in the table: with one peer on the server the count is 1 after a
// join.
int PlayerCount()
{
    int n = 0;
    for (int i = 0; i < kPcNetMaxPlayers; i++)
        n += PcNetGetPlayer(i) != nullptr;
    return n;
}

TEST_F(Net, TheWelcomeTheJoinAndTheOtherPlayers)
{
    u16 peer = server_.AddPeer("PEER", 42);
    ASSERT_TRUE(Join());
    EXPECT_EQ(PcNetOpStatus(), PC_NET_OP_OK);
    EXPECT_STREQ(PcNetConnectedServerName(), "Loopback");
    // The join message: ticket, gender, version 1, edition.
    const NetFrame &join = server_.gameFrames.at(0);
    ASSERT_EQ(join.type, 0x40);
    // The ticket takes the first 16 bytes, and the bytes checked below follow it directly.
    ASSERT_EQ(join.payload.size(), 20u);
    EXPECT_EQ(join.payload[16], 1);
    EXPECT_EQ(join.payload[17], 1);
    EXPECT_EQ(join.payload[18], 0);
    // The welcome closed the master connection: a request logs in anew.
    server_.masterFrames.clear();
    u8 data = 0;
    PcNetMasterRequest(MSG_MAIL_COLLECT, &data, 1);
    ASSERT_TRUE(Finish());
    EXPECT_EQ(server_.TypesSent(true), (std::vector<u8>{1, 3, MSG_MAIL_COLLECT}));

    const PcNetPlayer *p = FindPlayer(peer);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->tag, 42);
    EXPECT_EQ(p->name[0], 'P');

    // The player table: 21 bytes leave the edition 0, 22 take the last byte.
    for (int edition : {-1, 3})
    {
        SCOPED_TRACE(edition);
        // The second round sends the same id again, so the client must update the player it has.
        // The edition changes from 0 to 3 and the rest stays.
        server_.SendGame(0xC1, PlayerRecord(500, edition));
        Settle();
        const PcNetPlayer *q = FindPlayer(500);
        ASSERT_NE(q, nullptr);
        EXPECT_EQ(q->game, edition < 0 ? 0 : edition);
        EXPECT_EQ(q->tag, 0x1234);
        EXPECT_EQ(q->x, 10);
        EXPECT_EQ(q->y, -2);
        EXPECT_EQ(q->flags, 0x40);
    }
    // A leave message carries just the id, low byte first: 0x01F4 is 500.
    server_.SendGame(0xC2, {0xF4, 0x01});
    Settle();
    EXPECT_EQ(FindPlayer(500), nullptr);

    // Positions go up while connected.
    PcNetSendPos(3, 4, -5, 6, 2, 1);
    Settle();
    EXPECT_EQ(server_.gameFrames.back().type, 0x41);
    // The coordinates go out as signed 16-bit numbers, low byte first: -5 is 0xFFFB and becomes FB
    // FF, 6 becomes 06 00. The other four values take one byte each.
    EXPECT_EQ(server_.gameFrames.back().payload, (std::vector<u8>{3, 4, 0xFB, 0xFF, 6, 0, 2, 1}));
}

TEST_F(Net, TheWelcomesLastPositionNeedsAll34Bytes)
{
    ASSERT_TRUE(Join());
    struct Case
    {
        size_t size;
        u8 flag;
        bool valid;
    };
    // With 33 bytes the last field is cut off, so the position is not used although its flag is
    // set. With all 34 the flag decides. The 1-byte welcome comes right after the good one, and so
    // also shows that a new welcome clears the position of the old.
    for (Case c : {Case{33, 1, false}, Case{34, 0, false}, Case{34, 1, true}, Case{1, 1, false}})
    {
        SCOPED_TRACE(c.size);
        std::vector<u8> w(c.size, 0);
        if (c.size >= 34)
        {
            w[0] = 9;
            w[26] = c.flag;
            w[27] = 3;
            // Byte 26 is the flag. The position follows it: group 3, number 7, x = 0xFFF6 = -10, y
            // = 20 and the facing 4 in byte 33, the last one needed.
            w[28] = 7;
            w[29] = 0xF6;
            w[30] = 0xFF;
            w[31] = 20;
            w[33] = 4;
        }
        else if (c.size > 26)
            w[26] = c.flag;
        server_.SendGame(0xC0, w);
        Settle();
        // These start values are in none of the messages. When the call returns false, group must
        // still hold 0xEE, so a caller's variable is left as it was.
        u8 group = 0xEE, num = 0xEE, facing = 0xEE;
        s16 x = 99, y = 99;
        EXPECT_EQ(PcNetLastPosition(&group, &num, &x, &y, &facing), c.valid);
        if (c.valid)
        {
            EXPECT_EQ(group, 3);
            EXPECT_EQ(num, 7);
            EXPECT_EQ(x, -10);
            EXPECT_EQ(y, 20);
            EXPECT_EQ(facing, 4);
        }
        else
            EXPECT_EQ(group, 0xEE);
    }
}

TEST_F(Net, TheWorldStateTakesTheBaseOddsOnlyWhenSent)
{
    ASSERT_TRUE(Join());
    EXPECT_EQ(PcNetWorldState(), nullptr);
    // The shortest valid message, 15 bytes. Its odds are 00 10, low byte first, so 0x1000. It ends
    // before the base odds, and the client then uses 8192.
    std::vector<u8> w = {2, 0x00, 0x10, PC_NET_EVENT_OUTBREAK, 1, 2, 0x19, 0x00, 5, 9, 30, 0, 0, 0, 0};
    server_.SendGame(0xCA, w);
    Settle();
    const PcNetWorld *world = PcNetWorldState();
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->shinyOdds, 0x1000);
    EXPECT_EQ(world->species, 0x19);
    EXPECT_EQ(world->percent, 30);
    EXPECT_EQ(world->baseShinyOdds, 8192);
    // Two more bytes, 00 04, bring the message to 17 and give base odds of 0x400, which replace
    // the 8192.
    w.push_back(0x00);
    w.push_back(0x04);
    server_.SendGame(0xCA, w);
    Settle();
    EXPECT_EQ(PcNetWorldState()->baseShinyOdds, 0x400);
    // A new welcome forgets it.
    server_.SendGame(0xC0, {});
    Settle();
    EXPECT_EQ(PcNetWorldState(), nullptr);
}

TEST_F(Net, ChatLinesAreShownByTheirSender)
{
    u16 peer = server_.AddPeer("PEER", 42);
    ASSERT_TRUE(Join());
    u16 me = server_.ClientPlayerId();
    // Ten characters more than a line keeps: the text is cut to 60, and the 0xFF that ends it
    // follows at index 60.
    const std::string longText(70, 'x');
    struct Case
    {
        const char *name;
        u16 sender;
        bool shown;
        bool system;
        u16 tag;
    };
    // The sender decides whether a line is shown and whose tag it gets. The client's own id is
    // matched apart from the player table, which does not hold it. A line from an id that nobody
    // has is dropped, as there is no name to show.
    const Case cases[] = {
        {"server", 0, true, true, 0},
        {"own id", me, true, false, PcNetMyTag()},
        {"known player", peer, true, false, 42},
        {"unknown id", 999, false, false, 0},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        PcChatClearLog();
        server_.SendGame(0xC3, Chat(c.sender, longText));
        Settle();
        ASSERT_EQ(PcChatLogCount(), c.shown ? 1 : 0);
        if (!c.shown)
            continue;
        const PcChatLine *line = PcChatLogLine(0);
        EXPECT_EQ(line->system, c.system);
        EXPECT_EQ(line->tag, c.tag);
        EXPECT_EQ(std::string((const char *)line->text, 60), std::string(60, 'x'));
        EXPECT_EQ(line->text[60], 0xFF);
    }
    // Guild lines carry their sender.
    PcChatClearLog();
    std::vector<u8> guild;
    // A guild line brings the sender's name and tag with it, because the sender may be on another
    // server and so not in the player table. Here the 8 name bytes are followed by tag 7 and the
    // text GO.
    Append(guild, kOtherName);
    Append(guild, std::vector<u8>{7, 0, 'G', 'O'});
    server_.SendGame(0xCB, guild);
    Settle();
    ASSERT_EQ(PcChatLogCount(), 1);
    EXPECT_TRUE(PcChatLogLine(0)->guild);
    EXPECT_EQ(PcChatLogLine(0)->tag, 7);
    EXPECT_EQ(PcChatLogLine(0)->name[0], kOtherName[0]);

    // Chat up: the first 64 bytes, nothing for an empty line.
    server_.gameFrames.clear();
    std::vector<u8> text(80, 0xBB);
    PcNetSendChat(text.data(), 80);
    PcNetSendChat(text.data(), 0);
    PcNetSendGuildChat(text.data(), 3);
    Settle();
    // Three calls make two frames: the empty line is not sent, the long one is cut from 80 to 64
    // bytes, and the guild line goes out as a type of its own, 0x48.
    ASSERT_EQ(server_.gameFrames.size(), 2u);
    EXPECT_EQ(server_.gameFrames[0].payload.size(), 64u);
    EXPECT_EQ(server_.gameFrames[1].type, 0x48);
}

TEST_F(Net, RequestsAndAnswers)
{
    EXPECT_EQ(PcNetRequestResult(), -1);   // not connected
    u16 peer = server_.AddPeer("PEER", 42);
    ASSERT_TRUE(Join());
    u16 me = server_.ClientPlayerId();

    server_.peersAccept = false;
    PcNetRequest(peer, 3);
    // The result has three values: 0 while the answer is awaited, 1 once it was accepted, and -1
    // when it was refused or there is no connection. A new request sets it back to 0, so the waits
    // below cannot end on an old answer.
    EXPECT_EQ(PcNetRequestResult(), 0);
    ASSERT_TRUE(server_.PumpUntil([] { return PcNetRequestResult() != 0; }));
    EXPECT_EQ(PcNetRequestResult(), -1);

    server_.peersAccept = true;
    PcNetRequest(peer, 1);
    ASSERT_TRUE(server_.PumpUntil([] { return PcNetRequestResult() != 0; }));
    EXPECT_EQ(PcNetRequestResult(), 1);
    EXPECT_TRUE(PcNetLinkActive());
    EXPECT_EQ(PcNetLinkKind(), 1);
    // The one who asked gets seat 0. Further down, where the peer asks and the client accepts, the
    // client gets seat 1.
    EXPECT_EQ(PcNetLinkId(), 0);
    EXPECT_EQ(PcNetLinkPlayers(), 2);

    // Two requests in one pump: the second is the one to answer.
    u16 from = 0;
    u8 kind = 0;
    EXPECT_FALSE(PcNetPollIncoming(&from, &kind));
    server_.SendGame(0xC4, {(u8)peer, 0, 1});
    // The id is 22 11, low byte first, so 0x1122. No such player is known, yet the request is
    // reported.
    server_.SendGame(0xC4, {0x22, 0x11, 2});
    Settle();
    ASSERT_TRUE(PcNetPollIncoming(&from, &kind));
    EXPECT_EQ(from, 0x1122);
    EXPECT_EQ(kind, 2);
    // Polling takes the request away, so the same one is not reported twice. The first of the two
    // does not come up again either.
    EXPECT_FALSE(PcNetPollIncoming(&from, &kind));

    // A peer asks; the answer starts a session with the peer as the parent.
    server_.PeerRequest(peer, me, 3);
    ASSERT_TRUE(server_.PumpUntil([&] { return PcNetPollIncoming(&from, &kind); }));
    EXPECT_EQ(from, peer);
    PcNetRespond(from, 1);
    // The result turns to 1 for the side that answers as well, when the session starts.
    ASSERT_TRUE(server_.PumpUntil([] { return PcNetRequestResult() == 1; }));
    EXPECT_EQ(PcNetLinkId(), 1);
    EXPECT_EQ(PcNetLinkKind(), 3);

    // The session and the result end with the connection.
    PcNetDisconnect();
    // Losing the connection during a session counts as a broken link, so a caller can tell it from
    // a session that was ended in order.
    EXPECT_TRUE(PcNetLinkBroken());
    EXPECT_FALSE(PcNetLinkActive());
    EXPECT_EQ(PcNetRequestResult(), -1);
    EXPECT_EQ(PlayerCount(), 0);
}

// Does nothing on purpose: the scene needs a callback, and an empty one leaves the pumping to the
// host loop.
void CB2_Idle(void)
{
}

TEST_F(Net, TheHostLoopPumpsOncePerFrame)
{
    ASSERT_TRUE(Join());
    server_.SendGame(0xC3, Chat(0, "FRAME"));
    orvane_test::SceneOptions scene;
    scene.callback2 = CB2_Idle;
    scene.frames = 6;
    int steps = 0;
    // The hook runs after each pump of the host loop, so counting its calls counts the pumps. It
    // also steps the server, which would otherwise not send the chat line while the scene runs.
    scene.afterPump = [&] {
        server_.Step();
        steps++;
    };
    ASSERT_FALSE(orvane_test::RunScene(scene).empty());
    EXPECT_GE(steps, 5);
    ASSERT_EQ(PcChatLogCount(), 1);
    EXPECT_EQ(PcChatLogLine(0)->text[0], 'F');
}

TEST_F(Net, AServerThatClosesEndsThePresence)
{
    server_.AddPeer("PEER", 42);
    ASSERT_TRUE(Join());
    ASSERT_EQ(PlayerCount(), 1);
    server_.CloseGameClients();
    ASSERT_TRUE(server_.PumpUntil([] { return !PcNetConnected(); }));
    EXPECT_EQ(PlayerCount(), 0);
    EXPECT_EQ(PcNetWorldState(), nullptr);
    // The connection is gone, and the call must return without harm.
    PcNetSendPos(1, 1, 1, 1, 1, 1);   // nothing to send it on
}

// --- Link relay ---

class Relay : public Net
{
protected:
    // Every relay test starts in a running session of kind 3 that the client asked for, so the
    // client has seat 0 and the peer seat 1. The links are not open yet, which is left to Connect,
    // as some tests need the time before.
    void SetUp() override
    {
        Net::SetUp();
        peer_ = server_.AddPeer("PEER", 9);
        ASSERT_TRUE(Join());
        PcNetRequest(peer_, 3);
        ASSERT_TRUE(server_.PumpUntil([] { return PcNetLinkActive() != 0; }));
    }

    // A link counts as connected when both sides have opened it, so the client opens its own side
    // and then waits for word of the peer's.
    void Connect()
    {
        PcNetLinkSetOpen(1);
        server_.PeerOpenLink(peer_, true);
        ASSERT_TRUE(server_.PumpUntil([] { return PcNetLinkConnected() != 0; }));
    }

    // Takes the waiting bundles, oldest first, until none is left. Tests also call it to empty the
    // ring before they send something new.
    std::vector<NetBundle> Drain()
    {
        std::vector<NetBundle> out;
        NetBundle b;
        while (PcNetLinkRecv(b.data()))
            out.push_back(b);
        return out;
    }

    u16 peer_ = 0;
};

TEST_F(Relay, BothSeatsGetTheSameBundlesInLockStep)
{
    Connect();
    std::vector<NetBundle> got;
    for (u16 frame = 0; frame < 3; frame++)
    {
        // A block is eight 16-bit words, 16 bytes. The frame number stands in the second word and
        // the last has a value of its own, so a bundle shows both which frame it is from and
        // whether the block is complete.
        u16 mine[8] = {0x4444, frame, 1, 2, 3, 4, 5, 0xBEEF};
        PcNetLinkSend(mine);
        if (frame != 1)
            server_.PeerSendBlock(peer_, {0x5555, frame, 0, 0, 0, 0, 0, 0x1234});
        // Waits for this frame's bundle before the next block is sent. Without it several of the
        // client's blocks could reach the server before the peer's, and the pairing checked below
        // would be a matter of timing.
        ASSERT_TRUE(server_.PumpUntil([&] {
            for (const NetBundle &b : Drain())
                got.push_back(b);
            return got.size() > frame;
        }));
    }
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got, server_.PeerBundles(peer_));
    for (u16 frame = 0; frame < 3; frame++)
    {
        // A bundle is 64 bytes, one block of 16 for each of four seats. Seat 0 starts at byte 0,
        // seat 1 at 16, and the seats from byte 32 on are empty and stay zero.
        const NetBundle &b = got[frame];
        EXPECT_EQ(b[0] | b[1] << 8, 0x4444);
        EXPECT_EQ(b[2], frame);
        EXPECT_EQ(b[14] | b[15] << 8, 0xBEEF);
        // The peer sent nothing in the middle frame, and the third block was not sent.
        EXPECT_EQ(b[16] | b[17] << 8, frame == 1 ? 0 : 0x5555);
        EXPECT_EQ(std::count(b.begin() + 32, b.end(), 0), 32);
    }
}

TEST_F(Relay, LinkFramesFillTheBlocksThatLieInThePayload)
{
    Connect();
    struct Case
    {
        const char *name;
        u8 n;
        size_t size;
        int filled;
    };
    // The number filled is the least of n, 4 and the whole blocks after the count byte. 33 bytes
    // hold (33 - 1) / 16 = 2, 32 bytes hold 1 and a piece, 97 bytes hold 6, of which the bundle
    // has room for 4. With n = 0 a bundle still arrives, all zeros.
    const Case cases[] = {
        {"n 2, 33 bytes", 2, 33, 2},
        {"n 2, 32 bytes: the second block is cut", 2, 32, 1},
        {"n 6, 97 bytes", 6, 97, 4},
        {"n 0", 0, 1, 0},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<u8> p(c.size, 0xA5);
        p[0] = c.n;
        server_.SendGame(0xC7, p);
        Settle();
        std::vector<NetBundle> got = Drain();
        ASSERT_EQ(got.size(), 1u);
        for (int i = 0; i < 4; i++)
            EXPECT_EQ(std::count(got[0].begin() + 16 * i, got[0].begin() + 16 * i + 16, 0xA5), i < c.filled ? 16 : 0)
                << "block " << i;
    }
}

TEST_F(Relay, TheOpenStateGatesTheBundlesAndIsSentOncePerChange)
{
    server_.gameFrames.clear();
    // The client's own side is closed, so this bundle must be dropped and not wait in the ring for
    // a later opening.
    server_.SendGame(0xC7, std::vector<u8>(17, 1));   // before the local side opened
    Settle();
    EXPECT_TRUE(Drain().empty());
    PcNetLinkSetOpen(1);
    // The second call changes nothing, so one message 0x47 goes out for both.
    PcNetLinkSetOpen(1);
    Settle();
    ASSERT_EQ(server_.TypesSent(false), (std::vector<u8>{0x47}));
    EXPECT_FALSE(PcNetLinkConnected());   // the peer has not opened
    server_.PeerOpenLink(peer_, true);
    ASSERT_TRUE(server_.PumpUntil([] { return PcNetLinkConnected() != 0; }));

    // A bundle that waits when the peer closes is still delivered: it is
    // what the peer sent before closing. One that waits when the peer is
    // ready again belongs to the phase before and is dropped.
    server_.SendGame(0xC7, std::vector<u8>(17, 1));
    Settle();
    server_.SendGame(0xC9, {0});
    Settle();
    EXPECT_FALSE(PcNetLinkConnected());
    EXPECT_EQ(Drain().size(), 1u);
    server_.SendGame(0xC7, std::vector<u8>(17, 1));
    Settle();
    server_.SendGame(0xC9, {1});
    Settle();
    EXPECT_TRUE(PcNetLinkConnected());
    EXPECT_TRUE(Drain().empty());

    // The close is sent with the same kind of message as the opening, its one byte now 0.
    PcNetLinkSetOpen(0);
    Settle();
    EXPECT_EQ(server_.gameFrames.back().payload, std::vector<u8>{0});
}

TEST_F(Relay, EndingTheSession)
{
    Connect();
    // The peer ends it: broken until the next session or the end.
    server_.EndSession();
    ASSERT_TRUE(server_.PumpUntil([] { return PcNetLinkBroken() != 0; }));
    EXPECT_FALSE(PcNetLinkActive());
    EXPECT_FALSE(PcNetLinkConnected());
    server_.gameFrames.clear();
    // Although no session runs any more, this call is needed to clear the broken flag, which would
    // otherwise stay up until the next session.
    PcNetLinkEnd();   // no session: nothing is sent, the flags clear
    Settle();
    EXPECT_TRUE(server_.gameFrames.empty());
    EXPECT_FALSE(PcNetLinkBroken());

    PcNetRequest(peer_, 3);
    ASSERT_TRUE(server_.PumpUntil([] { return PcNetLinkActive() != 0; }));
    // This time the session is running, so its end is sent to the server as 0x46. A session the
    // client ends itself does not count as broken.
    PcNetLinkEnd();
    Settle();
    EXPECT_EQ(server_.TypesSent(false).back(), 0x46);
    EXPECT_FALSE(PcNetLinkActive());
    EXPECT_FALSE(PcNetLinkBroken());
}

TEST_F(Relay, ASessionOutside2To4PlayersIsRefused)
{
    PcNetLinkEnd();
    struct Case
    {
        u8 id, players;
        bool active;
    };
    // A session needs 2 to 4 players and an id below their number, counted from 0. So 2 of 2 is
    // refused, while 3 of 4 and 1 of 2 are the highest ids that fit.
    for (Case c : {Case{0, 1, false}, Case{0, 5, false}, Case{2, 2, false}, Case{3, 4, true}, Case{1, 2, true}})
    {
        SCOPED_TRACE(testing::Message() << (int)c.id << " of " << (int)c.players);
        // Ends what an accepted case has started. Otherwise a refused one after it would still
        // find a link active.
        PcNetLinkEnd();
        testing::internal::CaptureStderr();
        server_.SendGame(0xC6, {c.id, c.players, 3, 0, 0});
        Settle();
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(PcNetLinkActive(), c.active);
        EXPECT_EQ(err.empty(), c.active) << err;
        if (c.active)
        {
            EXPECT_EQ(PcNetLinkId(), c.id);
        }
    }
}

TEST_F(Relay, AFullRingBreaksTheSessionAndKeepsWhatArrived)
{
    Connect();
    server_.gameFrames.clear();
    testing::internal::CaptureStderr();
    // One bundle more than the ring holds, with no receive between them. Each is filled with its
    // own number, so the kept ones can be told apart, and byte 0 is then set to 1 as the count of
    // blocks.
    for (int i = 0; i < kPcNetRingSize + 1; i++)
    {
        std::vector<u8> p(17, (u8)i);
        p[0] = 1;
        server_.SendGame(0xC7, p);
    }
    Settle(10);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(PcNetLinkBroken());
    EXPECT_FALSE(PcNetLinkActive());
    EXPECT_NE(err.find("ring"), std::string::npos) << err;
    // The client tells the server that it gives the session up, so the peer is not left waiting
    // for its blocks.
    EXPECT_EQ(server_.TypesSent(false), (std::vector<u8>{0x46}));
    std::vector<NetBundle> got = Drain();
    ASSERT_EQ(got.size(), (size_t)kPcNetRingSize);
    // The last one kept is number size - 1: the bundle that found no room was dropped, and none of
    // the earlier ones was overwritten. They can be read after the break.
    EXPECT_EQ(got.back()[0], kPcNetRingSize - 1);
}

TEST_F(Relay, ACommandThatFindsTheQueueFullBreaksTheSession)
{
    Connect();
    testing::internal::CaptureStderr();
    u16 block[8] = {1};
    // There is no pump in this loop, so nothing leaves the output queue and it must fill up. The
    // loop ends when the session breaks; the 4000 is there to end it if that never happens.
    for (int i = 0; i < 4000 && PcNetLinkActive(); i++)
        PcNetLinkSend(block);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(PcNetLinkBroken());
    EXPECT_NE(err.find("queue"), std::string::npos) << err;
}

TEST_F(Relay, LinkErrorsAreAppendedToTheLogButNeverThroughALink)
{
    PcNetLogLinkError(0x1234, 2, 3, 4, 5, 6);
    PcNetLogLinkError(1, 0, 0, 0, 0, 0);
    // The second call adds to the file and does not replace it. The status is written as eight hex
    // digits, and net=1 broken=0 is the state of the fixture's running session.
    EXPECT_EQ(orvane_test::ReadFile("linkerr.log"),
              "link error: status=00001234 state=2 send=3 recv=4 lag=5 queueFull=6 net=1 broken=0\n"
              "link error: status=00000001 state=0 send=0 recv=0 lag=0 queueFull=0 net=1 broken=0\n");
    std::filesystem::remove("linkerr.log");
    orvane_test::WriteFile("target", "kept");
    // A link stands where the log should be. The entry is then given up, and the file it points to
    // keeps its text.
    std::filesystem::create_symlink("target", "linkerr.log");
    PcNetLogLinkError(1, 0, 0, 0, 0, 0);
    EXPECT_EQ(orvane_test::ReadFile("target"), "kept");
}

// --- Hostile servers ---

TEST_F(Net, AFloodingServerLeavesTheTablesInSize)
{
    ASSERT_TRUE(Join());
    // 64 KiB of new players in one go: the table keeps 64.
    std::vector<u8> flood;
    // A record with its edition has 22 bytes and makes a frame of 25, so 2621 frames fit in 64
    // KiB. Each has a new id, so none of them can reuse a player's slot.
    for (u16 id = 1000; flood.size() + 25 <= 65536; id++)
    {
        std::vector<u8> f = FrameBytes(0xC1, PlayerRecord(id, 1));
        Append(flood, f);
    }
    server_.SendGameRaw(flood);
    Settle(20);
    EXPECT_EQ(PlayerCount(), kPcNetMaxPlayers);
    EXPECT_TRUE(PcNetConnected());

    // 10,000 chat lines: the log keeps 8.
    for (int i = 0; i < 10000; i++)
        server_.SendGame(0xC3, Chat(0, "FLOOD" + std::to_string(i)));
    Settle(60);
    EXPECT_EQ(PcChatLogCount(), 8);
    EXPECT_EQ(std::string((const char *)PcChatLogLine(7)->text, 9), "FLOOD9999");

    // A frame cut short, then the socket closes: lost, nothing half-handled.
    std::vector<u8> cut = FrameBytes(0xC1, PlayerRecord(7, 1));
    // The length still announces 23 bytes after itself, but 8 of them come before the close. The
    // player in it must not appear, and the table is emptied with the connection.
    cut.resize(10);
    server_.SendGameRaw(cut);
    server_.CloseGameClients();
    ASSERT_TRUE(server_.PumpUntil([] { return !PcNetConnected(); }));
    EXPECT_EQ(PlayerCount(), 0);
}

TEST_F(Net, AHostileMasterCannotReplaceTheAccount)
{
    ASSERT_TRUE(Register());
    std::string dat = orvane_test::ReadFile("online.dat");
    // The client is logged in and has nothing pending. An answer is accepted while the operation
    // it belongs to is under way, so these three change neither the files nor the status left by
    // the register.
    server_.SendMaster(0x81, {9, 9, 9, 9, 1, 0});   // a registration nobody asked for
    server_.SendMaster(0x90, std::vector<u8>(16, 1));   // a ticket without a join
    server_.SendMaster(0x86, std::vector<u8>(10, 1));   // a reply without a request
    Settle();
    EXPECT_EQ(orvane_test::ReadFile("online.dat"), dat);
    EXPECT_FALSE(PcNetConnected());
    // Both pointers may be null when the caller wants to know just the length, and 0 means that
    // there is no reply.
    EXPECT_EQ(PcNetMasterReply(nullptr, nullptr), 0);
    EXPECT_EQ(PcNetOpStatus(), PC_NET_OP_OK);
}

TEST_F(Net, AnUnwritableAccountFileIsSaidOnce)
{
    // A folder of that name makes the write fail whatever the user's rights are, where a mode of
    // read-only would not stop root.
    std::filesystem::create_directory("online.dat");   // cannot be replaced
    testing::internal::CaptureStderr();
    ASSERT_TRUE(Register());
    std::string err = testing::internal::GetCapturedStderr();
    // The register saves the account while it runs, and the failure is reported by one line that
    // names the file. The register itself still succeeds.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("online.dat"), std::string::npos);
    EXPECT_TRUE(PcNetHasAccount());   // kept for this run
}

}   // namespace
