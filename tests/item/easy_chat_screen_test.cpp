// Tests of the easy-chat input screen and its graphics: the cursor rules of
// every input state as tables of keys, the prompts and what the screen
// leaves behind, special 95, heap failures during set-up, the chooser
// frame's animations, the word list's rows, arrows and hints, the phrase
// fields, the cursors and the side panel, and a zero pack.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "easy_chat_screen_world.h"
#include "gfx/gpu_regs.h"
#include "gfx/task.h"
#include "heap_support.h"
#include "multiplayer/mystery_gift.h"
#include "overworld/overworld.h"
#include "system/heap.h"
#include "vnt/io_reg.h"

using namespace easy_chat_screen_world;

namespace {

// The input tests feed keys straight to HandleEasyChatInput and check the returned command, the
// state and the cursors, without running any frames. The screen tests run the whole scene through
// RunEditor with a list of keys, sampling sprites, registers and window pixels in onFrame or
// looking at what is left afterwards. The phrase is edited in a working buffer and reaches the
// caller's words on confirm. Most tests are tables whose rows start from a newly opened screen, so
// the key lists are complete paths from the first field.
constexpr u16 A = A_BUTTON, B = B_BUTTON, START = START_BUTTON, SELECT = SELECT_BUTTON;
constexpr u16 UP = DPAD_UP, DOWN = DPAD_DOWN, LEFT = DPAD_LEFT, RIGHT = DPAD_RIGHT;
constexpr u16 E = EC_WORD_UNDEFINED;

// --- Input, key by key ---

// Phrases whose addresses the screen keeps live in static storage.
u16 words[9];

// Fills the shared phrase with the empty word. The array outlives a test, so both fixtures call
// this in SetUp to drop words that an earlier test placed.
void ClearWords()
{
    for (u16 &w : words)
        w = E;
}

class EasyChatInputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ClearWords();
        Install();
        // Open allocates the selection data and the screen from this heap, so it has to be set up
        // before a test body runs.
        InitHeap(gHeap, HEAP_SIZE);
    }
    void TearDown() override
    {
        EasyChat_FreeResources();
        DestroyEasyChatSelectionData();
    }
    // Opens a fresh input screen on the shared phrase. The old one is freed first, so a table loop
    // can call this once per row and no cursor or state carries over. A failed ASSERT here leaves
    // Open but not the calling test.
    void Open(u8 kind)
    {
        EasyChat_FreeResources();
        DestroyEasyChatSelectionData();
        ASSERT_TRUE(InitEasyChatSelection());
        ASSERT_TRUE(EasyChat_AllocateResources(kind, words));
    }
    // The command of the last key.
    static u16 Press(const std::vector<u16> &keys)
    {
        u16 command = 0;
        for (u16 key : keys)
        {
            // The same key goes into both fields, so it counts for code that reads new keys and
            // for code that reads repeated ones. Each entry is one call of the handler.
            gMain.newKeys = gMain.newAndRepeatedKeys = key;
            command = HandleEasyChatInput();
        }
        // The keys are released after the list, so nothing is held when the test goes on.
        gMain.newKeys = gMain.newAndRepeatedKeys = 0;
        return command;
    }
};

// One row of the phrase and footer table. The keys run on a newly opened screen, and the other
// fields hold what is expected after the last key.
struct KeyCase
{
    const char *what;
    u8 kind;
    std::vector<u16> keys;
    u8 state;
    s8 column, row;   // the field cursor
    u16 command;
};

TEST_F(EasyChatInputTest, PhraseFieldsAndFooter)
{
    // Kind 1 has 2 columns and 3 rows, so the footer counts as row 3 with its buttons in columns 0
    // to 2. Going Up from OK, column 2, is cut back to column 1. Mail has 5 rows but nine fields,
    // so row 4 has column 0 alone and every way into that row must end there.
    const KeyCase cases[] = {
        {"START with an empty phrase asks to quit", 1, {START}, EC_STATE_QUIT_PROMPT, 0, 0, ECFUNC_PROMPT_EXIT},
        {"B asks to quit", 1, {RIGHT, B}, EC_STATE_QUIT_PROMPT, 1, 0, ECFUNC_PROMPT_EXIT},
        {"A opens the chooser", 1, {A}, EC_STATE_CHOOSER, 0, 0, ECFUNC_OPEN_WORD_GROUP},
        {"Left from column 0 wraps", 1, {LEFT}, EC_STATE_PHRASE, 1, 0, ECFUNC_UPDATE_MAIN_CURSOR},
        {"Right from the last column wraps", 1, {RIGHT, RIGHT}, EC_STATE_PHRASE, 0, 0, ECFUNC_UPDATE_MAIN_CURSOR},
        {"Up from row 0 lands on the footer", 1, {UP}, EC_STATE_FOOTER, 0, 3, ECFUNC_UPDATE_MAIN_CURSOR_ON_BUTTONS},
        {"Down past the last row is the footer", 1, {RIGHT, DOWN, DOWN, DOWN}, EC_STATE_FOOTER, 1, 3,
         ECFUNC_UPDATE_MAIN_CURSOR_ON_BUTTONS},
        {"the footer wraps left to OK", 1, {UP, LEFT}, EC_STATE_FOOTER, 2, 3, ECFUNC_UPDATE_MAIN_CURSOR_ON_BUTTONS},
        {"the footer wraps right to DEL ALL", 1, {UP, LEFT, RIGHT}, EC_STATE_FOOTER, 0, 3,
         ECFUNC_UPDATE_MAIN_CURSOR_ON_BUTTONS},
        {"Up from the footer's OK keeps to the columns", 1, {UP, LEFT, UP}, EC_STATE_PHRASE, 1, 2,
         ECFUNC_UPDATE_MAIN_CURSOR},
        {"Down from the footer is row 0", 1, {UP, DOWN}, EC_STATE_PHRASE, 0, 0, ECFUNC_UPDATE_MAIN_CURSOR},
        {"Down from the profile's footer is row 0", 0, {DOWN, DOWN, DOWN}, EC_STATE_PHRASE, 0, 0,
         ECFUNC_UPDATE_MAIN_CURSOR},
        {"footer A on DEL ALL asks", 1, {UP, A}, EC_STATE_DELETE_ALL_PROMPT, 0, 3, ECFUNC_PROMPT_DELETE_ALL},
        {"footer A on CANCEL asks to quit", 1, {UP, RIGHT, A}, EC_STATE_QUIT_PROMPT, 1, 3, ECFUNC_PROMPT_EXIT},
        {"footer A on OK with an empty phrase asks to quit", 1, {UP, LEFT, A}, EC_STATE_QUIT_PROMPT, 2, 3,
         ECFUNC_PROMPT_EXIT},
        {"mail row 4: Right from column 0 stays", EASY_CHAT_TYPE_MAIL, {DOWN, DOWN, DOWN, DOWN, RIGHT},
         EC_STATE_PHRASE, 0, 4, ECFUNC_UPDATE_MAIN_CURSOR},
        {"mail row 4: Left from column 0 stays", EASY_CHAT_TYPE_MAIL, {UP, UP, LEFT}, EC_STATE_PHRASE, 0, 4,
         ECFUNC_UPDATE_MAIN_CURSOR},
        {"mail: Down from row 3 column 1 lands on column 0", EASY_CHAT_TYPE_MAIL, {RIGHT, DOWN, DOWN, DOWN, DOWN},
         EC_STATE_PHRASE, 0, 4, ECFUNC_UPDATE_MAIN_CURSOR},
        {"mail: Up from the footer at column 1 lands on column 0", EASY_CHAT_TYPE_MAIL, {UP, RIGHT, UP},
         EC_STATE_PHRASE, 0, 4, ECFUNC_UPDATE_MAIN_CURSOR},
        {"kind 5 is 2 x 2", 5, {DOWN, DOWN}, EC_STATE_FOOTER, 0, 2,
         ECFUNC_UPDATE_MAIN_CURSOR_ON_BUTTONS},
        {"a missing kind is 2 x 2", 11, {UP}, EC_STATE_FOOTER, 0, 2, ECFUNC_UPDATE_MAIN_CURSOR_ON_BUTTONS},
    };
    for (const KeyCase &c : cases)
    {
        SCOPED_TRACE(c.what);
        Open(c.kind);
        EXPECT_EQ(Press(c.keys), c.command);
        EXPECT_EQ(sEasyChatScreen->state, c.state);
        EXPECT_EQ(sEasyChatScreen->mainCursorColumn, c.column);
        EXPECT_EQ(sEasyChatScreen->mainCursorRow, c.row);
    }
}

