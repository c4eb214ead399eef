// Held items and mail on party creatures: the item and mail sub-lists, the
// give through the bag with its swap and mail writing (undone when nothing
// was written), taking items and mail, reading mail, gives that start in an
// item screen or the item PC, stored mail from the mailbox, and the
// quest-log record of a held-item swap.
#include "party/party_menu_held_items.h"

#include "constants/songs.h"
#include "gfx/bg.h"
#include "gfx/menu.h"
#include "gfx/palette.h"
#include "gfx/string_util.h"
#include "gfx/text_boxes.h"
#include "item/easy_chat.h"
#include "item/item.h"
#include "item/item_menu.h"
#include "item/mail.h"
#include "item/mail_data.h"
#include "item/player_pc.h"
#include "overworld/overworld.h"
#include "party/party_menu.h"
#include "party/party_menu_actions.h"
#include "party/party_menu_input.h"
#include "party/party_menu_item_use.h"
#include "party/party_menu_messages.h"
#include "party/party_menu_sprites.h"
#include "script/event_data.h"
#include "script/quest_log.h"
#include "system/main.h"
#include "system/sound.h"

// Moves items and mail between a party creature, the bag, the item PC and the mailbox by passing
// control from task to task and, whenever another screen is needed, through the party menu's exit
// callback. The chosen creature is found again from gPartyMenu.slotId at each step, so no pointer
// to it is kept across a screen change. Gives started in the party menu carry their item in
// gSpecialVar_ItemId, while gives started in an item screen or the item PC carry it in
// gPartyMenu.bagItem. Both store the earlier held item in sPartyMenuItemId before anything moves,
// and the messages and the undo depend on it. A mail has to be on the creature before it is
// written, because the words go into the save record that the give claims.
PC_ASSET_DATA(u8, gText_CrtrNotHolding, HELD_ITEM_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_SendMailToPC, HELD_ITEM_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_MailSentToPC, HELD_ITEM_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_PCMailboxFull, HELD_ITEM_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_MailMessageWillBeLost, HELD_ITEM_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_MailTakenFromCrtr, HELD_ITEM_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_RemoveMailBeforeItem, HELD_ITEM_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_CrtrHoldingItemCantHoldMail, HELD_ITEM_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_MailTransferredFromMailbox, HELD_ITEM_TEXT_CAPACITY);

#define MSG_CHOOSE_CRITTER 0
#define MSG_GIVE_TO_WHICH_CRITTER 6
#define MSG_DO_WHAT_WITH_CRITTER 22
#define MSG_DO_WHAT_WITH_ITEM 25
#define MSG_DO_WHAT_WITH_MAIL 26
#define CURSOR_UNSEEN 0xFF
#define BAG_LOCATION_GIVE_TO_CRITTER 1
#define BAG_POCKET_ANY 3

// The item the chosen creature held before the exchange (0 for none); kept
// until the exchange's messages are done and used to undo a mail give.
static u16 sPartyMenuItemId;

// Builds a three-value payload of item taken off, item put on and species (or egg), in that order.
// The event kind follows gPartyMenu.action, so this must run while the action of the swap is still
// set.
void SetSwappedHeldItemQuestLogEvent(Critter *critter, u16 takenItem, u16 givenItem)
{
    // Fixed storage: the record is made even when the heap is full.
    static u16 sPayload[3];
    sPayload[0] = takenItem;
    sPayload[1] = givenItem;
    sPayload[2] = (u16)GetCritterData3(critter, CRITTER_FIELD_SPECIES_OR_EGG, nullptr);
    SetQuestLogEvent(gPartyMenu.action == PM_ACTION_GIVE_PC_ITEM ? QL_EVENT_SWAPPED_HELD_ITEM_PC
                                                                 : QL_EVENT_SWAPPED_HELD_ITEM,
                     sPayload);
}

// --- Helpers ---

static Critter *SelectedCritter(void)
{
    // The cast and the remainder keep the index inside the party for whatever slotId holds: -1
    // becomes 255, and 255 % 6 gives 3. The result is then a valid entry but not a meaningful one,
    // so callers should run only while slotId names a real creature.
    return &gPlayerParty[(u8)gPartyMenu.slotId % PARTY_SIZE];
}

static u16 HeldItem(Critter *critter)
{
    return (u16)GetCritterData3(critter, CRITTER_FIELD_HELD_ITEM, nullptr);
}

static void SetHeldItem(Critter *critter, u16 item)
{
    SetCritterData(critter, CRITTER_FIELD_HELD_ITEM, &item);
}

