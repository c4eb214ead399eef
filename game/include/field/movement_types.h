// Movement types: the 81 type ids of objects, each a sprite callback that
// decides every frame what the object does on its own (stand, look around,
// wander, walk a loop, copy the player, hide), with the tables read at spawn
// and the direction pickers that turn trainers toward a running player.
#pragma once
#include "gfx/sprite.h"
#include "pc_asset.h"
#include "system/save_blocks.h"
#include "vnt/types.h"

#define MOVEMENT_TYPES_COUNT 81
#define MOVEMENT_TYPE_NO_HANDLER 12   // has no callback and is never given

// The steps one object's type may run in one frame; a chain that would go
// on (an object boxed in with no delay) goes on next frame.
#define MOVEMENT_TYPE_STEPS_PER_FRAME 16

// Frames the rotating types wait between quarter turns.
#define MOVEMENT_TYPE_ROTATE_DELAY 48

// Game data: nonzero for types that move inside a range; the facing each
// type starts with; the short and medium waits (frames) by Random() & 3;
// the four directions wanderers and lookers pick from.
PC_ASSET_EXTERN(u8, gRangedMovementTypes, MOVEMENT_TYPES_COUNT);
PC_ASSET_EXTERN(u8, gInitialMovementTypeFacingDirections, MOVEMENT_TYPES_COUNT);
PC_ASSET_EXTERN(u16, gMovementDelaysShort, 4);
PC_ASSET_EXTERN(u16, gMovementDelaysMedium, 4);
PC_ASSET_EXTERN(u8, gStandardDirections, 4);

extern const SpriteCallback sMovementTypeCallbacks[MOVEMENT_TYPES_COUNT];

// The three tables by type; a type without a handler (12) or past the
// table (81 and up), from a template or a save, reads as type 0.
SpriteCallback GetMovementTypeCallback(u8 movementType);
u8 GetInitialMovementTypeFacingDirection(u8 movementType);
bool8 IsRangedMovementType(u8 movementType);

// --- Trainers and the running player ---

// TRUE when the player runs (the dash bit), the object is a trainer (type 1
// or 3) and the player's destination tile lies within the object's sight
// range on both axes.
bool8 ObjectEventIsTrainerAndCloseToPlayer(ObjectEvent *objectEvent);

// The direction pickers: from the vector (dx, dy) toward the player and its
// absolute values, a direction 1-4 limited to the picker's directions. A
// zero component counts as positive (right or down).
#define VECTOR_DIRECTION_PICKERS 11
typedef u8 (*VectorDirectionFunc)(s16 dx, s16 dy, s16 absdx, s16 absdy);
extern const VectorDirectionFunc gGetVectorDirectionFuncs[VECTOR_DIRECTION_PICKERS];
u8 GetVectorDirection(s16 dx, s16 dy, s16 absdx, s16 absdy);
u8 GetLimitedVectorDirection_SouthNorth(s16 dx, s16 dy, s16 absdx, s16 absdy);
u8 GetLimitedVectorDirection_WestEast(s16 dx, s16 dy, s16 absdx, s16 absdy);
u8 GetLimitedVectorDirection_WestNorth(s16 dx, s16 dy, s16 absdx, s16 absdy);
u8 GetLimitedVectorDirection_EastNorth(s16 dx, s16 dy, s16 absdx, s16 absdy);
u8 GetLimitedVectorDirection_WestSouth(s16 dx, s16 dy, s16 absdx, s16 absdy);
u8 GetLimitedVectorDirection_EastSouth(s16 dx, s16 dy, s16 absdx, s16 absdy);
u8 GetLimitedVectorDirection_SouthNorthWest(s16 dx, s16 dy, s16 absdx, s16 absdy);
u8 GetLimitedVectorDirection_SouthNorthEast(s16 dx, s16 dy, s16 absdx, s16 absdy);
u8 GetLimitedVectorDirection_NorthWestEast(s16 dx, s16 dy, s16 absdx, s16 absdy);
u8 GetLimitedVectorDirection_SouthWestEast(s16 dx, s16 dy, s16 absdx, s16 absdy);

// 0 unless ObjectEventIsTrainerAndCloseToPlayer; else the picker of that
// kind (0-10; past the table acts as 0) toward the player.
u8 TryGetTrainerEncounterDirection(ObjectEvent *objectEvent, u8 pickerKind);

// --- Walking sequences and copiers ---

// Starts the next leg step of a four-leg loop; TRUE.
bool8 MoveNextDirectionInSequence(ObjectEvent *objectEvent, Sprite *sprite, const u8 *legs);

// What a copier starts for each copyable movement kind of the player: the
// player's movement direction and a tile filter (none, or a metatile
// behaviour test the target tile must pass).
#define COPY_MOVEMENT_KINDS 11
typedef bool8 (*MetatileFilterFunc)(u8 metatileBehavior);
typedef bool8 (*CopyPlayerMovementFunc)(ObjectEvent *objectEvent, Sprite *sprite, u8 playerDirection,
                                        MetatileFilterFunc filter);
extern const CopyPlayerMovementFunc gCopyPlayerMovementFuncs[COPY_MOVEMENT_KINDS];

// Field effects the disguises start.
#define FLDEFF_TREE_DISGUISE 28
#define FLDEFF_MOUNTAIN_DISGUISE 29
