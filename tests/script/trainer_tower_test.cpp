// Tests of the trainer tower: starting a run, the clock and its times, the
// owner's prize and record, floors and the roof, floor battles with their
// enemy parties, the opponent's speeches, and the special's hostile inputs.
#include <gtest/gtest.h>

#include <cstring>

#include "battle/battle.h"
#include "battle/battle_main.h"
#include "battle_scene/battle_transition.h"
#include "critter/critter_gfx.h"
#include "gfx/font.h"
#include "gfx/task.h"
#include "item/item.h"
#include "overworld/fieldmap.h"
#include "overworld/overworld.h"
#include "script/event_data.h"
#include "script/trainer_tower.h"
#include "specials_support.h"
#include "system/main.h"
#include "system/map_music.h"
#include "system/save_blocks.h"
#include "card_reader.h"
#include "emulated_memory.h"
#include "frame_support.h"
#include "multiplayer/ccardscan_tool.h"
#include "system/heap.h"
#include "trainer_tower_world.h"
#include "window_support.h"

using namespace orvane_test;
namespace world = orvane_test::trainer_tower_world;

namespace {

// Non-zero, so a best time saved without being combined with the key cannot match an expected
// value such as 2999 ^ kKey.
constexpr u32 kKey = 0x5A5A1234;

// Drives the tower as a script would: the arguments go into the special variables,
// CallTrainerTowerFunc dispatches on 0x8004, and the outcome is read from gSpecialVar_Result, the
// save record and gMain. That state is global, so SetUp and TearDown have to leave it the same for
// whichever test runs next.
class TrainerTowerTest : public SpecialsTest
{
protected:
    // The key goes in before a test stores a best time, because stored times are combined with it.
    // The map starts as the lobby, so a test that needs a floor must call OnFloor itself.
    void SetUp() override
    {
        SpecialsTest::SetUp();
        world::Install();
        gSaveBlock2Ptr->encryptionKey = kKey;
        gItems[world::kPrizeItem].pocket = POCKET_ITEMS;
        SetText(gItems[world::kPrizeItem].name, Text("PRIZE"));
        SetBagPocketsPointers();
        ClearBag();
        ResetTasks();
        DisableVBlankCounter1();
        gMain.callback2 = nullptr;
        gMain.savedCallback = nullptr;
        OnMap(LAYOUT_TRAINER_TOWER_LOBBY);
        // Font 2 advances 6 pixels a character.
        memset(sFontNormalLatinGlyphWidths, 6, sizeof(sFontNormalLatinGlyphWidths));
        // With no letter spacing, a row's width is just its characters times the glyph width,
        // which the speech test counts on: 35 characters make 210 pixels.
        gFontInfos[FONT_NORMAL].letterSpacing = 0;
    }
    void TearDown() override
    {
        // While the clock runs, gMain.vblankCounter1 points at a timer inside the save block, so
        // the pointer is dropped before the base class tears its state down.
        DisableVBlankCounter1();
        world::Remove();
        memset(sFontNormalLatinGlyphWidths, 0, sizeof(sFontNormalLatinGlyphWidths));
        memset(&gItems[world::kPrizeItem], 0, sizeof(gItems[world::kPrizeItem]));
        ResetTasks();
        SpecialsTest::TearDown();
    }

    static void OnMap(u16 layoutId) { gMapHeader.mapLayoutId = layoutId; }
    // Floors count from 0, so 0 is 1F and 5 is 6F. The sum relies on the floor layouts having
    // consecutive ids.
    static void OnFloor(int floor) { OnMap((u16)(LAYOUT_TRAINER_TOWER_1F + floor)); }

    // Both arguments are written on each call, so one left out is 0 and not a leftover from the
    // call before. The result variable is not cleared first: a function that sets no result
    // returns the old value, which the hostile input tests use by planting 77.
    static u16 Call(u16 function, u16 arg5 = 0, u16 arg6 = 0)
    {
        gSpecialVar_0x8004 = function;
        gSpecialVar_0x8005 = arg5;
        gSpecialVar_0x8006 = arg6;
        CallTrainerTowerFunc();
        return gSpecialVar_Result;
    }

    // The kind indexes the array unchecked, so it must be 0 to 3. Function 6 may be given a larger
    // kind, but a test must then look at the record really used.
    static TrainerTower &Record(int kind) { return gSaveBlock1Ptr->trainerTower[kind]; }

    // Starts a run of the kind with the record already of this floor set.
    static void StartRun(u16 kind)
    {
        // The id must match before function 6 runs. With another id the function takes the record
        // for one of a different floor set and wipes the prize flag and best time. Function 6 also
        // zeroes the timer, floorsCleared, checkedFinalTime and spokeToOwner, so tests set those
        // after StartRun.
        Record(kind).unk9 = world::kSetId;
        Call(6, kind);
    }

    static std::vector<u8> Shown(const u8 *text) { return UpToEos(text); }

