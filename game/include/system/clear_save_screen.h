// The clear-save screen: asks whether to erase all save data, erases the
// flash chip on "yes" and soft-resets either way.
#pragma once
#include "pc_asset.h"
#include "gfx/bg.h"
#include "gfx/window.h"
#include "vnt/types.h"

#define CLEAR_SAVE_TEXT_CAPACITY 128   // chosen: the screen's short texts

PC_ASSET_EXTERN(BgTemplate, sClearSaveBgTemplates, 1);
// The yes/no window, the message window, the terminator.
PC_ASSET_EXTERN(WindowTemplate, sClearSaveWindowTemplates, 3);
PC_ASSET_EXTERN(u8, sClearSaveTextColor, 3);
PC_ASSET_EXTERN(u8, gText_ClearAllSaveData, CLEAR_SAVE_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_ClearingData, CLEAR_SAVE_TEXT_CAPACITY);

void CB2_SaveClearScreen_Init(void);
void CB2_RunClearSaveDataScreen(void);
void VBlankCB_WaitYesNo(void);
