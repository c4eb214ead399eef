// The berry pouch screen: opening in numbered steps, the numbered berry list
// with quantities, icons and descriptions, the wobbling pouch, the context
// menus of the modes with use, toss, give and exit, the give and sell modes,
// item use's messages and the way out.
#include "item/berry_pouch.h"

#include <cstring>

#include "critter/critter.h"
#include "gfx/bg.h"
#include "gfx/font.h"
#include "gfx/gpu_regs.h"
#include "gfx/menu.h"
#include "gfx/menu_helpers.h"
#include "gfx/menu_indicators.h"
#include "gfx/palette.h"
#include "gfx/palette_util.h"
#include "gfx/scanline_effect.h"
#include "gfx/string_util.h"
#include "gfx/text_boxes.h"
#include "gfx/text_printer.h"
#include "gfx/text_window.h"
#include "item/bag.h"
#include "item/item.h"
#include "item/item_menu.h"
#include "item/item_menu_icons.h"
#include "item/item_use.h"
#include "item/money.h"
#include "item/shop.h"
#include "battle/battle_setup.h"
#include "multiplayer/union_room.h"
#include "party/party_menu_actions.h"
#include "party/party_menu_held_items.h"
#include "party/storage_pc_menu.h"
#include "script/event_data.h"
#include "script/script_menu.h"
#include "system/decompress.h"
#include "system/heap.h"
#include "system/save_blocks.h"
#include "system/sound.h"
#include "vnt/io_reg.h"

// Runs the berry pouch screen from opening to exit. InitBerryPouch allocates the working data and
// starts the numbered set-up steps, the last of which hands over to the idle callbacks. From then
// on one task drives the screen by swapping its function: Task_BerryPouchMain reads the list, a
// function chosen by the opening type handles the picked berry, and control goes back through
// ReturnToMainInput or leaves through a fade. The picked berry travels in gSpecialVar_ItemId.
// sStaticCnt outlives the screen, while sResources and the list buffers are freed on the way out.
PC_ASSET_DATA(WindowTemplate, sWindowTemplates_Main, 3);
PC_ASSET_DATA(WindowTemplate, sWindowTemplates_Variable, BERRY_POUCH_VARIABLE_WINDOWS);
PC_ASSET_DATA(u8, sBerryPouchTextColors, 3 * 3);
PC_ASSET_DATA(u8, sOptions_UseGiveTossExit, BERRY_POUCH_OPTIONS);
PC_ASSET_DATA(u8, sOptions_GiveExit, BERRY_POUCH_OPTIONS);
PC_ASSET_DATA(u8, sOptions_Exit, BERRY_POUCH_OPTIONS);
PC_ASSET_DATA(u8, sOptions_UseToss_Exit, BERRY_POUCH_OPTIONS);
PC_ASSET_DATA(u8, gBerryPouchBgGfx, BERRY_POUCH_GFX_CAPACITY);
PC_ASSET_DATA(u8, gBerryPouchBg1Tilemap, BERRY_POUCH_TILEMAP_CAPACITY);
PC_ASSET_DATA(u8, gBerryPouchBgPals, BERRY_POUCH_PALETTE_CAPACITY);
PC_ASSET_DATA(u8, gBerryPouchBgPal0FemaleOverride, BERRY_POUCH_SPRITE_PALETTE_CAPACITY);
PC_ASSET_DATA(u8, gBerryPouchSpriteTiles, BERRY_POUCH_SPRITE_GFX_CAPACITY);
PC_ASSET_DATA(u8, gBerryPouchSpritePalette, BERRY_POUCH_SPRITE_PALETTE_CAPACITY);
PC_ASSET_DATA(AnimCmd, sSpriteAnim_BerryPouch, BERRY_POUCH_ANIM_CMDS);
PC_ASSET_DATA(AffineAnimCmd, sSpriteAffineAnim_Static, BERRY_POUCH_ANIM_CMDS);
PC_ASSET_DATA(AffineAnimCmd, sSpriteAffineAnim_Wobble, BERRY_POUCH_ANIM_CMDS);
PC_ASSET_DATA(u8, gText_BerryPouch, BERRY_POUCH_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_TheBerryPouchWillBePutAway, BERRY_POUCH_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sText_Space, BERRY_POUCH_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_TheStrVar1CantBeHeldHere, BERRY_POUCH_TEXT_CAPACITY);

// Fixed windows.
#define WIN_LIST 0
#define WIN_DESCRIPTION 1
#define WIN_TITLE 2

// Variable windows.
#define VWIN_TOSS_QUANTITY 0
#define VWIN_SELL_QUANTITY 1
#define VWIN_MONEY 2
#define VWIN_TOSS_YESNO 3
#define VWIN_SELL_YESNO 4
#define VWIN_MESSAGE 5
#define VWIN_SELECTED 6
#define VWIN_TOSS_QUESTION 7
#define VWIN_TOSS_PROMPT 8
#define VWIN_THREW_AWAY 9
#define VWIN_CONTEXT_1 10   // and 11-13 for two to four options

// Context-menu actions.
#define BP_ACTION_USE 0
#define BP_ACTION_TOSS 1
#define BP_ACTION_GIVE 2
#define BP_ACTION_EXIT 3
#define BP_ACTION_DUMMY 4
#define BP_ACTION_COUNT 5

// Not a colour row: BerryPouchSetArrowCursorAt takes this value as a request to blank the arrow.
#define COLOR_CURSOR_ERASE 0xFF

#define USER_FRAME_TILE 1
#define USER_FRAME_PALETTE 14
#define MESSAGE_FRAME_TILE 19
#define MESSAGE_FRAME_PALETTE 13
#define STD_FRAME_TILE 10
#define STD_FRAME_PALETTE 12

#define SE_BAG_CURSOR 245
#define SE_SHOP 248
#define POUCH_SPRITE_X 40
#define POUCH_SPRITE_Y 76
#define AFFINE_STATIC 0
#define AFFINE_WOBBLE 1
#define BERRY_NUMBER_BASE 132   // a berry's number is its id - 132
#define SELL_QUANTITY_MAX 99
#define SCROLL_ARROWS_TAG 110
#define TITLE_WIDTH 72
#define BG_PALETTE_BYTES 0x60
#define TEXT_SKIP_DRAW 0

// Data words of the input task.
#define tListTaskId data[0]
#define tItemPos data[1]
#define tItemCount data[2]
#define tItemUseContext data[3]
#define tQuantity data[8]

// Kept between openings: the opening type, the callback to return to, the SELECT permission and
// the list position. InitBerryPouch can leave the first three as the previous opening set them.
BerryPouchStruct_203F370 sStaticCnt;
// Null while the pouch is closed, which the list callbacks and BerryAt test before using it.
static BerryPouchStruct_203F36C *sResources;

BerryPouchStruct_203F36C *BerryPouch_Resources(void)
{
    return sResources;
}
static ListMenuItem *sListMenuItems;
// One label per berry row. The list items hold addresses into this buffer, so it has to live as
// long as the list.
static u8 (*sListMenuStrbuf)[BERRY_POUCH_LIST_LABEL_SIZE];
static const u8 *sContextMenuOptions;
static u8 sContextMenuNumOptions;
static u8 sContextMenuOptionsBuf[BERRY_POUCH_OPTIONS];
// Window ids indexed by the VWIN_ numbers, WINDOW_NONE where no window exists.
static u8 sVariableWindowIds[BERRY_POUCH_VARIABLE_WINDOWS];
// MAX_SPRITES stands for no sprite, until set-up step 15 creates it.
static u8 sBerryPouchSpriteId;

static const BgTemplate sBgTemplates[] = {
    {0, 0, 31, 0, 0, 0, 0},
    {1, 3, 30, 0, 0, 1, 0},
    {2, 0, 29, 0, 0, 2, 0},
};

static void Task_BerryPouch_Use(u8 taskId);
static void Task_BerryPouch_Toss(u8 taskId);
static void Task_BerryPouch_Give(u8 taskId);
static void Task_BerryPouch_Exit(u8 taskId);

static const MenuAction sContextMenuActions[BP_ACTION_COUNT] = {
    {gOtherText_Use, {Task_BerryPouch_Use}},
    {gOtherText_Toss, {Task_BerryPouch_Toss}},
    {gOtherText_Give, {Task_BerryPouch_Give}},
    {gOtherText_Exit, {Task_BerryPouch_Exit}},
    {gString_Dummy, {nullptr}},
};

