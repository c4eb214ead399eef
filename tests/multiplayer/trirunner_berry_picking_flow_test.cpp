// The berry-picking minigame from start to exit over the wireless air: the
// game as the leader of scripted members that answer its barriers, blocks
// and start wait, the order of its game functions, the prize and the
// records, and the end of the link on a no.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <deque>
#include <string>
#include <functional>
#include <vector>

#include "berry_picking_world.h"
#include "gfx/palette.h"
#include "item/item.h"
#include "item_world.h"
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

// The exit callback handed to the game sets this, and the frame loops stop on it. SetUp clears it,
// because cases run one after another in the same process.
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
    // Sent as the members' block on the play-again question. A single no among the players is
    // enough to end the link, whatever the leader chose.
    u8 playAgain = PLAY_AGAIN_YES;
    // Sent as a block in the results exchange, with a row per player. The rows stay zero unless a
    // test fills them.
    u16 results[MAX_BERRY_PICK_PLAYERS][NUM_BERRY_RESULTS] = {};
};

struct FlowRun
{
    std::vector<u8> funcs;       // each game function the leader entered, in order
    int frames = 0;
    int pickKeyFrame = -1;       // the frame the leader's Up went in
    int pickSeenFrame = -1;      // the first frame player 0's pick showed
    bool exited = false;
    bool saving = false;         // the linked save's message was shown
};

