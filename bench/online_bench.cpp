// The online presence update of one field frame with 64 listed players: 15
// on the player's map (10 shown as walking avatars, the rest waiting for a
// slot), the others elsewhere, and the name tags of the shown ones. The game
// server's end is a local socket, drained now and then.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "avatar_world.h"
#include "constants/field.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "online.h"
#include "overworld/overworld.h"
#include "pc_net.h"
#include "pc_socket.h"
#include "script/script.h"
#include "system/main.h"

namespace {

constexpr int kPlayers = 64;
constexpr int kOnMap = 15;

std::vector<u8> Frame(u8 type, const std::vector<u8> &payload)
{
    std::vector<u8> f = {(u8)(payload.size() + 1), (u8)((payload.size() + 1) >> 8), type};
    f.insert(f.end(), payload.begin(), payload.end());
    return f;
}

void Send(PcSocket s, const std::vector<u8> &bytes)
{
    size_t sent = 0;
    while (sent < bytes.size())
    {
        long n = PcSocketSend(s, bytes.data() + sent, bytes.size() - sent);
        if (n <= 0)
            abort();
        sent += (size_t)n;
    }
}

// A listed player: id, name, tag, gender, position (group, num, x, y,
// facing, flags) and edition.
std::vector<u8> PlayerRecord(u16 id, u8 mapNum, s16 x, s16 y)
{
    std::vector<u8> r = {(u8)id, (u8)(id >> 8), 0xBB, 0xBC, 0xBD, 0xBE, 0xBF, 0xC0, 0xC1, 0xFF, (u8)id, 0, 0};
    const std::vector<u8> pos = {0, mapNum, (u8)x, (u8)((u16)x >> 8), (u8)y, (u8)((u16)y >> 8), DIR_SOUTH, 0};
    r.insert(r.end(), pos.begin(), pos.end());
    r.push_back(0);
    return r;
}

void BM_OverworldUpdate(benchmark::State &state)
{
    avatar_world::InstallAvatarWorld();
    gMain = Main{};
    ScriptContext_Init();
    avatar_world::EnterWithAvatar({12, 10}, DIR_SOUTH);
    gMain.callback2 = CB2_OverworldBasic;
    Online_Shutdown();
    InitOnlineScripts();

    PcNetShutdown();
    PcSocket a, b, c, d;
    if (!PcSocketPair(&a, &b) || !PcSocketPair(&c, &d))
        abort();
    PcNetAttachForTest(0, a, true);
    PcNetAttachForTest(1, c, false);
    Send(d, Frame(0xC0, std::vector<u8>(34, 0)));   // welcomed
    for (int i = 0; i < kPlayers; i++)
        Send(d, Frame(0xC1, PlayerRecord((u16)(100 + i), i < kOnMap ? 0 : 1, (s16)(i % 12), (s16)(1 + i / 12))));
    PcNetPump();
    if (!PcNetConnected())
        abort();
    for (int i = 0; i < 4; i++)
    {
        Online_OverworldUpdate();
        AnimateSprites();
    }
    int shown = 0;
    for (int slot = 0; slot < 10; slot++)
        shown += AvatarPlayer(slot) >= 0;
    if (shown != 10)
        abort();

    u8 drain[4096];
    int frame = 0;
    for (auto _ : state)
    {
        Online_OverworldUpdate();
        if (++frame % 256 == 0)
        {
            state.PauseTiming();
            while (PcSocketRecv(d, drain, sizeof(drain)) > 0)
            {
            }
            state.ResumeTiming();
        }
    }
    state.SetLabel("64 listed players, 10 avatars, their name tags");
    PcNetShutdown();
    Online_Shutdown();
    PcSocketClose(b);
    PcSocketClose(d);
}
BENCHMARK(BM_OverworldUpdate)->Unit(benchmark::kMicrosecond);

}   // namespace

BENCHMARK_MAIN();
