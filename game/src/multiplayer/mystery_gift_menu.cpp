// The mystery gift screen: set-up and header, the dialog routines, the result
// messages of an exchange, and the task that looks at, tosses, receives and
// sends the saved wonder card or news.
#include "multiplayer/mystery_gift_menu.h"

#include <cstring>

#include "constants/characters.h"
#include "critter/critterdex_lists.h"
#include "critter/move_relearner.h"
#include "frontend/title_screen.h"
#include "gfx/font.h"
#include "gfx/gpu_regs.h"
#include "gfx/list_menu.h"
#include "gfx/menu.h"
#include "gfx/palette.h"
#include "gfx/scanline_effect.h"
#include "gfx/sprite.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "gfx/text_boxes.h"
#include "gfx/text_printer.h"
#include "gfx/text_window.h"
#include "link/link.h"
#include "link/wireless.h"
#include "multiplayer/cardscan_screen.h"
#include "multiplayer/mystery_gift.h"
#include "multiplayer/mystery_gift_client.h"
#include "multiplayer/mystery_gift_server.h"
#include "multiplayer/mystery_gift_view.h"
#include "multiplayer/union_room.h"
#include "multiplayer/wonder_news.h"
#include "pc_addr.h"
#include "script/event_data.h"
#include "script/help_system.h"
#include "system/heap.h"
#include "system/launcher_modes.h"
#include "system/main.h"
#include "system/save.h"
#include "system/save_blocks.h"
#include "system/sound.h"
#include "vnt/io_reg.h"

PC_ASSET_DATA(BgTemplate, sBGTemplates, 4);
// InitWindows is passed no count, so the array has one entry more than there are windows, leaving
// room for an end marker.
PC_ASSET_DATA(WindowTemplate, sMainWindows, MG_MAIN_WINDOWS + 1);
PC_ASSET_DATA(WindowTemplate, sWindowTemplate_YesNoMsg_Wide, 1);
PC_ASSET_DATA(WindowTemplate, sWindowTemplate_YesNoMsg, 1);
PC_ASSET_DATA(WindowTemplate, sWindowTemplate_GiftSelect, 1);
PC_ASSET_DATA(WindowTemplate, sWindowTemplate_ThreeOptions, 1);
PC_ASSET_DATA(WindowTemplate, sWindowTemplate_TwoOptions, 1);
PC_ASSET_DATA(WindowTemplate, sWindowTemplate_OneOption, 1);
PC_ASSET_DATA(u8, sTextboxBorder_Gfx, MG_BORDER_GFX_CAPACITY);
PC_ASSET_DATA(u16, sTextboxBorder_Pal, 16);
PC_ASSET_DATA(u8, sTextColors_TopMenu, 3);
PC_ASSET_DATA(u8, sMG_MessageTextColors, 3);

// The text list is expanded with this macro, giving one definition per text; every text gets the
// same capacity.
#define MG_TEXT_DATA(name) PC_ASSET_DATA(u8, name, MG_TEXT_CAPACITY);
MYSTERY_GIFT_TEXTS(MG_TEXT_DATA)
#undef MG_TEXT_DATA

#define TILEMAP_BUFFER_SIZE 0x800
#define USER_FRAME_TILE 10
#define USER_FRAME_PALETTE 14
#define STD_FRAME_TILE 1
#define STD_FRAME_PALETTE 15
#define MENU_BASE_BLOCK 0x155
#define FIRST_FREE_BASE_BLOCK 411
#define HEADER_HINT_RIGHT 222
#define DOWN_ARROW_X 208
#define DOWN_ARROW_Y 20
#define MUS_MYSTERY_GIFT 329
#define MUS_OBTAIN_ITEM 258
#define SUCCESS_MESSAGE_FRAMES 240
#define MESSAGE_HOLD_FRAMES 120
#define DISPCNT_OBJ_1D_MAP 0x0040
#define DISPCNT_OBJ_ON 0x1000
#define DISPCNT_WIN0_ON 0x2000
#define DISPCNT_WIN1_ON 0x4000
#define TEXT_SKIP_DRAW 0   // the whole text at once
#define MENU_MAIN 0
#define MENU_SOURCE 1

bool8 gGiftIsFromCardscan;
// Animation state of the down arrow, shared by ShowDownArrow and HideDownArrow so that both act on
// the same arrow.
static u8 sDownArrowCounter;
static u8 sDownArrowYIndex;

// --- Lists ---

static ListMenuItem sListMenuItems_CardsOrNews[3] = {
    {PcAddrOf(gText_WonderCards), 0},
    {PcAddrOf(gText_WonderNews), 1},
    {PcAddrOf(gText_Exit3), LIST_CANCEL},
};
PC_GAME_RECORD(sListMenuItems_CardsOrNews);

static ListMenuItem sListMenuItems_WirelessOrFriend[3] = {
    {PcAddrOf(gText_WirelessCommunication), 0},
    {PcAddrOf(gText_Friend2), 1},
    {PcAddrOf(gZovuVuzevizText_Cancel), LIST_CANCEL},
};
PC_GAME_RECORD(sListMenuItems_WirelessOrFriend);

// The ids mean the same in all the receive, send and toss lists, so Task_MysteryGift handles every
// variant with one switch.
static ListMenuItem sListMenuItems_ReceiveSendToss[4] = {
    {PcAddrOf(gText_Receive), 0},
    {PcAddrOf(gText_Send), 1},
    {PcAddrOf(gText_Toss), 2},
    {PcAddrOf(gZovuVuzevizText_Cancel), LIST_CANCEL},
};
PC_GAME_RECORD(sListMenuItems_ReceiveSendToss);

// Toss keeps id 2 although it stands in the second row; the id, not the row, is what the caller
// gets.
static ListMenuItem sListMenuItems_ReceiveToss[3] = {
    {PcAddrOf(gText_Receive), 0},
    {PcAddrOf(gText_Toss), 2},
    {PcAddrOf(gZovuVuzevizText_Cancel), LIST_CANCEL},
};
PC_GAME_RECORD(sListMenuItems_ReceiveToss);

static ListMenuItem sListMenuItems_ReceiveSend[3] = {
    {PcAddrOf(gText_Receive), 0},
    {PcAddrOf(gText_Send), 1},
    {PcAddrOf(gZovuVuzevizText_Cancel), LIST_CANCEL},
};
PC_GAME_RECORD(sListMenuItems_ReceiveSend);

static ListMenuItem sListMenuItems_Receive[2] = {
    {PcAddrOf(gText_Receive), 0},
    {PcAddrOf(gZovuVuzevizText_Cancel), LIST_CANCEL},
};
PC_GAME_RECORD(sListMenuItems_Receive);

