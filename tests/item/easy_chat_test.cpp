// Tests of the easy-chat words: validity and text, phrases, the row-length
// test, the picker's group and letter lists, random words, the trendy
// sayings, the saved speeches and the new-game values.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "easy_chat_world.h"
#include "gfx/string_util.h"
#include "heap_support.h"
#include "multiplayer/mystery_gift.h"
#include "script/specials.h"
#include "system/heap.h"
#include "system/random.h"

using namespace easy_chat_world;

namespace {

// Each test starts from a newly installed world and an initialised heap, so it can change group
// tables, flags and saved phrases without putting them back. TearDown also runs after tests that
// never built the selection data or have already destroyed it, so DestroyEasyChatSelectionData has
// to accept that there is none.
class EasyChatTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Install();
        InitHeap(gHeap, HEAP_SIZE);
    }
    void TearDown() override { DestroyEasyChatSelectionData(); }
};

std::string WordText(u16 word)
{
    u8 text[32];
    // The pattern makes sure the text read back was written by this call and is not left over in
    // the stack buffer from an earlier one.
    memset(text, 0xAA, sizeof(text));
    CopyEasyChatWord(text, word);
    return Ascii(text);
}

TEST_F(EasyChatTest, WordsAreValidOrPrintTheQuestionMarks)
{
    struct Case
    {
        const char *what;
        u16 word;
        bool invalid;
        const char *text;
    };
    // A word holds its group above the low nine bits and its index in them: 0x2C00 is group 22,
    // index 0, one past group 21. For groups 0, 18, 19 and 21 the index is the species or move
    // itself, so a word is valid only if that group's list contains the number.
    const Case cases[] = {
        {"the empty word", 0xFFFF, false, ""},
        {"past the last group", 0x2C00, true, "???"},
        {"the trainer group's last word", EC_WORD(1, 25), false, "TRA"},
        {"one past the trainer group", EC_WORD(1, 26), true, "???"},
        {"a species of the list", EC_WORD(0, kSpeciesB), false, "SPB"},
        {"a species outside the list", EC_WORD(0, 5), true, "???"},
        {"a species of group 0 only", EC_WORD(21, kQuadrix), true, "???"},
        {"a move of the second list", EC_WORD(19, kMoveC), false, "MVC"},
        {"a move of the other list", EC_WORD(19, kMoveA), true, "???"},
        {"a disabled word still prints", EC_WORD(1, kTrainerDisabled), false, "TRM"},
        {"a long word is cut to 12 letters", EC_WORD(15, 0), false, "LONGWORDLONG"},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(IsECWordInvalid(c.word), c.invalid);
        EXPECT_EQ(WordText(c.word), c.text);
        // The length has to agree with what is printed: 0 for the empty word, 3 for the question
        // marks and 12 for the cut word. The row-length test relies on the same figures.
        EXPECT_EQ(GetEasyChatWordStringLength(c.word), strlen(c.text));
    }
}

TEST_F(EasyChatTest, AWordWhoseTextNamesNoPlacePrintsTheQuestionMarks)
{
    // The buffer holds a properly terminated string, so the question marks can only come from
    // where it lies, not from what it contains.
    static u8 outside[8] = {CHAR_A, EOS};
    gEasyChatWordRecords[0].text = PcAddrOf(outside);
    EXPECT_EQ(WordText(EC_WORD(1, 0)), "???");
    // The same address as a species list leaves the group with no members, so even kSpeciesA,
    // which the installed list contains, becomes invalid.
    sEasyChatGroups[EC_GROUP_CRITTER].wordData = PcAddrOf(outside);
    EXPECT_TRUE(IsECWordInvalid(EC_WORD(0, kSpeciesA)));
}

