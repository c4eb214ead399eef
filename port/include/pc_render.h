// The software scanline renderer of the emulated display.
#pragma once
#include "vnt/types.h"

typedef void (*PcLineHook)(int line);

// Renders the 160 visible lines into out (width pixels per line, packed; at
// most 1024), drawing the backgrounds in wideMask outside the central 240
// columns, and calls hook after each line with its number 0-159.
// Pixels: red in bits 0-7, green 8-15, blue 16-23, alpha 0xFF in 24-31.
void PcRenderFrame(u32 *out, int width, int wideMask, PcLineHook hook);

// A 15-bit colour as an output pixel.
static inline u32 PcColorToPixel(u16 color)
{
    u32 r = color & 31, g = (color >> 5) & 31, b = (color >> 10) & 31;
    r = (r << 3) | (r >> 2);
    g = (g << 3) | (g >> 2);
    b = (b << 3) | (b >> 2);
    return 0xFF000000u | (b << 16) | (g << 8) | r;
}
