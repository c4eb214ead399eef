// Starting an activity once the link is up: the rooms and their link
// services, healing before the battles, the card view, the minigames, the
// chat's link roles, the union room trade through its blocks, the hand-over
// from the group screens, and an activity with nothing to start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "constants/field.h"
#include "critter/critter.h"
#include "gfx/palette.h"
#include "gfx/task.h"
#include "gfx/text_boxes.h"
#include "link/link.h"
#include "link/trade_rules.h"
#include "link/trade_scene.h"
#include "link/wireless.h"
#include "link/wlx_link_manager.h"
#include "multiplayer/union_room.h"
#include "multiplayer/union_room_activity.h"
#include "multiplayer/union_room_battle.h"
#include "overworld/overworld.h"
#include "overworld/player_avatar.h"
#include "script/event_data.h"
#include "script/script.h"
#include "system/main.h"
#include "system/save_blocks.h"
#include "field_world.h"
#include "union_room_world.h"
#include "vnt/io_reg.h"

namespace {

using namespace union_room_world;

// Much of what these tests touch is global state, and gtest runs SetUp once per test. The
// table-driven tests therefore call SetUp again at the top of their loops, so that one row's warp,
// variable or healed creature can't satisfy the next row's checks.
class UnionRoomActivity : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InstallUnionRoomWorld();
        EnterUnionRoom({12, 10}, DIR_NORTH);
        // Emptying the task list after the room is entered means that a later FuncIsActiveTask
        // speaks for the tasks the test itself creates.
        ResetTasks();
        InitStandardTextBoxWindows();
        gSpecialVar_Result = 0;
        gSpecialVar_0x8004 = 0;
        gReceivedRemoteLinkPlayers = 0;   // no link: a minigame goes straight to its exit
        VarSet(0x406F, 0);
        // A null callback is the marker for "nothing was started": any callback found afterwards
        // was set by the activity, and the test with nothing to start expects it to be still null.
        SetMainCallback2(nullptr);
        // The party is emptied first, so the count taken below is 1 and slot 0 is the one creature
        // that healing can act on.
        ZeroPlayerPartyCritters();
        CreateCritter(&gPlayerParty[0], 1, 20, 0, FALSE, 0, 0, 0);
        CalculatePlayerPartyCount();
    }
    // Drops the creature to 1 HP, so that healing shows as Hp() > 1. A full-health creature would
    // look the same whether or not it was healed.
    static void Hurt()
    {
        u16 hp = 1;
        SetCritterData(&gPlayerParty[0], CRITTER_FIELD_HP, &hp);
    }
    static u16 Hp() { return (u16)GetCritterData3(&gPlayerParty[0], CRITTER_FIELD_HP, nullptr); }
};

