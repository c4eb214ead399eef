// Wild encounters: the header lookup with the cave variants and the locked
// chambers, the step cooldown and the rate test on the encounter generator,
// slot and level choice, repel, Rock Smash, Sweet Scent, fishing, the
// ambient species, the other edition's tables while online, outbreak and
// shiny hooks, the letter-form species and the creature index's area
// markers.
#include "overworld/wild_encounter.h"

#include "battle/battle_setup.h"
#include "critter/critter.h"
#include "critter/battle_critter.h"
#include "critter/critterdex_area_markers.h"
#include "multiplayer/union_room.h"
#include "overworld/player_avatar.h"
#include "overworld/fieldmap.h"
#include "overworld/metatile_behavior.h"
#include "overworld/overworld.h"
#include "overworld/roamer.h"
#include "pc_addr.h"
#include "pc_net.h"
#include "pc_rom_pack.h"
#include "online.h"
#include "script/event_data.h"
#include "script/field_specials.h"
#include "script/quest_log.h"
#include "script/script.h"
#include "system/random.h"

// --- Game data ---

PC_ASSET_DATA(WildCritterHeader, gWildCritterHeaders, WILD_HEADERS_CAPACITY);
// A header row names its land, water, Rock Smash and fishing tables by PcAddr, not by pointer;
// InfoAt turns an address into a pointer at the moment of use.
PC_ASSET_ADDRS(gWildCritterHeaders, 4, sizeof(WildCritterHeader));
PC_ASSET_ADDRS(gWildCritterHeaders, 8, sizeof(WildCritterHeader));
PC_ASSET_ADDRS(gWildCritterHeaders, 12, sizeof(WildCritterHeader));
PC_ASSET_ADDRS(gWildCritterHeaders, 16, sizeof(WildCritterHeader));
PC_ASSET_DATA(WildCritterHeader, gWildCritterHeadersOtherVersion, WILD_HEADERS_CAPACITY);
PC_ASSET_ADDRS(gWildCritterHeadersOtherVersion, 4, sizeof(WildCritterHeader));
PC_ASSET_ADDRS(gWildCritterHeadersOtherVersion, 8, sizeof(WildCritterHeader));
PC_ASSET_ADDRS(gWildCritterHeadersOtherVersion, 12, sizeof(WildCritterHeader));
PC_ASSET_ADDRS(gWildCritterHeadersOtherVersion, 16, sizeof(WildCritterHeader));
PC_ASSET_DATA(WildCritterInfo, gWildCritterInfos, WILD_INFOS_CAPACITY);
PC_ASSET_ADDRS(gWildCritterInfos, 4, sizeof(WildCritterInfo));
PC_ASSET_DATA(WildCritterInfo, gWildCritterInfosOtherVersion, WILD_INFOS_CAPACITY);
PC_ASSET_ADDRS(gWildCritterInfosOtherVersion, 4, sizeof(WildCritterInfo));
PC_ASSET_DATA(WildCritter, gWildCritterSlots, WILD_SLOTS_CAPACITY);
PC_ASSET_DATA(WildCritter, gWildCritterSlotsOtherVersion, WILD_SLOTS_CAPACITY);
PC_ASSET_DATA(u8, sLandRollSlots, LAND_ROLL_COUNT);
// One row of LAND_WILD_COUNT letters for each chamber map, so the letter follows from the map
// number and the land slot that was rolled.
PC_ASSET_DATA(u8, sGlyphetLetterSlots, GLYPHET_MAP_COUNT *LAND_WILD_COUNT);
// Pairs of u16, a region map section followed by its dex area, hence the doubled size. The counts
// handed to FindDexAreaByMapSec are in pairs, not in u16s.
PC_ASSET_DATA(u16, sDexAreas_Varda, DEX_AREAS_VARDA_COUNT * 2);
PC_ASSET_DATA(u16, sDexAreas_Quenby1, QUENBY_DEX_AREAS_CAPACITY * 2);
PC_ASSET_DATA(u16, sDexAreas_Quenby2, QUENBY_DEX_AREAS_CAPACITY * 2);
PC_ASSET_DATA(u16, sDexAreas_Quenby3, QUENBY_DEX_AREAS_CAPACITY * 2);
PC_ASSET_DATA(u16, sDexAreas_Quenby4, QUENBY_DEX_AREAS_CAPACITY * 2);
PC_ASSET_DATA(u16, sDexAreas_Quenby5, QUENBY_DEX_AREAS_CAPACITY * 2);
PC_ASSET_DATA(u16, sDexAreas_Quenby6, QUENBY_DEX_AREAS_CAPACITY * 2);
PC_ASSET_DATA(u16, sDexAreas_Quenby7, QUENBY_DEX_AREAS_CAPACITY * 2);
// A row gives the address and pair count of one Quenby table. Row t is used when bit t of
// GetUnlockedQuenbyAreas is set, so the order of the rows matters.
PC_ASSET_DATA(QuenbyDexAreaTable, sQuenbyDexAreas, QUENBY_DEX_AREA_TABLES);
PC_ASSET_ADDRS(sQuenbyDexAreas, 0, sizeof(QuenbyDexAreaTable));
PC_ASSET_DATA(u8, EventScript_RepelWoreOff, EVENT_SCRIPT_REPEL_WORE_OFF_SIZE);

// --- Constants ---

#define VAR_REPEL_STEP_COUNT 0x4020
#define VAR_CAVE_VARIANT 0x4024
#define FLAG_RAISING_FLUTE 0x803
#define FLAG_LOWERING_FLUTE 0x804
#define FLAG_CHAMBERS_UNLOCKED 0x849

