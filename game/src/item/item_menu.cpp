// The bag screen: opening in numbered steps behind a curtain, the list of
// the shown pocket, switching pockets, moving an item within a pocket, the
// input loop and the way out. What a chosen item does is in
// item_menu_actions.cpp, the lesson bags in item_menu_lessons.cpp.
#include "item_menu_internal.h"

// Runs the bag screen as a chain of main callbacks and tasks. GoToBagMenu allocates the display
// state, CB2_OpenBagMenu builds the screen step by step, and one input task then drives the list
// until a fade leads to the exit callback. Cursor, scroll and pocket live in gBagMenuState and
// outlast the screen, while the display state and list buffers are freed on leaving. The input
// task changes its own function to switch pockets, move an item or open the context menu, and the
// list task it owns is destroyed and rebuilt whenever the rows change.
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

// Survives closing the bag, so the next opening finds the last pocket, cursor, scroll and
// callback. In it cursorPos is the scroll offset of a pocket and itemsAbove the row of the cursor
// on screen; their sum is the selected index.
BagStruct gBagMenuState;
// Allocated by GoToBagMenu and null while no bag is open. The list callbacks test it because they
// can do nothing useful without it.
BagMenuAlloc *sBagMenuDisplay;
u16 *sBagBgTilemapBuffer;
// The list entries store the addresses of the label strings, so both buffers have to stay
// allocated as long as a list task uses them.
static ListMenuItem *sListMenuItems;
static u8 (*sListMenuItemStrings)[BAG_LIST_LABEL_SIZE];

// Background 0 carries the text windows; background 1 carries the bag picture and the list area,
// drawn from sBagBgTilemapBuffer.
static const BgTemplate sBgTemplates[] = {
    {0, 0, 31, 0, 0, 0, 0},
    {1, 3, 30, 0, 0, 1, 0},
};

// The colour prefixes of the rows: the case and the pouch stand out.
static const u8 sListItemTextColor_TmCase_BerryPouch[] = {0xFC, 0x04, 8, 0, 9, EOS};
// The prefix is 5 bytes before its end mark, which is why the cancel label below is written from
// offset 5.
static const u8 sListItemTextColor_RegularItem[] = {0xFC, 0x04, 2, 0, 3, EOS};

static const u8 *const sPocketNames[] = {gText_Items2, gText_KeyItems2, gText_CritterBalls2};

static void Task_WaitFadeOutOfBagMenu(u8 taskId);
static void Task_ItemMenu_WaitFadeAndSwitchToExitCallback(u8 taskId);
void Task_AnimateWin0v(u8 taskId);
static void Task_AnimateSwitchPockets(u8 taskId);

PC_GAME_FUNC(BagListMenuMoveCursorFunc);
PC_GAME_FUNC(BagListMenuItemPrintFunc);

// Keeps the pocket usable as an index: a stored value past the last shown pocket reads as 0. The
// stored value itself is not changed here.
u8 ShownPocket(void)
{
    return gBagMenuState.pocket < BAG_POCKETS_SHOWN ? (u8)gBagMenuState.pocket : 0;
}

// Relies on the lesson locations being numbered without a gap from the old man to the last TV
// lesson.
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
    // The pointers are dropped, not freed, so a bag that is still open must release its buffers
    // before this is called.
    NullBagMenuBufferPtrs();
    sBagMenuDisplay = static_cast<BagMenuAlloc *>(Alloc(sizeof(BagMenuAlloc)));
    if (sBagMenuDisplay == nullptr)
    {
        // Without memory the bag is skipped and the caller's callback runs at once. If none was
        // passed, the one stored by an earlier opening is used.
        SetMainCallback2(bagCallback != nullptr ? bagCallback : gBagMenuState.bagCallback);
        return;
    }
    // ITEMMENULOCATION_LAST means keep the stored location, just as a null callback keeps the
    // stored callback. This lets a screen opened from the bag return to it without knowing where
    // the bag was opened.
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
    // data[0] doubles as the step counter of the graphics loading, so it must be 0 before set-up
    // starts.
    memset(d->data, 0, sizeof(d->data));
    // An out-of-range value such as BAG_POCKET_KEEP leaves the last pocket in place.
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

// With bagOpen cleared, the next opening plays the curtain again instead of only fading in.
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

// Setting the pointers to null after the frees keeps the list callbacks and the step query from
// touching released memory.
void DestroyBagMenuResources(void)
{
    Free(sBagMenuDisplay);
    Free(sBagBgTilemapBuffer);
    Free(sListMenuItems);
    Free(sListMenuItemStrings);
    NullBagMenuBufferPtrs();
    FreeAllWindowBuffers();
}