TEST_F(UnionRoomActivity, EachActivityGoesToItsPlace)
{
    struct Case
    {
        u8 activity;
        MainCallback callback;
        u16 service;        // variable 0x406F
        u16 var8004;        // the cable-club rooms only
        // A second marker, -2, means that no location is checked for the row; the card rows use it
        // because they open a screen instead of warping.
        s8 mapNum;          // -1: the current map
        s16 x, y;
        bool heals;
    };
    // As an example, the single battle row expects service 1 in variable 0x406F, 1 in
    // gSpecialVar_0x8004, a warp to map 0 of group 0 at (6, 8), and a healed party. The card
    // appears with and without IN_UNION_ROOM because both forms must end in the same screen.
    const Case kCases[] = {
        {ACTIVITY_BATTLE_SINGLE, CB2_TransitionToCableClub, 1, 1, 0, 6, 8, true},
        {ACTIVITY_BATTLE_DOUBLE, CB2_TransitionToCableClub, 2, 2, 0, 6, 8, true},
        {ACTIVITY_BATTLE_MULTI, CB2_TransitionToCableClub, 5, 5, 3, 5, 8, true},
        {ACTIVITY_TRADE, CB2_TransitionToCableClub, 3, 3, 1, 5, 8, false},
        {ACTIVITY_CARD, CB2_ShowCard, 0, 0, -2, 0, 0, false},
        {IN_UNION_ROOM | ACTIVITY_CARD, CB2_ShowCard, 0, 0, -2, 0, 0, false},
        {ACTIVITY_JUMP, CB2_LoadMap, 8, 0, -1, 5, 1, false},
        {ACTIVITY_VEZEV, CB2_LoadMap, 7, 0, -1, 9, 1, false},
        {ACTIVITY_BERRY_PICK, CB2_LoadMap, 8, 0, -1, 5, 1, false},
    };
    for (const Case &c : kCases)
    {
        SCOPED_TRACE(testing::Message() << "activity " << (int)c.activity);
        SetUp();
        Hurt();
        sPlayerCurrActivity = c.activity;
        // Locked beforehand so that the unlock done by the task can be seen; without this the
        // check below would pass even if the task never touched the controls.
        LockPlayerFieldControls();
        CreateTask_StartActivity();
        // A single pass has to do the whole job: the task must already be gone on the next line.
        RunTasks();
        EXPECT_FALSE(FuncIsActiveTask(Task_StartActivity));
        EXPECT_EQ(gSpecialVar_Result, 1);
        EXPECT_FALSE(ArePlayerFieldControlsLocked());
        EXPECT_EQ(gMain.callback2, c.callback);
        EXPECT_EQ(VarGet(0x406F), c.service);
        EXPECT_EQ(gSpecialVar_0x8004, c.var8004);
        // Zero and above name a map in group 0, while -1 expects the location to be still the
        // union room, with just the coordinates changed.
        if (c.mapNum >= 0)
        {
            EXPECT_EQ(gSaveBlock1Ptr->location.mapGroup, 0);
            EXPECT_EQ(gSaveBlock1Ptr->location.mapNum, c.mapNum);
        }
        else if (c.mapNum == -1)
        {
            EXPECT_EQ(gSaveBlock1Ptr->location.mapGroup, MAP_GROUP_UNION_ROOM);
            EXPECT_EQ(gSaveBlock1Ptr->location.mapNum, MAP_NUM_UNION_ROOM);
        }
        if (c.mapNum != -2)
        {
            EXPECT_EQ(gSaveBlock1Ptr->location.x, c.x);
            EXPECT_EQ(gSaveBlock1Ptr->location.y, c.y);
        }
        // Comparing the two booleans checks both directions: battles must raise the HP above 1,
        // and the other activities must leave it at 1.
        EXPECT_EQ(Hp() > 1, c.heals);
    }
}

TEST_F(UnionRoomActivity, AUnionRoomBattleChoosesTwoCreaturesFirst)
{
    // A single battle inside the union room and an accepted request take the same route, so both
    // values share one set of expectations.
    for (u8 activity : {(u8)(IN_UNION_ROOM | ACTIVITY_BATTLE_SINGLE), (u8)ACTIVITY_ACCEPT})
    {
        SCOPED_TRACE((int)activity);
        SetUp();
        Hurt();
        sPlayerCurrActivity = activity;
        CreateTask_StartActivity();
        RunTasks();
        // The battle is parked in savedCallback, to be reached after the choice, while callback2
        // already holds the screen shown first. SetUp left callback2 null, so any value there was
        // set by this activity.
        EXPECT_EQ(gMain.savedCallback, CB2_UnionRoomBattle);
        EXPECT_NE(gMain.callback2, nullptr);
        EXPECT_EQ(Hp(), 1);   // healed only once the battle is set up
    }
}

TEST_F(UnionRoomActivity, AnActivityWithNothingToStartReturnsToTheField)
{
    for (u8 activity : {(u8)13, (u8)14, (u8)0x30})
    {
        SCOPED_TRACE((int)activity);
        SetUp();
        sPlayerCurrActivity = activity;
        LockPlayerFieldControls();
        // The capture spans both the creation and the run, so the message is counted whichever of
        // the two prints it.
        testing::internal::CaptureStderr();
        CreateTask_StartActivity();
        RunTasks();
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("no activity"), std::string::npos);
        // One newline means exactly one line was printed; a message repeated by a second pass
        // through the branch would make the count 2.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
        // Even with nothing to start, the script still gets its result and the player the
        // controls; otherwise the game would stay stuck behind the lock set above.
        EXPECT_EQ(gSpecialVar_Result, 1);
        EXPECT_FALSE(ArePlayerFieldControlsLocked());
        EXPECT_EQ(gMain.callback2, nullptr);
    }
}