    // The test world gives its creatures personalities through PersonalityOf(kind, floor, trainer,
    // creature), so this value tells which of them was put in the enemy slot.
    static u32 Personality(int slot)
    {
        return GetCritterData2(&gEnemyParty[slot], CRITTER_FIELD_PERSONALITY, nullptr);
    }
};

// --- Starting a run ---

TEST_F(TrainerTowerTest, StartingDoublesResetsTheRunAndKeepsThePrizeAndBestTimeOfTheSameSet)
{
    // Each field gets a value that differs from a fresh run's, so that both the cleared and the
    // kept ones can be told apart afterwards.
    TrainerTower &record = Record(1);
    record.timer = 5000;
    record.floorsCleared = 3;
    record.unk9 = world::kSetId;
    record.receivedPrize = TRUE;
    record.checkedFinalTime = TRUE;
    record.spokeToOwner = TRUE;
    record.hasLost = TRUE;
    SetTrainerTowerRecordTime(&record.bestTime, 4000);
    Record(0).unk9 = world::kSetId;
    Record(0).timer = 77;
    // A full copy of record 0, compared byte by byte at the end, catches a write to any field of a
    // kind that was not started.
    TrainerTower other = Record(0);

    Call(6, 1);
    EXPECT_EQ(gSaveBlock1Ptr->towerChallengeId, 1u);
    EXPECT_EQ(record.timer, 0u);
    EXPECT_EQ(record.floorsCleared, 0);
    EXPECT_FALSE(record.checkedFinalTime);
    EXPECT_FALSE(record.spokeToOwner);
    EXPECT_TRUE(record.receivedPrize);
    EXPECT_TRUE(record.hasLost);
    EXPECT_TRUE(record.validated) << "no external floor set";
    EXPECT_EQ(GetTrainerTowerRecordTime(&record.bestTime), 4000u);
    // The counter points straight at the record's timer, so the time accumulates in the save data
    // with no copying when the clock stops.
    EXPECT_EQ(gMain.vblankCounter1, &record.timer) << "the clock runs";
    EXPECT_EQ(memcmp(&other, &Record(0), sizeof(other)), 0) << "other kinds untouched";
}

TEST_F(TrainerTowerTest, ARecordOfAnotherFloorSetStartsWithNoPrizeAndAnEmptyBestTime)
{
    struct Case
    {
        u16 kindAsked;
        int kindUsed;
    };
    // Kind 4 is the first one past the four records. It and 9 fall back to record 0, while 2 is
    // used as given.
    for (Case c : {Case{2, 2}, Case{4, 0}, Case{9, 0}})
    {
        SCOPED_TRACE(c.kindAsked);
        TrainerTower &record = Record(c.kindUsed);
        // An id that differs by one is enough to make the prize and best time stale. It is set
        // again for each case because function 6 replaces it with the current id, and the last two
        // cases share record 0.
        record.unk9 = world::kSetId + 1;
        record.receivedPrize = TRUE;
        SetTrainerTowerRecordTime(&record.bestTime, 4000);
        Call(6, c.kindAsked);
        EXPECT_EQ(gSaveBlock1Ptr->towerChallengeId, (u32)c.kindUsed);
        EXPECT_EQ(record.unk9, world::kSetId);
        EXPECT_FALSE(record.receivedPrize);
        EXPECT_EQ(record.bestTime, (u32)TRAINER_TOWER_TIME_LIMIT ^ kKey);
    }
}

// --- The owner: time, prize and state ---

TEST_F(TrainerTowerTest, AFinalTimeIsARecordOnlyWhenSmallerAndIsComparedOncePerRun)
{
    // Function 9 answers 0 for a new record, 1 for a time that does not beat the old one and 2
    // when this run's time was already compared.
    StartRun(0);
    TrainerTower &record = Record(0);
    SetTrainerTowerRecordTime(&record.bestTime, 3000);
    record.timer = 3000;
    EXPECT_EQ(Call(9), 1) << "equal is no record";
    EXPECT_EQ(GetTrainerTowerRecordTime(&record.bestTime), 3000u);

    // A new run clears checkedFinalTime, without which function 9 would answer 2 again. It also
    // zeroes the timer, so 2999 is set after it.
    StartRun(0);
    record.timer = 2999;
    EXPECT_EQ(Call(9), 0);
    EXPECT_EQ(record.bestTime, 2999u ^ kKey) << "stored combined with the key";
    // Ten frames would easily beat 2999, so the unchanged best time shows that the second request
    // is refused before any comparison.
    record.timer = 10;
    EXPECT_EQ(Call(9), 2) << "asked again in the same run";
    EXPECT_EQ(GetTrainerTowerRecordTime(&record.bestTime), 2999u);
}

TEST_F(TrainerTowerTest, TheOwnerStopsTheClockForGoodAndTellsAReturningPlayerApart)
{
    StartRun(0);
    TrainerTower &record = Record(0);
    // The prize flag survives the start of a run but checkedFinalTime does not, so both are set
    // once the run has begun.
    record.receivedPrize = TRUE;
    record.checkedFinalTime = TRUE;
    ASSERT_EQ(gMain.vblankCounter1, &record.timer);
    EXPECT_EQ(Call(7), 1) << "first visit, prize and time done";
    EXPECT_EQ(gMain.vblankCounter1, nullptr);
    EXPECT_TRUE(record.spokeToOwner);
    EXPECT_EQ(Call(20), 1);
    EXPECT_EQ(Call(7), 2) << "second visit";
    // 100 is far below the time limit, so the clock stays off because the owner was spoken to and
    // not because time ran out.
    record.timer = 100;
    Call(10);
    EXPECT_EQ(gMain.vblankCounter1, nullptr) << "no resuming after the owner";

    StartRun(0);
    // Starting again cleared checkedFinalTime and spokeToOwner but kept the prize flag, which is
    // cleared by hand to give the owner's answer for a player with nothing done yet.
    record.receivedPrize = FALSE;
    EXPECT_EQ(Call(7), 0);
}

TEST_F(TrainerTowerTest, ThePrizeIsGivenOnceAndAFullBagLeavesItForLater)
{
    StartRun(0);
    TrainerTower &record = Record(0);
    // Every item slot taken by another item.
    for (u8 i = 0; i < gBagPockets[POCKET_ITEMS - 1].capacity; i++)
    {
        gItems[60 + i].pocket = POCKET_ITEMS;
        ASSERT_TRUE(AddBagItem((u16)(60 + i), 999));
    }
    // Result 1 means nothing was handed over. The prize flag must stay clear here, or the later
    // request with an empty bag would answer 2 and the prize would be lost.
    EXPECT_EQ(Call(8), 1);
    EXPECT_FALSE(record.receivedPrize);

    ClearBag();
    EXPECT_EQ(Call(8), 0);
    EXPECT_TRUE(record.receivedPrize);
    EXPECT_TRUE(CheckBagHasItem(world::kPrizeItem, 1));
    EXPECT_EQ(Shown(gStringVar2), Text("PRIZE"));
    EXPECT_EQ(Call(8), 2);
    EXPECT_FALSE(CheckBagHasItem(world::kPrizeItem, 2));
    // Covers ids 60 to 119, which is enough as long as the items pocket has no more than 60 slots.
    // Entries that were never filled are merely zeroed again.
    for (u8 i = 0; i < 60; i++)
        memset(&gItems[60 + i], 0, sizeof(gItems[0]));
}

TEST_F(TrainerTowerTest, APrizeIndexPastTheListGivesNothing)
{
    StartRun(0);
    // The count is the first index past the list. All eight floors get it, so the test does not
    // depend on which floor's prize is read.
    for (int f = 0; f < 8; f++)
        world::FloorObject(0, f)->prize = TRAINER_TOWER_PRIZE_COUNT;
    EXPECT_EQ(Call(8), 1);
    EXPECT_FALSE(Record(0).receivedPrize);
}

// --- The clock ---

TEST_F(TrainerTowerTest, TheRunningTimeIsShownInMinutesSecondsAndHundredthsAndStopsAtTheLimit)
{
    // stored is the timer expected after the call, and stops tells whether the call must have
    // turned the clock off.
    struct Case
    {
        u32 timer;
        const char *minutes, *seconds, *hundredths;
        u32 stored;
        bool stops;
    };
    // Timers count 60 frames a second: 43530 is 12 minutes (43200), 5 seconds (300) and 30 frames,
    // shown as 50 hundredths. The hundredths are not a truncated frames * 100 / 60, which would
    // give 98 for 59 frames and 96 for 58, where 99 and 97 are expected. 216000 is a full hour and
    // is cut back to 215999. Minutes and seconds below ten are padded with a space.
    const Case cases[] = {
        {3599, " 0", "59", "99", 3599, false},
        {3598, " 0", "59", "97", 3598, false},
        {3600 * 12 + 60 * 5 + 30, "12", " 5", "50", 3600 * 12 + 60 * 5 + 30, false},
        {215998, "59", "59", "97", 215998, false},
        {216000, "59", "59", "99", 215999, true},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.timer);
        // Starting anew turns the clock on for each case, so a null counter afterwards can only
        // come from function 13.
        StartRun(0);
        Record(0).timer = c.timer;
        Call(13);
        EXPECT_EQ(Shown(gStringVar1), Text(c.minutes));
        EXPECT_EQ(Shown(gStringVar2), Text(c.seconds));
        EXPECT_EQ(Shown(gStringVar3), Text(c.hundredths));
        EXPECT_EQ(Record(0).timer, c.stored);
        EXPECT_EQ(gMain.vblankCounter1 == nullptr, c.stops);
    }
}

