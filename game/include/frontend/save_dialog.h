// The save dialog run from the start menu or a script, its statistics
// window, and the silent save after a cable-club link battle.
#pragma once
#include "gfx/bg.h"
#include "gfx/window.h"
#include "pc_asset.h"
#include "vnt/types.h"

// What every dialog step answers its driver.
enum SaveCBReturn
{
    SAVECB_RETURN_CONTINUE = 0,
    SAVECB_RETURN_OKAY,
    SAVECB_RETURN_CANCEL,
    SAVECB_RETURN_ERROR,
};

// What SaveStatToString renders.
enum SaveStat
{
    SAVE_STAT_NAME = 0,
    SAVE_STAT_CRITTERDEX,
    SAVE_STAT_TIME,
    SAVE_STAT_LOCATION,
    SAVE_STAT_BADGES,
    SAVE_STAT_TIME_HR_RT_ALIGN,
};

#define HELPCONTEXT_SAVE 12
#define SAVE_DIALOG_TEXT_CAPACITY 160   // chosen: a three-line message with its controls
#define SAVE_STAT_NAME_CAPACITY 32      // chosen: a row label with its controls

// --- Game data ---
PC_ASSET_EXTERN(u8, gText_WouldYouLikeToSaveTheGame, SAVE_DIALOG_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_DifferentGameFile, SAVE_DIALOG_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_AlreadySaveFile_WouldLikeToOverwrite, SAVE_DIALOG_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_SavingDontTurnOffThePower, SAVE_DIALOG_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_SavingDontTurnOffThePower2, SAVE_DIALOG_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_PlayerSavedTheGame, SAVE_DIALOG_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_SaveError_PleaseExchangeBackupMemory, SAVE_DIALOG_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gSaveStatName_Player, SAVE_STAT_NAME_CAPACITY);
PC_ASSET_EXTERN(u8, gSaveStatName_Badges, SAVE_STAT_NAME_CAPACITY);
PC_ASSET_EXTERN(u8, gSaveStatName_Critterdex, SAVE_STAT_NAME_CAPACITY);
PC_ASSET_EXTERN(u8, gSaveStatName_Time, SAVE_STAT_NAME_CAPACITY);
PC_ASSET_EXTERN(WindowTemplate, sSaveStatsWindowTemplate, 1);
PC_ASSET_EXTERN(u8, sTextColor_LocationHeader, 3);
PC_ASSET_EXTERN(u8, sTextColor_StatName, 3);
PC_ASSET_EXTERN(u8, sTextColor_StatValue, 3);
PC_ASSET_EXTERN(BgTemplate, sBGTemplates_AfterLinkSaveMessage, 1);
PC_ASSET_EXTERN(WindowTemplate, sWindowTemplates_AfterLinkSaveMessage, 2);   // and the terminator

// A dialog step: installs its successor and answers a SaveCBReturn code.
typedef u8 (*SaveDialogCB)(void);

// The script special: starts the dialog in its own task; the waiting
// script resumes with gSpecialVar_Result TRUE after a save, else FALSE.
u16 Field_AskSaveTheGame(void);
void task50_save_game(u8 taskId);
// The start-menu driver (the start menu's callbacks).
bool8 StartCB_Save1(void);
bool8 StartCB_Save2(void);

void StartMenu_PrepareForSave(void);
u8 RunSaveDialogCB(void);
void PrintSaveTextWithFollowupFunc(const u8 *text, SaveDialogCB saveDialogCB);
void CloseSaveMessageWindow(void);
void CloseSaveStatsWindow_(void);
void PrintSaveStats(void);
void CloseSaveStatsWindow(void);
void SetSaveDialogDelayTo60Frames(void);
bool8 SaveDialog_Wait60FramesOrAButtonHeld(void);
bool8 SaveDialog_Wait60FramesThenCheckAButtonHeld(void);
// Renders one statistic as game text: a colour prefix, then the value.
void SaveStatToString(u8 gameStatId, u8 *dest, u8 color);
// The statistics window's id while it is shown.
u8 GetSaveStatsWindowId(void);

// Main callback: the silent save after a cable-club link battle, then the
// saved callback of the main loop.
void CB2_SetUpSaveAfterLinkBattle(void);
void task50_after_link_battle_save(u8 taskId);
