// The watchdog. Once a second it compares frames_done with what it saw last;
// after five seconds without a frame it appends one report to hang.log with
// eight samples of the main thread, and reports again only after frames
// have resumed and stalled anew.
//
// A sample stops the main thread with a signal of its own: the handler
// copies the interrupted instruction and stack pointers and the stack words
// above into a slot and waits until the watchdog has taken the copy. The
// watchdog writes only after it has let the main thread go on, since the
// main thread may hold a lock that writing needs.
#include "pc_watchdog.h"

#include <pthread.h>
#include <semaphore.h>
#include <signal.h>
#include <time.h>
#include <ucontext.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>

#include "pc_host.h"
#include "pc_paths.h"

#define WATCHDOG_STALL_SECONDS 5
#define WATCHDOG_SAMPLES 8
#define WATCHDOG_STACK_WORDS 64
#define WATCHDOG_WORD_RANGE 0x1FFFFFFu     // stack words this far above the base are listed
#define WATCHDOG_SAMPLE_GAP_MS 50
#define WATCHDOG_NAP_MS 100                // game_over is looked at this often
#define WATCHDOG_NAPS_PER_TICK 10
#define WATCHDOG_SAMPLE_TIMEOUT_MS 500     // a thread that does not answer is not sampled

struct PcThreadSample
{
    uintptr_t ip;
    uintptr_t sp;
    uintptr_t words[WATCHDOG_STACK_WORDS];
};

// The hand-over between the watchdog and the signal handler.
enum
{
    SAMPLE_IDLE,
    SAMPLE_REQUESTED,
    SAMPLE_TAKING,     // the handler is copying; the main thread waits
};

static int sSampleState;
static PcThreadSample sSlot;
static sem_t sSampled;
static sem_t sResume;
static bool sSignalReady;

static pthread_mutex_t sLock = PTHREAD_MUTEX_INITIALIZER;
static bool sRunning;

static int SampleSignal(void)
{
    return SIGRTMIN + 4;
}

// The stack words are read as they are, padding and redzones included.
__attribute__((no_sanitize("address", "undefined")))
static void CopyStackWords(uintptr_t sp, uintptr_t *out)
{
    const volatile uintptr_t *p = (const volatile uintptr_t *)(sp & ~(uintptr_t)7);
    for (int i = 0; i < WATCHDOG_STACK_WORDS; i++)
        out[i] = p[i];
}

static void OnSampleSignal(int, siginfo_t *, void *context)
{
    int expected = SAMPLE_REQUESTED;
    if (!__atomic_compare_exchange_n(&sSampleState, &expected, SAMPLE_TAKING, false, __ATOMIC_ACQ_REL,
                                     __ATOMIC_ACQUIRE))
        return;   // a late signal for a sample the watchdog gave up on
    int savedErrno = errno;
    const greg_t *regs = ((const ucontext_t *)context)->uc_mcontext.gregs;
    sSlot.ip = (uintptr_t)regs[REG_RIP];
    sSlot.sp = (uintptr_t)regs[REG_RSP];
    CopyStackWords(sSlot.sp, sSlot.words);
    sem_post(&sSampled);
    while (sem_wait(&sResume) != 0 && errno == EINTR)
    {
    }
    errno = savedErrno;
}

static void SleepMs(long ms)
{
    struct timespec t = {ms / 1000, (ms % 1000) * 1000000L};
    while (nanosleep(&t, &t) != 0 && errno == EINTR)
    {
    }
}

static bool WaitSampled(long ms)
{
    struct timespec due;
    clock_gettime(CLOCK_REALTIME, &due);
    due.tv_nsec += (ms % 1000) * 1000000L;
    due.tv_sec += ms / 1000 + due.tv_nsec / 1000000000L;
    due.tv_nsec %= 1000000000L;
    for (;;)
    {
        if (sem_timedwait(&sSampled, &due) == 0)
            return true;
        if (errno != EINTR)
            return false;
    }
}

// Stops the main thread, copies its sample and lets it go on.
static bool TakeSample(PcThreadSample *out)
{
    __atomic_store_n(&sSampleState, SAMPLE_REQUESTED, __ATOMIC_SEQ_CST);
    if (pthread_kill(main_thread, SampleSignal()) != 0)
    {
        __atomic_store_n(&sSampleState, SAMPLE_IDLE, __ATOMIC_SEQ_CST);
        return false;
    }
    if (!WaitSampled(WATCHDOG_SAMPLE_TIMEOUT_MS))
    {
        int expected = SAMPLE_REQUESTED;
        if (__atomic_compare_exchange_n(&sSampleState, &expected, SAMPLE_IDLE, false, __ATOMIC_ACQ_REL,
                                        __ATOMIC_ACQUIRE))
            return false;
        // The handler started just now: its copy follows at once.
        while (sem_wait(&sSampled) != 0 && errno == EINTR)
        {
        }
    }
    *out = sSlot;
    __atomic_store_n(&sSampleState, SAMPLE_IDLE, __ATOMIC_SEQ_CST);
    sem_post(&sResume);
    return true;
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
        if (TakeSample(&sample))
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
    pthread_mutex_lock(&sLock);
    bool over = __atomic_load_n(&game_over, __ATOMIC_SEQ_CST) != 0;
    if (over)
        sRunning = false;
    pthread_mutex_unlock(&sLock);
    return !over;
}

static void *WatchdogMain(void *)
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
                return nullptr;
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

static bool PrepareSampling(void)
{
    if (sSignalReady)
        return true;
    if (sem_init(&sSampled, 0, 0) != 0 || sem_init(&sResume, 0, 0) != 0)
        return false;
    struct sigaction action = {};
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_SIGINFO | SA_RESTART;
    action.sa_sigaction = OnSampleSignal;
    if (sigaction(SampleSignal(), &action, nullptr) != 0)
        return false;
    sSignalReady = true;
    return true;
}

void PcWatchdogStart(void)
{
    pthread_mutex_lock(&sLock);
    if (!sRunning && PrepareSampling())
    {
        // Signals sent to the process go to the main thread, not to this one.
        sigset_t all;
        sigset_t previous;
        sigfillset(&all);
        pthread_sigmask(SIG_SETMASK, &all, &previous);
        pthread_attr_t attr;
        pthread_attr_init(&attr);
        pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
        pthread_t thread;
        sRunning = pthread_create(&thread, &attr, WatchdogMain, nullptr) == 0;
        pthread_attr_destroy(&attr);
        pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    }
    pthread_mutex_unlock(&sLock);
}

bool PcWatchdogRunning(void)
{
    pthread_mutex_lock(&sLock);
    bool running = sRunning;
    pthread_mutex_unlock(&sLock);
    return running;
}
