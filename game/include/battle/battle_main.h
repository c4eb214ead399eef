// The battle engine's start and main callbacks as other modules see them.
#pragma once
#include "battle/battle.h"
#include "constants/battle.h"
#include "pc_asset.h"
#include "vnt/types.h"

struct Critter;
struct Sprite;

// Scroll values of the four battle backgrounds and the two windows, copied
// to the display each vertical blank.
extern u16 gBattle_BG0_X;
extern u16 gBattle_BG0_Y;
extern u16 gBattle_BG1_X;
extern u16 gBattle_BG1_Y;
extern u16 gBattle_BG2_X;
extern u16 gBattle_BG2_Y;
extern u16 gBattle_BG3_X;
extern u16 gBattle_BG3_Y;
extern u16 gBattle_WIN0H;
extern u16 gBattle_WIN0V;
extern u16 gBattle_WIN1H;
extern u16 gBattle_WIN1V;

#define BATTLE_COMMUNICATION_ENTRIES_COUNT 8
// The battle's scratch bytes; other screens borrow some while no battle runs.
extern u8 gBattleCommunication[BATTLE_COMMUNICATION_ENTRIES_COUNT];
// The terrain that chooses the battle background.
#define BATTLE_TERRAIN_PLAIN 9

// The battle flow's sprite callbacks, SpriteCallbackDummy_2 and the bounce.
#include "battle/battle_sprite_callbacks.h"

// --- Battle start ---

// Main callback 2 installed by a battle starter.
void CB2_InitBattle(void);
void CB2_InitBattleInternal(void);
// The start-up sequences, one state a frame in byte 0 of gBattleCommunication.
void CB2_HandleStartBattle(void);
void CB2_PreInitMultiBattle(void);
void CB2_HandleStartMultiBattle(void);
// The running battle's callbacks.
void BattleMainCB1(void);
void BattleMainCB2(void);
void VBlankCB_Battle(void);
void HBlankCB_Battle(void);
// Tears the battle down without the normal end.
void FreeRestoreBattleData(void);
// Ends the demo battle once the fade is done.
void CB2_QuitCritterdudeBattle(void);
// The idle main function of the engine before the intro.
void BeginBattleIntroDummy(void);

// The VS-screen health flags of the player's party: two bits a slot (0
// empty or an egg with 0 HP, 1 healthy, 2 a condition or an egg, 3 fainted).
u16 GetPartyVsScreenHealthFlags(void);
void BufferPartyVsScreenHealth_AtStart(void);
void SetPlayerBerryDataInBattleStruct(void);
void SetAllPlayersBerryData(void);
void LinkBattleComputeBattleTypeFlags(u8 numPlayers, u8 multiplayerId);
void PrepareOwnMultiPartnerBuffer(void);
// Sets a species-303 creature's language to 1 when its nickname is the
// fixed name.
void TryCorrectHuskerLanguage(Critter *critter);

// The fixed name of TryCorrectHuskerLanguage (game data).
#define HUSKER_JPN_NAME_CAPACITY 16   // chosen: a short name and its end
PC_ASSET_EXTERN(u8, sText_HuskerJpnName, HUSKER_JPN_NAME_CAPACITY);

// The intro slide's per-line scroll of background 3: its transfer control
// and start state come from the game data; the destination is fixed.
struct IntroScanlineControl
{
    u32 dmaControl;
    u8 initState;
    u8 spare[3];
};
static_assert(sizeof(IntroScanlineControl) == 8);
PC_ASSET_EXTERN(IntroScanlineControl, sIntroScanlineParams16Bit, 1);

// The link version signature every player of this system sends.
#define LINK_BATTLE_SIGNATURE 0x0201
#define LINK_BATTLE_SIGNATURE_OLD 0x0100


// --- The intro ---
// The intro's first state. The least the turn loop needs: the battle's
// records are cleared, every battler's creature is fetched into its battle
// copy and the first turn's selection starts.
void BeginBattleIntro(void);

// --- The turn loop ---
// The engine's state functions of a turn, in order.
void HandleTurnActionSelectionState(void);
void SetActionsAndBattlersTurnOrder(void);
void CheckFocusPunch_ClearVarsBeforeTurnStarts(void);
void RunTurnActionsFunctions(void);
void HandleEndTurn_ContinueBattle(void);
void BattleTurnPassed(void);
// 0 battler1 first, 1 battler2 first, 2 a speed tie lost by battler1.
u8 GetWhoStrikesFirst(u8 battler1, u8 battler2, bool8 ignoreChosenMoves);
void SwapTurnOrder(u8 id1, u8 id2);
// The battler's index in this turn's order; gBattlersCount when absent.
u8 GetBattlerTurnOrderNum(u8 battler);
// For gActiveBattler: 0 escape possible, 1 blocked, 2 blocked by an ability.
u8 IsRunningFromBattleImpossible(void);
// TRUE when the battler escapes (the battle's outcome is then set).
bool8 TryRunFromBattle(u8 battler);
void UpdatePartyOwnerOnSwitch_NonMulti(u8 battler);

// --- NPC trainer parties ---
// Builds the trainer's party into party (at most six creatures, from the
// trainer's party entries in place); the number built. Trainer 1024, an id
// past the table or a party not in place build nothing (0); tower and
// card-reader battles leave the party untouched (the trainer's size).
u8 CreateNPCTrainerParty(Critter *party, u16 trainerNum);


// The link battle's closing screens after the link is closed: the VS screen
// with both parties' health, then CB2_EndLinkBattle.
void CB2_InitEndLinkBattle(void);
