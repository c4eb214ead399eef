// The jumping minigame's flow in one process: the game as leader against one
// and four scripted members and as a member of a scripted leader, the order
// of its functions, prizes and the linked save, the play-again vote, the
// link close, both ends replaying the same game, and hostile packets.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "critter_jump_world.h"
#include "gfx/menu.h"
#include "system/save_placement.h"
#include "wlx_air.h"
#include "wlx_peer.h"

using namespace critter_jump_world;

namespace {

class CritterJumpFlowTest : public ::testing::Test
{
protected:
    // Has to work without a TearDown before it, since tests call it again between cases. Order
    // matters: the item table is cleared before the prize items go in, the save block pointers are
    // set before SetBagPocketsPointers, and the flash is filled with 0xFF before
    // CheckForFlashMemory looks at it.
    void SetUp() override
    {
        InstallTables();
        InstallScreen();
        memset(gItems, 0, sizeof(gItems));
        InstallPrizeItems();
        gSaveBlock2Ptr = &gSaveBlock2;
        gSaveBlock1Ptr = &gSaveBlock1;
        gCritterStoragePtr = &gCritterStorage;
        memset(&gSaveBlock2, 0, sizeof(gSaveBlock2));
        memset(&gSaveBlock1, 0, sizeof(gSaveBlock1));
        SetBagPocketsPointers();
        memset(gPcFlash, 0xFF, sizeof(gPcFlash));
        CheckForFlashMemory();
        // Only the pointers are dropped; nothing is freed here. Tests that start the game by hand
        // call InitHeap first.
        sCritterJump = nullptr;
        sCritterJumpGfx = nullptr;
    }
    void TearDown() override
    {
        sCritterJump = nullptr;
        sCritterJumpGfx = nullptr;
        gReceivedRemoteLinkPlayers = 0;
        gLinkStatus = 0;
        gLinkCallback = nullptr;
        gWlx.disconnectMode = 0;
        // Only the over-the-air tests set gWirelessCommType, so it also tells whether there is a
        // simulated air to take down.
        if (gWirelessCommType != 0)
        {
            gWirelessCommType = 0;
            orvane_test::WlxAirRemove();
        }
        memset(&gMain, 0, sizeof(gMain));
    }