// One filled field is enough to turn the quit prompt into a confirm prompt. The state from before
// the prompt is kept, because answering No has to go back to it.
TEST_F(EasyChatInputTest, StartWithAWordAsksToConfirmAndRemembersTheState)
{
    words[3] = EC_WORD(2, 0);
    Open(1);
    EXPECT_EQ(Press({START}), ECFUNC_PROMPT_CONFIRM);
    EXPECT_EQ(sEasyChatScreen->state, EC_STATE_CONFIRM_PROMPT);
    EXPECT_EQ(GetStateBackup(), EC_STATE_PHRASE);
    Open(1);
    // The same prompt reached from the footer must remember the footer, not the phrase.
    EXPECT_EQ(Press({UP, START}), ECFUNC_PROMPT_CONFIRM);
    EXPECT_EQ(GetStateBackup(), EC_STATE_FOOTER);
}

TEST_F(EasyChatInputTest, TemplatesFromGameDataAreBounded)
{
    // A frame id past the layouts draws the first; a template without
    // fields opens as the missing kind.
    sEasyChatScreenTemplates[1].frameId = 9;
    // A grid with no rows has no field for the cursor, so kind 2 opens with template 0 and its 2 x
    // 2 fields.
    sEasyChatScreenTemplates[2].numRows = 0;
    Open(1);
    EXPECT_EQ(GetEasyChatScreenFrameId(), 0);
    EXPECT_EQ(sEasyChatScreen->numWords, 6);
    Open(2);
    EXPECT_EQ(GetNumColumns(), 2);
    EXPECT_EQ(GetNumRows(), 2);
    EXPECT_EQ(sEasyChatScreen->numWords, 4);
    EXPECT_EQ(sEasyChatScreen->templateId, 0);
    // A grid larger than the nine words keeps to them.
    sEasyChatScreenTemplates[3].numColumns = 5;
    // 5 columns by 3 rows make 15 fields, while the phrase buffer holds nine words.
    sEasyChatScreenTemplates[3].numRows = 3;
    Open(3);
    EXPECT_EQ(sEasyChatScreen->numWords, 9);
    Press({DOWN, DOWN, LEFT});   // field 14: past the words
    // Field 2 * 5 + 4 = 14 is cut to 9, one past the last word index 8. Code that uses this index
    // has to treat 9 as no word.
    EXPECT_EQ(GetSelectedFieldIndex(), 9);
    // A opens the chooser, Left reaches side button 0, Down button 1, and A deletes. With index 9
    // the delete must leave the nine words as they are.
    Press({A, LEFT, DOWN, A});   // delete the word of the field
    for (u16 w : sEasyChatScreen->ecWordBuffer)
        EXPECT_EQ(w, E);
}

// One row of the group view and keyboard tables, with the expected cursor after the last key.
struct ChooserCase
{
    const char *what;
    std::vector<u16> keys;   // after A opened the chooser
    // An x of -1 is the side panel, and y is then the button, 0 to 2. Otherwise x is the column
    // and y the visible row.
    s8 x, y;
    // Rows scrolled off the top. The row in the whole list is this plus y.
    u8 rowsAbove;
    u16 command;
    // Rows that stay in the chooser leave this out. For rows that name another state the cursor
    // fields are not compared.
    u8 state = EC_STATE_CHOOSER;
};

// 17 groups (a species seen): 9 rows, the last with only its left group.
TEST_F(EasyChatInputTest, GroupViewAndSideButtons)
{
    // The seen species adds the group that makes the count odd, which gives the last row its
    // single group.
    easy_chat_world::Seen(easy_chat_world::kSpeciesA);
    // Four of the 9 rows are visible, so the scroll ends at 5, with row 5 + 3 = 8 at the bottom.
    // Nine Downs are three cursor moves, five scrolls and one that does nothing. Leaving visible
    // row 2 for the side lands on button 1, and button 1 leads back to row 2: the buttons sit one
    // row lower than their numbers.
    const ChooserCase cases[] = {
        {"B closes the chooser", {B}, 0, 0, 0, ECFUNC_CLOSE_WORD_GROUP, EC_STATE_PHRASE},
        {"Up on the first group row does nothing", {UP}, 0, 0, 0, ECFUNC_NONE},
        {"Down moves within the visible rows", {DOWN, DOWN, DOWN}, 0, 3, 0, ECFUNC_UPDATE_WORD_GROUP_CURSOR},
        {"Down on visible row 3 scrolls", {DOWN, DOWN, DOWN, DOWN}, 0, 3, 1, ECFUNC_GROUP_LIST_SCROLL_DOWN},
        {"Up on visible row 0 scrolls back", {DOWN, DOWN, DOWN, DOWN, UP, UP, UP, UP}, 0, 0, 0,
         ECFUNC_GROUP_LIST_SCROLL_UP},
        {"Down stops on the last group row", {DOWN, DOWN, DOWN, DOWN, DOWN, DOWN, DOWN, DOWN, DOWN}, 0, 3, 5,
         ECFUNC_NONE},
        {"the last row has no right group", {RIGHT, DOWN, DOWN, DOWN, DOWN, DOWN, DOWN, DOWN, DOWN}, 0, 3, 5,
         ECFUNC_GROUP_LIST_SCROLL_DOWN},
        {"Right from the missing group goes to the side", {DOWN, DOWN, DOWN, DOWN, DOWN, DOWN, DOWN, DOWN, RIGHT},
         -1, 2, 5, ECFUNC_UPDATE_WORD_GROUP_CURSOR},
        {"Right from column 1 goes to the side button above", {DOWN, RIGHT, RIGHT}, -1, 0, 0,
         ECFUNC_UPDATE_WORD_GROUP_CURSOR},
        {"Left from column 0 goes to the side", {DOWN, DOWN, LEFT}, -1, 1, 0, ECFUNC_UPDATE_WORD_GROUP_CURSOR},
        {"side buttons wrap up", {LEFT, UP}, -1, 2, 0, ECFUNC_UPDATE_WORD_GROUP_CURSOR},
        {"side buttons wrap down", {LEFT, UP, DOWN}, -1, 0, 0, ECFUNC_UPDATE_WORD_GROUP_CURSOR},
        {"Left from a side button goes to column 1 a row below", {LEFT, DOWN, LEFT}, 1, 2, 0,
         ECFUNC_UPDATE_WORD_GROUP_CURSOR},
        {"Right from a side button goes to column 0 a row below", {LEFT, RIGHT}, 0, 1, 0,
         ECFUNC_UPDATE_WORD_GROUP_CURSOR},
        {"side button 2 closes", {LEFT, UP, A}, -1, 2, 0, ECFUNC_CLOSE_WORD_GROUP, EC_STATE_PHRASE},
        {"side button 0 switches to the keyboard", {LEFT, A}, 0, 0, 0, ECFUNC_SWITCH_VIEW},
        {"SELECT switches to the keyboard", {DOWN, SELECT}, 0, 0, 0, ECFUNC_SWITCH_VIEW},
        {"A on a group opens its words", {A}, 0, 0, 0, ECFUNC_OPEN_WORD_SELECT, EC_STATE_WORD_LIST},
    };
    for (const ChooserCase &c : cases)
    {
        SCOPED_TRACE(c.what);
        Open(1);
        // The chooser is opened apart from the row's keys, so those keys count from its first
        // group.
        ASSERT_EQ(Press({A}), ECFUNC_OPEN_WORD_GROUP);
        EXPECT_EQ(sEasyChatScreen->selectGroupNumRows, 9);
        EXPECT_EQ(Press(c.keys), c.command);
        EXPECT_EQ(sEasyChatScreen->state, c.state);
        // The chooser's cursor has a meaning for this check only while the chooser is the current
        // state.
        if (c.state == EC_STATE_CHOOSER)
        {
            s8 x, y;
            GetECSelectGroupCursorCoords(&x, &y);
            EXPECT_EQ(x, c.x);
            EXPECT_EQ(y, c.y);
            EXPECT_EQ(GetECSelectGroupRowsAbove(), c.rowsAbove);
        }
    }
}

