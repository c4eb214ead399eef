// The creature index's ordered lists and habitat pages: filling and drawing
// the lists, browsing the pages of a category, and the page turn.
#include "critter/critterdex_lists.h"

#include <cstring>

#include "constants/songs.h"
#include "critter/critter_info.h"
#include "critter/critterdex.h"
#include "critter/critterdex_page.h"
#include "critter/critterdex_screen.h"
#include "gfx/bg.h"
#include "gfx/font.h"
#include "gfx/palette.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "gfx/text_window.h"
#include "script/event_data.h"
#include "system/heap.h"
#include "system/main.h"
#include "system/save_blocks.h"
#include "system/sound.h"

// Runs the index's ordered lists and its habitat pages as two state machines that advance one step
// per task call. Both keep their step in the shared screen data, so a hand-over changes the task
// function and sets state back to 0. A creature picked in a characteristic list is looked up in
// the categories and opened on its habitat page, which returns to that list. A page turn is a
// third machine inside the second, with its step in data[0]. Category data passes through
// CategoryPages and PageSpeciesList, which cut counts to what the data holds.
PC_ASSET_DATA(CritterdexCategory, gDexCategories, 9);
PC_ASSET_ADDRS(gDexCategories, offsetof(CritterdexCategory, page), sizeof(CritterdexCategory));
PC_ASSET_DATA(CritterdexCategoryPage, gDexCategoryPages, DEX_CATEGORY_PAGE_TOTAL);
PC_ASSET_ADDRS(gDexCategoryPages, offsetof(CritterdexCategoryPage, species), sizeof(CritterdexCategoryPage));
PC_ASSET_DATA(u16, gDexCategorySpecies, DEX_CATEGORY_PAGE_TOTAL * 4);
PC_ASSET_DATA(PcAddr, sDexCategoryNamePtrs, 9);
PC_ASSET_ADDRS(sDexCategoryNamePtrs, 0, sizeof(PcAddr));
PC_ASSET_DATA(u16, gCritterdexOrder_Alphabetical, DEX_ORDER_TABLE_LONG);
PC_ASSET_DATA(u16, gCritterdexOrder_Type, DEX_ORDER_TABLE_LONG);
PC_ASSET_DATA(u16, gCritterdexOrder_Weight, DEX_ORDER_TABLE_SHORT);
PC_ASSET_DATA(u16, gCritterdexOrder_Height, DEX_ORDER_TABLE_SHORT);
PC_ASSET_DATA(CategoryPageLayout, sCategoryPageIconCoords, 4);
PC_ASSET_DATA(u16, sCategoryPageIconWindowBg, 64);
PC_ASSET_DATA(u8, sCategoryCritterInfoBgTiles, DEX_INFO_BG_TILES_BYTES);
PC_ASSET_DATA(u8, sDexScreen_CaughtIcon, 32);
PC_ASSET_DATA(u16, sDexScreen_CategoryCursorPals, 10);
PC_ASSET_DATA(CursorStruct, sCursorStruct_CategoryPage, 1);
PC_ASSET_DATA(PageTurnColumns, sDexScreenPageTurnColumns, DEX_PAGE_TURN_FRAMES);
PC_ASSET_DATA(WindowTemplate, sWindowTemplate_OrderedListMenu, 1);
PC_ASSET_DATA(ListMenuWindowRect, sListMenuRects_OrderedList, 5);

PC_ASSET_DATA(u8, gText_5Dashes, DEX_LIST_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_CritterListNoColor, DEX_LIST_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_SearchNoColor, DEX_LIST_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_PickOKExit, DEX_LIST_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_Page, DEX_LIST_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_PickFlipPageCheckCancel, DEX_LIST_TEXT_CAPACITY);

PC_GAME_FUNC(ItemPrintFunc_OrderedListMenu);

#define SE_DEX_PAGE_TURN 107
// Bit 15 is clear, so background palette 15 keeps its colours through these fades.
#define FADE_MASK_BUT_BG15 0xFFFF7FFF
#define PAGE_TURN_FADE_MASK 0x7FFF   // background palettes 0-14
#define PAGE_TURN_PAPER_COLOR 0x3254
#define ARROWS_TILE_TAG 2000
// Used for both the menu template and the arrow threshold, which must agree for the down arrow to
// go when the last row shows.
#define LIST_ROWS_SHOWN 9
#define TILEMAP_ROWS 20
#define TILEMAP_WIDTH 32
#define TILEMAP_ENTRIES (TILEMAP_WIDTH * 32)
#define PAGE_NUMBER_SEPARATOR 0xBA
#define PRINT_AT_ONCE 0xFF

static bool8 NationalOrFirst151(void)
{
    return IsNationalCritterdexEnabled();
}

// --- Category data, read inside the places it names ---

// The category's pages; count 0 when its address names no place.
static const CritterdexCategoryPage *CategoryPages(u8 category, u8 *count)
{
    *count = 0;
    if (category >= DEX_CATEGORY_COUNT)
        return nullptr;
    const CritterdexCategory &c = gDexCategories[category];
    // The stated count is cut to the whole pages that fit in the room left at the address, so a
    // count too large for the data does not lead past its end.
    u32 fit = PcPlaceRoom(c.page) / sizeof(CritterdexCategoryPage);
    u32 n = c.count < fit ? c.count : fit;
    if (n == 0)
        return nullptr;
    *count = (u8)n;
    return (const CritterdexCategoryPage *)PcPtrAtChecked(c.page, n * sizeof(CritterdexCategoryPage));
}

// A page's species: at most four (the slots a page has), inside their place.
static const u16 *PageSpeciesList(u8 category, u8 pageNum, u8 *count)
{
    *count = 0;
    u8 numPages;
    const CritterdexCategoryPage *pages = CategoryPages(category, &numPages);
    if (pages == nullptr || pageNum >= numPages)
        return nullptr;
    u32 fit = PcPlaceRoom(pages[pageNum].species) / sizeof(u16);
    u32 n = pages[pageNum].count;
    // Both limits apply in turn: a count of 6 with 4 bytes of room becomes 4, then 2, as each
    // species takes 2 bytes.
    if (n > DEX_PAGE_SPECIES_MAX)
        n = DEX_PAGE_SPECIES_MAX;
    if (n > fit)
        n = fit;
    if (n == 0)
        return nullptr;
    *count = (u8)n;
    return (const u16 *)PcPtrAtChecked(pages[pageNum].species, n * sizeof(u16));
}

