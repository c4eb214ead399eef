// The field start menu and the save dialog on a text screen: the entry sets
// by place and flags, the help window, the actions and where they lead, the
// return redraw, the safari statistics, the dialog's questions and save
// types by save status, its result waits and errors, the script driver, the
// statistics texts and the silent save after a link battle.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "constants/characters.h"
#include "constants/flags.h"
#include "critter/critterdex.h"
#include "critter/critterdex_screen.h"
#include "battle/safari_zone.h"
#include "frontend/new_game.h"
#include "frontend/trainer_card.h"
#include "frontend_support.h"
#include "gfx/menu.h"
#include "gfx/string_util.h"
#include "link/wireless.h"
#include "script/help_system.h"
#include "gfx/window.h"
#include "item/item_menu.h"
#include "multiplayer/union_room.h"
#include "overworld/field_fadetransition.h"
#include "overworld/overworld.h"
#include "field/field_weather.h"
#include "party/party_menu.h"
#include "script/event_data.h"
#include "script/script.h"
#include "start_menu_support.h"
#include "system/save.h"
#include "system/save_placement.h"
#include "field_link_state.h"

namespace {

using namespace orvane_test;

constexpr u16 kFlagCritter = 0x828;
constexpr u16 kFlagCritterdex = 0x829;

// The table tests call SetUp and TearDown by hand for each row, on top of the calls gtest makes.
// Both therefore run twice in a row at the ends of such a test and must not depend on strict
// pairing.
class StartMenu : public testing::Test
{
protected:
    void SetUp() override
    {
        // A new flash image each time, so a save written by one case is not found by the next.
        // Anything a test marks in flash has to be written after this.
        MakeFlashImage(FlashImage::kEmpty);
        ASSERT_TRUE(SetUpStartMenuScreen());
        memset(gSaveBlock1Ptr->flags, 0, sizeof(gSaveBlock1Ptr->flags));
        // The counts from zero: an earlier case may leave some past their cap.
        for (u8 stat = 0; stat < GAME_STAT_COUNT_USED; stat++)
            SetGameStat(stat, 0);
        // No creature seen yet.
        memset(&gSaveBlock2Ptr->critterdex, 0, sizeof(gSaveBlock2Ptr->critterdex));
        memset(gSaveBlock1Ptr->seen1, 0, sizeof(gSaveBlock1Ptr->seen1));
        memset(gSaveBlock1Ptr->seen2, 0, sizeof(gSaveBlock1Ptr->seen2));
        gSaveBlock1Ptr->location = {};
        // An ordinary place that selects neither the link room's nor the union room's entries; the
        // union room case overwrites it.
        gSaveBlock1Ptr->location.mapGroup = 3;
        orvane_test::SetFieldLinkRoom(false);
        // The cursor position outlives a closed menu, so without this a test would start on the
        // row where the last one ended.
        SetStartMenuCursorPos(0);
        // Null marks that no screen has been installed. Several tests run frames until this
        // changes, and would stop at once on a leftover callback.
        gMain.callback2 = nullptr;
        gMain.savedCallback = nullptr;
        gPaletteFade.active = FALSE;
        gSaveFileStatus = SAVE_STATUS_OK;
        gDifferentSaveFile = FALSE;
        sHelpMessageWindowId = WINDOW_NONE;
        gSpecialVar_Result = 0;
    }
    void TearDown() override
    {
        gFieldCallTrace = nullptr;
        orvane_test::SetFieldLinkRoom(false);
        // Printers and tasks go before the window buffers are freed, since a printer still running
        // would draw into freed memory.
        DeactivateAllTextPrinters();
        ResetTasks();
        FreeAllWindowBuffers();
        ResetBgs();
        SetFontsPointer(nullptr);
    }

    // Opens the menu and runs the drawing until the input task runs.
    void OpenMenu()
    {
        ShowStartMenu();
        // A negative result means that the task did not appear within the frame limit. The
        // assertion leaves only this helper, not the test that called it.
        ASSERT_GE(StartMenuFramesUntil([] { return FuncIsActiveTask(Task_StartMenuHandleInput); }), 0);
        StartMenuFrame();   // the input task's first run
    }

    // The save dialog runs under the same input task, so this stays true while the dialog is open
    // and the dialog tests use it to see the end.
    bool MenuOpen() { return FuncIsActiveTask(Task_StartMenuHandleInput); }

