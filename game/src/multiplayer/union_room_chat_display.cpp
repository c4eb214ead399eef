// The union room chat screen: the display subtasks the chat starts in three
// slots (screen load, keyboard cursor, page menu, page slide, entry line,
// log, message windows with their yes/no menus) and the screen record.
#include "multiplayer/union_room_chat_display.h"

#include <cstring>

#include "constants/characters.h"
#include "gfx/font.h"
#include "gfx/gpu_regs.h"
#include "gfx/menu.h"
#include "gfx/palette.h"
#include "gfx/scanline_effect.h"
#include "gfx/string_util.h"
#include "gfx/text_boxes.h"
#include "gfx/text_printer.h"
#include "gfx/text_window.h"
#include "multiplayer/union_room_chat.h"
#include "multiplayer/union_room_chat_objects.h"
#include "system/heap.h"
#include "system/save_blocks.h"
#include "vnt/hardware.h"
#include "vnt/io_reg.h"
#include "constants/display.h"

// Drives the chat screen as small state machines that share one heap record, sDisplayWork.
// UnionRoomChat_TryAllocGraphicsWork builds the record, backgrounds and windows and queues the
// load subtask; UnionRoomChat_StartDisplaySubtask puts further ones into slots. Every
// UnionRoomChat_RunDisplaySubtasks call steps each active slot once, passing its state byte, and a
// callback returns TRUE while it has work left. Most callbacks draw and queue a VRAM copy in state
// 0, then wait until the DMA manager is idle. UnionRoomChat_FreeGraphicsWork tears everything
// down, after which the entry points do nothing.
PC_ASSET_DATA(BgTemplate, sUnionRoomChat_BgTemplates, 4);
PC_ASSET_DATA(WindowTemplate, sUnionRoomChat_WindowTemplates, 4);
PC_ASSET_DATA(MessageWindowSettings, sMessageWindowInfo_LeaderLeaves, 1);
PC_ASSET_DATA(u16, gUnionRoomChat_Panel_Pal, 32);
PC_ASSET_DATA(u32, gUnionRoomChat_Panel_Gfx, UR_CHAT_BG_GFX_WORDS);
PC_ASSET_DATA(u32, gUnionRoomChat_Panel_Tilemap, UR_CHAT_TILEMAP_WORDS);
PC_ASSET_DATA(u16, gUnionRoomChat_Bg_Pal, 16);
PC_ASSET_DATA(u32, gUnionRoomChat_Bg_Gfx, UR_CHAT_BG_GFX_WORDS);
PC_ASSET_DATA(u32, gUnionRoomChat_Bg_Tilemap, UR_CHAT_TILEMAP_WORDS);
PC_ASSET_DATA(u16, sUnionRoomChat_TextEntry_Pal, 16);
PC_ASSET_DATA(u16, gUnionRoomChat_Unused_Pal, 16);
PC_ASSET_DATA(u16, sUnionRoomChat_Messages_Pal, 16);
PC_ASSET_DATA(u8, gText_QuitChatting, UR_CHAT_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_RegisterTextWhere, UR_CHAT_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_RegisterTextHere, UR_CHAT_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_InputText, UR_CHAT_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_ExitingTheChat, UR_CHAT_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_LeaderHasLeftEndingChat, UR_CHAT_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_RegisteredTextChanged_OKtoSave, UR_CHAT_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_RegisteredTextChanged_AlreadySavedFile, UR_CHAT_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_RegisteredTextChanged_SavingDontTurnOff, UR_CHAT_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_RegisteredTextChanged_SavedTheGame, UR_CHAT_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_IfLeaderLeavesChatWillEnd, UR_CHAT_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_Upper, UR_CHAT_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_Lower, UR_CHAT_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_Symbols, UR_CHAT_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_Register2, UR_CHAT_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_Exit, UR_CHAT_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_Ellipsis, UR_CHAT_TEXT_CAPACITY);

// Null while the screen is not allocated. The public functions test it, but the subtasks and
// window helpers use it unchecked, so they may only run through the slots.
UnionRoomChat2 *sDisplayWork;

#define DISPCNT_OBJ_1D_MAP 0x0040
#define DISPCNT_OBJ_ON 0x1000
#define DISPCNT_WIN0_ON 0x2000
// Packs the start into the high byte and the end into the low byte, as the window registers
// expect: WIN_RANGE(64, 240) gives 0x40F0.
#define WIN_RANGE(a, b) (((a) << 8) | (b))
#define WININ_ALL_BUT_BG1 0x3D   // layers 0, 2, 3, sprites and effects
#define WINOUT_ALL 0x3F

#define FONT_KEYS FONT_SMALL
#define TEXT_SKIP_DRAW ((s8)-1)   // print at once; the caller copies the window
#define LOG_LINE_HEIGHT 15
#define LOG_WIDTH 168
// Counted from zero, so the log has ten lines; the last starts at y = 9 * 15 = 135.
#define LOG_LAST_LINE 9
// LOG_SCROLL_STEP times LOG_SCROLLS must equal LOG_LINE_HEIGHT (5 * 3 = 15), or the log would
// drift off its line grid with each message.
#define LOG_SCROLL_STEP 5
#define LOG_SCROLLS 3
#define SLIDE_STEP 12
#define SLIDE_MAX 56
#define SLIDE_LINES 144
#define PHRASE_MAX_WIDTH 40
// Phrases are drawn from x = 4, so one cut to 35 pixels ends by x = 39, exactly where ELLIPSIS_X
// puts the dots.
#define PHRASE_CUT_WIDTH 35
#define ELLIPSIS_X 39
#define STD_FRAME_TILE 10
#define STD_FRAME_PAL 2
#define USER_FRAME_TILE 1
#define USER_FRAME_PAL 13

// --- Texts from the pack, ended inside their objects ---

static const u8 *PackText(const u8 *text, u32 capacity, u8 *copy)
{
    // Copies the full capacity without looking for an end mark, so the source needs at least that
    // many bytes and the copy one more.
    memcpy(copy, text, capacity);
    // Guarantees an end even when the text fills its whole object.
    copy[capacity] = EOS;
    return copy;
}

