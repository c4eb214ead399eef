// The field's numbered map loads (after a warp, in a link room, for quest-log
// playback) and the entry callbacks that run them: a new game, a continued
// save, the return to the field and the white-out.
#include "overworld/overworld.h"

#include "battle/safari_zone.h"
#include "field/field_moves.h"
#include "field/script_movement.h"
#include "frontend/map_name_popup.h"
#include "frontend/map_preview_screen.h"
#include "frontend/new_game.h"
#include "gfx/text_boxes.h"
#include "item/money.h"
#include "multiplayer/union_room.h"
#include "overworld/cable_club.h"
#include "overworld/field_camera.h"
#include "overworld/field_fadetransition.h"
#include "overworld/field_screen_effect.h"
#include "overworld/heal_location.h"
#include "overworld/tileset_anims.h"
#include "pc_host.h"
#include "script/field_specials.h"
#include "script/help_system.h"
#include "script/quest_log.h"
#include "script/script.h"
#include "script/script_critter_util.h"
#include "system/map_music.h"
#include "system/play_time.h"
#include "system/save_placement.h"
#include "travel.h"

#include "overworld_internal.h"

// Takes the game into the field by running a map load to its end and then installing the field's
// callbacks. Each load is a switch on a counter that the caller owns: a call does one step, and
// TRUE means the load is over. The entry callbacks either drive a load to its end in one call
// through RunLoadToEnd or do one step per call of the main callback. They choose gFieldCallback or
// gFieldCallback2 beforehand, because the load uses it up near its end. The counter has to start
// at 0, or steps are skipped.
static WarpData sWarpDestinationForWhiteOut;
static u8 sWhiteOutLoadState;

// --- The loads ---

void LoadFlashAndGraphicsRegisters(void)
{
    InitCurrentFlashLevelScanlineEffect();
    InitOverworldGraphicsRegisters();
}

// Answers FALSE on every path, so a load can return its result directly; progress shows only in
// the counter.
bool8 LoadTilesetStep(u8 *state, u8 kind)
{
    const MapLayout *layout = GetCurrentMapLayoutChecked();
    switch (kind)
    {
    case 0:
        CopyPrimaryTilesetToVram(layout);
        break;
    case 1:
        CopySecondaryTilesetToVram(layout);
        break;
    default:
        // While temporary tile buffers are still in use, the counter stays put and the same step
        // is tried again at the next call.
        if (FreeTempTileDataBuffersIfPossible() == TRUE)
            return FALSE;
        LoadMapTilesetPalettes(layout);
        break;
    }
    (*state)++;
    return FALSE;
}

// The order is fixed: the heap and screen are reset, the map is loaded, tasks and sprites are
// reset by ResumeMap, and only then are objects spawned and graphics copied.
bool8 LoadMapInStepsLocal(u8 *state, bool8 inLink)
{
    switch (*state)
    {
    case 0:
        InitOverworldBgs();
        FieldClearVBlankHBlankCallbacks();
        LoadMapFromWarp(inLink);
        (*state)++;
        break;
    case 1:
        QuestLog_InitPalettesBackup();
        (*state)++;
        break;
    case 2:
        ResumeMap(inLink);
        (*state)++;
        break;
    case 3:
        // Ends the load early, before objects or graphics exist. CB2_LoadMap2 asks the same
        // question afterwards and then does not enter the field.
        if (QuestLog_ShouldEndSceneOnMapChange() == TRUE)
            return TRUE;
        (*state)++;
        break;
    case 4:
        InitObjectEventsLocal();
        // Needs the avatar that InitObjectEventsLocal has just made, as the camera follows its
        // sprite.
        SetCameraToTrackPlayer();
        if (gQuestLogState != QL_STATE_PLAYBACK)
        {
            QuestLog_CheckDepartingIndoorsMap();
            QuestLog_TryRecordDepartedLocation();
        }
        SetHelpContextForMap();
        (*state)++;
        break;
    case 5:
        LoadFlashAndGraphicsRegisters();
        (*state)++;
        break;
    case 6:
        move_tilemap_camera_to_upper_left_corner();
        (*state)++;
        break;
    case 7:
        return LoadTilesetStep(state, 0);
    case 8:
        return LoadTilesetStep(state, 1);
    case 9:
        return LoadTilesetStep(state, 2);
    case 10:
        DrawWholeMapView();
        (*state)++;
        break;
    case 11:
        InitTilesetAnimations();
        (*state)++;
        break;
    case 12:
    {
        u8 section = gMapHeader.regionMapSectionId;
        // The preview appears only when the warp came from another map section and the section has
        // one. Otherwise the name popup is considered, so the two do not appear together.
        if (GetLastUsedWarpMapSectionId() != section && MapHasPreviewScreen_HandleQLState2(section, 1) == TRUE)
        {
            MapPreview_LoadGfx(section);
            MapPreview_StartForestTransition(section);
        }
        else if (gMapHeader.showMapName == 1)
        {
            ShowMapNamePopup(FALSE);
        }
        (*state)++;
        break;
    }
    case 13:
        // The counter moves on only when the callback is done, so a gFieldCallback2 that needs
        // several frames holds the load at this step.
        if (RunFieldCallback())
            (*state)++;
        break;
    case 14:
        return TRUE;
    default:
        return TRUE;
    }
    return FALSE;
}

