// Launcher modes: the game boots over a save file straight into the storage
// system or the mystery gift screen and ends with an exit code and a message
// when it closes; each run is a child (this program again) on a save file in
// a temporary folder. And the save reload, in process.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "critter/critter.h"
#include "item/item.h"
#include "mystery_gift_world.h"
#include "gfx/task.h"
#include "overworld/overworld.h"
#include "party/storage_input.h"
#include "party/storage_screen.h"
#include "pc_automation.h"
#include "pc_host.h"
#include "pc_options.h"
#include "pc_save_file.h"
#include "save_support.h"
#include "system/edition.h"
#include "system/heap.h"
#include "system/launcher_modes.h"
#include "system/main.h"
#include "system/save.h"
#include "system/save_placement.h"
#include "test_support.h"
#include "vnt/hardware.h"
#include "vnt/io_reg.h"

using orvane_test::ReadFile;
using orvane_test::SelfPath;
using orvane_test::TempDir;
using orvane_test::WriteFile;

namespace {

// The key script of the boxes mode: the held keys of the start for the
// first second, then B every half second, as a player closes the storage
// screen (B, then B again to the question whether to go on).
std::string BoxesKeyScript(u16 held)
{
    static const char *const kNames[] = {"A", "B", "SELECT", "START", "RIGHT", "LEFT", "UP", "DOWN", "R", "L"};
    std::string script;
    std::string names;
    for (int bit = 0; bit < 10; bit++)
        if (held & (1u << bit))
            names += (names.empty() ? "" : "+") + std::string(kNames[bit]);
    if (!names.empty())
        script += "0 " + names + " 60\n";
    for (int frame = 90; frame < 600; frame += 30)
        script += std::to_string(frame) + " B 2\n";
    return script;
}

void RunVntMain(void *)
{
    VntMain();
}

void PlaceBlocks()
{
    gSaveBlock2Ptr = &gSaveBlock2;
    gSaveBlock1Ptr = &gSaveBlock1;
    gCritterStoragePtr = &gCritterStorage;
    SetBagPocketsPointers();
}

// A flash image holding one save of a state drawn from seed.
std::string SavedImage(u32 seed)
{
    memset(gPcFlash, 0xFF, sizeof(gPcFlash));
    PlaceBlocks();
    CheckForFlashMemory();
    Save_ResetSaveCounters();
    orvane_test::FillSaveState(seed);
    EXPECT_EQ(TrySavingData(SAVE_NORMAL), SAVE_STATUS_OK);
    return std::string((const char *)gPcFlash, sizeof(gPcFlash));
}

// Runs inside the child only (the parent sets ORVANE_LAUNCHER_DIR).
TEST(LauncherModeChild, Run)
{
    const char *dir = getenv("ORVANE_LAUNCHER_DIR");
    if (dir == nullptr)
        GTEST_SKIP() << "runs as the child of the launcher mode tests";
    std::string folder = dir;
    const char *name = getenv("ORVANE_LAUNCHER_SAVE");
    ASSERT_EQ(PcSaveSetPath((folder + "/" + (name != nullptr ? name : "kestrel.sav")).c_str()), 1);
    ASSERT_EQ(PcSaveLoad(), 1);
    if (getenv("ORVANE_LAUNCHER_DIRTY") != nullptr)
        PcSaveMarkDirty();   // the gift screen saved something
    WriteFile(folder + "/runs", ReadFile(folder + "/runs") + "run\n");

    PcOptionsReset(&gPcRun);
    gPcRun.headless = true;
    quit_requested = 0;
    launcher_exit_code = -1;
    gPcLauncherMode = atoi(getenv("ORVANE_LAUNCHER_MODE"));
    gPcLauncherBoxOption = 2;
    const char *keys = getenv("ORVANE_LAUNCHER_KEYS");
    u16 held = keys != nullptr ? (u16)strtol(keys, nullptr, 16) : 0;
    REG_KEYINPUT = KEYS_MASK & ~held;
    if (gPcLauncherMode == LAUNCHER_MODE_PC_BOXES)
    {
        WriteFile(folder + "/keys.txt", BoxesKeyScript(held));
        ASSERT_EQ(PcTestLoadInput((folder + "/keys.txt").c_str()), PC_TEST_INPUT_LOADED);
        gPcRun.inputActive = true;
    }
    if (gPcLauncherMode == LAUNCHER_MODE_MYSTERY_GIFT)
    {
        // The gift screen, with its test content, is left from its menu with B.
        orvane_test::InstallMysteryGiftScreenData();
        WriteFile(folder + "/keys.txt", "40 B 2\n");
        ASSERT_EQ(PcTestLoadInput((folder + "/keys.txt").c_str()), PC_TEST_INPUT_LOADED);
        gPcRun.inputActive = true;
    }
    ASSERT_TRUE(orvane_test::RunGameFiber(RunVntMain, 600));
    WriteFile(folder + "/code", std::to_string(launcher_exit_code));
    std::vector<u8> record = orvane_test::SaveRecordBytes();   // the game as the run left it
    WriteFile(folder + "/record", std::string(record.begin(), record.end()));
    WriteFile(folder + "/screen", gMain.callback2 == nullptr ? "none" : "some");
}

struct ModeCase
{
    const char *name;
    int mode;
    bool withSave;
    const char *saveName;   // null: the default file
    const char *block;      // a folder put in the way of this companion file
    bool dirty;
    const char *keys;
    int code;
    std::string message;
    bool saveRewritten;
    bool backupIsOldSave;
};

class LauncherModes : public testing::TestWithParam<ModeCase>
{
};

TEST_P(LauncherModes, EndTheRunWithTheirCodeAndMessage)
{
    const ModeCase &c = GetParam();
    TempDir tmp;
    std::string saveName = c.saveName != nullptr ? c.saveName : "kestrel.sav";
    std::string savePath = tmp.file(saveName);
    std::string old;
    if (c.withSave)
    {
        old = SavedImage(11);
        WriteFile(savePath, old);
    }
    if (c.block != nullptr)
    {
        std::string blocker = savePath + c.block;
        ASSERT_TRUE(std::filesystem::create_directory(blocker));
        WriteFile(blocker + "/keep", "x");   // not removable as a stale file
    }
    std::vector<std::string> argv = {"/usr/bin/env", "ORVANE_LAUNCHER_DIR=" + tmp.path(),
                                     "ORVANE_LAUNCHER_MODE=" + std::to_string(c.mode)};
    if (c.saveName != nullptr)
        argv.push_back(std::string("ORVANE_LAUNCHER_SAVE=") + c.saveName);
    if (c.dirty)
        argv.push_back("ORVANE_LAUNCHER_DIRTY=1");
    if (c.keys != nullptr)
        argv.push_back(std::string("ORVANE_LAUNCHER_KEYS=") + c.keys);
    argv.push_back(SelfPath());
    argv.push_back("--gtest_filter=LauncherModeChild.Run");
    auto r = orvane_test::RunProcess(argv);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(ReadFile(tmp.file("code")), std::to_string(c.code)) << r.output;
    EXPECT_NE(r.output.find(c.message + "\n"), std::string::npos) << r.output;
    EXPECT_EQ(ReadFile(tmp.file("runs")), "run\n");   // no soft reset
    EXPECT_EQ(ReadFile(tmp.file("screen")), "none");
    if (!c.withSave)
        return;
    std::string now = ReadFile(savePath);
    EXPECT_EQ(now != old, c.saveRewritten);
    if (c.saveRewritten)
    {
        // The file holds a newer save of the game as the run left it (the
        // storage screen may have marked unreadable records as bad eggs).
        memcpy(gPcFlash, now.data(), sizeof(gPcFlash));
        PlaceBlocks();
        Save_ResetSaveCounters();
        std::string left = ReadFile(tmp.file("record"));
        EXPECT_EQ(LoadGameSave(SAVE_NORMAL), SAVE_STATUS_OK);
        std::vector<u8> loaded = orvane_test::SaveRecordBytes();
        EXPECT_TRUE(std::string(loaded.begin(), loaded.end()) == left);
    }
    if (c.backupIsOldSave)
    {
        EXPECT_TRUE(ReadFile(savePath + ".launcher.bak") == old);
    }
}

const std::string kNoSave =
    "PC Boxes and Mystery Gift require a valid existing kestrel.sav. Start or import a game and save first.";

const ModeCase kCases[] = {
    {"BoxesWithoutASaveEndWithCode2", 1, false, nullptr, nullptr, false, nullptr, 2, kNoSave, false, false},
    {"GiftWithoutASaveEndsWithCode2", 2, false, nullptr, nullptr, false, nullptr, 2, kNoSave, false, false},
    {"BoxesSaveAndKeepABackup", 1, true, nullptr, nullptr, false, nullptr, 0, "PC Box changes saved.", true,
     true},
    {"SoftResetKeysAreIgnored", 1, true, nullptr, nullptr, false, "00F", 0, "PC Box changes saved.", true, true},
    {"NoBackupNoSave", 1, true, nullptr, ".launcher.bak", false, nullptr, 3,
     "Could not back up kestrel.sav. Box changes were not saved.", false, false},
    {"AFailedWriteKeepsTheBackup", 1, true, nullptr, ".tmp", false, nullptr, 3,
     "Could not save PC Box changes. The previous save is in kestrel.sav.launcher.bak.", false, true},
    {"GiftReturns", 2, true, nullptr, nullptr, true, nullptr, 0, "Returned from Mystery Gift.", false, false},
    {"GiftWriteFails", 2, true, nullptr, ".tmp", true, nullptr, 3, "Returned from Mystery Gift.", false, false},
};

INSTANTIATE_TEST_SUITE_P(Launcher, LauncherModes, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ModeCase> &info) { return std::string(info.param.name); });

