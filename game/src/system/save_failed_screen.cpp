// The save-failed overlay: driven from the game loop's callback dispatcher
// while the screen under it is frozen (its callbacks do not run, its tiles,
// registers, palettes and text colours are stored and restored).
#include "system/save_failed_screen.h"

#include <cstring>

#include "gfx/dma3_manager.h"
#include "gfx/gpu_regs.h"
#include "gfx/text_printer.h"
#include "pc_flash.h"
#include "script/help_system.h"
#include "system/decompress.h"
#include "system/main.h"
#include "system/save.h"
#include "system/sound_driver.h"
#include "vnt/dma.h"
#include "vnt/hardware.h"
#include "vnt/io_reg.h"

// Shows a message over the frozen screen while it wipes the damaged flash sectors and repeats the
// save. DoSaveFailedScreen raises a flag and keeps the save type; RunSaveFailedScreen then does
// one step per call, from storing the old screen through the retry and the wait for A to restoring
// it. The text tiles and the tile map share gDecompressionBuffer, so its former contents are lost.
PC_ASSET_DATA(u16, sSaveFailedScreenPals, 16);
PC_ASSET_DATA(u8, gText_SaveFailedCheckingBackup, SAVE_FAILED_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_SaveCompletePressA, SAVE_FAILED_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_BackupMemoryDamaged, SAVE_FAILED_TEXT_CAPACITY);

#define TEXT_AREA_BYTES (SAVE_FAILED_TEXT_TILES * 32)
#define MAP_OFFSET 0xF800
// Tile 0 stays blank, because every map entry outside the text area refers to it.
#define TEXT_TILES_OFFSET (HELP_MAP_TILES_OFFSET + 0x20)   // tile 1 onward
#define WIPE_ATTEMPTS 130
#define WIPE_PASSES 3
#define VOLUME_HALF 0x80
#define VOLUME_FULL 0x100
#define ALL_TRACKS 0xFFFF

// The map lies directly behind the text tiles, so both together must fit in the buffer.
static_assert(TEXT_AREA_BYTES + SAVE_FAILED_MAP_ENTRIES * 2 <= DECOMPRESSION_BUFFER_SIZE);

static bool32 sIsInSaveFailedScreen;
static u8 sSaveType;
static u8 sSaveFailedScreenState;
static u8 sSectorReadBack[SECTOR_SIZE];

static u8 *TextArea(void)
{
    return gDecompressionBuffer;
}

static u16 *MapArea(void)
{
    return reinterpret_cast<u16 *>(gDecompressionBuffer + TEXT_AREA_BYTES);
}

void SetNotInSaveFailedScreen(void)
{
    sIsInSaveFailedScreen = FALSE;
}

void DoSaveFailedScreen(u8 saveType)
{
    sIsInSaveFailedScreen = TRUE;
    sSaveType = saveType;
}

static void PrintOverlayText(const u8 *text)
{
    GenerateFontHalfRowLookupTable(2, 1, 3);
    memset(TextArea(), 0x11, TEXT_AREA_BYTES);
    HelpSystemRenderText(2, TextArea(), text, 2, 2, 28, 10);
    RequestDma3Copy(TextArea(), gPcVram + TEXT_TILES_OFFSET, TEXT_AREA_BYTES, 1);
}

// Numbers the 28 by 10 text tiles row by row from 1, starting at map row 5, column 1. The first
// entry is map[161] = 1 and the last map[476] = 280.
static void LayOutTextTiles(void)
{
    u16 *map = MapArea();
    for (u16 r = 0; r < 10; r++)
        for (u16 c = 1; c <= 28; c++)
            map[(5 + r) * 32 + c] = (u16)(28 * r + c);
}

static void ClearPalettes(void)
{
    memset(gPcPltt, 0, PC_PLTT_SIZE);
}

// Programs every byte of the sector to 0 until it reads back as all 0.
static bool8 WipeSector(u16 sector)
{
    // Gives up after 130 rounds; a sector with a byte that still does not read back as 0 is then
    // taken as beyond repair.
    for (u32 attempt = 0; attempt < WIPE_ATTEMPTS; attempt++)
    {
        for (u32 offset = 0; offset < SECTOR_SIZE; offset++)
            ProgramFlashByte(sector, offset, 0);
        ReadFlash(sector, 0, sSectorReadBack, SECTOR_SIZE);
        bool8 clean = TRUE;
        for (u32 offset = 0; offset < SECTOR_SIZE && clean; offset++)
            clean = sSectorReadBack[offset] == 0;
        if (clean)
            return TRUE;
    }
    return FALSE;
}

