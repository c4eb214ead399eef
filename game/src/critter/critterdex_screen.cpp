// The creature index screen: resources, opening and closing, the top menu
// with its counts and pictures, and the printing helpers of the index pages.
#include "critter/critterdex_screen.h"

#include "constants/songs.h"
#include "critter/critter_info.h"
#include "critter/critterdex.h"
#include "critter/critterdex_lists.h"
#include "gfx/bg.h"
#include "gfx/font.h"
#include "gfx/gpu_regs.h"
#include "gfx/menu.h"
#include "gfx/palette.h"
#include "gfx/scanline_effect.h"
#include "gfx/sprite.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "gfx/text_boxes.h"
#include "gfx/text_printer.h"
#include "gfx/text_window.h"
#include "overworld/overworld.h"
#include "party/pic_sprites.h"
#include "script/event_data.h"
#include "script/help_system.h"
#include "system/heap.h"
#include "system/main.h"
#include "system/save_blocks.h"
#include "system/sound.h"
#include "system/sound_driver.h"
#include "vnt/io_reg.h"

// Runs the creature index from opening to closing and supplies the text and number printers its
// pages share. Opening sets up video memory, allocates one heap record and hands the frame loop to
// a main callback, which runs the screen's task. That task steps through numbered states kept in
// the record: build the top menu, show it, read input, then either pass the same task on to a
// sub-page function or close. Nearly everything here reads or writes that record through one
// global pointer, so it must exist before the menu code runs. Windows, tilemap buffers and the
// record are all given back at the end of closing.
PC_ASSET_DATA(BgTemplate, sCritterdexBgTemplates, 4);
PC_ASSET_DATA(u32, sNatDexTiles, DEX_BG_TILES_WORDS);
PC_ASSET_DATA(u32, sVardaDexTiles, DEX_BG_TILES_WORDS);
PC_ASSET_DATA(u16, sNationalDexPalette, 256);
PC_ASSET_DATA(u16, sVardaDexPalette, 256);
PC_ASSET_DATA(WindowTemplate, sCritterdexWindowTemplates, 3);
PC_ASSET_DATA(WindowTemplate, sWindowTemplate_ModeSelect, 1);
PC_ASSET_DATA(WindowTemplate, sWindowTemplate_SelectionIcon, 1);
PC_ASSET_DATA(WindowTemplate, sWindowTemplate_DexCounts, 1);
PC_ASSET_DATA(ScrollArrowsTemplate, sScrollArrowsTemplate_VardaDex, 1);
PC_ASSET_DATA(ScrollArrowsTemplate, sScrollArrowsTemplate_NatDex, 1);
PC_ASSET_DATA(DexSelectionIconGfx, sTopMenuSelectionIconGfxPtrs, DEX_TOP_MENU_ICON_COUNT);
// Tells the asset layer that the tiles and pal members of each table entry hold addresses, with
// the entry size as the stride. CopySelectionIcon later resolves those addresses before reading
// through them.
PC_ASSET_ADDRS(sTopMenuSelectionIconGfxPtrs, offsetof(DexSelectionIconGfx, tiles), sizeof(DexSelectionIconGfx));
PC_ASSET_ADDRS(sTopMenuSelectionIconGfxPtrs, offsetof(DexSelectionIconGfx, pal), sizeof(DexSelectionIconGfx));
PC_ASSET_DATA(u8, sTopMenuSelectionIconTiles_Cancel, DEX_SELECTION_ICON_BYTES);
PC_ASSET_DATA(u16, sTopMenuSelectionIconPals_Cancel, 16);
PC_ASSET_DATA(u8, sTopMenuSelectionIconTiles, DEX_TOP_MENU_ICON_COUNT *DEX_SELECTION_ICON_BYTES);
PC_ASSET_DATA(u16, sTopMenuSelectionIconPals, DEX_TOP_MENU_ICON_COUNT * 16);

PC_ASSET_DATA(u8, gText_CritterList, DEX_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_NumericalMode, DEX_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_NumericalModeVarda, DEX_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_NumericalModeNational, DEX_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_CritterHabitats, DEX_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_DexCategory_GrasslandCrtr, DEX_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_DexCategory_ForestCrtr, DEX_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_DexCategory_WatersEdgeCrtr, DEX_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_DexCategory_SeaCrtr, DEX_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_DexCategory_CaveCrtr, DEX_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_DexCategory_MountainCrtr, DEX_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_DexCategory_RoughTerrainCrtr, DEX_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_DexCategory_UrbanCrtr, DEX_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_DexCategory_RareCrtr, DEX_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_Search, DEX_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_AToZMode, DEX_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_TypeMode, DEX_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_LightestMode, DEX_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_SmallestMode, DEX_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_CritterdexOther, DEX_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_CloseCritterdex, DEX_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_Seen, DEX_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_Owned, DEX_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_Varda, DEX_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_National, DEX_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_CritterdexTableOfContents, DEX_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_PickOK, DEX_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_CritterdexNo, DEX_TEXT_CAPACITY);

// Null while no screen is open and also after a failed allocation; both the opening callback and
// the task test for that. DexScreen_LoadResources sets it and FreeScreenData clears it.
CritterdexScreenData *sCritterdexScreenData;

