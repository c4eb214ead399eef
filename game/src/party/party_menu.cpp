// The party menu: the request record and its one entry, the working records
// of an opening, the set-up one step per state, the closing paths and the
// accessors other subsystems read after it closes.
#include "party/party_menu.h"

#include <cstring>

#include "battle/battle_main.h"
#include "battle/battle_setup.h"
#include "critter/move_relearner.h"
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
#include "gfx/text_boxes.h"
#include "gfx/text_printer.h"
#include "gfx/text_window.h"
#include "field/field_effect.h"
#include "gfx/window.h"
#include "overworld/overworld.h"
#include "party/critter_icons.h"
#include "party/party_menu_battle.h"
#include "party/party_menu_battle_entry.h"
#include "party/party_menu_boxes.h"
#include "party/party_menu_input.h"
#include "party/party_menu_messages.h"
#include "party/party_menu_sprites.h"
#include "script/help_system.h"
#include "script/script_menu.h"
#include "system/bios.h"
#include "system/decompress.h"
#include "system/heap.h"
#include "system/main.h"
#include "vnt/io_reg.h"

// Opens the party screen, keeps it running and closes it again. InitPartyMenu stores the request
// in gPartyMenu and in a heap record, then CB2_InitPartyMenu drives ShowPartyMenu through
// gMain.state until StartRunning hands the screen to CB2_UpdatePartyMenu and the caller's task. On
// the way out a task waits for the fade, sets the next callback and calls FreePartyPointers. That
// releases the heap blocks but leaves gPartyMenu alone, so the chosen slot and the menu type can
// still be read after closing. A failed allocation during set-up leaves by the same fade and
// release.
PC_ASSET_DATA(u16, sTMHMMoves, NUM_MACHINE_ITEMS);
PC_ASSET_DATA(BgTemplate, sPartyMenuBgTemplates, 3);
PC_ASSET_DATA(u32, gPartyMenuBg_Gfx, PARTY_BG_GFX_WORDS);
PC_ASSET_DATA(u32, gPartyMenuBg_Tilemap, PARTY_BG_TILEMAP_WORDS);
PC_ASSET_DATA(u32, gPartyMenuBg_Pal, PARTY_BG_PAL_WORDS);
// One group of coordinates per slot, ordered by layout and then by slot; InitPartyMenuBoxes works
// out the index.
PC_ASSET_DATA(u8, sPartyMenuSpriteCoords, PM_LAYOUT_COUNT *PARTY_SIZE *PARTY_SPRITE_COORDS_PER_SLOT);
// Two records of PARTY_BOX_RECT_BYTES each, the left column's first and the right column's second.
PC_ASSET_DATA(u8, sPartyBoxInfoRectsData, 2 * PARTY_BOX_RECT_BYTES);
PC_ASSET_DATA(WindowTemplate, sConfirmButtonWindowTemplate, 1);
PC_ASSET_DATA(WindowTemplate, sMultiCancelButtonWindowTemplate, 1);
PC_ASSET_DATA(WindowTemplate, sCancelButtonWindowTemplate, 1);
PC_ASSET_DATA(u8, gText_PartyMenu_OK, PARTY_TEXT_CAPACITY);

// --- Prompt texts ---

PC_ASSET_DATA(u8, gText_ChooseCritter, PARTY_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_ChooseCritterCancel, PARTY_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_ChooseCritterConfirm, PARTY_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_MoveToWhere, PARTY_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_TeachWhichCritter, PARTY_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_UseOnWhichCritter, PARTY_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_GiveToWhichCritter, PARTY_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_NothingToCut, PARTY_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_CantSurfHere, PARTY_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_AlreadySurfing, PARTY_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_CurrentIsTooFast, PARTY_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_EnjoyCycling, PARTY_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_InUseAlready_PM, PARTY_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_CantUseHere, PARTY_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_NoCritterForBattle, PARTY_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_ChooseCritter2, PARTY_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_NotEnoughHp, PARTY_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_ThreeCrtrAreNeeded, PARTY_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_TwoCritterAreNeeded, PARTY_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_CritterCantBeSame, PARTY_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_NoIdenticalHoldItems, PARTY_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_DoWhatWithCritter, PARTY_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_RestoreWhichMove, PARTY_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_BoostPp, PARTY_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_DoWhatWithItem, PARTY_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_DoWhatWithMail, PARTY_TEXT_CAPACITY);

