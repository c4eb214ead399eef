// Whole runs against hostile files, links and signals, and the soft reset of
// an automated run: each in a child process, under a time limit, so a hang
// fails the case instead of the suite.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <algorithm>
#include <climits>
#include <filesystem>
#include <thread>

#include "pc_file.h"
#include "pc_save_lock.h"
#include "test_support.h"

using orvane_test::BuildDir;
using orvane_test::GameArgv;
using orvane_test::ReadFile;
using orvane_test::RunProcess;
using orvane_test::TempDir;
using orvane_test::WriteFile;

using orvane_test::LockFileOf;
using orvane_test::LockHeld;

namespace {

// A game run that must end within ten seconds (124: it hung).
orvane_test::ProcessResult RunLimited(const std::vector<std::string> &options, const std::string &workDir = "",
                                      const std::vector<std::string> &env = {})
{
    std::vector<std::string> argv = {"/usr/bin/timeout", "10", "/usr/bin/env"};
    argv.insert(argv.end(), env.begin(), env.end());
    for (const std::string &a : GameArgv(options))
        argv.push_back(a);
    return RunProcess(argv, workDir);
}


bool WaitForLock(const std::string &lock)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!LockHeld(lock) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return LockHeld(lock);
}

// The image the build's library knows: its development cartridge.
std::string BuildRom()
{
    return BuildDir() + "/devcart/kestrel.vnt";
}

TEST(HostFiles, TheSaveLockLivesBesideTheSaveWhateverTheEnvironment)
{
    TempDir tmp;
    ASSERT_TRUE(PcMakeDir(tmp.file("run1").c_str()));
    ASSERT_TRUE(PcMakeDir(tmp.file("run2").c_str()));
    ASSERT_TRUE(PcMakeDir(tmp.file("saves").c_str()));
    std::string save = tmp.file("saves/game.sav");
    EXPECT_EQ(LockFileOf(save), tmp.file("saves/.game.sav.lock"));

    std::vector<std::string> argv = {"/usr/bin/env", "XDG_RUNTIME_DIR=" + tmp.file("run1"), "TMPDIR=" + tmp.file("run1")};
    for (const std::string &a : GameArgv({"--headless", "--paced", "--frames", "1200", "--save-file", save}))
        argv.push_back(a);
    int pid = orvane_test::StartProcess(argv);
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(WaitForLock(tmp.file("saves/.game.sav.lock")));

    // Another runtime folder, a relative path and a link to the save all
    // meet the same lock.
    ASSERT_EQ(symlink(save.c_str(), tmp.file("link.sav").c_str()), 0);
    struct
    {
        std::string path;
        std::string workDir;
    } cases[] = {{save, ""}, {"saves/game.sav", tmp.path()}, {tmp.file("link.sav"), ""}};
    for (const auto &c : cases)
    {
        auto second = RunLimited({"--headless", "--frames", "1", "--save-file", c.path}, c.workDir,
                                 {"XDG_RUNTIME_DIR=" + tmp.file("run2"), "TMPDIR=" + tmp.file("run2")});
        EXPECT_EQ(second.exitCode, 4) << c.path << "\n"
                                      << second.output;
    }
    kill(pid, SIGKILL);
    orvane_test::WaitProcess(pid);
}

