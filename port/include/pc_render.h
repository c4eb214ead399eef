// The software scanline renderer of the emulated display.
#pragma once
#include <stddef.h>

#include "vnt/types.h"

// Runs after a line; returns whether it may have written video, palette or
// sprite attribute memory (game code or a transfer ran), which the renderer
// then reads afresh for the lines after it.
typedef bool (*PcLineHook)(int line);

// Renders the 160 visible lines into out, one line every width pixels, of
// which at most the first 1024 are drawn, with the handheld's 240 columns
// in the middle of them; the backgrounds in wideMask are also drawn outside
// those columns. Calls hook after each line with its number 0-159. A width
// of 0 or less (or no out) draws nothing, but the lines and the hook still
// run. Pixels: red in bits 0-7, green 8-15, blue 16-23, alpha 0xFF in 24-31.
void PcRenderFrame(u32 *out, int width, int wideMask, PcLineHook hook);

// The vector units the renderer's line loops can use. Every one gives the
// same pixels; the widest the processor has is used unless one is chosen.
typedef enum
{
    PC_RENDER_PLAIN,
    PC_RENDER_SSE41,
    PC_RENDER_AVX2,
    // AVX-512 with byte and word lanes, 128/256-bit forms and byte permutes
    // (F, BW, VL, VBMI).
    PC_RENDER_AVX512,
} PcRenderVector;

PcRenderVector PcRenderVectorInUse(void);
// Uses the loops for vector; false, changing nothing, when the processor
// lacks that unit.
bool PcRenderUseVector(PcRenderVector vector);
const char *PcRenderVectorName(PcRenderVector vector);
// The fixed memory the renderer works in, in bytes; it allocates nothing.
size_t PcRenderWorkingBytes(void);

// A 15-bit colour as an output pixel.
static inline u32 PcColorToPixel(u16 color)
{
    u32 r = color & 31, g = (color >> 5) & 31, b = (color >> 10) & 31;
    r = (r << 3) | (r >> 2);
    g = (g << 3) | (g >> 2);
    b = (b << 3) | (b >> 2);
    return 0xFF000000u | (b << 16) | (g << 8) | r;
}
