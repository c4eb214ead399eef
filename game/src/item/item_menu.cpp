// The bag screen: opening in numbered steps behind a curtain, the list of
// the shown pocket, switching pockets, moving an item within a pocket, the
// input loop and the way out; what a chosen item does (the context menu and
// its actions, giving, selling and depositing with their quantities, the
// messages in the bag), the use of the item registered to Select, and the
// lesson bags that play by themselves with the player's bag set aside.
#include "item/item_menu.h"

#include <cstring>

#include "battle/battle_main.h"
#include "battle/battle_setup.h"
#include "battle_scene/reshow_battle_screen.h"
#include "constants/field.h"
#include "field/script_movement.h"
#include "frontend/map_name_popup.h"
#include "gfx/text_window.h"
#include "item/berry_pouch.h"
#include "item/item_use.h"
#include "item/mail_data.h"
#include "item/money.h"
#include "item/shop.h"
#include "item/tm_case.h"
#include "multiplayer/union_room.h"
#include "overworld/field_input.h"
#include "overworld/player_avatar.h"
#include "party/party_menu.h"
#include "party/party_menu_actions.h"
#include "party/party_menu_battle.h"
#include "party/party_menu_item_use.h"
#include "party/party_menu_held_items.h"
#include "party/storage_pc_menu.h"
#include "script/quest_log_events.h"
#include "script/script.h"
#include "critter/move_relearner.h"
#include "constants/songs.h"
#include "gfx/bg.h"
#include "gfx/font.h"
#include "gfx/gpu_regs.h"
#include "gfx/menu.h"
#include "gfx/menu_helpers.h"
#include "gfx/palette.h"
#include "gfx/palette_util.h"
#include "gfx/scanline_effect.h"
#include "gfx/sprite.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "gfx/text_boxes.h"
#include "gfx/text_printer.h"
#include "gfx/window.h"
#include "item/bag.h"
#include "item/item_menu_icons.h"
#include "overworld/overworld.h"
#include "script/event_data.h"
#include "script/help_system.h"
#include "script/vuduze_tv.h"
#include "system/decompress.h"
#include "system/heap.h"
#include "system/save_blocks.h"
#include "system/save_placement.h"
#include "system/sound.h"
#include "vnt/io_reg.h"

PC_ASSET_DATA(u8, gBagBg_Gfx, BAG_BG_GFX_CAPACITY);
PC_ASSET_DATA(u8, gBagBg_Tilemap, BAG_BG_TILEMAP_CAPACITY);
PC_ASSET_DATA(u8, gBagBg_ItemPC_Tilemap, BAG_BG_TILEMAP_CAPACITY);
PC_ASSET_DATA(u8, gBagBgPalette, BAG_BG_PALETTE_CAPACITY);
PC_ASSET_DATA(u8, gBagBgPalette_FemaleOverride, BAG_BG_PALETTE_CAPACITY);
PC_ASSET_DATA(u16, sItemListTilemap, ITEM_LIST_TILEMAP_WIDTH *ITEM_LIST_TILEMAP_HEIGHT);
PC_ASSET_DATA(u8, sBlit_SelectButton, SELECT_BUTTON_GFX_SIZE);
PC_ASSET_DATA(ScrollArrowsTemplate, sPocketSwitchArrowPairTemplate, 1);
PC_ASSET_DATA(u8, gText_CloseBag, ITEM_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_Items2, ITEM_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_KeyItems2, ITEM_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_CritterBalls2, ITEM_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_TimesStrVar1, ITEM_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gOtherText_WhereShouldTheStrVar1BePlaced, ITEM_MENU_TEXT_CAPACITY);

#define SE_BAG_CURSOR 245
#define SE_BAG_POCKET 246
#define DISPCNT_OBJ_1D_MAP 0x0040
#define DISPCNT_OBJ_ON 0x1000
#define DISPCNT_WIN0_ON 0x2000
#define WINOUT_WIN01_ALL 0x003F
#define BAG_TILEMAP_SIZE 0x800
#define BAG_BG_PALETTE_BYTES 0x60
#define BAG_LIST_AREA_X 11
#define BAG_LIST_AREA_Y 1
#define BAG_LIST_FILL_TILE 45
#define BAG_CURTAIN_START 192
#define BAG_CURTAIN_STEP 16
#define BAG_SCREEN_WIDTH 240
#define BAG_SCREEN_HEIGHT 160
#define BAG_SCROLL_ARROWS_TAG 110
#define HELP_CONTEXT_BAG 9
#define HELP_CONTEXT_DEPOSIT 29
#define ITEM_TM_CASE_ID 364
#define ITEM_BERRY_POUCH_ID 365
#define TEXT_SPEED_INSTANT 0xFF
#define TEXT_SKIP_DRAW 0
#define COLOR_CURSOR_ERASE 0xFF
#define COLOR_CURSOR_GREY 2
#define COLOR_CURSOR_NORMAL 1

// Data words of the input task.
#define tListTaskId data[0]
#define tItemIndex data[1]
#define tQuantity data[2]
#define tSwitchDirection data[7]
#define tSwitchCounter data[8]
#define tSwitchState data[9]

// Data words of the curtain task.
#define tCurtainY data[0]
#define tCurtainStep data[1]

BagStruct gBagMenuState;
BagMenuAlloc *sBagMenuDisplay;
u16 *sBagBgTilemapBuffer;
static ListMenuItem *sListMenuItems;
static u8 (*sListMenuItemStrings)[BAG_LIST_LABEL_SIZE];

static const BgTemplate sBgTemplates[] = {
    {0, 0, 31, 0, 0, 0, 0},
    {1, 3, 30, 0, 0, 1, 0},
};

// The colour prefixes of the rows: the case and the pouch stand out.
static const u8 sListItemTextColor_TmCase_BerryPouch[] = {0xFC, 0x04, 8, 0, 9, EOS};
static const u8 sListItemTextColor_RegularItem[] = {0xFC, 0x04, 2, 0, 3, EOS};

static const u8 *const sPocketNames[] = {gText_Items2, gText_KeyItems2, gText_CritterBalls2};

static void Task_WaitFadeOutOfBagMenu(u8 taskId);
static void Task_ItemMenu_WaitFadeAndSwitchToExitCallback(u8 taskId);
static void Task_AnimateWin0v(u8 taskId);
static void Task_AnimateSwitchPockets(u8 taskId);

PC_GAME_FUNC(BagListMenuMoveCursorFunc);
PC_GAME_FUNC(BagListMenuItemPrintFunc);

static u8 ShownPocket(void)
{
    return gBagMenuState.pocket < BAG_POCKETS_SHOWN ? (u8)gBagMenuState.pocket : 0;
}

bool8 BagIsTutorial(void)
{
    return gBagMenuState.location >= ITEMMENULOCATION_OLD_MAN &&
           gBagMenuState.location <= ITEMMENULOCATION_TTVSCR_TMS;
}

// --- Opening ---

static void NullBagMenuBufferPtrs(void)
{
    sBagMenuDisplay = nullptr;
    sBagBgTilemapBuffer = nullptr;
    sListMenuItems = nullptr;
    sListMenuItemStrings = nullptr;
}

void GoToBagMenu(u8 location, u8 pocket, MainCallback bagCallback)
{
    NullBagMenuBufferPtrs();
    sBagMenuDisplay = static_cast<BagMenuAlloc *>(Alloc(sizeof(BagMenuAlloc)));
    if (sBagMenuDisplay == nullptr)
    {
        SetMainCallback2(bagCallback != nullptr ? bagCallback : gBagMenuState.bagCallback);
        return;
    }
    if (location != ITEMMENULOCATION_LAST)
        gBagMenuState.location = location;
    if (bagCallback != nullptr)
        gBagMenuState.bagCallback = bagCallback;
    BagMenuAlloc *d = sBagMenuDisplay;
    d->exitCB = nullptr;
    d->itemOriginalLocation = BAG_ITEM_NONE_INDEX;
    d->itemMenuIcon = 0;
    d->inhibitItemDescriptionPrint = FALSE;
    d->contextMenuSelectedItem = 0;
    d->pocketScrollArrowsTask = TASK_NONE;
    d->pocketSwitchArrowsTask = TASK_NONE;
    memset(d->nItems, 0, sizeof(d->nItems));
    memset(d->maxShowed, 0, sizeof(d->maxShowed));
    if (location == ITEMMENULOCATION_ITEMPC)
        d->pocketSwitchMode = BAG_SWITCH_NONE;
    else if (location == ITEMMENULOCATION_OLD_MAN)
        d->pocketSwitchMode = BAG_SWITCH_ARROWS_ONLY;
    else
        d->pocketSwitchMode = BAG_SWITCH_NORMAL;
    memset(d->data, 0, sizeof(d->data));
    if (pocket < BAG_POCKETS_SHOWN)
        gBagMenuState.pocket = pocket;
    gTextFlags.autoScroll = FALSE;
    gSpecialVar_ItemId = ITEM_NONE;
    SetMainCallback2(CB2_OpenBagMenu);
}

void CB2_BagMenuFromStartMenu(void)
{
    GoToBagMenu(ITEMMENULOCATION_FIELD, BAG_POCKET_KEEP, CB2_ReturnToFieldWithOpenMenu);
}

void CB2_BagMenuFromBattle(void)
{
    GoToBagMenu(ITEMMENULOCATION_BATTLE, BAG_POCKET_KEEP, SetCB2ToReshowScreenAfterMenu2);
}

void CB2_SetUpReshowBattleScreenAfterMenu(void)
{
    gBagMenuState.bagOpen = FALSE;
}

void ResetBagCursorPositions(void)
{
    gBagMenuState.bagOpen = FALSE;
    gBagMenuState.pocket = 0;
    for (u8 i = 0; i < BAG_POCKETS_SHOWN; i++)
    {
        gBagMenuState.itemsAbove[i] = 0;
        gBagMenuState.cursorPos[i] = 0;
    }
}

void CB2_BagMenuRun(void)
{
    RunTasks();
    AnimateSprites();
    BuildOamBuffer();
    DoScheduledBgTilemapCopiesToVram();
    UpdatePaletteFade();
}

void VBlankCB_BagMenuRun(void)
{
    LoadOam();
    ProcessSpriteCopyRequests();
    TransferPlttBuffer();
}

static void DestroyBagMenuResources(void)
{
    Free(sBagMenuDisplay);
    Free(sBagBgTilemapBuffer);
    Free(sListMenuItems);
    Free(sListMenuItemStrings);
    NullBagMenuBufferPtrs();
    FreeAllWindowBuffers();
}

static void AbortBagMenuSetup(void)
{
    // The fade out needs the palette transfers the set-up held back.
    gPaletteFade.bufferTransferDisabled = FALSE;
    BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 16, RGB_BLACK);
    CreateTask(Task_WaitFadeOutOfBagMenu, 0);
    SetVBlankCallback(VBlankCB_BagMenuRun);
    SetMainCallback2(CB2_BagMenuRun);
}

static void Task_WaitFadeOutOfBagMenu(u8 taskId)
{
    if (gPaletteFade.active)
        return;
    SetMainCallback2(gBagMenuState.bagCallback);
    DestroyBagMenuResources();
    DestroyTask(taskId);
}

static bool8 BagMenuInitBgsAndAllocTilemapBuffer(void)
{
    ResetAllBgsCoordinatesAndBgCntRegs();
        sBagBgTilemapBuffer = static_cast<u16 *>(Alloc(BAG_TILEMAP_SIZE));
    if (sBagBgTilemapBuffer == nullptr)
        return FALSE;
    memset(sBagBgTilemapBuffer, 0, BAG_TILEMAP_SIZE);
    ResetBgsAndClearDma3BusyFlags(FALSE);
    InitBgsFromTemplates(0, sBgTemplates, 2);
    SetBgTilemapBuffer(1, sBagBgTilemapBuffer);
    ScheduleBgCopyTilemapToVram(1);
    SetGpuReg(REG_OFFSET_DISPCNT, DISPCNT_OBJ_1D_MAP | DISPCNT_OBJ_ON | DISPCNT_WIN0_ON);
    ShowBg(0);
    ShowBg(1);
    SetGpuReg(REG_OFFSET_BLDCNT, 0);
    return TRUE;
}

