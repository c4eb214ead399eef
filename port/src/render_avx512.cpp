// The AVX-512 unit of the software renderer: its text background tiles,
// sprite rows, merge and affine sprites, fused painting pass and output
// pixels, its kernels and the line compiled for AVX-512.
#include "render_sprites.h"

#if defined(__x86_64__) || defined(__i386__)

// The features the AVX-512 loops are compiled for.
#define PC_AVX512_TARGET "avx2,bmi,bmi2,avx512f,avx512bw,avx512vl,avx512dq,avx512vbmi"

// The AVX-512 sprite loops lie between these. (GCC's 512-bit intrinsics
// start from an undefined value that its own maybe-uninitialized warning
// then reports.)
#if defined(__clang__)
#define PC_AVX512_LOOPS_BEGIN
#define PC_AVX512_LOOPS_END
#else
#define PC_AVX512_LOOPS_BEGIN _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Wmaybe-uninitialized\"")
#define PC_AVX512_LOOPS_END _Pragma("GCC diagnostic pop")
#endif

namespace render {

// --- Text backgrounds ---

// Text tiles for the AVX-512 unit. The map row's 64 entries sit in two
// registers (a 256-wide map's 32 twice), so the entries from any column on
// are one permute whose indexes wrap by themselves. Each tile row goes into
// a quadword, where one bit shift per pixel picks its colour (the shifts
// reversed for a horizontal flip). The rows are gathered: on the processors
// measured, faster than loading them one by one. Covered tiles are decoded
// as well. (Operations whose plain forms start from an undefined register
// are written zero-masked with every lane on, and registers are never
// narrowed by casts: GCC 12 warns of reads of undefined values for both.)

// Word j: j, for widening bytes 0-31 and 32-63 to words.
alignas(64) static const u16 kWidenBytes[64] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15,
                                                16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31,
                                                32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47,
                                                48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63};

// Stores the 64 codes of eight tiles, a byte each, as words.
[[gnu::target(PC_AVX512_TARGET), gnu::always_inline]] static inline void StoreCodesAvx512(__m512i codes, u16 *dst)
{
    const __mmask64 lowBytes = 0x5555555555555555ull;
    _mm512_storeu_si512(dst, _mm512_maskz_permutexvar_epi8(lowBytes, _mm512_load_si512(kWidenBytes), codes));
    _mm512_storeu_si512(dst + 32, _mm512_maskz_permutexvar_epi8(lowBytes, _mm512_load_si512(kWidenBytes + 32), codes));
}

// The codes of eight 16-colour tile rows, a row in the low half of each
// quadword and its map entry in the high half.
[[gnu::target(PC_AVX512_TARGET), gnu::always_inline]] static inline void TextCodes4Avx512(__m512i rows, __mmask8 hflip,
                                                                                          u16 *dst)
{
    // The bit shifts of a row's pixels, left to right and reversed; the
    // shift that brings the entry's palette bank to a byte's high nibble.
    const __m512i forward = _mm512_set1_epi64(0x1C1814100C080400);
    const __m512i backward = _mm512_set1_epi64(0x0004080C1014181C);
    const __m512i bankShift = _mm512_set1_epi8(40);
    const __m512i nibbles = _mm512_set1_epi8(0x0F);
    const __m512i shifts = _mm512_mask_blend_epi64(hflip, forward, backward);
    // A pixel a byte, its colour in the low nibble; colour 0 is transparent.
    const __m512i pixels = _mm512_maskz_multishift_epi64_epi8(~0ull, shifts, rows);
    const __mmask64 opaque = _mm512_test_epi8_mask(pixels, nibbles);
    const __m512i banks = _mm512_maskz_multishift_epi64_epi8(opaque, bankShift, rows);
    StoreCodesAvx512(_mm512_ternarylogic_epi32(pixels, banks, nibbles, 0xE4), dst);   // nibbles ? pixels : banks
}

[[gnu::target(PC_AVX512_TARGET)]] static void TextRowsAvx512(const TextMapRow &map, int tx, int tiles, const u8 *open,
                                                             u16 *dst)
{
    (void)open;
    const __m512i left = _mm512_loadu_si512(map.half[0]), right = _mm512_loadu_si512(map.half[1]);
    const u8 *const vram = gPcVram;
    if (map.colors256)
    {
        // Eight tiles a step, their entries a quadword each.
        const __m512i base = _mm512_set1_epi64(map.charBase + map.rowOffset[0] * 2);
        const __m512i flippedBase = _mm512_set1_epi64(map.charBase + map.rowOffset[1] * 2);
        // The bit shifts of a row's pixels, left to right and reversed.
        const __m512i forward = _mm512_set1_epi64(0x3830282018100800);
        const __m512i backward = _mm512_set1_epi64(0x0008101820283038);
        __m512i column = _mm512_add_epi64(_mm512_set1_epi64(tx >> 3), _mm512_setr_epi64(0, 1, 2, 3, 4, 5, 6, 7));
        for (int t = 0; t < tiles; t += 8, column = _mm512_add_epi64(column, _mm512_set1_epi64(8)), dst += 64)
        {
            const __m512i entry = _mm512_maskz_permutex2var_epi16(0x11111111, left, column, right);
            const __m512i row = _mm512_maskz_slli_epi64(0xFF, _mm512_and_si512(entry, _mm512_set1_epi64(0x3FF)), 6);
            const __m512i addr = _mm512_mask_add_epi64(_mm512_add_epi64(row, base),
                                                       _mm512_test_epi64_mask(entry, _mm512_set1_epi64(0x800)), row, flippedBase);
            // Tile rows from 0x10000 on are transparent.
            const __m512i bytes = _mm512_mask_i64gather_epi64(
                _mm512_setzero_si512(), _mm512_cmplt_epu64_mask(addr, _mm512_set1_epi64(kObjTileBase)), addr, vram, 1);
            const __m512i shifts =
                _mm512_mask_blend_epi64(_mm512_test_epi64_mask(entry, _mm512_set1_epi64(0x400)), forward, backward);
            StoreCodesAvx512(_mm512_maskz_multishift_epi64_epi8(~0ull, shifts, bytes), dst);
        }
        return;
    }
    // Sixteen tiles a step, their entries a doubleword each, decoded eight
    // at a time (the line has room for the last eight's 64 columns).
    const __m512i base = _mm512_set1_epi32((int)(map.charBase + map.rowOffset[0]));
    const __m512i flippedBase = _mm512_set1_epi32((int)(map.charBase + map.rowOffset[1]));
    const __m512i firstRows = _mm512_setr_epi32(0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23);
    const __m512i secondRows = _mm512_setr_epi32(8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15, 31);
    __m512i column =
        _mm512_add_epi32(_mm512_set1_epi32(tx >> 3), _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15));
    for (int t = 0; t < tiles; t += 16, column = _mm512_add_epi32(column, _mm512_set1_epi32(16)), dst += 128)
    {
        const __m512i entry = _mm512_maskz_permutex2var_epi16(0x55555555, left, column, right);
        const __m512i row = _mm512_maskz_slli_epi32(0xFFFF, _mm512_and_si512(entry, _mm512_set1_epi32(0x3FF)), 5);
        const __m512i addr = _mm512_mask_add_epi32(_mm512_add_epi32(row, base),
                                                   _mm512_test_epi32_mask(entry, _mm512_set1_epi32(0x800)), row, flippedBase);
        // Tile rows from 0x10000 on are transparent.
        const __m512i bits = _mm512_mask_i32gather_epi32(
            _mm512_setzero_si512(), _mm512_cmplt_epu32_mask(addr, _mm512_set1_epi32((int)kObjTileBase)), addr, vram, 1);
        const __mmask16 hflip = _mm512_test_epi32_mask(entry, _mm512_set1_epi32(0x400));
        TextCodes4Avx512(_mm512_permutex2var_epi32(bits, firstRows, entry), (__mmask8)hflip, dst);
        if (t + 8 < tiles)
            TextCodes4Avx512(_mm512_permutex2var_epi32(bits, secondRows, entry), (__mmask8)(hflip >> 8), dst + 64);
    }
}