    // Adds up the CRITTER_JUMP_NUM_PRIZES consecutive item ids from kBerryBase on. Berries outside
    // that range are not counted.
    static u16 BerriesInBag()
    {
        u16 n = 0;
        for (int i = 0; i < CRITTER_JUMP_NUM_PRIZES; i++)
            n = (u16)(n + BagGetQuantityByItemId((u16)(kBerryBase + i)));
        return n;
    }
};

// The leader answers yes to the question and presses A through the prize
// messages; it never jumps, so the first swing's sweep hits it.
u16 LeaderKeys(JumpRun &)
{
    // The pointer is null once the game has ended, and no key is due then.
    CritterJump *g = sCritterJump;
    if (g == nullptr)
        return 0;
    // helperState narrows the press to the steps that wait for it: 2 for the question, 2 and 5 for
    // the prize messages. Any other step sees no key.
    if (g->comm.funcId == FUNC_ASK_PLAY_AGAIN && g->helperState == 2)
        return A_BUTTON;
    if (g->comm.funcId == FUNC_GIVE_PRIZE && (g->helperState == 2 || g->helperState == 5))
        return A_BUTTON;
    return 0;
}

// Each case plants a score and a run of jumps as the first round starts, lets the leader be hit,
// and checks which optional functions follow. The table straddles both limits: 4999 points give
// nothing and 5000 give one berry; 199 jumps give nothing and 200 bring the linked save alone.
TEST_F(CritterJumpFlowTest, TheLeaderRunsItsFunctionsInOrderWithPrizesAndSaves)
{
    struct Case
    {
        u8 players;
        u32 score;
        u16 run;
        std::vector<u8> order;
        u16 berries;
        bool saved;
    };
    const std::vector<u8> kNoPrize = {FUNC_RESET_GAME, FUNC_GAME_INTRO, FUNC_WAIT_ROUND, FUNC_GAME_ROUND,
                                      FUNC_GAME_OVER,  FUNC_ASK_PLAY_AGAIN, FUNC_EXIT};
    const std::vector<u8> kPrize = {FUNC_RESET_GAME, FUNC_GAME_INTRO, FUNC_WAIT_ROUND, FUNC_GAME_ROUND,
                                    FUNC_GAME_OVER,  FUNC_GIVE_PRIZE, FUNC_SAVE,       FUNC_ASK_PLAY_AGAIN,
                                    FUNC_EXIT};
    const std::vector<u8> kSaveOnly = {FUNC_RESET_GAME, FUNC_GAME_INTRO, FUNC_WAIT_ROUND, FUNC_GAME_ROUND,
                                       FUNC_GAME_OVER,  FUNC_SAVE,       FUNC_ASK_PLAY_AGAIN, FUNC_EXIT};
    const Case kCases[] = {
        {2, 0, 0, kNoPrize, 0, false},         // a hit in the first swing: straight to the question
        {2, 4999, 10, kNoPrize, 0, false},
        {5, 5000, 10, kPrize, 1, true},
        {2, 20000, 10, kPrize, 5, true},
        {5, 2000, 200, kSaveOnly, 0, true},   // 200 swings save without a prize
        {2, 2000, 199, kNoPrize, 0, false},
    };
    for (const Case &c : kCases)
    {
        SCOPED_TRACE(testing::Message() << int(c.players) << " players, score " << c.score << ", run " << c.run);
        SetUp();
        JumpRun run;
        run.count = c.players;
        // Slot 0 is the game itself, so the scripted members start at 1. With five players one no
        // stands against three yes answers (2), and it still ends the game.
        for (u8 i = 1; i < c.players; i++)
            run.members[i].playAgain = i == 1 ? 1 : 2;   // the first member says no
        run.keys = LeaderKeys;
        // Planted once, on the first frame seen in the round. Writing on every frame would cover
        // up whatever the round itself does to the score, and the record check below would prove
        // less.
        bool set = false;
        run.everyFrame = [&](JumpRun &) {
            CritterJump *g = sCritterJump;
            if (!set && g->comm.funcId == FUNC_GAME_ROUND)
            {
                g->comm.jumpScore = c.score;
                g->comm.jumpsInRow = c.run;
                set = true;
            }
        };
        run.Start();
        ASSERT_TRUE(run.Running());
        // The argument is a frame limit, so a game that hangs fails the next check instead of
        // stalling the test.
        run.Run(4000);
        EXPECT_FALSE(run.Running()) << "the game did not end";
        EXPECT_EQ(gMain.callback2, ExitToNowhere);
        EXPECT_EQ(run.order, c.order);
        EXPECT_EQ(BerriesInBag(), c.berries);
        EXPECT_EQ(run.saveTaskSeen, c.saved);
        EXPECT_TRUE(run.closeRequested);
        EXPECT_EQ(sCritterJump, nullptr);
        // The records hold the game's score and run (a five-player game counts).
        EXPECT_EQ(GetCritterJumpRecords()->bestJumpScore, c.score);
        // This holds for the unsaved cases too: 4999 points are expected in the records although
        // no linked save ran.
        EXPECT_EQ(GetCritterJumpRecords()->jumpsInRow, c.run);
        EXPECT_EQ(GetCritterJumpRecords()->gamesWithMaxPlayers, c.players == 5 ? 1 : 0);
    }
}

// The members not set here keep their default answer, yes, and the leader says yes as well, so a
// single no has to end the game for all four.
TEST_F(CritterJumpFlowTest, OneNoShowsTheDroppedOutMessageToAllAndClosesTheLink)
{
    JumpRun run;
    run.count = 4;
    run.members[2].playAgain = 1;
    run.keys = LeaderKeys;
    bool droppedShown = false;
    run.everyFrame = [&](JumpRun &) {
        CritterJumpGfx *gfx = sCritterJumpGfx;
        // 0xFF means that no message window is open and must be ruled out before the id indexes
        // gWindows. The message is recognised by its window, 22 by 4 tiles at column 2, row 8, not
        // by its text.
        if (sCritterJump->comm.funcId == FUNC_EXIT && gfx != nullptr && gfx->msgWindowId != 0xFF)
        {
            const WindowTemplate &w = gWindows[gfx->msgWindowId].window;
            // One frame with the window is enough; the flag stays set after the window is gone.
            droppedShown |= w.tilemapLeft == 2 && w.tilemapTop == 8 && w.width == 22 && w.height == 4;
        }
    };
    run.Start();
    run.Run(4000);
    EXPECT_TRUE(droppedShown);
    EXPECT_TRUE(run.closeRequested);
    EXPECT_EQ(run.order.back(), FUNC_EXIT);
    EXPECT_FALSE(run.Running());
}

// Both players vote yes after the first game, so the functions run through twice and FUNC_EXIT
// comes only at the end.
TEST_F(CritterJumpFlowTest, EveryoneSayingYesStartsANewGameWithANewSeed)
{
    JumpRun run;
    run.count = 2;
    run.keys = LeaderKeys;
    std::vector<u16> seeds;
    run.everyFrame = [&](JumpRun &r) {
        CritterJump *g = sCritterJump;
        if (g->comm.funcId == FUNC_GAME_INTRO && g->mainState == 0)
            seeds.push_back(g->comm.data);
        // The order holds two FUNC_GAME_INTRO entries only once the second game has begun. Setting
        // the no here leaves the first vote untouched and still comes before the second, which
        // then ends the game.
        if (std::count(r.order.begin(), r.order.end(), FUNC_GAME_INTRO) == 2 && g->comm.funcId == FUNC_WAIT_ROUND)
            r.members[1].playAgain = 1;
    };
    run.Start();
    // A higher limit than the 4000 frames given to one game, since two have to fit.
    run.Run(6000);
    const std::vector<u8> kTwice = {FUNC_RESET_GAME, FUNC_GAME_INTRO,     FUNC_WAIT_ROUND, FUNC_GAME_ROUND,
                                    FUNC_GAME_OVER,  FUNC_ASK_PLAY_AGAIN, FUNC_RESET_GAME, FUNC_GAME_INTRO,
                                    FUNC_WAIT_ROUND, FUNC_GAME_ROUND,     FUNC_GAME_OVER,  FUNC_ASK_PLAY_AGAIN,
                                    FUNC_EXIT};
    EXPECT_EQ(run.order, kTwice);
    EXPECT_FALSE(run.Running());
}

// The prize must be cut down, not refused whole, and the game must still run to its end.
TEST_F(CritterJumpFlowTest, AFullBagLowersThePrizeToWhatFits)
{
    // Every berry slot but one holds another berry; the prize berries' own
    // slots are full but for two, so five won become two.
    for (int i = 0; i < CRITTER_JUMP_NUM_PRIZES; i++)
        ASSERT_TRUE(AddBagItem((u16)(kBerryBase + i), MAX_BAG_ITEM_CAPACITY - 2));
    // The filling stops once the pocket has no empty slot, so surplus berries can't open a new
    // stack. BagPocketGetFirstEmptySlot takes a pocket index counted from 0 while
    // POCKET_BERRY_POUCH counts from 1, hence the minus one.
    for (u16 item = 150; BagPocketGetFirstEmptySlot(POCKET_BERRY_POUCH - 1) >= 0 && item < 175; item++)
    {
        // SetUp cleared the item table, so a filler needs its id and pocket before AddBagItem can
        // file it with the berries.
        gItems[item].itemId = item;
        gItems[item].pocket = POCKET_BERRY_POUCH;
        AddBagItem(item, 1);
    }
    // Counted after the filling, so that only the prize makes a difference.
    u16 before = BerriesInBag();
    JumpRun run;
    run.count = 2;
    run.members[1].playAgain = 1;
    run.keys = LeaderKeys;
    bool set = false;
    run.everyFrame = [&](JumpRun &) {
        if (!set && sCritterJump->comm.funcId == FUNC_GAME_ROUND)
        {
            sCritterJump->comm.jumpScore = 20000;
            set = true;
        }
    };
    run.Start();
    run.Run(4000);
    EXPECT_EQ(BerriesInBag(), before + 2);
    EXPECT_FALSE(run.Running());
}

// --- The game as a member ---

TEST_F(CritterJumpFlowTest, AMemberFollowsItsLeaderAndTakesThePrizeItNames)
{
    struct Case
    {
        // The data word sent with FUNC_GIVE_PRIZE: the quantity in the top four bits, the item id
        // in the low twelve. 3 << 12 is 0x3000, so the first case offers three of kBerryBase + 2.
        u16 prize;
        u16 berries;
        int errLines;
    };
    const Case kCases[] = {
        {(u16)(3 << 12 | (kBerryBase + 2)), 3, 0},
        {(u16)(3 << 12 | 1), 0, 1},                 // not a prize berry
        {(u16)(6 << 12 | (kBerryBase + 2)), 0, 1},  // more than five
    };
    // A refused prize does not stop the game: all three cases go through the same functions, reach
    // the save and end. Only the berries received and the error lines printed differ.
    for (const Case &c : kCases)
    {
        SCOPED_TRACE(c.prize);
        SetUp();
        JumpRun run;
        run.me = 1;
        run.count = 2;
        run.leaderScore = 5000;
        // Each pair is a function and the data word that goes with it, in the order the scripted
        // leader announces them.
        run.plan = {{FUNC_RESET_GAME, 0},      {FUNC_GAME_INTRO, 0x4321}, {FUNC_WAIT_ROUND, 0},
                    {FUNC_GAME_ROUND, 0},      {FUNC_GAME_OVER, 0},       {FUNC_GIVE_PRIZE, c.prize},
                    {FUNC_SAVE, 3},            {FUNC_ASK_PLAY_AGAIN, 3},  {FUNC_EXIT, 3}};
        run.keys = [](JumpRun &) -> u16 {
            CritterJump *g = sCritterJump;
            if (g == nullptr)
                return 0;
            // The member votes no with B, but the end comes from the leader, whose plan has
            // FUNC_EXIT next.
            if (g->comm.funcId == FUNC_ASK_PLAY_AGAIN && g->helperState == 2)
                return B_BUTTON;
            if (g->comm.funcId == FUNC_GIVE_PRIZE && (g->helperState == 2 || g->helperState == 5))
                return A_BUTTON;
            return 0;
        };
        // Read during the intro, whose plan entry carries 0x4321. The check below only asks that
        // the seed is not zero.
        u32 seed = 0;
        run.everyFrame = [&](JumpRun &) {
            if (sCritterJump->comm.funcId == FUNC_GAME_INTRO)
                seed = sCritterJump->rngSeed;
        };
        // Capturing starts before the game does, so that every line it prints is counted by its
        // newline. The accepted prize must print none.
        testing::internal::CaptureStderr();
        run.Start();
        run.Run(5000);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(run.Running());
        const std::vector<u8> kOrder = {FUNC_RESET_GAME, FUNC_GAME_INTRO, FUNC_WAIT_ROUND,     FUNC_GAME_ROUND,
                                        FUNC_GAME_OVER,  FUNC_GIVE_PRIZE, FUNC_SAVE,           FUNC_ASK_PLAY_AGAIN,
                                        FUNC_EXIT};
        EXPECT_EQ(run.order, kOrder);
        EXPECT_NE(seed, 0u);
        EXPECT_EQ(BagGetQuantityByItemId(kBerryBase + 2), c.berries);
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), c.errLines) << err;
        EXPECT_TRUE(run.saveTaskSeen);
        EXPECT_EQ(GetCritterJumpRecords()->bestJumpScore, 5000u);
        EXPECT_EQ(GetCritterJumpRecords()->excellentsInRow, 3);
    }
}

