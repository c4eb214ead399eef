// The adapter command layer: request packets, refusals, timeouts and the
// wait that cannot hang.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "link/libwlx_stwi.h"
#include "vnt/hardware.h"
#include "wlx_air.h"

using namespace orvane_test;

namespace {

struct MasterCall
{
    u8 command;
    u16 result;
};
// The callback registered with the library is a plain function without a context argument, so the
// calls it records are kept at file scope and SetUp empties them before each test.
std::vector<MasterCall> sMasterCalls;

void RecordMaster(u8 command, u16 result)
{
    sMasterCalls.push_back({command, result});
}

class StwiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WlxAirReset();
        sMasterCalls.clear();
        STWI_set_Callback_M(RecordMaster);
    }
    void TearDown() override { WlxAirRemove(); }
};

// Builds the header word of a request: tag in the upper half, payload length in words in bits 8 to
// 15, command in bits 0 to 7. Six payload words for command 0x16 give 0x0616 in the lower half.
u32 Word0(u8 command, u8 words)
{
    return ((u32)STWI_PACKET_TAG << 16) | ((u32)words << 8) | command;
}

struct RequestCase
{
    const char *name;
    std::function<void()> send;
    u8 command;
    std::vector<u32> payload;
};

TEST_F(StwiTest, RequestsCarryTheirCodeLengthAndPayload)
{
    static const u8 kName[13] = {'G', 'A', 'M', 'E', 'N', 'A', 'M', 'E', 'T', 'E', 'X', 'T', '!'};
    static const u8 kUser[8] = {'U', 'S', 'E', 'R', 'N', 'A', 'M', 'E'};
    // Static, like the two names, so that the captureless lambdas below can use it. The 29 words
    // hold 116 bytes and each has its own value, so a shifted or repeated word shows up.
    static u32 frame[29];
    for (u32 i = 0; i < 29; i++)
        frame[i] = 0x01010101u * (i + 1);
    // Packs characters in memory order, which is how the names lie in the packet. On the
    // little-endian layout expected here, "GA" becomes 0x4147 in the upper half of the first word,
    // above the serial number.
    auto bytes = [](const char *s, size_t n) {
        u32 w = 0;
        memcpy(&w, s, n);
        return w;
    };
    // Data lengths in bytes round up to whole words: 1 and 4 bytes take one word, 5 bytes take
    // two. 116 bytes would need 29 words, but 28 is the most a request carries, so the last word
    // is dropped. The 13-byte game name is padded with one zero, which makes the configuration 2 +
    // 14 + 8 = 24 bytes, or six words.
    const RequestCase kCases[] = {
        {"game config", [] { STWI_send_GameConfigREQ(0x8123, kName, kUser); }, 0x16,
         {0x41470000u | 0x8123, bytes("MENA", 4), bytes("METE", 4), bytes("XT!\0", 4), bytes("USER", 4),
          bytes("NAME", 4)}},
        {"system config", [] { STWI_send_SystemConfigREQ(0x3D, 4, 32); }, 0x17, {32u | (4u << 8) | (0x3Du << 16)}},
        {"connect start", [] { STWI_send_CP_StartREQ(0x2A01); }, 0x1F, {0x2A01}},
        {"data of 1 byte", [] { STWI_send_DataTxREQ(frame, 1); }, 0x24, {frame[0]}},
        {"data of 4 bytes", [] { STWI_send_DataTxREQ(frame, 4); }, 0x24, {frame[0]}},
        {"data of 5 bytes", [] { STWI_send_DataTxREQ(frame, 5); }, 0x24, {frame[0], frame[1]}},
        {"data of 116 bytes", [] { STWI_send_DataTxREQ(frame, 116); }, 0x24,
         std::vector<u32>(frame, frame + 28)},
        {"recovery start", [] { STWI_send_CPR_StartREQ(0x1111, 0x2222, 0x5); }, 0x32, {0x11112222u, 5}},
        {"plain command", [] { STWI_send_SC_PollingREQ(); }, 0x1A, {}},
    };
    for (const RequestCase &c : kCases)
    {
        SCOPED_TRACE(c.name);
        // Emptied for each case so that entry 0 below belongs to the request just sent.
        gWlxAir.seen.clear();
        c.send();
        ASSERT_EQ(gWlxAir.seen.size(), 1u);
        const WlxSeenCommand &seen = gWlxAir.seen[0];
        EXPECT_EQ(STWI_TxPacket()->wlxPacket32.command, Word0(c.command, (u8)c.payload.size()));
        EXPECT_EQ(PC_REG32(0x120), Word0(c.command, (u8)c.payload.size()));
        ASSERT_EQ(seen.words, c.payload.size());
        for (size_t i = 0; i < c.payload.size(); i++)
            EXPECT_EQ(seen.payload[i], c.payload[i]) << "word " << i;
        // The stand-in ended it: reply code, nothing running, the callback told.
        EXPECT_EQ(STWI_RxPacket()->wlxPacket8[0], (u8)(c.command + 0x80));
        EXPECT_EQ(gSTWIStatus->sending, 0);
        ASSERT_FALSE(sMasterCalls.empty());
        EXPECT_EQ(sMasterCalls.back().command, c.command);
        EXPECT_EQ(sMasterCalls.back().result, 0);
    }
}

