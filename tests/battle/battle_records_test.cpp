// The link battle records: the trainer cards' counts, the statistics and
// the table of opponents with its sort, replacement and caps.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "battle/battle.h"
#include "battle/battle_records.h"
#include "battle_world.h"
#include "font_support.h"
#include "frame_support.h"
#include "window_support.h"
#include "constants/battle.h"
#include "frontend/trainer_card.h"
#include "constants/characters.h"
#include "gfx/string_util.h"
#include "link/link.h"
#include "overworld/overworld.h"
#include "system/heap.h"
#include "system/main.h"
#include "system/save_blocks.h"
#include "gfx/dma3_manager.h"
#include "gfx/palette.h"
#include "gfx/font.h"
#include "gfx/text_printer.h"
#include "gfx/window.h"
#include "script/event_data.h"
#include "script/trainer_tower.h"
#include "vnt/io_reg.h"

namespace {

// Drives the link battle records through their public calls and reads the results back from the
// save block, the trainer cards, the game statistics and the pixels of window 0. The first fixture
// resets that shared state and offers short ways to add an opponent and read a stored name; the
// second builds on it with fonts, templates and a frame loop for the screen. Table-driven tests
// call SetUp again for each row, since the state is global and would carry over. Screen tests
// follow the main callback: set-up, then the waiting screen, then the return to the field.
constexpr u8 kWins = 23, kLosses = 24, kDraws = 25;

// A name in game text from letters (A = 0xBB) ended with EOS.
std::vector<u8> Name(const std::string &text)
{
    // Takes capital letters only, since each byte is the letter's distance from A added to 0xBB.
    // "AMY" becomes BB C7 D3 and the terminator, one byte more than the text.
    std::vector<u8> name;
    for (char c : text)
        name.push_back((u8)(0xBB + (c - 'A')));
    name.push_back(EOS);
    return name;
}

class LinkRecords : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The world comes first because the later lines write through the save block pointers. Map
        // group 1, number 4 is a place where an update is recorded; group 0 with the same number
        // is not.
        battle_world::Install();
        ClearPlayerLinkBattleRecords();
        memset(gTrainerCards, 0, sizeof(gTrainerCards));
        gSaveBlock1Ptr->location.mapGroup = 1;
        gSaveBlock1Ptr->location.mapNum = 4;
    }
    static LinkBattleRecords &Table()
    {
        return gSaveBlock2Ptr->linkBattleRecords;
    }
    // The language defaults to 2, which stores the name as given; language 1 puts a two-byte code
    // in front of it.
    static void Add(const std::string &name, u16 id, s32 outcome, u32 language = 2)
    {
        std::vector<u8> n = Name(name);
        AddOpponentLinkBattleRecord(&Table(), n.data(), id, outcome, language);
    }
    // Reads up to the terminator or the end of the array. An empty entry gives "", and a byte
    // outside the 26 capitals gives '?', so a stray code shows up in a failed comparison.
    static std::string NameOf(u8 entry)
    {
        std::string s;
        for (u8 b : Table().entries[entry].name)
        {
            if (b == EOS)
                break;
            s += b >= 0xBB && b < 0xBB + 26 ? (char)('A' + (b - 0xBB)) : '?';
        }
        return s;
    }
};

TEST_F(LinkRecords, ClearingEmptiesEveryEntryAndZeroesTheStatistics)
{
    // Fills the five entries with a non-zero pattern first, so the checks below pass only if
    // clearing really overwrites them.
    memset(&Table(), 0x33, sizeof(LinkBattleRecord) * 5);
    SetGameStat(kWins, 7);
    SetGameStat(kDraws, 9);
    ClearPlayerLinkBattleRecords();
    for (const LinkBattleRecord &e : Table().entries)
    {
        EXPECT_EQ(e.name[0], 0xFF);
        EXPECT_EQ(e.trainerId, 0);
        EXPECT_EQ(e.wins + e.losses + e.draws, 0);
    }
    EXPECT_EQ(GetGameStat(kWins), 0u);
    EXPECT_EQ(GetGameStat(kLosses), 0u);
    EXPECT_EQ(GetGameStat(kDraws), 0u);
}