static bool8 DoLoadBagGraphics(void)
{
    u8 &step = sBagMenuDisplay->data[0];
    switch (step)
    {
    case 0:
        DecompressAndCopyTileDataToVram(1, gBagBg_Gfx, 0, 0, 0);
        step++;
        break;
    case 1:
        if (FreeTempTileDataBuffersIfPossible() != TRUE)
        {
            LZDecompressWram(gBagMenuState.location == ITEMMENULOCATION_ITEMPC ? gBagBg_ItemPC_Tilemap
                                                                             : gBagBg_Tilemap,
                             sBagBgTilemapBuffer);
            step++;
        }
        break;
    case 2:
        LoadCompressedPalette(reinterpret_cast<const u32 *>(gBagBgPalette), 0, BAG_BG_PALETTE_BYTES);
        if (!BagIsTutorial() && gSaveBlock2Ptr->playerGender != 0)
            LoadCompressedPalette(reinterpret_cast<const u32 *>(gBagBgPalette_FemaleOverride), 0, 0x20);
        step++;
        break;
    case 3:
    {
        CompressedSpriteSheet sheet = BagSpriteSheet(!BagIsTutorial() && gSaveBlock2Ptr->playerGender != 0);
        LoadCompressedSpriteSheet(&sheet);
        step++;
        break;
    }
    case 4:
    {
        CompressedSpritePalette palette = BagSpritePalette();
        LoadCompressedSpritePalette(&palette);
        step++;
        break;
    }
    case 5:
    {
        CompressedSpriteSheet sheet = SwapLineSpriteSheet();
        LoadCompressedSpriteSheet(&sheet);
        step++;
        break;
    }
    default:
    {
        CompressedSpritePalette palette = SwapLineSpritePalette();
        LoadCompressedSpritePalette(&palette);
        step = 0;
        return TRUE;
    }
    }
    return FALSE;
}

static bool8 BagAllocListMenuBuffers(void)
{
    sListMenuItems = static_cast<ListMenuItem *>(Alloc(BAG_LIST_ITEMS * sizeof(ListMenuItem)));
    if (sListMenuItems == nullptr)
        return FALSE;
    sListMenuItemStrings =
        static_cast<u8(*)[BAG_LIST_LABEL_SIZE]>(Alloc(BAG_LIST_ITEMS * BAG_LIST_LABEL_SIZE));
    return sListMenuItemStrings != nullptr;
}

static void ShowBagOrBeginWin0OpenTask(void);

static TaskFunc sBagInputTasks[] = {
    Task_BagMenu_HandleInput,    Task_BagMenu_HandleInput,    Task_BagMenu_HandleInput,
    Task_BagMenu_HandleInput,    Task_BagMenu_HandleInput,    Task_BagMenu_HandleInput,
    Task_Bag_OldManTutorial,     Task_Bag_VuduzeTvStatus,     Task_Bag_VuduzeTvCatching,
    Task_Bag_VuduzeTvRegister,   Task_Bag_VuduzeTvTMs,
};

static bool8 LoadBagMenuGraphics(void)
{
    switch (gMain.state)
    {
    case 0:
        SetVBlankCallback(nullptr);
        SetHBlankCallback(nullptr);
        ClearScheduledBgCopiesToVram();
        break;
    case 1: ScanlineEffect_Stop(); break;
    case 2: FreeAllSpritePalettes(); break;
    case 3:
        ResetPaletteFade();
        gPaletteFade.bufferTransferDisabled = TRUE;
        break;
    case 4: ResetSpriteData(); break;
    case 5: ResetItemMenuIconState(); break;
    case 6:
        if (!MenuHelpers_IsLinkActive())
            ResetTasks();
        break;
    case 7:
        if (!BagMenuInitBgsAndAllocTilemapBuffer())
        {
            AbortBagMenuSetup();
            return TRUE;
        }
        break;
    case 8:
        if (!DoLoadBagGraphics())
            return FALSE;
        break;
    case 9: InitBagWindows(); break;
    case 10:
        All_CalculateNItemsAndMaxShowed();
        CalculateInitialCursorPosAndItemsAbove();
        UpdatePocketScrollPositions();
        break;
    case 11:
        if (!BagAllocListMenuBuffers())
        {
            AbortBagMenuSetup();
            return TRUE;
        }
        break;
    case 12: Bag_BuildListMenuTemplate(ShownPocket()); break;
    case 13:
        if (gBagMenuState.location == ITEMMENULOCATION_ITEMPC)
            BagDrawDepositItemTextBox();
        else
        {
            FillWindowPixelBuffer(2, 0);
            PrintBagPocketName();
        }
        break;
    case 14:
    {
        u8 location = gBagMenuState.location < ITEMMENULOCATION_LAST ? gBagMenuState.location : 0;
        u8 taskId = CreateTask(sBagInputTasks[location], 0);
        if (taskId >= NUM_TASKS)
            return FALSE;  // no free task slot: try this step again next frame
        u8 pocket = ShownPocket();
        gTasks[taskId].tListTaskId =
            ListMenuInit(&gMultiuseListMenuTemplate, gBagMenuState.cursorPos[pocket], gBagMenuState.itemsAbove[pocket]);
        gTasks[taskId].data[3] = 0;
        gTasks[taskId].data[8] = 0;
        break;
    }
    case 15: CreateBagSprite((u8)ShownPocket()); break;
    case 16:
        CreatePocketScrollArrowPair();
        CreatePocketSwitchArrowPair();
        break;
    case 17: CreateSwapLine(); break;
    case 18: ShowBagOrBeginWin0OpenTask(); break;
    case 19:
        SetHelpContext(gBagMenuState.location == ITEMMENULOCATION_ITEMPC ? HELP_CONTEXT_DEPOSIT : HELP_CONTEXT_BAG);
        gPaletteFade.bufferTransferDisabled = FALSE;
        break;
    default:
        SetVBlankCallback(VBlankCB_BagMenuRun);
        SetMainCallback2(CB2_BagMenuRun);
        return TRUE;
    }
    gMain.state++;
    return FALSE;
}

void CB2_OpenBagMenu(void)
{
    for (;;)
    {
        if (IsActiveOverworldLinkBusy())
            break;
        u8 state = gMain.state;
        u8 loadStep = sBagMenuDisplay != nullptr ? sBagMenuDisplay->data[0] : 0;
        if (LoadBagMenuGraphics())
            break;
        if (MenuHelpers_IsLinkActive())
            break;
        // A step that waits (for the tile copies) waits for the next frame:
        // the copies it waits on run in vertical blank.
        if (gMain.state == state && sBagMenuDisplay != nullptr && sBagMenuDisplay->data[0] == loadStep)
            break;
    }
}

// --- The curtain ---

static void ShowBagOrBeginWin0OpenTask(void)
{
    u16 black = RGB_BLACK;
    LoadPalette(&black, 0, 2);
    SetGpuReg(REG_OFFSET_WININ, 0);
    SetGpuReg(REG_OFFSET_WINOUT, WINOUT_WIN01_ALL);
    BlendPalettes(PALETTES_ALL, 16, RGB_BLACK);
    BeginNormalPaletteFade(PALETTES_ALL, 0, 16, 0, RGB_BLACK);
    if (gBagMenuState.bagOpen == TRUE)
    {
        SetGpuReg(REG_OFFSET_WIN0H, BAG_SCREEN_WIDTH);
        SetGpuReg(REG_OFFSET_WIN0V, 0);
    }
    else
    {
        SetGpuReg(REG_OFFSET_WIN0H, BAG_SCREEN_WIDTH);
        SetGpuReg(REG_OFFSET_WIN0V, BAG_SCREEN_HEIGHT);
        u8 taskId = CreateTask(Task_AnimateWin0v, 0);
        if (taskId < NUM_TASKS)
        {
            gTasks[taskId].tCurtainY = BAG_CURTAIN_START;
            gTasks[taskId].tCurtainStep = -BAG_CURTAIN_STEP;
        }
        gBagMenuState.bagOpen = TRUE;
    }
}

void Bag_BeginCloseWin0Animation(void)
{
    u8 taskId = CreateTask(Task_AnimateWin0v, 0);
    if (taskId < NUM_TASKS)
    {
        gTasks[taskId].tCurtainY = -BAG_CURTAIN_STEP;
        gTasks[taskId].tCurtainStep = BAG_CURTAIN_STEP;
    }
    gBagMenuState.bagOpen = FALSE;
}

static void Task_AnimateWin0v(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    tCurtainY += tCurtainStep;
    SetGpuReg(REG_OFFSET_WIN0V, (u16)(tCurtainY > BAG_SCREEN_HEIGHT ? BAG_SCREEN_HEIGHT : tCurtainY));
    if ((tCurtainStep == BAG_CURTAIN_STEP && tCurtainY >= BAG_SCREEN_HEIGHT) ||
        (tCurtainStep == -BAG_CURTAIN_STEP && tCurtainY <= 0))
        DestroyTask(taskId);
}

// --- Leaving ---

void ItemMenu_SetExitCallback(MainCallback cb)
{
    if (sBagMenuDisplay != nullptr)
        sBagMenuDisplay->exitCB = cb;
}

void ItemMenu_StartFadeToExitCallback(u8 taskId)
{
    BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 16, RGB_BLACK);
    gTasks[taskId].func = Task_ItemMenu_WaitFadeAndSwitchToExitCallback;
}

static void Task_ItemMenu_WaitFadeAndSwitchToExitCallback(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    if (gPaletteFade.active || FuncIsActiveTask(Task_AnimateWin0v))
        return;
    u8 pocket = ShownPocket();
    DestroyListMenuTask((u8)tListTaskId, &gBagMenuState.cursorPos[pocket], &gBagMenuState.itemsAbove[pocket]);
    MainCallback next = sBagMenuDisplay->exitCB != nullptr ? sBagMenuDisplay->exitCB : gBagMenuState.bagCallback;
    SetMainCallback2(next);
    BagDestroyPocketScrollArrowPair();
    DestroyBagMenuResources();
    DestroyTask(taskId);
}

// --- Counting and the cursor ---

void Pocket_CalculateNItemsAndMaxShowed(u8 pocketId)
{
    if (pocketId >= BAG_POCKETS_SHOWN)
        return;
    BagPocket *pocket = &gBagPockets[pocketId];
    BagPocketCompaction(pocket->itemSlots, pocket->capacity);
    u8 count = 0;
    while (count < pocket->capacity && pocket->itemSlots[count].itemId != ITEM_NONE)
        count++;
    sBagMenuDisplay->nItems[pocketId] = count;
    if (pocket->capacity == 0)
        sBagMenuDisplay->maxShowed[pocketId] = 1;
    else
        sBagMenuDisplay->maxShowed[pocketId] = count + 1 < BAG_LIST_ROWS_MAX ? count + 1 : BAG_LIST_ROWS_MAX;
}

void All_CalculateNItemsAndMaxShowed(void)
{
    for (u8 i = 0; i < BAG_POCKETS_SHOWN; i++)
        Pocket_CalculateNItemsAndMaxShowed(i);
}

void PocketCalculateInitialCursorPosAndItemsAbove(u8 pocketId)
{
    if (pocketId >= BAG_POCKETS_SHOWN)
        return;
    u16 *offset = &gBagMenuState.cursorPos[pocketId];
    u16 *row = &gBagMenuState.itemsAbove[pocketId];
    u16 total = (u16)(sBagMenuDisplay->nItems[pocketId] + 1);
    u8 shown = sBagMenuDisplay->maxShowed[pocketId];
    if (*offset != 0 && *offset + shown > total)
        *offset = (u16)(total - shown);
    if (*offset + *row >= total)
        *row = total < 2 ? 0 : sBagMenuDisplay->nItems[pocketId];
}

void CalculateInitialCursorPosAndItemsAbove(void)
{
    for (u8 i = 0; i < BAG_POCKETS_SHOWN; i++)
        PocketCalculateInitialCursorPosAndItemsAbove(i);
}

void UpdatePocketScrollPositions(void)
{
    for (u8 i = 0; i < BAG_POCKETS_SHOWN; i++)
    {
        u16 *offset = &gBagMenuState.cursorPos[i];
        u16 *row = &gBagMenuState.itemsAbove[i];
        if (*row <= 3)
            continue;
        for (u8 steps = 0;; )
        {
            if (*offset + sBagMenuDisplay->maxShowed[i] == sBagMenuDisplay->nItems[i] + 1)
                break;
            (*row)--;
            (*offset)++;
            steps++;
            if (steps > *row - 3)
                break;
        }
    }
}

