// The software scanline renderer, checked against small hand-built video
// memory, palette and sprite attribute fixtures whose pixels are worked out
// by hand.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "emulated_memory.h"
#include "pc_render.h"
#include "vnt/hardware.h"

namespace {

// Builds display states in the emulated video memory, palette, sprite attributes and I/O
// registers, draws them with PcRenderFrame and checks the pixels. The first half probes single
// pixels worked out by hand: CheckCases resets the state, runs a setup, renders and compares. The
// palette is loaded so that a colour tells which entry it came from. The second half draws random
// or crowded states with the plain loops and with each available vector unit and expects equal
// frames. All state is global and line hooks change it mid-frame, so it is rebuilt before a frame
// that must match another.
constexpr u16 kBackdrop = 0x7C00;
// Sprite palette entry e holds kObjColor | e, background entry e holds e.
constexpr u16 kObjColor = 0x4000;

// Five bits for each part, red lowest. Nothing is clamped, so arguments must stay within 0 to 31
// or they spill into the next part.
constexpr u16 Rgb(int r, int g, int b)
{
    return (u16)(r | (g << 5) | (b << 10));
}

void SetReg(u32 offset, u16 value)
{
    PcIoWrite16(offset, value);
}

void SetReg32(u32 offset, u32 value)
{
    PcIoWrite32(offset, value);
}

// Adds bits and leaves the others as they are, so setups can be stacked. A setup that needs a
// layer or mode switched off has to write the whole display control register with SetReg.
void Enable(u16 dispcntBits)
{
    SetReg(REG_OFFSET_DISPCNT, PcIoRead16(REG_OFFSET_DISPCNT) | dispcntBits);
}

// Entries 0-255 belong to the backgrounds and 256-511 to the sprites. The colour is stored low
// byte first.
void SetColor(int entry, u16 color)
{
    gPcPltt[entry * 2] = (u8)color;
    gPcPltt[entry * 2 + 1] = (u8)(color >> 8);
}

// Clears every block the renderer reads and loads the test palette.
void ResetVideo()
{
    // Has to come first, since it would wipe the palette and the hidden sprite entries set below.
    // The cleared registers also mean that no layer is enabled until a setup asks for it.
    orvane_test::ResetEmulatedMemory(orvane_test::kVideoBlocks);
    gPcBgWide = 0;
    gPcBgWideLeft = 0;
    SetColor(0, kBackdrop);
    for (int e = 1; e < 256; e++)
        SetColor(e, (u16)e);
    for (int e = 0; e < 256; e++)
        SetColor(256 + e, (u16)(kObjColor | e));
    // Without a sprite entry set up, every entry is hidden.
    for (int i = 0; i < 128; i++)
        gPcOam[i * 8 + 1] = 0x02;
}

void Write16(u32 addr, u16 value)
{
    gPcVram[addr] = (u8)value;
    gPcVram[addr + 1] = (u8)(value >> 8);
}

// Row 0 holds palette indices 1-8 from left to right, every other pixel 15.
int Gradient(int c, int r)
{
    return r == 0 ? c + 1 : 15;
}

// Index 1 + column + 8 x row: each pixel of an 8x8 tile its own.
int Ramp(int c, int r)
{
    // The values run from 1 to 64: none is the transparent index 0, and any mix-up of row, column
    // or flip changes the colour. They need 8 bits, so this pattern suits 256-colour tiles only.
    return 1 + c + 8 * r;
}

void Tile4(u32 addr, int (*pixel)(int, int))
{
    for (int r = 0; r < 8; r++)
        for (int c = 0; c < 8; c++)
        {
            u8 &b = gPcVram[addr + r * 4 + c / 2];
            // Two pixels share a byte, the left one in the low half. Row 0 of Gradient becomes the
            // bytes 21 43 65 87 (hex). The other half of the byte is kept, so the index must fit
            // in four bits.
            b = (c & 1) ? (u8)((b & 0x0F) | (pixel(c, r) << 4)) : (u8)((b & 0xF0) | pixel(c, r));
        }
}

void FillTile4(u32 addr, int index)
{
    // Multiplying by 0x11 puts the index in both halves of each byte: 3 becomes 0x33. A 16-colour
    // tile is 32 bytes, so index may be 0 to 15.
    memset(&gPcVram[addr], index * 0x11, 32);
}

void Tile8(u32 addr, int (*pixel)(int, int))
{
    for (int r = 0; r < 8; r++)
        for (int c = 0; c < 8; c++)
            gPcVram[addr + r * 8 + c] = (u8)pixel(c, r);
}

void FillTile8(u32 addr, int index)
{
    // One byte a pixel, 64 bytes a tile. A background counts such tiles in steps of 64 bytes,
    // whereas sprite tile numbers keep stepping by 32, so a 256-colour sprite tile takes up two
    // numbers.
    memset(&gPcVram[addr], index, 64);
}

u32 ObjTile(int tile)
{
    // Sprite tiles fill the upper 32 KiB of video memory. Tile 512 is at 0x14000, and tile 1023,
    // the last, at 0x17FE0.
    return 0x10000 + (u32)tile * 32;
}

void MapEntry(int block, int col, int row, u16 entry)
{
    // A screen block is 2 KiB: 32 x 32 entries of two bytes. Entry (8, 0) of block 31 is at 0xF800
    // + 16 = 0xF810. The entry holds the tile number in bits 0-9, the flips in bits 10 and 11 and
    // the palette bank in bits 12-15.
    Write16((u32)block * 0x800 + (u32)(row * 32 + col) * 2, entry);
}

void WideEntry(int bg, int col, int row, u16 entry)
{
    // The widened half has the layout of one screen block but its own memory for each background.
    // Its column 0 stands for map column 32, that is for pixel 256 of the widened map.
    u8 *p = &gPcVramWide[bg][(row * 32 + col) * 2];
    p[0] = (u8)entry;
    p[1] = (u8)(entry >> 8);
}

// BG n as a text layer: tiles at character base 0, map in screen block 31.
void TextBg(int bg, u16 cnt = 31 << 8)
{
    // The default value puts 31 in the screen base field (bits 8-12) and leaves priority,
    // character base, colour depth and size at 0. Control registers are two bytes apart, and the
    // enable bits of the layers start at bit 8 of the display control.
    SetReg(REG_OFFSET_BG0CNT + 2 * bg, cnt);
    Enable((u16)(0x100 << bg));
}

// BG n covered by tile 2 (index 1 everywhere) in palette bank bank, so it
// shows colour bank x 16 + 1; its map is screen block 31 - n.
void SolidBg(int bg, int bank, int prio)
{
    // All solid backgrounds share this one tile and differ only in palette bank and map block.
    // SolidBg(1, 1, 1) fills block 30 with the entry 0x1002 and shows colour 17. The whole map is
    // filled, so no scroll value uncovers the backdrop.
    FillTile4(2 * 32, 1);
    for (int row = 0; row < 32; row++)
        for (int col = 0; col < 32; col++)
            MapEntry(31 - bg, col, row, (u16)(2 | (bank << 12)));
    TextBg(bg, (u16)(prio | ((31 - bg) << 8)));
}

void SetObj(int i, u16 attr0, u16 attr1, u16 attr2)
{
    // Writes the first six of the entry's eight bytes. The last two are left alone because they
    // hold a parameter of a rotation matrix, which is spread over four entries.
    u8 *p = &gPcOam[i * 8];
    const u16 attrs[3] = {attr0, attr1, attr2};
    for (int k = 0; k < 3; k++)
    {
        p[k * 2] = (u8)attrs[k];
        p[k * 2 + 1] = (u8)(attrs[k] >> 8);
    }
}

void SetObjMatrix(int group, s16 pa, s16 pb, s16 pc, s16 pd)
{
    const s16 params[4] = {pa, pb, pc, pd};
    for (int k = 0; k < 4; k++)
    {
        // Matrix group g lies in the last two bytes of entries 4g to 4g + 3, one parameter in
        // each, so group 1 uses entries 4 to 7. Parameters are signed with eight fraction bits:
        // 0x100 is a step of one texel for each pixel.
        u8 *p = &gPcOam[(group * 4 + k) * 8 + 6];
        p[0] = (u8)params[k];
        p[1] = (u8)((u16)params[k] >> 8);
    }
}

// An 8x8 sprite of one colour (sprite tile 2, index 1 in bank bank).
void SolidObj(int i, int x, int y, int bank, int prio, u16 attr0 = 0)
{
    // The sprite shows colour kObjColor | (bank x 16 + 1). Masking y to 8 bits and x to 9 lets a
    // caller pass negative positions. Solid sprites all use tile 2, so changing that tile in a
    // setup changes every one of them.
    FillTile4(ObjTile(2), 1);
    SetObj(i, (u16)(attr0 | (y & 0xFF)), (u16)(x & 0x1FF), (u16)(2 | (prio << 10) | (bank << 12)));
    Enable(0x1000);
}

struct Frame
{
    int width = 0;
    std::vector<u32> pixels;

    // Gives the output column of screen x 0: the 240-pixel picture is centred in at most 1024
    // drawn columns. Width 432 gives 96, width 241 gives 0, width 100 gives -70 and width 1100
    // gives 392.
    int Offset() const { return (std::min(width, 1024) - 240) / 2; }
    // The 15-bit colour shown at screen x on line y.
    u16 At(int x, int y) const
    {
        int col = x + Offset();
        EXPECT_TRUE(col >= 0 && col < width && y >= 0 && y < 160) << "x " << x << " y " << y;
        // A probe outside the frame has already been reported above. The value returned for it has
        // bit 15 set, which a colour rebuilt from a pixel cannot have, and the pixel vector is not
        // read out of range.
        if (!(col >= 0 && col < width && y >= 0 && y < 160))
            return 0xFFFF;
        u32 p = pixels[(size_t)y * width + col];
        // Undoes the widening from 5 to 8 bits by keeping the top five bits of each byte. Red is
        // in the lowest byte: 0x84 >> 3 gives back 16. The result can thus be compared directly
        // with palette values.
        return (u16)(((p & 0xFF) >> 3) | ((((p >> 8) & 0xFF) >> 3) << 5) | ((((p >> 16) & 0xFF) >> 3) << 10));
    }
};

// The default mask 0x0E lets BG1 to BG3 continue beyond the 240-pixel picture and keeps BG0 to the
// centre. The hook is called after each line; with null nothing happens between lines.
Frame Render(int width = 240, int wideMask = 0x0E, PcLineHook hook = nullptr)
{
    Frame f;
    f.width = width;
    f.pixels.assign((size_t)width * 160, 0);
    PcRenderFrame(f.pixels.data(), width, wideMask, hook);
    return f;
}

struct Probe
{
    int x, y;
    u16 color;
};

struct Case
{
    const char *name;
    // A plain function pointer, so setups must be lambdas without captures. They can use constants
    // and globals but not locals of the test.
    void (*setup)();
    std::vector<Probe> probes;
    int width = 240;
};

void CheckCases(const std::vector<Case> &cases)
{
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case starts from the same empty state, whatever the case before it wrote, so the
        // order of the table does not matter.
        ResetVideo();
        c.setup();
        Frame f = Render(c.width);
        for (const Probe &p : c.probes)
            EXPECT_EQ(f.At(p.x, p.y), p.color) << "at x " << p.x << ", line " << p.y;
    }
}

// --- Output format and placement ---

TEST(Render, OutputPixelFormat)
{
    struct
    {
        u16 color;
        u32 pixel;
    } const cases[] = {
        {0x0000, 0xFF000000u},
        {0x7FFF, 0xFFFFFFFFu},
        {0x001F, 0xFF0000FFu},
        {0x03E0, 0xFF00FF00u},
        {0x7C00, 0xFFFF0000u},
        {0x0010, 0xFF000084u},
        {Rgb(3, 1, 30), 0xFFF70818u},
    };
    for (const auto &c : cases)
    {
        ResetVideo();
        SetColor(0, c.color);
        Frame f = Render();
        EXPECT_EQ(f.pixels[0], c.pixel) << "colour " << c.color;
        EXPECT_EQ(f.pixels[159 * 240 + 239], c.pixel) << "colour " << c.color;
    }
    // In memory: red, green, blue, alpha.
    ResetVideo();
    SetColor(0, Rgb(1, 2, 3));
    Frame f = Render();
    // The table above compares whole words; this looks at the bytes as they lie in memory, which
    // is what decides the channel order for a consumer of the buffer.
    const u8 *bytes = (const u8 *)f.pixels.data();
    EXPECT_EQ(bytes[0], 0x08);
    EXPECT_EQ(bytes[1], 0x10);
    EXPECT_EQ(bytes[2], 0x18);
    EXPECT_EQ(bytes[3], 0xFF);
}

// BG0 (centre only) marks map columns 0, 8 and 29; BG1 (drawn wide) is
// covered with colour 3 at a lower priority.
void MarkedCentre()
{
    // Tile 2 holds index 1 throughout, so the palette bank alone decides the colour. In map row 0
    // the columns 0, 8 and 29 show 17, 49 and 33, the other columns 1. Map rows below stay empty,
    // so lines from 8 on show the backdrop.
    FillTile4(2 * 32, 1);
    for (int col = 0; col < 32; col++)
        MapEntry(31, col, 0, 2);
    MapEntry(31, 0, 0, 2 | (1 << 12));
    MapEntry(31, 8, 0, 2 | (3 << 12));
    MapEntry(31, 29, 0, 2 | (2 << 12));
    TextBg(0);
}

TEST(Render, FramePlacementByWidth)
{
    struct
    {
        int width;
        int offset;
    } const cases[] = {{240, 0}, {241, 0}, {432, 96}, {960, 360}, {100, -70}};
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.width);
        ResetVideo();
        MarkedCentre();
        const u32 canary = 0x12345678u;
        // The 512 words behind the frame keep the canary value unless the renderer runs past its
        // last line. Its top byte is 0x12, so a pixel left unwritten inside the frame also fails
        // the alpha check below.
        std::vector<u32> buffer((size_t)c.width * 160 + 512, canary);
        PcRenderFrame(buffer.data(), c.width, 0x0E, nullptr);

        for (size_t i = (size_t)c.width * 160; i < buffer.size(); i++)
            ASSERT_EQ(buffer[i], canary) << "written beyond the frame at " << i;
        for (size_t i = 0; i < (size_t)c.width * 160; i++)
            ASSERT_EQ(buffer[i] >> 24, 0xFFu) << "pixel " << i << " not written";

        Frame f;
        f.width = c.width;
        f.pixels.assign(buffer.begin(), buffer.begin() + (long)c.width * 160);
        EXPECT_EQ(f.Offset(), c.offset);
        // Output column 0 shows screen x -offset.
        if (c.offset >= 0)
        {
            EXPECT_EQ(f.At(0, 0), 17);
            // Screen x 239 is the last pixel of map column 29 (232-239), which is in bank 2: 2 x
            // 16 + 1 = 33.
            EXPECT_EQ(f.At(239, 0), 33);
        }
        else
        {
            // Width 100 shows screen x 70 to 169. The first output column falls in map column 8
            // (pixels 64-71), which is in bank 3: 3 x 16 + 1 = 49.
            EXPECT_EQ(f.At(70, 0), 49);
        }
        if (c.offset > 0)
        {
            EXPECT_EQ(f.At(-1, 0), kBackdrop);
            EXPECT_EQ(f.At(-c.offset, 0), kBackdrop);
        }
        // True when the frame has a column at screen x 240. For width 241 the offset is 0 and the
        // one extra column is on the right, while x -1 does not exist there.
        if (c.width - c.offset > 240)
        {
            EXPECT_EQ(f.At(240, 0), kBackdrop);
        }
    }
}

// A line hook is a plain function without user data, so its records live here. A test must set the
// count back to 0 before it renders.
int sHookCalls;
int sHookLines[160];
u16 sHookVcount[160];

