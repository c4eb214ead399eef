// The watchdog: a game fiber that never yields is reported in hang.log once
// per stall. These cases wait for real seconds (label "slow").
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "pc_fiber.h"
#include "pc_host.h"
#include "pc_paths.h"
#include "pc_watchdog.h"
#include "test_support.h"

using orvane_test::ReadFile;
using orvane_test::TempDir;

namespace {

const u32 kStalledAt = 17;

volatile unsigned long sSpins;
alignas(64) unsigned char sFiberStack[256 * 1024];

// The game fiber: busy forever, never switching back to the host.
__attribute__((noinline)) void SpinForever(void *)
{
    for (;;)
        sSpins = sSpins + 1;
}

void OnFrame(int)
{
    __atomic_add_fetch(&frames_done, 1, __ATOMIC_SEQ_CST);
}

struct Entry
{
    std::string header;
    std::vector<std::string> samples;
};

std::vector<Entry> ReadEntries(const std::string &path)
{
    std::vector<Entry> entries;
    std::istringstream in(ReadFile(path));
    std::string line;
    while (std::getline(in, line))
    {
        if (line.rfind("  rva=", 0) == 0 && !entries.empty())
            entries.back().samples.push_back(line);
        else
            entries.push_back({line, {}});
    }
    return entries;
}

// Waits until the log holds `count` complete entries (or the deadline).
bool WaitForEntries(const std::string &path, size_t count, double seconds)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end)
    {
        std::vector<Entry> entries = ReadEntries(path);
        if (entries.size() >= count && entries[count - 1].samples.size() >= 8)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

// A sample line: "  rva=%08lx" and " %08lx" per stack word near the image.
void CheckSample(const std::string &line, unsigned long spinRva)
{
    std::istringstream in(line.substr(6));
    std::string rva;
    in >> rva;
    ASSERT_EQ(rva.size(), 8u) << line;
    unsigned long ip = std::stoul(rva, nullptr, 16);
    EXPECT_GE(ip, spinRva) << line;
    EXPECT_LT(ip, spinRva + 64) << line;
    int words = 0;
    std::string word;
    while (in >> word)
    {
        EXPECT_GE(word.size(), 8u) << line;
        EXPECT_LE(std::stoul(word, nullptr, 16), 0x1FFFFFFul) << line;
        words++;
    }
    // The return address into the fiber's entry lies above the spinning frame.
    EXPECT_GE(words, 1) << line;
}

TEST(Watchdog, AStalledGameIsReportedOncePerStall)
{
    TempDir dir;
    std::string log = dir.file("hang.log");
    fflush(nullptr);
    pid_t child = fork();
    if (child == 0)
    {
        if (chdir(dir.path().c_str()) != 0)
            _exit(3);
        signal(SIGUSR1, OnFrame);
        frames_done = kStalledAt;
        game_over = 0;
        PcWatchdogStart();
        PcFiberConvertThread();
        PcFiber *fiber = PcFiberCreate(sFiberStack, sizeof(sFiberStack), SpinForever, nullptr);
        if (fiber == nullptr)
            _exit(4);
        PcFiberSwitch(fiber);
        _exit(5);
    }
    ASSERT_GT(child, 0);

    // About five seconds without a frame: one entry, then no more while the
    // stall lasts.
    bool first = WaitForEntries(log, 1, 20);
    if (first)
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    std::vector<Entry> entries = ReadEntries(log);

    // A frame ends the stall; the next stall gets its own entry.
    bool second = false;
    if (first)
    {
        kill(child, SIGUSR1);
        second = WaitForEntries(log, 2, 20);
        if (second)
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended early: " << status;

    ASSERT_TRUE(first) << ReadFile(log);
    ASSERT_EQ(entries.size(), 1u) << ReadFile(log);
    std::vector<Entry> all = ReadEntries(log);
    ASSERT_TRUE(second) << ReadFile(log);
    ASSERT_EQ(all.size(), 2u) << ReadFile(log);

    unsigned long spinRva = (unsigned long)((const unsigned char *)(const void *)SpinForever - PcImageStart());
    const char *headers[] = {"no frame for 5 s after frame 17; game thread at:",
                             "no frame for 5 s after frame 18; game thread at:"};
    for (size_t e = 0; e < all.size(); e++)
    {
        EXPECT_EQ(all[e].header, headers[e]);
        ASSERT_EQ(all[e].samples.size(), 8u) << ReadFile(log);
        for (const std::string &sample : all[e].samples)
            CheckSample(sample, spinRva);
    }
}

TEST(Watchdog, EndsSoonAfterTheRunIsOver)
{
    game_over = 0;
    PcWatchdogStart();
    ASSERT_TRUE(PcWatchdogRunning());
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(PcWatchdogRunning());

    __atomic_store_n(&game_over, 1, __ATOMIC_SEQ_CST);
    auto start = std::chrono::steady_clock::now();
    while (PcWatchdogRunning() && std::chrono::steady_clock::now() - start < std::chrono::seconds(5))
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_FALSE(PcWatchdogRunning());
    // Within a second, with room for a loaded machine.
    EXPECT_LT(seconds, 2.0);

    // A new run starts a new watchdog.
    game_over = 0;
    PcWatchdogStart();
    EXPECT_TRUE(PcWatchdogRunning());
    __atomic_store_n(&game_over, 1, __ATOMIC_SEQ_CST);
}

}   // namespace
