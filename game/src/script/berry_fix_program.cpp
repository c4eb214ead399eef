// The berry fix screen: three instruction pictures, then the cable transfer
// of a small program, ending in a success picture and a soft reset or an
// error picture that starts over.
#include "script/berry_fix_program.h"

#include "gfx/gpu_regs.h"
#include "gfx/scanline_effect.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "script/help_system.h"
#include "system/bios.h"
#include "system/main.h"
#include "system/sound_driver.h"
#include "vnt/dma.h"
#include "vnt/hardware.h"

// Runs a cable-transfer screen as a single task. CB2_InitBerryFixProgram clears the display and
// sprite state, creates the task and installs CB2_BerryFix, which then keeps running it. The task
// steps through tState: A presses move past the first pictures, a link client has to stay present
// for a while, and then the program image is sent while LinkBootMain is polled. SetScene redraws
// the layer at each change of picture. An error leads back to the first picture, a success to a
// soft reset.
#define BERRY_FIX_PALETTE_BYTES (BERRY_FIX_PALETTE_COLORS * 2)
#define BERRY_FIX_SCREEN_BLOCK 31
// Screen blocks are 0x800 bytes each, so block 31 starts at 31 * 0x800 = 0xF800.
#define BERRY_FIX_TILEMAP_OFFSET (BERRY_FIX_SCREEN_BLOCK * 0x800)
#define BERRY_FIX_BG0CNT 0x1F00      // screen block 31, character block 0
#define BERRY_FIX_DISPCNT 0x0100     // layer 0 only
#define BERRY_FIX_PROBE_FRAMES 180   // frames a client must answer before sending

PC_ASSET_DATA(BerryFixGraphic, sBerryFixGraphics, BERRY_FIX_SCENE_COUNT);
PC_ASSET_ADDRS(sBerryFixGraphics, offsetof(BerryFixGraphic, gfx), sizeof(BerryFixGraphic));
PC_ASSET_ADDRS(sBerryFixGraphics, offsetof(BerryFixGraphic, tilemap), sizeof(BerryFixGraphic));
PC_ASSET_ADDRS(sBerryFixGraphics, offsetof(BerryFixGraphic, palette), sizeof(BerryFixGraphic));
PC_ASSET_DATA(u8, gBerryFixProgramImage, BERRY_FIX_IMAGE_SIZE);

MultiBootParam gLinkbootParam;
const u8 *gLinkbootStart;
u32 gLinkbootSize;
s32 gLinkbootStatus;

enum
{
    STATE_FIRST_SCENE,
    STATE_WAIT_FIRST,
    STATE_WAIT_INSTRUCTION_1,
    STATE_IDLE,
    STATE_INIT_TRANSFER,
    STATE_WAIT_CLIENT,
    STATE_TRANSFERRING,
    STATE_SUCCESS,
    STATE_WAIT_RESET,
    STATE_ERROR,
    STATE_WAIT_RESTART,
};

#define tState data[0]
#define tFrames data[1]

void CB2_InitBerryFixProgram(void)
{
    // All interrupts go off first and only the vertical blank comes back on, with its callback
    // removed, so no earlier screen's handler runs while video memory and palettes are being
    // zeroed.
    DisableInterrupts(0xFFFF);
    EnableInterrupts(INTR_FLAG_VBLANK);
    sq4SoundVSyncOff();
    SetVBlankCallback(nullptr);
    DmaFill32(3, 0, gPcVram, PC_VRAM_SIZE);
    DmaFill32(3, 0, gPcPltt, PC_PLTT_SIZE);
    ResetSpriteData();
    ResetTasks();
    ScanlineEffect_Stop();
    gHelpSystemEnabled = FALSE;
    u8 taskId = CreateTask(Task_BerryFixMain, 0);
    gTasks[taskId].tState = STATE_FIRST_SCENE;
    SetMainCallback2(CB2_BerryFix);
}

void CB2_BerryFix(void)
{
    RunTasks();
}

