// List menus: creation, per-frame input, selection steps and scrolling,
// printing of rows and the cursor, template fields by number, the
// mystery-gift list wrapper, the colour override, and the menu info and
// creature icons drawn into list windows.
#include "gfx/list_menu.h"

#include <cstring>

#include "gfx/menu.h"
#include "gfx/menu_indicators.h"
#include "gfx/palette.h"
#include "gfx/task.h"
#include "gfx/text_boxes.h"
#include "gfx/text_window.h"
#include "party/critter_icons.h"
#include "system/main.h"
#include "system/save_blocks.h"
#include "system/sound.h"
#include "vnt/io_reg.h"

// Runs scrolling lists whose whole state sits in the data words of a task, so the task id is the
// list's handle. Creation copies the template, limits the start position and draws the rows; after
// that the caller polls ListMenu_ProcessInput each frame and finally calls DestroyListMenuTask.
// The selected item is cursorPos, the first visible item, plus itemsAbove, the cursor's row. A
// move changes these two numbers first, then shifts the window's pixels and prints only the rows
// that came into view. DoMysteryGiftListMenu wraps the same steps together with a window of its
// own.
PC_ASSET_DATA(MoveMenuInfoIcon, sMenuInfoIcons, MENU_INFO_ICON_COUNT);
// Half a byte for each pixel of the square sheet, as the pixels are 4-bit.
PC_ASSET_DATA(u8, gMenuInfoElements_Gfx, MENU_INFO_SHEET_SIZE *MENU_INFO_SHEET_SIZE / 2);
PC_ASSET_DATA(u16, gMenuInfoElements1_Pal, 16);
PC_ASSET_DATA(u16, gMenuInfoElements2_Pal, 16);

// Shared by all lists and good for one string: ListMenuPrint switches it off after using it, and
// creating a list resets it.
ListMenuOverride gListMenuOverride;
ListMenuTemplate gMultiuseListMenuTemplate;
MysteryGiftLinkMenuStruct sMysteryGiftLinkMenu;

PC_GAME_FUNC(ListMenuDefaultCursorMoveFunc);

#define TEXT_INSTANT -1   // speed 0xFF: drawn at once, not copied

// ListAt casts a task's data words straight to a ListMenu, so the struct must fit in them and the
// words must be aligned for it. Adding fields to ListMenu can break the first check.
static_assert(sizeof(ListMenu) <= sizeof(gTasks[0].data));
static_assert(offsetof(Task, data) % alignof(ListMenu) == 0);

// The task is only storage for the list; all work happens when the caller calls in.
void ListMenuDummyTask(u8 taskId)
{
    (void)taskId;
}

// The list kept in a task's data words; null for an id outside the pool.
static ListMenu *ListAt(u8 taskId)
{
    // Only the range is checked. An id of a task that holds something else would have its data
    // read as a list, so callers must pass an id that ListMenuInit or ListMenuInitInRect returned
    // and that is still alive.
    if (taskId >= NUM_TASKS)
        return nullptr;
    return reinterpret_cast<ListMenu *>(gTasks[taskId].data);
}

// Item i of the list when it lies inside the item array's place; null for
// an index beyond totalItems or an array that names no place of that size.
static const ListMenuItem *ItemAt(const ListMenu *list, u32 i)
{
    if (i >= list->template_.totalItems)
        return nullptr;
    // The size asked for covers items 0 to i, so that item i itself lies fully inside the checked
    // span.
    const ListMenuItem *items =
        static_cast<const ListMenuItem *>(PcPtrAtChecked(list->template_.items, (i + 1) * sizeof(ListMenuItem)));
    return items != nullptr ? &items[i] : nullptr;
}

// An index without an item counts as no header, so the loops that skip headers stop there.
static bool IsHeader(const ListMenu *list, u32 i)
{
    const ListMenuItem *item = ItemAt(list, i);
    return item != nullptr && item->index == LIST_HEADER;
}

static u8 RowHeight(const ListMenu *list)
{
    return (u8)(GetFontAttribute(list->template_.fontId, FONTATTR_MAX_LETTER_HEIGHT) +
                list->template_.itemVerticalPadding);
}

// The result is cut to 8 bits. With rows 16 high and upText_Y 1, row 3 starts at 49.
static u8 RowY(const ListMenu *list, u32 row)
{
    return (u8)(row * RowHeight(list) + list->template_.upText_Y);
}

static void CallMoveCursorFunc(ListMenu *list, bool8 onInit)
{
    ListMenuMoveCursorFunc fn = PcGameFuncAs<ListMenuMoveCursorFunc>(list->template_.moveCursorFunc);
    // The callback gets the item's own index value, not its place in the array. An empty list has
    // no such item, so the callback isn't called.
    const ListMenuItem *item = ItemAt(list, list->cursorPos + list->itemsAbove);
    if (fn != nullptr && item != nullptr)
        fn(item->index, onInit, list);
}

