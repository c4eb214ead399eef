// The main menu: the message for what the save load found, the menu of
// Continue (with the saved game's statistics), New Game and Mystery Gift lit
// by window 0 over a darkened screen, and the hand-over to the continued
// game, the new-game scene, the mystery gift screen or the title screen.
#include "frontend/main_menu.h"

#include "constants/characters.h"
#include "constants/display.h"
#include "constants/songs.h"
#include "critter/critterdex.h"
#include "frontend/elder_speech.h"
#include "frontend/title_screen.h"
#include "gfx/dma3_manager.h"
#include "gfx/font.h"
#include "gfx/gpu_regs.h"
#include "gfx/menu.h"
#include "gfx/palette.h"
#include "gfx/scanline_effect.h"
#include "gfx/sprite.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "gfx/text_printer.h"
#include "gfx/text_window.h"
#include "link/wireless.h"
#include "multiplayer/mystery_gift.h"
#include "multiplayer/mystery_gift_menu.h"
#include "overworld/overworld.h"
#include "script/event_data.h"
#include "script/help_system.h"
#include "script/quest_log.h"
#include "system/main.h"
#include "system/save.h"
#include "system/save_blocks.h"
#include "system/sound.h"
#include "vnt/dma.h"
#include "vnt/hardware.h"
#include "vnt/io_reg.h"

// Runs the main menu as a single task whose function pointer is replaced at each stage: save
// check, optional error message, drawing, fade-in, input, then the chosen exit. The menu type and
// cursor row live in the task's data words and carry the state from stage to stage. Most stages
// return early while a palette fade is active, so a fade started by one stage finishes before the
// next acts. The unselected part of the screen is dimmed by the blend registers, and window 0
// marks the area left bright. With no usable save the menu is skipped and the new-game scene
// starts directly.
PC_ASSET_DATA(WindowTemplate, sWindowTemplate, MAIN_MENU_WINDOW_COUNT + 1);
// Last cursor row for each menu type, indexed by the type; LastRow limits the value before it is
// used.
PC_ASSET_DATA(u8, sMenuCursorYMax, 3);
PC_ASSET_DATA(u16, sBg_Pal, 16);
PC_ASSET_DATA(u16, sTextbox_Pal, 16);
PC_ASSET_DATA(BgTemplate, sBgTemplate, 1);
PC_ASSET_DATA(u8, sTextColor1, 3);
PC_ASSET_DATA(u8, sTextColor2, 3);
PC_ASSET_DATA(u8, gText_SaveFileHasBeenDeleted, MAIN_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_1MSubCircuitBoardNotInstalled, MAIN_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_SaveFileCorrupted, MAIN_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_WirelessNotConnected, MAIN_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_MysteryGiftCantUse, MAIN_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_Continue, MAIN_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_NewGame, MAIN_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_MysteryGift, MAIN_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_Player, MAIN_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_Time, MAIN_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_Critterdex, MAIN_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_Badges, MAIN_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gTextJPDummy_Hiki, MAIN_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gTextJPDummy_Ko, MAIN_MENU_TEXT_CAPACITY);

#define DISPCNT_OBJ_1D_MAP 0x0040
#define DISPCNT_OBJ_ON 0x1000
#define DISPCNT_WIN0_ON 0x2000
#define WIN_RANGE(a, b) (u16)(((a) << 8) | (b))

// The task's data words.
#define tMenuType data[0]
// Zero-based row: 0 is Continue, 1 New Game and 2 Mystery Gift in the menus that have several
// rows.
#define tCursorPos data[1]
#define tMGErrorStep data[9]
// Set to 1 when the Mystery Gift row is drawn; Task_MysteryGiftError picks its message by it.
#define tMGRowDrawn data[10]

#define SAVE_STATUS_EMPTY 0
#define SAVE_STATUS_OK 1
#define SAVE_STATUS_INVALID 2
#define SAVE_STATUS_NO_FLASH 4
#define SAVE_STATUS_ERROR 0xFF

// First of the frame's tiles, laid out as a 3 by 3 block; MainMenu_DrawWindow adds 0 to 8 to it
// and leaves out 4, the centre.
#define FRAME_BASE_TILE 0x1B1
#define FRAME_PALETTE 2
// The text printer is looked up by the id of the window it prints to.
#define ERROR_PRINTER MAIN_MENU_WINDOW_ERROR
#define DMA3_ALL_REQUESTS -1
// 15-bit colours with red in the lowest five bits: 0x7E04 is red 4, green 16, blue 31, and 0x547F
// is red 31, green 3, blue 21.
#define PLAYER_COLOR_MALE 0x7E04
#define PLAYER_COLOR_FEMALE 0x547F
#define STATS_VALUE_X 62

