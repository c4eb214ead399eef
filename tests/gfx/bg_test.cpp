// Background layers: set-up from templates, attributes, display and scroll
// registers, queued loads, the tile allocation map, tilemap buffer editing
// and copies, layers above 3, and layers in the rendered picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "emulated_memory.h"
#include "gfx/bg.h"
#include "bg_support.h"
#include "system/bios.h"
#include "gfx/dma3_manager.h"
#include "dma_queue_support.h"
#include "lz77_support.h"
#include "gfx/gpu_regs.h"
#include "system/heap.h"
#include "system/main.h"
#include "overworld/overworld.h"
#include "pc_host.h"
#include "scene_harness.h"
#include "vnt/hardware.h"
#include "window_support.h"

namespace {

using orvane_test::QueuedDmaRequests;

// The arguments go straight through in this order: Template(0, 1, 31, 1, 0, 2, 5) describes layer
// 0 with tile block 1, map block 31, screen size 1, palette mode 0, priority 2 and base tile 5.
BgTemplate Template(u8 bg, u8 charBase, u8 mapBase, u8 screenSize, u8 paletteMode, u8 priority, u16 baseTile)
{
    return orvane_test::LayerTemplate(bg, charBase, mapBase, screenSize, paletteMode, priority, baseTile);
}

// Shared source for the loads and buffer copies. SetUp refills it, so a test may compare against
// it without depending on the test that ran before.
alignas(4) u8 sSource[0x4000];

// Fixture for the tests that drive the layer code directly. SetUp clears memory and display state
// before it resets the layers, so a test starts with no layer configured and must apply a template
// or set an attribute first.
class Bg : public testing::Test
{
protected:
    void SetUp() override
    {
        orvane_test::ResetEmulatedMemory(orvane_test::kVramBlock | orvane_test::kVramWideBlock);
        orvane_test::ResetDisplayEngine();
        // Reset because a test counts the exact number of yields made while polling for pending
        // loads.
        spin_count = 0;
        // FALSE leaves the automatic marking of loaded tiles off. Tests that need it call this
        // again with TRUE.
        ResetBgsAndClearDma3BusyFlags(FALSE);
        // The step of 13 is odd, so the byte values repeat only after 256 bytes, and a copy that
        // is off by a few bytes does not compare equal.
        for (size_t i = 0; i < sizeof(sSource); i++)
            sSource[i] = (u8)(i * 13 + 5);
    }
    void TearDown() override
    {
        // Requests hold plain pointers to their sources, so those a test left queued are dropped
        // here and cannot be carried out during a later test.
        ClearDma3Requests();
        ResetBgs();
    }
};

// --- Set-up and attributes ---

TEST(BgTemplateLayout, BitFieldsSitWhereTheGameDataHasThem)
{
    // bg 2, tile block 1, map block 30, size 3, 256 colours, priority 1,
    // base tile 0x155.
    const u8 bytes[4] = {(u8)(2 | (1 << 2) | (30 << 4)), (u8)((30 >> 4) | (3 << 1) | (1 << 3) | (1 << 4)), 0x55, 0x01};
    // The array works out as E6 1F 55 01. Map block 30 needs five bits and straddles two bytes:
    // its low four bits are the high half of the first byte, its top bit is bit 0 of the second.
    BgTemplate t;
    memcpy(&t, bytes, sizeof(t));
    EXPECT_EQ(t.bg, 2);
    EXPECT_EQ(t.charBaseIndex, 1);
    EXPECT_EQ(t.mapBaseIndex, 30);
    EXPECT_EQ(t.screenSize, 3);
    EXPECT_EQ(t.paletteMode, 1);
    EXPECT_EQ(t.priority, 1);
    EXPECT_EQ(t.baseTile, 0x155);
}

// Works in mode 1, where layer 0 is a text layer and layer 2 an affine one, so both kinds are
// configured by one call.
TEST_F(Bg, TemplatesConfigureTheListedLayersOnly)
{
    const BgTemplate templates[] = {Template(0, 1, 31, 1, 0, 2, 5), Template(2, 2, 8, 2, 1, 1, 0x3FF)};
    // Starts with all four bits set so that the clearing done by the set-up can be seen.
    gPcBgWide = 0x0F;
    InitBgsFromTemplates(1, templates, 2);
    EXPECT_EQ(gPcBgWide, 0);

    // The failure answers differ: an unknown attribute id gives 0xFFFF, while a layer that is not
    // configured, or is above 3, gives 0xFF for its fields and 0 for its map size. The type comes
    // from the mode, so layer 1 has one without being configured.
    struct
    {
        u8 bg, attribute;
        u16 expected;
    } cases[] = {
        {0, BG_ATTR_CHARBASEINDEX, 1},
        {0, BG_ATTR_MAPBASEINDEX, 31},
        {0, BG_ATTR_SCREENSIZE, 1},
        {0, BG_ATTR_PALETTEMODE, 0},
        {0, BG_ATTR_MOSAIC, 0},
        {0, BG_ATTR_WRAPAROUND, 0},
        {0, BG_ATTR_PRIORITY, 2},
        {0, BG_ATTR_MAPSIZE, 0x1000},
        {0, BG_ATTR_BGTYPE, BG_TYPE_NORMAL},
        {0, BG_ATTR_BASETILE, 5},
        {2, BG_ATTR_PALETTEMODE, 1},
        {2, BG_ATTR_MAPSIZE, 0x1000},
        {2, BG_ATTR_BGTYPE, BG_TYPE_AFFINE},
        {2, BG_ATTR_BASETILE, 0x3FF},
        // Layer 1 was not listed: attributes 1-7 answer 0xFF, its size 0.
        {1, BG_ATTR_CHARBASEINDEX, 0xFF},
        {1, BG_ATTR_PRIORITY, 0xFF},
        {1, BG_ATTR_MAPSIZE, 0},
        {1, BG_ATTR_BGTYPE, BG_TYPE_NORMAL},
        {0, 0, 0xFFFF},
        {0, 11, 0xFFFF},
        {4, BG_ATTR_PRIORITY, 0xFF},
        {4, BG_ATTR_BGTYPE, BG_TYPE_NONE},
        {4, BG_ATTR_BASETILE, 0xFF},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GetBgAttribute(c.bg, c.attribute), c.expected) << "bg " << (int)c.bg << " attribute " << (int)c.attribute;

    // The first unit of each used tile block is taken, the rest of its byte free.
    EXPECT_EQ(gpu_tile_allocation_map_bg[64], 1);
    // The map has one bit for each unit and 512 units to a tile block, so block 2 begins at unit
    // 1024, which is bit 0 of byte 1024 / 8 = 128.
    EXPECT_EQ(gpu_tile_allocation_map_bg[128], 1);
    // No listed layer uses tile block 0, so its first unit stays free.
    EXPECT_EQ(gpu_tile_allocation_map_bg[0], 0);
}

// InitBgFromTemplate touches one layer, whereas InitBgsFromTemplates also sets the mode and clears
// the whole set of widened layers.
TEST_F(Bg, OneTemplateLeavesTheModeAndTheOtherLayers)
{
    const BgTemplate first[] = {Template(0, 0, 4, 0, 0, 0, 0), Template(1, 1, 5, 0, 0, 0, 0)};
    InitBgsFromTemplates(2, first, 2);
    gPcBgWide = 0x0E;
    BgTemplate again = Template(1, 2, 6, 3, 0, 3, 9);
    InitBgFromTemplate(&again);
    // Only the bit of the layer being set up goes: 0x0E without bit 1 is 0x0C, so layers 2 and 3
    // stay widened.
    EXPECT_EQ(gPcBgWide, 0x0C);
    EXPECT_EQ(GetBgAttribute(1, BG_ATTR_MAPBASEINDEX), 6);
    EXPECT_EQ(GetBgAttribute(0, BG_ATTR_MAPBASEINDEX), 4);
    EXPECT_EQ(GetBgType(2), BG_TYPE_AFFINE);   // still mode 2
}

TEST_F(Bg, SetBgAttributeChangesOneFieldAndConfiguresTheLayer)
{
    // Layer 3 has had no template here. Setting one valid attribute is enough to make it
    // configured, with its other fields reading 0.
    SetBgAttribute(3, BG_ATTR_PRIORITY, 2);
    EXPECT_EQ(GetBgAttribute(3, BG_ATTR_PRIORITY), 2);
    EXPECT_EQ(GetBgAttribute(3, BG_ATTR_CHARBASEINDEX), 0);   // configured now
    SetBgAttribute(3, BG_ATTR_MOSAIC, 1);
    SetBgAttribute(3, BG_ATTR_PRIORITY, 0xFF);   // left as it is
    EXPECT_EQ(GetBgAttribute(3, BG_ATTR_PRIORITY), 2);
    EXPECT_EQ(GetBgAttribute(3, BG_ATTR_MOSAIC), 1);
    SetBgAttribute(3, BG_ATTR_MAPBASEINDEX, 0x3F);   // five bits kept
    EXPECT_EQ(GetBgAttribute(3, BG_ATTR_MAPBASEINDEX), 31);
    SetBgAttribute(2, 0, 1);   // unknown ids configure nothing
    // The map size is derived from the layer type and screen size, so it can be read but not set.
    SetBgAttribute(2, BG_ATTR_MAPSIZE, 1);
    EXPECT_EQ(GetBgAttribute(2, BG_ATTR_PRIORITY), 0xFF);

    Unused_ResetBgControlStruct(3);
    EXPECT_EQ(GetBgAttribute(3, BG_ATTR_PRIORITY), 0xFF);
}

TEST_F(Bg, LayerTypesFollowTheMode)
{
    // Short names that keep the table below readable as a grid, with one row for each mode and one
    // column for each layer.
    const u16 N = BG_TYPE_NORMAL, A = BG_TYPE_AFFINE, X = BG_TYPE_NONE;
    const u16 expected[4][4] = {
        {N, N, N, N},   // mode 0
        {N, N, A, X},   // mode 1
        {X, X, A, A},   // mode 2
        {X, X, X, X},   // mode 3 has no tile layers here
    };
    for (u8 mode = 0; mode < 4; mode++)
    {
        // With a count of 0 the template pointer may be null. The call then still sets the mode,
        // which many tests here use to choose layer types without configuring a layer.
        InitBgsFromTemplates(mode, nullptr, 0);
        for (u8 bg = 0; bg < 4; bg++)
            EXPECT_EQ(GetBgType(bg), expected[mode][bg]) << "mode " << (int)mode << " bg " << (int)bg;
    }
}

TEST_F(Bg, MapSizesByTypeAndScreenSize)
{
    // A text screen is 32 x 32 entries of two bytes, 0x800 in all. Sizes 1 and 2 have two such
    // screens, size 3 has four.
    const u16 text[4] = {0x800, 0x1000, 0x1000, 0x2000};
    // Affine maps are square with one byte for each entry: 16, 32, 64 and 128 entries a side, so
    // size 2 is 64 * 64 = 0x1000.
    const u16 affine[4] = {0x100, 0x400, 0x1000, 0x4000};
    for (u8 size = 0; size < 4; size++)
    {
        const BgTemplate templates[] = {Template(0, 0, 0, size, 0, 0, 0), Template(2, 0, 8, size, 0, 0, 0)};
        InitBgsFromTemplates(1, templates, 2);
        EXPECT_EQ(GetBgAttribute(0, BG_ATTR_MAPSIZE), text[size]) << (int)size;
        EXPECT_EQ(GetBgAttribute(2, BG_ATTR_MAPSIZE), affine[size]) << (int)size;
    }
    InitBgsFromTemplates(2, nullptr, 0);
    // In mode 2 layer 0 has no type. Setting the attribute configures it, yet its size stays 0
    // because no type means no map.
    SetBgAttribute(0, BG_ATTR_SCREENSIZE, 3);   // a layer of type none
    EXPECT_EQ(GetBgAttribute(0, BG_ATTR_MAPSIZE), 0);
}

// --- Display register, scrolling, affine and mosaic ---

TEST_F(Bg, ShowAndHideWriteTheControlRegisterAndTheDisplayBits)
{
    // The bits outside the layer code's care are set beforehand, to show that they survive. The
    // mode bits hold 7 so that a mode written later is seen to replace them rather than be merged
    // in.
    SetGpuReg(REG_OFFSET_DISPCNT, 0x7087);   // forced blank, sprites, windows, mode 7
    const BgTemplate templates[] = {Template(2, 3, 17, 2, 1, 3, 0)};
    InitBgsFromTemplates(1, templates, 1);
    SetBgAttribute(2, BG_ATTR_MOSAIC, 1);
    SetBgAttribute(2, BG_ATTR_WRAPAROUND, 1);
    ShowBg(2);
    // From the low bits up: priority 3, tile block 3, mosaic, 256 colours, map block 17,
    // wraparound and screen size 2.
    EXPECT_EQ(GetGpuReg(REG_OFFSET_BG2CNT), 3 | (3 << 2) | (1 << 6) | (1 << 7) | (17 << 8) | (1 << 13) | (2 << 14));
    // Mode 7 has given way to mode 1, and 0x0400 is the display bit of layer 2.
    EXPECT_EQ(GetGpuReg(REG_OFFSET_DISPCNT), 0x7080 | 0x0400 | 1);

    // A layer not configured gets no control register and no display bit,
    // but the mode still reaches DISPCNT.
    InitBgsFromTemplates(0, nullptr, 0);
    ShowBg(1);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_BG1CNT), 0);
    // Layer 2's display bit is still set although the set-up before listed no layers. Only HideBg
    // or ResetBgs takes it away in this test.
    EXPECT_EQ(GetGpuReg(REG_OFFSET_DISPCNT), 0x7080 | 0x0400);
    HideBg(2);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_DISPCNT), 0x7080);

    InitBgsFromTemplates(1, templates, 1);
    ShowBg(2);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_DISPCNT), 0x7481);
    ResetBgs();
    // ResetBgs clears the layer's display bit and the mode together, 0x7481 to 0x7080, and keeps
    // the rest of the register.
    EXPECT_EQ(GetGpuReg(REG_OFFSET_DISPCNT), 0x7080);
}

