// Levels from experience, the stat formula with the nature factor, the
// level-up step and the stats of the form-changing species.
#include "critter/critter_stats.h"

#include "battle/battle.h"
#include "battle/battle_main.h"
#include "battle_anim/battle_anim.h"
#include "link/link.h"
#include "system/main.h"

// Derives level and stats from a creature's species, experience, IVs, EVs and nature, and writes
// the results back to its fields. Level is found by walking up the species' experience curve until
// the next threshold is out of reach, with MAX_LEVEL as the ceiling. Recalculation stores that
// level first, then maximum HP, the five other stats and finally current HP, which depends on the
// old and new maximum. One species can have its five stats replaced afterwards from a separate
// base table.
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

// Stat indexes 1 to 5 map to table columns 0 to 4. Index 0, which is HP, and natures outside the
// table return the stat unchanged.
u16 ModifyStatByNature(u8 nature, u16 stat, u8 statIndex)
{
    if (statIndex < 1 || statIndex > 5 || nature >= NUM_NATURES)
        return stat;
    switch (sNatureStatTable[nature][statIndex - 1])
    {
    case 1:
        // The product is computed as int, so 600 * 110 = 66000 does not wrap at 16 bits before the
        // division.
        return (u16)(stat * 110 / 100);
    case -1:
        return (u16)(stat * 90 / 100);
    default:
        return stat;
    }
}

static u16 ComputeStat(u32 base, u32 iv, u32 ev, u32 level, u8 nature, u8 statIndex)
{
    // Divisions drop fractions at each step. Base 100, IV 31, EV 252 at level 50 gives (200 + 31 +
    // 63) * 50 / 100 + 5 = 152; a raising nature makes it 167, a lowering one 136.
    u16 n = (u16)((2 * base + iv + ev / 4) * level / 100 + 5);
    return ModifyStatByNature(nature, n, statIndex);
}

void CalculateCritterStats(Critter *critter)
{
    // The old values must be read before the new maximum is stored, because current HP is worked
    // out from both.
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
    // Zero is replaced by 1, so a recalculation without a change in maximum HP still reports 1.
    gBattleScripting.levelUpHP = rise != 0 ? rise : 1;
    u16 stored = (u16)newMaxHP;
    SetCritterData(critter, CRITTER_FIELD_MAX_HP, &stored);

    // The order must match the IV, EV and raw stat fields and the nature table's columns, since
    // one index drives them all.
    const u8 bases[5] = {info->baseAttack, info->baseDefense, info->baseSpeed, info->baseSpAttack,
                         info->baseSpDefense};
    for (int i = 0; i < 5; i++)
    {
        u16 stat = ComputeStat(bases[i], ivs[i + 1], evs[i + 1], level, nature, (u8)(i + 1));
        SetCritterData(critter, CRITTER_FIELD_RAW_ATTACK + i, &stat);
    }

    // A creature with no HP and no old maximum has not had stats yet and starts full; one with an
    // old maximum has fainted and stays at 0. Otherwise the change in maximum is added, so 30 of
    // 50 becomes 34 of 54, with a floor of 1 so that recalculation cannot make it faint.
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

// Returns 0 for "no replacement". A computed value stays distinct from that, as even the lowest
// sum, 5, is only reduced to 4 by nature.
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
    // Uses the stored level, so that must be up to date before the call.
    u16 n = (u16)((iv + 2 * sQuadrixBaseStats[stat] + ev / 4) * critter->level / 100 + 5);
    return ModifyStatByNature(GetNatureFromPersonality(critter->box.personality), n, stat);
}