// The creature's mail record; null when its mail id names none of the store.
static Mail *MailOf(Critter *critter)
{
    // The check has to come before the mail id is used as an index, since a creature without mail
    // has an id that names no record.
    if (!CritterHasMail(critter))
        return nullptr;
    return &gSaveBlock1Ptr->mail[GetCritterData3(critter, CRITTER_FIELD_MAIL, nullptr)];
}

// A new mail needs a free record of the party's six; a damaged save may
// have none.
static bool8 HasFreePartyMailRecord(void)
{
    // Only the first PARTY_MAIL_SLOTS records are searched, because the records after them belong
    // to the mailbox. A record counts as free when its item is ITEM_NONE.
    for (u8 i = 0; i < PARTY_MAIL_SLOTS; i++)
        if (gSaveBlock1Ptr->mail[i].itemId == ITEM_NONE)
            return TRUE;
    return FALSE;
}

// Takes a mail item off the creature, its record freed; a mail whose id
// names no record is taken off all the same.
static void DetachMail(Critter *critter)
{
    TakeMailFromCritter(critter);
    // An item still held here means TakeMailFromCritter did not take it off, so the mail id and
    // the item are both cleared by hand. After this the creature holds nothing in either case,
    // which UndoMailGive relies on before it puts the earlier item back.
    if (HeldItem(critter) != ITEM_NONE)
    {
        u8 none = MAIL_SLOT_NONE;
        SetCritterData(critter, CRITTER_FIELD_MAIL, &none);
        SetHeldItem(critter, ITEM_NONE);
    }
}

static void CloseWindowSlot(u8 slot)
{
    if (sPartyMenuInternal != nullptr)
        PartyMenuRemoveWindow(&sPartyMenuInternal->windowId[slot]);
}

// Expands a text (gStringVar1 holds the nickname) and prints it.
static void PrintCritterMessage(const u8 *text, bool8 keepOpen)
{
    GetCritterNickname(SelectedCritter(), gStringVar1);
    StringExpandPlaceholders(gStringVar4, text);
    DisplayPartyMenuMessage(gStringVar4, keepOpen);
    ScheduleBgCopyTilemapToVram(2);
}

static void UpdateSelectedHeldItemSprite(void)
{
    if (sPartyMenuBoxes != nullptr)
        UpdatePartyCritterHeldItemSprite(SelectedCritter(), &sPartyMenuBoxes[(u8)gPartyMenu.slotId % PARTY_SIZE]);
}

static void ReopenPartyMenu(u8 messageId, TaskFunc task)
{
    // Passes the current menu type, action and exit callback back in, so the reopened menu
    // continues the same job and still leaves to the same screen. Only the opening message and the
    // first task differ between callers.
    InitPartyMenu(gPartyMenu.menuType, PM_LAYOUT_KEEP, gPartyMenu.action, TRUE, messageId, task,
                  gPartyMenu.exitCallback);
}

// Puts the creature back as it was before a mail give: the mail off it, its
// earlier item on it (out of the bag, where the swap had put it), and the
// mail back where it came from.
static void UndoMailGive(Critter *critter, u16 mail, bool8 toSource)
{
    // Example: a creature held item X and was given mail M, so the bag now has X and lacks M.
    // Detaching removes M, the next steps put X back on the creature and take it out of the bag,
    // and M is returned last. With sPartyMenuItemId at ITEM_NONE the creature simply ends up
    // empty-handed and the bag loses nothing.
    DetachMail(critter);
    SetHeldItem(critter, sPartyMenuItemId);
    if (sPartyMenuItemId != ITEM_NONE)
        RemoveBagItem(sPartyMenuItemId, 1);
    if (toSource)
        ReturnGiveItemToBagOrPC(mail);
    else
        AddBagItem(mail, 1);
}

// The yes/no questions below share one pattern. One task waits for the text printer and opens the
// yes/no menu, and the next polls it every frame: 0 is yes, 1 is no, MENU_B_PRESSED is the B
// button, and while the result is none of these the task stays in place and polls again.
static void Task_SwitchHoldItemsPrompt(u8 taskId);
static void Task_SwitchItemsYesNo(u8 taskId);
static void Task_HandleSwitchItemsYesNoInput(u8 taskId);
static void Task_GiveHoldItem(u8 taskId);
static void Task_WriteMailToGiveCritterAfterText(u8 taskId);
static void Task_DisplayGaveMailFromPartyMessage(u8 taskId);
static void Task_SendMailToPCYesNo(u8 taskId);
static void Task_HandleSendMailToPCYesNoInput(u8 taskId);
static void Task_LoseMailMessageYesNo(u8 taskId);
static void Task_HandleLoseMailMessageYesNoInput(u8 taskId);
static void Task_SwitchItemsFromBagYesNo(u8 taskId);
static void Task_HandleSwitchItemsFromBagYesNoInput(u8 taskId);
static void Task_DisplayGaveMailFromBagMessage(u8 taskId);