static void ListMenuPrint(ListMenu *list, const u8 *text, u8 x, u8 y)
{
    // Leaving here keeps a pending override switched on for the next string that is printed.
    if (text == nullptr)
        return;
    u8 colors[3];
    if (gListMenuOverride.enabled)
    {
        colors[0] = gListMenuOverride.fillValue;
        colors[1] = gListMenuOverride.cursorPal;
        colors[2] = gListMenuOverride.cursorShadowPal;
        AddTextPrinterParameterized4(list->template_.windowId, gListMenuOverride.fontId, x, y,
                                     gListMenuOverride.lettersSpacing, 0, colors, TEXT_INSTANT, text);
        // Switched off after one string, so an override colours a single label and later ones
        // return to the template.
        gListMenuOverride.enabled = FALSE;
    }
    else
    {
        colors[0] = list->template_.fillValue;
        colors[1] = list->template_.cursorPal;
        colors[2] = list->template_.cursorShadowPal;
        AddTextPrinterParameterized4(list->template_.windowId, list->template_.fontId, x, y,
                                     list->template_.lettersSpacing, 0, colors, TEXT_INSTANT, text);
    }
}

// Prints count items from startIndex on, the first of them at row firstRow. Nothing is erased
// here, so callers must clear or scroll the area beforehand.
static void ListMenuPrintEntries(ListMenu *list, u32 startIndex, u32 firstRow, u32 count)
{
    for (u32 i = 0; i < count; i++)
    {
        const ListMenuItem *item = ItemAt(list, startIndex + i);
        if (item == nullptr)
            continue;
        u8 y = RowY(list, firstRow + i);
        // The callback runs before the label is printed, so a colour override it sets applies to
        // this very row.
        ListMenuItemPrintFunc printFunc = PcGameFuncAs<ListMenuItemPrintFunc>(list->template_.itemPrintFunc);
        if (printFunc != nullptr)
            printFunc(list->template_.windowId, (u32)item->index, y);
        u8 x = item->index == LIST_HEADER ? list->template_.header_X : list->template_.item_X;
        ListMenuPrint(list, static_cast<const u8 *>(PcPtrAt(item->label)), x, y);
    }
}

static u8 ListMenuAddCursorObject(ListMenu *list, u32 cursorKind)
{
    CursorStruct cursor;
    // A temporary position: ListMenuDrawCursor moves the object right after creating it.
    cursor.left = 0;
    cursor.top = 160;
    // Two pixels more than the window's width, and likewise for the height; the outline is placed
    // one pixel up and left, which leaves a margin of one pixel on each side. A window 10 tiles
    // wide gives 82.
    cursor.rowWidth = (u16)(GetWindowAttribute(list->template_.windowId, WINDOW_WIDTH) * 8 + 2);
    cursor.rowHeight = (u16)(GetFontAttribute(list->template_.fontId, FONTATTR_MAX_LETTER_HEIGHT) + 2);
    cursor.tileTag = 0x4000;
    cursor.palTag = SPRITE_TAG_NONE;
    cursor.palNum = 15;
    return ListMenuAddCursorObjectInternal(&cursor, cursorKind);
}

static void ListMenuDrawCursor(ListMenu *list)
{
    u8 y = RowY(list, list->itemsAbove);
    u8 windowId = list->template_.windowId;
    // Cursor objects are placed on the screen rather than in the window, so the window's tile
    // position is turned into pixels and added. The printed arrow needs only window coordinates.
    u32 left = GetWindowAttribute(windowId, WINDOW_TILEMAP_LEFT) * 8;
    u32 top = GetWindowAttribute(windowId, WINDOW_TILEMAP_TOP) * 8;
    switch (list->template_.cursorKind)
    {
    case LIST_CURSOR_ARROW:
        ListMenuPrint(list, gText_SelectorArrow2, list->template_.cursor_X, y);
        break;
    case LIST_CURSOR_NONE:
        break;
    case LIST_CURSOR_OUTLINE:
        // The object is made at the first draw and reused later. If none could be made, taskId
        // remains TASK_NONE, the move is skipped and the next draw tries again.
        if (list->taskId == TASK_NONE)
            list->taskId = ListMenuAddCursorObject(list, CURSOR_KIND_RED_OUTLINE);
        if (list->taskId != TASK_NONE)
            ListMenuUpdateCursorObject(list->taskId, (u16)(left - 1), (u16)(top + y - 1), CURSOR_KIND_RED_OUTLINE);
        break;
    case LIST_CURSOR_RED_ARROW:
        if (list->taskId == TASK_NONE)
            list->taskId = ListMenuAddCursorObject(list, CURSOR_KIND_RED_ARROW);
        if (list->taskId != TASK_NONE)
            ListMenuUpdateCursorObject(list->taskId, (u16)(list->template_.cursor_X + left), (u16)(top + y),
                                       CURSOR_KIND_RED_ARROW);
        break;
    }
}