// Used when a buffer cannot be allocated during set-up. It installs the normal callbacks early so
// that the fade and its waiting task can run; that task then frees whatever was allocated so far.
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
    // Goes to the stored callback and ignores exitCB, because an aborted set-up never reached a
    // point where an exit was chosen.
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
    // The buffer is cleared before it is attached and scheduled for copying, so that uninitialised
    // memory does not show up as tiles.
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

// Does one piece of work per call and returns TRUE only after the last one. The caller stays on
// its own step until then, which spreads the decompression over several calls.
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
        // The tiles from step 0 go through temporary buffers. While those are still in use the
        // step is not advanced, and the check is made again on the next call.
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
        // The override replaces only the first 0x20 bytes, which is one palette of 16 colours. The
        // lesson bags keep the standard look whatever the player's gender.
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
        // Resets the counter so that a later use of data[0] does not start in the middle of the
        // sequence.
        step = 0;
        return TRUE;
    }
    }
    return FALSE;
}

static bool8 BagAllocListMenuBuffers(void)
{
    // If the second allocation fails the first one is not released here; the abort path frees
    // both.
    sListMenuItems = static_cast<ListMenuItem *>(Alloc(BAG_LIST_ITEMS * sizeof(ListMenuItem)));
    if (sListMenuItems == nullptr)
        return FALSE;
    sListMenuItemStrings =
        static_cast<u8(*)[BAG_LIST_LABEL_SIZE]>(Alloc(BAG_LIST_ITEMS * BAG_LIST_LABEL_SIZE));
    return sListMenuItemStrings != nullptr;
}

static void ShowBagOrBeginWin0OpenTask(void);

// Indexed by location: six ordinary locations share one input task and the five lessons have their
// own. The order has to match the location numbers.
static TaskFunc sBagInputTasks[] = {
    Task_BagMenu_HandleInput,    Task_BagMenu_HandleInput,    Task_BagMenu_HandleInput,
    Task_BagMenu_HandleInput,    Task_BagMenu_HandleInput,    Task_BagMenu_HandleInput,
    Task_Bag_OldManTutorial,     Task_Bag_VuduzeTvStatus,     Task_Bag_VuduzeTvCatching,
    Task_Bag_VuduzeTvRegister,   Task_Bag_VuduzeTvTMs,
};

// One step per call, chosen by gMain.state. TRUE means set-up is over, either finished or aborted;
// FALSE with an unchanged state repeats the step. The order matters: the counts of step 10 feed
// the list template, the template feeds the list task, and the arrows need the counts as well.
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
        // Holds palette transfers back until step 19, so the half-built screen stays unseen. By
        // then step 18 has blended everything to black and started the fade in.
        gPaletteFade.bufferTransferDisabled = TRUE;
        break;
    case 4: ResetSpriteData(); break;
    case 5: ResetItemMenuIconState(); break;
    case 6:
        // With a link active the running tasks are kept, since a reset would end the ones the link
        // depends on.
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
        // Order matters here: the cursor is clamped against the fresh counts, and the scroll
        // adjustment in turn expects a clamped offset.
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
        // An unknown location gets the ordinary input task instead of indexing past the table.
        u8 location = gBagMenuState.location < ITEMMENULOCATION_LAST ? gBagMenuState.location : 0;
        u8 taskId = CreateTask(sBagInputTasks[location], 0);
        if (taskId >= NUM_TASKS)
            return FALSE;  // no free task slot: try this step again next frame
        u8 pocket = ShownPocket();
        // The list starts at the stored scroll offset and row, which the earlier steps have
        // already fitted to the current number of items.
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

// Gives the loading sub-step to the set-up runner, or -1 when there is no display state to read it
// from.
static s32 BagSetUpSubStep(void)
{
    return sBagMenuDisplay != nullptr ? sBagMenuDisplay->data[0] : -1;
}

void CB2_OpenBagMenu(void)
{
    MenuHelpers_RunSetUpSteps(IsActiveOverworldLinkBusy, LoadBagMenuGraphics, BagSetUpSubStep);
}

// --- The curtain ---