// A pack text of `capacity` bytes (at most the chat's text capacity).
static const u8 *Text(const u8 *text, u32 capacity = UR_CHAT_TEXT_CAPACITY)
{
    // Four buffers are used in turn, so a returned pointer holds its text only until the fourth
    // call after it. Print or copy the text before then.
    static u8 sTexts[4][UR_CHAT_TEXT_CAPACITY + 1];
    static u32 sNext;
    u8 *copy = sTexts[sNext++ % 4];
    // The smaller capacity wins: a short asset is not read past its end, and a large one cannot
    // overrun the buffer.
    return PackText(text, capacity < UR_CHAT_TEXT_CAPACITY ? capacity : UR_CHAT_TEXT_CAPACITY, copy);
}

// --- Message windows ---

static MessageWindowInfo sMessageWindowInfo[UR_CHAT_MESSAGE_WINDOWS];

// Fills the table that PlaceStdMessageWindow indexes. The position of an entry is the message
// number the subtasks pass, so reordering the rows changes which text they show; row 6, for
// instance, is the save question.
static void BuildMessageWindowInfo(void)
{
    // Position and line spacing are left out because these entries share them: the loop below
    // gives each one x = 0, y = 0 and a line spacing of 2.
    static const struct
    {
        const u8 *text;
        bool8 inner;
        u8 letterSpacing;
        bool8 placeholders;
        bool8 wider;
    } kEntries[UR_CHAT_MESSAGE_WINDOWS - 1] = {
        {gText_QuitChatting, TRUE, 1, FALSE, FALSE},
        {gText_RegisterTextWhere, TRUE, 1, FALSE, FALSE},
        {gText_RegisterTextHere, TRUE, 1, FALSE, FALSE},
        {gText_InputText, TRUE, 1, FALSE, FALSE},
        {gText_ExitingTheChat, FALSE, 1, FALSE, FALSE},
        {gText_LeaderHasLeftEndingChat, FALSE, 0, TRUE, FALSE},
        {gText_RegisteredTextChanged_OKtoSave, FALSE, 1, FALSE, TRUE},
        {gText_RegisteredTextChanged_AlreadySavedFile, FALSE, 1, FALSE, TRUE},
        {gText_RegisteredTextChanged_SavingDontTurnOff, FALSE, 1, FALSE, TRUE},
        {gText_RegisteredTextChanged_SavedTheGame, FALSE, 1, TRUE, TRUE},
    };
    for (u32 i = 0; i < UR_CHAT_MESSAGE_WINDOWS - 1; i++)
        sMessageWindowInfo[i] = {kEntries[i].text, kEntries[i].inner, 0, 0, kEntries[i].letterSpacing, 2,
                                 kEntries[i].placeholders, kEntries[i].wider};
    // The last message takes its box type, position and spacing from the asset data rather than
    // from constants here; its flags are normalised to TRUE or FALSE.
    const MessageWindowSettings &last = sMessageWindowInfo_LeaderLeaves[0];
    sMessageWindowInfo[UR_CHAT_MESSAGE_WINDOWS - 1] = {gText_IfLeaderLeavesChatWillEnd, last.boxType == 1, last.x,
                                                       last.y, last.letterSpacing, last.lineSpacing,
                                                       last.expandPlaceholders != 0, last.widerBox != 0};
}

// Creates the window, draws the text and border, scrolls background 0 and returns the window id.
// It overwrites messageWindowId, so a window still held there has to be removed first or its id is
// lost.
static u16 PlaceStdMessageWindow(int id, u16 bg0vofs)
{
    const MessageWindowInfo *info = &sMessageWindowInfo[id];
    // The yes/no menu starts at tile 0x52 and takes 6 * 4 = 24 tiles, up to 0x69, so it ends right
    // before this window's first tile, 0x6A. Enlarging the menu would make it overwrite the
    // message's pixels.
    WindowTemplate tmpl = {0, 8, 16, 21, 4, 14, 0x6A};
    if (info->widerBox)
    {
        tmpl.tilemapLeft = 1;
        tmpl.width = 28;
    }
    u16 windowId = AddWindow(&tmpl);
    sDisplayWork->messageWindowId = windowId;
    // On failure the record holds WINDOW_NONE, which makes the hide and remove helpers skip the
    // window; nothing is drawn and the background is not scrolled.
    if (windowId == WINDOW_NONE)
        return windowId;
    const u8 *text = Text(info->text);
    if (info->expandPlaceholders)
    {
        // The expander is given no size, so it writes into a roomy static buffer first, and the
        // loop below cuts the result to what the record can hold, keeping one byte for the end
        // mark. The placeholders must have been set before this point.
        static u8 sExpanded[UR_CHAT_TEXT_CAPACITY * 9 + 1];
        DynamicPlaceholderTextUtil_ExpandPlaceholders(sExpanded, text);
        u32 n = 0;
        for (; n < sizeof(sDisplayWork->expandedPlaceholdersBuffer) - 1 && sExpanded[n] != EOS; n++)
            sDisplayWork->expandedPlaceholdersBuffer[n] = sExpanded[n];
        sDisplayWork->expandedPlaceholdersBuffer[n] = EOS;
        text = sDisplayWork->expandedPlaceholdersBuffer;
    }
    FillWindowPixelBuffer((u8)windowId, PIXEL_FILL(1));
    u8 x = info->x, y = info->y;
    // The inner border uses up the window's own edge tiles, so the text moves 8 pixels in on both
    // axes. The outer border lies around the window and leaves the text position alone.
    if (info->boxType)
    {
        x += 8;
        y += 8;
        DrawTextBorderInner((u8)windowId, STD_FRAME_TILE, STD_FRAME_PAL);
    }
    else
    {
        DrawTextBorderOuter((u8)windowId, STD_FRAME_TILE, STD_FRAME_PAL);
    }
    AddTextPrinterParameterized5((u8)windowId, FONT_NORMAL, text, x, y, 0xFF, nullptr,
                                 info->letterSpacing, info->lineSpacing);
    PutWindowTilemap((u8)windowId);
    CopyWindowToVram((u8)windowId, COPYWIN_FULL);
    // The offset is fixed point with 8 fraction bits: 16 pixels become 4096. A positive offset
    // moves the picture up, so a window at row 16 (y = 128) appears at y = 112. It moves
    // everything on background 0.
    ChangeBgY(0, (u32)bg0vofs * 256, BG_COORD_SET);
    return windowId;
}

