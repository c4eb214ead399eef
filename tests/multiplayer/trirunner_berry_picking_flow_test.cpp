// The berry-picking minigame from start to exit over the wireless air: the
// game as the leader of scripted members that answer its barriers, blocks
// and start wait, the order of its game functions, the prize and the
// records, and the end of the link on a no.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "berry_picking_world.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "link/link.h"
#include "link/wireless.h"
#include "multiplayer/minigame_countdown.h"
#include "multiplayer/trirunner_berry_picking_comm.h"
#include "system/main.h"
#include "system/save_blocks.h"
#include "wlx_air.h"
#include "wlx_peer.h"

namespace {

using namespace berry_picking_world;

bool sExited;
void ExitCallback(void)
{
    sExited = true;
}

// Scripted members: each answers what the leader is waiting for.
struct Members
{
    int count = 0;
    // The pick member n (1-4) sends in a frame of play, 0 none.
    std::function<u8(int n, int frame)> pick;
    u8 playAgain = PLAY_AGAIN_YES;
    u16 results[MAX_BERRY_PICK_PLAYERS][NUM_BERRY_RESULTS] = {};
};

struct FlowRun
{
    std::vector<u8> funcs;       // each game function the leader entered, in order
    int frames = 0;
    int pickKeyFrame = -1;       // the frame the leader's Up went in
    int pickSeenFrame = -1;      // the first frame player 0's pick showed
    bool exited = false;
};

class BerryPickingFlowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gSaveBlock2Ptr = &gSaveBlock2;
        gSaveBlock1Ptr = &gSaveBlock1;
        memset(&gSaveBlock2, 0, sizeof(gSaveBlock2));
        InitHeap(gHeap, HEAP_SIZE);
        InstallBoardTables();
        InstallScreenData();
        ResetTasks();
        ResetSpriteData();
        FreeAllSpritePalettes();
        memset(&gMain, 0, sizeof(gMain));
        sExited = false;
    }
    void TearDown() override
    {
        if (sGame != nullptr)
        {
            Free(sGame);
            sGame = nullptr;
        }
        orvane_test::WlxAirRemove();
        gWirelessCommType = 0;
        gReceivedRemoteLinkPlayers = FALSE;
    }

    // Links the members and starts the game as their leader.
    void Start(const Members &m)
    {
        orvane_test::WlxPeersLinkParent(m.count);
        gWirelessCommType = 1;
        gReceivedRemoteLinkPlayers = TRUE;
        ASSERT_EQ(GetMultiplayerId(), 0);
        for (u8 i = 0; i < MAX_BERRY_PICK_PLAYERS; i++)
        {
            memset(gLinkPlayers[i].name, 0xFF, sizeof(gLinkPlayers[i].name));
            gLinkPlayers[i].name[0] = (u8)(0xBB + i);
        }
        StartTrirunnerBerryPicking(PARTY_SIZE, ExitCallback);
        ASSERT_NE(sGame, nullptr);
        ASSERT_EQ(sGame->numPlayers, m.count + 1);
    }

    // What the members send before the leader's frame, by what it waits for.
    void React(const Members &m, int frame)
    {
        bool barrier = !IsLinkWlxTaskFinished();
        if (barrier && !mAnswered)
            for (int n = 1; n <= m.count; n++)
                orvane_test::WlxPeerSend(n, WLXCMD_READY_EXIT_STANDBY, gWlx.resendExitStandbyCount);
        mAnswered = barrier;
        u8 func = sGame->funcId, state = sGame->state;
        bool critterTask = FuncIsActiveTask(Task_CommunicateCritterInfo);
        for (int n = 1; n <= m.count; n++)
        {
            if (critterTask && !mCritterSent)
            {
                u8 shiny = 0;
                orvane_test::WlxPeerSendBlock(n, &shiny, 1, (u8)n);
            }
            if (func == FUNC_INIT_RESULTS && state == 1 && mLast != (func << 8 | state))
                orvane_test::WlxPeerSendBlock(n, m.results, sizeof(m.results), (u8)n);
            if ((func == FUNC_RESULTS && state == 2) || (func == FUNC_ASK_PLAY_AGAIN && state == 5))
                if (mLast != (func << 8 | state))
                {
                    u8 answer = func == FUNC_RESULTS ? 0 : m.playAgain;
                    orvane_test::WlxPeerSendBlock(n, &answer, 1, (u8)n);
                }
            if (!gWlxPeersIdle(n))
                continue;
            if (func == FUNC_WAIT_START)
                orvane_test::WlxPeerSend(n, WLXCMD_PACKET, PACKET_READY_START, 0, 1);
            else if (func == FUNC_PLAY_GAME && m.pick)
            {
                u8 pick = m.pick(n, frame);
                if (pick != 0)
                    orvane_test::WlxPeerSend(n, WLXCMD_PACKET, PACKET_PICK_STATE, 0, pick);
            }
            else if (func == FUNC_WAIT_END_GAME)
                orvane_test::WlxPeerSend(n, WLXCMD_PACKET, PACKET_READY_END, 0, 1);
            else if (func == FUNC_END_LINK && !mClosed)
                orvane_test::WlxPeerSend(n, WLXCMD_READY_CLOSE);
        }
        if (func == FUNC_END_LINK)
            mClosed = true;
        mCritterSent = mCritterSent || critterTask;
        mLast = func << 8 | state;
    }

    static bool gWlxPeersIdle(int n) { return orvane_test::gWlxPeers[n].script.empty(); }

    // Runs frames until the game exits or `limit` frames went by.
    FlowRun Play(const Members &m, std::function<u16(int frame)> keys, int limit)
    {
        FlowRun run;
        for (int f = 0; f < limit && !sExited; f++)
        {
            u16 k = keys ? keys(f) : 0;
            gMain.newKeys = k;
            gMain.heldKeys = k;
            if (sGame != nullptr)
                React(m, f);
            orvane_test::WlxPeersFrame();
            if (gMain.callback2 != nullptr)
                gMain.callback2();
            if (gMain.vblankCallback != nullptr)
                gMain.vblankCallback();
            if (sGame == nullptr)
                continue;
            if (run.funcs.empty() || run.funcs.back() != sGame->funcId)
                run.funcs.push_back(sGame->funcId);
            run.frames = f;
        }
        run.exited = sExited;
        return run;
    }

    bool mAnswered = false;
    bool mCritterSent = false;
    bool mClosed = false;
    int mLast = -1;
};

