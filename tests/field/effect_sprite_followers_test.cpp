// Effect sprites on the ground world that ride on an object or sit on a
// tile: the splash, the feet in flowing water and the hot springs' water
// follow their object while it stays in what made them; the big splash of
// a jump into water and the underwater bubbles sit on their tile until their
// animation ends.
#include <gtest/gtest.h>

#include <cstring>

#include "field/effect_sprites.h"
#include "field/event_objects.h"
#include "field/field_effect.h"
#include "field/object_ground_effects.h"
#include "gfx/sprite.h"
#include "ground_world.h"

namespace {

using namespace ground_world;
using object_world::EnterMapA;

class EffectSpriteFollowers : public testing::Test
{
protected:
    void SetUp() override
    {
        memset(&gSaveBlock1, 0, sizeof(gSaveBlock1));
        memset(&gSaveBlock2, 0, sizeof(gSaveBlock2));
        InstallGroundWorld();
        EnterMapA();
        FieldEffectActiveListClear();
    }
    void TearDown() override { FieldEffectActiveListClear(); }
    static ObjectEvent &Boy(s16 x)
    {
        u8 slot = SpawnSpecialObjectEventParameterized(OBJ_EVENT_GFX_LITTLE_BOY, 0, 1, x, kRow, 3);
        EXPECT_NE(slot, OBJECT_EVENT_NONE);
        return gObjectEvents[slot < OBJECT_EVENTS_COUNT ? slot : 0];
    }
    static void ObjectArgs(const ObjectEvent &o)
    {
        memset(gFieldEffectArguments, 0, sizeof(gFieldEffectArguments));
        gFieldEffectArguments[0] = o.localId;
        gFieldEffectArguments[1] = o.mapNum;
        gFieldEffectArguments[2] = o.mapGroup;
    }
    // The one sprite the effect made: the newest sprite in use other than
    // those in `before`.
    static u8 NewSprite(const bool (&before)[MAX_SPRITES])
    {
        for (int i = MAX_SPRITES - 1; i >= 0; i--)
            if (gSprites[i].inUse && !before[i])
                return (u8)i;
        return MAX_SPRITES;
    }
    static void InUse(bool (&in)[MAX_SPRITES])
    {
        for (int i = 0; i < MAX_SPRITES; i++)
            in[i] = gSprites[i].inUse;
    }
    // One frame of an effect sprite: its callback, then its animation.
    static void Frame(u8 spriteId)
    {
        Sprite &s = gSprites[spriteId];
        if (!s.inUse)
            return;
        s.callback(&s);
        if (s.inUse)
            AnimateSprite(&s);
    }
};

TEST_F(EffectSpriteFollowers, WaterEffectsRideOnTheirObjectUntilItLeavesTheWater)
{
    struct Case
    {
        const char *name;
        u8 effect;
        s8 subpriority;   // its subpriority from the object's sprite's
    };
    // The splash lasts as long as its animation; the others while the
    // object stays in their water.
    const Case cases[] = {
        {"splash", FLDEFF_SPLASH, 0},
        {"feet in flowing water", FLDEFF_FEET_IN_FLOWING_WATER, 0},
        {"hot springs water", FLDEFF_HOT_SPRINGS_WATER, -1},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        EnterMapA();
        FieldEffectActiveListClear();
        ObjectEvent &o = Boy(kPlainX);
        o.inShallowFlowingWater = c.effect == FLDEFF_FEET_IN_FLOWING_WATER;
        o.inHotSprings = c.effect == FLDEFF_HOT_SPRINGS_WATER;
        const Sprite &linked = gSprites[o.spriteId];
        const s16 half = (s16)(GetObjectEventGraphicsInfo(o.graphicsId)->height >> 1);
        bool before[MAX_SPRITES];
        InUse(before);
        ObjectArgs(o);
        FieldEffectStart(c.effect);
        EXPECT_TRUE(FieldEffectActiveListContains(c.effect));
        const u8 id = NewSprite(before);
        ASSERT_LT(id, MAX_SPRITES);
        EXPECT_EQ(gSprites[id].oam.priority, linked.oam.priority);
        Frame(id);
        ASSERT_TRUE(gSprites[id].inUse);
        EXPECT_EQ(gSprites[id].x, linked.x);
        const s16 dy = c.effect == FLDEFF_HOT_SPRINGS_WATER ? (s16)(half - 8) : 0;
        EXPECT_EQ(gSprites[id].y, linked.y + dy);
        if (c.effect != FLDEFF_HOT_SPRINGS_WATER)
        {
            EXPECT_EQ(gSprites[id].y2, half - 4) << "at the object's feet";
        }
        if (c.effect != FLDEFF_SPLASH)
        {
            EXPECT_EQ(gSprites[id].subpriority, (u8)(linked.subpriority + c.subpriority));
        }
        // The object's sprite moves; the effect goes with it.
        gSprites[o.spriteId].x += 16;
        gSprites[o.spriteId].y += 3;
        Frame(id);
        ASSERT_TRUE(gSprites[id].inUse);
        EXPECT_EQ(gSprites[id].x, linked.x);
        EXPECT_EQ(gSprites[id].y, linked.y + dy);

        if (c.effect == FLDEFF_SPLASH)
        {
            // A splash lasts as long as its animation.
            int frames = 0;
            while (gSprites[id].inUse && frames < 200)
            {
                Frame(id);
                frames++;
            }
            EXPECT_LT(frames, 200);
        }
        else
        {
            // Out of the water the effect ends.
            for (int i = 0; i < 60; i++)
                Frame(id);
            EXPECT_TRUE(gSprites[id].inUse) << "it stays while the object stays in the water";
            o.inShallowFlowingWater = FALSE;
            o.inHotSprings = FALSE;
            Frame(id);
        }
        EXPECT_FALSE(gSprites[id].inUse);
        EXPECT_FALSE(FieldEffectActiveListContains(c.effect));
    }
}

TEST_F(EffectSpriteFollowers, AFollowerWhoseObjectIsGoneEnds)
{
    for (u8 effect : {FLDEFF_SPLASH, FLDEFF_FEET_IN_FLOWING_WATER, FLDEFF_HOT_SPRINGS_WATER})
    {
        SCOPED_TRACE(effect);
        ObjectEvent &o = Boy(kPlainX);
        o.inShallowFlowingWater = TRUE;
        o.inHotSprings = TRUE;
        bool before[MAX_SPRITES];
        InUse(before);
        ObjectArgs(o);
        FieldEffectStart(effect);
        const u8 id = NewSprite(before);
        ASSERT_LT(id, MAX_SPRITES);
        RemoveObjectEvent(&o);
        Frame(id);
        EXPECT_FALSE(gSprites[id].inUse);
        EXPECT_FALSE(FieldEffectActiveListContains(effect));
    }
}

TEST_F(EffectSpriteFollowers, TileEffectsSitOnTheirTileUntilTheirAnimationEnds)
{
    struct Case
    {
        const char *name;
        u8 effect;
        s16 dy;   // below the tile's top left corner
        u8 priority;
    };
    const Case cases[] = {
        {"a jump's big splash", FLDEFF_JUMP_BIG_SPLASH, 8, 2},
        {"bubbles", FLDEFF_BUBBLES, 0, 1},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        memset(gFieldEffectArguments, 0, sizeof(gFieldEffectArguments));
        gFieldEffectArguments[0] = kWaterX;
        gFieldEffectArguments[1] = kRow;
        gFieldEffectArguments[2] = 3;   // the elevation
        gFieldEffectArguments[3] = 2;   // the priority the jump passes
        bool before[MAX_SPRITES];
        InUse(before);
        FieldEffectStart(c.effect);
        const u8 id = NewSprite(before);
        ASSERT_LT(id, MAX_SPRITES);
        s16 x, y;
        SetSpritePosToMapCoords(kWaterX, kRow, &x, &y);
        EXPECT_EQ(gSprites[id].x, x + 8);
        EXPECT_EQ(gSprites[id].y, y + c.dy);
        EXPECT_EQ(gSprites[id].oam.priority, c.priority);
        EXPECT_TRUE(gSprites[id].coordOffsetEnabled);
        EXPECT_TRUE(FieldEffectActiveListContains(c.effect));
        int frames = 0;
        while (gSprites[id].inUse && frames < 300)
        {
            Frame(id);
            frames++;
        }
        EXPECT_LT(frames, 300);
        EXPECT_GT(frames, 1);
        EXPECT_FALSE(FieldEffectActiveListContains(c.effect));
    }
}

}   // namespace
