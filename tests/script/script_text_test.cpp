// Tests of the script's text commands and menus: messages through the field
// message box, the button wait, the string buffers, and the script menus
// (lists, grids, yes/no, the PC and ferry menus).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "critter/critter_info.h"
#include "frame_support.h"
#include "game_text.h"
#include "gfx/bg.h"
#include "gfx/field_message_box.h"
#include "gfx/menu.h"
#include "item/item.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "gfx/text_boxes.h"
#include "gfx/text_printer.h"
#include "gfx/window.h"
#include "script/event_data.h"
#include "script/field_specials.h"
#include "script/quest_log.h"
#include "script/scrcmd.h"
#include "script/script_menu.h"
#include "pc_addr.h"
#include "scene_harness.h"
#include "script_support.h"
#include "system/main.h"
#include "system/save_blocks.h"
#include "vnt/io_reg.h"
#include "window_support.h"

using namespace orvane_test;

namespace {

const BgTemplate kLayer = {.bg = 0, .charBaseIndex = 0, .mapBaseIndex = 31, .screenSize = 0, .paletteMode = 0, .priority = 0, .baseTile = 0};
// Window 0 stands for the field's message window: 26 by 4 tiles at tile (2, 15), that is 208 by 32
// pixels. The dummy entry ends the list.
const WindowTemplate kWindows[] = {{0, 2, 15, 26, 4, 15, 1}, DUMMY_WIN_TEMPLATE};

// Writes a text (with its end code) into a text object.
template <size_t N>
void SetText(u8 (&object)[N], const char *ascii)
{
    std::vector<u8> text = Text(ascii);
    // A failed ASSERT leaves only this helper, not the test that called it, but it does so before
    // anything is copied past the object. The memset below fills the whole object with end codes,
    // so a short text written over a longer one leaves no old letters behind it.
    ASSERT_LE(text.size(), N);
    memset(object, EOS, N);
    memcpy(object, text.data(), text.size());
}

// Turns game text back into ASCII by trying each candidate through GameChar. Only the space,
// digits and capitals are accepted; any other byte becomes a question mark. The limit of 64 keeps
// the loop finite when a buffer has no end code.
std::string Ascii(const u8 *text)
{
    std::string s;
    for (size_t i = 0; i < 64 && text[i] != EOS; i++)
    {
        char c = '?';
        for (char k = ' '; k <= 'Z'; k++)
            if (GameChar(k) == text[i] && (k == ' ' || (k >= '0' && k <= '9') || (k >= 'A' && k <= 'Z')))
                c = k;
        s += c;
    }
    return s;
}

// Adds a layer with the message window, fonts, tasks and menu data to the script fixture. The
// window is filled with colour 1, which the pixel counters take as background. Many tests loop
// over cases by calling SetUp and TearDown themselves and finish with one more SetUp, because
// gtest runs TearDown again after the body.
class ScriptTextTest : public ScriptTest
{
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        ResetDisplayEngine();
        ASSERT_TRUE(SetUpLayerWithWindows(&kLayer, kWindows, PIXEL_FILL(1)));
        InstallFrameAndMenuData();
        SetDefaultFontsPointer();
        DeactivateAllTextPrinters();
        ResetTasks();
        gSaveBlock2Ptr->optionsTextSpeed = 0;
        // With all delays at 0, a text is printed in full as soon as it starts. A test that needs
        // letters to appear over several frames overwrites this table after SetUp.
        memset(sTextSpeedFrameDelays, 0, sizeof(sTextSpeedFrameDelays));
        gTextFlags = TextFlags{};
        gMain.newKeys = gMain.heldKeys = gMain.newAndRepeatedKeys = 0;
        gPaletteFade.active = FALSE;
        InitFieldMessageBox();
        MapNamePopupWindowIdSetDummy();
        ClearQuestLogInput();
        ClearQuestLogInputIsDpadFlag();
        gSpecialVar_Facing = 0;
    }
    void TearDown() override
    {
        // Printers, tasks and queued copies may still refer to windows, so they are stopped and
        // dropped before the window buffers are freed. The base fixture goes last.
        DeactivateAllTextPrinters();
        ResetTasks();
        ClearDma3Requests();
        FreeAllWindowBuffers();
        ResetBgs();
        SetFontsPointer(nullptr);
        ScriptTest::TearDown();
    }
    // One frame of the field: the script, then the tasks (the message box's
    // task runs its printer).
    void Frame()
    {
        ScriptContext_RunScript();
        RunTasks();
    }
    // Counts over the whole window. A result equal to the number of letters therefore also proves
    // that nothing else was left in it.
    static int PixelsNot(u8 windowId, u8 colour)
    {
        int n = 0;
        const Window &w = gWindows[windowId];
        for (int y = 0; y < w.window.height * 8; y++)
            for (int x = 0; x < w.window.width * 8; x++)
                n += WindowPixel(windowId, x, y) != colour;
        return n;
    }
    // Foreground pixels (the glyphs' one pixel each) in a band of rows.
    static int GlyphsInRows(u8 windowId, int top, int height, int left = CURSOR_WIDTH)
    {
        // Rows below the window are not read, so a band may be larger than the window. The default
        // left edge skips the cursor column of a menu; message tests pass 0 to count from the
        // border.
        int n = 0;
        const Window &w = gWindows[windowId];
        for (int y = top; y < top + height && y < w.window.height * 8; y++)
            for (int x = left; x < w.window.width * 8; x++)
            {
                u8 p = WindowPixel(windowId, x, y);
                // Colours 0 and 1 are background. Each glyph draws a single pixel, so the count
                // equals the number of letters: "HELLO" gives 5.
                n += p != 0 && p != 1;
            }
        return n;
    }
    // The keys stay pressed until the next call, because neither Frame() nor RunTasks() refreshes
    // gMain. A single Press followed by several frames therefore offers the same new key in each
    // of them.
    static void Press(u16 keys)
    {
        gMain.newKeys = keys;
        gMain.newAndRepeatedKeys = keys;
        gMain.heldKeys = keys;
    }
    static u8 LastWindow()
    {
        // Searches from the highest id down. With the message window at 0, a result of 0 means
        // that no menu or picture window is open, and the tests use it in that sense.
        for (int id = WINDOWS_MAX - 1; id >= 0; id--)
            if (gWindows[id].window.bg != 0xFF)
                return (u8)id;
        return WINDOW_NONE;
    }
};

// --- Messages ---