// Showing as many rows as there are items means the list never scrolls. The template holds the
// address of the items, not a copy, so they have to outlive the list; the static arrays above do.
static ListMenuTemplate ListTemplate(const ListMenuItem *items, u16 count)
{
    ListMenuTemplate t{};
    t.items = PcAddrOf(items);
    t.totalItems = count;
    t.maxShowed = count;
    t.header_X = 0;
    t.item_X = 8;
    t.cursor_X = 0;
    t.upText_Y = 1;
    t.cursorPal = 2;
    t.fillValue = 1;
    t.cursorShadowPal = 3;
    t.lettersSpacing = 0;
    t.itemVerticalPadding = 0;
    t.scrollMultiple = 0;
    t.fontId = FONT_NORMAL;
    t.cursorKind = 0;
    return t;
}

// --- Screen ---

void VBlankCB_MysteryGiftCardscan(void)
{
    ProcessSpriteCopyRequests();
    LoadOam();
    TransferPlttBuffer();
}

// The order matters: tasks may move or create sprites, the animation step then updates them, and
// the OAM buffer is built last from the result. VBlankCB_MysteryGiftCardscan uploads it.
void CB2_MysteryGiftCardscan(void)
{
    RunTasks();
    RunTextPrinters();
    AnimateSprites();
    BuildOamBuffer();
}

// Runs one step per call, driven by gMain.state, which must be 0 on the first call. The fourth
// call returns TRUE and puts the state back to 0 for whatever runs next.
bool32 HandleMysteryGiftOrCardscanSetup(bool32 isCardscan)
{
    switch (gMain.state)
    {
    case 0:
        // No vertical blank callback may run while sprites, palettes and backgrounds are being
        // reset; step 3 installs the new one.
        SetVBlankCallback(nullptr);
        ResetPaletteFade();
        ResetSpriteData();
        FreeAllSpritePalettes();
        ResetTasks();
        ScanlineEffect_Stop();
        ResetBgsAndClearDma3BusyFlags(FALSE);
        InitBgsFromTemplates(0, sBGTemplates, 4);
        for (u8 bg = 0; bg < 4; bg++)
        {
            ChangeBgX(bg, 0, BG_COORD_SET);
            ChangeBgY(bg, 0, BG_COORD_SET);
        }
        // Each buffer holds a 32 by 32 tilemap at 2 bytes an entry, 2048 bytes. The screen owns
        // them until MainCB_FreeAllBuffersAndReturnToInitTitleScreen frees them.
        for (int bg = 3; bg >= 0; bg--)
            SetBgTilemapBuffer((u8)bg, AllocZeroed(TILEMAP_BUFFER_SIZE));
        // Two frames are loaded side by side: the player's chosen one for menus and the standard
        // one for messages. The palette argument counts colours, so palette 14 is passed as 224.
        LoadUserWindowGfxByFrameOnBg(0, (u8)gSaveBlock2Ptr->optionsWindowFrameType, USER_FRAME_TILE,
                                     USER_FRAME_PALETTE * 16);
        LoadStdWindowGfxOnBg(0, STD_FRAME_TILE, STD_FRAME_PALETTE * 16);
        DecompressAndLoadBgGfxUsingHeap(3, sTextboxBorder_Gfx, 0, 0, 0);
        InitWindows(sMainWindows);
        DeactivateAllTextPrinters();
        // Hardware windows and blending left on by the previous screen would mask or tint this
        // one.
        ClearGpuRegBits(REG_OFFSET_DISPCNT, DISPCNT_WIN0_ON | DISPCNT_WIN1_ON);
        SetGpuReg(REG_OFFSET_BLDCNT, 0);
        SetGpuReg(REG_OFFSET_BLDALPHA, 0);
        SetGpuReg(REG_OFFSET_BLDY, 0);
        gMain.state++;
        break;
    case 1:
        LoadPalette(sTextboxBorder_Pal, 0, sizeof(sTextboxBorder_Pal));
        // Colour offset 208 is the start of palette 13, and 32 bytes are its 16 colours.
        LoadPalette(GetTextWindowPalette(2), 13 * 16, 32);
        // Backgrounds 0 to 2 start blank; background 3 is filled by the checkerboard instead.
        for (u8 bg = 0; bg < 3; bg++)
            FillBgTilemapBufferRect(bg, 0, 0, 0, 32, 32, 0);
        MG_DrawCheckerboardPattern(3);
        PrintMysteryGiftOrCardscanTopMenu((bool8)isCardscan, FALSE);
        gMain.state++;
        break;
    case 2:
        // Copied only after the previous step has drawn everything into the buffers, the header's
        // tilemap included.
        for (u8 bg = 0; bg < 4; bg++)
            CopyBgTilemapBufferToVram(bg);
        gMain.state++;
        break;
    case 3:
        ShowBg(0);
        ShowBg(3);
        SetGpuRegBits(REG_OFFSET_DISPCNT, DISPCNT_OBJ_ON | DISPCNT_OBJ_1D_MAP);
        PlayBGM(MUS_MYSTERY_GIFT);
        // From here on the sprite and palette buffers are uploaded, so this waits until the set-up
        // has filled them.
        SetVBlankCallback(VBlankCB_MysteryGiftCardscan);
        EnableInterrupts(INTR_FLAG_VBLANK | INTR_FLAG_VCOUNT | INTR_FLAG_TIMER3 | INTR_FLAG_SERIAL);
        gMain.state = 0;
        return TRUE;
    }
    return FALSE;
}

// Runs as the main callback on every frame until set-up is finished, then replaces itself before
// creating the task that drives the screen.
void CB2_InitMysteryGift(void)
{
    if (HandleMysteryGiftOrCardscanSetup(FALSE))
    {
        SetMainCallback2(CB2_MysteryGiftCardscan);
        gGiftIsFromCardscan = FALSE;
        CreateMysteryGiftTask();
    }
}

void CB2_InitCardscan(void)
{
    if (HandleMysteryGiftOrCardscanSetup(TRUE))
    {
        SetMainCallback2(CB2_MysteryGiftCardscan);
        gGiftIsFromCardscan = TRUE;
        CreateCardscanTask();
    }
}

void MainCB_FreeAllBuffersAndReturnToInitTitleScreen(void)
{
    gGiftIsFromCardscan = FALSE;
    FreeAllWindowBuffers();
    for (u8 bg = 0; bg < 4; bg++)
    {
        // The pointer has to be fetched before the background lets go of it, or the buffer could
        // no longer be freed.
        void *tilemap = GetBgTilemapBuffer(bg);
        UnsetBgTilemapBuffer(bg);
        if (tilemap != nullptr)
            Free(tilemap);
    }
    // The launcher may take over the exit; the title screen is then not started, but all buffers
    // are already released.
    if (PcLauncherExitMysteryGift())
        return;
    SetMainCallback2(CB2_InitTitleScreen);
}

u16 GetMysteryGiftBaseBlock(void)
{
    return FIRST_FREE_BASE_BLOCK;
}

// --- Header ---