// One tilemap of 32 by 32 entries at 2 bytes each: 32 * 32 * 2 = 2048 = 0x800.
#define TILEMAP_BUFFER_SIZE 0x800
#define DISPCNT_WINDOWS 0x6000   // the two window-enable bits of the display control
#define PRINT_AT_ONCE 0xFF
#define FADE_MASK_BUT_BG15 0xFFFF7FFF   // every palette but background palette 15
// Must equal the number of rows in the matching list below. Varda: 4 headers, 1 numerical mode, 9
// habitats, 4 search modes and the close row make 19; the national list has one more numerical
// mode, so 20.
#define MODE_SELECT_ROWS_VARDA 19
#define MODE_SELECT_ROWS_NATIONAL 20

PC_GAME_FUNC(MoveCursorFunc_DexModeSelect);
PC_GAME_FUNC(ItemPrintFunc_DexModeSelect);

// --- Top menu rows ---

#define HABITAT_ROWS                                                                                   \
    {PcAddrOf(gText_DexCategory_GrasslandCrtr), 0}, {PcAddrOf(gText_DexCategory_ForestCrtr), 1},       \
        {PcAddrOf(gText_DexCategory_WatersEdgeCrtr), 2}, {PcAddrOf(gText_DexCategory_SeaCrtr), 3},     \
        {PcAddrOf(gText_DexCategory_CaveCrtr), 4}, {PcAddrOf(gText_DexCategory_MountainCrtr), 5},      \
        {PcAddrOf(gText_DexCategory_RoughTerrainCrtr), 6}, {PcAddrOf(gText_DexCategory_UrbanCrtr), 7}, \
    {                                                                                                  \
        PcAddrOf(gText_DexCategory_RareCrtr), 8                                                        \
    }

// The second value of a row is the id that ListMenu_ProcessInput hands back and that the two
// callbacks receive. Habitat ids 0 to 8 double as category numbers and as bit positions in
// unlockedCategories, so reordering them changes what a row opens and which lock bit it tests.
static ListMenuItem sListMenuItems_VardaDexModeSelect[MODE_SELECT_ROWS_VARDA] = {
    {PcAddrOf(gText_CritterList), LIST_HEADER},
    {PcAddrOf(gText_NumericalMode), DEX_MODE_VARDA},
    {PcAddrOf(gText_CritterHabitats), LIST_HEADER},
    HABITAT_ROWS,
    {PcAddrOf(gText_Search), LIST_HEADER},
    {PcAddrOf(gText_AToZMode), DEX_MODE_ATOZ},
    {PcAddrOf(gText_TypeMode), DEX_MODE_TYPE},
    {PcAddrOf(gText_LightestMode), DEX_MODE_LIGHTEST},
    {PcAddrOf(gText_SmallestMode), DEX_MODE_SMALLEST},
    {PcAddrOf(gText_CritterdexOther), LIST_HEADER},
    {PcAddrOf(gText_CloseCritterdex), LIST_CANCEL},
};
PC_GAME_RECORD(sListMenuItems_VardaDexModeSelect);

// Same ids as the Varda list, plus a row for DEX_MODE_NATIONAL. The input handler can therefore
// serve both lists without knowing which one is on screen.
static ListMenuItem sListMenuItems_NatDexModeSelect[MODE_SELECT_ROWS_NATIONAL] = {
    {PcAddrOf(gText_CritterList), LIST_HEADER},
    {PcAddrOf(gText_NumericalModeVarda), DEX_MODE_VARDA},
    {PcAddrOf(gText_NumericalModeNational), DEX_MODE_NATIONAL},
    {PcAddrOf(gText_CritterHabitats), LIST_HEADER},
    HABITAT_ROWS,
    {PcAddrOf(gText_Search), LIST_HEADER},
    {PcAddrOf(gText_AToZMode), DEX_MODE_ATOZ},
    {PcAddrOf(gText_TypeMode), DEX_MODE_TYPE},
    {PcAddrOf(gText_LightestMode), DEX_MODE_LIGHTEST},
    {PcAddrOf(gText_SmallestMode), DEX_MODE_SMALLEST},
    {PcAddrOf(gText_CritterdexOther), LIST_HEADER},
    {PcAddrOf(gText_CloseCritterdex), LIST_CANCEL},
};
PC_GAME_RECORD(sListMenuItems_NatDexModeSelect);

// Reads modeSelectWindowId from the record, so the mode window has to be added before this is
// called. Members not set here stay zero through the empty initializer.
static ListMenuTemplate ModeSelectTemplate(bool8 natDex)
{
    ListMenuTemplate t{};
    t.items = natDex ? PcAddrOf(sListMenuItems_NatDexModeSelect) : PcAddrOf(sListMenuItems_VardaDexModeSelect);
    t.moveCursorFunc = PcAddrOf(reinterpret_cast<const void *>(&MoveCursorFunc_DexModeSelect));
    t.itemPrintFunc = PcAddrOf(reinterpret_cast<const void *>(&ItemPrintFunc_DexModeSelect));
    t.totalItems = natDex ? MODE_SELECT_ROWS_NATIONAL : MODE_SELECT_ROWS_VARDA;
    // Nine of the 19 or 20 rows fit at once, so the list scrolls, which is what the arrow pair of
    // state 5 indicates.
    t.maxShowed = 9;
    t.windowId = sCritterdexScreenData->modeSelectWindowId;
    t.header_X = 0;
    t.item_X = 12;
    t.cursor_X = 4;
    t.upText_Y = 2;
    t.cursorPal = 1;
    t.fillValue = 0;
    t.cursorShadowPal = 3;
    t.lettersSpacing = 1;
    t.itemVerticalPadding = 0;
    t.scrollMultiple = LIST_NO_MULTIPLE_SCROLL;
    t.fontId = FONT_NORMAL;
    t.cursorKind = 0;
    return t;
}

