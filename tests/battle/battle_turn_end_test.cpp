// The turn loop's decisions at its edges: the end of the turn for every
// battler, who gets the focus-punch set-up, the link standby message's mode
// by flank and battle kind, and which battler's ability the switch refusal
// names.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "battle/battle.h"
#include "battle/battle_main.h"
#include "battle/battle_scripts.h"
#include "battle/battle_util.h"
#include "battle_scene/battle_controllers.h"
#include "battle_world.h"
#include "constants/battle.h"
#include "script/event_data.h"
#include "system/heap.h"
#include "system/random.h"

using namespace battle_world;

namespace {

constexpr u16 kFocusPunch = 264;

// Puts the battle globals into a known single battle before each test. The table-driven tests also
// call SetUp once per case, so any global a case changes has to be reset there or it leaks into
// the next case.
class TurnEdges : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Order matters: the heap is initialised before AllocateBattleResources draws on it, and
        // the writes through gBattleStruct further down come after that allocation.
        Install();
        InitHeap(gHeap, HEAP_SIZE);
        AllocateBattleResources();
        gBattleTypeFlags = 0;
        gBattlersCount = 2;
        for (u8 b = 0; b < MAX_BATTLERS_COUNT; b++)
        {
            // With position equal to battler number, the low bit gives the side and bit 1 the
            // flank: 0 and 2 are the player's left and right, 1 and 3 the opponent's. A battler's
            // partner is therefore its number ^ 2.
            gBattlerPositions[b] = b;
            gBattlerPartyIndexes[b] = b;
            gChosenActionByBattler[b] = B_ACTION_USE_MOVE;
            gChosenMoveByBattler[b] = 0;
        }
        memset(gBattleCritters, 0, sizeof(gBattleCritters));
        memset(gProtectStructs, 0, sizeof(gProtectStructs));
        memset(gDisableStructs, 0, sizeof(gDisableStructs));
        memset(gStatuses3, 0, sizeof(gStatuses3));
        memset(gBattleCommunication, 0, sizeof(gBattleCommunication));
        memset(gBattleBufferA, 0, sizeof(gBattleBufferA));
        memset(gBattleBufferB, 0, sizeof(gBattleBufferB));
        for (BattleCritter &c : gBattleCritters)
        {
            // The memset above left the stages at zero, so the neutral stage has to be written
            // afterwards. Both loops bind by reference; a copy would leave the globals unchanged.
            for (s8 &stage : c.statStages)
                stage = STAT_STAGE_NEUTRAL;
            c.speed = 50;
            c.hp = 20;
            c.level = 10;
        }
        gBattleControllerExecFlags = 0;
        gBattleOutcome = 0;
        gHitMarker = 0;
        gAbsentBattlerFlags = 0;
        gBattleStruct->absentBattlerFlags = 0;
        gBattleMainFunc = nullptr;
        SeedRng(0);
    }
    void TearDown() override
    {
        // The focus-punch test writes a byte into this script buffer, so it is blanked here to
        // keep later tests from finding a script in it.
        memset(BattleScript_FocusPunchSetUp, 0, BATTLE_SCRIPT_CAPACITY);
        FreeBattleResources();
    }
    // Turns the single battle from SetUp into a double one. Call it after SetUp, which puts the
    // flags back to 0 and the count back to 2.
    static void Double()
    {
        gBattleTypeFlags |= BATTLE_TYPE_DOUBLE;
        gBattlersCount = 4;
    }
};

// --- The end of the turn ---