// --- Sprite tiles ---

PC_AVX512_LOOPS_BEGIN
// Merges box columns c0..c1-1 of a sprite row 32 at a time: the columns of
// each step inside them and opaque form the mask of the merge.
[[gnu::target(PC_AVX512_TARGET)]] static void MergeObjRowAvx512(const u8 *idx, int c0, int c1, int shift, u32 value, u16 *line, u8 *window)
{
    if (value & kObjRowWindow)
    {
        const __m512i one = _mm512_set1_epi8(1);
        for (int c = c0; c < c1; c += 64)
        {
            const __mmask64 inside = _bzhi_u64(~0ull, (u32)(c1 - c));
            const __m512i bytes = _mm512_maskz_loadu_epi8(inside, idx + c);
            _mm512_mask_storeu_epi8(window + shift + c, _mm512_test_epi8_mask(bytes, bytes), one);
        }
        return;
    }
    const __m512i drawnValue = _mm512_set1_epi16((short)value);
    const __m512i below = _mm512_set1_epi16((short)((value & kObjPrioBits) - 1));
    for (int c = c0; c < c1; c += 32)
    {
        const __mmask32 inside = _bzhi_u32(~0u, (u32)(c1 - c));
        const __m256i bytes = _mm256_maskz_loadu_epi8(inside, idx + c);
        const __mmask32 opaque = _mm256_test_epi8_mask(bytes, bytes);
        if (opaque == 0)
            continue;
        u16 *const dst = line + shift + c;
        const __m512i old = _mm512_maskz_loadu_epi16(opaque, dst);
        const __mmask32 draw = _mm512_mask_cmpgt_epi16_mask(opaque, old, below);
        _mm512_mask_storeu_epi16(dst, draw, _mm512_or_si512(drawnValue, _mm512_cvtepu8_epi16(bytes)));
    }
}
PC_AVX512_LOOPS_END

// --- Sprites ---