bool RecordHook(int line)
{
    // The count goes on past 160 without writing beyond the arrays, so a surplus of calls shows up
    // as a wrong count.
    if (sHookCalls < 160)
    {
        sHookLines[sHookCalls] = line;
        sHookVcount[sHookCalls] = PcIoRead16(REG_OFFSET_VCOUNT);
    }
    sHookCalls++;
    // The return value tells the renderer whether the hook changed video memory, palette or sprite
    // attributes. Hooks that write registers alone return false.
    return false;
}

TEST(Render, WidthsOutsideTheRange)
{
    // Nothing is drawn for widths of 0 or less, but the lines and the hook run.
    for (int width : {0, -5})
    {
        ResetVideo();
        MarkedCentre();
        // 64 words are enough because nothing may be written; any store at the start of the buffer
        // would replace the pattern.
        std::vector<u32> buffer(64, 0xABCDEFu);
        sHookCalls = 0;
        PcRenderFrame(buffer.data(), width, 0x0E, RecordHook);
        EXPECT_EQ(sHookCalls, 160);
        for (u32 p : buffer)
            EXPECT_EQ(p, 0xABCDEFu);
    }

    // Above 1024 the lines keep their width, but only 1024 columns are drawn,
    // with the picture centred in them.
    ResetVideo();
    MarkedCentre();
    const int width = 1100;
    // Starts at 0 with alpha 0, so columns 1024 to 1099 can be seen to be left alone while column
    // 1023 gets its opaque alpha. The picture starts at column (1024 - 240) / 2 = 392.
    std::vector<u32> buffer((size_t)width * 160, 0u);
    PcRenderFrame(buffer.data(), width, 0x0E, nullptr);
    for (int y = 0; y < 160; y++)
    {
        EXPECT_EQ(buffer[(size_t)y * width + 1023] >> 24, 0xFFu) << y;
        EXPECT_EQ(buffer[(size_t)y * width + 1024], 0u) << y;
        EXPECT_EQ(buffer[(size_t)y * width + 1099], 0u) << y;
    }
    EXPECT_EQ(buffer[392], PcColorToPixel(17));
    EXPECT_EQ(buffer[391], PcColorToPixel(kBackdrop));
}

TEST(Render, ForcedBlankIsWhite)
{
    for (int width : {240, 432})
    {
        ResetVideo();
        MarkedCentre();
        SolidObj(0, 0, 0, 1, 0);
        SetReg(REG_OFFSET_BLDCNT, 0x00BF);
        SetReg(REG_OFFSET_BLDY, 16);
        // Bit 7 of the display control is forced blank. The layers, the sprite and the colour
        // effect set above must have no influence, the side columns of the wide frame are white
        // too, and the hook still runs for all 160 lines.
        Enable(0x0080);
        sHookCalls = 0;
        Frame f = Render(width, 0x0E, RecordHook);
        EXPECT_EQ(sHookCalls, 160);
        for (u32 p : f.pixels)
            ASSERT_EQ(p, 0xFFFFFFFFu);
    }
}

// --- Backgrounds ---

TEST(Render, TextBackgrounds)
{
    CheckCases({
        {"16-colour tile in palette bank 2",
         [] {
             Tile4(32, Gradient);
             // Bank 2 starts at entry 32, so the first pixel of the gradient is 33, the eighth 40,
             // and index 15 in the rows below becomes 47.
             MapEntry(31, 0, 0, 1 | (2 << 12));
             TextBg(0);
         },
         {{0, 0, 33}, {7, 0, 40}, {3, 5, 47}, {8, 0, kBackdrop}, {0, 8, kBackdrop}}},
        {"horizontal flip",
         [] {
             Tile4(32, Gradient);
             MapEntry(31, 0, 0, 1 | 0x400);
             TextBg(0);
         },
         {{0, 0, 8}, {7, 0, 1}, {0, 3, 15}}},
        {"vertical flip",
         [] {
             Tile4(32, Gradient);
             MapEntry(31, 0, 0, 1 | 0x800);
             TextBg(0);
         },
         {{0, 7, 1}, {7, 7, 8}, {0, 0, 15}}},
        {"both flips",
         [] {
             Tile4(32, Gradient);
             MapEntry(31, 0, 0, 1 | 0xC00);
             TextBg(0);
         },
         {{7, 7, 1}, {0, 7, 8}, {7, 0, 15}}},
        {"index 0 is transparent",
         [] {
             // Byte 64 starts tile 2, and four bytes make a row, so this is row 4, pixels 4 and 5.
             // The low half gives pixel 4 the index 5; the high half leaves pixel 5 at 0.
             gPcVram[64 + 4 * 4 + 2] = 0x05;
             MapEntry(31, 0, 0, 2);
             TextBg(0);
         },
         {{4, 4, 5}, {5, 4, kBackdrop}, {0, 0, kBackdrop}}},
        {"256-colour tile ignores the palette bits",
         [] {
             Tile8(64, Ramp);
             MapEntry(31, 0, 0, 1 | 0xF000);
             TextBg(0, (31 << 8) | 0x80);
         },
         {{0, 0, 1}, {7, 7, 64}, {3, 2, 20}, {8, 0, kBackdrop}}},
        {"256-colour tile flipped",
         [] {
             Tile8(64, Ramp);
             // With both flips, pixel (0, 0) takes the texel (7, 7), which is 64, and (7, 0) takes
             // (0, 7), which is 1 + 56 = 57.
             MapEntry(31, 0, 0, 1 | 0xC00);
             TextBg(0, (31 << 8) | 0x80);
         },
         {{0, 0, 64}, {7, 0, 57}, {0, 7, 8}}},
        {"character and screen base",
         [] {
             Tile4(0x4000 + 32, Gradient);
             MapEntry(20, 0, 0, 1);
             TextBg(0, (20 << 8) | (1 << 2));
         },
         {{0, 0, 1}, {7, 0, 8}}},
        {"scroll registers keep nine bits",
         [] {
             Tile4(32, Gradient);
             MapEntry(31, 0, 0, 1);
             MapEntry(31, 1, 0, 1 | (1 << 12));
             TextBg(0);
             // 0x205 keeps only 5 after masking to nine bits, so x 0 shows column 5 (index 6) and
             // x 3 is the first pixel of the next map entry, in bank 1: 17. The vertical value
             // 0x200 counts as 0.
             SetReg(REG_OFFSET_BG0HOFS, 0x205);
             SetReg(REG_OFFSET_BG0VOFS, 0x200);
         },
         {{0, 0, 6}, {2, 0, 8}, {3, 0, 17}, {0, 1, 15}}},
        {"vertical scroll",
         [] {
             Tile4(32, Gradient);
             MapEntry(31, 0, 1, 1 | (1 << 12));
             TextBg(0);
             SetReg(REG_OFFSET_BG0VOFS, 8);
         },
         {{0, 0, 17}, {0, 1, 31}, {0, 8, kBackdrop}}},
        {"a 256-wide map repeats",
         [] {
             Tile4(32, Gradient);
             MapEntry(31, 0, 0, 1);
             TextBg(0);
             // x 6 is map pixel 256, which wraps to 0. x 5 is still pixel 255, in the empty column
             // 31.
             SetReg(REG_OFFSET_BG0HOFS, 250);
         },
         {{6, 0, 1}, {5, 0, kBackdrop}, {13, 0, 8}}},
        {"512-wide map: right screen block",
         [] {
             Tile4(32, Gradient);
             MapEntry(28, 31, 0, 1 | (1 << 12));
             MapEntry(29, 0, 0, 1 | (3 << 12));
             TextBg(0, (28 << 8) | 0x4000);
             SetReg(REG_OFFSET_BG0HOFS, 248);
         },
         {{0, 0, 17}, {8, 0, 49}}},
        {"512-tall map: lower screen block",
         [] {
             Tile4(32, Gradient);
             MapEntry(28, 0, 31, 1 | (1 << 12));
             MapEntry(29, 0, 0, 1 | (4 << 12));
             TextBg(0, (28 << 8) | 0x8000);
             SetReg(REG_OFFSET_BG0VOFS, 255);
         },
         {{0, 0, 31}, {0, 1, 65}}},
        {"512 x 512 map: four screen blocks",
         [] {
             Tile4(32, Gradient);
             MapEntry(30, 31, 0, 1 | (6 << 12));
             MapEntry(31, 0, 0, 1 | (5 << 12));
             TextBg(0, (28 << 8) | 0xC000);
             // The four blocks lie in reading order from the base: 28 and 29 on top, 30 and 31
             // below. A vertical scroll of 256 selects the lower pair, and with 248 across, x 0 is
             // in block 30 and x 8 in block 31.
             SetReg(REG_OFFSET_BG0HOFS, 248);
             SetReg(REG_OFFSET_BG0VOFS, 256);
         },
         {{0, 0, 97}, {8, 0, 81}}},
        {"tile bytes from 0x10000 on are transparent",
         [] {
             // With character base 0xC000, tile 1023 would start at 0x13FE0, inside the sprite
             // half. It is filled here so that reading it would show. Tile 511 ends exactly at
             // 0xFFFF and is the last that a background can draw.
             memset(&gPcVram[0xC000 + 1023 * 32], 0x11, 32);
             memset(&gPcVram[0xC000 + 511 * 32], 0x11, 32);
             MapEntry(20, 0, 0, 1023);
             MapEntry(20, 1, 0, 511);
             TextBg(0, (20 << 8) | (3 << 2));
         },
         {{0, 0, kBackdrop}, {8, 0, 1}}},
        {"256-colour tile bytes from 0x10000 on are transparent",
         [] {
             // The same limit for 64-byte tiles: number 511 would be at 0x13FC0, number 255 at
             // 0xFFC0. Two different fill values tell which of them was read.
             memset(&gPcVram[0xC000 + 511 * 64], 0x22, 64);
             memset(&gPcVram[0xC000 + 255 * 64], 0x23, 64);
             MapEntry(21, 0, 0, 511);
             MapEntry(21, 1, 0, 255);
             TextBg(1, (21 << 8) | (3 << 2) | 0x80);
         },
         {{0, 0, kBackdrop}, {8, 0, 0x23}}},
        {"bit 15 of a palette colour is not transparency",
         [] {
             FillTile4(64, 5);
             SetColor(5, 0x8000);
             MapEntry(31, 0, 0, 2);
             TextBg(0);
         },
         {{0, 0, 0x0000}}},
        {"mode 1 draws no BG3",
         [] {
             SolidBg(3, 1, 0);
             Enable(0x0001);
         },
         {{0, 0, kBackdrop}}},
        {"mode 2 draws no BG0",
         [] {
             SolidBg(0, 1, 0);
             Enable(0x0002);
         },
         {{0, 0, kBackdrop}}},
    });
}

TEST(Render, TextBackgroundMosaic)
{
    CheckCases({
        {"blocks of 4 x 2 pixels, snapped down also left of the picture",
         [] {
             Tile4(32, Gradient);
             MapEntry(30, 0, 0, 1);
             MapEntry(30, 31, 0, 1 | (1 << 12));
             TextBg(1, (30 << 8) | 0x40);
             // The low byte holds the background sizes less one: 3 gives blocks 4 wide, 1 gives
             // blocks 2 tall. x -1 snaps down to -4, which is map pixel 252: index 5 in bank 1 is
             // 21. Rounding towards zero would pick another pixel.
             SetReg(REG_OFFSET_MOSAIC, 0x13);
         },
         {{1, 0, 1}, {3, 0, 1}, {4, 0, 5}, {7, 0, 5}, {5, 1, 5}, {0, 2, 15}, {-1, 0, 21}, {-3, 0, 21}},
         246},
        {"a block can show a pixel from under a covered tile",
         [] {
             FillTile4(2 * 32, 1);
             MapEntry(31, 0, 0, 2);
             TextBg(0, 31 << 8);
             Tile4(32, Gradient);
             MapEntry(30, 0, 0, 1 | (1 << 12));
             TextBg(1, (30 << 8) | 0x40 | 1);
             // Blocks are 16 wide, and BG1 has a tile in columns 0-7 only. Columns 8-15 repeat its
             // pixel at x 0, although that pixel itself is hidden under BG0. Mosaic must therefore
             // take the layer's own pixel, not what ended up visible.
             SetReg(REG_OFFSET_MOSAIC, 0x0F);
         },
         {{0, 0, 1}, {8, 0, 17}, {15, 0, 17}, {16, 0, kBackdrop}}},
        {"mosaic bit clear ignores the register",
         [] {
             Tile4(32, Gradient);
             MapEntry(30, 0, 0, 1);
             TextBg(1, 30 << 8);
             SetReg(REG_OFFSET_MOSAIC, 0x13);
         },
         {{1, 0, 2}, {5, 1, 15}}},
    });
}

TEST(Render, WidenedTilemaps)
{
    CheckCases({
        {"columns 256-511 come from the widened half",
         [] {
             Tile4(32, Gradient);
             MapEntry(31, 0, 0, 1 | (1 << 12));
             WideEntry(1, 0, 0, 1 | (2 << 12));
             // Screen x -96 is pixel 512 - 96 = 416 of the ring. That is 160 into the widened
             // half, hence its column 20.
             WideEntry(1, 20, 0, 1 | (3 << 12));
             TextBg(1, 31 << 8);
             gPcBgWide = 0x02;
             gPcBgWideLeft = 384;   // the ring's seam left of screen column -96
         },
         {{0, 0, 17}, {256, 0, 33}, {-96, 0, 49}, {255, 0, kBackdrop}},
         432},
        {"a widened layer shows only the 512 columns between its seams",
         [] {
             Tile4(32, Gradient);
             for (int c = 0; c < 32; c++)
             {
                 MapEntry(31, c, 0, 1 | (1 << 12));
                 WideEntry(1, c, 0, 1 | (2 << 12));
             }
             TextBg(1, 31 << 8);
             gPcBgWide = 0x02;
             // The seam at 384 means the layer runs from x 384 - 512 = -128 to 383. Beyond that
             // the backdrop shows, where a map without the widened bit would repeat.
             gPcBgWideLeft = 384;
         },
         {{-128, 0, 33}, {-129, 0, kBackdrop}, {0, 0, 17}, {376, 0, 33}, {384, 0, kBackdrop}, {-360, 0, kBackdrop}, {599, 0, kBackdrop}},
         960},
        {"without the widened bit the map repeats",
         [] {
             Tile4(32, Gradient);
             MapEntry(31, 0, 0, 1 | (1 << 12));
             WideEntry(1, 0, 0, 1 | (2 << 12));
             TextBg(1, 31 << 8);
         },
         {{256, 0, 17}},
         432},
        {"a widened 512-tall map counts as 512 wide",
         [] {
             Tile4(32, Gradient);
             MapEntry(30, 0, 0, 1 | (4 << 12));
             WideEntry(1, 0, 0, 1 | (2 << 12));
             TextBg(1, (28 << 8) | 0x8000);
             // Widening turns the 256 x 512 map into one of 512 x 512, whose lower left block is
             // base + 2 = 30. As a map of two blocks it would have read block 29 for these lines.
             SetReg(REG_OFFSET_BG1VOFS, 256);
             gPcBgWide = 0x02;
         },
         {{0, 0, 65}, {256, 0, 33}},
         432},
        {"a 512-wide map ignores the widened bit",
         [] {
             Tile4(32, Gradient);
             MapEntry(29, 0, 0, 1 | (5 << 12));
             WideEntry(1, 0, 0, 1 | (2 << 12));
             TextBg(1, (28 << 8) | 0x4000);
             // This map already has a right half in block 29, so x 256 must give 5 x 16 + 1 = 81
             // from there and not 33 from the widened memory.
             gPcBgWide = 0x02;
         },
         {{256, 0, 81}},
         432},
        {"layers outside the wide mask stay in the centre",
         [] {
             SolidBg(0, 0, 0);
             SolidBg(1, 1, 1);
         },
         {{-1, 0, 17}, {-96, 159, 17}, {240, 0, 17}, {0, 0, 1}, {239, 159, 1}},
         432},
    });
}

