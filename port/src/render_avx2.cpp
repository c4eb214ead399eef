// The AVX2 unit of the software renderer: its text background tiles, sprite
// rows and merge, affine sprite texels, fused painting pass, output pixels
// and text line composer, its kernels and the line compiled for AVX2.
#include "render_sprites.h"

#if defined(__x86_64__) || defined(__i386__)

namespace render {

// --- Text backgrounds ---

// The codes of 16-colour pixels a byte each, with the palette bank of each
// in bank: colour 0 is transparent.
[[gnu::target("avx2"), gnu::always_inline]] static inline __m256i TileCodes(__m256i px, __m256i bank)
{
    return _mm256_andnot_si256(_mm256_cmpeq_epi8(px, _mm256_setzero_si256()), _mm256_or_si256(bank, px));
}

namespace {

// What the tile rows of a text map row need, made once for the row.
struct TileRowConstantsAvx2
{
    __m256i rowOffset, flippedRowOffset, charBase;
};

}   // namespace

[[gnu::target("avx2"), gnu::always_inline]] static inline TileRowConstantsAvx2 TileRowConstants(const TextMapRow &map)
{
    return {_mm256_set1_epi32((int)map.rowOffset[0]), _mm256_set1_epi32((int)map.rowOffset[1]),
            _mm256_set1_epi32((int)map.charBase)};
}

// Whether every tile row of the map row's character block lies below
// 0x10000 (1024 tiles from its base), so that none needs testing.
static inline bool TileRowsInside(const TextMapRow &map)
{
    return map.charBase + 1024 * 32 <= kObjTileBase;
}

// The tile rows of eight map entries (32-bit lanes), worked out before the
// rows are read: the byte offset of each row within the background tiles,
// and (unless kInside: all are) whether it lies below 0x10000 (beyond,
// transparent).
template <bool kInside>
[[gnu::target("avx2"), gnu::always_inline]] static inline void TileRowPlaces(__m256i entry, const TileRowConstantsAvx2 &k,
                                                                            u32 *rowAt, u32 *rowInside)
{
    const __m256i vflip = _mm256_cmpeq_epi32(_mm256_and_si256(entry, _mm256_set1_epi32(0x800)), _mm256_set1_epi32(0x800));
    const __m256i addr = _mm256_add_epi32(_mm256_add_epi32(k.charBase, _mm256_slli_epi32(_mm256_and_si256(entry, _mm256_set1_epi32(0x3FF)), 5)),
                                          _mm256_blendv_epi8(k.rowOffset, k.flippedRowOffset, vflip));
    if (kInside)
    {
        _mm256_store_si256((__m256i *)rowAt, addr);
        return;
    }
    _mm256_store_si256((__m256i *)rowAt, _mm256_and_si256(addr, _mm256_set1_epi32((int)(kObjTileBase - 4))));
    _mm256_store_si256((__m256i *)rowInside, _mm256_cmpgt_epi32(_mm256_set1_epi32((int)kObjTileBase), addr));
}

// The byte codes of eight 16-colour tile rows (32-bit lanes) from their
// map entries: tiles 0, 1 | 4, 5 in first and 2, 3 | 6, 7 in second.
[[gnu::target("avx2"), gnu::always_inline]] static inline void TileBitsCodes(__m256i entry, __m256i bits, __m256i *first, __m256i *second)
{
    const __m256i nibbles = _mm256_set1_epi8(0x0F);
    // Horizontal flips: the bytes reversed, and then the high nibble of each
    // byte is its left pixel.
    const __m256i reverse = _mm256_setr_epi8(3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12, 3, 2, 1, 0, 7, 6, 5,
                                             4, 11, 10, 9, 8, 15, 14, 13, 12);
    const __m256i hflip = _mm256_cmpeq_epi32(_mm256_and_si256(entry, _mm256_set1_epi32(0x400)), _mm256_set1_epi32(0x400));
    bits = _mm256_blendv_epi8(bits, _mm256_shuffle_epi8(bits, reverse), hflip);
    const __m256i low = _mm256_and_si256(bits, nibbles), high = _mm256_and_si256(_mm256_srli_epi16(bits, 4), nibbles);
    const __m256i lo = _mm256_blendv_epi8(low, high, hflip), hi = _mm256_blendv_epi8(high, low, hflip);
    // Pixels a byte each: tiles 0, 1 | 4, 5 and 2, 3 | 6, 7. Their codes
    // (bank | colour, or 0) fit a byte as well: the bank of each tile (the
    // low byte of its lane) goes to its eight pixels.
    const __m256i firstBanks = _mm256_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 4, 4, 4, 4, 4, 4, 4, 4, 0, 0, 0, 0, 0, 0, 0, 0,
                                                4, 4, 4, 4, 4, 4, 4, 4);
    const __m256i secondBanks = _mm256_setr_epi8(8, 8, 8, 8, 8, 8, 8, 8, 12, 12, 12, 12, 12, 12, 12, 12, 8, 8, 8, 8, 8,
                                                 8, 8, 8, 12, 12, 12, 12, 12, 12, 12, 12);
    const __m256i banks = _mm256_slli_epi32(_mm256_srli_epi32(entry, 12), 4);
    *first = TileCodes(_mm256_unpacklo_epi8(lo, hi), _mm256_shuffle_epi8(banks, firstBanks));
    *second = TileCodes(_mm256_unpackhi_epi8(lo, hi), _mm256_shuffle_epi8(banks, secondBanks));
}

// The byte codes of eight 16-colour tiles from their map entries (32-bit
// lanes) and the places of their rows, as TileBitsCodes gives them.
template <bool kInside>
[[gnu::target("avx2"), gnu::always_inline]] static inline void TileGroupCodes(__m256i entry, const u32 *at, const u32 *inside,
                                                                             __m256i *first, __m256i *second)
{
    const u8 *const vram = gPcVram;
    // (Rows read one by one, faster than a gather on many processors.)
    auto row = [&](int k) { return (int)PcLe32(vram + at[k]); };
    __m256i bits = _mm256_setr_epi32(row(0), row(1), row(2), row(3), row(4), row(5), row(6), row(7));
    if (!kInside)
        bits = _mm256_and_si256(bits, _mm256_load_si256((const __m256i *)inside));
    TileBitsCodes(entry, bits, first, second);
}

// (A line and a tile either side, from the start of an aligned group of
// eight, are at most this many tiles.)
constexpr int kMaxGroupTiles = (kMaxRunTiles + 7 + 7) / 8 * 8;

// Eight 16-colour tiles a step: their map entries and rows gathered, all
// decoded; their codes stored as words.
[[gnu::target("avx2")]] static void TextTiles4Avx2(const TextMapRow &map, int tx, int tiles, u16 *dst)
{
    alignas(32) u16 entries[64 + 8];
    const int widthTiles = RepeatedMapEntries<8>(map, entries);
    alignas(32) u32 rowAt[kMaxGroupTiles];
    alignas(32) u32 rowInside[kMaxGroupTiles];
    const TileRowConstantsAvx2 k = TileRowConstants(map);
    for (int t = 0, column = tx >> 3; t < tiles; t += 8, column = (column + 8) & (widthTiles - 1))
        TileRowPlaces<false>(_mm256_cvtepu16_epi32(_mm_loadu_si128((const __m128i *)&entries[column])), k, &rowAt[t], &rowInside[t]);
    // Whole groups of eight: the line has room for the tiles beyond the span.
    for (int t = 0, column = tx >> 3; t < tiles; t += 8, column = (column + 8) & (widthTiles - 1), dst += 64)
    {
        __m256i first, second;
        TileGroupCodes<false>(_mm256_cvtepu16_epi32(_mm_loadu_si128((const __m128i *)&entries[column])), &rowAt[t], &rowInside[t],
                              &first, &second);
        _mm256_storeu_si256((__m256i *)dst, _mm256_cvtepu8_epi16(_mm256_castsi256_si128(first)));
        _mm256_storeu_si256((__m256i *)(dst + 16), _mm256_cvtepu8_epi16(_mm256_castsi256_si128(second)));
        _mm256_storeu_si256((__m256i *)(dst + 32), _mm256_cvtepu8_epi16(_mm256_extracti128_si256(first, 1)));
        _mm256_storeu_si256((__m256i *)(dst + 48), _mm256_cvtepu8_epi16(_mm256_extracti128_si256(second, 1)));
    }
}

// The map entries of the eight map columns from column on (a multiple of
// eight), 32 bits each, read from the map itself: eight aligned columns
// never cross from one half of the map into the other.
[[gnu::target("avx2"), gnu::always_inline]] static inline __m256i GroupEntries(const TextMapRow &map, int column)
{
    return _mm256_cvtepu16_epi32(_mm_loadu_si128((const __m128i *)(map.half[(column >> 5) & 1] + (column & 31) * 2)));
}

// The byte codes of tiles 16-colour tiles from map column tx on, decoded in
// the aligned groups of eight map columns that hold them: dst is where the
// codes of column tx go, and the group's tiles before it are decoded before
// dst (up to 56 bytes), those after the last up to 63 bytes beyond it.
template <bool kInside>
[[gnu::target("avx2")]] static void TextBytes4Avx2(const TextMapRow &map, int tx, int tiles, u8 *dst)
{
    const int widthTiles = (map.widthMask + 1) / 8;
    const int skip = (tx >> 3) & 7, firstColumn = (tx >> 3) - skip;
    const int groupTiles = skip + tiles;
    alignas(32) u32 rowAt[kMaxGroupTiles];
    alignas(32) u32 rowInside[kMaxGroupTiles];
    const TileRowConstantsAvx2 k = TileRowConstants(map);
    for (int t = 0, column = firstColumn; t < groupTiles; t += 8, column = (column + 8) & (widthTiles - 1))
        TileRowPlaces<kInside>(GroupEntries(map, column), k, &rowAt[t], &rowInside[t]);
    u8 *bytes = dst - skip * 8;
    for (int t = 0, column = firstColumn; t < groupTiles; t += 8, column = (column + 8) & (widthTiles - 1), bytes += 64)
    {
        __m256i first, second;
        TileGroupCodes<kInside>(GroupEntries(map, column), &rowAt[t], &rowInside[t], &first, &second);
        _mm256_storeu_si256((__m256i *)bytes, _mm256_permute2x128_si256(first, second, 0x20));
        _mm256_storeu_si256((__m256i *)(bytes + 32), _mm256_permute2x128_si256(first, second, 0x31));
    }
}

