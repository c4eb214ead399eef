// Field input and event triggers: the frame's keys decoded for the field,
// the fixed order in which they start something (trainers, map scripts,
// step scripts, signs, encounters, warps, interactions, menus), the
// interaction look-ups, the per-step counters and the warps from tiles.
#include "overworld/field_input.h"

#include "battle/safari_zone.h"
#include "constants/field.h"
#include "constants/metatile_behaviors.h"
#include "critter/breeding.h"
#include "critter/critter.h"
#include "critter/critter_traits.h"
#include "field/event_objects.h"
#include "field/object_movement.h"
#include "field/weather_choice.h"
#include "frontend/start_menu.h"
#include "gfx/task.h"
#include "item/item.h"
#include "item/item_menu.h"
#include "multiplayer/mystery_gift.h"
#include "multiplayer/union_room.h"
#include "online.h"
#include "overworld/bike.h"
#include "overworld/cable_club.h"
#include "overworld/field_fadetransition.h"
#include "overworld/field_poison.h"
#include "overworld/fieldmap.h"
#include "overworld/metatile_behavior.h"
#include "overworld/overworld.h"
#include "overworld/player_avatar.h"
#include "overworld/renewable_hidden_items.h"
#include "overworld/trainer_see.h"
#include "overworld/rematch.h"
#include "overworld/wild_encounter.h"
#include "pc_addr.h"
#include "script/event_data.h"
#include "script/field_specials.h"
#include "script/quest_log.h"
#include "script/script.h"
#include "system/main.h"
#include "system/sound.h"

// Turns one frame of key state into field events: FieldGetPlayerInput fills a FieldInput, and
// ProcessPlayerFieldInput offers it to a chain of checks that stops at the first one returning
// TRUE. The look-ups take a MapPosition in grid coordinates, which include MAP_OFFSET, while the
// event lists of a map do not, so the offset is subtracted before the two are compared. A look-up
// answers with a script pointer or null, and what was touched travels beside it in the gSpecialVar
// globals that scripts read. Tile warps share one sequence: store the avatar state, choose the
// destination with SetupWarp, then start the matching transition.
#define DEFINE_FIELD_EVENT_SCRIPT(name) PC_ASSET_DATA(u8, name, EVENT_SCRIPT_CAPACITY);
// The list macro applies the definition above to each of its names, so every listed script gets
// its own block of EVENT_SCRIPT_CAPACITY bytes.
FIELD_EVENT_SCRIPTS(DEFINE_FIELD_EVENT_SCRIPT)
#undef DEFINE_FIELD_EVENT_SCRIPT

#define SE_SELECT 5
#define SE_WIN_OPEN 6
#define SE_FALL 37
#define SE_M_DIVE 226
#define SIGNPOST_NA 0xFF
#define SIGNPOST_SCRIPTED 0xF0
#define OPEN_START_MENU_TASK_PRIORITY 8

// --- Input ---

void FieldClearPlayerInput(FieldInput *input)
{
    *input = FieldInput{};
}

// Replaces both key masks by the direction or button the quest log
// registered, then forgets it.
static void QuestLogOverrideJoyVars(u16 *newKeys, u16 *heldKeys)
{
    // Indexed by the registered input code: code 3, for example, makes both masks DPAD_LEFT. Entry
    // 0 is only a filler, since code 0 never passes the range test below.
    static const u16 sKeys[9] = {0, DPAD_UP, DPAD_DOWN, DPAD_LEFT, DPAD_RIGHT, L_BUTTON, R_BUTTON, START_BUTTON, SELECT_BUTTON};
    u8 input = GetRegisteredQuestLogInput();
    // A code outside 1 to 8 leaves the caller's real keys in force, but the registration is still
    // cleared afterwards.
    if (input >= 1 && input <= 8)
        *newKeys = *heldKeys = sKeys[input];
    ClearQuestLogInput();
    ClearQuestLogInputIsDpadFlag();
}

// Both playback states count here, so the last part of a playback ignores the player's keys in the
// same way as the rest.
static bool8 QuestLogPlaysBack(void)
{
    return gQuestLogState == QL_STATE_PLAYBACK || gQuestLogState == QL_STATE_PLAYBACK_LAST;
}

// Fields are only ever switched on here and never reset, so the caller has to clear the struct
// with FieldClearPlayerInput before each use. The key masks are by-value copies, so a quest log
// override stays inside this call.
void FieldGetPlayerInput(FieldInput *input, u16 newKeys, u16 heldKeys)
{
    u8 runningState = gPlayerAvatar.runningState;
    u8 tileTransitionState = gPlayerAvatar.tileTransitionState;
    bool8 forcedMove = MetatileBehavior_IsForcedMovementTile((u8)GetPlayerCurMetatileBehavior());
    // The override must come before the masks are tested below. It waits while a script is
    // running, so the registered direction is kept until the script ends.
    if (!ScriptContext_IsEnabled() && IsQuestLogInputDpad())
        QuestLogOverrideJoyVars(&newKeys, &heldKeys);
    bool8 playback = QuestLogPlaysBack();
    // A tile that moves the player by force does not count as a stop at the tile centre, which
    // keeps buttons, steps and encounters from registering halfway through a slide.
    bool8 atCenter = tileTransitionState == T_TILE_CENTER && !forcedMove;
    bool8 forcedBit = TestPlayerAvatarFlags(PLAYER_AVATAR_FLAG_FORCED) != 0;
    if (tileTransitionState == T_NOT_MOVING || atCenter)
    {
        // At the fastest speed the buttons are dropped, but the direction flags below are still
        // set, so warps and signs that depend on a held direction keep working.
        if (GetPlayerSpeed() != PLAYER_SPEED_FASTEST)
        {
            // Start is the one button accepted during quest log playback; the other four sit
            // behind the playback test below.
            if ((newKeys & START_BUTTON) && !forcedBit)
                input->pressedStartButton = TRUE;
            if (!playback && !forcedBit)
            {
                if (newKeys & SELECT_BUTTON)
                    input->pressedSelectButton = TRUE;
                if (newKeys & A_BUTTON)
                    input->pressedAButton = TRUE;
                if (newKeys & B_BUTTON)
                    input->pressedBButton = TRUE;
                if (newKeys & R_BUTTON)
                    input->pressedRButton = TRUE;
            }
        }
        if (!playback && (heldKeys & (DPAD_UP | DPAD_DOWN | DPAD_LEFT | DPAD_RIGHT)))
        {
            input->heldDirection = TRUE;
            input->heldDirection2 = TRUE;
        }
        if (playback && forcedMove)
            return;
    }
    // The encounter check needs only a stop at a tile centre, while a step also needs the avatar
    // to be in the MOVING state. The step counters therefore do not advance merely because the
    // encounter check runs.
    if (!forcedMove && atCenter)
    {
        input->checkStandardWildEncounter = TRUE;
        if (runningState == MOVING)
            input->tookStep = TRUE;
    }
    // During playback dpadDirection keeps its cleared value, although tookStep and
    // checkStandardWildEncounter may already be set above.
    if (playback)
        return;
    // Only one direction survives when several are held, with up first, then down, left and right:
    // up and left together give DIR_NORTH.
    if (heldKeys & DPAD_UP)
        input->dpadDirection = DIR_NORTH;
    else if (heldKeys & DPAD_DOWN)
        input->dpadDirection = DIR_SOUTH;
    else if (heldKeys & DPAD_LEFT)
        input->dpadDirection = DIR_WEST;
    else if (heldKeys & DPAD_RIGHT)
        input->dpadDirection = DIR_EAST;
}