// --- Opening ---

static void VBlankCB(void)
{
    // Sends what the main callback prepared in memory (sprite attributes, queued sprite tiles,
    // palettes) to the hardware during vertical blank, when the display isn't being drawn.
    LoadOam();
    ProcessSpriteCopyRequests();
    TransferPlttBuffer();
}

static void FreeTilemapBuffers(void)
{
    for (u8 bg = 0; bg < 4; bg++)
    {
        // The pointer has to be fetched before the buffer is unset, since afterwards the
        // background no longer knows it. Backgrounds without a buffer are skipped.
        void *buffer = GetBgTilemapBuffer(bg);
        if (buffer != nullptr)
        {
            UnsetBgTilemapBuffer(bg);
            Free(buffer);
        }
    }
}

static void FreeScreenData(void)
{
    // Makes a second call harmless. The list items go first because their pointer lives inside the
    // record; a null listItems is possible here when its own allocation failed during opening.
    if (sCritterdexScreenData == nullptr)
        return;
    Free(sCritterdexScreenData->listItems);
    Free(sCritterdexScreenData);
    sCritterdexScreenData = nullptr;
}

static void InitScreenData(CritterdexScreenData *dex, u8 taskId)
{
    *dex = CritterdexScreenData{};
    dex->taskId = taskId;
    // Row 0 is a header, so the cursor starts one row down, on the first numerical mode.
    dex->modeSelectItemsAbove = 1;
    for (u8 i = 0; i < DEX_PAGE_SPECIES_MAX; i++)
    {
        dex->pageSpecies[i] = 0xFFFF;
        // 0xFF stands for "no window". The zeroing above isn't enough, because 0 is a real window
        // id: the header text is printed in window 0. DexScreen_RemoveWindow relies on this marker
        // to skip windows that were never added.
        dex->categoryCritterWindowIds[i] = 0xFF;
        dex->categoryCritterInfoWindowIds[i] = 0xFF;
    }
    dex->modeSelectWindowId = 0xFF;
    dex->selectionIconWindowId = 0xFF;
    dex->dexCountsWindowId = 0xFF;
    dex->numericalOrderWindowId = 0xFF;
    for (u8 &id : dex->windowIds)
        id = 0xFF;
    // Task ids need their own marker for the same reason; RemoveScrollArrows compares with
    // TASK_NONE before removing anything.
    dex->scrollArrowsTaskId = TASK_NONE;
    dex->categoryPageCursorTaskId = TASK_NONE;
}

