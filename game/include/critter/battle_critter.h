// The battle record of a creature and the rules of the creature model that
// work on it: the base damage formula, filling a battler's record from the
// party, abilities, and the small battle-side helpers.
#pragma once
#include "critter/critter.h"
#include "constants/battle.h"
#include "pc_asset.h"
#include "vnt/types.h"

// The battle engine's copy of a creature, one per battler. It crosses the
// link as the whole-record answer of a controller, so its layout is fixed.
struct BattleCritter
{
    u16 species;
    u16 attack;
    u16 defense;
    u16 speed;
    u16 spAttack;
    u16 spDefense;
    u16 moves[MAX_CRITTER_MOVES];
    u32 hpIV : 5;
    u32 attackIV : 5;
    u32 defenseIV : 5;
    u32 speedIV : 5;
    u32 spAttackIV : 5;
    u32 spDefenseIV : 5;
    u32 isEgg : 1;
    u32 abilityNum : 1;
    s8 statStages[NUM_BATTLE_STATS];
    u8 ability;
    u8 type1;
    u8 type2;
    u8 unknown;
    u8 pp[MAX_CRITTER_MOVES];
    u16 hp;
    u8 level;
    u8 friendship;
    u16 maxHP;
    u16 item;
    u8 nickname[CRITTER_NAME_LENGTH + 1];
    u8 ppBonuses;
    u8 otName[8];
    u32 experience;
    u32 personality;
    u32 status1;
    u32 status2;
    u32 otId;
};
static_assert(sizeof(BattleCritter) == 88);
static_assert(offsetof(BattleCritter, species) == 0);
static_assert(offsetof(BattleCritter, attack) == 2);
static_assert(offsetof(BattleCritter, defense) == 4);
static_assert(offsetof(BattleCritter, speed) == 6);
static_assert(offsetof(BattleCritter, spAttack) == 8);
static_assert(offsetof(BattleCritter, spDefense) == 10);
static_assert(offsetof(BattleCritter, moves) == 12);
static_assert(offsetof(BattleCritter, statStages) == 24);
static_assert(offsetof(BattleCritter, ability) == 32);
static_assert(offsetof(BattleCritter, type1) == 33);
static_assert(offsetof(BattleCritter, type2) == 34);
static_assert(offsetof(BattleCritter, unknown) == 35);
static_assert(offsetof(BattleCritter, pp) == 36);
static_assert(offsetof(BattleCritter, hp) == 40);
static_assert(offsetof(BattleCritter, level) == 42);
static_assert(offsetof(BattleCritter, friendship) == 43);
static_assert(offsetof(BattleCritter, maxHP) == 44);
static_assert(offsetof(BattleCritter, item) == 46);
static_assert(offsetof(BattleCritter, nickname) == 48);
static_assert(offsetof(BattleCritter, ppBonuses) == 59);
static_assert(offsetof(BattleCritter, otName) == 60);
static_assert(offsetof(BattleCritter, experience) == 68);
static_assert(offsetof(BattleCritter, personality) == 72);
static_assert(offsetof(BattleCritter, status1) == 76);
static_assert(offsetof(BattleCritter, status2) == 80);
static_assert(offsetof(BattleCritter, otId) == 84);

// Stat stage indexes of statStages.
#define STAT_HP 0
#define STAT_ATK 1
#define STAT_DEF 2
#define STAT_SPEED 3
#define STAT_SPATK 4
#define STAT_SPDEF 5
#define STAT_ACC 6
#define STAT_EVASION 7

#define NUM_STAT_STAGES 13
#define NUM_HOLD_EFFECT_TYPES 17
#define MOVE_EFFECT_HALVE_DEFENSE 7   // the current move halves the defender's defense
#define MOVE_WEATHER_CHARGED 76       // halved in any weather but sun
#define MOVE_TARGET_BOTH 8            // hits both opponents

// Per stage 0-12, the multiplier as numerator and denominator.
struct StatStageRatio
{
    u8 numerator;
    u8 denominator;
};
// A held item's hold effect and the move type it boosts.
struct HoldEffectType
{
    u8 holdEffect;
    u8 type;
};
PC_ASSET_EXTERN(StatStageRatio, gStatStageRatios, NUM_STAT_STAGES);
PC_ASSET_EXTERN(HoldEffectType, sHoldEffectToType, NUM_HOLD_EFFECT_TYPES);

// The base damage of a move before type, random and critical-hit factors.
s32 CalculateBaseDamage(BattleCritter *attacker, BattleCritter *defender, u32 move, u16 sideStatus,
                        u16 powerOverride, u8 typeOverride, u8 battlerIdAtk, u8 battlerIdDef);
// Fills gBattleCritters[battler] from gPlayerParty[partyIndex].
void CopyPlayerPartyCritterToBattleData(u8 battler, u8 partyIndex);
// abilities[abilityNum] of the species; also stored in gLastUsedAbility.
u8 GetAbilityBySpecies(u16 species, u8 abilityNum);
u8 GetCritterAbility(Critter *critter);
// Living battlers: 0 all but the active one, 1 on the attacker's side, 2 on
// the target's side; other cases 0.
u8 CountAliveCrittersInBattle(u8 caseId);
u8 GetDefaultMoveTarget(u8 battler);
// 1 one creature, 0 at least two able to fight, 2 otherwise.
u8 GetCrittersStateToDoubles(void);
void ClearBattleCritterForms(void);
bool8 GetPlayerFlankId(void);
bool8 GetLinkTrainerFlankId(u8 linkPlayer);
u8 GetBattlerMultiplayerId(u16 battler);
u8 *GetTrainerPartnerName(void);
void SetCritterPreventsSwitchingString(void);
bool8 CheckBattleTypeGhost(Critter *critter, u8 battler);
