// The field's main loop: the main callbacks and the frame, the command
// line's test requests, and the field screen's set-up and teardown.
#include "overworld/overworld.h"

#include <cstdio>
#include <cstring>

#include "battle/battle_setup.h"
#include "field/field_effect.h"
#include "field/field_weather.h"
#include "frontend/map_name_popup.h"
#include "gfx/field_message_box.h"
#include "gfx/gpu_regs.h"
#include "gfx/palette.h"
#include "gfx/scanline_effect.h"
#include "gfx/text_boxes.h"
#include "item/item.h"
#include "link/cable_club.h"
#include "multiplayer/union_room.h"
#include "online.h"
#include "overworld/field_camera.h"
#include "overworld/field_fadetransition.h"
#include "overworld/field_input.h"
#include "overworld/field_screen_effect.h"
#include "overworld/field_tasks.h"
#include "overworld/player_avatar.h"
#include "overworld/rematch.h"
#include "overworld/tileset_anims.h"
#include "party/pic_sprites.h"
#include "pc_net.h"
#include "pc_options.h"
#include "script/field_specials.h"
#include "script/quest_log.h"
#include "script/script.h"
#include "script/script_critter_util.h"
#include "system/heap.h"
#include "system/save_placement.h"
#include "system/sound.h"
#include "vnt/dma.h"

#include "overworld_internal.h"

// Runs the field frame by frame and builds or tears down the screen it is drawn on. CB1_Overworld
// handles requests and input, CB2_Overworld runs scripts, tasks, sprites and camera and fills the
// buffers, and VBlankCB_Field copies those buffers out during the vertical blank. The set-up
// functions further down are the building blocks of the map loads, which call them in a fixed
// order. A load finishes through RunFieldCallback, which uses up the two callback pointers
// declared here; gFieldCallback2 takes precedence over gFieldCallback.
MainCallback gFieldCallback;
bool8 (*gFieldCallback2)(void);
bool8 gExitStairsMovementDisabled;


// --- Callbacks of the main loop ---

void SetMainCallback1(MainCallback cb)
{
    gMain.callback1 = cb;
}

// Compares the main callback itself, so the answer is FALSE while a map load or another screen has
// taken over callback2.
bool8 PcFieldIsOnScreen(void)
{
    return gMain.callback2 == CB2_Overworld || gMain.callback2 == CB2_OverworldBasic;
}

void VBlankCB_Field(void)
{
    LoadOam();
    ProcessSpriteCopyRequests();
    ScanlineEffect_InitHBlankDmaTransfer();
    FieldUpdateBgTilemapScroll();
    TransferPlttBuffer();
    TransferTilesetAnimsBuffer();
}

void SetFieldVBlankCallback(void)
{
    SetVBlankCallback(VBlankCB_Field);
}

// Leaves the field without blank callbacks, so a load can rebuild the buffers they read. Whoever
// calls this has to install the field's callback again afterwards, as EnterOverworld does.
void FieldClearVBlankHBlankCallbacks(void)
{
    if (UsedCritterCenterWarp() == TRUE)
        CloseLink();
    if (gWirelessCommType != 0)
    {
        // A wireless link keeps its timer, serial and V-count interrupts on while the screen is
        // rebuilt; the horizontal blank interrupt goes off in both branches.
        EnableInterrupts(INTR_FLAG_VBLANK | INTR_FLAG_VCOUNT | INTR_FLAG_TIMER3 | INTR_FLAG_SERIAL);
        DisableInterrupts(INTR_FLAG_HBLANK);
    }
    else
    {
        DisableInterrupts(INTR_FLAG_HBLANK);
        EnableInterrupts(INTR_FLAG_VBLANK);
    }
    SetVBlankCallback(nullptr);
    SetHBlankCallback(nullptr);
}

// Answers FALSE only while gFieldCallback2 is still busy, and the load then calls again.
// gFieldCallback gets a single call, and with neither pointer set the default warp exit runs.
bool8 RunFieldCallback(void)
{
    if (gFieldCallback2 != nullptr)
    {
        if (!gFieldCallback2())
            return FALSE;
        // Both pointers are cleared, so a gFieldCallback set alongside is dropped and does not run
        // at a later load.
        gFieldCallback2 = nullptr;
        gFieldCallback = nullptr;
        return TRUE;
    }
    if (gFieldCallback != nullptr)
        gFieldCallback();
    else
        FieldCB_DefaultWarpExit();
    // Cleared after the call, so a new value that the callback itself stores in gFieldCallback
    // would be lost.
    gFieldCallback = nullptr;
    return TRUE;
}

