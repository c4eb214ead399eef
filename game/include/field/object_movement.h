// The object movement framework: held and single movement actions, the
// per-frame driver every object sprite runs, pixel steps at the five speeds
// and the slow patterns, jump arcs, delays, step animations with alternating
// feet, the direction tables and functions, and the collision tests.
#pragma once
#include "gfx/sprite.h"
#include "pc_asset.h"
#include "system/save_blocks.h"
#include "vnt/types.h"

// No action has this id: the ids run 0-169, so 255 still fits the u8 id parameters without
// clashing with one.
#define MOVEMENT_ACTION_NONE 0xFF
// Sizes sMovementActionFuncs, so the highest valid action id is 169.
#define MOVEMENT_ACTIONS_COUNT 170
// Nonzero, and the status comes back as a u8, so a plain truth test would take "no held movement"
// for a TRUE status. Compare with this value first.
#define HELD_MOVEMENT_NONE 16   // ObjectEventCheckHeldMovementStatus: no held movement

// Speeds of the speed table.
#define MOVE_SPEED_NORMAL 0
#define MOVE_SPEED_FAST_1 1
#define MOVE_SPEED_FAST_2 2
#define MOVE_SPEED_FASTER 3
#define MOVE_SPEED_FASTEST 4
// Sizes both sStepTimes and sDirectionAnimFuncsBySpeed, so a new speed needs an entry in each, at
// the same index.
#define MOVE_SPEED_COUNT 5

// Jump types and distances.
#define JUMP_TYPE_HIGH 0
#define JUMP_TYPE_LOW 1
#define JUMP_TYPE_NORMAL 2
#define JUMP_DISTANCE_IN_PLACE 0
#define JUMP_DISTANCE_NORMAL 1
// The distances index sJumpInitDisplacements and sJumpDisplacements, which have three entries
// each; a fourth distance would read past both.
#define JUMP_DISTANCE_FAR 2
#define JUMP_RUNNING 0
#define JUMP_HALFWAY 1
// JUMP_HALFWAY is nonzero as well, so a caller that waits for the landing has to compare with this
// value; a truth test would already pass at the middle of the jump.
#define JUMP_FINISHED 0xFF

// Collision results.
#define COLLISION_NONE 0
#define COLLISION_OUTSIDE_RANGE 1
#define COLLISION_IMPASSABLE 2
// The results are consecutive codes, not bits: 3 equals 1 | 2, so testing with & would mistake an
// elevation mismatch for the two codes before it. Compare with ==; only the test against 0 works
// as a truth value.
#define COLLISION_ELEVATION_MISMATCH 3
#define COLLISION_OBJECT_EVENT 4

// One step of a movement action; TRUE when the action is done.
typedef bool8 (*MovementActionFunc)(ObjectEvent *objectEvent, Sprite *sprite);
// A movement action: its steps, run by sprite data[2].
struct MovementActionSteps
{
    // The row only points at its step list, so the array has to live as long as the row does.
    const MovementActionFunc *steps;
    // Kept by hand beside the pointer, which carries no length. With a count of 2 the valid values
    // of data[2] are 0 and 1; change the count together with the list.
    u8 count;
};
// A movement type's step dispatcher: run again in the same frame while TRUE.
typedef bool8 (*MovementTypeStepFunc)(ObjectEvent *objectEvent, Sprite *sprite);

// A row of the step-animation table (game data).
struct StepAnimTable
{
    PcAddr anims;   // the animation table of walking graphics; 0 ends the list
    u8 animPos[4];
};
// The row mirrors the game data's layout: four bytes of address and four of positions. A native
// 64-bit pointer in place of PcAddr would grow it to 16 bytes and shift each row after the first.
static_assert(sizeof(StepAnimTable) == 8);
#define STEP_ANIM_TABLE_ROWS 9

