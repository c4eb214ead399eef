// Software scanline renderer of the emulated display. It turns the display
// registers, video memory, palette memory and sprite attribute memory into
// 160 lines of 32-bit pixels, one line at a time, and calls a hook after each
// line so that the game can change registers between lines.
//
// Each line is built in stages that touch only what is enabled: every shown
// background into its own line of colours, the sprites into the sprite line,
// the window mask, then the layers are painted from back to front into the
// two topmost colours of each column, and a last pass applies the colour
// effect and writes the output pixels.
#include "pc_render.h"

#include <algorithm>
#include <cstring>

#include "vnt/hardware.h"

namespace {

constexpr int kMaxColumns = 1024;
constexpr int kScreenWidth = 240;
constexpr int kScreenHeight = 160;
constexpr int kBgCount = 4;

// A line colour that no layer shows: 15-bit colours never set bit 15.
constexpr u16 kTransparent = 0x8000;

// Background tiles and maps lie below this address; sprite tiles above it.
constexpr u32 kObjTileBase = 0x10000;

// Layer bits of window, blend and wide masks.
constexpr u16 kLayerObj = 0x10;
constexpr u16 kLayerBackdrop = 0x20;
constexpr u16 kAllLayers = 0x3F;
// In a window mask: colour effects are allowed.
constexpr u16 kEffectsAllowed = 0x20;
// Marks a painted sprite colour as semi-transparent (beside kLayerObj).
constexpr u16 kSemiTransparent = 0x40;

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

// Sprite screen x beyond which an x position counts from the left edge.
constexpr int kObjLastRightX = 375;

}  // namespace

// --- Line buffers --------------------------------------------------------

// Each background's colours for the line (kTransparent where it shows none).
static u16 bg_line[kBgCount][kMaxColumns];
// The sprite layer: colour (kTransparent for none), priority (4 for none),
// semi-transparent flag and sprite-window flag per column.
static u16 obj_color[kMaxColumns];
static u8 obj_prio[kMaxColumns];
static u8 obj_semi[kMaxColumns];
static u8 obj_window[kMaxColumns];

// The layers and effects the windows allow per column.
static u16 sWindowMask[kMaxColumns];
// The two topmost opaque colours per column and their layer bits.
static u16 sTopColor[kMaxColumns];
static u16 sTopLayer[kMaxColumns];
static u16 sSecondColor[kMaxColumns];
static u16 sSecondLayer[kMaxColumns];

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
// built from a copy of attribute memory and rebuilt whenever it differs.
static u8 sOamSeen[PC_OAM_SIZE];
static bool sOamSeenValid;
static u8 sLineObjCount[kScreenHeight];
static u8 sLineObjs[kScreenHeight][128];

// --- Memory access ---------------------------------------------------------

static inline u16 Read16(const u8 *p)
{
    return (u16)(p[0] | (p[1] << 8));
}

static inline u32 Read32(const u8 *p)
{
    u32 value;
    memcpy(&value, p, sizeof value);
    return value;
}

static inline u64 Read64(const u8 *p)
{
    u64 value;
    memcpy(&value, p, sizeof value);
    return value;
}

// Palette colour 0-511 as a 15-bit line colour.
static inline u16 PaletteColor(u32 index)
{
    return Read16(&gPcPltt[index * 2]) & 0x7FFF;
}

static inline s32 SignExtend28(u32 value)
{
    return (s32)(value << 4) >> 4;
}

// x mod n rounded toward minus infinity, for n > 0.
static inline int FloorMod(int x, int n)
{
    int m = x % n;
    return m < 0 ? m + n : m;
}

// --- Line set-up -----------------------------------------------------------

namespace {

struct Line
{
    int y;
    int columns;   // output columns drawn, 1-1024
    int offset;    // output column of screen x 0
    u16 dispcnt;
    int mode;
    u8 backgrounds;     // backgrounds drawn on this line
    int bgLo[kBgCount];  // output columns each background covers
    int bgHi[kBgCount];
};

// What the sprite stage found on the line.
struct ObjLine
{
    u8 priorities;   // bit p: a sprite pixel of priority p was written
    bool semi;       // a semi-transparent pixel was written
    bool window;     // a sprite-window pixel was set
    int lo, hi;      // output columns touched
};

}  // namespace

