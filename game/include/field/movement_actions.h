// Movement actions: the step lists of the 170 action ids that objects run
// as held or single movements.
#pragma once
#include "field/object_movement.h"
#include "pc_asset.h"

// Game data: the tiles a jump moves at its start and at its middle, by
// distance (in place, one tile, two tiles).
PC_ASSET_EXTERN(s16, sJumpInitDisplacements, 3);
PC_ASSET_EXTERN(s16, sJumpDisplacements, 3);

// The steps of each action id 0-169.
extern const MovementActionSteps sMovementActionFuncs[MOVEMENT_ACTIONS_COUNT];

// Steps several actions end with: TRUE each frame; the same with the
// sprite's animation paused; TRUE once the sprite's animation has ended.
bool8 MovementAction_Finish(ObjectEvent *objectEvent, Sprite *sprite);
bool8 MovementAction_PauseSpriteAnim(ObjectEvent *objectEvent, Sprite *sprite);
bool8 MovementAction_WaitSpriteAnim(ObjectEvent *objectEvent, Sprite *sprite);