TEST_F(EasyChatInputTest, Keyboard)
{
    // Rows differ in length, so a move to another row may have to cut the column: key 6 of row 0
    // becomes key 5 on row 1. The way in from the side takes the row's last key, which is 5 on row
    // 1 and 6 on row 2. The scroll column of the table is not checked here.
    const ChooserCase cases[] = {
        {"row 0 has 7 keys", {RIGHT, RIGHT, RIGHT, RIGHT, RIGHT, RIGHT}, 6, 0, 0, ECFUNC_UPDATE_WORD_GROUP_CURSOR},
        {"row 1 has 6 keys", {RIGHT, RIGHT, RIGHT, RIGHT, RIGHT, RIGHT, DOWN}, 5, 1, 0,
         ECFUNC_UPDATE_WORD_GROUP_CURSOR},
        {"past row 1's last key is the side", {DOWN, RIGHT, RIGHT, RIGHT, RIGHT, RIGHT, RIGHT}, -1, 0, 0,
         ECFUNC_UPDATE_WORD_GROUP_CURSOR},
        {"past row 2's last key is the side", {DOWN, DOWN, LEFT, LEFT, RIGHT}, -1, 1, 0,
         ECFUNC_UPDATE_WORD_GROUP_CURSOR},
        {"Up from row 0 wraps to row 3", {UP}, 0, 3, 0, ECFUNC_UPDATE_WORD_GROUP_CURSOR},
        {"Down from row 3 wraps to row 0", {UP, DOWN}, 0, 0, 0, ECFUNC_UPDATE_WORD_GROUP_CURSOR},
        {"side to row 1 lands on its last key", {LEFT, LEFT}, 5, 1, 0, ECFUNC_UPDATE_WORD_GROUP_CURSOR},
        {"side to row 2 lands on key 6", {LEFT, DOWN, LEFT}, 6, 2, 0, ECFUNC_UPDATE_WORD_GROUP_CURSOR},
        {"a letter without words cannot open", {RIGHT, RIGHT, A}, 2, 0, 0, ECFUNC_NONE},
        {"letter A opens", {A}, 0, 0, 0, ECFUNC_OPEN_WORD_SELECT, EC_STATE_WORD_LIST},
        {"SELECT switches back to the groups", {SELECT}, 0, 0, 0, ECFUNC_SWITCH_VIEW},
    };
    for (const ChooserCase &c : cases)
    {
        SCOPED_TRACE(c.what);
        Open(1);
        // The chooser opens in the group view, so SELECT is needed before the row's keys can act
        // on the letters.
        Press({A, SELECT});
        ASSERT_TRUE(IsEasyChatAlphaMode());
        EXPECT_EQ(Press(c.keys), c.command);
        EXPECT_EQ(sEasyChatScreen->state, c.state);
        if (c.state == EC_STATE_CHOOSER)
        {
            s8 x, y;
            GetECSelectGroupCursorCoords(&x, &y);
            EXPECT_EQ(x, c.x);
            EXPECT_EQ(y, c.y);
        }
    }
    // The wide key and a key naming no letter list both open the other words.
    Open(1);
    // Six steps right reach key 6, the last one of row 0.
    Press({A, SELECT, RIGHT, RIGHT, RIGHT, RIGHT, RIGHT, RIGHT});
    // 0 is the answer for the other words, so a key that names no letter list is still usable and
    // opens that list.
    EXPECT_EQ(GetSelectedLetter(), 0);
    EXPECT_EQ(Press({A}), ECFUNC_OPEN_WORD_SELECT);
    EXPECT_EQ(GetNumDisplayedWords(), EC_MAX_WORDS_IN_GROUP);
    Open(1);
    // Up wraps from row 0 to row 3, Left goes to side button 2, and Left again comes back to the
    // last key of row 3.
    Press({A, SELECT, UP, LEFT, LEFT});   // row 3, key 6: layout entry 40
    EXPECT_EQ(GetSelectedLetter(), 0);
    EXPECT_EQ(Press({A}), ECFUNC_OPEN_WORD_SELECT);
}

TEST_F(EasyChatInputTest, AGroupWithoutWordsCannotOpen)
{
    sEasyChatGroups[2].numWords = 0;   // the group of index 1
    Open(1);
    // Right selects the second group of the list, the one just emptied. The A is ignored, so the
    // word list is not entered with nothing to select.
    EXPECT_EQ(Press({A, RIGHT, A}), ECFUNC_NONE);
    EXPECT_EQ(sEasyChatScreen->state, EC_STATE_CHOOSER);
}

TEST_F(EasyChatInputTest, SideButtonOneDeletesTheFieldsWord)
{
    words[1] = EC_WORD(2, 0);
    Open(1);
    // Right selects field 1, A opens the chooser, Left and Down reach side button 1, and A
    // deletes. The chooser stays open and the command asks for the phrase to be printed again.
    EXPECT_EQ(Press({RIGHT, A, LEFT, DOWN, A}), ECFUNC_REPRINT_PHRASE);
    EXPECT_EQ(sEasyChatScreen->state, EC_STATE_CHOOSER);
    EXPECT_EQ(GetEasyChatWordBuffer()[1], E);
    EXPECT_EQ(words[1], EC_WORD(2, 0));   // the caller's phrase is untouched
}

// One row of the word list table. The keys start on the list's first word, and the cursor is
// relative to the four visible rows.
struct WordCase
{
    const char *what;
    std::vector<u16> keys;   // in the word list
    s8 x, y;
    u8 rowsAbove;
    u16 command;
};

