// Visibility, ground effects, elevation and sprite priority of objects.
#pragma once
#include "gfx/sprite.h"
#include "pc_asset.h"
#include "system/save_blocks.h"
#include "vnt/types.h"

// Ground-effect flag bits: bit i runs entry i of the effect table.
#define GROUND_EFFECT_FLAG_TALL_GRASS_ON_SPAWN (1u << 0)
#define GROUND_EFFECT_FLAG_TALL_GRASS_ON_MOVE (1u << 1)
#define GROUND_EFFECT_FLAG_LONG_GRASS_ON_SPAWN (1u << 2)
#define GROUND_EFFECT_FLAG_LONG_GRASS_ON_MOVE (1u << 3)
#define GROUND_EFFECT_FLAG_WATER_REFLECTION (1u << 4)
#define GROUND_EFFECT_FLAG_ICE_REFLECTION (1u << 5)
#define GROUND_EFFECT_FLAG_SHALLOW_FLOWING_WATER (1u << 6)
#define GROUND_EFFECT_FLAG_SAND (1u << 7)
#define GROUND_EFFECT_FLAG_DEEP_SAND (1u << 8)
#define GROUND_EFFECT_FLAG_RIPPLES (1u << 9)
#define GROUND_EFFECT_FLAG_PUDDLE (1u << 10)
#define GROUND_EFFECT_FLAG_SAND_PILE (1u << 11)
#define GROUND_EFFECT_FLAG_LAND_IN_TALL_GRASS (1u << 12)
#define GROUND_EFFECT_FLAG_LAND_IN_LONG_GRASS (1u << 13)
#define GROUND_EFFECT_FLAG_LAND_IN_SHALLOW_WATER (1u << 14)
#define GROUND_EFFECT_FLAG_LAND_IN_DEEP_WATER (1u << 15)
#define GROUND_EFFECT_FLAG_LAND_ON_NORMAL_GROUND (1u << 16)
#define GROUND_EFFECT_FLAG_SHORT_GRASS (1u << 17)
#define GROUND_EFFECT_FLAG_HOT_SPRINGS (1u << 18)
#define GROUND_EFFECT_FLAG_SEAWEED (1u << 19)
#define GROUND_EFFECT_COUNT 20

// Field effect ids the ground effects and movement actions start.
#define FLDEFF_EXCLAMATION_MARK_ICON 0
#define FLDEFF_SHADOW 3
#define FLDEFF_TALL_GRASS 4
#define FLDEFF_RIPPLE 5
#define FLDEFF_DUST 10
#define FLDEFF_JUMP_TALL_GRASS 12
#define FLDEFF_SAND_FOOTPRINTS 13
#define FLDEFF_JUMP_BIG_SPLASH 14
#define FLDEFF_SPLASH 15
#define FLDEFF_JUMP_SMALL_SPLASH 16
#define FLDEFF_LONG_GRASS 17
#define FLDEFF_JUMP_LONG_GRASS 18
#define FLDEFF_DEEP_SAND_FOOTPRINTS 24
#define FLDEFF_QUESTION_MARK_ICON 33
#define FLDEFF_FEET_IN_FLOWING_WATER 34
#define FLDEFF_BIKE_TIRE_TRACKS 35
#define FLDEFF_SAND_PILE 39
#define FLDEFF_SHORT_GRASS 41
#define FLDEFF_HOT_SPRINGS_WATER 42
#define FLDEFF_X_ICON 46
#define FLDEFF_BUBBLES 53
#define FLDEFF_SMILEY_FACE_ICON 64
#define FLDEFF_DOUBLE_EXCL_MARK_ICON 66

// Grid elevation of tiles that belong to no single level (bridges).
#define ELEVATION_BRIDGE 15

// Reflection kinds.
#define REFL_TYPE_NONE 0
#define REFL_TYPE_ICE 1
#define REFL_TYPE_WATER 2