PC_AVX512_LOOPS_BEGIN
// The tile rows of the entry's box tiles t0..t1 (at most eight), a palette
// index a byte, box column t0 * 8 first; those beyond t1 cleared. 256-colour
// rows are gathered from video memory; 16-colour rows are picked out of
// their tiles loaded whole (gathered where tile numbers wrap), their nibbles
// spread to bytes by a multishift whose byte order also mirrors a flipped
// row.
[[gnu::target(PC_AVX512_TARGET), gnu::always_inline]] static inline __m512i ObjTileRowsAvx512(const ObjEntry &e, u32 rowTile,
                                                                                              u32 rowInTile)
{
    const __mmask8 tiles = (__mmask8)_bzhi_u32(0xFF, (u32)(e.t1 - e.t0 + 1));
    const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    // With a horizontal flip, box tile t shows texel tile tiles - 1 - t
    // mirrored.
    if (e.colors256)
    {
        const __m256i step = e.hflip ? _mm256_sub_epi32(_mm256_setzero_si256(), _mm256_add_epi32(lane, lane))
                                     : _mm256_add_epi32(lane, lane);
        const __m256i tile = _mm256_and_si256(_mm256_add_epi32(_mm256_set1_epi32((int)rowTile + e.texelT0 * 2), step),
                                              _mm256_set1_epi32(1023));
        __m256i addr = _mm256_add_epi32(_mm256_slli_epi32(tile, 5), _mm256_set1_epi32((int)(kObjTileBase + rowInTile * 8)));
        // The lower rows of tile 1023 wrap to the start of video memory.
        addr = _mm256_min_epu32(addr, _mm256_sub_epi32(addr, _mm256_set1_epi32(PC_VRAM_SIZE)));
        const __m512i rows = _mm512_mask_i32gather_epi64(_mm512_setzero_si512(), tiles, addr, gPcVram, 1);
        if (!e.hflip)
            return rows;
        const __m512i reverse = _mm512_set4_epi32(0x08090A0B, 0x0C0D0E0F, 0x00010203, 0x04050607);
        return _mm512_shuffle_epi8(rows, reverse);
    }
    // Each tile's row in the low half of its 64-bit lane.
    __m512i rows;
    const int n = e.t1 - e.t0 + 1;
    const u32 texel0 = rowTile + (u32)e.texelT0;
    const u32 lowest = (e.hflip ? texel0 - (u32)(n - 1) : texel0) & 1023;
    const int loaded = n <= 4 ? 4 : 8;
    if (lowest + (u32)loaded <= 1024)
    {
        // The tiles lie one after the other: the four or eight from the
        // lowest are loaded whole and their rows picked out by a permute,
        // tile j's at 32-bit word 8 j + rowInTile.
        const u8 *const from = &gPcVram[kObjTileBase + lowest * 32];
        const __m256i tileOf = e.hflip ? _mm256_sub_epi32(_mm256_set1_epi32(n - 1), lane) : lane;
        const __m512i word =
            _mm512_cvtepu32_epi64(_mm256_add_epi32(_mm256_slli_epi32(tileOf, 3), _mm256_set1_epi32((int)rowInTile)));
        const __mmask16 lanes = (__mmask16)_pdep_u32(tiles, 0x5555);
        const __m512i a = _mm512_loadu_si512(from), b = _mm512_loadu_si512(from + 64);
        if (loaded == 4)
        {
            rows = _mm512_maskz_permutex2var_epi32(lanes, a, word, b);
        }
        else
        {
            // The permute reads words 0-31 of either pair.
            const __mmask16 low = _mm512_mask_cmplt_epu32_mask(lanes, word, _mm512_set1_epi32(32));
            const __m512i c = _mm512_loadu_si512(from + 128), d = _mm512_loadu_si512(from + 192);
            rows = _mm512_or_si512(_mm512_maskz_permutex2var_epi32(low, a, word, b),
                                   _mm512_maskz_permutex2var_epi32((__mmask16)(lanes & ~low), c, word, d));
        }
    }
    else
    {
        // Tile numbers wrap from 1023 to 0.
        const __m256i texel = e.hflip ? _mm256_sub_epi32(_mm256_set1_epi32((int)texel0), lane)
                                      : _mm256_add_epi32(_mm256_set1_epi32((int)texel0), lane);
        const __m256i offset = _mm256_add_epi32(_mm256_slli_epi32(_mm256_and_si256(texel, _mm256_set1_epi32(1023)), 5),
                                                _mm256_set1_epi32((int)rowInTile * 4));
        rows = _mm512_cvtepu32_epi64(
            _mm256_mmask_i32gather_epi32(_mm256_setzero_si256(), tiles, offset, &gPcVram[kObjTileBase], 1));
    }
    // Byte k of each tile takes bits 4k..4k+7 of its row (bits 28-4k
    // mirrored), then the low nibble of them.
    const __m512i spread = e.hflip ? _mm512_set1_epi64(0x0004080C1014181Cll) : _mm512_set1_epi64(0x1C1814100C080400ll);
    return _mm512_and_si512(_mm512_multishift_epi64_epi8(spread, rows), _mm512_set1_epi8(0x0F));
}

// Merges the palette indexes of 64 columns, a byte each, into the sprite
// line from line on where drawn has their bit (opaque columns to draw), 32
// columns a step; for a sprite-window row sets their window flags instead.
[[gnu::target(PC_AVX512_TARGET), gnu::always_inline]] static inline void MergeObjBytesAvx512(__m512i idx, u64 drawn, const ObjEntry &e,
                                                                                             u16 *line, u8 *window)
{
    if (e.value & kObjRowWindow)
    {
        _mm512_mask_storeu_epi8(window, drawn, _mm512_set1_epi8(1));
        return;
    }
    const __m512i drawnValue = _mm512_set1_epi16((short)e.drawnValue);
    const __m512i below = _mm512_set1_epi16((short)e.belowValue);
    for (int half = 0; half < 2; half++)
    {
        const __mmask32 m = (__mmask32)(drawn >> (half * 32));
        if (m == 0)
            continue;
        u16 *const dst = line + half * 32;
        const __m256i bytes = half ? _mm512_extracti64x4_epi64(idx, 1) : _mm512_castsi512_si256(idx);
        const __m512i old = _mm512_maskz_loadu_epi16(m, dst);
        const __mmask32 draw = _mm512_mask_cmpgt_epi16_mask(m, old, below);
        _mm512_mask_storeu_epi16(dst, draw, _mm512_or_si512(drawnValue, _mm512_cvtepu8_epi16(bytes)));
    }
}

// A regular sprite's row: its tile rows decoded, each run's columns merged
// where they are opaque.
[[gnu::target(PC_AVX512_TARGET)]] static void RegularObjRowAvx512(const ObjEntry &e, u32 rowTile, u32 rowInTile, u16 *line, u8 *window)
{
    const __m512i idx = ObjTileRowsAvx512(e, rowTile, rowInTile);
    const __mmask64 opaque = _mm512_test_epi8_mask(idx, idx);
    if (opaque == 0)
        return;
    const int first = e.t0 * 8;
    for (int r = 0; r < 2; r++)
    {
        if (e.c0[r] >= e.c1[r])
            continue;
        // Box column first + k is bit k; the run's columns lie within 64 of it.
        const u64 run = _bzhi_u64(~0ull, (u32)(e.c1[r] - first)) & (~0ull << (e.c0[r] - first));
        const u64 drawn = opaque & run;
        if (drawn != 0)
            MergeObjBytesAvx512(idx, drawn, e, line + e.shift[r] + first, window + e.shift[r] + first);
    }
}
PC_AVX512_LOOPS_END