// Each pass wipes the sectors marked as damaged and repeats the whole save, whose successful
// writes clear the marks. One sector that cannot be wiped ends the attempt at once.
static bool8 TryWipeDamagedSectors(void)
{
    for (u32 pass = 0; pass < WIPE_PASSES; pass++)
    {
        if (gDamagedSaveSectors == 0)
            return TRUE;
        for (u16 sector = 0; sector < SECTORS_COUNT; sector++)
            if ((gDamagedSaveSectors & (1u << sector)) && !WipeSector(sector))
                return FALSE;
        // Calls HandleSavingData directly, since TrySavingData would request this screen again on
        // failure.
        HandleSavingData(sSaveType);
        if (gDamagedSaveSectors == 0)
            return TRUE;
    }
    return FALSE;
}

bool8 RunSaveFailedScreen(void)
{
    // Returns FALSE only when idle with no request. The closing step still returns TRUE, so the
    // frozen screen gets no turn in that call.
    switch (sSaveFailedScreenState)
    {
    case 0:
        if (!sIsInSaveFailedScreen)
            return FALSE;
        sq4MPlayVolumeControl(&gMPlayInfo_BGM, ALL_TRACKS, VOLUME_HALF);
        SaveCallbacks();
        // The frozen screen's blank-timed transfers stop with its callbacks.
        DmaStop(0);
        sSaveFailedScreenState = 1;
        break;
    case 1:
        // The old state must be stored before the palettes are cleared and the display is switched
        // off, or the cleared values would be restored at the end.
        SaveMapTiles();
        SaveMapGPURegs();
        SaveMapTextColors();
        ClearPalettes();
        SetGpuReg(REG_OFFSET_DISPCNT, 0);
        sSaveFailedScreenState = 2;
        break;
    case 2:
        RequestDma3Fill(0, gPcVram + HELP_MAP_TILES_OFFSET, HELP_MAP_TILES_SIZE, 1);
        RequestDma3Copy(sSaveFailedScreenPals, gPcPltt, sizeof(sSaveFailedScreenPals), 0);
        sSaveFailedScreenState = 3;
        break;
    case 3:
        memset(MapArea(), 0, SAVE_FAILED_MAP_ENTRIES * 2);
        RequestDma3Copy(MapArea(), gPcVram + MAP_OFFSET, SAVE_FAILED_MAP_ENTRIES * 2, 0);
        PrintOverlayText(gText_SaveFailedCheckingBackup);
        LayOutTextTiles();
        sSaveFailedScreenState = 4;
        break;
    case 4:
        SetGpuReg(REG_OFFSET_BLDCNT, 0);
        SetGpuReg(REG_OFFSET_BG0HOFS, 0);
        SetGpuReg(REG_OFFSET_BG0VOFS, 0);
        SetGpuReg(REG_OFFSET_BG0CNT, 0x1F0C);
        SetGpuReg(REG_OFFSET_DISPCNT, 0x100);
        sSaveFailedScreenState = 5;
        break;
    case 5:
        // The wiping and all retries run within this one call; the steps before it have already
        // set up the first message.
        if (TryWipeDamagedSectors())
        {
            // Replaces the error that TrySavingData stored when it asked for this screen.
            gSaveAttemptStatus = SAVE_STATUS_OK;
            PrintOverlayText(gText_SaveCompletePressA);
        }
        else
        {
            gSaveAttemptStatus = SAVE_STATUS_ERROR;
            PrintOverlayText(gText_BackupMemoryDamaged);
        }
        sSaveFailedScreenState = 6;
        break;
    case 6:
        if (gMain.newKeys & A_BUTTON)
            sSaveFailedScreenState = 7;
        break;
    case 7:
        SetGpuReg(REG_OFFSET_DISPCNT, 0);
        RestoreMapTiles();
        ClearPalettes();
        sSaveFailedScreenState = 8;
        break;
    case 8:
    // An unexpected state value also ends up here, so the screen closes instead of hanging.
    default:
        sq4MPlayVolumeControl(&gMPlayInfo_BGM, ALL_TRACKS, VOLUME_FULL);
        RestoreMapTextColors();
        RestoreGPURegs();
        RestoreCallbacks();
        sSaveFailedScreenState = 0;
        // Without this the next call would find the request still raised and open the screen
        // again.
        sIsInSaveFailedScreen = FALSE;
        break;
    }
    return TRUE;
}
