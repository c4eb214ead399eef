// The save dialog: the question whether to save, the overwrite or replace
// question, the notice while saving and the result, beside the statistics
// window; its start-menu and script drivers; the silent save after a
// cable-club link battle.
#include "frontend/save_dialog.h"

#include "constants/characters.h"
#include "critter/critterdex.h"
#include "field/script_movement.h"
#include "frontend/main_menu.h"
#include "frontend/new_game.h"
#include "frontend/region_map.h"
#include "frontend/start_menu.h"
#include "gfx/bg.h"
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
#include "gfx/text_window.h"
#include "gfx/field_message_box.h"
#include "link/wireless.h"
#include "multiplayer/union_room.h"
#include "overworld/fieldmap.h"
#include "overworld/overworld.h"
#include "script/event_data.h"
#include "script/help_system.h"
#include "script/quest_log.h"
#include "script/script.h"
#include "system/main.h"
#include "system/save.h"
#include "system/save_blocks.h"
#include "system/save_placement.h"
#include "system/sound.h"
#include "vnt/dma.h"
#include "vnt/hardware.h"
#include "vnt/io_reg.h"

// Runs the save conversation as a chain of step functions, one step per RunSaveDialogCB call,
// until a step returns something other than SAVECB_RETURN_CONTINUE. The next step sits in the
// shared pointer sSaveDialogCB, which StartMenu_PrepareForSave has to set before the first call.
// Two drivers poll this chain: a task that hands the outcome to a script, and a start-menu
// callback. The save after a link battle stands apart: CB2_SetUpSaveAfterLinkBattle rebuilds the
// display over several calls, then a task with its own step number shows the notice, writes the
// data and returns to the saved callback.
PC_ASSET_DATA(u8, gText_WouldYouLikeToSaveTheGame, SAVE_DIALOG_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_DifferentGameFile, SAVE_DIALOG_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_AlreadySaveFile_WouldLikeToOverwrite, SAVE_DIALOG_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_SavingDontTurnOffThePower, SAVE_DIALOG_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_SavingDontTurnOffThePower2, SAVE_DIALOG_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_PlayerSavedTheGame, SAVE_DIALOG_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_SaveError_PleaseExchangeBackupMemory, SAVE_DIALOG_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gSaveStatName_Player, SAVE_STAT_NAME_CAPACITY);
PC_ASSET_DATA(u8, gSaveStatName_Badges, SAVE_STAT_NAME_CAPACITY);
PC_ASSET_DATA(u8, gSaveStatName_Critterdex, SAVE_STAT_NAME_CAPACITY);
PC_ASSET_DATA(u8, gSaveStatName_Time, SAVE_STAT_NAME_CAPACITY);
PC_ASSET_DATA(WindowTemplate, sSaveStatsWindowTemplate, 1);
PC_ASSET_DATA(u8, sTextColor_LocationHeader, 3);
PC_ASSET_DATA(u8, sTextColor_StatName, 3);
PC_ASSET_DATA(u8, sTextColor_StatValue, 3);
PC_ASSET_DATA(BgTemplate, sBGTemplates_AfterLinkSaveMessage, 1);
PC_ASSET_DATA(WindowTemplate, sWindowTemplates_AfterLinkSaveMessage, 2);

#define SE_SELECT 5
#define SE_FAILURE 22
#define SE_SAVE 48
#define GAME_STAT_SAVED_GAME 0
#define SAVE_RESULT_DELAY 60
#define TEXT_SPEED_INSTANT 0xFF
#define STATS_FRAME_TILE 541
// A palette row holds 16 colours, so row 13 starts at colour 13 * 16 = 208. Change this together
// with STATS_FRAME_PALETTE, or the frame is drawn from a row its colours were not loaded into.
#define STATS_FRAME_PAL_OFFSET 208
#define STATS_FRAME_PALETTE 13
#define STATS_WINDOW_WIDTH_PX 112
#define LINK_SAVE_FRAME_TILE 8
// 15 * 16 = 240, tied to LINK_SAVE_FRAME_PALETTE in the same way.
#define LINK_SAVE_FRAME_PAL_OFFSET 240
#define LINK_SAVE_FRAME_PALETTE 15
#define CTRL_COLOR 0x01
#define CTRL_SHADOW 0x03
#define CHAR_NEWLINE_ 0x0A

