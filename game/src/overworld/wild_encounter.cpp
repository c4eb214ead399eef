// Wild encounters. Not built yet: no map has wild creatures, so no
// ambient cry is chosen, and the places a species lives are those tests set.
#include "overworld/wild_encounter.h"

#include "critter/critterdex_area_markers.h"
#include "overworld/overworld.h"

#define AREA_LIST_SPECIES 4

struct CritterdexAreaList
{
    u16 species;   // 0: unused
    u16 count;
    u8 areas[CRITTERDEX_AREA_LIST_MAX];
};

static CritterdexAreaList sAreaLists[AREA_LIST_SPECIES];

u16 GetLocalWildCritter(bool8 *isWaterCritter)
{
    *isWaterCritter = FALSE;
    return 0;
}

u8 GetSpeciesCritterdexAreaMarkers(u16 species, Subsprite *subsprites)
{
    u8 count = 0;
    for (const CritterdexAreaList &list : sAreaLists)
    {
        if (species == 0 || list.species != species)
            continue;
        for (u16 i = 0; i < list.count; i++)
        {
            if (GetAreaMarkerSubsprite(count, list.areas[i], subsprites))
                count++;
        }
    }
    return count;
}

void SetSpeciesCritterdexAreasForTest(u16 species, const u8 *areas, u16 count)
{
    if (species == 0)
    {
        for (CritterdexAreaList &list : sAreaLists)
            list = CritterdexAreaList{};
        return;
    }
    if (count > CRITTERDEX_AREA_LIST_MAX)
        count = CRITTERDEX_AREA_LIST_MAX;
    CritterdexAreaList *slot = nullptr;
    for (CritterdexAreaList &list : sAreaLists)
    {
        if (list.species == species)
            slot = &list;
        else if (slot == nullptr && list.species == 0)
            slot = &list;
    }
    if (slot == nullptr)
        return;
    *slot = CritterdexAreaList{};
    if (count == 0 || areas == nullptr)
        return;
    slot->species = species;
    slot->count = count;
    for (u16 i = 0; i < count; i++)
        slot->areas[i] = areas[i];
}

// --- Specials not built yet ---

u16 RockSmashWildEncounter(void)
{
    FieldPlaceholderCalled("RockSmashWildEncounter");
    return 0;
}

static bool8 sEncounterAnswer;
static bool8 sRepelAnswer;

bool8 TryStandardWildEncounter(u32 metatileAttributes)
{
    (void)metatileAttributes;
    FieldPlaceholderCalled("TryStandardWildEncounter");
    return sEncounterAnswer;
}

bool8 UpdateRepelCounter(void)
{
    FieldPlaceholderCalled("UpdateRepelCounter");
    return sRepelAnswer;
}

void ResetEncounterRateModifiers(void)
{
    FieldPlaceholderCalled("ResetEncounterRateModifiers");
}

void SetWildEncounterAnswersForTest(bool8 encounter, bool8 repelEnded)
{
    sEncounterAnswer = encounter;
    sRepelAnswer = repelEnded;
}