// The eight byte lines of codes of tiles 16-colour tiles from map column tx
// on, in groups of eight map columns from that one (those after the last up
// to 63 bytes beyond it): dst is where the codes of column tx go on the
// first line, each line kTextStripStride bytes after the one before. Each
// tile's eight rows are read at once and turned into eight rows of eight
// tiles.
template <bool kInside>
[[gnu::target("avx2")]] static void TextStrip4Avx2(const TextMapRow &map, int tx, int tiles, u8 *dst)
{
    // The map row side by side, so that eight entries from any column on
    // are one load.
    alignas(32) u16 entries[64 + 8];
    const int widthTiles = RepeatedMapEntries<8>(map, entries);
    const int firstColumn = tx >> 3;
    static const u8 kZeroTile[32] = {};
    const u8 *const vram = gPcVram;
    const __m256i charBase = _mm256_set1_epi32((int)map.charBase);
    // The tiles' places, worked out before they are read (a vector of them
    // stored and read back at once would wait for the store).
    alignas(32) u32 tileAt[kMaxGroupTiles];
    for (int t = 0, column = firstColumn; t < tiles; t += 8, column = (column + 8) & (widthTiles - 1))
        _mm256_store_si256((__m256i *)&tileAt[t],
                           _mm256_add_epi32(charBase, _mm256_slli_epi32(_mm256_and_si256(_mm256_cvtepu16_epi32(_mm_loadu_si128((const __m128i *)&entries[column])), _mm256_set1_epi32(0x3FF)), 5)));
    // The tiles go to lanes 0, 1, 4, 5, 2, 3, 6, 7, so that the bytes of a
    // row come out as tiles 0-3 and 4-7 (the byte unpacks work within each
    // half of the register).
    const __m256i laneOrder = _mm256_setr_epi32(0, 1, 4, 5, 2, 3, 6, 7);
    constexpr int kTileOfLane[8] = {0, 1, 4, 5, 2, 3, 6, 7};
    u8 *bytes = dst;
    for (int t = 0, column = firstColumn; t < tiles; t += 8, column = (column + 8) & (widthTiles - 1), bytes += 64)
    {
        const __m256i entry = _mm256_permutevar8x32_epi32(_mm256_cvtepu16_epi32(_mm_loadu_si128((const __m128i *)&entries[column])), laneOrder);
        const u32 *const at = &tileAt[t];
        // A tile beyond the background half of video memory is transparent.
        const u8 *place[8];
        for (int k = 0; k < 8; k++)
            place[k] = kInside || at[kTileOfLane[k]] < kObjTileBase ? vram + at[kTileOfLane[k]] : kZeroTile;
        // Eight rows of eight tiles: row r of lane k's tile in lane k of
        // rows[r].
        const __m256i t0 = _mm256_loadu_si256((const __m256i *)place[0]), t1 = _mm256_loadu_si256((const __m256i *)place[1]);
        const __m256i t2 = _mm256_loadu_si256((const __m256i *)place[2]), t3 = _mm256_loadu_si256((const __m256i *)place[3]);
        const __m256i t4 = _mm256_loadu_si256((const __m256i *)place[4]), t5 = _mm256_loadu_si256((const __m256i *)place[5]);
        const __m256i t6 = _mm256_loadu_si256((const __m256i *)place[6]), t7 = _mm256_loadu_si256((const __m256i *)place[7]);
        const __m256i a0 = _mm256_unpacklo_epi32(t0, t1), a1 = _mm256_unpackhi_epi32(t0, t1);
        const __m256i a2 = _mm256_unpacklo_epi32(t2, t3), a3 = _mm256_unpackhi_epi32(t2, t3);
        const __m256i a4 = _mm256_unpacklo_epi32(t4, t5), a5 = _mm256_unpackhi_epi32(t4, t5);
        const __m256i a6 = _mm256_unpacklo_epi32(t6, t7), a7 = _mm256_unpackhi_epi32(t6, t7);
        const __m256i b0 = _mm256_unpacklo_epi64(a0, a2), b1 = _mm256_unpackhi_epi64(a0, a2);
        const __m256i b2 = _mm256_unpacklo_epi64(a1, a3), b3 = _mm256_unpackhi_epi64(a1, a3);
        const __m256i b4 = _mm256_unpacklo_epi64(a4, a6), b5 = _mm256_unpackhi_epi64(a4, a6);
        const __m256i b6 = _mm256_unpacklo_epi64(a5, a7), b7 = _mm256_unpackhi_epi64(a5, a7);
        __m256i rows[8] = {_mm256_permute2x128_si256(b0, b4, 0x20), _mm256_permute2x128_si256(b1, b5, 0x20),
                           _mm256_permute2x128_si256(b2, b6, 0x20), _mm256_permute2x128_si256(b3, b7, 0x20),
                           _mm256_permute2x128_si256(b0, b4, 0x31), _mm256_permute2x128_si256(b1, b5, 0x31),
                           _mm256_permute2x128_si256(b2, b6, 0x31), _mm256_permute2x128_si256(b3, b7, 0x31)};
        // Vertical flips: line r shows row 7 - r.
        const __m256i vflip = _mm256_cmpeq_epi32(_mm256_and_si256(entry, _mm256_set1_epi32(0x800)), _mm256_set1_epi32(0x800));
        for (int r = 0; r < 4; r++)
        {
            const __m256i upper = rows[r], lower = rows[7 - r];
            rows[r] = _mm256_blendv_epi8(upper, lower, vflip);
            rows[7 - r] = _mm256_blendv_epi8(lower, upper, vflip);
        }
        for (int r = 0; r < 8; r++)
        {
            __m256i first, second;
            TileBitsCodes(entry, rows[r], &first, &second);
            u8 *const line = bytes + r * kTextStripStride;
            _mm256_storeu_si256((__m256i *)line, first);
            _mm256_storeu_si256((__m256i *)(line + 32), second);
        }
    }
}

// (The codes of covered tiles are never read, so they are decoded as well.)
[[gnu::target("avx2")]] static void TextRowsAvx2(const TextMapRow &map, int tx, int tiles, const u8 *open, u16 *dst)
{
    if (map.colors256)
        TextRowsPlain(map, tx, tiles, open, dst);
    else
        TextTiles4Avx2(map, tx, tiles, dst);
}

// --- Sprite tiles ---
//
// This unit merges sprite rows into a sprite line of bytes, 32 columns a
// step: each column's code less bit 8 (0: none; sprite codes all have it),
// and its attributes, the high byte of its sprite line value (priority << 4
// | semi-transparent << 3 | 1; kObjNone's: 0x40). The text line composer
// reads them as they are; a line composed in the shared stages has them
// widened into the sprite line first.

constexpr u8 kObjNoneAttr = (u8)(kObjNone >> 8);
// (Rows are merged 32 columns a step from their first tile's first column:
// a run that starts inside the sprite, the second of a sprite split across
// the screen's wrap, from up to 63 columns left of the line; and up to 63
// columns right of it.)
constexpr int kObjBytesMargin = 64, kObjBytesTail = 80;
constexpr int kObjBytesStride = kObjBytesMargin + kMaxColumns + kObjBytesTail;

// Sprites are drawn for a band of lines at once (the lines left of one of
// the bands of placed entries), each entry's rows on the band's lines
// one after another: what a row needs of its entry is worked out once for
// them all. Each line of the band has its byte lines of codes
// and of attributes and its sprite-window flags.
alignas(64) static u8 sObjBandCodes[kObjBandLines][kObjBytesStride];
alignas(64) static u8 sObjBandAttrs[kObjBandLines][kObjBytesStride];
alignas(64) static u8 sObjBandWindow[kObjBandLines][kLineMargin + kMaxColumns + kLineMargin];

// The byte lines of codes and of attributes from line column 0 that the
// merges write and the composer reads: the line's own in its band.
static u8 *sObjCodesAt = sObjBandCodes[0] + kObjBytesMargin;
static u8 *sObjAttrsAt = sObjBandAttrs[0] + kObjBytesMargin;

static u8 *ObjCodes()
{
    return sObjCodesAt;
}

static u8 *ObjAttrs()
{
    return sObjAttrsAt;
}

namespace {

// What a merge draws with: its code bank less bit 8, attributes, and the
// largest attributes it stays behind, in every byte.
struct ObjBytesValue
{
    __m256i bank, attr, below;
};

}   // namespace

[[gnu::target("avx2"), gnu::always_inline]] static inline ObjBytesValue ObjBytesOf(u32 value)
{
    return ObjBytesValue{_mm256_set1_epi8((char)(value & 0xFF)), _mm256_set1_epi8((char)((value >> 8) & 0xFF)),
                         _mm256_set1_epi8((char)(((value & kObjPrioBits) >> 8) - 1))};
}

// Merges 32 palette indexes (0: transparent or outside the row) into the
// byte lines at codes and attrs.
[[gnu::target("avx2"), gnu::always_inline]] static inline void MergeObjBytesAt(__m256i index, const ObjBytesValue &v, u8 *codes, u8 *attrs)
{
    const __m256i oldAttr = _mm256_loadu_si256((const __m256i *)attrs);
    const __m256i draw = _mm256_andnot_si256(_mm256_cmpeq_epi8(index, _mm256_setzero_si256()), _mm256_cmpgt_epi8(oldAttr, v.below));
    const __m256i oldCode = _mm256_loadu_si256((const __m256i *)codes);
    _mm256_storeu_si256((__m256i *)codes, _mm256_blendv_epi8(oldCode, _mm256_or_si256(index, v.bank), draw));
    _mm256_storeu_si256((__m256i *)attrs, _mm256_blendv_epi8(oldAttr, v.attr, draw));
}

// Merges 32 palette indexes into the line's byte lines from line column col
// on.
[[gnu::target("avx2"), gnu::always_inline]] static inline void MergeObjBytes32(__m256i index, const ObjBytesValue &v, int col)
{
    MergeObjBytesAt(index, v, ObjCodes() + col, ObjAttrs() + col);
}

// The 32 bytes from k on of a row whose columns from first on (at most
// 64, and inside 0..last) are drawn: where (u8)(k + j - first) <= last.
[[gnu::target("avx2"), gnu::always_inline]] static inline __m256i ObjInside32(int k, int first, __m256i last)
{
    const __m256i ramp = _mm256_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
                                          22, 23, 24, 25, 26, 27, 28, 29, 30, 31);
    const __m256i col = _mm256_add_epi8(ramp, _mm256_set1_epi8((char)(k - first)));
    return _mm256_cmpeq_epi8(_mm256_min_epu8(col, last), col);
}

// Box columns c0..c1-1 of a sprite row 32 a step, the last step of sixteen
// where that reaches the row's end (idx has room for 16 bytes after c1).
[[gnu::target("avx2")]] static void MergeObjRowAvx2(const u8 *idx, int c0, int c1, int shift, u32 value, u16 *line, u8 *window)
{
    (void)line;
    if (value & kObjRowWindow)
    {
        MergeObjWindowSpan(idx, ObjRowSpan(c0, c1), shift, window);
        return;
    }
    const ObjBytesValue v = ObjBytesOf(value);
    const __m256i last = _mm256_set1_epi8((char)std::min(c1 - c0 - 1, 255));
    for (int c = c0; c < c1; c += 32)
    {
        const __m256i bytes = c + 32 <= c1 + 16 ? _mm256_loadu_si256((const __m256i *)(idx + c))
                                                : _mm256_inserti128_si256(_mm256_setzero_si256(), _mm_loadu_si128((const __m128i *)(idx + c)), 0);
        MergeObjBytes32(_mm256_and_si256(bytes, ObjInside32(c, c0, last)), v, shift + c);
    }
}

// --- Sprites ---

// The tile rows of the entry's box tiles t0..t1, four or eight 16-colour
// ones at once, a palette index a byte: tiles t0..t0+3 in lo and t0+4..t0+7
// in hi, those beyond t1 cleared. They are read one by one, their nibbles
// spread to bytes and, flipped, reversed in one step.
[[gnu::target("avx2"), gnu::always_inline]] static inline void ObjTileRowsAvx2(const ObjEntry &e, u32 rowTile, u32 rowInTile,
                                                                             __m256i *lo, __m256i *hi)
{
    const int t0 = e.t0, t1 = e.t1;
    // With a horizontal flip, box tile t shows texel tile tiles - 1 - t
    // mirrored. All four or eight rows are read (any tile number is inside
    // video memory), those beyond t1 cleared. (Their addresses are worked
    // out one by one in scalar registers: a vector of them stored and read
    // back would wait for the store.)
    const u8 *const rows = &gPcVram[kObjTileBase + rowInTile * 4];
    const u32 firstTexel = (rowTile + (u32)e.texelT0) & 1023, texelStep = e.hflip ? ~0u : 1u;
    // Unflipped tiles that do not wrap past tile 1023 lie one after the
    // other, 32 bytes apart.
    const u8 *const run = rows + firstTexel * 32;
    const bool inOrder = !e.hflip && firstTexel <= 1024 - 8;
    auto row = [&](u32 k) {
        return (int)PcLe32(inOrder ? run + k * 32 : rows + ((firstTexel + texelStep * k) & 1023) * 32);
    };
    if (t1 - t0 < 4)
    {
        const __m128i lane = _mm_setr_epi32(0, 1, 2, 3);
        __m128i v = _mm_setr_epi32(row(0), row(1), row(2), row(3));
        v = _mm_and_si128(v, _mm_cmpgt_epi32(_mm_set1_epi32(t1 - t0 + 1), lane));
        const __m128i nibbles = _mm_set1_epi8(0x0F);
        if (e.hflip)
        {
            v = _mm_shuffle_epi8(v, _mm_setr_epi8(3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12));
            v = _mm_or_si128(_mm_and_si128(_mm_srli_epi32(v, 4), nibbles), _mm_slli_epi32(_mm_and_si128(v, nibbles), 4));
        }
        // Pixels a byte each: tiles 0, 1 and 2, 3.
        const __m128i l = _mm_and_si128(v, nibbles), h = _mm_and_si128(_mm_srli_epi16(v, 4), nibbles);
        *lo = _mm256_set_m128i(_mm_unpackhi_epi8(l, h), _mm_unpacklo_epi8(l, h));
        *hi = _mm256_setzero_si256();
        return;
    }
    const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    __m256i v = _mm256_setr_epi32(row(0), row(1), row(2), row(3), row(4), row(5), row(6), row(7));
    v = _mm256_and_si256(v, _mm256_cmpgt_epi32(_mm256_set1_epi32(t1 - t0 + 1), lane));
    const __m256i nibbles = _mm256_set1_epi8(0x0F);
    if (e.hflip)
    {
        const __m256i reverse = _mm256_setr_epi8(3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12, 3, 2, 1, 0, 7, 6,
                                                 5, 4, 11, 10, 9, 8, 15, 14, 13, 12);
        v = _mm256_shuffle_epi8(v, reverse);
        v = _mm256_or_si256(_mm256_and_si256(_mm256_srli_epi32(v, 4), nibbles), _mm256_slli_epi32(_mm256_and_si256(v, nibbles), 4));
    }
    // Pixels a byte each: tiles 0, 1 | 4, 5 and 2, 3 | 6, 7.
    const __m256i l = _mm256_and_si256(v, nibbles), h = _mm256_and_si256(_mm256_srli_epi16(v, 4), nibbles);
    const __m256i first = _mm256_unpacklo_epi8(l, h), second = _mm256_unpackhi_epi8(l, h);
    *lo = _mm256_permute2x128_si256(first, second, 0x20);
    *hi = _mm256_permute2x128_si256(first, second, 0x31);
}