// The one test behind unlocking, page contents and cursor positions. If one of them used another
// test, the cursor position from DexScreen_LookUpCategoryBySpecies would no longer match the slots
// of the page.
static bool8 IsShownAndSeen(u16 species)
{
    return DexScreen_CanShowCritterInDex(species) && DexScreen_GetSetCritterdexFlag(species, FLAG_GET_SEEN, TRUE);
}

// A pack text copied into a bounded buffer, ended; empty when it names no place.
static void CopyPackText(u8 *dest, u32 size, PcAddr addr)
{
    u32 room = PcPlaceRoom(addr);
    const u8 *src = room != 0 ? (const u8 *)PcPtrAtChecked(addr, 1) : nullptr;
    u32 i = 0;
    // Stops at the end of the place, at EOS, or one byte before the buffer is full, so the EOS
    // below still fits; size must be at least 1.
    for (; src != nullptr && i < room && i + 1 < size && src[i] != EOS; i++)
        dest[i] = src[i];
    dest[i] = EOS;
}

static const u8 *SpeciesNameText(u16 species)
{
    return species < NUM_SPECIES_NAMES ? gSpeciesNames[species] : gText_5Dashes;
}

// A page counts as unlocked as soon as one of its creatures has been seen. An unreadable page
// gives count 0, so its null list is not touched.
bool8 DexScreen_IsPageUnlocked(u8 categoryNum, u8 pageNum)
{
    u8 count;
    const u16 *species = PageSpeciesList(categoryNum, pageNum, &count);
    for (u8 i = 0; i < count; i++)
        if (IsShownAndSeen(species[i]))
            return TRUE;
    return FALSE;
}

bool8 DexScreen_IsCategoryUnlocked(u8 categoryNum)
{
    u8 numPages;
    CategoryPages(categoryNum, &numPages);
    for (u8 page = 0; page < numPages; page++)
        if (DexScreen_IsPageUnlocked(categoryNum, page))
            return TRUE;
    return FALSE;
}

// Packs the seen creatures to the front: a page of three whose second is unseen fills slots 0 and
// 1 and sets the count to 2. The slots after them stay 0xFFFF.
void DexScreen_CreateCategoryPageSpeciesList(u8 categoryNum, u8 pageNum)
{
    CritterdexScreenData *dex = sCritterdexScreenData;
    dex->numCrittersOnPage = 0;
    for (u16 &s : dex->pageSpecies)
        s = 0xFFFF;
    u8 count;
    const u16 *species = PageSpeciesList(categoryNum, pageNum, &count);
    for (u8 i = 0; i < count; i++)
        if (IsShownAndSeen(species[i]))
            dex->pageSpecies[dex->numCrittersOnPage++] = species[i];
}

// Returns TRUE when nothing is unlocked, with both limits 0. Otherwise the first limit is the
// first unlocked page and the last is one past the last: pages 2 and 5 unlocked give 2 and 6.
// Pages between may still be locked.
bool8 DexScreen_GetPageLimitsForCategory(u8 category)
{
    CritterdexScreenData *dex = sCritterdexScreenData;
    u8 numPages;
    CategoryPages(category, &numPages);
    bool found = false;
    for (u8 page = 0; page < numPages; page++)
    {
        if (!DexScreen_IsPageUnlocked(category, page))
            continue;
        if (!found)
            dex->firstPageInCategory = page;
        dex->lastPageInCategory = (u8)(page + 1);
        found = true;
    }
    if (found)
        return FALSE;
    dex->firstPageInCategory = 0;
    dex->lastPageInCategory = 0;
    return TRUE;
}

// Returns FALSE when it finds the species and TRUE when no page holds it, and changes the screen
// data only in the first case. The first match in category and page order wins.
bool8 DexScreen_LookUpCategoryBySpecies(u16 species)
{
    CritterdexScreenData *dex = sCritterdexScreenData;
    for (u8 category = 0; category < DEX_CATEGORY_COUNT; category++)
    {
        u8 numPages;
        CategoryPages(category, &numPages);
        for (u8 page = 0; page < numPages; page++)
        {
            u8 count;
            const u16 *list = PageSpeciesList(category, page, &count);
            u8 before = 0;
            for (u8 i = 0; i < count; i++)
            {
                if (list[i] == species)
                {
                    dex->category = category;
                    dex->pageNum = page;
                    dex->categoryCursorPosInPage = before;
                    return FALSE;
                }
                // Unseen creatures take no slot on the page, so only seen ones move the cursor
                // along. A species third in the data, after one seen and one unseen, gets position
                // 1.
                if (IsShownAndSeen(list[i]))
                    before++;
            }
        }
    }
    return TRUE;
}

// Gives the page number shown to the player: 1 plus the unlocked pages before this one. With pages
// 0, 2 and 3 unlocked, page 3 shows as 3. Given the last unlocked page, the result is also the
// total.
u8 DexScreen_PageNumberToRenderablePages(u16 page)
{
    u8 count = 1;
    for (u16 p = 0; p < page && p < 0x100; p++)
        if (DexScreen_IsPageUnlocked(sCritterdexScreenData->category, (u8)p))
            count++;
    return count;
}

// 1 asks for the previous page, 2 for the next, 0 for neither. Mode 1 uses L and R; mode 2 needs R
// held while left or right is newly pressed.
u8 DexScreen_InputHandler_GetShoulderInput(void)
{
    switch (gSaveBlock2Ptr->optionsButtonMode)
    {
    case 1:
        if (gMain.newKeys & L_BUTTON)
            return 1;
        if (gMain.newKeys & R_BUTTON)
            return 2;
        return 0;
    case 2:
        if (!(gMain.heldKeys & R_BUTTON))
            return 0;
        if (gMain.newKeys & DPAD_LEFT)
            return 1;
        if (gMain.newKeys & DPAD_RIGHT)
            return 2;
        return 0;
    default:
        return 0;
    }
}

const CategoryPageIconCoords *DexScreen_CategoryPageCoords(u8 numSlots, u8 slot)
{
    // A pair outside the table falls back to the first layout, which also covers an empty page
    // with the cursor at 0.
    if (numSlots < 1 || numSlots > 4 || slot >= numSlots)
        return &sCategoryPageIconCoords[0][0];
    return &sCategoryPageIconCoords[numSlots - 1][slot];
}

// --- Ordered lists ---