// A member does not move on by itself: 200 frames into a plan that ends at the reset, it is still
// there, finished and idle.
TEST_F(CritterJumpFlowTest, AFinishedMemberWaitsForTheLeadersNextFunction)
{
    JumpRun run;
    run.me = 1;
    run.count = 2;
    run.plan = {{FUNC_RESET_GAME, 0}};   // the leader stays in the reset
    run.Start();
    run.Run(200);
    ASSERT_TRUE(run.Running());
    EXPECT_EQ(sCritterJump->comm.funcId, FUNC_RESET_GAME);
    EXPECT_TRUE(sCritterJump->player->funcFinished);
    EXPECT_FALSE(sCritterJump->funcActive);
    // Its own reports, every 4th frame, keep saying it has finished the reset.
    int reports = 0;
    // Forty rows, one per frame, hold ten reports at one every fourth frame, wherever the stretch
    // begins.
    for (size_t f = run.sent.size() - 40; f < run.sent.size(); f++)
    {
        const CmdRow &row = run.sent[f];
        if (row[0] != WLXCMD_PACKET)
            continue;
        reports++;
        // The fields of a member's report as read here: packet type in the low byte of word 1,
        // finished flag in the high byte of word 2, function id in the low byte of word 4.
        EXPECT_EQ(row[1] & 0xFF, PACKET_MEMBER_STATE);
        EXPECT_EQ(row[2] >> 8, 1);
        EXPECT_EQ(row[4] & 0xFF, FUNC_RESET_GAME);
    }
    EXPECT_EQ(reports, 10);
}

