// The adapter identification handshake, with the partner's words written
// into the serial data register before each exchange.
#include <gtest/gtest.h>

#include "link/libwlx_sio32id.h"
#include "vnt/hardware.h"
#include "wlx_air.h"

using namespace orvane_test;

namespace {

// One register carries both directions: Partner fills it before an exchange, and after Sio32IDIntr
// the tests read this side's answer back from it.
#define SIODATA32 PC_REG32(0x120)

class Sio32IdTest : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        WlxAirReset();
        Sio32IDInit();
        // Role and state are written by hand after the init call, so the tests can drive
        // Sio32IDIntr directly instead of reaching state 1 through Sio32IDMain.
        gWlxSIO32Id.MS_mode = GetParam() ? 1 : 0;
        gWlxSIO32Id.state = 1;
    }
    void TearDown() override { WlxAirRemove(); }

    bool master() const { return GetParam(); }
    // What the partner puts on the wire: its word in its half, the
    // complement half in the other.
    void Partner(u16 word, u16 complement)
    {
        // A master keeps its own word in the low half, so the partner's word goes high; for a
        // slave the halves swap. As master, word 0x7A5C with complement 0x1234 gives 0x7A5C1234.
        SIODATA32 = master() ? ((u32)word << 16) | complement : ((u32)complement << 16) | word;
    }
    u16 OwnHalf() const { return master() ? (u16)SIODATA32 : (u16)(SIODATA32 >> 16); }
    u16 ComplementHalf() const { return master() ? (u16)(SIODATA32 >> 16) : (u16)SIODATA32; }
};

TEST_P(Sio32IdTest, FourAgreedWordsThenTheIdentity)
{
    gWlxSIO32Id.send_id = Sio32ConnectionData[0];
    u16 previous = 0;
    for (int step = 0; step < 4; step++)
    {
        // Each word travels with the complement of the one before it: step 2 brings word 2 and the
        // inverse of word 1. Step 0 has no predecessor and brings 0.
        Partner(Sio32ConnectionData[step], step == 0 ? 0 : (u16)~previous);
        Sio32IDIntr();
        previous = Sio32ConnectionData[step];
        EXPECT_EQ(gWlxSIO32Id.count, step + 1);
        EXPECT_EQ(ComplementHalf(), (u16)~previous);
        EXPECT_EQ(gWlxSIO32Id.lastId, 0);
    }
    EXPECT_EQ(OwnHalf(), WLX_SIO32_IDENTITY) << "after four steps this side sends its identity";
    Partner(0x7A5C, (u16)~previous);
    Sio32IDIntr();
    EXPECT_EQ(gWlxSIO32Id.lastId, 0x7A5C);
    EXPECT_EQ(Sio32IDMain(), 0x7A5C);
    EXPECT_EQ(gWlxSIO32Id.state, 2);
}

TEST_P(Sio32IdTest, AWrongComplementRestartsWithTheResetWord)
{
    gWlxSIO32Id.send_id = Sio32ConnectionData[0];
    Partner(Sio32ConnectionData[0], 0);
    Sio32IDIntr();
    Partner(Sio32ConnectionData[1], 0x1234);   // not ~word 0
    Sio32IDIntr();
    EXPECT_EQ(gWlxSIO32Id.count, 0);
    EXPECT_EQ(OwnHalf(), WLX_SIO32_RESET_WORD);
    EXPECT_EQ(gWlxSIO32Id.lastId, 0);
}

TEST_P(Sio32IdTest, AWordOutOfStepRepeatsTheStep)
{
    gWlxSIO32Id.send_id = Sio32ConnectionData[0];
    // Word 2 arrives while count is still 0. Unlike a wrong complement, this does not bring out
    // the reset word: the side simply offers word 0 again.
    Partner(Sio32ConnectionData[2], 0);
    Sio32IDIntr();
    EXPECT_EQ(gWlxSIO32Id.count, 0);
    EXPECT_EQ(OwnHalf(), Sio32ConnectionData[0]);
}

INSTANTIATE_TEST_SUITE_P(MasterAndSlave, Sio32IdTest, ::testing::Bool(),
                         [](const testing::TestParamInfo<bool> &info) { return info.param ? "Master" : "Slave"; });

TEST(Sio32IdCheck, TheIdentityComesFromTheAdapterOrIsZero)
{
    WlxAirReset();
    EXPECT_EQ(VntWLX_checkID(8), WLX_SIO32_IDENTITY);
    WlxAirRemove();
    EXPECT_EQ(VntWLX_checkID(8), 0);
}

}   // namespace
