// Visibility, ground effects, elevation and sprite priority of objects:
// hiding objects outside the widened view, the ground-effect flags collected
// when an object spawns, begins and ends a step with the effects they start,
// elevation updates from the grid and the priority and subpriority they give.
#include "field/object_ground_effects.h"

#include "constants/field.h"
#include "field/effect_sprites.h"
#include "field/event_objects.h"
#include "field/field_effect.h"
#include "overworld/fieldmap.h"
#include "overworld/metatile_behavior.h"

// --- Game data ---

PC_ASSET_DATA(u8, sElevationToPriority, 16);
// Subpriority base for an elevation; SetObjectSubpriorityByElevation adds the screen row part and
// an offset to it.
PC_ASSET_DATA(u8, sElevationToSubpriority, 16);
// Subsprite table number for an elevation, written by InitObjectPriorityByElevation.
// SetObjectEventSpriteOamTableForLongGrass may overwrite that number afterwards.
PC_ASSET_DATA(u8, sElevationToSubspriteTableNum, 16);
// Five flags in the order of the first five tests in sJumpLandingTests. The sixth test has no
// entry here and takes its flag from a constant.
PC_ASSET_DATA(u32, sJumpLandingGroundEffectFlags, 5);
// Row is the previous movement direction less 1, column the facing direction less 1. South is
// direction 1, so 0 has no row or column.
PC_ASSET_DATA(TireTrackRow, bikeTireTracks_Transitions, 4);
// Third and fourth effect arguments shared by footprints and bike tracks; see SetTrackArguments.
PC_ASSET_DATA(u32, sFootprintsArgs, 2);

// The one object whose left screen limit lies further out.
#define SPECIAL_LEFT_LOCAL_ID 1
// The special limit applies when the local id, map number and map group match together, since
// local id 1 on its own also occurs on other maps.
#define SPECIAL_LEFT_MAP_NUM 4
#define SPECIAL_LEFT_MAP_GROUP 1

// Subsprite tables of a sprite standing in long grass.
#define LONG_GRASS_SUBSPRITES 4
// Chosen when the object's elevation gives priority 1; other priorities use LONG_GRASS_SUBSPRITES.
#define LONG_GRASS_SUBSPRITES_LOW 5

// Zero-filled stand-by for graphics ids without info: width and height 0, and a track kind of 0,
// which selects DoTracksGroundEffect_None.
static const ObjectEventGraphicsInfo sNoGraphicsInfo = {};

// Gives a pointer that can be read without a null check, which the visibility, ripple and track
// code relies on.
static const ObjectEventGraphicsInfo *InfoOf(const ObjectEvent *objectEvent)
{
    const ObjectEventGraphicsInfo *info = GetObjectEventGraphicsInfo(objectEvent->graphicsId);
    return info != nullptr ? info : &sNoGraphicsInfo;
}

// The sprite's top-left corner on screen.
static void CornerOf(const Sprite *sprite, s32 *x, s32 *y)
{
    *x = sprite->x + sprite->x2 + sprite->centerToCornerVecX;
    *y = sprite->y + sprite->y2 + sprite->centerToCornerVecY;
    // Sprites with this flag hold positions relative to the moving view, so the global offset is
    // added to get screen pixels. Without the flag, x and y already are screen positions.
    if (sprite->coordOffsetEnabled)
    {
        *x += gSpriteCoordOffsetX;
        *y += gSpriteCoordOffsetY;
    }
}

// --- Visibility ---

void CalcWhetherObjectIsOffscreen(ObjectEvent *objectEvent, Sprite *sprite)
{
    // The size comes from the graphics info and not from the sprite. When the info is missing the
    // size is 0, and just the corner point is tested.
    const ObjectEventGraphicsInfo *info = InfoOf(objectEvent);
    s32 left = OFFSCREEN_LEFT;
    if (objectEvent->localId == SPECIAL_LEFT_LOCAL_ID && gSaveBlock1Ptr->location.mapNum == SPECIAL_LEFT_MAP_NUM &&
        gSaveBlock1Ptr->location.mapGroup == SPECIAL_LEFT_MAP_GROUP)
        left = OFFSCREEN_LEFT_SPECIAL;
    // Cleared first because the test below can set the flag but does not reset it.
    objectEvent->offScreen = FALSE;
    s32 x, y;
    CornerOf(sprite, &x, &y);
    // The comparisons are strict, so an object that exactly touches a limit still counts as on
    // screen. The right and bottom tests use the near corner, the left and top tests the far edge.
    if (x > OFFSCREEN_RIGHT || x + info->width < left || y > OFFSCREEN_BOTTOM || y + info->height < OFFSCREEN_TOP)
        objectEvent->offScreen = TRUE;
}

// Reads offScreen as CalcWhetherObjectIsOffscreen left it, so that function has to run first in
// the frame.
void UpdateObjEventSpriteVisibility(ObjectEvent *objectEvent, Sprite *sprite)
{
    sprite->invisible = objectEvent->offScreen || objectEvent->invisible;
}