#define CAVE_VARIANTS_GROUP 1
#define CAVE_VARIANTS_NUM 122
#define CAVE_VARIANT_COUNT 9
#define CAVE_VARIANTS_MAPSEC 183
#define CHAMBERS_GROUP 2
#define CHAMBERS_FIRST_NUM 27
#define CHAMBERS_LAST_NUM 33

#define ITEM_CLEANSE_TAG 190
#define ABILITY_HALVES_RATE 1
#define ABILITY_DOUBLES_RATE 35
#define ABILITY_EFFECT_NONE 0
#define ABILITY_EFFECT_HALVES 1
#define ABILITY_EFFECT_DOUBLES 2
#define FLUTE_NONE 0
#define FLUTE_RAISING 1
#define FLUTE_LOWERING 2

#define SPECIES_GLYPHET 201
#define GLYPHET_LETTERS 28
#define ROAMER_SPECIES_FIRST 243
#define ROAMER_SPECIES_LAST 245
#define GAME_STAT_FISHING_CAPTURES 12
#define QUEST_LOG_PLAYBACK 2
#define AVATAR_FLAG_BIKES 0x06
#define AVATAR_FLAG_SURFING 0x08
// Lies outside the 0 to 8 that GetMapBaseEncounterCooldown computes, so it can mark a tile without
// a usable table.
#define NO_COOLDOWN 0xFF
#define RANDOM_IVS 32
#define NATURE_COUNT 25

// State carried from step to step: the encounter generator, the rate buff, the step count, the
// previous tile behavior, and the lead's held item and ability effect as last read by the
// cooldown.
WildEncounterData sWildEncounterData;
// In this file StandardWildEncounter alone reads this, so Rock Smash, Sweet Scent and fishing
// still work while it is set.
bool8 sWildEncountersDisabled;

// --- Tables ---

// The header row with the given index of a table, or null past the table's
// end row or its capacity.
static const WildCritterHeader *HeaderRow(const WildCritterHeader *table, u32 index)
{
    if (index >= WILD_HEADERS_CAPACITY)
        return nullptr;
    // Walks from the first row instead of looking at the wanted one alone, because rows behind the
    // 0xFF end row hold no valid header even when the index is within the capacity.
    for (u32 i = 0; i <= index; i++)
    {
        if (table[i].mapGroup == 0xFF)
            return nullptr;
    }
    return &table[index];
}

static const WildCritterInfo *InfoAt(PcAddr addr)
{
    return (const WildCritterInfo *)PcPtrAtChecked(addr, sizeof(WildCritterInfo));
}

// The count must be the one that belongs to the table's kind, since the whole span of slots is
// checked, not just the first. A null info passes through as null, which lets callers chain this
// onto InfoAt.
const WildCritter *WildCritterSlots(const WildCritterInfo *info, u32 count)
{
    if (info == nullptr)
        return nullptr;
    return (const WildCritter *)PcPtrAtChecked(info->wildCritter, count * sizeof(WildCritter));
}

static u32 SlotCountOfArea(u8 area)
{
    switch (area)
    {
    case WILD_AREA_LAND:
        return LAND_WILD_COUNT;
    case WILD_AREA_WATER:
        return WATER_WILD_COUNT;
    case WILD_AREA_ROCKS:
        return ROCK_WILD_COUNT;
    default:
        return FISH_WILD_COUNT;
    }
}

static PcAddr HeaderInfoAddr(const WildCritterHeader *header, u8 area)
{
    switch (area)
    {
    case WILD_AREA_LAND:
        return header->landCrittersInfo;
    case WILD_AREA_WATER:
        return header->waterCrittersInfo;
    case WILD_AREA_ROCKS:
        return header->rockSmashCrittersInfo;
    default:
        return header->fishingCrittersInfo;
    }
}

// The table of that kind of a header; null when it has none or its slots
// lie outside the game data (a table that names nothing is no table).
static const WildCritterInfo *HeaderInfo(const WildCritterHeader *header, u8 area)
{
    if (header == nullptr)
        return nullptr;
    // Resolving the slots here means a caller that gets a non-null table may index it up to the
    // area's count without another null check, as GetLocalWildCritter does.
    const WildCritterInfo *info = InfoAt(HeaderInfoAddr(header, area));
    return WildCritterSlots(info, SlotCountOfArea(area)) != nullptr ? info : nullptr;
}

// The id already includes the cave variant and the chamber lock, so callers need no checks of
// their own for either. Null means that the map has no encounters now.
static const WildCritterHeader *CurrentHeader(void)
{
    u16 id = GetCurrentMapWildCritterHeaderId();
    return id != WILD_HEADER_NONE ? &gWildCritterHeaders[id] : nullptr;
}

// --- Random rolls ---

static u8 Roll100(void)
{
    return (u8)(Random() % 100);
}

// A linear congruential generator with its own state, kept apart from Random() so that other draws
// do not shift the rate test. The upper 16 bits are returned, as the low ones repeat with short
// periods. From seed 0 the first state is 12345 and the first result 0.
u16 WildEncounterRandom(void)
{
    sWildEncounterData.rngState = sWildEncounterData.rngState * 1103515245u + 12345u;
    return (u16)(sWildEncounterData.rngState >> 16);
}

void SeedWildEncounterRng(u16 seed)
{
    sWildEncounterData.rngState = seed;
    ResetEncounterRateModifiers();
}

// Called after a started step encounter and on seeding. The previous behavior, held item and
// ability effect stay as they are, since the step code refreshes them itself.
void ResetEncounterRateModifiers(void)
{
    sWildEncounterData.encounterRateBuff = 0;
    sWildEncounterData.stepsSinceLastEncounter = 0;
}

void DisableWildEncounters(bool8 disabled)
{
    sWildEncountersDisabled = disabled;
}

// Passes 60 rolls in 100. StandardWildEncounter asks for it just when the tile behavior has
// changed, which makes the first step into new terrain less likely to start a battle.
bool8 DoGlobalWildEncounterDiceRoll(void)
{
    return Roll100() < 60;
}