// Where the list of each order keeps its position.
static void KeptPosition(u8 order, u16 **cursorPos, u16 **itemsAbove)
{
    CritterdexScreenData *dex = sCritterdexScreenData;
    // Tests a range, so the characteristic orders must keep consecutive values from DEX_ORDER_ATOZ
    // to DEX_ORDER_SMALLEST. They share one kept position.
    if (order >= DEX_ORDER_ATOZ && order <= DEX_ORDER_SMALLEST)
    {
        *cursorPos = &dex->characteristicOrderMenuCursorPos;
        *itemsAbove = &dex->characteristicOrderMenuItemsAbove;
    }
    else if (order == DEX_ORDER_NUMERICAL_NATIONAL)
    {
        *cursorPos = &dex->nationalOrderMenuCursorPos;
        *itemsAbove = &dex->nationalOrderMenuItemsAbove;
    }
    else
    {
        *cursorPos = &dex->vardaOrderMenuCursorPos;
        *itemsAbove = &dex->vardaOrderMenuItemsAbove;
    }
}

// Packs the species and its two flags into the row's value, so that printing a row and choosing it
// need no second look at the flags. The flag bits must lie outside DEX_ROW_SPECIES_MASK and below
// bit 31, because OrderedListStep takes a negative value as no row chosen.
static ListMenuItem MakeRow(u16 nationalNum)
{
    u16 species = NationalCritterdexNumToSpecies(nationalNum);
    bool8 seen = DexScreen_GetSetCritterdexFlag(nationalNum, FLAG_GET_SEEN, FALSE);
    bool8 caught = DexScreen_GetSetCritterdexFlag(nationalNum, FLAG_GET_CAUGHT, FALSE);
    ListMenuItem row;
    row.label = PcAddrOf(seen ? SpeciesNameText(species) : gText_5Dashes);
    row.index = (s32)(species | (seen ? DEX_ROW_SEEN : 0) | (caught ? DEX_ROW_CAUGHT : 0));
    return row;
}

// Fills dex->listItems and returns how many rows the menu should show. OrderedListStep stores that
// count before the menu is made, as the menu template reads it.
u16 DexScreen_CountCrittersInOrderedList(u8 orderIdx)
{
    CritterdexScreenData *dex = sCritterdexScreenData;
    ListMenuItem *items = dex->listItems;
    u16 n = NationalOrFirst151() ? NATIONAL_CRITTERDEX_COUNT : VARDA_CRITTERDEX_COUNT;
    u16 rows = 0;
    if (orderIdx == DEX_ORDER_NUMERICAL_VARDA || orderIdx == DEX_ORDER_NUMERICAL_NATIONAL)
    {
        u16 last = orderIdx == DEX_ORDER_NUMERICAL_VARDA ? VARDA_CRITTERDEX_COUNT : NATIONAL_CRITTERDEX_COUNT;
        for (u16 num = 1; num <= last; num++)
        {
            items[num - 1] = MakeRow(num);
            // Keeps the number of the last seen creature, so unseen ones before it stay as dashes
            // and those after it are cut off: with 1, 4 and 25 seen the list has 25 rows.
            if (items[num - 1].index & DEX_ROW_SEEN)
                rows = num;
        }
        return rows;
    }

    const u16 *table;
    u16 length;
    bool8 bySpecies = FALSE;
    u8 admit = FLAG_GET_CAUGHT;
    switch (orderIdx)
    {
    case DEX_ORDER_ATOZ:
        table = gCritterdexOrder_Alphabetical;
        length = DEX_ORDER_TABLE_LONG;
        // The alphabetical list takes creatures that were only seen; the other three take caught
        // ones.
        admit = FLAG_GET_SEEN;
        break;
    case DEX_ORDER_TYPE:
        table = gCritterdexOrder_Type;
        length = DEX_ORDER_TABLE_LONG;
        // This table holds species, while the others hold national numbers; the loop converts
        // before it tests the limit.
        bySpecies = TRUE;
        break;
    case DEX_ORDER_LIGHTEST:
        table = gCritterdexOrder_Weight;
        length = DEX_ORDER_TABLE_SHORT;
        break;
    case DEX_ORDER_SMALLEST:
        table = gCritterdexOrder_Height;
        length = DEX_ORDER_TABLE_SHORT;
        break;
    default:
        return 0;
    }
    // The long tables hold more entries than the list has rows.
    for (u16 i = 0; i < length && rows < DEX_LIST_ITEMS_COUNT; i++)
    {
        u16 num = bySpecies ? SpeciesToNationalCritterdexNum(table[i]) : table[i];
        if (num == 0 || num > n || !DexScreen_GetSetCritterdexFlag(num, admit, FALSE))
            continue;
        items[rows++] = MakeRow(num);
    }
    return rows;
}

static ListMenuTemplate OrderedListTemplate(void)
{
    CritterdexScreenData *dex = sCritterdexScreenData;
    ListMenuTemplate t{};
    // The menu gets the address of the rows, so dex->listItems must last as long as the menu task.
    t.items = PcAddrOf(dex->listItems);
    t.moveCursorFunc = PcAddrOf(reinterpret_cast<const void *>(&ListMenuDefaultCursorMoveFunc));
    t.itemPrintFunc = PcAddrOf(reinterpret_cast<const void *>(&ItemPrintFunc_OrderedListMenu));
    t.totalItems = dex->orderedDexCount;
    t.maxShowed = LIST_ROWS_SHOWN;
    t.windowId = dex->numericalOrderWindowId;
    t.header_X = 0;
    t.item_X = 56;
    t.cursor_X = 4;
    t.upText_Y = 2;
    t.cursorPal = 1;
    t.fillValue = 0;
    t.cursorShadowPal = 3;
    t.lettersSpacing = 1;
    t.itemVerticalPadding = 0;
    t.scrollMultiple = LIST_MULTIPLE_SCROLL_DPAD;
    t.fontId = FONT_NORMAL;
    t.cursorKind = 0;
    return t;
}

void DexScreen_InitListMenuForOrderedList(const ListMenuTemplate *template_, u8 order)
{
    u16 *cursorPos, *itemsAbove;
    KeptPosition(order, &cursorPos, &itemsAbove);
    // The number, name and type columns take palettes 1, 0 and 2; the
    // first and the ending rectangle come with the game data.
    ListMenuWindowRect rects[5];
    rects[0] = sListMenuRects_OrderedList[0];
    // Columns are in tiles and tie in with pixel positions elsewhere: 5 is x 40 for the caught
    // mark, 7 is x 56 for item_X, and 15 is x 120 for the first type icon. Moving one means moving
    // its partner, or the content takes the wrong palette.
    rects[1] = {5, 0, 2, 16, 1};
    rects[2] = {7, 0, 8, 16, 0};
    rects[3] = {15, 0, 8, 16, 2};
    rects[4] = sListMenuRects_OrderedList[4];
    rects[4].palNum = 0xFF;
    sCritterdexScreenData->orderedListMenuTaskId = ListMenuInitInRect(template_, rects, *cursorPos, *itemsAbove);
}

