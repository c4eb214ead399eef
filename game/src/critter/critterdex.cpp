// The creature index flags and numbering. The seen flag is kept in three
// copies (two in SaveBlock1, one in SaveBlock2) that must all agree.
#include "critter/critterdex.h"

#include "script/event_data.h"
#include "system/save.h"
#include "critter/critter_info.h"

// Keeps the seen and caught bits in the save blocks and converts between species, national and
// Corran numbers. Flag calls end in DexScreen_GetSetCritterdexFlag, which reads or writes
// according to the case id and first turns a species into a national number when asked. The counts
// and completion checks walk ranges of numbers through the same call. Each conversion table gives
// one direction by index, and FindInTable searches it for the other, with 0 as the result for no
// match.
#define SPECIES_TABLE_COUNT 411   // species 1-411

PC_ASSET_DATA(u16, sSpeciesToNationalCritterdexNum, SPECIES_TABLE_COUNT);
PC_ASSET_DATA(u16, sSpeciesToCorranCritterdexNum, SPECIES_TABLE_COUNT);
PC_ASSET_DATA(u16, sCorranToNationalOrder, SPECIES_TABLE_COUNT);
PC_ASSET_DATA(CritterdexEntry, gCritterdexEntries, NATIONAL_CRITTERDEX_COUNT + 1);
PC_ASSET_ADDRS(gCritterdexEntries, offsetof(CritterdexEntry, description), sizeof(CritterdexEntry));
PC_ASSET_ADDRS(gCritterdexEntries, offsetof(CritterdexEntry, unusedDescription), sizeof(CritterdexEntry));

static bool IsBitSet(const u8 *flags, u16 index)
{
    // The bit index is the number minus 1: number 10 has index 9, which is bit 1 of byte 1.
    return (flags[index / 8] >> (index % 8)) & 1;
}

static void SetBit(u8 *flags, u16 index)
{
    flags[index / 8] |= 1 << (index % 8);
}

bool8 DexScreen_GetSetCritterdexFlag(u16 number, u8 caseId, bool8 indexIsSpecies)
{
    if (indexIsSpecies)
        number = SpeciesToNationalCritterdexNum(number);
    // Zero also comes from a species without a number. Without this test number - 1 would wrap to
    // 65535 and reach far outside the flag arrays.
    if (number == 0 || number > CRITTERDEX_FLAG_BITS)
        return FALSE;
    u16 index = number - 1;
    Critterdex *dex = &gSaveBlock2Ptr->critterdex;
    u8 *seen1 = gSaveBlock1Ptr->seen1;
    u8 *seen2 = gSaveBlock1Ptr->seen2;
    bool seenAll = IsBitSet(dex->seen, index) && IsBitSet(seen1, index) && IsBitSet(seen2, index);
    switch (caseId)
    {
    case FLAG_GET_SEEN:
        return seenAll;
    case FLAG_GET_CAUGHT:
        return seenAll && IsBitSet(dex->owned, index);
    case FLAG_SET_SEEN:
        SetBit(dex->seen, index);
        SetBit(seen1, index);
        SetBit(seen2, index);
        return FALSE;
    case FLAG_SET_CAUGHT:
        // Only the owned bit is set here. FLAG_GET_CAUGHT also needs all three seen bits, so a
        // catch reads back as caught only once seen is set too.
        SetBit(dex->owned, index);
        return FALSE;
    default:
        return FALSE;
    }
}

bool8 GetSetCritterdexFlag(u16 nationalNum, u8 caseId)
{
    return DexScreen_GetSetCritterdexFlag(nationalNum, caseId, FALSE);
}

void HandleSetCritterdexFlag(u16 nationalNum, u8 caseId, u32 personality)
{
    u8 getCase;
    if (caseId == FLAG_SET_SEEN)
        getCase = FLAG_GET_SEEN;
    else if (caseId == FLAG_SET_CAUGHT)
        getCase = FLAG_GET_CAUGHT;
    else
        return;
    // A flag that already reads as set ends the call, so a later encounter does not replace the
    // stored personality. Seen and caught are tested apart, so a first catch still overwrites the
    // value kept at the first sighting.
    if (GetSetCritterdexFlag(nationalNum, getCase))
        return;
    GetSetCritterdexFlag(nationalNum, caseId);
    if (nationalNum == 0)
        return;
    u16 species = NationalCritterdexNumToSpecies(nationalNum);
    if (species == SPECIES_GLYPHET)
        gSaveBlock2Ptr->critterdex.glyphetPersonality = personality;
    else if (species == SPECIES_DIZZPAW)
        gSaveBlock2Ptr->critterdex.dizzpawPersonality = personality;
}

