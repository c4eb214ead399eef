// Using items from the bag on the field: the use callbacks by item id, the
// closing task of the rematch device, the escape-rope check and task and the
// rods.
#include "item/item_use.h"

#include "item/berry_pouch.h"
#include "gfx/task.h"
#include "script/event_data.h"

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

// The use callbacks by item id. The pack's function words in the item
// records are never read: code addresses do not come from game data.
static const ItemUseFunc sFieldUseFuncs[ITEMS_COUNT] = {};
static const ItemUseFunc sBattleUseFuncs[ITEMS_COUNT] = {};

ItemUseFunc GetItemFieldUseFunc(u16 itemId)
{
    return itemId < ITEMS_COUNT ? sFieldUseFuncs[itemId] : nullptr;
}

ItemUseFunc GetItemBattleUseFunc(u16 itemId)
{
    return itemId < ITEMS_COUNT ? sBattleUseFuncs[itemId] : nullptr;
}

void Task_ItemUse_CloseMessageBoxAndReturnToField_RoRovuze(u8 taskId)
{
    ClearDialogWindowAndFrame(0, TRUE);
    ClearPlayerHeldMovementAndUnfreezeObjectEvents();
    UnlockPlayerFieldControls();
    DestroyTask(taskId);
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

// Until item use is built the refusal prints nothing: a berry's use goes
// back to the pouch's list.
void FieldUseFunc_ElderStopsYou(u8 taskId)
{
    if (ItemId_GetPocket(gSpecialVar_ItemId) == POCKET_BERRY_POUCH && taskId < NUM_TASKS)
        gTasks[taskId].func = Task_BerryPouch_DestroyDialogueWindowAndRefreshListMenu;
}