// The position in this list is the message id, so entries must keep the order of the PM_MSG ids.
// An entry left out would shift those after it and leave a null pointer at the end.
const u8 *const sActionStringTable[PM_MSG_COUNT] = {
    gText_ChooseCritter,
    gText_ChooseCritterCancel,
    gText_ChooseCritterConfirm,
    gText_MoveToWhere,
    gText_TeachWhichCritter,
    gText_UseOnWhichCritter,
    gText_GiveToWhichCritter,
    gText_NothingToCut,
    gText_CantSurfHere,
    gText_AlreadySurfing,
    gText_CurrentIsTooFast,
    gText_EnjoyCycling,
    gText_InUseAlready_PM,
    gText_CantUseHere,
    gText_NoCritterForBattle,
    gText_ChooseCritter2,
    gText_NotEnoughHp,
    gText_ThreeCrtrAreNeeded,
    gText_TwoCritterAreNeeded,
    gText_CritterCantBeSame,
    gText_NoIdenticalHoldItems,
    gString_Dummy,
    gText_DoWhatWithCritter,
    gText_RestoreWhichMove,
    gText_BoostPp,
    gText_DoWhatWithItem,
    gText_DoWhatWithMail,
};

// --- Box rectangles ---

// Built over the rectangles of the game data each time the boxes are set up.
PartyMenuBoxInfoRects sPartyBoxInfoRects[2];

static void BuildPartyBoxInfoRects(void)
{
    const PartyBoxBlitFunc blits[2] = {BlitBitmapToPartyWindow_LeftColumn, BlitBitmapToPartyWindow_RightColumn};
    for (u8 column = 0; column < 2; column++)
    {
        const u8 *data = &sPartyBoxInfoRectsData[column * PARTY_BOX_RECT_BYTES];
        PartyMenuBoxInfoRects *rects = &sPartyBoxInfoRects[column];
        rects->blitFunc = blits[column];
        // Points into the asset data and copies nothing; bytes 24 to 27 of the same record are
        // also unpacked below as the description text's rectangle.
        rects->dimensions = data;
        rects->descTextLeft = data[24];
        rects->descTextTop = data[25];
        rects->descTextWidth = data[26];
        rects->descTextHeight = data[27];
    }
}

// --- State ---

PartyMenu gPartyMenu;
// This pointer and the three below own heap blocks while the menu is open. Null means not
// allocated, which lets FreePartyPointers run after a set-up that stopped half-way.
PartyMenuInternal *sPartyMenuInternal;
PartyMenuBox *sPartyMenuBoxes;
u8 *sPartyBgGfxTilemap;
u8 *sPartyBgTilemapBuffer;
bool8 gPartyMenuUseExitCallback;
u8 gSelectedCritterPartyId;
u8 gSelectedOrderFromParty[SELECTED_ORDER_COUNT];
u8 gBattlePartyCurrentOrder[SELECTED_ORDER_COUNT];
PartyItemUseFunc gItemUseCB;

#define FADE_DELAY (-2)
#define PALETTES_ALL_MASK 0xFFFFFFFF
#define PARTY_DISPCNT 0x1040   // objects on, one-dimensional object tiles
#define MULTI_BATTLE_FLAGS 0x4B
#define PRINT_AT_ONCE (-1)
#define BUTTON_WIDTH 48
#define CANCEL_TEXT_OFFSET 3
#define SHOWCASE_BLANK_TILE 14
#define BALL_CONFIRM_X 191
#define BALL_CONFIRM_Y 136
#define BALL_SMALL_CANCEL_Y 152
#define BALL_CANCEL_X 198
#define BALL_CANCEL_Y 148

