// The TM case screen: opening in numbered steps, the machine list with the
// HM mark and quantities, the disc sprite tinted by the move's type and its
// swap, the move info, the field, give and sell modes with their messages,
// the way out, and the tutorial television's scripted demo.
#include "item/tm_case.h"

#include <cstring>

#include "constants/songs.h"
#include "critter/critter.h"
#include "critter/critter_info.h"
#include "critter/move_relearner.h"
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
#include "gfx/task.h"
#include "gfx/text_boxes.h"
#include "gfx/text_printer.h"
#include "gfx/text_window.h"
#include "item/bag.h"
#include "item/item.h"
#include "item/item_menu.h"
#include "item/money.h"
#include "item/shop.h"
#include "multiplayer/union_room.h"
#include "party/party_menu.h"
#include "party/party_menu_held_items.h"
#include "party/party_menu_item_use.h"
#include "party/party_menu_learn_move.h"
#include "party/storage_pc_menu.h"
#include "party/party_menu_actions.h"
#include "script/event_data.h"
#include "script/script_menu.h"
#include "script/vuduze_tv.h"
#include "system/decompress.h"
#include "system/heap.h"
#include "system/save_blocks.h"
#include "system/sound.h"
#include "vnt/io_reg.h"

PC_ASSET_DATA(WindowTemplate, sTMCaseWindowTemplates, TMCASE_WINDOW_COUNT);
PC_ASSET_DATA(WindowTemplate, sWindowTemplates_ContextMenu, 2);
PC_ASSET_DATA(WindowTemplate, sYesNoWindowTemplate, 1);
PC_ASSET_DATA(u8, sTMCaseTextColors, 4 * 3);
PC_ASSET_DATA(u16, sPal3Override, 2);
PC_ASSET_DATA(u16, sTMSpritePaletteOffsetByType, TMCASE_TYPE_COUNT);
PC_ASSET_DATA(u8, gTMCase_Gfx, TMCASE_GFX_CAPACITY);
PC_ASSET_DATA(u8, gTMCaseMenu_Tilemap, TMCASE_TILEMAP_CAPACITY);
PC_ASSET_DATA(u8, gTMCase_Tilemap, TMCASE_TILEMAP_CAPACITY);
PC_ASSET_DATA(u8, gTMCaseMenu_Male_Pal, TMCASE_PALETTE_CAPACITY);
PC_ASSET_DATA(u8, gTMCaseMenu_Female_Pal, TMCASE_PALETTE_CAPACITY);
PC_ASSET_DATA(u8, gTMCaseDisc_Gfx, TMCASE_DISC_GFX_CAPACITY);
PC_ASSET_DATA(u8, gTMCaseDiscTypes1_Pal, TMCASE_DISC_PALETTES_CAPACITY);
PC_ASSET_DATA(u8, gTMCaseDiscTypes2_Pal, TMCASE_DISC_PALETTE2_CAPACITY);
PC_ASSET_DATA(u8, gTMCaseHM_Gfx, TMCASE_HM_MARK_SIZE);
PC_ASSET_DATA(AnimCmd, sAnim_Disc_TM, TMCASE_DISC_ANIM_CMDS);
PC_ASSET_DATA(AnimCmd, sAnim_Disc_HM, TMCASE_DISC_ANIM_CMDS);
PC_ASSET_DATA(u8, gText_TMCase, TMCASE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_TMCaseWillBePutAway, TMCASE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sText_ClearTo18, TMCASE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sText_SingleSpace, TMCASE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gCritterdudeText_TMTypes, TMCASE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gCritterdudeText_ReadTMDescription, TMCASE_TEXT_CAPACITY);

// Windows.
#define WIN_LIST 0
#define WIN_DESCRIPTION 1
#define WIN_SELECTED_MSG 2
#define WIN_TITLE 3
#define WIN_MOVE_INFO_LABELS 4
#define WIN_MOVE_INFO 5
#define WIN_MESSAGE 6
#define WIN_SELL_QUANTITY 7
#define WIN_MONEY 8

#define WIN_USE_GIVE_EXIT 0
#define WIN_GIVE_EXIT 1

// Text colour rows.
#define COLOR_LIGHT 0
#define COLOR_DARK 1
#define COLOR_CURSOR_SELECTED 2
#define COLOR_MOVE_INFO 3
#define COLOR_CURSOR_ERASE 0xFF

// Context menu actions.
#define ACTION_USE 0
#define ACTION_GIVE 1
#define ACTION_EXIT 2

#define ANIM_TM 0
#define ANIM_HM 1

// Frames, tiles and palettes.
#define USER_FRAME_TILE 91
#define USER_FRAME_PALETTE 14
#define MESSAGE_FRAME_TILE 100
#define MESSAGE_FRAME_PALETTE 11
#define STD_FRAME_TILE 120
#define STD_FRAME_PALETTE 13

#define SE_SHOP 248
#define TILEMAP_BUFFER_SIZE 0x800
#define CASE_PALETTE_BYTES 0x80
#define TITLE_WIDTH 72
#define HM_FIRST_NUMBER 338   // an HM's number is its id - 338
#define TM_FIRST_NUMBER 288   // a TM's number is its id - 288
#define FIRST_MACHINE ITEM_TM01
#define MACHINE_COUNT 58
#define TM_COUNT 50
#define DISC_X 41
#define DISC_Y 46
#define DISC_HIDDEN_X 27
#define DISC_HIDDEN_Y 54
#define DISC_HIDDEN_OFFSET 20
#define DISC_SWAP_STEP 10
#define DISC_PALETTE_COLOURS (TMCASE_SPRITE_PALETTE_BUFFER_SIZE / 2)
#define DISC_TYPES2_OFFSET 0x100   // colours: the seventeenth palette
#define DESCRIPTION_BOX_X 0
#define DESCRIPTION_BOX_Y 12
#define DESCRIPTION_BOX_WIDTH 30
#define DESCRIPTION_BOX_HEIGHT 8
#define SELL_QUANTITY_MAX 99
#define SCROLL_ARROWS_TAG 110
#define TUTORIAL_WAIT 102
#define TEXT_SKIP_DRAW 0
#define SORT_ICON_LABELS 19   // the first of the four move-info label icons
#define ITEM_TM_CASE_ID 364

// Data words of the list task.
#define tListTaskId data[0]
#define tSelection data[1]
#define tQuantityOwned data[2]
#define tQuantitySelected data[8]
#define tTutorialState data[8]
#define tTutorialTimer data[9]

// Data words of the disc.
#define sItemId data[0]
#define sState data[1]

struct TMCaseCritterdudeBackup
{
    ItemSlot tms[BAG_TMHM_COUNT];
    ItemSlot keyItems[BAG_KEYITEMS_COUNT];
    u16 selectedRow;
    u16 scrollOffset;
};

TMCaseStaticResources sTMCaseStaticResources;
TMCaseDynamicResources *sTMCaseDynamicResources;
static u16 *sTilemapBuffer;
static ListMenuItem *sListMenuItemsBuffer;
static u8 (*sListMenuStringsBuffer)[TMCASE_LIST_LABEL_SIZE];
static u16 *sTMSpritePaletteBuffer;
static TMCaseCritterdudeBackup *sCritterdudeBagBackup;

static const BgTemplate sBGTemplates[] = {
    {0, 0, 31, 0, 0, 1, 0},
    {1, 0, 30, 0, 0, 0, 0},
    {2, 1, 29, 0, 0, 2, 0},
};

static void Action_Use(u8 taskId);
static void Action_Give(u8 taskId);
static void Action_Exit(u8 taskId);

static const MenuAction sMenuActions[] = {
    {gOtherText_Use, {Action_Use}},
    {gOtherText_Give, {Action_Give}},
    {gOtherText_Exit, {Action_Exit}},
};
static const u8 sMenuActionIndices_Field[] = {ACTION_USE, ACTION_GIVE, ACTION_EXIT};
static const u8 sMenuActionIndices_UnionRoom[] = {ACTION_GIVE, ACTION_EXIT};