// Differs from the local load in that scripts are reset at the start, link players take the place
// of the avatar, and a wireless link gets its status icon.
bool8 LoadMapInStepsLink(u8 *state)
{
    switch (*state)
    {
    case 0:
        InitOverworldBgs();
        ScriptContext_Init();
        UnlockPlayerFieldControls();
        (*state)++;
        break;
    case 1:
        LoadMapFromWarp(TRUE);
        (*state)++;
        break;
    case 2:
        ResumeMap(TRUE);
        (*state)++;
        break;
    case 3:
        // The offset comes first, so that the link players are spawned around this player's own
        // column.
        OffsetCameraFocusByLinkPlayerId();
        InitObjectEventsLink();
        SpawnLinkPlayers();
        SetCameraToTrackGuestPlayer();
        SetHelpContextForMap();
        (*state)++;
        break;
    case 4:
        LoadFlashAndGraphicsRegisters();
        (*state)++;
        break;
    case 5:
        move_tilemap_camera_to_upper_left_corner();
        (*state)++;
        break;
    case 6:
        return LoadTilesetStep(state, 0);
    case 7:
        return LoadTilesetStep(state, 1);
    case 8:
        return LoadTilesetStep(state, 2);
    case 9:
        DrawWholeMapView();
        (*state)++;
        break;
    case 10:
        InitTilesetAnimations();
        (*state)++;
        break;
    case 11:
        if (gWirelessCommType != 0)
        {
            // Made this late because ResumeMap resets the sprite data and would have removed an
            // icon created before it.
            LoadWirelessStatusIndicatorSpriteGfx();
            CreateWirelessStatusIndicatorSprite(0, 0);
        }
        (*state)++;
        break;
    case 12:
        if (RunFieldCallback())
            (*state)++;
        break;
    default:
        return TRUE;
    }
    return FALSE;
}

// There is no LoadMapFromWarp here: the current map stays, and its objects are respawned from the
// state they were left in. InitViewGraphics then does the graphics in one step.
bool8 ReturnToFieldLocal(u8 *state)
{
    switch (*state)
    {
    case 0:
        InitOverworldBgs();
        QuestLog_InitPalettesBackup();
        ResumeMap(FALSE);
        ReloadObjectsAndRunReturnToFieldMapScript();
        SetCameraToTrackPlayer();
        (*state)++;
        break;
    case 1:
        (*state)++;
        break;
    case 2:
        InitViewGraphics();
        SetHelpContextForMap();
        (*state)++;
        break;
    case 3:
        if (RunFieldCallback())
            (*state)++;
        break;
    default:
        return TRUE;
    }
    return FALSE;
}