TEST_F(LinkRecords, OpponentsAreKeptByNameAndIdAndSortedByTotalBattles)
{
    // One call of Add. The rows write some outcomes as plain numbers: 1 counts as a win, 2 as a
    // loss.
    struct Step
    {
        const char *name;
        u16 id;
        s32 outcome;
        u32 language;
    };
    struct Row
    {
        const char *what;
        std::vector<Step> steps;
        std::vector<std::string> names;   // entries 0.. after the steps
        u16 wins0, losses0, draws0;       // entry 0's counters
    };
    // In the last row A to D have two battles each and E has one, so E makes room for F. With
    // equal totals it is the entry at the end that goes, again E. The seven-byte row merges
    // ABCDEFGH and ABCDEFGX into ABCDEFG with two wins.
    const Row rows[] = {
        {"one win", {{"AMY", 1, B_OUTCOME_WON, 2}}, {"AMY"}, 1, 0, 0},
        {"the same opponent again", {{"AMY", 1, B_OUTCOME_WON, 2}, {"AMY", 1, B_OUTCOME_DREW, 2}}, {"AMY"}, 1, 0, 1},
        {"same name, other id",
         {{"AMY", 1, B_OUTCOME_WON, 2}, {"AMY", 2, B_OUTCOME_LOST, 2}, {"AMY", 2, B_OUTCOME_LOST, 2}},
         {"AMY", "AMY"},
         0, 2, 0},
        {"only seven name bytes count",
         {{"ABCDEFGH", 1, B_OUTCOME_WON, 2}, {"ABCDEFGX", 1, B_OUTCOME_WON, 2}},
         {"ABCDEFG"},
         2, 0, 0},
        // Its entry has no battles, so it stays last.
        {"an outcome past 3 creates the entry and counts nothing", {{"BEN", 3, 4, 2}}, {"", "", "", "", "BEN"}, 0, 0, 0},
        {"more battles sort first",
         {{"AMY", 1, B_OUTCOME_WON, 2}, {"BEN", 2, B_OUTCOME_WON, 2}, {"BEN", 2, B_OUTCOME_WON, 2}},
         {"BEN", "AMY"},
         2, 0, 0},
        {"a sixth opponent replaces the last of equal totals",
         {{"A", 1, 1, 2}, {"B", 2, 1, 2}, {"C", 3, 1, 2}, {"D", 4, 1, 2}, {"E", 5, 1, 2}, {"F", 6, 2, 2}},
         {"A", "B", "C", "D", "F"},
         1, 0, 0},
        {"a sixth opponent replaces the one with fewest",
         {{"A", 1, 1, 2}, {"A", 1, 1, 2}, {"B", 2, 1, 2}, {"B", 2, 1, 2}, {"C", 3, 1, 2}, {"C", 3, 1, 2},
          {"D", 4, 1, 2}, {"D", 4, 1, 2}, {"E", 5, 1, 2}, {"F", 6, 2, 2}},
         {"A", "B", "C", "D", "F"},
         2, 0, 0},
    };
    for (const Row &r : rows)
    {
        SCOPED_TRACE(r.what);
        // Empties the table again; otherwise the opponents of the previous row would still hold
        // entries and change the order.
        SetUp();
        for (const Step &s : r.steps)
            Add(s.name, s.id, s.outcome, s.language);
        for (u8 i = 0; i < 5; i++)
        {
            // Entries past the listed names must be empty, which also catches an opponent stored
            // twice. BEN's row lists "" for the four empty entries ahead of his.
            if (i < r.names.size())
                EXPECT_EQ(NameOf(i), r.names[i]) << "entry " << (int)i;
            else
                EXPECT_EQ(Table().entries[i].name[0], 0xFF) << "entry " << (int)i;
        }
        EXPECT_EQ(Table().entries[0].wins, r.wins0);
        EXPECT_EQ(Table().entries[0].losses, r.losses0);
        EXPECT_EQ(Table().entries[0].draws, r.draws0);
    }
}