TEST_F(EasyChatTest, PhrasesSpaceOnlyAfterWordsThatPrint)
{
    const u16 a = EC_WORD(2, 1), b = EC_WORD(3, 1), e = 0xFFFF;
    struct Case
    {
        const char *what;
        std::vector<u16> words;
        u16 columns, rows;
        const char *text;
    };
    // A space follows a word that prints unless it is in the last column. So "A, empty, B" has a
    // single space, while "A, B, empty" keeps a trailing one because B is in the middle column.
    // Rows are joined by a newline, shown here as "|", and none follows the last row.
    const Case cases[] = {
        {"two rows of empty words", {e, e, e, e, e, e}, 3, 2, "|"},
        {"A, empty, B", {a, e, b}, 3, 1, "G02A G03A"},
        {"A, B, empty", {a, b, e}, 3, 1, "G02A G03A "},
        {"an invalid word and a space", {0x2C00, a}, 2, 1, "??? G02A"},
        {"three rows of two", {a, b, b, a, e, a}, 2, 3, "G02A G03A|G03A G02A|G02A"},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        u8 text[128];
        u8 *end = ConvertEasyChatWordsToString(text, c.words.data(), c.columns, c.rows);
        // The returned pointer stands on the terminator, so a caller can append from there. The
        // length check below fails if it stops early or runs on.
        EXPECT_EQ(*end, EOS);
        EXPECT_EQ(Ascii(text), c.text);
        EXPECT_EQ(end - text, (ptrdiff_t)strlen(c.text));
    }
    // Checks the raw bytes: two rows of empty words still need two bytes, the newline and the
    // terminator.
    u8 empties[4];
    const u16 none[6] = {e, e, e, e, e, e};
    ConvertEasyChatWordsToString(empties, none, 3, 2);
    EXPECT_EQ(empties[0], CHAR_NEWLINE);
    EXPECT_EQ(empties[1], EOS);
}

TEST_F(EasyChatTest, TheRowLengthTestFindsTheFirstLongRow)
{
    const u16 five = EC_WORD(14, 0), six = EC_WORD(14, 1), e = 0xFFFF;
    struct Case
    {
        const char *what;
        std::vector<u16> words;
        bool tooLong;
    };
    // A row of three costs its letters plus two spaces, even when words are empty. The limit case
    // is 6 + 5 + 5 + 2 = 18; changing one five to a six gives 19. The invalid word's row is 3 + 6
    // + 6 + 2 = 17, and the long word's is 12 + 0 + 0 + 2 = 14.
    const Case cases[] = {
        {"18 characters fit", {six, five, five, five, e, e}, false},
        {"19 characters do not", {six, six, five, e, e, e}, true},
        {"the second row is too long", {e, e, e, six, six, five}, true},
        {"empty words count nothing but the spaces", {six, six, e, e, e, e}, false},
        {"an invalid word counts as its marks", {0x2C00, six, six, e, e, e}, false},
        {"a long word counts as cut", {EC_WORD(15, 0), e, e, e, e, e}, false},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        // The result is true when some row exceeds the 18 characters and false when both fit, so
        // it is compared with tooLong.
        EXPECT_EQ(EC_DoesEasyChatStringFitOnLine(c.words.data(), 3, 2, 18), c.tooLong);
    }
}

TEST_F(EasyChatTest, TheBattleStartSpeechTakesTwoColumnsWhenARowIsTooLong)
{
    const u16 five = EC_WORD(14, 0), six = EC_WORD(14, 1);
    struct Case
    {
        const char *what;
        std::vector<u16> words;
        const char *text;
    };
    // The same six words are laid out as three columns by two rows, or as two columns by three
    // rows once a row passes 18 characters. In the second case the first row would be 6 + 6 + 5 +
    // 2 = 19, so its third word moves down to the next row.
    const Case cases[] = {
        {"18 characters: three columns", {six, five, five, five, five, five},
         "SIXSIX FIVEE FIVEE|FIVEE FIVEE FIVEE"},
        {"19 characters: two columns", {six, six, five, five, five, five},
         "SIXSIX SIXSIX|FIVEE FIVEE|FIVEE FIVEE"},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        // Twelve bytes are the six words of the speech.
        memcpy(gSaveBlock1Ptr->easyChatBattleStart, c.words.data(), 12);
        memset(gStringVar4, EOS, 64);
        // The value in gSpecialVar_0x8004 picks the speech that special 96 writes to gStringVar4:
        // 0 is the profile, 1 the battle start, 2 the battle won and 3 the battle lost.
        gSpecialVar_0x8004 = 1;
        gSpecials[96]();
        EXPECT_EQ(Ascii(gStringVar4), c.text);
    }
}