// Stores the scroll and row back where DexScreen_InitListMenuForOrderedList reads them, so the
// list reopens at the same place. It needs the same order that opened the list.
void DexScreen_DestroyDexOrderListMenu(u8 order)
{
    u16 *cursorPos, *itemsAbove;
    KeptPosition(order, &cursorPos, &itemsAbove);
    DestroyListMenuTask(sCritterdexScreenData->orderedListMenuTaskId, cursorPos, itemsAbove);
}

static void InitGfxForOrderedList(const u8 *title)
{
    CritterdexScreenData *dex = sCritterdexScreenData;
    FillBgTilemapBufferRect(3, 14, 0, 0, 30, 20, 0);
    FillBgTilemapBufferRect(1, 0, 0, 0, 30, 20, 17);
    dex->numericalOrderWindowId = (u8)AddWindow(&sWindowTemplate_OrderedListMenu[0]);
    FillWindowPixelBuffer(0, PIXEL_FILL(15));
    DexScreen_PrintStringWithAlignment(title, 1);
    PutWindowTilemap(0);
    CopyWindowToVram(0, COPYWIN_FULL);
    FillWindowPixelBuffer(1, PIXEL_FILL(15));
    DexScreen_PrintControlInfo(gText_PickOKExit);
    PutWindowTilemap(1);
    CopyWindowToVram(1, COPYWIN_FULL);
    if (dex->numericalOrderWindowId == 0xFF)
        return;
    ListMenuTemplate t = OrderedListTemplate();
    DexScreen_InitListMenuForOrderedList(&t, dex->dexOrderId);
}

void DexScreen_InitGfxForNumericalOrderList(void)
{
    InitGfxForOrderedList(gText_CritterListNoColor);
}

void DexScreen_CreateCharacteristicListMenu(void)
{
    InitGfxForOrderedList(gText_SearchNoColor);
}

u8 DexScreen_CreateDexOrderScrollArrows(void)
{
    u16 count = sCritterdexScreenData->orderedDexCount;
    ScrollArrowsTemplate t{};
    t.firstArrowType = SCROLL_ARROW_UP;
    t.firstX = 200;
    t.firstY = 19;
    t.secondArrowType = SCROLL_ARROW_DOWN;
    t.secondX = 200;
    t.secondY = 141;
    t.fullyUpThreshold = 0;
    // The top row of the last full view: 151 rows give 142. Nine rows or fewer give 0, where the
    // subtraction could go below zero.
    t.fullyDownThreshold = count > LIST_ROWS_SHOWN ? (u16)(count - LIST_ROWS_SHOWN) : 0;
    t.tileTag = ARROWS_TILE_TAG;
    t.palTag = SPRITE_TAG_NONE;
    t.palNum = 1;
    // The arrows get the address of this field, so state 6 copies the list's scroll into it on
    // each call.
    return AddScrollIndicatorArrowPair(&t, &sCritterdexScreenData->modeSelectCursorPosBak);
}

void ItemPrintFunc_OrderedListMenu(u8 windowId, u32 itemId, u8 y)
{
    u16 species = (u16)(itemId & DEX_ROW_SPECIES_MASK);
    DexScreen_PrintCritterDexNo(windowId, FONT_SMALL, species, 12, y);
    if (!(itemId & DEX_ROW_CAUGHT))
        return;
    // Icon 0 is the caught mark, which is why type icons start at 1.
    BlitMenuInfoIcon(windowId, 0, 40, y);
    const SpeciesInfo *info = GetSpeciesInfo(species);
    BlitMenuInfoIcon(windowId, (u8)(info->types[0] + 1), 120, y);
    if (info->types[1] != info->types[0])
        BlitMenuInfoIcon(windowId, (u8)(info->types[1] + 1), 152, y);
}

static void RemoveScrollArrows(void)
{
    CritterdexScreenData *dex = sCritterdexScreenData;
    if (dex->scrollArrowsTaskId != TASK_NONE)
        RemoveScrollIndicatorArrowPair(dex->scrollArrowsTaskId);
    dex->scrollArrowsTaskId = TASK_NONE;
}

static void FadeOutToWhite(void)
{
    BeginNormalPaletteFade(FADE_MASK_BUT_BG15, 0, 0, 16, RGB_WHITE);
}

static void FadeInFromWhite(void)
{
    BeginNormalPaletteFade(FADE_MASK_BUT_BG15, 0, 16, 0, RGB_WHITE);
}

// States run 0, 2, 3, 4, 5 and then wait in 6; 7 leaves with a creature and 1 goes back to
// Task_CritterdexScreen. The numerical flag changes only the title, what a choice does and which
// task follows.
static void OrderedListStep(u8 taskId, bool8 numerical)
{
    CritterdexScreenData *dex = sCritterdexScreenData;
    switch (dex->state)
    {
    case 0:
        ListMenuLoadStdPalAt(0x10, 0);
        ListMenuLoadStdPalAt(0x20, 1);
        dex->orderedDexCount = DexScreen_CountCrittersInOrderedList(dex->dexOrderId);
        dex->state = 2;
        break;
    case 2:
        if (numerical)
            DexScreen_InitGfxForNumericalOrderList();
        else
            DexScreen_CreateCharacteristicListMenu();
        dex->state = 3;
        break;
    case 3:
        CopyBgTilemapBufferToVram(3);
        CopyBgTilemapBufferToVram(1);
        dex->state = 4;
        break;
    case 4:
        ShowBg(1);
        FadeInFromWhite();
        dex->state = 5;
        break;
    case 5:
        // Sets the watched scroll before the arrows exist; a list reopened further down would
        // otherwise start with arrows for an old value.
        ListMenuGetScrollAndRow(dex->orderedListMenuTaskId, &dex->modeSelectCursorPosBak, nullptr);
        dex->scrollArrowsTaskId = DexScreen_CreateDexOrderScrollArrows();
        dex->state = 6;
        break;
    case 6:
    {
        s32 input = ListMenu_ProcessInput(dex->orderedListMenuTaskId);
        dex->characteristicMenuInput = (u32)input;
        ListMenuGetScrollAndRow(dex->orderedListMenuTaskId, &dex->modeSelectCursorPosBak, nullptr);
        if (gMain.newKeys & A_BUTTON)
        {
            // Negative input means no row was chosen in this call. Rows of unseen creatures are
            // ignored.
            if (input < 0 || !((u32)input & DEX_ROW_SEEN))
                break;
            u16 species = (u16)((u32)input & DEX_ROW_SPECIES_MASK);
            // The numerical list needs just the species. The other kind needs a habitat page, and
            // when no category holds the species the key press is ignored and the list stays open.
            if (numerical)
                dex->dexSpecies = species;
            else if (DexScreen_LookUpCategoryBySpecies(species))
                break;
            RemoveScrollArrows();
            FadeOutToWhite();
            dex->state = 7;
        }
        else if (gMain.newKeys & B_BUTTON)
        {
            RemoveScrollArrows();
            FadeOutToWhite();
            dex->state = 1;
        }
        break;
    }
    case 7:
        // Runs before the window is removed, because the menu belongs to that window, and keeps
        // the list position for the return.
        DexScreen_DestroyDexOrderListMenu(dex->dexOrderId);
        FillBgTilemapBufferRect(1, 0, 0, 0, 32, 20, 0);
        CopyBgTilemapBufferToVram(1);
        DexScreen_RemoveWindow(&dex->numericalOrderWindowId);
        if (numerical)
        {
            gTasks[taskId].func = Task_DexScreen_ShowCritterPage;
        }
        else
        {
            // Makes the category submenu return to the characteristic list instead of the main
            // screen.
            dex->parentOfCategoryMenu = 1;
            gTasks[taskId].func = Task_DexScreen_CategorySubmenu;
        }
        // The next task reads the same field and starts at 0.
        dex->state = 0;
        break;
    case 1:
        DexScreen_DestroyDexOrderListMenu(dex->dexOrderId);
        HideBg(1);
        DexScreen_RemoveWindow(&dex->numericalOrderWindowId);
        gTasks[taskId].func = Task_CritterdexScreen;
        dex->state = 0;
        break;
    default:
        break;
    }
}

