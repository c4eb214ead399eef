// The battle engine as the creature data model sees it.
#pragma once
#include "constants/battle.h"
#include "vnt/types.h"

// Placeholder until the battle engine lands: only the member the stat
// calculation writes.
struct BattleScripting
{
    u8 levelUpHP;
};

// The running battle's kind.
extern u32 gBattleTypeFlags;
extern BattleScripting gBattleScripting;

// The rest of the battle engine's state that the creature model reads and
// writes. Placeholder storage until the battle engine lands: the members are
// the ones the creature model uses.
#include "critter/battle_critter.h"
#include "gfx/sprite.h"

// The secret-base opponent as the trainer pictures read it.
struct BattleSecretBase
{
    u8 gender;   // bit 0
    u8 trainerId[4];
};

struct BattleResources
{
    u32 flags[MAX_BATTLERS_COUNT];   // bit 0x1: a boosted fire type
    BattleSecretBase secretBase;
};
#define RESOURCE_FLAG_FLASH_FIRE 0x1

struct BattleResults
{
    u8 numHealingItemsUsed;
    u8 numRevivesUsed;
    u16 lastOpponentSpecies;   // the last opposing creature faced
};

struct BattleStruct
{
    u8 abilityPreventingSwitchout;
    u8 battlerPreventingSwitchout;
    u8 lastAttackerToFaintOpponent;   // the battler whose move last made an opponent faint
    // --- The switch fields the party menu reads (placeholder) ---
    u8 playerPartyIdx;                              // party id the partner battler picked this turn; 6 none
    u8 battlerPartyOrders[MAX_BATTLERS_COUNT][3];   // each battler's packed battle order
};

struct DisableStruct
{
    u8 unused : 4;
    u8 mimickedMoves : 4;   // bit n: move slot n was mimicked
};

struct SideTimer
{
    u8 mistTimer;
};

// A battler's copy of the berry whose data comes from a record.
struct BattleEnigmaBerry
{
    u8 itemEffect[18];
    u8 holdEffect;
    u8 holdEffectParam;
};

#define NUM_BATTLE_SIDES 2

extern BattleCritter gBattleCritters[MAX_BATTLERS_COUNT];
extern u8 gBattleCritterForms[MAX_BATTLERS_COUNT];
extern u16 gBattlerPartyIndexes[MAX_BATTLERS_COUNT];
extern u8 gBattlersCount;
extern u8 gAbsentBattlerFlags;
extern u8 gActiveBattler;
extern u8 gBattlerAttacker;
extern u8 gBattlerTarget;
extern u8 gBattlerInMenuId;
extern u8 gPotentialItemEffectBattler;
extern s32 gBattleMoveDamage;
extern u16 gBattleMovePower;
extern u16 gCurrentMove;
extern u8 gCritMultiplier;
extern u16 gBattleWeather;
extern u8 gLastUsedAbility;
extern u16 gMoveToLearn;
extern u16 gTrainerBattleOpponent_A;
extern BattleResources gBattleResources;
extern BattleResults gBattleResults;
extern BattleStruct gBattleStruct;
extern DisableStruct gDisableStructs[MAX_BATTLERS_COUNT];
extern SideTimer gSideTimers[NUM_BATTLE_SIDES];
extern BattleEnigmaBerry gEnigmaBerries[MAX_BATTLERS_COUNT];

// The trainer table, read only through these two: the trainer class and
// the music-and-gender byte of a trainer id (0 for an id past the table).
#define TRAINERS_COUNT 743   // chosen: room for every trainer id
struct Trainer
{
    u8 partyFlags;
    u8 trainerClass;
    u8 encounterMusic_gender;
    u8 trainerPic;
    u8 rest[36];
};
static_assert(sizeof(Trainer) == 40);
extern Trainer gTrainers[TRAINERS_COUNT];
u8 GetTrainerClassOf(u16 trainerId);
u8 GetTrainerEncounterMusicGender(u16 trainerId);

// The battle's creature picture buffers (null outside a battle).
#include "battle_scene/battler_pics.h"