PC_AVX512_LOOPS_BEGIN
// The byte offsets in a sprite held in registers of the texels of 32
// columns at 16-bit coordinates (u, v), and whether each is the high nibble
// of its byte.
template <bool kColors256>
[[gnu::target(PC_AVX512_TARGET), gnu::always_inline]] static inline __m512i AffineTexelOffsets(__m512i u, __m512i v, __m512i widthMask,
                                                                                               __m512i heightMask, __m128i rowShift,
                                                                                               __mmask32 *odd)
{
    const __m512i seven = _mm512_set1_epi16(7), tileBits = _mm512_set1_epi16(~7);
    const __m512i x = _mm512_and_si512(_mm512_srli_epi16(u, 8), widthMask);
    const __m512i y = _mm512_and_si512(_mm512_srli_epi16(v, 8), heightMask);
    const __m512i rowPart = _mm512_add_epi16(_mm512_sll_epi16(_mm512_and_si512(y, tileBits), rowShift),
                                             _mm512_slli_epi16(_mm512_and_si512(y, seven), kColors256 ? 3 : 2));
    const __m512i colPart =
        kColors256 ? _mm512_add_epi16(_mm512_slli_epi16(_mm512_and_si512(x, tileBits), 3), _mm512_and_si512(x, seven))
                   : _mm512_add_epi16(_mm512_slli_epi16(_mm512_and_si512(x, tileBits), 2),
                                      _mm512_srli_epi16(_mm512_and_si512(x, seven), 1));
    *odd = _mm512_test_epi16_mask(x, _mm512_set1_epi16(1));
    return _mm512_add_epi16(rowPart, colPart);
}

// Draws box columns from..to-1 of an affine sprite's box row, box column 0
// at line and window, its texels looked up in registers that hold the whole
// sprite (kPairs pairs of 64 bytes, its tile rows one after the other) and
// merged 64 columns a step. The coordinates are kept in 16 bits: only
// their bits below the sprite's size are used, and those wrap alike.
template <bool kColors256, int kPairs>
[[gnu::target(PC_AVX512_TARGET)]] static void AffineObjRowInRegsAvx512(const ObjEntry &e, int row, int from, int to,
                                                                       const __m512i *texels, u16 *line, u8 *window)
{
    alignas(64) static constexpr u16 kLane[32] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15,
                                                  16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31};
    const int dx = from - e.boxW / 2, dy = row - e.boxH / 2;
    const s32 pa = e.pa, pc = e.pc;
    const s32 u = pa * dx + e.pb * dy + (e.width / 2) * 256;
    const s32 v = pc * dx + e.pd * dy + (e.height / 2) * 256;
    const __m512i lane = _mm512_load_si512(kLane);
    __m512i uv = _mm512_add_epi16(_mm512_set1_epi16((short)u), _mm512_mullo_epi16(lane, _mm512_set1_epi16((short)pa)));
    __m512i vv = _mm512_add_epi16(_mm512_set1_epi16((short)v), _mm512_mullo_epi16(lane, _mm512_set1_epi16((short)pc)));
    const __m512i stepU = _mm512_set1_epi16((short)(pa * 32)), stepV = _mm512_set1_epi16((short)(pc * 32));
    const __m512i widthMask = _mm512_set1_epi16((short)(e.width - 1)), heightMask = _mm512_set1_epi16((short)(e.height - 1));
    // Byte of texel (x, y): tile row y >> 3 is (width / 8) tiles of 32 or 64
    // bytes, that is y & ~7 times width / 2 or width.
    const __m128i rowShift = _mm_cvtsi32_si128(__builtin_ctz((unsigned)e.width) - (kColors256 ? 0 : 1));
    for (int c = from; c < to; c += 64)
    {
        __mmask32 odd0, odd1;
        const __m512i off0 = AffineTexelOffsets<kColors256>(uv, vv, widthMask, heightMask, rowShift, &odd0);
        uv = _mm512_add_epi16(uv, stepU);
        vv = _mm512_add_epi16(vv, stepV);
        const __m512i off1 = AffineTexelOffsets<kColors256>(uv, vv, widthMask, heightMask, rowShift, &odd1);
        uv = _mm512_add_epi16(uv, stepU);
        vv = _mm512_add_epi16(vv, stepV);
        const __m512i index =
            _mm512_inserti64x4(_mm512_castsi256_si512(_mm512_cvtepi16_epi8(off0)), _mm512_cvtepi16_epi8(off1), 1);
        // Bits 0-6 pick a byte of a pair, bits 7 and 8 the pair.
        __m512i bytes = _mm512_permutex2var_epi8(texels[0], index, texels[1]);
        if (kPairs > 1)
        {
            const __mmask64 bit7 = _mm512_kunpackd(_mm512_test_epi16_mask(off1, _mm512_set1_epi16(0x80)),
                                                   _mm512_test_epi16_mask(off0, _mm512_set1_epi16(0x80)));
            bytes = _mm512_mask_blend_epi8(bit7, bytes, _mm512_permutex2var_epi8(texels[2], index, texels[3]));
            if (kPairs > 2)
            {
                const __mmask64 bit8 = _mm512_kunpackd(_mm512_test_epi16_mask(off1, _mm512_set1_epi16(0x100)),
                                                       _mm512_test_epi16_mask(off0, _mm512_set1_epi16(0x100)));
                const __m512i high = _mm512_mask_blend_epi8(bit7, _mm512_permutex2var_epi8(texels[4], index, texels[5]),
                                                            _mm512_permutex2var_epi8(texels[6], index, texels[7]));
                bytes = _mm512_mask_blend_epi8(bit8, bytes, high);
            }
        }
        if (!kColors256)
        {
            const __m512i nibbles = _mm512_set1_epi8(0x0F);
            bytes = _mm512_mask_blend_epi8(_mm512_kunpackd(odd1, odd0), _mm512_and_si512(bytes, nibbles),
                                           _mm512_and_si512(_mm512_srli_epi16(bytes, 4), nibbles));
        }
        const u64 drawn = _mm512_mask_test_epi8_mask(_bzhi_u64(~0ull, (u32)(to - c)), bytes, bytes);
        if (drawn != 0)
            MergeObjBytesAvx512(bytes, drawn, e, line + c, window + c);
    }
}

