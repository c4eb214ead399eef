// Software scanline renderer of the emulated display. It turns the display
// registers, video memory, palette memory and sprite attribute memory into
// 160 lines of 32-bit pixels, one line at a time, and calls a hook after each
// line so that the game can change registers between lines.
//
// Each line is built in stages that touch only what is enabled:
//   1. the sprites that cross the line into the sprite line (sObjLine): each
//      sprite's visible tile rows that are not wholly transparent are merged
//      into it eight columns at a time; where each entry lands on the line
//      is worked out once per frame,
//   2. the window mask of the line, when a window is on,
//   3. the backgrounds, front to back, each into its line of pixel codes
//      (bg_line) a tile row at a time, then all of them painted in one pass
//      into the topmost (and, when blending needs it, the second) code and
//      depth of every column,
//   4. the sprite line, merged into those by depth,
//   5. the colour effect and the output pixels; with alpha blending alone,
//      palette lookup, blend and conversion to pixels are one pass.
// The stages are plain loops over the line without per-pixel branches, so
// that the compiler can vectorise them. The whole line is compiled once for
// each vector unit (plain, SSE4.1, AVX2, AVX-512), the widest the processor
// has chosen at run time; a few loops the compiler cannot vectorise well
// (decoding and merging sprite rows, affine sprite texels, text background
// tiles, the output pixels, blended or not) are written for the unit. The
// SSE4.1 and AVX2 loops read tables one entry at a time, as gathers are slower
// on many processors; the AVX2 loops work out the addresses of the tile
// rows and colours they read in scalar registers (a vector of them stored
// and read back at once would wait for the store), or, for text background
// tiles, in vector form in a pass of their own before the rows are read,
// and paint the backgrounds and the sprite line in one pass, sixteen
// columns a step. The AVX-512 loops keep small tables (the palette, a map
// row, a small sprite's texels) in registers and look them up with
// permutes, gather tile rows and large sprites' texels, and paint the
// backgrounds and the sprite line in one pass with mask registers.
// Every unit gives the same pixels.
//
// Pixel codes: 0 is transparent (and, once composed, the backdrop, which is
// palette entry 0); 1-511 is a palette entry (backgrounds 1-255, sprites
// 256-511); 0x8000 | colour is a direct 15-bit colour of the bitmap modes.
#include "pc_render.h"

#include <algorithm>
#include <cstring>
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
// The features the AVX-512 loops are compiled for.
#define PC_AVX512_TARGET "avx2,bmi,bmi2,avx512f,avx512bw,avx512vl,avx512dq,avx512vbmi"
#endif

#include "constants/display.h"
#include "pc_bytes.h"
#include "vnt/hardware.h"

namespace {

constexpr int kMaxColumns = 1024;
constexpr int kBgCount = 4;

// Text backgrounds are drawn a whole tile at a time, so their lines reach up
// to 7 columns beyond the span on each side.
constexpr int kLineMargin = 8;

constexpr u16 kDirectColor = 0x8000;
constexpr u16 kObjPalette = 256;

// Background tiles and maps lie below this address; sprite tiles above it.
constexpr u32 kObjTileBase = 0x10000;

// Layer bits of window, blend and wide masks.
constexpr u16 kLayerObj = 0x10;
constexpr u16 kLayerBackdrop = 0x20;
constexpr u16 kAllLayers = 0x3F;
constexpr u16 kEffectsAllowed = 0x20;   // window mask bit: colour effects allowed

// The depth of a painted code: a smaller depth is in front. Bits 11-15 hold
// the priority, bits 8-10 the order within a priority (sprites first, then
// BG0 to BG3), bits 0-5 the layer bit and bit 6 marks a semi-transparent
// sprite. The backdrop is behind everything.
constexpr u16 kSemiTransparent = 0x40;
constexpr u16 kBackdropDepth = 0xFF00 | kLayerBackdrop;

constexpr u16 BgDepth(int bg, int prio)
{
    return (u16)((prio << 11) | ((bg + 1) << 8) | (1 << bg));
}

// DISPCNT bits
constexpr u16 kDispBitmapPage = 0x0010;
constexpr u16 kDispObj1D = 0x0040;
constexpr u16 kDispForcedBlank = 0x0080;
constexpr u16 kDispObjEnable = 0x1000;

// Backgrounds each mode allows. Modes 6 and 7 draw no background.
constexpr u8 kModeBackgrounds[8] = {0x0F, 0x07, 0x0C, 0x04, 0x04, 0x04, 0x00, 0x00};

// Sprite attribute bits
constexpr u16 kAttr0Affine = 0x0100;
constexpr u16 kAttr0HiddenOrDouble = 0x0200;
constexpr u16 kAttr0Mosaic = 0x1000;
constexpr u16 kAttr0Colors256 = 0x2000;
constexpr u16 kAttr1HFlip = 0x1000;
constexpr u16 kAttr1VFlip = 0x2000;
constexpr int kObjModeSemi = 1;
constexpr int kObjModeWindow = 2;
constexpr int kObjMaxBox = 128;

// Sprite line values, and the row value that marks a sprite-window row.
constexpr u32 kObjPrioBits = 0x3000;
constexpr u16 kObjNone = 4u << 12;
constexpr u32 kObjSemiBit = 1u << 11;
constexpr u32 kObjRowWindow = 1u << 31;

// Sprite screen x beyond which an x position counts from the left edge.
constexpr int kObjLastRightX = 375;

}   // namespace

// --- Line buffers ---

// Each background's pixel codes for the line.
// (Vector loops draw eight tiles at a time, so the lines reach up to 63
// columns beyond the span on the right.)
constexpr int kBgLineTail = 64;
static u16 bg_line[kBgCount][kLineMargin + kMaxColumns + kBgLineTail];
// The sprite layer per column: priority << 12 | semi-transparent flag <<
// 11 | code, or kObjNone; and the sprite-window flag. Sprite tiles are
// merged eight columns at a time, so both reach 8 columns beyond the line
// (the sprite line 16 on the right: the rows of regular sprites are merged
// sixteen columns at a time from the start of a tile).
static u16 sObjLineColumns[kLineMargin + kMaxColumns + 2 * kLineMargin];
static u8 sObjWindowColumns[kLineMargin + kMaxColumns + kLineMargin];
static u16 *const sObjLine = sObjLineColumns + kLineMargin;
static u8 *const sObjWindow = sObjWindowColumns + kLineMargin;

// Per column, whether it still lacks a layer: backgrounds are painted front
// to back, and the tiles of one further back are only fetched where a
// column is open. Columns beyond the line stay open.
static u8 sOpen[kLineMargin + kMaxColumns + kLineMargin];
// Per column, how many layers the backgrounds drawn so far have given it.
static u8 sLayerCount[kMaxColumns];
// The layers and effects the windows allow per column.
// (The AVX2 painting pass works sixteen columns a step: its last step reads
// and writes up to 15 columns beyond the line.)
constexpr int kPaintTail = 16;
static u16 sWindowMask[kMaxColumns + kPaintTail];
// The topmost and second opaque code per column, with their depths.
static u16 sTopCode[kMaxColumns + kPaintTail];
static u16 sTopDepth[kMaxColumns + kPaintTail];
static u16 sSecondCode[kMaxColumns + kPaintTail];
static u16 sSecondDepth[kMaxColumns + kPaintTail];
// The line's colours after the effect.
static u16 sTopColor[kMaxColumns];
static u16 sSecondColor[kMaxColumns];

// The palette as 15-bit colours and as output pixels, converted again
// whenever palette memory differs from the copy they were made from.
static u8 sPaletteSeen[PC_PLTT_SIZE];
static bool sPaletteSeenValid;
alignas(64) static u16 sPalette[512];
static u32 sPalettePixels[512];
// The palette's 5-bit channels a byte each (red lowest), for blending.
static u32 sPaletteChannels[512];

// The reference point latches of BG2 and BG3 and the register values last
// seen, kept across the lines of a frame.
static s32 affine_x[2];
static s32 affine_y[2];
static u32 affine_reg_x[2];
static u32 affine_reg_y[2];

// Sprite width and height by shape (rows) and size (columns). Shape 3 is
// not drawn.
static const u8 obj_dims[3][4][2] = {
    {{8, 8}, {16, 16}, {32, 32}, {64, 64}},
    {{16, 8}, {32, 8}, {32, 16}, {64, 32}},
    {{8, 16}, {8, 32}, {16, 32}, {32, 64}},
};

// The sprite entries that cross each line, in drawing order (127 down to 0),
// decoded from a copy of attribute memory again whenever it differs.
static u8 sOamSeen[PC_OAM_SIZE];
static bool sOamSeenValid;

// Whether palette and attribute memory were compared with the copies since
// they last could change: at the start of a frame and after each call of
// the hook, the only code that runs between lines.
static bool sPaletteChecked;
static bool sOamChecked;
static u8 sLineObjCount[DISPLAY_HEIGHT];
static u8 sLineObjs[DISPLAY_HEIGHT][128];
// The line columns the entries were last placed on; 0: not placed.
static int sObjPlacedColumns;

// --- Memory access ---

// Choices inside the line loops are made with masks rather than branches,
// so that the compiler can turn the loops into vector code.
static inline u16 MaskIf(bool condition)
{
    return (u16) - (u16)condition;
}

static inline u16 Pick(u16 mask, u16 a, u16 b)
{
    return (u16)((a & mask) | (b & ~mask));
}

static inline s32 SignExtend28(u32 value)
{
    return (s32)(value << 4) >> 4;
}

// x mod n rounded toward minus infinity, for n > 0.
static inline int FloorDiv(int x, int n)
{
    return x >= 0 ? x / n : -((-x + n - 1) / n);
}

static inline int FloorMod(int x, int n)
{
    int m = x % n;
    return m < 0 ? m + n : m;
}

static void RefreshPalette(void)
{
    if (sPaletteChecked)
        return;
    sPaletteChecked = true;
    if (sPaletteSeenValid && memcmp(sPaletteSeen, gPcPltt, sizeof sPaletteSeen) == 0)
        return;
    memcpy(sPaletteSeen, gPcPltt, sizeof sPaletteSeen);
    sPaletteSeenValid = true;
    for (int i = 0; i < 512; i++)
    {
        const u16 color = PcLe16(&sPaletteSeen[i * 2]) & 0x7FFF;
        sPalette[i] = color;
        sPalettePixels[i] = PcColorToPixel(color);
        sPaletteChannels[i] = (u32)(color & 31) | (u32)((color >> 5) & 31) << 8 | (u32)((color >> 10) & 31) << 16;
    }
}

// --- Line set-up ---

namespace {

struct Line
{
    int y;
    int columns;   // output columns drawn, 1-1024
    int offset;    // output column of screen x 0
    u16 dispcnt;
    int mode;
    u8 backgrounds;       // backgrounds drawn on this line
    int bgLo[kBgCount];   // output columns each background covers
    int bgHi[kBgCount];
};

// What the sprite stage found on the line.
struct ObjLine
{
    bool any;             // a sprite pixel was written
    bool semi;            // a semi-transparent pixel was written
    bool window;          // a sprite-window pixel was set
    int lo, hi;           // output columns touched
    int semiLo, semiHi;   // output columns touched by semi-transparent sprites
};

}   // namespace

// Output columns of screen x from..to-1, clipped to the line.
static inline void ScreenSpan(const Line &ln, int from, int to, int *lo, int *hi)
{
    *lo = std::max(0, from + ln.offset);
    *hi = std::min(ln.columns, to + ln.offset);
    if (*hi < *lo)
        *hi = *lo;
}

static inline u16 *BgLine(int bg)
{
    return bg_line[bg] + kLineMargin;
}

static inline u8 *OpenColumns(void)
{
    return sOpen + kLineMargin;
}

