// The species, move, experience and nature tables. The records and their
// layouts are fixed; the values come from the asset pack.
#include "critter/critter_info.h"

PC_ASSET_DATA(SpeciesInfo, gSpeciesInfo, NUM_SPECIES_INFO);
PC_ASSET_DATA(BattleMove, gBattleMoves, MOVES_COUNT);
PC_ASSET_DATA(SpeciesName, gSpeciesNames, NUM_SPECIES_NAMES);
PC_ASSET_DATA(ExperienceRow, gExperienceTables, NUM_GROWTH_RATES);
PC_ASSET_DATA(PcAddr, gLevelUpLearnsets, NUM_SPECIES_INFO);
PC_ASSET_ADDRS(gLevelUpLearnsets, 0, sizeof(PcAddr));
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
    if (level > MAX_LEVEL)
        level = MAX_LEVEL;
    return gExperienceTables[growthRate][level];
}

const u8 *GetLevelUpLearnset(u16 species, u32 *entries)
{
    *entries = 0;
    if (species >= NUM_SPECIES_INFO)
        return nullptr;
    // The list may end only where its place ends: a damaged address reads
    // as no list, one into another object stops at that object's end.
    PcAddr a = gLevelUpLearnsets[species];
    u32 count = PcPlaceRoom(a) / 2;
    if (count == 0)
        return nullptr;
    *entries = count;
    return static_cast<const u8 *>(PcPtrAt(a));
}
