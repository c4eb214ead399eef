// The party menu's field moves: the choice of a field-move option with its
// checks and refusals, the exit-area question of Teleport and Dig, the
// hand-over of a chosen move to the field, the Surf, Fly and Waterfall
// set-ups, the fly map's way back into the menu and the quest-log record of
// a used field move.
#include "party/party_menu_field_moves.h"

#include "constants/field.h"
#include "critter/critter.h"
#include "field/field_effect.h"
#include "field/field_move_effects.h"
#include "field/field_moves.h"
#include "field/field_weather.h"
#include "frontend/fly_map.h"
#include "frontend/region_map.h"
#include "gfx/menu.h"
#include "gfx/menu_helpers.h"
#include "gfx/string_util.h"
#include "multiplayer/union_room.h"
#include "overworld/field_fadetransition.h"
#include "overworld/fieldmap.h"
#include "overworld/metatile_behavior.h"
#include "overworld/overworld.h"
#include "overworld/player_avatar.h"
#include "party/party_menu.h"
#include "party/party_menu_actions.h"
#include "party/party_menu_input.h"
#include "party/party_menu_messages.h"
#include "script/event_data.h"
#include "script/quest_log.h"
#include "script/quest_log_events.h"
#include "system/main.h"
#include "system/save_blocks.h"
#include "system/sound.h"

PC_ASSET_DATA(u8, gText_CantUseUntilNewBadge, FIELD_MOVE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_ReturnToHealingSpot, FIELD_MOVE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_EscapeFromHereAndReturnTo, FIELD_MOVE_TEXT_CAPACITY);

#define SE_SELECT 5
#define FIRST_BADGE_FLAG 0x820
#define FLAG_FLASH_LIT 0x806
#define CYCLING_MAP_GROUP 3
#define CYCLING_MAP_NUM_1 35
#define CYCLING_MAP_NUM_2 36
#define FIELD_MOVE_WAIT_TASK_PRIORITY 8

#define tFieldMove data[0]   // the exit-area question's field move

// Second half of the hand-over to the field. Set-ups such as SetUpFieldMove_Surf store it together
// with gFieldCallback2: the latter starts the fade-in, and the task made there calls this one once
// the fade is over. The two are set and cleared as a pair.
void (*gPostMenuFieldCallback)(void);

// --- The field-move table ---

FieldMoveCursorCallback sFieldMoveCursorCallbacks[FIELD_MOVE_INDEX_COUNT] = {
    {SetUpFieldMove_Flash, PM_MSG_CANT_USE_HERE},        // Flash
    {SetUpFieldMove_Cut, PM_MSG_NOTHING_TO_CUT},         // Cut
    {SetUpFieldMove_Fly, PM_MSG_CANT_USE_HERE},          // Fly
    {SetUpFieldMove_Strength, PM_MSG_CANT_USE_HERE},     // Strength
    {SetUpFieldMove_Surf, PM_MSG_CANT_SURF_HERE},        // Surf
    {SetUpFieldMove_RockSmash, PM_MSG_CANT_USE_HERE},    // Rock Smash
    {SetUpFieldMove_Waterfall, PM_MSG_CANT_USE_HERE},    // Waterfall
    {SetUpFieldMove_Teleport, PM_MSG_CANT_USE_HERE},     // Teleport
    {SetUpFieldMove_Dig, PM_MSG_CANT_USE_HERE},          // Dig
    {SetUpFieldMove_SoftBoiled, PM_MSG_NOT_ENOUGH_HP},   // the first HP-sharing move
    {SetUpFieldMove_SoftBoiled, PM_MSG_NOT_ENOUGH_HP},   // the second HP-sharing move
    {SetUpFieldMove_SweetScent, PM_MSG_CANT_USE_HERE},   // Sweet Scent
};

// Flash has a constant of its own and never reaches sFieldMoves. An index at or past
// FIELD_MOVE_INDEX_COUNT gives MOVE_NONE instead of a read beyond the table.
u16 GetFieldMoveMoveId(u8 fieldMove)
{
    if (fieldMove == FIELD_MOVE_FLASH)
        return FIELD_MOVE_FLASH_MOVE_ID;
    return fieldMove < FIELD_MOVE_INDEX_COUNT ? sFieldMoves[fieldMove] : (u16)MOVE_NONE;
}

