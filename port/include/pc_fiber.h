// Cooperative fibers on one operating-system thread.
#pragma once
#include <cstddef>

struct PcFiber;

// Turns the calling thread into a fiber (the host fiber). Returns the same
// record on every call from the same thread.
PcFiber *PcFiberConvertThread(void);

// Creates a fiber that runs entry(arg) on the given stack when first switched
// to. The stack is the caller's (the game fiber's lives in the game image).
// Creating a fiber again over the same stack abandons the earlier one.
// entry must never return. Null when the stack is missing or too small.
PcFiber *PcFiberCreate(void *stack, size_t stackSize, void (*entry)(void *), void *arg);

// Switches from the running fiber to `to`. Returns when some fiber switches
// back to the caller.
void PcFiberSwitch(PcFiber *to);

// The fiber running now (null before PcFiberConvertThread).
PcFiber *PcFiberCurrent(void);