static void PrintSaveErrorStatus(u8 taskId, const u8 *str);
static void PrintMessageOnWindow4(const u8 *str);
static void PrintContinueStats(void);
static void LoadUserFrameToBg(u8 bgId);
static void SetStdFrame0OnBg(u8 bgId);
static void MainMenu_DrawWindow(const WindowTemplate *windowTemplate);
static void MainMenu_EraseWindow(const WindowTemplate *windowTemplate);

// --- Set-up ---

void VBlankCB_MainMenu(void)
{
    // Sprite attributes, sprite tiles and palettes go to video memory during vertical blank, when
    // the display is not reading them.
    LoadOam();
    ProcessSpriteCopyRequests();
    TransferPlttBuffer();
}

// Tasks run first, so the sprite and fade changes they make are picked up by the calls after them
// in the same frame.
void CB2_MainMenu(void)
{
    RunTasks();
    AnimateSprites();
    BuildOamBuffer();
    UpdatePaletteFade();
}

// Both entry points come through here. The display is switched off before memory is cleared, and
// backgrounds are set up before the windows that draw on them. BG0 stays hidden until a later
// stage calls ShowBg.
static u32 MainMenuGpuInit(void)
{
    // With no handler, stale sprite and palette buffers are not copied while they are being reset.
    // The menu's own handler is installed when the first fade-in starts.
    SetVBlankCallback(nullptr);
    SetGpuReg(REG_OFFSET_DISPCNT, 0);
    SetGpuReg(REG_OFFSET_BG0CNT, 0);
    SetGpuReg(REG_OFFSET_BG1CNT, 0);
    SetGpuReg(REG_OFFSET_BG2CNT, 0);
    SetGpuReg(REG_OFFSET_BG3CNT, 0);
    SetGpuReg(REG_OFFSET_BG0HOFS, 0);
    SetGpuReg(REG_OFFSET_BG0VOFS, 0);
    SetGpuReg(REG_OFFSET_BG1HOFS, 0);
    SetGpuReg(REG_OFFSET_BG1VOFS, 0);
    DmaFill16(3, 0, gPcVram, PC_VRAM_SIZE / 2);
    DmaFill16(3, 0, gPcVram + PC_VRAM_SIZE / 2, PC_VRAM_SIZE / 2);
    DmaFill32(3, 0, gPcOam, PC_OAM_SIZE);
    // Starts two bytes in and is two bytes shorter, so colour 0, the backdrop, keeps its value
    // through the clear.
    DmaFill16(3, 0, gPcPltt + 2, PC_PLTT_SIZE - 2);
    ScanlineEffect_Stop();
    ResetTasks();
    ResetSpriteData();
    FreeAllSpritePalettes();
    ResetPaletteFade();
    ResetBgsAndClearDma3BusyFlags(FALSE);
    InitBgsFromTemplates(0, sBgTemplate, 1);
    for (u8 bg = 0; bg < 3; bg++)
    {
        ChangeBgX(bg, 0, BG_COORD_SET);
        ChangeBgY(bg, 0, BG_COORD_SET);
    }
    InitWindows(sWindowTemplate);
    DeactivateAllTextPrinters();
    LoadPalette(sBg_Pal, 0x00, sizeof(sBg_Pal));
    // Offset 0xF0 is 15 * 16, the first colour of palette 15. Task_PrintMainMenuText later
    // replaces entry 1 of that palette.
    LoadPalette(sTextbox_Pal, 0xF0, sizeof(sTextbox_Pal));
    SetGpuReg(REG_OFFSET_WIN0H, 0);
    SetGpuReg(REG_OFFSET_WIN0V, 0);
    SetGpuReg(REG_OFFSET_WININ, 0);
    SetGpuReg(REG_OFFSET_WINOUT, 0);
    SetGpuReg(REG_OFFSET_BLDCNT, 0);
    SetGpuReg(REG_OFFSET_BLDALPHA, 0);
    SetGpuReg(REG_OFFSET_BLDY, 0);
    SetMainCallback2(CB2_MainMenu);
    SetGpuReg(REG_OFFSET_DISPCNT, DISPCNT_OBJ_ON | DISPCNT_WIN0_ON | DISPCNT_OBJ_1D_MAP);
    u8 taskId = CreateTask(Task_SetWin0BldRegsAndCheckSaveFile, 0);
    // CreateTask can fail, and TASK_NONE must not be used as an index into gTasks.
    if (taskId != TASK_NONE)
        gTasks[taskId].tCursorPos = 0;
    return 0;
}

