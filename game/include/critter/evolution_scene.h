// The evolution scenes as the creature model starts them.
#pragma once
#include "critter/critter.h"

// The scenes started so far, for the tests until the scenes land.
struct EvolutionSceneStarts
{
    u32 count;
    Critter *critter;
    u16 postEvoSpecies;
    bool8 canStopEvo;
    u8 partyId;
};
extern EvolutionSceneStarts gEvolutionSceneStarts;

void BeginEvolutionScene(Critter *critter, u16 postEvoSpecies, bool8 canStopEvo, u8 partyId);
