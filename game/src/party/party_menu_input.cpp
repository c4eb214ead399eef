// The party menu's input: the key decoding once a frame, the cursor's moves
// over the slots and the confirm and cancel buttons in the single and double
// arrangements, the dispatch of a choice by party action, the cancels with
// their yes/no questions, and the return to input after a message.
#include "party/party_menu_input.h"

#include "constants/songs.h"
#include "critter/critter_moves.h"
#include "field/field_moves.h"
#include "gfx/menu.h"
#include "gfx/menu_helpers.h"
#include "gfx/palette.h"
#include "gfx/string_util.h"
#include "gfx/window.h"
#include "party/party_menu_actions.h"
#include "party/party_menu_battle.h"
#include "party/party_menu_battle_entry.h"
#include "party/party_menu_boxes.h"
#include "party/party_menu_held_items.h"
#include "party/party_menu_item_use.h"
#include "party/party_menu_messages.h"
#include "script/event_data.h"
#include "system/main.h"
#include "system/sound.h"
#include "vnt/io_reg.h"

PC_ASSET_DATA(u8, gText_CancelParticipation, PARTY_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_CancelBattle, PARTY_TEXT_CAPACITY);

#define SELECTION_TASK_FRESH 0xFF

static bool8 IsSlotOccupied(s8 slot)
{
    // The range test comes first, so the button slots and -1 count as unoccupied without the party
    // array being read.
    return slot >= 0 && slot < PARTY_SIZE &&
           GetCritterData3(&gPlayerParty[slot], CRITTER_FIELD_SPECIES, nullptr) != SPECIES_NONE;
}

// The party's count as the cursor rules read it: never past the six slots.
static s8 PartyCount(void)
{
    return (s8)(gPlayerPartyCount > PARTY_SIZE ? PARTY_SIZE : gPlayerPartyCount);
}

static bool8 ChoosesSeveral(void)
{
    return sPartyMenuInternal != nullptr && sPartyMenuInternal->chooseMultiple;
}

// --- Input ---

void Task_HandleChooseCritterInput(u8 taskId)
{
    // Keys are ignored while the screen fades or link data is still awaited, so a press cannot act
    // on a menu that is not ready.
    if (gPaletteFade.active || MenuHelpers_ShouldWaitForLinkRecv() == TRUE)
        return;
    s8 *slotPtr = GetCurrentPartySlotPtr();
    switch (PartyMenuButtonHandler(slotPtr))
    {
    case PM_INPUT_CHOOSE:
        HandleChooseCritterSelection(taskId, slotPtr);
        break;
    case PM_INPUT_CANCEL:
        HandleChooseCritterCancel(taskId, slotPtr);
        break;
    case PM_INPUT_CONFIRM:
        if (ChoosesSeveral())
        {
            // Start only jumps the cursor to the confirm button; a further A press there runs the
            // stored task. The old slot must be drawn unselected before slotId is overwritten, or
            // its number would be lost.
            PlaySE(SE_SELECT);
            AnimatePartySlot((u8)gPartyMenu.slotId, 0);
            gPartyMenu.slotId = PARTY_SLOT_CONFIRM;
            AnimatePartySlot(PARTY_SLOT_CONFIRM, 1);
        }
        break;
    }
}

s16 PartyMenuButtonHandler(s8 *slotPtr)
{
    s8 direction = 0;
    // The whole key value is compared, not single bits, so two directions pressed together, or a
    // direction with A, match no case and do not move the cursor by the pad.
    switch (gMain.newAndRepeatedKeys)
    {
    case DPAD_UP:
        direction = MENU_DIR_UP;
        break;
    case DPAD_DOWN:
        direction = MENU_DIR_DOWN;
        break;
    case DPAD_LEFT:
        direction = MENU_DIR_LEFT;
        break;
    case DPAD_RIGHT:
        direction = MENU_DIR_RIGHT;
        break;
    default:
        switch (GetLRKeysPressedAndHeld())
        {
        case MENU_L_PRESSED:
            direction = MENU_DIR_UP;
            break;
        case MENU_R_PRESSED:
            direction = MENU_DIR_DOWN;
            break;
        }
        break;
    }
    if (direction != 0)
    {
        if (gMain.newKeys & START_BUTTON)
            return PM_INPUT_CONFIRM;
        UpdateCurrentPartySelection(slotPtr, direction);
        return PM_INPUT_NONE;
    }
    if (gMain.newKeys & START_BUTTON)
        return PM_INPUT_CONFIRM;
    // A on the cancel button is reported as a cancel, so HandleChooseCritterSelection does not
    // have to deal with that button.
    if ((gMain.newKeys & A_BUTTON) && *slotPtr == PARTY_SLOT_CANCEL)
        return PM_INPUT_CANCEL;
    // The key bits themselves are returned, and the caller compares them with PM_INPUT_CHOOSE and
    // PM_INPUT_CANCEL. Those constants have to stay equal to the A and B bits.
    return (s16)(gMain.newKeys & (A_BUTTON | B_BUTTON));
}

