// Storage screen action tasks: each is entered through SetCritterStorageTask
// and ends in the main task, a screen change or another action task; the
// quest-log events of the moves and the set-up helpers of a rebuild.
#pragma once
#include "vnt/types.h"

void Task_OnSelectedCritter(u8 taskId);
void Task_WithdrawCritter(u8 taskId);
void Task_DepositMenu(u8 taskId);
void Task_MoveCritter(u8 taskId);
void Task_PlaceCritter(u8 taskId);
void Task_ShiftCritter(u8 taskId);
void Task_HandleMovingCritterFromParty(u8 taskId);
void Task_ReleaseCritter(u8 taskId);
void Task_ShowMarkMenu(u8 taskId);
void Task_ShowCritterSummary(u8 taskId);
void Task_NameBox(u8 taskId);
void Task_GiveItemFromBag(u8 taskId);
void Task_HandleBoxOptions(u8 taskId);
void Task_HandleWallpapers(u8 taskId);
void Task_JumpBox(u8 taskId);
void Task_ShowPartyCritter(u8 taskId);
void Task_HidePartyCritter(u8 taskId);
void Task_TakeItemForMoving(u8 taskId);
void Task_GiveMovingItemToCritter(u8 taskId);
void Task_ItemToBag(u8 taskId);
void Task_SwitchSelectedItem(u8 taskId);
void Task_ShowItemInfo(u8 taskId);
void Task_CloseBoxWhileHoldingItem(u8 taskId);
void Task_PrintCantStoreMail(u8 taskId);
// Records the event of a move: 0 before a shift, 1 before a place, 2 after a
// deposit through the popup, 3 a group put down (nothing in the launcher's
// boxes mode).
void SetCritterStorageQuestLogEvent(u8 action);
// After the bag: its chosen item goes to the creature under the hand when
// that creature holds none and the bag gave the item up.
void GiveChosenBagItem(void);
void InitCursorItemIcon(void);
// The selection menu with the four wallpaper themes, or the four wallpapers
// of a theme (0..3).
void AddWallpaperSetsMenu(void);
void AddWallpapersMenu(u8 wallpaperSet);