bool8 ReturnToFieldLink(u8 *state)
{
    switch (*state)
    {
    case 0:
        InitOverworldBgs();
        FieldClearVBlankHBlankCallbacks();
        (*state)++;
        break;
    case 1:
        QuestLog_InitPalettesBackup();
        ResumeMap(TRUE);
        (*state)++;
        break;
    case 2:
        // ResumeMap has reset the sprite data, so the link players' sprites are created anew
        // before the camera is tied to one.
        CreateLinkPlayerSprites();
        ReloadObjectsAndRunReturnToFieldMapScript();
        SetCameraToTrackGuestPlayer_2();
        SetHelpContextForMap();
        (*state)++;
        break;
    case 3:
        LoadFlashAndGraphicsRegisters();
        (*state)++;
        break;
    case 4:
        move_tilemap_camera_to_upper_left_corner();
        (*state)++;
        break;
    case 5:
        return LoadTilesetStep(state, 0);
    case 6:
        return LoadTilesetStep(state, 1);
    case 7:
        return LoadTilesetStep(state, 2);
    case 8:
        DrawWholeMapView();
        (*state)++;
        break;
    case 9:
        InitTilesetAnimations();
        (*state)++;
        break;
    case 10:
        (*state)++;
        break;
    case 11:
        if (gWirelessCommType != 0)
        {
            LoadWirelessStatusIndicatorSpriteGfx();
            CreateWirelessStatusIndicatorSprite(0, 0);
        }
        (*state)++;
        break;
    case 12:
        if (RunFieldCallback())
            (*state)++;
        break;
    case 13:
        // This load installs the blank callback itself, so CB2_ReturnToFieldLink only has to
        // switch the main callback.
        SetFieldVBlankCallback();
        (*state)++;
        return TRUE;
    default:
        return TRUE;
    }
    return FALSE;
}

bool8 LoadMap_QLPlayback(u8 *state)
{
    switch (*state)
    {
    case 0:
        InitOverworldBgs();
        FieldClearVBlankHBlankCallbacks();
        QuestLog_InitPalettesBackup();
        // The save state is copied before the next call resets the party and the PC.
        QL_CopySaveState();
        QL_ResetPartyAndPC();
        // Start type 2 enters through the pending warp and allows the stair exit movement; the
        // other types load the map through the quest log and disable it.
        if (GetQuestLogStartType() == 2)
        {
            gExitStairsMovementDisabled = FALSE;
            LoadMapFromWarp(FALSE);
        }
        else
        {
            gExitStairsMovementDisabled = TRUE;
            QL_LoadMapNormal();
        }
        (*state)++;
        break;
    case 1:
        QL_InitSceneObjectsAndActions();
        (*state)++;
        break;
    case 2:
        ResumeMap(FALSE);
        (*state)++;
        break;
    case 3:
        ReloadObjectsAndRunReturnToFieldMapScript();
        SetCameraToTrackPlayer();
        (*state)++;
        break;
    case 4:
        LoadFlashAndGraphicsRegisters();
        (*state)++;
        break;
    case 5:
        move_tilemap_camera_to_upper_left_corner();
        (*state)++;
        break;
    case 6:
        return LoadTilesetStep(state, 0);
    case 7:
        return LoadTilesetStep(state, 1);
    case 8:
        return LoadTilesetStep(state, 2);
    case 9:
        DrawWholeMapView();
        (*state)++;
        break;
    case 10:
        InitTilesetAnimations();
        QL_TryStopSurfing();
        (*state)++;
        break;
    default:
        // The counter is no longer advanced here, so the field callback is called again until it
        // answers TRUE, which ends the load.
        return RunFieldCallback();
    }
    return FALSE;
}