void CB2_InitMainMenu(void)
{
    MainMenuGpuInit();
}

void CB2_InitMainMenu_2(void)
{
    MainMenuGpuInit();
}

// --- Highlight ---

static void SetWin0BldRegs(void)
{
    // An empty window puts the whole screen outside it, so everything is dimmed until the window
    // is given bounds.
    SetGpuReg(REG_OFFSET_WIN0H, 0);
    SetGpuReg(REG_OFFSET_WIN0V, 0);
    SetGpuReg(REG_OFFSET_WININ, 0x0001);    // BG0, no effects
    SetGpuReg(REG_OFFSET_WINOUT, 0x0021);   // BG0 with effects
    SetGpuReg(REG_OFFSET_BLDCNT, 0x00FF);   // all layers darkened
    SetGpuReg(REG_OFFSET_BLDALPHA, 0);
    // Seven sixteenths of the way to black; it applies only where the window registers allow
    // effects.
    SetGpuReg(REG_OFFSET_BLDY, 7);
}

// Window 0's vertical bounds by menu type and row; a row past the last of
// its type reads as that last row. Rows are in menu-type order: new game,
// continue, mystery gift.
static const u16 sWin0VByRow[][3] = {
    {WIN_RANGE(2, 30), WIN_RANGE(2, 30), WIN_RANGE(2, 30)},
    {WIN_RANGE(2, 94), WIN_RANGE(98, 126), WIN_RANGE(130, 158)},
    {WIN_RANGE(2, 94), WIN_RANGE(98, 126), WIN_RANGE(130, 158)},
};
// The table above is indexed directly by menu type, so renumbering the types must fail to build. A
// new type also needs its own table row and a wider limit in MoveWindowByMenuTypeAndCursorPos.
static_assert(MAIN_MENU_NEWGAME == 0 && MAIN_MENU_CONTINUE == 1 && MAIN_MENU_MYSTERYGIFT == 2);

// Lights one row by fitting window 0 around it. Type MAIN_MENU_MYSTERYGIFT with row 1 gives x 18
// to 222 and y 98 to 126, the New Game box.
void MoveWindowByMenuTypeAndCursorPos(u8 menuType, u8 cursorPos)
{
    SetGpuReg(REG_OFFSET_WIN0H, WIN_RANGE(18, 222));
    // Out-of-range input is brought into the table. A negative task word also lands here, because
    // the caller's cast to u8 turns -1 into 255.
    if (menuType > MAIN_MENU_MYSTERYGIFT)
        menuType = MAIN_MENU_NEWGAME;
    if (cursorPos > 2)
        cursorPos = 2;
    SetGpuReg(REG_OFFSET_WIN0V, sWin0VByRow[menuType][cursorPos]);
}

// --- Save check ---

static u8 MenuTypeWithSave(void)
{
    return IsMysteryGiftEnabled() ? MAIN_MENU_MYSTERYGIFT : MAIN_MENU_CONTINUE;
}

// Turns the result of the save load into a menu type and the next stage. States with a message go
// through PrintSaveErrorStatus, which sets the next function itself; the others set it here.
void Task_SetWin0BldRegsAndCheckSaveFile(u8 taskId)
{
    if (gPaletteFade.active)
        return;
    s16 *data = gTasks[taskId].data;
    SetWin0BldRegs();
    switch (gSaveFileStatus)
    {
    case SAVE_STATUS_OK:
        LoadUserFrameToBg(0);
        tMenuType = MenuTypeWithSave();
        gTasks[taskId].func = Task_SetWin0BldRegsNoSaveFileCheck;
        break;
    case SAVE_STATUS_INVALID:
        SetStdFrame0OnBg(0);
        tMenuType = MAIN_MENU_NEWGAME;
        PrintSaveErrorStatus(taskId, gText_SaveFileHasBeenDeleted);
        break;
    case SAVE_STATUS_NO_FLASH:
        SetStdFrame0OnBg(0);
        tMenuType = MAIN_MENU_NEWGAME;
        PrintSaveErrorStatus(taskId, gText_1MSubCircuitBoardNotInstalled);
        break;
    // Unlike the two cases above, this one keeps Continue on offer after the message.
    case SAVE_STATUS_ERROR:
        SetStdFrame0OnBg(0);
        tMenuType = MenuTypeWithSave();
        PrintSaveErrorStatus(taskId, gText_SaveFileCorrupted);
        break;
    // Covers SAVE_STATUS_EMPTY and unknown values: new game only, with no message.
    default:
        LoadUserFrameToBg(0);
        tMenuType = MAIN_MENU_NEWGAME;
        gTasks[taskId].func = Task_SetWin0BldRegsNoSaveFileCheck;
        break;
    }
}