// --- Test requests of the command line ---

static bool8 FieldIdleForRequests(void)
{
    return gMain.callback2 == CB2_Overworld && !ArePlayerFieldControlsLocked() && gQuestLogState == 0;
}

static u32 PlayerTrainerId(void)
{
    const u8 *id = gSaveBlock2Ptr->playerTrainerId;
    // The lowest byte comes first: bytes 0x39, 0x30, 0, 0 give 0x3039, which is 12345. Widening to
    // u32 before the shift keeps a high top byte out of the sign bit of an int.
    return (u32)id[0] | ((u32)id[1] << 8) | ((u32)id[2] << 16) | ((u32)id[3] << 24);
}

// The creatures a run asks for join the party on the first idle frame of the
// field, before the online layer's messages and requests take it.
static void GiveTestCritters(void)
{
    // Entry 0 stands for the whole list: requests are packed from the front, and the first species
    // of 0 ends them.
    if (gPcDebugGiveCritter[0].species != 0 && FieldIdleForRequests())
    {
        for (PcDebugGiveCritter &request : gPcDebugGiveCritter)
        {
            if (request.species == 0)
                break;
            // The range is checked on the full int before the casts below; 65537 cast to u16 would
            // otherwise pass as species 1.
            bool8 fits = request.species > 0 && request.species < NUM_SPECIES_INFO && request.level > 0 &&
                         request.level <= MAX_LEVEL;
            if (!fits || ScriptGiveCritter((u16)request.species, (u8)request.level, 0, 0, 0, 0) == CRITTER_CANT_GIVE)
                fprintf(stderr, "give-creature request refused: species %d, level %d\n", request.species,
                        request.level);
            // Cleared whether given or refused, so each request is tried once and the test on
            // entry 0 fails on the next frame.
            request.species = 0;
        }
    }
}

// Answers TRUE when the frame ends here.
static bool8 RunTestRequests(void)
{
    if (gPcDebugPlaySe != 0 && FieldIdleForRequests())
    {
        // The background music is stopped first, so that the requested sound is heard alone.
        sq4MPlayStop(&gMPlayInfo_BGM);
        if (!PlayRequestedSE(gPcDebugPlaySe))
            fprintf(stderr, "sound request refused: no sound effect %d\n", gPcDebugPlaySe);
        gPcDebugPlaySe = 0;
    }
    if (gPcDebugWild.species != 0)
    {
        // While a wild battle is pending and another screen is up, the rest of the frame's work in
        // CB1_Overworld is held back.
        if (gMain.callback2 != CB2_Overworld)
            return TRUE;
        // With autojoin set, the battle also waits for the connection. Until then the request
        // stays pending and the code falls through to the item and warp requests.
        if (FieldIdleForRequests() && (gPcDebugNet.autojoin == 0 || PcNetConnected()))
        {
            int species = gPcDebugWild.species;
            int level = gPcDebugWild.level;
            bool8 shiny = gPcDebugWild.shiny != 0;
            // Cleared before the check, so a refused request is reported once and an accepted one
            // cannot start a second battle. The values live on in the locals.
            gPcDebugWild.species = 0;
            if (species <= 0 || species >= NUM_SPECIES_INFO || level <= 0 || level > MAX_LEVEL)
            {
                fprintf(stderr, "wild battle request refused: species %d, level %d\n", species, level);
                return TRUE;
            }
            // The enemy party is emptied before slot 0 is filled, so nothing from an earlier
            // battle stands behind the requested creature.
            ZeroEnemyPartyCritters();
            CreateCritter(&gEnemyParty[0], (u16)species, (u8)level, CRITTER_RANDOM_IVS, shiny, PlayerTrainerId(),
                          OT_ID_PLAYER_ID, 0);
            StartScriptedWildBattle();
            return TRUE;
        }
    }
    if (gPcDebugGiveItem.item != 0 && FieldIdleForRequests())
    {
        // Both numbers must fit in 16 bits, since the casts would turn 65536 into 0. When they do
        // not fit, AddBagItem is not called at all.
        bool8 fits = gPcDebugGiveItem.item > 0 && gPcDebugGiveItem.item < 0x10000 && gPcDebugGiveItem.count > 0 &&
                     gPcDebugGiveItem.count < 0x10000;
        if (!fits || !AddBagItem((u16)gPcDebugGiveItem.item, (u16)gPcDebugGiveItem.count))
            fprintf(stderr, "give-item request refused: item %d, count %d\n", gPcDebugGiveItem.item,
                    gPcDebugGiveItem.count);
        gPcDebugGiveItem.item = 0;
    }
    // A separate flag marks the request, because map group 0 and number 0 are valid and cannot
    // mean "none".
    if (gPcDebugWarp.pending)
    {
        if (gMain.callback2 != CB2_Overworld)
            return TRUE;
        if (!ArePlayerFieldControlsLocked() && gQuestLogState == 0)
        {
            gPcDebugWarp.pending = 0;
            bool8 known = gPcDebugWarp.group >= 0 && gPcDebugWarp.num >= 0 &&
                          Overworld_GetMapHeaderByGroupAndId((u16)gPcDebugWarp.group, (u16)gPcDebugWarp.num) != nullptr;
            if (!known)
            {
                fprintf(stderr, "warp request refused: no map %d.%d\n", gPcDebugWarp.group, gPcDebugWarp.num);
                return TRUE;
            }
            SetWarpDestination((s8)gPcDebugWarp.group, (s8)gPcDebugWarp.num, -1, (s8)(u8)gPcDebugWarp.x,
                               (s8)(u8)gPcDebugWarp.y);
            DoWarp();
            ResetInitialPlayerAvatarState();
            return TRUE;
        }
    }
    return FALSE;
}

