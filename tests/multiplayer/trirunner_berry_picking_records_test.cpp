// Tests of the berry-picking records window (special 422): it opens one
// window, waits for A or B, then removes it and lets the script go on.
#include <gtest/gtest.h>

#include "gfx/dma3_manager.h"
#include "gfx/task.h"
#include "gfx/text_printer.h"
#include "gfx/window.h"
#include "heap_support.h"
#include "multiplayer/trirunner_berry_picking.h"
#include "script/script.h"
#include "system/main.h"
#include "system/save_blocks.h"
#include "vnt/io_reg.h"
#include "window_support.h"

namespace
{

// One frame: the tasks, then the vertical blank's copies.
void Frame()
{
    RunTasks();
    ProcessDma3Requests();
}

const BgTemplate kLayer = {.bg = 0, .charBaseIndex = 0, .mapBaseIndex = 31, .screenSize = 0, .paletteMode = 0,
                           .priority = 0, .baseTile = 0};
const WindowTemplate kNoWindows[] = {DUMMY_WIN_TEMPLATE};

TEST(BerryRecordsWindowTest, TheWindowStaysUntilAOrBAndThenTheScriptGoesOn)
{
    for (u16 key : {A_BUTTON, B_BUTTON})
    {
        orvane_test::ResetDisplayEngine();
        ASSERT_TRUE(orvane_test::SetUpLayerWithWindows(&kLayer, kNoWindows, 0));
        DeactivateAllTextPrinters();
        gSaveBlock2Ptr = &gSaveBlock2;
        gSaveBlock2Ptr->berryPick = {};   // a new game's zeros
        sWindowTemplates_Records[0] = {0, 1, 1, 28, 8, 15, 1};
        ResetTasks();
        ScriptContext_Stop();
        u32 before = orvane_test::LargestFreeBlock();
        ShowTrirunnerBerryPickingRecords();
        EXPECT_EQ(GetNumActiveWindowsOnBg(0), 1);
        gMain.newKeys = 0;
        for (int f = 0; f < 5; f++)
            Frame();
        EXPECT_FALSE(ScriptContext_IsEnabled()) << "still waiting for a key";
        EXPECT_EQ(GetNumActiveWindowsOnBg(0), 1);
        gMain.newKeys = key;
        Frame();
        gMain.newKeys = 0;
        for (int f = 0; f < 3; f++)
            Frame();
        EXPECT_TRUE(ScriptContext_IsEnabled()) << key;
        EXPECT_EQ(GetNumActiveWindowsOnBg(0), 0);
        EXPECT_EQ(orvane_test::LargestFreeBlock(), before) << "the window's buffer is given back";
    }
}

}   // namespace