TEST_F(ScriptTextTest, MessageZeroShowsTheTextOfTheFirstLocalWordInTheMessageBox)
{
    ScriptAsm *a = Begin();
    ScriptAsmLabel(a, "start");
    // The message command with address 0 takes its text from local word 0, so this load must come
    // first.
    SA_loadword(a, 0, ScrLabel("text"));
    SA_message(a, 0);
    SA_waitmessage(a);
    SA_setvar(a, 0x8001, 7);
    SA_end(a);
    ScriptAsmLabel(a, "text");
    ScriptAsmText(a, "HELLO");
    Finish();
    memset(sTextSpeedFrameDelays, 1, sizeof(sTextSpeedFrameDelays));   // a letter a frame
    ScriptContext_SetupScriptAt(At("start"));
    Frame();
    EXPECT_EQ(GetFieldMessageBoxType(), FIELD_MESSAGE_BOX_NORMAL);
    // The count is sampled in every frame and the highest kept, so the check does not depend on
    // how many letters stand in the window in the frame where the script goes on.
    int shown = 0;
    for (int i = 0; i < 60 && gSpecialVar_0x8001 != 7; i++)
    {
        Frame();
        shown = std::max(shown, GlyphsInRows(0, 0, 32, 0));
    }
    EXPECT_EQ(gSpecialVar_0x8001, 7);   // waitmessage let it go once the box was done
    EXPECT_EQ(shown, 5);
}

TEST_F(ScriptTextTest, AMessagePrintedAtOnceStaysInTheBoxOnceItsFrameIsDrawn)
{
    ScriptAsm *a = Begin();
    ScriptAsmLabel(a, "start");
    SA_message(a, ScrLabel("text"));
    SA_waitmessage(a);
    SA_setvar(a, 0x8001, 7);
    SA_end(a);
    ScriptAsmLabel(a, "text");
    ScriptAsmText(a, "HELLO");
    Finish();
    // No delay per letter (the fixture's text speeds): the text is printed
    // when the message starts, before the box's task draws the frame.
    FillWindowPixelBuffer(0, PIXEL_FILL(4));   // what an earlier screen left
    ScriptContext_SetupScriptAt(At("start"));
    for (int i = 0; i < 5 && gSpecialVar_0x8001 != 7; i++)
        Frame();
    EXPECT_EQ(gSpecialVar_0x8001, 7);
    // Three orders can be told apart here. With no clearing at all, the earlier colour 4 would
    // fill most of the 208 by 32 pixels and be counted. With clearing after the printing, the
    // count would be 0. Only clearing first and printing second leaves exactly the 5 letters.
    EXPECT_EQ(GlyphsInRows(0, 0, 32, 0), 5);
    EXPECT_EQ(PixelsNot(0, 1), 5);   // the box was cleared under the text
}

TEST_F(ScriptTextTest, AnUnterminatedTextOrOneOutsideAnyPlaceStopsTheScriptAndShowsNothing)
{
    memset(sText_IES, GameChar('A'), sizeof(sText_IES));   // a place without an end code
    const PcAddr texts[] = {PcAddrOf(sText_IES), 0x7FFFFFF0u};
    for (PcAddr text : texts)
    {
        SetUp();
        // Written again after SetUp, so the object lacks an end code whatever the menu data
        // installed there.
        memset(sText_IES, GameChar('A'), sizeof(sText_IES));
        ScriptAsm *a = Begin();
        ScriptAsmLabel(a, "start");
        SA_loadword(a, 0, text);
        SA_message(a, 0);
        SA_setvar(a, 0x8001, 7);
        SA_end(a);
        Finish();
        ScriptContext_SetupScriptAt(At("start"));
        for (int i = 0; i < 5; i++)
            Frame();
        // The script must stop at the message command itself. The setvar after it would leave 7
        // here, and a box opened before the text was checked would fail the two tests that follow.
        EXPECT_EQ(gSpecialVar_0x8001, 0) << text;
        EXPECT_TRUE(IsFieldMessageBoxHidden()) << text;
        EXPECT_EQ(PixelsNot(0, 1), 0) << text;
        TearDown();
    }
    // gtest runs TearDown once more after the body, so it gets a fixture that is set up.
    SetUp();
}

// --- The button wait ---

enum NextCommand
{
    NEXT_RELEASE,
    NEXT_RELEASEALL,
    // A closemessage after the wait stands for commands that are not a release.
    NEXT_OTHER,
    // The wait sits in a subroutine whose caller continues with a release. The look ahead has to
    // follow the return through the call stack to find it.
    NEXT_RETURN_TO_RELEASE,
    // The same return with nothing on the stack: there is no next command to find, so directions
    // do not count.
    NEXT_RETURN_EMPTY_STACK,
};

struct ButtonWaitCase
{
    NextCommand next;
    u16 newKeys;
    u16 heldKeys;
    bool closes;
    // The direction the quest log is expected to record. It stays off when A or B closes the wait.
    u8 input;
    bool dpad;
};

// A held direction ends the wait only when the script is about to release the player anyway,
// either directly or through a return. A or B ends it whatever follows. Directions are recorded
// for the quest log together with the flag that marks them as such.
TEST_F(ScriptTextTest, TheButtonWaitClosesOnAOrBAndOnDirectionsOnlyBeforeARelease)
{
    const ButtonWaitCase cases[] = {
        {NEXT_RELEASE, 0, DPAD_UP, true, QL_INPUT_UP, true},
        {NEXT_RELEASEALL, 0, DPAD_LEFT, true, QL_INPUT_LEFT, true},
        {NEXT_OTHER, 0, DPAD_UP, false, QL_INPUT_OFF, false},
        {NEXT_RETURN_TO_RELEASE, 0, DPAD_RIGHT, true, QL_INPUT_RIGHT, true},
        {NEXT_RETURN_EMPTY_STACK, 0, DPAD_UP, false, QL_INPUT_OFF, false},
        {NEXT_RELEASE, A_BUTTON, A_BUTTON, true, QL_INPUT_OFF, false},
        {NEXT_OTHER, B_BUTTON, B_BUTTON, true, QL_INPUT_OFF, false},
        {NEXT_RETURN_EMPTY_STACK, A_BUTTON, A_BUTTON, true, QL_INPUT_OFF, false},
        {NEXT_RELEASE, 0, 0, false, QL_INPUT_OFF, false},
    };
    for (const ButtonWaitCase &c : cases)
    {
        SetUp();
        ScriptAsm *a = Begin();
        ScriptAsmLabel(a, "start");
        // Lays out call, release, end and then the subroutine, which begins at the wait and ends
        // with the return added by the switch. The empty-stack case emits the same return without
        // a call before it.
        if (c.next == NEXT_RETURN_TO_RELEASE)
        {
            SA_call(a, ScrLabel("sub"));
            SA_release(a);
            SA_end(a);
            ScriptAsmLabel(a, "sub");
        }
        SA_waitbuttonpress(a);
        switch (c.next)
        {
        case NEXT_RELEASE: SA_release(a); break;
        case NEXT_RELEASEALL: SA_releaseall(a); break;
        case NEXT_OTHER: SA_closemessage(a); break;
        default: SA_return(a); break;
        }
        SA_end(a);
        Finish();
        ScriptContext_SetupScriptAt(At("start"));
        ScriptContext_RunScript();
        // The script must be waiting in the native before any key is set, or the case would prove
        // nothing about the wait.
        ASSERT_EQ(ScriptContext_Global()->mode, SCRIPT_MODE_NATIVE);
        // Press() sets all three key fields, so the held keys are then put to the value of the
        // case. A direction is thus tested as held without being newly pressed.
        Press(c.newKeys);
        gMain.heldKeys = c.heldKeys;
        ScriptContext_RunScript();
        ScriptContext_RunScript();
        bool closed = ScriptContext_Global()->mode != SCRIPT_MODE_NATIVE;
        EXPECT_EQ(closed, c.closes) << "case " << (&c - cases);
        EXPECT_EQ(GetRegisteredQuestLogInput(), c.input) << "case " << (&c - cases);
        EXPECT_EQ((bool)IsQuestLogInputDpad(), c.dpad) << "case " << (&c - cases);
        TearDown();
    }
    SetUp();
}