// The box is drawn before the fade-in starts and BG0 is shown. Installing the vertical blank
// handler here lets the faded palette reach the screen.
static void PrintSaveErrorStatus(u8 taskId, const u8 *str)
{
    PrintMessageOnWindow4(str);
    BeginNormalPaletteFade(PALETTES_ALL, 0, 16, 0, RGB_BLACK);
    ShowBg(0);
    SetVBlankCallback(VBlankCB_MainMenu);
    gTasks[taskId].func = Task_SaveErrorStatus_RunPrinterThenWaitButton;
}

static void PrintMessageOnWindow4(const u8 *str)
{
    FillWindowPixelBuffer(MAIN_MENU_WINDOW_ERROR, PIXEL_FILL(10));
    MainMenu_DrawWindow(&sWindowTemplate[MAIN_MENU_WINDOW_ERROR]);
    // Speed 2 prints over several frames, so the calling task must keep calling RunTextPrinters
    // until the printer is done.
    AddTextPrinterParameterized3(MAIN_MENU_WINDOW_ERROR, FONT_NORMAL, 0, 2, sTextColor1, 2, str);
    PutWindowTilemap(MAIN_MENU_WINDOW_ERROR);
    CopyWindowToVram(MAIN_MENU_WINDOW_ERROR, COPYWIN_GFX);
    // Lifts the dimming from the message box alone. SetWin0BldRegs must have run before, and it
    // empties the window again later.
    SetGpuReg(REG_OFFSET_WIN0H, WIN_RANGE(19, 221));
    SetGpuReg(REG_OFFSET_WIN0V, WIN_RANGE(115, 157));
}

// newKeys holds only fresh presses, so an A press made while the text is still printing is dropped
// and the player has to press again.
void Task_SaveErrorStatus_RunPrinterThenWaitButton(u8 taskId)
{
    if (gPaletteFade.active)
        return;
    RunTextPrinters();
    if (IsTextPrinterActive(ERROR_PRINTER) || !(gMain.newKeys & A_BUTTON))
        return;
    ClearWindowTilemap(MAIN_MENU_WINDOW_ERROR);
    MainMenu_EraseWindow(&sWindowTemplate[MAIN_MENU_WINDOW_ERROR]);
    LoadUserFrameToBg(0);
    // A new-game-only type goes on without a menu; any other type, as after SAVE_STATUS_ERROR,
    // draws its rows.
    if (gTasks[taskId].tMenuType == MAIN_MENU_NEWGAME)
        gTasks[taskId].func = Task_SetWin0BldRegsNoSaveFileCheck;
    else
        gTasks[taskId].func = Task_PrintMainMenuText;
}

void Task_SetWin0BldRegsNoSaveFileCheck(u8 taskId)
{
    if (gPaletteFade.active)
        return;
    SetWin0BldRegs();
    // With only a new game possible there is nothing to choose, so the menu is never drawn and the
    // selection stage runs at once with the cursor at 0.
    if (gTasks[taskId].tMenuType == MAIN_MENU_NEWGAME)
        gTasks[taskId].func = Task_ExecuteMainMenuSelection;
    else
        gTasks[taskId].func = Task_WaitFadeAndPrintMainMenuText;
}

void Task_WaitFadeAndPrintMainMenuText(u8 taskId)
{
    if (gPaletteFade.active)
        return;
    Task_PrintMainMenuText(taskId);
}

// --- Menu ---

static void PrintMenuItem(u8 windowId, const u8 *text)
{
    // Clears the pixels first, since the printer draws over what is there. Speed -1 draws the
    // whole text at once, without RunTextPrinters.
    FillWindowPixelBuffer(windowId, PIXEL_FILL(10));
    AddTextPrinterParameterized3(windowId, FONT_NORMAL, 2, 2, sTextColor1, -1, text);
}

