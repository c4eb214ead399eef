// Tests of the size records: size values from individual values and
// personality, the size table's rows, the shown sizes, the compare specials
// with their records, and the gift ribbons.
#include <gtest/gtest.h>

#include "constants/characters.h"
#include "gfx/string_util.h"
#include "script/critter_size_record.h"
#include "specials_support.h"

using namespace orvane_test;

namespace {

// At height 100 the size equals ten times the row's base plus its share, so the expected figures
// can be worked out by hand; half that height for the second species halves the sizes.
constexpr u16 kHornaxHeight = 100;
constexpr u16 kFlopfinHeight = 50;
// In decimal 35994, which falls in row 8 (from 32000) with 3994 left over: 180 + 3994 / 9 = 623,
// times 100 / 10 is 6230, shown as 245.2.
constexpr u16 kSampleValue = 0x8C9A;   // of the sample creature below

// Fills the global tables that the size code reads with small, regular data, so each expected size
// follows from the row formula in SetUp. A test may overwrite a table freely, since SetUp writes
// it again before the next one.
class CritterSizeRecordTest : public SpecialsTest
{
protected:
    void SetUp() override
    {
        SpecialsTest::SetUp();
        // Row i starts at 4000 i and grows by one per i + 1 from 100 + 10 i.
        for (u16 i = 0; i < BIG_CRITTER_SIZE_ROWS; i++)
            sBigCritterSizeTable[i] = BigCritterSizeRow{(u16)(100 + 10 * i), (u8)(i + 1), (u16)(4000 * i)};
        memset(sSpeciesToNationalCritterdexNum, 0, sizeof(sSpeciesToNationalCritterdexNum));
        // The species table is indexed from 0 by species less one. Mapping each species to its own
        // number lets the heights below be stored under the species constants.
        sSpeciesToNationalCritterdexNum[SPECIES_HORNAX - 1] = SPECIES_HORNAX;
        sSpeciesToNationalCritterdexNum[SPECIES_FLOPFIN - 1] = SPECIES_FLOPFIN;
        gCritterdexEntries[SPECIES_HORNAX].height = kHornaxHeight;
        gCritterdexEntries[SPECIES_FLOPFIN].height = kFlopfinHeight;
        const u8 point[] = {CHAR_PERIOD, EOS};
        memcpy(gText_DecimalPoint, point, sizeof(point));
        const u8 name[] = {CHAR_A + 7, CHAR_A + 14, EOS};
        memcpy(gSpeciesNames[SPECIES_HORNAX], name, sizeof(name));
    }
    void TearDown() override
    {
        // These tables are globals that outlive the fixture, so whatever a test left in them is
        // cleared here, including the ribbon fields that just one test sets.
        memset(sBigCritterSizeTable, 0, sizeof(sBigCritterSizeTable));
        memset(sGiftRibbonsCritterDataIds, 0, sizeof(sGiftRibbonsCritterDataIds));
        memset(gText_DecimalPoint, 0, sizeof(gText_DecimalPoint));
        memset(sSpeciesToNationalCritterdexNum, 0, sizeof(sSpeciesToNationalCritterdexNum));
        memset(gCritterdexEntries, 0, sizeof(gCritterdexEntries));
        memset(gSpeciesNames[SPECIES_HORNAX], 0, sizeof(gSpeciesNames[SPECIES_HORNAX]));
        SpecialsTest::TearDown();
    }

    // A creature of the species with the given individual values (hp,
    // attack, defence, speed, sp. attack, sp. defence) and personality.
    u8 AddSized(u16 species, const u8 (&ivs)[6], u32 personality)
    {
        // The count before the creature is made is the index of the first free slot, which holds
        // as long as the party has no gaps. Callers must leave room for one more.
        u8 slot = CalculatePlayerPartyCount();
        CreateCritter(&gPlayerParty[slot], species, 10, 0, TRUE, personality, OT_ID_PLAYER_ID, 0);
        // Relies on the six individual value fields having consecutive ids from the HP one, in the
        // order hp, attack, defence, speed, sp. attack, sp. defence.
        for (int i = 0; i < 6; i++)
            SetField<u8>(slot, CRITTER_FIELD_HP_IV + i, ivs[i]);
        CalculatePlayerPartyCount();
        return slot;
    }

    // The size value depends on the individual values and the personality but not on the species,
    // so a sample of either species has kSampleValue.
    u8 AddSample(u16 species = SPECIES_HORNAX)
    {
        return AddSized(species, {13, 31, 10, 7, 18, 5}, 0x0000ABCD);
    }