// Variant for sprites that have no ObjectEvent at hand. It works from the sprite alone and writes
// the result straight to the sprite.
void UpdateObjectEventSpriteInvisibility(Sprite *sprite, bool8 invisible)
{
    s32 x, y;
    CornerOf(sprite, &x, &y);
    // The far edge is estimated from the centre vector: with centerToCornerVecX at -16, the shift
    // gives -8 and the left test looks at x + 8.
    sprite->invisible = invisible || x > OFFSCREEN_RIGHT || x - (sprite->centerToCornerVecX >> 1) < OFFSCREEN_LEFT ||
                        y > OFFSCREEN_BOTTOM || y - (sprite->centerToCornerVecY >> 1) < OFFSCREEN_TOP;
}

void UpdateObjectEventVisibility(ObjectEvent *objectEvent, Sprite *sprite)
{
    // The order matters: the second call combines the offScreen value that this one has just
    // computed with the object's own invisible flag.
    CalcWhetherObjectIsOffscreen(objectEvent, sprite);
    UpdateObjEventSpriteVisibility(objectEvent, sprite);
}

// --- Collecting flags ---

void ObjectEventUpdateMetatileBehaviors(ObjectEvent *objectEvent)
{
    // Both tiles are cached here because most of the flag collectors below read these two fields
    // and not the map. They go stale as soon as the coordinates change, so the three GetAll
    // functions refresh them first.
    objectEvent->previousMetatileBehavior =
        (u8)MapGridGetMetatileBehaviorAt(objectEvent->previousCoords.x, objectEvent->previousCoords.y);
    objectEvent->currentMetatileBehavior =
        (u8)MapGridGetMetatileBehaviorAt(objectEvent->currentCoords.x, objectEvent->currentCoords.y);
}

u8 GetReflectionTypeByMetatileBehavior(u8 behavior)
{
    // Ice is tested before the general reflective test, so a behavior that passes both is treated
    // as ice.
    if (MetatileBehavior_IsIce(behavior))
        return REFL_TYPE_ICE;
    if (MetatileBehavior_IsReflective(behavior))
        return REFL_TYPE_WATER;
    return REFL_TYPE_NONE;
}

// Looks at the tiles one and two rows below the object, where a reflection would show. The nearer
// row wins, and within a row the current tile comes before the previous one.
u8 ObjectEventCheckForReflectiveSurface(ObjectEvent *objectEvent)
{
    for (s16 i = 1; i <= 2; i++)
    {
        // For current (5,5) and previous (4,5) the order of lookup is (5,6), (4,6), (5,7), (4,7);
        // the first reflective tile decides the kind.
        const Coords16 at[2] = {objectEvent->currentCoords, objectEvent->previousCoords};
        for (const Coords16 &c : at)
        {
            u8 kind = GetReflectionTypeByMetatileBehavior((u8)MapGridGetMetatileBehaviorAt(c.x, (s16)(c.y + i)));
            if (kind != REFL_TYPE_NONE)
                return kind;
        }
    }
    return REFL_TYPE_NONE;
}

static void GetGroundEffectFlags_Reflection(ObjectEvent *objectEvent, u32 *flags)
{
    // This collector reads the map itself through the check function, so it does not depend on the
    // cached behaviors.
    u8 kind = ObjectEventCheckForReflectiveSurface(objectEvent);
    if (kind == REFL_TYPE_NONE)
    {
        // Clearing the bit lets a new reflection start when the object next comes to a reflective
        // tile.
        objectEvent->hasReflection = FALSE;
        return;
    }
    // A flag is raised just on the change from no reflection to some reflection. While
    // hasReflection stays set, further steps along the shore start nothing new.
    if (!objectEvent->hasReflection)
        *flags |= kind == REFL_TYPE_ICE ? GROUND_EFFECT_FLAG_ICE_REFLECTION : GROUND_EFFECT_FLAG_WATER_REFLECTION;
    objectEvent->hasReflection = TRUE;
}

static void GetGroundEffectFlags_TallGrassOnSpawn(ObjectEvent *objectEvent, u32 *flags)
{
    // The current tile alone decides, both here and on a step. The two cases need separate flags
    // because the grass effect is told whether the object spawned there.
    if (MetatileBehavior_IsTallGrass(objectEvent->currentMetatileBehavior))
        *flags |= GROUND_EFFECT_FLAG_TALL_GRASS_ON_SPAWN;
}

static void GetGroundEffectFlags_TallGrassOnBeginStep(ObjectEvent *objectEvent, u32 *flags)
{
    if (MetatileBehavior_IsTallGrass(objectEvent->currentMetatileBehavior))
        *flags |= GROUND_EFFECT_FLAG_TALL_GRASS_ON_MOVE;
}

static void GetGroundEffectFlags_LongGrassOnSpawn(ObjectEvent *objectEvent, u32 *flags)
{
    if (MetatileBehavior_IsLongGrass(objectEvent->currentMetatileBehavior))
        *flags |= GROUND_EFFECT_FLAG_LONG_GRASS_ON_SPAWN;
}

static void GetGroundEffectFlags_LongGrassOnBeginStep(ObjectEvent *objectEvent, u32 *flags)
{
    if (MetatileBehavior_IsLongGrass(objectEvent->currentMetatileBehavior))
        *flags |= GROUND_EFFECT_FLAG_LONG_GRASS_ON_MOVE;
}