// Draws the rows into window buffers and queues their upload. Nothing is shown yet:
// Task_WaitDma3AndFadeIn reveals the result.
void Task_PrintMainMenuText(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    SetWin0BldRegs();
    u16 playerColor = gSaveBlock2Ptr->playerGender == 0 ? PLAYER_COLOR_MALE : PLAYER_COLOR_FEMALE;
    // Palette offset 0xF1 is entry 1 of palette 15, so one entry of the textbox palette follows
    // the saved gender. It has to come after the palette load in MainMenuGpuInit, which would
    // overwrite it.
    LoadPalette(&playerColor, 0xF1, sizeof(playerColor));
    switch (tMenuType)
    {
    default:
    case MAIN_MENU_NEWGAME:
        PrintMenuItem(MAIN_MENU_WINDOW_NEWGAME_ONLY, gText_NewGame);
        MainMenu_DrawWindow(&sWindowTemplate[MAIN_MENU_WINDOW_NEWGAME_ONLY]);
        PutWindowTilemap(MAIN_MENU_WINDOW_NEWGAME_ONLY);
        CopyWindowToVram(MAIN_MENU_WINDOW_NEWGAME_ONLY, COPYWIN_FULL);
        break;
    case MAIN_MENU_CONTINUE:
    case MAIN_MENU_MYSTERYGIFT:
        PrintMenuItem(MAIN_MENU_WINDOW_CONTINUE, gText_Continue);
        PrintMenuItem(MAIN_MENU_WINDOW_NEWGAME, gText_NewGame);
        // Has to come after PrintMenuItem has cleared the Continue window and before its pixels
        // are copied to video memory.
        PrintContinueStats();
        MainMenu_DrawWindow(&sWindowTemplate[MAIN_MENU_WINDOW_CONTINUE]);
        MainMenu_DrawWindow(&sWindowTemplate[MAIN_MENU_WINDOW_NEWGAME]);
        PutWindowTilemap(MAIN_MENU_WINDOW_CONTINUE);
        PutWindowTilemap(MAIN_MENU_WINDOW_NEWGAME);
        CopyWindowToVram(MAIN_MENU_WINDOW_CONTINUE, COPYWIN_GFX);
        CopyWindowToVram(MAIN_MENU_WINDOW_NEWGAME, COPYWIN_FULL);
        if (tMenuType == MAIN_MENU_MYSTERYGIFT)
        {
            FillWindowPixelBuffer(MAIN_MENU_WINDOW_MYSTERYGIFT, PIXEL_FILL(10));
            tMGRowDrawn = 1;
            AddTextPrinterParameterized3(MAIN_MENU_WINDOW_MYSTERYGIFT, FONT_NORMAL, 2, 2, sTextColor1, -1,
                                         gText_MysteryGift);
            MainMenu_DrawWindow(&sWindowTemplate[MAIN_MENU_WINDOW_MYSTERYGIFT]);
            PutWindowTilemap(MAIN_MENU_WINDOW_MYSTERYGIFT);
            CopyWindowToVram(MAIN_MENU_WINDOW_MYSTERYGIFT, COPYWIN_FULL);
        }
        break;
    }
    gTasks[taskId].func = Task_WaitDma3AndFadeIn;
}

void Task_WaitDma3AndFadeIn(u8 taskId)
{
    // -1 means that some transfer is still queued. Fading in earlier could show windows with part
    // of their tiles missing.
    if (WaitDma3Request(DMA3_ALL_REQUESTS) == -1)
        return;
    BeginNormalPaletteFade(PALETTES_ALL, 0, 16, 0, RGB_BLACK);
    ShowBg(0);
    SetVBlankCallback(VBlankCB_MainMenu);
    gTasks[taskId].func = Task_UpdateVisualSelection;
}

// Runs once on entry and once after each cursor move, then hands back to input, so the window
// registers are rewritten only when the row changes.
void Task_UpdateVisualSelection(u8 taskId)
{
    MoveWindowByMenuTypeAndCursorPos((u8)gTasks[taskId].tMenuType, (u8)gTasks[taskId].tCursorPos);
    gTasks[taskId].func = Task_HandleMenuInput;
}

