// Held items and mail on party creatures: the quest-log record of a held-item
// swap. The item and mail options are not built yet: each records its call
// and leaves the selection window open and waiting.
#include "party/party_menu_held_items.h"

#include "overworld/overworld.h"
#include "party/party_menu.h"
#include "script/quest_log.h"

void SetSwappedHeldItemQuestLogEvent(Critter *critter, u16 takenItem, u16 givenItem)
{
    // Fixed storage: the record is made even when the heap is full.
    static u16 sPayload[3];
    sPayload[0] = takenItem;
    sPayload[1] = givenItem;
    sPayload[2] = (u16)GetCritterData3(critter, CRITTER_FIELD_SPECIES_OR_EGG, nullptr);
    SetQuestLogEvent(gPartyMenu.action == PM_ACTION_GIVE_PC_ITEM ? QL_EVENT_SWAPPED_HELD_ITEM_PC
                                                                 : QL_EVENT_SWAPPED_HELD_ITEM,
                     sPayload);
}

// --- Not built yet ---

void CursorCB_Item(u8 taskId)
{
    (void)taskId;
    FieldPlaceholderCalled("CursorCB_Item");
}

void CursorCB_Give(u8 taskId)
{
    (void)taskId;
    FieldPlaceholderCalled("CursorCB_Give");
}

void CursorCB_TakeItem(u8 taskId)
{
    (void)taskId;
    FieldPlaceholderCalled("CursorCB_TakeItem");
}

void CursorCB_Mail(u8 taskId)
{
    (void)taskId;
    FieldPlaceholderCalled("CursorCB_Mail");
}

void CursorCB_Read(u8 taskId)
{
    (void)taskId;
    FieldPlaceholderCalled("CursorCB_Read");
}

void CursorCB_TakeMail(u8 taskId)
{
    (void)taskId;
    FieldPlaceholderCalled("CursorCB_TakeMail");
}

// --- Giving from the bag, the PC and the mailbox (placeholders) ---

void TryGiveItemOrMailToSelectedCritter(u8 taskId)
{
    (void)taskId;
    FieldPlaceholderCalled("TryGiveItemOrMailToSelectedCritter");
}

void TryGiveMailToSelectedCritter(u8 taskId)
{
    (void)taskId;
    FieldPlaceholderCalled("TryGiveMailToSelectedCritter");
}
