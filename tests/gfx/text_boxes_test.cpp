// Standard text boxes: scheduled tilemap copies, decompressed graphics in
// heap buffers and when they are freed, text speed, the font attributes,
// the message printers' fonts, colours and spacing, the overworld's window
// list, the start menu's window and the tilemap rectangle edits.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "frame_support.h"
#include "game_text.h"
#include "gfx/bg.h"
#include "gfx/dma3_manager.h"
#include "gfx/field_message_box.h"
#include "gfx/menu_helpers.h"
#include "gfx/font.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "gfx/text_boxes.h"
#include "gfx/text_printer.h"
#include "gfx/window.h"
#include "scene_harness.h"
#include "script/script.h"
#include "system/heap.h"
#include "system/main.h"
#include "system/save_blocks.h"
#include "window_support.h"
#include "script/event_data.h"

namespace {

using orvane_test::QueuedRequests;

// Tiles start at the beginning of video memory and the map is in screen block 31. The copy
// destinations checked below are worked out from these two values.
const BgTemplate kLayer = {.bg = 0, .charBaseIndex = 0, .mapBaseIndex = 31, .screenSize = 0, .paletteMode = 0, .priority = 0, .baseTile = 0};
// Window 0 covers 8 x 4 tiles at the layer's corner, with palette 15 and its tiles from number 1
// on. The dummy entry ends the list.
const WindowTemplate kWindows[] = {{0, 0, 0, 8, 4, 15, 1}, DUMMY_WIN_TEMPLATE};

// LZ77 data of `bytes` in literal blocks.
std::vector<u8> Lz77(const std::vector<u8> &bytes)
{
    size_t n = bytes.size();
    // The header is the type byte 0x10 and then the unpacked size in 24 bits, low byte first.
    std::vector<u8> out = {0x10, (u8)n, (u8)(n >> 8), (u8)(n >> 16)};
    for (size_t i = 0; i < n; i += 8)
    {
        // A flag byte of 0 says that the next eight entries are plain bytes. The last group is
        // filled up with zeros, which the size in the header keeps out of the result: 16 bytes
        // become 4 + 2 * 9 = 22.
        out.push_back(0);
        for (size_t j = i; j < i + 8; j++)
            out.push_back(j < n ? bytes[j] : 0);
    }
    return out;
}

// The values run 3, 10, 17 and so on. None of the first 219 bytes is zero, so cleared memory
// cannot pass for a finished copy in these tests.
std::vector<u8> Pattern(size_t n)
{
    std::vector<u8> bytes(n);
    for (size_t i = 0; i < n; i++)
        bytes[i] = (u8)(i * 7 + 3);
    return bytes;
}

// Steps back from the payload to the heap header in front of it. It also reads the header of a
// block that was just freed, so it has to be called before that memory is used again.
bool Allocated(const void *payload)
{
    return ((const MemBlock *)payload - 1)->flag != 0;
}

class TextBoxes : public testing::Test
{
protected:
    // Puts the globals that these tests share into a known state: buffer list, scheduled copies,
    // speed option and table, text flags and speaker.
    void SetUp() override
    {
        ASSERT_TRUE(orvane_test::SetUpTextScreen(&kLayer, kWindows));
        ResetTempTileDataBuffers();
        ClearScheduledBgCopiesToVram();
        gSaveBlock2Ptr->optionsTextSpeed = 0;
        // Delays of 0 make the message printers draw their whole text at the call, so tests can
        // read pixels without running the printers.
        memset(sTextSpeedFrameDelays, 0, sizeof(sTextSpeedFrameDelays));
        gTextFlags = TextFlags{};
        gSpecialVar_TextColor = 3;   // no speaker
        // Comes last so that whatever the setup queued is not counted by the tests.
        ClearDma3Requests();
    }
    void TearDown() override
    {
        gSpecialVar_TextColor = 3;   // no speaker
        // Printers and queued copies go before the window buffers, since both can still refer to
        // that memory.
        DeactivateAllTextPrinters();
        ResetTasks();
        ClearDma3Requests();
        FreeAllWindowBuffers();
        ResetBgs();
        // Leaves no font table behind for tests that set their own.
        SetFontsPointer(nullptr);
    }
};

TEST_F(TextBoxes, SeveralSchedulesOfALayerCostOneCopy)
{
    ScheduleBgCopyTilemapToVram(0);
    ScheduleBgCopyTilemapToVram(0);
    // A layer number out of range must be ignored and must not add a request.
    ScheduleBgCopyTilemapToVram(7);   // no such layer
    DoScheduledBgTilemapCopiesToVram();
    EXPECT_EQ(QueuedRequests(), 1);
    // The first request is still in the queue, so an unchanged count of 1 means that the schedule
    // was used up by the first call.
    DoScheduledBgTilemapCopiesToVram();
    EXPECT_EQ(QueuedRequests(), 1);
    ScheduleBgCopyTilemapToVram(0);
    // Clearing withdraws a schedule that has not been turned into a request yet.
    ClearScheduledBgCopiesToVram();
    DoScheduledBgTilemapCopiesToVram();
    EXPECT_EQ(QueuedRequests(), 1);
}

TEST_F(TextBoxes, TempBuffersStayWhileTheirCopyWaitsAndGoOnceItLanded)
{
    std::vector<u8> plain = Pattern(64);
    std::vector<u8> lz = Lz77(plain);
    // Size 0 asks this form for the whole unpacked data, and the offset of 4 counts tiles. The
    // data is unpacked during the call; just the copy to video memory waits.
    u8 *buffer = (u8 *)DecompressAndCopyTileDataToVram(0, lz.data(), 0, 4, 0);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(memcmp(buffer, plain.data(), plain.size()), 0);
    const DmaRequest *copy = orvane_test::QueuedCopyFrom(buffer);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->size, 64);
    EXPECT_EQ(copy->dest, gPcVram + 4 * TILE_SIZE_4BPP);
    // TRUE means that buffers are still held. The queued request reads from this buffer, so
    // freeing it now would copy whatever took its place.
    EXPECT_TRUE(FreeTempTileDataBuffersIfPossible());
    EXPECT_TRUE(Allocated(buffer));
    // Carries out the queued copy, after which the buffer is no longer needed and the next call
    // frees it.
    ProcessDma3Requests();
    EXPECT_EQ(memcmp(gPcVram + 4 * TILE_SIZE_4BPP, plain.data(), plain.size()), 0);
    EXPECT_FALSE(FreeTempTileDataBuffersIfPossible());
    EXPECT_FALSE(Allocated(buffer));
    EXPECT_TRUE(CheckHeap());
}

