// Standard text boxes: the overworld's text-box windows, the message
// printers, text speed and font attributes, the start menu's window, the
// standard yes/no menu, scheduled layer tilemap copies, and compressed layer
// graphics in heap buffers freed once their copy is done.
#include "gfx/text_boxes.h"

#include <cstring>

#include "gfx/bg.h"
#include "gfx/dma3_manager.h"
#include "gfx/field_message_box.h"
#include "gfx/font.h"
#include "gfx/menu.h"
#include "gfx/menu_helpers.h"
#include "gfx/string_util.h"
#include "gfx/text_window.h"
#include "pc_addr.h"
#include "script/script.h"
#include "system/bios.h"
#include "system/heap.h"
#include "system/save_blocks.h"

PC_ASSET_DATA(WindowTemplate, sStandardTextBox_WindowTemplates, STANDARD_TEXT_BOX_WINDOWS + 1);
PC_ASSET_DATA(WindowTemplate, sYesNo_WindowTemplate, 1);
PC_ASSET_DATA(u8, sTextSpeedFrameDelays, NUM_TEXT_SPEEDS);
PC_ASSET_DATA(u8, gMenuCursorDimensions, 8 * 2);
PC_ASSET_DATA(PackedTextPrinterTemplate, sMessagePrinterTemplate, 1);

// One flag per background, where 1 means a tilemap copy is pending.
static u8 sScheduledBgCopiesToVram[4];
// Buffers that may still be the source of a queued copy. Entries below the cursor are owned by
// this table until FreeTempTileDataBuffersIfPossible releases them.
static void *sTempTileDataBuffers[TEMP_TILE_DATA_BUFFERS];
static u16 sTempTileDataBufferCursor;
static u8 sStartMenuWindowId = WINDOW_NONE;

#define START_MENU_LEFT 22
#define START_MENU_TOP 1
#define START_MENU_WIDTH 7
#define START_MENU_BASE_BLOCK 317

// --- Fonts and text speed ------------------------------------------------------------

void SetDefaultFontsPointer(void)
{
    RestoreFontInfos();
    SetFontsPointer(gFontInfos);
}

u8 GetFontAttribute(u8 fontId, u8 attributeId)
{
    // An unknown font gives 0, the same answer as an unknown attribute, so callers can't tell
    // either from a real 0.
    if (fontId >= NUM_FONTS)
        return 0;
    const FontInfo &font = gFontInfos[fontId];
    switch (attributeId)
    {
    case FONTATTR_MAX_LETTER_WIDTH:
        return font.maxLetterWidth;
    case FONTATTR_MAX_LETTER_HEIGHT:
        return font.maxLetterHeight;
    case FONTATTR_LETTER_SPACING:
        return font.letterSpacing;
    case FONTATTR_LINE_SPACING:
        return font.lineSpacing;
    case FONTATTR_UNKNOWN:
        return font.unk;
    case FONTATTR_COLOR_FOREGROUND:
        return font.fgColor;
    case FONTATTR_COLOR_BACKGROUND:
        return font.bgColor;
    case FONTATTR_COLOR_SHADOW:
        return font.shadowColor;
    }
    return 0;
}

u8 GetMenuCursorDimensionByFont(u8 fontId, u8 whichDimension)
{
    if (fontId >= NUM_FONTS || whichDimension > 1)
        return 0;
    // Each font has two neighbouring bytes: font 2 with dimension 1 reads byte 5.
    return gMenuCursorDimensions[fontId * 2 + whichDimension];
}

u8 GetTextSpeedSetting(void)
{
    // Printers can ask for a speed before a save block exists, and then get the middle delay.
    if (gSaveBlock2Ptr == nullptr)
        return sTextSpeedFrameDelays[TEXT_SPEED_MID];
    u8 option = (u8)gSaveBlock2Ptr->optionsTextSpeed;
    if (option >= NUM_TEXT_SPEEDS)
    {
        // An option outside the table is corrected in the save block itself. This call returns the
        // repair delay, and later calls find the middle option and read its delay from the table.
        gSaveBlock2Ptr->optionsTextSpeed = TEXT_SPEED_MID;
        return TEXT_SPEED_REPAIRED_DELAY;
    }
    return sTextSpeedFrameDelays[option];
}

