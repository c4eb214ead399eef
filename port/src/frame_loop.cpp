// The host frame loop: one emulated display frame per game frame, the PC-side
// services between frames, real-time pacing, and the two ways the game
// yields to the host.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "overworld/overworld.h"
#include "pc_audio.h"
#include "pc_automation.h"
#include "pc_fatal.h"
#include "pc_file.h"
#include "pc_host.h"
#include "pc_input.h"
#include "pc_net.h"
#include "pc_process.h"
#include "pc_render.h"
#include "pc_save_file.h"
#include "pc_save_lock.h"
#include "pc_settings.h"
#include "pc_video.h"
#include "vnt/hardware.h"

// One frame is 280896 / 2^24 s; the constant is exact in single precision.
static const float kFramePeriodSeconds = 0.016742706298828125f;

// The host passes BG1-BG3 as the layers drawn beyond the central columns.
static const int kWideBackgrounds = 0x0E;

// Counts entries into the game fiber; it is raised just before each switch, so the frame in
// progress is included.
static u32 sGameSwitches;

u32 PcFrameLoopGameSwitches(void)
{
    return sGameSwitches;
}

void PcWaitForInterrupt(int flags)
{
    (void)flags;
    // Whatever interrupt is asked for, the wait lasts until the loop's next switch to the game
    // fiber, after the frame is drawn and VBlank emulated.
    PcFiberSwitch(host_fiber);
}

void PcSpinWait(int unused)
{
    (void)unused;
    // The first 255 calls in a frame return at once and the 256th yields, so a busy-wait loop
    // cannot hang the host.
    if (++spin_count > 255)
    {
        spin_count = 0;
        PcFiberSwitch(host_fiber);
    }
}

// Frames this run has completed, the ones before a soft reset included.
static int sFramesRun;

// An automated run: keys from a script, a frame limit or captures.
static bool RunIsAutomated(void)
{
    return gPcRun.inputActive || gPcRun.frameLimit > 0 || gPcRun.shotInterval > 0 || PcTestWavOpen();
}

void PcRestartGame(void)
{
    // The save must be written before the process is replaced, and while the lock is still held.
    if (!PcSaveFlushChecked())
        PcFatal("could not write the save file %s before the restart", PcSaveGetPath());
    PcSaveLockRelease();
    // Hands on the frame count so that numbering and the frame limit continue across the restart.
    if (RunIsAutomated())
        PcTestPassProgress(sFramesRun);
    if (getenv("PC_TRACE_FRAMES") != nullptr)
        fprintf(stderr, "restart after frame %d\n", sFramesRun);
    PcTestCloseWav();   // exec runs no exit handlers
    // Exec discards unwritten stdio buffers.
    fflush(nullptr);
    // The new process reads its relative paths from where the first started
    // (a process that started no run stays where it is).
    const char *start = PcRunStartDir();
    if (start[0] != 0 && !PcChangeDir(start))
        PcFatal("could not return to the folder the game started in");
    PcExecSelf();
    // Reached only when the exec failed.
    PcFatal("could not restart the game");
}

static int ChooseFrameWidth(void)
{
    bool field = PcFieldIsOnScreen();
    int width = (gPcSettings.widescreen != 0 && field) ? PcVideoDisplayWidth() : DISPLAY_WIDTH;
    // The run's own width overrides the widescreen setting, even when that is off.
    if (gPcRun.fieldWidth > 0 && field)
        width = gPcRun.fieldWidth;
    if (width < 1)
        width = 1;
    if (width > PC_FRAME_MAX_WIDTH)
        width = PC_FRAME_MAX_WIDTH;
    return width;
}

static void SleepUntil(u64 due)
{
    while (SDL_GetPerformanceCounter() < due)
        SDL_Delay(1);
}

