// The clear-save screen, reached from the title screen: the question, the
// yes/no menu, the erase, and the soft reset that always ends it.
#include "system/clear_save_screen.h"

#include <cstring>

#include "gfx/font.h"
#include "gfx/gpu_regs.h"
#include "gfx/menu.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "gfx/text_printer.h"
#include "gfx/text_window.h"
#include "system/heap.h"
#include "system/main.h"
#include "system/save.h"
#include "system/sound.h"
#include "vnt/dma.h"
#include "vnt/hardware.h"
#include "vnt/io_reg.h"

PC_ASSET_DATA(BgTemplate, sClearSaveBgTemplates, 1);
PC_ASSET_DATA(WindowTemplate, sClearSaveWindowTemplates, 3);
PC_ASSET_DATA(u8, sClearSaveTextColor, 3);
PC_ASSET_DATA(u8, gText_ClearAllSaveData, CLEAR_SAVE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_ClearingData, CLEAR_SAVE_TEXT_CAPACITY);

struct ClearSaveDataState
{
    u8 finished;   // the question was answered
    // Both step counters start at zero because the state is allocated zeroed.
    u8 drawStep;
    u8 leaveStep;
};

// Set by CB2_SaveClearScreen_Init() and freed by Task_CleanUpAndSoftReset(), which also sets it
// back to null.
static ClearSaveDataState *sClearSaveDataState;

// Window numbers follow the order of sClearSaveWindowTemplates, so reordering that table means
// changing these too. CreateYesNoMenu() is given entry 0 directly.
#define MESSAGE_WINDOW 1
#define YES_NO_WINDOW 0
#define FRAME_TILE 1
#define FRAME_PALETTE 15

static void Task_DrawClearSaveDataScreen(u8 taskId);
static void Task_HandleYesNoMenu(u8 taskId);
static void Task_CleanUpAndSoftReset(u8 taskId);

// Tasks and sprite animation run before the OAM buffer is built, so their changes reach that
// buffer in the same frame.
void CB2_RunClearSaveDataScreen(void)
{
    RunTasks();
    AnimateSprites();
    BuildOamBuffer();
    UpdatePaletteFade();
}

void VBlankCB_WaitYesNo(void)
{
    LoadOam();
    ProcessSpriteCopyRequests();
    TransferPlttBuffer();
}

void CB2_SaveClearScreen_Init(void)
{
    sClearSaveDataState = static_cast<ClearSaveDataState *>(AllocZeroed(sizeof(ClearSaveDataState)));
    if (sClearSaveDataState == nullptr)
        return;   // tried again next frame
    // The resets come before CreateTask(), since ResetTasks() would remove the new task. The main
    // callback is switched last, so a failed allocation leaves this function in place to run
    // again.
    ResetSpriteData();
    ResetPaletteFade();
    ResetTasks();
    CreateTask(Task_DrawClearSaveDataScreen, 0);
    SetMainCallback2(CB2_RunClearSaveDataScreen);
}

// Runs only after the fade to black has ended and the vertical blank callback is off, so the
// clearing of video memory is neither seen nor mixed with buffer transfers.
static void SaveClearScreen_GpuInit(void)
{
    DmaFill16(3, 0, gPcVram, PC_VRAM_SIZE / 2);
    DmaFill16(3, 0, gPcVram + PC_VRAM_SIZE / 2, PC_VRAM_SIZE / 2);
    DmaFill32(3, 0, gPcOam, PC_OAM_SIZE);
    DmaFill16(3, 0, gPcPltt, PC_PLTT_SIZE);
    SetGpuReg(REG_OFFSET_DISPCNT, 0);
    SetGpuReg(REG_OFFSET_BLDY, 0);
    ResetBgsAndClearDma3BusyFlags(FALSE);
    InitBgsFromTemplates(0, sClearSaveBgTemplates, 1);
    for (u8 bg = 0; bg < 4; bg++)
    {
        ChangeBgX(bg, 0, 0);
        ChangeBgY(bg, 0, 0);
    }
    InitWindows(sClearSaveWindowTemplates);
    DeactivateAllTextPrinters();
    SetGpuReg(REG_OFFSET_DISPCNT, 0x1040);   // sprites on, one-dimensional sprite tile mapping
    ShowBg(0);
}