TEST_F(EasyChatTest, TheSavedSpeechesShowTheirOwnLayout)
{
    const u16 a = EC_WORD(2, 1), b = EC_WORD(3, 1);
    for (int i = 0; i < 6; i++)
    {
        // The last two profile words differ from the first four, so the expected two rows of two
        // show that only four words of the profile are printed.
        gSaveBlock1Ptr->easyChatProfile[i] = i < 4 ? a : b;
        gSaveBlock1Ptr->easyChatBattleWon[i] = a;
        gSaveBlock1Ptr->easyChatBattleLost[i] = b;
    }
    const struct
    {
        u16 which;
        const char *text;
    } cases[] = {
        {0, "G02A G02A|G02A G02A"},
        {2, "G02A G02A G02A|G02A G02A G02A"},
        {3, "G03A G03A G03A|G03A G03A G03A"},
        {4, "UNCHANGED"},
    };
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.which);
        // The marker shows whether the special wrote anything: a selector of 4 names no speech and
        // has to leave the string as it was.
        SetName(gStringVar4, "UNCHANGED");
        gSpecialVar_0x8004 = c.which;
        gSpecials[96]();
        EXPECT_EQ(Ascii(gStringVar4), c.text);
    }
}

TEST_F(EasyChatTest, PaddedCopiesAndGroupNamesFillToTheWidth)
{
    u8 text[32];
    // "G02A" is four letters, so a width of 7 adds three spaces, and the returned pointer is at
    // the terminator, text + 7.
    u8 *end = CopyEasyChatWordPadded(text, EC_WORD(2, 1), 7);
    EXPECT_EQ(Ascii(text), "G02A   ");
    EXPECT_EQ(end, text + 7);
    // The width is a minimum, not a limit: a six-letter word in a width of 3 is printed whole and
    // gets no padding.
    end = CopyEasyChatWordPadded(text, EC_WORD(14, 1), 3);
    EXPECT_EQ(Ascii(text), "SIXSIX");
    end = BufferEasyChatWordGroupName(text, 12, 8);
    EXPECT_EQ(Ascii(text), "NAME12  ");
    EXPECT_EQ(end, text + 8);
    // A group without a name gives a null pointer, yet the buffering function still fills the
    // requested width with spaces, so column layout holds.
    sEasyChatGroupNamePointers[3] = 0;
    EXPECT_EQ(GetEasyChatWordGroupName(3), nullptr);
    BufferEasyChatWordGroupName(text, 3, 2);
    EXPECT_EQ(Ascii(text), "  ");
}

// Reads back the group list that InitEasyChatSelection built, in its display order. Without
// selection data the count is 0, so the result is empty.
std::vector<u16> Groups()
{
    std::vector<u16> groups;
    for (u8 i = 0; i < GetNumDisplayableGroups(); i++)
        groups.push_back(GetSelectedGroupByIndex(i));
    return groups;
}

// Reads back the words chosen by the latest GetUnlockedECWords call, which replaces the list of
// the call before.
std::vector<u16> Displayed()
{
    std::vector<u16> words;
    for (u16 i = 0; i < GetNumDisplayedWords(); i++)
        words.push_back(GetDisplayedWordByIndex(i));
    return words;
}