// A step moves the dialog on by storing its successor here; a step that leaves the pointer alone
// runs again on the next call.
static SaveDialogCB sSaveDialogCB;
static u8 sSaveDialogDelay;
// Valid from PrintSaveStats until CloseSaveStatsWindow_, which removes the window but leaves the
// old number here.
static u8 sSaveStatsWindowId;

static u8 SaveDialogCB_PrintAskSaveText(void);
static u8 SaveDialogCB_AskSavePrintYesNoMenu(void);
static u8 SaveDialogCB_AskSaveHandleInput(void);
static u8 SaveDialogCB_PrintAskOverwriteText(void);
static u8 SaveDialogCB_AskOverwritePrintYesNoMenu(void);
static u8 SaveDialogCB_AskReplacePreviousFilePrintYesNoMenu(void);
static u8 SaveDialogCB_AskOverwriteOrReplacePreviousFileHandleInput(void);
static u8 SaveDialogCB_PrintSavingDontTurnOffPower(void);
static u8 SaveDialogCB_DoSave(void);
static u8 SaveDialogCB_PrintSaveResult(void);
static u8 SaveDialogCB_WaitPrintSuccessAndPlaySE(void);
static u8 SaveDialogCB_ReturnSuccess(void);
static u8 SaveDialogCB_WaitPrintErrorAndPlaySE(void);
static u8 SaveDialogCB_ReturnError(void);

u8 GetSaveStatsWindowId(void)
{
    return sSaveStatsWindowId;
}

// --- Drivers ---

u16 Field_AskSaveTheGame(void)
{
    // The current help context is stored before it is replaced, so that the driver that finishes
    // the dialog can bring it back with RestoreHelpContext.
    BackupHelpContext();
    SetHelpContext(HELPCONTEXT_SAVE);
    StartMenu_PrepareForSave();
    // The 0 returned below is not the player's answer. The dialog has yet to run, and the task
    // puts its outcome in gSpecialVar_Result.
    CreateTask(task50_save_game, START_MENU_TASK_PRIORITY);
    return 0;
}

// Polls the dialog and stays alive while it is unfinished. A declined save and a failed one both
// reach the script as FALSE.
void task50_save_game(u8 taskId)
{
    u8 status = RunSaveDialogCB();
    switch (status)
    {
    case SAVECB_RETURN_CONTINUE:
        return;
    case SAVECB_RETURN_OKAY:
        gSpecialVar_Result = TRUE;
        break;
    case SAVECB_RETURN_CANCEL:
    case SAVECB_RETURN_ERROR:
        gSpecialVar_Result = FALSE;
        break;
    }
    DestroyTask(taskId);
    // Comes after gSpecialVar_Result is set, because the script may read the result once it
    // resumes.
    ScriptContext_Enable();
    RestoreHelpContext();
}

// Opens the dialog from the start menu and makes StartCB_Save2 the menu callback, so the first
// dialog step runs on a later call.
bool8 StartCB_Save1(void)
{
    BackupHelpContext();
    SetHelpContext(HELPCONTEXT_SAVE);
    StartMenu_PrepareForSave();
    SetStartMenuCallback(StartCB_Save2);
    return FALSE;
}

// Returns TRUE once the dialog has ended and the start menu is to stay closed. A cancel returns
// FALSE instead and hands control back to the menu.
bool8 StartCB_Save2(void)
{
    switch (RunSaveDialogCB())
    {
    case SAVECB_RETURN_CANCEL:
        ClearDialogWindowAndFrameToTransparent(0, FALSE);
        // The first dialog step removed the start menu window, so the menu has to be drawn again
        // before StartCB_HandleInput takes over.
        DrawStartMenuInOneGo();
        RestoreHelpContext();
        SetStartMenuCallback(StartCB_HandleInput);
        break;
    case SAVECB_RETURN_OKAY:
    // A failed save leaves the menu just as a successful one does; the player has already seen the
    // error text and held A to dismiss it.
    case SAVECB_RETURN_ERROR:
        ClearDialogWindowAndFrameToTransparent(0, TRUE);
        ClearPlayerHeldMovementAndUnfreezeObjectEvents();
        UnlockPlayerFieldControls();
        RestoreHelpContext();
        return TRUE;
    }
    return FALSE;
}

