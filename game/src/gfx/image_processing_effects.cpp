// Image effects, palette reduction and tile conversion for canvas pictures.
#include "gfx/image_processing_effects.h"

// Changes the colours of a rectangular canvas region in place, then swaps those colours for
// palette indexes, then packs the indexes into 8x8 tiles. The effect and quantization entry points
// first load the context into the gCanvas globals through SetCanvasState, and the pixel helpers
// read those globals, so two canvases can't be worked on at once. The tile conversion reads the
// context directly and covers whole tiles of the canvas, not the region. Effects need colours and
// the conversion needs indexes, so the order is effects, quantization, tiles.
PC_ASSET_DATA(u8, sPointillismPoints, POINTILLISM_POINT_COUNT * 3);
// Upper byte of primary palette entry 13; SetPrimaryColorPalette joins it with the fixed lower
// byte.
PC_ASSET_DATA(u8, sPrimaryColor13High, 1);

u16 *gCanvasPixels;
u16 *gCanvasPalette;
u16 gCanvasColumnStart;
u16 gCanvasRowStart;
// A count, not an end position: loops run from 0 up to it and add gCanvasColumnStart.
// gCanvasRowEnd works the same way for rows.
u16 gCanvasColumnEnd;
u16 gCanvasRowEnd;
u16 gCanvasWidth;
u16 gCanvasHeight;
// First palette slot in use, a multiple of 16. It is added to each index written, and on its own
// it is the value given to transparent pixels.
u16 gCanvasPaletteStart;
u8 gCanvasCritterPersonality;

#define R(c) ((c)&0x1F)
#define G(c) (((c) >> 5) & 0x1F)
#define B(c) (((c) >> 10) & 0x1F)
#define RGB15(r, g, b) ((u16)((r) | ((g) << 5) | ((b) << 10)))
// 0x421 has bits 0, 5 and 10 set, so the product repeats v in all three channels: GREY(15) is
// 0x3DEF. It holds for v up to 31; a larger v would carry into the next channel.
#define GREY(v) ((u16)((v)*0x421))
#define IS_TRANSPARENT(c) (((c)&IMAGE_PIXEL_TRANSPARENT) != 0)
#define WHITE 0x7FFF
#define BLACK 0

// The region as given, cut to the canvas.
static void SetCanvasState(const ImageProcessingContext *context)
{
    gCanvasPixels = context->canvasPixels;
    gCanvasWidth = context->canvasWidth;
    gCanvasHeight = context->canvasHeight;
    gCanvasColumnStart = context->columnStart;
    gCanvasRowStart = context->rowStart;
    gCanvasColumnEnd = context->columnEnd;
    gCanvasRowEnd = context->rowEnd;
    // A start outside the canvas empties the region, which also keeps the subtraction below from
    // going negative. Otherwise the count is cut to what is left: width 64, start 60 and count 10
    // give 4 columns.
    if (gCanvasColumnStart >= gCanvasWidth)
        gCanvasColumnEnd = 0;
    else if (gCanvasColumnEnd > gCanvasWidth - gCanvasColumnStart)
        gCanvasColumnEnd = (u16)(gCanvasWidth - gCanvasColumnStart);
    if (gCanvasRowStart >= gCanvasHeight)
        gCanvasRowEnd = 0;
    else if (gCanvasRowEnd > gCanvasHeight - gCanvasRowStart)
        gCanvasRowEnd = (u16)(gCanvasHeight - gCanvasRowStart);
    gCanvasCritterPersonality = context->personality;
}

static u16 *PixelAt(u32 column, u32 row)
{
    return &gCanvasPixels[row * gCanvasWidth + column];
}

// Pixel c of the region at (i, j), counted from its top-left.
static u16 *RegionPixel(u32 i, u32 j)
{
    return PixelAt(gCanvasColumnStart + i, gCanvasRowStart + j);
}

typedef u16 (*PixelFunc)(u16 pixel, u32 arg);