TEST_F(ScriptTextTest, DuringQuestLogPlaybackTheButtonWaitEndsAfter120Polls)
{
    ScriptAsm *a = Begin();
    ScriptAsmLabel(a, "start");
    SA_waitbuttonpress(a);
    SA_setvar(a, 0x8001, 7);
    SA_end(a);
    Finish();
    gQuestLogState = QL_STATE_PLAYBACK;
    // If the command kept this count, the wait would end after 20 polls, 120 - 100, instead of
    // 120.
    sQuestLogWaitButtonPressTimer = 100;   // a stale count is reset by the command
    ScriptContext_SetupScriptAt(At("start"));
    ScriptContext_RunScript();   // the command
    int polls = 0;
    // Counts only the polls, since the command ran before the loop. The limit of 200 ends the loop
    // if the wait never does.
    while (ScriptContext_Global()->mode == SCRIPT_MODE_NATIVE && polls < 200)
    {
        ScriptContext_RunScript();
        polls++;
    }
    EXPECT_EQ(polls, 120);
}

// --- String buffers ---

struct BufferCase
{
    const char *what;
    u8 op;
    // 0 to 2 choose a string variable. 3 is out of range and must leave all of them alone.
    u8 buffer;
    u16 a;
    u16 b;
    const char *expect;   // null: the buffers are untouched
};

TEST_F(ScriptTextTest, BufferCommandsFillTheChosenStringVariable)
{
    SetText(sText_S, "S");
    SetText(sText_IES, "IES");
    // Number strings are built from these two tables, so both are filled: ten digit characters,
    // and the powers from 1 up to 1,000,000,000, which still fits in 32 signed bits. The running
    // power is 64 bits wide because the last multiplication goes beyond that.
    for (int d = 0; d < 10; d++)
        sDigits[d] = (u8)(CHAR_0 + d);
    for (s64 i = 0, power = 1; i < 10; i++, power *= 10)
        sPowersOfTen[i] = (s32)power;
    SetText(*reinterpret_cast<u8(*)[STD_STRING_CAPACITY]>(const_cast<u8 *>(gStdStringPtrs[0])), "COOL");
    // The entry has no end code anywhere, so the copy has to stop at the size of the entry. The
    // matching case expects exactly the letters of this one entry.
    memset(gMoveNames[1], GameChar('M'), sizeof(MoveName));   // a full entry without an end code
    memset(gSpeciesNames[1], EOS, sizeof(SpeciesName));
    SetText(gSpeciesNames[1], "FENNIX");
    // Operands past a table, such as species NUM_SPECIES_NAMES, party slot 6 or box 14, give an
    // empty string and not an untouched buffer. Only a bad buffer index leaves the buffers as they
    // were. The plural cases use empty item names: item 4 with count 2 then shows its suffix
    // alone, while items 133 and 174 stay empty.
    const BufferCase cases[] = {
        {"item 4 count 1", SCR_OP_bufferitemnameplural, 0, 4, 1, ""},
        {"item 4 count 2", SCR_OP_bufferitemnameplural, 0, 4, 2, "S"},
        {"item 133 count 2, empty name", SCR_OP_bufferitemnameplural, 1, 133, 2, ""},
        {"item 174 count 2, empty name", SCR_OP_bufferitemnameplural, 1, 174, 2, ""},
        {"item name", SCR_OP_bufferitemname, 2, 4, 0, ""},
        {"number 0", SCR_OP_buffernumberstring, 0, 0, 0, "0"},
        {"number 1000", SCR_OP_buffernumberstring, 1, 1000, 0, "1000"},
        {"index 3", SCR_OP_buffernumberstring, 3, 5, 0, nullptr},
        {"std string 0", SCR_OP_bufferstdstring, 0, 0, 0, "COOL"},
        {"std string 29", SCR_OP_bufferstdstring, 0, 29, 0, ""},
        {"slot 6", SCR_OP_bufferpartycritternick, 0, 6, 0, ""},
        {"box 0", SCR_OP_bufferboxname, 0, 0, 0, "BOXONE"},
        {"box 14", SCR_OP_bufferboxname, 0, 14, 0, ""},
        {"species 1", SCR_OP_bufferspeciesname, 0, 1, 0, "FENNIX"},
        {"species past the table", SCR_OP_bufferspeciesname, 0, NUM_SPECIES_NAMES, 0, ""},
        {"move with a full name", SCR_OP_buffermovename, 0, 1, 0, "MMMMMMMMMMMMM"},
        {"move past the table", SCR_OP_buffermovename, 0, MOVES_COUNT, 0, ""},
    };
    for (const BufferCase &c : cases)
    {
        // Only the script fixture is started again, so the text tables filled above are not set up
        // anew. Item and box names are written after this call.
        ScriptTest::SetUp();
        for (u16 item : {4, 133, 174})
            gItems[item].name[0] = EOS;
        std::vector<u8> box = Text("BOXONE");
        memcpy(gCritterStoragePtr->boxNames[0], box.data(), box.size());
        u8 *vars[] = {gStringVar1, gStringVar2, gStringVar3};
        // A known text in each buffer makes a difference between one that was emptied and one that
        // was never touched.
        for (u8 *v : vars)
            SetText(*reinterpret_cast<u8(*)[STRING_VAR_2_SIZE]>(v), "XX");
        ScriptAsm *a = Begin();
        ScriptAsmLabel(a, "start");
        // The plural command takes a third operand, the count. Emitting it for the others would
        // put stray bytes after them, which would be read as commands.
        if (c.op == SCR_OP_bufferitemnameplural)
            ScriptAsmCommand(a, c.op, {c.buffer, c.a, c.b});
        else
            ScriptAsmCommand(a, c.op, {c.buffer, c.a});
        SA_end(a);
        Finish();
        RunScriptImmediatelyAt(At("start"));
        // This branch also keeps buffer index 3 away from the lookup below, where vars has only
        // three entries.
        if (c.expect == nullptr)
        {
            for (u8 *v : vars)
                EXPECT_EQ(Ascii(v), "XX") << c.what;
        }
        else
        {
            EXPECT_EQ(Ascii(vars[c.buffer]), c.expect) << c.what;
        }
    }
}

