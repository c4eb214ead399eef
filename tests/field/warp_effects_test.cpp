// Warp movement effects on the avatar world: the fall warp's landing, the
// escape rope's spin and rise, the teleport, the escalator arrival and the
// waterfall climb.
#include <gtest/gtest.h>

#include <vector>

#include "constants/field.h"
#include "constants/metatile_behaviors.h"
#include "field/event_objects.h"
#include "field/field_effect.h"
#include "field/field_weather.h"
#include "field/warp_effects.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "overworld/field_camera.h"
#include "overworld/overworld.h"
#include "overworld/player_avatar.h"
#include "script/event_data.h"
#include "script/script.h"
#include "system/save_blocks.h"
#include "system/trig.h"
#include "field_effect_watch.h"
#include "warp_world.h"

namespace {

using namespace warp_world;

constexpr s16 kX = 12, kY = 12;

class WarpEffects : public testing::Test
{
protected:
    void SetUp() override
    {
        InstallWarpWorld();
        EnterAt({kX, kY}, DIR_SOUTH);
        field_effect_watch::Watch();
    }
    void TearDown() override { field_effect_watch::Restore(); }
    // Looked up on each call instead of being kept, because tests call EnterAt again and set the
    // avatar up anew.
    static ObjectEvent *Player() { return PlayerAvatarObject(); }
    static Sprite *PlayerSprite() { return &gSprites[Player()->spriteId]; }
    // Runs field frames until the task ends; the frames it took, or -1.
    static int RunUntilGone(TaskFunc func, int limit = 400)
    {
        for (int frame = 0; frame < limit; frame++)
        {
            // The check comes before the frame, so 0 means the task was not active to begin with,
            // and a task that ends in the very last allowed frame still gives -1.
            if (!FuncIsActiveTask(func))
                return frame;
            FieldFrame();
        }
        return -1;
    }
};

TEST_F(WarpEffects, FallWarpLandsWithTwelveShakingFramesAndSurfsOnFrostsprayWater)
{
    struct Case
    {
        const char *name;
        bool frostspray;
    };
    const Case cases[] = {{"plain floor", false}, {"frost-spray surf water", true}};
    for (const Case &c : cases)
    {
        EnterAt({kX, kY}, DIR_SOUTH);
        // Cleared for each case, so that a 1 found at the end was written by this landing.
        VarSet(0x4001, 0);
        if (c.frostspray)
        {
            // The second case needs both the water under the avatar and the map location set
            // below; the plain case has neither.
            avatar_world::SetCell(kX, kY, kSlotA, MB_POND_WATER);
            gSaveBlock1Ptr->location.mapGroup = 1;
            gSaveBlock1Ptr->location.mapNum = 86;
        }
        FieldCB_FallWarpExit();
        EXPECT_TRUE(ArePlayerFieldControlsLocked());
        std::vector<s16> pans;
        for (int frame = 0; frame < 300 && FuncIsActiveTask(Task_FallWarpFieldEffect); frame++)
        {
            if (frame == 3)
                WeatherProcessingIdle();
            // 99 is a marker put in before each frame. The getter adds 32, so 131 afterwards means
            // the task left the pan alone, while a pan of 4 reads as 36 and is recorded as 4.
            SetCameraPanning(0, 99);
            FieldFrame();
            if (frame == 0)
            {
                EXPECT_TRUE(gPlayerAvatar.preventStep && Player()->invisible) << c.name;
            }
            if (GetVerticalCameraPan() != 99 + 32)
                pans.push_back((s16)(GetVerticalCameraPan() - 32));
        }
        EXPECT_FALSE(FuncIsActiveTask(Task_FallWarpFieldEffect)) << c.name;
        // The shake swings twice each at 4, 2 and 1, halving after every four frames. That makes
        // twelve frames, and the closing 0 puts the camera back to rest.
        EXPECT_EQ(pans, (std::vector<s16>{4, -4, 4, -4, 2, -2, 2, -2, 1, -1, 1, -1, 0})) << c.name;
        EXPECT_EQ(PlayerSprite()->y2, 0);
        EXPECT_FALSE(Player()->invisible);
        EXPECT_FALSE(gPlayerAvatar.preventStep);
        EXPECT_FALSE(ArePlayerFieldControlsLocked());
        EXPECT_EQ(VarGet(0x4001), c.frostspray ? 1 : 0) << c.name;
        EXPECT_EQ(TestPlayerAvatarFlags(PLAYER_AVATAR_FLAG_SURFING) != 0, c.frostspray) << c.name << ": surfing";
    }
}

TEST_F(WarpEffects, EscapeRopeSpinsFasterAndRisesAfterSixtyFrames)
{
    StartEscapeRopeFieldEffect();
    EXPECT_TRUE(ArePlayerFieldControlsLocked());
    std::vector<int> turns;
    int rise = -1, fade = -1;
    u8 facing = Player()->facingDirection;
    for (int frame = 0; frame < 200 && fade < 0; frame++)
    {
        FieldFrame();
        // Compares with the previous frame, not with the start, so each change of direction is
        // listed once with its frame number.
        if (Player()->facingDirection != facing)
        {
            facing = Player()->facingDirection;
            turns.push_back(frame);
        }
        if (rise < 0 && PlayerSprite()->y2 < 0)
            rise = frame;
        // The start of the fade ends the loop, so the turns and the rise are recorded only up to
        // that frame.
        if (gPaletteFade.active)
            fade = frame;
    }
    // Fatal on purpose: the checks below index up to turns[5] and would read past the end of a
    // shorter list.
    ASSERT_GE(turns.size(), 6u);
    // The first turn, then delays of 6, 3 and 1 frames, then every frame.
    EXPECT_EQ(turns[1] - turns[0], 6);
    EXPECT_EQ(turns[2] - turns[1], 3);
    EXPECT_EQ(turns[3] - turns[2], 1);
    EXPECT_EQ(turns[4] - turns[3], 1);
    EXPECT_EQ(turns[5] - turns[4], 1);
    // Frame 0 sets up; 60 frames count; the rise starts on the next.
    EXPECT_EQ(rise, 61);
    // Also fails when the screen never fades, as fade is then still -1.
    EXPECT_GT(fade, rise);
}

TEST_F(WarpEffects, TeleportRisesTo168AndTheArrivalEndsFacingItsStart)
{
    const s16 startY = PlayerSprite()->y;
    CreateTeleportFieldEffectTask();
    int fade = -1;
    for (int frame = 0; frame < 300 && fade < 0; frame++)
    {
        FieldFrame();
        if (gPaletteFade.active)
            fade = frame;
    }
    ASSERT_GE(fade, 0);
    // Screen y grows downward, so start minus current gives the height risen. The teleport moves
    // the sprite's y itself, whereas the rope's rise shows in y2.
    EXPECT_EQ(startY - PlayerSprite()->y, 168);

    // Two starting directions, so that ending on one fixed facing could not pass for both.
    for (u8 start : {DIR_NORTH, DIR_EAST})
    {
        EnterAt({kX, kY}, start);
        FieldCallback_TeleportIn();
        EXPECT_TRUE(Player()->invisible);
        std::vector<u8> facings;
        int frame = 0;
        for (; frame < 400 && FuncIsActiveTask(Task_DoTeleportInFieldEffect); frame++)
        {
            if (frame == 2)
                WeatherProcessingIdle();
            FieldFrame();
            facings.push_back(Player()->facingDirection);
        }
        ASSERT_LT(frame, 400);
        EXPECT_EQ(Player()->facingDirection, start);
        EXPECT_EQ(PlayerSprite()->y2, 0);
        EXPECT_FALSE(Player()->invisible);
        EXPECT_FALSE(ArePlayerFieldControlsLocked());
        bool turned = false;
        // The last facing equals the start by the check above, so a turn can only be seen in the
        // facings collected along the way.
        for (u8 f : facings)
            turned |= f != start;
        EXPECT_TRUE(turned) << "the player spins on the way down";
    }
}

TEST_F(WarpEffects, EscalatorArrivalSlidesUpOnBehaviour6BAndDownElsewhere)
{
    struct Case
    {
        const char *name;
        u8 behavior;
        s16 cosIndex, sinIndex;
    };
    // The slide does not follow the constant's name: arriving on MB_DOWN_ESCALATOR uses the upward
    // pair of angles, and MB_UP_ESCALATOR the downward one.
    const Case cases[] = {
        {"0x6B: going up", MB_DOWN_ESCALATOR, 124, 118},
        {"any other: going down", MB_UP_ESCALATOR, 132, 148},
    };
    for (const Case &c : cases)
    {
        EnterAt({kX, kY}, DIR_SOUTH);
        // Comes after EnterAt and before the arrival starts, since the behaviour of the cell under
        // the avatar decides the direction of the slide.
        avatar_world::SetCell(kX, kY, kSlotA, c.behavior);
        FieldCB_EscalatorWarpIn();
        FieldFrame();
        // The offset is a radius along two fixed angles. It starts at 16, is 16 again on the
        // second frame and 15 on the third, and reaches 0 when the avatar stands on its cell.
        EXPECT_EQ(PlayerSprite()->x2, Cos(c.cosIndex, 16)) << c.name;
        EXPECT_EQ(PlayerSprite()->y2, Sin(c.sinIndex, 16)) << c.name;
        FieldFrame();
        EXPECT_EQ(PlayerSprite()->x2, Cos(c.cosIndex, 16)) << c.name;
        FieldFrame();
        EXPECT_EQ(PlayerSprite()->x2, Cos(c.cosIndex, 15)) << c.name << ": the slide shortens every other frame";
        ASSERT_GE(RunUntilGone(Task_EscalatorWarpInFieldEffect), 0) << c.name;
        EXPECT_EQ(PlayerSprite()->x2, 0);
        EXPECT_EQ(PlayerSprite()->y2, 0);
        EXPECT_FALSE(ArePlayerFieldControlsLocked());
        // Gives the step off the escalator time to run before the cell is checked.
        for (int frame = 0; frame < 20; frame++)
            FieldFrame();
        EXPECT_EQ(Player()->currentCoords.x, kX + 1) << c.name << ": one step east";
    }
}

TEST_F(WarpEffects, WaterfallIsClimbedCellByCellWithOneBanner)
{
    // With kY at 12 this covers cells 9 to 11, directly above the avatar. The climb passes all
    // three and stops on cell 8, which is kY - 4.
    for (s16 y = kY - 3; y < kY; y++)
        avatar_world::SetCell(kX, y, kSlotA, MB_WATERFALL);
    ObjectEventTurn(Player(), DIR_NORTH);
    // The slot number is handed in through the shared effect arguments, and the banner must
    // receive the same 2.
    gFieldEffectArguments[0] = 2;
    FldEff_UseWaterfall();
    EXPECT_TRUE(gPlayerAvatar.preventStep);
    ASSERT_GE(RunUntilGone(Task_UseWaterfall), 0);
    EXPECT_EQ(Player()->currentCoords.y, kY - 4) << "up to the first cell that is no waterfall";
    u32 banners = 0;
    for (const field_effect_watch::Start &s : field_effect_watch::Starts())
        if (s.id == 59)
        {
            banners++;
            EXPECT_EQ(s.args[0], 2u) << "the party slot";
        }
    // Three cells are climbed but the banner is started once, so it belongs to the whole climb and
    // not to each cell.
    EXPECT_EQ(banners, 1u);
    EXPECT_FALSE(gPlayerAvatar.preventStep);
    EXPECT_FALSE(ArePlayerFieldControlsLocked());
    EXPECT_FALSE(FieldEffectActiveListContains(43));
}

TEST_F(WarpEffects, AshGymArrivalGoesOnWhenThePuffCannotBeMade)
{
    // A full sprite pool: the puff is not made.
    while (CreateSprite(&gDummySpriteTemplate, 0, 0, 0) != MAX_SPRITES)
    {
    }
    // Begun only once the pool is full. The avatar's own sprite was made in SetUp and is not
    // affected.
    FieldCB_CinderhollowGymB1FWarpExit();
    WeatherProcessingIdle();
    int frame = 0;
    // Waits for both the control lock and preventStep, since the arrival is over only when neither
    // holds the player. The limit turns an endless wait into a failed check.
    for (; frame < 200 && (ArePlayerFieldControlsLocked() || gPlayerAvatar.preventStep); frame++)
        FieldFrame();
    EXPECT_LT(frame, 200) << "the arrival does not wait for a puff that was never made";
    EXPECT_FALSE(Player()->invisible);
    EXPECT_FALSE(FieldEffectActiveListContains(FLDEFF_POP_OUT_OF_ASH));
}

}   // namespace