// Only wipes the window from the tilemap; the window itself stays allocated. Callers copy the
// tilemap to VRAM, wait for the copy and then call RemoveMessageWindow.
static void HideStdMessageWindow(void)
{
    if (sDisplayWork->messageWindowId != WINDOW_NONE)
    {
        ClearStdWindowAndFrameToTransparent((u8)sDisplayWork->messageWindowId, FALSE);
        ClearWindowTilemap((u8)sDisplayWork->messageWindowId);
    }
    // Runs even without a window, so a scroll left by an earlier message never carries over to the
    // next thing drawn on background 0.
    ChangeBgY(0, 0, BG_COORD_SET);
}

static void RemoveMessageWindow(void)
{
    if (sDisplayWork->messageWindowId != WINDOW_NONE)
    {
        RemoveWindow((u8)sDisplayWork->messageWindowId);
        // Marking the id as gone makes a second call harmless and stops the helpers from touching
        // a window that later reuses the number.
        sDisplayWork->messageWindowId = WINDOW_NONE;
    }
}

static u16 PlaceYesNoMenuAt(u8 left, u8 top, u8 initialCursorPos)
{
    (void)initialCursorPos;   // every caller starts on No
    WindowTemplate tmpl = {0, left, top, 6, 4, 14, 0x52};
    u16 windowId = AddWindow(&tmpl);
    sDisplayWork->yesNoMenuWinId = windowId;
    if (windowId == WINDOW_NONE)
        return windowId;
    static const u8 kColors[3] = {1, 2, 3};
    FillWindowPixelBuffer((u8)windowId, PIXEL_FILL(1));
    PutWindowTilemap((u8)windowId);
    // The size is passed because this text's object need not be as large as the chat texts.
    AddTextPrinterParameterized3((u8)windowId, FONT_NORMAL, 8, 2, kColors, TEXT_SKIP_DRAW, Text(gText_Yes, sizeof(gText_Yes)));
    AddTextPrinterParameterized3((u8)windowId, FONT_NORMAL, 8, 16, kColors, TEXT_SKIP_DRAW, Text(gText_No, sizeof(gText_No)));
    DrawStdFrameWithCustomTileAndPalette((u8)windowId, FALSE, USER_FRAME_TILE, USER_FRAME_PAL);
    // The choices are printed at y = 2 and y = 16, which matches a cursor that starts at 2 and
    // moves 14 pixels per row. The final 1 selects the second row, No.
    Menu_InitCursor((u8)windowId, FONT_NORMAL, 0, 2, 14, 2, 1);
    CopyWindowToVram((u8)windowId, COPYWIN_FULL);
    return windowId;
}

static void HideYesNoMenuWindow(void)
{
    if (sDisplayWork->yesNoMenuWinId != WINDOW_NONE)
    {
        ClearStdWindowAndFrameToTransparent((u8)sDisplayWork->yesNoMenuWinId, FALSE);
        ClearWindowTilemap((u8)sDisplayWork->yesNoMenuWinId);
    }
}

static void RemoveYesNoMenuWindow(void)
{
    if (sDisplayWork->yesNoMenuWinId != WINDOW_NONE)
    {
        RemoveWindow((u8)sDisplayWork->yesNoMenuWinId);
        sDisplayWork->yesNoMenuWinId = WINDOW_NONE;
    }
}

// --- Keyboard panel ---

bool32 UnionRoomChat_FitPhrase(u8 *out, const u8 *phrase)
{
    // Copies at most UR_CHAT_PHRASE_SIZE - 1 bytes plus the end mark, so out must hold
    // UR_CHAT_PHRASE_SIZE bytes. The result tells whether the phrase was shortened: one 40 pixels
    // wide stays whole, one of 41 is trimmed to 35 or less.
    u32 n = 0;
    for (; n < UR_CHAT_PHRASE_SIZE - 1 && phrase[n] != EOS; n++)
        out[n] = phrase[n];
    out[n] = EOS;
    if (GetStringWidth(FONT_KEYS, out, 0) <= PHRASE_MAX_WIDTH)
        return FALSE;
    while (n > 0 && GetStringWidth(FONT_KEYS, out, 0) > PHRASE_CUT_WIDTH)
    {
        n--;
        // An extra symbol is a prefix byte plus a code byte, and the two must go together. With A,
        // prefix, code, n drops from 3 to 2, the prefix is found at index 1, and n becomes 1,
        // leaving just A.
        if (n > 0 && out[n - 1] == CHAR_EXTRA_SYMBOL)
            n--;
        out[n] = EOS;
    }
    return TRUE;
}