// Returns TRUE as soon as something has started, which ends the frame's checks. The order is the
// priority, so moving a check changes which event wins when two are possible on the same tile.
bool8 ProcessPlayerFieldInput(FieldInput *input)
{
    ResetFacingNpcOrSignpostVars();
    u8 facing = GetPlayerFacingDirection();
    MapPosition position;
    GetPlayerPosition(&position);
    // These values describe the tile the player stands on. Both position and behavior are
    // overwritten further down with those of the tile in front.
    u32 attributes = MapGridGetMetatileAttributeAt(position.x, position.y, 0xFF);
    u16 behavior = (u16)MapGridGetMetatileBehaviorAt(position.x, position.y);

    // Trainers and frame scripts come before the step block, so a step that ends in one of them is
    // not added to the counters below.
    if (CheckForTrainersWantingBattle() == TRUE)
        return TRUE;
    if (TryRunOnFrameMapScript() == TRUE)
        return TRUE;
    if (input->tookStep)
    {
        // The counters run before the step scripts, so a step that starts a script or a warp is
        // still counted.
        IncrementGameStat(GAME_STAT_STEPS);
        WonderNews_IncrementStepCounter();
        IncrementRenewableHiddenItemStepCounter();
        RunMassageCooldownStepCounter();
        IncrementSaltmereStepCounter();
        IncrementMarrowcayRockStepCount();
        if (TryStartStepBasedScript(&position, behavior, facing) == TRUE)
            return TRUE;
    }
    if (input->checkStandardWildEncounter)
    {
        // With no direction held, or with the faced one held, a sign in front is tried before the
        // encounter roll, so a sign that starts its script prevents an encounter on that frame.
        if (input->dpadDirection == DIR_NONE || input->dpadDirection == facing)
        {
            MapPosition front;
            GetInFrontOfPlayerPosition(&front);
            u16 frontBehavior = (u16)MapGridGetMetatileBehaviorAt(front.x, front.y);
            if (TrySetUpWalkIntoSignpostScript(&front, frontBehavior, facing) == TRUE)
                return TRUE;
        }
        if (CheckStandardWildEncounter(attributes) == TRUE)
            return TRUE;
    }
    // Arrow and stair warps lie under the player and need a push in the faced direction; arriving
    // on the tile is not enough. This has to run before position is moved to the tile in front.
    if (input->heldDirection && input->dpadDirection == facing && TryArrowWarp(&position, behavior, facing) == TRUE)
        return TRUE;

    // From here on position and behavior mean the tile in front, which the sign, interaction and
    // door checks expect.
    GetInFrontOfPlayerPosition(&position);
    behavior = (u16)MapGridGetMetatileBehaviorAt(position.x, position.y);
    // The earlier sign check runs only at a tile centre. This one also serves a player who stands
    // still and pushes towards a sign.
    if (input->heldDirection && input->dpadDirection == facing &&
        TrySetUpWalkIntoSignpostScript(&position, behavior, facing) == TRUE)
        return TRUE;
    if (input->pressedAButton && TryStartInteractionScript(&position, behavior, facing) == TRUE)
        return TRUE;
    // The door is the tile in front of the player, so this check relies on the reassigned
    // position, unlike the arrow warp above.
    if (input->heldDirection2 && input->dpadDirection == facing && TryDoorWarp(&position, behavior, facing) == TRUE)
        return TRUE;
    if (input->pressedStartButton)
    {
        FlagSet(FLAG_OPENED_START_MENU);
        PlaySE(SE_WIN_OPEN);
        ShowStartMenu();
        return TRUE;
    }
    // A FALSE result from the registered item lets the frame end as if nothing had been pressed.
    if (input->pressedSelectButton && UseRegisteredKeyItemOnField() == TRUE)
        return TRUE;
    return FALSE;
}

// Closes a sign's message box when the player turns away or presses Start. It only sets up the
// closing script and locks the controls; the Start menu itself is left to a task.
void FieldInput_HandleCancelSignpost(FieldInput *input)
{
    // Each call uses up one unit of the delay and looks at no input, so a timer of 3 ignores the
    // player for three calls and reacts on the fourth at the earliest.
    if (gWalkAwayFromSignInhibitTimer != 0)
    {
        gWalkAwayFromSignInhibitTimer--;
        return;
    }
    if (!CanWalkAwayToCancelMsgBox())
        return;
    // Holding the direction already faced does not cancel, otherwise the push that opened the sign
    // would close it again. When another direction is held, Start is not looked at in that call.
    if (input->dpadDirection != DIR_NONE && GetPlayerFacingDirection() != input->dpadDirection)
    {
        if (IsMsgBoxWalkawayDisabled() == TRUE)
            return;
        static const u8 sQuestLogInputs[5] = {0, 2, 1, 3, 4};   // by direction: north 1, south 2, west 3, east 4
        // The codes stored are those that sKeys in QuestLogOverrideJoyVars decodes, so the two
        // tables have to stay in step: west is stored as 3 and comes back as DPAD_LEFT. A
        // direction beyond DIR_EAST is stored as 0, which decodes to no key.
        RegisterQuestLogInput(sQuestLogInputs[input->dpadDirection <= DIR_EAST ? input->dpadDirection : 0]);
        ScriptContext_SetupScript(EventScript_CancelMessageBox);
        LockPlayerFieldControls();
    }
    else if (input->pressedStartButton)
    {
        ScriptContext_SetupScript(EventScript_CancelMessageBox);
        LockPlayerFieldControls();
        // The check for a running task keeps repeated Start presses from queuing the menu twice.
        if (!FuncIsActiveTask(Task_QuestLogPlayback_OpenStartMenu))
            CreateTask(Task_QuestLogPlayback_OpenStartMenu, OPEN_START_MENU_TASK_PRIORITY);
    }
}

