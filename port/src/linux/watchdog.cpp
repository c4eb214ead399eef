// The watchdog's thread and its samples of the main thread. A sample stops
// the main thread with a real-time signal of its own: the handler copies the
// interrupted instruction and stack pointers and the stack words above into
// a slot and waits until the watchdog has taken the copy.
#include <pthread.h>
#include <semaphore.h>
#include <signal.h>
#include <time.h>
#include <ucontext.h>

#include <cerrno>
#include <cstdint>

#include "pc_watchdog.h"

// The hand-over between the watchdog and the signal handler.
enum
{
    SAMPLE_IDLE,
    SAMPLE_REQUESTED,
    SAMPLE_TAKING,   // the handler is copying; the main thread waits
};

static int sSampleState;
static PcThreadSample sSlot;
static sem_t sSampled;
static sem_t sResume;
static bool sSignalReady;
static pthread_t sMainThread;

static int SampleSignal(void)
{
    return SIGRTMIN + 4;
}

// The stack words are read as they are, padding and redzones included.
__attribute__((no_sanitize("address", "undefined"))) static void CopyStackWords(uintptr_t sp, uintptr_t *out)
{
    const volatile uintptr_t *p = (const volatile uintptr_t *)(sp & ~(uintptr_t)7);
    for (int i = 0; i < PC_WATCHDOG_STACK_WORDS; i++)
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

bool PcWatchdogSample(PcThreadSample *out, int timeoutMs)
{
    __atomic_store_n(&sSampleState, SAMPLE_REQUESTED, __ATOMIC_SEQ_CST);
    if (pthread_kill(sMainThread, SampleSignal()) != 0)
    {
        __atomic_store_n(&sSampleState, SAMPLE_IDLE, __ATOMIC_SEQ_CST);
        return false;
    }
    if (!WaitSampled(timeoutMs))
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

bool PcWatchdogPrepare(void)
{
    sMainThread = pthread_self();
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

static void *ThreadMain(void *body)
{
    ((void (*)(void))body)();
    return nullptr;
}

bool PcWatchdogThreadStart(void (*body)(void))
{
    sigset_t all;
    sigset_t previous;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &previous);
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
    pthread_t thread;
    bool started = pthread_create(&thread, &attr, ThreadMain, (void *)body) == 0;
    pthread_attr_destroy(&attr);
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return started;
}
