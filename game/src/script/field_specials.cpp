// Field specials. Built so far: forgetting the talking character's text
// colour, the lead creature of the party and the digit count of a number;
// there is no cycling road record to reset yet, and the island areas
// reached are those tests set.
#include "script/field_specials.h"

#include "critter/critter.h"
#include "critter/critter_info.h"
#include "overworld/overworld.h"
#include "script/event_data.h"

#define TEXT_COLOR_UNSET 0xFF
#define QUENBY_AREAS_MASK 0x7F

static u8 sUnlockedQuenbyAreas;

void ResetCyclingRoadChallengeData(void)
{
}

void ResetContextNpcTextColor(void)
{
    gSpecialVar_TextColor = TEXT_COLOR_UNSET;
}

bool8 UsedCritterCenterWarp(void)
{
    FieldPlaceholderCalled("UsedCritterCenterWarp");
    return FALSE;
}

u8 GetLeadCritterIndex(void)
{
    u8 count = CalculatePlayerPartyCount();
    for (u8 i = 0; i < count && i < PARTY_SIZE; i++)
    {
        u32 species = GetCritterData2(&gPlayerParty[i], CRITTER_FIELD_SPECIES_OR_EGG, nullptr);
        if (species != SPECIES_EGG && species != 0)
            return i;
    }
    return 0;
}

u8 CountDigits(s32 number)
{
    s32 limit = 10;
    for (u8 digits = 1; digits <= 8; digits++, limit *= 10)
        if (number > -limit && number < limit)
            return digits;
    return 1;
}

u8 GetUnlockedQuenbyAreas(void)
{
    return sUnlockedQuenbyAreas;
}

void SetUnlockedQuenbyAreasForTest(u8 mask)
{
    sUnlockedQuenbyAreas = mask & QUENBY_AREAS_MASK;
}