// Game data: direction vectors 0-8, the jump arcs, the step-animation rows,
// the face actions, opposite directions, the copy tables and the trainer
// facing types.
PC_ASSET_EXTERN(Coords16, sDirectionToVectors, 9);
// Signed bytes, so an arc can hold offsets above and below the start. The typedef gives a whole
// row one type name to use as the table's element.
typedef s8 JumpArc[16];
PC_ASSET_EXTERN(JumpArc, sJumpYTable, 3);
PC_ASSET_EXTERN(StepAnimTable, sStepAnimTables, STEP_ANIM_TABLE_ROWS);
// Five entries take a direction 0-4 as the index; the diagonal directions 5-8 lie past the end.
PC_ASSET_EXTERN(u8, sFaceDirectionMovementActions, 5);
// One entry fewer than sDirectionToVectors: direction 8 can't index this table directly, though it
// can index the vectors.
PC_ASSET_EXTERN(u8, gOppositeDirections, 8);
typedef u8 DirectionRow[4];
// Both copy tables are 4 x 4 with indices 0-3, while the four straight directions are numbered
// 1-4. Direction 4 used unshifted would land in the next row, or past the table from the last one.
PC_ASSET_EXTERN(DirectionRow, sPlayerDirectionsForCopy, 4);
PC_ASSET_EXTERN(DirectionRow, sPlayerDirectionToCopyDirection, 4);
PC_ASSET_EXTERN(u8, sTrainerFacingDirectionMovementTypes, 5);

extern const u8 sStepTimes[MOVE_SPEED_COUNT];

// --- Held movements ---
bool8 ObjectEventSetHeldMovement(ObjectEvent *objectEvent, u8 movementActionId);
bool8 ObjectEventForceSetHeldMovement(ObjectEvent *objectEvent, u8 movementActionId);
void ObjectEventClearHeldMovementIfActive(ObjectEvent *objectEvent);
void ObjectEventClearHeldMovement(ObjectEvent *objectEvent);
u8 ObjectEventCheckHeldMovementStatus(ObjectEvent *objectEvent);
u8 ObjectEventClearHeldMovementIfFinished(ObjectEvent *objectEvent);
u8 ObjectEventGetHeldMovementActionId(ObjectEvent *objectEvent);
bool8 ObjectEventIsHeldMovementActive(ObjectEvent *objectEvent);
bool8 ObjectEventIsMovementOverridden(ObjectEvent *objectEvent);
bool8 ObjectEventFaceOppositeDirection(ObjectEvent *objectEvent, u8 direction);

// --- Single movements ---
void ClearObjectEventMovement(ObjectEvent *objectEvent, Sprite *sprite);
void ObjectEventSetSingleMovement(ObjectEvent *objectEvent, Sprite *sprite, u8 movementActionId);
bool8 ObjectEventExecSingleMovementAction(ObjectEvent *objectEvent, Sprite *sprite);

// --- Per-frame driver ---
void UpdateObjectEventCurrentMovement(ObjectEvent *objectEvent, Sprite *sprite, MovementTypeStepFunc callback);
// Takes no step callback, unlike the driver above, so a caller can't hand it a movement type's own
// steps.
void QL_UpdateObjectEventCurrentMovement(ObjectEvent *objectEvent, Sprite *sprite);
bool8 ObjectEventExecHeldMovementAction(ObjectEvent *objectEvent, Sprite *sprite);
bool8 QuestLogObjectEventExecHeldMovementAction(ObjectEvent *objectEvent, Sprite *sprite);
void TryEnableObjectEventAnim(ObjectEvent *objectEvent, Sprite *sprite);
void UpdateObjectEventSpriteAnimPause(ObjectEvent *objectEvent, Sprite *sprite);

