// The cable-club link overworld: lock step on two simulated machines, steps
// and collisions, the A-press answers, the leave prompt, the seat flow,
// exits, the key intercept and the main-loop hooks, and the link players'
// objects.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "avatar_world.h"
#include "cable_club_room.h"
#include "constants/field.h"
#include "field/event_objects.h"
#include "frontend/trainer_card.h"
#include "link/cable_club.h"
#include "link/link.h"
#include "link/wireless.h"
#include "overworld/cable_club.h"
#include "overworld/fieldmap.h"
#include "overworld/overworld.h"
#include "script/script.h"
#include "system/main.h"
#include "system/save_blocks.h"
#include "vnt/io_reg.h"

namespace {

using namespace cable_club_room;

// Runs the link room without a second machine: a test enters the room as one local player and
// hands each frame's four key codes to Step, which moves the players, changes their link states
// and may start a room script on the local machine. The other direction is tested through the key
// intercept, a replaceable callback that returns the code this machine would send. The tests join
// the two by hand, feeding a sent code back through Step as if the link had returned it. Link
// states, intercept, queue lengths and the field lock are shared globals, so EnterCableClubRoom
// comes first and locks are released between cases.
typedef std::vector<u16> Keys;   // four players' codes of one frame

// Filled through gFieldCallTrace while a test runs. The keep-alive test reads it to show that no
// traced field call was made.
std::vector<std::string> sCalls;

// The link state the room reads: whether the layer sends the held keys
// every frame and how many frames wait in its queues.
void SetKeyExchange(bool sending, u8 recv, u8 send)
{
    if (sending)
        StartSendingKeysToLink();
    else
        ClearLinkCallback();
    // Just the lengths are set and no key data is queued, so this serves code that asks how full a
    // queue is, not code that takes entries out.
    gLink.recvQueue.count = recv;
    gLink.sendQueue.count = send;
}
void Record(const char *name)
{
    sCalls.push_back(name);
}

class CableClubTest : public testing::Test
{
protected:
    void SetUp() override
    {
        memset(&gSaveBlock1, 0, sizeof(gSaveBlock1));
        memset(&gSaveBlock2, 0, sizeof(gSaveBlock2));
        // Comes after the save blocks are wiped, so that what the room setup writes there is not
        // erased.
        InstallCableClubRoom();
        gMain = Main{};
        gWirelessCommType = 0;
        SetKeyExchange(TRUE, 0, 0);
        memset(gTrainerCards, 0, sizeof(gTrainerCards));
        sCalls.clear();
        gFieldCallTrace = Record;
    }
    void TearDown() override
    {
        gFieldCallTrace = nullptr;
        gWirelessCommType = 0;
        SetKeyExchange(FALSE, 0, 0);
        // Room scripts and the deferring intercepts lock the field, and a test may end while the
        // lock is held; it would otherwise carry over into the next test.
        UnlockPlayerFieldControls();
        gMain = Main{};
    }
};

// Puts a player on a cell at once, without a step, and then sets the facing:
// SetLinkPlayerObjectRange takes a direction in spite of its name. The room must have been
// entered, since the object is found through the player's link entry.
void Place(u8 id, s16 x, s16 y, u8 direction)
{
    ObjectEvent *obj = &gObjectEvents[gLinkPlayerObjectEvents[id].objEventId];
    InitLinkPlayerObjectEventPos(obj, x, y);
    SetLinkPlayerObjectRange(id, direction);
}

// One call is one frame for all players. The codes are passed as a bare pointer, so keys needs an
// entry for each of the four players even when two are in the room.
void Step(const Keys &keys)
{
    UpdateAllLinkPlayers(keys.data(), gLocalLinkPlayerId);
}

// --- Lock step ---

TEST_F(CableClubTest, TwoMachinesWithTheSameCodesEndTheSame)
{
    // Player 0 tries east into player 1 (who turns west and stays), later
    // walks west; player 1 walks north twice, one step cut into by a
    // missing code; both press A at the end. The same codes reach both
    // machines.
    std::vector<Keys> frames;
    // The players spawn side by side, player 0 to the west, so each walks into the other here and
    // can merely turn.
    frames.push_back({0x15, 0x14, 0x11, 0x11});
    // Player 1 starts north at i = 3. The step ends at i = 18 and i = 19 handles the arrival, so
    // the player is free again for the second step pushed after this loop.
    for (int i = 0; i < 20; i++)
        frames.push_back({0x11, (u16)(i == 3 ? 0x13 : 0x11), 0x11, 0x11});
    frames.push_back({0x14, 0x13, 0x11, 0x11});
    // The missing code 0x00 stands in player 0's slot while the step west is under way. Eighteen
    // frames are enough for both players to finish their steps and be free for the A press.
    for (int i = 0; i < 18; i++)
        frames.push_back({0x00, 0x11, 0x11, 0x11});
    frames.push_back({0x19, 0x19, 0x11, 0x11});

    std::vector<std::vector<LinkPlayerView>> seen[2];
    for (u8 local = 0; local < 2; local++)
    {
        EnterCableClubRoom(2, local);
        for (const Keys &keys : frames)
        {
            Step(keys);
            seen[local].push_back({View(0), View(1)});
        }
    }
    ASSERT_EQ(seen[0].size(), frames.size());
    // Comparing frame by frame, not just at the end, catches machines that drift apart for a while
    // and shows where it began.
    for (size_t f = 0; f < frames.size(); f++)
    {
        EXPECT_EQ(seen[0][f][0], seen[1][f][0]) << "frame " << f;
        EXPECT_EQ(seen[0][f][1], seen[1][f][1]) << "frame " << f;
    }
    // Two machines on which nothing moved would agree as well, so the final cells are checked too:
    // one step west for player 0, two steps north for player 1.
    const LinkPlayerView &p0 = seen[0].back()[0];
    EXPECT_EQ(p0.x, kFocus.x - 1);
    EXPECT_EQ(p0.direction, DIR_WEST);
    EXPECT_EQ(seen[0].back()[1].y, kFocus.y - 2);
}

TEST_F(CableClubTest, AStepTakesSixteenFramesAndIgnoresKeysOnTheWay)
{
    EnterCableClubRoom(2, 0);
    // Player 1 spawns on the cell to the east and would block the step.
    Place(1, kFocus.x + 4, kFocus.y, DIR_NORTH);
    const ObjectEvent *obj = &gObjectEvents[gLinkPlayerObjectEvents[0].objEventId];
    // For link players initialCoords holds the position in pixels, while currentCoords holds the
    // cell.
    s16 startPixelX = obj->initialCoords.x;
    Step({0x15, 0x11, 0x11, 0x11});
    // The cell changes on the first frame of a step, which reserves the target against other
    // players; the pixels follow over the sixteen frames. The last field is the link state, 0x80
    // for idle.
    EXPECT_EQ(View(0), (LinkPlayerView{(s16)(kFocus.x + 1), kFocus.y, DIR_EAST, MOVEMENT_MODE_FROZEN, 0x80}));
    EXPECT_EQ(GetLinkPlayerObjectStepTimer(0), 1);
    for (int frame = 2; frame <= 16; frame++)
    {
        Step({frame == 5 ? (u16)0x13 : (u16)0x11, 0x11, 0x11, 0x11});   // pad up mid-step changes nothing
        // The sixteenth frame leaves the player in scripted mode, which marks an arrival: the next
        // update looks for a script on the cell before keys count again.
        EXPECT_EQ(View(0).mode, frame < 16 ? MOVEMENT_MODE_FROZEN : MOVEMENT_MODE_SCRIPTED) << frame;
        EXPECT_EQ(View(0).direction, DIR_EAST) << frame;
    }
    // One cell is 16 pixels, so the sprite moves one pixel a frame. previousCoords catches up with
    // the new cell when the step is over.
    EXPECT_EQ(obj->initialCoords.x, startPixelX + 16);
    EXPECT_EQ(obj->previousCoords.x, kFocus.x + 1);
    Step({0x11, 0x11, 0x11, 0x11});   // arrived: the cell has no script, free again
    EXPECT_EQ(View(0).mode, MOVEMENT_MODE_FREE);
}

TEST_F(CableClubTest, TwoPlayersStepIntoOneCellTheFirstInOrderMoves)
{
    // The local player is number 1 here, so the result shows that the order follows the player
    // number and does not favour the local machine.
    EnterCableClubRoom(2, 1);
    Place(0, kFocus.x - 2, kFocus.y, DIR_NORTH);
    Place(1, kFocus.x, kFocus.y, DIR_NORTH);
    Step({0x15, 0x14, 0x11, 0x11});
    EXPECT_EQ(View(0), (LinkPlayerView{(s16)(kFocus.x - 1), kFocus.y, DIR_EAST, MOVEMENT_MODE_FROZEN, 0x80}));
    // Player 0 has already taken the cell between them when player 1 is handled, so player 1 turns
    // west, stays in place and is free to try again.
    EXPECT_EQ(View(1), (LinkPlayerView{kFocus.x, kFocus.y, DIR_WEST, MOVEMENT_MODE_FREE, 0x80}));
    // A wall stops a step the same way.
    avatar_world::SetWall(kFocus.x, kFocus.y + 1);
    Step({0x11, 0x12, 0x11, 0x11});
    EXPECT_EQ(View(1), (LinkPlayerView{kFocus.x, kFocus.y, DIR_SOUTH, MOVEMENT_MODE_FREE, 0x80}));
}

// --- Interactions ---

TEST_F(CableClubTest, APressReadsTheCardOnlyOfAnIdlePartner)
{
    struct Case
    {
        const char *name;
        u8 local;
        u16 key0, key1;
        bool partnerBusy, colored;
        // ROOM_SCRIPT_COUNT stands for no script. A partner's press changes that partner's link
        // state on this machine too, but the script runs on the partner's own.
        int script;   // the one run on this machine
        u8 state0, state1;
    };
    // Players are handled in order. When both press, player 0 is busy (0x81) by the time player 1
    // is handled: machine 0 reads the card, while machine 1 gets the too-busy script for its own
    // player.
    const Case cases[] = {
        {"both press, machine 0", 0, 0x19, 0x19, false, false, SCRIPT_READ_CARD, 0x81, 0x81},
        {"both press, machine 1: player 0 went first", 1, 0x19, 0x19, false, false, SCRIPT_TOO_BUSY, 0x81, 0x81},
        {"a coloured card", 0, 0x19, 0x11, false, true, SCRIPT_READ_CARD_COLORED, 0x81, 0x80},
        {"a busy partner", 0, 0x19, 0x11, true, false, SCRIPT_TOO_BUSY, 0x81, 0x81},
        {"the partner's press on this machine", 0, 0x11, 0x19, false, false, ROOM_SCRIPT_COUNT, 0x80, 0x81},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        EnterCableClubRoom(2, c.local);
        Place(0, kFocus.x, kFocus.y, DIR_EAST);
        Place(1, kFocus.x + 1, kFocus.y, DIR_WEST);
        // The colour depends on the card of the partner being read, player 1, and not on the
        // reader's own.
        gTrainerCards[1].plmo.stars = c.colored ? 2 : 0;
        if (c.partnerBusy)
            sPlayerLinkStates[1] = PLAYER_LINK_STATE_BUSY;
        Step({c.key0, c.key1, 0x11, 0x11});
        EXPECT_EQ(ArePlayerFieldControlsLocked(), c.script != ROOM_SCRIPT_COUNT);
        EXPECT_EQ(RanRoomScript(), c.script);
        EXPECT_EQ(sPlayerLinkStates[0], c.state0);
        EXPECT_EQ(sPlayerLinkStates[1], c.state1);
        // The last case expects unlocked controls, so the lock taken by a script must not reach
        // the next case.
        UnlockPlayerFieldControls();
    }
}

TEST_F(CableClubTest, TheLeavePromptComesOnlyFacingSouthOnTheExit)
{
    struct Case
    {
        const char *name;
        Coords16 at;
        u8 facing;
        bool prompt;
        u8 directionAfter;
    };
    const Case cases[] = {
        {"on the exit facing south", kExit, DIR_SOUTH, true, DIR_SOUTH},
        {"on the exit facing north: only turns", kExit, DIR_NORTH, false, DIR_SOUTH},
        {"beside the exit facing south", {(s16)(kExit.x + 1), kExit.y}, DIR_SOUTH, false, DIR_SOUTH},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        EnterCableClubRoom(2, 0);
        // The wall below the exit keeps the south press from becoming an ordinary step, so the
        // player stays on the exit whether or not the prompt comes.
        avatar_world::SetWall(kExit.x, kExit.y + 1);
        Place(1, kFocus.x - 4, kFocus.y, DIR_NORTH);
        Place(0, c.at.x, c.at.y, c.facing);
        Step({0x12, 0x11, 0x11, 0x11});
        // The facing before the press decides. A player looking north on the exit is turned south
        // by this press and gets no prompt from it.
        EXPECT_EQ(RanRoomScript() == SCRIPT_CONFIRM_LEAVE, c.prompt);
        EXPECT_EQ(sPlayerLinkStates[0], c.prompt ? 0x81 : 0x80);
        EXPECT_EQ(View(0).direction, c.directionAfter);
        // Beside the exit there is no wall, so the same press walks one cell south; on the exit y
        // stays as it was.
        EXPECT_EQ(View(0).y, c.at.y + (c.at.x != kExit.x ? 1 : 0));
    }
}

TEST_F(CableClubTest, SeatsTurnThePlayersAndReportWhetherAllSat)
{
    EnterCableClubRoom(2, 0);
    Place(0, kChair0.x, kChair0.y, DIR_NORTH);
    Place(1, kChair1.x, kChair1.y, DIR_NORTH);
    // Placing a player triggers nothing. Scripted mode makes the next update treat both as having
    // finished a step, so that it looks up the seat scripts under them.
    gLinkPlayerObjectEvents[0].movementMode = MOVEMENT_MODE_SCRIPTED;   // just arrived
    gLinkPlayerObjectEvents[1].movementMode = MOVEMENT_MODE_SCRIPTED;
    Step({0x11, 0x11, 0x11, 0x11});
    EXPECT_EQ(RanRoomScript(), SCRIPT_CHAIR0);   // only the local player's seat script runs here
    EXPECT_EQ(View(0).direction, DIR_EAST);      // both face the table
    EXPECT_EQ(View(1).direction, DIR_WEST);
    EXPECT_EQ(sPlayerLinkStates[0], PLAYER_LINK_STATE_BUSY);
    EXPECT_EQ(sPlayerLinkStates[1], PLAYER_LINK_STATE_BUSY);
    UnlockPlayerFieldControls();

    // The seat task: ready is sent once, then the intercept waits.
    SetInCableClubSeat();
    EXPECT_EQ(sPlayerKeyInterceptCallback(0), LINK_KEY_CODE_READY);
    EXPECT_EQ(sPlayerKeyInterceptCallback(0), LINK_KEY_CODE_EMPTY);
    EXPECT_EQ(GetCableClubPartnersReady(), (u32)CABLE_SEAT_WAITING);   // own ready not yet back
    // Sending the ready code does not make a player ready: the state changes when the code comes
    // back in a frame, which is the same for every machine.
    Step({0x16, 0x11, 0x11, 0x11});
    EXPECT_EQ(GetCableClubPartnersReady(), (u32)CABLE_SEAT_WAITING);   // the partner is not seated
    Step({0x11, 0x16, 0x11, 0x11});
    EXPECT_EQ(GetCableClubPartnersReady(), (u32)CABLE_SEAT_SUCCESS);

    // B leaves the seat: 0x1D once, then the local player is busy: failed.
    gMain.newKeys = B_BUTTON;
    EXPECT_EQ(sPlayerKeyInterceptCallback(0), LINK_KEY_CODE_EXIT_SEAT);
    // The press is cleared so that a later poll does not read it as a second B.
    gMain.newKeys = 0;
    Step({0x1D, 0x11, 0x11, 0x11});
    EXPECT_EQ(sPlayerLinkStates[0], PLAYER_LINK_STATE_BUSY);
    // Being busy is not a failure by itself: the local player was busy before the ready code came
    // back and the answer was still waiting. It fails here because the seat has been given up.
    EXPECT_EQ(GetCableClubPartnersReady(), (u32)CABLE_SEAT_FAILED);

    // Anyone leaving the room fails the seats at once.
    EnterCableClubRoom(2, 0);
    sPlayerLinkStates[1] = PLAYER_LINK_STATE_EXITING_ROOM;
    EXPECT_EQ(GetCableClubPartnersReady(), (u32)CABLE_SEAT_FAILED);
}

TEST_F(CableClubTest, LeavingRunsTheExitScriptOnceEveryoneExits)
{
    EnterCableClubRoom(2, 0);
    QueueExitLinkRoomKey();
    EXPECT_EQ(sPlayerKeyInterceptCallback(0), LINK_KEY_CODE_EXIT_ROOM);
    Step({0x17, 0x11, 0x11, 0x11});
    EXPECT_EQ(sPlayerKeyInterceptCallback(0), LINK_KEY_CODE_EMPTY);
    // The partner has not sent the exit code, so this machine waits and sends empty codes without
    // running a script.
    EXPECT_EQ(RanRoomScript(), ROOM_SCRIPT_COUNT);
    // The partner, idle, sees someone exiting and ends the link on its side.
    EnterCableClubRoom(2, 1);
    sPlayerLinkStates[0] = PLAYER_LINK_STATE_EXITING_ROOM;
    Step({0x11, 0x11, 0x11, 0x11});
    EXPECT_EQ(RanRoomScript(), SCRIPT_TERMINATE_LINK);
    // Both in the leaving scripts send the code: the exit script, and
    // nothing more is sent.
    EnterCableClubRoom(2, 0);
    // Entered by hand: both players are marked busy, as players running a script are, so neither
    // counts as the idle partner of the case above.
    sPlayerLinkStates[0] = sPlayerLinkStates[1] = PLAYER_LINK_STATE_BUSY;
    QueueExitLinkRoomKey();
    // Takes the queued exit code out of the intercept, so that the poll after the next frame is
    // one that waits for the others.
    sPlayerKeyInterceptCallback(0);
    Step({0x17, 0x17, 0x11, 0x11});
    EXPECT_TRUE(AreAllPlayersInLinkState(PLAYER_LINK_STATE_EXITING_ROOM));
    EXPECT_EQ(sPlayerKeyInterceptCallback(0), LINK_KEY_CODE_EMPTY);
    EXPECT_EQ(RanRoomScript(), SCRIPT_DO_LINK_ROOM_EXIT);
    EXPECT_EQ(sPlayerKeyInterceptCallback, &KeyInterCB_SendNothing);
}

// --- The local key intercept ---

TEST_F(CableClubTest, TheIdleInterceptPicksTheCodeToSend)
{
    struct Case
    {
        const char *name;
        bool locked;
        u8 recv, send;
        // Directions are read from the held keys, Start and A from the newly pressed ones. Holding
        // a direction therefore repeats its code, while a button counts once.
        u16 held, pressed;
        u16 code;
    };
    // The cases follow the order of the checks: the lock, the receive queue, the send queue, up,
    // down, left, right, Start, A. Four entries in both queues still let a key through; a fifth in
    // either sends the matching wait code instead.
    const Case cases[] = {
        {"nothing", false, 0, 0, 0, 0, 0x11},
        {"locked", true, 9, 9, DPAD_UP, 0, 0x11},
        {"receive queue above 4", false, 5, 9, DPAD_UP, 0, 0x1B},
        {"send queue of 5", false, 4, 5, DPAD_UP, 0, 0x1C},
        {"up before the rest", false, 4, 4, DPAD_UP | DPAD_DOWN | DPAD_LEFT, A_BUTTON, 0x13},
        {"down before left", false, 0, 0, DPAD_DOWN | DPAD_LEFT, 0, 0x12},
        {"left before right", false, 0, 0, DPAD_LEFT | DPAD_RIGHT, 0, 0x14},
        {"right", false, 0, 0, DPAD_RIGHT, START_BUTTON, 0x15},
        {"start before A", false, 0, 0, 0, START_BUTTON | A_BUTTON, 0x18},
        {"A", false, 0, 0, 0, A_BUTTON, 0x19},
        {"B alone", false, 0, 0, 0, B_BUTTON, 0x11},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        EnterCableClubRoom(2, 0);
        if (c.locked)
            LockPlayerFieldControls();
        SetKeyExchange(TRUE, c.recv, c.send);
        gMain.heldKeys = c.held;
        gMain.newKeys = c.pressed;
        CB1_UpdateLinkState();
        EXPECT_EQ(gHeldKeyCodeToSend, c.code);
        // Every slot is set back to the empty code after use, so an old key cannot move a player
        // again on a frame without new data.
        for (u16 key : gLinkPartnersHeldKeys)
            EXPECT_EQ(key, 0x11);   // the received codes are consumed
    }
}

TEST_F(CableClubTest, DeferringInterceptsWaitForTheirQueueThenGoIdle)
{
    EnterCableClubRoom(2, 0);
    SetKeyExchange(TRUE, 5, 0);
    CB1_UpdateLinkState();
    ASSERT_EQ(gHeldKeyCodeToSend, 0x1B);
    Step({0x1B, 0x11, 0x11, 0x11});   // the code comes back: busy, waiting on the queue
    EXPECT_EQ(sPlayerLinkStates[0], PLAYER_LINK_STATE_BUSY);
    EXPECT_TRUE(ArePlayerFieldControlsLocked());
    EXPECT_EQ(sPlayerKeyInterceptCallback(0), 0x11);
    // Waiting starts at five entries but ends at two, not at four, which keeps the player from
    // switching between waiting and idle around one limit. The send queue part below shows that
    // three entries still wait.
    SetKeyExchange(TRUE, 2, 0);
    EXPECT_EQ(sPlayerKeyInterceptCallback(0), 0x1A);
    // The controls are released when 0x1A is handed out, but the link state turns idle later, when
    // that code comes back through Step.
    EXPECT_FALSE(ArePlayerFieldControlsLocked());
    Step({0x1A, 0x11, 0x11, 0x11});
    EXPECT_EQ(sPlayerLinkStates[0], PLAYER_LINK_STATE_IDLE);
    EXPECT_EQ(sPlayerKeyInterceptCallback, &KeyInterCB_SelfIdle);

    // The send queue the same way.
    SetKeyExchange(TRUE, 0, 5);
    CB1_UpdateLinkState();
    ASSERT_EQ(gHeldKeyCodeToSend, 0x1C);
    Step({0x1C, 0x11, 0x11, 0x11});
    EXPECT_EQ(sPlayerKeyInterceptCallback, &KeyInterCB_DeferToSendQueue);
    SetKeyExchange(TRUE, 0, 3);
    EXPECT_EQ(sPlayerKeyInterceptCallback(0), 0x11);
    SetKeyExchange(TRUE, 0, 2);
    EXPECT_EQ(sPlayerKeyInterceptCallback(0), 0x1A);
}

TEST_F(CableClubTest, CodesOutsideTheTableAreSentAsEmpty)
{
    // 0x11 to 0x1D are the codes that pass. 0x116 has the low byte of a valid code and still
    // becomes empty, so the whole 16-bit value has to be compared.
    const u16 cases[][2] = {{0x00, 0x11}, {0x10, 0x11}, {0x11, 0x11}, {0x16, 0x16}, {0x1D, 0x1D}, {0x1E, 0x11}, {0x116, 0x11}, {0xFFFF, 0x11}};
    for (const auto &c : cases)
    {
        UpdateHeldKeyCode(c[0]);
        EXPECT_EQ(gHeldKeyCodeToSend, c[1]) << c[0];
    }
}

TEST_F(CableClubTest, WirelessKeepAliveEndsTheLinkAfterSixtyFrames)
{
    EnterCableClubRoom(2, 0);
    sCalls.clear();
    SetKeyInterceptCallback(KeyInterCB_Idle);
    for (int i = 0; i < 60; i++)
        KeyInterCB_Idle(0);
    EXPECT_TRUE(sCalls.empty());   // the cable link never times out
    // The wireless layer's give-up marks every connected and lost slot for
    // dropping in error mode.
    ResetLinkWlxBFLDLayer();
    // gWlxLinkStatus is written just below, so the wireless layer has to be set up first; the
    // assertion stops the test if that fails.
    ASSERT_EQ(InitWLXAPI(), 0);
    gWlxLinkStatus->connSlotFlag = 0x05;
    gWlxLinkStatus->linkLossSlotFlag = 0x02;
    gWirelessCommType = 1;
    for (int i = 0; i < 60; i++)
        KeyInterCB_Idle(0);
    // The sixty calls over cable did not count, or the limit would have been passed already. Sixty
    // wireless calls are still allowed and the next one gives up.
    EXPECT_EQ(gWlx.disconnectMode, WLX_DISCONNECT_NONE);
    EXPECT_EQ(gWlx.disconnectSlots, 0);
    KeyInterCB_Idle(0);
    EXPECT_EQ(gWlx.disconnectMode, WLX_DISCONNECT_ERROR);
    // The connected slots 0x05 and the lost slot 0x02 together make 0x07.
    EXPECT_EQ(gWlx.disconnectSlots, 0x07);
    EXPECT_TRUE(sCalls.empty());
    gWirelessCommType = 0;
}

TEST_F(CableClubTest, TheMainLoopHooksAskTheQueuesAndTheIntercept)
{
    struct Case
    {
        const char *name;
        bool inRoom, sending;
        u8 recv, send;
        KeyInterCB intercept;
        bool receivingMark;
        bool sendRunning, recvRunning;
    };
    // Two entries are enough for a hook to report true and one is not. The idle case has nine in
    // both queues and gets false twice, because the hooks answer for the intercepts that wait on a
    // queue, not for the queue alone.
    const Case cases[] = {
        {"deferred to the send queue", true, true, 0, 2, KeyInterCB_DeferToSendQueue, false, true, false},
        {"one entry to send", true, true, 0, 1, KeyInterCB_DeferToSendQueue, false, false, false},
        {"outside the room", false, true, 2, 2, KeyInterCB_DeferToSendQueue, false, false, false},
        {"keys not sent", true, false, 2, 2, KeyInterCB_DeferToRecvQueue, false, false, false},
        {"deferred to the receive queue", true, true, 2, 0, KeyInterCB_DeferToRecvQueue, false, false, true},
        {"a script, receiving", true, true, 2, 0, KeyInterCB_DeferToEventScript, true, false, true},
        {"a script, not receiving", true, true, 2, 0, KeyInterCB_DeferToEventScript, false, false, false},
        {"idle", true, true, 9, 9, KeyInterCB_SelfIdle, true, false, false},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        // Being in the room is recognised by the main callback, so setting it is enough here and
        // no room has to be entered.
        gMain.callback1 = c.inRoom ? CB1_UpdateLinkState : nullptr;
        SetKeyExchange(c.sending, c.recv, c.send);
        sPlayerKeyInterceptCallback = c.intercept;
        sReceivingFromLink = c.receivingMark;
        EXPECT_EQ(Overworld_SendKeysToLinkIsRunning(), c.sendRunning);
        EXPECT_EQ(Overworld_RecvKeysFromLinkIsRunning(), c.recvRunning);
    }
    // The receive check sets the mark a later frame consumes.
    gMain.callback1 = CB1_UpdateLinkState;
    SetKeyExchange(TRUE, 3, 0);
    EXPECT_TRUE(Overworld_LinkRecvQueueLengthMoreThan2());
    sPlayerKeyInterceptCallback = KeyInterCB_DeferToEventScript;
    EXPECT_TRUE(Overworld_RecvKeysFromLinkIsRunning());
    // The queue still holds three entries, but the call before used up the mark, so with a script
    // running a single receive check is good for one answer.
    EXPECT_FALSE(Overworld_RecvKeysFromLinkIsRunning());
    gMain.callback1 = nullptr;
    EXPECT_FALSE(Overworld_LinkRecvQueueLengthMoreThan2());
    EXPECT_TRUE(IsSendingKeysOverCable());
    gWirelessCommType = 1;
    EXPECT_FALSE(IsSendingKeysOverCable());
}

// --- Link player objects ---

TEST_F(CableClubTest, PlayersSpawnSideBySideWithTheLocalOneOnTheFocus)
{
    const u8 genders[3] = {0, 0xFF, 0xFE};   // a partner's byte is one bit
    EnterCableClubRoom(3, 1, genders);
    for (u8 i = 0; i < 3; i++)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(View(i), (LinkPlayerView{(s16)(kFocus.x + i), kFocus.y, DIR_NORTH, MOVEMENT_MODE_FREE, 0x80}));
        const ObjectEvent *obj = &gObjectEvents[gLinkPlayerObjectEvents[i].objEventId];
        // Link player objects keep the gender in singleMovementActive. Bit 0 alone counts: 0xFF
        // gives 1 and 0xFE gives 0.
        EXPECT_EQ(obj->singleMovementActive, genders[i] & 1);
        EXPECT_EQ(obj->currentElevation, 3);
        EXPECT_LT(GetSpriteForLinkedPlayer(i), MAX_SPRITES);
        EXPECT_TRUE(IsLinkPlayerObjectEvent(gLinkPlayerObjectEvents[i].objEventId));
    }
    EXPECT_FALSE(gLinkPlayerObjectEvents[3].active);
    u16 focusX, focusY;
    GetCameraFocusCoords(&focusX, &focusY);
    // The row is laid out by player number from kFocus.x, and the camera focus lies on the cell of
    // player 1, the local one.
    EXPECT_EQ(View(1).x, (s16)focusX);   // the local player on the focus
    EXPECT_EQ(GetLinkPlayerIdAt(kFocus.x + 2, kFocus.y), 2);
    EXPECT_EQ(GetLinkPlayerIdAt(kFocus.x + 3, kFocus.y), LINK_PLAYER_NONE);

