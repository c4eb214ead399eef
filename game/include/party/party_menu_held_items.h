// Held items and mail on party creatures: the selection window's item and
// mail options and the quest-log record of a held-item swap.
#pragma once
#include "critter/critter.h"
#include "vnt/types.h"

#define QL_EVENT_SWAPPED_HELD_ITEM 9
#define QL_EVENT_SWAPPED_HELD_ITEM_PC 10

// Records the swap of the creature's held item (taken) for another (given).
void SetSwappedHeldItemQuestLogEvent(Critter *critter, u16 takenItem, u16 givenItem);

// The item and mail options. Not built yet: each records its call and
// leaves the selection window open and waiting.
void CursorCB_Item(u8 taskId);
void CursorCB_Give(u8 taskId);
void CursorCB_TakeItem(u8 taskId);
void CursorCB_Mail(u8 taskId);
void CursorCB_Read(u8 taskId);
void CursorCB_TakeMail(u8 taskId);

// --- Giving from the bag, the PC and the mailbox (placeholders) ---
// The chosen creature takes the item (or mail) of the request. Not built
// yet: each records its call and leaves the task as it is.
void TryGiveItemOrMailToSelectedCritter(u8 taskId);
void TryGiveMailToSelectedCritter(u8 taskId);
