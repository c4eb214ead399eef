// The credits' scroll scenes: loading a scene's map, the field camera's
// scripted pan and the scenes' own main callback.
#include "overworld/overworld.h"

#include "field/field_effect.h"
#include "field/field_weather.h"
#include "gfx/palette.h"
#include "gfx/scanline_effect.h"
#include "gfx/text_boxes.h"
#include "overworld/field_camera.h"
#include "overworld/field_tasks.h"
#include "overworld/tileset_anims.h"
#include "party/pic_sprites.h"
#include "script/script.h"

#include "overworld_internal.h"

// Loads a map for a credits scene and then pans the field camera over it from a list of commands.
// Overworld_DoScrollSceneForCredits is called repeatedly with the caller's state counter until it
// answers TRUE, and keeps the script in these statics, where CameraCB_CreditsPan reads it later.
// The map load counts its steps in gMain.state, apart from the scene's own counter. Once
// installed, the pan works through the commands until it removes itself; the fade command also
// starts a task that hands over to CB2_LoadMap.
static const CreditsOverworldCmd *sCreditsOverworld_Script;
static s16 sCreditsOverworld_CmdIndex;
static s16 sCreditsOverworld_CmdLength;
static u32 sCreditsOverworld_CmdCount;

// --- Credits scroll scenes ---

#define CREDITS_CMD_END_FB 0xFB
#define CREDITS_CMD_SKIP_FC 0xFC
#define CREDITS_CMD_END_FD 0xFD
#define CREDITS_CMD_SKIP_FE 0xFE
#define CREDITS_CMD_FADE_FF 0xFF

static void Task_OvwldCredits_WaitFade(u8 taskId)
{
    if (gPaletteFade.active)
        return;
    // The windows and tilemap buffers are still on show during the fade, so they are freed only
    // once it is over.
    CleanupOverworldWindowsAndTilemaps();
    SetMainCallback2(CB2_LoadMap);
    DestroyTask(taskId);
}

void Task_OvwldCredits_FadeOut(u8 taskId)
{
    BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 16, RGB_BLACK);
    gTasks[taskId].func = Task_OvwldCredits_WaitFade;
}

static void StopCreditsPan(CameraObject *camera)
{
    camera->movementSpeedX = 0;
    camera->movementSpeedY = 0;
    camera->callback = nullptr;
}

// Each call is one step of the pan. A command of length 3 lasts three calls: the call that reads
// it sets 3 and leaves 2, the next two bring it to 0, and the one after that reads the next
// command.
void CameraCB_CreditsPan(CameraObject *camera)
{
    const CreditsOverworldCmd *script = sCreditsOverworld_Script;
    if (script == nullptr)
    {
        StopCreditsPan(camera);
        return;
    }
    if (sCreditsOverworld_CmdLength == 0)
    {
        sCreditsOverworld_CmdIndex++;
        // A script that runs past its place ends the pan.
        if ((u32)sCreditsOverworld_CmdIndex >= sCreditsOverworld_CmdCount)
        {
            StopCreditsPan(camera);
            return;
        }
        const CreditsOverworldCmd &cmd = script[sCreditsOverworld_CmdIndex];
        // unk_0 is both the command code and the horizontal speed, so the values 251 to 255 (0xFB
        // to 0xFF) cannot be used as speeds.
        switch (cmd.unk_0)
        {
        case CREDITS_CMD_END_FB:
        case CREDITS_CMD_END_FD:
            StopCreditsPan(camera);
            return;
        case CREDITS_CMD_SKIP_FC:
        case CREDITS_CMD_SKIP_FE:
            // The length stays 0, so the next call moves on to the following command; a skip costs
            // one call and leaves the speeds as they were.
            return;
        case CREDITS_CMD_FADE_FF:
            StopCreditsPan(camera);
            CreateTask(Task_OvwldCredits_FadeOut, 0);
            return;
        default:
            camera->movementSpeedX = cmd.unk_0;
            camera->movementSpeedY = cmd.unk_2;
            sCreditsOverworld_CmdLength = cmd.unk_4;
            break;
        }
    }
    else if (script[sCreditsOverworld_CmdIndex].unk_0 == CREDITS_CMD_FADE_FF)
    {
        camera->movementSpeedX = 0;
        camera->movementSpeedY = 0;
    }
    sCreditsOverworld_CmdLength--;
}

bool8 FieldCB2_Credits_WaitFade(void)
{
    return gPaletteFade.active ? TRUE : FALSE;
}