// Replaces each opaque pixel of the region by func's result. Work is in place, so passes called
// one after another build on each other, and transparent pixels keep their mark through all of
// them.
static void ForEachRegionPixel(PixelFunc func, u32 arg)
{
    for (u32 j = 0; j < gCanvasRowEnd; j++)
        for (u32 i = 0; i < gCanvasColumnEnd; i++)
        {
            u16 *pixel = RegionPixel(i, j);
            if (!IS_TRANSPARENT(*pixel))
                *pixel = func(*pixel, arg);
        }
}

// One channel above 16 is enough to make a colour count as bright.
static bool32 IsDark(u16 c)
{
    return R(c) <= 16 && G(c) <= 16 && B(c) <= 16;
}

// The mean is cut down to a whole number: pure red 31, 0, 0 becomes grey 10.
static u16 Grayscale(u16 c, u32)
{
    return GREY((R(c) + G(c) + B(c)) / 3);
}

// Looks at red alone, so the pixel should already be grey or its green and blue are lost. The
// limit of 31 keeps the sum from spilling into the next channel.
static u16 RedChannelGrayscale(u16 c, u32 delta)
{
    u32 v = R(c) + delta;
    return GREY(v > 31 ? 31 : v);
}

// Flattens the brightest greys to one level. With highlight 4, values 28 to 31 all become 29,
// while 27 and below stay.
static u16 RedChannelGrayscaleHighlight(u16 c, u32 highlight)
{
    u32 v = R(c);
    if (v > 31 - highlight)
        v = 31 - highlight / 2;
    return GREY(v);
}

// Turns each channel x into 31 - x; the mask drops bit 15, which the complement would otherwise
// set.
static u16 Invert(u16 c, u32)
{
    return (u16)(~c & 0x7FFF);
}

static u16 BlackAndWhite(u16 c, u32)
{
    return IsDark(c) ? BLACK : WHITE;
}

static u16 PersonalityColor(u16 c, u32 personality)
{
    if (!IsDark(c))
        return WHITE;
    // The remainder by 6 picks the hue and the quotient picks one of three shades, so the colours
    // repeat every 18 personalities. Personality 10 gives s = 1 and case 4, a blue of 22.
    u32 s = (personality / 6) % 3;
    u32 lo = 21 - s, hi = 23 - s;
    switch (personality % 6)
    {
    case 0: return RGB15(0, lo, lo);
    case 1: return RGB15(lo, lo, 0);
    case 2: return RGB15(lo, 0, lo);
    case 3: return RGB15(hi, 0, 0);
    case 4: return RGB15(0, 0, hi);
    default: return RGB15(0, hi, 0);
    }
}

// --- Outline ---

static u16 OutlineTest(u16 a, u16 b)
{
    // A black pixel can't get any darker and a transparent one must stay transparent, so both are
    // returned unchanged.
    if (a == 0 || IS_TRANSPARENT(a))
        return a;
    return IS_TRANSPARENT(b) ? BLACK : a;
}

// One line of n pixels, step apart: each against its next neighbour, then
// against its previous (already tested) one.
static void OutlineLine(u16 *first, u32 n, u32 step)
{
    if (n < 2)
        return;
    // Testing in place is sound because OutlineTest never changes whether a pixel is transparent:
    // BLACK is 0 and has no transparent bit. A fresh outline pixel therefore doesn't make its
    // neighbour an outline too.
    for (u32 k = 0; k < n; k++)
    {
        u16 *p = first + k * step;
        if (k + 1 < n)
            *p = OutlineTest(*p, *(p + step));
        if (k > 0)
            *p = OutlineTest(*p, *(p - step));
    }
}

// Rows first, then columns, where the step of gCanvasWidth moves down one row. Pixels beyond the
// region are not looked at, so a shape touching the region's edge gets no outline on that side.
static void ApplyBlackOutline(void)
{
    for (u32 j = 0; j < gCanvasRowEnd; j++)
        OutlineLine(RegionPixel(0, j), gCanvasColumnEnd, 1);
    for (u32 i = 0; i < gCanvasColumnEnd; i++)
        OutlineLine(RegionPixel(i, 0), gCanvasRowEnd, gCanvasWidth);
}

