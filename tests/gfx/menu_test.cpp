// Menus: list and grid input with the cursor they draw and the sound they
// play, the yes/no box, the blend fade, the top bar, the player-name
// printer and the position attributes.
#include <gtest/gtest.h>

#include <cstring>

#include "frame_support.h"
#include "game_text.h"
#include "gfx/bg.h"
#include "gfx/font.h"
#include "gfx/gpu_regs.h"
#include "gfx/menu.h"
#include "gfx/palette.h"
#include "gfx/task.h"
#include "gfx/text_boxes.h"
#include "gfx/window.h"
#include "overworld/overworld.h"
#include "system/main.h"
#include "system/save_blocks.h"
#include "vnt/io_reg.h"
#include "window_support.h"

namespace {

using orvane_test::WindowPixel;

const BgTemplate kLayer = {.bg = 0, .charBaseIndex = 0, .mapBaseIndex = 31, .screenSize = 0, .paletteMode = 0, .priority = 0, .baseTile = 0};
// Window 0 is 8 x 4 tiles, so tests can look at 64 x 32 pixels in it.
const WindowTemplate kWindows[] = {{0, 1, 1, 8, 4, 15, 1}, DUMMY_WIN_TEMPLATE};
const WindowTemplate kYesNoWindow = {0, 20, 10, 6, 4, 14, 200};

// Opens a text screen with one window and checks a menu three ways: the value returned, the stored
// position and the cursor pixels actually drawn.
class Menus : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(orvane_test::SetUpTextScreen(&kLayer, kWindows));
        gSaveBlock2Ptr->optionsButtonMode = OPTIONS_BUTTON_MODE_HELP;
        gMain.newKeys = gMain.newAndRepeatedKeys = 0;
        orvane_test::ArmSelectSound();
    }
    void TearDown() override
    {
        // TheTopBar ends with a bar still open. The bar is closed before all windows are freed, so
        // its stored window id does not carry over to the next test.
        DestroyTopBarWindow();
        gMain.newKeys = gMain.newAndRepeatedKeys = 0;
        DeactivateAllTextPrinters();
        ResetTasks();
        ClearDma3Requests();
        FreeAllWindowBuffers();
        ResetBgs();
        SetFontsPointer(nullptr);
        orvane_test::ResetSoundDriver();
    }
    // Sets the two key fields separately, because the plain input routines read new presses and
    // the repeating ones also accept held keys.
    static void Keys(u16 newKeys, u16 repeated)
    {
        gMain.newKeys = newKeys;
        gMain.newAndRepeatedKeys = repeated;
    }
    // The cursor glyph's pixel (foreground 2) at the cell's corner, or the
    // erased cell (colour 1).
    static bool CursorAt(int x, int y) { return WindowPixel(0, x, y) == 2; }
};

