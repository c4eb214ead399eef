// The professor's PC: the creature index counts and the rating by count.
#include "item/prof_pc.h"

#include "critter/critterdex.h"
#include "gfx/field_message_box.h"
#include "script/event_data.h"

// Answers a script's questions about the creature index and picks the rating text for a caught
// count. Everything passes through script variables: the count query reads 0x8004 as a selector
// and leaves its totals in 0x8005 and 0x8006, while the rating query reads 0x8004 as the count
// itself. A script that uses both therefore has to load 0x8004 again in between.
// gSpecialVar_Result tells the script whether the index was judged complete.
PC_ASSET_DATA(u8, CritterdexRating_Text_LessThan10, PROF_PC_TEXT_CAPACITY);
PC_ASSET_DATA(u8, CritterdexRating_Text_LessThan20, PROF_PC_TEXT_CAPACITY);
PC_ASSET_DATA(u8, CritterdexRating_Text_LessThan30, PROF_PC_TEXT_CAPACITY);
PC_ASSET_DATA(u8, CritterdexRating_Text_LessThan40, PROF_PC_TEXT_CAPACITY);
PC_ASSET_DATA(u8, CritterdexRating_Text_LessThan50, PROF_PC_TEXT_CAPACITY);
PC_ASSET_DATA(u8, CritterdexRating_Text_LessThan60, PROF_PC_TEXT_CAPACITY);
PC_ASSET_DATA(u8, CritterdexRating_Text_LessThan70, PROF_PC_TEXT_CAPACITY);
PC_ASSET_DATA(u8, CritterdexRating_Text_LessThan80, PROF_PC_TEXT_CAPACITY);
PC_ASSET_DATA(u8, CritterdexRating_Text_LessThan90, PROF_PC_TEXT_CAPACITY);
PC_ASSET_DATA(u8, CritterdexRating_Text_LessThan100, PROF_PC_TEXT_CAPACITY);
PC_ASSET_DATA(u8, CritterdexRating_Text_LessThan110, PROF_PC_TEXT_CAPACITY);
PC_ASSET_DATA(u8, CritterdexRating_Text_LessThan120, PROF_PC_TEXT_CAPACITY);
PC_ASSET_DATA(u8, CritterdexRating_Text_LessThan130, PROF_PC_TEXT_CAPACITY);
PC_ASSET_DATA(u8, CritterdexRating_Text_LessThan140, PROF_PC_TEXT_CAPACITY);
PC_ASSET_DATA(u8, CritterdexRating_Text_LessThan150, PROF_PC_TEXT_CAPACITY);
PC_ASSET_DATA(u8, CritterdexRating_Text_Complete, PROF_PC_TEXT_CAPACITY);

// The event-only species: a count of 150 that holds it is not complete.
#define SPECIES_EVENT_ONLY 151
#define RATING_COUNT_COMPLETE 151
#define RATING_COUNT_WITH_EVENT_ONLY 150

// Indexed by count / 10, so the order matters: entry n serves counts n * 10 to n * 10 + 9, and the
// last entry ends at 149.
static const u8 *const sRatingTexts[] = {
    CritterdexRating_Text_LessThan10,  CritterdexRating_Text_LessThan20,  CritterdexRating_Text_LessThan30,
    CritterdexRating_Text_LessThan40,  CritterdexRating_Text_LessThan50,  CritterdexRating_Text_LessThan60,
    CritterdexRating_Text_LessThan70,  CritterdexRating_Text_LessThan80,  CritterdexRating_Text_LessThan90,
    CritterdexRating_Text_LessThan100, CritterdexRating_Text_LessThan110, CritterdexRating_Text_LessThan120,
    CritterdexRating_Text_LessThan130, CritterdexRating_Text_LessThan140, CritterdexRating_Text_LessThan150,
};
// The complete text is returned by name and is not in the table, hence one entry fewer.
static_assert(sizeof(sRatingTexts) / sizeof(sRatingTexts[0]) == CRITTERDEX_RATING_TEXT_COUNT - 1);

// The return value is the national index's enabled state, not a count; the counts go out through
// the variables.
u16 GetCritterdexCount(void)
{
    if (gSpecialVar_0x8004 == 0)
    {
        gSpecialVar_0x8005 = GetVardaCritterdexCount(FLAG_GET_SEEN);
        gSpecialVar_0x8006 = GetVardaCritterdexCount(FLAG_GET_CAUGHT);
    }
    else
    {
        gSpecialVar_0x8005 = GetNationalCritterdexCount(FLAG_GET_SEEN);
        gSpecialVar_0x8006 = GetNationalCritterdexCount(FLAG_GET_CAUGHT);
    }
    return IsNationalCritterdexEnabled();
}

// Example: 47 / 10 is 4, which gives the LessThan50 text.
const u8 *GetProfEldersRatingMessageByCount(u16 count)
{
    gSpecialVar_Result = 0;
    if (count < RATING_COUNT_WITH_EVENT_ONLY)
        return sRatingTexts[count / 10];
    if (count == RATING_COUNT_WITH_EVENT_ONLY)
    {
        // With 150 caught including the event-only species, one ordinary species is still missing,
        // so the result stays 0.
        if (GetSetCritterdexFlag(SpeciesToNationalCritterdexNum(SPECIES_EVENT_ONLY), FLAG_GET_CAUGHT))
            return CritterdexRating_Text_LessThan150;
        gSpecialVar_Result = 1;
        return CritterdexRating_Text_Complete;
    }
    if (count == RATING_COUNT_COMPLETE)
    {
        gSpecialVar_Result = 1;
        return CritterdexRating_Text_Complete;
    }
    // A count above 151 ends here with result 0 and does not reach the table.
    return CritterdexRating_Text_LessThan10;
}

u16 GetProfEldersRatingMessage(void)
{
    ShowFieldMessage(GetProfEldersRatingMessageByCount(gSpecialVar_0x8004));
    return 0;
}
