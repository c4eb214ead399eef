// The field message box: one message at a time, hiding itself when the
// message is done, hiding while its frame is being set up, a full task list;
// and the help message window's tile rows and its removal.
#include <gtest/gtest.h>

#include <cstring>

#include "frame_support.h"
#include "game_text.h"
#include "gfx/bg.h"
#include "gfx/field_message_box.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "gfx/text_boxes.h"
#include "gfx/text_printer.h"
#include "gfx/window.h"
#include "script/quest_log.h"
#include "system/main.h"
#include "system/save_blocks.h"
#include "window_support.h"

namespace {

using orvane_test::WindowPixel;

const BgTemplate kLayer = {.bg = 0, .charBaseIndex = 0, .mapBaseIndex = 31, .screenSize = 0, .paletteMode = 0, .priority = 0, .baseTile = 0};
const WindowTemplate kWindows[] = {{0, 2, 15, 26, 4, 15, 1}, DUMMY_WIN_TEMPLATE};

class FieldMessageBox : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(orvane_test::SetUpTextScreen(&kLayer, kWindows));
        gSaveBlock2Ptr->optionsTextSpeed = 0;
        memset(sTextSpeedFrameDelays, 0, sizeof(sTextSpeedFrameDelays));
        gTextFlags = TextFlags{};
        gQuestLogState = 0;
        gMain.newKeys = gMain.heldKeys = 0;
        InitFieldMessageBox();
        MapNamePopupWindowIdSetDummy();
    }
    void TearDown() override
    {
        DeactivateAllTextPrinters();
        ResetTasks();
        ClearDma3Requests();
        FreeAllWindowBuffers();
        ResetBgs();
        SetFontsPointer(nullptr);
    }
    // The tilemap entry at the frame's top-left corner (one tile outside
    // window 0).
    static u16 FrameCorner() { return static_cast<u16 *>(GetBgTilemapBuffer(0))[14 * 32 + 1]; }
    static bool TaskRuns() { return FuncIsActiveTask(Task_DrawFieldMessageBox); }
};

TEST_F(FieldMessageBox, ASecondShowIsRefusedAndTheFirstMessageHidesItselfWhenDone)
{
    sTextSpeedFrameDelays[0] = 1;   // letter by letter, after the task's set-up
    std::vector<u8> first = orvane_test::Text("HELLO");
    std::vector<u8> second = orvane_test::Text("BYE");
    ASSERT_TRUE(ShowFieldMessage(first.data()));
    EXPECT_EQ(GetFieldMessageBoxType(), FIELD_MESSAGE_BOX_NORMAL);
    EXPECT_FALSE(ShowFieldMessage(second.data()));
    EXPECT_FALSE(ShowFieldMessageFromBuffer());
    EXPECT_EQ(orvane_test::UpToEos(gStringVar4), first);
    EXPECT_EQ(GetTaskCount(), 1);
    int frames = 0;
    while (!IsFieldMessageBoxHidden() && frames < 200)
    {
        RunTasks();
        frames++;
    }
    EXPECT_TRUE(IsFieldMessageBoxHidden());
    EXPECT_GE(frames, 3);   // frame graphics, frame, then the printer
    EXPECT_FALSE(TaskRuns());
    EXPECT_NE(FrameCorner(), 0);   // the frame stays until the box is hidden
    EXPECT_TRUE(ShowFieldAutoScrollMessage(second.data()));
    EXPECT_EQ(GetFieldMessageBoxType(), FIELD_MESSAGE_BOX_AUTO_SCROLL);
    EXPECT_TRUE(ForceShowFieldAutoScrollMessage(first.data()));
    EXPECT_EQ(GetTaskCount(), 1);   // still one box
}

// Window 0's pixels of a colour, or (for -1) of any colour but the box's.
int PixelsOfColor(int color)
{
    int count = 0;
    for (int y = 0; y < 4 * 8; y++)
        for (int x = 0; x < 26 * 8; x++)
        {
            u8 pixel = WindowPixel(0, x, y);
            count += color < 0 ? pixel != 1 : pixel == color;
        }
    return count;
}

TEST_F(FieldMessageBox, AMessagePrintedAtOnceGetsItsFrameFirstAndKeepsItsText)
{
    std::vector<u8> text = orvane_test::Text("HELLO");
    FillWindowPixelBuffer(0, PIXEL_FILL(4));   // what an earlier screen left
    ASSERT_TRUE(ShowFieldMessage(text.data()));
    EXPECT_NE(FrameCorner(), 0) << "the frame is up with the text";
    EXPECT_EQ(PixelsOfColor(4), 0) << "the box was cleared under the text";
    int ink = PixelsOfColor(-1);
    EXPECT_GT(ink, 0);
    for (int frames = 0; frames < 10 && !IsFieldMessageBoxHidden(); frames++)
        RunTasks();
    EXPECT_TRUE(IsFieldMessageBoxHidden());
    EXPECT_EQ(PixelsOfColor(-1), ink) << "nothing drawn later wipes the text";
    EXPECT_NE(FrameCorner(), 0);
}