static void ShowBagOrBeginWin0OpenTask(void)
{
    u16 black = RGB_BLACK;
    LoadPalette(&black, 0, 2);
    // The curtain is hardware window 0: nothing is displayed inside it and everything is outside.
    // A tall window therefore covers the screen and shrinking it reveals the bag.
    SetGpuReg(REG_OFFSET_WININ, 0);
    SetGpuReg(REG_OFFSET_WINOUT, WINOUT_WIN01_ALL);
    BlendPalettes(PALETTES_ALL, 16, RGB_BLACK);
    BeginNormalPaletteFade(PALETTES_ALL, 0, 16, 0, RGB_BLACK);
    // bagOpen is still set when the bag is rebuilt without having been closed through the curtain.
    // The window is then given no height, and only the palette fade is seen.
    if (gBagMenuState.bagOpen == TRUE)
    {
        // The high byte of this register is the left edge and the low byte the right edge, so a
        // bare width spans the screen from 0. WIN0V works the same way with top and bottom.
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
        // Starts one step below zero because the task adds the step before it writes the register,
        // so the first frame written has a height of 0.
        gTasks[taskId].tCurtainY = -BAG_CURTAIN_STEP;
        gTasks[taskId].tCurtainStep = BAG_CURTAIN_STEP;
    }
    gBagMenuState.bagOpen = FALSE;
}

// Serves both directions; the sign of the step tells which end stops it. Input and the exit task
// wait while this task exists, so it has to destroy itself at the end.
void Task_AnimateWin0v(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    tCurtainY += tCurtainStep;
    // The height is capped for the register alone. The counter may run past the screen height,
    // which lets the opening curtain stay fully closed for some frames before it moves.
    SetGpuReg(REG_OFFSET_WIN0V, (u16)(tCurtainY > BAG_SCREEN_HEIGHT ? BAG_SCREEN_HEIGHT : tCurtainY));
    if ((tCurtainStep == BAG_CURTAIN_STEP && tCurtainY >= BAG_SCREEN_HEIGHT) ||
        (tCurtainStep == -BAG_CURTAIN_STEP && tCurtainY <= 0))
        DestroyTask(taskId);
}

// --- Leaving ---

void ItemMenu_SetExitCallback(MainCallback cb)
{
    // Does nothing without an open bag, so a late call cannot write through a null pointer.
    if (sBagMenuDisplay != nullptr)
        sBagMenuDisplay->exitCB = cb;
}

void ItemMenu_StartFadeToExitCallback(u8 taskId)
{
    BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 16, RGB_BLACK);
    // Replacing the function ends input handling for this task at once, while its list task id
    // stays in the data for the cleanup.
    gTasks[taskId].func = Task_ItemMenu_WaitFadeAndSwitchToExitCallback;
}