static void Task_BerryPouchMain(u8 taskId);
static void Task_NormalContextMenu(u8 taskId);
static void Task_NormalContextMenu_HandleInput(u8 taskId);
static void Task_ContextMenu_FromPartyGiveMenu(u8 taskId);
static void Task_ContextMenu_Sell(u8 taskId);
static void Task_ContextMenu_FromCritterPC(u8 taskId);
static void Task_BerryPouchFadeToExitCallback(u8 taskId);
static void Task_AbortBerryPouchLoading_WaitFade(u8 taskId);
static void Task_WaitButtonThenRefresh(u8 taskId);
static void Task_Toss_SelectMultiple(u8 taskId);
static void Task_AskTossMultiple(u8 taskId);
static void Task_TossYes(u8 taskId);
static void Task_TossNo(u8 taskId);
static void Task_WaitButtonThenTossBerries(u8 taskId);
static void Task_Sell_PrintSelectMultipleUI(u8 taskId);
static void Task_Sell_SelectMultiple(u8 taskId);
static void Task_AskSellMultiple(u8 taskId);
static void Task_SellMultiple_CreateYesNoMenu(u8 taskId);
static void Task_SellYes(u8 taskId);
static void Task_SellNo(u8 taskId);
static void Task_SellYes_CalcAndUpdateMoney(u8 taskId);
static void Task_Sell_WaitButton(u8 taskId);

// Indexed by sStaticCnt.type, so the order has to follow the values of the opening types. The
// minigame's type never gets this far, because Task_BerryPouchMain deals with its choice itself.
static const TaskFunc sBerryPouchContextMenuTasks[] = {
    Task_NormalContextMenu,
    Task_ContextMenu_FromPartyGiveMenu,
    Task_ContextMenu_Sell,
    Task_ContextMenu_FromCritterPC,
    Task_NormalContextMenu,
};

static const YesNoFuncTable sYesNoFuncs_Toss = {Task_TossYes, Task_TossNo};
static const YesNoFuncTable sYesNoFuncs_Sell = {Task_SellYes, Task_SellNo};

static const OamData sOamData = {0, OAM_AFFINE_NORMAL, 0, 0, 0, OAM_SQUARE, 0, 0, 3, 0, 1, 0, 0};
static const AnimSeq sSpriteAnimTable_BerryPouch[] = {sSpriteAnim_BerryPouch};
// The order has to match AFFINE_STATIC (0) and AFFINE_WOBBLE (1).
static const AffineAnimSeq sSpriteAffineAnimTable_BerryPouch[] = {sSpriteAffineAnim_Static, sSpriteAffineAnim_Wobble};
static const SpriteTemplate sSpriteTemplate_BerryPouch = {
    TAG_BERRY_POUCH, TAG_BERRY_POUCH, &sOamData, sSpriteAnimTable_BerryPouch, nullptr,
    sSpriteAffineAnimTable_BerryPouch, SpriteCallbackDummy};

PC_GAME_FUNC(BerryPouchMoveCursorFunc);
PC_GAME_FUNC(BerryPouchItemPrintFunc);

static BagPocket *BerryPocket(void)
{
    // Pocket numbers start at 1 and the array at 0.
    return &gBagPockets[POCKET_BERRY_POUCH - 1];
}

// A list index is also a pocket slot index, because the pocket is compacted before the list is
// built. The closing row and any other index outside the berries give ITEM_NONE.
static u16 BerryAt(s32 index)
{
    if (index < 0 || sResources == nullptr || index >= sResources->listMenuNumItems)
        return ITEM_NONE;
    return BerryPocket()->itemSlots[index].itemId;
}

// --- Opening ---

void InitBerryPouch(u8 type, MainCallback savedCallback, u8 allowSelect)
{
    // The list pointers are cleared first, so that an exit during set-up doesn't act on values
    // from before. Three arguments can keep what the last opening stored: BERRYPOUCH_NA for the
    // type, null for the callback and 0xFF for allowSelect.
    sListMenuItems = nullptr;
    sListMenuStrbuf = nullptr;
    sResources = static_cast<BerryPouchStruct_203F36C *>(Alloc(sizeof(BerryPouchStruct_203F36C)));
    if (sResources == nullptr)
    {
        // Without working data there is no screen to show, so control goes straight back to the
        // new callback, or to the stored one if none was given.
        MainCallback back = savedCallback != nullptr ? savedCallback : sStaticCnt.savedCallback;
        if (back != nullptr)
            SetMainCallback2(back);
        return;
    }
    memset(sResources, 0, sizeof(*sResources));
    if (type != BERRYPOUCH_NA)
        sStaticCnt.type = type;
    // The type later selects a task function, so an unknown value becomes the field type here.
    if (sStaticCnt.type > BERRYPOUCH_FROMVEZEVEZIDA)
        sStaticCnt.type = BERRYPOUCH_FROMFIELD;
    if (allowSelect != 0xFF)
        sStaticCnt.allowSelect = allowSelect;
    if (savedCallback != nullptr)
        sStaticCnt.savedCallback = savedCallback;
    sResources->exitCallback = nullptr;
    sResources->itemMenuIconId = 0;
    sResources->indicatorTaskId = TASK_NONE;
    memset(sResources->data, 0, sizeof(sResources->data));
    memset(sVariableWindowIds, WINDOW_NONE, sizeof(sVariableWindowIds));
    sBerryPouchSpriteId = MAX_SPRITES;
    gTextFlags.autoScroll = FALSE;
    gSpecialVar_ItemId = ITEM_NONE;
    // gMain.state counts the set-up steps and has to be 0 before CB2_InitBerryPouch first runs.
    gMain.state = 0;
    SetMainCallback2(CB2_InitBerryPouch);
}

// The position survives closing the pouch, so a caller that wants the next opening to start at the
// first berry has to call this.
void BerryPouch_CursorResetToTop(void)
{
    sStaticCnt.listMenuSelectedRow = 0;
    sStaticCnt.listMenuScrollOffset = 0;
}

// Tasks run first, so that sprites and tilemaps changed by input are animated, built and copied in
// the same frame.
void CB2_BerryPouchIdle(void)
{
    RunTasks();
    AnimateSprites();
    BuildOamBuffer();
    DoScheduledBgTilemapCopiesToVram();
    UpdatePaletteFade();
}

void VBlankCB_BerryPouchIdle(void)
{
    LoadOam();
    ProcessSpriteCopyRequests();
    TransferPlttBuffer();
}

// Nulling the pointers after the release is what makes the null tests elsewhere work. Nothing may
// read sResources after this call.
static void FreeBerryPouchResources(void)
{
    Free(sResources);
    Free(sListMenuItems);
    Free(sListMenuStrbuf);
    sResources = nullptr;
    sListMenuItems = nullptr;
    sListMenuStrbuf = nullptr;
    FreeAllWindowBuffers();
}

// Way out when the list buffers can't be allocated. Step 14 hasn't run yet, so there is no input
// task; a small task of its own waits for the fade under the idle callbacks.
static void AbortBerryPouchLoading(void)
{
    gPaletteFade.bufferTransferDisabled = FALSE;
    BeginNormalPaletteFade(PALETTES_ALL, -2, 0, 16, RGB_BLACK);
    CreateTask(Task_AbortBerryPouchLoading_WaitFade, 0);
    SetVBlankCallback(VBlankCB_BerryPouchIdle);
    SetMainCallback2(CB2_BerryPouchIdle);
}

// Unlike the normal exit, this has no list task or scroll arrows to remove, as set-up stopped
// before creating them.
static void Task_AbortBerryPouchLoading_WaitFade(u8 taskId)
{
    if (gPaletteFade.active)
        return;
    if (sStaticCnt.savedCallback != nullptr)
        SetMainCallback2(sStaticCnt.savedCallback);
    FreeBerryPouchResources();
    DestroyTask(taskId);
}

static void BerryPouchInitBgs(void)
{
    ResetAllBgsCoordinatesAndBgCntRegs();
    memset(sResources->bg1TilemapBuffer, 0, sizeof(sResources->bg1TilemapBuffer));
    ResetBgsAndClearDma3BusyFlags(FALSE);
    InitBgsFromTemplates(0, sBgTemplates, 3);
    SetBgTilemapBuffer(1, sResources->bg1TilemapBuffer);
    ScheduleBgCopyTilemapToVram(1);
    SetGpuReg(REG_OFFSET_BLDCNT, 0);
    SetGpuReg(REG_OFFSET_DISPCNT, 0x1040);
    ShowBg(0);
    ShowBg(1);
    ShowBg(2);
    // This word is the step counter of BerryPouchLoadGfx and has to be 0 before set-up step 8.
    sResources->data[0] = 0;
}

