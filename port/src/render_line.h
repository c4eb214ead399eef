// The rules every vector unit of the software renderer shares for a line:
// its constants and buffers, memory access, line set-up, tiles, the text,
// affine and bitmap backgrounds, windows, the composition order, the colour
// effects and the whole line as a template over a unit's kernels. Internal
// to the renderer: each unit's file includes it and compiles the line for
// its own instructions.
#pragma once

#include <algorithm>
#include <cstring>
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include "constants/display.h"
#include "pc_bytes.h"
#include "pc_render.h"
#include "vnt/hardware.h"

// Shared between the renderer's files only: declared hidden, so that the
// units reach the state directly rather than through the offset table.
#pragma GCC visibility push(hidden)

namespace render {

// --- Display rules ---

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

// --- Line buffers ---
//
// Defined once, with the frame.

// Each background's pixel codes for the line.
// (Vector loops draw eight tiles at a time, so the lines reach up to 63
// columns beyond the span on the right.)
constexpr int kBgLineTail = 64;
extern u16 bg_line[kBgCount][kLineMargin + kMaxColumns + kBgLineTail];
// The eight lines of byte codes of a text background's map row, for the
// units that decode whole tiles once for the lines that show them: each
// line from 64 columns before the line's first to 64 beyond its last.
constexpr int kTextStripStride = 64 + kMaxColumns + 64;
extern u8 sTextStrips[kBgCount][8][kTextStripStride];
// The sprite layer per column: priority << 12 | semi-transparent flag <<
// 11 | code, or kObjNone; and the sprite-window flag. Sprite tiles are
// merged eight columns at a time, so both reach 8 columns beyond the line
// (the sprite line 16 on the right: the rows of regular sprites are merged
// sixteen columns at a time from the start of a tile; the AVX2 unit widens
// its sprite byte lines into it 32 columns a step, up to 31 beyond the line).
extern u16 sObjLineColumns[kLineMargin + kMaxColumns + 4 * kLineMargin];
extern u8 sObjWindowColumns[kLineMargin + kMaxColumns + kLineMargin];
u16 *const sObjLine = sObjLineColumns + kLineMargin;
u8 *const sObjWindow = sObjWindowColumns + kLineMargin;

// Per column, whether it still lacks a layer: backgrounds are painted front
// to back, and the tiles of one further back are only fetched where a
// column is open. Columns beyond the line stay open.
extern u8 sOpen[kLineMargin + kMaxColumns + kLineMargin];
// Per column, how many layers the backgrounds drawn so far have given it.
extern u8 sLayerCount[kMaxColumns];
// The layers and effects the windows allow per column.
// (The AVX2 painting passes work sixteen or 32 columns a step: their last
// step reads and writes up to 31 columns beyond the line.)
constexpr int kPaintTail = 32;
extern u16 sWindowMask[kMaxColumns + kPaintTail];
// The topmost and second opaque code per column, with their depths.
extern u16 sTopCode[kMaxColumns + kPaintTail];
extern u16 sTopDepth[kMaxColumns + kPaintTail];
extern u16 sSecondCode[kMaxColumns + kPaintTail];
extern u16 sSecondDepth[kMaxColumns + kPaintTail];
// The line's colours after the effect.
extern u16 sTopColor[kMaxColumns];
extern u16 sSecondColor[kMaxColumns];

// The palette as 15-bit colours and as output pixels, converted again
// whenever palette memory differs from the copy they were made from.
extern u8 sPaletteSeen[PC_PLTT_SIZE];
extern bool sPaletteSeenValid;
alignas(64) extern u16 sPalette[512];
extern u32 sPalettePixels[512];
// The palette's 5-bit channels a byte each (red lowest), for blending.
extern u32 sPaletteChannels[512];

// The reference point latches of BG2 and BG3 and the register values last
// seen, kept across the lines of a frame.
extern s32 affine_x[2];
extern s32 affine_y[2];
extern u32 affine_reg_x[2];
extern u32 affine_reg_y[2];

// Whether palette and attribute memory were compared with the copies since
// they last could change: at the start of a frame and after a call of the
// hook (the only code that runs between lines) that says it may have
// written memory.
extern bool sPaletteChecked;
extern bool sOamChecked;
// Counts those times: what a unit keeps from video memory between lines
// holds while the count is the one it was made under.
extern u64 sVideoGeneration;

// --- Memory access ---

// Choices inside the line loops are made with masks rather than branches,
// so that the compiler can turn the loops into vector code.
inline u16 MaskIf(bool condition)
{
    return (u16) - (u16)condition;
}

inline u16 Pick(u16 mask, u16 a, u16 b)
{
    return (u16)((a & mask) | (b & ~mask));
}

inline s32 SignExtend28(u32 value)
{
    return (s32)(value << 4) >> 4;
}

// x mod n rounded toward minus infinity, for n > 0.
inline int FloorDiv(int x, int n)
{
    return x >= 0 ? x / n : -((-x + n - 1) / n);
}

inline int FloorMod(int x, int n)
{
    int m = x % n;
    return m < 0 ? m + n : m;
}

inline void RefreshPalette(void)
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

// Output columns of screen x from..to-1, clipped to the line.
inline void ScreenSpan(const Line &ln, int from, int to, int *lo, int *hi)
{
    *lo = std::max(0, from + ln.offset);
    *hi = std::min(ln.columns, to + ln.offset);
    if (*hi < *lo)
        *hi = *lo;
}

inline u16 *BgLine(int bg)
{
    return bg_line[bg] + kLineMargin;
}

inline u8 *OpenColumns(void)
{
    return sOpen + kLineMargin;
}

// --- Tiles ---

// Reverses the order of the eight 4-bit pixels of a tile row.
inline u32 MirrorRow4(u32 bits)
{
    bits = __builtin_bswap32(bits);
    return ((bits >> 4) & 0x0F0F0F0Fu) | ((bits << 4) & 0xF0F0F0F0u);
}

// Tile rows are decoded in two passes: the rows of a run of tiles are
// gathered first, a tile at a time, and then all their pixels become codes
// in one loop over the run.
constexpr int kMaxRunTiles = kMaxColumns / 8 + 2;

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

extern TileRowRun sRun;

// The codes of a run of 16-colour rows; pixel 0 is transparent.
inline void ExpandRows4(const TileRowRun &run, u16 *dst)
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
inline void ExpandRows8(const TileRowRun &run, u16 first, u16 *dst)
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

// A text background's map row on the current line.
struct TextMapRow
{
    const u8 *half[2];   // map entries of columns 0-255 and 256-511 (32 each)
    int widthMask;
    u32 charBase;
    u32 rowOffset[2];   // bytes into a tile of the row, unflipped and flipped
    bool colors256;
};

// --- Unit kernels ---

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
    // Composes the line from its sprite line and the window registers (the
    // palette checked; windowed: a window is on, its mask not yet built) and
    // writes its pixels, when it is one the unit has a flow of its own for;
    // false: the line is composed in the stages above, which build the mask.
    // None: always in the stages.
    bool (*composeLine)(const Line &ln, const ObjLine &objs, bool windowed, u32 *out);
};