u8 GetSelectedItemIndex(u8 pocket)
{
    if (pocket >= BAG_POCKETS_SHOWN)
        return 0;
    return (u8)(gBagMenuState.cursorPos[pocket] + gBagMenuState.itemsAbove[pocket]);
}

void MoveItemSlotInList(ItemSlot *itemSlots_, u32 from, u32 to_)
{
    if (from == to_)
        return;
    ItemSlot moved = itemSlots_[from];
    if (from < to_)
    {
        for (u32 i = from; i + 1 < to_; i++)
            itemSlots_[i] = itemSlots_[i + 1];
        itemSlots_[to_ - 1] = moved;
    }
    else
    {
        for (u32 i = from; i > to_; i--)
            itemSlots_[i] = itemSlots_[i - 1];
        itemSlots_[to_] = moved;
    }
}

// --- The list ---

void BagListMenuGetItemNameColored(u8 *dest, u16 itemId)
{
    u8 label[BAG_LIST_LABEL_SIZE + ITEM_NAME_LENGTH + 8];
    if (itemId == ITEM_TM_CASE_ID || itemId == ITEM_BERRY_POUCH_ID)
        StringCopy(label, sListItemTextColor_TmCase_BerryPouch);
    else
        StringCopy(label, sListItemTextColor_RegularItem);
    u8 name[ITEM_NAME_LENGTH + 1];
    CopyItemName(itemId, name);
    StringAppend(label, name);
    // The row holds 19 bytes with its end mark.
    StringCopyN(dest, label, BAG_LIST_LABEL_SIZE - 1);
    dest[BAG_LIST_LABEL_SIZE - 1] = EOS;
    for (u8 i = 0; i < BAG_LIST_LABEL_SIZE - 1; i++)
        if (label[i] == EOS)
        {
            dest[i] = EOS;
            break;
        }
}