// Output columns of screen x from..to-1, clipped to the line.
static inline void ScreenSpan(const Line &ln, int from, int to, int *lo, int *hi)
{
    *lo = std::max(0, from + ln.offset);
    *hi = std::min(ln.columns, to + ln.offset);
    if (*hi < *lo)
        *hi = *lo;
}

// --- Text backgrounds ------------------------------------------------------

namespace {

struct TextMap
{
    u32 charBase;
    u32 screenBase;
    int widthMask;
    int heightMask;
    u32 lowerBlocks;     // 2 KiB screen blocks to skip for map rows 256-511
    const u8 *wideHalf;  // map columns 256-511 of a widened map, else null
    bool colors256;
};

}  // namespace

static inline u16 TextMapEntry(const TextMap &map, int tx, int ty)
{
    u32 index = (u32)((ty >> 3) & 31) * 32 + (u32)((tx >> 3) & 31);
    if (tx >= 256 && map.wideHalf != nullptr)
        return Read16(&map.wideHalf[index * 2]);
    u32 block = (u32)(tx >> 8) + (ty >= 256 ? map.lowerBlocks : 0);
    return Read16(&gPcVram[map.screenBase + block * 0x800 + index * 2]);
}

// Reverses the order of the eight 4-bit pixels of a tile row.
static inline u32 MirrorRow4(u32 bits)
{
    bits = __builtin_bswap32(bits);
    return ((bits >> 4) & 0x0F0F0F0Fu) | ((bits << 4) & 0xF0F0F0F0u);
}

// Writes n pixels of one tile row, from column first (0-7) of the tile as
// shown on screen, for map entry entry and tile row row.
static inline void DrawTileRow(u16 *dst, const TextMap &map, u16 entry, int row, int first, int n)
{
    u32 tile = entry & 0x3FF;
    if (entry & 0x800)
        row = 7 - row;
    bool mirrored = (entry & 0x400) != 0;

    if (!map.colors256)
    {
        u32 addr = map.charBase + tile * 32 + (u32)row * 4;
        u32 bits = addr < kObjTileBase ? Read32(&gPcVram[addr]) : 0;
        if (bits == 0)
        {
            std::fill(dst, dst + n, kTransparent);
            return;
        }
        if (mirrored)
            bits = MirrorRow4(bits);
        bits >>= first * 4;
        u32 bank = (u32)(entry >> 12) * 16;
        for (int k = 0; k < n; k++, bits >>= 4)
        {
            u32 index = bits & 15;
            dst[k] = index != 0 ? PaletteColor(bank + index) : kTransparent;
        }
    }
    else
    {
        u32 addr = map.charBase + tile * 64 + (u32)row * 8;
        u64 bytes = addr < kObjTileBase ? Read64(&gPcVram[addr]) : 0;
        if (bytes == 0)
        {
            std::fill(dst, dst + n, kTransparent);
            return;
        }
        if (mirrored)
            bytes = __builtin_bswap64(bytes);
        bytes >>= first * 8;
        for (int k = 0; k < n; k++, bytes >>= 8)
        {
            u32 index = (u32)(bytes & 0xFF);
            dst[k] = index != 0 ? PaletteColor(index) : kTransparent;
        }
    }
}