// Leaves sCritterdexScreenData null if either the record or its item list could not be allocated,
// and still finishes the rest of the setup. The caller must test the pointer and give back the
// windows and tilemap buffers itself.
void DexScreen_LoadResources(void)
{
    bool8 natDex = IsNationalCritterdexEnabled();
    sq4SoundVSyncOff();
    // The vertical blank callback stays off while sprites, tasks and backgrounds are reset, so no
    // transfer runs on half-prepared data. It is set again once the windows exist.
    SetVBlankCallback(nullptr);
    ResetPaletteFade();
    ResetSpriteData();
    ResetTasks();
    ScanlineEffect_Stop();
    ResetBgsAndClearDma3BusyFlags(FALSE);

    InitBgsFromTemplates(0, sCritterdexBgTemplates, 4);
    // The counter is signed so that the loop can end: after background 0 it becomes -1, a value an
    // unsigned byte could not hold.
    for (s8 bg = 3; bg >= 0; bg--)
        SetBgTilemapBuffer((u8)bg, Alloc(TILEMAP_BUFFER_SIZE));
    DecompressAndLoadBgGfxUsingHeap(3, natDex ? (const void *)sNatDexTiles : (const void *)sVardaDexTiles, 0, 0, 0);
    InitWindows(sCritterdexWindowTemplates);
    DeactivateAllTextPrinters();
    sq4SoundVSyncOn();
    SetVBlankCallback(VBlankCB);
    EnableInterrupts(INTR_FLAG_VBLANK);

    // Created before the record is allocated because the record stores the task id. Should the
    // allocation fail, the task finds a null pointer on its first run and destroys itself.
    u8 taskId = CreateTask(Task_CritterdexScreen, 0);
    sCritterdexScreenData = (CritterdexScreenData *)Alloc(sizeof(CritterdexScreenData));
    if (sCritterdexScreenData != nullptr)
    {
        InitScreenData(sCritterdexScreenData, taskId);
        sCritterdexScreenData->listItems = (ListMenuItem *)Alloc(DEX_LIST_ITEMS_COUNT * sizeof(ListMenuItem));
        // The record is of no use without its item list, so a failure here frees the record too
        // and the caller has a single pointer to test.
        if (sCritterdexScreenData->listItems == nullptr)
            FreeScreenData();
    }
    if (sCritterdexScreenData != nullptr)
    {
        CritterdexScreenData *dex = sCritterdexScreenData;
        // Counted once per opening, since each count walks the whole range of index numbers. The
        // top menu reprints these stored values whenever it is rebuilt.
        dex->numSeenNational = DexScreen_GetDexCount(FLAG_GET_SEEN, TRUE);
        dex->numOwnedNational = DexScreen_GetDexCount(FLAG_GET_CAUGHT, TRUE);
        dex->numSeenVarda = DexScreen_GetDexCount(FLAG_GET_SEEN, FALSE);
        dex->numOwnedVarda = DexScreen_GetDexCount(FLAG_GET_CAUGHT, FALSE);
    }

    SetBGMVolume_SuppressHelpSystemReduction(128);
    for (u8 bg = 0; bg < 4; bg++)
    {
        ChangeBgX(bg, 0, 0);
        ChangeBgY(bg, 0, 0);
    }
    // Holds back palette transfers so the colours loaded next don't show while the screen is
    // unfinished. State 4 of the task lifts this, and also uses the flag to tell a first opening
    // from a return out of a sub-page.
    gPaletteFade.bufferTransferDisabled = TRUE;
    // The size is in bytes: 0x200 is 256 colours of 2 bytes, the full set of background palettes.
    LoadPalette(natDex ? sNationalDexPalette : sVardaDexPalette, 0, 0x200);

    FillBgTilemapBufferRect(3, 1, 0, 0, 32, 32, 0);
    FillBgTilemapBufferRect(2, 0, 0, 0, 32, 32, 17);
    FillBgTilemapBufferRect(1, 0, 0, 0, 32, 32, 17);
    // Rows 0-1 and 18-19 of background 0 use palette 15, the one FADE_MASK_BUT_BG15 leaves out, so
    // these bands keep their colours during the white fades between pages.
    FillBgTilemapBufferRect(0, 3, 0, 0, 32, 2, 15);
    FillBgTilemapBufferRect(0, 0, 0, 2, 32, 16, 17);
    FillBgTilemapBufferRect(0, 3, 0, 18, 32, 2, 15);
}

// Gives back what a screen that could not take its working record holds.
static void AbandonScreen(void)
{
    FreeAllWindowBuffers();
    FreeTilemapBuffers();
    BGMVolumeMax_EnableHelpSystemReduction();
    SetGpuRegBits(REG_OFFSET_DISPCNT, DISPCNT_WINDOWS);
    SetMainCallback2(CB2_ReturnToFieldWithOpenMenu);
}

void CB2_OpenCritterdexFromStartMenu(void)
{
    DexScreen_LoadResources();
    // The hardware windows are switched off for the life of the screen; both ways out,
    // AbandonScreen and CB2_CloseCritterdex, set the bits again before returning to the field.
    ClearGpuRegBits(REG_OFFSET_DISPCNT, DISPCNT_WINDOWS);
    SetGpuReg(REG_OFFSET_BLDCNT, 0);
    SetGpuReg(REG_OFFSET_BLDALPHA, 0);
    SetGpuReg(REG_OFFSET_BLDY, 0);
    if (sCritterdexScreenData == nullptr)
    {
        // The heap had no room for the screen: back to the start menu.
        AbandonScreen();
        return;
    }
    SetMainCallback2(CB2_CritterdexScreen);
    SetHelpContext(DEX_HELP_CONTEXT);
}

void CB2_CritterdexScreen(void)
{
    // While a fade is active and no background copy is pending, the frame advances the fade and
    // does nothing else, so tasks, printers and sprites stand still. That is how a state set
    // together with a fade to white waits for the fade before tearing the menu down.
    if (gPaletteFade.active && !IsDma3ManagerBusyWithBgCopy())
    {
        UpdatePaletteFade();
        return;
    }
    RunTasks();
    RunTextPrinters();
    AnimateSprites();
    // Comes last so that sprite changes made by this frame's tasks and animations are in the
    // buffer the next vertical blank sends out.
    BuildOamBuffer();
}

// --- Closing ---

bool8 DoCloseCritterdex(void)
{
    switch (gMain.state)
    {
    case 0:
        BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 16, RGB_BLACK);
        gMain.state = 1;
        return FALSE;
    case 1:
        // Outside the screen's own main callback nothing else moves the fade.
        if (gPaletteFade.active)
        {
            UpdatePaletteFade();
            return FALSE;
        }
        gMain.state = 2;
        return FALSE;
    case 2:
        FreeScreenData();
        FreeAllWindowBuffers();
        FreeTilemapBuffers();
        BGMVolumeMax_EnableHelpSystemReduction();
        return TRUE;
    default:
        return TRUE;
    }
}

void CB2_CloseCritterdex(void)
{
    if (!DoCloseCritterdex())
        return;
    SetGpuRegBits(REG_OFFSET_DISPCNT, DISPCNT_WINDOWS);
    SetMainCallback2(CB2_ReturnToFieldWithOpenMenu);
}

