// The front end's source art: palettes and pixel grids read from text files
// (tools/devcart/frontend/*.txt), the font drawn in its glyph file, and what
// the game's screens take them as: 4-bit tiles, tile maps, 2-bit glyph
// sheets, and compressed streams.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "vnt/types.h"

// A picture of colour indices (0-15).
struct DevcartCanvas
{
    int width = 0;
    int height = 0;
    std::vector<u8> pixels;

    DevcartCanvas() = default;
    DevcartCanvas(int w, int h) : width(w), height(h), pixels((size_t)(w * h), 0) {}
    u8 at(int x, int y) const { return pixels[(size_t)(y * width + x)]; }
    void set(int x, int y, u8 c)
    {
        if (x >= 0 && y >= 0 && x < width && y < height)
            pixels[(size_t)(y * width + x)] = c;
    }
    void fill(int x, int y, int w, int h, u8 c);
    // Draws `from` with its top-left at (x, y); colour 0 is clear.
    void draw(const DevcartCanvas &from, int x, int y);
};

// The palettes and grids of one art file, by name. A missing file or a
// malformed line records an error (frontend_sources.h) and gives nothing.
struct DevcartArt
{
    std::map<std::string, std::vector<u16>> palettes;   // 16 colours each
    std::map<std::string, DevcartCanvas> grids;

    const std::vector<u16> &palette(const std::string &name) const;
    const DevcartCanvas &grid(const std::string &name) const;
};
DevcartArt DevcartReadArt(const std::string &relative);

// The font: each glyph's pixels (1 where drawn) and its advance, by game
// character code.
struct DevcartGlyph
{
    DevcartCanvas pixels;
    u8 advance = 0;
};
const std::map<u8, DevcartGlyph> &DevcartFont();

// Text drawn with the font onto a canvas in colour `color` (with shadow
// colour `shadow`, 0 for none), `scale` times its size; the width it took.
int DevcartDrawText(DevcartCanvas *canvas, const std::vector<u8> &text, int x, int y, u8 color, u8 shadow,
                    int scale = 1);
int DevcartTextWidth(const std::vector<u8> &text, int scale = 1);

// The canvas cut into 4-bit 8x8 tiles, row by row (its size a multiple of 8).
std::vector<u8> DevcartTiles(const DevcartCanvas &canvas);

// A layer's tiles and a 32x32 map showing the canvas from its top-left
// corner in palette `palette`; repeated tiles are kept once, tile 0 blank.
struct DevcartLayer
{
    std::vector<u8> tiles;
    std::vector<u16> map;
};
DevcartLayer DevcartLayerOf(const DevcartCanvas &canvas, u8 palette);

// The handheld's compressed stream (type 0x10) of the bytes, literals only.
std::vector<u8> DevcartLz77(const std::vector<u8> &bytes);
// The same stream with copies of earlier bytes, for data that must be small.
std::vector<u8> DevcartLz77Packed(const std::vector<u8> &bytes);

// Bytes as the little-endian words of an object of u32 elements.
template <typename T>
std::vector<u8> DevcartBytes(const std::vector<T> &values)
{
    std::vector<u8> out(values.size() * sizeof(T));
    for (size_t i = 0; i < values.size(); i++)
        for (size_t b = 0; b < sizeof(T); b++)
            out[i * sizeof(T) + b] = (u8)((unsigned long long)values[i] >> (8 * b));
    return out;
}
