// The jumping minigame: one leader frame of a five-player round (members'
// states read, the vine swung, jumps, hits and scoring judged, the screen's
// sprites, vine and counters updated, the leader's state packed and sent).
#include <benchmark/benchmark.h>

#include "critter_jump_world.h"

using namespace critter_jump_world;

namespace {

// A five-player game as leader, on into its first round.
void StartRound(JumpRun &run)
{
    run = JumpRun{};
    run.count = CRITTER_JUMP_MAX_PLAYERS;
    run.keys = JumpAtTheRightTime;
    run.record = false;
    run.Start();
    for (int f = 0; f < 3000 && run.Running() && sCritterJump->comm.funcId != FUNC_GAME_ROUND; f++)
        run.Frame();
}

void BM_LeaderFrameOfAFivePlayerRound(benchmark::State &state)
{
    InstallTables();
    InstallScreen();
    gSaveBlock2Ptr = &gSaveBlock2;
    gSaveBlock1Ptr = &gSaveBlock1;
    JumpRun run;
    StartRound(run);
    for (auto _ : state)
    {
        // Between rounds and after a hit the next round is set up untimed.
        if (!run.Running() || (sCritterJump->comm.funcId != FUNC_GAME_ROUND
                               && sCritterJump->comm.funcId != FUNC_WAIT_ROUND))
        {
            state.PauseTiming();
            StartRound(run);
            state.ResumeTiming();
        }
        run.Frame();
        benchmark::DoNotOptimize(run.lastSent);
    }
    gReceivedRemoteLinkPlayers = 0;
}
BENCHMARK(BM_LeaderFrameOfAFivePlayerRound)->Unit(benchmark::kMicrosecond);

}   // namespace

BENCHMARK_MAIN();