// Has to run before each new dialog: the pointer still names the last step of the previous one, or
// is null if there was none.
void StartMenu_PrepareForSave(void)
{
    SaveMapView();
    sSaveDialogCB = SaveDialogCB_PrintAskSaveText;
}

u8 RunSaveDialogCB(void)
{
    // Holds back the next step while the message is still printing. This is why the Yes/No menus
    // appear after their question and why SaveDialogCB_DoSave starts after the notice is complete.
    if (RunTextPrinters_CheckPrinter0Active() == TRUE)
        return SAVECB_RETURN_CONTINUE;
    return sSaveDialogCB();
}

// --- Helpers ---

void PrintSaveTextWithFollowupFunc(const u8 *text, SaveDialogCB saveDialogCB)
{
    // The expanded text goes to gStringVar4, a buffer that PrintSaveStats also uses as scratch.
    // Print the statistics first, or the message text is overwritten.
    StringExpandPlaceholders(gStringVar4, text);
    LoadMessageBoxAndFrameGfx(0, TRUE);
    AddTextPrinterForMessage(TRUE);
    sSaveDialogCB = saveDialogCB;
}

void CloseSaveMessageWindow(void)
{
    ClearDialogWindowAndFrame(0, TRUE);
}

void CloseSaveStatsWindow_(void)
{
    // The frame is cleared while the window still exists, since the call needs its id.
    ClearStdWindowAndFrame(sSaveStatsWindowId, FALSE);
    RemoveWindow(sSaveStatsWindowId);
}

void CloseSaveStatsWindow(void)
{
    CloseSaveStatsWindow_();
}

void SetSaveDialogDelayTo60Frames(void)
{
    sSaveDialogDelay = SAVE_RESULT_DELAY;
}

// Counts down before testing, so a delay of 60 gives TRUE on the 60th call, or at once if A is
// held. The delay must be set beforehand: a u8 at 0 would wrap to 255.
bool8 SaveDialog_Wait60FramesOrAButtonHeld(void)
{
    sSaveDialogDelay--;
    if (gMain.heldKeys & A_BUTTON)
    {
        PlaySE(SE_SELECT);
        return TRUE;
    }
    return sSaveDialogDelay == 0;
}

// Ignores A until the delay has run out: from 60, the first 60 calls return FALSE and the 61st is
// the first to look at the button. The counter then rests at 0, so the wait lasts until A is held.
bool8 SaveDialog_Wait60FramesThenCheckAButtonHeld(void)
{
    if (sSaveDialogDelay != 0)
    {
        sSaveDialogDelay--;
        return FALSE;
    }
    return (gMain.heldKeys & A_BUTTON) != 0;
}

// --- Dialog steps ---

static u8 SaveDialogCB_PrintAskSaveText(void)
{
    ClearStdWindowAndFrame(GetStartMenuWindowId(), FALSE);
    RemoveStartMenuWindow();
    DestroyHelpMessageWindow(0);
    PrintSaveStats();
    PrintSaveTextWithFollowupFunc(gText_WouldYouLikeToSaveTheGame, SaveDialogCB_AskSavePrintYesNoMenu);
    return SAVECB_RETURN_CONTINUE;
}

static u8 SaveDialogCB_AskSavePrintYesNoMenu(void)
{
    DisplayYesNoMenuDefaultYes();
    sSaveDialogCB = SaveDialogCB_AskSaveHandleInput;
    return SAVECB_RETURN_CONTINUE;
}

// Closes the statistics window and the message box: the dialog was declined.
static u8 SaveDialogCancel(void)
{
    CloseSaveStatsWindow_();
    CloseSaveMessageWindow();
    return SAVECB_RETURN_CANCEL;
}

static u8 SaveDialogCB_AskSaveHandleInput(void)
{
    switch (Menu_ProcessInputNoWrapClearOnChoose())
    {
    case 0:
        // The question is skipped when the save is empty or corrupt and gDifferentSaveFile is set,
        // as there is nothing to replace. With that flag clear the overwrite question comes up
        // even for an empty status, which covers a second save after SaveDialogCB_DoSave has
        // cleared the flag.
        if ((gSaveFileStatus != SAVE_STATUS_EMPTY && gSaveFileStatus != SAVE_STATUS_CORRUPT) || !gDifferentSaveFile)
            sSaveDialogCB = SaveDialogCB_PrintAskOverwriteText;
        else
            sSaveDialogCB = SaveDialogCB_PrintSavingDontTurnOffPower;
        break;
    case MENU_B_PRESSED:
    case 1:
        return SaveDialogCancel();
    }
    return SAVECB_RETURN_CONTINUE;
}