TEST_F(LinkRecords, AJapaneseOpponentsNameStartsWithTheLanguageCode)
{
    // Same name and id in two languages: they must end up as two entries, which the empty entry 2
    // confirms at the end.
    Add("AMY", 1, B_OUTCOME_WON, 1);
    Add("AMY", 1, B_OUTCOME_WON, 2);
    const LinkBattleRecord *japanese = nullptr;
    // Searches for the code byte instead of assuming a position, as both entries have one battle.
    for (const LinkBattleRecord &e : Table().entries)
        if (e.name[0] == 0xFC)
            japanese = &e;
    ASSERT_NE(japanese, nullptr);
    EXPECT_EQ(japanese->name[1], 0x15);
    EXPECT_EQ(japanese->name[2], 0xBB);
    // The lookup takes the plain name with the language and still finds the prefixed entry. A
    // result of 5 would mean not found.
    EXPECT_EQ(IndexOfOpponentLinkBattleRecord(&Table(), Name("AMY").data(), 1) < 5, true);
    EXPECT_EQ(Table().entries[2].name[0], 0xFF);
}

TEST_F(LinkRecords, CountersAndStatisticsStopAt9999AndLargerSavedOnesReadAs9999)
{
    Add("AMY", 1, B_OUTCOME_WON);
    // Written straight into entry 0, which the first Add created. The statistics are also set
    // after that call, because it counts there too.
    Table().entries[0].wins = 9999;
    Table().entries[0].losses = 0xFFFF;
    SetGameStat(kWins, 9999);
    SetGameStat(kLosses, 9998);
    Add("AMY", 1, B_OUTCOME_WON);
    Add("AMY", 1, B_OUTCOME_LOST);
    EXPECT_EQ(Table().entries[0].wins, 9999);
    EXPECT_EQ(Table().entries[0].losses, 9999);
    // 9999 wins, 9999 losses and no draws: the cap holds for each counter, not for their sum.
    EXPECT_EQ(GetLinkBattleRecordTotalBattles(&Table().entries[0]), 19998);
    EXPECT_EQ(GetGameStat(kWins), 9999u);
    // Goes from 9998 to 9999, so the last step below the cap still counts.
    EXPECT_EQ(GetGameStat(kLosses), 9999u);
}

TEST_F(LinkRecords, TheUpdateCountsOnBothCardsAndTheTableExceptOnTheUnionRoomMap)
{
    // The opponent's counts mirror the player's: a win here is a loss on card 1. A draw changes
    // neither card but still enters the table.
    struct Row
    {
        const char *what;
        u8 outcome;
        u8 group, num;
        u16 playerWins, playerLosses, opponentWins, opponentLosses;
        bool recorded;
    };
    const Row rows[] = {
        {"won", B_OUTCOME_WON, 1, 4, 1, 0, 0, 1, true},
        {"lost", B_OUTCOME_LOST, 1, 4, 0, 1, 1, 0, true},
        {"drew", B_OUTCOME_DREW, 1, 4, 0, 0, 0, 0, true},
        {"map group 0, number 4", B_OUTCOME_WON, 0, 4, 0, 0, 0, 0, false},
    };
    for (const Row &r : rows)
    {
        SCOPED_TRACE(r.what);
        SetUp();
        gSaveBlock1Ptr->location.mapGroup = r.group;
        gSaveBlock1Ptr->location.mapNum = r.num;
        std::vector<u8> name = Name("ZOE");
        // Copies the terminator too. The update takes the opponent's name and id from card 1 and
        // the language from link player 1, so these must be set before the call.
        memcpy(gTrainerCards[1].plmo.playerName, name.data(), name.size());
        gTrainerCards[1].plmo.trainerId = 0x4321;
        gLinkPlayers[1].language = 2;
        gBattleOutcome = r.outcome;
        UpdatePlayerLinkBattleRecords(1);
        EXPECT_EQ(gTrainerCards[0].plmo.linkBattleWins, r.playerWins);
        EXPECT_EQ(gTrainerCards[0].plmo.linkBattleLosses, r.playerLosses);
        EXPECT_EQ(gTrainerCards[1].plmo.linkBattleWins, r.opponentWins);
        EXPECT_EQ(gTrainerCards[1].plmo.linkBattleLosses, r.opponentLosses);
        // Index 0 is the sole entry of a fresh table; 5, one past the last entry, means the
        // opponent is absent.
        EXPECT_EQ(IndexOfOpponentLinkBattleRecord(&Table(), name.data(), 0x4321), r.recorded ? 0 : 5);
    }
    gTrainerCards[0].plmo.linkBattleWins = 9999;
    IncTrainerCardWinCount(0);
    EXPECT_EQ(gTrainerCards[0].plmo.linkBattleWins, 9999);
}

