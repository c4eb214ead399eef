// The SSE4.1 unit of the software renderer: its text background tiles and
// sprite row merge, its kernels and the line compiled for SSE4.1.
#include "render_sprites.h"

#if defined(__x86_64__) || defined(__i386__)

namespace render {

// --- Text backgrounds ---

// The codes of 16-colour pixels a byte each, with the palette bank of each
// in bank: colour 0 is transparent.
[[gnu::target("sse4.1"), gnu::always_inline]] static inline __m128i TileCodesSse41(__m128i px, __m128i bank)
{
    return _mm_andnot_si128(_mm_cmpeq_epi8(px, _mm_setzero_si128()), _mm_or_si128(bank, px));
}

// Four 16-colour tiles a step, as the AVX2 loop does eight, covered tiles
// decoded as well.
[[gnu::target("sse4.1")]] static void TextRowsSse41(const TextMapRow &map, int tx, int tiles, const u8 *open, u16 *dst)
{
    if (map.colors256)
    {
        TextRowsPlain(map, tx, tiles, open, dst);
        return;
    }
    alignas(16) u16 entries[64 + 4];
    const int widthTiles = RepeatedMapEntries<4>(map, entries);
    const __m128i rowOffset = _mm_set1_epi32((int)map.rowOffset[0]);
    const __m128i flippedRowOffset = _mm_set1_epi32((int)map.rowOffset[1]);
    const __m128i charBase = _mm_set1_epi32((int)map.charBase), bgEnd = _mm_set1_epi32((int)kObjTileBase);
    const __m128i nibbles = _mm_set1_epi8(0x0F);
    const __m128i reverse = _mm_setr_epi8(3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12);
    const __m128i zero = _mm_setzero_si128();
    // The low bytes of lanes 0, 1 and 2, 3, eight times each.
    const __m128i firstBanks = _mm_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 4, 4, 4, 4, 4, 4, 4, 4);
    const __m128i secondBanks = _mm_setr_epi8(8, 8, 8, 8, 8, 8, 8, 8, 12, 12, 12, 12, 12, 12, 12, 12);
    // Whole groups of four: the line has room for the tiles beyond the span.
    for (int t = 0, column = tx >> 3; t < tiles; t += 4, column = (column + 4) & (widthTiles - 1), dst += 32)
    {
        const __m128i entry = _mm_cvtepu16_epi32(_mm_loadl_epi64((const __m128i *)&entries[column]));
        // Tile rows below 0x10000; beyond, transparent.
        const __m128i vflip = _mm_cmpeq_epi32(_mm_and_si128(entry, _mm_set1_epi32(0x800)), _mm_set1_epi32(0x800));
        const __m128i tile = _mm_and_si128(entry, _mm_set1_epi32(0x3FF));
        const __m128i addr = _mm_add_epi32(_mm_add_epi32(charBase, _mm_slli_epi32(tile, 5)),
                                           _mm_blendv_epi8(rowOffset, flippedRowOffset, vflip));
        const __m128i inside = _mm_cmpgt_epi32(bgEnd, addr);
        const __m128i rowAddr = _mm_and_si128(addr, _mm_set1_epi32(kObjTileBase - 4));
        const u8 *const vram = gPcVram;
        __m128i bits = _mm_setr_epi32(
            (int)PcLe32(vram + _mm_cvtsi128_si32(rowAddr)), (int)PcLe32(vram + _mm_extract_epi32(rowAddr, 1)),
            (int)PcLe32(vram + _mm_extract_epi32(rowAddr, 2)), (int)PcLe32(vram + _mm_extract_epi32(rowAddr, 3)));
        bits = _mm_and_si128(bits, inside);
        // Horizontal flips: the bytes and the nibbles within them reversed.
        const __m128i hflip = _mm_cmpeq_epi32(_mm_and_si128(entry, _mm_set1_epi32(0x400)), _mm_set1_epi32(0x400));
        __m128i mirrored = _mm_shuffle_epi8(bits, reverse);
        mirrored = _mm_or_si128(_mm_and_si128(_mm_srli_epi32(mirrored, 4), nibbles),
                                _mm_slli_epi32(_mm_and_si128(mirrored, nibbles), 4));
        bits = _mm_blendv_epi8(bits, mirrored, hflip);
        // Pixels a byte each: tiles 0, 1 and 2, 3. Their codes (bank |
        // colour, or 0) fit a byte as well: the bank of each tile (the low
        // byte of its lane) goes to its eight pixels.
        const __m128i banks = _mm_slli_epi32(_mm_srli_epi32(entry, 12), 4);
        const __m128i lo = _mm_and_si128(bits, nibbles), hi = _mm_and_si128(_mm_srli_epi16(bits, 4), nibbles);
        const __m128i first = TileCodesSse41(_mm_unpacklo_epi8(lo, hi), _mm_shuffle_epi8(banks, firstBanks));
        const __m128i second = TileCodesSse41(_mm_unpackhi_epi8(lo, hi), _mm_shuffle_epi8(banks, secondBanks));
        _mm_storeu_si128((__m128i *)dst, _mm_cvtepu8_epi16(first));
        _mm_storeu_si128((__m128i *)(dst + 8), _mm_unpackhi_epi8(first, zero));
        _mm_storeu_si128((__m128i *)(dst + 16), _mm_cvtepu8_epi16(second));
        _mm_storeu_si128((__m128i *)(dst + 24), _mm_unpackhi_epi8(second, zero));
    }
}