// The last row of a menu type: the game data's value, but never past row 2,
// the last row any type has.
static s16 LastRow(s16 menuType)
{
    // Checked before the type is used as an index; an unknown type has row 0 only.
    if (menuType < 0 || menuType > MAIN_MENU_MYSTERYGIFT)
        return 0;
    u8 lastRow = sMenuCursorYMax[menuType];
    // Each type has one row more than the type before it, so the type number is also its last row.
    // If the table held 2 for type 1, the result would be 1, and the cursor could not leave the
    // drawn rows.
    return lastRow > menuType ? menuType : lastRow;
}

// Returns TRUE only when the cursor moved. A and B set the next stage themselves and return FALSE,
// so that Task_HandleMenuInput does not replace it with Task_UpdateVisualSelection. The cursor
// stops at both ends instead of wrapping.
bool8 HandleMenuInput(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    if (gMain.newKeys & A_BUTTON)
    {
        PlaySE(SE_SELECT);
        // The result is dropped here; Task_ExecuteMainMenuSelection asks again once the fade is
        // over and acts on that answer.
        IsWirelessAdapterConnected();
        BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 16, RGB_BLACK);
        gTasks[taskId].func = Task_ExecuteMainMenuSelection;
    }
    else if (gMain.newKeys & B_BUTTON)
    {
        PlaySE(SE_SELECT);
        BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 16, RGB_BLACK);
        // Opens window 0 to the full screen, which ends the dimming, so all rows fade to black
        // from the same brightness.
        SetGpuReg(REG_OFFSET_WIN0H, WIN_RANGE(0, DISPLAY_WIDTH));
        SetGpuReg(REG_OFFSET_WIN0V, WIN_RANGE(0, DISPLAY_HEIGHT));
        gTasks[taskId].func = Task_ReturnToTileScreen;
    }
    else if ((gMain.newKeys & DPAD_UP) && tCursorPos > 0)
    {
        tCursorPos--;
        return TRUE;
    }
    else if ((gMain.newKeys & DPAD_DOWN) && tCursorPos < LastRow(tMenuType))
    {
        tCursorPos++;
        return TRUE;
    }
    return FALSE;
}

void Task_HandleMenuInput(u8 taskId)
{
    if (gPaletteFade.active)
        return;
    if (HandleMenuInput(taskId))
        gTasks[taskId].func = Task_UpdateVisualSelection;
}

// The task destroys itself before the scene starts, so the caller must return at once and not
// touch its data again.
static void StartNewGame(u8 taskId)
{
    gExitStairsMovementDisabled = FALSE;
    FreeAllWindowBuffers();
    DestroyTask(taskId);
    StartNewGameScene();
}

void Task_ExecuteMainMenuSelection(u8 taskId)
{
    if (gPaletteFade.active)
        return;
    s16 *data = gTasks[taskId].data;
    // Every combination that is not Continue or a real Mystery Gift row becomes a new game. Row 2
    // passes only for type MAIN_MENU_MYSTERYGIFT, so below this test the cursor is 0 or 2.
    if (tMenuType == MAIN_MENU_NEWGAME || tCursorPos == 1 || (tCursorPos == 2 && tMenuType != MAIN_MENU_MYSTERYGIFT) || tCursorPos > 2)
    {
        StartNewGame(taskId);
        return;
    }
    if (tCursorPos == 0)
    {
        gExitStairsMovementDisabled = FALSE;
        // Both buffers are written so the backdrop is black now and stays black when a later fade
        // works from the unfaded colours.
        gPlttBufferUnfaded[0] = RGB_BLACK;
        gPlttBufferFaded[0] = RGB_BLACK;
        FreeAllWindowBuffers();
        // The task id is passed on and the task is not destroyed here, unlike in the other exits.
        TryStartQuestLogPlayback(taskId);
        return;
    }
    // Mystery Gift.
    if (IsWirelessAdapterConnected())
    {
        SetMainCallback2(CB2_InitMysteryGift);
        HelpSystem_Disable();
        FreeAllWindowBuffers();
        DestroyTask(taskId);
        return;
    }
    SetStdFrame0OnBg(0);
    // The fade-in begins before the message exists; step 0 of Task_MysteryGiftError draws it on
    // the task's next run, while the screen is still dark.
    BeginNormalPaletteFade(PALETTES_ALL, 0, 16, 0, RGB_BLACK);
    tMGErrorStep = 0;
    gTasks[taskId].func = Task_MysteryGiftError;
}