static void Task_HandleListInput(u8 taskId);
static void Task_SelectedTMHM_Field(u8 taskId);
static void Task_SelectedTMHM_GiveParty(u8 taskId);
static void Task_SelectedTMHM_Sell(u8 taskId);
static void Task_SelectedTMHM_GivePC(u8 taskId);
static void Task_ContextMenu_HandleInput(u8 taskId);
static void Task_WaitButtonAfterErrorPrint(u8 taskId);
static void Task_InitQuantitySelectUI(u8 taskId);
static void Task_QuantitySelect_HandleInput(u8 taskId);
static void Task_PrintSaleConfirmedText(u8 taskId);
static void Task_SaleOfTMsCanceled(u8 taskId);
static void Task_AskConfirmSaleWithAmount(u8 taskId);
static void Task_DoSaleOfTMs(u8 taskId);
static void Task_AfterSale_ReturnToList(u8 taskId);
static void Task_FadeOutAndCloseTMCase(u8 taskId);
static void Task_WaitFadeAndAbort(u8 taskId);
static void Task_Critterdude_Start(u8 taskId);
static void Task_Critterdude_Run(u8 taskId);

static const TaskFunc sSelectTMActionTasks[] = {
    Task_SelectedTMHM_Field,
    Task_SelectedTMHM_GiveParty,
    Task_SelectedTMHM_Sell,
    Task_SelectedTMHM_GivePC,
};

static const YesNoFuncTable sYesNoFuncTable = {Task_PrintSaleConfirmedText, Task_SaleOfTMsCanceled};

static const OamData sTMSpriteOamData = {0, OAM_AFFINE_OFF, 0, 0, 0, OAM_SQUARE, 0, 0, 2, 0, 2, 0, 0};
static const AnimSeq sAnims_Disc[] = {sAnim_Disc_TM, sAnim_Disc_HM};
static const SpriteTemplate sSpriteTemplate_Disc = {
    TAG_TM_DISC, TAG_TM_DISC, &sTMSpriteOamData, sAnims_Disc, nullptr, gDummySpriteAffineAnimTable,
    SpriteCallbackDummy};

PC_GAME_FUNC(List_MoveCursorFunc);
PC_GAME_FUNC(List_ItemPrintFunc);

static ItemSlot *TMPocketSlots(void)
{
    return gBagPockets[POCKET_TM_CASE - 1].itemSlots;
}

// --- Opening ---

static void NullTMCaseBufferPtrs(void)
{
    sTilemapBuffer = nullptr;
    sListMenuItemsBuffer = nullptr;
    sListMenuStringsBuffer = nullptr;
    sTMSpritePaletteBuffer = nullptr;
}

void InitTMCase(u8 type, MainCallback exitCallback, u8 allowSelectClose)
{
    NullTMCaseBufferPtrs();
    sTMCaseDynamicResources = static_cast<TMCaseDynamicResources *>(Alloc(sizeof(TMCaseDynamicResources)));
    if (sTMCaseDynamicResources == nullptr)
    {
        MainCallback back = exitCallback != nullptr ? exitCallback : sTMCaseStaticResources.exitCallback;
        if (back != nullptr)
            SetMainCallback2(back);
        return;
    }
    TMCaseDynamicResources *d = sTMCaseDynamicResources;
    memset(d, 0, sizeof(*d));
    d->nextScreenCallback = nullptr;
    d->discSpriteId = MAX_SPRITES;
    d->contextMenuWindowId = WINDOW_NONE;
    d->scrollArrowsTaskId = TASK_NONE;
    if (type != TMCASE_REOPENING)
        sTMCaseStaticResources.menuType = type;
    if (exitCallback != nullptr)
        sTMCaseStaticResources.exitCallback = exitCallback;
    if (allowSelectClose != 0xFF)
        sTMCaseStaticResources.allowSelectClose = allowSelectClose;
    if (sTMCaseStaticResources.menuType > TMCASE_CRITTERDUDE)
        sTMCaseStaticResources.menuType = TMCASE_FIELD;
    gTextFlags.autoScroll = FALSE;
    gMain.state = 0;
    SetMainCallback2(CB2_SetUpTMCaseUI_Blocking);
}

void ResetTMCaseCursorPos(void)
{
    sTMCaseStaticResources.selectedRow = 0;
    sTMCaseStaticResources.scrollOffset = 0;
}

void CB2_Idle(void)
{
    RunTasks();
    AnimateSprites();
    BuildOamBuffer();
    DoScheduledBgTilemapCopiesToVram();
    UpdatePaletteFade();
}

void VBlankCB_Idle(void)
{
    LoadOam();
    ProcessSpriteCopyRequests();
    TransferPlttBuffer();
}

static void FreeTMCaseBuffers(void)
{
    Free(sTMCaseDynamicResources);
    Free(sTilemapBuffer);
    Free(sListMenuItemsBuffer);
    Free(sListMenuStringsBuffer);
    Free(sTMSpritePaletteBuffer);
    sTMCaseDynamicResources = nullptr;
    NullTMCaseBufferPtrs();
    FreeAllWindowBuffers();
}

static void RestoreCritterdudeBackup(void)
{
    if (sCritterdudeBagBackup == nullptr)
        return;
    memcpy(gBagPockets[POCKET_TM_CASE - 1].itemSlots, sCritterdudeBagBackup->tms, sizeof(sCritterdudeBagBackup->tms));
    memcpy(gBagPockets[POCKET_KEY_ITEMS - 1].itemSlots, sCritterdudeBagBackup->keyItems,
           sizeof(sCritterdudeBagBackup->keyItems));
    sTMCaseStaticResources.selectedRow = sCritterdudeBagBackup->selectedRow;
    sTMCaseStaticResources.scrollOffset = sCritterdudeBagBackup->scrollOffset;
    Free(sCritterdudeBagBackup);
    sCritterdudeBagBackup = nullptr;
}

// The screen cannot run without its buffers: fade out and go back.
static void AbortTMCaseSetup(void)
{
    gPaletteFade.bufferTransferDisabled = FALSE;
    BeginNormalPaletteFade(PALETTES_ALL, -2, 0, 16, RGB_BLACK);
    CreateTask(Task_WaitFadeAndAbort, 0);
    SetVBlankCallback(VBlankCB_Idle);
    SetMainCallback2(CB2_Idle);
}

static void Task_WaitFadeAndAbort(u8 taskId)
{
    if (gPaletteFade.active)
        return;
    RestoreCritterdudeBackup();
    if (sTMCaseStaticResources.exitCallback != nullptr)
        SetMainCallback2(sTMCaseStaticResources.exitCallback);
    FreeTMCaseBuffers();
    DestroyTask(taskId);
}

static bool8 InitBgs(void)
{
    ResetAllBgsCoordinatesAndBgCntRegs();
    sTilemapBuffer = static_cast<u16 *>(Alloc(TILEMAP_BUFFER_SIZE));
    if (sTilemapBuffer == nullptr)
        return FALSE;
    memset(sTilemapBuffer, 0, TILEMAP_BUFFER_SIZE);
    ResetBgsAndClearDma3BusyFlags(FALSE);
    InitBgsFromTemplates(0, sBGTemplates, 3);
    SetBgTilemapBuffer(2, sTilemapBuffer);
    ScheduleBgCopyTilemapToVram(1);
    ScheduleBgCopyTilemapToVram(2);
    SetGpuReg(REG_OFFSET_DISPCNT, 0x1040);
    SetGpuReg(REG_OFFSET_BLDCNT, 0);
    ShowBg(0);
    ShowBg(1);
    ShowBg(2);
    sTMCaseDynamicResources->seqId = 0;
    return TRUE;
}

