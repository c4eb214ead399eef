// Background layers: set-up, control registers, scrolling, queued loads of
// tiles and maps, the tile allocation map and the RAM tilemap buffers.
#include "gfx/bg.h"

#include <cstring>

#include "system/bios.h"
#include "gfx/dma3_manager.h"
#include "gfx/gpu_regs.h"
#include "system/heap.h"
#include "pc_host.h"
#include "vnt/affine.h"
#include "vnt/hardware.h"

// Holds each layer's settings in RAM and turns them into register writes, queued video memory
// copies and edits of tilemap buffers. Templates or SetBgAttribute fill the stored settings first;
// ShowBg then packs one layer into its control register, and the mode and display bits reach
// DISPCNT in one shared step. Tile and map loads derive their target from the stored bases and
// leave a bit per request slot, which IsDma3ManagerBusyWithBgCopy polls and clears. The rectangle
// functions change a registered buffer only, through a common description that bounds their
// writes, so CopyBgTilemapBufferToVram has to follow before an edit can show.
#define DISPCNT_KEPT_BITS 0xF0F8   // what layer set-up leaves of DISPCNT
#define VISIBILITY_AND_MODE_BITS 0x0F07
#define BG_MODE_BITS 0x0007
#define COMPRESSED_HEADER_SIZE 4

// The stored control attributes of one layer. `visible` is set once the
// layer has been configured; whether it is displayed is a bit of
// bgVisibilityAndMode.
struct BgConfig
{
    u16 visible : 1;
    u16 unknown_1 : 1;
    u16 screenSize : 2;
    u16 priority : 2;
    u16 mosaic : 1;
    u16 wraparound : 1;
    u16 charBaseIndex : 2;
    u16 mapBaseIndex : 5;
    u16 paletteMode : 1;
    u8 unknown_2;
    u8 unknown_3;
};
// The bit-fields fill exactly 16 bits, so one u16 and the two bytes after it make four; a wider
// field would spill into another u16 and stop the build here.
static_assert(sizeof(BgConfig) == 4);

struct BgControl
{
    BgConfig configs[NUM_BACKGROUNDS];
    u16 bgVisibilityAndMode;   // bits 0-2 the mode, 8-11 BG0-BG3 displayed
};

struct BgConfig2
{
    u32 baseTile : 10;
    u32 basePalette : 4;
    u32 unk_3 : 18;
    // Borrowed: nothing here allocates or frees it, so a buffer has to be unregistered before its
    // owner releases it.
    void *tilemap;
    u32 bg_x;   // 1/256 pixel
    u32 bg_y;
};

static BgControl sGpuBgConfigs;
static BgConfig2 sGpuBgConfigs2[NUM_BACKGROUNDS];
// Bit n: request slot n holds a layer load not yet seen finished.
static u32 sDmaBusyBitfield[MAX_DMA_REQUESTS / 32];

// One bit per 32-byte unit of background tile memory, lowest bit first; a set bit means taken.
u8 gpu_tile_allocation_map_bg[BG_TILE_UNITS / 8];
bool32 gWindowTileAutoAllocEnabled;

// Control attribute ids below BG_ATTR_MAPSIZE name the fields of BgConfig.
static bool IsConfigured(u8 bg)
{
    return bg < NUM_BACKGROUNDS && sGpuBgConfigs.configs[bg].visible;
}

static u8 GetBgMode(void)
{
    return sGpuBgConfigs.bgVisibilityAndMode & BG_MODE_BITS;
}

static void SetBgModeInternal(u8 mode)
{
    sGpuBgConfigs.bgVisibilityAndMode = (u16)((sGpuBgConfigs.bgVisibilityAndMode & ~BG_MODE_BITS) | (mode & BG_MODE_BITS));
}

// The two masks are complements, so each DISPCNT bit comes from exactly one side. With 0x7F40 in
// the register and 0x0101 stored, the result is 0x7040 | 0x0101 = 0x7141.
static void SyncBgVisibilityAndMode(void)
{
    SetGpuReg(REG_OFFSET_DISPCNT, (u16)((GetGpuReg(REG_OFFSET_DISPCNT) & DISPCNT_KEPT_BITS) |
                                        (sGpuBgConfigs.bgVisibilityAndMode & VISIBILITY_AND_MODE_BITS)));
}

// --- Set-up and control ---

void ResetBgs(void)
{
    // Only the control records, mode and display bits are zeroed. Scroll positions and base tiles
    // in sGpuBgConfigs2 stay until a template rewrites them.
    memset(&sGpuBgConfigs, 0, sizeof(sGpuBgConfigs));
    // A buffer registered before the reset belonged to the screen that is
    // gone; it is forgotten so that nothing writes through it afterwards.
    for (BgConfig2 &config : sGpuBgConfigs2)
        config.tilemap = nullptr;
    gPcBgWide = 0;
    // Only a mode or a layer the game set is cleared: at boot the mirror
    // holds nothing and DISPCNT keeps the reset's forced blank.
    if (GetGpuReg(REG_OFFSET_DISPCNT) & VISIBILITY_AND_MODE_BITS)
        SyncBgVisibilityAndMode();
}