// The list of other words: 270 words, rows 0-134.
TEST_F(EasyChatInputTest, WordListOfTheOtherWords)
{
    // A page is four rows. SELECT twice and START once gives 4, 8, 4. Paging moves the scroll and
    // leaves the visible row alone: with SELECT, Down, START the cursor stays on row 1 while the
    // scroll returns to 0.
    const WordCase cases[] = {
        {"Up on the first row does nothing", {UP}, 0, 0, 0, ECFUNC_NONE},
        {"START on the first page does nothing", {START}, 0, 0, 0, ECFUNC_NONE},
        {"SELECT pages down", {SELECT}, 0, 0, 4, ECFUNC_WORD_LIST_PAGE_DOWN},
        {"START pages back up", {SELECT, SELECT, START}, 0, 0, 4, ECFUNC_WORD_LIST_PAGE_UP},
        {"START stops at the top", {SELECT, DOWN, START}, 0, 1, 0, ECFUNC_WORD_LIST_PAGE_UP},
        {"Down within the page", {DOWN, DOWN, DOWN}, 0, 3, 0, ECFUNC_UPDATE_WORD_CURSOR},
        {"Down on visible row 3 scrolls", {DOWN, DOWN, DOWN, DOWN}, 0, 3, 1, ECFUNC_WORD_LIST_SCROLL_DOWN},
        {"Up on visible row 0 scrolls", {SELECT, UP}, 0, 0, 3, ECFUNC_WORD_LIST_SCROLL_UP},
        {"Right to column 1", {RIGHT}, 1, 0, 0, ECFUNC_UPDATE_WORD_CURSOR},
        {"Right from column 1 wraps", {RIGHT, RIGHT}, 0, 0, 0, ECFUNC_UPDATE_WORD_CURSOR},
        {"Left from column 0 wraps", {LEFT}, 1, 0, 0, ECFUNC_UPDATE_WORD_CURSOR},
    };
    for (const WordCase &c : cases)
    {
        SCOPED_TRACE(c.what);
        Open(1);
        // The path to the other words: chooser, keyboard, up to row 3, out to the side and back
        // onto key 6, then open.
        ASSERT_EQ(Press({A, SELECT, UP, LEFT, LEFT, A}), ECFUNC_OPEN_WORD_SELECT);
        // This is the index of the last row and not a count: 270 words in two columns make 135
        // rows. The group view's selectGroupNumRows is a count.
        EXPECT_EQ(GetECSelectWordNumRows(), 134);
        EXPECT_EQ(Press(c.keys), c.command);
        s8 x, y;
        GetECSelectWordCursorCoords(&x, &y);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
        EXPECT_EQ(GetECSelectWordRowsAbove(), c.rowsAbove);
    }
    // Paging down stops with the last row at the bottom.
    Open(1);
    Press({A, SELECT, UP, LEFT, LEFT, A});
    // Setting the scroll directly saves more than thirty page keys. From 129 a full page would
    // reach 133, but the last row 134 sits at the bottom at 134 - 3 = 131, so the page is cut
    // there.
    sEasyChatScreen->selectWordRowsAbove = 129;
    EXPECT_EQ(Press({SELECT}), ECFUNC_WORD_LIST_PAGE_DOWN);
    EXPECT_EQ(GetECSelectWordRowsAbove(), 131);
    EXPECT_EQ(Press({SELECT}), ECFUNC_NONE);
    // Three moves bring the cursor to visible row 3, which is row 131 + 3 = 134, so the next Down
    // has nowhere to go.
    Press({DOWN, DOWN, DOWN});
    EXPECT_EQ(Press({DOWN}), ECFUNC_NONE);   // on row 134
}

TEST_F(EasyChatInputTest, WordListOfAGroup)
{
    // The trainer group offers 25 words: its last row has one.
    Open(1);
    ASSERT_EQ(Press({A, A}), ECFUNC_OPEN_WORD_SELECT);
    // 25 words fill 13 rows, the last of index 12.
    EXPECT_EQ(GetECSelectWordNumRows(), 12);
    // From column 1, three pages give 4, 8 and then 9 instead of 12, because 9 + 3 is the last
    // row.
    Press({RIGHT, SELECT, SELECT, SELECT});
    EXPECT_EQ(GetECSelectWordRowsAbove(), 9);
    Press({DOWN, DOWN, DOWN});   // row 12: the column comes to 0
    s8 x, y;
    GetECSelectWordCursorCoords(&x, &y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 3);
    // The key still answers with a cursor update, but the row's single word keeps the column at 0.
    EXPECT_EQ(Press({RIGHT}), ECFUNC_UPDATE_WORD_CURSOR);
    GetECSelectWordCursorCoords(&x, &y);
    EXPECT_EQ(x, 0);
    // B goes back to the chooser; A places the word in the field.
    EXPECT_EQ(Press({B}), ECFUNC_RETURN_TO_WORD_GROUP);
    EXPECT_EQ(sEasyChatScreen->state, EC_STATE_CHOOSER);
    // The list opens again from its top, not from the row that was left, so Down selects row 1,
    // column 0, which is word 1 * 2 + 0 = 2.
    Press({A, DOWN});
    EXPECT_EQ(Press({A}), ECFUNC_CLOSE_WORD_SELECT_AFTER_PLACING);
    EXPECT_EQ(sEasyChatScreen->state, EC_STATE_PHRASE);
    EXPECT_EQ(GetEasyChatWordBuffer()[0], GetDisplayedWordByIndex(2));
    // Position 2 of the display holds word 23 of the group: the list has an order of its own, so a
    // position must not be taken for a word number.
    EXPECT_EQ(GetEasyChatWordBuffer()[0], EC_WORD(EC_GROUP_TRAINER, 23));   // "TRC"
}

TEST_F(EasyChatInputTest, ArrowsFollowTheScroll)
{
    easy_chat_world::Seen(easy_chat_world::kSpeciesA);
    Open(1);
    EXPECT_FALSE(ShouldDrawECUpArrow());
    EXPECT_FALSE(ShouldDrawECDownArrow());
    Press({A});
    EXPECT_FALSE(ShouldDrawECUpArrow());
    EXPECT_TRUE(ShouldDrawECDownArrow());   // 9 rows
    // Three of the eight Downs move the cursor and five scroll, which puts the last of the 9 rows
    // in view.
    Press({DOWN, DOWN, DOWN, DOWN, DOWN, DOWN, DOWN, DOWN});
    EXPECT_TRUE(ShouldDrawECUpArrow());
    EXPECT_FALSE(ShouldDrawECDownArrow());
    Press({SELECT});   // the keyboard never scrolls
    EXPECT_FALSE(ShouldDrawECUpArrow());
    EXPECT_FALSE(ShouldDrawECDownArrow());
    // A group of 4 rows or fewer shows neither.
    Open(1);
    Press({A, DOWN, A});   // group 2: two words
    EXPECT_EQ(sEasyChatScreen->state, EC_STATE_WORD_LIST);
    EXPECT_FALSE(ShouldDrawECUpArrow());
    EXPECT_FALSE(ShouldDrawECDownArrow());
}

// --- Special 95 ---

TEST_F(EasyChatInputTest, Special95OpensThePhraseOfTheKind)
{
    SaveBlock1 *save = gSaveBlock1Ptr;
    // Each kind is paired with the address of the phrase it should edit. The mail kind also takes
    // its slot from gSpecialVar_0x8005, set to 15 below; the other kinds get the same value and
    // must not depend on it.
    const std::pair<u16, u16 *> kinds[] = {
        {0, save->easyChatProfile},       {1, save->easyChatBattleStart}, {2, save->easyChatBattleWon},
        {3, save->easyChatBattleLost},    {4, save->mail[15].words},      {14, GetQuestionnaireWordsPtr()},
    };
    for (const auto &[kind, expected] : kinds)
    {
        SCOPED_TRACE(kind);
        // With the callback empty before each round, finding CB2_EasyChatScreen afterwards shows
        // that this call opened the screen.
        gMain.callback2 = nullptr;
        gSpecialVar_0x8004 = kind;
        gSpecialVar_0x8005 = 15;
        ShowEasyChatScreen();
        ASSERT_EQ(gMain.callback2, CB2_EasyChatScreen);
        // The set-up task carries the arguments in its data: the kind in word 1, the phrase's
        // address from word 2 and the callback to return to from word 4.
        u8 task = FindTaskIdByFunc(Task_InitEasyChat);
        ASSERT_NE(task, TASK_NONE);
        EXPECT_EQ(gTasks[task].data[1], kind);
        EXPECT_EQ(PcGetWordsPtr(&gTasks[task].data[2]), expected);
        EXPECT_EQ(PcCodeAt(PcGetWords32(&gTasks[task].data[4])),
                  reinterpret_cast<void *>(CB2_ReturnToFieldContinueScript));
    }
    // Kind 4 with slot 16 is the first slot past the accepted 15, and 0xFFFF is the largest value
    // the variable can hold. The other pairs are kinds that have no phrase to open.
    const std::pair<u16, u16> nothing[] = {{4, 16}, {4, 0xFFFF}, {5, 0}, {6, 0}, {13, 0}, {15, 0}};
    for (const auto &[kind, slot] : nothing)
    {
        SCOPED_TRACE(kind);
        gMain.callback2 = nullptr;
        gSpecialVar_0x8004 = kind;
        gSpecialVar_0x8005 = slot;
        ShowEasyChatScreen();
        EXPECT_EQ(gMain.callback2, nullptr);
    }
}