static void Task_ItemMenu_WaitFadeAndSwitchToExitCallback(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    // Both the fade and the curtain have to finish, because the teardown below removes the
    // graphics they are still showing.
    if (gPaletteFade.active || FuncIsActiveTask(Task_AnimateWin0v))
        return;
    u8 pocket = ShownPocket();
    // Destroying the list also writes its final scroll and row back to gBagMenuState, which is
    // what the next opening reads.
    DestroyListMenuTask((u8)tListTaskId, &gBagMenuState.cursorPos[pocket], &gBagMenuState.itemsAbove[pocket]);
    // exitCB wins over the stored callback. It has to be read here, before DestroyBagMenuResources
    // frees the structure that holds it, and the same goes for the arrow task ids below.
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
    // Compaction has to come first: the count below stops at the first empty slot and would miss
    // items behind a gap.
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
    // Counts the cancel row too. With 5 items and 6 rows shown the total is 6: a stored offset of
    // 2 would run past the end and becomes 0, and a stored row of 6 becomes 5, the cancel row.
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

// Scrolls a stored cursor that sits low on the screen closer to the middle, without changing the
// selected item. With 9 items, 6 rows, offset 0 and row 5, two steps lead to offset 2 and row 3,
// and the sum stays 5.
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
            // Stops when the last row is in view. The test is for equality, so the offset must not
            // lie beyond that point already; the clamping done before this ensures it.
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

// Moves one slot so that it lands before the entry now at to_. With A B C D E, moving 1 to 4 gives
// A C D B E, and moving 3 to 1 gives A D B C E. A target equal to the item count is valid and puts
// the slot last.
void MoveItemSlotInList(ItemSlot *itemSlots_, u32 from, u32 to_)
{
    if (from == to_)
        return;
    ItemSlot moved = itemSlots_[from];
    if (from < to_)
    {
        for (u32 i = from; i + 1 < to_; i++)
            itemSlots_[i] = itemSlots_[i + 1];
        // Taking the item out shifts the target down by one, hence to_ - 1 when moving towards the
        // end.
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
    // Larger than a row so that prefix and full name fit before the result is cut to the row's
    // size.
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
    // Repeats the label's own end mark in the row, so a short name ends there whatever the counted
    // copy put behind it.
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
    // Keeps the last entry of both buffers free for the cancel row, whatever the pocket holds.
    if (nItems > BAG_LIST_ITEMS - 1)
        nItems = BAG_LIST_ITEMS - 1;
    const ItemSlot *slots = gBagPockets[pocket].itemSlots;
    u16 i;
    for (i = 0; i < nItems; i++)
    {
        BagListMenuGetItemNameColored(sListMenuItemStrings[i], slots[i].itemId);
        // The entry's id is its index in the pocket. List callbacks and input results can
        // therefore be used directly as slot numbers, and the cancel row gets the id nItems.
        sListMenuItems[i] = {PcAddrOf(sListMenuItemStrings[i]), i};
    }
    StringCopy(sListMenuItemStrings[i], sListItemTextColor_RegularItem);
    u8 cancel[BAG_LIST_LABEL_SIZE + 8];
    StringCopy(cancel, sListItemTextColor_RegularItem);
    // Leaves room for the 5 prefix bytes and the end mark, which is set by hand on the next line
    // at the last byte.
    StringCopyN(cancel + 5, gZovuVuzevizText_Cancel, BAG_LIST_LABEL_SIZE - 6);
    cancel[BAG_LIST_LABEL_SIZE - 1] = EOS;
    StringCopy(sListMenuItemStrings[i], cancel);
    sListMenuItems[i] = {PcAddrOf(sListMenuItemStrings[i]), i};

    ListMenuTemplate &t = gMultiuseListMenuTemplate;
    t = ListMenuTemplate{};
    t.items = PcAddrOf(sListMenuItems);
    // The template holds addresses, not pointers, so the buffers and both callbacks are converted
    // on the way in.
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
    // The first call comes from building the list, not from the player, so it makes no sound and
    // does not shake the bag.
    if (onInit != TRUE)
    {
        PlaySE(SE_BAG_CURSOR);
        ShakeBagSprite();
    }
    // While an item is being moved, its icon and the question about where to place it stay on
    // screen, so neither is redrawn for the row under the cursor.
    if (sBagMenuDisplay->itemOriginalLocation != BAG_ITEM_NONE_INDEX)
        return;
    // Two icon slots are used in turn. itemMenuIcon names the slot to fill next, so the visible
    // icon is in the other one: with 0, slot 1 is cleared, slot 0 filled and the value becomes 1.
    u8 shown = sBagMenuDisplay->itemMenuIcon;
    DestroyItemMenuIcon(shown ^ 1);
    u8 pocket = ShownPocket();
    // Rows outside the items, such as the cancel row, show the return icon and read no slot.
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
    // The list's own cursor is switched off during a move, so the mark is drawn here: grey on the
    // row being moved, erased on others. Rows scrolled back into view get their mark this way.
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
    // Key items and items marked important show no quantity. In that place the registered item
    // gets the SELECT button picture.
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
    // Rows that are not items, the cancel row among them, keep the text about closing the bag.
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

// Works on the list window only. Erasing fills one letter cell of the font at the cursor's place;
// other colours draw the arrow there.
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
    // The number of scroll positions is the total of rows less the rows shown: 9 items and 6 rows
    // give 4. The arrows get the address of the live offset, which is in gBagMenuState and
    // outlasts this screen.
    sBagMenuDisplay->pocketScrollArrowsTask = AddScrollIndicatorArrowPairParameterized(
        SCROLL_ARROW_UP, 160, 8, 104,
        sBagMenuDisplay->nItems[pocket] + 1 - sBagMenuDisplay->maxShowed[pocket], BAG_SCROLL_ARROWS_TAG,
        BAG_SCROLL_ARROWS_TAG, &gBagMenuState.cursorPos[pocket]);
}

void CreatePocketSwitchArrowPair(void)
{
    // The PC deposit bag has no switch arrows. The old man's bag shows them, although
    // ProcessPocketSwitchInput ignores the keys in that mode.
    if (sBagMenuDisplay->pocketSwitchMode != BAG_SWITCH_NONE)
        sBagMenuDisplay->pocketSwitchArrowsTask =
            AddScrollIndicatorArrowPair(sPocketSwitchArrowPairTemplate, &gBagMenuState.pocket);
}

void BagDestroyPocketSwitchArrowPair(void)
{
    // The id is set back to TASK_NONE after removal, so repeated calls from different exit paths
    // do not remove another task's arrows.
    if (sBagMenuDisplay->pocketSwitchArrowsTask != TASK_NONE)
    {
        RemoveScrollIndicatorArrowPair(sBagMenuDisplay->pocketSwitchArrowsTask);
        sBagMenuDisplay->pocketSwitchArrowsTask = TASK_NONE;
    }
}

// Takes down the switch arrows as well, so a caller that only calls this one has removed both
// pairs.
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

void SwitchPockets(u8 taskId, s16 direction, bool16 chained);
static void BeginMovingItemInPocket(u8 taskId, s16 itemIndex);

// -1, 0 or +1 as the player asks to switch.
static s8 ProcessPocketSwitchInput(u8 taskId, u8 pocket)
{
    if (sBagMenuDisplay->pocketSwitchMode != BAG_SWITCH_NORMAL)
        return 0;
    u8 lr = GetLRKeysPressed();
    // Left has no effect in the first pocket and right none in the last; there is no wrap around.
    // A press at the edge counts as no switch, so the list still sees the input.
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
    // Has to return at once after a switch: SwitchPockets has destroyed the list task, and the id
    // in tListTaskId is no longer valid.
    if (ProcessPocketSwitchInput(taskId, pocket) != 0)
        return;
    u16 scroll, row;
    ListMenuGetScrollAndRow((u8)tListTaskId, &scroll, &row);
    // Moving items is possible only in the bag opened from the field, and not on the cancel row,
    // whose index equals the item count.
    if ((gMain.newKeys & SELECT_BUTTON) && gBagMenuState.location == ITEMMENULOCATION_FIELD &&
        scroll + row != sBagMenuDisplay->nItems[pocket])
    {
        PlaySE(SE_SELECT);
        BeginMovingItemInPocket(taskId, (s16)(scroll + row));
        return;
    }
    s32 input = ListMenu_ProcessInput((u8)tListTaskId);
    // Saved after each processed input, so gBagMenuState matches the screen even when the bag is
    // left or rebuilt from here.
    ListMenuGetScrollAndRow((u8)tListTaskId, &gBagMenuState.cursorPos[pocket], &gBagMenuState.itemsAbove[pocket]);
    if (input == LIST_NOTHING_CHOSEN)
        return;
    // The B button and the cancel row lead to the same exit. Clearing gSpecialVar_ItemId tells the
    // code that opened the bag that nothing was chosen.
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
    // The chosen slot and its decoded quantity travel in the task data, and the item id in
    // gSpecialVar_ItemId, to the context menu that takes over this task.
    tItemIndex = (s16)input;
    tQuantity = (s16)GetBagItemQuantity(&slot->quantity);
    gSpecialVar_ItemId = slot->itemId;
    gTasks[taskId].func = Task_ItemContextMenuByLocation;
}

// --- Switching pockets ---

void SwitchPockets(u8 taskId, s16 direction, bool16 chained)
{
    s16 *data = gTasks[taskId].data;
    tSwitchState = 0;
    tSwitchDirection = direction;
    tSwitchCounter = 0;
    // A chained switch comes from inside the animation, where the list, icon and arrows are
    // already gone. Taking them down twice would act on a stale list task id.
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
    // The bag picture turns to the target pocket right away, while gBagMenuState.pocket changes
    // only when the animation ends or is chained.
    SetBagVisualPocketId((u8)(gBagMenuState.pocket + direction));
    // Remembers the task's present function, so the animation can hand control back to whichever
    // input task started it.
    SetTaskFuncWithFollowupFunc(taskId, Task_AnimateSwitchPockets, gTasks[taskId].func);
}

// A further press during the animation: the animation starts again towards
// the next pocket and still returns to the task that began the first switch.
static void ChainPocketSwitch(u8 taskId, s16 direction)
{
    // Must come before SwitchPockets, which saves the current function as the one to return to.
    // Without it the animation would save itself and never give control back.
    SwitchTaskToFollowupFunc(taskId);
    SwitchPockets(taskId, direction, TRUE);
}

static void Task_AnimateSwitchPockets(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    if (!MenuHelpers_IsLinkActive() && !BagIsTutorial())
    {
        u8 lr = GetLRKeysPressed();
        // The pocket this animation is heading for. Further presses count from there: going from 0
        // to 1, another press to the right sets the pocket to 1 and starts towards 2.
        s16 pending = (s16)(gBagMenuState.pocket + tSwitchDirection);
        if (((gMain.newKeys & DPAD_LEFT) || lr == MENU_L_PRESSED) && pending > 0)
        {
            PlaySE(SE_BAG_POCKET);
            gBagMenuState.pocket = (u16)pending;
            ChainPocketSwitch(taskId, -1);
            return;
        }
        if (((gMain.newKeys & DPAD_RIGHT) || lr == MENU_R_PRESSED) && pending < BAG_POCKETS_SHOWN - 1)
        {
            PlaySE(SE_BAG_POCKET);
            gBagMenuState.pocket = (u16)pending;
            ChainPocketSwitch(taskId, 1);
            return;
        }
    }
    switch (tSwitchState)
    {
    case 0:
        if (tSwitchCounter < ITEM_LIST_TILEMAP_HEIGHT)
        {
            // Uncovers the list area from the bottom up, one row a frame: the first frame copies
            // the last row, the final frame row 0. The rebuild follows on the next frame.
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
        // Stores the bounded value back, so that the arrows watching this field and the later
        // lookups agree on the pocket.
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
    // Hides the list's own cursor, since the swap line shows the target and the grey arrow marks
    // the item being moved.
    ListMenuSetTemplateField((u8)tListTaskId, LISTFIELD_CURSORKIND, LIST_CURSOR_NONE);
    tItemIndex = itemIndex;
    // Switches the list callbacks into their moving behaviour until EndMovingItem resets it.
    sBagMenuDisplay->itemOriginalLocation = (u8)itemIndex;
    StringCopy(gStringVar1, ItemId_GetName(gBagPockets[pocket].itemSlots[itemIndex].itemId));
    StringExpandPlaceholders(gStringVar4, gOtherText_WhereShouldTheStrVar1BePlaced);
    FillWindowPixelBuffer(1, 0);
    BagPrintTextOnWindow(1, FONT_NORMAL, gStringVar4, 0, 3, 0, 0, 0, 0);
    UpdateSwapLinePos(0, (u16)ListMenuGetYCoordForPrintingArrowCursor((u8)tListTaskId));
    SetSwapLineInvisibility(FALSE);
    // Pocket switching is not available during a move. The scroll arrows stay, because the list
    // can still scroll.
    BagDestroyPocketSwitchArrowPair();
    bag_menu_print_cursor_((u8)tListTaskId, COLOR_CURSOR_GREY);
    gTasks[taskId].func = Task_MoveItemInPocket_HandleInput;
}

// Rebuilds the list without the moved mark and goes back to the list input.
static void EndMovingItem(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    u8 pocket = ShownPocket();
    // Reset before the list is rebuilt; otherwise the new list would still draw the moved mark and
    // keep the old icon and text. The caller must have destroyed the old list task, as its id is
    // overwritten here.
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
    // The item goes before the target, so its own place and the one after it both mean no change,
    // and the move is treated as a cancel.
    if (itemIndex == moved || itemIndex == moved + 1)
    {
        AbortMovingItemInPocket(taskId);
        return;
    }
    MoveItemSlotInList(gBagPockets[pocket].itemSlots, moved, itemIndex);
    // This writes the cursor back to gBagMenuState, so the correction below has to come after it
    // or it would be overwritten.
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
        // SELECT confirms without passing through the list, so the current position is fetched
        // before the target is computed from it.
        ListMenuGetScrollAndRow((u8)tListTaskId, &gBagMenuState.cursorPos[pocket], &gBagMenuState.itemsAbove[pocket]);
        ExecuteMoveItemInPocket(taskId, GetSelectedItemIndex(pocket));
        return;
    }
    s32 input = ListMenu_ProcessInput((u8)tListTaskId);
    ListMenuGetScrollAndRow((u8)tListTaskId, &gBagMenuState.cursorPos[pocket], &gBagMenuState.itemsAbove[pocket]);
    SetSwapLineInvisibility(FALSE);
    // The line follows the cursor after each input, including scrolling, because the row's
    // position may have changed.
    UpdateSwapLinePos(0, (u16)ListMenuGetYCoordForPrintingArrowCursor((u8)tListTaskId));
    if (input == LIST_NOTHING_CHOSEN)
        return;
    PlaySE(SE_SELECT);
    // Only B gives up the move. Choosing the cancel row returns the item count, which places the
    // item at the end: with 5 items, target 5 puts it at index 4.
    if (input == LIST_CANCEL)
        AbortMovingItemInPocket(taskId);
    else
        ExecuteMoveItemInPocket(taskId, (u32)input);
}