static bool8 ShowPartyMenu(void);

// --- Entry ---

void InitPartyMenu(u8 menuType, u8 layout, u8 partyAction, bool8 keepCursorPos, u8 messageId, TaskFunc task,
                   MainCallback exitCallback)
{
    // Drops the working pointers without freeing them, so an earlier menu must have gone through
    // FreePartyPointers before a new one is opened.
    ResetPartyMenu();
    sPartyMenuInternal = (PartyMenuInternal *)Alloc(sizeof(PartyMenuInternal));
    // Nothing has been stored in gPartyMenu yet at this point, so it still describes the previous
    // opening.
    if (sPartyMenuInternal == nullptr)
    {
        SetMainCallback2(exitCallback);
        return;
    }
    gPartyMenu.exitCallback = exitCallback;
    gPartyMenu.action = partyAction;
    gPartyMenu.menuType = menuType & 0xF;
    sPartyMenuInternal->task = task;
    // Null means leaving through gPartyMenu.exitCallback. When this one is set,
    // Task_ClosePartyMenuAndSetCB2 goes there instead.
    sPartyMenuInternal->exitCallback = nullptr;
    sPartyMenuInternal->chooseMultiple = (menuType == PM_TYPE_PICK_FOR_BATTLE);
    sPartyMenuInternal->lastSelectedSlot = 0;
    sPartyMenuInternal->messageId = messageId;
    // PM_LAYOUT_KEEP keeps the layout of the previous opening; other values are cut to 0 to 3.
    if (layout != PM_LAYOUT_KEEP)
        gPartyMenu.layout = layout & 3;
    for (u8 &windowId : sPartyMenuInternal->windowId)
        windowId = WINDOW_NONE;
    for (s16 &word : sPartyMenuInternal->data)
        word = 0;
    // The old cursor is kept only if it is in range and its slot holds a creature. The range tests
    // come first because the slot then indexes gPlayerParty. A cursor left on slot 4 goes back to
    // 0 when that slot is now empty.
    if (!keepCursorPos || gPartyMenu.slotId < 0 || gPartyMenu.slotId >= PARTY_SIZE ||
        GetCritterData3(&gPlayerParty[gPartyMenu.slotId], CRITTER_FIELD_SPECIES, nullptr) == SPECIES_NONE)
        gPartyMenu.slotId = 0;
    gTextFlags.autoScroll = FALSE;
    CalculatePlayerPartyCount();
    SetMainCallback2(CB2_InitPartyMenu);
}

void CB2_PartyMenuFromStartMenu(void)
{
    InitPartyMenu(PM_TYPE_FIELD, PM_LAYOUT_SINGLE, PM_ACTION_CHOOSE, FALSE, PM_MSG_CHOOSE_CRITTER,
                  Task_HandleChooseCritterInput, CB2_ReturnToFieldWithOpenMenu);
}

void CB2_InitPartyMenu(void)
{
    // Without a link the whole set-up runs inside one call. With a link active the last test
    // breaks the loop after each step, so one step is done per frame. While link data is awaited,
    // ShowPartyMenu isn't called at all.
    while (TRUE)
    {
        if (MenuHelpers_ShouldWaitForLinkRecv() == TRUE || ShowPartyMenu() == TRUE ||
            MenuHelpers_IsLinkActive() == TRUE)
            break;
    }
}

void CB2_UpdatePartyMenu(void)
{
    // Tasks run before the sprites are animated and the OAM buffer is built, so what a task moves
    // shows in the same frame's buffer.
    RunTasks();
    AnimateSprites();
    BuildOamBuffer();
    DoScheduledBgTilemapCopiesToVram();
    UpdatePaletteFade();
}

void VBlankCB_PartyMenu(void)
{
    // Only copies what the main loop has prepared, as video memory is best written during V-blank.
    LoadOam();
    ProcessSpriteCopyRequests();
    TransferPlttBuffer();
}

// --- Set-up ---