// BG2 of mode 1 as a 128 x 128 affine layer (identity matrix): tile 1 holds
// the ramp and fills map cell (0, 0); the rest of the map is tile 0.
void AffineBg2(u16 cnt = 31 << 8)
{
    Tile8(64, Ramp);
    // Affine maps use one byte for a tile number, with no flips and no bank, and their tiles are
    // always in 256 colours.
    gPcVram[31 * 0x800] = 1;
    SetReg(REG_OFFSET_BG2CNT, cnt);
    SetReg(REG_OFFSET_BG2PA, 0x100);
    SetReg(REG_OFFSET_BG2PD, 0x100);
    // Overwrites the whole display control register with mode 1 and BG2. Call this before adding
    // other layers with Enable, or they are switched off again.
    SetReg(REG_OFFSET_DISPCNT, 0x0401);
}

TEST(Render, AffineBackgrounds)
{
    CheckCases({
        {"identity", [] { AffineBg2(); }, {{0, 0, 1}, {7, 7, 64}, {8, 0, kBackdrop}, {0, 8, kBackdrop}}},
        {"reference point",
         [] {
             AffineBg2();
             // Reference points have eight fraction bits, so this starts at texel (2, 3): 1 + 2 +
             // 8 x 3 = 27. x 6 would be texel 8, in the next, empty tile.
             SetReg32(REG_OFFSET_BG2X, 2 << 8);
             SetReg32(REG_OFFSET_BG2Y, 3 << 8);
         },
         {{0, 0, 27}, {5, 4, 64}, {6, 0, kBackdrop}}},
        {"fractional reference point",
         [] {
             AffineBg2();
             // 0x180 is 1.5. The fraction is dropped when a texel is picked, so x 0 shows column 1
             // (index 2) and x 1, at 2.5, column 2.
             SetReg32(REG_OFFSET_BG2X, 0x180);
         },
         {{0, 0, 2}, {1, 0, 3}}},
        {"bits above 27 of the reference point are ignored",
         [] {
             AffineBg2();
             SetReg32(REG_OFFSET_BG2X, 0x70000200);
         },
         {{0, 0, 3}}},
        {"scaled by two",
         [] {
             AffineBg2();
             SetReg(REG_OFFSET_BG2PA, 0x200);
             SetReg(REG_OFFSET_BG2PD, 0x200);
         },
         {{1, 0, 3}, {3, 0, 7}, {0, 1, 17}, {0, 3, 49}, {4, 0, kBackdrop}}},
        {"transposed by the matrix",
         [] {
             AffineBg2();
             SetReg(REG_OFFSET_BG2PA, 0);
             SetReg(REG_OFFSET_BG2PB, 0x100);
             SetReg(REG_OFFSET_BG2PC, 0x100);
             // PB and PC alone swap the axes: the texel is (line, x). Screen (2, 5) shows column 5
             // of row 2, which is 1 + 5 + 16 = 22.
             SetReg(REG_OFFSET_BG2PD, 0);
         },
         {{2, 5, 22}, {5, 2, 43}}},
        {"sheared: each line moves the origin by PB",
         [] {
             AffineBg2();
             SetReg(REG_OFFSET_BG2PB, 0x100);
         },
         {{0, 3, 28}, {4, 3, 32}, {5, 3, kBackdrop}}},
        {"outside the map is transparent without wrap-around",
         [] {
             AffineBg2();
             memset(&gPcVram[128], 99, 64);
             gPcVram[31 * 0x800 + 15] = 2;
             // As a signed 28-bit value this is -0x800, or -8 pixels. x 0 lies left of the map,
             // and column 15 holds a tile of 99 which would appear there if the map wrapped. x 136
             // is map pixel 128, just beyond the right edge.
             SetReg32(REG_OFFSET_BG2X, 0x0FFFF800);
         },
         {{0, 0, kBackdrop}, {8, 0, 1}, {136, 0, kBackdrop}}},
        {"wrap-around repeats the map",
         [] {
             AffineBg2((31 << 8) | 0x2000);
             memset(&gPcVram[128], 99, 64);
             gPcVram[31 * 0x800 + 15] = 2;
             SetReg32(REG_OFFSET_BG2X, 0x0FFFF800);
         },
         {{0, 0, 99}, {8, 0, 1}, {136, 0, 1}}},
        {"size 0 maps 16 tiles a row",
         [] {
             AffineBg2();
             gPcVram[31 * 0x800] = 0;
             gPcVram[31 * 0x800 + 32] = 1;
         },
         {{0, 16, 1}, {0, 8, kBackdrop}}},
        {"size 1 maps 32 tiles a row",
         [] {
             AffineBg2((31 << 8) | 0x4000);
             gPcVram[31 * 0x800] = 0;
             gPcVram[31 * 0x800 + 32] = 1;
         },
         {{0, 8, 1}, {0, 16, kBackdrop}, {0, 0, kBackdrop}}},
        {"BG3 of mode 2 uses its own registers",
         [] {
             Tile8(64, Ramp);
             gPcVram[30 * 0x800] = 1;
             SetReg(REG_OFFSET_BG3CNT, 30 << 8);
             SetReg(REG_OFFSET_BG3PA, 0x100);
             SetReg(REG_OFFSET_BG3PD, 0x100);
             SetReg32(REG_OFFSET_BG3X, 2 << 8);
             // A different step for BG2, so that reading the wrong layer's registers would change
             // the result.
             SetReg(REG_OFFSET_BG2PA, 0x300);
             SetReg(REG_OFFSET_DISPCNT, 0x0802);
         },
         {{0, 0, 3}, {0, 1, 11}}},
        {"mode 1: BG0 text in front of the affine BG2",
         [] {
             AffineBg2((31 << 8) | 1);
             Tile4(0x4000 + 32, Gradient);
             MapEntry(28, 0, 1, 1 | (1 << 12));
             TextBg(0, (28 << 8) | (1 << 2));
         },
         {{0, 0, 1}, {0, 8, 17}, {0, 9, 31}, {8, 0, kBackdrop}}},
    });
}

TEST(Render, BitmapModes)
{
    CheckCases({
        {"mode 3: direct colours, 0 is black",
         [] {
             Write16((5 * 240 + 10) * 2, 0x1234);
             // Bit 15 is no part of the colour and must be dropped, giving 0x0123. Pixel 11 was
             // never written: its 0 is black in this mode, unlike index 0 in mode 4.
             Write16((5 * 240 + 12) * 2, 0x8123);
             Write16((159 * 240 + 239) * 2, 0x0456);
             SetReg(REG_OFFSET_DISPCNT, 0x0403);
         },
         {{10, 5, 0x1234}, {11, 5, 0x0000}, {12, 5, 0x0123}, {239, 159, 0x0456}}},
        {"mode 3 shows nothing beyond the picture",
         [] {
             Write16(0, 0x1234);
             SetReg(REG_OFFSET_DISPCNT, 0x0403);
         },
         {{0, 0, 0x1234}, {-1, 0, kBackdrop}, {240, 0, kBackdrop}},
         256},
        {"mode 4: palette indices, page 0",
         [] {
             gPcVram[5 * 240 + 10] = 7;
             gPcVram[0xA000 + 5 * 240 + 10] = 9;
             SetReg(REG_OFFSET_DISPCNT, 0x0404);
         },
         {{10, 5, 7}, {11, 5, kBackdrop}}},
        {"mode 4: page 1",
         [] {
             gPcVram[5 * 240 + 10] = 7;
             gPcVram[0xA000 + 5 * 240 + 10] = 9;
             // Bit 4 selects the page at 0xA000, so the 9 written there shows instead of the 7 at
             // the same place in page 0.
             SetReg(REG_OFFSET_DISPCNT, 0x0414);
         },
         {{10, 5, 9}}},
        {"mode 5: 160 x 128 direct colours",
         [] {
             Write16(5 * 320 + 10 * 2, 0x0456);
             Write16(5 * 320 + 159 * 2, 0x0457);
             Write16(5 * 320 + 160 * 2, 0x0458);
             Write16(128 * 320, 0x0459);
             Write16(0xA000 + 5 * 320 + 10 * 2, 0x0111);
             SetReg(REG_OFFSET_DISPCNT, 0x0405);
         },
         {{10, 5, 0x0456}, {159, 5, 0x0457}, {160, 5, kBackdrop}, {0, 128, kBackdrop}, {0, 0, 0x0000}}},
        {"mode 5: page 1",
         [] {
             Write16(5 * 320 + 10 * 2, 0x0456);
             Write16(0xA000 + 5 * 320 + 10 * 2, 0x0111);
             SetReg(REG_OFFSET_DISPCNT, 0x0415);
         },
         {{10, 5, 0x0111}}},
        {"mode 6 draws nothing",
         [] {
             memset(gPcVram, 0x11, sizeof gPcVram);
             SetColor(0, kBackdrop);
             SetReg(REG_OFFSET_DISPCNT, 0x0F06);
         },
         {{0, 0, kBackdrop}, {100, 100, kBackdrop}}},
        {"mode 7 draws nothing",
         [] {
             memset(gPcVram, 0x11, sizeof gPcVram);
             SetReg(REG_OFFSET_DISPCNT, 0x0F07);
         },
         {{0, 0, kBackdrop}, {100, 100, kBackdrop}}},
    });
}

// --- Sprites ---

// Sprite tiles 4, 5, 36, 37 (the 16x16 layout of two-dimensional mapping)
// hold indices 1, 2, 3, 4.
void Quadrants2D()
{
    FillTile4(ObjTile(4), 1);
    FillTile4(ObjTile(5), 2);
    FillTile4(ObjTile(36), 3);
    FillTile4(ObjTile(37), 4);
}

TEST(Render, Sprites)
{
    const u16 o = kObjColor;
    CheckCases({
        {"8x8 in palette bank 3",
         [] {
             Tile4(ObjTile(1), Gradient);
             // Attribute 0 carries y, attribute 1 x, and attribute 2 the tile with the bank in
             // bits 12-15. Bank 3 starts at 48, so index 1 shows as 49 in the sprite palette.
             SetObj(0, 20, 10, 1 | (3 << 12));
             Enable(0x1000);
         },
         {{10, 20, (u16)(o | 49)}, {17, 20, (u16)(o | 56)}, {10, 21, (u16)(o | 63)}, {9, 20, kBackdrop}, {18, 20, kBackdrop}, {10, 28, kBackdrop}, {10, 19, kBackdrop}}},
        {"sprites disabled",
         [] {
             Tile4(ObjTile(1), Gradient);
             SetObj(0, 20, 10, 1);
         },
         {{10, 20, kBackdrop}}},
        {"horizontal flip",
         [] {
             Tile4(ObjTile(1), Gradient);
             SetObj(0, 20, 10 | 0x1000, 1);
             Enable(0x1000);
         },
         {{10, 20, (u16)(o | 8)}, {17, 20, (u16)(o | 1)}}},
        {"vertical flip",
         [] {
             Tile4(ObjTile(1), Gradient);
             SetObj(0, 20, 10 | 0x2000, 1);
             Enable(0x1000);
         },
         {{10, 27, (u16)(o | 1)}, {10, 20, (u16)(o | 15)}}},
        {"256 colours",
         [] {
             Tile8(ObjTile(2), Ramp);
             SetObj(0, 20 | 0x2000, 10, 2 | (5 << 12));
             Enable(0x1000);
         },
         {{10, 20, (u16)(o | 1)}, {17, 27, (u16)(o | 64)}, {13, 22, (u16)(o | 20)}}},
        {"16x16 with two-dimensional mapping",
         [] {
             Quadrants2D();
             SetObj(0, 20, 10 | 0x4000, 4);
             Enable(0x1000);
         },
         {{10, 20, (u16)(o | 1)}, {18, 20, (u16)(o | 2)}, {10, 28, (u16)(o | 3)}, {25, 35, (u16)(o | 4)}}},
        {"16x16 with one-dimensional mapping",
         [] {
             Quadrants2D();
             // With one-dimensional mapping the second tile row follows the first directly, as
             // tiles 6 and 7. In two-dimensional mapping it is 32 tiles further on, at 36 and 37.
             // The different fills tell the two apart.
             FillTile4(ObjTile(6), 5);
             FillTile4(ObjTile(7), 6);
             SetObj(0, 20, 10 | 0x4000, 4);
             Enable(0x1040);
         },
         {{10, 20, (u16)(o | 1)}, {18, 20, (u16)(o | 2)}, {10, 28, (u16)(o | 5)}, {25, 35, (u16)(o | 6)}}},
        {"256-colour 16x16, two-dimensional",
         [] {
             // Each 256-colour tile takes two tile numbers, so its right neighbour is 6, and the
             // next row starts at 4 + 32 = 36.
             FillTile8(ObjTile(4), 1);
             FillTile8(ObjTile(6), 2);
             FillTile8(ObjTile(36), 3);
             FillTile8(ObjTile(38), 4);
             SetObj(0, 20 | 0x2000, 10 | 0x4000, 4);
             Enable(0x1000);
         },
         {{10, 20, (u16)(o | 1)}, {18, 20, (u16)(o | 2)}, {10, 28, (u16)(o | 3)}, {25, 35, (u16)(o | 4)}}},
        {"256-colour 16x16, one-dimensional",
         [] {
             FillTile8(ObjTile(4), 1);
             FillTile8(ObjTile(6), 2);
             FillTile8(ObjTile(8), 3);
             FillTile8(ObjTile(10), 4);
             SetObj(0, 20 | 0x2000, 10 | 0x4000, 4);
             Enable(0x1040);
         },
         {{10, 20, (u16)(o | 1)}, {18, 20, (u16)(o | 2)}, {10, 28, (u16)(o | 3)}, {25, 35, (u16)(o | 4)}}},
        {"256-colour tile addresses wrap at the end of video memory",
         [] {
             gPcVram[0x17FE0] = 55;
             gPcVram[0] = 77;
             SetObj(0, 20 | 0x2000, 10, 1023);
             Enable(0x1000);
         },
         {{10, 20, (u16)(o | 55)}, {10, 24, (u16)(o | 77)}}},
        {"tile numbers wrap at 1024",
         [] {
             FillTile4(ObjTile(1023), 1);
             FillTile4(ObjTile(0), 2);
             SetObj(0, 20, 10 | 0x4000, 1023);
             Enable(0x1040);
         },
         {{10, 20, (u16)(o | 1)}, {18, 20, (u16)(o | 2)}}},
        {"a regular entry with bit 9 set is hidden",
         [] {
             Tile4(ObjTile(1), Gradient);
             SetObj(0, 20 | 0x0200, 10, 1);
             Enable(0x1000);
         },
         {{10, 20, kBackdrop}}},
        {"shape 3 is not drawn",
         [] {
             memset(&gPcVram[0x10000], 0x11, 0x8000);
             SetObj(0, 20 | 0xC000, 10, 1);
             Enable(0x1000);
         },
         {{10, 20, kBackdrop}}},
        {"transparent texels leave the column to later entries",
         [] {
             FillTile4(ObjTile(3), 1);
             // 0x10 makes the first pixel transparent and the second index 1. Entry 0 wins where
             // it has a colour, but in column 10 it must leave room for entry 1 (17) instead of
             // claiming the whole box.
             gPcVram[ObjTile(3)] = 0x10;
             SetObj(0, 20, 10, 3 | (2 << 12));
             SolidObj(1, 10, 20, 1, 0);
         },
         {{10, 20, (u16)(o | 17)}, {11, 20, (u16)(o | 33)}}},
    });
}

