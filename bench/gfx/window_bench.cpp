// The text-box work of a frame: clearing a message box's pixels, blitting a
// bitmap and copying glyphs into it, a printer step, and putting the box on
// its layer with the copy of the tilemap that follows.
#include <benchmark/benchmark.h>


#include "emulated_memory.h"
#include "gfx/bg.h"
#include "gfx/dma3_manager.h"
#include "system/heap.h"
#include "gfx/font.h"
#include "gfx/text_printer.h"
#include "vnt/hardware.h"
#include "gfx/window.h"

namespace {

const BgTemplate kLayer = {.bg = 0, .charBaseIndex = 0, .mapBaseIndex = 31, .screenSize = 0, .paletteMode = 0, .priority = 0, .baseTile = 0};
// A message box: 26 x 4 tiles.
const WindowTemplate kWindows[] = {{0, 2, 15, 26, 4, 15, 1}, DUMMY_WIN_TEMPLATE};

void SetUpMessageBox()
{
    orvane_test::ResetEmulatedMemory(orvane_test::kIoBlock);
    ClearDma3Requests();
    InitHeap(gHeap, HEAP_SIZE);
    ResetBgsAndClearDma3BusyFlags(FALSE);
    InitBgsFromTemplates(0, &kLayer, 1);
    InitWindows(kWindows);
}

alignas(4) u8 sBitmap[4 * 32];   // 16 x 16

void BM_FillWindow(benchmark::State &state)
{
    SetUpMessageBox();
    for (auto _ : state)
    {
        FillWindowPixelBuffer(0, 0x11);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FillWindow);

void BM_BlitBitmapWithColorKey(benchmark::State &state)
{
    SetUpMessageBox();
    for (size_t i = 0; i < sizeof(sBitmap); i++)
        sBitmap[i] = (u8)(i * 7);
    u16 x = 0;
    for (auto _ : state)
    {
        BlitBitmapToWindow(0, sBitmap, x, 8, 16, 16);
        x = (u16)((x + 13) % 200);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BlitBitmapWithColorKey);

void BM_CopyGlyphToWindow(benchmark::State &state)
{
    SetUpMessageBox();
    for (size_t i = 0; i < sizeof(gGlyphInfo.pixels); i++)
        gGlyphInfo.pixels[i] = (u8)(i * 5 + 1);
    gGlyphInfo.width = 10;
    gGlyphInfo.height = 14;
    TextPrinter printer = {};
    printer.printerTemplate.windowId = 0;
    for (auto _ : state)
    {
        CopyGlyphToWindow(&printer);
        printer.printerTemplate.currentX = (u8)((printer.printerTemplate.currentX + 10) % 200);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CopyGlyphToWindow);

void BM_DecompressGlyphTile(benchmark::State &state)
{
    GenerateFontHalfRowLookupTable(2, 1, 3);
    u16 src[8] = {0x1B6C, 0x2481, 0x9A55, 0x0140, 0x6666, 0x1122, 0x8421, 0x0A0A};
    u16 dest[16];
    for (auto _ : state)
    {
        DecompressGlyphTile(src, dest);
        benchmark::DoNotOptimize(dest);
    }
}
BENCHMARK(BM_DecompressGlyphTile);

// A printer step that draws a glyph and queues the window's tiles, with the
// vertical blank that carries the copy out.
u16 BenchFont(TextPrinter *printer)
{
    CopyGlyphToWindow(printer);
    printer->printerTemplate.currentX = (u8)((printer->printerTemplate.currentX + 6) % 200);
    return RENDER_PRINT;
}

const FontInfo kBenchFonts[NUM_FONTS] = {{BenchFont, 8, 14, 0, 0, 0, 2, 1, 3}};

void BM_PrinterStepAndCopy(benchmark::State &state)
{
    SetUpMessageBox();
    SetFontsPointer(kBenchFonts);
    gGlyphInfo.width = 6;
    gGlyphInfo.height = 14;
    static const u8 text[] = {1, 0xFF};
    AddTextPrinterParameterized(0, 0, text, 0, 1, 1, nullptr);
    for (auto _ : state)
    {
        RunTextPrinters();
        ProcessDma3Requests();
    }
    DeactivateAllTextPrinters();
    SetFontsPointer(nullptr);
}
BENCHMARK(BM_PrinterStepAndCopy);

void BM_PutWindowTilemapAndCopy(benchmark::State &state)
{
    SetUpMessageBox();
    for (auto _ : state)
    {
        PutWindowTilemap(0);
        CopyWindowToVram(0, COPYWIN_MAP);
        ProcessDma3Requests();
    }
}
BENCHMARK(BM_PutWindowTilemapAndCopy);

}   // namespace

BENCHMARK_MAIN();