void PrintMysteryGiftOrCardscanTopMenu(bool8 isCardscan, bool32 useCancel)
{
    FillWindowPixelBuffer(MG_WIN_HEADER, 0);
    if (!isCardscan)
    {
        const u8 *hint = useCancel ? gText_PickOKCancel : gText_PickOKExit;
        AddTextPrinterParameterized4(MG_WIN_HEADER, FONT_NORMAL, 2, 2, 0, 0, sTextColors_TopMenu, TEXT_SKIP_DRAW,
                                     gText_MysteryGift2);
        // Right-aligns the hint: a width of 100 pixels gives x = 122 and ends at 222. A hint wider
        // than 222 would give a negative x, which the cast to u8 would wrap to the right, so it is
        // clamped to 0.
        s32 x = HEADER_HINT_RIGHT - GetStringWidth(FONT_SMALL, hint, 0);
        AddTextPrinterParameterized4(MG_WIN_HEADER, FONT_SMALL, (u8)(x < 0 ? 0 : x), 2, 0, 0, sTextColors_TopMenu,
                                     TEXT_SKIP_DRAW, hint);
    }
    else
    {
        AddTextPrinterParameterized4(MG_WIN_HEADER, FONT_NORMAL, 4, 1, 0, 0, sTextColors_TopMenu, TEXT_SKIP_DRAW,
                                     gJPText_MysteryGift);
        AddTextPrinterParameterized4(MG_WIN_HEADER, FONT_SMALL, 120, 1, 0, 0, sTextColors_TopMenu, TEXT_SKIP_DRAW,
                                     gJPText_DecideStop);
    }
    // Only the pixels go to VRAM here. The tilemap is put in the background's buffer and is
    // uploaded by the following set-up step.
    CopyWindowToVram(MG_WIN_HEADER, COPYWIN_GFX);
    PutWindowTilemap(MG_WIN_HEADER);
}

// Rows 0 and 1, behind the header, get tile 3. Below them the parity of row plus column picks the
// tile: row 2, column 0 is even and gets tile 1, column 1 is odd and gets tile 2. Row 19 is the
// last one visible on the screen.
void MG_DrawCheckerboardPattern(u32 bg)
{
    FillBgTilemapBufferRect((u8)bg, 3, 0, 0, 32, 2, 0);
    for (u8 row = 2; row < 20; row++)
        for (u8 col = 0; col < 32; col++)
            FillBgTilemapBufferRect((u8)bg, ((row + col) & 1) ? 2 : 1, col, row, 1, 1, 0);
}

// --- Dialog routines ---

void MG_DrawTextBorder(u8 windowId)
{
    DrawTextBorderOuter(windowId, STD_FRAME_TILE, STD_FRAME_PALETTE);
}

// The expanded text goes through gStringVar4, overwriting what was there. Names set with
// CopyLinkPlayerName must be in place before the call, as placeholders are resolved now and not
// while the text is shown.
void AddTextPrinterToWindow1(const u8 *text)
{
    StringExpandPlaceholdersN(gStringVar4, sizeof(gStringVar4), text);
    FillWindowPixelBuffer(MG_WIN_MESSAGE, PIXEL_FILL(1));
    AddTextPrinterParameterized4(MG_WIN_MESSAGE, FONT_NORMAL, 0, 2, 0, 2, sMG_MessageTextColors, TEXT_SKIP_DRAW,
                                 gStringVar4);
    MG_DrawTextBorder(MG_WIN_MESSAGE);
    PutWindowTilemap(MG_WIN_MESSAGE);
    CopyWindowToVram(MG_WIN_MESSAGE, COPYWIN_FULL);
}

// Copying the map alone is enough to hide the window; its pixels may stay in VRAM because no map
// entry refers to them any more.
void ClearTextWindow(void)
{
    rbox_fill_rectangle(MG_WIN_MESSAGE);
    ClearWindowTilemap(MG_WIN_MESSAGE);
    CopyWindowToVram(MG_WIN_MESSAGE, COPYWIN_MAP);
}

void ShowDownArrow(void)
{
    DrawDownArrow(MG_WIN_MESSAGE, DOWN_ARROW_X, DOWN_ARROW_Y, 1, FALSE, &sDownArrowCounter, &sDownArrowYIndex);
}

void HideDownArrow(void)
{
    DrawDownArrow(MG_WIN_MESSAGE, DOWN_ARROW_X, DOWN_ARROW_Y, 1, TRUE, &sDownArrowCounter, &sDownArrowYIndex);
}

// Keeps the arrow hidden until A or B is pressed, then shows it on the following call and returns
// TRUE with the state back at 0.
bool32 HideDownArrowAndWaitButton(u8 *textState)
{
    switch (*textState)
    {
    case 0:
        HideDownArrow();
        if (gMain.newKeys & (A_BUTTON | B_BUTTON))
            (*textState)++;
        break;
    case 1:
        ShowDownArrow();
        *textState = 0;
        return TRUE;
    }
    return FALSE;
}

// Keeping the top two rows preserves the header while everything below it on background 0 goes, 30
// rows in that case.
void ClearScreenInBg0(bool32 ignoreTopTwoRows)
{
    u8 top = ignoreTopTwoRows ? 2 : 0;
    FillBgTilemapBufferRect(0, 0, 0, top, 32, (u8)(32 - top), 0);
    CopyBgTilemapBufferToVram(0);
}

// textState must be 0 on the first call and is 0 again when TRUE is returned, so one byte can
// serve one routine after another. The text is read on the first call only; with null the window
// is left as it is, but a key press is still awaited.
bool32 PrintMysteryGiftMenuMessage(u8 *textState, const u8 *text)
{
    switch (*textState)
    {
    case 0:
        if (text != nullptr)
            AddTextPrinterToWindow1(text);
        (*textState)++;
        break;
    case 1:
        ShowDownArrow();
        if (gMain.newKeys & (A_BUTTON | B_BUTTON))
            (*textState)++;
        break;
    case 2:
        HideDownArrow();
        ClearTextWindow();
        *textState = 0;
        return TRUE;
    }
    return FALSE;
}

// The counter doubles as the state: 0 means the text is not drawn yet. It goes up on every call,
// so TRUE comes on the 121st, about two seconds at 60 frames a second. No key shortens the wait.
bool32 PrintStringAndWait2Seconds(u8 *counter, const u8 *text)
{
    if (*counter == 0)
        AddTextPrinterToWindow1(text);
    if (++(*counter) > MESSAGE_HOLD_FRAMES)
    {
        *counter = 0;
        ClearTextWindow();
        return TRUE;
    }
    return FALSE;
}

// The three-entry window: as wide as its widest entry needs.
static WindowTemplate ThreeOptionWindow(const ListMenuItem *items)
{
    s32 widest = 0;
    for (int i = 0; i < 3; i++)
    {
        // Labels are stored as addresses and have to be turned back into pointers; a null label
        // counts as width 0.
        const u8 *label = static_cast<const u8 *>(PcPtrAt(items[i].label));
        s32 width = label != nullptr ? GetStringWidth(FONT_NORMAL, label, 0) : 0;
        if (width > widest)
            widest = width;
    }
    // Half the window's width in tiles, without the extra 2. For a widest label of 100 pixels this
    // is 109 / 16 = 6, so the window starts at column 8 and is 14 tiles or 112 pixels wide, which
    // holds the 8 pixel indent plus the label.
    s32 w = (widest + 9) / 16;
    // At 14 the window starts at column 0 and covers all 30 columns; a larger value would make the
    // left edge negative and wrap it in the u8.
    if (w > 14)
        w = 14;
    WindowTemplate t{};
    t.bg = 0;
    t.tilemapLeft = (u8)(14 - w);
    t.tilemapTop = 5;
    t.width = (u8)(2 * w + 2);
    t.height = 5;
    t.paletteNum = USER_FRAME_PALETTE;
    t.baseBlock = MENU_BASE_BLOCK;
    return t;
}