// Does one piece of loading per call and returns TRUE only after the last one, so set-up step 8 is
// repeated until then. The position is kept in sResources->data[0] between calls.
static bool8 BerryPouchLoadGfx(void)
{
    s16 &step = sResources->data[0];
    switch (step)
    {
    case 0:
        ResetTempTileDataBuffers();
        DecompressAndCopyTileDataToVram(1, gBerryPouchBgGfx, 0, 0, 0);
        step++;
        break;
    case 1:
        // Stays on this step while the tile copy from step 0 still needs its temporary buffer.
        if (FreeTempTileDataBuffersIfPossible() != TRUE)
        {
            LZDecompressWram(gBerryPouchBg1Tilemap, sResources->bg1TilemapBuffer);
            step++;
        }
        break;
    case 2:
        LoadCompressedPalette(reinterpret_cast<const u32 *>(gBerryPouchBgPals), 0, BG_PALETTE_BYTES);
        // Loaded after the full set because it overwrites the first 0x20 bytes, the 16 colours of
        // palette 0.
        if (gSaveBlock2Ptr->playerGender != 0)
            LoadCompressedPalette(reinterpret_cast<const u32 *>(gBerryPouchBgPal0FemaleOverride), 0, 0x20);
        step++;
        break;
    case 3:
    {
        CompressedSpriteSheet sheet = {reinterpret_cast<const u32 *>(gBerryPouchSpriteTiles),
                                       BERRY_POUCH_SPRITE_SHEET_SIZE, TAG_BERRY_POUCH};
        LoadCompressedSpriteSheet(&sheet);
        step++;
        break;
    }
    default:
    {
        CompressedSpritePalette palette = {reinterpret_cast<const u32 *>(gBerryPouchSpritePalette),
                                           TAG_BERRY_POUCH};
        LoadCompressedSpritePalette(&palette);
        step = 0;
        return TRUE;
    }
    }
    return FALSE;
}

static void BerryPouchInitWindows(void)
{
    // The three fixed windows, ended here whatever the game data holds.
    WindowTemplate templates[4];
    // Exactly three templates are copied, which leaves the fourth entry for the end mark.
    memcpy(templates, sWindowTemplates_Main, sizeof(sWindowTemplates_Main));
    templates[3] = DUMMY_WIN_TEMPLATE;
    InitWindows(templates);
    DeactivateAllTextPrinters();
    LoadUserWindowGfx(0, USER_FRAME_TILE, USER_FRAME_PALETTE * 16);
    LoadMenuMessageWindowGfx(0, MESSAGE_FRAME_TILE, MESSAGE_FRAME_PALETTE * 16);
    LoadStdWindowGfx(0, STD_FRAME_TILE, STD_FRAME_PALETTE * 16);
    LoadPalette(gStandardMenuPalette, 15 * 16, sizeof(gStandardMenuPalette));
    for (u8 i = 0; i < 3; i++)
    {
        FillWindowPixelBuffer(i, 0);
        PutWindowTilemap(i);
    }
    ScheduleBgCopyTilemapToVram(0);
    ScheduleBgCopyTilemapToVram(2);
    // No variable window exists at this point; old ids would make GetOrCreateVariableWindow return
    // windows that are gone.
    memset(sVariableWindowIds, WINDOW_NONE, sizeof(sVariableWindowIds));
}

// --- Count, position and the list ---

static u8 ListRows(void)
{
    u8 n = sResources->listMenuNumItems;
    // Every mode but the minigame has a closing row after the berries, so 5 berries give 6 rows,
    // or 5 in the minigame.
    return sStaticCnt.type == BERRYPOUCH_FROMVEZEVEZIDA ? n : (u8)(n + 1);
}

static void SortAndCountBerries(void)
{
    BagPocket *pocket = BerryPocket();
    // Compacting first moves the empty slots to the end, so the count below can stop at the first
    // one.
    SortAndCompactBagPocket(pocket);
    u8 count = 0;
    while (count < pocket->capacity && pocket->itemSlots[count].itemId != ITEM_NONE)
        count++;
    sResources->listMenuNumItems = count;
    u8 rows = ListRows();
    sResources->listMenuMaxShowed = rows < BERRY_POUCH_MAX_ROWS ? rows : (u8)BERRY_POUCH_MAX_ROWS;
}

// Berries may have gone since the position was stored, so it is fitted to the current row count.
// SortAndCountBerries has to run first. With 9 rows of which 7 are shown, a stored offset of 3
// would need 10 rows and becomes 2.
static void SanitizeListMenuSelectionParams(void)
{
    u16 rows = ListRows();
    u8 shown = sResources->listMenuMaxShowed;
    u16 &offset = sStaticCnt.listMenuScrollOffset;
    u16 &row = sStaticCnt.listMenuSelectedRow;
    if (offset != 0 && offset + shown > rows)
        offset = (u16)(rows - shown);
    // With no rows at all, which an empty pouch gives in the minigame, rows - 1 would be -1 and
    // wrap to 65535, hence the test for fewer than two.
    if (offset + row >= rows)
        row = rows < 2 ? 0 : (u16)(rows - 1);
}

// Moves a low cursor up the window while scrolling the list by the same amount, so offset + row,
// the selected entry, doesn't change. With 12 rows, 7 shown, offset 0 and row 6, two passes give
// offset 2 and row 4, still entry 6. Rows 0 to 4 are left alone.
static void UpdateListMenuScrollOffset(void)
{
    u16 rows = ListRows();
    u16 &offset = sStaticCnt.listMenuScrollOffset;
    u16 &row = sStaticCnt.listMenuSelectedRow;
    if (row <= 4)
        return;
    for (u8 steps = 0;;)
    {
        // The last row is already visible, so there is nothing left to scroll.
        if (offset + sResources->listMenuMaxShowed == rows)
            break;
        row--;
        offset++;
        steps++;
        if (steps > row - 4)
            break;
    }
}

// There is one label fewer than there are items, since the closing row uses gText_Close. If the
// second allocation fails, the first buffer stays in sListMenuItems and is released by
// FreeBerryPouchResources on the abort path.
static bool8 AllocateListMenuBuffers(void)
{
    sListMenuItems = static_cast<ListMenuItem *>(Alloc(BERRY_POUCH_LIST_ITEMS * sizeof(ListMenuItem)));
    if (sListMenuItems == nullptr)
        return FALSE;
    sListMenuStrbuf = static_cast<u8(*)[BERRY_POUCH_LIST_LABEL_SIZE]>(
        Alloc((BERRY_POUCH_LIST_ITEMS - 1) * BERRY_POUCH_LIST_LABEL_SIZE));
    return sListMenuStrbuf != nullptr;
}


// Builds a row label from a small-font code, the number sign, the berry number, a space, a
// normal-font code and the name. dest needs BERRY_POUCH_LIST_LABEL_SIZE bytes; a longer label is
// cut there. The message texts use the same label through gStringVar1.
static void GetBerryNameAndIndexForMenu(u8 *dest, u16 itemId)
{
    // The row keeps 27 bytes with its end mark.
    const u32 cap = BERRY_POUCH_LIST_LABEL_SIZE - 1;
    u8 number[4];
    u8 name[ITEM_NAME_LENGTH + 32];
    // Filling the buffer with end marks keeps the name terminated even if the copy fills only part
    // of it.
    memset(name, EOS, sizeof(name));
    CopyItemName(itemId, name);
    // Item 133 gives 1, printed as 01. An id below 132 gives 0 instead of a negative number.
    ConvertIntToDecimalStringN(number, itemId >= BERRY_NUMBER_BASE ? itemId - BERRY_NUMBER_BASE : 0,
                               STR_CONV_MODE_LEADING_ZEROS, 2);
    u32 len = StringAppendBounded(dest, 0, cap, gText_FontSmall, BAG_TEXT_CAPACITY);
    len = StringAppendBounded(dest, len, cap, gText_NumberClear01, BAG_TEXT_CAPACITY);
    len = StringAppendBounded(dest, len, cap, number, sizeof(number));
    len = StringAppendBounded(dest, len, cap, sText_Space, BERRY_POUCH_TEXT_CAPACITY);
    len = StringAppendBounded(dest, len, cap, gText_FontNormal, BAG_TEXT_CAPACITY);
    len = StringAppendBounded(dest, len, cap, name, sizeof(name));
    dest[len] = EOS;
}

static void SetUpListMenuTemplate(void)
{
    if (sListMenuItems == nullptr || sListMenuStrbuf == nullptr)
        return;
    u8 n = sResources->listMenuNumItems;
    // The last item is reserved for the closing row, so the berries may use one fewer.
    if (n > BERRY_POUCH_LIST_ITEMS - 1)
        n = BERRY_POUCH_LIST_ITEMS - 1;
    const ItemSlot *slots = BerryPocket()->itemSlots;
    u8 i;
    for (i = 0; i < n; i++)
    {
        GetBerryNameAndIndexForMenu(sListMenuStrbuf[i], slots[i].itemId);
        // The entry's id is its pocket index. This is the number the list hands to the callbacks
        // and returns as the choice.
        sListMenuItems[i] = {PcAddrOf(sListMenuStrbuf[i]), i};
    }
    // Written in every mode; in the minigame totalItems leaves it out, so it isn't shown.
    sListMenuItems[i] = {PcAddrOf(gText_Close), i};

    ListMenuTemplate &t = gMultiuseListMenuTemplate;
    // Resets the shared template, so fields not set below don't keep values from another screen's
    // list.
    t = ListMenuTemplate{};
    t.items = PcAddrOf(sListMenuItems);
    t.moveCursorFunc = PcAddrOf(reinterpret_cast<const void *>(&BerryPouchMoveCursorFunc));
    t.itemPrintFunc = PcAddrOf(reinterpret_cast<const void *>(&BerryPouchItemPrintFunc));
    t.totalItems = ListRows();
    t.maxShowed = sResources->listMenuMaxShowed;
    t.windowId = WIN_LIST;
    t.header_X = 0;
    t.item_X = 9;
    t.cursor_X = 1;
    t.upText_Y = 2;
    t.cursorPal = 2;
    t.fillValue = 0;
    t.cursorShadowPal = 3;
    t.lettersSpacing = 0;
    t.itemVerticalPadding = 2;
    t.scrollMultiple = LIST_NO_MULTIPLE_SCROLL;
    t.fontId = FONT_NORMAL;
    t.cursorKind = LIST_CURSOR_ARROW;
}

