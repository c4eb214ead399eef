// Storage screen action tasks (not built yet: each hands back to the main
// task at once, the hand-overs to the summary screen, the naming screen and
// the bag excepted).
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
void SetCritterStorageQuestLogEvent(u8 action);
void GiveChosenBagItem(void);
void InitCursorItemIcon(void);