// Draws the current page into window 2's pixel buffer only; each caller copies the window to VRAM
// itself.
static void PrintCurrentKeyboardPage(void)
{
    static const u8 kColors[3] = {0, 14, 13};
    u8 page = GetCurrentKeyboardPage();
    FillWindowPixelBuffer(2, PIXEL_FILL(15));
    if (page != UNION_ROOM_KB_PAGE_REGISTER)
    {
        u8 x = page == UNION_ROOM_KB_PAGE_EMOJI ? 6 : 8;
        for (u8 row = 0; row < UNION_ROOM_KB_ROWS; row++)
        {
            // Three bytes of control code come before the keys, so the row text starts at index 3.
            u8 str[3 + UR_CHAT_KEY_ROW_SIZE + 1] = {EXT_CTRL_CODE_BEGIN, 0x14, 8};
            // Rows of all pages lie one after another, so row 2 of page 1 is entry
            // UNION_ROOM_KB_ROWS + 2. A fixed number of bytes is copied, hence the end mark added
            // after it.
            memcpy(str + 3, gUnionRoomKeyboardText[page * UNION_ROOM_KB_ROWS + row], UR_CHAT_KEY_ROW_SIZE);
            str[3 + UR_CHAT_KEY_ROW_SIZE] = EOS;
            AddTextPrinterParameterized3(2, FONT_KEYS, x, (u8)(12 * row), kColors, TEXT_SKIP_DRAW, str);
        }
    }
    else
    {
        u8 maxRow = UnionRoomChat_GetPageMaxRow(page);
        // maxRow is the last valid row, not a count, so the loop includes it.
        for (u8 row = 0; row <= maxRow; row++)
        {
            u8 phrase[UR_CHAT_PHRASE_SIZE];
            bool32 cut = UnionRoomChat_FitPhrase(phrase, UnionRoomChat_GetWorkRegisteredText(row));
            AddTextPrinterParameterized3(2, FONT_KEYS, 4, (u8)(12 * row), kColors, TEXT_SKIP_DRAW, phrase);
            if (cut)
                AddTextPrinterParameterized3(2, FONT_KEYS, ELLIPSIS_X, (u8)(12 * row), kColors,
                                             TEXT_SKIP_DRAW, Text(gText_Ellipsis));
        }
    }
}

static void WriteSlideOffset(u8 buffer)
{
    for (u32 line = 0; line < DISPLAY_HEIGHT; line++)
        gScanlineEffectRegBuffers[buffer][line] = line < SLIDE_LINES ? (u16)sDisplayWork->bg1hofs : 0;
}

// --- Entry line ---

static void PrintOnWin1Parameterized(u16 x, const u8 *str, u8 bgColor, u8 fgColor, u8 shadowColor)
{
    u8 text[3 + UR_CHAT_ENTRY_SIZE + 1] = {EXT_CTRL_CODE_BEGIN, 0x14, 8};
    u32 n = 0;
    // Stops at UR_CHAT_ENTRY_SIZE bytes so that the end mark always fits behind the control code
    // and the text.
    for (; n < UR_CHAT_ENTRY_SIZE && str[n] != EOS; n++)
        text[3 + n] = str[n];
    text[3 + n] = EOS;
    // A nonzero background colour is painted from cell x up to the cursor, 8 pixels per cell: x =
    // 0 with the cursor at 5 fills 40 pixels. Passing 0 leaves whatever the caller has painted
    // there.
    if (bgColor != 0)
    {
        int end = UnionRoomChat_GetMessageEntryCursorPosition();
        if (end > (int)x)
            FillWindowPixelRect(1, PIXEL_FILL(bgColor), (u16)(x * 8), 1, (u16)((end - x) * 8), 14);
    }
    const u8 colors[3] = {bgColor, fgColor, shadowColor};
    // The pixel position is cut to 8 bits, so x must not exceed 31.
    AddTextPrinterParameterized3(1, FONT_NORMAL, (u8)(x * 8), 1, colors, TEXT_SKIP_DRAW, text);
}

// --- Subtasks ---

static bool32 DisplaySubtask_LoadGfx(u8 *state)
{
    // Decompressed tile data has to live until its copy to VRAM is done. While copies are pending
    // no further load step runs.
    if (FreeTempTileDataBuffersIfPossible())
        return TRUE;
    switch (*state)
    {
    case 0:
        ChangeBgX(0, 0, BG_COORD_SET);
        ChangeBgY(0, 0, BG_COORD_SET);
        ChangeBgX(1, 0, BG_COORD_SET);
        ChangeBgY(1, 0, BG_COORD_SET);
        ChangeBgX(2, 0, BG_COORD_SET);
        ChangeBgY(2, 0, BG_COORD_SET);
        ChangeBgX(3, 0, BG_COORD_SET);
        ChangeBgY(3, 0, BG_COORD_SET);
        ShowBg(0);
        ShowBg(1);
        ShowBg(2);
        ShowBg(3);
        SetGpuRegBits(REG_OFFSET_DISPCNT, DISPCNT_OBJ_ON | DISPCNT_OBJ_1D_MAP | DISPCNT_WIN0_ON);
        SetGpuReg(REG_OFFSET_BLDCNT, 0);
        // Inside this window, x 64 to 239 and y 0 to 143, background 1 is not shown. However far
        // the keyboard panel slides, it never appears over the log area.
        SetGpuReg(REG_OFFSET_WIN0H, WIN_RANGE(64, 240));
        SetGpuReg(REG_OFFSET_WIN0V, WIN_RANGE(0, 144));
        SetGpuReg(REG_OFFSET_WININ, WININ_ALL_BUT_BG1);
        SetGpuReg(REG_OFFSET_WINOUT, WINOUT_ALL);
        // These tilemap buffers are part of the record, which is why
        // UnionRoomChat_FreeGraphicsWork detaches them before freeing it.
        SetBgTilemapBuffer(0, sDisplayWork->bg0Buffer);
        SetBgTilemapBuffer(1, sDisplayWork->bg1Buffer);
        SetBgTilemapBuffer(3, sDisplayWork->bg3Buffer);
        SetBgTilemapBuffer(2, sDisplayWork->bg2Buffer);
        break;
    case 1:
    {
        static const u8 kBlankTile[32] = {};
        // Tile 0 becomes a blank tile and the whole map of background 0 points at it, so that
        // layer shows nothing until a window is placed.
        LoadBgTiles(0, kBlankTile, sizeof(kBlankTile), 0);
        FillBgTilemapBufferRect_Palette0(0, 0, 0, 0, 32, 32);
        CopyBgTilemapBufferToVram(0);
        break;
    }
    case 2:
        // The palette position counts colours, 16 to a row, so 0x70 is row 7; the size is in
        // bytes.
        LoadPalette(gUnionRoomChat_Panel_Pal, 0x70, sizeof(gUnionRoomChat_Panel_Pal));
        LoadPalette(sUnionRoomChat_TextEntry_Pal, 0xC0, sizeof(sUnionRoomChat_TextEntry_Pal));
        DecompressAndCopyTileDataToVram(1, gUnionRoomChat_Panel_Gfx, 0, 0, 0);
        CopyToBgTilemapBuffer(1, gUnionRoomChat_Panel_Tilemap, 0, 0);
        CopyBgTilemapBufferToVram(1);
        break;
    case 3:
        LoadPalette(gUnionRoomChat_Bg_Pal, 0, sizeof(gUnionRoomChat_Bg_Pal));
        DecompressAndCopyTileDataToVram(2, gUnionRoomChat_Bg_Gfx, 0, 0, 0);
        CopyToBgTilemapBuffer(2, gUnionRoomChat_Bg_Tilemap, 0, 0);
        CopyBgTilemapBufferToVram(2);
        break;
    case 4:
        // The panel palette's 32 colours cover rows 7 and 8, and this load replaces row 8. It
        // therefore has to come after the panel palette.
        LoadPalette(gUnionRoomChat_Unused_Pal, 0x80, sizeof(gUnionRoomChat_Unused_Pal));
        // Clears one 32-byte tile directly in VRAM: the second tile of the block that starts at
        // 0x4000.
        memset(gPcVram + 0x4020, 0, 0x20);
        break;
    case 5:
        LoadPalette(sUnionRoomChat_Messages_Pal, 0xF0, sizeof(sUnionRoomChat_Messages_Pal));
        PutWindowTilemap(0);
        FillWindowPixelBuffer(0, PIXEL_FILL(1));
        CopyWindowToVram(0, COPYWIN_FULL);
        PutWindowTilemap(2);
        PrintCurrentKeyboardPage();
        CopyWindowToVram(2, COPYWIN_FULL);
        FillWindowPixelBuffer(3, PIXEL_FILL(1));
        // Both frames are loaded once here; the message windows and menus later refer to them by
        // these tile and palette numbers. The palette argument is a colour position, so row 13
        // becomes 208.
        LoadUserWindowGfx(3, USER_FRAME_TILE, USER_FRAME_PAL * 16);
        LoadStdWindowGfx(3, STD_FRAME_TILE, STD_FRAME_PAL * 16);
        LoadPalette(gStandardMenuPalette, 0xE0, 0x20);
        FillWindowPixelBuffer(1, PIXEL_FILL(0));
        PutWindowTilemap(1);
        CopyWindowToVram(1, COPYWIN_FULL);
        break;
    case 6:
        // Sprites are created only after the queued background copies have gone through.
        if (IsDma3ManagerBusyWithBgCopy())
            return TRUE;
        UnionRoomChat_CreateSelectorCursorObj();
        UnionRoomChat_SpawnTextEntryPointerSprites();
        CreatePageSwitchUISprites();
        break;
    default:
        // Reached in state 7, after the last step, and ends the subtask.
        return FALSE;
    }
    (*state)++;
    return TRUE;
}

