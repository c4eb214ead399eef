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
#include "pc_clock.h"
#include "pc_net.h"
#include "pc_settings.h"
#include "temp_dir.h"
#include "test_support.h"

namespace {

using orvane_test::NetBundle;
using orvane_test::NetFrame;
using orvane_test::OnlineServer;

constexpr u8 kName[8] = {0xBB, 0xBC, 0xBD, 0xBE, 0xFF, 0xFF, 0xFF, 0xFF};
constexpr u8 kOtherName[8] = {0xC1, 0xC2, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

std::vector<u8> FrameBytes(u8 type, const std::vector<u8> &payload)
{
    std::vector<u8> f = {(u8)((payload.size() + 1) & 0xFF), (u8)((payload.size() + 1) >> 8), type};
    f.insert(f.end(), payload.begin(), payload.end());
    return f;
}

std::vector<u8> Chat(u16 sender, const std::string &text)
{
    std::vector<u8> p = {(u8)sender, (u8)(sender >> 8)};
    p.insert(p.end(), text.begin(), text.end());
    return p;
}

// A player record of S_PLAYER: 21 bytes, and the edition byte when given.
std::vector<u8> PlayerRecord(u16 id, int edition = -1)
{
    std::vector<u8> p = {(u8)id, (u8)(id >> 8)};
    p.insert(p.end(), kOtherName, kOtherName + 8);
    p.insert(p.end(), {0x34, 0x12, 1, 3, 4, 10, 0, 0xFE, 0xFF, 2, 0x40});
    if (edition >= 0)
        p.push_back((u8)edition);
    return p;
}

std::string Hex(const u8 *data, size_t n)
{
    std::string s;
    char part[3];
    for (size_t i = 0; i < n; i++)
    {
        snprintf(part, sizeof(part), "%02x", data[i]);
        s += part;
    }
    return s;
}

class Net : public testing::Test
{
protected:
    void SetUp() override
    {
        work_.Enter();
        PcNetResetForTest();
        PcChatClearLog();
        PcClockUseSystem();
        gPcSettings = kPcSettingsDefaults;
        server_.WriteOnlineIni();
    }

    void TearDown() override
    {
        PcNetResetForTest();
        PcClockUseSystem();
        gPcSettings = kPcSettingsDefaults;
    }

    bool Finish() { return server_.PumpUntil([] { return PcNetOpStatus() != PC_NET_OP_PENDING; }); }

    bool Register()
    {
        PcNetBeginRegister(kName);
        return Finish() && PcNetOpStatus() == PC_NET_OP_OK;
    }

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
        PcNetBeginJoin(0, 1);
        return server_.PumpUntil([] { return PcNetConnected(); });
    }

    // Lets the server's last frames arrive and be handled.
    void Settle(int frames = 5) { server_.Pump(frames); }

    std::string StoreFolder() const { return work_.path() + "/data/orvane/accounts"; }
    std::vector<std::string> StoreFiles() const
    {
        std::vector<std::string> files;
        std::error_code ec;
        for (const auto &e : std::filesystem::directory_iterator(StoreFolder(), ec))
            files.push_back(e.path().string());
        return files;
    }

    orvane_test::TempDir work_;
    orvane_test::DataHome data_{work_.path() + "/data"};
    OnlineServer server_;
};

// --- Framing ---

TEST_F(Net, AFrameArrivingInPiecesIsHandledOnceWhenItsLastByteArrives)
{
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
        bytes.insert(bytes.end(), f.begin(), f.end());
    }
    server_.SendGameRaw(bytes);
    server_.Step();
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
        PcNetResetForTest();
        PcChatClearLog();
        ASSERT_TRUE(Join());
        std::vector<u8> bytes = {(u8)c.length, (u8)(c.length >> 8), 0xC3, 0, 0};
        if (c.length > 3)
            bytes.resize((size_t)c.length + 2, 'X');
        std::vector<u8> after = FrameBytes(0xC3, Chat(0, "Z"));
        bytes.insert(bytes.end(), after.begin(), after.end());
        testing::internal::CaptureStderr();
        server_.SendGameRaw(bytes);
        Settle(30);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(PcNetConnected(), !c.lost);
        EXPECT_EQ(PcChatLogCount(), c.lost ? 0 : 2);
        EXPECT_EQ(err.find("length") != std::string::npos, c.lost) << err;
    }
}

