// The development cartridge's start menu and save dialog: the menu's
// entries and their help lines, the save question with its results, and
// the save's statistics window. The texts come from frontend/texts.txt.
#include <cstring>

#include "devcart.h"
#include "frontend/save_dialog.h"
#include "frontend/start_menu.h"
#include "frontend_text.h"
#include "gfx/window.h"

// --- The start menu ---

static void InstallStartMenu(int edition)
{
    DevcartSetText("gText_MenuCritterdex", gText_MenuCritterdex, edition);
    DevcartSetText("gText_MenuCritter", gText_MenuCritter, edition);
    DevcartSetText("gText_MenuBag", gText_MenuBag, edition);
    DevcartSetText("gText_MenuPlayer", gText_MenuPlayer, edition);
    DevcartSetText("gText_MenuSave", gText_MenuSave, edition);
    DevcartSetText("gText_MenuOption", gText_MenuOption, edition);
    DevcartSetText("gText_MenuExit", gText_MenuExit, edition);
    DevcartSetText("gText_MenuRetire", gText_MenuRetire, edition);
    DevcartSetText("gStartMenuDesc_Critterdex", gStartMenuDesc_Critterdex, edition);
    DevcartSetText("gStartMenuDesc_Critter", gStartMenuDesc_Critter, edition);
    DevcartSetText("gStartMenuDesc_Bag", gStartMenuDesc_Bag, edition);
    DevcartSetText("gStartMenuDesc_Player", gStartMenuDesc_Player, edition);
    DevcartSetText("gStartMenuDesc_Save", gStartMenuDesc_Save, edition);
    DevcartSetText("gStartMenuDesc_Option", gStartMenuDesc_Option, edition);
    DevcartSetText("gStartMenuDesc_Exit", gStartMenuDesc_Exit, edition);
    DevcartSetText("gStartMenuDesc_Retire", gStartMenuDesc_Retire, edition);
}

// --- The save dialog ---

static void InstallSaveDialog(int edition)
{
    DevcartSetText("gText_WouldYouLikeToSaveTheGame", gText_WouldYouLikeToSaveTheGame, edition);
    DevcartSetText("gText_DifferentGameFile", gText_DifferentGameFile, edition);
    DevcartSetText("gText_AlreadySaveFile_WouldLikeToOverwrite", gText_AlreadySaveFile_WouldLikeToOverwrite, edition);
    DevcartSetText("gText_SavingDontTurnOffThePower", gText_SavingDontTurnOffThePower, edition);
    DevcartSetText("gText_SavingDontTurnOffThePower2", gText_SavingDontTurnOffThePower2, edition);
    DevcartSetText("gText_PlayerSavedTheGame", gText_PlayerSavedTheGame, edition);
    DevcartSetText("gText_SaveError_PleaseExchangeBackupMemory", gText_SaveError_PleaseExchangeBackupMemory,
                   edition);
    DevcartSetText("gSaveStatName_Player", gSaveStatName_Player, edition);
    DevcartSetText("gSaveStatName_Badges", gSaveStatName_Badges, edition);
    DevcartSetText("gSaveStatName_Critterdex", gSaveStatName_Critterdex, edition);
    DevcartSetText("gSaveStatName_Time", gSaveStatName_Time, edition);
    // The statistics window at the top left, 112 pixels wide: the place,
    // then up to four rows; its tiles lie past the field's other windows.
    // Colours of the window palette: 1 the window, 2 text, 3 its shadow,
    // 4 the blue of the values.
    sSaveStatsWindowTemplate[0] = WindowTemplate{0, 1, 1, 14, 10, 13, 0x250};
    const u8 header[3] = {1, 2, 3};
    const u8 value[3] = {1, 4, 3};
    memcpy(sTextColor_LocationHeader, header, 3);
    memcpy(sTextColor_StatName, header, 3);
    memcpy(sTextColor_StatValue, value, 3);
}

// --- The installer ---

void DevcartInstallMenus(int edition)
{
    InstallStartMenu(edition);
    InstallSaveDialog(edition);
}