// --- Pixel steps and timers ---
void Step1(Sprite *sprite, u8 direction);
void Step2(Sprite *sprite, u8 direction);
// Three doesn't divide 16: five steps of 3 pixels cover 15 of a 16-pixel tile, while steps of 1,
// 2, 4 and 8 fit it exactly in 16, 8, 4 and 2.
void Step3(Sprite *sprite, u8 direction);
void Step4(Sprite *sprite, u8 direction);
void Step8(Sprite *sprite, u8 direction);
void SetSpriteDataForNormalStep(Sprite *sprite, u8 direction, u8 speed);
// Gets no direction or speed, so both have to be in the sprite's data already: call
// SetSpriteDataForNormalStep first.
bool8 NpcTakeStep(Sprite *sprite);
void SetWalkSlowerSpriteData(Sprite *sprite, u8 direction);
void SetWalkSlowSpriteData(Sprite *sprite, u8 direction);
void SetWalkSlowestSpriteData(Sprite *sprite, u8 direction);
void SetRunSlowSpriteData(Sprite *sprite, u8 direction);
// These updaters receive only the sprite, so each relies on the set-up of the same pace having
// stored the direction before its first frame.
bool8 UpdateWalkSlowerAnim(Sprite *sprite);
bool8 UpdateWalkSlowAnim(Sprite *sprite);
bool8 UpdateWalkSlowestAnim(Sprite *sprite);
bool8 UpdateRunSlowAnim(Sprite *sprite);
// Distance comes before type, and both range over 0-2, so swapped arguments compile unnoticed.
// Distance 1 with type 0 is a high jump of one tile; swapped, it is a low jump in place.
void SetJumpSpriteData(Sprite *sprite, u8 direction, u8 distance, u8 type);
// An arc has 16 entries, so i belongs in 0-15 and type in 0-2.
s16 GetJumpY(s16 i, u8 type);
u8 DoJumpSpriteMovement(Sprite *sprite);
u8 DoJumpSpecialSpriteMovement(Sprite *sprite);
void SetMovementDelay(Sprite *sprite, s16 frames);
// The count lives in the sprite, so SetMovementDelay has to come before the first call.
bool8 WaitForMovementDelay(Sprite *sprite);
void SetAndStartSpriteAnim(Sprite *sprite, u8 animNum, u8 animCmdIndex);
bool8 SpriteAnimEnded(Sprite *sprite);

// --- Animations of steps ---
const StepAnimTable *GetStepAnimTable(PcAddr anims);
void SetStepAnim(ObjectEvent *objectEvent, Sprite *sprite, u8 animNum);
void SetStepAnimHandleAlternation(ObjectEvent *objectEvent, Sprite *sprite, u8 animNum);
// These getters return animation numbers, while the direction-to-action getters return action ids.
// Both are u8, so the compiler won't catch one used for the other.
u8 GetFaceDirectionAnimNum(u8 direction);
u8 GetMoveDirectionAnimNum(u8 direction);
u8 GetMoveDirectionFastAnimNum(u8 direction);
u8 GetMoveDirectionFasterAnimNum(u8 direction);
u8 GetMoveDirectionFastestAnimNum(u8 direction);
u8 GetJumpSpecialDirectionAnimNum(u8 direction);
u8 GetAcroWheelieDirectionAnimNum(u8 direction);
u8 GetAcroEndWheelieDirectionAnimNum(u8 direction);
u8 GetAcroUnusedActionDirectionAnimNum(u8 direction);
u8 GetAcroWheeliePedalDirectionAnimNum(u8 direction);
u8 GetFishingDirectionAnimNum(u8 direction);
u8 GetFishingNoCatchDirectionAnimNum(u8 direction);
u8 GetFishingBiteDirectionAnimNum(u8 direction);
u8 GetRunningDirectionAnimNum(u8 direction);
u8 GetSpinDirectionAnimNum(u8 direction);
u8 GetAcroBunnyHopFrontWheelDirectionAnimNum(u8 direction);
// The walking animation getter of each speed 0-4.
extern u8 (*const sDirectionAnimFuncsBySpeed[MOVE_SPEED_COUNT])(u8 direction);