TEST_F(Net, TheOutputQueueTakesAFrameThatEndsExactlyAtItsEndAndDropsOneByteMore)
{
    for (int last : {6, 7})
    {
        SCOPED_TRACE(last);
        PcNetResetForTest();
        ASSERT_TRUE(PcNetHasAccount() || Register());
        PcNetBeginLogin();
        ASSERT_TRUE(Finish());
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
    FullListener()
    {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd_, (sockaddr *)&addr, sizeof(addr));
        listen(fd_, 0);
        socklen_t len = sizeof(addr);
        getsockname(fd_, (sockaddr *)&addr, &len);
        port_ = ntohs(addr.sin_port);
        for (int i = 0; i < 4; i++)
        {
            int s = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            connect(s, (sockaddr *)&addr, sizeof(addr));
            fillers_.push_back(s);
        }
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
    PcClockSetForTest(50000);
    PcNetBeginLogin();
    ASSERT_EQ(PcNetOpStatus(), PC_NET_OP_PENDING);
    PcClockSetForTest(50000 + 5999);
    PcNetPump();
    EXPECT_EQ(PcNetOpStatus(), PC_NET_OP_PENDING);
    PcClockSetForTest(50000 + 6000);
    PcNetPump();
    EXPECT_EQ(PcNetOpStatus(), PC_NET_OP_FAILED);
}

TEST_F(Net, APeerThatClosesIsSeenDeadInTheNextPumpWithOutputQueued)
{
    ASSERT_TRUE(Register());
    server_.CloseMasterClients();
    server_.Step();
    usleep(5000);
    u8 data[4] = {1, 2, 3, 4};
    PcNetMasterRequest(MSG_FRIEND_LIST, data, 4);   // queued on the logged-in connection
    ASSERT_EQ(PcNetOpStatus(), PC_NET_OP_PENDING);
    PcNetPump();
    EXPECT_EQ(PcNetOpStatus(), PC_NET_OP_FAILED);
}

TEST_F(Net, ShortPayloadsAreDroppedWithOneLinePerConnectionAndType)
{
    ASSERT_TRUE(Join());
    testing::internal::CaptureStderr();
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
    EXPECT_TRUE(PcNetConnected());
}

// --- Master server and account ---

TEST_F(Net, RegisterLoginAndRenameAsTheServerSeesThem)
{
    ASSERT_TRUE(Register());
    EXPECT_EQ(server_.TypesSent(true), (std::vector<u8>{1, 2, 3, 4}));
    ASSERT_EQ(server_.accounts.size(), 1u);
    EXPECT_EQ(memcmp(server_.accounts[0].name, kName, 8), 0);
    EXPECT_EQ(PcNetMyTag(), server_.accounts[0].tag);
    EXPECT_EQ(PcNetServerCount(), 2);

    server_.masterFrames.clear();
    PcNetBeginRename(kOtherName);   // logged in: the rename alone
    ASSERT_TRUE(Finish());
    EXPECT_EQ(PcNetOpStatus(), PC_NET_OP_OK);
    EXPECT_EQ(server_.TypesSent(true), (std::vector<u8>{7, 4}));
    EXPECT_EQ(memcmp(server_.accounts[0].name, kOtherName, 8), 0);
    EXPECT_EQ(memcmp(PcNetMyName(), kOtherName, 8), 0);

    // A new run: the account comes from the files, a login goes first.
    PcNetResetForTest();
    server_.masterFrames.clear();
    ASSERT_TRUE(PcNetHasAccount());
    PcNetBeginRename(kName);
    ASSERT_TRUE(Finish());
    EXPECT_EQ(PcNetOpStatus(), PC_NET_OP_OK);
    EXPECT_EQ(server_.TypesSent(true), (std::vector<u8>{1, 3, 7, 4}));
    EXPECT_EQ(memcmp(server_.accounts[0].name, kName, 8), 0);

    PcNetResetForTest();
    server_.masterFrames.clear();
    PcNetBeginLogin();
    ASSERT_TRUE(Finish());
    EXPECT_EQ(PcNetOpStatus(), PC_NET_OP_OK);
    EXPECT_EQ(server_.TypesSent(true), (std::vector<u8>{1, 3, 4}));
    EXPECT_EQ(memcmp(PcNetMyName(), kName, 8), 0);

    // online.dat: the account lines, no secret, only the user may read it.
    std::string dat = orvane_test::ReadFile("online.dat");
    char expected[256];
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
    EXPECT_EQ(type, 0x84);
    EXPECT_EQ(memcmp(data, reply.data(), 4096), 0);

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
        std::vector<u8> record(94, 'N');
        record[88] = 1;
        record[89] = 0;
        record[90] = (u8)(10 + i);
        record[91] = 0;
        list.insert(list.end(), record.begin(), record.end());
    }
    list.insert(list.end(), 20, 'P');
    server_.SendMaster(0x83, list);
    Settle();
    ASSERT_EQ(PcNetServerCount(), 2);
    EXPECT_EQ(std::string(PcNetServerName(1)), std::string(24, 'N'));
    EXPECT_EQ(PcNetServerPlayers(1), 11);
    EXPECT_EQ(PcNetServerRegion(0), 0);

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
        PcNetResetForTest();
        std::filesystem::remove("online.ini");
        if (!c.ini.empty())
            orvane_test::WriteFile("online.ini", c.ini);
        gPcSettings = kPcSettingsDefaults;
        snprintf(gPcSettings.online_master, sizeof(gPcSettings.online_master), "%s",
                 c.ini.empty() ? ("127.0.0.1:" + port).c_str() : "127.0.0.1:1");
        PcNetBeginLogin();
        Finish();
        EXPECT_EQ(PcNetOpStatus(), c.reaches ? PC_NET_OP_OK : PC_NET_OP_FAILED);
    }
}