TEST_F(Menus, ListInput)
{
    // These values index the routines array below, so both must keep the same order.
    enum Routine
    {
        WRAP,
        NO_WRAP,
        WRAP_REPEAT,
        NO_WRAP_REPEAT,
    };
    s8 (*const routines[])(void) = {Menu_ProcessInput, Menu_ProcessInputNoWrapAround, Menu_ProcessInput_other,
                                    Menu_ProcessInputNoWrapAround_other};
    struct Case
    {
        const char *name;
        Routine routine;
        u8 choices, start;
        bool muted;
        u16 newKeys, repeated;
        // -2 means that nothing was decided, -1 that B cancelled; 0 and up is the choice taken
        // with A.
        s8 result;
        u8 pos;
        bool sound;
    } cases[] = {
        {"down wraps to the first", WRAP, 3, 2, false, DPAD_DOWN, DPAD_DOWN, -2, 0, true},
        {"up wraps to the last", WRAP, 3, 0, false, DPAD_UP, DPAD_UP, -2, 2, true},
        {"down without wrap stays", NO_WRAP, 3, 2, false, DPAD_DOWN, DPAD_DOWN, -2, 2, false},
        {"down without wrap moves", NO_WRAP, 3, 1, false, DPAD_DOWN, DPAD_DOWN, -2, 2, true},
        {"one choice sounds", WRAP, 1, 0, false, DPAD_UP, DPAD_UP, -2, 0, true},
        {"one choice without wrap is silent", NO_WRAP, 1, 0, false, DPAD_UP, DPAD_UP, -2, 0, false},
        {"A chooses", WRAP, 3, 1, false, A_BUTTON, A_BUTTON, 1, 1, true},
        {"muted A chooses silently", NO_WRAP, 3, 2, true, A_BUTTON, A_BUTTON, 2, 2, false},
        {"B cancels silently", WRAP, 3, 1, false, B_BUTTON, B_BUTTON, -1, 1, false},
        {"a start beyond the choices is 0", WRAP, 3, 5, false, 0, 0, -2, 0, false},
        {"repeat with one direction", WRAP_REPEAT, 3, 0, false, 0, DPAD_DOWN, -2, 1, true},
        {"repeat with two directions", WRAP_REPEAT, 3, 0, false, 0, DPAD_DOWN | DPAD_LEFT, -2, 0, false},
        {"repeat of left only", NO_WRAP_REPEAT, 3, 0, false, 0, DPAD_LEFT, -2, 0, false},
        {"repeat without wrap at the end", NO_WRAP_REPEAT, 3, 2, false, 0, DPAD_DOWN, -2, 2, false},
        {"repeat without wrap moves up", NO_WRAP_REPEAT, 3, 2, false, 0, DPAD_UP, -2, 1, true},
    };
    // With wrapping, any Up or Down sounds, even when a single choice leaves the cursor in place.
    // Without it, only a real move sounds. The repeating routines act on exactly one direction, so
    // Down with Left does nothing.
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        // Filled with colour 1, so a cursor left from the previous case cannot be taken for this
        // one's.
        FillWindowPixelBuffer(0, PIXEL_FILL(1));
        Menu_InitCursorInternal(0, FONT_NORMAL, 0, 0, 8, c.choices, c.start, c.muted);
        orvane_test::ArmSelectSound();
        Keys(c.newKeys, c.repeated);
        EXPECT_EQ(routines[c.routine](), c.result);
        EXPECT_EQ(Menu_GetCursorPos(), c.pos);
        EXPECT_EQ(orvane_test::SelectSoundPlayed(), c.sound);
        EXPECT_TRUE(CursorAt(0, c.pos * 8));
        // Exactly one row may show the cursor, which also proves that the old position was erased.
        for (int row = 0; row < c.choices; row++)
        {
            bool drawn = CursorAt(0, row * 8);
            EXPECT_EQ(drawn, row == c.pos) << "row " << row;
        }
    }
}

// The grid is 3 x 3 with 7 choices, so the last row holds only cell 6. Wrapping up from 0 reaches
// 6, but down from 4 would reach 7 and is refused. The other move never wraps: left from 3 stays
// at 3, and (1, 1) from 1 lands on 5.
TEST_F(Menus, GridMovesWrapInsideRowsAndColumnsAndRefuseCellsWithoutAChoice)
{
    enum Move
    {
        WRAP,
        IF_VALID,
    };
    struct Case
    {
        u8 start;
        Move move;
        s8 dx, dy;
        u8 pos;
    } cases[] = {
        {6, WRAP, 1, 0, 6},
        {0, WRAP, 0, -1, 6},
        {3, WRAP, -1, 0, 5},
        {5, WRAP, 1, 0, 3},
        {4, WRAP, 0, 1, 4},
        {2, WRAP, 0, 1, 5},
        {6, WRAP, 0, 1, 0},
        {5, WRAP, 0, 1, 5},
        {3, IF_VALID, -1, 0, 3},
        {6, IF_VALID, 1, 0, 6},
        {4, IF_VALID, 0, 1, 4},
        {0, IF_VALID, 0, -1, 0},
        {1, IF_VALID, 1, 1, 5},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(testing::Message() << "from " << (int)c.start << " by " << (int)c.dx << ", " << (int)c.dy);
        FillWindowPixelBuffer(0, PIXEL_FILL(1));
        // The start cell is returned when it is accepted, so this also guards the setup of each
        // case.
        ASSERT_EQ(MultichoiceGrid_InitCursorInternal(0, FONT_NORMAL, 0, 0, 16, 8, 3, 3, 7, c.start), c.start);
        u8 pos = c.move == WRAP ? MultichoiceGrid_MoveCursor(c.dx, c.dy) : MultichoiceGrid_MoveCursorIfValid(c.dx, c.dy);
        EXPECT_EQ(pos, c.pos);
        EXPECT_EQ(Menu_GetCursorPos(), c.pos);
        // Cells are 16 pixels wide and 8 high, so cell 5 is at (32, 8). Cells 7 and 8 are looked
        // at too, since no cursor may appear where there is no choice.
        for (int cell = 0; cell < 9; cell++)
            EXPECT_EQ(CursorAt((cell % 3) * 16, (cell / 3) * 8), cell == c.pos) << "cell " << cell;
    }
}

