// Test content of the field start menu and the save dialog: short labels,
// descriptions and messages, the windows they use on one layer, and a
// frame loop that runs the field's printers, tasks and palette fade.
#pragma once
#include <cstring>
#include <string>
#include <vector>

#include "frame_support.h"
#include "frames_until.h"
#include "frontend/save_dialog.h"
#include "frontend/start_menu.h"
#include "game_text.h"
#include "gfx/field_message_box.h"
#include "gfx/palette.h"
#include "gfx/string_util.h"
#include "constants/characters.h"
#include "gfx/task.h"
#include "gfx/text_boxes.h"
#include "gfx/text_printer.h"
#include "overworld/overworld.h"
#include "system/main.h"
#include "system/save_blocks.h"

namespace orvane_test {

// The static inside an inline function is one list for the whole program, built on first use, so
// the test files that include this header share the same calls.
inline std::vector<std::string> &StartMenuTracedCalls()
{
    static std::vector<std::string> calls;
    return calls;
}

inline void RecordStartMenuCall(const char *name)
{
    StartMenuTracedCalls().push_back(name);
}

// One layer; the field's message box is window 0 at the bottom.
inline const BgTemplate kStartMenuLayer = {.bg = 0, .charBaseIndex = 0, .mapBaseIndex = 31, .screenSize = 0, .paletteMode = 0, .priority = 0, .baseTile = 0};
// Holds just the end marker, so SetUpTextScreen opens no windows and the standard ones can be
// opened afterwards.
inline const WindowTemplate kStartMenuNoWindows[] = {DUMMY_WIN_TEMPLATE};

// The windows share one layer, so their tile ranges must not overlap. The last number of each is
// its first tile, and width times height gives its tile count: the help window takes 30 x 5 = 150
// tiles from 0x008 up to 0x09D, the Safari stats 40 from 0x0A0 up to 0x0C7, the save stats 140
// from 0x0D0 up to 0x15B, and the text box 104 from 0x198 up to 0x1FF. Enlarging a window may mean
// moving the starts of the others.
inline void InstallStartMenuData()
{
    sStandardTextBox_WindowTemplates[0] = {0, 2, 15, 26, 4, 15, 0x198};
    // The bound is <= because the table has an entry beyond the last window, for the end marker.
    for (int i = 1; i <= STANDARD_TEXT_BOX_WINDOWS; i++)
        sStandardTextBox_WindowTemplates[i] = DUMMY_WIN_TEMPLATE;
    sHelpMessageWindowTemplate[0] = {0, 0, 15, 30, 5, 15, 0x008};
    sSafariZoneStatsWindowTemplate[0] = {0, 1, 1, 10, 4, 15, 0x0A0};
    sSaveStatsWindowTemplate[0] = {0, 1, 1, 14, 10, 13, 0x0D0};
    const u8 colors[3] = {1, 2, 3};
    memcpy(sTextColor_LocationHeader, colors, 3);
    memcpy(sTextColor_StatName, colors, 3);
    memcpy(sTextColor_StatValue, colors, 3);
    SetText(gText_MenuCritterdex, Text("INDEX"));
    SetText(gText_MenuCritter, Text("PARTY"));
    SetText(gText_MenuBag, Text("BAG"));
    SetText(gText_MenuPlayer, Text({{PLACEHOLDER_BEGIN, PLACEHOLDER_ID_PLAYER}}));
    SetText(gText_MenuSave, Text("SAVE"));
    SetText(gText_MenuOption, Text("OPTION"));
    SetText(gText_MenuExit, Text("EXIT"));
    SetText(gText_MenuRetire, Text("RETIRE"));
    SetText(gStartMenuDesc_Critterdex, Text("D-INDEX"));
    SetText(gStartMenuDesc_Critter, Text("D-PARTY"));
    SetText(gStartMenuDesc_Bag, Text("D-BAG"));
    SetText(gStartMenuDesc_Player, Text("D-PLAYER"));
    SetText(gStartMenuDesc_Save, Text("D-SAVE"));
    SetText(gStartMenuDesc_Option, Text("D-OPTION"));
    SetText(gStartMenuDesc_Exit, Text("D-EXIT"));
    SetText(gStartMenuDesc_Retire, Text("D-RETIRE"));
    SetText(gText_MenuSafariStats, Text({{PLACEHOLDER_BEGIN, PLACEHOLDER_ID_STRING_VAR_1},
                                         "/",
                                         {PLACEHOLDER_BEGIN, PLACEHOLDER_ID_STRING_VAR_2},
                                         " ",
                                         {PLACEHOLDER_BEGIN, PLACEHOLDER_ID_STRING_VAR_3}}));
    SetText(gText_WouldYouLikeToSaveTheGame, Text("SAVE?"));
    SetText(gText_DifferentGameFile, Text("REPLACE?"));
    SetText(gText_AlreadySaveFile_WouldLikeToOverwrite, Text("OVERWRITE?"));
    SetText(gText_SavingDontTurnOffThePower, Text("SAVING"));
    SetText(gText_SavingDontTurnOffThePower2, Text("SAVING2"));
    SetText(gText_PlayerSavedTheGame, Text("SAVED"));
    SetText(gText_SaveError_PleaseExchangeBackupMemory, Text("ERROR"));
    SetText(gSaveStatName_Player, Text("PLAYER"));
    SetText(gSaveStatName_Badges, Text("BADGES"));
    SetText(gSaveStatName_Critterdex, Text("INDEX"));
    SetText(gSaveStatName_Time, Text("TIME"));
    for (int d = 0; d < 16; d++)
        sDigits[d] = (u8)(CHAR_0 + d);
    // 64 bits wide because the loop multiplies once more after storing 10^9, and 10^10 does not
    // fit in an s32.
    s64 power = 1;
    for (int i = 0; i < 10; i++, power *= 10)
        sPowersOfTen[i] = (s32)power;
    sBGTemplates_AfterLinkSaveMessage[0] = kStartMenuLayer;
    // Same place and tiles as the standard text box; this screen has a window list of its own,
    // which needs its own end marker.
    sWindowTemplates_AfterLinkSaveMessage[0] = {0, 2, 15, 26, 4, 15, 0x198};
    sWindowTemplates_AfterLinkSaveMessage[1] = DUMMY_WIN_TEMPLATE;
}

// Every game-data object of the menu and the dialog back to zero.
inline void ZeroStartMenuData()
{
    memset(sStandardTextBox_WindowTemplates, 0, sizeof(sStandardTextBox_WindowTemplates));
    memset(sHelpMessageWindowTemplate, 0, sizeof(sHelpMessageWindowTemplate));
    memset(sSafariZoneStatsWindowTemplate, 0, sizeof(sSafariZoneStatsWindowTemplate));
    memset(sSaveStatsWindowTemplate, 0, sizeof(sSaveStatsWindowTemplate));
    memset(sTextColor_LocationHeader, 0, 3);
    memset(sTextColor_StatName, 0, 3);
    memset(sTextColor_StatValue, 0, 3);
    // The loop sees pointers, so sizeof would give a pointer's size. The texts are grouped by
    // capacity instead, which is why the Safari stats text is cleared along with the descriptions.
    for (u8 *text : {gText_MenuCritterdex, gText_MenuCritter, gText_MenuBag, gText_MenuPlayer, gText_MenuSave,
                     gText_MenuOption, gText_MenuExit, gText_MenuRetire})
        memset(text, 0, START_MENU_TEXT_CAPACITY);
    for (u8 *text : {gStartMenuDesc_Critterdex, gStartMenuDesc_Critter, gStartMenuDesc_Bag, gStartMenuDesc_Player,
                     gStartMenuDesc_Save, gStartMenuDesc_Option, gStartMenuDesc_Exit, gStartMenuDesc_Retire,
                     gText_MenuSafariStats})
        memset(text, 0, START_MENU_DESC_CAPACITY);
    for (u8 *text : {gText_WouldYouLikeToSaveTheGame, gText_DifferentGameFile,
                     gText_AlreadySaveFile_WouldLikeToOverwrite, gText_SavingDontTurnOffThePower,
                     gText_SavingDontTurnOffThePower2, gText_PlayerSavedTheGame,
                     gText_SaveError_PleaseExchangeBackupMemory})
        memset(text, 0, SAVE_DIALOG_TEXT_CAPACITY);
    for (u8 *text : {gSaveStatName_Player, gSaveStatName_Badges, gSaveStatName_Critterdex, gSaveStatName_Time})
        memset(text, 0, SAVE_STAT_NAME_CAPACITY);
    memset(sBGTemplates_AfterLinkSaveMessage, 0, sizeof(sBGTemplates_AfterLinkSaveMessage));
    memset(sWindowTemplates_AfterLinkSaveMessage, 0, sizeof(sWindowTemplates_AfterLinkSaveMessage));
}

// The field's screen for the menu: the text screen, the standard windows,
// the menu data, no traced calls yet.
inline bool SetUpStartMenuScreen()
{
    // On failure nothing below has been touched, so a test must not go on when this returns false.
    if (!SetUpTextScreen(&kStartMenuLayer, kStartMenuNoWindows))
        return false;
    // The window templates must be in place before InitStandardTextBoxWindows sets up the windows
    // from them.
    InstallStartMenuData();
    InitStandardTextBoxWindows();
    gSaveBlock1Ptr = &gSaveBlock1;
    // gSaveBlock1Ptr is set here but gSaveBlock2Ptr is not: it must already point at a save block.
    gSaveBlock2Ptr->optionsTextSpeed = 0;
    gSaveBlock2Ptr->optionsButtonMode = 0;
    gMain.newKeys = gMain.heldKeys = 0;
    gTextFlags = TextFlags{};
    // Cleared after the set-up steps, so that calls a recorder left from an earlier test caught
    // during them do not count.
    StartMenuTracedCalls().clear();
    gFieldCallTrace = RecordStartMenuCall;
    return true;
}

// One field frame with these keys newly pressed and held.
inline void StartMenuFrame(u16 newKeys = 0, u16 heldKeys = 0)
{
    gMain.newKeys = newKeys;
    // A newly pressed key also counts as held, so StartMenuFrame(A_BUTTON) sets both fields to
    // A_BUTTON.
    gMain.heldKeys = heldKeys | newKeys;
    RunTextPrinters();
    RunTasks();
    UpdatePaletteFade();
    TransferPlttBuffer();   // the vertical blank's part
    // A press lasts one frame; heldKeys stays set until the next call replaces it.
    gMain.newKeys = 0;
}

// Frames until the predicate holds (at most `limit`); the frames run.
template <typename Pred>
int StartMenuFramesUntil(Pred pred, int limit = 600, u16 heldKeys = 0)
{
    // Passes no new keys, so a press has to be made with StartMenuFrame beforehand; heldKeys stays
    // down in every frame run here.
    return RunFramesUntil(
        pred, [heldKeys] { StartMenuFrame(0, heldKeys); }, limit);
}

}   // namespace orvane_test