TEST_F(ScriptTextTest, CountDigitsAndTheLeadCreature)
{
    // The sign is not counted, so 10 and -10 both give 2. The count goes up to 8 digits;
    // 100,000,000 has nine and gives 1.
    const std::pair<s32, u8> digits[] = {{0, 1}, {9, 1}, {-9, 1}, {10, 2}, {-10, 2}, {1000, 4}, {99999999, 8}, {-99999999, 8}, {100000000, 1}};
    for (auto [n, d] : digits)
        EXPECT_EQ(CountDigits(n), d) << n;
    // With an empty party no creature can lead, and the answer falls back to slot 0.
    memset(gPlayerParty, 0, sizeof(gPlayerParty));
    EXPECT_EQ(GetLeadCritterIndex(), 0);
}

// --- Menus ---

TEST_F(ScriptTextTest, AFourItemListAtTheRightEdgeIsShiftedInsideColumn29)
{
    const MultichoiceListStruct *list = GetMultichoiceList(2);
    ASSERT_EQ(list->count, 4);
    for (int i = 0; i < 4; i++)
    {
        u8 *text = const_cast<u8 *>(list->list[i].text);
        std::vector<u8> t = Text("RED");
        memcpy(text, t.data(), t.size());
    }
    // Column 27 leaves no room for the list, so the window is moved left until its right edge lies
    // at column 29 or before. The row is not shifted that way: a menu asked for at row 0 has its
    // window at row 1, one tile in for the frame.
    ASSERT_TRUE(ScriptMenu_Multichoice(27, 0, 2, 0));
    EXPECT_EQ(gSpecialVar_Result, SCRIPT_MENU_RESULT_OPEN);
    u8 id = LastWindow();
    ASSERT_NE(id, 0);
    const WindowTemplate &w = gWindows[id].window;
    EXPECT_LE(w.tilemapLeft + w.width, 29);
    // Four items take 7 tiles, 56 pixels or 14 a row, so the height is not simply two tiles per
    // item.
    EXPECT_EQ(w.height, 7);
    EXPECT_EQ(w.tilemapTop, 1);
    // A second list while one is open: no menu, the cancel answer.
    gSpecialVar_Result = 3;
    EXPECT_FALSE(ScriptMenu_Multichoice(0, 0, 0, 0));
    EXPECT_EQ(gSpecialVar_Result, SCRIPT_MENU_RESULT_CANCEL);
}

TEST_F(ScriptTextTest, BCancelsWith127AndTheSelectSoundUnlessIgnored)
{
    for (u8 ignoreB : {1, 0})
    {
        SetUp();
        // Armed after SetUp, so the sound seen below comes from this menu.
        ArmSelectSound();
        ASSERT_TRUE(ScriptMenu_Multichoice(0, 0, 0, ignoreB));
        Press(B_BUTTON);
        RunTasks();
        if (ignoreB)
        {
            // With B ignored the menu stays as it was: the answer is still open, there is no sound
            // and its task goes on.
            EXPECT_EQ(gSpecialVar_Result, SCRIPT_MENU_RESULT_OPEN);
            EXPECT_FALSE(SelectSoundPlayed());
            EXPECT_EQ(GetTaskCount(), 1);
        }
        else
        {
            EXPECT_EQ(gSpecialVar_Result, SCRIPT_MENU_RESULT_CANCEL);
            EXPECT_TRUE(SelectSoundPlayed());
            EXPECT_EQ(GetTaskCount(), 0);
            // Closing the menu must also let the script go on, since it stops while it waits for
            // an answer.
            EXPECT_TRUE(IsScriptActive());
        }
        TearDown();
    }
    SetUp();
}

TEST_F(ScriptTextTest, DescribedListsWait12FramesAndShowTheDescription)
{
    // List 39 takes its first description from the cable club text and lists 47 and 50 from the
    // wireless one. The two texts differ in length, 5 and 6 letters, so the glyph count tells
    // which was printed.
    for (u8 list : {39, 47, 50})
    {
        SetUp();
        SetText(sDescription_CableClub_Trade, "TRADE");
        SetText(sDescription_WirelessCenter_Trade, "TRADEX");
        ASSERT_TRUE(ScriptMenu_Multichoice(0, 0, list, 0));
        for (int i = 0; i < 4; i++)
            RunTextPrinters();
        EXPECT_EQ(GlyphsInRows(0, 0, 16, 0), list == 39 ? 5 : 6) << (int)list;
        Press(A_BUTTON);
        // A is held from the start, yet 12 frames pass without an answer. The next one takes it
        // and gives 0, the first item.
        for (int i = 0; i < 12; i++)
            RunTasks();
        EXPECT_EQ(gSpecialVar_Result, SCRIPT_MENU_RESULT_OPEN) << (int)list;
        RunTasks();
        EXPECT_EQ(gSpecialVar_Result, 0) << (int)list;
        TearDown();
    }
    SetUp();
}

TEST_F(ScriptTextTest, YesNoWaitsFiveFramesAndASecondOneIsRefusedWithNo)
{
    ASSERT_TRUE(ScriptMenu_YesNo());
    // Set to 1 so that the 0 below must have been written by the refused call. The menu that is
    // already open is not disturbed, as the rest of the test shows.
    gSpecialVar_Result = 1;
    EXPECT_FALSE(ScriptMenu_YesNo());
    EXPECT_EQ(gSpecialVar_Result, 0);
    // The refused call left 0 here. The open value is put back so that the end of the wait can be
    // seen.
    gSpecialVar_Result = SCRIPT_MENU_RESULT_OPEN;
    Press(A_BUTTON);
    // Five frames ignore the held A and the sixth answers 1, which is yes.
    for (int i = 0; i < 5; i++)
        RunTasks();
    EXPECT_EQ(gSpecialVar_Result, SCRIPT_MENU_RESULT_OPEN);
    RunTasks();
    EXPECT_EQ(gSpecialVar_Result, 1);
}

