// The software scanline renderer's frame, its state and its choice of vector
// unit. It turns the display registers, video memory, palette memory and
// sprite attribute memory into 160 lines of 32-bit pixels, one line at a
// time, and calls a hook after each line so that the game can change
// registers between lines.
//
// Each line is built in stages that touch only what is enabled:
//   1. the sprites that cross the line into the sprite line (sObjLine): each
//      sprite's visible tile rows that are not wholly transparent are merged
//      into it eight columns at a time; where each entry lands on the line
//      is worked out once per frame,
//   2. the window mask of the line, when a window is on,
//   3. the backgrounds, front to back, each into its line of pixel codes
//      (bg_line) a tile row at a time, then all of them painted in one pass
//      into the topmost (and, when blending needs it, the second) code and
//      depth of every column,
//   4. the sprite line, merged into those by depth,
//   5. the colour effect and the output pixels; with alpha blending alone,
//      palette lookup, blend and conversion to pixels are one pass.
// The stages are plain loops over the line without per-pixel branches, so
// that the compiler can vectorise them. The whole line is compiled once for
// each vector unit (plain, SSE4.1, AVX2, AVX-512), the widest the processor
// has chosen at run time; a few loops the compiler cannot vectorise well
// (decoding and merging sprite rows, affine sprite texels, text background
// tiles, the output pixels, blended or not) are written for the unit. The
// SSE4.1 and AVX2 loops read tables one entry at a time, as gathers are slower
// on many processors; the AVX2 loops work out the addresses of the tile
// rows and colours they read in scalar registers (a vector of them stored
// and read back at once would wait for the store), or, for text background
// tiles, in vector form in a pass of their own before the rows are read,
// and paint the backgrounds and the sprite line in one pass, sixteen
// columns a step. Lines whose backgrounds are all text layers without
// mosaic (or with one-pixel blocks), with no colour effect but alpha
// blending, the AVX2 unit composes in a flow of its own: the tile rows
// decoded to codes a byte each (a 16-colour layer's map row decoded once,
// whole tiles, for the eight lines that show it while nothing between the
// lines changes it), then one pass 32 columns a step in byte lanes paints
// them a run of one window value at a time, merges the sprite line and
// marks the columns that blend; how a line is composed (its layers' order,
// window runs and stretches) is kept for the lines after it that read the
// same registers. The AVX2 unit draws the sprites of eight lines at once,
// each sprite's rows on them one after another, while nothing they read
// changes between the lines. The AVX-512 loops keep small
// tables (the palette, a map row, a small sprite's texels) in registers
// and look them up with permutes, gather tile rows and large sprites'
// texels, and paint the backgrounds and the sprite line in one pass with
// mask registers.
// Every unit gives the same pixels. The rules they share are in
// render_line.h and render_sprites.h; each unit's loops, its kernels and the
// line compiled for it are in render_plain.cpp, render_sse41.cpp,
// render_avx2.cpp and render_avx512.cpp.
//
// Pixel codes: 0 is transparent (and, once composed, the backdrop, which is
// palette entry 0); 1-511 is a palette entry (backgrounds 1-255, sprites
// 256-511); 0x8000 | colour is a direct 15-bit colour of the bitmap modes.
#include "pc_render.h"

#include "render_sprites.h"

#pragma GCC visibility push(hidden)

namespace render {

// --- Line buffers ---
//
// The state the units share, described where it is declared.

u64 sBandObjs[kObjBands][2];
u16 bg_line[kBgCount][kLineMargin + kMaxColumns + kBgLineTail];
alignas(64) u8 sTextStrips[kBgCount][8][kTextStripStride];
u16 sObjLineColumns[kLineMargin + kMaxColumns + 4 * kLineMargin];
u8 sObjWindowColumns[kLineMargin + kMaxColumns + kLineMargin];
u8 sOpen[kLineMargin + kMaxColumns + kLineMargin];
u8 sLayerCount[kMaxColumns];
u16 sWindowMask[kMaxColumns + kPaintTail];
u16 sTopCode[kMaxColumns + kPaintTail];
u16 sTopDepth[kMaxColumns + kPaintTail];
u16 sSecondCode[kMaxColumns + kPaintTail];
u16 sSecondDepth[kMaxColumns + kPaintTail];
u16 sTopColor[kMaxColumns];
u16 sSecondColor[kMaxColumns];
u8 sPaletteSeen[PC_PLTT_SIZE];
bool sPaletteSeenValid;
alignas(64) u16 sPalette[512];
u32 sPalettePixels[512];
u32 sPaletteChannels[512];
s32 affine_x[2];
s32 affine_y[2];
u32 affine_reg_x[2];
u32 affine_reg_y[2];
bool sPaletteChecked;
bool sOamChecked;
u64 sVideoGeneration;
TileRowRun sRun;
u8 sOamSeen[PC_OAM_SIZE];
bool sOamSeenValid;
u8 sLineObjCount[DISPLAY_HEIGHT];
u8 sLineObjs[DISPLAY_HEIGHT][128];
int sObjPlacedColumns;
ObjEntry sObjEntries[128];
ObjLine sLineObjFound[DISPLAY_HEIGHT];

// (One copy for all vector units: the library's fill is as fast as any.)
[[gnu::noinline]] void FillPixels(u32 *out, int count, u32 pixel)
{
    std::fill(out, out + count, pixel);
}

// --- Frame ---

static void LoadAffineLatches(void)
{
    for (int k = 0; k < 2; k++)
    {
        affine_reg_x[k] = PcIoRead32(REG_OFFSET_BG2X + 0x10 * k);
        affine_reg_y[k] = PcIoRead32(REG_OFFSET_BG2Y + 0x10 * k);
        affine_x[k] = SignExtend28(affine_reg_x[k]);
        affine_y[k] = SignExtend28(affine_reg_y[k]);
    }
}

// A reference point register written since it was last seen restarts its
// latch from the written value.
static void ReloadChangedAffineLatches(void)
{
    for (int k = 0; k < 2; k++)
    {
        u32 x = PcIoRead32(REG_OFFSET_BG2X + 0x10 * k);
        u32 y = PcIoRead32(REG_OFFSET_BG2Y + 0x10 * k);
        if (x != affine_reg_x[k])
        {
            affine_reg_x[k] = x;
            affine_x[k] = SignExtend28(x);
        }
        if (y != affine_reg_y[k])
        {
            affine_reg_y[k] = y;
            affine_y[k] = SignExtend28(y);
        }
    }
}

static void AdvanceAffineLatches(void)
{
    for (int k = 0; k < 2; k++)
    {
        affine_x[k] += (s16)PcIoRead16(REG_OFFSET_BG2PB + 0x10 * k);
        affine_y[k] += (s16)PcIoRead16(REG_OFFSET_BG2PD + 0x10 * k);
    }
}

}   // namespace render