TEST_F(TextBoxes, CopiesNeverReachBeyondTheDecompressedBytes)
{
    std::vector<u8> lz = Lz77(Pattern(64));
    struct Case
    {
        // The two forms differ at size 0: the first takes it as the whole data, the second as
        // nothing to copy.
        bool second;   // DecompressAndCopyTileDataToVram2
        u8 mode;
        u32 size;
        // The 64 unpacked bytes are the upper limit, so a size of 4096 also gives 64.
        u16 copied;   // 0: nothing queued
    } cases[] = {
        {false, 0, 0, 64},
        {false, 0, 32, 32},
        {false, 0, 4096, 64},
        {true, 0, 0, 0},
        {true, 0, 32, 32},
        {true, 1, 4096, 64},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(testing::Message() << "form " << (c.second ? 2 : 1) << ", size " << c.size);
        // Without this the requests of earlier cases would pile up in the queue.
        ClearDma3Requests();
        void *buffer = c.second ? DecompressAndCopyTileDataToVram2(0, lz.data(), c.size, 0, c.mode)
                                : DecompressAndCopyTileDataToVram(0, lz.data(), c.size, 0, c.mode);
        ASSERT_NE(buffer, nullptr);
        const DmaRequest *copy = orvane_test::QueuedCopyFrom(buffer);
        if (c.copied == 0)
        {
            // The buffer exists even though nothing was queued, so it still takes a place in the
            // list until it is freed.
            EXPECT_EQ(copy, nullptr);
            continue;
        }
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->size, c.copied);
        // Mode 1 is the layer's map, any other its tiles.
        EXPECT_EQ(copy->dest, c.mode == 1 ? gPcVram + 31 * BG_SCREEN_BLOCK_SIZE : gPcVram);
    }
    // With the queue empty no buffer counts as waiting, so one call frees those of all the cases.
    ClearDma3Requests();
    EXPECT_FALSE(FreeTempTileDataBuffersIfPossible());
    EXPECT_TRUE(CheckHeap());
}