// Waits, one call at a time, until the controls locked by FieldInput_HandleCancelSignpost are
// released, then opens the menu once and removes itself. Opening it earlier would overlap the
// script that closes the message box.
void Task_QuestLogPlayback_OpenStartMenu(u8 taskId)
{
    if (ArePlayerFieldControlsLocked())
        return;
    PlaySE(SE_WIN_OPEN);
    ShowStartMenu();
    DestroyTask(taskId);
}

// --- Positions ---

void GetPlayerPosition(MapPosition *position)
{
    // These are the destination coordinates, so during a step the position is already the tile
    // being entered.
    PlayerGetDestCoords(&position->x, &position->y);
    position->elevation = (s8)PlayerGetElevation();
}

// The coordinates are those of the tile ahead, but the elevation comes from the player's side,
// because events are matched against the level the player is on.
void GetInFrontOfPlayerPosition(MapPosition *position)
{
    s16 x, y;
    GetXYCoordsOneStepInFrontOfPlayer(&position->x, &position->y);
    PlayerGetDestCoords(&x, &y);
    // When the player's own tile has elevation 0, the result is 0 as well, and ElevationMatches
    // then accepts only events whose own elevation is 0.
    position->elevation = MapGridGetElevationAt(x, y) != 0 ? (s8)PlayerGetElevation() : 0;
}

u16 GetPlayerCurMetatileBehavior(void)
{
    s16 x, y;
    PlayerGetDestCoords(&x, &y);
    return (u16)MapGridGetMetatileBehaviorAt(x, y);
}

// --- Interactions ---

static const u8 *ScriptAt(PcAddr script)
{
    // Address 0 is the mark for no script and must not be translated. Callers depend on getting
    // null back for it.
    return script != 0 ? (const u8 *)PcPtrAt(script) : nullptr;
}

// An event elevation of 0 is a wildcard. The test is one-sided: event 0 matches player level 3,
// but event 3 does not match player level 0.
static bool8 ElevationMatches(u8 eventElevation, u8 elevation)
{
    return eventElevation == 0 || eventElevation == elevation;
}

// Finds the object on the given tile, or behind a counter on it, and returns the script to run. It
// also records the object in gSelectedObjectEvent and gSpecialVar_LastTalked, and those stay set
// even if no script is found afterwards.
const u8 *GetInteractedObjectEventScript(MapPosition *position, u8 metatileBehavior, u8 direction)
{
    u8 objectId = GetObjectEventIdByPosition((u16)position->x, (u16)position->y, (u8)position->elevation);
    // Finding the player's own object counts as finding nobody.
    if (objectId == OBJECT_EVENTS_COUNT || gObjectEvents[objectId].localId == LOCALID_PLAYER)
    {
        // Across a counter the search moves one more tile in the same direction, so a clerk behind
        // a shop counter can be spoken to. The elevation stays that of the original position.
        if (!MetatileBehavior_IsCounter(metatileBehavior))
            return nullptr;
        s16 x = position->x, y = position->y;
        MoveCoords(direction, &x, &y);
        objectId = GetObjectEventIdByPosition((u16)x, (u16)y, (u8)position->elevation);
        if (objectId == OBJECT_EVENTS_COUNT || gObjectEvents[objectId].localId == LOCALID_PLAYER)
            return nullptr;
    }
    // In the Union Room an object whose held movement status is 0 is passed over, before any of
    // the globals are changed.
    if (InUnionRoom() == TRUE && ObjectEventCheckHeldMovementStatus(&gObjectEvents[objectId]) == 0)
        return nullptr;
    gSelectedObjectEvent = objectId;
    gSpecialVar_LastTalked = gObjectEvents[objectId].localId;
    gSpecialVar_Facing = direction;
    // An online avatar's script takes precedence over the script in the map data, and it is tested
    // after the globals are set because its script may be run like any other.
    if (const u8 *online = Online_GetAvatarScript(gObjectEvents[objectId].localId))
        return online;
    const u8 *script = GetObjectEventScriptPointerByObjectEventId(objectId);
    // An object without a script of its own stops here, so GetRamScript is never asked about it.
    if (script == nullptr)
        return nullptr;
    // GetRamScript receives the local id and the object's own script as an address, and its answer
    // is what runs. An answer of 0 becomes null, which lets GetInteractionScript go on to the
    // other sources.
    return ScriptAt(GetRamScript((u8)gSpecialVar_LastTalked, PcAddrOf(script)));
}

// Unlike GetInteractedObjectEventScript, this reads the behavior from the map itself and steps
// over a counter before the first search, so an object on the counter tile is not found.
const u8 *GetInteractedLinkPlayerScript(MapPosition *position, u8 metatileBehavior, u8 direction)
{
    s16 x = position->x, y = position->y;
    if (MetatileBehavior_IsCounter((u8)MapGridGetMetatileBehaviorAt(x, y)))
        MoveCoords(direction, &x, &y);
    (void)metatileBehavior;
    u8 objectId = GetObjectEventIdByPosition((u16)x, (u16)y, (u8)position->elevation);
    if (objectId == OBJECT_EVENTS_COUNT || gObjectEvents[objectId].localId == LOCALID_PLAYER)
        return nullptr;
    // Objects that belong to an active link player have no script to offer here. The globals are
    // written only after this test, so a rejected object leaves them unchanged.
    for (const LinkPlayerObjectEvent &link : gLinkPlayerObjectEvents)
        if (link.active == TRUE && link.objEventId == objectId)
            return nullptr;
    gSpecialVar_Facing = direction;
    gSelectedObjectEvent = objectId;
    gSpecialVar_LastTalked = gObjectEvents[objectId].localId;
    return GetObjectEventScriptPointerByObjectEventId(objectId);
}

// Uses the movement direction rather than the facing direction, and has the same side effects on
// the globals as GetInteractedObjectEventScript.
const u8 *GetObjectEventScriptPointerPlayerFacing(void)
{
    MapPosition position;
    u8 direction = GetPlayerMovementDirection();
    GetInFrontOfPlayerPosition(&position);
    return GetInteractedObjectEventScript(&position, (u8)MapGridGetMetatileBehaviorAt(position.x, position.y),
                                          direction);
}

