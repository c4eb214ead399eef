// The battle content's creatures and moves: species records, names,
// learnsets and index entries (battle/creatures.inc), the moves
// (battle/moves.inc), and the number tables the rules read: the type chart,
// the experience tables, the natures, the stat stage ratios, the critical
// hit odds and the secondary effects' status values.
#include "battle_content.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "battle/battle_script_commands.h"
#include "constants/battle.h"
#include "constants/characters.h"
#include "critter/battle_critter.h"
#include "critter/critter_info.h"
#include "critter/critter_traits.h"
#include "critter/critterdex.h"
#include "pc_fatal.h"

namespace devcart_battle {

// --- Creatures ---

namespace {

// One creature as the content table writes it. InstallCreatures spreads a row over the species,
// name, learnset and index tables; the palette is not installed there but stays a source string
// that CreaturePalette hands to the picture code.
struct CreatureRow
{
    // Must be at least 1: entry 0 is filled with question marks, and the number tables are indexed
    // by species - 1.
    u16 species;
    const char *name;
    u8 base[6];   // hp, attack, defense, speed, sp. attack, sp. defense
    u8 types[2];
    u8 catchRate;
    u8 expYield;
    // Same stat order as base; only the low two bits of each value reach the game's record.
    u8 effort[6];
    u8 growthRate;
    u8 genderRatio;
    u8 abilities[2];
    u8 fleeRate;
    const char *category;
    u16 height;
    u16 weight;
    const char *learnset;
    const char *palette;
};

const CreatureRow kCreatures[] = {
#include "battle/creatures.inc"
};

}   // namespace

// Finds a creature's colour string by a linear search; on a duplicate species the first row wins.
// The pointer belongs to the static table. Having no row gives nullptr, which CreaturePictures
// turns into a fatal error before CreatureIcons passes the same result straight to Palette.
const char *CreaturePalette(u16 species)
{
    for (const CreatureRow &row : kCreatures)
        if (row.species == species)
            return row.palette;
    return nullptr;
}

// Clears the destination tables, then fills one entry per row, so a species without a row keeps
// zeros and an empty name. If two rows share a species, the later one overwrites the earlier. The
// evolution table is only cleared, and the edition changes nothing.
void InstallCreatures(int edition)
{
    (void)edition;
    memset(gSpeciesInfo, 0, sizeof(gSpeciesInfo));
    memset(gSpeciesNames, EOS, sizeof(gSpeciesNames));
    memset(gLevelUpLearnsets, 0, sizeof(gLevelUpLearnsets));
    memset(gEvolutionTable, 0, sizeof(gEvolutionTable));
    memset(sSpeciesToNationalCritterdexNum, 0, sizeof(sSpeciesToNationalCritterdexNum));
    memset(sSpeciesToCorranCritterdexNum, 0, sizeof(sSpeciesToCorranCritterdexNum));
    memset(sCorranToNationalOrder, 0, sizeof(sCorranToNationalOrder));
    memset(gCritterdexEntries, 0, sizeof(gCritterdexEntries));
    // Shared by the whole loop, so each learnset lands after the one before; a Filler made per row
    // would start over and overwrite the earlier lists.
    Filler learnsets(gLevelUpLearnsetLists, sizeof(gLevelUpLearnsetLists), "gLevelUpLearnsetLists");
    PutText(gSpeciesNames[0], "??????????", "species 0");
    for (const CreatureRow &row : kCreatures)
    {
        SpeciesInfo &info = gSpeciesInfo[row.species];
        info.baseHP = row.base[0];
        info.baseAttack = row.base[1];
        info.baseDefense = row.base[2];
        info.baseSpeed = row.base[3];
        info.baseSpAttack = row.base[4];
        info.baseSpDefense = row.base[5];
        info.types[0] = row.types[0];
        info.types[1] = row.types[1];
        info.catchRate = row.catchRate;
        info.expYield = row.expYield;
        // Effort values are cut to 0-3; a 4 in the row would silently become 0.
        info.evYield_HP = row.effort[0] & 3;
        info.evYield_Attack = row.effort[1] & 3;
        info.evYield_Defense = row.effort[2] & 3;
        info.evYield_Speed = row.effort[3] & 3;
        info.evYield_SpAttack = row.effort[4] & 3;
        info.evYield_SpDefense = row.effort[5] & 3;
        info.genderRatio = row.genderRatio;
        info.eggCycles = 20;
        info.friendship = 70;
        info.growthRate = row.growthRate;
        info.eggGroups[0] = 1;
        info.eggGroups[1] = 1;
        info.abilities[0] = row.abilities[0];
        info.abilities[1] = row.abilities[1];
        info.safariZoneFleeRate = row.fleeRate;
        info.bodyColor = 0;
        PutText(gSpeciesNames[row.species], row.name, row.name);

        // "level:move level:move ..." in the game's packing, ended by 0xFFFF.
        std::vector<u8> list;
        const char *p = row.learnset;
        unsigned level = 0, move = 0;
        int n = 0, used = 0;
        // The leading blank in the format skips the gap between pairs, and %n stores the
        // characters read without counting towards the result, so 2 means a whole pair was read
        // and used says how far to step.
        while (sscanf(p, " %u:%u%n", &level, &move, &used) == 2)
        {
            // The level sits above a 9-bit move id: "5:33" gives 5 * 512 + 33 = 2593 = 0x0A21,
            // stored low byte first as 21 0A. Moves must stay below 512 and levels below 128 to
            // fit the 16 bits.
            u16 entry = (u16)((level << 9) | move);
            list.push_back((u8)entry);
            list.push_back((u8)(entry >> 8));
            p += used;
            n++;
        }
        // The loop also stops at the first text that is not a pair, so anything left over is an
        // error. That includes a trailing blank, since blanks are only skipped in front of another
        // pair. An empty learnset is refused too.
        if (*p != '\0' || n == 0)
            PcFatal("devcart: the learnset of %s does not read as level:move pairs: %s", row.name, row.learnset);
        list.push_back(0xFF);
        list.push_back(0xFF);
        gLevelUpLearnsets[row.species] = learnsets.Put(list);

        // The index: national and regional number = species.
        sSpeciesToNationalCritterdexNum[row.species - 1] = row.species;
        sSpeciesToCorranCritterdexNum[row.species - 1] = row.species;
        sCorranToNationalOrder[row.species - 1] = row.species;
        CritterdexEntry &entry = gCritterdexEntries[row.species];
        // The creature's name is passed as the label, so a category that is too long is reported
        // under its creature.
        PutText(entry.categoryName, row.category, row.name);
        entry.height = row.height;
        entry.weight = row.weight;
        entry.critterScale = 256;
        entry.critterOffset = 0;
        entry.trainerScale = 256;
        entry.trainerOffset = 0;
    }
}

// --- Moves ---

namespace {

// These values leave this file as plain numbers through DevcartMoveAnim, so reordering them
// changes what its callers receive.
enum AnimKind
{
    ANIM_HIT,
    ANIM_STATUS,
    ANIM_STAT_UP,
    ANIM_STAT_DOWN,
    ANIM_CHARGE,
};

// One move. The fields from effect to flags go into the game's move record; anim and colour stay
// out of it and are reached only through DevcartMoveAnim.
struct MoveRow
{
    u16 id;
    const char *name;
    u8 effect, power, type, accuracy, pp, chance, target;
    s8 priority;
    u8 flags;
    u8 anim;
    u16 colour;
};

// The position in this array is the index DevcartMoveAnim takes; it is not the move id, which each
// row carries itself.
const MoveRow kMoves[] = {
#include "battle/moves.inc"
};

// Indexed by the same type numbers as the type chart: 10 is FIRE and 12 is GRASS, so the chart's
// {10, 12, 20} is fire doubling on grass. InstallMoves reads all NUM_TYPE_NAMES entries, so a new
// type needs its name here.
const char *const kTypeNames[NUM_TYPE_NAMES] = {
    "NORMAL",
    "FIGHT",
    "FLYING",
    "POISON",
    "GROUND",
    "ROCK",
    "BUG",
    "GHOST",
    "STEEL",
    "???",
    "FIRE",
    "WATER",
    "GRASS",
    "ELECTR",
    "PSYCHC",
    "ICE",
    "DRAGON",
    "DARK",
};

}   // namespace

// The valid indices for DevcartMoveAnim run from 0 to one below this count.
u32 DevcartMoveCount()
{
    return sizeof(kMoves) / sizeof(kMoves[0]);
}

// The animation kind and colour of a move (moves.inc).
bool DevcartMoveAnim(u32 index, u16 *move, u8 *kind, u16 *colour)
{
    // Past the end the three outputs are left untouched, so callers must look at the result before
    // using them.
    if (index >= DevcartMoveCount())
        return false;
    *move = kMoves[index].id;
    *kind = kMoves[index].anim;
    *colour = kMoves[index].colour;
    return true;
}

// Fills the move records, move names and type names; ids without a row keep a zero record and an
// empty name.
void InstallMoves()
{
    memset(gBattleMoves, 0, sizeof(gBattleMoves));
    memset(gMoveNames, EOS, sizeof(gMoveNames));
    for (const MoveRow &row : kMoves)
    {
        // Id 0 is refused as well as one past the end, so entry 0 keeps its cleared record and
        // name.
        if (row.id == 0 || row.id >= MOVES_COUNT)
            PcFatal("devcart: move id %u is past the move table", row.id);
        // The values are matched to BattleMove's members by position, so this order must follow
        // that struct's.
        gBattleMoves[row.id] = BattleMove{row.effect, row.power, row.type, row.accuracy, row.pp,
                                          row.chance, row.target, row.priority, row.flags};
        PutText(gMoveNames[row.id], row.name, row.name);
    }
    memset(gTypeNames, EOS, sizeof(gTypeNames));
    for (u32 t = 0; t < NUM_TYPE_NAMES; t++)
        PutText(gTypeNames[t], kTypeNames[t], "a type name");
}

// --- Number tables ---

namespace {

// The type chart: attacking type, defending type, multiplier (20 double,
// 5 half, 0 none).
const u8 kTypeChart[][3] = {
    {0, 5, 5},
    {0, 8, 5},
    {0, 7, 0},
    {10, 10, 5},
    {10, 11, 5},
    {10, 12, 20},
    {10, 15, 20},
    {10, 6, 20},
    {10, 5, 5},
    {10, 16, 5},
    {10, 8, 20},
    {11, 10, 20},
    {11, 11, 5},
    {11, 12, 5},
    {11, 4, 20},
    {11, 5, 20},
    {11, 16, 5},
    {13, 11, 20},
    {13, 13, 5},
    {13, 12, 5},
    {13, 4, 0},
    {13, 2, 20},
    {13, 16, 5},
    {12, 10, 5},
    {12, 11, 20},
    {12, 12, 5},
    {12, 3, 5},
    {12, 4, 20},
    {12, 2, 5},
    {12, 6, 5},
    {12, 5, 20},
    {12, 16, 5},
    {12, 8, 5},
    {15, 11, 5},
    {15, 12, 20},
    {15, 15, 5},
    {15, 4, 20},
    {15, 2, 20},
    {15, 16, 20},
    {15, 8, 5},
    {15, 10, 5},
    {1, 0, 20},
    {1, 15, 20},
    {1, 3, 5},
    {1, 2, 5},
    {1, 14, 5},
    {1, 6, 5},
    {1, 5, 20},
    {1, 17, 20},
    {1, 8, 20},
    {3, 12, 20},
    {3, 3, 5},
    {3, 4, 5},
    {3, 5, 5},
    {3, 7, 5},
    {3, 8, 0},
    {4, 10, 20},
    {4, 13, 20},
    {4, 12, 5},
    {4, 3, 20},
    {4, 2, 0},
    {4, 6, 5},
    {4, 5, 20},
    {4, 8, 20},
    {2, 13, 5},
    {2, 12, 20},
    {2, 1, 20},
    {2, 6, 20},
    {2, 5, 5},
    {2, 8, 5},
    {14, 1, 20},
    {14, 3, 20},
    {14, 14, 5},
    {14, 17, 0},
    {14, 8, 5},
    {6, 10, 5},
    {6, 12, 20},
    {6, 1, 5},
    {6, 3, 5},
    {6, 2, 5},
    {6, 14, 20},
    {6, 7, 5},
    {6, 17, 20},
    {6, 8, 5},
    {5, 10, 20},
    {5, 15, 20},
    {5, 1, 5},
    {5, 4, 5},
    {5, 2, 20},
    {5, 6, 20},
    {5, 8, 5},
    {7, 0, 0},
    {7, 14, 20},
    {7, 17, 5},
    {7, 8, 5},
    {7, 7, 20},
    {16, 16, 20},
    {16, 8, 5},
    {17, 1, 5},
    {17, 14, 20},
    {17, 7, 20},
    {17, 17, 5},
    {17, 8, 5},
    {8, 10, 5},
    {8, 11, 5},
    {8, 13, 5},
    {8, 15, 20},
    {8, 5, 20},
    {8, 8, 5},
};

// Foresight removes these immunities (after the 0xFE mark).
const u8 kForesightChart[][3] = {
    {0, 7, 0},
    {1, 7, 0},
};

// Tenths of n^3 each growth rate's level n takes (level 1 needs none).
const u32 kGrowthTenths[NUM_GROWTH_RATES] = {10, 8, 12, 9, 8, 12, 10, 10};

}   // namespace

// Builds the rules' number tables from the constants above. The type chart becomes one run of
// three-byte entries: the ordinary pairs, a 0xFE mark, the immunities Foresight lifts, and a
// closing 0xFF mark.
void InstallTables()
{
    std::vector<u8> chart;
    for (const auto &e : kTypeChart)
    {
        // Only this pair needs skipping, because the chart above has no fighting-on-ghost row.
        // Left in, the immunity would stand before the mark as well as after it.
        if (e[0] == 0 && e[1] == 7)
            continue;   // the normal-on-ghost immunity goes after the foresight mark
        chart.insert(chart.end(), {e[0], e[1], e[2]});
    }
    chart.insert(chart.end(), {0xFE, 0xFE, 0});
    for (const auto &e : kForesightChart)
        chart.insert(chart.end(), {e[0], e[1], e[2]});
    chart.insert(chart.end(), {0xFF, 0xFF, 0});
    // Checked before the copy, as memcpy would run past the object.
    if (chart.size() > sizeof(gTypeEffectiveness))
        PcFatal("devcart: the type chart is %zu bytes, its object holds %zu", chart.size(), sizeof(gTypeEffectiveness));
    memset(gTypeEffectiveness, 0, sizeof(gTypeEffectiveness));
    memcpy(gTypeEffectiveness, chart.data(), chart.size());

    // Multiplying before dividing keeps the tenths: at 8 tenths level 5 needs 125 * 8 / 10 = 100,
    // and level 2 needs 64 / 10 = 6 after truncation, where dividing 8 by 10 first would give 0.
    // Level 100 at 12 tenths reaches only 12,000,000 before the division, well inside 32 bits.
    for (u32 rate = 0; rate < NUM_GROWTH_RATES; rate++)
        for (u32 level = 0; level <= MAX_LEVEL; level++)
            gExperienceTables[rate][level] = level <= 1 ? 0 : level * level * level * kGrowthTenths[rate] / 10;

    // Natures: 25 rows, the raised stat by n / 5 and the lowered by n % 5
    // (attack, defense, speed, sp. attack, sp. defense); equal ones are
    // neutral.
    memset(sNatureStatTable, 0, sizeof(sNatureStatTable));
    // Nature 7 raises 7 / 5 = 1, defense, and lowers 7 % 5 = 2, speed. Natures 0, 6, 12, 18 and 24
    // must be skipped: both writes would hit the same cell and leave -1 instead of neutral.
    for (u32 n = 0; n < NUM_NATURES; n++)
        if (n / 5 != n % 5)
        {
            sNatureStatTable[n][n / 5] = 1;
            sNatureStatTable[n][n % 5] = -1;
        }

    // Stage -6 .. +6: 10/40 .. 10/10 .. 40/10.
    const u8 ratios[NUM_STAT_STAGES][2] = {{10, 40}, {10, 35}, {10, 30}, {10, 25}, {10, 20}, {10, 15}, {10, 10}, {15, 10}, {20, 10}, {25, 10}, {30, 10}, {35, 10}, {40, 10}};
    // The index is the stage plus 6: stage -2 is entry 4, 10/20, and stage +1 is entry 7, 15/10.
    for (int i = 0; i < NUM_STAT_STAGES; i++)
        gStatStageRatios[i] = StatStageRatio{ratios[i][0], ratios[i][1]};
    sAccuracyStageRatio12[0] = 3;
    sAccuracyStageRatio12[1] = 1;
    const u16 crit[CRITICAL_HIT_STAGES_COUNT] = {16, 8, 4, 3, 2};
    // A raw byte copy, so the destination's elements must be 16 bits wide like crit's.
    memcpy(sCriticalHitChance, crit, sizeof(crit));

    // Effects not set below keep 0, meaning no status value.
    memset(sStatusFlagsForMoveEffects, 0, sizeof(sStatusFlagsForMoveEffects));
    sStatusFlagsForMoveEffects[MOVE_EFFECT_SLEEP] = STATUS1_SLEEP;
    sStatusFlagsForMoveEffects[MOVE_EFFECT_POISON] = STATUS1_POISON;
    sStatusFlagsForMoveEffects[MOVE_EFFECT_BURN] = STATUS1_BURN;
    sStatusFlagsForMoveEffects[MOVE_EFFECT_FREEZE] = STATUS1_FREEZE;
    sStatusFlagsForMoveEffects[MOVE_EFFECT_PARALYSIS] = STATUS1_PARALYSIS;
    sStatusFlagsForMoveEffects[MOVE_EFFECT_TOXIC] = STATUS1_TOXIC_POISON;
    // From here on the values are STATUS2 flags, while those above are STATUS1. The table does not
    // record which set an entry belongs to, so a reader has to tell from the effect number.
    sStatusFlagsForMoveEffects[MOVE_EFFECT_CONFUSION] = STATUS2_CONFUSION;
    sStatusFlagsForMoveEffects[MOVE_EFFECT_FLINCH] = STATUS2_FLINCHED;
    sStatusFlagsForMoveEffects[MOVE_EFFECT_UPROAR] = STATUS2_UPROAR;
    sStatusFlagsForMoveEffects[MOVE_EFFECT_CHARGING] = STATUS2_MULTIPLETURNS;
    sStatusFlagsForMoveEffects[MOVE_EFFECT_WRAP] = STATUS2_WRAPPED;
    sStatusFlagsForMoveEffects[MOVE_EFFECT_RECHARGE] = STATUS2_RECHARGE;
    sStatusFlagsForMoveEffects[MOVE_EFFECT_PREVENT_ESCAPE] = STATUS2_ESCAPE_PREVENTION;
    sStatusFlagsForMoveEffects[MOVE_EFFECT_NIGHTMARE] = STATUS2_NIGHTMARE;
    sStatusFlagsForMoveEffects[MOVE_EFFECT_THRASH] = STATUS2_LOCK_CONFUSE;
}

}   // namespace devcart_battle
