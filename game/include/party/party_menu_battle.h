// The in-battle party menu, switching in, and the battle party order.
#pragma once
#include "pc_asset.h"
#include "vnt/types.h"

// The first battle's flag that records the party hint was shown.
#define FIRST_BATTLE_PARTY_HINT_FLAG 8

#define PARTY_BATTLE_TEXT_CAPACITY 128   // chosen: a refusal text

// --- Game data: the refusal texts ---
PC_ASSET_EXTERN(u8, gText_CantSwitchWithAlly, PARTY_BATTLE_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CrtrHasNoEnergy, PARTY_BATTLE_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CrtrAlreadyInBattle, PARTY_BATTLE_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_EggCantBattle, PARTY_BATTLE_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CrtrAlreadySelected, PARTY_BATTLE_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CrtrCantSwitchOut, PARTY_BATTLE_TEXT_CAPACITY);

struct Critter;

// --- Openings ---
// The player's controller: the first battle shows its party hint once.
void OpenPartyMenuInTutorialBattle(u8 partyAction);
// The demo battle's choice of a creature and of an item's target.
void Critterdude_OpenPartyMenuInBattle(void);
void Critterdude_ChooseCritterForInBattleItem(void);
// The battle bag after a healing item was chosen.
void EnterPartyFromItemMenuInBattle(void);
u8 GetPartyLayoutFromBattleType(void);
// ACTIONS_SUMMARY_ONLY, ACTIONS_SEND_OUT or ACTIONS_SHIFT (party_menu_actions.h).
u8 GetPartyMenuActionsTypeInBattle(Critter *critter);

// --- Switching in ---
// TRUE when the creature at the cursor may switch in (the order and the
// party already updated); FALSE with the refusal in gStringVar4.
bool8 TrySwitchInCritter(void);
// The working exit callback after an item used in battle.
void CB2_SetUpExitToBattleScreen(void);

// --- The packed battle order ---
// Six 4-bit party ids in three bytes, the even positions in the high
// nibbles. An order that is not a permutation of 0-5 reads as the field
// order and reorders no party; a position above 5 reads 0 and writes
// nothing.
void BufferBattlePartyCurrentOrder(void);
void BufferBattlePartyOrder(u8 *partyBattleOrder, bool8 flankId);
void BufferBattlePartyCurrentOrderBySide(u8 battlerId, bool8 flankId);
void BufferBattlePartyOrderBySide(u8 *partyBattleOrder, bool8 flankId, u8 battlerId);
void SwitchPartyOrderLinkMulti(u8 battlerId, u8 partyId, u8 position);
u8 GetPartyIdFromBattleSlot(u8 position);
void SetPartyIdAtBattleSlot(u8 position, u8 partyId);
void SwitchPartyCritterSlots(u8 position1, u8 position2);
// Puts gPlayerParty in battle order and back in field order.
void UpdatePartyToBattleOrder(void);
void UpdatePartyToFieldOrder(void);
// Brings the first creature able to fight into position 0.
void SwitchAliveCritterIntoLeadSlot(void);