void ResetBgsAndClearDma3BusyFlags(bool32 enableWindowTileAutoAlloc)
{
    // Copies already queued are not cancelled by this; they merely stop counting as layer loads
    // once the bits are gone.
    ResetBgs();
    memset(sDmaBusyBitfield, 0, sizeof(sDmaBusyBitfield));
    memset(gpu_tile_allocation_map_bg, 0, sizeof(gpu_tile_allocation_map_bg));
    gWindowTileAutoAllocEnabled = enableWindowTileAutoAlloc;
}

static void ConfigureFromTemplate(const BgTemplate &t)
{
    BgConfig &config = sGpuBgConfigs.configs[t.bg];
    config = BgConfig{};
    config.visible = 1;
    config.screenSize = t.screenSize;
    config.priority = t.priority;
    config.charBaseIndex = t.charBaseIndex;
    config.mapBaseIndex = t.mapBaseIndex;
    config.paletteMode = t.paletteMode;

    BgConfig2 &config2 = sGpuBgConfigs2[t.bg];
    config2 = BgConfig2{};
    config2.baseTile = t.baseTile;

    // The first tile of the tile block is taken (tile 0 shows nothing); the
    // other seven units of that byte are free.
    gpu_tile_allocation_map_bg[t.charBaseIndex * (BG_CHAR_BLOCK_SIZE / 32 / 8)] = 1;
}

void InitBgsFromTemplates(u8 bgMode, const BgTemplate *templates, u8 numTemplates)
{
    SetBgModeInternal(bgMode);
    // A layer the templates leave out becomes unconfigured but keeps its scroll and its registered
    // buffer. The display bits are kept as well, and DISPCNT changes only at the next sync.
    memset(sGpuBgConfigs.configs, 0, sizeof(sGpuBgConfigs.configs));
    gPcBgWide = 0;
    for (int i = 0; i < numTemplates; i++)
        ConfigureFromTemplate(templates[i]);
}

void InitBgFromTemplate(const BgTemplate *bgTemplate)
{
    ConfigureFromTemplate(*bgTemplate);
    // Ends the widening of this one layer; the others keep theirs, unlike in InitBgsFromTemplates.
    gPcBgWide &= (u8) ~(1 << bgTemplate->bg);
}

void Unused_ResetBgControlStruct(u8 bg)
{
    if (bg < NUM_BACKGROUNDS)
        sGpuBgConfigs.configs[bg] = BgConfig{};
}

// Changes the stored settings only; the control register follows at the next ShowBg.
void SetBgAttribute(u8 bg, u8 attributeId, u8 value)
{
    if (bg >= NUM_BACKGROUNDS || attributeId < BG_ATTR_CHARBASEINDEX || attributeId > BG_ATTR_PRIORITY)
        return;
    BgConfig &config = sGpuBgConfigs.configs[bg];
    // 0xFF stands for no value, the same marker GetBgControlAttribute returns, so no field
    // changes. The layer still counts as configured afterwards.
    if (value != 0xFF)
    {
        switch (attributeId)
        {
        case BG_ATTR_CHARBASEINDEX:
            config.charBaseIndex = value & 3;
            break;
        case BG_ATTR_MAPBASEINDEX:
            config.mapBaseIndex = value & 31;
            break;
        case BG_ATTR_SCREENSIZE:
            config.screenSize = value & 3;
            break;
        case BG_ATTR_PALETTEMODE:
            config.paletteMode = value & 1;
            break;
        case BG_ATTR_MOSAIC:
            config.mosaic = value & 1;
            break;
        case BG_ATTR_WRAPAROUND:
            config.wraparound = value & 1;
            break;
        case BG_ATTR_PRIORITY:
            config.priority = value & 3;
            break;
        }
    }
    config.unknown_2 = 0;
    config.unknown_3 = 0;
    config.visible = 1;
}

// A control attribute (ids 1-7), 0xFF for a layer not configured.
static u8 GetBgControlAttribute(u8 bg, u8 attributeId)
{
    if (!IsConfigured(bg))
        return 0xFF;
    const BgConfig &config = sGpuBgConfigs.configs[bg];
    switch (attributeId)
    {
    case BG_ATTR_CHARBASEINDEX:
        return config.charBaseIndex;
    case BG_ATTR_MAPBASEINDEX:
        return config.mapBaseIndex;
    case BG_ATTR_SCREENSIZE:
        return config.screenSize;
    case BG_ATTR_PALETTEMODE:
        return config.paletteMode;
    case BG_ATTR_MOSAIC:
        return config.mosaic;
    case BG_ATTR_WRAPAROUND:
        return config.wraparound;
    case BG_ATTR_PRIORITY:
        return config.priority;
    }
    return 0xFF;
}

// Follows the hardware's mode table: mode 0 has four text layers, mode 1 has text BG0 and BG1 with
// affine BG2, mode 2 has affine BG2 and BG3. Only the mode is consulted, so a layer that was never
// configured gets a type too.
u16 GetBgType(u8 bg)
{
    u8 mode = GetBgMode();
    switch (bg)
    {
    case 0:
    case 1:
        if (mode == 0 || mode == 1)
            return BG_TYPE_NORMAL;
        break;
    case 2:
        if (mode == 0)
            return BG_TYPE_NORMAL;
        if (mode == 1 || mode == 2)
            return BG_TYPE_AFFINE;
        break;
    case 3:
        if (mode == 0)
            return BG_TYPE_NORMAL;
        if (mode == 2)
            return BG_TYPE_AFFINE;
        break;
    }
    return BG_TYPE_NONE;
}

