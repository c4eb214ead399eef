// The watchdog thread: samples the main thread when no frame completes for
// five seconds and writes hang.log. It ends once game_over is set.
#pragma once
#include <cstdint>

// Starts the watchdog thread for the calling thread (the main thread),
// unless it is still running (a new run in the same process then keeps it).
void PcWatchdogStart(void);

bool PcWatchdogRunning(void);

// --- The platform's part: the thread and its samples ---

#define PC_WATCHDOG_STACK_WORDS 64

// Where a sampled thread was: its instruction and stack pointers and the
// stack words from the stack pointer up.
struct PcThreadSample
{
    uintptr_t ip;
    uintptr_t sp;
    uintptr_t words[PC_WATCHDOG_STACK_WORDS];
};

// Makes the calling thread the one that samples stop and prepares sampling.
// False when sampling cannot be set up.
bool PcWatchdogPrepare(void);

// Runs body on a detached thread of its own that blocks every signal, so
// signals sent to the process reach the main thread. False when it could
// not start.
bool PcWatchdogThreadStart(void (*body)(void));

// Stops the prepared thread, copies where it is and lets it go on. False
// when it did not answer within timeoutMs (it is then not sampled).
bool PcWatchdogSample(PcThreadSample *out, int timeoutMs);