static void DrawTextBg(const Line &ln, int bg, u16 cnt)
{
    const int lo = ln.bgLo[bg], hi = ln.bgHi[bg];
    const int hofs = PcIoRead16(REG_OFFSET_BG0HOFS + 4 * bg) & 0x1FF;
    const int vofs = PcIoRead16(REG_OFFSET_BG0VOFS + 4 * bg) & 0x1FF;
    const bool width512 = (cnt & 0x4000) != 0;
    const bool widened = !width512 && (gPcBgWide & (1 << bg));

    TextMap map;
    map.charBase = (u32)((cnt >> 2) & 3) * 0x4000;
    map.screenBase = (u32)((cnt >> 8) & 31) * 0x800;
    map.widthMask = (width512 || widened) ? 511 : 255;
    map.heightMask = (cnt & 0x8000) ? 511 : 255;
    map.lowerBlocks = (width512 || widened) ? 2 : 1;
    map.wideHalf = widened ? gPcVramWide[bg] : nullptr;
    map.colors256 = (cnt & 0x80) != 0;

    int blockW = 1, sourceLine = ln.y;
    if (cnt & 0x40)
    {
        u16 mosaic = PcIoRead16(REG_OFFSET_MOSAIC);
        blockW = (mosaic & 15) + 1;
        int blockH = ((mosaic >> 4) & 15) + 1;
        sourceLine -= sourceLine % blockH;
    }

    const int ty = (sourceLine + vofs) & map.heightMask;
    const int row = ty & 7;
    u16 *dst = bg_line[bg];

    int tx = (lo - ln.offset + hofs) & map.widthMask;
    for (int col = lo; col < hi;)
    {
        int first = tx & 7;
        int n = std::min(8 - first, hi - col);
        DrawTileRow(dst + col, map, TextMapEntry(map, tx, ty), row, first, n);
        col += n;
        tx = (tx + n) & map.widthMask;
    }

    if (blockW > 1 && lo < hi)
    {
        // Every column shows the pixel at the start of its mosaic block. The
        // first block may start left of the drawn span: fetch that pixel.
        int phase = FloorMod(lo - ln.offset, blockW);
        u16 firstBlock = dst[lo];
        if (phase != 0)
        {
            int sx = (lo - ln.offset - phase + hofs) & map.widthMask;
            DrawTileRow(&firstBlock, map, TextMapEntry(map, sx, ty), row, sx & 7, 1);
        }
        for (int col = lo; col < hi; col++)
        {
            int start = col - phase;
            dst[col] = start >= lo ? dst[start] : firstBlock;
            if (++phase == blockW)
                phase = 0;
        }
    }
}

// --- Affine and bitmap backgrounds -------------------------------------------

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
    u16 *dst = bg_line[bg];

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
            dst[col] = kTransparent;
            continue;
        }
        u32 tile = tiles[(iy >> 3) * tilesPerRow + (ix >> 3)];
        u32 index = chars[tile * 64 + (u32)(iy & 7) * 8 + (u32)(ix & 7)];
        dst[col] = index != 0 ? PaletteColor(index) : kTransparent;
    }
}

static void DrawBitmapBg(const Line &ln)
{
    u16 *dst = bg_line[2];
    std::fill(dst + ln.bgLo[2], dst + ln.bgHi[2], kTransparent);

    const u32 page = (ln.dispcnt & kDispBitmapPage) ? 0xA000 : 0;
    int lo, hi;
    switch (ln.mode)
    {
    case 3:
        ScreenSpan(ln, 0, kScreenWidth, &lo, &hi);
        for (int col = lo; col < hi; col++)
            dst[col] = Read16(&gPcVram[(u32)(ln.y * 240 + col - ln.offset) * 2]) & 0x7FFF;
        break;
    case 4:
        ScreenSpan(ln, 0, kScreenWidth, &lo, &hi);
        for (int col = lo; col < hi; col++)
        {
            u32 index = gPcVram[page + (u32)(ln.y * 240 + col - ln.offset)];
            dst[col] = index != 0 ? PaletteColor(index) : kTransparent;
        }
        break;
    case 5:
        if (ln.y >= 128)
            break;
        ScreenSpan(ln, 0, 160, &lo, &hi);
        for (int col = lo; col < hi; col++)
            dst[col] = Read16(&gPcVram[page + (u32)(ln.y * 320 + (col - ln.offset) * 2)]) & 0x7FFF;
        break;
    }
}

static void DrawBackgrounds(const Line &ln)
{
    for (int bg = 0; bg < kBgCount; bg++)
    {
        if (!(ln.backgrounds & (1 << bg)))
            continue;
        u16 cnt = PcIoRead16(REG_OFFSET_BG0CNT + 2 * bg);
        if (ln.mode == 0 || (ln.mode == 1 && bg < 2))
            DrawTextBg(ln, bg, cnt);
        else if (ln.mode <= 2)
            DrawAffineBg(ln, bg, cnt);
        else
            DrawBitmapBg(ln);
    }
}

// --- Sprites ---------------------------------------------------------------