// Whether none of the eight columns of tile t is open.
inline bool TileIsCovered(const u8 *open, int t)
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
inline void GatherTextRows(const TextMapRow &map, int tx, int tiles, const u8 *open, TileRowRun *run)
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

// The map row's entries side by side into entries, the first kRepeat again
// after the last, so that kRepeat from any column on are one load; the
// row's width in tiles.
template <int kRepeat>
inline int RepeatedMapEntries(const TextMapRow &map, u16 *entries)
{
    const int widthTiles = (map.widthMask + 1) / 8;
    memcpy(entries, map.half[0], 64);
    if (widthTiles == 64)
        memcpy(entries + 32, map.half[1], 64);
    memcpy(entries + widthTiles, entries, kRepeat * sizeof *entries);
    return widthTiles;
}

inline void ExpandTextRows(const TextMapRow &map, const TileRowRun &run, u16 *dst)
{
    if (map.colors256)
        ExpandRows8(run, 0, dst);
    else
        ExpandRows4(run, dst);
}

inline void TextRowsPlain(const TextMapRow &map, int tx, int tiles, const u8 *open, u16 *dst)
{
    GatherTextRows(map, tx, tiles, open, &sRun);
    ExpandTextRows(map, sRun, dst);
}

// A widened map is a ring 512 pixels around whose seam (map column
// gPcBgWideLeft, its first valid pixel) joins content that does not belong
// side by side. Only the 512 pixels between the seams around the middle of
// the handheld's screen are drawn; beyond them the layer is transparent, so
// no column of the ring shows twice however wide the frame is.
template <typename Code>
inline void ClipToWidenedRing(int lo, int hi, int offset, int hofs, Code *dst)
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

// Whether text background bg takes map columns 256-511 from its widened
// half.
inline bool TextBgWidened(int bg, u16 cnt)
{
    return !(cnt & 0x4000) && (gPcBgWide & (1 << bg));
}