// --- The screen running ---

class EasyChatScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ClearWords();
        Install();
        // A value the screen would not answer with, so a test can tell a variable that was left
        // alone from one set to 0 or 1.
        gSpecialVar_Result = 0xBEEF;
        gSpecialVar_0x8004 = 0xBEEF;
    }
};

TEST_F(EasyChatScreenTest, QuitLeavesThePhraseAndAnswersZero)
{
    words[0] = EC_WORD(2, 0);
    EditorRun run;
    // Right goes to field 1, and three times A opens the chooser, opens the group and places the
    // word. B asks to quit; the prompt starts on No, so Up is needed before the last A.
    run.keys = {RIGHT, A, A, A, B, UP, A};   // a word placed in field 1, then quit
    RunEditor(1, words, run);
    EXPECT_TRUE(run.returned);
    EXPECT_EQ(run.keysPressed, run.keys.size());
    EXPECT_EQ(gSpecialVar_Result, 0);
    EXPECT_EQ(words[0], EC_WORD(2, 0));
    // The word placed in field 1 was in the working buffer and is dropped with it.
    EXPECT_EQ(words[1], E);
    // Kind 1 has no unlock phrase to check, so this variable keeps the value from SetUp.
    EXPECT_EQ(gSpecialVar_0x8004, 0xBEEF);
    // Everything the screen took is back.
    EXPECT_EQ(sEasyChatScreen, nullptr);
    EXPECT_EQ(sEasyChatGraphicsResources, nullptr);
    EXPECT_EQ(sEasyChatSelectionData, nullptr);
}

TEST_F(EasyChatScreenTest, PromptsAnsweredNoGoBack)
{
    struct Case
    {
        const char *what;
        std::vector<u16> keys;
        u8 state;
    };
    // The quit and delete prompts start on No, so A alone refuses them. The confirm prompt starts
    // on Yes and needs Down first. Each refusal goes back to the state the prompt was opened from.
    const Case cases[] = {
        {"quit, No", {B, A}, EC_STATE_PHRASE},
        {"quit from the footer, B", {UP, RIGHT, A, B}, EC_STATE_FOOTER},
        {"delete all, No, is the footer", {DOWN, DOWN, DOWN, A, A}, EC_STATE_FOOTER},
        {"confirm, No", {START, DOWN, A}, EC_STATE_PHRASE},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        words[0] = EC_WORD(2, 0);
        EditorRun run;
        run.keys = c.keys;
        // The run ends by its frame count with the screen still open, so its state and word buffer
        // can be read.
        run.frames = 200;
        RunEditor(1, words, run);
        EXPECT_FALSE(run.returned);
        // Keys left unpressed would mean the answer was not given, and the state check would then
        // judge some earlier moment.
        EXPECT_EQ(run.keysPressed, c.keys.size());
        ASSERT_NE(sEasyChatScreen, nullptr);
        EXPECT_EQ(sEasyChatScreen->state, c.state);
        EXPECT_EQ(GetEasyChatWordBuffer()[0], EC_WORD(2, 0));
    }
}

TEST_F(EasyChatScreenTest, DeleteAllYesEmptiesThePhrase)
{
    words[0] = EC_WORD(2, 0);
    words[5] = EC_WORD(3, 1);
    EditorRun run;
    // Up reaches DEL ALL on the footer, A asks, Up moves from No to Yes, and A confirms.
    run.keys = {UP, A, UP, A};
    run.frames = 200;
    RunEditor(1, words, run);
    ASSERT_NE(sEasyChatScreen, nullptr);
    EXPECT_EQ(sEasyChatScreen->state, EC_STATE_FOOTER);
    EXPECT_TRUE(IsEcWordBufferUninitialized());
    // Deleting empties the working buffer. The caller's phrase would change at confirm, which is
    // not reached here.
    EXPECT_EQ(words[0], EC_WORD(2, 0));
}

TEST_F(EasyChatScreenTest, ConfirmCopiesThePhrase)
{
    struct Case
    {
        const char *what;
        std::vector<u16> keys;
        u16 result;
        u16 first;
    };
    // The result tells whether the phrase differs, not whether it was edited: the third row opens
    // the second group, picks the word that is already in the field, confirms, and gets 0.
    const Case cases[] = {
        {"an unchanged phrase answers 0", {START, A}, 0, EC_WORD(2, 0)},
        {"a new word answers 1", {A, A, A, START, A}, 1, EC_WORD(EC_GROUP_TRAINER, 25)},
        {"the same word again answers 0", {A, RIGHT, A, RIGHT, A, START, A}, 0, EC_WORD(2, 0)},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        static u16 phrase[9];
        // The fixed value in the last three words marks the end of the kind's six. A copy of all
        // nine words would overwrite it.
        const u16 start[9] = {EC_WORD(2, 0), E, E, E, E, E, 0x1234, 0x1234, 0x1234};
        // The phrase is static, so a word confirmed in one row would otherwise be the start of the
        // next.
        std::copy(start, start + 9, phrase);
        EditorRun run;
        run.keys = c.keys;
        RunEditor(1, phrase, run);
        EXPECT_TRUE(run.returned);
        EXPECT_EQ(gSpecialVar_Result, c.result);
        EXPECT_EQ(phrase[0], c.first);
        EXPECT_EQ(phrase[6], 0x1234);   // past the kind's six words
    }
}

TEST_F(EasyChatScreenTest, ProfileAndQuestionnaireCheckTheUnlockPhrases)
{
    struct Case
    {
        const char *what;
        u8 kind;
        std::vector<u16> phrase;
        std::vector<u16> keys;
        u16 var8004;
    };
    const std::vector<u16> profile(kProfileUnlock, kProfileUnlock + 4);
    const std::vector<u16> questionnaire(kQuestionnaireUnlock, kQuestionnaireUnlock + 4);
    // The variable is 0 when the caller's phrase equals the kind's own unlock phrase and 1
    // otherwise. Each kind has its own: the questionnaire's phrase gives 1 in the profile.
    // Quitting runs the same check.
    const Case cases[] = {
        {"the profile's unlock phrase", 0, profile, {START, A}, 0},
        {"another profile", 0, questionnaire, {START, A}, 1},
        {"the profile quit with the phrase", 0, profile, {B, UP, A}, 0},
        {"the questionnaire's unlock phrase", 14, questionnaire, {START, A}, 0},
        {"another answer", 14, profile, {START, A}, 1},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        // Cleared in each round, because a flag set by a profile row would otherwise still be set
        // in the questionnaire rows.
        FlagClear(0x82D);
        gSpecialVar_0x8004 = 0xBEEF;
        static u16 phrase[4];
        std::copy(c.phrase.begin(), c.phrase.end(), phrase);
        EditorRun run;
        run.keys = c.keys;
        RunEditor(c.kind, phrase, run);
        ASSERT_TRUE(run.returned);
        EXPECT_EQ(gSpecialVar_0x8004, c.var8004);
        EXPECT_EQ(FlagGet(0x82D), c.kind == 0);
    }
    // The profile's exit sets the flag also on quit with an empty phrase.
    FlagClear(0x82D);
    static u16 empty[4] = {E, E, E, E};
    EditorRun run;
    // START on an empty phrase asks to quit rather than to confirm, so Up and A answer Yes.
    run.keys = {START, UP, A};
    RunEditor(0, empty, run);
    ASSERT_TRUE(run.returned);
    EXPECT_TRUE(FlagGet(0x82D));
    EXPECT_EQ(gSpecialVar_0x8004, 1);
}