TEST_F(Net, AnAccountOfId0LogsInWithoutAnyTraffic)
{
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
    orvane_test::WriteFile("online.dat.old", "older");
    server_.accounts.clear();   // the master forgot it
    PcNetResetForTest();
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
    u32 id = server_.AddAccount(kName, secret);
    orvane_test::WriteFile("online.dat", "# old\nid = " + std::to_string(id) + "\ntag = 7\nsecret = " +
                                             Hex(secret, 32) + "\nname = " + Hex(kName, 8) + "\n");
    ASSERT_TRUE(PcNetHasAccount());
    std::string dat = orvane_test::ReadFile("online.dat");
    EXPECT_EQ(dat.find("secret"), std::string::npos) << dat;
    ASSERT_EQ(StoreFiles().size(), 1u);
    EXPECT_EQ(orvane_test::ReadFile(StoreFiles()[0]), std::string((const char *)secret, 32));

    PcNetResetForTest();   // a new run logs in with the stored secret
    PcNetBeginLogin();
    ASSERT_TRUE(Finish());
    EXPECT_EQ(PcNetOpStatus(), PC_NET_OP_OK);
}

TEST_F(Net, ASecretLineKeepsTheGroupsBeforeTheFirstBadOne)
{
    u8 secret[32] = {};
    for (int i = 0; i < 10; i++)
        secret[i] = (u8)(i * 17);
    u32 id = server_.AddAccount(kName, secret);
    orvane_test::WriteFile("online.dat",
                           "id = " + std::to_string(id) + "\nsecret = " + Hex(secret, 10) + "zz0102\n");
    PcNetBeginLogin();
    ASSERT_TRUE(Finish());
    EXPECT_EQ(PcNetOpStatus(), PC_NET_OP_OK);
}

// --- The secret ---

std::vector<std::string> FilesUnder(const std::string &root)
{
    std::vector<std::string> files;
    for (const auto &e : std::filesystem::recursive_directory_iterator(root))
        if (e.is_regular_file())
            files.push_back(e.path().string());
    return files;
}

TEST_F(Net, TheSecretAndTicketAreNeverWrittenOrSaidOutsideTheStore)
{
    testing::internal::CaptureStderr();
    ASSERT_TRUE(Join());
    PcNetResetForTest();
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
    std::vector<std::string> secrets = {secret, Hex((const u8 *)secret.data(), 32), ticketRaw,
                                        Hex(ticket.data(), 16)};
    std::vector<std::string> store = StoreFiles();
    ASSERT_EQ(store.size(), 1u);
    for (const std::string &file : FilesUnder(work_.path()))
    {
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
        std::filesystem::remove(file);
        orvane_test::WriteFile(file, secret);
        chmod(file.c_str(), 0600);
        chmod(StoreFolder().c_str(), 0700);
        c.spoil();
        PcNetResetForTest();
        server_.masterFrames.clear();
        testing::internal::CaptureStderr();
        PcNetBeginLogin();
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(PcNetOpStatus(), PC_NET_OP_FAILED);
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        Settle(3);
        EXPECT_TRUE(server_.masterFrames.empty());
    }
}

// --- Operations that get no answer ---

TEST_F(Net, AnOperationPending1800FramesFailsAndItsConnectionCloses)
{
    server_.answerMaster = false;
    testing::internal::CaptureStderr();
    PcNetBeginRegister(kName);
    server_.Pump(1799);
    EXPECT_EQ(PcNetOpStatus(), PC_NET_OP_PENDING);
    server_.Pump(1);
    EXPECT_EQ(PcNetOpStatus(), PC_NET_OP_FAILED);
    testing::internal::GetCapturedStderr();
    // The connection went: a new login opens a fresh one.
    server_.answerMaster = true;
    server_.masterFrames.clear();
    EXPECT_FALSE(PcNetHasAccount());
    EXPECT_TRUE(Register());
    EXPECT_EQ(server_.TypesSent(true), (std::vector<u8>{1, 2, 3, 4}));
}

TEST_F(Net, AJoinWhoseMasterClosesBeforeTheTicketFails)
{
    ASSERT_TRUE(Register());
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
    ASSERT_TRUE(server_.PumpUntil([&] { return !server_.gameFrames.empty(); }));
    server_.SendGame(0xCF, {});
    ASSERT_TRUE(Finish());
    EXPECT_EQ(PcNetOpStatus(), PC_NET_OP_FAILED);

    testing::internal::CaptureStderr();
    PcNetBeginJoin(0, 0);
    EXPECT_FALSE(server_.PumpUntil([] { return PcNetOpStatus() != PC_NET_OP_PENDING; }, 1799));
    server_.Pump(1);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(PcNetOpStatus(), PC_NET_OP_FAILED);
    EXPECT_FALSE(PcNetConnected());
}

}   // namespace