// Expects coordinates without MAP_OFFSET. The first match in list order wins, so of two events on
// one tile at a fitting elevation the later one is never returned.
const BgEvent *GetBackgroundEventAtPosition(const MapHeader *mapHeader, u16 x, u16 y, u8 elevation)
{
    u8 count;
    const BgEvent *events = PcMapBgEvents(mapHeader, &count);
    for (u8 i = 0; i < count; i++)
        if (events[i].x == x && events[i].y == y && ElevationMatches(events[i].elevation, elevation))
            return &events[i];
    return nullptr;
}

// Codes 0 to 3 select built-in signs, SIGNPOST_SCRIPTED means the text comes from a background
// event, and SIGNPOST_NA means no sign. Only the first two tests look at the direction;
// TrySetUpWalkIntoSignpostScript adds its own limit for the others.
u8 GetFacingSignpostType(u16 metatileBehavior, u8 direction)
{
    if (MetatileBehavior_IsPlayerFacingCritterCenterSign((u8)metatileBehavior, direction))
        return 0;
    if (MetatileBehavior_IsPlayerFacingCritterMartSign((u8)metatileBehavior, direction))
        return 1;
    if (MetatileBehavior_IsSummitryPlateauSign1((u8)metatileBehavior))
        return 2;
    if (MetatileBehavior_IsSummitryPlateauSign2((u8)metatileBehavior))
        return 3;
    if (MetatileBehavior_IsSignpost((u8)metatileBehavior))
        return SIGNPOST_SCRIPTED;
    return SIGNPOST_NA;
}

const u8 *GetInteractedBackgroundEventScript(MapPosition *position, u8 metatileBehavior, u8 direction)
{
    // A position just outside the map wraps to a large number in the cast: a grid x one below
    // MAP_OFFSET becomes 65535 rather than -1.
    const BgEvent *event = GetBackgroundEventAtPosition(&gMapHeader, (u16)(position->x - MAP_OFFSET),
                                                        (u16)(position->y - MAP_OFFSET), (u8)position->elevation);
    if (event == nullptr)
        return nullptr;
    // The bgUnion field holds a script address or packed hidden item data depending on the kind,
    // so it may be read as a script only after the kind is known.
    if (event->kind < BG_EVENT_HIDDEN_ITEM && ScriptAt(event->bgUnion) == nullptr)
        return EventScript_TestSignpostMsg;
    u8 signpostType = GetFacingSignpostType(metatileBehavior, direction);
    switch (event->kind)
    {
    // A sign read from the wrong side returns null, which is not the end of the search:
    // GetInteractionScript still tries the metatile and water scripts for the same tile.
    case BG_EVENT_PLAYER_FACING_NORTH:
        if (direction != DIR_NORTH)
            return nullptr;
        break;
    case BG_EVENT_PLAYER_FACING_SOUTH:
        if (direction != DIR_SOUTH)
            return nullptr;
        break;
    case BG_EVENT_PLAYER_FACING_EAST:
        if (direction != DIR_EAST)
            return nullptr;
        break;
    case BG_EVENT_PLAYER_FACING_WEST:
        if (direction != DIR_WEST)
            return nullptr;
        break;
    case 5:
    case 6:
    case 7:
        // An underfoot item is not found by pressing A towards it.
        if (GetHiddenItemAttr(event->bgUnion, HIDDEN_ITEM_UNDERFOOT))
            return nullptr;
        // The item script takes its input from these variables: the item in 0x8005, its flag in
        // 0x8004 and the quantity in 0x8006. They are filled before the flag is tested, so an item
        // already taken overwrites them too.
        gSpecialVar_0x8005 = GetHiddenItemAttr(event->bgUnion, HIDDEN_ITEM_ITEM);
        gSpecialVar_0x8004 = GetHiddenItemAttr(event->bgUnion, HIDDEN_ITEM_FLAG);
        gSpecialVar_0x8006 = GetHiddenItemAttr(event->bgUnion, HIDDEN_ITEM_QUANTITY);
        if (FlagGet(gSpecialVar_0x8004) == TRUE)
            return nullptr;
        gSpecialVar_Facing = direction;
        return EventScript_HiddenItemScript;
    default:
        if (event->kind > 7)
            return nullptr;
        break;
    }
    // The message is marked as a signpost only if the tile itself is a sign; other background
    // events keep the ordinary message box.
    if (signpostType != SIGNPOST_NA)
        MsgSetSignpost();
    gSpecialVar_Facing = direction;
    return ScriptAt(event->bgUnion);
}

// Picks a script from the tile behavior alone. The first passing test wins, so table order matters
// if a behavior satisfies two tests, and gSpecialVar_Facing is written even when nothing matches.
const u8 *GetInteractedMetatileScript(MapPosition *position, u8 metatileBehavior, u8 direction)
{
    (void)position;
    struct Row
    {
        // Rows can hold only tests that take the behavior alone. Tests that also need the
        // direction are written out as separate statements between and after the tables.
        bool8 (*test)(u8);
        const u8 *script;
    };
    static const Row sRows[] = {
        {MetatileBehavior_IsPC, EventScript_PC},
        {MetatileBehavior_IsRegionMap, EventScript_WallTownMap},
        {MetatileBehavior_IsBookshelf, EventScript_Bookshelf},
        {MetatileBehavior_IsCritterMartShelf, EventScript_CritterMartShelf},
        {MetatileBehavior_IsFood, EventScript_Food},
        {MetatileBehavior_IsImpressiveMachine, EventScript_ImpressiveMachine},
        {MetatileBehavior_IsBlueprints, EventScript_Blueprints},
        {MetatileBehavior_IsVideoGame, EventScript_VideoGame},
        {MetatileBehavior_IsBurglary, EventScript_Burglary},
        {MetatileBehavior_IsComputer, EventScript_Computer},
        {MetatileBehavior_IsTrainerTowerMonitor, TrainerTower_EventScript_ShowTime},
    };
    static const Row sRowsAfterTv[] = {
        {MetatileBehavior_IsCabinet, EventScript_Cabinet},
        {MetatileBehavior_IsKitchen, EventScript_Kitchen},
        {MetatileBehavior_IsDresser, EventScript_Dresser},
        {MetatileBehavior_IsSnacks, EventScript_Snacks},
        {MetatileBehavior_IsPainting, EventScript_Painting},
        {MetatileBehavior_IsPowerPlantMachine, EventScript_PowerPlantMachine},
        {MetatileBehavior_IsTelephone, EventScript_Telephone},
        {MetatileBehavior_IsAdvertisingPoster, EventScript_AdvertisingPoster},
        {MetatileBehavior_IsTastyFood, EventScript_TastyFood},
        {MetatileBehavior_IsTrashBin, EventScript_TrashBin},
        {MetatileBehavior_IsCup, EventScript_Cup},
        {MetatileBehavior_IsPolishedWindow, EventScript_PolishedWindow},
        {MetatileBehavior_IsBeautifulSkyWindow, EventScript_BeautifulSkyWindow},
        {MetatileBehavior_IsBlinkingLights, EventScript_BlinkingLights},
        {MetatileBehavior_IsNeatlyLinedUpTools, EventScript_NeatlyLinedUpTools},
    };
    gSpecialVar_Facing = direction;
    for (const Row &row : sRows)
        if (row.test(metatileBehavior))
            return row.script;
    // This test sits between the two tables to hold its place in the order, which is why the rows
    // are split in two.
    if (MetatileBehavior_IsPlayerFacingTVScreen(metatileBehavior, direction))
        return EventScript_PlayerFacingTVScreen;
    for (const Row &row : sRowsAfterTv)
        if (row.test(metatileBehavior))
            return row.script;
    if (MetatileBehavior_IsPlayerFacingCableClubWirelessMonitor(metatileBehavior, direction))
        return CableClub_EventScript_ShowWirelessCommunicationScreen;
    if (MetatileBehavior_IsQuestionnaire(metatileBehavior))
        return EventScript_Questionnaire;
    if (MetatileBehavior_IsPlayerFacingBattleRecords(metatileBehavior, direction))
        return CableClub_EventScript_ShowBattleRecords;
    const u8 *sign = nullptr;
    if (MetatileBehavior_IsSummitryPlateauSign1(metatileBehavior))
        sign = EventScript_Summitry_UltimateGoal;
    else if (MetatileBehavior_IsSummitryPlateauSign2(metatileBehavior))
        sign = EventScript_Summitry_HighestAuthority;
    else if (MetatileBehavior_IsPlayerFacingCritterMartSign(metatileBehavior, direction))
        sign = EventScript_CrittermartSign;
    else if (MetatileBehavior_IsPlayerFacingCritterCenterSign(metatileBehavior, direction))
        sign = EventScript_CrittercenterSign;
    // Only the four sign scripts turn on signpost messages; the scripts returned earlier leave the
    // message type alone.
    if (sign != nullptr)
        MsgSetSignpost();
    return sign;
}