// Presses A every other frame, and the given answer on the play-again question.
std::function<u16(int)> AnswerWith(u16 answer)
{
    return [answer](int f) -> u16 {
        if (sGfx != nullptr && GetGfxFunc() == Msg_WantToPlayAgain)
            return (f % 2) ? answer : 0;
        return (f % 2) ? A_BUTTON : 0;
    };
}

TEST_F(BerryPickingFlowTest, WithOneMemberTheGameRunsItsFunctionsInOrderAndEndsTheLinkOnNo)
{
    Members m;
    m.count = 1;
    m.playAgain = PLAY_AGAIN_NO;
    Start(m);
    FlowRun run = Play(m, AnswerWith(B_BUTTON), 20000);
    const std::vector<u8> expected = {FUNC_INTRO,        FUNC_INIT_COUNTDOWN, FUNC_COUNTDOWN, FUNC_WAIT_START,
                                      FUNC_PLAY_GAME,    FUNC_WAIT_END_GAME,  FUNC_INIT_RESULTS,
                                      FUNC_RESULTS,      FUNC_ASK_PLAY_AGAIN, FUNC_END_LINK,  FUNC_EXIT};
    EXPECT_EQ(run.funcs, expected);
    EXPECT_TRUE(run.exited) << "start " << (int)sGame->startState << " state " << (int)sGame->state << " gfx " << (int)sGame->gfx.state << " fin " << sGame->gfx.finished << " crit " << (int)FuncIsActiveTask(Task_CommunicateCritterInfo) << " recv " << (int)sGame->playersReceived << " stopped at function " << (int)(run.funcs.empty() ? 0xFF : run.funcs.back());
}

}   // namespace