s8 *GetCurrentPartySlotPtr(void)
{
    // When a second creature is being picked, the cursor moves slotId2 so that the first pick
    // stays in slotId.
    if (gPartyMenu.action == PM_ACTION_SWITCH_TARGET || gPartyMenu.action == PM_ACTION_SOFTBOILED_TARGET)
        return &gPartyMenu.slotId2;
    return &gPartyMenu.slotId;
}

// --- Cursor ---

// Without any creature only the buttons can hold the cursor: up and down go
// between them (or stay on cancel), left and right do nothing.
static void UpdateSelectionWithoutParty(s8 *slotPtr, s8 movementDir)
{
    if (movementDir == MENU_DIR_LEFT || movementDir == MENU_DIR_RIGHT)
        return;
    if (ChoosesSeveral() && *slotPtr == PARTY_SLOT_CANCEL)
        *slotPtr = PARTY_SLOT_CONFIRM;
    else
        *slotPtr = PARTY_SLOT_CANCEL;
}

void UpdateCurrentPartySelection(s8 *slotPtr, s8 movementDir)
{
    // The old slot is kept so that sound and redraw happen only on a real move. With one creature
    // in the single arrangement, for example, pressing right on slot 0 changes nothing and stays
    // silent.
    s8 oldSlot = *slotPtr;
    if (PartyCount() == 0)
        UpdateSelectionWithoutParty(slotPtr, movementDir);
    else if (gPartyMenu.layout == PM_LAYOUT_SINGLE)
        UpdatePartySelectionSingleLayout(slotPtr, movementDir);
    else
        UpdatePartySelectionDoubleLayout(slotPtr, movementDir);
    if (*slotPtr != oldSlot)
    {
        PlaySE(SE_SELECT);
        AnimatePartySlot((u8)oldSlot, 0);
        AnimatePartySlot((u8)*slotPtr, 1);
    }
}

// Walks the slots as one ring with the buttons at its end. With three creatures and no multiple
// choice, last is 2: down goes 0, 1, 2, cancel, 0, and up runs the same way backwards. With
// multiple choice the confirm button sits between slot 2 and cancel.
void UpdatePartySelectionSingleLayout(s8 *slotPtr, s8 movementDir)
{
    s8 last = (s8)(PartyCount() - 1);
    s8 slot = *slotPtr;
    switch (movementDir)
    {
    case MENU_DIR_UP:
        if (slot == 0)
            *slotPtr = PARTY_SLOT_CANCEL;
        else if (slot == PARTY_SLOT_CONFIRM)
            *slotPtr = last;
        else if (slot == PARTY_SLOT_CANCEL)
            *slotPtr = ChoosesSeveral() ? PARTY_SLOT_CONFIRM : last;
        else
            *slotPtr = (s8)(slot - 1);
        break;
    case MENU_DIR_DOWN:
        // Cancel and the last creature are handled before the plain step. The confirm button has
        // no case of its own, so down from it reaches cancel only because the cancel slot's number
        // is one higher.
        if (slot == PARTY_SLOT_CANCEL)
            *slotPtr = 0;
        else if (slot == last)
            *slotPtr = ChoosesSeveral() ? PARTY_SLOT_CONFIRM : PARTY_SLOT_CANCEL;
        else
            *slotPtr = (s8)(slot + 1);
        break;
    case MENU_DIR_RIGHT:
        if (slot == 0 && last != 0)
        {
            // Returns to the slot that left was last pressed on: left from slot 4 stores 4 and
            // goes to 0, and right then goes back to 4. A stored 0 means nothing is remembered, so
            // slot 1 is used.
            u8 remembered = sPartyMenuInternal != nullptr ? sPartyMenuInternal->lastSelectedSlot : 0;
            *slotPtr = remembered != 0 ? (s8)remembered : 1;
        }
        break;
    case MENU_DIR_LEFT:
        if (slot >= 1 && slot < PARTY_SIZE)
        {
            if (sPartyMenuInternal != nullptr)
                sPartyMenuInternal->lastSelectedSlot = (u8)slot;
            *slotPtr = 0;
        }
        break;
    }
}