// Positions count 256 to a pixel. Two steps of 0x180, one and a half pixels each, add up to 0x300,
// or 3 pixels. Rounding each step down before adding would give 2.
TEST_F(Bg, ScrollingAddsUpInSubpixelsAndShowsWholePixels)
{
    const BgTemplate templates[] = {Template(0, 0, 0, 0, 0, 0, 0)};
    InitBgsFromTemplates(0, templates, 1);
    EXPECT_EQ(ChangeBgX(0, 0x180, BG_COORD_ADD), 0x180u);
    EXPECT_EQ(ChangeBgX(0, 0x180, BG_COORD_ADD), 0x300u);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_BG0HOFS), 3);
    EXPECT_EQ(ChangeBgY(0, 0x500, BG_COORD_SUB), (u32)-0x500);
    // The position goes below zero and is cut to 16 bits: -0x500 / 256 is -5, which the register
    // holds as 0xFFFB.
    EXPECT_EQ(GetGpuReg(REG_OFFSET_BG0VOFS), 0xFFFB);
    EXPECT_EQ(ChangeBgX(0, 0x1234, 7), 0x1234u);   // other operations set
    EXPECT_EQ(GetBgX(0), 0x1234u);
    EXPECT_EQ(GetBgY(0), (u32)-0x500);
    // All bits set is the answer for a layer that does not exist. It is also a possible position,
    // so a caller cannot tell the two apart by the value alone.
    EXPECT_EQ(ChangeBgX(4, 1, BG_COORD_SET), 0xFFFFFFFFu);
    EXPECT_EQ(GetBgY(4), 0xFFFFFFFFu);
}

// One layer in one mode, scrolled along one axis: 0 goes through ChangeBgX, 1 through ChangeBgY.
// At most one of the two registers is given.
struct ScrollRegCase
{
    u8 bg, mode, axis;
    int textReg;     // -1: none
    int affineReg;   // the 32-bit reference point, -1: none
};

// Inherits from Bg so that each parameter starts from the same cleared registers, which the check
// for untouched ones relies on.
class BgScrollRegs : public Bg, public testing::WithParamInterface<ScrollRegCase>
{
};

TEST_P(BgScrollRegs, EachLayerAndModeWritesItsOwnRegisters)
{
    const ScrollRegCase &c = GetParam();
    InitBgsFromTemplates(c.mode, nullptr, 0);
    // The parts are all different, so a mix-up shows: a text register must get 0x1234, an affine
    // pair 0x3456 in its low half and 0x0012 in its high half.
    u32 value = 0x00123456;
    u32 stored = c.axis == 0 ? ChangeBgX(c.bg, value, BG_COORD_SET) : ChangeBgY(c.bg, value, BG_COORD_SET);
    EXPECT_EQ(stored, value);
    // Covers the registers from the first scroll register up to the windows, not just the expected
    // one, so a write to another layer's register fails too. A missing affine register gives -1 +
    // 2 = 1, which an even register number never equals.
    for (u8 reg = REG_OFFSET_BG0HOFS; reg < REG_OFFSET_WIN0H; reg += 2)
    {
        u16 expected = 0;
        if (reg == c.textReg)
            expected = (u16)(value >> 8);
        else if (reg == c.affineReg)
            expected = (u16)value;
        else if (reg == c.affineReg + 2)
            expected = (u16)(value >> 16);
        EXPECT_EQ(GetGpuReg(reg), expected) << "register 0x" << std::hex << (int)reg;
    }
}

