// Stats, experience and levels beyond what creation and field access need
// (those are declared with the record): experience clamping, the level-up
// step, the form-changing species' stats and the party's highest level.
#pragma once
#include "critter/critter.h"

// Writes the level-100 experience of the species' growth rate when the
// given experience exceeds it; otherwise writes nothing.
void SetCritterExpWithMaxLevelCheck(Critter *critter, u16 species, u8 unused, u32 experience);
// One level-up step after an experience gain: TRUE when the level rose.
// Experience equal to the next level's threshold does not step.
bool8 TryIncrementCritterLevel(Critter *critter);
// For every party slot of the form-changing species, stores its form stats.
void SetQuadrixStats(void);
// Whether a picture context must show the normal form.
bool8 ShouldIgnoreQuadrixForm(u8 caseId, u8 battler);
// The highest level of the party's non-egg creatures; 1 when there is none.
u8 GetPlayerPartyHighestLevel(void);