TEST(Render, SpriteShapesAndSizes)
{
    const int dims[3][4][2] = {
        {{8, 8}, {16, 16}, {32, 32}, {64, 64}},
        {{16, 8}, {32, 8}, {32, 16}, {64, 32}},
        {{8, 16}, {8, 32}, {16, 32}, {32, 64}},
    };
    for (int shape = 0; shape < 3; shape++)
        for (int size = 0; size < 4; size++)
        {
            SCOPED_TRACE(testing::Message() << "shape " << shape << " size " << size);
            ResetVideo();
            // With every sprite tile opaque, only the size of the box decides where the sprite
            // ends, so the corners and their outer neighbours are enough to check it.
            memset(&gPcVram[0x10000], 0x11, 0x8000);
            SetObj(0, (u16)(shape << 14 | 10), (u16)(size << 14 | 20), 0);
            Enable(0x1000);
            Frame f = Render();
            const int w = dims[shape][size][0], h = dims[shape][size][1];
            EXPECT_EQ(f.At(20, 10), kObjColor | 1);
            EXPECT_EQ(f.At(20 + w - 1, 10 + h - 1), kObjColor | 1);
            EXPECT_EQ(f.At(20 + w, 10), kBackdrop);
            EXPECT_EQ(f.At(20, 10 + h), kBackdrop);
            EXPECT_EQ(f.At(19, 10), kBackdrop);
            EXPECT_EQ(f.At(20, 9), kBackdrop);
        }
}

TEST(Render, AffineSprites)
{
    const u16 o = kObjColor;
    CheckCases({
        {"identity matrix",
         [] {
             Quadrants2D();
             SetObjMatrix(1, 0x100, 0, 0, 0x100);
             SetObj(0, 20 | 0x100, 10 | 0x4000 | (1 << 9), 4);
             Enable(0x1000);
         },
         {{10, 20, (u16)(o | 1)}, {18, 20, (u16)(o | 2)}, {10, 28, (u16)(o | 3)}, {25, 35, (u16)(o | 4)}, {26, 20, kBackdrop}}},
        {"bits 12 and 13 choose the matrix, they do not flip",
         [] {
             Quadrants2D();
             SetObjMatrix(24, 0x100, 0, 0, 0x100);
             // 24 << 9 sets bits 12 and 13 of attribute 1, which flip a regular sprite. In an
             // affine one they are the upper bits of the matrix number.
             SetObj(0, 20 | 0x100, 10 | 0x4000 | (24 << 9), 4);
             Enable(0x1000);
         },
         {{10, 20, (u16)(o | 1)}, {25, 35, (u16)(o | 4)}}},
        {"mirrored matrix steps from the box centre",
         [] {
             Quadrants2D();
             // Steps are counted from column 8 of the 16-wide box: the texel is 8 - (c - 8) = 16 -
             // c. Column 0 gives 16, outside the sprite, column 1 gives 15, and column 9 gives 7,
             // the first of the left half.
             SetObjMatrix(0, -0x100, 0, 0, 0x100);
             SetObj(0, 20 | 0x100, 10 | 0x4000, 4);
             Enable(0x1000);
         },
         {{10, 20, kBackdrop}, {11, 20, (u16)(o | 2)}, {18, 20, (u16)(o | 2)}, {19, 20, (u16)(o | 1)}, {25, 20, (u16)(o | 1)}}},
        {"double size centres the sprite in a box twice as large",
         [] {
             Tile4(ObjTile(1), Gradient);
             SetObjMatrix(0, 0x100, 0, 0, 0x100);
             SetObj(0, 20 | 0x300, 10, 1);
             Enable(0x1000);
         },
         {{14, 24, (u16)(o | 1)}, {21, 24, (u16)(o | 8)}, {14, 25, (u16)(o | 15)}, {13, 24, kBackdrop}, {22, 24, kBackdrop}, {14, 23, kBackdrop}, {14, 32, kBackdrop}}},
        {"double size scaled by two fills the box",
         [] {
             Tile4(ObjTile(1), Gradient);
             SetObjMatrix(0, 0x80, 0, 0, 0x80);
             // Half a texel for each pixel doubles the size, and 0x300 marks the sprite as affine
             // with a box of 16 x 16. Without the larger box the enlarged sprite would be cut at 8
             // x 8.
             SetObj(0, 20 | 0x300, 10, 1);
             Enable(0x1000);
         },
         {{10, 20, (u16)(o | 1)}, {11, 20, (u16)(o | 1)}, {12, 20, (u16)(o | 2)}, {25, 20, (u16)(o | 8)}, {10, 21, (u16)(o | 1)}, {10, 22, (u16)(o | 15)}, {25, 35, (u16)(o | 15)}, {26, 20, kBackdrop}}},
    });
}

// Which box pixels of an affine sprite show: each steps through the texture
// from the box centre, and shows where its texel lies inside the sprite.
// Every pixel of boxes of several shapes is checked against that rule, with
// matrices from the identity to the extremes of the parameters.
TEST(Render, AffineSpriteOutlinesFollowTheTexelSteps)
{
    struct Shape
    {
        u16 shape, size;
        bool doubled;
        int w, h;
    };
    const Shape shapes[] = {{0, 3, true, 64, 64}, {1, 1, true, 32, 8}, {2, 1, false, 8, 32}, {0, 1, false, 16, 16}};
    const s16 matrices[][4] = {
        {0x100, 0, 0, 0x100},           {-0x8000, 0x7FFF, -0x8000, -0x8000}, {0x7FFF, -0x8000, 0x7FFF, 0x7FFF},
        {1, -1, -1, 1},                 {0, 0, 0, 0},                        {0, 0x100, -0x100, 0},
        {0x1234, -0x0567, 0x0089, -0x7FFF}, {-0x00C3, 0x0071, -0x01F5, 0x00AA}, {0x0333, 0x0333, -0x0333, 0x0333},
        {3, 0x7FFF, -0x7FFF, 5},
    };
    const int left = 56, top = 16;
    const PcRenderVector chosen = PcRenderVectorInUse();
    for (PcRenderVector vector : {PC_RENDER_PLAIN, PC_RENDER_SSE41, PC_RENDER_AVX2, PC_RENDER_AVX512})
    {
        // False means that the unit cannot be used on this processor. It is then skipped and the
        // test can still pass.
        if (!PcRenderUseVector(vector))
            continue;
        SCOPED_TRACE(PcRenderVectorName(vector));
        for (const Shape &sh : shapes)
            for (const auto &m : matrices)
            {
                SCOPED_TRACE(testing::Message() << sh.w << "x" << sh.h << (sh.doubled ? " double" : "") << " matrix " << m[0]
                                                << " " << m[1] << " " << m[2] << " " << m[3]);
                ResetVideo();
                // All 1024 tiles are opaque and alike, so a pixel's colour depends only on whether
                // its texel lies inside the sprite, not on which texel it is.
                for (int t = 0; t < 1024; t++)
                    FillTile4(ObjTile(t), 1);
                SetObjMatrix(3, m[0], m[1], m[2], m[3]);
                SetObj(0, (u16)(top | 0x100 | (sh.doubled ? 0x200 : 0) | (sh.shape << 14)), (u16)(left | (3 << 9) | (sh.size << 14)), 0);
                Enable(0x1040);
                const Frame f = Render();
                const int boxW = sh.doubled ? sh.w * 2 : sh.w, boxH = sh.doubled ? sh.h * 2 : sh.h;
                int wrong = 0;
                for (int y = top - 1; y <= top + boxH; y++)
                    for (int x = left - 1; x <= left + boxW; x++)
                    {
                        const int dx = x - left - boxW / 2, dy = y - top - boxH / 2;
                        // The sum is formed in full precision and shifted once, which rounds down
                        // for negative values too. With the identity matrix and the doubled 64 x
                        // 64 sprite, column 32 has dx -32 and texel 0, the first one shown.
                        const int tx = ((m[0] * dx + m[1] * dy) >> 8) + sh.w / 2;
                        const int ty = ((m[2] * dx + m[3] * dy) >> 8) + sh.h / 2;
                        const bool inBox = x >= left && x < left + boxW && y >= top && y < top + boxH;
                        const bool shown = inBox && tx >= 0 && tx < sh.w && ty >= 0 && ty < sh.h;
                        const u16 expected = shown ? (u16)(kObjColor | 1) : kBackdrop;
                        // Counts all wrong pixels but describes only the first three, since a bad
                        // matrix step could otherwise report thousands of them.
                        if (f.At(x, y) != expected && ++wrong <= 3)
                            ADD_FAILURE() << "at x " << x << ", line " << y << ": " << f.At(x, y) << " instead of " << expected;
                    }
                EXPECT_EQ(wrong, 0);
            }
    }
    EXPECT_TRUE(PcRenderUseVector(chosen));
}

TEST(Render, SpritesAtTheEdges)
{
    const u16 o = kObjColor;
    CheckCases({
        {"y above 159 starts above the top",
         [] {
             FillTile4(ObjTile(1), 1);
             FillTile4(ObjTile(33), 2);
             SetObj(0, 250 | 0x8000, 10, 1);
             Enable(0x1000);
         },
         {{10, 0, (u16)(o | 1)}, {10, 1, (u16)(o | 1)}, {10, 2, (u16)(o | 2)}, {10, 9, (u16)(o | 2)}, {10, 10, kBackdrop}}},
        {"x 500 starts left of the screen",
         [] {
             Quadrants2D();
             // 500 - 512 = -12, so the last four columns of the 16-wide sprite are seen at x 0 to
             // 3, all from its right half.
             SetObj(0, 20, 500 | 0x4000, 4);
             Enable(0x1000);
         },
         {{0, 20, (u16)(o | 2)}, {3, 20, (u16)(o | 2)}, {4, 20, kBackdrop}}},
        {"x 400 is drawn at -112 in a wide frame",
         [] {
             Tile4(ObjTile(1), Gradient);
             SetObj(0, 20, 400, 1);
             Enable(0x1000);
         },
         {{-112, 20, (u16)(o | 1)}, {-105, 20, (u16)(o | 8)}, {-104, 20, kBackdrop}, {-113, 20, kBackdrop}},
         480},
        {"x 370 is drawn at 370, beyond the right edge",
         [] {
             Tile4(ObjTile(1), Gradient);
             // A column's 9-bit position has one place on the screen, between -136 and 375. Texels
             // 0 to 5 land at 370 to 375; texel 6 would be at 376 and appears at 376 - 512 = -136,
             // as index 7.
             SetObj(0, 20, 370, 1);
             Enable(0x1000);
         },
         {{370, 20, (u16)(o | 1)}, {375, 20, (u16)(o | 6)}, {376, 20, kBackdrop}, {-136, 20, (u16)(o | 7)}, {-135, 20, (u16)(o | 8)}},
         960},
        {"columns past x 375 continue at the left",
         [] {
             memset(&gPcVram[0x10000], 0x11, 0x8000);
             SetObj(0, 20, 370 | 0xC000, 0);
             Enable(0x1000);
         },
         {{370, 20, (u16)(o | 1)}, {375, 20, (u16)(o | 1)}, {376, 20, kBackdrop}, {-136, 20, (u16)(o | 1)}, {-79, 20, (u16)(o | 1)}, {-78, 20, kBackdrop}, {-137, 20, kBackdrop}},
         960},
        {"affine box crossing the right edge of a 240 frame",
         [] {
             memset(&gPcVram[0x10000], 0x11, 0x8000);
             SetObjMatrix(0, 0x100, 0, 0, 0x100);
             SetObj(0, 20 | 0x300, 230 | 0x4000, 0);
             Enable(0x1000);
         },
         {{238, 28, (u16)(o | 1)}, {239, 28, (u16)(o | 1)}, {237, 28, kBackdrop}}},
    });
}

TEST(Render, SpriteMosaicAndBitmapModes)
{
    const u16 o = kObjColor;
    CheckCases({
        {"mosaic blocks of 4 x 2",
         [] {
             Tile4(ObjTile(1), Gradient);
             SetObj(0, 0 | 0x1000, 0, 1);
             SetReg(REG_OFFSET_MOSAIC, 0x1300);
             Enable(0x1000);
         },
         {{1, 0, (u16)(o | 1)}, {3, 0, (u16)(o | 1)}, {4, 0, (u16)(o | 5)}, {5, 1, (u16)(o | 5)}, {0, 2, (u16)(o | 15)}}},
        {"mosaic of an affine sprite snaps box columns",
         [] {
             Tile4(ObjTile(1), Gradient);
             SetObjMatrix(0, 0x100, 0, 0, 0x100);
             SetObj(0, 0 | 0x1300, 0, 1);
             // The sprite sizes are in the high byte: blocks 6 wide, 1 tall. The sprite covers box
             // columns 4 to 11. Column 5 snaps to 0, outside it; columns 6 to 11 snap to 6, texel
             // 2; column 12 stays at 12, outside again.
             SetReg(REG_OFFSET_MOSAIC, 0x0500);
             Enable(0x1000);
         },
         {{5, 4, kBackdrop}, {6, 4, (u16)(o | 3)}, {11, 4, (u16)(o | 3)}, {12, 4, kBackdrop}}},
        {"mosaic register without the sprite's mosaic bit",
         [] {
             Tile4(ObjTile(1), Gradient);
             SetObj(0, 0, 0, 1);
             SetReg(REG_OFFSET_MOSAIC, 0x1300);
             Enable(0x1000);
         },
         {{1, 0, (u16)(o | 2)}, {5, 1, (u16)(o | 15)}}},
        {"bitmap modes skip tiles below 512",
         [] {
             Tile4(ObjTile(1), Gradient);
             Tile4(ObjTile(513), Gradient);
             SetObj(0, 20, 10, 1);
             SetObj(1, 20, 30, 513);
             // In mode 3 the bitmap reaches into the first half of sprite memory, so tile numbers
             // below 512 are not drawn. Tile 513 has the same pattern and must still appear.
             SetReg(REG_OFFSET_DISPCNT, 0x1003);
         },
         {{10, 20, kBackdrop}, {30, 20, (u16)(o | 1)}}},
        {"mode 2 draws tiles below 512",
         [] {
             Tile4(ObjTile(1), Gradient);
             SetObj(0, 20, 10, 1);
             SetReg(REG_OFFSET_DISPCNT, 0x1002);
         },
         {{10, 20, (u16)(o | 1)}}},
    });
}

// --- Priorities ---

TEST(Render, Priorities)
{
    const u16 o = kObjColor;
    CheckCases({
        {"a sprite is in front of a background of its priority",
         [] {
             SolidBg(0, 0, 1);
             SolidObj(0, 10, 10, 1, 1);
         },
         {{10, 10, (u16)(o | 17)}, {9, 10, 1}}},
        {"a background of a lower number is in front of a sprite",
         [] {
             SolidBg(0, 0, 1);
             SolidObj(0, 10, 10, 1, 2);
         },
         {{10, 10, 1}}},
        {"equal priorities: the lower background number is in front",
         [] {
             SolidBg(0, 0, 2);
             SolidBg(1, 1, 2);
         },
         {{0, 0, 1}}},
        {"the lower priority number is in front",
         [] {
             SolidBg(0, 0, 1);
             SolidBg(1, 1, 0);
         },
         {{0, 0, 17}}},
        {"equal priorities: the lower sprite entry is in front",
         [] {
             SolidObj(5, 10, 10, 2, 0);
             SolidObj(2, 10, 10, 1, 0);
         },
         {{10, 10, (u16)(o | 17)}}},
        {"a sprite of a lower priority number wins over a lower entry",
         [] {
             SolidObj(5, 10, 10, 2, 0);
             SolidObj(2, 10, 10, 1, 1);
         },
         {{10, 10, (u16)(o | 33)}}},
        {"a sprite between two backgrounds",
         [] {
             SolidBg(1, 1, 2);
             FillTile4(3 * 32, 0);
             for (int r = 0; r < 8; r++)
                 gPcVram[3 * 32 + r * 4] = 0x11;
             // Tile 3 is opaque in its first two columns. Going right from x 8, BG0 in front shows
             // 33, then from x 10 the sprite at priority 1 shows through, and at x 16, past the
             // sprite, BG1 remains.
             MapEntry(28, 1, 1, 3 | (2 << 12));
             TextBg(0, 28 << 8);
             SolidObj(0, 8, 8, 3, 1);
         },
         {{8, 8, 33}, {9, 8, 33}, {10, 8, (u16)(o | 49)}, {16, 8, 17}}},
    });
}

