// The null guard. An access near address zero raises SIGSEGV; the handler
// points the base register of the one faulting instruction at a zeroed
// scratch area and resumes with the trap flag set, so the instruction runs
// once against zeros. The single-step SIGTRAP that follows gives the
// register back and clears the scratch area. Anything else is passed on to
// the handler that was there before (the default: the process fails).
//
// This file stands alone (libc only), so that it can be built into test
// programs without the sanitizers, which want the same signals.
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

#define NULL_GUARD_LIMIT 0xFFFF      // highest data address that is redirected
#define ZERO_PAGE_SIZE 0x20000
#define LOGGED_MAX 256
#define TRAP_FLAG 0x100              // EFLAGS bit 8
#define MAX_INSTRUCTION 15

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

// Opcodes followed by an addressing byte: bit (op & 15) of row (op >> 4).
// One-byte map. Left out: prefixes and REX (read before), the string
// instructions, direct offsets (A0-A3), xlat, and C4/C5/62, which start the
// vector encodings.
static const uint16_t kOneByteModrm[16] = {
    0x0F0F,   // 0x: add, or (r/m forms)
    0x0F0F,   // 1x: adc, sbb
    0x0F0F,   // 2x: and, sub
    0x0F0F,   // 3x: xor, cmp
    0x0000,   // 4x: REX
    0x0000,   // 5x: push, pop
    0x0A08,   // 6x: movsxd, imul
    0x0000,   // 7x: jcc
    0xFFFB,   // 8x: group 1, test, xchg, mov, lea, pop r/m
    0x0000,   // 9x
    0x0000,   // Ax: direct offsets and string instructions
    0x0000,   // Bx: mov immediate
    0x00C3,   // Cx: shifts, mov r/m immediate
    0xFF0F,   // Dx: shifts, x87
    0x0000,   // Ex
    0xC0C0,   // Fx: groups 3, 4 and 5
};

// Two-byte map (after 0x0F); 0x0F 0x38 and 0x0F 0x3A always have one.
static const uint16_t kTwoByteModrm[16] = {
    0xA00F,   // 0x: groups 6 and 7, lar, lsl, prefetch, 3DNow!
    0xFFFF,   // 1x
    0xFF0F,   // 2x: control registers, SSE
    0x0000,   // 3x
    0xFFFF,   // 4x: cmovcc
    0xFFFF,   // 5x
    0xFFFF,   // 6x
    0xF37F,   // 7x: all but emms and 7A/7B
    0x0000,   // 8x: jcc
    0xFFFF,   // 9x: setcc
    0xF838,   // Ax: bt, shld, bts, shrd, group 15, imul
    0xFFFF,   // Bx
    0x00FF,   // Cx: xadd, SSE, group 9 (not bswap)
    0xFFFF,   // Dx
    0xFFFF,   // Ex
    0xFFFF,   // Fx
};

// The saved-register slot of each register number.
static const int kGregOf[16] = {
    REG_RAX, REG_RCX, REG_RDX, REG_RBX, REG_RSP, REG_RBP, REG_RSI, REG_RDI,
    REG_R8,  REG_R9,  REG_R10, REG_R11, REG_R12, REG_R13, REG_R14, REG_R15,
};

static bool InTable(const uint16_t *table, unsigned op)
{
    return ((table[op >> 4] >> (op & 15)) & 1) != 0;
}

static bool IsLegacyPrefix(unsigned char b)
{
    switch (b)
    {
    case 0x26: case 0x2E: case 0x36: case 0x3E: case 0x64: case 0x65:   // segments
    case 0x66:                                                           // operand size
    case 0xF0: case 0xF2: case 0xF3:                                     // lock, repeats
        return true;
    default:
        return false;
    }
}

int PcNullGuardBaseRegister(const unsigned char *code)
{
    const unsigned char *p = code;
    const unsigned char *end = code + MAX_INSTRUCTION;
    while (p < end && IsLegacyPrefix(*p))
        p++;
    // 32-bit addressing would use only the low half of a redirected base.
    if (p < end && *p == 0x67)
        return -1;
    unsigned rex = 0;
    if (p < end && (*p & 0xF0) == 0x40)
        rex = *p++;
    if (p >= end)
        return -1;

    unsigned op = *p++;
    bool hasModrm;
    if (op == 0x0F)
    {
        if (p >= end)
            return -1;
        unsigned op2 = *p++;
        if (op2 == 0x38 || op2 == 0x3A)
        {
            if (p >= end)
                return -1;
            p++;
            hasModrm = true;
        }
        else
        {
            hasModrm = InTable(kTwoByteModrm, op2);
        }
    }
    else
    {
        hasModrm = InTable(kOneByteModrm, op);
    }
    if (!hasModrm || p >= end)
        return -1;

    unsigned modrm = *p++;
    unsigned mod = modrm >> 6;
    unsigned rm = modrm & 7;
    if (mod == 3)
        return -1;              // a register operand
    if (mod == 0 && rm == 5)
        return -1;              // instruction-relative
    if (rm != 4)
        return (int)(rm | ((rex & 1) << 3));
    if (p >= end)
        return -1;
    unsigned sib = *p;
    unsigned base = sib & 7;
    if (mod == 0 && base == 5)
        return -1;              // no base: an absolute address
    int reg = (int)(base | ((rex & 1) << 3));
    int index = (int)(((sib >> 3) & 7) | ((rex & 2) << 2));
    if (index != 4 && index == reg)
        return -1;              // redirecting it would move the address twice
    return reg;
}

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
