// The tutorial television's TM case demo: a bag of four machines put in for
// the show, the scripted cursor moves and texts, and the bag put back.
#include "tm_case_internal.h"

// Declared here because Task_Critterdude_Start hands its task over to it.
static void Task_Critterdude_Run(u8 taskId);

// --- The tutorial demo ---

static const u16 sCritterdudeTMs[] = {289, 291, 297, 323};

// Backs up both pockets and the list position, empties the pockets, and adds one each of four
// machines. By TM_FIRST_NUMBER their ids are TM 1, 3, 9 and 35. The screen then opens with the
// television as its exit.
void Critterdude_InitTMCase(void)
{
    sTMCaseCritterdudeBackup = static_cast<TMCaseCritterdudeBackup *>(Alloc(sizeof(TMCaseCritterdudeBackup)));
    // Nothing has been changed yet at this point, so it can simply return to the television.
    if (sTMCaseCritterdudeBackup == nullptr)
    {
        SetMainCallback2(CB2_ReturnToVuduzeTV);
        return;
    }
    memset(sTMCaseCritterdudeBackup, 0, sizeof(*sTMCaseCritterdudeBackup));
    // Pocket constants count from 1 and the array from 0.
    BagPocket *tms = &gBagPockets[POCKET_TM_CASE - 1];
    BagPocket *keys = &gBagPockets[POCKET_KEY_ITEMS - 1];
    memcpy(sTMCaseCritterdudeBackup->tms, tms->itemSlots, sizeof(sTMCaseCritterdudeBackup->tms));
    memcpy(sTMCaseCritterdudeBackup->keyItems, keys->itemSlots, sizeof(sTMCaseCritterdudeBackup->keyItems));
    sTMCaseCritterdudeBackup->selectedRow = sTMCaseStaticResources.selectedRow;
    sTMCaseCritterdudeBackup->scrollOffset = sTMCaseStaticResources.scrollOffset;
    // Must come after the copies above, or the player's items would be lost.
    ClearItemSlots(tms->itemSlots, BAG_TMHM_COUNT);
    ClearItemSlots(keys->itemSlots, BAG_KEYITEMS_COUNT);
    ResetTMCaseCursorPos();
    for (u16 tm : sCritterdudeTMs)
        AddBagItem(tm, 1);
    InitTMCase(TMCASE_CRITTERDUDE, CB2_ReturnToVuduzeTV, FALSE);
    // Without heap for the screen's record the demo never runs: the pockets
    // go back at once.
    if (sTMCaseDynamicResources == nullptr)
        TMCase_RestoreCritterdudeBackup();
}

// Starts the script only when the opening fade is over.
void Task_Critterdude_Start(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    if (gPaletteFade.active)
        return;
    tTutorialState = 0;
    tTutorialTimer = 0;
    gTasks[taskId].func = Task_Critterdude_Run;
}

// Feeds one key to the list by swapping it into gMain for a single call. The real keys are put
// back at once, so other readers do not see the scripted press.
static void Critterdude_PressKey(u8 taskId, u16 key)
{
    s16 *data = gTasks[taskId].data;
    u16 saved = gMain.newAndRepeatedKeys;
    gMain.newAndRepeatedKeys = key;
    ListMenu_ProcessInput((u8)tListTaskId);
    gMain.newAndRepeatedKeys = saved;
}

// Only queues the text. States 9 and 19 run the printers until it is done.
static void Critterdude_ShowText(const u8 *text)
{
    TMCase_SetDescriptionBoxPalette(3);
    DrawDialogFrameWithCustomTileAndPalette(WIN_MESSAGE, FALSE, MESSAGE_FRAME_TILE, MESSAGE_FRAME_PALETTE);
    FillWindowPixelBuffer(WIN_MESSAGE, 0x11);
    PutWindowTilemap(WIN_MESSAGE);
    AddTextPrinterParameterized2(WIN_MESSAGE, FONT_MALE, text, GetTextSpeedSetting(), nullptr, 2, 1, 3);
    ScheduleBgCopyTilemapToVram(0);
}