// --- Sections ---

u8 GetFieldMoveMapSection(s8 mapGroup, s8 mapNum)
{
    // The casts go through u8 first so that a negative s8 is not sign-extended: -1 becomes 255,
    // not 65535.
    const MapHeader *header = Overworld_GetMapHeaderByGroupAndId((u16)(u8)mapGroup, (u16)(u8)mapNum);
    return header != nullptr ? header->regionMapSectionId : (u8)FIELD_MOVE_NO_SECTION;
}

// The place name of a map's section into dest; empty for a map that does
// not exist.
static void BufferMapSectionName(u8 *dest, s8 mapGroup, s8 mapNum)
{
    if (Overworld_GetMapHeaderByGroupAndId((u16)(u8)mapGroup, (u16)(u8)mapNum) == nullptr)
    {
        dest[0] = EOS;
        return;
    }
    GetMapNameGeneric(dest, GetFieldMoveMapSection(mapGroup, mapNum));
}

static Critter *SelectedCritter(void)
{
    // The modulo keeps the index below PARTY_SIZE whatever slotId holds, so the pointer stays
    // inside gPlayerParty; valid slots are unchanged by it.
    return &gPlayerParty[(u8)gPartyMenu.slotId % PARTY_SIZE];
}

// --- Quest log ---

// The record lives here, not on the heap: recording never depends on free
// memory.
static QuestLogEvent_FieldMove sFieldMoveEvent;

// Both quest-log setters end here. They share the one static record, so each call overwrites the
// fields of the one before.
static void RecordFieldMove(u16 species, u8 fieldMove, u8 mapSec)
{
    sFieldMoveEvent.species = species;
    sFieldMoveEvent.fieldMove = fieldMove;
    sFieldMoveEvent.mapSec = mapSec;
    SetQuestLogEvent(QL_EVENT_USED_FIELD_MOVE, (const u16 *)&sFieldMoveEvent);
}

void SetUsedFieldMoveQuestLogEvent(Critter *critter, u8 fieldMove)
{
    u8 mapSec;
    // Teleport records the section it leads to, Dig the section of the map being left. Dig reads
    // gMapHeader, so the call has to come before the warp changes the current map. Other moves
    // record no section.
    if (fieldMove == FIELD_MOVE_TELEPORT)
        mapSec = GetFieldMoveMapSection(gSaveBlock1Ptr->lastHealLocation.mapGroup,
                                        gSaveBlock1Ptr->lastHealLocation.mapNum);
    else if (fieldMove == FIELD_MOVE_DIG)
        mapSec = gMapHeader.regionMapSectionId;
    else
        mapSec = FIELD_MOVE_NO_SECTION;
    RecordFieldMove((u16)GetCritterData2(critter, CRITTER_FIELD_SPECIES_OR_EGG, nullptr), fieldMove, mapSec);
}

// Fly has its own setter because the target comes from the caller: destination[0] is the map group
// and destination[1] the map number. A null destination records no section, and a slot outside the
// party records species 0.
void SetUsedFlyQuestLogEvent(const s8 *destination)
{
    s8 slot = gPartyMenu.slotId;
    u16 species = slot >= 0 && slot < PARTY_SIZE
                      ? (u16)GetCritterData2(&gPlayerParty[slot], CRITTER_FIELD_SPECIES_OR_EGG, nullptr)
                      : (u16)0;
    u8 mapSec = destination != nullptr ? GetFieldMoveMapSection(destination[0], destination[1])
                                       : (u8)FIELD_MOVE_NO_SECTION;
    RecordFieldMove(species, FIELD_MOVE_FLY, mapSec);
}

// --- Choosing a field move ---

static void CloseSelectionWindows(void)
{
    PartyMenuRemoveWindow(&sPartyMenuInternal->windowId[PARTY_WINDOW_SELECTION]);
    PartyMenuRemoveWindow(&sPartyMenuInternal->windowId[PARTY_WINDOW_PROMPT]);
}

