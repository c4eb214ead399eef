// The soft reset's restart: the changed save is written first, the lock is
// given back, and a new process with the same command line takes over.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "pc_host.h"
#include "pc_save_file.h"
#include "pc_save_lock.h"
#include "test_support.h"
#include "vnt/hardware.h"

using orvane_test::ReadFile;
using orvane_test::SelfPath;
using orvane_test::TempDir;
using orvane_test::WriteFile;

namespace {

bool TakeSaveLock()
{
    return PcSaveLockAcquire(PcSaveGetPath());
}

// Runs inside the child only (the parent sets ORVANE_RESTART_DIR).
TEST(RestartChild, Run)
{
    const char *dir = getenv("ORVANE_RESTART_DIR");
    if (dir == nullptr)
        GTEST_SKIP() << "runs as the child of the restart tests";
    std::string stage = std::string(dir) + "/stage";
    bool breakSave = getenv("ORVANE_RESTART_BREAK_SAVE") != nullptr;
    std::string save = std::string(dir) + (breakSave ? "/savedir/r.sav" : "/r.sav");
    ASSERT_EQ(PcSaveSetPath(save.c_str()), 1);
    if (!std::filesystem::exists(stage))
    {
        WriteFile(stage, "restarting");
        ASSERT_TRUE(TakeSaveLock());
        memset(gPcFlash, 0x5A, sizeof(gPcFlash));
        PcSaveMarkDirty();
        if (breakSave)
            std::filesystem::remove_all(std::string(dir) + "/savedir");
        PcRestartGame();
    }
    // The new process: it can take the lock and finds the save written.
    WriteFile(std::string(dir) + "/result",
              std::string(TakeSaveLock() ? "locked " : "lock-failed ") +
                  (ReadFile(save) == std::string(sizeof(gPcFlash), '\x5A') ? "saved" : "not-saved"));
}

TEST(Restart, NewProcessWithTheSameCommandLineTakesTheLock)
{
    TempDir tmp;
    auto r = orvane_test::RunProcess({"/usr/bin/env", "ORVANE_RESTART_DIR=" + tmp.path(), SelfPath(),
                                      "--gtest_filter=RestartChild.Run"});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(ReadFile(tmp.file("stage")), "restarting");
    EXPECT_EQ(ReadFile(tmp.file("result")), "locked saved") << r.output;
}

TEST(Restart, AFailedSaveIsReportedAndStopsTheRestart)
{
    TempDir tmp;
    std::filesystem::create_directory(tmp.file("savedir"));
    // The save's folder is gone by the time of the restart, so it cannot be
    // written: the run ends with the failure instead of losing the save.
    auto r = orvane_test::RunProcess({"/usr/bin/env", "ORVANE_RESTART_DIR=" + tmp.path(),
                                      "ORVANE_RESTART_BREAK_SAVE=1", SelfPath(), "--gtest_filter=RestartChild.Run"});
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("fatal: could not write the save file " + tmp.file("savedir/r.sav") +
                            " before the restart\n"),
              std::string::npos)
        << r.output;
    EXPECT_FALSE(std::filesystem::exists(tmp.file("result")));
}

}   // namespace