    // A partner of the sister editions with a bad gender byte gets the
    // partner figure of bit 0.
    gLinkPlayers[2].version = 1;
    // The slot is kept and its sprite destroyed before a new one is made, since creating the
    // second would replace the number the player holds and leave the first without an owner.
    u8 slot = GetSpriteForLinkedPlayer(2);
    DestroySprite(&gSprites[slot]);
    CreateLinkPlayerSprite(2, 1);
    EXPECT_LT(GetSpriteForLinkedPlayer(2), MAX_SPRITES);

    // Read before the player is destroyed, because the checks below still need the number of the
    // object that was freed.
    u8 objectId = gLinkPlayerObjectEvents[1].objEventId;
    DestroyLinkPlayerObject(1);
    EXPECT_FALSE(gLinkPlayerObjectEvents[1].active);
    EXPECT_FALSE(gObjectEvents[objectId].active);
    EXPECT_FALSE(IsLinkPlayerObjectEvent(objectId));
}

TEST_F(CableClubTest, TheSpriteFollowsItsObjectAndBlinksWhenMarked)
{
    EnterCableClubRoom(2, 0);
    Sprite *sprite = &gSprites[GetSpriteForLinkedPlayer(0)];
    const ObjectEvent *obj = &gObjectEvents[gLinkPlayerObjectEvents[0].objEventId];
    // A step is started first so that the object's pixel position has changed since the spawn and
    // the sprite must really take it over.
    Step({0x15, 0x11, 0x11, 0x11});
    SpriteCB_LinkPlayer(sprite);
    EXPECT_EQ(sprite->x, obj->initialCoords.x);
    EXPECT_EQ(sprite->y, obj->initialCoords.y);
    EXPECT_FALSE(sprite->invisible);
    SetPlayerFacingDirection(0, 11);   // 11 or more: blink
    std::vector<bool> shown;
    for (int i = 0; i < 10; i++)
    {
        SpriteCB_LinkPlayer(sprite);
        shown.push_back(!sprite->invisible);
    }
    // Four calls shown and four hidden make one round, and the ninth call starts the next. The
    // unmarked call above did not advance the blinking, or the first run would be shorter than
    // four.
    EXPECT_EQ(shown, (std::vector<bool>{true, true, true, true, false, false, false, false, true, true}));
}