// The menu closes with its fade and hands over to the field.
static void CloseToField(u8 taskId, u8 fieldMove)
{
    gPartyMenu.exitCallback = CB2_ReturnToField;
    SetUsedFieldMoveQuestLogEvent(SelectedCritter(), fieldMove);
    Task_ClosePartyMenu(taskId);
}

// Asks whether to leave for the named area: Teleport names the last heal
// location's map, Dig the escape warp's.
static void AskExitArea(u8 taskId, u8 fieldMove)
{
    const WarpData *warp =
        fieldMove == FIELD_MOVE_TELEPORT ? &gSaveBlock1Ptr->lastHealLocation : &gSaveBlock1Ptr->escapeWarp;
    // The name must be in gStringVar1 before the expansion below, which builds the question in
    // gStringVar4 for DisplayFieldMoveExitAreaMessage to print.
    BufferMapSectionName(gStringVar1, warp->mapGroup, warp->mapNum);
    StringExpandPlaceholders(gStringVar4, fieldMove == FIELD_MOVE_TELEPORT ? gText_ReturnToHealingSpot
                                                                           : gText_EscapeFromHereAndReturnTo);
    // The answer arrives in a later run of the task, so the move is kept in the task's data until
    // "yes" passes it to CloseToField.
    gTasks[taskId].tFieldMove = fieldMove;
    DisplayFieldMoveExitAreaMessage(taskId);
}

// Flash and Surf can be refused for more than one reason, so each picks its message from the
// current state. The other moves use the fixed message of their table row.
static void RefuseFieldMove(u8 taskId, u8 fieldMove)
{
    switch (fieldMove)
    {
    case FIELD_MOVE_FLASH:
        DisplayCantUseFlashMessage();
        break;
    case FIELD_MOVE_SURF:
        DisplayCantUseSurfMessage();
        break;
    default:
        DisplayPartyMenuStdMessage(sFieldMoveCursorCallbacks[fieldMove].msgId);
        break;
    }
    gTasks[taskId].func = Task_CancelAfterAorBPress;
}

// Runs the chosen option through its checks in a fixed order: valid option, no link or union room,
// badge, then the move's own set-up function. The set-up comes last because on success it may
// already store the field callbacks, which a later refusal would have to clear again.
void CursorCB_FieldMove(u8 taskId)
{
    if (sPartyMenuInternal == nullptr)
        return;
    u8 position = Menu_GetCursorPos();
    // A cursor position past the action list gets CURSOR_OPTION_COUNT, so nothing is read beyond
    // the array.
    u8 option = position < PARTY_MENU_ACTIONS_MAX ? sPartyMenuInternal->actions[position] : (u8)CURSOR_OPTION_COUNT;
    // An option below the first field move wraps around in u8: one below gives 255, which the
    // single upper-bound test then rejects.
    u8 fieldMove = (u8)(option - CURSOR_OPTION_FIELD_MOVES);
    PlaySE(SE_SELECT);
    if (fieldMove >= FIELD_MOVE_INDEX_COUNT || sFieldMoveCursorCallbacks[fieldMove].fieldMoveFunc == nullptr)
        return;
    CloseSelectionWindows();
    if (MenuHelpers_IsLinkActive() == TRUE || InUnionRoom() == TRUE)
    {
        // The table message of the two HP-sharing moves speaks of too little HP, which is not the
        // reason here, so they get the general refusal.
        if (fieldMove == FIELD_MOVE_SOFTBOILED || fieldMove == FIELD_MOVE_MILK_DRINK)
            DisplayPartyMenuStdMessage(PM_MSG_CANT_USE_HERE);
        else
            DisplayPartyMenuStdMessage(sFieldMoveCursorCallbacks[fieldMove].msgId);
        gTasks[taskId].func = Task_CancelAfterAorBPress;
        return;
    }
    // The badge flags run in the same order as the field moves: Flash, index 0, needs flag 0x820
    // and Surf, index 4, needs 0x824. Reordering the moves would tie them to the wrong badges.
    if (fieldMove <= FIELD_MOVE_LAST_BADGE_MOVE && !FlagGet((u16)(FIRST_BADGE_FLAG + fieldMove)))
    {
        DisplayPartyMenuMessage(gText_CantUseUntilNewBadge, TRUE);
        gTasks[taskId].func = Task_ReturnToChooseCritterAfterText;
        return;
    }
    if (sFieldMoveCursorCallbacks[fieldMove].fieldMoveFunc() != TRUE)
    {
        RefuseFieldMove(taskId, fieldMove);
        return;
    }
    switch (fieldMove)
    {
    // No quest-log record is made here, as the destination is still to be picked on the fly map.
    case FIELD_MOVE_FLY:
        gPartyMenu.exitCallback = CB2_OpenFlyMap;
        Task_ClosePartyMenu(taskId);
        break;
    case FIELD_MOVE_TELEPORT:
    case FIELD_MOVE_DIG:
        AskExitArea(taskId, fieldMove);
        break;
    case FIELD_MOVE_SOFTBOILED:
    case FIELD_MOVE_MILK_DRINK:
        ChooseCritterForSoftboiled(taskId);
        break;
    default:
        CloseToField(taskId, fieldMove);
        break;
    }
}