static void GetGroundEffectFlags_Tracks(ObjectEvent *objectEvent, u32 *flags)
{
    // Tracks are left on the tile the object is leaving, hence the previous behavior. Deep sand is
    // tested first, so at most one of the two track flags is raised.
    u8 previous = objectEvent->previousMetatileBehavior;
    if (MetatileBehavior_IsDeepSand(previous))
        *flags |= GROUND_EFFECT_FLAG_DEEP_SAND;
    else if (MetatileBehavior_IsSand(previous) || MetatileBehavior_IsFootprints(previous))
        *flags |= GROUND_EFFECT_FLAG_SAND;
}

// A covering effect starts once while both tiles call for it; its bit in
// the object keeps it from starting again and clears when the object leaves.
static bool8 CoveringEffectStarts(bool8 onBoth, bool8 covered, u32 *flags, u32 flag)
{
    // The caller stores this FALSE in its covering bit, which is how the bit clears once either
    // tile no longer matches.
    if (!onBoth)
        return FALSE;
    // The flag depends on the bit's old value, while the return value becomes its new one. On two
    // matching steps in a row the first raises the flag, and the second just keeps the bit.
    if (!covered)
        *flags |= flag;
    return TRUE;
}

static void GetGroundEffectFlags_SandHeap(ObjectEvent *objectEvent, u32 *flags)
{
    // Requiring both tiles delays the effect until the object has left the neighbouring ground;
    // stepping from plain floor onto deep sand does not start it yet.
    bool8 both = MetatileBehavior_IsDeepSand(objectEvent->currentMetatileBehavior) &&
                 MetatileBehavior_IsDeepSand(objectEvent->previousMetatileBehavior);
    objectEvent->inSandPile = CoveringEffectStarts(both, objectEvent->inSandPile, flags, GROUND_EFFECT_FLAG_SAND_PILE);
}

static void GetGroundEffectFlags_ShallowFlowingWater(ObjectEvent *objectEvent, u32 *flags)
{
    u8 current = objectEvent->currentMetatileBehavior;
    u8 previous = objectEvent->previousMetatileBehavior;
    // The two kinds are paired separately: moving from flowing water onto a log tile, or back,
    // does not count as covered, although both share one bit and one effect.
    bool8 both = (MetatileBehavior_IsShallowFlowingWater(current) && MetatileBehavior_IsShallowFlowingWater(previous)) ||
                 (MetatileBehavior_IsRaftwickLog(current) && MetatileBehavior_IsRaftwickLog(previous));
    objectEvent->inShallowFlowingWater =
        CoveringEffectStarts(both, objectEvent->inShallowFlowingWater, flags, GROUND_EFFECT_FLAG_SHALLOW_FLOWING_WATER);
}

static void GetGroundEffectFlags_Puddle(ObjectEvent *objectEvent, u32 *flags)
{
    // There is no covering bit here, so the flag is raised again at each collection while both
    // tiles are puddles.
    if (MetatileBehavior_IsPuddle(objectEvent->currentMetatileBehavior) &&
        MetatileBehavior_IsPuddle(objectEvent->previousMetatileBehavior))
        *flags |= GROUND_EFFECT_FLAG_PUDDLE;
}

static void GetGroundEffectFlags_Ripple(ObjectEvent *objectEvent, u32 *flags)
{
    // Collected at the end of a step, when the current tile is the one the object has come to rest
    // on.
    if (MetatileBehavior_HasRipples(objectEvent->currentMetatileBehavior))
        *flags |= GROUND_EFFECT_FLAG_RIPPLES;
}

static void GetGroundEffectFlags_ShortGrass(ObjectEvent *objectEvent, u32 *flags)
{
    bool8 both = MetatileBehavior_IsShortGrass(objectEvent->currentMetatileBehavior) &&
                 MetatileBehavior_IsShortGrass(objectEvent->previousMetatileBehavior);
    objectEvent->inShortGrass = CoveringEffectStarts(both, objectEvent->inShortGrass, flags, GROUND_EFFECT_FLAG_SHORT_GRASS);
}

static void GetGroundEffectFlags_HotSprings(ObjectEvent *objectEvent, u32 *flags)
{
    bool8 both = MetatileBehavior_IsHotSprings(objectEvent->currentMetatileBehavior) &&
                 MetatileBehavior_IsHotSprings(objectEvent->previousMetatileBehavior);
    objectEvent->inHotSprings =
        CoveringEffectStarts(both, objectEvent->inHotSprings, flags, GROUND_EFFECT_FLAG_HOT_SPRINGS);
}

static void GetGroundEffectFlags_Seaweed(ObjectEvent *objectEvent, u32 *flags)
{
    if (MetatileBehavior_IsSeaweed(objectEvent->currentMetatileBehavior))
        *flags |= GROUND_EFFECT_FLAG_SEAWEED;
}

typedef bool8 (*BehaviorTest)(u8 behavior);

// The order is tied to sJumpLandingGroundEffectFlags by index, and it sets which effect wins when
// a behavior passes more than one test. Add or move an entry in both places.
static const BehaviorTest sJumpLandingTests[6] = {
    MetatileBehavior_IsTallGrass,
    MetatileBehavior_IsLongGrass,
    MetatileBehavior_IsPuddle,
    MetatileBehavior_IsSurfable,
    MetatileBehavior_IsShallowFlowingWater,
    MetatileBehavior_IsATile,
};