static void StartRunning(void)
{
    // Used by the failure path too, which needs tasks and the palette fade to keep running until
    // its exit task is done.
    SetVBlankCallback(VBlankCB_PartyMenu);
    SetMainCallback2(CB2_UpdatePartyMenu);
}

// The failure path of the allocations: fade to black and leave through the
// exit callback. The palette transfer stopped at state 2 is let run again,
// or the fade would never end.
static void FailPartyMenuSetup(void)
{
    gPaletteFade.bufferTransferDisabled = FALSE;
    BeginNormalPaletteFade(PALETTES_ALL_MASK, FADE_DELAY, 0, 16, RGB_BLACK);
    // Releases whatever had been allocated before the failure, since null pointers are skipped
    // there.
    CreateTask(Task_ExitPartyMenu, 0);
    StartRunning();
}

static bool8 AllocPartyMenuBg(void)
{
    ResetAllBgsCoordinatesAndBgCntRegs();
    sPartyBgTilemapBuffer = (u8 *)Alloc(PARTY_BG_TILEMAP_SIZE);
    if (sPartyBgTilemapBuffer == nullptr)
        return FALSE;
    // The block comes uncleared from Alloc, and background 1 is scheduled to show it below, before
    // the real tilemap is unpacked.
    memset(sPartyBgTilemapBuffer, 0, PARTY_BG_TILEMAP_SIZE);
    ResetBgsAndClearDma3BusyFlags(0);
    InitBgsFromTemplates(0, sPartyMenuBgTemplates, 3);
    // Background 1 reads its map from this heap block, which therefore has to live until the menu
    // closes.
    SetBgTilemapBuffer(1, sPartyBgTilemapBuffer);
    ScheduleBgCopyTilemapToVram(1);
    SetGpuReg(REG_OFFSET_DISPCNT, PARTY_DISPCNT);
    SetGpuReg(REG_OFFSET_BLDCNT, 0);
    ShowBg(0);
    ShowBg(1);
    ShowBg(2);
    return TRUE;
}

// Copies palette row 3, colours 48 to 63, to row palNum: for palNum 4 it goes to colours 64 to 79.
// Both buffers take the unfaded colours, so they agree whatever fade was applied before.
void PartyPaletteBufferCopy(u8 palNum)
{
    u16 dest = (u16)((palNum & 0xF) * 16);
    memcpy(&gPlttBufferUnfaded[dest], &gPlttBufferUnfaded[3 * 16], PLTT_SIZE_4BPP);
    memcpy(&gPlttBufferFaded[dest], &gPlttBufferUnfaded[3 * 16], PLTT_SIZE_4BPP);
}

// On WAIT, ShowPartyMenu returns without advancing gMain.state, so the same state calls the loader
// again; FAILED leads to the failure path.
enum
{
    BG_GFX_DONE = 1,
    BG_GFX_WAIT = 0,
    BG_GFX_FAILED = 2,
};

