// The sprite rules every vector unit of the software renderer shares: the
// sprite entries decoded from attribute memory and placed on the lines,
// their texels and tile rows, the plain merge helpers, and the sprites of a
// line as a template over a unit's kernels. Internal to the renderer.
#pragma once

#include "render_line.h"

#pragma GCC visibility push(hidden)

namespace render {

// Sprite width and height by shape (rows) and size (columns). Shape 3 is
// not drawn.
constexpr u8 obj_dims[3][4][2] = {
    {{8, 8}, {16, 16}, {32, 32}, {64, 64}},
    {{16, 8}, {32, 8}, {32, 16}, {64, 32}},
    {{8, 16}, {8, 32}, {16, 32}, {32, 64}},
};

// The sprite entries that cross each line, in drawing order (127 down to 0),
// decoded from a copy of attribute memory again whenever it differs.
extern u8 sOamSeen[PC_OAM_SIZE];
extern bool sOamSeenValid;
extern u8 sLineObjCount[DISPLAY_HEIGHT];
extern u8 sLineObjs[DISPLAY_HEIGHT][128];
// The entries on any line of each band of kObjBandLines lines from line 0,
// a bit each (entry i: bit i % 64 of word i / 64).
constexpr int kObjBandLines = 8;
constexpr int kObjBands = (DISPLAY_HEIGHT + kObjBandLines - 1) / kObjBandLines;
extern u64 sBandObjs[kObjBands][2];
// The line columns the entries were last placed on; 0: not placed.
extern int sObjPlacedColumns;

// --- Sprite tiles ---
//
// Sprites are drawn a tile row (eight columns) at a time: a sprite row's
// palette indexes, a byte per box column, are merged into the sprite line
// eight columns at a time, in drawing order; wholly transparent tile rows
// are skipped.

// The box tiles first..last of columns c0..c1-1 of a sprite row, and the
// masks of the columns of the first and of the last tile inside c0..c1-1,
// a byte each.
struct ObjRowTiles
{
    int first, last;
    u64 head, tail;
};

inline ObjRowTiles ObjRowSpan(int c0, int c1)
{
    return ObjRowTiles{c0 >> 3, (c1 - 1) >> 3, ~0ull << ((c0 & 7) * 8), (c1 & 7) ? ~(~0ull << ((c1 & 7) * 8)) : ~0ull};
}

// The palette indexes of box tile t of a row, those of columns outside the
// span cleared.
inline u64 ObjRowTile(const u8 *idx, int t, const ObjRowTiles &span)
{
    u64 pixels;
    memcpy(&pixels, idx + t * 8, sizeof pixels);
    pixels &= t == span.first ? span.head : ~0ull;
    pixels &= t == span.last ? span.tail : ~0ull;
    return pixels;
}

#if defined(__SSE2__)

// Sets the window flags of the opaque columns of eight.
inline void MergeObjWindowTile(u64 pixels, u8 *dst)
{
    const __m128i bytes = _mm_cvtsi64_si128((long long)pixels);
    const __m128i opaque = _mm_andnot_si128(_mm_cmpeq_epi8(bytes, _mm_setzero_si128()), _mm_set1_epi8(1));
    _mm_storel_epi64((__m128i *)dst, _mm_or_si128(_mm_loadl_epi64((const __m128i *)dst), opaque));
}

// Sets the window flags of the opaque columns of span of a sprite-window
// row, box column 0 at output column shift.
inline void MergeObjWindowSpan(const u8 *idx, const ObjRowTiles &span, int shift, u8 *window)
{
    for (int t = span.first; t <= span.last; t++)
    {
        const u64 pixels = ObjRowTile(idx, t, span);
        if (pixels != 0)
            MergeObjWindowTile(pixels, window + t * 8 + shift);
    }
}

#endif

// --- Sprites ---

// One texture coordinate of an affine sprite, a = start + rowStep row +
// step col on box row row and box column col (in 1/256 texels), and what
// finding the columns with 0 <= a < limit needs: a quotient by |step| is
// taken as a product with its reciprocal instead of a division.
struct ObjAffineAxis
{
    s32 start, rowStep, step, limit;
    u64 recip;      // ceil(2^40 / |step|)
    s32 bias;       // a multiple of |step| that leaves every numerator positive
    s32 biasQuot;   // bias / |step|
};

// A sprite entry as decoded from attribute memory.
struct alignas(64) ObjEntry
{
    int top;             // screen line of the box's first row
    int x;               // attribute 1 bits 0-8
    int width, height;   // of the sprite
    int boxW, boxH;      // of its box (twice the size for double-size entries)
    u32 tile;            // first tile number
    u16 bank;            // code of colour 0 of the sprite's palette
    u8 prio;
    u8 mode;   // 0 regular, 1 semi-transparent, 2 sprite window
    bool affine, colors256, mosaic, hflip, vflip;
    bool shown;           // drawn at all: neither hidden nor of the unused shape
    bool regular;         // neither affine nor mosaic: drawn by regularObjRow
    int vflipMask;        // texel row of box row r: r ^ vflipMask
    s32 pa, pb, pc, pd;   // affine matrix
    u32 value;            // its sprite line value, less the palette index
    // Its drawn value and the largest sprite line value it stays behind,
    // 16 bits each, for the vector merge (not for sprite-window entries).
    u16 drawnValue, belowValue;
    // On the frame's columns: the box columns c0..c1-1 of each of the two
    // runs either side of the x position's wrap that land on the line, the
    // output column of each run's box column 0, and the output columns
    // lo..hi-1 the runs cover (lo >= hi: none).
    int c0[2], c1[2], shift[2];
    ObjRowTiles span[2];   // the tiles of each run's box columns
    int lo, hi;
    int t0, t1;        // the box tiles from the first to the last column
    int texelT0;       // the texel tile box tile t0 shows (mirrored with a flip)
    u32 rowStride1D;   // tiles from one tile row to the next, 1D mapping
    ObjAffineAxis axisU, axisV;
};

extern ObjEntry sObjEntries[128];

// The numerators of an affine sprite's column bounds: a = step dx + rowStep dy
// + size 128 with |dx|, |dy| <= 64 and |step|, |rowStep| <= 2^15, and
// limit - 1 - a, all of magnitude below this.
constexpr s32 kAffineNumeratorBound = (1 << 22) + (1 << 15);

// The axis of texture coordinate a = step dx + rowStep dy + size 128 from the
// box centre (the steps as AffineObjIndexes takes them).
inline void SetAffineAxis(s32 step, s32 rowStep, int size, int boxW, int boxH, ObjAffineAxis *axis)
{
    axis->start = step * -(boxW / 2) + rowStep * -(boxH / 2) + (size / 2) * 256;
    axis->rowStep = rowStep;
    axis->step = step;
    axis->limit = size * 256;
    if (step == 0)
        return;
    // recip exceeds 2^40 / |step| by less than 1, so for n + bias below 2^24
    // the product over 2^40 exceeds the quotient by less than 2^-16, short
    // of the 1 / |step| >= 2^-15 that any fraction lies below the next whole
    // number: its floor is the quotient's.
    const u32 d = (u32)(step < 0 ? -step : step);
    axis->recip = ((1ull << 40) + d - 1) / d;
    axis->biasQuot = (s32)((kAffineNumeratorBound + d - 1) / d);
    axis->bias = axis->biasQuot * (s32)d;
}

// Decodes the entries from a copy of attribute memory.
inline void DecodeObjEntries(void)
{
    memcpy(sOamSeen, gPcOam, sizeof sOamSeen);
    sOamSeenValid = true;
    for (int i = 127; i >= 0; i--)
    {
        const u8 *raw = &sOamSeen[i * 8];
        const u16 attr0 = PcLe16(raw), attr1 = PcLe16(raw + 2), attr2 = PcLe16(raw + 4);
        const int shape = attr0 >> 14;
        ObjEntry &e = sObjEntries[i];
        e.affine = (attr0 & kAttr0Affine) != 0;
        e.shown = !((!e.affine && (attr0 & kAttr0HiddenOrDouble)) || shape == 3);
        if (!e.shown)
            continue;
        const bool doubled = e.affine && (attr0 & kAttr0HiddenOrDouble);
        e.width = obj_dims[shape][attr1 >> 14][0];
        e.height = obj_dims[shape][attr1 >> 14][1];
        e.boxW = doubled ? e.width * 2 : e.width;
        e.boxH = doubled ? e.height * 2 : e.height;
        e.top = attr0 & 0xFF;
        if (e.top > 159)
            e.top -= 256;
        e.x = attr1 & 0x1FF;
        e.tile = attr2 & 0x3FF;
        e.colors256 = (attr0 & kAttr0Colors256) != 0;
        e.bank = (u16)(kObjPalette + (e.colors256 ? 0 : (attr2 >> 12) * 16));
        e.prio = (u8)((attr2 >> 10) & 3);
        e.mode = (u8)((attr0 >> 10) & 3);
        e.mosaic = (attr0 & kAttr0Mosaic) != 0;
        e.hflip = !e.affine && (attr1 & kAttr1HFlip);
        e.vflip = !e.affine && (attr1 & kAttr1VFlip);
        e.regular = !e.affine && !e.mosaic;
        // The sizes are powers of two: height - 1 - r is r ^ (height - 1).
        e.vflipMask = e.vflip ? e.height - 1 : 0;
        const u8 *group = &sOamSeen[((attr1 >> 9) & 31) * 32 + 6];
        e.pa = (s16)PcLe16(group);
        e.pb = (s16)PcLe16(group + 8);
        e.pc = (s16)PcLe16(group + 16);
        e.pd = (s16)PcLe16(group + 24);
        if (e.affine)
        {
            SetAffineAxis(e.pa, e.pb, e.width, e.boxW, e.boxH, &e.axisU);
            SetAffineAxis(e.pc, e.pd, e.height, e.boxW, e.boxH, &e.axisV);
        }
        e.rowStride1D = (u32)(e.width / 8) * (e.colors256 ? 2 : 1);
        e.value = e.mode == kObjModeWindow ? kObjRowWindow
                                           : ((u32)e.prio << 12) | (e.mode == kObjModeSemi ? kObjSemiBit : 0) | e.bank;
        e.drawnValue = (u16)e.value;
        e.belowValue = (u16)((e.value & kObjPrioBits) - 1);
    }
}

// Notes what a drawn sprite's row gave the line.
inline void NoteObj(const ObjEntry &e, ObjLine *found)
{
    if (e.mode == kObjModeWindow)
    {
        found->window = true;
    }
    else
    {
        found->any = true;
        if (e.mode == kObjModeSemi)
        {
            found->semi = true;
            found->semiLo = std::min(found->semiLo, e.lo);
            found->semiHi = std::max(found->semiHi, e.hi);
        }
    }
    found->lo = std::min(found->lo, e.lo);
    found->hi = std::max(found->hi, e.hi);
}

// What the entries on each line give it, noted as they are placed (for the
// modes that draw every tile number).
extern ObjLine sLineObjFound[DISPLAY_HEIGHT];

// The columns the entries' runs take on lines of the given columns, and for
// every line the entries whose box crosses it and lands on the line, and
// what they give it.
inline void PlaceObjEntries(const Line &ln)
{
    sObjPlacedColumns = ln.columns;
    memset(sLineObjCount, 0, sizeof sLineObjCount);
    memset(sBandObjs, 0, sizeof sBandObjs);
    std::fill(sLineObjFound, sLineObjFound + DISPLAY_HEIGHT, ObjLine{false, false, false, ln.columns, 0, ln.columns, 0});
    for (int i = 127; i >= 0; i--)
    {
        ObjEntry &e = sObjEntries[i];
        if (!e.shown)
            continue;
        // Screen x of box column c is (x + c) & 0x1FF, less 512 beyond 375:
        // the columns left of that jump are shifted by x, the others by
        // x - 512. Only the box columns that land on the line are drawn.
        const int split = std::clamp(kObjLastRightX + 1 - e.x, 0, e.boxW);
        const int runStart[2] = {0, split}, runEnd[2] = {split, e.boxW};
        e.shift[0] = e.x + ln.offset;
        e.shift[1] = e.x - 512 + ln.offset;
        e.lo = ln.columns;
        e.hi = 0;
        for (int r = 0; r < 2; r++)
        {
            e.c0[r] = std::max(runStart[r], -e.shift[r]);
            e.c1[r] = std::min(runEnd[r], ln.columns - e.shift[r]);
            if (e.c0[r] < e.c1[r])
            {
                e.span[r] = ObjRowSpan(e.c0[r], e.c1[r]);
                e.lo = std::min(e.lo, e.c0[r] + e.shift[r]);
                e.hi = std::max(e.hi, e.c1[r] + e.shift[r]);
            }
        }
        if (e.lo >= e.hi)
            continue;
        e.t0 = (e.c0[0] < e.c1[0] ? e.c0[0] : e.c0[1]) >> 3;
        e.t1 = ((e.c0[1] < e.c1[1] ? e.c1[1] : e.c1[0]) - 1) >> 3;
        e.texelT0 = e.hflip ? e.width / 8 - 1 - e.t0 : e.t0;
        const int from = std::max(0, e.top), to = std::min(DISPLAY_HEIGHT, e.top + e.boxH);
        for (int y = from; y < to; y++)
        {
            sLineObjs[y][sLineObjCount[y]++] = (u8)i;
            NoteObj(e, &sLineObjFound[y]);
        }
        for (int band = from / kObjBandLines; band < (to + kObjBandLines - 1) / kObjBandLines; band++)
            sBandObjs[band][i / 64] |= 1ull << (i % 64);
    }
}

// The palette index (0 = transparent) of texel (tx, ty) of a sprite whose
// tile rows are rowStride tiles apart.
template <bool kColors256>
inline u32 ObjTexelIndex(u32 firstTile, u32 rowStride, int tx, int ty)
{
    if (kColors256)
    {
        u32 tile = (firstTile + (u32)(ty >> 3) * rowStride + (u32)(tx >> 3) * 2) & 1023;
        u32 addr = kObjTileBase + tile * 32 + (u32)(ty & 7) * 8 + (u32)(tx & 7);
        if (addr >= PC_VRAM_SIZE)
            addr -= PC_VRAM_SIZE;
        return gPcVram[addr];
    }
    u32 tile = (firstTile + (u32)(ty >> 3) * rowStride + (u32)(tx >> 3)) & 1023;
    u32 pair = gPcVram[kObjTileBase + tile * 32 + (u32)(ty & 7) * 4 + (u32)(tx & 7) / 2];
    return (pair >> ((tx & 1) * 4)) & 15;
}

// Spreads the eight 4-bit pixels of a tile row into the eight bytes of the
// result, pixel 0 in the lowest.
inline u64 SpreadNibbles(u32 bits)
{
    u64 v = bits;
    v = (v | (v << 16)) & 0x0000FFFF0000FFFFull;
    v = (v | (v << 8)) & 0x00FF00FF00FF00FFull;
    v = (v | (v << 4)) & 0x0F0F0F0F0F0F0F0Full;
    return v;
}

// The texel row of box tile t of a regular sprite, a palette index a byte.
inline u64 ObjTileRow(const ObjEntry &e, u32 rowTile, u32 rowInTile, int t)
{
    const int tiles = e.width / 8;
    // With a horizontal flip, box tile t shows texel tile tiles - 1 - t mirrored.
    const u32 texelTile = (u32)(e.hflip ? tiles - 1 - t : t);
    if (e.colors256)
    {
        u32 addr = kObjTileBase + ((rowTile + texelTile * 2) & 1023) * 32 + rowInTile * 8;
        // A row never straddles the end of video memory: both are multiples of 8.
        if (addr >= PC_VRAM_SIZE)
            addr -= PC_VRAM_SIZE;
        u64 bytes = PcLe64(&gPcVram[addr]);
        return e.hflip ? __builtin_bswap64(bytes) : bytes;
    }
    u32 bits = PcLe32(&gPcVram[kObjTileBase + ((rowTile + texelTile) & 1023) * 32 + rowInTile * 4]);
    // Mirrored, pixel 7 - k lands in byte k.
    const u64 pixels = SpreadNibbles(bits);
    return e.hflip ? __builtin_bswap64(pixels) : pixels;
}

// The texel rows of box tiles t0..t1 of a regular sprite into idx, tile t
// at idx[t * 8].
inline void ObjTileRowsPlain(const ObjEntry &e, u32 rowTile, u32 rowInTile, int t0, int t1, u8 *idx)
{
    for (int t = t0; t <= t1; t++)
    {
        const u64 pixels = ObjTileRow(e, rowTile, rowInTile, t);
        memcpy(&idx[t * 8], &pixels, sizeof pixels);
    }
}

// A regular sprite's row: its tile rows decoded, then merged with kMerge.
template <void (*kMerge)(const u8 *idx, int c0, int c1, int shift, u32 value, u16 *line, u8 *window)>
inline void RegularObjRowPlain(const ObjEntry &e, u32 rowTile, u32 rowInTile, u16 *line, u8 *window)
{
    alignas(8) u8 idx[kObjMaxBox];
    ObjTileRowsPlain(e, rowTile, rowInTile, e.t0, e.t1, idx);
    for (int r = 0; r < 2; r++)
        if (e.c0[r] < e.c1[r])
            kMerge(idx, e.c0[r], e.c1[r], e.shift[r], e.value, line, window);
}

// The palette indexes of box columns from..to-1 of an affine sprite on box
// row row. Texels step through the texture from the box centre; those
// outside the sprite are transparent.
template <bool kColors256>
inline void AffineObjIndexes(const ObjEntry &e, u32 rowStride, int row, int from, int to, u8 *dst)
{
    const int dx = from - e.boxW / 2, dy = row - e.boxH / 2;
    const s32 pa = e.pa, pc = e.pc;
    const u32 width = (u32)e.width, height = (u32)e.height, firstTile = e.tile;
    // ((pa dx + pb dy) >> 8) + width / 2, stepped by pa for each column.
    s32 u = pa * dx + e.pb * dy + (e.width / 2) * 256;
    s32 v = pc * dx + e.pd * dy + (e.height / 2) * 256;
    for (int c = from; c < to; c++, u += pa, v += pc)
    {
        const int tx = u >> 8, ty = v >> 8;
        const u32 inside = ((u32)tx < width) & ((u32)ty < height);
        // The sizes are powers of two: the masked texel is the texel when
        // inside, and a harmless one to read when not.
        const u32 index = ObjTexelIndex<kColors256>(firstTile, rowStride, tx & (int)(width - 1), ty & (int)(height - 1));
        dst[c] = (u8)(index & -inside);
    }
}

// The columns c with 0 <= a + step c < limit on box row row, clipped to
// lo..hi-1.
inline void ColumnsInRange(const ObjAffineAxis &axis, int row, int *lo, int *hi)
{
    const s32 a = axis.start + axis.rowStep * row;
    // Quotients by |step| rounded toward minus infinity.
    auto floorDiv = [&axis](s32 n) { return (s32)(((u64)(u32)(n + axis.bias) * axis.recip) >> 40) - axis.biasQuot; };
    s32 first = *lo, last = *hi - 1;
    if (axis.step == 0)
    {
        if (a < 0 || a >= axis.limit)
            last = first - 1;
    }
    else if (axis.step > 0)
    {
        first = std::max(first, -floorDiv(a));                 // a + step c >= 0
        last = std::min(last, floorDiv(axis.limit - 1 - a));   // a + step c <= limit - 1
    }
    else
    {
        first = std::max(first, -floorDiv(axis.limit - 1 - a));
        last = std::min(last, floorDiv(a));
    }
    *lo = first;
    *hi = std::max(first, last + 1);
}

// The box columns of an affine sprite's box row row whose texels lie inside
// the sprite.
inline void AffineInsideColumns(const ObjEntry &e, int row, int *lo, int *hi)
{
    *lo = 0;
    *hi = e.boxW;
    ColumnsInRange(e.axisU, row, lo, hi);
    ColumnsInRange(e.axisV, row, lo, hi);
}

// The palette indexes of the box columns of a sprite row with mosaic: the
// texel row row, each column showing the one at the start of its block.
inline void MosaicObjIndexes(const ObjEntry &e, u32 rowStride, int row, int mosaicW, const int *c0, const int *c1, u8 *idx)
{
    if (!e.affine)
    {
        const int ty = e.vflip ? e.height - 1 - row : row;
        const u32 rowTile = e.tile + (u32)(ty >> 3) * rowStride;
        for (int t = 0; t < e.width / 8; t++)
        {
            const u64 pixels = ObjTileRow(e, rowTile, (u32)(ty & 7), t);
            memcpy(&idx[t * 8], &pixels, 8);
        }
    }
    else
    {
        for (int r = 0; r < 2; r++)
            if (c0[r] < c1[r])
            {
                const int from = c0[r] - c0[r] % mosaicW;
                if (e.colors256)
                    AffineObjIndexes<true>(e, rowStride, row, from, c1[r], idx);
                else
                    AffineObjIndexes<false>(e, rowStride, row, from, c1[r], idx);
            }
    }
    for (int r = 0; r < 2; r++)
        for (int c = c0[r]; c < c1[r]; c++)
            idx[c] = idx[c - c % mosaicW];
}

// The entries decoded afresh when attribute memory changed, and placed on
// the line's columns.
inline void PrepareObjEntries(const Line &ln)
{
    if (!sOamChecked)
    {
        sOamChecked = true;
        if (!sOamSeenValid || memcmp(sOamSeen, gPcOam, sizeof sOamSeen) != 0)
        {
            DecodeObjEntries();
            sObjPlacedColumns = 0;
        }
    }
    if (sObjPlacedColumns != ln.columns)
        PlaceObjEntries(ln);
}

// The entry's row on line y, its sprite-window columns set in window.
template <const Kernels &K>
inline void DrawObj(int y, const ObjEntry &e, int mosaicW, int mosaicH, bool mapping1D, u8 *window = sObjWindow)
{
    int row = y - e.top;
    const u32 rowStride = mapping1D ? e.rowStride1D : 32;
    if (e.regular)
    {
        const int ty = row ^ e.vflipMask;
        K.regularObjRow(e, e.tile + (u32)(ty >> 3) * rowStride, (u32)(ty & 7), sObjLine, window);
        return;
    }
    if (!e.mosaic)
        mosaicW = 1;
    else
        row -= row % mosaicH;

    const int *const c0 = e.c0, *const c1 = e.c1;
    const auto merge = K.mergeObjRow;
    // The box row's palette indexes, then its tiles (and room for the bytes
    // a merge may read beyond them).
    alignas(8) u8 idx[kObjMaxBox + 16];
    if (e.mosaic)
    {
        memset(idx, 0, sizeof idx);
        MosaicObjIndexes(e, rowStride, row, mosaicW, c0, c1, idx);
        for (int r = 0; r < 2; r++)
            if (c0[r] < c1[r])
                merge(idx, c0[r], c1[r], e.shift[r], e.value, sObjLine, window);
    }
    else
    {
        // Only the columns whose texels lie inside the sprite can be
        // opaque.
        int inLo, inHi;
        AffineInsideColumns(e, row, &inLo, &inHi);
        for (int r = 0; r < 2; r++)
        {
            const int from = std::max(c0[r], inLo), to = std::min(c1[r], inHi);
            if (from >= to)
                continue;
            if (K.affineObjRow[0] != nullptr)
            {
                K.affineObjRow[e.colors256](e, rowStride, row, from, to, sObjLine + e.shift[r], window + e.shift[r]);
                continue;
            }
            // Whole tiles: the box is a whole number of them. The bytes a
            // merge reads beyond them are cleared.
            const int end = (to + 7) & ~7;
            K.affineObjIndexes[e.colors256](e, rowStride, row, from & ~7, end, idx);
            memset(idx + end, 0, 16);
            merge(idx, from, to, e.shift[r], e.value, sObjLine, window);
        }
    }
}

// The sprites of a line with sprites on, merged into the sprite line
// cleared first.
template <const Kernels &K>
inline ObjLine DrawObjs(const Line &ln)
{
    const ObjLine none = {false, false, false, ln.columns, 0, ln.columns, 0};
    std::fill(sObjLine, sObjLine + ln.columns, kObjNone);
    memset(sObjWindow, 0, (size_t)ln.columns);

    PrepareObjEntries(ln);

    u16 mosaic = PcIoRead16(REG_OFFSET_MOSAIC);
    int mosaicW = ((mosaic >> 8) & 15) + 1;
    int mosaicH = ((mosaic >> 12) & 15) + 1;
    const bool mapping1D = (ln.dispcnt & kDispObj1D) != 0;
    // The bitmap modes draw no sprite tiles below 512.
    const u32 firstTile = ln.mode >= 3 ? 512 : 0;
    const u8 *const entries = sLineObjs[ln.y];
    const int count = sLineObjCount[ln.y];
    if (firstTile == 0)
    {
        for (int i = 0; i < count; i++)
            DrawObj<K>(ln.y, sObjEntries[entries[i]], mosaicW, mosaicH, mapping1D);
        return sLineObjFound[ln.y];
    }
    ObjLine found = none;
    for (int i = 0; i < count; i++)
    {
        const ObjEntry &e = sObjEntries[entries[i]];
        if (e.tile < firstTile)
            continue;
        DrawObj<K>(ln.y, e, mosaicW, mosaicH, mapping1D);
        NoteObj(e, &found);
    }
    return found;
}

}   // namespace render

#pragma GCC visibility pop