static void GetGroundEffectFlags_JumpLanding(ObjectEvent *objectEvent, u32 *flags)
{
    // The jump must have been marked through landingJump, which DoGroundEffects_OnFinishStep
    // clears after use, so one landing gives one effect.
    if (!objectEvent->landingJump || objectEvent->disableJumpLandingGroundEffect)
        return;
    for (u32 i = 0; i < 6; i++)
    {
        // The first matching test ends the search. For instance, a puddle tile stops at i = 2 and
        // takes flag entry 2; at i = 5 the flag table has no entry, hence the constant.
        if (sJumpLandingTests[i](objectEvent->currentMetatileBehavior))
        {
            *flags |= i < 5 ? sJumpLandingGroundEffectFlags[i] : GROUND_EFFECT_FLAG_LAND_ON_NORMAL_GROUND;
            return;
        }
    }
}

void GetAllGroundEffectFlags_OnSpawn(ObjectEvent *objectEvent, u32 *flags)
{
    // Has to come first: apart from the reflection, the collectors below work from the behaviors
    // it caches.
    ObjectEventUpdateMetatileBehaviors(objectEvent);
    GetGroundEffectFlags_Reflection(objectEvent, flags);
    GetGroundEffectFlags_TallGrassOnSpawn(objectEvent, flags);
    GetGroundEffectFlags_LongGrassOnSpawn(objectEvent, flags);
    GetGroundEffectFlags_SandHeap(objectEvent, flags);
    GetGroundEffectFlags_ShallowFlowingWater(objectEvent, flags);
    GetGroundEffectFlags_ShortGrass(objectEvent, flags);
    GetGroundEffectFlags_HotSprings(objectEvent, flags);
}

void GetAllGroundEffectFlags_OnBeginStep(ObjectEvent *objectEvent, u32 *flags)
{
    // The previous tile is now the one being left, which the track collector needs; tracks are
    // collected at this moment and not at spawn or finish.
    ObjectEventUpdateMetatileBehaviors(objectEvent);
    GetGroundEffectFlags_Reflection(objectEvent, flags);
    GetGroundEffectFlags_TallGrassOnBeginStep(objectEvent, flags);
    GetGroundEffectFlags_LongGrassOnBeginStep(objectEvent, flags);
    GetGroundEffectFlags_Tracks(objectEvent, flags);
    GetGroundEffectFlags_SandHeap(objectEvent, flags);
    GetGroundEffectFlags_ShallowFlowingWater(objectEvent, flags);
    GetGroundEffectFlags_Puddle(objectEvent, flags);
    GetGroundEffectFlags_ShortGrass(objectEvent, flags);
    GetGroundEffectFlags_HotSprings(objectEvent, flags);
}

void GetAllGroundEffectFlags_OnFinishStep(ObjectEvent *objectEvent, u32 *flags)
{
    // Reflections, grass and tracks belong to the start of a step and are not collected again.
    // Ripples, seaweed and landings are added because they depend on where the object has stopped.
    ObjectEventUpdateMetatileBehaviors(objectEvent);
    GetGroundEffectFlags_ShallowFlowingWater(objectEvent, flags);
    GetGroundEffectFlags_SandHeap(objectEvent, flags);
    GetGroundEffectFlags_Puddle(objectEvent, flags);
    GetGroundEffectFlags_Ripple(objectEvent, flags);
    GetGroundEffectFlags_ShortGrass(objectEvent, flags);
    GetGroundEffectFlags_HotSprings(objectEvent, flags);
    GetGroundEffectFlags_Seaweed(objectEvent, flags);
    GetGroundEffectFlags_JumpLanding(objectEvent, flags);
}

// --- Filters and long grass ---

void filters_out_some_ground_effects(ObjectEvent *objectEvent, u32 *flags)
{
    // Works on the flags just collected, so it has to run after the collectors and before
    // disableCoveringGroundEffects is cleared.
    if (!objectEvent->disableCoveringGroundEffects)
        return;
    // The collectors have already set these bits. Left set while their flags are removed below,
    // they would make CoveringEffectStarts treat the effects as started, and they would stay
    // absent until the object left that ground.
    objectEvent->inShortGrass = FALSE;
    objectEvent->inSandPile = FALSE;
    objectEvent->inShallowFlowingWater = FALSE;
    objectEvent->inHotSprings = FALSE;
    *flags &= ~(GROUND_EFFECT_FLAG_TALL_GRASS_ON_MOVE | GROUND_EFFECT_FLAG_SHALLOW_FLOWING_WATER |
                GROUND_EFFECT_FLAG_SAND_PILE | GROUND_EFFECT_FLAG_SHORT_GRASS | GROUND_EFFECT_FLAG_HOT_SPRINGS);
}

void FilterOutStepOnPuddleGroundEffectIfJumping(ObjectEvent *objectEvent, u32 *flags)
{
    // A landing on a puddle raises its own flag through the jump table, so the ordinary step
    // splash is dropped. landingJump must still be set when this runs.
    if (objectEvent->landingJump)
        *flags &= ~GROUND_EFFECT_FLAG_PUDDLE;
}

