// Using items from the bag on the field: the closing task of the rematch
// device, the escape-rope check and task, the rods, and the quest-log record
// of an item used on, given to or taken from a creature.
#include "item/item_use.h"

#include "field/script_movement.h"
#include "field/warp_effects.h"
#include "gfx/task.h"
#include "gfx/text_window.h"
#include "overworld/avatar_sequences.h"
#include "overworld/fieldmap.h"
#include "overworld/overworld.h"
#include "overworld/player_avatar.h"
#include "script/quest_log.h"
#include "script/quest_log_events.h"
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
    // Fixed storage: the record is made even when the heap is full.
    static QuestLogEvent_Item sEvent;
    sEvent.itemId = itemId;
    sEvent.unused = 0;
    sEvent.species = critter != nullptr ? (u16)GetCritterData3(critter, CRITTER_FIELD_SPECIES, nullptr) : 0xFFFF;
    sEvent.itemParam = param;
    SetQuestLogEvent(eventId, (const u16 *)&sEvent);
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