TEST_F(TurnEdges, TheTurnsEndClearsFlinchingForEveryBattlerAndEndsTheSleepersLockedMoves)
{
    Double();
    // Each battler flinched; 1 and 3 are locked into a move, 3 asleep.
    for (u8 b = 0; b < 4; b++)
        gBattleCritters[b].status2 = STATUS2_FLINCHED | STATUS2_CONFUSION;
    // Battler 1 is the control: it is locked like battler 3 but awake, so its lock must survive
    // while battler 3's is cancelled.
    gBattleCritters[1].status2 |= STATUS2_MULTIPLETURNS;
    gBattleCritters[3].status2 |= STATUS2_MULTIPLETURNS | STATUS2_LOCK_CONFUSE;
    gBattleCritters[3].status1 = 2;   // two turns of sleep
    gBattleCritters[2].status1 = 2;   // asleep, not locked
    gStatuses3[3] = STATUS3_UNDERGROUND;
    gDisableStructs[3].rolloutTimer = 3;
    // A non-zero fill makes the later check for zero meaningful, since SetUp has already cleared
    // this array. The trackers below get non-zero values for the same reason.
    memset(gBattleCommunication, 0x5A, sizeof(gBattleCommunication));
    gBattleStruct->turnEffectsTracker = 4;
    gBattleStruct->turnEffectsBattlerId = 2;
    gBattleStruct->wishPerishSongState = 1;
    gBattleStruct->wishPerishSongBattlerId = 3;
    gBattleStruct->turnCountersTracker = 6;
    gMoveResultFlags = MOVE_RESULT_MISSED;

    HandleEndTurn_ContinueBattle();
    EXPECT_EQ(gBattleMainFunc, BattleTurnPassed);
    for (u8 b = 0; b < 4; b++)
    {
        SCOPED_TRACE((int)b);
        EXPECT_FALSE(gBattleCritters[b].status2 & STATUS2_FLINCHED);
        EXPECT_TRUE(gBattleCritters[b].status2 & STATUS2_CONFUSION) << "other conditions stay";
    }
    EXPECT_TRUE(gBattleCritters[1].status2 & STATUS2_MULTIPLETURNS) << "awake: still locked";
    EXPECT_FALSE(gBattleCritters[3].status2 & (STATUS2_MULTIPLETURNS | STATUS2_LOCK_CONFUSE));
    EXPECT_EQ(gStatuses3[3] & STATUS3_UNDERGROUND, 0u);
    EXPECT_EQ(gDisableStructs[3].rolloutTimer, 0);
    for (u8 i = 0; i < sizeof(gBattleCommunication); i++)
        EXPECT_EQ(gBattleCommunication[i], 0) << (int)i;
    EXPECT_EQ(gBattleStruct->turnEffectsTracker, 0);
    EXPECT_EQ(gBattleStruct->turnEffectsBattlerId, 0);
    EXPECT_EQ(gBattleStruct->wishPerishSongState, 0);
    EXPECT_EQ(gBattleStruct->wishPerishSongBattlerId, 0);
    EXPECT_EQ(gBattleStruct->turnCountersTracker, 0);
    EXPECT_EQ(gMoveResultFlags, 0);
}

TEST_F(TurnEdges, TheTurnsEndWaitsForABusyController)
{
    gBattleCritters[0].status2 = STATUS2_FLINCHED;
    // One set bit is enough to hold the turn's end back. SetUp leaves the flags at 0, which is why
    // the previous test goes straight through.
    gBattleControllerExecFlags = 1u << 1;
    // SetUp leaves the main function null, so it is pointed at the handler first. Finding it
    // unchanged after the call shows that the same handler stays installed to try again, and the
    // flinch bit shows that no clearing was done early.
    gBattleMainFunc = HandleEndTurn_ContinueBattle;
    HandleEndTurn_ContinueBattle();
    EXPECT_EQ(gBattleMainFunc, HandleEndTurn_ContinueBattle);
    EXPECT_TRUE(gBattleCritters[0].status2 & STATUS2_FLINCHED);
}

// --- The focus-punch set-up ---