void SetObjectEventSpriteOamTableForLongGrass(ObjectEvent *objectEvent, Sprite *sprite)
{
    // Must run after UpdateObjectEventElevationAndPriority, which writes subspriteTableNum from
    // the elevation; in the other order that write would undo the choice made here.
    if (objectEvent->disableCoveringGroundEffects)
        return;
    if (!MetatileBehavior_IsLongGrass(objectEvent->currentMetatileBehavior) ||
        !MetatileBehavior_IsLongGrass(objectEvent->previousMetatileBehavior))
        return;
    // The table follows previousElevation, the same value the sprite's priority is taken from, so
    // the two agree on the layer.
    sprite->subspriteTableNum = sElevationToPriority[objectEvent->previousElevation] == 1 ? LONG_GRASS_SUBSPRITES_LOW
                                                                                          : LONG_GRASS_SUBSPRITES;
}

// --- Starting effects ---

static void SetObjectIdArguments(const ObjectEvent *objectEvent)
{
    // These three words identify the object, so an effect can find it again later without holding
    // a pointer to it.
    gFieldEffectArguments[0] = objectEvent->localId;
    gFieldEffectArguments[1] = objectEvent->mapNum;
    gFieldEffectArguments[2] = objectEvent->mapGroup;
}

void StartFieldEffectForObjectEvent(u8 fieldEffectId, ObjectEvent *objectEvent)
{
    SetObjectIdArguments(objectEvent);
    FieldEffectStart(fieldEffectId);
}

void DoShadowFieldEffect(ObjectEvent *objectEvent)
{
    // The bit keeps a second shadow from starting while one is marked as present. Nothing in these
    // functions clears it.
    if (objectEvent->hasShadow)
        return;
    objectEvent->hasShadow = TRUE;
    StartFieldEffectForObjectEvent(FLDEFF_SHADOW, objectEvent);
}

void DoRippleFieldEffect(ObjectEvent *objectEvent, Sprite *sprite)
{
    const ObjectEventGraphicsInfo *info = InfoOf(objectEvent);
    gFieldEffectArguments[0] = (u32)(s32)sprite->x;
    // The ripple is placed near the feet: half the height below the sprite's y, less 2. A 32 pixel
    // tall object gives y + 14.
    gFieldEffectArguments[1] = (u32)(s32)(sprite->y + (info->height >> 1) - 2);
    gFieldEffectArguments[2] = 151;
    gFieldEffectArguments[3] = 3;
    FieldEffectStart(FLDEFF_RIPPLE);
}

// The arguments of the grass effects: position, elevation, the object's ids
// packed in two words, the current map packed in one, and whether it spawned.
static void StartGrassEffect(u8 fieldEffectId, ObjectEvent *objectEvent, bool8 onSpawn)
{
    // The casts through s32 keep the sign when a coordinate is widened: -1 becomes 0xFFFFFFFF and
    // can be turned back into -1 by the effect.
    gFieldEffectArguments[0] = (u32)(s32)objectEvent->currentCoords.x;
    gFieldEffectArguments[1] = (u32)(s32)objectEvent->currentCoords.y;
    gFieldEffectArguments[2] = objectEvent->previousElevation;
    gFieldEffectArguments[3] = 2;
    // Local id in the high byte, map number in the low one: local id 3 on map 4 gives 0x0304. The
    // map group follows alone in the next word.
    gFieldEffectArguments[4] = (u32)(objectEvent->localId << 8 | objectEvent->mapNum);
    gFieldEffectArguments[5] = objectEvent->mapGroup;
    // This is the map the player is on, which can differ from the object's own map. The u8 casts
    // keep each part within its byte, as a negative value would otherwise spread into the higher
    // bits.
    gFieldEffectArguments[6] = (u32)((u8)gSaveBlock1Ptr->location.mapNum << 8 | (u8)gSaveBlock1Ptr->location.mapGroup);
    gFieldEffectArguments[7] = onSpawn ? 1 : 0;
    FieldEffectStart(fieldEffectId);
}

// Position and elevation, then a fourth word (2 for grass, the sprite's
// priority for splashes and dust).
static void StartLandingEffect(u8 fieldEffectId, ObjectEvent *objectEvent, u32 fourth)
{
    gFieldEffectArguments[0] = (u32)(s32)objectEvent->currentCoords.x;
    gFieldEffectArguments[1] = (u32)(s32)objectEvent->currentCoords.y;
    // previousElevation is passed because it holds the last elevation that was not 0, the one the
    // sprite's priority also comes from.
    gFieldEffectArguments[2] = objectEvent->previousElevation;
    gFieldEffectArguments[3] = fourth;
    FieldEffectStart(fieldEffectId);
}

// Entry 0 of the track table, for objects that leave no tracks.
static void DoTracksGroundEffect_None(ObjectEvent *objectEvent, Sprite *sprite, bool8 deep)
{
    (void)objectEvent;
    (void)sprite;
    (void)deep;
}

static void SetTrackArguments(const ObjectEvent *objectEvent)
{
    // The track lies on the tile just left, so the previous coordinates are used here, unlike in
    // the grass and landing effects.
    gFieldEffectArguments[0] = (u32)(s32)objectEvent->previousCoords.x;
    gFieldEffectArguments[1] = (u32)(s32)objectEvent->previousCoords.y;
    gFieldEffectArguments[2] = sFootprintsArgs[0];
    gFieldEffectArguments[3] = sFootprintsArgs[1];
}

