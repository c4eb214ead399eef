// The union room chat screen and its sprites: the log and its scroll and
// the keyboard panel's slide run through the scene harness; the phrase
// page's cut, the cursor shapes and the case icon against the chat record.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "font_support.h"
#include "gfx/scanline_effect.h"
#include "scene_harness.h"
#include "union_room_chat_world.h"
#include "vnt/io_reg.h"

namespace {

using namespace union_room_chat_world;

// The chat record the screen reads; the chat logic itself is not running.
UnionRoomChat sChat;

// What a scene's script did, frame by frame.
struct ScreenRun
{
    // Counts calls of the callback, loading included. It is raised before the script runs, so a
    // script never sees 0.
    int frame = 0;
    bool loaded = false;
    std::function<void(int frame)> script;   // runs once the screen has loaded
};
ScreenRun sRun;

// One frame of the screen without the chat logic. The first call builds the record and the
// graphics work; later calls run the script, then the display subtasks, and the loading step until
// that reports it is done.
void CB2_ChatScreen(void)
{
    if (sRun.frame++ == 0)
    {
        SetDefaultFontsPointer();
        memset(&sChat, 0, sizeof(sChat));
        // A zero byte is a blank in the game's text, not its end, so the cleared entry line needs
        // an end mark to count as empty.
        sChat.messageEntryBuffer[0] = EOS;
        for (int i = 0; i < UR_CHAT_PHRASES; i++)
            memcpy(sChat.registeredTexts[i], gSaveBlock1Ptr->registeredTexts[i], UR_CHAT_PHRASE_SIZE);
        sChatWork = &sChat;
        ASSERT_TRUE(UnionRoomChat_TryAllocGraphicsWork());
        SetVBlankCallback(VBlankCB_UnionRoomChatMain);
    }
    // The script comes before the subtasks, so a subtask it starts takes its first step in the
    // same frame. It starts on the frame after loading ends, because the flag is set further down.
    if (sRun.loaded && sRun.script)
        sRun.script(sRun.frame);
    UnionRoomChat_RunDisplaySubtasks();
    // Once loaded is set, the first half of the condition is false and the loading step is not
    // called again.
    if (!sRun.loaded && !UnionRoomChat_RunDisplaySubtask0())
        sRun.loaded = true;
    AnimateSprites();
    BuildOamBuffer();
    UpdatePaletteFade();
}

// Plays the callback for the given number of frames and returns what was shown. The count includes
// loading, so it must leave enough frames for the script after that. Registers named in lineRegs
// are kept for each screen line.
std::vector<orvane_test::SceneFrame> RunChatScreen(int frames, std::function<void(int)> script,
                                                   std::vector<u16> lineRegs = {}, bool keepPixels = false)
{
    // A fresh record puts the frame count back to 0 and clears loaded, so each run loads the
    // screen anew.
    sRun = ScreenRun{};
    sRun.script = std::move(script);
    orvane_test::SceneOptions scene;
    scene.callback2 = CB2_ChatScreen;
    scene.frames = frames;
    scene.keepPixels = keepPixels;
    scene.lineRegs = std::move(lineRegs);
    return orvane_test::RunScene(scene);
}

class UnionRoomChatScreenTest : public ::testing::Test
{
protected:
    void SetUp() override { InstallChatWorld(); }
    // The pointers are only cleared. sChatWork points at the static sChat, which does not come
    // from the heap and must not be freed.
    void TearDown() override
    {
        sChatWork = nullptr;
        sDisplayWork = nullptr;
        sObjectsWork = nullptr;
    }
};

// The log window's colour at (0, y).
u8 LogPixel(int y)
{
    // Column 0 lies in front of the text, so it shows the colour a line was filled with and not a
    // glyph.
    return orvane_test::WindowPixel(0, 0, y);
}

TEST_F(UnionRoomChatScreenTest, NineLinesFillTheLogAndTheTenthScrollsItOneLine)
{
    int sentLines = 0;
    std::vector<u16> curLines;
    std::vector<u8> before, after;
    RunChatScreen(400, [&](int) {
        // Slot 2 stays busy while a line is printed or scrolled. Waiting for it means each line is
        // finished before its counter and pixels are read and the next one is sent.
        if (RunDisplaySubtask(2))
            return;
        // curLines lags sentLines by one until the line just sent is done, so the counter is noted
        // exactly once for each line.
        if (sentLines > (int)curLines.size())
            curLines.push_back(sDisplayWork->curLine);
        // Samples ten rows, 15 pixels apart, after the ninth line is complete and before the tenth
        // is started further down in this same call.
        if (sentLines == 9 && before.empty())
            for (int y = 0; y < 150; y += 15)
                before.push_back(LogPixel(y));
        if (sentLines == 10)
        {
            if (after.empty())
                for (int y = 0; y < 150; y += 15)
                    after.push_back(LogPixel(y));
            return;
        }
        // Line k in the colours of sender k % 5.
        sChat.receivedPlayerIndex = (u8)(sentLines % 5);
        orvane_test::SetText(sChat.receivedMessage, Text("A"));
        UnionRoomChat_StartDisplaySubtask(CHATDISPLAY_SCROLL_CHAT, 2);
        sentLines++;
    });
    ASSERT_EQ(sentLines, 10);
    // The counter goes up to 9 and stays there: the tenth line scrolls the log and takes the last
    // row again.
    EXPECT_EQ(curLines, (std::vector<u16>{1, 2, 3, 4, 5, 6, 7, 8, 9, 9}));
    auto colour = [](int line) { return (u8)(2 * (line % 5) + 2); };
    ASSERT_EQ(before.size(), 10u);
    ASSERT_EQ(after.size(), 10u);
    for (int line = 0; line < 9; line++)
        EXPECT_EQ(before[line], colour(line)) << "line " << line << " before the tenth";
    EXPECT_EQ(before[9], 1) << "line 9 is still empty";
    // Row r now shows line r + 1: row 0 changes from colour 2 to 4, and row 4 from 10 to 2.
    for (int line = 0; line < 9; line++)
        EXPECT_EQ(after[line], colour(line + 1)) << "line " << line << " after the tenth";
    EXPECT_EQ(after[9], 1) << "the row uncovered by the scroll is blank";
}

TEST_F(UnionRoomChatScreenTest, ThePanelSlidesTwelvePixelsAFrameUpToFiftySixAndBack)
{
    bool started = false;
    std::vector<orvane_test::SceneFrame> shown = RunChatScreen(
        80,
        [&](int) {
            // The script runs on every frame after loading, so the flag keeps it from starting the
            // slide over and over. It sets the new page itself, because the chat logic that would
            // do so is not running.
            if (!started)
            {
                sChat.currentPage = UNION_ROOM_KB_PAGE_LOWER;
                UnionRoomChat_StartDisplaySubtask(CHATDISPLAY_SWITCH_PAGES, 1);
                started = true;
            }
        },
        {REG_OFFSET_BG1HOFS});
    std::vector<u16> offsets;
    for (const orvane_test::SceneFrame &f : shown)
    {
        // Line 0 takes each step's value as armed at the vertical blank; the
        // lines after it read the buffer as it is, so in the two frames that
        // write both buffers they show the end value a frame early.
        u16 top = f.LineReg(REG_OFFSET_BG1HOFS, 0);
        EXPECT_EQ(f.LineReg(REG_OFFSET_BG1HOFS, 143), f.LineReg(REG_OFFSET_BG1HOFS, 1))
            << "lines 1-143 move together";
        EXPECT_EQ(f.LineReg(REG_OFFSET_BG1HOFS, 150), 0) << "the entry line's rows stay";
        // Only changes are kept, so the still frames before the slide and after it add a single 0
        // at each end.
        if (offsets.empty() || offsets.back() != top)
            offsets.push_back(top);
    }
    // The steps are 12 pixels with the last one cut short: 48 + 12 would be 60 and stops at 56,
    // and on the way back 8 - 12 stops at 0.
    EXPECT_EQ(offsets, (std::vector<u16>{0, 12, 24, 36, 48, 56, 44, 32, 20, 8, 0}));
    EXPECT_FALSE(RunDisplaySubtask(1));
}

// --- Against the chat record ---

class UnionRoomChatObjectsTest : public UnionRoomChatScreenTest
{
protected:
    // Makes the screen's objects directly, with no scene running, so tests call single functions
    // and read the sprites at once. The work record has to exist before the sprites, whose
    // pointers are kept in sObjectsWork.
    void SetUp() override
    {
        UnionRoomChatScreenTest::SetUp();
        memset(&sChat, 0, sizeof(sChat));
        sChat.messageEntryBuffer[0] = EOS;
        sChat.receivedMessage[0] = EOS;
        sChatWork = &sChat;
        ASSERT_TRUE(UnionRoomChat_TryAllocGraphicsWork());
        UnionRoomChat_CreateSelectorCursorObj();
        UnionRoomChat_SpawnTextEntryPointerSprites();
        CreatePageSwitchUISprites();
    }
};

TEST_F(UnionRoomChatObjectsTest, AStartedSubtaskReplacesTheRunningOneAndAnUnknownIdLeavesTheSlotIdle)
{
    // Slot 1 gets the log routine and runs one step, so it stands at state 1 when the blink takes
    // the slot over. A state left at 1 would start the blink in the middle.
    UnionRoomChat_StartDisplaySubtask(CHATDISPLAY_SCROLL_CHAT, 1);
    UnionRoomChat_RunDisplaySubtasks();
    ASSERT_TRUE(RunDisplaySubtask(1));
    ASSERT_EQ(sDisplayWork->subtasks[1].state, 1);
    UnionRoomChat_StartDisplaySubtask(CHATDISPLAY_CURSOR_BLINK, 1);
    EXPECT_TRUE(RunDisplaySubtask(1));
    EXPECT_EQ(sDisplayWork->subtasks[1].state, 0) << "from its first step";
    UnionRoomChat_RunDisplaySubtasks();
    EXPECT_EQ(sObjectsWork->selectorCursorSprite->animNum, 1) << "the blink ran, not the log";
    // The count is one past the last valid id. It must also stop the blink that was in the slot,
    // not leave it running.
    UnionRoomChat_StartDisplaySubtask(UR_CHAT_SUBTASK_COUNT, 1);
    EXPECT_FALSE(RunDisplaySubtask(1));
    UnionRoomChat_RunDisplaySubtasks();
    EXPECT_FALSE(RunDisplaySubtask(1));
    // The slot number is one past the last slot. The other slots must stay idle and asking about
    // this one must give false.
    UnionRoomChat_StartDisplaySubtask(CHATDISPLAY_CURSOR_BLINK, UR_CHAT_SUBTASK_SLOTS);   // no such slot
    EXPECT_FALSE(RunDisplaySubtask(1));
    EXPECT_FALSE(RunDisplaySubtask(2));
    EXPECT_FALSE(RunDisplaySubtask(UR_CHAT_SUBTASK_SLOTS));
}

TEST_F(UnionRoomChatObjectsTest, APhraseOfFortyPixelsIsWholeAndOneWiderIsCut)
{
    // Small-font glyphs are 10 pixels wide; W is 11.
    sFontSmallLatinGlyphWidths[GameChar('W')] = 11;
    const struct
    {
        const char *phrase;
        bool cut;
        const char *shown;
    } kCases[] = {
        {"ABCD", false, "ABCD"}, {"WBCD", true, "WBC"}, {"ABCDEFGHIJ", true, "ABC"}, {"", false, ""},
    };
    for (const auto &c : kCases)
    {
        SCOPED_TRACE(c.phrase);
        u8 out[UR_CHAT_PHRASE_SIZE];
        EXPECT_EQ(UnionRoomChat_FitPhrase(out, Text(c.phrase).data()), c.cut);
        EXPECT_EQ(Ascii(out), c.shown);
    }
    u8 out[UR_CHAT_PHRASE_SIZE];
    std::vector<u8> twoByte = Text({"AB", {CHAR_EXTRA_SYMBOL, kHeart}, {CHAR_EXTRA_SYMBOL, kHeart}, "C"});
    // Makes sure the hearts bring the string over 40 pixels; if they did not, the cut below would
    // not be tested.
    ASSERT_GT(GetStringWidth(FONT_SMALL, twoByte.data(), 0), 40);
    EXPECT_TRUE(UnionRoomChat_FitPhrase(out, twoByte.data()));
    EXPECT_LE(GetStringWidth(FONT_SMALL, out, 0), 35);
    std::vector<u8> shown = orvane_test::UpToEos(out, UR_CHAT_PHRASE_SIZE);
    // The look at the byte before the end mark needs at least two bytes.
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown.back(), EOS);
    EXPECT_NE(shown[shown.size() - 2], CHAR_EXTRA_SYMBOL) << "a two-byte character goes whole";
}

