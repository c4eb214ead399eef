// The map loads over frames: a waiting field callback costs the load one
// frame per answer, the white-out idles before it loads, and Continue takes
// the continue-game warp when one is set.
#include <gtest/gtest.h>

#include <cstring>

#include "field_world.h"
#include "overworld/overworld.h"
#include "scene_harness.h"
#include "system/main.h"
#include "system/save_blocks.h"
#include "system/save_placement.h"

namespace {

using namespace field_world;

void PlaceOnA(s16 x, s16 y)
{
    // Both save blocks are cleared first so that no warp, status flag or money from an earlier
    // case carries over into this one.
    memset(&gSaveBlock1, 0, sizeof(gSaveBlock1));
    memset(&gSaveBlock2, 0, sizeof(gSaveBlock2));
    InstallFieldWorld();
    // The location narrows its coordinates to a signed byte while pos keeps 16 bits, so x and y
    // must stay below 128 for the two to agree.
    gSaveBlock1Ptr->location = WarpData{kGroup, kMapA, -1, 0, (s8)x, (s8)y};
    gSaveBlock1Ptr->pos = Coords16{x, y};
}

int sFalseAnswers;
int sCallback2Calls;
u32 sLoadFrames;
bool sLoaded;

// Counts its own calls and turns true on the call after the last false answer: with sFalseAnswers
// at 3, calls 1 to 3 answer false and call 4 answers true.
bool8 AnswerFalseFirst(void)
{
    sCallback2Calls++;
    return sCallback2Calls > sFalseAnswers;
}

// The whole load runs in this callback's first call; the vertical blanks it
// waited for are the frames it cost.
void CB2_TimedLoad(void)
{
    // The scene may call this again on later frames; a second load would overwrite the measured
    // count.
    if (sLoaded)
        return;
    sLoaded = true;
    u32 before = gMain.vblankCounter2;
    CB2_LoadMap2();
    sLoadFrames = gMain.vblankCounter2 - before;
}

// A negative count installs no second callback at all, while 0 installs one that answers true at
// once. Counters are reset here because they outlive a single measurement.
u32 LoadFramesWith(int falseAnswers)
{
    PlaceOnA(10, 10);
    sFalseAnswers = falseAnswers;
    sCallback2Calls = 0;
    sLoaded = false;
    sLoadFrames = 0;
    gFieldCallback = nullptr;
    gFieldCallback2 = falseAnswers >= 0 ? AnswerFalseFirst : nullptr;
    orvane_test::SceneOptions scene;
    scene.callback2 = CB2_TimedLoad;
    scene.frames = 20;
    orvane_test::RunScene(scene);
    EXPECT_TRUE(sLoaded);
    EXPECT_EQ(gFieldCallback2, nullptr);
    return sLoadFrames;
}

TEST(OverworldLoad, EachFalseAnswerOfTheSecondFieldCallbackCostsTheLoadAFrame)
{
    // The load without a callback is the baseline, so the test depends only on the difference:
    // three false answers must give plain + 3 frames and four calls.
    const u32 plain = LoadFramesWith(-1);
    EXPECT_EQ(LoadFramesWith(0), plain);
    EXPECT_EQ(sCallback2Calls, 1);
    EXPECT_EQ(LoadFramesWith(3), plain + 3);
    EXPECT_EQ(sCallback2Calls, 4);
}

int sWhiteOutCalls;
int sWhiteOutLoadedAt;

// Counts the white-out's calls until it hands the frame to the field.
void CB2_CountedWhiteOut(void)
{
    if (sWhiteOutLoadedAt != 0)
        return;
    sWhiteOutCalls++;
    CB2_WhiteOut();
    // The switch of callback 2 to the field is the sign that the load has happened. Taking
    // callback 2 back keeps the field from running in the remaining frames, which then stop at the
    // check above.
    if (gMain.callback2 == CB2_Overworld)
    {
        sWhiteOutLoadedAt = sWhiteOutCalls;
        gMain.callback2 = CB2_CountedWhiteOut;
    }
}

TEST(OverworldLoad, WhiteOutIdles119FramesAndLoadsOnThe120th)
{
    PlaceOnA(10, 10);
    gSaveBlock1Ptr->money = 0;
    sWhiteOutCalls = 0;
    sWhiteOutLoadedAt = 0;
    orvane_test::SceneOptions scene;
    scene.callback2 = CB2_CountedWhiteOut;
    // Four frames more than the expected 120, so a slightly late load is reported with its real
    // call number.
    scene.frames = 124;
    orvane_test::RunScene(scene);
    EXPECT_EQ(sWhiteOutLoadedAt, 120);
    EXPECT_EQ(gMain.callback1, CB1_Overworld);
}

TEST(OverworldLoad, ContinueWithAndWithoutTheContinueGameWarp)
{
    struct Case
    {
        const char *name;
        bool warp;
        MainCallback next;
        u8 mapNum;
        s16 x, y;
    };
    const Case cases[] = {
        {"no warp: back to the saved place", false, CB2_ReturnToFieldLocal, kMapA, 10, 10},
        {"warp: a full load at the warp", true, CB2_LoadMap, kMapB, 3, 4},
    };
    for (const Case &c : cases)
    {
        PlaceOnA(10, 10);
        gFieldCallback = nullptr;
        gFieldCallback2 = nullptr;
        gMain.callback1 = nullptr;
        gMain.callback2 = nullptr;
        if (c.warp)
        {
            // The warp differs from the saved place in both map and coordinates, so the checks
            // below can tell which of the two was taken.
            SetContinueGameWarp(kGroup, kMapB, -1, 3, 4);
            SetContinueGameWarpStatus();
        }
        CB2_ContinueSavedGame();
        EXPECT_EQ(gMain.callback2, c.next) << c.name;
        EXPECT_EQ(gSaveBlock1Ptr->location.mapNum, c.mapNum) << c.name;
        EXPECT_EQ(gSaveBlock1Ptr->pos.x, c.x) << c.name;
        EXPECT_EQ(gSaveBlock1Ptr->pos.y, c.y) << c.name;
        // False in both cases: after a warp this shows that continuing used up the status, so the
        // next Continue would not warp again.
        EXPECT_FALSE(UseContinueGameWarp()) << c.name;
        if (c.warp)
        {
            EXPECT_EQ(gFieldCallback, nullptr) << c.name;
        }
        else
        {
            EXPECT_EQ(gFieldCallback, FieldCB_ShowMapNameOnContinue) << c.name;
            EXPECT_EQ(gMain.callback1, CB1_Overworld) << c.name;
        }
    }
}

}   // namespace