static void DoTracksGroundEffect_Footprints(ObjectEvent *objectEvent, Sprite *sprite, bool8 deep)
{
    (void)sprite;
    SetTrackArguments(objectEvent);
    // The fifth argument differs by kind: the facing direction for footprints, a transition number
    // for bike tracks.
    gFieldEffectArguments[4] = objectEvent->facingDirection;
    FieldEffectStart(deep ? FLDEFF_DEEP_SAND_FOOTPRINTS : FLDEFF_SAND_FOOTPRINTS);
}

// No track when the object did not move, or when either direction names no
// row of the transition table.
static void DoTracksGroundEffect_BikeTireTracks(ObjectEvent *objectEvent, Sprite *sprite, bool8 deep)
{
    (void)sprite;
    (void)deep;
    if (objectEvent->previousCoords.x == objectEvent->currentCoords.x &&
        objectEvent->previousCoords.y == objectEvent->currentCoords.y)
        return;
    u8 from = objectEvent->previousMovementDirection;
    u8 to = objectEvent->facingDirection;
    // Without this test a direction of 0 would index the table at -1, and a diagonal would read
    // past its four rows or columns.
    if (from < DIR_SOUTH || from > DIR_EAST || to < DIR_SOUTH || to > DIR_EAST)
        return;
    SetTrackArguments(objectEvent);
    // A bike that moved south (1) and now faces east (4) reads row 0, column 3, so a turn can get
    // its own curved track.
    gFieldEffectArguments[4] = bikeTireTracks_Transitions[from - 1][to - 1];
    FieldEffectStart(FLDEFF_BIKE_TIRE_TRACKS);
}

typedef void (*TracksFunc)(ObjectEvent *objectEvent, Sprite *sprite, bool8 deep);
// The index is the tracks value of the graphics info; the order here has to match those values.
static const TracksFunc sGroundEffectTracksFuncs[3] = {
    DoTracksGroundEffect_None,
    DoTracksGroundEffect_Footprints,
    DoTracksGroundEffect_BikeTireTracks,
};

static void DoTracks(ObjectEvent *objectEvent, Sprite *sprite, bool8 deep)
{
    u8 tracks = InfoOf(objectEvent)->tracks;
    // Unknown track kinds are ignored, which keeps the index inside the table of three.
    if (tracks < 3)
        sGroundEffectTracksFuncs[tracks](objectEvent, sprite, deep);
}

// --- The ground effects ---

static void GroundEffect_SpawnOnTallGrass(ObjectEvent *objectEvent, Sprite *sprite)
{
    (void)sprite;
    StartGrassEffect(FLDEFF_TALL_GRASS, objectEvent, TRUE);
}

static void GroundEffect_StepOnTallGrass(ObjectEvent *objectEvent, Sprite *sprite)
{
    (void)sprite;
    StartGrassEffect(FLDEFF_TALL_GRASS, objectEvent, FALSE);
}

static void GroundEffect_SpawnOnLongGrass(ObjectEvent *objectEvent, Sprite *sprite)
{
    (void)sprite;
    StartGrassEffect(FLDEFF_LONG_GRASS, objectEvent, TRUE);
}

static void GroundEffect_StepOnLongGrass(ObjectEvent *objectEvent, Sprite *sprite)
{
    (void)sprite;
    StartGrassEffect(FLDEFF_LONG_GRASS, objectEvent, FALSE);
}

static void GroundEffect_WaterReflection(ObjectEvent *objectEvent, Sprite *sprite)
{
    SetUpReflection(objectEvent, sprite, FALSE);
}

static void GroundEffect_IceReflection(ObjectEvent *objectEvent, Sprite *sprite)
{
    SetUpReflection(objectEvent, sprite, TRUE);
}

static void GroundEffect_FlowingWater(ObjectEvent *objectEvent, Sprite *sprite)
{
    (void)sprite;
    StartFieldEffectForObjectEvent(FLDEFF_FEET_IN_FLOWING_WATER, objectEvent);
}

static void GroundEffect_SandTracks(ObjectEvent *objectEvent, Sprite *sprite)
{
    DoTracks(objectEvent, sprite, FALSE);
}

static void GroundEffect_DeepSandTracks(ObjectEvent *objectEvent, Sprite *sprite)
{
    DoTracks(objectEvent, sprite, TRUE);
}

static void GroundEffect_Ripple(ObjectEvent *objectEvent, Sprite *sprite)
{
    DoRippleFieldEffect(objectEvent, sprite);
}

static void GroundEffect_StepOnPuddle(ObjectEvent *objectEvent, Sprite *sprite)
{
    (void)sprite;
    StartFieldEffectForObjectEvent(FLDEFF_SPLASH, objectEvent);
}

static void GroundEffect_SandHeap(ObjectEvent *objectEvent, Sprite *sprite)
{
    (void)sprite;
    StartFieldEffectForObjectEvent(FLDEFF_SAND_PILE, objectEvent);
}