// --- Both ends ---

struct VineFrame
{
    // What both ends must agree on at the same vine timer: the state of the vine and the jump
    // offset of player 0, the leader's creature at either end.
    u32 vineState;
    s32 leaderOffset;
    bool operator==(const VineFrame &) const = default;
};

// Records a full game as leader, then feeds the rows it sent to a second game as member. The two
// can't be compared frame by frame because the member hears everything late, so vine states are
// matched by vineTimer and scores by their sequence of changes.
TEST_F(CritterJumpFlowTest, TheLeadersPacketsReplayedToAMemberGiveTheSameGame)
{
    // The game as leader, jumping at the right time, against one member.
    JumpRun leader;
    leader.count = 2;
    leader.members[1].playAgain = 1;
    // The two key sources are OR-ed: the jumps come from one, the answers to the question and the
    // prize messages from the other.
    leader.keys = [](JumpRun &r) -> u16 { return (u16)(LeaderKeys(r) | JumpAtTheRightTime(r)); };
    std::map<u16, VineFrame> leaderFrames;
    std::vector<u32> leaderScores;
    leader.everyFrame = [&](JumpRun &) {
        CritterJump *g = sCritterJump;
        if (g->comm.funcId == FUNC_GAME_ROUND && !g->gameOver)
            leaderFrames[g->vineTimer] = {g->vineState, g->players[0].jumpOffset};
        // Only changes are kept, so the list does not depend on how long a score stood. The first
        // value is stored as well, so the size check below asks for at least two changes after it.
        if (leaderScores.empty() || leaderScores.back() != g->comm.jumpScore)
            leaderScores.push_back(g->comm.jumpScore);
    };
    leader.Start();
    leader.Run(6000);
    ASSERT_FALSE(leader.Running());
    ASSERT_GT(leaderScores.size(), 2u) << "the leader scored nothing";

    // The game as a member, replayed the leader's broadcasts one frame late.
    SetUp();
    JumpRun member;
    member.me = 1;
    member.count = 2;
    // The empty row in front shifts the trace: what the leader sent in frame f is heard in frame f
    // + 1.
    member.leaderTrace.push_back(CmdRow{});
    member.leaderTrace.insert(member.leaderTrace.end(), leader.sent.begin(), leader.sent.end());
    member.keys = [](JumpRun &r) -> u16 {
        CritterJump *g = sCritterJump;
        if (g != nullptr && g->comm.funcId == FUNC_ASK_PLAY_AGAIN && g->helperState == 2)
            return A_BUTTON;
        return JumpAtTheRightTime(r);
    };
    std::map<u16, VineFrame> memberFrames;
    std::vector<u32> memberScores;
    member.everyFrame = [&](JumpRun &) {
        CritterJump *g = sCritterJump;
        // The leader's creature, once its jump is known here.
        if (g->comm.funcId == FUNC_GAME_ROUND && !g->gameOver && g->players[0].jumpOffsetIdx != JUMP_RESTART_MARK)
            memberFrames[g->vineTimer] = {g->vineState, g->players[0].jumpOffset};
        if (memberScores.empty() || memberScores.back() != g->comm.jumpScore)
            memberScores.push_back(g->comm.jumpScore);
    };
    member.Start();
    // Runs for as many frames as there are rows to hear; after the trace the member would have no
    // leader to follow.
    member.Run((int)member.leaderTrace.size());
    int compared = 0;
    for (const auto &[timer, frame] : memberFrames)
    {
        // Timer values missing from the leader's map are passed over. The count checked after the
        // loop keeps the test from passing with little or nothing compared.
        auto it = leaderFrames.find(timer);
        if (it == leaderFrames.end())
            continue;
        compared++;
        EXPECT_EQ(frame.vineState, it->second.vineState) << "vine timer " << timer;
        EXPECT_EQ(frame.leaderOffset, it->second.leaderOffset) << "vine timer " << timer;
    }
    EXPECT_GT(compared, 100);
    EXPECT_EQ(memberScores, leaderScores);
}

