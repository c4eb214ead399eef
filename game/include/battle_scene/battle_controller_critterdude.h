// The scripted demo battles of the tutorial television: their parties, input
// scripts, text scripts and texts, and the demo controller's simulated choices.
#pragma once
#include "pc_asset.h"
#include "vnt/types.h"

#define CRITTERDUDE_DEMO_COUNT 4
#define CRITTERDUDE_ACTION_END 4      // end mark of an action script
#define CRITTERDUDE_MOVE_END 0xFF     // end mark of a move script
#define CRITTERDUDE_PARTY_END 0xFF    // end mark of a party table

// One line of a party table (14 bytes).
struct CritterdudeBattlePartyInfo
{
    u8 side;   // 0 the demo trainer's party, else the opponent's
    u8 level;
    u16 species;
    u16 moves[4];
    u8 nature;
    u8 gender;
};
static_assert(sizeof(CritterdudeBattlePartyInfo) == 14);

// One simulated choice per battler id (8 bytes).
struct CritterdudeInputScript
{
    u8 cursorPos[4];
    u8 delay[4];
};
static_assert(sizeof(CritterdudeInputScript) == 8);

// One voice-over trigger (8 bytes); callback names a registered controller
// function, 0 for an entry passed over silently.
struct CritterdudeTextScriptHeader
{
    u8 btlcmd;
    u8 side;
    u16 stringid;
    PcAddr callback;
};
static_assert(sizeof(CritterdudeTextScriptHeader) == 8);

PC_ASSET_EXTERN(CritterdudeBattlePartyInfo, sParties_Battle, 3);
PC_ASSET_EXTERN(CritterdudeBattlePartyInfo, sParties_Status, 3);
PC_ASSET_EXTERN(CritterdudeBattlePartyInfo, sParties_Matchups, 4);
PC_ASSET_EXTERN(CritterdudeBattlePartyInfo, sParties_Catching, 3);
PC_ASSET_EXTERN(CritterdudeInputScript, sInputScripts_ChooseAction_Battle, 2);
PC_ASSET_EXTERN(CritterdudeInputScript, sInputScripts_ChooseAction_Status, 3);
PC_ASSET_EXTERN(CritterdudeInputScript, sInputScripts_ChooseAction_Matchups, 3);
PC_ASSET_EXTERN(CritterdudeInputScript, sInputScripts_ChooseAction_Catching, 3);
PC_ASSET_EXTERN(CritterdudeInputScript, sInputScripts_ChooseMove_Battle, 2);
PC_ASSET_EXTERN(CritterdudeInputScript, sInputScripts_ChooseMove_Status, 4);
PC_ASSET_EXTERN(CritterdudeInputScript, sInputScripts_ChooseMove_Matchups, 4);
PC_ASSET_EXTERN(CritterdudeInputScript, sInputScripts_ChooseMove_Catching, 3);
PC_ASSET_EXTERN(CritterdudeTextScriptHeader, sCritterdudeTextScripts_Battle, 4);
PC_ASSET_EXTERN(CritterdudeTextScriptHeader, sCritterdudeTextScripts_Status, 5);
PC_ASSET_EXTERN(CritterdudeTextScriptHeader, sCritterdudeTextScripts_Matchups, 7);
PC_ASSET_EXTERN(CritterdudeTextScriptHeader, sCritterdudeTextScripts_Catching, 6);
PC_ASSET_EXTERN(PcAddr, sCritterdudeTexts_Battle, 4);
PC_ASSET_EXTERN(PcAddr, sCritterdudeTexts_Status, 5);
PC_ASSET_EXTERN(PcAddr, sCritterdudeTexts_TypeMatchup, 7);
PC_ASSET_EXTERN(PcAddr, sCritterdudeTexts_Catching, 6);

// Sets up the demo battle chosen by gSpecialVar_0x8004 (an index above 3
// reads as 0): the battle type and both parties from the demo's table.
void InitCritterdudePartyAndOpponent(void);

// The voice-over trigger, asked before each command of gActiveBattler:
// TRUE when the text-script entry at the demo's position fired and installed
// its voice-over action (the command stays pending).
bool8 HandleCritterdudeVoiceoverEtc(void);

// The text of the text-script entry that fired last; empty before any.
const u8 *GetCritterdudeText(void);

// The demo controller's run-command function (the trigger first, then the
// command's handler of the 57), its completion, and its idle state while the
// experience task or the intro's send-out owns the battler.
// SetControllerToCritterdude (battle_controllers.h) installs it.
void CritterdudeBufferRunCommand(void);
void CritterdudeBufferExecCompleted(void);
void CritterdudeDummy(void);

// The simulated action and move choices of gActiveBattler, one step a frame.
void CritterdudeSimulateInputChooseAction(void);
void CritterdudeSimulateInputChooseMove(void);

// The two voice-over actions a text-script entry may name.
void CritterdudeAction_PrintVoiceoverMessage(void);
void CritterdudeAction_PrintMessageWithHealthboxPals(void);