static void InitWindowTemplatesAndPals(void)
{
    // The nine windows, ended here whatever the game data holds.
    WindowTemplate templates[TMCASE_WINDOW_COUNT + 1];
    memcpy(templates, sTMCaseWindowTemplates, sizeof(sTMCaseWindowTemplates));
    templates[TMCASE_WINDOW_COUNT] = DUMMY_WIN_TEMPLATE;
    InitWindows(templates);
    DeactivateAllTextPrinters();
    LoadUserWindowGfx(0, USER_FRAME_TILE, USER_FRAME_PALETTE * 16);
    LoadMenuMessageWindowGfx(0, MESSAGE_FRAME_TILE, MESSAGE_FRAME_PALETTE * 16);
    LoadStdWindowGfx(0, STD_FRAME_TILE, STD_FRAME_PALETTE * 16);
    LoadPalette(gStandardMenuPalette, 15 * 16, sizeof(gStandardMenuPalette));
    LoadPalette(gStandardMenuPalette, 10 * 16, sizeof(gStandardMenuPalette));
    LoadPalette(sPal3Override, 15 * 16 + 6, sizeof(sPal3Override));
    LoadPalette(sPal3Override, 13 * 16 + 6, sizeof(sPal3Override));
    ListMenuLoadStdPalAt(12 * 16, 1);
    for (u8 i = 0; i < TMCASE_WINDOW_COUNT; i++)
        FillWindowPixelBuffer(i, 0);
    PutWindowTilemap(WIN_LIST);
    PutWindowTilemap(WIN_DESCRIPTION);
    PutWindowTilemap(WIN_TITLE);
    PutWindowTilemap(WIN_MOVE_INFO_LABELS);
    PutWindowTilemap(WIN_MOVE_INFO);
    ScheduleBgCopyTilemapToVram(0);
}

// One sub-step a call; TRUE when all is loaded. FALSE with abort set when
// the palette buffer cannot be had.
static bool8 HandleLoadTMCaseGraphicsAndPalettes(bool8 *abort)
{
    s16 &seq = sTMCaseDynamicResources->seqId;
    switch (seq)
    {
    case 0:
        ResetTempTileDataBuffers();
        DecompressAndCopyTileDataToVram(1, gTMCase_Gfx, 0, 0, 0);
        seq++;
        break;
    case 1:
        if (FreeTempTileDataBuffersIfPossible() != TRUE)
        {
            LZDecompressWram(gTMCaseMenu_Tilemap, sTilemapBuffer);
            seq++;
        }
        break;
    case 2:
    {
        void *bg1 = GetBgTilemapBuffer(1);
        if (bg1 != nullptr)
            LZDecompressWram(gTMCase_Tilemap, bg1);
        seq++;
        break;
    }
    case 3:
        if (gSaveBlock2Ptr->playerGender != 0)
            LoadCompressedPalette(reinterpret_cast<const u32 *>(gTMCaseMenu_Female_Pal), 0, CASE_PALETTE_BYTES);
        else
            LoadCompressedPalette(reinterpret_cast<const u32 *>(gTMCaseMenu_Male_Pal), 0, CASE_PALETTE_BYTES);
        seq++;
        break;
    case 4:
    {
        CompressedSpriteSheet sheet = {reinterpret_cast<const u32 *>(gTMCaseDisc_Gfx), TMCASE_DISC_SHEET_SIZE,
                                       TAG_TM_DISC};
        LoadCompressedSpriteSheet(&sheet);
        seq++;
        break;
    }
    default:
    {
        sTMSpritePaletteBuffer = static_cast<u16 *>(Alloc(TMCASE_SPRITE_PALETTE_BUFFER_SIZE));
        if (sTMSpritePaletteBuffer == nullptr)
        {
            *abort = TRUE;
            return FALSE;
        }
        memset(sTMSpritePaletteBuffer, 0, TMCASE_SPRITE_PALETTE_BUFFER_SIZE);
        LZDecompressWram(gTMCaseDiscTypes1_Pal, sTMSpritePaletteBuffer);
        LZDecompressWram(gTMCaseDiscTypes2_Pal, sTMSpritePaletteBuffer + DISC_TYPES2_OFFSET);
        SpritePalette palette = {sTMSpritePaletteBuffer, TAG_TM_DISC};
        LoadSpritePalette(&palette);
        seq = 0;
        return TRUE;
    }
    }
    return FALSE;
}

// Count and position: the pocket compacted, the rows counted and the saved
// position pulled inside the list.
static void InitTMCaseListMenuItems(void)
{
    TMCaseDynamicResources *d = sTMCaseDynamicResources;
    BagPocket *pocket = &gBagPockets[POCKET_TM_CASE - 1];
    BagPocketCompaction(pocket->itemSlots, pocket->capacity);
    u8 count = 0;
    while (count < pocket->capacity && pocket->itemSlots[count].itemId != ITEM_NONE)
        count++;
    d->numTMs = count;
    d->maxTMsShown = count + 1 < TMCASE_MAX_ROWS ? (u8)(count + 1) : (u8)TMCASE_MAX_ROWS;
}

static void InitSelectedRowAndScrollOffset(void)
{
    TMCaseStaticResources &s = sTMCaseStaticResources;
    TMCaseDynamicResources *d = sTMCaseDynamicResources;
    u16 total = (u16)(d->numTMs + 1);
    if (s.scrollOffset != 0 && s.scrollOffset + d->maxTMsShown > total)
        s.scrollOffset = (u16)(total - d->maxTMsShown);
    if (s.scrollOffset + s.selectedRow >= total)
        s.selectedRow = total < 2 ? 0 : d->numTMs;
}

// At opening: a cursor low in the window moves up a row and the list scrolls.
static void AdjustSelectedRowOnOpening(void)
{
    TMCaseStaticResources &s = sTMCaseStaticResources;
    TMCaseDynamicResources *d = sTMCaseDynamicResources;
    if (s.selectedRow > 3 && s.scrollOffset + d->maxTMsShown != d->numTMs + 1)
    {
        s.selectedRow--;
        s.scrollOffset++;
    }
}

static u16 SafeMove(u16 itemId)
{
    u16 move = ItemIdToBattleMoveId(itemId);
    return move < MOVES_COUNT ? move : 0;
}


static void GetTMNumberAndMoveString(u8 *dest, u16 itemId)
{
    // The row keeps 29 bytes with its end mark.
    const u32 cap = TMCASE_LIST_LABEL_SIZE - 1;
    u8 number[4];
    u32 len = StringAppendBounded(dest, 0, cap, gText_FontSmall, TMCASE_TEXT_CAPACITY);
    if (itemId > HM_FIRST_NUMBER)
    {
        len = StringAppendBounded(dest, len, cap, sText_ClearTo18, TMCASE_TEXT_CAPACITY);
        len = StringAppendBounded(dest, len, cap, gText_NumberClear01, BAG_TEXT_CAPACITY);
        ConvertIntToDecimalStringN(number, itemId - HM_FIRST_NUMBER, STR_CONV_MODE_LEADING_ZEROS, 1);
    }
    else
    {
        len = StringAppendBounded(dest, len, cap, gText_NumberClear01, BAG_TEXT_CAPACITY);
        ConvertIntToDecimalStringN(number, itemId - TM_FIRST_NUMBER, STR_CONV_MODE_LEADING_ZEROS, 2);
    }
    len = StringAppendBounded(dest, len, cap, number, sizeof(number));
    len = StringAppendBounded(dest, len, cap, sText_SingleSpace, TMCASE_TEXT_CAPACITY);
    len = StringAppendBounded(dest, len, cap, gText_FontNormal, BAG_TEXT_CAPACITY);
    len = StringAppendBounded(dest, len, cap, gMoveNames[SafeMove(itemId)], MOVE_NAME_LENGTH + 1);
    dest[len] = EOS;
}

static bool8 AllocListBuffers(void)
{
    u8 capacity = gBagPockets[POCKET_TM_CASE - 1].capacity;
    sListMenuItemsBuffer = static_cast<ListMenuItem *>(Alloc((capacity + 1) * sizeof(ListMenuItem)));
    if (sListMenuItemsBuffer == nullptr)
        return FALSE;
    sListMenuStringsBuffer = static_cast<u8(*)[TMCASE_LIST_LABEL_SIZE]>(
        Alloc((capacity > 0 ? capacity : 1) * TMCASE_LIST_LABEL_SIZE));
    return sListMenuStringsBuffer != nullptr;
}