TEST_F(UnionRoomChatObjectsTest, TheCursorIsLargeOnThePhrasePageAndSmallElsewhere)
{
    // On pages 0 to 2 the cursor stands at x = 10 + 8 * col and y = 24 + 12 * row, so row 2,
    // column 4 gives 42 and 48. Page 3 keeps x at 24: row 4 gives y = 72. The closed image is the
    // open one plus 1.
    const struct
    {
        u8 page, row, col;
        u8 anim, closed;
        s16 x, y;
    } kCases[] = {
        {0, 0, 0, 0, 1, 10, 24}, {1, 2, 4, 0, 1, 42, 48}, {2, 9, 3, 0, 1, 34, 132}, {3, 4, 0, 2, 3, 24, 72},
    };
    Sprite *cursor = sObjectsWork->selectorCursorSprite;
    ASSERT_NE(cursor, nullptr);
    for (const auto &c : kCases)
    {
        SCOPED_TRACE((int)c.page);
        sChat.currentPage = c.page;
        sChat.currentRow = c.row;
        sChat.currentCol = c.col;
        UnionRoomChat_MoveSelectorCursorObj();
        EXPECT_EQ(cursor->animNum, c.anim);
        EXPECT_EQ(cursor->x, c.x);
        EXPECT_EQ(cursor->y, c.y);
        UnionRoomChat_SetSelectorCursorClosedImage();
        EXPECT_EQ(cursor->animNum, c.closed);
        // The closed image stays for three calls that return true; the fourth returns false and
        // shows the open image again.
        for (int i = 0; i < 3; i++)
            EXPECT_TRUE(UnionRoomChat_AnimateSelectorCursorReopen());
        EXPECT_FALSE(UnionRoomChat_AnimateSelectorCursorReopen()) << "open again on the fourth";
        EXPECT_EQ(cursor->animNum, c.anim);
    }
}