static void GroundEffect_JumpOnTallGrass(ObjectEvent *objectEvent, Sprite *sprite)
{
    StartLandingEffect(FLDEFF_JUMP_TALL_GRASS, objectEvent, 2);
    // MAX_SPRITES means that no tall grass sprite was found for this object on this tile. The
    // grass is then started as if spawned, so the object does not land on bare ground; an existing
    // sprite is kept and not doubled.
    if (FindTallGrassFieldEffectSpriteId(objectEvent->localId, objectEvent->mapNum, objectEvent->mapGroup,
                                         objectEvent->currentCoords.x, objectEvent->currentCoords.y) == MAX_SPRITES)
        GroundEffect_SpawnOnTallGrass(objectEvent, sprite);
}

static void GroundEffect_JumpOnLongGrass(ObjectEvent *objectEvent, Sprite *sprite)
{
    (void)sprite;
    StartLandingEffect(FLDEFF_JUMP_LONG_GRASS, objectEvent, 2);
}

static void GroundEffect_JumpOnShallowWater(ObjectEvent *objectEvent, Sprite *sprite)
{
    // The splash takes the object's own priority, which DoGroundEffects_OnFinishStep has refreshed
    // before this runs unless the priority is fixed.
    StartLandingEffect(FLDEFF_JUMP_SMALL_SPLASH, objectEvent, sprite->oam.priority);
}

static void GroundEffect_JumpOnWater(ObjectEvent *objectEvent, Sprite *sprite)
{
    StartLandingEffect(FLDEFF_JUMP_BIG_SPLASH, objectEvent, sprite->oam.priority);
}

static void GroundEffect_JumpLandingDust(ObjectEvent *objectEvent, Sprite *sprite)
{
    StartLandingEffect(FLDEFF_DUST, objectEvent, sprite->oam.priority);
}

static void GroundEffect_ShortGrass(ObjectEvent *objectEvent, Sprite *sprite)
{
    (void)sprite;
    StartFieldEffectForObjectEvent(FLDEFF_SHORT_GRASS, objectEvent);
}

static void GroundEffect_HotSprings(ObjectEvent *objectEvent, Sprite *sprite)
{
    (void)sprite;
    StartFieldEffectForObjectEvent(FLDEFF_HOT_SPRINGS_WATER, objectEvent);
}

static void GroundEffect_Seaweed(ObjectEvent *objectEvent, Sprite *sprite)
{
    (void)sprite;
    gFieldEffectArguments[0] = (u32)(s32)objectEvent->currentCoords.x;
    gFieldEffectArguments[1] = (u32)(s32)objectEvent->currentCoords.y;
    FieldEffectStart(FLDEFF_BUBBLES);
}

typedef void (*GroundEffectFunc)(ObjectEvent *objectEvent, Sprite *sprite);
// Entry i answers bit i of the flags, so this order must match the GROUND_EFFECT_FLAG values. A
// slot left without a function would be null and crash when its bit is set.
static const GroundEffectFunc sGroundEffectFuncs[GROUND_EFFECT_COUNT] = {
    GroundEffect_SpawnOnTallGrass,
    GroundEffect_StepOnTallGrass,
    GroundEffect_SpawnOnLongGrass,
    GroundEffect_StepOnLongGrass,
    GroundEffect_WaterReflection,
    GroundEffect_IceReflection,
    GroundEffect_FlowingWater,
    GroundEffect_SandTracks,
    GroundEffect_DeepSandTracks,
    GroundEffect_Ripple,
    GroundEffect_StepOnPuddle,
    GroundEffect_SandHeap,
    GroundEffect_JumpOnTallGrass,
    GroundEffect_JumpOnLongGrass,
    GroundEffect_JumpOnShallowWater,
    GroundEffect_JumpOnWater,
    GroundEffect_JumpLandingDust,
    GroundEffect_ShortGrass,
    GroundEffect_HotSprings,
    GroundEffect_Seaweed,
};

void DoFlaggedGroundEffects(ObjectEvent *objectEvent, Sprite *sprite, u32 flags)
{
    // An invisible camera object moves over the map like the others but must not stir grass or
    // leave tracks.
    if (objectEvent->localId == LOCALID_CAMERA && objectEvent->invisible)
        return;
    // Effects start from the lowest bit up: flags of 0x9 run entry 0 and then entry 3.
    for (u32 i = 0; i < GROUND_EFFECT_COUNT; i++)
        if (flags & (1u << i))
            sGroundEffectFuncs[i](objectEvent, sprite);
}

// --- The three moments ---

void DoGroundEffects_OnSpawn(ObjectEvent *objectEvent, Sprite *sprite)
{
    // Shares its trigger with DoGroundEffects_OnBeginStep. The frame driver calls this before the
    // action runs and the trigger is cleared below, so a trigger raised during the action is left
    // for the begin-step function.
    if (!objectEvent->triggerGroundEffectsOnMove)
        return;
    u32 flags = 0;
    // First of all, because the long grass table and the arguments of several effects read the
    // elevation it updates.
    UpdateObjectEventElevationAndPriority(objectEvent, sprite);
    GetAllGroundEffectFlags_OnSpawn(objectEvent, &flags);
    SetObjectEventSpriteOamTableForLongGrass(objectEvent, sprite);
    DoFlaggedGroundEffects(objectEvent, sprite, flags);
    objectEvent->triggerGroundEffectsOnMove = FALSE;
    // Cleared together with the trigger, so the setting covers a single spawn or step and has to
    // be requested again for the next.
    objectEvent->disableCoveringGroundEffects = FALSE;
}