// --- Top menu ---

static void RemoveTopMenuWindows(void)
{
    // Windows 0 and 1, the header and footer, are left in place. DexScreen_RemoveWindow resets
    // each id to 0xFF, so calling this again does nothing.
    CritterdexScreenData *dex = sCritterdexScreenData;
    DexScreen_RemoveWindow(&dex->modeSelectWindowId);
    DexScreen_RemoveWindow(&dex->selectionIconWindowId);
    DexScreen_RemoveWindow(&dex->dexCountsWindowId);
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

static void DestroyTopMenuList(void)
{
    CritterdexScreenData *dex = sCritterdexScreenData;
    // Writes the scroll position and cursor row back into the record. ListMenuInit receives both
    // when the menu is built again, so the player returns to the row they left.
    DestroyListMenuTask(dex->modeSelectListMenuId, &dex->modeSelectCursorPos, &dex->modeSelectItemsAbove);
}

static void HandleTopMenuInput(void)
{
    CritterdexScreenData *dex = sCritterdexScreenData;
    s32 input = ListMenu_ProcessInput(dex->modeSelectListMenuId);
    dex->modeSelectInput = (u32)input;
    // Refreshed on each pass because the scroll arrows were given the address of
    // modeSelectCursorPosBak and follow the list through it.
    ListMenuGetScrollAndRow(dex->modeSelectListMenuId, &dex->modeSelectCursorPosBak, nullptr);
    // A is handled first and returns, so pressing A and B together counts as A. Ids that match no
    // branch, such as headers, change nothing.
    if (gMain.newKeys & A_BUTTON)
    {
        if (input >= 0 && input < DEX_CATEGORY_COUNT)
        {
            // The range check above keeps the shift valid. Category 3, for example, tests bit 1 <<
            // 3 = 8. On a locked habitat the press is ignored and the menu stays in state 6.
            if (dex->unlockedCategories & (1u << input))
            {
                RemoveScrollArrows();
                dex->category = (u8)input;
                dex->state = 7;
                FadeOutToWhite();
            }
        }
        else if (input == DEX_MODE_VARDA || input == DEX_MODE_NATIONAL)
        {
            RemoveScrollArrows();
            // Order ids count from DEX_MODE_VARDA, so the Varda mode becomes 0. The search modes
            // below use the same base, which lets all modes share dexOrderId.
            dex->dexOrderId = (u8)(input - DEX_MODE_VARDA);
            dex->state = 9;
            FadeOutToWhite();
        }
        else if (input >= DEX_MODE_ATOZ && input <= DEX_MODE_SMALLEST)
        {
            RemoveScrollArrows();
            // A search mode starts with its own menu at the top, while the numerical branch leaves
            // these two positions untouched.
            dex->characteristicOrderMenuItemsAbove = 0;
            dex->characteristicOrderMenuCursorPos = 0;
            dex->dexOrderId = (u8)(input - DEX_MODE_VARDA);
            dex->state = 8;
            FadeOutToWhite();
        }
        else if (input == LIST_CANCEL)
        {
            // No fade is started here; DoCloseCritterdex does its own fade to black.
            dex->state = 1;
        }
        return;
    }
    if (gMain.newKeys & B_BUTTON)
        dex->state = 1;
}

// The usual path is 0, 2, 3, 4, 5, 6, then 7 for a habitat, 8 for a search mode, 9 for a numerical
// list, or 1 to close. One state is handled per run, which spreads the setup over several frames.
void Task_CritterdexScreen(u8 taskId)
{
    CritterdexScreenData *dex = sCritterdexScreenData;
    if (dex == nullptr)
    {
        DestroyTask(taskId);
        return;
    }
    switch (dex->state)
    {
    case 0:
        // The lock bits must be ready before state 2 builds the list, because
        // ItemPrintFunc_DexModeSelect picks row colours from them.
        dex->unlockedCategories = 0;
        for (u8 i = 0; i < DEX_CATEGORY_COUNT; i++)
            if (DexScreen_IsCategoryUnlocked(i))
                dex->unlockedCategories |= 1u << i;
        dex->state = 2;
        break;
    case 2:
        DexScreen_InitGfxForTopMenu();
        dex->state = 3;
        break;
    case 3:
        CopyBgTilemapBufferToVram(3);
        CopyBgTilemapBufferToVram(2);
        CopyBgTilemapBufferToVram(1);
        CopyBgTilemapBufferToVram(0);
        dex->state = 4;
        break;
    case 4:
        ShowBg(3);
        ShowBg(2);
        ShowBg(1);
        ShowBg(0);
        // On the first opening the flag is still set: transfers are released and a fade from 0 to
        // 0 shows the colours as they are. On later passes the screen is white from the fade out,
        // so it fades back from 16 to 0, sparing palette 15.
        if (gPaletteFade.bufferTransferDisabled)
        {
            gPaletteFade.bufferTransferDisabled = FALSE;
            BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 0, RGB_WHITE);
        }
        else
        {
            BeginNormalPaletteFade(FADE_MASK_BUT_BG15, 0, 16, 0, RGB_WHITE);
        }
        dex->state = 5;
        break;
    case 5:
        // Fills the position before its address goes to the arrows, so they start out right when
        // the list was restored in a scrolled position.
        ListMenuGetScrollAndRow(dex->modeSelectListMenuId, &dex->modeSelectCursorPosBak, nullptr);
        dex->scrollArrowsTaskId =
            AddScrollIndicatorArrowPair(IsNationalCritterdexEnabled() ? &sScrollArrowsTemplate_NatDex[0]
                                                                      : &sScrollArrowsTemplate_VardaDex[0],
                                        &dex->modeSelectCursorPosBak);
        dex->state = 6;
        break;
    case 6:
        HandleTopMenuInput();
        break;
    case 7:
        DestroyTopMenuList();
        FillBgTilemapBufferRect(1, 0, 0, 0, 32, 20, 0);
        CopyBgTilemapBufferToVram(1);
        RemoveTopMenuWindows();
        dex->pageNum = 0;
        dex->categoryCursorPosInPage = 0;
        dex->parentOfCategoryMenu = 0;
        // The same task carries on with another function. The state goes back to 0 because the
        // record, and so the state field, is shared with the function that takes over.
        gTasks[taskId].func = Task_DexScreen_CategorySubmenu;
        dex->state = 0;
        break;
    case 8:
    case 9:
        DestroyTopMenuList();
        HideBg(1);
        RemoveTopMenuWindows();
        // Has to read the state before the next line clears it, as 8 and 9 share this block and
        // differ just in the function chosen.
        gTasks[taskId].func = dex->state == 8 ? Task_DexScreen_CharacteristicOrder : Task_DexScreen_NumericalOrder;
        dex->state = 0;
        break;
    case 1:
        RemoveScrollArrows();
        RemoveTopMenuWindows();
        // The task ends itself here, and from then on the new main callback drives the closing and
        // frees the record.
        SetMainCallback2(CB2_CloseCritterdex);
        DestroyTask(taskId);
        break;
    default:
        break;
    }
}