TEST_F(TrainerTowerTest, ResumingRestartsTheClockBelowTheLimitOnly)
{
    StartRun(0);
    // Stopped by hand first. Otherwise the counter set by StartRun would pass the check even if
    // function 10 did nothing.
    DisableVBlankCounter1();
    Record(0).timer = 215998;
    Call(10);
    EXPECT_EQ(gMain.vblankCounter1, &Record(0).timer);
    DisableVBlankCounter1();
    // Far past the limit, so the test sees both effects: the timer is cut to 215999 and the clock
    // stays off.
    Record(0).timer = 300000;
    Call(10);
    EXPECT_EQ(gMain.vblankCounter1, nullptr);
    EXPECT_EQ(Record(0).timer, 215999u);
}

TEST_F(TrainerTowerTest, ALossIsReportedOnce)
{
    StartRun(0);
    Call(11);
    // Function 12 uses up what it reports. The 0 set up by function 11 is given once, then the
    // answer is 2 for nothing pending; the flag unkA_4 gives 1 and is cleared by the reading.
    EXPECT_EQ(Call(12), 0);
    EXPECT_EQ(Call(12), 2);
    Record(0).unkA_4 = TRUE;
    EXPECT_EQ(Call(12), 1);
    EXPECT_FALSE(Record(0).unkA_4);
}

