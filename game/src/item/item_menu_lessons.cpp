// The lesson bags: the bag playing by itself with the player's bag set
// aside.
#include "item_menu_internal.h"

// --- The lessons: the bag playing by itself ---

#define LESSON_STEP 102
// InitCritterdudeBag adds several of these, and the lesson events then name them directly, so an
// item changed here must still be in the lesson bag and on the row the simulated keys reach.
#define ITEM_LESSON_POTION 13
#define ITEM_LESSON_ANTIDOTE 14
#define ITEM_LESSON_BALL 4
#define ITEM_LESSON_TM_CASE 364
#define ITEM_LESSON_REGISTERED 366
#define ITEM_LESSON_SECOND_BALL 3
#define ITEM_LESSON_THIRD_BALL 8

// Data words of a lesson: 8 counts the frames; a pocket switch borrows it
// as its row counter, so the count waits in 11 (with 12 set) meanwhile.
#define tLessonFrame data[8]
// Words 11 and 12 lie outside those the input task names for itself (0 to 2 and 7 to 9), so they
// last through a pocket switch.
#define tLessonFrameSaved data[11]
#define tLessonSwitching data[12]

// Owned here and doubling as the flag that a lesson is on: non-null from BackUpPlayerBag until
// RestorePlayerBag frees it.
static BagSlots *sBackupPlayerBag;

static void Task_Critterdude_WaitFadeAndExitBag(u8 taskId);

const BagSlots *PlayerBagBackup(void)
{
    return sBackupPlayerBag;
}

bool8 BackUpPlayerBag(void)
{
    // A second call must not copy again: by then the save block holds the lesson's items, and they
    // would overwrite the player's own in the backup.
    if (sBackupPlayerBag != nullptr)
        return TRUE;
    // Nothing in the save block has been touched yet, so a failed allocation leaves the player's
    // bag as it was and the caller can simply skip the lesson.
    sBackupPlayerBag = static_cast<BagSlots *>(AllocZeroed(sizeof(BagSlots)));
    if (sBackupPlayerBag == nullptr)
        return FALSE;
    BagSlots *b = sBackupPlayerBag;
    SaveBlock1 *sb = gSaveBlock1Ptr;
    memcpy(b->bagPocket_Items, sb->bagPocket_Items, sizeof(b->bagPocket_Items));
    memcpy(b->bagPocket_KeyItems, sb->bagPocket_KeyItems, sizeof(b->bagPocket_KeyItems));
    memcpy(b->bagPocket_CritterBalls, sb->bagPocket_CritterBalls, sizeof(b->bagPocket_CritterBalls));
    b->registeredItem = sb->registeredItem;
    b->pocket = gBagMenuState.pocket;
    // The shown pocket and the cursor positions live in gBagMenuState rather than the save block,
    // and they are kept too so that the player's next visit to the bag opens where the last one
    // left off.
    for (u8 i = 0; i < BAG_POCKETS_SHOWN; i++)
    {
        b->itemsAbove[i] = gBagMenuState.itemsAbove[i];
        b->cursorPos[i] = gBagMenuState.cursorPos[i];
    }
    // The live pockets are emptied only after the copies above are complete; the lesson's items
    // then go into the save block itself through AddBagItem.
    ClearItemSlots(sb->bagPocket_Items, BAG_ITEMS_COUNT);
    ClearItemSlots(sb->bagPocket_KeyItems, BAG_KEYITEMS_COUNT);
    ClearItemSlots(sb->bagPocket_CritterBalls, BAG_CRITTERBALLS_COUNT);
    sb->registeredItem = ITEM_NONE;
    ResetBagCursorPositions();
    return TRUE;
}

void RestorePlayerBag(void)
{
    BagSlots *b = sBackupPlayerBag;
    // Without a backup there is nothing to put back, so a repeated call leaves the bag alone.
    if (b == nullptr)
        return;
    SaveBlock1 *sb = gSaveBlock1Ptr;
    // Whole pockets are copied back, which also wipes out the lesson's items and whatever the
    // lesson registered.
    memcpy(sb->bagPocket_Items, b->bagPocket_Items, sizeof(b->bagPocket_Items));
    memcpy(sb->bagPocket_KeyItems, b->bagPocket_KeyItems, sizeof(b->bagPocket_KeyItems));
    memcpy(sb->bagPocket_CritterBalls, b->bagPocket_CritterBalls, sizeof(b->bagPocket_CritterBalls));
    sb->registeredItem = b->registeredItem;
    gBagMenuState.pocket = b->pocket;
    for (u8 i = 0; i < BAG_POCKETS_SHOWN; i++)
    {
        gBagMenuState.itemsAbove[i] = b->itemsAbove[i];
        gBagMenuState.cursorPos[i] = b->cursorPos[i];
    }
    Free(sBackupPlayerBag);
    // Clearing the pointer lets the next lesson take a fresh backup instead of returning early
    // from BackUpPlayerBag.
    sBackupPlayerBag = nullptr;
}