static void BerryPouchPrint(u8 windowId, u8 fontId, const u8 *str, u8 x, u8 y, u8 letterSpacing, u8 lineSpacing,
                            u8 speed, u8 colorIdx)
{
    if (str == nullptr)
        return;
    // Three rows of three colours; a row number past the table uses row 0.
    const u8 *colors = &sBerryPouchTextColors[(colorIdx < 3 ? colorIdx : 0) * 3];
    AddTextPrinterParameterized4(windowId, fontId, x, y, letterSpacing, lineSpacing, colors, (s8)speed, str);
}

static void PrintBerryPouchHeaderCentered(void)
{
    u32 width = (u32)GetStringWidth(FONT_NORMAL_COPY_1, gText_BerryPouch, 0);
    // A title 50 pixels wide starts at (72 - 50) / 2 = 11, and one that doesn't fit starts at 0.
    u8 x = width < TITLE_WIDTH ? (u8)((TITLE_WIDTH - width) / 2) : 0;
    BerryPouchPrint(WIN_TITLE, FONT_NORMAL_COPY_1, gText_BerryPouch, x, 1, 0, 0, 0, 0);
}

// --- The pouch sprite ---

static void SpriteCB_BerryPouchWaitWobbleAnim(Sprite *sprite)
{
    // Runs as the sprite's callback while the pouch wobbles, then returns it to the resting
    // animation and takes itself off.
    if (sprite->affineAnimEnded)
    {
        StartSpriteAffineAnim(sprite, AFFINE_STATIC);
        sprite->callback = SpriteCallbackDummy;
    }
}

static void StartBerryPouchSpriteWobbleAnim(void)
{
    if (sBerryPouchSpriteId >= MAX_SPRITES)
        return;
    Sprite *sprite = &gSprites[sBerryPouchSpriteId];
    // A wobble in progress is left to finish, so quick scrolling doesn't restart it on each row.
    if (sprite->affineAnimEnded)
    {
        StartSpriteAffineAnim(sprite, AFFINE_WOBBLE);
        sprite->callback = SpriteCB_BerryPouchWaitWobbleAnim;
    }
}

// --- List callbacks ---

static void PrintSelectedBerryDescription(s32 itemIndex)
{
    // The index just past the last berry is the closing row, which has a text of its own. The
    // window is cleared before printing because texts differ in length.
    const u8 *text = itemIndex == sResources->listMenuNumItems ? gText_TheBerryPouchWillBePutAway
                                                               : ItemId_GetDescription(BerryAt(itemIndex));
    FillWindowPixelBuffer(WIN_DESCRIPTION, 0);
    BerryPouchPrint(WIN_DESCRIPTION, FONT_NORMAL, text, 0, 2, 2, 2, 0, 0);
}

// Called by the list when the cursor lands on a row. The row's icon alternates between slots 0 and
// 1: the first call draws in slot 0 and stores 1, the next removes slot 0, draws in slot 1 and
// stores 0. itemMenuIconId is therefore the slot to draw in next, not the one on screen.
void BerryPouchMoveCursorFunc(s32 itemIndex, bool8 onInit, ListMenu *list)
{
    (void)list;
    if (sResources == nullptr)
        return;
    // Placing the cursor while the list is being created makes no sound and no wobble.
    if (onInit != TRUE)
    {
        PlaySE(SE_BAG_CURSOR);
        StartBerryPouchSpriteWobbleAnim();
    }
    u8 slot = sResources->itemMenuIconId;
    DestroyItemMenuIcon(slot ^ 1);
    // A row that is no berry, such as the closing row, shows the return icon.
    u16 itemId = itemIndex >= 0 && itemIndex < sResources->listMenuNumItems ? BerryAt(itemIndex)
                                                                            : (u16)ITEM_ICON_RETURN;
    CreateBerryPouchItemIcon(itemId, slot);
    sResources->itemMenuIconId = slot ^ 1;
    PrintSelectedBerryDescription(itemIndex);
}

// Adds the quantity to a row as the list prints it. itemId is the entry's index, not an item
// number, and the closing row gets no quantity.
void BerryPouchItemPrintFunc(u8 windowId, u32 itemId, u8 y)
{
    if (sResources == nullptr || (s32)itemId == LIST_CANCEL || itemId >= sResources->listMenuNumItems)
        return;
    ConvertIntToDecimalStringN(gStringVar1, BagGetQuantityByPocketPosition(POCKET_BERRY_POUCH, (u16)itemId),
                               STR_CONV_MODE_RIGHT_ALIGN, 3);
    StringExpandPlaceholders(gStringVar4, gText_TimesStrVar1);
    BerryPouchPrint(windowId, FONT_SMALL, gStringVar4, 110, y, 0, 0, TEXT_SKIP_DRAW, 1);
}

static void BerryPouchSetArrowCursorAt(u8 y, u8 colorIdx)
{
    if (colorIdx == COLOR_CURSOR_ERASE)
    {
        FillWindowPixelRect(WIN_LIST, 0, 1, y, GetFontAttribute(FONT_NORMAL, FONTATTR_MAX_LETTER_WIDTH),
                            GetFontAttribute(FONT_NORMAL, FONTATTR_MAX_LETTER_HEIGHT));
        CopyWindowToVram(WIN_LIST, COPYWIN_GFX);
    }
    else
        BerryPouchPrint(WIN_LIST, FONT_NORMAL, gText_SelectorArrow2, 1, y, 0, 0, 0, colorIdx);
}

static void BerryPouchSetArrowCursorFromListMenu(u8 listTaskId, u8 colorIdx)
{
    BerryPouchSetArrowCursorAt((u8)ListMenuGetYCoordForPrintingArrowCursor(listTaskId), colorIdx);
}

// ReturnToMainInput sets palette 1 and Task_BerryPouchMain sets 2 when a berry is picked, so the
// border shows which part of the screen has the input.
static void SetDescriptionWindowBorderPalette(u8 palette)
{
    SetBgTilemapPalette(1, 0, 16, 30, 4, palette);
    ScheduleBgCopyTilemapToVram(1);
}

static void CreateScrollIndicatorArrows_BerryPouchList(void)
{
    // The limit is the largest possible scroll offset: 12 rows with 7 shown give 5. The arrows
    // watch the stored offset itself, which Task_BerryPouchMain updates on each frame of input.
    sResources->indicatorTaskId = AddScrollIndicatorArrowPairParameterized(
        SCROLL_ARROW_UP, 160, 8, 120, ListRows() - sResources->listMenuMaxShowed, SCROLL_ARROWS_TAG,
        SCROLL_ARROWS_TAG, &sStaticCnt.listMenuScrollOffset);
}

static void CreateScrollIndicatorArrows_Quantity(u8 x, u8 top, u8 bottom)
{
    // An offset of 1 in a range of 0 to 2 is at neither end, so both arrows stay visible whatever
    // the quantity is.
    sResources->indicatorOffset = 1;
    sResources->indicatorTaskId = AddScrollIndicatorArrowPairParameterized(
        SCROLL_ARROW_UP, x, top, bottom, 2, SCROLL_ARROWS_TAG, SCROLL_ARROWS_TAG, &sResources->indicatorOffset);
}

// Resetting the id makes a second call harmless. That happens when a picked berry leads to an
// exit: the arrows went away at the choice, and the fade task calls this again.
static void DestroyScrollIndicatorArrows(void)
{
    if (sResources != nullptr && sResources->indicatorTaskId != TASK_NONE)
    {
        RemoveScrollIndicatorArrowPair(sResources->indicatorTaskId);
        sResources->indicatorTaskId = TASK_NONE;
    }
}

// --- Variable windows ---