void Task_CancelAfterAorBPress(u8 taskId)
{
    // Only a fresh press counts, so the A press that chose the move does not dismiss the message
    // while it is held.
    if (gMain.newKeys & (A_BUTTON | B_BUTTON))
        CursorCB_Cancel1(taskId);
}

void DisplayCantUseFlashMessage(void)
{
    DisplayPartyMenuStdMessage(FlagGet(FLAG_FLASH_LIT) ? PM_MSG_ALREADY_IN_USE : PM_MSG_CANT_USE_HERE);
}

static bool8 IsFacingFastWater(void)
{
    s16 x, y;
    GetXYCoordsOneStepInFrontOfPlayer(&x, &y);
    return MetatileBehavior_IsFastWater((u8)MapGridGetMetatileBehaviorAt(x, y));
}

// The first matching reason wins. On map 3/35, a player facing fast water is told about the
// current, not about cycling; one already surfing gets neither.
void DisplayCantUseSurfMessage(void)
{
    const WarpData &location = gSaveBlock1Ptr->location;
    if (TestPlayerAvatarFlags(PLAYER_AVATAR_FLAG_SURFING))
        DisplayPartyMenuStdMessage(PM_MSG_ALREADY_SURFING);
    else if (IsFacingFastWater() == TRUE)
        DisplayPartyMenuStdMessage(PM_MSG_CURRENT_TOO_FAST);
    else if (location.mapGroup == CYCLING_MAP_GROUP &&
             (location.mapNum == CYCLING_MAP_NUM_1 || location.mapNum == CYCLING_MAP_NUM_2))
        DisplayPartyMenuStdMessage(PM_MSG_ENJOY_CYCLING);
    else
        DisplayPartyMenuStdMessage(PM_MSG_CANT_SURF_HERE);
}

// --- Exit-area question ---

void DisplayFieldMoveExitAreaMessage(u8 taskId)
{
    DisplayPartyMenuMessage(gStringVar4, TRUE);
    gTasks[taskId].func = Task_FieldMoveExitAreaYesNo;
}

void Task_FieldMoveExitAreaYesNo(u8 taskId)
{
    // The task runs again each frame until the text is printed, and only then opens the yes/no
    // menu.
    if (IsPartyMenuTextPrinterActive())
        return;
    PartyMenuDisplayYesNoMenu();
    gTasks[taskId].func = Task_HandleFieldMoveExitAreaYesNoInput;
}

void Task_HandleFieldMoveExitAreaYesNoInput(u8 taskId)
{
    // While nothing is chosen no case matches, and the task simply runs again next frame.
    switch (Menu_ProcessInputNoWrapClearOnChoose())
    {
    case 0:
        CloseToField(taskId, (u8)gTasks[taskId].tFieldMove);
        break;
    case MENU_B_PRESSED:
        PlaySE(SE_SELECT);
        // fallthrough
    case 1:
        // The set-up stored the hand-over already: nothing may run later.
        gFieldCallback2 = nullptr;
        gPostMenuFieldCallback = nullptr;
        gTasks[taskId].func = Task_ReturnToChooseCritterAfterText;
        break;
    }
}