// Fast water is answered first, and a party able to surf gets the refusal there whatever its
// badges. Any null result means that the A press does nothing on this tile.
const u8 *GetInteractedWaterScript(MapPosition *position, u8 metatileBehavior, u8 direction)
{
    (void)position;
    (void)direction;
    if (MetatileBehavior_IsFastWater(metatileBehavior) && PartyHasCritterWithSurf() == TRUE)
        return EventScript_CurrentTooFast;
    // All three conditions are needed, and a missing badge gives no message: the code simply goes
    // on to the waterfall test.
    if (FlagGet(FLAG_BADGE05_GET) == TRUE && PartyHasCritterWithSurf() == TRUE &&
        IsPlayerFacingSurfableFishableWater() == TRUE)
        return EventScript_UseSurf;
    if (MetatileBehavior_IsWaterfall(metatileBehavior))
    {
        // A waterfall always yields a script. Without the badge, or when the player is not surfing
        // north, it is the one that explains it cannot be used.
        if (FlagGet(FLAG_BADGE07_GET) == TRUE && IsPlayerSurfingNorth() == TRUE)
            return EventScript_Waterfall;
        return EventScript_CantUseWaterfall;
    }
    return nullptr;
}

// Each source is asked only if the one before gave null, so a person standing on a tile hides its
// sign, and a sign hides the tile's own script. A source that is not reached also leaves its
// special variables alone.
const u8 *GetInteractionScript(MapPosition *position, u8 metatileBehavior, u8 direction)
{
    const u8 *script = GetInteractedObjectEventScript(position, metatileBehavior, direction);
    if (script == nullptr)
        script = GetInteractedBackgroundEventScript(position, metatileBehavior, direction);
    if (script == nullptr)
        script = GetInteractedMetatileScript(position, metatileBehavior, direction);
    if (script == nullptr)
        script = GetInteractedWaterScript(position, metatileBehavior, direction);
    return script;
}

bool8 TryStartInteractionScript(MapPosition *position, u16 metatileBehavior, u8 direction)
{
    const u8 *script = GetInteractionScript(position, (u8)metatileBehavior, direction);
    if (script == nullptr)
        return FALSE;
    // The two PC scripts start without the select sound. The test compares pointers, so it works
    // only for these exact script objects and not for a copy with the same bytes.
    if (script != EventScript_PC && script != EventScript_BedroomPC)
        PlaySE(SE_SELECT);
    ScriptContext_SetupScript(script);
    return TRUE;
}

// Null means that no event lies on the tile. An event that has no script, or is a hidden item,
// gives the test message instead, so a caller can treat every non-null result as runnable.
const u8 *GetSignpostScriptAtMapPosition(MapPosition *position)
{
    const BgEvent *event = GetBackgroundEventAtPosition(&gMapHeader, (u16)(position->x - MAP_OFFSET),
                                                        (u16)(position->y - MAP_OFFSET), (u8)position->elevation);
    if (event == nullptr)
        return nullptr;
    const u8 *script = event->kind < BG_EVENT_HIDDEN_ITEM ? ScriptAt(event->bgUnion) : nullptr;
    return script != nullptr ? script : EventScript_TestSignpostMsg;
}

void SetUpWalkIntoSignScript(const u8 *script, u8 direction)
{
    gSpecialVar_Facing = direction;
    ScriptContext_SetupScript(script);
    SetWalkingIntoSignVars();
    MsgSetSignpost();
}

// Starts a sign by walking into it, which works only when facing north or south. FALSE means that
// nothing was set up and the caller may go on with its other checks.
bool8 TrySetUpWalkIntoSignpostScript(MapPosition *position, u16 metatileBehavior, u8 direction)
{
    // This reads the live key state instead of the decoded input. Holding up and left decodes to
    // DIR_NORTH, yet the sign stays closed, so a player brushing past diagonally is not stopped.
    if (gMain.heldKeys & (DPAD_LEFT | DPAD_RIGHT))
        return FALSE;
    if (direction == DIR_WEST || direction == DIR_EAST)
        return FALSE;
    const u8 *script;
    switch (GetFacingSignpostType(metatileBehavior, direction))
    {
    case 0:
        script = EventScript_CrittercenterSign;
        break;
    case 1:
        script = EventScript_CrittermartSign;
        break;
    case 2:
        script = EventScript_Summitry_UltimateGoal;
        break;
    case 3:
        script = EventScript_Summitry_HighestAuthority;
        break;
    case SIGNPOST_SCRIPTED:
        script = GetSignpostScriptAtMapPosition(position);
        if (script == nullptr)
            return FALSE;
        break;
    default:
        return FALSE;
    }
    SetUpWalkIntoSignScript(script, direction);
    return TRUE;
}