TEST(HostFiles, ReplacementNeverFollowsALink)
{
    TempDir tmp;
    WriteFile(tmp.file("victim"), "keep me");

    // A link planted at the temporary name of a new pack.
    std::string pack = tmp.file("new.crtr");
    ASSERT_EQ(symlink(tmp.file("victim").c_str(), (pack + ".tmp").c_str()), 0);
    auto r = RunLimited({"--headless", "--frames", "1", "--save-file", tmp.file("s.sav"), "--crtr", pack, "--rom",
                         BuildRom()});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(ReadFile(tmp.file("victim")), "keep me");
    EXPECT_EQ(ReadFile(pack).substr(0, 4), "CRTR");
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(pack + ".tmp")));

    // The same in the file layer that the save, settings, captures and the
    // launcher's backup write through; a linked target stays a link.
    ASSERT_EQ(symlink(tmp.file("victim").c_str(), tmp.file("data.bin.tmp").c_str()), 0);
    ASSERT_TRUE(PcWriteFileAtomic(tmp.file("data.bin").c_str(), "new", 3));
    EXPECT_EQ(ReadFile(tmp.file("data.bin")), "new");
    EXPECT_EQ(ReadFile(tmp.file("victim")), "keep me");

    WriteFile(tmp.file("target"), "old");
    ASSERT_EQ(symlink(tmp.file("target").c_str(), tmp.file("linked").c_str()), 0);
    ASSERT_TRUE(PcWriteFileAtomic(tmp.file("linked").c_str(), "fresh", 5));
    EXPECT_TRUE(std::filesystem::is_symlink(tmp.file("linked")));
    EXPECT_EQ(ReadFile(tmp.file("target")), "fresh");

    // A target that is not a regular file is never replaced.
    ASSERT_EQ(mkfifo(tmp.file("fifo").c_str(), 0600), 0);
    EXPECT_FALSE(PcWriteFileAtomic(tmp.file("fifo").c_str(), "x", 1));
    EXPECT_TRUE(std::filesystem::is_fifo(tmp.file("fifo")));
}

TEST(HostFiles, AFifoOrADeviceInEachFileRoleIsRefusedAtOnce)
{
    TempDir tmp;
    ASSERT_EQ(mkfifo(tmp.file("fifo").c_str(), 0600), 0);
    ASSERT_EQ(symlink("/dev/zero", tmp.file("zero").c_str()), 0);
    WriteFile(tmp.file("kestrel.sav"), std::string(1024, 'S'));
    const std::string save = tmp.file("kestrel.sav");
    const std::vector<std::string> specials = {tmp.file("fifo"), tmp.file("zero"), "/dev/zero"};
    for (const std::string &special : specials)
    {
        SCOPED_TRACE(special);
        auto start = std::chrono::steady_clock::now();
        // The save itself: refused, never read or replaced.
        auto asSave = RunLimited({"--headless", "--frames", "1", "--save-file", special});
        EXPECT_EQ(asSave.exitCode, 2) << asSave.output;
        EXPECT_NE(asSave.output.find("is not a regular file"), std::string::npos) << asSave.output;

        // The key script: its error, and the save is left as it is.
        auto asInput = RunLimited({"--headless", "--frames", "2", "--save-file", save, "--input", special});
        EXPECT_NE(asInput.exitCode, 124) << asInput.output;
        EXPECT_NE(asInput.output.find("Could not open the key script " + special + ": not a regular file"),
                  std::string::npos)
            << asInput.output;

        // The pack: rebuilt from the image in memory, the special file kept.
        auto asPack = RunLimited({"--headless", "--frames", "1", "--save-file", save, "--crtr", special, "--rom",
                                  BuildRom()});
        EXPECT_EQ(asPack.exitCode, 0) << asPack.output;

        // A ROM image to extract.
        auto asRom = RunProcess({"/usr/bin/timeout", "10", BuildDir() + "/OrvaneGame", "--extract", special, "--out",
                                 tmp.file("out.crtr")});
        EXPECT_NE(asRom.exitCode, 124) << asRom.output;
        EXPECT_NE(asRom.exitCode, 0) << asRom.output;
        EXPECT_FALSE(std::filesystem::exists(tmp.file("out.crtr")));

        // settings.ini in the working folder: the defaults, with a message.
        std::filesystem::remove(tmp.file("settings.ini"));
        ASSERT_EQ(symlink(special.c_str(), tmp.file("settings.ini").c_str()), 0);
        auto asSettings = RunLimited({"--headless", "--frames", "1", "--save-file", save}, tmp.path());
        EXPECT_EQ(asSettings.exitCode, 0) << asSettings.output;
        EXPECT_NE(asSettings.output.find("Could not read the settings file settings.ini: not a regular file"),
                  std::string::npos)
            << asSettings.output;
        std::filesystem::remove(tmp.file("settings.ini"));

        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
        EXPECT_EQ(ReadFile(save), std::string(1024, 'S'));
    }
}

