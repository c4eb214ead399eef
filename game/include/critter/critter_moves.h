// Moves and move learning beyond what creation needs (those are declared
// with the record): battle-record slots, level-up learning, PP bonuses, the
// TM/HM sets, the HM list and the move relearner's list.
#pragma once
#include "critter/battle_critter.h"
#include "critter/critter.h"
#include "pc_asset.h"

#define NUM_TMHMS 64
#define HM_MOVES_CAPACITY 16    // chosen: the HM list with its end
#define MAX_LEVEL_UP_MOVES 20   // entries read for the relearner and species lists
#define LEVEL_UP_MOVE_ID 0x1FF
#define LEVEL_UP_MOVE_LEVEL_SHIFT 9

// Per species, the TM/HM numbers it can learn: bit t of the pair (low word
// first).
typedef u32 TMHMLearnset[2];
PC_ASSET_EXTERN(TMHMLearnset, sTMHMLearnsets, NUM_SPECIES_INFO);
// The HM moves, ended by 0xFFFF.
PC_ASSET_EXTERN(u16, sHMMoves, HM_MOVES_CAPACITY);
// Per move slot, the mask of its two PP-up bits and its complement.
PC_ASSET_EXTERN(u8, gPPUpGetMask, MAX_CRITTER_MOVES);
PC_ASSET_EXTERN(u8, gPPUpClearMask, MAX_CRITTER_MOVES);

// The first empty slot gets the move and its base PP; 0xFFFF when all four
// are full.
u16 GiveMoveToBattleCritter(BattleCritter *critter, u16 move);
// A move and its base PP into slot 0-3; other slots change nothing.
void SetBattleCritterMoveSlot(BattleCritter *critter, u16 move, u8 slot);
// Level-up learning at the record's level: call with TRUE, then with FALSE
// until 0. Answers the move learned, 0xFFFE already known, 0xFFFF no room
// (gMoveToLearn holds the move), 0 nothing to learn.
u16 CritterTryLearningNewMove(Critter *critter, bool8 firstMove);
void RemoveCritterPPBonus(Critter *critter, u8 slot);
void RemoveBattleCritterPPBonus(BattleCritter *critter, u8 slot);
// Non-zero when the species can learn TM/HM number tm (0-63); 0 for an egg.
u32 CanCritterLearnTMHM(Critter *critter, u8 tm);
u32 PcSpeciesCanLearnTMHM(u16 species, u8 tm);
bool8 IsHMMove2(u16 move);
// The moves of the species' first learnset entries, at most 20.
u8 GetLevelUpMovesBySpecies(u16 species, u16 *moves);
// Moves of the first 20 learnset entries up to the level that the creature
// does not know, each once; the output holds up to 20.
u8 GetMoveRelearnerMoves(Critter *critter, u16 *moves);
u8 GetNumberOfRelearnableMoves(Critter *critter);