// --- Sub-lists ---

static void ShowSubList(u8 taskId, const u8 *options, u8 count, u8 windowType, u8 messageId)
{
    PlaySE(SE_SELECT);
    CloseWindowSlot(PARTY_WINDOW_SELECTION);
    CloseWindowSlot(PARTY_WINDOW_PROMPT);
    // The options are copied into the menu's own action list, which the selection window and its
    // input handler work from, so this has to happen before DisplaySelectionWindow. The list must
    // have room for count entries; both callers pass three.
    if (sPartyMenuInternal != nullptr)
    {
        for (u8 i = 0; i < count; i++)
            sPartyMenuInternal->actions[i] = options[i];
        sPartyMenuInternal->numActions = count;
    }
    DisplaySelectionWindow(windowType);
    DisplayPartyMenuStdMessage(messageId);
    // The same starting mark that HandleChooseCritterSelection sets before it hands over to this
    // input handler.
    gTasks[taskId].data[0] = CURSOR_UNSEEN;
    gTasks[taskId].func = Task_HandleSelectionMenuInput;
}

void CursorCB_Item(u8 taskId)
{
    static const u8 sOptions[] = {CURSOR_OPTION_GIVE, CURSOR_OPTION_TAKE_ITEM, CURSOR_OPTION_CANCEL2};
    ShowSubList(taskId, sOptions, sizeof(sOptions), SELECTWINDOW_ITEM, MSG_DO_WHAT_WITH_ITEM);
}

void CursorCB_Mail(u8 taskId)
{
    static const u8 sOptions[] = {CURSOR_OPTION_READ, CURSOR_OPTION_TAKE_MAIL, CURSOR_OPTION_CANCEL2};
    ShowSubList(taskId, sOptions, sizeof(sOptions), SELECTWINDOW_MAIL, MSG_DO_WHAT_WITH_MAIL);
}

// --- Giving from the party menu ---

void CursorCB_Give(u8 taskId)
{
    PlaySE(SE_SELECT);
    // Closing the menu runs this exit callback, so the bag opens only after the party menu has
    // been shut down. The bag in turn comes back through CB2_GiveHoldItem.
    if (sPartyMenuInternal != nullptr)
        sPartyMenuInternal->exitCallback = CB2_SelectBagItemToGive;
    Task_ClosePartyMenu(taskId);
}

void CB2_SelectBagItemToGive(void)
{
    GoToBagMenu(BAG_LOCATION_GIVE_TO_CRITTER, BAG_POCKET_ANY, CB2_GiveHoldItem);
}

// Runs when the bag closes and sorts the give into four ways: nothing picked, a swap to confirm, a
// plain item, or a mail to write. A swap is asked about before the item is checked for being mail,
// so that check is made again after the yes.
void CB2_GiveHoldItem(void)
{
    u16 item = gSpecialVar_ItemId;
    if (item == ITEM_NONE)
    {
        ReopenPartyMenu(PM_MSG_NONE, Task_TryCreateSelectionWindow);
        return;
    }
    Critter *critter = SelectedCritter();
    // Stored even when it is ITEM_NONE, because a value left from an earlier exchange would make
    // the undo and the messages treat this give as a swap.
    sPartyMenuItemId = HeldItem(critter);
    if (sPartyMenuItemId != ITEM_NONE)
    {
        ReopenPartyMenu(PM_MSG_NONE, Task_SwitchHoldItemsPrompt);
        return;
    }
    if (!ItemIsMail(item))
    {
        ReopenPartyMenu(PM_MSG_NONE, Task_GiveHoldItem);
        return;
    }
    if (!HasFreePartyMailRecord())
    {
        // The mail stays in the bag.
        ReopenPartyMenu(MSG_CHOOSE_CRITTER, Task_HandleChooseCritterInput);
        return;
    }
    // The free record was checked first, so the mail leaves the bag only when it can be stored.
    // The give must come before the writing, since CB2_WriteMailToGiveCritter looks for the record
    // through the creature.
    RemoveBagItem(item, 1);
    GiveItemToCritter(critter, item);
    CB2_WriteMailToGiveCritter();
}