// --- Windows ---

// BG0 (colour 1) over BG1 (colour 17); outside the windows only BG1 shows,
// inside window 0 only BG0, inside window 1 nothing.
void WindowLayers(u16 windows)
{
    SolidBg(0, 0, 0);
    SolidBg(1, 1, 1);
    // The low byte of WINOUT is for what lies outside, that of WININ for window 0 and its high
    // byte, 0 here, for window 1. The colour therefore names the region: 1 for window 0, 17 for
    // outside, the backdrop for window 1.
    SetReg(REG_OFFSET_WINOUT, 0x02);
    SetReg(REG_OFFSET_WININ, 0x01);
    Enable(windows);
}

TEST(Render, Windows)
{
    const u16 o = kObjColor;
    CheckCases({
        {"window 0 rectangle",
         [] {
             WindowLayers(0x2000);
             // The high byte is the first column inside and the low byte the first one outside, so
             // this covers 10 to 19. The vertical register works the same way for lines.
             SetReg(REG_OFFSET_WIN0H, (10 << 8) | 20);
             SetReg(REG_OFFSET_WIN0V, (5 << 8) | 15);
         },
         {{10, 5, 1}, {19, 14, 1}, {20, 5, 17}, {9, 5, 17}, {10, 15, 17}, {10, 4, 17}}},
        {"left beyond right covers up to the right edge only",
         [] {
             WindowLayers(0x2000);
             // Horizontally a left edge beyond the right one does not wrap: only 200 to 239 are
             // inside. The case "top beyond bottom wraps" shows that lines behave differently,
             // with 150-159 and 0-9 both inside.
             SetReg(REG_OFFSET_WIN0H, (200 << 8) | 16);
             SetReg(REG_OFFSET_WIN0V, 160);
         },
         {{200, 0, 1}, {239, 159, 1}, {199, 0, 17}, {0, 0, 17}, {15, 0, 17}}},
        {"right beyond 240 ends at 240",
         [] {
             WindowLayers(0x2000);
             SetReg(REG_OFFSET_WIN0H, (100 << 8) | 250);
             SetReg(REG_OFFSET_WIN0V, 160);
         },
         {{100, 0, 1}, {239, 0, 1}, {99, 0, 17}}},
        {"left beyond 240 covers the whole line",
         [] {
             WindowLayers(0x2000);
             SetReg(REG_OFFSET_WIN0H, (250 << 8) | 10);
             SetReg(REG_OFFSET_WIN0V, 160);
         },
         {{0, 0, 1}, {120, 50, 1}, {239, 159, 1}}},
        {"top beyond bottom wraps",
         [] {
             WindowLayers(0x2000);
             SetReg(REG_OFFSET_WIN0H, 240);
             SetReg(REG_OFFSET_WIN0V, (150 << 8) | 10);
         },
         {{0, 5, 1}, {0, 9, 1}, {0, 10, 17}, {0, 149, 17}, {0, 150, 1}, {0, 159, 1}}},
        {"bottom beyond 160 reaches the last line",
         [] {
             WindowLayers(0x2000);
             SetReg(REG_OFFSET_WIN0H, 240);
             SetReg(REG_OFFSET_WIN0V, (100 << 8) | 200);
         },
         {{0, 99, 17}, {0, 100, 1}, {0, 159, 1}}},
        {"window 0 takes precedence over window 1",
         [] {
             WindowLayers(0x6000);
             SetReg(REG_OFFSET_WIN0H, (50 << 8) | 150);
             SetReg(REG_OFFSET_WIN0V, 160);
             SetReg(REG_OFFSET_WIN1H, 100);
             SetReg(REG_OFFSET_WIN1V, 160);
         },
         {{20, 0, kBackdrop}, {60, 0, 1}, {120, 0, 1}, {200, 0, 17}}},
        {"window 1 alone",
         [] {
             WindowLayers(0x4000);
             SetReg(REG_OFFSET_WININ, 0x0100);
             // Window 0 has a full-screen rectangle but its enable bit is clear. If it were
             // honoured, it would hide BG0 and BG1 everywhere, as its half of WININ is 0.
             SetReg(REG_OFFSET_WIN0H, 240);
             SetReg(REG_OFFSET_WIN0V, 160);
             SetReg(REG_OFFSET_WIN1H, (30 << 8) | 40);
             SetReg(REG_OFFSET_WIN1V, (30 << 8) | 40);
         },
         {{30, 30, 1}, {39, 39, 1}, {0, 0, 17}, {30, 29, 17}, {40, 30, 17}}},
        {"the sprite window is made by window-mode sprites",
         [] {
             WindowLayers(0x8000);
             SetReg(REG_OFFSET_WINOUT, 0x0102);
             // 0x0800 makes this a window sprite: its opaque pixels mark the region and are not
             // drawn themselves. Colour 1 comes from BG0, which the high byte of WINOUT allows
             // there.
             SolidObj(0, 50, 50, 3, 0, 0x0800);
         },
         {{50, 50, 1}, {57, 57, 1}, {58, 50, 17}, {50, 58, 17}}},
        {"window 1 takes precedence over the sprite window",
         [] {
             WindowLayers(0xC000);
             SetReg(REG_OFFSET_WINOUT, 0x0102);
             SolidObj(0, 50, 50, 3, 0, 0x0800);
             SetReg(REG_OFFSET_WIN1H, (50 << 8) | 55);
             SetReg(REG_OFFSET_WIN1V, 160);
         },
         {{50, 50, kBackdrop}, {54, 50, kBackdrop}, {55, 50, 1}}},
        {"a window without the sprite bit hides sprites",
         [] {
             WindowLayers(0x2000);
             SetReg(REG_OFFSET_WINOUT, 0x12);
             SetReg(REG_OFFSET_WIN0H, (0 << 8) | 50);
             SetReg(REG_OFFSET_WIN0V, 160);
             SolidObj(0, 10, 5, 2, 0);
             SolidObj(1, 100, 5, 2, 0);
         },
         {{10, 5, 1}, {100, 5, (u16)(o | 33)}}},
        {"beyond the picture: a window from x 0 reaches the left side",
         [] {
             WindowLayers(0x2000);
             // Window 0 now shows nothing, so the backdrop marks it. Because it starts at x 0, the
             // columns left of the picture count as inside as well, while those on the right side
             // stay outside.
             SetReg(REG_OFFSET_WININ, 0x00);
             SetReg(REG_OFFSET_WIN0H, 50);
             SetReg(REG_OFFSET_WIN0V, 160);
         },
         {{-96, 0, kBackdrop}, {-1, 0, kBackdrop}, {49, 0, kBackdrop}, {50, 0, 17}, {335, 0, 17}},
         432},
        {"beyond the picture: a window up to 240 reaches the right side",
         [] {
             WindowLayers(0x2000);
             SetReg(REG_OFFSET_WININ, 0x00);
             SetReg(REG_OFFSET_WIN0H, (200 << 8) | 240);
             SetReg(REG_OFFSET_WIN0V, 160);
         },
         {{300, 0, kBackdrop}, {335, 0, kBackdrop}, {199, 0, 17}, {-96, 0, 17}},
         432},
        {"beyond the picture: an inner window leaves the sides outside",
         [] {
             WindowLayers(0x2000);
             SetReg(REG_OFFSET_WININ, 0x00);
             SetReg(REG_OFFSET_WIN0H, (10 << 8) | 100);
             SetReg(REG_OFFSET_WIN0V, 160);
         },
         {{-50, 0, 17}, {300, 0, 17}, {10, 0, kBackdrop}},
         432},
    });
}

// --- Colour effects ---

constexpr u16 kTop = Rgb(20, 10, 4);
constexpr u16 kUnder = Rgb(4, 30, 16);

// BG0 shows kTop over BG1 with kUnder.
void EffectLayers()
{
    SolidBg(0, 0, 0);
    SolidBg(1, 1, 1);
    // The solid layers show entries 1 and 17. Recolouring those two gives uneven channel values,
    // so that rounding and saturation can be told apart.
    SetColor(1, kTop);
    SetColor(17, kUnder);
}

void SetBlend(u16 bldcnt, int eva, int evb, int evy)
{
    // Bits 0-5 choose the first targets, bits 6-7 the effect (1 alpha, 2 brighten, 3 darken) and
    // bits 8-13 the second targets. In each group BG0 to BG3 come first, then sprites, then the
    // backdrop.
    SetReg(REG_OFFSET_BLDCNT, bldcnt);
    SetReg(REG_OFFSET_BLDALPHA, (u16)(eva | (evb << 8)));
    SetReg(REG_OFFSET_BLDY, (u16)evy);
}

// A semi-transparent sprite of colour kTop at (10, 10).
void SemiSprite()
{
    SolidObj(0, 10, 10, 0, 0, 0x0400);
    // Entry 257 is index 1 in sprite bank 0. The colour has to be set after ResetVideo, which
    // loads the test palette again.
    SetColor(257, kTop);
}

TEST(Render, ColorEffects)
{
    CheckCases({
        {"alpha 8/16 + 8/16",
         [] {
             EffectLayers();
             // Half of each: (20 + 4) / 2 = 12, (10 + 30) / 2 = 20, (4 + 16) / 2 = 10. With full
             // weights in the next case green would be 40 and stops at 31.
             SetBlend(0x0201 | (1 << 6), 8, 8, 0);
         },
         {{0, 0, Rgb(12, 20, 10)}, {239, 159, Rgb(12, 20, 10)}}},
        {"alpha saturates at 31",
         [] {
             EffectLayers();
             SetBlend(0x0201 | (1 << 6), 16, 16, 0);
         },
         {{0, 0, Rgb(24, 31, 20)}}},
        {"alpha coefficients above 16 count as 16",
         [] {
             EffectLayers();
             SetBlend(0x0201 | (1 << 6), 31, 31, 0);
         },
         {{0, 0, Rgb(24, 31, 20)}}},
        {"alpha needs the top layer as a first target",
         [] {
             EffectLayers();
             SetBlend(0x0202 | (1 << 6), 8, 8, 0);
         },
         {{0, 0, kTop}}},
        {"alpha needs the layer below as a second target",
         [] {
             EffectLayers();
             SetBlend(0x0401 | (1 << 6), 8, 8, 0);
         },
         {{0, 0, kTop}}},
        {"alpha with the backdrop below",
         [] {
             EffectLayers();
             SetReg(REG_OFFSET_DISPCNT, 0x0100);
             // With BG1 gone the backdrop, Rgb(0, 0, 31), is the second target. Blue is (4 x 8 +
             // 31 x 8) / 16 = 17.5, cut to 17.
             SetBlend(0x2001 | (1 << 6), 8, 8, 0);
         },
         {{0, 0, Rgb(10, 5, 17)}}},
        {"brighten",
         [] {
             EffectLayers();
             // Each part moves half of the way to 31, with the fraction cut: 20 + 5 = 25, 10 + 10
             // = 20, 4 + 13 = 17. Darkening by the same weight takes half away: 10, 5 and 2.
             SetBlend(0x0001 | (2 << 6), 0, 0, 8);
         },
         {{0, 0, Rgb(25, 20, 17)}}},
        {"darken",
         [] {
             EffectLayers();
             SetBlend(0x0001 | (3 << 6), 0, 0, 8);
         },
         {{0, 0, Rgb(10, 5, 2)}}},
        {"brighten with EVY above 16 is white",
         [] {
             EffectLayers();
             SetBlend(0x0001 | (2 << 6), 0, 0, 20);
         },
         {{0, 0, 0x7FFF}}},
        {"darken with EVY above 16 is black",
         [] {
             EffectLayers();
             SetBlend(0x0001 | (3 << 6), 0, 0, 20);
         },
         {{0, 0, 0x0000}}},
        {"brighten needs the top layer as a first target",
         [] {
             EffectLayers();
             SetBlend(0x0002 | (2 << 6), 0, 0, 8);
         },
         {{0, 0, kTop}}},
        {"brighten the backdrop",
         [] { SetBlend(0x0020 | (2 << 6), 0, 0, 8); },
         {{0, 0, Rgb(15, 15, 31)}}},
        {"a window without the effect bit keeps the colours",
         [] {
             EffectLayers();
             SetBlend(0x0001 | (2 << 6), 0, 0, 8);
             SetReg(REG_OFFSET_WININ, 0x03);
             // Bit 5 of a window byte allows colour effects. It is set outside the window and
             // missing inside, so the brightening starts at x 120.
             SetReg(REG_OFFSET_WINOUT, 0x23);
             SetReg(REG_OFFSET_WIN0H, 120);
             SetReg(REG_OFFSET_WIN0V, 160);
             Enable(0x2000);
         },
         {{0, 0, kTop}, {119, 0, kTop}, {120, 0, Rgb(25, 20, 17)}}},
        {"a semi-transparent sprite blends without an effect selected",
         [] {
             EffectLayers();
             SetReg(REG_OFFSET_DISPCNT, 0x1200);
             SemiSprite();
             // No effect is selected and sprites are not listed as first targets. The sprite's own
             // semi-transparent mode is enough, provided the layer below it is a second target.
             SetBlend(0x0200, 8, 8, 0);
         },
         {{10, 10, Rgb(12, 20, 10)}, {18, 10, kUnder}}},
        {"a semi-transparent sprite blends where the window forbids effects",
         [] {
             EffectLayers();
             SetReg(REG_OFFSET_DISPCNT, 0x3200);
             SemiSprite();
             SetBlend(0x0200 | (2 << 6), 8, 8, 16);
             SetReg(REG_OFFSET_WINOUT, 0x12);
         },
         {{10, 10, Rgb(12, 20, 10)}, {18, 10, kUnder}}},
        {"a semi-transparent sprite blends with the layer right below it",
         [] {
             EffectLayers();
             SolidObj(0, 10, 10, 0, 0, 0x0400);
             SetColor(257, Rgb(8, 8, 8));
             // Both BG0 and BG1 are second targets, but only BG0, directly below, takes part: (8 +
             // 20) / 2 = 14. BG1 would have given a different colour.
             SetBlend(0x0300, 8, 8, 0);
         },
         {{10, 10, Rgb(14, 9, 6)}, {18, 10, kTop}}},
        {"a semi-transparent sprite over a non-target takes the selected effect",
         [] {
             EffectLayers();
             SetReg(REG_OFFSET_DISPCNT, 0x1200);
             SemiSprite();
             // BG1 is no second target here, so the sprite cannot blend. It is a first target, and
             // the brightening selected for the frame applies to it instead.
             SetBlend(0x0010 | (2 << 6), 8, 8, 8);
         },
         {{10, 10, Rgb(25, 20, 17)}, {18, 10, kUnder}}},
        {"a regular sprite as first target",
         [] {
             EffectLayers();
             SetReg(REG_OFFSET_DISPCNT, 0x1200);
             SolidObj(0, 10, 10, 0, 0);
             SetColor(257, kTop);
             SetBlend(0x0210 | (1 << 6), 8, 8, 0);
         },
         {{10, 10, Rgb(12, 20, 10)}, {18, 10, kUnder}}},
        {"a regular sprite is no first target without its bit",
         [] {
             EffectLayers();
             SetReg(REG_OFFSET_DISPCNT, 0x1200);
             SolidObj(0, 10, 10, 0, 0);
             SetColor(257, kTop);
             SetBlend(0x0202 | (1 << 6), 8, 8, 0);
         },
         {{10, 10, kTop}}},
    });
}