// --- Tiles ---

// Reverses the order of the eight 4-bit pixels of a tile row.
static inline u32 MirrorRow4(u32 bits)
{
    bits = __builtin_bswap32(bits);
    return ((bits >> 4) & 0x0F0F0F0Fu) | ((bits << 4) & 0xF0F0F0F0u);
}

// Tile rows are decoded in two passes: the rows of a run of tiles are
// gathered first, a tile at a time, and then all their pixels become codes
// in one loop over the run.
constexpr int kMaxRunTiles = kMaxColumns / 8 + 2;

namespace {

struct TileRowRun
{
    int tiles;
    // 16 colours: 4 bytes a tile, two pixels a byte, the left one in the low
    // nibble. 256 colours: 8 bytes a tile, a pixel a byte.
    u8 pixels[kMaxRunTiles * 8];
    // 16 colours: the code of colour 0 of the tile's palette bank, once for
    // each byte of pixels.
    u16 banks[kMaxRunTiles * 4];
};

}   // namespace

static TileRowRun sRun;

// The codes of a run of 16-colour rows; pixel 0 is transparent.
static void ExpandRows4(const TileRowRun &run, u16 *dst)
{
    const int bytes = run.tiles * 4;
    const u8 *pixels = run.pixels;
    const u16 *banks = run.banks;
    for (int j = 0; j < bytes; j++)
    {
        const u16 left = pixels[j] & 15, right = pixels[j] >> 4, bank = banks[j];
        dst[2 * j] = (u16)((bank | left) & MaskIf(left != 0));
        dst[2 * j + 1] = (u16)((bank | right) & MaskIf(right != 0));
    }
}

// The codes of a run of 256-colour rows, from palette code first on.
static void ExpandRows8(const TileRowRun &run, u16 first, u16 *dst)
{
    const int count = run.tiles * 8;
    const u8 *pixels = run.pixels;
    for (int j = 0; j < count; j++)
    {
        const u16 index = pixels[j];
        dst[j] = (u16)((first | index) & MaskIf(index != 0));
    }
}

// --- Text backgrounds ---

namespace {

// A text background's map row on the current line.
struct TextMapRow
{
    const u8 *half[2];   // map entries of columns 0-255 and 256-511 (32 each)
    int widthMask;
    u32 charBase;
    u32 rowOffset[2];   // bytes into a tile of the row, unflipped and flipped
    bool colors256;
};

}   // namespace

// --- Vector units ---

namespace {

struct Line;
struct ObjEntry;
struct ObjLine;
struct BlendParams;
struct BgLayers;

// The renderer compiled for each vector unit; every one gives the same
// pixels.
struct Kernels
{
    PcRenderVector vector;
    void (*renderLine)(Line *ln, int wideMask, u32 *out);
    // The line's sprites, compiled apart from the rest of the line so that
    // the sprite loop keeps its values in registers.
    ObjLine (*drawObjs)(const Line &ln);
    // Merges the palette indexes of box columns c0..c1-1 of a sprite row, box
    // column 0 at output column shift, drawn with value. (idx has room for
    // 16 bytes after c1; their values do not matter.)
    void (*mergeObjRow)(const u8 *idx, int c0, int c1, int shift, u32 value, u16 *line, u8 *window);
    // Draws a regular sprite's row: the tiles of both runs at once (they
    // are at most the sprite's eight), then merged.
    void (*regularObjRow)(const ObjEntry &e, u32 rowTile, u32 rowInTile, u16 *line, u8 *window);
    // Palette indexes of affine sprite texels, for 16 and 256 colours; those
    // of columns whose texels lie outside the sprite may be any (only the
    // columns inside are merged); none where affineObjRow draws the rows.
    void (*affineObjIndexes[2])(const ObjEntry &e, u32 rowStride, int row, int from, int to, u8 *dst);
    // Draws box columns from..to-1 of an affine sprite's box row, for 16 and
    // 256 colours, texels and merge in one pass, box column 0 at line and
    // window; none: affineObjIndexes, then mergeObjRow.
    void (*affineObjRow[2])(const ObjEntry &e, u32 rowStride, int row, int from, int to, u16 *line, u8 *window);
    // The codes of tiles text background tiles from map column tx on; tiles
    // with no open column may be left empty.
    void (*textRows)(const TextMapRow &map, int tx, int tiles, const u8 *open, u16 *dst);
    // Whether textRows leaves tiles with no open column undrawn, so that
    // the open columns are worth tracking.
    bool skipsCovered;
    // The output pixels of columns lo..hi-1 from both layers' codes, alpha
    // blended where it applies (no brightness change); none: done in stages.
    void (*blendPixels)(const BlendParams &p, int lo, int hi, u32 *out);
    // The output pixels of the topmost codes of columns lo..hi-1.
    void (*topPixels)(int lo, int hi, u32 *out);
    // Paints a stretch of columns lo..hi-1 from its backgrounds (none: the
    // backdrop) and merges the sprite line over columns objLo..objHi-1 of it
    // in the same pass; variant: PaintVariant bits. None: the backgrounds and
    // the sprite line are painted in separate passes.
    void (*paintStretch)(const BgLayers &layers, int lo, int hi, int objLo, int objHi, unsigned variant);
};

}   // namespace

static const Kernels &ActiveKernels(void);

// Whether none of the eight columns of tile t is open.
static inline bool TileIsCovered(const u8 *open, int t)
{
    if (open == nullptr)
        return false;
    u64 flags;
    memcpy(&flags, open + t * 8, sizeof flags);
    return flags == 0;
}

// Gathers the rows of tiles tiles from map column tx on; with open flags,
// tiles with no open column are left empty. (The map's fields are copied
// into locals: the stores into the run could otherwise change them as far
// as the compiler knows.)
static void GatherTextRows(const TextMapRow &map, int tx, int tiles, const u8 *open, TileRowRun *run)
{
    const u8 *const half[2] = {map.half[0], map.half[1]};
    const int widthMask = map.widthMask;
    const u32 charBase = map.charBase;
    const u32 rowOffset[2] = {map.rowOffset[0], map.rowOffset[1]};
    u8 *pixels = run->pixels;
    u16 *banks = run->banks;
    if (!map.colors256)
    {
        for (int t = 0; t < tiles; t++, tx = (tx + 8) & widthMask)
        {
            if (TileIsCovered(open, t))
            {
                memset(&pixels[t * 4], 0, 4);
                continue;
            }
            const u16 entry = PcLe16(half[tx >> 8] + ((tx >> 3) & 31) * 2);
            // Tile bytes from 0x10000 on are transparent.
            const u32 addr = charBase + (entry & 0x3FFu) * 32 + rowOffset[(entry >> 11) & 1];
            u32 bits = addr < kObjTileBase ? PcLe32(&gPcVram[addr]) : 0;
            if (entry & 0x400)
                bits = MirrorRow4(bits);
            memcpy(&pixels[t * 4], &bits, 4);
            const u64 bank = (u64)((entry >> 12) * 16) * 0x0001000100010001ull;
            memcpy(&banks[t * 4], &bank, 8);
        }
    }
    else
    {
        for (int t = 0; t < tiles; t++, tx = (tx + 8) & widthMask)
        {
            if (TileIsCovered(open, t))
            {
                memset(&pixels[t * 8], 0, 8);
                continue;
            }
            const u16 entry = PcLe16(half[tx >> 8] + ((tx >> 3) & 31) * 2);
            const u32 addr = charBase + (entry & 0x3FFu) * 64 + rowOffset[(entry >> 11) & 1] * 2;
            u64 bytes = addr < kObjTileBase ? PcLe64(&gPcVram[addr]) : 0;
            if (entry & 0x400)
                bytes = __builtin_bswap64(bytes);
            memcpy(&pixels[t * 8], &bytes, 8);
        }
    }
    run->tiles = tiles;
}

static void ExpandTextRows(const TextMapRow &map, const TileRowRun &run, u16 *dst)
{
    if (map.colors256)
        ExpandRows8(run, 0, dst);
    else
        ExpandRows4(run, dst);
}

static void TextRowsPlain(const TextMapRow &map, int tx, int tiles, const u8 *open, u16 *dst)
{
    GatherTextRows(map, tx, tiles, open, &sRun);
    ExpandTextRows(map, sRun, dst);
}

#if defined(__x86_64__) || defined(__i386__)

// The codes of 16-colour pixels a byte each, with the palette bank of each
// in bank: colour 0 is transparent.
[[gnu::target("avx2"), gnu::always_inline]] static inline __m256i TileCodes(__m256i px, __m256i bank)
{
    return _mm256_andnot_si256(_mm256_cmpeq_epi8(px, _mm256_setzero_si256()), _mm256_or_si256(bank, px));
}

