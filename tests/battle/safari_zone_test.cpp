// Safari mode (entry, steps, the end of its battles) and the specials that
// run after decisive battles: the hall of fame and the white-out.
#include <gtest/gtest.h>

#include "battle/battle.h"
#include "battle/post_battle_event_funcs.h"
#include "battle/safari_zone.h"
#include "battle_world.h"
#include "constants/battle.h"
#include "constants/flags.h"
#include "critter/critter.h"
#include "field_world.h"
#include "frontend/hall_of_fame.h"
#include "overworld/field_fadetransition.h"
#include "overworld/overworld.h"
#include "script/event_data.h"
#include "script/script.h"
#include "system/main.h"
#include "system/save_blocks.h"
#include "system/save_placement.h"

namespace {

// Drives safari mode and the post-battle specials by hand: a test sets the globals, calls one
// entry point, then reads what it left in the save block, the script context and gMain.callback2,
// which is compared but not called. The safari fixture installs the battle and field worlds and
// resets the state the tests share, and the hall of fame tests build on it. A script left in the
// global context moves only when a test runs it, while the mid-battle one has already run when the
// call returns. Scripts report through one variable, so its value tells which of them ran.
constexpr u16 kFlagGameClear = 0x82C;
constexpr u16 kFlagChampionRibbons = 0x83B;
constexpr u8 kStatSafariVisits = 17;
constexpr u8 kStatFirstHallOfFame = 1;
constexpr u8 kStatRibbons = 42;

class SafariZone : public ::testing::Test
{
protected:
    // Must be repeatable, since the battle-end test calls it again for each case. The flags are
    // wiped after the worlds are installed, so a test starts with no flag set, whatever installing
    // did.
    void SetUp() override
    {
        battle_world::Install();
        field_world::InstallFieldWorld();
        field_world::InstallSafariScripts();
        memset(gSaveBlock1Ptr->flags, 0, sizeof(gSaveBlock1Ptr->flags));
        ScriptContext_Init();
        VarSet(field_world::kSafariScriptVar, 0);
        gMain.callback2 = nullptr;
        gFieldCallback = nullptr;
        gNumSafariBalls = 0;
        gSafariZoneStepCounter = 0;
    }
    // Drops a script that a test left set up, and leaves safari mode so that its flag, balls and
    // steps don't reach the next test.
    void TearDown() override
    {
        ScriptContext_Init();
        UnlockPlayerFieldControls();
        ExitSafariMode();
    }
    static u16 ScriptVar()
    {
        return VarGet(field_world::kSafariScriptVar);
    }
};

TEST_F(SafariZone, EnteringSetsTheBudgetAndCountsTheVisitLeavingClearsIt)
{
    // SetUp doesn't reset this statistic, so the test compares with the value before entry instead
    // of a fixed number.
    u32 visits = GetGameStat(kStatSafariVisits);
    EnterSafariMode();
    EXPECT_TRUE(GetSafariZoneFlag());
    EXPECT_EQ(gNumSafariBalls, 30);
    EXPECT_EQ(gSafariZoneStepCounter, 600);
    EXPECT_EQ(GetGameStat(kStatSafariVisits), visits + 1);
    ExitSafariMode();
    EXPECT_FALSE(GetSafariZoneFlag());
    EXPECT_EQ(gNumSafariBalls, 0);
    EXPECT_EQ(gSafariZoneStepCounter, 0);
    // Leaving clears the budget but must not count a second visit or take the first one back.
    EXPECT_EQ(GetGameStat(kStatSafariVisits), visits + 1);
}

TEST_F(SafariZone, TheSixHundredthStepStartsTimesUpAndStepsOutsideChangeNothing)
{
    EnterSafariMode();
    // Takes 599 steps, which bring the counter from 600 down to 1 without starting a script. The
    // assertion stops at the first wrong step and prints its number.
    for (int step = 1; step < 600; step++)
        ASSERT_FALSE(SafariZoneTakeStep()) << step;
    EXPECT_FALSE(ScriptContext_IsEnabled());
    EXPECT_EQ(gSafariZoneStepCounter, 1);
    EXPECT_TRUE(SafariZoneTakeStep());
    EXPECT_TRUE(ScriptContext_IsEnabled());
    // No command has been run yet, so the cursor still stands at the start of the script and
    // identifies it.
    EXPECT_EQ(ScriptContext_Global()->cursor.data, SafariZone_EventScript_TimesUp);

    // Clears the time-up script first; otherwise the last check would see that one still enabled
    // and not the effect of the outside step.
    ScriptContext_Init();
    ExitSafariMode();
    // A counter above zero while the mode is off: it must stay at 5, which shows that the mode
    // decides whether a step counts, not the counter.
    gSafariZoneStepCounter = 5;
    EXPECT_FALSE(SafariZoneTakeStep());
    EXPECT_EQ(gSafariZoneStepCounter, 5);
    EXPECT_FALSE(ScriptContext_IsEnabled());
}

TEST_F(SafariZone, TheRetirePromptRunsItsScript)
{
    SafariZoneRetirePrompt();
    ASSERT_TRUE(ScriptContext_IsEnabled());
    EXPECT_EQ(ScriptContext_Global()->cursor.data, SafariZone_EventScript_RetirePrompt);
    // Runs the script to its end, as its variable is written by its commands and not by the prompt
    // call.
    while (ScriptContext_RunScript())
    {
    }
    EXPECT_EQ(ScriptVar(), field_world::kSafariRetirePrompt);
}

TEST_F(SafariZone, TheEndOfASafariBattleByBallsLeftAndOutcome)
{
    struct Case
    {
        const char *name;
        u8 balls;
        u8 outcome;
        MainCallback callback;
        bool warped;             // the mid-battle script ran and its warp happened
        bool scriptWaiting;      // the out-of-balls script waits for the field
    };
    // With balls left the field simply returns, whatever the outcome here. With none left the
    // outcome decides: running out mid-battle warps at once, a catch with the last ball leaves a
    // script for the field to continue, and another outcome returns as usual.
    const Case cases[] = {
        {"balls left, caught", 3, B_OUTCOME_CAUGHT, CB2_ReturnToField, false, false},
        {"balls left, ran", 3, B_OUTCOME_RAN, CB2_ReturnToField, false, false},
        {"ran out mid-battle", 0, B_OUTCOME_NO_SAFARI_BALLS, CB2_LoadMap, true, false},
        {"caught with the last ball", 0, B_OUTCOME_CAUGHT, CB2_ReturnToFieldContinueScriptPlayMapMusic, false, true},
        // Not reached by a safari battle; the field still comes back.
        {"no balls, fled", 0, B_OUTCOME_CRITTER_FLED, CB2_ReturnToField, false, false},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        // Run by hand so that no callback, script or variable from the previous case can satisfy
        // this one. It also zeroes the balls, so the case's own count has to be set after it.
        SetUp();
        // Puts the player on map A, so that the mid-battle warp to map C can be told from a battle
        // end that leaves the location alone.
        SetWarpDestination(field_world::kGroup, field_world::kMapA, -1, 1, 1);
        ApplyCurrentWarp();
        gNumSafariBalls = c.balls;
        gBattleOutcome = c.outcome;
        CB2_EndSafariBattle();
        EXPECT_EQ(gMain.callback2, c.callback);
        if (c.warped)
        {
            // The variable is already written although the test ran no script: this one finishes
            // inside CB2_EndSafariBattle.
            EXPECT_EQ(ScriptVar(), field_world::kSafariOutOfBallsMidBattle);
            EXPECT_EQ(gSaveBlock1Ptr->location.mapNum, field_world::kMapC);
            EXPECT_EQ(gSaveBlock1Ptr->pos.x, field_world::kSafariWarpX);
            EXPECT_EQ(gSaveBlock1Ptr->pos.y, field_world::kSafariWarpY);
            EXPECT_EQ(gFieldCallback, FieldCB_SafariZoneRanOutOfBalls);
        }
        else
        {
            EXPECT_EQ(gSaveBlock1Ptr->location.mapNum, field_world::kMapA);
            EXPECT_EQ(gFieldCallback, nullptr);
        }
        if (c.scriptWaiting)
        {
            // Set up but paused; the field resumes it.
            EXPECT_EQ(ScriptVar(), 0);
            EXPECT_FALSE(ScriptContext_IsEnabled());
            EXPECT_EQ(ScriptContext_Global()->cursor.data, SafariZone_EventScript_OutOfBalls);
            // Stands in for the field's part: enabling the paused context lets the script run on
            // and write its value.
            ScriptContext_Enable();
            while (ScriptContext_RunScript())
            {
            }
            EXPECT_EQ(ScriptVar(), field_world::kSafariOutOfBalls);
        }
        else if (!c.warped)
        {
            EXPECT_EQ(ScriptVar(), 0);
        }
        TearDown();
    }
}

// --- The hall of fame and the white-out ---

class PostBattleEvents : public SafariZone
{
protected:
    static u8 Ribbon(u8 slot)
    {
        return (u8)GetCritterData2(&gPlayerParty[slot], CRITTER_FIELD_CHAMPION_RIBBON, nullptr);
    }
    static void PlayTime(u16 hours, u8 minutes, u8 seconds)
    {
        gSaveBlock2Ptr->playTimeHours = hours;
        gSaveBlock2Ptr->playTimeMinutes = minutes;
        gSaveBlock2Ptr->playTimeSeconds = seconds;
    }
};

TEST_F(PostBattleEvents, TheHallOfFameTwiceKeepsTheFirstTimeAndMarksOnlyNewChampions)
{
    using battle_world::kSwift;
    // Three members for three results: a hurt one that must be healed and marked, a second one to
    // mark, and an egg that must get no ribbon.
    ZeroPlayerPartyCritters();
    gPlayerParty[0] = battle_world::MakeCritter(kSwift, 20);
    battle_world::SetHp(&gPlayerParty[0], 3);
    gPlayerParty[1] = battle_world::MakeCritter(kSwift, 30);
    gPlayerParty[2] = battle_world::MakeCritter(kSwift, 5);
    u32 isEgg = 1;
    SetCritterData(&gPlayerParty[2], CRITTER_FIELD_IS_EGG, &isEgg);
    CalculatePlayerPartyCount();
    // Zero means no first time is recorded yet, so the first entry below may write its play time.
    SetGameStat(kStatFirstHallOfFame, 0);
    u32 ribbons = GetGameStat(kStatRibbons);
    // Cleared so that the continue warp checked below comes from this entry and not from earlier
    // state.
    gSaveBlock2Ptr->specialSaveWarpFlags = 0;
    PlayTime(12, 34, 56);

    EXPECT_EQ(EnterHallOfFame(), FALSE);
    // Still false after the first entry, although the game-clear flag is set by then; only the
    // second entry reports earlier records.
    EXPECT_FALSE(gHasHallOfFameRecords);
    EXPECT_TRUE(FlagGet(kFlagGameClear));
    // Hours sit from bit 16 up, minutes in bits 8 to 15 and seconds in the low byte: 12:34:56
    // gives 786432 + 8704 + 56 = 795192.
    EXPECT_EQ(GetGameStat(kStatFirstHallOfFame), (12u << 16) | (34u << 8) | 56u);
    EXPECT_EQ(GetCritterData2(&gPlayerParty[0], CRITTER_FIELD_HP, nullptr),
              GetCritterData2(&gPlayerParty[0], CRITTER_FIELD_MAX_HP, nullptr));
    EXPECT_EQ(Ribbon(0), 1);
    EXPECT_EQ(Ribbon(1), 1);
    EXPECT_EQ(Ribbon(2), 0);   // the egg
    // Two members got a ribbon but the statistic rises by one, so it counts entries that gave
    // ribbons and not the ribbons.
    EXPECT_EQ(GetGameStat(kStatRibbons), ribbons + 1);
    EXPECT_TRUE(FlagGet(kFlagChampionRibbons));
    EXPECT_TRUE(UseContinueGameWarp());
    EXPECT_EQ(gSaveBlock1Ptr->continueGameWarp.mapNum, field_world::kMapA);
    EXPECT_EQ(gSaveBlock1Ptr->continueGameWarp.x, 4);
    EXPECT_EQ(gSaveBlock1Ptr->continueGameWarp.y, 8);
    EXPECT_EQ(gMain.callback2, CB2_DoHallOfFameScreen);

    // Again, later, with every member already marked.
    FlagClear(kFlagChampionRibbons);
    // A different time from the first, so overwriting the record would change the statistic.
    PlayTime(20, 1, 2);
    EnterHallOfFame();
    EXPECT_TRUE(gHasHallOfFameRecords);
    EXPECT_EQ(GetGameStat(kStatFirstHallOfFame), (12u << 16) | (34u << 8) | 56u);
    EXPECT_EQ(GetGameStat(kStatRibbons), ribbons + 1);
    EXPECT_FALSE(FlagGet(kFlagChampionRibbons));
    EXPECT_EQ(gMain.callback2, CB2_DoHallOfFameScreen);
}

TEST_F(PostBattleEvents, TheWhiteOutSpecialInstallsTheWhiteOut)
{
    EXPECT_EQ(SetCB2WhiteOut(), FALSE);
    // SetUp left the callback null, so this value can only come from the special. The white-out
    // itself is not run here.
    EXPECT_EQ(gMain.callback2, CB2_WhiteOut);
}

}   // namespace