static void InitTMCaseListMenuTemplate(void)
{
    TMCaseDynamicResources *d = sTMCaseDynamicResources;
    if (sListMenuItemsBuffer == nullptr || sListMenuStringsBuffer == nullptr)
        return;
    const ItemSlot *slots = TMPocketSlots();
    u8 i;
    for (i = 0; i < d->numTMs; i++)
    {
        GetTMNumberAndMoveString(sListMenuStringsBuffer[i], slots[i].itemId);
        sListMenuItemsBuffer[i] = {PcAddrOf(sListMenuStringsBuffer[i]), i};
    }
    sListMenuItemsBuffer[i] = {PcAddrOf(gText_Close), LIST_CANCEL};

    ListMenuTemplate &t = gMultiuseListMenuTemplate;
    t = ListMenuTemplate{};
    t.items = PcAddrOf(sListMenuItemsBuffer);
    t.moveCursorFunc = PcAddrOf(reinterpret_cast<const void *>(&List_MoveCursorFunc));
    t.itemPrintFunc = PcAddrOf(reinterpret_cast<const void *>(&List_ItemPrintFunc));
    t.totalItems = (u16)(d->numTMs + 1);
    t.maxShowed = d->maxTMsShown;
    t.windowId = WIN_LIST;
    t.header_X = 0;
    t.item_X = 8;
    t.cursor_X = 0;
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

static void AddTextPrinterParameterized_ColorByIndex(u8 windowId, u8 fontId, const u8 *str, u8 x, u8 y,
                                                     u8 letterSpacing, u8 lineSpacing, u8 speed, u8 colorIdx)
{
    if (str == nullptr)
        return;
    const u8 *colors = &sTMCaseTextColors[(colorIdx < 4 ? colorIdx : 0) * 3];
    AddTextPrinterParameterized4(windowId, fontId, x, y, letterSpacing, lineSpacing, colors, (s8)speed, str);
}

static void PrintTitle(void)
{
    u32 width = (u32)GetStringWidth(FONT_NORMAL_COPY_1, gText_TMCase, 0);
    u8 x = width < TITLE_WIDTH ? (u8)((TITLE_WIDTH - width) / 2) : 0;
    AddTextPrinterParameterized_ColorByIndex(WIN_TITLE, FONT_NORMAL_COPY_1, gText_TMCase, x, 1, 0, 0, 0,
                                             COLOR_LIGHT);
}

static void DrawMoveInfoLabels(void)
{
    for (u8 i = 0; i < 4; i++)
        BlitMenuInfoIcon(WIN_MOVE_INFO_LABELS, (u8)(SORT_ICON_LABELS + i), 0, (u16)(12 * i));
    CopyWindowToVram(WIN_MOVE_INFO_LABELS, COPYWIN_GFX);
}

static void CreateListScrollArrows(void)
{
    TMCaseDynamicResources *d = sTMCaseDynamicResources;
    d->scrollArrowsTaskId = AddScrollIndicatorArrowPairParameterized(
        SCROLL_ARROW_UP, 160, 8, 88, d->numTMs + 1 - d->maxTMsShown, SCROLL_ARROWS_TAG, SCROLL_ARROWS_TAG,
        &sTMCaseStaticResources.scrollOffset);
}

static void CreateQuantityScrollArrows(void)
{
    TMCaseDynamicResources *d = sTMCaseDynamicResources;
    d->currItem = 1;
    d->scrollArrowsTaskId = AddScrollIndicatorArrowPairParameterized(SCROLL_ARROW_UP, 152, 72, 104, 2,
                                                                     SCROLL_ARROWS_TAG, SCROLL_ARROWS_TAG,
                                                                     &d->currItem);
}

static void RemoveScrollArrows(void)
{
    TMCaseDynamicResources *d = sTMCaseDynamicResources;
    if (d != nullptr && d->scrollArrowsTaskId != TASK_NONE)
    {
        RemoveScrollIndicatorArrowPair(d->scrollArrowsTaskId);
        d->scrollArrowsTaskId = TASK_NONE;
    }
}

// --- The disc ---

// 0-57 for a machine of the pocket's range, else -1 (no disc).
static s16 DiscIndex(u16 itemId)
{
    if (itemId < FIRST_MACHINE || itemId >= FIRST_MACHINE + MACHINE_COUNT)
        return -1;
    return (s16)(itemId - FIRST_MACHINE);
}

void TMCase_DiscPosition(u8 index, s16 *x, s16 *y)
{
    s32 n = index >= TM_COUNT ? index - TM_COUNT : index + 8;
    *x = (s16)(DISC_X - (14 * n * 256 / 58) / 256);
    *y = (s16)(DISC_Y + (8 * n * 256 / 58) / 256);
}

static Sprite *DiscSprite(void)
{
    u8 id = sTMCaseDynamicResources != nullptr ? sTMCaseDynamicResources->discSpriteId : MAX_SPRITES;
    return id < MAX_SPRITES ? &gSprites[id] : nullptr;
}

static void TintDiscpriteByType(u8 type)
{
    if (sTMSpritePaletteBuffer == nullptr)
        return;
    if (type >= TMCASE_TYPE_COUNT)
        type = 0;
    u16 offset = sTMSpritePaletteOffsetByType[type];
    u8 slot = IndexOfSpritePaletteTag(TAG_TM_DISC);
    if (offset + 16 > DISC_PALETTE_COLOURS || slot >= 16)
        return;
    LoadPalette(sTMSpritePaletteBuffer + offset, (u16)(0x100 + slot * 16), 32);
    if (sTMCaseStaticResources.menuType == TMCASE_CRITTERDUDE)
        BlendPalettes(1u << 16, 4, RGB_BLACK);
}

static u8 MoveTypeOfItem(u16 itemId)
{
    return gBattleMoves[SafeMove(itemId)].type;
}

static void SetDiscForItem(Sprite *sprite, u16 itemId)
{
    s16 index = DiscIndex(itemId);
    if (index < 0)
        return;
    TintDiscpriteByType(MoveTypeOfItem(itemId));
    StartSpriteAnim(sprite, index < TM_COUNT ? ANIM_TM : ANIM_HM);
    s16 x, y;
    TMCase_DiscPosition((u8)index, &x, &y);
    sprite->x = x;
    sprite->y = y;
}

static void CreateDiscSprite(u16 itemId)
{
    u8 id = CreateSprite(&sSpriteTemplate_Disc, DISC_X, DISC_Y, 0);
    sTMCaseDynamicResources->discSpriteId = id;
    if (id >= MAX_SPRITES)
        return;
    Sprite *sprite = &gSprites[id];
    if (DiscIndex(itemId) < 0)
    {
        sprite->x = DISC_HIDDEN_X;
        sprite->y = DISC_HIDDEN_Y;
        sprite->y2 = DISC_HIDDEN_OFFSET;
        return;
    }
    SetDiscForItem(sprite, itemId);
}

void SpriteCB_SwapDisc(Sprite *sprite)
{
    switch (sprite->sState)
    {
    case 0:
        if (sprite->y2 >= DISC_HIDDEN_OFFSET)
        {
            u16 itemId = (u16)sprite->sItemId;
            if (DiscIndex(itemId) < 0)
            {
                sprite->callback = SpriteCallbackDummy;
                break;
            }
            sprite->sState = 1;
            SetDiscForItem(sprite, itemId);
        }
        else
            sprite->y2 += DISC_SWAP_STEP;
        break;
    default:
        if (sprite->y2 > 0)
            sprite->y2 -= DISC_SWAP_STEP;
        else
            sprite->callback = SpriteCallbackDummy;
        break;
    }
}

static void StartDiscSwap(u16 itemId)
{
    Sprite *sprite = DiscSprite();
    if (sprite == nullptr)
        return;
    sprite->sItemId = (s16)itemId;
    sprite->sState = 0;
    sprite->callback = SpriteCB_SwapDisc;
}

// --- The list ---

static u16 ItemAtListIndex(s32 itemIndex)
{
    if (itemIndex < 0 || sTMCaseDynamicResources == nullptr || itemIndex >= sTMCaseDynamicResources->numTMs)
        return ITEM_NONE;
    return TMPocketSlots()[itemIndex].itemId;
}

static void PrintDescription(s32 itemIndex)
{
    const u8 *text = itemIndex == LIST_CANCEL || ItemAtListIndex(itemIndex) == ITEM_NONE
                         ? gText_TMCaseWillBePutAway
                         : ItemId_GetDescription(ItemAtListIndex(itemIndex));
    FillWindowPixelBuffer(WIN_DESCRIPTION, 0);
    AddTextPrinterParameterized_ColorByIndex(WIN_DESCRIPTION, FONT_NORMAL, text, 2, 3, 1, 0, 0, COLOR_LIGHT);
}

static void PrintMoveInfo(u16 itemId)
{
    FillWindowPixelRect(WIN_MOVE_INFO, 0, 0, 0, 40, 48);
    if (itemId == ITEM_NONE)
    {
        for (u8 i = 0; i < 4; i++)
            AddTextPrinterParameterized_ColorByIndex(WIN_MOVE_INFO, FONT_NORMAL_COPY_2, gText_ThreeHyphens, 7,
                                                     (u8)(12 * i), 0, 0, TEXT_SKIP_DRAW, COLOR_MOVE_INFO);
    }
    else
    {
        const BattleMove &move = gBattleMoves[SafeMove(itemId)];
        if (move.type < TMCASE_TYPE_COUNT)
            BlitMenuInfoIcon(WIN_MOVE_INFO, (u8)(move.type + 1), 0, 0);
        const u8 *text = gText_ThreeHyphens;
        if (move.power > 1)
        {
            ConvertIntToDecimalStringN(gStringVar1, move.power, STR_CONV_MODE_RIGHT_ALIGN, 3);
            text = gStringVar1;
        }
        AddTextPrinterParameterized_ColorByIndex(WIN_MOVE_INFO, FONT_NORMAL_COPY_2, text, 7, 12, 0, 0,
                                                 TEXT_SKIP_DRAW, COLOR_MOVE_INFO);
        text = gText_ThreeHyphens;
        if (move.accuracy != 0)
        {
            ConvertIntToDecimalStringN(gStringVar1, move.accuracy, STR_CONV_MODE_RIGHT_ALIGN, 3);
            text = gStringVar1;
        }
        AddTextPrinterParameterized_ColorByIndex(WIN_MOVE_INFO, FONT_NORMAL_COPY_2, text, 7, 24, 0, 0,
                                                 TEXT_SKIP_DRAW, COLOR_MOVE_INFO);
        ConvertIntToDecimalStringN(gStringVar1, move.pp, STR_CONV_MODE_RIGHT_ALIGN, 3);
        AddTextPrinterParameterized_ColorByIndex(WIN_MOVE_INFO, FONT_NORMAL_COPY_2, gStringVar1, 7, 36, 0, 0,
                                                 TEXT_SKIP_DRAW, COLOR_MOVE_INFO);
    }
    CopyWindowToVram(WIN_MOVE_INFO, COPYWIN_GFX);
}

void List_MoveCursorFunc(s32 itemIndex, bool8 onInit, ListMenu *list)
{
    (void)list;
    if (sTMCaseDynamicResources == nullptr)
        return;
    u16 itemId = itemIndex == LIST_CANCEL ? (u16)ITEM_NONE : ItemAtListIndex(itemIndex);
    if (onInit != TRUE)
    {
        PlaySE(SE_SELECT);
        StartDiscSwap(itemId);
    }
    PrintDescription(itemIndex);
    PrintMoveInfo(itemId);
}

void List_ItemPrintFunc(u8 windowId, u32 itemIndex, u8 y)
{
    if ((s32)itemIndex == LIST_CANCEL)
        return;
    u16 itemId = ItemAtListIndex((s32)itemIndex);
    if (itemId == ITEM_NONE)
        return;
    if (ItemId_GetImportance(itemId))
    {
        BlitBitmapToWindow(windowId, gTMCaseHM_Gfx, 8, y, 16, 12);
        return;
    }
    ConvertIntToDecimalStringN(gStringVar1, BagGetQuantityByPocketPosition(POCKET_TM_CASE, (u16)itemIndex),
                               STR_CONV_MODE_RIGHT_ALIGN, 3);
    StringExpandPlaceholders(gStringVar4, gText_TimesStrVar1);
    AddTextPrinterParameterized_ColorByIndex(windowId, FONT_SMALL, gStringVar4, 126, y, 0, 0, TEXT_SKIP_DRAW,
                                             COLOR_DARK);
}

static void PrintListCursor(u8 listTaskId, u8 colorIdx)
{
    u8 y = (u8)ListMenuGetYCoordForPrintingArrowCursor(listTaskId);
    if (colorIdx == COLOR_CURSOR_ERASE)
    {
        FillWindowPixelRect(WIN_LIST, 0, 0, y, GetFontAttribute(FONT_NORMAL, FONTATTR_MAX_LETTER_WIDTH),
                            GetFontAttribute(FONT_NORMAL, FONTATTR_MAX_LETTER_HEIGHT));
        CopyWindowToVram(WIN_LIST, COPYWIN_GFX);
    }
    else
        AddTextPrinterParameterized_ColorByIndex(WIN_LIST, FONT_NORMAL, gText_SelectorArrow2, 0, y, 0, 0, 0,
                                                 colorIdx);
}

static void SetDescriptionBoxPalette(u8 palette)
{
    SetBgTilemapPalette(2, DESCRIPTION_BOX_X, DESCRIPTION_BOX_Y, DESCRIPTION_BOX_WIDTH, DESCRIPTION_BOX_HEIGHT,
                        palette);
    ScheduleBgCopyTilemapToVram(2);
}

// --- Set-up steps ---

static bool8 DoSetUpTMCaseUI(void)
{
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
    case 5: ResetTasks(); break;
    case 6:
        if (!InitBgs())
        {
            AbortTMCaseSetup();
            return TRUE;
        }
        break;
    case 7: InitWindowTemplatesAndPals(); break;
    case 8:
    {
        bool8 abort = FALSE;
        if (!HandleLoadTMCaseGraphicsAndPalettes(&abort))
        {
            if (abort)
            {
                AbortTMCaseSetup();
                return TRUE;
            }
            return FALSE;
        }
        break;
    }
    case 9: SortPocketAndPlaceHMsFirst(&gBagPockets[POCKET_TM_CASE - 1]); break;
    case 10:
        InitTMCaseListMenuItems();
        InitSelectedRowAndScrollOffset();
        AdjustSelectedRowOnOpening();
        break;
    case 11: DrawMoveInfoLabels(); break;
    case 12:
        if (!AllocListBuffers())
        {
            AbortTMCaseSetup();
            return TRUE;
        }
        InitTMCaseListMenuTemplate();
        break;
    case 13: PrintTitle(); break;
    case 14:
    {
        TaskFunc func =
            sTMCaseStaticResources.menuType == TMCASE_CRITTERDUDE ? Task_Critterdude_Start : Task_HandleListInput;
        u8 taskId = CreateTask(func, 0);
        if (taskId >= NUM_TASKS)
            return FALSE;  // no free task slot: try this step again next frame
        gTasks[taskId].tListTaskId = ListMenuInit(&gMultiuseListMenuTemplate, sTMCaseStaticResources.scrollOffset,
                                                  sTMCaseStaticResources.selectedRow);
        break;
    }
    case 15: CreateListScrollArrows(); break;
    case 16:
        CreateDiscSprite(BagGetItemIdByPocketPosition(
            POCKET_TM_CASE, (u16)(sTMCaseStaticResources.scrollOffset + sTMCaseStaticResources.selectedRow)));
        break;
    case 17: BlendPalettes(PALETTES_ALL, 16, RGB_BLACK); break;
    case 18: BeginNormalPaletteFade(PALETTES_ALL, 0, 16, 0, RGB_BLACK); break;
    default:
        SetVBlankCallback(VBlankCB_Idle);
        SetMainCallback2(CB2_Idle);
        return TRUE;
    }
    gMain.state++;
    return FALSE;
}