// Eight 16-colour tiles a step: their map entries and rows gathered, all
// decoded. (The codes of covered tiles are never read, so they are decoded
// as well.)
[[gnu::target("avx2")]] static void TextRowsAvx2(const TextMapRow &map, int tx, int tiles, const u8 *open, u16 *dst)
{
    if (map.colors256)
    {
        TextRowsPlain(map, tx, tiles, open, dst);
        return;
    }
    // The map row's entries side by side, the first eight again after the
    // last, so that eight from any column on are one load.
    alignas(32) u16 entries[64 + 8];
    const int widthTiles = (map.widthMask + 1) / 8;
    memcpy(entries, map.half[0], 64);
    if (widthTiles == 64)
        memcpy(entries + 32, map.half[1], 64);
    memcpy(entries + widthTiles, entries, 16);
    // The tile row of each tile drawn, worked out eight at a time before
    // the rows are read: the byte offset of the row (within the background
    // tiles) and whether it lies below 0x10000 (beyond, transparent). (A
    // line and a tile either side are at most kMaxRunTiles tiles.)
    constexpr int kMaxTiles = (kMaxRunTiles + 7) / 8 * 8;
    alignas(32) u32 rowAt[kMaxTiles];
    alignas(32) u32 rowInside[kMaxTiles];
    {
        const __m256i rowOffset = _mm256_set1_epi32((int)map.rowOffset[0]);
        const __m256i flippedRowOffset = _mm256_set1_epi32((int)map.rowOffset[1]);
        const __m256i charBase = _mm256_set1_epi32((int)map.charBase), bgEnd = _mm256_set1_epi32((int)kObjTileBase);
        for (int k = 0, column = tx >> 3; k < tiles; k += 8, column = (column + 8) & (widthTiles - 1))
        {
            const __m256i entry = _mm256_cvtepu16_epi32(_mm_loadu_si128((const __m128i *)&entries[column]));
            const __m256i vflip = _mm256_cmpeq_epi32(_mm256_and_si256(entry, _mm256_set1_epi32(0x800)), _mm256_set1_epi32(0x800));
            const __m256i addr = _mm256_add_epi32(_mm256_add_epi32(charBase, _mm256_slli_epi32(_mm256_and_si256(entry, _mm256_set1_epi32(0x3FF)), 5)),
                                                  _mm256_blendv_epi8(rowOffset, flippedRowOffset, vflip));
            _mm256_store_si256((__m256i *)&rowAt[k], _mm256_and_si256(addr, _mm256_set1_epi32((int)(kObjTileBase - 4))));
            _mm256_store_si256((__m256i *)&rowInside[k], _mm256_cmpgt_epi32(bgEnd, addr));
        }
    }
    const u8 *const vram = gPcVram;
    const __m256i nibbles = _mm256_set1_epi8(0x0F);
    const __m256i reverse = _mm256_setr_epi8(3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12, 3, 2, 1, 0, 7, 6, 5,
                                             4, 11, 10, 9, 8, 15, 14, 13, 12);
    // The low bytes of lanes 0, 1 | 4, 5 and 2, 3 | 6, 7, eight times each.
    const __m256i firstBanks = _mm256_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 4, 4, 4, 4, 4, 4, 4, 4, 0, 0, 0, 0, 0, 0, 0, 0,
                                                4, 4, 4, 4, 4, 4, 4, 4);
    const __m256i secondBanks = _mm256_setr_epi8(8, 8, 8, 8, 8, 8, 8, 8, 12, 12, 12, 12, 12, 12, 12, 12, 8, 8, 8, 8, 8,
                                                 8, 8, 8, 12, 12, 12, 12, 12, 12, 12, 12);
    // Whole groups of eight: the line has room for the tiles beyond the span.
    for (int t = 0, column = tx >> 3; t < tiles; t += 8, column = (column + 8) & (widthTiles - 1), dst += 64)
    {
        const __m256i entry = _mm256_cvtepu16_epi32(_mm_loadu_si128((const __m128i *)&entries[column]));
        // (Rows read one by one, faster than a gather on many processors.)
        const u32 *const at = &rowAt[t];
        auto row = [&](int k) { return (int)PcLe32(vram + at[k]); };
        __m256i bits = _mm256_setr_epi32(row(0), row(1), row(2), row(3), row(4), row(5), row(6), row(7));
        bits = _mm256_and_si256(bits, _mm256_load_si256((const __m256i *)&rowInside[t]));
        // Horizontal flips: the bytes and the nibbles within them reversed.
        const __m256i hflip = _mm256_cmpeq_epi32(_mm256_and_si256(entry, _mm256_set1_epi32(0x400)), _mm256_set1_epi32(0x400));
        __m256i mirrored = _mm256_shuffle_epi8(bits, reverse);
        mirrored = _mm256_or_si256(_mm256_and_si256(_mm256_srli_epi32(mirrored, 4), nibbles),
                                   _mm256_slli_epi32(_mm256_and_si256(mirrored, nibbles), 4));
        bits = _mm256_blendv_epi8(bits, mirrored, hflip);
        // Pixels a byte each: tiles 0, 1 | 4, 5 and 2, 3 | 6, 7. Their codes
        // (bank | colour, or 0) fit a byte as well: the bank of each tile
        // (the low byte of its lane) goes to its eight pixels.
        const __m256i banks = _mm256_slli_epi32(_mm256_srli_epi32(entry, 12), 4);
        const __m256i lo = _mm256_and_si256(bits, nibbles), hi = _mm256_and_si256(_mm256_srli_epi16(bits, 4), nibbles);
        const __m256i first = TileCodes(_mm256_unpacklo_epi8(lo, hi), _mm256_shuffle_epi8(banks, firstBanks));
        const __m256i second = TileCodes(_mm256_unpackhi_epi8(lo, hi), _mm256_shuffle_epi8(banks, secondBanks));
        _mm256_storeu_si256((__m256i *)dst, _mm256_cvtepu8_epi16(_mm256_castsi256_si128(first)));
        _mm256_storeu_si256((__m256i *)(dst + 16), _mm256_cvtepu8_epi16(_mm256_castsi256_si128(second)));
        _mm256_storeu_si256((__m256i *)(dst + 32), _mm256_cvtepu8_epi16(_mm256_extracti128_si256(first, 1)));
        _mm256_storeu_si256((__m256i *)(dst + 48), _mm256_cvtepu8_epi16(_mm256_extracti128_si256(second, 1)));
    }
}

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
    // The map row's entries side by side, the first four again after the
    // last, so that four from any column on are one load.
    alignas(16) u16 entries[64 + 4];
    const int widthTiles = (map.widthMask + 1) / 8;
    memcpy(entries, map.half[0], 64);
    if (widthTiles == 64)
        memcpy(entries + 32, map.half[1], 64);
    memcpy(entries + widthTiles, entries, 8);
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

#endif

// A widened map is a ring 512 pixels around whose seam (map column
// gPcBgWideLeft, its first valid pixel) joins content that does not belong
// side by side. Only the 512 pixels between the seams around the middle of
// the handheld's screen are drawn; beyond them the layer is transparent, so
// no column of the ring shows twice however wide the frame is.
static void ClipToWidenedRing(int lo, int hi, int offset, int hofs, u16 *dst)
{
    const int left = gPcBgWideLeft & 511;
    const int centre = hofs + DISPLAY_WIDTH / 2;
    const int windowStart = left + 512 * FloorDiv(centre - left, 512);
    const int colStart = windowStart - hofs + offset;
    const int colEnd = colStart + 512;
    for (int col = lo; col < hi && col < colStart; col++)
        dst[col] = 0;
    for (int col = std::max(lo, colEnd); col < hi; col++)
        dst[col] = 0;
}

template <const Kernels &K>
static void DrawTextBg(const Line &ln, int bg, u16 cnt)
{
    const int lo = ln.bgLo[bg], hi = ln.bgHi[bg];
    const int hofs = PcIoRead16(REG_OFFSET_BG0HOFS + 4 * bg) & 0x1FF;
    const int vofs = PcIoRead16(REG_OFFSET_BG0VOFS + 4 * bg) & 0x1FF;
    const bool width512 = (cnt & 0x4000) != 0;
    const bool widened = !width512 && (gPcBgWide & (1 << bg));

    int blockW = 1, sourceLine = ln.y;
    if (cnt & 0x40)
    {
        u16 mosaic = PcIoRead16(REG_OFFSET_MOSAIC);
        blockW = (mosaic & 15) + 1;
        int blockH = ((mosaic >> 4) & 15) + 1;
        sourceLine -= sourceLine % blockH;
    }
    const int ty = (sourceLine + vofs) & ((cnt & 0x8000) ? 511 : 255);

    // Screen blocks are 32 x 32 entries; a 512-wide map has two side by
    // side, and rows 256-511 come after those of rows 0-255. A widened map
    // takes columns 256-511 from its widened half.
    const u32 blocksAcross = (width512 || widened) ? 2 : 1;
    const u32 rowStart = (u32)((cnt >> 8) & 31) * 0x800 + (ty >= 256 ? blocksAcross * 0x800 : 0) +
                         (u32)((ty >> 3) & 31) * 64;
    TextMapRow map;
    map.half[0] = &gPcVram[rowStart];
    map.half[1] = widened ? &gPcVramWide[bg][((ty >> 3) & 31) * 64] : width512 ? &gPcVram[rowStart + 0x800]
                                                                               : map.half[0];
    map.widthMask = (width512 || widened) ? 511 : 255;
    map.charBase = (u32)((cnt >> 2) & 3) * 0x4000;
    map.rowOffset[0] = (u32)(ty & 7) * 4;
    map.rowOffset[1] = (u32)(7 - (ty & 7)) * 4;
    map.colors256 = (cnt & 0x80) != 0;
    u16 *dst = BgLine(bg);

    // Whole tiles, from the one that holds column lo.
    const int tx0 = (lo - ln.offset + hofs) & map.widthMask;
    const int start = lo - (tx0 & 7);
    // Mosaic blocks may show a pixel of a covered tile in an open column.
    // (Only loops that skip such tiles read the open columns.)
    const u8 *open = blockW == 1 && K.skipsCovered ? OpenColumns() + start : nullptr;
    K.textRows(map, tx0 & ~7, (hi - start + 7) / 8, open, dst + start);

    if (blockW > 1 && lo < hi)
    {
        // Every column shows the pixel at the start of its mosaic block. The
        // first block may start left of the drawn tiles: fetch that pixel.
        int phase = FloorMod(lo - ln.offset, blockW);
        u16 firstBlock = dst[lo];
        if (phase != 0)
        {
            u16 tileCodes[8];
            int sx = (lo - ln.offset - phase + hofs) & map.widthMask;
            GatherTextRows(map, sx & ~7, 1, nullptr, &sRun);
            ExpandTextRows(map, sRun, tileCodes);
            firstBlock = tileCodes[sx & 7];
        }
        for (int col = lo; col < hi; col++)
        {
            int start = col - phase;
            dst[col] = start >= lo ? dst[start] : firstBlock;
            if (++phase == blockW)
                phase = 0;
        }
    }
    if (widened)
        ClipToWidenedRing(lo, hi, ln.offset, hofs, dst);
}

// --- Affine and bitmap backgrounds ---

static void DrawAffineBg(const Line &ln, int bg, u16 cnt)
{
    const int lo = ln.bgLo[bg], hi = ln.bgHi[bg];
    const int k = bg - 2;
    const u32 regs = REG_OFFSET_BG2PA + 0x10 * (u32)k;
    const s32 pa = (s16)PcIoRead16(regs + 0);
    const s32 pc = (s16)PcIoRead16(regs + 4);
    const int size = 128 << ((cnt >> 14) & 3);
    const int tilesPerRow = size >> 3;
    const bool wrap = (cnt & 0x2000) != 0;
    // The largest tile address is 0xC000 + 255 x 64 + 63 = 0xFFFF, so affine
    // tiles never reach the sprite half of video memory.
    const u8 *chars = &gPcVram[((cnt >> 2) & 3) * 0x4000];
    const u8 *tiles = &gPcVram[((cnt >> 8) & 31) * 0x800];
    u16 *dst = BgLine(bg);

    s32 texX = affine_x[k] + (lo - ln.offset) * pa;
    s32 texY = affine_y[k] + (lo - ln.offset) * pc;
    for (int col = lo; col < hi; col++, texX += pa, texY += pc)
    {
        int ix = texX >> 8, iy = texY >> 8;
        if (wrap)
        {
            ix &= size - 1;
            iy &= size - 1;
        }
        else if ((unsigned)ix >= (unsigned)size || (unsigned)iy >= (unsigned)size)
        {
            dst[col] = 0;
            continue;
        }
        u32 tile = tiles[(iy >> 3) * tilesPerRow + (ix >> 3)];
        dst[col] = chars[tile * 64 + (u32)(iy & 7) * 8 + (u32)(ix & 7)];
    }
}

static void DrawBitmapBg(const Line &ln)
{
    u16 *dst = BgLine(2);
    std::fill(dst + ln.bgLo[2], dst + ln.bgHi[2], (u16)0);

    const u32 page = (ln.dispcnt & kDispBitmapPage) ? 0xA000 : 0;
    int lo, hi;
    switch (ln.mode)
    {
    case 3:
        ScreenSpan(ln, 0, DISPLAY_WIDTH, &lo, &hi);
        for (int col = lo; col < hi; col++)
            dst[col] = kDirectColor | PcLe16(&gPcVram[(u32)(ln.y * 240 + col - ln.offset) * 2]);
        break;
    case 4:
        ScreenSpan(ln, 0, DISPLAY_WIDTH, &lo, &hi);
        for (int col = lo; col < hi; col++)
            dst[col] = gPcVram[page + (u32)(ln.y * 240 + col - ln.offset)];
        break;
    case 5:
        if (ln.y >= 128)
            break;
        ScreenSpan(ln, 0, 160, &lo, &hi);
        for (int col = lo; col < hi; col++)
            dst[col] = kDirectColor | PcLe16(&gPcVram[page + (u32)(ln.y * 320 + (col - ln.offset) * 2)]);
        break;
    }
}

template <const Kernels &K>
static void DrawBackground(const Line &ln, int bg, u16 cnt)
{
    if (ln.mode == 0 || (ln.mode == 1 && bg < 2))
        DrawTextBg<K>(ln, bg, cnt);
    else if (ln.mode <= 2)
        DrawAffineBg(ln, bg, cnt);
    else
        DrawBitmapBg(ln);
}

// --- Sprite tiles ---
//
// Sprites are drawn a tile row (eight columns) at a time: a sprite row's
// palette indexes, a byte per box column, are merged into the sprite line
// eight columns at a time, in drawing order; wholly transparent tile rows
// are skipped.

