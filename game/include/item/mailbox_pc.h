// The mailbox list of the player's PC: its three windows, the list of the
// mails kept in the PC (senders' names and a cancel row) and its arrows.
#pragma once
#include "gfx/window.h"
#include "item/player_pc.h"
#include "pc_asset.h"
#include "vnt/types.h"

#define MAILBOX_WINDOWS 3
#define MAILBOX_WIN_TITLE 0
#define MAILBOX_WIN_LIST 1
#define MAILBOX_WIN_MENU 2
#define MAILBOX_ROWS_MAX 8

PC_ASSET_EXTERN(WindowTemplate, sMailboxWindowTemplates, MAILBOX_WINDOWS);
PC_ASSET_EXTERN(u8, sMailboxTextColor, 3);

extern u8 sMailboxWindowIds[MAILBOX_WINDOWS];

// The list buffer for count mails and the cancel row, every window closed;
// FALSE without heap.
bool8 MailboxPC_InitBuffers(u8 count);
// The window (added with the standard frame when not open); its id.
u8 MailboxPC_GetAddWindow(u8 winIdx);
u8 MailboxPC_GetWindowId(u8 winIdx);
// Clears and removes an open window with its frame.
void MailboxPC_RemoveWindow(u8 winIdx);
// The list at the manager's scroll and row; the list's task id.
u8 MailboxPC_InitListMenu(PlayerPcMenuManager *mgr);
void MailboxPC_AddScrollIndicatorArrows(PlayerPcMenuManager *mgr);
void MailboxPC_DestroyListMenuBuffer(void);
// Whether the list buffer is held.
bool8 MailboxPC_HasListBuffer(void);
// The sender of mailbox mail index (slot 6 + index), ended, into dest of
// PLAYER_NAME_LENGTH + 1 bytes; empty past the slots.
void MailboxPC_CopySenderName(u8 *dest, u32 index);
