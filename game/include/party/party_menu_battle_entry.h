// Choosing creatures for battle entry, minigames, move tutors and the
// trading board: the choose-several menu with its eligibility and checks, the
// minigame mask, the tutors' tables and the trading board's opening.
#pragma once
#include "critter/critter_info.h"
#include "pc_asset.h"
#include "system/main.h"
#include "vnt/types.h"

struct Critter;

#define CAN_LEARN_MOVE 0
#define CANNOT_LEARN_MOVE 1
#define ALREADY_KNOWS_MOVE 2
#define CANNOT_LEARN_MOVE_IS_EGG 3

// GetPartySlotEntryStatus answers.
#define ENTRY_STATUS_ELIGIBLE 0
#define ENTRY_STATUS_CHOSEN 1
#define ENTRY_STATUS_NOT_ELIGIBLE 2

// CheckBattleEntriesAndGetMessage: the group is acceptable.
#define BATTLE_ENTRIES_OK 0xFF

// Capacities of the game data: the barred species with their 0xFFFF end
// (at most 11 species), a text (chosen).
#define BATTLE_TOWER_BANNED_CAPACITY 12
#define BATTLE_ENTRY_TEXT_CAPACITY 64

// --- Game data ---
// Per species, bit t set when tutor t (0-14) can teach it.
PC_ASSET_EXTERN(u16, sTutorLearnsets, NUM_SPECIES_INFO);
// Species barred from the battle tower, ended by 0xFFFF.
PC_ASSET_EXTERN(u16, gBattleTowerBannedSpecies, BATTLE_TOWER_BANNED_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CrtrCantParticipate, BATTLE_ENTRY_TEXT_CAPACITY);

// --- Choosing several for a battle ---
// Opens the choose-several menu for a kind of battle (the chooseCritters
// battle types); it returns through savedCallback of gMain with the choices
// in gSelectedOrderFromParty.
void InitChooseCrittersForBattle(u8 chooseCrittersBattleType);
// Whether the creature may be chosen for the battle being entered.
bool8 GetBattleEntryEligibility(Critter *critter);
// The message id that refuses the chosen group, or BATTLE_ENTRIES_OK.
u8 CheckBattleEntriesAndGetMessage(void);
// The confirm button's handler, and the wait after its refusal.
void Task_ValidateChosenCrittersForBattle(u8 taskId);
void Task_ContinueChoosingCrittersForBattle(u8 taskId);
u8 GetPartySlotEntryStatus(s8 slot);
// TRUE when the 1-based slot is in the chosen order.
bool8 HasPartySlotAlreadyBeenSelected(u8 slot);
void ClearSelectedPartyOrder(void);

// --- Minigames ---
u16 ChooseCritterForWirelessMinigame(void);
// The mask of the slots that may enter (set-up of the minigame menu only).
void SetPartyCrittersAllowedInMinigame(void);
bool8 IsCritterAllowedInCritterJump(Critter *critter);
bool8 IsCritterAllowedInTrirunnerBerryPicking(Critter *critter);
bool8 IsCritterAllowedInMinigame(u8 slot);
void TryEnterCritterForMinigame(u8 taskId, u8 slot);

// --- Move tutors ---
u16 ChooseCritterForMoveTutor(void);
// Whether the creature can learn the machine item's move (items from 289) or
// the tutor's move (any other item).
u8 CanCritterLearnTMTutor(Critter *critter, u16 item, u8 tutor);
bool8 CanLearnTutorMove(u16 species, u8 tutor);
// The same rules by tutor id (0-17) for the legality export.
u16 PcTutorMove(u8 tutor);
bool8 PcSpeciesCanLearnTutor(u16 species, u8 tutor);
// The tutor's teaching attempt on the cursor slot (party_menu_learn_move.h).
void TryTutorSelectedCritter(u8 taskId);

// --- Trading board ---
// The union room's register (8) or trade (9) menu.
void ChooseCritterForTradingBoard(u8 menuType, MainCallback exitCallback);