TEST_F(ScriptTextTest, YesNoBoxStopsTheScriptUntilTheAnswer)
{
    ScriptAsm *a = Begin();
    ScriptAsmLabel(a, "start");
    SA_yesnobox(a, 0, 0);
    SA_setvar(a, 0x8001, 7);
    SA_end(a);
    Finish();
    ScriptContext_SetupScriptAt(At("start"));
    Frame();
    EXPECT_FALSE(ScriptContext_IsEnabled());
    EXPECT_EQ(gSpecialVar_0x8001, 0);
    // The menu ignores keys in its first five frames, so six are run before B is pressed. B then
    // gives 0, and within three frames the script is enabled again and runs its setvar.
    for (int i = 0; i < 6; i++)
        Frame();
    Press(B_BUTTON);
    for (int i = 0; i < 3; i++)
        Frame();
    EXPECT_EQ(gSpecialVar_Result, 0);
    EXPECT_EQ(gSpecialVar_0x8001, 7);
}

TEST_F(ScriptTextTest, ListsPastTheTableGridsOfNoColumnsAndDefaultsPastTheItems)
{
    gSpecialVar_Result = 4;
    EXPECT_FALSE(ScriptMenu_Multichoice(0, 0, MULTICHOICE_LIST_COUNT, 0));
    EXPECT_EQ(gSpecialVar_Result, SCRIPT_MENU_RESULT_CANCEL);
    EXPECT_EQ(GetTaskCount(), 0);
    gSpecialVar_Result = 4;
    // The last operand is the number of columns. A grid of none is refused like an unknown list:
    // no task is made and the answer is cancel.
    EXPECT_FALSE(ScriptMenu_MultichoiceGrid(0, 0, 2, 0, 0));
    EXPECT_EQ(gSpecialVar_Result, SCRIPT_MENU_RESULT_CANCEL);
    EXPECT_EQ(GetTaskCount(), 0);
    ASSERT_TRUE(ScriptMenu_MultichoiceWithDefault(0, 0, 2, 0, 9));
    // Default 9 is past the four items of list 2, so the cursor starts on the last of them, index
    // 3.
    EXPECT_EQ(Menu_GetCursorPos(), 3);

    // The script goes on at once.
    ResetTasks();
    ScriptAsm *a = Begin();
    ScriptAsmLabel(a, "start");
    // An open menu stops the script until it is answered. These two are refused, so the script
    // must not stop, and the setvar is reached within the same frame.
    SA_multichoice(a, 0, 0, 68, 0);
    SA_multichoicegrid(a, 0, 0, 2, 0, 0);
    SA_setvar(a, 0x8001, 7);
    SA_end(a);
    Finish();
    ScriptContext_SetupScriptAt(At("start"));
    Frame();
    EXPECT_EQ(gSpecialVar_0x8001, 7);
}

TEST_F(ScriptTextTest, AGridAnswersTheChosenCell)
{
    ASSERT_TRUE(ScriptMenu_MultichoiceGrid(0, 0, 2, 0, 2));
    // Two columns: the cursor goes from cell 0 to cell 1. The next Press replaces the direction,
    // so the following frame sees only A.
    Press(DPAD_RIGHT);
    RunTasks();
    Press(A_BUTTON);
    RunTasks();
    EXPECT_EQ(gSpecialVar_Result, 1);
    EXPECT_EQ(GetTaskCount(), 0);
}

struct PcMenuCase
{
    // 0 means that no flag is set.
    u16 flag;
    u8 rows;
    u8 height;
};

TEST_F(ScriptTextTest, PcMenuRowsFollowTheFlags)
{
    // Each row is two tiles high. Flag 0x82C alone gives five rows, without 0x829 being set as
    // well.
    const PcMenuCase cases[] = {{0, 3, 6}, {0x829, 4, 8}, {0x82C, 5, 10}};
    for (const PcMenuCase &c : cases)
    {
        SetUp();
        // The two texts have 7 and 3 letters, so the glyph count of the first row tells which one
        // the menu chose.
        SetText(gText_SomeoneSPc, "SOMEONE");
        SetText(gText_TobinSPc, "TOB");
        if (c.flag != 0)
            FlagSet(c.flag);
        ASSERT_TRUE(CreatePCMenu());
        u8 id = LastWindow();
        EXPECT_EQ(gWindows[id].window.height, c.height) << c.flag;
        EXPECT_EQ(sMenu.maxCursorPos, c.rows - 1) << c.flag;
        for (int i = 0; i < 8; i++)
            RunTextPrinters();
        EXPECT_EQ(GlyphsInRows(id, 0, 16), 7) << c.flag;
        TearDown();
    }
    SetUp();
    SetText(gText_TobinSPc, "TOB");
    // This flag changes the first row from the unknown owner's text to the other one, hence 3
    // letters and not 7.
    FlagSet(0x834);
    ASSERT_TRUE(CreatePCMenu());
    for (int i = 0; i < 8; i++)
        RunTextPrinters();
    EXPECT_EQ(GlyphsInRows(LastWindow(), 0, 16), 3);
}