static void PrintCount(u8 windowId, u8 fontId, u16 count, u8 x, u8 y)
{
    DexScreen_PrintNum3RightAlign(windowId, fontId, count, x, y, 2);
}

// Needs the record and its lock bits in place. Draws into tilemap buffers and windows; the
// backgrounds' tilemaps reach video memory in the next state of the task.
void DexScreen_InitGfxForTopMenu(void)
{
    CritterdexScreenData *dex = sCritterdexScreenData;
    bool8 natDex = IsNationalCritterdexEnabled();
    FillBgTilemapBufferRect(3, 14, 0, 0, 30, 20, 0);
    FillBgTilemapBufferRect(2, 0, 0, 0, 30, 20, 17);
    FillBgTilemapBufferRect(1, 0, 0, 0, 30, 20, 17);

    // All three windows are added before ListMenuInit, since the list prints into the first and
    // its cursor callback draws the picture into the second during initialization.
    dex->modeSelectWindowId = (u8)AddWindow(&sWindowTemplate_ModeSelect[0]);
    dex->selectionIconWindowId = (u8)AddWindow(&sWindowTemplate_SelectionIcon[0]);
    dex->dexCountsWindowId = (u8)AddWindow(&sWindowTemplate_DexCounts[0]);
    ListMenuTemplate t = ModeSelectTemplate(natDex);
    dex->modeSelectListMenuId = ListMenuInit(&t, dex->modeSelectCursorPos, dex->modeSelectItemsAbove);

    u8 counts = dex->dexCountsWindowId;
    FillWindowPixelBuffer(counts, PIXEL_FILL(0));
    // With the national index enabled, two pairs of counts have to share the window, hence the
    // small font. Otherwise the Varda totals alone are shown in a larger layout.
    if (natDex)
    {
        DexScreen_AddTextPrinterParameterized(counts, FONT_SMALL, gText_Seen, 0, 2, 0);
        DexScreen_AddTextPrinterParameterized(counts, FONT_SMALL, gText_Varda, 8, 13, 0);
        PrintCount(counts, FONT_SMALL, dex->numSeenVarda, 52, 13);
        DexScreen_AddTextPrinterParameterized(counts, FONT_SMALL, gText_National, 8, 24, 0);
        PrintCount(counts, FONT_SMALL, dex->numSeenNational, 52, 24);
        DexScreen_AddTextPrinterParameterized(counts, FONT_SMALL, gText_Owned, 0, 37, 0);
        DexScreen_AddTextPrinterParameterized(counts, FONT_SMALL, gText_Varda, 8, 48, 0);
        PrintCount(counts, FONT_SMALL, dex->numOwnedVarda, 52, 48);
        DexScreen_AddTextPrinterParameterized(counts, FONT_SMALL, gText_National, 8, 59, 0);
        PrintCount(counts, FONT_SMALL, dex->numOwnedNational, 52, 59);
    }
    else
    {
        DexScreen_AddTextPrinterParameterized(counts, FONT_NORMAL_COPY_1, gText_Seen, 0, 9, 0);
        PrintCount(counts, FONT_NORMAL_COPY_1, dex->numSeenVarda, 32, 21);
        DexScreen_AddTextPrinterParameterized(counts, FONT_NORMAL_COPY_1, gText_Owned, 0, 37, 0);
        PrintCount(counts, FONT_NORMAL_COPY_1, dex->numOwnedVarda, 32, 49);
    }

    FillWindowPixelBuffer(0, PIXEL_FILL(15));
    s32 width = GetStringWidth(FONT_NORMAL, gText_CritterdexTableOfContents, 1);
    // Centres the title on the 240 pixel wide screen: a width of 100 gives x = (240 - 100) / 2 =
    // 70.
    DexScreen_AddTextPrinterParameterized(0, FONT_NORMAL, gText_CritterdexTableOfContents, (u8)((240 - width) / 2),
                                          2, 4);
    FillWindowPixelBuffer(1, PIXEL_FILL(15));
    DexScreen_PrintControlInfo(gText_PickOK);
    PutWindowTilemap(0);
    CopyWindowToVram(0, COPYWIN_FULL);
    PutWindowTilemap(1);
    CopyWindowToVram(1, COPYWIN_FULL);
    PutWindowTilemap(counts);
    CopyWindowToVram(counts, COPYWIN_FULL);
}