// Follows the task through data[0]: it is 1 while the released script is still running and 2 once
// the fade has begun. The activity itself must not have been created by then.
TEST_F(UnionRoomActivity, TheHandOverReleasesTheScriptThenFades)
{
    sPlayerCurrActivity = ACTIVITY_CARD;
    CreateTask_RunScriptAndFadeToActivity();
    u8 taskId = FindTaskIdByFunc(Task_RunScriptAndFadeToActivity);
    // An assertion rather than an expectation, because taskId indexes gTasks further down.
    ASSERT_NE(taskId, TASK_NONE);
    RunTasks();
    EXPECT_EQ(gSpecialVar_Result, 1);
    EXPECT_TRUE(ScriptContext_IsEnabled());
    // The fade waits for the released script to end.
    RunTasks();
    // The script context is still enabled during this second pass, so the step must not move on.
    EXPECT_EQ(gTasks[taskId].data[0], 1);
    // Stands in for the script reaching its end, which is the condition the task is waiting for.
    ScriptContext_Stop();
    RunTasks();
    EXPECT_EQ(gTasks[taskId].data[0], 2);   // the fade began
    EXPECT_TRUE(FuncIsActiveTask(Task_RunScriptAndFadeToActivity));
    EXPECT_FALSE(FuncIsActiveTask(Task_StartActivity));
}

// One missing coordinate is enough to discard both: (-1, 3) lands at half the width and half the
// height, not at row 3. Only a pair without -1, such as (5, 1), is used as given.
TEST_F(UnionRoomActivity, AMinigameWarpWithoutCoordinatesLandsAtTheMapCentre)
{
    struct Case
    {
        s16 x, y;
        bool centre;
    };
    const Case kCases[] = {{5, 1, false}, {-1, 3, true}, {4, -1, true}, {-1, -1, true}};
    for (const Case &c : kCases)
    {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        SetUp();
        // The warp stays on the current map: here the field world's map B.
        gSaveBlock1Ptr->location.mapGroup = field_world::kGroup;
        // This has to follow SetUp, which enters the union room; the centre expected below is
        // computed from map B's own width and height.
        gSaveBlock1Ptr->location.mapNum = field_world::kMapB;
        WarpForWirelessMinigame(8, c.x, c.y);
        EXPECT_EQ(gSaveBlock1Ptr->location.mapNum, field_world::kMapB);
        EXPECT_EQ(VarGet(0x406F), 8);
        // The check reads pos, where the player really ends up, whereas the activity table above
        // reads the target stored in location.
        EXPECT_EQ(gSaveBlock1Ptr->pos.x, c.centre ? field_world::kWidthB / 2 : c.x);
        EXPECT_EQ(gSaveBlock1Ptr->pos.y, c.centre ? field_world::kHeightB / 2 : c.y);
    }
}