static u8 GetOrCreateVariableWindow(u8 idx)
{
    if (idx >= BERRY_POUCH_VARIABLE_WINDOWS)
        return WINDOW_NONE;
    // A reference, so the new id lands directly in the table. An existing window is returned as it
    // is, with its old contents, and callers that reprint have to clear it first.
    u8 &id = sVariableWindowIds[idx];
    if (id == WINDOW_NONE)
    {
        id = (u8)AddWindow(&sWindowTemplates_Variable[idx]);
        // No frame may be drawn for a window that wasn't created. The entry stays WINDOW_NONE, so
        // the next call tries again.
        if (id == WINDOW_NONE)
            return id;
        // The message window gets the dialog frame, and DestroyVariableWindow tells it apart in
        // the same way. Money and toss texts get the standard frame, the rest the user frame.
        if (idx == VWIN_MESSAGE)
            DrawDialogFrameWithCustomTileAndPalette(id, FALSE, MESSAGE_FRAME_TILE, MESSAGE_FRAME_PALETTE);
        else if (idx == VWIN_MONEY || (idx >= VWIN_SELECTED && idx <= VWIN_THREW_AWAY))
            DrawStdFrameWithCustomTileAndPalette(id, FALSE, STD_FRAME_TILE, STD_FRAME_PALETTE);
        else
            DrawStdFrameWithCustomTileAndPalette(id, FALSE, USER_FRAME_TILE, USER_FRAME_PALETTE);
        ScheduleBgCopyTilemapToVram(0);
        ScheduleBgCopyTilemapToVram(2);
    }
    return id;
}

static void DestroyVariableWindow(u8 idx)
{
    if (idx >= BERRY_POUCH_VARIABLE_WINDOWS)
        return;
    u8 &id = sVariableWindowIds[idx];
    // Closing a window that isn't open is allowed; callers use this to clean up without checking
    // first.
    if (id != WINDOW_NONE)
    {
        if (idx == VWIN_MESSAGE)
            ClearDialogWindowAndFrameToTransparent(id, FALSE);
        else
            ClearStdWindowAndFrameToTransparent(id, FALSE);
        ClearWindowTilemap(id);
        RemoveWindow(id);
        ScheduleBgCopyTilemapToVram(0);
        ScheduleBgCopyTilemapToVram(2);
        id = WINDOW_NONE;
    }
    // Outside the test above, so the description window is put back even if no message window was
    // open.
    if (idx == VWIN_MESSAGE)
    {
        PutWindowTilemap(WIN_DESCRIPTION);
        ScheduleBgCopyTilemapToVram(0);
    }
}

// --- Set-up steps ---

static bool8 RunBerryPouchInit(void)
{
    // Performs one step per call and counts up gMain.state. FALSE means call again, and a step
    // that returns it early is repeated; TRUE ends the set-up.
    switch (gMain.state)
    {
    case 0:
        SetVBlankHBlankCallbacksToNull();
        ClearScheduledBgCopiesToVram();
        break;
    case 1: ScanlineEffect_Stop(); break;
    case 2: FreeAllSpritePalettes(); break;
    case 3: ResetPaletteFade(); break;
    case 4: ResetSpriteData(); break;
    case 5: ResetItemMenuIconState(); break;
    case 6:
        // Tasks already running are kept while a link is active.
        if (!MenuHelpers_IsLinkActive())
            ResetTasks();
        break;
    case 7: BerryPouchInitBgs(); break;
    case 8:
        if (!BerryPouchLoadGfx())
            return FALSE;
        break;
    case 9: BerryPouchInitWindows(); break;
    case 10:
        // The order matters: the count gives the number of rows, the stored position is then
        // fitted to it, and only a valid position is moved within the window.
        SortAndCountBerries();
        SanitizeListMenuSelectionParams();
        UpdateListMenuScrollOffset();
        break;
    case 11:
        if (!AllocateListMenuBuffers())
        {
            AbortBerryPouchLoading();
            // The abort has already installed the idle callbacks, so set-up must not go on.
            return TRUE;
        }
        break;
    case 12: SetUpListMenuTemplate(); break;
    case 13: PrintBerryPouchHeaderCentered(); break;
    case 14:
    {
        u8 taskId = CreateTask(Task_BerryPouchMain, 0);
        if (taskId >= NUM_TASKS)
            return FALSE;  // no free task slot: try this step again next frame
        // Needs the template from step 12 and the position from step 10. The id goes into the
        // input task, from where the later functions reach the list.
        gTasks[taskId].tListTaskId = ListMenuInit(&gMultiuseListMenuTemplate, sStaticCnt.listMenuScrollOffset,
                                                  sStaticCnt.listMenuSelectedRow);
        gTasks[taskId].tQuantity = 0;
        break;
    }
    case 15:
        sBerryPouchSpriteId = CreateSprite(&sSpriteTemplate_BerryPouch, POUCH_SPRITE_X, POUCH_SPRITE_Y, 0);
        break;
    case 16: CreateScrollIndicatorArrows_BerryPouchList(); break;
    // Everything goes to full black first, so that the fade in the next step starts from black and
    // doesn't flash the finished screen.
    case 17: BlendPalettes(PALETTES_ALL, 16, RGB_BLACK); break;
    case 18: BeginNormalPaletteFade(PALETTES_ALL, -2, 16, 0, RGB_BLACK); break;
    default:
        // Installed last: from here on the VBlank callback sends sprites and palettes out, and the
        // idle callback runs the input task.
        SetVBlankCallback(VBlankCB_BerryPouchIdle);
        SetMainCallback2(CB2_BerryPouchIdle);
        return TRUE;
    }
    gMain.state++;
    return FALSE;
}

// Reports how far graphics loading has come within step 8, or -1 when there is no working data to
// read.
static s32 BerryPouchSetUpSubStep(void)
{
    return sResources != nullptr ? sResources->data[0] : -1;
}

void CB2_InitBerryPouch(void)
{
    MenuHelpers_RunSetUpSteps(IsActiveOverworldLinkBusy, RunBerryPouchInit, BerryPouchSetUpSubStep);
}

// --- Leaving ---

void BerryPouch_SetExitCallback(MainCallback cb)
{
    // Sets a destination for this opening only, as the value is freed with the working data. It
    // takes precedence over the stored callback.
    if (sResources != nullptr)
        sResources->exitCallback = cb;
}

void BerryPouch_StartFadeToExitCallback(u8 taskId)
{
    BeginNormalPaletteFade(PALETTES_ALL, -2, 0, 16, RGB_BLACK);
    // Replacing the task's function stops input at once, so nothing else can be chosen during the
    // fade.
    gTasks[taskId].func = Task_BerryPouchFadeToExitCallback;
}

static void Task_BerryPouchFadeToExitCallback(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    if (gPaletteFade.active)
        return;
    // Writes the final scroll offset and row back to sStaticCnt, where the next opening finds
    // them.
    DestroyListMenuTask((u8)tListTaskId, &sStaticCnt.listMenuScrollOffset, &sStaticCnt.listMenuSelectedRow);
    // Has to be read before the working data is freed below. The same goes for the scroll arrows,
    // whose id is stored there.
    MainCallback next = sResources->exitCallback != nullptr ? sResources->exitCallback : sStaticCnt.savedCallback;
    if (next != nullptr)
        SetMainCallback2(next);
    DestroyScrollIndicatorArrows();
    FreeBerryPouchResources();
    DestroyTask(taskId);
}

// --- Main input ---

static void ReturnToMainInput(u8 taskId)
{
    // Reverses what Task_BerryPouchMain did when the berry was picked: arrow and border go back to
    // colour 1 and the list's scroll arrows return. Windows opened meanwhile have to be closed by
    // the caller.
    s16 *data = gTasks[taskId].data;
    BerryPouchSetArrowCursorFromListMenu((u8)tListTaskId, 1);
    SetDescriptionWindowBorderPalette(1);
    CreateScrollIndicatorArrows_BerryPouchList();
    gTasks[taskId].func = Task_BerryPouchMain;
}

static void CloseWithItem(u8 taskId, u16 itemId)
{
    PlaySE(SE_SELECT);
    // The next screen reads the result here; ITEM_NONE means that no berry was chosen.
    gSpecialVar_ItemId = itemId;
    BerryPouch_StartFadeToExitCallback(taskId);
}

