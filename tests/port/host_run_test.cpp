// Whole runs of the game library in child processes: start-up errors and
// their exit codes, the save lock, and the end of a run.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <thread>

#include "pc_file.h"
#include "pc_save_lock.h"
#include "test_support.h"

using orvane_test::GameArgv;
using orvane_test::RunGame;
using orvane_test::TempDir;

using orvane_test::LockFileOf;
using orvane_test::LockHeld;

namespace {


TEST(HostRun, HeadlessRunEndsAfterItsFrames)
{
    TempDir tmp;
    auto r = RunGame({"--headless", "--frames", "30", "--save-file", tmp.file("a.sav")});
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST(HostRun, BothEditionsRun)
{
    TempDir tmp;
    auto r = RunGame({"--headless", "--frames", "3", "--save-file", tmp.file("b.sav")}, "", "linnet");
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST(HostRun, DefaultSavePathIsInTheWorkingDirectory)
{
    TempDir tmp;
    auto r = RunGame({"--headless", "--frames", "2"}, tmp.path());
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST(HostRun, UnresolvableSavePaths)
{
    TempDir tmp;
    ASSERT_TRUE(PcMakeDir(tmp.file("folder").c_str()));
    // Room for ".launcher.bak" ends at a full path of 246 characters.
    std::string longest = tmp.path() + "/" + std::string(246 - tmp.path().size() - 1, 'n');
    ASSERT_EQ(longest.size(), 246u);
    struct
    {
        std::string path;
        int code;
    } cases[] = {
        {tmp.file("missing/x.sav"), 2},
        {tmp.file("folder"), 2},
        {tmp.file("folder/"), 2},
        {longest, 0},
        {longest + "n", 2},
    };
    for (const auto &c : cases)
    {
        auto r = RunGame({"--headless", "--frames", "1", "--save-file", c.path});
        EXPECT_EQ(r.exitCode, c.code) << c.path << "\n"
                                      << r.output;
        if (c.code == 2)
        {
            EXPECT_NE(r.output.find("Could not resolve the save file or its parent directory: " + c.path + "\n"),
                      std::string::npos)
                << r.output;
        }
    }
}

TEST(HostRun, NegativeFrameLimitRunsNothingAndReleasesTheLock)
{
    TempDir tmp;
    std::string save = tmp.file("n.sav");
    auto r = RunGame({"--headless", "--frames", "-1", "--save-file", save});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(LockHeld(LockFileOf(save)));
}

TEST(HostRun, SaveLockKeepsASecondProcessOutWhateverTheLetterCase)
{
    TempDir tmp;
    std::string first = tmp.file("game.sav");
    std::string second = tmp.file("GAME.sav");
    std::string lock = LockFileOf(first);
    ASSERT_EQ(lock, LockFileOf(second));

    int pid = orvane_test::StartProcess(GameArgv({"--headless", "--paced", "--frames", "1200", "--save-file", first}));
    ASSERT_GT(pid, 0);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!LockHeld(lock) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(LockHeld(lock));

    auto blocked = RunGame({"--headless", "--frames", "1", "--save-file", second});
    EXPECT_EQ(blocked.exitCode, 4);
    EXPECT_NE(blocked.output.find("This save is already open in another Kestrel PC process, or its lock could "
                                  "not be created.\n"),
              std::string::npos)
        << blocked.output;
    // The other edition shares the lock of the same file.
    auto other = RunGame({"--headless", "--frames", "1", "--save-file", first}, "", "linnet");
    EXPECT_EQ(other.exitCode, 4) << other.output;
    EXPECT_NE(other.output.find("another Linnet PC process"), std::string::npos) << other.output;

    // A process that dies holding the lock gives it back.
    kill(pid, SIGKILL);
    EXPECT_EQ(orvane_test::WaitProcess(pid), 128 + SIGKILL);
    auto after = RunGame({"--headless", "--frames", "1", "--save-file", second});
    EXPECT_EQ(after.exitCode, 0) << after.output;
}

// What a new user meets first: a run that cannot go as asked ends at once
// with one line saying why and the code of its kind of failure, instead of
// running on unseen or without its keys.
TEST(HostRun, RunsThatCannotGoAsAskedEndAtOnce)
{
    TempDir tmp;
    orvane_test::WriteFile(tmp.file("refused.txt"), "10 A 2\n20 B 99999999999\n");
    orvane_test::HideDisplay();
    struct
    {
        const char *name;
        std::vector<std::string> options;
        int code;
        std::string line;
    } cases[] = {
        // The frame limit keeps a run that does not refuse from running for ever.
        {"windowed without a display", {"--frames", "300"}, 1, "No display was found to open the game window on"},
        // The later limit would end a run that took "abc" for no limit.
        {"frames not a number",
         {"--headless", "--frames", "abc", "--frames", "30"},
         2,
         "--frames needs a number of frames, not \"abc\".\n"},
        {"refused key script",
         {"--headless", "--frames", "30", "--input", tmp.file("refused.txt")},
         2,
         "refused.txt, line 2: a number is out of range; the script is not used.\n"},
    };
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<std::string> options = c.options;
        options.insert(options.end(), {"--save-file", tmp.file("r.sav")});
        auto r = RunGame(options, tmp.path());
        EXPECT_EQ(r.exitCode, c.code) << r.output;
        EXPECT_NE(r.output.find(c.line), std::string::npos) << r.output;
        EXPECT_FALSE(LockHeld(LockFileOf(tmp.file("r.sav"))));
    }
}

TEST(HostRun, TraceFramesPrintsEverySixtyFrames)
{
    TempDir tmp;
    auto argv = GameArgv({"--headless", "--frames", "121", "--save-file", tmp.file("t.sav")});
    argv.insert(argv.begin(), {"/usr/bin/env", "PC_TRACE_FRAMES=1"});
    auto r = orvane_test::RunProcess(argv);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.output.find("frame 0\nframe 60\nframe 120\n"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("frame 1\n"), std::string::npos);
}

}   // namespace