void Task_DexScreen_NumericalOrder(u8 taskId)
{
    OrderedListStep(taskId, TRUE);
}

void Task_DexScreen_CharacteristicOrder(u8 taskId)
{
    OrderedListStep(taskId, FALSE);
}

// --- Habitat pages ---

static void RemoveCursorObject(void)
{
    CritterdexScreenData *dex = sCritterdexScreenData;
    if (dex->categoryPageCursorTaskId != TASK_NONE)
        ListMenuRemoveCursorObject(dex->categoryPageCursorTaskId, CURSOR_KIND_RED_OUTLINE);
    dex->categoryPageCursorTaskId = TASK_NONE;
}

static void CopyBgs321(void)
{
    CopyBgTilemapBufferToVram(3);
    CopyBgTilemapBufferToVram(2);
    CopyBgTilemapBufferToVram(1);
}

// The next (or previous) page with a seen creature: its state, or 6 (leave
// the category) when there is none.
static u8 LookForPage(bool8 forward)
{
    CritterdexScreenData *dex = sCritterdexScreenData;
    if (forward)
    {
        // lastPageInCategory is one past the last unlocked page. The outermost pages are both
        // unlocked, so a search that starts between them finds a page; 6 comes back when the page
        // is already at the end, with pageNum unchanged.
        while (dex->pageNum + 1 < dex->lastPageInCategory)
        {
            dex->pageNum++;
            if (DexScreen_IsPageUnlocked(dex->category, dex->pageNum))
                return 10;
        }
    }
    else
    {
        while (dex->pageNum > dex->firstPageInCategory)
        {
            dex->pageNum--;
            if (DexScreen_IsPageUnlocked(dex->category, dex->pageNum))
                return 8;
        }
    }
    return 6;
}

// One step of state 5. The cursor blink is advanced on every call, and a key may change the state
// for the next call.
static void BrowseCategoryPage(void)
{
    CritterdexScreenData *dex = sCritterdexScreenData;
    u8 pos = dex->categoryCursorPosInPage;
    DexScreen_CreateCategoryPageSelectionCursor(pos);
    DexScreen_UpdateCategoryPageCursorObject(dex->categoryPageCursorTaskId, pos, dex->numCrittersOnPage);
    dex->modeSelectCursorPosBak = dex->pageNum;

    u16 species = pos < dex->numCrittersOnPage ? dex->pageSpecies[pos] : 0xFFFF;
    bool8 onSeen = species != 0xFFFF && DexScreen_GetSetCritterdexFlag(species, FLAG_GET_SEEN, TRUE);
    if ((gMain.newKeys & A_BUTTON) && onSeen)
    {
        RemoveScrollArrows();
        RemoveCursorObject();
        dex->state = 12;
        return;
    }

    u8 shoulder = 0;
    // With R held, left and right belong to the shoulder handler, so they turn the page in mode 2
    // instead of moving the cursor.
    if (gMain.heldKeys & R_BUTTON)
    {
        shoulder = DexScreen_InputHandler_GetShoulderInput();
    }
    else if ((gMain.newAndRepeatedKeys & DPAD_LEFT) && !(gMain.newAndRepeatedKeys & DPAD_RIGHT))
    {
        // At the first creature, left goes on as a request for the previous page; at the last,
        // right asks for the next. At either end of the category LookForPage turns that into
        // leaving it.
        if (pos > 0)
        {
            dex->categoryCursorPosInPage--;
            PlaySE(SE_SELECT);
        }
        else
        {
            shoulder = 1;
        }
    }
    else if (gMain.newAndRepeatedKeys & DPAD_RIGHT)
    {
        if (pos + 1 < dex->numCrittersOnPage)
        {
            dex->categoryCursorPosInPage++;
            PlaySE(SE_SELECT);
        }
        else
        {
            shoulder = 2;
        }
    }
    else
    {
        shoulder = DexScreen_InputHandler_GetShoulderInput();
    }
    if (shoulder == 1)
        dex->state = LookForPage(FALSE);
    else if (shoulder == 2)
        dex->state = LookForPage(TRUE);

    // Comes last so that B wins over a page turn chosen in the same call.
    if (gMain.newKeys & B_BUTTON)
        dex->state = 6;
}

