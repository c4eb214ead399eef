// The host's main function: start-up before the first frame and shutdown
// after the last.
#include "pc_host.h"

#include <SDL.h>

#include <cstdio>

#include "system/edition.h"
#include "system/main.h"
#include "pc_audio.h"
#include "pc_automation.h"
#include "pc_fatal.h"
#include "pc_file.h"
#include "pc_input.h"
#include "pc_net.h"
#include "pc_null_guard.h"
#include "pc_options.h"
#include "pc_process.h"
#include "pc_rom_pack.h"
#include "pc_save_file.h"
#include "pc_save_lock.h"
#include "pc_settings.h"
#include "pc_video.h"
#include "pc_watchdog.h"
#include "vnt/hardware.h"
#include "online.h"
#include "travel.h"

PcRunOptions gPcRun;
PcFiber *host_fiber;
PcFiber *game_fiber;
int quit_requested;
int launcher_exit_code;
volatile u32 frames_done;
volatile u32 game_over;
u32 frame[PC_FRAME_PIXELS];
int frame_width = DISPLAY_WIDTH;
int spin_count;

// Where the run started: relative paths of the command line name files from
// here, in the process a soft reset starts too.
static char sStartDir[4096];

const char *PcRunStartDir(void)
{
    return sStartDir;
}

// The game fiber's stack lives in the game image, so addresses of its locals
// can be kept in 32 bits.
alignas(64) static unsigned char sGameFiberStack[PC_GAME_FIBER_STACK];

const void *PcGameFiberStack(u32 *size)
{
    *size = (u32)sizeof(sGameFiberStack);
    return sGameFiberStack;
}

void PcLauncherFinish(int code, const char *message)
{
    quit_requested = 1;
    launcher_exit_code = code;
    if (message != nullptr)
        fprintf(stderr, "%s\n", message);
}

static void GameFiberEntry(void *)
{
    VntMain();
    PcFatal("VntMain returned");
}

static const char *WindowTitle(void)
{
    switch (gPcLauncherMode)
    {
    case 1:
        return "Orvane - PC Boxes | Z: Back / save and return, X: Confirm";
    case 2:
        return "Orvane - Mystery Gift";
    default:
        return "Orvane";
    }
}

static void ResetRunState(void)
{
    quit_requested = 0;
    launcher_exit_code = 0;
    game_over = 0;
    frame_width = DISPLAY_WIDTH;
    spin_count = 0;
    PcOptionsReset(&gPcRun);
}

// Options that fail before the lock is taken leave nothing open behind them.
static int EndBeforeStart(int code)
{
    PcTestCloseWav();
    return code;
}

int PcGameMain(int argc, char **argv)
{
    ResetRunState();
    if (!PcWorkingDir(sStartDir, sizeof(sStartDir)))
        sStartDir[0] = 0;
    PcTestTakeProgress();
    // Boxes only for a run with a window; an earlier run in this process
    // decides nothing.
    bool headless = false;
    for (int i = 1; i < argc; i++)
        if (SDL_strcmp(argv[i], "--headless") == 0)
            headless = true;
    PcMessagesSetHeadless(headless);

    if (!PcRomPackLoad(argc, argv))
        return 1;

    int early = PcParseOptions(argc, argv, &gPcRun);
    if (early >= 0)
        return EndBeforeStart(early);
    PcMessagesSetHeadless(gPcRun.headless);

    if (!PcSaveSetPath(gPcRun.savePath))
    {
        const char *path = gPcRun.savePath != nullptr ? gPcRun.savePath : PC_SAVE_DEFAULT_NAME;
        if (PcPathExists(path) && !PcIsDirectory(path) && !PcIsRegularFile(path))
            fprintf(stderr, "The save file %s is not a regular file.\n", path);
        else
            fprintf(stderr, "Could not resolve the save file or its parent directory: %s\n", path);
        return EndBeforeStart(2);
    }

    // A window's run ends on SIGINT and SIGTERM through SDL's quit event; a
    // headless one, which reads no events, through these. They are in place
    // before the lock is taken, so a signal from whoever waits for the lock
    // is never lost, and SDL is told to leave them alone.
    if (gPcRun.headless)
    {
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        PcStopSignalsInstall();
    }

    if (!PcSaveLockAcquire(PcSaveGetPath()))
    {
        fprintf(stderr,
                "This save is already open in another %s PC process, or its lock could not be "
                "created.\n",
                gEdition.lockWord);
        return EndBeforeStart(4);
    }

    PcNullGuardInstall();
    PcSettingsLoad();

    Uint32 subsystems = gPcRun.headless ? (SDL_INIT_TIMER | SDL_INIT_EVENTS)
                                        : (SDL_INIT_AUDIO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
    if (SDL_Init(subsystems) != 0)
        PcFatal("SDL_Init: %s", SDL_GetError());
    // Without a display the window would be drawn nowhere and the run would
    // go on unseen until killed.
    if (!gPcRun.headless && !PcVideoOpenDisplay())
    {
        fprintf(stderr, "No display was found to open the game window on; run it on a desktop, or with "
                        "--headless for a run without a window.\n");
        SDL_Quit();
        PcSaveLockRelease();
        return EndBeforeStart(1);
    }
    const char *title = WindowTitle();
    if (!gPcRun.headless && PcVideoInit(title) != 0)
        PcFatal("could not open the game window");
    if (gPcRun.openControls && !PcControlsActive())
        PcControlsToggle();

    PcAudioInit(gPcRun.mute || gPcRun.headless);
    if (!PcSaveLoad())
    {
        // An unreadable save file is never taken for an empty one, which the
        // next save would overwrite.
        PcAudioShutdown();
        if (!gPcRun.headless)
            PcVideoShutdown();
        SDL_Quit();
        PcSaveLockRelease();
        return EndBeforeStart(2);
    }
    PcIoWrite16(REG_OFFSET_KEYINPUT, 0x3FF);

    PcWatchdogStart();

    host_fiber = PcFiberConvertThread();
    game_fiber = PcFiberCreate(sGameFiberStack, sizeof(sGameFiberStack), GameFiberEntry, nullptr);
    if (host_fiber == nullptr || game_fiber == nullptr)
        PcFatal("could not create the game fiber");

    PcFrameLoopRun();

    if (gPcRun.dumpPath != nullptr)
        save_frame(gPcRun.dumpPath);
    PcTestCloseWav();
    int code = launcher_exit_code;
    if (!PcSaveFlushChecked())
    {
        fprintf(stderr, "The game could not be saved to %s at exit; the last changes are lost.\n", PcSaveGetPath());
        code = 3;
    }
    // The session and the travel leg end with the run: a later run in this
    // process loads its own account, record and pack.
    Online_Shutdown();
    PcNetShutdown();
    PcTravelShutdown();
    PcAudioShutdown();
    if (!gPcRun.headless)
        PcVideoShutdown();
    SDL_Quit();
    PcSaveLockRelease();
    __atomic_store_n(&game_over, 1, __ATOMIC_SEQ_CST);
    return code;
}
