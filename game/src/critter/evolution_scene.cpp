// The evolution scenes. Placeholder until they land: starting a scene only
// records what it was asked to show.
#include "critter/evolution_scene.h"

EvolutionSceneStarts gEvolutionSceneStarts;

void BeginEvolutionScene(Critter *critter, u16 postEvoSpecies, bool8 canStopEvo, u8 partyId)
{
    gEvolutionSceneStarts.count++;
    gEvolutionSceneStarts.critter = critter;
    gEvolutionSceneStarts.postEvoSpecies = postEvoSpecies;
    gEvolutionSceneStarts.canStopEvo = canStopEvo;
    gEvolutionSceneStarts.partyId = partyId;
}