// Handles list input until a choice is made. A berry outside the minigame keeps the screen open
// and passes to the function for the opening type; the other accepted choices start the fade out.
static void Task_BerryPouchMain(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    if (gPaletteFade.active || IsActiveOverworldLinkBusy())
        return;
    s32 input = ListMenu_ProcessInput((u8)tListTaskId);
    // Copied on each pass, before any exit, because the scroll arrows read the stored offset.
    ListMenuGetScrollAndRow((u8)tListTaskId, &sStaticCnt.listMenuScrollOffset, &sStaticCnt.listMenuSelectedRow);
    bool8 minigame = sStaticCnt.type == BERRYPOUCH_FROMVEZEVEZIDA;
    if ((gMain.newKeys & SELECT_BUTTON) && sStaticCnt.allowSelect == 1)
    {
        CloseWithItem(taskId, ITEM_NONE);
        return;
    }
    if (input == LIST_NOTHING_CHOSEN)
        return;
    if (input == LIST_CANCEL)
    {
        // The minigame waits for a berry; with none to choose, B leaves.
        if (minigame && sResources->listMenuNumItems != 0)
            return;
        CloseWithItem(taskId, ITEM_NONE);
        return;
    }
    if (input < 0)
        return;
    if (minigame)
    {
        // In the minigame a berry is taken at once, with no context menu.
        if (input < sResources->listMenuNumItems)
            CloseWithItem(taskId, BerryAt(input));
        return;
    }
    // The index after the berries is the closing row, which acts like B.
    if (input >= sResources->listMenuNumItems)
    {
        CloseWithItem(taskId, ITEM_NONE);
        return;
    }
    PlaySE(SE_SELECT);
    // The arrows belong to the list, which takes no input while a berry is being handled. Removing
    // them also frees indicatorTaskId for the quantity arrows.
    DestroyScrollIndicatorArrows();
    SetDescriptionWindowBorderPalette(2);
    BerryPouchSetArrowCursorFromListMenu((u8)tListTaskId, 2);
    tItemPos = (s16)input;
    // Upper limit for the toss and sell counters, read once here from the pocket slot.
    tItemCount = (s16)BagGetQuantityByPocketPosition(POCKET_BERRY_POUCH, (u16)input);
    gSpecialVar_ItemId = BerryAt(input);
    u8 type = sStaticCnt.type;
    // The new function first runs on the task's next turn, so the button press that picked the
    // berry isn't handled twice.
    gTasks[taskId].func = sBerryPouchContextMenuTasks[type < 5 ? type : 0];
}

// --- Context menu ---

static void SetContextMenuOptions(const u8 *options, u8 count)
{
    // Action indices come from the game data: one past the table is the dummy.
    for (u8 i = 0; i < BERRY_POUCH_OPTIONS; i++)
        sContextMenuOptionsBuf[i] = options[i] < BP_ACTION_COUNT ? options[i] : (u8)BP_ACTION_DUMMY;
    // The pointer refers to the checked copy, so later indexing can't go past the action table.
    // The copy takes all entries; count decides how many are offered.
    sContextMenuOptions = sContextMenuOptionsBuf;
    sContextMenuNumOptions = count;
}

static u8 ContextMenuWindow(void)
{
    // There is one window per menu size: one option uses window 10, four options use 10 + 4 - 1 =
    // 13. The result depends on the option count, which must not change while the menu is open.
    return (u8)(VWIN_CONTEXT_1 + sContextMenuNumOptions - 1);
}

static void CreateNormalContextMenu(u8 taskId)
{
    (void)taskId;
    // Battle offers three options and normal play four. During a link or in the union room a berry
    // can at most be given, and only if it may be held; otherwise just the exit option is left.
    if (sStaticCnt.type == BERRYPOUCH_FROMBATTLE)
        SetContextMenuOptions(sOptions_UseToss_Exit, 3);
    else if (MenuHelpers_IsLinkActive() == TRUE || InUnionRoom() == TRUE)
    {
        if (IsHoldingItemAllowed(gSpecialVar_ItemId))
            SetContextMenuOptions(sOptions_GiveExit, 2);
        else
            SetContextMenuOptions(sOptions_Exit, 1);
    }
    else
        SetContextMenuOptions(sOptions_UseGiveTossExit, 4);
    u8 win = GetOrCreateVariableWindow(ContextMenuWindow());
    u8 cursorWidth = GetFontAttribute(FONT_NORMAL, FONTATTR_MAX_LETTER_WIDTH);
    // The same line height goes to the texts and to the cursor, which keeps the cursor level with
    // its option.
    u8 lineHeight = (u8)(GetFontAttribute(FONT_NORMAL, FONTATTR_MAX_LETTER_HEIGHT) + 2);
    AddItemMenuActionTextPrinters(win, FONT_NORMAL, cursorWidth, 2, GetFontAttribute(FONT_NORMAL, FONTATTR_LETTER_SPACING),
                                  lineHeight, sContextMenuNumOptions, sContextMenuActions, sContextMenuOptions);
    Menu_InitCursor(win, FONT_NORMAL, 0, 2, lineHeight, sContextMenuNumOptions, 0);
    u8 selected = GetOrCreateVariableWindow(VWIN_SELECTED);
    GetBerryNameAndIndexForMenu(gStringVar1, gSpecialVar_ItemId);
    StringExpandPlaceholders(gStringVar4, gText_Var1IsSelected);
    BerryPouchPrint(selected, FONT_NORMAL, gStringVar4, 0, 2, 1, 2, 0, 1);
}

static void Task_NormalContextMenu(u8 taskId)
{
    CreateNormalContextMenu(taskId);
    // The menu is built once, on the first turn; the task then stays in the input function until
    // an option runs.
    gTasks[taskId].func = Task_NormalContextMenu_HandleInput;
}

static void CloseContextMenu(void)
{
    DestroyVariableWindow(ContextMenuWindow());
    DestroyVariableWindow(VWIN_SELECTED);
}

static void RunContextAction(u8 taskId, u8 action)
{
    // The dummy action has no function, so choosing it does nothing and leaves the menu open.
    if (action >= BP_ACTION_COUNT || sContextMenuActions[action].func.void_u8 == nullptr)
        return;
    // Closed before the action runs, because the action puts the windows underneath back and may
    // open others.
    CloseContextMenu();
    sContextMenuActions[action].func.void_u8(taskId);
}

static void Task_NormalContextMenu_HandleInput(u8 taskId)
{
    if (IsActiveOverworldLinkBusy())
        return;
    s8 input = Menu_ProcessInputNoWrapAround();
    if (input == MENU_NOTHING_CHOSEN)
        return;
    if (input == MENU_B_PRESSED)
    {
        PlaySE(SE_SELECT);
        // B goes through the exit action, so it closes the menu in the same way as choosing that
        // option.
        RunContextAction(taskId, BP_ACTION_EXIT);
        return;
    }
    if (input >= 0 && input < sContextMenuNumOptions)
        RunContextAction(taskId, sContextMenuOptions[input]);
}

// --- Messages and refreshing ---

void DisplayItemMessageInBerryPouch(u8 taskId, u8 fontId, const u8 *str, TaskFunc followUpFunc)
{
    u8 win = GetOrCreateVariableWindow(VWIN_MESSAGE);
    // With no window for the text, the task goes straight to the follow-up, so the screen can't
    // get stuck waiting for a message.
    if (win == WINDOW_NONE)
    {
        gTasks[taskId].func = followUpFunc;
        return;
    }
    FillWindowPixelBuffer(win, 0x11);
    DisplayMessageAndContinueTask(taskId, win, MESSAGE_FRAME_TILE, MESSAGE_FRAME_PALETTE, fontId,
                                  GetTextSpeedSetting(), str, followUpFunc);
    ScheduleBgCopyTilemapToVram(0);
}

static void Task_WaitButtonThenRefresh(u8 taskId)
{
    if (gMain.newKeys & A_BUTTON)
    {
        PlaySE(SE_SELECT);
        Task_BerryPouch_DestroyDialogueWindowAndRefreshListMenu(taskId);
    }
}

// Builds the list again after the pocket may have changed. Removing the old list first saves its
// position, which is then fitted to the new row count before the new list starts from it. The item
// and label buffers are reused, not allocated again.
static void RebuildList(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    DestroyListMenuTask((u8)tListTaskId, &sStaticCnt.listMenuScrollOffset, &sStaticCnt.listMenuSelectedRow);
    SortAndCountBerries();
    SanitizeListMenuSelectionParams();
    SetUpListMenuTemplate();
    tListTaskId = ListMenuInit(&gMultiuseListMenuTemplate, sStaticCnt.listMenuScrollOffset,
                               sStaticCnt.listMenuSelectedRow);
}

// Common end for messages and item use: it closes the message, shows the changed quantities and
// lets go of the picked berry. Because it rebuilds the list, it suits actions that may have used a
// berry up.
void Task_BerryPouch_DestroyDialogueWindowAndRefreshListMenu(u8 taskId)
{
    DestroyVariableWindow(VWIN_MESSAGE);
    RebuildList(taskId);
    gSpecialVar_ItemId = ITEM_NONE;
    ReturnToMainInput(taskId);
}

// --- Actions ---

