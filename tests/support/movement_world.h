// The ground world (ground_world.h) with the game data of movement types
// installed with stated values, objects of any type spawned from templates,
// a player object the avatar reads, and frames of the sprite system.
//
// Stated data: the short and medium delays, the standard directions (down,
// up, left, right), the initial facing of each type (groups of four ids take
// down, up, left, right in order; 3 and 4 down and up, 5 and 6 left and
// right; every other id down) and the ranged types (the wanderers, back and
// forth, the walking sequences and the copiers).
//
// Open ground: every cell of map A off the ground row (kRow) is plain
// ground at elevation 3; the open area used here is grid x 8-25, y 11-21.
#pragma once
#include "ground_world.h"
#include "system/save_blocks.h"
#include "vnt/types.h"

namespace movement_world {

constexpr u16 kShortDelays[4] = {3, 5, 7, 9};
constexpr u16 kMediumDelays[4] = {16, 24, 32, 40};
constexpr u8 kStandardDirections[4] = {1, 2, 3, 4};
constexpr u8 kPlayerLocalId = 0xFF;

// The initial facing and the ranged flag of each stated type.
u8 InitialFacing(u8 movementType);
bool IsRanged(u8 movementType);

// Installs the ground world and the movement type data.
void InstallMovementWorld();
// Map A entered, objects reset, the avatar record cleared (no player
// object: its slot is past the array until SpawnPlayer).
void EnterMovementMap();

// An object spawned from a template: the boy's graphics at grid (x, y),
// elevation 3, with the type, range, trainer kind and sight range. The slot
// in gObjectEvents.
struct Mover
{
    u8 localId;
    u8 movementType;
    s16 x, y;
    u8 rangeX = 0, rangeY = 0;
    u8 trainerType = 0;
    u8 sight = 0;
};
u8 SpawnMover(const Mover &m);
// The player object at grid (x, y) facing down, standing (no action), its
// slot given to the avatar record.
ObjectEvent &SpawnPlayer(s16 x, s16 y);

// One frame of every sprite: its callback, then its animation.
void RunFrames(int frames);

}   // namespace movement_world