TEST_F(TrainerTowerTest, NewGameBestTimesAreTheLimitUnderTheKey)
{
    // The reset combines the limit with the key in force at that moment, so the key must already
    // be in place, as SetUp ensures. Checking both the raw and the decoded value catches a limit
    // stored plain.
    ResetTrainerTowerResults();
    for (int kind = 0; kind < 4; kind++)
    {
        EXPECT_EQ(Record(kind).bestTime, (u32)TRAINER_TOWER_TIME_LIMIT ^ kKey);
        EXPECT_EQ(GetTrainerTowerRecordTime(&Record(kind).bestTime), (u32)TRAINER_TOWER_TIME_LIMIT);
    }
}

// --- The boards ---

TEST_F(TrainerTowerTest, TheResultsBoardOpensInAWindowTheScriptClosesAgain)
{
    ResetDisplayEngine();
    InstallFrameAndMenuData();
    static const BgTemplate kLayer = {0, 0, 31, 0, 0, 0, 0};
    // The first entry occupies window 0, so the board has to be given another id. The entry with
    // background 0xFF ends the list.
    static const WindowTemplate kWindows[] = {{0, 1, 1, 27, 18, 15, 0x001}, {0xFF, 0, 0, 0, 0, 0, 0}};
    ASSERT_TRUE(SetUpLayerWithWindows(&kLayer, kWindows, 0));
    sTimeBoardWindowTemplate = {0, 2, 2, 26, 16, 15, 0x200};
    StartRun(0);
    // Times of 1, 2, 3 and 4 whole minutes differ per kind, so the text left in gStringVar4 tells
    // which one was printed last: kind 3, 14400 frames, " 4: 0.00".
    for (int kind = 0; kind < 4; kind++)
        SetTrainerTowerRecordTime(&Record(kind).bestTime, (u32)(3600 * (kind + 1)));
    Call(14);
    // The board's window id is kept in the variable that elsewhere selects the trainer. It has to
    // stay untouched between functions 14 and 15, since 15 finds the window to remove through it.
    u16 window = VarGet(VAR_TRAINER_TOWER_TRAINER);
    ASSERT_LT(window, WINDOWS_MAX);
    EXPECT_NE(window, 0) << "a window of its own";
    EXPECT_EQ(gWindows[window].window.width, 26);
    // The kinds are printed in order: the last time buffered is kind 3's.
    EXPECT_EQ(UpToEos(gStringVar4, sizeof(gStringVar4)), Text({{CHAR_SPACE, CHAR_0 + 4, CHAR_COLON, CHAR_SPACE, CHAR_0, CHAR_PERIOD, CHAR_0, CHAR_0}}));
    Call(15);
    EXPECT_EQ(gWindows[window].window.bg, 0xFF) << "removed";

    PrintTrainerTowerRecords();
    EXPECT_EQ(UpToEos(gStringVar4, sizeof(gStringVar4)), Text({{CHAR_SPACE, CHAR_0 + 4, CHAR_COLON, CHAR_SPACE, CHAR_0, CHAR_PERIOD, CHAR_0, CHAR_0}}));
    EXPECT_EQ(sTrainerTowerState, nullptr);
    sTimeBoardWindowTemplate = {};
}

// --- Floors ---