TEST_F(EasyChatScreenTest, HeapFailureAtEachAllocationReturnsAtOnce)
{
    // Sizes are rounded up to a multiple of 8, as in 21 to 24, so that the sums below match what
    // the blocks take from the heap.
    const u32 selection = (sizeof(Unk203A120) + 7) & ~7u;
    const u32 screen = (sizeof(EasyChatScreen) + 7) & ~7u;
    const u32 graphics = (sizeof(ECWork) + 7) & ~7u;
    const u32 header = 16;
    // Room left for the blocks before the one that fails.
    const u32 rooms[] = {selection - 8, selection + header + screen - 8,
                         selection + header + screen + header + graphics - 8};
    for (u32 room : rooms)
    {
        SCOPED_TRACE(room);
        // The callbacks are lambdas without captures, and static locals are what they can still
        // reach. They keep their values between rounds, so the round's input and its result flag
        // are set again below.
        static u32 sRoom;
        static u32 sFreeAfterHog;
        static bool sReturnedOnFirstFrame;
        static u32 sFreeOnReturn;
        sRoom = room;
        sReturnedOnFirstFrame = false;
        gSpecialVar_Result = 0xBEEF;
        orvane_test::SceneOptions o;
        o.frames = 3;
        o.keepPixels = false;
        o.callback2 = [] {
            u32 largest = orvane_test::LargestFreeBlock();
            // Takes the largest free block except for sRoom bytes and one header, which leaves a
            // free block of sRoom bytes for the screen's own allocations.
            Alloc(largest - sRoom - header);
            sFreeAfterHog = orvane_test::LargestFreeBlock();
            sEditWords = nullptr;
            sReturned = false;
            DoEasyChatScreen(1, nullptr, [] {
                // The caller's callback runs again on later frames. Only its first call is
                // recorded, so the heap is measured at the moment of return.
                if (!sReturned)
                {
                    sReturned = true;
                    sFreeOnReturn = orvane_test::LargestFreeBlock();
                }
            });
        };
        // Frame 0 opens, frame 1 sets up and fails, frame 2 is the caller's.
        o.onFrame = [](int frame) {
            if (frame == 2)
                sReturnedOnFirstFrame = sReturned;
        };
        orvane_test::RunScene(o);
        EXPECT_TRUE(sReturnedOnFirstFrame);
        EXPECT_EQ(gSpecialVar_Result, 0xBEEF);
        // Equal sizes show that the blocks allocated before the failing one were given back before
        // the caller ran.
        EXPECT_EQ(sFreeOnReturn, sFreeAfterHog);
        EXPECT_EQ(sEasyChatScreen, nullptr);
        EXPECT_EQ(sEasyChatGraphicsResources, nullptr);
        EXPECT_EQ(sEasyChatSelectionData, nullptr);
    }
}

// --- Graphics ---

u32 Win0(u8 left, u8 top, u8 width, u8 height)
{
    // A frame without width is the closed one, and both registers are expected to be 0.
    if (width == 0)
        return 0;
    u32 h = (u32)(((left + 1) * 8) << 8 | ((left + width - 1) * 8));
    u32 v = (u32)(((top + 1) * 8) << 8 | ((top + height - 1) * 8));
    return h << 16 | v;
}

TEST_F(EasyChatScreenTest, ChooserFrameAnimations)
{
    // Open the chooser (0), the word list (2), back (4), switch views (5, 6),
    // close (1); then the list again and a word placed (3).
    std::vector<u32> seen;
    EditorRun run;
    // The keys play the animations in the order 0, 2, 4, then 5 and 6 in one switch, then 1, 0, 2
    // and 3.
    run.keys = {A, A, B, SELECT, B, A, A, A};
    run.frames = 500;
    run.onFrame = [&](int) {
        // Both registers go into one value, and a value is stored when it changes. How many frames
        // a step lasts therefore does not matter to the test.
        u32 now = (u32)GetGpuReg(REG_OFFSET_WIN0H) << 16 | GetGpuReg(REG_OFFSET_WIN0V);
        if (seen.empty() || seen.back() != now)
            seen.push_back(now);
    };
    RunEditor(1, words, run);
    ASSERT_EQ(run.keysPressed, run.keys.size());
    struct Rect
    {
        u8 l, t, w, h;
    };
    // Step 0 is closed, step 10 the chooser, step 17 the word list, and steps 18 to 22 the fold
    // between the two views. Steps 10 and 18 are the same rectangle, so an animation can go on
    // from either.
    const Rect steps[] = {{0, 0, 0, 0},    {11, 14, 3, 2},  {9, 14, 7, 2},   {7, 14, 11, 2},  {5, 14, 15, 2},
                          {3, 14, 19, 2},  {1, 14, 23, 2},  {1, 13, 23, 4},  {1, 12, 23, 6},  {1, 11, 23, 8},
                          {1, 10, 23, 10}, {1, 10, 24, 10}, {1, 10, 25, 10}, {1, 10, 26, 10}, {1, 10, 27, 10},
                          {1, 10, 28, 10}, {1, 10, 29, 10}, {0, 10, 30, 10}, {1, 10, 23, 10}, {1, 11, 23, 8},
                          {1, 12, 23, 6},  {1, 13, 23, 4},  {1, 14, 23, 2}};
    std::vector<int> order = {0};
    for (int i = 1; i <= 10; i++)
        order.push_back(i);   // 0: open
    for (int i = 12; i <= 17; i++)
        order.push_back(i);   // 2: to the word list, from step 11
    for (int i = 16; i >= 10; i--)
        order.push_back(i);   // 4: back to the chooser
    for (int i = 19; i <= 22; i++)
        order.push_back(i);   // 5: fold
    for (int i = 21; i >= 18; i--)
        order.push_back(i);   // 6: unfold
    // From the full chooser the first step seen is 8: the closing passes over step 9, which the
    // opening does show.
    for (int i = 8; i >= 0; i--)
        order.push_back(i);   // 1: close
    for (int i = 1; i <= 17; i++)
    {
        // Step 11 is left out for the same reason as in the first opening of the word list.
        if (i != 11)
            order.push_back(i);   // open and the word list again
    }
    for (int i = 16; i >= 0; i--)
        order.push_back(i);   // 3: close after placing
    std::vector<u32> expected;
    for (int i : order)
    {
        u32 r = Win0(steps[i].l, steps[i].t, steps[i].w, steps[i].h);
        // Equal neighbours are joined as in onFrame, so both lists hold changes alone.
        if (expected.empty() || expected.back() != r)
            expected.push_back(r);
    }
    EXPECT_EQ(seen, expected);
}