// The NoSoundLimit routines sound for a refused move, the others only when the position changes. L
// and R stand for left and right in button mode 1 alone, and the repeating routines want a single
// direction.
TEST_F(Menus, GridInputSoundsAndKeys)
{
    struct Case
    {
        const char *name;
        s8 (*routine)(void);
        u8 start;
        u8 buttonMode;
        u16 newKeys, repeated;
        s8 result;
        u8 pos;
        bool sound;
    } cases[] = {
        {"refused move still sounds", Menu_ProcessGridInput_NoSoundLimit, 6, 0, DPAD_RIGHT, DPAD_RIGHT, -2, 6, true},
        {"refused move is silent", Menu_ProcessInputGridLayout, 6, 0, DPAD_RIGHT, DPAD_RIGHT, -2, 6, false},
        {"valid move sounds", Menu_ProcessInputGridLayout, 3, 0, DPAD_RIGHT, DPAD_RIGHT, -2, 4, true},
        {"L is left in button mode 1", Menu_ProcessInputGridLayout, 4, 1, L_BUTTON, L_BUTTON, -2, 3, true},
        {"L is nothing otherwise", Menu_ProcessInputGridLayout, 4, 0, L_BUTTON, L_BUTTON, -2, 4, false},
        {"R is right", Menu_ProcessGridInput_NoSoundLimit, 4, 1, R_BUTTON, R_BUTTON, -2, 5, true},
        {"repeat with one direction", Menu_ProcessGridInputRepeat, 0, 0, 0, DPAD_DOWN, -2, 3, true},
        {"repeat with two directions", Menu_ProcessGridInputRepeat, 0, 0, 0, DPAD_DOWN | DPAD_RIGHT, -2, 0, false},
        {"repeat of R", Menu_ProcessGridInputRepeat_NoSoundLimit, 0, 1, 0, R_BUTTON, -2, 1, true},
        {"A chooses with sound", Menu_ProcessInputGridLayout, 2, 0, A_BUTTON, A_BUTTON, 2, 2, true},
        {"B cancels", Menu_ProcessGridInputRepeat, 2, 0, B_BUTTON, B_BUTTON, -1, 2, false},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        // A muted list menu before does not mute the grid.
        Menu_InitCursorInternal(0, FONT_NORMAL, 0, 0, 8, 3, 0, TRUE);
        // Starting the grid must clear the mute flag set by the list menu just before; otherwise
        // the cases that expect a sound would fail.
        MultichoiceGrid_InitCursorInternal(0, FONT_NORMAL, 0, 0, 16, 8, 3, 3, 7, c.start);
        gSaveBlock2Ptr->optionsButtonMode = c.buttonMode;
        orvane_test::ArmSelectSound();
        Keys(c.newKeys, c.repeated);
        EXPECT_EQ(c.routine(), c.result);
        EXPECT_EQ(Menu_GetCursorPos(), c.pos);
        EXPECT_EQ(orvane_test::SelectSoundPlayed(), c.sound);
    }
}

