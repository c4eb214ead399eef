// A process killed at any moment of its save-file writes leaves a file that
// loads as the last state it finished writing or the one it was writing.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "critter/critter.h"
#include "overworld/overworld.h"
#include "pc_save_file.h"
#include "system/save.h"
#include "save_support.h"
#include "test_support.h"
#include "vnt/hardware.h"

using orvane_test::TempDir;

namespace {

// The whole live state of generation g, with g itself as the trainer id.
void MakeGeneration(u32 g)
{
    orvane_test::FillSaveState(g);
    memcpy(gSaveBlock2Ptr->playerTrainerId, &g, sizeof(g));
}

void PlaceRecords()
{
    gSaveBlock2Ptr = &gSaveBlock2;
    gSaveBlock1Ptr = &gSaveBlock1;
    gCritterStoragePtr = &gCritterStorage;
    CheckForFlashMemory();
    Save_ResetSaveCounters();
}

// The child: saves generation after generation and writes each to disk,
// noting every completed write in the progress file.
[[noreturn]] void SaveForever(u32 first, int progressFd)
{
    for (u32 g = first;; g++)
    {
        MakeGeneration(g);
        if (TrySavingData(SAVE_NORMAL) != SAVE_STATUS_OK || PcSaveFlushChecked() != 1)
            _exit(3);
        if (pwrite(progressFd, &g, sizeof(g), 0) != sizeof(g))
            _exit(4);
    }
}

u32 ReadProgress(const std::string &path)
{
    u32 g = 0;
    int fd = open(path.c_str(), O_RDONLY);
    if (fd >= 0)
    {
        if (pread(fd, &g, sizeof(g), 0) != sizeof(g))
            g = 0;
        close(fd);
    }
    return g;
}

TEST(SaveCrash, AKilledWriterAlwaysLeavesTheOldOrTheNewSave)
{
    TempDir tmp;
    std::string save = tmp.file("kestrel.sav");
    std::string progress = tmp.file("progress");
    ASSERT_EQ(PcSaveSetPath(save.c_str()), 1);
    PlaceRecords();
    memset(gPcFlash, 0xFF, sizeof(gPcFlash));

    // Generation 1 is on disk before the first child starts.
    MakeGeneration(1);
    ASSERT_EQ(TrySavingData(SAVE_NORMAL), SAVE_STATUS_OK);
    ASSERT_EQ(PcSaveFlushChecked(), 1);
    u32 onDisk = 1;

    std::mt19937 rng(12345);
    auto start = std::chrono::steady_clock::now();
    int kills = 0;
    int landedMidWrite = 0;
    while (kills < 8 || std::chrono::steady_clock::now() - start < std::chrono::seconds(3))
    {
        ASSERT_LT(kills, 400);
        int fd = open(progress.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        u32 first = onDisk + 1;
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            SaveForever(first, fd);
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % 15000));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended on its own with " << WEXITSTATUS(status);
        close(fd);
        kills++;

        u32 finished = ReadProgress(progress);
        u32 older = finished != 0 ? finished : onDisk;   // the last completed write
        ASSERT_EQ(std::filesystem::file_size(save), sizeof(gPcFlash)) << "kill " << kills;
        ASSERT_EQ(PcSaveLoad(), 1);
        Save_ResetSaveCounters();
        ASSERT_EQ(LoadGameSave(SAVE_NORMAL), SAVE_STATUS_OK) << "kill " << kills;
        u32 g;
        memcpy(&g, gSaveBlock2Ptr->playerTrainerId, sizeof(g));
        ASSERT_TRUE(g == older || g == older + 1) << "kill " << kills << ": loaded " << g << ", last written " << older;
        if (g == older + 1)
            landedMidWrite++;
        std::vector<u8> loaded = orvane_test::SaveRecordBytes();
        MakeGeneration(g);
        SaveSerializedGame();
        ASSERT_TRUE(orvane_test::SaveRecordBytes() == loaded) << "generation " << g << " came back changed";
        onDisk = g;
    }
    RecordProperty("kills", kills);
    RecordProperty("killedAfterTheRename", landedMidWrite);
}

}   // namespace