// One loading step; the counter is the working record's data word 0.
static u8 AllocPartyMenuBgGfx(void)
{
    // A reference, so step++ writes to the record and the next call goes on from there.
    // ShowPartyMenu sets it to 0 in state 7.
    s16 &step = sPartyMenuInternal->data[0];
    switch (step)
    {
    case 0:
    {
        // The decompressed tiles are also the slot boxes' tile source: keep
        // them whole, at least one tile.
        u32 size = GetDecompressedDataSize(gPartyMenuBg_Gfx);
        // A size over the limit counts as 0: nothing is unpacked, and room becomes 32 bytes, one
        // blank tile thanks to AllocZeroed.
        if (size > PARTY_BG_GFX_MAX_BYTES)
            size = 0;
        u32 room = size < 32 ? 32 : size;
        sPartyBgGfxTilemap = (u8 *)AllocZeroed(room);
        if (sPartyBgGfxTilemap == nullptr)
            return BG_GFX_FAILED;
        PcLZ77UnComp(gPartyMenuBg_Gfx, sizeof(gPartyMenuBg_Gfx), sPartyBgGfxTilemap, size);
        LoadBgTiles(1, sPartyBgGfxTilemap, (u16)room, 0);
        step++;
        break;
    }
    case 1:
        // Stays on this step until the tile copy queued by step 0 has gone through.
        if (IsDma3ManagerBusyWithBgCopy())
            break;
        PcLZ77UnComp(gPartyMenuBg_Tilemap, sizeof(gPartyMenuBg_Tilemap), sPartyBgTilemapBuffer, PARTY_BG_TILEMAP_SIZE);
        step++;
        break;
    case 2:
        LoadCompressedPalette(gPartyMenuBg_Pal, 0, 11 * PLTT_SIZE_4BPP);
        // Keeps the colours as loaded, before steps 3 to 7 overwrite rows 4 to 8 with copies of
        // row 3.
        memcpy(sPartyMenuInternal->palBuffer, gPlttBufferUnfaded, PARTY_PAL_BUFFER_COLORS * sizeof(u16));
        step++;
        break;
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
        // Step 3 fills row 4 and step 7 fills row 8, one row per call.
        PartyPaletteBufferCopy((u8)(step + 1));
        step++;
        break;
    default:
        return BG_GFX_DONE;
    }
    return BG_GFX_WAIT;
}

static bool8 InitPartyMenuBoxes(u8 layout)
{
    sPartyMenuBoxes = (PartyMenuBox *)Alloc(sizeof(PartyMenuBox) * PARTY_SIZE);
    if (sPartyMenuBoxes == nullptr)
        return FALSE;
    BuildPartyBoxInfoRects();
    for (u8 i = 0; i < PARTY_SIZE; i++)
    {
        // Every slot starts as a right-column box; the lines after the loop move one or two of
        // them to the left column.
        sPartyMenuBoxes[i].infoRects = &sPartyBoxInfoRects[PARTY_BOX_RIGHT_COLUMN];
        // Skips PARTY_SIZE groups for each earlier layout, so slot 2 of layout 1 uses group
        // PARTY_SIZE + 2.
        sPartyMenuBoxes[i].spriteCoords =
            &sPartyMenuSpriteCoords[(layout * PARTY_SIZE + i) * PARTY_SPRITE_COORDS_PER_SLOT];
        // Slot i is expected to draw in window i, which is why the windows are set up in state 9,
        // ahead of the boxes.
        sPartyMenuBoxes[i].windowId = i;
        sPartyMenuBoxes[i].critterSpriteId = SPRITE_NONE;
        sPartyMenuBoxes[i].itemSpriteId = SPRITE_NONE;
        sPartyMenuBoxes[i].critterballSpriteId = SPRITE_NONE;
        sPartyMenuBoxes[i].statusSpriteId = SPRITE_NONE;
    }
    // Slot 0 is on the left in each layout. The showcase adds slot 3, and the other layouts except
    // the single one add slot 1.
    sPartyMenuBoxes[0].infoRects = &sPartyBoxInfoRects[PARTY_BOX_LEFT_COLUMN];
    if (layout == PM_LAYOUT_SHOWCASE)
        sPartyMenuBoxes[3].infoRects = &sPartyBoxInfoRects[PARTY_BOX_LEFT_COLUMN];
    else if (layout != PM_LAYOUT_SINGLE)
        sPartyMenuBoxes[1].infoRects = &sPartyBoxInfoRects[PARTY_BOX_LEFT_COLUMN];
    return TRUE;
}

