// The battle engine's main flow. Placeholder until the battle engine lands:
// the battle kind, the battle backgrounds' scroll values (no battle moves
// them), the scripting record's level-up rise and the battler state and
// trainer table that the creature model reads and writes, and the scratch
// bytes and terrain that other screens borrow.
#include "battle/battle.h"
#include <cstring>
#include "system/save_blocks.h"
#include "battle/battle_main.h"

u32 gBattleTypeFlags;
u8 gBattleOutcome;
u16 gBattle_BG0_X;
u16 gBattle_BG0_Y;
u16 gBattle_BG1_X;
u16 gBattle_BG1_Y;
u16 gBattle_BG2_X;
u16 gBattle_BG2_Y;
u16 gBattle_BG3_X;
u16 gBattle_BG3_Y;

u8 gBattleCommunication[BATTLE_COMMUNICATION_ENTRIES_COUNT];
u8 gBattleTerrain;

BattleScripting gBattleScripting;

void SpriteCallbackDummy_2(Sprite *sprite)
{
    (void)sprite;
}

BattleCritter gBattleCritters[MAX_BATTLERS_COUNT];
u8 gBattleCritterForms[MAX_BATTLERS_COUNT];
u16 gBattlerPartyIndexes[MAX_BATTLERS_COUNT];
u8 gBattlersCount;
u8 gAbsentBattlerFlags;
u8 gActiveBattler;
u8 gBattlerAttacker;
u8 gBattlerTarget;
u8 gBattlerInMenuId;
u8 gPotentialItemEffectBattler;
s32 gBattleMoveDamage;
u16 gBattleMovePower;
u16 gCurrentMove;
u8 gCritMultiplier;
u16 gBattleWeather;
u8 gLastUsedAbility;
u16 gMoveToLearn;
u16 gTrainerBattleOpponent_A;
BattleResources gBattleResources;
BattleResults gBattleResults;
BattleStruct gBattleStruct;
DisableStruct gDisableStructs[MAX_BATTLERS_COUNT];
SideTimer gSideTimers[NUM_BATTLE_SIDES];
BattleEnigmaBerry gEnigmaBerries[MAX_BATTLERS_COUNT];

// Placeholder table until the trainer data lands with the battle engine.
Trainer gTrainers[TRAINERS_COUNT];

u8 GetTrainerClassOf(u16 trainerId)
{
    return trainerId < TRAINERS_COUNT ? gTrainers[trainerId].trainerClass : 0;
}

u8 GetTrainerEncounterMusicGender(u16 trainerId)
{
    return trainerId < TRAINERS_COUNT ? gTrainers[trainerId].encounterMusic_gender : 0;
}

#include "overworld/overworld.h"
#include "system/main.h"

// No battle runs yet: the field comes back at once through the way a battle
// returns, which resumes a stopped script; gBattleOutcome stays as it was.
void CB2_InitBattle(void)
{
    SetMainCallback2(gMain.savedCallback);
}

void StartScriptedWildBattle(void)
{
    FieldPlaceholderCalled("StartScriptedWildBattle");
    SetMainCallback2(CB2_ReturnToFieldContinueScriptPlayMapMusic);
}

void ClearPlayerLinkBattleRecords(void)
{
    memset(&gSaveBlock2Ptr->linkBattleRecords, 0, sizeof(gSaveBlock2Ptr->linkBattleRecords));
}

// --- The multi battle partner's creatures (placeholder) ---

MultiBattleCritterTx gMultiPartnerParty[MULTI_PARTNER_PARTY_SIZE];

// --- Leaving a battle from a menu (placeholder) ---

void FreeRestoreBattleData(void)
{
    FieldPlaceholderCalled("FreeRestoreBattleData");
}