TEST_F(TrainerTowerTest, AFloorTakesItsKindsLayoutAndItsTrainersLooks)
{
    struct Case
    {
        u16 kind;
        int floor;
        u16 gfx0, gfx1, gfx2, gfx3;   // variables 0x4010-0x4013
    };
    // Which variables are filled depends on the kind: singles use GFX_1, doubles GFX_0 and GFX_3
    // for the pair, knockout GFX_0 to GFX_2. Class 31 has no single row and gets the fallback 18.
    const Case cases[] = {
        {0, 2, 0, 28, 0, 0},     // class 3
        {1, 0, 29, 0, 0, 25},    // the pair row of class 3
        {2, 7, 56, 18, 28, 0},   // classes 4, 31 (no single row) and 3
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.kind);
        // Cleared for each case, so an expected 0 means the variable was left alone and does not
        // carry over from the kind before.
        for (u16 v = VAR_TRAINER_TOWER_GFX_0; v <= VAR_TRAINER_TOWER_GFX_3; v++)
            VarSet(v, 0);
        StartRun(c.kind);
        OnFloor(c.floor);
        EXPECT_EQ(Call(0), c.kind);
        EXPECT_EQ(gSaveBlock1Ptr->mapLayoutId, world::FloorLayout(c.floor, c.kind));
        EXPECT_EQ(VarGet(VAR_TRAINER_TOWER_GFX_0), c.gfx0);
        EXPECT_EQ(VarGet(VAR_TRAINER_TOWER_GFX_1), c.gfx1);
        EXPECT_EQ(VarGet(VAR_TRAINER_TOWER_GFX_2), c.gfx2);
        EXPECT_EQ(VarGet(VAR_TRAINER_TOWER_GFX_3), c.gfx3);
        EXPECT_EQ(Call(3), c.kind);
    }
}

TEST_F(TrainerTowerTest, AFloorAboveTheSetsFloorsShowsTheRoof)
{
    // Five floors make index 4 (5F) the last one. Index 5 gets the roof layout and result 3, one
    // past the three kinds of floor.
    gTrainerTowerLocalHeader.numFloors = 5;
    StartRun(0);
    OnFloor(4);   // 5F
    EXPECT_EQ(Call(0), 0);
    OnFloor(5);   // 6F
    EXPECT_EQ(Call(0), 3);
    EXPECT_EQ(gSaveBlock1Ptr->mapLayoutId, LAYOUT_TRAINER_TOWER_ROOF);
    EXPECT_EQ(Call(17), 1);
    EXPECT_EQ(Shown(gStringVar1), Text("5"));
    gTrainerTowerLocalHeader.numFloors = 1;
    EXPECT_EQ(Call(17), 0) << "as many floors as the first floor's number";
}

TEST_F(TrainerTowerTest, ASavedCardReaderSetIsNeverUsed)
{
    // A one-floor set saved by the card reader screen would put 5F on the roof.
    orvane_test::ResetEmulatedMemory(orvane_test::kFlashBlock);
    InitHeap(gHeap, HEAP_SIZE);
    CardscanTrainerTowerSet set = orvane_test::CardSet(1);
    // The save itself must succeed. If it failed there would be no card set to ignore, and the
    // checks below would pass without proving anything.
    ASSERT_TRUE(CCardscanTool_SaveTrainerTower(&set));
    EXPECT_EQ(ReadTrainerTowerAndValidate(), FALSE);
    StartRun(0);
    OnFloor(4);
    EXPECT_EQ(Call(0), 0);
    EXPECT_EQ(gSaveBlock1Ptr->mapLayoutId, world::FloorLayout(4, 0));
    orvane_test::ResetEmulatedMemory(orvane_test::kFlashBlock);
}

TEST_F(TrainerTowerTest, OnlyTheNextFloorToClearIsNotYetCleared)
{
    StartRun(0);
    Record(0).floorsCleared = 2;
    struct Case
    {
        int floor;
        u16 result;
    };
    // With two floors cleared, index 2 is the next to fight and is the one that answers FALSE.
    // Index 3 answers TRUE although it was not beaten, so the check is for equality and not for a
    // floor below the count.
    for (Case c : {Case{1, TRUE}, Case{2, FALSE}, Case{3, TRUE}})
    {
        OnFloor(c.floor);
        EXPECT_EQ(Call(5), c.result) << c.floor;
    }
    Call(4);
    EXPECT_EQ(Record(0).floorsCleared, 3);
}

// --- Battles ---