static void CreateCancelConfirmCritterBallSprites(void)
{
    if (gPartyMenu.menuType == PM_TYPE_MULTI_SHOWCASE)
    {
        // The showcase has no buttons, so their place on background 1, 7 by 2 tiles from column 23
        // and row 17, is filled with a blank tile.
        FillBgTilemapBufferRect(1, SHOWCASE_BLANK_TILE, 23, 17, 7, 2, 1);
    }
    else if (sPartyMenuInternal->chooseMultiple)
    {
        // The mask keeps the low seven bits of the sprite id.
        sPartyMenuInternal->spriteIdConfirmCritterBall =
            CreateSmallCritterBallButtonSprite(BALL_CONFIRM_X, BALL_CONFIRM_Y) & 0x7F;
        DrawCancelConfirmButtons();
        sPartyMenuInternal->spriteIdCancelCritterBall =
            CreateSmallCritterBallButtonSprite(BALL_CONFIRM_X, BALL_SMALL_CANCEL_Y) & 0x7F;
    }
    else
    {
        sPartyMenuInternal->spriteIdCancelCritterBall = CreateCritterBallButtonSprite(BALL_CANCEL_X, BALL_CANCEL_Y) & 0x7F;
    }
    // Marks the slot under the cursor as selected from the start; InitPartyMenu has made sure that
    // slotId is a valid slot.
    AnimatePartySlot((u8)gPartyMenu.slotId, 1);
}

// A button's label, centred in its 48 pixels (moved right by offset).
static void PrintButtonText(u8 windowId, const u8 *text, u8 offset)
{
    // If the window couldn't be added, the button simply goes without its label.
    if (windowId == WINDOW_NONE)
        return;
    FillWindowPixelBuffer(windowId, PIXEL_FILL(0));
    s32 width = GetStringWidth(FONT_SMALL, text, 0);
    // A label 30 pixels wide starts at 9, or at 12 with the Cancel offset of 3. One wider than the
    // button starts at 0 and isn't pushed to a negative position.
    s32 x = width < BUTTON_WIDTH ? (BUTTON_WIDTH - width) / 2 : 0;
    AddTextPrinterParameterized3(windowId, FONT_SMALL, (u8)(x + offset), 1, &sFontColorTable[0], PRINT_AT_ONCE, text);
    PutWindowTilemap(windowId);
    CopyWindowToVram(windowId, COPYWIN_GFX);
}

static void CreateCancelConfirmWindows(bool8 chooseMultiple)
{
    const u8 *cancelText = gPartyMenu.menuType == PM_TYPE_TRADE_EXIT ? gOtherText_Exit : gZovuVuzevizText_Cancel;
    if (chooseMultiple)
    {
        PrintButtonText((u8)AddWindow(&sConfirmButtonWindowTemplate[0]), gText_PartyMenu_OK, 0);
        PrintButtonText((u8)AddWindow(&sMultiCancelButtonWindowTemplate[0]), cancelText, 0);
    }
    else
    {
        PrintButtonText((u8)AddWindow(&sCancelButtonWindowTemplate[0]), cancelText, CANCEL_TEXT_OFFSET);
    }
    // CopyWindowToVram sent only the label pixels. The map entries from PutWindowTilemap reach the
    // screen with this scheduled copy of background 0.
    ScheduleBgCopyTilemapToVram(0);
}