TEST_F(TurnEdges, TheFocusPunchSetUpRunsForEachAwakeReadyUserInTurn)
{
    BattleScript_FocusPunchSetUp[0] = 0x28;   // any byte: the script exists
    struct Case
    {
        const char *name;
        // Captureless lambdas convert to this plain function pointer, so an arrangement can reach
        // only globals. It runs after both focus-punch choices are stored, which lets the last
        // case replace battler 3's move.
        void (*arrange)();
        std::vector<u8> setUps;   // the battlers the set-up runs for, in order
    };
    const Case cases[] = {
        {"battlers 1 and 3", [] {}, {1, 3}},
        {"battler 1 asleep", [] { gBattleCritters[1].status1 = 1; }, {3}},
        {"battler 1 poisoned is not asleep", [] { gBattleCritters[1].status1 = STATUS1_POISON; }, {1, 3}},
        {"battler 3 in its truant rest", [] { gDisableStructs[3].truantCounter = 1; }, {1}},
        {"battler 1 without a usable move", [] { gProtectStructs[1].noValidMoves = 1; }, {3}},
        {"a run this turn", [] { gHitMarker |= HITMARKER_RUN; }, {}},
        {"another move", [] { gChosenMoveByBattler[3] = kFocusPunch + 1; }, {1}},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        BattleScript_FocusPunchSetUp[0] = 0x28;
        Double();
        gChosenMoveByBattler[1] = kFocusPunch;
        gChosenMoveByBattler[3] = kFocusPunch;
        c.arrange();
        // This is the cursor of the scan, kept between calls. In the first case, call one stops at
        // battler 1 and leaves 2, call two stops at battler 3 and leaves 4, and call three finds
        // nobody and moves on to the turn's actions.
        gBattleStruct->focusPunchBattlerId = 0;
        std::vector<u8> ran;
        // Five calls cover the longest possible run: one set-up for each of four battlers, then
        // the call that moves on.
        for (int call = 0; call < 5; call++)
        {
            gBattleMainFunc = CheckFocusPunch_ClearVarsBeforeTurnStarts;
            CheckFocusPunch_ClearVarsBeforeTurnStarts();
            if (gBattleMainFunc == RunTurnActionsFunctions)
                break;
            EXPECT_EQ(gBattlescriptCurrInstr, BattleScriptLabel(BattleScript_FocusPunchSetUp));
            EXPECT_EQ(gActiveBattler, gBattlerAttacker);
            ran.push_back(gBattlerAttacker);
            EXPECT_EQ(gBattleStruct->focusPunchBattlerId, gBattlerAttacker + 1);
            // The script is not executed between calls here, so the callback stack is emptied by
            // hand to keep repeated calls from filling it.
            gBattleResources->battleCallbackStack->size = 0;
        }
        EXPECT_EQ(ran, c.setUps);
        // Shows that the loop ended because the scan finished and not because the five calls ran
        // out.
        EXPECT_EQ(gBattleMainFunc, RunTurnActionsFunctions);
    }
}

// --- The link standby message ---

