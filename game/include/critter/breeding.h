// Breeding and eggs: how well the daycare pair gets along, the egg roll and
// the egg-cycle count on every player step, the egg's species, individual
// values and moves, gift eggs, and turning a hatched egg into a creature.
#pragma once
#include "critter/critter.h"
#include "pc_asset.h"
#include "system/save_blocks.h"
#include "vnt/types.h"

#define FLAG_PENDING_DAYCARE_EGG 0x266
#define EGG_HATCH_LEVEL 5
#define EGG_CYCLE_BOUNDARY 255   // the step counter value that ends an egg cycle
#define EGG_GIFT_MET_LOCATION 253
#define EGG_HATCH_FRIENDSHIP 120
#define EGG_INHERITED_IV_COUNT 3
#define EGG_MOVES_SPECIES_OFFSET 20000   // a block's marker is species + this
#define EGG_MOVES_COUNT 1139
#define EGG_MOVES_ARRAY_COUNT 10
#define EGG_LEVEL_UP_MOVES_COUNT 50
#define EGG_NICKNAME_CAPACITY 4   // three characters and the end code

// Compatibility scores.
#define COMPATIBILITY_NONE 0
#define COMPATIBILITY_LOW 20
#define COMPATIBILITY_MEDIUM 50
#define COMPATIBILITY_HIGH 70

// The breeding rules' special species, egg groups and items.
#define SPECIES_UNIVERSAL_PARTNER 132
#define EGG_GROUP_UNIVERSAL 13
#define EGG_GROUP_NO_EGGS 15
#define SPECIES_SPLIT_LINE_FEMALE 29   // with bit 15 of the waiting value: the male line
#define SPECIES_SPLIT_LINE_MALE 32
#define SPECIES_SPLIT_PAIR_FIRST 387   // with bit 15 of the waiting value: its pair
#define SPECIES_SPLIT_PAIR_SECOND 386
#define SPECIES_INCENSE_BABY_A 350   // lays its parent's species without the incense
#define SPECIES_INCENSE_PARENT_A 183
#define ITEM_INCENSE_A 220
#define SPECIES_INCENSE_BABY_B 360
#define SPECIES_INCENSE_PARENT_B 202
#define ITEM_INCENSE_B 221

// Game data: the egg moves of every species, the egg's name and the four
// compatibility messages.
#define DAYCARE_MESSAGE_CAPACITY 128   // chosen: a sentence each
PC_ASSET_EXTERN(u16, gEggMoves, EGG_MOVES_COUNT);
PC_ASSET_EXTERN(u8, sJapaneseEggNickname, EGG_NICKNAME_CAPACITY);
PC_ASSET_EXTERN(u8, gDaycareText_GetAlongVeryWell, DAYCARE_MESSAGE_CAPACITY);
PC_ASSET_EXTERN(u8, gDaycareText_GetAlong, DAYCARE_MESSAGE_CAPACITY);
PC_ASSET_EXTERN(u8, gDaycareText_DontLikeOther, DAYCARE_MESSAGE_CAPACITY);
PC_ASSET_EXTERN(u8, gDaycareText_PlayOther, DAYCARE_MESSAGE_CAPACITY);

// The working lists of an egg's move set, zeroed for every egg.
extern u16 sHatchedEggLevelUpMoves[EGG_LEVEL_UP_MOVES_COUNT];
extern u16 sHatchedEggFatherMoves[MAX_CRITTER_MOVES];
extern u16 sHatchedEggMotherMoves[MAX_CRITTER_MOVES];
extern u16 sHatchedEggFinalMoves[MAX_CRITTER_MOVES];
extern u16 sHatchedEggEggMoves[EGG_MOVES_ARRAY_COUNT];

// --- Per step ---
// Counts a step for both daycares; TRUE when a party egg hatches now, its
// party slot then in gSpecialVar_0x8004.
bool8 ShouldEggHatch(void);
// The same for a daycare, without the one-slot daycare's step.
bool8 TryProduceOrHatchEgg(DayCare *daycare);

// --- Compatibility ---
u8 GetDaycareCompatibilityScore(DayCare *daycare);
u8 GetDaycareCompatibilityScoreFromSave(void);
bool8 EggGroupsOverlap(u16 *eggGroups1, u16 *eggGroups2);
// Script special: the score's message to gStringVar4.
void SetDaycareCompatibilityString(void);

// --- The waiting egg ---
void _TriggerPendingDaycareEgg(DayCare *daycare);
void _TriggerPendingDaycareMaleEgg(DayCare *daycare);
void TriggerPendingDaycareEgg(void);
void TriggerPendingDaycareMaleEgg(void);
bool8 IsEggPending(DayCare *daycare);
void RemoveEggFromDayCare(DayCare *daycare);
// Script specials: drop the waiting egg, or collect it into the party (a
// full party leaves it waiting and changes nothing).
void RejectEggFromDayCare(void);
void GiveEggFromDaycare(void);
void _GiveEggFromDaycare(DayCare *daycare);

// --- The egg ---
// The first species of the line that evolves into this one.
u16 GetEggSpecies(u16 species);
// The egg's species; parentSlots gets the mother's slot, then the father's.
u16 DetermineEggSpeciesAndParentSlots(DayCare *daycare, u8 *parentSlots);
void AlterEggSpeciesWithIncenseItem(u16 *species, DayCare *daycare);
void SetInitialEggData(Critter *critter, u16 species, DayCare *daycare);
void InheritIVs(Critter *egg, DayCare *daycare);
void RemoveIVIndexFromList(u8 *ivs, u8 selectedIv);
u8 GetEggMoves(Critter *critter, u16 *eggMoves);
void BuildEggMoveset(Critter *egg, BoxCritter *father, BoxCritter *mother);
// A gift egg of the species; with setMetLocation its met location marks a
// gift.
void CreateEgg(struct Critter *critter, u16 species, bool8 setMetLocation);

// --- Hatching ---
// Turns the party egg in that slot into the hatched creature.
void AddHatchedCritterToParty(u8 id);
// Script special: hatches the party slot in gSpecialVar_0x8004.
void ScriptHatchCritter(void);
// Rebuilds the egg as a level-5 creature in temp and copies it back.
void CreatedHatchedCritter(Critter *egg, Critter *temp);
