// The game's own frames on the development cartridge: a field frame with the
// avatar walking on the route, a battle frame while a move's animation runs,
// and a whole wild battle from the field's transition back to the field,
// each timed without the renderer and with it, counting the host heap calls
// the measured frames make.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <vector>

#include "battle/battle.h"
#include "battle/battle_main.h"
#include "battle_anim/battle_anim.h"
#include "constants/battle.h"
#include "critter/critter.h"
#include "devcart.h"
#include "field/event_objects.h"
#include "gfx/bg.h"
#include "gfx/dma3_manager.h"
#include "gfx/gpu_regs.h"
#include "gfx/palette.h"
#include "gfx/scanline_effect.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "overworld/overworld.h"
#include "overworld/player_avatar.h"
#include "pc_fiber.h"
#include "pc_host.h"
#include "pc_options.h"
#include "pc_render.h"
#include "script/quest_log.h"
#include "script/script.h"
#include "system/bios.h"
#include "system/heap.h"
#include "system/main.h"
#include "system/map_music.h"
#include "system/play_time.h"
#include "system/save_blocks.h"
#include "system/save_placement.h"
#include "vnt/hardware.h"
#include "world_content.h"

// --- Host heap calls ---

// Every call to the host allocator while sCounting is set is counted; the
// benchmark's own bookkeeping runs with it clear.
extern "C" void *__libc_malloc(size_t);
extern "C" void *__libc_calloc(size_t, size_t);
extern "C" void *__libc_realloc(void *, size_t);
extern "C" void *__libc_memalign(size_t, size_t);

namespace {
bool sCounting;
long sHeapCalls;
inline void CountHeapCall()
{
    if (sCounting)
        sHeapCalls++;
}
}   // namespace

extern "C" void *malloc(size_t size)
{
    CountHeapCall();
    return __libc_malloc(size);
}

extern "C" void *calloc(size_t count, size_t size)
{
    CountHeapCall();
    return __libc_calloc(count, size);
}

extern "C" void *realloc(void *p, size_t size)
{
    CountHeapCall();
    return __libc_realloc(p, size);
}

extern "C" void *memalign(size_t alignment, size_t size)
{
    CountHeapCall();
    return __libc_memalign(alignment, size);
}

extern "C" void *aligned_alloc(size_t alignment, size_t size)
{
    CountHeapCall();
    return __libc_memalign(alignment, size);
}

extern "C" int posix_memalign(void **out, size_t alignment, size_t size)
{
    CountHeapCall();
    *out = __libc_memalign(alignment, size);
    return *out != nullptr ? 0 : ENOMEM;
}

