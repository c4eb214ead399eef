// The options menu on its three layers: the game options stored on close,
// the frame style redrawn at once, repaired saved values and pack counts,
// the PC pages' paging, scrolling and value steps, the settings file
// written and read back, and the input results by key and row kind.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "frame_support.h"
#include "frontend/options_menu.h"
#include "game_text.h"
#include "gfx/palette.h"
#include "gfx/task.h"
#include "options_menu_support.h"
#include "overworld/field_fadetransition.h"
#include "overworld/overworld.h"
#include "pc_settings.h"
#include "pc_video.h"
#include "script/help_system.h"
#include "system/heap.h"
#include "system/main.h"
#include "system/save_blocks.h"
#include "temp_dir.h"
#include "vnt/hardware.h"
#include "vnt/io_reg.h"

namespace {

using namespace orvane_test;

// Counts the calls of the return callback. SetUp zeroes it, and RunToClose takes any count above 0
// as the sign that the menu has handed control back.
int sReturns;
void CB2_OptionsReturn()
{
    sReturns++;
}

// Each test starts from installed menu data, a zeroed save block and default host settings, with
// no menu open. The looping tests call SetUp and TearDown by hand for each case, on top of the
// framework's own calls, so both must stand being run twice in a row.
class OptionsMenu : public testing::Test
{
protected:
    void SetUp() override
    {
        // The settings file is looked up by a relative name, so this directory decides which file
        // the tests see. It is entered before any step that could write one.
        dir_.Enter();
        ResetDisplayEngine();
        InstallFrameAndMenuData();
        SetDefaultFontsPointer();
        DeactivateAllTextPrinters();
        ResetTasks();
        ArmSelectSound();
        InstallOptionMenuData();
        gSaveBlock2Ptr = &gSaveBlock2;
        memset(&gSaveBlock2, 0, sizeof(gSaveBlock2));
        // The paging test counts on these defaults: its single presses take the volume from 8 to 7
        // and fast-forward from 4 to 5.
        gPcSettings = kPcSettingsDefaults;
        // This clears the keys and both callbacks, so the saved callback has to be set after it.
        // With a null one the menu would leave to the field, and sReturns would stay 0.
        gMain = {};
        gMain.savedCallback = CB2_OptionsReturn;
        gFieldCallback = nullptr;
        sReturns = 0;
    }
    void TearDown() override
    {
        // Several tests end with the menu still open, so the settings, tasks, windows and menu
        // pointer are put back here and do not depend on the menu's own close.
        gPcSettings = kPcSettingsDefaults;
        ResetTasks();
        FreeAllWindowBuffers();
        ResetBgs();
        SetFontsPointer(nullptr);
        sOptionMenuPtr = nullptr;
    }

    // Opens the screen and runs it until it takes input.
    void Open()
    {
        // The first frame runs the start callback. The wait then lasts until the menu record
        // exists and its loadState is 2. A key pressed earlier would meet a menu that is still
        // loading.
        SetMainCallback2(CB2_OptionsMenuFromStartMenu);
        OptionMenuFrame();
        ASSERT_GE(OptionMenuFramesUntil([] { return sOptionMenuPtr != nullptr && sOptionMenuPtr->loadState == 2; }),
                  0);
    }
    // Presses a key for one frame, then lets a frame pass with none.
    void Press(u16 key)
    {
        // The frame without a key separates two presses, so pressing the same key again counts as
        // a new press and not as a held key.
        OptionMenuFrame(key);
        OptionMenuFrame();
    }
    // Runs the close to its end.
    void RunToClose()
    {
        ASSERT_GE(OptionMenuFramesUntil([] { return sReturns > 0; }), 0);
    }

