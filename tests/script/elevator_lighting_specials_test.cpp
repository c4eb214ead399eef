// The elevator and league-lighting specials: the ride's camera shake and
// window view by floors travelled and direction, the script resumed when the
// ride ends, the current-floor window's texts and its closing, and the
// league rooms' palette cycle with its pause, the champion's room set and
// the cancelled effect's final palette.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "frame_support.h"
#include "game_text.h"
#include "gfx/bg.h"
#include "gfx/palette.h"
#include "gfx/task.h"
#include "gfx/text_boxes.h"
#include "gfx/text_window.h"
#include "gfx/window.h"
#include "ground_world.h"
#include "object_world.h"
#include "overworld/field_camera.h"
#include "overworld/fieldmap.h"
#include "overworld/player_avatar.h"
#include "field/event_objects.h"
#include "printed_texts.h"
#include "script/field_specials.h"
#include "script/quest_log.h"
#include "specials_support.h"
#include "window_support.h"

namespace {

using namespace orvane_test;

constexpr u16 kSpecialAnimateElevator = 273;
constexpr u16 kSpecialDrawFloorWindow = 306;
constexpr u16 kSpecialCloseFloorWindow = 352;
constexpr u16 kSpecialLeagueLighting = 417;

constexpr u16 kFlagLightingRuns = 2, kFlagLightingCancel = 3, kFlagLightingFinish = 4, kFlagLightingPause = 5;
constexpr u16 kLightingPalette = 7 * 16;

class SceneSpecialsTest : public SpecialsTest
{
protected:
    void SetUp() override
    {
        SpecialsTest::SetUp();
        ResetTasks();
        gQuestLogState = 0;
    }
    void TearDown() override
    {
        ResetTasks();
        gQuestLogState = 0;
        SpecialsTest::TearDown();
    }
    // Runs `special n`, then `waitstate`, a frame (script, then tasks) at a
    // time; `each` sees every frame. The frames until the script ended (max
    // + 1 when it did not).
    template <typename Each>
    int RunWaitingSpecial(u16 n, int max, Each each)
    {
        ScriptAsm *a = Begin();
        ScriptAsmLabel(a, "start");
        SA_special(a, n);
        SA_waitstate(a);
        SA_end(a);
        Finish();
        ScriptContext_SetupScriptAt(At("start"));
        for (int frame = 1; frame <= max; frame++)
        {
            ScriptContext_RunScript();
            RunTasks();
            each();
            if (ScriptContext_Status() == CONTEXT_SHUTDOWN)
                return frame;
        }
        return max + 1;
    }
};

// --- The ride ---

// The ground world's map A, big enough for the elevator window at grid
// columns 8-10 and rows 7-9.
class ElevatorRideTest : public SceneSpecialsTest
{
protected:
    void SetUp() override
    {
        SceneSpecialsTest::SetUp();
        ground_world::InstallGroundWorld();
        object_world::EnterMapA();
        ResetTasks();
        // Up frames 0x100 + i, down frames 0x200 + i: every window cell of
        // every frame tells its table and place.
        for (u16 i = 0; i < ELEVATOR_WINDOW_METATILES; i++)
        {
            sElevatorWindowMetatilesGoingUp[i] = (u16)(0x100 + i);
            sElevatorWindowMetatilesGoingDown[i] = (u16)(0x200 + i);
        }
    }
};

TEST_F(ElevatorRideTest, TheRideShakesAndFramesTheWindowByFloorsAndResumesTheScript)
{
    // Shakes and window frames by floors travelled (eight at most).
    const u8 kShakes[] = {8, 16, 24, 32, 38, 46, 53, 56, 57};
    const u8 kWindowFrames[] = {3, 6, 9, 12, 15, 18, 21, 24, 27};
    struct Case
    {
        u16 from, to;
        u8 floors;
        bool up;
    };
    const Case cases[] = {
        {4, 4, 0, false}, {4, 6, 2, false}, {6, 4, 2, true}, {0, 15, 8, false}, {15, 0, 8, true}, {3, 11, 8, false},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        ResetTasks();
        InstallCameraPanAheadCallback();
        for (s32 y = 7; y < 10; y++)
            for (s32 x = 8; x < 11; x++)
                MapGridSetMetatileIdAt(x, y, 0);
        gSpecialVar_0x8005 = c.from;
        gSpecialVar_0x8006 = c.to;
        int windowChanges = 0;
        std::vector<s16> pans;
        u32 last = MapGridGetMetatileIdAt(8, 7);
        int frames = RunWaitingSpecial(kSpecialAnimateElevator, 400, [&] {
            u32 now = MapGridGetMetatileIdAt(8, 7);
            windowChanges += now != last;
            last = now;
            if (pans.empty() || pans.back() != GetVerticalCameraPan())
                pans.push_back(GetVerticalCameraPan());
        });
        // A shake every 3 frames; the script goes on in the frame after.
        EXPECT_EQ(frames, kShakes[c.floors] * 3 + 1);
        EXPECT_EQ(windowChanges, kWindowFrames[c.floors]);
        EXPECT_EQ(GetTaskCount(), 0);
        // From rest the pan swings a pixel either side, then is back at rest.
        ASSERT_GE(pans.size(), 3u);
        EXPECT_EQ(pans.front(), 32);
        for (size_t i = 1; i + 1 < pans.size(); i++)
            EXPECT_TRUE(pans[i] == 32 + 1 || pans[i] == 32 - 1) << pans[i];
        EXPECT_EQ(pans.back(), 32);
        // Every window frame count is a multiple of 3: the last one written
        // is frame 2 of the direction's table, with the collision set.
        const u16 *table = c.up ? sElevatorWindowMetatilesGoingUp : sElevatorWindowMetatilesGoingDown;
        for (u8 row = 0; row < 3; row++)
            for (u8 col = 0; col < 3; col++)
            {
                EXPECT_EQ(MapGridGetMetatileIdAt(8 + col, 7 + row), table[2 * 9 + row * 3 + col] & 0x3FFu);
                EXPECT_EQ(MapGridGetCollisionAt(8 + col, 7 + row), 3u);
            }
    }
}

// A second window view while one runs is not started: the first keeps its
// own count and direction.
TEST_F(ElevatorRideTest, AWindowViewWhileOneRunsIsIgnored)
{
    AnimateElevatorWindowView(1, TRUE);
    AnimateElevatorWindowView(8, FALSE);
    EXPECT_EQ(GetTaskCount(), 1);
    int changes = 0;
    u32 last = MapGridGetMetatileIdAt(9, 8);
    for (int frame = 0; frame < 400 && GetTaskCount() != 0; frame++)
    {
        RunTasks();
        u32 now = MapGridGetMetatileIdAt(9, 8);
        changes += now != last;
        last = now;
    }
    EXPECT_EQ(GetTaskCount(), 0);
    EXPECT_EQ(changes, 6);
    EXPECT_EQ(MapGridGetMetatileIdAt(9, 8), 0x100u + 2 * 9 + 4);
}

// --- The current-floor window ---

class ElevatorFloorWindowTest : public SceneSpecialsTest
{
protected:
    void SetUp() override
    {
        SceneSpecialsTest::SetUp();
        ResetDisplayEngine();
        InstallFrameAndMenuData();
        ASSERT_TRUE(SetUpLayerWithWindows(&kLayer, kWindows, PIXEL_FILL(1)));
        LoadStdWindowFrameGfx();
        SetDefaultFontsPointer();
        sElevatorCurrentFloorWindowTemplate[0] = {0, 21, 1, 8, 4, 15, 0x100};
        std::vector<u8> nowOn = Text("NOW ON");
        memcpy(gText_NowOn, nowOn.data(), nowOn.size());
        CloseElevatorCurrentFloorWindow();
    }
    void TearDown() override
    {
        CloseElevatorCurrentFloorWindow();
        FreeAllWindowBuffers();
        SceneSpecialsTest::TearDown();
    }
    static int OpenWindows()
    {
        int n = 0;
        for (int id = 1; id < WINDOWS_MAX; id++)
            n += gWindows[id].window.bg != 0xFF;
        return n;
    }
    static constexpr BgTemplate kLayer = {.bg = 0, .charBaseIndex = 0, .mapBaseIndex = 31, .screenSize = 0, .paletteMode = 0, .priority = 0, .baseTile = 0};
    static constexpr WindowTemplate kWindows[] = {{0, 2, 15, 26, 4, 15, 0x180}, DUMMY_WIN_TEMPLATE};
};

TEST_F(ElevatorFloorWindowTest, TheWindowShowsNowOnAndTheFloorNameAndCloses)
{
    struct Case
    {
        u16 floor;
        const char *name;   // nullptr: no name line
    };
    const Case cases[] = {{0, "B4F"}, {3, "B1F"}, {4, "1F"}, {14, "11F"}, {15, "ROOFTOP"}, {16, nullptr}, {0xFFFF, nullptr}};
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.floor);
        PrintLog log;
        gSpecialVar_0x8005 = c.floor;
        RunSpecial(kSpecialDrawFloorWindow);
        ASSERT_EQ(OpenWindows(), 1);
        u8 window = 1;
        while (window < WINDOWS_MAX && gWindows[window].window.bg == 0xFF)
            window++;
        std::vector<std::vector<u8>> expected = {Text("NOW ON")};
        if (c.name != nullptr)
            expected.push_back(Text(c.name));
        EXPECT_EQ(log.In(window), expected);
        RunSpecial(kSpecialCloseFloorWindow);
        EXPECT_EQ(OpenWindows(), 0);
        RunSpecial(kSpecialCloseFloorWindow);   // nothing left to close
        EXPECT_EQ(OpenWindows(), 0);
    }
}