// Draws box columns from..to-1 of an affine sprite's box row, box column 0
// at line and window, 64 columns a step. A larger sprite's texels come
// sixteen at a time: the texel coordinates of sixteen columns, the aligned
// words holding their texels gathered from video memory (columns beyond to
// are not read).
template <bool kColors256>
[[gnu::target(PC_AVX512_TARGET), gnu::noinline]] static void AffineObjRowAvx512(const ObjEntry &e, u32 rowStride, int row, int from, int to, u16 *line,
                                                                                u8 *window)
{
    // A sprite of at most 512 bytes whose tile rows follow each other is
    // held in registers.
    const int bytes = e.width * e.height / (kColors256 ? 1 : 2);
    const bool rowsFollow = e.height == 8 || rowStride == (u32)(e.width / 8) * (kColors256 ? 2 : 1);
    if (bytes <= 512 && rowsFollow && e.tile + (u32)(bytes / 32) <= 1024)
    {
        const u8 *const src = &gPcVram[kObjTileBase + e.tile * 32];
        __m512i texels[8];
        texels[0] = _mm512_maskz_loadu_epi8(_bzhi_u64(~0ull, (u32)std::min(bytes, 64)), src);
        for (int k = 1; k < 8; k++)
            texels[k] = k * 64 < bytes ? _mm512_loadu_si512(src + k * 64) : _mm512_setzero_si512();
        if (bytes <= 128)
            AffineObjRowInRegsAvx512<kColors256, 1>(e, row, from, to, texels, line, window);
        else if (bytes <= 256)
            AffineObjRowInRegsAvx512<kColors256, 2>(e, row, from, to, texels, line, window);
        else
            AffineObjRowInRegsAvx512<kColors256, 4>(e, row, from, to, texels, line, window);
        return;
    }
    const int dx = from - e.boxW / 2, dy = row - e.boxH / 2;
    const s32 pa = e.pa, pc = e.pc;
    const s32 u = pa * dx + e.pb * dy + (e.width / 2) * 256;
    const s32 v = pc * dx + e.pd * dy + (e.height / 2) * 256;
    const __m512i lane = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    __m512i uv = _mm512_add_epi32(_mm512_set1_epi32(u), _mm512_mullo_epi32(lane, _mm512_set1_epi32(pa)));
    __m512i vv = _mm512_add_epi32(_mm512_set1_epi32(v), _mm512_mullo_epi32(lane, _mm512_set1_epi32(pc)));
    const __m512i stepU = _mm512_set1_epi32(pa * 16), stepV = _mm512_set1_epi32(pc * 16);
    const __m512i widthMask = _mm512_set1_epi32(e.width - 1), heightMask = _mm512_set1_epi32(e.height - 1);
    // Tile rows are a power of two of tiles apart.
    const __m128i strideShift = _mm_cvtsi32_si128(__builtin_ctz(rowStride));
    const __m512i first = _mm512_set1_epi32((int)e.tile), tileMask = _mm512_set1_epi32(1023);
    const __m512i objBase = _mm512_set1_epi32((int)kObjTileBase), seven = _mm512_set1_epi32(7);
    for (int c = from; c < to; c += 64)
    {
        __m512i bytes = _mm512_setzero_si512();
        for (int k = 0; k < 4 && c + 16 * k < to; k++)
        {
            const __mmask16 lanes = (__mmask16)_bzhi_u32(0xFFFF, (u32)std::min(to - c - 16 * k, 16));
            const __m512i x = _mm512_and_si512(_mm512_srai_epi32(uv, 8), widthMask);
            const __m512i y = _mm512_and_si512(_mm512_srai_epi32(vv, 8), heightMask);
            __m512i tile = _mm512_add_epi32(first, _mm512_sll_epi32(_mm512_srli_epi32(y, 3), strideShift));
            __m512i word, shift;
            if (kColors256)
            {
                // Texel x & 7 of the row is byte x & 3 of the row's word x & 4.
                tile = _mm512_and_si512(_mm512_add_epi32(tile, _mm512_slli_epi32(_mm512_srli_epi32(x, 3), 1)), tileMask);
                word = _mm512_add_epi32(_mm512_add_epi32(objBase, _mm512_slli_epi32(tile, 5)),
                                        _mm512_add_epi32(_mm512_slli_epi32(_mm512_and_si512(y, seven), 3),
                                                         _mm512_and_si512(x, _mm512_set1_epi32(4))));
                // The rows of tile 1023 beyond the end of video memory wrap to its start.
                word = _mm512_min_epu32(word, _mm512_sub_epi32(word, _mm512_set1_epi32(PC_VRAM_SIZE)));
                shift = _mm512_slli_epi32(_mm512_and_si512(x, _mm512_set1_epi32(3)), 3);
            }
            else
            {
                // Texel x & 7 of the row is nibble x & 7 of its word.
                tile = _mm512_and_si512(_mm512_add_epi32(tile, _mm512_srli_epi32(x, 3)), tileMask);
                word = _mm512_add_epi32(_mm512_add_epi32(objBase, _mm512_slli_epi32(tile, 5)),
                                        _mm512_slli_epi32(_mm512_and_si512(y, seven), 2));
                shift = _mm512_slli_epi32(_mm512_and_si512(x, seven), 2);
            }
            const __m512i words = _mm512_mask_i32gather_epi32(_mm512_setzero_si512(), lanes, word, gPcVram, 1);
            const __m512i index = _mm512_and_si512(_mm512_srlv_epi32(words, shift), _mm512_set1_epi32(kColors256 ? 0xFF : 0x0F));
            bytes = _mm512_mask_blend_epi32((__mmask16)(0xF << (4 * k)), bytes,
                                            _mm512_broadcast_i32x4(_mm512_cvtepi32_epi8(index)));
            uv = _mm512_add_epi32(uv, stepU);
            vv = _mm512_add_epi32(vv, stepV);
        }
        const u64 drawn = _mm512_mask_test_epi8_mask(_bzhi_u64(~0ull, (u32)(to - c)), bytes, bytes);
        if (drawn != 0)
            MergeObjBytesAvx512(bytes, drawn, e, line + c, window + c);
    }
}
PC_AVX512_LOOPS_END

// --- Composition ---