// Does one step per call: a break moves on to the next step, while a return repeats the current
// one.
static void Task_DrawClearSaveDataScreen(u8 taskId)
{
    if (sClearSaveDataState == nullptr)
        return;
    switch (sClearSaveDataState->drawStep)
    {
    case 0:
        BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 16, RGB_BLACK);
        break;
    case 1:
        // Returning without advancing holds the task at this step until the fade is over.
        if (gPaletteFade.active)
            return;
        SetVBlankCallback(nullptr);
        break;
    case 2:
        SaveClearScreen_GpuInit();
        break;
    case 3:
        // The loader is given a colour index, 15 * 16 = 240, whereas the drawing calls below take
        // the palette number 15.
        LoadStdWindowGfx(YES_NO_WINDOW, FRAME_TILE, FRAME_PALETTE * 16);
        LoadStdWindowGfx(MESSAGE_WINDOW, FRAME_TILE, FRAME_PALETTE * 16);
        break;
    case 4:
        DrawStdFrameWithCustomTileAndPalette(MESSAGE_WINDOW, TRUE, FRAME_TILE, FRAME_PALETTE);
        AddTextPrinterParameterized4(MESSAGE_WINDOW, FONT_NORMAL, 0, 3, 1, 1, sClearSaveTextColor, -1,
                                     gText_ClearAllSaveData);
        CopyWindowToVram(MESSAGE_WINDOW, COPYWIN_GFX);
        break;
    case 5:
        CreateYesNoMenu(&sClearSaveWindowTemplates[0], FONT_NORMAL, 0, 2, FRAME_TILE, FRAME_PALETTE, 1);
        CopyBgTilemapBufferToVram(0);
        break;
    case 6:
        BeginNormalPaletteFade(PALETTES_BG, 0, 16, 0, RGB_WHITE);
        // Transfers resume only now, with both windows drawn. Changing the task function also ends
        // this sequence, so the final increment to 7 is never acted on.
        SetVBlankCallback(VBlankCB_WaitYesNo);
        gTasks[taskId].func = Task_HandleYesNoMenu;
        break;
    }
    sClearSaveDataState->drawStep++;
}

static void Task_HandleYesNoMenu(u8 taskId)
{
    // The answer is acted on one call later, and the menu is not polled again after it, so a
    // second press cannot start another erase.
    if (sClearSaveDataState->finished)
    {
        gTasks[taskId].func = Task_CleanUpAndSoftReset;
        return;
    }
    switch (Menu_ProcessInputNoWrapClearOnChoose())
    {
    case 0:   // yes
        PlaySE(SE_SELECT);
        FillWindowPixelBuffer(MESSAGE_WINDOW, PIXEL_FILL(1));
        AddTextPrinterParameterized4(MESSAGE_WINDOW, FONT_NORMAL, 0, 3, 1, 1, sClearSaveTextColor, -1,
                                     gText_ClearingData);
        // The new message is copied out before ClearSaveData() is called, so the text is already
        // in place when the erase begins.
        CopyWindowToVram(MESSAGE_WINDOW, COPYWIN_FULL);
        ClearSaveData();
        sClearSaveDataState->finished = TRUE;
        break;
    // Cancelling counts as "no": the save data is kept, but the screen still leaves through the
    // same soft reset.
    case MENU_B_PRESSED:
    case 1:   // no
        PlaySE(SE_SELECT);
        sClearSaveDataState->finished = TRUE;
        break;
    default:
        break;
    }
}

static void Task_CleanUpAndSoftReset(u8 taskId)
{
    switch (sClearSaveDataState->leaveStep)
    {
    // The fade is started once; later calls take the default branch and wait for it to end.
    case 0:
        BeginNormalPaletteFade(PALETTES_BG, 0, 0, 16, RGB_WHITE);
        sClearSaveDataState->leaveStep++;
        break;
    default:
        if (gPaletteFade.active)
            return;
        // Everything is released before the reset, which comes last because nothing after it can
        // be relied on to run. The state is freed only here, as leaveStep is read from it on each
        // call.
        DestroyYesNoMenu();
        DestroyTask(taskId);
        FreeAllWindowBuffers();
        Free(sClearSaveDataState);
        sClearSaveDataState = nullptr;
        DoSoftReset();
    }
}
