// The scene harness: a screen run headless through the host frame loop, frame by frame.
#include "scene_harness.h"

#include <gtest/gtest.h>

#include <cstring>

#include "game_reset.h"
#include "gfx/bg.h"
#include "system/bios.h"
#include "gfx/dma3_manager.h"
#include "gfx/gpu_regs.h"
#include "system/heap.h"
#include "system/main.h"
#include "system/map_music.h"
#include "gfx/palette.h"
#include "pc_host.h"
#include "pc_options.h"
#include "system/play_time.h"
#include "gfx/scanline_effect.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "test_support.h"
#include "vnt/hardware.h"

namespace orvane_test {

// Runs a pair of main callbacks on the game fiber and keeps what each frame showed. RunScene holds
// the run on its own stack and publishes it through sRun, which the fiber entry and the interrupt
// handler read. Each pass of SceneMain closes the frame drawn before, runs the callbacks,
// snapshots palette and registers, then waits for vertical blank while RecordLine samples the
// chosen registers. Pixels are therefore collected one pass late, and RunScene collects those of
// the last frame itself.
u16 SceneFrame::LineReg(u16 offset, int line) const
{
    for (size_t i = 0; i < lineRegOffsets.size(); i++)
        if (lineRegOffsets[i] == offset)
            return lines[i][line];
    ADD_FAILURE() << "register 0x" << std::hex << offset << " was not recorded";
    return 0;
}

namespace {

#define HBLANK_SLOT intr_index[1]

struct SceneRun
{
    const SceneOptions *options;
    std::vector<SceneFrame> frames;
    SceneFrame drawing;   // the frame being drawn
    bool pending;         // `drawing` waits for its pixels
    // Line recording: what the harness added to the game's enables.
    IntrFunc gameHBlank;
    bool gameWantsHBlank;
    bool addedIE, addedDispstat;
};

SceneRun *sRun;

void RecordLine()
{
    SceneRun &run = *sRun;
    int line = REG_VCOUNT & 0xFF;
    if (line < DISPLAY_HEIGHT)
        for (size_t i = 0; i < run.options->lineRegs.size(); i++)
            run.drawing.lines[i][line] = PcIoRead16(run.options->lineRegs[i]);
    // Called after the sampling, so a value the game's handler writes here is recorded for the
    // next line, not for this one.
    if (run.gameWantsHBlank && run.gameHBlank != nullptr)
        run.gameHBlank();
    if (line == DISPLAY_HEIGHT - 1)
    {
        // The game's own enables again before vertical blank.
        if (run.addedIE)
            REG_IE &= ~INTR_FLAG_HBLANK;
        if (run.addedDispstat)
            REG_DISPSTAT &= ~DISPSTAT_HBLANK_INTR;
        // With both flags cleared, the undo cannot run again and switch off an enable the game
        // sets later.
        run.addedIE = run.addedDispstat = false;
    }
}

void StartLineRecording(SceneRun &run)
{
    // Saving RecordLine as the game's handler would make it call itself without end. If the game
    // installs a new handler later, the slot differs again and the next frame picks that handler
    // up.
    if (gIntrTable[HBLANK_SLOT] != RecordLine)
    {
        run.gameHBlank = gIntrTable[HBLANK_SLOT];
        gIntrTable[HBLANK_SLOT] = RecordLine;
    }
    run.gameWantsHBlank = (REG_IE & INTR_FLAG_HBLANK) && (REG_DISPSTAT & DISPSTAT_HBLANK_INTR);
    run.addedIE = !(REG_IE & INTR_FLAG_HBLANK);
    run.addedDispstat = !(REG_DISPSTAT & DISPSTAT_HBLANK_INTR);
    REG_IE |= INTR_FLAG_HBLANK;
    REG_DISPSTAT |= DISPSTAT_HBLANK_INTR;
}

// The frame drawn last, with the pixels the renderer left.
void FinishFrame(SceneRun &run)
{
    if (!run.pending)
        return;
    run.drawing.width = frame_width;
    if (run.options->keepPixels)
        run.drawing.pixels.assign(frame, frame + (size_t)frame_width * DISPLAY_HEIGHT);
    // The move leaves `drawing` without usable contents until BeginFrame assigns a fresh frame.
    run.frames.push_back(std::move(run.drawing));
    run.pending = false;
}

// What the frame about to be drawn starts from.
void BeginFrame(SceneRun &run)
{
    run.drawing = SceneFrame{};
    run.drawing.palette.assign((const u16 *)gPcPltt, (const u16 *)gPcPltt + PC_PLTT_SIZE / 2);
    run.drawing.io.assign(gPcIo, gPcIo + PC_IO_SIZE);
    run.drawing.lineRegOffsets = run.options->lineRegs;
    run.drawing.lines.assign(run.options->lineRegs.size(), std::vector<u16>(DISPLAY_HEIGHT, 0));
    run.pending = true;
    if (!run.options->lineRegs.empty())
        StartLineRecording(run);
}

// The boot of the game's main function, with the scene's callbacks in place
// of the first screen and the engine's pools reset.
void StartUp()
{
    memset((void *)&gMain, 0, sizeof(gMain));
    RegisterRamReset(RESET_ALL);
    InitGpuRegManager();
    REG_WAITCNT = 0x4014;
    InitKeys();
    InitIntrHandlers();
    EnableVCountIntrAtLine150();
    InitMainCallbacks();
    ResetGamePools();
    *(vu16 *)gPcPltt = 0x7FFF;
    gMain.callback1 = sRun->options->callback1;
    SetMainCallback2(sRun->options->callback2);
}

void SceneMain(void *)
{
    SceneRun &run = *sRun;
    StartUp();
    for (;;)
    {
        FinishFrame(run);
        // The previous frame has just been stored, so the count is the index of the frame about to
        // run: 0 on the first pass, where nothing was pending.
        size_t n = run.frames.size();
        u16 held = n < run.options->heldKeys.size() ? run.options->heldKeys[n] : 0;
        if (run.options->keysFor)
            held |= run.options->keysFor((int)n);
        // The key register is active low, so held keys become 0 bits and the rest of the mask
        // stays 1.
        REG_KEYINPUT = KEYS_MASK & ~held;
        ReadKeys();
        UpdateLinkAndCallCallbacks();
        if (run.options->onFrame)
            run.options->onFrame((int)n);
        PlayTimeCounter_Update();
        MapMusicMain();
        // Must come before the wait: the lines are drawn during it, and the vertical blank that
        // follows may already change palette and registers for the next frame.
        BeginFrame(run);
        WaitForVBlank();
        if (run.options->afterPump)
            run.options->afterPump();
    }
}

}   // namespace

std::vector<SceneFrame> RunScene(const SceneOptions &options)
{
    SceneRun run{};
    run.options = &options;
    sRun = &run;
    PcOptionsReset(&gPcRun);
    gPcRun.headless = true;
    gPcRun.fieldWidth = options.fieldWidth;
    quit_requested = 0;
    bool ran = RunGameFiber(SceneMain, options.frames);
    // The loop never got back to its top after the last frame, so that frame is stored here. If no
    // fiber was made, `pending` is still false and this does nothing.
    FinishFrame(run);
    sRun = nullptr;
    if (!ran)
        return {};
    // A member of a local is not moved implicitly on return; without the move every frame's pixels
    // would be copied.
    return std::move(run.frames);
}

std::vector<SceneFrame> RunScene(MainCallback callback2, int frames)
{
    SceneOptions scene;
    scene.callback2 = callback2;
    scene.frames = frames;
    return RunScene(scene);
}

}   // namespace orvane_test