// --- Blurs ---

static u32 MaxChannelDiff(u16 a, u16 b)
{
    s32 d[3] = {(s32)R(a) - (s32)R(b), (s32)G(a) - (s32)G(b), (s32)B(a) - (s32)B(b)};
    u32 m = 0;
    for (s32 v : d)
    {
        u32 abs = (u32)(v < 0 ? -v : v);
        if (abs > m)
            m = abs;
    }
    return m;
}

// Darkens by f/31, rounding down: f = 31 changes nothing and f = 0 gives black. f must not exceed
// 31, or a channel could overflow into its neighbour.
static u16 Scale(u16 c, u32 f)
{
    return RGB15(R(c) * f / 31, G(c) * f / 31, B(c) * f / 31);
}

static bool32 AllBright(u16 c)
{
    return R(c) >= 26 && G(c) >= 26 && B(c) >= 26;
}

// Only darkens cur, by half its largest channel difference from prev; no colour of prev is mixed
// in. Grey 20 after black has difference 20, so the factor is 21 and the result 13. Near-white
// pixels are exempt, and so is a pixel that follows one.
static u16 MotionBlur(u16 prev, u16 cur)
{
    if (prev == cur || AllBright(prev) || AllBright(cur))
        return cur;
    return Scale(cur, 31 - MaxChannelDiff(prev, cur) / 2);
}

static u32 Average(u16 c)
{
    return (R(c) + G(c) + B(c)) / 3;
}

static u16 BlurPixel(u16 prev, u16 cur, u16 next, bool32 hard)
{
    if (prev == cur && cur == next)
        return cur;
    // Brightness decides, not hue, so different colours of equal average are left alone. For
    // averages 10, 20, 24 the larger gap is 10: the factor is 26 when soft and 21 when hard, and a
    // grey of 20 falls to 16 or 13.
    s32 ap = (s32)Average(prev), ac = (s32)Average(cur), an = (s32)Average(next);
    if (ap == ac && ac == an)
        return cur;
    s32 d1 = ac - ap < 0 ? ap - ac : ac - ap;
    s32 d2 = ac - an < 0 ? an - ac : ac - an;
    u32 d = (u32)(d1 > d2 ? d1 : d2);
    // d is at most 31, so f stays within 0-31.
    return Scale(cur, hard ? 31 - d : 31 - d / 2);
}

// Along each line of n pixels (step apart), the inner pixels from the
// second to the second to last; the ends stay as they are.
static void BlurLine(u16 *first, u32 n, u32 step, bool32 motion, bool32 hard)
{
    if (n < 3)
        return;
    // prev holds the already blurred value of the last opaque pixel, so darkening carries on along
    // the line and jumps over transparent gaps. It starts from the end pixel, even when that one
    // is transparent.
    u16 prev = *first;
    for (u32 k = 1; k + 1 < n; k++)
    {
        u16 *p = first + k * step;
        if (IS_TRANSPARENT(*p))
            continue;
        u16 value = motion ? MotionBlur(prev, *p) : BlurPixel(prev, *p, *(p + step), hard);
        *p = value;
        prev = value;
    }
}

// Runs down the columns only, comparing each pixel with both vertical neighbours.
static void ApplyBlur(void)
{
    for (u32 i = 0; i < gCanvasColumnEnd; i++)
        BlurLine(RegionPixel(i, 0), gCanvasRowEnd, gCanvasWidth, FALSE, FALSE);
}

// Works from left to right. In motion mode BlurLine doesn't use hard, so the last argument has no
// effect here.
static void ApplyBlurRight(void)
{
    for (u32 j = 0; j < gCanvasRowEnd; j++)
        BlurLine(RegionPixel(0, j), gCanvasColumnEnd, 1, TRUE, FALSE);
}

static void ApplyBlurDown(void)
{
    for (u32 i = 0; i < gCanvasColumnEnd; i++)
        BlurLine(RegionPixel(i, 0), gCanvasRowEnd, gCanvasWidth, TRUE, FALSE);
}