// --- Slots and levels ---

u8 ChooseWildCritterIndex_Land(void)
{
    // One roll decides the slot: 0-19 give slot 0, while 98 and 99 give the rare slots 10 and 11.
    // The table is consulted only for 29-49, 52-79 and 97.
    u8 r = Roll100();
    if (r < 20)
        return 0;
    if (r == 98)
        return 10;
    if (r == 99)
        return 11;
    // The game data holds the free entries; the fixed ones are kept here
    // so that a damaged table cannot move them.
    if (r <= 28)
        return 1;
    if (r == 50 || r == 51)
        return 3;
    if (r >= 80 && r <= 84)
        return 6;
    if (r >= 85 && r <= 89)
        return 7;
    if (r >= 90 && r <= 93)
        return 8;
    if (r >= 94 && r <= 96)
        return 9;
    // The table starts at roll 20, so roll 60 reads entry 40. Slots 0, 10 and 11 have their own
    // rolls above; an entry outside 1-9 therefore counts as slot 1 and cannot index past the land
    // slots.
    u8 slot = sLandRollSlots[r - 20];
    return slot >= 1 && slot <= 9 ? slot : 1;
}

u8 ChooseWildCritterIndex_WaterRock(void)
{
    // The limits are cumulative, which gives slots 0 to 4 chances of 60, 30, 5, 4 and 1 in 100.
    u8 r = Roll100();
    if (r < 60)
        return 0;
    if (r < 90)
        return 1;
    if (r < 95)
        return 2;
    if (r < 99)
        return 3;
    return 4;
}

u8 ChooseWildCritterIndex_Fishing(u8 rod)
{
    // The rods share one fishing table but use separate parts of it: slots 0-1 for the old rod,
    // 2-4 for the good one and 5-9 for the super one. The limits are cumulative, so the super
    // rod's slots have chances of 40, 40, 15, 4 and 1 in 100.
    u8 r = Roll100();
    switch (rod)
    {
    case OLD_ROD:
        return r < 70 ? 0 : 1;
    case GOOD_ROD:
        if (r < 60)
            return 2;
        return r < 80 ? 3 : 4;
    case SUPER_ROD:
        if (r < 40)
            return 5;
        if (r < 80)
            return 6;
        if (r < 95)
            return 7;
        return r < 99 ? 8 : 9;
    default:
        return 0;
    }
}

u8 ChooseWildCritterLevel(const WildCritter *info)
{
    // The bounds may be stored in either order. With minLevel 5 and maxLevel 3, lo is 3 and hi is
    // 5, the range is 3 and the result is 3, 4 or 5. Equal bounds give a range of 1, so the
    // divisor is never zero.
    u8 lo = info->minLevel < info->maxLevel ? info->minLevel : info->maxLevel;
    u8 hi = info->minLevel < info->maxLevel ? info->maxLevel : info->minLevel;
    // A range of 0 to 255 has 256 levels: the divisor needs 16 bits.
    u16 range = (u16)(hi - lo + 1);
    return (u8)(lo + Random() % range);
}

// --- Header lookup ---

u16 GetCurrentMapWildCritterHeaderId(void)
{
    // Cast to u8 so that a signed map number above 127 still matches the row's value.
    u8 group = (u8)gSaveBlock1Ptr->location.mapGroup;
    u8 num = (u8)gSaveBlock1Ptr->location.mapNum;
    for (u16 i = 0; i < WILD_HEADERS_CAPACITY; i++)
    {
        const WildCritterHeader *row = &gWildCritterHeaders[i];
        if (row->mapGroup == 0xFF)
            return WILD_HEADER_NONE;
        if (row->mapGroup != group || row->mapNum != num)
            continue;
        if (group == CAVE_VARIANTS_GROUP && num == CAVE_VARIANTS_NUM)
        {
            // The variants of this map stand in consecutive rows, so the variable is an offset
            // from the first match: a first row of 40 and variant 3 give row 43. A variant of 9 or
            // more, or one that would reach the end row, leaves the first row in use.
            u16 variant = VarGet(VAR_CAVE_VARIANT);
            if (variant < CAVE_VARIANT_COUNT && i + variant < WILD_HEADERS_CAPACITY &&
                HeaderRow(gWildCritterHeaders, i + variant) != nullptr)
                i = (u16)(i + variant);
        }
        // Tested after the match, so a locked chamber reports no header although its row exists.
        // Every lookup through CurrentHeader then finds no encounters there.
        if (!UnlockedTannockOrAreNotInTannock())
            return WILD_HEADER_NONE;
        return i;
    }
    return WILD_HEADER_NONE;
}

// Answers FALSE just when the unlock flag is clear and the player is on maps 27 to 33 of group 2.
bool8 UnlockedTannockOrAreNotInTannock(void)
{
    if (FlagGet(FLAG_CHAMBERS_UNLOCKED))
        return TRUE;
    if (gSaveBlock1Ptr->location.mapGroup != CHAMBERS_GROUP)
        return TRUE;
    s8 num = gSaveBlock1Ptr->location.mapNum;
    return num < CHAMBERS_FIRST_NUM || num > CHAMBERS_LAST_NUM;
}

// --- The other edition's tables ---

static bool8 SameMap(const WildCritterHeader *a, const WildCritterHeader *b)
{
    return a->mapGroup == b->mapGroup && a->mapNum == b->mapNum;
}