// The box tiles first..last of columns c0..c1-1 of a sprite row, and the
// masks of the columns of the first and of the last tile inside c0..c1-1,
// a byte each.
namespace {

struct ObjRowTiles
{
    int first, last;
    u64 head, tail;
};

}   // namespace

static inline ObjRowTiles ObjRowSpan(int c0, int c1)
{
    return ObjRowTiles{c0 >> 3, (c1 - 1) >> 3, ~0ull << ((c0 & 7) * 8), (c1 & 7) ? ~(~0ull << ((c1 & 7) * 8)) : ~0ull};
}

// The palette indexes of box tile t of a row, those of columns outside the
// span cleared.
static inline u64 ObjRowTile(const u8 *idx, int t, const ObjRowTiles &span)
{
    u64 pixels;
    memcpy(&pixels, idx + t * 8, sizeof pixels);
    pixels &= t == span.first ? span.head : ~0ull;
    pixels &= t == span.last ? span.tail : ~0ull;
    return pixels;
}

// An opaque texel is drawn over a column whose value is at least its
// priority << 12: one without a sprite, or with one of the same or a larger
// priority number (the lower entry, drawn later, wins between equals). A
// sprite-window row sets the window flag of its opaque columns instead.
// (Used where the processor lacks SSE2.)
[[maybe_unused]] static void MergeObjRowPlain(const u8 *idx, int c0, int c1, int shift, u32 value, u16 *line, u8 *window)
{
    const ObjRowTiles span = ObjRowSpan(c0, c1);
    for (int t = span.first; t <= span.last; t++)
    {
        const u64 pixels = ObjRowTile(idx, t, span);
        if (pixels == 0)
            continue;
        const int col = t * 8 + shift;
        if (value & kObjRowWindow)
        {
            for (int k = 0; k < 8; k++)
                window[col + k] |= (u8)(((pixels >> (k * 8)) & 0xFF) != 0);
            continue;
        }
        const u32 key = value & kObjPrioBits;
        u16 *dst = line + col;
        for (int k = 0; k < 8; k++)
        {
            const u32 index = (u32)(pixels >> (k * 8)) & 0xFF;
            if (index != 0 && dst[k] >= key)
                dst[k] = (u16)(value | index);
        }
    }
}

#if defined(__SSE2__)

// Sets the window flags of the opaque columns of eight.
static inline void MergeObjWindowTile(u64 pixels, u8 *dst)
{
    const __m128i bytes = _mm_cvtsi64_si128((long long)pixels);
    const __m128i opaque = _mm_andnot_si128(_mm_cmpeq_epi8(bytes, _mm_setzero_si128()), _mm_set1_epi8(1));
    _mm_storel_epi64((__m128i *)dst, _mm_or_si128(_mm_loadl_epi64((const __m128i *)dst), opaque));
}

// The plain merge in the instructions every x86-64 processor has.
static void MergeObjRowSse2(const u8 *idx, int c0, int c1, int shift, u32 value, u16 *line, u8 *window)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i drawnValue = _mm_set1_epi16((short)value);
    const __m128i below = _mm_set1_epi16((short)((value & kObjPrioBits) - 1));
    const bool toWindow = (value & kObjRowWindow) != 0;
    const ObjRowTiles span = ObjRowSpan(c0, c1);
    for (int t = span.first; t <= span.last; t++)
    {
        const u64 pixels = ObjRowTile(idx, t, span);
        if (pixels == 0)
            continue;
        const int col = t * 8 + shift;
        if (toWindow)
        {
            MergeObjWindowTile(pixels, window + col);
            continue;
        }
        const __m128i index = _mm_unpacklo_epi8(_mm_cvtsi64_si128((long long)pixels), zero);
        u16 *dst = line + col;
        const __m128i old = _mm_loadu_si128((const __m128i *)dst);
        const __m128i draw = _mm_andnot_si128(_mm_cmpeq_epi16(index, zero), _mm_cmpgt_epi16(old, below));
        const __m128i drawn = _mm_or_si128(drawnValue, index);
        _mm_storeu_si128((__m128i *)dst, _mm_or_si128(_mm_and_si128(draw, drawn), _mm_andnot_si128(draw, old)));
    }
}

constexpr void (*kPlainMergeObjRow)(const u8 *idx, int c0, int c1, int shift, u32 value, u16 *line, u8 *window) = MergeObjRowSse2;
#else
constexpr void (*kPlainMergeObjRow)(const u8 *idx, int c0, int c1, int shift, u32 value, u16 *line, u8 *window) = MergeObjRowPlain;
#endif

#if defined(__x86_64__) || defined(__i386__)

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
        for (int t = span.first; t <= span.last; t++)
        {
            const u64 pixels = ObjRowTile(idx, t, span);
            if (pixels != 0)
                MergeObjWindowTile(pixels, window + t * 8 + shift);
        }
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

// Merges the eight palette indexes of pixels (0: transparent) into the
// sprite line from dst on.
[[gnu::target("avx2"), gnu::always_inline]] static inline void MergeObjTileAvx2(u64 pixels, __m128i drawnValue,
                                                                                __m128i below, u16 *dst)
{
    if (pixels == 0)
        return;
    const __m128i index = _mm_cvtepu8_epi16(_mm_cvtsi64_si128((long long)pixels));
    const __m128i old = _mm_loadu_si128((const __m128i *)dst);
    const __m128i transparent = _mm_cmpeq_epi16(index, _mm_setzero_si128());
    const __m128i draw = _mm_andnot_si128(transparent, _mm_cmpgt_epi16(old, below));
    _mm_storeu_si128((__m128i *)dst, _mm_blendv_epi8(old, _mm_or_si128(drawnValue, index), draw));
}

// Merges the tiles of span of a sprite row. The first and last tile take
// their column masks outside the loop over the tiles between them.
[[gnu::target("avx2"), gnu::always_inline]] static inline void MergeObjSpanAvx2(const u8 *idx,
                                                                                const ObjRowTiles &span, int shift,
                                                                                u32 value, u16 *line, u8 *window)
{
    if (value & kObjRowWindow)
    {
        for (int t = span.first; t <= span.last; t++)
        {
            const u64 pixels = ObjRowTile(idx, t, span);
            if (pixels != 0)
                MergeObjWindowTile(pixels, window + t * 8 + shift);
        }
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
        MergeObjTileAvx2(pixels & span.tail, drawnValue, below, dst + span.first * 8);
        return;
    }
    MergeObjTileAvx2(pixels, drawnValue, below, dst + span.first * 8);
    for (int t = span.first + 1; t < span.last; t++)
    {
        memcpy(&pixels, idx + t * 8, sizeof pixels);
        MergeObjTileAvx2(pixels, drawnValue, below, dst + t * 8);
    }
    memcpy(&pixels, idx + span.last * 8, sizeof pixels);
    MergeObjTileAvx2(pixels & span.tail, drawnValue, below, dst + span.last * 8);
}

// Merges box columns c0..c1-1 of a sprite row sixteen at a time from the
// start of c0's tile, the columns outside them masked off; sixteen wholly
// transparent columns are skipped. idx has room for 15 bytes after c1.
[[gnu::target("avx2"), gnu::always_inline]] static inline void MergeObjColumnsAvx2(const u8 *idx, int c0, int c1, int shift,
                                                                                   u16 value, u16 belowValue, u16 *line)
{
    // Column c is inside where (u8)(c - c0) <= c1 - c0 - 1 (at most 127).
    const __m128i ramp = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    const __m128i last = _mm_set1_epi8((char)(c1 - c0 - 1));
    const __m256i drawnValue = _mm256_set1_epi16((short)value);
    const __m256i below = _mm256_set1_epi16((short)belowValue);
    // (u8)(c - c0) for the sixteen columns from c on, stepped with c.
    __m128i col = _mm_add_epi8(ramp, _mm_set1_epi8((char)((c0 & ~7) - c0)));
    for (int c = c0 & ~7; c < c1; c += 16, col = _mm_add_epi8(col, _mm_set1_epi8(16)))
    {
        const __m128i inside = _mm_cmpeq_epi8(_mm_min_epu8(col, last), col);
        const __m128i bytes = _mm_and_si128(_mm_loadu_si128((const __m128i *)(idx + c)), inside);
        if (_mm_testz_si128(bytes, bytes))
            continue;
        const __m256i index = _mm256_cvtepu8_epi16(bytes);
        u16 *const dst = line + shift + c;
        const __m256i old = _mm256_loadu_si256((const __m256i *)dst);
        const __m256i transparent = _mm256_cmpeq_epi16(index, _mm256_setzero_si256());
        const __m256i draw = _mm256_andnot_si256(transparent, _mm256_cmpgt_epi16(old, below));
        _mm256_storeu_si256((__m256i *)dst, _mm256_blendv_epi8(old, _mm256_or_si256(drawnValue, index), draw));
    }
}

[[gnu::target("avx2")]] static void MergeObjRowAvx2(const u8 *idx, int c0, int c1, int shift, u32 value, u16 *line, u8 *window)
{
    if (value & kObjRowWindow)
        MergeObjSpanAvx2(idx, ObjRowSpan(c0, c1), shift, value, line, window);
    else
        MergeObjColumnsAvx2(idx, c0, c1, shift, (u16)value, (u16)((value & kObjPrioBits) - 1), line);
}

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

#endif

// --- Sprites ---

namespace {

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

}   // namespace

static ObjEntry sObjEntries[128];

// The numerators of an affine sprite's column bounds: a = step dx + rowStep dy
// + size 128 with |dx|, |dy| <= 64 and |step|, |rowStep| <= 2^15, and
// limit - 1 - a, all of magnitude below this.
constexpr s32 kAffineNumeratorBound = (1 << 22) + (1 << 15);

// The axis of texture coordinate a = step dx + rowStep dy + size 128 from the
// box centre (the steps as AffineObjIndexes takes them).
static void SetAffineAxis(s32 step, s32 rowStep, int size, int boxW, int boxH, ObjAffineAxis *axis)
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
static void DecodeObjEntries(void)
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
static inline void NoteObj(const ObjEntry &e, ObjLine *found)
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
static ObjLine sLineObjFound[DISPLAY_HEIGHT];

// The columns the entries' runs take on lines of the given columns, and for
// every line the entries whose box crosses it and lands on the line, and
// what they give it.
static void PlaceObjEntries(const Line &ln)
{
    sObjPlacedColumns = ln.columns;
    memset(sLineObjCount, 0, sizeof sLineObjCount);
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
    }
}

// The palette index (0 = transparent) of texel (tx, ty) of a sprite whose
// tile rows are rowStride tiles apart.
template <bool kColors256>
static inline u32 ObjTexelIndex(u32 firstTile, u32 rowStride, int tx, int ty)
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
static inline u64 SpreadNibbles(u32 bits)
{
    u64 v = bits;
    v = (v | (v << 16)) & 0x0000FFFF0000FFFFull;
    v = (v | (v << 8)) & 0x00FF00FF00FF00FFull;
    v = (v | (v << 4)) & 0x0F0F0F0F0F0F0F0Full;
    return v;
}

// The texel row of box tile t of a regular sprite, a palette index a byte.
static inline u64 ObjTileRow(const ObjEntry &e, u32 rowTile, u32 rowInTile, int t)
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
static void ObjTileRowsPlain(const ObjEntry &e, u32 rowTile, u32 rowInTile, int t0, int t1, u8 *idx)
{
    for (int t = t0; t <= t1; t++)
    {
        const u64 pixels = ObjTileRow(e, rowTile, rowInTile, t);
        memcpy(&idx[t * 8], &pixels, sizeof pixels);
    }
}