// --- Step scripts and counters ---

static bool8 InForcedMovement(u16 metatileBehavior)
{
    // Either source is enough: the avatar may carry the forced flag after leaving such a tile, or
    // stand on one before the flag is set.
    return TestPlayerAvatarFlags(PLAYER_AVATAR_FLAG_FORCED) || MetatileBehavior_IsForcedMovementTile((u8)metatileBehavior);
}

// FALSE does not prove that nothing ran, because a coordinate event with trigger 0 executes its
// script during the look-up and then reports no script.
bool8 TryStartCoordEventScript(MapPosition *position)
{
    const u8 *script = GetCoordEventScriptAtPosition(&gMapHeader, (u16)(position->x - MAP_OFFSET),
                                                     (u16)(position->y - MAP_OFFSET), (u8)position->elevation);
    if (script == nullptr)
        return FALSE;
    ScriptContext_SetupScript(script);
    return TRUE;
}

bool8 TryStartMiscWalkingScripts(u16 metatileBehavior)
{
    (void)metatileBehavior;
    return FALSE;
}

static void UpdateHappinessStepCounter(void)
{
    // The stored value cycles through 0 to 127, so friendship is adjusted on every 128th counted
    // step: 127 + 1 wraps to 0.
    u16 counter = (u16)((VarGet(VAR_FRIENDSHIP_STEP_COUNTER) + 1) % 128);
    VarSet(VAR_FRIENDSHIP_STEP_COUNTER, counter);
    if (counter == 0)
        for (u8 i = 0; i < PARTY_SIZE; i++)
            AdjustFriendship(&gPlayerParty[i], FRIENDSHIP_EVENT_WALKING);
}

// Returns TRUE only if the poison effect reports FLDPSN_FNT, which is when a script is needed;
// ordinary poison damage lets the step go on.
bool8 UpdatePoisonStepCounter(void)
{
    if (gMapHeader.mapType == MAP_TYPE_SECRET_BASE)
        return FALSE;
    // The stored value runs from 0 to 4, and 4 + 1 wraps to 0, so every fifth step calls
    // DoPoisonFieldEffect. The order of the return expression matters, since the effect must not
    // run on the steps in between.
    u16 counter = (u16)((VarGet(VAR_POISON_STEP_COUNTER) + 1) % 5);
    VarSet(VAR_POISON_STEP_COUNTER, counter);
    return counter == 0 && DoPoisonFieldEffect() == FLDPSN_FNT;
}

void ClearPoisonStepCounter(void)
{
    // With the counter at 0, the next poison effect falls on the fifth counted step from now.
    VarSet(VAR_POISON_STEP_COUNTER, 0);
}

// Advances the step-driven counters in order and stops at the first that needs a script. A return
// here skips the ones below it for this step, so the order decides which is delayed.
bool8 TryStartStepCountScript(u16 metatileBehavior)
{
    // Steps are flagged during playback too, so they have to be refused here to keep a replay from
    // changing friendship, poison and eggs.
    if (InUnionRoom() == TRUE || gQuestLogState == QL_STATE_PLAYBACK)
        return FALSE;
    UpdateHappinessStepCounter();
    // Steps made under forced movement still count for friendship above and for the Safari Zone
    // below, but not for charging, poison or hatching.
    if (!InForcedMovement(metatileBehavior))
    {
        if (UpdateRoRovuzeStepCounter() == TRUE)
        {
            ScriptContext_SetupScript(EventScript_RoRovuzeChargingDone);
            return TRUE;
        }
        if (UpdatePoisonStepCounter() == TRUE)
        {
            ScriptContext_SetupScript(EventScript_FieldPoison);
            return TRUE;
        }
        if (ShouldEggHatch())
        {
            IncrementGameStat(GAME_STAT_HATCHED_EGGS);
            ScriptContext_SetupScript(EventScript_EggHatch);
            return TRUE;
        }
    }
    return SafariZoneTakeStep() == TRUE;
}

// Coordinate events come first, so a script on a warp tile holds back the warp for that step. The
// Repel counter is reached only if nothing else started.
bool8 TryStartStepBasedScript(MapPosition *position, u16 metatileBehavior, u16 direction)
{
    (void)direction;
    if (TryStartCoordEventScript(position) == TRUE)
        return TRUE;
    if (TryStartWarpEventScript(position, metatileBehavior) == TRUE)
        return TRUE;
    if (TryStartStepCountScript(metatileBehavior) == TRUE)
        return TRUE;
    if (!InForcedMovement(metatileBehavior) && UpdateRepelCounter() == TRUE)
        return TRUE;
    return FALSE;
}

void RestartWildEncounterImmunitySteps(void)
{
    ResetEncounterRateModifiers();
}

bool8 CheckStandardWildEncounter(u32 metatileAttributes)
{
    return TryStandardWildEncounter(metatileAttributes);
}

// --- Coordinate events ---

const u8 *TryRunCoordEventScript(const CoordEvent *coordEvent)
{
    if (coordEvent == nullptr)
        return nullptr;
    const u8 *script = ScriptAt(coordEvent->script);
    // An event without a script sets the weather, and its trigger field then holds the weather
    // number instead of a variable id.
    if (script == nullptr)
    {
        DoCoordEventWeather((u8)coordEvent->trigger);
        return nullptr;
    }
    // Trigger 0 means unconditional: the script runs to its effect at once, and null is returned
    // so that the caller does not set it up a second time.
    if (coordEvent->trigger == 0)
    {
        RunScriptImmediately(script);
        return nullptr;
    }
    // The script runs only while the trigger variable equals the event's index, so an event with
    // index 2 stays silent once its script moves the variable to 3. Only the low byte of the index
    // is compared.
    if (VarGet(coordEvent->trigger) == (u8)coordEvent->index)
        return script;
    return nullptr;
}

const u8 *GetCoordEventScriptAtPosition(const MapHeader *mapHeader, u16 x, u16 y, u8 elevation)
{
    u8 count;
    const CoordEvent *events = PcMapCoordEvents(mapHeader, &count);
    for (u8 i = 0; i < count; i++)
    {
        // A matching event that yields no script does not end the search, so weather and immediate
        // events can share a tile with a conditional one.
        if (events[i].x == x && events[i].y == y && ElevationMatches(events[i].elevation, elevation))
            if (const u8 *script = TryRunCoordEventScript(&events[i]))
                return script;
    }
    return nullptr;
}