// A regular sprite's row: its tile rows decoded and, for each run, merged
// straight from registers, 32 columns from tile t0's first column a step
// (a regular sprite is at most eight tiles wide).
[[gnu::target("avx2")]] static void RegularObjRowAvx2(const ObjEntry &e, u32 rowTile, u32 rowInTile, u16 *line, u8 *window)
{
    (void)line;
    __m256i lo, hi;
    if (e.colors256)
    {
        alignas(32) u8 idx[kObjMaxBox] = {};
        ObjTileRowsPlain(e, rowTile, rowInTile, e.t0, e.t1, idx);
        lo = _mm256_loadu_si256((const __m256i *)(idx + e.t0 * 8));
        hi = _mm256_loadu_si256((const __m256i *)(idx + e.t0 * 8 + 32));
    }
    else
    {
        ObjTileRowsAvx2(e, rowTile, rowInTile, &lo, &hi);
    }
    const int start = e.t0 * 8;
    if (e.value & kObjRowWindow)
    {
        alignas(32) u8 idx[kObjMaxBox];
        _mm256_storeu_si256((__m256i *)(idx + start), lo);
        _mm256_storeu_si256((__m256i *)(idx + start + 32), hi);
        for (int r = 0; r < 2; r++)
            if (e.c0[r] < e.c1[r])
                MergeObjWindowSpan(idx, e.span[r], e.shift[r], window);
        return;
    }
    const ObjBytesValue v = ObjBytesOf(e.value);
    const bool wide = e.t1 - e.t0 >= 4;
    for (int r = 0; r < 2; r++)
        if (e.c0[r] < e.c1[r])
        {
            const __m256i last = _mm256_set1_epi8((char)(e.c1[r] - e.c0[r] - 1));
            const int first = e.c0[r] - start, col = e.shift[r] + start;
            MergeObjBytes32(_mm256_and_si256(lo, ObjInside32(0, first, last)), v, col);
            if (wide)
                MergeObjBytes32(_mm256_and_si256(hi, ObjInside32(32, first, last)), v, col + 32);
        }
}

// Spreads the 4-bit pixels of four tile rows (32-bit lanes) to bytes, tiles
// 0, 1 in the low half and 2, 3 in the high one; mirrored with kFlip.
template <bool kFlip>
[[gnu::target("avx2"), gnu::always_inline]] static inline __m256i SpreadTileRows4(__m128i v)
{
    const __m128i nibbles = _mm_set1_epi8(0x0F);
    if (kFlip)
    {
        v = _mm_shuffle_epi8(v, _mm_setr_epi8(3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12));
        v = _mm_or_si128(_mm_and_si128(_mm_srli_epi32(v, 4), nibbles), _mm_slli_epi32(_mm_and_si128(v, nibbles), 4));
    }
    const __m128i l = _mm_and_si128(v, nibbles), h = _mm_and_si128(_mm_srli_epi16(v, 4), nibbles);
    return _mm256_set_m128i(_mm_unpackhi_epi8(l, h), _mm_unpacklo_epi8(l, h));
}

// The rows on lines ya..yb of the band from line first of a regular
// 16-colour sprite at most kTiles tiles wide from box tile t0 on (tiles
// beyond its last column are read and masked off with the columns outside
// its runs): each row's tile rows read from the tiles of its tile row,
// found once for each tile row.
template <int kTiles, bool kFlip>
[[gnu::target("avx2")]] static void RegularObjBandRows(const ObjEntry &e, u32 rowStride, int ya, int yb, int first,
                                                       const ObjBytesValue &v, const __m256i *insideLo, const __m256i *insideHi,
                                                       const int *col, int runs)
{
    const u8 *const tiles = &gPcVram[kObjTileBase];
    const u8 *at[kTiles] = {};
    int tileRow = -1;
    for (int y = ya; y <= yb; y++)
    {
        const int ty = (y - e.top) ^ e.vflipMask;
        if ((ty >> 3) != tileRow)
        {
            tileRow = ty >> 3;
            // With a horizontal flip, box tile t shows texel tile tiles - 1 - t.
            const u32 firstTexel = (e.tile + (u32)tileRow * rowStride + (u32)e.texelT0) & 1023;
            for (int k = 0; k < kTiles; k++)
                at[k] = tiles + ((kFlip ? firstTexel - (u32)k : firstTexel + (u32)k) & 1023) * 32;
        }
        const int r = (ty & 7) * 4;
        auto row = [&](int k) { return (int)PcLe32(at[k] + r); };
        __m256i lo, hi = _mm256_setzero_si256();
        if (kTiles == 1)
            lo = SpreadTileRows4<kFlip>(_mm_cvtsi32_si128(row(0)));
        else if (kTiles == 2)
            lo = SpreadTileRows4<kFlip>(_mm_insert_epi32(_mm_cvtsi32_si128(row(0)), row(1), 1));
        else
        {
            lo = SpreadTileRows4<kFlip>(_mm_setr_epi32(row(0), row(1), row(2), row(3)));
            if (kTiles == 8)
                hi = SpreadTileRows4<kFlip>(_mm_setr_epi32(row(4), row(5), row(6), row(7)));
        }
        u8 *const codes = sObjBandCodes[y - first], *const attrs = sObjBandAttrs[y - first];
        for (int k = 0; k < runs; k++)
        {
            MergeObjBytesAt(_mm256_and_si256(lo, insideLo[k]), v, codes + col[k], attrs + col[k]);
            if (kTiles == 8)
                MergeObjBytesAt(_mm256_and_si256(hi, insideHi[k]), v, codes + col[k] + 32, attrs + col[k] + 32);
        }
    }
}

template <int kTiles>
[[gnu::target("avx2"), gnu::always_inline]] static inline void RegularObjBandRows(const ObjEntry &e, u32 rowStride, int ya, int yb,
                                                                                 int first, const ObjBytesValue &v,
                                                                                 const __m256i *insideLo, const __m256i *insideHi,
                                                                                 const int *col, int runs)
{
    if (e.hflip)
        RegularObjBandRows<kTiles, true>(e, rowStride, ya, yb, first, v, insideLo, insideHi, col, runs);
    else
        RegularObjBandRows<kTiles, false>(e, rowStride, ya, yb, first, v, insideLo, insideHi, col, runs);
}

// A regular 16-colour sprite's rows on lines ya..yb of the band from line
// first: the values and the masks of its runs made once, then its rows by
// the loop for its width.
[[gnu::target("avx2")]] static void RegularObjBandAvx2(const ObjEntry &e, u32 rowStride, int ya, int yb, int first)
{
    const ObjBytesValue v = ObjBytesOf(e.value);
    const int start = e.t0 * 8;
    __m256i insideLo[2], insideHi[2];
    int col[2], runs = 0;
    for (int r = 0; r < 2; r++)
        if (e.c0[r] < e.c1[r])
        {
            const __m256i last = _mm256_set1_epi8((char)(e.c1[r] - e.c0[r] - 1));
            insideLo[runs] = ObjInside32(0, e.c0[r] - start, last);
            insideHi[runs] = ObjInside32(32, e.c0[r] - start, last);
            col[runs++] = kObjBytesMargin + e.shift[r] + start;
        }
    const int tiles = e.t1 - e.t0 + 1;
    if (tiles == 1)
        RegularObjBandRows<1>(e, rowStride, ya, yb, first, v, insideLo, insideHi, col, runs);
    else if (tiles == 2)
        RegularObjBandRows<2>(e, rowStride, ya, yb, first, v, insideLo, insideHi, col, runs);
    else if (tiles <= 4)
        RegularObjBandRows<4>(e, rowStride, ya, yb, first, v, insideLo, insideHi, col, runs);
    else
        RegularObjBandRows<8>(e, rowStride, ya, yb, first, v, insideLo, insideHi, col, runs);
}

// Eight texels a step: the texel coordinates of eight columns, their tile
// bytes gathered from video memory. Columns outside the sprite read a
// texel inside it (wrapped) and keep its index.
template <bool kColors256>
[[gnu::target("avx2")]] static void AffineObjIndexesAvx2(const ObjEntry &e, u32 rowStride, int row, int from, int to, u8 *dst)
{
    const int dx = from - e.boxW / 2, dy = row - e.boxH / 2;
    const s32 pa = e.pa, pc = e.pc;
    s32 u = pa * dx + e.pb * dy + (e.width / 2) * 256;
    s32 v = pc * dx + e.pd * dy + (e.height / 2) * 256;
    const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i stepU = _mm256_set1_epi32(pa * 8), stepV = _mm256_set1_epi32(pc * 8);
    __m256i uv = _mm256_add_epi32(_mm256_set1_epi32(u), _mm256_mullo_epi32(lane, _mm256_set1_epi32(pa)));
    __m256i vv = _mm256_add_epi32(_mm256_set1_epi32(v), _mm256_mullo_epi32(lane, _mm256_set1_epi32(pc)));
    const __m256i widthMask = _mm256_set1_epi32(e.width - 1), heightMask = _mm256_set1_epi32(e.height - 1);
    const __m256i seven = _mm256_set1_epi32(7);
    const __m256i stride = _mm256_set1_epi32((int)rowStride), first = _mm256_set1_epi32((int)e.tile);
    const __m256i tileMask = _mm256_set1_epi32(1023), byteMask = _mm256_set1_epi32(0xFF);
    const __m256i objBase = _mm256_set1_epi32((int)kObjTileBase);
    const __m256i vramEnd = _mm256_set1_epi32(PC_VRAM_SIZE), vramLast = _mm256_set1_epi32(PC_VRAM_SIZE - 1);
    // The low byte of each 32-bit lane, all eight in the low 8 bytes.
    const __m256i lowBytes = _mm256_setr_epi8(0, 4, 8, 12, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 0, 4, 8, 12,
                                              -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1);
    const __m256i joinHalves = _mm256_setr_epi32(0, 4, 1, 1, 1, 1, 1, 1);
    int c = from;
    for (; c + 8 <= to; c += 8)
    {
        const __m256i tx = _mm256_srai_epi32(uv, 8), ty = _mm256_srai_epi32(vv, 8);
        const __m256i x = _mm256_and_si256(tx, widthMask), y = _mm256_and_si256(ty, heightMask);
        __m256i tile = _mm256_add_epi32(first, _mm256_mullo_epi32(_mm256_srli_epi32(y, 3), stride));
        __m256i addr;
        if (kColors256)
        {
            tile = _mm256_and_si256(_mm256_add_epi32(tile, _mm256_slli_epi32(_mm256_srli_epi32(x, 3), 1)), tileMask);
            addr = _mm256_add_epi32(_mm256_add_epi32(objBase, _mm256_slli_epi32(tile, 5)),
                                    _mm256_add_epi32(_mm256_slli_epi32(_mm256_and_si256(y, seven), 3), _mm256_and_si256(x, seven)));
            addr = _mm256_sub_epi32(addr, _mm256_and_si256(_mm256_cmpgt_epi32(addr, vramLast), vramEnd));
        }
        else
        {
            // The word of the tile row: the texel is its nibble x & 7.
            tile = _mm256_and_si256(_mm256_add_epi32(tile, _mm256_srli_epi32(x, 3)), tileMask);
            addr = _mm256_add_epi32(_mm256_add_epi32(objBase, _mm256_slli_epi32(tile, 5)), _mm256_slli_epi32(_mm256_and_si256(y, seven), 2));
        }
        // Whole aligned words are read, so that none reaches past the end
        // (one by one: faster than a gather on many processors).
        alignas(32) u32 wordAddr[8];
        _mm256_store_si256((__m256i *)wordAddr, kColors256 ? _mm256_andnot_si256(_mm256_set1_epi32(3), addr) : addr);
        const u8 *const vram = gPcVram;
        const __m256i words = _mm256_setr_epi32((int)PcLe32(vram + wordAddr[0]), (int)PcLe32(vram + wordAddr[1]),
                                                (int)PcLe32(vram + wordAddr[2]), (int)PcLe32(vram + wordAddr[3]),
                                                (int)PcLe32(vram + wordAddr[4]), (int)PcLe32(vram + wordAddr[5]),
                                                (int)PcLe32(vram + wordAddr[6]), (int)PcLe32(vram + wordAddr[7]));
        const __m256i index =
            kColors256 ? _mm256_and_si256(_mm256_srlv_epi32(words, _mm256_slli_epi32(_mm256_and_si256(addr, _mm256_set1_epi32(3)), 3)), byteMask)
                       : _mm256_and_si256(_mm256_srlv_epi32(words, _mm256_slli_epi32(_mm256_and_si256(x, seven), 2)), _mm256_set1_epi32(15));
        const __m256i packed = _mm256_permutevar8x32_epi32(_mm256_shuffle_epi8(index, lowBytes), joinHalves);
        _mm_storel_epi64((__m128i *)&dst[c], _mm256_castsi256_si128(packed));
        uv = _mm256_add_epi32(uv, stepU);
        vv = _mm256_add_epi32(vv, stepV);
    }
    if (c < to)
        AffineObjIndexes<kColors256>(e, rowStride, row, c, to, dst);
}

