// The null guard's signal handlers. An access near address zero raises
// SIGSEGV; the handler points the base register of the one faulting
// instruction at a zeroed scratch area and resumes with the trap flag set,
// so the instruction runs once against zeros. The single-step SIGTRAP that
// follows gives the register back and clears the scratch area. Anything else
// is passed on to the handler that was there before (the default: the
// process fails).
//
// This file and the decoder stand alone (libc only), so that they can be
// built into test programs without the sanitizers, which want the same
// signals.
#include "pc_null_guard.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <ucontext.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#define NULL_GUARD_LIMIT 0xFFFF   // highest data address that is redirected
#define ZERO_PAGE_SIZE 0x20000
#define LOGGED_MAX 256
#define TRAP_FLAG 0x100      // EFLAGS bit 8
#define MAX_INSTRUCTION 15   // the longest x86-64 instruction

alignas(4096) static unsigned char zero_page[ZERO_PAGE_SIZE];
static int pending_reg = -1;
static uint64_t pending_original;
static uint64_t pending_value;
static uintptr_t logged[LOGGED_MAX];
static int logged_count;

static bool sInstalled;
static pthread_t sGuardThread;
static struct sigaction sPreviousSegv;
static struct sigaction sPreviousTrap;
alignas(16) static unsigned char sAltStack[64 * 1024];

// The saved-register slot of each register number.
static const int kGregOf[16] = {
    REG_RAX,
    REG_RCX,
    REG_RDX,
    REG_RBX,
    REG_RSP,
    REG_RBP,
    REG_RSI,
    REG_RDI,
    REG_R8,
    REG_R9,
    REG_R10,
    REG_R11,
    REG_R12,
    REG_R13,
    REG_R14,
    REG_R15,
};

// Appends "NULL access at rva=... addr=..." for an instruction not reported
// yet. rva is taken from the module that holds the instruction.
static void LogAccess(uintptr_t ip, uintptr_t addr)
{
    for (int i = 0; i < logged_count; i++)
        if (logged[i] == ip)
            return;
    if (logged_count < LOGGED_MAX)
        logged[logged_count++] = ip;

    uintptr_t base = 0;
    Dl_info info;
    if (dladdr((const void *)ip, &info) != 0)
        base = (uintptr_t)info.dli_fbase;
    char line[96];
    int n = snprintf(line, sizeof(line), "NULL access at rva=%08lx addr=%08lx\n",
                     (unsigned long)(ip - base), (unsigned long)addr);
    int fd = open("nullguard.log", O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    if (n > 0)
    {
        ssize_t written = write(fd, line, (size_t)n);
        (void)written;
    }
    close(fd);
}

static bool Redirect(const siginfo_t *info, ucontext_t *uc)
{
    // Only page faults carry the data address.
    if (info->si_code != SEGV_MAPERR && info->si_code != SEGV_ACCERR)
        return false;
    uintptr_t addr = (uintptr_t)info->si_addr;
    if (addr > NULL_GUARD_LIMIT || pending_reg >= 0)
        return false;
    if (!pthread_equal(pthread_self(), sGuardThread))
        return false;
    greg_t *regs = uc->uc_mcontext.gregs;
    uintptr_t ip = (uintptr_t)regs[REG_RIP];
    // A call or jump to a null address faults on the instruction itself.
    if (ip <= NULL_GUARD_LIMIT + MAX_INSTRUCTION)
        return false;
    int reg = PcNullGuardBaseRegister((const unsigned char *)ip);
    if (reg < 0)
        return false;
    uint64_t value = (uint64_t)regs[kGregOf[reg]];
    if (value > NULL_GUARD_LIMIT)
        return false;

    LogAccess(ip, addr);
    pending_reg = reg;
    pending_original = value;
    pending_value = (uint64_t)(uintptr_t)zero_page + value;
    regs[kGregOf[reg]] = (greg_t)pending_value;
    regs[REG_EFL] |= TRAP_FLAG;
    return true;
}

// Hands the signal to the handler installed before the guard; with none,
// the default action follows once this handler returns.
static void PassOn(int sig, siginfo_t *info, void *context, const struct sigaction *previous)
{
    if (previous->sa_handler != SIG_DFL && previous->sa_handler != SIG_IGN)
    {
        if (previous->sa_flags & SA_SIGINFO)
            previous->sa_sigaction(sig, info, context);
        else
            previous->sa_handler(sig);
        return;
    }
    signal(sig, SIG_DFL);
    raise(sig);
}

static void OnSegv(int sig, siginfo_t *info, void *context)
{
    if (!Redirect(info, (ucontext_t *)context))
        PassOn(sig, info, context, &sPreviousSegv);
}

static void OnTrap(int sig, siginfo_t *info, void *context)
{
    if (pending_reg < 0 || !pthread_equal(pthread_self(), sGuardThread))
    {
        PassOn(sig, info, context, &sPreviousTrap);
        return;
    }
    greg_t *regs = ((ucontext_t *)context)->uc_mcontext.gregs;
    greg_t *slot = &regs[kGregOf[pending_reg]];
    // An instruction that loaded into its own base register keeps the value.
    if ((uint64_t)*slot == pending_value)
        *slot = (greg_t)pending_original;
    memset(zero_page, 0, sizeof(zero_page));
    pending_reg = -1;
    regs[REG_EFL] &= ~(greg_t)TRAP_FLAG;
}

void PcNullGuardInstall(void)
{
    if (sInstalled)
        return;
    sInstalled = true;
    sGuardThread = pthread_self();

    // The handler runs on a stack of its own, unless one is already set.
    stack_t current;
    if (sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE))
    {
        stack_t alt = {};
        alt.ss_sp = sAltStack;
        alt.ss_size = sizeof(sAltStack);
        sigaltstack(&alt, nullptr);
    }

    struct sigaction action = {};
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    action.sa_sigaction = OnSegv;
    sigaction(SIGSEGV, &action, &sPreviousSegv);
    action.sa_sigaction = OnTrap;
    sigaction(SIGTRAP, &action, &sPreviousTrap);
}