TEST_F(TrainerTowerTest, AKnockoutBattleUsesTheTrainersCreatureOfTheClearedRowAtThePartysTopLevel)
{
    InitHeap(gHeap, HEAP_SIZE);   // the transition's working record
    // The egg has the highest level and comes first, so an enemy of level 50 would show that eggs
    // are counted. The expected level is 30, the highest among the rest.
    u8 egg = AddToParty(critter_world::kPlain, 50);
    SetField<u8>(egg, CRITTER_FIELD_IS_EGG, 1);
    AddToParty(critter_world::kPlain, 30);
    AddToParty(critter_world::kPlain, 20);
    StartRun(2);
    Record(2).floorsCleared = 3;
    OnFloor(3);
    VarSet(VAR_TRAINER_TOWER_TRAINER, 2);
    Call(2);
    EXPECT_EQ(gBattleTypeFlags, 0x80008u);
    // Kind 2, floor 3, trainer 2, and creature (3 + 2) % 6 = 5: the row comes from floorsCleared
    // and the place in it from the trainer variable.
    EXPECT_EQ(Personality(0), world::PersonalityOf(2, 3, 2, (3 + 2) % 6));
    EXPECT_EQ(GetCritterData2(&gEnemyParty[0], CRITTER_FIELD_LEVEL, nullptr), 30u);
    EXPECT_EQ(GetCritterData2(&gEnemyParty[1], CRITTER_FIELD_SPECIES, nullptr), 0u);
    u8 driver = FindTaskIdByFunc(Task_BattleTransition);
    ASSERT_NE(driver, TASK_NONE);
    EXPECT_EQ(gTasks[driver].data[1], 3) << "the egg is passed over: the enemy is not below the 30";

    // The task hands over to the battle once the transition is done (its
    // intro alone flashes for 32 frames); when the battle ends its saved
    // callback comes back to the field.
    int frames = 0;
    // CB2_InitBattle is awaited but never run. The limit of 200 frames turns a transition that
    // never finishes into a failed check instead of an endless loop.
    while (gMain.callback2 != CB2_InitBattle && frames < 200)
    {
        RunTasks();
        frames++;
    }
    EXPECT_EQ(gMain.callback2, CB2_InitBattle);
    EXPECT_GT(frames, 32);
    EXPECT_EQ(sTransitionData, nullptr);
    EXPECT_EQ(gMain.savedCallback, CB2_EndTrainerTowerBattle);
    // Stands in for the end of the battle: the saved callback is installed and run once, and must
    // itself set the callback that returns to the field.
    SetMainCallback2(gMain.savedCallback);
    gMain.callback2();
    EXPECT_EQ(gMain.callback2, CB2_ReturnToFieldContinueScriptPlayMapMusic);
}

TEST_F(TrainerTowerTest, SingleAndDoubleFloorsBuildTwoCreatures)
{
    AddToParty(critter_world::kPlain, 12);
    struct Case
    {
        u16 kind;
        u32 flags;
        u32 first, second;
    };
    // In row 1 the creatures are numbers 1 and 2. A singles floor takes both from the chosen
    // trainer 1, a doubles floor takes the first from trainer 0 and the second from trainer 1. The
    // doubles flags differ by bit 0 alone.
    const Case cases[] = {
        {0, 0x80008, world::PersonalityOf(0, 1, 1, 1), world::PersonalityOf(0, 1, 1, 2)},
        {1, 0x80009, world::PersonalityOf(1, 1, 0, 1), world::PersonalityOf(1, 1, 1, 2)},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.kind);
        StartRun(c.kind);
        // Starting a run zeroes the count, so the row is chosen after it.
        Record(c.kind).floorsCleared = 1;
        OnFloor(1);
        VarSet(VAR_TRAINER_TOWER_TRAINER, 1);
        Call(2);
        EXPECT_EQ(gBattleTypeFlags, c.flags);
        EXPECT_EQ(Personality(0), c.first);
        EXPECT_EQ(Personality(1), c.second);
        EXPECT_EQ(GetCritterData2(&gEnemyParty[1], CRITTER_FIELD_LEVEL, nullptr), 12u);
        // Each battle starts a transition task, which must not linger into the next case.
        ResetTasks();
    }
}

TEST_F(TrainerTowerTest, TheOpponentRecordCarriesTheTrainersNameClassAndBothSpeechesOfAPair)
{
    StartRun(1);
    OnFloor(0);
    VarSet(VAR_TRAINER_TOWER_TRAINER, 0);
    // Gives the partner a first word made of the letter A, so the two trainers' winning speeches
    // already differ in their first character.
    world::FloorObject(1, 0)->trainers[1].speechWin[0] = world::kLongWord;
    InitTrainerTowerBattleStruct();
    ASSERT_NE(sTrainerTowerOpponent, nullptr);
    EXPECT_EQ(sTrainerTowerState, nullptr);
    u8 name[16];
    GetTrainerTowerOpponentName(name);
    EXPECT_EQ(Shown(name), Text({{CHAR_A, CHAR_A}}));
    EXPECT_EQ(GetTrainerTowerOpponentClass(), 103);
    EXPECT_EQ(gMain.vblankCounter1, &Record(1).timer);

    u8 text[200];
    GetTrainerTowerOpponentWinText(text, 0);
    EXPECT_EQ(text[0], CHAR_A + 7) << "the first trainer's words";
    EXPECT_EQ(gSpecialVar_TextColor, 1) << "gender1 of the pair row";
    // The index picks the speaker of the pair. Besides the text it sets the colour from that
    // speaker's gender and records the speaker in the variable checked below.
    GetTrainerTowerOpponentWinText(text, 1);
    EXPECT_EQ(text[0], CHAR_A + 0) << "the partner's words";
    EXPECT_EQ(gSpecialVar_TextColor, 0) << "gender2 of the pair row";
    EXPECT_EQ(VarGet(VAR_TRAINER_TOWER_SPEAKER), 1);
    FreeTrainerTowerBattleStruct();
    EXPECT_EQ(sTrainerTowerOpponent, nullptr);
}