// While the quest log plays back, the window is not opened.
TEST_F(ElevatorFloorWindowTest, NoWindowWhileTheQuestLogPlaysBack)
{
    gQuestLogState = QL_STATE_PLAYBACK;
    gSpecialVar_0x8005 = 4;
    PrintLog log;
    DrawElevatorCurrentFloorWindow();
    EXPECT_EQ(OpenWindows(), 0);
    EXPECT_TRUE(log.Prints().empty());
    CloseElevatorCurrentFloorWindow();
    EXPECT_EQ(OpenWindows(), 0);
}

// --- The league lighting ---

class LeagueLightingTest : public SceneSpecialsTest
{
protected:
    void SetUp() override
    {
        SceneSpecialsTest::SetUp();
        ResetPaletteFade();
        memset(gPlttBufferUnfaded, 0, PLTT_SIZE);
        memset(gPlttBufferFaded, 0, PLTT_SIZE);
        // Step i's colours all 0x100 + i (0x200 + i in the champion's room);
        // timers 1, 2, 3, ... frames.
        for (u16 step = 0; step < ELITE_FOUR_LIGHTING_STEPS; step++)
        {
            for (u16 c = 0; c < 16; c++)
                sEliteFourLightingPalettes[step * 16 + c] = (u16)(0x100 + step);
            sEliteFourLightingTimers[step] = (u8)(step + 1);
        }
        for (u16 step = 0; step < CHAMPION_LIGHTING_STEPS; step++)
        {
            for (u16 c = 0; c < 16; c++)
                sChampionRoomLightingPalettes[step * 16 + c] = (u16)(0x200 + step);
            sChampionRoomLightingTimers[step] = 2;
        }
        for (u16 flag : {kFlagLightingRuns, kFlagLightingCancel, kFlagLightingFinish, kFlagLightingPause})
            FlagClear(flag);
        SetMap(0, 0);
    }
    static void SetMap(s8 group, s8 num)
    {
        gSaveBlock1Ptr->location.mapGroup = group;
        gSaveBlock1Ptr->location.mapNum = num;
    }
    static u16 Shown() { return gPlttBufferFaded[kLightingPalette]; }
    // The colour shown after each of `frames` frames.
    static std::vector<u16> Run(int frames)
    {
        std::vector<u16> seen;
        for (int i = 0; i < frames; i++)
        {
            RunTasks();
            seen.push_back(Shown());
        }
        return seen;
    }
};