void CB1_Overworld(void)
{
    GiveTestCritters();
    Online_OverworldUpdate();
    // The requests are looked at before the callback2 test below, as some of them must end the
    // frame while another screen is up.
    if (RunTestRequests())
        return;
    if (gMain.callback2 != CB2_Overworld)
        return;
    if (QL_GetPlaybackState() == 1 || gQuestLogState == QL_STATE_PLAYBACK)
        DoCB1_Overworld_QuestLogPlayback();
    else
        DoCB1_Overworld(gMain.newKeys, gMain.heldKeys);
}

// In one frame the input leads either to a field action or to a step, not both. An action locks
// the controls, so the following frames skip this part until something unlocks them.
void DoCB1_Overworld(u16 newKeys, u16 heldKeys)
{
    QL_TryRunActions();
    UpdatePlayerAvatarTransitionState();
    FieldInput input = {};
    FieldGetPlayerInput(&input, newKeys, heldKeys);
    FieldInput_HandleCancelSignpost(&input);
    if (!ArePlayerFieldControlsLocked())
    {
        if (ProcessPlayerFieldInput(&input) == TRUE)
        {
            // Only input that led to an action is recorded here; plain steps go through
            // player_step.
            if (gQuestLogPlaybackState == 2)
                QL_RecordFieldInput(&input);
            LockPlayerFieldControls();
            DismissMapNamePopup();
        }
        else
        {
            player_step(input.dpadDirection, newKeys, heldKeys);
        }
    }
    RunQuestLogCB();
}

void DoCB1_Overworld_QuestLogPlayback(void)
{
    QL_TryRunActions();
    UpdatePlayerAvatarTransitionState();
    QL_HandleInput();
    FieldInput input = {};
    // Only the first three bytes come from the log; the rest of the input stays zero from the
    // initialiser above.
    std::memcpy(&input, gQuestLogFieldInput, 3);
    FieldInput_HandleCancelSignpost(&input);
    if (ArePlayerFieldControlsLocked())
    {
        // With the controls locked, the quest log's callback is held back until the scene is
        // ending.
        if (QuestLogScenePlaybackIsEnding() == TRUE)
            RunQuestLogCB();
    }
    else if (ProcessPlayerFieldInput(&input) == TRUE)
    {
        LockPlayerFieldControls();
        DismissMapNamePopup();
    }
    else
    {
        RunQuestLogCB();
    }
    // Emptied after use, so one logged input acts for one frame only.
    std::memset(gQuestLogFieldInput, 0, sizeof(gQuestLogFieldInput));
}

// The order matters: scripts and tasks act first, sprites and camera move next, and only then is
// the OAM buffer built from the new positions.
void OverworldBasic(void)
{
    ScriptContext_RunScript();
    RunTasks();
    AnimateSprites();
    CameraUpdate();
    SetQuestLogEvent_Arrived();
    UpdateCameraPanning();
    BuildOamBuffer();
    UpdatePaletteFade();
    UpdateTilesetAnimations();
    DoScheduledBgTilemapCopiesToVram();
}

void CB2_OverworldBasic(void)
{
    OverworldBasic();
}

void CB2_Overworld(void)
{
    bool8 fading = gPaletteFade.active != 0;
    // During a fade the blank callback is off while the frame is computed, so a vertical blank
    // that falls in the middle does not copy half-finished palettes, sprites or scroll values.
    if (fading)
        SetVBlankCallback(nullptr);
    OverworldBasic();
    if (fading)
        SetFieldVBlankCallback();
}