// Copies a pack picture into the window, read only inside its place.
static void CopySelectionIcon(u8 windowId, PcAddr tiles, PcAddr pal)
{
    // Width and height are in tiles, and a 16-colour tile takes 32 bytes; a window of 4 by 2 tiles
    // would need 256 bytes. If the source has less room than that, the smaller size is copied, and
    // with no room at all the window keeps its pixels.
    u32 bytes = GetWindowAttribute(windowId, WINDOW_WIDTH) * GetWindowAttribute(windowId, WINDOW_HEIGHT) * 32;
    u32 room = PcPlaceRoom(tiles);
    if (room < bytes)
        bytes = room;
    const void *src = bytes != 0 ? PcPtrAtChecked(tiles, bytes) : nullptr;
    if (src != nullptr)
        CopyToWindowPixelBuffer(windowId, src, (u16)bytes, 0);
    const void *colours = PcPtrAtChecked(pal, 32);
    // Colour offset 0x10 is the start of background palette 1, and 0x20 bytes are its 16 colours.
    // The palette is checked apart from the tiles, so either can load without the other.
    if (colours != nullptr)
        LoadPalette(colours, 0x10, 0x20);
}

void MoveCursorFunc_DexModeSelect(s32 itemIndex, bool8 onInit, ListMenu *list)
{
    (void)list;
    // The list also calls this while it is being set up, when the player has not moved yet and no
    // sound should play.
    if (!onInit)
        PlaySE(SE_SELECT);
    u8 windowId = sCritterdexScreenData->selectionIconWindowId;
    if (itemIndex == LIST_CANCEL)
    {
        CopySelectionIcon(windowId, PcAddrOf(sTopMenuSelectionIconTiles_Cancel),
                          PcAddrOf(sTopMenuSelectionIconPals_Cancel));
    }
    else if (itemIndex >= 0 && itemIndex < DEX_TOP_MENU_ICON_COUNT)
    {
        const DexSelectionIconGfx &gfx = sTopMenuSelectionIconGfxPtrs[itemIndex];
        CopySelectionIcon(windowId, gfx.tiles, gfx.pal);
    }
    PutWindowTilemap(windowId);
    CopyWindowToVram(windowId, COPYWIN_FULL);
}

// Called by the list before a row is printed. The id is unsigned, so a negative one turns into a
// huge number, fails the range check and gets the normal colours; the check also keeps the shift
// within range.
void ItemPrintFunc_DexModeSelect(u8 windowId, u32 itemId, u8 y)
{
    (void)windowId;
    (void)y;
    if (itemId < DEX_CATEGORY_COUNT && !(sCritterdexScreenData->unlockedCategories & (1u << itemId)))
        ListMenuOverrideSetColors(10, 0, 11);
    else
        ListMenuOverrideSetColors(1, 0, 3);
}

// --- Printing ---

static const u8 sTextColors[][3] = {
    {0, 1, 3},
    {0, 5, 1},
    {0, 15, 14},
    {0, 11, 1},
    {0, 1, 2},
};

void DexScreen_AddTextPrinterParameterized(u8 windowId, u8 fontId, const u8 *str, u8 x, u8 y, u8 colorIdx)
{
    // Each row holds background, text and shadow colour in that order. An index of 5 or more falls
    // back to row 0.
    const u8 *color = sTextColors[colorIdx < 5 ? colorIdx : 0];
    // Callers that measure a string with GetStringWidth pass the same letter spacing, 0 for the
    // small font and 1 for the normal one. If the two differed, centred and right-aligned text
    // would be off.
    u8 spacing = fontId == FONT_SMALL ? 0 : 1;
    AddTextPrinterParameterized4(windowId, fontId, x, y, spacing, 0, color, (s8)PRINT_AT_ONCE, str);
}

// Prints exactly three digits: 7 becomes 007 and 25 becomes 025. Thousands are dropped, so 1234
// would show as 234.
void DexScreen_PrintNum3LeadingZeroes(u8 windowId, u8 fontId, u16 num, u8 x, u8 y, u8 colorIdx)
{
    u8 buffer[4];
    buffer[0] = (u8)(CHAR_0 + num / 100 % 10);
    buffer[1] = (u8)(CHAR_0 + num / 10 % 10);
    buffer[2] = (u8)(CHAR_0 + num % 10);
    buffer[3] = EOS;
    DexScreen_AddTextPrinterParameterized(windowId, fontId, buffer, x, y, colorIdx);
}