// Text maps by screen size: screens in all, across and down (0 when the
// layer is not configured).
enum
{
    METRIC_SCREENS,
    METRIC_ACROSS,
    METRIC_DOWN,
};

static u32 GetBgMetricTextMode(u8 bg, int metric)
{
    // One row per screen size code, columns in the order of the METRIC_ ids. Code 1 is two screens
    // side by side, 64 by 32 entries; code 2 stacks them, 32 by 64.
    static const u8 kScreens[4][3] = {{1, 1, 1}, {2, 2, 1}, {2, 1, 2}, {4, 2, 2}};
    u8 screenSize = GetBgControlAttribute(bg, BG_ATTR_SCREENSIZE);
    // The 0xFF of an unconfigured layer fails this test, so it never indexes the table.
    return screenSize < 4 ? kScreens[screenSize][metric] : 0;
}

// Affine maps: bytes in all and entries per row (0 when not configured).
static u32 GetBgAffineMapBytes(u8 bg)
{
    u8 screenSize = GetBgControlAttribute(bg, BG_ATTR_SCREENSIZE);
    // Affine maps are square with one byte per entry: code 0 is 16 by 16, 0x100 bytes, and code 3
    // is 128 by 128, 0x100 << 6 = 0x4000 bytes.
    return screenSize < 4 ? 0x100u << (2 * screenSize) : 0;
}

static u32 GetBgAffineRowWidth(u8 bg)
{
    u8 screenSize = GetBgControlAttribute(bg, BG_ATTR_SCREENSIZE);
    return screenSize < 4 ? 0x10u << screenSize : 0;
}

static u32 GetBgMapBytes(u8 bg)
{
    switch (GetBgType(bg))
    {
    case BG_TYPE_NORMAL:
        return GetBgMetricTextMode(bg, METRIC_SCREENS) * BG_SCREEN_SIZE;
    case BG_TYPE_AFFINE:
        return GetBgAffineMapBytes(bg);
    }
    return 0;
}

// The answer for a layer that is not configured depends on the attribute: 0xFF for the control
// fields but 0 for the map size. An unknown attribute id gives 0xFFFF.
u16 GetBgAttribute(u8 bg, u8 attributeId)
{
    switch (attributeId)
    {
    case BG_ATTR_CHARBASEINDEX:
    case BG_ATTR_MAPBASEINDEX:
    case BG_ATTR_SCREENSIZE:
    case BG_ATTR_PALETTEMODE:
    case BG_ATTR_MOSAIC:
    case BG_ATTR_WRAPAROUND:
    case BG_ATTR_PRIORITY:
        return GetBgControlAttribute(bg, attributeId);
    case BG_ATTR_MAPSIZE:
        return (u16)GetBgMapBytes(bg);
    case BG_ATTR_BGTYPE:
        return GetBgType(bg);
    case BG_ATTR_BASETILE:
        return bg < NUM_BACKGROUNDS ? sGpuBgConfigs2[bg].baseTile : 0xFF;
    }
    return 0xFFFF;
}

void ShowBg(u8 bg)
{
    if (bg >= NUM_BACKGROUNDS)
        return;
    if (IsConfigured(bg))
    {
        const BgConfig &c = sGpuBgConfigs.configs[bg];
        // The shifts are the BGxCNT layout. Priority 1, tile block 2, map block 31 and the rest
        // zero give 1 | 0x0008 | 0x1F00 = 0x1F09.
        SetGpuReg((u8)(REG_OFFSET_BG0CNT + 2 * bg),
                  (u16)(c.priority | (c.charBaseIndex << 2) | (c.mosaic << 6) | (c.paletteMode << 7) |
                        (c.mapBaseIndex << 8) | (c.wraparound << 13) | (c.screenSize << 14)));
        sGpuBgConfigs.bgVisibilityAndMode |= (u16)(1 << (8 + bg));
    }
    // Runs for an unconfigured layer as well, so a mode stored earlier still reaches DISPCNT.
    SyncBgVisibilityAndMode();
}

void HideBg(u8 bg)
{
    if (bg >= NUM_BACKGROUNDS)
        return;
    // The stored attributes and the control register are left alone, so ShowBg can bring the layer
    // back unchanged.
    sGpuBgConfigs.bgVisibilityAndMode &= (u16) ~(1 << (8 + bg));
    SyncBgVisibilityAndMode();
}

// Any op other than add and subtract sets the value. Unsigned arithmetic wraps, which makes
// negative positions work: 0x100 - 0x200 is 0xFFFFFF00, and WriteScroll turns that into 0xFFFF,
// one pixel to the other side of zero.
static u32 ApplyCoordOp(u32 current, u32 value, u8 op)
{
    switch (op)
    {
    case BG_COORD_ADD:
        return current + value;
    case BG_COORD_SUB:
        return current - value;
    }
    return value;
}