// Multiplayer id 0 is the master. Its idle manager must start searching for children as the
// parent, while on any other id a manager already searching must move on to waiting for names. The
// rows repeat this with and without IN_UNION_ROOM.
TEST_F(UnionRoomActivity, TheChatsMasterBecomesTheParentAndTheOthersStopTheManager)
{
    struct Case
    {
        u8 activity;
        u8 multiplayerId;
    };
    const Case kCases[] = {{ACTIVITY_CHAT, 0}, {ACTIVITY_CHAT, 1}, {IN_UNION_ROOM | ACTIVITY_CHAT, 0}, {IN_UNION_ROOM | ACTIVITY_CHAT, 2}};
    for (const Case &c : kCases)
    {
        SCOPED_TRACE(testing::Message() << "activity " << (int)c.activity << " id " << (int)c.multiplayerId);
        SetUp();
        gWirelessCommType = 0;
        // The id sits in bits 4 and 5 of the serial control register, so id 2 is written as 0x20.
        // With gWirelessCommType at 0 the id is taken from here.
        PC_REG16(REG_OFFSET_SIOCNT) = (u16)(c.multiplayerId << 4);
        // The advertised data begins as a plain chat that has not started, so the others' change
        // to a started union room chat is visible, and so is the master's lack of change.
        SetHostWlxGameData(ACTIVITY_CHAT, 0, FALSE);
        bool master = c.multiplayerId == 0;
        // The master's manager is idle, the others' still look for children.
        lman.state = master ? LMAN_STATE_IDLE : LMAN_STATE_SEARCH_CHILD_START;
        // Cleared so that the 1 expected for the master must come from the activity.
        lman.parent_child = 0;
        sPlayerCurrActivity = c.activity;
        CreateTask_StartActivity();
        RunTasks();
        EXPECT_FALSE(FuncIsActiveTask(Task_StartActivity));
        EXPECT_EQ(gSpecialVar_Result, 1);
        if (master)
        {
            EXPECT_EQ(lman.state, LMAN_STATE_SEARCH_CHILD_START);
            EXPECT_EQ(lman.parent_child, 1);
            EXPECT_EQ(WlxActivity(&gHostWlxGameData), ACTIVITY_CHAT);
            EXPECT_FALSE(WlxStartedActivity(&gHostWlxGameData));
        }
        else
        {
            EXPECT_EQ(lman.state, LMAN_STATE_WAIT_CHILD_NAMES);
            EXPECT_EQ(lman.parent_child, 0);
            EXPECT_EQ(WlxActivity(&gHostWlxGameData), IN_UNION_ROOM | ACTIVITY_CHAT);
            EXPECT_TRUE(WlxStartedActivity(&gHostWlxGameData));
        }
        // The register and the manager are globals that outlive the row, so they are put back by
        // hand.
        PC_REG16(REG_OFFSET_SIOCNT) = 0;
        lman.state = LMAN_STATE_IDLE;
    }
}

// --- The union room trade ---