// --- Speeches ---

TEST_F(TrainerTowerTest, ASpeechTooWideForThreeWordsARowIsLaidOutTwoByThreeWithAScroll)
{
    u16 words[6] = {world::kShortWord, world::kShortWord, world::kShortWord,
                    world::kShortWord, world::kShortWord, world::kShortWord};
    u8 text[200];
    // Six one-letter words fit three to a row: 5 characters of 6 pixels are 30, well under 196.
    // The 0 between them is the space character.
    TT_ConvertEasyChatMessageToString(words, text);
    const u8 g = CHAR_A + 6;
    EXPECT_EQ(Shown(text), Text({{g, 0, g, 0, g, CHAR_NEWLINE, g, 0, g, 0, g}}));

    // 11 + 1 + 11 + 1 + 11 characters of 6 pixels: 210 > 196.
    words[0] = world::kLongWord;
    words[1] = world::kLongWord;
    words[2] = world::kLongWord;
    TT_ConvertEasyChatMessageToString(words, text);
    std::vector<u8> shown = Shown(text);
    int breaks = 0, scrolls = 0;
    for (u8 c : shown)
    {
        breaks += c == CHAR_NEWLINE;
        scrolls += c == CHAR_PROMPT_SCROLL;
    }
    EXPECT_EQ(breaks, 1);
    EXPECT_EQ(scrolls, 1);
    // Rows: (long, long) newline (long, short) scroll (short, short).
    std::vector<u8> longWord(11, CHAR_A);
    std::vector<u8> expected = longWord;
    expected.push_back(0);
    expected.insert(expected.end(), longWord.begin(), longWord.end());
    expected.push_back(CHAR_NEWLINE);
    expected.insert(expected.end(), longWord.begin(), longWord.end());
    expected.insert(expected.end(), {0, g, CHAR_PROMPT_SCROLL, g, 0, g, EOS});
    EXPECT_EQ(shown, expected);

    // An empty second row: its break right after the first one scrolls.
    memset(sFontNormalLatinGlyphWidths, 10, sizeof(sFontNormalLatinGlyphWidths));
    // 0xFFFF marks an empty word, which adds neither text nor a space. The wider glyphs are needed
    // here: at 6 pixels the first three entries would measure 23 * 6 = 138 and stay three to a
    // row, while at 10 they measure 230 and force the layout of two by three.
    u16 gap[6] = {world::kLongWord, world::kLongWord, 0xFFFF, 0xFFFF, world::kLongWord, world::kLongWord};
    TT_ConvertEasyChatMessageToString(gap, text);
    expected = longWord;
    expected.push_back(0);
    expected.insert(expected.end(), longWord.begin(), longWord.end());
    expected.insert(expected.end(), {CHAR_NEWLINE, CHAR_PROMPT_SCROLL});
    expected.insert(expected.end(), longWord.begin(), longWord.end());
    expected.push_back(0);
    expected.insert(expected.end(), longWord.begin(), longWord.end());
    expected.push_back(EOS);
    EXPECT_EQ(Shown(text), expected);
}

TEST_F(TrainerTowerTest, BufferedSpeechesTakeTheirTextAndColour)
{
    StartRun(0);
    OnFloor(0);
    struct Case
    {
        u16 which;
        u16 wordOffset;
        bool colours;
    };
    for (Case c : {Case{2, 0, true}, Case{3, 1, true}, Case{4, 2, true}, Case{5, 3, false}})
    {
        SCOPED_TRACE(c.which);
        // 7 is neither of the gender colours 0 and 1, so it shows whether the function wrote a
        // colour. Speech 5 is the one that must leave it.
        gSpecialVar_TextColor = 7;
        Call(1, c.which, 1);
        EXPECT_EQ(gStringVar4[0], CHAR_A + 6 + c.wordOffset);
        EXPECT_EQ(gSpecialVar_TextColor, c.colours ? 0 : 7) << "class 4's single row has gender 0";
    }
}

TEST_F(TrainerTowerTest, TheEncounterSongFollowsTheTrainersClass)
{
    StartRun(0);
    OnFloor(0);
    struct Case
    {
        u16 trainer;
        u8 facilityClass;
        u16 song;
    };
    const Case cases[] = {
        {0, 3, 301},                                               // music row 1
        {1, 4, TRAINER_TOWER_DEFAULT_SONG},                        // its song index past the table
        {2, 31, TRAINER_TOWER_DEFAULT_SONG},                       // no row
        {0, FACILITY_CLASSES_COUNT, TRAINER_TOWER_DEFAULT_SONG},   // past the class table
        {3, 3, TRAINER_TOWER_DEFAULT_SONG},                        // no such trainer
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.trainer);
        // Trainer 3 wraps to entry 0 for this write, which keeps the test inside the array. Entry
        // 0 then holds class 3 with song 301, so the default song proves that the tower does not
        // wrap the index as well.
        world::FloorObject(0, 0)->trainers[c.trainer % 3].facilityClass = c.facilityClass;
        // A song that no case expects is set first, so a match can only come from function 19.
        PlayNewMapMusic(1);
        VarSet(VAR_TRAINER_TOWER_TRAINER, c.trainer);
        Call(19);
        EXPECT_EQ(GetCurrentMapMusic(), c.song);
        world::FloorObject(0, 0)->trainers[c.trainer % 3].facilityClass = world::kClasses[c.trainer % 3];
    }
}