static s32 TMCaseSetUpSubStep(void)
{
    return sTMCaseDynamicResources != nullptr ? sTMCaseDynamicResources->seqId : -1;
}

void CB2_SetUpTMCaseUI_Blocking(void)
{
    MenuHelpers_RunSetUpSteps(IsActiveOverworldLinkBusy, DoSetUpTMCaseUI, TMCaseSetUpSubStep);
}

// --- Closing ---

static void FadeOutAndClose(u8 taskId, s8 delay)
{
    BeginNormalPaletteFade(PALETTES_ALL, delay, 0, 16, RGB_BLACK);
    gTasks[taskId].func = Task_FadeOutAndCloseTMCase;
}

static void Task_FadeOutAndCloseTMCase(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    if (gPaletteFade.active)
        return;
    DestroyListMenuTask((u8)tListTaskId, &sTMCaseStaticResources.scrollOffset, &sTMCaseStaticResources.selectedRow);
    MainCallback next = sTMCaseDynamicResources->nextScreenCallback != nullptr
                            ? sTMCaseDynamicResources->nextScreenCallback
                            : sTMCaseStaticResources.exitCallback;
    if (next != nullptr)
        SetMainCallback2(next);
    RemoveScrollArrows();
    FreeTMCaseBuffers();
    DestroyTask(taskId);
}