// --- The field screen ---

void InitOverworldBgs_NoResetHeap(void)
{
    ResetBgsAndClearDma3BusyFlags(0);
    InitBgsFromTemplates(0, sOverworldBgTemplates, 4);
    for (u8 layer = 1; layer <= 3; layer++)
        SetBgAttribute(layer, BG_ATTR_MOSAIC, 1);
    gPcBgWide = 0x0E;
    // Each buffer holds 0x1000 bytes, which is 2048 tilemap entries of 16 bits. Note the crossing:
    // layer 1 uses gBGTilemapBuffers2 and layer 2 uses gBGTilemapBuffers1.
    gBGTilemapBuffers2 = static_cast<u16 *>(AllocZeroed(0x1000));
    gBGTilemapBuffers1 = static_cast<u16 *>(AllocZeroed(0x1000));
    gBGTilemapBuffers3 = static_cast<u16 *>(AllocZeroed(0x1000));
    SetBgTilemapBuffer(1, gBGTilemapBuffers2);
    SetBgTilemapBuffer(2, gBGTilemapBuffers1);
    SetBgTilemapBuffer(3, gBGTilemapBuffers3);
    InitStandardTextBoxWindows();
    InitTextBoxGfxAndPrinters();
    InitFieldMessageBox();
}

void ResetScreenForMapLoad(void)
{
    // The display goes off first, so the clearing of palettes, video memory and sprites is not
    // seen.
    SetGpuReg(REG_OFFSET_DISPCNT, 0);
    ScanlineEffect_Stop();
    // The first two bytes, the backdrop colour, are left as they are.
    DmaClear16(3, gPcPltt + 2, PC_PLTT_SIZE - 2);
    // Every pass clears a full 0x1000 bytes, so PC_VRAM_SIZE has to be a multiple of that.
    for (u32 at = 0; at < PC_VRAM_SIZE; at += 0x1000)
        DmaFill16(3, 0, gPcVram + at, 0x1000);
    ResetOamRange(0, 128);
    LoadOam();
}

void InitOverworldBgs(void)
{
    // The heap reset has to come before the tilemap buffers are allocated at the end; every
    // earlier heap pointer is void after it.
    MoveSaveBlocks_ResetHeap();
    ResetScreenForMapLoad();
    InitOverworldBgs_NoResetHeap();
}

void CleanupOverworldWindowsAndTilemaps(void)
{
    FreeAllOverworldWindowBuffers();
    Free(gBGTilemapBuffers3);
    Free(gBGTilemapBuffers2);
    Free(gBGTilemapBuffers1);
    // Nulling the pointers keeps later code from using or freeing the old buffers.
    gBGTilemapBuffers3 = gBGTilemapBuffers2 = gBGTilemapBuffers1 = nullptr;
}

void InitOverworldGraphicsRegisters(void)
{
    ClearScheduledBgCopiesToVram();
    ResetTempTileDataBuffers();
    SetGpuReg(REG_OFFSET_MOSAIC, 0);
    // Inside either window all four backgrounds and the sprites show; outside, 0x0101 leaves only
    // background 0.
    SetGpuReg(REG_OFFSET_WININ, 0x1F1F);
    SetGpuReg(REG_OFFSET_WINOUT, 0x0101);
    SetGpuReg(REG_OFFSET_WIN0H, 0x00FF);
    SetGpuReg(REG_OFFSET_WIN0V, 0x00FF);
    SetGpuReg(REG_OFFSET_WIN1H, 0xFFFF);
    SetGpuReg(REG_OFFSET_WIN1V, 0xFFFF);
    SetGpuReg(REG_OFFSET_BLDCNT, 0x1040);
    // The low byte, 13, weighs the first blend target and the high byte, 7, the second, both in
    // sixteenths.
    SetGpuReg(REG_OFFSET_BLDALPHA, 0x070D);
    ScheduleBgCopyTilemapToVram(1);
    ScheduleBgCopyTilemapToVram(2);
    ScheduleBgCopyTilemapToVram(3);
    // 0x7060 turns on sprites and both windows but none of the background bits 8 to 11. ShowBg
    // therefore has to follow this write, or the layers would be switched off again.
    SetGpuReg(REG_OFFSET_DISPCNT, 0x7060);
    for (u8 layer = 0; layer < 4; layer++)
    {
        ShowBg(layer);
        ChangeBgX(layer, 0, BG_COORD_SET);
        ChangeBgY(layer, 0, BG_COORD_SET);
    }
}

