// Warp transitions: the fades by map types, the door arrival and departure
// frame by frame, the stairs, and the callbacks that resume a paused script.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "constants/field.h"
#include "constants/metatile_behaviors.h"
#include "field/field_moves.h"
#include "field/field_weather.h"
#include "field/object_movement.h"
#include "field_world.h"
#include "frontend/map_preview_screen.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "overworld/field_door.h"
#include "overworld/field_fadetransition.h"
#include "overworld/field_screen_effect.h"
#include "overworld/overworld.h"
#include "overworld/player_avatar.h"
#include "scene_harness.h"
#include "script/script.h"
#include "system/main.h"
#include "vnt/hardware.h"
#include "warp_world.h"

namespace {

using namespace warp_world;
using field_world::kGroup;
using field_world::kHeaderIndex;
using field_world::kMapA;
using field_world::kMapC;

constexpr u8 kOutdoor = 1, kCave = 4, kIndoor = 8;
// The cell the avatar stands on before each transition. The results are read against it: an
// arrival through a door ends at kY + 1, a departure at kY - 1.
constexpr s16 kX = 12, kY = 10;

// The type is written into the shared header table and stays there, so each case below sets both
// maps again instead of relying on what an earlier case left.
void SetMapType(u8 map, u8 type)
{
    gMapHeaders[kHeaderIndex[map]].mapType = type;
}

// Reads the faded buffer, the colours a fade has worked out, and not the unfaded ones. One
// differing entry is enough to fail.
bool AllFaded(u16 color)
{
    for (u32 i = 0; i < PLTT_BUFFER_SIZE; i++)
        if (gPlttBufferFaded[i] != color)
            return false;
    return true;
}

class FadeTransition : public testing::Test
{
protected:
    // The controls are unlocked last, so a test that finds them locked knows the transition under
    // test did it and not the entry into the map.
    void SetUp() override
    {
        InstallWarpWorld();
        EnterAt({kX, kY}, DIR_SOUTH);
        // The transition table: entering a cave is an enter, leaving one an
        // exit.
        UnlockPlayerFieldControls();
    }
};

// Each case runs in both directions. Map A is left for map C with the plain and then the delayed
// fade, and after that the types are swapped and A is entered from C.
TEST_F(FadeTransition, FadesByMapTypesAndThePreviewRule)
{
    struct Case
    {
        const char *name;
        u8 here, there;
        // Names the map that gets the section with a preview: 12 for the destination, 10 for the
        // current map. 0xFF matches neither, so both maps keep their own sections.
        u8 previewSection;
        u16 outColor, outDelayedColor;
    };
    // Map A (section 10) warps to map C (section 12).
    const Case cases[] = {
        {"into a cave: white", kOutdoor, kCave, 0xFF, RGB_WHITE, RGB_WHITE},
        {"out of a cave: black", kCave, kOutdoor, 0xFF, RGB_BLACK, RGB_BLACK},
        {"a pair the table does not name: black", kOutdoor, kIndoor, 0xFF, RGB_BLACK, RGB_BLACK},
        {"into a cave of a section with a preview: black", kOutdoor, kCave, 12, RGB_BLACK, RGB_WHITE},
        {"a preview of the current section changes nothing", kOutdoor, kCave, 10, RGB_WHITE, RGB_WHITE},
    };
    for (const Case &c : cases)
    {
        SetMapType(kMapA, c.here);
        SetMapType(kMapC, c.there);
        // The map whose section the case names takes section 127 instead,
        // which has a cave preview.
        gMapHeaders[kHeaderIndex[kMapA]].regionMapSectionId = c.previewSection == 10 ? 127 : 10;
        // With 12, A keeps section 10 and C gets 127, so the warp enters a section with a preview
        // and the plain fade turns black. With 10, A gets 127 and C keeps 12, so the destination
        // has no preview and the fade stays white.
        gMapHeaders[kHeaderIndex[kMapC]].regionMapSectionId = c.previewSection == 12 ? 127 : 12;
        SetWarpDestination(kGroup, kMapC, -1, 3, 3);
        // The fade state is global. Resetting it before each fade ensures that the colour and the
        // active flag read below come from this call and not from the one before.
        ResetPaletteFade();
        WarpFadeOutScreen();
        EXPECT_TRUE(gPaletteFade.active) << c.name;
        EXPECT_EQ(gPaletteFade.blendColor, c.outColor) << c.name;
        EXPECT_EQ(gPaletteFade.multipurpose2, 0) << c.name;
        ResetPaletteFade();
        WarpFadeOutScreenWithDelay();
        // The preview rule reaches only the plain fade: in the fourth case the plain one is black
        // while the delayed one is still white.
        EXPECT_EQ(gPaletteFade.blendColor, c.outDelayedColor) << c.name;
        EXPECT_EQ(gPaletteFade.multipurpose2, 3) << c.name;

        // Arriving the other way round: from C (the last warp) onto A.
        SetMapType(kMapA, c.there);
        SetMapType(kMapC, c.here);
        // The fade-in takes the map being left from gLastUsedWarp and the map being entered from
        // the current one, so it has to name C.
        gLastUsedWarp = WarpData{kGroup, kMapC, 0, 0, 3, 3};
        WarpFadeInScreen();
        // After the swap the player comes from a map of type here onto one of type there. In the
        // second case that is cave to outdoors and the screen starts white; the other four start
        // black.
        bool exit = c.here == kCave && c.there == kOutdoor;
        EXPECT_TRUE(AllFaded(exit ? RGB_WHITE : RGB_BLACK)) << c.name;
        EXPECT_FALSE(IsWeatherNotFadingIn()) << c.name;
    }
}

// The arrival on a door, frame by frame through the host's frame loop.
struct DoorArrivalFrame
{
    bool invisible;
    bool doorRunning;
    u8 action;
    bool held;
    s16 y;
    bool taskActive;
    bool locked;
};
// One entry for each frame, so an index into the vector is a frame number. The callback appends
// and the test clears it before each run.
std::vector<DoorArrivalFrame> sArrival;
int sArrivalFrame;
bool sArrivalIsExit;

// The first call sets the scene up and then runs a field frame as well, so entry 0 of sArrival
// already shows the arrival at work.
void CB2_DoorArrival(void)
{
    // The counter goes up after the comparison, so during the call that records entry n it holds n
    // + 1. The value 21 tested below therefore belongs to entry 20.
    if (sArrivalFrame++ == 0)
    {
        // This test has no fixture, and the world is installed inside the scene so that both runs
        // start from the same state.
        InstallWarpWorld();
        EnterAt({kX, kY}, DIR_SOUTH);
        PutDoor(kX, kY, kSmallDoor);
        SetMapType(kMapA, kOutdoor);
        SetMapType(kMapC, sArrivalIsExit ? kCave : kOutdoor);
        gLastUsedWarp = WarpData{kGroup, kMapC, 0, 0, 3, 3};
        // The old map's colours are on screen.
        for (u32 i = 0; i < PLTT_BUFFER_SIZE; i++)
            gPlttBufferFaded[i] = gPlttBufferUnfaded[i] = 0x1234;
        // Palette memory gets the old colour as well, so the fill colour the test finds on the
        // shown frame can only have come from the arrival.
        memcpy(gPcPltt, gPlttBufferFaded, PLTT_SIZE);
        SetVBlankCallback(TransferPlttBuffer);
        FieldCB_DefaultWarpExit();
    }
    // The weather's fade-in ends after 20 frames.
    if (sArrivalFrame == 21)
        WeatherProcessingIdle();
    FieldFrame();
    const ObjectEvent *o = PlayerAvatarObject();
    // Recorded after the field frame, so each entry is the state at the end of its frame.
    sArrival.push_back({(bool)o->invisible, (bool)FieldIsDoorAnimationRunning(), o->movementActionId,
                        (bool)o->heldMovementActive, o->currentCoords.y, (bool)FuncIsActiveTask(Task_ExitDoor),
                        (bool)ArePlayerFieldControlsLocked()});
}

// Returns the index of the first match at or after from, or -1 when there is none. The test is a
// plain function pointer, so the lambdas passed in can't capture anything.
int FirstFrame(const std::vector<DoorArrivalFrame> &frames, bool (*test)(const DoorArrivalFrame &), int from = 0)
{
    for (int i = from; i < (int)frames.size(); i++)
        if (test(frames[i]))
            return i;
    return -1;
}

TEST(DoorArrival, OpensAfterTheWipeWalksOutSouthAndClosesBehind)
{
    for (bool exit : {false, true})
    {
        // The callback shares these globals with the test. Setting the frame counter back to 0 is
        // what makes the second run build its scene anew.
        sArrival.clear();
        sArrivalFrame = 0;
        sArrivalIsExit = exit;
        std::vector<orvane_test::SceneFrame> shown = orvane_test::RunScene(CB2_DoorArrival, 120);
        ASSERT_EQ(shown.size(), 120u);
        // The first frame the arrival shows is all fill colour.
        const u16 fill = exit ? RGB_WHITE : RGB_BLACK;
        for (int i = 0; i < PLTT_BUFFER_SIZE; i++)
            ASSERT_EQ(shown[1].Color(i), fill) << "colour " << i << (exit ? " (exit)" : "");

        const int open = FirstFrame(sArrival, [](const DoorArrivalFrame &f) { return f.doorRunning; });
        // The weather is made idle in entry 20, so the door starts to open five frames after the
        // fade-in has ended.
        EXPECT_EQ(open, 25) << "the wipe starts on frame 0";
        for (int i = 0; i < open; i++)
            EXPECT_TRUE(sArrival[i].invisible) << i;
        const int walk = FirstFrame(sArrival, [](const DoorArrivalFrame &f) { return f.held && f.action == 16; });
        // Stops the test here if no walk was found, since walk is used as an index next and -1
        // would read outside the vector.
        ASSERT_GT(walk, open);
        EXPECT_FALSE(sArrival[walk].invisible);
        EXPECT_FALSE(sArrival[walk - 1].doorRunning) << "the walk waits for the opened door";
        // The search starts at the walk, or it would find the opening animation again instead of
        // the closing one.
        const int close = FirstFrame(
            sArrival, [](const DoorArrivalFrame &f) { return f.doorRunning; }, walk);
        EXPECT_EQ(close - walk, 14);
        const int end = FirstFrame(sArrival, [](const DoorArrivalFrame &f) { return !f.taskActive; });
        ASSERT_GT(end, close);
        EXPECT_EQ(sArrival[end].y, kY + 1) << "one cell south";
        // The lock has to last exactly as long as the task: still set on its last frame and gone
        // on the first frame without it.
        EXPECT_TRUE(sArrival[end - 1].locked);
        EXPECT_FALSE(sArrival[end].locked);
    }
}

TEST_F(FadeTransition, DoorArrivalWithoutADoorRowGoesOnAtOnce)
{
    PutDoor(kX, kY, kRowlessDoor);
    FieldCB_DefaultWarpExit();
    int frame = 0;
    // The bound of 200 turns an arrival that never ends into a failed check instead of a test that
    // hangs.
    for (; frame < 200 && FuncIsActiveTask(Task_ExitDoor); frame++)
    {
        if (frame == 5)
            WeatherProcessingIdle();
        FieldFrame();
    }
    EXPECT_LT(frame, 200) << "an answer of -1 counts as an animation already ended";
    EXPECT_EQ(PlayerAvatarObject()->currentCoords.y, kY + 1);
    EXPECT_FALSE(ArePlayerFieldControlsLocked());
}

TEST_F(FadeTransition, DoorDepartureOpensWalksInClosesAndFadesOut)
{
    // The door is one cell north of the avatar, who is then turned to face it. The walk in
    // therefore ends at kY - 1.
    PutDoor(kX, kY - 1, kSmallDoor);
    ObjectEventTurn(PlayerAvatarObject(), DIR_NORTH);
    SetWarpDestination(kGroup, kMapC, -1, 3, 3);
    DoDoorWarp();
    EXPECT_TRUE(ArePlayerFieldControlsLocked());
    // The callback for the next map is in place as soon as the warp starts, long before the screen
    // has faded.
    EXPECT_EQ(gFieldCallback, FieldCB_DefaultWarpExit);
    int opened = -1, walked = -1, closed = -1, faded = -1;
    // Each stage is noted once, with -1 for one not reached yet. The loop ends with the frame in
    // which the fade starts, so the checks after it see the state of that moment.
    for (int frame = 0; frame < 120 && faded < 0; frame++)
    {
        FieldFrame();
        const ObjectEvent *o = PlayerAvatarObject();
        if (opened < 0 && FieldIsDoorAnimationRunning())
            opened = frame;
        if (walked < 0 && o->heldMovementActive && o->movementActionId == 17)
            walked = frame;
        // The same query answers for opening and closing; only the walk having started tells them
        // apart. A door still moving on the walk's first frame would give closed == walked and
        // fail the check below.
        if (walked >= 0 && closed < 0 && FieldIsDoorAnimationRunning())
            closed = frame;
        if (gPaletteFade.active)
            faded = frame;
    }
    EXPECT_EQ(opened, 0);
    EXPECT_GT(walked, opened);
    EXPECT_GT(closed, walked);
    ASSERT_GT(faded, closed);
    EXPECT_TRUE(PlayerAvatarObject()->invisible);
    EXPECT_EQ(PlayerAvatarObject()->currentCoords.y, kY - 1);
    EXPECT_TRUE(FuncIsActiveTask(Task_Teleport2Warp));
}

TEST_F(FadeTransition, StairsDepartureWalksLevelFirstThenFadesAfterTwelveFrames)
{
    DoStairWarp(MB_UP_RIGHT_STAIR_WARP, 0);
    u8 task = FindTaskIdByFunc(Task_StairWarp);
    ASSERT_NE(task, TASK_NONE);
    const Sprite *sprite = &gSprites[gPlayerAvatar.spriteId];
    std::vector<s16> x2, y2;
    int fade = -1;
    for (int frame = 0; frame < 20; frame++)
    {
        FieldFrame();
        x2.push_back(sprite->x2);
        y2.push_back(sprite->y2);
        if (fade < 0 && gPaletteFade.active)
            fade = frame;
    }
    // Frame 0 starts the walk; the movement runs from frame 1 at (16, -10)
    // thirty-seconds of a pixel a frame, level for its first 7 frames.
    for (int k = 1; k <= 7; k++)
        EXPECT_EQ(y2[k], 0) << k;
    // The vertical part starts with frame 8, so frame k has moved k - 7 times. Frame 8 gives -10
    // >> 5 = -1, frame 12 gives -50 >> 5 = -2, as the shift rounds down, and sideways frame 12
    // gives 192 >> 5 = 6.
    EXPECT_EQ(y2[8], (s16)(-10 >> 5));
    EXPECT_EQ(y2[12], (s16)((-10 * 5) >> 5));
    EXPECT_EQ(x2[12], (s16)((16 * 12) >> 5));
    EXPECT_EQ(fade, 12) << "the fade starts after 12 frames of movement";
}

TEST_F(FadeTransition, StairsArrivalWalksOutUnlessDisabled)
{
    avatar_world::SetCell(kX, kY, kSlotA, MB_UP_RIGHT_STAIR_WARP);
    struct Case
    {
        const char *name;
        bool disabled;
        TaskFunc task;
    };
    const Case cases[] = {
        {"the walk-out", false, Task_ExitStairs},
        {"disabled", true, Task_ExitNonDoor},
    };
    for (const Case &c : cases)
    {
        // Without this the exit task of the case before would still be active next to the new one.
        ResetTasks();
        gExitStairsMovementDisabled = c.disabled;
        FieldCB_DefaultWarpExit();
        EXPECT_TRUE(FuncIsActiveTask(c.task)) << c.name;
        // The flag is good for one arrival and cleared in both cases. The arrival further down
        // depends on that to get its walk-out.
        EXPECT_FALSE(gExitStairsMovementDisabled) << c.name;
    }
    // The walk-out: 16 frames from 16 times the stair speed back to 0,
    // facing west on right-hand stairs.
    ResetTasks();
    FieldCB_DefaultWarpExit();
    const Sprite *sprite = &gSprites[gPlayerAvatar.spriteId];
    FieldFrame();
    // 256 >> 5 is 8 pixels, the full offset the walk-out starts from.
    EXPECT_EQ(sprite->x2, (16 * 16) >> 5);
    EXPECT_EQ(PlayerAvatarObject()->facingDirection, DIR_WEST);
    u8 task = FindTaskIdByFunc(Task_ExitStairs);
    ASSERT_NE(task, TASK_NONE);
    int frames = 0;
    // Word 0 of the task stays at 1 while the walk-out lasts. The limit of 40 keeps a movement
    // that never ends from hanging the test.
    while (gTasks[task].data[0] == 1 && frames < 40)
    {
        FieldFrame();
        frames++;
    }
    // 16 frames of movement, then the frame that finds it ended.
    EXPECT_EQ(frames, 17);
    EXPECT_EQ(gTasks[task].data[3], 0) << "the offset is back to 0";
    EXPECT_EQ(sprite->x2, 0);
    // The weather is still fading in when the walk is over. The task ends and frees the controls
    // only after both are done.
    WeatherProcessingIdle();
    for (int i = 0; i < 4; i++)
        FieldFrame();
    EXPECT_FALSE(FuncIsActiveTask(Task_ExitStairs));
    EXPECT_FALSE(ArePlayerFieldControlsLocked());
}

TEST_F(FadeTransition, ContinueScriptResumesTheScriptOnlyAfterTheFadeIn)
{
    for (MainCallback callback : {FieldCB_ContinueScript, FieldCB_ContinueScriptHandleMusic})
    {
        ResetTasks();
        ScriptContext_Init();
        // Leaves the script context paused, so it can be enabled again only by the task the
        // callback creates.
        ScriptContext_Stop();
        callback();
        EXPECT_TRUE(AllFaded(RGB_BLACK));
        for (int frame = 0; frame < 5; frame++)
        {
            FieldFrame();
            EXPECT_FALSE(ScriptContext_IsEnabled()) << frame;
        }
        WeatherProcessingIdle();
        FieldFrame();
        EXPECT_TRUE(ScriptContext_IsEnabled());
        EXPECT_FALSE(FuncIsActiveTask(Task_ContinueScript));
    }
}

}   // namespace

namespace {

TEST_F(FadeTransition, ReturnWithTheStartMenuOpenHandsOverToTheMenu)
{
    // The second field callback passes the load on to the start menu's own.
    gFieldCallback2 = FieldCB_ReturnToFieldOpenStartMenu;
    // FALSE means the load isn't finished. The callback has put another one in its own place,
    // which the next call would run.
    EXPECT_FALSE(gFieldCallback2());
    ASSERT_NE(gFieldCallback2, FieldCB_ReturnToFieldOpenStartMenu);
    gFieldCallback2 = nullptr;

    // The fade-in on a return to the menu creates its input task once done.
    FadeTransition_FadeInOnReturnToStartMenu();
    EXPECT_TRUE(ArePlayerFieldControlsLocked());
    FieldFrame();
    EXPECT_TRUE(FuncIsActiveTask(Task_WaitFadeAndCreateStartMenuTask));
    WeatherProcessingIdle();
    // Only the tasks run here, without a whole field frame. One pass after the fade-in is enough
    // for the waiting task to do its work and end.
    RunTasks();
    EXPECT_FALSE(FuncIsActiveTask(Task_WaitFadeAndCreateStartMenuTask));
}

}   // namespace
