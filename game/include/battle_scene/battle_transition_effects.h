// The main tasks of the battle transitions and what they share: the state
// table runner, the line-register DMA, the end of every transition, and the
// asset tables the effects draw from.
#pragma once
#include "battle_scene/battle_transition.h"
#include "gfx/task.h"
#include "pc_asset.h"
#include "vnt/types.h"

// One value per display line, and a second block of 160 after it.
#define TRANSITION_LINES 160
#define TRANSITION_LINE_BLOCKS 320
// Horizontal-blank DMA on channel 0: one 16-bit unit per line into a fixed
// register, or one 32-bit unit into two neighbouring registers.
#define TRANSITION_DMA_16BIT 0xA2400001u
#define TRANSITION_DMA_32BIT 0xA6400001u

typedef bool8 (*TransitionStateFunc)(Task *task);

// Runs a task's states (data word 0) while they return TRUE.
void RunTransitionStates(u8 taskId, const TransitionStateFunc *states, u16 count);
// The record zeroed but for the field camera's pixel offset.
void ResetTransitionData(void);
// Buffer 0 copied into buffer 1 (entries values) when the task marked it ready.
void CopyTransitionLinesIfReady(u16 entries);
// Line 0's value written now, the rest by DMA channel 0 on every
// horizontal blank; src is that block of buffer 1.
void StartTransitionLineDma(const u16 *src, u16 regOffset, bool8 wide);
// The end of every transition: DMA channel 0 stopped, the blank callbacks
// back to the plain ones, the screen black, the task gone.
void EndTransition(u8 taskId);

void Task_Blur(u8 taskId);
void Task_Swirl(u8 taskId);
void Task_Shuffle(u8 taskId);
void Task_Ripple(u8 taskId);
void Task_Wave(u8 taskId);
void Task_Slice(u8 taskId);
void Task_WhiteBarsFade(u8 taskId);
void Task_Spiral(u8 taskId);

// The slope of the spiral's radial edge per angle step (8.8).
#define SPIRAL_ANGLE_STEPS 17
PC_ASSET_EXTERN(s16, sSpiral_AngleData, SPIRAL_ANGLE_STEPS);
#define WHITE_BARS_COUNT 6
PC_ASSET_EXTERN(s16, sWhiteBarsFade_StartDelays, WHITE_BARS_COUNT);

void Task_BigCritterball(u8 taskId);
void Task_CritterBallsTrail(u8 taskId);
void Task_ClockwiseWipe(u8 taskId);
void Task_GridSquares(u8 taskId);
void Task_AngledWipes(u8 taskId);
// Field effect 45 rolls one ball of the trail (field/field_effect.cpp).
#define FLDEFF_CRITTERBALL_TRAIL 45

#define TILE_SIZE_4BPP_BYTES 32
#define BIG_BALL_GFX_SIZE 0x580
#define BIG_BALL_ROWS 20
#define BIG_BALL_COLUMNS 30
#define TRAIL_TILES_SIZE (2 * TILE_SIZE_4BPP_BYTES)
#define TRAIL_BALL_GFX_SIZE (4 * TILE_SIZE_4BPP_BYTES)   // a 16 x 16 sprite
#define TRAIL_ROWS 5
#define GRID_STAGES 15
#define ANGLED_WIPES 7
// The big ball's tiles and its tilemap (one tile number per cell).
PC_ASSET_EXTERN(u8, sBigCritterball_Gfx, BIG_BALL_GFX_SIZE);
PC_ASSET_EXTERN(u8, sBigCritterball_Tilemap, BIG_BALL_ROWS *BIG_BALL_COLUMNS);
PC_ASSET_EXTERN(u16, sFieldEffectPal_Critterball, 16);
// The trail's two tiles: empty, then the black stripe.
PC_ASSET_EXTERN(u8, sSlidingCritterball_Tilemap, TRAIL_TILES_SIZE);
PC_ASSET_EXTERN(u8, sGridSquare_Gfx, GRID_STAGES *TILE_SIZE_4BPP_BYTES);
PC_ASSET_EXTERN(s16, sCritterBallsTrail_StartXCoords, 2);
PC_ASSET_EXTERN(s16, sCritterBallsTrail_Delays, TRAIL_ROWS);
// Per wipe: start x, start y, end x, end y, direction.
PC_ASSET_EXTERN(s16, sAngledWipes_MoveData, ANGLED_WIPES * 5);
PC_ASSET_EXTERN(s16, sAngledWipes_EndDelays, ANGLED_WIPES);
// The rolling ball's picture.
PC_ASSET_EXTERN(u8, sCritterballTrail_Gfx, TRAIL_BALL_GFX_SIZE);

// The mugshots of the elite trainers and the rival.
#define MUGSHOT_ISOLDE 0
#define MUGSHOT_BRANNOCK 1
#define MUGSHOT_MORWEN 2
#define MUGSHOT_DRAVEN 3
#define MUGSHOT_GARRON 4
#define MUGSHOTS_COUNT 5
#define MUGSHOT_PLAYER_COLOURS 6
#define MUGSHOT_BANNER_TILES 15
#define MUGSHOT_TILEMAP_ROWS 20
void Task_Isolde(u8 taskId);
void Task_Brannock(u8 taskId);
void Task_Morwen(u8 taskId);
void Task_Draven(u8 taskId);
void Task_Garron(u8 taskId);
// The mugshot states with the id already in data word 15.
void DoMugshotTransition(u8 taskId);
// Per mugshot: the opponent picture's x, y and its x, y scale (8.8).
PC_ASSET_EXTERN(s16, sMugshotsOpponentCoords, MUGSHOTS_COUNT * 2);
PC_ASSET_EXTERN(s16, sMugshotsOpponentRotationScales, MUGSHOTS_COUNT * 2);
PC_ASSET_EXTERN(u16, sOpponentMugshotsPals, MUGSHOTS_COUNT * 16);
PC_ASSET_EXTERN(u16, sPlayerMugshotsPals, 2 * MUGSHOT_PLAYER_COLOURS);
PC_ASSET_EXTERN(u8, sMugshotBanner_Gfx, MUGSHOT_BANNER_TILES *TILE_SIZE_4BPP_BYTES);
PC_ASSET_EXTERN(u16, sMugshotsTilemap, MUGSHOT_TILEMAP_ROWS * 32);