TEST_F(ScriptTextTest, FerryMenuListsTheOtherDestinationsAndMapsTheAnswer)
{
    // Destination i gets i + 1 letters, so each row can be recognised by its glyph count.
    const char *names[] = {"A", "AA", "AAA", "AAAA", "AAAAA", "AAAAAA", "AAAAAAA", "AAAAAAAA"};
    for (int i = 0; i < WAVEHORSE_DEST_COUNT; i++)
    {
        u8 *text = const_cast<u8 *>(sWavehorseDestStrings[i]);
        std::vector<u8> t = Text(names[i]);
        memset(text, EOS, SCRIPT_MENU_TEXT_CAPACITY);
        memcpy(text, t.data(), t.size());
    }
    SetText(gText_Other, "OTHERS");
    SetText(gOtherText_Exit, "EXIT");
    // 0x8004 holds the current destination and 0x8005 the page. Destination 2, the one with three
    // letters, is where the player already is and must not be listed.
    gSpecialVar_0x8004 = 2;
    gSpecialVar_0x8005 = 0;
    DrawWavehorseDestinationMenu();
    u8 id = LastWindow();
    for (int i = 0; i < 16; i++)
        RunTextPrinters();
    const int expect[] = {1, 2, 4, 5, 6, 4};   // destinations 0, 1, 3, 4, other, exit
    for (int row = 0; row < 6; row++)
        EXPECT_EQ(GlyphsInRows(id, row * 16 + 2, 16), expect[row]) << row;
    // Left 18 and width 11 put the right edge at column 29.
    EXPECT_EQ(gWindows[id].window.tilemapLeft, 18);
    EXPECT_EQ(gWindows[id].window.width, 11);

    struct Answer
    {
        u16 page, current, answer;
        u8 dest;
    };
    // Answers count the rows shown, so they skip the current destination. On page 0 with current
    // 2, answer 1 is still destination 1, but answer 2 is destination 3. The two rows after the
    // destinations are other and cancel, rows 4 and 5 on page 0 and rows 3 and 4 on page 1. 127 is
    // passed through, and an answer past the rows, such as 9, gives 0.
    const Answer answers[] = {{0, 2, 2, 3}, {0, 2, 1, 1}, {0, 2, 4, WAVEHORSE_DEST_OTHER}, {0, 2, 5, SCRIPT_MENU_RESULT_CANCEL}, {0, 2, 127, 127}, {1, 3, 0, 5}, {1, 6, 1, 5}, {1, 7, 2, 6}, {1, 4, 3, WAVEHORSE_DEST_OTHER}, {1, 4, 4, SCRIPT_MENU_RESULT_CANCEL}, {1, 4, 9, 0}};
    for (const Answer &a : answers)
    {
        gSpecialVar_0x8005 = a.page;
        gSpecialVar_0x8004 = a.current;
        gSpecialVar_Result = a.answer;
        EXPECT_EQ(GetSelectedWavehorseDestination(), a.dest) << a.page << " " << a.current << " " << a.answer;
    }
}

TEST_F(ScriptTextTest, APictureBoxWithoutASpriteOpensItsWindowAndClosesThroughTheWait)
{
    ScriptAsm *a = Begin();
    ScriptAsmLabel(a, "start");
    SA_showcritterpic(a, 1, 2, 3);
    // Keeps the box open for a few frames, so the window can be looked at before the hide command.
    SA_delay(a, 2);
    SA_hidecritterpic(a);
    SA_setvar(a, 0x8001, 7);
    SA_end(a);
    Finish();
    ScriptContext_SetupScriptAt(At("start"));
    Frame();
    u8 id = LastWindow();
    ASSERT_NE(id, 0);
    // The box was asked for at column 2 and its window starts one tile further in, inside the
    // frame. Its 8 tiles are 64 pixels wide.
    EXPECT_EQ(gWindows[id].window.tilemapLeft, 3);
    EXPECT_EQ(gWindows[id].window.width, 8);
    EXPECT_FALSE(ScriptMenu_ShowCritterPic(1, 0, 0));   // one at a time
    for (int i = 0; i < 10 && gSpecialVar_0x8001 != 7; i++)
        Frame();
    EXPECT_EQ(gSpecialVar_0x8001, 7);
    EXPECT_EQ(GetTaskCount(), 0);
    // With the box gone there is nothing to hide, and null tells the caller that there is no wait
    // to set up.
    EXPECT_EQ(ScriptMenu_HideCritterPic(), nullptr);
}

// --- Picture boxes with sprites ---

class PictureBoxTest : public ScriptTextTest
{
protected:
    // Differs from the fossil's tag, so sprites and tiles can be told apart by the box they belong
    // to.
    static constexpr u16 kOtherTag = 7001;
    void SetUp() override
    {
        ScriptTextTest::SetUp();
        ResetSpriteData();
        FreeAllSpritePalettes();
        gSpecialVar_0x8004 = gSpecialVar_0x8005 = gSpecialVar_0x8006 = 0;
    }
    static int SpritesInUse()
    {
        int n = 0;
        for (int i = 0; i < MAX_SPRITES; i++)
            n += gSprites[i].inUse;
        return n;
    }
    // The one running task (a picture box's).
    static u8 OnlyTask()
    {
        u8 found = TASK_NONE;
        for (u8 i = 0; i < NUM_TASKS; i++)
            if (gTasks[i].isActive)
            {
                // Fails if a second task is active. Callers must therefore ask while a single box
                // is open and no other task runs.
                EXPECT_EQ(found, TASK_NONE);
                found = i;
            }
        return found;
    }
    // The picture's sprite, or, when the creature picture could not be made
    // (no picture data), one given to its task (from a sheet of another tag)
    // so freeing it shows.
    static u8 GiveCritterPicASprite()
    {
        // The picture's task keeps its sprite id in data[2]. Cast to unsigned, a negative value
        // becomes a large one, so a single comparison finds every value that is not a sprite.
        u8 ownTask = OnlyTask();
        if (ownTask != TASK_NONE && (u16)gTasks[ownTask].data[2] < MAX_SPRITES)
            return (u8)gTasks[ownTask].data[2];
        // 64 by 64 pixels at 4 bits each, 2,048 bytes. Static, so the data outlives this call.
        static u8 tiles[64 * 64 / 2];
        SpriteSheet sheet = {tiles, sizeof(tiles), kOtherTag};
        LoadSpriteSheet(&sheet);
        static const OamData oam = {.y = 0, .affineMode = 0, .objMode = 0, .mosaic = 0, .bpp = 0, .shape = 0, .x = 0, .matrixNum = 0, .size = 3, .tileNum = 0, .priority = 0, .paletteNum = 0, .affineParam = 0};
        SpriteTemplate tmpl = {kOtherTag, SPRITE_TAG_NONE, &oam, gDummySpriteAnimTable, nullptr,
                               gDummySpriteAffineAnimTable, SpriteCallbackDummy};
        u8 spriteId = CreateSprite(&tmpl, 40, 40, 0);
        u8 taskId = OnlyTask();
        if (taskId != TASK_NONE)
            gTasks[taskId].data[2] = spriteId;
        return spriteId;
    }
};

