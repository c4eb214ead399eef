// The player's PC (from the bedroom PC and the player's entry of every other
// PC): item storage, the mailbox and turning off.
#pragma once
#include "pc_asset.h"
#include "gfx/menu.h"
#include "gfx/window.h"
#include "overworld/field_input.h"
#include "vnt/types.h"

#define PLAYER_PC_TEXT_CAPACITY 0x100   // chosen: the PC's longest text with room

// Specials: the menu of the bedroom PC and of any other PC; each answers 0.
u16 BedroomPC(void);
u16 PlayerPC(void);

// --- The mailbox ---
// The player PC's state between visits: the mailbox list's selected row
// (itemsAbove) and scroll offset (cursorPos), its rows shown, the mails in
// the PC, whether this is a PC other than the bedroom's, and the list's
// scroll arrows.
struct PlayerPcMenuManager
{
    u16 itemsAbove;
    u16 cursorPos;
    u8 pageItems;
    u8 count;
    bool8 notInRoom;
    u8 scrollIndicatorId;
};
extern PlayerPcMenuManager gPlayerPcMenuManager;
// The party menu's exit after a mail was given from the mailbox: back to
// the field and the mailbox list.
void Mailbox_ReturnToMailListAfterDeposit(void);
// Field callbacks back into the player PC.
void CB2_ReturnFromWithdrawMenu(void);
void CB2_ReturnFromDepositMenu(void);
void CB2_SetCbToReturnToMailbox(void);
void CB2_ReturnToMailbox(void);
void CB2_ReturnToMailboxPc_UpdateScrollVariables(void);

// Mailbox slots 6-15 in use, and the mails moved to the front keeping their
// order.
u8 CountPCMail(void);
void PCMailCompaction(void);

// The item PC of a new game: emptied, then one of the starting item.
void NewGameInitPCItems(void);

PC_ASSET_EXTERN(WindowTemplate, sWindowTemplate_TopMenu_3Items, 1);
PC_ASSET_EXTERN(WindowTemplate, sWindowTemplate_ItemStorageSubmenu, 1);
PC_ASSET_EXTERN(u8, EventScript_HearthmoorTown_PlayersHouse_2F_ShutDownPC, EVENT_SCRIPT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_ItemStorage, PLAYER_PC_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_Mailbox, PLAYER_PC_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_TurnOff, PLAYER_PC_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_WithdrawItem2, PLAYER_PC_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_DepositItem2, PLAYER_PC_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_TakeOutItemsFromThePC, PLAYER_PC_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_StoreItemsInThePC, PLAYER_PC_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_GoBackToThePreviousMenu, PLAYER_PC_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gOtherText_Read, PLAYER_PC_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gOtherText_MoveToBag, PLAYER_PC_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gOtherText_Give2, PLAYER_PC_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_WhatWouldYouLikeToDo, PLAYER_PC_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_ThereAreNoItems, PLAYER_PC_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_TheresNoMailHere, PLAYER_PC_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_WhatWouldYouLikeToDoWithPlayersMail, PLAYER_PC_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_MessageWillBeLost, PLAYER_PC_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_BagIsFull, PLAYER_PC_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_MailReturnedToBagMessageErased, PLAYER_PC_TEXT_CAPACITY);