namespace {

using namespace devcart_world;
using Clock = std::chrono::steady_clock;

constexpr u16 kMosskip = 1;    // the player's creature
constexpr u16 kBurrowee = 7;   // the wild one
constexpr u16 kMoveBump = 1;   // a plain hit with its animation
constexpr u8 kRouteX = 7, kRouteY = 19;
// The host draws BG1-BG3 beyond the central columns, as its frame loop does.
constexpr int kWideBackgrounds = 0x0E;

// --- The game's side ---

// Keys the game reads in the next frame, and a new start the game fiber
// takes before its next frame (the boot state, then the road onto the route).
u16 sKeys;
bool sRestart;

void CB2_OntoTheRoute(void)
{
    ResetInitialPlayerAvatarState();
    SetInitialPlayerAvatarStateWithDirection(DIR_NORTH);
    SetWarpDestination((s8)kOutdoorGroup, (s8)kRoute, -1, (s8)kRouteX, (s8)kRouteY);
    WarpIntoMap();
    gFieldCallback = nullptr;
    gFieldCallback2 = nullptr;
    ScriptContext_Init();
    UnlockPlayerFieldControls();
    SetMainCallback2(CB2_LoadMap2);
    CB2_LoadMap2();
}

// The boot of the game's main function, with the road onto the route in
// place of the first screen. A new process starts with the save areas clear:
// the run before left its records wherever its last map load moved them,
// and the boot points the records back at the start of each area, where
// only stale bytes remain (a flag read there may say the game is cleared).
void StartUp()
{
    memset((void *)&gMain, 0, sizeof(gMain));
    ClearSav1();
    ClearSav2();
    memset(&gCritterStorageArea, 0, sizeof(gCritterStorageArea));
    gPcDebugWild = PcDebugWild{};
    RegisterRamReset(RESET_ALL);
    *(vu16 *)gPcPltt = 0x7FFF;
    InitGpuRegManager();
    REG_WAITCNT = 0x4014;
    InitKeys();
    InitIntrHandlers();
    EnableVCountIntrAtLine150();
    InitMainCallbacks();
    // A new game's quest log: no scene recording or played back.
    ResetQuestLog();
    ClearDma3Requests();
    ResetBgs();
    InitHeap(gHeap, HEAP_SIZE);
    ResetTasks();
    ResetPaletteFade();
    ScanlineEffect_Clear();
    ResetSpriteData();
    FreeAllSpritePalettes();
    SetMainCallback2(CB2_OntoTheRoute);
}

// The game's main loop, as its main function runs it.
void GameMain(void *)
{
    for (;;)
    {
        if (sRestart)
        {
            sRestart = false;
            StartUp();
        }
        REG_KEYINPUT = KEYS_MASK & ~sKeys;
        ReadKeys();
        UpdateLinkAndCallCallbacks();
        PlayTimeCounter_Update();
        MapMusicMain();
        WaitForVBlank();
    }
}

// --- The host's side ---

alignas(64) unsigned char sGameStack[PC_GAME_FIBER_STACK];

// One frame: the game's main loop up to its wait for vertical blank, the
// 160 lines (drawn by the renderer, or only their line interrupts), and
// vertical blank with its interrupts.
void HostFrame(bool render)
{
    PcFiberSwitch(game_fiber);
    if (render)
    {
        frame_width = DISPLAY_WIDTH;
        PcRenderFrame(frame, frame_width, kWideBackgrounds, on_hblank);
    }
    else
    {
        for (int line = 0; line < DISPLAY_HEIGHT; line++)
        {
            PcIoWrite16(REG_OFFSET_VCOUNT, (u16)line);
            on_hblank(line);
        }
    }
    PcEmulateVBlank();
}

// The cartridge's content in this process's asset objects (what the build's
// pack holds), the save blocks of a new game with one creature, the game
// fiber made once.
void Prepare()
{
    static bool sPrepared;
    if (sPrepared)
        return;
    sPrepared = true;
    // The count must see the host's allocations, or a zero would mean nothing.
    sCounting = true;
    delete new std::vector<int>(1);
    sCounting = false;
    if (sHeapCalls != 2)
    {
        fprintf(stderr, "the host heap calls are not counted (%ld for two)\n", sHeapCalls);
        abort();
    }
    gSaveBlock1Ptr = &gSaveBlock1;
    gSaveBlock2Ptr = &gSaveBlock2;
    gCritterStoragePtr = &gCritterStorage;
    DevcartInstallAll(DEVCART_KESTREL);
    PcOptionsReset(&gPcRun);
    gPcRun.headless = true;
    host_fiber = PcFiberConvertThread();
    game_fiber = PcFiberCreate(sGameStack, sizeof(sGameStack), GameMain, nullptr);
}

void GiveTheCreature()
{
    ZeroPlayerPartyCritters();
    CreateCritter(&gPlayerParty[0], kMosskip, 20, 31, FALSE, 0x1234, OT_ID_PLAYER_ID, 0);
    for (u8 slot = 0; slot < MAX_CRITTER_MOVES; slot++)
        SetCritterMoveSlot(&gPlayerParty[0], slot == 0 ? kMoveBump : 0, slot);
    CalculatePlayerPartyCount();
}

bool FieldIdle()
{
    const ObjectEvent *o = PlayerAvatarObject();
    return gMain.callback2 == CB2_Overworld && !ArePlayerFieldControlsLocked() && o != nullptr &&
           (!o->heldMovementActive || o->heldMovementFinished) && gPlayerAvatar.tileTransitionState == 0 &&
           !ScriptContext_IsEnabled();
}

// Runs frames (not measured) until the condition holds; false when it did
// not within the budget.
template <typename Until>
bool RunUntil(Until until, int budget, u16 (*keys)(int frame) = nullptr)
{
    for (int f = 0; f < budget; f++)
    {
        if (until())
            return true;
        sKeys = keys != nullptr ? keys(f) : 0;
        HostFrame(false);
    }
    return until();
}

// The player on the route at the foot of its path, idle, with a creature.
bool OnTheRoute()
{
    Prepare();
    GiveTheCreature();
    sRestart = true;
    sKeys = 0;
    HostFrame(false);
    return RunUntil(FieldIdle, 600);
}

// A for two frames every 16: through messages, FIGHT and the first move.
u16 PressA(int frame)
{
    return frame % 16 < 2 ? A_BUTTON : 0;
}

// The time of one measured frame, its host heap calls counted.
double TimedFrame(bool render)
{
    sCounting = true;
    const Clock::time_point start = Clock::now();
    HostFrame(render);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    sCounting = false;
    return seconds;
}

void Report(benchmark::State &state, long frames, double seconds, long heapCalls)
{
    state.counters["frames_per_s"] = frames / seconds;
    state.counters["us_per_frame"] = seconds * 1e6 / frames;
    state.counters["heap_calls_per_frame"] = (double)heapCalls / frames;
}

// --- The field ---

// The avatar walks up the route's path three tiles and back down, again and
// again, clear of the grass and of the trainer's sight.
void BM_FieldFrame(benchmark::State &state)
{
    const bool render = state.range(0) != 0;
    if (!OnTheRoute())
    {
        state.SkipWithError("the field did not come up on the route");
        return;
    }
    long frames = 0, heapCalls = 0;
    double total = 0;
    s16 top = kRouteY + MAP_OFFSET, bottom = top;
    sHeapCalls = 0;
    for (auto _ : state)
    {
        sKeys = frames % 96 < 48 ? DPAD_UP : DPAD_DOWN;
        const double seconds = TimedFrame(render);
        state.SetIterationTime(seconds);
        total += seconds;
        frames++;
        const s16 y = PlayerAvatarObject()->currentCoords.y;
        top = y < top ? y : top;
        bottom = y > bottom ? y : bottom;
    }
    heapCalls = sHeapCalls;
    sKeys = 0;
    if (!FieldIdle() && gMain.callback2 != CB2_Overworld)
        state.SkipWithError("the field left the route's map");
    else if (frames > 200 && bottom - top != 3)
        state.SkipWithError("the avatar did not walk its three tiles");
    Report(state, frames, total, heapCalls);
    state.SetLabel(render ? "with the renderer" : "without the renderer");
}

// --- Battles ---

bool InBattle()
{
    return gMain.callback2 == BattleMainCB2;
}

// Whether the turn's move is running its animation (the move's battle
// script plays it while the turn's actions run).
bool MoveAnimating()
{
    return InBattle() && gAnimScriptActive && gBattleMainFunc == RunTurnActionsFunctions;
}

// The field asks for the wild battle; its transition follows.
void StartTheWildBattle()
{
    gPcDebugWild = PcDebugWild{kBurrowee, 5, 0};
}

// Frames of a move's animation: each iteration measures one, the frames
// between animations (messages, menus, the next battle) run unmeasured.
void BM_BattleMoveFrame(benchmark::State &state)
{
    const bool render = state.range(0) != 0;
    if (!OnTheRoute())
    {
        state.SkipWithError("the field did not come up on the route");
        return;
    }
    long frames = 0;
    double total = 0;
    sHeapCalls = 0;
    int pressed = 0;
    for (auto _ : state)
    {
        while (!MoveAnimating())
        {
            if (gMain.callback2 == CB2_Overworld && FieldIdle())
            {
                GiveTheCreature();
                StartTheWildBattle();
            }
            sKeys = PressA(pressed++);
            HostFrame(false);
            if (pressed > 20000)
            {
                state.SkipWithError("no move's animation ran");
                return;
            }
        }
        pressed = 0;
        sKeys = 0;
        const double seconds = TimedFrame(render);
        state.SetIterationTime(seconds);
        total += seconds;
        frames++;
    }
    Report(state, frames, total, sHeapCalls);
    state.SetLabel(render ? "with the renderer" : "without the renderer");
}

// A whole wild battle: from the field's request through the transition, the
// intro, the turns of the first move to the foe's faint, the experience and
// the return until the field is idle again. The label gives its frames.
void BM_WildBattle(benchmark::State &state)
{
    const bool render = state.range(0) != 0;
    if (!OnTheRoute())
    {
        state.SkipWithError("the field did not come up on the route");
        return;
    }
    long battles = 0, frames = 0;
    double total = 0;
    sHeapCalls = 0;
    for (auto _ : state)
    {
        GiveTheCreature();
        StartTheWildBattle();
        double seconds = 0;
        int f = 0;
        bool started = false;
        for (; f < 20000; f++)
        {
            started = started || InBattle();
            if (started && FieldIdle())
                break;
            sKeys = PressA(f);
            seconds += TimedFrame(render);
        }
        if (!started || f == 20000)
        {
            state.SkipWithError("the wild battle did not return to the field");
            return;
        }
        state.SetIterationTime(seconds);
        total += seconds;
        frames += f;
        battles++;
    }
    sKeys = 0;
    state.counters["frames_per_battle"] = (double)frames / battles;
    state.counters["ms_per_battle"] = total * 1e3 / battles;
    state.counters["us_per_frame"] = total * 1e6 / frames;
    state.counters["heap_calls_per_battle"] = (double)sHeapCalls / battles;
    state.SetLabel(render ? "with the renderer" : "without the renderer");
}

BENCHMARK(BM_FieldFrame)->Arg(0)->Arg(1)->UseManualTime();
BENCHMARK(BM_BattleMoveFrame)->Arg(0)->Arg(1)->UseManualTime();
BENCHMARK(BM_WildBattle)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}   // namespace

BENCHMARK_MAIN();