// Layer 2 appears both as a text layer and as an affine one, because the same call must choose its
// registers by the current mode.
const ScrollRegCase kScrollRegCases[] = {
    {0, 0, 0, REG_OFFSET_BG0HOFS, -1}, {1, 1, 1, REG_OFFSET_BG1VOFS, -1}, {2, 0, 0, REG_OFFSET_BG2HOFS, -1}, {2, 1, 0, -1, REG_OFFSET_BG2X}, {2, 2, 1, -1, REG_OFFSET_BG2Y}, {3, 0, 1, REG_OFFSET_BG3VOFS, -1}, {3, 2, 0, -1, REG_OFFSET_BG3X}, {3, 1, 0, -1, -1},   // stored, nothing written
};

INSTANTIATE_TEST_SUITE_P(Bg, BgScrollRegs, testing::ValuesIn(kScrollRegCases));

TEST_F(Bg, AffineTransformsOnlyOnAffineLayers)
{
    BgAffineSrcData src = {0x4000, 0x2000, 120, 80, 0x180, 0x100, 0x2000};
    BgAffineDstData dst;
    // The expected values come from the BIOS routine itself, so this checks which layer gets the
    // result and in which registers, not the arithmetic.
    BgAffineSet(&src, &dst, 1);

    for (u8 mode : {0, 1})
    {
        // Starts each mode from a newly initialised register manager, so that the zeros expected
        // below are not upset by what an earlier pass wrote.
        InitGpuRegManager();
        InitBgsFromTemplates(mode, nullptr, 0);
        SetBgAffine(2, 0x4000, 0x2000, 120, 80, 0x180, 0x100, 0x2000);
        SetBgAffine(3, 0x4000, 0x2000, 120, 80, 0x180, 0x100, 0x2000);   // BG3 is not affine in modes 0-1
        bool applies = mode == 1;
        EXPECT_EQ(GetGpuReg(REG_OFFSET_BG2PA), applies ? (u16)dst.pa : 0) << (int)mode;
        EXPECT_EQ(GetGpuReg(REG_OFFSET_BG2PB), applies ? (u16)dst.pb : 0) << (int)mode;
        EXPECT_EQ(GetGpuReg(REG_OFFSET_BG2PC), applies ? (u16)dst.pc : 0) << (int)mode;
        EXPECT_EQ(GetGpuReg(REG_OFFSET_BG2PD), applies ? (u16)dst.pd : 0) << (int)mode;
        // The reference point is 32 bits wide and is read back as two 16-bit registers, low half
        // first.
        EXPECT_EQ(GetGpuReg(REG_OFFSET_BG2X) | (GetGpuReg(REG_OFFSET_BG2X + 2) << 16), applies ? (u32)dst.dx : 0u);
        EXPECT_EQ(GetGpuReg(REG_OFFSET_BG2Y) | (GetGpuReg(REG_OFFSET_BG2Y + 2) << 16), applies ? (u32)dst.dy : 0u);
        EXPECT_EQ(GetGpuReg(REG_OFFSET_BG3PA), 0);
        EXPECT_EQ(GetBgX(2), 0u);   // the stored scroll is not the reference point
    }
    // Mode 2 is the one in which layer 3 is affine too, so the call that was ignored above now
    // takes effect.
    InitBgsFromTemplates(2, nullptr, 0);
    SetBgAffine(3, 0x4000, 0x2000, 120, 80, 0x180, 0x100, 0x2000);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_BG3PD), (u16)dst.pd);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_BG3Y + 2), (u16)((u32)dst.dy >> 16));
}

TEST_F(Bg, MosaicStepsStayWithinFourBitsAndKeepTheSpriteHalf)
{
    // The low byte belongs to the backgrounds, with H in its low four bits and V in its high four.
    // Setting a single direction uses only the low four bits of the value: 0xF9 set as V on 0x45
    // gives 0x95. The 0xAB above it is the sprites' half and must come back unchanged.
    struct
    {
        u16 before;
        u8 value, mode;
        u8 result;
    } cases[] = {
        {0xAB00 | 0x19, 10, BG_MOSAIC_INC_H, 0x1F},   // H 9 + 10 stops at 15
        {0xAB00 | 0x13, 3, BG_MOSAIC_DEC_V, 0x03},    // V 1 - 3 stops at 0
        {0xAB00 | 0x45, 0x72, BG_MOSAIC_SET, 0x72},
        {0xAB00 | 0x45, 0x72, 9, 0x72},   // unknown modes set both
        {0xAB00 | 0x45, 0x3C, BG_MOSAIC_SET_H, 0x4C},
        {0xAB00 | 0x45, 2, BG_MOSAIC_DEC_H, 0x43},
        {0xAB00 | 0x45, 0xF9, BG_MOSAIC_SET_V, 0x95},
        {0xAB00 | 0x45, 200, BG_MOSAIC_INC_V, 0xF5},
    };
    for (const auto &c : cases)
    {
        SetGpuReg(REG_OFFSET_MOSAIC, c.before);
        EXPECT_EQ(AdjustBgMosaic(c.value, c.mode), c.result) << (int)c.mode;
        EXPECT_EQ(GetGpuReg(REG_OFFSET_MOSAIC), 0xAB00 | c.result) << (int)c.mode;
    }
}

// --- Loads and the allocation map ---

struct TileLoadCase
{
    // Becomes the end of the test's name, so it must be unique and made of letters, digits or
    // underscores only.
    const char *name;
    u8 charBase, paletteMode;
    u16 baseTile, destOffset;
    u32 vramOffset;
};

class BgTileLoads : public Bg, public testing::WithParamInterface<TileLoadCase>
{
};

// The request is inspected in the queue and never carried out, so what is tested is the address
// calculation alone.
TEST_P(BgTileLoads, TilesLandAtTheBaseTilePlusTheOffsetWithinTheBackgroundArea)
{
    const TileLoadCase &c = GetParam();
    const BgTemplate templates[] = {Template(1, c.charBase, 0, 0, c.paletteMode, 0, c.baseTile)};
    InitBgsFromTemplates(0, templates, 1);
    u16 slot = LoadBgTiles(1, sSource, 0x40, c.destOffset);
    ASSERT_NE(slot, 0xFFFF);
    std::vector<DmaRequest> queued = QueuedDmaRequests();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].dest - gPcVram, (ptrdiff_t)c.vramOffset);
    EXPECT_EQ(queued[0].size, 0x40);
    EXPECT_EQ(queued[0].src, sSource);
    // The value returned by a load is the index of its request, which lets the caller find that
    // request again.
    EXPECT_EQ(gDma3Requests[slot].dest, queued[0].dest);
}

// In WrapsInTheBlock, tile 0x41F times 64 bytes is 0x107C0, cut to 0x07C0. In WrapsInTheArea,
// 0x5FF * 32 = 0xBFE0 fits, but adding the block's 0xC000 gives 0x17FE0, cut to 0x7FE0.
const TileLoadCase kTileLoadCases[] = {
    {"FirstTile", 0, 0, 0, 0, 0},
    {"BaseTilePlusOffset", 1, 0, 10, 3, 0x4000 + 13 * 32},
    {"WideColourTiles", 2, 1, 4, 1, 0x8000 + 5 * 64},
    // The offset into the block and the address wrap within 64 KiB.
    {"WrapsInTheBlock", 0, 1, 0x3FF, 0x20, (u16)((0x3FF + 0x20) * 64)},
    {"WrapsInTheArea", 3, 0, 0x3FF, 0x200, (u16)(0xC000 + (0x3FF + 0x200) * 32)},
};

INSTANTIATE_TEST_SUITE_P(Bg, BgTileLoads, testing::ValuesIn(kTileLoadCases),
                         [](const testing::TestParamInfo<TileLoadCase> &info) { return info.param.name; });

