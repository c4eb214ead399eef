// The storage PC's menu over the field (withdraw, deposit, move creatures,
// move items, leave) with the highlighted line's description and the party
// size refusals, and the storage screen's entries and exit.
#include "party/storage_pc_menu.h"

#include "critter/critter.h"
#include "field/field_weather.h"
#include "gfx/font.h"
#include "gfx/menu.h"
#include "gfx/palette.h"
#include "gfx/task.h"
#include "gfx/text_boxes.h"
#include "gfx/text_window.h"
#include "gfx/window.h"
#include "overworld/field_fadetransition.h"
#include "overworld/overworld.h"
#include "party/storage_cursor.h"
#include "party/storage_screen.h"
#include "script/help_system.h"
#include "script/script.h"
#include "system/heap.h"
#include "system/launcher_modes.h"
#include "system/main.h"
#include "vnt/io_reg.h"

// --- Game data ---
PC_ASSET_DATA(u8, gText_WithdrawCritter, PC_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_DepositCritter, PC_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_MoveCritter, PC_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_MoveItems, PC_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_SeeYa, PC_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_WithdrawCritterDescription, PC_MENU_DESC_CAPACITY);
PC_ASSET_DATA(u8, gText_DepositCritterDescription, PC_MENU_DESC_CAPACITY);
PC_ASSET_DATA(u8, gText_MoveCritterDescription, PC_MENU_DESC_CAPACITY);
PC_ASSET_DATA(u8, gText_MoveItemsDescription, PC_MENU_DESC_CAPACITY);
PC_ASSET_DATA(u8, gText_SeeYaDescription, PC_MENU_DESC_CAPACITY);
PC_ASSET_DATA(u8, gText_PartyFull, PC_MENU_DESC_CAPACITY);
PC_ASSET_DATA(u8, gText_JustOneCrtr, PC_MENU_DESC_CAPACITY);
PC_ASSET_DATA(WindowTemplate, sWindowTemplate_MainMenu, 1);

// One menu line: the label drawn in the menu window and the description shown in the dialogue
// window while that line is highlighted.
struct PcMenuTexts
{
    const u8 *text;
    const u8 *desc;
};

// The row order is a contract. CreatePCMainMenu draws row i as line i, and Task_PCMainMenu
// compares the chosen line with the OPTION_ constants and uses the same number to look up the
// description. Moving a row without its constant would make a label start a different action.
static const PcMenuTexts sMainMenuTexts[PC_MENU_OPTION_COUNT] = {
    {gText_WithdrawCritter, gText_WithdrawCritterDescription},
    {gText_DepositCritter, gText_DepositCritterDescription},
    {gText_MoveCritter, gText_MoveCritterDescription},
    {gText_MoveItems, gText_MoveItemsDescription},
    {gText_SeeYa, gText_SeeYaDescription},
};

// Carries the option last used in the storage screen back to the field. CB2_ExitCritterStorage
// writes it and FieldTask_ReturnToPcMenu reads it, so the menu reopens on the line the player came
// from.
u8 sPreviousBoxOption;

#define tState data[0]
#define tSelectedOption data[1]
#define tInput data[2]
#define tNextOption data[3]
#define tWindowId data[15]

#define PC_MENU_TASK_PRIORITY 80
#define STORAGE_TASK_PRIORITY 3
#define DIALOGUE_WINDOW 0
#define TEXT_SPEED_NO_COPY 0xFF
#define JOY_NEW(keys) ((gMain.newKeys & (keys)) != 0)

// --- The menu ---

u16 ShowCritterStorageSystemPC(void)
{
    u8 taskId = CreateTask(Task_PCMainMenu, PC_MENU_TASK_PRIORITY);
    // An id of NUM_TASKS or more means no task was made. Returning before the lock matters,
    // because it is the menu's task that unlocks the controls, and without it the player would
    // stay frozen.
    if (taskId >= NUM_TASKS)
        return 0;
    gTasks[taskId].tState = 0;
    gTasks[taskId].tSelectedOption = 0;
    LockPlayerFieldControls();
    return 0;
}

// The description (or a refusal) in the dialogue window, on colour 1.
static void PrintMenuText(const u8 *text, u8 speed)
{
    static const u8 colors[3] = {1, 2, 3};
    FillWindowPixelBuffer(DIALOGUE_WINDOW, PIXEL_FILL(1));
    // The cast turns TEXT_SPEED_NO_COPY, 0xFF, into -1. Only the opening state passes that value,
    // and it then copies the dialogue window to video memory itself; the later redraws pass 0.
    AddTextPrinterParameterized4(DIALOGUE_WINDOW, FONT_NORMAL, 0, 2, 0, 0, colors, (s8)speed, text);
}