// Polled once a frame. Returns the id of the chosen entry, LIST_CANCEL, or LIST_NOTHING_CHOSEN
// while the player is still deciding. The templates are rebuilt on each call, so whichMenu must
// not change while the list is open.
s32 MysteryGift_HandleThreeOptionMenu(u8 *textState, u16 *windowId, bool8 whichMenu)
{
    (void)textState;
    (void)windowId;
    const ListMenuItem *items = whichMenu == MENU_MAIN ? sListMenuItems_CardsOrNews : sListMenuItems_WirelessOrFriend;
    WindowTemplate window = ThreeOptionWindow(items);
    ListMenuTemplate list = ListTemplate(items, 3);
    // The list clears and removes its window once an entry is chosen.
    return (s32)DoMysteryGiftListMenu(&window, &list, 1, USER_FRAME_TILE, USER_FRAME_PALETTE * 16);
}

// Polled until it returns something other than MENU_NOTHING_CHOSEN: 0 for yes, 1 for no,
// MENU_B_PRESSED for B. The caller must leave textState and windowId alone in between, as they are
// the only record of the open message window.
s8 DoMysteryGiftYesNo(u8 *textState, u16 *windowId, bool8 yesNoBoxPlacement, const u8 *text)
{
    switch (*textState)
    {
    case 0:
    {
        StringExpandPlaceholdersN(gStringVar4, sizeof(gStringVar4), text);
        const WindowTemplate *t = yesNoBoxPlacement ? sWindowTemplate_YesNoMsg_Wide : sWindowTemplate_YesNoMsg;
        *windowId = AddWindow(t);
        // Without a free window the state stays 0, so the next call tries again.
        if (*windowId == WINDOW_NONE)
            return MENU_NOTHING_CHOSEN;
        FillWindowPixelBuffer((u8)*windowId, PIXEL_FILL(1));
        AddTextPrinterParameterized4((u8)*windowId, FONT_NORMAL, 0, 2, 0, 2, sMG_MessageTextColors, TEXT_SKIP_DRAW,
                                     gStringVar4);
        MG_DrawTextBorder((u8)*windowId);
        CopyWindowToVram((u8)*windowId, COPYWIN_GFX);
        PutWindowTilemap((u8)*windowId);
        (*textState)++;
        break;
    }
    case 1:
    {
        WindowTemplate box{};
        box.bg = 0;
        // Columns 23 to 28 leave the last column for the frame's right edge. The top row follows
        // the message window: 15 for the wide placement, 9 for the other.
        box.tilemapLeft = 23;
        box.tilemapTop = yesNoBoxPlacement ? 15 : 9;
        box.width = 6;
        box.height = 4;
        box.paletteNum = USER_FRAME_PALETTE;
        box.baseBlock = MENU_BASE_BLOCK;
        CreateYesNoMenu(&box, FONT_NORMAL, 0, 2, USER_FRAME_TILE, USER_FRAME_PALETTE, 0);
        (*textState)++;
        break;
    }
    case 2:
    {
        s8 input = Menu_ProcessInputNoWrapClearOnChoose();
        if (input == MENU_NOTHING_CHOSEN)
            break;
        *textState = 0;
        // The choice box is cleared by the input routine on choosing; the message window was added
        // here and has to be removed here, or each question would use up one more window.
        if (*windowId != WINDOW_NONE)
        {
            ClearWindowTilemap((u8)*windowId);
            CopyWindowToVram((u8)*windowId, COPYWIN_MAP);
            RemoveWindow((u8)*windowId);
        }
        return input;
    }
    // An unexpected state counts as a refusal, which is the answer that changes nothing for the
    // callers that toss a card.
    default:
        *textState = 0;
        return MENU_B_PRESSED;
    }
    return MENU_NOTHING_CHOSEN;
}

// Works like DoMysteryGiftYesNo, with a list in place of the yes/no box. cannotToss also selects
// the question's wording, because the caller sets it exactly when the gift is news.
s32 HandleMysteryGiftListMenu(u8 *textState, u16 *windowId, bool8 cannotToss, bool8 cannotSend)
{
    switch (*textState)
    {
    case 0:
        *windowId = AddWindow(sWindowTemplate_GiftSelect);
        if (*windowId == WINDOW_NONE)
            return LIST_NOTHING_CHOSEN;
        FillWindowPixelBuffer((u8)*windowId, PIXEL_FILL(1));
        AddTextPrinterParameterized4((u8)*windowId, FONT_NORMAL, 0, 2, 0, 2, sMG_MessageTextColors, TEXT_SKIP_DRAW,
                                     cannotToss ? gText_WhatToDoWithNews : gText_WhatToDoWithCards);
        MG_DrawTextBorder((u8)*windowId);
        CopyWindowToVram((u8)*windowId, COPYWIN_GFX);
        PutWindowTilemap((u8)*windowId);
        (*textState)++;
        break;
    case 1:
    {
        const ListMenuItem *items;
        const WindowTemplate *window;
        u16 count;
        // The window names do not count the cancel row. A card that may not be sent gets Receive,
        // Toss and Cancel: three rows in the two-option window.
        if (!cannotToss && !cannotSend)
            items = sListMenuItems_ReceiveSendToss, count = 4, window = sWindowTemplate_ThreeOptions;
        else if (!cannotToss)
            items = sListMenuItems_ReceiveToss, count = 3, window = sWindowTemplate_TwoOptions;
        else if (!cannotSend)
            items = sListMenuItems_ReceiveSend, count = 3, window = sWindowTemplate_TwoOptions;
        else
            items = sListMenuItems_Receive, count = 2, window = sWindowTemplate_OneOption;
        ListMenuTemplate list = ListTemplate(items, count);
        s32 response = (s32)DoMysteryGiftListMenu(window, &list, 1, USER_FRAME_TILE, USER_FRAME_PALETTE * 16);
        if (response == LIST_NOTHING_CHOSEN)
            break;
        *textState = 0;
        // Reached only once an entry is chosen; until then the question stays up behind the list.
        if (*windowId != WINDOW_NONE)
        {
            ClearWindowTilemap((u8)*windowId);
            CopyWindowToVram((u8)*windowId, COPYWIN_MAP);
            RemoveWindow((u8)*windowId);
        }
        return response;
    }
    }
    return LIST_NOTHING_CHOSEN;
}