TEST_F(Bg, LoadsAreTrackedUntilTheQueueCarriesThemOut)
{
    const BgTemplate templates[] = {Template(0, 1, 12, 0, 0, 0, 2)};
    InitBgsFromTemplates(0, templates, 1);
    // With nothing pending the poll does not yield. The count of exactly 1 further down relies on
    // that.
    EXPECT_FALSE(IsDma3ManagerBusyWithBgCopy());
    u16 tiles = LoadBgTiles(0, sSource, 0x80, 1);
    u16 map = LoadBgTilemap(0, sSource + 0x100, 0x40, 3);
    ASSERT_NE(tiles, 0xFFFF);
    ASSERT_NE(map, 0xFFFF);
    // A tilemap offset counts in steps of 32 bytes, and the layer's base tile of 2 plays no part
    // in it: 0x6000 + 0x60 = 0x6060.
    EXPECT_EQ(gDma3Requests[map].dest - gPcVram, 12 * 0x800 + 3 * 32);
    EXPECT_TRUE(IsDma3ManagerBusyWithBgCopy());
    EXPECT_EQ(spin_count, 1);   // the poll that found one pending yielded once

    ProcessDma3Requests();
    EXPECT_FALSE(IsDma3ManagerBusyWithBgCopy());
    // Base tile 2 plus the offset of 1 makes tile 3 of block 1.
    EXPECT_EQ(memcmp(&gPcVram[0x4000 + 3 * 32], sSource, 0x80), 0);
    EXPECT_EQ(memcmp(&gPcVram[12 * 0x800 + 3 * 32], sSource + 0x100, 0x40), 0);

    // A copy of a tilemap buffer is not a recorded load.
    static u16 buffer[0x400];
    // The buffer is a whole one-screen map: 0x400 entries of two bytes are the 0x800 bytes that
    // the copy takes.
    SetBgTilemapBuffer(0, buffer);
    CopyBgTilemapBufferToVram(0);
    EXPECT_EQ(QueuedDmaRequests().size(), 1u);
    EXPECT_FALSE(IsDma3ManagerBusyWithBgCopy());
}

TEST_F(Bg, LoadsFailOnLayersNotConfiguredAndOnAFullQueue)
{
    // No template has been applied yet, so each load is refused before anything enters the queue.
    EXPECT_EQ(LoadBgTiles(0, sSource, 32, 0), 0xFFFF);
    EXPECT_EQ(LoadBgTilemap(0, sSource, 32, 0), 0xFFFF);
    EXPECT_EQ(Unused_LoadBgPalette(0, sSource, 32, 0), 0xFFFF);
    EXPECT_TRUE(QueuedDmaRequests().empty());

    const BgTemplate templates[] = {Template(0, 0, 0, 0, 0, 0, 0)};
    InitBgsFromTemplates(0, templates, 1);
    // Takes up every slot with small fills, so the loads below fail for want of room and not
    // because of the layer.
    for (int i = 0; i < MAX_DMA_REQUESTS; i++)
        RequestDma3Fill(0, gPcVram + 0x10000, 4, 0);
    EXPECT_EQ(LoadBgTiles(0, sSource, 32, 0), 0xFFFF);
    EXPECT_EQ(LoadBgTilemap(0, sSource, 32, 0), 0xFFFF);
    // Nothing was recorded: once the fills are done nothing is pending.
    ProcessDma3Requests();
    ProcessDma3Requests();
    ProcessDma3Requests();
    ProcessDma3Requests();
    EXPECT_FALSE(IsDma3ManagerBusyWithBgCopy());
}

TEST_F(Bg, PaletteLoadsGoToTheLayersPalettesWithinPaletteMemory)
{
    const BgTemplate templates[] = {Template(3, 0, 0, 0, 0, 0, 0)};
    InitBgsFromTemplates(0, templates, 1);
    u16 slot = Unused_LoadBgPalette(3, sSource, 8, 20);
    ASSERT_NE(slot, 0xFFFF);
    // The offset counts colours of two bytes, so 20 becomes byte 40.
    EXPECT_EQ(gDma3Requests[slot].dest, &gPcPltt[40]);
    // Palette memory holds 512 colours, so 512 is the first offset outside it. The load is refused
    // and not cut short, and the count below stays at 1.
    EXPECT_EQ(Unused_LoadBgPalette(3, sSource, 8, 512), 0xFFFF);   // past palette memory
    EXPECT_EQ(QueuedDmaRequests().size(), 1u);
}

TEST_F(Bg, TileLoadsMarkTheirTilesWhenWindowsTakeTilesFromTheMap)
{
    for (bool32 autoAlloc : {FALSE, TRUE})
    {
        // The argument decides whether a tile load also marks its tiles as taken. With FALSE the
        // same load must leave the map alone.
        ResetBgsAndClearDma3BusyFlags(autoAlloc);
        const BgTemplate templates[] = {Template(2, 1, 0, 0, 0, 0, 16)};
        InitBgsFromTemplates(0, templates, 1);
        LoadBgTiles(2, sSource, 3 * 32, 4);   // units 512 + 20 .. 22
        // Base tile 16 plus offset 4 is tile 20, and block 1 starts at unit 512, so three tiles
        // take 532 to 534. Two units on either side are checked as well, to catch a run that
        // starts or ends wrongly.
        for (int unit = 512 + 18; unit < 512 + 25; unit++)
        {
            bool taken = gpu_tile_allocation_map_bg[unit / 8] & (1 << (unit & 7));
            EXPECT_EQ(taken, autoAlloc && unit >= 532 && unit <= 534) << unit;
        }
        // The load of this pass is still queued, so it is dropped before the layers are set up
        // again.
        ClearDma3Requests();
    }
}

TEST_F(Bg, FindingFreeTilesScansTheLayersBlock)
{
    const BgTemplate templates[] = {Template(1, 2, 0, 0, 0, 0, 0), Template(3, 3, 1, 0, 0, 0, 0)};
    InitBgsFromTemplates(0, templates, 2);
    EXPECT_EQ(gpu_tile_allocation_map_bg[128], 1);
    // Results are counted from the start of the layer's own tile block. Unit 0 was taken by the
    // set-up, so the first answer can be 1 at best.
    EXPECT_EQ(BgTileAllocOp(1, 0, 4, BG_TILE_FIND_FREE_SPACE), 1);
    EXPECT_EQ(BgTileAllocOp(1, 0, 1, BG_TILE_FIND_FREE_SPACE), 1);
    // A request for no tiles is refused, so -1 here does not mean that the block is full.
    EXPECT_EQ(BgTileAllocOp(1, 0, 0, BG_TILE_FIND_FREE_SPACE), -1);

    // A taken unit ends a run: units 1-4 free, 5 taken, then free.
    EXPECT_EQ(BgTileAllocOp(1, 5, 1, BG_TILE_ALLOC), 0);
    EXPECT_EQ(BgTileAllocOp(1, 0, 4, BG_TILE_FIND_FREE_SPACE), 1);
    // The run from 1 to 4 is one unit short, so the search starts again behind the taken unit and
    // finds 6.
    EXPECT_EQ(BgTileAllocOp(1, 0, 5, BG_TILE_FIND_FREE_SPACE), 6);
    EXPECT_EQ(BgTileAllocOp(1, 5, 1, BG_TILE_FREE), 0);
    EXPECT_EQ(BgTileAllocOp(1, 0, 5, BG_TILE_FIND_FREE_SPACE), 1);

    // Block 2 ends where block 3's taken first unit stands.
    EXPECT_EQ(BgTileAllocOp(1, 0, 511, BG_TILE_FIND_FREE_SPACE), 1);
    // Block 2 has units 0 to 511 and unit 0 is taken, which leaves 511 in a row. One more would
    // need block 3's first unit.
    EXPECT_EQ(BgTileAllocOp(1, 0, 512, BG_TILE_FIND_FREE_SPACE), -1);
    // The last block's scan stops at the end of the map.
    EXPECT_EQ(BgTileAllocOp(3, 0, 511, BG_TILE_FIND_FREE_SPACE), 1);
    EXPECT_EQ(BgTileAllocOp(3, 0, 512, BG_TILE_FIND_FREE_SPACE), -1);

    EXPECT_EQ(BgTileAllocOp(0, 0, 1, BG_TILE_FIND_FREE_SPACE), -1);   // not configured
    EXPECT_EQ(BgTileAllocOp(1, 0, 1, 3), 0);                          // unknown modes do nothing

    // The scan covers 1024 units from the block's start, though the block
    // after it is free.
    const BgTemplate first[] = {Template(0, 0, 0, 0, 0, 0, 0)};
    // Starts over with only block 0 in use, so that no taken unit ends the run early and the limit
    // of the scan itself is what stops it.
    ResetBgsAndClearDma3BusyFlags(FALSE);
    InitBgsFromTemplates(0, first, 1);
    // Of the 1024 units scanned the first is taken, which leaves 1 to 1023, a run of 1023.
    EXPECT_EQ(BgTileAllocOp(0, 0, 1023, BG_TILE_FIND_FREE_SPACE), 1);
    EXPECT_EQ(BgTileAllocOp(0, 0, 1024, BG_TILE_FIND_FREE_SPACE), -1);
}