// --- Changes between lines ---

bool ScrollAfterLine79(int line)
{
    if (line == 79)
        SetReg(REG_OFFSET_BG0HOFS, 8);
    return false;
}

TEST(Render, HookAfterEachLine)
{
    ResetVideo();
    MarkedCentre();
    sHookCalls = 0;
    Frame f = Render(240, 0x0E, RecordHook);
    ASSERT_EQ(sHookCalls, 160);
    for (int i = 0; i < 160; i++)
    {
        EXPECT_EQ(sHookLines[i], i);
        // The line counter register must already hold the finished line's number when the hook is
        // called, since hooks may read it.
        EXPECT_EQ(sHookVcount[i], i);
    }
}

TEST(Render, ScrollWrittenByTheHookMovesOnlyLaterLines)
{
    ResetVideo();
    SolidBg(0, 0, 0);
    // Column 1 gets bank 1 and so stands out as colour 17. Scrolling by 8 moves it from x 8 to x
    // 0, and column 2, back in bank 0, takes its old place.
    for (int row = 0; row < 32; row++)
        MapEntry(31, 1, row, 2 | (1 << 12));
    Frame f = Render(240, 0x0E, ScrollAfterLine79);
    for (int y = 0; y < 160; y++)
    {
        EXPECT_EQ(f.At(0, y), y < 80 ? 1 : 17) << "line " << y;
        EXPECT_EQ(f.At(8, y), y < 80 ? 17 : 1) << "line " << y;
    }
}

bool RecolorAfterLine49(int line)
{
    if (line == 49)
    {
        SetColor(0, 0x001F);
        SetColor(1, 0x03E0);
    }
    // Palette memory has been changed, so the hook reports it. It does so after every line, which
    // is allowed to be more often than anything really changes.
    return true;
}

TEST(Render, PaletteWrittenByTheHookChangesLaterLines)
{
    ResetVideo();
    FillTile4(2 * 32, 1);
    MapEntry(31, 0, 0, 2);
    MapEntry(31, 0, 7, 2);
    TextBg(0);
    Frame f = Render(240, 0x0E, RecolorAfterLine49);
    EXPECT_EQ(f.At(0, 0), 1);
    EXPECT_EQ(f.At(8, 0), kBackdrop);
    EXPECT_EQ(f.At(0, 56), 0x03E0);
    EXPECT_EQ(f.At(8, 56), 0x001F);
    EXPECT_EQ(f.At(8, 49), kBackdrop);
    EXPECT_EQ(f.At(8, 50), 0x001F);
}

bool MoveAffineXAfterLine2(int line)
{
    if (line == 2)
        SetReg32(REG_OFFSET_BG2X, 3 << 8);
    return false;
}

bool MoveAffineYAfterLine3(int line)
{
    if (line == 3)
        SetReg32(REG_OFFSET_BG2Y, 1 << 8);
    return false;
}

TEST(Render, AffineRegisterWrittenMidFrameRestartsTheLatch)
{
    ResetVideo();
    AffineBg2();
    Frame f = Render(240, 0x0E, MoveAffineXAfterLine2);
    EXPECT_EQ(f.At(0, 0), 1);
    EXPECT_EQ(f.At(0, 2), 17);
    EXPECT_EQ(f.At(0, 3), 28);
    EXPECT_EQ(f.At(0, 4), 36);

    // The vertical latch restarts at row 1 and steps on from there.
    ResetVideo();
    AffineBg2();
    f = Render(240, 0x0E, MoveAffineYAfterLine3);
    EXPECT_EQ(f.At(0, 3), 25);
    EXPECT_EQ(f.At(0, 4), 9);
    EXPECT_EQ(f.At(0, 5), 17);

    // The next frame starts again from the registers.
    f = Render();
    EXPECT_EQ(f.At(0, 0), 9);
    EXPECT_EQ(f.At(0, 6), 57);
}

bool MoveSpriteAfterLine21(int line)
{
    if (line == 21)
    {
        gPcOam[0] = 22;   // sprite 0 moves to y 22, x 30
        gPcOam[2] = 30;
    }
    return true;
}

TEST(Render, SpriteAttributesWrittenMidFrame)
{
    ResetVideo();
    Tile4(ObjTile(1), Gradient);
    SetObj(0, 20, 10, 1);
    Enable(0x1000);
    Frame f = Render(240, 0x0E, MoveSpriteAfterLine21);
    EXPECT_EQ(f.At(10, 21), kObjColor | 15);
    EXPECT_EQ(f.At(10, 22), kBackdrop);
    EXPECT_EQ(f.At(30, 22), kObjColor | 1);
    EXPECT_EQ(f.At(30, 29), kObjColor | 15);
    EXPECT_EQ(f.At(30, 30), kBackdrop);
}

// --- Sprite tile rows and vector units ---------------------------------------

// Sprites on, and sprite tiles 1-8 each of one colour, k + 1 for tile k.
void NumberedObjTiles()
{
    for (int k = 1; k <= 8; k++)
        FillTile4(ObjTile(k), k + 1);
    Enable(0x1000);
}

TEST(Render, SpriteTileRows)
{
    const u16 o = kObjColor;
    CheckCases({
        {"a wholly transparent tile row shows what is behind",
         [] {
             SolidBg(0, 0, 1);
             NumberedObjTiles();
             memset(&gPcVram[ObjTile(1) + 3 * 4], 0, 4);   // row 3 of the first tile
             SetObj(0, 20 | 0x4000, 10, 1);                // 16 x 8, tiles 1 and 2
         },
         {{10, 23, 1}, {17, 23, 1}, {18, 23, (u16)(o | 3)}, {10, 22, (u16)(o | 2)}, {17, 24, (u16)(o | 2)}}},
        {"two wholly transparent tile rows side by side in a wide sprite",
         [] {
             SolidBg(0, 0, 1);
             NumberedObjTiles();
             memset(&gPcVram[ObjTile(3)], 0, 4);   // row 0 of box tiles 2 and 3
             memset(&gPcVram[ObjTile(4)], 0, 4);
             SetObj(0, 20 | 0x4000, 10 | 0xC000, 1);   // 64 x 32 at x 10-73
         },
         {{25, 20, (u16)(o | 3)}, {26, 20, 1}, {41, 20, 1}, {42, 20, (u16)(o | 6)}, {73, 20, (u16)(o | 9)}, {26, 21, (u16)(o | 4)}}},
        {"a wholly transparent 256-colour tile row",
         [] {
             SolidBg(0, 0, 1);
             FillTile8(ObjTile(2), 7);
             FillTile8(ObjTile(4), 9);
             memset(&gPcVram[ObjTile(4) + 5 * 8], 0, 8);
             Enable(0x1000);
             SetObj(0, 20 | 0x6000, 10, 2);   // 16 x 8 in 256 colours: tiles 2-3 and 4-5
         },
         {{10, 25, (u16)(o | 7)}, {17, 25, (u16)(o | 7)}, {18, 25, 1}, {25, 25, 1}, {18, 24, (u16)(o | 9)}}},
        {"a sprite crossing the left and the right edge of a narrow frame",
         [] {
             // Width 40 shows screen x 100-139; the sprite covers 90-153.
             NumberedObjTiles();
             // Screen x 100 is column 10 of the sprite, in its second tile, which holds index 3. x
             // 139 is column 49, in tile 6 of the row, counted from 0, which holds index 8.
             SetObj(0, 20 | 0x4000, 90 | 0xC000, 1);   // 64 x 32
         },
         {{100, 20, (u16)(o | 3)}, {101, 27, (u16)(o | 3)}, {105, 20, (u16)(o | 3)}, {106, 20, (u16)(o | 4)}, {139, 20, (u16)(o | 8)}},
         40},
        {"an affine sprite crossing the left and the right edge of a narrow frame",
         [] {
             NumberedObjTiles();
             SetObjMatrix(0, 0x100, 0, 0, 0x100);
             SetObj(0, 20 | 0x4100, 90 | 0xC000, 1);
         },
         {{100, 20, (u16)(o | 3)}, {105, 20, (u16)(o | 3)}, {106, 20, (u16)(o | 4)}, {139, 27, (u16)(o | 8)}},
         40},
        {"a sprite span split by the edges of window 0",
         [] {
             // Window 0 (x 20-59) shows BG0 only; outside, sprites are in front.
             SolidBg(0, 0, 1);
             NumberedObjTiles();
             SetObj(0, 20 | 0x4000, 10 | 0x4000, 1);   // 32 x 8 at x 10-41
             SetObj(1, 20 | 0x4000, 50, 5);            // 16 x 8 at x 50-65
             SetReg(REG_OFFSET_WIN0H, (20 << 8) | 60);
             SetReg(REG_OFFSET_WIN0V, 160);
             SetReg(REG_OFFSET_WININ, 0x01);
             // Outside the window BG0 and sprites are allowed. Both sprites reach over an edge of
             // the window, so each span has to be cut: the first at x 20, the second at x 60.
             SetReg(REG_OFFSET_WINOUT, 0x11);
             Enable(0x2000);
         },
         {{17, 20, (u16)(o | 2)}, {19, 20, (u16)(o | 3)}, {20, 20, 1}, {41, 20, 1}, {59, 20, 1}, {60, 20, (u16)(o | 7)}, {65, 20, (u16)(o | 7)}, {66, 20, 1}}},
    });
}

// Frames of different widths one after another: where each sprite lands is
// worked out again for every width, not kept from the last frame.
TEST(Render, SpritesFollowTheFrameWidth)
{
    const u16 o = kObjColor;
    ResetVideo();
    NumberedObjTiles();
    SetObj(0, 20, 10, 1);    // x 10: beyond a 40-wide frame (x 100-139)
    SetObj(1, 20, 120, 2);   // x 120: in every frame
    SetObj(2, 20, 508, 3);   // x -4: columns 4-7 at 240, all of it wider
    // The widths go down and up again on purpose, so that positions or visibility kept from a
    // wider or narrower frame would be found out.
    for (int width : {40, 240, 40, 432, 240})
    {
        SCOPED_TRACE(testing::Message() << "width " << width);
        const Frame f = Render(width);
        EXPECT_EQ(f.At(120, 20), (u16)(o | 3));
        EXPECT_EQ(f.At(127, 20), (u16)(o | 3));
        if (width >= 240)
        {
            EXPECT_EQ(f.At(10, 20), (u16)(o | 2));
            EXPECT_EQ(f.At(0, 20), (u16)(o | 4));
            EXPECT_EQ(f.At(3, 20), (u16)(o | 4));
            EXPECT_EQ(f.At(4, 20), kBackdrop);
        }
        if (width == 432)
        {
            EXPECT_EQ(f.At(-4, 27), (u16)(o | 4));
        }
    }
}

// A random display state: every register the renderer reads, video memory
// with empty, striped and random tiles, and sprites of every kind.
u32 sRandom;

u32 NextRandom()
{
    sRandom = sRandom * 1103515245u + 12345u;
    // The lowest bits of such a generator repeat after very few steps, so eight of them are
    // dropped, which leaves 24 usable bits. The same seed gives the same sequence, which lets two
    // units be given an identical state.
    return sRandom >> 8;
}

void RandomState(u32 seed)
{
    ResetVideo();
    sRandom = seed;
    for (u8 &b : gPcPltt)
        b = (u8)NextRandom();
    for (u32 a = 0; a < PC_VRAM_SIZE; a += 32)
    {
        const u32 kind = NextRandom() % 4;
        // A quarter of the tiles is empty and a quarter striped. The stripes clear bytes with bit
        // 2 set: every other row of a 16-colour tile, or the right half of every row in 256
        // colours. This reaches shortcuts for transparent rows and for mixed ones.
        for (u32 b = 0; b < 32; b++)
            gPcVram[a + b] = kind == 0 ? 0 : kind == 1 && (b & 4) ? 0
                                                                  : (u8)NextRandom();
    }
    for (auto &map : gPcVramWide)
        for (u8 &b : map)
            b = (u8)NextRandom();
    for (u8 &b : gPcOam)
        b = (u8)NextRandom();
    for (int i = 0; i < 128; i++)
    {
        u8 &attr0Hi = gPcOam[i * 8 + 1];
        if (NextRandom() % 2)
            attr0Hi &= (u8)~0x13;   // regular, no mosaic
    }
    const u16 mode = (u16)(NextRandom() % 3);
    // The mask clears forced blank, which would make the whole frame white, along with the mode
    // and bitmap page bits. The mode is then one of 0 to 2, and the layers, windows and tile
    // mapping stay random.
    SetReg(REG_OFFSET_DISPCNT, (u16)((NextRandom() & 0xFF40) | mode));
    for (u32 off = REG_OFFSET_BG0CNT; off < REG_OFFSET_BG0CNT + 0x48; off += 2)
        SetReg(off, (u16)NextRandom());
    for (int k = 0; k < 2; k++)
    {
        // Below 0x20000 the starting point is within 512 pixels of the map's origin. A fully
        // random one would lie outside the map almost every time, and the affine layers would stay
        // empty.
        SetReg32(REG_OFFSET_BG2X + 0x10 * k, NextRandom() % 0x20000);
        SetReg32(REG_OFFSET_BG2Y + 0x10 * k, NextRandom() % 0x20000);
    }
    // Half of the states have blocks of one pixel, since a random value nearly always turns mosaic
    // on for some layer or sprite that asks for it.
    if (NextRandom() % 2)
        SetReg(REG_OFFSET_MOSAIC, 0);
    gPcBgWide = (u8)(NextRandom() % 16);
    // Every colour effect, with weights up to beyond 16.
    SetReg(REG_OFFSET_BLDCNT, (u16)NextRandom());
    SetReg(REG_OFFSET_BLDALPHA, (u16)NextRandom());
    SetReg(REG_OFFSET_BLDY, (u16)NextRandom());
}

bool ScrollEveryLine(int line)
{
    SetReg(REG_OFFSET_BG1HOFS, (u16)(line * 3));
    return false;
}

// Besides the scroll, rewrites sprite entries on some lines and palette
// entries on others, so that decoded entries and colours change mid-frame.
bool ChangeSpritesAndColors(int line)
{
    // Only the register write is wanted here; the false it returns is dropped, because this hook
    // reports a memory change after every line.
    ScrollEveryLine(line);
    if (line % 7 == 3)
    {
        gPcOam[(line % 128) * 8 + 2] ^= 0x55;         // x
        gPcOam[((line * 5) % 128) * 8] ^= 0x21;       // y
        // Toggles bit 8 of attribute 0, so bit 9 changes its meaning as well: it hides a regular
        // sprite but doubles the box of an affine one.
        gPcOam[((line * 3) % 128) * 8 + 1] ^= 0x01;   // affine on or off
    }
    if (line % 11 == 5)
        gPcPltt[(line * 13) % PC_PLTT_SIZE] ^= 0x5A;
    if (line == 80)
        SetReg(REG_OFFSET_DISPCNT, (u16)(PcIoRead16(REG_OFFSET_DISPCNT) ^ 0x0040));   // 1D or 2D tiles
    return true;
}