// --- Message printers -----------------------------------------------------------------

static TextPrinterTemplate MessageTemplate(u8 windowId, u8 fontId, const u8 *str, u8 fgColor, u8 bgColor,
                                           u8 shadowColor)
{
    // The shared base of the printers below: text starts at x 0, y 1 with spacing 1, and callers
    // override what differs before passing it to AddTextPrinter.
    TextPrinterTemplate t{};
    t.currentChar = str;
    t.windowId = windowId;
    t.fontId = fontId;
    t.x = 0;
    t.y = 1;
    t.currentX = 0;
    t.currentY = 1;
    t.letterSpacing = 1;
    t.lineSpacing = 1;
    t.unk = 0;
    // Colours are cut to four bits, so 0x12 becomes 2.
    t.fgColor = fgColor & 0xF;
    t.bgColor = bgColor & 0xF;
    t.shadowColor = shadowColor & 0xF;
    return t;
}

void AddTextPrinterForMessage(bool8 allowSkippingDelayWithButtonPress)
{
    gTextFlags.useAlternateDownArrow = 0;
    // Only the lowest bit of the argument counts, so a value such as 2 would leave the speed-up
    // off.
    gTextFlags.canABSpeedUpPrint = allowSkippingDelayWithButtonPress & 1;
    TextPrinterTemplate t = MessageTemplate(0, FONT_NORMAL, gStringVar4, 2, 1, 3);
    // Only the two spacings come from the game data. The position and colours stay as
    // MessageTemplate set them.
    t.letterSpacing = sMessagePrinterTemplate[0].letterSpacing;
    t.lineSpacing = sMessagePrinterTemplate[0].lineSpacing;
    AddTextPrinter(&t, GetTextSpeedSetting(), nullptr);
}

void AddTextPrinterWithCustomSpeedForMessage(bool8 allowSkippingDelayWithButtonPress, u8 speed)
{
    gTextFlags.useAlternateDownArrow = 0;
    gTextFlags.canABSpeedUpPrint = allowSkippingDelayWithButtonPress & 1;
    // Unlike AddTextPrinterForMessage, this keeps the spacing of 1 and takes the caller's speed
    // instead of the player's setting.
    TextPrinterTemplate t = MessageTemplate(0, FONT_NORMAL, gStringVar4, 2, 1, 3);
    AddTextPrinter(&t, speed, nullptr);
}

void AddTextPrinterDiffStyle(bool8 allowSkippingDelayWithButtonPress)
{
    gTextFlags.useAlternateDownArrow = 0;
    gTextFlags.canABSpeedUpPrint = allowSkippingDelayWithButtonPress & 1;
    u8 fontId = FONT_NORMAL, fgColor = 2;
    // Text colours other than 0 and 1 match no case and keep the normal font with colour 2.
    switch (ContextNpcGetTextColor())
    {
    case 0:
        fontId = FONT_MALE;
        fgColor = 8;
        break;
    case 1:
        fontId = FONT_FEMALE;
        fgColor = 4;
        break;
    }
    TextPrinterTemplate t = MessageTemplate(0, fontId, gStringVar4, fgColor, 1, 3);
    AddTextPrinter(&t, GetTextSpeedSetting(), nullptr);
}

u16 AddTextPrinterParameterized2(u8 windowId, u8 fontId, const u8 *str, u8 speed, TextPrinterCallback callback,
                                 u8 fgColor, u8 bgColor, u8 shadowColor)
{
    // canABSpeedUpPrint is left as the last message printer set it, so a caller that cares must
    // set it first.
    gTextFlags.useAlternateDownArrow = 0;
    TextPrinterTemplate t = MessageTemplate(windowId, fontId, str, fgColor, bgColor, shadowColor);
    return AddTextPrinter(&t, speed, callback);
}

// --- Standard text boxes -------------------------------------------------------------