// Slots 0 and 1 form one column; right leads from 0 to the pair 2 and 3, and from 1 to the pair 4
// and 5. Up and down skip empty slots, because the party here may have gaps.
void UpdatePartySelectionDoubleLayout(s8 *slotPtr, s8 movementDir)
{
    s8 slot = *slotPtr;
    u8 remembered = sPartyMenuInternal != nullptr ? sPartyMenuInternal->lastSelectedSlot : 0;
    switch (movementDir)
    {
    case MENU_DIR_UP:
        if (slot == 0)
            *slotPtr = PARTY_SLOT_CANCEL;
        else if (slot == PARTY_SLOT_CONFIRM)
            *slotPtr = (s8)(PartyCount() - 1);
        else if (slot == PARTY_SLOT_CANCEL)
        {
            if (ChoosesSeveral())
                *slotPtr = PARTY_SLOT_CONFIRM;
            else
            {
                // Starting at PARTY_SIZE, one past the end, makes slot 5 the first one tested, so
                // this finds the highest occupied slot.
                s8 highest = GetNewSlotDoubleLayout(PARTY_SIZE, -1);
                if (highest != -1)
                    *slotPtr = highest;
            }
        }
        else
        {
            s8 lower = GetNewSlotDoubleLayout(slot, -1);
            if (lower != -1)
                *slotPtr = lower;
        }
        break;
    case MENU_DIR_DOWN:
        if (slot == PARTY_SLOT_CONFIRM)
            *slotPtr = PARTY_SLOT_CANCEL;
        else if (slot == PARTY_SLOT_CANCEL)
            *slotPtr = 0;
        else
        {
            s8 higher = GetNewSlotDoubleLayout(slot, 1);
            if (higher != -1)
                *slotPtr = higher;
            else
                *slotPtr = ChoosesSeveral() ? PARTY_SLOT_CONFIRM : PARTY_SLOT_CANCEL;
        }
        break;
    case MENU_DIR_RIGHT:
        if (slot == 0 || slot == 1)
        {
            s8 target;
            // The remembered slot counts only if it belongs to this row's pair. After left from 3,
            // right from 0 returns to 3, but right from 1 goes to 4. An empty target leaves the
            // cursor where it is.
            if (slot == 0)
                target = remembered == 3 ? 3 : 2;
            else
                target = remembered == 5 ? 5 : 4;
            if (IsSlotOccupied(target))
                *slotPtr = target;
        }
        break;
    case MENU_DIR_LEFT:
        if (slot >= 2 && slot < PARTY_SIZE)
        {
            if (sPartyMenuInternal != nullptr)
                sPartyMenuInternal->lastSelectedSlot = (u8)slot;
            *slotPtr = slot <= 3 ? 0 : 1;
        }
        break;
    }
}

// Returns the next occupied slot in the step's direction, or -1 past either end; the starting slot
// itself is not tested. With slots 0, 1 and 3 filled, going up from 3 skips 2 and gives 1. The
// step must not be 0, or an empty slot would loop forever.
s8 GetNewSlotDoubleLayout(s8 slotId, s8 step)
{
    s8 slot = slotId;
    while (TRUE)
    {
        slot = (s8)(slot + step);
        if (slot < 0 || slot >= PARTY_SIZE)
            return -1;
        if (IsSlotOccupied(slot))
            return slot;
    }
}

// --- Choices ---