TEST_F(CableClubTest, SeatScriptsGiveTheirForcedFacing)
{
    const struct
    {
        const u8 *script;
        u16 facing;
    } cases[] = {
        {BattleDuelhall_4P_EventScript_PlayerSpot0, FACING_FORCED_RIGHT},
        {BattleDuelhall_4P_EventScript_PlayerSpot1, FACING_FORCED_LEFT},
        {BattleDuelhall_4P_EventScript_PlayerSpot2, FACING_FORCED_RIGHT},
        {BattleDuelhall_4P_EventScript_PlayerSpot3, FACING_FORCED_LEFT},
        {BattleDuelhall_2P_EventScript_PlayerSpot0, FACING_FORCED_RIGHT},
        {BattleDuelhall_2P_EventScript_PlayerSpot1, FACING_FORCED_LEFT},
        {TradeCenter_EventScript_Chair0, FACING_FORCED_RIGHT},
        {TradeCenter_EventScript_Chair1, FACING_FORCED_LEFT},
        {RecordCorner_EventScript_Spot0, FACING_FORCED_RIGHT},
        {TradeCenter_ConfirmLeaveRoom, FACING_NONE},
        {nullptr, FACING_NONE},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GetDirectionForEventScript(c.script), c.facing);
    // Each row is the facing, the current direction and the result. The forced and the plain form
    // of a facing give the same kind of direction, while FACING_NONE and FACING_UNUSED2 return the
    // current direction unchanged: west stays west.
    const u8 flips[][3] = {{FACING_UP, DIR_WEST, DIR_NORTH}, {FACING_FORCED_DOWN, DIR_NORTH, DIR_SOUTH}, {FACING_FORCED_LEFT, DIR_NORTH, DIR_WEST}, {FACING_RIGHT, DIR_NORTH, DIR_EAST}, {FACING_NONE, DIR_WEST, DIR_WEST}, {FACING_UNUSED2, DIR_EAST, DIR_EAST}};
    for (const auto &f : flips)
        EXPECT_EQ(FlipVerticalAndClearForced(f[0], f[1]), f[2]) << (int)f[0];
}

}   // namespace