// CalculateCritterStats writes the same raw stat fields from the species record, so running it
// later undoes these values.
void SetQuadrixStats(void)
{
    for (u8 slot = 0; slot < PARTY_SIZE; slot++)
    {
        Critter *critter = &gPlayerParty[slot];
        if (GetCritterData3(critter, CRITTER_FIELD_SPECIES, nullptr) != SPECIES_QUADRIX)
            continue;
        for (u8 stat = 1; stat <= 5; stat++)
        {
            u16 value = GetQuadrixStat(critter, stat);
            if (value != 0)
                SetCritterData(critter, CRITTER_FIELD_RAW_ATTACK + stat - 1, &value);
        }
    }
}

static u32 MaxExperience(u16 species)
{
    return GetExperienceForLevel(GetSpeciesInfo(species)->growthRate, MAX_LEVEL);
}

void SetCritterExpWithMaxLevelCheck(Critter *critter, u16 species, u8 unused, u32 experience)
{
    (void)unused;
    // Acts purely as a cap: at or below the maximum, the creature's experience field is not
    // touched.
    u32 max = MaxExperience(species);
    if (experience > max)
        SetCritterData(critter, CRITTER_FIELD_EXPERIENCE, &max);
}

// Raises the level by at most one per call and writes just level and experience; stats stay as
// they were until CalculateCritterStats runs.
bool8 TryIncrementCritterLevel(Critter *critter)
{
    u16 species = (u16)GetCritterData3(critter, CRITTER_FIELD_SPECIES, nullptr);
    u8 level = (u8)GetCritterData3(critter, CRITTER_FIELD_LEVEL, nullptr);
    u32 experience = GetCritterData3(critter, CRITTER_FIELD_EXPERIENCE, nullptr);
    u32 max = MaxExperience(species);
    if (level >= MAX_LEVEL)
    {
        if (experience > max)
            SetCritterData(critter, CRITTER_FIELD_EXPERIENCE, &max);
        return FALSE;
    }
    u8 next = level + 1;
    if (experience <= GetExperienceForLevel(GetSpeciesInfo(species)->growthRate, next))
        return FALSE;
    SetCritterData(critter, CRITTER_FIELD_LEVEL, &next);
    if (experience > max)
        SetCritterData(critter, CRITTER_FIELD_EXPERIENCE, &max);
    return TRUE;
}

static bool LocalLinkIdDiffers(u8 battler)
{
    // The remainder keeps the index within the link player records.
    return gLinkPlayers[GetMultiplayerId() % LINK_PLAYER_RECORDS].id != battler;
}

bool8 ShouldIgnoreQuadrixForm(u8 caseId, u8 battler)
{
    bool multi = (gBattleTypeFlags & BATTLE_TYPE_MULTI) != 0;
    bool inBattle = gMain.inBattle;
    switch (caseId)
    {
    case 1:
        return multi && inBattle && LocalLinkIdDiffers(battler);
    case 2:
    case 4:
        return TRUE;
    case 3:
        return multi && inBattle && (battler == 1 || battler == 4 || battler == 5);
    case 5:
        if (!inBattle)
            return FALSE;
        if ((gBattleTypeFlags & BATTLE_TYPE_LINK) && multi)
            return LocalLinkIdDiffers(battler);
        // Outside linked multi battles, the form is ignored for battlers not on the player's side.
        return GetBattlerSide(battler) != B_SIDE_PLAYER;
    default:
        return FALSE;
    }
}

u8 GetPlayerPartyHighestLevel(void)
{
    u8 highest = 0;
    for (u8 slot = 0; slot < PARTY_SIZE; slot++)
    {
        Critter *critter = &gPlayerParty[slot];
        if (!GetCritterData3(critter, CRITTER_FIELD_HAS_SPECIES, nullptr) ||
            GetCritterData3(critter, CRITTER_FIELD_HEADER_IS_EGG, nullptr))
            continue;
        u8 level = (u8)GetCritterData3(critter, CRITTER_FIELD_LEVEL, nullptr);
        if (level > highest)
            highest = level;
    }
    // Empty slots and eggs do not count, and a party with neither kind of usable level gives 1, so
    // callers get no zero.
    return highest != 0 ? highest : 1;
}