// Looks at every slot instead of stopping at the first empty one, so a gap in the party doesn't
// shorten the count. The result runs from 0 to PARTY_SIZE.
static u16 CountPartySlotsInUse(void)
{
    u16 count = 0;
    for (u8 i = 0; i < PARTY_SIZE; i++)
        if (GetCritterData3(&gPlayerParty[i], CRITTER_FIELD_SPECIES, nullptr) != SPECIES_NONE)
            count++;
    return count;
}

// Keeps a signed task value inside sMainMenuTexts. For example, -1 and PC_MENU_OPTION_COUNT both
// become OPTION_WITHDRAW, while a value within range comes back unchanged.
static u8 OptionOf(s16 option)
{
    return option >= 0 && option < PC_MENU_OPTION_COUNT ? (u8)option : OPTION_WITHDRAW;
}

// Runs as a state machine: 0 draws the windows, 1 waits for the field to be visible, 2 reads
// input, 3 holds a refusal on show, and 4 waits for black and opens the storage screen. The
// selected option sits in task data so that the description follows the cursor between calls.
void Task_PCMainMenu(u8 taskId)
{
    Task *task = &gTasks[taskId];
    switch (task->tState)
    {
    case 0:
        SetHelpContext(STORAGE_HELP_CONTEXT);
        CreatePCMainMenu(OptionOf(task->tSelectedOption), &task->tWindowId);
        LoadStdWindowFrameGfx();
        DrawDialogueFrame(DIALOGUE_WINDOW, FALSE);
        PrintMenuText(sMainMenuTexts[OptionOf(task->tSelectedOption)].desc, TEXT_SPEED_NO_COPY);
        CopyWindowToVram(DIALOGUE_WINDOW, COPYWIN_FULL);
        CopyWindowToVram((u8)task->tWindowId, COPYWIN_FULL);
        task->tState++;
        break;
    case 1:
        if (IsWeatherNotFadingIn())
            task->tState++;
        break;
    case 2:
        task->tInput = Menu_ProcessInput();
        switch (task->tInput)
        {
        case MENU_NOTHING_CHOSEN:
            // Menu_ProcessInput moves the visible cursor but reports nothing chosen, so the same
            // step is worked out again here for the description. It wraps at both ends: up from 0
            // gives -1 and then the last option, and down from the last option gives 0.
            task->tNextOption = task->tSelectedOption;
            if (JOY_NEW(DPAD_UP))
            {
                task->tNextOption--;
                if (task->tNextOption < 0)
                    task->tNextOption = PC_MENU_OPTION_COUNT - 1;
            }
            if (JOY_NEW(DPAD_DOWN))
            {
                task->tNextOption++;
                if (task->tNextOption > PC_MENU_OPTION_COUNT - 1)
                    task->tNextOption = 0;
            }
            // Redraws the description when the line changes, not on every frame.
            if (task->tSelectedOption != task->tNextOption)
            {
                task->tSelectedOption = task->tNextOption;
                PrintMenuText(sMainMenuTexts[OptionOf(task->tSelectedOption)].desc, 0);
            }
            break;
        case MENU_B_PRESSED:
        case OPTION_EXIT:
            ClearStdWindowAndFrame(DIALOGUE_WINDOW, TRUE);
            ClearStdWindowAndFrame((u8)task->tWindowId, TRUE);
            // The menu window goes with the menu, so that every visit to
            // the PC leaves the field's windows as it found them.
            RemoveWindow((u8)task->tWindowId);
            UnlockPlayerFieldControls();
            ScriptContext_Enable();
            DestroyTask(taskId);
            break;
        // What remains is a real option. Withdrawing needs a free party slot, and depositing is
        // refused when exactly one slot is in use, since that would empty the party. Both refusals
        // go to state 3, while an accepted option starts the fade and keeps tInput for state 4.
        default:
            if (task->tInput == OPTION_WITHDRAW && CountPartySlotsInUse() == PARTY_SIZE)
            {
                PrintMenuText(gText_PartyFull, 0);
                task->tState = 3;
            }
            else if (task->tInput == OPTION_DEPOSIT && CountPartySlotsInUse() == 1)
            {
                PrintMenuText(gText_JustOneCrtr, 0);
                task->tState = 3;
            }
            else
            {
                FadeScreen(FADE_TO_BLACK, 0);
                task->tState = 4;
            }
            break;
        }
        break;
    case 3:
        if (JOY_NEW(A_BUTTON | B_BUTTON))
        {
            PrintMenuText(sMainMenuTexts[OptionOf(task->tSelectedOption)].desc, 0);
            task->tState = 2;
        }
        else if (JOY_NEW(DPAD_UP) || JOY_NEW(DPAD_DOWN))
        {
            // Menu_ProcessInput doesn't run in this state, so the key that dismisses the refusal
            // has to move the cursor here. The option is then read back from the menu, which keeps
            // description and cursor in step. Up wins if both directions are new in the same
            // frame.
            Menu_MoveCursor(JOY_NEW(DPAD_UP) ? -1 : 1);
            task->tSelectedOption = Menu_GetCursorPos();
            PrintMenuText(sMainMenuTexts[OptionOf(task->tSelectedOption)].desc, 0);
            task->tState = 2;
        }
        break;
    case 4:
        // The field's windows and tilemaps are torn down only once the fade has ended, so their
        // removal isn't seen.
        if (!gPaletteFade.active)
        {
            CleanupOverworldWindowsAndTilemaps();
            EnterCritterStorage((u8)task->tInput);
            DestroyTask(taskId);
        }
        break;
    }
}

