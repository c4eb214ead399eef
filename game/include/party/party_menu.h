// The party menu as the creature model sees it.
#pragma once
#include "vnt/types.h"

// The party index, in the party menu's order, of a battle party index.
u8 GetPartyIdFromBattlePartyId(u8 battlePartyId);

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