// A refused grid has to stay harmless when it is used afterwards: input and moves keep position 0
// and draw nothing.
TEST_F(Menus, AGridWithoutCellsOrWithTooManyIsRefused)
{
    struct Case
    {
        // 16 x 9 is 144 cells, above the limit of 128. 255 x 255 is 65025, which would look like 1
        // if the product were cut to eight bits.
        u8 cols, rows;
    } cases[] = {{0, 3}, {3, 0}, {16, 9}, {255, 255}};
    for (const Case &c : cases)
    {
        SCOPED_TRACE(testing::Message() << (int)c.cols << " x " << (int)c.rows);
        FillWindowPixelBuffer(0, PIXEL_FILL(1));
        EXPECT_EQ(MultichoiceGrid_InitCursor(0, FONT_NORMAL, 0, 0, 16, c.cols, c.rows, 2), 0);
        Keys(DPAD_DOWN, DPAD_DOWN);
        // The result is not checked; the call is here to show, through the pixels below, that it
        // draws no cursor.
        Menu_ProcessGridInput_NoSoundLimit();
        EXPECT_EQ(MultichoiceGrid_MoveCursor(1, 1), 0);
        EXPECT_EQ(MultichoiceGrid_MoveCursorIfValid(1, 1), 0);
        for (int y = 0; y < 32; y++)
            for (int x = 0; x < 64; x++)
                ASSERT_EQ(WindowPixel(0, x, y), 1) << x << ", " << y;
    }
    // 16 x 8 is the largest grid.
    EXPECT_EQ(MultichoiceGrid_InitCursor(0, FONT_NORMAL, 0, 0, 16, 16, 8, 127), 127);
}

TEST_F(Menus, TheYesNoBox)
{
    struct Case
    {
        // A start position other than 0 or 1 falls back to 0, the yes entry.
        u8 initial, pos;
    } cases[] = {{0, 0}, {1, 1}, {2, 0}, {255, 0}};
    for (const Case &c : cases)
    {
        CreateYesNoMenu(&kYesNoWindow, FONT_NORMAL, 0, 2, STD_WINDOW_BASE_TILE, STD_WINDOW_PALETTE_NUM, c.initial);
        EXPECT_EQ(Menu_GetCursorPos(), c.pos) << (int)c.initial;
        DestroyYesNoMenu();
    }
    u16 *map = (u16 *)GetBgTilemapBuffer(0);
    CreateYesNoMenu(&kYesNoWindow, FONT_NORMAL, 0, 2, STD_WINDOW_BASE_TILE, STD_WINDOW_PALETTE_NUM, 2);
    // The window starts at column 20, row 10, so the frame's top-left corner is one tile up and to
    // the left of it.
    EXPECT_EQ(map[9 * 32 + 19], STD_WINDOW_BASE_TILE | (14 << 12));
    EXPECT_EQ(GetNumActiveWindowsOnBg(0), 2);
    Keys(0, 0);
    // Without a key the box must stay open; only a decision closes it.
    EXPECT_EQ(Menu_ProcessInputNoWrapClearOnChoose(), -2);
    EXPECT_EQ(GetNumActiveWindowsOnBg(0), 2);
    Keys(B_BUTTON, B_BUTTON);
    EXPECT_EQ(Menu_ProcessInputNoWrapClearOnChoose(), -1);
    EXPECT_EQ(GetNumActiveWindowsOnBg(0), 1);
    EXPECT_EQ(map[9 * 32 + 19], 0);
    // The window ends at column 25, row 13, so (26, 14) is the frame's bottom-right corner.
    // Checking both corners shows that the whole frame was cleared, not just the inside.
    EXPECT_EQ(map[14 * 32 + 26], 0);
    // Gone once: a second destroy leaves window 0 alone.
    DestroyYesNoMenu();
    EXPECT_EQ(GetNumActiveWindowsOnBg(0), 1);
    // A second destroy working with an old id could remove another window, so window 0 is checked
    // itself and not just the count.
    EXPECT_EQ(gWindows[0].window.bg, 0);
}

TEST_F(Menus, TheBlendFadeWritesSevenTimesForThreeStepsAndEndsExactly)
{
    // The first two numbers are the start values of the two coefficients, the next two their end
    // values, then the steps. BLDALPHA holds the first coefficient in its low byte and the second
    // in its high byte.
    StartBlendTask(0, 16, 16, 0, 3, 0);
    std::vector<u16> written = {GetGpuReg(REG_OFFSET_BLDALPHA)};
    // The limit of 20 entries keeps a fade that never ends from hanging the test.
    while (IsBlendTaskActive() && written.size() < 20)
    {
        RunTasks();
        written.push_back(GetGpuReg(REG_OFFSET_BLDALPHA));
    }
    // The coefficients take turns, one changing per frame: the first goes 0, 5, 10, 15, the second
    // 16, 10, 5. The seventh value sets both to their exact ends, 16 and 0, so no rounding is left
    // over.
    EXPECT_EQ(written, (std::vector<u16>{0x1000, 0x1005, 0x0A05, 0x0A0A, 0x050A, 0x050F, 0x0010}));
    // ev_step 0 counts as 1.
    StartBlendTask(4, 4, 12, 0, 0, 0);
    written = {GetGpuReg(REG_OFFSET_BLDALPHA)};
    while (IsBlendTaskActive() && written.size() < 20)
    {
        RunTasks();
        written.push_back(GetGpuReg(REG_OFFSET_BLDALPHA));
    }
    // A single step: the first coefficient goes from 4 to 12, then the second from 4 to 0.
    EXPECT_EQ(written, (std::vector<u16>{0x0404, 0x040C, 0x000C}));
    // A full task list: the start values only, no task data touched.
    for (int i = 0; i < NUM_TASKS; i++)
        CreateTask(TaskDummy, 1);
    // A copy of the whole list, so that data written through a failed task id into any task would
    // be noticed.
    Task before[NUM_TASKS];
    memcpy(before, gTasks, sizeof(gTasks));
    StartBlendTask(7, 9, 0, 0, 2, 0);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_BLDALPHA), 0x0907);
    EXPECT_EQ(memcmp(before, gTasks, sizeof(gTasks)), 0);
}