// The byte offsets from sprite tile 0 of the 16-colour texels at u and v
// (16-bit lanes), and the top bit of each set where its texel is the high
// nibble. The coordinates are kept in
// 16 bits: only their bits below the sprite's size are used, and those
// wrap alike.
[[gnu::target("avx2"), gnu::always_inline]] static inline __m256i AffineTexelOffsets4(__m256i u, __m256i v, __m256i widthMask, __m256i heightMask,
                                                                                      __m256i stride, __m256i first, __m256i *odd)
{
    const __m256i seven = _mm256_set1_epi16(7);
    const __m256i x = _mm256_and_si256(_mm256_srli_epi16(u, 8), widthMask), y = _mm256_and_si256(_mm256_srli_epi16(v, 8), heightMask);
    *odd = _mm256_slli_epi16(x, 15);
    const __m256i tile = _mm256_add_epi16(_mm256_add_epi16(first, _mm256_mullo_epi16(_mm256_srli_epi16(y, 3), stride)), _mm256_srli_epi16(x, 3));
    return _mm256_add_epi16(_mm256_slli_epi16(_mm256_and_si256(tile, _mm256_set1_epi16(1023)), 5),
                            _mm256_add_epi16(_mm256_slli_epi16(_mm256_and_si256(y, seven), 2), _mm256_srli_epi16(_mm256_and_si256(x, seven), 1)));
}

// The bytes at the eight 16-bit offsets in at from tiles, in the low half.
// (The offsets are stored and read back one by one: fewer steps than
// taking them out of the register.)
[[gnu::target("avx2"), gnu::always_inline]] static inline __m128i TexelBytes8(const u8 *tiles, __m128i at)
{
    alignas(16) u16 o[8];
    _mm_store_si128((__m128i *)o, at);
    __m128i r = _mm_cvtsi32_si128(tiles[o[0]]);
    r = _mm_insert_epi8(r, tiles[o[1]], 1);
    r = _mm_insert_epi8(r, tiles[o[2]], 2);
    r = _mm_insert_epi8(r, tiles[o[3]], 3);
    r = _mm_insert_epi8(r, tiles[o[4]], 4);
    r = _mm_insert_epi8(r, tiles[o[5]], 5);
    r = _mm_insert_epi8(r, tiles[o[6]], 6);
    return _mm_insert_epi8(r, tiles[o[7]], 7);
}

namespace {

// What the rows of a 16-colour affine sprite are drawn with, made once for
// the sprite: columns 0-7 | 16-23 in the first of the vectors of lanes, 8-15
// | 24-31 in the second, so that their bytes pack in order.
struct AffineRowConstantsAvx2
{
    __m256i laneU, laneV, eightU, eightV, stepU, stepV;
    __m256i widthMask, heightMask, stride, first;
    ObjBytesValue value;
};

}   // namespace

[[gnu::target("avx2"), gnu::always_inline]] static inline AffineRowConstantsAvx2 AffineRowConstants(const ObjEntry &e, u32 rowStride)
{
    const __m256i lane = _mm256_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7, 16, 17, 18, 19, 20, 21, 22, 23);
    const s32 pa = e.pa, pc = e.pc;
    return {_mm256_mullo_epi16(lane, _mm256_set1_epi16((short)pa)),
            _mm256_mullo_epi16(lane, _mm256_set1_epi16((short)pc)),
            _mm256_set1_epi16((short)(pa * 8)),
            _mm256_set1_epi16((short)(pc * 8)),
            _mm256_set1_epi16((short)(pa * 32)),
            _mm256_set1_epi16((short)(pc * 32)),
            _mm256_set1_epi16((short)(e.width - 1)),
            _mm256_set1_epi16((short)(e.height - 1)),
            _mm256_set1_epi16((short)rowStride),
            _mm256_set1_epi16((short)e.tile),
            ObjBytesOf(e.value)};
}

// Draws box columns from..to-1 of a 16-colour affine sprite's box row,
// whose texture coordinates at column from are u and v, into the byte
// lines at codes and attrs (box column 0), 32 columns a step: the texel
// offsets worked out in vectors, the texel bytes read one by one, the
// nibbles picked and merged straight from registers (no index buffer to
// store and read back).
[[gnu::target("avx2"), gnu::always_inline]] static inline void AffineObjRow4(const AffineRowConstantsAvx2 &k, s32 u, s32 v, int from, int to,
                                                                            u8 *codes, u8 *attrs)
{
    __m256i u0 = _mm256_add_epi16(_mm256_set1_epi16((short)u), k.laneU);
    __m256i v0 = _mm256_add_epi16(_mm256_set1_epi16((short)v), k.laneV);
    const __m256i nibbles = _mm256_set1_epi8(0x0F);
    const __m256i last = _mm256_set1_epi8((char)(to - from - 1));
    const u8 *const tiles = &gPcVram[kObjTileBase];
    for (int c = from; c < to; c += 32)
    {
        __m256i oddA, oddB;
        const __m256i atA = AffineTexelOffsets4(u0, v0, k.widthMask, k.heightMask, k.stride, k.first, &oddA);
        const __m256i atB = AffineTexelOffsets4(_mm256_add_epi16(u0, k.eightU), _mm256_add_epi16(v0, k.eightV), k.widthMask, k.heightMask,
                                                k.stride, k.first, &oddB);
        // Columns 16-31 are only read where the row reaches them.
        const __m128i low = _mm_unpacklo_epi64(TexelBytes8(tiles, _mm256_castsi256_si128(atA)), TexelBytes8(tiles, _mm256_castsi256_si128(atB)));
        const __m256i texels = c + 16 < to ? _mm256_set_m128i(_mm_unpacklo_epi64(TexelBytes8(tiles, _mm256_extracti128_si256(atA, 1)),
                                                                                 TexelBytes8(tiles, _mm256_extracti128_si256(atB, 1))), low)
                                           : _mm256_castsi128_si256(low);
        const __m256i odd = _mm256_packs_epi16(oddA, oddB);
        const __m256i index = _mm256_blendv_epi8(_mm256_and_si256(texels, nibbles), _mm256_and_si256(_mm256_srli_epi16(texels, 4), nibbles), odd);
        MergeObjBytesAt(_mm256_and_si256(index, ObjInside32(c, from, last)), k.value, codes + c, attrs + c);
        u0 = _mm256_add_epi16(u0, k.stepU);
        v0 = _mm256_add_epi16(v0, k.stepV);
    }
}

// A 16-colour affine sprite's rows on lines ya..yb of the band from line
// first: its constants made once, each row's columns whose texels lie
// inside the sprite drawn into its line's byte lines.
[[gnu::target("avx2")]] static void AffineObjBandAvx2(const ObjEntry &e, u32 rowStride, int ya, int yb, int first)
{
    const AffineRowConstantsAvx2 k = AffineRowConstants(e, rowStride);
    for (int y = ya; y <= yb; y++)
    {
        const int row = y - e.top;
        int inLo, inHi;
        AffineInsideColumns(e, row, &inLo, &inHi);
        u8 *const codes = sObjBandCodes[y - first] + kObjBytesMargin, *const attrs = sObjBandAttrs[y - first] + kObjBytesMargin;
        for (int r = 0; r < 2; r++)
        {
            const int from = std::max(e.c0[r], inLo), to = std::min(e.c1[r], inHi);
            if (from < to)
                AffineObjRow4(k, e.axisU.start + e.axisU.rowStep * row + e.pa * from, e.axisV.start + e.axisV.rowStep * row + e.pc * from,
                              from, to, codes + e.shift[r], attrs + e.shift[r]);
        }
    }
}

// Draws box columns from..to-1 of an affine sprite's box row that its band
// does not draw (256 colours, or a sprite-window row): the palette indexes
// worked out first and then merged.
template <bool kColors256>
[[gnu::target("avx2")]] static void AffineObjRowAvx2(const ObjEntry &e, u32 rowStride, int row, int from, int to, u16 *line, u8 *window)
{
    // Whole tiles: the box is a whole number of them. The bytes a merge
    // reads beyond them are cleared.
    alignas(8) u8 idx[kObjMaxBox + 16];
    const int shift = (int)(line - sObjLine);
    const int end = (to + 7) & ~7;
    AffineObjIndexesAvx2<kColors256>(e, rowStride, row, from & ~7, end, idx);
    memset(idx + end, 0, 16);
    MergeObjRowAvx2(idx, from, to, shift, e.value, sObjLine, window - shift);
}

// --- Composition ---

// Sixteen columns from col on: the backgrounds from back to front, then the
// sprite line, in registers; each shown code moves the topmost so far into
// second place. Depths are compared unsigned, as signed words with their
// top bits flipped. Sixteen columns without a sprite code skip the sprite
// line. (Beyond the line, the columns' values do not matter: later
// stretches paint over them, and nothing reads past the line.)
template <int kCount, unsigned kVariant>
[[gnu::target("avx2"), gnu::always_inline]] static inline void PaintStepAvx2(const u16 *const *codes, const __m256i *depth,
                                                                             const __m256i *layer, int col)
{
    constexpr bool kSecond = (kVariant & kPaintSecond) != 0, kWindowed = (kVariant & kPaintWindowed) != 0;
    constexpr bool kObjs = (kVariant & kPaintObjs) != 0, kDepth = (kVariant & kPaintDepth) != 0;
    const __m256i zero = _mm256_setzero_si256();
    const __m256i backdrop = _mm256_set1_epi16((short)kBackdropDepth);
    __m256i top = zero, topDepth = backdrop, second = zero, secondDepth = backdrop;
    __m256i allowed = zero;
    if (kWindowed)
        allowed = _mm256_loadu_si256((const __m256i *)(sWindowMask + col));
    for (int k = kCount - 1; k >= 0; k--)
    {
        // (Background lines reach 64 columns beyond the line.)
        const __m256i code = _mm256_loadu_si256((const __m256i *)(codes[k] + col));
        __m256i hidden = _mm256_cmpeq_epi16(code, zero);
        if (kWindowed)
            hidden = _mm256_or_si256(hidden, _mm256_cmpeq_epi16(_mm256_and_si256(allowed, layer[k]), zero));
        if (k == kCount - 1)
        {
            // The backmost: nothing in front of the backdrop yet.
            top = _mm256_andnot_si256(hidden, code);
            topDepth = _mm256_blendv_epi8(depth[k], backdrop, hidden);
            continue;
        }
        if (kSecond)
        {
            second = _mm256_blendv_epi8(top, second, hidden);
            secondDepth = _mm256_blendv_epi8(topDepth, secondDepth, hidden);
        }
        top = _mm256_blendv_epi8(code, top, hidden);
        topDepth = _mm256_blendv_epi8(depth[k], topDepth, hidden);
    }
    if (kObjs)
    {
        const __m256i obj = _mm256_loadu_si256((const __m256i *)(sObjLine + col));
        const __m256i code = _mm256_and_si256(obj, _mm256_set1_epi16(511));
        if (!_mm256_testz_si256(code, code))
        {
            // A sprite is in front of backgrounds of its own priority.
            __m256i shown = _mm256_xor_si256(_mm256_cmpeq_epi16(code, zero), _mm256_set1_epi16(-1));
            if (kWindowed)
                shown = _mm256_andnot_si256(_mm256_cmpeq_epi16(_mm256_and_si256(allowed, _mm256_set1_epi16(kLayerObj)), zero), shown);
            const __m256i prio = _mm256_and_si256(_mm256_srli_epi16(obj, 1), _mm256_set1_epi16(0x1800));
            const __m256i semi = _mm256_and_si256(_mm256_srli_epi16(obj, 5), _mm256_set1_epi16(kSemiTransparent));
            const __m256i objDepth = _mm256_or_si256(_mm256_or_si256(prio, semi), _mm256_set1_epi16(kLayerObj));
            const __m256i flip = _mm256_set1_epi16((short)0x8000);
            const __m256i objKey = _mm256_xor_si256(objDepth, flip);
            const __m256i front = _mm256_and_si256(shown, _mm256_cmpgt_epi16(_mm256_xor_si256(topDepth, flip), objKey));
            if (kSecond)
            {
                const __m256i behind =
                    _mm256_andnot_si256(front, _mm256_and_si256(shown, _mm256_cmpgt_epi16(_mm256_xor_si256(secondDepth, flip), objKey)));
                second = _mm256_blendv_epi8(second, code, behind);
                secondDepth = _mm256_blendv_epi8(secondDepth, objDepth, behind);
                second = _mm256_blendv_epi8(second, top, front);
                secondDepth = _mm256_blendv_epi8(secondDepth, topDepth, front);
            }
            top = _mm256_blendv_epi8(top, code, front);
            topDepth = _mm256_blendv_epi8(topDepth, objDepth, front);
        }
    }
    _mm256_storeu_si256((__m256i *)(sTopCode + col), top);
    if (kDepth)
        _mm256_storeu_si256((__m256i *)(sTopDepth + col), topDepth);
    if (kSecond)
    {
        _mm256_storeu_si256((__m256i *)(sSecondCode + col), second);
        _mm256_storeu_si256((__m256i *)(sSecondDepth + col), secondDepth);
    }
}