void HandleChooseCritterSelection(u8 taskId, s8 *slotPtr)
{
    s8 slot = *slotPtr;
    // Handled before the occupancy test, which would reject the button as an empty slot. The
    // stored task then decides what happens with the creatures chosen so far.
    if (slot == PARTY_SLOT_CONFIRM)
    {
        if (gPartyMenu.task != nullptr)
            gPartyMenu.task(taskId);
        return;
    }
    if (!IsSlotOccupied(slot))
        return;
    u8 *slotBytes = (u8 *)slotPtr;
    switch (gPartyMenu.action)
    {
    case PM_ACTION_USE_ITEM:
        if (IsSelectedCritterNotEgg(slotBytes))
        {
            // Set before the item's own routine runs, because that routine may close the menu and
            // the exit has to lead back to the battle by then.
            if (gPartyMenu.menuType == PM_TYPE_BATTLE && sPartyMenuInternal != nullptr)
                sPartyMenuInternal->exitCallback = CB2_SetUpExitToBattleScreen;
            if (gItemUseCB != nullptr)
                gItemUseCB(taskId, Task_ClosePartyMenuAfterText);
        }
        break;
    case PM_ACTION_GIVE_BAG_ITEM:
    case PM_ACTION_GIVE_PC_ITEM:
        if (IsSelectedCritterNotEgg(slotBytes))
        {
            PlaySE(SE_SELECT);
            TryGiveItemOrMailToSelectedCritter(taskId);
        }
        break;
    case PM_ACTION_GIVE_MAILBOX_MAIL:
        if (IsSelectedCritterNotEgg(slotBytes))
        {
            PlaySE(SE_SELECT);
            TryGiveMailToSelectedCritter(taskId);
        }
        break;
    // There is no egg check for a switch, so eggs can change places like any other creature.
    case PM_ACTION_SWITCH_TARGET:
        PlaySE(SE_SELECT);
        SwitchSelectedCritters(taskId);
        break;
    case PM_ACTION_SOFTBOILED_TARGET:
        if (IsSelectedCritterNotEgg(slotBytes))
            Task_TryUseSoftboiledOnPartyCritter(taskId);
        break;
    case PM_ACTION_PICK_AND_CLOSE:
        PlaySE(SE_SELECT);
        // The chosen slot is handed to the caller in gSpecialVar_0x8004. The move relearner also
        // gets the number of moves on offer in gSpecialVar_0x8005, and both must be set before the
        // menu closes.
        gSpecialVar_0x8004 = (u16)slot;
        if (gPartyMenu.menuType == PM_TYPE_RELEARNER)
            gSpecialVar_0x8005 = GetNumberOfRelearnableMoves(&gPlayerParty[slot]);
        Task_ClosePartyMenu(taskId);
        break;
    case PM_ACTION_TUTOR:
        if (IsSelectedCritterNotEgg(slotBytes))
        {
            PlaySE(SE_SELECT);
            if (!gPaletteFade.active)
                TryTutorSelectedCritter(taskId);
        }
        break;
    case PM_ACTION_MINIGAME:
        if (IsSelectedCritterNotEgg(slotBytes))
            TryEnterCritterForMinigame(taskId, (u8)slot);
        break;
    default:
        PlaySE(SE_SELECT);
        CreateSelectionWindow();
        gTasks[taskId].data[0] = SELECTION_TASK_FRESH;
        gTasks[taskId].func = Task_HandleSelectionMenuInput;
        break;
    }
}

bool8 IsSelectedCritterNotEgg(u8 *slotPtr)
{
    // Slots outside the party pass as "not an egg" without a read, and so does a negative slot,
    // which is a large number when seen as a u8. Only a real egg plays the failure sound and
    // blocks the choice.
    if (*slotPtr < PARTY_SIZE && GetCritterData3(&gPlayerParty[*slotPtr], CRITTER_FIELD_IS_EGG, nullptr))
    {
        PlaySE(SE_FAILURE);
        return FALSE;
    }
    return TRUE;
}

// --- Cancels ---

void HandleChooseCritterCancel(u8 taskId, s8 *slotPtr)
{
    switch (gPartyMenu.action)
    {
    // This action has no way out: the sound plays, the task stays the same and the player must
    // still choose.
    case PM_ACTION_MUST_SEND_OUT:
        PlaySE(SE_FAILURE);
        break;
    case PM_ACTION_SWITCH_TARGET:
    case PM_ACTION_SOFTBOILED_TARGET:
        PlaySE(SE_SELECT);
        // Cancelling the second pick ends only the two-creature action, not the whole menu.
        FinishTwoCritterAction(taskId);
        break;
    case PM_ACTION_MINIGAME:
        PlaySE(SE_SELECT);
        CancelParticipationPrompt(taskId);
        break;
    default:
        PlaySE(SE_SELECT);
        if (ChoosesSeveral())
        {
            DisplayCancelChooseCritterYesNo(taskId);
            break;
        }
        // The cancel value tells the caller that no creature was chosen. During a link
        // gSpecialVar_0x8004 is left as it was.
        if (!MenuHelpers_IsLinkActive())
            gSpecialVar_0x8004 = PARTY_SLOT_CANCEL;
        gPartyMenuUseExitCallback = FALSE;
        *slotPtr = PARTY_SLOT_CANCEL;
        Task_ClosePartyMenu(taskId);
        break;
    }
}

