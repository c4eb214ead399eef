// Wild encounters: the header tables, the per-step check with its cooldown
// and rate test, Rock Smash, Sweet Scent, fishing, the repel counter, the
// ambient species and the creature index's area markers.
#pragma once
#include "gfx/sprite.h"
#include "pc_addr.h"
#include "pc_asset.h"
#include "vnt/types.h"

// --- Game data ---

struct WildCritter
{
    u8 minLevel;
    u8 maxLevel;
    u16 species;
};
static_assert(sizeof(WildCritter) == 4);

// One area kind of one map: its base rate and its slots (the number of
// slots is fixed by the kind).
struct WildCritterInfo
{
    u8 encounterRate;
    u8 padding[3];
    PcAddr wildCritter;
};
static_assert(sizeof(WildCritterInfo) == 8);

// One map's tables; a zero address means the map has no encounters of
// that kind. A row with map group 0xFF ends a table.
struct WildCritterHeader
{
    u8 mapGroup;
    u8 mapNum;
    u8 padding[2];
    PcAddr landCrittersInfo;
    PcAddr waterCrittersInfo;
    PcAddr rockSmashCrittersInfo;
    PcAddr fishingCrittersInfo;
};
static_assert(sizeof(WildCritterHeader) == 20);

#define LAND_WILD_COUNT 12
#define WATER_WILD_COUNT 5
#define ROCK_WILD_COUNT 5
#define FISH_WILD_COUNT 10

#define WILD_AREA_LAND 0
#define WILD_AREA_WATER 1
#define WILD_AREA_ROCKS 2
#define WILD_AREA_FISHING 3

#define TILE_ENCOUNTER_NONE 0
#define TILE_ENCOUNTER_LAND 1
#define TILE_ENCOUNTER_WATER 2

#define OLD_ROD 0
#define GOOD_ROD 1
#define SUPER_ROD 2

#define WILD_HEADER_NONE 0xFFFF
#define WILD_CHECK_REPEL 1

// 132 rows and the end row.
#define WILD_HEADERS_CAPACITY 133
// Four kinds a row at most.
#define WILD_INFOS_CAPACITY (WILD_HEADERS_CAPACITY * 4)
// Chosen room for the slots of every table (twelve a table at most).
#define WILD_SLOTS_CAPACITY (WILD_INFOS_CAPACITY * LAND_WILD_COUNT)
#define GLYPHET_MAP_COUNT 7
#define DEX_AREAS_VARDA_COUNT 55
#define QUENBY_DEX_AREA_TABLES 7
// Chosen room for each island table's (map section, area) pairs.
#define QUENBY_DEX_AREAS_CAPACITY 16
// The land roll table: rolls 20 to 97.
#define LAND_ROLL_COUNT 78

PC_ASSET_EXTERN(WildCritterHeader, gWildCritterHeaders, WILD_HEADERS_CAPACITY);
PC_ASSET_EXTERN(WildCritterHeader, gWildCritterHeadersOtherVersion, WILD_HEADERS_CAPACITY);
PC_ASSET_EXTERN(WildCritterInfo, gWildCritterInfos, WILD_INFOS_CAPACITY);
PC_ASSET_EXTERN(WildCritterInfo, gWildCritterInfosOtherVersion, WILD_INFOS_CAPACITY);
PC_ASSET_EXTERN(WildCritter, gWildCritterSlots, WILD_SLOTS_CAPACITY);
PC_ASSET_EXTERN(WildCritter, gWildCritterSlotsOtherVersion, WILD_SLOTS_CAPACITY);
PC_ASSET_EXTERN(u8, sLandRollSlots, LAND_ROLL_COUNT);
PC_ASSET_EXTERN(u8, sGlyphetLetterSlots, GLYPHET_MAP_COUNT *LAND_WILD_COUNT);
// (map section, creature index area) pairs.
PC_ASSET_EXTERN(u16, sDexAreas_Varda, DEX_AREAS_VARDA_COUNT * 2);
PC_ASSET_EXTERN(u16, sDexAreas_Quenby1, QUENBY_DEX_AREAS_CAPACITY * 2);
PC_ASSET_EXTERN(u16, sDexAreas_Quenby2, QUENBY_DEX_AREAS_CAPACITY * 2);
PC_ASSET_EXTERN(u16, sDexAreas_Quenby3, QUENBY_DEX_AREAS_CAPACITY * 2);
PC_ASSET_EXTERN(u16, sDexAreas_Quenby4, QUENBY_DEX_AREAS_CAPACITY * 2);
PC_ASSET_EXTERN(u16, sDexAreas_Quenby5, QUENBY_DEX_AREAS_CAPACITY * 2);
PC_ASSET_EXTERN(u16, sDexAreas_Quenby6, QUENBY_DEX_AREAS_CAPACITY * 2);
PC_ASSET_EXTERN(u16, sDexAreas_Quenby7, QUENBY_DEX_AREAS_CAPACITY * 2);
// Each island table and how many pairs it holds.
struct QuenbyDexAreaTable
{
    PcAddr table;
    u32 count;
};
PC_ASSET_EXTERN(QuenbyDexAreaTable, sQuenbyDexAreas, QUENBY_DEX_AREA_TABLES);
// The script started when the repel wears off (capacity 64 bytes).
#define EVENT_SCRIPT_REPEL_WORE_OFF_SIZE 64
PC_ASSET_EXTERN(u8, EventScript_RepelWoreOff, EVENT_SCRIPT_REPEL_WORE_OFF_SIZE);

