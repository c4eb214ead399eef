// The save: a full sector save of all three records into the flash image,
// the end-of-frame flush (what the frame waits for: the hand-off of the
// image to the save writer) and the writer's own atomic write to disk.
// Times are in microseconds; the save file goes to a temp folder.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "pc_file.h"
#include "pc_save_file.h"
#include "system/save.h"
#include "temp_dir.h"
#include "vnt/hardware.h"

namespace {

void Prepare()
{
    static orvane_test::TempDir sFolder;
    static bool sPathSet = false;
    if (!sPathSet)
    {
        if (!PcSaveSetPath(sFolder.file("kestrel.sav").c_str()))
            abort();
        sPathSet = true;
    }
    gSaveBlock2Ptr = &gSaveBlock2;
    gSaveBlock1Ptr = &gSaveBlock1;
    gCritterStoragePtr = &gCritterStorage;
    memset(gSaveBlock1Ptr, 0x5A, sizeof(SaveBlock1));
    memset(gCritterStoragePtr, 0xA5, sizeof(CritterStorage));
    CheckForFlashMemory();
    Save_ResetSaveCounters();
}

void BM_FullSaveIntoFlash(benchmark::State &state)
{
    Prepare();
    for (auto _ : state)
    {
        gSaveBlock2Ptr->playTimeVBlanks++;
        benchmark::DoNotOptimize(TrySavingData(SAVE_NORMAL));
    }
    PcSaveFlushChecked();
}
BENCHMARK(BM_FullSaveIntoFlash)->Unit(benchmark::kMicrosecond);

// What one frame waits for when the image changed.
void BM_EndOfFrameFlush(benchmark::State &state)
{
    Prepare();
    for (auto _ : state)
    {
        state.PauseTiming();
        PcSaveFlushChecked();   // the previous write is on disk
        TrySavingData(SAVE_NORMAL);
        state.ResumeTiming();
        benchmark::DoNotOptimize(PcSaveFlush());
    }
    PcSaveFlushChecked();
}
BENCHMARK(BM_EndOfFrameFlush)->Unit(benchmark::kMicrosecond);

// The writer's work: the temporary file, its commit, the rename and the
// folder's commit.
void BM_AtomicWriteToDisk(benchmark::State &state)
{
    Prepare();
    for (auto _ : state)
    {
        PcSaveMarkDirty();
        benchmark::DoNotOptimize(PcSaveFlushChecked());
    }
}
BENCHMARK(BM_AtomicWriteToDisk)->Unit(benchmark::kMicrosecond);

}   // namespace

BENCHMARK_MAIN();