// Goes through one state per call. The notice is drawn one call before the save starts, so it can
// be on screen while TrySavingData holds up the frame. State 3 is the only one that waits for the
// player.
bool32 SaveOnMysteryGiftMenu(u8 *state)
{
    switch (*state)
    {
    case 0:
        AddTextPrinterToWindow1(gText_DataWillBeSaved);
        (*state)++;
        break;
    case 1:
        TrySavingData(SAVE_NORMAL);
        (*state)++;
        break;
    case 2:
        AddTextPrinterToWindow1(gText_SaveCompletedPressA);
        (*state)++;
        break;
    case 3:
        if (gMain.newKeys & (A_BUTTON | B_BUTTON))
            (*state)++;
        break;
    case 4:
        *state = 0;
        ClearTextWindow();
        return TRUE;
    }
    return FALSE;
}

// Needs no key press: it ends when both the timer and the fanfare are done, whichever takes
// longer. The timer is cleared on the first call, so its old content does not matter, but the
// caller must not use it for anything else until TRUE is returned.
bool32 PrintSuccessMessage(u8 *state, const u8 *text, u16 *timer)
{
    switch (*state)
    {
    case 0:
        if (text != nullptr)
            AddTextPrinterToWindow1(text);
        PlayFanfare(MUS_OBTAIN_ITEM);
        *timer = 0;
        (*state)++;
        break;
    case 1:
        // Counts calls, moving on at the 241st, which is about four seconds at 60 frames a second.
        if (++(*timer) > SUCCESS_MESSAGE_FRAMES)
            (*state)++;
        break;
    case 2:
        if (IsFanfareTaskInactive())
        {
            *state = 0;
            ClearTextWindow();
            return TRUE;
        }
        break;
    }
    return FALSE;
}

// --- Result messages ---

static u8 *ClientMsgOf(const MysteryGiftTaskData *data)
{
    // The task stores an address, which is 0 when the buffer could not be allocated, so callers
    // check the result for null.
    return static_cast<u8 *>(PcPtrAt(data->clientMsg));
}

static const u8 *ClientMessageText(u8 *clientMsg)
{
    if (clientMsg == nullptr)
        return gText_CommunicationError;
    // The text came over the link and may lack an end mark; forcing one into the last byte keeps
    // the printer inside the buffer. This writes to the caller's buffer.
    clientMsg[MG_CLIENT_MSG_SIZE - 1] = EOS;
    return clientMsg;
}

// successMsg is set on every path and does more than pick a sound: Task_MysteryGift saves the game
// only when it is TRUE. Ids without a text of their own fall back on the message the client
// delivered and count as no success.
static const u8 *ClientResult(bool32 *successMsg, bool8 isWonderNews, bool8 sourceIsFriend, u32 msgId,
                              u8 *clientMsg)
{
    *successMsg = FALSE;
    switch (msgId)
    {
    case CLI_MSG_NOTHING_SENT:
        return gText_NothingSentOver;
    case CLI_MSG_RECORD_UPLOADED:
        return gText_RecordUploadedViaWireless;
    case CLI_MSG_CARD_RECEIVED:
        *successMsg = TRUE;
        return sourceIsFriend ? gText_WonderCardReceivedFrom : gText_WonderCardReceived;
    case CLI_MSG_NEWS_RECEIVED:
        *successMsg = TRUE;
        return sourceIsFriend ? gText_WonderNewsReceivedFrom : gText_WonderNewsReceived;
    case CLI_MSG_STAMP_RECEIVED:
        *successMsg = TRUE;
        return gText_NewStampReceived;
    case CLI_MSG_HAD_CARD:
        return gText_AlreadyHadCard;
    case CLI_MSG_HAD_STAMP:
        return gText_AlreadyHadStamp;
    case CLI_MSG_HAD_NEWS:
        return gText_AlreadyHadNews;
    case CLI_MSG_NO_ROOM_STAMPS:
        return gText_NoMoreRoomForStamps;
    case CLI_MSG_COMM_CANCELED:
        return gText_CommunicationCanceled;
    case CLI_MSG_CANT_ACCEPT:
        return isWonderNews ? gText_CantAcceptNewsFromTrainer : gText_CantAcceptCardFromTrainer;
    case CLI_MSG_COMM_ERROR:
        return gText_CommunicationError;
    case CLI_MSG_TRAINER_RECEIVED:
        *successMsg = TRUE;
        return gText_NewTrainerReceived;
    case CLI_MSG_BUFFER_SUCCESS:
        *successMsg = TRUE;
        return ClientMessageText(clientMsg);
    default:
        return ClientMessageText(clientMsg);
    }
}

// Passes no client message, so the ids that would show one give the communication error text
// instead, although CLI_MSG_BUFFER_SUCCESS still reports success.
const u8 *GetClientResultMessage(bool32 *successMsg, bool8 isWonderNews, bool8 sourceIsFriend, u32 msgId)
{
    return ClientResult(successMsg, isWonderNews, sourceIsFriend, msgId, nullptr);
}

// Only a sent card or sent news counts as success; the other results, sent stamps and gifts
// included, are shown as plain messages that wait for a key. Unknown ids read as a communication
// error.
const u8 *GetServerResultMessage(bool32 *successMsg, u16 sourceIsFriend, u32 msgId)
{
    (void)sourceIsFriend;
    *successMsg = FALSE;
    switch (msgId)
    {
    case SVR_MSG_NOTHING_SENT:
        return gText_NothingSentOver;
    case SVR_MSG_RECORD_UPLOADED:
        return gText_RecordUploadedViaWireless;
    case SVR_MSG_CARD_SENT:
        *successMsg = TRUE;
        return gText_WonderCardSentTo;
    case SVR_MSG_NEWS_SENT:
        *successMsg = TRUE;
        return gText_WonderNewsSentTo;
    case SVR_MSG_STAMP_SENT:
        return gText_StampSentTo;
    case SVR_MSG_HAS_CARD:
        return gText_OtherTrainerHasCard;
    case SVR_MSG_HAS_STAMP:
        return gText_OtherTrainerHasStamp;
    case SVR_MSG_HAS_NEWS:
        return gText_OtherTrainerHasNews;
    case SVR_MSG_NO_ROOM_STAMPS:
        return gText_NoMoreRoomForStamps;
    case SVR_MSG_CLIENT_CANCELED:
        return gText_OtherTrainerCanceled;
    case SVR_MSG_CANT_SEND_GIFT_1:
    case SVR_MSG_CANT_SEND_GIFT_2:
        return gText_CantSendGiftToTrainer;
    case SVR_MSG_GIFT_SENT_1:
    case SVR_MSG_GIFT_SENT_2:
        return gText_GiftSentTo;
    default:
        return gText_CommunicationError;
    }
}

// The routine is chosen anew on each call from msgId, so the id must stay the same until TRUE is
// returned; the two routines use the numbers in state differently.
bool32 PrintServerResultMessage(u8 *state, u16 *timer, bool8 sourceIsFriend, u32 msgId)
{
    bool32 success;
    const u8 *text = GetServerResultMessage(&success, sourceIsFriend, msgId);
    if (success)
        return PrintSuccessMessage(state, text, timer);
    return PrintMysteryGiftMenuMessage(state, text);
}