static void ListMenuErasePrintedCursor(ListMenu *list, u16 row)
{
    // Only the arrow is printed into the window's pixels. The other cursors are objects that
    // simply move and leave nothing to erase.
    if (list->template_.cursorKind != LIST_CURSOR_ARROW)
        return;
    u8 fontId = list->template_.fontId;
    FillWindowPixelRect(list->template_.windowId, PIXEL_FILL(list->template_.fillValue), list->template_.cursor_X,
                        RowY(list, row), GetMenuCursorDimensionByFont(fontId, 0),
                        GetMenuCursorDimensionByFont(fontId, 1));
}

static void FillListWindow(const ListMenu *list)
{
    FillWindowPixelBuffer(list->template_.windowId, PIXEL_FILL(list->template_.fillValue));
}

// Shortens the visible rows to the items and keeps the start inside the list.
static void ClampList(ListMenu *list)
{
    ListMenuTemplate &t = list->template_;
    // Has to come first: with maxShowed no larger than totalItems, the subtraction further down
    // can't go negative. With 3 items and 5 rows, maxShowed becomes 3.
    if (t.totalItems < t.maxShowed)
        t.maxShowed = t.totalItems;
    if (t.maxShowed == 0)
    {
        list->cursorPos = 0;
        list->itemsAbove = 0;
        return;
    }
    if (list->itemsAbove >= t.maxShowed)
        list->itemsAbove = (u16)(t.maxShowed - 1);
    // The last page must stay full: 10 items with 4 rows allow a start of at most 6.
    if (list->cursorPos > t.totalItems - t.maxShowed)
        list->cursorPos = (u16)(t.totalItems - t.maxShowed);
}

static u8 ListMenuInitInternal(const ListMenuTemplate *listMenuTemplate, u16 cursorPos, u16 itemsAbove)
{
    if (listMenuTemplate == nullptr)
        return TASK_NONE;
    u8 taskId = CreateTask(ListMenuDummyTask, 0);
    if (taskId == TASK_NONE)
        return TASK_NONE;
    ListMenu *list = ListAt(taskId);
    memset(list, 0, sizeof(*list));
    // The template is copied, so the caller may reuse its own afterwards. Its items field is not a
    // copy of the items, though, and these must outlive the list.
    list->template_ = *listMenuTemplate;
    list->cursorPos = cursorPos;
    list->itemsAbove = itemsAbove;
    list->taskId = TASK_NONE;

    // Font and spacing are taken over here because ListMenuOverrideSetColors sets colours only.
    // They belong to the list created last.
    gListMenuOverride.fontId = list->template_.fontId;
    gListMenuOverride.cursorPal = list->template_.cursorPal;
    gListMenuOverride.fillValue = list->template_.fillValue;
    gListMenuOverride.cursorShadowPal = list->template_.cursorShadowPal;
    gListMenuOverride.lettersSpacing = list->template_.lettersSpacing;
    gListMenuOverride.enabled = FALSE;

    ClampList(list);
    FillListWindow(list);
    ListMenuPrintEntries(list, list->cursorPos, 0, list->template_.maxShowed);
    if (list->template_.totalItems != 0)
        ListMenuDrawCursor(list);
    // TRUE marks the first call, so that a callback can stay silent while the list opens.
    CallMoveCursorFunc(list, TRUE);
    return taskId;
}

u8 ListMenuInit(const ListMenuTemplate *listMenuTemplate, u16 cursorPos, u16 itemsAbove)
{
    u8 taskId = ListMenuInitInternal(listMenuTemplate, cursorPos, itemsAbove);
    if (taskId == TASK_NONE)
        return TASK_NONE;
    // Sets up the tilemap, but only the window's pixels are copied to video memory here; the
    // caller still has to copy the map, as DoMysteryGiftListMenu does.
    PutWindowTilemap(listMenuTemplate->windowId);
    CopyWindowToVram(listMenuTemplate->windowId, COPYWIN_GFX);
    return taskId;
}

