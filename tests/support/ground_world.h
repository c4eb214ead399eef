// The object world (object_world.h) with ground to walk on: map A's cells
// are all plain ground (metatile 0, elevation 3) except one row of the
// cells ground effects read, and the game data of movement actions, ground
// effects and priority, and the sprite size tables, are installed with
// stated values.
//
// Row kRow (grid coordinates), by column:
//   kPlainX      plain              kSandX, +1      sand (two)
//   kGrassX, +1  tall grass (two)   kShallowX, +1   shallow flowing water
//   kPuddleX, +1 puddle (two)       kBridgeX        plain, elevation 15
//   kWaterX      pond water         kHighX          plain, elevation 4
//   kZeroX       plain, elevation 0 kSeaweedX       seaweed
//   kSpringsX, +1 hot springs (two)
// Below the row: ice at (kIceX, kRow + 1) and pond water at
// (kPondBelowX, kRow + 2), so objects on those columns of the row reflect.
// Graphics kPoserGraphicsId: the boy's frames and palette with 40
// animations that each show frame i % 8 for kPoseFrames frames and end, for
// the actions that wait for an animation.
// Metatile behaviours: 1 tall grass, 2 pond water (as the field world), 4
// hot springs, 11 puddle, 12 sand, 13 shallow flowing water, 14 ice, 15
// seaweed.
#pragma once
#include "object_world.h"
#include "vnt/types.h"

namespace ground_world {

constexpr s16 kRow = 9;
constexpr s16 kPlainX = 8;
constexpr s16 kGrassX = 9;
constexpr s16 kPuddleX = 11;
constexpr s16 kWaterX = 13;
constexpr s16 kSandX = 14;
constexpr s16 kShallowX = 16;
constexpr s16 kBridgeX = 18;
constexpr s16 kHighX = 19;
constexpr s16 kZeroX = 20;
constexpr s16 kSeaweedX = 21;
constexpr s16 kSpringsX = 22;
constexpr s16 kIceX = 24;
constexpr s16 kPondBelowX = 25;
constexpr u8 kHighElevation = 4;
constexpr u8 kPoserGraphicsId = 17;
constexpr u8 kPoserAnims = 40;
constexpr u8 kPoseFrames = 4;

// Stated values of the game data.
constexpr s16 kJumpInit[3] = {0, 1, 1};
constexpr s16 kJumpMiddle[3] = {0, 0, 1};
constexpr u8 kPriority[16] = {2, 2, 2, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 0, 0, 2};
constexpr u8 kSubpriority[16] = {115, 115, 83, 115, 83, 115, 83, 115, 83, 115, 83, 115, 83, 0, 0, 115};
constexpr u8 kSubspriteTable[16] = {1, 1, 1, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 0, 0, 1};
// Landing flags of tall grass, long grass, puddle, surfable and shallow
// flowing water.
constexpr u32 kLandingFlags[5] = {1u << 12, 1u << 13, 1u << 14, 1u << 15, 1u << 14};
constexpr u32 kFootprintWords[2] = {0x00000195, 0x00002000};
// The tyre-track piece from direction a to direction b (1-4).
constexpr u8 TirePiece(u32 a, u32 b)
{
    return (u8)(a * 4 + b);
}

// Installs the object world, the ground row and the tables.
void InstallGroundWorld();

}   // namespace ground_world