// --- Over the air ---

// Through the wireless layer with a partner game on the air: the creatures
// are exchanged both ways, and once the partner reports the reset finished
// the leader broadcasts the intro.
TEST_F(CritterJumpFlowTest, OverTheAirTheLeaderTakesAPartnersCreatureAndStartsTheIntro)
{
    // There is no JumpRun to start the game here, so the link, heap, tasks, sprites and party are
    // prepared by hand before StartCritterJump.
    orvane_test::WlxPeersLinkParent(1);
    gWirelessCommType = 1;
    gReceivedRemoteLinkPlayers = TRUE;
    ASSERT_EQ(GetMultiplayerId(), 0);
    ASSERT_EQ(GetLinkPlayerCount(), 2);
    InitHeap(gHeap, HEAP_SIZE);
    ResetTasks();
    ResetSpriteData();
    ZeroPlayerPartyCritters();
    CreateCritter(&gPlayerParty[0], kJumper, 5, 0, TRUE, 0x1234, OT_ID_PRESET, 0x5678);
    StartCritterJump(0, ExitToNowhere);
    ASSERT_EQ(gMain.callback2, CB2_CritterJump);
    bool heardInfo = false, heardIntro = false;
    for (int f = 0; f < 600 && !heardIntro; f++)
    {
        // The partner sends its creature until the leader's task is up. From then on it keeps
        // reporting the reset as finished, which lets the leader move on to the intro.
        bool playing = FuncIsActiveTask(Task_CritterJump_Leader);
        CmdRow row = playing ? MemberPacket(CRITTERSTATE_NORMAL, JUMPSTATE_NONE, true, 0, FUNC_RESET_GAME, 0)
                             : InfoPacket(kFastJumper);
        orvane_test::WlxPeerSend(1, row[0], row[1], row[2], row[3], row[4], row[5], row[6]);
        // The partner's row is sent and the air advanced before the game's callback runs; the
        // vblank work comes after it.
        orvane_test::WlxPeersFrame();
        MapMusicMain();
        gMain.callback2();
        if (gMain.vblankCallback != nullptr)
            gMain.vblankCallback();
        CopyBufferedValuesToGpuRegs();
        ProcessDma3Requests();
        orvane_test::WlxWords w = orvane_test::WlxPeerHeardRow(1, 0);
        // Only the high byte is compared as the command, so bits set in the low byte don't hide a
        // packet.
        if ((w[0] & 0xFF00) != WLXCMD_PACKET)
            continue;
        if ((w[1] & 0xFF) == PACKET_CRITTER_INFO && w[2] == kJumper)
            heardInfo = true;
        if ((w[1] & 0xFF) == PACKET_LEADER_STATE && (w[1] >> 8) == FUNC_GAME_INTRO)
            heardIntro = true;
    }
    EXPECT_TRUE(heardInfo);
    EXPECT_TRUE(heardIntro);
    ASSERT_NE(sCritterJump, nullptr);
    // The partner sent kFastJumper and the game's own creature is kJumper, so the two jump types
    // also show that neither entry was mixed up with the other.
    EXPECT_EQ(sCritterJump->critterInfo[1].species, kFastJumper);
    EXPECT_EQ(sCritterJump->players[1].critterJumpType, JUMP_TYPE_FAST);
    EXPECT_EQ(sCritterJump->players[0].critterJumpType, JUMP_TYPE_NORMAL);
}