u8 ListMenuInitInRect(const ListMenuTemplate *listMenuTemplate, const ListMenuWindowRect *rect, u16 cursorPos,
                      u16 itemsAbove)
{
    u8 taskId = ListMenuInitInternal(listMenuTemplate, cursorPos, itemsAbove);
    if (taskId == TASK_NONE)
        return TASK_NONE;
    // The array must end with an entry whose palNum is 0xFF. With a null rect no tilemap is
    // written at all.
    for (; rect != nullptr && rect->palNum != 0xFF; rect++)
        PutWindowRectTilemapOverridePalette(listMenuTemplate->windowId, rect->x, rect->y, rect->width,
                                            rect->height, rect->palNum);
    CopyWindowToVram(listMenuTemplate->windowId, COPYWIN_GFX);
    return taskId;
}

// One step of the selection: 0 nothing moved, 1 the cursor moved inside the
// window, 2 the list scrolled by one item.
static u8 ListMenuUpdateSelectedRowIndexAndScrollOffset(ListMenu *list, bool8 movingDown)
{
    u16 maxShowed = list->template_.maxShowed;
    u16 cursorPos = list->cursorPos;
    u16 itemsAbove = list->itemsAbove;
    if (maxShowed == 0)
        return 0;
    if (!movingDown)
    {
        // Moving up, the cursor climbs to this row and then the list scrolls under it. For 7 rows
        // it is 2, while the limit for moving down is 4, so the cursor travels between them when
        // the direction changes.
        u16 threshold = maxShowed == 1 ? 0 : (u16)(maxShowed / 2 - 1);
        if (cursorPos == 0)
        {
            // At the top nothing can scroll, so the cursor walks the remaining rows, passing over
            // headers. The local copy is stored only when a selectable row is found; if only
            // headers are left, the list stays unchanged.
            while (itemsAbove != 0)
            {
                itemsAbove--;
                if (!IsHeader(list, cursorPos + itemsAbove))
                {
                    list->itemsAbove = itemsAbove;
                    return 1;
                }
            }
            return 0;
        }
        while (itemsAbove > threshold)
        {
            itemsAbove--;
            if (!IsHeader(list, cursorPos + itemsAbove))
            {
                list->itemsAbove = itemsAbove;
                return 1;
            }
        }
        list->itemsAbove = threshold;
        // The item scrolled to may be a header; ListMenuChangeSelection checks that and steps
        // again.
        list->cursorPos = (u16)(cursorPos - 1);
        return 2;
    }

    u16 threshold = maxShowed == 1 ? 0 : (u16)(maxShowed / 2 + maxShowed % 2);
    // Down mirrors up while items remain below the window. With 10 items and 7 rows from the top,
    // four presses bring the cursor to row 4, the next three scroll, and the last two move it to
    // row 6.
    if ((u32)cursorPos + maxShowed < list->template_.totalItems)
    {
        while (itemsAbove < threshold)
        {
            itemsAbove++;
            if (!IsHeader(list, cursorPos + itemsAbove))
            {
                list->itemsAbove = itemsAbove;
                return 1;
            }
        }
        list->itemsAbove = threshold;
        list->cursorPos = (u16)(cursorPos + 1);
        return 2;
    }
    while (itemsAbove + 1 < maxShowed)
    {
        itemsAbove++;
        if (!IsHeader(list, cursorPos + itemsAbove))
        {
            list->itemsAbove = itemsAbove;
            return 1;
        }
    }
    return 0;
}

static void ListMenuScroll(ListMenu *list, u32 count, bool8 movingDown)
{
    const ListMenuTemplate &t = list->template_;
    u32 distance = count * RowHeight(list);
    // The scroll distance is passed as 8 bits, and a jump of a full page leaves no row worth
    // keeping; both cases redraw everything. Rows 20 high moved by 13 would need 260 pixels.
    if (count >= t.maxShowed || distance > 0xFF)
    {
        FillListWindow(list);
        ListMenuPrintEntries(list, list->cursorPos, 0, t.maxShowed);
        return;
    }
    u8 fill = PIXEL_FILL(t.fillValue);
    u16 width = (u16)(GetWindowAttribute(t.windowId, WINDOW_WIDTH) * 8);
    u16 height = (u16)(GetWindowAttribute(t.windowId, WINDOW_HEIGHT) * 8);
    if (movingDown)
    {
        ScrollWindow(t.windowId, 0, (u8)distance, fill);
        // cursorPos is already the new start. With 8 rows and count 2, the two new items go to
        // rows 6 and 7.
        ListMenuPrintEntries(list, list->cursorPos + t.maxShowed - count, t.maxShowed - count, count);
        // Scrolling pushes part of the old text into the strip above the first row, where no row
        // is printed, so it is cleared here. The upward branch does the same below the last row.
        FillWindowPixelRect(t.windowId, fill, 0, 0, width, t.upText_Y);
    }
    else
    {
        ScrollWindow(t.windowId, 1, (u8)distance, fill);
        ListMenuPrintEntries(list, list->cursorPos, 0, count);
        u32 y = (u32)t.maxShowed * RowHeight(list) + t.upText_Y;
        if (y < height)
            FillWindowPixelRect(t.windowId, fill, 0, (u16)y, width, (u16)(height - y));
    }
}