TEST(Render, VectorUnitsDrawAsThePlainLoopsWhenSpritesChangeMidFrame)
{
    const PcRenderVector chosen = PcRenderVectorInUse();
    for (PcRenderVector vector : {PC_RENDER_SSE41, PC_RENDER_AVX2, PC_RENDER_AVX512})
    {
        if (!PcRenderUseVector(vector))
            continue;
        SCOPED_TRACE(PcRenderVectorName(vector));
        for (u32 seed = 100; seed <= 130; seed++)
            for (int width : {37, 240, 432})
            {
                SCOPED_TRACE(testing::Message() << "seed " << seed << " width " << width);
                RandomState(seed);
                Enable(0x1000);
                ASSERT_TRUE(PcRenderUseVector(PC_RENDER_PLAIN));
                const Frame plain = Render(width, 0x0E, ChangeSpritesAndColors);
                // The state is built again from the same seed, because the hook rewrote sprites,
                // palette and registers during the first frame. Without this the second frame
                // would start from different data.
                RandomState(seed);
                Enable(0x1000);
                ASSERT_TRUE(PcRenderUseVector(vector));
                const Frame wide = Render(width, 0x0E, ChangeSpritesAndColors);
                ASSERT_EQ(plain.pixels, wide.pixels);
            }
    }
    EXPECT_TRUE(PcRenderUseVector(chosen));
}

TEST(Render, VectorUnitsDrawAsThePlainLoops)
{
    const PcRenderVector chosen = PcRenderVectorInUse();
    for (PcRenderVector vector : {PC_RENDER_SSE41, PC_RENDER_AVX2, PC_RENDER_AVX512})
    {
        if (!PcRenderUseVector(vector))
            continue;
        SCOPED_TRACE(PcRenderVectorName(vector));
        // Width 240 is the plain picture, 433 leaves an odd number of columns at the end of a
        // vector step, and 1024 is the widest that is drawn.
        for (u32 seed = 1; seed <= 60; seed++)
            for (int width : {240, 433, 1024})
            {
                SCOPED_TRACE(testing::Message() << "seed " << seed << " width " << width);
                RandomState(seed);
                ASSERT_TRUE(PcRenderUseVector(PC_RENDER_PLAIN));
                const Frame plain = Render(width, 0x0E, ScrollEveryLine);
                RandomState(seed);
                ASSERT_TRUE(PcRenderUseVector(vector));
                const Frame wide = Render(width, 0x0E, ScrollEveryLine);
                ASSERT_EQ(plain.pixels, wide.pixels);
            }
    }
    EXPECT_TRUE(PcRenderUseVector(chosen));
}

// --- Vector units against the plain loops ---

// Makes a state with setUp and draws it with the plain loops, then makes it
// again for each vector unit the processor has: every one must give the
// same pixels. The unit in use before is chosen again.
void ExpectUnitsDrawAsPlain(const std::function<void()> &setUp, int width, int wideMask = 0x0E, PcLineHook hook = nullptr)
{
    const PcRenderVector chosen = PcRenderVectorInUse();
    setUp();
    ASSERT_TRUE(PcRenderUseVector(PC_RENDER_PLAIN));
    const Frame plain = Render(width, wideMask, hook);
    for (PcRenderVector vector : {PC_RENDER_SSE41, PC_RENDER_AVX2, PC_RENDER_AVX512})
    {
        if (!PcRenderUseVector(vector))
            continue;
        SCOPED_TRACE(PcRenderVectorName(vector));
        // setUp must give the same state every time it is called, since it runs once for the plain
        // loops and once more for each unit. A hook may have changed anything in between.
        setUp();
        EXPECT_EQ(plain.pixels, Render(width, wideMask, hook).pixels);
    }
    EXPECT_TRUE(PcRenderUseVector(chosen));
}

// Besides the scroll, rewrites on some lines one of the registers that say
// how a line is composed (priorities, mosaic, colour effect, windows and
// which are on), not said: those are read afresh for every line.
bool ChangeCompositionRegisters(int line)
{
    ScrollEveryLine(line);
    // Mixes the line number into 16 bits that differ from line to line but are the same for every
    // unit drawing the frame.
    const u16 value = (u16)(line * 0x9E37 + 0x5A5A);
    switch (line % 9)
    {
    case 1:
        // Replaces the two priority bits and keeps character base, screen base and size, so the
        // layers change places without showing other tiles.
        SetReg(REG_OFFSET_BG0CNT + 2 * (line % 4), (u16)((PcIoRead16(REG_OFFSET_BG0CNT + 2 * (line % 4)) & ~3) | (value & 3)));
        break;
    case 3:
        SetReg(REG_OFFSET_MOSAIC, value);
        break;
    case 4:
        SetReg(REG_OFFSET_BLDCNT, (u16)(value & ~0x80));   // none or alpha blending
        break;
    case 6:
        SetReg(line % 2 ? REG_OFFSET_WININ : REG_OFFSET_WINOUT, value);
        break;
    case 7:
        SetReg(line % 2 ? REG_OFFSET_WIN0H : REG_OFFSET_WIN1H, value);
        break;
    case 8:
        // Replaces the three window enable bits alone. Mode, layers and tile mapping stay as the
        // setup chose them.
        SetReg(REG_OFFSET_DISPCNT, (u16)((PcIoRead16(REG_OFFSET_DISPCNT) & 0x1FFF) | (value & 0xE000)));
        break;
    }
    return false;
}

TEST(Render, VectorUnitsDrawAsThePlainLoopsWhenCompositionRegistersChangeMidFrame)
{
    for (u32 seed = 200; seed <= 230; seed++)
        for (int width : {240, 432})
        {
            SCOPED_TRACE(testing::Message() << "seed " << seed << " width " << width);
            // Text layers alone and no brightness change: the lines the
            // units' text line composers draw.
            ExpectUnitsDrawAsPlain(
                [seed] {
                    RandomState(seed);
                    // Clears the mode bits to get four text layers. Clearing bit 7 of the blend
                    // control below leaves no effect or alpha blending, and the hook keeps to the
                    // same limit when it rewrites that register.
                    SetReg(REG_OFFSET_DISPCNT, (u16)(PcIoRead16(REG_OFFSET_DISPCNT) & ~7));
                    SetReg(REG_OFFSET_BLDCNT, (u16)(PcIoRead16(REG_OFFSET_BLDCNT) & ~0x80));
                },
                width, 0x0E, ChangeCompositionRegisters);
        }
}

// --- AVX-512 output ---

// Every palette entry on screen, each its own colour: a mode 4 bitmap shows
// background entries 1-255, 256-colour sprites over it entries 257-511,
// half of them semi-transparent. The output loops look colours up in
// 64-entry groups and 32 columns at a time, so this crosses every group
// boundary and ends lines inside a step.
void EveryPaletteEntry()
{
    ResetVideo();
    for (int e = 0; e < 512; e++)
        SetColor(e, (u16)((e * 61 + 5) & 0x7FFF));
    for (int y = 0; y < 160; y++)
        for (int x = 0; x < 240; x++)
            gPcVram[y * 240 + x] = (u8)(x + 7 * y);
    for (u32 b = 0; b < 64 * 64; b++)
        gPcVram[0x14000 + b] = (u8)(b * 7 + 1);
    for (int i = 0; i < 8; i++)
        SetObj(i, (u16)((i / 4) * 80 | 0x2000 | (i % 2 ? 0 : 0x0400)), (u16)((i % 4) * 64 | 0xC000), 512);
    SetReg(REG_OFFSET_DISPCNT, 0x1444);
}

TEST(Render, Avx512OutputEveryPaletteEntryAsThePlainLoops)
{
    struct Effect
    {
        const char *name;
        u16 bldcnt, bldalpha;
        bool windowed;
    };
    // The low byte of the blend weights is for the first target: 0x0709 is 9/16 and 7/16. 0x1414
    // asks for 20/16 each, which must be limited to 16.
    const Effect effects[] = {
        {"semi-transparent sprites only", 0x2400, 0x0709, false},
        {"alpha", 0x2454, 0x0709, false},
        {"alpha beyond full weights", 0x2454, 0x1414, false},
        {"alpha through a window with odd edges", 0x2454, 0x0A06, true},
        {"no effect", 0, 0, false},
    };
    for (const Effect &effect : effects)
        for (int width : {240, 241, 263, 1024})
        {
            SCOPED_TRACE(testing::Message() << effect.name << ", width " << width);
            ExpectUnitsDrawAsPlain(
                [&] {
                    EveryPaletteEntry();
                    SetReg(REG_OFFSET_BLDCNT, effect.bldcnt);
                    SetReg(REG_OFFSET_BLDALPHA, effect.bldalpha);
                    if (effect.windowed)
                    {
                        Enable(0x2000);
                        // Columns 13 to 200 are inside. Neither edge is a multiple of 32, so
                        // blending starts and stops in the middle of a step; outside, WINOUT lacks
                        // the effect bit.
                        SetReg(REG_OFFSET_WIN0H, (13 << 8) | 201);
                        SetReg(REG_OFFSET_WIN0V, 160);
                        SetReg(REG_OFFSET_WININ, 0x3F);
                        SetReg(REG_OFFSET_WINOUT, 0x1F);
                    }
                },
                width);
        }
}

// The last step of a line is masked to the columns left: nothing is
// written past the frame, whatever the unit and the colour effect.
TEST(Render, Avx512OutputWritesNothingPastTheFrame)
{
    constexpr u32 kGuard = 0x12345678;
    const PcRenderVector chosen = PcRenderVectorInUse();
    for (PcRenderVector vector : {PC_RENDER_PLAIN, PC_RENDER_SSE41, PC_RENDER_AVX2, PC_RENDER_AVX512})
    {
        if (!PcRenderUseVector(vector))
            continue;
        SCOPED_TRACE(PcRenderVectorName(vector));
        // The three values select no effect, alpha and brightening, so each kind of output loop
        // gets to finish a line at widths that do not fill its last step.
        for (u16 bldcnt : {0x2400, 0x2454, 0x2494})
            for (int width : {241, 263, 1023})
            {
                SCOPED_TRACE(testing::Message() << "blend " << bldcnt << ", width " << width);
                EveryPaletteEntry();
                SetReg(REG_OFFSET_BLDCNT, bldcnt);
                SetReg(REG_OFFSET_BLDALPHA, 0x0709);
                std::vector<u32> frame((size_t)width * 160 + 64, kGuard);
                PcRenderFrame(frame.data(), width, 0x0E, nullptr);
                for (size_t i = (size_t)width * 160; i < frame.size(); i++)
                    ASSERT_EQ(frame[i], kGuard) << "word " << i;
            }
    }
    EXPECT_TRUE(PcRenderUseVector(chosen));
}

// --- AVX-512 sprites ---

// Sprites of every shape and size, 16 and 256 colours, regular (flipped or
// not) and affine (normal and double size) at random matrices, over the
// screen edges, some as sprite-window rows and some with mosaic, with tile
// numbers that run past 1023, in the given tile mapping.
void SpritesOfEveryShape(u32 seed, u16 mapping)
{
    RandomState(seed);
    SetReg(REG_OFFSET_DISPCNT, (u16)(0x9000 | mapping));   // sprites and the sprite window
    SetReg(REG_OFFSET_MOSAIC, 0);
    for (int i = 0; i < 128; i++)
    {
        // Twelve entries go through all shapes and sizes. Affine changes every 12 entries, colour
        // depth every 24 and double size every 48, so within 128 entries the combinations all
        // occur.
        const int shape = i % 3, size = (i / 3) % 4;
        const bool affine = (i / 12) % 2 != 0, colors256 = (i / 24) % 2 != 0;
        u16 attr0 = (u16)((NextRandom() % 256) | (shape << 14) | (colors256 ? 0x2000 : 0));
        if (affine)
            attr0 |= (u16)(0x0100 | ((i / 48) % 2 ? 0x0200 : 0));
        if (i % 16 == 7)
            attr0 |= 0x0800;   // sprite window
        if (i % 16 == 11)
            attr0 |= 0x1000;   // mosaic (blocks of one pixel until the register says more)
        const u16 attr1 = (u16)((NextRandom() % 512) | (size << 14) |
                                (affine ? (i % 32) << 9 : NextRandom() & 0x3000));
        // Every fourth sprite starts within the last eight tiles, so that the larger ones run past
        // 1023 and have to wrap.
        const u16 tile = (u16)(i % 4 == 0 ? 1024 - 1 - NextRandom() % 8 : NextRandom() % 1024);
        SetObj(i, attr0, attr1, (u16)(tile | (NextRandom() & 0xFC00)));
    }
    for (int g = 0; g < 32; g++)
    {
        s16 params[4];
        for (s16 &p : params)
            p = g % 2 ? (s16)NextRandom() : (s16)(NextRandom() % 768 - 384);
        SetObjMatrix(g, params[0], params[1], params[2], params[3]);
    }
}

// In both tile mappings, every vector unit draws them as the plain loops do
// (small affine sprites take the texel look-up in registers, large ones the
// gathered one).
TEST(Render, Avx512SpritesOfEveryShapeDrawAsThePlainLoops)
{
    for (u32 seed = 1; seed <= 6; seed++)
        for (u16 mapping : {(u16)0, (u16)0x40})
        {
            auto setUp = [&] { SpritesOfEveryShape(seed, mapping); };
            for (int width : {240, 433})
            {
                SCOPED_TRACE(testing::Message() << "seed " << seed << " mapping " << mapping << " width " << width);
                ExpectUnitsDrawAsPlain(setUp, width);
            }
        }
}

// Line hooks that change what sprite texels are decoded from between lines:
// sprite tile memory rewritten (as a transfer would, and said), or only the
// display control's tile mapping or mode flipped (I/O alone, not said).
bool RewriteObjTiles(int line)
{
    if (line % 8 != 3)
        return false;
    // Multiplying by 5 and adding the line changes the texels in a way that depends on what was
    // there before, so a skipped or repeated rewrite would show as well.
    for (u32 a = 0x10000; a < PC_VRAM_SIZE; a++)
        gPcVram[a] = (u8)(gPcVram[a] * 5 + line);
    return true;
}

// Flips bits of register reg after line at of every period lines.
bool FlipRegisterAfter(int line, int period, int at, u32 reg, u16 bits)
{
    if (line % period == at)
        SetReg(reg, (u16)(PcIoRead16(reg) ^ bits));
    return false;
}

bool FlipObjMapping(int line)
{
    return FlipRegisterAfter(line, 16, 7, REG_OFFSET_DISPCNT, 0x0040);
}

// Modes 0 and 3: the bitmap mode draws no sprite tiles below 512.
bool FlipBitmapMode(int line)
{
    return FlipRegisterAfter(line, 16, 7, REG_OFFSET_DISPCNT, 0x0003);
}

// The tile mapping or the sprite mosaic changed after other lines than the
// last of eight.
bool FlipObjMappingBetweenLines(int line)
{
    return FlipRegisterAfter(line, 16, 3, REG_OFFSET_DISPCNT, 0x0040);
}

bool ChangeObjMosaicBetweenLines(int line)
{
    // Toggles the sprite half of the mosaic register between 0 and blocks 2 wide and 3 tall. The
    // setup starts it at 0.
    return FlipRegisterAfter(line, 16, 10, REG_OFFSET_MOSAIC, 0x2100);
}

bool RewriteObjTilesAndFlipMapping(int line)
{
    FlipObjMapping(line);
    return RewriteObjTiles(line);
}

// Whatever a unit keeps of sprite texels between lines follows those
// changes: every unit draws the frame as the plain loops do.
TEST(Render, VectorUnitsDrawSpritesAsThePlainLoopsWhenTheirTexelsChangeMidFrame)
{
    const struct
    {
        const char *name;
        PcLineHook hook;
    } hooks[] = {
        {"tiles rewritten", RewriteObjTiles},
        {"mapping flipped", FlipObjMapping},
        {"bitmap mode flipped", FlipBitmapMode},
        {"mapping flipped between lines", FlipObjMappingBetweenLines},
        {"mosaic changed between lines", ChangeObjMosaicBetweenLines},
        {"tiles rewritten and mapping flipped", RewriteObjTilesAndFlipMapping},
    };
    for (const auto &h : hooks)
        for (u32 seed = 1; seed <= 4; seed++)
            for (u16 mapping : {(u16)0, (u16)0x40})
                for (int width : {240, 433})
                {
                    SCOPED_TRACE(testing::Message() << h.name << ", seed " << seed << " mapping " << mapping << " width " << width);
                    ExpectUnitsDrawAsPlain([&] { SpritesOfEveryShape(seed, mapping); }, width, 0x0E, h.hook);
                }
}