// 32 columns from col on, those of mask live: the backgrounds from back to
// front, then the sprite line where the columns lie in its span, in
// registers; each shown code moves the topmost so far into second place.
// Choices are mask registers and masked moves. objCol holds each column's
// distance from the start of the sprite span (as u16: below it wraps to
// beyond it), objSpan the span's width.
template <int kCount, unsigned kVariant>
[[gnu::target(PC_AVX512_TARGET), gnu::always_inline]] static inline void PaintStepAvx512(const u16 *const *codes, const __m512i *depth,
                                                                                         const __m512i *layer, int col, __mmask32 live,
                                                                                         __m512i objCol, __m512i objSpan)
{
    constexpr bool kSecond = (kVariant & kPaintSecond) != 0, kWindowed = (kVariant & kPaintWindowed) != 0;
    constexpr bool kObjs = (kVariant & kPaintObjs) != 0, kDepth = (kVariant & kPaintDepth) != 0;
    const __m512i backdrop = _mm512_set1_epi16((short)kBackdropDepth);
    __m512i top = _mm512_setzero_si512(), topDepth = backdrop;
    __m512i second = top, secondDepth = backdrop;
    __m512i allowed = _mm512_setzero_si512();
    if (kWindowed)
        allowed = _mm512_maskz_loadu_epi16(live, sWindowMask + col);
    for (int k = kCount - 1; k >= 0; k--)
    {
        // (Background lines reach 64 columns beyond the line.)
        const __m512i code = _mm512_loadu_si512(codes[k] + col);
        const __mmask32 shown = kWindowed ? _mm512_mask_test_epi16_mask(_mm512_test_epi16_mask(allowed, layer[k]), code, code)
                                          : _mm512_test_epi16_mask(code, code);
        if (k == kCount - 1)
        {
            // The backmost: nothing in front of the backdrop yet.
            top = _mm512_maskz_mov_epi16(shown, code);
            topDepth = _mm512_mask_mov_epi16(backdrop, shown, depth[k]);
            continue;
        }
        if (kSecond)
        {
            second = _mm512_mask_mov_epi16(second, shown, top);
            secondDepth = _mm512_mask_mov_epi16(secondDepth, shown, topDepth);
        }
        top = _mm512_mask_mov_epi16(top, shown, code);
        topDepth = _mm512_mask_mov_epi16(topDepth, shown, depth[k]);
    }
    // (The constants are set up outside the branch, so that they are kept
    // in registers across the loop.)
    const __m512i codeBits = _mm512_set1_epi16(511), prioBits = _mm512_set1_epi16(0x1800);
    const __m512i semiBit = _mm512_set1_epi16(kSemiTransparent), objLayer = _mm512_set1_epi16(kLayerObj);
    const __mmask32 objs = kObjs ? _mm512_mask_cmplt_epu16_mask(live, objCol, objSpan) : 0;
    if (kObjs && objs != 0)
    {
        // A sprite is in front of backgrounds of its own priority.
        const __m512i obj = _mm512_maskz_loadu_epi16(objs, sObjLine + col);
        __mmask32 shown = _mm512_mask_test_epi16_mask(objs, obj, codeBits);
        if (kWindowed)
            shown = _mm512_mask_test_epi16_mask(shown, allowed, objLayer);
        const __m512i code = _mm512_and_si512(obj, codeBits);
        // (obj >> 1 & 0x1800) | kLayerObj, then | (obj >> 5 & kSemiTransparent)
        const __m512i prio = _mm512_ternarylogic_epi64(_mm512_srli_epi16(obj, 1), prioBits, objLayer, 0xEA);
        const __m512i objDepth = _mm512_ternarylogic_epi64(_mm512_srli_epi16(obj, 5), semiBit, prio, 0xEA);
        const __mmask32 front = _mm512_mask_cmplt_epu16_mask(shown, objDepth, topDepth);
        if (kSecond)
        {
            // (Both comparisons at once: behind the topmost, in front of the second.)
            const __mmask32 behind = _mm512_mask_cmplt_epu16_mask(shown, objDepth, secondDepth) & ~front;
            second = _mm512_mask_mov_epi16(second, behind, code);
            secondDepth = _mm512_mask_mov_epi16(secondDepth, behind, objDepth);
            second = _mm512_mask_mov_epi16(second, front, top);
            secondDepth = _mm512_mask_mov_epi16(secondDepth, front, topDepth);
        }
        top = _mm512_mask_mov_epi16(top, front, code);
        topDepth = _mm512_mask_mov_epi16(topDepth, front, objDepth);
    }
    _mm512_mask_storeu_epi16(sTopCode + col, live, top);
    if (kDepth)
        _mm512_mask_storeu_epi16(sTopDepth + col, live, topDepth);
    if (kSecond)
    {
        _mm512_mask_storeu_epi16(sSecondCode + col, live, second);
        _mm512_mask_storeu_epi16(sSecondDepth + col, live, secondDepth);
    }
}

template <int kCount, unsigned kVariant>
[[gnu::target(PC_AVX512_TARGET)]] static void PaintStretchAvx512(const BgLayers &layers, int lo, int hi, int objLo, int objHi)
{
    const u16 *codes[kCount > 0 ? kCount : 1] = {};
    __m512i depth[kCount > 0 ? kCount : 1], layer[kCount > 0 ? kCount : 1];
    for (int k = 0; k < kCount; k++)
    {
        codes[k] = layers.codes[k];
        depth[k] = _mm512_set1_epi16((short)layers.depth[k]);
        layer[k] = _mm512_set1_epi16((short)(layers.depth[k] & kAllLayers));
    }
    const __m512i iota = _mm512_set_epi16(31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9,
                                          8, 7, 6, 5, 4, 3, 2, 1, 0);
    const __m512i step = _mm512_set1_epi16(32);
    const __m512i objSpan = _mm512_set1_epi16((short)std::max(0, objHi - objLo));
    __m512i objCol = _mm512_add_epi16(iota, _mm512_set1_epi16((short)(lo - objLo)));
    int col = lo;
    for (; col + 32 <= hi; col += 32)
    {
        PaintStepAvx512<kCount, kVariant>(codes, depth, layer, col, ~(__mmask32)0, objCol, objSpan);
        objCol = _mm512_add_epi16(objCol, step);
    }
    if (col < hi)
        PaintStepAvx512<kCount, kVariant>(codes, depth, layer, col, (__mmask32)((1u << (hi - col)) - 1), objCol, objSpan);
}