const u8 *GetCoordEventScriptAtMapPosition(MapPosition *position)
{
    return GetCoordEventScriptAtPosition(&gMapHeader, (u16)(position->x - MAP_OFFSET), (u16)(position->y - MAP_OFFSET),
                                         (u8)position->elevation);
}

// --- Warps ---

s8 GetWarpEventAtPosition(const MapHeader *mapHeader, u16 x, u16 y, u8 elevation)
{
    u8 count;
    const WarpEvent *warps = PcMapWarps(mapHeader, &count);
    // Ids are returned as a signed byte, so the search ends at 127; id 128 would turn negative,
    // and SetupWarp rejects negative ids.
    for (u8 i = 0; i < count && i < 128; i++)
        if ((u16)warps[i].x == x && (u16)warps[i].y == y && ElevationMatches(warps[i].elevation, elevation))
            return (s8)i;
    return WARP_ID_NONE;
}

s8 GetWarpEventAtMapPosition(const MapHeader *mapHeader, MapPosition *position)
{
    return GetWarpEventAtPosition(mapHeader, (u16)(position->x - MAP_OFFSET), (u16)(position->y - MAP_OFFSET),
                                  (u8)position->elevation);
}

// Only chooses the destination; the caller starts the transition afterwards. An id outside the
// list returns without changing the destination.
void SetupWarp(const MapHeader *mapHeader, s8 warpEventId, MapPosition *position)
{
    u8 count;
    const WarpEvent *warps = PcMapWarps(mapHeader, &count);
    if (warpEventId < 0 || warpEventId >= count)
        return;
    const WarpEvent *warp = &warps[warpEventId];
    // A dynamic warp has no fixed map, so its destination is the one saved by an earlier
    // SetDynamicWarp. It returns before the escape warp is updated.
    if (warp->mapNum == MAP_NUM_DYNAMIC)
    {
        SetWarpDestinationToDynamicWarp(warp->warpId);
        return;
    }
    SetWarpDestinationToMapWarp((s8)warp->mapGroup, (s8)warp->mapNum, (s8)warp->warpId);
    UpdateEscapeWarp(position->x, position->y);
    const MapHeader *destination = Overworld_GetMapHeaderByGroupAndId(warp->mapGroup, warp->mapNum);
    if (destination == nullptr)
        return;
    u8 destinationCount;
    const WarpEvent *destinationWarps = PcMapWarps(destination, &destinationCount);
    // If the warp at the far end is itself dynamic, this map and warp are saved as its target, so
    // leaving through it leads back here. For example, entering by warp 2 stores id 2 with the
    // current map, which must happen while location still names that map.
    if (warp->warpId < destinationCount && destinationWarps[warp->warpId].mapNum == MAP_NUM_DYNAMIC)
        SetDynamicWarp(0, gSaveBlock1Ptr->location.mapGroup, gSaveBlock1Ptr->location.mapNum, warpEventId);
}

// Lists the behaviors that warp whatever the facing direction. Arrow and stair warps are left out
// because they depend on it, and they are handled by TryArrowWarp.
bool8 IsWarpMetatileBehavior(u16 metatileBehavior)
{
    u8 b = (u8)metatileBehavior;
    return MetatileBehavior_IsWarpDoor(b) || MetatileBehavior_IsLadder(b) || MetatileBehavior_IsEscalator(b) ||
           MetatileBehavior_IsNonAnimDoor(b) || MetatileBehavior_IsCinderhollowB1FWarp(b) ||
           MetatileBehavior_IsCinderhollow1FWarp(b) || MetatileBehavior_IsWarpPad(b) || MetatileBehavior_IsFallWarp(b) ||
           MetatileBehavior_IsUnionRoomWarp(b);
}

// The arrow has to point the way the player faces, so walking over a south arrow while facing east
// does nothing.
bool8 IsArrowWarpMetatileBehavior(u16 metatileBehavior, u8 direction)
{
    u8 b = (u8)metatileBehavior;
    switch (direction)
    {
    case DIR_NORTH:
        return MetatileBehavior_IsNorthArrowWarp(b);
    case DIR_SOUTH:
        return MetatileBehavior_IsSouthArrowWarp(b);
    case DIR_WEST:
        return MetatileBehavior_IsWestArrowWarp(b);
    case DIR_EAST:
        return MetatileBehavior_IsEastArrowWarp(b);
    default:
        return FALSE;
    }
}

// Stairs are entered sideways only, so north and south give FALSE. Up and down stairs are treated
// alike here, and the behavior passed to DoStairWarp tells them apart.
bool8 IsDirectionalStairWarpMetatileBehavior(u16 metatileBehavior, u8 direction)
{
    u8 b = (u8)metatileBehavior;
    if (direction == DIR_WEST)
        return MetatileBehavior_IsDirectionalUpLeftStairWarp(b) || MetatileBehavior_IsDirectionalDownLeftStairWarp(b);
    if (direction == DIR_EAST)
        return MetatileBehavior_IsDirectionalUpRightStairWarp(b) || MetatileBehavior_IsDirectionalDownRightStairWarp(b);
    return FALSE;
}

// Both the warp event and a fitting behavior are required. A warp event on an ordinary tile does
// nothing, and so does an arrow tile without an event.
bool8 TryArrowWarp(MapPosition *position, u16 metatileBehavior, u8 direction)
{
    s8 warpEventId = GetWarpEventAtMapPosition(&gMapHeader, position);
    if (warpEventId == WARP_ID_NONE)
        return FALSE;
    if (IsArrowWarpMetatileBehavior(metatileBehavior, direction) == TRUE)
    {
        StoreInitialPlayerAvatarState();
        SetupWarp(&gMapHeader, warpEventId, position);
        DoWarp();
        return TRUE;
    }
    if (IsDirectionalStairWarpMetatileBehavior(metatileBehavior, direction) == TRUE)
    {
        u16 delay = 0;
        // Stairs are taken on foot: a rider of either bike is switched first, and the 12 passed as
        // delay reaches DoStairWarp, whereas a walker passes 0.
        if (TestPlayerAvatarFlags(PLAYER_AVATAR_FLAG_MACH_BIKE | PLAYER_AVATAR_FLAG_ACRO_BIKE))
        {
            SetPlayerAvatarTransitionFlags(PLAYER_AVATAR_FLAG_ON_FOOT);
            delay = 12;
        }
        StoreInitialPlayerAvatarState();
        SetupWarp(&gMapHeader, warpEventId, position);
        DoStairWarp(metatileBehavior, delay);
        return TRUE;
    }
    return FALSE;
}

