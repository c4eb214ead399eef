// The TM case screen: opening in numbered steps, the machine list with the
// HM mark and quantities, the disc sprite tinted by the move's type and its
// swap, the move info, list input and the way out. What a chosen machine does
// is in tm_case_modes.cpp, the tutorial television's demo in tm_case_tutorial.cpp.
#include "tm_case_internal.h"

PC_ASSET_DATA(WindowTemplate, sTMCaseWindowTemplates, TMCASE_WINDOW_COUNT);
PC_ASSET_DATA(WindowTemplate, sWindowTemplates_ContextMenu, 2);
PC_ASSET_DATA(WindowTemplate, sYesNoWindowTemplate, 1);
// Four colour sets of three bytes. TMCase_AddTextPrinterParameterized_ColorByIndex takes set n
// from offset n * 3, so set 2 is bytes 6 to 8.
PC_ASSET_DATA(u8, sTMCaseTextColors, 4 * 3);
PC_ASSET_DATA(u16, sPal3Override, 2);
// Offsets count colours, not bytes, into sTMSpritePaletteBuffer, one per move type.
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

// Outlives the screen: menu type, exit callback, SELECT rule and list position stay here between
// openings, while sTMCaseDynamicResources lasts from InitTMCase to FreeTMCaseBuffers.
TMCaseStaticResources sTMCaseStaticResources;
TMCaseDynamicResources *sTMCaseDynamicResources;
// Tile map of background 2. The description box is recoloured in it.
static u16 *sTilemapBuffer;
static ListMenuItem *sListMenuItemsBuffer;
// One fixed-size label per machine. The list items hold addresses into this block, so it must live
// as long as the list task.
static u8 (*sListMenuStringsBuffer)[TMCASE_LIST_LABEL_SIZE];
static u16 *sTMSpritePaletteBuffer;
// Non-null while the real pockets are set aside; TMCase_RestoreCritterdudeBackup puts them back
// and clears it.
TMCaseCritterdudeBackup *sTMCaseCritterdudeBackup;

static const BgTemplate sBGTemplates[] = {
    {0, 0, 31, 0, 0, 1, 0},
    {1, 0, 30, 0, 0, 0, 0},
    {2, 1, 29, 0, 0, 2, 0},
};

static void Task_FadeOutAndCloseTMCase(u8 taskId);
static void Task_WaitFadeAndAbort(u8 taskId);

// Indexed by menuType, so the order here must follow the menu type constants.
// Task_TMCase_HandleListInput sends a type of 4 or more to entry 0.
static const TaskFunc sSelectTMActionTasks[] = {
    Task_SelectedTMHM_Field,
    Task_SelectedTMHM_GiveParty,
    Task_SelectedTMHM_Sell,
    Task_SelectedTMHM_GivePC,
};

static const OamData sTMSpriteOamData = {0, OAM_AFFINE_OFF, 0, 0, 0, OAM_SQUARE, 0, 0, 2, 0, 2, 0, 0};
// StartSpriteAnim picks from this table with ANIM_TM or ANIM_HM, so the order must match those two
// constants.
static const AnimSeq sAnims_Disc[] = {sAnim_Disc_TM, sAnim_Disc_HM};
static const SpriteTemplate sSpriteTemplate_Disc = {
    TAG_TM_DISC, TAG_TM_DISC, &sTMSpriteOamData, sAnims_Disc, nullptr, gDummySpriteAffineAnimTable,
    SpriteCallbackDummy};

PC_GAME_FUNC(List_MoveCursorFunc);
PC_GAME_FUNC(List_ItemPrintFunc);

static ItemSlot *TMPocketSlots(void)
{
    // Pocket numbers start at 1 and the array at 0, hence the - 1 here and wherever gBagPockets is
    // indexed.
    return gBagPockets[POCKET_TM_CASE - 1].itemSlots;
}

// --- Opening ---

static void NullTMCaseBufferPtrs(void)
{
    // Forgets the pointers without freeing them, so the blocks must be released first, as
    // FreeTMCaseBuffers does.
    sTilemapBuffer = nullptr;
    sListMenuItemsBuffer = nullptr;
    sListMenuStringsBuffer = nullptr;
    sTMSpritePaletteBuffer = nullptr;
}

