// The species, move, experience and nature tables. The records and their
// layouts are fixed; the values come from the asset pack.
#include "critter/critter_info.h"

#include "pc_bytes.h"

// Holds the game tables and hands out their entries through range-checked lookups. A species or
// move outside its table yields a zeroed record instead of null, so callers can read fields
// without testing the pointer. Level-up lists take two steps: a species gives a Learnset, which is
// a byte pointer with an entry count, and entries are then read from it by index.
PC_ASSET_DATA(SpeciesInfo, gSpeciesInfo, NUM_SPECIES_INFO);
PC_ASSET_DATA(BattleMove, gBattleMoves, MOVES_COUNT);
PC_ASSET_DATA(SpeciesName, gSpeciesNames, NUM_SPECIES_NAMES);
PC_ASSET_DATA(TypeName, gTypeNames, NUM_TYPE_NAMES);
PC_ASSET_DATA(MoveName, gMoveNames, MOVES_COUNT);
PC_ASSET_DATA(ExperienceRow, gExperienceTables, NUM_GROWTH_RATES);
PC_ASSET_DATA(PcAddr, gLevelUpLearnsets, NUM_SPECIES_INFO);
PC_ASSET_ADDRS(gLevelUpLearnsets, 0, sizeof(PcAddr));
PC_ASSET_DATA(u16, gLevelUpLearnsetLists, LEVEL_UP_LEARNSET_CAPACITY);
PC_ASSET_DATA(NatureStatRow, sNatureStatTable, NUM_NATURES);
PC_ASSET_DATA(u16, sQuadrixBaseStats, 6);

static const SpeciesInfo sNoSpeciesInfo = {};
static const BattleMove sNoBattleMove = {};

const SpeciesInfo *GetSpeciesInfo(u16 species)
{
    if (species >= NUM_SPECIES_INFO)
        return &sNoSpeciesInfo;
    return &gSpeciesInfo[species];
}

const BattleMove *GetBattleMove(u16 move)
{
    if (move >= MOVES_COUNT)
        return &sNoBattleMove;
    return &gBattleMoves[move];
}

u32 GetExperienceForLevel(u8 growthRate, u8 level)
{
    if (growthRate >= NUM_GROWTH_RATES)
        return 0;
    // Higher levels share the MAX_LEVEL entry, so the column index cannot go past it.
    if (level > MAX_LEVEL)
        level = MAX_LEVEL;
    return gExperienceTables[growthRate][level];
}

Learnset GetLevelUpLearnset(u16 species)
{
    if (species >= NUM_SPECIES_INFO)
        return Learnset{nullptr, 0};
    PcAddr addr = gLevelUpLearnsets[species];
    // Entries are two bytes wide, so a room of 41 gives a count of 20. The count only bounds
    // reads; readers still test for LEVEL_UP_END.
    u32 count = PcPlaceRoom(addr) / 2;
    const u8 *bytes = static_cast<const u8 *>(PcPtrAtChecked(addr, count * 2));
    if (bytes == nullptr || count == 0)
        return Learnset{nullptr, 0};
    return Learnset{bytes, count};
}

u16 GetLearnsetEntry(Learnset learnset, u32 i)
{
    // An empty Learnset also ends here, with 0xFFFF for whatever index is asked.
    if (learnset.bytes == nullptr || i >= learnset.count)
        return 0xFFFF;
    // An address from game data need not be aligned.
    return PcLe16(learnset.bytes + 2 * i);
}