// While connected, swaps the table for the other edition's table of the same map and kind in half
// of the calls. Whatever cannot be matched falls back to the given table. It rolls anew on each
// call, so an encounter must call it once and take all its slots from the result.
const WildCritterInfo *CrossVersionInfo(const WildCritterInfo *info)
{
    // The order of the tests matters: without a connection no number is drawn, and the sequence of
    // Random() is the same as in offline play.
    if (!PcNetConnected() || (Random() & 1) == 0)
        return info;
    // The other edition's tables come with its pack.
    if (!PcRomPackForeignReady())
        return info;
    u32 i = 0;
    u8 area = 0;
    bool8 found = FALSE;
    // Searches by address, since the caller passes the table without its map or kind. On a match,
    // area keeps the kind that was found.
    for (; i < WILD_HEADERS_CAPACITY && gWildCritterHeaders[i].mapGroup != 0xFF && !found; i++)
    {
        for (area = WILD_AREA_LAND; area <= WILD_AREA_FISHING; area++)
        {
            if (InfoAt(HeaderInfoAddr(&gWildCritterHeaders[i], area)) == info)
            {
                found = TRUE;
                break;
            }
        }
    }
    if (!found)
        return info;
    // The loop's i++ still runs after the match and before found is tested, so i stands one row
    // too far here.
    i--;
    const WildCritterHeader *own = &gWildCritterHeaders[i];
    // Counts the rows of the same map directly before this one, which is the variant's offset
    // within its group. The fourth row of a group gives k = 3.
    u32 k = 0;
    while (k < i && SameMap(&gWildCritterHeaders[i - k - 1], own))
        k++;
    u32 j = 0;
    for (; j < WILD_HEADERS_CAPACITY; j++)
    {
        const WildCritterHeader *row = &gWildCritterHeadersOtherVersion[j];
        if (row->mapGroup == 0xFF)
            return info;
        if (SameMap(row, own))
            break;
    }
    if (j == WILD_HEADERS_CAPACITY)
        return info;
    // Moves the same offset forward in the other edition's group. If that group is shorter, the
    // walk stops at its last row instead of entering another map.
    for (u32 step = 0; step < k; step++)
    {
        const WildCritterHeader *next = HeaderRow(gWildCritterHeadersOtherVersion, j + 1);
        if (next == nullptr || !SameMap(next, own))
            break;
        j++;
    }
    const WildCritterInfo *other = HeaderInfo(&gWildCritterHeadersOtherVersion[j], area);
    return other != nullptr ? other : info;
}

// --- Building the creature ---

u8 GetGlyphetLetterByPersonalityLoByte(u32 personality)
{
    // Takes the two low bits of each byte, the highest byte first. Personality 0x03020100 gives 3,
    // 2, 1 and 0, packed as 0xE4 or 228, and 228 % 28 is letter 4.
    u8 b = (u8)((((personality >> 24) & 3) << 6) | (((personality >> 16) & 3) << 4) |
                (((personality >> 8) & 3) << 2) | (personality & 3));
    return (u8)(b % GLYPHET_LETTERS);
}

u32 GenerateGlyphetPersonalityByLetter(u8 letter)
{
    // Only letters 0-27 exist: a larger one would never be met.
    letter = (u8)(letter % GLYPHET_LETTERS);
    u32 personality;
    // Draws whole personalities until one fits. Of the 256 packed values, each letter owns 9 or
    // 10, so this takes about 27 tries on average.
    do
    {
        u32 hi = Random();
        u32 lo = Random();
        personality = (hi << 16) | lo;
    } while (GetGlyphetLetterByPersonalityLoByte(personality) != letter);
    return personality;
}

// The letter of the slot on a chamber map; elsewhere (met through the other
// edition's table or an outbreak) the first letter.
static u8 GlyphetLetterOfSlot(u8 slot)
{
    s8 num = gSaveBlock1Ptr->location.mapNum;
    if (gSaveBlock1Ptr->location.mapGroup != CHAMBERS_GROUP || num < CHAMBERS_FIRST_NUM ||
        num > CHAMBERS_LAST_NUM || slot >= LAND_WILD_COUNT)
        return 0;
    // The row is the chamber's number counted from 27, the column the land slot. Map 29 with slot
    // 5 reads entry 2 * LAND_WILD_COUNT + 5.
    return sGlyphetLetterSlots[(num - CHAMBERS_FIRST_NUM) * LAND_WILD_COUNT + slot];
}

// Empties the enemy party and puts the wild creature in its first place. Callers make their repel
// check beforehand, so a refused encounter leaves the party untouched.
void GenerateWildCritter(u16 species, u8 level, u8 slot)
{
    ZeroEnemyPartyCritters();
    if (species == SPECIES_GLYPHET)
    {
        // The personality is fixed here because it decides the letter. This path returns before
        // the shiny rerolls, as a new personality could change the letter.
        u32 personality = GenerateGlyphetPersonalityByLetter(GlyphetLetterOfSlot(slot));
        CreateCritter(&gEnemyParty[0], species, level, RANDOM_IVS, TRUE, personality, 0, 0);
        return;
    }
    u8 nature = (u8)(Random() % NATURE_COUNT);
    u8 rerolls = Online_ShinyRerolls(species);
    CreateCritterWithNature(&gEnemyParty[0], species, level, RANDOM_IVS, nature);
    // The first creation above is not counted, so up to rerolls + 1 creatures are made, all with
    // the same species, level and nature. It stops at the first shiny one; with 0 rerolls the
    // first creature stands.
    for (u32 i = 0; i < rerolls && !IsCritterShiny(&gEnemyParty[0]); i++)
        CreateCritterWithNature(&gEnemyParty[0], species, level, RANDOM_IVS, nature);
}

