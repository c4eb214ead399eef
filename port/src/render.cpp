// Software scanline renderer. Until the full renderer lands this draws each
// line in the backdrop colour (white while the display is forced blank), so
// that the frame loop and its line timing run as they will.
#include "pc_render.h"

#include "vnt/hardware.h"

void PcRenderFrame(u32 *out, int width, int wideMask, PcLineHook hook)
{
    (void)wideMask;
    if (width < 1)
        width = 1;
    if (width > 1024)
        width = 1024;
    for (int line = 0; line < 160; line++)
    {
        PcIoWrite16(REG_OFFSET_VCOUNT, (u16)line);
        u16 backdrop = (u16)(gPcPltt[0] | (gPcPltt[1] << 8));
        u32 pixel = (PcIoRead16(REG_OFFSET_DISPCNT) & 0x80) ? 0xFFFFFFFFu : PcColorToPixel(backdrop);
        u32 *row = out + (size_t)line * width;
        for (int x = 0; x < width; x++)
            row[x] = pixel;
        if (hook != nullptr)
            hook(line);
    }
}