void InitOldManBag(void)
{
    // If the backup cannot be made, the lesson is skipped and the game goes straight to the screen
    // that would have followed it.
    if (!BackUpPlayerBag())
    {
        SetMainCallback2(SetCB2ToReshowScreenAfterMenu2);
        return;
    }
    AddBagItem(ITEM_LESSON_POTION, 1);
    AddBagItem(ITEM_LESSON_BALL, 1);
    GoToBagMenu(ITEMMENULOCATION_OLD_MAN, 0, SetCB2ToReshowScreenAfterMenu2);
}

void InitCritterdudeBag(u8 location)
{
    // Lessons 7 and 8 run inside the tutorial battle.
    MainCallback exit = location == ITEMMENULOCATION_TTVSCR_STATUS || location == ITEMMENULOCATION_TTVSCR_CATCHING
                            ? SetCB2ToReshowScreenAfterMenu2
                            : CB2_ReturnToVuduzeTV;
    if (!BackUpPlayerBag())
    {
        SetMainCallback2(exit);
        return;
    }
    // The order matters to the lesson events: one press down from the potion reaches the antidote,
    // and one down from the registered item reaches the TM case.
    AddBagItem(ITEM_LESSON_POTION, 1);
    AddBagItem(ITEM_LESSON_ANTIDOTE, 1);
    AddBagItem(ITEM_LESSON_REGISTERED, 1);
    AddBagItem(ITEM_LESSON_TM_CASE, 1);
    AddBagItem(ITEM_LESSON_BALL, 5);
    AddBagItem(ITEM_LESSON_SECOND_BALL, 1);
    AddBagItem(ITEM_LESSON_THIRD_BALL, 1);
    GoToBagMenu(location, 0, exit);
}

void Task_Critterdude_FadeFromBag(u8 taskId)
{
    // Called directly by LessonFinish and run as the task's function after an interruption; both
    // ways it starts the fade once and hands over to the waiting task.
    BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 16, RGB_BLACK);
    gTasks[taskId].func = Task_Critterdude_WaitFadeAndExitBag;
}

static void Task_Critterdude_WaitFadeAndExitBag(u8 taskId)
{
    // Both the fade and the curtain task must be over before the graphics they work on are
    // released.
    if (gPaletteFade.active || FuncIsActiveTask(Task_AnimateWin0v))
        return;
    // An exit callback set on the open bag wins over the one the bag was opened with. It is read
    // here because DestroyBagMenuResources comes next.
    MainCallback next = sBagMenuDisplay != nullptr && sBagMenuDisplay->exitCB != nullptr ? sBagMenuDisplay->exitCB
                                                                                         : gBagMenuState.bagCallback;
    SetMainCallback2(next);
    if (sBagMenuDisplay != nullptr)
        BagDestroyPocketScrollArrowPair();
    DestroyBagMenuResources();
    DestroyTask(taskId);
}

bool8 Task_BButtonInterruptVuduzeTv(u8 taskId)
{
    if (!(gMain.newKeys & B_BUTTON))
        return FALSE;
    // The player's bag returns before the fade begins, so the callback that runs after the screen
    // closes already finds the real items. TRUE tells the caller to run no lesson event in this
    // frame.
    RestorePlayerBag();
    SetVuduzeTvControllerModeToResume();
    ItemMenu_SetExitCallback(CB2_ReturnToVuduzeTV);
    gTasks[taskId].func = Task_Critterdude_FadeFromBag;
    return TRUE;
}

// A lesson frame may run: the opening fade is over, and a pocket switch the
// lesson started has given the frame count back.
static bool8 LessonFrameReady(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    if (gPaletteFade.active)
        return FALSE;
    if (tLessonSwitching)
    {
        // A switch begun at frame 102 saved 103. Putting that back here replaces what the switch
        // left in word 8 and keeps the event of frame 102 from firing again.
        tLessonFrame = tLessonFrameSaved;
        tLessonSwitching = FALSE;
    }
    return TRUE;
}

