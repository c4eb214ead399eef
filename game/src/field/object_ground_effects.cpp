// Visibility, ground effects and priority of objects. Not built yet: no
// ground effect runs (a request is dropped when it is taken), every object
// counts as on screen, and priority and subpriority stay as made.
#include "field/object_ground_effects.h"

void DoGroundEffects_OnSpawn(ObjectEvent *objectEvent, Sprite *sprite)
{
    (void)objectEvent;
    (void)sprite;
}

void DoGroundEffects_OnBeginStep(ObjectEvent *objectEvent, Sprite *sprite)
{
    (void)sprite;
    objectEvent->triggerGroundEffectsOnMove = FALSE;
}

void DoGroundEffects_OnFinishStep(ObjectEvent *objectEvent, Sprite *sprite)
{
    (void)sprite;
    objectEvent->triggerGroundEffectsOnStop = FALSE;
}

void CalcWhetherObjectIsOffscreen(ObjectEvent *objectEvent, Sprite *sprite)
{
    (void)sprite;
    objectEvent->offScreen = FALSE;
}

void UpdateObjectEventSpriteInvisibility(Sprite *sprite, bool8 invisible)
{
    sprite->invisible = invisible ? TRUE : FALSE;
}

void UpdateObjectEventVisibility(ObjectEvent *objectEvent, Sprite *sprite)
{
    CalcWhetherObjectIsOffscreen(objectEvent, sprite);
    UpdateObjectEventSpriteInvisibility(sprite, objectEvent->offScreen || objectEvent->invisible);
}

void ObjectEventUpdateSubpriority(ObjectEvent *objectEvent, Sprite *sprite)
{
    (void)objectEvent;
    (void)sprite;
}

void SetObjectSubpriorityByElevation(u8 elevation, Sprite *sprite, u8 subpriority)
{
    (void)elevation;
    (void)sprite;
    (void)subpriority;
}

void InitObjectPriorityByElevation(Sprite *sprite, u8 elevation)
{
    (void)sprite;
    (void)elevation;
}