// The size must match exactly, since the effects behind this check use the constant as loop bound
// and coordinate limit instead of the region.
static bool32 IsPointillismCanvas(void)
{
    return gCanvasWidth == POINTILLISM_CANVAS_SIZE && gCanvasHeight == POINTILLISM_CANVAS_SIZE;
}

static void InvertWholeCanvas(void)
{
    for (u32 k = 0; k < POINTILLISM_CANVAS_SIZE * POINTILLISM_CANVAS_SIZE; k++)
        if (!IS_TRANSPARENT(gCanvasPixels[k]))
            gCanvasPixels[k] = Invert(gCanvasPixels[k], 0);
}

static void ApplyShimmer(void)
{
    if (!IsPointillismCanvas())
        return;
    // BlurPixel can only darken, so blurring the negative and inverting back makes the picture
    // lighter around contrasts instead.
    InvertWholeCanvas();
    for (u32 x = 0; x < POINTILLISM_CANVAS_SIZE; x++)
        for (int pass = 0; pass < 2; pass++)
        {
            // Read before the top pixel is made transparent. On the second pass the top already
            // holds the transparent value, and that starts the comparison.
            u16 prev = *PixelAt(x, 0);
            *PixelAt(x, 0) = IMAGE_PIXEL_TRANSPARENT;
            for (u32 y = 1; y < POINTILLISM_CANVAS_SIZE - 1; y++)
            {
                u16 *p = PixelAt(x, y);
                if (IS_TRANSPARENT(*p))
                    continue;
                u16 value = BlurPixel(prev, *p, *PixelAt(x, y + 1), TRUE);
                *p = value;
                prev = value;
            }
            *PixelAt(x, POINTILLISM_CANVAS_SIZE - 1) = IMAGE_PIXEL_TRANSPARENT;
        }
    InvertWholeCanvas();
}

// --- Pointillism ---

static void AddPointillismPoints(u16 index)
{
    // Three bytes per entry: column, row and flags. In the flags, bit 0 is the offset mode, bits
    // 1-2 the colour type and bits 3-5 the strength. Flags 0x2D mean strength 5, type 2 and offset
    // mode on.
    const u8 *entry = &sPointillismPoints[index * 3];
    u8 flags = entry[2];
    u8 strength = (flags >> 3) & 7;
    u8 colorType = (flags >> 1) & 3;
    bool32 offsetMode = flags & 1;
    // Strength is at most 7, so eight places are enough. Strength 0 leaves count at 0 and draws
    // nothing.
    PointillismPoint points[8];
    points[0] = {entry[0], entry[1], strength};
    u32 count = strength;
    for (u32 k = 1; k < strength; k++)
    {
        if (!offsetMode)
            points[k] = {(u8)(entry[0] - k), (u8)(entry[1] + k), (u16)(strength - k)};
        else
            points[k] = {(u8)(entry[0] + 1), (u8)(entry[1] - 1), (u16)(strength - k)};
        if (points[k].column >= POINTILLISM_CANVAS_SIZE || points[k].row >= POINTILLISM_CANVAS_SIZE)
        {
            count = k - 1;
            break;
        }
    }
    for (u32 k = 0; k < count; k++)
    {
        // The entry's own point comes from the game data unchecked.
        if (points[k].column >= POINTILLISM_CANVAS_SIZE || points[k].row >= POINTILLISM_CANVAS_SIZE)
            continue;
        u16 *p = PixelAt(points[k].column, points[k].row);
        if (IS_TRANSPARENT(*p))
            continue;
        s32 ch[3] = {(s32)R(*p), (s32)G(*p), (s32)B(*p)};
        s32 delta = points[k].delta;
        // Types 2 and 3 lighten all channels; types 0 and 1 darken a single one. That channel
        // follows from the entry's strength, not the point's fading delta, so it is the same for
        // the whole stroke: strength 5 takes blue.
        if (colorType >= 2)
        {
            for (s32 &v : ch)
                v = v + delta > 31 ? 31 : v + delta;
        }
        else
        {
            s32 &v = ch[strength % 3];
            v = v - delta < 0 ? 0 : v - delta;
        }
        *p = RGB15(ch[0], ch[1], ch[2]);
    }
}