// A refusal must still reach the callback, exactly once, with the same error that
// STWI_read_status(0) gives, or a caller waiting for the callback would never learn of it.
TEST_F(StwiTest, RefusedCommandsReportTheirErrorAndSendNothing)
{
    const struct
    {
        const char *name;
        std::function<void()> arrange;
        u16 error;
    } kCases[] = {
        {"interrupts disabled", [] { REG_IME = 0; }, STWI_ERROR_NO_INTERRUPTS},
        {"a command running",
         [] {
             // Holds the reply back until somebody polls, so the first command is still running
             // when the second one arrives.
             gWlxAir.stations[0].answerOnPoll = true;
             STWI_send_SystemStatusREQ();
         },
         STWI_ERROR_BUSY},
        {"adapter holds the clock", [] { STWI_set_MS_mode(0); }, STWI_ERROR_NOT_MASTER},
    };
    for (const auto &c : kCases)
    {
        SCOPED_TRACE(c.name);
        WlxAirReset();
        STWI_set_Callback_M(RecordMaster);
        c.arrange();
        // Counted after arrange, because the busy case has by then sent a command of its own.
        size_t seenBefore = gWlxAir.seen.size();
        sMasterCalls.clear();
        STWI_send_LinkStatusREQ();
        EXPECT_EQ(gWlxAir.seen.size(), seenBefore);
        EXPECT_EQ(STWI_read_status(0), c.error);
        ASSERT_EQ(sMasterCalls.size(), 1u);
        EXPECT_EQ(sMasterCalls[0].command, 0x11);
        EXPECT_EQ(sMasterCalls[0].result, c.error);
        // This holds in the busy case too: refusing the second command also clears the flag the
        // first one had set.
        EXPECT_EQ(gSTWIStatus->sending, 0);
    }
}

TEST_F(StwiTest, ThreeTimeoutsEndTheCommandWithError1)
{
    const struct
    {
        u8 command;
        std::function<void()> send;
        // The state left after the failure: 4 for the ordinary command, 0 for the three change
        // commands.
        s32 state;
    } kCases[] = {
        {0x11, [] { STWI_send_LinkStatusREQ(); }, 4},
        {0x25, [] { STWI_send_DataTxAndChangeREQ(nullptr, 4); }, 0},
        {0x27, [] { STWI_send_MS_ChangeREQ(); }, 0},
        {0x37, [] { STWI_send_ResumeRetransmitAndChangeREQ(); }, 0},
    };
    for (const auto &c : kCases)
    {
        SCOPED_TRACE(c.command);
        WlxAirReset();
        STWI_set_Callback_M(RecordMaster);
        sMasterCalls.clear();
        gWlxAir.stations[0].mute = true;
        c.send();
        // The timer must be armed by the send itself; the calls through gIntrTable[2] then play
        // its expiry by hand.
        ASSERT_EQ(gSTWIStatus->timerState, 1u);
        gIntrTable[2]();
        gIntrTable[2]();
        EXPECT_EQ(gSTWIStatus->sending, 1) << "two timeouts restart the command";
        EXPECT_TRUE(sMasterCalls.empty());
        gIntrTable[2]();
        // The first send plus two restarts. The third expiry gives up without sending again.
        EXPECT_EQ(WlxAirCount(0, c.command), 3);
        EXPECT_EQ(gSTWIStatus->sending, 0);
        EXPECT_EQ(STWI_read_status(0), STWI_ERROR_FAILED);
        EXPECT_EQ(gSTWIStatus->state, c.state);
        ASSERT_EQ(sMasterCalls.size(), 1u);
        EXPECT_EQ(sMasterCalls[0].command, c.command);
        EXPECT_EQ(sMasterCalls[0].result, STWI_ERROR_FAILED);
    }
}

TEST_F(StwiTest, TheLongTimeoutHandsTheClockToTheAdapter)
{
    gWlxAir.stations[0].mute = true;
    STWI_send_LinkStatusREQ();
    // Replaces the timeout the send had armed. With this one a single expiry is enough to leave
    // the command, where the ordinary timeout takes three, and the slave callback hears of it as
    // 0xFF.
    STWI_set_timer(100);
    gIntrTable[2]();
    EXPECT_EQ(gSTWIStatus->state, 5);
    EXPECT_EQ(gSTWIStatus->timerActive, 1);
    EXPECT_EQ(PC_REG16(REG_OFFSET_SIOCNT), 0x5082);
    ASSERT_FALSE(gWlxAir.slaveCalls.empty());
    EXPECT_EQ(gWlxAir.slaveCalls.back().command, 0xFF);
}

// The wait has two ways out: the reply arrives while it polls, or it ends the command itself with
// an error. The first must print nothing, the second exactly one line.
TEST_F(StwiTest, WaitingAnswersAPendingCommandOrEndsOneNobodyAnswers)
{
    gWlxAir.stations[0].answerOnPoll = true;
    STWI_send_SystemStatusREQ();
    EXPECT_EQ(gSTWIStatus->sending, 1);
    testing::internal::CaptureStderr();
    EXPECT_EQ(STWI_poll_CommandEnd(), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(sMasterCalls.back().result, 0);

    gWlxAir.stations[0].answerOnPoll = false;
    gWlxAir.stations[0].mute = true;
    STWI_send_SystemStatusREQ();
    testing::internal::CaptureStderr();
    EXPECT_EQ(STWI_poll_CommandEnd(), STWI_ERROR_FAILED);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(gSTWIStatus->sending, 0);
    // The timer has to stop along with the command, since a later expiry would otherwise act on a
    // command that has already ended.
    EXPECT_EQ(gSTWIStatus->timerState, 0u);
    EXPECT_EQ(sMasterCalls.back().command, 0x13);
    EXPECT_EQ(sMasterCalls.back().result, STWI_ERROR_FAILED);
}

}   // namespace