static void LessonSwitchPocketRight(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    PlaySE(SE_BAG_POCKET);
    // The frame after the switch event: the switch returns to the lesson
    // with the count moved on by this frame.
    tLessonFrameSaved = (s16)(tLessonFrame + 1);
    tLessonSwitching = TRUE;
    // This call comes last because it takes over word 8 and the task's function; RunLessonFrame
    // sees the changed function and does not count the frame a second time.
    SwitchPockets(taskId, 1, FALSE);
}

static void LessonSimulatedKey(u8 taskId, u16 key)
{
    // Real presses are cleared so that the player cannot choose an item, and the list sees just
    // the simulated direction. What it returns is ignored, since the events decide what is
    // selected.
    gMain.newKeys = 0;
    gMain.newAndRepeatedKeys = key;
    ListMenu_ProcessInput((u8)gTasks[taskId].tListTaskId);
}

static void LessonSelectItem(u8 taskId, u16 itemId)
{
    PlaySE(SE_SELECT);
    bag_menu_print_cursor_((u8)gTasks[taskId].tListTaskId, COLOR_CURSOR_GREY);
    Bag_FillMessageBoxWithPalette(PALETTE_DIMMED - 1);
    // The item comes from the event, not from the cursor, so the earlier events must already have
    // brought the cursor to its row. It is set before the context menu opens.
    gSpecialVar_ItemId = itemId;
    OpenBagContextMenu(taskId);
}

static void LessonFinish(u8 taskId)
{
    PlaySE(SE_SELECT);
    HideBagWindow(BAG_WIN_CONTEXT_MENU);
    HideBagWindow(BAG_WIN_TEXT_BESIDE_MENU);
    PutWindowTilemap(0);
    PutWindowTilemap(1);
    CopyWindowToVram(0, COPYWIN_MAP);
    // The null pointers drop the lesson's scroll and row. The player's own positions come back
    // with RestorePlayerBag on the next line.
    DestroyListMenuTask((u8)gTasks[taskId].tListTaskId, nullptr, nullptr);
    RestorePlayerBag();
    Task_Critterdude_FadeFromBag(taskId);
}

// Runs one lesson frame: the event of the frame, if any, then the count
// moves on unless the lesson ended or handed the task to a pocket switch.
static void RunLessonFrame(u8 taskId, bool8 (*event)(u8 taskId, s16 frame))
{
    s16 *data = gTasks[taskId].data;
    // The function is noted before the event runs, since a pocket switch replaces it. A switch has
    // already saved the next count, so adding one here would go into the switch's own counter.
    TaskFunc self = gTasks[taskId].func;
    bool8 ended = event(taskId, tLessonFrame);
    if (!ended && gTasks[taskId].func == self)
        tLessonFrame++;
}

static bool8 OldManLessonEvent(u8 taskId, s16 frame)
{
    // The frames are 102, 204, 306 and 408: two pockets to the right, choose the ball, then close.
    // Frames spent in the opening fade or in a pocket switch are not counted.
    switch (frame)
    {
    case LESSON_STEP * 1:
    case LESSON_STEP * 2: LessonSwitchPocketRight(taskId); break;
    case LESSON_STEP * 3: LessonSelectItem(taskId, ITEM_LESSON_BALL); break;
    case LESSON_STEP * 4:
        Bag_BeginCloseWin0Animation();
        LessonFinish(taskId);
        return TRUE;
    default: break;
    }
    return FALSE;
}

static bool8 StatusLessonEvent(u8 taskId, s16 frame)
{
    switch (frame)
    {
    case LESSON_STEP * 1: LessonSimulatedKey(taskId, DPAD_DOWN); break;
    case LESSON_STEP * 2: LessonSelectItem(taskId, ITEM_LESSON_ANTIDOTE); break;
    case LESSON_STEP * 3:
        // The lesson goes on in the party screen: the use callback and the exit callback are set
        // before LessonFinish starts the fade that leads there.
        gItemUseCB = ItemUseCB_MedicineStep;
        ItemMenu_SetExitCallback(Critterdude_ChooseCritterForInBattleItem);
        LessonFinish(taskId);
        return TRUE;
    default: break;
    }
    return FALSE;
}

static bool8 CatchingLessonEvent(u8 taskId, s16 frame)
{
    switch (frame)
    {
    case LESSON_STEP * 1:
    case LESSON_STEP * 2: LessonSwitchPocketRight(taskId); break;
    case LESSON_STEP * 3:
    case LESSON_STEP * 4: LessonSimulatedKey(taskId, DPAD_DOWN); break;
    // Two presses up undo the two presses down, so the cursor is back on the ball that is selected
    // at step 7.
    case LESSON_STEP * 5:
    case LESSON_STEP * 6: LessonSimulatedKey(taskId, DPAD_UP); break;
    case LESSON_STEP * 7: LessonSelectItem(taskId, ITEM_LESSON_BALL); break;
    case LESSON_STEP * 8:
        Bag_BeginCloseWin0Animation();
        LessonFinish(taskId);
        return TRUE;
    default: break;
    }
    return FALSE;
}