TEST_F(LeagueLightingTest, TheLeagueRoomsCycleTheirPalettesByTheTimers)
{
    FlagSet(kFlagLightingRuns);
    RunSpecial(kSpecialLeagueLighting);
    EXPECT_EQ(Shown(), 0x100) << "the first palette at once";
    EXPECT_EQ(gPlttBufferUnfaded[kLightingPalette + 15], 0x100);
    // 40 frames on the first palette, then each step for its timer.
    std::vector<u16> seen = Run(40 + 2 + 3);
    for (int i = 0; i < 39; i++)
        ASSERT_EQ(seen[i], 0x100) << i;
    EXPECT_EQ(seen[39], 0x101);
    EXPECT_EQ(seen[40], 0x101);
    EXPECT_EQ(seen[41], 0x102);
    EXPECT_EQ(seen[44], 0x103);
    // After the last step the cycle starts again from the first.
    std::vector<u16> more = Run(4 + 5 + 6 + 7 + 8 + 9 + 10 + 11);
    EXPECT_EQ(more.back(), 0x100);
    EXPECT_EQ(GetTaskCount(), 1) << "the cycle keeps running";
}

TEST_F(LeagueLightingTest, TheCycleWaitsWhileNotRunningPausedOrFading)
{
    RunSpecial(kSpecialLeagueLighting);
    EXPECT_EQ(Shown(), 0x100);
    // Flag 2 clear: no step.
    std::vector<u16> seen = Run(60);
    EXPECT_EQ(seen.back(), 0x100);
    FlagSet(kFlagLightingRuns);
    FlagSet(kFlagLightingPause);
    seen = Run(60);
    EXPECT_EQ(seen.back(), 0x100);
    FlagClear(kFlagLightingPause);
    seen = Run(40);
    EXPECT_EQ(seen.back(), 0x101) << "the timer was kept while it waited";
    StopCritterLeagueLightingEffectTask();
    EXPECT_EQ(GetTaskCount(), 0);
    seen = Run(20);
    EXPECT_EQ(seen.back(), 0x101);
}