TEST_F(TextBoxes, AFullBufferListOrHeapGivesNull)
{
    std::vector<u8> lz = Lz77(Pattern(16));
    // Size 0 in the second form fills the list without queueing copies. That is why a single call
    // can empty it again below.
    for (int i = 0; i < TEMP_TILE_DATA_BUFFERS; i++)
        ASSERT_NE(DecompressAndCopyTileDataToVram2(0, lz.data(), 0, 0, 0), nullptr) << i;
    EXPECT_EQ(DecompressAndCopyTileDataToVram2(0, lz.data(), 0, 0, 0), nullptr);
    EXPECT_FALSE(FreeTempTileDataBuffersIfPossible());
    // Just a header that promises 0xFFFFFF bytes, more than the heap can give. No data follows it,
    // so the allocation has to fail before any unpacking starts.
    std::vector<u8> huge = {0x10, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(DecompressAndCopyTileDataToVram(0, huge.data(), 0, 0, 0), nullptr);
    u32 size = 1;
    EXPECT_EQ(MallocAndDecompress(huge.data(), &size), nullptr);
    // The size is reported even though the allocation failed, so a caller must test the pointer
    // and not the size.
    EXPECT_EQ(size, 0xFFFFFFu);
    // This form returns nothing, so its failure shows as no task and no request.
    DecompressAndLoadBgGfxUsingHeap(0, huge.data(), 0, 0, 0);
    EXPECT_EQ(GetTaskCount(), 0);
    EXPECT_EQ(QueuedRequests(), 0);
}

TEST_F(TextBoxes, WithAFullTaskListTheHeapFormQueuesNothingAndFreesItsBuffer)
{
    // The heap form needs a task to free its buffer later, and here it cannot get one.
    for (int i = 0; i < NUM_TASKS; i++)
        ASSERT_NE(CreateTask(TaskDummy, 5), TASK_NONE);
    Task before[NUM_TASKS];
    memcpy(before, gTasks, sizeof(gTasks));
    std::vector<u8> lz = Lz77(Pattern(64));
    // Finds out which block the heap gives for 64 bytes. The load below unpacks 64 bytes too, so a
    // buffer it failed to free would push the second Alloc to another address.
    void *firstFree = Alloc(64);
    Free(firstFree);
    DecompressAndLoadBgGfxUsingHeap(0, lz.data(), 0, 0, 0);
    EXPECT_EQ(QueuedRequests(), 0);
    EXPECT_EQ(memcmp(before, gTasks, sizeof(gTasks)), 0);
    // The buffer went back: the same block is the first to fit again.
    void *again = Alloc(64);
    EXPECT_EQ(again, firstFree);
    Free(again);
}

// The heap form in the frame loop: the copy lands in the vertical blank
// after the load, and the task frees the buffer in the next frame.
struct HeapLoadRecord
{
    u8 *buffer = nullptr;
    // These arrays are indexed by frame and filled after that frame's tasks have run.
    bool allocated[4] = {};
    bool landed[4] = {};
    u8 tasks[4] = {};
};
HeapLoadRecord sHeapLoad;
std::vector<u8> sHeapPlain, sHeapLz;

// Frame callback of the scene: the first frame sets up the layer and starts the load, and the
// first four frames record the state once a buffer is known.
void CB2_HeapLoad()
{
    int frame = gMain.state++;
    if (frame == 0)
    {
        // Tasks and layers are reset before the load, since the load creates a task and takes its
        // destination from the layer.
        ResetTasks();
        ResetBgsAndClearDma3BusyFlags(FALSE);
        InitBgsFromTemplates(0, &kLayer, 1);
        DecompressAndLoadBgGfxUsingHeap(0, sHeapLz.data(), 0, 8, 0);
        // The load does not return its buffer, so the pointer is taken from the task that will
        // free it, which keeps it from data[1] on.
        u8 taskId = FindTaskIdByFunc(TaskFreeBufAfterCopyingTileDataToVram);
        if (taskId != TASK_NONE)
            sHeapLoad.buffer = (u8 *)PcGetWordsPtr(&gTasks[taskId].data[1]);
    }
    // The freeing task already runs in the frame of the load, when the copy is still waiting, and
    // must keep the buffer then.
    RunTasks();
    if (frame < 4 && sHeapLoad.buffer != nullptr)
    {
        sHeapLoad.allocated[frame] = Allocated(sHeapLoad.buffer);
        sHeapLoad.landed[frame] = memcmp(gPcVram + 8 * TILE_SIZE_4BPP, sHeapPlain.data(), sHeapPlain.size()) == 0;
        sHeapLoad.tasks[frame] = GetTaskCount();
    }
}

// Frame 0 ends with the buffer held, the copy not done and one task. By frame 1 the copy has
// landed, and that frame's RunTasks frees the buffer and ends the task.
TEST(TextBoxScene, TheHeapBufferIsFreedOnlyAfterItsCopyLanded)
{
    sHeapPlain = Pattern(96);
    sHeapLz = Lz77(sHeapPlain);
    sHeapLoad = HeapLoadRecord{};
    orvane_test::SceneOptions scene;
    scene.callback2 = CB2_HeapLoad;
    scene.frames = 3;
    ASSERT_EQ(orvane_test::RunScene(scene).size(), 3u);
    ASSERT_NE(sHeapLoad.buffer, nullptr);
    EXPECT_TRUE(sHeapLoad.allocated[0]);
    EXPECT_FALSE(sHeapLoad.landed[0]);
    EXPECT_EQ(sHeapLoad.tasks[0], 1);
    EXPECT_TRUE(sHeapLoad.landed[1]);
    EXPECT_FALSE(sHeapLoad.allocated[1]);
    EXPECT_EQ(sHeapLoad.tasks[1], 0);
}

TEST_F(TextBoxes, TextSpeedReadsTheTableAndRepairsALargerOption)
{
    sTextSpeedFrameDelays[0] = 8;
    sTextSpeedFrameDelays[1] = 4;
    sTextSpeedFrameDelays[2] = 1;
    struct Case
    {
        // An option above 2 is written back as 1 and gives that entry's delay: a stored 5 returns
        // 4 and leaves 1.
        u8 stored, delay, after;
    } cases[] = {{0, 8, 0}, {1, 4, 1}, {2, 1, 2}, {3, 4, 1}, {5, 4, 1}, {7, 4, 1}};
    for (const Case &c : cases)
    {
        gSaveBlock2Ptr->optionsTextSpeed = c.stored;
        EXPECT_EQ(GetTextSpeedSetting(), c.delay) << (int)c.stored;
        EXPECT_EQ(gSaveBlock2Ptr->optionsTextSpeed, c.after) << (int)c.stored;
    }
    // The repaired option now reads the mid delay.
    gSaveBlock2Ptr->optionsTextSpeed = 5;
    GetTextSpeedSetting();
    // A changed entry shows in the next call, so the delay comes from the table each time and the
    // option stayed at 1.
    sTextSpeedFrameDelays[1] = 3;
    EXPECT_EQ(GetTextSpeedSetting(), 3);
}

TEST_F(TextBoxes, FontAttributesAndCursorSizes)
{
    EXPECT_EQ(GetFontAttribute(FONT_NORMAL, FONTATTR_LETTER_SPACING), 1);
    EXPECT_EQ(GetFontAttribute(FONT_NORMAL, FONTATTR_MAX_LETTER_WIDTH), 10);
    EXPECT_EQ(GetFontAttribute(FONT_NORMAL, FONTATTR_MAX_LETTER_HEIGHT), 14);
    EXPECT_EQ(GetFontAttribute(FONT_NORMAL, FONTATTR_COLOR_FOREGROUND), 2);
    EXPECT_EQ(GetFontAttribute(FONT_NORMAL, FONTATTR_COLOR_BACKGROUND), 1);
    EXPECT_EQ(GetFontAttribute(FONT_NORMAL, FONTATTR_COLOR_SHADOW), 3);
    // An unknown attribute or a font number past the table answers 0 and does not read beyond the
    // end.
    EXPECT_EQ(GetFontAttribute(FONT_NORMAL, 9), 0);
    EXPECT_EQ(GetFontAttribute(8, FONTATTR_MAX_LETTER_WIDTH), 0);
    // The table holds width and height for each font in turn, so the height of font 5 is entry 5 *
    // 2 + 1 = 11.
    gMenuCursorDimensions[5 * 2 + 1] = 11;
    EXPECT_EQ(GetMenuCursorDimensionByFont(5, 1), 11);
    EXPECT_EQ(GetMenuCursorDimensionByFont(5, 0), CURSOR_WIDTH);
    EXPECT_EQ(GetMenuCursorDimensionByFont(5, 2), 0);
    EXPECT_EQ(GetMenuCursorDimensionByFont(8, 0), 0);
    EXPECT_EQ(GetDlgWindowBaseTileNum(), 512);
    EXPECT_EQ(GetStdWindowBaseTileNum(), 532);
}

// Speaker 0 prints with the male glyphs in colour 8, speaker 1 with the female ones in colour 4,
// and other values with the normal glyphs in colour 2. A wrong font would leave the window's fill
// colour, as its sheet is empty.
TEST_F(TextBoxes, TheSpeakersColourChoosesTheFontAndForeground)
{
    struct Case
    {
        u8 speaker, fgColor;
    } cases[] = {{0, 8}, {1, 4}, {3, 2}, {0xFF, 2}};
    for (const Case &c : cases)
    {
        SCOPED_TRACE(testing::Message() << "speaker " << (int)c.speaker);
        FillWindowPixelBuffer(0, PIXEL_FILL(1));
        // Only the speaker's font has the glyph.
        memset(sFontNormalLatinGlyphs, 0, sizeof(sFontNormalLatinGlyphs));
        memset(sFontMaleLatinGlyphs, 0, sizeof(sFontMaleLatinGlyphs));
        memset(sFontFemaleLatinGlyphs, 0, sizeof(sFontFemaleLatinGlyphs));
        u16 *sheet = c.speaker == 0 ? sFontMaleLatinGlyphs : c.speaker == 1 ? sFontFemaleLatinGlyphs
                                                                            : sFontNormalLatinGlyphs;
        // A glyph takes 32 halfwords of the sheet. Value 1 is the foreground, so this one pixel
        // shows both the font and the colour.
        orvane_test::SetTilePixel(sheet + CHAR_A * 32, 0, 0, 1);
        gSpecialVar_TextColor = c.speaker;   // the speaker the script chose
        orvane_test::SetText(gStringVar4, orvane_test::Text("A"));
        // Set beforehand so that the check below proves that the printer clears it.
        gTextFlags.useAlternateDownArrow = 1;
        AddTextPrinterDiffStyle(TRUE);
        // Message text starts one pixel down, so the glyph's top left pixel is at (0, 1).
        EXPECT_EQ(orvane_test::WindowPixel(0, 0, 1), c.fgColor);
        EXPECT_TRUE(gTextFlags.canABSpeedUpPrint);
        EXPECT_FALSE(gTextFlags.useAlternateDownArrow);
    }
    // The last speaker printed with the normal glyphs, so this function does not report the font
    // that was just used.
    EXPECT_EQ(GetDialogBoxFontId(), FONT_FEMALE);
}

TEST_F(TextBoxes, TheMessagePrinterTakesOnlyTheSpacingOfItsTemplate)
{
    sMessagePrinterTemplate[0] = PackedTextPrinterTemplate{};
    sMessagePrinterTemplate[0].currentChar = 0x0BADBAD0;   // never read
    // Window 7 and font 0 have to be ignored, while the line spacing of 3 below is taken over.
    sMessagePrinterTemplate[0].windowId = 7;
    sMessagePrinterTemplate[0].fontId = 0;
    sMessagePrinterTemplate[0].lineSpacing = 3;
    orvane_test::SetText(gStringVar4, orvane_test::Text({"A", {CHAR_NEWLINE}, "A"}));
    AddTextPrinterForMessage(FALSE);
    EXPECT_FALSE(gTextFlags.canABSpeedUpPrint);
    // Window 0, font 2 at (0, 1): the second line 14 + 3 rows lower.
    EXPECT_EQ(orvane_test::WindowPixel(0, 0, 1), 2);
    // A line is 14 pixels high, so with spacing 3 the second one starts at row 18, and row 16
    // still shows the fill.
    EXPECT_EQ(orvane_test::WindowPixel(0, 0, 1 + 14 + 3), 2);
    EXPECT_EQ(orvane_test::WindowPixel(0, 0, 1 + 14 + 1), 1);
    // The custom-speed form spaces lines by 1.
    FillWindowPixelBuffer(0, PIXEL_FILL(1));
    AddTextPrinterWithCustomSpeedForMessage(TRUE, 0);
    // The template still says 3, yet the second line is now at row 16, so this form does not use
    // it.
    EXPECT_EQ(orvane_test::WindowPixel(0, 0, 1 + 14 + 1), 2);
    EXPECT_TRUE(gTextFlags.canABSpeedUpPrint);
}

TEST_F(TextBoxes, TheOverworldWindowListEndsAtItsTerminatorOrTheObjectsEnd)
{
    // Fills the whole array, its last element included, so that without a terminator just the
    // array's end can stop the loop.
    for (WindowTemplate &t : sStandardTextBox_WindowTemplates)
        t = {0, 0, 0, 1, 1, 15, 1};
    sStandardTextBox_WindowTemplates[2] = DUMMY_WIN_TEMPLATE;
    // Any id other than WINDOW_NONE would do; it shows that the setup forgets an old help window.
    sHelpMessageWindowId = 5;
    InitStandardTextBoxWindows();
    EXPECT_EQ(GetNumActiveWindowsOnBg(0), 2);
    EXPECT_EQ(sHelpMessageWindowId, WINDOW_NONE);
    sStandardTextBox_WindowTemplates[2] = {0, 0, 0, 1, 1, 15, 1};
    InitStandardTextBoxWindows();
    EXPECT_EQ(GetNumActiveWindowsOnBg(0), STANDARD_TEXT_BOX_WINDOWS + 1);
}

TEST_F(TextBoxes, TheStartMenuWindowIsMadeOnce)
{
    InitStandardTextBoxWindows();   // all of its list is a terminator
    u8 before = GetNumActiveWindowsOnBg(0);
    u8 id = CreateStartMenuWindow(4);
    ASSERT_NE(id, WINDOW_NONE);
    EXPECT_EQ(GetWindowAttribute(id, WINDOW_TILEMAP_LEFT), 22u);
    EXPECT_EQ(GetWindowAttribute(id, WINDOW_TILEMAP_TOP), 1u);
    EXPECT_EQ(GetWindowAttribute(id, WINDOW_WIDTH), 7u);
    EXPECT_EQ(GetWindowAttribute(id, WINDOW_HEIGHT), 7u);
    EXPECT_EQ(GetWindowAttribute(id, WINDOW_PALETTE_NUM), 15u);
    EXPECT_EQ(GetWindowAttribute(id, WINDOW_BASE_BLOCK), 317u);
    // While the window exists, another call returns the same id and adds no window, even with a
    // different argument.
    EXPECT_EQ(CreateStartMenuWindow(6), id);
    EXPECT_EQ(GetNumActiveWindowsOnBg(0), before + 1);
    EXPECT_EQ(GetStartMenuWindowId(), id);
    RemoveStartMenuWindow();
    EXPECT_EQ(GetStartMenuWindowId(), WINDOW_NONE);
    EXPECT_EQ(GetNumActiveWindowsOnBg(0), before);
    // Removing it twice must not take away a window that belongs to someone else.
    RemoveStartMenuWindow();
    EXPECT_EQ(GetNumActiveWindowsOnBg(0), before);
}

TEST_F(TextBoxes, TilemapRectangleEditsStayInsideTheMapAndUseItsLayout)
{
    u16 *map = (u16 *)GetBgTilemapBuffer(0);
    // The low ten bits hold the cell's own index, so a misplaced edit can be recognised. Bit 11 is
    // a flip flag that a palette change must keep.
    for (int i = 0; i < 32 * 32; i++)
        map[i] = (u16)(0x0800 | (i & 0x3FF));
    // Of this 4 x 4 rectangle just the 2 x 2 cells from (30, 30) to (31, 31) are on the map.
    // Palette 9 goes into the top four bits, so 0x0800 becomes 0x9800.
    SetBgTilemapPalette(0, 30, 30, 4, 4, 9);
    EXPECT_EQ(map[30 * 32 + 30], 0x9800 | ((30 * 32 + 30) & 0x3FF));
    EXPECT_EQ(map[31 * 32 + 31], 0x9800 | ((31 * 32 + 31) & 0x3FF));
    EXPECT_EQ(map[0], 0x0800);   // no wrap to the other side
    EXPECT_EQ(map[30 * 32 + 0], 0x0800 | ((30 * 32) & 0x3FF));
    u16 rect[4 * 2];
    // The marker makes entries that the copy skips visible.
    for (u16 &e : rect)
        e = 0xEEEE;
    // Cells (30, 31) and (31, 31) exist; columns 32 and 33 and the whole second row do not. The
    // skipped cells keep their places in the buffer, so entry 4 still starts row two.
    CopyToBufferFromBgTilemap(0, rect, 30, 31, 4, 2);
    EXPECT_EQ(rect[0], map[31 * 32 + 30]);
    EXPECT_EQ(rect[1], map[31 * 32 + 31]);
    EXPECT_EQ(rect[2], 0xEEEE);   // beyond the map: left alone
    EXPECT_EQ(rect[4], 0xEEEE);

    // A map two screens wide: cell (40, 2) is in the second screen.
    const BgTemplate wide = {.bg = 1, .charBaseIndex = 0, .mapBaseIndex = 20, .screenSize = 1, .paletteMode = 0, .priority = 1, .baseTile = 0};
    InitBgFromTemplate(&wide);
    // 0x1000 bytes are 2048 entries, two screens of 32 x 32.
    u16 *wideMap = (u16 *)AllocZeroed(0x1000);
    ASSERT_NE(wideMap, nullptr);
    SetBgTilemapBuffer(1, wideMap);
    SetBgTilemapPalette(1, 40, 2, 1, 1, 4);
    // The second screen follows the whole first one, so the cell is at 1024 + 2 * 32 + (40 - 32) =
    // 1096. Counting in rows of 64 would give 168, which has to stay empty.
    EXPECT_EQ(wideMap[1024 + 2 * 32 + 8], 0x4000);
    EXPECT_EQ(wideMap[2 * 64 + 40], 0);
    u16 one = 0;
    CopyToBufferFromBgTilemap(1, &one, 40, 2, 1, 1);
    EXPECT_EQ(one, 0x4000);
    // The layer gives up its pointer before the memory behind it is freed.
    UnsetBgTilemapBuffer(1);
    Free(wideMap);
}

}   // namespace