TEST_F(Bg, MarkingAndFreeingStayInsideTheMap)
{
    const BgTemplate templates[] = {Template(3, 3, 1, 0, 0, 0, 0)};
    InitBgsFromTemplates(0, templates, 1);
    // The copy already has block 3's first unit marked. Freeing must bring back exactly this
    // state, not an empty map.
    u8 before[sizeof(gpu_tile_allocation_map_bg)];
    memcpy(before, gpu_tile_allocation_map_bg, sizeof(before));

    // Block 3 starts at unit 1536, so tile 500 is unit 2036. The part of the run that lies past
    // the end of the map is dropped, and the call still reports success.
    EXPECT_EQ(BgTileAllocOp(3, 500, 100, BG_TILE_ALLOC), 0);   // units 2036 .. 2135: up to 2047
    for (int unit = 2030; unit < BG_TILE_UNITS; unit++)
        EXPECT_EQ((gpu_tile_allocation_map_bg[unit / 8] >> (unit & 7)) & 1, unit >= 2036 ? 1 : 0) << unit;
    EXPECT_EQ(BgTileAllocOp(3, 500, 100, BG_TILE_FREE), 0);
    EXPECT_EQ(memcmp(before, gpu_tile_allocation_map_bg, sizeof(before)), 0);

    EXPECT_EQ(BgTileAllocOp(2, 0, 10, BG_TILE_ALLOC), -1);   // not configured
    EXPECT_EQ(BgTileAllocOp(4, 0, 10, BG_TILE_ALLOC), -1);
    EXPECT_EQ(memcmp(before, gpu_tile_allocation_map_bg, sizeof(before)), 0);
}

// --- Tilemap buffers ---

class BgTilemap : public Bg
{
protected:
    // A text layer of the screen size with a zeroed static buffer.
    void TextLayer(u8 screenSize)
    {
        const BgTemplate templates[] = {Template(1, 0, 8, screenSize, 0, 0, 0)};
        InitBgsFromTemplates(0, templates, 1);
        // The buffer is static and shared by the tests, so the entries of the previous user are
        // cleared here.
        memset(sMap, 0, sizeof(sMap));
        SetBgTilemapBuffer(1, sMap);
    }
    // The largest text map is 0x2000 bytes, or 0x1000 entries, which leaves 0x400 entries that
    // should stay zero.
    static u16 sMap[0x1400];   // room beyond the largest map, to see stray writes
};

u16 BgTilemap::sMap[0x1400];

TEST_F(BgTilemap, SequencesFollowMapCoordinates)
{
    // Screens are stored one after another, 1024 entries each. On the 64-column map, (62, 2) is
    // column 30 of the second screen: 1024 + 2 * 32 + 30. Two columns later x reaches 64 and wraps
    // to 0, which is entry 64 in the first screen.
    struct
    {
        const char *name;
        u8 screenSize, x, y, width;
        std::vector<u32> entries;
    } cases[] = {
        {"RightScreenOfAWideMap", 1, 30, 0, 4, {30, 31, 1024, 1025}},
        {"WrapsInOneScreen", 0, 30, 0, 4, {30, 31, 0, 1}},
        {"WrapsAroundAWideMap", 1, 62, 2, 4, {1024 + 64 + 30, 1024 + 64 + 31, 64, 65}},
        {"BottomScreensOfALargeMap", 3, 31, 33, 2, {2048 + 32 + 31, 3072 + 32}},
        {"TallMapHasItsSecondScreenBelow", 2, 5, 40, 1, {40 * 32 + 5}},
        {"RowsWrapInATallMap", 2, 5, 64 + 3, 1, {3 * 32 + 5}},
    };
    for (const auto &c : cases)
    {
        TextLayer(c.screenSize);
        // One row with palette 2 and a step of 1. The palette makes each written entry non-zero,
        // which is how the loop below recognises them.
        WriteSequenceToBgTilemapBuffer(1, 0x10, c.x, c.y, c.width, 1, 2, 1);
        std::vector<u32> written;
        for (u32 i = 0; i < ARRAY_COUNT(sMap); i++)
            if (sMap[i] != 0)
                written.push_back(i);
        // Sorted only to compare which entries were written. The unsorted list keeps the order of
        // writing, which the numbering check below needs.
        std::vector<u32> sorted = c.entries;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(written, sorted) << c.name;
        for (size_t k = 0; k < c.entries.size(); k++)
            EXPECT_EQ(sMap[c.entries[k]], 0x2000 | (0x10 + k)) << c.name << " entry " << k;
    }
}

TEST_F(BgTilemap, SequenceNumbersWrapInTenBitsAndRunOnAcrossRows)
{
    TextLayer(0);
    // The four numbers are 0x3FE, 0x3FF, 0 and 1: the tile part wraps without carrying into the
    // flip bits, and the second row goes on where the first ended.
    WriteSequenceToBgTilemapBuffer(1, 0x3FE, 0, 0, 2, 2, 2, 1);
    EXPECT_EQ(sMap[0], 0x23FE);
    EXPECT_EQ(sMap[1], 0x23FF);
    EXPECT_EQ(sMap[32], 0x2000);
    EXPECT_EQ(sMap[33], 0x2001);

    // Flip bits of the number stay while the tile part counts down.
    WriteSequenceToBgTilemapBuffer(1, 0x0C01, 4, 0, 3, 1, 0xFF, -1);
    EXPECT_EQ(sMap[4], 0x0C01);
    EXPECT_EQ(sMap[5], 0x0C00);
    // Counting down from tile 0 gives tile 0x3FF. With the flip bits 0x0C00 kept, that makes
    // 0x0FFF.
    EXPECT_EQ(sMap[6], 0x0FFF);
}

TEST_F(BgTilemap, FillWithPalette16KeepsFlipsAndPalettes)
{
    TextLayer(0);
    sMap[33] = 0xAC12;   // palette 10, both flips, tile 0x12
    sMap[34] = 0x1234;
    FillBgTilemapBufferRect(1, 0x1F7, 1, 1, 2, 1, 16);
    // Palette 16 replaces only the ten tile bits: 0xAC00 from the old entry and 0x1F7 from the
    // number.
    EXPECT_EQ(sMap[33], 0xADF7);
    EXPECT_EQ(sMap[34], 0x11F7);
    FillBgTilemapBufferRect(1, 0x9F7, 1, 1, 1, 1, 3);   // palette replaced, flips from the number
    // A real palette number goes into the top four bits and the rest comes from the number, so
    // nothing of the old entry remains: 0x3000 | 0x9F7.
    EXPECT_EQ(sMap[33], 0x39F7);
    FillBgTilemapBufferRect(1, 0x9F7, 1, 1, 1, 1, 17);   // taken whole
    EXPECT_EQ(sMap[33], 0x09F7);
}

TEST_F(BgTilemap, RectanglesCutFromALargerSourceChangeTilesAndPalettes)
{
    // Four columns by three rows. The copy below starts at column 0 of row 1, so it reads 0x5405
    // and 0x0806, then 0x0009 and 0x000A from the row after.
    static const u16 source[3 * 4] = {
        0x0001,
        0x0002,
        0x0003,
        0x0004,
        0x5405,
        0x0806,
        0x0007,
        0x0008,
        0x0009,
        0x000A,
        0x000B,
        0x000C,
    };
    struct
    {
        // Chooses where the palette comes from: below 16 it is the palette itself, 16 keeps the
        // destination's and a larger value keeps the source's.
        u8 palette1;
        // Both are added: tileOffset to the tile number, palette2 to the chosen palette. With
        // palette1 4 and palette2 1, source entry 0x5405 becomes palette 5, tile 0x15 and its flip
        // bit: 0x5415.
        s16 tileOffset, palette2;
        u16 existing;
        u16 expected[4];   // entries (3, 2), (4, 2), (3, 3), (4, 3)
    } cases[] = {
        // The source's palette gives way; tile and flips stay.
        {4, 0x10, 1, 0, {0x5415, 0x5816, 0x5019, 0x501A}},
        // Only the tile number changes; the destination keeps the rest.
        {16, 0x10, 1, 0x5C00, {0x6C15, 0x6C16, 0x6C19, 0x6C1A}},
        {20, 1, 2, 0, {0x7406, 0x2807, 0x200A, 0x200B}},
    };
    for (const auto &c : cases)
    {
        TextLayer(0);
        // Gives the destination a palette and flips of its own, because the case with palette 16
        // takes those from here: 0x5C00 has palette 5, and adding 1 gives the 0x6C00 in its
        // results.
        for (int i = 0; i < 0x400; i++)
            sMap[i] = c.existing;
        CopyRectToBgTilemapBufferRect(1, source, 0, 1, 4, 3, 3, 2, 2, 2, c.palette1, c.tileOffset, c.palette2);
        EXPECT_EQ(sMap[2 * 32 + 3], c.expected[0]) << (int)c.palette1;
        EXPECT_EQ(sMap[2 * 32 + 4], c.expected[1]) << (int)c.palette1;
        EXPECT_EQ(sMap[3 * 32 + 3], c.expected[2]) << (int)c.palette1;
        EXPECT_EQ(sMap[3 * 32 + 4], c.expected[3]) << (int)c.palette1;
        // The entry just right of the rectangle shows that the width was kept to.
        EXPECT_EQ(sMap[2 * 32 + 5], c.existing);
    }

    TextLayer(0);
    CopyToBgTilemapBufferRect_ChangePalette(1, source, 30, 0, 4, 1, 9);   // whole rows, wrapping
    EXPECT_EQ(sMap[30], 0x9001);
    // The four columns are 30, 31, 0 and 1, so the last source entry lands in column 1 of the same
    // row.
    EXPECT_EQ(sMap[1], 0x9004);
}

