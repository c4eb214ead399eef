// Movement types: the 81 type ids of objects, each a sprite callback that
// runs the object's movement every frame, with the tables read at spawn.
#pragma once
#include "gfx/sprite.h"
#include "pc_asset.h"
#include "vnt/types.h"

#define MOVEMENT_TYPES_COUNT 81
#define MOVEMENT_TYPE_NO_HANDLER 12   // has no callback and is never given

// Game data: nonzero for types that move inside a range; the facing each
// type starts with.
PC_ASSET_EXTERN(u8, gRangedMovementTypes, MOVEMENT_TYPES_COUNT);
PC_ASSET_EXTERN(u8, gInitialMovementTypeFacingDirections, MOVEMENT_TYPES_COUNT);

extern const SpriteCallback sMovementTypeCallbacks[MOVEMENT_TYPES_COUNT];

// The three tables by type; a type without a handler (12) or past the
// table (81 and up), from a template or a save, reads as type 0.
SpriteCallback GetMovementTypeCallback(u8 movementType);
u8 GetInitialMovementTypeFacingDirection(u8 movementType);
bool8 IsRangedMovementType(u8 movementType);
