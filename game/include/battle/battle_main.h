// The battle engine's main flow as other modules see it.
#pragma once
#include "constants/battle.h"
#include "vnt/types.h"

struct Sprite;

// The running battle's kind.
extern u32 gBattleTypeFlags;
// How the last battle ended (B_OUTCOME_*); no battle writes it yet.
extern u8 gBattleOutcome;

// Scroll values of the four battle backgrounds.
extern u16 gBattle_BG0_X;
extern u16 gBattle_BG0_Y;
extern u16 gBattle_BG1_X;
extern u16 gBattle_BG1_Y;
extern u16 gBattle_BG2_X;
extern u16 gBattle_BG2_Y;
extern u16 gBattle_BG3_X;
extern u16 gBattle_BG3_Y;

#define BATTLE_COMMUNICATION_ENTRIES_COUNT 8
// The battle's scratch bytes; other screens borrow some while no battle runs.
extern u8 gBattleCommunication[BATTLE_COMMUNICATION_ENTRIES_COUNT];
// The terrain that chooses the battle background.
#define BATTLE_TERRAIN_PLAIN 9
extern u8 gBattleTerrain;

// An empty sprite callback.
void SpriteCallbackDummy_2(Sprite *sprite);

// Starts the battle against gEnemyParty's first creature. Not built yet: no
// battle runs and the field returns at once with the continue-script
// callback.
void StartScriptedWildBattle(void);

// The main callback that runs a battle set up beforehand. Not built yet: the
// battle ends at once, gBattleOutcome left as it is, through the saved
// callback of gMain.
void CB2_InitBattle(void);
// Clears the link battle records of SaveBlock2.
void ClearPlayerLinkBattleRecords(void);

// --- The multi battle partner's creatures (placeholder) ---
// One creature of the partner as the start of a multi battle sends it (32
// bytes a record, three records). Not filled in yet: nothing exchanges the
// records, so they stay as the tests set them (zero: empty slots).
struct MultiBattleCritterTx
{
    u16 species;
    u16 heldItem;
    u8 nickname[11];
    u8 level;
    u16 hp;
    u16 maxhp;
    u32 status;
    u32 personality;
    u8 gender;
    u8 language;
    u8 spare[2];
};
static_assert(sizeof(MultiBattleCritterTx) == 32);
#define MULTI_PARTNER_PARTY_SIZE 3
extern MultiBattleCritterTx gMultiPartnerParty[MULTI_PARTNER_PARTY_SIZE];

// --- Leaving a battle from a menu (placeholder) ---
// Leaves the battle for good. Not built yet: records its call.
void FreeRestoreBattleData(void);