TEST_F(PictureBoxTest, FossilPicturesOpenForTheTwoFossilsOnlyAndCloseCleanly)
{
    struct FossilCase
    {
        u16 species;
        const u16 *pal;
    };
    const FossilCase cases[] = {{SPECIES_FOSSIL_HELIX, sFossilPal_Helix}, {SPECIES_FOSSIL_DOME, sFossilPal_Dome}};
    for (const FossilCase &c : cases)
    {
        SetUp();
        u16 *pal = const_cast<u16 *>(c.pal);
        // 16 colours that differ within a palette and between the two species, so a wrong palette
        // or a shifted copy is noticed.
        for (int i = 0; i < 16; i++)
            pal[i] = (u16)(c.species + i);
        gSpecialVar_0x8004 = c.species;
        gSpecialVar_0x8005 = 4;
        gSpecialVar_0x8006 = 2;
        ASSERT_TRUE(OpenMuseumFossilPic()) << c.species;
        EXPECT_NE(GetSpriteTileStartByTag(FOSSIL_PIC_TAG), SPRITE_TAG_NONE) << c.species;
        EXPECT_EQ(SpritesInUse(), 1) << c.species;
        // Object palettes start at entry 0x100, after the 256 background colours, and each slot
        // has 16 entries.
        for (int i = 0; i < 16; i++)
            EXPECT_EQ(gPlttBufferUnfaded[0x100 + FOSSIL_PIC_PALETTE_SLOT * 16 + i], c.species + i) << c.species;
        u8 id = LastWindow();
        ASSERT_NE(id, 0) << c.species;
        EXPECT_EQ(gWindows[id].window.tilemapLeft, 5);   // inside its frame
        EXPECT_EQ(gWindows[id].window.tilemapTop, 3);
        for (int i = 0; i < MAX_SPRITES; i++)
            if (gSprites[i].inUse)
            {
                // The sprite is placed by its centre. The window starts at tile 5, pixel 40, and
                // half of a 64 pixel picture is 32, so x is 72, the same as 4 * 8 + 40. In the
                // same way y is 24 + 32 = 56.
                EXPECT_EQ(gSprites[i].x, 4 * 8 + 40);
                EXPECT_EQ(gSprites[i].y, 2 * 8 + 40);
                EXPECT_EQ(gSprites[i].oam.paletteNum, FOSSIL_PIC_PALETTE_SLOT);
            }
        EXPECT_FALSE(OpenMuseumFossilPic()) << "one at a time";
        EXPECT_EQ(SpritesInUse(), 1);
        RunTasks();
        RunTasks();
        EXPECT_EQ(GetTaskCount(), 1);   // shown until closed

        ASSERT_TRUE(CloseMuseumFossilPic());
        for (int i = 0; i < 4; i++)
            RunTasks();
        // Closing gives back all that opening took: the task, the sprite, its tiles and the
        // window. A second close then finds nothing and answers FALSE.
        EXPECT_EQ(GetTaskCount(), 0) << c.species;
        EXPECT_EQ(SpritesInUse(), 0) << c.species;
        EXPECT_EQ(GetSpriteTileStartByTag(FOSSIL_PIC_TAG), SPRITE_TAG_NONE) << c.species;
        EXPECT_EQ(LastWindow(), 0) << c.species;
        EXPECT_FALSE(CloseMuseumFossilPic()) << c.species;
        TearDown();
    }
    SetUp();
    // Any other species must be refused before something is loaded, so no tiles, sprite, task or
    // window may remain.
    const u16 others[] = {0, 140, 143};
    for (u16 species : others)
    {
        gSpecialVar_0x8004 = species;
        EXPECT_FALSE(OpenMuseumFossilPic()) << species;
        EXPECT_EQ(GetTaskCount(), 0) << species;
        EXPECT_EQ(SpritesInUse(), 0) << species;
        EXPECT_EQ(GetSpriteTileStartByTag(FOSSIL_PIC_TAG), SPRITE_TAG_NONE) << species;
        EXPECT_EQ(LastWindow(), 0) << species;
    }
}

TEST_F(PictureBoxTest, PicboxCancelRemovesTheBoxInEveryState)
{
    // Frames run before the cancel: 0 just opened, 1 framed and shown,
    // then closing asked with 0 and 1 frames run (sprite freed, window left).
    struct CancelCase
    {
        // The two counters and the flag pick the state of the box's task at the moment of the
        // cancel. framesClosing is used only when hide is set.
        int framesOpen;
        bool hide;
        int framesClosing;
    };
    const CancelCase cases[] = {{0, false, 0}, {1, false, 0}, {3, false, 0}, {2, true, 0}, {2, true, 1}};
    for (const CancelCase &c : cases)
    {
        SetUp();
        ASSERT_TRUE(ScriptMenu_ShowCritterPic(1, 3, 3));
        // The sprite is given before any frame runs, so even the earliest cancel has one to free.
        ASSERT_NE(GiveCritterPicASprite(), SPRITE_NONE);
        for (int i = 0; i < c.framesOpen; i++)
            RunTasks();
        if (c.hide)
        {
            ASSERT_NE(ScriptMenu_HideCritterPic(), nullptr);
            for (int i = 0; i < c.framesClosing; i++)
                RunTasks();
        }
        PicboxCancel();
        EXPECT_EQ(GetTaskCount(), 0) << c.framesOpen << " " << c.framesClosing;
        EXPECT_EQ(SpritesInUse(), 0) << c.framesOpen << " " << c.framesClosing;
        EXPECT_EQ(LastWindow(), 0) << c.framesOpen << " " << c.framesClosing;
        RunTasks();
        // A second cancel must do nothing. In particular it must not remove window 0, which
        // belongs to the message box.
        PicboxCancel();   // nothing left to cancel
        EXPECT_EQ(LastWindow(), 0);
        // A new box opens in its place.
        EXPECT_TRUE(ScriptMenu_ShowCritterPic(1, 3, 3));
        EXPECT_NE(LastWindow(), 0);
        TearDown();
    }
    SetUp();
}

TEST_F(PictureBoxTest, TheAbortedDisplayEndsTheScriptAndFreesHalfBuiltPictures)
{
    ASSERT_TRUE(ScriptMenu_ShowCritterPic(1, 1, 1));
    ASSERT_NE(GiveCritterPicASprite(), SPRITE_NONE);
    gSpecialVar_0x8004 = SPECIES_FOSSIL_DOME;
    // Both pictures are open at once, at different places. The creature's sprite had to be set up
    // first, because OnlyTask() expects a single task.
    gSpecialVar_0x8005 = 12;
    gSpecialVar_0x8006 = 1;
    ASSERT_TRUE(OpenMuseumFossilPic());
    ASSERT_EQ(SpritesInUse(), 2);
    // Stops the script, so that the enabled state checked below can come only from the aborted
    // display.
    ScriptContext_Stop();

    QL_DestroyAbortedDisplay();
    // Both sprites and the fossil's tiles go at once, while the boxes' tasks and windows are left
    // to close by themselves further down.
    EXPECT_EQ(SpritesInUse(), 0);
    EXPECT_EQ(GetSpriteTileStartByTag(FOSSIL_PIC_TAG), SPRITE_TAG_NONE);
    EXPECT_TRUE(ScriptContext_IsEnabled());
    // The script has been set to the release script and not simply resumed, so it will run to its
    // end from there.
    EXPECT_EQ(ScriptPtr(ScriptContext_Global()), PcAddrOf(EventScript_ReleaseEnd));

    // The boxes still close through their tasks, without freeing twice.
    u16 otherTiles = GetSpriteTileStartByTag(kOtherTag);
    ASSERT_NE(ScriptMenu_HideCritterPic(), nullptr);
    ASSERT_TRUE(CloseMuseumFossilPic());
    for (int i = 0; i < 4; i++)
        RunTasks();
    EXPECT_EQ(GetTaskCount(), 0);
    EXPECT_EQ(LastWindow(), 0);
    EXPECT_EQ(GetSpriteTileStartByTag(kOtherTag), otherTiles);
    QL_DestroyAbortedDisplay();   // nothing left: still only the script
    EXPECT_EQ(SpritesInUse(), 0);
}

