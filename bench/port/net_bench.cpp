// The online client's pump: an idle pump with both connections open, the
// drain of 64 KiB of small frames from the game server, and one relay frame
// (the command block out, the bundle back in). The servers are the tests'
// loopback servers stepped in process, so the times are the client's work,
// the socket calls and the servers' small share.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "online_server.h"
#include "pc_chat.h"
#include "pc_net.h"
#include "temp_dir.h"

namespace {

// The tests' loopback master and game server, the client registered and
// welcomed; the account lives in a temporary data folder.
struct Servers
{
    orvane_test::TempDir work;
    orvane_test::DataHome data{work.path()};
    orvane_test::OnlineServer server;

    Servers()
    {
        work.Enter();
        PcNetShutdown();
        const u8 name[8] = {0xBB, 0xBC, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
        if (!server.Join(name))
            abort();
    }
    ~Servers() { PcNetShutdown(); }

    static std::vector<u8> Frame(u8 type, const std::vector<u8> &payload)
    {
        // Byte by byte: GCC 12's optimiser warns falsely of a range insert here.
        std::vector<u8> f = {(u8)(payload.size() + 1), (u8)((payload.size() + 1) >> 8), type};
        for (u8 b : payload)
            f.push_back(b);
        return f;
    }

    // Queues the bytes on the game server and writes them out.
    void SendRaw(const std::vector<u8> &bytes)
    {
        server.SendGameRaw(bytes);
        server.Step();
    }

    // Forgets what the client sent, so a long run keeps no growing record.
    void Forget()
    {
        server.masterFrames.clear();
        server.gameFrames.clear();
    }
};

void BM_IdlePump(benchmark::State &state)
{
    Servers servers;
    for (auto _ : state)
        PcNetPump();
    state.SetLabel("ns per pump, both connections open");
}
BENCHMARK(BM_IdlePump);

void BM_Drain64KiBOfSmallFrames(benchmark::State &state)
{
    Servers servers;
    // Position updates of 16 players: 24-byte frames, as many as fill 64 KiB.
    std::vector<u8> bytes;
    for (int i = 0; bytes.size() + 25 <= 65536; i++)
    {
        std::vector<u8> record(22, 0);
        record[0] = (u8)(i % 16 + 1);
        record[15] = (u8)i;
        std::vector<u8> f = Servers::Frame(0xC1, record);
        bytes.insert(bytes.end(), f.begin(), f.end());
    }
    for (auto _ : state)
    {
        servers.SendRaw(bytes);
        PcNetPump();
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)bytes.size());
    state.SetLabel("one pump takes 64 KiB of player frames");
}
BENCHMARK(BM_Drain64KiBOfSmallFrames)->Unit(benchmark::kMicrosecond);

void BM_RelayFrame(benchmark::State &state)
{
    Servers servers;
    // A two-seat session with a scripted peer, both links open.
    const u16 peer = servers.server.AddPeer("PEER", 1);
    servers.server.StartSession({servers.server.ClientPlayerId(), peer}, 0);
    servers.server.PeerOpenLink(peer, true);
    servers.server.Step();
    PcNetPump();
    PcNetLinkSetOpen(1);
    if (!servers.server.PumpUntil([] { return PcNetLinkConnected() != 0; }))
        abort();
    const u16 block[8] = {0x4444, 1, 2, 3, 4, 5, 6, 7};
    u8 received[kPcNetBundleSize];
    int frame = 0;
    for (auto _ : state)
    {
        servers.server.PeerSendBlock(peer, {0x1111, 0, 0, 0, 0, 0, 0, 0});
        PcNetLinkSend(block);
        PcNetPump();
        servers.server.Step();
        PcNetPump();
        while (PcNetLinkRecv(received))
        {
        }
        if (++frame % 4096 == 0)
        {
            state.PauseTiming();
            servers.Forget();
            state.ResumeTiming();
        }
    }
    state.SetLabel("command out, the server's relay, bundle in, two pumps");
}
// A fixed count: the scripted peer's seat keeps every bundle it received.
BENCHMARK(BM_RelayFrame)->Iterations(100000);

}   // namespace

BENCHMARK_MAIN();