// --- Sprite tiles ---

// Merges the eight palette indexes of pixels (0: transparent) into the
// sprite line from dst on.
[[gnu::target("sse4.1"), gnu::always_inline]] static inline void MergeObjTileSse41(u64 pixels, __m128i drawnValue,
                                                                                   __m128i below, u16 *dst)
{
    if (pixels == 0)
        return;
    const __m128i index = _mm_cvtepu8_epi16(_mm_cvtsi64_si128((long long)pixels));
    const __m128i old = _mm_loadu_si128((const __m128i *)dst);
    const __m128i draw = _mm_andnot_si128(_mm_cmpeq_epi16(index, _mm_setzero_si128()), _mm_cmpgt_epi16(old, below));
    _mm_storeu_si128((__m128i *)dst, _mm_blendv_epi8(old, _mm_or_si128(drawnValue, index), draw));
}

// The first and last tile take their column masks outside the loop over
// the tiles between them.
[[gnu::target("sse4.1")]] static void MergeObjRowSse41(const u8 *idx, int c0, int c1, int shift, u32 value, u16 *line, u8 *window)
{
    const ObjRowTiles span = ObjRowSpan(c0, c1);
    if (value & kObjRowWindow)
    {
        MergeObjWindowSpan(idx, span, shift, window);
        return;
    }
    const __m128i drawnValue = _mm_set1_epi16((short)value);
    const __m128i below = _mm_set1_epi16((short)((value & kObjPrioBits) - 1));
    u16 *const dst = line + shift;
    u64 pixels;
    memcpy(&pixels, idx + span.first * 8, sizeof pixels);
    pixels &= span.head;
    if (span.first == span.last)
    {
        MergeObjTileSse41(pixels & span.tail, drawnValue, below, dst + span.first * 8);
        return;
    }
    MergeObjTileSse41(pixels, drawnValue, below, dst + span.first * 8);
    for (int t = span.first + 1; t < span.last; t++)
    {
        memcpy(&pixels, idx + t * 8, sizeof pixels);
        MergeObjTileSse41(pixels, drawnValue, below, dst + t * 8);
    }
    memcpy(&pixels, idx + span.last * 8, sizeof pixels);
    MergeObjTileSse41(pixels & span.tail, drawnValue, below, dst + span.last * 8);
}

// --- Kernels ---

// The whole line, compiled for this unit: the loops inlined into it are
// vectorised for it, and its kernels are called directly.
static void RenderLineSse41(Line *ln, int wideMask, u32 *out);
static ObjLine DrawObjsSse41(const Line &ln);

constexpr Kernels kSse41Kernels = {PC_RENDER_SSE41,
                                   RenderLineSse41,
                                   DrawObjsSse41,
                                   MergeObjRowSse41,
                                   RegularObjRowPlain<MergeObjRowSse41>,
                                   {AffineObjIndexes<false>, AffineObjIndexes<true>},
                                   {nullptr, nullptr},
                                   TextRowsSse41,
                                   false,
                                   BlendPixelsSse2,
                                   TopPixelsPlain,
                                   nullptr,
                                   nullptr};

[[gnu::flatten, gnu::target("sse4.1")]] static void RenderLineSse41(Line *ln, int wideMask, u32 *out)
{
    RenderLine<kSse41Kernels>(ln, wideMask, out);
}

[[gnu::flatten, gnu::noinline, gnu::target("sse4.1")]] static ObjLine DrawObjsSse41(const Line &ln)
{
    return DrawObjs<kSse41Kernels>(ln);
}

}   // namespace render

#endif
