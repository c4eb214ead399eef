// The chat overlay's drawing: a full overlay at 480 x 320 (six log lines,
// the input line and 16 name tags, every glyph with pixels) and the empty
// case, in which nothing is shown and no image is given.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "constants/characters.h"
#include "gfx/font.h"
#include "online_server.h"
#include "pc_chat.h"
#include "pc_net.h"
#include "system_clock.h"
#include "temp_dir.h"

namespace {

constexpr u64 kNow = 1000000;

// A game server that has welcomed the client, so the input line may open:
// the tests' loopback servers, the account in a temporary data folder.
struct Connected
{
    orvane_test::TempDir work;
    orvane_test::DataHome data{work.path()};
    orvane_test::OnlineServer server;
    Connected()
    {
        work.Enter();
        PcNetShutdown();
        const u8 name[8] = {CHAR_A, CHAR_A, EOS, EOS, EOS, EOS, EOS, EOS};
        if (!server.Join(name))
            abort();
    }
    ~Connected()
    {
        PcChatCancel();
        PcNetShutdown();
    }
};

void FillFont()
{
    for (int g = 0; g < NUM_GLYPHS; g++)
    {
        u16 *tile = &sFontNormalLatinGlyphs[g * 4 * GLYPH_TILE_WORDS];
        for (int w = 0; w < 4 * GLYPH_TILE_WORDS; w++)
            tile[w] = 0x5A96;   // a mix of text, shadow and clear pixels
        sFontNormalLatinGlyphWidths[g] = 6;
    }
}

void BM_FullOverlay(benchmark::State &state)
{
    Connected connected;
    FillFont();
    orvane_test::StopSystemClockAt(kNow);
    PcChatClearLog();
    std::vector<u8> text(40, CHAR_A);
    text.push_back(EOS);
    const u8 name[8] = {CHAR_A, CHAR_A, CHAR_A, CHAR_A, CHAR_A, CHAR_A, CHAR_A, EOS};
    for (int i = 0; i < 6; i++)
        PcChatReceive(i % 2 ? name : nullptr, 1, text.data());
    PcChatOpen();
    PcChatTypeUtf8("a line being typed into the chat");
    s16 x[16], y[16];
    u8 names[16][8];
    u8 self[16] = {1};
    for (int i = 0; i < 16; i++)
    {
        x[i] = (s16)(16 + 13 * i);
        y[i] = (s16)(30 + 7 * i);
        memcpy(names[i], name, 8);
    }
    for (auto _ : state)
    {
        PcChatSetNameTags(16, x, y, names, self);
        benchmark::DoNotOptimize(PcChatOverlay(480, 320));
    }
    state.SetLabel("us per overlay");
}
BENCHMARK(BM_FullOverlay)->Unit(benchmark::kMicrosecond);

void BM_EmptyOverlay(benchmark::State &state)
{
    PcChatCancel();
    PcChatClearLog();
    PcChatSetNameTags(0, nullptr, nullptr, nullptr, nullptr);
    orvane_test::StopSystemClockAt(kNow);
    for (auto _ : state)
        benchmark::DoNotOptimize(PcChatOverlay(480, 320));
}
BENCHMARK(BM_EmptyOverlay)->Unit(benchmark::kNanosecond);

}   // namespace

BENCHMARK_MAIN();
