// Ground effects, elevation, priority and visibility of objects on the
// ground world's row of grass, puddle, water, sand, shallow water, bridge
// and elevation cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "constants/field.h"
#include "field/effect_sprites.h"
#include "field/event_objects.h"
#include "field/field_effect.h"
#include "field/object_ground_effects.h"
#include "field/object_movement.h"
#include "field_effect_watch.h"
#include "ground_world.h"
#include "overworld/overworld.h"

namespace {

using namespace ground_world;
using object_world::EnterMapA;

std::vector<std::string> gCalls;

// Matches the signature of gFieldCallTrace, which SetUp points here. Names are appended, so gCalls
// keeps the order of the calls.
void RecordCall(const char *name)
{
    gCalls.push_back(name);
}

// Chooses the collector that a row of the flag table calls: OnSpawn, OnBeginStep or OnFinishStep.
enum Moment
{
    kSpawn,
    kBegin,
    kFinish,
};

// Each test gets zeroed save blocks, a newly installed ground world and a running watch on field
// effects. The usual pattern is to spawn with Boy, run one Frame to get the spawn effects out,
// call Forget, act, and then read the recorded starts.
class GroundEffects : public testing::Test
{
protected:
    void SetUp() override
    {
        // Both save blocks are globals, so they are zeroed before the world is installed;
        // otherwise the state of an earlier test would carry over.
        memset(&gSaveBlock1, 0, sizeof(gSaveBlock1));
        memset(&gSaveBlock2, 0, sizeof(gSaveBlock2));
        InstallGroundWorld();
        EnterMapA();
        // Map 2 of group 5 shows up again as 2 << 8 | 5 in the grass arguments; two different
        // numbers make swapped bytes visible. It also keeps the visibility exception for map 4 of
        // group 1 out of play until a test asks for it.
        gSaveBlock1Ptr->location.mapNum = 2;
        gSaveBlock1Ptr->location.mapGroup = 5;
        gCalls.clear();
        gFieldCallTrace = RecordCall;
        field_effect_watch::Watch();
    }
    void TearDown() override
    {
        // The trace pointer is global and outlives the fixture. Left set, it would go on filling
        // gCalls during later tests.
        gFieldCallTrace = nullptr;
        field_effect_watch::Restore();
        // The track test writes to this shared graphics entry, so it is reset here for whichever
        // test comes next.
        gObjectEventGraphicsInfos[1].tracks = 0;
    }
    static ObjectEvent &Boy(u8 localId, s16 x, s16 y = kRow)
    {
        // The last argument is the elevation, 3, which comes back as the third argument of the
        // grass and landing splash effects.
        u8 slot = SpawnSpecialObjectEventParameterized(OBJ_EVENT_GFX_LITTLE_BOY, 0, localId, x, y, 3);
        EXPECT_NE(slot, OBJECT_EVENT_NONE);
        // A failed spawn is reported by the check above, but the helper must still return a
        // reference. Slot 0 stands in then, so that OBJECT_EVENT_NONE does not index past the
        // array.
        return gObjectEvents[slot < OBJECT_EVENTS_COUNT ? slot : 0];
    }
    static Sprite &SpriteOf(const ObjectEvent &o) { return gSprites[o.spriteId]; }
    static void Frame(const ObjectEvent &o)
    {
        // The movement callback comes first, so the animation step works on what the movement set
        // in this same frame.
        SpriteOf(o).callback(&SpriteOf(o));
        AnimateSprite(&SpriteOf(o));
    }
    // Runs the action to its end, the frames before that first.
    static void Run(ObjectEvent &o, u8 action)
    {
        // An active held movement makes ObjectEventSetHeldMovement refuse, and a finished one
        // stays active until it is cleared. Run leaves its own action in that finished state, so a
        // test that sets the next action without Run must clear first.
        ObjectEventClearHeldMovement(&o);
        // FALSE means the action was accepted. A failed ASSERT leaves only this helper, not the
        // test that called it.
        ASSERT_FALSE(ObjectEventSetHeldMovement(&o, action));
        // The bound of 100 frames keeps an action that does not finish from hanging the test.
        for (int i = 0; i < 100 && !o.heldMovementFinished; i++)
            Frame(o);
    }
    static const std::vector<field_effect_watch::Start> &Starts() { return field_effect_watch::Starts(); }
    static std::vector<u8> StartedIds() { return field_effect_watch::StartedIds(); }
    static int Started(u8 id) { return field_effect_watch::Started(id); }
};

// --- Collecting flags ---

TEST_F(GroundEffects, FlagsByTilesMomentAndJump)
{
    const u32 kTallSpawn = GROUND_EFFECT_FLAG_TALL_GRASS_ON_SPAWN, kTallMove = GROUND_EFFECT_FLAG_TALL_GRASS_ON_MOVE,
              kWater = GROUND_EFFECT_FLAG_WATER_REFLECTION, kIce = GROUND_EFFECT_FLAG_ICE_REFLECTION,
              kFlowing = GROUND_EFFECT_FLAG_SHALLOW_FLOWING_WATER, kSand = GROUND_EFFECT_FLAG_SAND,
              kRipples = GROUND_EFFECT_FLAG_RIPPLES, kPuddle = GROUND_EFFECT_FLAG_PUDDLE,
              kLandGrass = GROUND_EFFECT_FLAG_LAND_IN_TALL_GRASS, kLandShallow = GROUND_EFFECT_FLAG_LAND_IN_SHALLOW_WATER,
              kLandDeep = GROUND_EFFECT_FLAG_LAND_IN_DEEP_WATER, kDust = GROUND_EFFECT_FLAG_LAND_ON_NORMAL_GROUND,
              kSprings = GROUND_EFFECT_FLAG_HOT_SPRINGS, kSeaweed = GROUND_EFFECT_FLAG_SEAWEED;
    // A row names the two tiles of the object and the complete set of flags expected, so an extra
    // flag fails as surely as a missing one. Sand looks at the tile being left: sand to plain
    // gives kSand, plain to sand gives 0. Puddles and flowing water need both tiles: plain to
    // puddle gives 0, puddle to puddle gives kPuddle.
    const struct
    {
        const char *what;
        Moment moment;
        // These become previousCoords and currentCoords, both on row kRow. Equal values stand for
        // an object that has come to rest.
        s16 from, to;
        bool landing;
        u32 flags;
    } cases[] = {
        {"spawn in grass", kSpawn, kGrassX, kGrassX, false, kTallSpawn},
        {"spawn in flowing water", kSpawn, kShallowX, kShallowX, false, kFlowing},
        {"spawn in hot springs", kSpawn, kSpringsX, kSpringsX, false, kSprings},
        {"spawn on plain ground", kSpawn, kPlainX, kPlainX, false, 0},
        {"step into grass", kBegin, kPlainX, kGrassX, false, kTallMove},
        {"step through grass", kBegin, kGrassX, kGrassX + 1, false, kTallMove},
        {"step onto a puddle", kBegin, kPlainX, kPuddleX, false, 0},
        {"step from puddle to puddle", kBegin, kPuddleX, kPuddleX + 1, false, kPuddle},
        {"step off sand", kBegin, kSandX, kPlainX, false, kSand},
        {"step onto sand", kBegin, kPlainX, kSandX, false, 0},
        {"step through flowing water", kBegin, kShallowX, kShallowX + 1, false, kFlowing},
        {"step into flowing water", kBegin, kPlainX, kShallowX, false, 0},
        {"step through hot springs", kBegin, kSpringsX, kSpringsX + 1, false, kSprings},
        {"step above ice", kBegin, kIceX, kIceX, false, kIce},
        {"step two rows above water", kBegin, kPondBelowX, kPondBelowX, false, kWater},
        {"end in a puddle", kFinish, kPuddleX, kPuddleX, false, kPuddle | kRipples},
        {"end on water", kFinish, kWaterX, kWaterX, false, kRipples},
        {"end on seaweed", kFinish, kSeaweedX, kSeaweedX, false, kSeaweed},
        {"end in grass", kFinish, kGrassX, kGrassX, false, 0},
        {"land in grass", kFinish, kGrassX, kGrassX, true, kLandGrass},
        {"land in a puddle", kFinish, kPuddleX, kPuddleX, true, kPuddle | kRipples | kLandShallow},
        {"land on water", kFinish, kWaterX, kWaterX, true, kRipples | kLandDeep},
        {"land in flowing water", kFinish, kShallowX, kShallowX, true, kFlowing | kLandShallow},
        {"land on plain ground", kFinish, kPlainX, kPlainX, true, kDust},
    };
    ObjectEvent &o = Boy(1, kPlainX);
    for (const auto &c : cases)
    {
        o.previousCoords = Coords16{c.from, kRow};
        o.currentCoords = Coords16{c.to, kRow};
        // One object serves all rows, and these bits remember effects that are already running.
        // Without the reset, a second row on the same kind of ground would get no flag.
        o.hasReflection = o.inShortGrass = o.inShallowFlowingWater = o.inSandPile = o.inHotSprings = FALSE;
        o.landingJump = c.landing;
        // Starts at zero for each row, so the comparison sees only the bits this one call has set.
        u32 flags = 0;
        if (c.moment == kSpawn)
            GetAllGroundEffectFlags_OnSpawn(&o, &flags);
        else if (c.moment == kBegin)
            GetAllGroundEffectFlags_OnBeginStep(&o, &flags);
        else
            GetAllGroundEffectFlags_OnFinishStep(&o, &flags);
        EXPECT_EQ(flags, c.flags) << c.what;
    }

    // Covering effects and reflections are asked for once while they last.
    o.previousCoords = o.currentCoords = Coords16{kShallowX, kRow};
    o.inShallowFlowingWater = FALSE;
    u32 flags = 0;
    GetAllGroundEffectFlags_OnBeginStep(&o, &flags);
    EXPECT_EQ(flags, GROUND_EFFECT_FLAG_SHALLOW_FLOWING_WATER);
    // The first call set inShallowFlowingWater along with the flag, so a second call on the same
    // tiles finds the bit and asks for nothing.
    flags = 0;
    GetAllGroundEffectFlags_OnBeginStep(&o, &flags);
    EXPECT_EQ(flags, 0u);
    // Only the current tile changes here. One tile outside the water is enough to clear the bit,
    // which lets the effect start again on a later visit.
    o.currentCoords = Coords16{kPlainX, kRow};
    GetAllGroundEffectFlags_OnBeginStep(&o, &flags);
    EXPECT_FALSE(o.inShallowFlowingWater);

    o.previousCoords = o.currentCoords = Coords16{kIceX, kRow};
    o.hasReflection = FALSE;
    flags = 0;
    GetAllGroundEffectFlags_OnSpawn(&o, &flags);
    EXPECT_EQ(flags, GROUND_EFFECT_FLAG_ICE_REFLECTION);
    // hasReflection is shared between the collectors: the spawn collector set it, and now the
    // begin-step collector holds back because of it.
    flags = 0;
    GetAllGroundEffectFlags_OnBeginStep(&o, &flags);
    EXPECT_EQ(flags, 0u);
    EXPECT_TRUE(o.hasReflection);
    // With neither tile near ice or water the bit drops, so the next reflecting tile can ask for a
    // new reflection.
    o.previousCoords = o.currentCoords = Coords16{kPlainX, kRow};
    GetAllGroundEffectFlags_OnBeginStep(&o, &flags);
    EXPECT_FALSE(o.hasReflection);

    // A landing that is switched off adds nothing.
    o.landingJump = TRUE;
    // The same tiles with landingJump set gave the dust flag in the last row of the table, so the
    // zero below is due to this field alone.
    o.disableJumpLandingGroundEffect = TRUE;
    flags = 0;
    GetAllGroundEffectFlags_OnFinishStep(&o, &flags);
    EXPECT_EQ(flags, 0u);
}

TEST_F(GroundEffects, FiltersTakeTheCoveringEffectsOfJumpsAndTheSplashOfALanding)
{
    ObjectEvent o{};
    o.disableCoveringGroundEffects = TRUE;
    o.inShortGrass = o.inShallowFlowingWater = o.inSandPile = o.inHotSprings = TRUE;
    // Sets bits 0 to 19, so every bit a filter takes away shows up in the comparison.
    u32 flags = 0xFFFFF;
    filters_out_some_ground_effects(&o, &flags);
    // Bits 1, 6, 11, 17 and 18 add up to 0x60842, which leaves 0x9F7BD of the 0xFFFFF.
    EXPECT_EQ(flags, 0xFFFFFu & ~((1u << 1) | (1u << 6) | (1u << 11) | (1u << 17) | (1u << 18)));
    // The filter clears the object's bits as well as the flags. If they stayed set, the collectors
    // would take the effects as still running and not start them again after the jump.
    EXPECT_FALSE(o.inShortGrass || o.inShallowFlowingWater || o.inSandPile || o.inHotSprings);
    flags = 0xFFFFF;
    FilterOutStepOnPuddleGroundEffectIfJumping(&o, &flags);
    // landingJump is still FALSE in the zeroed object, so the puddle flag passes through
    // untouched.
    EXPECT_EQ(flags, 0xFFFFFu);
    o.landingJump = TRUE;
    FilterOutStepOnPuddleGroundEffectIfJumping(&o, &flags);
    EXPECT_EQ(flags, 0xFFFFFu & ~GROUND_EFFECT_FLAG_PUDDLE);
}

// --- Starting the effects ---

TEST_F(GroundEffects, GrassEffectsCarryTheObjectAndTheMap)
{
    // Local id 6 is there to be recognised in the fifth argument, which packs it above the map
    // number: 6 << 8 is 0x600.
    ObjectEvent &o = Boy(6, kGrassX);
    Frame(o);   // spawn
    ASSERT_EQ(StartedIds(), std::vector<u8>{FLDEFF_TALL_GRASS});
    // The seventh word packs the saved location as map number over group, 2 << 8 | 5 = 0x205. The
    // last word is 1 for grass that comes with a spawn and 0 for grass that is stepped into.
    const u32 spawn[8] = {(u32)kGrassX, (u32)kRow, 3, 2, 6u << 8 | o.mapNum, o.mapGroup, 2u << 8 | 5u, 1};
    EXPECT_EQ(memcmp(Starts()[0].args, spawn, sizeof(spawn)), 0);
    // The spawn frame uses this flag up, so a second frame at rest would not start the spawn
    // effects again.
    EXPECT_FALSE(o.triggerGroundEffectsOnMove);

    // Drops the spawn's record, so that index 0 below is the step's own effect.
    field_effect_watch::Forget();
    ASSERT_FALSE(ObjectEventSetHeldMovement(&o, GetWalkNormalMovementAction(DIR_EAST)));
    Frame(o);   // the step begins
    ASSERT_EQ(StartedIds(), std::vector<u8>{FLDEFF_TALL_GRASS});
    // The x is already the destination after a single frame, because a step moves currentCoords as
    // it begins and not when the sprite arrives.
    const u32 step[8] = {(u32)kGrassX + 1, (u32)kRow, 3, 2, 6u << 8 | o.mapNum, o.mapGroup, 2u << 8 | 5u, 0};
    EXPECT_EQ(memcmp(Starts()[0].args, step, sizeof(step)), 0);
}

TEST_F(GroundEffects, CoveringEffectsStartOnceAndAgainAfterAJump)
{
    ObjectEvent &o = Boy(1, kShallowX);
    Frame(o);   // spawning in flowing water starts the feet effect
    EXPECT_EQ(Started(FLDEFF_FEET_IN_FLOWING_WATER), 1);
    EXPECT_TRUE(o.inShallowFlowingWater);
    // Both tiles of this walk are flowing water, so the bit set at the spawn holds through two
    // full steps and the count stays at 1.
    Run(o, GetWalkNormalMovementAction(DIR_EAST));
    Run(o, GetWalkNormalMovementAction(DIR_WEST));
    EXPECT_EQ(Started(FLDEFF_FEET_IN_FLOWING_WATER), 1);
    const field_effect_watch::Start feet = Starts()[0];
    EXPECT_EQ(feet.args[0], 1u);
    EXPECT_EQ(feet.args[1], (u32)o.mapNum);
    EXPECT_EQ(feet.args[2], (u32)o.mapGroup);

    // A jump clears the bit as it starts, so the landing starts the effect
    // again, with the small splash.
    field_effect_watch::Forget();
    // Run left its walk finished but uncleared, and the jump would be refused without this.
    ObjectEventClearHeldMovement(&o);
    ASSERT_FALSE(ObjectEventSetHeldMovement(&o, GetJumpInPlaceMovementAction(DIR_SOUTH)));
    Frame(o);
    EXPECT_FALSE(o.inShallowFlowingWater);
    EXPECT_EQ(Started(FLDEFF_FEET_IN_FLOWING_WATER), 0);
    while (!o.heldMovementFinished)
        Frame(o);
    // Ids are listed in the order they started: the shadow as the jump begins, then at the landing
    // the feet effect ahead of the splash.
    EXPECT_EQ(StartedIds(), (std::vector<u8>{FLDEFF_SHADOW, FLDEFF_FEET_IN_FLOWING_WATER, FLDEFF_JUMP_SMALL_SPLASH}));
    EXPECT_TRUE(o.inShallowFlowingWater);
}

TEST_F(GroundEffects, PuddleSplashesAtTheStartOfAStepOnlyFromAPuddle)
{
    ObjectEvent &o = Boy(1, kPuddleX - 1);
    Frame(o);
    // Discards whatever the spawn frame started, so the counts below belong to the step.
    field_effect_watch::Forget();
    ASSERT_FALSE(ObjectEventSetHeldMovement(&o, GetWalkNormalMovementAction(DIR_EAST)));
    Frame(o);   // dry ground to the puddle: no splash as the step begins
    EXPECT_EQ(Started(FLDEFF_SPLASH), 0);
    while (!o.heldMovementFinished)
        Frame(o);
    // At the step's end the object stands in the puddle with both its
    // tiles there, so that moment splashes with the ripple.
    EXPECT_EQ(StartedIds(), (std::vector<u8>{FLDEFF_RIPPLE, FLDEFF_SPLASH}));

    field_effect_watch::Forget();
    // The finished step still occupies the held movement slot, so it has to go before the next one
    // is accepted.
    ObjectEventClearHeldMovement(&o);
    ASSERT_FALSE(ObjectEventSetHeldMovement(&o, GetWalkNormalMovementAction(DIR_EAST)));
    Frame(o);   // puddle to puddle splashes at once
    EXPECT_EQ(StartedIds(), std::vector<u8>{FLDEFF_SPLASH});
}

TEST_F(GroundEffects, ALandingInAPuddleGivesNoPlainSplash)
{
    ObjectEvent &o = Boy(1, kPuddleX);
    Frame(o);
    ASSERT_FALSE(ObjectEventSetHeldMovement(&o, GetJumpInPlaceMovementAction(DIR_SOUTH)));
    // A jump in place lasts 16 frames. These 15 bring it to the frame before the landing, and the
    // Forget that follows drops the effects started on the way.
    for (int i = 0; i < 15; i++)
        Frame(o);
    field_effect_watch::Forget();
    Frame(o);   // the landing
    ASSERT_TRUE(o.heldMovementFinished);
    // The finish collector reports puddle, ripples and shallow landing here. The jump filter then
    // removes the puddle flag because landingJump is set, which leaves the ripple and the small
    // splash.
    EXPECT_EQ(StartedIds(), (std::vector<u8>{FLDEFF_RIPPLE, FLDEFF_JUMP_SMALL_SPLASH}));
    const field_effect_watch::Start splash = Starts()[1];
    EXPECT_EQ(splash.args[0], (u32)kPuddleX);
    EXPECT_EQ(splash.args[1], (u32)kRow);
    EXPECT_EQ(splash.args[2], 3u);
    EXPECT_EQ(splash.args[3], (u32)SpriteOf(o).oam.priority);
    // Must be cleared once the landing is handled, or the end of the next ordinary step would
    // count as a landing and lose its puddle splash.
    EXPECT_FALSE(o.landingJump);
}

TEST_F(GroundEffects, JumpsIntoTallGrassAddTheGrassWhenNoneCoversTheTile)
{
    ObjectEvent &o = Boy(1, kGrassX - 1);
    Frame(o);
    field_effect_watch::Forget();
    Run(o, GetJumpMovementAction(DIR_EAST));
    std::vector<u8> ids = StartedIds();
    ASSERT_GE(ids.size(), 2u);
    // Only the last two starts are compared, since the jump may start other effects before it
    // lands.
    EXPECT_EQ(std::vector<u8>(ids.end() - 2, ids.end()), (std::vector<u8>{FLDEFF_JUMP_TALL_GRASS, FLDEFF_TALL_GRASS}));
    EXPECT_EQ(Starts().back().args[7], 1u);
    EXPECT_EQ(Started(FLDEFF_TALL_GRASS), 1);   // the jump's begin adds no grass step

    // The grass the jump started covers the tile now.
    field_effect_watch::Forget();
    Run(o, GetJumpInPlaceMovementAction(DIR_EAST));
    EXPECT_EQ(Started(FLDEFF_JUMP_TALL_GRASS), 1);
    // The landing looks for grass already on the tile and finds the one left by the first jump, so
    // only the jump's own grass effect plays.
    EXPECT_EQ(Started(FLDEFF_TALL_GRASS), 0);
}

// The reflection sprites made for an object: copies of its sprite below it,
// with its slot and local id, in the given affine mode.
int Reflections(const ObjectEvent &o, u8 affineMode)
{
    int n = 0;
    for (int i = 0; i < MAX_SPRITES; i++)
    {
        const Sprite &r = gSprites[i];
        // The pointer difference gives the object's slot, so o must be a reference into
        // gObjectEvents and not a copy. inUse is tested because a freed sprite can still hold old
        // data that would match.
        n += r.inUse && i != o.spriteId && r.subpriority == 152 && r.data[0] == (s16)(&o - gObjectEvents) &&
             r.data[1] == o.localId && r.oam.affineMode == affineMode;
    }
    return n;
}

TEST_F(GroundEffects, RipplesReflectionsSeaweedAndSprings)
{
    ObjectEvent &o = Boy(3, kWaterX - 1);
    Frame(o);
    field_effect_watch::Forget();
    Run(o, GetWalkNormalMovementAction(DIR_EAST));
    ASSERT_EQ(StartedIds(), std::vector<u8>{FLDEFF_RIPPLE});
    const Sprite &s = SpriteOf(o);
    // The ripple sits 14 pixels below the sprite's position: a y of 100 gives 114.
    const u32 ripple[4] = {(u32)(s32)s.x, (u32)(s32)(s.y + 16 - 2), 151, 3};
    EXPECT_EQ(memcmp(Starts()[0].args, ripple, sizeof(ripple)), 0);

    ObjectEvent &ice = Boy(4, kIceX);
    Frame(ice);
    EXPECT_EQ(Reflections(ice, OAM_AFFINE_OFF), 1);   // ice: a plain copy
    // Stepping in place runs the collectors again on the ice, but hasReflection is set, so the
    // count stays at 1.
    Run(ice, GetWalkInPlaceNormalMovementAction(DIR_SOUTH));
    EXPECT_EQ(Reflections(ice, OAM_AFFINE_OFF), 1);
    ObjectEvent &water = Boy(5, kPondBelowX);
    Frame(water);
    EXPECT_EQ(Reflections(water, OAM_AFFINE_NORMAL), 1);   // water: distorted

    ObjectEvent &diver = Boy(6, kSeaweedX - 1);
    Frame(diver);
    field_effect_watch::Forget();
    Run(diver, GetWalkNormalMovementAction(DIR_EAST));
    ASSERT_EQ(StartedIds(), std::vector<u8>{FLDEFF_BUBBLES});
    EXPECT_EQ(Starts()[0].args[0], (u32)kSeaweedX);
    EXPECT_EQ(Starts()[0].args[1], (u32)kRow);
    field_effect_watch::Forget();
    Run(diver, GetWalkNormalMovementAction(DIR_EAST));   // into the springs: both tiles must be springs
    EXPECT_EQ(Started(FLDEFF_HOT_SPRINGS_WATER), 1);     // at the end of the step
    Run(diver, GetWalkNormalMovementAction(DIR_EAST));
    // The second step stays within the springs with inHotSprings set, so no further effect starts.
    EXPECT_EQ(Started(FLDEFF_HOT_SPRINGS_WATER), 1);
}

TEST_F(GroundEffects, TracksByKindAndTheTyreTrackTable)
{
    gObjectEventGraphicsInfos[1].tracks = 1;   // footprints
    ObjectEvent &o = Boy(1, kSandX);
    Frame(o);
    field_effect_watch::Forget();
    Run(o, GetWalkNormalMovementAction(DIR_EAST));
    ASSERT_EQ(StartedIds(), std::vector<u8>{FLDEFF_SAND_FOOTPRINTS});
    // The position is the tile being left, kSandX, although the object is already heading for the
    // next one.
    const u32 prints[5] = {(u32)kSandX, (u32)kRow, kFootprintWords[0], kFootprintWords[1], DIR_EAST};
    EXPECT_EQ(memcmp(Starts()[0].args, prints, sizeof(prints)), 0);

    // The kind of track is looked up at each step, so the object already on the map changes from
    // footprints to tyre tracks without a new spawn.
    gObjectEventGraphicsInfos[1].tracks = 2;   // tyre tracks
    field_effect_watch::Forget();
    // The tyre piece is chosen by the facing before the step and the direction of the step. Facing
    // north and leaving west asks for the piece of a turn.
    o.facingDirection = DIR_NORTH;
    Run(o, GetWalkNormalMovementAction(DIR_WEST));   // back from the second sand tile
    ASSERT_EQ(StartedIds(), std::vector<u8>{FLDEFF_BIKE_TIRE_TRACKS});
    EXPECT_EQ(Starts()[0].args[0], (u32)kSandX + 1);
    EXPECT_EQ(Starts()[0].args[2], kFootprintWords[0]);
    EXPECT_EQ(Starts()[0].args[4], TirePiece(DIR_NORTH, DIR_WEST));

    // No track in place, nor from a direction outside 1-4.
    field_effect_watch::Forget();
    Run(o, GetJumpInPlaceMovementAction(DIR_WEST));
    EXPECT_EQ(Started(FLDEFF_BIKE_TIRE_TRACKS), 0);
    // DIR_NONE lies outside the range of the tyre table, so the step goes ahead without a track.
    o.facingDirection = DIR_NONE;
    Run(o, GetWalkNormalMovementAction(DIR_EAST));
    EXPECT_EQ(Started(FLDEFF_BIKE_TIRE_TRACKS), 0);
}

TEST_F(GroundEffects, TheInvisibleCameraObjectTriggersNothing)
{
    ObjectEvent &camera = Boy(LOCALID_CAMERA, kGrassX);
    // Two conditions work together here, the camera's local id and invisibility. The end of the
    // test drops the second one and the effects return.
    camera.invisible = TRUE;
    Frame(camera);
    Run(camera, GetWalkNormalMovementAction(DIR_EAST));
    Run(camera, GetWalkNormalMovementAction(DIR_EAST));   // onto the puddle
    EXPECT_EQ(StartedIds(), std::vector<u8>{});
    camera.invisible = FALSE;
    Run(camera, GetWalkNormalMovementAction(DIR_EAST));
    // Asks for more than zero because a step between puddle tiles can splash both as it begins and
    // as it ends.
    EXPECT_GT(Started(FLDEFF_SPLASH), 0);
}

// --- Elevation and priority ---

TEST_F(GroundEffects, ElevationFollowsTheGridButBridgesAndZeroKeepIt)
{
    // The elevation is taken from the cell under the current tile, unless either tile is a bridge.
    // Plain to high turns 3, 3 into 4, 4, while bridge to high leaves 3, 3. A cell of elevation 0
    // changes the current value only, so 4, 4 becomes 0, 4.
    const struct
    {
        s16 from, to;
        u8 current, previous;   // before
        u8 currentAfter, previousAfter;
    } cases[] = {
        {kPlainX, kPlainX, 1, 1, 3, 3},
        {kPlainX, kBridgeX, 3, 3, 3, 3},    // onto a bridge
        {kBridgeX, kHighX, 3, 3, 3, 3},     // off a bridge
        {kBridgeX, kBridgeX, 2, 5, 2, 5},   // standing on one
        {kPlainX, kHighX, 3, 3, 4, 4},
        {kHighX, kZeroX, 4, 4, 0, 4},   // 0 keeps the previous elevation
    };
    ObjectEvent &o = Boy(1, kPlainX);
    for (const auto &c : cases)
    {
        o.previousCoords = Coords16{c.from, kRow};
        o.currentCoords = Coords16{c.to, kRow};
        o.currentElevation = c.current;
        o.previousElevation = c.previous;
        ObjectEventUpdateElevation(&o);
        EXPECT_EQ(o.currentElevation, c.currentAfter) << c.from << " -> " << c.to;
        EXPECT_EQ(o.previousElevation, c.previousAfter) << c.from << " -> " << c.to;
    }

    // Priority and subsprite table follow the previous elevation, unless the
    // object's priority is fixed.
    Sprite &s = SpriteOf(o);
    o.previousCoords = o.currentCoords = Coords16{kHighX, kRow};
    // The loop left the object at 0 with a previous elevation of 4. On the high tile both are 4
    // again, which selects entry 4 of the two tables.
    UpdateObjectEventElevationAndPriority(&o, &s);
    EXPECT_EQ(s.oam.priority, kPriority[4]);
    EXPECT_EQ(s.subspriteTableNum, kSubspriteTable[4]);
    EXPECT_EQ(ElevationToPriority(4), kPriority[4]);
    o.fixedPriority = TRUE;
    o.previousCoords = o.currentCoords = Coords16{kPlainX, kRow};
    // A marker value: it survives only if the subpriority update leaves the sprite alone.
    s.subpriority = 77;
    UpdateObjectEventElevationAndPriority(&o, &s);
    ObjectEventUpdateSubpriority(&o, &s);
    // The plain tile has elevation 3, so a 4 here shows that a fixed priority stops the elevation
    // update too.
    EXPECT_EQ(o.previousElevation, 4);
    EXPECT_EQ(s.oam.priority, kPriority[4]);
    EXPECT_EQ(s.subpriority, 77);

    // A walk onto the bridge keeps the level the object came with, and so
    // does the step off it until both its tiles are on the new level.
    ObjectEvent &walker = Boy(2, kBridgeX - 1);
    Frame(walker);
    Run(walker, GetWalkNormalMovementAction(DIR_EAST));
    EXPECT_EQ(walker.currentElevation, 3);
    EXPECT_EQ(walker.previousElevation, 3);
    EXPECT_EQ(SpriteOf(walker).oam.priority, kPriority[3]);
    ObjectEventClearHeldMovement(&walker);
    // Set by hand and not through Run, so the elevation can be checked just after the step begins,
    // while previousCoords is still the bridge.
    ASSERT_FALSE(ObjectEventSetHeldMovement(&walker, GetWalkNormalMovementAction(DIR_EAST)));
    Frame(walker);
    EXPECT_EQ(walker.currentElevation, 3);
    EXPECT_EQ(walker.previousElevation, 3);
    while (!walker.heldMovementFinished)
        Frame(walker);
    EXPECT_EQ(walker.currentElevation, kHighElevation);
    EXPECT_EQ(SpriteOf(walker).oam.priority, kPriority[kHighElevation]);
}

TEST_F(GroundEffects, SubpriorityCountsDownTheScreenRows)
{
    // The row is (y + offset + 8 - corner) >> 4, taken modulo 16, and the result is base + 2 * (16
    // - row) + offset, with base 115 for elevation 3 and 83 for 4. The rows give 134, 148, 115 and
    // 101, so values fall as an object moves down the screen.
    const struct
    {
        s16 y, offsetY;
        s8 cornerY;
        u8 elevation, offset;
        u8 subpriority;
    } cases[] = {
        {100, 0, -16, 3, 1, 115 + 2 * (16 - 7) + 1},   // row (100 + 8 + 16) >> 4 = 7
        {-20, 4, -16, 3, 1, 115 + 2 * 16 + 1},         // row 0
        {232, 0, -16, 4, 0, 83 + 2 * 16},              // row 16 wraps to 0
        {120, 0, -8, 4, 2, 83 + 2 * (16 - 8) + 2},     // row (120 + 8 + 8) >> 4 = 8
    };
    Sprite s{};
    for (const auto &c : cases)
    {
        s.y = c.y;
        s.centerToCornerVecY = c.cornerY;
        gSpriteCoordOffsetY = c.offsetY;
        SetObjectSubpriorityByElevation(c.elevation, &s, c.offset);
        EXPECT_EQ(s.subpriority, c.subpriority) << "y " << c.y;
    }
    // The offset is a global that sprite positions depend on, so it goes back to zero for the
    // tests that follow.
    gSpriteCoordOffsetY = 0;
    EXPECT_TRUE(AreElevationsCompatible(0, 5));
    EXPECT_TRUE(AreElevationsCompatible(5, 0));
    EXPECT_TRUE(AreElevationsCompatible(4, 4));
    EXPECT_FALSE(AreElevationsCompatible(3, 4));
    EXPECT_FALSE(IsElevationMismatchAt(0, kHighX, kRow));
    EXPECT_TRUE(IsElevationMismatchAt(3, kHighX, kRow));
    EXPECT_FALSE(IsElevationMismatchAt(3, kBridgeX, kRow));
    EXPECT_FALSE(IsElevationMismatchAt(3, kZeroX, kRow));
}

// --- Visibility ---

TEST_F(GroundEffects, ObjectsOutsideTheWidenedViewAreHidden)
{
    // Uses local id 2 because id 1 can have a wider left limit on one map.
    ObjectEvent &o = Boy(2, kPlainX);
    Sprite &s = SpriteOf(o);
    s.x2 = s.y2 = 0;
    s.coordOffsetEnabled = TRUE;
    // A nonzero offset shows that the camera offset is counted, hence the - 4 in the x values. The
    // first row has x = -125, so the left edge is -125 - 8 + 4 = -129 and the right edge -129 + 16
    // = -113, one pixel too far.
    gSpriteCoordOffsetX = 4;
    gSpriteCoordOffsetY = 0;
    // The boy is 16 x 32 with its corner 8 left of and 16 above its centre.
    const struct
    {
        s16 x, y;
        bool off;
    } cases[] = {
        {-113 - 16 + 8 - 4, 50, true},    // right end at -113
        {-112 - 16 + 8 - 4, 50, false},   // right end at -112
        {351 + 8 - 4, 50, false},         // left at 351
        {352 + 8 - 4, 50, true},
        {100, 175 + 16, false},   // top at 175
        {100, 176 + 16, true},
        {100, -16 - 32 + 16, false},   // bottom at -16
        {100, -17 - 32 + 16, true},
    };
    for (const auto &c : cases)
    {
        s.x = c.x;
        s.y = c.y;
        // Cleared in each pass, so the sprite's invisible bit can only come from its position.
        o.invisible = FALSE;
        UpdateObjectEventVisibility(&o, &s);
        EXPECT_EQ((bool)o.offScreen, c.off) << c.x << ", " << c.y;
        EXPECT_EQ((bool)s.invisible, c.off) << c.x << ", " << c.y;
    }
    s.x = 100;
    s.y = 50;
    // Inside the view the two bits part: the object's own invisibility hides the sprite without
    // marking it as off screen.
    o.invisible = TRUE;
    UpdateObjectEventVisibility(&o, &s);
    EXPECT_FALSE(o.offScreen);
    EXPECT_TRUE(s.invisible);

    // Local id 1 on map 4 of group 1 may go 16 pixels further left.
    ObjectEvent &special = Boy(1, kPlainX + 1);
    Sprite &t = SpriteOf(special);
    t.x2 = 0;
    // The same x as the table's first row, which is just past the usual limit.
    t.x = -113 - 16 + 8 - 4;
    t.y = 50;
    CalcWhetherObjectIsOffscreen(&special, &t);
    EXPECT_TRUE(special.offScreen);
    // Nothing but the saved location changes between the two calls, so the map alone turns the
    // result round.
    gSaveBlock1Ptr->location.mapGroup = 1;
    gSaveBlock1Ptr->location.mapNum = 4;
    CalcWhetherObjectIsOffscreen(&special, &t);
    EXPECT_FALSE(special.offScreen);
    // Sixteen pixels further left than before, at x = -141, even the wider limit is passed.
    t.x = -129 - 16 + 8 - 4;
    CalcWhetherObjectIsOffscreen(&special, &t);
    EXPECT_TRUE(special.offScreen);
    CalcWhetherObjectIsOffscreen(&o, &s);
    s.x = -113 - 16 + 8 - 4;
    CalcWhetherObjectIsOffscreen(&o, &s);
    EXPECT_TRUE(o.offScreen);   // another local id keeps the usual limit
    gSpriteCoordOffsetX = 0;
}

TEST_F(GroundEffects, SpritesWithoutAnObjectHideByHalfTheirSize)
{
    Sprite s{};
    // No width is known here, so the far edge is the corner minus half the corner vector. For x =
    // -108 the corner is -116 and the edge -116 + 4 = -112, the last visible position; one pixel
    // less hides the sprite.
    s.centerToCornerVecX = -8;
    s.centerToCornerVecY = -8;
    const struct
    {
        s16 x, y;
        bool invisible;
    } cases[] = {
        {100, 100, false},
        {351 + 8, 100, false},
        {352 + 8, 100, true},
        {-112 + 8 - 4, 100, false},   // corner - (-8 >> 1) = -112
        {-113 + 8 - 4, 100, true},
        {100, 175 + 8, false},
        {100, 176 + 8, true},
        {100, -16 + 8 - 4, false},
        {100, -17 + 8 - 4, true},
    };
    for (const auto &c : cases)
    {
        s.x = c.x;
        s.y = c.y;
        UpdateObjectEventSpriteInvisibility(&s, FALSE);
        EXPECT_EQ((bool)s.invisible, c.invisible) << c.x << ", " << c.y;
    }
    s.x = s.y = 100;
    // The sprite is well inside the view, so it is the TRUE argument that hides it.
    UpdateObjectEventSpriteInvisibility(&s, TRUE);
    EXPECT_TRUE(s.invisible);
}

}   // namespace