static void Task_GiveHoldItem(u8 taskId)
{
    // Input and text wait until the reopened menu has finished fading in; the task simply runs
    // again on the next frame.
    if (gPaletteFade.active)
        return;
    Critter *critter = SelectedCritter();
    u16 item = gSpecialVar_ItemId;
    DisplayGaveHeldItemMessage(critter, item, FALSE, 0);
    GiveItemToCritter(critter, item);
    RemoveBagItem(item, 1);
    gTasks[taskId].func = Task_UpdateHeldItemSprite;
}

static void Task_SwitchHoldItemsPrompt(u8 taskId)
{
    if (gPaletteFade.active)
        return;
    DisplayAlreadyHoldingItemSwitchMessage(SelectedCritter(), sPartyMenuItemId, TRUE);
    gTasks[taskId].func = Task_SwitchItemsYesNo;
}

static void Task_SwitchItemsYesNo(u8 taskId)
{
    if (IsPartyMenuTextPrinterActive())
        return;
    PartyMenuDisplayYesNoMenu();
    gTasks[taskId].func = Task_HandleSwitchItemsYesNoInput;
}

static void Task_HandleSwitchItemsYesNoInput(u8 taskId)
{
    Critter *critter = SelectedCritter();
    u16 item = gSpecialVar_ItemId;
    switch (Menu_ProcessInputNoWrapClearOnChoose())
    {
    case 0:
        if (ItemIsMail(item) && !HasFreePartyMailRecord())
        {
            // Nothing moves: both items stay where they are.
            gTasks[taskId].func = Task_ReturnToChooseCritterAfterText;
            break;
        }
        // The given item leaves the bag first, so any room it frees counts when the old item is
        // added. If the old item still does not fit, the given one is put back and the creature
        // has not been touched yet.
        RemoveBagItem(item, 1);
        if (AddBagItem(sPartyMenuItemId, 1) == FALSE)
        {
            AddBagItem(item, 1);
            BufferBagFullCantTakeItemMessage(sPartyMenuItemId);
            DisplayPartyMenuMessage(gStringVar4, FALSE);
            gTasks[taskId].func = Task_ReturnToChooseCritterAfterText;
            break;
        }
        GiveItemToCritter(critter, item);
        if (ItemIsMail(item))
        {
            // No swap message is shown yet for a mail, because the player may still leave it
            // unwritten and the swap would be undone. Task_DisplayGaveMailFromPartyMessage reports
            // it once the writing is done.
            gTasks[taskId].func = Task_WriteMailToGiveCritterAfterText;
            break;
        }
        DisplaySwitchedHeldItemMessage(item, sPartyMenuItemId, TRUE);
        gTasks[taskId].func = Task_UpdateHeldItemSprite;
        break;
    case MENU_B_PRESSED:
        PlaySE(SE_SELECT);
        gTasks[taskId].func = Task_ReturnToChooseCritterAfterText;
        break;
    case 1:
        gTasks[taskId].func = Task_ReturnToChooseCritterAfterText;
        break;
    }
}

static void Task_WriteMailToGiveCritterAfterText(u8 taskId)
{
    if (IsPartyMenuTextPrinterActive())
        return;
    // The menu is closed with the text screen as its next stop, and the creature already holds the
    // mail at this point.
    if (sPartyMenuInternal != nullptr)
        sPartyMenuInternal->exitCallback = CB2_WriteMailToGiveCritter;
    Task_ClosePartyMenu(taskId);
}

void CB2_WriteMailToGiveCritter(void)
{
    Mail *mail = MailOf(SelectedCritter());
    if (mail == nullptr)
    {
        // A false result sends the return function down its undo branch, the same one used when
        // the player gives up writing.
        gSpecialVar_Result = FALSE;
        CB2_ReturnToPartyMenuFromWritingMail();
        return;
    }
    // The screen is given the words of the save record itself, not a separate buffer, and the
    // return function reads the outcome from gSpecialVar_Result.
    DoEasyChatScreen(EASY_CHAT_TYPE_MAIL, mail->words, CB2_ReturnToPartyMenuFromWritingMail);
}