// These calls treat the buffer as plain rows of 32 entries, unlike those that follow map
// coordinates: they know no screens and do not wrap, so the end of the buffer is the only limit.
TEST_F(BgTilemap, StrideRectanglesUseRowsOf32AndStopAtTheBuffer)
{
    static const u16 source[4] = {1, 2, 3, 4};
    TextLayer(1);   // 64 x 32: 2048 entries
    CopyToBgTilemapBufferRect(1, source, 30, 1, 4, 1);
    EXPECT_EQ(sMap[32 + 30], 1);
    EXPECT_EQ(sMap[32 + 33], 4);   // row stride 32 whatever the size
    // The map ends after row 63, so of rows 60 to 69 only the first four are inside.
    FillBgTilemapBufferRect_Palette0(1, 0x7777, 0, 60, 40, 10);
    EXPECT_EQ(sMap[63 * 32 + 31], 0x7777);
    for (u32 i = 0x800; i < ARRAY_COUNT(sMap); i++)
        ASSERT_EQ(sMap[i], 0) << "entry past the map: " << i;

    // A buffer on the heap ends with its block.
    u16 *heapMap = (u16 *)Alloc(0x100);   // 128 entries
    u8 *after = (u8 *)Alloc(0x40);
    memset(after, 0xEE, 0x40);
    SetBgTilemapBuffer(1, heapMap);
    // Asks for 256 entries, twice what fits. The bytes of the second block and the heap check
    // would show a write past the first.
    FillBgTilemapBufferRect_Palette0(1, 0x1111, 0, 0, 32, 8);
    EXPECT_EQ(heapMap[127], 0x1111);
    for (int i = 0; i < 0x40; i++)
        ASSERT_EQ(after[i], 0xEE) << i;
    EXPECT_TRUE(CheckHeap());
}

TEST_F(BgTilemap, AffineLayersAddressBytesByTheirRowWidth)
{
    const BgTemplate templates[] = {Template(2, 0, 8, 1, 0, 0, 0)};   // 32 x 32 bytes
    InitBgsFromTemplates(1, templates, 1);
    // The map takes 0x400 bytes, and the rest is there to catch writes beyond it.
    static u8 map[0x500];
    memset(map, 0, sizeof(map));
    SetBgTilemapBuffer(2, map);
    // Entries are single bytes, so 0x1FD is stored as 0xFD and the palette argument has no place
    // to go.
    WriteSequenceToBgTilemapBuffer(2, 0x1FD, 30, 1, 3, 1, 5, 1);
    EXPECT_EQ(map[32 + 30], 0xFD);
    EXPECT_EQ(map[32 + 31], 0xFE);
    EXPECT_EQ(map[32 + 32], 0xFF);   // no wrap on affine layers: the next row
    static const u8 source[6] = {1, 2, 3, 4, 5, 6};
    // Takes 2 x 2 entries from column 1 of a source three wide, which are 2, 3, 5 and 6, and adds
    // 0x10 to each.
    CopyRectToBgTilemapBufferRect(2, source, 1, 0, 3, 2, 4, 4, 2, 2, 0, 0x10, 0);
    EXPECT_EQ(map[4 * 32 + 4], 0x12);
    EXPECT_EQ(map[4 * 32 + 5], 0x13);
    EXPECT_EQ(map[5 * 32 + 4], 0x15);
    CopyToBgTilemapBufferRect(2, source, 0, 8, 3, 2);
    EXPECT_EQ(map[9 * 32 + 2], 6);
    // Only the first of the four entries, 31 * 32 + 31 = 0x3FF, lies inside the map.
    FillBgTilemapBufferRect_Palette0(2, 0x1AB, 31, 31, 2, 2);   // clipped at the 1 KiB map
    EXPECT_EQ(map[0x3FF], 0xAB);
    for (u32 i = 0x400; i < sizeof(map); i++)
        ASSERT_EQ(map[i], 0) << i;
}

TEST_F(BgTilemap, LayersOfTypeNoneAndWithoutBufferAreLeftAlone)
{
    TextLayer(0);
    InitBgsFromTemplates(1, nullptr, 0);   // BG3 has no type in mode 1
    // The buffer is registered although the layer has no type, so the writes below are refused
    // because of the type and not for want of a buffer.
    SetBgTilemapBuffer(3, sMap);
    FillBgTilemapBufferRect(3, 5, 0, 0, 4, 4, 1);
    FillBgTilemapBufferRect_Palette0(3, 5, 0, 0, 4, 4);
    WriteSequenceToBgTilemapBuffer(3, 5, 0, 0, 4, 4, 1, 1);
    for (u16 entry : sMap)
        ASSERT_EQ(entry, 0);
    UnsetBgTilemapBuffer(3);
    EXPECT_EQ(GetBgTilemapBuffer(3), nullptr);
    FillBgTilemapBufferRect(0, 5, 0, 0, 4, 4, 1);   // no buffer registered
}