void SetScene(s32 scene)
{
    // The layers are switched off before video memory is rewritten and come back on in the last
    // step, so a half-unpacked picture is not shown. A scene number outside the table loads
    // nothing and leaves the old picture's data in place.
    SetGpuReg(REG_OFFSET_DISPCNT, 0);
    SetGpuReg(REG_OFFSET_BG0HOFS, 0);
    SetGpuReg(REG_OFFSET_BG0VOFS, 0);
    SetGpuReg(REG_OFFSET_BLDCNT, 0);
    if (scene >= 0 && scene < BERRY_FIX_SCENE_COUNT)
    {
        const BerryFixGraphic &graphic = sBerryFixGraphics[scene];
        // A scene part that names no place is left out; the decompressions
        // stop at the end of their places.
        if (const void *gfx = PcPtrAt(graphic.gfx))
            LZ77UnCompVram(gfx, gPcVram);
        if (const void *tilemap = PcPtrAt(graphic.tilemap))
            LZ77UnCompVram(tilemap, gPcVram + BERRY_FIX_TILEMAP_OFFSET);
        if (const void *palette = PcPtrAtChecked(graphic.palette, BERRY_FIX_PALETTE_BYTES))
            CpuSet(palette, gPcPltt, CPU_SET_16BIT | BERRY_FIX_PALETTE_COLORS);
    }
    SetGpuReg(REG_OFFSET_BG0CNT, BERRY_FIX_BG0CNT);
    SetGpuReg(REG_OFFSET_DISPCNT, BERRY_FIX_DISPCNT);
}

static bool8 PressedA(void)
{
    return (gMain.newKeys & A_BUTTON) != 0;
}

void Task_BerryFixMain(u8 taskId)
{
    Task &task = gTasks[taskId];
    switch (task.tState)
    {
    case STATE_FIRST_SCENE:
        SetScene(BERRY_FIX_SCENE_FIRST);
        task.tState = STATE_WAIT_FIRST;
        break;
    case STATE_WAIT_FIRST:
        if (PressedA())
        {
            SetScene(BERRY_FIX_SCENE_INSTRUCTION_1);
            task.tState = STATE_WAIT_INSTRUCTION_1;
        }
        break;
    case STATE_WAIT_INSTRUCTION_1:
        if (PressedA())
        {
            SetScene(BERRY_FIX_SCENE_INSTRUCTION_2);
            // No A press is awaited on the second instruction picture: the transfer is set up on
            // the task's next run, and clients are looked for while the picture is still shown.
            task.tState = STATE_INIT_TRANSFER;
        }
        break;
    case STATE_INIT_TRANSFER:
        gLinkbootStart = gBerryFixProgramImage;
        gLinkbootSize = BERRY_FIX_IMAGE_SIZE;
        gLinkbootParam.masterp = gLinkbootStart;
        gLinkbootParam.server_type = 0;
        LinkBootInit(&gLinkbootParam);
        task.tFrames = 0;
        task.tState = STATE_WAIT_CLIENT;
        break;
    case STATE_WAIT_CLIENT:
        gLinkbootStatus = LinkBootMain(&gLinkbootParam);
        if (gLinkbootParam.probe_count == 0 && (gLinkbootParam.response_bit & LINKBOOT_FIRST_CLIENT) && (gLinkbootParam.client_bit & LINKBOOT_FIRST_CLIENT))
        {
            // The count restarts whenever the client is missing for one run. With a limit of 180,
            // sending starts on the 181st run in a row that sees the client.
            if (++task.tFrames > BERRY_FIX_PROBE_FRAMES)
            {
                SetScene(BERRY_FIX_SCENE_TRANSFER);
                // The header is not part of this block: the start is moved past it and the length
                // shortened by the same amount, so both must change together. The master pointer
                // set in STATE_INIT_TRANSFER still names the whole image.
                LinkBootStartMaster(&gLinkbootParam, gLinkbootStart + BERRY_FIX_IMAGE_HEADER_SIZE,
                                    (s32)(gLinkbootSize - BERRY_FIX_IMAGE_HEADER_SIZE), 4, 1);
                task.tState = STATE_TRANSFERRING;
            }
        }
        else
        {
            task.tFrames = 0;
        }
        break;
    case STATE_TRANSFERRING:
        gLinkbootStatus = LinkBootMain(&gLinkbootParam);
        // Completion is tested before the client bit, so a client that drops out of client_bit
        // once the transfer is complete still counts as a success.
        if (LinkBootCheckComplete(&gLinkbootParam))
        {
            SetScene(BERRY_FIX_SCENE_SUCCESS);
            task.tState = STATE_SUCCESS;
        }
        else if (!(gLinkbootParam.client_bit & LINKBOOT_FIRST_CLIENT))
        {
            task.tState = STATE_ERROR;
        }
        break;
    case STATE_SUCCESS:
        task.tState = STATE_WAIT_RESET;
        break;
    case STATE_WAIT_RESET:
        if (PressedA())
        {
            DestroyTask(taskId);
            DoSoftReset();
        }
        break;
    case STATE_ERROR:
        SetScene(BERRY_FIX_SCENE_ERROR);
        task.tState = STATE_WAIT_RESTART;
        break;
    case STATE_WAIT_RESTART:
        if (PressedA())
            task.tState = STATE_FIRST_SCENE;
        break;
    default:   // STATE_IDLE
        break;
    }
}