bool8 IsWildLevelAllowedByRepel(u8 level)
{
    if (VarGet(VAR_REPEL_STEP_COUNT) == 0)
        return TRUE;
    // The first party member that has HP left and is no egg sets the limit. At its level 20, a
    // wild level of 20 is allowed and 19 is not. With no such member nothing is allowed.
    for (Critter &critter : gPlayerParty)
    {
        if (GetCritterData2(&critter, CRITTER_FIELD_HP, nullptr) != 0 &&
            !GetCritterData2(&critter, CRITTER_FIELD_IS_EGG, nullptr))
            return level >= GetCritterData2(&critter, CRITTER_FIELD_LEVEL, nullptr);
    }
    return FALSE;
}

bool8 TryGenerateWildCritter(const WildCritterInfo *info, u8 area, u8 flags)
{
    // Done once, before the slot is rolled, so that species and level come from the same edition's
    // table.
    info = CrossVersionInfo(info);
    u8 slot;
    u32 count;
    switch (area)
    {
    case WILD_AREA_LAND:
        slot = ChooseWildCritterIndex_Land();
        count = LAND_WILD_COUNT;
        break;
    case WILD_AREA_WATER:
    case WILD_AREA_ROCKS:
        slot = ChooseWildCritterIndex_WaterRock();
        count = WATER_WILD_COUNT;
        break;
    default:
        slot = 0;
        count = 1;
        break;
    }
    const WildCritter *slots = WildCritterSlots(info, count);
    if (slots == nullptr)
        return FALSE;
    u16 species = slots[slot].species;
    u8 level = ChooseWildCritterLevel(&slots[slot]);
    if (area == WILD_AREA_LAND)
    {
        u16 outbreakSpecies;
        u8 outbreakLevel;
        // An outbreak replaces species and level but not the slot. It comes before the repel
        // check, so the outbreak's level is the one compared with the party.
        if (Online_OutbreakCritter(&outbreakSpecies, &outbreakLevel))
        {
            species = outbreakSpecies;
            level = outbreakLevel;
        }
    }
    if (flags == WILD_CHECK_REPEL && !IsWildLevelAllowedByRepel(level))
        return FALSE;
    GenerateWildCritter(species, level, slot);
    return TRUE;
}

// Makes no repel check. A return of 0 tells FishingWildEncounter to start no battle.
u16 GenerateFishingEncounter(const WildCritterInfo *info, u8 rod)
{
    const WildCritter *slots = WildCritterSlots(CrossVersionInfo(info), FISH_WILD_COUNT);
    if (slots == nullptr)
        return 0;
    u8 slot = ChooseWildCritterIndex_Fishing(rod);
    u8 level = ChooseWildCritterLevel(&slots[slot]);
    GenerateWildCritter(slots[slot].species, level, slot);
    return slots[slot].species;
}

// --- Rate modifiers ---

u8 GetFluteEncounterRateModType(void)
{
    // The raising flute is tested first and wins if both flags are set.
    if (FlagGet(FLAG_RAISING_FLUTE))
        return FLUTE_RAISING;
    if (FlagGet(FLAG_LOWERING_FLUTE))
        return FLUTE_LOWERING;
    return FLUTE_NONE;
}

void ApplyFluteEncounterRateMod(u32 *rate)
{
    switch (GetFluteEncounterRateModType())
    {
    case FLUTE_RAISING:
        *rate += *rate / 2;
        break;
    case FLUTE_LOWERING:
        *rate /= 2;
        break;
    }
}

// Reads the item that HandleWildEncounterCooldown stored on the last step that got past its tile
// checks, not the party itself.
bool8 IsLeadCritterHoldingCleanseTag(void)
{
    return sWildEncounterData.leadCritterHeldItem == ITEM_CLEANSE_TAG;
}

void ApplyCleanseTagEncounterRateMod(u32 *rate)
{
    if (IsLeadCritterHoldingCleanseTag())
        *rate = *rate * 2 / 3;
}

u8 GetAbilityEncounterRateModType(void)
{
    // The result is stored as well as returned, because DoWildEncounterRateTest reads the stored
    // value later. Clearing it first makes an egg, or any other ability, count as no effect.
    sWildEncounterData.abilityEffect = ABILITY_EFFECT_NONE;
    if (!GetCritterData2(&gPlayerParty[0], CRITTER_FIELD_IS_EGG, nullptr))
    {
        u8 ability = GetCritterAbility(&gPlayerParty[0]);
        if (ability == ABILITY_HALVES_RATE)
            sWildEncounterData.abilityEffect = ABILITY_EFFECT_HALVES;
        else if (ability == ABILITY_DOUBLES_RATE)
            sWildEncounterData.abilityEffect = ABILITY_EFFECT_DOUBLES;
    }
    return sWildEncounterData.abilityEffect;
}

bool8 DoWildEncounterRateDiceRoll(u16 encounterRate)
{
    // The roll runs from 0 to 1599, so a rate of 0 never passes and 1600 always does.
    return WildEncounterRandom() % 1600 < encounterRate;
}

bool8 DoWildEncounterRateTest(u32 encounterRate, bool8 ignoreAbility)
{
    // Works in sixteenths of a percent, with the divisions rounding down at each stage, so the
    // order counts. Rate 21 becomes 336; on a bike 268; a buff of 100 adds 8 for 276; the raising
    // flute gives 414, the Cleanse Tag 276 and a halving ability 138, or about 8.6 percent.
    encounterRate *= 16;
    if (TestPlayerAvatarFlags(AVATAR_FLAG_BIKES))
        encounterRate = encounterRate * 80 / 100;
    encounterRate += sWildEncounterData.encounterRateBuff * 16 / 200;
    ApplyFluteEncounterRateMod(&encounterRate);
    ApplyCleanseTagEncounterRateMod(&encounterRate);
    // Uses the effect stored by the last cooldown check, which runs just before this on a normal
    // step. Rock Smash passes TRUE and leaves the ability out.
    if (!ignoreAbility)
    {
        if (sWildEncounterData.abilityEffect == ABILITY_EFFECT_HALVES)
            encounterRate /= 2;
        else if (sWildEncounterData.abilityEffect == ABILITY_EFFECT_DOUBLES)
            encounterRate *= 2;
    }
    if (encounterRate > 1600)
        encounterRate = 1600;
    return DoWildEncounterRateDiceRoll((u16)encounterRate);
}