// Sixteen columns a step, the last step reaching beyond the stretch. (The
// sprite line holds no sprite code outside the span the sprites touched,
// so the span need not be tested.)
template <int kCount, unsigned kVariant>
[[gnu::target("avx2")]] static void PaintStretchAvx2(const BgLayers &layers, int lo, int hi)
{
    const u16 *codes[kCount > 0 ? kCount : 1] = {};
    __m256i depth[kCount > 0 ? kCount : 1], layer[kCount > 0 ? kCount : 1];
    for (int k = 0; k < kCount; k++)
    {
        codes[k] = layers.codes[k];
        depth[k] = _mm256_set1_epi16((short)layers.depth[k]);
        layer[k] = _mm256_set1_epi16((short)(layers.depth[k] & kAllLayers));
    }
    for (int col = lo; col < hi; col += 16)
        PaintStepAvx2<kCount, kVariant>(codes, depth, layer, col);
}

template <unsigned kVariant>
[[gnu::target("avx2")]] static void PaintStretchAvx2(const BgLayers &layers, int lo, int hi)
{
    switch (layers.count)
    {
    case 0:
        PaintStretchAvx2<0, kVariant>(layers, lo, hi);
        break;
    case 1:
        PaintStretchAvx2<1, kVariant>(layers, lo, hi);
        break;
    case 2:
        PaintStretchAvx2<2, kVariant>(layers, lo, hi);
        break;
    case 3:
        PaintStretchAvx2<3, kVariant>(layers, lo, hi);
        break;
    case 4:
        PaintStretchAvx2<4, kVariant>(layers, lo, hi);
        break;
    }
}

template <unsigned... kVariants>
static constexpr void (*kPaintStretchesAvx2[])(const BgLayers &, int, int) = {PaintStretchAvx2<kVariants>...};

[[gnu::target("avx2")]] static void PaintStretchAvx2(const BgLayers &layers, int lo, int hi, int objLo, int objHi, unsigned variant)
{
    (void)objLo;
    (void)objHi;
    kPaintStretchesAvx2<0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15>[variant & 15](layers, lo, hi);
}

// --- Output pixels ---

// Eight entries of a table of the palette, looked up one by one (faster
// than a gather on many processors) with the codes read from memory: a
// vector of masked codes stored and read back would wait for the store.
// Codes are masked to their palette bits, unless kMasked is false: codes
// known to be below 512.
template <bool kMasked = true>
[[gnu::target("avx2"), gnu::always_inline]] static inline __m256i PaletteLookup8(const u32 *table, const u16 *codes)
{
    constexpr u32 kMask = kMasked ? 511 : 0xFFFF;
    const __m128i lo = _mm_setr_epi32((int)table[codes[0] & kMask], (int)table[codes[1] & kMask], (int)table[codes[2] & kMask],
                                      (int)table[codes[3] & kMask]);
    const __m128i hi = _mm_setr_epi32((int)table[codes[4] & kMask], (int)table[codes[5] & kMask], (int)table[codes[6] & kMask],
                                      (int)table[codes[7] & kMask]);
    return _mm256_inserti128_si256(_mm256_castsi128_si256(lo), hi, 1);
}

// Four entries of a table of the palette, the first moved into a vector and
// the others inserted one after another: one shuffle each, and fewer
// instructions than pairs joined.
[[gnu::target("avx2"), gnu::always_inline]] static inline __m128i Lookup4(const u32 *table, u32 c0, u32 c1, u32 c2, u32 c3)
{
    __m128i v = _mm_cvtsi32_si128((int)table[c0]);
    v = _mm_insert_epi32(v, (int)table[c1], 1);
    v = _mm_insert_epi32(v, (int)table[c2], 2);
    return _mm_insert_epi32(v, (int)table[c3], 3);
}

// Eight entries of a table of the palette for eight codes below 512, read
// two to a 32-bit word: a load and two scalar steps for each pair, so that
// the lookups themselves have the load units.
[[gnu::target("avx2"), gnu::always_inline]] static inline __m256i CodeLookup8(const u32 *table, const u16 *codes)
{
    u32 pair[4];
    memcpy(pair, codes, sizeof pair);
    const __m128i lo = Lookup4(table, pair[0] & 0xFFFF, pair[0] >> 16, pair[1] & 0xFFFF, pair[1] >> 16);
    const __m128i hi = Lookup4(table, pair[2] & 0xFFFF, pair[2] >> 16, pair[3] & 0xFFFF, pair[3] >> 16);
    return _mm256_inserti128_si256(_mm256_castsi128_si256(lo), hi, 1);
}

// Eight entries of a table of the palette for eight codes below 512, each
// code read by itself.
[[gnu::target("avx2"), gnu::always_inline]] static inline __m256i SmallCodeLookup8(const u32 *table, const u16 *codes)
{
    const __m128i lo = Lookup4(table, codes[0], codes[1], codes[2], codes[3]);
    const __m128i hi = Lookup4(table, codes[4], codes[5], codes[6], codes[7]);
    return _mm256_inserti128_si256(_mm256_castsi128_si256(lo), hi, 1);
}

// The output pixels of eight codes.
[[gnu::target("avx2"), gnu::always_inline]] static inline __m256i PalettePixels8(const u16 *codes)
{
    return PaletteLookup8(sPalettePixels, codes);
}

namespace {

// The constants of the blending loop, made once for the line.
struct BlendConstantsAvx2
{
    __m256i weights, thirtyOne, low3, opaque;
};

}   // namespace

[[gnu::target("avx2"), gnu::always_inline]] static inline BlendConstantsAvx2 MakeBlendConstantsAvx2(u16 eva, u16 evb)
{
    BlendConstantsAvx2 k;
    k.weights = _mm256_set1_epi16((short)(eva | (evb << 8)));
    k.thirtyOne = _mm256_set1_epi8(31);
    k.low3 = _mm256_set1_epi8(0x07);
    k.opaque = _mm256_set1_epi32((int)0xFF000000u);
    return k;
}

// The output pixels of eight columns from col on: both layers' 5-bit
// channels looked up and blended a byte each, the top layer's kept where
// the lanes of keep are all ones, and the channels chosen widened to the
// output's eight bits. With kComposed (the text line composer's codes, all
// below 512), the top layer's codes are read in pairs and the second's one
// by one, so that the lookups share the load units with the scalar ones.
template <bool kComposed = false>
[[gnu::target("avx2"), gnu::always_inline]] static inline void BlendEightAvx2(int col, __m256i keep, const BlendConstantsAvx2 &k, u32 *out)
{
    const __m256i top5 = kComposed ? CodeLookup8(sPaletteChannels, &sTopCode[col]) : PaletteLookup8(sPaletteChannels, &sTopCode[col]);
    const __m256i second5 =
        kComposed ? SmallCodeLookup8(sPaletteChannels, &sSecondCode[col]) : PaletteLookup8(sPaletteChannels, &sSecondCode[col]);
    // top x eva + second x evb per channel, in 16 bits (at most 992: the
    // sixteenths fit a byte before they are capped at 31).
    const __m256i sumLo = _mm256_maddubs_epi16(_mm256_unpacklo_epi8(top5, second5), k.weights);
    const __m256i sumHi = _mm256_maddubs_epi16(_mm256_unpackhi_epi8(top5, second5), k.weights);
    const __m256i blended = _mm256_min_epu8(_mm256_packus_epi16(_mm256_srli_epi16(sumLo, 4), _mm256_srli_epi16(sumHi, 4)), k.thirtyOne);
    const __m256i shown5 = _mm256_blendv_epi8(blended, top5, keep);
    // c << 3 | c >> 2 a byte each: c < 32, so the left shift stays inside
    // its byte; the right one takes bits from the byte above, masked off.
    const __m256i pixels = _mm256_or_si256(
        _mm256_or_si256(_mm256_slli_epi16(shown5, 3), _mm256_and_si256(_mm256_srli_epi16(shown5, 2), k.low3)), k.opaque);
    _mm256_storeu_si256((__m256i *)&out[col], pixels);
}

// Eight columns a step.
[[gnu::target("avx2")]] static void TopPixelsAvx2(int lo, int hi, u32 *out)
{
    int col = lo;
    for (; col + 8 <= hi; col += 8)
        _mm256_storeu_si256((__m256i *)&out[col], PalettePixels8(&sTopCode[col]));
    TopPixelsPlain(col, hi, out);
}

// Sixteen columns a step: whether each blends is worked out for all of them
// in 16-bit lanes. Where none of the sixteen blends, only the top layer's
// pixels are looked up; otherwise both layers' channels, eight columns at a
// time.
[[gnu::target("avx2")]] static void BlendPixelsAvx2(const BlendParams &p, int lo, int hi, u32 *out)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i firstTargets = _mm256_set1_epi16((short)p.firstTargets), secondTargets = _mm256_set1_epi16((short)p.secondTargets);
    const __m256i semiBit = _mm256_set1_epi16(kSemiTransparent), effectsBit = _mm256_set1_epi16(kEffectsAllowed);
    const __m256i notAlpha = _mm256_set1_epi16(p.alphaSelected ? 0 : -1);
    const BlendConstantsAvx2 k = MakeBlendConstantsAvx2(p.eva, p.evb);
    int col = lo;
    for (; col + 16 <= hi; col += 16)
    {
        const __m256i depth = _mm256_loadu_si256((const __m256i *)&sTopDepth[col]);
        const __m256i secondDepth = _mm256_loadu_si256((const __m256i *)&sSecondDepth[col]);
        const __m256i allowed = p.windowed ? _mm256_loadu_si256((const __m256i *)&sWindowMask[col]) : _mm256_set1_epi16(kAllLayers);
        // Lanes are all ones where the bits tested are all clear.
        const __m256i noChosen = _mm256_or_si256(
            _mm256_or_si256(_mm256_cmpeq_epi16(_mm256_and_si256(allowed, effectsBit), zero),
                            _mm256_cmpeq_epi16(_mm256_and_si256(depth, firstTargets), zero)),
            notAlpha);
        const __m256i noSemi = _mm256_cmpeq_epi16(_mm256_and_si256(depth, semiBit), zero);
        const __m256i noOver = _mm256_cmpeq_epi16(_mm256_and_si256(secondDepth, secondTargets), zero);
        const __m256i keep = _mm256_or_si256(noOver, _mm256_and_si256(noSemi, noChosen));
        if (_mm256_movemask_epi8(keep) == -1)
        {
            _mm256_storeu_si256((__m256i *)&out[col], PalettePixels8(&sTopCode[col]));
            _mm256_storeu_si256((__m256i *)&out[col + 8], PalettePixels8(&sTopCode[col + 8]));
            continue;
        }
        BlendEightAvx2(col, _mm256_cvtepi16_epi32(_mm256_castsi256_si128(keep)), k, out);
        BlendEightAvx2(col + 8, _mm256_cvtepi16_epi32(_mm256_extracti128_si256(keep, 1)), k, out);
    }
    if (col < hi)
        BlendPixelsPlain(p, col, hi, out);
}