// --- Saved gift and its view ---

static bool32 ValidateCardOrNews(bool8 isWonderNews)
{
    return isWonderNews ? (bool32)ValidateSavedWonderNews() : (bool32)ValidateSavedWonderCard();
}

// Sets up the view on the first call and then polls its entry routine. Any result other than 0
// ends the loading, after which the view stays open until ExitWonderCardOrNews.
static bool32 HandleLoadWonderCardOrNews(u8 *state, bool8 isWonderNews)
{
    switch (*state)
    {
    case 0:
        if (isWonderNews)
            WonderNews_Init(GetSavedWonderNews());
        else
            WonderCard_Init(GetSavedWonderCard(), GetSavedWonderCardMetadata());
        (*state)++;
        break;
    case 1:
    {
        s32 result = isWonderNews ? WonderNews_Enter() : WonderCard_Enter();
        if (result != 0)
        {
            *state = 0;
            return TRUE;
        }
        break;
    }
    }
    return FALSE;
}

// The view is destroyed only when its exit routine reports that it is done. After TRUE the view is
// gone, so the caller has to leave its state at once and not call this again.
static bool32 ExitWonderCardOrNews(bool8 isWonderNews, bool32 useCancel)
{
    s32 result = isWonderNews ? WonderNews_Exit(useCancel) : WonderCard_Exit(useCancel);
    if (result == 0)
        return FALSE;
    if (isWonderNews)
        WonderNews_Destroy();
    else
        WonderCard_Destroy();
    return TRUE;
}

static bool32 IsSendingAllowed(bool8 isWonderNews)
{
    return isWonderNews ? IsSendingSavedWonderNewsAllowed() : IsSendingSavedWonderCardAllowed();
}

// --- Task ---

MysteryGiftTaskData *GetMysteryGiftTaskData(u8 taskId)
{
    // The record lies directly in the task's data words, so a field added to it must not make it
    // outgrow them.
    static_assert(sizeof(MysteryGiftTaskData) <= sizeof(gTasks[0].data));
    return reinterpret_cast<MysteryGiftTaskData *>(gTasks[taskId].data);
}

void CreateMysteryGiftTask(void)
{
    u8 taskId = CreateTask(Task_MysteryGift, 0);
    if (taskId == TASK_NONE)
        return;
    MysteryGiftTaskData *data = GetMysteryGiftTaskData(taskId);
    // Task slots are reused, and every dialog routine relies on textState starting at 0.
    memset(data, 0, sizeof(*data));
    // A failed allocation is tolerated: the address stays 0 and the results then show the
    // communication error text.
    void *msg = AllocZeroed(MG_CLIENT_MSG_SIZE);
    data->clientMsg = msg != nullptr ? PcAddrOf(msg) : 0;
}

// Redraws the header too, because the source prompt may have left the hint with the cancel
// wording.
static void ToMainMenu(MysteryGiftTaskData *data)
{
    data->state = MG_STATE_TO_MAIN_MENU;
    PrintMysteryGiftOrCardscanTopMenu(FALSE, FALSE);
}

// Clears what the placeholders refer to, so a name from an earlier exchange cannot turn up in the
// next one's texts.
static void EmptyStringVars(void)
{
    gStringVar1[0] = EOS;
    gStringVar2[0] = EOS;
    gStringVar3[0] = EOS;
}

static void CopyLinkPlayerName(u32 player)
{
    // The whole name field is copied and its last byte forced to an end mark, as the name came
    // from the other side and may fill the field.
    memcpy(gStringVar1, gLinkPlayers[player].name, sizeof(gLinkPlayers[player].name));
    gStringVar1[sizeof(gLinkPlayers[player].name) - 1] = EOS;
}