static u8 SaveDialogCB_PrintAskOverwriteText(void)
{
    // Replacing a different game's file leads to a menu that starts on No, while overwriting the
    // same game's file starts on Yes. Both menus share one input handler.
    if (gDifferentSaveFile == TRUE)
        PrintSaveTextWithFollowupFunc(gText_DifferentGameFile, SaveDialogCB_AskReplacePreviousFilePrintYesNoMenu);
    else
        PrintSaveTextWithFollowupFunc(gText_AlreadySaveFile_WouldLikeToOverwrite,
                                      SaveDialogCB_AskOverwritePrintYesNoMenu);
    return SAVECB_RETURN_CONTINUE;
}

static u8 SaveDialogCB_AskOverwritePrintYesNoMenu(void)
{
    DisplayYesNoMenuDefaultYes();
    sSaveDialogCB = SaveDialogCB_AskOverwriteOrReplacePreviousFileHandleInput;
    return SAVECB_RETURN_CONTINUE;
}

static u8 SaveDialogCB_AskReplacePreviousFilePrintYesNoMenu(void)
{
    DisplayYesNoMenuDefaultNo();
    sSaveDialogCB = SaveDialogCB_AskOverwriteOrReplacePreviousFileHandleInput;
    return SAVECB_RETURN_CONTINUE;
}

static u8 SaveDialogCB_AskOverwriteOrReplacePreviousFileHandleInput(void)
{
    switch (Menu_ProcessInputNoWrapClearOnChoose())
    {
    case 0:
        sSaveDialogCB = SaveDialogCB_PrintSavingDontTurnOffPower;
        break;
    case MENU_B_PRESSED:
    case 1:
        return SaveDialogCancel();
    }
    return SAVECB_RETURN_CONTINUE;
}

static u8 SaveDialogCB_PrintSavingDontTurnOffPower(void)
{
    // The quest log is stored before SaveDialogCB_DoSave runs, so that the write can include it.
    SaveQuestLogData();
    PrintSaveTextWithFollowupFunc(gText_SavingDontTurnOffThePower, SaveDialogCB_DoSave);
    return SAVECB_RETURN_CONTINUE;
}

static u8 SaveDialogCB_DoSave(void)
{
    // Raised before the write so that the saved data can count this save too. A failed attempt is
    // therefore counted as well.
    IncrementGameStat(GAME_STAT_SAVED_GAME);
    if (gDifferentSaveFile == TRUE)
    {
        TrySavingData(SAVE_OVERWRITE_DIFFERENT_FILE);
        // From here on the file belongs to this game, so later saves use SAVE_NORMAL and the plain
        // overwrite question.
        gDifferentSaveFile = FALSE;
    }
    else
    {
        TrySavingData(SAVE_NORMAL);
    }
    sSaveDialogCB = SaveDialogCB_PrintSaveResult;
    return SAVECB_RETURN_CONTINUE;
}

static u8 SaveDialogCB_PrintSaveResult(void)
{
    // 1 is the success value; anything else shows the error text.
    if (gSaveAttemptStatus == 1)
        PrintSaveTextWithFollowupFunc(gText_PlayerSavedTheGame, SaveDialogCB_WaitPrintSuccessAndPlaySE);
    else
        PrintSaveTextWithFollowupFunc(gText_SaveError_PleaseExchangeBackupMemory,
                                      SaveDialogCB_WaitPrintErrorAndPlaySE);
    // Set while the result text is starting to print, but the countdown does not begin until the
    // final step calls its wait helper, so printing time does not shorten the wait.
    SetSaveDialogDelayTo60Frames();
    return SAVECB_RETURN_CONTINUE;
}

static u8 SaveDialogCB_WaitPrintSuccessAndPlaySE(void)
{
    if (!RunTextPrinters_CheckPrinter0Active())
    {
        PlaySE(SE_SAVE);
        sSaveDialogCB = SaveDialogCB_ReturnSuccess;
    }
    return SAVECB_RETURN_CONTINUE;
}