    std::vector<u8> Order()
    {
        return std::vector<u8>(GetStartMenuOrder(), GetStartMenuOrder() + GetStartMenuItemCount());
    }
};

// --- Entry sets ---

struct EntrySetCase
{
    const char *name;
    // The place and the two flags that the row sets up. Link room, union room and safari zone each
    // replace the ordinary set.
    bool link, unionRoom, safari, critterdex, critter;
    std::vector<u8> order;
    bool help;
};

TEST_F(StartMenu, EntrySetsFollowThePlaceAndTheTwoFlags)
{
    // The three special places have no SAVE. The safari zone lists the index and the creatures
    // even with both flags clear, and the link room shows PLAYER2 in place of PLAYER.
    const EntrySetCase cases[] = {
        {"link room", true, false, false, true, true, {STARTMENU_CRITTER, STARTMENU_BAG, STARTMENU_PLAYER2, STARTMENU_OPTION, STARTMENU_EXIT}, false},
        {"union room", false, true, false, true, true, {STARTMENU_CRITTER, STARTMENU_BAG, STARTMENU_PLAYER, STARTMENU_OPTION, STARTMENU_EXIT}, false},
        {"safari", false, false, true, false, false, {STARTMENU_RETIRE, STARTMENU_CRITTERDEX, STARTMENU_CRITTER, STARTMENU_BAG, STARTMENU_PLAYER, STARTMENU_OPTION, STARTMENU_EXIT}, true},
        {"new game", false, false, false, false, false, {STARTMENU_BAG, STARTMENU_PLAYER, STARTMENU_SAVE, STARTMENU_OPTION, STARTMENU_EXIT}, true},
        {"creature only", false, false, false, false, true, {STARTMENU_CRITTER, STARTMENU_BAG, STARTMENU_PLAYER, STARTMENU_SAVE, STARTMENU_OPTION, STARTMENU_EXIT}, true},
        {"index only", false, false, false, true, false, {STARTMENU_CRITTERDEX, STARTMENU_BAG, STARTMENU_PLAYER, STARTMENU_SAVE, STARTMENU_OPTION, STARTMENU_EXIT}, true},
        {"both", false, false, false, true, true, {STARTMENU_CRITTERDEX, STARTMENU_CRITTER, STARTMENU_BAG, STARTMENU_PLAYER, STARTMENU_SAVE, STARTMENU_OPTION, STARTMENU_EXIT}, true},
    };
    for (const EntrySetCase &c : cases)
    {
        SCOPED_TRACE(c.name);
        // Clears the flags, the place and the cursor of the row before, so a row needs to set only
        // what it turns on.
        SetUp();
        orvane_test::SetFieldLinkRoom(c.link);
        if (c.unionRoom)
        {
            gSaveBlock1Ptr->location.mapGroup = MAP_GROUP_UNION_ROOM;
            gSaveBlock1Ptr->location.mapNum = MAP_NUM_UNION_ROOM;
        }
        if (c.safari)
            FlagSet(FLAG_SYS_SAFARI_MODE);
        if (c.critterdex)
            FlagSet(kFlagCritterdex);
        if (c.critter)
            FlagSet(kFlagCritter);
        SetStartMenuCursorPos(6);   // the last row of the longest set
        OpenMenu();
        EXPECT_EQ(Order(), c.order);
        // A remembered row beyond the end falls back to the first. With seven entries row 6 is
        // kept; a new game's five entries give 0.
        EXPECT_EQ(GetStartMenuCursorPos(), c.order.size() > 6 ? 6 : 0);
        EXPECT_EQ(sHelpMessageWindowId != WINDOW_NONE, c.help);
        EXPECT_NE(GetStartMenuWindowId(), WINDOW_NONE);
        EXPECT_TRUE(ArePlayerFieldControlsLocked());
        // In the room the menu tells the room's machine to wait for it.
        EXPECT_EQ(gSpecialVar_Result == 11, c.unionRoom);
        TearDown();
    }
}

TEST_F(StartMenu, NoHelpWindowInTheOtherButtonModes)
{
    // Set before the menu opens, and the window is checked again after a cursor move, because a
    // move changes the help text and could bring the window back.
    gSaveBlock2Ptr->optionsButtonMode = OPTIONS_BUTTON_MODE_LR;
    OpenMenu();
    EXPECT_EQ(sHelpMessageWindowId, WINDOW_NONE);
    StartMenuFrame(DPAD_DOWN);
    EXPECT_EQ(sHelpMessageWindowId, WINDOW_NONE);
    EXPECT_EQ(GetStartMenuCursorPos(), 1);
}

TEST_F(StartMenu, CursorWrapsBothWaysAndSurvivesReopening)
{
    // A new game's set has five rows: up from 0 wraps to 4, the first down wraps to 0 and the
    // second reaches 1. Reopening must not reset that.
    OpenMenu();
    StartMenuFrame(DPAD_UP);
    EXPECT_EQ(GetStartMenuCursorPos(), 4);   // wrapped to EXIT
    StartMenuFrame(DPAD_DOWN);
    StartMenuFrame(DPAD_DOWN);
    EXPECT_EQ(GetStartMenuCursorPos(), 1);
    StartMenuFrame(B_BUTTON);
    EXPECT_FALSE(MenuOpen());
    OpenMenu();
    EXPECT_EQ(GetStartMenuCursorPos(), 1);
}

// --- Actions ---

TEST_F(StartMenu, TheIndexBeforeAnythingIsSeenOnlyPlaysTheSelectSound)
{
    // With only the index flag set the index is row 0, where the fresh cursor stands, so A chooses
    // it straight away.
    FlagSet(kFlagCritterdex);
    OpenMenu();
    // Armed after the menu has opened, so that only the press of A can account for the sound.
    ArmSelectSound();
    StartMenuFrame(A_BUTTON);
    EXPECT_TRUE(SelectSoundPlayed());
    // Idle frames give a fade or a change of screen time to show before the checks that neither
    // happened.
    for (int i = 0; i < 10; i++)
        StartMenuFrame();
    EXPECT_TRUE(MenuOpen());
    EXPECT_FALSE(gPaletteFade.active);
    EXPECT_EQ(gMain.callback2, nullptr);
}

struct LeaveCase
{
    const char *name;
    // Row of the entry in the set the case builds. The link room has no index entry, so the player
    // is row 2 there and row 3 elsewhere.
    u8 row;
    MainCallback screen;
    // How much the count of index openings grows; only the index entry adds to it.
    u32 indexStatDelta;
    bool link;
};

TEST_F(StartMenu, ScreenEntriesFadeOutThenInstallTheirScreen)
{
    const LeaveCase cases[] = {
        {"index", 0, CB2_OpenCritterdexFromStartMenu, 1, false},
        {"party", 1, CB2_PartyMenuFromStartMenu, 0, false},
        {"bag", 2, CB2_BagMenuFromStartMenu, 0, false},
        {"player", 3, CB2_InitTrainerCard, 0, false},
        {"link player", 2, CB2_InitTrainerCard, 0, true},
    };
    for (const LeaveCase &c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        SetHasCritterdexAndCritter();
        // The index leaves the menu only once something has been seen; without this its row would
        // just play the select sound.
        GetSetCritterdexFlag(1, FLAG_SET_SEEN);
        // The count is compared as a difference, so its value before the press does not matter.
        u32 before = GetGameStat(GAME_STAT_CHECKED_CRITTERDEX);
        orvane_test::SetFieldLinkRoom(c.link);
        SetStartMenuCursorPos(c.row);
        OpenMenu();
        // With both flags set the ids of the first four entries equal their rows, so the row can
        // be compared directly. This proves that A is about to hit the entry the case means.
        EXPECT_EQ(GetStartMenuOrder()[c.row], c.link ? (u8)STARTMENU_PLAYER2 : c.row);
        StartMenuFrame(A_BUTTON);
        // The press only starts the fade. The screen is installed when the fade has ended, which
        // the loop below waits for.
        EXPECT_TRUE(gPaletteFade.active);
        EXPECT_EQ(gMain.callback2, nullptr);   // nothing before the fade ends
        ASSERT_GE(StartMenuFramesUntil([] { return gMain.callback2 != nullptr; }), 0);
        EXPECT_EQ(gMain.callback2, c.screen);
        EXPECT_FALSE(MenuOpen());
        EXPECT_EQ(GetGameStat(GAME_STAT_CHECKED_CRITTERDEX) - before, c.indexStatDelta);
        TearDown();
    }
}

TEST_F(StartMenu, OptionsLeaveWithTheReturnToTheOpenMenuSaved)
{
    // Row 3 of a new game's set, after BAG, PLAYER and SAVE, is OPTION.
    SetStartMenuCursorPos(3);
    OpenMenu();
    StartMenuFrame(A_BUTTON);
    ASSERT_GE(StartMenuFramesUntil([] { return gMain.callback2 != nullptr; }), 0);
    // Options come back through savedCallback, which has to lead to the field with the menu open
    // again rather than to the bare field.
    EXPECT_EQ(gMain.savedCallback, CB2_ReturnToFieldWithOpenMenu);
}

TEST_F(StartMenu, BStartExitAndRetireCloseTheMenu)
{
    struct CloseCase
    {
        const char *name;
        bool safari;
        u8 row;
        u16 key;
        bool retirePrompt;
    };
    // Row 4 is EXIT in a new game's set. In the safari zone row 0 is RETIRE, the one way out here
    // that starts a script.
    const CloseCase cases[] = {
        {"B", false, 0, B_BUTTON, false},
        {"Start", false, 0, START_BUTTON, false},
        {"exit", false, 4, A_BUTTON, false},
        {"retire", true, 0, A_BUTTON, true},
    };
    for (const CloseCase &c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        // Gives a script context that is not running, so a running one below must have been
        // started by the menu.
        ScriptContext_Init();
        if (c.safari)
            FlagSet(FLAG_SYS_SAFARI_MODE);
        gObjectEvents[1] = {};
        // One active object is enough to see that opening the menu freezes the objects and closing
        // it lets them go.
        gObjectEvents[1].active = TRUE;
        gObjectEvents[1].spriteId = 1;
        SetStartMenuCursorPos(c.row);
        OpenMenu();
        EXPECT_TRUE(gObjectEvents[1].frozen);
        // Counted while the menu is open; the check below subtracts the windows that closing has
        // to remove.
        u8 menuWindows = GetNumActiveWindowsOnBg(0);
        StartMenuFrame(c.key);
        StartMenuFrame();
        EXPECT_FALSE(MenuOpen());
        EXPECT_FALSE(gObjectEvents[1].frozen);
        // Retiring hands the field over to the retire question's script.
        EXPECT_EQ(ArePlayerFieldControlsLocked(), c.retirePrompt);
        EXPECT_EQ(GetStartMenuWindowId(), WINDOW_NONE);
        EXPECT_EQ(sHelpMessageWindowId, WINDOW_NONE);
        // The menu, the help window and in the safari zone its statistics go.
        EXPECT_EQ(GetNumActiveWindowsOnBg(0), menuWindows - (c.safari ? 3 : 2));
        EXPECT_FALSE(gPaletteFade.active);
        EXPECT_EQ(ScriptContext_IsEnabled(), c.retirePrompt);
        if (c.retirePrompt)
        {
            // The script has not moved yet, so its cursor still points at the first byte of the
            // retire question.
            EXPECT_EQ(ScriptContext_Global()->cursor.data, SafariZone_EventScript_RetirePrompt);
        }
        // Retiring leaves a script running and the controls locked, and TearDown undoes neither,
        // so both are put back here for the next row.
        ScriptContext_Init();
        UnlockPlayerFieldControls();
        gObjectEvents[1] = {};
        TearDown();
    }
}

TEST_F(StartMenu, TheSafariWindowShowsStepsLimitAndBalls)
{
    FlagSet(FLAG_SYS_SAFARI_MODE);
    gSafariZoneStepCounter = 123;
    gNumSafariBalls = 7;
    ResetStartMenuDrawState();
    // Each call does one step and returns false while steps are left. Stopping after the fourth
    // leaves the string buffers as the safari window filled them.
    for (int step = 0; step < 4; step++)   // through the safari window
        EXPECT_FALSE(DoDrawStartMenu());
    EXPECT_EQ(Order().front(), STARTMENU_RETIRE);
    // The ball count is padded to two places, so 7 comes out as a blank and the digit. The steps
    // and the limit of 600 go into their own buffers first and are then put together in the
    // fourth.
    EXPECT_EQ(UpToEos(gStringVar4), Text({"123/600 ", {0x00}, "7"}));
    EXPECT_EQ(UpToEos(gStringVar1), Text("123"));
    EXPECT_EQ(UpToEos(gStringVar2), Text("600"));
    EXPECT_EQ(UpToEos(gStringVar3), Text(" 7"));
    // SetUp does not touch these two counters, so the test clears them itself.
    gSafariZoneStepCounter = 0;
    gNumSafariBalls = 0;
}

TEST_F(StartMenu, BackFromAScreenTheMenuIsRedrawnOneStepAFrame)
{
    // Both flags give the full set of seven entries, on which the number of calls below depends.
    SetHasCritterdexAndCritter();
    SetStartMenuCursorPos(1);
    SetUpReturnToStartMenu();
    ASSERT_NE(gFieldCallback2, nullptr);
    // Starts at 1 because the call that returns true ends the loop without being counted. Seven
    // entries at two a call take four calls, the last drawing one, so the total is nine.
    int calls = 1;
    while (!gFieldCallback2() && calls < 20)
        calls++;
    // Steps 0-3, four of the seven entries per two calls, then the cursor.
    EXPECT_EQ(calls, 4 + 4 + 1);
    EXPECT_NE(GetStartMenuWindowId(), WINDOW_NONE);
    EXPECT_TRUE(ArePlayerFieldControlsLocked());
    EXPECT_TRUE(FuncIsActiveTask(Task_WaitFadeAndCreateStartMenuTask));
    // The waiting task creates the input task only after the field's fade-in, so without this the
    // loop below would run out of frames.
    WeatherProcessingIdle();   // the field's fade-in is over
    ASSERT_GE(StartMenuFramesUntil([this] { return MenuOpen(); }), 0);
    EXPECT_EQ(GetStartMenuCursorPos(), 1);
    EXPECT_EQ(GetStartMenuOrder()[GetStartMenuCursorPos()], STARTMENU_CRITTER);
}

// --- Save dialog ---

// Opens the menu on SAVE (row 2 of a new game's set) and chooses it; runs
// until the dialog waits for an answer.
class SaveDialog : public StartMenu
{
protected:
    // Row 2 is SAVE only while both entry flags are clear, as SetUp leaves them. A test that sets
    // one before calling this would choose another entry.
    void ChooseSave()
    {
        SetStartMenuCursorPos(2);
        OpenMenu();
        StartMenuFrame(A_BUTTON);
        Settle();
    }
    // A fixed run of frames without keys, long enough for a question to be printed and its yes/no
    // box to open. Pressing A earlier could be lost on the text.
    void Settle()
    {
        for (int i = 0; i < 30; i++)
            StartMenuFrame();
    }
    // Erased flash reads 0xFF, so a first byte of 0x12 tells an untouched sector from an erased
    // one. It has to be written after SetUp, which makes a new image.
    void MarkSpecialSector() { gPcFlash[SECTOR_ID_HOF_1 * SECTOR_SIZE] = 0x12; }
    bool SpecialSectorErased() { return gPcFlash[SECTOR_ID_HOF_1 * SECTOR_SIZE] == 0xFF; }
};

TEST_F(SaveDialog, TheQuestionAndSaveTypeFollowTheSaveStatusAndTheNewGameMark)
{
    struct DialogCase
    {
        u16 status;
        bool different;
        // Null means that no second question comes and the save starts right after the first yes.
        const char *question;   // after yes to the first question, or null
        u8 cursor;
    };
    // With the new-game mark, the second question is asked only over a save that is OK or in
    // error, and its cursor starts on no. Without the mark the overwrite question comes whatever
    // the status, with the cursor on yes.
    const DialogCase cases[] = {
        {SAVE_STATUS_EMPTY, true, nullptr, 0},
        {SAVE_STATUS_CORRUPT, true, nullptr, 0},
        {SAVE_STATUS_OK, true, "REPLACE?", 1},
        {SAVE_STATUS_ERROR, true, "REPLACE?", 1},
        {SAVE_STATUS_EMPTY, false, "OVERWRITE?", 0},
        {SAVE_STATUS_CORRUPT, false, "OVERWRITE?", 0},
        {SAVE_STATUS_OK, false, "OVERWRITE?", 0},
        {SAVE_STATUS_ERROR, false, "OVERWRITE?", 0},
    };
    for (const DialogCase &c : cases)
    {
        SCOPED_TRACE(testing::Message() << "status " << c.status << " different " << c.different);
        SetUp();
        gSaveFileStatus = c.status;
        gDifferentSaveFile = c.different;
        MarkSpecialSector();
        u32 saves = GetGameStat(0);
        ChooseSave();
        EXPECT_EQ(UpToEos(gStringVar4), Text("SAVE?"));
        EXPECT_EQ(Menu_GetCursorPos(), 0);
        EXPECT_NE(GetSaveStatsWindowId(), WINDOW_NONE);
        StartMenuFrame(A_BUTTON);
        Settle();
        if (c.question != nullptr)
        {
            EXPECT_EQ(UpToEos(gStringVar4), Text(c.question));
            EXPECT_EQ(Menu_GetCursorPos(), c.cursor);
            // Moves the cursor from no to yes for REPLACE?. For OVERWRITE? it is on yes already
            // and the press has to leave it there, or the save below would not happen.
            StartMenuFrame(DPAD_UP);
            StartMenuFrame(A_BUTTON);
        }
        ASSERT_GE(StartMenuFramesUntil([this] { return !MenuOpen(); }), 0);
        EXPECT_EQ(gSaveAttemptStatus, SAVE_STATUS_OK);
        // Only a save over a different game erases the special sector; an ordinary save leaves the
        // marked byte alone.
        EXPECT_EQ(SpecialSectorErased(), c.different);
        EXPECT_FALSE(gDifferentSaveFile);
        // A save adds one to statistic 0; the cancel test checks that it stays the same when no
        // save is made.
        EXPECT_EQ(GetGameStat(0), saves + 1);
        EXPECT_FALSE(ArePlayerFieldControlsLocked());
        TearDown();
    }
}

TEST_F(SaveDialog, NoOrBReturnsToTheOpenMenuWithoutTheStatistics)
{
    struct CancelCase
    {
        const char *name;
        bool second;   // answer the overwrite question instead of the first
        u16 key;
    };
    const CancelCase cases[] = {
        {"no to save", false, DPAD_DOWN},
        {"B to save", false, B_BUTTON},
        {"no to overwrite", true, DPAD_DOWN},
        {"B to overwrite", true, B_BUTTON},
    };
    for (const CancelCase &c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        // Taken before the menu opens, so the check at the end can count the menu and its help
        // window as exactly two more.
        u8 windowsBefore = GetNumActiveWindowsOnBg(0);
        MarkSpecialSector();
        u32 saves = GetGameStat(0);
        ChooseSave();
        if (c.second)
        {
            StartMenuFrame(A_BUTTON);
            Settle();
        }
        // Answering no takes two presses, down to move and A to choose, while B answers in one.
        // The key in the table therefore also selects which way is used.
        if (c.key == DPAD_DOWN)
            StartMenuFrame(DPAD_DOWN);
        StartMenuFrame(c.key == DPAD_DOWN ? A_BUTTON : B_BUTTON);
        Settle();
        EXPECT_TRUE(MenuOpen());
        EXPECT_NE(GetStartMenuWindowId(), WINDOW_NONE);
        EXPECT_EQ(GetStartMenuCursorPos(), 2);
        // The menu and its help window are back; the statistics are gone.
        EXPECT_EQ(GetNumActiveWindowsOnBg(0), windowsBefore + 2);
        EXPECT_EQ(GetGameStat(0), saves);
        // Backing out, even at the second question, must not have touched flash yet.
        EXPECT_FALSE(SpecialSectorErased());
        EXPECT_TRUE(ArePlayerFieldControlsLocked());
        // The menu takes input again.
        StartMenuFrame(DPAD_DOWN);
        EXPECT_EQ(GetStartMenuCursorPos(), 3);
        TearDown();
    }
}

// Frames until the dialog ends, with these keys held.
int FramesUntilClosed(u16 held, const std::function<bool()> &open)
{
    int n = 0;
    // The limit stops a dialog that does not close. The count of 1000 then fails the caller's
    // comparison instead of hanging the test.
    while (open() && n < 1000)
    {
        // The key goes in as held, not as newly pressed, since the wait after a save reacts to A
        // being down.
        StartMenuFrame(0, held);
        n++;
    }
    return n;
}

TEST_F(SaveDialog, SuccessEndsAtOnceWithAHeldElseAfterSixtyFrames)
{
    for (u16 held : {(u16)A_BUTTON, (u16)0})
    {
        SCOPED_TRACE(held ? "A held" : "no keys");
        SetUp();
        ChooseSave();
        StartMenuFrame(A_BUTTON);
        Settle();
        StartMenuFrame(A_BUTTON);   // yes to overwrite
        // Two waits bring the dialog to a fixed point: first the result text is set, then its
        // printer has finished. Counting from any earlier frame would add the time of the save and
        // of the printing.
        ASSERT_GE(StartMenuFramesUntil([] { return UpToEos(gStringVar4) == Text("SAVED"); }), 0);
        ASSERT_GE(StartMenuFramesUntil([] { return !RunTextPrinters_CheckPrinter0Active(); }), 0);
        int n = FramesUntilClosed(held, [this] { return MenuOpen(); });
        // One frame plays the jingle, then 60 frames or the first with A.
        EXPECT_EQ(n, held ? 2 : 61);
        EXPECT_EQ(gSaveAttemptStatus, SAVE_STATUS_OK);
        TearDown();
    }
}

TEST_F(SaveDialog, AFailingFlashShowsTheErrorAndWaitsForAAfterSixtyFrames)
{
    ChooseSave();
    StartMenuFrame(A_BUTTON);
    Settle();
    // Taken away only after the first yes, so the questions run as usual and the failure comes
    // from the write that the next A starts.
    gFlashMemoryPresent = FALSE;
    StartMenuFrame(A_BUTTON);
    ASSERT_GE(StartMenuFramesUntil([] { return UpToEos(gStringVar4) == Text("ERROR"); }), 0);
    ASSERT_GE(StartMenuFramesUntil([] { return !RunTextPrinters_CheckPrinter0Active(); }), 0);
    ArmSoundEffect(22);
    StartMenuFrame();
    EXPECT_TRUE(SoundEffectPlayed(22));
    // More than sixty frames without a key: a successful save would have closed by itself, the
    // error has to stay.
    for (int i = 0; i < 100; i++)
        StartMenuFrame();
    EXPECT_TRUE(MenuOpen());   // still waiting for A
    EXPECT_EQ(gSaveAttemptStatus, SAVE_STATUS_ERROR);
    // One frame with A held is enough now that the sixty frames are over.
    StartMenuFrame(0, A_BUTTON);
    EXPECT_FALSE(MenuOpen());
    EXPECT_FALSE(ArePlayerFieldControlsLocked());
    // A global that SetUp does not set itself, so it is restored here for later tests.
    gFlashMemoryPresent = TRUE;
}

TEST_F(SaveDialog, TheScriptDriverAnswersAndResumesTheScript)
{
    for (bool yes : {true, false})
    {
        SCOPED_TRACE(yes ? "yes" : "no");
        SetUp();
        // Neither TRUE nor FALSE, so either result below proves that the dialog wrote its answer.
        gSpecialVar_Result = 0xFFFF;
        // The script is stopped first, as one waiting for the answer would be, so that the check
        // at the end can see it running again.
        ScriptContext_Stop();
        // Opens the dialog without the menu, so the end is seen by task50_save_game going away and
        // not by MenuOpen().
        Field_AskSaveTheGame();
        Settle();
        EXPECT_EQ(UpToEos(gStringVar4), Text("SAVE?"));
        EXPECT_EQ(GetHelpContext(), HELPCONTEXT_SAVE);
        if (!yes)
            StartMenuFrame(DPAD_DOWN);
        StartMenuFrame(A_BUTTON);
        Settle();
        if (yes)
            StartMenuFrame(A_BUTTON);   // overwrite
        // A is supplied while waiting, which cuts short the sixty frames after a successful save.
        ASSERT_GE(StartMenuFramesUntil([] { return !FuncIsActiveTask(task50_save_game); }, 400, A_BUTTON), 0);
        EXPECT_EQ(gSpecialVar_Result, yes ? TRUE : FALSE);
        EXPECT_TRUE(ScriptContext_IsEnabled());
        TearDown();
    }
}

// --- Statistics ---

TEST_F(SaveDialog, StatisticsTextsHaveTheirColourPrefixAndForm)
{
    gSaveBlock2Ptr->playTimeHours = 12;
    gSaveBlock2Ptr->playTimeMinutes = 5;
    // Three flags that are not next to each other, so the digit 3 has to come from counting all of
    // them and not from the highest one.
    FlagSet(0x820);
    FlagSet(0x823);
    FlagSet(0x827);
    const u8 name[] = {0xBB, 0xBC, 0xBD, 0xBE, 0xBF, 0xC0, 0xC1};   // fills its room, no end byte
    memcpy(gSaveBlock2Ptr->playerName, name, sizeof(name));
    // The byte after the full name is not an end byte, so a copy that ran on to the next end byte
    // would show 0x33 after the seven letters.
    gSaveBlock2Ptr->playerName[PLAYER_NAME_LENGTH] = 0x33;
    struct StatCase
    {
        u8 stat;
        std::vector<u8> value;
    };
    // Minutes are padded to two digits with a zero. Hours stand as they are in the plain form and
    // are padded to three places with a blank in the right-aligned one.
    const StatCase cases[] = {
        {SAVE_STAT_BADGES, {CHAR_0 + 3, 0x0A, EOS}},
        {SAVE_STAT_TIME, Text({"12", {CHAR_COLON}, "05"})},
        {SAVE_STAT_TIME_HR_RT_ALIGN, Text({" 12", {CHAR_COLON}, "05"})},
        {SAVE_STAT_NAME, Text({{0xBB, 0xBC, 0xBD, 0xBE, 0xBF, 0xC0, 0xC1}})},
    };
    for (const StatCase &c : cases)
    {
        SCOPED_TRACE(c.stat);
        u8 *out = gStringVar4;
        // Filled with a value that is in none of the expected texts, so a byte left unwritten
        // shows as a difference.
        memset(out, 0x77, 64);
        SaveStatToString(c.stat, out, 8);
        // The colour passed in is the first value and the one after it the second, so 8 gives 8
        // and 9. The prefix is six bytes long and the value follows it directly.
        const std::vector<u8> prefix = {EXT_CTRL_CODE_BEGIN, 0x01, 8, EXT_CTRL_CODE_BEGIN, 0x03, 9};
        EXPECT_EQ(std::vector<u8>(out, out + prefix.size()), prefix);
        EXPECT_EQ(std::vector<u8>(out + prefix.size(), out + prefix.size() + c.value.size()), c.value);
    }
}

TEST_F(SaveDialog, TheIndexRowIsShownOnlyWithTheIndex)
{
    for (bool index : {false, true})
    {
        SCOPED_TRACE(index ? "index" : "no index");
        SetUp();
        if (index)
            FlagSet(kFlagCritterdex);
        // Two creatures count as caught in both runs, so the row can only depend on the index flag
        // and not on an empty count.
        GetSetCritterdexFlag(1, FLAG_SET_CAUGHT);
        GetSetCritterdexFlag(2, FLAG_SET_CAUGHT);
        PrintSaveStats();
        // The last row's label starts at x 2 of its row; rows are 14 apart.
        u8 win = GetSaveStatsWindowId();
        const Window &w = gWindows[win];
        // Looks for text colour 2 in the first 60 pixels of a row 14 pixels high; one such pixel
        // is enough to say that the row was printed.
        auto rowInk = [&](int y) {
            int width = w.window.width * 8;
            for (int dy = 0; dy < 14; dy++)
                for (int x = 0; x < 60; x++)
                {
                    int px = x, py = y + dy;
                    // Tiles lie row by row, 32 bytes each, with four bytes to a pixel line. For x
                    // 13, y 59 that is tile row 7, column 1, byte 3 * 4 + 2 = 14, and the odd x
                    // takes the high half of the byte.
                    const u8 *tile = w.tileData + ((py / 8) * w.window.width + px / 8) * 32;
                    u8 b = tile[(py % 8) * 4 + (px % 8) / 2];
                    u8 v = (px & 1) ? b >> 4 : b & 0xF;
                    (void)width;
                    if (v == 2)
                        return true;
                }
            return false;
        };
        // Row 3, at 3 * 14 = 42, is printed in both runs and shows that the scan works. Row 4, at
        // 56, is the one that depends on the index.
        EXPECT_TRUE(rowInk(42));
        EXPECT_EQ(rowInk(56), index);
        CloseSaveStatsWindow();
        TearDown();
    }
}

// --- Save after a link battle ---

TEST_F(SaveDialog, TheLinkBattleSaveWritesTheSlotAndReturns)
{
    MakeFlashImage(FlashImage::kValid);
    // A value to recognise in the slot; it is cleared in memory before loading, so 77 afterwards
    // can only have come from flash.
    gSaveBlock2Ptr->playTimeHours = 77;
    gMain.state = 0;
    gMain.savedCallback = CB2_Idle;
    gWirelessCommType = 0;
    SetMainCallback2(CB2_SetUpSaveAfterLinkBattle);
    bool markedDuring = false;
    int frames = 0;
    // Calls the installed callback directly until it hands over to the saved one; the limit turns
    // a save that does not end into a failed assertion.
    while (gMain.callback2 != CB2_Idle && frames < 400)
    {
        gMain.callback2();
        TransferPlttBuffer();
        // The mark is set only for part of the save, so it is collected over the frames instead of
        // being read once at the end.
        markedDuring |= UseContinueGameWarp() != 0;
        frames++;
    }
    ASSERT_EQ(gMain.callback2, CB2_Idle);
    EXPECT_TRUE(markedDuring);
    EXPECT_FALSE(UseContinueGameWarp());
    gSaveBlock2Ptr->playTimeHours = 0;
    LoadGameSave(0);
    EXPECT_EQ(gSaveFileStatus, SAVE_STATUS_OK);
    EXPECT_EQ(gSaveBlock2Ptr->playTimeHours, 77);
    // The mark was gone from memory before loading, so finding it here shows that the slot was
    // written while it was set.
    EXPECT_TRUE(UseContinueGameWarp());   // the slot holds the mark
}

}   // namespace