TEST(LauncherModeMessages, NameTheActualSaveFile)
{
    TempDir tmp;
    std::string path = tmp.file("other.sav");
    auto r = orvane_test::RunProcess({"/usr/bin/env", "ORVANE_LAUNCHER_DIR=" + tmp.path(),
                                      "ORVANE_LAUNCHER_MODE=1", "ORVANE_LAUNCHER_SAVE=other.sav", SelfPath(),
                                      "--gtest_filter=LauncherModeChild.Run"});
    EXPECT_EQ(ReadFile(tmp.file("code")), "2") << r.output;
    EXPECT_NE(r.output.find("require a valid existing " + std::filesystem::weakly_canonical(path).string() + "."),
              std::string::npos)
        << r.output;
}

TEST(ReloadSave, LoadsTheSaveOverAClearedGameAndContinuesOnTheField)
{
    SavedImage(21);
    PlaceBlocks();
    std::vector<u8> saved = orvane_test::SaveRecordBytes();
    u8 partyCount = gPlayerPartyCount;
    orvane_test::FillSaveState(22);   // the running game differs
    gMain.inBattle = TRUE;
    ReloadSave();
    EXPECT_TRUE(orvane_test::SaveRecordBytes() == saved);
    EXPECT_EQ(gPlayerPartyCount, partyCount);
    EXPECT_EQ(gSaveFileStatus, SAVE_STATUS_OK);
    EXPECT_FALSE(gMain.inBattle);
    EXPECT_EQ(gMain.callback2, CB2_ContinueSavedGame);
    const MemBlock *first = reinterpret_cast<const MemBlock *>(gHeap);
    u32 expected = gEdition.number == 1 ? 0x1C000 : 0x20000;
    EXPECT_EQ(first->size + sizeof(MemBlock), expected);
    InitHeap(gHeap, HEAP_SIZE);
    gMain.callback2 = nullptr;
}

TEST(ReloadSave, AnEmptyChipGivesAClearedGame)
{
    memset(gPcFlash, 0xFF, sizeof(gPcFlash));
    PlaceBlocks();
    CheckForFlashMemory();
    orvane_test::FillSaveState(23);
    ReloadSave();
    EXPECT_EQ(gSaveFileStatus, SAVE_STATUS_EMPTY);
    // Everything cleared but the default options: text speed 1 in the
    // options word at byte 20 of SaveBlock2.
    std::vector<u8> bytes = orvane_test::SaveRecordBytes();
    EXPECT_EQ(bytes[20], 1);
    bytes[20] = 0;
    EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [](u8 b) { return b == 0; }));
    EXPECT_EQ(gPlayerPartyCount, 0);
    InitHeap(gHeap, HEAP_SIZE);
    gMain.callback2 = nullptr;
}

}   // namespace