void AddToWildEncounterRateBuff(u8 encounterRate)
{
    // Each step without a battle adds the table's rate, which slowly raises the chance: ten such
    // steps at rate 20 make 200, worth 16 in 1600 or one percent. An active repel wipes the buff
    // instead of letting it build up unseen.
    if (VarGet(VAR_REPEL_STEP_COUNT) != 0)
        sWildEncounterData.encounterRateBuff = 0;
    else
        sWildEncounterData.encounterRateBuff = (u16)(sWildEncounterData.encounterRateBuff + encounterRate);
}

// --- Cooldown ---

u8 GetMapBaseEncounterCooldown(u8 encounterType)
{
    const WildCritterHeader *header = CurrentHeader();
    const WildCritterInfo *info = nullptr;
    if (encounterType == TILE_ENCOUNTER_LAND)
        info = HeaderInfo(header, WILD_AREA_LAND);
    else if (encounterType == TILE_ENCOUNTER_WATER)
        info = HeaderInfo(header, WILD_AREA_WATER);
    if (info == nullptr)
        return NO_COOLDOWN;
    // The busier the table, the shorter the wait: rate 7 gives 8 steps, 21 gives 6, 79 gives 1,
    // and 80 or more gives none.
    if (info->encounterRate >= 80)
        return 0;
    if (info->encounterRate < 10)
        return 8;
    return (u8)(8 - info->encounterRate / 10);
}

// Answers whether this step may go on to the encounter test. It also refreshes the stored held
// item and ability effect, which the rate test depends on, so it has to run before
// StandardWildEncounter.
bool8 HandleWildEncounterCooldown(u32 currMetatileAttrs)
{
    u8 encounterType = (u8)ExtractMetatileAttribute(currMetatileAttrs, METATILE_ATTRIBUTE_ENCOUNTER_TYPE);
    if (encounterType == TILE_ENCOUNTER_NONE)
        return FALSE;
    u8 base = GetMapBaseEncounterCooldown(encounterType);
    if (base == NO_COOLDOWN)
        return FALSE;
    // Steps and chance are both kept in 1/256 units, so the modifiers below can be applied before
    // rounding. The chance of 1280 stands for 5 percent.
    u32 minSteps = base * 256u;
    u32 chance = 1280;
    switch (GetFluteEncounterRateModType())
    {
    case FLUTE_RAISING:
        minSteps -= minSteps / 2;
        chance = 1920;
        break;
    case FLUTE_LOWERING:
        minSteps = base * 512u;
        chance = 640;
        break;
    }
    // Must be stored before IsLeadCritterHoldingCleanseTag is asked, as that reads the stored
    // item.
    sWildEncounterData.leadCritterHeldItem = (u16)GetCritterData2(&gPlayerParty[0], CRITTER_FIELD_HELD_ITEM, nullptr);
    if (IsLeadCritterHoldingCleanseTag())
    {
        minSteps += minSteps / 3;
        chance -= chance / 3;
    }
    switch (GetAbilityEncounterRateModType())
    {
    case ABILITY_EFFECT_HALVES:
        minSteps *= 2;
        chance /= 2;
        break;
    case ABILITY_EFFECT_DOUBLES:
        minSteps /= 2;
        chance *= 2;
        break;
    }
    // Rounds down to whole steps. A base of 6 is 1536, or 6 steps; the raising flute makes it 3
    // and the lowering one 12, while the Cleanse Tag makes it 8.
    minSteps /= 256;
    if (sWildEncounterData.stepsSinceLastEncounter >= minSteps)
        return TRUE;
    // Counts just the steps within the wait, so the counter stops at the minimum and later steps
    // pass until a battle resets it. Within the wait a step still passes with a small chance: 5
    // percent unmodified, or 3 with the Cleanse Tag, where 854 / 256 rounds down.
    sWildEncounterData.stepsSinceLastEncounter++;
    return Roll100() < chance / 256;
}

// --- Step encounters ---

static bool8 StartRoamerBattleIfAllowed(bool8 repelCheck)
{
    if (repelCheck && !IsWildLevelAllowedByRepel(gSaveBlock1Ptr->roamer.level))
        return FALSE;
    StartRoamerBattle();
    return TRUE;
}

bool8 StandardWildEncounter(u32 currMetatileAttrs, u16 previousMetatileBehavior)
{
    if (sWildEncountersDisabled)
        return FALSE;
    const WildCritterHeader *header = CurrentHeader();
    if (header == nullptr)
        return FALSE;
    u8 encounterType = (u8)ExtractMetatileAttribute(currMetatileAttrs, METATILE_ATTRIBUTE_ENCOUNTER_TYPE);
    u16 behavior = (u16)ExtractMetatileAttribute(currMetatileAttrs, METATILE_ATTRIBUTE_BEHAVIOR);
    const WildCritterInfo *info;
    u8 area;
    if (encounterType == TILE_ENCOUNTER_LAND)
    {
        info = HeaderInfo(header, WILD_AREA_LAND);
        area = WILD_AREA_LAND;
    }
    else if (encounterType == TILE_ENCOUNTER_WATER ||
             (TestPlayerAvatarFlags(AVATAR_FLAG_SURFING) && MetatileBehavior_IsBridge((u8)behavior)))
    {
        // A surfing player on a bridge tile draws from the water table too, although the tile
        // itself is not of the water type.
        info = HeaderInfo(header, WILD_AREA_WATER);
        area = WILD_AREA_WATER;
    }
    else
    {
        return FALSE;
    }
    if (info == nullptr)
        return FALSE;
    if (behavior != previousMetatileBehavior && !DoGlobalWildEncounterDiceRoll())
        return FALSE;
    if (DoWildEncounterRateTest(info->encounterRate, FALSE))
    {
        // The roamer comes before the table. If repel holds it back, the step ends here without a
        // table encounter and without adding to the rate buff.
        if (TryStartRoamerEncounter())
            return StartRoamerBattleIfAllowed(TRUE);
        if (TryGenerateWildCritter(info, area, WILD_CHECK_REPEL))
        {
            StartWildBattle();
            return TRUE;
        }
    }
    // Reached when the rate test fails, and also when it passes but no creature could be
    // generated, for example because repel refused its level.
    AddToWildEncounterRateBuff(info->encounterRate);
    return FALSE;
}

