// Script movement and object locks. Not built yet beyond freezing and
// unfreezing one object or all of them.
#include "field/script_movement.h"

#include "field/event_objects.h"
#include "gfx/sprite.h"

bool8 FreezeObjectEvent(ObjectEvent *objectEvent)
{
    if (objectEvent->heldMovementActive || objectEvent->frozen)
        return TRUE;
    objectEvent->frozen = TRUE;
    Sprite *sprite = &gSprites[objectEvent->spriteId < MAX_SPRITES ? objectEvent->spriteId : MAX_SPRITES];
    objectEvent->spriteAnimPausedBackup = sprite->animPaused;
    objectEvent->spriteAffineAnimPausedBackup = sprite->affineAnimPaused;
    sprite->animPaused = TRUE;
    sprite->affineAnimPaused = TRUE;
    return FALSE;
}

void UnfreezeObjectEvent(ObjectEvent *objectEvent)
{
    if (!objectEvent->active || !objectEvent->frozen)
        return;
    objectEvent->frozen = FALSE;
    Sprite *sprite = &gSprites[objectEvent->spriteId < MAX_SPRITES ? objectEvent->spriteId : MAX_SPRITES];
    sprite->animPaused = objectEvent->spriteAnimPausedBackup;
    sprite->affineAnimPaused = objectEvent->spriteAffineAnimPausedBackup;
}

void UnfreezeObjectEvents(void)
{
    for (ObjectEvent &objectEvent : gObjectEvents)
        UnfreezeObjectEvent(&objectEvent);
}
