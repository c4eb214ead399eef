// Storage screen action tasks: the menu on a selected creature, withdrawing,
// depositing, moving, placing, shifting, releasing and marking creatures,
// the party panel's slides, the box options (jump, wallpaper, name), the
// hand-overs to the summary screen, the naming screen and the bag, the
// held-item actions and the quest-log events of the moves.
#include "party/storage_actions.h"

#include "critter/critter.h"
#include "gfx/bg.h"
#include "gfx/menu.h"
#include "gfx/palette.h"
#include "gfx/text_boxes.h"
#include "item/item.h"
#include "item/mail_data.h"
#include "party/critter_markings.h"
#include "party/critter_storage.h"
#include "party/storage_cursor.h"
#include "party/storage_graphics.h"
#include "party/storage_input.h"
#include "party/storage_multi_move.h"
#include "party/storage_panels.h"
#include "party/storage_pc_menu.h"
#include "party/storage_screen.h"
#include "pc_options.h"
#include "script/event_data.h"
#include "script/quest_log.h"
#include "script/quest_log_events.h"
#include "system/main.h"
#include "system/sound.h"

#define SE_SELECT 5
#define SE_WIN_OPEN 6
#define SE_FAILURE 26

// A new press of A, B or a direction.
#define KEYS_ANY_PRESS (A_BUTTON | B_BUTTON | DPAD_UP | DPAD_DOWN | DPAD_LEFT | DPAD_RIGHT)

#define GFXTAG_CHOOSE_BOX_MENU_CENTER 10
#define CHOOSE_BOX_SUBPRIORITY 3
#define MARK_MENU_X 176
#define MARK_MENU_Y 16
#define WALLPAPER_SETS_COUNT 4
#define WALLPAPERS_PER_SET 4
// Fills the second box field of a quest-log event that names only one box.
#define NO_BOX 0xFF
// Calls of the release check run to its end within one frame: it visits a
// few of the 420 box positions a call, so this is far more than it needs;
// a check still open after it refuses the release (the creature stays).
#define RELEASE_CHECK_BUDGET 1000

// Reads newKeys, so a button still held from the previous step does not skip a message. Buttons
// outside the mask, such as START, do not count either.
static bool8 KeyPressed(void)
{
    return (gMain.newKeys & KEYS_ANY_PRESS) != 0;
}

// The way out of nearly every task here. The tasks expect gStorage->state to be 0 when they start,
// and none of them resets it before switching.
static void BackToMain(void)
{
    SetCritterStorageTask(Task_CritterStorageMain);
}

static bool8 DisplayedCritterHoldsMail(void)
{
    return ItemIsMail(gStorage->displayCritterItemId);
}

// The area the held-item moves act on: the party while its panel is out.
static u8 ItemCursorArea(void)
{
    return sInPartyMenu ? CURSOR_AREA_IN_PARTY : CURSOR_AREA_IN_BOX;
}

// Draws from the display fields as they stand. Use RefreshDisplayedItemData when the creature's
// data has changed and those fields must be read again first.
static void RefreshDisplayPanel(void)
{
    LoadDisplayCritterGfx(gStorage->displayCritterSpecies, gStorage->displayCritterPersonality);
    PrintDisplayCritterInfo();
    UpdateWaveformAnimation();
    ScheduleBgCopyTilemapToVram(0);
}

static void RefreshDisplayedItemData(void)
{
    DoTrySetDisplayCritterData();
    PrintDisplayCritterInfo();
}

// Must be paired with CloseChooseBoxPopup, which destroys the sprites and then frees the graphics
// loaded here.
static void OpenChooseBoxPopup(u8 boxId)
{
    LoadChooseBoxMenuGfx(&gStorage->chooseBoxMenu, GFXTAG_CHOOSE_BOX_MENU_CENTER, PALTAG_MISC_1,
                         CHOOSE_BOX_SUBPRIORITY, FALSE);
    CreateChooseBoxMenuSprites(boxId);
}

static void CloseChooseBoxPopup(void)
{
    DestroyChooseBoxMenuSprites();
    FreeBoxSelectionPopupSpriteGfx();
}

// --- The menu on a selected creature ---