bool8 TryStandardWildEncounter(u32 currMetatileAttrs)
{
    bool8 started = FALSE;
    if (HandleWildEncounterCooldown(currMetatileAttrs))
    {
        started = StandardWildEncounter(currMetatileAttrs, sWildEncounterData.prevMetatileBehavior);
        if (started)
            ResetEncounterRateModifiers();
    }
    // Updated on every call, even when the cooldown refused the step, so the next comparison is
    // with the tile stepped on last. It must come after the encounter test, which needs the old
    // value.
    sWildEncounterData.prevMetatileBehavior =
        (u16)ExtractMetatileAttribute(currMetatileAttrs, METATILE_ATTRIBUTE_BEHAVIOR);
    return started;
}

// --- Rock Smash, Sweet Scent and fishing ---

u16 RockSmashWildEncounter(void)
{
    const WildCritterInfo *info = HeaderInfo(CurrentHeader(), WILD_AREA_ROCKS);
    // Cleared first, so the script reads 0 after any of the refusals below.
    gSpecialVar_Result = 0;
    if (info == nullptr || !DoWildEncounterRateTest(info->encounterRate, TRUE) ||
        !TryGenerateWildCritter(info, WILD_AREA_ROCKS, WILD_CHECK_REPEL))
        return FALSE;
    StartWildBattle();
    gSpecialVar_Result = 1;
    return TRUE;
}

bool8 SweetScentWildEncounter(void)
{
    const WildCritterHeader *header = CurrentHeader();
    if (header == nullptr)
        return FALSE;
    s16 x, y;
    PlayerGetDestCoords(&x, &y);
    u8 encounterType = (u8)MapGridGetMetatileAttributeAt(x, y, METATILE_ATTRIBUTE_ENCOUNTER_TYPE);
    u8 area;
    if (encounterType == TILE_ENCOUNTER_LAND)
        area = WILD_AREA_LAND;
    else if (encounterType == TILE_ENCOUNTER_WATER)
        area = WILD_AREA_WATER;
    else
        return FALSE;
    // There is no rate test here, and the FALSE leaves out the repel check. The roamer is tried
    // before the map's table is looked up, so it can appear even where that kind of table is
    // missing.
    if (TryStartRoamerEncounter())
        return StartRoamerBattleIfAllowed(FALSE);
    const WildCritterInfo *info = HeaderInfo(header, area);
    if (info == nullptr || !TryGenerateWildCritter(info, area, 0))
        return FALSE;
    StartWildBattle();
    return TRUE;
}

bool8 DoesCurrentMapHaveFishingCritters(void)
{
    return HeaderInfo(CurrentHeader(), WILD_AREA_FISHING) != nullptr;
}

void FishingWildEncounter(u8 rod)
{
    const WildCritterInfo *info = HeaderInfo(CurrentHeader(), WILD_AREA_FISHING);
    if (info == nullptr || GenerateFishingEncounter(info, rod) == 0)
        return;
    // Counted once a creature has been generated, so a cast that yields nothing does not change
    // the statistic.
    IncrementGameStat(GAME_STAT_FISHING_CAPTURES);
    StartWildBattle();
}

// --- Ambient species ---

u16 GetLocalWildCritter(bool8 *isWaterCritter)
{
    *isWaterCritter = FALSE;
    const WildCritterHeader *header = CurrentHeader();
    const WildCritterInfo *land = HeaderInfo(header, WILD_AREA_LAND);
    const WildCritterInfo *water = HeaderInfo(header, WILD_AREA_WATER);
    if (land == nullptr && water == nullptr)
        return 0;
    // With both tables present, land is chosen in 80 of 100 rolls. With land alone no roll is
    // made, and with water alone the choice falls through to it.
    if (land != nullptr && (water == nullptr || Roll100() < 80))
        return WildCritterSlots(land, LAND_WILD_COUNT)[ChooseWildCritterIndex_Land()].species;
    *isWaterCritter = TRUE;
    return WildCritterSlots(water, WATER_WILD_COUNT)[ChooseWildCritterIndex_WaterRock()].species;
}

u16 GetLocalWaterCritter(void)
{
    const WildCritterInfo *water = HeaderInfo(CurrentHeader(), WILD_AREA_WATER);
    if (water == nullptr)
        return 0;
    return WildCritterSlots(water, WATER_WILD_COUNT)[ChooseWildCritterIndex_WaterRock()].species;
}

// --- Repel ---

bool8 UpdateRepelCounter(void)
{
    if (InUnionRoom() == TRUE || gQuestLogState == QUEST_LOG_PLAYBACK)
        return FALSE;
    u16 steps = VarGet(VAR_REPEL_STEP_COUNT);
    if (steps == 0)
        return FALSE;
    steps--;
    VarSet(VAR_REPEL_STEP_COUNT, steps);
    // TRUE is returned on the one step that brings the counter from 1 to 0, when the script is set
    // up. Later steps leave at the zero test above.
    if (steps != 0)
        return FALSE;
    ScriptContext_SetupScript(EventScript_RepelWoreOff);
    return TRUE;
}