// --- Direction-to-action getters ---
u8 GetFaceDirectionMovementAction(u32 direction);
// The action getters take the direction as u32, so a wide value arrives whole: 0x101 stays 257
// here, where the u8 animation getters would receive 1.
u8 GetFaceDirectionFastMovementAction(u32 direction);
u8 GetWalkSlowestMovementAction(u32 direction);
u8 GetWalkSlowerMovementAction(u32 direction);
u8 GetWalkSlowMovementAction(u32 direction);
u8 GetWalkNormalMovementAction(u32 direction);
u8 GetWalkFastMovementAction(u32 direction);
u8 GetGlideMovementAction(u32 direction);
u8 GetRideWaterCurrentMovementAction(u32 direction);
u8 GetWalkFasterMovementAction(u32 direction);
u8 GetSlideMovementAction(u32 direction);
u8 GetPlayerRunMovementAction(u32 direction);
u8 GetPlayerRunSlowMovementAction(u32 direction);
u8 GetSpinMovementAction(u32 direction);
u8 GetJump2MovementAction(u32 direction);
u8 GetJumpInPlaceMovementAction(u32 direction);
u8 GetJumpInPlaceTurnAroundMovementAction(u32 direction);
u8 GetJumpMovementAction(u32 direction);
u8 GetJumpSpecialMovementAction(u32 direction);
u8 GetJumpSpecialWithEffectMovementAction(u32 direction);
u8 GetWalkInPlaceSlowMovementAction(u32 direction);
u8 GetWalkInPlaceNormalMovementAction(u32 direction);
u8 GetWalkInPlaceFastMovementAction(u32 direction);
u8 GetWalkInPlaceFasterMovementAction(u32 direction);
u8 GetAcroWheelieFaceDirectionMovementAction(u32 direction);
u8 GetAcroPopWheelieFaceDirectionMovementAction(u32 direction);
u8 GetAcroEndWheelieFaceDirectionMovementAction(u32 direction);
u8 GetAcroWheelieHopFaceDirectionMovementAction(u32 direction);
u8 GetAcroWheelieHopMovementAction(u32 direction);
u8 GetAcroWheelieJumpMovementAction(u32 direction);
u8 GetAcroWheelieInPlaceMovementAction(u32 direction);
u8 GetAcroPopWheelieMoveMovementAction(u32 direction);
u8 GetAcroWheelieMoveMovementAction(u32 direction);

// --- Directions ---
void MoveCoords(u8 direction, s16 *x, s16 *y);
// The coordinates go in and out through the pointers; pass copies when the starting position is
// still needed.
void MoveCoordsInMapCoordIncrement(u8 direction, s16 *x, s16 *y);
void MoveCoordsInDirection(u32 direction, s16 *x, s16 *y, s16 deltaX, s16 deltaY);
void ObjectEventMoveDestCoords(ObjectEvent *objectEvent, u32 direction, s16 *x, s16 *y);
u8 GetDirectionToFace(s16 x1, s16 y1, s16 x2, s16 y2);
u8 GetOppositeDirection(u8 direction);
u8 GetPlayerDirectionForCopy(u8 initDir, u8 moveDir);
u8 GetCopyDirection(u8 copyInitDir, u8 playerInitDir, u8 playerMoveDir);
u8 GetLedgeJumpDirection(s16 x, s16 y, u8 direction);

// --- Trainers ---
void SetTrainerMovementType(ObjectEvent *objectEvent, u8 movementType);
// The result is a movement type id (0-80), not an action id, which makes it fit for
// SetTrainerMovementType.
u8 GetTrainerFacingDirectionMovementType(u8 direction);

// --- Collision ---
u8 GetCollisionAtCoords(ObjectEvent *objectEvent, s16 x, s16 y, u32 direction);
u8 GetCollisionFlagsAtCoords(ObjectEvent *objectEvent, s16 x, s16 y, u8 direction);
// Takes no coordinates, so the tile tested follows from the object's own position and the
// direction.
u8 GetCollisionInDirection(ObjectEvent *objectEvent, u8 direction);
bool8 IsCoordOutsideObjectEventMovementRange(ObjectEvent *objectEvent, s16 x, s16 y);
bool8 IsMetatileDirectionallyImpassable(ObjectEvent *objectEvent, s16 x, s16 y, u8 direction);
bool8 DoesObjectCollideWithObjectAt(ObjectEvent *objectEvent, s16 x, s16 y);
