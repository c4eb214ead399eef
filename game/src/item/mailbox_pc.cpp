// The mailbox list of the player's PC: windows opened on demand, the list of
// the PC's mails by sender and its scroll arrows.
#include "item/mailbox_pc.h"

#include <cstring>

#include "critter/move_relearner.h"
#include "gfx/font.h"
#include "gfx/list_menu.h"
#include "gfx/menu.h"
#include "gfx/menu_indicators.h"
#include "gfx/string_util.h"
#include "gfx/text_boxes.h"
#include "gfx/text_printer.h"
#include "gfx/text_window.h"
#include "item/mail_data.h"
#include "system/heap.h"
#include "system/save_blocks.h"
#include "system/sound.h"

// Keeps the windows and the list buffer of the PC's mailbox and turns the stored mails into a list
// menu. MailboxPC_InitBuffers has to succeed first, since it forgets old window ids and allocates
// the entries that MailboxPC_InitListMenu fills. The list then calls back into ItemPrintFunc,
// which looks each sender up in the save by the entry's id. Scroll position, row and mail count
// live in the caller's PlayerPcMenuManager, so the list can be destroyed and rebuilt at the same
// place.
PC_ASSET_DATA(WindowTemplate, sMailboxWindowTemplates, MAILBOX_WINDOWS);
PC_ASSET_DATA(u8, sMailboxTextColor, 3);

#define MAILBOX_ARROWS_TAG 110
#define SHORT_NAME_LENGTH 5
#define LANGUAGE_JAPANESE 1
#define TEXT_SKIP_DRAW 0

u8 sMailboxWindowIds[MAILBOX_WINDOWS];
static ListMenuItem *sMailboxListItems;

static void MoveCursorFunc(s32 itemIndex, bool8 onInit, ListMenu *list);
static void ItemPrintFunc(u8 windowId, u32 itemId, u8 y);
PC_GAME_FUNC(MoveCursorFunc);
PC_GAME_FUNC(ItemPrintFunc);

bool8 MailboxPC_InitBuffers(u8 count)
{
    // The ids are forgotten, not removed, so no mailbox window may still be open here. The byte
    // fill works because each entry is a u8.
    memset(sMailboxWindowIds, WINDOW_NONE, sizeof(sMailboxWindowIds));
    Free(sMailboxListItems);
    // One entry more than there are mails, for the cancel row: 10 mails take 11 entries, with
    // cancel at index 10.
    sMailboxListItems = static_cast<ListMenuItem *>(Alloc(((u32)count + 1) * sizeof(ListMenuItem)));
    return sMailboxListItems != nullptr;
}

bool8 MailboxPC_HasListBuffer(void)
{
    return sMailboxListItems != nullptr;
}

u8 MailboxPC_GetAddWindow(u8 winIdx)
{
    if (winIdx >= MAILBOX_WINDOWS)
        return WINDOW_NONE;
    // Only the first call for an index adds the window and draws its frame; later calls return the
    // id already held.
    if (sMailboxWindowIds[winIdx] == WINDOW_NONE)
    {
        sMailboxWindowIds[winIdx] = (u8)AddWindow(&sMailboxWindowTemplates[winIdx]);
        DrawStdWindowFrame(sMailboxWindowIds[winIdx], FALSE);
    }
    return sMailboxWindowIds[winIdx];
}

u8 MailboxPC_GetWindowId(u8 winIdx)
{
    return winIdx < MAILBOX_WINDOWS ? sMailboxWindowIds[winIdx] : (u8)WINDOW_NONE;
}

void MailboxPC_RemoveWindow(u8 winIdx)
{
    if (winIdx >= MAILBOX_WINDOWS || sMailboxWindowIds[winIdx] == WINDOW_NONE)
        return;
    ClearStdWindowAndFrameToTransparent(sMailboxWindowIds[winIdx], FALSE);
    ClearWindowTilemap(sMailboxWindowIds[winIdx]);
    RemoveWindow(sMailboxWindowIds[winIdx]);
    sMailboxWindowIds[winIdx] = WINDOW_NONE;
}