// The screen bounds outside which an object is hidden (corner position).
#define OFFSCREEN_RIGHT 351
#define OFFSCREEN_LEFT (-112)
#define OFFSCREEN_LEFT_SPECIAL (-128)
#define OFFSCREEN_BOTTOM 175
#define OFFSCREEN_TOP (-16)

// Game data: by elevation 0-15 the OAM priority, the base subpriority and
// the subsprite table number; the flags of the first five jump landing
// tests (the sixth, any tile, gives the landing dust); the tyre-track piece
// by previous and current direction; the two footprint argument words.
PC_ASSET_EXTERN(u8, sElevationToPriority, 16);
PC_ASSET_EXTERN(u8, sElevationToSubpriority, 16);
PC_ASSET_EXTERN(u8, sElevationToSubspriteTableNum, 16);
PC_ASSET_EXTERN(u32, sJumpLandingGroundEffectFlags, 5);
typedef u8 TireTrackRow[4];
PC_ASSET_EXTERN(TireTrackRow, bikeTireTracks_Transitions, 4);
PC_ASSET_EXTERN(u32, sFootprintsArgs, 2);

// --- Visibility ---
void CalcWhetherObjectIsOffscreen(ObjectEvent *objectEvent, Sprite *sprite);
void UpdateObjEventSpriteVisibility(ObjectEvent *objectEvent, Sprite *sprite);
void UpdateObjectEventSpriteInvisibility(Sprite *sprite, bool8 invisible);
void UpdateObjectEventVisibility(ObjectEvent *objectEvent, Sprite *sprite);

// --- Ground effects ---
void DoGroundEffects_OnSpawn(ObjectEvent *objectEvent, Sprite *sprite);
void DoGroundEffects_OnBeginStep(ObjectEvent *objectEvent, Sprite *sprite);
void DoGroundEffects_OnFinishStep(ObjectEvent *objectEvent, Sprite *sprite);
void GetAllGroundEffectFlags_OnSpawn(ObjectEvent *objectEvent, u32 *flags);
void GetAllGroundEffectFlags_OnBeginStep(ObjectEvent *objectEvent, u32 *flags);
void GetAllGroundEffectFlags_OnFinishStep(ObjectEvent *objectEvent, u32 *flags);
void ObjectEventUpdateMetatileBehaviors(ObjectEvent *objectEvent);
u8 ObjectEventCheckForReflectiveSurface(ObjectEvent *objectEvent);
u8 GetReflectionTypeByMetatileBehavior(u8 behavior);
void DoFlaggedGroundEffects(ObjectEvent *objectEvent, Sprite *sprite, u32 flags);
void filters_out_some_ground_effects(ObjectEvent *objectEvent, u32 *flags);
void FilterOutStepOnPuddleGroundEffectIfJumping(ObjectEvent *objectEvent, u32 *flags);
void SetObjectEventSpriteOamTableForLongGrass(ObjectEvent *objectEvent, Sprite *sprite);
void StartFieldEffectForObjectEvent(u8 fieldEffectId, ObjectEvent *objectEvent);
void DoShadowFieldEffect(ObjectEvent *objectEvent);
void DoRippleFieldEffect(ObjectEvent *objectEvent, Sprite *sprite);

// --- Elevation and priority ---
u8 ElevationToPriority(u8 elevation);
void InitObjectPriorityByElevation(Sprite *sprite, u8 elevation);
void ObjectEventUpdateElevation(ObjectEvent *objectEvent);
void UpdateObjectEventElevationAndPriority(ObjectEvent *objectEvent, Sprite *sprite);
void SetObjectSubpriorityByElevation(u8 elevation, Sprite *sprite, u8 offset);
void ObjectEventUpdateSubpriority(ObjectEvent *objectEvent, Sprite *sprite);
bool8 AreElevationsCompatible(u8 a, u8 b);
bool8 IsElevationMismatchAt(u8 elevation, s16 x, s16 y);
