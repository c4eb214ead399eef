// Tests of the professor's PC: the rating text and result by caught count
// (with the event-only species at 150), the rating shown as a field message
// and the creature index counts handed to the script.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "critter/critterdex.h"
#include "gfx/field_message_box.h"
#include "gfx/task.h"
#include "item/prof_pc.h"
#include "item_world.h"
#include "script/event_data.h"

namespace {

// Serves both as the species and as its national number, which are equal through the table entry
// made in SetUp.
constexpr u16 kEventOnlySpecies = 151;

// Text i is for the counts from 10 x i to 10 x i + 9, up to text 14 for 140 to 149; text 15 is the
// complete one.
u8 *const kRatings[CRITTERDEX_RATING_TEXT_COUNT] = {
    CritterdexRating_Text_LessThan10,  CritterdexRating_Text_LessThan20,  CritterdexRating_Text_LessThan30,
    CritterdexRating_Text_LessThan40,  CritterdexRating_Text_LessThan50,  CritterdexRating_Text_LessThan60,
    CritterdexRating_Text_LessThan70,  CritterdexRating_Text_LessThan80,  CritterdexRating_Text_LessThan90,
    CritterdexRating_Text_LessThan100, CritterdexRating_Text_LessThan110, CritterdexRating_Text_LessThan120,
    CritterdexRating_Text_LessThan130, CritterdexRating_Text_LessThan140, CritterdexRating_Text_LessThan150,
    CritterdexRating_Text_Complete,
};

class ProfPcTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        item_world::Install();
        for (int i = 0; i < CRITTERDEX_RATING_TEXT_COUNT; i++)
        {
            // Each text gets its own number, so showing the wrong one is noticed. The EOS fill
            // ends it whatever its length.
            std::vector<u8> text = orvane_test::Text(("RATING " + std::to_string(i)).c_str());
            memset(kRatings[i], EOS, PROF_PC_TEXT_CAPACITY);
            memcpy(kRatings[i], text.data(), text.size());
        }
        memset(sSpeciesToNationalCritterdexNum, 0, sizeof(sSpeciesToNationalCritterdexNum));
        // Species 151 stands at national number 151, as in the game's data.
        sSpeciesToNationalCritterdexNum[kEventOnlySpecies - 1] = kEventOnlySpecies;
    }
    // The table is global and outlives the test, so the entry is taken out again.
    void TearDown() override { memset(sSpeciesToNationalCritterdexNum, 0, sizeof(sSpeciesToNationalCritterdexNum)); }

    // Sets both flags, because the test of the counts expects 200, which is marked through here
    // alone, among the seen as well as the caught.
    static void Catch(u16 nationalNum)
    {
        GetSetCritterdexFlag(nationalNum, FLAG_SET_SEEN);
        GetSetCritterdexFlag(nationalNum, FLAG_SET_CAUGHT);
    }
};

TEST_F(ProfPcTest, TheRatingFollowsTheCountAndTheEventOnlySpeciesKeeps150FromComplete)
{
    struct Case
    {
        u16 count;
        bool eventOnlyCaught;
        int text;   // index into kRatings
        u16 result;
    };
    // The event-only species does not count towards 150: with it, a count of 150 means 149 others,
    // so text 14 and result 0. Without it 150 is complete, and 151 is complete either way. Counts
    // above 151 fall back to text 0.
    const Case cases[] = {
        {0, false, 0, 0},    {9, false, 0, 0},     {10, false, 1, 0},  {149, false, 14, 0},
        {150, false, 15, 1}, {150, true, 14, 0},   {149, true, 14, 0}, {151, false, 15, 1},
        {151, true, 15, 1},  {152, false, 0, 0},   {386, false, 0, 0}, {95, false, 9, 0},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.count << (c.eventOnlyCaught ? " with" : " without"));
        // SetUp runs once for the whole test, so a flag set by one case has to be cleared before
        // the next.
        memset(&gSaveBlock2Ptr->critterdex, 0, sizeof(gSaveBlock2Ptr->critterdex));
        if (c.eventOnlyCaught)
            Catch(kEventOnlySpecies);
        // A value that no case expects, so a result of 0 has to be written and cannot be left
        // over.
        gSpecialVar_Result = 0xFFFF;
        // Compares addresses, not characters: the function must return the text itself.
        EXPECT_EQ(GetProfEldersRatingMessageByCount(c.count), kRatings[c.text]);
        EXPECT_EQ(gSpecialVar_Result, c.result);
    }
}

TEST_F(ProfPcTest, TheRatingSpecialShowsTheTextForTheScriptsCount)
{
    ResetTasks();
    InitFieldMessageBox();
    // No flag is set in this test, so this is the case of 151 without the event-only species: the
    // complete text and result 1.
    gSpecialVar_0x8004 = 151;
    EXPECT_EQ(GetProfEldersRatingMessage(), 0);
    EXPECT_EQ(gSpecialVar_Result, 1);
    EXPECT_FALSE(IsFieldMessageBoxHidden());
    // Both are cut at EOS, since what follows it in the buffers does not matter.
    EXPECT_EQ(orvane_test::UpToEos(gStringVar4), orvane_test::UpToEos(CritterdexRating_Text_Complete));
    HideFieldMessageBox();
}

TEST_F(ProfPcTest, TheCountsSpecialFillsSeenAndCaughtOfTheChosenIndex)
{
    // Regional numbers 1-5 seen, 1-3 caught; national 200 and 201 seen,
    // 200 caught.
    for (u16 n = 1; n <= 5; n++)
        GetSetCritterdexFlag(n, FLAG_SET_SEEN);
    for (u16 n : {1, 2, 3, 200})
        Catch(n);
    GetSetCritterdexFlag(201, FLAG_SET_SEEN);
    struct Case
    {
        u16 which;
        bool national;
        u16 seen, caught;
    };
    // Index 0 counts the regional numbers only: 5 seen, 3 caught. Index 1 adds 200 and 201 to the
    // seen and 200 to the caught, for 7 and 4. The national mode changes the return value but
    // neither count.
    for (const Case &c : {Case{0, false, 5, 3}, Case{1, false, 7, 4}, Case{0, true, 5, 3}, Case{1, true, 7, 4}})
    {
        SCOPED_TRACE(testing::Message() << c.which << (c.national ? " national" : " regional"));
        if (c.national)
            EnableNationalCritterdex();
        else
            DisableNationalCritterdex();
        gSpecialVar_0x8004 = c.which;
        gSpecialVar_0x8005 = gSpecialVar_0x8006 = 0xFFFF;
        EXPECT_EQ(GetCritterdexCount(), c.national ? 1 : 0);
        EXPECT_EQ(gSpecialVar_0x8005, c.seen);
        EXPECT_EQ(gSpecialVar_0x8006, c.caught);
    }
    // The last case leaves the national mode on, so it is switched off for later tests.
    DisableNationalCritterdex();
}

}   // namespace