static bool32 DisplaySubtask_MoveSelectorCursorObj(u8 *state)
{
    (void)state;
    UnionRoomChat_MoveSelectorCursorObj();
    return FALSE;
}

static bool32 DisplaySubtask_AnimateSelectorCursorBlink(u8 *state)
{
    if (*state == 0)
    {
        UnionRoomChat_SetSelectorCursorClosedImage();
        (*state)++;
        return TRUE;
    }
    // The animation's own result keeps the slot busy until the cursor has reopened.
    return UnionRoomChat_AnimateSelectorCursorReopen();
}

static bool32 DisplaySubtask_PrintWin3(u8 *state)
{
    static const u8 kColors[3] = {1, 2, 3};
    // The order must follow the page numbers, because the menu cursor starts on the row given by
    // GetCurrentKeyboardPage.
    const u8 *const texts[5] = {gText_Upper, gText_Lower, gText_Symbols, gText_Register2, gText_Exit};
    if (*state == 0)
    {
        FillWindowPixelBuffer(3, PIXEL_FILL(1));
        DrawStdFrameWithCustomTileAndPalette(3, FALSE, USER_FRAME_TILE, USER_FRAME_PAL);
        // Five labels pass through the four buffers of Text, which works because each is printed
        // at once. Rows fall at y = 1, 15, 29, 43 and 57, in step with the cursor height of 14.
        for (u8 i = 0; i < 5; i++)
            AddTextPrinterParameterized3(3, FONT_NORMAL, 8, (u8)(1 + 14 * i), kColors, TEXT_SKIP_DRAW,
                                         Text(texts[i]));
        Menu_InitCursor(3, FONT_NORMAL, 0, 1, 14, 5, GetCurrentKeyboardPage());
        PutWindowTilemap(3);
        CopyWindowToVram(3, COPYWIN_FULL);
        (*state)++;
        return TRUE;
    }
    return IsDma3ManagerBusyWithBgCopy();
}

// Window 3 is only cleared from the screen, not removed, so the menu can be opened again without
// creating it anew.
static bool32 DisplaySubtask_HideWin3(u8 *state)
{
    if (*state == 0)
    {
        ClearStdWindowAndFrameToTransparent(3, FALSE);
        ClearWindowTilemap(3);
        CopyBgTilemapBufferToVram(0);
        (*state)++;
        return TRUE;
    }
    return IsDma3ManagerBusyWithBgCopy();
}