static u8 SaveDialogCB_ReturnSuccess(void)
{
    // The order of the test matters: while the sound plays, the wait helper is not called, so the
    // delay stands still and A is ignored.
    if (!IsSEPlaying() && SaveDialog_Wait60FramesOrAButtonHeld())
    {
        // Closes just the statistics. The result message stays up, and StartCB_Save2 clears it on
        // its side.
        CloseSaveStatsWindow_();
        return SAVECB_RETURN_OKAY;
    }
    return SAVECB_RETURN_CONTINUE;
}

static u8 SaveDialogCB_WaitPrintErrorAndPlaySE(void)
{
    if (!RunTextPrinters_CheckPrinter0Active())
    {
        PlaySE(SE_FAILURE);
        sSaveDialogCB = SaveDialogCB_ReturnError;
    }
    return SAVECB_RETURN_CONTINUE;
}

static u8 SaveDialogCB_ReturnError(void)
{
    // Unlike the success step, this does not end by itself: the error stays on screen until A is
    // held after the delay.
    if (!SaveDialog_Wait60FramesThenCheckAButtonHeld())
        return SAVECB_RETURN_CONTINUE;
    CloseSaveStatsWindow_();
    return SAVECB_RETURN_ERROR;
}

// --- Statistics ---

void PrintSaveStats(void)
{
    sSaveStatsWindowId = AddWindow(&sSaveStatsWindowTemplate[0]);
    LoadStdWindowGfx(sSaveStatsWindowId, STATS_FRAME_TILE, STATS_FRAME_PAL_OFFSET);
    DrawStdFrameWithCustomTileAndPalette(sSaveStatsWindowId, FALSE, STATS_FRAME_TILE, STATS_FRAME_PALETTE);
    SaveStatToString(SAVE_STAT_LOCATION, gStringVar4, 8);
    // Centres the place name: a text 70 pixels wide starts at (112 - 70) / 2 = 21. The name must
    // not be wider than 112 pixels, as the subtraction is halved as an unsigned number.
    u8 x = (u8)((u32)(STATS_WINDOW_WIDTH_PX - GetStringWidth(FONT_NORMAL, gStringVar4, -1)) / 2);
    AddTextPrinterParameterized3(sSaveStatsWindowId, FONT_NORMAL, x, 0, sTextColor_LocationHeader,
                                 (s8)TEXT_SPEED_INSTANT, gStringVar4);

    u8 y = 14;
    AddTextPrinterParameterized3(sSaveStatsWindowId, FONT_SMALL, 2, y, sTextColor_StatName, (s8)TEXT_SPEED_INSTANT,
                                 gSaveStatName_Player);
    SaveStatToString(SAVE_STAT_NAME, gStringVar4, 2);
    Menu_PrintFormatIntlPlayerName(sSaveStatsWindowId, gStringVar4, 60, y);
    y += 14;

    AddTextPrinterParameterized3(sSaveStatsWindowId, FONT_SMALL, 2, y, sTextColor_StatName, (s8)TEXT_SPEED_INSTANT,
                                 gSaveStatName_Badges);
    SaveStatToString(SAVE_STAT_BADGES, gStringVar4, 2);
    AddTextPrinterParameterized3(sSaveStatsWindowId, FONT_SMALL, 60, y, sTextColor_StatValue, (s8)TEXT_SPEED_INSTANT,
                                 gStringVar4);
    y += 14;

    // Without the Critterdex its row is left out and the time moves up: the rows sit at 14, 28, 42
    // and 56 with it, and the time is at 42 without it.
    if (FlagGet(FLAG_SYS_CRITTERDEX_GET) == TRUE)
    {
        AddTextPrinterParameterized3(sSaveStatsWindowId, FONT_SMALL, 2, y, sTextColor_StatName,
                                     (s8)TEXT_SPEED_INSTANT, gSaveStatName_Critterdex);
        SaveStatToString(SAVE_STAT_CRITTERDEX, gStringVar4, 2);
        AddTextPrinterParameterized3(sSaveStatsWindowId, FONT_SMALL, 60, y, sTextColor_StatValue,
                                     (s8)TEXT_SPEED_INSTANT, gStringVar4);
        y += 14;
    }

    AddTextPrinterParameterized3(sSaveStatsWindowId, FONT_SMALL, 2, y, sTextColor_StatName, (s8)TEXT_SPEED_INSTANT,
                                 gSaveStatName_Time);
    SaveStatToString(SAVE_STAT_TIME, gStringVar4, 2);
    AddTextPrinterParameterized3(sSaveStatsWindowId, FONT_SMALL, 60, y, sTextColor_StatValue, (s8)TEXT_SPEED_INSTANT,
                                 gStringVar4);
    CopyWindowToVram(sSaveStatsWindowId, COPYWIN_GFX);
}

