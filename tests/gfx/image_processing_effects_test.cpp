// Image effects on tiny canvases: transparent pixels, the ends of blurred
// lines, outline, pointillism points, the quantisation palettes and their
// overflow, the primary-colour decisions, tile conversion and clipping.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "gfx/image_processing_effects.h"

namespace {

constexpr u16 kClear = IMAGE_PIXEL_TRANSPARENT;

// Red sits in the low five bits. Nothing is masked, so a channel above 31 would spill into the
// next one. Rgb(1, 2, 3) is 1 + 64 + 3072, or 0x0C41.
u16 Rgb(u32 r, u32 g, u32 b) { return (u16)(r | g << 5 | b << 10); }

// A copied Canvas owns its own pixels and palette, so a copy taken before an effect is a snapshot.
// The palette starts as 0x1234 throughout, a marker for entries left alone.
struct Canvas
{
    u8 width, height;
    std::vector<u16> pixels;   // exactly width x height, so overruns are caught
    std::vector<u16> palette = std::vector<u16>(512, 0x1234);

    Canvas(u8 w, u8 h, u16 fill = 0) : width(w), height(h), pixels((size_t)w * h, fill) {}
    u16 &At(int x, int y) { return pixels[(size_t)y * width + x]; }

    // The context points into this canvas's vectors, so the canvas must outlive it. Fields not set
    // here are 0.
    ImageProcessingContext Context(u8 effect = 0, u16 quantize = 0)
    {
        ImageProcessingContext c = {};
        c.effect = effect;
        c.quantizeEffect = quantize;
        c.canvasPixels = pixels.data();
        c.canvasPalette = palette.data();
        c.columnEnd = width;
        c.rowEnd = height;
        c.canvasWidth = width;
        c.canvasHeight = height;
        return c;
    }
};

// A varied picture: every pixel different, a few transparent ones.
Canvas Picture(u8 w, u8 h)
{
    Canvas c(w, h);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            c.At(x, y) = Rgb((x * 7 + y) % 32, (y * 5 + 3) % 32, (x * 3 + y * 11) % 32);
    if (h > 2)
        c.At(2, 2) = kClear;
    // Colour bits beside the transparent flag check that such a pixel still counts as transparent
    // and keeps those bits.
    c.At(w - 1, h / 2) = kClear | 0x1F;
    return c;
}

const u8 kEffects[] = {IMAGE_EFFECT_POINTILLISM, IMAGE_EFFECT_GRAYSCALE_LIGHT, IMAGE_EFFECT_BLUR,
                       IMAGE_EFFECT_OUTLINE_COLORED, IMAGE_EFFECT_INVERT_BLACK_WHITE,
                       IMAGE_EFFECT_THICK_BLACK_WHITE, IMAGE_EFFECT_OUTLINE, IMAGE_EFFECT_INVERT,
                       IMAGE_EFFECT_BLUR_RIGHT, IMAGE_EFFECT_BLUR_DOWN, IMAGE_EFFECT_CHARCOAL};

TEST(ImageEffects, TransparentPixelsStayAsTheyAre)
{
    // Each entry is three bytes: column, row, and a byte with the offset mode in bit 0, the colour
    // mode in bits 1-2 and the strength above them. Counting i through them walks the points along
    // the rows while modes and strengths vary.
    for (u32 i = 0; i < POINTILLISM_POINT_COUNT; i++)
    {
        sPointillismPoints[i * 3] = (u8)(i % 64);
        sPointillismPoints[i * 3 + 1] = (u8)(i / 64 % 64);
        sPointillismPoints[i * 3 + 2] = (u8)(i % 64);
    }
    for (u8 effect : kEffects)
    {
        SCOPED_TRACE((int)effect);
        Canvas c = Picture(64, 64);
        for (int x = 0; x < 64; x++)
            c.At(x, 10) = kClear;
        ImageProcessingContext ctx = c.Context(effect);
        ApplyImageProcessingEffects(&ctx);
        EXPECT_EQ(c.At(2, 2), kClear);
        EXPECT_EQ(c.At(63, 32), kClear | 0x1F);
        for (int x = 0; x < 64; x++)
            ASSERT_EQ(c.At(x, 10), kClear) << x;
    }
    memset(sPointillismPoints, 0, sizeof(sPointillismPoints));
}

// BLUR_RIGHT works along rows, so columns 0 and 8 must stay; the other two work down columns, so
// rows 0 and 6 must.
TEST(ImageEffects, BlursKeepTheEndsOfEachLine)
{
    for (u8 effect : {IMAGE_EFFECT_BLUR, IMAGE_EFFECT_BLUR_RIGHT, IMAGE_EFFECT_BLUR_DOWN})
    {
        SCOPED_TRACE((int)effect);
        Canvas c = Picture(9, 7);
        Canvas before = c;
        ImageProcessingContext ctx = c.Context(effect);
        ApplyImageProcessingEffects(&ctx);
        // Without this check an effect that did nothing would pass the comparisons of the line
        // ends.
        EXPECT_NE(c.pixels, before.pixels);
        bool across = effect == IMAGE_EFFECT_BLUR_RIGHT;
        for (int k = 0; k < (across ? 7 : 9); k++)
        {
            if (across)
            {
                EXPECT_EQ(c.At(0, k), before.At(0, k));
                EXPECT_EQ(c.At(8, k), before.At(8, k));
            }
            else
            {
                EXPECT_EQ(c.At(k, 0), before.At(k, 0));
                EXPECT_EQ(c.At(k, 6), before.At(k, 6));
            }
        }
    }
}

TEST(ImageEffects, MotionBlurDarkensByTheChannelDifference)
{
    // prev (10, 10, 10), then (20, 10, 10): d = 10, f = 26.
    Canvas c(3, 1);
    c.At(0, 0) = Rgb(10, 10, 10);
    c.At(1, 0) = Rgb(20, 10, 10);
    c.At(2, 0) = Rgb(0, 0, 0);
    ImageProcessingContext ctx = c.Context(IMAGE_EFFECT_BLUR_RIGHT);
    ApplyImageProcessingEffects(&ctx);
    // The middle pixel is the only one that is not an end of the line. Red becomes 520 / 31 = 16
    // and the other channels 260 / 31 = 8, rounded down.
    EXPECT_EQ(c.At(1, 0), Rgb(20 * 26 / 31, 10 * 26 / 31, 10 * 26 / 31));
}

// Columns of two pixels are all ends, so the vertical blurs have nothing to change. One canvas
// serves every pass because no effect in the list may alter it, not even the unknown number 99.
TEST(ImageEffects, ShortLinesAndOtherCanvasesAreLeftAlone)
{
    Canvas c = Picture(8, 2);
    Canvas before = c;
    const u8 effects[] = {IMAGE_EFFECT_BLUR, IMAGE_EFFECT_BLUR_DOWN, IMAGE_EFFECT_SHIMMER, IMAGE_EFFECT_POINTILLISM, 99};
    for (u8 effect : effects)
    {
        ImageProcessingContext ctx = c.Context(effect);
        ApplyImageProcessingEffects(&ctx);
        EXPECT_EQ(c.pixels, before.pixels) << (int)effect;
    }
}

// The outline is one pixel thick: (2, 1) stays because its left neighbour, though blackened, is
// still opaque.
TEST(ImageEffects, OutlineBlackensOpaquePixelsBesideTransparentOnes)
{
    Canvas c(4, 3, Rgb(9, 9, 9));
    c.At(0, 1) = kClear;
    ImageProcessingContext ctx = c.Context(IMAGE_EFFECT_OUTLINE);
    ApplyImageProcessingEffects(&ctx);
    EXPECT_EQ(c.At(1, 1), 0);   // right of it
    EXPECT_EQ(c.At(0, 0), 0);   // above it
    EXPECT_EQ(c.At(0, 2), 0);   // below it
    EXPECT_EQ(c.At(2, 1), Rgb(9, 9, 9));
    EXPECT_EQ(c.At(3, 0), Rgb(9, 9, 9));
}

TEST(ImageEffects, PersonalityColourReplacesTheDarkPixels)
{
    struct Case
    {
        u8 personality;
        u16 dark;
    };
    // The colours fit a hue picked by personality % 6 and a shade lowered by personality / 6.
    // Personality 6 is hue 0 one step down, 21 to 20; 17 is 2 * 6 + 5, so green 23 drops by 2 to
    // 21.
    const Case cases[] = {{0, Rgb(0, 21, 21)}, {1, Rgb(21, 21, 0)}, {2, Rgb(21, 0, 21)}, {3, Rgb(23, 0, 0)}, {4, Rgb(0, 0, 23)}, {5, Rgb(0, 23, 0)}, {6, Rgb(0, 20, 20)}, {17, Rgb(0, 21, 0)}};
    for (const Case &k : cases)
    {
        Canvas c(3, 1, Rgb(5, 5, 5));
        c.At(2, 0) = Rgb(20, 5, 5);
        ImageProcessingContext ctx = c.Context(IMAGE_EFFECT_OUTLINE_COLORED);
        ctx.personality = k.personality;
        ApplyImageProcessingEffects(&ctx);
        EXPECT_EQ(c.At(0, 0), k.dark) << (int)k.personality;
        EXPECT_EQ(c.At(2, 0), 0x7FFF);
    }
}

TEST(ImageEffects, PointillismPointsAsTheTableGivesThem)
{
    memset(sPointillismPoints, 0, sizeof(sPointillismPoints));
    // Entry 0: at column 1, adding 4; its third point (-1, 12) leaves the
    // canvas, so only the first is drawn.
    sPointillismPoints[0] = 1;
    sPointillismPoints[1] = 10;
    sPointillismPoints[2] = (u8)(4 << 3 | 2 << 1);
    // Entry 1: offset mode, subtracting from red (strength 3): every point
    // after the first lands on (column + 1, row - 1).
    sPointillismPoints[3] = 20;
    sPointillismPoints[4] = 20;
    sPointillismPoints[5] = (u8)(3 << 3 | 0 << 1 | 1);
    Canvas c(64, 64, Rgb(10, 10, 10));
    ImageProcessingContext ctx = c.Context(IMAGE_EFFECT_POINTILLISM);
    ApplyImageProcessingEffects(&ctx);
    EXPECT_EQ(c.At(1, 10), Rgb(14, 14, 14));
    EXPECT_EQ(c.At(0, 11), Rgb(10, 10, 10));
    EXPECT_EQ(c.At(20, 20), Rgb(7, 10, 10));
    // The later points of entry 1 overlap here with falling strengths, 2 and then 1, so red ends
    // at 7.
    EXPECT_EQ(c.At(21, 19), Rgb(10 - 2 - 1, 10, 10));
    int changed = 0;
    for (u16 p : c.pixels)
        changed += p != Rgb(10, 10, 10);
    // The three are (1, 10), (20, 20) and (21, 19). Entries left at zero have strength 0 and
    // change nothing.
    EXPECT_EQ(changed, 3);
    memset(sPointillismPoints, 0, sizeof(sPointillismPoints));
}

TEST(ImageQuantization, StandardPaletteOverflowGoesToTheLastIndex)
{
    // 256 pixels of distinct reduced colours into the limited palette.
    const u8 vals[8] = {0, 8, 12, 16, 20, 24, 28, 29};
    Canvas c(16, 16);
    // Eight reds, eight greens and four blues give 256 combinations without a repeat, so each
    // opaque pixel asks for a palette entry of its own.
    for (int k = 0; k < 256; k++)
        c.pixels[k] = Rgb(vals[k % 8], vals[k / 8 % 8], vals[k / 64]);
    c.pixels[5] = kClear;
    ImageProcessingContext ctx = c.Context(0, QUANTIZE_EFFECT_STANDARD_LIMITED_COLORS);
    ctx.paletteStart = 1;
    ApplyImageProcessingQuantization(&ctx);
    EXPECT_EQ(c.pixels[5], 16);   // transparent: the palette base
    EXPECT_EQ(c.pixels[0], 16 + 1);
    EXPECT_EQ(c.palette[16 + 1], Rgb(6, 6, 6));
    EXPECT_EQ(c.palette[16 + 223], 0x3DEF);
    for (int k = 0; k < 16; k++)
        EXPECT_EQ(c.palette[k], 0x1234);   // below the base: untouched
    int last = 0;
    for (int k = 0; k < 256; k++)
        last += c.pixels[k] == 16 + 223;
    // Pixel 5 is transparent, which leaves 255 opaque ones. The first 222 take entries 1 to 222
    // past the base of 16, and the other 33 share entry 223.
    EXPECT_EQ(last, 256 - 1 - 222);
    EXPECT_EQ(c.pixels[255], 16 + 223);
    EXPECT_EQ(c.pixels[222], 16 + 222);   // the 222nd opaque colour
    EXPECT_EQ(c.pixels[223], 16 + 223);   // the first past the palette
}

TEST(ImageQuantization, PrimaryColourDecisions)
{
    struct Case
    {
        u8 r, g, b, index;
    };
    // Several rows straddle a limit by changing one channel. With green and blue at 25, red 10
    // gives 9 but red 16 gives 2; with red 5 and blue 25, green 11 gives 15 but green 15 gives 12.
    const Case cases[] = {
        {5, 5, 5, 1},
        {5, 5, 15, 3},
        {5, 5, 25, 15},
        {25, 25, 5, 7},
        {25, 25, 25, 2},
        {25, 5, 25, 8},
        {25, 14, 25, 8},
        {25, 15, 5, 10},
        {25, 15, 18, 8},
        {25, 18, 15, 7},
        {25, 5, 5, 4},
        {25, 5, 15, 13},
        {10, 25, 25, 9},
        {16, 25, 25, 2},
        {15, 15, 15, 3},
        {5, 11, 25, 15},
        {5, 15, 25, 12},
        {15, 11, 25, 15},
        {15, 16, 25, 9},
        {17, 16, 25, 8},
        {5, 25, 5, 5},
        {5, 25, 15, 14},
        {15, 25, 5, 11},
        {15, 25, 18, 9},
        {18, 25, 15, 7},
    };
    // This byte becomes the high byte of palette entry 13, so it gets a known value for the 0x6EDD
    // expected below.
    sPrimaryColor13High[0] = 0x6E;
    for (const Case &k : cases)
    {
        Canvas c(1, 1, Rgb(k.r, k.g, k.b));
        ImageProcessingContext ctx = c.Context(0, QUANTIZE_EFFECT_PRIMARY_COLORS);
        ApplyImageProcessingQuantization(&ctx);
        EXPECT_EQ(c.pixels[0], k.index) << (int)k.r << "," << (int)k.g << "," << (int)k.b;
        EXPECT_EQ(c.palette[4], Rgb(29, 6, 6));
        EXPECT_EQ(c.palette[13], 0x6EDD);
    }
}

TEST(ImageQuantization, GreyAndBlackWhitePalettes)
{
    Canvas c(3, 1);
    c.At(0, 0) = Rgb(31, 31, 31);
    c.At(1, 0) = Rgb(0, 0, 0);
    c.At(2, 0) = Rgb(16, 17, 16);
    // Quantising replaces the pixels with palette indices, so each mode needs its own copy.
    Canvas grey = c, small = c, bw = c;
    ImageProcessingContext g = grey.Context(0, QUANTIZE_EFFECT_GRAYSCALE);
    ApplyImageProcessingQuantization(&g);
    // The index is the grey level plus one: 31 gives 32, 0 gives 1 and 16 gives 17.
    EXPECT_EQ(grey.pixels, (std::vector<u16>{32, 1, 17}));
    EXPECT_EQ(grey.palette[32], 0x7FFF);
    ImageProcessingContext s = small.Context(0, QUANTIZE_EFFECT_GRAYSCALE_SMALL);
    ApplyImageProcessingQuantization(&s);
    // The small palette halves the level, 31 / 2 = 15 and 16 / 2 = 8, with black lifted to 1. The
    // entries checked below hold twice their index as grey; 0x421 is 1 in each channel.
    EXPECT_EQ(small.pixels, (std::vector<u16>{15, 1, 8}));
    EXPECT_EQ(small.palette[2], (u16)(4 * 0x421));
    EXPECT_EQ(small.palette[15], (u16)(30 * 0x421));
    ImageProcessingContext b = bw.Context(0, QUANTIZE_EFFECT_BLACK_WHITE);
    ApplyImageProcessingQuantization(&b);
    EXPECT_EQ(bw.pixels, (std::vector<u16>{2, 1, 2}));
    EXPECT_EQ(bw.palette[2], 0x7FFF);
}

TEST(ImageTiles, SixtyPixelsWideMakeSevenTileColumns)
{
    Canvas c(60, 9);
    for (int y = 0; y < 9; y++)
        for (int x = 0; x < 60; x++)
            c.At(x, y) = (u16)((x + y) & 0xF);
    // 60 / 8 is 7 whole columns and 9 / 8 is one row; the leftover pixels are dropped. Seven tiles
    // of 32 bytes must stop short of the eight guard bytes of 0xEE.
    std::vector<u8> dest(7 * 32 + 8, 0xEE);
    ImageProcessingContext ctx = c.Context();
    ctx.dest = dest.data();
    ConvertImageProcessingToVNT(&ctx);
    EXPECT_EQ(dest[7 * 32], 0xEE);
    // Tile 1, row 2 holds the values 10-15, 0, 1: two words, nibbles from
    // the lowest up.
    const u8 *row = &dest[32 + 2 * 4];
    EXPECT_EQ(row[0], 0xBA);
    EXPECT_EQ(row[1], 0xDC);
    EXPECT_EQ(row[2], 0xFE);
    EXPECT_EQ(row[3], 0x10);
    std::vector<u8> wide(7 * 64 + 8, 0xEE);
    ctx.dest = wide.data();
    // With 2 here each pixel takes a whole byte, so a tile grows to 64 bytes.
    ctx.var_16 = 2;
    ConvertImageProcessingToVNT(&ctx);
    EXPECT_EQ(wide[7 * 64], 0xEE);
    EXPECT_EQ(wide[64 + 8 * 3 + 5], (8 + 5 + 3) & 0xF);
}

// Only columns 4-5 of rows 2-3 lie both in the region and on the 6 x 4 canvas. Inverting subtracts
// each channel from 31, so (1, 2, 3) becomes (30, 29, 28) there.
TEST(ImageEffects, RegionPastTheCanvasIsCut)
{
    Canvas c(6, 4, Rgb(1, 2, 3));
    ImageProcessingContext ctx = c.Context(IMAGE_EFFECT_INVERT);
    ctx.columnStart = 4;
    ctx.rowStart = 2;
    ctx.columnEnd = 200;
    ctx.rowEnd = 200;
    ApplyImageProcessingEffects(&ctx);
    for (int y = 0; y < 4; y++)
        for (int x = 0; x < 6; x++)
            EXPECT_EQ(c.At(x, y), x >= 4 && y >= 2 ? Rgb(30, 29, 28) : Rgb(1, 2, 3)) << x << "," << y;
    ctx.effect = IMAGE_EFFECT_CHARCOAL;
    ApplyImageProcessingEffects(&ctx);
    // Column 9 lies past the width of 6, so this region holds no pixel at all.
    ctx.columnStart = 9;
    ApplyImageProcessingEffects(&ctx);
    ctx.quantizeEffect = QUANTIZE_EFFECT_STANDARD;
    ctx.columnStart = 3;
    ApplyImageProcessingQuantization(&ctx);
    EXPECT_EQ(c.At(0, 0), Rgb(1, 2, 3));
    // A value below 256 shows that the corner now holds a palette index, while (0, 0) lies outside
    // the region and keeps its colour.
    EXPECT_LT(c.At(5, 3), 256);
}

}   // namespace
