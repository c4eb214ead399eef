// Synthetic glyph data for font and renderer tests: the glyph byte to colour
// table entry map as the game data has it, pixels of 2-bit glyph tiles, and
// pixels of a window's 4-bit buffer.
#pragma once
#include <cstring>

#include "gfx/text_boxes.h"
#include "gfx/text_printer.h"
#include "gfx/window.h"
#include "vnt/types.h"

namespace orvane_test {

// While it lives: the real font table, and every text speed a letter every
// `frames` frames, so that a printer runs for many frames.
class SlowTextSpeed
{
public:
    explicit SlowTextSpeed(u8 frames = 3)
    {
        memcpy(saved_, sTextSpeedFrameDelays, sizeof(saved_));
        memset(sTextSpeedFrameDelays, frames, sizeof(sTextSpeedFrameDelays));
        SetDefaultFontsPointer();
    }
    ~SlowTextSpeed() { memcpy(sTextSpeedFrameDelays, saved_, sizeof(saved_)); }
    SlowTextSpeed(const SlowTextSpeed &) = delete;
    SlowTextSpeed &operator=(const SlowTextSpeed &) = delete;

private:
    u8 saved_[sizeof(sTextSpeedFrameDelays)];
};

// A byte of four 2-bit pixels (the leftmost in the top bits) to
// 27 p0 + 9 p1 + 3 p2 + p3.
inline void FillHalfRowOffsets()
{
    for (int b = 0; b < 256; b++)
    {
        int p[4] = {b >> 6, (b >> 4) & 3, (b >> 2) & 3, b & 3};
        sFontHalfRowOffsets[b] = (u8)(27 * (p[0] % 3) + 9 * (p[1] % 3) + 3 * (p[2] % 3) + p[3] % 3);
    }
}

// Sets pixel (x, y), both 0-7, of a 2-bit tile (8 row words; the high byte
// holds pixels 0-3, the top bits of a byte the leftmost pixel).
inline void SetTilePixel(u16 *tile, int x, int y, int value)
{
    int shift = 6 - 2 * (x % 4) + (x < 4 ? 8 : 0);
    tile[y] = (u16)((tile[y] & ~(3 << shift)) | ((value & 3) << shift));
}

// The colour index at (x, y) of a 4-bit tile-ordered buffer `width` pixels
// wide.
inline u8 Pixel4(const u8 *pixels, int width, int x, int y)
{
    int tile = (y / 8) * (width / 8) + x / 8;
    u8 byte = pixels[tile * 32 + (y % 8) * 4 + (x % 8) / 2];
    return (x & 1) ? (u8)(byte >> 4) : (u8)(byte & 0xF);
}

inline u8 WindowPixel(u8 windowId, int x, int y)
{
    return Pixel4(gWindows[windowId].tileData, gWindows[windowId].window.width * 8, x, y);
}

}   // namespace orvane_test