// A regular sprite's row: its tile rows decoded, then merged with kMerge.
template <void (*kMerge)(const u8 *idx, int c0, int c1, int shift, u32 value, u16 *line, u8 *window)>
static void RegularObjRowPlain(const ObjEntry &e, u32 rowTile, u32 rowInTile, u16 *line, u8 *window)
{
    alignas(8) u8 idx[kObjMaxBox];
    ObjTileRowsPlain(e, rowTile, rowInTile, e.t0, e.t1, idx);
    for (int r = 0; r < 2; r++)
        if (e.c0[r] < e.c1[r])
            kMerge(idx, e.c0[r], e.c1[r], e.shift[r], e.value, line, window);
}

#if defined(__x86_64__) || defined(__i386__)

// The tile rows of the entry's box tiles t0..t1, four or eight 16-colour
// ones at once: read one by one, their nibbles spread to bytes and,
// flipped, reversed in one step. (idx has room for eight tiles from any
// first tile of a sprite row.)
[[gnu::target("avx2"), gnu::always_inline]] static inline void ObjTileRowsAvx2(const ObjEntry &e, u32 rowTile, u32 rowInTile, u8 *idx)
{
    const int t0 = e.t0, t1 = e.t1;
    if (e.colors256)
    {
        ObjTileRowsPlain(e, rowTile, rowInTile, t0, t1, idx);
        return;
    }
    // With a horizontal flip, box tile t shows texel tile tiles - 1 - t
    // mirrored. All four or eight rows are read (any tile number is inside
    // video memory), those beyond t1 cleared. (Their addresses are worked
    // out one by one in scalar registers: a vector of them stored and read
    // back would wait for the store.)
    const u8 *const rows = &gPcVram[kObjTileBase + rowInTile * 4];
    const u32 firstTexel = rowTile + (u32)e.texelT0, texelStep = e.hflip ? ~0u : 1u;
    auto row = [&](u32 k) { return (int)PcLe32(rows + ((firstTexel + texelStep * k) & 1023) * 32); };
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
        const __m128i lo = _mm_and_si128(v, nibbles), hi = _mm_and_si128(_mm_srli_epi16(v, 4), nibbles);
        u8 *dst = idx + t0 * 8;
        _mm_storeu_si128((__m128i *)dst, _mm_unpacklo_epi8(lo, hi));
        _mm_storeu_si128((__m128i *)(dst + 16), _mm_unpackhi_epi8(lo, hi));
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
    const __m256i lo = _mm256_and_si256(v, nibbles), hi = _mm256_and_si256(_mm256_srli_epi16(v, 4), nibbles);
    const __m256i first = _mm256_unpacklo_epi8(lo, hi), second = _mm256_unpackhi_epi8(lo, hi);
    // (Stored sixteen bytes at a time: the merge reads them back sixteen at
    // a time from the same places, which the processor forwards from the
    // stores without waiting for them.)
    u8 *dst = idx + t0 * 8;
    _mm_storeu_si128((__m128i *)dst, _mm256_castsi256_si128(first));
    _mm_storeu_si128((__m128i *)(dst + 16), _mm256_castsi256_si128(second));
    _mm_storeu_si128((__m128i *)(dst + 32), _mm256_extracti128_si256(first, 1));
    _mm_storeu_si128((__m128i *)(dst + 48), _mm256_extracti128_si256(second, 1));
}

// A regular sprite's row: its tile rows decoded and merged in one call.
[[gnu::target("avx2")]] static void RegularObjRowAvx2(const ObjEntry &e, u32 rowTile, u32 rowInTile, u16 *line, u8 *window)
{
    alignas(32) u8 idx[kObjMaxBox];
    ObjTileRowsAvx2(e, rowTile, rowInTile, idx);
    if (e.value & kObjRowWindow)
    {
        for (int r = 0; r < 2; r++)
            if (e.c0[r] < e.c1[r])
                MergeObjSpanAvx2(idx, e.span[r], e.shift[r], e.value, line, window);
        return;
    }
    // (Regular sprites are at most 64 columns wide.)
    _mm_storeu_si128((__m128i *)(idx + (e.t1 + 1) * 8), _mm_setzero_si128());
    for (int r = 0; r < 2; r++)
        if (e.c0[r] < e.c1[r])
            MergeObjColumnsAvx2(idx, e.c0[r], e.c1[r], e.shift[r], e.drawnValue, e.belowValue, line);
}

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

#endif

// The palette indexes of box columns from..to-1 of an affine sprite on box
// row row. Texels step through the texture from the box centre; those
// outside the sprite are transparent.
template <bool kColors256>
static void AffineObjIndexes(const ObjEntry &e, u32 rowStride, int row, int from, int to, u8 *dst)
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
static inline void ColumnsInRange(const ObjAffineAxis &axis, int row, int *lo, int *hi)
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
static void AffineInsideColumns(const ObjEntry &e, int row, int *lo, int *hi)
{
    *lo = 0;
    *hi = e.boxW;
    ColumnsInRange(e.axisU, row, lo, hi);
    ColumnsInRange(e.axisV, row, lo, hi);
}

// The palette indexes of the box columns of a sprite row with mosaic: the
// texel row row, each column showing the one at the start of its block.
static void MosaicObjIndexes(const ObjEntry &e, u32 rowStride, int row, int mosaicW, const int *c0, const int *c1, u8 *idx)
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

#if defined(__x86_64__) || defined(__i386__)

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
            tile = _mm256_and_si256(_mm256_add_epi32(tile, _mm256_srli_epi32(x, 3)), tileMask);
            addr = _mm256_add_epi32(_mm256_add_epi32(objBase, _mm256_slli_epi32(tile, 5)),
                                    _mm256_add_epi32(_mm256_slli_epi32(_mm256_and_si256(y, seven), 2),
                                                     _mm256_srli_epi32(_mm256_and_si256(x, seven), 1)));
        }
        // Whole aligned words are read, so that none reaches past the end
        // (one by one: faster than a gather on many processors).
        alignas(32) u32 wordAddr[8];
        _mm256_store_si256((__m256i *)wordAddr, _mm256_andnot_si256(_mm256_set1_epi32(3), addr));
        const u8 *const vram = gPcVram;
        const __m256i words = _mm256_setr_epi32((int)PcLe32(vram + wordAddr[0]), (int)PcLe32(vram + wordAddr[1]),
                                                (int)PcLe32(vram + wordAddr[2]), (int)PcLe32(vram + wordAddr[3]),
                                                (int)PcLe32(vram + wordAddr[4]), (int)PcLe32(vram + wordAddr[5]),
                                                (int)PcLe32(vram + wordAddr[6]), (int)PcLe32(vram + wordAddr[7]));
        __m256i index = _mm256_and_si256(
            _mm256_srlv_epi32(words, _mm256_slli_epi32(_mm256_and_si256(addr, _mm256_set1_epi32(3)), 3)), byteMask);
        if (!kColors256)
            index = _mm256_and_si256(_mm256_srlv_epi32(index, _mm256_slli_epi32(_mm256_and_si256(x, _mm256_set1_epi32(1)), 2)),
                                     _mm256_set1_epi32(15));
        const __m256i packed = _mm256_permutevar8x32_epi32(_mm256_shuffle_epi8(index, lowBytes), joinHalves);
        _mm_storel_epi64((__m128i *)&dst[c], _mm256_castsi256_si128(packed));
        uv = _mm256_add_epi32(uv, stepU);
        vv = _mm256_add_epi32(vv, stepV);
    }
    if (c < to)
        AffineObjIndexes<kColors256>(e, rowStride, row, c, to, dst);
}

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

#endif


template <const Kernels &K>
static void DrawObj(const Line &ln, const ObjEntry &e, int mosaicW, int mosaicH, bool mapping1D)
{
    int row = ln.y - e.top;
    const u32 rowStride = mapping1D ? e.rowStride1D : 32;
    if (e.regular)
    {
        const int ty = row ^ e.vflipMask;
        K.regularObjRow(e, e.tile + (u32)(ty >> 3) * rowStride, (u32)(ty & 7), sObjLine, sObjWindow);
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
                merge(idx, c0[r], c1[r], e.shift[r], e.value, sObjLine, sObjWindow);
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
                K.affineObjRow[e.colors256](e, rowStride, row, from, to, sObjLine + e.shift[r], sObjWindow + e.shift[r]);
                continue;
            }
            // Whole tiles: the box is a whole number of them. The bytes a
            // merge reads beyond them are cleared.
            const int end = (to + 7) & ~7;
            K.affineObjIndexes[e.colors256](e, rowStride, row, from & ~7, end, idx);
            memset(idx + end, 0, 16);
            merge(idx, from, to, e.shift[r], e.value, sObjLine, sObjWindow);
        }
    }
}

// The sprites of a line with sprites on.
template <const Kernels &K>
static ObjLine DrawObjs(const Line &ln)
{
    const ObjLine none = {false, false, false, ln.columns, 0, ln.columns, 0};
    std::fill(sObjLine, sObjLine + ln.columns, kObjNone);
    memset(sObjWindow, 0, (size_t)ln.columns);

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
            DrawObj<K>(ln, sObjEntries[entries[i]], mosaicW, mosaicH, mapping1D);
        return sLineObjFound[ln.y];
    }
    ObjLine found = none;
    for (int i = 0; i < count; i++)
    {
        const ObjEntry &e = sObjEntries[entries[i]];
        if (e.tile < firstTile)
            continue;
        DrawObj<K>(ln, e, mosaicW, mosaicH, mapping1D);
        NoteObj(e, &found);
    }
    return found;
}

// --- Windows ---

// Applies one window's mask to the columns it contains on this line.
static void ApplyWindow(const Line &ln, u16 hreg, u16 vreg, u16 mask)
{
    int top = vreg >> 8, bottom = vreg & 0xFF;
    bool inside;
    if (top > bottom)
        inside = ln.y >= top || ln.y < bottom;
    else if (bottom > DISPLAY_HEIGHT)
        inside = ln.y >= top;
    else
        inside = ln.y >= top && ln.y < bottom;
    if (!inside)
        return;

    int left = hreg >> 8, right = hreg & 0xFF;
    int lo = 0, hi = ln.columns;
    if (left <= DISPLAY_WIDTH)
    {
        if (right > DISPLAY_WIDTH || left > right)
            right = DISPLAY_WIDTH;
        if (left >= right)
            return;
        // Columns beyond the handheld's picture take the window of its
        // nearest edge column.
        int from = left == 0 ? -ln.offset : left;
        int to = right == DISPLAY_WIDTH ? ln.columns - ln.offset : right;
        ScreenSpan(ln, from, to, &lo, &hi);
    }
    std::fill(sWindowMask + lo, sWindowMask + hi, mask);
}

// Builds the window mask; false when no window is on (all allowed).
static bool BuildWindowMask(const Line &ln, const ObjLine &objs)
{
    const int windows = ln.dispcnt >> 13;
    if (windows == 0)
        return false;
    const u16 winin = PcIoRead16(REG_OFFSET_WININ);
    const u16 winout = PcIoRead16(REG_OFFSET_WINOUT);
    std::fill(sWindowMask, sWindowMask + ln.columns, (u16)(winout & kAllLayers));
    // Later windows take precedence: the sprite window, window 1, window 0.
    if ((windows & 4) && objs.window)
    {
        const u16 mask = (winout >> 8) & kAllLayers;
        for (int col = objs.lo; col < objs.hi; col++)
            sWindowMask[col] = Pick(MaskIf(sObjWindow[col] != 0), mask, sWindowMask[col]);
    }
    if (windows & 2)
        ApplyWindow(ln, PcIoRead16(REG_OFFSET_WIN1H), PcIoRead16(REG_OFFSET_WIN1V), (winin >> 8) & kAllLayers);
    if (windows & 1)
        ApplyWindow(ln, PcIoRead16(REG_OFFSET_WIN0H), PcIoRead16(REG_OFFSET_WIN0V), winin & kAllLayers);
    return true;
}