void Task_OnSelectedCritter(u8 taskId)
{
    (void)taskId;
    // States 0 to 2 open the menu and act on the choice. States 3, 4 and 5 each print one refusal,
    // and all of them end in state 6, which waits for a key and goes back.
    switch (gStorage->state)
    {
    case 0:
        // The creature's picture is still resolving from its mosaic. Returning without changing
        // the state tries again on the next call.
        if (gStorage->displayCritterSprite != nullptr && gStorage->displayCritterSprite->oam.mosaic)
            return;
        PlaySE(SE_SELECT);
        // In item mode the wording depends on whether there is an item to speak of, in the hand or
        // on the creature. With neither, the player is asked about giving one.
        if (gStorage->boxOption != OPTION_MOVE_ITEMS)
            PrintStorageMessage(MSG_IS_SELECTED);
        else if (IsActiveItemMoving() || gStorage->displayCritterItemId != 0)
            PrintStorageMessage(MSG_IS_SELECTED2);
        else
            PrintStorageMessage(MSG_GIVE_TO_CRITTER);
        // The entries must be in place before this task starts: nothing here calls SetMenuText, as
        // AddWallpaperSetsMenu does for its own menu.
        AddMenu();
        gStorage->state = 1;
        break;
    case 1:
        if (!IsMenuLoading())
            gStorage->state = 2;
        break;
    case 2:
        switch (HandleMenuInput())
        {
        case MENU_NOTHING_CHOSEN:
            break;
        case MENU_B_PRESSED:
        case MENU_TEXT_CANCEL:
            ClearBottomWindow();
            BackToMain();
            break;
        case MENU_TEXT_STORE:
            // Mind the sense of this test: a true result leads to the refusal with
            // MSG_LAST_CRITTER, and false lets the deposit go on. CanShiftCritter below works the
            // other way round.
            if (CanMovePartyCritter())
                gStorage->state = 3;
            else if (DisplayedCritterHoldsMail())
                gStorage->state = 4;
            else
            {
                PlaySE(SE_SELECT);
                ClearBottomWindow();
                SetCritterStorageTask(Task_DepositMenu);
            }
            break;
        case MENU_TEXT_WITHDRAW:
            PlaySE(SE_SELECT);
            ClearBottomWindow();
            SetCritterStorageTask(Task_WithdrawCritter);
            break;
        case MENU_TEXT_MOVE:
            if (CanMovePartyCritter())
                gStorage->state = 3;
            else
            {
                PlaySE(SE_SELECT);
                ClearBottomWindow();
                SetCritterStorageTask(Task_MoveCritter);
            }
            break;
        case MENU_TEXT_SHIFT:
            // Here false is the refusal, the opposite of the CanMovePartyCritter tests around it.
            if (!CanShiftCritter())
                gStorage->state = 3;
            else
            {
                PlaySE(SE_SELECT);
                ClearBottomWindow();
                SetCritterStorageTask(Task_ShiftCritter);
            }
            break;
        case MENU_TEXT_PLACE:
            PlaySE(SE_SELECT);
            ClearBottomWindow();
            SetCritterStorageTask(Task_PlaceCritter);
            break;
        // The message window is left up, since the hand-over fades the whole screen to black
        // anyway.
        case MENU_TEXT_SUMMARY:
            PlaySE(SE_SELECT);
            SetCritterStorageTask(Task_ShowCritterSummary);
            break;
        case MENU_TEXT_RELEASE:
            // The order of the tests decides which reason is shown: an egg that also holds mail
            // gets the egg message, and the last creature is refused before either is looked at.
            if (CanMovePartyCritter())
                gStorage->state = 3;
            else if (gStorage->displayCritterIsEgg)
                gStorage->state = 5;
            else if (DisplayedCritterHoldsMail())
                gStorage->state = 4;
            else
            {
                PlaySE(SE_SELECT);
                SetCritterStorageTask(Task_ReleaseCritter);
            }
            break;
        case MENU_TEXT_MARK:
            PlaySE(SE_SELECT);
            SetCritterStorageTask(Task_ShowMarkMenu);
            break;
        case MENU_TEXT_TAKE:
            PlaySE(SE_SELECT);
            SetCritterStorageTask(Task_TakeItemForMoving);
            break;
        case MENU_TEXT_GIVE:
            PlaySE(SE_SELECT);
            SetCritterStorageTask(Task_GiveMovingItemToCritter);
            break;
        case MENU_TEXT_GIVE2:
            SetCritterStorageTask(Task_GiveItemFromBag);
            break;
        case MENU_TEXT_SWITCH:
            SetCritterStorageTask(Task_SwitchSelectedItem);
            break;
        // No sound is played here, because Task_ItemToBag picks the select or the failure sound
        // once the bag has answered.
        case MENU_TEXT_BAG:
            SetCritterStorageTask(Task_ItemToBag);
            break;
        case MENU_TEXT_INFO:
            SetCritterStorageTask(Task_ShowItemInfo);
            break;
        default:   // jump, wallpaper and name belong to the box title's menu
            break;
        }
        break;
    case 3:
        PlaySE(SE_FAILURE);
        PrintStorageMessage(MSG_LAST_CRITTER);
        gStorage->state = 6;
        break;
    case 4:
        PlaySE(SE_FAILURE);
        PrintStorageMessage(MSG_PLEASE_REMOVE_MAIL);
        gStorage->state = 6;
        break;
    case 5:
        PlaySE(SE_FAILURE);
        PrintStorageMessage(MSG_CANT_RELEASE_EGG);
        gStorage->state = 6;
        break;
    case 6:
        if (KeyPressed())
        {
            ClearBottomWindow();
            BackToMain();
        }
        break;
    }
}

// --- Withdraw and deposit ---

void Task_WithdrawCritter(u8 taskId)
{
    (void)taskId;
    switch (gStorage->state)
    {
    case 0:
        // Checked before the hand grabs anything, so a refusal leaves the creature in its box with
        // nothing to put back.
        if (CalculatePlayerPartyCount() == PARTY_SIZE)
        {
            PrintStorageMessage(MSG_PARTY_FULL);
            gStorage->state = 1;
        }
        else
        {
            // The hand is about to leave the box for the party panel. Task_HidePartyCritter reads
            // this saved position to bring it back.
            SaveCursorPos();
            InitCritterPlaceChange(CHANGE_GRAB);
            gStorage->state = 2;
        }
        break;
    case 1:
        if (KeyPressed())
        {
            ClearBottomWindow();
            BackToMain();
        }
        break;
    case 2:
        // DoCritterPlaceChange returns true while the movement is running, so it is called once
        // per pass until it reports the end. The panel slides below follow the same pattern.
        if (!DoCritterPlaceChange())
        {
            SetMovingCritterPriority(1);
            SetUpDoShowPartyMenu();
            gStorage->state = 3;
        }
        break;
    case 3:
        if (!DoShowPartyMenu())
        {
            // The log has to be written while the creature is still in the hand and the panel is
            // out: with sInPartyMenu set and a box as origin, action 1 becomes a withdrawal.
            SetCritterStorageQuestLogEvent(1);
            InitCritterPlaceChange(CHANGE_PLACE);
            gStorage->state = 4;
        }
        break;
    case 4:
        if (!DoCritterPlaceChange())
        {
            UpdatePartySlotColors();
            gStorage->state = 5;
        }
        break;
    case 5:
        // The creature now sits in the party, so the panel is closed and the cursor returns to the
        // box.
        SetCritterStorageTask(Task_HidePartyCritter);
        break;
    }
}