void CB2_ReturnToPartyMenuFromWritingMail(void)
{
    Critter *critter = SelectedCritter();
    if (gSpecialVar_Result == FALSE || MailOf(critter) == nullptr)
    {
        // Normally the mail is read off the creature. If the give left no mail item there, the
        // item picked in the bag is used instead, so the right item is restored either way.
        u16 mail = ItemIsMail(HeldItem(critter)) ? HeldItem(critter) : gSpecialVar_ItemId;
        // FALSE puts the mail straight into the bag. ReturnGiveItemToBagOrPC would be wrong here,
        // because it sends the item to the PC for every action but PM_ACTION_GIVE_BAG_ITEM, and
        // this give was started from the party menu.
        UndoMailGive(critter, mail, FALSE);
        ReopenPartyMenu(MSG_CHOOSE_CRITTER, Task_TryCreateSelectionWindow);
        return;
    }
    ReopenPartyMenu(MSG_CHOOSE_CRITTER, Task_DisplayGaveMailFromPartyMessage);
}

static void Task_DisplayGaveMailFromPartyMessage(u8 taskId)
{
    if (gPaletteFade.active)
        return;
    u16 mail = HeldItem(SelectedCritter());
    // sPartyMenuItemId still holds the item from before the give, so it decides between the "gave"
    // and the "switched" wording.
    if (sPartyMenuItemId == ITEM_NONE)
        DisplayGaveHeldItemMessage(SelectedCritter(), mail, FALSE, 0);
    else
        DisplaySwitchedHeldItemMessage(mail, sPartyMenuItemId, FALSE);
    gTasks[taskId].func = Task_UpdateHeldItemSprite;
}

// Waits for the message to finish, redraws the held-item icon from the creature's present data and
// goes back to choosing. It is also harmless after a refused take, where the icon is just drawn
// again unchanged.
void Task_UpdateHeldItemSprite(u8 taskId)
{
    if (IsPartyMenuTextPrinterActive())
        return;
    UpdateSelectedHeldItemSprite();
    gTasks[taskId].func = Task_ReturnToChooseCritterAfterText;
}

// --- Taking ---

void CursorCB_TakeItem(u8 taskId)
{
    Critter *critter = SelectedCritter();
    // Read before TryTakeCritterItem, because after a successful take the creature no longer holds
    // the item that the message has to name.
    u16 item = HeldItem(critter);
    PlaySE(SE_SELECT);
    CloseWindowSlot(PARTY_WINDOW_SELECTION);
    CloseWindowSlot(PARTY_WINDOW_PROMPT);
    switch (TryTakeCritterItem(critter))
    {
    case TAKE_ITEM_NOTHING:
        GetCritterNickname(critter, gStringVar1);
        StringExpandPlaceholders(gStringVar4, gText_CrtrNotHolding);
        DisplayPartyMenuMessage(gStringVar4, TRUE);
        break;
    case TAKE_ITEM_BAG_FULL:
        BufferBagFullCantTakeItemMessage(item);
        DisplayPartyMenuMessage(gStringVar4, TRUE);
        break;
    default:
        DisplayTookHeldItemMessage(critter, item, TRUE);
        break;
    }
    ScheduleBgCopyTilemapToVram(2);
    gTasks[taskId].func = Task_UpdateHeldItemSprite;
}

// --- Reading mail ---

void CursorCB_Read(u8 taskId)
{
    PlaySE(SE_SELECT);
    // Reading needs the whole screen, so the menu closes first and CB2_ReadHeldMail runs as its
    // exit callback.
    if (sPartyMenuInternal != nullptr)
        sPartyMenuInternal->exitCallback = CB2_ReadHeldMail;
    Task_ClosePartyMenu(taskId);
}

void CB2_ReadHeldMail(void)
{
    Mail *mail = MailOf(SelectedCritter());
    if (mail == nullptr)
    {
        // No record to show.
        CB2_ReturnToPartyMenuFromReadingMail();
        return;
    }
    ReadMail(mail, CB2_ReturnToPartyMenuFromReadingMail, TRUE);
}

void CB2_ReturnToPartyMenuFromReadingMail(void)
{
    gPaletteFade.bufferTransferDisabled = TRUE;
    ReopenPartyMenu(MSG_DO_WHAT_WITH_CRITTER, Task_TryCreateSelectionWindow);
}

// --- Taking mail ---

void CursorCB_TakeMail(u8 taskId)
{
    PlaySE(SE_SELECT);
    CloseWindowSlot(PARTY_WINDOW_PROMPT);
    CloseWindowSlot(PARTY_WINDOW_SELECTION);
    PrintCritterMessage(gText_SendMailToPC, TRUE);
    gTasks[taskId].func = Task_SendMailToPCYesNo;
}