void Bag_BuildListMenuTemplate(u8 pocket)
{
    if (pocket >= BAG_POCKETS_SHOWN || sListMenuItems == nullptr || sListMenuItemStrings == nullptr)
        return;
    u8 nItems = sBagMenuDisplay->nItems[pocket];
    if (nItems > BAG_LIST_ITEMS - 1)
        nItems = BAG_LIST_ITEMS - 1;
    const ItemSlot *slots = gBagPockets[pocket].itemSlots;
    u16 i;
    for (i = 0; i < nItems; i++)
    {
        BagListMenuGetItemNameColored(sListMenuItemStrings[i], slots[i].itemId);
        sListMenuItems[i] = {PcAddrOf(sListMenuItemStrings[i]), i};
    }
    StringCopy(sListMenuItemStrings[i], sListItemTextColor_RegularItem);
    u8 cancel[BAG_LIST_LABEL_SIZE + 8];
    StringCopy(cancel, sListItemTextColor_RegularItem);
    StringCopyN(cancel + 5, gZovuVuzevizText_Cancel, BAG_LIST_LABEL_SIZE - 6);
    cancel[BAG_LIST_LABEL_SIZE - 1] = EOS;
    StringCopy(sListMenuItemStrings[i], cancel);
    sListMenuItems[i] = {PcAddrOf(sListMenuItemStrings[i]), i};

    ListMenuTemplate &t = gMultiuseListMenuTemplate;
    t = ListMenuTemplate{};
    t.items = PcAddrOf(sListMenuItems);
    t.moveCursorFunc = PcAddrOf(reinterpret_cast<const void *>(&BagListMenuMoveCursorFunc));
    t.itemPrintFunc = PcAddrOf(reinterpret_cast<const void *>(&BagListMenuItemPrintFunc));
    t.totalItems = (u16)(nItems + 1);
    t.maxShowed = sBagMenuDisplay->maxShowed[pocket];
    t.windowId = 0;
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

void BagListMenuMoveCursorFunc(s32 itemIndex, bool8 onInit, ListMenu *list)
{
    (void)list;
    if (sBagMenuDisplay == nullptr)
        return;
    if (onInit != TRUE)
    {
        PlaySE(SE_BAG_CURSOR);
        ShakeBagSprite();
    }
    if (sBagMenuDisplay->itemOriginalLocation != BAG_ITEM_NONE_INDEX)
        return;
    u8 shown = sBagMenuDisplay->itemMenuIcon;
    DestroyItemMenuIcon(shown ^ 1);
    u8 pocket = ShownPocket();
    u16 itemId = itemIndex >= 0 && itemIndex < sBagMenuDisplay->nItems[pocket]
                     ? gBagPockets[pocket].itemSlots[itemIndex].itemId
                     : (u16)ITEM_ICON_RETURN;
    CreateItemMenuIcon(itemId, shown);
    sBagMenuDisplay->itemMenuIcon = shown ^ 1;
    if (!sBagMenuDisplay->inhibitItemDescriptionPrint)
        PrintItemDescriptionOnMessageWindow(itemIndex);
}

void BagListMenuItemPrintFunc(u8 windowId, u32 itemId, u8 y)
{
    if (sBagMenuDisplay == nullptr)
        return;
    if (sBagMenuDisplay->itemOriginalLocation != BAG_ITEM_NONE_INDEX)
    {
        if (sBagMenuDisplay->itemOriginalLocation == (u8)itemId)
            bag_menu_print_cursor(y, COLOR_CURSOR_GREY);
        else
            bag_menu_print_cursor(y, COLOR_CURSOR_ERASE);
    }
    u8 pocket = ShownPocket();
    if ((s32)itemId < 0 || itemId >= sBagMenuDisplay->nItems[pocket])
        return;
    ItemSlot *slot = &gBagPockets[pocket].itemSlots[itemId];
    if (pocket == 1 || ItemId_GetImportance(slot->itemId) != 0)
    {
        if (slot->itemId == gSaveBlock1Ptr->registeredItem)
            BlitBitmapToWindow(windowId, sBlit_SelectButton, 112, y, 24, 16);
        return;
    }
    ConvertIntToDecimalStringN(gStringVar1, GetBagItemQuantity(&slot->quantity), STR_CONV_MODE_RIGHT_ALIGN, 3);
    StringExpandPlaceholders(gStringVar4, gText_TimesStrVar1);
    BagPrintTextOnWindow(windowId, FONT_SMALL, gStringVar4, 110, y, 0, 0, TEXT_SKIP_DRAW, 1);
}

void PrintItemDescriptionOnMessageWindow(s32 itemIndex)
{
    u8 pocket = ShownPocket();
    const u8 *text = gText_CloseBag;
    if (itemIndex >= 0 && itemIndex < sBagMenuDisplay->nItems[pocket])
        text = ItemId_GetDescription(gBagPockets[pocket].itemSlots[itemIndex].itemId);
    FillWindowPixelBuffer(1, 0);
    BagPrintTextOnWindow(1, FONT_NORMAL, text, 0, 3, 2, 0, TEXT_SKIP_DRAW, 0);
}

void PrintBagPocketName(void)
{
    FillWindowPixelBuffer(2, 0);
    BagPrintTextOnWin1CenteredColor0(sPocketNames[ShownPocket()], 0);
}

void bag_menu_print_cursor(u8 y, u8 colorIdx)
{
    if (colorIdx == COLOR_CURSOR_ERASE)
        FillWindowPixelRect(0, 0, 1, y, GetFontAttribute(FONT_NORMAL, FONTATTR_MAX_LETTER_WIDTH),
                            GetFontAttribute(FONT_NORMAL, FONTATTR_MAX_LETTER_HEIGHT));
    else
        BagPrintTextOnWindow(0, FONT_NORMAL, gText_SelectorArrow2, 1, y, 0, 0, 0, colorIdx);
}

void bag_menu_print_cursor_(u8 taskId, u8 colorIdx)
{
    bag_menu_print_cursor((u8)ListMenuGetYCoordForPrintingArrowCursor(taskId), colorIdx);
}

void CreatePocketScrollArrowPair(void)
{
    u8 pocket = ShownPocket();
    sBagMenuDisplay->pocketScrollArrowsTask = AddScrollIndicatorArrowPairParameterized(
        SCROLL_ARROW_UP, 160, 8, 104,
        sBagMenuDisplay->nItems[pocket] + 1 - sBagMenuDisplay->maxShowed[pocket], BAG_SCROLL_ARROWS_TAG,
        BAG_SCROLL_ARROWS_TAG, &gBagMenuState.cursorPos[pocket]);
}

void CreatePocketSwitchArrowPair(void)
{
    if (sBagMenuDisplay->pocketSwitchMode != BAG_SWITCH_NONE)
        sBagMenuDisplay->pocketSwitchArrowsTask =
            AddScrollIndicatorArrowPair(sPocketSwitchArrowPairTemplate, &gBagMenuState.pocket);
}

void BagDestroyPocketSwitchArrowPair(void)
{
    if (sBagMenuDisplay->pocketSwitchArrowsTask != TASK_NONE)
    {
        RemoveScrollIndicatorArrowPair(sBagMenuDisplay->pocketSwitchArrowsTask);
        sBagMenuDisplay->pocketSwitchArrowsTask = TASK_NONE;
    }
}

void BagDestroyPocketScrollArrowPair(void)
{
    if (sBagMenuDisplay->pocketScrollArrowsTask != TASK_NONE)
    {
        RemoveScrollIndicatorArrowPair(sBagMenuDisplay->pocketScrollArrowsTask);
        sBagMenuDisplay->pocketScrollArrowsTask = TASK_NONE;
    }
    BagDestroyPocketSwitchArrowPair();
}

// --- Input ---

static bool8 BagInputBlocked(void)
{
    return gPaletteFade.active || FuncIsActiveTask(Task_AnimateWin0v) || IsActiveOverworldLinkBusy();
}

static void SwitchPockets(u8 taskId, s16 direction, bool16 chained);
static void BeginMovingItemInPocket(u8 taskId, s16 itemIndex);

// -1, 0 or +1 as the player asks to switch.
static s8 ProcessPocketSwitchInput(u8 taskId, u8 pocket)
{
    if (sBagMenuDisplay->pocketSwitchMode != BAG_SWITCH_NORMAL)
        return 0;
    u8 lr = GetLRKeysPressed();
    if (((gMain.newKeys & DPAD_LEFT) || lr == MENU_L_PRESSED) && pocket != 0)
    {
        PlaySE(SE_BAG_POCKET);
        SwitchPockets(taskId, -1, FALSE);
        return -1;
    }
    if (((gMain.newKeys & DPAD_RIGHT) || lr == MENU_R_PRESSED) && pocket < BAG_POCKETS_SHOWN - 1)
    {
        PlaySE(SE_BAG_POCKET);
        SwitchPockets(taskId, 1, FALSE);
        return 1;
    }
    return 0;
}

void Task_BagMenu_HandleInput(u8 taskId)
{
    if (BagInputBlocked())
        return;
    s16 *data = gTasks[taskId].data;
    u8 pocket = ShownPocket();
    if (ProcessPocketSwitchInput(taskId, pocket) != 0)
        return;
    u16 scroll, row;
    ListMenuGetScrollAndRow((u8)tListTaskId, &scroll, &row);
    if ((gMain.newKeys & SELECT_BUTTON) && gBagMenuState.location == ITEMMENULOCATION_FIELD &&
        scroll + row != sBagMenuDisplay->nItems[pocket])
    {
        PlaySE(SE_SELECT);
        BeginMovingItemInPocket(taskId, (s16)(scroll + row));
        return;
    }
    s32 input = ListMenu_ProcessInput((u8)tListTaskId);
    ListMenuGetScrollAndRow((u8)tListTaskId, &gBagMenuState.cursorPos[pocket], &gBagMenuState.itemsAbove[pocket]);
    if (input == LIST_NOTHING_CHOSEN)
        return;
    if (input == LIST_CANCEL || input == sBagMenuDisplay->nItems[pocket])
    {
        PlaySE(SE_SELECT);
        gSpecialVar_ItemId = ITEM_NONE;
        Bag_BeginCloseWin0Animation();
        ItemMenu_StartFadeToExitCallback(taskId);
        return;
    }
    if (input < 0 || input >= sBagMenuDisplay->nItems[pocket])
        return;
    PlaySE(SE_SELECT);
    BagDestroyPocketScrollArrowPair();
    bag_menu_print_cursor_((u8)tListTaskId, COLOR_CURSOR_GREY);
    ItemSlot *slot = &gBagPockets[pocket].itemSlots[input];
    tItemIndex = (s16)input;
    tQuantity = (s16)GetBagItemQuantity(&slot->quantity);
    gSpecialVar_ItemId = slot->itemId;
    gTasks[taskId].func = Task_ItemContextMenuByLocation;
}

// --- Switching pockets ---

static void SwitchPockets(u8 taskId, s16 direction, bool16 chained)
{
    s16 *data = gTasks[taskId].data;
    tSwitchState = 0;
    tSwitchDirection = direction;
    tSwitchCounter = 0;
    if (!chained)
    {
        for (u8 w = 0; w < 3; w++)
            ClearWindowTilemap(w);
        u8 pocket = ShownPocket();
        DestroyListMenuTask((u8)tListTaskId, &gBagMenuState.cursorPos[pocket], &gBagMenuState.itemsAbove[pocket]);
        ScheduleBgCopyTilemapToVram(0);
        DestroyItemMenuIcon(sBagMenuDisplay->itemMenuIcon ^ 1);
        BagDestroyPocketScrollArrowPair();
    }
    FillBgTilemapBufferRect_Palette0(1, BAG_LIST_FILL_TILE, BAG_LIST_AREA_X, BAG_LIST_AREA_Y,
                                     ITEM_LIST_TILEMAP_WIDTH, ITEM_LIST_TILEMAP_HEIGHT);
    ScheduleBgCopyTilemapToVram(1);
    SetBagVisualPocketId((u8)(gBagMenuState.pocket + direction));
    // A chained switch keeps the follow-up the first one set: the running
    // function is the switch itself, which would follow itself for ever.
    if (chained)
        gTasks[taskId].func = Task_AnimateSwitchPockets;
    else
        SetTaskFuncWithFollowupFunc(taskId, Task_AnimateSwitchPockets, gTasks[taskId].func);
}

static void Task_AnimateSwitchPockets(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    if (!MenuHelpers_IsLinkActive() && !BagIsTutorial())
    {
        u8 lr = GetLRKeysPressed();
        s16 pending = (s16)(gBagMenuState.pocket + tSwitchDirection);
        if (((gMain.newKeys & DPAD_LEFT) || lr == MENU_L_PRESSED) && pending > 0)
        {
            PlaySE(SE_BAG_POCKET);
            gBagMenuState.pocket = (u16)pending;
            SwitchPockets(taskId, -1, TRUE);
            gTasks[taskId].func = Task_AnimateSwitchPockets;
            return;
        }
        if (((gMain.newKeys & DPAD_RIGHT) || lr == MENU_R_PRESSED) && pending < BAG_POCKETS_SHOWN - 1)
        {
            PlaySE(SE_BAG_POCKET);
            gBagMenuState.pocket = (u16)pending;
            SwitchPockets(taskId, 1, TRUE);
            gTasks[taskId].func = Task_AnimateSwitchPockets;
            return;
        }
    }
    switch (tSwitchState)
    {
    case 0:
        if (tSwitchCounter < ITEM_LIST_TILEMAP_HEIGHT)
        {
            u8 row = (u8)(ITEM_LIST_TILEMAP_HEIGHT - 1 - tSwitchCounter);
            CopyToBgTilemapBufferRect(1, &sItemListTilemap[row * ITEM_LIST_TILEMAP_WIDTH], BAG_LIST_AREA_X,
                                      (u8)(BAG_LIST_AREA_Y + row), ITEM_LIST_TILEMAP_WIDTH, 1);
            ScheduleBgCopyTilemapToVram(1);
            tSwitchCounter++;
        }
        if (tSwitchCounter >= ITEM_LIST_TILEMAP_HEIGHT)
            tSwitchState++;
        break;
    default:
    {
        gBagMenuState.pocket = (u16)(gBagMenuState.pocket + tSwitchDirection);
        u8 pocket = ShownPocket();
        gBagMenuState.pocket = pocket;
        PrintBagPocketName();
        Bag_BuildListMenuTemplate(pocket);
        tListTaskId = ListMenuInit(&gMultiuseListMenuTemplate, gBagMenuState.cursorPos[pocket],
                                   gBagMenuState.itemsAbove[pocket]);
        PutWindowTilemap(1);
        PutWindowTilemap(2);
        ScheduleBgCopyTilemapToVram(0);
        CreatePocketScrollArrowPair();
        CreatePocketSwitchArrowPair();
        SwitchTaskToFollowupFunc(taskId);
        break;
    }
    }
}

// --- Moving an item ---

static void BeginMovingItemInPocket(u8 taskId, s16 itemIndex)
{
    s16 *data = gTasks[taskId].data;
    u8 pocket = ShownPocket();
    ListMenuSetTemplateField((u8)tListTaskId, LISTFIELD_CURSORKIND, LIST_CURSOR_NONE);
    tItemIndex = itemIndex;
    sBagMenuDisplay->itemOriginalLocation = (u8)itemIndex;
    StringCopy(gStringVar1, ItemId_GetName(gBagPockets[pocket].itemSlots[itemIndex].itemId));
    StringExpandPlaceholders(gStringVar4, gOtherText_WhereShouldTheStrVar1BePlaced);
    FillWindowPixelBuffer(1, 0);
    BagPrintTextOnWindow(1, FONT_NORMAL, gStringVar4, 0, 3, 0, 0, 0, 0);
    UpdateSwapLinePos(0, (u16)ListMenuGetYCoordForPrintingArrowCursor((u8)tListTaskId));
    SetSwapLineInvisibility(FALSE);
    BagDestroyPocketSwitchArrowPair();
    bag_menu_print_cursor_((u8)tListTaskId, COLOR_CURSOR_GREY);
    gTasks[taskId].func = Task_MoveItemInPocket_HandleInput;
}

// Rebuilds the list without the moved mark and goes back to the list input.
static void EndMovingItem(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    u8 pocket = ShownPocket();
    sBagMenuDisplay->itemOriginalLocation = BAG_ITEM_NONE_INDEX;
    Bag_BuildListMenuTemplate(pocket);
    tListTaskId = ListMenuInit(&gMultiuseListMenuTemplate, gBagMenuState.cursorPos[pocket],
                               gBagMenuState.itemsAbove[pocket]);
    SetSwapLineInvisibility(TRUE);
    CreatePocketSwitchArrowPair();
    gTasks[taskId].func = Task_BagMenu_HandleInput;
}

static void AbortMovingItemInPocket(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    u8 pocket = ShownPocket();
    DestroyListMenuTask((u8)tListTaskId, &gBagMenuState.cursorPos[pocket], &gBagMenuState.itemsAbove[pocket]);
    EndMovingItem(taskId);
}

static void ExecuteMoveItemInPocket(u8 taskId, u32 itemIndex)
{
    s16 *data = gTasks[taskId].data;
    u8 pocket = ShownPocket();
    u32 moved = (u32)tItemIndex;
    if (itemIndex == moved || itemIndex == moved + 1)
    {
        AbortMovingItemInPocket(taskId);
        return;
    }
    MoveItemSlotInList(gBagPockets[pocket].itemSlots, moved, itemIndex);
    DestroyListMenuTask((u8)tListTaskId, &gBagMenuState.cursorPos[pocket], &gBagMenuState.itemsAbove[pocket]);
    // The item goes before the target, so it ends one row up; on the top row
    // the list scrolls instead.
    if (moved < itemIndex)
    {
        if (gBagMenuState.itemsAbove[pocket] != 0)
            gBagMenuState.itemsAbove[pocket]--;
        else if (gBagMenuState.cursorPos[pocket] != 0)
            gBagMenuState.cursorPos[pocket]--;
    }
    EndMovingItem(taskId);
}

void Task_MoveItemInPocket_HandleInput(u8 taskId)
{
    if (BagInputBlocked())
        return;
    s16 *data = gTasks[taskId].data;
    u8 pocket = ShownPocket();
    if ((gMain.newKeys & SELECT_BUTTON))
    {
        PlaySE(SE_SELECT);
        ListMenuGetScrollAndRow((u8)tListTaskId, &gBagMenuState.cursorPos[pocket], &gBagMenuState.itemsAbove[pocket]);
        ExecuteMoveItemInPocket(taskId, GetSelectedItemIndex(pocket));
        return;
    }
    s32 input = ListMenu_ProcessInput((u8)tListTaskId);
    ListMenuGetScrollAndRow((u8)tListTaskId, &gBagMenuState.cursorPos[pocket], &gBagMenuState.itemsAbove[pocket]);
    SetSwapLineInvisibility(FALSE);
    UpdateSwapLinePos(0, (u16)ListMenuGetYCoordForPrintingArrowCursor((u8)tListTaskId));
    if (input == LIST_NOTHING_CHOSEN)
        return;
    PlaySE(SE_SELECT);
    if (input == LIST_CANCEL)
        AbortMovingItemInPocket(taskId);
    else
        ExecuteMoveItemInPocket(taskId, (u32)input);
}

// --- Item actions ---

#define ITEM_ACTION_USE 0
#define ITEM_ACTION_REGISTER 2
#define ITEM_ACTION_CANCEL 4
#define ITEM_ACTION_BATTLE_USE 5
#define ITEM_ACTION_OPEN 7
#define ITEM_ACTION_OPEN_BATTLE 8
#define ITEM_ACTION_WALK 9
#define ITEM_ACTION_DESELECT 10
#define ITEM_ACTION_DUMMY 11
#define ITEM_ACTION_COUNT 12
#define CONTEXT_MENU_MAX 4
#define SE_SELECT_ACTION 5
#define SE_SHOP 248
#define SELL_QUANTITY_MAX 99
#define AVATAR_FLAG_BIKES (PLAYER_AVATAR_FLAG_MACH_BIKE | PLAYER_AVATAR_FLAG_ACRO_BIKE)
#define MESSAGE_AREA_TOP 14
#define MESSAGE_AREA_WIDTH 30
#define MESSAGE_AREA_HEIGHT 6
#define PALETTE_DIMMED 2
#define PALETTE_NORMAL 1

#define tChosenQuantity data[8]
#define tMessageWindow data[10]

PC_ASSET_DATA(u8, sContextMenuItems_Field, BAG_POCKETS_SHOWN * 4);
PC_ASSET_DATA(u8, sContextMenuItems_CheckGiveTossCancel, 4);
PC_ASSET_DATA(u8, sContextMenuItems_GiveIfNotKeyItemPocket, BAG_POCKETS_SHOWN * 2);
PC_ASSET_DATA(u8, sContextMenuItems_Open, 2);
PC_ASSET_DATA(u8, sContextMenuItems_BattleUse, 2);
PC_ASSET_DATA(u8, sContextMenuItems_Cancel, 1);
PC_ASSET_DATA(u8, EventScript_BagItemCanBeRegistered, EVENT_SCRIPT_CAPACITY);
PC_ASSET_DATA(u8, gOtherText_Register, ITEM_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gOtherText_Check, ITEM_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gOtherText_Open, ITEM_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gOtherText_Walk, ITEM_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gOtherText_Deselect, ITEM_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_CantWriteMailHere, ITEM_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_NoRoomToStoreItems, ITEM_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_DepositedStrVar2StrVar1s, ITEM_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_DepositHowManyStrVars1, ITEM_MENU_TEXT_CAPACITY);

static void Task_ItemMenuAction_Use(u8 taskId);
static void Task_ItemMenuAction_Toss(u8 taskId);
static void Task_ItemMenuAction_ToggleSelect(u8 taskId);
static void Task_ItemMenuAction_Give(u8 taskId);
static void Task_ItemMenuAction_Cancel(u8 taskId);
static void Task_ItemMenuAction_BattleUse(u8 taskId);
static void Task_FieldItemContextMenuHandleInput(u8 taskId);
static void Task_ItemContext_FieldOrBattle(u8 taskId);
static void Task_ItemContext_FieldGive(u8 taskId);
static void Task_ItemContext_Sell(u8 taskId);
static void Task_ItemContext_Deposit(u8 taskId);
static void Task_ItemContext_PcBoxGive(u8 taskId);
static void Task_SelectQuantityToToss(u8 taskId);
static void Task_ConfirmTossItems(u8 taskId);
static void Task_TossItem_Yes(u8 taskId);
static void Task_TossItem_No(u8 taskId);
static void Task_WaitAB_RedrawAndReturnToBag(u8 taskId);
static void Task_RedrawArrowsAndReturnToBagMenuSelect(u8 taskId);
static void Task_InitSaleQuantitySelectInterface(u8 taskId);
static void Task_SelectQuantityToSell(u8 taskId);
static void Task_PrintSaleConfirmationText(u8 taskId);
static void Task_ShowSellYesNoMenu(u8 taskId);
static void Task_SellItem_Yes(u8 taskId);
static void Task_SellItem_No(u8 taskId);
static void Task_FinalizeSaleToShop(u8 taskId);
static void Task_WaitPressAB_AfterSell(u8 taskId);
static void Task_SelectQuantityToDeposit(u8 taskId);
static void Task_TryDoItemDeposit(u8 taskId);

static const MenuAction sItemMenuContextActions[ITEM_ACTION_COUNT] = {
    {gOtherText_Use, {Task_ItemMenuAction_Use}},
    {gOtherText_Toss, {Task_ItemMenuAction_Toss}},
    {gOtherText_Register, {Task_ItemMenuAction_ToggleSelect}},
    {gOtherText_Give, {Task_ItemMenuAction_Give}},
    {gZovuVuzevizText_Cancel, {Task_ItemMenuAction_Cancel}},
    {gOtherText_Use, {Task_ItemMenuAction_BattleUse}},
    {gOtherText_Check, {Task_ItemMenuAction_Use}},
    {gOtherText_Open, {Task_ItemMenuAction_Use}},
    {gOtherText_Open, {Task_ItemMenuAction_BattleUse}},
    {gOtherText_Walk, {Task_ItemMenuAction_Use}},
    {gOtherText_Deselect, {Task_ItemMenuAction_ToggleSelect}},
    {gString_Dummy, {nullptr}},
};

static const YesNoFuncTable sYesNoMenu_Toss = {Task_TossItem_Yes, Task_TossItem_No};
static const YesNoFuncTable sYesNoMenu_Sell = {Task_SellItem_Yes, Task_SellItem_No};

static const TaskFunc sItemContextTaskFuncs[] = {
    Task_ItemContext_FieldOrBattle, Task_ItemContext_FieldGive, Task_ItemContext_Sell,
    Task_ItemContext_Deposit,       Task_ItemContext_PcBoxGive, Task_ItemContext_FieldOrBattle,
};

static u8 sContextMenuItemsBuffer[3];
static const u8 *sContextMenuItemsPtr;
static u8 sContextMenuNumItems;
// The list in use with every action id the game data gives past the table
// read as the dummy entry.
static u8 sContextMenuShown[CONTEXT_MENU_MAX];

const u8 *ContextMenuItemsInUse(u8 *count)
{
    *count = sContextMenuNumItems;
    return sContextMenuShown;
}

void Bag_FillMessageBoxWithPalette(u32 a0)
{
    SetBgTilemapPalette(1, 0, MESSAGE_AREA_TOP, MESSAGE_AREA_WIDTH, MESSAGE_AREA_HEIGHT, (u8)(a0 + 1));
    ScheduleBgCopyTilemapToVram(1);
}

void DrawItemListRow(u8 row)
{
    // Rows 1-12 name the frame's rows 11-0, drawn from the bottom up.
    if (row == 0 || row > ITEM_LIST_TILEMAP_HEIGHT)
        return;
    CopyToBgTilemapBufferRect(1, &sItemListTilemap[(ITEM_LIST_TILEMAP_HEIGHT - row) * ITEM_LIST_TILEMAP_WIDTH],
                              BAG_LIST_AREA_X, (u8)(ITEM_LIST_TILEMAP_HEIGHT + 1 - row), ITEM_LIST_TILEMAP_WIDTH, 1);
    ScheduleBgCopyTilemapToVram(1);
}

void Task_ItemContextMenuByLocation(u8 taskId)
{
    Bag_FillMessageBoxWithPalette(PALETTE_DIMMED - 1);
    u8 location = gBagMenuState.location;
    if (location >= ARRAY_COUNT(sItemContextTaskFuncs))
        location = ITEMMENULOCATION_FIELD;
    sItemContextTaskFuncs[location](taskId);
}

static void UseContextList(const u8 *list, u8 count)
{
    sContextMenuItemsPtr = list;
    sContextMenuNumItems = count;
    for (u8 i = 0; i < CONTEXT_MENU_MAX; i++)
        sContextMenuShown[i] = i < count && list[i] < ITEM_ACTION_COUNT ? list[i] : (u8)ITEM_ACTION_DUMMY;
}

static void ChooseContextList(void)
{
    u16 item = gSpecialVar_ItemId;
    u8 pocket = ShownPocket();
    switch (gBagMenuState.location)
    {
    case ITEMMENULOCATION_BATTLE:
    case ITEMMENULOCATION_TTVSCR_STATUS:
        if (item == ITEM_BERRY_POUCH_ID)
        {
            sContextMenuItemsBuffer[0] = ITEM_ACTION_OPEN_BATTLE;
            sContextMenuItemsBuffer[1] = ITEM_ACTION_CANCEL;
            UseContextList(sContextMenuItemsBuffer, 2);
        }
        else if (ItemId_GetBattleUsage(item))
            UseContextList(sContextMenuItems_BattleUse, 2);
        else
            UseContextList(sContextMenuItems_Cancel, 1);
        return;
    case ITEMMENULOCATION_OLD_MAN:
    case ITEMMENULOCATION_TTVSCR_CATCHING:
        UseContextList(sContextMenuItems_BattleUse, 2);
        return;
    default: break;
    }
    if (MenuHelpers_IsLinkActive() == TRUE || InUnionRoom() == TRUE)
    {
        if (item == ITEM_TM_CASE_ID || item == ITEM_BERRY_POUCH_ID)
            UseContextList(sContextMenuItems_Open, 2);
        else
            UseContextList(&sContextMenuItems_GiveIfNotKeyItemPocket[pocket * 2], pocket == 1 ? 1 : 2);
        return;
    }
    switch (pocket)
    {
    case 0:
        if (ItemIsMail(item) == TRUE)
            UseContextList(sContextMenuItems_CheckGiveTossCancel, 4);
        else
            UseContextList(&sContextMenuItems_Field[0], 4);
        break;
    case 1:
        if (item == ITEM_TM_CASE_ID || item == ITEM_BERRY_POUCH_ID)
            sContextMenuItemsBuffer[0] = ITEM_ACTION_OPEN;
        else if (item == ITEM_BICYCLE && TestPlayerAvatarFlags(AVATAR_FLAG_BIKES))
            sContextMenuItemsBuffer[0] = ITEM_ACTION_WALK;
        else
            sContextMenuItemsBuffer[0] = ITEM_ACTION_USE;
        sContextMenuItemsBuffer[1] =
            item == gSaveBlock1Ptr->registeredItem ? ITEM_ACTION_DESELECT : ITEM_ACTION_REGISTER;
        sContextMenuItemsBuffer[2] = ITEM_ACTION_CANCEL;
        UseContextList(sContextMenuItemsBuffer, 3);
        break;
    default: UseContextList(&sContextMenuItems_Field[8], 3); break;
    }
}

static void OpenContextMenu(u8 taskId)
{
    (void)taskId;
    ChooseContextList();
    u8 win = ShowBagWindow(BAG_WIN_CONTEXT_MENU, (u8)(sContextMenuNumItems - 1));
    u8 lineHeight = (u8)(GetFontAttribute(FONT_NORMAL, FONTATTR_MAX_LETTER_HEIGHT) + 2);
    AddItemMenuActionTextPrinters(win, FONT_NORMAL, GetMenuCursorDimensionByFont(FONT_NORMAL, 0), 2,
                                  GetFontAttribute(FONT_NORMAL, FONTATTR_LETTER_SPACING), lineHeight,
                                  sContextMenuNumItems, sItemMenuContextActions, sContextMenuShown);
    Menu_InitCursor(win, FONT_NORMAL, 0, 2, lineHeight, sContextMenuNumItems, 0);
    u8 selected = ShowBagWindow(BAG_WIN_TEXT_BESIDE_MENU, 0);
    CopyItemName(gSpecialVar_ItemId, gStringVar1);
    StringExpandPlaceholders(gStringVar4, gText_Var1IsSelected);
    BagPrintTextOnWindow(selected, FONT_NORMAL, gStringVar4, 0, 2, 1, 0, 0, 1);
}

static void Task_ItemContext_FieldOrBattle(u8 taskId)
{
    OpenContextMenu(taskId);
    gTasks[taskId].func = Task_FieldItemContextMenuHandleInput;
}

static void Task_FieldItemContextMenuHandleInput(u8 taskId)
{
    if (IsActiveOverworldLinkBusy() == TRUE)
        return;
    s8 input = Menu_ProcessInputNoWrapAround();
    if (input == MENU_NOTHING_CHOSEN)
        return;
    PlaySE(SE_SELECT_ACTION);
    if (input == MENU_B_PRESSED)
    {
        Task_ItemMenuAction_Cancel(taskId);
        return;
    }
    if (input < 0 || input >= sContextMenuNumItems)
        return;
    TaskFunc func = sItemMenuContextActions[sContextMenuShown[input]].func.void_u8;
    if (func != nullptr)
        func(taskId);
}

static void HideContextWindows(void)
{
    HideBagWindow(BAG_WIN_CONTEXT_MENU);
    HideBagWindow(BAG_WIN_TEXT_BESIDE_MENU);
    PutWindowTilemap(0);
    PutWindowTilemap(1);
    ScheduleBgCopyTilemapToVram(0);
}

static void ReturnToList(u8 taskId)
{
    Bag_FillMessageBoxWithPalette(PALETTE_NORMAL - 1);
    CreatePocketScrollArrowPair();
    CreatePocketSwitchArrowPair();
    gTasks[taskId].func = Task_BagMenu_HandleInput;
}

static void RebuildList(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    u8 pocket = ShownPocket();
    DestroyListMenuTask((u8)tListTaskId, &gBagMenuState.cursorPos[pocket], &gBagMenuState.itemsAbove[pocket]);
    Pocket_CalculateNItemsAndMaxShowed(pocket);
    PocketCalculateInitialCursorPosAndItemsAbove(pocket);
    Bag_BuildListMenuTemplate(pocket);
    tListTaskId = ListMenuInit(&gMultiuseListMenuTemplate, gBagMenuState.cursorPos[pocket],
                               gBagMenuState.itemsAbove[pocket]);
    ScheduleBgCopyTilemapToVram(0);
}

static void Task_ItemMenuAction_Use(u8 taskId)
{
    ItemUseFunc func = ItemId_GetFieldFunc(gSpecialVar_ItemId);
    if (func == nullptr)
        return;
    HideContextWindows();
    if (CalculatePlayerPartyCount() == 0 && ItemId_GetType(gSpecialVar_ItemId) == ITEM_TYPE_PARTY_MENU)
        Task_PrintThereIsNoCritter(taskId);
    else
        func(taskId);
}

static void Task_ItemMenuAction_BattleUse(u8 taskId)
{
    ItemUseFunc func = ItemId_GetBattleFunc(gSpecialVar_ItemId);
    if (func == nullptr)
        return;
    HideContextWindows();
    CopyWindowToVram(0, COPYWIN_MAP);
    func(taskId);
}

static void Task_ItemMenuAction_ToggleSelect(u8 taskId)
{
    u16 item = gSpecialVar_ItemId;
    gSaveBlock1Ptr->registeredItem = gSaveBlock1Ptr->registeredItem == item ? (u16)ITEM_NONE : item;
    RebuildList(taskId);
    CopyWindowToVram(0, COPYWIN_MAP);
    Task_ItemMenuAction_Cancel(taskId);
}

static void Task_ItemMenuAction_Give(u8 taskId)
{
    u16 item = gSpecialVar_ItemId;
    HideContextWindows();
    CopyWindowToVram(0, COPYWIN_MAP);
    if (IsWritingMailAllowed(item) != TRUE)
        DisplayItemMessageInBag(taskId, FONT_NORMAL, gText_CantWriteMailHere, Task_WaitAButtonAndCloseContextMenu);
    else if (ItemId_GetImportance(item) != 0)
        Task_PrintItemCantBeHeld(taskId);
    else if (CalculatePlayerPartyCount() == 0)
        Task_PrintThereIsNoCritter(taskId);
    else
    {
        sBagMenuDisplay->exitCB = CB2_ChooseCritterToGiveItem;
        ItemMenu_StartFadeToExitCallback(taskId);
    }
}

void Task_PrintThereIsNoCritter(u8 taskId)
{
    DisplayItemMessageInBag(taskId, FONT_NORMAL, gText_ThereIsNoCritter, Task_WaitAButtonAndCloseContextMenu);
}

void Task_PrintItemCantBeHeld(u8 taskId)
{
    CopyItemName(gSpecialVar_ItemId, gStringVar1);
    StringExpandPlaceholders(gStringVar4, gText_ItemCantBeHeld);
    DisplayItemMessageInBag(taskId, FONT_NORMAL, gStringVar4, Task_WaitAButtonAndCloseContextMenu);
}

void Task_WaitAButtonAndCloseContextMenu(u8 taskId)
{
    if (!(gMain.newKeys & A_BUTTON))
        return;
    PlaySE(SE_SELECT_ACTION);
    Task_ReturnToBagFromContextMenu(taskId);
}

static void Task_ItemMenuAction_Cancel(u8 taskId)
{
    HideContextWindows();
    bag_menu_print_cursor_((u8)gTasks[taskId].tListTaskId, COLOR_CURSOR_NORMAL);
    ReturnToList(taskId);
}

void Task_UnusedReturnToBag(u8 taskId)
{
    PrintItemDescriptionOnMessageWindow(GetSelectedItemIndex(ShownPocket()));
    PutWindowTilemap(0);
    ScheduleBgCopyTilemapToVram(0);
    bag_menu_print_cursor_((u8)gTasks[taskId].tListTaskId, COLOR_CURSOR_NORMAL);
    ReturnToList(taskId);
}

// --- Messages in the bag ---

void DisplayItemMessageInBag(u8 taskId, u8 fontId, const u8 *string, TaskFunc followUpFunc)
{
    s16 *data = gTasks[taskId].data;
    tMessageWindow = OpenBagWindow(BAG_WIN_MESSAGE);
    if (tMessageWindow == WINDOW_NONE)
    {
        gTasks[taskId].func = followUpFunc;
        return;
    }
    FillWindowPixelBuffer((u8)tMessageWindow, PIXEL_FILL(1));
    DisplayMessageAndContinueTask(taskId, (u8)tMessageWindow, BAG_MESSAGE_FRAME_TILE, BAG_MESSAGE_FRAME_PALETTE, fontId,
                                  GetTextSpeedSetting(), string, followUpFunc);
    ScheduleBgCopyTilemapToVram(0);
}

void Task_ReturnToBagFromContextMenu(u8 taskId)
{
    CloseBagWindow(BAG_WIN_MESSAGE);
    RebuildList(taskId);
    bag_menu_print_cursor_((u8)gTasks[taskId].tListTaskId, COLOR_CURSOR_NORMAL);
    ReturnToList(taskId);
}

// --- Quantities ---

static void CreateArrowPair_QuantitySelect(s32 x, s32 top, s32 bottom)
{
    sBagMenuDisplay->contextMenuSelectedItem = 1;
    sBagMenuDisplay->pocketScrollArrowsTask = AddScrollIndicatorArrowPairParameterized(
        SCROLL_ARROW_UP, x, top, bottom, 0, BAG_SCROLL_ARROWS_TAG, BAG_SCROLL_ARROWS_TAG,
        &sBagMenuDisplay->contextMenuSelectedItem);
}

static void PrintQuantity(u8 windowId, s16 value, u8 ndigits)
{
    FillWindowPixelBuffer(windowId, PIXEL_FILL(1));
    ConvertIntToDecimalStringN(gStringVar1, value, STR_CONV_MODE_LEADING_ZEROS, ndigits);
    StringExpandPlaceholders(gStringVar4, gText_TimesStrVar1);
    BagPrintTextOnWindow(windowId, FONT_SMALL, gStringVar4, 4, 10, 1, 0, 0, 1);
}

static void InitQuantityToTossOrDeposit(u16 cursorPos, const u8 *str)
{
    (void)cursorPos;
    u8 prompt = ShowBagWindow(BAG_WIN_TEXT_BESIDE_MENU, 2);
    CopyItemName(gSpecialVar_ItemId, gStringVar1);
    StringExpandPlaceholders(gStringVar4, str);
    BagPrintTextOnWindow(prompt, FONT_NORMAL, gStringVar4, 0, 2, 1, 0, 0, 1);
    PrintQuantity(ShowBagWindow(BAG_WIN_QUANTITY, 0), 1, 3);
    CreateArrowPair_QuantitySelect(212, 120, 152);
}

static void UpdateQuantityToTossOrDeposit(s16 value, u8 ndigits)
{
    PrintQuantity(GetBagWindow(BAG_WIN_QUANTITY), value, ndigits);
}

static void RemoveQuantityArrows(void)
{
    if (sBagMenuDisplay->pocketScrollArrowsTask != TASK_NONE)
    {
        RemoveScrollIndicatorArrowPair(sBagMenuDisplay->pocketScrollArrowsTask);
        sBagMenuDisplay->pocketScrollArrowsTask = TASK_NONE;
    }
}

// --- Toss ---

static void Task_ItemMenuAction_Toss(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    HideBagWindow(BAG_WIN_CONTEXT_MENU);
    HideBagWindow(BAG_WIN_TEXT_BESIDE_MENU);
    PutWindowTilemap(0);
    tChosenQuantity = 1;
    if (tQuantity == 1)
    {
        Task_ConfirmTossItems(taskId);
        return;
    }
    InitQuantityToTossOrDeposit((u16)tItemIndex, gText_TossOutHowManyStrVar1s);
    gTasks[taskId].func = Task_SelectQuantityToToss;
}

static void Task_SelectQuantityToToss(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    if (AdjustQuantityAccordingToDPadInput(&tChosenQuantity, (u16)tQuantity) == TRUE)
    {
        UpdateQuantityToTossOrDeposit(tChosenQuantity, 3);
        return;
    }
    if (gMain.newKeys & A_BUTTON)
    {
        PlaySE(SE_SELECT_ACTION);
        HideBagWindow(BAG_WIN_TEXT_BESIDE_MENU);
        HideBagWindow(BAG_WIN_QUANTITY);
        ScheduleBgCopyTilemapToVram(0);
        RemoveQuantityArrows();
        Task_ConfirmTossItems(taskId);
    }
    else if (gMain.newKeys & B_BUTTON)
    {
        PlaySE(SE_SELECT_ACTION);
        HideBagWindow(BAG_WIN_TEXT_BESIDE_MENU);
        HideBagWindow(BAG_WIN_QUANTITY);
        PutWindowTilemap(0);
        PutWindowTilemap(1);
        ScheduleBgCopyTilemapToVram(0);
        bag_menu_print_cursor_((u8)tListTaskId, COLOR_CURSOR_NORMAL);
        RemoveQuantityArrows();
        Task_RedrawArrowsAndReturnToBagMenuSelect(taskId);
    }
}

static void Task_ConfirmTossItems(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    u8 win = ShowBagWindow(BAG_WIN_TEXT_BESIDE_MENU, 1);
    CopyItemName(gSpecialVar_ItemId, gStringVar1);
    ConvertIntToDecimalStringN(gStringVar2, tChosenQuantity, STR_CONV_MODE_LEFT_ALIGN, 3);
    StringExpandPlaceholders(gStringVar4, gText_ThrowAwayStrVar2OfThisItemQM);
    BagPrintTextOnWindow(win, FONT_NORMAL, gStringVar4, 0, 2, 1, 0, 0, 1);
    BagCreateYesNoMenuBottomRight(taskId, &sYesNoMenu_Toss);
}

static void Task_TossItem_No(u8 taskId)
{
    HideBagWindow(BAG_WIN_TEXT_BESIDE_MENU);
    PutWindowTilemap(1);
    ScheduleBgCopyTilemapToVram(0);
    bag_menu_print_cursor_((u8)gTasks[taskId].tListTaskId, COLOR_CURSOR_NORMAL);
    Task_RedrawArrowsAndReturnToBagMenuSelect(taskId);
}

static void Task_TossItem_Yes(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    HideBagWindow(BAG_WIN_TEXT_BESIDE_MENU);
    u8 win = ShowBagWindow(BAG_WIN_TEXT_BESIDE_MENU, 3);
    CopyItemName(gSpecialVar_ItemId, gStringVar1);
    ConvertIntToDecimalStringN(gStringVar2, tChosenQuantity, STR_CONV_MODE_LEFT_ALIGN, 3);
    StringExpandPlaceholders(gStringVar4, gText_ThrewAwayStrVar2StrVar1s);
    BagPrintTextOnWindow(win, FONT_NORMAL, gStringVar4, 0, 2, 1, 0, 0, 1);
    gTasks[taskId].func = Task_WaitAB_RedrawAndReturnToBag;
}

static void Task_WaitAB_RedrawAndReturnToBag(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    if (!(gMain.newKeys & (A_BUTTON | B_BUTTON)))
        return;
    PlaySE(SE_SELECT_ACTION);
    RemoveBagItem(gSpecialVar_ItemId, (u16)tChosenQuantity);
    HideBagWindow(BAG_WIN_TEXT_BESIDE_MENU);
    RebuildList(taskId);
    PutWindowTilemap(1);
    bag_menu_print_cursor_((u8)tListTaskId, COLOR_CURSOR_NORMAL);
    Task_RedrawArrowsAndReturnToBagMenuSelect(taskId);
}

static void Task_RedrawArrowsAndReturnToBagMenuSelect(u8 taskId)
{
    ReturnToList(taskId);
}

// --- Give from the party menu and the box storage ---

static void GoToTMCase_Give(void)
{
    InitTMCase(TMCASE_GIVE_PARTY, CB2_SelectBagItemToGive, 0);
}

static void GoToBerryPouch_Give(void)
{
    InitBerryPouch(BERRYPOUCH_FROMPARTYGIVE, CB2_SelectBagItemToGive, 0);
}

static void ReturnToBagMenuFromSubmenu_PCBox(void)
{
    GoToBagMenu(ITEMMENULOCATION_CRITTER_STORAGE, BAG_POCKET_KEEP, CB2_ReturnToCritterStorage);
}

static void GoToTMCase_PCBox(void)
{
    InitTMCase(TMCASE_GIVE_PC, ReturnToBagMenuFromSubmenu_PCBox, 0);
}

static void GoToBerryPouch_PCBox(void)
{
    InitBerryPouch(BERRYPOUCH_FROMCRITTERSTORAGEPC, ReturnToBagMenuFromSubmenu_PCBox, 0);
}

static void GiveFromBag(u8 taskId, bool8 anyMailRefused, MainCallback tmCase, MainCallback berryPouch)
{
    u16 item = gSpecialVar_ItemId;
    bool8 mailRefused = anyMailRefused ? ItemIsMail(item) : (bool8)(IsWritingMailAllowed(item) != TRUE);
    if (mailRefused)
        DisplayItemMessageInBag(taskId, FONT_NORMAL, gText_CantWriteMailHere, Task_WaitAButtonAndCloseContextMenu);
    else if (item == ITEM_TM_CASE_ID || item == ITEM_BERRY_POUCH_ID)
    {
        sBagMenuDisplay->exitCB = item == ITEM_TM_CASE_ID ? tmCase : berryPouch;
        ItemMenu_StartFadeToExitCallback(taskId);
    }
    else if (ShownPocket() == 1 || ItemId_GetImportance(item) != 0)
        Task_PrintItemCantBeHeld(taskId);
    else
    {
        Bag_BeginCloseWin0Animation();
        ItemMenu_StartFadeToExitCallback(taskId);
    }
}

static void Task_ItemContext_FieldGive(u8 taskId)
{
    GiveFromBag(taskId, FALSE, GoToTMCase_Give, GoToBerryPouch_Give);
}

static void Task_ItemContext_PcBoxGive(u8 taskId)
{
    GiveFromBag(taskId, TRUE, GoToTMCase_PCBox, GoToBerryPouch_PCBox);
}

// --- Sell ---

static void ReturnToBagMenuFromSubmenu_Sell(void)
{
    GoToBagMenu(ITEMMENULOCATION_SHOP, BAG_POCKET_KEEP, CB2_ReturnToField);
}

static void GoToTMCase_Sell(void)
{
    InitTMCase(TMCASE_SELL, ReturnToBagMenuFromSubmenu_Sell, 0);
}

static void GoToBerryPouch_Sell(void)
{
    InitBerryPouch(BERRYPOUCH_FROMMARTSELL, ReturnToBagMenuFromSubmenu_Sell, 0);
}

static u32 SalePrice(s16 quantity)
{
    return (u32)(ItemId_GetPrice(gSpecialVar_ItemId) / 2) * (u32)quantity;
}

static void Task_ItemContext_Sell(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    u16 item = gSpecialVar_ItemId;
    if (item == ITEM_TM_CASE_ID || item == ITEM_BERRY_POUCH_ID)
    {
        sBagMenuDisplay->exitCB = item == ITEM_TM_CASE_ID ? GoToTMCase_Sell : GoToBerryPouch_Sell;
        ItemMenu_StartFadeToExitCallback(taskId);
        return;
    }
    if (ItemId_GetPrice(item) == 0)
    {
        CopyItemName(item, gStringVar1);
        StringExpandPlaceholders(gStringVar4, gText_OhNoICantBuyThat);
        DisplayItemMessageInBag(taskId, GetDialogBoxFontId(), gStringVar4, Task_ReturnToBagFromContextMenu);
        return;
    }
    tChosenQuantity = 1;
    if (tQuantity == 1)
    {
        BagPrintMoneyAmount();
        Task_PrintSaleConfirmationText(taskId);
        return;
    }
    if (tQuantity > SELL_QUANTITY_MAX)
        tQuantity = SELL_QUANTITY_MAX;
    CopyItemName(item, gStringVar1);
    StringExpandPlaceholders(gStringVar4, gText_HowManyWouldYouLikeToSell);
    DisplayItemMessageInBag(taskId, GetDialogBoxFontId(), gStringVar4, Task_InitSaleQuantitySelectInterface);
}

static void UpdateSalePriceDisplay(s32 amount)
{
    PrintMoneyAmount(GetBagWindow(BAG_WIN_QUANTITY), 56, 10, amount, 0);
}

static void PrintSaleQuantity(s16 quantity)
{
    PrintQuantity(GetBagWindow(BAG_WIN_QUANTITY), quantity, 2);
    UpdateSalePriceDisplay((s32)SalePrice(quantity));
}

static void Task_InitSaleQuantitySelectInterface(u8 taskId)
{
    ShowBagWindow(BAG_WIN_QUANTITY, 1);
    PrintSaleQuantity(1);
    BagPrintMoneyAmount();
    CreateArrowPair_QuantitySelect(152, 72, 104);
    gTasks[taskId].func = Task_SelectQuantityToSell;
}

static void Task_SelectQuantityToSell(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    if (AdjustQuantityAccordingToDPadInput(&tChosenQuantity, (u16)tQuantity) == TRUE)
    {
        PrintSaleQuantity(tChosenQuantity);
        return;
    }
    if (gMain.newKeys & A_BUTTON)
    {
        PlaySE(SE_SELECT_ACTION);
        HideBagWindow(BAG_WIN_QUANTITY);
        RemoveQuantityArrows();
        Task_PrintSaleConfirmationText(taskId);
    }
    else if (gMain.newKeys & B_BUTTON)
    {
        PlaySE(SE_SELECT_ACTION);
        HideBagWindow(BAG_WIN_QUANTITY);
        HideBagWindow(BAG_WIN_MONEY);
        CloseBagWindow(BAG_WIN_MESSAGE);
        PutWindowTilemap(2);
        PutWindowTilemap(0);
        PutWindowTilemap(1);
        bag_menu_print_cursor_((u8)tListTaskId, COLOR_CURSOR_NORMAL);
        RemoveQuantityArrows();
        ReturnToList(taskId);
    }
}

static void Task_PrintSaleConfirmationText(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    ConvertIntToDecimalStringN(gStringVar3, (s32)SalePrice(tChosenQuantity), STR_CONV_MODE_LEFT_ALIGN, 6);
    StringExpandPlaceholders(gStringVar4, gText_ICanPayThisMuch_WouldThatBeOkay);
    DisplayItemMessageInBag(taskId, GetDialogBoxFontId(), gStringVar4, Task_ShowSellYesNoMenu);
}

static void Task_ShowSellYesNoMenu(u8 taskId)
{
    BagCreateYesNoMenuTopRight(taskId, &sYesNoMenu_Sell);
}

static void Task_SellItem_No(u8 taskId)
{
    HideBagWindow(BAG_WIN_MONEY);
    CloseBagWindow(BAG_WIN_MESSAGE);
    PutWindowTilemap(2);
    PutWindowTilemap(0);
    PutWindowTilemap(1);
    ScheduleBgCopyTilemapToVram(0);
    bag_menu_print_cursor_((u8)gTasks[taskId].tListTaskId, COLOR_CURSOR_NORMAL);
    ReturnToList(taskId);
}

static void Task_SellItem_Yes(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    PutWindowTilemap(0);
    ScheduleBgCopyTilemapToVram(0);
    CopyItemName(gSpecialVar_ItemId, gStringVar1);
    ConvertIntToDecimalStringN(gStringVar3, (s32)SalePrice(tChosenQuantity), STR_CONV_MODE_LEFT_ALIGN, 6);
    StringExpandPlaceholders(gStringVar4, gText_TurnedOverItemsWorthYen);
    DisplayItemMessageInBag(taskId, FONT_NORMAL, gStringVar4, Task_FinalizeSaleToShop);
}

static void Task_FinalizeSaleToShop(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    PlaySE(SE_SHOP);
    u16 item = gSpecialVar_ItemId;
    RemoveBagItem(item, (u16)tChosenQuantity);
    AddMoney(&gSaveBlock1Ptr->money, SalePrice(tChosenQuantity));
    RecordItemTransaction(item, (u16)tChosenQuantity, SHOP_EVENT_SOLD);
    sBagMenuDisplay->inhibitItemDescriptionPrint = TRUE;
    RebuildList(taskId);
    bag_menu_print_cursor_((u8)tListTaskId, COLOR_CURSOR_GREY);
    u8 money = GetBagWindow(BAG_WIN_MONEY);
    if (money != WINDOW_NONE)
        PrintMoneyAmountInMoneyBoxWithBorder(money, BAG_STD_FRAME_TILE, BAG_STD_FRAME_PALETTE,
                                             (int)GetMoney(&gSaveBlock1Ptr->money));
    gTasks[taskId].func = Task_WaitPressAB_AfterSell;
}

static void Task_WaitPressAB_AfterSell(u8 taskId)
{
    if (!(gMain.newKeys & (A_BUTTON | B_BUTTON)))
        return;
    PlaySE(SE_SELECT_ACTION);
    HideBagWindow(BAG_WIN_MONEY);
    PutWindowTilemap(2);
    sBagMenuDisplay->inhibitItemDescriptionPrint = FALSE;
    Task_ReturnToBagFromContextMenu(taskId);
}

// --- Deposit ---

static void Task_ItemContext_Deposit(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    tChosenQuantity = 1;
    if (tQuantity == 1)
    {
        Task_TryDoItemDeposit(taskId);
        return;
    }
    InitQuantityToTossOrDeposit((u16)tItemIndex, gText_DepositHowManyStrVars1);
    gTasks[taskId].func = Task_SelectQuantityToDeposit;
}

static void Task_SelectQuantityToDeposit(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    if (AdjustQuantityAccordingToDPadInput(&tChosenQuantity, (u16)tQuantity) == TRUE)
    {
        UpdateQuantityToTossOrDeposit(tChosenQuantity, 3);
        return;
    }
    if (gMain.newKeys & A_BUTTON)
    {
        PlaySE(SE_SELECT_ACTION);
        HideBagWindow(BAG_WIN_TEXT_BESIDE_MENU);
        HideBagWindow(BAG_WIN_QUANTITY);
        ScheduleBgCopyTilemapToVram(0);
        RemoveQuantityArrows();
        Task_TryDoItemDeposit(taskId);
    }
    else if (gMain.newKeys & B_BUTTON)
    {
        PlaySE(SE_SELECT_ACTION);
        HideBagWindow(BAG_WIN_TEXT_BESIDE_MENU);
        HideBagWindow(BAG_WIN_QUANTITY);
        PutWindowTilemap(1);
        ScheduleBgCopyTilemapToVram(0);
        bag_menu_print_cursor_((u8)tListTaskId, COLOR_CURSOR_NORMAL);
        RemoveQuantityArrows();
        Task_RedrawArrowsAndReturnToBagMenuSelect(taskId);
    }
}

static void Task_TryDoItemDeposit(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    u16 item = gSpecialVar_ItemId;
    if (AddPCItem(item, (u16)tChosenQuantity) != TRUE)
    {
        DisplayItemMessageInBag(taskId, FONT_NORMAL, gText_NoRoomToStoreItems, Task_WaitAButtonAndCloseContextMenu);
        return;
    }
    ItemUse_SetQuestLogEvent(QL_EVENT_DEPOSITED_ITEM_PC, nullptr, item, 0xFFFF);
    CopyItemName(item, gStringVar1);
    ConvertIntToDecimalStringN(gStringVar2, tChosenQuantity, STR_CONV_MODE_LEFT_ALIGN, 3);
    StringExpandPlaceholders(gStringVar4, gText_DepositedStrVar2StrVar1s);
    u8 win = ShowBagWindow(BAG_WIN_TEXT_BESIDE_MENU, 3);
    BagPrintTextOnWindow(win, FONT_NORMAL, gStringVar4, 0, 2, 1, 0, 0, 1);
    gTasks[taskId].func = Task_WaitAB_RedrawAndReturnToBag;
}

// --- The item registered to Select ---

bool8 UseRegisteredKeyItemOnField(void)
{
    if (InUnionRoom() == TRUE)
        return FALSE;
    DismissMapNamePopup();
    ChangeBgY(0, 0, BG_COORD_SET);
    u16 item = gSaveBlock1Ptr->registeredItem;
    if (item != ITEM_NONE)
    {
        if (CheckBagHasItem(item, 1) == TRUE)
        {
            ItemUseFunc func = ItemId_GetFieldFunc(item);
            // An item with no field use explains the button instead.
            if (func != nullptr)
            {
                LockPlayerFieldControls();
                FreezeObjectEvents();
                HandleEnforcedLookDirectionOnPlayerStopMoving();
                StopPlayerAvatar();
                gSpecialVar_ItemId = item;
                u8 taskId = CreateTask(func, 8);
                if (taskId < NUM_TASKS)
                    gTasks[taskId].data[ITEM_USE_DATA_ON_FIELD] = 1;
                return TRUE;
            }
        }
        else
            gSaveBlock1Ptr->registeredItem = ITEM_NONE;
    }
    ScriptContext_SetupScript(EventScript_BagItemCanBeRegistered);
    return TRUE;
}

// --- The lessons: the bag playing by itself ---

#define LESSON_STEP 102
#define ITEM_LESSON_POTION 13
#define ITEM_LESSON_ANTIDOTE 14
#define ITEM_LESSON_BALL 4
#define ITEM_LESSON_TM_CASE 364
#define ITEM_LESSON_REGISTERED 366
#define ITEM_LESSON_SECOND_BALL 3
#define ITEM_LESSON_THIRD_BALL 8

// Data words of a lesson: 8 counts the frames; a pocket switch borrows it
// as its row counter, so the count waits in 11 (with 12 set) meanwhile.
#define tLessonFrame data[8]
#define tLessonFrameSaved data[11]
#define tLessonSwitching data[12]

static BagSlots *sBackupPlayerBag;

static void Task_Critterdude_WaitFadeAndExitBag(u8 taskId);

const BagSlots *PlayerBagBackup(void)
{
    return sBackupPlayerBag;
}

bool8 BackUpPlayerBag(void)
{
    if (sBackupPlayerBag != nullptr)
        return TRUE;
    sBackupPlayerBag = static_cast<BagSlots *>(AllocZeroed(sizeof(BagSlots)));
    if (sBackupPlayerBag == nullptr)
        return FALSE;
    BagSlots *b = sBackupPlayerBag;
    SaveBlock1 *sb = gSaveBlock1Ptr;
    memcpy(b->bagPocket_Items, sb->bagPocket_Items, sizeof(b->bagPocket_Items));
    memcpy(b->bagPocket_KeyItems, sb->bagPocket_KeyItems, sizeof(b->bagPocket_KeyItems));
    memcpy(b->bagPocket_CritterBalls, sb->bagPocket_CritterBalls, sizeof(b->bagPocket_CritterBalls));
    b->registeredItem = sb->registeredItem;
    b->pocket = gBagMenuState.pocket;
    for (u8 i = 0; i < BAG_POCKETS_SHOWN; i++)
    {
        b->itemsAbove[i] = gBagMenuState.itemsAbove[i];
        b->cursorPos[i] = gBagMenuState.cursorPos[i];
    }
    ClearItemSlots(sb->bagPocket_Items, BAG_ITEMS_COUNT);
    ClearItemSlots(sb->bagPocket_KeyItems, BAG_KEYITEMS_COUNT);
    ClearItemSlots(sb->bagPocket_CritterBalls, BAG_CRITTERBALLS_COUNT);
    sb->registeredItem = ITEM_NONE;
    ResetBagCursorPositions();
    return TRUE;
}

void RestorePlayerBag(void)
{
    BagSlots *b = sBackupPlayerBag;
    if (b == nullptr)
        return;
    SaveBlock1 *sb = gSaveBlock1Ptr;
    memcpy(sb->bagPocket_Items, b->bagPocket_Items, sizeof(b->bagPocket_Items));
    memcpy(sb->bagPocket_KeyItems, b->bagPocket_KeyItems, sizeof(b->bagPocket_KeyItems));
    memcpy(sb->bagPocket_CritterBalls, b->bagPocket_CritterBalls, sizeof(b->bagPocket_CritterBalls));
    sb->registeredItem = b->registeredItem;
    gBagMenuState.pocket = b->pocket;
    for (u8 i = 0; i < BAG_POCKETS_SHOWN; i++)
    {
        gBagMenuState.itemsAbove[i] = b->itemsAbove[i];
        gBagMenuState.cursorPos[i] = b->cursorPos[i];
    }
    Free(sBackupPlayerBag);
    sBackupPlayerBag = nullptr;
}

void InitOldManBag(void)
{
    if (!BackUpPlayerBag())
    {
        SetMainCallback2(SetCB2ToReshowScreenAfterMenu2);
        return;
    }
    AddBagItem(ITEM_LESSON_POTION, 1);
    AddBagItem(ITEM_LESSON_BALL, 1);
    GoToBagMenu(ITEMMENULOCATION_OLD_MAN, 0, SetCB2ToReshowScreenAfterMenu2);
}

void InitCritterdudeBag(u8 location)
{
    // Lessons 7 and 8 run inside the tutorial battle.
    MainCallback exit = location == ITEMMENULOCATION_TTVSCR_STATUS || location == ITEMMENULOCATION_TTVSCR_CATCHING
                            ? SetCB2ToReshowScreenAfterMenu2
                            : CB2_ReturnToVuduzeTV;
    if (!BackUpPlayerBag())
    {
        SetMainCallback2(exit);
        return;
    }
    AddBagItem(ITEM_LESSON_POTION, 1);
    AddBagItem(ITEM_LESSON_ANTIDOTE, 1);
    AddBagItem(ITEM_LESSON_REGISTERED, 1);
    AddBagItem(ITEM_LESSON_TM_CASE, 1);
    AddBagItem(ITEM_LESSON_BALL, 5);
    AddBagItem(ITEM_LESSON_SECOND_BALL, 1);
    AddBagItem(ITEM_LESSON_THIRD_BALL, 1);
    GoToBagMenu(location, 0, exit);
}

void Task_Critterdude_FadeFromBag(u8 taskId)
{
    BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 16, RGB_BLACK);
    gTasks[taskId].func = Task_Critterdude_WaitFadeAndExitBag;
}