// --- Text line composer ---
//
// Lines whose backgrounds are all text layers without mosaic, and whose
// colour effect is none or alpha blending, are composed by a flow of their
// own. A text tile's code fits a byte (a 16-colour bank and colour, or a
// 256-colour index), so the tile rows are decoded into lines of bytes, and
// one pass over the line, 32 columns a step, paints the backgrounds,
// merges the sprite line and works out which columns blend, all in byte
// lanes; a pass of output pixels follows. Each layer is ranked by the high
// byte of its depth (priority << 3 | order: sprites 0, BG0-BG3 1-4), which
// orders the layers as their depths do; the backdrop's rank is 0x7F, behind
// them all as signed bytes, which the comparisons take.

constexpr u8 kBackdropRank = 0x7F;

// A text background's line of byte codes, in the storage of its line of
// codes (which holds twice as many bytes as the line needs): tiles are
// decoded in aligned groups of eight map columns, so the line reaches up to
// 63 columns before its first column and 63 beyond its last.
constexpr int kByteLineMargin = 64;
static_assert(kByteLineMargin + kMaxColumns + 64 <= (int)sizeof bg_line[0], "the byte line fits its storage");

static inline u8 *ByteLine(int bg)
{
    return reinterpret_cast<u8 *>(bg_line[bg]) + kByteLineMargin;
}

// Whether each column keeps its topmost colour (a byte of all ones) or
// blends, in the storage of the topmost depths, which this flow does not use.
static inline u8 *KeepLine(void)
{
    return reinterpret_cast<u8 *>(sTopDepth);
}

// The byte codes of tiles text background tiles from map column tx on.
[[gnu::target("avx2")]] static void TextBytesAvx2(const TextMapRow &map, int tx, int tiles, u8 *dst)
{
    if (map.colors256)
    {
        // A 256-colour code is its palette index.
        GatherTextRows(map, tx, tiles, nullptr, &sRun);
        memcpy(dst, sRun.pixels, (size_t)tiles * 8);
        return;
    }
    if (TileRowsInside(map))
        TextBytes4Avx2<true>(map, tx, tiles, dst);
    else
        TextBytes4Avx2<false>(map, tx, tiles, dst);
}

namespace {

// What a text background's byte codes for a line are decoded from: its
// control, scroll and the columns it covers, packed in one key, and the
// count of memory changes (the line's columns and the widened ring change
// only with it); a strip holds lines yFirst..yLast under them.
struct TextBytesSource
{
    u64 generation;   // 0: none
    u64 key;

    bool Same(u64 lineGeneration, u64 lineKey) const
    {
        return generation == lineGeneration && key == lineKey;
    }
};

// A 16-colour text background's strip (the eight lines of its map row
// decoded at once, in sTextStrips) and the line it last drew.
struct TextStripState
{
    TextBytesSource strip;
    int yFirst, yLast;
    TextBytesSource last;
    int lastY;
};

TextStripState sTextStripStates[kBgCount];

}   // namespace

// The key of a layer's control, its scroll register pair (horizontal in
// bits 0-8, vertical in 16-24) and its columns lo..hi-1 (at most
// kMaxColumns: 11 bits each).
static inline u64 TextBytesKey(u16 cnt, u32 scroll, int lo, int hi)
{
    static_assert(kMaxColumns < 2048, "a layer's columns fit 11 bits");
    return (u64)cnt | (u64)scroll << 16 | (u64)lo << 41 | (u64)hi << 52;
}

// The text background's byte codes for the line when its strip or its line
// does not hold them: a strip decoded when the layer shows the next line of
// its map after the line before, as on a still frame; a layer scrolled on
// every line is decoded a line at a time.
[[gnu::target("avx2"), gnu::noinline]] static const u8 *DecodeTextBytesAvx2(const Line &ln, int bg, u16 cnt, u64 generation,
                                                                           u64 key, int hofs, int vofs)
{
    const int lo = ln.bgLo[bg], hi = ln.bgHi[bg];
    TextStripState &state = sTextStripStates[bg];
    const int y = ln.y;
    const int row = (y + vofs) & 7;
    const bool still = y == state.lastY + 1 && state.last.Same(generation, key);
    state.last = {generation, key};
    state.lastY = y;

    const TextMapRow map = TextBgMapRow(bg, cnt, y);
    const int tx0 = (lo - ln.offset + hofs) & map.widthMask;
    const int start = lo - (tx0 & 7);
    const int tiles = (hi - start + 7) / 8;
    const bool widened = TextBgWidened(bg, cnt);
    if (still && !map.colors256)
    {
        u8 *const first = sTextStrips[bg][0] + kByteLineMargin;
        if (TileRowsInside(map))
            TextStrip4Avx2<true>(map, tx0 & ~7, tiles, first + start);
        else
            TextStrip4Avx2<false>(map, tx0 & ~7, tiles, first + start);
        if (widened)
            for (int r = 0; r < 8; r++)
                ClipToWidenedRing(lo, hi, ln.offset, hofs, first + r * kTextStripStride);
        state.strip = state.last;
        state.yFirst = y - row;
        state.yLast = y - row + 7;
        return sTextStrips[bg][row] + kByteLineMargin;
    }
    u8 *const dst = ByteLine(bg);
    TextBytesAvx2(map, tx0 & ~7, tiles, dst + start);
    if (widened)
        ClipToWidenedRing(lo, hi, ln.offset, hofs, dst);
    return dst;
}

// The text background's byte codes for the line, whole tiles from the one
// that holds column lo: a line of its strip when the strip holds the line,
// else decoded. (The key is built and compared in registers: a record of
// the values built in memory and compared at once would wait for its
// stores.)
[[gnu::target("avx2"), gnu::always_inline]] static inline const u8 *DrawTextBytesAvx2(const Line &ln, int bg, u16 cnt)
{
    const u32 scroll = PcLe32(&gPcIo[REG_OFFSET_BG0HOFS + 4 * bg]) & 0x01FF01FFu;
    const u64 key = TextBytesKey(cnt, scroll, ln.bgLo[bg], ln.bgHi[bg]);
    const u64 generation = sVideoGeneration;
    TextStripState &state = sTextStripStates[bg];
    const int y = ln.y;
    if (y >= state.yFirst && y <= state.yLast && state.strip.Same(generation, key))
    {
        state.lastY = y;
        // (Every line of a map row shows the same eight-line band of the
        // map: the map's height is a multiple of eight.)
        return sTextStrips[bg][(y + (int)(scroll >> 16)) & 7] + kByteLineMargin;
    }
    return DecodeTextBytesAvx2(ln, bg, cnt, generation, key, (int)(scroll & 0x1FF), (int)(scroll >> 16));
}

namespace {

// The backgrounds of a stretch of columns, front to back.
struct ByteLayers
{
    int count;
    const u8 *codes[kBgCount];
    u8 rank[kBgCount];
    u8 layer[kBgCount];
};

// What the pass needs of the colour effect.
struct ComposeParams
{
    u8 firstTargets, secondTargets;
    bool alphaSelected;
    u8 allowed;   // the window mask of a stretch composed without it
};

}   // namespace

// The 32 words of lo and hi, each at most 255, as bytes in order.
[[gnu::target("avx2"), gnu::always_inline]] static inline __m256i PackWords(__m256i lo, __m256i hi)
{
    return _mm256_permute4x64_epi64(_mm256_packus_epi16(lo, hi), 0xD8);
}

// Stores 32 bytes as words, each with the byte of high above it.
[[gnu::target("avx2"), gnu::always_inline]] static inline void StoreWords(u16 *dst, __m256i low, __m256i high)
{
    const __m256i a = _mm256_unpacklo_epi8(low, high), b = _mm256_unpackhi_epi8(low, high);
    _mm256_storeu_si256((__m256i *)dst, _mm256_permute2x128_si256(a, b, 0x20));
    _mm256_storeu_si256((__m256i *)(dst + 16), _mm256_permute2x128_si256(a, b, 0x31));
}

// Columns lo..hi-1, 32 a step, the last step reaching beyond the stretch
// (later stretches paint over those columns; nothing reads past the line):
// the backgrounds from back to front, then the sprite line, each shown code
// moving the topmost so far into second place; the topmost and second codes
// stored as words, and with the second layer whether each column keeps its
// topmost colour.
template <int kCount, unsigned kVariant>
[[gnu::target("avx2")]] static void ComposeStretchAvx2(const ByteLayers &layers, const ComposeParams &p, int lo, int hi)
{
    constexpr bool kSecond = (kVariant & kPaintSecond) != 0, kWindowed = (kVariant & kPaintWindowed) != 0;
    constexpr bool kObjs = (kVariant & kPaintObjs) != 0;
    const u8 *codes[kCount > 0 ? kCount : 1] = {};
    __m256i rank[kCount > 0 ? kCount : 1], layer[kCount > 0 ? kCount : 1];
    for (int k = 0; k < kCount; k++)
    {
        codes[k] = layers.codes[k];
        rank[k] = _mm256_set1_epi8((char)layers.rank[k]);
        layer[k] = _mm256_set1_epi8((char)layers.layer[k]);
    }
    const __m256i zero = _mm256_setzero_si256(), allOnes = _mm256_set1_epi8(-1), one = _mm256_set1_epi8(1);
    const __m256i backdrop = _mm256_set1_epi8((char)kBackdropRank);
    // The layer bit of a rank's order (7: the backdrop).
    const __m256i layerBits = _mm256_setr_epi8(kLayerObj, 1, 2, 4, 8, 0, 0, kLayerBackdrop, 0, 0, 0, 0, 0, 0, 0, 0, kLayerObj, 1,
                                               2, 4, 8, 0, 0, kLayerBackdrop, 0, 0, 0, 0, 0, 0, 0, 0);
    const __m256i seven = _mm256_set1_epi8(7);
    const __m256i firstTargets = _mm256_set1_epi8((char)p.firstTargets), secondTargets = _mm256_set1_epi8((char)p.secondTargets);
    const __m256i notAlpha = _mm256_set1_epi8(p.alphaSelected ? 0 : -1);
    const __m256i effectsBit = _mm256_set1_epi8(kEffectsAllowed), objLayer = _mm256_set1_epi8(kLayerObj);
    const __m256i objPrio = _mm256_set1_epi8(0x18), objSemi = _mm256_set1_epi8(0x08);
    u8 *const keepLine = KeepLine();
    for (int col = lo; col < hi; col += 32)
    {
        __m256i allowed = _mm256_set1_epi8((char)p.allowed);
        if (kWindowed)
            allowed = PackWords(_mm256_loadu_si256((const __m256i *)(sWindowMask + col)),
                                _mm256_loadu_si256((const __m256i *)(sWindowMask + col + 16)));
        __m256i top = zero, topRank = backdrop, second = zero, secondRank = backdrop;
        for (int k = kCount - 1; k >= 0; k--)
        {
            // (Byte lines reach 64 columns beyond the line.)
            const __m256i code = _mm256_loadu_si256((const __m256i *)(codes[k] + col));
            __m256i hidden = _mm256_cmpeq_epi8(code, zero);
            if (kWindowed)
                hidden = _mm256_or_si256(hidden, _mm256_cmpeq_epi8(_mm256_and_si256(allowed, layer[k]), zero));
            if (k == kCount - 1)
            {
                // The backmost: nothing in front of the backdrop yet.
                top = _mm256_andnot_si256(hidden, code);
                topRank = _mm256_blendv_epi8(rank[k], backdrop, hidden);
                continue;
            }
            if (kSecond)
            {
                second = _mm256_blendv_epi8(top, second, hidden);
                secondRank = _mm256_blendv_epi8(topRank, secondRank, hidden);
            }
            top = _mm256_blendv_epi8(code, top, hidden);
            topRank = _mm256_blendv_epi8(rank[k], topRank, hidden);
        }
        // The high bytes of the codes (bit 8: sprite codes) and whether the
        // topmost is a semi-transparent sprite.
        __m256i topHigh = zero, secondHigh = zero, topSemi = zero;
        if (kObjs)
        {
            // A sprite line value: priority << 12 | semi-transparent << 11 |
            // code; its high byte priority << 4 | semi-transparent << 3 |
            // code bit 8.
            // (This unit's sprite line is in bytes: the codes less bit 8 and
            // the high bytes.)
            const __m256i code = _mm256_loadu_si256((const __m256i *)(ObjCodes() + col));
            const __m256i high = _mm256_loadu_si256((const __m256i *)(ObjAttrs() + col));
            const __m256i codeBit8 = _mm256_and_si256(high, one);
            const __m256i present = _mm256_or_si256(code, codeBit8);
            if (!_mm256_testz_si256(present, present))
            {
                // A sprite is in front of backgrounds of its own priority.
                __m256i shown = _mm256_xor_si256(_mm256_cmpeq_epi8(present, zero), allOnes);
                if (kWindowed)
                    shown = _mm256_andnot_si256(_mm256_cmpeq_epi8(_mm256_and_si256(allowed, objLayer), zero), shown);
                const __m256i objRank = _mm256_and_si256(_mm256_srli_epi16(high, 1), objPrio);
                const __m256i front = _mm256_and_si256(shown, _mm256_cmpgt_epi8(topRank, objRank));
                if (kSecond)
                {
                    const __m256i behind = _mm256_andnot_si256(front, _mm256_and_si256(shown, _mm256_cmpgt_epi8(secondRank, objRank)));
                    second = _mm256_blendv_epi8(second, code, behind);
                    secondRank = _mm256_blendv_epi8(secondRank, objRank, behind);
                    secondHigh = _mm256_and_si256(behind, codeBit8);
                    second = _mm256_blendv_epi8(second, top, front);
                    secondRank = _mm256_blendv_epi8(secondRank, topRank, front);
                }
                top = _mm256_blendv_epi8(top, code, front);
                topRank = _mm256_blendv_epi8(topRank, objRank, front);
                topHigh = _mm256_and_si256(front, codeBit8);
                topSemi = _mm256_and_si256(front, _mm256_cmpeq_epi8(_mm256_and_si256(high, objSemi), objSemi));
            }
        }
        StoreWords(sTopCode + col, top, topHigh);
        if (kSecond)
        {
            // A semi-transparent sprite over a second target always blends;
            // alpha blending otherwise needs the window's effect bit and a
            // first target on top. (Lanes are all ones where the bits tested
            // are all clear.)
            const __m256i topBit = _mm256_shuffle_epi8(layerBits, _mm256_and_si256(topRank, seven));
            const __m256i secondBit = _mm256_shuffle_epi8(layerBits, _mm256_and_si256(secondRank, seven));
            const __m256i noChosen = _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi8(_mm256_and_si256(allowed, effectsBit), zero),
                                                                     _mm256_cmpeq_epi8(_mm256_and_si256(topBit, firstTargets), zero)),
                                                     notAlpha);
            const __m256i noOver = _mm256_cmpeq_epi8(_mm256_and_si256(secondBit, secondTargets), zero);
            const __m256i keep = _mm256_or_si256(noOver, _mm256_andnot_si256(topSemi, noChosen));
            StoreWords(sSecondCode + col, second, secondHigh);
            _mm256_storeu_si256((__m256i *)(keepLine + col), keep);
        }
    }
}