// Unlike ResumeMap, these steps do not call the resets of tasks, sprite data and palette fade, and
// the heap is kept, because the credits go on running around the load. No step here spawns object
// events.
bool8 MapLdr_Credits(void)
{
    u8 *state = &gMain.state;
    switch (*state)
    {
    case 0:
        InitOverworldBgs_NoResetHeap();
        LoadMapFromWarp(FALSE);
        (*state)++;
        break;
    case 1:
        ScanlineEffect_Clear();
        ResetAllPicSprites();
        ResetCameraUpdateInfo();
        InstallCameraPanAheadCallback();
        FieldEffectActiveListClear();
        StartWeather();
        ResumePausedWeather();
        SetUpFieldTasks();
        RunOnResumeMapScript();
        (*state)++;
        break;
    case 2:
        LoadFlashAndGraphicsRegisters();
        (*state)++;
        break;
    case 3:
        move_tilemap_camera_to_upper_left_corner();
        (*state)++;
        break;
    case 4:
        return LoadTilesetStep(state, 0);
    case 5:
        return LoadTilesetStep(state, 1);
    case 6:
        return LoadTilesetStep(state, 2);
    case 7:
        DrawWholeMapView();
        (*state)++;
        break;
    case 8:
        InitTilesetAnimations();
        // Palette transfers were turned off before the load began and resume only now that the
        // palettes and the map view are in place.
        gPaletteFade.bufferTransferDisabled = FALSE;
        FadeSelectedPals(0, 0, 0x3FFFFFFF);
        (*state)++;
        break;
    default:
        return TRUE;
    }
    return FALSE;
}

static bool8 SetUpScrollSceneForCredits(u8 *state)
{
    const CreditsOverworldCmd *script = sCreditsOverworld_Script;
    switch (*state)
    {
    case 0:
        sCreditsOverworld_CmdIndex = 0;
        sCreditsOverworld_CmdLength = 0;
        (*state)++;
        return FALSE;
    case 1:
        // The counter stays at 1 here, and the caller gets TRUE although no map was loaded and no
        // pan installed.
        if (script == nullptr || sCreditsOverworld_CmdCount < 2)
            return TRUE;
        // The first two entries are a header, not pan commands. Entry 0 holds the map group and
        // number in unk_2 and unk_4; entry 1 holds x and y in unk_0 and unk_2, and in unk_4 the
        // number of pan calls that pass before entry 2 is read.
        SetWarpDestination((s8)script[0].unk_2, (s8)script[0].unk_4, -1, (s8)script[1].unk_0, (s8)script[1].unk_2);
        sCreditsOverworld_CmdLength = script[1].unk_4;
        sCreditsOverworld_CmdIndex = 1;
        ApplyCurrentWarp();
        LoadCurrentMapData();
        SetPlayerCoordsFromWarp();
        gPaletteFade.bufferTransferDisabled = TRUE;
        ScriptContext_Init();
        UnlockPlayerFieldControls();
        // MapLdr_Credits counts from here in the next state; a leftover value would make it skip
        // steps.
        gMain.state = 0;
        SetMainCallback1(nullptr);
        gFieldCallback2 = FieldCB2_Credits_WaitFade;
        (*state)++;
        return FALSE;
    case 2:
        if (MapLdr_Credits())
            (*state)++;
        return FALSE;
    case 3:
        gFieldCamera.callback = CameraCB_CreditsPan;
        SetFieldVBlankCallback();
        *state = 0;
        return TRUE;
    default:
        return TRUE;
    }
}

bool8 Overworld_DoScrollSceneForCredits(u8 *state, const CreditsOverworldCmd *script, u32 scriptLength, u8 tintMode)
{
    sCreditsOverworld_Script = script;
    sCreditsOverworld_CmdCount = script != nullptr ? scriptLength : 0;
    gGlobalFieldTintMode = tintMode;
    return SetUpScrollSceneForCredits(state);
}

void Overworld_CreditsMainCB(void)
{
    // Read once at the top, because UpdatePaletteFade below may end the fade; the callback taken
    // away must still be put back in that frame.
    bool8 fading = gPaletteFade.active != 0;
    if (fading)
        SetVBlankCallback(nullptr);
    RunTasks();
    AnimateSprites();
    CameraUpdateNoObjectRefresh();
    UpdateCameraPanning();
    BuildOamBuffer();
    UpdatePaletteFade();
    UpdateTilesetAnimations();
    DoScheduledBgTilemapCopiesToVram();
    if (fading)
        SetFieldVBlankCallback();
}