// --- Area markers ---

s8 GetRoamerIndex(u16 species)
{
    if (species < ROAMER_SPECIES_FIRST || species > ROAMER_SPECIES_LAST)
        return -1;
    return (s8)(species - ROAMER_SPECIES_FIRST);
}

bool8 IsSpeciesInEncounterTable(const WildCritterInfo *info, u16 species, u32 count)
{
    const WildCritter *slots = WildCritterSlots(info, count);
    if (slots == nullptr)
        return FALSE;
    for (u32 i = 0; i < count; i++)
    {
        if (slots[i].species == species)
            return TRUE;
    }
    return FALSE;
}

bool8 IsSpeciesOnMap(const WildCritterHeader *header, u16 species)
{
    return IsSpeciesInEncounterTable(InfoAt(header->landCrittersInfo), species, LAND_WILD_COUNT) ||
           IsSpeciesInEncounterTable(InfoAt(header->waterCrittersInfo), species, WATER_WILD_COUNT) ||
           IsSpeciesInEncounterTable(InfoAt(header->fishingCrittersInfo), species, FISH_WILD_COUNT) ||
           IsSpeciesInEncounterTable(InfoAt(header->rockSmashCrittersInfo), species, ROCK_WILD_COUNT);
}

u8 GetMapSecIdFromWildCritterHeader(const WildCritterHeader *header)
{
    const MapHeader *map = Overworld_GetMapHeaderByGroupAndId(header->mapGroup, header->mapNum);
    return map != nullptr ? map->regionMapSectionId : MAPSEC_NONE;
}

// Finds the next pair for the section from *index on and leaves *index behind the match, so
// repeated calls list every match. A hit at pair 4 leaves 5. The caller sets *index to 0 before
// the first call.
bool8 FindDexAreaByMapSec(u16 mapSec, const u16 *table, s32 count, s32 *index, u16 *dexArea)
{
    for (; *index < count; (*index)++)
    {
        if (table[*index * 2] == mapSec)
        {
            *dexArea = table[*index * 2 + 1];
            (*index)++;
            return TRUE;
        }
    }
    return FALSE;
}

// Adds a marker for every pair of the table with the section; stops at the
// caller's 120 entries.
static void AddMarkersOfTable(u16 mapSec, const u16 *table, s32 count, Subsprite *subsprites, u16 *markers)
{
    s32 index = 0;
    u16 dexArea;
    while (*markers < AREA_MARKER_MAX && FindDexAreaByMapSec(mapSec, table, count, &index, &dexArea))
    {
        // The count grows only when a subsprite was made, so a pair with area 0 or a failed one
        // leaves no gap.
        if (dexArea != 0 && GetAreaMarkerSubsprite(*markers, dexArea, subsprites))
            (*markers)++;
    }
}

u16 GetRoamerCritterdexAreaMarkers(u16 species, Subsprite *subsprites)
{
    if (species != GetRoamerSpecies())
        return 0;
    // The section's first listing alone gives the roamer's one marker.
    s32 index = 0;
    u16 dexArea;
    if (!FindDexAreaByMapSec(GetRoamerLocationMapSectionId(), sDexAreas_Varda, DEX_AREAS_VARDA_COUNT, &index, &dexArea))
        return 0;
    return dexArea != 0 && GetAreaMarkerSubsprite(0, dexArea, subsprites) ? 1 : 0;
}

u16 GetSpeciesCritterdexAreaMarkers(u16 species, Subsprite *subsprites)
{
    // Roamer species take their marker from the roamer's present location, never from the tables;
    // one that is not the current roamer gets none.
    if (GetRoamerIndex(species) >= 0)
        return GetRoamerCritterdexAreaMarkers(species, subsprites);
    u16 variant = VarGet(VAR_CAVE_VARIANT);
    if (variant > CAVE_VARIANT_COUNT - 1)
        variant = 0;
    u8 islands = GetUnlockedQuenbyAreas();
    u16 markers = 0;
    u16 caveRows = 0;
    for (u32 i = 0; i < WILD_HEADERS_CAPACITY && markers < AREA_MARKER_MAX; i++)
    {
        const WildCritterHeader *header = &gWildCritterHeaders[i];
        if (header->mapGroup == 0xFF)
            break;
        u8 mapSec = GetMapSecIdFromWildCritterHeader(header);
        // Counts the rows of the cave section and keeps just the active variant's, so species of
        // the other variants are not shown. With variant 2, the rows counted 0 and 1 are skipped
        // and the third is used.
        if (mapSec == CAVE_VARIANTS_MAPSEC && caveRows++ != variant)
            continue;
        if (!IsSpeciesOnMap(header, species))
            continue;
        AddMarkersOfTable(mapSec, sDexAreas_Varda, DEX_AREAS_VARDA_COUNT, subsprites, &markers);
        for (u8 t = 0; t < QUENBY_DEX_AREA_TABLES; t++)
        {
            if (!(islands & (1 << t)))
                continue;
            // Turns the room at the table's address from bytes into pairs of 4 bytes, then limits
            // the stored count to it, so a count that is too large cannot lead the search past the
            // data.
            u32 room = PcPlaceRoom(sQuenbyDexAreas[t].table) / (2 * sizeof(u16));
            u32 count = sQuenbyDexAreas[t].count < room ? sQuenbyDexAreas[t].count : room;
            const u16 *table = (const u16 *)PcPtrAtChecked(sQuenbyDexAreas[t].table, count * 2 * sizeof(u16));
            if (table != nullptr)
                AddMarkersOfTable(mapSec, table, (s32)count, subsprites, &markers);
        }
    }
    return markers;
}
