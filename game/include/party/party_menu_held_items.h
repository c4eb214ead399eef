// Held items and mail on party creatures: the selection window's item and
// mail options, giving an item chosen in the bag, swaps, writing a new mail
// and undoing it, taking items and mail, reading mail, gives that start in
// an item screen or the item PC, stored mail from the mailbox, and the
// quest-log record of a held-item swap.
#pragma once
#include "critter/critter.h"
#include "pc_asset.h"
#include "vnt/types.h"

#define QL_EVENT_SWAPPED_HELD_ITEM 9
#define QL_EVENT_SWAPPED_HELD_ITEM_PC 10

// Capacity of the texts below (chosen).
#define HELD_ITEM_TEXT_CAPACITY 128

// --- Game data ---
PC_ASSET_EXTERN(u8, gText_CrtrNotHolding, HELD_ITEM_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_SendMailToPC, HELD_ITEM_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_MailSentToPC, HELD_ITEM_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_PCMailboxFull, HELD_ITEM_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_MailMessageWillBeLost, HELD_ITEM_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_MailTakenFromCrtr, HELD_ITEM_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_RemoveMailBeforeItem, HELD_ITEM_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CrtrHoldingItemCantHoldMail, HELD_ITEM_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_MailTransferredFromMailbox, HELD_ITEM_TEXT_CAPACITY);

// Records the swap of the creature's held item (taken) for another (given).
void SetSwappedHeldItemQuestLogEvent(Critter *critter, u16 takenItem, u16 givenItem);

// --- The item and mail options ---
void CursorCB_Item(u8 taskId);
void CursorCB_Give(u8 taskId);
void CursorCB_TakeItem(u8 taskId);
void CursorCB_Mail(u8 taskId);
void CursorCB_Read(u8 taskId);
void CursorCB_TakeMail(u8 taskId);

// --- Giving from the party menu ---
void CB2_SelectBagItemToGive(void);
void CB2_GiveHoldItem(void);
void CB2_WriteMailToGiveCritter(void);
void CB2_ReturnToPartyMenuFromWritingMail(void);
void Task_UpdateHeldItemSprite(u8 taskId);

// --- Reading mail ---
void CB2_ReadHeldMail(void);
void CB2_ReturnToPartyMenuFromReadingMail(void);

// --- Giving from the bag, the TM case, the berry pouch and the item PC ---
// Opens the party menu to give gSpecialVar_ItemId; it returns to the screen
// the item came from.
void CB2_ChooseCritterToGiveItem(void);
// The chosen creature takes gPartyMenu.bagItem (or swaps it for its own).
void TryGiveItemOrMailToSelectedCritter(u8 taskId);
// The non-mail give, once the fade has ended.
void GiveItemToSelectedCritter(u8 taskId);
// One of the item leaves (or goes back to) where the give started.
void RemoveItemToGiveFromBag(u16 item);
void ReturnGiveItemToBagOrPC(u16 item);
void DisplayItemMustBeRemovedFirstMessage(u8 taskId);
void CB2_WriteMailToGiveCritterFromBag(void);
void CB2_ReturnToPartyOrBagMenuFromWritingMail(void);
void Task_UpdateHeldItemSpriteAndClosePartyMenu(u8 taskId);

// --- Stored mail ---
// Opens the party menu to give the mailbox's chosen mail.
void ChooseCritterToGiveMailFromMailbox(void);
void TryGiveMailToSelectedCritter(u8 taskId);