TEST_F(Menus, TheTopBar)
{
    // Before any top bar, its calls leave window 0 alone.
    FillWindowPixelBuffer(0, PIXEL_FILL(4));
    std::vector<u8> text = orvane_test::Text("AAAAAAAAAAAAAAAAAAAAAAAA");   // 24 x 10 pixels
    TopBarWindowPrintString(text.data(), 0, TRUE);
    ClearTopBarWindow();
    DestroyTopBarWindow();
    EXPECT_EQ(WindowPixel(0, 0, 0), 4);
    EXPECT_EQ(GetNumActiveWindowsOnBg(0), 1);

    // Layer 5 does not exist, and the bar falls back to layer 0. It is 30 tiles wide, which makes
    // 240 pixels.
    u8 id = CreateTopBarWindowLoadPalette(5, 30, 0, 3, 300);
    ASSERT_NE(id, WINDOW_NONE);
    EXPECT_EQ(GetWindowAttribute(id, WINDOW_BG), 0u);
    EXPECT_EQ(GetWindowAttribute(id, WINDOW_TILEMAP_LEFT), 0u);
    EXPECT_EQ(GetWindowAttribute(id, WINDOW_HEIGHT), 2u);
    // Palette 3 starts at colour 48.
    EXPECT_EQ(gPlttBufferUnfaded[48], gTextWindowPalettes[32]);
    // 236 - 240 wraps to x 252: the first glyph falls outside the bar, the
    // pen wraps on to 6.
    TopBarWindowPrintString(text.data(), 0, FALSE);
    EXPECT_EQ(WindowPixel(id, 0, 1), 15);
    EXPECT_EQ(WindowPixel(id, 6, 1), 1);
    // The second glyph is at 6 and each one after it 10 further, so the 24th is at 6 + 22 x 10 =
    // 226. Nothing is drawn at 236, where the bar's own colour 15 remains.
    EXPECT_EQ(WindowPixel(id, 226, 1), 1);
    EXPECT_EQ(WindowPixel(id, 236, 1), 15);
    EXPECT_EQ(WindowPixel(0, 0, 0), 4);
    DestroyTopBarWindow();
    EXPECT_EQ(GetNumActiveWindowsOnBg(0), 1);
    // A palette of 16 or more loads at colour 0xF0.
    CreateTopBarWindowLoadPalette(0, 10, 0, 16, 300);
    EXPECT_EQ(gPlttBufferUnfaded[0xF0], gTextWindowPalettes[32]);
}

TEST_F(Menus, AFiveLetterPlayerNameIsPrintedWithoutSpacing)
{
    // A line is 14 pixels high here, so the second one starts at 19 with the spacing and at 14
    // without it.
    gFontInfos[FONT_NORMAL].lineSpacing = 5;   // spacing shows between lines
    std::vector<u8> twoLines = orvane_test::Text({"A", {CHAR_NEWLINE}, "A"});
    struct Case
    {
        const char *name;
        int secondLine;
    } cases[] = {{"ABCD", 14 + 5}, {"ABCDE", 14}, {"ABCDEF", 14 + 5}};
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        // The length of the saved name decides, not the text printed: the same two lines are used
        // in every case.
        orvane_test::SetText(gSaveBlock2Ptr->playerName, orvane_test::Text(c.name));
        FillWindowPixelBuffer(0, PIXEL_FILL(1));
        Menu_PrintFormatIntlPlayerName(0, twoLines.data(), 0, 0);
        EXPECT_EQ(WindowPixel(0, 0, 0), 2);
        EXPECT_EQ(WindowPixel(0, 0, c.secondLine), 2);
    }
    // The font table is global and TearDown does not restore it.
    gFontInfos[FONT_NORMAL].lineSpacing = 0;
}

