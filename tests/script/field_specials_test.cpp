// The field specials: friendship grades, elevator floors and menu positions,
// the PC cell and its animation, the trash-can pair, the screen shake, the
// script lists' edges, full boxes, the island puzzle, departures and the
// bounds of indexes that come from special and saved variables.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>

#include "constants/field.h"
#include "field/event_objects.h"
#include "gfx/list_menu.h"
#include "gfx/task.h"
#include "ground_world.h"
#include "overworld/fieldmap.h"
#include "overworld/player_avatar.h"
#include "party/critter_storage.h"
#include "script/field_specials.h"
#include "script/quest_log.h"
#include "frame_support.h"
#include "game_text.h"
#include "gfx/bg.h"
#include "gfx/text_window.h"
#include "gfx/window.h"
#include "specials_support.h"
#include "system/main.h"
#include "window_support.h"
#include "pc_asset.h"
#include "quest_log_record.h"

namespace {

using namespace orvane_test;

// These numbers are what SA_special compiles into a test script, so they must match the positions
// of the two specials in the game's table of specials.
constexpr u16 kSpecialShakeScreen = 310;
constexpr u16 kSpecialListMenu = 344;

class FieldSpecialsTest : public SpecialsTest
{
protected:
    // The base fixture goes first. Clearing the tasks afterwards lets the tests compare
    // GetTaskCount() with exact numbers.
    void SetUp() override
    {
        SpecialsTest::SetUp();
        ResetTasks();
    }
    // Runs `special n`, then `waitstate`; the frames until the script ended
    // (max + 1 when it did not).
    int RunWaitingSpecial(u16 n, int max)
    {
        // The script is one special, one wait and an end, so it can shut down only after something
        // the special started lets the wait go.
        ScriptAsm *a = Begin();
        ScriptAsmLabel(a, "start");
        SA_special(a, n);
        SA_waitstate(a);
        SA_end(a);
        Finish();
        ScriptContext_SetupScriptAt(At("start"));
        // The script runs before the tasks, as in Frame() further down. A task that releases the
        // script in frame n is therefore noticed in frame n + 1, and callers count that extra
        // frame.
        for (int frame = 1; frame <= max; frame++)
        {
            ScriptContext_RunScript();
            RunTasks();
            if (ScriptContext_Status() == CONTEXT_SHUTDOWN)
                return frame;
        }
        // One more than max can't be mistaken for an ending in the last frame, so callers can test
        // with `<= max`.
        return max + 1;
    }
};

// The ground world's map A with the player standing at template (5, 6).
class FieldSpecialsMapTest : public FieldSpecialsTest
{
protected:
    // The tasks are cleared again after the map is entered, because the PC test expects exactly
    // one task of its own.
    void SetUp() override
    {
        FieldSpecialsTest::SetUp();
        ground_world::InstallGroundWorld();
        object_world::EnterMapA();
        ResetTasks();
        memset(&gPlayerAvatar, 0, sizeof(gPlayerAvatar));
        // Grid coordinates lie 7 cells beyond template coordinates on both axes, so template (5,
        // 6) is grid cell (12, 13). The map tests below use grid cells.
        u8 slot = SpawnSpecialObjectEventParameterized(0, 0, LOCALID_PLAYER, 5 + 7, 6 + 7, 3);
        // A slot equal to OBJECT_EVENTS_COUNT means that no object was spawned; Face() would then
        // write past the end of gObjectEvents.
        ASSERT_LT(slot, OBJECT_EVENTS_COUNT);
        gPlayerAvatar.objectEventId = slot;
    }
    // Sets the facing directly, without a movement or a frame. It needs the objectEventId that
    // SetUp() stored.
    static void Face(u8 direction) { gObjectEvents[gPlayerAvatar.objectEventId].facingDirection = direction; }
};

// --- Creature tests ---

TEST_F(FieldSpecialsTest, LeadFriendshipIsGradedAtTheBandEdges)
{
    AddToParty(critter_world::kPlain);
    // Both sides of each band's edge are listed: 200 to 254 gives 5 and 199 drops to 4. The ends
    // stand alone, since 255 alone gives 6 and 0 alone gives 0.
    const std::pair<u8, u16> grades[] = {{255, 6}, {254, 5}, {200, 5}, {199, 4}, {150, 4}, {149, 3}, {100, 3}, {99, 2}, {50, 2}, {49, 1}, {1, 1}, {0, 0}};
    for (auto [friendship, grade] : grades)
    {
        SetField<u8>(0, CRITTER_FIELD_FRIENDSHIP, friendship);
        EXPECT_EQ(GetLeadCritterFriendship(), grade) << (int)friendship;
    }
}

TEST_F(FieldSpecialsTest, PartySlotsAndIndexesFromVariablesAreBounded)
{
    AddToParty(critter_world::kPlain);
    // With one party member, slot 1 is in range but empty, 6 is the first index past a party of
    // six, and 0xFFFF is the largest value a variable can hold.
    for (u16 slot : {1, 6, 0xFFFF})
    {
        gSpecialVar_0x8004 = slot;
        EXPECT_EQ(GetPartyCritterSpecies(), 0) << slot;
        // A letter is planted first, so an end code found afterwards must have been written by the
        // call and is not left over from the previous slot.
        gStringVar1[0] = CHAR_A;
        BufferCritterNickname();
        EXPECT_EQ(gStringVar1[0], EOS) << slot;
        EXPECT_EQ(IsCritterOTIDNotPlayers(), 0) << slot;
    }
    // The filled slot is the counter-check: species 0 above comes from the slot number and not
    // from a lookup that fails for everything.
    gSpecialVar_0x8004 = 0;
    EXPECT_EQ(GetPartyCritterSpecies(), critter_world::kPlain);

    // Zeroes the buffer so that the end code expected at index 2, right after the digits 4 and 2,
    // has to come from the conversion.
    memset(gStringVar1, 0, 4);
    TV_PrintIntToStringVar(0, 42);
    EXPECT_EQ(gStringVar1[0], CHAR_0 + 4);
    EXPECT_EQ(gStringVar1[2], EOS);
    TV_PrintIntToStringVar(3, 7);   // no fourth string variable: nothing
    EXPECT_EQ(gStringVar1[0], CHAR_0 + 4);
    // Floor names have indexes 0 to 15, so 16 is the first one refused and 15 the last that must
    // still give a name.
    EXPECT_EQ(GetElevatorFloorName(16), nullptr);
    ASSERT_NE(GetElevatorFloorName(15), nullptr);
}

// --- PC ---

TEST_F(FieldSpecialsMapTest, ThePcCellFollowsTheFacing)
{
    // From the player's cell (12, 13), north gives (12, 12), west (11, 12) and east (13, 12): the
    // row above in all three cases. South gives the player's own cell.
    const struct
    {
        u8 facing;
        s16 dx, dy;
    } cases[] = {{DIR_NORTH, 0, -1}, {DIR_WEST, -1, -1}, {DIR_EAST, 1, -1}, {DIR_SOUTH, 0, 0}};
    for (const auto &c : cases)
    {
        s16 x, y;
        GetPcCell(c.facing, &x, &y);
        EXPECT_EQ(x, 5 + 7 + c.dx) << (int)c.facing;
        EXPECT_EQ(y, 6 + 7 + c.dy) << (int)c.facing;
    }
}

TEST_F(FieldSpecialsMapTest, TurningThePcOnTwiceRunsOneTaskAndEndsOn)
{
    // Facing north puts the PC at grid cell (12, 12), the cell that the rest of this test reads.
    Face(DIR_NORTH);
    gSpecialVar_0x8004 = 1;
    AnimatePcTurnOn();
    // The second call comes while the first animation's task is still alive and must not add
    // another, or two tasks would flip the same cell.
    AnimatePcTurnOn();
    EXPECT_EQ(GetTaskCount(), 1);
    u32 seen = 0;
    // The limit of 60 frames keeps a task that never ends from hanging the test; the task count
    // after the loop then reports it.
    for (int frame = 0; frame < 60 && GetTaskCount() != 0; frame++)
    {
        // Reading the cell before and after each run counts changes and not frames, so the test
        // doesn't depend on how long each picture is held.
        u32 before = MapGridGetMetatileIdAt(12, 12);
        RunTasks();
        if (MapGridGetMetatileIdAt(12, 12) != before)
            seen++;
    }
    EXPECT_EQ(GetTaskCount(), 0);
    EXPECT_EQ(seen, 5u);   // on, off, on, off, on
    // A map grid value keeps the metatile id in its low ten bits: 0x0E8A & 0x3FF is 0x28A.
    EXPECT_EQ(MapGridGetMetatileIdAt(12, 12), 0x0E8Au & 0x3FF);
    // The collision sits in the two bits above the id. In 0x0E8A these are 0xC00, which reads as
    // 3, so the PC stays solid after the animation.
    EXPECT_EQ(MapGridGetCollisionAt(12, 12), 3u);
    // No tasks run between this call and the check, so turning off has to change the cell at once.
    AnimatePcTurnOff();
    EXPECT_EQ(MapGridGetMetatileIdAt(12, 12), 0x0E8Fu & 0x3FF);
}

// --- Story helpers ---

TEST_F(FieldSpecialsTest, TrashCanPairsAreNeighboursAndReachEveryNeighbour)
{
    // Collects, for each first can, the second cans that were drawn with it.
    std::map<u16, std::set<u16>> seconds;
    for (u32 seed = 1; seed <= 4000; seed++)
    {
        // Setting the generator's state makes each draw repeatable, and 4000 different states are
        // meant to bring up every pair of the cans checked below.
        gRngValue = seed;
        SetPortvaleTrashCans();
        u16 a = gSpecialVar_0x8004, b = gSpecialVar_0x8005;
        ASSERT_GE(a, 1);
        ASSERT_LE(a, 15);
        // The cans are numbered 1 to 15 in rows of five. Consecutive numbers aren't enough: 5 and
        // 6 differ by one, but (5 - 1) / 5 is 0 and (6 - 1) / 5 is 1, so they lie in different
        // rows.
        bool sameRow = (a - 1) / 5 == (b - 1) / 5 && (a == b + 1 || b == a + 1);
        bool sameColumn = a == b + 5 || b == a + 5;
        ASSERT_TRUE(sameRow || sameColumn) << a << " " << b;
        seconds[a].insert(b);
    }
    // Comparing whole sets checks both directions: no can outside the neighbours was drawn, and no
    // neighbour was left out.
    EXPECT_EQ(seconds[1], (std::set<u16>{2, 6}));          // a corner
    EXPECT_EQ(seconds[3], (std::set<u16>{2, 4, 8}));       // an edge
    EXPECT_EQ(seconds[7], (std::set<u16>{2, 6, 8, 12}));   // an inner can
    EXPECT_EQ(seconds[15], (std::set<u16>{10, 14}));       // the last corner
}

TEST_F(FieldSpecialsTest, ShakeScreenEndsAndEnablesTheScriptForEveryCountAndPeriod)
{
    const struct
    {
        u16 count, period;
    } cases[] = {{0, 0}, {0, 3}, {3, 0}, {1, 1}, {4, 2}, {2, 5}};
    for (const auto &c : cases)
    {
        ResetTasks();
        gSpecialVar_0x8004 = 2;
        gSpecialVar_0x8005 = 3;
        gSpecialVar_0x8006 = c.count;
        gSpecialVar_0x8007 = c.period;
        // A count or period of 0 is expected to act as 1, so {0, 3} lasts as long as {1, 3} would.
        u16 count = c.count ? c.count : 1, period = c.period ? c.period : 1;
        int frames = RunWaitingSpecial(kSpecialShakeScreen, 100);
        // The shake takes count * period task runs, and the script ends one frame later. For {4,
        // 2} that is 4 * 2 + 1 = 9 frames.
        EXPECT_EQ(frames, count * period + 1) << c.count << " " << c.period;
        EXPECT_EQ(GetTaskCount(), 0) << c.count << " " << c.period;
    }
}

// --- Script lists ---

// A list with no menu answers a cancel and resumes the script waiting after it.
TEST_F(FieldSpecialsTest, UnknownListsAndListNinetyNineAnswer127AndResumeTheScript)
{
    for (u16 list : {7, 98, 99, 100, 0xFFFF})
    {
        SCOPED_TRACE(list);
        ResetTasks();
        gSpecialVar_0x8004 = list;
        // Cleared in each round so that the 127 of the previous list can't satisfy the check.
        gSpecialVar_Result = 0;
        // A script still waiting after five frames makes the helper return 6, which fails this
        // comparison.
        EXPECT_LE(RunWaitingSpecial(kSpecialListMenu, 5), 5);
        EXPECT_EQ(gSpecialVar_Result, 127);
        EXPECT_EQ(GetTaskCount(), 0);
    }
}

// A field layer with its message window and the list texts of list 0.
class FieldSpecialsListTest : public FieldSpecialsTest
{
protected:
    void SetUp() override
    {
        FieldSpecialsTest::SetUp();
        ResetDisplayEngine();
        InstallFrameAndMenuData();
        ASSERT_TRUE(SetUpLayerWithWindows(&kLayer, kWindows, PIXEL_FILL(1)));
        LoadStdWindowFrameGfx();
        SetDefaultFontsPointer();
        // Clears the label table first, so labels set by an earlier test can't appear in these
        // lists.
        memset(sListMenuLabels, 0, sizeof(sListMenuLabels));
        for (u8 i = 0; i < 9; i++)
        {
            std::vector<u8> text = Text(i == 8 ? "EXIT" : "BADGE");
            memcpy(sLabels[i], text.data(), text.size());
            // The table holds game addresses and not pointers, which is why sLabels is registered
            // as a game record below the class.
            sListMenuLabels[i] = PcAddrOf(sLabels[i]);
        }
        gMain.newKeys = 0;
    }
    // The keys and window buffers are released before the base fixture is torn down, so neither
    // reaches the next test.
    void TearDown() override
    {
        gMain.newKeys = 0;
        FreeAllWindowBuffers();
        FieldSpecialsTest::TearDown();
    }
    // One frame with the keys newly pressed.
    static void Frame(u16 keys = 0)
    {
        // The keys count as new for this one call and are cleared at the end. As the script runs
        // before the tasks, what a menu task does with a key reaches the script in the next
        // Frame().
        gMain.newKeys = keys;
        gMain.newAndRepeatedKeys = keys;
        ScriptContext_RunScript();
        RunTasks();
        gMain.newKeys = 0;
        gMain.newAndRepeatedKeys = 0;
    }
    static int OpenWindows()
    {
        int n = 0;
        // Starts at 1 because window 0 is the message window of kWindows, which stays open. A
        // layer number of 0xFF marks an unused window slot.
        for (int id = 1; id < WINDOWS_MAX; id++)
            n += gWindows[id].window.bg != 0xFF;
        return n;
    }
    static constexpr BgTemplate kLayer = {.bg = 0, .charBaseIndex = 0, .mapBaseIndex = 31, .screenSize = 0, .paletteMode = 0, .priority = 0, .baseTile = 0};
    // The message window's 26 x 4 tiles start at 0x180 and so end at 0x1E7. The dummy template
    // ends the list.
    static constexpr WindowTemplate kWindows[] = {{0, 2, 15, 26, 4, 15, 0x180}, DUMMY_WIN_TEMPLATE};
public:
    // Public because the record registration after the class names it from outside.
    static inline u8 sLabels[9][8];
};
PC_GAME_RECORD_NAMED(sFieldSpecialsLabels, FieldSpecialsListTest::sLabels);

TEST_F(FieldSpecialsListTest, AReselectListKeepsItsWindowUntilReturnedToAndExited)
{
    // Variable 0x8001 marks the script's progress: 1 once the first wait is over, 2 once the
    // second is. The checks below read it to tell where the script stands.
    ScriptAsm *a = Begin();
    ScriptAsmLabel(a, "start");
    SA_setvar(a, 0x8004, 0);
    SA_special(a, kSpecialListMenu);
    SA_waitstate(a);
    SA_setvar(a, 0x8001, 1);
    SA_special(a, 345);   // ReturnToListMenu
    SA_waitstate(a);
    SA_setvar(a, 0x8001, 2);
    SA_end(a);
    Finish();
    ScriptContext_SetupScriptAt(At("start"));
    Frame();
    Frame();
    ASSERT_EQ(OpenWindows(), 1);
    EXPECT_EQ(gSpecialVar_0x8001, 0);

    Frame(A_BUTTON);   // the first badge: the menu waits, the script goes on
    Frame();
    EXPECT_EQ(gSpecialVar_Result, 0);
    EXPECT_EQ(gSpecialVar_0x8001, 1);
    EXPECT_EQ(OpenWindows(), 1);
    EXPECT_EQ(GetTaskCount(), 3);   // the special's task, the list and its scroll arrows
    // One more frame without keys shows that the script is really held at its second wait and
    // wasn't just about to pass it.
    Frame();
    EXPECT_EQ(gSpecialVar_0x8001, 1);   // waiting on the resumed menu

    // The cancel is handled by the tasks of this frame; the next one lets the script set its last
    // mark and end.
    Frame(B_BUTTON);
    Frame();
    EXPECT_EQ(gSpecialVar_Result, 127);
    EXPECT_EQ(gSpecialVar_0x8001, 2);
    EXPECT_EQ(OpenWindows(), 0);
    EXPECT_EQ(GetTaskCount(), 0);
}

// --- Elevator ---

TEST_F(FieldSpecialsListTest, ElevatorFloorAndMenuPositionFollowTheDynamicWarp)
{
    struct Case
    {
        s8 group, num;
        u16 floor, scroll, cursor;
    };
    // The selected row is scroll + cursor: map 1/47 opens at 5 + 5 = row 10 and 1/57 at row 0.
    // Maps 1/44, 10/5, 2/11 and 0/0 show the fallback for other warps: floor 4 at position 0, 0.
    const Case cases[] = {
        {1, 42, 3, 0, 0},
        {1, 43, 2, 0, 1},
        {1, 45, 0, 0, 2},
        {1, 47, 4, 5, 5},
        {1, 48, 5, 5, 4},
        {1, 49, 6, 4, 4},
        {1, 52, 9, 1, 4},
        {1, 53, 10, 0, 4},
        {1, 54, 11, 0, 3},
        {1, 55, 12, 0, 2},
        {1, 56, 13, 0, 1},
        {1, 57, 14, 0, 0},
        {1, 44, 4, 0, 0},
        {10, 0, 4, 0, 4},
        {10, 3, 7, 0, 1},
        {10, 4, 8, 0, 0},
        {10, 5, 4, 0, 0},
        {2, 1, 15, 0, 0},
        {2, 9, 15, 0, 0},
        {2, 10, 3, 0, 1},
        {2, 11, 4, 0, 0},
        {0, 0, 4, 0, 0},
    };
    for (const Case &c : cases)
    {
        // The saved warp is the input to both calls below: one stores the floor in variable
        // 0x403A, the other sets the menu position that list 1 opens with.
        gSaveBlock1Ptr->dynamicWarp.mapGroup = c.group;
        gSaveBlock1Ptr->dynamicWarp.mapNum = c.num;
        GetElevatorFloor();
        InitElevatorFloorSelectMenuPos();
        // The elevator's floor list opens at that position.
        ResetTasks();
        gSpecialVar_0x8004 = 1;
        FieldSpecial_ListMenu();
        RunTasks();
        u8 list = FindTaskIdByFunc(ListMenuDummyTask);
        ASSERT_NE(list, TASK_NONE) << (int)c.group << "/" << (int)c.num;
        u16 scroll, cursor;
        // The position must be read while the list exists; the B press on the next line closes it,
        // so the next case starts without an open window.
        ListMenuGetScrollAndRow(list, &scroll, &cursor);
        Frame(B_BUTTON);
        EXPECT_EQ(OpenWindows(), 0);
        EXPECT_EQ(VarGet(0x403A), c.floor) << (int)c.group << "/" << (int)c.num;
        EXPECT_EQ(scroll, c.scroll) << (int)c.group << "/" << (int)c.num;
        EXPECT_EQ(cursor, c.cursor) << (int)c.group << "/" << (int)c.num;
    }
}

// --- Boxes ---

TEST_F(FieldSpecialsTest, DestinationBoxSearchFromTheCurrentBox)
{
    // With no free slot anywhere the search must leave the box variable and the flag as they were,
    // so both get known values first.
    FillBoxes();
    VarSet(0x4027, 5);
    FlagClear(0x843);
    EXPECT_FALSE(IsDestinationBoxFull());   // every box full
    EXPECT_EQ(VarGet(0x4027), 5);
    EXPECT_FALSE(FlagGet(0x843));

    // A free slot in box 1 with box 12 current: the search wraps to it.
    memset(GetBoxedCritterPtr(1, 29), 0, sizeof(BoxCritter));
    // The search runs upwards from box 12 and passes the last box before it reaches box 1. TRUE
    // means that another box was found, and 0x4027 then holds its number.
    gCritterStoragePtr->currentBox = 12;
    EXPECT_TRUE(IsDestinationBoxFull());
    EXPECT_EQ(VarGet(0x4027), 1);
    EXPECT_TRUE(FlagGet(0x843));
    EXPECT_FALSE(IsDestinationBoxFull());   // shown once
}

// --- The island puzzle ---

TEST_F(FieldSpecialsTest, QuadrixStepsAdvanceResetAndSolve)
{
    // Giving all steps the same cap of 10 lets the cases sit right at its edge: 10 steps taken
    // still advance, 11 reset.
    for (u8 s = 0; s < QUADRIX_STEPS_COUNT; s++)
        sQuadrixStepCaps[s] = 10;
    struct Case
    {
        bool solved;
        u16 step, taken;
        u16 result, nextStep;
        bool enabled;
    };
    // The results are 0 for a reset to step 0, 1 for an advance, 2 for solving the puzzle now and
    // 3 for one solved earlier. Results 2 and 3 alone let the waiting script go on.
    const Case cases[] = {
        {true, 4, 3, 3, 4, true},           // solved already
        {false, 0, 50, 1, 1, false},        // step 0 knows no cap
        {false, 4, 10, 1, 5, false},        // within the cap
        {false, 4, 11, 0, 0, false},        // too many steps
        {false, 10, 2, 2, 10, true},        // the last step solves it
        {false, 0xFFFF, 50, 1, 1, false},   // a forged step counts as step 0
        {false, 11, 2, 1, 1, false},
    };
    for (const Case &c : cases)
    {
        ResetTasks();
        // Cases that don't release the script leave it waiting, so the context is set up afresh
        // before the next one.
        ScriptContext_Init();
        if (c.solved)
            FlagSet(0x848);
        else
            FlagClear(0x848);
        VarSet(0x403E, c.step);
        VarSet(0x4026, c.taken);
        // With a limit of 3, a script that is still waiting gives 4; the `enabled` check below
        // relies on that.
        int frames = RunWaitingSpecial(427, 3);
        EXPECT_EQ(gSpecialVar_Result, c.result) << c.step << " " << c.taken;
        EXPECT_EQ(VarGet(0x403E), c.nextStep) << c.step << " " << c.taken;
        // The count of steps taken starts over after an advance, a reset and the solution; a
        // puzzle solved earlier leaves it alone.
        EXPECT_EQ(VarGet(0x4026), c.solved ? c.taken : 0) << c.step << " " << c.taken;
        EXPECT_EQ(frames <= 3, c.enabled) << c.step << " " << c.taken;
        EXPECT_EQ(FlagGet(0x848), c.solved || c.step == 10) << c.step;
    }
}

// --- Departures ---

TEST_F(FieldSpecialsMapTest, DeparturesRecordTheInsideMapsSectionOnceOutside)
{
    memset(sInsideOutsidePairs, 0, sizeof(sInsideOutsidePairs));
    // An entry that matches no map used here comes first, so the index expected in 0x404D is 1 and
    // can't be confused with a cleared variable.
    sInsideOutsidePairs[0] = {9, 9, 9, 9};
    // A pair lists the inside map's group and number, then the outside map's: map C is inside and
    // map A outside.
    sInsideOutsidePairs[1] = {field_world::kGroup, field_world::kMapC, field_world::kGroup, field_world::kMapA};
    gSaveBlock1Ptr->location.mapNum = field_world::kMapC;
    QuestLog_CheckDepartingIndoorsMap();
    EXPECT_EQ(VarGet(0x404D), 1);
    EXPECT_TRUE(FlagGet(0x808));

    orvane_test::ClearQuestLog();
    // Reaching another map neither logs the departure nor drops it: flag 0x808 stays set, so
    // arriving at map A later still records it.
    gSaveBlock1Ptr->location.mapNum = field_world::kMapB;   // not the pair's outside
    QuestLog_TryRecordDepartedLocation();
    EXPECT_EQ(orvane_test::QuestLogEvents().size(), 0u);
    EXPECT_TRUE(FlagGet(0x808));

    gSaveBlock1Ptr->location.mapNum = field_world::kMapA;
    QuestLog_TryRecordDepartedLocation();
    std::vector<orvane_test::LoggedEvent> events = orvane_test::QuestLogEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].eventId, QL_EVENT_DEPARTED);
    // The record's bytes: the inside map's section, then the location id.
    EXPECT_EQ(events[0].words, (std::vector<u16>{field_world::kSectionC | 1 << 8}));
    EXPECT_FALSE(FlagGet(0x808));

    // A forged saved index names no pair: nothing is recorded (on a fresh
    // log, where no departure was the last).
    orvane_test::ClearQuestLog();
    VarSet(0x404D, 51);
    // The flag is set by hand to make a departure pending, so the index is what has to stop the
    // record.
    FlagSet(0x808);
    QuestLog_TryRecordDepartedLocation();
    EXPECT_EQ(orvane_test::QuestLogEvents().size(), 0u);
    orvane_test::ClearQuestLog();
}

}   // namespace
