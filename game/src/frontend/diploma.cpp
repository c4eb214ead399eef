// The completion diploma: its set-up, the version by the creature index,
// the printed lines, the fanfare and the return to the field on A.
#include "frontend/diploma.h"

#include <cstring>

#include "critter/critterdex.h"
#include "gfx/font.h"
#include "gfx/gpu_regs.h"
#include "gfx/menu.h"
#include "gfx/palette.h"
#include "gfx/scanline_effect.h"
#include "gfx/sprite.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "gfx/text_boxes.h"
#include "gfx/text_printer.h"
#include "overworld/overworld.h"
#include "system/heap.h"
#include "system/main.h"
#include "system/save_blocks.h"
#include "system/sound.h"
#include "vnt/dma.h"
#include "vnt/hardware.h"
#include "vnt/io_reg.h"

// Runs a full-screen picture with printed text from one task whose function changes as the screen
// goes through set-up, input and exit. CB2_ShowDiploma allocates the shared record and creates the
// task; CB2_Diploma then runs it once a frame, and the VBlank callback copies the results to the
// hardware. Set-up advances one step a frame, and a step that must wait returns without advancing
// its counter. The functions reach their counters and the tilemap buffer through sDiploma, so the
// record has to exist before the task first runs and until the task destroys itself.
PC_ASSET_DATA(BgTemplate, sDiplomaBgTemplates, 2);
PC_ASSET_DATA(WindowTemplate, sDiplomaWindowTemplates, 2);
PC_ASSET_DATA(u32, sDiplomaGfx, DIPLOMA_LZ_WORDS(DIPLOMA_GFX_SIZE));
PC_ASSET_DATA(u16, sDiplomaPal, 32);
PC_ASSET_DATA(u16, sDiplomaTilemap, 0x800);
PC_ASSET_DATA(u8, sDiplomaTextColors, 3);
PC_ASSET_DATA(u8, gText_Diploma_National, DIPLOMA_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_Diploma_Varda, DIPLOMA_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_Diploma_Player, DIPLOMA_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_Diploma_ThisDocument, DIPLOMA_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_Diploma_Brightfold, DIPLOMA_TEXT_CAPACITY);

#define DISPCNT_OBJ_1D_MAP 0x0040
#define DISPCNT_OBJ_ON 0x1000
#define DIPLOMA_FONT 2

static Diploma *sDiploma;

static void DiplomaReset(void)
{
    ResetSpriteData();
    ResetPaletteFade();
    FreeAllSpritePalettes();
    ResetTasks();
    ScanlineEffect_Stop();
}

void CB2_ShowDiploma(void)
{
    // The zero fill starts initState, gfxState and mainState at step 0; nothing else sets them.
    sDiploma = (Diploma *)AllocZeroed(sizeof(Diploma));
    if (sDiploma == nullptr)
    {
        // Without its record the screen cannot open: back to the field.
        SetMainCallback2(CB2_ReturnToFieldFromDiploma);
        return;
    }
    // Must come before CreateTask, because ResetTasks would drop the new task again.
    DiplomaReset();
    CreateTask(Task_DiplomaInit, 0);
    SetMainCallback2(CB2_Diploma);
}

void CB2_Diploma(void)
{
    RunTasks();
    AnimateSprites();
    BuildOamBuffer();
    UpdatePaletteFade();
}

void VBlankCB_Diploma(void)
{
    LoadOam();
    ProcessSpriteCopyRequests();
    TransferPlttBuffer();
}

static void DiplomaInitScreen(void)
{
    DmaFill16(3, 0, gPcVram, PC_VRAM_SIZE / 2);
    DmaFill16(3, 0, gPcVram + PC_VRAM_SIZE / 2, PC_VRAM_SIZE / 2);
    DmaFill32(3, 0, gPcOam, PC_OAM_SIZE);
    DmaFill16(3, 0, gPcPltt, PC_PLTT_SIZE);
    SetGpuReg(REG_OFFSET_DISPCNT, 0);
    ResetBgsAndClearDma3BusyFlags(FALSE);
    InitBgsFromTemplates(0, sDiplomaBgTemplates, 2);
    for (u8 bg = 0; bg < 2; bg++)
    {
        ChangeBgX(bg, 0, BG_COORD_SET);
        ChangeBgY(bg, 0, BG_COORD_SET);
    }
    InitWindows(sDiplomaWindowTemplates);
    DeactivateAllTextPrinters();
    SetGpuReg(REG_OFFSET_DISPCNT, DISPCNT_OBJ_ON | DISPCNT_OBJ_1D_MAP);
    // The map buffer of layer 1 lies inside the record, so the record may not be freed while the
    // layer is still in use.
    SetBgTilemapBuffer(1, sDiploma->tilemapBuffer);
    ShowBg(0);
    ShowBg(1);
    FillBgTilemapBufferRect_Palette0(0, 0, 0, 0, 30, 20);
    FillBgTilemapBufferRect_Palette0(1, 0, 0, 0, 30, 20);
}