TEST_F(EasyChatTest, TheGroupListFollowsProgress)
{
    std::vector<u16> base;
    for (u16 g = 1; g <= 16; g++)
        base.push_back(g);
    struct Case
    {
        const char *what;
        bool seen, cleared, national;
        std::vector<u16> groups;
    };
    std::vector<u16> cleared = base;
    cleared.insert(cleared.end(), {17, 18, 19});
    // The order is part of the expectation: group 21 comes first, then 1 to 19, and group 0 comes
    // last.
    std::vector<u16> all = {21};
    all.insert(all.end(), cleared.begin(), cleared.end());
    all.push_back(0);
    const Case cases[] = {
        {"a new game", false, false, false, base},
        {"the game cleared", false, true, false, cleared},
        {"everything", true, true, true, all},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        // Flags set by one case would otherwise carry over into the next, so each case installs
        // the world again before setting its own progress.
        Install();
        if (c.seen)
            Seen(kSpeciesB);
        if (c.cleared)
            ClearGame();
        if (c.national)
            EnableNationalCritterdex();
        ASSERT_TRUE(InitEasyChatSelection());
        EXPECT_EQ(Groups(), c.groups);
        // The index just past the list must give EC_GROUP_NONE rather than whatever is stored
        // there.
        EXPECT_EQ(GetSelectedGroupByIndex((u8)c.groups.size()), EC_GROUP_NONE);
        // Trendy sayings stay out of the list whatever the progress, which is why the fullest list
        // above goes from 19 to group 0 without a 20.
        EXPECT_FALSE(IsGroupSelectable(EC_GROUP_TRENDY_SAYING));
        DestroyEasyChatSelectionData();
        EXPECT_EQ(sEasyChatSelectionData, nullptr);
    }
}

TEST_F(EasyChatTest, AGroupOffersItsWordsAlphabeticallyWithoutTheDisabledOnes)
{
    ASSERT_TRUE(InitEasyChatSelection());
    GetUnlockedECWords(FALSE, EC_GROUP_TRAINER);
    std::vector<u16> expected;
    // The trainer records are stored in reverse alphabetical order, so counting down gives the
    // order in which the picker must show them. The disabled word is left out here, although it
    // still counts as valid and prints.
    for (int i = kTrainerWords - 1; i >= 0; i--)   // "TRA" is the last record
        if (i != kTrainerDisabled)
            expected.push_back(EC_WORD(1, i));
    EXPECT_EQ(Displayed(), expected);
    // Reading one past the displayed words gives the empty word.
    EXPECT_EQ(GetDisplayedWordByIndex((u16)expected.size()), 0xFFFF);

    GetUnlockedECWords(FALSE, 2);
    EXPECT_EQ(Displayed(), (std::vector<u16>{EC_WORD(2, 1), EC_WORD(2, 0)}));
    // An order naming no word of the group is not offered.
    GetUnlockedECWords(FALSE, 16);
    EXPECT_EQ(Displayed(), (std::vector<u16>{EC_WORD(16, 1)}));
}

TEST_F(EasyChatTest, SpeciesAreOfferedBySeenFlags)
{
    ASSERT_TRUE(InitEasyChatSelection());
    GetUnlockedECWords(FALSE, EC_GROUP_CRITTER);
    // With nothing seen, group 0 already offers A, B and C; only kQuadrix waits for its seen flag.
    EXPECT_EQ(Displayed(), (std::vector<u16>{kSpeciesA, kSpeciesB, kSpeciesC}));
    GetUnlockedECWords(FALSE, EC_GROUP_CRITTER_2);
    EXPECT_TRUE(Displayed().empty());
    Seen(kQuadrix);
    Seen(kSpeciesC);
    GetUnlockedECWords(FALSE, EC_GROUP_CRITTER);
    EXPECT_EQ(Displayed(), (std::vector<u16>{kSpeciesA, kSpeciesB, kSpeciesC, kQuadrix}));
    GetUnlockedECWords(FALSE, EC_GROUP_CRITTER_2);
    // Group 21 offers just the seen species of its own list. kQuadrix is seen too but belongs to
    // group 0 only, so C is the single word.
    EXPECT_EQ(Displayed(), (std::vector<u16>{EC_WORD(21, kSpeciesC)}));
}

std::vector<u16> Letter(u8 letter)
{
    // With TRUE the second argument is a letter index instead of a group number.
    GetUnlockedECWords(TRUE, letter);
    return Displayed();
}