// Handles one state per frame. The fields textState and var are shared by the dialog routines:
// each routine leaves textState at 0 when it finishes, and var serves in turn as window id, timer
// and result of the link code.
void Task_MysteryGift(u8 taskId)
{
    MysteryGiftTaskData *data = GetMysteryGiftTaskData(taskId);
    u32 activity = data->isWonderNews ? ACTIVITY_WONDER_NEWS : ACTIVITY_WONDER_CARD;
    switch (data->state)
    {
    case MG_STATE_TO_MAIN_MENU:
        data->state = MG_STATE_MAIN_MENU;
        break;
    case MG_STATE_MAIN_MENU:
    {
        s32 choice = MysteryGift_HandleThreeOptionMenu(&data->textState, &data->var, MENU_MAIN);
        if (choice == 0 || choice == 1)
        {
            data->isWonderNews = choice == 1;
            // A saved gift that passes its check is shown first; without one the player is led to
            // the source prompt.
            data->state = ValidateCardOrNews(data->isWonderNews) ? MG_STATE_LOAD_GIFT : MG_STATE_DONT_HAVE_ANY;
        }
        else if (choice == LIST_CANCEL)
        {
            data->state = MG_STATE_EXIT;
        }
        break;
    }
    case MG_STATE_DONT_HAVE_ANY:
        if (PrintMysteryGiftMenuMessage(&data->textState, data->isWonderNews ? gText_DontHaveNewsNewOneInput
                                                                             : gText_DontHaveCardNewOneInput))
        {
            PrintMysteryGiftOrCardscanTopMenu(FALSE, TRUE);
            data->state = MG_STATE_SOURCE_PROMPT;
        }
        break;
    case MG_STATE_SOURCE_PROMPT:
        // Drawn in a state of its own so that the text is printed once and not on every frame the
        // list is polled.
        AddTextPrinterToWindow1(data->isWonderNews ? gText_WhereShouldNewsBeAccessed : gText_WhereShouldCardBeAccessed);
        data->state = MG_STATE_SOURCE_PROMPT_INPUT;
        break;
    case MG_STATE_SOURCE_PROMPT_INPUT:
    {
        s32 choice = MysteryGift_HandleThreeOptionMenu(&data->textState, &data->var, MENU_SOURCE);
        if (choice == 0 || choice == 1)
        {
            data->sourceIsFriend = choice == 1;
            ClearTextWindow();
            data->state = MG_STATE_CLIENT_LINK_START;
        }
        else if (choice == LIST_CANCEL)
        {
            ClearTextWindow();
            // Cancelling goes back to where the player came from: the saved gift if there is one,
            // the main menu otherwise.
            if (ValidateCardOrNews(data->isWonderNews))
                data->state = MG_STATE_LOAD_GIFT;
            else
                ToMainMenu(data);
        }
        break;
    }
    case MG_STATE_CLIENT_LINK_START:
        EmptyStringVars();
        if (data->sourceIsFriend)
            CreateTask_LinkMysteryGiftWithFriend(activity);
        else
            CreateTask_LinkMysteryGiftOverWireless(activity);
        data->state = MG_STATE_CLIENT_LINK_WAIT;
        break;
    case MG_STATE_CLIENT_LINK_WAIT:
        // Two outcomes end the wait: the players' data has arrived, or the link-up reports
        // failure. Both first wipe background 0 below the header, and failure leads back to the
        // source prompt.
        if (gReceivedRemoteLinkPlayers)
        {
            ClearScreenInBg0(TRUE);
            MysteryGiftClient_Create(data->isWonderNews);
            data->state = MG_STATE_CLIENT_COMMUNICATING;
        }
        else if (gSpecialVar_Result == LINKUP_FAILED)
        {
            ClearScreenInBg0(TRUE);
            data->state = MG_STATE_SOURCE_PROMPT;
        }
        break;
    case MG_STATE_CLIENT_COMMUNICATING:
        // Client messages and questions return through this state, since they take over or clear
        // the message window and the text must be drawn again.
        AddTextPrinterToWindow1(gText_Communicating);
        data->state = MG_STATE_CLIENT_LINK;
        break;
    case MG_STATE_CLIENT_LINK:
        switch (MysteryGiftClient_Run(&data->var))
        {
        case CLI_RET_END:
            Wlx_SetCloseLinkCallback();
            // The id has to be saved now, because var becomes the success message's timer later.
            data->msgId = (u8)data->var;
            data->state = MG_STATE_CLIENT_LINK_END;
            break;
        case CLI_RET_COPY_MSG:
        {
            u8 *msg = ClientMsgOf(data);
            // Copied before the client advances, since the result is shown only after the link has
            // been closed.
            if (msg != nullptr)
                memcpy(msg, MysteryGiftClient_GetMsg(), MG_CLIENT_MSG_SIZE);
            MysteryGiftClient_AdvanceState();
            break;
        }
        case CLI_RET_PRINT_MSG:
            // The client is not advanced here. It stays at this step until the message has been
            // dismissed, and the same holds for the two questions below.
            data->state = MG_STATE_CLIENT_MESSAGE;
            break;
        case CLI_RET_YES_NO:
            data->state = MG_STATE_CLIENT_YES_NO;
            break;
        case CLI_RET_ASK_TOSS:
            CopyLinkPlayerName(0);
            data->state = MG_STATE_CLIENT_ASK_TOSS;
            break;
        }
        break;
    case MG_STATE_CLIENT_YES_NO:
    {
        s8 input = DoMysteryGiftYesNo(&data->textState, &data->var, FALSE, MysteryGiftClient_GetMsg());
        if (input == MENU_NOTHING_CHOSEN)
            break;
        // The client gets 0 for yes and 1 for anything else, so B counts as no.
        MysteryGiftClient_SetParam(input == 0 ? 0 : 1);
        MysteryGiftClient_AdvanceState();
        data->state = MG_STATE_CLIENT_COMMUNICATING;
        break;
    }
    case MG_STATE_CLIENT_MESSAGE:
        if (PrintMysteryGiftMenuMessage(&data->textState, MysteryGiftClient_GetMsg()))
        {
            MysteryGiftClient_AdvanceState();
            data->state = MG_STATE_CLIENT_COMMUNICATING;
        }
        break;
    case MG_STATE_CLIENT_ASK_TOSS:
    {
        s8 input = DoMysteryGiftYesNo(&data->textState, &data->var, FALSE, gText_ThrowAwayWonderCard);
        if (input == MENU_NOTHING_CHOSEN)
            break;
        // Agreeing to lose a card whose gift was not collected leads to a second question; the
        // client hears nothing until that one is answered.
        if (input == 0 && IsSavedWonderCardGiftNotReceived())
        {
            data->state = MG_STATE_CLIENT_ASK_TOSS_UNRECEIVED;
            break;
        }
        MysteryGiftClient_SetParam(input == 0 ? 0 : 1);
        MysteryGiftClient_AdvanceState();
        data->state = MG_STATE_CLIENT_COMMUNICATING;
        break;
    }
    case MG_STATE_CLIENT_ASK_TOSS_UNRECEIVED:
    {
        s8 input = DoMysteryGiftYesNo(&data->textState, &data->var, FALSE, gText_HaventReceivedCardsGift);
        if (input == MENU_NOTHING_CHOSEN)
            break;
        MysteryGiftClient_SetParam(input == 0 ? 0 : 1);
        MysteryGiftClient_AdvanceState();
        data->state = MG_STATE_CLIENT_COMMUNICATING;
        break;
    }
    case MG_STATE_CLIENT_LINK_END:
        // The result waits for the link to be fully closed, and the status indicator stays up
        // until then.
        if (IsLinkWlxTaskFinished())
        {
            DestroyWirelessStatusIndicatorSprite();
            data->state = MG_STATE_CLIENT_COMM_COMPLETED;
        }
        break;
    case MG_STATE_CLIENT_COMM_COMPLETED:
        if (PrintStringAndWait2Seconds(&data->textState, gText_CommunicationCompleted))
        {
            // For a gift from a friend, player 0 is the sender, whose name the "received from"
            // texts need. It has to be in gStringVar1 before the result is printed.
            if (data->sourceIsFriend)
                CopyLinkPlayerName(0);
            data->state = MG_STATE_CLIENT_RESULT_MSG;
        }
        break;
    case MG_STATE_CLIENT_RESULT_MSG:
    {
        bool32 success;
        // Evaluated again on every frame until the message is done; msgId does not change
        // meanwhile, so text and routine stay the same.
        const u8 *text = ClientResult(&success, data->isWonderNews, data->sourceIsFriend, data->msgId,
                                      ClientMsgOf(data));
        bool32 done = success ? PrintSuccessMessage(&data->textState, text, &data->var)
                              : PrintMysteryGiftMenuMessage(&data->textState, text);
        if (!done)
            break;
        // Set before the save state runs. The value tells news from a friend (1) from news
        // received over wireless (2); sending news uses 3.
        if (data->msgId == CLI_MSG_NEWS_RECEIVED)
            WonderNews_SetReward(data->sourceIsFriend ? 1 : 2);
        if (success)
            data->state = MG_STATE_SAVE_LOAD_GIFT;
        else
            ToMainMenu(data);
        break;
    }
    case MG_STATE_SAVE_LOAD_GIFT:
        if (SaveOnMysteryGiftMenu(&data->textState))
            ToMainMenu(data);
        break;
    case MG_STATE_LOAD_GIFT:
        if (HandleLoadWonderCardOrNews(&data->textState, data->isWonderNews))
            data->state = MG_STATE_HANDLE_GIFT_INPUT;
        break;
    case MG_STATE_HANDLE_GIFT_INPUT:
        // The news view interprets the keys itself, while for a card A and B are read directly.
        if (data->isWonderNews)
        {
            switch (WonderNews_GetInput(gMain.newKeys))
            {
            case NEWS_INPUT_A:
                // The scroll arrows have to go while the list is open; cancelling the list puts
                // them back.
                WonderNews_RemoveScrollIndicatorArrowPair();
                data->state = MG_STATE_HANDLE_GIFT_SELECT;
                break;
            case NEWS_INPUT_B:
                data->state = MG_STATE_GIFT_INPUT_EXIT;
                break;
            }
        }
        else if (gMain.newKeys & B_BUTTON)
        {
            data->state = MG_STATE_GIFT_INPUT_EXIT;
        }
        else if (gMain.newKeys & A_BUTTON)
        {
            data->state = MG_STATE_HANDLE_GIFT_SELECT;
        }
        break;
    case MG_STATE_HANDLE_GIFT_SELECT:
    {
        // isWonderNews is passed as cannotToss, so choice 2 can only come from a wonder card.
        s32 choice = HandleMysteryGiftListMenu(&data->textState, &data->var, data->isWonderNews,
                                               !IsSendingAllowed(data->isWonderNews));
        switch (choice)
        {
        case 0:
            data->state = MG_STATE_RECEIVE;
            break;
        case 1:
            data->state = MG_STATE_SEND;
            break;
        case 2:
            data->state = MG_STATE_ASK_TOSS;
            break;
        case LIST_CANCEL:
            if (data->isWonderNews)
                WonderNews_AddScrollIndicatorArrowPair();
            data->state = MG_STATE_HANDLE_GIFT_INPUT;
            break;
        }
        break;
    }
    case MG_STATE_ASK_TOSS:
    {
        s8 input = DoMysteryGiftYesNo(&data->textState, &data->var, TRUE, gText_IfThrowAwayCardEventWontHappen);
        // Yes goes through a second question when the card's gift was never collected. No and B
        // reopen the list, not the bare view.
        if (input == 0)
            data->state = IsSavedWonderCardGiftNotReceived() ? MG_STATE_ASK_TOSS_UNRECEIVED : MG_STATE_TOSS;
        else if (input == 1 || input == MENU_B_PRESSED)
            data->state = MG_STATE_HANDLE_GIFT_SELECT;
        break;
    }
    case MG_STATE_ASK_TOSS_UNRECEIVED:
    {
        s8 input = DoMysteryGiftYesNo(&data->textState, &data->var, TRUE, gText_HaventReceivedGiftOkayToDiscard);
        if (input == 0)
            data->state = MG_STATE_TOSS;
        else if (input == 1 || input == MENU_B_PRESSED)
            data->state = MG_STATE_HANDLE_GIFT_SELECT;
        break;
    }
    case MG_STATE_TOSS:
        // The view closes before the data is erased, because it was set up with the saved card
        // itself. Only the card is cleared, as news cannot reach this state; the save then makes
        // the loss permanent.
        if (ExitWonderCardOrNews(data->isWonderNews, TRUE))
        {
            ClearSavedWonderCardAndRelated();
            data->state = MG_STATE_TOSS_SAVE;
        }
        break;
    case MG_STATE_TOSS_SAVE:
        if (SaveOnMysteryGiftMenu(&data->textState))
            data->state = MG_STATE_TOSSED;
        break;
    case MG_STATE_TOSSED:
        if (PrintMysteryGiftMenuMessage(&data->textState, gText_WonderCardThrownAway))
            ToMainMenu(data);
        break;
    case MG_STATE_GIFT_INPUT_EXIT:
        // Unlike the other exits this one passes FALSE for useCancel, since it leads to the main
        // menu and not to another prompt.
        if (ExitWonderCardOrNews(data->isWonderNews, FALSE))
            data->state = MG_STATE_TO_MAIN_MENU;
        break;
    case MG_STATE_RECEIVE:
        if (ExitWonderCardOrNews(data->isWonderNews, TRUE))
            data->state = MG_STATE_SOURCE_PROMPT;
        break;
    case MG_STATE_SEND:
        if (ExitWonderCardOrNews(data->isWonderNews, TRUE))
        {
            CreateTask_SendMysteryGift(activity);
            // Sending always goes to a friend; the result state checks this flag before giving the
            // reward for news.
            data->sourceIsFriend = TRUE;
            data->state = MG_STATE_SERVER_LINK_WAIT;
        }
        break;
    case MG_STATE_SERVER_LINK_WAIT:
        if (gReceivedRemoteLinkPlayers)
        {
            ClearScreenInBg0(TRUE);
            data->state = MG_STATE_SERVER_LINK_START;
        }
        else if (gSpecialVar_Result == LINKUP_FAILED)
        {
            ClearScreenInBg0(TRUE);
            // The view was destroyed before linking, so a failed link-up has to load the gift
            // again.
            data->state = MG_STATE_LOAD_GIFT;
        }
        break;
    case MG_STATE_SERVER_LINK_START:
        EmptyStringVars();
        if (data->isWonderNews)
        {
            AddTextPrinterToWindow1(gText_SendingWonderNews);
            MysterGiftServer_CreateForNews();
        }
        else
        {
            AddTextPrinterToWindow1(gText_SendingWonderCard);
            MysterGiftServer_CreateForCard();
        }
        data->state = MG_STATE_SERVER_LINK;
        break;
    case MG_STATE_SERVER_LINK:
        // Any other return value keeps this state, and the server goes on with its next step in
        // the next frame.
        if (MysterGiftServer_Run(&data->var) == SVR_RET_END)
        {
            // As on the receiving side, the id is kept apart because var is about to serve as a
            // timer.
            data->msgId = (u8)data->var;
            data->state = MG_STATE_SERVER_LINK_END;
        }
        break;
    case MG_STATE_SERVER_LINK_END:
        Wlx_SetCloseLinkCallback();
        // Here the other player is number 1; the "sent to" texts take the name from gStringVar1.
        CopyLinkPlayerName(1);
        data->state = MG_STATE_SERVER_LINK_END_WAIT;
        break;
    case MG_STATE_SERVER_LINK_END_WAIT:
        if (IsLinkWlxTaskFinished())
        {
            DestroyWirelessStatusIndicatorSprite();
            data->state = MG_STATE_SERVER_RESULT_MSG;
        }
        break;
    case MG_STATE_SERVER_RESULT_MSG:
        if (PrintServerResultMessage(&data->textState, &data->var, data->sourceIsFriend, data->msgId))
        {
            // Sent news brings a reward, which has to be saved. Every other result returns to the
            // main menu without saving.
            if (data->sourceIsFriend && data->msgId == SVR_MSG_NEWS_SENT)
            {
                WonderNews_SetReward(3);
                data->state = MG_STATE_SAVE_LOAD_GIFT;
            }
            else
            {
                ToMainMenu(data);
            }
        }
        break;
    case MG_STATE_EXIT:
    {
        CloseLink();
        HelpSystem_Enable();
        // The buffer's address lives in the task's data, so it must be freed before the task is
        // destroyed. Windows and tilemaps are left to the callback set below.
        void *msg = PcPtrAt(data->clientMsg);
        if (msg != nullptr)
            Free(msg);
        DestroyTask(taskId);
        SetMainCallback2(MainCB_FreeAllBuffersAndReturnToInitTitleScreen);
        break;
    }
    // An unknown state restarts at the main menu, so the task cannot get stuck.
    default:
        data->state = MG_STATE_TO_MAIN_MENU;
        break;
    }
}
