// The small field scenes: ferry numbers, directions and arrivals, the ferry
// screen run frame by frame, the ship's departure (and without its ship),
// the escalator's frames both ways, the teleporter's housing and cable, and
// the cable car's wrapped tilemap fill and copy.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "avatar_world.h"
#include "constants/field.h"
#include "ferry_graphics.h"
#include "field/event_objects.h"
#include "gfx/bg.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "overworld/field_special_scene.h"
#include "overworld/fieldmap.h"
#include "overworld/overworld.h"
#include "overworld/player_avatar.h"
#include "scene_harness.h"
#include "script/event_data.h"
#include "script/script.h"
#include "system/main.h"
#include "system/save_blocks.h"
#include "vnt/io_reg.h"

namespace {

using namespace ferry_graphics;

// A small world with the avatar standing in it, shared by the scene tests. They place metatiles or
// objects relative to the player, start a scene, and step its tasks by hand to look at the map,
// sprites and tasks after chosen frames.
class FieldSceneTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The save blocks are wiped before the world and avatar are set up, so nothing the setup
        // stores there is lost.
        memset(&gSaveBlock1, 0, sizeof(gSaveBlock1));
        memset(&gSaveBlock2, 0, sizeof(gSaveBlock2));
        avatar_world::InstallAvatarWorld();
        InstallFerryGraphics();
        gMain = Main{};
        ResetTasks();
        avatar_world::EnterWithAvatar(kPlayer, DIR_NORTH);
        ScriptContext_Init();
    }
    // Several tests leave a main callback behind, such as the map load, which must not carry over
    // into the next test.
    void TearDown() override { gMain = Main{}; }
    static constexpr Coords16 kPlayer = {15, 14};
    // The cell's metatile id with its collision bits.
    static u16 Cell(s16 x, s16 y) { return (u16)(MapGridGetMetatileIdAt(x, y) | MapGridGetCollisionAt(x, y) << 10); }
};

// --- Ferry tables ---

TEST_F(FieldSceneTest, FerryNumbersAndDirectionsFollowThePorts)
{
    struct Case
    {
        u16 origin, destination;
        u16 number;
        u8 eastward;
    };
    // Ports run from 0 to 10. From 11 on either end gives number 6, which real pairs such as 3 to
    // 4 also give. Equal real ports count as not eastward, while an origin past the table counts
    // as eastward, even for 12 to 12.
    const Case cases[] = {
        {8, 0, 1, 0},
        {0, 9, 7, 1},
        {9, 10, 10, 1},
        {10, 4, 12, 0},
        {1, 3, 2, 1},
        {3, 3, 2, 0},
        {4, 5, 3, 1},
        {5, 5, 3, 0},
        {7, 6, 5, 0},
        {3, 4, 6, 1},
        {6, 2, 6, 0},
        {11, 2, 6, 1},
        {2, 200, 6, 0},
        {12, 12, 6, 1},
    };
    for (const Case &c : cases)
    {
        gSpecialVar_0x8004 = c.origin;
        gSpecialVar_0x8006 = c.destination;
        EXPECT_EQ(GetWavehorseNumber(), c.number) << c.origin << " to " << c.destination;
        EXPECT_EQ(GetDirectionOfTravel(), c.eastward) << c.origin << " to " << c.destination;
    }
}

TEST_F(FieldSceneTest, ThePortSailorCheckNeedsTheHarbourAndTheLeftSide)
{
    // The side changes between x 23 and 24. The last two rows have x 10, which would be left, but
    // the wrong map number or group makes the answer false.
    const struct
    {
        s8 group, num;
        s16 x;
        bool left;
    } cases[] = {{3, 5, 23, true}, {3, 5, 24, false}, {3, 5, 0, true}, {3, 4, 10, false}, {2, 5, 10, false}};
    for (const auto &c : cases)
    {
        gSaveBlock1Ptr->location.mapGroup = c.group;
        gSaveBlock1Ptr->location.mapNum = c.num;
        gSaveBlock1Ptr->pos.x = c.x;
        EXPECT_EQ(IsPlayerLeftOfPortvaleSailor(), c.left) << (int)c.num << " " << c.x;
    }
}