void Task_DepositMenu(u8 taskId)
{
    (void)taskId;
    switch (gStorage->state)
    {
    case 0:
        PrintStorageMessage(MSG_DEPOSIT_IN_WHICH_BOX);
        // Opens on the box of the last deposit, so several deposits in a row need no new search
        // for the box.
        OpenChooseBoxPopup(sDepositBoxId);
        gStorage->state = 1;
        break;
    case 1:
    {
        u8 boxId = HandleBoxChooseSelectionInput();
        // No choice yet, so the popup stays open. This value is sorted out first, and only then
        // does a number at or past the box count mean a cancel.
        if (boxId == BOXID_NONE_CHOSEN)
            break;
        if (boxId >= TOTAL_BOXES_COUNT)   // cancelled (or no box)
        {
            ClearBottomWindow();
            CloseChooseBoxPopup();
            BackToMain();
        }
        else if (TryStorePartyCritterInBox(boxId))
        {
            // Stored before the log call, because action 2 takes the box number from sDepositBoxId
            // and not from a parameter.
            sDepositBoxId = boxId;
            SetCritterStorageQuestLogEvent(2);
            ClearBottomWindow();
            CloseChooseBoxPopup();
            gStorage->state = 2;
        }
        else
        {
            PrintStorageMessage(MSG_BOX_IS_FULL);
            gStorage->state = 4;
        }
        break;
    }
    case 2:
        // The deposit left a gap in the party. The data is closed up first, then the sprites start
        // to slide, and state 3 waits for them before the selection and slot colours are redone.
        CompactPartySlots();
        CompactPartySprites();
        gStorage->state = 3;
        break;
    case 3:
        if (GetNumPartySpritesCompacting() == 0)
        {
            ResetSelectionAfterDeposit();
            StartDisplayCritterMosaic();
            UpdatePartySlotColors();
            BackToMain();
        }
        break;
    case 4:
        if (KeyPressed())
        {
            // Returns to state 1 and not 0: the popup is still open from before, and state 0 would
            // load its graphics and sprites a second time.
            PrintStorageMessage(MSG_DEPOSIT_IN_WHICH_BOX);
            gStorage->state = 1;
        }
        break;
    }
}

// --- Move, place and shift ---

static void WaitForMoveThenCompact(void)
{
    // Shared end of moving and placing. If the panel is out, the party may now have a gap, so the
    // compacting task runs before control returns to the main one; in a box, gaps are allowed to
    // stay.
    if (DoCritterPlaceChange())
        return;
    if (sInPartyMenu)
        SetCritterStorageTask(Task_HandleMovingCritterFromParty);
    else
        BackToMain();
}

void Task_MoveCritter(u8 taskId)
{
    (void)taskId;
    switch (gStorage->state)
    {
    case 0:
        InitCritterPlaceChange(CHANGE_GRAB);
        gStorage->state = 1;
        break;
    case 1:
        WaitForMoveThenCompact();
        break;
    }
}

void Task_PlaceCritter(u8 taskId)
{
    (void)taskId;
    switch (gStorage->state)
    {
    case 0:
        // Logged before the placing starts, because the event is built from the creature in the
        // hand and the place it came from.
        SetCritterStorageQuestLogEvent(1);
        InitCritterPlaceChange(CHANGE_PLACE);
        gStorage->state = 1;
        break;
    case 1:
        WaitForMoveThenCompact();
        break;
    }
}

void Task_ShiftCritter(u8 taskId)
{
    (void)taskId;
    switch (gStorage->state)
    {
    case 0:
        // Both species are read from the present state, one from the display data and one from
        // under the cursor, so this must run before the exchange begins.
        SetCritterStorageQuestLogEvent(0);
        InitCritterPlaceChange(CHANGE_SHIFT);
        gStorage->state = 1;
        break;
    case 1:
        if (!DoCritterPlaceChange())
        {
            // The hand now holds the other creature, so its picture is brought in with the mosaic.
            // No compacting is needed, as a shift leaves the slot filled.
            StartDisplayCritterMosaic();
            BackToMain();
        }
        break;
    }
}

// Follows a grab or a place in the party panel. The slot colours are updated only after the last
// sprite has arrived, when each slot shows its final creature.
void Task_HandleMovingCritterFromParty(u8 taskId)
{
    (void)taskId;
    switch (gStorage->state)
    {
    case 0:
        CompactPartySlots();
        CompactPartySprites();
        gStorage->state = 1;
        break;
    case 1:
        if (GetNumPartySpritesCompacting() == 0)
        {
            UpdatePartySlotColors();
            BackToMain();
        }
        break;
    }
}

// --- Release ---

