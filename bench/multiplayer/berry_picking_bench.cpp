// The berry-picking minigame: one leader frame of five-player play (members'
// picks read, the board simulated, the game state packed and sent, the
// runner, berry and status sprites updated and animated).
#include <benchmark/benchmark.h>

#include <cstring>

#include "berry_picking_world.h"
#include "gfx/sprite.h"
#include "link/link.h"
#include "multiplayer/trirunner_berry_picking_comm.h"
#include "multiplayer/trirunner_berry_picking_gfx.h"

using namespace berry_picking_world;

namespace {

void BM_LeaderFrameWithFivePlayers(benchmark::State &state)
{
    InstallBoardTables();
    InstallScreenData();
    NewGame(MAX_BERRY_PICK_PLAYERS);
    ResetSpriteData();
    FreeAllSpritePalettes();
    for (u8 i = 0; i < MAX_BERRY_PICK_PLAYERS; i++)
        sGame->posToPlayerId[i] = i;
    LoadTrirunnerGfx();
    for (u8 pos = 0; pos < MAX_BERRY_PICK_PLAYERS; pos++)
        CreateTrirunnerSprite(&sGame->critterInfo[pos], pos, pos, MAX_BERRY_PICK_PLAYERS);
    SetAllTrirunnerInvisibility(FALSE);
    LoadBerryGfx();
    CreateBerrySprites();
    CreateStatusBarSprites();
    InitFirstWaveOfBerries();
    SetGameFunc(FUNC_PLAY_GAME);
    u32 frame = 0;
    for (auto _ : state)
    {
        // Each member pecks now and then; the board restarts before it fills.
        for (u8 i = 1; i < MAX_BERRY_PICK_PLAYERS; i++)
        {
            gRecvCmds[0][0] = 0x2F00;
            gRecvCmds[i][0] = 0x2F00;
            gRecvCmds[i][1] = (frame + i) % 7 == 0 ? PACKET_PICK_STATE : 0;
            gRecvCmds[i][3] = (u16)(1 + (frame + i) % 3);
        }
        if (sGame->numGraySquares >= 9)
            sGame->numGraySquares = 0;
        memset(gSendCmd, 0, sizeof(gSendCmd));
        RecvLinkData_Leader();
        PlayGame_Leader();
        UpdateGame_Leader();
        SendLinkData_Leader();
        AnimateSprites();
        BuildOamBuffer();
        benchmark::DoNotOptimize(gSendCmd);
        frame++;
    }
    FreeStatusBar();
    FreeBerrySprites();
    FreeTrirunnerSprites();
    Free(sGame);
    sGame = nullptr;
}
BENCHMARK(BM_LeaderFrameWithFivePlayers)->Unit(benchmark::kMicrosecond);

}   // namespace

BENCHMARK_MAIN();