void MailboxPC_CopySenderName(u8 *dest, u32 index)
{
    dest[0] = EOS;
    // An index past the last slot leaves dest as an empty string. Otherwise dest needs room for
    // PLAYER_NAME_LENGTH characters and the terminator.
    if (PARTY_MAIL_SLOTS + index >= MAIL_COUNT)
        return;
    const Mail *mail = &gSaveBlock1Ptr->mail[PARTY_MAIL_SLOTS + index];
    StringCopyN(dest, mail->playerName, PLAYER_NAME_LENGTH);
    dest[PLAYER_NAME_LENGTH] = EOS;
}

static void ItemPrintFunc(u8 windowId, u32 itemId, u8 y)
{
    // The cancel row carries no mail index, so it must not reach the save lookup; its label comes
    // from the list entry itself.
    if ((s32)itemId < 0 || itemId >= gPlayerPcMenuManager.count)
        return;
    // Room for the name and the codes that lay a short one out.
    u8 name[PLAYER_NAME_LENGTH + 8];
    MailboxPC_CopySenderName(name, itemId);
    if (StringLength(name) <= SHORT_NAME_LENGTH)
        ConvertInternationalString(name, LANGUAGE_JAPANESE);
    AddTextPrinterParameterized4(windowId, FONT_NORMAL, 8, y, 0, 0, sMailboxTextColor, TEXT_SKIP_DRAW, name);
}

static void MoveCursorFunc(s32 itemIndex, bool8 onInit, ListMenu *list)
{
    (void)itemIndex;
    (void)list;
    if (onInit != TRUE)
        PlaySE(SE_SELECT);
}

u8 MailboxPC_InitListMenu(PlayerPcMenuManager *mgr)
{
    if (sMailboxListItems == nullptr)
        return TASK_NONE;
    u16 i;
    // Mail entries have no text, only their index as id. That index is what the list reports when
    // a row is chosen, and i ends on the slot for cancel.
    for (i = 0; i < mgr->count; i++)
        sMailboxListItems[i] = {0, i};
    sMailboxListItems[i] = {PcAddrOf(gZovuVuzevizText_Cancel), LIST_CANCEL};

    ListMenuTemplate &t = gMultiuseListMenuTemplate;
    // The template is a shared global, so it is cleared before filling to drop settings left by
    // another list.
    t = ListMenuTemplate{};
    t.items = PcAddrOf(sMailboxListItems);
    t.moveCursorFunc = PcAddrOf(reinterpret_cast<const void *>(&MoveCursorFunc));
    t.itemPrintFunc = PcAddrOf(reinterpret_cast<const void *>(&ItemPrintFunc));
    t.totalItems = (u16)(mgr->count + 1);
    t.maxShowed = MAILBOX_ROWS_MAX;
    t.windowId = MailboxPC_GetAddWindow(MAILBOX_WIN_LIST);
    t.header_X = 0;
    t.item_X = GetMenuCursorDimensionByFont(FONT_NORMAL, 0);
    t.cursor_X = 0;
    t.upText_Y = 10;
    t.cursorPal = 2;
    t.fillValue = 1;
    t.cursorShadowPal = 3;
    t.lettersSpacing = 0;
    t.itemVerticalPadding = 2;
    t.scrollMultiple = LIST_NO_MULTIPLE_SCROLL;
    t.fontId = FONT_NORMAL;
    t.cursorKind = LIST_CURSOR_ARROW;
    return ListMenuInit(&t, mgr->cursorPos, mgr->itemsAbove);
}

void MailboxPC_AddScrollIndicatorArrows(PlayerPcMenuManager *mgr)
{
    // The limit is the furthest scroll offset: 10 mails and 8 rows give 10 - 8 + 1 = 3. pageItems
    // must be current, and the arrows follow cursorPos through its address.
    mgr->scrollIndicatorId =
        AddScrollIndicatorArrowPairParameterized(SCROLL_ARROW_UP, 194, 12, 148, mgr->count - mgr->pageItems + 1,
                                                 MAILBOX_ARROWS_TAG, MAILBOX_ARROWS_TAG, &mgr->cursorPos);
}

void MailboxPC_DestroyListMenuBuffer(void)
{
    Free(sMailboxListItems);
    sMailboxListItems = nullptr;
}