// Fires on the step that lands on the warp tile, with no direction test. SetupWarp has to come
// before the transition is chosen, since the transition functions are not given a destination.
bool8 TryStartWarpEventScript(MapPosition *position, u16 metatileBehavior)
{
    s8 warpEventId = GetWarpEventAtMapPosition(&gMapHeader, position);
    if (warpEventId == WARP_ID_NONE || IsWarpMetatileBehavior(metatileBehavior) != TRUE)
        return FALSE;
    StoreInitialPlayerAvatarState();
    SetupWarp(&gMapHeader, warpEventId, position);
    u8 b = (u8)metatileBehavior;
    if (MetatileBehavior_IsEscalator(b))
        DoEscalatorWarp(b);
    else if (MetatileBehavior_IsCinderhollowB1FWarp(b))
        DoCinderhollowGymB1FWarp();
    else if (MetatileBehavior_IsCinderhollow1FWarp(b))
        DoCinderhollowGym1FWarp();
    else if (MetatileBehavior_IsWarpPad(b))
        DoTeleportWarp();
    else if (MetatileBehavior_IsUnionRoomWarp(b))
        DoUnionRoomWarp();
    else if (MetatileBehavior_IsFallWarp(b))
    {
        // A fall leaves the transition to its script, and the avatar state stored a few lines
        // above is reset first so that it does not carry over to the landing.
        ResetInitialPlayerAvatarState();
        ScriptContext_SetupScript(EventScript_DoFallWarp);
    }
    else
        DoWarp();
    return TRUE;
}

bool8 TryDoorWarp(MapPosition *position, u16 metatileBehavior, u8 direction)
{
    // Doors open only to a player facing north. The position is the door tile ahead, so the warp
    // starts before the player steps onto it.
    if (direction != DIR_NORTH || !MetatileBehavior_IsWarpDoor((u8)metatileBehavior))
        return FALSE;
    s8 warpEventId = GetWarpEventAtMapPosition(&gMapHeader, position);
    if (warpEventId == WARP_ID_NONE || IsWarpMetatileBehavior(metatileBehavior) != TRUE)
        return FALSE;
    StoreInitialPlayerAvatarState();
    SetupWarp(&gMapHeader, warpEventId, position);
    DoDoorWarp();
    return TRUE;
}

static bool8 IsUnderwaterEmergePossible(u16 metatileBehavior)
{
    return gMapHeader.mapType == MAP_TYPE_UNDERWATER && !MetatileBehavior_IsUnableToEmerge((u8)metatileBehavior);
}

// Emerging is tested before diving, so on an underwater map a tile that allows surfacing never
// leads further down.
bool8 dive_warp(MapPosition *position, u16 metatileBehavior)
{
    bool8 set;
    if (IsUnderwaterEmergePossible(metatileBehavior))
        set = SetDiveWarpEmerge((u16)(position->x - MAP_OFFSET), (u16)(position->y - MAP_OFFSET));
    else if (MetatileBehavior_IsDiveable((u8)metatileBehavior))
        set = SetDiveWarpDive((u16)(position->x - MAP_OFFSET), (u16)(position->y - MAP_OFFSET));
    else
        return FALSE;
    // The avatar state and the sound are touched only once a destination has been set, so a failed
    // dive leaves no trace here.
    if (!set)
        return FALSE;
    StoreInitialPlayerAvatarState();
    DoDiveWarp();
    PlaySE(SE_M_DIVE);
    return TRUE;
}

// Sets a dive destination without starting the transition, and tells the caller which kind it is:
// 1 for emerging, 2 for diving, 0 if neither applies or no destination could be set.
u8 TrySetDiveWarp(void)
{
    s16 x, y;
    PlayerGetDestCoords(&x, &y);
    u16 behavior = (u16)MapGridGetMetatileBehaviorAt(x, y);
    if (IsUnderwaterEmergePossible(behavior))
        return SetDiveWarpEmerge((u16)(x - MAP_OFFSET), (u16)(y - MAP_OFFSET)) == TRUE ? 1 : 0;
    if (MetatileBehavior_IsDiveable((u8)behavior))
        return SetDiveWarpDive((u16)(x - MAP_OFFSET), (u16)(y - MAP_OFFSET)) == TRUE ? 2 : 0;
    return 0;
}

// Chooses the destination for the warp under the player and leaves the transition to others. The
// return value is 0 whether or not a warp was found.
u16 SetCableClubWarp(void)
{
    MapPosition position;
    GetPlayerPosition(&position);
    s8 warpEventId = GetWarpEventAtMapPosition(&gMapHeader, &position);
    if (warpEventId != WARP_ID_NONE)
        SetupWarp(&gMapHeader, warpEventId, &position);
    return 0;
}

// --- Boulders ---

void HandleBoulderFallThroughHole(ObjectEvent *objectEvent)
{
    if (MapGridGetMetatileBehaviorAt(objectEvent->currentCoords.x, objectEvent->currentCoords.y) != MB_FALL_WARP)
        return;
    // The local id is copied before the object is removed, because the flag look-up after the
    // removal still needs it.
    u8 localId = objectEvent->localId;
    PlaySE(SE_FALL);
    RemoveObjectEventByLocalIdAndMap(localId, gSaveBlock1Ptr->location.mapNum, gSaveBlock1Ptr->location.mapGroup);
    FlagClear(GetBoulderRevealFlagByLocalIdAndMap(localId, gSaveBlock1Ptr->location.mapNum,
                                                  gSaveBlock1Ptr->location.mapGroup));
}

// Starts the script of the coordinate event under a boulder's button. The coordinates are grid
// coordinates, and neither the elevation nor the trigger variable is tested, unlike when the
// player steps on the tile.
void HandleBoulderActivateCrestwaySwitch(s16 x, s16 y)
{
    if (MapGridGetMetatileBehaviorAt(x, y) != MB_STRENGTH_BUTTON)
        return;
    u8 count;
    const CoordEvent *events = PcMapCoordEvents(&gMapHeader, &count);
    for (u8 i = 0; i < count; i++)
    {
        if (events[i].x != (u16)(x - MAP_OFFSET) || events[i].y != (u16)(y - MAP_OFFSET))
            continue;
        const u8 *script = ScriptAt(events[i].script);
        if (script == nullptr)
            continue;
        // The quest log recording is cut before the script begins, and the controls are locked so
        // that the player cannot act while it is pending.
        QuestLog_CutRecording();
        ScriptContext_SetupScript(script);
        LockPlayerFieldControls();
    }
}
