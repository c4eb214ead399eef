// The union room: one frame of the room's main state with eight players
// heard (four partner slots, two sets taking turns) and a refresh of every
// character and group figure due.
#include <benchmark/benchmark.h>

#include <cstring>

#include "constants/field.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "gfx/text_boxes.h"
#include "link/wireless.h"
#include "multiplayer/union_room.h"
#include "union_room_world.h"
#include "wlx_air.h"

using namespace union_room_world;

namespace {

void BM_MainStateFrameWithEightPlayers(benchmark::State &state)
{
    InstallUnionRoomWorld();
    EnterUnionRoom({12, 10}, DIR_NORTH);
    ResetTasks();
    InitStandardTextBoxWindows();
    orvane_test::WlxAirReset();
    RunUnionRoom();
    for (int i = 0; i < 30 && (sURoom == nullptr || sURoom->state != UR_STATE_MAIN); i++)
    {
        RunTasks();
        AnimateSprites();
    }
    if (sURoom == nullptr || sURoom->state != UR_STATE_MAIN)
    {
        state.SkipWithError("the room did not reach its main state");
        orvane_test::WlxAirRemove();
        return;
    }
    // Half of them idle, half in a battle with a partner: both kinds of
    // figure work in every refresh.
    WlxPlayerData players[8];
    for (u8 i = 0; i < 8; i++)
    {
        players[i] = Player(i % 2 ? 0x41 : 0x40, (u16)(0x100 + i), i & 1, "PEER");
        players[i].name[4] = (u8)(players[i].name[4] + i);
        if (i % 2)
            players[i].data.partnerInfo[0] = 0x88;
    }
    u32 frame = 0;
    auto heardFrame = [&] {
        u8 set = (u8)((frame++ & 1) * 4);
        for (u8 s = 0; s < 4; s++)
            Hear(s, players[set + s]);
        ScheduleUnionRoomPlayerRefresh(sURoom);
        RunTasks();
        AnimateSprites();
    };
    // Both sets heard once: all eight are in the room before timing starts.
    heardFrame();
    heardFrame();
    for (auto _ : state)
        heardFrame();
    u32 present = 0;
    for (u32 i = 0; i < UR_ROOM_PLAYERS; i++)
        present += WlxPlayerScheduledAnim(&sURoom->playerList->players[i]) == WLX_PLAYER_PRESENT;
    if (present != 8)
        state.SkipWithError("not every player stayed in the room");
    orvane_test::WlxAirRemove();
}
BENCHMARK(BM_MainStateFrameWithEightPlayers)->Unit(benchmark::kMicrosecond);

}   // namespace

BENCHMARK_MAIN();