TEST_F(TurnEdges, TheStandbyMessageShowsTheWaitOnlyForALeftBattlerWithItsPartnerPresent)
{
    struct Case
    {
        const char *name;
        u32 battleType;
        u8 battler;
        // One bit per battler number: 1u << 2 marks battler 2, the partner of battler 0, while 1u
        // << 3 marks battler 3, whose absence makes no difference to battler 0.
        u8 absent;
        // Expected second byte of the message: 1 shows the wait, 0 does not. A multi battle
        // expects 0 even for a left battler whose partner is present.
        u8 mode;
    };
    const Case cases[] = {
        {"single battle, the player", 0, 0, 0, 0},
        {"single battle, the opponent", 0, 1, 0, 0},
        {"double, left player", BATTLE_TYPE_DOUBLE, 0, 0, 1},
        {"double, left opponent", BATTLE_TYPE_DOUBLE, 1, 0, 1},
        {"double, right player", BATTLE_TYPE_DOUBLE, 2, 0, 0},
        {"double, right opponent", BATTLE_TYPE_DOUBLE, 3, 0, 0},
        {"double, left player with its partner absent", BATTLE_TYPE_DOUBLE, 0, 1u << 2, 0},
        {"double, left player with the opponent's partner absent", BATTLE_TYPE_DOUBLE, 0, 1u << 3, 1},
        {"multi, left player", BATTLE_TYPE_DOUBLE | BATTLE_TYPE_MULTI, 0, 0, 0},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        gBattleTypeFlags = c.battleType;
        gBattlersCount = (c.battleType & BATTLE_TYPE_DOUBLE) ? 4 : 2;
        gBattleStruct->absentBattlerFlags = c.absent;
        // Every battler confirmed but the one whose choice is made.
        for (u8 b = 0; b < gBattlersCount; b++)
            gBattleCommunication[b] = 4;
        // State 3 is the one that sends the standby message and then advances to 4, as the last
        // expectation checks.
        gBattleCommunication[c.battler] = 3;
        gBattleMainFunc = HandleTurnActionSelectionState;
        HandleTurnActionSelectionState();
        EXPECT_EQ(gBattleBufferA[c.battler][0], CONTROLLER_LINKSTANDBYMSG);
        EXPECT_EQ(gBattleBufferA[c.battler][1], c.mode);
        EXPECT_EQ(gBattleCommunication[c.battler], 4);
    }
}

// --- The switch refusal ---

TEST_F(TurnEdges, TheSwitchRefusalNamesTheBattlerWhoseAbilityTraps)
{
    constexpr u8 kShadowTag = 23, kArenaTrap = 71, kMagnetPull = 42, kLevitate = 26;
    constexpr u8 kFlying = 2, kSteel = 8;
    struct Case
    {
        const char *name;
        u8 switcher;
        // The order within a list has no effect, as the entries are only stored into the battlers.
        // The last case lists battler 2 before battler 1 and still expects battler 1.
        std::vector<std::pair<u8, u8>> abilities;   // battler, ability
        u8 type;
        u8 ability;   // the switcher's
        // The high hex digit is the trapping battler and the low digit is 4 in each refusal, so
        // 0x34 names battler 3 and 0x14 battler 1. Zero means the switch is allowed.
        u8 caseId;
        u8 shown;   // the ability sent with the refusal
    };
    // Two precedence rules are pinned here. Between two foes with the same trap the later one is
    // named, so 1 and 3 give 0x34; for the magnet, a foe is named ahead of the partner, so 1 and 2
    // give 0x14.
    const Case cases[] = {
        {"a trapping foe on the right", 0, {{3, kShadowTag}}, 0, 0, 0x34, kShadowTag},
        {"a trapping foe on the left", 0, {{1, kShadowTag}}, 0, 0, 0x14, kShadowTag},
        {"the last foe in battler order", 0, {{1, kShadowTag}, {3, kShadowTag}}, 0, 0, 0x34, kShadowTag},
        {"the opponent's battler trapped by the player's", 3, {{2, kShadowTag}}, 0, 0, 0x24, kShadowTag},
        {"a partner's trapping ability does not trap", 0, {{2, kShadowTag}}, 0, 0, 0, 0},
        {"a ground trap", 2, {{3, kArenaTrap}}, 0, 0, 0x34, kArenaTrap},
        {"a ground trap does not hold a flier", 2, {{3, kArenaTrap}}, kFlying, 0, 0, 0},
        {"a ground trap does not hold a levitating battler", 0, {{1, kArenaTrap}}, 0, kLevitate, 0, 0},
        {"a shadow trap holds a flier", 0, {{1, kShadowTag}}, kFlying, 0, 0x14, kShadowTag},
        {"a magnet holds steel from the partner's side", 0, {{2, kMagnetPull}}, kSteel, 0, 0x24, kMagnetPull},
        {"a magnet holds steel from a foe", 0, {{3, kMagnetPull}}, kSteel, 0, 0x34, kMagnetPull},
        {"a magnet does not hold other types", 0, {{3, kMagnetPull}}, 0, 0, 0, 0},
        {"a foe's magnet before the partner's", 0, {{2, kMagnetPull}, {1, kMagnetPull}}, kSteel, 0, 0x14, kMagnetPull},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        Double();
        for (u8 b = 0; b < 4; b++)
            gBattleCommunication[b] = 4;
        // State 1 is where the chosen action is read from byte 1 of the battler's reply buffer.
        // The others sit at 4, already confirmed, so only the switcher's choice is handled.
        gBattleCommunication[c.switcher] = 1;
        gBattleBufferB[c.switcher][1] = B_ACTION_SWITCH;
        for (auto [battler, ability] : c.abilities)
            gBattleCritters[battler].ability = ability;
        gBattleCritters[c.switcher].type1 = gBattleCritters[c.switcher].type2 = c.type;
        // This overwrites whatever the loop stored for the switcher, so a case must give the
        // switcher's own ability here and not in the abilities list.
        gBattleCritters[c.switcher].ability = c.ability;
        // Slot 1 differs from the slot SetUp gives each switcher used here (0, 2 or 3), so the
        // final expectation can only pass if this value was copied into gBattleStruct.
        gBattlerPartyIndexes[c.switcher] = 1;
        HandleTurnActionSelectionState();
        const u8 *sent = gBattleBufferA[c.switcher];
        EXPECT_EQ(sent[0], CONTROLLER_CHOOSECRITTER);
        EXPECT_EQ(sent[1], c.caseId);
        // SetUp gives the partner a move as its action, so no party slot is reserved and
        // PARTY_SIZE, one past the last slot, stands for none.
        EXPECT_EQ(sent[2], PARTY_SIZE) << "no slot to keep";
        EXPECT_EQ(sent[3], c.shown);
        EXPECT_EQ(gBattleStruct->battlerPartyIndexes[c.switcher], 1);
    }
}