template <unsigned kVariant>
[[gnu::target("avx2")]] static void ComposeStretchAvx2(const ByteLayers &layers, const ComposeParams &p, int lo, int hi)
{
    switch (layers.count)
    {
    case 0:
        ComposeStretchAvx2<0, kVariant>(layers, p, lo, hi);
        break;
    case 1:
        ComposeStretchAvx2<1, kVariant>(layers, p, lo, hi);
        break;
    case 2:
        ComposeStretchAvx2<2, kVariant>(layers, p, lo, hi);
        break;
    case 3:
        ComposeStretchAvx2<3, kVariant>(layers, p, lo, hi);
        break;
    case 4:
        ComposeStretchAvx2<4, kVariant>(layers, p, lo, hi);
        break;
    }
}

template <unsigned... kVariants>
static constexpr void (*kComposeStretchesAvx2[])(const ByteLayers &, const ComposeParams &, int, int) = {
    ComposeStretchAvx2<kVariants>...};

// The output pixels of columns 0..n-1 from the topmost and second codes,
// blended where the keep line says so, sixteen columns a step.
[[gnu::target("avx2")]] static void KeptOrBlendedPixelsAvx2(u16 eva, u16 evb, int n, u32 *out)
{
    const BlendConstantsAvx2 k = MakeBlendConstantsAvx2(eva, evb);
    const u8 *const keepLine = KeepLine();
    int col = 0;
    for (; col + 16 <= n; col += 16)
    {
        const __m128i keep = _mm_loadu_si128((const __m128i *)&keepLine[col]);
        if (_mm_movemask_epi8(keep) == 0xFFFF)
        {
            _mm256_storeu_si256((__m256i *)&out[col], CodeLookup8(sPalettePixels, &sTopCode[col]));
            _mm256_storeu_si256((__m256i *)&out[col + 8], CodeLookup8(sPalettePixels, &sTopCode[col + 8]));
            continue;
        }
        BlendEightAvx2<true>(col, _mm256_cvtepi8_epi32(keep), k, out);
        BlendEightAvx2<true>(col + 8, _mm256_cvtepi8_epi32(_mm_srli_si128(keep, 8)), k, out);
    }
    for (; col < n; col++)
    {
        const u16 top = sTopCode[col] & 511;
        out[col] = keepLine[col] ? sPalettePixels[top] : PcColorToPixel(BlendAlpha(sPalette[top], sPalette[sSecondCode[col] & 511], eva, evb));
    }
}

// The byte lines widened into the sprite line, for a line with sprites on
// composed in the shared stages.
[[gnu::target("avx2")]] static void WidenObjBytes(const Line &ln)
{
    if (!(ln.dispcnt & kDispObjEnable))
        return;
    const u8 *const codes = ObjCodes(), *const attrs = ObjAttrs();
    for (int col = 0; col < ln.columns; col += 32)
        StoreWords(sObjLine + col, _mm256_loadu_si256((const __m256i *)(codes + col)), _mm256_loadu_si256((const __m256i *)(attrs + col)));
}

// A line's window mask in at most this many runs of one value is composed
// a run at a time without it; with more (a sprite window), column by column.
constexpr int kMaxWindowRuns = 8;

namespace {

// A stretch of a line's columns and what composes it: the backgrounds that
// cover it (their places in the line's front-to-back order, ranks and layer
// bits), the colour effect and the pass's variant.
struct ComposeStretch
{
    int lo, hi;
    ByteLayers layers;   // all but the codes, which each line has its own of
    u8 index[kBgCount];
    ComposeParams p;
    unsigned variant;
};

// (Stretches end where a window run or a background's span does.)
constexpr int kMaxStretches = kMaxWindowRuns + 2 * kBgCount + 1;

// How a line is composed, worked out from the registers it reads, the
// sprites' line and the line's columns: kept for the lines after it with
// the same (most lines of a frame), which then only decode their
// backgrounds and compose the stretches.
// What a plan is worked out from.
struct ComposeKey
{
    u64 control;   // BG0CNT-BG3CNT
    u64 windows;   // WIN0H, WIN1H, WININ, WINOUT
    u32 display;   // DISPCNT, BLDCNT
    u32 extra;     // MOSAIC, the windows holding the line, the sprites' line, the columns
    int bgLo[kBgCount], bgHi[kBgCount];
};

static_assert(sizeof(ComposeKey) == 24 + 8 * sizeof(int), "a key has no padding, so that it compares as bytes");

struct ComposePlan
{
    ComposeKey key;
    bool kept;       // false: worked out for a line with the sprite window
    bool composes;   // the text line composer draws the line
    bool second;
    int count;       // backgrounds, front to back
    int order[kBgCount];
    u8 rank[kBgCount];
    int stretches;
    ComposeStretch stretch[kMaxStretches];
};

ComposePlan sComposePlan;

}   // namespace

// Columns from..to-1 of the plan's line, split where a background's span
// begins or ends, each stretch noted with the backgrounds that cover it and
// that p.allowed allows.
static void PlanStretches(const Line &ln, const ComposeParams &p, int from, int to, unsigned variant, ComposePlan *plan)
{
    for (int lo = from, hi; lo < to; lo = hi)
    {
        hi = to;
        for (int k = 0; k < plan->count; k++)
        {
            const int start = ln.bgLo[plan->order[k]], end = ln.bgHi[plan->order[k]];
            hi = start > lo ? std::min(hi, start) : hi;
            hi = end > lo ? std::min(hi, end) : hi;
        }
        ComposeStretch &s = plan->stretch[plan->stretches++];
        s.lo = lo;
        s.hi = hi;
        s.p = p;
        s.variant = variant;
        s.layers.count = 0;
        for (int k = 0; k < plan->count; k++)
        {
            const int bg = plan->order[k];
            if (ln.bgLo[bg] <= lo && hi <= ln.bgHi[bg] && (p.allowed & (1 << bg)))
            {
                s.index[s.layers.count] = (u8)k;
                s.layers.rank[s.layers.count] = plan->rank[k];
                s.layers.layer[s.layers.count++] = (u8)(1 << bg);
            }
        }
    }
}

// The end of the run of columns from col on whose window mask is the one at
// col, at most columns.
[[gnu::target("avx2")]] static int WindowRunEnd(int col, int columns)
{
    const __m256i value = _mm256_set1_epi16((short)sWindowMask[col]);
    for (int c = col; c < columns; c += 16)
    {
        const u32 same = (u32)_mm256_movemask_epi8(_mm256_cmpeq_epi16(_mm256_loadu_si256((const __m256i *)(sWindowMask + c)), value));
        if (same != 0xFFFFFFFFu)
            return std::min(columns, c + __builtin_ctz(~same) / 2);
    }
    return columns;
}

// The line's window mask in runs of one value, worked out from the window
// registers without building it: the end of each run and its value, in
// ends and values; the count of runs, or 0 where the sprite window shapes
// the mask (which then has to be built).
static int WindowRunsOf(const Line &ln, const ObjLine &objs, int *ends, u8 *values)
{
    const int windows = ln.dispcnt >> 13;
    if ((windows & 4) && objs.window)
        return 0;
    const u16 winin = PcIoRead16(REG_OFFSET_WININ);
    // Window 0 over window 1 over the outside: the spans of those on, front
    // first, and each one's value.
    int lo[2], hi[2], count = 0;
    u8 inside[2];
    if ((windows & 1) && WindowSpan(ln, PcIoRead16(REG_OFFSET_WIN0H), PcIoRead16(REG_OFFSET_WIN0V), &lo[count], &hi[count]))
        inside[count++] = (u8)(winin & kAllLayers);
    if ((windows & 2) && WindowSpan(ln, PcIoRead16(REG_OFFSET_WIN1H), PcIoRead16(REG_OFFSET_WIN1V), &lo[count], &hi[count]))
        inside[count++] = (u8)((winin >> 8) & kAllLayers);
    const u8 outside = (u8)(PcIoRead16(REG_OFFSET_WINOUT) & kAllLayers);
    // From each column on, the value there and the next column where a span
    // begins or ends; runs of one value joined.
    int runs = 0;
    for (int col = 0; col < ln.columns;)
    {
        u8 value = outside;
        int next = ln.columns;
        bool found = false;
        for (int w = 0; w < count; w++)
        {
            if (!found && col >= lo[w] && col < hi[w])
            {
                value = inside[w];
                found = true;
            }
            next = lo[w] > col ? std::min(next, lo[w]) : next;
            next = hi[w] > col ? std::min(next, hi[w]) : next;
        }
        if (runs > 0 && values[runs - 1] == value)
            ends[runs - 1] = next;
        else
        {
            ends[runs] = next;
            values[runs++] = value;
        }
        col = next;
    }
    return runs;
}

// Whether the text line composer draws the line: every background drawn is
// a text layer without mosaic (or with mosaic blocks of one pixel, which
// change nothing), and the colour effect is none or alpha blending.
static bool ComposesTextLine(const Line &ln)
{
    if (((PcIoRead16(REG_OFFSET_BLDCNT) >> 6) & 3) > 1)
        return false;
    const bool mosaicBlocks = (PcIoRead16(REG_OFFSET_MOSAIC) & 0xFF) != 0;
    for (int bg = 0; bg < kBgCount; bg++)
        if (ln.backgrounds & (1 << bg))
        {
            const bool text = ln.mode == 0 || (ln.mode == 1 && bg < 2);
            if (!text || (mosaicBlocks && (PcIoRead16(REG_OFFSET_BG0CNT + 2 * bg) & 0x40)))
                return false;
        }
    return true;
}

