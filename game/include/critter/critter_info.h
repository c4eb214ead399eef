// The per-species and per-move records of the creature data model, and the
// other number tables that creation and field access read. Their values come
// from the asset pack.
#pragma once
#include "pc_addr.h"
#include "pc_asset.h"
#include "vnt/types.h"

#define SPECIES_NONE 0
#define SPECIES_GLYPHET 201
#define SPECIES_HUSKER 303
#define SPECIES_DIZZPAW 308
#define SPECIES_QUADRIX 410
#define SPECIES_EGG 412
#define NUM_SPECIES_INFO 412   // species 0-411; the egg has a name only
#define NUM_SPECIES_NAMES 413
#define CRITTER_NAME_LENGTH 10

#define MOVES_COUNT 355   // move 355 ends move lists
#define MAX_LEVEL 100
#define NUM_GROWTH_RATES 8
#define NUM_NATURES 25

#define CRITTER_MALE 0
#define CRITTER_FEMALE 254
#define CRITTER_GENDERLESS 255

struct SpeciesInfo
{
    u8 baseHP;
    u8 baseAttack;
    u8 baseDefense;
    u8 baseSpeed;
    u8 baseSpAttack;
    u8 baseSpDefense;
    u8 types[2];
    u8 catchRate;
    u8 expYield;
    u16 evYield_HP : 2;
    u16 evYield_Attack : 2;
    u16 evYield_Defense : 2;
    u16 evYield_Speed : 2;
    u16 evYield_SpAttack : 2;
    u16 evYield_SpDefense : 2;
    u16 : 4;
    u16 itemCommon;
    u16 itemRare;
    u8 genderRatio;
    u8 eggCycles;
    u8 friendship;
    u8 growthRate;
    u8 eggGroups[2];
    u8 abilities[2];
    u8 safariZoneFleeRate;
    u8 bodyColor : 7;
    u8 noFlip : 1;
};
static_assert(sizeof(SpeciesInfo) == 26);
static_assert(offsetof(SpeciesInfo, itemCommon) == 12);
static_assert(offsetof(SpeciesInfo, genderRatio) == 16);
static_assert(offsetof(SpeciesInfo, growthRate) == 19);
static_assert(offsetof(SpeciesInfo, abilities) == 22);

struct BattleMove
{
    u8 effect;
    u8 power;
    u8 type;
    u8 accuracy;
    u8 pp;
    u8 secondaryEffectChance;
    u8 target;
    s8 priority;
    u8 flags;
};
static_assert(sizeof(BattleMove) == 9);

typedef u8 SpeciesName[CRITTER_NAME_LENGTH + 1];
#define MOVE_NAME_LENGTH 12
typedef u8 MoveName[MOVE_NAME_LENGTH + 1];
typedef u32 ExperienceRow[MAX_LEVEL + 1];
typedef s8 NatureStatRow[5];

PC_ASSET_EXTERN(SpeciesInfo, gSpeciesInfo, NUM_SPECIES_INFO);
PC_ASSET_EXTERN(BattleMove, gBattleMoves, MOVES_COUNT);
PC_ASSET_EXTERN(SpeciesName, gSpeciesNames, NUM_SPECIES_NAMES);
PC_ASSET_EXTERN(MoveName, gMoveNames, MOVES_COUNT);
// Type names: game text, 7 bytes each, by type id.
#define NUM_TYPE_NAMES 18
#define TYPE_NAME_LENGTH 7
typedef u8 TypeName[TYPE_NAME_LENGTH];
PC_ASSET_EXTERN(TypeName, gTypeNames, NUM_TYPE_NAMES);
// Total experience at each level 0-100, one row per growth rate.
PC_ASSET_EXTERN(ExperienceRow, gExperienceTables, NUM_GROWTH_RATES);
// Per species, the address of its level-up learnset: u16 entries of
// (level << 9) | move, in rising level order, ended by 0xFFFF.
PC_ASSET_EXTERN(PcAddr, gLevelUpLearnsets, NUM_SPECIES_INFO);
// Per nature, +1 / -1 / 0 for attack, defense, speed, sp. attack, sp. defense.
PC_ASSET_EXTERN(NatureStatRow, sNatureStatTable, NUM_NATURES);
// Base stats of the form-changing species' form, hp to sp. defense.
PC_ASSET_EXTERN(u16, sQuadrixBaseStats, 6);

// The record of a species; any value without one (the egg, out of range)
// gets an all-zero record.
const SpeciesInfo *GetSpeciesInfo(u16 species);
// The base data of a move; out-of-range moves get an all-zero record.
const BattleMove *GetBattleMove(u16 move);
// Total experience for a level (clamped to 100) on a growth rate (0-7;
// others read 0).
u32 GetExperienceForLevel(u8 growthRate, u8 level);
// The learnsets themselves, which the addresses above name.
#define LEVEL_UP_LEARNSET_CAPACITY 8192   // chosen: u16 entries of every species' list
PC_ASSET_EXTERN(u16, gLevelUpLearnsetLists, LEVEL_UP_LEARNSET_CAPACITY);

// A species' level-up learnset as its address names it: the entries that
// lie inside the place holding it. No list (a species past the table, a null
// or out-of-place address) has no entries.
struct Learnset
{
    const u8 *bytes;
    u32 count;
};
Learnset GetLevelUpLearnset(u16 species);
// Entry i of a learnset; 0xFFFF (the end) past its readable entries.
u16 GetLearnsetEntry(Learnset learnset, u32 i);