static void ApplyPointillism(void)
{
    if (!IsPointillismCanvas())
        return;
    for (u16 i = 0; i < POINTILLISM_POINT_COUNT; i++)
        AddPointillismPoints(i);
}

void ApplyImageProcessingEffects(ImageProcessingContext *context)
{
    if (context == nullptr || context->canvasPixels == nullptr)
        return;
    SetCanvasState(context);
    switch (context->effect)
    {
    case IMAGE_EFFECT_POINTILLISM:
        ApplyPointillism();
        break;
    case IMAGE_EFFECT_GRAYSCALE_LIGHT:
        // The average has to come first, because the second pass reads red only. Pure red goes to
        // grey 10 and then 13.
        ForEachRegionPixel(Grayscale, 0);
        ForEachRegionPixel(RedChannelGrayscale, 3);
        break;
    case IMAGE_EFFECT_BLUR:
        ApplyBlur();
        break;
    case IMAGE_EFFECT_OUTLINE_COLORED:
        // The outline is drawn black first so that PersonalityColor counts it as dark and tints
        // it; brighter pixels turn white.
        ApplyBlackOutline();
        ForEachRegionPixel(PersonalityColor, gCanvasCritterPersonality);
        break;
    case IMAGE_EFFECT_INVERT_BLACK_WHITE:
        ApplyBlackOutline();
        // Inverting around the threshold shifts it: a pixel ends black as soon as one channel is
        // below 15. Yellow 20, 20, 0 turns black here, while BlackAndWhite alone would make it
        // white.
        ForEachRegionPixel(Invert, 0);
        ForEachRegionPixel(BlackAndWhite, 0);
        ForEachRegionPixel(Invert, 0);
        break;
    case IMAGE_EFFECT_THICK_BLACK_WHITE:
        ApplyBlackOutline();
        // Each blur darkens pixels beside a contrast, so more of them fall under the dark limit of
        // the final pass and the lines grow thicker.
        ApplyBlurRight();
        ApplyBlurRight();
        ApplyBlurDown();
        ForEachRegionPixel(BlackAndWhite, 0);
        break;
    case IMAGE_EFFECT_SHIMMER:
        ApplyShimmer();
        break;
    case IMAGE_EFFECT_OUTLINE:
        ApplyBlackOutline();
        break;
    case IMAGE_EFFECT_INVERT:
        ForEachRegionPixel(Invert, 0);
        break;
    case IMAGE_EFFECT_BLUR_RIGHT:
        ApplyBlurRight();
        break;
    case IMAGE_EFFECT_BLUR_DOWN:
        ApplyBlurDown();
        break;
    case IMAGE_EFFECT_CHARCOAL:
        ApplyBlackOutline();
        ApplyBlurRight();
        ApplyBlurDown();
        // From here on the pixels are grey and blurring keeps the channels equal, so the red-only
        // passes below lose nothing. The last two lift black to 2 and bring white down to 29.
        ForEachRegionPixel(BlackAndWhite, 0);
        ApplyBlur();
        ApplyBlur();
        ForEachRegionPixel(RedChannelGrayscale, 2);
        ForEachRegionPixel(RedChannelGrayscaleHighlight, 4);
        break;
    }
}

// --- Quantisation ---

static u16 ReduceChannel(u32 v)
{
    // Rounds up to a multiple of 4, then limits to 6-30: 13 becomes 16, 31 becomes 30 and 0
    // becomes 6. As no channel ends at 0, a reduced colour is never 0, which StandardIndex relies
    // on.
    if ((v & 3) != 0)
        v = (v & 0x1C) + 4;
    return (u16)(v < 6 ? 6 : v > 30 ? 30
                                    : v);
}