    TempDir dir_;
};

const u8 *LayerTile(u8 charBase, u16 tile)
{
    // Character bases are 0x4000 bytes apart and a 4bpp tile takes 32 bytes, so base 1, tile 2
    // lies at 0x4000 + 2 * 32 = 0x4040.
    return gPcVram + charBase * 0x4000 + tile * TILE_SIZE_4BPP;
}

// A game text up to and with its end byte.
std::vector<u8> GameTextOf(const u8 *text)
{
    // The end byte is kept so that a text cannot match a longer one it begins, and bytes left in
    // the buffer after it stay out of the comparison. The loop has no length limit: the text must
    // hold an EOS.
    std::vector<u8> out;
    while (*text != EOS)
        out.push_back(*text++);
    out.push_back(EOS);
    return out;
}

bool SettingsFileExists()
{
    return std::filesystem::exists("settings.ini");
}

// --- Game page ---

TEST_F(OptionsMenu, ChangedOptionsReachTheSaveBlockOnCloseAndTheFileIsWritten)
{
    gSaveBlock2.optionsTextSpeed = 1;
    gSaveBlock2.optionsWindowFrameType = 3;
    gSaveBlock2.optionsSound = 0;
    Open();
    EXPECT_EQ(GetHelpContext(), OPTION_MENU_HELP_CONTEXT);
    Press(DPAD_RIGHT);   // text speed 1 -> 2
    // Up from row 0 wraps to row 6, the last one, which makes the frame and sound rows quicker to
    // reach from below.
    Press(DPAD_UP);      // row 6
    Press(DPAD_UP);      // row 5: the frame
    Press(DPAD_LEFT);    // style 3 -> 2
    Press(DPAD_UP);
    Press(DPAD_UP);     // row 3: the sound
    Press(DPAD_LEFT);   // mono wraps to stereo
    // The edits so far live only in the open menu. The file must appear through the close and not
    // through a value step.
    ASSERT_FALSE(SettingsFileExists());
    Press(B_BUTTON);
    RunToClose();
    EXPECT_EQ(gSaveBlock2.optionsTextSpeed, 2);
    EXPECT_EQ(gSaveBlock2.optionsWindowFrameType, 2);
    EXPECT_EQ(gSaveBlock2.optionsSound, 1);
    EXPECT_EQ(gSaveBlock2.optionsBattleStyle, 0);
    EXPECT_EQ(gMain.callback2, CB2_OptionsReturn);
    // SetUp left this null, so the value can only come from the run of the menu.
    EXPECT_EQ(gFieldCallback, FieldCB_DefaultWarpExit);
    EXPECT_EQ(sOptionMenuPtr, nullptr);
    EXPECT_FALSE(FuncIsActiveTask(Task_OptionMenu));
    // Closing writes the host settings even though none changed.
    EXPECT_TRUE(SettingsFileExists());
}

TEST_F(OptionsMenu, WithoutASavedCallbackItLeavesToTheFieldWithTheMenuOpen)
{
    // Replaces the callback SetUp installed. One frame is enough here, since the fallback is
    // chosen by the start callback itself, before the menu has loaded.
    gMain.savedCallback = nullptr;
    SetMainCallback2(CB2_OptionsMenuFromStartMenu);
    OptionMenuFrame();
    EXPECT_EQ(gMain.savedCallback, CB2_ReturnToFieldWithOpenMenu);
    EXPECT_EQ(gMain.callback2, CB2_OptionMenu);
}

TEST_F(OptionsMenu, AFrameChangeRedrawsTheFrameTilesAndPaletteAtOnce)
{
    gSaveBlock2.optionsWindowFrameType = 4;
    Open();
    // The installed test data marks the last byte of a frame tile with its style number, so this
    // byte tells which style is in video memory. The standard frame has a mark of its own that
    // does not depend on the style.
    EXPECT_EQ(LayerTile(1, OPTION_MENU_FRAME_TILE)[TILE_SIZE_4BPP - 1], MARK_STYLE_0 + 4);
    EXPECT_EQ(LayerTile(1, OPTION_MENU_STD_FRAME_TILE)[TILE_SIZE_4BPP - 1], MARK_STD);
    for (int i = 0; i < 5; i++)
        Press(DPAD_DOWN);   // row 5
    // One bare frame instead of Press, because the idle frame in Press would also let a redraw
    // that came one frame late pass.
    OptionMenuFrame(DPAD_RIGHT);
    // The same frame queues the tiles; the next vertical blank has them in.
    EXPECT_EQ(LayerTile(1, OPTION_MENU_FRAME_TILE)[TILE_SIZE_4BPP - 1], MARK_STYLE_0 + 5);
    EXPECT_EQ(gPlttBufferUnfaded[OPTION_MENU_FRAME_PAL * 16 + 3], 0x503);
    EXPECT_EQ(sOptionMenuPtr->option[MENUITEM_FRAMETYPE], 5);
}

// One set of saved options and data counts, with the values the menu must hold once open. A saved
// value at or above its row's usable count becomes 0. A count of 0, or one above the number of
// texts, gives way to the number of texts.
struct RepairCase
{
    const char *name;
    u16 counts[MENUITEM_CANCEL];
    u8 textSpeed, buttonMode, frame;
    u16 wantTextSpeed, wantButtonMode, wantFrame;
    u16 row;   // Left pressed once on this row (from the repaired value)
    u16 wantLeft;
};

TEST_F(OptionsMenu, SavedValuesAndPackCountsAreRepaired)
{
    const RepairCase cases[] = {
        {"in range", {3, 2, 2, 2, 3, 10}, 2, 1, 9, 2, 1, 9, MENUITEM_TEXTSPEED, 2},
        {"saved values out of range", {3, 2, 2, 2, 3, 10}, 5, 7, 12, 0, 0, 0, MENUITEM_TEXTSPEED, 2},
        {"a count of 0 reads as the texts", {0, 0, 0, 0, 0, 0}, 2, 2, 9, 2, 2, 9, MENUITEM_SOUND, 1},
        {"a count above the texts", {9, 9, 9, 9, 9, 40}, 0, 0, 0, 0, 0, 0, MENUITEM_BUTTONMODE, 2},
        {"a smaller count", {2, 2, 2, 2, 3, 4}, 2, 0, 5, 0, 0, 0, MENUITEM_FRAMETYPE, 3},
    };
    for (const RepairCase &c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        // The counts go in after SetUp, which installs the menu data again, and before Open, which
        // repairs the saved values against them.
        memcpy(sOptionMenuItemCounts, c.counts, sizeof(c.counts));
        gSaveBlock2.optionsTextSpeed = c.textSpeed;
        gSaveBlock2.optionsButtonMode = c.buttonMode;
        gSaveBlock2.optionsWindowFrameType = c.frame;
        Open();
        EXPECT_EQ(sOptionMenuPtr->option[MENUITEM_TEXTSPEED], c.wantTextSpeed);
        EXPECT_EQ(sOptionMenuPtr->option[MENUITEM_BUTTONMODE], c.wantButtonMode);
        EXPECT_EQ(sOptionMenuPtr->option[MENUITEM_FRAMETYPE], c.wantFrame);
        sOptionMenuPtr->cursorPos = c.row;
        // Starting from 0, Left wraps to the last choice, so wantLeft is the usable count less
        // one. In the last case the frame count is 4: the saved 5 becomes 0, and Left then gives
        // 3.
        sOptionMenuPtr->option[c.row] = 0;
        Press(DPAD_LEFT);
        EXPECT_EQ(sOptionMenuPtr->option[c.row], c.wantLeft);
        TearDown();
    }
}

// --- PC pages ---

TEST_F(OptionsMenu, TheDisplayPageOpensAtTheTopScrollsAndWraps)
{
    Open();
    for (int i = 0; i < 6; i++)
        Press(DPAD_DOWN);
    Press(A_BUTTON);
    ASSERT_EQ(sOptionMenuPtr->page, OPTION_PAGE_DISPLAY);
    EXPECT_EQ(sOptionMenuPtr->cursorPos, 0);
    EXPECT_EQ(sOptionMenuPtr->scroll, 0);
    EXPECT_TRUE(SelectSoundPlayed());
    // The scroll values below rest on these counts. Seven rows fit in the view, so the eight
    // display rows scroll by at most 1 and the four audio rows not at all.
    ASSERT_EQ(PcPageRowCount(OPTION_PAGE_DISPLAY), 8);
    ASSERT_EQ(PcPageRowCount(OPTION_PAGE_AUDIO), 4);
    // The scroll-down mark while the eighth row is hidden, no scroll-up mark.
    const u8 downY = (u8)(6 * GetFontAttribute(FONT_NORMAL, FONTATTR_MAX_LETTER_HEIGHT) - 4);
    // Colour 1 is what this pixel holds when no mark is drawn over it, so any other value means
    // the mark is there.
    EXPECT_NE(WindowPixel(1, 200, downY), 1);
    EXPECT_EQ(WindowPixel(1, 200, 2), 1);
    // Six presses reach row 6, the last one in view. The seventh goes to row 7 and scrolls the
    // page by one.
    for (int i = 0; i < 7; i++)
        Press(DPAD_DOWN);
    EXPECT_EQ(sOptionMenuPtr->cursorPos, 7);
    EXPECT_EQ(sOptionMenuPtr->scroll, 1);
    EXPECT_NE(WindowPixel(1, 200, 2), 1);
    EXPECT_EQ(WindowPixel(1, 200, downY), 1);
    // The highlight follows the row as shown.
    const u8 rowStep = (u8)(GetFontAttribute(FONT_NORMAL, FONTATTR_MAX_LETTER_HEIGHT) - 1);
    // The high byte of WIN0V is the window's top edge. Row 7 scrolled by 1 is shown in place 6,
    // hence the 6. With a letter height of 14 the step would be 13 and the edge 6 * 13 + 2 + 56 =
    // 136.
    EXPECT_EQ(GetGpuReg(REG_OFFSET_WIN0V) >> 8, 6 * rowStep + 2 + 56);
    Press(DPAD_DOWN);
    EXPECT_EQ(sOptionMenuPtr->cursorPos, 0);
    EXPECT_EQ(sOptionMenuPtr->scroll, 0);
    Press(DPAD_UP);   // from the top to the last row
    EXPECT_EQ(sOptionMenuPtr->cursorPos, 7);
    EXPECT_EQ(sOptionMenuPtr->scroll, 1);
}

TEST_F(OptionsMenu, TheNextRowLeadsToTheAudioPageAndBackAndBWriteTheFile)
{
    // Both ways out of the audio page must do the same: return to the top of the game page and
    // write the file. The fixture is rebuilt for each.
    for (bool useBackRow : {false, true})
    {
        SCOPED_TRACE(useBackRow ? "the back row" : "B");
        SetUp();
        std::filesystem::remove("settings.ini");
        Open();
        sOptionMenuPtr->cursorPos = MENUITEM_CANCEL;
        Press(A_BUTTON);
        // Cursor and scroll are set together, since row 7 is in view only when the page is
        // scrolled by 1.
        sOptionMenuPtr->cursorPos = 7;
        sOptionMenuPtr->scroll = 1;
        Press(A_BUTTON);
        ASSERT_EQ(sOptionMenuPtr->page, OPTION_PAGE_AUDIO);
        EXPECT_EQ(sOptionMenuPtr->cursorPos, 0);
        EXPECT_EQ(sOptionMenuPtr->scroll, 0);
        Press(DPAD_LEFT);   // volume 8 -> 7
        Press(DPAD_DOWN);
        Press(DPAD_DOWN);
        Press(DPAD_RIGHT);   // fast-forward 4 -> 5
        EXPECT_FALSE(SettingsFileExists());
        if (useBackRow)
        {
            Press(DPAD_DOWN);
            Press(A_BUTTON);
        }
        else
        {
            Press(B_BUTTON);
        }
        EXPECT_EQ(sOptionMenuPtr->page, OPTION_PAGE_GAME);
        EXPECT_EQ(sOptionMenuPtr->cursorPos, 0);
        ASSERT_TRUE(SettingsFileExists());
        // The load overwrites gPcSettings, so the edited values are copied first. Comparing the
        // whole struct also covers the settings this test never touched.
        PcSettings edited = gPcSettings;
        EXPECT_EQ(edited.volume, 7);
        EXPECT_EQ(edited.fast_forward, 5);
        PcSettingsLoad();
        EXPECT_EQ(memcmp(&gPcSettings, &edited, sizeof(edited)), 0);
        // The screen is still open: closing writes the file again.
        std::filesystem::remove("settings.ini");
        Press(B_BUTTON);
        RunToClose();
        EXPECT_TRUE(SettingsFileExists());
        TearDown();
    }
}

struct StepCase
{
    const char *name;
    u8 page;
    u16 row;
    // Points into the global settings, so the address in the table stays good while SetUp resets
    // the values behind it. The start value must therefore be written after SetUp.
    int *setting;
    int start;
    u16 key;
    int want;
    const char *shown;   // the value text after the step
};

TEST_F(OptionsMenu, ValueRowsStepWithinTheirBoundsAndReapplyTheVideo)
{
    // Window size and fast-forward run from 2 to 8, volume from 0 to 10. A window size of 1 lies
    // below its range: Right enters at the low end, 2, and Left at the high end, 8.
    const StepCase cases[] = {
        {"window size up", OPTION_PAGE_DISPLAY, 1, &gPcSettings.window_scale, 4, DPAD_RIGHT, 5, "x5"},
        {"window size wraps 8 to 2", OPTION_PAGE_DISPLAY, 1, &gPcSettings.window_scale, 8, DPAD_RIGHT, 2, "x2"},
        {"window size wraps 2 to 8", OPTION_PAGE_DISPLAY, 1, &gPcSettings.window_scale, 2, DPAD_LEFT, 8, "x8"},
        {"window size 1 from the file steps in", OPTION_PAGE_DISPLAY, 1, &gPcSettings.window_scale, 1, DPAD_RIGHT,
         2, "x2"},
        {"window size 1 from the file steps in downwards", OPTION_PAGE_DISPLAY, 1, &gPcSettings.window_scale, 1,
         DPAD_LEFT, 8, "x8"},
        {"full screen on", OPTION_PAGE_DISPLAY, 0, &gPcSettings.fullscreen, 0, DPAD_RIGHT, 1, "ON"},
        {"filter wraps to the last", OPTION_PAGE_DISPLAY, 2, &gPcSettings.filter, 0, DPAD_LEFT, 4, "CRT"},
        {"wide screen auto", OPTION_PAGE_DISPLAY, 5, &gPcSettings.widescreen, 2, DPAD_RIGHT, 3, "AUTO"},
        {"volume full", OPTION_PAGE_AUDIO, 0, &gPcSettings.volume, 9, DPAD_RIGHT, 10, "10/10"},
        {"volume wraps to silent", OPTION_PAGE_AUDIO, 0, &gPcSettings.volume, 10, DPAD_RIGHT, 0, "0/10"},
        {"fast-forward wraps 8 to 2", OPTION_PAGE_AUDIO, 2, &gPcSettings.fast_forward, 8, DPAD_RIGHT, 2, "x2"},
        {"mixer", OPTION_PAGE_AUDIO, 1, &gPcSettings.hq_audio, 1, DPAD_LEFT, 0, "HANDHELD"},
    };
    for (const StepCase &c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        Open();
        *c.setting = c.start;
        sOptionMenuPtr->page = c.page;
        sOptionMenuPtr->cursorPos = c.row;
        // Read after Open, so that only the key press is measured. One step must apply the video
        // exactly once, on the audio rows too.
        int applied = PcVideoApplyCount();
        Press(c.key);
        EXPECT_EQ(*c.setting, c.want);
        EXPECT_EQ(PcVideoApplyCount(), applied + 1);
        u8 text[64];
        PcRowValueString(text, &sPcPages[c.page][c.row]);
        EXPECT_EQ(GameTextOf(text), Text(c.shown)) << c.shown;
        TearDown();
    }
}

TEST_F(OptionsMenu, ValuesOutsideTheBoundsShowTheirNumberNotALabel)
{
    // No menu is opened here: the value text is built from the settings and the row alone. The
    // size keeps its "x" form even at 1, while filter 9, past the last label at 4, falls back to
    // the bare number.
    gPcSettings.window_scale = 1;
    gPcSettings.filter = 9;
    u8 text[64];
    PcRowValueString(text, &sPcPages[OPTION_PAGE_DISPLAY][1]);
    EXPECT_EQ(GameTextOf(text), Text("x1"));
    PcRowValueString(text, &sPcPages[OPTION_PAGE_DISPLAY][2]);
    EXPECT_EQ(GameTextOf(text), Text("9"));
    PcRowValueString(text, &sPcPages[OPTION_PAGE_DISPLAY][7]);
    EXPECT_EQ(GameTextOf(text), Text("MORE"));
    // The back row has no value, so its text must be just the end byte.
    PcRowValueString(text, &sPcPages[OPTION_PAGE_AUDIO][3]);
    EXPECT_EQ(text[0], EOS);
}

// --- Input results ---

struct InputCase
{
    const char *name;
    // Page 0 is the game page, 1 the display page and 2 the audio page. The want fields give the
    // returned result and the page, cursor and scroll left in the record.
    u8 page;
    u16 cursor;
    u8 scroll;
    u16 newKeys;
    u16 repeatedKeys;
    u8 want;
    u8 wantPage;
    u16 wantCursor;
    u8 wantScroll;
};

TEST_F(OptionsMenu, InputResultsByKeyAndRowKind)
{
    // A PC page asks for a full redraw only when the page or its scroll changes. Up from row 3 to
    // row 2 at scroll 0 just moves the cursor, but Up from row 1 to row 0 at scroll 1 must scroll
    // back to 0 and redraw.
    const InputCase cases[] = {
        {"game: A on the PC row", 0, 6, 0, A_BUTTON, 0, OPTION_INPUT_REDRAW_PAGE, 1, 0, 0},
        {"game: A on a value row", 0, 0, 0, A_BUTTON, 0, OPTION_INPUT_CLOSE, 0, 0, 0},
        {"game: B", 0, 6, 0, B_BUTTON, 0, OPTION_INPUT_CLOSE, 0, 6, 0},
        {"game: Right on a value row", 0, 1, 0, 0, DPAD_RIGHT, OPTION_INPUT_VALUE_CHANGED, 0, 1, 0},
        {"game: Left on the frame row", 0, 5, 0, 0, DPAD_LEFT, OPTION_INPUT_FRAME_CHANGED, 0, 5, 0},
        {"game: Right on the PC row", 0, 6, 0, 0, DPAD_RIGHT, OPTION_INPUT_NONE, 0, 6, 0},
        {"game: Up from the top", 0, 0, 0, 0, DPAD_UP, OPTION_INPUT_CURSOR_MOVED, 0, 6, 0},
        {"game: Down from the bottom", 0, 6, 0, 0, DPAD_DOWN, OPTION_INPUT_CURSOR_MOVED, 0, 0, 0},
        {"game: nothing", 0, 2, 0, 0, 0, OPTION_INPUT_NONE, 0, 2, 0},
        {"pc: A on the next row", 1, 7, 1, A_BUTTON, 0, OPTION_INPUT_REDRAW_PAGE, 2, 0, 0},
        {"pc: A on a value row", 1, 2, 0, A_BUTTON, 0, OPTION_INPUT_NONE, 1, 2, 0},
        {"pc: A on the back row", 2, 3, 0, A_BUTTON, 0, OPTION_INPUT_REDRAW_PAGE, 0, 0, 0},
        {"pc: B", 1, 4, 0, B_BUTTON, 0, OPTION_INPUT_REDRAW_PAGE, 0, 0, 0},
        {"pc: Right on a value row", 1, 1, 0, 0, DPAD_RIGHT, OPTION_INPUT_VALUE_CHANGED, 1, 1, 0},
        {"pc: Left on the next row", 1, 7, 1, 0, DPAD_LEFT, OPTION_INPUT_NONE, 1, 7, 1},
        {"pc: Right on the back row", 2, 3, 0, 0, DPAD_RIGHT, OPTION_INPUT_NONE, 2, 3, 0},
        {"pc: Up within the view", 1, 3, 0, 0, DPAD_UP, OPTION_INPUT_CURSOR_MOVED, 1, 2, 0},
        {"pc: Up above the view", 1, 1, 1, 0, DPAD_UP, OPTION_INPUT_REDRAW_PAGE, 1, 0, 0},
        {"pc: Up from the top wraps and scrolls", 1, 0, 0, 0, DPAD_UP, OPTION_INPUT_REDRAW_PAGE, 1, 7, 1},
        {"pc: Up from the top of a short page", 2, 0, 0, 0, DPAD_UP, OPTION_INPUT_CURSOR_MOVED, 2, 3, 0},
        {"pc: Down below the view", 1, 6, 0, 0, DPAD_DOWN, OPTION_INPUT_REDRAW_PAGE, 1, 7, 1},
        {"pc: Down wraps a scrolled page", 1, 7, 1, 0, DPAD_DOWN, OPTION_INPUT_REDRAW_PAGE, 1, 0, 0},
        {"pc: Down wraps a short page", 2, 3, 0, 0, DPAD_DOWN, OPTION_INPUT_CURSOR_MOVED, 2, 0, 0},
        {"pc: nothing", 1, 3, 0, 0, 0, OPTION_INPUT_NONE, 1, 3, 0},
    };
    static OptionMenu record;
    for (const InputCase &c : cases)
    {
        SCOPED_TRACE(c.name);
        record = {};
        record.page = c.page;
        record.cursorPos = c.cursor;
        record.scroll = c.scroll;
        // The handlers work through this pointer, so a bare record stands in for an open menu and
        // no frame has to run.
        sOptionMenuPtr = &record;
        gMain.newKeys = c.newKeys;
        // A new press counts in both key fields. The direction cases set only the repeated one,
        // which shows that a held direction keeps working.
        gMain.newAndRepeatedKeys = (u16)(c.newKeys | c.repeatedKeys);
        u8 got = c.page == 0 ? OptionMenu_ProcessInput() : PcOptionMenu_ProcessInput();
        EXPECT_EQ(got, c.want);
        EXPECT_EQ(record.page, c.wantPage);
        EXPECT_EQ(record.cursorPos, c.wantCursor);
        EXPECT_EQ(record.scroll, c.wantScroll);
    }
    sOptionMenuPtr = nullptr;
}

TEST_F(OptionsMenu, OverZeroDataTheScreenOpensPagesAndCloses)
{
    // Comes after SetUp, which has just installed the real data, and before Open, so the whole run
    // from loading to close reads zeros.
    ZeroOptionMenuData();
    gSaveBlock2.optionsWindowFrameType = 31;
    gSaveBlock2.optionsTextSpeed = 7;
    Open();
    Press(DPAD_LEFT);
    for (u16 key : {DPAD_UP, A_BUTTON, DPAD_RIGHT, DPAD_DOWN, A_BUTTON, DPAD_LEFT, B_BUTTON, DPAD_UP})
        Press(key);
    Press(B_BUTTON);
    RunToClose();
    EXPECT_EQ(sOptionMenuPtr, nullptr);
    // The close stores the menu's own value, so the 31 saved above must have been replaced by a
    // style in range even though the data gives no usable counts.
    EXPECT_LT(gSaveBlock2.optionsWindowFrameType, NUM_USER_FRAME_STYLES);
}

}   // namespace