// Lists, for every line, the entries whose box crosses it.
static void BuildLineObjLists(void)
{
    memcpy(sOamSeen, gPcOam, sizeof sOamSeen);
    sOamSeenValid = true;
    memset(sLineObjCount, 0, sizeof sLineObjCount);
    for (int i = 127; i >= 0; i--)
    {
        const u8 *entry = &sOamSeen[i * 8];
        u16 attr0 = Read16(entry), attr1 = Read16(entry + 2);
        bool affine = (attr0 & kAttr0Affine) != 0;
        int shape = attr0 >> 14;
        if ((!affine && (attr0 & kAttr0HiddenOrDouble)) || shape == 3)
            continue;
        int height = obj_dims[shape][attr1 >> 14][1];
        if (affine && (attr0 & kAttr0HiddenOrDouble))
            height *= 2;
        int top = attr0 & 0xFF;
        if (top > 159)
            top -= 256;
        int from = std::max(0, top), to = std::min(kScreenHeight, top + height);
        for (int y = from; y < to; y++)
            sLineObjs[y][sLineObjCount[y]++] = (u8)i;
    }
}

namespace {

// One sprite as drawn on the current line.
struct ObjDraw
{
    u32 tile;       // first tile number
    u32 rowStride;  // tiles from one tile row of the sprite to the next
    bool colors256;
    u32 bank;       // palette entry of colour 0
    int width, height;
};

}  // namespace

// Palette index (0 = transparent) of texel (tx, ty) of a sprite.
static inline u32 ObjTexel(const ObjDraw &obj, int tx, int ty)
{
    if (obj.colors256)
    {
        u32 tile = (obj.tile + (u32)(ty >> 3) * obj.rowStride + (u32)(tx >> 3) * 2) & 1023;
        u32 addr = kObjTileBase + tile * 32 + (u32)(ty & 7) * 8 + (u32)(tx & 7);
        if (addr >= PC_VRAM_SIZE)
            addr -= PC_VRAM_SIZE;
        return gPcVram[addr];
    }
    u32 tile = (obj.tile + (u32)(ty >> 3) * obj.rowStride + (u32)(tx >> 3)) & 1023;
    u8 pair = gPcVram[kObjTileBase + tile * 32 + (u32)(ty & 7) * 4 + (u32)(tx & 7) / 2];
    return (tx & 1) ? pair >> 4 : pair & 15;
}

static void DrawObj(const Line &ln, int index, int mosaicW, int mosaicH, ObjLine *found)
{
    const u8 *entry = &gPcOam[index * 8];
    const u16 attr0 = Read16(entry), attr1 = Read16(entry + 2), attr2 = Read16(entry + 4);
    const bool affine = (attr0 & kAttr0Affine) != 0;
    const bool doubled = affine && (attr0 & kAttr0HiddenOrDouble);

    ObjDraw obj;
    obj.tile = attr2 & 0x3FF;
    if (ln.mode >= 3 && obj.tile < 512)
        return;
    obj.width = obj_dims[attr0 >> 14][attr1 >> 14][0];
    obj.height = obj_dims[attr0 >> 14][attr1 >> 14][1];
    obj.colors256 = (attr0 & kAttr0Colors256) != 0;
    obj.bank = 256 + (obj.colors256 ? 0 : (u32)(attr2 >> 12) * 16);
    if (ln.dispcnt & kDispObj1D)
        obj.rowStride = (u32)(obj.width / 8) * (obj.colors256 ? 2 : 1);
    else
        obj.rowStride = 32;

    const int boxW = doubled ? obj.width * 2 : obj.width;
    const int boxH = doubled ? obj.height * 2 : obj.height;
    int top = attr0 & 0xFF;
    if (top > 159)
        top -= 256;
    int row = ln.y - top;
    const bool mosaic = (attr0 & kAttr0Mosaic) != 0;
    if (mosaic)
        row -= row % mosaicH;
    if (!mosaic)
        mosaicW = 1;

    const int objMode = (attr0 >> 10) & 3;
    const u8 prio = (u8)((attr2 >> 10) & 3);
    const u8 semi = objMode == kObjModeSemi;

    // Screen x of box column c is (x + c) & 0x1FF, less 512 beyond 375: the
    // columns left of that jump are shifted by x, the others by x - 512.
    const int x = attr1 & 0x1FF;
    const int split = std::clamp(kObjLastRightX + 1 - x, 0, boxW);
    const int runStart[2] = {0, split}, runEnd[2] = {split, boxW}, runShift[2] = {x, x - 512};

    // Affine sprites step through the texture from the box centre.
    s32 pa = 256, pb = 0, pc = 0, pd = 256;
    if (affine)
    {
        const u8 *group = &gPcOam[((attr1 >> 9) & 31) * 32 + 6];
        pa = (s16)Read16(group);
        pb = (s16)Read16(group + 8);
        pc = (s16)Read16(group + 16);
        pd = (s16)Read16(group + 24);
    }
    const int dy = row - boxH / 2;
    const int plainRow = (attr1 & kAttr1VFlip) ? obj.height - 1 - row : row;
    const bool hflip = (attr1 & kAttr1HFlip) != 0;

    for (int r = 0; r < 2; r++)
    {
        const int shift = runShift[r] + ln.offset;   // output column of box column 0
        const int c0 = std::max(runStart[r], -shift);
        const int c1 = std::min(runEnd[r], ln.columns - shift);
        for (int c = c0; c < c1; c++)
        {
            int cm = mosaicW > 1 ? c - c % mosaicW : c;
            int tx, ty;
            if (affine)
            {
                int dx = cm - boxW / 2;
                tx = ((pa * dx + pb * dy) >> 8) + obj.width / 2;
                ty = ((pc * dx + pd * dy) >> 8) + obj.height / 2;
                if ((unsigned)tx >= (unsigned)obj.width || (unsigned)ty >= (unsigned)obj.height)
                    continue;
            }
            else
            {
                tx = hflip ? obj.width - 1 - cm : cm;
                ty = plainRow;
            }
            u32 color = ObjTexel(obj, tx, ty);
            if (color == 0)
                continue;
            const int col = c + shift;
            if (objMode == kObjModeWindow)
            {
                obj_window[col] = 1;
                found->window = true;
            }
            else if (prio <= obj_prio[col])
            {
                obj_color[col] = PaletteColor(obj.bank + color);
                obj_prio[col] = prio;
                obj_semi[col] = semi;
                found->priorities |= (u8)(1 << prio);
                found->semi |= semi != 0;
            }
            found->lo = std::min(found->lo, col);
            found->hi = std::max(found->hi, col + 1);
        }
    }
}

