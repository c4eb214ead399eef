// Script creature helpers: healing the party, gifts of creatures and eggs,
// the scripted wild creature, moves and held items, and the party choices
// of half-party and facility battles.
#pragma once
#include "constants/items.h"
#include "vnt/types.h"

#define ITEM_EVENT_BERRY ITEM_RECORD_BERRY

void HealPlayerParty(void);

// TRUE when a script's creature names a species of the species table and an
// item of the item table (0 for none); otherwise prints one line naming the
// command and answers FALSE, and the caller changes nothing.
bool8 ScriptCritterRequestFits(const char *command, u16 species, u16 item);

// Gives the player a new creature of the species and level holding the
// item: CRITTER_GIVEN_TO_PARTY, CRITTER_GIVEN_TO_PC, or CRITTER_CANT_GIVE
// (nothing given). A given creature's species is marked seen and caught.
u8 ScriptGiveCritter(u16 species, u8 level, u16 item, u32 unused1, u32 unused2, u8 unused3);
// Gives the player the gift egg of the species; the same results.
u8 ScriptGiveEgg(u16 species);
// Builds the first enemy creature of a scripted wild battle.
void CreateScriptedWildCritter(u16 species, u8 level, u16 item);
// Sets a move of a party creature; a slot of 6 or more is the last creature.
void ScriptSetCritterMoveSlot(u8 slot, u16 move, u8 moveSlot);
// TRUE when a party creature that is not an egg holds the item.
bool8 CheckPartyCritterHasHeldItem(u16 item);
// TRUE when a party creature holds the event berry; its name then goes to
// gStringVar1.
bool8 DoesPartyHaveEnigmaBerry(void);
// gSpecialVar_Result: 0 a double battle is possible, 1 one creature, 2 too
// few able creatures.
void HasEnoughCrittersForDoubleBattle(void);
// Open the party choice of a half-party or a facility battle; the field
// resumes the script with gSpecialVar_Result TRUE when creatures were chosen.
void ChooseHalfPartyForBattle(void);
void ChooseBattleTowerPlayerParty(void);
// Keeps the creatures of the first three choices in slots 0 to 2, in choice
// order, and clears the rest.
void ReducePlayerPartyToThree(void);