static u16 StandardIndex(u16 c, u32 last)
{
    u16 reduced = RGB15(ReduceChannel(R(c)), ReduceChannel(G(c)), ReduceChannel(B(c)));
    // Slots fill in the order colours are met, and a 0 marks the first free one. Slot 0 is left
    // for transparency; once slots 1 to last - 1 are taken, new colours share the grey in slot
    // last.
    for (u32 i = 1; i < last; i++)
    {
        if (gCanvasPalette[i] == 0)
        {
            gCanvasPalette[i] = reduced;
            return (u16)i;
        }
        if (gCanvasPalette[i] == reduced)
            return (u16)i;
    }
    return (u16)last;
}

static u16 PrimaryColorIndex(u16 c)
{
    // The tests depend on their order, as each one assumes the earlier ones failed; past the r >=
    // 20 group, for instance, r is below 20. Colour 25, 14, 5 passes down to the g >= 12 test and
    // gives 10. Index 0 is never returned.
    u32 r = R(c), g = G(c), b = B(c);
    if (r < 12 && g < 11)
        return b <= 10 ? 1 : b < 20 ? 3
                                    : 15;
    if (r >= 20 && g >= 20)
        return b < 15 ? 7 : 2;
    if (r >= 20 && b >= 20)
        return g < 15 ? 8 : 2;
    if (r >= 20 && g >= 12)
        return b < 12 ? 10 : g < b ? 8
                                   : 7;
    if (r >= 20)
        return b < 12 ? 4 : 13;
    if (b >= 20 && g >= 20)
        return r < 15 ? 9 : 2;
    if (g < 20 && b < 20)
        return 3;
    if (g < 20 && r < 12)
        return g < 12 ? 15 : 12;
    if (g < 20)
        return g < 12 ? 15 : r < g ? 9
                                   : 8;
    if (r < 12)
        return b < 12 ? 5 : 14;
    if (b < 12)
        return 11;
    return r < b ? 9 : 7;
}

static void SetPrimaryColorPalette(void)
{
    static const u8 kPresets[16][3] = {
        {0, 0, 0},
        {6, 6, 6},
        {29, 29, 29},
        {11, 11, 11},
        {29, 6, 6},
        {6, 29, 6},
        {6, 6, 29},
        {29, 29, 6},
        {29, 6, 29},
        {6, 29, 29},
        {29, 11, 6},
        {11, 29, 6},
        {6, 11, 29},
        {0, 0, 0},
        {6, 29, 11},
        {11, 6, 29},
    };
    for (u32 i = 0; i < 16; i++)
        gCanvasPalette[i] = RGB15(kPresets[i][0], kPresets[i][1], kPresets[i][2]);
    // Entry 13 is only a placeholder in the table and gets its real value here, so this must
    // follow the loop.
    gCanvasPalette[13] = (u16)(0xDD | sPrimaryColor13High[0] << 8);
}