// States 0 to 7 dim the screen, pause, and move the cursor three down and three up. States 8 to 10
// show the first text, 11 to 17 repeat the pause and moves, 18 to 20 show the second text, and 21
// starts the way out.
static void Task_Critterdude_Run(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    // B jumps to the ending from any earlier state. The limit keeps a later press from running the
    // restore twice.
    if ((gMain.newKeys & B_BUTTON) && tTutorialState < 21)
    {
        tTutorialState = 21;
        SetVuduzeTvControllerModeToResume();
    }
    switch (tTutorialState)
    {
    case 0:
        // The mask picks background palettes 0, 2, 10 and 15 and all sprite palettes, and dims
        // them to 6 of 16.
        BeginNormalPaletteFade(0xFFFF8405, 4, 0, 6, RGB_BLACK);
        TMCase_SetDescriptionBoxPalette(3);
        tTutorialState++;
        break;
    case 1:
    case 11:
        // The pause is counted only after the fade has ended.
        if (gPaletteFade.active)
            break;
        if (++tTutorialTimer >= TUTORIAL_WAIT)
        {
            tTutorialTimer = 0;
            tTutorialState++;
        }
        break;
    case 2:
    case 3:
    case 4:
    case 12:
    case 13:
    case 14:
    case 5:
    case 6:
    case 7:
    case 15:
    case 16:
    case 17:
    {
        // Folds the second round onto the first: state 12 becomes 2 and moves down, state 15
        // becomes 5 and moves up.
        s16 inState = tTutorialState % 10;
        // The key is sent on the first run only; the remaining runs are the pause.
        if (tTutorialTimer == 0)
            Critterdude_PressKey(taskId, inState >= 2 && inState <= 4 ? DPAD_DOWN : DPAD_UP);
        if (++tTutorialTimer >= TUTORIAL_WAIT)
        {
            tTutorialTimer = 0;
            tTutorialState++;
        }
        break;
    }
    case 8:
        Critterdude_ShowText(gCritterdudeText_TMTypes);
        tTutorialState++;
        break;
    case 18:
        Critterdude_ShowText(gCritterdudeText_ReadTMDescription);
        tTutorialState++;
        break;
    case 9:
    case 19:
        RunTextPrinters();
        if (!IsTextPrinterActive(WIN_MESSAGE))
            tTutorialState++;
        break;
    case 10:
        if (gMain.newKeys & (A_BUTTON | B_BUTTON))
        {
            TMCase_SetDescriptionBoxPalette(1);
            // Brings back palette 10 alone, from 6 to 0. The others stay dimmed.
            BeginNormalPaletteFade(1u << 10, 0, 6, 0, RGB_BLACK);
            ClearDialogWindowAndFrameToTransparent(WIN_MESSAGE, FALSE);
            ClearWindowTilemap(WIN_MESSAGE);
            ScheduleBgCopyTilemapToVram(0);
            tTutorialState++;
        }
        break;
    case 20:
        if (gMain.newKeys & (A_BUTTON | B_BUTTON))
            tTutorialState = 21;
        break;
    case 21:
        if (gPaletteFade.active)
            break;
        TMCase_RestoreCritterdudeBackup();
        // With null pointers the demo's list position is not stored.
        DestroyListMenuTask((u8)tListTaskId, nullptr, nullptr);
        // Drops the dimming by copying the full colours over the faded ones, so that the fade out
        // starts from them.
        memcpy(gPlttBufferFaded, gPlttBufferUnfaded, sizeof(gPlttBufferFaded));
        CB2_SetUpReshowBattleScreenAfterMenu();
        BeginNormalPaletteFade(PALETTES_ALL, -2, 0, 16, RGB_BLACK);
        tTutorialState++;
        break;
    // State 22: once the screen is black, the exit is set, the arrows and buffers are freed, and
    // the task ends. The exit callback comes from the static resources, not from those buffers.
    default:
        if (gPaletteFade.active)
            break;
        SetMainCallback2(sTMCaseStaticResources.exitCallback);
        TMCase_RemoveScrollArrows();
        FreeTMCaseBuffers();
        DestroyTask(taskId);
        break;
    }
}