// Starts dest with six bytes of colour codes, using color for the text and color + 1 for its
// shadow, so color 2 gives shadow 3. The value follows, so dest needs room for six bytes, the text
// and the end byte. An unknown id gives just the codes and an end byte.
void SaveStatToString(u8 gameStatId, u8 *dest, u8 color)
{
    *dest++ = EXT_CTRL_CODE_BEGIN;
    *dest++ = CTRL_COLOR;
    *dest++ = color;
    *dest++ = EXT_CTRL_CODE_BEGIN;
    *dest++ = CTRL_SHADOW;
    *dest++ = color + 1;

    switch (gameStatId)
    {
    case SAVE_STAT_NAME:
    {
        // The saved name may fill its room without an end byte.
        u8 i = 0;
        for (; i < PLAYER_NAME_LENGTH && gSaveBlock2Ptr->playerName[i] != EOS; i++)
            dest[i] = gSaveBlock2Ptr->playerName[i];
        // With a name of full length i equals PLAYER_NAME_LENGTH here, so dest needs one more
        // place than the saved name has.
        dest[i] = EOS;
        break;
    }
    case SAVE_STAT_CRITTERDEX:
    {
        u16 count = IsNationalCritterdexEnabled() ? GetNationalCritterdexCount(FLAG_GET_CAUGHT)
                                                  : GetVardaCritterdexCount(FLAG_GET_CAUGHT);
        ConvertIntToDecimalStringN(dest, count, STR_CONV_MODE_LEFT_ALIGN, 3);
        break;
    }
    case SAVE_STAT_TIME:
    case SAVE_STAT_TIME_HR_RT_ALIGN:
        // The returned pointer marks the end of the hours, where the colon is added. 12 hours and
        // 5 minutes give 12:05; the right-aligned variant pads the hours to three places.
        dest = ConvertIntToDecimalStringN(dest, gSaveBlock2Ptr->playTimeHours,
                                          gameStatId == SAVE_STAT_TIME ? STR_CONV_MODE_LEFT_ALIGN
                                                                       : STR_CONV_MODE_RIGHT_ALIGN,
                                          3);
        *dest++ = CHAR_COLON;
        ConvertIntToDecimalStringN(dest, gSaveBlock2Ptr->playTimeMinutes, STR_CONV_MODE_LEADING_ZEROS, 2);
        break;
    case SAVE_STAT_LOCATION:
        GetMapNameGeneric(dest, gMapHeader.regionMapSectionId);
        break;
    case SAVE_STAT_BADGES:
    {
        u8 count = 0;
        // The badge flags must have consecutive numbers. The total is written as a single digit by
        // adding it to CHAR_0, which holds up to 9.
        for (u16 flag = FLAG_BADGE01_GET; flag < FLAG_BADGE01_GET + NUM_BADGES; flag++)
            if (FlagGet(flag))
                count++;
        *dest++ = CHAR_0 + count;
        *dest++ = CHAR_NEWLINE_;
        *dest = EOS;
        break;
    }
    default:
        *dest = EOS;
        break;
    }
}

// --- Save after a link battle ---

static void VBlankCB_WhileSavingAfterLinkBattle(void)
{
    // Copies the palette buffer to the hardware in the vertical blank, which makes the fade steps
    // visible.
    TransferPlttBuffer();
}

static void CB2_WhileSavingAfterLinkBattle(void)
{
    RunTasks();
    UpdatePaletteFade();
}

