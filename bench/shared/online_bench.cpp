// The online presence update of one field frame with 64 listed players: 15
// on the player's map (10 shown as walking avatars, the rest waiting for a
// slot), the others elsewhere, and the name tags of the shown ones. The game
// server is the tests' loopback server, stepped now and then outside the
// timing to take the presence updates.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "avatar_world.h"
#include "constants/field.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "online.h"
#include "online_server.h"
#include "overworld/overworld.h"
#include "pc_net.h"
#include "script/script.h"
#include "system/main.h"
#include "temp_dir.h"

namespace {

constexpr int kPlayers = 64;
constexpr int kOnMap = 15;

std::vector<u8> Frame(u8 type, const std::vector<u8> &payload)
{
    // Byte by byte: GCC 12's optimiser warns falsely of a range insert here.
    std::vector<u8> f = {(u8)(payload.size() + 1), (u8)((payload.size() + 1) >> 8), type};
    for (u8 b : payload)
        f.push_back(b);
    return f;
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
    orvane_test::TempDir work;
    work.Enter();
    orvane_test::DataHome data(work.path());
    orvane_test::OnlineServer server;
    const u8 name[8] = {0xBB, 0xBC, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    if (!server.Join(name))
        abort();
    for (int i = 0; i < kPlayers; i++)
        server.SendGameRaw(Frame(0xC1, PlayerRecord((u16)(100 + i), i < kOnMap ? 0 : 1, (s16)(i % 12), (s16)(1 + i / 12))));
    server.Step();
    server.PumpUntil([] {
        int listed = 0;
        for (int i = 0; i < kPcNetMaxPlayers; i++)
            listed += PcNetGetPlayer(i) != nullptr;
        return listed == kPlayers;
    });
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

    int frame = 0;
    for (auto _ : state)
    {
        Online_OverworldUpdate();
        if (++frame % 256 == 0)
        {
            state.PauseTiming();
            server.Step();   // takes the presence updates sent
            server.gameFrames.clear();
            state.ResumeTiming();
        }
    }
    state.SetLabel("64 listed players, 10 avatars, their name tags");
    PcNetShutdown();
    Online_Shutdown();
}
BENCHMARK(BM_OverworldUpdate)->Unit(benchmark::kMicrosecond);

}   // namespace

BENCHMARK_MAIN();