// Hands the window id back twice: as the result and through windowIdPtr, which the task points at
// its own data so that later states can copy, clear and remove the window.
u8 CreatePCMainMenu(u8 whichMenu, s16 *windowIdPtr)
{
    u8 windowId = (u8)AddWindow(&sWindowTemplate_MainMenu[0]);
    DrawStdWindowFrame(windowId, FALSE);
    // The labels start one cursor width in, which leaves the arrow its own column.
    u8 left = GetMenuCursorDimensionByFont(FONT_NORMAL, 0);
    for (u8 i = 0; i < PC_MENU_OPTION_COUNT; i++)
        AddTextPrinterParameterized(windowId, FONT_NORMAL, sMainMenuTexts[i].text, left, (u8)(2 + 16 * i), 0xFF,
                                    nullptr);
    Menu_InitCursor(windowId, FONT_NORMAL, 0, 2, 16, PC_MENU_OPTION_COUNT, whichMenu);
    *windowIdPtr = windowId;
    return windowId;
}

// --- Entries and exit of the storage screen ---

// Allocates the working record and starts the set-up; without memory the
// screen closes before it is shown. A first opening starts with an empty
// hand and remembers the box it opened on.
static void OpenCritterStorage(u8 boxOption, bool8 isReopening)
{
    ResetTasks();
    // Kept outside the record, because the record is freed whenever another screen takes over and
    // CB2_ReturnToCritterStorage needs the option to build a new one.
    sCurrentBoxOption = boxOption;
    // Zeroed, so that no field is read before the set-up writes it.
    gStorage = (CritterStorageSystemData *)AllocZeroed(sizeof(CritterStorageSystemData));
    if (gStorage == nullptr)
    {
        SetMainCallback2(CB2_ExitCritterStorage);
        return;
    }
    gStorage->boxOption = boxOption;
    gStorage->isReopening = isReopening;
    // On a reopening the value stays, since Task_ChangeScreen stored the item in hand there before
    // it freed the record.
    if (!isReopening)
        sMovingItemId = 0;
    gStorage->state = 0;
    gStorage->taskId = CreateTask(Task_InitCritterStorage, STORAGE_TASK_PRIORITY);
    SetHelpContext(STORAGE_HELP_CONTEXT);
    // Taken at the first opening only, so a trip to another screen doesn't move the starting point
    // that UpdateBoxToSendCritters compares with on closing.
    if (!isReopening)
        sLastUsedBox = StorageGetCurrentBox();
    SetMainCallback2(CB2_CritterStorage);
}

void EnterCritterStorage(u8 boxOption)
{
    // An option past the four the screen knows opens the move-creatures one.
    if (boxOption > OPTION_MOVE_ITEMS)
        boxOption = OPTION_MOVE_CRITTERS;
    OpenCritterStorage(boxOption, FALSE);
}

// The return callback given to the summary, naming and bag screens. It builds a fresh record, and
// the reopening flag makes the set-up restore the cursor and skip the first-time resets.
void CB2_ReturnToCritterStorage(void)
{
    OpenCritterStorage(sCurrentBoxOption, TRUE);
}

void CB2_ExitCritterStorage(void)
{
    // A true result means the launcher has dealt with the exit, so no return to the field is set
    // up.
    if (PcLauncherExitBoxes())
        return;
    sPreviousBoxOption = GetCurrentBoxOption();
    // Set before the switch of callbacks, so that the return to the field ends in the PC menu.
    gFieldCallback = FieldTask_ReturnToPcMenu;
    SetMainCallback2(CB2_ReturnToField);
}

void FieldTask_ReturnToPcMenu(void)
{
    IntrCallback vblankCb = gMain.vblankCallback;
    SetVBlankCallback(nullptr);
    u8 taskId = CreateTask(Task_PCMainMenu, PC_MENU_TASK_PRIORITY);
    if (taskId >= NUM_TASKS)
    {
        SetVBlankCallback(vblankCb);
        return;
    }
    gTasks[taskId].tState = 0;
    gTasks[taskId].tSelectedOption = sPreviousBoxOption;
    // Runs state 0 at once instead of waiting for the task's first turn, so the menu is drawn
    // before the fade-in begins. The vertical blank callback is off meanwhile. The task is left in
    // state 1, which holds back input until the fade is done.
    Task_PCMainMenu(taskId);
    SetVBlankCallback(vblankCb);
    FadeInFromBlack();
}

u8 GetCurrentBoxOption(void)
{
    return sCurrentBoxOption;
}