static void Task_BerryPouch_Use(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    // The closed context menu left gaps in the windows under it, so they are put back before
    // anything else is drawn.
    PutWindowTilemap(WIN_LIST);
    PutWindowTilemap(WIN_DESCRIPTION);
    ScheduleBgCopyTilemapToVram(0);
    tItemUseContext = 0;
    u16 itemId = gSpecialVar_ItemId;
    if (sStaticCnt.type == BERRYPOUCH_FROMBATTLE)
    {
        // In battle a berry without a battle function gets the standard refusal instead of being
        // ignored.
        ItemUseFunc func = ItemId_GetBattleFunc(itemId);
        if (func != nullptr)
            func(taskId);
        else
            FieldUseFunc_ElderStopsYou(taskId);
        return;
    }
    // An item that opens the party menu needs a party to show, so an empty one ends in a message.
    if (CalculatePlayerPartyCount() == 0 && ItemId_GetType(itemId) == ITEM_TYPE_PARTY_MENU)
    {
        DisplayItemMessageInBerryPouch(taskId, FONT_NORMAL, gText_ThereIsNoCritter, Task_WaitButtonThenRefresh);
        return;
    }
    ItemUseFunc func = ItemId_GetFieldFunc(itemId);
    if (func != nullptr)
        func(taskId);
    else
        Task_BerryPouch_DestroyDialogueWindowAndRefreshListMenu(taskId);
}

static void PrintTossQuantity(s16 quantity)
{
    u8 win = GetOrCreateVariableWindow(VWIN_TOSS_QUANTITY);
    // Clears the old digits first, since the window stays open while the quantity changes. The
    // number always has three digits, so 5 prints as 005.
    FillWindowPixelBuffer(win, 0x11);
    ConvertIntToDecimalStringN(gStringVar1, quantity, STR_CONV_MODE_LEADING_ZEROS, 3);
    StringExpandPlaceholders(gStringVar4, gText_TimesStrVar1);
    BerryPouchPrint(win, FONT_SMALL, gStringVar4, 4, 10, 1, 0, 0, 1);
}

static void Task_BerryPouch_Toss(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    PutWindowTilemap(WIN_LIST);
    ScheduleBgCopyTilemapToVram(0);
    tQuantity = 1;
    // With a single berry there is nothing to count, so the question follows at once with quantity
    // 1.
    if (tItemCount == 1)
    {
        Task_AskTossMultiple(taskId);
        return;
    }
    u8 prompt = GetOrCreateVariableWindow(VWIN_TOSS_PROMPT);
    GetBerryNameAndIndexForMenu(gStringVar1, gSpecialVar_ItemId);
    StringExpandPlaceholders(gStringVar4, gText_TossOutHowManyStrVar1s);
    BerryPouchPrint(prompt, FONT_NORMAL, gStringVar4, 0, 2, 1, 2, 0, 1);
    PrintTossQuantity(tQuantity);
    CreateScrollIndicatorArrows_Quantity(212, 120, 152);
    gTasks[taskId].func = Task_Toss_SelectMultiple;
}

static void Task_Toss_SelectMultiple(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    // TRUE means that the quantity changed; only then is it printed again, and A and B are looked
    // at when it did not.
    if (AdjustQuantityAccordingToDPadInput(&tQuantity, (u16)tItemCount) == TRUE)
    {
        PrintTossQuantity(tQuantity);
        return;
    }
    if (gMain.newKeys & A_BUTTON)
    {
        PlaySE(SE_SELECT);
        // Both counter windows and the arrows go before the question opens. tQuantity keeps the
        // chosen number for the later functions.
        DestroyVariableWindow(VWIN_TOSS_PROMPT);
        DestroyVariableWindow(VWIN_TOSS_QUANTITY);
        DestroyScrollIndicatorArrows();
        Task_AskTossMultiple(taskId);
    }
    else if (gMain.newKeys & B_BUTTON)
    {
        PlaySE(SE_SELECT);
        DestroyVariableWindow(VWIN_TOSS_PROMPT);
        DestroyVariableWindow(VWIN_TOSS_QUANTITY);
        PutWindowTilemap(WIN_LIST);
        PutWindowTilemap(WIN_DESCRIPTION);
        ScheduleBgCopyTilemapToVram(0);
        DestroyScrollIndicatorArrows();
        gSpecialVar_ItemId = ITEM_NONE;
        ReturnToMainInput(taskId);
    }
}

// Reached from the counter or directly for a single berry. The yes/no menu then takes over and
// calls Task_TossYes or Task_TossNo with this task.
static void Task_AskTossMultiple(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    u8 win = GetOrCreateVariableWindow(VWIN_TOSS_QUESTION);
    GetBerryNameAndIndexForMenu(gStringVar1, gSpecialVar_ItemId);
    ConvertIntToDecimalStringN(gStringVar2, tQuantity, STR_CONV_MODE_LEFT_ALIGN, 3);
    StringExpandPlaceholders(gStringVar4, gText_ThrowAwayStrVar2OfThisItemQM);
    BerryPouchPrint(win, FONT_NORMAL, gStringVar4, 0, 2, 1, 2, 0, 1);
    CreateYesNoMenuWithCallbacks(taskId, &sWindowTemplates_Variable[VWIN_TOSS_YESNO], FONT_NORMAL, 0, 2,
                                 USER_FRAME_TILE, USER_FRAME_PALETTE, &sYesNoFuncs_Toss);
}

static void Task_TossNo(u8 taskId)
{
    DestroyVariableWindow(VWIN_TOSS_QUESTION);
    PutWindowTilemap(WIN_DESCRIPTION);
    PutWindowTilemap(WIN_LIST);
    ScheduleBgCopyTilemapToVram(0);
    gSpecialVar_ItemId = ITEM_NONE;
    ReturnToMainInput(taskId);
}

// Only announces the toss. The berries leave the bag after the next button press, so
// gSpecialVar_ItemId and tQuantity have to keep their values until then.
static void Task_TossYes(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    DestroyVariableWindow(VWIN_TOSS_QUESTION);
    u8 win = GetOrCreateVariableWindow(VWIN_THREW_AWAY);
    GetBerryNameAndIndexForMenu(gStringVar1, gSpecialVar_ItemId);
    ConvertIntToDecimalStringN(gStringVar2, tQuantity, STR_CONV_MODE_LEFT_ALIGN, 3);
    StringExpandPlaceholders(gStringVar4, gText_ThrewAwayStrVar2StrVar1s);
    BerryPouchPrint(win, FONT_NORMAL, gStringVar4, 0, 2, 1, 2, 0, 1);
    gTasks[taskId].func = Task_WaitButtonThenTossBerries;
}

static void Task_WaitButtonThenTossBerries(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    if (!(gMain.newKeys & (A_BUTTON | B_BUTTON)))
        return;
    PlaySE(SE_SELECT);
    // Removed before the rebuild, so the new list already shows the lower quantity, or no row if
    // none are left.
    RemoveBagItem(gSpecialVar_ItemId, (u16)tQuantity);
    DestroyVariableWindow(VWIN_THREW_AWAY);
    RebuildList(taskId);
    PutWindowTilemap(WIN_DESCRIPTION);
    ScheduleBgCopyTilemapToVram(0);
    gSpecialVar_ItemId = ITEM_NONE;
    ReturnToMainInput(taskId);
}

static void Task_BerryPouch_Give(u8 taskId)
{
    PutWindowTilemap(WIN_LIST);
    PutWindowTilemap(WIN_DESCRIPTION);
    ScheduleBgCopyTilemapToVram(0);
    if (CalculatePlayerPartyCount() == 0)
    {
        DisplayItemMessageInBerryPouch(taskId, FONT_NORMAL, gText_ThereIsNoCritter, Task_WaitButtonThenRefresh);
        return;
    }
    // The berry stays in gSpecialVar_ItemId for the party screen that opens after the fade.
    sResources->exitCallback = CB2_ChooseCritterToGiveItem;
    BerryPouch_StartFadeToExitCallback(taskId);
}

// Nothing in the pocket changed, so the list isn't rebuilt; putting the covered windows back is
// enough.
static void Task_BerryPouch_Exit(u8 taskId)
{
    PutWindowTilemap(WIN_LIST);
    PutWindowTilemap(WIN_DESCRIPTION);
    ScheduleBgCopyTilemapToVram(0);
    gSpecialVar_ItemId = ITEM_NONE;
    ReturnToMainInput(taskId);
}

// --- Give modes ---

static void Task_ContextMenu_FromPartyGiveMenu(u8 taskId)
{
    // This mode has no context menu: picking a berry that may be held gives it straight away.
    // Otherwise a message explains the refusal and the list comes back.
    if (IsHoldingItemAllowed(gSpecialVar_ItemId))
    {
        sResources->exitCallback = CB2_GiveHoldItem;
        BerryPouch_StartFadeToExitCallback(taskId);
        return;
    }
    CopyItemName(gSpecialVar_ItemId, gStringVar1);
    StringExpandPlaceholders(gStringVar4, gText_TheStrVar1CantBeHeldHere);
    DisplayItemMessageInBerryPouch(taskId, FONT_NORMAL, gStringVar4, Task_WaitButtonThenRefresh);
}