// Does one stage per call and returns TRUE at stage 4, without moving on. The caller's state has
// to start at 0.
static bool32 DoSetUpSaveAfterLinkBattle(u8 *state)
{
    switch (*state)
    {
    case 0:
        SetGpuReg(REG_OFFSET_DISPCNT, 0);
        // The callback is removed before palette and video memory are wiped, so that no interrupt
        // copies old colours back in between.
        SetVBlankCallback(nullptr);
        ScanlineEffect_Stop();
        DmaFill16(3, 0, gPcPltt, PC_PLTT_SIZE);
        // Fills whole blocks of 0x1000, so PC_VRAM_SIZE has to be a multiple of that or the last
        // fill would run past the end.
        for (u32 offset = 0; offset < PC_VRAM_SIZE; offset += 0x1000)
            DmaFill16(3, 0, gPcVram + offset, 0x1000);
        break;
    case 1:
        ResetSpriteData();
        // Clears the task list, which is why the save task is created after set-up has finished.
        ResetTasks();
        ResetPaletteFade();
        ScanlineEffect_Clear();
        break;
    case 2:
        ResetBgsAndClearDma3BusyFlags(FALSE);
        InitBgsFromTemplates(0, sBGTemplates_AfterLinkSaveMessage, 1);
        InitWindows(sWindowTemplates_AfterLinkSaveMessage);
        LoadStdWindowGfx(0, LINK_SAVE_FRAME_TILE, LINK_SAVE_FRAME_PAL_OFFSET);
        break;
    case 3:
        ShowBg(0);
        // Blends the palette buffer fully to black before the callback that uploads it is
        // installed, so the new screen starts dark and the task can fade it in. The size is halved
        // because a colour takes two bytes.
        BlendPalette(0, PC_PLTT_SIZE / 2, 16, RGB_BLACK);
        SetVBlankCallback(VBlankCB_WhileSavingAfterLinkBattle);
        EnableInterrupts(INTR_FLAG_VBLANK);
        break;
    case 4:
        return TRUE;
    }
    (*state)++;
    return FALSE;
}

void CB2_SetUpSaveAfterLinkBattle(void)
{
    if (DoSetUpSaveAfterLinkBattle(&gMain.state))
    {
        CreateTask(task50_after_link_battle_save, START_MENU_TASK_PRIORITY);
        SetMainCallback2(CB2_WhileSavingAfterLinkBattle);
    }
}

// Keeps its step in data[0]. The usual path is 0, 1, 2, 3, 4; a wireless session in the union room
// takes 0, 5, 6, 3, 4, leaving the writing to Task_LinkFullSave.
void task50_after_link_battle_save(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    // Halts the steps during a fade, so writing starts when the notice is fully visible and the
    // windows are freed when the screen is black.
    if (gPaletteFade.active)
        return;
    switch (data[0])
    {
    case 0:
    {
        static const u8 sColors[3] = {1, 2, 3};
        FillWindowPixelBuffer(0, PIXEL_FILL(1));
        AddTextPrinterParameterized4(0, FONT_NORMAL, 0, 2, 1, 0, sColors, 0, gText_SavingDontTurnOffThePower2);
        DrawTextBorderOuter(0, LINK_SAVE_FRAME_TILE, LINK_SAVE_FRAME_PALETTE);
        PutWindowTilemap(0);
        CopyWindowToVram(0, COPYWIN_FULL);
        BeginNormalPaletteFade(PALETTES_ALL, 0, 16, 0, RGB_BLACK);
        data[0] = (gWirelessCommType != 0 && InUnionRoom()) ? 5 : 1;
        break;
    }
    case 1:
        // The warp status is set before the first write so that the saved data can carry it, and
        // is cleared again in step 2 after the last sector.
        SetContinueGameWarpStatusToDynamicWarp();
        WriteSaveBlock2();
        data[0] = 2;
        break;
    case 2:
        // Called again on later runs until it returns TRUE, which spreads the write over several
        // frames.
        if (WriteSaveBlock1Sector())
        {
            ClearContinueGameWarpStatus2();
            data[0] = 3;
        }
        break;
    case 3:
        BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 16, RGB_BLACK);
        data[0] = 4;
        break;
    case 4:
        FreeAllWindowBuffers();
        // Whoever starts this save has to set gMain.savedCallback first, as control goes there at
        // the end.
        SetMainCallback2(gMain.savedCallback);
        DestroyTask(taskId);
        break;
    case 5:
        CreateTask(Task_LinkFullSave, 5);
        data[0] = 6;
        break;
    case 6:
        // The other task signals completion by ending; there is no result to read.
        if (!FuncIsActiveTask(Task_LinkFullSave))
            data[0] = 3;
        break;
    }
}
