// The hatching rule of the breeding module, until that module lands on this
// branch: the egg at a party slot rebuilt as a hatched creature.
#include "critter/breeding_pending.h"

#include "critter/critter.h"
#include "critter/critterdex.h"
#include "gfx/string_util.h"
#include "overworld/overworld.h"

// Turns an egg in the player's party into a hatched creature in the same slot.
// AddHatchedCritterToParty has CreatedHatchedCritter read the egg, build a fresh record in the
// first enemy party slot and copy it over the egg, then finishes the name, dex flags, ball and met
// data in place. PP and stats come last because they depend on the moves and individual values put
// back after creation.
#define HATCH_LEVEL 5
#define HATCH_FRIENDSHIP 120
#define HATCH_BALL 4
#define LANGUAGE_OWN 2
#define RANDOM_IVS 32

// The setter reads the low one, two or four bytes at the address, so a little-endian u32 serves a
// field of each width.
static void SetField(Critter *critter, s32 field, u32 value)
{
    SetCritterData(critter, field, &value);
}

// A new creature of the egg's species and personality, with the egg's
// moves, individual values, origin, markings, virus and encounter bit.
static void CreatedHatchedCritter(Critter *egg, Critter *temp)
{
    u16 species = (u16)GetCritterData3(egg, CRITTER_FIELD_SPECIES, nullptr);
    u32 moves[4];
    for (u8 i = 0; i < 4; i++)
        moves[i] = GetCritterData3(egg, CRITTER_FIELD_MOVE1 + i, nullptr);
    u32 personality = GetCritterData3(egg, CRITTER_FIELD_PERSONALITY, nullptr);
    u32 ivs[6];
    for (u8 i = 0; i < 6; i++)
        ivs[i] = GetCritterData3(egg, CRITTER_FIELD_HP_IV + i, nullptr);
    u32 metGame = GetCritterData3(egg, CRITTER_FIELD_MET_GAME, nullptr);
    u32 markings = GetCritterData3(egg, CRITTER_FIELD_MARKINGS, nullptr);
    u32 virus = GetCritterData3(egg, CRITTER_FIELD_CRITTERPOX, nullptr);
    u32 fateful = GetCritterData3(egg, CRITTER_FIELD_MODERN_FATEFUL_ENCOUNTER, nullptr);

    // The moves and individual values made here are placeholders, overwritten below.
    CreateCritter(temp, species, HATCH_LEVEL, RANDOM_IVS, TRUE, personality, OT_ID_PLAYER_ID, 0);
    for (u8 i = 0; i < 4; i++)
        SetField(temp, CRITTER_FIELD_MOVE1 + i, moves[i]);
    for (u8 i = 0; i < 6; i++)
        SetField(temp, CRITTER_FIELD_HP_IV + i, ivs[i]);
    SetField(temp, CRITTER_FIELD_LANGUAGE, LANGUAGE_OWN);
    SetField(temp, CRITTER_FIELD_MET_GAME, metGame);
    SetField(temp, CRITTER_FIELD_MARKINGS, markings);
    SetField(temp, CRITTER_FIELD_FRIENDSHIP, HATCH_FRIENDSHIP);
    SetField(temp, CRITTER_FIELD_CRITTERPOX, virus);
    SetField(temp, CRITTER_FIELD_MODERN_FATEFUL_ENCOUNTER, fateful);
    *egg = *temp;
}

void AddHatchedCritterToParty(u8 partySlot)
{
    // An out-of-range slot is ignored.
    if (partySlot >= PARTY_SIZE)
        return;
    Critter *critter = &gPlayerParty[partySlot];
    // The first enemy slot is scratch space: its former content is lost.
    CreatedHatchedCritter(critter, &gEnemyParty[0]);
    SetField(critter, CRITTER_FIELD_IS_EGG, 0);
    u16 species = (u16)GetCritterData3(critter, CRITTER_FIELD_SPECIES, nullptr);
    u8 name[CRITTER_NAME_LENGTH + 1];
    GetSpeciesName(name, species);
    SetCritterData(critter, CRITTER_FIELD_NICKNAME, name);
    u16 national = SpeciesToNationalCritterdexNum(species);
    GetSetCritterdexFlag(national, FLAG_SET_SEEN);
    GetSetCritterdexFlag(national, FLAG_SET_CAUGHT);
    GetCritterData3(critter, CRITTER_FIELD_NICKNAME, gStringVar1);
    SetField(critter, CRITTER_FIELD_CRITTERBALL, HATCH_BALL);
    // Replaces the met level of 5 stored by creation.
    SetField(critter, CRITTER_FIELD_MET_LEVEL, 0);
    SetField(critter, CRITTER_FIELD_MET_LOCATION, GetCurrentRegionMapSectionId());
    CritterRestorePP(critter);
    // Creation calculated the stats from other individual values, so they are redone.
    CalculateCritterStats(critter);
}