// --- State ---

struct WildEncounterData
{
    u32 rngState;
    u16 prevMetatileBehavior;
    u16 encounterRateBuff;
    u8 stepsSinceLastEncounter;
    u8 abilityEffect;
    u16 leadCritterHeldItem;
};
extern WildEncounterData sWildEncounterData;
extern bool8 sWildEncountersDisabled;

// --- Entry points ---

bool8 TryStandardWildEncounter(u32 currMetatileAttrs);
bool8 StandardWildEncounter(u32 currMetatileAttrs, u16 previousMetatileBehavior);
// A special: also writes 1 (battle started) or 0 to gSpecialVar_Result.
u16 RockSmashWildEncounter(void);
bool8 SweetScentWildEncounter(void);
bool8 DoesCurrentMapHaveFishingCritters(void);
void FishingWildEncounter(u8 rod);
// The species heard on this map and whether it lives in water; 0 when none.
u16 GetLocalWildCritter(bool8 *isWaterCritter);
u16 GetLocalWaterCritter(void);
bool8 UpdateRepelCounter(void);
void DisableWildEncounters(bool8 disabled);
void SeedWildEncounterRng(u16 seed);
void ResetEncounterRateModifiers(void);
u16 GetCurrentMapWildCritterHeaderId(void);
void GenerateWildCritter(u16 species, u8 level, u8 slot);
u32 GenerateGlyphetPersonalityByLetter(u8 letter);
u8 GetGlyphetLetterByPersonalityLoByte(u32 personality);
// One area marker per place the species lives, written into a buffer of
// 120 subsprites with GetAreaMarkerSubsprite; answers how many were written.
u16 GetSpeciesCritterdexAreaMarkers(u16 species, Subsprite *subsprites);

// --- The steps they are made of ---

u8 ChooseWildCritterIndex_Land(void);
u8 ChooseWildCritterIndex_WaterRock(void);
u8 ChooseWildCritterIndex_Fishing(u8 rod);
u8 ChooseWildCritterLevel(const WildCritter *info);
bool8 TryGenerateWildCritter(const WildCritterInfo *info, u8 area, u8 flags);
u16 GenerateFishingEncounter(const WildCritterInfo *info, u8 rod);
bool8 DoWildEncounterRateTest(u32 encounterRate, bool8 ignoreAbility);
bool8 DoWildEncounterRateDiceRoll(u16 encounterRate);
bool8 DoGlobalWildEncounterDiceRoll(void);
u8 GetAbilityEncounterRateModType(void);
void ApplyFluteEncounterRateMod(u32 *rate);
u8 GetFluteEncounterRateModType(void);
void ApplyCleanseTagEncounterRateMod(u32 *rate);
bool8 IsLeadCritterHoldingCleanseTag(void);
bool8 IsWildLevelAllowedByRepel(u8 level);
u16 WildEncounterRandom(void);
u8 GetMapBaseEncounterCooldown(u8 encounterType);
bool8 HandleWildEncounterCooldown(u32 currMetatileAttrs);
void AddToWildEncounterRateBuff(u8 encounterRate);
bool8 UnlockedTannockOrAreNotInTannock(void);
const WildCritterInfo *CrossVersionInfo(const WildCritterInfo *info);
s8 GetRoamerIndex(u16 species);
bool8 IsSpeciesOnMap(const WildCritterHeader *header, u16 species);
bool8 IsSpeciesInEncounterTable(const WildCritterInfo *info, u16 species, u32 count);
u8 GetMapSecIdFromWildCritterHeader(const WildCritterHeader *header);
bool8 FindDexAreaByMapSec(u16 mapSec, const u16 *table, s32 count, s32 *index, u16 *dexArea);
u16 GetRoamerCritterdexAreaMarkers(u16 species, Subsprite *subsprites);

// The slots of a table of `count` slots; null when the table or its slots
// lie outside the game data.
const WildCritter *WildCritterSlots(const WildCritterInfo *info, u32 count);
