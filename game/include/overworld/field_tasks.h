// Field step callbacks and timed events: the per-step callback task a map
// chooses (ice puzzle, ash grass, cracked floor) and the ambient-cry task.
#pragma once
#include "pc_asset.h"
#include "vnt/types.h"

#define STEP_CB_DUMMY 0
#define STEP_CB_ASH 1
#define STEP_CB_ICE 4
#define STEP_CB_CRACKED_FLOOR 7
#define NUM_PER_STEP_CALLBACKS 8

#define ICE_PUZZLE_COORDS 9
#define METATILE_CRACKED_ICE 0x35A
#define METATILE_BROKEN_ICE 0x35B
#define METATILE_ASH_GRASS 0x20A
#define METATILE_ASH_FLOOR 0x206
#define METATILE_ASH_GRASS_CLEARED 0x212
#define METATILE_CRACKED_FLOOR 0x22F
#define METATILE_CRACKED_FLOOR_HOLE 0x206
#define METATILE_FLOOR_HOLE 0x237
#define VAR_ICE_BROKEN 0x4001
#define VAR_CRACKED_FLOOR_SLOW 0x4030

// One thin-ice tile of the puzzle, in template coordinates (game data).
struct IcePuzzleCoord
{
    u8 x;
    u8 y;
};
PC_ASSET_EXTERN(IcePuzzleCoord, sRimefallCaveIceCoords, ICE_PUZZLE_COORDS);

void SetUpFieldTasks(void);
// Restarts the per-step task with cleared state and the given callback (an
// id of 8 or more leaves callback 0).
void ActivatePerStepCallback(u8 callbackId);
void ResetFieldTasksArgs(void);
void Task_RunPerStepCallback(u8 taskId);
void Task_RunTimeBasedEvents(u8 taskId);

void MarkIcePuzzleCoordVisited(s16 x, s16 y);
void SetCrackedFloorHoleMetatile(s16 x, s16 y);
// Special: every thin-ice tile whose flag is set shows as cracked ice.
u16 SetRimefallCaveCrackedIceMetatiles(void);