// Slides the panel out, redraws it out of sight and slides it back. The page number has to be
// changed before the panel is fully out, since that is when the new page is read.
static bool32 DisplaySubtask_SwitchPages(u8 *state)
{
    switch (*state)
    {
    case 0:
        UnionRoomChat_ToggleSelectorCursorObjVisibility(TRUE);
        (*state)++;
        // fallthrough
    case 1:
        // The offset runs 12, 24, 36, 48; the next step would give 60, so it is set to 56 instead.
        if (sDisplayWork->bg1hofs + SLIDE_STEP > SLIDE_MAX - 1)
        {
            sDisplayWork->bg1hofs = SLIDE_MAX;
            // At either end of the slide both buffers are written, so the picture stays the same
            // whichever one is shown. During the motion only the current source buffer is updated.
            WriteSlideOffset(0);
            WriteSlideOffset(1);
            PrintCurrentKeyboardPage();
            CopyWindowToVram(2, COPYWIN_GFX);
            (*state)++;
        }
        else
        {
            sDisplayWork->bg1hofs += SLIDE_STEP;
            WriteSlideOffset(gScanlineEffect.srcBuffer);
        }
        return TRUE;
    case 2:
        // Sliding back before this copy has finished could bring the old page into view.
        if (!IsDma3ManagerBusyWithBgCopy())
            (*state)++;
        return TRUE;
    case 3:
        // On the way back the offset runs 44, 32, 20, 8 and then -4, which is set to 0. The test
        // relies on the field being signed.
        sDisplayWork->bg1hofs -= SLIDE_STEP;
        if (sDisplayWork->bg1hofs <= 0)
        {
            sDisplayWork->bg1hofs = 0;
            WriteSlideOffset(0);
            WriteSlideOffset(1);
            // The cursor is placed again for the new page before its visibility is switched back.
            UnionRoomChat_MoveSelectorCursorObj();
            UnionRoomChat_ToggleSelectorCursorObjVisibility(FALSE);
            UpdateVisibleUnionRoomChatIcon();
            return FALSE;
        }
        WriteSlideOffset(gScanlineEffect.srcBuffer);
        return TRUE;
    }
    return FALSE;
}

// Shows a message with the yes/no menu above it. The menu is 4 rows high with a frame row below:
// top 11 puts that frame in row 15, just above an inner-bordered message at row 16, while top 10
// leaves row 15 for a message with an outer border.
static bool32 MessageWithYesNo(u8 *state, int message, u8 top)
{
    if (*state == 0)
    {
        PlaceStdMessageWindow(message, 0);
        PlaceYesNoMenuAt(23, top, 1);
        CopyBgTilemapBufferToVram(0);
        (*state)++;
        return TRUE;
    }
    return IsDma3ManagerBusyWithBgCopy();
}

static bool32 MessageOnly(u8 *state, int message, u16 bg0vofs)
{
    if (*state == 0)
    {
        PlaceStdMessageWindow(message, bg0vofs);
        CopyBgTilemapBufferToVram(0);
        (*state)++;
        return TRUE;
    }
    return IsDma3ManagerBusyWithBgCopy();
}

static bool32 DisplaySubtask_ShowQuitChattingDialog(u8 *state)
{
    return MessageWithYesNo(state, 0, 11);
}

// Also works for a message without a menu, since each helper skips a window marked WINDOW_NONE.
static bool32 DisplaySubtask_HideQuitChattingDialog(u8 *state)
{
    if (*state == 0)
    {
        HideStdMessageWindow();
        HideYesNoMenuWindow();
        CopyBgTilemapBufferToVram(0);
        (*state)++;
        return TRUE;
    }
    // The windows are given up only once the cleared tilemap has reached VRAM.
    if (IsDma3ManagerBusyWithBgCopy())
        return TRUE;
    RemoveMessageWindow();
    RemoveYesNoMenuWindow();
    return FALSE;
}

static bool32 DisplaySubtask_UpdateMessageBuffer(u8 *state)
{
    if (*state == 0)
    {
        u32 x = 0, width = 0;
        UnionRoomChat_GetBufferSelectionRegion(&x, &width);
        // Clears just the changed cells, then the whole entry is printed again from cell 0.
        // Clearing matters when text got shorter, as printing alone would leave old glyphs behind.
        FillWindowPixelRect(1, PIXEL_FILL(0), (u16)(x * 8), 1, (u16)(width * 8), 14);
        PrintOnWin1Parameterized(0, UnionRoomChat_GetMessageEntryBuffer(), 3, 1, 2);
        CopyWindowToVram(1, COPYWIN_GFX);
        (*state)++;
        return TRUE;
    }
    if (IsDma3ManagerBusyWithBgCopy())
        return TRUE;
    UpdateVisibleUnionRoomChatIcon();
    return FALSE;
}

static bool32 DisplaySubtask_PrintRegisterWhere(u8 *state)
{
    switch (*state)
    {
    case 0:
    {
        // Despite its name, this value serves as the cell where the part to be registered begins.
        // With start 3 and end 8 the highlight covers x = 24 and is 40 pixels wide.
        u16 start = UnionRoomChat_GetNumCharsInMessageEntryBuffer();
        int end = UnionRoomChat_LenMessageEntryBuffer();
        FillWindowPixelRect(1, PIXEL_FILL(6), (u16)(start * 8), 1, (u16)((end - start) * 8), 14);
        // Background colour 0 keeps the highlight just painted, so the text appears on top of it.
        PrintOnWin1Parameterized(start, UnionRoomChat_GetEndOfMessageEntryBuffer(), 0, 4, 5);
        CopyWindowToVram(1, COPYWIN_GFX);
        break;
    }
    case 1:
        if (IsDma3ManagerBusyWithBgCopy())
            return TRUE;
        // Scrolled by 16, the four-row message covers y 112 to 143 and leaves the lines from 144
        // down free.
        PlaceStdMessageWindow(1, 16);
        CopyBgTilemapBufferToVram(0);
        break;
    case 2:
        if (IsDma3ManagerBusyWithBgCopy())
            return TRUE;
        UnionRoomChat_UpdateObjPalCycle(1);
        return FALSE;
    }
    (*state)++;
    return TRUE;
}

static bool32 DisplaySubtask_CancelRegister(u8 *state)
{
    if (*state == 0)
    {
        u16 start = UnionRoomChat_GetNumCharsInMessageEntryBuffer();
        // The normal entry colours include a nonzero background, so this print also paints over
        // the highlight, up to the cursor.
        PrintOnWin1Parameterized(start, UnionRoomChat_GetEndOfMessageEntryBuffer(), 3, 1, 2);
        CopyWindowToVram(1, COPYWIN_GFX);
        HideStdMessageWindow();
        CopyBgTilemapBufferToVram(0);
        UnionRoomChat_UpdateObjPalCycle(0);
        (*state)++;
        return TRUE;
    }
    if (IsDma3ManagerBusyWithBgCopy())
        return TRUE;
    RemoveMessageWindow();
    return FALSE;
}