// Blocks leave at once and arrive when a test puts them in: no link runs.
class UnionRoomTrade : public UnionRoomActivity
{
protected:
    // The two personalities tell the party's candidates apart: the trade data names a creature by
    // species and personality, and the tests expect the matching slot to be found.
    static constexpr u32 kRegistered = 0x2222;
    static constexpr u32 kChosen = 0x4444;
    void SetUp() override
    {
        // The base runs first because it empties the party and fills slot 0; slots 1 and 2 added
        // before it would be lost.
        UnionRoomActivity::SetUp();
        gWirelessCommType = 0;
        PC_REG16(REG_OFFSET_SIOCNT) = 0;
        // Slot 1 is registered on the board, slot 2 was chosen for another's.
        CreateCritter(&gPlayerParty[1], 2, 30, 0, TRUE, kRegistered, 0, 0);
        CreateCritter(&gPlayerParty[2], 4, 12, 0, TRUE, kChosen, 0, 0);
        CalculatePlayerPartyCount();
        sUnionRoomTrade = {};
        sUnionRoomTrade.playerSpecies = 2;
        sUnionRoomTrade.playerPersonality = kRegistered;
        sUnionRoomTrade.species = 4;
        sUnionRoomTrade.personality = kChosen;
        u8 *mail = reinterpret_cast<u8 *>(gSaveBlock1Ptr->mail);
        // The two mail patterns differ from the first byte, 0x00 here against 0xA0 for the
        // partner, so a mix-up of sent and received mail can't pass the comparisons.
        for (size_t i = 0; i < sizeof(gSaveBlock1Ptr->mail); i++)
            mail[i] = (u8)(i * 7);
        for (size_t i = 0; i < sizeof(partnerMail_); i++)
            partnerMail_[i] = (u8)(0xA0 ^ i);
        CreateCritter(&partner_, 3, 25, 0, TRUE, 0x3333, 0, 0);
        // With the enemy party empty, species 0 in its first slot later shows that a refused
        // record was not stored.
        ZeroEnemyPartyCritters();
        // Overrides the base fixture's 0: the trade needs a link that counts as up, and dropping
        // this back to 0 is how a test closes it.
        gReceivedRemoteLinkPlayers = 1;
        gMain.savedCallback = nullptr;
        SetGameStat(50, 0);   // the trade count, below its cap whatever an earlier case stored
    }
    // Also called by hand at the end of a row, so it runs again after the last one; it merely
    // stores zeros, which makes the repeat harmless.
    void TearDown() override
    {
        PC_REG16(REG_OFFSET_SIOCNT) = 0;
        gReceivedRemoteLinkPlayers = 0;
    }
    // Runs the tasks once, then drops the link callback and the pending send. The task thus finds
    // its block gone on the next frame, although the contents of gBlockSendBuffer are still there
    // for the tests to read.
    static void Frame()
    {
        RunTasks();
        gLinkCallback = nullptr;
        ResetBlockSend();
    }
    // Returns the trade task's step from data[0], or -1 once the task no longer exists, so -1 also
    // serves as the sign that the trade task has finished.
    static s16 Step()
    {
        u8 id = FindTaskIdByFunc(Task_StartUnionRoomTrade);
        return id == TASK_NONE ? -1 : gTasks[id].data[0];
    }
    // Gives up after 10 frames instead of hanging. A step that is entered and left within one
    // frame goes unnoticed, so callers should ask for steps in which the task waits.
    static bool FramesUntilStep(s16 step)
    {
        for (int i = 0; i < 10 && Step() != step; i++)
            Frame();
        return Step() == step;
    }
    // Both players' blocks: this player's echo and the partner's.
    static void Arrive(const void *partner, size_t size)
    {
        // With two players the ids are 0 and 1, so self ^ 1 is the partner from either side.
        u8 self = GetMultiplayerId();
        memcpy(gBlockRecvBuffer[self ^ 1], partner, size);
        // The echo is copied from the send buffer, so Arrive must come after the task has filled
        // it; the same size is used for both directions.
        memcpy(gBlockRecvBuffer[self], gBlockSendBuffer, size);
        SetBlockReceivedFlag(0);
        SetBlockReceivedFlag(1);
    }
    // Takes the activity through its first frame, after which the starting task has gone and the
    // controls are free. The trade task it leaves behind is what Step follows.
    void Start()
    {
        sPlayerCurrActivity = IN_UNION_ROOM | ACTIVITY_TRADE;
        LockPlayerFieldControls();
        CreateTask_StartActivity();
        Frame();
        EXPECT_FALSE(FuncIsActiveTask(Task_StartActivity));
        EXPECT_FALSE(ArePlayerFieldControlsLocked());
    }
    Critter partner_;
    // Four bytes longer than the 204 that are kept, which leaves a tail that the receiver has to
    // ignore.
    u8 partnerMail_[208];
};

// The exchange takes two rounds: step 1 waits for the creature blocks and step 3 for the mail
// blocks, after which the task ends and the trade scene takes over.
TEST_F(UnionRoomTrade, TheCreaturesAndMailGoThroughTheBlocksToTheTradeScene)
{
    struct Case
    {
        u8 multiplayerId;
        u8 offered;   // party slot
    };
    // The parent offers its registered creature, the child the one it chose.
    const Case kCases[] = {{0, 1}, {1, 2}};
    for (const Case &c : kCases)
    {
        SCOPED_TRACE(testing::Message() << "multiplayer id " << (int)c.multiplayerId);
        SetUp();
        // Must come after SetUp, which resets the register to id 0.
        PC_REG16(REG_OFFSET_SIOCNT) = (u16)(c.multiplayerId << 4);
        u32 trades = GetGameStat(50);
        // Copied before the start, so the sent block and the party slot can both be compared with
        // the untouched original.
        Critter offered = gPlayerParty[c.offered];
        Start();
        ASSERT_TRUE(FramesUntilStep(1));
        EXPECT_EQ(memcmp(gBlockSendBuffer, &offered, sizeof(Critter)), 0);
        // Nothing moves until both blocks are in.
        for (int i = 0; i < 5; i++)
            Frame();
        EXPECT_EQ(Step(), 1);
        Arrive(&partner_, sizeof(partner_));
        // By the time step 3 is reached the partner's creature is stored, the trade is counted and
        // this player's mail is in the send buffer, waiting for the partner's.
        ASSERT_TRUE(FramesUntilStep(3));
        EXPECT_EQ(memcmp(&gEnemyParty[0], &partner_, sizeof(Critter)), 0);
        EXPECT_EQ(GetGameStat(50), trades + 1);
        EXPECT_EQ(memcmp(gBlockSendBuffer, gSaveBlock1Ptr->mail, sizeof(partnerMail_)), 0);
        Arrive(partnerMail_, sizeof(partnerMail_));
        Frame();
        EXPECT_EQ(Step(), -1);
        EXPECT_EQ(gMain.callback2, CB2_LinkTrade);
        EXPECT_EQ(gMain.savedCallback, CB2_ReturnToField);
        EXPECT_EQ(gSelectedTradeCritterPositions[0], c.offered);
        // Positions below PARTY_SIZE are this player's own slots, so PARTY_SIZE itself names the
        // first creature on the partner's side, the one held in gEnemyParty[0].
        EXPECT_EQ(gSelectedTradeCritterPositions[1], PARTY_SIZE);
        // Six mail records are kept, the rest of the block is not.
        EXPECT_EQ(memcmp(gLinkPartnerMail, partnerMail_, 204), 0);
        EXPECT_EQ(sUnionRoomTrade.playerPersonality, 0u);
        EXPECT_EQ(sUnionRoomTrade.personality, 0u);
        // The offered creature is still in its slot: this task only prepares the trade, and the
        // party must not have changed when the scene is handed control.
        EXPECT_EQ(memcmp(&gPlayerParty[c.offered], &offered, sizeof(Critter)), 0);
        TearDown();
    }
}

