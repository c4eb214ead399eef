// Berry powder, stored combined with the save's key, and the vendor's
// powder window.
#pragma once
#include "pc_asset.h"
#include "vnt/types.h"

#define MAX_BERRY_POWDER 99999
#define BERRY_POWDER_TEXT_CAPACITY 24   // chosen: the window's label

// The vendor window's label (game data).
PC_ASSET_EXTERN(u8, gOtherText_Powder, BERRY_POWDER_TEXT_CAPACITY);

// Decode and encode a stored powder word.
u32 DecryptBerryPowder(u32 *powder);
void SetBerryPowder(u32 *powder, u32 amount);
u32 GetBerryPowder(void);
// Re-keys the saved amount (run while the save still holds the old key).
void ApplyNewEncryptionKeyToBerryPowder(u32 encryptionKey);

bool8 HasEnoughBerryPowder(u32 cost);
// Adds; past 99,999 (or past 32 bits) the powder stops at 99,999 and the
// answer is FALSE.
bool8 GiveBerryPowder(u32 amountToAdd);
// FALSE, nothing changed, when less is held.
bool8 TakeBerryPowder(u32 cost);

// Specials: the cost is gSpecialVar_0x8004.
bool8 Script_HasEnoughBerryPowder(void);
bool8 Script_TakeBerryPowder(void);

// --- The vendor window ---
// Special: opens the window at (1, 1) of background 0 with the current
// powder (not while the quest log replays); one already open is removed
// first.
void DisplayBerryPowderVendorMenu(void);
// Frame, label and the five-digit amount at (39, 12).
void DrawPlayerPowderAmount(u8 windowId, u16 baseBlock, u8 palette, u32 amount);
// Special: reprints the current powder in the open window.
void PrintPlayerBerryPowderAmount(void);
// The five-digit amount at (x, y).
void PrintBerryPowderAmount(u8 windowId, u32 amount, u8 x, u8 y, u8 speed);
// Special: clears and removes the open window; nothing when none is open.
void RemoveBerryPowderVendorMenu(void);