// One step a frame; TRUE once the graphics are in.
static bool8 DiplomaLoadGfx(void)
{
    switch (sDiploma->gfxState)
    {
    case 0:
        ResetTempTileDataBuffers();
        break;
    case 1:
        DecompressAndCopyTileDataToVram(1, sDiplomaGfx, 0, 0, 0);
        break;
    case 2:
        // Returning here without raising gfxState repeats this step next frame, until the tile
        // copy has let go of its temporary buffers.
        if (FreeTempTileDataBuffersIfPossible())
            return FALSE;
        break;
    case 3:
        LoadPalette(sDiplomaPal, 0, sizeof(sDiplomaPal));
        break;
    default:
        return TRUE;
    }
    sDiploma->gfxState++;
    return FALSE;
}

static void PrintCentred(const u8 *text, u8 y)
{
    s32 width = GetStringWidth(DIPLOMA_FONT, text, -1);
    // The screen is 240 wide, so 120 is the middle: a width of 100 gives x = 70. A width of 250
    // gives -5, which the clamp turns into 0 before the cast to u8 could make it 251.
    s32 x = 120 - width / 2;
    if (x < 0)
        x = 0;
    AddTextPrinterParameterized3(0, DIPLOMA_FONT, (u8)x, y, sDiplomaTextColors, 0, text);
}

static void DiplomaPrintText(void)
{
    static u8 sLine[STRING_VAR_4_SIZE];
    // CB2_Diploma runs no text printers, so the lines are printed at speed 0, and sLine can be
    // filled again for the second line.
    DynamicPlaceholderTextUtil_Reset();
    DynamicPlaceholderTextUtil_SetPlaceholderPtr(0, gSaveBlock2Ptr->playerName);
    DynamicPlaceholderTextUtil_SetPlaceholderPtr(1, HasAllCritters() ? gText_Diploma_National : gText_Diploma_Varda);
    FillWindowPixelBuffer(0, 0);
    DynamicPlaceholderTextUtil_ExpandPlaceholders(sLine, gText_Diploma_Player);
    PrintCentred(sLine, 4);
    DynamicPlaceholderTextUtil_ExpandPlaceholders(sLine, gText_Diploma_ThisDocument);
    PrintCentred(sLine, 30);
    AddTextPrinterParameterized3(0, DIPLOMA_FONT, 120, 105, sDiplomaTextColors, 0, gText_Diploma_Brightfold);
    PutWindowTilemap(0);
}

void Task_DiplomaInit(u8 taskId)
{
    switch (sDiploma->initState)
    {
    case 0:
        SetVBlankCallback(nullptr);
        break;
    case 1:
        DiplomaInitScreen();
        break;
    case 2:
        if (!DiplomaLoadGfx())
            return;
        break;
    case 3:
        CopyToBgTilemapBuffer(1, sDiplomaTilemap, sizeof(sDiplomaTilemap), 0);
        break;
    case 4:
        // Scroll values have 8 fraction bits, so 0x10000 is 256 pixels or 32 tiles: it brings the
        // second 32 x 32 half of the 0x800 map entries into view. The test is the same as in
        // DiplomaPrintText, so picture and wording agree.
        ChangeBgX(1, HasAllCritters() ? 0x10000 : 0, BG_COORD_SET);
        break;
    case 5:
        DiplomaPrintText();
        break;
    case 6:
        CopyBgTilemapBufferToVram(0);
        CopyBgTilemapBufferToVram(1);
        break;
    case 7:
        // Starts at full black one step before the VBlank callback is set, so the picture does not
        // flash up unfaded.
        BeginNormalPaletteFade(PALETTES_ALL, 0, 16, 0, RGB_BLACK);
        break;
    case 8:
        SetVBlankCallback(VBlankCB_Diploma);
        break;
    default:
        if (gPaletteFade.active)
            return;
        PlayFanfareByFanfareNum(DIPLOMA_FANFARE);
        gTasks[taskId].func = Task_HandleDiplomaInput;
        return;
    }
    sDiploma->initState++;
}

void Task_HandleDiplomaInput(u8 taskId)
{
    switch (sDiploma->mainState)
    {
    case 0:
        // A is not looked at until the fanfare has ended.
        if (WaitFanfare(FALSE))
            sDiploma->mainState++;
        break;
    case 1:
        if (gMain.newKeys & A_BUTTON)
        {
            BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 16, RGB_BLACK);
            sDiploma->mainState++;
        }
        break;
    case 2:
        if (!gPaletteFade.active)
            gTasks[taskId].func = Task_DiplomaExit;
        break;
    }
}

void Task_DiplomaExit(u8 taskId)
{
    // Runs after the fade to black. The pointer is cleared with the record so that nothing keeps
    // the old address.
    DestroyTask(taskId);
    FreeAllWindowBuffers();
    Free(sDiploma);
    sDiploma = nullptr;
    SetMainCallback2(CB2_ReturnToFieldFromDiploma);
}