// --- Composition ---
//
// The painting passes come in variants: with or without the second layer
// (only alpha blending needs it) and with or without a window mask.

// Marks the columns where a background drawn front to back has given every
// layer it needs (the top, and the second for blending): tiles of the
// backgrounds further back are not fetched there.
template <bool kSecond, bool kWindowed>
static void CloseColumns(const u16 *codes, int lo, int hi, u16 layer)
{
    u8 *open = OpenColumns();
    for (int col = lo; col < hi; col++)
    {
        u8 shown = codes[col] != 0;
        if (kWindowed)
            shown &= (sWindowMask[col] & layer) != 0;
        if (kSecond)
        {
            sLayerCount[col] = (u8)(sLayerCount[col] + shown);
            open[col] = sLayerCount[col] < 2;
        }
        else
        {
            open[col] &= (u8)!shown;
        }
    }
}

namespace {

// The backgrounds of a stretch of columns, front to back.
struct BgLayers
{
    int count;
    const u16 *codes[kBgCount];
    u16 depth[kBgCount];
};

}   // namespace

// The topmost and second opaque, allowed background code of each column, in
// one pass over the backgrounds from back to front: each one shown moves
// the topmost so far into second place. (All values are loaded before they
// are chosen from, so that the loop has no branches.) Without kDepth the
// depths are left as they are: nothing of the line reads them.
template <int kCount, bool kSecond, bool kWindowed, bool kDepth>
static void PaintBgs(const BgLayers &layers, int lo, int hi)
{
    const u16 *codes[kCount];
    u16 depth[kCount], layer[kCount];
    for (int k = 0; k < kCount; k++)
    {
        codes[k] = layers.codes[k];
        depth[k] = layers.depth[k];
        layer[k] = depth[k] & kAllLayers;
    }
    // (The background lines are only read, the layers only written.)
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC ivdep
#endif
    for (int col = lo; col < hi; col++)
    {
        u16 top = 0, topDepth = kBackdropDepth, second = 0, secondDepth = kBackdropDepth;
        const u16 allowed = kWindowed ? sWindowMask[col] : kAllLayers;
        for (int k = kCount - 1; k >= 0; k--)
        {
            const u16 code = codes[k][col];
            const bool shown = code != 0 && (allowed & layer[k]) != 0;
            if (kSecond)
            {
                second = shown ? top : second;
                secondDepth = shown ? topDepth : secondDepth;
            }
            top = shown ? code : top;
            topDepth = shown ? depth[k] : topDepth;
        }
        sTopCode[col] = top;
        if (kDepth)
            sTopDepth[col] = topDepth;
        if (kSecond)
        {
            sSecondCode[col] = second;
            sSecondDepth[col] = secondDepth;
        }
    }
}

template <bool kSecond, bool kWindowed, bool kDepth>
static void PaintBgs(const BgLayers &layers, int lo, int hi)
{
    switch (layers.count)
    {
    case 1:
        PaintBgs<1, kSecond, kWindowed, kDepth>(layers, lo, hi);
        break;
    case 2:
        PaintBgs<2, kSecond, kWindowed, kDepth>(layers, lo, hi);
        break;
    case 3:
        PaintBgs<3, kSecond, kWindowed, kDepth>(layers, lo, hi);
        break;
    case 4:
        PaintBgs<4, kSecond, kWindowed, kDepth>(layers, lo, hi);
        break;
    }
}

// Merges the sprite line by depth: a sprite is in front of backgrounds of
// its own priority.
template <bool kSecond, bool kWindowed>
static void PaintObjs(int lo, int hi)
{
    for (int col = lo; col < hi; col++)
    {
        const u16 obj = sObjLine[col];
        const u16 code = (u16)(obj & 511), top = sTopCode[col], topDepth = sTopDepth[col];
        const u16 depth = (u16)(((obj >> 1) & 0x1800) | kLayerObj | ((obj >> 5) & kSemiTransparent));
        u16 shown = MaskIf(code != 0);
        if (kWindowed)
            shown &= MaskIf((sWindowMask[col] & kLayerObj) != 0);
        const u16 front = shown & MaskIf(depth < topDepth);
        if (kSecond)
        {
            const u16 second = sSecondCode[col], secondDepth = sSecondDepth[col];
            const u16 behind = shown & ~front & MaskIf(depth < secondDepth);
            sSecondCode[col] = Pick(front, top, Pick(behind, code, second));
            sSecondDepth[col] = Pick(front, topDepth, Pick(behind, depth, secondDepth));
        }
        sTopCode[col] = Pick(front, code, top);
        sTopDepth[col] = Pick(front, depth, topDepth);
    }
}

// Variants of a fused painting pass (paintStretch): the second layer, the
// window mask, the sprite line and the depths (the sprite line needs them).
enum PaintVariant : unsigned
{
    kPaintSecond = 1,
    kPaintWindowed = 2,
    kPaintObjs = 4,
    kPaintDepth = 8,
};

#if defined(__x86_64__) || defined(__i386__)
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
#endif

template <const Kernels &K, bool kSecond, bool kWindowed>
static void PaintLayers(const Line &ln, const ObjLine &objs, int effect)
{
    // Front to back: priority 0 first, and BG0 before BG3 within a priority.
    int order[kBgCount], count = 0;
    u16 depth[kBgCount], control[kBgCount];
    for (int bg = 0; bg < kBgCount; bg++)
        control[bg] = PcIoRead16(REG_OFFSET_BG0CNT + 2 * bg);
    for (int prio = 0; prio < 4; prio++)
        for (int bg = 0; bg < kBgCount; bg++)
            if ((ln.backgrounds & (1 << bg)) && (control[bg] & 3) == prio)
            {
                order[count] = bg;
                depth[count++] = BgDepth(bg, prio);
            }
    for (int k = 0; k < count; k++)
    {
        const int bg = order[k];
        DrawBackground<K>(ln, bg, control[bg]);
        if (K.skipsCovered)
            CloseColumns<kSecond, kWindowed>(BgLine(bg), ln.bgLo[bg], ln.bgHi[bg], (u16)(1 << bg));
    }

    // The columns split where a background's span begins or ends; each
    // stretch is painted with the backgrounds that cover it.
    for (int lo = 0, hi; lo < ln.columns; lo = hi)
    {
        hi = ln.columns;
        for (int k = 0; k < count; k++)
        {
            const int from = ln.bgLo[order[k]], to = ln.bgHi[order[k]];
            hi = from > lo ? std::min(hi, from) : hi;
            hi = to > lo ? std::min(hi, to) : hi;
        }
        BgLayers layers;
        layers.count = 0;
        for (int k = 0; k < count; k++)
            if (ln.bgLo[order[k]] <= lo && hi <= ln.bgHi[order[k]])
            {
                layers.codes[layers.count] = BgLine(order[k]);
                layers.depth[layers.count++] = depth[k];
            }
        if (K.paintStretch != nullptr)
        {
            const bool depth = kSecond || objs.any || effect != 0;
            const unsigned variant = (kSecond ? kPaintSecond : 0u) | (kWindowed ? kPaintWindowed : 0u) |
                                     (objs.any ? kPaintObjs : 0u) | (depth ? kPaintDepth : 0u);
            K.paintStretch(layers, lo, hi, objs.any ? objs.lo : 0, objs.any ? objs.hi : 0, variant);
            continue;
        }
        if (layers.count > 0)
        {
            // Only sprites and colour effects read the depths.
            if (kSecond || objs.any || effect != 0)
                PaintBgs<kSecond, kWindowed, true>(layers, lo, hi);
            else
                PaintBgs<false, kWindowed, false>(layers, lo, hi);
            continue;
        }
        // No background: the backdrop alone.
        std::fill(sTopCode + lo, sTopCode + hi, (u16)0);
        std::fill(sTopDepth + lo, sTopDepth + hi, kBackdropDepth);
        if (kSecond)
        {
            std::fill(sSecondCode + lo, sSecondCode + hi, (u16)0);
            std::fill(sSecondDepth + lo, sSecondDepth + hi, kBackdropDepth);
        }
    }
    if (objs.any && K.paintStretch == nullptr)
        PaintObjs<kSecond, kWindowed>(objs.lo, objs.hi);
}

static inline u16 BlendAlpha(u16 top, u16 second, u16 eva, u16 evb)
{
    u16 r = (u16)std::min(31, ((top & 31) * eva + (second & 31) * evb) >> 4);
    u16 g = (u16)std::min(31, (((top >> 5) & 31) * eva + ((second >> 5) & 31) * evb) >> 4);
    u16 b = (u16)std::min(31, (((top >> 10) & 31) * eva + ((second >> 10) & 31) * evb) >> 4);
    return (u16)(r | (g << 5) | (b << 10));
}

static inline u16 Brighten(u16 c, u16 evy)
{
    u16 r = c & 31, g = (c >> 5) & 31, b = (c >> 10) & 31;
    r = (u16)(r + (((31 - r) * evy) >> 4));
    g = (u16)(g + (((31 - g) * evy) >> 4));
    b = (u16)(b + (((31 - b) * evy) >> 4));
    return (u16)(r | (g << 5) | (b << 10));
}

static inline u16 Darken(u16 c, u16 evy)
{
    u16 r = c & 31, g = (c >> 5) & 31, b = (c >> 10) & 31;
    r = (u16)(r - ((r * evy) >> 4));
    g = (u16)(g - ((g * evy) >> 4));
    b = (u16)(b - ((b * evy) >> 4));
    return (u16)(r | (g << 5) | (b << 10));
}

// Brightens or darkens the allowed first targets on top.
template <u16 (*kChange)(u16 color, u16 evy)>
static void ApplyBrightness(int lo, int hi, u16 firstTargets, u16 evy)
{
    for (int col = lo; col < hi; col++)
    {
        const u16 depth = sTopDepth[col], color = sTopColor[col];
        const u16 apply = MaskIf(sWindowMask[col] & kEffectsAllowed) & MaskIf(depth & firstTargets);
        sTopColor[col] = Pick(apply, kChange(color, evy), color);
    }
}

// The colours of columns lo..hi-1 of a line of codes; only the bitmap modes
// have direct colours.
static void CodeColors(const u16 *codes, int lo, int hi, bool direct, u16 *colors)
{
    if (direct)
        for (int col = lo; col < hi; col++)
            colors[col] = Pick(MaskIf(codes[col] & kDirectColor), codes[col] & 0x7FFF, sPalette[codes[col] & 511]);
    else
        for (int col = lo; col < hi; col++)
            colors[col] = sPalette[codes[col] & 511];
}

namespace {

// What alpha blending of the line needs.
struct BlendParams
{
    bool windowed;
    bool alphaSelected;   // the effect is alpha blending
    u16 firstTargets, secondTargets;
    u16 eva, evb;
};

}   // namespace

// A semi-transparent sprite over a second target always blends; alpha
// blending otherwise needs the window's effect bit and a first target on
// top.
static inline bool BlendsAt(const BlendParams &p, int col)
{
    const u16 depth = sTopDepth[col], allowed = p.windowed ? sWindowMask[col] : kAllLayers;
    const bool chosen = p.alphaSelected && (allowed & kEffectsAllowed) && (depth & p.firstTargets);
    return (sSecondDepth[col] & p.secondTargets) && ((depth & kSemiTransparent) || chosen);
}

static void BlendPixelsPlain(const BlendParams &p, int lo, int hi, u32 *out)
{
    for (int col = lo; col < hi; col++)
    {
        const u16 top = sTopCode[col] & 511;
        out[col] = BlendsAt(p, col) ? PcColorToPixel(BlendAlpha(sPalette[top], sPalette[sSecondCode[col] & 511], p.eva, p.evb))
                                    : sPalettePixels[top];
    }
}