TEST_F(LeagueLightingTest, TheChampionsRoomUsesItsOwnSet)
{
    SetMap(1, 79);
    FlagSet(kFlagLightingRuns);
    RunSpecial(kSpecialLeagueLighting);
    EXPECT_EQ(Shown(), 0x200);
    std::vector<u16> seen = Run(20 + 2 * 6);
    EXPECT_EQ(seen[18], 0x200);
    EXPECT_EQ(seen[19], 0x201);
    EXPECT_EQ(seen.back(), 0x207);
    seen = Run(2);
    EXPECT_EQ(seen.back(), 0x200) << "eight steps, then round again";
}

// With the effect cancelled, nothing changes until flag 4; then the set's
// last palette is shown and the task ends.
TEST_F(LeagueLightingTest, ACancelledEffectShowsTheLastPaletteWhenFinished)
{
    for (bool champion : {false, true})
    {
        SCOPED_TRACE(champion);
        ResetTasks();
        memset(gPlttBufferFaded, 0, PLTT_SIZE);
        SetMap(champion ? 1 : 0, champion ? 79 : 0);
        FlagClear(kFlagLightingFinish);
        FlagSet(kFlagLightingCancel);
        RunSpecial(kSpecialLeagueLighting);
        std::vector<u16> seen = Run(30);
        EXPECT_EQ(seen.back(), 0) << "nothing loaded before the finish";
        EXPECT_EQ(GetTaskCount(), 1);
        FlagSet(kFlagLightingFinish);
        Run(1);
        EXPECT_EQ(Shown(), champion ? 0x207 : 0x10A);
        EXPECT_EQ(GetTaskCount(), 0);
    }
}

}   // namespace