    // The game text of a shown size, e.g. "245.2".
    static std::vector<u8> Shown(const char *ascii)
    {
        // Takes digits and periods only, as any other character would be turned into an unrelated
        // code. The digits' codes must follow CHAR_0 in order.
        std::vector<u8> out;
        for (const char *c = ascii; *c != 0; c++)
            out.push_back(*c == '.' ? (u8)CHAR_PERIOD : (u8)(CHAR_0 + (*c - '0')));
        out.push_back(EOS);
        return out;
    }

    static bool Holds(const u8 *text, const char *ascii)
    {
        // The end mark is compared too, so a longer text that merely starts with the wanted one
        // does not match. The text's buffer must hold at least that many bytes.
        std::vector<u8> want = Shown(ascii);
        return memcmp(text, want.data(), want.size()) == 0;
    }
};

TEST_F(CritterSizeRecordTest, SizeValueMixesIndividualValuesAndPersonality)
{
    struct Case
    {
        u8 ivs[6];
        u32 personality;
        u16 value;
    };
    // The first case by hand: the high byte is (15 ^ 10) * 13 = 0x41, xor the personality's low
    // byte 0xCD, giving 0x8C; the low byte is (2 ^ 5) * 7 = 0x31, xor the next byte 0xAB, giving
    // 0x9A. With all individual values 0 the personality's two low bytes remain, swapped.
    const Case cases[] = {
        {{13, 31, 10, 7, 18, 5}, 0x0000ABCD, kSampleValue},   // only the low four bits of each count
        {{0, 0, 0, 0, 0, 0}, 0x12345678, 0x7856},
        {{15, 15, 0, 15, 15, 0}, 0, 0xE1E1},
    };
    for (const Case &c : cases)
    {
        ZeroPlayerPartyCritters();
        u8 slot = AddSized(SPECIES_HORNAX, c.ivs, c.personality);
        EXPECT_EQ(GetCritterSizeHash(&gPlayerParty[slot]), c.value) << c.personality;
    }
}

TEST_F(CritterSizeRecordTest, RowsAndSizesFollowTheTable)
{
    struct Case
    {
        u16 value;
        u8 row;
        u32 size;
    };
    // A row reaches up to the next row's start, so 3999 is still row 0 and 4000 is row 1.
    // Divisions drop the remainder: 55999 leaves 3999 in row 13, 3999 / 14 = 285, and 230 + 285 =
    // 515 gives 5150.
    const Case cases[] = {
        {0, 0, 1000},                                     // 100 x 100 / 10
        {3999, 0, 100 * (100 + 3999) / 10},               //
        {4000, 1, 1100},                                  //
        {kSampleValue, 8, 100 * (180 + 3994 / 9) / 10},   //
        {55999, 13, 100 * (230 + 3999 / 14) / 10},        //
        {56000, 15, 0},                                   // beyond the rows: the tail, which wraps below it
        {65535, 15, 100 * (1700 + 25) / 10},              //
    };
    for (const Case &c : cases)
    {
        EXPECT_EQ(TranslateBigCritterSizeTableIndex(c.value), c.row) << c.value;
        u32 size = GetCritterSize(SPECIES_HORNAX, c.value);
        // A size of 0 in a case means that just its row is checked.
        if (c.size != 0)
        {
            EXPECT_EQ(size, c.size) << c.value;
        }
    }
    EXPECT_EQ(GetCritterSize(SPECIES_FLOPFIN, 4000), 550u);
    // A divisor of 0 counts as 1.
    sBigCritterSizeTable[1].divisor = 0;
    // Value 4010 is 10 past row 1's start; divided by 1 it stays 10, and 110 + 10 = 120 gives
    // 1200.
    EXPECT_EQ(GetCritterSize(SPECIES_HORNAX, 4010), 100u * (110 + 10) / 10);
}

TEST_F(CritterSizeRecordTest, ShownSizesHaveOneDecimal)
{
    struct Case
    {
        u32 size;
        const char *shown;
    };
    // The shown number is the size divided by 25.4, cut and not rounded to one decimal: 1000 gives
    // 39.37 and shows 39.3, 12 gives 0.47 and shows 0.4.
    const Case cases[] = {
        {0, "0.0"},
        {254, "10.0"},
        {6230, "245.2"},
        {1000, "39.3"},
        {12, "0.4"},
        {25400000, "1000000.0"},
    };
    for (const Case &c : cases)
    {
        u8 text[20];
        // The filler makes sure that the end mark Holds looks for was written by the formatter and
        // was not in the buffer already.
        memset(text, 0x77, sizeof(text));
        FormatCritterSizeRecord(text, c.size);
        EXPECT_TRUE(Holds(text, c.shown)) << c.size;
    }
}

TEST_F(CritterSizeRecordTest, ComparingKeepsTheBiggerAndShowsBoth)
{
    u8 slot = AddSample();
    struct Case
    {
        const char *name;
        u16 record;
        u16 answer;
        u16 recordAfter;
        const char *oldShown;
    };
    // The records stand for sizes 6230, 6240 and 4020 against the sample's 6230. Record 35999 is
    // only 5 above the sample's value, but 3999 / 9 = 444 is one step more than 443, enough to
    // count as bigger.
    const Case cases[] = {
        {"equal", kSampleValue, SIZE_EQUAL, kSampleValue, "245.2"},
        {"smaller", 35999, SIZE_SMALLER, 35999, "245.6"},
        {"bigger", 34000, SIZE_RECORD_BROKEN, kSampleValue, "158.2"},
    };
    for (const Case &c : cases)
    {
        VarSet(VAR_HORNAX_SIZE_RECORD, c.record);
        // The same variable carries the slot in and the answer out, so it has to be set again
        // before each call.
        gSpecialVar_Result = slot;
        RunSpecial(120);
        EXPECT_EQ(gSpecialVar_Result, c.answer) << c.name;
        EXPECT_EQ(VarGet(VAR_HORNAX_SIZE_RECORD), c.recordAfter) << c.name;
        // The second string holds the size of the creature shown, the third the record as it was
        // before the call, even when that record has just been broken.
        EXPECT_TRUE(Holds(gStringVar2, "245.2")) << c.name;
        EXPECT_TRUE(Holds(gStringVar3, c.oldShown)) << c.name;
    }
}

TEST_F(CritterSizeRecordTest, ComparingRefusesOtherSlotsSpeciesAndEggs)
{
    AddSample();                  // slot 0: the first species
    AddSample(SPECIES_FLOPFIN);   // slot 1: the second
    u8 egg = AddSample();         // slot 2: an egg of the first
    SetField<u8>(egg, CRITTER_FIELD_IS_EGG, 1);
    struct Case
    {
        u16 special, slot, answer;
    };
    // Special 120 asks for the first species and 122 for the second. Slots past the party's six
    // are invalid, while slot 3, which is empty, counts as the wrong species. The case that breaks
    // a record must stay last, because the records are reset on each pass and are read after the
    // loop.
    const Case cases[] = {
        {120, 6, SIZE_SLOT_INVALID},
        {120, 0xFFFF, SIZE_SLOT_INVALID},
        {120, 1, SIZE_NOT_SPECIES},
        {120, 2, SIZE_NOT_SPECIES},
        {120, 3, SIZE_NOT_SPECIES},
        {122, 0, SIZE_NOT_SPECIES},
        {122, 1, SIZE_RECORD_BROKEN},
    };
    for (const Case &c : cases)
    {
        VarSet(VAR_HORNAX_SIZE_RECORD, 0);
        VarSet(VAR_FLOPFIN_SIZE_RECORD, 0);
        gSpecialVar_Result = c.slot;
        RunSpecial(c.special);
        EXPECT_EQ(gSpecialVar_Result, c.answer) << c.special << " slot " << c.slot;
    }
    EXPECT_EQ(VarGet(VAR_FLOPFIN_SIZE_RECORD), kSampleValue);
    EXPECT_EQ(VarGet(VAR_HORNAX_SIZE_RECORD), 0);
}

TEST_F(CritterSizeRecordTest, RecordInfoShowsTheRecordAndTheSpecies)
{
    VarSet(VAR_HORNAX_SIZE_RECORD, 0);   // no record yet still shows a size
    // Value 0 is row 0's start: 100 x 100 / 10 = 1000, shown as 39.3.
    RunSpecial(119);
    EXPECT_TRUE(Holds(gStringVar3, "39.3"));
    EXPECT_EQ(StringCompare(gStringVar1, gSpeciesNames[SPECIES_HORNAX]), 0);
    VarSet(VAR_FLOPFIN_SIZE_RECORD, kSampleValue);
    RunSpecial(121);
    // Half the first species' height: 50 x 623 / 10 = 3115, which shows as 122.6.
    EXPECT_TRUE(Holds(gStringVar3, "122.6"));
    InitHornaxSizeRecord();
    InitFlopfinSizeRecord();
    EXPECT_EQ(VarGet(VAR_FLOPFIN_SIZE_RECORD), 0);
}

TEST_F(CritterSizeRecordTest, AZeroTableStillAnswers)
{
    memset(sBigCritterSizeTable, 0, sizeof(sBigCritterSizeTable));
    u8 slot = AddSample();
    // With every row starting at 0 no value lies below a row's start, so the search runs off the
    // end and answers the row count. The values around 65510 straddle the start of the tail, where
    // 65535 is 25 in.
    for (u16 value : {(u16)0, (u16)1, kSampleValue, (u16)65509, (u16)65510, (u16)65535})
    {
        EXPECT_EQ(TranslateBigCritterSizeTableIndex(value), BIG_CRITTER_SIZE_ROWS) << value;
        u8 text[20];
        FormatCritterSizeRecord(text, GetCritterSize(SPECIES_HORNAX, value));
    }
    VarSet(VAR_HORNAX_SIZE_RECORD, 0);
    gSpecialVar_Result = slot;
    RunSpecial(120);
    EXPECT_NE(gSpecialVar_Result, SIZE_SLOT_INVALID);
    // The text is not compared here or below; the calls only have to return with an empty table
    // and then with a zeroed decimal point.
    RunSpecial(119);
    memset(gText_DecimalPoint, 0, sizeof(gText_DecimalPoint));
    RunSpecial(119);
}

TEST_F(CritterSizeRecordTest, GiftRibbonsAreStoredAndGivenToThePartyOfGifts0To6)
{
    const u8 fields[GIFT_RIBBON_FIELDS] = {
        CRITTER_FIELD_MARINE_RIBBON, CRITTER_FIELD_LAND_RIBBON, CRITTER_FIELD_SKY_RIBBON,
        CRITTER_FIELD_COUNTRY_RIBBON, CRITTER_FIELD_NATIONAL_RIBBON, CRITTER_FIELD_EARTH_RIBBON,
        CRITTER_FIELD_SPECIES,   // no ribbon field
    };
    memcpy(sGiftRibbonsCritterDataIds, fields, sizeof(fields));
    u8 holder = AddToParty(critter_world::kPlain);
    u8 egg = AddToParty(critter_world::kPlain);
    SetField<u8>(egg, CRITTER_FIELD_IS_EGG, 1);
    struct Case
    {
        const char *name;
        u8 index, ribbon;
        bool stored, given;
    };
    // Storing and giving have separate limits: gifts 0 to 10 with ribbons up to 64 are stored, but
    // only gifts 0 to 6 whose table entry is a ribbon field reach the party and set the flag.
    const Case cases[] = {
        {"gift 0", 0, 5, true, true},
        {"gift 5, ribbon 64", 5, 64, true, true},
        {"ribbon 65", 1, 65, false, false},
        {"gift 7", 7, 3, true, false},
        {"gift 10", 10, 9, true, false},
        {"gift 11", 11, 9, false, false},
        {"gift 6 names no ribbon field", 6, 2, true, false},
    };
    for (const Case &c : cases)
    {
        // The filler differs from every ribbon number used, so a stored ribbon and an untouched
        // array can be told apart.
        memset(gSaveBlock1Ptr->giftRibbons, 0xEE, sizeof(gSaveBlock1Ptr->giftRibbons));
        FlagClear(FLAG_SYS_RIBBON_GET);
        u8 before[sizeof(gSaveBlock1Ptr->giftRibbons)];
        memcpy(before, gSaveBlock1Ptr->giftRibbons, sizeof(before));
        GiveGiftRibbonToParty(c.index, c.ribbon);
        if (c.stored)
        {
            EXPECT_EQ(gSaveBlock1Ptr->giftRibbons[c.index], c.ribbon) << c.name;
        }
        else
        {
            // The whole array is compared, since a refused index such as 11 has no entry of its
            // own to look at.
            EXPECT_EQ(memcmp(before, gSaveBlock1Ptr->giftRibbons, sizeof(before)), 0) << c.name;
        }
        EXPECT_EQ(FlagGet(FLAG_SYS_RIBBON_GET), c.given) << c.name;
        if (c.given)
        {
            EXPECT_EQ(Field(holder, fields[c.index]), 1u) << c.name;
            EXPECT_EQ(Field(egg, fields[c.index]), 0u) << c.name;
        }
    }
    // Gift 6 pointed at the species field, so a write through it would show here. The land ribbon
    // belongs to gift 1, whose ribbon 65 was refused.
    EXPECT_EQ(Field(holder, CRITTER_FIELD_SPECIES), critter_world::kPlain);
    EXPECT_EQ(Field(holder, CRITTER_FIELD_LAND_RIBBON), 0u);
}

}   // namespace