static void Task_Critterdude_WaitFadeAndExitBag(u8 taskId)
{
    if (gPaletteFade.active || FuncIsActiveTask(Task_AnimateWin0v))
        return;
    MainCallback next = sBagMenuDisplay != nullptr && sBagMenuDisplay->exitCB != nullptr ? sBagMenuDisplay->exitCB
                                                                                         : gBagMenuState.bagCallback;
    SetMainCallback2(next);
    if (sBagMenuDisplay != nullptr)
        BagDestroyPocketScrollArrowPair();
    DestroyBagMenuResources();
    DestroyTask(taskId);
}

bool8 Task_BButtonInterruptVuduzeTv(u8 taskId)
{
    if (!(gMain.newKeys & B_BUTTON))
        return FALSE;
    RestorePlayerBag();
    SetVuduzeTvControllerModeToResume();
    ItemMenu_SetExitCallback(CB2_ReturnToVuduzeTV);
    gTasks[taskId].func = Task_Critterdude_FadeFromBag;
    return TRUE;
}

// A lesson frame may run: the opening fade is over, and a pocket switch the
// lesson started has given the frame count back.
static bool8 LessonFrameReady(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    if (gPaletteFade.active)
        return FALSE;
    if (tLessonSwitching)
    {
        tLessonFrame = tLessonFrameSaved;
        tLessonSwitching = FALSE;
    }
    return TRUE;
}

