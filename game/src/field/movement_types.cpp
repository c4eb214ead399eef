// Movement types. Not built yet beyond the tables read at spawn: every type's
// callback runs the object's movement each frame with a type step that
// starts nothing, so objects move only by held movements.
#include "field/movement_types.h"

#include "field/event_objects.h"
#include "field/object_movement.h"
#include "overworld/player_avatar.h"

PC_ASSET_DATA(u8, gRangedMovementTypes, MOVEMENT_TYPES_COUNT);
PC_ASSET_DATA(u8, gInitialMovementTypeFacingDirections, MOVEMENT_TYPES_COUNT);

static bool8 MovementType_None_Step(ObjectEvent *objectEvent, Sprite *sprite)
{
    (void)objectEvent;
    (void)sprite;
    return FALSE;
}

static void MovementType_Placeholder(Sprite *sprite)
{
    u16 slot = (u16)sprite->data[0];
    if (slot < OBJECT_EVENTS_COUNT)
        UpdateObjectEventCurrentMovement(&gObjectEvents[slot], sprite, MovementType_None_Step);
}

// clang-format off
#define P MovementType_Placeholder
#define P10 P, P, P, P, P, P, P, P, P, P
const SpriteCallback sMovementTypeCallbacks[MOVEMENT_TYPES_COUNT] = {
    P, P, P, P, P, P, P, P, P, P, P, MovementType_Player, nullptr, P, P, P, P, P, P, P, P10, P10, P10, P10, P10, P10, P,
};
#undef P10
#undef P
// clang-format on

static u8 TypeIndex(u8 movementType)
{
    return movementType >= MOVEMENT_TYPES_COUNT || movementType == MOVEMENT_TYPE_NO_HANDLER ? 0 : movementType;
}

SpriteCallback GetMovementTypeCallback(u8 movementType)
{
    return sMovementTypeCallbacks[TypeIndex(movementType)];
}

u8 GetInitialMovementTypeFacingDirection(u8 movementType)
{
    return gInitialMovementTypeFacingDirections[TypeIndex(movementType)];
}

bool8 IsRangedMovementType(u8 movementType)
{
    return gRangedMovementTypes[TypeIndex(movementType)] != 0;
}