void Task_ReleaseCritter(u8 taskId)
{
    (void)taskId;
    switch (gStorage->state)
    {
    case 0:
        PrintStorageMessage(MSG_RELEASE_CRITTER);
        ShowYesNoWindow(1);
        gStorage->state = 1;
        // The Yes/No input is already read in the same call that opens the window.
        [[fallthrough]];
    case 1:
        switch (Menu_ProcessInputNoWrapClearOnChoose())
        {
        case MENU_NOTHING_CHOSEN:
            break;
        case 0:   // yes
            ClearBottomWindow();
            // The check is set up together with the vanishing animation, because state 2 runs both
            // side by side.
            InitCanReleaseCritterVars();
            InitReleaseCritter();
            gStorage->state = 2;
            break;
        default:   // no or B
            ClearBottomWindow();
            BackToMain();
            break;
        }
        break;
    case 2:
    {
        // One step of the check per frame while the creature shrinks away, so the time of the
        // animation is used and little is left for the loop below.
        RunCanReleaseCritter();
        if (TryHideReleaseCritter())
            return;
        // The result of the call above was dropped, so the check is asked again. If it is still
        // undecided, up to RELEASE_CHECK_BUDGET further calls follow at once.
        s8 status = RunCanReleaseCritter();
        for (int calls = 0; status == RELEASE_CRITTER_UNDETERMINED && calls < RELEASE_CHECK_BUDGET; calls++)
            status = RunCanReleaseCritter();
        // Only a clear permission deletes the creature. A refusal and a check that ran out of
        // calls both lead to state 8, where it comes back.
        gStorage->state = status == RELEASE_CRITTER_ALLOWED ? 3 : 8;
        break;
    }
    case 3:
        // The one point in this task where the creature is really removed. The panel is redrawn
        // afterwards so that it no longer shows the old data.
        ReleaseCritter();
        RefreshDisplayPanel();
        PrintStorageMessage(MSG_WAS_RELEASED);
        gStorage->state = 4;
        break;
    case 4:
        if (KeyPressed())
        {
            PrintStorageMessage(MSG_BYE_BYE);
            gStorage->state = 5;
        }
        break;
    case 5:
        if (KeyPressed())
        {
            ClearBottomWindow();
            // Only the party must be closed up after a release. A box keeps its empty position, so
            // it goes straight to state 7.
            if (sInPartyMenu)
            {
                CompactPartySlots();
                CompactPartySprites();
                gStorage->state = 6;
            }
            else
            {
                gStorage->state = 7;
            }
        }
        break;
    case 6:
        if (GetNumPartySpritesCompacting() == 0)
        {
            // After compacting, a different creature may stand under the cursor, so the display
            // data is read again before its picture is revealed.
            DoTrySetDisplayCritterData();
            StartDisplayCritterMosaic();
            UpdatePartySlotColors();
            gStorage->state = 7;
        }
        break;
    case 7:
        BackToMain();
        break;
    case 8:
        // Prints the same farewell as a real release although ReleaseCritter was not called.
        // States 9 to 13 then tell how the creature returns, and its data has stayed in place
        // throughout.
        PrintStorageMessage(MSG_WAS_RELEASED);
        gStorage->state = 9;
        break;
    case 9:
        if (KeyPressed())
        {
            PrintStorageMessage(MSG_SURPRISE);
            gStorage->state = 10;
        }
        break;
    case 10:
        if (KeyPressed())
        {
            ClearBottomWindow();
            DoReleaseCritterComeBackAnim();
            gStorage->state = 11;
        }
        break;
    case 11:
        // True while the returning creature is still being animated; the hand and the message wait
        // for the end.
        if (!ResetReleaseCritterSpritePtr())
        {
            TrySetCursorFistAnim();
            PrintStorageMessage(MSG_CAME_BACK);
            gStorage->state = 12;
        }
        break;
    case 12:
        if (KeyPressed())
        {
            PrintStorageMessage(MSG_WORRIED);
            gStorage->state = 13;
        }
        break;
    case 13:
        if (KeyPressed())
        {
            ClearBottomWindow();
            BackToMain();
        }
        break;
    }
}

// --- Markings ---

void Task_ShowMarkMenu(u8 taskId)
{
    (void)taskId;
    switch (gStorage->state)
    {
    case 0:
        PrintStorageMessage(MSG_MARK_CRITTER);
        // The working copy of the marks. State 1 writes it back when the menu closes, whether or
        // not anything changed, so it has to start out equal to the creature's own marks.
        gStorage->markMenu.markings = gStorage->displayCritterMarkings;
        OpenCritterMarkingsMenu(gStorage->displayCritterMarkings, MARK_MENU_X, MARK_MENU_Y);
        gStorage->state = 1;
        break;
    case 1:
        // True as long as the menu is open. Leaving it by any route reaches the write-back below.
        if (HandleCritterMarkingsMenuInput())
            return;
        FreeCritterMarkingsMenu();
        ClearBottomWindow();
        SetCritterMarkings(gStorage->markMenu.markings);
        // The panel still shows the old marks until it is redrawn.
        RefreshDisplayPanel();
        BackToMain();
        break;
    }
}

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
            // Remembers which screen was visited, for when the storage screen is built again. It
            // is set only once the screen is black, together with the change type that
            // Task_ChangeScreen acts on.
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
    // HandOver raises the state in this same call, so the data is prepared exactly once, before
    // the fade begins.
    if (gStorage->state == 0)
        InitSummaryScreenData();
    HandOver(RESHOW_SUMMARY, SCREEN_CHANGE_SUMMARY_SCREEN);
}

void Task_NameBox(u8 taskId)
{
    (void)taskId;
    // Done once, at the start of the fade, so that the creature in the hand is put aside before
    // the storage screen is left.
    if (gStorage->state == 0)
        SaveMovingCritter();
    HandOver(RESHOW_NAMING, SCREEN_CHANGE_NAME_BOX);
}

void Task_GiveItemFromBag(u8 taskId)
{
    (void)taskId;
    HandOver(RESHOW_BAG, SCREEN_CHANGE_ITEM_FROM_BAG);
}

// --- Box options ---

void AddWallpaperSetsMenu(void)
{
    InitMenu();
    // The set names follow one another in the menu text ids, so entry i is MENU_TEXT_SCENERY_1 +
    // i. Task_HandleWallpapers subtracts the same base to get the set number back.
    for (u8 i = 0; i < WALLPAPER_SETS_COUNT; i++)
        SetMenuText((u8)(MENU_TEXT_SCENERY_1 + i));
    AddMenu();
}

