// Movement actions: the step lists of the 170 action ids that objects run
// as held or single movements.
#pragma once
#include "field/object_movement.h"

// The steps of each action id 0-169.
extern const MovementActionSteps sMovementActionFuncs[MOVEMENT_ACTIONS_COUNT];

bool8 MovementAction_Finish(ObjectEvent *objectEvent, Sprite *sprite);
bool8 MovementAction_PauseSpriteAnim(ObjectEvent *objectEvent, Sprite *sprite);