// --- List input ---

static void Task_HandleListInput(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    if (gPaletteFade.active || IsActiveOverworldLinkBusy())
        return;
    s32 input = ListMenu_ProcessInput((u8)tListTaskId);
    ListMenuGetScrollAndRow((u8)tListTaskId, &sTMCaseStaticResources.scrollOffset,
                            &sTMCaseStaticResources.selectedRow);
    if (((gMain.newKeys & SELECT_BUTTON) && sTMCaseStaticResources.allowSelectClose == TRUE) ||
        input == LIST_CANCEL)
    {
        PlaySE(SE_SELECT);
        gSpecialVar_ItemId = ITEM_NONE;
        FadeOutAndClose(taskId, -2);
        return;
    }
    if (input == LIST_NOTHING_CHOSEN || input < 0 || input >= sTMCaseDynamicResources->numTMs)
        return;
    PlaySE(SE_SELECT);
    SetDescriptionBoxPalette(3);
    RemoveScrollArrows();
    PrintListCursor((u8)tListTaskId, COLOR_CURSOR_SELECTED);
    tSelection = (s16)input;
    tQuantityOwned = (s16)BagGetQuantityByPocketPosition(POCKET_TM_CASE, (u16)input);
    gSpecialVar_ItemId = BagGetItemIdByPocketPosition(POCKET_TM_CASE, (u16)input);
    u8 type = sTMCaseStaticResources.menuType;
    gTasks[taskId].func = sSelectTMActionTasks[type < 4 ? type : 0];
}

static void ReturnToList(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    PrintListCursor((u8)tListTaskId, COLOR_DARK);
    SetDescriptionBoxPalette(1);
    CreateListScrollArrows();
    gTasks[taskId].func = Task_HandleListInput;
}

// --- Field mode ---

static void PrintSelectedMachine(u16 itemId)
{
    u8 label[TMCASE_LIST_LABEL_SIZE];
    GetTMNumberAndMoveString(label, itemId);
    // The placeholder at the text's start stands for the label.
    u32 skip = 0;
    while (skip < 2 && gText_Var1IsSelected[skip] != EOS)
        skip++;
    u32 len = StringAppendBounded(gStringVar4, 0, sizeof(gStringVar4) - 1, label, sizeof(label));
    len = StringAppendBounded(gStringVar4, len, sizeof(gStringVar4) - 1, gText_Var1IsSelected + skip, BAG_TEXT_CAPACITY - skip);
    gStringVar4[len] = EOS;
    FillWindowPixelBuffer(WIN_SELECTED_MSG, 0);
    AddTextPrinterParameterized_ColorByIndex(WIN_SELECTED_MSG, FONT_NORMAL, gStringVar4, 0, 2, 1, 0, 0, COLOR_DARK);
    if (ItemId_GetImportance(itemId))
        BlitBitmapToWindow(WIN_SELECTED_MSG, gTMCaseHM_Gfx, 0, 2, 16, 12);
    CopyWindowToVram(WIN_SELECTED_MSG, COPYWIN_GFX);
    ScheduleBgCopyTilemapToVram(0);
}

static void Task_SelectedTMHM_Field(u8 taskId)
{
    TMCaseDynamicResources *d = sTMCaseDynamicResources;
    DrawStdFrameWithCustomTileAndPalette(WIN_SELECTED_MSG, FALSE, STD_FRAME_TILE, STD_FRAME_PALETTE);
    u8 which;
    if (MenuHelpers_IsLinkActive() == TRUE || InUnionRoom() == TRUE)
    {
        which = WIN_GIVE_EXIT;
        d->menuActionIndices = sMenuActionIndices_UnionRoom;
        d->numMenuActions = sizeof(sMenuActionIndices_UnionRoom);
    }
    else
    {
        which = WIN_USE_GIVE_EXIT;
        d->menuActionIndices = sMenuActionIndices_Field;
        d->numMenuActions = sizeof(sMenuActionIndices_Field);
    }
    if (d->contextMenuWindowId == WINDOW_NONE)
        d->contextMenuWindowId = (u8)AddWindow(&sWindowTemplates_ContextMenu[which]);
    u8 win = d->contextMenuWindowId;
    DrawStdFrameWithCustomTileAndPalette(win, FALSE, USER_FRAME_TILE, USER_FRAME_PALETTE);
    u8 cursorWidth = GetFontAttribute(FONT_NORMAL, FONTATTR_MAX_LETTER_WIDTH);
    u8 lineHeight = (u8)(GetFontAttribute(FONT_NORMAL, FONTATTR_MAX_LETTER_HEIGHT) + 2);
    AddItemMenuActionTextPrinters(win, FONT_NORMAL, cursorWidth, 2, 0, lineHeight, d->numMenuActions, sMenuActions,
                                  d->menuActionIndices);
    Menu_InitCursor(win, FONT_NORMAL, 0, 2, lineHeight, d->numMenuActions, 0);
    PrintSelectedMachine(gSpecialVar_ItemId);
    ScheduleBgCopyTilemapToVram(0);
    ScheduleBgCopyTilemapToVram(1);
    gTasks[taskId].func = Task_ContextMenu_HandleInput;
}

static void RemoveContextMenu(void)
{
    TMCaseDynamicResources *d = sTMCaseDynamicResources;
    if (d->contextMenuWindowId != WINDOW_NONE)
    {
        ClearStdWindowAndFrameToTransparent(d->contextMenuWindowId, FALSE);
        ClearWindowTilemap(d->contextMenuWindowId);
        RemoveWindow(d->contextMenuWindowId);
        d->contextMenuWindowId = WINDOW_NONE;
    }
    ClearStdWindowAndFrameToTransparent(WIN_SELECTED_MSG, FALSE);
    ClearWindowTilemap(WIN_SELECTED_MSG);
    ScheduleBgCopyTilemapToVram(0);
    ScheduleBgCopyTilemapToVram(1);
}

static void RunAction(u8 taskId, u8 action)
{
    RemoveContextMenu();
    sMenuActions[action < 3 ? action : ACTION_EXIT].func.void_u8(taskId);
}

static void Task_ContextMenu_HandleInput(u8 taskId)
{
    if (IsActiveOverworldLinkBusy())
        return;
    TMCaseDynamicResources *d = sTMCaseDynamicResources;
    s8 input = Menu_ProcessInputNoWrapAround();
    if (input == MENU_NOTHING_CHOSEN)
        return;
    if (input == MENU_B_PRESSED)
    {
        PlaySE(SE_SELECT);
        RunAction(taskId, d->menuActionIndices[d->numMenuActions - 1]);
        return;
    }
    if (input >= 0 && input < d->numMenuActions)
        RunAction(taskId, d->menuActionIndices[input]);
}

static void PrintError(u8 taskId, const u8 *text, u8 fontId)
{
    DisplayMessageAndContinueTask(taskId, WIN_MESSAGE, MESSAGE_FRAME_TILE, MESSAGE_FRAME_PALETTE, fontId,
                                  GetTextSpeedSetting(), text, Task_WaitButtonAfterErrorPrint);
}

static void CloseMessageAndReturnToList(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    DestroyListMenuTask((u8)tListTaskId, &sTMCaseStaticResources.scrollOffset, &sTMCaseStaticResources.selectedRow);
    tListTaskId = ListMenuInit(&gMultiuseListMenuTemplate, sTMCaseStaticResources.scrollOffset,
                               sTMCaseStaticResources.selectedRow);
    PrintListCursor((u8)tListTaskId, COLOR_DARK);
    ClearDialogWindowAndFrameToTransparent(WIN_MESSAGE, FALSE);
    ClearWindowTilemap(WIN_MESSAGE);
    PutWindowTilemap(WIN_DESCRIPTION);
    PutWindowTilemap(WIN_MOVE_INFO_LABELS);
    PutWindowTilemap(WIN_MOVE_INFO);
    ScheduleBgCopyTilemapToVram(0);
    ScheduleBgCopyTilemapToVram(1);
    SetDescriptionBoxPalette(1);
    CreateListScrollArrows();
    gTasks[taskId].func = Task_HandleListInput;
}