// A whole game over the air with a partner that follows the broadcasts and
// answers no: the same functions as on the cable-type link, up to the
// dropped-out message before the link closes.
TEST_F(CritterJumpFlowTest, OverTheAirAPartnersNoEndsTheGame)
{
    orvane_test::WlxPeersLinkParent(1);
    gWirelessCommType = 1;
    gReceivedRemoteLinkPlayers = TRUE;
    InitHeap(gHeap, HEAP_SIZE);
    ResetTasks();
    ResetSpriteData();
    ZeroPlayerPartyCritters();
    CreateCritter(&gPlayerParty[0], kJumper, 5, 0, TRUE, 0x1234, OT_ID_PRESET, 0x5678);
    StartCritterJump(0, ExitToNowhere);
    // This loop moves the partner along by hand: it takes over each new function the leader
    // broadcasts and reports it finished shortly after.
    ScriptedMember partner;
    partner.playAgain = 1;
    bool heardLeader = false;
    std::vector<u8> order;
    for (int f = 0; f < 3000 && sCritterJump != nullptr; f++)
    {
        // The state reports carry a successful jump, so the hit that ends the round is the
        // leader's own, whose keys never jump. Until a leader packet is heard, the partner sends
        // its creature instead.
        CmdRow row = heardLeader ? MemberPacket(CRITTERSTATE_NORMAL, JUMPSTATE_SUCCESS, partner.finished, 0,
                                                partner.funcId, partner.playAgain)
                                 : InfoPacket(kJumper);
        orvane_test::WlxPeerSend(1, row[0], row[1], row[2], row[3], row[4], row[5], row[6]);
        orvane_test::WlxPeersFrame();
        // An empty run to satisfy the signature; LeaderKeys looks at the game and ignores its
        // argument.
        JumpRun keys;
        gMain.newKeys = LeaderKeys(keys);
        MapMusicMain();
        gMain.callback2();
        if (gMain.vblankCallback != nullptr)
            gMain.vblankCallback();
        CopyBufferedValuesToGpuRegs();
        ProcessDma3Requests();
        // The callback may have ended the game and cleared the pointer, which everything below
        // reads through.
        if (sCritterJump == nullptr)
            break;
        if (order.empty() || order.back() != sCritterJump->comm.funcId)
            order.push_back(sCritterJump->comm.funcId);
        // The dropped-out message is up: the close barrier is the wireless layer's.
        if (sCritterJump->comm.funcId == FUNC_EXIT && sCritterJump->helperState >= 3)
            break;
        orvane_test::WlxWords w = orvane_test::WlxPeerHeardRow(1, 0);
        if ((w[0] & 0xFF00) == WLXCMD_PACKET && (w[1] & 0xFF) == PACKET_LEADER_STATE)
        {
            heardLeader = true;
            u8 func = (u8)(w[1] >> 8);
            if (partner.funcId != func)
            {
                partner.funcId = func;
                partner.finished = false;
                // The 2 drops to 1 in this same frame and to 0 in the next, and finished goes out
                // in the frame after that. The partner thus reports the new function once as
                // unfinished.
                partner.wait = 2;
            }
        }
        if (partner.wait > 0 && --partner.wait == 0)
            partner.finished = true;
    }
    const std::vector<u8> kOrder = {FUNC_RESET_GAME, FUNC_GAME_INTRO, FUNC_WAIT_ROUND,    FUNC_GAME_ROUND,
                                    FUNC_GAME_OVER,  FUNC_ASK_PLAY_AGAIN, FUNC_EXIT};
    EXPECT_EQ(order, kOrder);
    ASSERT_NE(sCritterJump, nullptr);
    EXPECT_EQ(sCritterJump->comm.funcId, FUNC_EXIT);
}