// One set-up step by gMain.state; TRUE once the screen runs.
static bool8 ShowPartyMenu(void)
{
    // A case that breaks moves on to the next state, and one that returns FALSE is run again. TRUE
    // tells CB2_InitPartyMenu to stop, after success or after a failure.
    switch (gMain.state)
    {
    case 0:
        SetVBlankHBlankCallbacksToNull();
        ResetVramOamAndBgCntRegs();
        ClearScheduledBgCopiesToVram();
        break;
    case 1:
        ScanlineEffect_Stop();
        break;
    case 2:
        ResetPaletteFade();
        // Holds back the palettes loaded from here on, so no half-built screen appears; state 22
        // lets them through again.
        gPaletteFade.bufferTransferDisabled = TRUE;
        break;
    case 3:
        ResetSpriteData();
        break;
    case 4:
        FreeAllSpritePalettes();
        break;
    case 5:
        // With a link active the tasks are left alone, since resetting them would also end those
        // that serve the link.
        if (!MenuHelpers_IsLinkActive())
            ResetTasks();
        break;
    case 6:
        SetPartyCrittersAllowedInMinigame();
        break;
    case 7:
        if (!AllocPartyMenuBg())
        {
            FailPartyMenuSetup();
            return TRUE;
        }
        // Data word 0 is about to become the loader's step counter.
        sPartyMenuInternal->data[0] = 0;
        break;
    case 8:
    {
        u8 result = AllocPartyMenuBgGfx();
        if (result == BG_GFX_FAILED)
        {
            FailPartyMenuSetup();
            return TRUE;
        }
        if (result != BG_GFX_DONE)
            return FALSE;
        break;
    }
    case 9:
        InitPartyMenuWindows(gPartyMenu.layout);
        break;
    case 10:
        if (!InitPartyMenuBoxes(gPartyMenu.layout))
        {
            FailPartyMenuSetup();
            return TRUE;
        }
        // The same word now counts slots for states 15 and 16; the loader left it at its last
        // step.
        sPartyMenuInternal->data[0] = 0;
        break;
    case 11:
        LoadHeldItemIcons();
        break;
    case 12:
        LoadPartyMenuCritterBallGfx();
        break;
    case 13:
        LoadPartyMenuAilmentGfx();
        break;
    case 14:
        LoadCritterIconPalettes();
        break;
    case 15:
    case 16:
    {
        s16 &slot = sPartyMenuInternal->data[0];
        // Handles one slot per call: state 15 goes through all slots for the sprites, then state
        // 16 goes through them again for the boxes.
        if (gMain.state == 15)
            CreatePartyCritterSprites((u8)slot);
        else
            RenderPartyMenuBox((u8)slot);
        if (++slot < PARTY_SIZE)
            return FALSE;
        // Back to 0 for the second pass, and after that for the menu's own task.
        slot = 0;
        break;
    }
    case 17:
        CreateCancelConfirmCritterBallSprites();
        break;
    case 18:
        if (gPartyMenu.menuType != PM_TYPE_MULTI_SHOWCASE)
            CreateCancelConfirmWindows(sPartyMenuInternal->chooseMultiple);
        break;
    case 19:
        SetHelpContext(PARTY_MENU_HELP_CONTEXT);
        break;
    case 20:
        // The task is only created here; it first runs from CB2_UpdatePartyMenu, when the boxes,
        // sprites and buttons all exist.
        CreateTask(sPartyMenuInternal->task, 0);
        DisplayPartyMenuStdMessage(sPartyMenuInternal->messageId);
        break;
    case 21:
        // Blackens the palettes while transfers are still off. State 22 begins the fade and only
        // then allows transfers, so the full colours don't flash up first.
        BlendPalettes(PALETTES_ALL_MASK, 16, RGB_BLACK);
        break;
    case 22:
        BeginNormalPaletteFade(PALETTES_ALL_MASK, FADE_DELAY, 16, 0, RGB_BLACK);
        gPaletteFade.bufferTransferDisabled = FALSE;
        break;
    default:
        StartRunning();
        return TRUE;
    }
    gMain.state++;
    return FALSE;
}

// --- Closing ---

void Task_ClosePartyMenu(u8 taskId)
{
    BeginNormalPaletteFade(PALETTES_ALL_MASK, FADE_DELAY, 0, 16, RGB_BLACK);
    // Reuses the calling task, so its input handling stops at once and can't react during the
    // fade.
    gTasks[taskId].func = Task_ClosePartyMenuAndSetCB2;
}

void Task_ClosePartyMenuAndSetCB2(u8 taskId)
{
    if (gPaletteFade.active)
        return;
    // Puts the battle order back before the next screen takes over, so that it finds the party in
    // field order.
    if (gPartyMenu.menuType == PM_TYPE_BATTLE)
        UpdatePartyToFieldOrder();
    // Chosen before FreePartyPointers, since the callback is stored in the record that is about to
    // be freed.
    if (sPartyMenuInternal != nullptr && sPartyMenuInternal->exitCallback != nullptr)
        SetMainCallback2(sPartyMenuInternal->exitCallback);
    else
        SetMainCallback2(gPartyMenu.exitCallback);
    FreePartyPointers();
    DestroyTask(taskId);
}