TEST_F(FieldSceneTest, TheCrossingArrivesAtItsPortOrTheHarbour)
{
    struct Case
    {
        u16 destination;
        s8 group, num;
        s16 x, y;
        u16 destinationAfter;
    };
    // Port 10 is the last real one. Destination 11 and 0xFFFF fall back to the harbour, and the
    // destination variable is then reset to 0.
    const Case cases[] = {
        {4, field_world::kGroup, field_world::kMapA, 9, 6, 4},
        {10, field_world::kGroup, field_world::kMapA, 15, 6, 10},
        {11, FERRY_HARBOUR_GROUP, FERRY_HARBOUR_NUM, FERRY_HARBOUR_X, FERRY_HARBOUR_Y, 0},
        {0xFFFF, FERRY_HARBOUR_GROUP, FERRY_HARBOUR_NUM, FERRY_HARBOUR_X, FERRY_HARBOUR_Y, 0},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.destination);
        gSpecialVar_0x8006 = c.destination;
        // One frame is enough: the task sets the warp, hands over to the map load and destroys
        // itself. The load callback is compared but not run.
        u8 taskId = CreateTask(Task_Wavehorse_3, 8);
        RunTasks();
        EXPECT_FALSE(gTasks[taskId].isActive);
        EXPECT_EQ(gSaveBlock1Ptr->location.mapGroup, c.group);
        EXPECT_EQ(gSaveBlock1Ptr->location.mapNum, c.num);
        // With warp id -1 the arrival point is the x and y checked next.
        EXPECT_EQ(gSaveBlock1Ptr->location.warpId, -1);
        EXPECT_EQ(gSaveBlock1Ptr->pos.x, c.x);
        EXPECT_EQ(gSaveBlock1Ptr->pos.y, c.y);
        EXPECT_EQ(gSpecialVar_0x8006, c.destinationAfter);
        EXPECT_EQ(gMain.callback2, &CB2_LoadMap);
    }
}

// --- The ferry screen ---

struct FerryFrame
{
    bool scene;   // the crossing runs (its task exists)
    s16 ferryX;   // -1: no ferry
    int wakes;
    u32 scrollX;
};
// The probe is a plain callback without arguments, so its findings go into globals. The test
// clears them before it starts the scene.
std::vector<FerryFrame> sFerryFrames;
bool sArrived;

// Runs as callback1 during the scene and records one FerryFrame per call.
void FerryProbe(void)
{
    // The map load marks the end of the crossing. It is noted and taken off, so that the test does
    // not go on to load the map.
    if (gMain.callback2 == CB2_LoadMap)
    {
        sArrived = true;
        SetMainCallback2(nullptr);
    }
    FerryFrame f{};
    // The crossing passes from one task function to the other, so either one means that it is
    // running.
    f.scene = FindTaskIdByFunc(Task_Wavehorse_1) != TASK_NONE || FindTaskIdByFunc(Task_Wavehorse_2) != TASK_NONE;
    f.ferryX = -1;
    for (const Sprite &s : gSprites)
    {
        if (!s.inUse)
            continue;
        // The ferry's position is split between its base x and its offset x2, and the sum is what
        // appears on the screen.
        if (s.callback == SpriteCB_Ferry)
            f.ferryX = (s16)(s.x + s.x2);
        if (s.callback == SpriteCB_Wake)
            f.wakes++;
    }
    f.scrollX = GetBgX(3);
    sFerryFrames.push_back(f);
}