// A whole load in one call: a step that leaves the counter unchanged costs
// a frame.
static void RunLoadToEnd(u8 *state, bool8 (*step)(u8 *state, bool8 inLink), bool8 inLink)
{
    for (;;)
    {
        u8 before = *state;
        if (step(state, inLink))
            return;
        // Steps that advance the counter follow each other without a pause. If step 9 of the local
        // load finds the tile buffers busy, the counter is 9 before and after, so the loop waits
        // for one interrupt before it tries again.
        if (*state == before)
            PcWaitForInterrupt(1);
    }
}

static bool8 LocalStep(u8 *state, bool8 inLink)
{
    return LoadMapInStepsLocal(state, inLink);
}

static bool8 QuestLogStep(u8 *state, bool8 inLink)
{
    (void)inLink;
    return LoadMap_QLPlayback(state);
}

void DoMapLoadLoop(u8 *state)
{
    RunLoadToEnd(state, LocalStep, FALSE);
}

void DoLoadMap_QLPlayback(u8 *state)
{
    RunLoadToEnd(state, QuestLogStep, FALSE);
}

// Called only once a load is complete, as the blank callback starts reading the tilemap, palette
// and sprite buffers straight away.
static void EnterOverworld(void)
{
    SetFieldVBlankCallback();
    SetMainCallback1(CB1_Overworld);
    SetMainCallback2(CB2_Overworld);
}

// --- Entry callbacks ---

void CB2_NewGame(void)
{
    FieldClearVBlankHBlankCallbacks();
    StopMapMusic();
    ResetSafariZoneFlag();
    // The new game's data has to be in place before the load below, which reads the warp and the
    // save block.
    NewGameInitData();
    ResetInitialPlayerAvatarState();
    PlayTimeCounter_Start();
    ScriptContext_Init();
    UnlockPlayerFieldControls();
    gFieldCallback = FieldCB_WarpExitFadeFromBlack;
    // A leftover gFieldCallback2 would win over the fade-in chosen on the line above.
    gFieldCallback2 = nullptr;
    PcTravelNewGame();
    DoMapLoadLoop(&gMain.state);
    EnterOverworld();
}

void CB2_WhiteOut(void)
{
    // The first 119 calls only count; the 120th goes on with the white-out.
    if (++gMain.state < 120)
        return;
    FieldClearVBlankHBlankCallbacks();
    StopMapMusic();
    ResetSafariZoneFlag();
    RunScriptImmediately(EventScript_ResetEliteFourEnd);
    RemoveMoney(&gSaveBlock1Ptr->money, ComputeWhiteOutMoneyLoss());
    HealPlayerParty();
    Overworld_ResetStateAfterTeleport();
    // Fills in the static warp, which the next call reads, so these two cannot change places.
    SetWhiteoutRespawnWarpAndHealerNpc(&sWarpDestinationForWhiteOut);
    SetWarpDestination(sWarpDestinationForWhiteOut.mapGroup, sWarpDestinationForWhiteOut.mapNum, -1,
                       (s8)sWarpDestinationForWhiteOut.x, (s8)sWarpDestinationForWhiteOut.y);
    // The order counts: the warp becomes the current location, then that map's data is loaded,
    // then the player's coordinates are taken from it.
    ApplyCurrentWarp();
    LoadCurrentMapData();
    SetPlayerCoordsFromWarp();
    // Read by InitObjectEventsLocal during the load, so it has to be set before the load starts.
    SetInitialPlayerAvatarStateWithDirection(DIR_NORTH);
    ScriptContext_Init();
    UnlockPlayerFieldControls();
    gFieldCallback = FieldCB_RushInjuredCritterToCenter;
    // gMain.state stands at 120 from the wait above and would send the load straight to its
    // default case, finished without loading anything. Hence the separate counter.
    sWhiteOutLoadState = 0;
    DoMapLoadLoop(&sWhiteOutLoadState);
    QuestLog_CutRecording();
    EnterOverworld();
}

void CB2_LoadMap(void)
{
    FieldClearVBlankHBlankCallbacks();
    ScriptContext_Init();
    UnlockPlayerFieldControls();
    SetMainCallback1(nullptr);
    SetMainCallback2(CB2_DoChangeMap);
    // The load itself is left to CB2_LoadMap2, reached through savedCallback once CB2_DoChangeMap
    // is through.
    gMain.savedCallback = CB2_LoadMap2;
}

