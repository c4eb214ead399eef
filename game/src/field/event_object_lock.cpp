// Object locks and the script's facing helpers (not built yet).
#include "field/event_object_lock.h"

#include "overworld/overworld.h"

u16 Script_FacePlayer(void)
{
    FieldPlaceholderCalled("Script_FacePlayer");
    return 0;
}

u16 Script_ClearHeldMovement(void)
{
    FieldPlaceholderCalled("Script_ClearHeldMovement");
    return 0;
}
