// The clear-save screen: "no" or B soft-resets with the save untouched,
// "yes" erases it so that the next boot finds no save. The screen runs in a
// child (this program again) over a saved game; the soft reset starts the
// child anew, which reports the save it finds.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "frame_support.h"
#include "game_text.h"
#include "gfx/bg.h"
#include "gfx/dma3_manager.h"
#include "gfx/gpu_regs.h"
#include "gfx/palette.h"
#include "gfx/task.h"
#include "item/item.h"
#include "pc_host.h"
#include "pc_options.h"
#include "pc_save_file.h"
#include "save_support.h"
#include "system/clear_save_screen.h"
#include "system/heap.h"
#include "system/main.h"
#include "system/save.h"
#include "system/save_failed_screen.h"
#include "system/sound_driver.h"
#include "test_support.h"
#include "vnt/hardware.h"
#include "vnt/io_reg.h"

using orvane_test::ReadFile;
using orvane_test::SelfPath;
using orvane_test::TempDir;
using orvane_test::WriteFile;

namespace {

// The keys pressed on a frame: presses on every other frame once the
// question is up, for "yes" first a move up to it.
u16 sAnswerKey;
bool sMoveUpFirst;

u16 KeysAt(u32 frame)
{
    if (frame < 100 || frame % 2 != 0)
        return 0;
    if (sMoveUpFirst && frame < 150)
        return DPAD_UP;
    return sAnswerKey;
}

void InstallScreenData()
{
    orvane_test::InstallFrameAndMenuData();
    sClearSaveBgTemplates[0] = {.bg = 0, .charBaseIndex = 0, .mapBaseIndex = 31, .screenSize = 0, .paletteMode = 0, .priority = 0, .baseTile = 0};
    sClearSaveWindowTemplates[0] = {0, 23, 9, 5, 4, 15, 10};
    sClearSaveWindowTemplates[1] = {0, 2, 15, 26, 4, 15, 30};
    sClearSaveWindowTemplates[2] = DUMMY_WIN_TEMPLATE;
    sClearSaveTextColor[0] = 1;
    sClearSaveTextColor[1] = 2;
    sClearSaveTextColor[2] = 3;
    orvane_test::SetText(gText_ClearAllSaveData, orvane_test::Text("CLEAR"));
    orvane_test::SetText(gText_ClearingData, orvane_test::Text("CLEARING"));
}

void RunClearSaveScreen(void *)
{
    REG_DISPCNT = 0x0080;   // forced blank, as after a reset: register writes apply at once
    InitGpuRegManager();
    InitKeys();
    InitIntrHandlers();
    sq4SoundInit();
    ClearDma3Requests();
    ResetBgs();
    InitHeap(gHeap, HEAP_SIZE);
    SetDefaultFontsPointer();
    SetNotInSaveFailedScreen();
    InstallScreenData();
    // The title screen's vertical blank, which carries its fade until the
    // screen removes it.
    SetVBlankCallback(TransferPlttBuffer);
    SetMainCallback2(CB2_SaveClearScreen_Init);
    for (u32 frame = 0;; frame++)
    {
        REG_KEYINPUT = KEYS_MASK & ~KeysAt(frame);
        ReadKeys();
        CallCallbacks();
        WaitForVBlank();
    }
}

void PlaceBlocks()
{
    gSaveBlock2Ptr = &gSaveBlock2;
    gSaveBlock1Ptr = &gSaveBlock1;
    gCritterStoragePtr = &gCritterStorage;
    SetBagPocketsPointers();
}

// Runs inside the child only (the parent sets ORVANE_CLEAR_SAVE_DIR).
TEST(ClearSaveChild, Run)
{
    const char *dir = getenv("ORVANE_CLEAR_SAVE_DIR");
    if (dir == nullptr)
        GTEST_SKIP() << "runs as the child of the clear-save tests";
    std::string folder = dir;
    ASSERT_EQ(PcSaveSetPath((folder + "/kestrel.sav").c_str()), 1);
    PlaceBlocks();
    if (std::filesystem::exists(folder + "/stage"))
    {
        // The boot after the reset: what does the save hold?
        ASSERT_EQ(PcSaveLoad(), 1);
        CheckForFlashMemory();
        Save_ResetSaveCounters();
        LoadGameSave(SAVE_NORMAL);
        WriteFile(folder + "/status", std::to_string(gSaveFileStatus));
        return;
    }
    WriteFile(folder + "/stage", "started");
    memset(gPcFlash, 0xFF, sizeof(gPcFlash));
    CheckForFlashMemory();
    Save_ResetSaveCounters();
    orvane_test::FillSaveState(3);
    ASSERT_EQ(TrySavingData(SAVE_NORMAL), SAVE_STATUS_OK);
    ASSERT_EQ(PcSaveFlushChecked(), 1);
    WriteFile(folder + "/saved", ReadFile(folder + "/kestrel.sav"));

    const char *answer = getenv("ORVANE_CLEAR_SAVE_ANSWER");
    std::string a = answer != nullptr ? answer : "no";
    sAnswerKey = a == "b" ? B_BUTTON : A_BUTTON;
    sMoveUpFirst = a == "yes";
    PcOptionsReset(&gPcRun);
    gPcRun.headless = true;
    quit_requested = 0;
    ASSERT_TRUE(orvane_test::RunGameFiber(RunClearSaveScreen, 1000));
    WriteFile(folder + "/ended", "no reset");
}

struct ClearSaveCase
{
    const char *name;
    const char *answer;
    bool erased;
};

class ClearSave : public testing::TestWithParam<ClearSaveCase>
{
};

TEST_P(ClearSave, AnswerThenSoftReset)
{
    const ClearSaveCase &c = GetParam();
    TempDir tmp;
    auto r = orvane_test::RunProcess({"/usr/bin/env", "ORVANE_CLEAR_SAVE_DIR=" + tmp.path(),
                                      std::string("ORVANE_CLEAR_SAVE_ANSWER=") + c.answer, SelfPath(),
                                      "--gtest_filter=ClearSaveChild.Run"});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(std::filesystem::exists(tmp.file("ended"))) << r.output;
    EXPECT_EQ(ReadFile(tmp.file("status")), c.erased ? "0" : "1") << r.output;
    std::string now = ReadFile(tmp.file("kestrel.sav"));
    if (c.erased)
        EXPECT_TRUE(now == std::string(PC_FLASH_SIZE, '\xFF'));
    else
        EXPECT_TRUE(now == ReadFile(tmp.file("saved")));
}

const ClearSaveCase kCases[] = {
    {"NoKeepsTheSave", "no", false},
    {"BKeepsTheSave", "b", false},
    {"YesErasesTheSave", "yes", true},
};

INSTANTIATE_TEST_SUITE_P(Screen, ClearSave, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ClearSaveCase> &info) { return std::string(info.param.name); });

}   // namespace
