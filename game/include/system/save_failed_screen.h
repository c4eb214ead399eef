// The overlay shown when a save finds a damaged flash sector: it freezes the
// screen under it, wipes the damaged sectors, saves again and reports the
// outcome until A is pressed, then gives the screen back.
#pragma once
#include "pc_asset.h"
#include "vnt/types.h"

#define SAVE_FAILED_TEXT_CAPACITY 128   // chosen: the overlay's short texts
#define SAVE_FAILED_TEXT_TILES 280      // 28 x 10 tiles
#define SAVE_FAILED_MAP_ENTRIES (32 * 20)

PC_ASSET_EXTERN(u16, sSaveFailedScreenPals, 16);
PC_ASSET_EXTERN(u8, gText_SaveFailedCheckingBackup, SAVE_FAILED_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_SaveCompletePressA, SAVE_FAILED_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_BackupMemoryDamaged, SAVE_FAILED_TEXT_CAPACITY);

void SetNotInSaveFailedScreen(void);
// True while the overlay takes the frame.
bool8 RunSaveFailedScreen(void);
// Shows the overlay for a save of that kind that found a damaged sector.
void DoSaveFailedScreen(u8 saveType);