TEST_F(EasyChatTest, ALetterTakesTheFirstOfferedAlternative)
{
    ASSERT_TRUE(InitEasyChatSelection());
    EXPECT_EQ(Letter(1), (std::vector<u16>{EC_WORD(2, 1), EC_WORD(3, 1)}));
    // Neither species group is offered yet.
    EXPECT_TRUE(Letter(2).empty());
    // A set running past its list stops at the list's end.
    EXPECT_EQ(Letter(26), (std::vector<u16>{EC_WORD(4, 1), EC_WORD(5, 1)}));
    // A letter holds at most 270 words.
    EXPECT_EQ(Letter(0).size(), (size_t)EC_MAX_WORDS_IN_GROUP);
    EXPECT_EQ(GetUnlockedWordsInAlphabeticalGroup(0), EC_MAX_WORDS_IN_GROUP);
    // The selection is built again after the progress changes, so that its group list includes the
    // newly opened groups.
    DestroyEasyChatSelectionData();

    ClearGame();
    Seen(kSpeciesB);
    EnableNationalCritterdex();
    ASSERT_TRUE(InitEasyChatSelection());
    // The second place of this letter holds alternatives. Before the game was cleared it fell to
    // the word of group 3; now the events word is offered and takes the place, and the group 3
    // word is not added as well.
    EXPECT_EQ(Letter(1), (std::vector<u16>{EC_WORD(2, 1), EC_WORD(EC_GROUP_EVENTS, 1)}));
    // Both species groups hold kSpeciesB and both are offered now, yet the species appears once,
    // as the word of group 21.
    EXPECT_EQ(Letter(2), (std::vector<u16>{EC_WORD(EC_GROUP_CRITTER_2, kSpeciesB)}));
}

TEST_F(EasyChatTest, LetterListsPastTheirObjectStopAtItsEnd)
{
    // A list whose count runs past the letter object reads only what it holds.
    u16 *last = gEasyChatLetterWords + EC_LETTER_WORDS_CAPACITY - 1;
    *last = EC_WORD(7, 1);
    // The list starts at the final element of the letter words, so of the 1000 words it claims
    // only one exists and only that one may be shown.
    sEasyChatWordsByLetterPointers[5] = {PcAddrOf(last), 1000};
    // A negative count has to mean no words and must not be taken as a very large one.
    sEasyChatWordsByLetterPointers[6] = {PcAddrOf(last), -4};
    ASSERT_TRUE(InitEasyChatSelection());
    EXPECT_EQ(Letter(5), (std::vector<u16>{EC_WORD(7, 1)}));
    EXPECT_TRUE(Letter(6).empty());
}

TEST_F(EasyChatTest, TheSelectionDataNeedsItsHeapBlock)
{
    // A fresh heap is one free block: leave just under and just over the
    // record's size.
    const u32 free = orvane_test::LargestFreeBlock();
    for (u32 left : {15200u, 15300u})
    {
        SCOPED_TRACE(left);
        void *hog = Alloc(free - left);
        ASSERT_NE(hog, nullptr);
        // Room is measured after the allocation rather than assumed from left, so the expectation
        // stays right whatever the heap itself takes from the remaining space.
        bool room = orvane_test::LargestFreeBlock() >= sizeof(Unk203A120);
        EXPECT_EQ(InitEasyChatSelection(), room);
        EXPECT_EQ(sEasyChatSelectionData != nullptr, room);
        // When the record could not be allocated, the getters still answer: no groups,
        // EC_GROUP_NONE and the empty word. With the record there are the 16 groups of a new game,
        // but the word is still empty because no word list has been asked for.
        EXPECT_EQ(GetNumDisplayableGroups(), room ? 16 : 0);
        EXPECT_EQ(GetSelectedGroupByIndex(0), room ? 1 : EC_GROUP_NONE);
        EXPECT_EQ(GetDisplayedWordByIndex(0), 0xFFFF);
        DestroyEasyChatSelectionData();
        Free(hog);
        // The heap has to be one free block of the first size again, so a record left allocated
        // fails here and would also upset the next pass.
        EXPECT_EQ(orvane_test::LargestFreeBlock(), free);
    }
}