static ObjLine DrawObjs(const Line &ln)
{
    ObjLine found = {0, false, false, ln.columns, 0};
    std::fill(obj_color, obj_color + ln.columns, kTransparent);
    memset(obj_prio, 4, (size_t)ln.columns);
    memset(obj_semi, 0, (size_t)ln.columns);
    memset(obj_window, 0, (size_t)ln.columns);
    if (!(ln.dispcnt & kDispObjEnable))
        return found;

    if (!sOamSeenValid || memcmp(sOamSeen, gPcOam, sizeof sOamSeen) != 0)
        BuildLineObjLists();

    u16 mosaic = PcIoRead16(REG_OFFSET_MOSAIC);
    int mosaicW = ((mosaic >> 8) & 15) + 1;
    int mosaicH = ((mosaic >> 12) & 15) + 1;
    for (int i = 0; i < sLineObjCount[ln.y]; i++)
        DrawObj(ln, sLineObjs[ln.y][i], mosaicW, mosaicH, &found);
    return found;
}

// --- Windows -----------------------------------------------------------------

// Applies one window's mask to the columns it contains on this line.
static void ApplyWindow(const Line &ln, u16 hreg, u16 vreg, u16 mask)
{
    int top = vreg >> 8, bottom = vreg & 0xFF;
    bool inside;
    if (top > bottom)
        inside = ln.y >= top || ln.y < bottom;
    else if (bottom > kScreenHeight)
        inside = ln.y >= top;
    else
        inside = ln.y >= top && ln.y < bottom;
    if (!inside)
        return;

    int left = hreg >> 8, right = hreg & 0xFF;
    int lo = 0, hi = ln.columns;
    if (left <= kScreenWidth)
    {
        if (right > kScreenWidth || left > right)
            right = kScreenWidth;
        if (left >= right)
            return;
        // Columns beyond the handheld's picture take the window of its
        // nearest edge column.
        int from = left == 0 ? -ln.offset : left;
        int to = right == kScreenWidth ? ln.columns - ln.offset : right;
        ScreenSpan(ln, from, to, &lo, &hi);
    }
    std::fill(sWindowMask + lo, sWindowMask + hi, mask);
}