TEST_F(FieldMessageBox, HidingWhileTheFrameIsSetUpLeavesNoFrameAndNoTask)
{
    sTextSpeedFrameDelays[0] = 2;   // a printer with a delay: the task sets the frame up
    std::vector<u8> text = orvane_test::Text("HELLO");
    ASSERT_TRUE(ShowFieldMessage(text.data()));
    RunTasks();   // state 0: graphics loaded; the frame comes next
    EXPECT_EQ(FrameCorner(), 0);
    HideFieldMessageBox();
    for (int i = 0; i < 5; i++)
        RunTasks();
    EXPECT_FALSE(TaskRuns());
    EXPECT_EQ(FrameCorner() & 0x3FF, 0);   // tile 0: no frame
    EXPECT_TRUE(IsFieldMessageBoxHidden());

    // Replacing a message with the standard frame also ends the task.
    ASSERT_TRUE(ShowFieldMessage(text.data()));
    ReplaceFieldMessageWithFrame();
    EXPECT_FALSE(TaskRuns());
    EXPECT_TRUE(IsFieldMessageBoxHidden());
    EXPECT_EQ(FrameCorner(), STD_WINDOW_BASE_TILE | (STD_WINDOW_PALETTE_NUM << 12));
}

TEST_F(FieldMessageBox, AFullTaskListRefusesTheMessageAndTheBoxStaysHidden)
{
    while (CreateTask(TaskDummy, 0) != TASK_NONE)
    {
    }
    std::vector<u8> text = orvane_test::Text("HELLO");
    EXPECT_FALSE(ShowFieldMessage(text.data()));
    EXPECT_FALSE(ShowFieldAutoScrollMessage(text.data()));
    EXPECT_FALSE(ForceShowFieldAutoScrollMessage(text.data()));
    EXPECT_TRUE(IsFieldMessageBoxHidden());
    EXPECT_FALSE(IsTextPrinterActive(0));
}

TEST_F(FieldMessageBox, HelpWindowRowsTakeTheTopMiddleAndBottomTiles)
{
    struct Case
    {
        u8 height;
        std::vector<u8> rowColours;   // help tile n is filled with colour n
    } cases[] = {{1, {0}}, {3, {0, 5, 14}}, {4, {0, 5, 5, 14}}};
    for (const Case &c : cases)
    {
        SCOPED_TRACE((int)c.height);
        sHelpMessageWindowTemplate[0] = {0, 1, 1, 10, c.height, 15, 200};
        u8 id = CreateHelpMessageWindow();
        ASSERT_NE(id, WINDOW_NONE);
        EXPECT_EQ(CreateHelpMessageWindow(), id);
        FillWindowPixelBuffer(id, PIXEL_FILL(7));
        DrawHelpMessageWindowTiles();
        for (u8 row = 0; row < c.height; row++)
            for (int x : {0, 79})
                EXPECT_EQ(WindowPixel(id, x, row * 8), c.rowColours[row]) << "row " << (int)row;
        // Removing without a copy mode queues nothing.
        ClearDma3Requests();
        DestroyHelpMessageWindow(0);
        EXPECT_EQ(orvane_test::QueuedRequests(), 0);
        EXPECT_EQ(sHelpMessageWindowId, WINDOW_NONE);
        EXPECT_EQ(gWindows[id].tileData, nullptr);
    }
    // With no help window the calls do nothing.
    std::vector<u8> text = orvane_test::Text("HELP");
    ClearDma3Requests();
    DrawHelpMessageWindowTiles();
    PrintTextOnHelpMessageWindow(text.data(), COPYWIN_FULL);
    DestroyHelpMessageWindow(COPYWIN_FULL);
    EXPECT_EQ(orvane_test::QueuedRequests(), 0);
    EXPECT_FALSE(IsTextPrinterActive(1));
}

TEST_F(FieldMessageBox, HelpTextIsPrintedOnTheHelpPattern)
{
    sHelpMessageWindowTemplate[0] = {0, 1, 1, 10, 3, 15, 200};
    sHelpMessageTextColors[0] = 5;   // background
    sHelpMessageTextColors[1] = 9;   // foreground
    sHelpMessageTextColors[2] = 3;
    std::vector<u8> text = orvane_test::Text("HELP");
    ClearDma3Requests();
    DrawHelpMessageWindowWithText(text.data());
    ASSERT_NE(sHelpMessageWindowId, WINDOW_NONE);
    EXPECT_EQ(WindowPixel(sHelpMessageWindowId, 2, 5), 9);
    EXPECT_EQ(WindowPixel(sHelpMessageWindowId, 0, 0), 0);
    EXPECT_GT(orvane_test::QueuedRequests(), 0);
    DestroyHelpMessageWindow_();
    EXPECT_EQ(sHelpMessageWindowId, WINDOW_NONE);
}

}   // namespace