template <unsigned kVariant>
[[gnu::target(PC_AVX512_TARGET)]] static void PaintStretchAvx512(const BgLayers &layers, int lo, int hi, int objLo, int objHi)
{
    switch (layers.count)
    {
    case 0:
        PaintStretchAvx512<0, kVariant>(layers, lo, hi, objLo, objHi);
        break;
    case 1:
        PaintStretchAvx512<1, kVariant>(layers, lo, hi, objLo, objHi);
        break;
    case 2:
        PaintStretchAvx512<2, kVariant>(layers, lo, hi, objLo, objHi);
        break;
    case 3:
        PaintStretchAvx512<3, kVariant>(layers, lo, hi, objLo, objHi);
        break;
    case 4:
        PaintStretchAvx512<4, kVariant>(layers, lo, hi, objLo, objHi);
        break;
    }
}

template <unsigned... kVariants>
static constexpr void (*kPaintStretchesAvx512[])(const BgLayers &, int, int, int, int) = {PaintStretchAvx512<kVariants>...};

[[gnu::target(PC_AVX512_TARGET)]] static void PaintStretchAvx512(const BgLayers &layers, int lo, int hi, int objLo, int objHi,
                                                                 unsigned variant)
{
    kPaintStretchesAvx512<0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15>[variant & 15](layers, lo, hi, objLo, objHi);
}

// --- AVX-512 output ---

// (The forms with a mask that chooses every lane: those without one leave
// this compiler warning of an undefined value where they are inlined.)
constexpr u64 kAllLanes = ~0ull;

// The colours of 32 codes. The 15-bit palette is sixteen registers of 32
// colours (read from memory, where they stay in the first level cache); a
// pair of them answers all codes with the same bits 6-8 in one permute
// (which reads bits 0-5), and those three bits choose among the eight
// answers.
[[gnu::target(PC_AVX512_TARGET), gnu::always_inline]] static inline __m512i PaletteColors32(const __m512i *palette, __m512i codes)
{
    const __mmask32 bit6 = _mm512_test_epi16_mask(codes, _mm512_set1_epi16(0x40));
    const __mmask32 bit7 = _mm512_test_epi16_mask(codes, _mm512_set1_epi16(0x80));
    const __mmask32 bit8 = _mm512_test_epi16_mask(codes, _mm512_set1_epi16(0x100));
    __m512i c[8];
    for (int i = 0; i < 8; i++)
        c[i] = _mm512_permutex2var_epi16(palette[2 * i], codes, palette[2 * i + 1]);
    for (int i = 0; i < 8; i += 2)
        c[i] = _mm512_mask_blend_epi16(bit6, c[i], c[i + 1]);
    c[0] = _mm512_mask_blend_epi16(bit7, c[0], c[2]);
    c[4] = _mm512_mask_blend_epi16(bit7, c[4], c[6]);
    return _mm512_mask_blend_epi16(bit8, c[0], c[4]);
}

// Colours 16 x half .. 16 x half + 15 of 32, one in the low half of each
// 32-bit lane, all ones in the high half.
[[gnu::target(PC_AVX512_TARGET), gnu::always_inline]] static inline __m512i WidenColors(__m512i colors, int half)
{
    const __m512i index = _mm512_or_si512(_mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15),
                                          _mm512_set1_epi32((32 << 16) | (16 * half)));
    return _mm512_permutex2var_epi16(colors, index, _mm512_set1_epi32(-1));
}

// The output pixels of widened colours: each channel's five bits picked
// twice, into the top five bits of its byte and (its top three) into the
// low three; the ones above the colour make the opaque top byte.
[[gnu::target(PC_AVX512_TARGET), gnu::always_inline]] static inline __m512i WidenedColorPixels(__m512i wide)
{
    const __m512i high = _mm512_maskz_multishift_epi64_epi8(kAllLanes, _mm512_set1_epi64(0x3827221D1807023DLL), wide);
    const __m512i low = _mm512_maskz_multishift_epi64_epi8(kAllLanes, _mm512_set1_epi64(0x382C2722180C0702LL), wide);
    return _mm512_ternarylogic_epi32(high, low, _mm512_set1_epi8((char)0xF8), 0xE4);
}

// The output pixels of 32 columns from col on, the columns of live only.
template <bool kAll>
[[gnu::target(PC_AVX512_TARGET), gnu::always_inline]] static inline void StorePixels32(u32 *out, __m512i lo, __m512i hi, __mmask32 live)
{
    if (kAll)
    {
        _mm512_storeu_si512((void *)out, lo);
        _mm512_storeu_si512((void *)(out + 16), hi);
    }
    else
    {
        _mm512_mask_storeu_epi32((void *)out, (__mmask16)live, lo);
        _mm512_mask_storeu_epi32((void *)(out + 16), (__mmask16)(live >> 16), hi);
    }
}

template <bool kAll>
[[gnu::target(PC_AVX512_TARGET), gnu::always_inline]] static inline __m512i LoadCodes32(const u16 *codes, __mmask32 live)
{
    return kAll ? _mm512_loadu_si512((const void *)codes) : _mm512_maskz_loadu_epi16(live, (const void *)codes);
}

template <bool kAll>
[[gnu::target(PC_AVX512_TARGET), gnu::always_inline]] static inline void TopPixels32(int col, __m512i colors, __mmask32 live, u32 *out)
{
    StorePixels32<kAll>(&out[col], WidenedColorPixels(WidenColors(colors, 0)), WidenedColorPixels(WidenColors(colors, 1)), live);
}