// Steps: draw the message, wait for the fade, print the text to its end, then wait for A or B and
// fade out to the title screen.
void Task_MysteryGiftError(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    switch (tMGErrorStep)
    {
    case 0:
        // 30 by 20 tiles is the full 240 by 160 screen, so the menu boxes are gone before the
        // message box is drawn.
        FillBgTilemapBufferRect_Palette0(0, 0, 0, 0, 30, 20);
        PrintMessageOnWindow4(tMGRowDrawn == 1 ? gText_WirelessNotConnected : gText_MysteryGiftCantUse);
        tMGErrorStep = 1;
        break;
    case 1:
        if (!gPaletteFade.active)
            tMGErrorStep = 2;
        break;
    case 2:
        RunTextPrinters();
        if (!IsTextPrinterActive(ERROR_PRINTER))
            tMGErrorStep = 3;
        break;
    case 3:
        if (gMain.newKeys & (A_BUTTON | B_BUTTON))
        {
            PlaySE(SE_SELECT);
            BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 16, RGB_BLACK);
            gTasks[taskId].func = Task_ReturnToTileScreen;
        }
        break;
    }
}

void Task_ReturnToTileScreen(u8 taskId)
{
    if (gPaletteFade.active)
        return;
    SetMainCallback2(CB2_InitTitleScreen);
    DestroyTask(taskId);
}

// --- Statistics ---

static void PrintPlayerName(void)
{
    u8 name[PLAYER_NAME_LENGTH + 1];
    for (u8 i = 0; i < PLAYER_NAME_LENGTH; i++)
        name[i] = gSaveBlock2Ptr->playerName[i];
    // The saved name may fill its field without a terminator, so it is copied into a buffer one
    // longer and closed here.
    name[PLAYER_NAME_LENGTH] = EOS;
    AddTextPrinterParameterized3(MAIN_MENU_WINDOW_CONTINUE, FONT_NORMAL, 2, 18, sTextColor2, -1, gText_Player);
    AddTextPrinterParameterized3(MAIN_MENU_WINDOW_CONTINUE, FONT_NORMAL, STATS_VALUE_X, 18, sTextColor2, -1, name);
}

static void PrintPlayTime(void)
{
    u8 text[16];
    AddTextPrinterParameterized3(MAIN_MENU_WINDOW_CONTINUE, FONT_NORMAL, 2, 34, sTextColor2, -1, gText_Time);
    // The returned pointer marks the end of the digits, where the colon goes. Seven hours and five
    // minutes print as 7:05; the longest result, three digits, colon, two digits and terminator,
    // takes 7 of the 16 bytes.
    u8 *end = ConvertIntToDecimalStringN(text, gSaveBlock2Ptr->playTimeHours, STR_CONV_MODE_LEFT_ALIGN, 3);
    *end++ = CHAR_COLON;
    ConvertIntToDecimalStringN(end, gSaveBlock2Ptr->playTimeMinutes, STR_CONV_MODE_LEADING_ZEROS, 2);
    AddTextPrinterParameterized3(MAIN_MENU_WINDOW_CONTINUE, FONT_NORMAL, STATS_VALUE_X, 34, sTextColor2, -1, text);
}

// A number followed by a counter word of the game data, cut to the buffer.
static void FormatCount(u8 *dest, u32 size, u16 value, u8 digits, const u8 *counter)
{
    u8 *end = ConvertIntToDecimalStringN(dest, value, STR_CONV_MODE_LEFT_ALIGN, digits);
    u32 at = (u32)(end - dest);
    // Three limits end the copy: the word's capacity, its terminator, and at + 1 < size, which
    // keeps the last byte free for EOS. A long counter word is cut, not written past dest.
    for (u32 i = 0; i < MAIN_MENU_TEXT_CAPACITY && counter[i] != EOS && at + 1 < size; i++)
        dest[at++] = counter[i];
    dest[at] = EOS;
}

static void PrintDexCount(void)
{
    // Until the flag is set the whole line is left out, label included.
    if (!FlagGet(FLAG_SYS_CRITTERDEX_GET))
        return;
    u16 count = IsNationalCritterdexEnabled() ? GetNationalCritterdexCount(FLAG_GET_CAUGHT)
                                              : GetVardaCritterdexCount(FLAG_GET_CAUGHT);
    u8 text[32];
    FormatCount(text, sizeof(text), count, 3, gTextJPDummy_Hiki);
    AddTextPrinterParameterized3(MAIN_MENU_WINDOW_CONTINUE, FONT_NORMAL, 2, 50, sTextColor2, -1, gText_Critterdex);
    AddTextPrinterParameterized3(MAIN_MENU_WINDOW_CONTINUE, FONT_NORMAL, STATS_VALUE_X, 50, sTextColor2, -1, text);
}