// Four columns a step, all looked up before any is stored.
static void TopPixelsPlain(int lo, int hi, u32 *out)
{
    const u32 *const p = sPalettePixels;
    int col = lo;
    for (; col + 4 <= hi; col += 4)
    {
        const u32 a = p[sTopCode[col] & 511], b = p[sTopCode[col + 1] & 511];
        const u32 c = p[sTopCode[col + 2] & 511], d = p[sTopCode[col + 3] & 511];
        out[col] = a;
        out[col + 1] = b;
        out[col + 2] = c;
        out[col + 3] = d;
    }
    for (; col < hi; col++)
        out[col] = p[sTopCode[col] & 511];
}

#if defined(__x86_64__) || defined(__i386__)

#if defined(__SSE2__)

// The output pixels of four codes.
static inline __m128i PalettePixels4(const u16 *codes)
{
    const u32 *const p = sPalettePixels;
    return _mm_setr_epi32((int)p[codes[0] & 511], (int)p[codes[1] & 511], (int)p[codes[2] & 511], (int)p[codes[3] & 511]);
}

// Four columns a step, in the instructions every x86-64 processor has: both
// layers' output pixels looked up, their 5-bit channels (the top five bits
// of each 8-bit one) blended in 16 bits each.
static void BlendPixelsSse2(const BlendParams &p, int lo, int hi, u32 *out)
{
    const __m128i zero = _mm_setzero_si128(), allOnes = _mm_set1_epi32(-1);
    const __m128i firstTargets = _mm_set1_epi16((short)p.firstTargets), secondTargets = _mm_set1_epi16((short)p.secondTargets);
    const __m128i semiBit = _mm_set1_epi16(kSemiTransparent), effectsBit = _mm_set1_epi16(kEffectsAllowed);
    const __m128i alphaSelected = _mm_set1_epi16(p.alphaSelected ? -1 : 0);
    const __m128i eva = _mm_set1_epi16((short)p.eva), evb = _mm_set1_epi16((short)p.evb);
    const __m128i five = _mm_set1_epi8(0x1F), thirtyOne = _mm_set1_epi16(31);
    const __m128i high5 = _mm_set1_epi8((char)0xF8), low3 = _mm_set1_epi8(0x07);
    const __m128i opaque = _mm_set1_epi32((int)0xFF000000u);
    int col = lo;
    for (; col + 4 <= hi; col += 4)
    {
        // The four columns' 16-bit values in the low half.
        const __m128i depth = _mm_loadl_epi64((const __m128i *)&sTopDepth[col]);
        const __m128i secondDepth = _mm_loadl_epi64((const __m128i *)&sSecondDepth[col]);
        const __m128i allowed = p.windowed ? _mm_loadl_epi64((const __m128i *)&sWindowMask[col]) : _mm_set1_epi16(kAllLayers);
        const __m128i noChosen = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(_mm_and_si128(allowed, effectsBit), zero),
                                                           _mm_cmpeq_epi16(_mm_and_si128(depth, firstTargets), zero)),
                                              _mm_xor_si128(alphaSelected, allOnes));
        const __m128i noSemi = _mm_cmpeq_epi16(_mm_and_si128(depth, semiBit), zero);
        const __m128i noOver = _mm_cmpeq_epi16(_mm_and_si128(secondDepth, secondTargets), zero);
        const __m128i keep16 = _mm_or_si128(noOver, _mm_and_si128(noSemi, noChosen));
        const __m128i keep = _mm_unpacklo_epi16(keep16, keep16);
        const __m128i topPixel = PalettePixels4(&sTopCode[col]);
        if (_mm_movemask_epi8(keep) == 0xFFFF)
        {
            _mm_storeu_si128((__m128i *)&out[col], topPixel);
            continue;
        }
        const __m128i secondPixel = PalettePixels4(&sSecondCode[col]);
        const __m128i top5 = _mm_and_si128(_mm_srli_epi16(topPixel, 3), five);
        const __m128i second5 = _mm_and_si128(_mm_srli_epi16(secondPixel, 3), five);
        // top x eva + second x evb per channel, in 16 bits.
        const __m128i sumLo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(top5, zero), eva),
                                            _mm_mullo_epi16(_mm_unpacklo_epi8(second5, zero), evb));
        const __m128i sumHi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(top5, zero), eva),
                                            _mm_mullo_epi16(_mm_unpackhi_epi8(second5, zero), evb));
        const __m128i chLo = _mm_min_epi16(_mm_srli_epi16(sumLo, 4), thirtyOne);
        const __m128i chHi = _mm_min_epi16(_mm_srli_epi16(sumHi, 4), thirtyOne);
        const __m128i blended5 = _mm_packus_epi16(chLo, chHi);
        const __m128i blended = _mm_or_si128(
            _mm_or_si128(_mm_and_si128(_mm_slli_epi16(blended5, 3), high5), _mm_and_si128(_mm_srli_epi16(blended5, 2), low3)),
            opaque);
        _mm_storeu_si128((__m128i *)&out[col], _mm_or_si128(_mm_and_si128(keep, topPixel), _mm_andnot_si128(keep, blended)));
    }
    if (col < hi)
        BlendPixelsPlain(p, col, hi, out);
}

#endif

// Eight entries of a table of the palette, looked up one by one (faster
// than a gather on many processors) with the codes read from memory: a
// vector of masked codes stored and read back would wait for the store.
[[gnu::target("avx2"), gnu::always_inline]] static inline __m256i PaletteLookup8(const u32 *table, const u16 *codes)
{
    const __m128i lo = _mm_setr_epi32((int)table[codes[0] & 511], (int)table[codes[1] & 511], (int)table[codes[2] & 511], (int)table[codes[3] & 511]);
    const __m128i hi = _mm_setr_epi32((int)table[codes[4] & 511], (int)table[codes[5] & 511], (int)table[codes[6] & 511], (int)table[codes[7] & 511]);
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
    __m256i weights, thirtyOne, high5, low3, opaque;
};

}   // namespace

