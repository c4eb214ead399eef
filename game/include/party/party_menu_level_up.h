// Level candy with the level-up window, evolution after it, and evolution
// items.
#pragma once
#include "critter/critter.h"
#include "gfx/task.h"
#include "party/party_menu_messages.h"
#include "pc_asset.h"
#include "vnt/types.h"

PC_ASSET_EXTERN(u8, gText_CrtrElevatedToLvVar2, PARTY_MESSAGE_TEXT_CAPACITY);

void ItemUseCB_RareCandy(u8 taskId, TaskFunc task);
void ItemUseCB_RareCandyStep(u8 taskId, TaskFunc task);
// Redraws a slot after its creature's level changed.
void UpdateCritterDisplayInfoAfterRareCandy(u8 slot, Critter *critter);
void Task_DisplayLevelUpStatsPg1(u8 taskId);
void Task_DisplayLevelUpStatsPg2(u8 taskId);
void DisplayLevelUpStatsPg1(u8 taskId);
void DisplayLevelUpStatsPg2(u8 taskId);
// The end of the level-up road: evolves the selected creature when its level
// allows, else closes the menu after the last message.
void PartyMenuTryEvolution(u8 taskId);

void ItemUseCB_EvolutionStone(u8 taskId, TaskFunc task);
void CB2_UseEvolutionStone(void);
// The national-index gate of an evolution item.
bool8 CritterCanEvolve(Critter *critter, u16 item);