static void Task_SendMailToPCYesNo(u8 taskId)
{
    if (IsPartyMenuTextPrinterActive())
        return;
    PartyMenuDisplayYesNoMenu();
    gTasks[taskId].func = Task_HandleSendMailToPCYesNoInput;
}

static void Task_HandleSendMailToPCYesNoInput(u8 taskId)
{
    switch (Menu_ProcessInputNoWrapClearOnChoose())
    {
    case 0:
        // The take is attempted right away, and MAIL_SLOT_NONE means the mailbox had no room. That
        // branch returns to choosing without an icon update, since the creature still has its
        // mail.
        if (TakeMailFromCritter2(SelectedCritter()) == MAIL_SLOT_NONE)
        {
            PrintCritterMessage(gText_PCMailboxFull, FALSE);
            gTasks[taskId].func = Task_ReturnToChooseCritterAfterText;
            break;
        }
        PrintCritterMessage(gText_MailSentToPC, FALSE);
        gTasks[taskId].func = Task_UpdateHeldItemSprite;
        break;
    case MENU_B_PRESSED:
        PlaySE(SE_SELECT);
        // fallthrough
    case 1:
        // Both B and "no" lead on to the second question instead of ending the exchange. The text
        // is kept open because another yes/no menu follows it.
        PrintCritterMessage(gText_MailMessageWillBeLost, TRUE);
        gTasks[taskId].func = Task_LoseMailMessageYesNo;
        break;
    }
}

static void Task_LoseMailMessageYesNo(u8 taskId)
{
    if (IsPartyMenuTextPrinterActive())
        return;
    PartyMenuDisplayYesNoMenu();
    gTasks[taskId].func = Task_HandleLoseMailMessageYesNoInput;
}

static void Task_HandleLoseMailMessageYesNoInput(u8 taskId)
{
    Critter *critter = SelectedCritter();
    u16 item = HeldItem(critter);
    switch (Menu_ProcessInputNoWrapClearOnChoose())
    {
    case 0:
        // The mail item must fit in the bag before it is taken off. Detaching first would free the
        // record, and a full bag would then cost the player both the item and its message.
        if (AddBagItem(item, 1) == FALSE)
        {
            BufferBagFullCantTakeItemMessage(item);
            DisplayPartyMenuMessage(gStringVar4, FALSE);
            gTasks[taskId].func = Task_ReturnToChooseCritterAfterText;
            break;
        }
        DetachMail(critter);
        PrintCritterMessage(gText_MailTakenFromCrtr, FALSE);
        gTasks[taskId].func = Task_UpdateHeldItemSprite;
        break;
    case MENU_B_PRESSED:
        PlaySE(SE_SELECT);
        // fallthrough
    case 1:
        gTasks[taskId].func = Task_ReturnToChooseCritterAfterText;
        break;
    }
}

// --- Giving from an item screen or the item PC ---

void CB2_ChooseCritterToGiveItem(void)
{
    MainCallback exitCallback;
    // The exit callback follows the item's pocket, so leaving the party menu leads back to the
    // screen that lists this item.
    switch (ItemId_GetPocket(gSpecialVar_ItemId))
    {
    case POCKET_TM_CASE:
        exitCallback = CB2_ReturnToTMCaseMenu;
        break;
    case POCKET_BERRY_POUCH:
        exitCallback = CB2_ReturnToBerryPouchMenu;
        break;
    default:
        exitCallback = CB2_ReturnToBagMenu;
        break;
    }
    InitPartyMenu(PM_TYPE_FIELD, PM_LAYOUT_SINGLE, PM_ACTION_GIVE_BAG_ITEM, FALSE, MSG_GIVE_TO_WHICH_CRITTER,
                  Task_HandleChooseCritterInput, exitCallback);
    // The later steps of this flow read bagItem and not gSpecialVar_ItemId, so it has to be set
    // before the player can choose a creature.
    gPartyMenu.bagItem = gSpecialVar_ItemId;
}

// Takes from the PC only for PM_ACTION_GIVE_PC_ITEM and from the bag for any other action.
// ReturnGiveItemToBagOrPC has the opposite default, so the two cancel each other out only under
// the bag and PC give actions.
void RemoveItemToGiveFromBag(u16 item)
{
    if (gPartyMenu.action == PM_ACTION_GIVE_PC_ITEM)
        RemovePCItem(item, 1);
    else
        RemoveBagItem(item, 1);
}

void ReturnGiveItemToBagOrPC(u16 item)
{
    if (gPartyMenu.action == PM_ACTION_GIVE_BAG_ITEM)
        AddBagItem(item, 1);
    else
        AddPCItem(item, 1);
}