void PcFrameLoopRun(void)
{
    const bool headless = gPcRun.headless;
    const u64 frequency = SDL_GetPerformanceFrequency();
    // A counter of 1000000000 ticks per second gives 16742706 ticks per frame.
    const u64 period = (u64)((float)frequency * kFramePeriodSeconds);
    const bool trace = getenv("PC_TRACE_FRAMES") != nullptr;
    u64 schedule = SDL_GetPerformanceCounter();
    int frameCounter = PcTestResumeFrames();
    sFramesRun = frameCounter;
    int turbo = 0;
    int presentSkip = 0;
    sGameSwitches = 0;

    // A negative limit runs no frames; zero means no limit.
    if (gPcRun.frameLimit < 0 || quit_requested)
        return;

    for (;;)
    {
        if (!headless && !PcVideoMaintainParent())
            return;

        sGameSwitches++;
        // Runs the game until it yields. A quit raised meanwhile ends the loop without drawing the
        // frame.
        PcFiberSwitch(game_fiber);
        if (quit_requested)
            return;

        __atomic_add_fetch(&frames_done, 1, __ATOMIC_SEQ_CST);
        sFramesRun = frameCounter + 1;
        spin_count = 0;
        if (trace && frameCounter % 60 == 0)
            fprintf(stderr, "frame %d\n", frameCounter);

        // Chosen after the game has run, so the width suits the screen it just set up.
        frame_width = ChooseFrameWidth();
        PcRenderFrame(frame, frame_width, kWideBackgrounds, on_hblank);

        if (gPcRun.shotInterval > 0 && gPcRun.shotDir != nullptr && frameCounter % gPcRun.shotInterval == 0)
            PcTestWriteShots(gPcRun.shotDir, frameCounter);

        // Comes after drawing, so what it changes in video state shows from the next frame on.
        PcEmulateVBlank();
        PcAudioFrame();
        PcSaveFlush();
        PcNetPump();
        if (gPcRun.inputActive)
            PcIoWrite16(REG_OFFSET_KEYINPUT, PcTestInput(frameCounter + 1));

        if (headless)
        {
            if (PcStopRequested())
                quit_requested = 1;
            if (gPcRun.paced)
            {
                // Advancing from the previous due time, not from now, keeps an overslept frame
                // from slowing the average rate.
                schedule += period;
                SleepUntil(schedule);
            }
            if (gPcRun.glDumpPath != nullptr && gPcRun.frameLimit > 0 &&
                frameCounter + 1 == gPcRun.frameLimit)
                PcVideoDumpScreen(gPcRun.glDumpPath);
        }
        else
        {
            // Turbo presents one frame in fast_forward: at 4, three are skipped and the fourth is
            // shown.
            if (!turbo)
            {
                PcVideoPresent(frame, frame_width, DISPLAY_HEIGHT);
                presentSkip = 0;
            }
            else if (++presentSkip >= gPcSettings.fast_forward)
            {
                PcVideoPresent(frame, frame_width, DISPLAY_HEIGHT);
                presentSkip = 0;
            }

            // A windowed run reads back the last presented frame of its limit.
            if (gPcRun.glDumpPath != nullptr && gPcRun.frameLimit > 0 &&
                frameCounter + 1 == gPcRun.frameLimit)
                PcVideoDumpScreen(gPcRun.glDumpPath);

            // Polled even when a script supplies the keys, since it also reports quit and turbo.
            // Turbo is dropped while a network link is up.
            u16 keys = PcInputPoll(&quit_requested, &turbo);
            if (turbo && PcNetConnected())
                turbo = 0;
            if (!gPcRun.inputActive)
                PcIoWrite16(REG_OFFSET_KEYINPUT, keys);

            // A run that dumps the screen is not paced.
            if (gPcRun.glDumpPath == nullptr)
            {
                if (!turbo && PcVideoVsyncPaces())
                {
                    // Presenting already waited for the display, so timed pacing, if it takes
                    // over, starts from here.
                    schedule = SDL_GetPerformanceCounter();
                }
                else
                {
                    u64 step = period;
                    // At fast_forward 4 the step is a quarter of the period, 4185676 ticks instead
                    // of 16742706.
                    if (turbo && gPcSettings.fast_forward > 0)
                        step = (u64)((double)((float)frequency * kFramePeriodSeconds) /
                                     gPcSettings.fast_forward);
                    u64 due = schedule + step;
                    u64 now = SDL_GetPerformanceCounter();
                    if (now < due)
                    {
                        u64 ms = (due - now) * 1000 / frequency;
                        // Sleeps a millisecond short because SDL_Delay can overshoot, then spins:
                        // with 7.5 ms left it sleeps 6 and spins the rest.
                        if (ms >= 2)
                            SDL_Delay((Uint32)(ms - 1));
                        while (SDL_GetPerformanceCounter() < due)
                        {
                        }
                        schedule = due;
                    }
                    else if (now - due > frequency / 10)
                    {
                        // More than a tenth of a second late, the lost time is dropped instead of
                        // being made up in a burst of fast frames.
                        schedule = now;
                    }
                    else
                    {
                        // A smaller delay is kept in the schedule, so the next frames wait less
                        // and catch up.
                        schedule = due;
                    }
                }
            }
        }

        frameCounter++;
        if (quit_requested || (gPcRun.frameLimit > 0 && frameCounter >= gPcRun.frameLimit))
            return;
    }
}
