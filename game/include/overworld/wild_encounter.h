// Wild encounters.
#pragma once
#include "gfx/sprite.h"
#include "vnt/types.h"

// The species heard on this map and whether it lives in water.
u16 GetLocalWildCritter(bool8 *isWaterCritter);

// One area marker per place the species lives, written into a buffer of
// 120 subsprites with GetAreaMarkerSubsprite; answers how many were written.
u8 GetSpeciesCritterdexAreaMarkers(u16 species, Subsprite *subsprites);

// No map has wild creatures yet: the places of a few species are set by
// tests (area ids in order, at most 160; areas the markers refuse are
// skipped). A count of 0 forgets the species; species 0 forgets them all.
#define CRITTERDEX_AREA_LIST_MAX 160
void SetSpeciesCritterdexAreasForTest(u16 species, const u8 *areas, u16 count);

// Specials not built yet: each records its call and answers 0.
u16 RockSmashWildEncounter(void);

// The step's encounter test, the repel count and the rate reset. Not built
// yet: each records its call; the two tests answer what the tests set
// (FALSE at first).
bool8 TryStandardWildEncounter(u32 metatileAttributes);
bool8 UpdateRepelCounter(void);
void ResetEncounterRateModifiers(void);
void SetWildEncounterAnswersForTest(bool8 encounter, bool8 repelEnded);