static bool8 ListMenuChangeSelection(ListMenu *list, bool8 updateCursorAndCallCallback, u8 count,
                                     bool8 movingDown)
{
    // TRUE means the selection could not move, FALSE that it did; without
    // updateCursorAndCallCallback the answer is always FALSE.
    if (count == 0)
        return updateCursorAndCallCallback ? TRUE : FALSE;
    // Kept because the steps below overwrite itemsAbove, and the old arrow must be erased from the
    // row where it was drawn.
    u16 oldRow = list->itemsAbove;
    u8 selectionChange = 0;
    u32 scrolled = 0;
    for (u32 i = 0; i < count; i++)
    {
        u8 result;
        // A scroll that lands on a header repeats within the same step, so one key press may
        // scroll several items. scrolled counts them all for ListMenuScroll.
        do
        {
            result = ListMenuUpdateSelectedRowIndexAndScrollOffset(list, movingDown);
            // Collects the results as bits: 1 means only the cursor moved, 2 or 3 that the list
            // scrolled at least once.
            selectionChange |= result;
            if (result != 2)
                break;
            scrolled++;
        } while (IsHeader(list, list->cursorPos + list->itemsAbove));
    }
    // Stops before any drawing, which lets ListMenuTestInput try a move without touching the
    // window.
    if (!updateCursorAndCallCallback)
        return FALSE;
    if (selectionChange == 0)
        return TRUE;
    // Erased before the scroll, or the old arrow would be shifted along with the text.
    ListMenuErasePrintedCursor(list, oldRow);
    if (selectionChange != 1)
        ListMenuScroll(list, scrolled, movingDown);
    ListMenuDrawCursor(list);
    CallMoveCursorFunc(list, FALSE);
    CopyWindowToVram(list->template_.windowId, COPYWIN_GFX);
    return FALSE;
}

// Called once per frame. It returns the chosen item's index value, LIST_CANCEL for B, and
// LIST_NOTHING_CHOSEN otherwise, also when the cursor moved; movement is reported through the move
// callback. A is tested before B, and B works on an empty list too.
s32 ListMenu_ProcessInput(u8 listTaskId)
{
    ListMenu *list = ListAt(listTaskId);
    if (list == nullptr)
        return LIST_NOTHING_CHOSEN;
    if (gMain.newKeys & A_BUTTON)
    {
        const ListMenuItem *item = ItemAt(list, list->cursorPos + list->itemsAbove);
        return item != nullptr ? item->index : LIST_NOTHING_CHOSEN;
    }
    if (gMain.newKeys & B_BUTTON)
        return LIST_CANCEL;
    if (list->template_.totalItems == 0)
        return LIST_NOTHING_CHOSEN;
    // The step count is 8 bits wide, so a page is limited to 255 rows.
    u8 page = (u8)(list->template_.maxShowed > 0xFF ? 0xFF : list->template_.maxShowed);
    // Movement also follows held keys, while A and B above react only to a new press.
    u16 keys = gMain.newAndRepeatedKeys;
    if (keys & DPAD_UP)
        ListMenuChangeSelection(list, TRUE, 1, FALSE);
    else if (keys & DPAD_DOWN)
        ListMenuChangeSelection(list, TRUE, 1, TRUE);
    else if (list->template_.scrollMultiple == LIST_MULTIPLE_SCROLL_DPAD)
    {
        if (keys & DPAD_LEFT)
            ListMenuChangeSelection(list, TRUE, page, FALSE);
        else if (keys & DPAD_RIGHT)
            ListMenuChangeSelection(list, TRUE, page, TRUE);
    }
    else if (list->template_.scrollMultiple == LIST_MULTIPLE_SCROLL_L_R &&
             gSaveBlock2Ptr->optionsButtonMode == OPTIONS_BUTTON_MODE_LR)
    {
        // The shoulder buttons turn pages only when the player's button mode allows it, so they
        // stay free for other uses in the remaining modes.
        if (keys & L_BUTTON)
            ListMenuChangeSelection(list, TRUE, page, FALSE);
        else if (keys & R_BUTTON)
            ListMenuChangeSelection(list, TRUE, page, TRUE);
    }
    return LIST_NOTHING_CHOSEN;
}

