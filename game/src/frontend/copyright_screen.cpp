// The copyright screen: 140 frames of the notice faded in from white, the
// fade to black, then on the first pass the boot steps (globals reset, save
// loaded, defaults for a missing or damaged save, the cry output, the travel
// layer's turn) and the hand-over to the cinematic.
#include "frontend/copyright_screen.h"

#include "frontend/intro.h"
#include "frontend/new_game.h"
#include "gfx/gpu_regs.h"
#include "gfx/palette.h"
#include "gfx/scanline_effect.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "link/link.h"
#include "link/link_boot.h"
#include "system/bios.h"
#include "system/main.h"
#include "system/save.h"
#include "system/save_blocks.h"
#include "system/sound_driver.h"
#include "travel.h"
#include "vnt/dma.h"
#include "vnt/hardware.h"
#include "vnt/io_reg.h"

PC_ASSET_DATA(u32, sCopyright_Gfx, COPYRIGHT_GFX_CAPACITY / 4);
PC_ASSET_DATA(u32, sCopyright_Map, COPYRIGHT_MAP_CAPACITY / 4);
PC_ASSET_DATA(u16, sCopyright_Pal, 16);

#define COPYRIGHT_STATE_FADE_OUT COPYRIGHT_NOTICE_FRAMES   // 140: start the fade to black
#define COPYRIGHT_STATE_WAIT_FADE 141
#define COPYRIGHT_STATE_HAND_OVER 142

#define COPYRIGHT_MAP_OFFSET 0x3800   // screen block 7
#define COPYRIGHT_BG0CNT 0x0700       // screen block 7, character block 0, priority 0
#define COPYRIGHT_DISPCNT 0x0140      // BG0 on, one-dimensional sprite tiles

#define SAVE_NORMAL 0

// The console link boot service's status: 0 idle, 1 a boot in progress. The
// service is empty here, so it stays 0.
static u8 sLinkBootStatus;

void VBlankCB_Copyright(void)
{
    LoadOam();
    ProcessSpriteCopyRequests();
    TransferPlttBuffer();
}

void SerialCB_CopyrightScreen(void)
{
    TesserLinkBoot_HandleSerialInterrupt();
}

void LoadCopyrightGraphics(u16 charBase, u16 screenBase, u16 paletteOffset)
{
    LZ77UnCompVram(sCopyright_Gfx, gPcVram + charBase);
    LZ77UnCompVram(sCopyright_Map, gPcVram + screenBase);
    LoadPalette(sCopyright_Pal, paletteOffset, sizeof(sCopyright_Pal));
}

static void SetUpCopyrightGraphics(void)
{
    SetVBlankCallback(nullptr);
    SetGpuReg(REG_OFFSET_BLDCNT, 0);
    SetGpuReg(REG_OFFSET_BLDALPHA, 0);
    SetGpuReg(REG_OFFSET_BLDY, 0);
    *(vu16 *)gPcPltt = RGB_WHITE;   // the backdrop
    SetGpuReg(REG_OFFSET_DISPCNT, 0);
    SetGpuReg(REG_OFFSET_BG0HOFS, 0);
    SetGpuReg(REG_OFFSET_BG0VOFS, 0);
    DmaFill16(3, 0, gPcVram, PC_VRAM_SIZE / 2);
    DmaFill16(3, 0, gPcVram + PC_VRAM_SIZE / 2, PC_VRAM_SIZE / 2);
    DmaFill32(3, 0, gPcOam, PC_OAM_SIZE);
    DmaFill16(3, 0, gPcPltt + 2, PC_PLTT_SIZE - 2);
    ResetPaletteFade();
    LoadCopyrightGraphics(0, COPYRIGHT_MAP_OFFSET, 0);
    ScanlineEffect_Stop();
    ResetTasks();
    ResetSpriteData();
    FreeAllSpritePalettes();
    BeginNormalPaletteFade(PALETTES_ALL, 0, 16, 0, 0xFFFF);
    SetGpuReg(REG_OFFSET_BG0CNT, COPYRIGHT_BG0CNT);
    EnableInterrupts(INTR_FLAG_VBLANK);
    SetVBlankCallback(VBlankCB_Copyright);
    SetGpuReg(REG_OFFSET_DISPCNT, COPYRIGHT_DISPCNT);
    SetSerialCallback(SerialCB_CopyrightScreen);
    TesserLinkBoot_Init();
    sLinkBootStatus = 0;
}

bool8 SetUpCopyrightScreen(void)
{
    switch (gMain.state)
    {
    case 0:
        SetUpCopyrightGraphics();
        [[fallthrough]];
    default:   // the notice's frames
        UpdatePaletteFade();
        gMain.state++;
        TesserLinkBoot_Main();
        break;
    case COPYRIGHT_STATE_FADE_OUT:
        TesserLinkBoot_Main();
        if (sLinkBootStatus != 1)
        {
            BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 16, RGB_BLACK);
            gMain.state++;
        }
        break;
    case COPYRIGHT_STATE_WAIT_FADE:
        UpdatePaletteFade();
        if (gPaletteFade.active)
            break;
        gMain.state++;
        if (sLinkBootStatus == 0)
        {
            TesserLinkBoot_Quit();
            SetSerialCallback(SerialCB);
        }
        return FALSE;
    case COPYRIGHT_STATE_HAND_OVER:
        ResetSerial();
        SetMainCallback2(CB2_WaitFadeBeforeSetUpIntro);
        break;
    }
    return TRUE;
}

void CB2_WaitFadeBeforeSetUpIntro(void)
{
    UpdatePaletteFade();
    if (!gPaletteFade.active)
        SetMainCallback2(CB2_SetUpIntro);
}

void CB2_InitCopyrightScreenAfterBootup(void)
{
    if (SetUpCopyrightScreen())
        return;
    ResetMenuAndCritterGlobals();
    Save_ResetSaveCounters();
    LoadGameSave(SAVE_NORMAL);
    if ((gSaveFileStatus & ~2) == 0)   // no save, or both slots damaged
        Sav2_ClearSetDefault();
    SetCritterCryStereo(gSaveBlock2Ptr->optionsSound);
    PcTravelBoot();
}

void CB2_InitCopyrightScreenAfterTitleScreen(void)
{
    SetUpCopyrightScreen();
}
