// The summary screen's entry and modes: first page and help context per
// mode, the deleter's mode change, a bad egg opening as an egg, stored
// records converted, what keeps the screen from opening, and the input task
// run as a scene: closing keys and sounds, entering the move-detail page,
// stepping and the index read back after exit, the cry, and each mode on a
// zero-filled pack.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "critter/critter.h"
#include "critter_world.h"
#include "heap_support.h"
#include "party/critter_summary_screen.h"
#include "party/summary_move_select.h"
#include "party/summary_pages.h"
#include "party/summary_sprites.h"
#include "script/event_data.h"
#include "script/help_system.h"
#include "summary_support.h"
#include "overworld/overworld.h"
#include "system/heap.h"

using summary_world::CloseRecords;
using summary_world::RunSummary;
using summary_world::SummaryRun;

namespace {

// Tests the summary screen in two ways. The SummaryEntry cases call the opening functions directly
// and inspect the working record behind sCritterSummaryScreen without running a frame, so they set
// up the heap and close the records between openings themselves. The SummaryScene cases hand a
// SummaryRun with its mode, list, cursor and keys to RunSummary and compare what it noted, such as
// the page at closing. Both fixtures start from summary_world::Install with the two global record
// pointers null, because a non-null pointer is what shows that an opening succeeded.
void CB2_ReturnForTest() {}

// Neither fixture clears this box, so a test that depends on a record in it zeroes the whole box
// first.
BoxCritter sBox[SUMMARY_BOX_RECORDS];

class SummaryEntry : public testing::Test
{
protected:
    void SetUp() override
    {
        InitHeap(gHeap, HEAP_SIZE);
        summary_world::Install();
        // The heap has just been rebuilt, so a pointer left by an earlier test refers to nothing
        // that could still be freed; it is only forgotten.
        sCritterSummaryScreen = nullptr;
        sCritterSkillsPrinterXpos = nullptr;
        // Cleared so that the callback found after a test's first opening cannot be left over from
        // an earlier test.
        SetMainCallback2(nullptr);
    }
    // Some cases end with the screen open and others have closed it already; CloseRecords is
    // called in both states.
    void TearDown() override { CloseRecords(); }
};

TEST_F(SummaryEntry, EachModeOpensOnItsPageWithItsHelpContext)
{
    memset(sBox, 0, sizeof(sBox));
    // Level 17 differs from the 11 expected of the party member, so the level read back at the end
    // of each case tells which record was loaded.
    CreateBoxCritter(&sBox[4], critter_world::kPlain, 17, 0, FALSE, 0, 0, 0);
    struct Case
    {
        u8 mode;
        void *list;
        u8 cursor;
        u8 page;
        u16 help;
        u8 isBox;
    } cases[] = {
        {CRSS_MODE_NORMAL, gPlayerParty, 1, CRSS_PAGE_INFO, 6, 0},
        {CRSS_MODE_UNK1, gPlayerParty, 1, CRSS_PAGE_INFO, 6, 0},
        {CRSS_MODE_SELECT_MOVE, gPlayerParty, 1, CRSS_PAGE_MOVES_INFO, 8, 0},
        {CRSS_MODE_FORGET_MOVE, gPlayerParty, 1, CRSS_PAGE_MOVES_INFO, 8, 0},
        {CRSS_MODE_TRADE, gEnemyParty, 1, CRSS_PAGE_INFO, 6, 0},
        {CRSS_MODE_BOX, sBox, 4, CRSS_PAGE_INFO, 6, 1},
    };
    // The trade case looks at cursor 1 of the enemy party, so a copy of the same creature lets it
    // share the expected level 11.
    gEnemyParty[1] = gPlayerParty[1];
    for (const Case &c : cases)
    {
        SCOPED_TRACE((int)c.mode);
        // Without the reset, a case that expects the same context as the one before it, such as 6
        // after 6, would pass even if the opening set nothing.
        SetHelpContext(0);
        ShowCritterSummaryScreen(c.list, c.cursor, 2, CB2_ReturnForTest, c.mode);
        ASSERT_NE(sCritterSummaryScreen, nullptr);
        CritterSummaryScreenData *s = sCritterSummaryScreen;
        EXPECT_EQ(gMain.callback2, CB2_SetUpCRSS);
        EXPECT_EQ(s->curPageIndex, c.page);
        EXPECT_EQ(GetHelpContext(), c.help);
        EXPECT_EQ(s->isBoxCritter, c.isBox);
        EXPECT_EQ(s->mode, c.mode);
        // The flag must follow from the list pointer, so of these cases it is set for the trade
        // list alone.
        EXPECT_EQ(s->isEnemyParty, c.list == gEnemyParty);
        EXPECT_EQ(GetLastViewedCritterIndex(), c.cursor);
        EXPECT_EQ(s->skillsPageBgNum, 2);
        EXPECT_EQ(s->infoAndMovesPageBgNum, 1);
        EXPECT_EQ(s->lastPageFlipDirection, 0xFF);
        EXPECT_EQ(GetCritterData3(&s->currentCritter, CRITTER_FIELD_LEVEL, nullptr), c.isBox ? 17u : 11u);
        // The next case stores a new record in the same pointer, so this one has to be closed
        // first.
        CloseRecords();
    }
}

// The order of calls matters: SetCritterSummaryScreenMode changes the record that the opening call
// has made, so it comes second and must leave the page alone.
TEST_F(SummaryEntry, TheDeletersModeChangeKeepsTheMoveDetailPage)
{
    ShowSelectMoveCritterSummaryScreen(gPlayerParty, 0, 2, CB2_ReturnForTest, 0);
    SetCritterSummaryScreenMode(CRSS_MODE_FORGET_MOVE);
    ASSERT_NE(sCritterSummaryScreen, nullptr);
    EXPECT_EQ(sCritterSummaryScreen->mode, CRSS_MODE_FORGET_MOVE);
    EXPECT_EQ(sCritterSummaryScreen->curPageIndex, CRSS_PAGE_MOVES_INFO);
    EXPECT_EQ(sCritterSummaryScreen->moveIds[4], 0);
    EXPECT_EQ(GetHelpContext(), 8);
    CloseRecords();

    // The last argument is expected in moveIds[4], the entry after the four move slots. A second
    // opening with 77 shows that the 0 above came from the argument and not merely from a cleared
    // record.
    ShowSelectMoveCritterSummaryScreen(gPlayerParty, 0, 2, CB2_ReturnForTest, 77);
    EXPECT_EQ(sCritterSummaryScreen->moveIds[4], 77);
}

TEST_F(SummaryEntry, ABadEggOpensAsAnEgg)
{
    // This flag alone is set on the creature, and the opening is expected to raise isEgg along
    // with isBadEgg.
    critter_world::Set(&gPlayerParty[2], CRITTER_FIELD_IS_BAD_EGG, 1);
    ShowCritterSummaryScreen(gPlayerParty, 2, 2, CB2_ReturnForTest, CRSS_MODE_NORMAL);
    ASSERT_NE(sCritterSummaryScreen, nullptr);
    EXPECT_EQ(sCritterSummaryScreen->isBadEgg, 1);
    EXPECT_EQ(sCritterSummaryScreen->isEgg, 1);
}

// A refused opening must leave no trace: the caller's callback is installed, both pointers stay
// null, the last viewed index keeps its value and the heap is as it was.
TEST_F(SummaryEntry, WhatOpensNothingGivesTheCallerBackAtOnce)
{
    // Cursors 6 and 30 are the first past lists whose last positions are 5 and 29. The last two
    // rows make the first and then the second allocation fail: 64 bytes are too few for the
    // working record, while its size rounded up to a multiple of 8 (100 would become 104) holds
    // that record and leaves nothing for the x offsets.
    struct Case
    {
        const char *name;
        void *list;
        u8 cursor;
        u8 mode;
        u32 room;   // what the heap still holds; 0: all of it
    } cases[] = {
        {"no list", nullptr, 0, CRSS_MODE_NORMAL, 0},
        {"cursor past the party", gPlayerParty, 6, CRSS_MODE_NORMAL, 0},
        {"cursor past the box", sBox, 30, CRSS_MODE_BOX, 0},
        {"no memory for the working record", gPlayerParty, 0, CRSS_MODE_NORMAL, 64},
        {"no memory for the x offsets", gPlayerParty, 0, CRSS_MODE_NORMAL,
         (sizeof(CritterSummaryScreenData) + 7) & ~7u},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        InitHeap(gHeap, HEAP_SIZE);
        std::vector<void *> held;
        if (c.room != 0)
        {
            // One block takes all but c.room bytes. For a room of 64 it asks for the largest block
            // less 80, and 64 remain free because the heap uses the other 16 itself; the assertion
            // below stops the case if that no longer adds up.
            held.push_back(Alloc(orvane_test::LargestFreeBlock() - c.room - 16));
            ASSERT_EQ(orvane_test::LargestFreeBlock(), c.room);
        }
        u32 freeBefore = orvane_test::LargestFreeBlock();
        // No case uses 3 as its cursor, so an index stored before the refusal would show.
        sLastViewedCritterIndex = 3;
        SetMainCallback2(nullptr);
        ShowCritterSummaryScreen(c.list, c.cursor, 2, CB2_ReturnForTest, c.mode);
        EXPECT_EQ(gMain.callback2, CB2_ReturnForTest);
        EXPECT_EQ(sCritterSummaryScreen, nullptr);
        EXPECT_EQ(sCritterSkillsPrinterXpos, nullptr);
        EXPECT_EQ(GetLastViewedCritterIndex(), 3);
        // In the x offsets case this shows that the working record was given back after the second
        // allocation failed.
        EXPECT_EQ(orvane_test::LargestFreeBlock(), freeBefore);
        for (void *p : held)
            Free(p);
    }
    // This entry takes no list and no callback, so the field is where it is expected to return.
    ShowCritterSummaryScreen_NullParty();
    EXPECT_EQ(gMain.callback2, CB2_ReturnToField);
}

// A last index beyond the list is cut to the final position, 40 to 5 and 200 to 29. Stepping goes
// up to that index, so a larger one would lead past the records.
TEST_F(SummaryEntry, TheLastIndexIsBoundedToTheList)
{
    ShowCritterSummaryScreen(gPlayerParty, 0, 40, CB2_ReturnForTest, CRSS_MODE_NORMAL);
    ASSERT_NE(sCritterSummaryScreen, nullptr);
    EXPECT_EQ(sCritterSummaryScreen->lastIndex, 5);
    CloseRecords();
    ShowCritterSummaryScreen(sBox, 0, 200, CB2_ReturnForTest, CRSS_MODE_BOX);
    ASSERT_NE(sCritterSummaryScreen, nullptr);
    EXPECT_EQ(sCritterSummaryScreen->lastIndex, 29);
}

TEST_F(SummaryEntry, BoxModeShowsTheConvertedRecord)
{
    memset(sBox, 0, sizeof(sBox));
    CreateBoxCritter(&sBox[7], critter_world::kPlain, 23, 10, TRUE, 0x4455, 0, 0);
    // Not initialised here, so the byte comparison below relies on the conversion filling the
    // whole record.
    Critter expected;
    BoxCritterToCritter(&sBox[7], &expected);
    ShowCritterSummaryScreen(sBox, 7, 29, CB2_ReturnForTest, CRSS_MODE_BOX);
    ASSERT_NE(sCritterSummaryScreen, nullptr);
    EXPECT_EQ(memcmp(&sCritterSummaryScreen->currentCritter, &expected, sizeof(Critter)), 0);
    // Both sides of the comparison come from a conversion, so this ties the result to the level
    // given at creation.
    EXPECT_EQ(expected.level, 23);
}

// --- The running screen ---

class SummaryScene : public testing::Test
{
protected:
    void SetUp() override
    {
        summary_world::Install();
        sCritterSummaryScreen = nullptr;
        sCritterSkillsPrinterXpos = nullptr;
    }
};

// The pages run info, skills, moves without wrapping at either end, so a third press of right
// changes nothing and makes no sound. A acts differently on each page, which is why each page is
// reached by its own key sequence.
TEST_F(SummaryScene, KeysCloseOrTurnPagesAsTheirPageAllows)
{
    struct Case
    {
        const char *name;
        std::vector<u16> keys;
        bool closes;
        bool sound;   // on the last key
        u8 page;      // shown after the keys
    } cases[] = {
        {"B on the info page", {B_BUTTON}, true, false, CRSS_PAGE_INFO},
        {"B on the skills page", {DPAD_RIGHT, B_BUTTON}, true, false, CRSS_PAGE_SKILLS},
        {"B on the moves page", {DPAD_RIGHT, DPAD_RIGHT, B_BUTTON}, true, false, CRSS_PAGE_MOVES},
        {"A on the info page", {A_BUTTON}, true, true, CRSS_PAGE_INFO},
        {"A on the skills page", {DPAD_RIGHT, A_BUTTON}, false, false, CRSS_PAGE_SKILLS},
        {"A on the moves page", {DPAD_RIGHT, DPAD_RIGHT, A_BUTTON}, false, true, CRSS_PAGE_MOVES_INFO},
        {"right past the moves page", {DPAD_RIGHT, DPAD_RIGHT, DPAD_RIGHT}, false, false, CRSS_PAGE_MOVES},
        {"left on the info page", {DPAD_LEFT}, false, false, CRSS_PAGE_INFO},
        {"right then left", {DPAD_RIGHT, DPAD_LEFT}, false, true, CRSS_PAGE_INFO},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        SummaryRun run;
        run.keys = c.keys;
        RunSummary(run);
        // A screen that closed too early would leave keys unpressed and might still match the
        // checks that follow.
        EXPECT_EQ(run.keysPressed, c.keys.size());
        EXPECT_EQ(run.returned, c.closes);
        EXPECT_EQ(run.soundOnLastKey, c.sound);
        // After closing there is no working record left to ask for its page, so the page noted at
        // the close is used instead.
        EXPECT_EQ(c.closes ? run.pageAtClose : run.pageAfterKeys, c.page);
        if (c.closes)
        {
            EXPECT_TRUE(run.heapWhole);
            EXPECT_EQ(sCritterSummaryScreen, nullptr);
            EXPECT_EQ(sCritterSkillsPrinterXpos, nullptr);
        }
    }
}

TEST_F(SummaryScene, SteppingChangesTheIndexReadBackAfterExit)
{
    gPlayerParty[1] = summary_world::Egg();
    struct Case
    {
        const char *name;
        u8 cursor;
        std::vector<u16> keys;
        u8 index;
        // A cry is expected for the creature opened on and for each one stepped to, except the egg
        // at index 1. Down twice from 0 passes 0, 1 and 2 and gives 2 cries; starting on the egg
        // and going up gives 1. A press that cannot step adds none.
        u32 cries;
    } cases[] = {
        {"down onto the egg on the info page", 0, {DPAD_DOWN, B_BUTTON}, 1, 1},
        {"down twice", 0, {DPAD_DOWN, DPAD_DOWN, B_BUTTON}, 2, 2},
        {"down at the last index", 2, {DPAD_DOWN, B_BUTTON}, 2, 1},
        {"up at the first", 0, {DPAD_UP, B_BUTTON}, 0, 1},
        {"the skills page skips the egg", 0, {DPAD_RIGHT, DPAD_DOWN, B_BUTTON}, 2, 2},
        {"up from the egg", 1, {DPAD_UP, B_BUTTON}, 0, 1},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        // The list of heard cries is global, so it is emptied to count this run alone.
        summary_world::ForgetCries();
        SummaryRun run;
        run.cursor = c.cursor;
        run.keys = c.keys;
        RunSummary(run);
        ASSERT_TRUE(run.returned);
        EXPECT_EQ(GetLastViewedCritterIndex(), c.index);
        EXPECT_EQ(summary_world::gHeardCryKeys.size(), c.cries);
    }
}

TEST_F(SummaryScene, AnEggOrBadEggTurnsNoPagesAndHasNoCry)
{
    gPlayerParty[0] = summary_world::Egg();
    critter_world::Set(&gPlayerParty[1], CRITTER_FIELD_IS_BAD_EGG, 1);
    for (u8 cursor : {0, 1})
    {
        SCOPED_TRACE((int)cursor);
        summary_world::ForgetCries();
        SummaryRun run;
        run.cursor = cursor;
        run.lastIndex = 0;
        // For an ordinary creature the press of right would show the skills page before B closes
        // the screen; here the page at closing must still be the info page.
        run.keys = {DPAD_RIGHT, B_BUTTON};
        RunSummary(run);
        ASSERT_TRUE(run.returned);
        EXPECT_EQ(run.pageAtClose, CRSS_PAGE_INFO);
        EXPECT_TRUE(summary_world::gHeardCryKeys.empty());
    }
}

// Slots 0 to 3 hold moves 20 to 23, and two presses of down from slot 0 followed by A choose slot
// 2. The answer has to arrive both in GetMoveSlotToReplace and in the script variable, with the
// deleter's mode and without it.
TEST_F(SummaryScene, TheMoveChooserAnswersItsSlotThroughTheRealEntry)
{
    for (bool deleter : {false, true})
    {
        SCOPED_TRACE(deleter);
        for (u8 slot = 0; slot < 4; slot++)
            SetCritterMoveSlot(&gPlayerParty[0], (u16)(20 + slot), slot);
        // The first round leaves 2 here, which would let the second round pass without writing
        // anything.
        gSpecialVar_0x8005 = 0;
        SummaryRun run;
        run.mode = CRSS_MODE_SELECT_MOVE;
        run.deleter = deleter;
        run.keys = {DPAD_DOWN, DPAD_DOWN, A_BUTTON};
        RunSummary(run);
        ASSERT_TRUE(run.returned);
        EXPECT_TRUE(run.heapWhole);
        EXPECT_EQ(GetMoveSlotToReplace(), 2);
        EXPECT_EQ(gSpecialVar_0x8005, 2);
    }
}

// Every asset object of the screen zero-filled, as in a pack without them.
void ZeroPack()
{
    memset(sBgTempaltes, 0, sizeof(sBgTempaltes));
    memset(sWindowTemplates_Permanent_Bg1, 0, sizeof(sWindowTemplates_Permanent_Bg1));
    memset(sWindowTemplates_Permanent_Bg2, 0, sizeof(sWindowTemplates_Permanent_Bg2));
    memset(sWindowTemplates_Info, 0, sizeof(sWindowTemplates_Info));
    memset(sWindowTemplates_Skills, 0, sizeof(sWindowTemplates_Skills));
    memset(sWindowTemplates_Moves, 0, sizeof(sWindowTemplates_Moves));
    memset(sWindowTemplates_Dummy, 0, sizeof(sWindowTemplates_Dummy));
    memset(sLevelNickTextColors, 0, sizeof(sLevelNickTextColors));
    memset(sPrintMoveTextColors, 0, sizeof(sPrintMoveTextColors));
    memset(gSummaryScreen_Bg_Pal, 0, sizeof(gSummaryScreen_Bg_Pal));
    memset(gSummaryScreen_Bg_Gfx, 0, sizeof(gSummaryScreen_Bg_Gfx));
    // The loop variable is a plain pointer, so sizeof cannot give the size of a map; the capacity
    // the maps share is used instead.
    for (u32 *map : {sBgTilemap_MovesPage, sBgTilemap_MovesInfoPage, gSummaryScreen_PageEgg_Tilemap,
                     gSummaryScreen_PageMoves_Tilemap, gSummaryScreen_PageMovesInfo_Tilemap,
                     gSummaryScreen_PageInfo_Tilemap, gSummaryScreen_PageSkills_Tilemap})
        memset(map, 0, SUMMARY_TILEMAP_CAPACITY);
    memset(gAbilityNames, 0, sizeof(gAbilityNames));
    // Zeroing these tables leaves null pointers rather than pointers to empty texts, so the pages
    // must cope with a string that is not there.
    memset(gAbilityDescriptionPointers, 0, sizeof(gAbilityDescriptionPointers));
    memset(gNatureNamePointers, 0, sizeof(gNatureNamePointers));
    memset(gMoveDescriptionPointers, 0, sizeof(gMoveDescriptionPointers));
    for (u8 *text : {gText_CritterSum_Met, gText_CritterSum_Hatched, gText_CritterSum_MetInATrade,
                     gText_CritterSum_EggOrigin_DayCare, gText_CritterSum_PageName_CritterInfo})
        memset(text, 0, SUMMARY_TEXT_CAPACITY);
    // The sprites' graphics, attributes, animations and movement tables.
    memset(sStarObjTiles, 0, sizeof(sStarObjTiles));
    memset(sCritterpoxIconObjTiles, 0, sizeof(sCritterpoxIconObjTiles));
    memset(sMoveSelectionCursorTiles_Left, 0, sizeof(sMoveSelectionCursorTiles_Left));
    memset(sMoveSelectionCursorTiles_Right, 0, sizeof(sMoveSelectionCursorTiles_Right));
    memset(gSummaryScreen_StatusAilmentIcon_Gfx, 0, sizeof(gSummaryScreen_StatusAilmentIcon_Gfx));
    memset(gSummaryScreen_HpBar_Gfx, 0, sizeof(gSummaryScreen_HpBar_Gfx));
    memset(gSummaryScreen_ExpBar_Gfx, 0, sizeof(gSummaryScreen_ExpBar_Gfx));
    // Again only pointers are at hand; each palette is cleared for 16 colours of 2 bytes, 32 bytes
    // in all.
    for (u16 *palette : {sStarObjPal, sCritterpoxIconObjPal, sCritterMarkingSpritePalette, sMoveSelectionCursorPals,
                         gSummaryScreen_StatusAilmentIcon_Pal, gSummaryScreen_HpExpBar_Pal,
                         sCritterSummary_HpBarPalYellow, sCritterSummary_HpBarPalRed})
        memset(palette, 0, 16 * sizeof(u16));
    memset(sSummarySpriteOamData, 0, sizeof(sSummarySpriteOamData));
    memset(sSummarySpriteAnimCmds, 0, sizeof(sSummarySpriteAnimCmds));
    memset(sCritterPicBounceYDelta_Under60, 0, sizeof(sCritterPicBounceYDelta_Under60));
    memset(sEggPicShakeXDelta_AlmostReadyToHatch, 0, sizeof(sEggPicShakeXDelta_AlmostReadyToHatch));
    memset(sMultiBattlePartyOrder, 0, sizeof(sMultiBattlePartyOrder));
}

TEST_F(SummaryScene, EachModeOpensPagesAndClosesOnAZeroPackAndZeroRecords)
{
    ZeroPack();
    for (u8 i = 0; i < 3; i++)
        ZeroCritterData(&gPlayerParty[i]);
    memset(sBox, 0, sizeof(sBox));
    gEnemyParty[0] = gPlayerParty[0];
    // The keys step and turn to the moves page, where A enters the move detail page. The first B
    // only leaves that page, the two presses of left go back to the info page, and the last B
    // closes the screen.
    const std::vector<u16> pages = {DPAD_DOWN, DPAD_UP, DPAD_RIGHT, DPAD_DOWN, DPAD_RIGHT,
                                    A_BUTTON, B_BUTTON, DPAD_LEFT, DPAD_LEFT, B_BUTTON};
    // The loop relies on CRSS_MODE_BOX being the highest of the mode values.
    for (u8 mode = CRSS_MODE_NORMAL; mode <= CRSS_MODE_BOX; mode++)
    {
        SCOPED_TRACE((int)mode);
        SummaryRun run;
        run.mode = mode;
        run.list = mode == CRSS_MODE_BOX ? (void *)sBox : mode == CRSS_MODE_TRADE ? (void *)gEnemyParty
                                                                                  : gPlayerParty;
        // The two move choosing modes open on the move detail page, where the page sequence does
        // not apply, and a single B ends them.
        run.keys = mode == CRSS_MODE_SELECT_MOVE || mode == CRSS_MODE_FORGET_MOVE ? std::vector<u16>{B_BUTTON} : pages;
        run.deleter = mode == CRSS_MODE_FORGET_MOVE;
        RunSummary(run);
        EXPECT_EQ(run.keysPressed, run.keys.size());
        EXPECT_TRUE(run.returned);
        EXPECT_TRUE(run.heapWhole);
    }
}

}   // namespace