// Keeps the text three characters long by swapping leading zeros for spaces: 45 becomes a space
// and 45, while 105 keeps its inner zero because the loop stops at the first other digit. A count
// of 0 prints as three spaces.
void DexScreen_PrintNum3RightAlign(u8 windowId, u8 fontId, u16 num, u8 x, u8 y, u8 colorIdx)
{
    u8 buffer[4];
    buffer[0] = (u8)(CHAR_0 + num / 100 % 10);
    buffer[1] = (u8)(CHAR_0 + num / 10 % 10);
    buffer[2] = (u8)(CHAR_0 + num % 10);
    buffer[3] = EOS;
    // Leading zeros, the last digit included, become blanks.
    for (u8 i = 0; i < 3 && buffer[i] == CHAR_0; i++)
        buffer[i] = CHAR_SPACE;
    DexScreen_AddTextPrinterParameterized(windowId, fontId, buffer, x, y, colorIdx);
}

void DexScreen_PrintCritterDexNo(u8 windowId, u8 fontId, u16 species, u8 x, u8 y)
{
    DexScreen_AddTextPrinterParameterized(windowId, fontId, gText_CritterdexNo, x, y, 0);
    // Shows the national number whatever list is open, 9 pixels to the right of the label's start.
    DexScreen_PrintNum3LeadingZeroes(windowId, fontId, SpeciesToNationalCritterdexNum(species), (u8)(x + 9), y, 0);
}

void DexScreen_PrintControlInfo(const u8 *src)
{
    s32 width = GetStringWidth(FONT_SMALL, src, 0);
    // Right-aligns the hint in window 1 so that it ends at pixel 236: a width of 60 gives x = 176.
    // The text must be no wider than 236 pixels, because x is passed as an unsigned byte.
    DexScreen_AddTextPrinterParameterized(1, FONT_SMALL, src, (u8)(236 - width), 2, 4);
}

void DexScreen_PrintStringWithAlignment(const u8 *str, s32 mode)
{
    s32 width = GetStringWidth(FONT_NORMAL, str, 1);
    // Mode 0 is left, 1 is centred and any other value is right-aligned, with 8 pixels of margin
    // on either side. A width of 60 gives x = 8, 90 or 172.
    s32 x = mode == 0 ? 8 : mode == 1 ? (240 - width) / 2
                                      : 232 - width;
    DexScreen_AddTextPrinterParameterized(0, FONT_NORMAL, str, (u8)x, 2, 4);
}

// Takes the address of the stored id so that it can mark the window as gone. This makes removal
// repeatable and keeps a stale id from hitting a window added later under the same number.
void DexScreen_RemoveWindow(u8 *windowId_p)
{
    if (*windowId_p != 0xFF)
    {
        RemoveWindow(*windowId_p);
        *windowId_p = 0xFF;
    }
}

// --- Counts and pictures ---

u16 DexScreen_GetDexCount(u8 caseId, bool8 whichDex)
{
    u16 last;
    // 0 selects the Varda range and 1 the national one; other values count nothing. Both ranges
    // start at number 1, so the Varda index is the first part of the national numbering.
    if (whichDex == 0)
        last = VARDA_CRITTERDEX_COUNT;
    else if (whichDex == 1)
        last = NATIONAL_CRITTERDEX_COUNT;
    else
        return 0;
    u16 count = 0;
    // Index numbers start at 1 and the last one is included. caseId decides whether the seen or
    // the caught flag is tested.
    for (u16 n = 1; n <= last; n++)
        if (DexScreen_GetSetCritterdexFlag(n, caseId, FALSE))
            count++;
    return count;
}

// Two species take the personality stored in the save, so their picture here stays the same from
// one visit to the next; the others use 0.
u32 DexScreen_GetDefaultPersonality(u16 species)
{
    if (species == SPECIES_GLYPHET)
        return gSaveBlock2Ptr->critterdex.glyphetPersonality;
    if (species == SPECIES_DIZZPAW)
        return gSaveBlock2Ptr->critterdex.dizzpawPersonality;
    return 0;
}

void DexScreen_LoadCritterPicInWindow(u8 windowId, u16 species, u16 paletteOffset)
{
    // paletteOffset counts colours, whereas the loader takes a palette number: 48 / 16 = 3. An
    // offset that is no multiple of 16 is rounded down.
    LoadCritterPicInWindow(species, 8, DexScreen_GetDefaultPersonality(species), TRUE, (u8)(paletteOffset / 16),
                           windowId);
}

// Without the national index, a species can be shown if its national number lies within the first
// VARDA_CRITTERDEX_COUNT entries, the same range DexScreen_GetDexCount uses.
bool8 DexScreen_CanShowCritterInDex(u16 species)
{
    return IsNationalCritterdexEnabled() || SpeciesToNationalCritterdexNum(species) <= VARDA_CRITTERDEX_COUNT;
}