// --- Hostile packets ---

TEST_F(CritterJumpFlowTest, HostilePacketsAreRefusedWithTheErrorScreenAndNoSave)
{
    struct Case
    {
        const char *what;
        bool asLeader;   // the game is the leader, a member sends it
        CmdRow packet;
    };
    // One field in each packet is out of range and the others are ordinary, so a refusal can be
    // put down to that field.
    const Case kCases[] = {
        {"member function 9", true, MemberPacket(0, 0, true, 0, 9, 0)},
        {"member creature state 3", true, MemberPacket(3, 0, true, 0, FUNC_GAME_ROUND, 0)},
        {"member jump result 3", true, MemberPacket(0, 3, true, 0, FUNC_GAME_ROUND, 0)},
        {"leader function 200", false, LeaderPacket(200, 0, 0, 0, 0, 0, 0, 0)},
        {"leader creature state 7", false, LeaderPacket(FUNC_GAME_ROUND, 7, 0, 0, 0, 0, 0, 0)},
        {"leader jump result 5", false, LeaderPacket(FUNC_GAME_ROUND, 0, 0, 5, 0, 0, 0, 0)},
    };
    for (const Case &c : kCases)
    {
        SCOPED_TRACE(c.what);
        SetUp();
        JumpRun run;
        // The sender sits at the other end: slot 1 when the game leads, slot 0 when it is the
        // member. The same choice picks the player entry and the receive row below.
        run.me = c.asLeader ? 0 : 1;
        run.count = 2;
        run.plan = {{FUNC_RESET_GAME, 0}, {FUNC_GAME_INTRO, 0x77}, {FUNC_WAIT_ROUND, 0}, {FUNC_GAME_ROUND, 0}};
        run.Start();
        // Into the first round, then the hostile packet instead of the partner's.
        for (int f = 0; f < 3000 && run.Running() && (sCritterJump->comm.funcId != FUNC_GAME_ROUND); f++)
            run.Frame();
        ASSERT_TRUE(run.Running());
        ASSERT_EQ(sCritterJump->comm.funcId, FUNC_GAME_ROUND);
        // Both are copies, not pointers, so the checks at the end compare with the state before
        // the packet.
        CritterJumpRecords before = *GetCritterJumpRecords();
        CritterJump_Player partner = sCritterJump->players[c.asLeader ? 1 : 0];
        // Capturing starts only once the round is reached, so lines printed on the way there don't
        // count towards the one expected.
        testing::internal::CaptureStderr();
        if (c.asLeader)
            run.members[1] = ScriptedMember{};
        run.everyFrame = nullptr;
        // From here the receive rows are filled by hand and the callback is called directly, not
        // through run.Frame. All rows are cleared first, so that only the sender's slot holds
        // anything.
        memset(gRecvCmds, 0, sizeof(gRecvCmds));
        memcpy(gRecvCmds[c.asLeader ? 1 : 0], c.packet.data(), sizeof(c.packet));
        gMain.callback2();
        // The empty frames give a late effect time to show: the error must be printed once and not
        // per frame, and no save or next function may begin.
        for (int f = 0; f < 300; f++)
        {
            memset(gRecvCmds, 0, sizeof(gRecvCmds));
            gMain.callback2();
        }
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_EQ(gWlx.disconnectMode, WLX_DISCONNECT_ERROR);
        EXPECT_FALSE(FuncIsActiveTask(Task_LinkFullSave));
        EXPECT_EQ(memcmp(&before, GetCritterJumpRecords(), sizeof(before)), 0);
        // The sender's creature state and jump result must be as they were, so neither value from
        // a refused packet may have been stored.
        const CritterJump_Player &now = sCritterJump->players[c.asLeader ? 1 : 0];
        EXPECT_EQ(now.critterState, partner.critterState);
        EXPECT_EQ(now.jumpState, partner.jumpState);
        EXPECT_EQ(sCritterJump->comm.funcId, FUNC_GAME_ROUND);
    }
}

// Each call breaks one precondition: first no linked players with party slot 0, then linked
// players with slot PARTY_SIZE, one past the last. Neither may leave a game behind.
TEST_F(CritterJumpFlowTest, WithoutLinkedPlayersTheGameOnlyReturns)
{
    gReceivedRemoteLinkPlayers = 0;
    InitHeap(gHeap, HEAP_SIZE);
    ResetTasks();
    StartCritterJump(0, ExitToNowhere);
    EXPECT_EQ(gMain.callback2, ExitToNowhere);
    EXPECT_EQ(sCritterJump, nullptr);
    gReceivedRemoteLinkPlayers = 1;
    StartCritterJump(PARTY_SIZE, ExitToNowhere);   // no such party slot
    EXPECT_EQ(sCritterJump, nullptr);
}

}   // namespace