// --- Hostile inputs ---

TEST_F(TrainerTowerTest, FunctionsPastTheTableAndAbsentTrainersChangeNothing)
{
    StartRun(0);
    OnFloor(0);
    SaveBlock1 before = *gSaveBlock1Ptr;
    gSpecialVar_Result = 77;
    // 20 is the highest function used by these tests, and 21 is the first number past the table.
    Call(21);
    Call(0xFFFF);
    EXPECT_EQ(memcmp(&before, gSaveBlock1Ptr, sizeof(before)), 0);
    EXPECT_EQ(gSpecialVar_Result, 77);

    SetText(gStringVar4, Text("KEEP"));
    gSpecialVar_TextColor = 7;
    Call(1, 2, 3);
    EXPECT_EQ(Shown(gStringVar4), Text("KEEP")) << "trainer 3 is none";
    EXPECT_EQ(gSpecialVar_TextColor, 7);
    Call(1, 6, 0);
    EXPECT_EQ(Shown(gStringVar4), Text("KEEP")) << "speech 6 is none";

    VarSet(VAR_TRAINER_TOWER_TRAINER, 3);
    // The floor is made a knockout one because there the trainer variable selects the creature,
    // and 3 is past the floor's three trainers.
    world::FloorObject(0, 0)->challengeType = CHALLENGE_TYPE_KNOCKOUT;
    Call(2);
    EXPECT_EQ(GetCritterData2(&gEnemyParty[0], CRITTER_FIELD_SPECIES, nullptr), 0u) << "no creature";
    ResetTasks();
}

TEST_F(TrainerTowerTest, FloorFunctionsInTheLobbyAndOnTheRoofChangeNothing)
{
    StartRun(0);
    for (u16 layout : {(u16)LAYOUT_TRAINER_TOWER_LOBBY, (u16)LAYOUT_TRAINER_TOWER_ROOF})
    {
        SCOPED_TRACE(layout);
        OnMap(layout);
        // The saved layout is made to match the map, so any change by function 0 shows up.
        gSaveBlock1Ptr->mapLayoutId = layout;
        SetText(gStringVar4, Text("KEEP"));
        gSpecialVar_Result = 77;
        gBattleTypeFlags = 0;
        SaveBlock1 before = *gSaveBlock1Ptr;
        EXPECT_EQ(Call(0), 3);
        EXPECT_EQ(gSaveBlock1Ptr->mapLayoutId, layout) << "the layout stays";
        // Function 0 has just answered 3, so the marker is planted again before the functions that
        // must give no result.
        gSpecialVar_Result = 77;
        // Function 1 is asked for speech 2, which exists on a real floor, so it is the missing
        // floor that makes it do nothing.
        for (u16 f : {1, 2, 3, 5, 19})
            Call(f, f == 1 ? 2 : 0);
        EXPECT_EQ(gSpecialVar_Result, 77);
        EXPECT_EQ(Shown(gStringVar4), Text("KEEP"));
        EXPECT_EQ(gBattleTypeFlags, 0u);
        EXPECT_EQ(FindTaskIdByFunc(Task_BattleTransition), TASK_NONE);
        EXPECT_EQ(memcmp(&before, gSaveBlock1Ptr, sizeof(before)), 0);
    }
}

TEST_F(TrainerTowerTest, ABadSavedKindCountsAsSinglesAndClearedFloorsPastTheLastUseTheLastRow)
{
    AddToParty(critter_world::kPlain, 20);
    // Written directly, since starting a run would replace the bad kind with 0 before the floor
    // functions ever saw it.
    gSaveBlock1Ptr->towerChallengeId = 7;
    TrainerTower &singles = Record(0);
    singles.unk9 = world::kSetId;
    singles.floorsCleared = 9;
    OnFloor(0);
    EXPECT_EQ(Call(0), CHALLENGE_TYPE_SINGLE) << "the Singles floors";
    VarSet(VAR_TRAINER_TOWER_TRAINER, 0);
    Call(2);
    // Nine cleared floors are past the last row, 7, so that row is used: creatures 7 % 6 = 1 and 8
    // % 6 = 2.
    EXPECT_EQ(Personality(0), world::PersonalityOf(0, 0, 0, 7 % 6));
    EXPECT_EQ(Personality(1), world::PersonalityOf(0, 0, 0, 8 % 6));
    Call(4);
    EXPECT_EQ(singles.floorsCleared, 10) << "record 0 counts";
    ResetTasks();
}

}   // namespace