namespace {

// Every game-data object of the menu and the dialog left zero: the menu
// still opens and closes, and the dialog still saves and ends.
TEST_F(SaveDialog, OverZeroDataTheMenuAndTheDialogStillRunToTheEnd)
{
    // Done after SetUp, which has built the screen with real data. The text box windows are set up
    // again afterwards so that they too come from the zeroed data.
    ZeroStartMenuData();
    InitStandardTextBoxWindows();
    OpenMenu();
    StartMenuFrame(B_BUTTON);
    EXPECT_FALSE(MenuOpen());
    EXPECT_FALSE(ArePlayerFieldControlsLocked());

    // The first part left the cursor elsewhere, so it is moved to SAVE before the menu opens for
    // the second time.
    SetStartMenuCursorPos(2);
    OpenMenu();
    StartMenuFrame(A_BUTTON);
    Settle();
    StartMenuFrame(A_BUTTON);   // save
    Settle();
    StartMenuFrame(A_BUTTON);   // overwrite
    // The question texts are zero as well, so only the result, the closed menu and the unlocked
    // controls are checked, not the strings.
    ASSERT_GE(StartMenuFramesUntil([this] { return !MenuOpen(); }, 600, A_BUTTON), 0);
    EXPECT_EQ(gSaveAttemptStatus, SAVE_STATUS_OK);
    EXPECT_FALSE(ArePlayerFieldControlsLocked());
}

}   // namespace