TEST_F(FieldSceneTest, TheFerryScreenScrollsTheWaterAndSailsTheFerryThenWarps)
{
    gSpecialVar_0x8004 = 1;
    gSpecialVar_0x8006 = 4;   // eastward, arriving at A (9, 6)
    sFerryFrames.clear();
    sArrived = false;
    orvane_test::SceneOptions scene;
    scene.callback1 = FerryProbe;
    scene.callback2 = CB2_SetUpWavehorseScene;
    // Enough for up to 10 frames of setup, 140 of sailing and the fade. If these grow past 200,
    // the arrival check fails.
    scene.frames = 200;
    std::vector<orvane_test::SceneFrame> shown = orvane_test::RunScene(scene);
    ASSERT_EQ(shown.size(), 200u);

    int first = -1;   // the probe's first frame with the crossing running
    for (size_t i = 0; i < sFerryFrames.size() && first < 0; i++)
        if (sFerryFrames[i].scene)
            first = (int)i;
    // The index is used below to read the recorded frames, so the test stops here if the crossing
    // did not start.
    ASSERT_GE(first, 0);
    EXPECT_LE(first, 10);
    // The water moves 6 pixels a frame to the east; the ferry 3 pixels a
    // frame from the left edge, with a new wake every fifth frame.
    for (int i = first; i < first + 40; i++)
    {
        EXPECT_EQ(sFerryFrames[i + 1].scrollX - sFerryFrames[i].scrollX, 6u << 8) << i;
        // This also catches -1, the value for a missing ferry, which the difference check alone
        // would miss if the ferry were absent in both frames.
        ASSERT_GE(sFerryFrames[i].ferryX, 0) << i;
        EXPECT_EQ(sFerryFrames[i + 1].ferryX - sFerryFrames[i].ferryX, 3) << i;
    }
    // With a wake every fifth frame about four have been made by now. The bound of three leaves
    // room for the exact starting frame.
    EXPECT_GE(sFerryFrames[first + 20].wakes, 3);
    // The screen: water inside the window rows 24-135, black outside.
    const orvane_test::SceneFrame &f = shown[first + 30];
    EXPECT_EQ(f.Pixel(200, 60), PcColorToPixel(kWaterColor));
    EXPECT_EQ(f.Pixel(200, 10), PcColorToPixel(RGB_BLACK));
    EXPECT_EQ(f.Pixel(200, 150), PcColorToPixel(RGB_BLACK));
    // The ferry, 32 pixels wide, with its wake behind it to the west.
    int left = -1, width = 0;
    // Row 92 is scanned for the ferry's colour: the first match is its left edge and the count is
    // its width.
    for (int x = 0; x < 240; x++)
    {
        if (f.Pixel(x, 92) != PcColorToPixel(kFerryColor))
            continue;
        if (left < 0)
            left = x;
        width++;
    }
    EXPECT_EQ(width, 32);
    // The next check reads the pixel at left - 1, so the edge must lie inside the screen.
    ASSERT_GT(left, 0);
    EXPECT_EQ(f.Pixel(left - 1, 92), PcColorToPixel(kWakeColor));
    // After 140 frames the music and the screen fade, then the warp.
    EXPECT_TRUE(sArrived);
    EXPECT_EQ(gSaveBlock1Ptr->location.mapNum, field_world::kMapA);
    EXPECT_EQ(gSaveBlock1Ptr->pos.x, 9);
    int last = first;
    // Counts the unbroken run of crossing frames from the first one.
    while (last + 1 < (int)sFerryFrames.size() && sFerryFrames[last + 1].scene)
        last++;
    EXPECT_GE(last - first + 1, 140);
}

// --- The ship ---

u8 PlaceShip(s16 x)
{
    u8 id = 3;
    ObjectEvent *o = &gObjectEvents[id];
    *o = ObjectEvent{};
    o->active = TRUE;
    o->localId = SHIP_LOCAL_ID;
    o->mapNum = (u8)gSaveBlock1Ptr->location.mapNum;
    o->mapGroup = (u8)gSaveBlock1Ptr->location.mapGroup;
    o->spriteId = CreateSprite(&gDummySpriteTemplate, x, 100, 0);
    return id;
}

// The script is stopped before the scene, and its waking serves as the end signal of the loop. At
// the end the wake and smoke tiles must be released and no task may remain.
TEST_F(FieldSceneTest, TheShipLeavesToTheLeftWithWakeAndSmokeThenTheScriptGoesOn)
{
    u8 ship = PlaceShip(100);
    Sprite *sprite = &gSprites[gObjectEvents[ship].spriteId];
    ScriptContext_Stop();
    DoSSCorvinaDepartureCutscene();
    int smokes = 0, frames = 0;
    s16 lastOffset = 0;
    bool wakeSeen = false;
    while (!ScriptContext_IsEnabled() && frames < 600)
    {
        RunTasks();
        AnimateSprites();
        frames++;
        for (const Sprite &s : gSprites)
        {
            if (!s.inUse)
                continue;
            // A smoke sprite lives for several frames, so it is counted just in the frame where
            // its counter is 1. Counting it by callback alone would add it again in later frames.
            smokes += s.callback == SmokeSpriteCallback && s.data[0] == 1;   // made this frame
            wakeSeen |= s.callback == WakeSpriteCallback;
        }
        // The offset starts at 0 and may stay or fall but not rise, so the ship does not jerk back
        // to the right.
        EXPECT_LE(sprite->x2, lastOffset) << frames;
        lastOffset = sprite->x2;
        if (frames == 49)
        {
            EXPECT_EQ(GetSpriteTileStartByTag(SHIP_WAKE_TILE_TAG), SPRITE_TAG_NONE);   // the 50-frame wait
        }
    }
    EXPECT_TRUE(ScriptContext_IsEnabled());
    EXPECT_TRUE(wakeSeen);
    // From x 100 this takes an offset below -220, well past the left edge.
    EXPECT_LT(sprite->x + sprite->x2, -120);
    EXPECT_GT(smokes, 3);
    EXPECT_GT(frames, 50 + 40);
    EXPECT_EQ(GetSpriteTileStartByTag(SHIP_WAKE_TILE_TAG), SPRITE_TAG_NONE);
    EXPECT_EQ(GetSpriteTileStartByTag(SHIP_SMOKE_TILE_TAG), SPRITE_TAG_NONE);
    EXPECT_EQ(GetTaskCount(), 0);
}