// --- Vector text background tiles ---

// Scrolls BG0 by a different amount on every line, so that its tiles start
// at every column of a tile and its map wraps at every tile of a row.
// (Also called before each frame, for its first line.)
int sTextScrollStart;

bool ScrollTextEveryLine(int line)
{
    SetReg(REG_OFFSET_BG0HOFS, (u16)((sTextScrollStart + line * 7) & 511));
    SetReg(REG_OFFSET_BG0VOFS, (u16)(line * 5));
    return false;
}

// One text background alone (nothing in front of it hides a wrong pixel),
// its tiles and map entries random (every flip and bank, tile rows beyond
// the background half of video memory), drawn by each vector unit as by
// the plain loops for every map size and colour depth.
TEST(Render, VectorTextTilesDrawAsThePlainLoopsAtEveryScroll)
{
    struct Layout
    {
        const char *name;
        u16 cnt;
        u8 wide;
    };
    static const Layout kLayouts[] = {
        {"16 colours, 256 wide", (u16)((3 << 2) | (28 << 8)), 0},
        {"16 colours, 512 wide", (u16)((3 << 2) | (28 << 8) | 0x4000), 0},
        {"16 colours, widened", (u16)((3 << 2) | (28 << 8)), 1},
        {"256 colours, 256 wide", (u16)((2 << 2) | (28 << 8) | 0x80), 0},
        {"256 colours, 512 wide, 512 tall", (u16)((3 << 2) | (28 << 8) | 0x80 | 0xC000), 0},
        {"256 colours, widened", (u16)((3 << 2) | (28 << 8) | 0x80), 1},
    };
    for (const Layout &layout : kLayouts)
        for (int start : {0, 101, 258})
            for (int width : {240, 433, 1024})
            {
                SCOPED_TRACE(testing::Message() << layout.name << ", scroll " << start << " width " << width);
                ExpectUnitsDrawAsPlain(
                    [&] {
                        ResetVideo();
                        sRandom = (u32)(start + width);
                        for (u8 &b : gPcVram)
                            b = (u8)NextRandom();
                        for (u8 &b : gPcVramWide[0])
                            b = (u8)NextRandom();
                        gPcBgWide = layout.wide;
                        TextBg(0, layout.cnt);
                        sTextScrollStart = start;
                        ScrollTextEveryLine(0);
                    },
                    width, layout.wide, ScrollTextEveryLine);
            }
}

// --- Painting in one pass ---

// Stretches of columns that begin and end inside a vector step (window
// edges, background spans that differ, widths that are no multiple of the
// step), stretches of backdrop alone under sprites, and each painting
// variant: every unit against the plain loops on random tiles and sprites.
TEST(Render, PaintStretchesDrawAsThePlainLoops)
{
    struct Case
    {
        const char *name;
        u16 dispcnt, win0h, win1h, winin, winout, bldcnt;
        int wideMask;
    };
    // The window edges and layer sets are chosen so that neighbouring stretches of a line need
    // different handling. In the third case window 1 also has equal edges.
    const Case cases[] = {
        {"backdrop beside one background, sprite window", 0xB140, (13 << 8) | 201, 0, 0x1F2B, 0x3B35, 0x3F41, 0x00},
        {"four backgrounds, both windows cut inside a step", 0x7F40, (33 << 8) | 95, (0 << 8) | 250, 0x2D3E, 0x0037, 0x3E41, 0x0A},
        {"window left beyond right", 0x3D40, (200 << 8) | 17, (64 << 8) | 64, 0x3E17, 0x001D, 0x3E41, 0x06},
        {"no window, no effect", 0x1F40, 0, 0, 0, 0, 0x0000, 0x0E},
        {"brightness alone", 0x5B40, 0, (5 << 8) | 230, 0x3B00, 0x3F1F, 0x00BF, 0x0C},
        {"sprites alone, blended", 0x3040, (1 << 8) | 239, 0, 0x3F3F, 0x2F00, 0x3F50, 0x00},
    };
    for (const Case &c : cases)
        for (u32 seed = 1; seed <= 4; seed++)
            for (int width : {1, 31, 33, 240, 263, 1024})
            {
                SCOPED_TRACE(testing::Message() << c.name << " seed " << seed << " width " << width);
                ExpectUnitsDrawAsPlain(
                    [&] {
                        RandomState(seed);
                        SetReg(REG_OFFSET_DISPCNT, c.dispcnt);
                        SetReg(REG_OFFSET_WIN0H, c.win0h);
                        SetReg(REG_OFFSET_WIN1H, c.win1h);
                        // The vertical limits are the same for all cases and leave lines at the
                        // top and bottom outside, so one frame has lines with and without each
                        // window.
                        SetReg(REG_OFFSET_WIN0V, (20 << 8) | 150);
                        SetReg(REG_OFFSET_WIN1V, (0 << 8) | 120);
                        SetReg(REG_OFFSET_WININ, c.winin);
                        SetReg(REG_OFFSET_WINOUT, c.winout);
                        SetReg(REG_OFFSET_BLDCNT, c.bldcnt);
                    },
                    width, c.wideMask, ScrollEveryLine);
            }
}

// The AVX2 painting pass reads and writes sixteen columns a step, the last
// step beyond the line, where a wider frame before has left its sprites
// and layers: a narrower frame after a full-width one, with sprites over
// its right edge, windows and each colour effect, draws as the plain loops
// do. (The wide frame is drawn by the unit under test.)
TEST(Render, NarrowFrameAfterAWideOneDrawsAsThePlainLoops)
{
    struct Case
    {
        const char *name;
        u16 dispcnt, bldcnt;
    };
    const Case cases[] = {
        {"four backgrounds and sprites, alpha, both windows", 0x7F40, 0x3E41},
        {"sprites alone, semi-transparent ones blended", 0x1040, 0x3F00},
        {"two backgrounds and sprites, brightness, sprite window", 0x9340, 0x00BF},
    };
    for (const Case &c : cases)
        for (u32 seed = 1; seed <= 3; seed++)
            for (int width : {17, 241, 263})
            {
                SCOPED_TRACE(testing::Message() << c.name << " seed " << seed << " width " << width);
                ExpectUnitsDrawAsPlain(
                    [&] {
                        RandomState(seed);
                        SetReg(REG_OFFSET_DISPCNT, c.dispcnt);
                        SetReg(REG_OFFSET_BLDCNT, c.bldcnt);
                        SetReg(REG_OFFSET_WIN0H, (3 << 8) | 230);
                        SetReg(REG_OFFSET_WIN1H, (100 << 8) | 240);
                        SetReg(REG_OFFSET_WIN0V, (10 << 8) | 140);
                        SetReg(REG_OFFSET_WIN1V, (0 << 8) | 160);
                        // Sprites over the right edge of every width.
                        for (int i = 0; i < 16; i++)
                            SetObj(i, (u16)((i * 9) | (i % 3) << 14), (u16)(((240 + width) / 2 - 8 + i * 3) & 0x1FF) | (u16)((i % 4) << 14),
                                   (u16)(i * 5 | (i % 4) << 10));
                        // Drawn inside the setup, after the unit under test was chosen, so its
                        // line buffers are filled out to 1024 columns. The hook ends on the same
                        // scroll value whichever unit runs, so the narrow frame still starts from
                        // equal registers.
                        Render(1024, 0x0E, ScrollEveryLine);
                    },
                    width, 0x0E, ScrollEveryLine);
            }
}

// --- Loaded frames ---

// Frames loaded as a game's busiest ones are: four layers, text ones of
// every map size and both colour depths (their tile rows worked out for a
// whole map row at once, flipped and beyond the background half of video
// memory, the map wrapping inside a step) beside affine ones, with mosaic,
// both windows and the sprite window cutting the line inside a step, random
// sprites at every priority, alpha blending, each scrolled differently on
// every line, at odd widths: every unit draws them as the plain loops do.
bool ScrollAllEveryLine(int line)
{
    for (int bg = 0; bg < 4; bg++)
    {
        // The four layers move by 3, 5, 7 and 9 pixels a line from different starting points, so
        // their tile borders hardly ever line up. The vertical scroll advances by 1 to 4 rows a
        // line.
        SetReg(REG_OFFSET_BG0HOFS + 4 * bg, (u16)((line * (2 * bg + 3) + bg * 101) & 511));
        SetReg(REG_OFFSET_BG0VOFS + 4 * bg, (u16)((line * (bg + 1)) & 511));
    }
    return false;
}

// Changes between lines that a unit keeping decoded tile rows for the lines
// of a map row must see: a still frame; scrolls, a map and character base
// moved by registers alone (the hook says nothing else changed); tile
// pixels and map entries rewritten (the hook says memory changed).
bool ScrollSomeLines(int line)
{
    if (line % 13 == 4)
        SetReg(REG_OFFSET_BG1HOFS, (u16)(line * 3));
    // Adds one to the scroll after every fifth line, so a line's map row is not simply its number
    // plus a constant and the layer skips texture rows within a tile.
    if (line % 5 == 2)
        SetReg(REG_OFFSET_BG2VOFS, (u16)(PcIoRead16(REG_OFFSET_BG2VOFS) + 1));
    if (line == 70)
        SetReg(REG_OFFSET_BG0VOFS, 3);
    return false;
}

bool MoveBasesOnSomeLines(int line)
{
    // Toggles bit 8, the lowest bit of the screen base, and bit 2, the lowest of the character
    // base. Tile rows decoded earlier are then wrong, although no byte of video memory was
    // written.
    if (line == 37)
        SetReg(REG_OFFSET_BG0CNT, (u16)(PcIoRead16(REG_OFFSET_BG0CNT) ^ 0x0104));   // screen and character base
    if (line == 90)
        SetReg(REG_OFFSET_BG3CNT, (u16)(PcIoRead16(REG_OFFSET_BG3CNT) ^ 0x0080));   // colour depth
    return false;
}

bool RewriteTilesAndMapsOnSomeLines(int line)
{
    if (line % 9 != 3)
        return false;
    // Spreads 64 changed bytes over the background half of video memory, hitting tile pixels and
    // map entries alike. Where line + k is a multiple of 256 the byte stays as it was.
    for (int k = 0; k < 64; k++)
        gPcVram[(u32)((line * 977 + k * 131) % 0x10000)] ^= (u8)(line + k);
    for (int k = 0; k < 16; k++)
        gPcVramWide[k % 4][(line * 61 + k * 37) % PC_VRAM_WIDE_BG] ^= 0x35;
    return true;
}

TEST(Render, TextLayersDrawAsThePlainLoopsWhenLinesShareTheirMapRows)
{
    // The null entry is the still frame: registers stay the same for all 160 lines, so the eight
    // lines of a map row can share their tile rows to the full.
    const PcLineHook hooks[] = {nullptr, ScrollSomeLines, MoveBasesOnSomeLines, RewriteTilesAndMapsOnSomeLines};
    const u16 bgcnts[][4] = {{0x1C00, 0x5D05, 0x1E0A, 0x1F0F}, {0x1C80, 0xDD85, 0x1E02, 0x5F8F}};
    for (PcLineHook hook : hooks)
        for (const auto &bgcnt : bgcnts)
            for (u32 seed = 1; seed <= 3; seed++)
                for (int width : {241, 433, 1023})
                {
                    SCOPED_TRACE(testing::Message() << "hook " << (void *)hook << " layers " << bgcnt[0] << " seed " << seed
                                                    << " width " << width);
                    ExpectUnitsDrawAsPlain(
                        [&] {
                            RandomState(seed);
                            SetReg(REG_OFFSET_DISPCNT, 0x7F40);
                            for (int bg = 0; bg < 4; bg++)
                            {
                                SetReg(REG_OFFSET_BG0CNT + 2 * bg, bgcnt[bg]);
                                SetReg(REG_OFFSET_BG0HOFS + 4 * bg, (u16)(seed * 29 + bg * 101));
                                SetReg(REG_OFFSET_BG0VOFS + 4 * bg, (u16)(seed * 3 + bg * 5));
                            }
                            SetReg(REG_OFFSET_MOSAIC, 0);
                            SetReg(REG_OFFSET_WIN0H, (37 << 8) | 181);
                            SetReg(REG_OFFSET_WIN0V, (24 << 8) | 131);
                            SetReg(REG_OFFSET_WININ, 0x3F3F);
                            SetReg(REG_OFFSET_WINOUT, 0x1E3F);
                            SetReg(REG_OFFSET_BLDCNT, 0x3E41);
                            SetReg(REG_OFFSET_BLDALPHA, 0x0709);
                            // Marks BG1 to BG3 as widened. For those whose control value already
                            // asks for a 512-wide map the bit has no effect, so both kinds are
                            // drawn side by side.
                            gPcBgWide = 0x0E;
                        },
                        width, 0x0E, hook);
                }
}

TEST(Render, LoadedFramesDrawAsThePlainLoops)
{
    struct Case
    {
        const char *name;
        u16 dispcnt;
        u16 bgcnt[4];
        u16 mosaic;
        u8 wide;
    };
    // The mosaic value 0x3300 is for sprites alone. Layers with their mosaic bit set then have
    // blocks of one pixel and must look exactly as without it.
    const Case cases[] = {
        {"four text layers, 256, 512 and widened maps", 0xFF40, {0x1C00, 0x5D05, 0x1E0A, 0x1F0F}, 0, 0x0C},
        {"four text layers, 256 colours beside 16", 0x7F40, {0x1C80, 0xDD85, 0x1E02, 0x5F8F}, 0, 0x04},
        {"text layers with mosaic", 0xFF40, {0x1C41, 0x5DC4, 0x1E4A, 0x1F0B}, 0x3333, 0x02},
        {"text layers marked for mosaic in blocks of one pixel", 0xFF40, {0x1C41, 0x5DC4, 0x1E4A, 0x1F0B}, 0x3300, 0x06},
        {"two text layers beside an affine one", 0xF741, {0x1C01, 0x5D84, 0x1E4A, 0}, 0x0021, 0x03},
        {"two affine layers", 0xEC42, {0, 0, 0x1E08, 0x9F0D}, 0, 0},
    };
    for (const Case &c : cases)
        for (u32 seed = 1; seed <= 3; seed++)
            for (int width : {241, 433, 1023})
            {
                SCOPED_TRACE(testing::Message() << c.name << " seed " << seed << " width " << width);
                ExpectUnitsDrawAsPlain(
                    [&] {
                        RandomState(seed);
                        SetReg(REG_OFFSET_DISPCNT, c.dispcnt);
                        for (int bg = 0; bg < 4; bg++)
                            SetReg(REG_OFFSET_BG0CNT + 2 * bg, c.bgcnt[bg]);
                        SetReg(REG_OFFSET_MOSAIC, c.mosaic);
                        SetReg(REG_OFFSET_WIN0H, (37 << 8) | 181);
                        SetReg(REG_OFFSET_WIN0V, (24 << 8) | 131);
                        SetReg(REG_OFFSET_WIN1H, (9 << 8) | 77);
                        SetReg(REG_OFFSET_WIN1V, (0 << 8) | 90);
                        SetReg(REG_OFFSET_WININ, 0x2B3D);
                        SetReg(REG_OFFSET_WINOUT, 0x1E3F);
                        SetReg(REG_OFFSET_BLDCNT, 0x3E41);
                        SetReg(REG_OFFSET_BLDALPHA, 0x0709);
                        gPcBgWide = c.wide;
                        ScrollAllEveryLine(0);
                    },
                    width, c.wide, ScrollAllEveryLine);
            }
}

}   // namespace