void InitStandardTextBoxWindows(void)
{
    // The list as the game data gives it, always ended within the object.
    WindowTemplate list[STANDARD_TEXT_BOX_WINDOWS + 2];
    // The copy fills entries 0 to STANDARD_TEXT_BOX_WINDOWS, and the dummy goes in the one extra
    // entry after them. The list therefore ends even if the data carries no terminator.
    memcpy(list, sStandardTextBox_WindowTemplates, sizeof(sStandardTextBox_WindowTemplates));
    list[STANDARD_TEXT_BOX_WINDOWS + 1] = DUMMY_WIN_TEMPLATE;
    InitWindows(list);
    // An id from before the new window list must not survive, or CreateStartMenuWindow would hand
    // it back instead of adding a window.
    sStartMenuWindowId = WINDOW_NONE;
    MapNamePopupWindowIdSetDummy();
}

void FreeAllOverworldWindowBuffers(void)
{
    FreeAllWindowBuffers();
}

void InitTextBoxGfxAndPrinters(void)
{
    ChangeBgX(0, 0, BG_COORD_SET);
    ChangeBgY(0, 0, BG_COORD_SET);
    DeactivateAllTextPrinters();
    LoadStdWindowFrameGfx();
}

u16 RunTextPrinters_CheckPrinter0Active(void)
{
    // Printers advance first, so the answer reflects the state after this step. A caller can wait
    // for a message by calling this until it returns 0.
    RunTextPrinters();
    return IsTextPrinterActive(0);
}

void DisplayItemMessageOnField(u8 taskId, u8 fontId, const u8 *string, TaskFunc callback)
{
    LoadStdWindowFrameGfx();
    // The message uses window 0, the same window as the message printers, and the player's text
    // speed. The callback is handed on with the task id to continue that task.
    DisplayMessageAndContinueTask(taskId, 0, DLG_WINDOW_BASE_TILE, DLG_WINDOW_PALETTE_NUM, fontId,
                                  GetTextSpeedSetting(), string, callback);
    CopyWindowToVram(0, COPYWIN_FULL);
}

static void DisplayYesNoMenu(u8 initialCursorPos)
{
    // The cursor position is 0 for yes and 1 for no, as the two wrappers below pass it.
    CreateYesNoMenu(&sYesNo_WindowTemplate[0], FONT_NORMAL, 0, 2, STD_WINDOW_BASE_TILE, STD_WINDOW_PALETTE_NUM,
                    initialCursorPos);
}

void DisplayYesNoMenuDefaultYes(void)
{
    DisplayYesNoMenu(0);
}

void DisplayYesNoMenuDefaultNo(void)
{
    DisplayYesNoMenu(1);
}

u8 CreateStartMenuWindow(u8 height)
{
    // While the window exists, its id is returned and the new height is ignored. A different
    // height needs RemoveStartMenuWindow first.
    if (sStartMenuWindowId != WINDOW_NONE)
        return sStartMenuWindowId;
    // The height argument counts entries of two rows each, less one row at the end: 9 entries give
    // a window height of 17.
    WindowTemplate t = SetWindowTemplateFields(0, START_MENU_LEFT, START_MENU_TOP, START_MENU_WIDTH,
                                               (u8)(height * 2 - 1), DLG_WINDOW_PALETTE_NUM, START_MENU_BASE_BLOCK);
    sStartMenuWindowId = (u8)AddWindow(&t);
    PutWindowTilemap(sStartMenuWindowId);
    return sStartMenuWindowId;
}

u8 GetStartMenuWindowId(void)
{
    return sStartMenuWindowId;
}

void RemoveStartMenuWindow(void)
{
    if (sStartMenuWindowId == WINDOW_NONE)
        return;
    RemoveWindow(sStartMenuWindowId);
    // Forgetting the id lets the next CreateStartMenuWindow add a fresh window and makes a
    // repeated removal do nothing.
    sStartMenuWindowId = WINDOW_NONE;
}

u16 GetDlgWindowBaseTileNum(void)
{
    return DLG_WINDOW_BASE_TILE;
}

u16 GetStdWindowBaseTileNum(void)
{
    return STD_WINDOW_BASE_TILE;
}

// --- Scheduled tilemap copies -------------------------------------------------------

void ClearScheduledBgCopiesToVram(void)
{
    memset(sScheduledBgCopiesToVram, 0, sizeof(sScheduledBgCopiesToVram));
}