TEST_F(UnionRoomChatObjectsTest, TheIconShowsWhatRDoes)
{
    // On the letter pages the last character decides: "0A" shows the icon and "A0" hides it. On
    // the phrase page any text is enough, even the digit that hides it elsewhere.
    const struct
    {
        const char *name;
        u8 page;
        std::vector<u8> entry;
        bool visible;
        u8 anim;
    } kCases[] = {
        {"a letter with another case", 0, Text("0A"), true, 0},
        {"a lower-case letter", 1, Text("a"), true, 0},
        {"a digit", 0, Text("A0"), false, 0},
        {"a two-byte character", 2, Text({"A", {CHAR_EXTRA_SYMBOL, kHeart}}), false, 0},
        {"an empty line", 0, Text(""), false, 0},
        {"the phrase page, empty", 3, Text(""), false, 0},
        {"the phrase page with text", 3, Text("0"), true, 3},
    };
    Sprite *icon = sObjectsWork->chatIconsSprite;
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->invisible) << "hidden when made";
    for (const auto &c : kCases)
    {
        SCOPED_TRACE(c.name);
        sChat.currentPage = c.page;
        orvane_test::SetText(sChat.messageEntryBuffer, c.entry);
        UpdateVisibleUnionRoomChatIcon();
        EXPECT_EQ(!icon->invisible, c.visible);
        // The image is compared only for a visible icon, so the 0 in the hidden cases is a filler.
        if (c.visible)
        {
            EXPECT_EQ(icon->animNum, c.anim);
        }
    }
    // A pack's table that maps a letter to itself gives no toggle.
    sCaseToggleTable[GameChar('Q')] = GameChar('Q');
    sChat.currentPage = 0;
    orvane_test::SetText(sChat.messageEntryBuffer, Text("Q"));
    // Asks the function directly, so the answer for a letter without another case is checked apart
    // from the sprite.
    EXPECT_EQ(UnionRoomChat_GetWhetherShouldShowCaseToggleIcon(), 3);
}

TEST_F(UnionRoomChatObjectsTest, TheRegisterColoursReplaceTwoCursorColours)
{
    u8 slot = IndexOfSpritePaletteTag(0);
    // A slot of 16 or more would index past the sixteen object palettes.
    ASSERT_LT(slot, 16);
    UnionRoomChat_UpdateObjPalCycle(1);
    // Object colours follow the 256 background ones, 16 to a palette: slot 2 would put its colour
    // 1 at 0x100 + 32 + 1 = 0x121. Argument 1 takes interface colours 3 and 4, and argument 0
    // brings back 1 and 2.
    EXPECT_EQ(gPlttBufferUnfaded[0x100 + slot * 16 + 1], sUnionRoomChatInterfacePal[3]);
    EXPECT_EQ(gPlttBufferUnfaded[0x100 + slot * 16 + 2], sUnionRoomChatInterfacePal[4]);
    UnionRoomChat_UpdateObjPalCycle(0);
    EXPECT_EQ(gPlttBufferUnfaded[0x100 + slot * 16 + 1], sUnionRoomChatInterfacePal[1]);
    EXPECT_EQ(gPlttBufferUnfaded[0x100 + slot * 16 + 2], sUnionRoomChatInterfacePal[2]);
}

}   // namespace