// --- Hand-over to the field ---

bool8 FieldCallback_PrepareFadeInFromMenu(void)
{
    // Runs as gFieldCallback2 after the menu has closed. The move itself must wait for the fade,
    // so it is left to the task.
    FadeInFromBlack();
    CreateTask(Task_FieldMoveWaitForFade, FIELD_MOVE_WAIT_TASK_PRIORITY);
    return TRUE;
}

u16 GetFieldMoveCritterSpecies(void)
{
    s8 slot = gPartyMenu.slotId;
    if (slot < 0 || slot >= PARTY_SIZE)
        return 0;
    return (u16)GetCritterData3(&gPlayerParty[slot], CRITTER_FIELD_SPECIES, nullptr);
}

void Task_FieldMoveWaitForFade(u8 taskId)
{
    if (IsWeatherNotFadingIn() != TRUE)
        return;
    // The species is written before the callback runs, so a callback may replace it:
    // FieldCallback_Surf and FieldCallback_Waterfall put the critter's id in the same argument.
    gFieldEffectArguments[0] = GetFieldMoveCritterSpecies();
    if (gPostMenuFieldCallback != nullptr)
        gPostMenuFieldCallback();
    DestroyTask(taskId);
}

// --- Surf, Fly and Waterfall ---

bool8 SetUpFieldMove_Surf(void)
{
    // Fast water refuses Surf even when the other conditions hold. DisplayCantUseSurfMessage
    // repeats this test to name the reason. Neither refusal touches the callbacks.
    if (IsFacingFastWater() == TRUE)
        return FALSE;
    if (PartyHasCritterWithSurf() != TRUE || IsPlayerFacingSurfableFishableWater() != TRUE)
        return FALSE;
    gFieldCallback2 = FieldCallback_PrepareFadeInFromMenu;
    gPostMenuFieldCallback = FieldCallback_Surf;
    return TRUE;
}

// Fly goes on through the fly map, so it stores no hand-over.
bool8 SetUpFieldMove_Fly(void)
{
    return Overworld_MapTypeAllowsTeleportAndFly(gMapHeader.mapType) == TRUE;
}

// Needs a waterfall one step ahead and a player surfing north. The callbacks are stored only when
// both hold.
bool8 SetUpFieldMove_Waterfall(void)
{
    s16 x, y;
    GetXYCoordsOneStepInFrontOfPlayer(&x, &y);
    if (MetatileBehavior_IsWaterfall((u8)MapGridGetMetatileBehaviorAt(x, y)) != TRUE || IsPlayerSurfingNorth() != TRUE)
        return FALSE;
    gFieldCallback2 = FieldCallback_PrepareFadeInFromMenu;
    gPostMenuFieldCallback = FieldCallback_Waterfall;
    return TRUE;
}

void FieldCallback_Surf(void)
{
    // Replaces the species left there by Task_FieldMoveWaitForFade, and must be done before the
    // effect starts.
    gFieldEffectArguments[0] = GetCursorSelectionCritterId();
    FieldEffectStart(FLDEFF_USE_SURF);
}

void FieldCallback_Waterfall(void)
{
    gFieldEffectArguments[0] = GetCursorSelectionCritterId();
    FieldEffectStart(FLDEFF_USE_WATERFALL);
}

// --- The fly map's side ---

void CB2_ReturnToPartyMenuFromFlyMap(void)
{
    // The menu was closed to open the fly map, so it is set up anew, with
    // CB2_ReturnToFieldWithOpenMenu as its way out.
    InitPartyMenu(PM_TYPE_FIELD, PM_LAYOUT_SINGLE, PM_ACTION_CHOOSE, TRUE, PM_MSG_CHOOSE_CRITTER,
                  Task_HandleChooseCritterInput, CB2_ReturnToFieldWithOpenMenu);
}

#undef tFieldMove
