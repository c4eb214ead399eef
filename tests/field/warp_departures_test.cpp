// Warp departures on the warp world: the escalator ride out, sliding the
// avatar its way while the screen fades, then leaving for the destination
// with the arrival that matches it.
#include <gtest/gtest.h>

#include "constants/field.h"
#include "field/warp_effects.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "overworld/overworld.h"
#include "overworld/player_avatar.h"
#include "system/main.h"
#include "system/map_music.h"
#include "system/save_blocks.h"
#include "system/trig.h"
#include "warp_world.h"

namespace {

using namespace warp_world;

constexpr s16 kX = 12, kY = 12;

class WarpDepartures : public testing::Test
{
protected:
    void SetUp() override { InstallWarpWorld(); }
    static Sprite *PlayerSprite() { return &gSprites[PlayerAvatarObject()->spriteId]; }
};

TEST_F(WarpDepartures, TheEscalatorSlidesTheAvatarItsWayFadesAndLeavesForTheDestination)
{
    const struct
    {
        const char *name;
        u8 behavior;
        s16 cosIndex, sinIndex;
    } cases[] = {
        {"0x6A: going down", 0x6A, 132, 148},
        {"any other: going up", 0x6B, 124, 118},
    };
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.name);
        EnterAt({kX, kY}, DIR_SOUTH);
        ResetMapMusic();   // no song of an earlier test holds the warp back
        // A map the world has no data for (it loads as an empty map).
        const s8 group = 3, num = 7;
        SetWarpDestination(group, num, 1, 5, 6);
        gFieldCallback = nullptr;
        SetMainCallback2(nullptr);
        StartEscalatorWarp(c.behavior, 10);
        int frame = 0, fade = -1;
        s16 radius = 0;
        for (; frame < 400 && FuncIsActiveTask(Task_EscalatorWarpOut); frame++)
        {
            FieldFrame();
            TransferPlttBuffer();   // the vertical blank's part of the fade
            if (fade < 0 && gPaletteFade.active)
                fade = frame;
            if (PlayerSprite()->x2 != 0 || PlayerSprite()->y2 != 0)
            {
                // The slide runs along the direction of its two angles and
                // only grows.
                bool onPath = false;
                for (s16 r = radius; r < radius + 2 && !onPath; r++)
                    onPath = PlayerSprite()->x2 == Cos(c.cosIndex, r) && PlayerSprite()->y2 == Sin(c.sinIndex, r);
                EXPECT_TRUE(onPath) << "frame " << frame;
                while (PlayerSprite()->x2 != Cos(c.cosIndex, radius) || PlayerSprite()->y2 != Sin(c.sinIndex, radius))
                    if (++radius > 200)
                        break;
            }
        }
        ASSERT_LT(frame, 400) << "the ride ends";
        EXPECT_GE(fade, 0) << "the screen fades before the warp";
        EXPECT_GT(radius, 3);
        EXPECT_EQ(gFieldCallback, FieldCB_EscalatorWarpIn);
        EXPECT_EQ(gMain.callback2, CB2_LoadMap);
        EXPECT_EQ(gSaveBlock1Ptr->location.mapGroup, group);
        EXPECT_EQ(gSaveBlock1Ptr->location.mapNum, num);
        EXPECT_EQ(gSaveBlock1Ptr->pos.x, 5);
        EXPECT_EQ(gSaveBlock1Ptr->pos.y, 6);
    }
}

}   // namespace