// SetGpuReg takes 16 bits, so the low half goes to the offset and the high half to the register
// after it.
static void SetGpuReg32(u8 offset, u32 value)
{
    SetGpuReg(offset, (u16)value);
    SetGpuReg((u8)(offset + 2), (u16)(value >> 16));
}

// A new scroll value in the registers of the layer: the text offset in
// whole pixels, or an affine layer's reference point. axis 0 is x, 1 is y.
static void WriteScroll(u8 bg, int axis, u32 value)
{
    u8 mode = GetBgMode();
    u8 textReg = (u8)(REG_OFFSET_BG0HOFS + 4 * bg + 2 * axis);
    switch (bg)
    {
    case 0:
    case 1:
        // The fraction is dropped for the register only; the stored position keeps it.
        SetGpuReg(textReg, (u16)(value >> 8));
        break;
    case 2:
        if (mode == 0)
            SetGpuReg(textReg, (u16)(value >> 8));
        else
            SetGpuReg32((u8)(REG_OFFSET_BG2X + 4 * axis), value);
        break;
    case 3:
        // In mode 1 this layer is not displayed, so neither kind of register is written, although
        // the caller has already stored the new position.
        if (mode == 0)
            SetGpuReg(textReg, (u16)(value >> 8));
        else if (mode == 2)
            SetGpuReg32((u8)(REG_OFFSET_BG3X + 4 * axis), value);
        break;
    }
}

u32 ChangeBgX(u8 bg, u32 value, u8 op)
{
    if (bg >= NUM_BACKGROUNDS)
        return 0xFFFFFFFF;
    u32 x = ApplyCoordOp(sGpuBgConfigs2[bg].bg_x, value, op);
    // Storing the full 1/256 pixel value lets small steps add up: four additions of 0x40 move a
    // text layer by one pixel.
    sGpuBgConfigs2[bg].bg_x = x;
    WriteScroll(bg, 0, x);
    return x;
}

u32 GetBgX(u8 bg)
{
    return bg < NUM_BACKGROUNDS ? sGpuBgConfigs2[bg].bg_x : 0xFFFFFFFF;
}

u32 ChangeBgY(u8 bg, u32 value, u8 op)
{
    if (bg >= NUM_BACKGROUNDS)
        return 0xFFFFFFFF;
    u32 y = ApplyCoordOp(sGpuBgConfigs2[bg].bg_y, value, op);
    sGpuBgConfigs2[bg].bg_y = y;
    WriteScroll(bg, 1, y);
    return y;
}

u32 GetBgY(u8 bg)
{
    return bg < NUM_BACKGROUNDS ? sGpuBgConfigs2[bg].bg_y : 0xFFFFFFFF;
}

void SetBgAffine(u8 bg, u32 srcCenterX, u32 srcCenterY, s16 dispCenterX, s16 dispCenterY, s16 scaleX,
                 s16 scaleY, u16 rotationAngle)
{
    u8 mode = GetBgMode();
    // These are the same pairs of layer and mode for which GetBgType answers affine; anything else
    // is ignored.
    if (!((bg == 2 && (mode == 1 || mode == 2)) || (bg == 3 && mode == 2)))
        return;
    BgAffineSrcData src = {(s32)srcCenterX, (s32)srcCenterY, dispCenterX, dispCenterY, scaleX, scaleY, rotationAngle};
    BgAffineDstData dest;
    BgAffineSet(&src, &dest, 1);
    u8 base = bg == 2 ? REG_OFFSET_BG2PA : REG_OFFSET_BG3PA;
    SetGpuReg(base, (u16)dest.pa);
    SetGpuReg((u8)(base + 2), (u16)dest.pb);
    SetGpuReg((u8)(base + 4), (u16)dest.pc);
    SetGpuReg((u8)(base + 6), (u16)dest.pd);
    SetGpuReg(base, (u16)dest.pa);
    // The reference point goes straight to the registers and not into bg_x and bg_y, so a later
    // relative ChangeBgX or ChangeBgY starts from the older stored position.
    SetGpuReg32((u8)(base + 8), (u32)dest.dx);
    SetGpuReg32((u8)(base + 12), (u32)dest.dy);
}

u8 AdjustBgMosaic(u8 value, u8 mode)
{
    u16 mosaic = GetGpuReg(REG_OFFSET_MOSAIC);
    // The sums are done in int so that they can pass 15 or drop below 0 before being clamped to a
    // nibble. With h at 12, adding 5 gives 15 and subtracting 20 gives 0.
    int h = mosaic & 0xF;
    int v = (mosaic >> 4) & 0xF;
    switch (mode)
    {
    case BG_MOSAIC_SET_H:
        h = value & 0xF;
        break;
    case BG_MOSAIC_INC_H:
        h = h + value > 15 ? 15 : h + value;
        break;
    case BG_MOSAIC_DEC_H:
        h = h - value < 0 ? 0 : h - value;
        break;
    case BG_MOSAIC_SET_V:
        v = value & 0xF;
        break;
    case BG_MOSAIC_INC_V:
        v = v + value > 15 ? 15 : v + value;
        break;
    case BG_MOSAIC_DEC_V:
        v = v - value < 0 ? 0 : v - value;
        break;
    default:
        // Any other mode sets both at once: 0x42 means h 2 and v 4.
        h = value & 0xF;
        v = value >> 4;
        break;
    }
    u8 bgMosaic = (u8)((v << 4) | h);
    // The high byte of MOSAIC belongs to the sprites and is kept.
    SetGpuReg(REG_OFFSET_MOSAIC, (u16)((mosaic & 0xFF00) | bgMosaic));
    return bgMosaic;
}