TEST_F(EasyChatTest, GroupUnlocksAndCountsFollowProgress)
{
    struct Case
    {
        u8 group;
        bool before, after;
        u16 countBefore, countAfter;
    };
    // Counts leave out disabled words, hence kTrainerWords - 1. A locked group counts 0, even the
    // trendy sayings after all progress here. Group 21 counts seen species, so marking kSpeciesA
    // gives 1.
    const Case cases[] = {
        {1, true, true, kTrainerWords - 1, kTrainerWords - 1},
        {EC_GROUP_EVENTS, false, true, 0, 2},
        {EC_GROUP_MOVE_1, false, true, 0, 2},
        {EC_GROUP_TRENDY_SAYING, false, false, 0, 0},
        {EC_GROUP_CRITTER_2, false, true, 0, 1},
    };
    for (const Case &c : cases)
    {
        Install();
        SCOPED_TRACE(c.group);
        EXPECT_EQ(IsECGroupUnlocked(c.group), c.before);
        EXPECT_EQ(EasyChat_GetNumWordsInGroup(c.group), c.countBefore);
        ClearGame();
        EnableNationalCritterdex();
        Seen(kSpeciesA);
        EXPECT_EQ(IsECGroupUnlocked(c.group), c.after);
        EXPECT_EQ(EasyChat_GetNumWordsInGroup(c.group), c.countAfter);
    }
}

// Counts all 40 bits of the five bytes, although only 33 belong to sayings, so a stray bit set
// past the last saying shows up as well.
u8 SetBits()
{
    u8 n = 0;
    for (u8 i = 0; i < 5; i++)
        n += (u8)__builtin_popcount(gSaveBlock1Ptr->additionalPhrases[i]);
    return n;
}

TEST_F(EasyChatTest, TrendySayingsUnlockTheClearBits)
{
    // With every bit but 17 set, the unlock can only return saying 17, whatever the seed draws.
    for (u8 id = 0; id < EC_NUM_TRENDY_SAYINGS; id++)
        if (id != 17)
            EnableRareWord(id);
    for (u16 seed : {1, 2, 300})
    {
        SCOPED_TRACE(seed);
        u8 saved[5];
        // The bytes are kept and put back at the end of the pass, because the unlock sets bit 17
        // and each seed has to start with it clear.
        memcpy(saved, gSaveBlock1Ptr->additionalPhrases, 5);
        SeedRng(seed);
        EXPECT_EQ(UnlockRandomTrendySaying(), 0x2800 | 17);
        EXPECT_TRUE(IsTrendySayingUnlocked(17));
        EXPECT_EQ(GetNumUnlockedTrendySayings(), 33);
        // All 33 set: no word and nothing changes.
        EXPECT_EQ(UnlockRandomTrendySaying(), 0xFFFF);
        EXPECT_EQ(SetBits(), 33);
        memcpy(gSaveBlock1Ptr->additionalPhrases, saved, 5);
    }
    // Ids past the last saying set nothing.
    memset(gSaveBlock1Ptr->additionalPhrases, 0, 5);
    // Ids 33 and 39 would fall in the unused bits 1 and 7 of the fifth byte, so a range check on
    // the byte alone would let them through.
    EnableRareWord(33);
    EnableRareWord(39);
    EXPECT_EQ(SetBits(), 0);
    EXPECT_EQ(GetRandomUnlockedTrendySaying(), 0xFFFF);
    EnableRareWord(32);
    // Saying 32 is bit 0 of byte 4, since 32 / 8 = 4 with nothing left over.
    EXPECT_EQ(gSaveBlock1Ptr->additionalPhrases[4], 1);
    EXPECT_EQ(GetRandomUnlockedTrendySaying(), 0x2800 | 32);
    // Unlocking from nothing reaches every saying once, whatever the draws.
    memset(gSaveBlock1Ptr->additionalPhrases, 0, 5);
    std::set<u16> got;
    SeedRng(77);
    for (int i = 0; i < EC_NUM_TRENDY_SAYINGS; i++)
        got.insert(UnlockRandomTrendySaying());
    // There are 33 distinct results, and the checks below bound them by 0x2800 and 0x2820. That
    // range has exactly 33 values, so no saying was repeated or missed and no call gave 0xFFFF.
    EXPECT_EQ(got.size(), (size_t)EC_NUM_TRENDY_SAYINGS);
    EXPECT_EQ(*got.begin(), 0x2800);
    EXPECT_EQ(*got.rbegin(), 0x2800 | 32);
}