class BerryPickingFlowTest : public ::testing::Test
{
protected:
    // Some tests call TearDown and SetUp by hand between cases, so everything a previous run could
    // leave is reset here: heap, tasks, sprites, callbacks, the save block and what React
    // remembers. The heap comes before the game starts, since the record is allocated from it.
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
        mAnswered = mCritterSent = mClosed = false;
        mLast = -1;
    }
    void TearDown() override
    {
        // A game that ran to its exit has already freed the record and nulled sGame, so there is
        // something to free only when the run was cut short.
        if (sGame != nullptr)
        {
            Free(sGame);
            sGame = nullptr;
        }
        // Play and AnswerWith read the graphics state whenever this pointer is set, so it must not
        // outlive the game it belongs to.
        sGfx = nullptr;
        orvane_test::WlxAirRemove();
        gWirelessCommType = 0;
        gReceivedRemoteLinkPlayers = FALSE;
    }

    // Links the members and starts the game as their leader.
    void Start(const Members &m)
    {
        // The link has to stand before the game starts, because the game takes its player number
        // and player count from it. With four members the record must show five players.
        orvane_test::WlxPeersLinkParent(m.count);
        gWirelessCommType = 1;
        gReceivedRemoteLinkPlayers = TRUE;
        ASSERT_EQ(GetMultiplayerId(), 0);
        for (u8 i = 0; i < MAX_BERRY_PICK_PLAYERS; i++)
        {
            // The names are filled with 0xFF and differ in their first byte, 0xBB plus the player
            // number, so player 2 has 0xBD.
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
        // A link task that is not finished means the leader stands at a barrier. The members
        // answer on the first such frame, with the leader's current standby count. mAnswered
        // follows the barrier, so it is ready again for the next one once this is passed.
        bool barrier = !IsLinkWlxTaskFinished();
        if (barrier && !mAnswered)
            for (int n = 1; n <= m.count; n++)
                orvane_test::WlxPeerSend(n, WLXCMD_READY_EXIT_STANDBY, gWlx.resendExitStandbyCount);
        mAnswered = barrier;
        // Read before the leader's frame runs, so these are the function and state it is about to
        // execute, and the answers reach it in that same step.
        u8 func = sGame->funcId, state = sGame->state;
        bool critterTask = FuncIsActiveTask(Task_CommunicateCritterInfo);
        for (int n = 1; n <= m.count; n++)
        {
            if (critterTask && !mCritterSent)
            {
                u8 shiny = 0;
                orvane_test::WlxPeerSendBlock(n, &shiny, 1, (u8)n);
            }
            // mLast holds the function and state of the previous frame. Comparing with it sends
            // the block on the first frame of the state, not again while the leader waits there
            // for the block to arrive.
            if (func == FUNC_INIT_RESULTS && state == 1 && mLast != (func << 8 | state))
                orvane_test::WlxPeerSendBlock(n, m.results, sizeof(m.results), (u8)n);
            if ((func == FUNC_RESULTS && state == 2) || (func == FUNC_ASK_PLAY_AGAIN && state == 5))
                if (mLast != (func << 8 | state))
                {
                    u8 answer = func == FUNC_RESULTS ? 0 : m.playAgain;
                    orvane_test::WlxPeerSendBlock(n, &answer, 1, (u8)n);
                }
            // A block takes several frames to send. While a member still has words queued it adds
            // no packets, or those repeated per frame below would pile up behind the block and
            // arrive late.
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
        // Set after the loop, not inside it. Otherwise member 1's close would keep members 2 to 4
        // from sending theirs in the same frame.
        if (func == FUNC_END_LINK)
            mClosed = true;
        mCritterSent = mCritterSent || critterTask;
        mLast = func << 8 | state;
    }

    static bool gWlxPeersIdle(int n) { return orvane_test::gWlxPeers[n].script.empty(); }

    // Runs frames until the game exits or `limit` frames went by.
    FlowRun Play(const Members &m, std::function<u16(int frame)> keys, int limit,
                 std::function<void(int frame)> before = nullptr)
    {
        FlowRun run;
        // A frame runs in a fixed order: the test's hook, the keys, the members' answers, the
        // link, the game's callback, then the vertical blank. The hook therefore sees what the
        // previous frame left, and what the members send is on its way before the game reads the
        // link.
        for (int f = 0; f < limit && !sExited; f++)
        {
            if (before && sGame != nullptr)
                before(f);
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
            // The callback may have just ended the game and freed the record, so the checks below
            // need this guard even though sGame was set at the top of the frame.
            if (sGame == nullptr)
                continue;
            // A function is recorded when it differs from the last one, so it takes one entry
            // however many frames it lasts. That makes the list comparable with a plain sequence.
            if (run.funcs.empty() || run.funcs.back() != sGame->funcId)
                run.funcs.push_back(sGame->funcId);
            // The message is up for part of the run only, so having seen it once is remembered.
            if (sGfx != nullptr && GetGfxFunc() == Msg_SavingDontTurnOff)
                run.saving = true;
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
    // Keys go down on odd frames and up on even ones, so a menu sees separate presses. The
    // play-again question is recognised by its graphics function, and there the given key takes
    // the place of A.
    return [answer](int f) -> u16 {
        if (sGfx != nullptr && GetGfxFunc() == Msg_WantToPlayAgain)
            return (f % 2) ? answer : 0;
        return (f % 2) ? A_BUTTON : 0;
    };
}

TEST_F(BerryPickingFlowTest, WithOneOrFourMembersTheFunctionsRunInOrderAndOneNoEndsTheLink)
{
    const std::vector<u8> expected = {FUNC_INTRO,        FUNC_INIT_COUNTDOWN, FUNC_COUNTDOWN,      FUNC_WAIT_START,
                                      FUNC_PLAY_GAME,    FUNC_WAIT_END_GAME,  FUNC_INIT_RESULTS,   FUNC_RESULTS,
                                      FUNC_ASK_PLAY_AGAIN, FUNC_END_LINK,     FUNC_EXIT};
    for (int members : {1, 4})
    {
        SCOPED_TRACE(members);
        // The fixture is renewed by hand for each member count. On the first pass this undoes the
        // setup the framework has just done, which does no harm.
        TearDown();
        SetUp();
        Members m;
        m.count = members;
        m.playAgain = PLAY_AGAIN_NO;   // the members say no, the leader yes
        // The members peck at staggered times and with different heads. Member 1 sends pick 2 on
        // frames 8, 17 and so on, and member 2 sends pick 3 on frames 7, 16 and so on.
        m.pick = [](int n, int frame) -> u8 { return (u8)((frame + n) % 9 == 0 ? 1 + n % 3 : 0); };
        Start(m);
        FlowRun run = Play(m, AnswerWith(A_BUTTON), 30000);
        EXPECT_EQ(run.funcs, expected);
        EXPECT_TRUE(run.exited);
        EXPECT_EQ(sGame, nullptr) << "the record is freed";
    }
}

TEST_F(BerryPickingFlowTest, YesFromEveryoneStartsANewGameWithTheSamePlayers)
{
    Members m;
    m.count = 1;
    m.playAgain = PLAY_AGAIN_YES;
    Start(m);
    // The second game waits at its question: nobody answers it.
    FlowRun run = Play(m, AnswerWith(A_BUTTON), 20000);
    // The first game fills entries 0 to 8, from the intro to the question. Entry 9 is then the
    // reset and entry 10 the new intro, and at least one more entry shows that the second game
    // went past its intro.
    ASSERT_GE(run.funcs.size(), 12u);
    EXPECT_EQ(run.funcs[9], FUNC_RESET_GAME);
    EXPECT_EQ(run.funcs[10], FUNC_INTRO);
    EXPECT_FALSE(run.exited);
    ASSERT_NE(sGame, nullptr);
    EXPECT_EQ(sGame->numPlayers, 2);
}

TEST_F(BerryPickingFlowTest, TheLeadersOwnPickTakesEffectFourFramesAfterItsKey)
{
    Members m;
    m.count = 1;
    Start(m);
    int pressed = -1, shown = -1, playFrames = 0;
    Play(m, [&](int f) -> u16 {
        if (sGame == nullptr || sGame->funcId != FUNC_PLAY_GAME)
            return 0;
        if (++playFrames == 40)
        {
            pressed = f;
            return DPAD_UP;
        }
        return 0;
    }, 4000, [&](int f) {
        // The hook runs before the frame, so a pick set during frame P + 4 is first seen at P + 5.
        // With the key pressed in frame P, shown - 1 - pressed is then 4.
        if (pressed >= 0 && shown < 0 && sGame->players[0].comm.pickState == PICK_MIDDLE)
            shown = f;
    });
    ASSERT_GE(pressed, 0);
    // Seen before frame `shown`: it was set in frame shown - 1.
    EXPECT_EQ(shown - 1 - pressed, 4);
}

// mine and theirs fill the first four result slots of the leader and the member. saved tells
// whether the saving message appeared, and bestAfter is the record in the save block once the game
// has exited.
struct PrizeCase
{
    const char *what;
    u16 mine[4], theirs[4];
    u32 bestBefore;
    bool prize, saved;
    u32 bestAfter;
};

// A blue berry is worth 10 points and one in the third slot 50. So 299 blue make 2,990, just under
// the 3,000 needed, while 100 in the third slot tie with 500 blue at 5,000. The best score rises
// to 2,990 even where no save runs.
const PrizeCase kPrizeCases[] = {
    {"a top score of 2,990 gives no prize and no save", {299, 0, 0, 0}, {10, 0, 0, 0}, 0, false, false, 2990},
    {"tied top scores both win", {0, 0, 100, 0}, {500, 0, 0, 0}, 0, true, true, 5000},
    {"a lower score wins nothing, the save still runs", {300, 0, 0, 0}, {400, 0, 0, 0}, 0, false, true, 3000},
    {"records only rise", {300, 0, 0, 0}, {10, 0, 0, 0}, 7000, true, true, 7000},
};

TEST_F(BerryPickingFlowTest, PrizeAndSaveFollowTheTopScore)
{
    for (const PrizeCase &c : kPrizeCases)
    {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        item_world::Install();
        // Whichever berry the game draws as the prize must exist and have a pocket, or giving it
        // could fail for a reason that has nothing to do with the score.
        for (u16 item = ITEM_FIRST_BERRY; item <= ITEM_FIRST_BERRY + BERRY_PICK_LAST_PRIZE; item++)
            item_world::SetItem(item, POCKET_BERRY_POUCH, "BERRY");
        gSaveBlock2Ptr->berryPick.bestScore = c.bestBefore;
        Members m;
        m.count = 1;
        m.playAgain = PLAY_AGAIN_NO;
        Start(m);
        u16 prizeItem = 0;
        FlowRun run = Play(m, AnswerWith(B_BUTTON), 30000, [&](int) {
            // State 0 comes before the exchange of results in state 1, so the counts written here
            // are the ones the ranking, the prize and the records work from.
            if (sGame->funcId == FUNC_INIT_RESULTS && sGame->state == 0)
            {
                for (u8 j = 0; j < 4; j++)
                {
                    sGame->berryResults[0][j] = c.mine[j];
                    sGame->berryResults[1][j] = c.theirs[j];
                }
                // Kept now, because the record is gone by the time the bag is checked.
                prizeItem = GetPrizeItemId();
            }
        });
        EXPECT_TRUE(run.exited);
        EXPECT_EQ(run.saving, c.saved);
        EXPECT_EQ(CheckBagHasItem(prizeItem, 1), c.prize);
        EXPECT_EQ(gSaveBlock2Ptr->berryPick.bestScore, c.bestAfter);
    }
}

// The board a player sees, as the game-state packet carries it: columns 0
// to 9; an eaten berry's height is the screen's, not the packet's.
using Board = std::vector<u8>;
Board BoardOf(const TrirunnerGame_Berries &b)
{
    Board out;
    // Kind and height alternate, so column c sits at 2c and 2c + 1. An eaten berry's height is
    // written as 0 to keep a difference in it from making two boards unequal.
    for (u8 c = 0; c < BERRY_PICK_PACKET_COLUMNS; c++)
    {
        out.push_back(b.ids[c]);
        out.push_back(b.ids[c] == BERRY_KIND_EATEN ? 0 : b.fallDist[c]);
    }
    return out;
}

// Appends a board when it differs from the last one kept.
void Keep(std::vector<Board> &boards, const Board &b)
{
    // Only neighbours are compared. A board that comes back after a different one is kept again,
    // so the list preserves order as well as content.
    if (boards.empty() || boards.back() != b)
        boards.push_back(b);
}

TEST_F(BerryPickingFlowTest, TheLeadersBroadcastsReplayedToAMemberShowTheSameBoards)
{
    // The game as leader of a scripted member: its boards and its broadcasts.
    Members m;
    m.count = 1;
    m.playAgain = PLAY_AGAIN_NO;
    m.pick = [](int, int frame) -> u8 { return (u8)(frame % 13 == 0 ? 1 + frame % 3 : 0); };
    Start(m);
    std::vector<Board> sent;
    FlowRun led = Play(m, AnswerWith(A_BUTTON), 30000, [&](int) {
        // Both functions are covered because the leader goes on broadcasting while it waits for
        // the end of the game.
        if (sGame->funcId == FUNC_PLAY_GAME || sGame->funcId == FUNC_WAIT_END_GAME)
            Keep(sent, BoardOf(sGame->player.berries));
    });
    ASSERT_TRUE(led.exited);
    std::vector<orvane_test::WlxFrame> trace = orvane_test::WlxPeerTrace(1);
    // Two short or empty lists could agree without proving anything, so the game must have shown
    // more than ten boards.
    ASSERT_GT(sent.size(), 10u);

    // The same broadcasts, frame by frame, to a member's receive step.
    NewGame(2);
    // The leader's record was freed at its exit. This new one is turned into member 1's and put
    // straight into play, so that its receive step accepts game states.
    sGame->multiplayerId = 1;
    sGame->isLeader = FALSE;
    sGame->funcId = FUNC_PLAY_GAME;
    std::vector<Board> shown;
    for (const orvane_test::WlxFrame &frame : trace)
    {
        // A frame holds one packet per player, end to end, with the low byte of a word first. Both
        // bounds are checked because the air and the game's array may hold different numbers of
        // players.
        for (u32 p = 0; p < WLX_PLAYERS && p < LINK_PLAYER_RECORDS; p++)
            for (u32 j = 0; j < WLX_PACKET_WORDS; j++)
                gRecvCmds[p][j] = (u16)(frame[p * WLX_PACKET_SIZE + j * 2] | (frame[p * WLX_PACKET_SIZE + j * 2 + 1] << 8));
        // Only the high byte of the command word is compared, since the low byte can carry link
        // data such as the sequence number. Frames without a game state are skipped, or the board
        // of an earlier one would be read again.
        if ((gRecvCmds[0][0] & 0xFF00) != WLXCMD_PACKET || (gRecvCmds[0][1] & 0xFF) != PACKET_GAME_STATE)
            continue;
        RecvLinkData_Member();
        Keep(shown, BoardOf(sGame->players[1].berries));
    }
    Free(sGame);
    sGame = nullptr;
    // The broadcast of a frame is the board the leader held after it: every
    // one shows on the member, in order.
    EXPECT_EQ(shown.size(), sent.size());
    EXPECT_TRUE(shown == sent);
}

// --- The game as a member of a scripted leader ---

// The leader's packets, one a frame in its row; the member's own packets
// come back in its row a frame later, as a parent relays them.
struct ScriptedLeader
{
    // One row leaves per frame, so a block of several rows keeps its order and whatever is queued
    // behind it waits.
    std::deque<orvane_test::WlxWords> rows;
    orvane_test::WlxWords echo{};
    u16 results[MAX_BERRY_PICK_PLAYERS][NUM_BERRY_RESULTS] = {};
    u8 answer = PLAY_AGAIN_NO;
    int lastStep = -1;
    bool critterSent = false, barrier = false, closed = false;
    int playFrames = 0;

    void Send(u16 w0, u16 w1 = 0, u16 w2 = 0, u16 w3 = 0, u16 w4 = 0, u16 w5 = 0, u16 w6 = 0)
    {
        rows.push_back(orvane_test::WlxWords{w0, w1, w2, w3, w4, w5, w6});
    }
    void SendBlock(const void *data, u16 size)
    {
        // Rounds up to chunks of twelve bytes: 1 byte gives 12 / 12 = 1 chunk and 13 bytes give 24
        // / 12 = 2. Bytes past the end of the data are sent as zero.
        u16 count = (u16)((size + 11) / 12);
        Send(WLXCMD_BLOCK_HEADER, count, 0x80);
        const u8 *b = static_cast<const u8 *>(data);
        for (u16 c = 0; c < count; c++)
        {
            orvane_test::WlxWords w{};
            w[0] = (u16)(WLXCMD_BLOCK_CHUNK + c);
            for (u32 i = 0; i < 6; i++)
            {
                u32 at = c * 12u + i * 2;
                w[1 + i] = (u16)((at < size ? b[at] : 0) | ((at + 1 < size ? b[at + 1] : 0) << 8));
            }
            rows.push_back(w);
        }
    }
    // The board the leader shows: berries falling for a while, then every
    // column on the ground with all ten squares gray and everyone ready.
    void SendGameState()
    {
        TrirunnerGame_Player board{};
        TrirunnerGame_PlayerCommData comm[MAX_BERRY_PICK_PLAYERS] = {};
        // Play lasts 120 states and from the 121st on the game is over. Before that, a height is 1
        // plus a remainder of nine, so it stays between 1 and 9: at state 24, column 5 shows 1 +
        // (2 + 5) % 9 = 8.
        bool over = ++playFrames > 120;
        for (u8 c = 0; c < NUM_BERRY_COLUMNS; c++)
        {
            board.berries.ids[c] = (u8)(c % 3);
            board.berries.fallDist[c] = over ? 10 : (u8)(1 + (playFrames / 12 + c) % 9);
        }
        u8 p[BERRY_PICK_PACKET_SIZE];
        PackGameStatePacket(p, &board, comm, over ? 10 : 3, !over, over);
        orvane_test::WlxWords w{};
        w[0] = WLXCMD_PACKET;
        for (u32 i = 0; i < 6; i++)
            w[1 + i] = (u16)(p[2 * i] | (p[2 * i + 1] << 8));
        rows.push_back(w);
    }
    void React()
    {
        u8 func = sGame->funcId, state = sGame->state;
        int step = func << 8 | state;
        bool critter = FuncIsActiveTask(Task_CommunicateCritterInfo);
        if (critter && !critterSent)
        {
            u8 shiny = 1;
            SendBlock(&shiny, 1);
            critterSent = true;
        }
        bool inBarrier = !IsLinkWlxTaskFinished();
        // The barrier is answered once as it begins. While the link is ending the close command
        // below is sent in its place.
        if (inBarrier && !barrier && func != FUNC_END_LINK)
            Send(WLXCMD_READY_EXIT_STANDBY, gWlx.resendExitStandbyCount);
        barrier = inBarrier;
        if (step != lastStep)
        {
            if (func == FUNC_INIT_RESULTS && state == 1)
                SendBlock(results, sizeof(results));
            if (func == FUNC_RESULTS && state == 2)
            {
                u8 none = 0;
                SendBlock(&none, 1);
            }
            if (func == FUNC_ASK_PLAY_AGAIN && state == 5)
                SendBlock(&answer, 1);
            if (func == FUNC_END_LINK && !closed)
            {
                Send(WLXCMD_READY_CLOSE);
                closed = true;
            }
        }
        lastStep = step;
        // A game state is queued only when nothing else waits. Blocks and barrier answers thus go
        // first, and states do not pile up and show the member an old board.
        if (rows.empty() && (func == FUNC_PLAY_GAME || func == FUNC_WAIT_END_GAME))
            SendGameState();
    }
    void Frame()
    {
        std::array<orvane_test::WlxWords, WLX_PLAYERS> frame{};
        if (!rows.empty())
        {
            frame[0] = rows.front();
            rows.pop_front();
        }
        // The member is player 1, so its own words of the previous frame come back in row 1. The
        // call below delivers this frame and returns the words for the next.
        frame[1] = echo;
        echo = orvane_test::WlxPeerParentFrame(frame);
        echo[0] = (u16)(echo[0] & ~0xE0);   // relayed without its sequence number
    }
};

TEST_F(BerryPickingFlowTest, AsAMemberTheGameFollowsItsLeaderAndHostileResultsAreHeld)
{
    orvane_test::WlxBecomeLinkedChild();
    gWirelessCommType = 1;
    gReceivedRemoteLinkPlayers = TRUE;
    item_world::Install();
    for (u16 item = ITEM_FIRST_BERRY; item <= ITEM_FIRST_BERRY + BERRY_PICK_LAST_PRIZE; item++)
        item_world::SetItem(item, POCKET_BERRY_POUCH, "BERRY");
    ASSERT_EQ(GetMultiplayerId(), 1);
    StartTrirunnerBerryPicking(PARTY_SIZE, ExitCallback);
    ASSERT_NE(sGame, nullptr);
    ASSERT_FALSE(sGame->isLeader);

    ScriptedLeader leader;
    // The member's counts are far past their limits, its run too, and the
    // prize index names no berry.
    leader.results[1][BERRY_BLUE] = 60000;
    // Both counts are beyond what the member accepts: 60,000 berries must be held at 20,000 and a
    // run of 12,345 at 9,999. The prize index is bad in all rows, so it does not matter whose row
    // is read.
    leader.results[1][BERRY_IN_ROW] = 12345;
    for (u8 i = 0; i < MAX_BERRY_PICK_PLAYERS; i++)
        leader.results[i][BERRY_PRIZE] = 50;
    std::vector<u8> funcs;
    std::function<u16(int)> keys = AnswerWith(A_BUTTON);
    // The whole run is captured, so the two lines counted at the end are all that the game
    // reported, one for the held counts and one for the refused prize.
    testing::internal::CaptureStderr();
    for (int f = 0; f < 8000 && !sExited; f++)
    {
        u16 k = keys(f);
        gMain.newKeys = k;
        gMain.heldKeys = k;
        if (sGame != nullptr)
            leader.React();
        leader.Frame();
        gMain.callback2();
        if (gMain.vblankCallback != nullptr)
            gMain.vblankCallback();
        if (sGame == nullptr)
            continue;
        if (funcs.empty() || funcs.back() != sGame->funcId)
            funcs.push_back(sGame->funcId);
        // Checked on every frame the results are shown, so the limits must have been applied
        // before the first of them.
        if (sGame->funcId == FUNC_RESULTS)
        {
            EXPECT_EQ(sGame->berryResults[1][BERRY_BLUE], 20000);
            EXPECT_EQ(sGame->maxBerriesPickedInRow, 9999);
        }
        // The close barrier done, the link goes.
        if (sGame->funcId == FUNC_END_LINK && sGame->state == 3)
            gReceivedRemoteLinkPlayers = FALSE;
    }
    std::string err = testing::internal::GetCapturedStderr();
    const std::vector<u8> expected = {FUNC_INTRO,        FUNC_INIT_COUNTDOWN, FUNC_COUNTDOWN,      FUNC_WAIT_START,
                                      FUNC_PLAY_GAME,    FUNC_WAIT_END_GAME,  FUNC_INIT_RESULTS,   FUNC_RESULTS,
                                      FUNC_ASK_PLAY_AGAIN, FUNC_END_LINK,     FUNC_EXIT};
    EXPECT_EQ(funcs, expected);
    EXPECT_TRUE(sExited);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;
    EXPECT_NE(err.find("held at their limits"), std::string::npos);
    EXPECT_NE(err.find("no prize given"), std::string::npos);
    EXPECT_FALSE(CheckBagHasItem(ITEM_FIRST_BERRY + 50, 1));
    // The count passes two limits: 60,000 as sent is held at 20,000 in the results, and the save
    // record then takes at most the 9,999 that the screen can show.
    EXPECT_EQ(gSaveBlock2Ptr->berryPick.berriesPicked, 9999) << "the shown count, not the sent one";
}

}   // namespace