// Redraws the page in place, without the slide of DisplaySubtask_SwitchPages. Only pixels are
// copied, as window 2's tilemap was placed during loading.
static bool32 DisplaySubtask_ReturnToKeyboard(u8 *state)
{
    if (*state == 0)
    {
        PrintCurrentKeyboardPage();
        CopyWindowToVram(2, COPYWIN_GFX);
        (*state)++;
        return TRUE;
    }
    return IsDma3ManagerBusyWithBgCopy();
}

// Prints the latest message on line curLine. While the log is filling, it just advances to the
// next line; on the last line it then scrolls the log up by one line, so the next message again
// finds that line empty.
static bool32 DisplaySubtask_ScrollChat(u8 *state)
{
    switch (*state)
    {
    case 0:
    {
        u8 p = UnionRoomChat_GetReceivedPlayerIndex();
        // Each player gets a pair of text and shadow colours: player 0 uses 2 and 3, player 1 uses
        // 4 and 5, player 4 uses 10 and 11.
        const u8 colors[3] = {1, (u8)(2 * p + 2), (u8)(2 * p + 3)};
        u16 y = (u16)(LOG_LINE_HEIGHT * sDisplayWork->curLine);
        FillWindowPixelRect(0, PIXEL_FILL(1), 0, y, LOG_WIDTH, LOG_LINE_HEIGHT);
        AddTextPrinterParameterized3(0, FONT_NORMAL, 0, (u8)y, colors, TEXT_SKIP_DRAW,
                                     UnionRoomChat_GetLastReceivedMessage());
        CopyWindowToVram(0, COPYWIN_GFX);
        (*state)++;
        return TRUE;
    }
    case 1:
        if (IsDma3ManagerBusyWithBgCopy())
            return TRUE;
        // curLine stops at 9 and stays there, so each message printed on that line is followed by
        // a scroll.
        if (sDisplayWork->curLine < LOG_LAST_LINE)
        {
            sDisplayWork->curLine++;
            return FALSE;
        }
        sDisplayWork->scrollCount = 0;
        (*state)++;
        // fallthrough
    case 2:
        // Every 5-pixel scroll waits for the previous copy, which makes the movement visible in
        // three stages.
        if (IsDma3ManagerBusyWithBgCopy())
            return TRUE;
        ScrollWindow(0, 0, LOG_SCROLL_STEP, PIXEL_FILL(1));
        CopyWindowToVram(0, COPYWIN_GFX);
        if (++sDisplayWork->scrollCount >= LOG_SCROLLS)
            return FALSE;
        return TRUE;
    }
    return FALSE;
}

static bool32 DisplaySubtask_PrintInputText(u8 *state)
{
    return MessageOnly(state, 3, 16);
}

static bool32 DisplaySubtask_AskSave(u8 *state)
{
    return MessageWithYesNo(state, 6, 10);
}

static bool32 DisplaySubtask_AskOverwriteSave(u8 *state)
{
    return MessageWithYesNo(state, 7, 10);
}

static bool32 DisplaySubtask_PrintSavingDontTurnOffPower(u8 *state)
{
    return MessageOnly(state, 8, 0);
}

static bool32 DisplaySubtask_PrintSavedTheGame(u8 *state)
{
    // MessageOnly expands the text in state 0, so the name has to be registered in that same step,
    // before the call.
    if (*state == 0)
    {
        DynamicPlaceholderTextUtil_Reset();
        DynamicPlaceholderTextUtil_SetPlaceholderPtr(0, gSaveBlock2Ptr->playerName);
    }
    return MessageOnly(state, 9, 0);
}

static bool32 DisplaySubtask_PrintExitingChat(u8 *state)
{
    return MessageOnly(state, 4, 0);
}

static bool32 DisplaySubtask_PrintLeaderLeft(u8 *state)
{
    // Message 5 contains a placeholder too; resetting first drops names set for an earlier
    // message.
    if (*state == 0)
    {
        DynamicPlaceholderTextUtil_Reset();
        DynamicPlaceholderTextUtil_SetPlaceholderPtr(0, UnionRoomChat_GetNameOfPlayerWhoDisbandedChat());
    }
    return MessageOnly(state, 5, 0);
}

// Message 10 is the one whose layout comes from the asset data, so its border type is decided
// there.
static bool32 DisplaySubtask_ShowConfirmLeaderLeaveDialog(u8 *state)
{
    return MessageWithYesNo(state, 10, 10);
}

// Searched by id, so the order of the rows does not matter. An id without a row leaves its slot
// idle.
static const SubtaskInfo sSubtaskInfo[UR_CHAT_SUBTASK_COUNT] = {
    {CHATDISPLAY_LOAD_GFX, DisplaySubtask_LoadGfx},
    {CHATDISPLAY_MOVE_KB_CURSOR, DisplaySubtask_MoveSelectorCursorObj},
    {CHATDISPLAY_CURSOR_BLINK, DisplaySubtask_AnimateSelectorCursorBlink},
    {CHATDISPLAY_SHOW_KB_SWAP_MENU, DisplaySubtask_PrintWin3},
    {CHATDISPLAY_HIDE_KB_SWAP_MENU, DisplaySubtask_HideWin3},
    {CHATDISPLAY_SWITCH_PAGES, DisplaySubtask_SwitchPages},
    {CHATDISPLAY_ASK_QUIT_CHATTING, DisplaySubtask_ShowQuitChattingDialog},
    {CHATDISPLAY_DESTROY_STDMSGANDYESNO, DisplaySubtask_HideQuitChattingDialog},
    {CHATDISPLAY_PRINT_INPUT_TEXT, DisplaySubtask_UpdateMessageBuffer},
    {CHATDISPLAY_ASK_REGISTER_TEXT, DisplaySubtask_PrintRegisterWhere},
    {CHATDISPLAY_CANCEL_REGISTER, DisplaySubtask_CancelRegister},
    {CHATDISPLAY_RETURN_TO_KB, DisplaySubtask_ReturnToKeyboard},
    {CHATDISPLAY_SCROLL_CHAT, DisplaySubtask_ScrollChat},
    {CHATDISPLAY_PRINT_NEED_INPUT, DisplaySubtask_PrintInputText},
    {CHATDISPLAY_ASK_SAVE, DisplaySubtask_AskSave},
    {CHATDISPLAY_ASK_OVERWRITE_SAVE, DisplaySubtask_AskOverwriteSave},
    {CHATDISPLAY_PRINT_SAVING, DisplaySubtask_PrintSavingDontTurnOffPower},
    {CHATDISPLAY_PRINT_SAVED_GAME, DisplaySubtask_PrintSavedTheGame},
    {CHATDISPLAY_PRINT_EXITING_CHAT, DisplaySubtask_PrintExitingChat},
    {CHATDISPLAY_PRINT_LEADER_LEFT, DisplaySubtask_PrintLeaderLeft},
    {CHATDISPLAY_ASK_CONFIRM_LEADER_LEAVE, DisplaySubtask_ShowConfirmLeaderLeaveDialog},
};

