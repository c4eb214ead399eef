// The watchdog. Once a second it compares frames_done with what it saw last;
// after five seconds without a frame it appends one report to hang.log with
// eight samples of the main thread, and reports again only after frames
// have resumed and stalled anew.
//
// A sample stops the main thread briefly (the platform's part). The watchdog
// writes only after it has let the main thread go on, since the main thread
// may hold a lock that writing needs.
#include "pc_watchdog.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <new>
#include <thread>

#include "pc_host.h"
#include "pc_paths.h"

#define WATCHDOG_STALL_SECONDS 5
#define WATCHDOG_SAMPLES 8
#define WATCHDOG_WORD_RANGE 0x1FFFFFFu   // stack words this far above the base are listed
#define WATCHDOG_SAMPLE_GAP_MS 50
#define WATCHDOG_NAP_MS 100   // game_over is looked at this often
#define WATCHDOG_NAPS_PER_TICK 10
#define WATCHDOG_SAMPLE_TIMEOUT_MS 500   // a thread that does not answer is not sampled

// Never destroyed: the thread may still look at it while the process exits.
alignas(std::mutex) static unsigned char sLockStorage[sizeof(std::mutex)];
static std::mutex &sLock = *new (sLockStorage) std::mutex;
static bool sRunning;

static void SleepMs(long ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

static void WriteHangReport(uintptr_t base, long lastSeen)
{
    FILE *log = fopen("hang.log", "ae");
    if (log == nullptr)
        return;
    fprintf(log, "no frame for 5 s after frame %ld; game thread at:\n", lastSeen);
    fflush(log);
    for (int i = 0; i < WATCHDOG_SAMPLES; i++)
    {
        PcThreadSample sample;
        if (PcWatchdogSample(&sample, WATCHDOG_SAMPLE_TIMEOUT_MS))
        {
            fprintf(log, "  rva=%08lx", (unsigned long)(sample.ip - base));
            for (uintptr_t word : sample.words)
                if (word - base <= WATCHDOG_WORD_RANGE)
                    fprintf(log, " %08lx", (unsigned long)(word - base));
            fputc('\n', log);
            fflush(log);
        }
        SleepMs(WATCHDOG_SAMPLE_GAP_MS);
    }
    fclose(log);
}

// False once the run is over; the thread then ends. Checked under the lock
// that PcWatchdogStart takes, so a new run never finds a watchdog that is
// about to end.
static bool RunContinues(void)
{
    std::lock_guard<std::mutex> lock(sLock);
    bool over = __atomic_load_n(&game_over, __ATOMIC_SEQ_CST) != 0;
    if (over)
        sRunning = false;
    return !over;
}

static void WatchdogMain(void)
{
    // Offsets are taken from the game image, where the game's code lies.
    const uintptr_t base = (uintptr_t)PcImageStart();
    long lastSeen = -1;
    int stall = 0;
    for (;;)
    {
        for (int nap = 0; nap < WATCHDOG_NAPS_PER_TICK; nap++)
        {
            SleepMs(WATCHDOG_NAP_MS);
            if (!RunContinues())
                return;
        }
        long done = (long)__atomic_load_n(&frames_done, __ATOMIC_SEQ_CST);
        if (done != lastSeen)
        {
            lastSeen = done;
            stall = 0;
        }
        else if (stall <= WATCHDOG_STALL_SECONDS && ++stall == WATCHDOG_STALL_SECONDS)
        {
            WriteHangReport(base, lastSeen);
        }
    }
}

void PcWatchdogStart(void)
{
    std::lock_guard<std::mutex> lock(sLock);
    if (PcWatchdogPrepare() && !sRunning)
        sRunning = PcWatchdogThreadStart(WatchdogMain);
}

bool PcWatchdogRunning(void)
{
    std::lock_guard<std::mutex> lock(sLock);
    return sRunning;
}