// The map row of text background bg that source line sourceLine shows.
inline TextMapRow TextBgMapRow(int bg, u16 cnt, int sourceLine)
{
    const int vofs = PcIoRead16(REG_OFFSET_BG0VOFS + 4 * bg) & 0x1FF;
    const bool width512 = (cnt & 0x4000) != 0;
    const bool widened = TextBgWidened(bg, cnt);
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
    return map;
}

template <const Kernels &K>
inline void DrawTextBg(const Line &ln, int bg, u16 cnt)
{
    const int lo = ln.bgLo[bg], hi = ln.bgHi[bg];
    const int hofs = PcIoRead16(REG_OFFSET_BG0HOFS + 4 * bg) & 0x1FF;
    const bool widened = TextBgWidened(bg, cnt);

    int blockW = 1, sourceLine = ln.y;
    if (cnt & 0x40)
    {
        u16 mosaic = PcIoRead16(REG_OFFSET_MOSAIC);
        blockW = (mosaic & 15) + 1;
        int blockH = ((mosaic >> 4) & 15) + 1;
        sourceLine -= sourceLine % blockH;
    }
    const TextMapRow map = TextBgMapRow(bg, cnt, sourceLine);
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

inline void DrawAffineBg(const Line &ln, int bg, u16 cnt)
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

inline void DrawBitmapBg(const Line &ln)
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
inline void DrawBackground(const Line &ln, int bg, u16 cnt)
{
    if (ln.mode == 0 || (ln.mode == 1 && bg < 2))
        DrawTextBg<K>(ln, bg, cnt);
    else if (ln.mode <= 2)
        DrawAffineBg(ln, bg, cnt);
    else
        DrawBitmapBg(ln);
}

// --- Windows ---

// The columns lo..hi-1 of this line that one window contains; false when
// it contains none.
inline bool WindowSpan(const Line &ln, u16 hreg, u16 vreg, int *lo, int *hi)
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
        return false;

    int left = hreg >> 8, right = hreg & 0xFF;
    *lo = 0;
    *hi = ln.columns;
    if (left <= DISPLAY_WIDTH)
    {
        if (right > DISPLAY_WIDTH || left > right)
            right = DISPLAY_WIDTH;
        if (left >= right)
            return false;
        // Columns beyond the handheld's picture take the window of its
        // nearest edge column.
        int from = left == 0 ? -ln.offset : left;
        int to = right == DISPLAY_WIDTH ? ln.columns - ln.offset : right;
        ScreenSpan(ln, from, to, lo, hi);
    }
    return true;
}

// Applies one window's mask to the columns it contains on this line.
inline void ApplyWindow(const Line &ln, u16 hreg, u16 vreg, u16 mask)
{
    int lo, hi;
    if (WindowSpan(ln, hreg, vreg, &lo, &hi))
        std::fill(sWindowMask + lo, sWindowMask + hi, mask);
}

// Builds the window mask; false when no window is on (all allowed).
inline bool BuildWindowMask(const Line &ln, const ObjLine &objs)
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
inline void CloseColumns(const u16 *codes, int lo, int hi, u16 layer)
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

// The backgrounds of a stretch of columns, front to back.
struct BgLayers
{
    int count;
    const u16 *codes[kBgCount];
    u16 depth[kBgCount];
};

// The topmost and second opaque, allowed background code of each column, in
// one pass over the backgrounds from back to front: each one shown moves
// the topmost so far into second place. (All values are loaded before they
// are chosen from, so that the loop has no branches.) Without kDepth the
// depths are left as they are: nothing of the line reads them.
template <int kCount, bool kSecond, bool kWindowed, bool kDepth>
inline void PaintBgs(const BgLayers &layers, int lo, int hi)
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
inline void PaintBgs(const BgLayers &layers, int lo, int hi)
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
inline void PaintObjs(int lo, int hi)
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

template <const Kernels &K, bool kSecond, bool kWindowed>
inline void PaintLayers(const Line &ln, const ObjLine &objs, int effect)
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

inline u16 BlendAlpha(u16 top, u16 second, u16 eva, u16 evb)
{
    u16 r = (u16)std::min(31, ((top & 31) * eva + (second & 31) * evb) >> 4);
    u16 g = (u16)std::min(31, (((top >> 5) & 31) * eva + ((second >> 5) & 31) * evb) >> 4);
    u16 b = (u16)std::min(31, (((top >> 10) & 31) * eva + ((second >> 10) & 31) * evb) >> 4);
    return (u16)(r | (g << 5) | (b << 10));
}