void DestroyListMenuTask(u8 listTaskId, u16 *cursorPos, u16 *itemsAbove)
{
    ListMenu *list = ListAt(listTaskId);
    if (list == nullptr)
        return;
    // The position is handed out before the task is freed, so the caller can open the list again
    // at the same place. The window itself is neither cleared nor removed.
    if (cursorPos != nullptr)
        *cursorPos = list->cursorPos;
    if (itemsAbove != nullptr)
        *itemsAbove = list->itemsAbove;
    // Subtracting 2 turns the template's cursor kind into the kind the object functions use.
    if (list->taskId != TASK_NONE)
        ListMenuRemoveCursorObject(list->taskId, list->template_.cursorKind - 2u);
    list->taskId = TASK_NONE;
    DestroyTask(listTaskId);
}

// Draws from the stored state, for example after ChangeListMenuPals or ListMenuSetTemplateField,
// which change values only. The move callback isn't called.
void RedrawListMenu(u8 listTaskId)
{
    ListMenu *list = ListAt(listTaskId);
    if (list == nullptr)
        return;
    FillListWindow(list);
    ListMenuPrintEntries(list, list->cursorPos, 0, list->template_.maxShowed);
    if (list->template_.totalItems != 0)
        ListMenuDrawCursor(list);
    CopyWindowToVram(list->template_.windowId, COPYWIN_GFX);
}

void ChangeListMenuPals(u8 listTaskId, u8 cursorPal, u8 fillValue, u8 cursorShadowPal)
{
    ListMenu *list = ListAt(listTaskId);
    if (list == nullptr)
        return;
    // The colours are kept to 4 bits. Rows already on screen keep their old ones until they are
    // printed again.
    list->template_.cursorPal = cursorPal & 15;
    list->template_.fillValue = fillValue & 15;
    list->template_.cursorShadowPal = cursorShadowPal & 15;
}

void ChangeListMenuCoords(u8 listTaskId, u8 x, u8 y)
{
    ListMenu *list = ListAt(listTaskId);
    if (list == nullptr)
        return;
    // Changes the window's stored position only; no tilemap is written here.
    SetWindowAttribute(list->template_.windowId, WINDOW_TILEMAP_LEFT, x);
    SetWindowAttribute(list->template_.windowId, WINDOW_TILEMAP_TOP, y);
}

s32 ListMenuTestInput(ListMenuTemplate *template_, u32 cursorPos, u32 itemsAbove, u16 keys, u16 *newCursorPos,
                      u16 *newItemsAbove)
{
    if (template_ == nullptr)
        return LIST_NOTHING_CHOSEN;
    // Works on a local copy, so neither the template nor any window changes. The result comes back
    // only through the two pointers; the return value is the same in every case.
    ListMenu list = {};
    list.template_ = *template_;
    list.cursorPos = (u16)cursorPos;
    list.itemsAbove = (u16)itemsAbove;
    list.taskId = TASK_NONE;
    ClampList(&list);
    // Compared for equality, so Up or Down held together with another key moves nothing.
    if (keys == DPAD_UP)
        ListMenuChangeSelection(&list, FALSE, 1, FALSE);
    if (keys == DPAD_DOWN)
        ListMenuChangeSelection(&list, FALSE, 1, TRUE);
    if (newCursorPos != nullptr)
        *newCursorPos = list.cursorPos;
    if (newItemsAbove != nullptr)
        *newItemsAbove = list.itemsAbove;
    return LIST_NOTHING_CHOSEN;
}

void ListMenuGetCurrentItemArrayId(u8 listTaskId, u16 *arrayId)
{
    ListMenu *list = ListAt(listTaskId);
    // This is the place in the item array, which can differ from the index value that
    // ListMenu_ProcessInput returns.
    if (list != nullptr && arrayId != nullptr)
        *arrayId = (u16)(list->cursorPos + list->itemsAbove);
}

void ListMenuGetScrollAndRow(u8 listTaskId, u16 *cursorPos, u16 *itemsAbove)
{
    ListMenu *list = ListAt(listTaskId);
    if (list == nullptr)
        return;
    if (cursorPos != nullptr)
        *cursorPos = list->cursorPos;
    if (itemsAbove != nullptr)
        *itemsAbove = list->itemsAbove;
}

u16 ListMenuGetYCoordForPrintingArrowCursor(u8 listTaskId)
{
    ListMenu *list = ListAt(listTaskId);
    if (list == nullptr)
        return 0;
    // The same sum as RowY but returned in 16 bits, so positions beyond 255 aren't cut.
    return (u16)(list->itemsAbove * RowHeight(list) + list->template_.upText_Y);
}

