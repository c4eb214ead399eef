// Storage screen action tasks (not built yet: each hands back to the main
// task at once; the hand-overs to the summary screen, the naming screen and
// the bag fade out and change the screen).
#include "party/storage_actions.h"

#include "gfx/palette.h"
#include "party/storage_cursor.h"
#include "party/storage_multi_move.h"
#include "party/storage_screen.h"

static void BackToMain(u8 taskId)
{
    (void)taskId;
    SetCritterStorageTask(Task_CritterStorageMain);
}

void Task_OnSelectedCritter(u8 taskId) { BackToMain(taskId); }
void Task_WithdrawCritter(u8 taskId) { BackToMain(taskId); }
void Task_DepositMenu(u8 taskId) { BackToMain(taskId); }
void Task_MoveCritter(u8 taskId) { BackToMain(taskId); }
void Task_PlaceCritter(u8 taskId) { BackToMain(taskId); }
void Task_ShiftCritter(u8 taskId) { BackToMain(taskId); }
void Task_HandleMovingCritterFromParty(u8 taskId) { BackToMain(taskId); }
void Task_ReleaseCritter(u8 taskId) { BackToMain(taskId); }
void Task_ShowMarkMenu(u8 taskId) { BackToMain(taskId); }
void Task_HandleBoxOptions(u8 taskId) { BackToMain(taskId); }
void Task_HandleWallpapers(u8 taskId) { BackToMain(taskId); }
void Task_JumpBox(u8 taskId) { BackToMain(taskId); }
void Task_ShowPartyCritter(u8 taskId) { BackToMain(taskId); }
void Task_HidePartyCritter(u8 taskId) { BackToMain(taskId); }
void Task_TakeItemForMoving(u8 taskId) { BackToMain(taskId); }
void Task_GiveMovingItemToCritter(u8 taskId) { BackToMain(taskId); }
void Task_ItemToBag(u8 taskId) { BackToMain(taskId); }
void Task_SwitchSelectedItem(u8 taskId) { BackToMain(taskId); }
void Task_ShowItemInfo(u8 taskId) { BackToMain(taskId); }
void Task_CloseBoxWhileHoldingItem(u8 taskId) { BackToMain(taskId); }
void Task_PrintCantStoreMail(u8 taskId) { BackToMain(taskId); }

// --- Hand-overs to other screens ---

// State 0 fades to black; state 1 changes the screen once the fade is over.
static void HandOver(u8 whichToReshow, u8 screenChangeType)
{
    switch (gStorage->state)
    {
    case 0:
        BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 16, RGB_BLACK);
        gStorage->state++;
        break;
    case 1:
        if (!UpdatePaletteFade())
        {
            sWhichToReshow = whichToReshow;
            gStorage->screenChangeType = screenChangeType;
            SetCritterStorageTask(Task_ChangeScreen);
        }
        break;
    }
}

void Task_ShowCritterSummary(u8 taskId)
{
    (void)taskId;
    if (gStorage->state == 0)
        InitSummaryScreenData();
    HandOver(RESHOW_SUMMARY, SCREEN_CHANGE_SUMMARY_SCREEN);
}

void Task_NameBox(u8 taskId)
{
    (void)taskId;
    if (gStorage->state == 0)
        SaveMovingCritter();
    HandOver(RESHOW_NAMING, SCREEN_CHANGE_NAME_BOX);
}

void Task_GiveItemFromBag(u8 taskId)
{
    (void)taskId;
    HandOver(RESHOW_BAG, SCREEN_CHANGE_ITEM_FROM_BAG);
}

// --- Other functions ---

void SetCritterStorageQuestLogEvent(u8 action) { (void)action; }
void GiveChosenBagItem(void) {}

// The item kept across a rebuild goes back into the hand.
void InitCursorItemIcon(void)
{
    if (sMovingItemId != 0)
    {
        InitItemIconInCursor(sMovingItemId);
        StartCursorAnim(CURSOR_ANIM_FIST);
    }
}