void AddWallpapersMenu(u8 wallpaperSet)
{
    InitMenu();
    // A set number past the last adds no entries.
    if (wallpaperSet < WALLPAPER_SETS_COUNT)
    {
        // The sixteen wallpaper names are numbered in one run, four to a set. For set 2 and i = 1
        // the id is MENU_TEXT_FOREST + 9, and taking the base off again gives wallpaper 9.
        for (u8 i = 0; i < WALLPAPERS_PER_SET; i++)
            SetMenuText((u8)(MENU_TEXT_FOREST + wallpaperSet * WALLPAPERS_PER_SET + i));
    }
    AddMenu();
}

void Task_HandleBoxOptions(u8 taskId)
{
    (void)taskId;
    switch (gStorage->state)
    {
    case 0:
        PrintStorageMessage(MSG_WHAT_YOU_DO);
        AddMenu();
        gStorage->state = 1;
        break;
    case 1:
        if (!IsMenuLoading())
            gStorage->state = 2;
        break;
    case 2:
        switch (HandleMenuInput())
        {
        case MENU_B_PRESSED:
        case MENU_TEXT_CANCEL:
            // Cancelling sets the scroll arrows moving again. The jump and wallpaper tasks make
            // the same call when they are cancelled themselves.
            AnimateBoxScrollArrows(TRUE);
            ClearBottomWindow();
            BackToMain();
            break;
        case MENU_TEXT_JUMP:
            PlaySE(SE_SELECT);
            ClearBottomWindow();
            SetCritterStorageTask(Task_JumpBox);
            break;
        case MENU_TEXT_WALLPAPER:
            PlaySE(SE_SELECT);
            ClearBottomWindow();
            SetCritterStorageTask(Task_HandleWallpapers);
            break;
        case MENU_TEXT_NAME:
            PlaySE(SE_SELECT);
            // As with the summary, the window is not cleared, because HandOver fades the screen
            // out.
            SetCritterStorageTask(Task_NameBox);
            break;
        default:
            break;
        }
        break;
    }
}

void Task_HandleWallpapers(u8 taskId)
{
    (void)taskId;
    switch (gStorage->state)
    {
    case 0:
        AddWallpaperSetsMenu();
        PrintStorageMessage(MSG_PICK_A_THEME);
        gStorage->state = 1;
        break;
    case 1:
        if (!IsMenuLoading())
            gStorage->state = 2;
        break;
    case 2:
        // Holds the raw menu result at first and becomes a set number from 0 to 3 only after the
        // subtraction below. A result that is neither B nor a set name leaves the state alone, so
        // input is read again next time.
        gStorage->wallpaperSetId = HandleMenuInput();
        if (gStorage->wallpaperSetId == MENU_B_PRESSED)
        {
            AnimateBoxScrollArrows(TRUE);
            ClearBottomWindow();
            BackToMain();
        }
        else if (gStorage->wallpaperSetId >= MENU_TEXT_SCENERY_1 && gStorage->wallpaperSetId <= MENU_TEXT_ETCETERA)
        {
            PlaySE(SE_SELECT);
            // The set menu must go before the wallpaper menu takes its place. State 3 also waits
            // for the background copy to finish before drawing the new one.
            RemoveMenu();
            gStorage->wallpaperSetId -= MENU_TEXT_SCENERY_1;
            gStorage->state = 3;
        }
        break;
    case 3:
        if (!IsDma3ManagerBusyWithBgCopy())
        {
            AddWallpapersMenu((u8)gStorage->wallpaperSetId);
            PrintStorageMessage(MSG_PICK_A_WALLPAPER);
            gStorage->state = 4;
        }
        break;
    case 4:
        gStorage->wallpaperId = HandleMenuInput();
        if (gStorage->wallpaperId == MENU_B_PRESSED)
        {
            ClearBottomWindow();
            // B in the second menu steps back to the list of sets and does not leave the task.
            gStorage->state = 0;
        }
        else if (gStorage->wallpaperId >= MENU_TEXT_FOREST && gStorage->wallpaperId <= MENU_TEXT_SIMPLE)
        {
            PlaySE(SE_SELECT);
            ClearBottomWindow();
            // Turned from a text id into a wallpaper number before use, the reverse of the sum in
            // AddWallpapersMenu.
            gStorage->wallpaperId -= MENU_TEXT_FOREST;
            SetWallpaperForCurrentBox((u8)gStorage->wallpaperId);
            gStorage->state = 5;
        }
        break;
    case 5:
        // The new wallpaper is brought in over several calls, and control goes back to the main
        // task only when that is complete.
        if (!DoWallpaperGfxChange())
        {
            AnimateBoxScrollArrows(TRUE);
            BackToMain();
        }
        break;
    }
}

void Task_JumpBox(u8 taskId)
{
    (void)taskId;
    switch (gStorage->state)
    {
    case 0:
        PrintStorageMessage(MSG_JUMP_TO_WHICH_BOX);
        OpenChooseBoxPopup(StorageGetCurrentBox());
        gStorage->state = 1;
        break;
    case 1:
        // Kept in gStorage and not in a local variable, because states 2 and 3 need the number in
        // later calls.
        gStorage->newCurrBoxId = HandleBoxChooseSelectionInput();
        if (gStorage->newCurrBoxId == BOXID_NONE_CHOSEN)
            break;
        ClearBottomWindow();
        CloseChooseBoxPopup();
        // Choosing the box already on screen is treated like a cancel, since there is nowhere to
        // scroll.
        if (gStorage->newCurrBoxId >= TOTAL_BOXES_COUNT || gStorage->newCurrBoxId == StorageGetCurrentBox())
        {
            AnimateBoxScrollArrows(TRUE);
            BackToMain();
        }
        else
        {
            gStorage->state = 2;
        }
        break;
    case 2:
        SetUpScrollToBox((u8)gStorage->newCurrBoxId);
        gStorage->state = 3;
        break;
    case 3:
        if (!ScrollToBox())
        {
            // The current box is changed here only after the scroll has ended, so through the
            // whole scroll this task leaves the old box as the current one.
            SetCurrentBox((u8)gStorage->newCurrBoxId);
            BackToMain();
        }
        break;
    }
}