void ExitPartyMenu(void)
{
    BeginNormalPaletteFade(PALETTES_ALL_MASK, FADE_DELAY, 0, 16, RGB_BLACK);
    // Unlike Task_ClosePartyMenu this starts a task of its own, so a task that calls it keeps
    // running unless it ends itself.
    CreateTask(Task_ExitPartyMenu, 0);
}

void Task_ExitPartyMenu(u8 taskId)
{
    if (gPaletteFade.active)
        return;
    // A battle party goes back to its field order on every way out.
    if (gPartyMenu.menuType == PM_TYPE_BATTLE)
        UpdatePartyToFieldOrder();
    // Uses the caller's exit callback even if the working record holds another one.
    SetMainCallback2(gPartyMenu.exitCallback);
    FreePartyPointers();
    DestroyTask(taskId);
}

void FreePartyPointers(void)
{
    if (sPartyMenuInternal != nullptr)
        Free(sPartyMenuInternal);
    if (sPartyBgTilemapBuffer != nullptr)
        Free(sPartyBgTilemapBuffer);
    if (sPartyBgGfxTilemap != nullptr)
        Free(sPartyBgGfxTilemap);
    if (sPartyMenuBoxes != nullptr)
        Free(sPartyMenuBoxes);
    // Cleared, so a second call or a later opening frees nothing twice.
    ResetPartyMenu();
    FreeAllWindowBuffers();
}

void ResetPartyMenu(void)
{
    // Only forgets the blocks; calling this while they are still allocated would lose them.
    sPartyMenuInternal = nullptr;
    sPartyBgTilemapBuffer = nullptr;
    sPartyMenuBoxes = nullptr;
    sPartyBgGfxTilemap = nullptr;
}

// --- Accessors ---

u8 GetAilmentFromStatus(u32 status)
{
    // The first match wins, so the order of the tests sets the priority: a status of 0x48 has the
    // bits of the first two tests and gives 1. The third test takes any non-zero value in the low
    // three bits.
    if (status & 0x88)
        return 1;
    if (status & 0x40)
        return 2;
    if (status & 0x07)
        return 3;
    if (status & 0x20)
        return 4;
    if (status & 0x10)
        return 5;
    return 0;
}

u8 GetCursorSelectionCritterId(void)
{
    // gPartyMenu is not cleared on closing, so this still gives the last cursor slot afterwards.
    return (u8)gPartyMenu.slotId;
}

u8 GetPartyMenuType(void)
{
    return gPartyMenu.menuType;
}

bool8 IsMultiBattle(void)
{
    // All four bits, 0, 1, 3 and 6, have to be set: flags of 0x43 lack bit 3 and give FALSE.
    return (gBattleTypeFlags & MULTI_BATTLE_FLAGS) == MULTI_BATTLE_FLAGS;
}

void SwapPartyCritter(Critter *a, Critter *b)
{
    // Swaps the whole records through a copy on the stack, so pointers to a slot afterwards see
    // the other creature. Passing the same creature twice changes nothing.
    Critter temp = *a;
    *a = *b;
    *b = temp;
}

void GetCritterNickname(Critter *critter, u8 *dest)
{
    // The name is written to dest first and then finished in place, so dest needs room for the
    // name as stored.
    GetCritterData3(critter, CRITTER_FIELD_NICKNAME, dest);
    StringGet_Nickname(dest);
}

// --- Move checks ---

#include "critter/critter.h"

bool8 CritterKnowsMove(Critter *critter, u16 move)
{
    // Relies on the move fields having consecutive ids from CRITTER_FIELD_MOVE1. Empty slots are
    // compared as well, so asking for the empty-slot value finds one.
    for (s32 slot = 0; slot < MAX_CRITTER_MOVES; slot++)
        if (GetCritterData3(critter, CRITTER_FIELD_MOVE1 + slot, nullptr) == move)
            return TRUE;
    return FALSE;
}