// --- The screen ---

class RecordsScreen : public LinkRecords
{
protected:
    void SetUp() override
    {
        // The base set-up must run first: it installs the world and clears the records that the
        // screen draws.
        LinkRecords::SetUp();
        orvane_test::ResetDisplayEngine();
        orvane_test::InstallFrameAndMenuData();
        InitHeap(gHeap, HEAP_SIZE);
        SetFontsPointer(gFontInfos);
        sBattleRecordsBgTemplates[0] = {0, 0, 31, 0, 0, 0, 0};
        sBattleRecordsBgTemplates[1] = {3, 1, 30, 0, 0, 1, 0};
        sBattleRecordsWindowTemplates[0] = {0, 1, 1, 27, 18, 15, 0x001};
        sBattleRecordsWindowTemplates[1] = {0xFF, 0, 0, 0, 0, 0, 0};
        const u8 colours[3] = {0, 2, 3};
        memcpy(sBattleRecordsTextColor, colours, 3);
        // Blank titles and headers leave no pixels, so whatever Drawn finds comes from the rows
        // under test.
        for (u8 *text : {gString_BattleRecords_PlayersBattleResults, gString_BattleRecords_TotalRecord,
                         gString_BattleRecords_ColumnHeaders})
            memset(text, EOS, BATTLE_RECORDS_TEXT_CAPACITY);
        // The dashes: one glyph each, one pixel at its origin.
        memset(gString_BattleRecords_7Dashes, EOS, BATTLE_RECORDS_TEXT_CAPACITY);
        memset(gString_BattleRecords_4Dashes, EOS, BATTLE_RECORDS_TEXT_CAPACITY);
        gString_BattleRecords_7Dashes[0] = CHAR_HYPHEN;
        gString_BattleRecords_4Dashes[0] = CHAR_HYPHEN;
        // Selects the records; the tower test sets 1 to get the best times instead.
        gSpecialVar_0x8004 = 0;
        gMain.state = 0;
        gMain.newKeys = 0;
    }
    // One frame: the main callback, the vertical blank and its copies.
    static void Frame(u16 newKeys = 0)
    {
        // The keys last for this frame alone and are cleared at the end, so a press is seen once.
        gMain.newKeys = newKeys;
        if (gMain.callback2 != nullptr)
            gMain.callback2();
        if (gMain.vblankCallback != nullptr)
            gMain.vblankCallback();
        ProcessDma3Requests();
        gMain.newKeys = 0;
    }
    // Frames until the main callback is no longer `from`; the frames run.
    static int RunUntilLeaves(MainCallback from, int budget = 100)
    {
        // The budget keeps a callback that stays put from hanging the test. The count includes the
        // frame in which the callback changed.
        int n = 0;
        while (gMain.callback2 == from && n < budget)
        {
            Frame();
            n++;
        }
        return n;
    }
    // A drawn pixel in the glyph cell at (x, y) of window 0.
    static bool Drawn(int x, int y)
    {
        // The cell is 14 pixels high, the same as the spacing of the record rows, so neighbouring
        // rows don't overlap.
        for (int dy = 0; dy < 14; dy++)
            for (int dx = 0; dx < GLYPH_ADVANCE; dx++)
                if (orvane_test::WindowPixel(0, x + dx, y + dy) != 0)
                    return true;
        return false;
    }
};