// --- The party panel ---

void Task_ShowPartyCritter(u8 taskId)
{
    (void)taskId;
    // The slide is set up once and then advanced a step per call until DoShowPartyMenu returns
    // false.
    switch (gStorage->state)
    {
    case 0:
        SetUpDoShowPartyMenu();
        gStorage->state = 1;
        break;
    case 1:
        if (!DoShowPartyMenu())
            BackToMain();
        break;
    }
}

void Task_HidePartyCritter(u8 taskId)
{
    (void)taskId;
    switch (gStorage->state)
    {
    case 0:
        PlaySE(SE_SELECT);
        SetUpHidePartyMenu();
        gStorage->state = 1;
        break;
    case 1:
        if (!HidePartyMenu())
        {
            // The cursor starts back to its saved box position only after the panel has gone;
            // state 2 then waits for it to arrive.
            SetCursorBoxPosition(GetSavedCursorPos());
            gStorage->state = 2;
        }
        break;
    case 2:
        if (!UpdateCursorPos())
        {
            // The picture is revealed anew only if the cursor's move asked for it through
            // setMosaic.
            if (gStorage->setMosaic)
                StartDisplayCritterMosaic();
            BackToMain();
        }
        break;
    }
}

// --- Held items ---

void Task_TakeItemForMoving(u8 taskId)
{
    (void)taskId;
    switch (gStorage->state)
    {
    case 0:
        // Mail is turned away before the hand opens or any item moves, so the refusal task has
        // nothing to undo.
        if (DisplayedCritterHoldsMail())
        {
            SetCritterStorageTask(Task_PrintCantStoreMail);
            return;
        }
        ClearBottomWindow();
        gStorage->state = 1;
        break;
    case 1:
        StartCursorAnim(CURSOR_ANIM_OPEN);
        // The position is passed as it is now, and the creature under the hand gives up its item.
        // State 2 holds the cursor still by not returning to the main task until the icon has
        // arrived.
        Item_FromCritterToMoving(ItemCursorArea(), (u8)sCursorPosition);
        gStorage->state = 2;
        break;
    case 2:
        if (!IsItemIconAnimActive())
        {
            StartCursorAnim(CURSOR_ANIM_FIST);
            ClearBottomWindow();
            // The creature's item has changed, so the display data is read again, not just printed
            // again.
            RefreshDisplayedItemData();
            gStorage->state = 3;
        }
        break;
    case 3:
        // Control goes back only when the cleared window has been copied, so that the main task
        // does not start in the middle of that copy.
        if (!IsDma3ManagerBusyWithBgCopy())
            BackToMain();
        break;
    }
}

// Giving the held item and switching it run the same steps: the icons
// exchange, the message, a key, then back once the window is copied.
static void RunItemExchange(void (*exchange)(u8 cursorArea, u8 cursorPos), u8 endAnim, u8 message)
{
    // Called every frame with the same three arguments; gStorage->state tells which step is due.
    // The exchange itself runs once, in state 1, and the message waits for the icons to come to
    // rest.
    switch (gStorage->state)
    {
    case 0:
        ClearBottomWindow();
        gStorage->state = 1;
        break;
    case 1:
        StartCursorAnim(CURSOR_ANIM_OPEN);
        exchange(ItemCursorArea(), (u8)sCursorPosition);
        gStorage->state = 2;
        break;
    case 2:
        if (!IsItemIconAnimActive())
        {
            StartCursorAnim(endAnim);
            RefreshDisplayedItemData();
            PrintStorageMessage(message);
            gStorage->state = 3;
        }
        break;
    case 3:
        if (KeyPressed())
        {
            ClearBottomWindow();
            gStorage->state = 4;
        }
        break;
    case 4:
        if (!IsDma3ManagerBusyWithBgCopy())
            BackToMain();
        break;
    }
}

void Task_GiveMovingItemToCritter(u8 taskId)
{
    (void)taskId;
    // The hand is empty after giving, so it ends in the bouncing idle animation. A switch ends in
    // the fist instead, because the hand still holds the other item.
    RunItemExchange(Item_GiveMovingToCritter, CURSOR_ANIM_BOUNCE, MSG_ITEM_IS_HELD);
}

void Task_SwitchSelectedItem(u8 taskId)
{
    (void)taskId;
    // Tested in state 0 only, before the exchange puts a different item on display. The task is
    // switched before RunItemExchange can take its first step.
    if (gStorage->state == 0 && DisplayedCritterHoldsMail())
    {
        SetCritterStorageTask(Task_PrintCantStoreMail);
        return;
    }
    RunItemExchange(Item_SwitchCrittersWithMoving, CURSOR_ANIM_FIST, MSG_CHANGED_TO_ITEM);
}