void DoGroundEffects_OnBeginStep(ObjectEvent *objectEvent, Sprite *sprite)
{
    if (!objectEvent->triggerGroundEffectsOnMove)
        return;
    u32 flags = 0;
    UpdateObjectEventElevationAndPriority(objectEvent, sprite);
    GetAllGroundEffectFlags_OnBeginStep(objectEvent, &flags);
    SetObjectEventSpriteOamTableForLongGrass(objectEvent, sprite);
    // The filter changes both the object's bits and the local flags, so it has to sit between
    // collecting and starting.
    filters_out_some_ground_effects(objectEvent, &flags);
    DoFlaggedGroundEffects(objectEvent, sprite, flags);
    objectEvent->triggerGroundEffectsOnMove = FALSE;
    objectEvent->disableCoveringGroundEffects = FALSE;
}

void DoGroundEffects_OnFinishStep(ObjectEvent *objectEvent, Sprite *sprite)
{
    // The trigger for stopping is separate from the one for moving, so both functions can run in
    // the same frame.
    if (!objectEvent->triggerGroundEffectsOnStop)
        return;
    u32 flags = 0;
    UpdateObjectEventElevationAndPriority(objectEvent, sprite);
    GetAllGroundEffectFlags_OnFinishStep(objectEvent, &flags);
    SetObjectEventSpriteOamTableForLongGrass(objectEvent, sprite);
    FilterOutStepOnPuddleGroundEffectIfJumping(objectEvent, &flags);
    DoFlaggedGroundEffects(objectEvent, sprite, flags);
    objectEvent->triggerGroundEffectsOnStop = FALSE;
    // Reset last, since both the landing collector and the puddle filter above read it.
    objectEvent->landingJump = FALSE;
}

// --- Elevation and priority ---

u8 ElevationToPriority(u8 elevation)
{
    // The mask keeps the index within the 16 entries, whatever the upper bits of the argument
    // hold.
    return sElevationToPriority[elevation & 15];
}

// Replaces the subsprite table and the priority together, so special choices such as the long
// grass table must be applied after it.
void InitObjectPriorityByElevation(Sprite *sprite, u8 elevation)
{
    sprite->subspriteTableNum = sElevationToSubspriteTableNum[elevation & 15];
    sprite->oam.priority = sElevationToPriority[elevation & 15];
}

void ObjectEventUpdateElevation(ObjectEvent *objectEvent)
{
    u8 current = MapGridGetElevationAt(objectEvent->currentCoords.x, objectEvent->currentCoords.y);
    u8 previous = MapGridGetElevationAt(objectEvent->previousCoords.x, objectEvent->previousCoords.y);
    // A bridge tile leaves both stored elevations as they were. An object therefore keeps the
    // level it came with, which decides whether it passes over or under the bridge.
    if (current == ELEVATION_BRIDGE || previous == ELEVATION_BRIDGE)
        return;
    objectEvent->currentElevation = current & 15;
    // Elevation 0 fits every level and says nothing about layers, so the last real one is kept.
    // Going from 3 to 0 gives currentElevation 0 and previousElevation 3.
    if (current != 0)
        objectEvent->previousElevation = current & 15;
}

void UpdateObjectEventElevationAndPriority(ObjectEvent *objectEvent, Sprite *sprite)
{
    // A fixed priority also stops the elevation update, so both stored elevations keep their old
    // values meanwhile.
    if (objectEvent->fixedPriority)
        return;
    ObjectEventUpdateElevation(objectEvent);
    InitObjectPriorityByElevation(sprite, objectEvent->previousElevation);
}

// Lower sprites take smaller subpriorities and so draw in front: the screen
// tile row of the sprite's lower edge counts down from the elevation's base.
void SetObjectSubpriorityByElevation(u8 elevation, Sprite *sprite, u8 offset)
{
    // With y 72, no camera offset and centerToCornerVecY -16 the sum is 96, which is row 6. The
    // mask makes rows repeat after 256 pixels.
    s32 row = ((sprite->y + gSpriteCoordOffsetY + 8 - sprite->centerToCornerVecY) >> 4) & 15;
    // Row 6 adds 2 * (16 - 6) = 20 and row 7 adds 18. The step of 2 leaves room for an offset of 0
    // or 1 between rows.
    sprite->subpriority = (u8)(sElevationToSubpriority[elevation & 15] + 2 * (16 - row) + offset);
}

void ObjectEventUpdateSubpriority(ObjectEvent *objectEvent, Sprite *sprite)
{
    if (objectEvent->fixedPriority)
        return;
    // Run after the movement of the frame, because the result depends on the sprite's new y.
    SetObjectSubpriorityByElevation(objectEvent->previousElevation, sprite, 1);
}

bool8 AreElevationsCompatible(u8 a, u8 b)
{
    // Elevation 0 is compatible with every other; two nonzero elevations have to be equal.
    return a == 0 || b == 0 || a == b;
}

bool8 IsElevationMismatchAt(u8 elevation, s16 x, s16 y)
{
    // Answers for the tile what AreElevationsCompatible answers for two objects, but with the
    // sense reversed and with bridge tiles accepted at every elevation.
    if (elevation == 0)
        return FALSE;
    u8 cell = MapGridGetElevationAt(x, y);
    return cell != 0 && cell != ELEVATION_BRIDGE && cell != elevation;
}