TEST_F(RecordsScreen, EmptyEntriesShowDashesInEachColumnAndABattleFadesBackToTheField)
{
    Add("AMY", 1, B_OUTCOME_WON);
    // Cleared so that a callback found after the call must have been set by it.
    gMain.callback2 = nullptr;
    ShowBattleRecords();
    MainCallback setUp = gMain.callback2;
    ASSERT_NE(setUp, nullptr);
    int frames = RunUntilLeaves(setUp);
    EXPECT_EQ(frames, 8);
    ASSERT_EQ(gMain.state, 0);
    for (int i = 1; i < 5; i++)
    {
        SCOPED_TRACE(i);
        // Rows 1 to 4 lie at y 75, 89, 103 and 117. With one glyph per dash text, ink belongs at
        // the column origins and the gaps between them stay blank.
        int y = 61 + 14 * i;
        for (int x : {0, 84, 132, 180})
            EXPECT_TRUE(Drawn(x, y)) << x;
        for (int x : {40, 108, 156})
            EXPECT_FALSE(Drawn(x, y)) << x;
    }
    // Entry 0 holds AMY's win: no dashes there.
    EXPECT_FALSE(Drawn(40, 61));
    MainCallback screen = gMain.callback2;
    // Idle frames without a key must leave the callback unchanged; the A press after them starts
    // the way out, which takes further frames to fade.
    for (int i = 0; i < 40; i++)
        Frame();
    EXPECT_EQ(gMain.callback2, screen) << "waits for a button";
    Frame(A_BUTTON);
    RunUntilLeaves(screen);
    EXPECT_EQ(gMain.callback2, CB2_ReturnToFieldContinueScriptPlayMapMusic);
    EXPECT_FALSE(gPaletteFade.active);
}

TEST_F(RecordsScreen, TheTowerVariantShowsTheBestTimesInsteadOfTheRecords)
{
    Add("AMY", 1, B_OUTCOME_WON);
    gMain.callback2 = nullptr;
    gSpecialVar_0x8004 = 1;
    memset(gText_XMinYZSec, EOS, TRAINER_TOWER_TEXT_CAPACITY);
    gText_XMinYZSec[0] = CHAR_HYPHEN;   // each time as one glyph
    const u8 boardColours[3] = {0, 2, 3};
    memcpy(sTextColors, boardColours, 3);
    ShowBattleRecords();
    MainCallback setUp = gMain.callback2;
    ASSERT_NE(setUp, nullptr);
    RunUntilLeaves(setUp);
    ASSERT_EQ(gMain.state, 0);
    // The time of each challenge kind at x 96, one row of 20 pixels each;
    // none of the records' columns.
    for (u8 kind = 0; kind < TRAINER_TOWER_KINDS; kind++)
        EXPECT_TRUE(Drawn(96, 36 + 20 * kind)) << (int)kind;
    // These are the places where the records variant draws dashes for its empty entries, so ink
    // here would mean the wrong variant was shown.
    for (int i = 1; i < 5; i++)
        for (int x : {84, 132, 180})
            EXPECT_FALSE(Drawn(x, 61 + 14 * i)) << x;
    MainCallback screen = gMain.callback2;
    for (int i = 0; i < 40; i++)
        Frame();
    // B leaves the screen just as A does in the test before.
    Frame(B_BUTTON);
    RunUntilLeaves(screen);
    EXPECT_EQ(gMain.callback2, CB2_ReturnToFieldContinueScriptPlayMapMusic);
}

}   // namespace