void Task_ItemToBag(u8 taskId)
{
    (void)taskId;
    switch (gStorage->state)
    {
    case 0:
        // The bag takes the item first, and only then is it removed from the creature. With a full
        // bag the creature simply keeps it.
        if (AddBagItem(gStorage->displayCritterItemId, 1))
        {
            PlaySE(SE_SELECT);
            Item_TakeCritters(ItemCursorArea(), (u8)sCursorPosition);
            gStorage->state = 1;
        }
        else
        {
            PlaySE(SE_FAILURE);
            PrintStorageMessage(MSG_BAG_FULL);
            gStorage->state = 3;
        }
        break;
    case 1:
        if (!IsItemIconAnimActive())
        {
            PrintStorageMessage(MSG_PLACED_IN_BAG);
            gStorage->state = 2;
        }
        break;
    case 2:
        if (KeyPressed())
        {
            ClearBottomWindow();
            // The display fields keep the old item while the message is shown and are read again
            // only after the key press.
            RefreshDisplayedItemData();
            gStorage->state = 4;
        }
        break;
    case 3:
        if (KeyPressed())
        {
            ClearBottomWindow();
            BackToMain();
        }
        break;
    case 4:
        if (!IsDma3ManagerBusyWithBgCopy())
            BackToMain();
        break;
    }
}

void Task_ShowItemInfo(u8 taskId)
{
    (void)taskId;
    // A straight run of steps: clear the message, slide the description in, wait for a key, slide
    // it out. The waits for the background copy stand between drawing steps so that they do not
    // overlap.
    switch (gStorage->state)
    {
    case 0:
        ClearBottomWindow();
        gStorage->state++;
        break;
    case 1:
        if (!IsDma3ManagerBusyWithBgCopy())
        {
            PlaySE(SE_WIN_OPEN);
            // The text is printed before the window starts to slide, so that it comes in already
            // filled.
            PrintItemDescription();
            InitItemInfoWindow();
            gStorage->state++;
        }
        break;
    case 2:
        if (!UpdateItemInfoWindowSlideIn())
            gStorage->state++;
        break;
    case 3:
        if (!IsDma3ManagerBusyWithBgCopy())
            gStorage->state++;
        break;
    case 4:
        if (KeyPressed())
        {
            PlaySE(SE_WIN_OPEN);
            gStorage->state++;
        }
        break;
    case 5:
        if (!UpdateItemInfoWindowSlideOut())
            gStorage->state++;
        break;
    case 6:
        if (!IsDma3ManagerBusyWithBgCopy())
            BackToMain();
        break;
    }
}

// Closing (or B) with an item in the hand: the item may go into the bag, and
// the screen stays open either way.
void Task_CloseBoxWhileHoldingItem(u8 taskId)
{
    (void)taskId;
    switch (gStorage->state)
    {
    case 0:
        PlaySE(SE_SELECT);
        PrintStorageMessage(MSG_PUT_IN_BAG);
        ShowYesNoWindow(0);
        gStorage->state = 1;
        break;
    case 1:
        switch (Menu_ProcessInputNoWrapClearOnChoose())
        {
        case MENU_NOTHING_CHOSEN:
            break;
        case 0:   // yes
            // The bag is asked first. Only if it accepts does state 3 take the item out of the
            // hand; if it is full, the item stays in the hand and the screen stays open.
            if (AddBagItem(GetMovingItem(), 1))
            {
                ClearBottomWindow();
                gStorage->state = 3;
            }
            else
            {
                PrintStorageMessage(MSG_BAG_FULL);
                gStorage->state = 2;
            }
            break;
        default:   // no or B
            ClearBottomWindow();
            BackToMain();
            break;
        }
        break;
    case 2:
        if (KeyPressed())
        {
            ClearBottomWindow();
            gStorage->state = 5;
        }
        break;
    case 3:
        MoveItemFromCursorToBag();
        gStorage->state = 4;
        break;
    case 4:
        // The hand goes back to its idle bounce only when the item's icon has finished its way to
        // the bag.
        if (!IsItemIconAnimActive())
        {
            StartCursorAnim(CURSOR_ANIM_BOUNCE);
            BackToMain();
        }
        break;
    case 5:
        if (!IsDma3ManagerBusyWithBgCopy())
            BackToMain();
        break;
    }
}

void Task_PrintCantStoreMail(u8 taskId)
{
    (void)taskId;
    // Reached from taking and from switching items. It changes no item data: it prints the
    // refusal, waits for a key and returns.
    switch (gStorage->state)
    {
    case 0:
        PrintStorageMessage(MSG_CANT_STORE_MAIL);
        gStorage->state++;
        break;
    case 1:
        if (!IsDma3ManagerBusyWithBgCopy())
            gStorage->state++;
        break;
    case 2:
        if (KeyPressed())
        {
            ClearBottomWindow();
            gStorage->state++;
        }
        break;
    case 3:
        if (!IsDma3ManagerBusyWithBgCopy())
            BackToMain();
        break;
    }
}

// --- Quest-log events ---

// The species (or egg) under the hand: the party slot while the panel is
// out, else the current box's position.
static u16 SpeciesUnderCursor(void)
{
    // A position outside the party or the box gives 0, so that no slot past the end is read.
    u8 pos = (u8)sCursorPosition;
    if (sInPartyMenu)
        return pos < PARTY_SIZE ? (u16)GetCritterData3(&gPlayerParty[pos], CRITTER_FIELD_SPECIES_OR_EGG, nullptr) : 0;
    return pos < IN_BOX_COUNT ? (u16)GetCurrentBoxCritterData(pos, CRITTER_FIELD_SPECIES_OR_EGG, nullptr) : 0;
}