s32 ListMenuGetTemplateField(u8 taskId, u8 field)
{
    ListMenu *list = ListAt(taskId);
    // -1 stands for a bad task id as well as an unknown field.
    if (list == nullptr)
        return -1;
    const ListMenuTemplate &t = list->template_;
    switch (field)
    {
    case LISTFIELD_MOVECURSORFUNC:
    case LISTFIELD_MOVECURSORFUNC2: return (s32)t.moveCursorFunc;
    case LISTFIELD_TOTALITEMS: return t.totalItems;
    case LISTFIELD_MAXSHOWED: return t.maxShowed;
    case LISTFIELD_WINDOWID: return t.windowId;
    case LISTFIELD_HEADERX: return t.header_X;
    case LISTFIELD_ITEMX: return t.item_X;
    case LISTFIELD_CURSORX: return t.cursor_X;
    case LISTFIELD_UPTEXTY: return t.upText_Y;
    case LISTFIELD_CURSORPAL: return t.cursorPal;
    case LISTFIELD_FILLVALUE: return t.fillValue;
    case LISTFIELD_CURSORSHADOWPAL: return t.cursorShadowPal;
    case LISTFIELD_LETTERSPACING: return t.lettersSpacing;
    case LISTFIELD_ITEMVERTICALPADDING: return t.itemVerticalPadding;
    case LISTFIELD_SCROLLMULTIPLE: return t.scrollMultiple;
    case LISTFIELD_FONTID: return t.fontId;
    case LISTFIELD_CURSORKIND: return t.cursorKind;
    default: return -1;
    }
}

void ListMenuSetTemplateField(u8 taskId, u8 field, s32 value)
{
    ListMenu *list = ListAt(taskId);
    if (list == nullptr)
        return;
    ListMenuTemplate &t = list->template_;
    // Values are cut to the width of their field without notice: a letter spacing of 9 is stored
    // as 1. Nothing is redrawn and the position isn't limited again, so a caller that changes the
    // item or row count must keep the two in step.
    u32 v = (u32)value;
    switch (field)
    {
    case LISTFIELD_MOVECURSORFUNC:
    case LISTFIELD_MOVECURSORFUNC2: t.moveCursorFunc = v; break;
    case LISTFIELD_TOTALITEMS: t.totalItems = (u16)v; break;
    case LISTFIELD_MAXSHOWED: t.maxShowed = (u16)v; break;
    case LISTFIELD_WINDOWID: t.windowId = (u8)v; break;
    case LISTFIELD_HEADERX: t.header_X = (u8)v; break;
    case LISTFIELD_ITEMX: t.item_X = (u8)v; break;
    case LISTFIELD_CURSORX: t.cursor_X = (u8)v; break;
    case LISTFIELD_UPTEXTY: t.upText_Y = v & 15; break;
    case LISTFIELD_CURSORPAL: t.cursorPal = v & 15; break;
    case LISTFIELD_FILLVALUE: t.fillValue = v & 15; break;
    case LISTFIELD_CURSORSHADOWPAL: t.cursorShadowPal = v & 15; break;
    case LISTFIELD_LETTERSPACING: t.lettersSpacing = v & 7; break;
    case LISTFIELD_ITEMVERTICALPADDING: t.itemVerticalPadding = v & 7; break;
    case LISTFIELD_SCROLLMULTIPLE: t.scrollMultiple = v & 3; break;
    case LISTFIELD_FONTID: t.fontId = v & 63; break;
    case LISTFIELD_CURSORKIND: t.cursorKind = v & 3; break;
    default: break;
    }
}

void ListMenuOverrideSetColors(u8 cursorPal, u8 fillValue, u8 cursorShadowPal)
{
    gListMenuOverride.cursorPal = cursorPal & 15;
    gListMenuOverride.fillValue = fillValue & 15;
    gListMenuOverride.cursorShadowPal = cursorShadowPal & 15;
    // Stays on until the next string a list prints, whichever list that is.
    gListMenuOverride.enabled = TRUE;
}

void ListMenuDefaultCursorMoveFunc(s32 itemIndex, bool8 onInit, ListMenu *list)
{
    (void)itemIndex;
    (void)list;
    if (!onInit)
        PlaySE(SE_SELECT);
}