void ScheduleBgCopyTilemapToVram(u8 bgId)
{
    // Scheduling only sets a flag, so several edits to one background before the next
    // DoScheduledBgTilemapCopiesToVram cost a single copy. Numbers above 3 are ignored.
    if (bgId < 4)
        sScheduledBgCopiesToVram[bgId] = 1;
}

void DoScheduledBgTilemapCopiesToVram(void)
{
    for (u8 bg = 0; bg < 4; bg++)
        if (sScheduledBgCopiesToVram[bg] == 1)
        {
            CopyBgTilemapBufferToVram(bg);
            sScheduledBgCopiesToVram[bg] = 0;
        }
}

// --- Decompressed graphics in heap buffers ------------------------------------------

void ResetTempTileDataBuffers(void)
{
    // The pointers are dropped without being freed, so this belongs where the table owns no live
    // buffers, such as at set-up. To release buffers, use FreeTempTileDataBuffersIfPossible.
    for (void *&buffer : sTempTileDataBuffers)
        buffer = nullptr;
    sTempTileDataBufferCursor = 0;
}

bool8 FreeTempTileDataBuffersIfPossible(void)
{
    // TRUE means nothing was freed and the caller must try again later. The buffers are the source
    // of queued copies, and freeing one early would let a copy read memory that is no longer its
    // own.
    if (IsDma3ManagerBusyWithBgCopy())
        return TRUE;
    for (u32 i = 0; i < sTempTileDataBufferCursor && i < TEMP_TILE_DATA_BUFFERS; i++)
    {
        Free(sTempTileDataBuffers[i]);
        sTempTileDataBuffers[i] = nullptr;
    }
    sTempTileDataBufferCursor = 0;
    return FALSE;
}

// The decompressed size held in bytes 1-3 of an LZ77 header.
static u32 DecompressedSize(const void *src)
{
    const u8 *header = (const u8 *)src;
    // The size is a 24-bit little-endian number after the type byte: header bytes 10 00 08 00 give
    // 0x000800, or 2048.
    return header[1] | (header[2] << 8) | ((u32)header[3] << 16);
}

void *MallocAndDecompress(const void *src, u32 *size)
{
    *size = 0;
    if (src == nullptr)
        return nullptr;
    *size = DecompressedSize(src);
    // The size is already written at this point, so after a failed allocation it still holds the
    // decompressed size. Callers must judge success by the returned pointer. On success the buffer
    // belongs to the caller.
    void *buffer = Alloc(*size);
    if (buffer != nullptr)
        LZ77UnCompWram(src, buffer);
    return buffer;
}

u16 CopyDecompressedTileDataToVram(u8 bgId, const void *src, u16 size, u16 offset, u8 mode)
{
    // Mode 1 loads a tilemap, and every other mode loads tiles. The source is handed to the
    // background loader, so it has to stay allocated until the copy is done.
    if (mode == 1)
        return LoadBgTilemap(bgId, src, size, offset);
    return LoadBgTiles(bgId, src, size, offset);
}

// The bytes to copy of a buffer of `decompressed` bytes: `size`, the whole
// buffer for size 0 when zeroMeansAll, and never more than the buffer.
static u16 CopySize(u32 size, u32 decompressed, bool zeroMeansAll)
{
    // For a buffer of 2048 bytes, size 4096 is cut to 2048 and size 512 stays 512. Size 0 becomes
    // 2048 with zeroMeansAll and stays 0 without it.
    u32 n = (size == 0 && zeroMeansAll) ? decompressed : size;
    if (n > decompressed)
        n = decompressed;
    return (u16)n;
}

static void *DecompressAndCopy(u8 bgId, const void *src, u32 size, u16 offset, u8 mode, bool zeroMeansAll)
{
    // A full table is refused before anything is allocated, since there would be no entry left
    // through which to free the buffer.
    if (sTempTileDataBufferCursor >= TEMP_TILE_DATA_BUFFERS)
        return nullptr;
    u32 decompressed;
    void *buffer = MallocAndDecompress(src, &decompressed);
    if (buffer == nullptr)
        return nullptr;
    CopyDecompressedTileDataToVram(bgId, buffer, CopySize(size, decompressed, zeroMeansAll), offset, mode);
    // From here the table owns the buffer. The caller may use the returned pointer until
    // FreeTempTileDataBuffersIfPossible succeeds, but must not free it.
    sTempTileDataBuffers[sTempTileDataBufferCursor++] = buffer;
    return buffer;
}