// With no ship object the script is woken inside the call itself, before a task has run. If the
// ship disappears later, the next task step has to clean up and wake the script.
TEST_F(FieldSceneTest, WithoutItsShipTheDepartureEndsAtOnce)
{
    ScriptContext_Stop();
    DoSSCorvinaDepartureCutscene();
    EXPECT_TRUE(ScriptContext_IsEnabled());
    EXPECT_EQ(GetTaskCount(), 0);
    // The ship gone in the middle of the scene ends it too.
    u8 ship = PlaceShip(100);
    ScriptContext_Stop();
    DoSSCorvinaDepartureCutscene();
    // Sixty frames go past the 50-frame wait, so the scene is under way when the ship is removed.
    for (int i = 0; i < 60; i++)
    {
        RunTasks();
        AnimateSprites();
    }
    gObjectEvents[ship].active = FALSE;
    RunTasks();
    EXPECT_TRUE(ScriptContext_IsEnabled());
    EXPECT_EQ(GetTaskCount(), 0);
    EXPECT_EQ(GetSpriteTileStartByTag(SHIP_WAKE_TILE_TAG), SPRITE_TAG_NONE);
}

// --- Escalator ---

TEST_F(FieldSceneTest, TheEscalatorCyclesItsFramesOneWayUpAndTheOtherDown)
{
    struct Case
    {
        const char *name;
        bool goingUp;
        u16 start;
        u16 frames[3];   // the moving step after each cycle
    };
    // Down and up walk the same three metatiles in opposite order: 0x310, 0x312, 0x2D8 going down
    // and 0x2D8, 0x312, 0x310 going up. After three cycles both are back at their start.
    const Case cases[] = {
        {"down", false, 0x310, {0x312, 0x2D8, 0x310}},
        {"up", true, 0x2D8, {0x312, 0x310, 0x2D8}},
    };
    // The escalator works on the 3 x 3 cells around the player. The step and the rail lie inside,
    // while the third cell has the step's metatile two columns away and so must stay as it is.
    const Coords16 step = {(s16)(kPlayer.x + 1), (s16)(kPlayer.y + 1)};   // a bottom-next step beside the player
    const Coords16 rail = {(s16)(kPlayer.x - 1), kPlayer.y};              // a bottom rail
    const Coords16 away = {(s16)(kPlayer.x + 2), kPlayer.y};              // outside the 3 x 3 cells
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        MapGridSetMetatileIdAt(step.x, step.y, c.start);
        MapGridSetMetatileIdAt(rail.x, rail.y, c.goingUp ? 0x2D1 : 0x309);
        MapGridSetMetatileIdAt(away.x, away.y, c.start);
        StartEscalator(c.goingUp);
        std::vector<u16> steps;
        int stoppedAfter = -1;
        // A stage is looked at before the tasks run, so stage 1 is the state StartEscalator leaves
        // behind. A cycle is 8 stages, and stages 8, 16 and 24 show the finished frames.
        for (int stage = 1; stage <= 24; stage++)
        {
            if (stage % 8 == 0)
            {
                steps.push_back(Cell(step.x, step.y));
                // Moving steps are written with collision 3, the 0xC00 in the check below, but
                // rails stay passable.
                EXPECT_EQ(MapGridGetCollisionAt(rail.x, rail.y), 0);
            }
            // Notes the first stage that reports no movement. The frames go on cycling after stage
            // 16, so the escalator has to be stopped explicitly at the end.
            if (stoppedAfter < 0 && !IsEscalatorMoving())
                stoppedAfter = stage;
            if (stage < 24)
                RunTasks();
        }
        EXPECT_EQ(steps, (std::vector<u16>{(u16)(c.frames[0] | 0xC00), (u16)(c.frames[1] | 0xC00),
                                           (u16)(c.frames[2] | 0xC00)}));
        EXPECT_EQ(stoppedAfter, 16);   // two cycles end on frame 2
        EXPECT_EQ(Cell(away.x, away.y), c.start);
        // Three cycles bring the rail back to its first frame.
        EXPECT_EQ(MapGridGetMetatileIdAt(rail.x, rail.y), c.goingUp ? 0x2D1u : 0x309u);
        StopEscalator();
        EXPECT_FALSE(IsEscalatorMoving());
        EXPECT_EQ(GetTaskCount(), 0);
    }
}

// --- Teleporter ---