static void LessonSwitchPocketRight(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    PlaySE(SE_BAG_POCKET);
    // The frame after the switch event: the switch returns to the lesson
    // with the count moved on by this frame.
    tLessonFrameSaved = (s16)(tLessonFrame + 1);
    tLessonSwitching = TRUE;
    SwitchPockets(taskId, 1, FALSE);
}

static void LessonSimulatedKey(u8 taskId, u16 key)
{
    gMain.newKeys = 0;
    gMain.newAndRepeatedKeys = key;
    ListMenu_ProcessInput((u8)gTasks[taskId].tListTaskId);
}

static void LessonSelectItem(u8 taskId, u16 itemId)
{
    PlaySE(SE_SELECT);
    bag_menu_print_cursor_((u8)gTasks[taskId].tListTaskId, COLOR_CURSOR_GREY);
    Bag_FillMessageBoxWithPalette(PALETTE_DIMMED - 1);
    gSpecialVar_ItemId = itemId;
    OpenContextMenu(taskId);
}

static void LessonFinish(u8 taskId)
{
    PlaySE(SE_SELECT);
    HideBagWindow(BAG_WIN_CONTEXT_MENU);
    HideBagWindow(BAG_WIN_TEXT_BESIDE_MENU);
    PutWindowTilemap(0);
    PutWindowTilemap(1);
    CopyWindowToVram(0, COPYWIN_MAP);
    DestroyListMenuTask((u8)gTasks[taskId].tListTaskId, nullptr, nullptr);
    RestorePlayerBag();
    Task_Critterdude_FadeFromBag(taskId);
}