void DisplayItemMustBeRemovedFirstMessage(u8 taskId)
{
    PrintCritterMessage(gText_RemoveMailBeforeItem, TRUE);
    gTasks[taskId].func = Task_UpdateHeldItemSpriteAndClosePartyMenu;
}

void GiveItemToSelectedCritter(u8 taskId)
{
    if (gPaletteFade.active)
        return;
    Critter *critter = SelectedCritter();
    u16 item = gPartyMenu.bagItem;
    DisplayGaveHeldItemMessage(critter, item, FALSE, 1);
    GiveItemToCritter(critter, item);
    RemoveItemToGiveFromBag(item);
    gTasks[taskId].func = Task_UpdateHeldItemSpriteAndClosePartyMenu;
}

static void GiveItemOrMailToSelectedCritter(u8 taskId)
{
    u16 item = gPartyMenu.bagItem;
    if (!ItemIsMail(item))
    {
        // A plain item is handed to another task, so the give happens on a later frame and waits
        // there for any fade to end.
        gTasks[taskId].func = GiveItemToSelectedCritter;
        return;
    }
    if (!HasFreePartyMailRecord())
    {
        // The mail stays where it is; the player chooses again.
        gTasks[taskId].func = Task_HandleChooseCritterInput;
        return;
    }
    // From here until CB2_WriteMailToGiveCritterFromBag runs, the mail is in neither the bag nor
    // the PC; only bagItem remembers it. The exit callback must therefore be replaced before the
    // menu closes.
    RemoveItemToGiveFromBag(item);
    if (sPartyMenuInternal != nullptr)
        sPartyMenuInternal->exitCallback = CB2_WriteMailToGiveCritterFromBag;
    Task_ClosePartyMenu(taskId);
}

void TryGiveItemOrMailToSelectedCritter(u8 taskId)
{
    sPartyMenuItemId = HeldItem(SelectedCritter());
    // Three cases: an empty-handed creature gets the item at once, one that holds mail is refused
    // because its mail must come off first, and one with any other item leads to the swap
    // question.
    if (sPartyMenuItemId == ITEM_NONE)
        GiveItemOrMailToSelectedCritter(taskId);
    else if (ItemIsMail(sPartyMenuItemId))
        DisplayItemMustBeRemovedFirstMessage(taskId);
    else
    {
        DisplayAlreadyHoldingItemSwitchMessage(SelectedCritter(), sPartyMenuItemId, TRUE);
        gTasks[taskId].func = Task_SwitchItemsFromBagYesNo;
    }
}

static void Task_SwitchItemsFromBagYesNo(u8 taskId)
{
    if (IsPartyMenuTextPrinterActive())
        return;
    PartyMenuDisplayYesNoMenu();
    gTasks[taskId].func = Task_HandleSwitchItemsFromBagYesNoInput;
}

static void Task_HandleSwitchItemsFromBagYesNoInput(u8 taskId)
{
    Critter *critter = SelectedCritter();
    u16 item = gPartyMenu.bagItem;
    switch (Menu_ProcessInputNoWrapClearOnChoose())
    {
    case 0:
        if (ItemIsMail(item) && !HasFreePartyMailRecord())
        {
            // Nothing moves; the player chooses again.
            gTasks[taskId].func = Task_ReturnToChooseCritterAfterText;
            break;
        }
        RemoveItemToGiveFromBag(item);
        // The old item goes to the bag even when the new one came from the item PC. If the bag is
        // full, the new item returns to its own source and nothing has changed.
        if (AddBagItem(sPartyMenuItemId, 1) == FALSE)
        {
            ReturnGiveItemToBagOrPC(item);
            BufferBagFullCantTakeItemMessage(sPartyMenuItemId);
            DisplayPartyMenuMessage(gStringVar4, FALSE);
            gTasks[taskId].func = Task_UpdateHeldItemSpriteAndClosePartyMenu;
            break;
        }
        if (ItemIsMail(item))
        {
            // For a mail the give is left to the exit callback, which also claims the record. Only
            // plain items are given and reported here.
            if (sPartyMenuInternal != nullptr)
                sPartyMenuInternal->exitCallback = CB2_WriteMailToGiveCritterFromBag;
            Task_ClosePartyMenu(taskId);
            break;
        }
        GiveItemToCritter(critter, item);
        DisplaySwitchedHeldItemMessage(item, sPartyMenuItemId, TRUE);
        gTasks[taskId].func = Task_UpdateHeldItemSpriteAndClosePartyMenu;
        break;
    case MENU_B_PRESSED:
        PlaySE(SE_SELECT);
        // fallthrough
    case 1:
        gTasks[taskId].func = Task_UpdateHeldItemSpriteAndClosePartyMenu;
        break;
    }
}

