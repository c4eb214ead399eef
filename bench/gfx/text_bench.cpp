// Game text work of a message: expanding a message with placeholders into
// gStringVar4, measuring it, and printing a full text box of it at once
// through the renderer.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "emulated_memory.h"
#include "gfx/bg.h"
#include "system/heap.h"
#include "gfx/string_util.h"
#include "gfx/font.h"
#include "gfx/text_printer.h"
#include "vnt/hardware.h"
#include "gfx/window.h"

namespace {

const BgTemplate kLayer = {.bg = 0, .charBaseIndex = 0, .mapBaseIndex = 31, .screenSize = 0, .paletteMode = 0, .priority = 0, .baseTile = 0};
// A message box: 26 x 4 tiles.
const WindowTemplate kWindows[] = {{0, 2, 15, 26, 4, 15, 1}, DUMMY_WIN_TEMPLATE};

// Two lines of 30 letters with a colour change and two placeholders each.
std::vector<u8> Message()
{
    std::vector<u8> text;
    for (int line = 0; line < 2; line++)
    {
        for (int i = 0; i < 12; i++)
            text.push_back((u8)(CHAR_A + i));
        text.insert(text.end(), {EXT_CTRL_CODE_BEGIN, TEXTCODE_FG_COLOR, 4, PLACEHOLDER_BEGIN,
                                 PLACEHOLDER_ID_STRING_VAR_1, CHAR_SPACE, PLACEHOLDER_BEGIN, PLACEHOLDER_ID_STRING_VAR_2});
        for (int i = 0; i < 6; i++)
            text.push_back((u8)(CHAR_a + i));
        text.push_back(line == 0 ? CHAR_NEWLINE : EOS);
    }
    return text;
}

void SetUpText()
{
    for (int b = 0; b < 256; b++)
    {
        int p[4] = {b >> 6, (b >> 4) & 3, (b >> 2) & 3, b & 3};
        sFontHalfRowOffsets[b] = (u8)(27 * (p[0] % 3) + 9 * (p[1] % 3) + 3 * (p[2] % 3) + p[3] % 3);
    }
    for (size_t i = 0; i < sizeof(sFontNormalLatinGlyphs) / 2; i++)
        sFontNormalLatinGlyphs[i] = (u16)(i * 0x9E37);
    memset(sFontNormalLatinGlyphWidths, 6, sizeof(sFontNormalLatinGlyphWidths));
    const u8 name[] = {CHAR_A, CHAR_A + 1, CHAR_A + 1, CHAR_A, EOS};
    memcpy(gStringVar1, name, sizeof(name));
    memcpy(gStringVar2, name, sizeof(name));
    SetFontsPointer(gFontInfos);
}

void BM_ExpandMessage(benchmark::State &state)
{
    SetUpText();
    std::vector<u8> message = Message();
    for (auto _ : state)
        benchmark::DoNotOptimize(StringExpandPlaceholders(gStringVar4, message.data()));
}
BENCHMARK(BM_ExpandMessage);

void BM_MeasureMessage(benchmark::State &state)
{
    SetUpText();
    std::vector<u8> message = Message();
    StringExpandPlaceholders(gStringVar4, message.data());
    for (auto _ : state)
        benchmark::DoNotOptimize(GetStringWidth(FONT_NORMAL, gStringVar4, -1));
}
BENCHMARK(BM_MeasureMessage);

// The whole expanded message drawn into the box in one call, as an instant
// print does.
void BM_PrintMessageBox(benchmark::State &state)
{
    SetUpText();
    orvane_test::ResetEmulatedMemory(orvane_test::kIoBlock);
    InitHeap(gHeap, HEAP_SIZE);
    ResetBgsAndClearDma3BusyFlags(FALSE);
    InitBgsFromTemplates(0, &kLayer, 1);
    InitWindows(kWindows);
    std::vector<u8> message = Message();
    StringExpandPlaceholders(gStringVar4, message.data());
    for (auto _ : state)
    {
        FillWindowPixelBuffer(0, 0x11);
        AddTextPrinterParameterized(0, FONT_NORMAL, gStringVar4, 0, 1, 255, nullptr);
    }
    FreeAllWindowBuffers();
}
BENCHMARK(BM_PrintMessageBox);

}   // namespace

BENCHMARK_MAIN();
