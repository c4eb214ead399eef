// Time per rendered frame of the software scanline renderer, from an empty
// frame to a fully loaded one, at three widths; the label names the vector
// unit the renderer uses. The loaded frame is also drawn side by side by
// every vector unit the processor has and by a straightforward scanline
// renderer written from the display rules, and a table of their speed-ups
// ends the run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "constants/display.h"
#include "emulated_memory.h"
#include "pc_render.h"
#include "vnt/hardware.h"

namespace {

u32 sSeed;

u32 NextRandom()
{
    sSeed = sSeed * 1103515245u + 12345u;
    return sSeed >> 8;
}

void Reg(u32 offset, u16 value)
{
    PcIoWrite16(offset, value);
}

void ResetVideo()
{
    orvane_test::ResetEmulatedMemory(orvane_test::kVideoBlocks);
    gPcBgWide = 0;
    sSeed = 1;
    for (int i = 0; i < 512; i++)
    {
        u16 color = (u16)(NextRandom() & 0x7FFF);
        gPcPltt[i * 2] = (u8)color;
        gPcPltt[i * 2 + 1] = (u8)(color >> 8);
    }
    for (int i = 0; i < 128; i++)
        gPcOam[i * 8 + 1] = 0x02;   // hidden
}

// 16-colour tiles where about one pixel in eight is transparent.
void FillTiles(u32 from, u32 to)
{
    for (u32 addr = from; addr < to; addr++)
    {
        u8 lo = (u8)(NextRandom() % 16), hi = (u8)(NextRandom() % 16);
        if (NextRandom() % 8 == 0)
            lo = 0;
        if (NextRandom() % 8 == 0)
            hi = 0;
        gPcVram[addr] = (u8)(lo | (hi << 4));
    }
}

void FillMapEntries(u8 *map, int count)
{
    for (int i = 0; i < count; i++)
    {
        u16 entry = (u16)((NextRandom() % 512) | (NextRandom() & 0xFC00));
        map[i * 2] = (u8)entry;
        map[i * 2 + 1] = (u8)(entry >> 8);
    }
}

// Four 16-colour text layers, each with its own 256 x 256 map and scroll,
// tiles from character block 0 (BG0, BG1) and 1 (BG2, BG3).
void FourTextBackgrounds()
{
    FillTiles(0, 0x8000);
    for (int bg = 0; bg < 4; bg++)
    {
        int block = 28 + bg;
        FillMapEntries(&gPcVram[block * 0x800], 1024);
        FillMapEntries(gPcVramWide[bg], 1024);
        Reg(REG_OFFSET_BG0CNT + 2 * bg, (u16)(bg | ((bg / 2) << 2) | (block << 8)));
        Reg(REG_OFFSET_BG0HOFS + 4 * bg, (u16)(bg * 37));
        Reg(REG_OFFSET_BG0VOFS + 4 * bg, (u16)(bg * 19));
    }
    Reg(REG_OFFSET_DISPCNT, 0x0F00);
}

// 128 sprites of mixed shapes and sizes, 32 of them affine (8 of those
// double size), a few semi-transparent, spread over the screen and beyond
// its sides, at all four priorities.
void LoadedSprites()
{
    FillTiles(0x10000, 0x18000);
    static const u8 kShapeSize[][2] = {{0, 0}, {0, 1}, {1, 0}, {2, 0}, {0, 2}, {1, 2}, {2, 1}, {0, 1}, {1, 1}, {2, 2}, {0, 0}, {0, 3}};
    for (int i = 0; i < 128; i++)
    {
        const u8 *ss = kShapeSize[i % 12];
        u16 attr0 = (u16)((i * 53) % 160) | (u16)(ss[0] << 14);
        u16 attr1 = (u16)(((i * 37) % 300 + 470) & 0x1FF) | (u16)(ss[1] << 14);
        u16 attr2 = (u16)((i * 8) % 1024) | (u16)((i % 4) << 10) | (u16)((i % 16) << 12);
        if (i < 32)
        {
            attr0 |= 0x0100;
            if (i % 4 == 0)
                attr0 |= 0x0200;
            attr1 = (u16)((attr1 & ~0x3E00) | ((i % 32) << 9));
        }
        if (i % 16 == 5)
            attr0 |= 0x0400;
        u8 *p = &gPcOam[i * 8];
        p[0] = (u8)attr0;
        p[1] = (u8)(attr0 >> 8);
        p[2] = (u8)attr1;
        p[3] = (u8)(attr1 >> 8);
        p[4] = (u8)attr2;
        p[5] = (u8)(attr2 >> 8);
    }
    for (int g = 0; g < 32; g++)
    {
        const s16 params[4] = {(s16)(0xC0 + g * 8), (s16)(g * 6 - 90), (s16)(90 - g * 6), (s16)(0xC0 + g * 8)};
        for (int k = 0; k < 4; k++)
        {
            u8 *p = &gPcOam[(g * 4 + k) * 8 + 6];
            p[0] = (u8)params[k];
            p[1] = (u8)((u16)params[k] >> 8);
        }
    }
}

void FullyLoaded()
{
    FourTextBackgrounds();
    LoadedSprites();
    Reg(REG_OFFSET_DISPCNT, 0x7F40);   // BG0-3, sprites (1D), windows 0 and 1
    Reg(REG_OFFSET_WIN0H, (16 << 8) | 224);
    Reg(REG_OFFSET_WIN0V, (104 << 8) | 152);
    Reg(REG_OFFSET_WIN1H, (0 << 8) | 120);
    Reg(REG_OFFSET_WIN1V, (8 << 8) | 72);
    Reg(REG_OFFSET_WININ, 0x3F3F);
    Reg(REG_OFFSET_WINOUT, 0x003F);
    Reg(REG_OFFSET_BLDCNT, 0x3E41);   // alpha: BG0 over BG1-3, sprites, backdrop
    Reg(REG_OFFSET_BLDALPHA, 0x060A);
    gPcBgWide = 0x0E;
}

// Fully loaded, without the backgrounds: sprites through the same windows
// and blending.
void SpritesOnly()
{
    FullyLoaded();
    Reg(REG_OFFSET_DISPCNT, 0x7040);
}

// Fully loaded, without the sprites.
void BackgroundsOnly()
{
    FullyLoaded();
    Reg(REG_OFFSET_DISPCNT, 0x6F00);
}

// Every allocation made while a frame is rendered is counted: there should
// be none.
long sAllocations;

void RunFrames(benchmark::State &state, void (*setup)(), int width)
{
    // ORVANE_RENDER_VECTOR=plain|sse4.1|avx2|avx512 measures the loops for that unit.
    if (const char *name = getenv("ORVANE_RENDER_VECTOR"))
        for (PcRenderVector v : {PC_RENDER_PLAIN, PC_RENDER_SSE41, PC_RENDER_AVX2, PC_RENDER_AVX512})
            if (strcmp(name, PcRenderVectorName(v)) == 0 && !PcRenderUseVector(v))
                state.SkipWithError("the processor lacks that vector unit");
    ResetVideo();
    setup();
    std::vector<u32> frame((size_t)width * 160);
    PcRenderFrame(frame.data(), width, 0x0E, nullptr);
    const long allocationsBefore = sAllocations;
    for (auto _ : state)
    {
        PcRenderFrame(frame.data(), width, 0x0E, nullptr);
        benchmark::DoNotOptimize(frame.data());
        benchmark::ClobberMemory();
    }
    const double frames = (double)state.iterations();
    state.counters["allocs/frame"] = frames > 0 ? (double)(sAllocations - allocationsBefore) / frames : 0;
    // The renderer's working memory is fixed: its line buffers and caches.
    state.counters["work_bytes"] = (double)PcRenderWorkingBytes();
    state.counters["frame_bytes"] = (double)(frame.size() * sizeof(u32));
    state.SetLabel(PcRenderVectorName(PcRenderVectorInUse()));
}

void BM_EmptyFrame(benchmark::State &state)
{
    RunFrames(
        state, [] { Reg(REG_OFFSET_DISPCNT, 0); }, (int)state.range(0));
}

void BM_FourTextBackgrounds(benchmark::State &state)
{
    RunFrames(state, FourTextBackgrounds, (int)state.range(0));
}

void BM_FullyLoaded(benchmark::State &state)
{
    RunFrames(state, FullyLoaded, (int)state.range(0));
}

void BM_FullyLoadedWide(benchmark::State &state)
{
    RunFrames(state, FullyLoaded, 432);
}

void BM_SpritesOnly(benchmark::State &state)
{
    RunFrames(state, SpritesOnly, (int)state.range(0));
}

void BM_BackgroundsOnly(benchmark::State &state)
{
    RunFrames(state, BackgroundsOnly, (int)state.range(0));
}


// --- The straightforward scanline renderer ---

// Every pixel worked out on its own from the display rules, as a measure of
// what the renderer's stages gain: text backgrounds (widened ones clipped to
// their ring), regular and affine sprites with the sprite window, windows 0
// and 1, alpha blending, brightness and semi-transparent sprites. It draws
// the loaded frame as the renderer does (the benchmark checks it), not the
// affine or bitmap backgrounds nor mosaic, which that frame does not use.
namespace reference {

u16 Io(u32 offset)
{
    return PcIoRead16(offset);
}

u16 Le16(const u8 *p)
{
    return (u16)(p[0] | (p[1] << 8));
}

u16 Color(int entry)
{
    return Le16(&gPcPltt[entry * 2]) & 0x7FFF;
}

// The palette entry a text background shows at screen x on line y, 0 for
// none.
int TextPixel(int bg, int x, int y)
{
    const u16 cnt = Io(REG_OFFSET_BG0CNT + 2 * bg);
    const int hofs = Io(REG_OFFSET_BG0HOFS + 4 * bg) & 0x1FF, vofs = Io(REG_OFFSET_BG0VOFS + 4 * bg) & 0x1FF;
    const bool width512 = (cnt & 0x4000) != 0, widened = !width512 && (gPcBgWide & (1 << bg));
    if (widened)
    {
        // Only the 512 map pixels between the ring's seams around the middle
        // of the screen show.
        const int left = gPcBgWideLeft & 511, centre = hofs + DISPLAY_WIDTH / 2;
        int d = centre - left;
        const int start = left + 512 * (d >= 0 ? d / 512 : -((-d + 511) / 512));
        if (x + hofs < start || x + hofs >= start + 512)
            return 0;
    }
    const int mapX = (x + hofs) & ((width512 || widened) ? 511 : 255);
    const int mapY = (y + vofs) & ((cnt & 0x8000) ? 511 : 255);
    const u32 across = (width512 || widened) ? 2 : 1;
    const u32 rowEntry = (u32)((mapY >> 3) & 31) * 64 + (u32)((mapX >> 3) & 31) * 2;
    const u32 block = (u32)((cnt >> 8) & 31) * 0x800 + (mapY >= 256 ? across * 0x800 : 0);
    u16 entry;
    if (mapX < 256)
        entry = Le16(&gPcVram[block + rowEntry]);
    else if (widened)
        entry = Le16(&gPcVramWide[bg][rowEntry]);
    else
        entry = Le16(&gPcVram[block + 0x800 + rowEntry]);
    int px = mapX & 7, py = mapY & 7;
    if (entry & 0x400)
        px = 7 - px;
    if (entry & 0x800)
        py = 7 - py;
    const u32 charBase = (u32)((cnt >> 2) & 3) * 0x4000, tile = entry & 0x3FF;
    if (cnt & 0x80)
    {
        const u32 addr = charBase + tile * 64 + (u32)py * 8;
        return addr < 0x10000 ? gPcVram[addr + px] : 0;
    }
    const u32 addr = charBase + tile * 32 + (u32)py * 4;
    if (addr >= 0x10000)
        return 0;
    const int index = (gPcVram[addr + px / 2] >> ((px & 1) * 4)) & 15;
    return index != 0 ? (entry >> 12) * 16 + index : 0;
}

struct ObjPixel
{
    int entry = 0;   // palette entry, 0 for none
    int prio = 4;
    bool semi = false, window = false;
};

// The sprites of line y, drawn from entry 127 down to 0 into objs (an
// output column each): a sprite pixel is drawn over one of the same or a
// lower priority.
void Sprites(int y, int columns, int offset, ObjPixel *objs)
{
    static const u8 kDims[3][4][2] = {
        {{8, 8}, {16, 16}, {32, 32}, {64, 64}},
        {{16, 8}, {32, 8}, {32, 16}, {64, 32}},
        {{8, 16}, {8, 32}, {16, 32}, {32, 64}},
    };
    const bool mapping1D = (Io(REG_OFFSET_DISPCNT) & 0x40) != 0;
    for (int i = 127; i >= 0; i--)
    {
        const u8 *raw = &gPcOam[i * 8];
        const u16 attr0 = Le16(raw), attr1 = Le16(raw + 2), attr2 = Le16(raw + 4);
        const bool affine = (attr0 & 0x100) != 0, doubled = affine && (attr0 & 0x200);
        if ((!affine && (attr0 & 0x200)) || (attr0 >> 14) == 3)
            continue;
        const int w = kDims[attr0 >> 14][attr1 >> 14][0], h = kDims[attr0 >> 14][attr1 >> 14][1];
        const int boxW = doubled ? 2 * w : w, boxH = doubled ? 2 * h : h;
        int top = attr0 & 0xFF;
        if (top > 159)
            top -= 256;
        const int row = y - top;
        if (row < 0 || row >= boxH)
            continue;
        const bool colors256 = (attr0 & 0x2000) != 0;
        const int mode = (attr0 >> 10) & 3, prio = (attr2 >> 10) & 3;
        const u32 stride = mapping1D ? (u32)(w / 8) * (colors256 ? 2 : 1) : 32;
        const u8 *group = &gPcOam[((attr1 >> 9) & 31) * 32 + 6];
        const s32 pa = (s16)Le16(group), pb = (s16)Le16(group + 8), pc = (s16)Le16(group + 16), pd = (s16)Le16(group + 24);
        for (int c = 0; c < boxW; c++)
        {
            const int sum = (attr1 & 0x1FF) + c, col = sum - (sum > 375 ? 512 : 0) + offset;
            if (col < 0 || col >= columns)
                continue;
            int tx, ty;
            if (affine)
            {
                const int dx = c - boxW / 2, dy = row - boxH / 2;
                tx = (pa * dx + pb * dy + (w / 2) * 256) >> 8;
                ty = (pc * dx + pd * dy + (h / 2) * 256) >> 8;
                if (tx < 0 || tx >= w || ty < 0 || ty >= h)
                    continue;
            }
            else
            {
                tx = (attr1 & 0x1000) ? w - 1 - c : c;
                ty = (attr1 & 0x2000) ? h - 1 - row : row;
            }
            int index;
            if (colors256)
            {
                const u32 tile = ((attr2 & 0x3FF) + (u32)(ty >> 3) * stride + (u32)(tx >> 3) * 2) & 1023;
                u32 addr = 0x10000 + tile * 32 + (u32)(ty & 7) * 8 + (u32)(tx & 7);
                index = gPcVram[addr >= PC_VRAM_SIZE ? addr - PC_VRAM_SIZE : addr];
            }
            else
            {
                const u32 tile = ((attr2 & 0x3FF) + (u32)(ty >> 3) * stride + (u32)(tx >> 3)) & 1023;
                index = (gPcVram[0x10000 + tile * 32 + (u32)(ty & 7) * 4 + (u32)(tx & 7) / 2] >> ((tx & 1) * 4)) & 15;
            }
            if (index == 0)
                continue;
            ObjPixel &o = objs[col];
            if (mode == 2)
                o.window = true;
            else if (prio <= o.prio)
            {
                o.entry = 256 + (colors256 ? 0 : (attr2 >> 12) * 16) + index;
                o.prio = prio;
                o.semi = mode == 1;
            }
        }
    }
}

// Whether window (hreg, vreg) contains output column col of line y.
bool InWindow(u16 hreg, u16 vreg, int y, int col, int columns, int offset)
{
    const int top = vreg >> 8, bottom = vreg & 0xFF;
    const bool lineInside = top > bottom ? (y >= top || y < bottom) : bottom > DISPLAY_HEIGHT ? y >= top : (y >= top && y < bottom);
    if (!lineInside)
        return false;
    int left = hreg >> 8, right = hreg & 0xFF;
    if (left > DISPLAY_WIDTH)
        return true;
    if (right > DISPLAY_WIDTH || left > right)
        right = DISPLAY_WIDTH;
    if (left >= right)
        return false;
    // Columns beyond the screen take the window of its nearest edge column.
    const int from = left == 0 ? -offset : left, to = right == DISPLAY_WIDTH ? columns - offset : right;
    return col - offset >= from && col - offset < to;
}

u16 Blend(u16 a, u16 b, int eva, int evb)
{
    u16 out = 0;
    for (int shift = 0; shift < 15; shift += 5)
        out |= (u16)(std::min(31, (((a >> shift) & 31) * eva + ((b >> shift) & 31) * evb) >> 4) << shift);
    return out;
}

u16 Brightness(u16 c, int evy, bool lighter)
{
    u16 out = 0;
    for (int shift = 0; shift < 15; shift += 5)
    {
        const int v = (c >> shift) & 31;
        out |= (u16)((lighter ? v + (((31 - v) * evy) >> 4) : v - ((v * evy) >> 4)) << shift);
    }
    return out;
}

void RenderFrame(u32 *out, int columns, int wideMask)
{
    const int offset = (columns - DISPLAY_WIDTH) / 2;
    std::vector<ObjPixel> objs((size_t)columns);
    for (int y = 0; y < DISPLAY_HEIGHT; y++)
    {
        const u16 dispcnt = Io(REG_OFFSET_DISPCNT);
        u32 *line = out + (size_t)y * columns;
        if (dispcnt & 0x80)
        {
            std::fill(line, line + columns, 0xFFFFFFFFu);
            continue;
        }
        std::fill(objs.begin(), objs.end(), ObjPixel{});
        if (dispcnt & 0x1000)
            Sprites(y, columns, offset, objs.data());
        const u16 bldcnt = Io(REG_OFFSET_BLDCNT), alpha = Io(REG_OFFSET_BLDALPHA);
        const int effect = (bldcnt >> 6) & 3;
        const int eva = std::min(16, alpha & 31), evb = std::min(16, (alpha >> 8) & 31);
        const int evy = std::min(16, Io(REG_OFFSET_BLDY) & 31);
        for (int col = 0; col < columns; col++)
        {
            const int x = col - offset;
            // The layers and effects the windows allow here.
            int allowed = 0x3F;
            if (dispcnt & 0xE000)
            {
                const u16 winin = Io(REG_OFFSET_WININ), winout = Io(REG_OFFSET_WINOUT);
                allowed = winout & 0x3F;
                if ((dispcnt & 0x8000) && objs[col].window)
                    allowed = (winout >> 8) & 0x3F;
                if ((dispcnt & 0x4000) && InWindow(Io(REG_OFFSET_WIN1H), Io(REG_OFFSET_WIN1V), y, col, columns, offset))
                    allowed = (winin >> 8) & 0x3F;
                if ((dispcnt & 0x2000) && InWindow(Io(REG_OFFSET_WIN0H), Io(REG_OFFSET_WIN0V), y, col, columns, offset))
                    allowed = winin & 0x3F;
            }
            // The two front layers: (priority, order) is smallest in front;
            // a sprite comes before the backgrounds of its priority.
            struct Layer
            {
                int rank, entry, bit;
                bool semi;
            };
            Layer first = {1 << 30, 0, 0x20, false}, second = first;
            auto offer = [&](const Layer &l) {
                if (l.rank < first.rank)
                {
                    second = first;
                    first = l;
                }
                else if (l.rank < second.rank)
                    second = l;
            };
            if ((dispcnt & 7) == 0)
                for (int bg = 0; bg < 4; bg++)
                {
                    if (!(dispcnt & (0x100 << bg)) || !(allowed & (1 << bg)))
                        continue;
                    if (!(wideMask & (1 << bg)) && (x < 0 || x >= DISPLAY_WIDTH))
                        continue;
                    const int entry = TextPixel(bg, x, y);
                    if (entry != 0)
                        offer({(Io(REG_OFFSET_BG0CNT + 2 * bg) & 3) * 8 + bg + 1, entry, 1 << bg, false});
                }
            if (objs[col].entry != 0 && (allowed & 0x10))
                offer({objs[col].prio * 8, objs[col].entry, 0x10, objs[col].semi});
            u16 color = Color(first.entry);
            const bool over = (second.bit & (bldcnt >> 8)) != 0;
            const bool chosen = (allowed & 0x20) && (first.bit & bldcnt);
            if (over && (first.semi || (effect == 1 && chosen)))
                color = Blend(color, Color(second.entry), eva, evb);
            else if (effect >= 2 && chosen)
                color = Brightness(color, evy, effect == 2);
            line[col] = PcColorToPixel(color);
        }
    }
}

}   // namespace reference

// --- The loaded frame side by side ---

// The drawers of the loaded frame: the renderer with each vector unit, and
// the straightforward scanline renderer.
constexpr int kReference = -1;

// The loaded frame by the unit (or the reference) at the given width. Before
// timing, the reference's pixels are checked against the renderer's, so
// that the comparison is of the same work.
void BM_LoadedFrame(benchmark::State &state)
{
    const int unit = (int)state.range(0), width = (int)state.range(1);
    const PcRenderVector chosen = PcRenderVectorInUse();
    ResetVideo();
    FullyLoaded();
    std::vector<u32> frame((size_t)width * 160), check((size_t)width * 160);
    if (unit == kReference)
    {
        PcRenderFrame(check.data(), width, 0x0E, nullptr);
        reference::RenderFrame(frame.data(), width, 0x0E);
        if (frame != check)
        {
            state.SkipWithError("the reference draws other pixels than the renderer");
            return;
        }
        state.SetLabel("reference");
    }
    else
    {
        if (!PcRenderUseVector((PcRenderVector)unit))
        {
            state.SkipWithError("the processor lacks that vector unit");
            return;
        }
        state.SetLabel(PcRenderVectorName((PcRenderVector)unit));
    }
    for (auto _ : state)
    {
        if (unit == kReference)
            reference::RenderFrame(frame.data(), width, 0x0E);
        else
            PcRenderFrame(frame.data(), width, 0x0E, nullptr);
        benchmark::DoNotOptimize(frame.data());
        benchmark::ClobberMemory();
    }
    PcRenderUseVector(chosen);
}

// Prints the runs as the console does, and at the end the loaded frame's
// time per drawer and width and each one's speed-up over the plain unit
// and over the reference.
class SideBySideReporter : public benchmark::ConsoleReporter
{
  public:
    // (Plain text, as the library's own console output is when it goes to a
    // file or a pipe.)
    SideBySideReporter() : ConsoleReporter(OO_None) {}

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs)
        {
            const std::string name = run.benchmark_name();
            if (name.rfind("BM_LoadedFrame/", 0) != 0 || run.error_occurred || run.iterations == 0)
                continue;
            // Repetitions: the fastest of them, as the "min" statistic.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "min")
                continue;
            const std::string key = name.substr(0, name.find("_min"));
            const double ns = run.GetAdjustedRealTime();
            auto found = mTimes.find(key);
            if (found == mTimes.end() || ns < found->second)
                mTimes[key] = ns;
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        if (mTimes.empty())
            return;
        printf("\nThe loaded frame side by side (time per frame; speed-up over plain and over the reference):\n");
        for (int width : {240, 432})
        {
            const auto time = [&](int unit) {
                auto found = mTimes.find("BM_LoadedFrame/unit:" + std::to_string(unit) + "/width:" + std::to_string(width));
                return found != mTimes.end() ? found->second : 0.0;
            };
            const double plain = time(PC_RENDER_PLAIN), ref = time(kReference);
            for (int unit : {kReference, (int)PC_RENDER_PLAIN, (int)PC_RENDER_SSE41, (int)PC_RENDER_AVX2, (int)PC_RENDER_AVX512})
            {
                const double t = time(unit);
                if (t <= 0)
                    continue;
                printf("  %3d wide  %-9s %9.1f us  %5.2fx plain  %5.2fx reference\n", width,
                       unit == kReference ? "reference" : PcRenderVectorName((PcRenderVector)unit), t / 1000.0,
                       plain > 0 ? plain / t : 0.0, ref > 0 ? ref / t : 0.0);
            }
        }
    }