// Works out how the line is composed (the key is in plan already): whether
// the composer draws it, its backgrounds front to back, and its stretches.
static void PlanCompose(const Line &ln, const ObjLine &objs, bool windowed, ComposePlan *plan)
{
    plan->composes = ComposesTextLine(ln);
    plan->count = 0;
    plan->stretches = 0;
    if (!plan->composes)
        return;
    const u16 bldcnt = (u16)(plan->key.display >> 16);
    const int effect = (bldcnt >> 6) & 3;
    plan->second = effect == 1 || objs.semi;

    // Front to back: priority 0 first, and BG0 before BG3 within a priority.
    for (int prio = 0; prio < 4; prio++)
        for (int bg = 0; bg < kBgCount; bg++)
            if ((ln.backgrounds & (1 << bg)) && ((plan->key.control >> (16 * bg)) & 3) == (u64)prio)
            {
                plan->order[plan->count] = bg;
                plan->rank[plan->count++] = (u8)(BgDepth(bg, prio) >> 8);
            }

    ComposeParams p = {(u8)(bldcnt & kAllLayers), (u8)((bldcnt >> 8) & kAllLayers), effect == 1, (u8)kAllLayers};
    const unsigned variant = (plan->second ? kPaintSecond : 0u) | (windowed ? kPaintWindowed : 0u) | (objs.any ? kPaintObjs : 0u);
    if (!windowed)
    {
        PlanStretches(ln, p, 0, ln.columns, variant, plan);
        return;
    }
    // The window mask in runs of one value, each composed without it: only
    // the layers it allows, its colour effect bit for the run. With the
    // sprite window, the mask is built and its runs found in it (and the
    // plan holds for this line alone).
    int ends[kMaxWindowRuns];
    u8 values[kMaxWindowRuns];
    int runs = WindowRunsOf(ln, objs, ends, values), col = ln.columns;
    if (runs == 0)
    {
        plan->kept = false;
        BuildWindowMask(ln, objs);
        for (col = 0; col < ln.columns && runs < kMaxWindowRuns; runs++)
        {
            values[runs] = (u8)sWindowMask[col];
            ends[runs] = col = WindowRunEnd(col, ln.columns);
        }
    }
    if (col < ln.columns)
        PlanStretches(ln, p, 0, ln.columns, variant, plan);
    else
        for (int r = 0, from = 0; r < runs; from = ends[r++])
        {
            p.allowed = values[r];
            PlanStretches(ln, p, from, ends[r], (variant & ~kPaintWindowed) & (p.allowed & kLayerObj ? ~0u : ~kPaintObjs), plan);
        }
}

// The line's backgrounds painted front to back in stretches of the columns
// each set of them covers, then the output pixels; false for a line the
// composer does not draw. How it is composed is worked out again only where
// what that reads differs from the line before.
[[gnu::target("avx2")]] static bool ComposeTextLineAvx2(const Line &ln, const ObjLine &objs, bool windowed, u32 *out)
{
    ComposePlan &plan = sComposePlan;
    ComposeKey key;
    key.control = PcLe64(&gPcIo[REG_OFFSET_BG0CNT]);
    key.windows = (u64)PcLe32(&gPcIo[REG_OFFSET_WIN0H]) | (u64)PcLe32(&gPcIo[REG_OFFSET_WININ]) << 32;
    key.display = ln.dispcnt | (u32)PcIoRead16(REG_OFFSET_BLDCNT) << 16;
    // Which windows contain columns of the line.
    const int windows = ln.dispcnt >> 13;
    int lo, hi;
    const u32 holds = ((windows & 1) && WindowSpan(ln, PcIoRead16(REG_OFFSET_WIN0H), PcIoRead16(REG_OFFSET_WIN0V), &lo, &hi) ? 1u : 0u) |
                      ((windows & 2) && WindowSpan(ln, PcIoRead16(REG_OFFSET_WIN1H), PcIoRead16(REG_OFFSET_WIN1V), &lo, &hi) ? 2u : 0u);
    static_assert(kMaxColumns < 2048, "the columns fit 11 bits");
    key.extra = PcIoRead16(REG_OFFSET_MOSAIC) | holds << 16 | (objs.any ? 1u << 18 : 0u) | (objs.semi ? 1u << 19 : 0u) |
                (u32)ln.columns << 20;
    memcpy(key.bgLo, ln.bgLo, sizeof key.bgLo);
    memcpy(key.bgHi, ln.bgHi, sizeof key.bgHi);
    if (!plan.kept || memcmp(&plan.key, &key, sizeof key) != 0 || ((windows & 4) && objs.window))
    {
        plan.key = key;
        plan.kept = true;
        PlanCompose(ln, objs, windowed, &plan);
    }
    if (!plan.composes)
    {
        WidenObjBytes(ln);
        return false;
    }

    const u8 *codes[kBgCount];
    for (int k = 0; k < plan.count; k++)
        codes[k] = DrawTextBytesAvx2(ln, plan.order[k], (u16)(plan.key.control >> (16 * plan.order[k])));
    for (int i = 0; i < plan.stretches; i++)
    {
        ComposeStretch &s = plan.stretch[i];
        for (int k = 0; k < s.layers.count; k++)
            s.layers.codes[k] = codes[s.index[k]];
        kComposeStretchesAvx2<0, 1, 2, 3, 4, 5, 6, 7>[s.variant](s.layers, s.p, s.lo, s.hi);
    }

    if (!plan.second)
    {
        TopPixelsAvx2(0, ln.columns, out);
        return true;
    }
    const u16 alpha = PcIoRead16(REG_OFFSET_BLDALPHA);
    KeptOrBlendedPixelsAvx2((u16)std::min(16, alpha & 31), (u16)std::min(16, (alpha >> 8) & 31), ln.columns, out);
    return true;
}

// --- Kernels ---

// The whole line, compiled for this unit: the loops inlined into it are
// vectorised for it, and its kernels are called directly.
static void RenderLineAvx2(Line *ln, int wideMask, u32 *out);
static ObjLine DrawObjsAvx2(const Line &ln);

constexpr Kernels kAvx2Kernels = {PC_RENDER_AVX2,
                                  RenderLineAvx2,
                                  DrawObjsAvx2,
                                  MergeObjRowAvx2,
                                  RegularObjRowAvx2,
                                  {nullptr, nullptr},
                                  {AffineObjRowAvx2<false>, AffineObjRowAvx2<true>},
                                  TextRowsAvx2,
                                  false,
                                  BlendPixelsAvx2,
                                  TopPixelsAvx2,
                                  PaintStretchAvx2,
                                  ComposeTextLineAvx2};

[[gnu::flatten, gnu::target("avx2")]] static void RenderLineAvx2(Line *ln, int wideMask, u32 *out)
{
    RenderLine<kAvx2Kernels>(ln, wideMask, out);
}

namespace {

// The band of lines whose sprites are drawn: lines first..last on the
// line's columns, under the count of memory changes; and how many lines a
// band takes (one for the rest of a frame once a band was cut short by a
// change, so that a frame changed on every line draws each line once).
struct ObjBand
{
    u64 generation;
    int first, last, columns, lines;
    u32 registers;   // the display control's mode and mapping, the sprite mosaic
};

ObjBand sObjBand = {0, 0, -1, 0, kObjBandLines, 0};
// What the sprites give each line of the band.
ObjLine sObjBandFound[kObjBandLines];

}   // namespace

// What the sprites read of the I/O registers, which a line hook may change
// without saying so: the display control's mode and mapping in the low
// bits, the sprite mosaic register from bit 8 on.
static u32 ObjBandRegisters(const Line &ln)
{
    return (u32)(ln.dispcnt & (7 | kDispObj1D)) | (u32)(PcIoRead16(REG_OFFSET_MOSAIC) & 0xFF00) << 8;
}

// The sprites of lines first..last, drawn with the registers of line ln
// (nothing changes between them): each entry on any of them in drawing
// order, its rows on those lines one after another. (Compiled apart from
// the line, so that the sprite loop keeps its values in registers.)
[[gnu::flatten, gnu::noinline, gnu::target("avx2")]] static void DrawObjBandAvx2(const Line &ln, int first, int last, u32 registers)
{
    sObjBand = {sVideoGeneration, first, last, ln.columns, sObjBand.lines, registers};
    const int lines = last - first + 1;
    // (The byte lines are cleared 32 columns beyond the line: the composer
    // and the widening reach that far.)
    const __m256i none = _mm256_set1_epi8((char)kObjNoneAttr);
    for (int s = 0; s < lines; s++)
    {
        u8 *const codes = sObjBandCodes[s] + kObjBytesMargin, *const attrs = sObjBandAttrs[s] + kObjBytesMargin;
        for (int col = 0; col < ln.columns + 32; col += 32)
        {
            _mm256_storeu_si256((__m256i *)(codes + col), _mm256_setzero_si256());
            _mm256_storeu_si256((__m256i *)(attrs + col), none);
        }
        memset(sObjBandWindow[s] + kLineMargin, 0, (size_t)ln.columns);
    }

    const u32 mosaic = registers >> 8;
    const int mosaicW = ((mosaic >> 8) & 15) + 1, mosaicH = ((mosaic >> 12) & 15) + 1;
    const bool mapping1D = (ln.dispcnt & kDispObj1D) != 0;
    // The bitmap modes draw no sprite tiles below 512.
    const u32 firstTile = ln.mode >= 3 ? 512 : 0;
    // (The lines lie inside one band: its entries, less those on none of
    // the lines, are the lines' entries.)
    const u64 *const entries = sBandObjs[first / kObjBandLines];
    for (int y = first; y <= last; y++)
        sObjBandFound[y - first] = firstTile == 0 ? sLineObjFound[y] : ObjLine{false, false, false, ln.columns, 0, ln.columns, 0};
    for (int w = 1; w >= 0; w--)
        for (u64 left = entries[w]; left != 0;)
        {
            const int bit = 63 - __builtin_clzll(left);
            left &= ~(1ull << bit);
            const ObjEntry &e = sObjEntries[w * 64 + bit];
            if (e.tile < firstTile)
                continue;
            const int ya = std::max(first, e.top), yb = std::min(last, e.top + e.boxH - 1);
            if (ya > yb)
                continue;
            if (firstTile != 0)
                for (int y = ya; y <= yb; y++)
                    NoteObj(e, &sObjBandFound[y - first]);
            if (!e.colors256 && !e.mosaic && !(e.value & kObjRowWindow))
            {
                if (e.affine)
                    AffineObjBandAvx2(e, mapping1D ? e.rowStride1D : 32, ya, yb, first);
                else
                    RegularObjBandAvx2(e, mapping1D ? e.rowStride1D : 32, ya, yb, first);
                continue;
            }
            for (int y = ya; y <= yb; y++)
            {
                sObjCodesAt = sObjBandCodes[y - first] + kObjBytesMargin;
                sObjAttrsAt = sObjBandAttrs[y - first] + kObjBytesMargin;
                DrawObj<kAvx2Kernels>(y, e, mosaicW, mosaicH, mapping1D, sObjBandWindow[y - first] + kLineMargin);
            }
        }
}

// (Out of the line: it runs once a frame.)
[[gnu::noinline]] static void PrepareObjEntriesAvx2(const Line &ln)
{
    PrepareObjEntries(ln);
}

// The sprites, merged into the line's byte lines of its band (the sprite
// line itself is only filled where the line is composed in the shared
// stages); the band drawn first where it does not hold the line.
[[gnu::target("avx2")]] static ObjLine DrawObjsAvx2(const Line &ln)
{
    if (!sOamChecked || sObjPlacedColumns != ln.columns)
        PrepareObjEntriesAvx2(ln);
    const int y = ln.y;
    ObjBand &band = sObjBand;
    const u32 registers = ObjBandRegisters(ln);
    if (band.generation != sVideoGeneration || band.registers != registers || band.columns != ln.columns || y < band.first ||
        y > band.last)
    {
        // A line inside the band under another count of memory changes or
        // other registers: the frame changed on the line before (a later
        // frame starts at or above the band's first line).
        if (y > band.first && y <= band.last)
            band.lines = 1;
        else if (y <= band.first)
            band.lines = kObjBandLines;
        DrawObjBandAvx2(ln, y, band.lines == 1 ? y : std::min(DISPLAY_HEIGHT - 1, y / kObjBandLines * kObjBandLines + kObjBandLines - 1),
                        registers);
    }
    const int slot = y - band.first;
    sObjCodesAt = sObjBandCodes[slot] + kObjBytesMargin;
    sObjAttrsAt = sObjBandAttrs[slot] + kObjBytesMargin;
    const ObjLine &found = sObjBandFound[slot];
    // The window mask is built from the line's sprite-window flags.
    if (found.window && found.lo < found.hi)
        memcpy(sObjWindow + found.lo, sObjBandWindow[slot] + kLineMargin + found.lo, (size_t)(found.hi - found.lo));
    return found;
}

}   // namespace render

#endif