void ApplyImageProcessingQuantization(ImageProcessingContext *context)
{
    if (context == nullptr || context->canvasPixels == nullptr || context->canvasPalette == nullptr)
        return;
    SetCanvasState(context);
    // paletteStart counts palettes of 16 colours: 2 means slot 32.
    gCanvasPaletteStart = (u16)(context->paletteStart * 16);
    gCanvasPalette = context->canvasPalette + gCanvasPaletteStart;
    u32 last = 0;
    switch (context->quantizeEffect)
    {
    case QUANTIZE_EFFECT_STANDARD:
    case QUANTIZE_EFFECT_STANDARD_LIMITED_COLORS:
        last = context->quantizeEffect == QUANTIZE_EFFECT_STANDARD ? 255 : 223;
        // StandardIndex takes a 0 as a free slot, so colours left from earlier use must be cleared
        // first.
        for (u32 i = 0; i < last; i++)
            gCanvasPalette[i] = 0;
        gCanvasPalette[last] = GREY(15);
        break;
    case QUANTIZE_EFFECT_PRIMARY_COLORS:
        SetPrimaryColorPalette();
        break;
    case QUANTIZE_EFFECT_GRAYSCALE:
        gCanvasPalette[0] = 0;
        for (u32 v = 0; v < 32; v++)
            gCanvasPalette[v + 1] = GREY(v);
        break;
    case QUANTIZE_EFFECT_GRAYSCALE_SMALL:
        gCanvasPalette[0] = 0;
        gCanvasPalette[1] = 0;
        // Entries 2 to 15 hold greys 4 to 30. The channel sum divided by 6 matches them: grey 20
        // sums to 60, giving index 10 and GREY(20).
        for (u32 i = 2; i < 16; i++)
            gCanvasPalette[i] = GREY(2 * i);
        break;
    case QUANTIZE_EFFECT_BLACK_WHITE:
        gCanvasPalette[0] = 0;
        gCanvasPalette[1] = 0;
        gCanvasPalette[2] = WHITE;
        break;
    default:
        return;
    }
    for (u32 j = 0; j < gCanvasRowEnd; j++)
        for (u32 i = 0; i < gCanvasColumnEnd; i++)
        {
            u16 *p = RegionPixel(i, j);
            u16 c = *p;
            // The transparent mark is lost here: afterwards only the index of slot 0 tells these
            // pixels apart. A second run would read the indexes as colours.
            if (IS_TRANSPARENT(c))
            {
                *p = gCanvasPaletteStart;
                continue;
            }
            u16 index;
            switch (context->quantizeEffect)
            {
            case QUANTIZE_EFFECT_PRIMARY_COLORS:
                index = PrimaryColorIndex(c);
                break;
            case QUANTIZE_EFFECT_GRAYSCALE:
                index = (u16)((R(c) + G(c) + B(c)) / 3 + 1);
                break;
            case QUANTIZE_EFFECT_GRAYSCALE_SMALL:
                index = (u16)((R(c) + G(c) + B(c)) / 6);
                if (index == 0)
                    index = 1;
                break;
            case QUANTIZE_EFFECT_BLACK_WHITE:
                index = IsDark(c) ? 1 : 2;
                break;
            default:
                index = StandardIndex(c, last);
                break;
            }
            *p = (u16)(gCanvasPaletteStart + index);
        }
}

// --- Tiles ---

void ConvertImageProcessingToVNT(ImageProcessingContext *context)
{
    if (context == nullptr || context->canvasPixels == nullptr || context->dest == nullptr)
        return;
    const u16 *pixels = context->canvasPixels;
    u8 *dest = (u8 *)context->dest;
    u32 width = context->canvasWidth;
    // Only whole tiles are converted; a width of 70 gives 8 tile columns and the last 6 pixels are
    // left out.
    u32 tileRows = context->canvasHeight / 8, tileCols = width / 8;
    bool32 eightBit = context->var_16 == 2;
    for (u32 ty = 0; ty < tileRows; ty++)
        for (u32 tx = 0; tx < tileCols; tx++)
            for (u32 y = 0; y < 8; y++)
            {
                // dest is filled tile by tile while the canvas is stored line by line, so each
                // tile row is looked up anew. A tile takes 64 bytes with 8-bit pixels and 32 with
                // 4-bit ones, and dest must have room for all of them.
                const u16 *row = pixels + (ty * 8 + y) * width + tx * 8;
                if (eightBit)
                {
                    for (u32 x = 0; x < 8; x++)
                        *dest++ = (u8)row[x];
                }
                else
                {
                    for (u32 half = 0; half < 2; half++)
                    {
                        const u16 *p = row + half * 4;
                        // The leftmost pixel goes into the lowest four bits: indexes 1, 2, 3, 4
                        // make 0x4321, stored as 0x21, 0x43. The mask also removes the palette
                        // start, a multiple of 16.
                        u16 word = (u16)((p[0] & 0xF) | (p[1] & 0xF) << 4 | (p[2] & 0xF) << 8 | (p[3] & 0xF) << 12);
                        *dest++ = (u8)word;
                        *dest++ = (u8)(word >> 8);
                    }
                }
            }
}