void Task_DexScreen_CategorySubmenu(u8 taskId)
{
    CritterdexScreenData *dex = sCritterdexScreenData;
    switch (dex->state)
    {
    case 0:
        HideBg(3);
        HideBg(2);
        HideBg(1);
        DexScreen_GetPageLimitsForCategory(dex->category);
        // A kept page number below the first unlocked page would open an empty page.
        if (dex->pageNum < dex->firstPageInCategory)
            dex->pageNum = dex->firstPageInCategory;
        dex->state = 2;
        break;
    case 2:
        DexScreen_CreateCategoryListGfx(FALSE);
        CopyBgs321();
        DexScreen_CreateCategoryPageSelectionCursor(0xFF);
        dex->state = 3;
        break;
    case 3:
        FadeInFromWhite();
        ShowBg(3);
        ShowBg(2);
        ShowBg(1);
        dex->state = 4;
        break;
    case 4:
        dex->scrollArrowsTaskId = DexScreen_CreateCategoryMenuScrollArrows();
        dex->categoryPageCursorTaskId =
            ListMenuAddCursorObjectInternal(&sCursorStruct_CategoryPage[0], CURSOR_KIND_RED_OUTLINE);
        dex->state = 5;
        break;
    case 5:
        BrowseCategoryPage();
        break;
    case 6:
    case 7:
        RemoveScrollArrows();
        RemoveCursorObject();
        FadeOutToWhite();
        dex->state = 1;
        break;
    case 1:
        DexScreen_DestroyCategoryPageCritterIconAndInfoWindows();
        HideBg(2);
        HideBg(1);
        gTasks[taskId].func =
            dex->parentOfCategoryMenu == 1 ? Task_DexScreen_CharacteristicOrder : Task_CritterdexScreen;
        dex->state = 0;
        break;
    // Both start a page turn; state++ leads 8 to 9 and 10 to 11, so each pair must stay adjacent.
    case 8:
    case 10:
        DexScreen_DestroyCategoryPageCritterIconAndInfoWindows();
        DexScreen_CreateCategoryPageSelectionCursor(0xFF);
        // A vertical position of 160 is just below the visible screen, which hides the outline
        // while the page turns.
        if (dex->categoryPageCursorTaskId != TASK_NONE)
            ListMenuUpdateCursorObject(dex->categoryPageCursorTaskId, 0, 160, CURSOR_KIND_RED_OUTLINE);
        dex->categoryPageSelectionCursorTimer = 0;
        dex->data[0] = 0;
        dex->state++;
        break;
    case 9:
        if (DexScreen_FlipCategoryPageInDirection(0))
        {
            // Going back lands on the last creature of the page and going forward on the first, so
            // the cursor moves on in reading order. The count is that of the new page, which the
            // turn has filled in.
            dex->categoryCursorPosInPage = dex->numCrittersOnPage > 0 ? (u8)(dex->numCrittersOnPage - 1) : 0;
            dex->state = 5;
        }
        break;
    case 11:
        if (DexScreen_FlipCategoryPageInDirection(1))
        {
            dex->categoryCursorPosInPage = 0;
            dex->state = 5;
        }
        break;
    default:
        if (dex->state >= 12 && dex->state <= 26)
            DexScreen_CategorySubmenuCritterPage(taskId);
        break;
    }
}

static void PrintPageCounter(u8 windowId, u16 currentPage, u16 totalPages, bool8 rightAligned, u16 x, u16 y)
{
    // The 8 spare bytes take two numbers of 2 digits, the separator and the EOS, 6 in all, after a
    // page label of full length.
    u8 text[DEX_LIST_TEXT_CAPACITY + 8];
    CopyPackText(text, DEX_LIST_TEXT_CAPACITY, PcAddrOf(gText_Page));
    u8 *end = text;
    while (*end != EOS)
        end++;
    end = ConvertIntToDecimalStringN(end, currentPage, STR_CONV_MODE_RIGHT_ALIGN, 2);
    *end++ = PAGE_NUMBER_SEPARATOR;
    ConvertIntToDecimalStringN(end, totalPages, STR_CONV_MODE_RIGHT_ALIGN, 2);
    if (rightAligned)
        DexScreen_PrintStringWithAlignment(text, 2);
    else
        DexScreen_AddTextPrinterParameterized(windowId, FONT_NORMAL, text, (u8)x, (u8)y, 4);
}

bool8 DexScreen_CreateCategoryListGfx(bool8 justRegistered)
{
    CritterdexScreenData *dex = sCritterdexScreenData;
    FillBgTilemapBufferRect(3, 2, 0, 0, 30, 20, 0);
    FillBgTilemapBufferRect(2, 0, 0, 0, 32, 20, 0);
    FillBgTilemapBufferRect(1, 0, 0, 0, 32, 20, 0);
    DexScreen_CreateCategoryPageSpeciesList(dex->category, dex->pageNum);

    FillWindowPixelBuffer(0, PIXEL_FILL(15));
    u8 name[DEX_TEXT_CAPACITY];
    CopyPackText(name, sizeof(name), dex->category < DEX_CATEGORY_COUNT ? sDexCategoryNamePtrs[dex->category] : 0);
    if (justRegistered)
    {
        DexScreen_PrintStringWithAlignment(name, 1);
    }
    else
    {
        DexScreen_PrintStringWithAlignment(name, 0);
        u16 total = dex->lastPageInCategory > 0
                        ? DexScreen_PageNumberToRenderablePages((u16)(dex->lastPageInCategory - 1))
                        : 1;
        PrintPageCounter(0, DexScreen_PageNumberToRenderablePages(dex->pageNum), total, TRUE, 0, 0);
    }
    PutWindowTilemap(0);
    CopyWindowToVram(0, COPYWIN_FULL);
    FillWindowPixelBuffer(1, PIXEL_FILL(15));
    if (!justRegistered)
        DexScreen_PrintControlInfo(gText_PickFlipPageCheckCancel);
    PutWindowTilemap(1);
    CopyWindowToVram(1, COPYWIN_FULL);

    for (u8 slot = 0; slot < dex->numCrittersOnPage; slot++)
        if (dex->pageSpecies[slot] != 0xFFFF)
            DexScreen_DrawCritterPicInCategoryPage(dex->pageSpecies[slot], slot, dex->numCrittersOnPage);
    return FALSE;
}