// Fills the shared event record from the present cursor, hand and box, then sends it. The action
// is 0 for a shift, 1 for a place, 2 for a deposit through the popup and 3 for a group; any other
// number does nothing.
void SetCritterStorageQuestLogEvent(u8 action)
{
    QuestLogEvent_MovedBoxCritter *data = &gStorage->questLogData;
    u8 origin = GetMovingCritterOriginalBoxId();
    // While the panel is out the target is the party, even though a current box still exists
    // behind it.
    u8 target = sInPartyMenu ? BOX_ID_PARTY : StorageGetCurrentBox();
    u16 species1 = gStorage->displayCritterSpecies;
    u16 species2 = SpeciesUnderCursor();
    u16 eventId = QL_EVENT_SWITCHED_PARTY_CRITTER_FOR_PC_CRITTER;
    switch (action)
    {
    case 0:   // before a shift
        *data = {species1, species2, origin, target};
        // Swapping two party members touches no box, so nothing is logged.
        if (sInPartyMenu && origin == BOX_ID_PARTY)
            return;
        // Exactly one side is the party here, because both being the party has just returned. With
        // two boxes, the numbers decide: origin 3 and target 3 is a swap within a box, 3 and 5 a
        // swap between boxes.
        if (sInPartyMenu || origin == BOX_ID_PARTY)
            eventId = QL_EVENT_SWITCHED_PARTY_CRITTER_FOR_PC_CRITTER;
        else if (origin == target)
            eventId = QL_EVENT_SWITCHED_CRITTERS_WITHIN_BOX;
        else
            eventId = QL_EVENT_SWITCHED_CRITTERS_BETWEEN_BOXES;
        break;
    case 1:   // before a place
        *data = {species1, 0, origin, NO_BOX};
        // Putting a creature down with the panel out is a withdrawal if it came from a box, and
        // merely a new party order, not logged, if it came from the party.
        if (sInPartyMenu)
        {
            if (origin == BOX_ID_PARTY)
                return;
            eventId = QL_EVENT_WITHDREW_CRITTER_PC;
        }
        else if (origin == BOX_ID_PARTY)
        {
            // The record was filled with the party as its box. A deposit has to name the box that
            // received the creature, so the value is replaced.
            data->box1 = target;
            eventId = QL_EVENT_DEPOSITED_CRITTER_PC;
        }
        else if (origin == target)
        {
            eventId = QL_EVENT_MOVED_CRITTER_WITHIN_BOX;
        }
        else
        {
            // Both boxes are named only for this event. A creature taken from box 3 and put down
            // in box 5 gives box1 = 3 and box2 = 5, while a move within box 3 leaves box2 at
            // NO_BOX.
            data->box2 = target;
            eventId = QL_EVENT_MOVED_CRITTER_BETWEEN_BOXES;
        }
        break;
    // The box comes from the popup's choice, which need not be the box on screen.
    case 2:   // after a deposit through the popup
        *data = {species1, 0, sDepositBoxId, NO_BOX};
        eventId = QL_EVENT_DEPOSITED_CRITTER_PC;
        break;
    // A group has no single species to name, so both species are 0 and only the boxes are
    // recorded.
    case 3:   // a group put down
        *data = {0, 0, origin, target};
        eventId = QL_EVENT_SWITCHED_MULTIPLE_CRITTERS;
        break;
    default:
        return;
    }
    // The launcher's boxes mode keeps no quest log.
    if (gPcLauncherMode == 1)
        return;
    // The log takes the event data as a run of 16-bit values, so the layout of the record matters
    // and its fields must not be reordered.
    SetQuestLogEvent(eventId, reinterpret_cast<const u16 *>(data));
}

// --- Set-up helpers ---

// The item chosen in the bag goes to the creature under the hand, only when
// it holds none and the bag gave one up; otherwise the item stays in the bag.
void GiveChosenBagItem(void)
{
    u16 itemId = gSpecialVar_ItemId;
    // No item was chosen, so nothing is changed.
    if (itemId == 0)
        return;
    u8 pos = (u8)sCursorPosition;
    u16 species;
    u16 heldItem;
    if (sInPartyMenu)
    {
        // The cursor can stand on something that is not a creature, so the position is checked
        // before it is used as an index.
        if (pos >= PARTY_SIZE)
            return;
        species = (u16)GetCritterData3(&gPlayerParty[pos], CRITTER_FIELD_SPECIES, nullptr);
        heldItem = (u16)GetCritterData3(&gPlayerParty[pos], CRITTER_FIELD_HELD_ITEM, nullptr);
    }
    else
    {
        if (pos >= IN_BOX_COUNT)
            return;
        species = (u16)GetCurrentBoxCritterData(pos, CRITTER_FIELD_SPECIES, nullptr);
        heldItem = (u16)GetCurrentBoxCritterData(pos, CRITTER_FIELD_HELD_ITEM, nullptr);
    }
    // The order matters: RemoveBagItem changes the bag and therefore comes last. An empty slot or
    // a creature already holding something ends the test before it is reached.
    if (species == 0 || heldItem != 0 || !RemoveBagItem(itemId, 1))
        return;
    if (sInPartyMenu)
        SetCritterData(&gPlayerParty[pos], CRITTER_FIELD_HELD_ITEM, &itemId);
    else
        SetCurrentBoxCritterData(pos, CRITTER_FIELD_HELD_ITEM, &itemId);
}

// The held item at the hand is shown, and an item kept across a rebuild goes
// back into the hand.
void InitCursorItemIcon(void)
{
    // On the box title there is no creature under the hand whose item could be shown.
    if (!IsCursorOnBoxTitle())
        TryLoadItemIconAtPos(ItemCursorArea(), (u8)sCursorPosition);
    // Runs after the icon at the cursor's position is loaded. Item 0 means an empty hand; anything
    // else needs its icon rebuilt and the fist that goes with holding it.
    if (sMovingItemId != 0)
    {
        InitItemIconInCursor(sMovingItemId);
        StartCursorAnim(CURSOR_ANIM_FIST);
    }
}
