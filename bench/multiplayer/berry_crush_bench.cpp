// The berry-crushing minigame's leader play frame with five players pressing: receiving,
// counting the presses, building and sending the leader's packet.
#include <benchmark/benchmark.h>

#include <cstring>

#include "link/link.h"
#include "link/wireless.h"
#include "multiplayer/berry_crush.h"
#include "system/main.h"

namespace {

// Each pass refills gRecvCmds with five identical presses and clears what the last pass sent, then
// receives, advances the timers, handles the partners, builds the local state and handles the
// player on the one game struct.
void BM_LeaderPlayFrameFivePressers(benchmark::State &state)
{
    const u8 bits[8] = {1, 2, 4, 8, 16, 0, 0, 0};
    const u8 bonus[5] = {0, 1, 2, 4, 6};
    const u8 shake[5][4] = {{2, 1, 2, 0}, {3, 2, 3, 1}, {3, 2, 4, 1}, {3, 3, 4, 2}, {3, 4, 5, 2}};
    const u8 sparkle[4][4] = {{1, 3, 5, 7}, {2, 4, 6, 8}, {3, 6, 9, 12}, {4, 8, 12, 16}};
    memcpy(sBitTable, bits, sizeof(bits));
    memcpy(sSyncPressBonus, bonus, sizeof(bonus));
    memcpy(sVibrationData, shake, sizeof(shake));
    memcpy(sSparkleThresholds, sparkle, sizeof(sparkle));
    // The struct outlives a call, and the library may call this function several times to settle
    // the iteration count, so the memset starts each run from zero.
    static VezevEzidaGame game;
    memset(&game, 0, sizeof(game));
    game.playerCount = 5;
    game.targetAPresses = 30000;
    // Shifting before dividing keeps the fraction: 7680000 / 32 is 240000, while 30000 / 32 first
    // would drop a half and give 239872.
    game.targetDepth = (30000 << 8) / 32;
    gMain.newKeys = A_BUTTON;
    gMain.heldKeys = A_BUTTON;
    VezevEzidaGame_LocalState press = {};
    press.sendFlag = VEZEV_EZIDA_SEND_FLAG;
    press.pushedAButton = 1;
    for (auto _ : state)
    {
        for (u8 i = 0; i < 5; i++)
        {
            gRecvCmds[i][0] = WLXCMD_PACKET;
            memcpy(&gRecvCmds[i][1], &press, sizeof(press));
        }
        memset(gSendCmd, 0, sizeof(gSendCmd));
        memset(&game.localState, 0, sizeof(game.localState));
        // Past 20000 the total restarts, short of the 30000 target, so long runs keep timing
        // unfinished play.
        if (game.totalAPresses > 20000)
            game.totalAPresses = 0;
        RecvLinkData(&game);
        game.leaderTimer++;
        game.timer = game.leaderTimer % 30000;
        HandlePartnerInput(&game);
        VezevEzida_BuildLocalState(&game);
        HandlePlayerInput(&game);
        benchmark::DoNotOptimize(game.localState);
    }
}
BENCHMARK(BM_LeaderPlayFrameFivePressers)->Unit(benchmark::kMicrosecond);

}   // namespace

BENCHMARK_MAIN();