static void Task_WaitButtonAfterErrorPrint(u8 taskId)
{
    if (gMain.newKeys & A_BUTTON)
    {
        PlaySE(SE_SELECT);
        CloseMessageAndReturnToList(taskId);
    }
}

static void Action_Use(u8 taskId)
{
    PutWindowTilemap(WIN_LIST);
    ScheduleBgCopyTilemapToVram(0);
    if (CalculatePlayerPartyCount() == 0)
    {
        PrintError(taskId, gText_ThereIsNoCritter, FONT_NORMAL);
        return;
    }
    gItemUseCB = ItemUseCB_TMHM;
    sTMCaseDynamicResources->nextScreenCallback = CB2_ShowPartyMenuForItemUse;
    FadeOutAndClose(taskId, 0);
}

static bool8 RefuseHM(u8 taskId)
{
    if (!ItemId_GetImportance(gSpecialVar_ItemId))
        return FALSE;
    CopyItemName(gSpecialVar_ItemId, gStringVar1);
    StringExpandPlaceholders(gStringVar4, gText_ItemCantBeHeld);
    PrintError(taskId, gStringVar4, FONT_NORMAL);
    return TRUE;
}

static void Action_Give(u8 taskId)
{
    PutWindowTilemap(WIN_DESCRIPTION);
    PutWindowTilemap(WIN_MOVE_INFO_LABELS);
    PutWindowTilemap(WIN_MOVE_INFO);
    ScheduleBgCopyTilemapToVram(0);
    if (RefuseHM(taskId))
        return;
    if (CalculatePlayerPartyCount() == 0)
    {
        PrintError(taskId, gText_ThereIsNoCritter, FONT_NORMAL);
        return;
    }
    sTMCaseDynamicResources->nextScreenCallback = CB2_ChooseCritterToGiveItem;
    FadeOutAndClose(taskId, 0);
}

static void Action_Exit(u8 taskId)
{
    PutWindowTilemap(WIN_LIST);
    PutWindowTilemap(WIN_DESCRIPTION);
    PutWindowTilemap(WIN_MOVE_INFO_LABELS);
    PutWindowTilemap(WIN_MOVE_INFO);
    ScheduleBgCopyTilemapToVram(0);
    gSpecialVar_ItemId = ITEM_NONE;
    ReturnToList(taskId);
}

// --- Give modes ---

static void Task_SelectedTMHM_GiveParty(u8 taskId)
{
    if (RefuseHM(taskId))
        return;
    sTMCaseDynamicResources->nextScreenCallback = CB2_GiveHoldItem;
    FadeOutAndClose(taskId, -2);
}

static void Task_SelectedTMHM_GivePC(u8 taskId)
{
    if (RefuseHM(taskId))
        return;
    sTMCaseDynamicResources->nextScreenCallback = CB2_ReturnToCritterStorage;
    FadeOutAndClose(taskId, -2);
}

// --- Sell mode ---

static u32 SalePrice(s16 quantity)
{
    return (u32)(ItemId_GetPrice(gSpecialVar_ItemId) / 2) * (u32)quantity;
}

static void PrintMoneyBox(void)
{
    PrintMoneyAmountInMoneyBoxWithBorder(WIN_MONEY, STD_FRAME_TILE, STD_FRAME_PALETTE,
                                         (int)GetMoney(&gSaveBlock1Ptr->money));
}

static void Task_SelectedTMHM_Sell(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    if (ItemId_GetPrice(gSpecialVar_ItemId) == 0)
    {
        CopyItemName(gSpecialVar_ItemId, gStringVar1);
        StringExpandPlaceholders(gStringVar4, gText_OhNoICantBuyThat);
        PrintError(taskId, gStringVar4, GetDialogBoxFontId());
        return;
    }
    tQuantitySelected = 1;
    if (tQuantityOwned == 1)
    {
        PrintMoneyBox();
        Task_AskConfirmSaleWithAmount(taskId);
        return;
    }
    if (tQuantityOwned > SELL_QUANTITY_MAX)
        tQuantityOwned = SELL_QUANTITY_MAX;
    CopyItemName(gSpecialVar_ItemId, gStringVar1);
    StringExpandPlaceholders(gStringVar4, gText_HowManyWouldYouLikeToSell);
    DisplayMessageAndContinueTask(taskId, WIN_MESSAGE, MESSAGE_FRAME_TILE, MESSAGE_FRAME_PALETTE,
                                  GetDialogBoxFontId(), GetTextSpeedSetting(), gStringVar4,
                                  Task_InitQuantitySelectUI);
}

static void PrintQuantityAndPrice(s16 quantity)
{
    FillWindowPixelBuffer(WIN_SELL_QUANTITY, 0x11);
    ConvertIntToDecimalStringN(gStringVar1, quantity, STR_CONV_MODE_LEADING_ZEROS, 2);
    StringExpandPlaceholders(gStringVar4, gText_TimesStrVar1);
    AddTextPrinterParameterized_ColorByIndex(WIN_SELL_QUANTITY, FONT_SMALL, gStringVar4, 4, 10, 1, 0, 0, COLOR_DARK);
    PrintMoneyAmount(WIN_SELL_QUANTITY, 56, 10, (int)SalePrice(quantity), 0);
}

static void Task_InitQuantitySelectUI(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    DrawStdFrameWithCustomTileAndPalette(WIN_SELL_QUANTITY, FALSE, USER_FRAME_TILE, USER_FRAME_PALETTE);
    PrintQuantityAndPrice(tQuantitySelected);
    PrintMoneyBox();
    ScheduleBgCopyTilemapToVram(0);
    CreateQuantityScrollArrows();
    gTasks[taskId].func = Task_QuantitySelect_HandleInput;
}

static void ReturnToListAfterSellDialogue(u8 taskId)
{
    ClearStdWindowAndFrameToTransparent(WIN_SELL_QUANTITY, FALSE);
    ClearWindowTilemap(WIN_SELL_QUANTITY);
    ClearStdWindowAndFrameToTransparent(WIN_MONEY, FALSE);
    ClearWindowTilemap(WIN_MONEY);
    ClearDialogWindowAndFrameToTransparent(WIN_MESSAGE, FALSE);
    ClearWindowTilemap(WIN_MESSAGE);
    PutWindowTilemap(WIN_LIST);
    PutWindowTilemap(WIN_DESCRIPTION);
    PutWindowTilemap(WIN_TITLE);
    PutWindowTilemap(WIN_MOVE_INFO_LABELS);
    PutWindowTilemap(WIN_MOVE_INFO);
    ScheduleBgCopyTilemapToVram(0);
    ScheduleBgCopyTilemapToVram(1);
    RemoveScrollArrows();
    gSpecialVar_ItemId = ITEM_NONE;
    ReturnToList(taskId);
}

static void Task_QuantitySelect_HandleInput(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    if (AdjustQuantityAccordingToDPadInput(&tQuantitySelected, (u16)tQuantityOwned) == TRUE)
    {
        PrintQuantityAndPrice(tQuantitySelected);
        return;
    }
    if (gMain.newKeys & A_BUTTON)
    {
        PlaySE(SE_SELECT);
        ClearStdWindowAndFrameToTransparent(WIN_SELL_QUANTITY, FALSE);
        ClearWindowTilemap(WIN_SELL_QUANTITY);
        ScheduleBgCopyTilemapToVram(0);
        RemoveScrollArrows();
        Task_AskConfirmSaleWithAmount(taskId);
    }
    else if (gMain.newKeys & B_BUTTON)
    {
        PlaySE(SE_SELECT);
        ReturnToListAfterSellDialogue(taskId);
    }
}

static void Task_CreateYesNoForSale(u8 taskId)
{
    CreateYesNoMenuWithCallbacks(taskId, &sYesNoWindowTemplate[0], FONT_NORMAL, 0, 2, USER_FRAME_TILE,
                                 USER_FRAME_PALETTE, &sYesNoFuncTable);
}