static bool8 RegisterLessonEvent(u8 taskId, s16 frame)
{
    switch (frame)
    {
    case LESSON_STEP * 1: LessonSwitchPocketRight(taskId); break;
    case LESSON_STEP * 2: LessonSelectItem(taskId, ITEM_LESSON_REGISTERED); break;
    case LESSON_STEP * 3:
        PlaySE(SE_SELECT);
        // Moves the context menu's cursor one entry down; step 4 then does the registering itself
        // instead of calling the menu's action.
        Menu_MoveCursorNoWrapAround(1);
        break;
    case LESSON_STEP * 4:
        PlaySE(SE_SELECT);
        // This writes to the live save block, but only for the lesson: RestorePlayerBag puts the
        // player's own registered item back at the end or on an interruption.
        gSaveBlock1Ptr->registeredItem = gSpecialVar_ItemId;
        HideBagWindow(BAG_WIN_CONTEXT_MENU);
        HideBagWindow(BAG_WIN_TEXT_BESIDE_MENU);
        // The list is rebuilt after registering, and the cursor is then drawn in its normal colour
        // over the new list.
        RebuildBagList(taskId);
        bag_menu_print_cursor_((u8)gTasks[taskId].tListTaskId, COLOR_CURSOR_NORMAL);
        Bag_FillMessageBoxWithPalette(PALETTE_NORMAL - 1);
        break;
    case LESSON_STEP * 5:
    case LESSON_STEP * 6: LessonSimulatedKey(taskId, DPAD_DOWN); break;
    case LESSON_STEP * 7:
        Bag_BeginCloseWin0Animation();
        LessonFinish(taskId);
        return TRUE;
    default: break;
    }
    return FALSE;
}

static bool8 TMsLessonEvent(u8 taskId, s16 frame)
{
    switch (frame)
    {
    case LESSON_STEP * 1: LessonSwitchPocketRight(taskId); break;
    case LESSON_STEP * 2: LessonSimulatedKey(taskId, DPAD_DOWN); break;
    case LESSON_STEP * 3: LessonSelectItem(taskId, ITEM_LESSON_TM_CASE); break;
    case LESSON_STEP * 4:
        // The exit leads to the TM case lesson instead of the callback the bag was opened with.
        ItemMenu_SetExitCallback(Critterdude_InitTMCase);
        LessonFinish(taskId);
        return TRUE;
    default: break;
    }
    return FALSE;
}

void Task_Bag_OldManTutorial(u8 taskId)
{
    // The old man's lesson cannot be interrupted.
    if (LessonFrameReady(taskId))
        RunLessonFrame(taskId, OldManLessonEvent);
}

// Lessons 7 and 8 run inside the tutorial battle: an interruption also
// releases the battle's saved data and reloads the player's party.
static bool8 InterruptBattleLesson(u8 taskId)
{
    // The battle data is released only when B really ended the lesson; otherwise the caller goes
    // on with its frame.
    if (!Task_BButtonInterruptVuduzeTv(taskId))
        return FALSE;
    FreeRestoreBattleData();
    LoadPlayerParty();
    return TRUE;
}

void Task_Bag_VuduzeTvStatus(u8 taskId)
{
    // The order of the tests counts: B is not looked at while the opening fade runs, and a frame
    // in which B was pressed runs no event.
    if (LessonFrameReady(taskId) && !InterruptBattleLesson(taskId))
        RunLessonFrame(taskId, StatusLessonEvent);
}

void Task_Bag_VuduzeTvCatching(u8 taskId)
{
    if (LessonFrameReady(taskId) && !InterruptBattleLesson(taskId))
        RunLessonFrame(taskId, CatchingLessonEvent);
}

void Task_Bag_VuduzeTvRegister(u8 taskId)
{
    if (LessonFrameReady(taskId) && !Task_BButtonInterruptVuduzeTv(taskId))
        RunLessonFrame(taskId, RegisterLessonEvent);
}

void Task_Bag_VuduzeTvTMs(u8 taskId)
{
    if (LessonFrameReady(taskId) && !Task_BButtonInterruptVuduzeTv(taskId))
        RunLessonFrame(taskId, TMsLessonEvent);
}