TEST_F(BgTilemap, CopiesIntoTheBufferCopyOrDecompress)
{
    TextLayer(0);
    // The size is in bytes while the offset counts steps of 32 bytes, so an offset of 2 starts at
    // byte 64.
    CopyToBgTilemapBuffer(1, sSource, 64, 2);
    EXPECT_EQ(memcmp((u8 *)sMap + 64, sSource, 64), 0);
    EXPECT_EQ(sMap[32 + 32], 0);   // 64 bytes only

    static const u8 twelve[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    alignas(4) static u8 compressed[orvane_test::Lz77LiteralsSize(sizeof(twelve))];
    ASSERT_NE(orvane_test::WriteLz77Literals(twelve, sizeof(twelve), compressed, sizeof(compressed)), 0u);
    // A size of 0 marks the source as LZ77 data, whose own header tells how long the result is.
    CopyToBgTilemapBuffer(1, compressed, 0, 40);
    const u8 *at = (const u8 *)sMap + 40 * 32;
    for (int i = 0; i < 12; i++)
        EXPECT_EQ(at[i], i + 1);

    // Nothing lands past the one-screen map.
    memset(sMap, 0, sizeof(sMap));
    // Offset 60 is byte 1920 of a 2048-byte map, so 128 of the 0x1000 bytes are copied. The static
    // array is larger than the map, so the limit checked here is the map's size.
    CopyToBgTilemapBuffer(1, sSource, 0x1000, 60);
    EXPECT_EQ(memcmp((u8 *)sMap + 60 * 32, sSource, 0x800 - 60 * 32), 0);
    EXPECT_EQ(sMap[0x400], 0);
    // Offset 64 is exactly the end of the map, which leaves no room for even the first byte.
    CopyToBgTilemapBuffer(1, compressed, 0, 64);
    EXPECT_EQ(sMap[0x400], 0);

    // A stream larger than the room left is cut at the buffer's end.
    u8 forty[40];
    for (int i = 0; i < 40; i++)
        forty[i] = (u8)(i + 1);
    alignas(4) static u8 large[orvane_test::Lz77LiteralsSize(sizeof(forty))];
    ASSERT_NE(orvane_test::WriteLz77Literals(forty, sizeof(forty), large, sizeof(large)), 0u);
    // Only the last 32 bytes are left for a result of 40, so the first 32 arrive and the rest is
    // dropped.
    CopyToBgTilemapBuffer(1, large, 0, 63);
    at = (const u8 *)sMap + 63 * 32;
    for (int i = 0; i < 32; i++)
        EXPECT_EQ(at[i], i + 1);
    EXPECT_EQ(sMap[0x400], 0);
}

TEST_F(BgTilemap, BufferCopiesQueueTheMapAndTheWidenedHalf)
{
    struct
    {
        const char *name;
        // The last field is a set of widened layers with one bit for each: 0x02 is layer 1, 0x04
        // is layer 2.
        u8 mode, bg, screenSize, wide;
        u16 mapBytes;
        bool wideCopy;
    } cases[] = {
        {"OneScreen", 0, 1, 0, 0, 0x800, false},
        {"FourScreens", 0, 1, 3, 0, 0x2000, false},
        {"WidenedTextLayer", 0, 1, 0, 0x02, 0x800, true},
        {"WidenedAffineLayerHasNoHalf", 1, 2, 1, 0x04, 0x400, false},
        {"OtherLayerWidened", 0, 1, 0, 0x04, 0x800, false},
    };
    for (const auto &c : cases)
    {
        ClearDma3Requests();
        const BgTemplate templates[] = {Template(c.bg, 0, 9, c.screenSize, 0, 0, 0)};
        InitBgsFromTemplates(c.mode, templates, 1);
        // Set after the set-up, which clears it.
        gPcBgWide = c.wide;
        SetBgTilemapBuffer(c.bg, sMap);
        CopyBgTilemapBufferToVram(c.bg);
        std::vector<DmaRequest> queued = QueuedDmaRequests();
        ASSERT_EQ(queued.size(), c.wideCopy ? 2u : 1u) << c.name;
        EXPECT_EQ(queued[0].src, (const u8 *)sMap) << c.name;
        EXPECT_EQ(queued[0].dest, &gPcVram[9 * 0x800]) << c.name;
        EXPECT_EQ(queued[0].size, c.mapBytes) << c.name;
        if (c.wideCopy)
        {
            // A widened text layer keeps its second 0x800 bytes right behind the first in the same
            // buffer, but they go to a memory of their own and not to the map block that follows.
            EXPECT_EQ(queued[1].src, (const u8 *)sMap + 0x800) << c.name;
            EXPECT_EQ(queued[1].dest, gPcVramWide[c.bg]) << c.name;
            EXPECT_EQ(queued[1].size, 0x800) << c.name;
        }
    }

    // A widened heap buffer only half as large as it should be gives no half.
    ClearDma3Requests();
    const BgTemplate templates[] = {Template(1, 0, 9, 0, 0, 0, 0)};
    InitBgsFromTemplates(0, templates, 1);
    gPcBgWide = 0x02;
    // A widened layer wants 0x1000 bytes and this block ends after the first half, so reading the
    // second half would run out of it.
    SetBgTilemapBuffer(1, Alloc(0x800));
    CopyBgTilemapBufferToVram(1);
    EXPECT_EQ(QueuedDmaRequests().size(), 1u);
}

TEST_F(Bg, ResetForgetsWidenedLayersAndBuffers)
{
    static u16 map[0x400];
    const BgTemplate templates[] = {Template(1, 0, 9, 0, 0, 0, 0)};
    InitBgsFromTemplates(0, templates, 1);
    SetBgTilemapBuffer(1, map);
    gPcBgWide = 0x0E;
    ResetBgs();
    EXPECT_EQ(gPcBgWide, 0);
    EXPECT_EQ(GetBgTilemapBuffer(1), nullptr);
    EXPECT_EQ(GetBgAttribute(1, BG_ATTR_PRIORITY), 0xFF);
    // The first reset has already cleared the set, so it is filled again to show that the second
    // function clears it as well.
    gPcBgWide = 0x0E;
    ResetBgsAndClearDma3BusyFlags(TRUE);
    EXPECT_EQ(gPcBgWide, 0);
    EXPECT_EQ(gWindowTileAutoAllocEnabled, (bool32)TRUE);
}

// --- Layers above 3 ---

TEST_F(Bg, LayerNumbersAbove3AreIgnored)
{
    static u16 map[0x400];
    const BgTemplate templates[] = {Template(0, 0, 9, 0, 0, 0, 0)};
    InitBgsFromTemplates(0, templates, 1);
    SetBgTilemapBuffer(0, map);
    // Reads the registers from offset 0 to 0x5E as they stand after a normal set-up, to compare
    // once all the calls have been made.
    u16 regs[0x30];
    for (int i = 0; i < 0x30; i++)
        regs[i] = GetGpuReg((u8)(2 * i));
    u8 allocation[sizeof(gpu_tile_allocation_map_bg)];
    memcpy(allocation, gpu_tile_allocation_map_bg, sizeof(allocation));

    // The first number out of range, the one after it and the highest a u8 can hold.
    for (u8 bg : {4, 5, 0xFF})
    {
        ShowBg(bg);
        HideBg(bg);
        SetBgAttribute(bg, BG_ATTR_PRIORITY, 1);
        Unused_ResetBgControlStruct(bg);
        EXPECT_EQ(ChangeBgX(bg, 0x100, BG_COORD_ADD), 0xFFFFFFFFu);
        EXPECT_EQ(ChangeBgY(bg, 0x100, BG_COORD_SET), 0xFFFFFFFFu);
        SetBgAffine(bg, 0, 0, 0, 0, 0x100, 0x100, 0);
        EXPECT_EQ(LoadBgTiles(bg, sSource, 32, 0), 0xFFFF);
        EXPECT_EQ(LoadBgTilemap(bg, sSource, 32, 0), 0xFFFF);
        EXPECT_EQ(Unused_LoadBgPalette(bg, sSource, 32, 0), 0xFFFF);
        EXPECT_EQ(BgTileAllocOp(bg, 0, 1, BG_TILE_FIND_FREE_SPACE), -1);
        EXPECT_EQ(BgTileAllocOp(bg, 0, 8, BG_TILE_ALLOC), -1);
        SetBgTilemapBuffer(bg, map);
        EXPECT_EQ(GetBgTilemapBuffer(bg), nullptr);
        UnsetBgTilemapBuffer(bg);
        CopyToBgTilemapBuffer(bg, sSource, 64, 0);
        CopyBgTilemapBufferToVram(bg);
        CopyToBgTilemapBufferRect(bg, sSource, 0, 0, 4, 4);
        CopyRectToBgTilemapBufferRect(bg, sSource, 0, 0, 4, 4, 0, 0, 4, 4, 0, 0, 0);
        FillBgTilemapBufferRect(bg, 1, 0, 0, 4, 4, 0);
        FillBgTilemapBufferRect_Palette0(bg, 1, 0, 0, 4, 4);
        WriteSequenceToBgTilemapBuffer(bg, 1, 0, 0, 4, 4, 0, 1);
        EXPECT_EQ(GetBgAttribute(bg, BG_ATTR_SCREENSIZE), 0xFF);
        EXPECT_EQ(GetBgAttribute(bg, BG_ATTR_MAPSIZE), 0);
    }
    for (int i = 0; i < 0x30; i++)
        EXPECT_EQ(GetGpuReg((u8)(2 * i)), regs[i]) << "register 0x" << std::hex << 2 * i;
    EXPECT_EQ(memcmp(allocation, gpu_tile_allocation_map_bg, sizeof(allocation)), 0);
    EXPECT_TRUE(QueuedDmaRequests().empty());
    for (u16 entry : map)
        ASSERT_EQ(entry, 0);
    // Layer 0 still has its own buffer and priority, so none of the calls was taken to mean a real
    // layer.
    EXPECT_EQ(GetBgTilemapBuffer(0), map);
    EXPECT_EQ(GetBgAttribute(0, BG_ATTR_PRIORITY), 0);
}

// --- In the rendered picture ---

#define TILE_BYTES 32
// Map block 20 starts at 20 * 0x800 = 0xA000, clear of the scene's tiles in block 1, which start
// at 0x4000.
#define SCENE_MAP_BLOCK 20

// Tile 1 is solid colour 1, tile 2 has colour 2 on its left half and 3 on
// its right, tile 3 a diagonal of colour 4; palettes 0-2 differ.
alignas(4) u8 sSceneTiles[4 * TILE_BYTES];
// Three palettes of 16 colours, matching the palette numbers 0 to 2 in the rectangles.
alignas(4) u16 sScenePalette[48];
u16 sSceneMap[0x400];   // what the screen puts in its buffer

// Reads one pixel of a 16-colour tile: four bytes to a row, the left pixel of each pair in the low
// half. For tile 2 at (5, 3) that is byte 64 + 12 + 2, 0x33, whose high half gives colour 3.
u8 TilePixel(u16 tile, int x, int y)
{
    u8 byte = sSceneTiles[tile * TILE_BYTES + y * 4 + x / 2];
    return (x & 1) ? byte >> 4 : byte & 0xF;
}

void BuildSceneGraphics()
{
    memset(sSceneTiles, 0, sizeof(sSceneTiles));
    for (int i = 0; i < TILE_BYTES; i++)
    {
        sSceneTiles[TILE_BYTES + i] = 0x11;
        sSceneTiles[2 * TILE_BYTES + i] = (i % 4) < 2 ? 0x22 : 0x33;
    }
    for (int y = 0; y < 8; y++)
        sSceneTiles[3 * TILE_BYTES + y * 4 + y / 2] = (y & 1) ? 0x40 : 0x04;
    // Multiples of an odd number cut to 15 bits do not repeat within 48 entries, so a wrong
    // palette or colour index changes the pixel.
    for (int i = 0; i < 48; i++)
        sScenePalette[i] = (u16)((i * 0x0421 + 0x1234) & 0x7FFF);
    sScenePalette[0] = 0x0010;
}

// The map of the scene: rectangles of each tile with their palettes, one
// flipped tile, and a column at the map's right edge that scrolling wraps in.
struct SceneRect
{
    // Holds a whole entry without its palette, so a flip bit may be added to the tile number, as
    // 0x400 is for the mirrored tile.
    u16 tile;
    u8 x, y, width, height, palette;
};

const SceneRect sSceneRects[] = {
    {1, 2, 3, 5, 2, 1},
    {2, 10, 8, 3, 4, 2},
    {3, 4, 12, 2, 2, 0},
    {0x400 | 2, 20, 2, 1, 1, 1},
    {1, 31, 0, 1, 20, 2},
};

// Builds the expected map by plain indexing, without the layer code under test, so that a mistake
// there cannot also be in the expectation.
void BuildSceneModel()
{
    memset(sSceneMap, 0, sizeof(sSceneMap));
    for (const SceneRect &r : sSceneRects)
        for (int y = r.y; y < r.y + r.height; y++)
            for (int x = r.x; x < r.x + r.width; x++)
                sSceneMap[y * 32 + x] = (u16)(r.tile | (r.palette << 12));
}

// Works out a screen pixel from the model: scroll, wrap within the 256 x 256 map, pick the entry,
// undo its flips, look up the colour. At (16, 24) without scrolling this is column 2 of row 3,
// tile 1 in palette 1, so colour 16 + 1 = 17.
u32 ExpectedScenePixel(int x, int y, int hofs, int vofs)
{
    // The mask wraps negative positions too: with a vertical scroll of -9, screen row 0 shows map
    // row 247.
    int mx = (x + hofs) & 255, my = (y + vofs) & 255;
    u16 entry = sSceneMap[(my / 8) * 32 + mx / 8];
    int px = mx & 7, py = my & 7;
    if (entry & 0x400)
        px = 7 - px;
    if (entry & 0x800)
        py = 7 - py;
    u8 index = TilePixel(entry & 0x3FF, px, py);
    // Index 0 is transparent in every palette, so it shows the backdrop, colour 0 of palette 0,
    // and not the first colour of the entry's own palette.
    u16 color = index == 0 ? sScenePalette[0] : sScenePalette[(entry >> 12) * 16 + index];
    return PcColorToPixel(color);
}

const BgTemplate sSceneTemplates[] = {
    {.bg = 0, .charBaseIndex = 1, .mapBaseIndex = SCENE_MAP_BLOCK, .screenSize = 0, .paletteMode = 0, .priority = 0, .baseTile = 0},
};

// Sets the layer up in its first frame, then scrolls it by (8, -3) pixels
// every frame from the third on.
void CB2_BgScene()
{
    // The state counts frames: 0 sets up, 1 leaves the picture at rest, and later ones scroll. The
    // expected scroll in the test depends on this count.
    if (gMain.state == 0)
    {
        ResetBgsAndClearDma3BusyFlags(FALSE);
        InitBgsFromTemplates(0, sSceneTemplates, ARRAY_COUNT(sSceneTemplates));
        // Entries outside the rectangles stay 0 and so use tile 0, which is blank.
        u16 *map = (u16 *)AllocZeroed(0x800);
        SetBgTilemapBuffer(0, map);
        LoadBgTiles(0, sSceneTiles, sizeof(sSceneTiles), 0);
        Unused_LoadBgPalette(0, sScenePalette, sizeof(sScenePalette), 0);
        for (const SceneRect &r : sSceneRects)
            FillBgTilemapBufferRect(0, r.tile, r.x, r.y, r.width, r.height, r.palette);
        CopyBgTilemapBufferToVram(0);
        ShowBg(0);
    }
    else if (gMain.state >= 2)
    {
        ChangeBgX(0, 8 << 8, BG_COORD_ADD);
        ChangeBgY(0, 3 << 8, BG_COORD_SUB);
    }
    gMain.state++;
}

TEST(BgScene, ATemplateLayerShowsItsTilesAndScrolls)
{
    // The graphics must be ready before the scene runs, because its first frame loads from these
    // arrays.
    BuildSceneGraphics();
    BuildSceneModel();
    std::vector<orvane_test::SceneFrame> shown = orvane_test::RunScene(CB2_BgScene, 6);
    ASSERT_EQ(shown.size(), 6u);
    // The loads of frame 0 are carried out in its vertical blank; the scroll
    // of frame n shows in frame n + 1.
    for (int f = 1; f < 6; f++)
    {
        // The first scroll is made in frame 2 and shows in frame 3, so frame 3 is one step along
        // and frame 5 three: 24 pixels across and -9 down.
        int steps = f >= 3 ? f - 2 : 0;
        ASSERT_EQ(shown[f].width, 240);
        for (int y = 0; y < 160; y++)
            for (int x = 0; x < 240; x++)
                ASSERT_EQ(shown[f].Pixel(x, y), ExpectedScenePixel(x, y, 8 * steps, -3 * steps))
                    << "frame " << f << " at " << x << ", " << y;
    }
    // It did move: the corner of the first rectangle is somewhere else.
    EXPECT_EQ(shown[1].Pixel(16, 24), PcColorToPixel(sScenePalette[17]));
    // By frame 5 this pixel shows map position (40, 15), where there is no rectangle, so it has
    // the backdrop colour.
    EXPECT_NE(shown[5].Pixel(16, 24), shown[1].Pixel(16, 24));
}

// A widened BG1: its buffer's left 2 KiB hold tile 1, its right 2 KiB tile 2.
bool sSceneWidened;

// Does its work on the first call only, since the counter is raised each time. The set-up is in
// callback 1 because callback 2 is taken by the field's own function.
void CB1_WideSetUp()
{
    if (gMain.state++ != 0)
        return;
    const BgTemplate templates[] = {Template(1, 0, 16, 0, 0, 1, 0)};
    ResetBgsAndClearDma3BusyFlags(FALSE);
    InitBgsFromTemplates(0, templates, 1);
    // Must follow the set-up from templates, which clears the set of widened layers.
    gPcBgWide = sSceneWidened ? 0x02 : 0;
    gPcBgWideLeft = 384;   // the ring's seam 128 columns left of the screen
    // Twice the size of a one-screen map, so that there is a right half to queue when the layer is
    // widened.
    u16 *map = (u16 *)AllocZeroed(0x1000);
    SetBgTilemapBuffer(1, map);
    FillBgTilemapBufferRect_Palette0(1, 1, 0, 0, 32, 32);
    FillBgTilemapBufferRect_Palette0(1, 2, 0, 32, 32, 32);   // rows of 32: entries 1024-2047
    LoadBgTiles(1, sSceneTiles, sizeof(sSceneTiles), 0);
    Unused_LoadBgPalette(1, sScenePalette, sizeof(sScenePalette), 0);
    CopyBgTilemapBufferToVram(1);
    ShowBg(1);
}

TEST(BgScene, AWidenedLayerShowsItsRightHalfBeyondTheHandheldsColumns)
{
    BuildSceneGraphics();
    for (bool widened : {true, false})
    {
        sSceneWidened = widened;
        orvane_test::SceneOptions scene;
        scene.callback1 = CB1_WideSetUp;
        scene.callback2 = CB2_Overworld;   // the field shows, so the frame takes the field width
        scene.fieldWidth = 432;
        // Frame 0 sets the layer up and frame 1 is the first to show it.
        scene.frames = 2;
        std::vector<orvane_test::SceneFrame> shown = orvane_test::RunScene(scene);
        ASSERT_EQ(shown.size(), 2u);
        ASSERT_EQ(shown[1].width, 432);
        // Tile 1 is all colour 1, and tile 2 is made of colours 2 and 3, so the colour of a pixel
        // tells which half of the map it came from.
        const u32 left = PcColorToPixel(sScenePalette[1]);
        const u32 right = PcColorToPixel(sScenePalette[2]);
        const u32 third = PcColorToPixel(sScenePalette[3]);
        // The handheld's 240 columns sit at 96-335; map columns 256-511 lie
        // right of 352 and, wrapped, left of 96.
        for (int y = 0; y < 160; y += 7)
            for (int x = 0; x < 432; x++)
            {
                // With the map's left edge at 96, its first 256 columns reach 351. A plain layer
                // repeats those 256 columns on either side, so it shows tile 1 across the whole
                // width.
                bool inRightHalf = x < 96 || x >= 352;
                u32 pixel = shown[1].Pixel(x, y);
                if (inRightHalf && widened)
                    ASSERT_TRUE(pixel == right || pixel == third) << x << ", " << y;
                else
                    ASSERT_EQ(pixel, left) << (widened ? "widened " : "plain ") << x << ", " << y;
            }
    }
}

}   // namespace