// The colour index at a pixel of a window's buffer.
u8 WindowPixel(u8 windowId, int x, int y)
{
    const Window &w = gWindows[windowId];
    // The buffer is made of 8 x 8 tiles of 32 bytes, 4 bytes a line and two pixels a byte, the
    // left one in the low half. In a window 20 tiles wide, pixel (13, 10) is in tile 21, at byte
    // 672 + 8 + 2 = 682, in the high half.
    int tile = (y / 8) * w.window.width + x / 8;
    u8 byte = w.tileData[tile * 32 + (y % 8) * 4 + (x % 8) / 2];
    return (x & 1) ? byte >> 4 : byte & 0xF;
}

TEST_F(EasyChatScreenTest, WordListRowsWrapAndArrowsAndHintsFollowTheirRules)
{
    struct Seen
    {
        bool up, down, start, select;
    };
    std::vector<Seen> marks;
    EditorRun run;
    run.keys = {A, SELECT, UP, LEFT, LEFT, A, SELECT, SELECT, START, START};
    run.frames = 600;
    size_t lastKeys = 0;
    run.onFrame = [&](int) {
        ECWork *w = sEasyChatGraphicsResources;
        // One sample is taken per key, and only once the main task waits for input again. During
        // an animation the sprites may not yet show the result of the key.
        if (w == nullptr || sKeys.next == lastKeys || FindTaskIdByFunc(Task_RunEasyChat) == TASK_NONE
            || gTasks[FindTaskIdByFunc(Task_RunEasyChat)].data[0] != 1)
            return;
        lastKeys = sKeys.next;
        // The sprites store whether they are hidden, so the flags are turned round to read as
        // shown.
        marks.push_back({!w->upTriangleCursorSprite->invisible, !w->downTriangleCursorSprite->invisible,
                         !w->startPgUpButtonSprite->invisible, !w->selectPgDnButtonSprite->invisible});
        if (lastKeys == 8)
        {
            // Rows 8-11 printed: row 10 at y 2, its band from y 0.
            EXPECT_EQ(WindowPixel(2, 24, 1), 1);
            EXPECT_EQ(WindowPixel(2, 24, 2), 2);
            EXPECT_EQ(WindowPixel(2, 128, 9), 2);
            EXPECT_EQ(WindowPixel(2, 24, 10), 1);
            EXPECT_EQ(w->upTriangleCursorSprite->x, 120);
        }
    };
    RunEditor(1, words, run);
    ASSERT_EQ(run.keysPressed, run.keys.size());
    // After each key that leaves the screen waiting in the word list.
    ASSERT_GE(marks.size(), 5u);
    // Counting from the end avoids the samples taken in the phrase and the keyboard. The last five
    // follow the opening, two SELECTs and two STARTs, with 0, 4, 8, 4 and 0 rows above.
    auto at = [&](size_t fromEnd) { return marks[marks.size() - 1 - fromEnd]; };
    Seen top = at(0), page1 = at(1), page2 = at(2), page1b = at(3), first = at(4);
    EXPECT_FALSE(first.up);   // opened: the first page
    EXPECT_TRUE(first.down);
    EXPECT_FALSE(first.start);
    EXPECT_TRUE(first.select);
    for (const Seen &s : {page1b, page2, page1})
    {
        EXPECT_TRUE(s.up);
        EXPECT_TRUE(s.down);
        EXPECT_TRUE(s.start);
        EXPECT_TRUE(s.select);
    }
    EXPECT_FALSE(top.up);
    EXPECT_FALSE(top.start);
}

TEST_F(EasyChatScreenTest, GroupListArrowsFollowTheScroll)
{
    easy_chat_world::Seen(easy_chat_world::kSpeciesA);   // 17 groups, 9 rows
    struct Seen
    {
        size_t keys;
        bool up, down, hints;
        s16 x;
        u16 bgY;
    };
    std::vector<Seen> marks;
    EditorRun run;
    run.keys = {A, DOWN, DOWN, DOWN, DOWN, DOWN, DOWN, DOWN, DOWN};
    run.frames = 400;
    run.onFrame = [&](int) {
        ECWork *w = sEasyChatGraphicsResources;
        u8 task = FindTaskIdByFunc(Task_RunEasyChat);
        if (w == nullptr || task == TASK_NONE || gTasks[task].data[0] != 1)
            return;
        // Keeps the first sample after each key count, as later frames with the same count add
        // nothing.
        if (!marks.empty() && marks.back().keys == sKeys.next)
            return;
        // The background position has 8 bits of fraction, so the shift leaves whole pixels.
        marks.push_back({sKeys.next, !w->upTriangleCursorSprite->invisible, !w->downTriangleCursorSprite->invisible,
                         !w->startPgUpButtonSprite->invisible || !w->selectPgDnButtonSprite->invisible,
                         w->upTriangleCursorSprite->x, (u16)(GetBgY(2) >> 8)});
    };
    RunEditor(1, words, run);
    ASSERT_EQ(run.keysPressed, run.keys.size());
    ASSERT_EQ(marks.back().keys, run.keys.size());
    for (const Seen &m : marks)
    {
        SCOPED_TRACE(m.keys);
        // Before the first key the screen is still in the phrase, where the scroll rules below do
        // not apply.
        if (m.keys == 0)
        {
            EXPECT_FALSE(m.up);   // the phrase: no arrows
            EXPECT_FALSE(m.down);
            continue;
        }
        // Down 4-8 scroll a row each: 16 pixels.
        u16 rows = m.keys > 4 ? (u16)(m.keys - 4) : 0;
        // The key count includes the A that opened the chooser, so 9 keys are 8 Downs and 5
        // scrolled rows: the down arrow is gone and the background stands at 8 + 80 = 88.
        EXPECT_EQ(m.up, rows > 0);
        EXPECT_EQ(m.down, rows < 5);
        EXPECT_FALSE(m.hints);
        // In the word list test above the same sprite stands at 120, so the arrows move with the
        // kind of list.
        EXPECT_EQ(m.x, 96);
        EXPECT_EQ(m.bgY, 8 + rows * 16);
    }
}

TEST_F(EasyChatScreenTest, MailFrameShowsNineFields)
{
    EditorRun run;
    run.frames = 40;
    RunEditor(EASY_CHAT_TYPE_MAIL, words, run);
    ECWork *w = sEasyChatGraphicsResources;
    ASSERT_NE(w, nullptr);
    u8 id = (u8)w->windowId;
    // Each empty field: 7 dashes of 6 pixels after a 17-pixel gap.
    int fields = 0;
    for (int row = 0; row < 5; row++)
    {
        for (int col = 0; col < 2; col++)
        {
            int x = 17 + col * (42 + 17);
            // Counts the places where a dash is drawn, taking colour 1 as the background. Ten
            // places are looked at, and the tenth, on row 4, must be empty.
            fields += WindowPixel(id, x, row * 16 + 2) != 1;
        }
    }
    EXPECT_EQ(fields, 9);
    EXPECT_EQ(WindowPixel(id, 17, 4 * 16 + 2), 4);   // the placeholder's colour
    // 59 is one field of 42 pixels and the gap of 17, so this is the place where a second field of
    // the last row would begin.
    EXPECT_EQ(WindowPixel(id, 17 + 59, 4 * 16 + 2), 1);
    // The mail's frame: edges at columns 2 and 27 on rows 0-9.
    EXPECT_EQ(w->bg1TilemapBuffer[0 * 32 + 2], 0x1000 | 5);
    // A map row has 32 entries, and the top four bits of an entry choose the palette, here 1.
    EXPECT_EQ(w->bg1TilemapBuffer[9 * 32 + 27], 0x1000 | 7);
    // Row 10 is just below the frame and must be blank, which checks the frame's height.
    EXPECT_EQ(w->bg1TilemapBuffer[10 * 32 + 2], 0);
}