static void Task_AskConfirmSaleWithAmount(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    ConvertIntToDecimalStringN(gStringVar3, (s32)SalePrice(tQuantitySelected), STR_CONV_MODE_LEFT_ALIGN, 6);
    StringExpandPlaceholders(gStringVar4, gText_ICanPayThisMuch_WouldThatBeOkay);
    DisplayMessageAndContinueTask(taskId, WIN_MESSAGE, MESSAGE_FRAME_TILE, MESSAGE_FRAME_PALETTE,
                                  GetDialogBoxFontId(), GetTextSpeedSetting(), gStringVar4, Task_CreateYesNoForSale);
}

static void Task_SaleOfTMsCanceled(u8 taskId)
{
    ClearStdWindowAndFrameToTransparent(WIN_MONEY, FALSE);
    ClearWindowTilemap(WIN_MONEY);
    ClearDialogWindowAndFrameToTransparent(WIN_MESSAGE, FALSE);
    ClearWindowTilemap(WIN_MESSAGE);
    PutWindowTilemap(WIN_LIST);
    PutWindowTilemap(WIN_DESCRIPTION);
    PutWindowTilemap(WIN_TITLE);
    PutWindowTilemap(WIN_MOVE_INFO_LABELS);
    PutWindowTilemap(WIN_MOVE_INFO);
    ScheduleBgCopyTilemapToVram(0);
    ScheduleBgCopyTilemapToVram(1);
    gSpecialVar_ItemId = ITEM_NONE;
    ReturnToList(taskId);
}

static void Task_PrintSaleConfirmedText(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    PutWindowTilemap(WIN_LIST);
    ScheduleBgCopyTilemapToVram(0);
    CopyItemName(gSpecialVar_ItemId, gStringVar2);
    ConvertIntToDecimalStringN(gStringVar3, (s32)SalePrice(tQuantitySelected), STR_CONV_MODE_LEFT_ALIGN, 6);
    StringExpandPlaceholders(gStringVar4, gText_TurnedOverItemsWorthYen);
    DisplayMessageAndContinueTask(taskId, WIN_MESSAGE, MESSAGE_FRAME_TILE, MESSAGE_FRAME_PALETTE, FONT_NORMAL,
                                  GetTextSpeedSetting(), gStringVar4, Task_DoSaleOfTMs);
}

static void Task_DoSaleOfTMs(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    PlaySE(SE_SHOP);
    u16 itemId = gSpecialVar_ItemId;
    RemoveBagItem(itemId, (u16)tQuantitySelected);
    AddMoney(&gSaveBlock1Ptr->money, SalePrice(tQuantitySelected));
    RecordItemTransaction(itemId, (u16)tQuantitySelected, SHOP_EVENT_SOLD);
    DestroyListMenuTask((u8)tListTaskId, &sTMCaseStaticResources.scrollOffset, &sTMCaseStaticResources.selectedRow);
    InitTMCaseListMenuItems();
    InitSelectedRowAndScrollOffset();
    InitTMCaseListMenuTemplate();
    tListTaskId = ListMenuInit(&gMultiuseListMenuTemplate, sTMCaseStaticResources.scrollOffset,
                               sTMCaseStaticResources.selectedRow);
    PrintListCursor((u8)tListTaskId, COLOR_CURSOR_SELECTED);
    PrintMoneyAmountInMoneyBox(WIN_MONEY, (int)GetMoney(&gSaveBlock1Ptr->money), 0);
    gTasks[taskId].func = Task_AfterSale_ReturnToList;
}

static void Task_AfterSale_ReturnToList(u8 taskId)
{
    if (!(gMain.newKeys & (A_BUTTON | B_BUTTON)))
        return;
    PlaySE(SE_SELECT);
    ClearStdWindowAndFrameToTransparent(WIN_MONEY, FALSE);
    ClearWindowTilemap(WIN_MONEY);
    ClearDialogWindowAndFrameToTransparent(WIN_MESSAGE, FALSE);
    PutWindowTilemap(WIN_DESCRIPTION);
    PutWindowTilemap(WIN_TITLE);
    PutWindowTilemap(WIN_MOVE_INFO_LABELS);
    PutWindowTilemap(WIN_MOVE_INFO);
    gSpecialVar_ItemId = ITEM_NONE;
    CloseMessageAndReturnToList(taskId);
}

// --- The tutorial demo ---

static const u16 sCritterdudeTMs[] = {289, 291, 297, 323};

void Critterdude_InitTMCase(void)
{
    sCritterdudeBagBackup = static_cast<TMCaseCritterdudeBackup *>(Alloc(sizeof(TMCaseCritterdudeBackup)));
    if (sCritterdudeBagBackup == nullptr)
    {
        SetMainCallback2(CB2_ReturnToVuduzeTV);
        return;
    }
    memset(sCritterdudeBagBackup, 0, sizeof(*sCritterdudeBagBackup));
    BagPocket *tms = &gBagPockets[POCKET_TM_CASE - 1];
    BagPocket *keys = &gBagPockets[POCKET_KEY_ITEMS - 1];
    memcpy(sCritterdudeBagBackup->tms, tms->itemSlots, sizeof(sCritterdudeBagBackup->tms));
    memcpy(sCritterdudeBagBackup->keyItems, keys->itemSlots, sizeof(sCritterdudeBagBackup->keyItems));
    sCritterdudeBagBackup->selectedRow = sTMCaseStaticResources.selectedRow;
    sCritterdudeBagBackup->scrollOffset = sTMCaseStaticResources.scrollOffset;
    ClearItemSlots(tms->itemSlots, BAG_TMHM_COUNT);
    ClearItemSlots(keys->itemSlots, BAG_KEYITEMS_COUNT);
    ResetTMCaseCursorPos();
    for (u16 tm : sCritterdudeTMs)
        AddBagItem(tm, 1);
    InitTMCase(TMCASE_CRITTERDUDE, CB2_ReturnToVuduzeTV, FALSE);
    // Without heap for the screen's record the demo never runs: the pockets
    // go back at once.
    if (sTMCaseDynamicResources == nullptr)
        RestoreCritterdudeBackup();
}

static void Task_Critterdude_Start(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    if (gPaletteFade.active)
        return;
    tTutorialState = 0;
    tTutorialTimer = 0;
    gTasks[taskId].func = Task_Critterdude_Run;
}

static void Critterdude_PressKey(u8 taskId, u16 key)
{
    s16 *data = gTasks[taskId].data;
    u16 saved = gMain.newAndRepeatedKeys;
    gMain.newAndRepeatedKeys = key;
    ListMenu_ProcessInput((u8)tListTaskId);
    gMain.newAndRepeatedKeys = saved;
}

static void Critterdude_ShowText(const u8 *text)
{
    SetDescriptionBoxPalette(3);
    DrawDialogFrameWithCustomTileAndPalette(WIN_MESSAGE, FALSE, MESSAGE_FRAME_TILE, MESSAGE_FRAME_PALETTE);
    FillWindowPixelBuffer(WIN_MESSAGE, 0x11);
    PutWindowTilemap(WIN_MESSAGE);
    AddTextPrinterParameterized2(WIN_MESSAGE, FONT_MALE, text, GetTextSpeedSetting(), nullptr, 2, 1, 3);
    ScheduleBgCopyTilemapToVram(0);
}

static void Task_Critterdude_Run(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    if ((gMain.newKeys & B_BUTTON) && tTutorialState < 21)
    {
        tTutorialState = 21;
        SetVuduzeTvControllerModeToResume();
    }
    switch (tTutorialState)
    {
    case 0:
        BeginNormalPaletteFade(0xFFFF8405, 4, 0, 6, RGB_BLACK);
        SetDescriptionBoxPalette(3);
        tTutorialState++;
        break;
    case 1:
    case 11:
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
        s16 inState = tTutorialState % 10;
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
            SetDescriptionBoxPalette(1);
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
        RestoreCritterdudeBackup();
        DestroyListMenuTask((u8)tListTaskId, nullptr, nullptr);
        memcpy(gPlttBufferFaded, gPlttBufferUnfaded, sizeof(gPlttBufferFaded));
        CB2_SetUpReshowBattleScreenAfterMenu();
        BeginNormalPaletteFade(PALETTES_ALL, -2, 0, 16, RGB_BLACK);
        tTutorialState++;
        break;
    default:
        if (gPaletteFade.active)
            break;
        SetMainCallback2(sTMCaseStaticResources.exitCallback);
        RemoveScrollArrows();
        FreeTMCaseBuffers();
        DestroyTask(taskId);
        break;
    }
}
