// Field ids shared across the overworld, field objects and scripts:
// directions, map types, connection directions and the player avatar's
// mode flags.
#pragma once

// Directions of movement and facing.
#define DIR_NONE 0
#define DIR_SOUTH 1   // +y
#define DIR_NORTH 2   // -y
#define DIR_WEST 3    // -x
#define DIR_EAST 4    // +x

// Connection directions of a map edge (and dive / emerge).
#define CONNECTION_INVALID -1
#define CONNECTION_NONE 0
#define CONNECTION_SOUTH 1
#define CONNECTION_NORTH 2
#define CONNECTION_WEST 3
#define CONNECTION_EAST 4
#define CONNECTION_DIVE 5
#define CONNECTION_EMERGE 6

// Map types (mapType of a map header).
#define MAP_TYPE_NONE 0
#define MAP_TYPE_TOWN 1
#define MAP_TYPE_CITY 2
#define MAP_TYPE_ROUTE 3
#define MAP_TYPE_UNDERGROUND 4
#define MAP_TYPE_UNDERWATER 5
#define MAP_TYPE_OCEAN_ROUTE 6
#define MAP_TYPE_UNKNOWN 7
#define MAP_TYPE_INDOOR 8
#define MAP_TYPE_SECRET_BASE 9

// The player avatar's modes: bit n is state n.
#define PLAYER_AVATAR_STATE_NORMAL 0
#define PLAYER_AVATAR_STATE_MACH_BIKE 1
#define PLAYER_AVATAR_STATE_ACRO_BIKE 2
#define PLAYER_AVATAR_STATE_SURFING 3
#define PLAYER_AVATAR_STATE_UNDERWATER 4
#define PLAYER_AVATAR_STATE_CONTROLLABLE 5
#define PLAYER_AVATAR_STATE_FORCED 6
#define PLAYER_AVATAR_STATE_DASH 7

#define PLAYER_AVATAR_FLAG_ON_FOOT (1 << PLAYER_AVATAR_STATE_NORMAL)
#define PLAYER_AVATAR_FLAG_MACH_BIKE (1 << PLAYER_AVATAR_STATE_MACH_BIKE)
#define PLAYER_AVATAR_FLAG_ACRO_BIKE (1 << PLAYER_AVATAR_STATE_ACRO_BIKE)
#define PLAYER_AVATAR_FLAG_SURFING (1 << PLAYER_AVATAR_STATE_SURFING)
#define PLAYER_AVATAR_FLAG_UNDERWATER (1 << PLAYER_AVATAR_STATE_UNDERWATER)
#define PLAYER_AVATAR_FLAG_CONTROLLABLE (1 << PLAYER_AVATAR_STATE_CONTROLLABLE)
#define PLAYER_AVATAR_FLAG_FORCED (1 << PLAYER_AVATAR_STATE_FORCED)
#define PLAYER_AVATAR_FLAG_DASH (1 << PLAYER_AVATAR_STATE_DASH)

// Local ids with a meaning of their own.
#define LOCALID_PLAYER 255
#define LOCALID_CAMERA 127

// Object template kinds.
#define OBJ_KIND_NORMAL 0
#define OBJ_KIND_CLONE 255

// The map number of a warp that takes the dynamic warp instead.
#define MAP_NUM_DYNAMIC 127
#define WARP_ID_NONE -1