TEST_F(UnionRoomTrade, APartnerRecordFailingTheCheckClosesTheLinkAndTradesNothing)
{
    struct Case
    {
        const char *what;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*spoil)(Critter *);
    };
    const Case kCases[] = {
        {"a damaged record", [](Critter *c) { reinterpret_cast<u8 *>(c)[40] ^= 0x5A; }},
        {"a level above the highest", [](Critter *c) { c->level = 150; }},
        {"an event-only species without its flag",
         [](Critter *c) { CreateCritter(c, SPECIES_EVENT_A, 20, 0, TRUE, 0x3333, 0, 0); }},
    };
    for (const Case &c : kCases)
    {
        SCOPED_TRACE(c.what);
        SetUp();
        c.spoil(&partner_);
        // Both save blocks and the party are copied after SetUp and the spoiling but before the
        // start, so any byte the refused trade writes to them shows up in the comparisons at the
        // end.
        std::vector<u8> save1(sizeof(SaveBlock1)), save2(sizeof(SaveBlock2));
        memcpy(save1.data(), gSaveBlock1Ptr, save1.size());
        memcpy(save2.data(), gSaveBlock2Ptr, save2.size());
        std::vector<u8> party(sizeof(gPlayerParty));
        memcpy(party.data(), gPlayerParty, party.size());
        Start();
        ASSERT_TRUE(FramesUntilStep(1));
        Arrive(&partner_, sizeof(partner_));
        testing::internal::CaptureStderr();
        Frame();
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        // Nothing of the partner is kept, no mail goes out, and the link
        // closes before the player is back on the field.
        EXPECT_EQ(GetCritterData3(&gEnemyParty[0], CRITTER_FIELD_SPECIES, nullptr), 0u);
        EXPECT_NE(gMain.callback2, CB2_LinkTrade);
        // The task must outlive the refusal, since it still has to wait for the link to go down.
        EXPECT_NE(Step(), -1);
        // Plays the part of the link closing; the next frame may then end the task and set the
        // return to the field.
        gReceivedRemoteLinkPlayers = 0;
        Frame();
        EXPECT_EQ(Step(), -1);
        EXPECT_EQ(gMain.callback2, CB2_ReturnToField);
        // The registration is dropped after a refusal too, just as after a completed trade.
        EXPECT_EQ(sUnionRoomTrade.playerPersonality, 0u);
        EXPECT_EQ(memcmp(save1.data(), gSaveBlock1Ptr, save1.size()), 0);
        EXPECT_EQ(memcmp(save2.data(), gSaveBlock2Ptr, save2.size()), 0);
        EXPECT_EQ(memcmp(party.data(), gPlayerParty, party.size()), 0);
        TearDown();
    }
}

}   // namespace