#pragma GCC visibility pop

using namespace render;

// --- Vector units ---

static const Kernels *const kKernels[] = {
    &kPlainKernels,
#if defined(__x86_64__) || defined(__i386__)
    &kSse41Kernels,
    &kAvx2Kernels,
    &kAvx512Kernels,
#endif
};

static const Kernels *sKernels;

static bool VectorSupported(PcRenderVector vector)
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_cpu_init();
    if (vector == PC_RENDER_SSE41)
        return __builtin_cpu_supports("sse4.1");
    if (vector == PC_RENDER_AVX2)
        return __builtin_cpu_supports("avx2");
    if (vector == PC_RENDER_AVX512)
        return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
               __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512vbmi");
#endif
    return vector == PC_RENDER_PLAIN;
}

static const Kernels &ActiveKernels(void)
{
    if (sKernels == nullptr)
    {
        sKernels = kKernels[0];
        for (const Kernels *k : kKernels)
            if (VectorSupported(k->vector))
                sKernels = k;
    }
    return *sKernels;
}

void PcRenderFrame(u32 *out, int width, int wideMask, PcLineHook hook)
{
    const Kernels &kernels = ActiveKernels();
    Line ln = {};
    ln.columns = out != nullptr ? std::min(width, kMaxColumns) : 0;
    ln.offset = (ln.columns - DISPLAY_WIDTH) / 2;
    const size_t stride = width > 0 ? (size_t)width : 0;

    sPaletteChecked = false;
    sOamChecked = false;
    sVideoGeneration++;
    LoadAffineLatches();
    for (int y = 0; y < DISPLAY_HEIGHT; y++)
    {
        PcIoWrite16(REG_OFFSET_VCOUNT, (u16)y);
        ln.y = y;
        ln.dispcnt = PcIoRead16(REG_OFFSET_DISPCNT);
        ReloadChangedAffineLatches();

        if (ln.columns > 0)
        {
            u32 *row = out + (size_t)y * stride;
            if (ln.dispcnt & kDispForcedBlank)
                std::fill(row, row + ln.columns, 0xFFFFFFFFu);
            else
                kernels.renderLine(&ln, wideMask, row);
        }

        AdvanceAffineLatches();
        if (hook != nullptr && hook(y))
        {
            sPaletteChecked = false;
            sOamChecked = false;
            sVideoGeneration++;
        }
    }
}

PcRenderVector PcRenderVectorInUse(void)
{
    return ActiveKernels().vector;
}

bool PcRenderUseVector(PcRenderVector vector)
{
    if (!VectorSupported(vector))
        return false;
    for (const Kernels *k : kKernels)
        if (k->vector == vector)
        {
            sKernels = k;
            return true;
        }
    return false;
}

const char *PcRenderVectorName(PcRenderVector vector)
{
    switch (vector)
    {
    case PC_RENDER_PLAIN:
        return "plain";
    case PC_RENDER_SSE41:
        return "sse4.1";
    case PC_RENDER_AVX2:
        return "avx2";
    case PC_RENDER_AVX512:
        return "avx512";
    }
    return "unknown";
}

size_t PcRenderWorkingBytes(void)
{
    return sizeof bg_line + sizeof sTextStrips + sizeof sObjLineColumns + sizeof sObjWindowColumns + sizeof sOpen + sizeof sLayerCount + sizeof sWindowMask +
           sizeof sTopCode + sizeof sTopDepth + sizeof sSecondCode + sizeof sSecondDepth + sizeof sTopColor +
           sizeof sSecondColor + sizeof sPaletteSeen + sizeof sPalette + sizeof sPalettePixels + sizeof sPaletteChannels + sizeof sOamSeen +
           sizeof sLineObjCount + sizeof sLineObjs + sizeof sBandObjs + sizeof sLineObjFound + sizeof sObjEntries + sizeof sRun;
}