// 32 columns a step, the last step masked.
[[gnu::target(PC_AVX512_TARGET)]] static void TopPixelsAvx512(int lo, int hi, u32 *out)
{
    const __m512i *const palette = (const __m512i *)sPalette;
    int col = lo;
    for (; col + 32 <= hi; col += 32)
        TopPixels32<true>(col, PaletteColors32(palette, LoadCodes32<true>(&sTopCode[col], ~0u)), ~0u, out);
    if (col < hi)
    {
        const __mmask32 live = (__mmask32)((1u << (hi - col)) - 1);
        TopPixels32<false>(col, PaletteColors32(palette, LoadCodes32<false>(&sTopCode[col], live)), live, out);
    }
}

namespace {

// The per-line values of the AVX-512 blending loop.
struct BlendAvx512
{
    u16 firstTargets, secondTargets, windowed, alphaSelected;
    u16 eva, evb;
};

}   // namespace

// The alpha blend of 32 colours over 32 others, each channel in 16-bit
// lanes where it lies in the colour (green's products fit below bit 16).
[[gnu::target(PC_AVX512_TARGET), gnu::always_inline]] static inline __m512i BlendColors32(__m512i top, __m512i second, __m512i eva, __m512i evb)
{
    const __m512i red = _mm512_set1_epi16(31), green = _mm512_set1_epi16(0x3E0);
    const __m512i r = _mm512_add_epi16(_mm512_mullo_epi16(_mm512_and_si512(top, red), eva), _mm512_mullo_epi16(_mm512_and_si512(second, red), evb));
    const __m512i g = _mm512_add_epi16(_mm512_mullo_epi16(_mm512_and_si512(top, green), eva), _mm512_mullo_epi16(_mm512_and_si512(second, green), evb));
    const __m512i b = _mm512_add_epi16(_mm512_mullo_epi16(_mm512_srli_epi16(top, 10), eva), _mm512_mullo_epi16(_mm512_srli_epi16(second, 10), evb));
    return _mm512_ternarylogic_epi32(_mm512_min_epu16(_mm512_srli_epi16(r, 4), red),
                                     _mm512_slli_epi16(_mm512_min_epu16(_mm512_srli_epi16(g, 9), red), 5),
                                     _mm512_slli_epi16(_mm512_min_epu16(_mm512_srli_epi16(b, 4), red), 10), 0xFE);
}

// 32 columns from col on: which blend, then their pixels.
template <bool kAll>
[[gnu::target(PC_AVX512_TARGET), gnu::always_inline]] static inline void BlendPixels32(const BlendAvx512 &b, const __m512i *palette, int col,
                                                                                       __mmask32 live, u32 *out)
{
    const __m512i depth = LoadCodes32<kAll>(&sTopDepth[col], live);
    const __m512i secondDepth = LoadCodes32<kAll>(&sSecondDepth[col], live);
    __mmask32 chosen = 0;
    if (b.alphaSelected)
    {
        chosen = _mm512_test_epi16_mask(depth, _mm512_set1_epi16((short)b.firstTargets));
        if (b.windowed)
            chosen &= _mm512_test_epi16_mask(LoadCodes32<kAll>(&sWindowMask[col], live), _mm512_set1_epi16(kEffectsAllowed));
    }
    const __mmask32 semi = _mm512_test_epi16_mask(depth, _mm512_set1_epi16(kSemiTransparent));
    const __mmask32 blend = _mm512_test_epi16_mask(secondDepth, _mm512_set1_epi16((short)b.secondTargets)) & (semi | chosen);
    __m512i colors = PaletteColors32(palette, LoadCodes32<kAll>(&sTopCode[col], live));
    if (blend != 0)
    {
        const __m512i second = PaletteColors32(palette, LoadCodes32<kAll>(&sSecondCode[col], live));
        const __m512i blended = BlendColors32(colors, second, _mm512_set1_epi16((short)b.eva), _mm512_set1_epi16((short)b.evb));
        colors = _mm512_mask_blend_epi16(blend, colors, blended);
    }
    TopPixels32<kAll>(col, colors, live, out);
}

// 32 columns a step, the last step masked: whether each blends worked out
// in mask registers, the colours looked up in registers and blended as
// colours, and where none of the 32 blends, only the top layer's looked up.
[[gnu::target(PC_AVX512_TARGET)]] static void BlendPixelsAvx512(const BlendParams &p, int lo, int hi, u32 *out)
{
    const __m512i *const palette = (const __m512i *)sPalette;
    const BlendAvx512 b = {p.firstTargets, p.secondTargets, p.windowed, p.alphaSelected, p.eva, p.evb};
    int col = lo;
    for (; col + 32 <= hi; col += 32)
        BlendPixels32<true>(b, palette, col, ~0u, out);
    if (col < hi)
        BlendPixels32<false>(b, palette, col, (__mmask32)((1u << (hi - col)) - 1), out);
}

// --- Kernels ---

// The whole line, compiled for this unit: the loops inlined into it are
// vectorised for it, and its kernels are called directly.
static void RenderLineAvx512(Line *ln, int wideMask, u32 *out);
static ObjLine DrawObjsAvx512(const Line &ln);

constexpr Kernels kAvx512Kernels = {PC_RENDER_AVX512,
                                    RenderLineAvx512,
                                    DrawObjsAvx512,
                                    MergeObjRowAvx512,
                                    RegularObjRowAvx512,
                                    {nullptr, nullptr},
                                    {AffineObjRowAvx512<false>, AffineObjRowAvx512<true>},
                                    TextRowsAvx512,
                                    false,
                                    BlendPixelsAvx512,
                                    TopPixelsAvx512,
                                    PaintStretchAvx512,
                                    nullptr};

[[gnu::flatten, gnu::target(PC_AVX512_TARGET)]] static void RenderLineAvx512(Line *ln, int wideMask, u32 *out)
{
    RenderLine<kAvx512Kernels>(ln, wideMask, out);
}

[[gnu::flatten, gnu::noinline, gnu::target(PC_AVX512_TARGET)]] static ObjLine DrawObjsAvx512(const Line &ln)
{
    return DrawObjs<kAvx512Kernels>(ln);
}

}   // namespace render

#endif