TEST_F(EasyChatScreenTest, FieldCursorFollowsTheWordWidths)
{
    struct Case
    {
        const char *what;
        u16 first;
        std::vector<u16> keys;
        // The x of a field depends on what is printed before it. An empty field takes 42 pixels
        // and a three-letter word 18, each followed by a gap of 17, so the second field stands at
        // 96 or at 72. Rows are 16 pixels apart: 25 + 2 * 16 = 57.
        s16 x, y;
    };
    // Frame 1: left 3, top 2.
    const Case cases[] = {
        {"field 0", E, {DOWN, UP}, 37, 25},
        {"after an empty field", E, {RIGHT}, 37 + 42 + 17, 25},
        {"after a three-letter word", EC_WORD(EC_GROUP_TRAINER, 0), {RIGHT}, 37 + 18 + 17, 25},
        {"row 2", E, {DOWN, DOWN}, 37, 57},
        {"the footer's OK", E, {UP, LEFT}, 191, 97},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        static u16 phrase[6];
        // The static phrase is emptied for each row, so just the first word differs between the
        // cases.
        std::fill(phrase, phrase + 6, E);
        phrase[0] = c.first;
        EditorRun run;
        run.keys = c.keys;
        run.frames = 100;
        RunEditor(1, phrase, run);
        ECWork *w = sEasyChatGraphicsResources;
        ASSERT_NE(w, nullptr);
        Sprite *cursor = w->selectDestFieldCursorSprite;
        ASSERT_NE(cursor, nullptr);
        EXPECT_EQ(cursor->x, c.x);
        EXPECT_EQ(cursor->y, c.y);
    }
}

TEST_F(EasyChatScreenTest, SidePanelSlidesEightPixelsAFrame)
{
    std::vector<int> offsets;
    EditorRun run;
    run.keys = {A, B};
    run.frames = 200;
    run.onFrame = [&](int) {
        ECWork *w = sEasyChatGraphicsResources;
        if (w != nullptr && w->selectGroupHelpSprite != nullptr)
        {
            // x2 is the offset from the sprite's resting place, so 0 means that the panel is fully
            // in.
            int x2 = w->selectGroupHelpSprite->x2;
            if (offsets.empty() || offsets.back() != x2)
                offsets.push_back(x2);
        }
    };
    RunEditor(1, words, run);
    ASSERT_EQ(run.keysPressed, 2u);
    std::vector<int> expected;
    // Nine positions on the way in, from -64 to 0.
    for (int x = -64; x <= 0; x += 8)
        expected.push_back(x);
    // The way out ends at -56, because the sprite is removed before -64 could be seen. The null
    // checks below confirm that both sprites are gone.
    for (int x = -8; x >= -56; x -= 8)
        expected.push_back(x);
    EXPECT_EQ(offsets, expected);
    EXPECT_EQ(sEasyChatGraphicsResources->selectGroupHelpSprite, nullptr);
    EXPECT_EQ(sEasyChatGraphicsResources->modeIconsSprite, nullptr);
}

TEST_F(EasyChatScreenTest, SetUpRunsOneStepAFrameInALinkRoom)
{
    for (bool link : {false, true})
    {
        SCOPED_TRACE(link);
        int ready = -1;
        EditorRun run;
        run.frames = 30;
        run.linkRoom = link;
        run.onFrame = [&](int frame) {
            // The running task replaces the set-up task once loading is done, so the first frame
            // that finds it marks the end of the set-up.
            if (ready < 0 && FindTaskIdByFunc(Task_RunEasyChat) != TASK_NONE)
                ready = frame;
        };
        RunEditor(1, words, run);
        // Four steps, then the six loading stages, one a frame.
        if (link)
            EXPECT_GE(ready, 10);
        else
            EXPECT_LE(ready, 3);
        // A screen that never got ready leaves -1, which would pass the upper limit of 3 in the
        // case without a link.
        EXPECT_GT(ready, 0);
    }
}

TEST_F(EasyChatScreenTest, APhraseRowStaysInsideItsBuffer)
{
    // Nine fields on one row, each placeholder 7 times a three-letter text:
    // the row takes the fields that fit.
    sEasyChatScreenTemplates[3].numColumns = 9;
    sEasyChatScreenTemplates[3].numRows = 1;
    // Seven of these make a placeholder of 21 bytes, so one field needs much more of the print
    // buffer than its text width suggests.
    easy_chat_world::SetName(sText_Underscore, "---");
    EditorRun run;
    run.frames = 30;
    RunEditor(3, words, run);
    ECWork *w = sEasyChatGraphicsResources;
    ASSERT_NE(w, nullptr);
    // The search is limited to the buffer's size, so a row without an end code inside it gives
    // null and fails the next check.
    const u8 *end = static_cast<const u8 *>(memchr(w->ecPrintBuffer, EOS, EC_PRINT_BUFFER_SIZE));
    ASSERT_NE(end, nullptr);
    // The skip, then whole fields of 3 + 21 + 3 + 3 bytes.
    EXPECT_EQ((end - w->ecPrintBuffer - 3) % 30, 0);
    // Six of the nine fields are printed, 183 bytes in all, and the row ends between two fields.
    // All nine would need 3 + 270 = 273 bytes.
    EXPECT_EQ(end - w->ecPrintBuffer, 3 + 6 * 30);
}

// --- A zero pack ---

TEST_F(EasyChatScreenTest, ZeroPackOpensEachKindAndQuits)
{
    for (u8 kind : {0, 1, 2, 3, 4, 14})
    {
        SCOPED_TRACE(kind);
        // The tables are emptied again for each kind, so no round depends on what the run before
        // it left in them.
        memset(sEasyChatScreenTemplates, 0, sizeof(sEasyChatScreenTemplates));
        memset(sPhraseFrameDimensions, 0, sizeof(sPhraseFrameDimensions));
        memset(sEasyChatBgTemplates, 0, sizeof(sEasyChatBgTemplates));
        memset(sEasyChatWindowTemplates, 0, sizeof(sEasyChatWindowTemplates));
        memset(sEasyChatYesNoWindowTemplate, 0, sizeof(sEasyChatYesNoWindowTemplate));
        memset(sAlphabetLayout, 0, sizeof(sAlphabetLayout));
        memset(sEasyChatKeyboardAlphabet, 0, sizeof(sEasyChatKeyboardAlphabet));
        memset(gEasyChatWindow_Gfx, 0, sizeof(gEasyChatWindow_Gfx));
        memset(sTextInputFrame_Gfx, 0, sizeof(sTextInputFrame_Gfx));
        // In this list the arrays become pointers, so sizeof would give a pointer's size. The
        // length is counted in commands instead.
        for (AnimCmd *anim : {sAnim_ModeWindow_ToGroup, sAnim_ModeWindow_ToHidden, sAnim_ModeWindow_Transition})
            memset(anim, 0, EC_ANIM_CMDS * sizeof(AnimCmd));
        memset(sEasyChatGroups, 0, sizeof(sEasyChatGroups));
        static u16 phrase[9];
        std::fill(phrase, phrase + 9, E);
        EditorRun run;
        // Wander through the chooser and the keyboard, then quit.
        run.keys = {A, DOWN, A, SELECT, A, B, B, UP, A};
        run.frames = 60 + 400;
        RunEditor(kind, phrase, run);
        // With no groups the A keys in the chooser and the keyboard find nothing to open. The
        // first B then closes the chooser and the second asks to quit, where Up and A answer Yes.
        // Had a word list opened, the same keys would not get out.
        EXPECT_TRUE(run.returned);
        EXPECT_EQ(gSpecialVar_Result, 0);
        EXPECT_EQ(phrase[0], E);
    }
}

}   // namespace