bool8 DexScreen_DrawCritterPicInCategoryPage(u16 species, u8 slot, u8 numSlots)
{
    CritterdexScreenData *dex = sCritterdexScreenData;
    if (slot >= DEX_PAGE_SPECIES_MAX)
        return TRUE;
    const CategoryPageIconCoords *at = DexScreen_CategoryPageCoords(numSlots, slot);
    // Each slot's frame gets background palette 5 + slot, which lets the cursor recolour one frame
    // alone.
    CopyToBgTilemapBufferRect_ChangePalette(3, sCategoryPageIconWindowBg, at->picX, at->picY, 8, 8,
                                            (u8)(5 + slot));

    u8 &picWindow = dex->categoryCritterWindowIds[slot];
    // An open window is only placed again with its old picture, so the windows must be removed
    // before another page is drawn.
    if (picWindow == 0xFF)
    {
        // Pictures take 64 tiles each from tile 8: slot 3 covers 200 to 263. The info windows
        // follow from 264 with 40 each, so the numbers must be changed together if a window grows.
        WindowTemplate t = {2, at->picX, at->picY, 8, 8, (u8)(slot + 1), (u16)(slot * 64 + 8)};
        picWindow = (u8)AddWindow(&t);
        if (picWindow != 0xFF)
        {
            FillWindowPixelBuffer(picWindow, PIXEL_FILL(0));
            DexScreen_LoadCritterPicInWindow(picWindow, species, (u16)((slot + 1) * 16));
            PutWindowTilemap(picWindow);
            CopyWindowToVram(picWindow, COPYWIN_FULL);
        }
    }
    else
    {
        PutWindowTilemap(picWindow);
    }

    if (species == 0)
        return TRUE;
    u8 &infoWindow = dex->categoryCritterInfoWindowIds[slot];
    if (infoWindow == 0xFF)
    {
        WindowTemplate t = {1, at->infoX, at->infoY, 8, 5, 0, (u16)(slot * 40 + 264)};
        infoWindow = (u8)AddWindow(&t);
        if (infoWindow != 0xFF)
        {
            CopyToWindowPixelBuffer(infoWindow, sCategoryCritterInfoBgTiles, sizeof(sCategoryCritterInfoBgTiles), 0);
            DexScreen_PrintCritterDexNo(infoWindow, FONT_SMALL, species, 12, 0);
            DexScreen_AddTextPrinterParameterized(infoWindow, FONT_NORMAL, SpeciesNameText(species), 2, 13, 0);
            if (DexScreen_GetSetCritterdexFlag(species, FLAG_GET_CAUGHT, TRUE))
                BlitBitmapRectToWindow(infoWindow, sDexScreen_CaughtIcon, 0, 0, 8, 8, 2, 3, 8, 8);
            PutWindowTilemap(infoWindow);
            CopyWindowToVram(infoWindow, COPYWIN_FULL);
        }
    }
    else
    {
        PutWindowTilemap(infoWindow);
    }
    return TRUE;
}

void DexScreen_DestroyCategoryPageCritterIconAndInfoWindows(void)
{
    CritterdexScreenData *dex = sCritterdexScreenData;
    for (u8 i = 0; i < DEX_PAGE_SPECIES_MAX; i++)
    {
        DexScreen_RemoveWindow(&dex->categoryCritterWindowIds[i]);
        DexScreen_RemoveWindow(&dex->categoryCritterInfoWindowIds[i]);
    }
}

// Sets the frame colours of all slots and the outline colour. The timer runs 0 to 15 and picks a
// pair of colours for four calls at a time: from timer 5 it steps to 6, and 2 + 2 * (6 / 4) gives
// pair 4. A position of 0xFF uses pair 0 for all and leaves the timer alone.
void DexScreen_CreateCategoryPageSelectionCursor(u8 cursorPos)
{
    CritterdexScreenData *dex = sCritterdexScreenData;
    u8 pair = 0;
    if (cursorPos != 0xFF)
    {
        u8 next = (u8)((dex->categoryPageSelectionCursorTimer + 1) % 16);
        dex->categoryPageSelectionCursorTimer = next;
        pair = (u8)(2 + 2 * (next / 4));
    }
    for (u8 i = 0; i < DEX_PAGE_SPECIES_MAX; i++)
    {
        u8 first = i == cursorPos ? pair : 0;
        // One colour is 2 bytes. The pair goes to entries 2 and 8 of palette 5 + i, the frame
        // palette of that slot.
        LoadPalette(&sDexScreen_CategoryCursorPals[first], (u16)((5 + i) * 16 + 2), 2);
        LoadPalette(&sDexScreen_CategoryCursorPals[first + 1], (u16)((5 + i) * 16 + 8), 2);
    }
    // Object colours begin at 0x100, so this is entry 1 of object palette 4.
    LoadPalette(&sDexScreen_CategoryCursorPals[pair], 0x100 + 4 * 16 + 1, 2);
}

void DexScreen_UpdateCategoryPageCursorObject(u8 taskId, u8 cursorPos, u8 numCrittersInPage)
{
    if (taskId == TASK_NONE)
        return;
    const CategoryPageIconCoords *at = DexScreen_CategoryPageCoords(numCrittersInPage, cursorPos);
    ListMenuUpdateCursorObject(taskId, (u16)(at->infoX * 8), (u16)(at->infoY * 8), CURSOR_KIND_RED_OUTLINE);
}

u8 DexScreen_CreateCategoryMenuScrollArrows(void)
{
    CritterdexScreenData *dex = sCritterdexScreenData;
    ScrollArrowsTemplate t{};
    t.firstArrowType = SCROLL_ARROW_LEFT;
    t.firstX = 16;
    t.firstY = 80;
    t.secondArrowType = SCROLL_ARROW_RIGHT;
    t.secondX = 224;
    t.secondY = 80;
    // Both thresholds are page numbers, the second one below the limit, so each arrow goes away at
    // the end page of its side.
    t.fullyUpThreshold = dex->firstPageInCategory;
    t.fullyDownThreshold = dex->lastPageInCategory > 0 ? (u16)(dex->lastPageInCategory - 1) : 0;
    t.tileTag = ARROWS_TILE_TAG;
    t.palTag = SPRITE_TAG_NONE;
    t.palNum = 1;
    dex->modeSelectCursorPosBak = dex->pageNum;
    return AddScrollIndicatorArrowPair(&t, &dex->modeSelectCursorPosBak);
}

// --- Page turn ---

static u16 *SavedTilemap(u8 index)   // 0 background 3, 1 background 2, 2 background 1
{
    // bgBufsMem counts bytes and an entry has 2, so index 1 starts at 2048 and three maps need
    // 6144 bytes.
    return (u16 *)(sCritterdexScreenData->bgBufsMem + index * TILEMAP_ENTRIES * 2);
}

static void SaveTilemaps(void)
{
    for (u8 i = 0; i < 3; i++)
    {
        const void *src = GetBgTilemapBuffer((u8)(3 - i));
        if (src != nullptr)
            memcpy(SavedTilemap(i), src, TILEMAP_ENTRIES * 2);
    }
}

static void ClearPageBgs(void)
{
    FillBgTilemapBufferRect(3, 12, 0, 0, 30, 20, 0);
    FillBgTilemapBufferRect(2, 0, 0, 0, 30, 20, 0);
    FillBgTilemapBufferRect(1, 0, 0, 0, 30, 20, 0);
}