  private:
    std::map<std::string, double> mTimes;
};
}   // namespace

void *operator new(size_t size)
{
    sAllocations++;
    if (void *p = malloc(size != 0 ? size : 1))
        return p;
    throw std::bad_alloc();
}

// (GCC takes the free in these for a mismatch with the operator new above.)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void *p) noexcept
{
    free(p);
}

void operator delete(void *p, size_t) noexcept
{
    free(p);
}
#pragma GCC diagnostic pop

// On a shared machine the fastest of several repetitions
// (--benchmark_repetitions=N) is the figure least disturbed by other work.
static double Fastest(const std::vector<double> &v)
{
    return *std::min_element(v.begin(), v.end());
}

#define RENDER_BENCH(name) BENCHMARK(name)->ComputeStatistics("min", Fastest)->Arg(240)->Arg(432)->Arg(960)

RENDER_BENCH(BM_EmptyFrame);
RENDER_BENCH(BM_FourTextBackgrounds);
RENDER_BENCH(BM_FullyLoaded);
BENCHMARK(BM_FullyLoadedWide)->ComputeStatistics("min", Fastest);
RENDER_BENCH(BM_SpritesOnly);
RENDER_BENCH(BM_BackgroundsOnly);
BENCHMARK(BM_LoadedFrame)
    ->ComputeStatistics("min", Fastest)
    ->ArgNames({"unit", "width"})
    ->ArgsProduct({{kReference, PC_RENDER_PLAIN, PC_RENDER_SSE41, PC_RENDER_AVX2, PC_RENDER_AVX512}, {240, 432}});

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    SideBySideReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