// Runs one lesson frame: the event of the frame, if any, then the count
// moves on unless the lesson ended or handed the task to a pocket switch.
static void RunLessonFrame(u8 taskId, bool8 (*event)(u8 taskId, s16 frame))
{
    s16 *data = gTasks[taskId].data;
    TaskFunc self = gTasks[taskId].func;
    bool8 ended = event(taskId, tLessonFrame);
    if (!ended && gTasks[taskId].func == self)
        tLessonFrame++;
}

static bool8 OldManLessonEvent(u8 taskId, s16 frame)
{
    switch (frame)
    {
    case LESSON_STEP * 1:
    case LESSON_STEP * 2: LessonSwitchPocketRight(taskId); break;
    case LESSON_STEP * 3: LessonSelectItem(taskId, ITEM_LESSON_BALL); break;
    case LESSON_STEP * 4:
        Bag_BeginCloseWin0Animation();
        LessonFinish(taskId);
        return TRUE;
    default: break;
    }
    return FALSE;
}

static bool8 StatusLessonEvent(u8 taskId, s16 frame)
{
    switch (frame)
    {
    case LESSON_STEP * 1: LessonSimulatedKey(taskId, DPAD_DOWN); break;
    case LESSON_STEP * 2: LessonSelectItem(taskId, ITEM_LESSON_ANTIDOTE); break;
    case LESSON_STEP * 3:
        gItemUseCB = ItemUseCB_MedicineStep;
        ItemMenu_SetExitCallback(Critterdude_ChooseCritterForInBattleItem);
        LessonFinish(taskId);
        return TRUE;
    default: break;
    }
    return FALSE;
}

