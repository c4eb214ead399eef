// The soft-reset key combination: holding A, B, Select and Start leaves the
// game loop and starts the process again with the same command line. The
// game runs in a child (this program again), which holds the keys in the key
// register before the game starts; the restarted child reports itself.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "system/main.h"
#include "pc_host.h"
#include "pc_options.h"
#include "test_support.h"
#include "vnt/hardware.h"

using orvane_test::ReadFile;
using orvane_test::SelfPath;
using orvane_test::TempDir;
using orvane_test::WriteFile;

namespace {

std::string CommandLine()
{
    std::string all = ReadFile("/proc/self/cmdline");
    for (char &c : all)
        if (c == 0)
            c = ' ';
    return all;
}

void RunVntMain(void *)
{
    VntMain();
}

// Runs inside the child only (the parent sets ORVANE_SOFT_RESET_DIR).
TEST(SoftResetChild, Run)
{
    const char *dir = getenv("ORVANE_SOFT_RESET_DIR");
    if (dir == nullptr)
        GTEST_SKIP() << "runs as the child of the soft reset tests";
    std::string folder = dir;
    WriteFile(folder + "/commandlines", ReadFile(folder + "/commandlines") + CommandLine() + "\n");
    if (std::filesystem::exists(folder + "/stage"))
    {
        WriteFile(folder + "/restarted", "yes");
        return;
    }
    WriteFile(folder + "/stage", "started");

    PcOptionsReset(&gPcRun);
    gPcRun.headless = true;
    quit_requested = 0;
    const char *mode = getenv("ORVANE_SOFT_RESET_LAUNCHER_MODE");
    gPcLauncherMode = mode != nullptr ? atoi(mode) : 0;
    const char *keys = getenv("ORVANE_SOFT_RESET_KEYS");
    u16 held = keys != nullptr ? (u16)strtol(keys, nullptr, 16) : 0x000F;
    REG_KEYINPUT = KEYS_MASK & ~held;

    ASSERT_TRUE(orvane_test::RunGameFiber(RunVntMain, 10));
    WriteFile(folder + "/ended", std::to_string(gMain.vblankCounter2));
}

struct SoftResetCase
{
    const char *name;
    std::string launcherMode;
    std::string keys;
    bool restarts;
};

class SoftReset : public testing::TestWithParam<SoftResetCase>
{
};

TEST_P(SoftReset, RestartsOnlyForTheFullCombination)
{
    const SoftResetCase &c = GetParam();
    TempDir tmp;
    std::vector<std::string> argv = {"/usr/bin/env", "ORVANE_SOFT_RESET_DIR=" + tmp.path()};
    if (!c.launcherMode.empty())
        argv.push_back("ORVANE_SOFT_RESET_LAUNCHER_MODE=" + c.launcherMode);
    if (!c.keys.empty())
        argv.push_back("ORVANE_SOFT_RESET_KEYS=" + c.keys);
    argv.push_back(SelfPath());
    argv.push_back("--gtest_filter=SoftResetChild.Run");
    auto r = orvane_test::RunProcess(argv);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(ReadFile(tmp.file("stage")), "started");
    std::string lines = ReadFile(tmp.file("commandlines"));
    if (c.restarts)
    {
        EXPECT_EQ(ReadFile(tmp.file("restarted")), "yes") << r.output;
        EXPECT_FALSE(std::filesystem::exists(tmp.file("ended")));
        // Both runs had the same command line.
        size_t split = lines.find('\n');
        ASSERT_NE(split, std::string::npos);
        EXPECT_EQ(lines.substr(0, split + 1), lines.substr(split + 1));
    }
    else
    {
        EXPECT_FALSE(std::filesystem::exists(tmp.file("restarted"))) << r.output;
        // The loop went on through every frame of the run.
        EXPECT_EQ(ReadFile(tmp.file("ended")), "10") << r.output;
        EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 1);
    }
}

const SoftResetCase kCases[] = {
    {"AllFourKeysRestart", "", "", true},
    {"MoreKeysHeldStillRestart", "", "3FF", true},
    {"ThreeOfTheFourKeysDoNothing", "", "7", false},
};

INSTANTIATE_TEST_SUITE_P(MainLoop, SoftReset, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<SoftResetCase> &info) { return std::string(info.param.name); });

}   // namespace