TEST(HostFiles, AnOversizedSettingsFileIsRefusedByItsSize)
{
    TempDir tmp;
    // Sparse: its size says 2 GiB without a byte on disk.
    {
        FILE *f = fopen(tmp.file("settings.ini").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(ftruncate(fileno(f), 2LL << 30), 0);
        fclose(f);
    }
    auto r = RunLimited({"--headless", "--frames", "1", "--save-file", tmp.file("s.sav")}, tmp.path());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("The settings file settings.ini is larger than"), std::string::npos) << r.output;
}

TEST(HostFiles, APackPathNamingAnotherFileLeavesItAlone)
{
    TempDir tmp;
    std::string other = tmp.file("kestrel.sav");
    WriteFile(other, std::string(131072, '\x5A'));
    auto r = RunLimited({"--headless", "--frames", "1", "--save-file", tmp.file("s.sav"), "--crtr", other, "--rom",
                         BuildRom()});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find(other + " is not an asset pack; it is left as it is"), std::string::npos) << r.output;
    EXPECT_EQ(ReadFile(other), std::string(131072, '\x5A'));
}

TEST(HostFiles, SigtermEndsAHeadlessRunCleanly)
{
    TempDir tmp;
    std::string save = tmp.file("t.sav");
    for (int sig : {SIGTERM, SIGINT})
    {
        int pid = orvane_test::StartProcess(GameArgv({"--headless", "--paced", "--frames", "6000", "--save-file", save}));
        ASSERT_GT(pid, 0);
        ASSERT_TRUE(WaitForLock(LockFileOf(save)));
        auto sent = std::chrono::steady_clock::now();
        kill(pid, sig);
        EXPECT_EQ(orvane_test::WaitProcess(pid), 0) << sig;
        EXPECT_LT(std::chrono::steady_clock::now() - sent, std::chrono::seconds(5));
        EXPECT_FALSE(LockHeld(LockFileOf(save)));
    }
}

TEST(HostFiles, ASoftResetOfAnAutomatedRunGoesOnWhereItStopped)
{
    TempDir tmp;
    ASSERT_TRUE(PcMakeDir(tmp.file("dd").c_str()));
    std::filesystem::copy_file(BuildDir() + "/kestrel.crtr", tmp.file("pack.crtr"));
    WriteFile(tmp.file("dd/kestrel.sav"), std::string(131072, '\x33'));
    // The reset keys for one frame.
    WriteFile(tmp.file("keys.txt"), "30 A+B+SELECT+START 1\n");
    ASSERT_TRUE(PcMakeDir(tmp.file("shots").c_str()));
    auto r = RunLimited({"--headless", "--frames", "200", "--input", "keys.txt", "--shots", "50", tmp.file("shots"),
                         "--crtr", "pack.crtr", "--data-dir", "dd"},
                        tmp.path(), {"PC_TRACE_FRAMES=1"});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // One restart, after which the frames went on to the limit.
    size_t restarts = 0;
    for (size_t at = r.output.find("restart after frame 30"); at != std::string::npos;
         at = r.output.find("restart after frame", at + 1))
        restarts++;
    EXPECT_EQ(restarts, 1u) << r.output;
    EXPECT_EQ(r.output.find("frame 0\n", r.output.find("restart after frame")), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("frame 180\n"), std::string::npos) << r.output;
    // The same save and pack: no nested folder, nothing else created.
    EXPECT_FALSE(std::filesystem::exists(tmp.file("dd/dd")));
    EXPECT_EQ(ReadFile(tmp.file("dd/kestrel.sav")), std::string(131072, '\x33'));
    // Captures numbered on from the first process.
    std::vector<std::string> shots;
    for (const auto &entry : std::filesystem::directory_iterator(tmp.file("shots")))
        shots.push_back(entry.path().filename().string());
    std::sort(shots.begin(), shots.end());
    std::vector<std::string> expected = {"f000000.bmp", "f000050.bmp", "f000100.bmp", "f000150.bmp"};
    EXPECT_EQ(shots, expected);
}

}   // namespace
