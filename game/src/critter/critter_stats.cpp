// Levels from experience and the stat formula. Placeholder for the rest of
// the stats and level-up rules, which land with the work on them: this holds
// what creation and field access need.
#include "battle/battle.h"
#include "critter/critter.h"

static u8 LevelFromExperience(u16 species, u32 experience)
{
    u8 growthRate = GetSpeciesInfo(species)->growthRate;
    u8 level = 1;
    while (level <= MAX_LEVEL && GetExperienceForLevel(growthRate, level) <= experience)
        level++;
    return level - 1;
}

u8 GetLevelFromCritterExp(Critter *critter)
{
    return GetLevelFromBoxCritterExp(&critter->box);
}

u8 GetLevelFromBoxCritterExp(BoxCritter *boxCritter)
{
    u16 species = (u16)GetBoxCritterData3(boxCritter, CRITTER_FIELD_SPECIES, nullptr);
    u32 experience = GetBoxCritterData3(boxCritter, CRITTER_FIELD_EXPERIENCE, nullptr);
    return LevelFromExperience(species, experience);
}

u16 ModifyStatByNature(u8 nature, u16 stat, u8 statIndex)
{
    if (statIndex < 1 || statIndex > 5 || nature >= NUM_NATURES)
        return stat;
    switch (sNatureStatTable[nature][statIndex - 1])
    {
    case 1:
        return (u16)(stat * 110 / 100);
    case -1:
        return (u16)(stat * 90 / 100);
    default:
        return stat;
    }
}

static u16 ComputeStat(u32 base, u32 iv, u32 ev, u32 level, u8 nature, u8 statIndex)
{
    u16 n = (u16)((2 * base + iv + ev / 4) * level / 100 + 5);
    return ModifyStatByNature(nature, n, statIndex);
}

void CalculateCritterStats(Critter *critter)
{
    s32 oldHP = (s32)GetCritterData3(critter, CRITTER_FIELD_HP, nullptr);
    s32 oldMaxHP = (s32)GetCritterData3(critter, CRITTER_FIELD_MAX_HP, nullptr);
    u32 ivs[6];
    u32 evs[6];
    for (int i = 0; i < 6; i++)
    {
        ivs[i] = GetCritterData3(critter, CRITTER_FIELD_HP_IV + i, nullptr);
        evs[i] = GetCritterData3(critter, CRITTER_FIELD_HP_EV + i, nullptr);
    }
    u16 species = (u16)GetCritterData3(critter, CRITTER_FIELD_SPECIES, nullptr);
    u8 level = GetLevelFromCritterExp(critter);
    u8 nature = GetNatureFromPersonality(critter->box.personality);
    const SpeciesInfo *info = GetSpeciesInfo(species);
    SetCritterData(critter, CRITTER_FIELD_LEVEL, &level);

    s32 newMaxHP;
    if (species == SPECIES_HUSKER)
        newMaxHP = 1;
    else
        newMaxHP = (2 * info->baseHP + ivs[0] + evs[0] / 4) * level / 100 + level + 10;
    u8 rise = (u8)(newMaxHP - oldMaxHP);
    gBattleScripting.levelUpHP = rise != 0 ? rise : 1;
    u16 stored = (u16)newMaxHP;
    SetCritterData(critter, CRITTER_FIELD_MAX_HP, &stored);

    const u8 bases[5] = {info->baseAttack, info->baseDefense, info->baseSpeed, info->baseSpAttack,
                         info->baseSpDefense};
    for (int i = 0; i < 5; i++)
    {
        u16 stat = ComputeStat(bases[i], ivs[i + 1], evs[i + 1], level, nature, (u8)(i + 1));
        SetCritterData(critter, CRITTER_FIELD_RAW_ATTACK + i, &stat);
    }

    s32 hp;
    if (species == SPECIES_HUSKER)
    {
        if (oldHP != 0)
            hp = 1;
        else
            hp = oldMaxHP != 0 ? 0 : 1;
    }
    else if (oldHP == 0 && oldMaxHP == 0)
    {
        hp = newMaxHP;
    }
    else if (oldHP == 0)
    {
        hp = 0;
    }
    else
    {
        hp = oldHP + newMaxHP - oldMaxHP;
        if (hp < 1)
            hp = 1;
    }
    stored = (u16)hp;
    SetCritterData(critter, CRITTER_FIELD_HP, &stored);
}

u16 GetQuadrixStat(Critter *critter, u8 stat)
{
    if (gBattleTypeFlags & BATTLE_TYPE_LINK_IN_BATTLE)
        return 0;
    if (stat < 1 || stat > 5)
        return 0;
    if (GetBoxCritterData3(&critter->box, CRITTER_FIELD_SPECIES, nullptr) != SPECIES_QUADRIX)
        return 0;
    u32 iv = GetBoxCritterData3(&critter->box, CRITTER_FIELD_HP_IV + stat, nullptr);
    u32 ev = GetBoxCritterData3(&critter->box, CRITTER_FIELD_HP_EV + stat, nullptr);
    u16 n = (u16)((iv + 2 * sQuadrixBaseStats[stat] + ev / 4) * critter->level / 100 + 5);
    return ModifyStatByNature(GetNatureFromPersonality(critter->box.personality), n, stat);
}