static void Task_ContextMenu_FromCritterPC(u8 taskId)
{
    // Leaves for the storage screen as soon as a berry is picked, with its id in
    // gSpecialVar_ItemId.
    sResources->exitCallback = CB2_ReturnToCritterStorage;
    BerryPouch_StartFadeToExitCallback(taskId);
}

// --- Sell mode ---

static u32 SalePrice(s16 quantity)
{
    // The price is halved and rounded down before multiplying, so three berries priced 25 bring 12
    // * 3 = 36. It reads gSpecialVar_ItemId, which must still name the berry being sold.
    return (u32)(ItemId_GetPrice(gSpecialVar_ItemId) / 2) * (u32)quantity;
}

static int PlayerMoney(void)
{
    return (int)GetMoney(&gSaveBlock1Ptr->money);
}

static void ShowMoneyBox(void)
{
    u8 win = GetOrCreateVariableWindow(VWIN_MONEY);
    if (win != WINDOW_NONE)
        PrintMoneyAmountInMoneyBoxWithBorder(win, STD_FRAME_TILE, STD_FRAME_PALETTE, PlayerMoney());
}

static void Task_ContextMenu_Sell(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    // A price of 0 marks a berry that can't be sold, so it is turned down before any quantity is
    // asked.
    if (ItemId_GetPrice(gSpecialVar_ItemId) == 0)
    {
        CopyItemName(gSpecialVar_ItemId, gStringVar1);
        StringExpandPlaceholders(gStringVar4, gText_OhNoICantBuyThat);
        DisplayItemMessageInBerryPouch(taskId, GetDialogBoxFontId(), gStringVar4, Task_WaitButtonThenRefresh);
        return;
    }
    tQuantity = 1;
    if (tItemCount == 1)
    {
        // A single berry skips the counter, which would otherwise open the money box, so it is
        // opened here.
        ShowMoneyBox();
        Task_AskSellMultiple(taskId);
        return;
    }
    // The counter prints two digits, so a larger stock is limited to 99 per sale.
    if (tItemCount > SELL_QUANTITY_MAX)
        tItemCount = SELL_QUANTITY_MAX;
    CopyItemName(gSpecialVar_ItemId, gStringVar1);
    StringExpandPlaceholders(gStringVar4, gText_HowManyWouldYouLikeToSell);
    DisplayItemMessageInBerryPouch(taskId, GetDialogBoxFontId(), gStringVar4, Task_Sell_PrintSelectMultipleUI);
}

static void PrintSellQuantityAndPrice(s16 quantity)
{
    u8 win = GetOrCreateVariableWindow(VWIN_SELL_QUANTITY);
    FillWindowPixelBuffer(win, 0x11);
    // Two digits here, against three when tossing; the total for that quantity is printed beside
    // it.
    ConvertIntToDecimalStringN(gStringVar1, quantity, STR_CONV_MODE_LEADING_ZEROS, 2);
    StringExpandPlaceholders(gStringVar4, gText_TimesStrVar1);
    BerryPouchPrint(win, FONT_SMALL, gStringVar4, 4, 10, 1, 0, 0, 1);
    PrintMoneyAmount(win, 56, 10, (int)SalePrice(quantity), 0);
}

// Runs once the question has been printed, so the counter and its arrows don't appear while text
// is still running.
static void Task_Sell_PrintSelectMultipleUI(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    PrintSellQuantityAndPrice(tQuantity);
    ShowMoneyBox();
    CreateScrollIndicatorArrows_Quantity(152, 72, 104);
    gTasks[taskId].func = Task_Sell_SelectMultiple;
}

static void Task_Sell_SelectMultiple(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    if (AdjustQuantityAccordingToDPadInput(&tQuantity, (u16)tItemCount) == TRUE)
    {
        PrintSellQuantityAndPrice(tQuantity);
        return;
    }
    if (gMain.newKeys & A_BUTTON)
    {
        PlaySE(SE_SELECT);
        // Only the counter closes. The message window is used again for the price offer, and the
        // money box stays until the sale ends.
        DestroyVariableWindow(VWIN_SELL_QUANTITY);
        PutWindowTilemap(WIN_LIST);
        ScheduleBgCopyTilemapToVram(0);
        DestroyScrollIndicatorArrows();
        Task_AskSellMultiple(taskId);
    }
    else if (gMain.newKeys & B_BUTTON)
    {
        PlaySE(SE_SELECT);
        DestroyVariableWindow(VWIN_SELL_QUANTITY);
        DestroyVariableWindow(VWIN_MONEY);
        DestroyVariableWindow(VWIN_MESSAGE);
        // Cancelling closes all three sale windows, so every fixed window is put back.
        PutWindowTilemap(WIN_TITLE);
        PutWindowTilemap(WIN_LIST);
        PutWindowTilemap(WIN_DESCRIPTION);
        ScheduleBgCopyTilemapToVram(0);
        DestroyScrollIndicatorArrows();
        gSpecialVar_ItemId = ITEM_NONE;
        ReturnToMainInput(taskId);
    }
}

static void Task_AskSellMultiple(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    ConvertIntToDecimalStringN(gStringVar3, (s32)SalePrice(tQuantity), STR_CONV_MODE_LEFT_ALIGN, 6);
    StringExpandPlaceholders(gStringVar4, gText_ICanPayThisMuch_WouldThatBeOkay);
    // The yes/no menu is the message's follow-up, so it opens only after the offer has been
    // printed.
    DisplayItemMessageInBerryPouch(taskId, GetDialogBoxFontId(), gStringVar4, Task_SellMultiple_CreateYesNoMenu);
}

static void Task_SellMultiple_CreateYesNoMenu(u8 taskId)
{
    CreateYesNoMenuWithCallbacks(taskId, &sWindowTemplates_Variable[VWIN_SELL_YESNO], FONT_NORMAL, 0, 2,
                                 USER_FRAME_TILE, USER_FRAME_PALETTE, &sYesNoFuncs_Sell);
}

static void Task_SellNo(u8 taskId)
{
    // The same clean-up as cancelling the counter, whose own window and arrows are already gone by
    // now.
    DestroyVariableWindow(VWIN_MONEY);
    DestroyVariableWindow(VWIN_MESSAGE);
    PutWindowTilemap(WIN_TITLE);
    PutWindowTilemap(WIN_LIST);
    PutWindowTilemap(WIN_DESCRIPTION);
    ScheduleBgCopyTilemapToVram(0);
    gSpecialVar_ItemId = ITEM_NONE;
    ReturnToMainInput(taskId);
}

static void Task_SellYes(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    PutWindowTilemap(WIN_LIST);
    ScheduleBgCopyTilemapToVram(0);
    CopyItemName(gSpecialVar_ItemId, gStringVar2);
    ConvertIntToDecimalStringN(gStringVar3, (s32)SalePrice(tQuantity), STR_CONV_MODE_LEFT_ALIGN, 6);
    StringExpandPlaceholders(gStringVar4, gText_TurnedOverItemsWorthYen);
    // The sale itself is the follow-up of this message, so money and berries change hands only
    // after the text has finished.
    DisplayItemMessageInBerryPouch(taskId, FONT_NORMAL, gStringVar4, Task_SellYes_CalcAndUpdateMoney);
}

static void Task_SellYes_CalcAndUpdateMoney(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    PlaySE(SE_SHOP);
    u16 itemId = gSpecialVar_ItemId;
    // The berries leave the bag before the rebuild below, and the payment uses the quantity and
    // item id that are still set from the offer.
    RemoveBagItem(itemId, (u16)tQuantity);
    AddMoney(&gSaveBlock1Ptr->money, SalePrice(tQuantity));
    RecordItemTransaction(itemId, (u16)tQuantity, SHOP_EVENT_SOLD);
    RebuildList(taskId);
    // The rebuilt list has a new task id and a fresh cursor, so the arrow is drawn again in the
    // colour it has while the list takes no input.
    BerryPouchSetArrowCursorFromListMenu((u8)tListTaskId, 2);
    // Reads the table directly so as not to open a money box that isn't there; an open one shows
    // the new total.
    u8 money = sVariableWindowIds[VWIN_MONEY];
    if (money != WINDOW_NONE)
        PrintMoneyAmountInMoneyBox(money, PlayerMoney(), 0);
    gTasks[taskId].func = Task_Sell_WaitButton;
}

static void Task_Sell_WaitButton(u8 taskId)
{
    if (!(gMain.newKeys & (A_BUTTON | B_BUTTON)))
        return;
    PlaySE(SE_SELECT);
    DestroyVariableWindow(VWIN_MONEY);
    PutWindowTilemap(WIN_TITLE);
    ScheduleBgCopyTilemapToVram(0);
    // Closes the message window and returns to the list, clearing the picked berry on the way.
    Task_BerryPouch_DestroyDialogueWindowAndRefreshListMenu(taskId);
}
