// Object effect sprites on the ground world: tall grass, footprints, the
// sparkle, ash, the surf blob, disguises, the warp arrow and a full sprite
// pool.
#include <gtest/gtest.h>

#include <cstring>

#include "field/effect_sprites.h"
#include "field/event_objects.h"
#include "field/field_effect.h"
#include "field/object_ground_effects.h"
#include "gfx/sprite.h"
#include "ground_world.h"
#include "overworld/fieldmap.h"

namespace {

using namespace ground_world;
using object_world::EnterMapA;

// Drives single effect sprites by hand, one frame per call, so that a test can count frames
// exactly. The helpers fill gFieldEffectArguments, FieldEffectStart reads them, and the test then
// steps the sprite it got.
class EffectSprites : public testing::Test
{
protected:
    void SetUp() override
    {
        memset(&gSaveBlock1, 0, sizeof(gSaveBlock1));
        memset(&gSaveBlock2, 0, sizeof(gSaveBlock2));
        InstallGroundWorld();
        EnterMapA();
        // GrassArgs packs this pair into one argument, 2 << 8 | 5 = 517. Number and group differ,
        // so an effect that swapped the two would not match.
        gSaveBlock1Ptr->location.mapNum = 2;
        gSaveBlock1Ptr->location.mapGroup = 5;
        // The active list is global and outlives a test, so it is emptied before and after; an id
        // left over would spoil the Contains checks.
        FieldEffectActiveListClear();
    }
    void TearDown() override { FieldEffectActiveListClear(); }
    static ObjectEvent &Boy(u8 localId, s16 x, s16 y = kRow)
    {
        u8 slot = SpawnSpecialObjectEventParameterized(OBJ_EVENT_GFX_LITTLE_BOY, 0, localId, x, y, 3);
        EXPECT_NE(slot, OBJECT_EVENT_NONE);
        // ASSERT_ macros need a void function, so a failed spawn is only recorded here and slot 0
        // stands in to keep the index inside the array.
        return gObjectEvents[slot < OBJECT_EVENTS_COUNT ? slot : 0];
    }
    // One frame of an effect sprite: its callback, then its animation.
    static void Frame(u8 spriteId)
    {
        Sprite &s = gSprites[spriteId];
        if (!s.inUse)
            return;
        s.callback(&s);
        // The callback may have ended the sprite, so inUse is read again; a freed sprite must not
        // be animated.
        if (s.inUse)
            AnimateSprite(&s);
    }
    static void ObjectArgs(const ObjectEvent &o)
    {
        memset(gFieldEffectArguments, 0, sizeof(gFieldEffectArguments));
        gFieldEffectArguments[0] = o.localId;
        gFieldEffectArguments[1] = o.mapNum;
        gFieldEffectArguments[2] = o.mapGroup;
    }
    static void GrassArgs(const ObjectEvent &o, bool skip)
    {
        memset(gFieldEffectArguments, 0, sizeof(gFieldEffectArguments));
        gFieldEffectArguments[0] = (u32)o.currentCoords.x;
        gFieldEffectArguments[1] = (u32)o.currentCoords.y;
        gFieldEffectArguments[2] = 3;
        gFieldEffectArguments[3] = 2;
        // Two bytes share one argument: local id 1 on map 2 gives 1 << 8 | 2 = 258. Argument 6
        // packs the current map's number and group the same way.
        gFieldEffectArguments[4] = (u32)(o.localId << 8 | o.mapNum);
        gFieldEffectArguments[5] = o.mapGroup;
        gFieldEffectArguments[6] = (u32)(gSaveBlock1Ptr->location.mapNum << 8 | gSaveBlock1Ptr->location.mapGroup);
        gFieldEffectArguments[7] = skip;
    }
};

TEST_F(EffectSprites, TallGrassStaysUntilItsObjectLeftAndItsAnimationEnded)
{
    ObjectEvent &o = Boy(1, kGrassX);
    GrassArgs(o, false);
    FieldEffectStart(FLDEFF_TALL_GRASS);
    u8 id = FindTallGrassFieldEffectSpriteId(o.localId, o.mapNum, o.mapGroup, kGrassX, kRow);
    ASSERT_LT(id, MAX_SPRITES);
    EXPECT_EQ(FindTallGrassFieldEffectSpriteId(o.localId, o.mapNum, o.mapGroup, kGrassX + 1, kRow), MAX_SPRITES);
    for (int i = 0; i < 120; i++)
        Frame(id);
    EXPECT_TRUE(gSprites[id].inUse);   // the animation ended, the object stays
    EXPECT_TRUE(FieldEffectActiveListContains(FLDEFF_TALL_GRASS));
    // Current and previous coordinates both leave the tile, so the object neither stands on it nor
    // is still stepping off it.
    o.currentCoords.x = o.previousCoords.x = kPlainX;
    Frame(id);   // notes the object left
    Frame(id);   // ends
    EXPECT_FALSE(gSprites[id].inUse);
    EXPECT_FALSE(FieldEffectActiveListContains(FLDEFF_TALL_GRASS));

    // With the skip flag the grass shows closed at once.
    o.currentCoords.x = o.previousCoords.x = kGrassX;
    GrassArgs(o, true);
    FieldEffectStart(FLDEFF_TALL_GRASS);
    id = FindTallGrassFieldEffectSpriteId(o.localId, o.mapNum, o.mapGroup, kGrassX, kRow);
    ASSERT_LT(id, MAX_SPRITES);
    EXPECT_EQ(gSprites[id].animCmdIndex, 4);
    EXPECT_EQ(gFieldEffectArguments[0], (u32)kGrassX);   // the map position is kept
}

TEST_F(EffectSprites, TallGrassShiftsOnceWhenTheMapChangesUnderIt)
{
    ObjectEvent &o = Boy(1, kGrassX);
    GrassArgs(o, false);
    FieldEffectStart(FLDEFF_TALL_GRASS);
    u8 id = FindTallGrassFieldEffectSpriteId(o.localId, o.mapNum, o.mapGroup, kGrassX, kRow);
    ASSERT_LT(id, MAX_SPRITES);
    gCamera.active = TRUE;
    // A zero offset makes the first map change harmless to the coordinates, so this frame only has
    // to record the new map in data[5]: 3 << 8 | 5 = 773.
    gCamera.x = 0;
    gCamera.y = 0;
    gSaveBlock1Ptr->location.mapNum = 3;
    Frame(id);
    EXPECT_EQ(gSprites[id].data[5], (s16)(3 << 8 | 5));
    // Map 3 is already recorded. Were the shift applied on each frame with an active camera,
    // data[1] would now be 4 off kGrassX.
    gCamera.x = 4;
    Frame(id);   // the same map: no shift
    EXPECT_EQ(gSprites[id].data[1], kGrassX);
    gCamera.active = FALSE;
}

TEST_F(EffectSprites, FootprintsStaySolidThenBlinkThenGo)
{
    memset(gFieldEffectArguments, 0, sizeof(gFieldEffectArguments));
    gFieldEffectArguments[0] = kSandX;
    gFieldEffectArguments[1] = kRow;
    gFieldEffectArguments[2] = 149;
    gFieldEffectArguments[3] = 2;
    gFieldEffectArguments[4] = DIR_EAST;
    u8 id = (u8)FieldEffectStart(FLDEFF_DEEP_SAND_FOOTPRINTS);
    ASSERT_LT(id, MAX_SPRITES);
    int solid = 0, blinks = 0, frames = 0;
    bool wasInvisible = false;
    // The cap of 200 turns an effect that does not end into a failed check below instead of an
    // endless loop.
    while (gSprites[id].inUse && frames < 200)
    {
        Frame(id);
        frames++;
        if (!gSprites[id].inUse)
            break;
        // Sampled after the update. Frames 1 to 40 leave data[0] at 0; the update of frame 41
        // moves it on, so solid ends at 40 although 41 frames were shown solid.
        if (gSprites[id].data[0] == 0)
            solid++;
        blinks += gSprites[id].invisible != wasInvisible;
        wasInvisible = gSprites[id].invisible;
    }
    EXPECT_EQ(solid, 40);
    EXPECT_EQ(frames, 57);   // 41 solid frames, then 16 blinking
    // Frame 57 frees the sprite and breaks off uncounted, so frames 41 to 56 leave 16 samples;
    // more than 10 changes means the sprite flips on most of them.
    EXPECT_GT(blinks, 10);
    EXPECT_FALSE(FieldEffectActiveListContains(FLDEFF_DEEP_SAND_FOOTPRINTS));
}

TEST_F(EffectSprites, SparkleSitsOnTheBorderTileAndEndsAfterItsWait)
{
    memset(gFieldEffectArguments, 0, sizeof(gFieldEffectArguments));
    gFieldEffectArguments[2] = 1;
    FieldEffectStart(FLDEFF_SPARKLE);
    s16 x, y;
    // Arguments 0 and 1 are 0, and map position (0, 0) sits 7 tiles into the grid because of the
    // border. The effect writes its pixel position back over them, with 8 added to reach the
    // tile's centre.
    SetSpritePosToMapCoords(7, 7, &x, &y);
    EXPECT_EQ((s16)gFieldEffectArguments[0], x + 8);
    EXPECT_EQ((s16)gFieldEffectArguments[1], y + 8);
    int frames = 0;
    while (FieldEffectActiveListContains(FLDEFF_SPARKLE) && frames < 200)
    {
        for (u8 i = 0; i < MAX_SPRITES; i++)
            if (gSprites[i].inUse && gSprites[i].callback == UpdateSparkleFieldEffect)
                Frame(i);
        frames++;
    }
    EXPECT_EQ(frames, 17 + 35);   // four 4-frame images and the end, then 35 hidden frames
}

TEST_F(EffectSprites, AshWaitsHiddenForItsDelayThenChangesTheTile)
{
    StartAshFieldEffect(kPlainX, kRow, 7, 5);
    u8 id = MAX_SPRITES;
    for (u8 i = 0; i < MAX_SPRITES; i++)
        if (gSprites[i].inUse && gSprites[i].callback == UpdateAshFieldEffect)
            id = i;
    ASSERT_LT(id, MAX_SPRITES);
    // The delay of 5 is spent hidden with the old tile still in the map. The sixth frame shows the
    // sprite and writes metatile 7 in the same step.
    for (int i = 0; i < 5; i++)
    {
        Frame(id);
        EXPECT_TRUE(gSprites[id].invisible);
        EXPECT_NE(MapGridGetMetatileIdAt(kPlainX, kRow), 7);
    }
    Frame(id);
    EXPECT_FALSE(gSprites[id].invisible);
    EXPECT_EQ(MapGridGetMetatileIdAt(kPlainX, kRow), 7);
}

TEST_F(EffectSprites, SurfBlobFollowsTheDirectionUnlessNotSynced)
{
    ObjectEvent &player = Boy(2, kPlainX);
    memset(gFieldEffectArguments, 0, sizeof(gFieldEffectArguments));
    gFieldEffectArguments[0] = kPlainX;
    gFieldEffectArguments[1] = kRow;
    // The difference of the two pointers is the player's slot in gObjectEvents, which the effect
    // takes instead of a local id.
    gFieldEffectArguments[2] = (u32)(&player - gObjectEvents);
    u8 blob = (u8)FieldEffectStart(FLDEFF_SURF_BLOB);
    ASSERT_LT(blob, MAX_SPRITES);
    EXPECT_FALSE(FieldEffectActiveListContains(FLDEFF_SURF_BLOB));   // leaves at once
    SetSurfBlob_BobState(blob, 1);
    player.movementDirection = DIR_WEST;
    Frame(blob);
    EXPECT_EQ(gSprites[blob].animNum, 2);
    EXPECT_EQ(gSprites[blob].x, gSprites[player.spriteId].x);
    SetSurfBlob_DontSyncAnim(blob, TRUE);
    player.movementDirection = DIR_NORTH;
    Frame(blob);
    EXPECT_EQ(gSprites[blob].animNum, 2);
    EXPECT_EQ(GetSurfBlob_BobState(&gSprites[blob]), 1);
    EXPECT_EQ(GetSurfBlob_DontSyncAnim(&gSprites[blob]), 1);
    // Bob state 2: the player sprite no longer follows the blob.
    SetSurfBlob_BobState(blob, 2);
    // Marker values: with the link still working, one frame would overwrite the player's y2 of 9
    // and pull the blob's x from 0 to the player's.
    gSprites[player.spriteId].y2 = 9;
    gSprites[blob].x = 0;
    Frame(blob);
    EXPECT_EQ(gSprites[player.spriteId].y2, 9);
    EXPECT_EQ(gSprites[blob].x, 0);
}

TEST_F(EffectSprites, DisguiseWithoutItsObjectOrASpriteLeavesTheList)
{
    memset(gFieldEffectArguments, 0, sizeof(gFieldEffectArguments));
    gFieldEffectArguments[0] = 99;   // no such object
    EXPECT_EQ(FieldEffectStart(FLDEFF_MOUNTAIN_DISGUISE), (u32)MAX_SPRITES);
    EXPECT_FALSE(FieldEffectActiveListContains(FLDEFF_MOUNTAIN_DISGUISE));

    // A full pool: each effect that makes a sprite removes its id instead.
    ObjectEvent &o = Boy(1, kGrassX);
    // The boy is spawned before this loop, since he needs a sprite himself. The loop ends when
    // creation answers MAX_SPRITES, which means no slot is left.
    while (CreateInvisibleSprite(SpriteCallbackDummy) != MAX_SPRITES)
    {
    }
    const u8 ids[] = {FLDEFF_TREE_DISGUISE, FLDEFF_SHADOW, FLDEFF_SPLASH, FLDEFF_SHORT_GRASS, FLDEFF_ASH,
                      FLDEFF_TALL_GRASS, FLDEFF_SPARKLE, FLDEFF_RIPPLE, FLDEFF_EXCLAMATION_MARK_ICON};
    for (u8 effect : ids)
    {
        SCOPED_TRACE(effect);
        if (effect == FLDEFF_TALL_GRASS)
            GrassArgs(o, false);
        else
            ObjectArgs(o);
        FieldEffectStart(effect);
        EXPECT_FALSE(FieldEffectActiveListContains(effect));
    }
}

TEST_F(EffectSprites, WarpArrowShowsOnItsTileOnlyWhenItChanges)
{
    u8 arrow = CreateWarpArrowSprite();
    ASSERT_LT(arrow, MAX_SPRITES);
    EXPECT_TRUE(gSprites[arrow].invisible);
    ShowWarpArrowSprite(arrow, DIR_WEST, kPlainX, kRow);
    s16 x, y;
    SetSpritePosToMapCoords(kPlainX, kRow, &x, &y);
    EXPECT_FALSE(gSprites[arrow].invisible);
    EXPECT_EQ(gSprites[arrow].x, x + 8);
    // Directions count from 1 and animations from 0, so west, 3, shows animation 2.
    EXPECT_EQ(gSprites[arrow].animNum, DIR_WEST - 1);
    // A marker: a call that set the sprite up again would put DIR_WEST - 1 back, so a 0 that stays
    // shows the second call left the animation alone.
    gSprites[arrow].animNum = 0;
    ShowWarpArrowSprite(arrow, DIR_WEST, kPlainX, kRow);   // already shown there
    EXPECT_EQ(gSprites[arrow].animNum, 0);
    SetSpriteInvisible(arrow);
    EXPECT_TRUE(gSprites[arrow].invisible);
}

}   // namespace
