// The host runtime's run state: start-up, the frame loop and shutdown.
#pragma once
#include "constants/display.h"
#include "pc_fiber.h"
#include "vnt/types.h"

#define PC_FRAME_MAX_WIDTH 960
#define PC_FRAME_PIXELS (PC_FRAME_MAX_WIDTH * DISPLAY_HEIGHT)
#define PC_GAME_FIBER_STACK 0x800000

// What the options of one run asked for. Paths point into the argument vector.
struct PcRunOptions
{
    bool headless;
    int frameLimit;         // 0 = unlimited, negative = no frame at all
    const char *dumpPath;   // BMP of the last frame at the end
    bool inputActive;       // a key script was loaded
    bool mute;
    bool paced;
    const char *glDumpPath;   // read-back capture of the presented window
    int fieldWidth;           // 0 = none
    int shotInterval;         // 0 = none
    const char *shotDir;
    const char *savePath;   // null = the default
    bool openControls;      // open the controls overlay at start
};

extern PcRunOptions gPcRun;

// The game fiber's stack (it lives in the game image); size in bytes.
const void *PcGameFiberStack(u32 *size);

extern PcFiber *host_fiber;
extern PcFiber *game_fiber;
extern int quit_requested;
extern int launcher_exit_code;
extern volatile u32 frames_done;
extern volatile u32 game_over;
extern u32 frame[PC_FRAME_PIXELS];
extern int frame_width;
extern int spin_count;

// The host's main function; returns the process exit code.
int PcGameMain(int argc, char **argv);

// Ends the run after the current frame with the given exit code, printing the
// message (with a newline) to stderr when one is given.
void PcLauncherFinish(int code, const char *message);

// The frame loop of one run (after start-up).
void PcFrameLoopRun(void);

// How often the host switched to the game fiber in this run.
u32 PcFrameLoopGameSwitches(void);

// The game yields to the host until the next frame: waits for an interrupt,
// or polls hardware state in a busy-wait (every 256th poll yields).
void PcWaitForInterrupt(int flags);
void PcSpinWait(int unused);

// The working directory the run started in (empty before a run, or when it
// did not fit).
const char *PcRunStartDir(void);

// The soft reset: a new process with the same command line, started from the
// run's first working directory; an automated run hands its progress on.
// Never returns.
[[noreturn]] void PcRestartGame(void);
