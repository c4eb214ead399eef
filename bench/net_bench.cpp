// The online client's pump: an idle pump with both connections open, the
// drain of 64 KiB of small frames from the game server, and one relay frame
// (the command block out, the bundle back in). The servers' ends are local
// sockets, so the times are the client's own work and the socket calls.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "pc_chat.h"
#include "pc_net.h"
#include "pc_socket.h"

namespace {

struct Servers
{
    PcSocket master = kPcSocketInvalid;
    PcSocket game = kPcSocketInvalid;

    Servers()
    {
        PcNetShutdown();
        PcSocket a, b, c, d;
        if (!PcSocketPair(&a, &b) || !PcSocketPair(&c, &d))
            abort();
        PcNetAttachForTest(0, a, true);
        PcNetAttachForTest(1, c, false);
        master = b;
        game = d;
        SendGame(0xC0, std::vector<u8>(34, 0));   // welcomed
        PcNetPump();
    }
    ~Servers()
    {
        PcNetShutdown();
        PcSocketClose(master);
        PcSocketClose(game);
    }

    static std::vector<u8> Frame(u8 type, const std::vector<u8> &payload)
    {
        std::vector<u8> f = {(u8)(payload.size() + 1), (u8)((payload.size() + 1) >> 8), type};
        f.insert(f.end(), payload.begin(), payload.end());
        return f;
    }

    void SendGame(u8 type, const std::vector<u8> &payload) const { SendRaw(Frame(type, payload)); }

    void SendRaw(const std::vector<u8> &bytes) const
    {
        size_t sent = 0;
        while (sent < bytes.size())
        {
            long n = PcSocketSend(game, bytes.data() + sent, bytes.size() - sent);
            if (n <= 0)
                abort();
            sent += (size_t)n;
        }
    }

    void DrainGame() const
    {
        u8 buffer[4096];
        while (PcSocketRecv(game, buffer, sizeof(buffer)) > 0)
        {
        }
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
    servers.SendGame(0xC6, {0, 2, 3, 0, 0});
    PcNetPump();
    PcNetLinkSetOpen(1);
    servers.SendGame(0xC9, {1});
    PcNetPump();
    if (!PcNetLinkConnected())
        abort();
    std::vector<u8> bundle = {2};
    bundle.resize(1 + 32, 0x11);
    std::vector<u8> frame = Servers::Frame(0xC7, bundle);
    u16 block[8] = {0x4444, 1, 2, 3, 4, 5, 6, 7};
    u8 received[kPcNetBundleSize];
    for (auto _ : state)
    {
        PcNetLinkSend(block);
        servers.SendRaw(frame);
        PcNetPump();
        servers.DrainGame();
        if (!PcNetLinkRecv(received))
            abort();
    }
    state.SetLabel("command out, bundle in, one pump");
}
BENCHMARK(BM_RelayFrame);

}   // namespace

BENCHMARK_MAIN();