static void BuildWindowMask(const Line &ln, const ObjLine &objs)
{
    const int windows = ln.dispcnt >> 13;
    if (windows == 0)
    {
        std::fill(sWindowMask, sWindowMask + ln.columns, kAllLayers);
        return;
    }
    const u16 winin = PcIoRead16(REG_OFFSET_WININ);
    const u16 winout = PcIoRead16(REG_OFFSET_WINOUT);
    std::fill(sWindowMask, sWindowMask + ln.columns, (u16)(winout & kAllLayers));
    // Later windows take precedence: the sprite window, window 1, window 0.
    if ((windows & 4) && objs.window)
    {
        const u16 mask = (winout >> 8) & kAllLayers;
        for (int col = objs.lo; col < objs.hi; col++)
            if (obj_window[col])
                sWindowMask[col] = mask;
    }
    if (windows & 2)
        ApplyWindow(ln, PcIoRead16(REG_OFFSET_WIN1H), PcIoRead16(REG_OFFSET_WIN1V), (winin >> 8) & kAllLayers);
    if (windows & 1)
        ApplyWindow(ln, PcIoRead16(REG_OFFSET_WIN0H), PcIoRead16(REG_OFFSET_WIN0V), winin & kAllLayers);
}

// --- Composition -------------------------------------------------------------

// Paints one layer's opaque, allowed columns over the two topmost colours.
static void PaintLayer(const u16 *colors, int lo, int hi, u16 layer)
{
    for (int col = lo; col < hi; col++)
    {
        const bool shown = colors[col] != kTransparent && (sWindowMask[col] & layer) != 0;
        const u16 topColor = sTopColor[col], topLayer = sTopLayer[col];
        sSecondColor[col] = shown ? topColor : sSecondColor[col];
        sSecondLayer[col] = shown ? topLayer : sSecondLayer[col];
        sTopColor[col] = shown ? colors[col] : topColor;
        sTopLayer[col] = shown ? layer : topLayer;
    }
}

// Paints the sprite pixels of one priority.
static void PaintObjs(int lo, int hi, u8 prio)
{
    for (int col = lo; col < hi; col++)
    {
        const bool shown = obj_prio[col] == prio && (sWindowMask[col] & kLayerObj) != 0;
        const u16 layer = obj_semi[col] ? (kLayerObj | kSemiTransparent) : kLayerObj;
        const u16 topColor = sTopColor[col], topLayer = sTopLayer[col];
        sSecondColor[col] = shown ? topColor : sSecondColor[col];
        sSecondLayer[col] = shown ? topLayer : sSecondLayer[col];
        sTopColor[col] = shown ? obj_color[col] : topColor;
        sTopLayer[col] = shown ? layer : topLayer;
    }
}

static inline u16 BlendAlpha(u16 top, u16 second, u32 eva, u32 evb)
{
    u32 r = std::min<u32>(31, ((top & 31) * eva + (second & 31) * evb) >> 4);
    u32 g = std::min<u32>(31, (((top >> 5) & 31) * eva + ((second >> 5) & 31) * evb) >> 4);
    u32 b = std::min<u32>(31, (((top >> 10) & 31) * eva + ((second >> 10) & 31) * evb) >> 4);
    return (u16)(r | (g << 5) | (b << 10));
}

static inline u16 Brighten(u16 c, u32 evy)
{
    u32 r = c & 31, g = (c >> 5) & 31, b = (c >> 10) & 31;
    r += ((31 - r) * evy) >> 4;
    g += ((31 - g) * evy) >> 4;
    b += ((31 - b) * evy) >> 4;
    return (u16)(r | (g << 5) | (b << 10));
}

static inline u16 Darken(u16 c, u32 evy)
{
    u32 r = c & 31, g = (c >> 5) & 31, b = (c >> 10) & 31;
    r -= (r * evy) >> 4;
    g -= (g * evy) >> 4;
    b -= (b * evy) >> 4;
    return (u16)(r | (g << 5) | (b << 10));
}