// Runs one step per call and returns TRUE when the turn is over; data[0] must be 0 at the first
// call. Back goes 0, 2, 3, 4, 5, 1: the old page fades, the new one is drawn and saved, and the
// frames bring it in. Forward goes 0, 6, 7, 8, 9, 1: the old page is saved, the frames play
// backwards, and the new page fades in.
bool8 DexScreen_FlipCategoryPageInDirection(u8 direction)
{
    CritterdexScreenData *dex = sCritterdexScreenData;
    switch (dex->data[0])
    {
    case 0:
        dex->bgBufsMem = (u8 *)Alloc(DEX_BG_BUFS_SIZE);
        if (dex->bgBufsMem == nullptr)
        {
            // No room for the animation: the new page shows at once.
            DexScreen_CreateCategoryListGfx(FALSE);
            CopyBgs321();
            return TRUE;
        }
        dex->data[0] = direction == 0 ? 2 : 6;
        break;
    case 2:
        BeginNormalPaletteFade(PAGE_TURN_FADE_MASK, 0, 0, 16, PAGE_TURN_PAPER_COLOR);
        dex->data[0] = 3;
        break;
    case 3:
        ClearPageBgs();
        CopyBgs321();
        dex->data[0] = 4;
        break;
    case 4:
        BeginNormalPaletteFade(PAGE_TURN_FADE_MASK, 0, 0, 0, PAGE_TURN_PAPER_COLOR);
        // Draw, save, clear: the frames in step 5 take their columns from the saved copy, so the
        // page must be saved before the buffers are emptied.
        DexScreen_CreateCategoryListGfx(FALSE);
        SaveTilemaps();
        ClearPageBgs();
        dex->data[1] = 0;
        PlaySE(SE_DEX_PAGE_TURN);
        dex->data[0] = 5;
        break;
    case 5:
        if (dex->data[1] < DEX_PAGE_TURN_FRAMES)
        {
            DexScreen_TurnCategoryPage_BgEffect(dex->data[1]);
            dex->data[1]++;
        }
        else
        {
            dex->data[0] = 1;
        }
        break;
    case 6:
        SaveTilemaps();
        dex->data[1] = DEX_PAGE_TURN_FRAMES - 1;
        PlaySE(SE_DEX_PAGE_TURN);
        dex->data[0] = 7;
        break;
    case 7:
        // data[1] counts down to 0, and frame 0 is drawn in the other branch, together with the
        // fade.
        if (dex->data[1] != 0)
        {
            DexScreen_TurnCategoryPage_BgEffect(dex->data[1]);
            dex->data[1]--;
        }
        else
        {
            DexScreen_TurnCategoryPage_BgEffect(0);
            // Start and end are both 16, which holds the palettes at the full paper colour, so the
            // change of page in the next step is covered.
            BeginNormalPaletteFade(PAGE_TURN_FADE_MASK, 0, 16, 16, PAGE_TURN_PAPER_COLOR);
            dex->data[0] = 8;
        }
        break;
    case 8:
        // Holds back palette transfers while the new page loads its colours; step 9 must follow to
        // release them.
        gPaletteFade.bufferTransferDisabled = TRUE;
        DexScreen_CreateCategoryListGfx(FALSE);
        CopyBgTilemapBufferToVram(1);
        CopyBgTilemapBufferToVram(2);
        CopyBgTilemapBufferToVram(3);
        dex->data[0] = 9;
        break;
    case 9:
        gPaletteFade.bufferTransferDisabled = FALSE;
        BeginNormalPaletteFade(PAGE_TURN_FADE_MASK, 0, 16, 0, PAGE_TURN_PAPER_COLOR);
        dex->data[0] = 1;
        break;
    case 1:
        // The one place that frees the copies, so each path that got the memory has to end here.
        Free(dex->bgBufsMem);
        dex->bgBufsMem = nullptr;
        return TRUE;
    default:
        break;
    }
    return FALSE;
}

bool8 DexScreen_TurnCategoryPage_BgEffect(u8 page)
{
    CritterdexScreenData *dex = sCritterdexScreenData;
    u16 *bg3 = (u16 *)GetBgTilemapBuffer(3);
    u16 *bg2 = (u16 *)GetBgTilemapBuffer(2);
    u16 *bg1 = (u16 *)GetBgTilemapBuffer(1);
    // Gives up before touching a buffer; a frame needs the saved copies and all three maps.
    if (page >= DEX_PAGE_TURN_FRAMES || dex->bgBufsMem == nullptr || bg3 == nullptr || bg2 == nullptr || bg1 == nullptr)
        return FALSE;
    for (u8 c = 0; c < DEX_PAGE_TURN_COLUMNS; c++)
    {
        // For each screen column the table names the saved column to show: a 5 at c = 2 puts
        // column 5 of the page at screen column 2.
        u8 v = sDexScreenPageTurnColumns[page][c];
        // The saved tilemaps are 32 columns wide: anything past them is blank too.
        if (v == DEX_PAGE_TURN_BLANK || v >= TILEMAP_WIDTH)
        {
            DexPage_TileBuffer_FillCol(0, bg1, c);
            DexPage_TileBuffer_FillCol(0, bg2, c);
            DexPage_TileBuffer_FillCol(12, bg3, c);
        }
        else
        {
            DexPage_TileBuffer_CopyCol(SavedTilemap(0), v, bg3, c);
            DexPage_TileBuffer_CopyCol(SavedTilemap(1), v, bg2, c);
            DexPage_TileBuffer_CopyCol(SavedTilemap(2), v, bg1, c);
        }
    }
    CopyBgs321();
    return TRUE;
}

void DexScreen_PrintCategoryPageNumbers(u8 windowId, u16 currentPage, u16 totalPages, u16 x, u16 y)
{
    PrintPageCounter(windowId, currentPage, totalPages, FALSE, x, y);
}

void DexPage_TileBuffer_CopyCol(const u16 *srcBuf, u8 srcCol, u16 *dstBuf, u8 dstCol)
{
    if (srcCol >= TILEMAP_WIDTH || dstCol >= TILEMAP_WIDTH)
        return;
    // Copies the 20 visible rows. Row 1, column 3 is entry 35, as a map row has 32 entries.
    for (u8 row = 0; row < TILEMAP_ROWS; row++)
        dstBuf[row * TILEMAP_WIDTH + dstCol] = srcBuf[row * TILEMAP_WIDTH + srcCol];
}

void DexPage_TileBuffer_FillCol(u16 tileNo, u16 *tileBuf, u8 x)
{
    // A column of 32 or more would land in the next row.
    if (x >= TILEMAP_WIDTH)
        return;
    for (u8 row = 0; row < TILEMAP_ROWS; row++)
        tileBuf[row * TILEMAP_WIDTH + x] = tileNo;
}