// Three argument values mean "keep what the last opening used": TMCASE_REOPENING for the type,
// null for the callback and 0xFF for allowSelectClose. InitTMCase(TMCASE_REOPENING, nullptr, 0xFF)
// thus brings back the same case after a visit to another screen.
void InitTMCase(u8 type, MainCallback exitCallback, u8 allowSelectClose)
{
    NullTMCaseBufferPtrs();
    sTMCaseDynamicResources = static_cast<TMCaseDynamicResources *>(Alloc(sizeof(TMCaseDynamicResources)));
    // Without the main block no screen is set up: control goes straight to the given callback, or
    // to the stored one when null was passed. The stored settings are left as they were.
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
    // Zero is a valid sprite, window and task id, so after the memset these three need their own
    // "none" values. TMCase_RemoveScrollArrows and DiscSprite test for them.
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
    // DoSetUpTMCaseUI counts its steps in gMain.state and must start from step 0.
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
    // Tasks run first, so sprites they move or create are animated and put in the OAM buffer in
    // the same frame. VBlankCB_Idle then sends the result to the hardware.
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

void FreeTMCaseBuffers(void)
{
    // Callers must have taken what they still need out of the dynamic block. Afterwards the
    // pointers are null, which is how DiscSprite, ItemAtListIndex and List_MoveCursorFunc know
    // that the case is closed.
    Free(sTMCaseDynamicResources);
    Free(sTilemapBuffer);
    Free(sListMenuItemsBuffer);
    Free(sListMenuStringsBuffer);
    Free(sTMSpritePaletteBuffer);
    sTMCaseDynamicResources = nullptr;
    NullTMCaseBufferPtrs();
    FreeAllWindowBuffers();
}

void TMCase_RestoreCritterdudeBackup(void)
{
    // Null means the player's own pockets are in place, so the call does nothing and a second call
    // after a restore is harmless.
    if (sTMCaseCritterdudeBackup == nullptr)
        return;
    // The byte counts come from the arrays in the backup, so the slots written are as many as the
    // backup holds, whatever the pocket's capacity says.
    memcpy(gBagPockets[POCKET_TM_CASE - 1].itemSlots, sTMCaseCritterdudeBackup->tms, sizeof(sTMCaseCritterdudeBackup->tms));
    memcpy(gBagPockets[POCKET_KEY_ITEMS - 1].itemSlots, sTMCaseCritterdudeBackup->keyItems,
           sizeof(sTMCaseCritterdudeBackup->keyItems));
    // The demo shares the stored position with the normal case, so the player's own row and scroll
    // come back along with the items.
    sTMCaseStaticResources.selectedRow = sTMCaseCritterdudeBackup->selectedRow;
    sTMCaseStaticResources.scrollOffset = sTMCaseCritterdudeBackup->scrollOffset;
    Free(sTMCaseCritterdudeBackup);
    sTMCaseCritterdudeBackup = nullptr;
}

// The screen cannot run without its buffers: fade out and go back.
static void AbortTMCaseSetup(void)
{
    // TransferPlttBuffer skips its copy while this flag is set, and the fade would then not reach
    // the screen.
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
    // The pockets go back before the exit screen takes over, so that screen sees the player's own
    // items.
    TMCase_RestoreCritterdudeBackup();
    if (sTMCaseStaticResources.exitCallback != nullptr)
        SetMainCallback2(sTMCaseStaticResources.exitCallback);
    FreeTMCaseBuffers();
    DestroyTask(taskId);
}

// FALSE means the tile map buffer could not be had; step 6 then calls AbortTMCaseSetup.
static bool8 InitBgs(void)
{
    ResetAllBgsCoordinatesAndBgCntRegs();
    sTilemapBuffer = static_cast<u16 *>(Alloc(TILEMAP_BUFFER_SIZE));
    if (sTilemapBuffer == nullptr)
        return FALSE;
    memset(sTilemapBuffer, 0, TILEMAP_BUFFER_SIZE);
    ResetBgsAndClearDma3BusyFlags(FALSE);
    InitBgsFromTemplates(0, sBGTemplates, 3);
    // Comes after InitBgsFromTemplates, which resets the layer's buffer pointer.
    SetBgTilemapBuffer(2, sTilemapBuffer);
    ScheduleBgCopyTilemapToVram(1);
    ScheduleBgCopyTilemapToVram(2);
    SetGpuReg(REG_OFFSET_DISPCNT, 0x1040);
    SetGpuReg(REG_OFFSET_BLDCNT, 0);
    ShowBg(0);
    ShowBg(1);
    ShowBg(2);
    // HandleLoadTMCaseGraphicsAndPalettes, run two steps later, counts its sub-steps from here.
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
    // Must follow the standard palette load, which would overwrite it. The offset is in colours
    // and the size in bytes: 15 * 16 + 6 = 246, so the two entries replace colours 6 and 7 of
    // palette 15. The next line does the same in palette 13.
    LoadPalette(sPal3Override, 15 * 16 + 6, sizeof(sPal3Override));
    LoadPalette(sPal3Override, 13 * 16 + 6, sizeof(sPal3Override));
    ListMenuLoadStdPalAt(12 * 16, 1);
    for (u8 i = 0; i < TMCASE_WINDOW_COUNT; i++)
        FillWindowPixelBuffer(i, 0);
    // These five windows are on screen from the start. The other windows of the set are cleared
    // above but not put in the tile map here.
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
    // A reference into the dynamic block, so the count survives from one call to the next.
    s16 &seq = sTMCaseDynamicResources->seqId;
    switch (seq)
    {
    case 0:
        ResetTempTileDataBuffers();
        DecompressAndCopyTileDataToVram(1, gTMCase_Gfx, 0, 0, 0);
        seq++;
        break;
    case 1:
        // TRUE means the tile data queued by sub-step 0 is still being copied. The count then
        // stays at 1 and the same test runs again on the next call.
        if (FreeTempTileDataBuffersIfPossible() != TRUE)
        {
            LZDecompressWram(gTMCaseMenu_Tilemap, sTilemapBuffer);
            seq++;
        }
        break;
    case 2:
    {
        // InitBgs attaches a buffer to background 2 but not to background 1, so this pointer is
        // asked for and tested. With no buffer the map is skipped and loading goes on.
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
        // Stays allocated after loading, because TintDiscpriteByType copies a type's colours out
        // of it whenever the disc changes.
        sTMSpritePaletteBuffer = static_cast<u16 *>(Alloc(TMCASE_SPRITE_PALETTE_BUFFER_SIZE));
        if (sTMSpritePaletteBuffer == nullptr)
        {
            *abort = TRUE;
            return FALSE;
        }
        memset(sTMSpritePaletteBuffer, 0, TMCASE_SPRITE_PALETTE_BUFFER_SIZE);
        LZDecompressWram(gTMCaseDiscTypes1_Pal, sTMSpritePaletteBuffer);
        // The pointer is to u16, so DISC_TYPES2_OFFSET counts colours. This second set lands
        // behind the first and the type offsets run across both.
        LZDecompressWram(gTMCaseDiscTypes2_Pal, sTMSpritePaletteBuffer + DISC_TYPES2_OFFSET);
        // Loading the first 16 colours under the disc's tag reserves a sprite palette slot.
        // TintDiscpriteByType later finds the slot by that tag and overwrites its colours.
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
void InitTMCaseListMenuItems(void)
{
    TMCaseDynamicResources *d = sTMCaseDynamicResources;
    BagPocket *pocket = &gBagPockets[POCKET_TM_CASE - 1];
    // Compaction closes the gaps, which lets the count below stop at the first empty slot.
    BagPocketCompaction(pocket->itemSlots, pocket->capacity);
    u8 count = 0;
    while (count < pocket->capacity && pocket->itemSlots[count].itemId != ITEM_NONE)
        count++;
    d->numTMs = count;
    // The Close row counts as a row. Three machines need 4 rows; a longer list is cut to
    // TMCASE_MAX_ROWS and scrolls.
    d->maxTMsShown = count + 1 < TMCASE_MAX_ROWS ? (u8)(count + 1) : (u8)TMCASE_MAX_ROWS;
}

// Needs the counts from InitTMCaseListMenuItems. The stored position may come from a time when the
// pocket held more machines.
void TMCase_InitSelectedRowAndScrollOffset(void)
{
    TMCaseStaticResources &s = sTMCaseStaticResources;
    TMCaseDynamicResources *d = sTMCaseDynamicResources;
    u16 total = (u16)(d->numTMs + 1);
    // Pulls the scroll back so that the window ends on the Close row. With 10 machines and 5 rows
    // shown, total is 11; a stored scroll of 8 would reach 13, so it becomes 11 - 5 = 6.
    if (s.scrollOffset != 0 && s.scrollOffset + d->maxTMsShown > total)
        s.scrollOffset = (u16)(total - d->maxTMsShown);
    // With 2 machines and no scroll, total is 3. A stored row of 3 is past the end and becomes 2,
    // the Close row.
    if (s.scrollOffset + s.selectedRow >= total)
        s.selectedRow = total < 2 ? 0 : d->numTMs;
}

// At opening: a cursor low in the window moves up a row and the list scrolls.
static void AdjustSelectedRowOnOpening(void)
{
    TMCaseStaticResources &s = sTMCaseStaticResources;
    TMCaseDynamicResources *d = sTMCaseDynamicResources;
    // Row and scroll change by one in opposite directions, so the same machine stays selected: row
    // 4 with scroll 0 becomes row 3 with scroll 1. At the bottom of the list there is nothing left
    // to scroll and the row stays.
    if (s.selectedRow > 3 && s.scrollOffset + d->maxTMsShown != d->numTMs + 1)
    {
        s.selectedRow--;
        s.scrollOffset++;
    }
}

static u16 SafeMove(u16 itemId)
{
    // A move number outside the tables becomes move 0, so gMoveNames and gBattleMoves are not read
    // past their ends.
    u16 move = ItemIdToBattleMoveId(itemId);
    return move < MOVES_COUNT ? move : 0;
}

// Builds the label piece by piece. StringAppendBounded returns the new length, which is where the
// next piece starts, and a long move name is cut at cap. Since cap is one less than the row size,
// the end mark written last still fits.
void GetTMNumberAndMoveString(u8 *dest, u16 itemId)
{
    // The row keeps 29 bytes with its end mark.
    const u32 cap = TMCASE_LIST_LABEL_SIZE - 1;
    u8 number[4];
    u32 len = StringAppendBounded(dest, 0, cap, gText_FontSmall, TMCASE_TEXT_CAPACITY);
    // HM_FIRST_NUMBER and TM_FIRST_NUMBER lie one below the first machine of their kind, so the
    // subtraction gives numbers from 1. An item 3 above HM_FIRST_NUMBER prints as 3; one 7 above
    // TM_FIRST_NUMBER prints as 07.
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

// On FALSE the first block may already be held; the abort path releases it through
// FreeTMCaseBuffers.
static bool8 AllocListBuffers(void)
{
    u8 capacity = gBagPockets[POCKET_TM_CASE - 1].capacity;
    // One more item than the pocket has slots, for the Close row. That row uses gText_Close and
    // needs no label, so the string block has no extra row.
    sListMenuItemsBuffer = static_cast<ListMenuItem *>(Alloc((capacity + 1) * sizeof(ListMenuItem)));
    if (sListMenuItemsBuffer == nullptr)
        return FALSE;
    sListMenuStringsBuffer = static_cast<u8(*)[TMCASE_LIST_LABEL_SIZE]>(
        Alloc((capacity > 0 ? capacity : 1) * TMCASE_LIST_LABEL_SIZE));
    return sListMenuStringsBuffer != nullptr;
}

// Reads numTMs and maxTMsShown, so InitTMCaseListMenuItems has to run first and again after the
// pocket changes.
void InitTMCaseListMenuTemplate(void)
{
    TMCaseDynamicResources *d = sTMCaseDynamicResources;
    if (sListMenuItemsBuffer == nullptr || sListMenuStringsBuffer == nullptr)
        return;
    const ItemSlot *slots = TMPocketSlots();
    // Declared outside the loop because its final value, numTMs, is the index of the Close row.
    u8 i;
    for (i = 0; i < d->numTMs; i++)
    {
        GetTMNumberAndMoveString(sListMenuStringsBuffer[i], slots[i].itemId);
        // The row's id is its position in the pocket. The list hands this id to both callbacks and
        // returns it as the input, so the pocket must not be reordered while the rows are in use.
        sListMenuItemsBuffer[i] = {PcAddrOf(sListMenuStringsBuffer[i]), i};
    }
    sListMenuItemsBuffer[i] = {PcAddrOf(gText_Close), LIST_CANCEL};

    ListMenuTemplate &t = gMultiuseListMenuTemplate;
    // The template is shared, so it is cleared first and fields not set below are zero rather than
    // left from another menu.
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

void TMCase_AddTextPrinterParameterized_ColorByIndex(u8 windowId, u8 fontId, const u8 *str, u8 x, u8 y,
                                                     u8 letterSpacing, u8 lineSpacing, u8 speed, u8 colorIdx)
{
    if (str == nullptr)
        return;
    // A colour index of 4 or more falls back to set 0 and does not read past the table.
    const u8 *colors = &sTMCaseTextColors[(colorIdx < 4 ? colorIdx : 0) * 3];
    AddTextPrinterParameterized4(windowId, fontId, x, y, letterSpacing, lineSpacing, colors, (s8)speed, str);
}

static void PrintTitle(void)
{
    u32 width = (u32)GetStringWidth(FONT_NORMAL_COPY_1, gText_TMCase, 0);
    // Centres the title: text 20 pixels narrower than TITLE_WIDTH starts at x 10. Both values are
    // unsigned, so without the test a wider text would wrap to a huge difference; it starts at 0.
    u8 x = width < TITLE_WIDTH ? (u8)((TITLE_WIDTH - width) / 2) : 0;
    TMCase_AddTextPrinterParameterized_ColorByIndex(WIN_TITLE, FONT_NORMAL_COPY_1, gText_TMCase, x, 1, 0, 0, 0,
                                             COLOR_LIGHT);
}

static void DrawMoveInfoLabels(void)
{
    // Icons sit 12 pixels apart, at y 0, 12, 24 and 36, the same rows PrintMoveInfo uses for the
    // values.
    for (u8 i = 0; i < 4; i++)
        BlitMenuInfoIcon(WIN_MOVE_INFO_LABELS, (u8)(SORT_ICON_LABELS + i), 0, (u16)(12 * i));
    CopyWindowToVram(WIN_MOVE_INFO_LABELS, COPYWIN_GFX);
}

void TMCase_CreateListScrollArrows(void)
{
    TMCaseDynamicResources *d = sTMCaseDynamicResources;
    // The count passed is the largest scroll: 10 machines with 5 rows shown give 11 - 5 = 6. The
    // arrows watch scrollOffset through the pointer, so they follow the list as
    // Task_TMCase_HandleListInput updates it.
    d->scrollArrowsTaskId = AddScrollIndicatorArrowPairParameterized(
        SCROLL_ARROW_UP, 160, 8, 88, d->numTMs + 1 - d->maxTMsShown, SCROLL_ARROWS_TAG, SCROLL_ARROWS_TAG,
        &sTMCaseStaticResources.scrollOffset);
}

void TMCase_CreateQuantityScrollArrows(void)
{
    TMCaseDynamicResources *d = sTMCaseDynamicResources;
    // The arrows hide at 0 and at the limit of 2. Holding the watched value at 1 keeps both of
    // them visible. The task id shares its field with the list's arrows, so those must be removed
    // before this call or their id is lost.
    d->currItem = 1;
    d->scrollArrowsTaskId = AddScrollIndicatorArrowPairParameterized(SCROLL_ARROW_UP, 152, 72, 104, 2,
                                                                     SCROLL_ARROWS_TAG, SCROLL_ARROWS_TAG,
                                                                     &d->currItem);
}

void TMCase_RemoveScrollArrows(void)
{
    TMCaseDynamicResources *d = sTMCaseDynamicResources;
    // Setting the id to TASK_NONE afterwards makes repeated calls harmless. Closing relies on
    // this, since the arrows may already have been removed when a machine was chosen.
    if (d != nullptr && d->scrollArrowsTaskId != TASK_NONE)
    {
        RemoveScrollIndicatorArrowPair(d->scrollArrowsTaskId);
        d->scrollArrowsTaskId = TASK_NONE;
    }
}

// --- The disc ---

// Data words of the disc.
#define sItemId data[0]
// 0 while the old disc sinks, 1 while the new one rises.
#define sState data[1]

// 0-57 for a machine of the pocket's range, else -1 (no disc).
static s16 DiscIndex(u16 itemId)
{
    if (itemId < FIRST_MACHINE || itemId >= FIRST_MACHINE + MACHINE_COUNT)
        return -1;
    return (s16)(itemId - FIRST_MACHINE);
}

// Spreads the discs along a slant in list order, with HMs first: the first HM has n = 0 and the
// first TM n = 8. For index 0 the steps are 494 / 256 = 1 and 282 / 256 = 1, giving DISC_X - 1 and
// DISC_Y + 1. Index 49 has n = 57 and gives DISC_X - 13 and DISC_Y + 7. The factor 256 keeps the
// fraction until the last division.
void TMCase_DiscPosition(u8 index, s16 *x, s16 *y)
{
    s32 n = index >= TM_COUNT ? index - TM_COUNT : index + 8;
    *x = (s16)(DISC_X - (14 * n * 256 / 58) / 256);
    *y = (s16)(DISC_Y + (8 * n * 256 / 58) / 256);
}

static Sprite *DiscSprite(void)
{
    // MAX_SPRITES stands both for a closed case and for a sprite that could not be created. Either
    // way the result is null and the swap is skipped.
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
    // The 16 colours must lie inside the buffer, and the slot lookup gives 0xFF when the tag has
    // no palette. In both cases the disc keeps its present colours.
    if (offset + 16 > DISC_PALETTE_COLOURS || slot >= 16)
        return;
    // Sprite palettes start at colour 0x100, so slot 2 would be written at 0x120. The 32 bytes are
    // 16 colours.
    LoadPalette(sTMSpritePaletteBuffer + offset, (u16)(0x100 + slot * 16), 32);
    // LoadPalette has just put full-strength colours in place, so the demo's darkening is applied
    // again after each tint. Bit 16 stands for the first sprite palette; bits 0 to 15 are the
    // background ones.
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
    // Not a machine: position, picture and colours are left alone.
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
    // Stored even when creation failed. The value is then MAX_SPRITES, which DiscSprite turns into
    // null.
    sTMCaseDynamicResources->discSpriteId = id;
    if (id >= MAX_SPRITES)
        return;
    Sprite *sprite = &gSprites[id];
    // The case opened on a row without a machine. The sprite is parked at the hidden offset, so
    // the next swap finds it already down and goes straight to raising the new disc.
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
    // Moves y2 by one step a call: down until the disc is hidden, then back up. Colours, picture
    // and position change at the turn, while the old disc is out of view. The disc comes to rest
    // at exactly 0 only if y2 at the turn is a multiple of DISC_SWAP_STEP.
    switch (sprite->sState)
    {
    case 0:
        if (sprite->y2 >= DISC_HIDDEN_OFFSET)
        {
            u16 itemId = (u16)sprite->sItemId;
            // The cursor is on the Close row: the callback ends here with the disc still hidden,
            // until StartDiscSwap is called again.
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
    // May interrupt a swap already running. y2 is not reset, so the disc sinks from where it is,
    // and with quick scrolling just the latest item is shown when it comes up.
    sprite->sItemId = (s16)itemId;
    sprite->sState = 0;
    sprite->callback = SpriteCB_SwapDisc;
}

// --- The list ---

static u16 ItemAtListIndex(s32 itemIndex)
{
    // The Close row's id is negative, so it gives ITEM_NONE like an index beyond the last machine.
    // The result is read from the pocket at each call.
    if (itemIndex < 0 || sTMCaseDynamicResources == nullptr || itemIndex >= sTMCaseDynamicResources->numTMs)
        return ITEM_NONE;
    return TMPocketSlots()[itemIndex].itemId;
}

static void PrintDescription(s32 itemIndex)
{
    const u8 *text = itemIndex == LIST_CANCEL || ItemAtListIndex(itemIndex) == ITEM_NONE
                         ? gText_TMCaseWillBePutAway
                         : ItemId_GetDescription(ItemAtListIndex(itemIndex));
    // The old text has to be wiped first, since a shorter description would not cover it.
    FillWindowPixelBuffer(WIN_DESCRIPTION, 0);
    TMCase_AddTextPrinterParameterized_ColorByIndex(WIN_DESCRIPTION, FONT_NORMAL, text, 2, 3, 1, 0, 0, COLOR_LIGHT);
}

static void PrintMoveInfo(u16 itemId)
{
    // Clears 40 by 48 pixels, which is four lines of 12: type, power, accuracy and PP. The texts
    // below are drawn with TEXT_SKIP_DRAW into the window buffer, and the single copy at the end
    // sends them together.
    FillWindowPixelRect(WIN_MOVE_INFO, 0, 0, 0, 40, 48);
    if (itemId == ITEM_NONE)
    {
        for (u8 i = 0; i < 4; i++)
            TMCase_AddTextPrinterParameterized_ColorByIndex(WIN_MOVE_INFO, FONT_NORMAL_COPY_2, gText_ThreeHyphens, 7,
                                                     (u8)(12 * i), 0, 0, TEXT_SKIP_DRAW, COLOR_MOVE_INFO);
    }
    else
    {
        const BattleMove &move = gBattleMoves[SafeMove(itemId)];
        // Type icons start at 1, so type 0 uses icon 1. A type outside the table leaves the line
        // blank.
        if (move.type < TMCASE_TYPE_COUNT)
            BlitMenuInfoIcon(WIN_MOVE_INFO, (u8)(move.type + 1), 0, 0);
        const u8 *text = gText_ThreeHyphens;
        // Power 0 and power 1 both show hyphens; from 2 up the number is right-aligned in three
        // places. Accuracy below shows hyphens for 0 alone.
        if (move.power > 1)
        {
            ConvertIntToDecimalStringN(gStringVar1, move.power, STR_CONV_MODE_RIGHT_ALIGN, 3);
            text = gStringVar1;
        }
        TMCase_AddTextPrinterParameterized_ColorByIndex(WIN_MOVE_INFO, FONT_NORMAL_COPY_2, text, 7, 12, 0, 0,
                                                 TEXT_SKIP_DRAW, COLOR_MOVE_INFO);
        text = gText_ThreeHyphens;
        if (move.accuracy != 0)
        {
            // gStringVar1 can be used again because the power text has already been drawn; a
            // printer with TEXT_SKIP_DRAW finishes within the call.
            ConvertIntToDecimalStringN(gStringVar1, move.accuracy, STR_CONV_MODE_RIGHT_ALIGN, 3);
            text = gStringVar1;
        }
        TMCase_AddTextPrinterParameterized_ColorByIndex(WIN_MOVE_INFO, FONT_NORMAL_COPY_2, text, 7, 24, 0, 0,
                                                 TEXT_SKIP_DRAW, COLOR_MOVE_INFO);
        ConvertIntToDecimalStringN(gStringVar1, move.pp, STR_CONV_MODE_RIGHT_ALIGN, 3);
        TMCase_AddTextPrinterParameterized_ColorByIndex(WIN_MOVE_INFO, FONT_NORMAL_COPY_2, gStringVar1, 7, 36, 0, 0,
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
    // ListMenuInit makes the first call with onInit TRUE. The disc does not exist yet at that
    // point, as step 16 creates it later, and opening should make no cursor sound.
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
    // The Close row has neither mark nor quantity.
    if ((s32)itemIndex == LIST_CANCEL)
        return;
    u16 itemId = ItemAtListIndex((s32)itemIndex);
    if (itemId == ITEM_NONE)
        return;
    // Important machines get the HM mark in place of a quantity.
    if (ItemId_GetImportance(itemId))
    {
        BlitBitmapToWindow(windowId, gTMCaseHM_Gfx, 8, y, 16, 12);
        return;
    }
    ConvertIntToDecimalStringN(gStringVar1, BagGetQuantityByPocketPosition(POCKET_TM_CASE, (u16)itemIndex),
                               STR_CONV_MODE_RIGHT_ALIGN, 3);
    StringExpandPlaceholders(gStringVar4, gText_TimesStrVar1);
    TMCase_AddTextPrinterParameterized_ColorByIndex(windowId, FONT_SMALL, gStringVar4, 126, y, 0, 0, TEXT_SKIP_DRAW,
                                             COLOR_DARK);
}

void TMCase_PrintListCursor(u8 listTaskId, u8 colorIdx)
{
    u8 y = (u8)ListMenuGetYCoordForPrintingArrowCursor(listTaskId);
    // This value selects erasing, not a colour set, so it is handled before colorIdx reaches the
    // text printer. The rectangle is the font's largest letter, enough to cover the arrow.
    if (colorIdx == COLOR_CURSOR_ERASE)
    {
        FillWindowPixelRect(WIN_LIST, 0, 0, y, GetFontAttribute(FONT_NORMAL, FONTATTR_MAX_LETTER_WIDTH),
                            GetFontAttribute(FONT_NORMAL, FONTATTR_MAX_LETTER_HEIGHT));
        CopyWindowToVram(WIN_LIST, COPYWIN_GFX);
    }
    else
        TMCase_AddTextPrinterParameterized_ColorByIndex(WIN_LIST, FONT_NORMAL, gText_SelectorArrow2, 0, y, 0, 0, 0,
                                                 colorIdx);
}

void TMCase_SetDescriptionBoxPalette(u8 palette)
{
    // Changes the palette number of the box's tiles and leaves the tiles alone. Palette 3 is set
    // when a machine is chosen and palette 1 on the way back to the list.
    SetBgTilemapPalette(2, DESCRIPTION_BOX_X, DESCRIPTION_BOX_Y, DESCRIPTION_BOX_WIDTH, DESCRIPTION_BOX_HEIGHT,
                        palette);
    ScheduleBgCopyTilemapToVram(2);
}

// --- Set-up steps ---

static bool8 DoSetUpTMCaseUI(void)
{
    // Runs one step a call. Leaving the switch by break moves on to the next step, returning FALSE
    // from inside it repeats the same one, and TRUE ends the set-up, whether finished or aborted.
    switch (gMain.state)
    {
    case 0:
        // The interrupt callbacks stay off while video memory and palettes are rebuilt; the last
        // step, or the abort path, sets VBlankCB_Idle.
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
            // More sub-steps to go: the step number stays at 8 and seqId alone has moved.
            return FALSE;
        }
        break;
    }
    // Sorting comes before the rows are counted and labelled, because row ids are pocket
    // positions. TMCase_DiscPosition also counts the HMs first.
    case 9: SortPocketAndPlaceHMsFirst(&gBagPockets[POCKET_TM_CASE - 1]); break;
    case 10:
        // The three calls depend on each other: the counts first, then the stored position fitted
        // to them, then the shift for the opening view.
        InitTMCaseListMenuItems();
        TMCase_InitSelectedRowAndScrollOffset();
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
            sTMCaseStaticResources.menuType == TMCASE_CRITTERDUDE ? Task_Critterdude_Start : Task_TMCase_HandleListInput;
        u8 taskId = CreateTask(func, 0);
        if (taskId >= NUM_TASKS)
            return FALSE;  // no free task slot: try this step again next frame
        // Draws the rows and calls List_MoveCursorFunc for the selected one, so windows, graphics
        // and the list template must be ready by now. The list's own task id is kept in this
        // task's data for input and closing.
        gTasks[taskId].tListTaskId = ListMenuInit(&gMultiuseListMenuTemplate, sTMCaseStaticResources.scrollOffset,
                                                  sTMCaseStaticResources.selectedRow);
        break;
    }
    case 15: TMCase_CreateListScrollArrows(); break;
    // On the Close row, scroll plus row equals numTMs, the position just after the last machine.
    case 16:
        CreateDiscSprite(BagGetItemIdByPocketPosition(
            POCKET_TM_CASE, (u16)(sTMCaseStaticResources.scrollOffset + sTMCaseStaticResources.selectedRow)));
        break;
    // The screen is turned black before VBlankCB_Idle starts sending palettes, so the fade-in
    // begins from black without showing a bright frame.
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
    // Handed to the step runner beside the step function, because during step 8 seqId moves while
    // gMain.state does not. -1 means there is no dynamic block to read.
    return sTMCaseDynamicResources != nullptr ? sTMCaseDynamicResources->seqId : -1;
}

void CB2_SetUpTMCaseUI_Blocking(void)
{
    MenuHelpers_RunSetUpSteps(IsActiveOverworldLinkBusy, DoSetUpTMCaseUI, TMCaseSetUpSubStep);
}

// --- Closing ---

void TMCase_FadeOutAndClose(u8 taskId, s8 delay)
{
    BeginNormalPaletteFade(PALETTES_ALL, delay, 0, 16, RGB_BLACK);
    // Changes the function and keeps the task's data, since the closing task still needs the list
    // task id.
    gTasks[taskId].func = Task_FadeOutAndCloseTMCase;
}

static void Task_FadeOutAndCloseTMCase(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    if (gPaletteFade.active)
        return;
    // Writes the final scroll and row into the static block, where the next opening finds them.
    DestroyListMenuTask((u8)tListTaskId, &sTMCaseStaticResources.scrollOffset, &sTMCaseStaticResources.selectedRow);
    // A next screen set by a chosen action goes before the normal exit. It must be read here,
    // since FreeTMCaseBuffers below releases the block that holds it.
    MainCallback next = sTMCaseDynamicResources->nextScreenCallback != nullptr
                            ? sTMCaseDynamicResources->nextScreenCallback
                            : sTMCaseStaticResources.exitCallback;
    if (next != nullptr)
        SetMainCallback2(next);
    TMCase_RemoveScrollArrows();
    FreeTMCaseBuffers();
    DestroyTask(taskId);
}

// --- List input ---

void Task_TMCase_HandleListInput(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    // No input while the screen is fading or the link is busy. This also keeps a machine from
    // being chosen during the opening fade.
    if (gPaletteFade.active || IsActiveOverworldLinkBusy())
        return;
    s32 input = ListMenu_ProcessInput((u8)tListTaskId);
    // Stored on each pass, not just at closing: the scroll arrows watch this scrollOffset, and
    // reopening or returning uses the same values.
    ListMenuGetScrollAndRow((u8)tListTaskId, &sTMCaseStaticResources.scrollOffset,
                            &sTMCaseStaticResources.selectedRow);
    if (((gMain.newKeys & SELECT_BUTTON) && sTMCaseStaticResources.allowSelectClose == TRUE) ||
        input == LIST_CANCEL)
    {
        PlaySE(SE_SELECT);
        // Set before leaving, so that ITEM_NONE tells the next screen that no machine was picked.
        gSpecialVar_ItemId = ITEM_NONE;
        TMCase_FadeOutAndClose(taskId, -2);
        return;
    }
    // Only a row from 0 to numTMs - 1 goes further, so the pocket reads below stay on filled
    // slots.
    if (input == LIST_NOTHING_CHOSEN || input < 0 || input >= sTMCaseDynamicResources->numTMs)
        return;
    PlaySE(SE_SELECT);
    // Marks the list as inactive while the chosen machine is handled. TMCase_ReturnToList undoes
    // these three changes.
    TMCase_SetDescriptionBoxPalette(3);
    TMCase_RemoveScrollArrows();
    TMCase_PrintListCursor((u8)tListTaskId, COLOR_CURSOR_SELECTED);
    // The action tasks find the row and the owned quantity in the task's data, and the item in
    // gSpecialVar_ItemId, so these are set before the function is switched.
    tSelection = (s16)input;
    tQuantityOwned = (s16)BagGetQuantityByPocketPosition(POCKET_TM_CASE, (u16)input);
    gSpecialVar_ItemId = BagGetItemIdByPocketPosition(POCKET_TM_CASE, (u16)input);
    u8 type = sTMCaseStaticResources.menuType;
    gTasks[taskId].func = sSelectTMActionTasks[type < 4 ? type : 0];
}

// Action tasks come back through here. Quantity arrows must be gone by then, because creating the
// list's arrows overwrites the one stored task id.
void TMCase_ReturnToList(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    TMCase_PrintListCursor((u8)tListTaskId, COLOR_DARK);
    TMCase_SetDescriptionBoxPalette(1);
    TMCase_CreateListScrollArrows();
    gTasks[taskId].func = Task_TMCase_HandleListInput;
}