// Needs no window or screen, so it runs without the fixture.
TEST(MenuAttributes, PositionAttributesOfSpeciesAndLetterForms)
{
    // Values stay below 200, so the 0xFF placed further down is the only one in the table.
    for (int i = 0; i < CRSA_SPECIES_COUNT * CRSA_CRITTER_ATTR_COUNT; i++)
        sCritterPosAttributes[i] = (u8)(i % 200);
    auto row = [](int species, int attr) { return (u8)(((species - 1) * CRSA_CRITTER_ATTR_COUNT + attr) % 200); };
    // 0xFF marks a missing attribute: the position then reads as 32, and the star position, which
    // is the value minus 32, as 0.
    sCritterPosAttributes[(7 - 1) * CRSA_CRITTER_ATTR_COUNT + 2] = 0xFF;
    EXPECT_EQ(Menu2_GetCritterPosAttribute(1, 0, 0), row(1, 0));
    EXPECT_EQ(Menu2_GetCritterPosAttribute(7, 0, 2), 32);
    EXPECT_EQ(Menu2_GetStarSpritePosAttribute(7, 0, 2), 0);
    EXPECT_EQ(Menu2_GetStarSpritePosAttribute(2, 0, 4), (s8)(row(2, 4) - 32));
    EXPECT_EQ(Menu2_GetCritterPosAttribute(0, 0, 0), 32);
    EXPECT_EQ(Menu2_GetCritterPosAttribute(3, 0, 5), 32);
    // 413 is the last species with a row. 414, like species 0 and attribute 5, gets the default of
    // 32.
    EXPECT_EQ(Menu2_GetCritterPosAttribute(413, 0, 1), row(413, 1));
    EXPECT_EQ(Menu2_GetCritterPosAttribute(414, 0, 1), 32);
    EXPECT_EQ(Menu2_GetStarSpritePosAttribute(0xFFFF, 0, 1), 0);
    // The letter form picks its row: letter 0 keeps 201, 1-25 are 252-276,
    // 26 and 27 are 412 and 413.
    struct Case
    {
        u32 personality;   // letter = personality's low bits
        int species;
    } cases[] = {{0, 201}, {1, 252}, {0x0101, 256}, {0x0102, 257}, {0x0202, 261}};
    // Each byte of the personality gives its two low bits to the letter. 0x0102 has 2 from the
    // first byte and 1 from the second: 2 + 1 x 4 = 6, and 252 + 6 - 1 = 257.
    for (const Case &c : cases)
        EXPECT_EQ(Menu2_GetCritterPosAttribute(201, c.personality, 3), row(c.species, 3)) << c.personality;
    // 0 can stand for not found, because personality 0 gives letter 0 and so is neither 26 nor 27.
    u32 letter26 = 0, letter27 = 0;
    for (u32 p = 0; p < 256 && (letter26 == 0 || letter27 == 0); p++)
    {
        // Spreads the eight bits of p over the two low bits of each byte, so 256 tries cover every
        // combination the letter depends on. For p = 26 this gives 0x00010202: 2 + 2 x 4 + 1 x 16
        // = 26.
        u32 personality = (p & 3) | ((p >> 2 & 3) << 8) | ((p >> 4 & 3) << 16) | ((p >> 6 & 3) << 24);
        if (GetGlyphetLetterByPersonalityLoByte(personality) == 26 && letter26 == 0)
            letter26 = personality;
        if (GetGlyphetLetterByPersonalityLoByte(personality) == 27 && letter27 == 0)
            letter27 = personality;
    }
    EXPECT_EQ(Menu2_GetCritterPosAttribute(201, letter26, 0), row(412, 0));
    EXPECT_EQ(Menu2_GetCritterPosAttribute(201, letter27, 0), row(413, 0));
}

}   // namespace