// --- A key-driven run on screen ---

// What each frame of the scene saw after the script and the tasks ran.
struct KeySceneRecord
{
    PcAddr start = 0;
    // One entry per frame, as in done, so the index is the frame number of the scene.
    std::vector<bool> waiting;   // the script still waits in a native
    std::vector<u16> done;
};
// The scene's callback is a plain function without arguments, so the start address goes in and the
// records come out through this global.
KeySceneRecord sKeyScene;

void CB2_MessageKeyScene()
{
    // The set-up happens in the first frame of the scene and not in the test, because the scene
    // has its own fresh heap and display. The script already takes its first step in that same
    // frame.
    if (gMain.state++ == 0)
    {
        SetUpLayerWithWindows(&kLayer, kWindows, PIXEL_FILL(1));
        ShowBg(0);
        SetDefaultFontsPointer();
        DeactivateAllTextPrinters();
        InitFieldMessageBox();
        ScriptContext_SetupScriptAt(sKeyScene.start);
    }
    ScriptContext_RunScript();
    RunTasks();
    // Recorded after the script and the tasks, so entry f describes the state at the end of frame
    // f.
    sKeyScene.waiting.push_back(ScriptContext_Global()->mode == SCRIPT_MODE_NATIVE);
    sKeyScene.done.push_back(gSpecialVar_0x8001);
}

TEST_F(ScriptTextTest, OnScreenAMessageWaitingForAClosesOnANotOnADirection)
{
    ScriptAsm *a = Begin();
    ScriptAsmLabel(a, "start");
    SA_message(a, ScrLabel("text"));
    SA_waitmessage(a);
    SA_waitbuttonpress(a);
    SA_closemessage(a);
    SA_setvar(a, 0x8001, 7);
    SA_end(a);
    ScriptAsmLabel(a, "text");
    ScriptAsmText(a, "HELLO");
    Finish();
    sKeyScene = KeySceneRecord{};
    sKeyScene.start = At("start");
    // The harness starts from a fresh heap: nothing of the fixture's may stay in it.
    FreeAllWindowBuffers();

    // Frames 0 to 9 have no keys, so the text can be printed and the wait can begin. Directions
    // fill frames 10 to 25, four frames each, then come four frames without keys, A in frame 30
    // alone and nine frames for the box to close and leave the screen.
    constexpr int kDirectionsFrom = 10, kAFrame = 30, kFrames = 40;
    orvane_test::SceneOptions scene;
    scene.callback2 = CB2_MessageKeyScene;
    scene.frames = kFrames;
    scene.heldKeys.assign(kFrames, 0);
    const u16 directions[] = {DPAD_UP, DPAD_DOWN, DPAD_LEFT, DPAD_RIGHT};
    for (int i = 0; i < 16; i++)
        scene.heldKeys[kDirectionsFrom + i] = directions[i / 4];
    scene.heldKeys[kAFrame] = A_BUTTON;
    std::vector<orvane_test::SceneFrame> shown = orvane_test::RunScene(scene);
    ASSERT_EQ(shown.size(), (size_t)kFrames);
    ASSERT_EQ(sKeyScene.waiting.size(), (size_t)kFrames);

    // The box's window (tile (2, 15), 26 x 4) on screen: pixels that differ
    // from the last frame, after the box closed.
    auto boxPixelsShown = [&](int frame) {
        // The last frame is the picture without the box, so 0 means that the box is gone. If the
        // box never closed, this would be 0 in every frame, which the check for more than 0 in
        // frame 10 rules out.
        int n = 0;
        for (int y = 15 * 8; y < 19 * 8; y++)
            for (int x = 2 * 8; x < 28 * 8; x++)
                n += shown[frame].Pixel(x, y) != shown.back().Pixel(x, y);
        return n;
    };
    // The text is printed and the script waits for the button before the
    // directions come.
    EXPECT_TRUE(sKeyScene.waiting[kDirectionsFrom - 1]);
    // The frame before the directions must already show the same picture as the first with one.
    // Otherwise text still being printed could be mistaken for an effect of the keys.
    EXPECT_EQ(boxPixelsShown(kDirectionsFrom - 1), boxPixelsShown(kDirectionsFrom));
    EXPECT_GT(boxPixelsShown(kDirectionsFrom), 0);
    for (int f = kDirectionsFrom; f < kAFrame; f++)
    {
        // The command after the wait is closemessage and not a release, so a direction must
        // neither end the wait nor change the box.
        EXPECT_TRUE(sKeyScene.waiting[f]) << "frame " << f;
        EXPECT_EQ(sKeyScene.done[f], 0) << "frame " << f;
        EXPECT_EQ(boxPixelsShown(f), boxPixelsShown(kDirectionsFrom)) << "frame " << f;
    }
    int closedAt = -1;
    for (int f = kAFrame; f < kFrames && closedAt < 0; f++)
        if (sKeyScene.done[f] == 7)
            closedAt = f;
    ASSERT_GE(closedAt, kAFrame);
    // The press ends the wait, then the script has to run closemessage and the setvar. Up to two
    // frames after the press are allowed for that.
    EXPECT_LE(closedAt, kAFrame + 2);
    EXPECT_FALSE(sKeyScene.waiting[closedAt]);
    EXPECT_TRUE(IsFieldMessageBoxHidden());
    // Drawn a frame later: the box leaves the screen after the frame it closed in.
    EXPECT_GT(boxPixelsShown(kAFrame - 1), 0);
    for (int f = closedAt + 1; f < kFrames; f++)
        EXPECT_EQ(boxPixelsShown(f), 0) << "frame " << f;
}

}   // namespace