TEST_F(EasyChatTest, RandomWordsComeFromTheirGroup)
{
    std::set<u16> moves, sayings;
    std::set<std::string> hobbies;
    for (u16 seed = 1; seed <= 60; seed++)
    {
        SeedRng(seed);
        // GetRandomWordFromGroup ignores progress: nothing has been unlocked in this loop, yet it
        // draws from the move group and from the trendy sayings.
        moves.insert(GetRandomWordFromGroup(EC_GROUP_MOVE_1));
        sayings.insert(GetRandomWordFromGroup(EC_GROUP_TRENDY_SAYING));
        // Seeding again makes the special's draw depend on the seed alone, not on how many numbers
        // the two calls above used.
        SeedRng(seed);
        gSpecials[128]();
        hobbies.insert(Ascii(gStringVar2));
    }
    EXPECT_EQ(moves, (std::set<u16>{EC_WORD(18, kMoveA), EC_WORD(18, kMoveB)}));
    // Disabled words can be drawn.
    EXPECT_GT(sayings.size(), 10u);
    EXPECT_LE(*sayings.rbegin(), 0x2800 | 32);
    // Group 12 or 13, each of its two words.
    EXPECT_EQ(hobbies, (std::set<std::string>{"G12A", "G12B", "G13A", "G13B"}));

    struct Case
    {
        const char *what;
        u16 group;
        bool progress;
        std::set<u16> words;
    };
    // GetRandomWordFromAnyGroup does look at progress: a locked group gives 0xFFFF, and so do the
    // trendy sayings here. Once events are open, all three of their words can come up, although
    // the group's word count is 2.
    const Case cases[] = {
        {"events before the game is cleared", EC_GROUP_EVENTS, false, {0xFFFF}},
        {"events after", EC_GROUP_EVENTS, true, {EC_WORD(17, 0), EC_WORD(17, 1), EC_WORD(17, 2)}},
        {"trendy sayings", EC_GROUP_TRENDY_SAYING, true, {0xFFFF}},
        {"species without the national index", EC_GROUP_CRITTER_2, false, {0xFFFF}},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        Install();
        if (c.progress)
        {
            ClearGame();
            EnableNationalCritterdex();
            Seen(kSpeciesC);
        }
        std::set<u16> got;
        for (u16 seed = 1; seed <= 40; seed++)
        {
            SeedRng(seed);
            got.insert(GetRandomWordFromAnyGroup(c.group));
        }
        EXPECT_EQ(got, c.words);
    }
}

TEST_F(EasyChatTest, ARandomSpeciesIsTheNthSeenOneOfTheFirstGroup)
{
    // n of 0-201 over the group's 4 species, 3 of them seen: the n-th seen
    // species or, past them, no word.
    Seen(kSpeciesA);
    Seen(kSpeciesB);
    Seen(kQuadrix);
    ClearGame();
    EnableNationalCritterdex();
    std::set<u16> got;
    // Three of the 202 values of n hit a seen species, so 3000 seeds give about 45 hits, some 15
    // for each. A much smaller number of seeds could miss one and fail the exact comparison below.
    for (u16 seed = 1; seed <= 3000; seed++)
    {
        SeedRng(seed);
        u16 word = GetRandomECCritter();
        got.insert(word);
        // The second species group draws the same way.
        SeedRng(seed);
        // Asking for group 21 gives the identical word for the same seed, so the result is a group
        // 0 word, whose value is the plain species number.
        ASSERT_EQ(GetRandomWordFromAnyGroup(EC_GROUP_CRITTER_2), word);
    }
    EXPECT_EQ(got, (std::set<u16>{kSpeciesA, kSpeciesB, kQuadrix, 0xFFFF}));
    // Installing again clears the seen flags, and with no species seen no value of n can find one.
    Install();
    EXPECT_EQ(GetRandomECCritter(), 0xFFFF);
}