static bool8 CatchingLessonEvent(u8 taskId, s16 frame)
{
    switch (frame)
    {
    case LESSON_STEP * 1:
    case LESSON_STEP * 2: LessonSwitchPocketRight(taskId); break;
    case LESSON_STEP * 3:
    case LESSON_STEP * 4: LessonSimulatedKey(taskId, DPAD_DOWN); break;
    case LESSON_STEP * 5:
    case LESSON_STEP * 6: LessonSimulatedKey(taskId, DPAD_UP); break;
    case LESSON_STEP * 7: LessonSelectItem(taskId, ITEM_LESSON_BALL); break;
    case LESSON_STEP * 8:
        Bag_BeginCloseWin0Animation();
        LessonFinish(taskId);
        return TRUE;
    default: break;
    }
    return FALSE;
}

static bool8 RegisterLessonEvent(u8 taskId, s16 frame)
{
    switch (frame)
    {
    case LESSON_STEP * 1: LessonSwitchPocketRight(taskId); break;
    case LESSON_STEP * 2: LessonSelectItem(taskId, ITEM_LESSON_REGISTERED); break;
    case LESSON_STEP * 3:
        PlaySE(SE_SELECT);
        Menu_MoveCursorNoWrapAround(1);
        break;
    case LESSON_STEP * 4:
        PlaySE(SE_SELECT);
        gSaveBlock1Ptr->registeredItem = gSpecialVar_ItemId;
        HideBagWindow(BAG_WIN_CONTEXT_MENU);
        HideBagWindow(BAG_WIN_TEXT_BESIDE_MENU);
        RebuildList(taskId);
        bag_menu_print_cursor_((u8)gTasks[taskId].tListTaskId, COLOR_CURSOR_NORMAL);
        Bag_FillMessageBoxWithPalette(PALETTE_NORMAL - 1);
        break;
    case LESSON_STEP * 5:
    case LESSON_STEP * 6: LessonSimulatedKey(taskId, DPAD_DOWN); break;
    case LESSON_STEP * 7:
        Bag_BeginCloseWin0Animation();
        LessonFinish(taskId);
        return TRUE;
    default: break;
    }
    return FALSE;
}

static bool8 TMsLessonEvent(u8 taskId, s16 frame)
{
    switch (frame)
    {
    case LESSON_STEP * 1: LessonSwitchPocketRight(taskId); break;
    case LESSON_STEP * 2: LessonSimulatedKey(taskId, DPAD_DOWN); break;
    case LESSON_STEP * 3: LessonSelectItem(taskId, ITEM_LESSON_TM_CASE); break;
    case LESSON_STEP * 4:
        ItemMenu_SetExitCallback(Critterdude_InitTMCase);
        LessonFinish(taskId);
        return TRUE;
    default: break;
    }
    return FALSE;
}

void Task_Bag_OldManTutorial(u8 taskId)
{
    // The old man's lesson cannot be interrupted.
    if (LessonFrameReady(taskId))
        RunLessonFrame(taskId, OldManLessonEvent);
}

// Lessons 7 and 8 run inside the tutorial battle: an interruption also
// releases the battle's saved data and reloads the player's party.
static bool8 InterruptBattleLesson(u8 taskId)
{
    if (!Task_BButtonInterruptVuduzeTv(taskId))
        return FALSE;
    FreeRestoreBattleData();
    LoadPlayerParty();
    return TRUE;
}

void Task_Bag_VuduzeTvStatus(u8 taskId)
{
    if (LessonFrameReady(taskId) && !InterruptBattleLesson(taskId))
        RunLessonFrame(taskId, StatusLessonEvent);
}

void Task_Bag_VuduzeTvCatching(u8 taskId)
{
    if (LessonFrameReady(taskId) && !InterruptBattleLesson(taskId))
        RunLessonFrame(taskId, CatchingLessonEvent);
}

void Task_Bag_VuduzeTvRegister(u8 taskId)
{
    if (LessonFrameReady(taskId) && !Task_BButtonInterruptVuduzeTv(taskId))
        RunLessonFrame(taskId, RegisterLessonEvent);
}

void Task_Bag_VuduzeTvTMs(u8 taskId)
{
    if (LessonFrameReady(taskId) && !Task_BButtonInterruptVuduzeTv(taskId))
        RunLessonFrame(taskId, TMsLessonEvent);
}