static void PrintBadgeCount(void)
{
    u8 badges = 0;
    // Relies on the badge flags having consecutive ids.
    for (u16 flag = FLAG_BADGE01_GET; flag < FLAG_BADGE01_GET + NUM_BADGES; flag++)
        if (FlagGet(flag))
            badges++;
    u8 text[32];
    FormatCount(text, sizeof(text), badges, 1, gTextJPDummy_Ko);
    AddTextPrinterParameterized3(MAIN_MENU_WINDOW_CONTINUE, FONT_NORMAL, 2, 66, sTextColor2, -1, gText_Badges);
    AddTextPrinterParameterized3(MAIN_MENU_WINDOW_CONTINUE, FONT_NORMAL, STATS_VALUE_X, 66, sTextColor2, -1, text);
}

static void PrintContinueStats(void)
{
    PrintPlayerName();
    PrintPlayTime();
    PrintDexCount();
    PrintBadgeCount();
}

// --- Frames ---

static void LoadUserFrameToBg(u8 bgId)
{
    // Replaces the tiles at FRAME_BASE_TILE with the frame chosen in the saved options. Boxes
    // already on the map change their look too, since they refer to the same tile numbers.
    LoadUserWindowGfxByFrameOnBg(bgId, gSaveBlock2Ptr->optionsWindowFrameType, FRAME_BASE_TILE, FRAME_PALETTE * 16);
    CopyBgTilemapBufferToVram(bgId);
}

// Loads the standard frame over the same tiles and clears the message box area, so the message
// starts on an empty map.
static void SetStdFrame0OnBg(u8 bgId)
{
    LoadStdWindowGfxOnBg(bgId, FRAME_BASE_TILE, FRAME_PALETTE * 16);
    MainMenu_EraseWindow(&sWindowTemplate[MAIN_MENU_WINDOW_ERROR]);
    CopyBgTilemapBufferToVram(bgId);
}

// Draws the frame one tile outside the window, so a template needs a free tile on each side. With
// left 3 and width 24, the side columns are 2 and 27.
static void MainMenu_DrawWindow(const WindowTemplate *windowTemplate)
{
    u8 bg = windowTemplate->bg;
    u8 left = windowTemplate->tilemapLeft;
    u8 top = windowTemplate->tilemapTop;
    u8 width = windowTemplate->width;
    u8 height = windowTemplate->height;
    FillBgTilemapBufferRect(bg, FRAME_BASE_TILE + 0, left - 1, top - 1, 1, 1, FRAME_PALETTE);
    FillBgTilemapBufferRect(bg, FRAME_BASE_TILE + 1, left, top - 1, width, 1, FRAME_PALETTE);
    FillBgTilemapBufferRect(bg, FRAME_BASE_TILE + 2, left + width, top - 1, 1, 1, FRAME_PALETTE);
    FillBgTilemapBufferRect(bg, FRAME_BASE_TILE + 3, left - 1, top, 1, height, FRAME_PALETTE);
    FillBgTilemapBufferRect(bg, FRAME_BASE_TILE + 5, left + width, top, 1, height, FRAME_PALETTE);
    FillBgTilemapBufferRect(bg, FRAME_BASE_TILE + 6, left - 1, top + height, 1, 1, FRAME_PALETTE);
    FillBgTilemapBufferRect(bg, FRAME_BASE_TILE + 7, left, top + height, width, 1, FRAME_PALETTE);
    FillBgTilemapBufferRect(bg, FRAME_BASE_TILE + 8, left + width, top + height, 1, 1, FRAME_PALETTE);
    CopyBgTilemapBufferToVram(bg);
}

// The two extra tiles in width and height take in the frame that MainMenu_DrawWindow puts around
// the window.
static void MainMenu_EraseWindow(const WindowTemplate *windowTemplate)
{
    FillBgTilemapBufferRect(windowTemplate->bg, 0, windowTemplate->tilemapLeft - 1, windowTemplate->tilemapTop - 1,
                            windowTemplate->width + 2, windowTemplate->height + 2, FRAME_PALETTE);
    CopyBgTilemapBufferToVram(windowTemplate->bg);
}