static u16 CountFlags(u16 last, u8 caseId)
{
    // The loop passes caseId on for each number; a set case let through here would mark the whole
    // range.
    if (caseId != FLAG_GET_SEEN && caseId != FLAG_GET_CAUGHT)
        return 0;
    u16 count = 0;
    for (u16 n = 1; n <= last; n++)
        if (GetSetCritterdexFlag(n, caseId))
            count++;
    return count;
}

u16 GetNationalCritterdexCount(u8 caseId)
{
    return CountFlags(NATIONAL_CRITTERDEX_COUNT, caseId);
}

u16 GetVardaCritterdexCount(u8 caseId)
{
    return CountFlags(VARDA_CRITTERDEX_COUNT, caseId);
}

static bool AllCaught(u16 first, u16 last)
{
    for (u16 n = first; n <= last; n++)
        if (!GetSetCritterdexFlag(n, FLAG_GET_CAUGHT))
            return false;
    return true;
}

bool16 HasAllVardaCritters(void)
{
    return AllCaught(1, 150);
}

bool16 HasAllCorranCritters(void)
{
    for (u16 n = 1; n <= 200; n++)
        if (!GetSetCritterdexFlag(CorranToNationalOrder(n), FLAG_GET_CAUGHT))
            return FALSE;
    return TRUE;
}

bool16 HasAllCritters(void)
{
    // Numbers 151, 249 to 251 and those above 384 are left out, so they do not hold back
    // completion.
    return AllCaught(1, 150) && AllCaught(152, 248) && AllCaught(252, 384);
}

// Numbers past the last entry use entry 0.
static const CritterdexEntry *Entry(u16 nationalNum)
{
    if (nationalNum > NATIONAL_CRITTERDEX_COUNT)
        nationalNum = 0;
    return &gCritterdexEntries[nationalNum];
}

const u8 *GetCritterdexCategoryName(u16 nationalNum)
{
    return Entry(nationalNum)->categoryName;
}

u16 GetCritterdexHeightWeight(u16 nationalNum, u8 which)
{
    switch (which)
    {
    case 0:
        return Entry(nationalNum)->height;
    case 1:
        return Entry(nationalNum)->weight;
    default:
        return 1;
    }
}

// Entry 0 of the table belongs to number 1. The Corran order table goes through here as well, with
// a Corran number in place of the species.
static u16 SpeciesTable(const u16 *table, u16 species)
{
    if (species == SPECIES_NONE || species > SPECIES_TABLE_COUNT)
        return 0;
    return table[species - 1];
}

u16 SpeciesToNationalCritterdexNum(u16 species)
{
    return SpeciesTable(sSpeciesToNationalCritterdexNum, species);
}

u16 SpeciesToCorranCritterdexNum(u16 species)
{
    return SpeciesTable(sSpeciesToCorranCritterdexNum, species);
}

// Reverse of SpeciesTable: a match at index 24 gives 25. With duplicates the lowest index wins,
// and 0 is refused first because a table entry of 0 would otherwise match it.
static u16 FindInTable(const u16 *table, u16 number)
{
    if (number == 0)
        return 0;
    for (u16 i = 0; i < SPECIES_TABLE_COUNT; i++)
        if (table[i] == number)
            return i + 1;
    return 0;
}

u16 NationalCritterdexNumToSpecies(u16 nationalNum)
{
    return FindInTable(sSpeciesToNationalCritterdexNum, nationalNum);
}

u16 CorranCritterdexNumToSpecies(u16 corranNum)
{
    return FindInTable(sSpeciesToCorranCritterdexNum, corranNum);
}

u16 NationalToCorranOrder(u16 nationalNum)
{
    return FindInTable(sCorranToNationalOrder, nationalNum);
}

u16 CorranToNationalOrder(u16 corranNum)
{
    return SpeciesTable(sCorranToNationalOrder, corranNum);
}

u16 SpeciesToCritterdexNum(u16 species)
{
    if (species == SPECIES_NONE)
        return 0;
    u16 number = SpeciesToNationalCritterdexNum(species);
    // 0xFFFF marks a creature whose number lies beyond the part of the index in use, as opposed to
    // 0 for no number.
    if (!IsNationalCritterdexEnabled() && number > VARDA_CRITTERDEX_COUNT)
        return 0xFFFF;
    return number;
}