// --- Video memory loads ---

// Queues a copy into background video memory at a 16-bit offset (the
// 64 KiB of background tiles and maps) and records it as a layer load.
static u16 QueueBgLoad(const void *src, u8 *dest, u16 size)
{
    s16 cursor = RequestDma3Copy(src, dest, size, 0);
    // The queue's refusal becomes 0xFFFF, the failure value the load functions also return for an
    // unconfigured layer. A refused request is not tracked, so it cannot hold up the busy check.
    if (cursor == -1)
        return 0xFFFF;
    TrackBgDma3Request(cursor);
    return (u16)cursor;
}

u16 LoadBgTiles(u8 bg, const void *src, u16 size, u16 destOffset)
{
    if (!IsConfigured(bg))
        return 0xFFFF;
    const BgConfig &config = sGpuBgConfigs.configs[bg];
    // destOffset counts tiles, on top of the layer's base tile, while size counts bytes.
    u32 tile = sGpuBgConfigs2[bg].baseTile + destOffset;
    // A 256-colour tile takes 64 bytes and a 16-colour one 32. The u16 casts wrap the start within
    // 64 KiB: 16-colour tile 16 in tile block 1 lands at 0x4000 + 0x200 = 0x4200.
    u16 tileOffset = (u16)(config.paletteMode ? tile * 64 : tile * 32);
    u16 vramOffset = (u16)(config.charBaseIndex * BG_CHAR_BLOCK_SIZE + tileOffset);
    u16 cursor = QueueBgLoad(src, &gPcVram[vramOffset], size);
    // The allocation map counts 32-byte units, so a 256-colour tile marks two. The offset passed
    // is relative to the tile block, because BgTileAllocOp adds the block's start itself.
    if (cursor != 0xFFFF && gWindowTileAutoAllocEnabled == TRUE)
        BgTileAllocOp(bg, tileOffset / 32, size / 32, BG_TILE_ALLOC);
    return cursor;
}

u16 LoadBgTilemap(u8 bg, const void *src, u16 size, u16 destOffset)
{
    if (!IsConfigured(bg))
        return 0xFFFF;
    // destOffset counts steps of 32 bytes, half a row of a text map, so 2 starts at the second
    // row.
    u16 vramOffset = (u16)(sGpuBgConfigs.configs[bg].mapBaseIndex * BG_SCREEN_BLOCK_SIZE + destOffset * 32);
    return QueueBgLoad(src, &gPcVram[vramOffset], size);
}

u16 Unused_LoadBgPalette(u8 bg, const void *src, u16 size, u16 destOffset)
{
    if (!IsConfigured(bg))
        return 0xFFFF;
    // A palette has sixteen colours of two bytes each: base palette 1 and destOffset 2 give (16 +
    // 2) * 2 = 36.
    u32 offset = (sGpuBgConfigs2[bg].basePalette * 16u + destOffset) * 2;
    if (offset >= PC_PLTT_SIZE)
        return 0xFFFF;
    return QueueBgLoad(src, &gPcPltt[offset], size);
}

void TrackBgDma3Request(s16 slot)
{
    // A negative slot, such as the -1 of a refused request, is ignored. Slot 37 is bit 5 of word
    // 1.
    if (slot >= 0 && slot < MAX_DMA_REQUESTS)
        sDmaBusyBitfield[slot / 32] |= 1u << (slot % 32);
}

// Stops at the first slot still pending, leaving later bits for the next call. A finished slot is
// cleared at once, so an unrelated copy that reuses it does not count as a layer load.
bool8 IsDma3ManagerBusyWithBgCopy(void)
{
    for (int slot = 0; slot < MAX_DMA_REQUESTS; slot++)
    {
        u32 bit = 1u << (slot % 32);
        if (!(sDmaBusyBitfield[slot / 32] & bit))
            continue;
        if (WaitDma3Request((s16)slot) == -1)
        {
            PcSpinWait(0);
            return TRUE;
        }
        sDmaBusyBitfield[slot / 32] &= ~bit;
    }
    return FALSE;
}

