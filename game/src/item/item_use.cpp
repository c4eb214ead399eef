// Using items from the bag on the field: the closing task of the rematch
// device, the escape-rope check and task, the rods, and the quest-log record
// of an item use (not built yet).
#include "item/item_use.h"

#include "field/script_movement.h"
#include "field/warp_effects.h"
#include "gfx/task.h"
#include "gfx/text_window.h"
#include "overworld/avatar_sequences.h"
#include "overworld/fieldmap.h"
#include "overworld/overworld.h"
#include "overworld/player_avatar.h"
#include "script/script.h"

void Task_ItemUse_CloseMessageBoxAndReturnToField_RoRovuze(u8 taskId)
{
    ClearDialogWindowAndFrame(0, TRUE);
    ClearPlayerHeldMovementAndUnfreezeObjectEvents();
    UnlockPlayerFieldControls();
    DestroyTask(taskId);
}

void ItemUse_SetQuestLogEvent(u8 eventId, Critter *critter, u16 itemId, u16 param)
{
    (void)eventId;
    (void)critter;
    (void)itemId;
    (void)param;
    FieldPlaceholderCalled("ItemUse_SetQuestLogEvent");
}

bool8 CanUseEscapeRopeOnCurrMap(void)
{
    return gMapHeader.allowEscaping;
}

void Task_UseDigEscapeRopeOnField(u8 taskId)
{
    ResetInitialPlayerAvatarState();
    StartEscapeRopeFieldEffect();
    DestroyTask(taskId);
}

bool8 ItemUseOnField_Rod(u8 rod)
{
    if (!IsPlayerFacingSurfableFishableWater())
        return FALSE;
    StartFishing(rod);
    return TRUE;
}