// The output pixels of eight columns from col on: both layers' 5-bit
// channels looked up and blended a byte each, the top layer's kept where
// the lanes of keep are all ones, and the channels chosen widened to the
// output's eight bits.
[[gnu::target("avx2"), gnu::always_inline]] static inline void BlendEightAvx2(int col, __m256i keep, const BlendConstantsAvx2 &k, u32 *out)
{
    const __m256i top5 = PaletteLookup8(sPaletteChannels, &sTopCode[col]);
    const __m256i second5 = PaletteLookup8(sPaletteChannels, &sSecondCode[col]);
    // top x eva + second x evb per channel, in 16 bits.
    const __m256i sumLo = _mm256_maddubs_epi16(_mm256_unpacklo_epi8(top5, second5), k.weights);
    const __m256i sumHi = _mm256_maddubs_epi16(_mm256_unpackhi_epi8(top5, second5), k.weights);
    const __m256i chLo = _mm256_min_epi16(_mm256_srli_epi16(sumLo, 4), k.thirtyOne);
    const __m256i chHi = _mm256_min_epi16(_mm256_srli_epi16(sumHi, 4), k.thirtyOne);
    const __m256i shown5 = _mm256_blendv_epi8(_mm256_packus_epi16(chLo, chHi), top5, keep);
    const __m256i pixels = _mm256_or_si256(
        _mm256_or_si256(_mm256_and_si256(_mm256_slli_epi16(shown5, 3), k.high5), _mm256_and_si256(_mm256_srli_epi16(shown5, 2), k.low3)),
        k.opaque);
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
    BlendConstantsAvx2 k;
    k.weights = _mm256_set1_epi16((short)(p.eva | (p.evb << 8)));
    k.thirtyOne = _mm256_set1_epi16(31);
    k.high5 = _mm256_set1_epi8((char)0xF8);
    k.low3 = _mm256_set1_epi8(0x07);
    k.opaque = _mm256_set1_epi32((int)0xFF000000u);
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

#endif

// Applies the colour effect to the topmost colours and writes the pixels.
template <const Kernels &K>
static void WritePixels(const Line &ln, const ObjLine &objs, bool windowed, bool direct, u32 *out)
{
    const u16 bldcnt = PcIoRead16(REG_OFFSET_BLDCNT);
    const int effect = (bldcnt >> 6) & 3;
    const int n = ln.columns;

    // The columns that may change colour: all of them when an effect is
    // selected, else those of semi-transparent sprites. The others take
    // their palette colour as it is.
    int lo = 0, hi = n;
    if (effect == 0)
    {
        lo = objs.semi ? objs.semiLo : n;
        hi = objs.semi ? objs.semiHi : n;
    }
    if (direct)
    {
        lo = 0;
        hi = n;
    }
    if (lo > 0)
        K.topPixels(0, lo, out);
    if (hi < n)
        K.topPixels(hi, n, out);
    if (lo >= hi)
        return;

    const bool second = effect == 1 || objs.semi;
    const u16 firstTargets = bldcnt & kAllLayers;
    const u16 secondTargets = (bldcnt >> 8) & kAllLayers;
    const u16 alpha = PcIoRead16(REG_OFFSET_BLDALPHA);
    const u16 eva = (u16)std::min(16, alpha & 31);
    const u16 evb = (u16)std::min(16, (alpha >> 8) & 31);
    if (second && !direct && effect <= 1 && K.blendPixels != nullptr)
    {
        const BlendParams p = {windowed, effect == 1, firstTargets, secondTargets, eva, evb};
        K.blendPixels(p, lo, hi, out);
        return;
    }
    if (second && !direct)
    {
        // Both layers in one loop: the lookups share its overhead.
        for (int col = lo; col < hi; col++)
        {
            const u16 top = sPalette[sTopCode[col] & 511], under = sPalette[sSecondCode[col] & 511];
            sTopColor[col] = top;
            sSecondColor[col] = under;
        }
    }
    else
    {
        CodeColors(sTopCode, lo, hi, direct, sTopColor);
        if (second)
            CodeColors(sSecondCode, lo, hi, direct, sSecondColor);
    }

    const u16 evy = (u16)std::min(16, PcIoRead16(REG_OFFSET_BLDY) & 31);
    if (!windowed)
        std::fill(sWindowMask + lo, sWindowMask + hi, kAllLayers);
    // A semi-transparent sprite over a second target always blends; other
    // effects need the window's effect bit and a first target on top.
    const u16 alphaSelected = MaskIf(effect == 1);
    if (second)
        for (int col = lo; col < hi; col++)
        {
            const u16 depth = sTopDepth[col], color = sTopColor[col], allowed = sWindowMask[col];
            const u16 over = MaskIf((sSecondDepth[col] & secondTargets) != 0);
            const u16 chosen = alphaSelected & MaskIf(allowed & kEffectsAllowed) & MaskIf(depth & firstTargets);
            const u16 blend = over & (MaskIf(depth & kSemiTransparent) | chosen);
            sTopColor[col] = Pick(blend, BlendAlpha(color, sSecondColor[col], eva, evb), color);
            // What blended takes no other effect.
            sTopDepth[col] = Pick(blend, 0, depth);
        }
    if (effect == 2)
        ApplyBrightness<Brighten>(lo, hi, firstTargets, evy);
    else if (effect == 3)
        ApplyBrightness<Darken>(lo, hi, firstTargets, evy);
    for (int col = lo; col < hi; col++)
        out[col] = PcColorToPixel(sTopColor[col]);
}

// (One copy for all vector units: the library's fill is as fast as any.)
[[gnu::noinline]] static void FillPixels(u32 *out, int count, u32 pixel)
{
    std::fill(out, out + count, pixel);
}

template <const Kernels &K>
static void ComposeLine(const Line &ln, const ObjLine &objs, u32 *out)
{
    const bool windowed = BuildWindowMask(ln, objs);
    const u16 bldcnt = PcIoRead16(REG_OFFSET_BLDCNT);
    const int effect = (bldcnt >> 6) & 3;
    const bool second = effect == 1 || objs.semi;
    const bool painted = ln.backgrounds != 0 || objs.any;
    const bool direct = (ln.mode == 3 || ln.mode == 5) && (ln.backgrounds & 4);
    RefreshPalette();
    if (!painted && effect == 0)
    {
        // Nothing but the backdrop.
        FillPixels(out, ln.columns, sPalettePixels[0]);
        return;
    }

    if (K.skipsCovered)
    {
        memset(sOpen, 1, sizeof sOpen);
        if (second)
            memset(sLayerCount, 0, (size_t)ln.columns);
    }
    if (second && windowed)
        PaintLayers<K, true, true>(ln, objs, effect);
    else if (second)
        PaintLayers<K, true, false>(ln, objs, effect);
    else if (windowed)
        PaintLayers<K, false, true>(ln, objs, effect);
    else
        PaintLayers<K, false, false>(ln, objs, effect);

    WritePixels<K>(ln, objs, windowed, direct, out);
}

// --- Frame ---

static void LoadAffineLatches(void)
{
    for (int k = 0; k < 2; k++)
    {
        affine_reg_x[k] = PcIoRead32(REG_OFFSET_BG2X + 0x10 * k);
        affine_reg_y[k] = PcIoRead32(REG_OFFSET_BG2Y + 0x10 * k);
        affine_x[k] = SignExtend28(affine_reg_x[k]);
        affine_y[k] = SignExtend28(affine_reg_y[k]);
    }
}

// A reference point register written since it was last seen restarts its
// latch from the written value.
static void ReloadChangedAffineLatches(void)
{
    for (int k = 0; k < 2; k++)
    {
        u32 x = PcIoRead32(REG_OFFSET_BG2X + 0x10 * k);
        u32 y = PcIoRead32(REG_OFFSET_BG2Y + 0x10 * k);
        if (x != affine_reg_x[k])
        {
            affine_reg_x[k] = x;
            affine_x[k] = SignExtend28(x);
        }
        if (y != affine_reg_y[k])
        {
            affine_reg_y[k] = y;
            affine_y[k] = SignExtend28(y);
        }
    }
}

static void AdvanceAffineLatches(void)
{
    for (int k = 0; k < 2; k++)
    {
        affine_x[k] += (s16)PcIoRead16(REG_OFFSET_BG2PB + 0x10 * k);
        affine_y[k] += (s16)PcIoRead16(REG_OFFSET_BG2PD + 0x10 * k);
    }
}

template <const Kernels &K>
static void RenderLine(Line *ln, int wideMask, u32 *out)
{
    ln->mode = ln->dispcnt & 7;
    ln->backgrounds = (u8)((ln->dispcnt >> 8) & kModeBackgrounds[ln->mode]);
    // Nothing drawn and no colour effect: the backdrop alone, before any
    // set-up.
    if (ln->backgrounds == 0 && !(ln->dispcnt & kDispObjEnable) && (PcIoRead16(REG_OFFSET_BLDCNT) & 0xC0) == 0)
    {
        RefreshPalette();
        FillPixels(out, ln->columns, sPalettePixels[0]);
        return;
    }
    for (int bg = 0; bg < kBgCount; bg++)
    {
        if (wideMask & (1 << bg))
            ScreenSpan(*ln, -ln->offset, ln->columns - ln->offset, &ln->bgLo[bg], &ln->bgHi[bg]);
        else
            ScreenSpan(*ln, 0, DISPLAY_WIDTH, &ln->bgLo[bg], &ln->bgHi[bg]);
    }

    // Sprites first: the sprite window shapes the window mask that the
    // backgrounds are painted through. (The sprite line is only read when
    // sprites are on.)
    const ObjLine objs =
        (ln->dispcnt & kDispObjEnable) ? K.drawObjs(*ln) : ObjLine{false, false, false, ln->columns, 0, ln->columns, 0};
    ComposeLine<K>(*ln, objs, out);
}

// The whole line, compiled for each vector unit: the loops inlined into it
// are vectorised for that unit, and its kernels are called directly.
static void RenderLinePlain(Line *ln, int wideMask, u32 *out);
static ObjLine DrawObjsPlain(const Line &ln);
#if defined(__x86_64__) || defined(__i386__)
static void RenderLineSse41(Line *ln, int wideMask, u32 *out);
static ObjLine DrawObjsSse41(const Line &ln);
static void RenderLineAvx2(Line *ln, int wideMask, u32 *out);
static ObjLine DrawObjsAvx2(const Line &ln);
static void RenderLineAvx512(Line *ln, int wideMask, u32 *out);
static ObjLine DrawObjsAvx512(const Line &ln);
#endif

#if defined(__SSE2__)
constexpr void (*kPlainBlendPixels)(const BlendParams &p, int lo, int hi, u32 *out) = BlendPixelsSse2;
#else
constexpr void (*kPlainBlendPixels)(const BlendParams &p, int lo, int hi, u32 *out) = nullptr;
#endif

constexpr Kernels kPlainKernels = {PC_RENDER_PLAIN,
                                   RenderLinePlain,
                                   DrawObjsPlain,
                                   kPlainMergeObjRow,
                                   RegularObjRowPlain<kPlainMergeObjRow>,
                                   {AffineObjIndexes<false>, AffineObjIndexes<true>},
                                   {nullptr, nullptr},
                                   TextRowsPlain,
                                   true,
                                   kPlainBlendPixels,
                                   TopPixelsPlain,
                                   nullptr};
#if defined(__x86_64__) || defined(__i386__)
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
                                   nullptr};
constexpr Kernels kAvx2Kernels = {PC_RENDER_AVX2,
                                  RenderLineAvx2,
                                  DrawObjsAvx2,
                                  MergeObjRowAvx2,
                                  RegularObjRowAvx2,
                                  {AffineObjIndexesAvx2<false>, AffineObjIndexesAvx2<true>},
                                  {nullptr, nullptr},
                                  TextRowsAvx2,
                                  false,
                                  BlendPixelsAvx2,
                                  TopPixelsAvx2,
                                  PaintStretchAvx2};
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
                                    PaintStretchAvx512};
#endif

[[gnu::flatten]] static void RenderLinePlain(Line *ln, int wideMask, u32 *out)
{
    RenderLine<kPlainKernels>(ln, wideMask, out);
}

[[gnu::flatten, gnu::noinline]] static ObjLine DrawObjsPlain(const Line &ln)
{
    return DrawObjs<kPlainKernels>(ln);
}

#if defined(__x86_64__) || defined(__i386__)
[[gnu::flatten, gnu::target("sse4.1")]] static void RenderLineSse41(Line *ln, int wideMask, u32 *out)
{
    RenderLine<kSse41Kernels>(ln, wideMask, out);
}

[[gnu::flatten, gnu::noinline, gnu::target("sse4.1")]] static ObjLine DrawObjsSse41(const Line &ln)
{
    return DrawObjs<kSse41Kernels>(ln);
}

[[gnu::flatten, gnu::target("avx2")]] static void RenderLineAvx2(Line *ln, int wideMask, u32 *out)
{
    RenderLine<kAvx2Kernels>(ln, wideMask, out);
}

[[gnu::flatten, gnu::noinline, gnu::target("avx2")]] static ObjLine DrawObjsAvx2(const Line &ln)
{
    return DrawObjs<kAvx2Kernels>(ln);
}

[[gnu::flatten, gnu::target(PC_AVX512_TARGET)]] static void RenderLineAvx512(Line *ln, int wideMask, u32 *out)
{
    RenderLine<kAvx512Kernels>(ln, wideMask, out);
}

[[gnu::flatten, gnu::noinline, gnu::target(PC_AVX512_TARGET)]] static ObjLine DrawObjsAvx512(const Line &ln)
{
    return DrawObjs<kAvx512Kernels>(ln);
}
#endif

static const Kernels *const kKernels[] = {
    &kPlainKernels,
#if defined(__x86_64__) || defined(__i386__)
    &kSse41Kernels,
    &kAvx2Kernels,
    &kAvx512Kernels,
#endif
};

static const Kernels *sKernels;

static bool VectorSupported(PcRenderVector vector)
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_cpu_init();
    if (vector == PC_RENDER_SSE41)
        return __builtin_cpu_supports("sse4.1");
    if (vector == PC_RENDER_AVX2)
        return __builtin_cpu_supports("avx2");
    if (vector == PC_RENDER_AVX512)
        return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
               __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512vbmi");
#endif
    return vector == PC_RENDER_PLAIN;
}

static const Kernels &ActiveKernels(void)
{
    if (sKernels == nullptr)
    {
        sKernels = kKernels[0];
        for (const Kernels *k : kKernels)
            if (VectorSupported(k->vector))
                sKernels = k;
    }
    return *sKernels;
}

void PcRenderFrame(u32 *out, int width, int wideMask, PcLineHook hook)
{
    const Kernels &kernels = ActiveKernels();
    Line ln = {};
    ln.columns = out != nullptr ? std::min(width, kMaxColumns) : 0;
    ln.offset = (ln.columns - DISPLAY_WIDTH) / 2;
    const size_t stride = width > 0 ? (size_t)width : 0;

    sPaletteChecked = false;
    sOamChecked = false;
    LoadAffineLatches();
    for (int y = 0; y < DISPLAY_HEIGHT; y++)
    {
        PcIoWrite16(REG_OFFSET_VCOUNT, (u16)y);
        ln.y = y;
        ln.dispcnt = PcIoRead16(REG_OFFSET_DISPCNT);
        ReloadChangedAffineLatches();

        if (ln.columns > 0)
        {
            u32 *row = out + (size_t)y * stride;
            if (ln.dispcnt & kDispForcedBlank)
                std::fill(row, row + ln.columns, 0xFFFFFFFFu);
            else
                kernels.renderLine(&ln, wideMask, row);
        }

        AdvanceAffineLatches();
        if (hook != nullptr)
        {
            hook(y);
            sPaletteChecked = false;
            sOamChecked = false;
        }
    }
}

PcRenderVector PcRenderVectorInUse(void)
{
    return ActiveKernels().vector;
}

bool PcRenderUseVector(PcRenderVector vector)
{
    if (!VectorSupported(vector))
        return false;
    for (const Kernels *k : kKernels)
        if (k->vector == vector)
        {
            sKernels = k;
            return true;
        }
    return false;
}

const char *PcRenderVectorName(PcRenderVector vector)
{
    switch (vector)
    {
    case PC_RENDER_PLAIN:
        return "plain";
    case PC_RENDER_SSE41:
        return "sse4.1";
    case PC_RENDER_AVX2:
        return "avx2";
    case PC_RENDER_AVX512:
        return "avx512";
    }
    return "unknown";
}

size_t PcRenderWorkingBytes(void)
{
    return sizeof bg_line + sizeof sObjLineColumns + sizeof sObjWindowColumns + sizeof sOpen + sizeof sLayerCount + sizeof sWindowMask +
           sizeof sTopCode + sizeof sTopDepth + sizeof sSecondCode + sizeof sSecondDepth + sizeof sTopColor +
           sizeof sSecondColor + sizeof sPaletteSeen + sizeof sPalette + sizeof sPalettePixels + sizeof sPaletteChannels + sizeof sOamSeen +
           sizeof sLineObjCount + sizeof sLineObjs + sizeof sLineObjFound + sizeof sObjEntries + sizeof sRun;
}
