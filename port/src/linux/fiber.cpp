// Cooperative fibers over ucontext (getcontext, makecontext, swapcontext),
// with the stack switches announced to AddressSanitizer.
#include <ucontext.h>

#include <cstddef>
#include <cstdlib>

#include "pc_fiber.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#include <sanitizer/common_interface_defs.h>
#define PC_FIBER_ASAN 1
#else
#define PC_FIBER_ASAN 0
#endif

struct PcFiber
{
    ucontext_t context;
    const void *stack;   // lowest address of the fiber's stack
    size_t stackSize;
    void (*entry)(void *);
    void *arg;
    void *asanFakeStack;
};

static PcFiber sThreadFiber;
static bool sThreadConverted;
static PcFiber sFibers[4];
static int sFiberCount;
static PcFiber *sCurrentFiber;
static PcFiber *sSwitchedFrom;   // the fiber that made the last switch

// The sanitizer learns the stack of the fiber that switched here, which is
// how the thread fiber's own stack bounds become known.
static void FinishSwitch(void *fakeStack)
{
#if PC_FIBER_ASAN
    const void *bottom = nullptr;
    size_t size = 0;
    __sanitizer_finish_switch_fiber(fakeStack, &bottom, &size);
    if (sSwitchedFrom != nullptr && sSwitchedFrom->stack == nullptr)
    {
        sSwitchedFrom->stack = bottom;
        sSwitchedFrom->stackSize = size;
    }
#else
    (void)fakeStack;
#endif
}

static void FiberTrampoline(void)
{
    FinishSwitch(nullptr);
    PcFiber *self = sCurrentFiber;
    self->entry(self->arg);
    // A fiber entry must never return: there is nothing to return to.
    abort();
}

PcFiber *PcFiberConvertThread(void)
{
    if (!sThreadConverted)
    {
        sThreadConverted = true;
        sThreadFiber = PcFiber{};
        sCurrentFiber = &sThreadFiber;
    }
    return &sThreadFiber;
}

PcFiber *PcFiberCurrent(void)
{
    return sCurrentFiber;
}

// getcontext returns twice; keeping it out of PcFiberCreate keeps that
// function's locals safe.
__attribute__((noinline)) static bool InitFiberContext(PcFiber *fiber)
{
    if (getcontext(&fiber->context) != 0)
        return false;
    fiber->context.uc_stack.ss_sp = const_cast<void *>(fiber->stack);
    fiber->context.uc_stack.ss_size = fiber->stackSize;
    fiber->context.uc_link = nullptr;
    makecontext(&fiber->context, FiberTrampoline, 0);
    return true;
}

PcFiber *PcFiberCreate(void *stack, size_t stackSize, void (*entry)(void *), void *arg)
{
    if (stack == nullptr || stackSize < 64 * 1024 || entry == nullptr)
        return nullptr;

    PcFiber *fiber = nullptr;
    for (int i = 0; i < sFiberCount; i++)
        if (sFibers[i].stack == stack)
            fiber = &sFibers[i];
    if (fiber == nullptr)
    {
        if (sFiberCount == (int)(sizeof(sFibers) / sizeof(sFibers[0])))
            return nullptr;
        fiber = &sFibers[sFiberCount++];
    }
    if (fiber == sCurrentFiber)
        return nullptr;

    *fiber = PcFiber{};
    fiber->stack = stack;
    fiber->stackSize = stackSize;
    fiber->entry = entry;
    fiber->arg = arg;
#if PC_FIBER_ASAN
    // An abandoned fiber may have left poisoned frames on this stack.
    __asan_unpoison_memory_region(stack, stackSize);
#endif
    return InitFiberContext(fiber) ? fiber : nullptr;
}

void PcFiberSwitch(PcFiber *to)
{
    PcFiber *from = sCurrentFiber;
    if (to == nullptr || from == nullptr || to == from)
        return;
    sCurrentFiber = to;
    sSwitchedFrom = from;
#if PC_FIBER_ASAN
    __sanitizer_start_switch_fiber(&from->asanFakeStack, to->stack, to->stackSize);
#endif
    swapcontext(&from->context, &to->context);
    FinishSwitch(from->asanFakeStack);
}