TEST_F(EasyChatTest, AGroupWithoutWordsGivesTheEmptyWord)
{
    // Zeroed records leave every group without words, so a random draw has nothing to choose from
    // and must answer with the empty word.
    memset(sEasyChatGroups, 0, sizeof(sEasyChatGroups));
    // The old text shows that the special really writes an empty string and does not just leave
    // the buffer alone.
    SetName(gStringVar2, "OLD");
    EXPECT_EQ(GetRandomWordFromGroup(EC_GROUP_LIFESTYLE), 0xFFFF);
    EXPECT_EQ(GetRandomWordFromGroup(EC_GROUP_CRITTER), 0xFFFF);
    EXPECT_EQ(GetRandomECCritter(), 0xFFFF);
    gSpecials[128]();
    EXPECT_EQ(gStringVar2[0], EOS);
}

TEST_F(EasyChatTest, ANewGameGetsTheDefaultPhrases)
{
    // The three fill patterns differ from the expected defaults, so each check can tell a value
    // that was written from one that was left alone.
    memset(gSaveBlock1Ptr->easyChatProfile, 0x11, sizeof(gSaveBlock1Ptr->easyChatProfile));
    memset(gSaveBlock1Ptr->mail, 0x22, sizeof(gSaveBlock1Ptr->mail));
    memset(gSaveBlock1Ptr->additionalPhrases, 0xFF, 5);
    InitEasyChatPhrases();
    const SaveBlock1 *save = gSaveBlock1Ptr;
    // Only the first four profile words are set; the last two keep the 0x1111 fill. The battle
    // start speech gets all six.
    EXPECT_EQ(std::vector<u16>(save->easyChatProfile, save->easyChatProfile + 6),
              (std::vector<u16>{0x0A29, 0x1020, 0x020E, 0x0A33, 0x1111, 0x1111}));
    EXPECT_EQ(std::vector<u16>(save->easyChatBattleStart, save->easyChatBattleStart + 6),
              (std::vector<u16>{0x100F, 0x0A02, 0x0E25, 0x0C03, 0x0803, 0x0C00}));
    for (int i = 0; i < 6; i++)
    {
        EXPECT_EQ(save->easyChatBattleWon[i], 0xFFFF);
        EXPECT_EQ(save->easyChatBattleLost[i], 0xFFFF);
    }
    for (const Mail &mail : save->mail)
    {
        for (u16 word : mail.words)
            EXPECT_EQ(word, 0xFFFF);
        // Only the words of a mail are reset. Its item id keeps the fill pattern.
        EXPECT_EQ(mail.itemId, 0x2222);
    }
    for (u8 b : save->additionalPhrases)
        EXPECT_EQ(b, 0);
}

TEST_F(EasyChatTest, ClearingTheGiftDataSetsTheQuestionnaireDefaults)
{
    // The four words differ from one another and include an empty one, so a wrong order or a
    // skipped empty word would be noticed.
    const u16 defaults[4] = {EC_WORD(2, 0), EC_WORD(3, 1), 0xFFFF, EC_WORD(1, 4)};
    memcpy(gDefaultQuestionnaireWords, defaults, sizeof(defaults));
    // The fill replaces whatever the gift data held, so the words read below must have been copied
    // from gDefaultQuestionnaireWords by ClearMysteryGift.
    memset(&gSaveBlock1Ptr->mysteryGift, 0x33, sizeof(gSaveBlock1Ptr->mysteryGift));
    ClearMysteryGift();
    EXPECT_EQ(std::vector<u16>(GetQuestionnaireWordsPtr(), GetQuestionnaireWordsPtr() + 4),
              std::vector<u16>(defaults, defaults + 4));
}

}   // namespace