TEST_F(FieldSceneTest, TheTeleporterHousingBlinksThirteenPeriodsAndIsRestored)
{
    for (u16 side : {0, 1})
    {
        SCOPED_TRACE(side);
        gSpecialVar_0x8004 = side;
        // The housing is 5 rows above the player, and 6 columns to the right for side 0 or 1 to
        // the left for side 1.
        s16 x = (s16)(kPlayer.x + (side == 0 ? 6 : -1)), y = (s16)(kPlayer.y - 5);
        AnimateTeleporterHousing();
        std::vector<u16> tops;
        for (int frame = 0; frame < 13 * 16; frame++)
        {
            RunTasks();
            // Sampled on the first frame of a 16-frame period, which shows that the tiles change
            // at the period's start. The top and the cell two rows below switch together: 0xEB5
            // with 0xEB7, 0xEB6 with 0xEB8.
            if (frame % 16 == 0)
            {
                tops.push_back(Cell(x, y));
                EXPECT_EQ(Cell(x, y + 2), Cell(x, y) == 0xEB5 ? 0xEB7 : 0xEB8);
            }
        }
        ASSERT_EQ(tops.size(), 13u);
        for (size_t i = 0; i < tops.size(); i++)
            EXPECT_EQ(tops[i], i % 2 == 0 ? 0xEB5 : 0xEB6) << i;
        // The last of the 13 * 16 = 208 frames has already put the resting tiles back and ended
        // the task.
        EXPECT_EQ(Cell(x, y), 0xE8A);
        EXPECT_EQ(Cell(x, y + 2), 0xE96);
        EXPECT_EQ(GetTaskCount(), 0);
    }
}

TEST_F(FieldSceneTest, TheCableCarMovesLeftThreeTilesAndRestoresItsTrack)
{
    s16 x = (s16)(kPlayer.x + 4), y = (s16)(kPlayer.y - 5);
    AnimateTeleporterCable();
    std::vector<s16> carAt;
    for (int frame = 0; frame < 20; frame++)
    {
        RunTasks();
        // The car moves one cell every 4 frames, so 20 frames give five samples: four positions
        // and then no car.
        if (frame % 4 == 0)
        {
            s16 found = -1;
            // The scan goes left to right and keeps the last match. A car tile left behind at an
            // old position would lie further right and be reported instead, so the samples also
            // prove that the track is restored behind the car.
            for (s16 cx = x - 4; cx <= x; cx++)
                if (Cell(cx, y) == 0xEB9 && Cell(cx, y + 1) == 0xEBA)
                    found = cx;
            carAt.push_back(found);
        }
    }
    EXPECT_EQ(carAt, (std::vector<s16>{x, (s16)(x - 1), (s16)(x - 2), (s16)(x - 3), -1}));
    for (s16 cx = x - 3; cx <= x; cx++)
    {
        EXPECT_EQ(Cell(cx, y), 0xE85) << cx;
        EXPECT_EQ(Cell(cx, y + 1), 0xEB4) << cx;
    }
    EXPECT_EQ(GetTaskCount(), 0);
}

// --- Cable car tilemaps ---

TEST_F(FieldSceneTest, WrappedFillAndCopyWrapBothCoordinates)
{
    static u16 map[32 * 32];
    memset(map, 0, sizeof(map));
    // Four columns from 30 and two rows from 31 wrap to columns 30, 31, 0, 1 and rows 31, 0. The
    // count of 8 shows that nothing else was written.
    CableCarUtil_FillWrapped(map, 7, 30, 31, 4, 2);
    int filled = 0;
    for (u16 v : map)
        filled += v == 7;
    EXPECT_EQ(filled, 8);
    for (u32 x : {30u, 31u, 0u, 1u})
    {
        EXPECT_EQ(map[31 * 32 + x], 7) << x;
        EXPECT_EQ(map[0 * 32 + x], 7) << x;
    }
    const u16 src[6] = {1, 2, 3, 4, 5, 6};   // two rows of three
    memset(map, 0, sizeof(map));
    // The source is read row by row without wrapping, while the target wraps at 32: 1, 2, 3 land
    // in row 31 at columns 31, 0, 1, and 4, 5, 6 in row 0.
    CableCarUtil_CopyWrapped(map, src, 31, 31, 3, 2);
    EXPECT_EQ(map[31 * 32 + 31], 1);
    EXPECT_EQ(map[31 * 32 + 0], 2);
    EXPECT_EQ(map[31 * 32 + 1], 3);
    EXPECT_EQ(map[0 * 32 + 31], 4);
    EXPECT_EQ(map[0 * 32 + 0], 5);
    EXPECT_EQ(map[0 * 32 + 1], 6);
}

}   // namespace