// Offsets and counts are in 32-byte units relative to the layer's tile block. A search ignores
// offset and returns where the free run starts, or -1; marking and freeing return 0. A search for
// a count of 0 finds nothing, since the run is at least 1 when compared.
s32 BgTileAllocOp(u8 bg, s32 offset, s32 count, u8 mode)
{
    if (mode > BG_TILE_FREE)
        return 0;
    if (!IsConfigured(bg))
        return -1;
    const s32 start = sGpuBgConfigs.configs[bg].charBaseIndex * (BG_CHAR_BLOCK_SIZE / 32);

    if (mode == BG_TILE_FIND_FREE_SPACE)
    {
        // A text map entry has ten bits of tile number, so the search covers 1024 units from the
        // block's start, or fewer where tile memory ends sooner.
        s32 end = start + 1024 < BG_TILE_UNITS ? start + 1024 : BG_TILE_UNITS;
        s32 run = 0;
        for (s32 unit = start; unit < end; unit++)
        {
            if (gpu_tile_allocation_map_bg[unit / 8] & (1 << (unit & 7)))
            {
                run = 0;
                continue;
            }
            // The run ends at this unit, so its start is count - 1 back. With start 512, unit 512
            // taken and a count of 4, the run is complete at unit 516 and the result is 516 - 512
            // - 4 + 1 = 1.
            if (++run == count)
                return unit - start - count + 1;
        }
        return -1;
    }

    // Adding in 64 bits keeps extreme arguments from overflowing before the clamps. The range is
    // cut to the whole map, not to the layer's own block.
    s64 first = (s64)start + offset, last = first + count;
    if (first < 0)
        first = 0;
    if (last > BG_TILE_UNITS)
        last = BG_TILE_UNITS;
    for (s64 unit = first; unit < last; unit++)
    {
        u8 bit = (u8)(1 << (unit & 7));
        if (mode == BG_TILE_ALLOC)
            gpu_tile_allocation_map_bg[unit / 8] |= bit;
        else
            gpu_tile_allocation_map_bg[unit / 8] &= (u8)~bit;
    }
    return 0;
}

// --- Tilemap buffers ---

void SetBgTilemapBuffer(u8 bg, void *tilemap)
{
    if (bg < NUM_BACKGROUNDS)
        sGpuBgConfigs2[bg].tilemap = tilemap;
}

void UnsetBgTilemapBuffer(u8 bg)
{
    if (bg < NUM_BACKGROUNDS)
        sGpuBgConfigs2[bg].tilemap = nullptr;
}

void *GetBgTilemapBuffer(u8 bg)
{
    return bg < NUM_BACKGROUNDS ? sGpuBgConfigs2[bg].tilemap : nullptr;
}

static bool IsWidenedTextBg(u8 bg)
{
    // The flag has an effect only while the current mode makes the layer a text layer.
    return (gPcBgWide & (1 << bg)) && GetBgType(bg) == BG_TYPE_NORMAL;
}

// How many bytes of the registered buffer may be written.
static u32 TilemapBufferBytes(u8 bg)
{
    u32 bytes;
    // A size reported by the heap wins; otherwise the size follows from the layer's settings,
    // doubled for a widened layer. Callers have ruled out a null buffer before they ask.
    if (HeapBytesFrom(sGpuBgConfigs2[bg].tilemap, &bytes))
        return bytes;
    // Without a configured screen size there is no map size to go by, so one screen is assumed.
    if (!IsConfigured(bg))
        return BG_SCREEN_SIZE;
    return GetBgMapBytes(bg) * (IsWidenedTextBg(bg) ? 2 : 1);
}

void DecompressIntoBuffer(const void *src, void *dest, u32 room)
{
    const u8 *header = (const u8 *)src;
    // Bytes 1 to 3 of the header hold the unpacked size, lowest byte first: 00 08 00 means 0x800
    // bytes.
    u32 size = header[1] | (header[2] << 8) | ((u32)header[3] << 16);
    // Data that fits takes the ordinary routine; larger data goes to the decoder that is given
    // limits for both sides. For a room of 2048 the input limit is 4 + 2048 + 256 = 2308 bytes.
    if (size <= room)
    {
        LZ77UnCompWram(src, dest);
        return;
    }
    // The most input that can make `room` bytes: all literals, with a flag
    // byte before every eight.
    PcLZ77UnComp(src, COMPRESSED_HEADER_SIZE + room + (room + 7) / 8, dest, room);
}

// mode is the number of bytes to copy, with 0 meaning that src is compressed. destOffset counts
// steps of 32 bytes.
void CopyToBgTilemapBuffer(u8 bg, const void *src, u16 mode, u16 destOffset)
{
    if (GetBgTilemapBuffer(bg) == nullptr)
        return;
    u32 room = TilemapBufferBytes(bg);
    u32 offset = destOffset * 32u;
    // Has to come before the subtraction below, which would wrap around for an offset beyond the
    // buffer.
    if (offset >= room)
        return;
    u8 *dest = (u8 *)sGpuBgConfigs2[bg].tilemap + offset;
    room -= offset;
    if (mode != 0)
        CpuCopy16(src, dest, mode < room ? mode : room);
    else
        DecompressIntoBuffer(src, dest, room);
}