void InitCurrentFlashLevelScanlineEffect(void)
{
    u8 flashLevel = gSaveBlock1Ptr->flashLevel;
    if (flashLevel == 0)
        return;
    // The buffer is filled before the effect starts, since the effect feeds window 0's horizontal
    // edges from it line by line. Level 0 needs no effect and returns above.
    WriteFlashScanlineEffectBuffer(flashLevel);
    ScanlineEffectParams params = {&gPcIo[REG_OFFSET_WIN0H], 0xA2600001, 1, 0};
    ScanlineEffect_SetParams(params);
}

// Does in a single call what the stepped loads spread over several, from the flash effect to the
// tileset animations.
void InitViewGraphics(void)
{
    InitCurrentFlashLevelScanlineEffect();
    InitOverworldGraphicsRegisters();
    move_tilemap_camera_to_upper_left_corner();
    const MapLayout *layout = GetCurrentMapLayoutChecked();
    CopyMapTilesetsToVram(layout);
    LoadMapTilesetPalettes(layout);
    DrawWholeMapView();
    InitTilesetAnimations();
}

// The resets come first, so they cannot wipe tasks or sprites made by the later calls. The map's
// resume script runs last, when the camera, weather and field tasks are ready. In a link the field
// tasks are not set up.
void ResumeMap(bool8 inLink)
{
    ResetTasks();
    ResetSpriteData();
    ResetPaletteFade();
    ScanlineEffect_Clear();
    ResetAllPicSprites();
    ResetCameraUpdateInfo();
    InstallCameraPanAheadCallback();
    InitObjectEventPalettes(inLink ? 1 : 0);
    FieldEffectActiveListClear();
    StartWeather();
    ResumePausedWeather();
    if (!inLink)
        SetUpFieldTasks();
    RunOnResumeMapScript();
}

static void InitObjectEventsWithoutPlayer(void)
{
    gTotalCameraPixelOffsetX = 0;
    gTotalCameraPixelOffsetY = 0;
    ResetObjectEvents();
}

// Places the avatar at the camera focus, then spawns the map's objects, and runs the warp script
// last so that it finds them all present.
void InitObjectEventsLocal(void)
{
    InitObjectEventsWithoutPlayer();
    u16 x, y;
    GetCameraFocusCoords(&x, &y);
    const InitialPlayerAvatarState *state = GetInitialPlayerAvatarState();
    InitPlayerAvatar((s16)x, (s16)y, state->direction, gSaveBlock2Ptr->playerGender);
    SetPlayerAvatarTransitionFlags(state->transitionFlags);
    // The initial state serves one load only. It is reset after the direction and the transition
    // flags have both been read through the pointer.
    ResetInitialPlayerAvatarState();
    TrySpawnObjectEvents(0, 0);
    TryRunOnWarpIntoMapScript();
}

// Makes no local avatar; LoadMapInStepsLink spawns the link players straight afterwards.
void InitObjectEventsLink(void)
{
    InitObjectEventsWithoutPlayer();
    TrySpawnObjectEvents(0, 0);
    TryRunOnWarpIntoMapScript();
}

void ReloadObjectsAndRunReturnToFieldMapScript(void)
{
    SpawnObjectEventsOnReturnToField(0, 0);
    RunOnReturnToFieldMapScript();
}

// The camera follows the avatar: its object is the tracked one (its steps
// stop where the camera cannot go), and the camera's callback its sprite.
void SetCameraToTrackPlayer(void)
{
    // Without an avatar object the flag is skipped, but the camera callback is still set up.
    if (ObjectEvent *avatar = PlayerAvatarObject())
        avatar->trackedByCamera = TRUE;
    InitCameraUpdateCallback(gPlayerAvatar.spriteId);
}

// Follows the sprite only and, unlike SetCameraToTrackPlayer, leaves the trackedByCamera flag
// alone.
void SetCameraToTrackGuestPlayer(void)
{
    InitCameraUpdateCallback(gPlayerAvatar.spriteId);
}

void SetCameraToTrackGuestPlayer_2(void)
{
    InitCameraUpdateCallback(gPlayerAvatar.spriteId);
}

// Gives each player in a link room a different column: with the focus at x 10, player 0 stays at
// 10 and player 3 gets 13. It has to run before the link players are spawned.
void OffsetCameraFocusByLinkPlayerId(void)
{
    u16 x, y;
    GetCameraFocusCoords(&x, &y);
    SetCameraFocusCoords((u16)(x + gLocalLinkPlayerId), y);
}
