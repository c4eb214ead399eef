// The union room battle: the choice blocks of both players, the screen from
// the exchange to the battle or to each refusal, and the party trimmed to the
// two chosen creatures for the battle and whole again after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "battle/battle.h"
#include "battle/battle_main.h"
#include "critter/critter.h"
#include "link/cable_club.h"
#include "link/link.h"
#include "multiplayer/union_room_battle.h"
#include "party/party_menu.h"
#include "system/heap.h"
#include "system/main.h"
#include "system/save_blocks.h"
#include "gfx/task.h"
#include "heap_support.h"
#include "overworld/overworld.h"
#include "union_room_world.h"
#include "vnt/io_reg.h"

namespace {

// The second byte is 0x51 in every case, so a check that looked at the wrong byte, or at either of
// the two, would accept blocks such as 0x52 0x51 and fail here.
TEST(UnionRoomBattle, OnlyTheChoseByteCountsAsChosen)
{
    struct Case
    {
        u8 first;
        bool chose;
    };
    const Case kCases[] = {{0x51, true}, {0x52, false}, {0x33, false}, {0x00, false}, {0xFF, false}};
    for (const Case &c : kCases)
    {
        SCOPED_TRACE((int)c.first);
        u8 block[UR_BATTLE_BLOCK_SIZE] = {};
        block[0] = c.first;
        block[1] = 0x51;
        EXPECT_EQ(UnionRoomBattleChoseCreatures(block), c.chose);
    }
}

TEST(UnionRoomBattle, ThePartyIsTrimmedToTheTwoChosen)
{
    union_room_world::InstallUnionRoomWorld();
    ZeroPlayerPartyCritters();
    for (int i = 0; i < 4; i++)
        CreateCritter(&gPlayerParty[i], 1, 20, 0, TRUE, (u32)(0x2000 + i), 0, 0);
    CalculatePlayerPartyCount();
    // The order numbers count from 1 while party slots count from 0: order 4 picks slot 3, whose
    // personality is 0x2003, and order 2 picks slot 1 with 0x2001. An order of 0 picks nothing.
    struct Case
    {
        u8 order[2];
        u32 first, second;   // personalities in slots 0 and 1, 0 none
        u8 count;
    };
    const Case kCases[] = {
        {{4, 2}, 0x2003, 0x2001, 2},
        {{3, 0}, 0x2002, 0, 1},   // one creature counts as chosen
    };
    for (const Case &c : kCases)
    {
        SCOPED_TRACE((int)c.order[0]);
        // Trimming overwrites the party, so each case builds its four creatures again before it
        // sets the order; otherwise the second case would choose from the two that the first one
        // left.
        ZeroPlayerPartyCritters();
        for (int i = 0; i < 4; i++)
            CreateCritter(&gPlayerParty[i], 1, 20, 0, TRUE, (u32)(0x2000 + i), 0, 0);
        CalculatePlayerPartyCount();
        gSelectedOrderFromParty[0] = c.order[0];
        gSelectedOrderFromParty[1] = c.order[1];
        SetUpPartiesAndStartBattle();
        EXPECT_EQ(GetCritterData3(&gPlayerParty[0], CRITTER_FIELD_PERSONALITY, nullptr), c.first);
        EXPECT_EQ(GetCritterData3(&gPlayerParty[1], CRITTER_FIELD_PERSONALITY, nullptr), c.second);
        // An empty slot reads as species 0. Slot 2 held a creature before the call, so this shows
        // the rest of the party was cleared and not just left out of the count.
        EXPECT_EQ(GetCritterData3(&gPlayerParty[2], CRITTER_FIELD_SPECIES, nullptr), 0u);
        EXPECT_EQ(gPlayerPartyCount, c.count);
        EXPECT_EQ(gTrainerBattleOpponent_A, UR_BATTLE_OPPONENT);
        EXPECT_EQ(gBattleTypeFlags, 10u);
        EXPECT_EQ(gMain.callback2, CB2_InitBattle);
        EXPECT_EQ(gMain.savedCallback, CB2_ReturnFromCableClubBattle);
        EXPECT_EQ(gLinkPlayers[0].linkType, LINKTYPE_BATTLE_IN_ROOM);
    }
}

// The screen over a link that carries blocks at once: a test puts the
// partner's choice in once this player's block went out.
class UnionRoomBattleScreen : public ::testing::Test
{
protected:
    // Leaves the screen as the main callback but runs none of it, so a test can still set the
    // chosen order before the first frame. It is also called by hand between the cases of a table,
    // so it puts the heap, party, tasks and block flags back to a known start.
    void SetUp() override
    {
        union_room_world::InstallUnionRoomWorld();
        InitHeap(gHeap, HEAP_SIZE);
        ZeroPlayerPartyCritters();
        for (int i = 0; i < 4; i++)
            CreateCritter(&gPlayerParty[i], 1, 20, 0, TRUE, (u32)(0x2000 + i), 0, 0);
        CalculatePlayerPartyCount();
        gWirelessCommType = 0;
        PC_REG16(REG_OFFSET_SIOCNT) = 0;
        gReceivedRemoteLinkPlayers = 1;
        ResetTasks();
        ResetBlockReceivedFlags();
        SetMainCallback2(CB2_UnionRoomBattle);
    }
    void TearDown() override { gReceivedRemoteLinkPlayers = 0; }
    // Runs the main callback and the vertical blank, then marks any block send as finished.
    // Without that last step nothing would end a send, as no link is running behind the screen.
    static void Frame()
    {
        gMain.callback2();
        if (gMain.vblankCallback != nullptr)
            gMain.vblankCallback();
        gLinkCallback = nullptr;
        ResetBlockSend();
    }
    // Tests the state before each frame, so on success the wanted state has been entered but not
    // yet run. It stops early once another callback takes over, and the final check makes that
    // count as a failure even if gMain.state happens to hold the same number.
    static bool UntilState(u8 state, int limit = 300)
    {
        for (int i = 0; i < limit && gMain.callback2 == CB2_UnionRoomBattle; i++)
        {
            if (gMain.state == state)
                return true;
            Frame();
        }
        return gMain.callback2 == CB2_UnionRoomBattle && gMain.state == state;
    }
    // Delivers both players' blocks, since the screen waits for its own as well as the partner's.
    // Player 0's is copied from the send buffer, so call this only after the screen has sent its
    // block.
    static void PartnerAnswers(u8 first)
    {
        memcpy(gBlockRecvBuffer[0], gBlockSendBuffer, UR_BATTLE_BLOCK_SIZE);
        memset(gBlockRecvBuffer[1], 0, UR_BATTLE_BLOCK_SIZE);
        gBlockRecvBuffer[1][0] = first;
        SetBlockReceivedFlag(0);
        SetBlockReceivedFlag(1);
    }
    static u32 Personality(int slot) { return GetCritterData3(&gPlayerParty[slot], CRITTER_FIELD_PERSONALITY, nullptr); }
};

TEST_F(UnionRoomBattleScreen, BothChoseTheBattleStartsWithTheTwoAndThePartyReturnsWhole)
{
    // Orders 3 and 1 pick slots 2 and 0, so the battle party must be 0x2002 followed by 0x2000:
    // the order of choice, not the order in the party.
    gSelectedOrderFromParty[0] = 3;
    gSelectedOrderFromParty[1] = 1;
    ASSERT_TRUE(UntilState(4));
    EXPECT_EQ(gBlockSendBuffer[0], UR_BATTLE_CHOSE);
    // Nothing moves until the partner's block is in.
    for (int i = 0; i < 5; i++)
        Frame();
    // Still in state 4 after five frames, because neither block received flag has been set yet.
    EXPECT_EQ(gMain.state, 4);
    PartnerAnswers(UR_BATTLE_CHOSE);
    for (int i = 0; i < 100 && gMain.callback2 == CB2_UnionRoomBattle; i++)
        Frame();
    ASSERT_EQ(gMain.callback2, SetUpPartiesAndStartBattle);
    // The loop ends as soon as the callback changes, so the set-up has not run yet and is called
    // here by hand.
    gMain.callback2();
    EXPECT_EQ(gMain.callback2, CB2_InitBattle);
    EXPECT_EQ(gPlayerPartyCount, 2);
    EXPECT_EQ(Personality(0), 0x2002u);
    EXPECT_EQ(Personality(1), 0x2000u);
    EXPECT_EQ(GetCritterData3(&gPlayerParty[2], CRITTER_FIELD_SPECIES, nullptr), 0u);
    // The battle's return brings the whole party back.
    EXPECT_EQ(gMain.savedCallback, CB2_ReturnFromCableClubBattle);
    // Calling the saved callback takes the place of the battle's end. The count is then taken
    // again from the slots, so it reflects creatures that are really back.
    gMain.savedCallback();
    CalculatePlayerPartyCount();
    EXPECT_EQ(gPlayerPartyCount, 4);
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(Personality(i), (u32)(0x2000 + i));
}

TEST_F(UnionRoomBattleScreen, ARefusalClosesTheLinkAndSaysWhoseItWas)
{
    struct Case
    {
        const char *what;
        bool ownChose;
        u8 partner;
        u8 textState;   // 7: you refused, 9: the battle was refused
        int errLines;
    };
    const Case kCases[] = {
        {"this player cancelled", false, UR_BATTLE_CHOSE, 7, 0},
        {"the partner cancelled", true, UR_BATTLE_CANCELLED, 9, 0},
        {"both cancelled", false, UR_BATTLE_CANCELLED, 7, 0},
        {"the partner sent another byte", true, 0x33, 9, 1},
    };
    for (const Case &c : kCases)
    {
        SCOPED_TRACE(c.what);
        // The cases share one fixture, so SetUp and TearDown are called by hand around each; the
        // link flag and the party would otherwise carry over from the case before.
        SetUp();
        // Order 2 chooses one creature, and order 0 in the first place means the player cancelled.
        // One creature is enough to send the chosen byte.
        gSelectedOrderFromParty[0] = c.ownChose ? 2 : 0;
        gSelectedOrderFromParty[1] = 0;
        ASSERT_TRUE(UntilState(4));
        EXPECT_EQ(gBlockSendBuffer[0], c.ownChose ? UR_BATTLE_CHOSE : UR_BATTLE_CANCELLED);
        PartnerAnswers(c.partner);
        // Only the frame that reads the two blocks is captured, so the newline count covers just
        // that decision: one line for the unknown byte 0x33, none for a plain refusal.
        testing::internal::CaptureStderr();
        Frame();
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), c.errLines) << err;
        // The text waits for the link to close.
        ASSERT_EQ(gMain.state, c.textState - 1);
        Frame();
        EXPECT_EQ(gMain.state, c.textState - 1);
        gReceivedRemoteLinkPlayers = 0;
        ASSERT_TRUE(UntilState(c.textState, 5));
        for (int i = 0; i < 300 && gMain.callback2 == CB2_UnionRoomBattle; i++)
            Frame();
        EXPECT_EQ(gMain.callback2, CB2_ReturnToField);
        // A refusal goes back to the field without trimming, so the fourth creature is still in
        // its slot.
        EXPECT_EQ(gPlayerPartyCount, 4);
        EXPECT_EQ(Personality(3), 0x2003u);
        TearDown();
    }
}

TEST_F(UnionRoomBattleScreen, AStartWithoutRoomForItsWindowRetriesWithoutLosingMemory)
{
    // Measured before the screen's first frame, so it can be compared once the failed starts are
    // over and the held blocks are returned.
    u32 before = orvane_test::LargestFreeBlock();
    // Room for the work record but not for the window.
    std::vector<void *> held;
    // Takes 64-byte blocks until none is left, then gives the last one back, which leaves a single
    // small gap for the start to use.
    for (void *p = Alloc(64); p != nullptr; p = Alloc(64))
        held.push_back(p);
    ASSERT_FALSE(held.empty());
    Free(held.back());
    held.pop_back();
    // Each frame begins the start again from state 0. A record kept from one failed try would fill
    // the gap and later show up as a smaller largest block.
    for (int i = 0; i < 5; i++)
        Frame();
    EXPECT_EQ(gMain.state, 0);
    for (void *p : held)
        Free(p);
    EXPECT_EQ(orvane_test::LargestFreeBlock(), before);
    // With room again the screen goes on.
    ASSERT_TRUE(UntilState(4));
}

}   // namespace