// These copies are not recorded with TrackBgDma3Request, so IsDma3ManagerBusyWithBgCopy does not
// wait for them.
void CopyBgTilemapBufferToVram(u8 bg)
{
    u8 *tilemap = (u8 *)GetBgTilemapBuffer(bg);
    if (tilemap == nullptr)
        return;
    u32 room = TilemapBufferBytes(bg);
    u32 size = GetBgMapBytes(bg);
    if (size > room)
        size = room;
    // The size is 0 for a layer that is unconfigured or has no type in the current mode; nothing
    // is queued then.
    if (size != 0)
        RequestDma3Copy(tilemap, &gPcVram[sGpuBgConfigs.configs[bg].mapBaseIndex * BG_SCREEN_BLOCK_SIZE], (u16)size, 0);
    // What follows the first screen of a widened layer goes to a separate area of its own, limited
    // by both what the buffer holds and what that area takes.
    if (IsWidenedTextBg(bg) && room > BG_SCREEN_SIZE)
    {
        u32 half = room - BG_SCREEN_SIZE < PC_VRAM_WIDE_BG ? room - BG_SCREEN_SIZE : PC_VRAM_WIDE_BG;
        RequestDma3Copy(tilemap + BG_SCREEN_SIZE, gPcVramWide[bg], (u16)half, 0);
    }
}

// The buffer of a layer that rectangles can edit, with its size in entries
// (16-bit for text layers, bytes for affine ones); null when there is none.
struct TilemapTarget
{
    u8 *buffer;
    u32 entries;
    bool affine;
    // Map coordinates: the map's size in entries and its screen size code
    // (0xFF when the layer is not configured).
    u32 width, height;
    u8 screenSize;
    u32 rowWidth;   // affine rows
};

// On false the target is not filled in and the callers leave without an edit.
static bool GetTilemapTarget(u8 bg, TilemapTarget *target)
{
    u8 *buffer = (u8 *)GetBgTilemapBuffer(bg);
    u16 type = GetBgType(bg);
    if (buffer == nullptr || type == BG_TYPE_NONE)
        return false;
    target->buffer = buffer;
    target->affine = type == BG_TYPE_AFFINE;
    u32 bytes = TilemapBufferBytes(bg);
    target->entries = target->affine ? bytes : bytes / 2;
    target->screenSize = GetBgControlAttribute(bg, BG_ATTR_SCREENSIZE);
    // An unconfigured layer gets width and height 0. The masks in GetTileMapIndexFromCoords are
    // then all ones, so coordinates do not wrap and only the entry count bounds them.
    target->width = GetBgMetricTextMode(bg, METRIC_ACROSS) * 32;
    target->height = GetBgMetricTextMode(bg, METRIC_DOWN) * 32;
    target->rowWidth = GetBgAffineRowWidth(bg);
    return true;
}

// The entry of text map coordinates: both wrap around the map; the right
// screens follow the left ones, the bottom ones the top ones.
static u32 GetTileMapIndexFromCoords(u32 x, u32 y, u8 screenSize, u32 width, u32 height)
{
    // Width and height are 32 or 64 for a configured layer, so masking with one less wraps the
    // coordinate.
    x &= width - 1;
    y &= height - 1;
    // Size 2 needs no case, since rows 32-63 already fall in the second screen, 1024 entries on.
    switch (screenSize)
    {
    case 1:
        // A right screen lies 32 rows further in memory. For x 40 and y 3 this gives x 8 and y 35,
        // entry 1128, which is entry 104 of the second screen.
        if (x >= 32)
        {
            x -= 32;
            y += 32;
        }
        break;
    case 3:
        // The lower pair begins after two whole screens, so y moves down by 32 more. For x 40 and
        // y 40 the result is y 104 and x 8, entry 3336 in the fourth screen.
        if (y >= 32)
            y += 32;
        if (x >= 32)
        {
            x -= 32;
            y += 32;
        }
        break;
    }
    return y * 32 + x;
}

static u32 MapIndex(const TilemapTarget &t, u32 x, u32 y)
{
    // Affine coordinates do not wrap: an x past the row width runs on into the next row.
    if (t.affine)
        return y * t.rowWidth + x;
    return GetTileMapIndexFromCoords(x, y, t.screenSize, t.width, t.height);
}

static u16 *TextEntry(const TilemapTarget &t, u32 index)
{
    // Null tells the caller to skip the write while still stepping through its source.
    return index < t.entries ? &((u16 *)t.buffer)[index] : nullptr;
}

static void PutAffineEntry(const TilemapTarget &t, u32 index, u8 value)
{
    if (index < t.entries)
        t.buffer[index] = value;
}

// One text entry from a source entry: palette1 0-15 replaces the palette,
// 16 keeps the destination's flips and palette, any other value takes the
// source entry whole.
static void CopyTileMapEntry(u16 src, u16 *dest, u8 palette1, s16 tileOffset, s16 palette2)
{
    if (dest == nullptr)
        return;
    u16 entry = (u16)(src + tileOffset);
    // With source 0x5012, palette1 3 and no offsets the result is 0x3012, the source's flip bits
    // being kept. With palette1 16 and 0x2405 in the buffer it is 0x2412: only the tile number
    // changes.
    if (palette1 < 16)
        *dest = (u16)((entry & 0x0FFF) + ((palette1 + palette2) << 12));
    else if (palette1 == 16)
        *dest = (u16)(((*dest & 0xFC00) + (palette2 << 12)) | (entry & 0x3FF));
    else
        *dest = (u16)(entry + (palette2 << 12));
}