void CB2_LoadMap2(void)
{
    DoMapLoadLoop(&gMain.state);
    if (QuestLog_ShouldEndSceneOnMapChange() == TRUE)
    {
        QuestLog_AdvancePlayhead_();
        // The scene ended with the load cut short, so the field's callbacks must not be installed
        // on a half-built screen.
        return;
    }
    EnterOverworld();
}

// Does one load step per call; the blank callback returns only after the last step.
void CB2_ReturnToFieldLocal(void)
{
    if (ReturnToFieldLocal(&gMain.state))
    {
        SetFieldVBlankCallback();
        SetMainCallback2(CB2_Overworld);
    }
}

void CB2_ReturnToFieldLink(void)
{
    if (gMain.callback1 == CB1_UpdateLinkState)
    {
        // With more than two entries waiting in the receive queue, this call does no load step, so
        // the link can catch up first.
        if (Overworld_LinkRecvQueueLengthMoreThan2())
            return;
    }
    if (ReturnToFieldLink(&gMain.state))
        SetMainCallback2(CB2_Overworld);
}

// Chooses between the link and the local return. The link load clears the blank callbacks in its
// own first step; for the local one it has to happen here.
void CB2_ReturnToField(void)
{
    if (IsUpdateLinkStateCBActive() == TRUE)
    {
        SetMainCallback2(CB2_ReturnToFieldLink);
    }
    else
    {
        FieldClearVBlankHBlankCallbacks();
        SetMainCallback2(CB2_ReturnToFieldLocal);
    }
}

void CB2_ReturnToFieldWithOpenMenu(void)
{
    FieldClearVBlankHBlankCallbacks();
    // Uses gFieldCallback2, which takes precedence over a gFieldCallback set earlier. It has to be
    // set before the return starts.
    gFieldCallback2 = FieldCB_ReturnToFieldOpenStartMenu;
    CB2_ReturnToField();
}

void CB2_ReturnToFieldContinueScript(void)
{
    FieldClearVBlankHBlankCallbacks();
    gFieldCallback = FieldCB_ContinueScript;
    CB2_ReturnToField();
}

void CB2_ReturnToFieldContinueScriptPlayMapMusic(void)
{
    FieldClearVBlankHBlankCallbacks();
    gFieldCallback = FieldCB_ContinueScriptHandleMusic;
    CB2_ReturnToField();
}

void CB2_ReturnToFieldFromDiploma(void)
{
    FieldClearVBlankHBlankCallbacks();
    gFieldCallback = FieldCB_WarpExitFadeFromBlack;
    CB2_ReturnToField();
}

void CB2_ReturnToFieldFromMultiplayer(void)
{
    FieldClearVBlankHBlankCallbacks();
    StopMapMusic();
    gFieldCallback = gWirelessCommType != 0 ? FieldCB_ReturnToFieldWirelessLink : FieldCB_ReturnToFieldCableLink;
    // Installed before CB2_ReturnToField, which decides between the link and the local return by
    // asking whether the link callback is active.
    SetMainCallback1(CB1_UpdateLinkState);
    ResetAllMultiplayerState();
    ScriptContext_Init();
    UnlockPlayerFieldControls();
    CB2_ReturnToField();
}

// CB1_UpdateLinkState is installed only after the last step, when the link players are already in
// place.
void CB2_LoadMapOnReturnToFieldCableClub(void)
{
    if (LoadMapInStepsLink(&gMain.state))
    {
        SetFieldVBlankCallback();
        SetMainCallback1(CB1_UpdateLinkState);
        ResetAllMultiplayerState();
        SetMainCallback2(CB2_Overworld);
    }
}

void CB2_ReturnToFieldCableClub(void)
{
    FieldClearVBlankHBlankCallbacks();
    gFieldCallback = FieldCB_ReturnToFieldWirelessLink;
    SetMainCallback2(CB2_LoadMapOnReturnToFieldCableClub);
}