void CB2_WriteMailToGiveCritterFromBag(void)
{
    Critter *critter = SelectedCritter();
    GiveItemToCritter(critter, gPartyMenu.bagItem);
    Mail *mail = MailOf(critter);
    if (mail == nullptr)
    {
        // No record took the mail: it goes back where it came from.
        UndoMailGive(critter, gPartyMenu.bagItem, TRUE);
        SetMainCallback2(gPartyMenu.exitCallback);
        return;
    }
    DoEasyChatScreen(EASY_CHAT_TYPE_MAIL, mail->words, CB2_ReturnToPartyOrBagMenuFromWritingMail);
}

void CB2_ReturnToPartyOrBagMenuFromWritingMail(void)
{
    if (gSpecialVar_Result == FALSE)
    {
        // Giving up on the writing restores everything and leaves for the calling screen directly,
        // without showing the party menu again.
        UndoMailGive(SelectedCritter(), gPartyMenu.bagItem, TRUE);
        SetMainCallback2(gPartyMenu.exitCallback);
        return;
    }
    ReopenPartyMenu(PM_MSG_NONE, Task_DisplayGaveMailFromBagMessage);
}

static void Task_DisplayGaveMailFromBagMessage(u8 taskId)
{
    if (gPaletteFade.active)
        return;
    u16 mail = gPartyMenu.bagItem;
    if (sPartyMenuItemId == ITEM_NONE)
        DisplayGaveHeldItemMessage(SelectedCritter(), mail, FALSE, 1);
    else
        DisplaySwitchedHeldItemMessage(mail, sPartyMenuItemId, FALSE);
    gTasks[taskId].func = Task_UpdateHeldItemSpriteAndClosePartyMenu;
}

void Task_UpdateHeldItemSpriteAndClosePartyMenu(u8 taskId)
{
    if (IsPartyMenuTextPrinterActive())
        return;
    // The icon is redrawn before closing, so a change shows on the menu while it goes away.
    // Refusals and a "no" end here too.
    UpdateSelectedHeldItemSprite();
    Task_ClosePartyMenu(taskId);
}

// --- Stored mail ---

void ChooseCritterToGiveMailFromMailbox(void)
{
    InitPartyMenu(PM_TYPE_FIELD, PM_LAYOUT_SINGLE, PM_ACTION_GIVE_MAILBOX_MAIL, FALSE, MSG_GIVE_TO_WHICH_CRITTER,
                  Task_HandleChooseCritterInput, Mailbox_ReturnToMailListAfterDeposit);
}

void TryGiveMailToSelectedCritter(u8 taskId)
{
    Critter *critter = SelectedCritter();
    // The mailbox's records follow the party's in one array. With the cursor on row 2 and 3
    // entries scrolled off above, the record is 6 + 2 + 3 = 11.
    u32 record = PARTY_MAIL_SLOTS + gPlayerPcMenuManager.cursorPos + gPlayerPcMenuManager.itemsAbove;
    // Stored mail is never swapped: any held item, mail or not, ends the attempt with a message.
    if (HeldItem(critter) != ITEM_NONE)
    {
        PrintCritterMessage(gText_CrtrHoldingItemCantHoldMail, TRUE);
        gTasks[taskId].func = Task_UpdateHeldItemSpriteAndClosePartyMenu;
        return;
    }
    // Only the mailbox's records can be given, and only one that holds mail.
    if (record >= MAIL_COUNT || !ItemIsMail(gSaveBlock1Ptr->mail[record].itemId))
    {
        Task_ClosePartyMenu(taskId);
        return;
    }
    Mail *mail = &gSaveBlock1Ptr->mail[record];
    if (GiveMailToCritter2(critter, mail) == MAIL_SLOT_NONE)
    {
        // No party record is free: the mail stays in the mailbox.
        gTasks[taskId].func = Task_HandleChooseCritterInput;
        return;
    }
    // The mailbox record is cleared only after a party record has taken the mail, so a failed give
    // cannot lose it. The order also matters because mail points at the very record being cleared.
    ClearMailStruct(mail);
    PrintCritterMessage(gText_MailTransferredFromMailbox, TRUE);
    gTasks[taskId].func = Task_UpdateHeldItemSpriteAndClosePartyMenu;
}
