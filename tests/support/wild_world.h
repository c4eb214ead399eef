// Wild encounter content for tests: the header tables, their tables and
// slots, the land roll table, the chamber letters and the area tables.
//
//   Map A (group 0, number 0): land rate 20 (slot s: species 10 + s, levels
//     s + 2 to s + 4), water rate 10 (species 30 + s, level 20), rock smash
//     rate 30 (species 40 + s, level 15), fishing (species 50 + s, level 5).
//   Map B (group 0, number 1): land rate 5 (species 60 + s, level 3).
//   The other edition's table: map A land only (species 70 + s, level 7).
//   The land roll table: roll r gives the fixed slots, otherwise the slot
//   the rolls around it give (1 for 29-49, 4 and 5 for 52-79, 9 for 97).
#pragma once
#include <cstring>

#include "overworld/fieldmap.h"
#include "overworld/overworld.h"
#include "overworld/wild_encounter.h"
#include "pc_addr.h"
#include "system/save_blocks.h"
#include "pc_asset.h"
#include "script/event_data.h"
#include "script/field_specials.h"

namespace wild_world {

constexpr u8 kLandRateA = 20;
constexpr u8 kWaterRateA = 10;
constexpr u8 kRockRateA = 30;
constexpr u8 kLandRateB = 5;
constexpr u16 kLandSpeciesA = 10;
constexpr u16 kWaterSpeciesA = 30;
constexpr u16 kRockSpeciesA = 40;
constexpr u16 kFishSpeciesA = 50;
constexpr u16 kLandSpeciesB = 60;
constexpr u16 kForeignSpeciesA = 70;

// Next free table and slot of the own and the other edition's data.
struct Cursor
{
    u32 info = 0;
    u32 slot = 0;
};

inline PcAddr AddTable(WildCritterInfo *infos, WildCritter *slots, Cursor *c, u8 rate, u32 count, u16 species,
                       u8 minLevel, u8 maxLevel)
{
    WildCritterInfo *info = &infos[c->info++];
    info->encounterRate = rate;
    info->wildCritter = PcAddrOf(&slots[c->slot]);
    for (u32 s = 0; s < count; s++)
        slots[c->slot++] = WildCritter{minLevel, maxLevel, (u16)(species + s)};
    return PcAddrOf(info);
}

// The map header and group of the area-marker world.
inline MapHeader gWildWorldHeader;
PC_GAME_RECORD(gWildWorldHeader);
inline PcAddr gWildWorldGroup[1];
PC_GAME_RECORD(gWildWorldGroup);

inline void ClearWildData()
{
    memset(gWildCritterHeaders, 0, sizeof(gWildCritterHeaders));
    memset(gWildCritterHeadersOtherVersion, 0, sizeof(gWildCritterHeadersOtherVersion));
    memset(gWildCritterInfos, 0, sizeof(gWildCritterInfos));
    memset(gWildCritterInfosOtherVersion, 0, sizeof(gWildCritterInfosOtherVersion));
    memset(gWildCritterSlots, 0, sizeof(gWildCritterSlots));
    memset(gWildCritterSlotsOtherVersion, 0, sizeof(gWildCritterSlotsOtherVersion));
    memset(sDexAreas_Varda, 0, sizeof(sDexAreas_Varda));
    memset(sQuenbyDexAreas, 0, sizeof(sQuenbyDexAreas));
    gWildCritterHeaders[0].mapGroup = 0xFF;
    gWildCritterHeadersOtherVersion[0].mapGroup = 0xFF;
    for (u32 r = 0; r < LAND_ROLL_COUNT; r++)
    {
        u32 roll = r + 20;
        u8 slot = roll <= 49 ? 1 : roll <= 51 ? 3
                               : roll <= 65   ? 4
                               : roll <= 79   ? 5
                                              : 9;
        sLandRollSlots[r] = slot;
    }
    for (u32 i = 0; i < GLYPHET_MAP_COUNT * LAND_WILD_COUNT; i++)
        sGlyphetLetterSlots[i] = (u8)((i / LAND_WILD_COUNT) * 3 + i % LAND_WILD_COUNT);
}

// Maps A and B of the field world as described above.
inline void InstallWildWorld()
{
    ClearWildData();
    Cursor own;
    WildCritterHeader &a = gWildCritterHeaders[0];
    a.mapGroup = 0;
    a.mapNum = 0;
    a.landCrittersInfo = AddTable(gWildCritterInfos, gWildCritterSlots, &own, kLandRateA, LAND_WILD_COUNT,
                                  kLandSpeciesA, 2, 4);
    // Slot s: levels s + 2 to s + 4.
    for (u32 s = 0; s < LAND_WILD_COUNT; s++)
        gWildCritterSlots[s] = WildCritter{(u8)(s + 2), (u8)(s + 4), (u16)(kLandSpeciesA + s)};
    a.waterCrittersInfo = AddTable(gWildCritterInfos, gWildCritterSlots, &own, kWaterRateA, WATER_WILD_COUNT,
                                   kWaterSpeciesA, 20, 20);
    a.rockSmashCrittersInfo = AddTable(gWildCritterInfos, gWildCritterSlots, &own, kRockRateA, ROCK_WILD_COUNT,
                                       kRockSpeciesA, 15, 15);
    a.fishingCrittersInfo = AddTable(gWildCritterInfos, gWildCritterSlots, &own, 0, FISH_WILD_COUNT,
                                     kFishSpeciesA, 5, 5);
    WildCritterHeader &b = gWildCritterHeaders[1];
    b.mapGroup = 0;
    b.mapNum = 1;
    b.landCrittersInfo = AddTable(gWildCritterInfos, gWildCritterSlots, &own, kLandRateB, LAND_WILD_COUNT,
                                  kLandSpeciesB, 3, 3);
    gWildCritterHeaders[2].mapGroup = 0xFF;

    Cursor other;
    WildCritterHeader &fa = gWildCritterHeadersOtherVersion[0];
    fa.mapGroup = 0;
    fa.mapNum = 0;
    fa.landCrittersInfo = AddTable(gWildCritterInfosOtherVersion, gWildCritterSlotsOtherVersion, &other, kLandRateA,
                                   LAND_WILD_COUNT, kForeignSpeciesA, 7, 7);
    gWildCritterHeadersOtherVersion[1].mapGroup = 0xFF;
}

inline const WildCritterInfo *InfoOf(PcAddr addr)
{
    return (const WildCritterInfo *)PcPtrAt(addr);
}

// --- A species' places for the creature index ---

constexpr u8 kAreaMapGroup = 5;
constexpr u8 kAreaMapSection = 100;

// The species lives on one map of section 100, whose section the area
// table lists once per area, in order; more than 55 areas repeat the map's
// header row (each row adding the table's pairs again). Count 0: nowhere.
inline void SetSpeciesAreas(u16 species, const u8 *areas, u32 count)
{
    ClearWildData();
    // The markers read the cave variant variable from the save.
    if (gSaveBlock1Ptr == nullptr)
        gSaveBlock1Ptr = &gSaveBlock1;
    MapHeader &sHeader = gWildWorldHeader;
    PcAddr(&sGroup)[1] = gWildWorldGroup;
    sHeader = MapHeader{};
    sHeader.regionMapSectionId = kAreaMapSection;
    sGroup[0] = PcAddrOf(&sHeader);
    gMapGroups[kAreaMapGroup] = PcAddrOf(sGroup);
    gMapGroupSizes[kAreaMapGroup] = 1;
    if (count == 0)
        return;
    u32 pairs = count < DEX_AREAS_VARDA_COUNT ? count : DEX_AREAS_VARDA_COUNT;
    for (u32 i = 0; i < pairs; i++)
    {
        sDexAreas_Varda[i * 2] = kAreaMapSection;
        sDexAreas_Varda[i * 2 + 1] = areas[i];
    }
    Cursor own;
    PcAddr land = AddTable(gWildCritterInfos, gWildCritterSlots, &own, 10, LAND_WILD_COUNT, species, 5, 5);
    for (u32 s = 0; s < LAND_WILD_COUNT; s++)
        gWildCritterSlots[s].species = species;
    u32 rows = (count + DEX_AREAS_VARDA_COUNT - 1) / DEX_AREAS_VARDA_COUNT;
    for (u32 r = 0; r < rows; r++)
    {
        gWildCritterHeaders[r] = WildCritterHeader{};
        gWildCritterHeaders[r].mapGroup = kAreaMapGroup;
        gWildCritterHeaders[r].landCrittersInfo = land;
    }
    gWildCritterHeaders[rows].mapGroup = 0xFF;
}

// The game data's three starter species all set to one species (the roamer
// is chosen from the starter).
inline void SetStarterSpecies(u16 species)
{
    for (u16 &s : sStarterSpecies)
        s = species;
}

// Unlocks the island areas of a mask's bits 0-6 through their flags and
// locks the others.
inline void SetUnlockedQuenbyAreas(u8 mask)
{
    static const u16 kAreaFlags[7] = {0x89B, 0x89C, 0x89D, 0x89E, 0x89F, 0x8A1, 0x8A0};
    for (u8 i = 0; i < 7; i++)
    {
        if (mask & (1 << i))
            FlagSet(kAreaFlags[i]);
        else
            FlagClear(kAreaFlags[i]);
    }
}

}   // namespace wild_world