inline u16 Brighten(u16 c, u16 evy)
{
    u16 r = c & 31, g = (c >> 5) & 31, b = (c >> 10) & 31;
    r = (u16)(r + (((31 - r) * evy) >> 4));
    g = (u16)(g + (((31 - g) * evy) >> 4));
    b = (u16)(b + (((31 - b) * evy) >> 4));
    return (u16)(r | (g << 5) | (b << 10));
}

inline u16 Darken(u16 c, u16 evy)
{
    u16 r = c & 31, g = (c >> 5) & 31, b = (c >> 10) & 31;
    r = (u16)(r - ((r * evy) >> 4));
    g = (u16)(g - ((g * evy) >> 4));
    b = (u16)(b - ((b * evy) >> 4));
    return (u16)(r | (g << 5) | (b << 10));
}

// Brightens or darkens the allowed first targets on top.
template <u16 (*kChange)(u16 color, u16 evy)>
inline void ApplyBrightness(int lo, int hi, u16 firstTargets, u16 evy)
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
inline void CodeColors(const u16 *codes, int lo, int hi, bool direct, u16 *colors)
{
    if (direct)
        for (int col = lo; col < hi; col++)
            colors[col] = Pick(MaskIf(codes[col] & kDirectColor), codes[col] & 0x7FFF, sPalette[codes[col] & 511]);
    else
        for (int col = lo; col < hi; col++)
            colors[col] = sPalette[codes[col] & 511];
}

// What alpha blending of the line needs.
struct BlendParams
{
    bool windowed;
    bool alphaSelected;   // the effect is alpha blending
    u16 firstTargets, secondTargets;
    u16 eva, evb;
};

// A semi-transparent sprite over a second target always blends; alpha
// blending otherwise needs the window's effect bit and a first target on
// top.
inline bool BlendsAt(const BlendParams &p, int col)
{
    const u16 depth = sTopDepth[col], allowed = p.windowed ? sWindowMask[col] : kAllLayers;
    const bool chosen = p.alphaSelected && (allowed & kEffectsAllowed) && (depth & p.firstTargets);
    return (sSecondDepth[col] & p.secondTargets) && ((depth & kSemiTransparent) || chosen);
}

inline void BlendPixelsPlain(const BlendParams &p, int lo, int hi, u32 *out)
{
    for (int col = lo; col < hi; col++)
    {
        const u16 top = sTopCode[col] & 511;
        out[col] = BlendsAt(p, col) ? PcColorToPixel(BlendAlpha(sPalette[top], sPalette[sSecondCode[col] & 511], p.eva, p.evb))
                                    : sPalettePixels[top];
    }
}

// Four columns a step, all looked up before any is stored.
inline void TopPixelsPlain(int lo, int hi, u32 *out)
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

#if defined(__SSE2__)

// The output pixels of four codes.
inline __m128i PalettePixels4(const u16 *codes)
{
    const u32 *const p = sPalettePixels;
    return _mm_setr_epi32((int)p[codes[0] & 511], (int)p[codes[1] & 511], (int)p[codes[2] & 511], (int)p[codes[3] & 511]);
}

// Four columns a step, in the instructions every x86-64 processor has: both
// layers' output pixels looked up, their 5-bit channels (the top five bits
// of each 8-bit one) blended in 16 bits each.
inline void BlendPixelsSse2(const BlendParams &p, int lo, int hi, u32 *out)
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

// Applies the colour effect to the topmost colours and writes the pixels.
template <const Kernels &K>
inline void WritePixels(const Line &ln, const ObjLine &objs, bool windowed, bool direct, u32 *out)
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
void FillPixels(u32 *out, int count, u32 pixel);

template <const Kernels &K>
inline void ComposeLine(const Line &ln, const ObjLine &objs, u32 *out)
{
    // A unit's own composer works from the window registers, and builds the
    // window mask itself where it needs one; the stages need it built.
    const bool windowed = K.composeLine != nullptr ? (ln.dispcnt >> 13) != 0 : BuildWindowMask(ln, objs);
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
    if (K.composeLine != nullptr)
    {
        if (K.composeLine(ln, objs, windowed, out))
            return;
        BuildWindowMask(ln, objs);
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

template <const Kernels &K>
inline void RenderLine(Line *ln, int wideMask, u32 *out)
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

// --- The units ---
//
// Each unit's kernels, defined in its own file; the frame chooses one.
extern const Kernels kPlainKernels;
#if defined(__x86_64__) || defined(__i386__)
extern const Kernels kSse41Kernels;
extern const Kernels kAvx2Kernels;
extern const Kernels kAvx512Kernels;
#endif

}   // namespace render

#pragma GCC visibility pop