void FieldCB_ShowMapNameOnContinue(void)
{
    if (gMapHeader.showMapName == 1)
        ShowMapNamePopup(FALSE);
    FieldCB_WarpExitFadeFromBlack();
}

// Restores the saved map and then takes one of two ways. With a continue warp pending it goes
// through a full map load at the warp's target; otherwise it returns to the field where the save
// was made. Coming from the quest log, it leaves the control lock and the field callbacks as it
// found them.
static void ContinueSavedGame(bool8 fromQuestLog)
{
    FieldClearVBlankHBlankCallbacks();
    StopMapMusic();
    ResetSafariZoneFlag();
    LoadSaveblockMapHeader();
    LoadSaveblockObjEventScripts();
    UnfreezeObjectEvents();
    Overworld_ResetStateOnContinue();
    InitMapFromSavedGame();
    PlayTimeCounter_Start();
    ScriptContext_Init();
    if (!fromQuestLog)
    {
        UnlockPlayerFieldControls();
        gExitStairsMovementDisabled = TRUE;
        gFieldCallback2 = nullptr;
    }
    else
    {
        gExitStairsMovementDisabled = TRUE;
    }
    if (UseContinueGameWarp() == TRUE)
    {
        // Cleared as soon as it is taken up, so that the warp applies to this continue only.
        ClearContinueGameWarpStatus();
        SetWarpDestinationToContinueGameWarp();
        ApplyCurrentWarp();
        LoadCurrentMapData();
        SetPlayerCoordsFromWarp();
        SetMainCallback2(CB2_LoadMap);
        // CB2_LoadMap sets callback1 itself, so the lines below serve only the return without a
        // warp.
        return;
    }
    if (!fromQuestLog)
        gFieldCallback = FieldCB_ShowMapNameOnContinue;
    SetMainCallback1(CB1_Overworld);
    FieldClearVBlankHBlankCallbacks();
    SetMainCallback2(CB2_ReturnToFieldLocal);
}

void CB2_ContinueSavedGame(void)
{
    ContinueSavedGame(FALSE);
}

void CB2_EnterFieldFromQuestLog(void)
{
    // Set before the shared continue path, so the tint is already in force when the map's palettes
    // are loaded.
    gGlobalFieldTintMode = GLOBAL_FIELD_TINT_QUEST_LOG;
    ContinueSavedGame(TRUE);
}

void CB2_LoadMapForQLPlayback(void)
{
    DoLoadMap_QLPlayback(&gMain.state);
    EnterOverworld();
}

// Goes through CB2_DoChangeMap first and reaches the playback load through savedCallback, whereas
// CB2_SetUpOverworldForQLPlayback starts the load directly.
void CB2_SetUpOverworldForQLPlaybackWithWarpExit(void)
{
    FieldClearVBlankHBlankCallbacks();
    gGlobalFieldTintMode = GLOBAL_FIELD_TINT_GRAYSCALE;
    ScriptContext_Init();
    UnlockPlayerFieldControls();
    SetMainCallback1(nullptr);
    SetMainCallback2(CB2_DoChangeMap);
    gMain.savedCallback = CB2_LoadMapForQLPlayback;
}

void CB2_SetUpOverworldForQLPlayback(void)
{
    FieldClearVBlankHBlankCallbacks();
    gGlobalFieldTintMode = GLOBAL_FIELD_TINT_GRAYSCALE;
    // The map header is taken from the save block here, before the playback load runs.
    LoadSaveblockMapHeader();
    ScriptContext_Init();
    UnlockPlayerFieldControls();
    SetMainCallback1(nullptr);
    SetMainCallback2(CB2_LoadMapForQLPlayback);
}

// Unused forwarders.
void ResetSafariZoneFlag_(void)
{
    ResetSafariZoneFlag();
}

void MoveSaveBlocks_ResetHeap_(void)
{
    MoveSaveBlocks_ResetHeap();
}