u16 *GetBgTilemapEntry(u8 bg, u32 x, u32 y)
{
    TilemapTarget t;
    // Coordinates outside the map are refused here, not wrapped as in the rectangle functions that
    // use MapIndex. Affine maps are refused because their entries are single bytes.
    if (!GetTilemapTarget(bg, &t) || t.affine || x >= t.width || y >= t.height)
        return nullptr;
    return TextEntry(t, MapIndex(t, x, y));
}

// Rows are 32 entries apart for text layers whatever the screen size, so coordinates are not
// translated into screens as CopyRectToBgTilemapBufferRect does.
void CopyToBgTilemapBufferRect(u8 bg, const void *src, u8 destX, u8 destY, u8 width, u8 height)
{
    TilemapTarget t;
    if (!GetTilemapTarget(bg, &t))
        return;
    const u16 *src16 = (const u16 *)src;
    const u8 *src8 = (const u8 *)src;
    for (u32 y = destY; y < (u32)destY + height; y++)
        for (u32 x = destX; x < (u32)destX + width; x++)
        {
            // The source moves on even when an entry falls outside the buffer, which keeps the
            // rest of the rectangle in step.
            if (t.affine)
            {
                PutAffineEntry(t, y * t.rowWidth + x, *src8++);
            }
            else if (u16 *entry = TextEntry(t, y * 32 + x))
                *entry = *src16++;
            else
                src16++;
        }
}

void FillBgTilemapBufferRect_Palette0(u8 bg, u16 tileNum, u8 x, u8 y, u8 width, u8 height)
{
    TilemapTarget t;
    if (!GetTilemapTarget(bg, &t))
        return;
    for (u32 row = y; row < (u32)y + height; row++)
        for (u32 col = x; col < (u32)x + width; col++)
        {
            // A text layer stores tileNum as the whole entry, flips and palette included; an
            // affine one takes its low byte.
            if (t.affine)
                PutAffineEntry(t, row * t.rowWidth + col, (u8)tileNum);
            else if (u16 *entry = TextEntry(t, row * 32 + col))
                *entry = tileNum;
        }
}

void CopyToBgTilemapBufferRect_ChangePalette(u8 bg, const void *src, u8 destX, u8 destY, u8 rectWidth,
                                             u8 rectHeight, u8 palette)
{
    // The source is exactly the rectangle, hence start 0, 0 and equal widths. The palette follows
    // the rules of CopyTileMapEntry, so 16 keeps what the buffer has.
    CopyRectToBgTilemapBufferRect(bg, src, 0, 0, rectWidth, rectHeight, destX, destY, rectWidth, rectHeight,
                                  palette, 0, 0);
}

void CopyRectToBgTilemapBufferRect(u8 bg, const void *src, u8 srcX, u8 srcY, u8 srcWidth, u8 srcHeight,
                                   u8 destX, u8 destY, u8 rectWidth, u8 rectHeight, u8 palette1,
                                   s16 tileOffset, s16 palette2)
{
    (void)srcHeight;
    TilemapTarget t;
    if (!GetTilemapTarget(bg, &t))
        return;
    // Takes the index from the end of one rectangle row to the start of the next. For a source 10
    // wide and a 4 wide rectangle from 2, 1 it starts at 12, reaches 16 after a row and skips 6 to
    // 22.
    s32 skip = srcWidth - rectWidth;
    s32 at = srcY * srcWidth + srcX;   // source entry
    for (u32 y = destY; y < (u32)destY + rectHeight; y++)
    {
        for (u32 x = destX; x < (u32)destX + rectWidth; x++, at++)
        {
            u32 index = MapIndex(t, x, y);
            if (t.affine)
                PutAffineEntry(t, index, (u8)(((const u8 *)src)[at] + tileOffset));
            else
                CopyTileMapEntry(((const u16 *)src)[at], TextEntry(t, index), palette1, tileOffset, palette2);
        }
        at += skip;
    }
}

void FillBgTilemapBufferRect(u8 bg, u16 tileNum, u8 x, u8 y, u8 width, u8 height, u8 palette)
{
    // A step of 0 repeats the same tile over the whole rectangle.
    WriteSequenceToBgTilemapBuffer(bg, tileNum, x, y, width, height, palette, 0);
}

void WriteSequenceToBgTilemapBuffer(u8 bg, u16 firstTileNum, u8 x, u8 y, u8 width, u8 height,
                                    u8 paletteSlot, s16 tileNumDelta)
{
    TilemapTarget t;
    if (!GetTilemapTarget(bg, &t))
        return;
    u16 tile = firstTileNum;
    for (u32 row = y; row < (u32)y + height; row++)
        for (u32 col = x; col < (u32)x + width; col++)
        {
            u32 index = MapIndex(t, col, row);
            if (t.affine)
                PutAffineEntry(t, index, (u8)tile);
            else
                CopyTileMapEntry(tile, TextEntry(t, index), paletteSlot, 0, 0);
            // Only the ten tile bits advance, so flips and palette survive a wrap: 0x13FF plus 1
            // becomes 0x1000. Entries outside the buffer use up a number too.
            tile = (u16)((tile & 0xFC00) | ((tile + tileNumDelta) & 0x3FF));
        }
}
