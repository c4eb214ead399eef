// The party menu as the creature model and the scripts see it.
#pragma once
#include "pc_asset.h"
#include "vnt/types.h"

#define ITEM_TM01 289
#define NUM_TECHNICAL_MACHINES 50
#define NUM_HIDDEN_MACHINES 8
#define NUM_MACHINE_ITEMS (NUM_TECHNICAL_MACHINES + NUM_HIDDEN_MACHINES)   // items 289-346

// The move each machine item teaches, in item order (game data).
PC_ASSET_EXTERN(u16, sTMHMMoves, NUM_MACHINE_ITEMS);

// The party index, in the party menu's order, of a battle party index.
u8 GetPartyIdFromBattlePartyId(u8 battlePartyId);
// The party slot last chosen in the party menu.
u8 GetCursorSelectionCritterId(void);
// Opens the party menu to choose a creature for the daycare; it returns to
// gMain.savedCallback.
void ChooseCritterForDaycare(void);
// TRUE when one of the creature's four move slots holds the move.
struct Critter;
bool8 CritterKnowsMove(Critter *critter, u16 move);
// The move a machine item teaches; 0 for any other item.
u16 ItemIdToBattleMoveId(u16 item);

// The slot the stand-in menu answers as chosen.
void SetCursorSelectionCritterIdForTest(u8 slot);

// The party slots (1-based, 0 none) chosen for a battle of three.
#define SELECTED_ORDER_COUNT 3
extern u8 gSelectedOrderFromParty[SELECTED_ORDER_COUNT];

// Opens the party menu to choose several creatures (kind 0 half the party,
// 1 a facility's three); on leaving it returns through savedCallback of gMain
// with the choices in gSelectedOrderFromParty. Not built yet: it returns at
// once with no choice.
void InitChooseCrittersForBattle(u8 kind);

// Specials not built yet: each records its call and answers 0.
u16 CountPartyNonEggCritters(void);
u16 CountPartyAliveNonEggCritters_IgnoreVar0x8004Slot(void);
u16 ChoosePartyCritter(void);
u16 ChooseCritterForMoveRelearner(void);
u16 SelectMoveDeleterMove(void);
u16 MoveDeleterForgetMove(void);
u16 BufferMoveDeleterNicknameAndMove(void);
u16 GetNumMovesSelectedCritterHas(void);
u16 IsSelectedCritterEgg(void);
u16 ChooseCritterForMoveTutor(void);
u16 ChooseCritterForWirelessMinigame(void);