void DisplayCancelChooseCritterYesNo(u8 taskId)
{
    // The prompt window is removed first to make way for the question. From here the tasks wait
    // for the text, open the yes/no menu and poll it until an answer comes.
    if (sPartyMenuInternal != nullptr)
        PartyMenuRemoveWindow(&sPartyMenuInternal->windowId[PARTY_WINDOW_PROMPT]);
    StringExpandPlaceholders(gStringVar4, gText_CancelBattle);
    DisplayPartyMenuMessage(gStringVar4, TRUE);
    gTasks[taskId].func = Task_CancelChooseCritterYesNo;
}

void Task_CancelChooseCritterYesNo(u8 taskId)
{
    if (IsPartyMenuTextPrinterActive())
        return;
    PartyMenuDisplayYesNoMenu();
    gTasks[taskId].func = Task_HandleCancelChooseCritterYesNoInput;
}

void Task_HandleCancelChooseCritterYesNoInput(u8 taskId)
{
    switch (Menu_ProcessInputNoWrapClearOnChoose())
    {
    case 0:
        gPartyMenuUseExitCallback = FALSE;
        gPartyMenu.slotId = PARTY_SLOT_CANCEL;
        // The order chosen so far is wiped on yes, so a cancelled choice leaves no partly picked
        // team behind.
        for (u8 &position : gSelectedOrderFromParty)
            position = 0;
        Task_ClosePartyMenu(taskId);
        break;
    case MENU_B_PRESSED:
        PlaySE(SE_SELECT);
        Task_ReturnToChooseCritterAfterText(taskId);
        break;
    case 1:
        Task_ReturnToChooseCritterAfterText(taskId);
        break;
    }
}

void CancelParticipationPrompt(u8 taskId)
{
    DisplayPartyMenuMessage(gText_CancelParticipation, TRUE);
    gTasks[taskId].func = Task_CancelParticipationYesNo;
}

void Task_CancelParticipationYesNo(u8 taskId)
{
    if (IsPartyMenuTextPrinterActive())
        return;
    PartyMenuDisplayYesNoMenu();
    gTasks[taskId].func = Task_HandleCancelParticipationYesNoInput;
}

void Task_HandleCancelParticipationYesNoInput(u8 taskId)
{
    switch (Menu_ProcessInputNoWrapClearOnChoose())
    {
    case 0:
        // Reports the cancel slot as the result, so the caller can tell a withdrawal from a chosen
        // creature.
        gSpecialVar_0x8004 = PARTY_SLOT_CANCEL;
        Task_ClosePartyMenu(taskId);
        break;
    case MENU_B_PRESSED:
        PlaySE(SE_SELECT);
        Task_ReturnToChooseCritterAfterText(taskId);
        break;
    case 1:
        Task_ReturnToChooseCritterAfterText(taskId);
        break;
    }
}

// --- Back to input ---

static void ReturnToChooseCritter(u8 taskId)
{
    DisplayPartyMenuStdMessage(PM_MSG_CHOOSE_CRITTER);
    gTasks[taskId].func = Task_HandleChooseCritterInput;
}

void Task_ReturnToChooseCritterAfterText(u8 taskId)
{
    if (IsPartyMenuTextPrinterActive())
        return;
    // The message box is cleared only after its text has finished, and before the standard prompt
    // is printed again. In a link, one more task waits for pending data before input is accepted.
    ClearStdWindowAndFrameToTransparent(PARTY_TEXT_BOX_WINDOW, FALSE);
    ClearWindowTilemap(PARTY_TEXT_BOX_WINDOW);
    if (MenuHelpers_IsLinkActive())
    {
        gTasks[taskId].func = Task_WaitForLinkAndReturnToChooseCritter;
        return;
    }
    ReturnToChooseCritter(taskId);
}

void Task_WaitForLinkAndReturnToChooseCritter(u8 taskId)
{
    if (MenuHelpers_ShouldWaitForLinkRecv() == TRUE)
        return;
    ReturnToChooseCritter(taskId);
}