// Applies the colour effect to the topmost colours and writes the pixels.
static void WritePixels(const Line &ln, const ObjLine &objs, u32 *out)
{
    const u16 bldcnt = PcIoRead16(REG_OFFSET_BLDCNT);
    const int effect = (bldcnt >> 6) & 3;
    if (effect == 0 && !objs.semi)
    {
        for (int col = 0; col < ln.columns; col++)
            out[col] = PcColorToPixel(sTopColor[col]);
        return;
    }

    const u16 firstTargets = bldcnt & kAllLayers;
    const u16 secondTargets = (bldcnt >> 8) & kAllLayers;
    const u16 alpha = PcIoRead16(REG_OFFSET_BLDALPHA);
    const u32 eva = std::min(16, alpha & 31);
    const u32 evb = std::min(16, (alpha >> 8) & 31);
    const u32 evy = std::min(16, PcIoRead16(REG_OFFSET_BLDY) & 31);
    for (int col = 0; col < ln.columns; col++)
    {
        const u16 top = sTopColor[col], topLayer = sTopLayer[col];
        const bool secondIsTarget = (sSecondLayer[col] & secondTargets) != 0;
        const bool topIsTarget = (topLayer & firstTargets) != 0;
        const bool effects = (sWindowMask[col] & kEffectsAllowed) != 0;
        u16 color = top;
        if ((topLayer & kSemiTransparent) && secondIsTarget)
            color = BlendAlpha(top, sSecondColor[col], eva, evb);
        else if (effects && topIsTarget)
        {
            if (effect == 1 && secondIsTarget)
                color = BlendAlpha(top, sSecondColor[col], eva, evb);
            else if (effect == 2)
                color = Brighten(top, evy);
            else if (effect == 3)
                color = Darken(top, evy);
        }
        out[col] = PcColorToPixel(color);
    }
}

static void ComposeLine(const Line &ln, const ObjLine &objs, u32 *out)
{
    BuildWindowMask(ln, objs);

    const u16 backdrop = PaletteColor(0);
    std::fill(sTopColor, sTopColor + ln.columns, backdrop);
    std::fill(sTopLayer, sTopLayer + ln.columns, kLayerBackdrop);
    std::fill(sSecondColor, sSecondColor + ln.columns, backdrop);
    std::fill(sSecondLayer, sSecondLayer + ln.columns, kLayerBackdrop);

    // Back to front: priority 3 first; within a priority BG3 to BG0, then
    // the sprites, which are in front of backgrounds of their priority.
    u16 bgPrio[kBgCount];
    for (int bg = 0; bg < kBgCount; bg++)
        bgPrio[bg] = PcIoRead16(REG_OFFSET_BG0CNT + 2 * bg) & 3;
    for (int prio = 3; prio >= 0; prio--)
    {
        for (int bg = kBgCount - 1; bg >= 0; bg--)
            if ((ln.backgrounds & (1 << bg)) && bgPrio[bg] == prio)
                PaintLayer(bg_line[bg], ln.bgLo[bg], ln.bgHi[bg], (u16)(1 << bg));
        if (objs.priorities & (1 << prio))
            PaintObjs(objs.lo, objs.hi, (u8)prio);
    }

    WritePixels(ln, objs, out);
}

// --- Frame -------------------------------------------------------------------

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

static void RenderLine(Line *ln, int wideMask, u32 *out)
{
    ln->mode = ln->dispcnt & 7;
    ln->backgrounds = (u8)((ln->dispcnt >> 8) & kModeBackgrounds[ln->mode]);
    for (int bg = 0; bg < kBgCount; bg++)
    {
        if (wideMask & (1 << bg))
            ScreenSpan(*ln, -ln->offset, ln->columns - ln->offset, &ln->bgLo[bg], &ln->bgHi[bg]);
        else
            ScreenSpan(*ln, 0, kScreenWidth, &ln->bgLo[bg], &ln->bgHi[bg]);
    }

    DrawBackgrounds(*ln);
    ObjLine objs = DrawObjs(*ln);
    ComposeLine(*ln, objs, out);
}

void PcRenderFrame(u32 *out, int width, int wideMask, PcLineHook hook)
{
    Line ln = {};
    ln.columns = out != nullptr ? std::min(width, kMaxColumns) : 0;
    ln.offset = (ln.columns - kScreenWidth) / 2;
    const size_t stride = width > 0 ? (size_t)width : 0;

    LoadAffineLatches();
    for (int y = 0; y < kScreenHeight; y++)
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
                RenderLine(&ln, wideMask, row);
        }

        AdvanceAffineLatches();
        if (hook != nullptr)
            hook(y);
    }
}