TEST_F(TurnEdges, ASecondSwitcherKeepsThePartnersChoiceOutOfItsMenu)
{
    struct Case
    {
        u8 switcher;
        u8 partnerAction;
        u8 keep;
    };
    // Battler 2 must keep out slot 4, picked by battler 0, and battler 3 slot 5, picked by battler
    // 1. Battler 0 chooses before its partner, so the 3 stored for battler 2 is ignored even with
    // a switch action set.
    const Case cases[] = {
        {2, B_ACTION_SWITCH, 4},
        {3, B_ACTION_SWITCH, 5},
        {2, B_ACTION_USE_MOVE, PARTY_SIZE},
        {0, B_ACTION_SWITCH, PARTY_SIZE},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE((int)c.switcher);
        SetUp();
        Double();
        for (u8 b = 0; b < 4; b++)
            gBattleCommunication[b] = 4;
        gBattleCommunication[c.switcher] = 1;
        gBattleBufferB[c.switcher][1] = B_ACTION_SWITCH;
        // The ^ 2 finds the partner: 2 gives 0, 3 gives 1 and 0 gives 2.
        gChosenActionByBattler[c.switcher ^ 2] = c.partnerAction;
        // These picks are stored in every case, so the case where the partner uses a move shows
        // that its action, not a leftover pick, decides whether a slot is kept.
        gBattleStruct->critterToSwitchIntoId[0] = 4;
        gBattleStruct->critterToSwitchIntoId[1] = 5;
        gBattleStruct->critterToSwitchIntoId[2] = 3;
        HandleTurnActionSelectionState();
        // No battler has a trapping ability here, so the menu opens without a refusal and only the
        // kept slot varies.
        EXPECT_EQ(gBattleBufferA[c.switcher][1], 0);
        EXPECT_EQ(gBattleBufferA[c.switcher][2], c.keep);
    }
}

}   // namespace