// --- The record and the slots ---

static WindowTemplate sWindows[4 + 1];

// Returns FALSE when either allocation fails, with sDisplayWork null again so that the other entry
// points do nothing. On success the load subtask is waiting in slot 0 and nothing has been drawn
// by it yet.
bool8 UnionRoomChat_TryAllocGraphicsWork(void)
{
    sDisplayWork = (UnionRoomChat2 *)Alloc(sizeof(UnionRoomChat2));
    if (sDisplayWork == nullptr)
        return FALSE;
    if (!UnionRoomChat_TryAllocSpriteWork())
    {
        Free(sDisplayWork);
        sDisplayWork = nullptr;
        return FALSE;
    }
    // Also clears the active flag and callback of every slot, including slot 0, before any subtask
    // is started.
    memset(sDisplayWork, 0, sizeof(*sDisplayWork));
    BuildMessageWindowInfo();
    ResetBgsAndClearDma3BusyFlags(FALSE);
    InitBgsFromTemplates(0, sUnionRoomChat_BgTemplates, 4);
    memcpy(sWindows, sUnionRoomChat_WindowTemplates, sizeof(sUnionRoomChat_WindowTemplates));
    // The window list is read up to a dummy entry, so the array has one more element than there
    // are templates.
    sWindows[4] = DUMMY_WIN_TEMPLATE;
    InitWindows(sWindows);
    ResetTempTileDataBuffers();
    ScanlineEffect_Clear();
    memset(gScanlineEffectRegBuffers, 0, sizeof(gScanlineEffectRegBuffers));
    // Sets up one 16-bit value per scanline for background 1's horizontal offset register, fed
    // from the buffers WriteSlideOffset fills.
    ScanlineEffectParams params = {&gPcIo[REG_OFFSET_BG1HOFS], SCANLINE_EFFECT_DMACNT_16BIT, 1, 0};
    ScanlineEffect_SetParams(params);
    sDisplayWork->bg1hofs = 0;
    // The zeroed record would read as window 0, which is the log, so both ids need an explicit
    // WINDOW_NONE.
    sDisplayWork->messageWindowId = WINDOW_NONE;
    sDisplayWork->yesNoMenuWinId = WINDOW_NONE;
    sDisplayWork->curLine = 0;
    for (u8 slot = 1; slot < UR_CHAT_SUBTASK_SLOTS; slot++)
        sDisplayWork->subtasks[slot].active = FALSE;
    UnionRoomChat_StartDisplaySubtask(CHATDISPLAY_LOAD_GFX, 0);
    return TRUE;
}

void UnionRoomChat_FreeGraphicsWork(void)
{
    UnionRoomChat_FreeSpriteWork();
    if (sDisplayWork != nullptr)
    {
        // The backgrounds still point into the record; detaching them first keeps later tilemap
        // work from using freed memory.
        for (u8 bg = 0; bg < 4; bg++)
            UnsetBgTilemapBuffer(bg);
        Free(sDisplayWork);
        sDisplayWork = nullptr;
    }
    FreeAllWindowBuffers();
    FreeTempTileDataBuffersIfPossible();
    // Ends the per-line writes to the background offset once the screen is gone.
    gScanlineEffect.state = SCANLINE_EFFECT_STOP_REQUESTED;
}

void UnionRoomChat_RunDisplaySubtasks(void)
{
    if (sDisplayWork == nullptr)
        return;
    for (u8 slot = 0; slot < UR_CHAT_SUBTASK_SLOTS; slot++)
    {
        UnionRoomChat2Subtask *subtask = &sDisplayWork->subtasks[slot];
        // The callback's result becomes the active flag: TRUE means call again next time, FALSE
        // frees the slot. Slots run in ascending order.
        if (subtask->active && subtask->callback != nullptr)
            subtask->active = subtask->callback(&subtask->state) ? TRUE : FALSE;
    }
}

// Replaces whatever the slot was doing without letting it finish, so callers should wait until the
// slot is idle.
void UnionRoomChat_StartDisplaySubtask(u16 id, u8 slot)
{
    if (sDisplayWork == nullptr || slot >= UR_CHAT_SUBTASK_SLOTS)
        return;
    UnionRoomChat2Subtask *subtask = &sDisplayWork->subtasks[slot];
    // The slot is emptied before the search, so an unknown id stops the old subtask and starts
    // none.
    subtask->active = FALSE;
    subtask->callback = nullptr;
    for (const SubtaskInfo &info : sSubtaskInfo)
    {
        if (info.idx == id)
        {
            subtask->callback = info.callback;
            subtask->active = TRUE;
            subtask->state = 0;
            return;
        }
    }
}

// Runs nothing, despite its name: it only reports whether the slot is still busy. A bad slot or a
// missing record counts as idle.
bool8 RunDisplaySubtask(u8 slot)
{
    if (sDisplayWork == nullptr || slot >= UR_CHAT_SUBTASK_SLOTS)
        return FALSE;
    return sDisplayWork->subtasks[slot].active;
}

bool8 UnionRoomChat_RunDisplaySubtask0(void)
{
    return RunDisplaySubtask(0);
}