void *DecompressAndCopyTileDataToVram(u8 bgId, const void *src, u32 size, u16 offset, u8 mode)
{
    // Size 0 copies the whole decompressed buffer here, whereas DecompressAndCopyTileDataToVram2
    // takes 0 literally.
    return DecompressAndCopy(bgId, src, size, offset, mode, true);
}

void *DecompressAndCopyTileDataToVram2(u8 bgId, const void *src, u32 size, u16 offset, u8 mode)
{
    return DecompressAndCopy(bgId, src, size, offset, mode, false);
}

// data[0] the DMA request of the copy, data[1..2] the buffer's address.
static void DecompressAndLoadUsingHeap(u8 bgId, const void *src, u32 size, u16 offset, u8 mode,
                                       bool zeroMeansAll)
{
    u32 decompressed;
    void *buffer = MallocAndDecompress(src, &decompressed);
    if (buffer == nullptr)
        return;
    // Here a task owns the buffer instead of the table, so no caller has to poll. It is created
    // before the copy is queued because a queued copy couldn't be taken back if no slot were free.
    u8 taskId = CreateTask(TaskFreeBufAfterCopyingTileDataToVram, 0);
    if (taskId == TASK_NONE)
    {
        // Nothing would free it after the copy: queue nothing.
        Free(buffer);
        return;
    }
    s16 *data = gTasks[taskId].data;
    data[0] = (s16)CopyDecompressedTileDataToVram(bgId, buffer, CopySize(size, decompressed, zeroMeansAll), offset,
                                                  mode);
    // CreateTask cleared the data words, so the request and the address must both be in place
    // before RunTasks reaches the task.
    PcSetWordsPtr(&data[1], buffer);
}

void DecompressAndLoadBgGfxUsingHeap(u8 bgId, const void *src, u32 size, u16 offset, u8 mode)
{
    DecompressAndLoadUsingHeap(bgId, src, size, offset, mode, true);
}

void DecompressAndLoadBgGfxUsingHeap2(u8 bgId, const void *src, u32 size, u16 offset, u8 mode)
{
    DecompressAndLoadUsingHeap(bgId, src, size, offset, mode, false);
}

void TaskFreeBufAfterCopyingTileDataToVram(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    // A nonzero answer means the copy isn't finished, so the task stays alive and asks again on
    // the next RunTasks pass.
    if (WaitDma3Request(data[0]) != 0)
        return;
    Free(PcGetWordsPtr(&data[1]));
    // The task ends together with its buffer, because another run would free the same address
    // again.
    DestroyTask(taskId);
}

// --- Tilemap buffer edits -----------------------------------------------------------

void SetBgTilemapPalette(u8 bgId, u8 left, u8 top, u8 width, u8 height, u8 palette)
{
    // The counters are wider than the u8 arguments so that the end can pass 255. With left 200 and
    // width 100, a u8 counter would wrap before reaching 300 and never stop.
    for (u32 y = top; y < (u32)top + height; y++)
        for (u32 x = left; x < (u32)left + width; x++)
        {
            u16 *entry = GetBgTilemapEntry(bgId, x, y);
            // The palette number sits in the top four bits of an entry. Keeping the low twelve
            // preserves the tile number and flip bits: 0x1005 with palette 3 becomes 0x3005.
            if (entry != nullptr)
                *entry = (u16)((*entry & 0x0FFF) | ((palette & 0xF) << 12));
        }
}

void CopyToBufferFromBgTilemap(u8 bgId, u16 *dest, u8 left, u8 top, u8 width, u8 height)
{
    for (u32 y = top; y < (u32)top + height; y++)
        for (u32 x = left; x < (u32)left + width; x++, dest++)
        {
            const u16 *entry = GetBgTilemapEntry(bgId, x, y);
            if (entry != nullptr)
                *dest = *entry;
        }
}

void ResetBgPositions(void)
{
    for (u8 bg = 0; bg < 4; bg++)
    {
        ChangeBgX(bg, 0, BG_COORD_SET);
        ChangeBgY(bg, 0, BG_COORD_SET);
    }
}