// Call it every frame with the same frameStyle: state 0 opens the window and list, state 1 takes
// input, state 2 cleans up and returns the choice. Until then the result is LIST_NOTHING_CHOSEN.
// Stop calling once another value arrives, because the state is back at 0 and a further call would
// open a new menu.
u32 DoMysteryGiftListMenu(const WindowTemplate *windowTemplate, const ListMenuTemplate *listMenuTemplate,
                          u8 frameStyle, u16 tileNum, u16 palOffset)
{
    MysteryGiftLinkMenuStruct &menu = sMysteryGiftLinkMenu;
    switch (menu.state)
    {
    case 0:
        if (windowTemplate == nullptr || listMenuTemplate == nullptr)
            return (u32)LIST_NOTHING_CHOSEN;
        menu.windowId = (u8)AddWindow(windowTemplate);
        if (menu.windowId == WINDOW_NONE)
            return (u32)LIST_NOTHING_CHOSEN;
        if (frameStyle == 2)
            LoadUserWindowGfx(menu.windowId, tileNum, (u8)palOffset);
        // The border function takes a palette number where the loader above takes a colour offset,
        // hence the division: offset 0xE0 is palette 14.
        if (frameStyle == 1 || frameStyle == 2)
            DrawTextBorderOuter(menu.windowId, tileNum, (u8)(palOffset / 16));
        // A copy, so that the new window's id can be filled in without changing the caller's
        // template.
        gMultiuseListMenuTemplate = *listMenuTemplate;
        gMultiuseListMenuTemplate.windowId = menu.windowId;
        menu.listTaskId = ListMenuInit(&gMultiuseListMenuTemplate, 0, 0);
        if (menu.listTaskId == TASK_NONE)
        {
            // No task to hold the list: nothing stays behind, the next call
            // tries again.
            ClearWindowTilemap(menu.windowId);
            RemoveWindow(menu.windowId);
            return (u32)LIST_NOTHING_CHOSEN;
        }
        CopyWindowToVram(menu.windowId, COPYWIN_MAP);
        menu.state = 1;
        break;
    case 1:
        menu.currItemId = ListMenu_ProcessInput(menu.listTaskId);
        if ((gMain.newKeys & A_BUTTON) && menu.currItemId != LIST_NOTHING_CHOSEN)
            menu.state = 2;
        // Comes after the A check, so pressing both in the same frame cancels.
        if (gMain.newKeys & B_BUTTON)
        {
            menu.currItemId = LIST_CANCEL;
            menu.state = 2;
        }
        if (menu.state == 2)
        {
            // The menu disappears in the frame of the choice; the task and window are freed on the
            // next call, so the window id is still valid here.
            if (frameStyle == 0)
                ClearWindowTilemap(menu.windowId);
            else if (frameStyle == 1 || frameStyle == 2)
                ClearStdWindowAndFrame(menu.windowId, FALSE);
            CopyWindowToVram(menu.windowId, COPYWIN_MAP);
        }
        break;
    case 2:
    default:
        DestroyListMenuTask(menu.listTaskId, nullptr, nullptr);
        RemoveWindow(menu.windowId);
        menu.state = 0;
        return (u32)menu.currItemId;
    }
    return (u32)LIST_NOTHING_CHOSEN;
}

void ListMenuLoadStdPalAt(u8 palOffset, u8 palId)
{
    // Any palId other than 1 takes the first set. 32 bytes are one palette of 16 colours.
    LoadPalette(palId == 1 ? gMenuInfoElements2_Pal : gMenuInfoElements1_Pal, palOffset, 32);
}

void BlitMenuInfoIcon(u8 windowId, u8 iconId, u16 x, u16 y)
{
    if (iconId >= MENU_INFO_ICON_COUNT)
        return;
    const MoveMenuInfoIcon &icon = sMenuInfoIcons[iconId];
    // offset counts 8x8 tiles along the sheet's rows. On a sheet 128 pixels wide, with 16 tiles
    // per row, offset 35 would be column 3 of row 2, at pixel 24, 16.
    u32 srcX = (icon.offset % (MENU_INFO_SHEET_SIZE / 8)) * 8;
    u32 srcY = (icon.offset / (MENU_INFO_SHEET_SIZE / 8)) * 8;
    if (srcY >= MENU_INFO_SHEET_SIZE)
        return;
    // The sheet bounds the copy: an icon reaching past it is cut there.
    u32 width = icon.width;
    u32 height = icon.height;
    if (srcX + width > MENU_INFO_SHEET_SIZE)
        width = MENU_INFO_SHEET_SIZE - srcX;
    if (srcY + height > MENU_INFO_SHEET_SIZE)
        height = MENU_INFO_SHEET_SIZE - srcY;
    BlitBitmapRectToWindow(windowId, gMenuInfoElements_Gfx, (u16)srcX, (u16)srcY, MENU_INFO_SHEET_SIZE,
                           MENU_INFO_SHEET_SIZE, x, y, (u16)width, (u16)height);
}

void ListMenu_LoadCritterIconPalette(u8 palOffset, u16 speciesId)
{
    LoadPalette(GetValidCritterIconPalettePtr(speciesId), palOffset, 32);
}

void ListMenu_DrawCritterIconGraphics(u8 windowId, u16 speciesId, u32 personality, u16 x, u16 y)
{
    const u8 *icon = GetCritterIconPtr(speciesId, personality, 1);
    // Without a picture nothing is drawn and the window keeps its contents.
    if (icon != nullptr)
        BlitBitmapToWindow(windowId, icon, x, y, 32, 32);
}
