// Windows: the pool and the buffers it owns, tiles from the allocation map,
// attributes, tilemaps, copies to video memory by mode, fills, blits and
// scrolling of pixels, refused ids, and a window in the rendered picture.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "heap_support.h"
#include "emulated_memory.h"
#include "gfx/bg.h"
#include "bg_support.h"
#include "gfx/dma3_manager.h"
#include "dma_queue_support.h"
#include "gfx/gpu_regs.h"
#include "system/heap.h"
#include "system/main.h"
#include "pc_addr.h"
#include "scene_harness.h"
#include "vnt/hardware.h"
#include "gfx/window.h"
#include "window_support.h"

using orvane_test::LargestFreeBlock;

namespace {

using orvane_test::LayerTemplate;
using orvane_test::QueuedDmaRequests;

// Map blocks are 0x800 bytes each, so block 31 starts at 0xF800 and fills the end of the 64 KiB of
// background memory, well away from the tiles the tests write near its start.
#define WINDOW_MAP_BLOCK 31

// Closes the template lists below. Passed alone it is an empty list, which leaves the pool with
// free slots throughout.
const WindowTemplate kEnd = DUMMY_WIN_TEMPLATE;

// Gives each test two configured layers and an empty pool. The layers are set up before
// InitWindows because InitWindows looks at whether a layer already has a tilemap buffer; tests
// that change the layers' buffers call it again.
class Windows : public testing::Test
{
protected:
    void SetUp() override
    {
        orvane_test::ResetEmulatedMemory(orvane_test::kVramBlock);
        orvane_test::ResetDisplayEngine();
        SetLayers(FALSE);
        InitWindows(&kEnd);
    }
    // Drops copies that are still queued and detaches the layers from their buffers, so neither
    // reaches into the next test. Some tests register static arrays as tilemaps.
    void TearDown() override
    {
        ClearDma3Requests();
        ResetBgs();
    }
    // BG0: one screen at tile block 0; BG1: two screens at tile block 1 with
    // base tile 0x10.
    static void SetLayers(bool32 autoAlloc)
    {
        // With autoAlloc TRUE, AddWindow picks a window's base block from the layer's allocation
        // map; with FALSE the template's own number stands.
        ResetBgsAndClearDma3BusyFlags(autoAlloc);
        const BgTemplate layers[] = {LayerTemplate(0, 0, WINDOW_MAP_BLOCK, 0, 0, 0, 0),
                                     LayerTemplate(1, 1, 28, 1, 0, 0, 0x10)};
        InitBgsFromTemplates(0, layers, 2);
    }
    // Reports the heap bytes behind p. A failed lookup marks the test as failed but lets it go on.
    // Callers checking a non-empty buffer compare with "at least", so a block larger than
    // requested passes.
    static u32 HeapBytes(const void *p)
    {
        u32 bytes = 0;
        EXPECT_TRUE(HeapBytesFrom(p, &bytes));
        return bytes;
    }
};

// The 4-bit pixel (x, y) of a tile-ordered surface `widthPx` wide.
u8 Pixel4At(const u8 *pixels, int widthPx, int x, int y)
{
    // Tiles lie one after another, 32 bytes each, with four bytes per pixel row. In a surface 24
    // wide, pixel (9, 10) is in tile 1 * 3 + 1 = 4, at byte 4 * 32 + 2 * 4 + 0 = 136, and its odd
    // x selects the high nibble.
    int tile = (y / 8) * (widthPx / 8) + x / 8;
    u8 byte = pixels[tile * 32 + (y % 8) * 4 + (x % 8) / 2];
    return (x & 1) ? byte >> 4 : byte & 0xF;
}

// Writes one pixel and keeps its neighbour in the same byte. The value must be 0 to 15: at an even
// x a larger one would spill into the neighbour's nibble.
void SetPixel4(u8 *pixels, int widthPx, int x, int y, u8 value)
{
    int tile = (y / 8) * (widthPx / 8) + x / 8;
    u8 &byte = pixels[tile * 32 + (y % 8) * 4 + (x % 8) / 2];
    byte = (x & 1) ? (u8)((byte & 0x0F) | (value << 4)) : (u8)((byte & 0xF0) | value);
}

// The 8-bit counterpart: a pixel is a whole byte, so a tile takes 64 bytes and a pixel row 8.
u8 Pixel8At(const u8 *pixels, int widthPx, int x, int y)
{
    int tile = (y / 8) * (widthPx / 8) + x / 8;
    return pixels[tile * 64 + (y % 8) * 8 + x % 8];
}

// --- Pool and lifetime ---

TEST_F(Windows, InitWindowsAddsTheListInOrderWithOneTilemapBufferPerLayer)
{
    // Starts from a value other than 0, so that the check for 0 below proves that InitWindows
    // resets it.
    gWindowClearTile = 9;
    // The fields are layer, left, top, width, height, palette and base block, with positions and
    // sizes in tiles.
    const WindowTemplate templates[] = {
        {0, 1, 2, 4, 3, 5, 20},
        {1, 0, 0, 2, 2, 6, 40},
        {0, 10, 10, 1, 1, 7, 60},
        kEnd,
    };
    ASSERT_TRUE(InitWindows(templates));
    for (int i = 0; i < 3; i++)
    {
        // The whole template can be compared, base block included, because this fixture's layers
        // do not assign tiles automatically.
        EXPECT_EQ(memcmp(&gWindows[i].window, &templates[i], sizeof(WindowTemplate)), 0) << i;
        ASSERT_NE(gWindows[i].tileData, nullptr);
        EXPECT_GE(HeapBytes(gWindows[i].tileData), templates[i].width * templates[i].height * 32u);
    }
    EXPECT_EQ(gWindows[3].window.bg, WINDOW_NONE);
    EXPECT_EQ(gWindows[3].tileData, nullptr);
    EXPECT_EQ(gWindowClearTile, 0);

    // The layers got zeroed buffers of their map size, registered with them.
    for (u8 bg = 0; bg < 2; bg++)
    {
        ASSERT_NE(gWindowBgTilemapBuffers[bg], nullptr);
        EXPECT_EQ(GetBgTilemapBuffer(bg), gWindowBgTilemapBuffers[bg]);
        // A screen is 32 x 32 entries of two bytes, 0x800 bytes in all; BG1 has two screens.
        u32 size = bg == 0 ? 0x800 : 0x1000;
        EXPECT_GE(HeapBytes(gWindowBgTilemapBuffers[bg]), size);
        const u8 *bytes = (const u8 *)gWindowBgTilemapBuffers[bg];
        for (u32 i = 0; i < size; i++)
            ASSERT_EQ(bytes[i], 0);
    }
    EXPECT_EQ(gWindowBgTilemapBuffers[2], nullptr);
    EXPECT_EQ(GetNumActiveWindowsOnBg(0), 2);
    // The 8-bit count also finds windows that were added as 4-bit ones, as here.
    EXPECT_EQ(GetNumActiveWindowsOnBg8Bit(1), 1);
}

TEST_F(Windows, InitWindowsStopsAtTheEndMarkOrAt32)
{
    gWindowClearTile = 3;
    EXPECT_TRUE(InitWindows(&kEnd));
    EXPECT_EQ(gWindowClearTile, 0);
    // Free slots hold WINDOW_NONE as their layer, so counting that value counts the free slots.
    EXPECT_EQ(GetNumActiveWindowsOnBg(WINDOW_NONE), WINDOWS_MAX);

    std::vector<WindowTemplate> many(40, WindowTemplate{0, 0, 0, 1, 1, 0, 1});
    EXPECT_TRUE(InitWindows(many.data()));   // no end mark needed past 32
    EXPECT_EQ(GetNumActiveWindowsOnBg(0), WINDOWS_MAX);
    EXPECT_EQ(AddWindow(&many[0]), WINDOW_NONE);   // a full pool answers none
}

TEST_F(Windows, AddAndRemoveReuseTheFirstFreeSlot)
{
    // Two by two tiles: 128 bytes of pixels for a 4-bit window, 256 for an 8-bit one.
    const WindowTemplate t = {0, 0, 0, 2, 2, 0, 1};
    EXPECT_EQ(AddWindow(&t), 0);
    EXPECT_EQ(AddWindow(&t), 1);
    EXPECT_EQ(AddWindow8Bit(&t), 2);
    EXPECT_GE(HeapBytes(gWindows[2].tileData), 2 * 2 * 64u);
    RemoveWindow(1);
    EXPECT_EQ(gWindows[1].window.bg, WINDOW_NONE);
    EXPECT_EQ(gWindows[1].tileData, nullptr);
    EXPECT_EQ(AddWindow(&t), 1);

    // Templates that name no layer are refused.
    WindowTemplate bad = t;
    for (u8 bg : {4, 0xFF})
    {
        bad.bg = bg;
        EXPECT_EQ(AddWindow(&bad), WINDOW_NONE);
        EXPECT_EQ(AddWindow8Bit(&bad), WINDOW_NONE);
    }
    // The order matters: bad still holds 0xFF from the loop when this list copies it, and gets
    // layer 4 before the second list is built. The first value reads as the end mark, the second
    // as a faulty entry.
    const WindowTemplate list[] = {t, bad, kEnd};
    bad.bg = 4;
    const WindowTemplate badList[] = {t, bad, kEnd};
    EXPECT_TRUE(InitWindows(list));   // the 0xFF entry ends the list
    EXPECT_FALSE(InitWindows(badList));
}

TEST_F(Windows, TheLastWindowOfALayerFreesOnlyABufferTheWindowsAllocated)
{
    // Measured before the first window exists, so that the same figure after the last removal
    // shows that pixels and tilemap were both given back.
    u32 freeBefore = LargestFreeBlock();
    const WindowTemplate t = {1, 0, 0, 2, 2, 0, 1};
    u8 first = (u8)AddWindow(&t);
    u8 second = (u8)AddWindow(&t);
    void *tilemap = gWindowBgTilemapBuffers[1];
    ASSERT_NE(tilemap, nullptr);
    RemoveWindow(first);
    EXPECT_EQ(gWindowBgTilemapBuffers[1], tilemap);   // still in use
    RemoveWindow(second);
    EXPECT_EQ(gWindowBgTilemapBuffers[1], nullptr);
    EXPECT_EQ(GetBgTilemapBuffer(1), nullptr);   // the layer no longer points at freed memory
    EXPECT_EQ(LargestFreeBlock(), freeBefore);

    // A layer that had its own buffer when the windows started keeps it.
    static u16 ownMap[0x800];
    SetBgTilemapBuffer(1, ownMap);
    const WindowTemplate list[] = {t, kEnd};
    ASSERT_TRUE(InitWindows(list));
    // For a layer with its own buffer the windows store a marker instead of the buffer's address.
    // It is neither null nor ownMap, and it tells them not to free what they did not allocate.
    void *marker = gWindowBgTilemapBuffers[1];
    EXPECT_NE(marker, nullptr);
    EXPECT_NE(marker, (void *)ownMap);
    // The first entry becomes base tile 0x10 plus base block 1, that is 0x11 with palette 0, so a
    // value other than 0 proves the write.
    PutWindowTilemap(0);
    EXPECT_NE(ownMap[0], 0);   // the windows draw into the layer's own buffer
    RemoveWindow(0);
    EXPECT_EQ(gWindowBgTilemapBuffers[1], marker);
    EXPECT_EQ(GetBgTilemapBuffer(1), ownMap);
    FreeAllWindowBuffers();
    EXPECT_EQ(GetBgTilemapBuffer(1), ownMap);

    // An 8-bit window that does not fit leaves that buffer alone too.
    void *hog = Alloc(LargestFreeBlock() - 64);
    // The allocation before this leaves about 64 bytes of the largest free block, too little for
    // the pixels. The failure path must then respect the marker just as RemoveWindow does.
    EXPECT_EQ(AddWindow8Bit(&t), WINDOW_NONE);   // 256 bytes of pixels
    EXPECT_EQ(GetBgTilemapBuffer(1), ownMap);
    EXPECT_EQ(gWindowBgTilemapBuffers[1], marker);
    Free(hog);
}

TEST_F(Windows, FailedAllocationsGiveBackWhatTheyTook)
{
    // Room for the layer's 2 KiB map but not for 3 KiB of pixels.
    InitHeap(gHeap, 0x1400);
    u32 freeBefore = LargestFreeBlock();
    // 12 x 8 tiles take 3072 bytes. With the 2048 bytes of the map that equals the whole heap of
    // 0x1400 bytes, which leaves nothing for the heap's own block headers.
    const WindowTemplate big = {0, 0, 0, 12, 8, 0, 1};
    EXPECT_EQ(AddWindow(&big), WINDOW_NONE);
    EXPECT_EQ(gWindowBgTilemapBuffers[0], nullptr);
    EXPECT_EQ(GetBgTilemapBuffer(0), nullptr);
    EXPECT_EQ(LargestFreeBlock(), freeBefore);
    const WindowTemplate bigList[] = {big, kEnd};
    EXPECT_FALSE(InitWindows(bigList));
    EXPECT_EQ(LargestFreeBlock(), freeBefore);

    // A tilemap that does not fit: the windows placed so far keep their
    // slots, but every buffer is freed.
    const WindowTemplate small = {0, 0, 0, 2, 2, 0, 1};
    InitHeap(gHeap, 0x1400);
    // The first window fits with 2048 + 128 bytes, but the 4096 bytes of BG1's map would bring the
    // total to 6272, more than the 5120 of this heap.
    const WindowTemplate list[] = {small, {1, 0, 0, 1, 1, 0, 5}, kEnd};   // BG1's map is 4 KiB
    EXPECT_FALSE(InitWindows(list));
    // A caller cannot take a FALSE from InitWindows to mean an empty pool: the slot still names
    // its layer, although its pixels are gone.
    EXPECT_EQ(gWindows[0].window.bg, 0);
    EXPECT_EQ(gWindows[0].tileData, nullptr);
    EXPECT_EQ(gWindowBgTilemapBuffers[0], nullptr);
    EXPECT_EQ(GetBgTilemapBuffer(0), nullptr);
    // The earlier figure still applies because the heap was set up afresh at the same size.
    EXPECT_EQ(LargestFreeBlock(), freeBefore);

    // A layer not set up has no map size: its buffer is empty and its
    // tilemap is never written.
    InitHeap(gHeap, HEAP_SIZE);
    const WindowTemplate onBg3 = {3, 0, 0, 2, 2, 0, 1};
    u8 id = (u8)AddWindow(&onBg3);
    ASSERT_NE(id, WINDOW_NONE);
    // The pointer is not null although the block has no bytes, so a null check alone would not
    // keep the tilemap calls below from writing past it.
    EXPECT_EQ(HeapBytes(gWindowBgTilemapBuffers[3]), 0u);
    PutWindowTilemap(id);
    ClearWindowTilemap(id);
    EXPECT_TRUE(CheckHeap());
}

TEST_F(Windows, WindowsTakeTheirTilesFromTheAllocationMap)
{
    SetLayers(TRUE);
    // The base block of 500 is there to be ignored: with automatic allocation the 6 tiles of each
    // 4-bit window come from the map.
    const WindowTemplate t = {1, 0, 0, 3, 2, 0, 500};
    u8 a = (u8)AddWindow(&t);
    u8 b = (u8)AddWindow(&t);
    EXPECT_EQ(gWindows[a].window.baseBlock, 1);   // unit 0 of the block is taken
    EXPECT_EQ(gWindows[b].window.baseBlock, 7);
    // The windows took units 1 to 6 and 7 to 12, so 13 is the first free one.
    EXPECT_EQ(BgTileAllocOp(1, 0, 1, BG_TILE_FIND_FREE_SPACE), 13);
    RemoveWindow(a);
    // The search needs exactly the six units that the removed window gave back. It does not claim
    // them: the next AddWindow is given unit 1 as well.
    EXPECT_EQ(BgTileAllocOp(1, 0, 6, BG_TILE_FIND_FREE_SPACE), 1);
    EXPECT_EQ(gWindows[AddWindow(&t)].window.baseBlock, 1);

    // 8-bit windows keep their template's tiles.
    EXPECT_EQ(gWindows[AddWindow8Bit(&t)].window.baseBlock, 500);

    // No room left in the block: the window is refused.
    const WindowTemplate tooMany = {1, 0, 0, 32, 32, 0, 0};
    // 32 x 32 is 1024 tiles, more than the map can give while unit 0 and the windows' units are
    // taken.
    EXPECT_EQ(AddWindow(&tooMany), WINDOW_NONE);
    const WindowTemplate list[] = {t, tooMany, kEnd};
    EXPECT_FALSE(InitWindows(list));
}

// --- Attributes ---

TEST_F(Windows, AttributesReadEveryFieldAndChangeOnlyThePlacement)
{
    const WindowTemplate t = {1, 3, 4, 5, 6, 7, 0x123};
    u8 id = (u8)AddWindow(&t);
    // The attribute numbers 0 to 6 follow the order of the template's fields, and the values
    // differ from each other, so a swapped pair would show.
    const u32 expected[] = {1, 3, 4, 5, 6, 7, 0x123};
    for (u8 attribute = 0; attribute < 7; attribute++)
        EXPECT_EQ(GetWindowAttribute(id, attribute), expected[attribute]) << (int)attribute;
    // The attribute is a plain number; PcPtrAt turns it back into the pointer.
    EXPECT_EQ(PcPtrAt(GetWindowAttribute(id, WINDOW_TILE_DATA)), gWindows[id].tileData);
    EXPECT_EQ(GetWindowAttribute(id, 8), 0u);

    // Removed, the slot answers its empty template.
    RemoveWindow(id);
    const u32 removed[] = {0xFF, 0, 0, 0, 0, 0, 0, 0};
    for (u8 attribute = 0; attribute < 8; attribute++)
        EXPECT_EQ(GetWindowAttribute(id, attribute), removed[attribute]) << (int)attribute;
    id = (u8)AddWindow(&t);

    // The expected result is TRUE where the attribute is refused and FALSE where it is changed.
    // Layer, size and pixels are tied to the buffers already allocated for the window, so they
    // stay fixed.
    struct
    {
        u8 attribute;
        bool8 result;
    } sets[] = {
        {WINDOW_TILEMAP_LEFT, FALSE},
        {WINDOW_TILEMAP_TOP, FALSE},
        {WINDOW_PALETTE_NUM, FALSE},
        {WINDOW_BASE_BLOCK, FALSE},
        {WINDOW_BG, TRUE},
        {WINDOW_WIDTH, TRUE},
        {WINDOW_HEIGHT, TRUE},
        {WINDOW_TILE_DATA, TRUE},
        {9, TRUE},
    };
    for (const auto &s : sets)
        EXPECT_EQ(SetWindowAttribute(id, s.attribute, 2), s.result) << (int)s.attribute;
    EXPECT_EQ(gWindows[id].window.tilemapLeft, 2);
    EXPECT_EQ(gWindows[id].window.tilemapTop, 2);
    EXPECT_EQ(gWindows[id].window.paletteNum, 2);
    EXPECT_EQ(gWindows[id].window.baseBlock, 2);
    EXPECT_EQ(gWindows[id].window.bg, 1);
    EXPECT_EQ(gWindows[id].window.width, 5);

    // Static because the function passed below captures nothing, which is what lets it convert to
    // a plain function pointer.
    static u8 seen[6];
    CallWindowFunction(id, [](u8 bg, u8 left, u8 top, u8 width, u8 height, u8 palette) {
        const u8 args[6] = {bg, left, top, width, height, palette};
        memcpy(seen, args, sizeof(args));
    });
    // Left, top and palette carry the 2 set above; the layer and the size are still the
    // template's.
    const u8 want[6] = {1, 2, 2, 5, 6, 2};
    EXPECT_EQ(memcmp(seen, want, sizeof(want)), 0);
}

// --- Tilemaps and copies ---

TEST_F(Windows, TilemapsNumberTheWindowsTilesRowByRow)
{
    // Columns 30 and 31 are on the left screen and column 32 on the right one, whose entries start
    // 32 * 32 = 1024 further on.
    const WindowTemplate t = {1, 30, 2, 3, 2, 4, 0x20};   // across the two screens of BG1
    u8 id = (u8)AddWindow(&t);
    const u16 *map = (const u16 *)GetBgTilemapBuffer(1);
    PutWindowTilemap(id);
    // Base tile 0x10 + base block 0x20, palette 4; column 32 is the right screen.
    EXPECT_EQ(map[2 * 32 + 30], 0x4030);
    EXPECT_EQ(map[2 * 32 + 31], 0x4031);
    EXPECT_EQ(map[1024 + 2 * 32 + 0], 0x4032);
    // The second row goes on at number 3, the window's width: 0x30 + 3 = 0x33, with palette 4 in
    // the top four bits.
    EXPECT_EQ(map[3 * 32 + 30], 0x4033);
    EXPECT_EQ(map[1024 + 3 * 32 + 0], 0x4035);

    gWindowClearTile = 7;
    ClearWindowTilemap(id);
    // Clearing keeps the window's palette but uses the clear tile as it is: the layer's base tile
    // of 0x10 is not added, or this would be 0x4017.
    EXPECT_EQ(map[2 * 32 + 30], 0x4007);
    EXPECT_EQ(map[1024 + 3 * 32], 0x4007);

    // A part of the window: its tiles at their place, with the window's or
    // another palette.
    PutWindowRectTilemap(id, 1, 1, 2, 1);
    // A part keeps the numbering of the full window: column 1 of row 1 is 0x30 + 1 * 3 + 1 = 0x34.
    EXPECT_EQ(map[3 * 32 + 31], 0x4034);
    EXPECT_EQ(map[1024 + 3 * 32], 0x4035);
    // Left of the part, so still cleared.
    EXPECT_EQ(map[3 * 32 + 30], 0x4007);
    PutWindowRectTilemapOverridePalette(id, 0, 0, 1, 2, 9);
    EXPECT_EQ(map[2 * 32 + 30], 0x9030);
    EXPECT_EQ(map[3 * 32 + 30], 0x9033);
}

// One copy mode and the two things it may move: the window's pixels and the layer's tilemap.
struct CopyModeCase
{
    const char *name;
    u8 mode;
    bool tiles, map;
};

class WindowCopyModes : public Windows, public testing::WithParamInterface<CopyModeCase>
{
};

TEST_P(WindowCopyModes, EachModeCopiesOnlyWhatItNames)
{
    const CopyModeCase &c = GetParam();
    const WindowTemplate t = {0, 2, 1, 2, 2, 3, 5};
    u8 id = (u8)AddWindow(&t);
    FillWindowPixelBuffer(id, 0x9A);
    PutWindowTilemap(id);
    // Cleared after the window is drawn, so whatever appears in video memory was put there by the
    // copy.
    memset(gPcVram, 0, 0x10000);

    CopyWindowToVram(id, c.mode);
    // The copy calls only queue requests; the bytes move here.
    ProcessDma3Requests();
    // BG0 uses tile block 0 and base tile 0, so base block 5 lies at byte 160 and the window's
    // four tiles end at byte 288.
    const u8 *tiles = &gPcVram[5 * 32];
    const u16 *map = (const u16 *)&gPcVram[WINDOW_MAP_BLOCK * 0x800];
    EXPECT_EQ(tiles[0], c.tiles ? 0x9A : 0);
    EXPECT_EQ(tiles[4 * 32 - 1], c.tiles ? 0x9A : 0);
    EXPECT_EQ(tiles[4 * 32], 0);   // past the window's four tiles
    EXPECT_EQ(map[1 * 32 + 2], c.map ? 0x3005 : 0);
    // The window's last tile, the fourth: 5 + 3 = 8 with palette 3, one column right and one row
    // down from the first.
    EXPECT_EQ(map[2 * 32 + 3], c.map ? 0x3008 : 0);
    // Looks for stray writes between the tiles and the map. 0x200 lies beyond the window's last
    // tile at 0x120.
    for (u32 i = 0x200; i < WINDOW_MAP_BLOCK * 0x800u; i++)
        ASSERT_EQ(gPcVram[i], 0) << "video memory 0x" << std::hex << i;

    // The 8-bit twin copies twice the bytes per tile.
    memset(gPcVram, 0, 0x10000);
    const WindowTemplate t8 = {0, 0, 0, 1, 1, 0, 20};
    u8 id8 = (u8)AddWindow8Bit(&t8);
    FillWindowPixelBuffer8Bit(id8, 0x5C);
    CopyWindowToVram8Bit(id8, c.mode);
    ProcessDma3Requests();
    // The base block still counts in steps of 32 bytes, so the tile starts at 20 * 32, but it is
    // 64 bytes long and ends at + 63.
    EXPECT_EQ(gPcVram[20 * 32 + 63], c.tiles ? 0x5C : 0);
    EXPECT_EQ(gPcVram[20 * 32 + 64], 0);
}

const CopyModeCase kCopyModes[] = {
    {"None", COPYWIN_NONE, false, false},
    {"Map", COPYWIN_MAP, false, true},
    {"Gfx", COPYWIN_GFX, true, false},
    {"Full", COPYWIN_FULL, true, true},
    {"Unknown", 4, false, false},
};

INSTANTIATE_TEST_SUITE_P(Windows, WindowCopyModes, testing::ValuesIn(kCopyModes),
                         [](const testing::TestParamInfo<CopyModeCase> &info) { return info.param.name; });

// --- Pixels ---

class WindowPixels : public Windows
{
protected:
    // The base setup has to run first, as AddWindow needs the layers and the pool. Window and
    // model then start alike, filled with colour 1.
    void SetUp() override
    {
        Windows::SetUp();
        const WindowTemplate t = {0, 0, 0, 3, 2, 0, 1};   // 24 x 16 pixels
        id = (u8)AddWindow(&t);
        pixels = gWindows[id].tileData;
        FillWindowPixelBuffer(id, 0x11);
        memset(model, 0x11, sizeof(model));
    }
    // Compares pixel by pixel, so that a mismatch names its position. The assertion leaves only
    // this function; the test that called it goes on.
    void ExpectModel(const char *what)
    {
        for (int y = 0; y < 16; y++)
            for (int x = 0; x < 24; x++)
                ASSERT_EQ(Pixel4At(pixels, 24, x, y), Pixel4At(model, 24, x, y)) << what << " at " << x << ", " << y;
    }
    u8 id;
    // Belongs to the window and is valid until its buffer is freed.
    u8 *pixels;
    // What the window should hold, in the same tile order: 3 x 2 tiles of 32 bytes. Tests apply
    // the expected change here and then compare.
    u8 model[6 * 32];
};

// A 16 x 16 source whose pixel (x, y) is (x + 3 y) mod 16: every colour,
// colour 0 included, appears.
alignas(4) u8 sSource16[8 * 32];

u8 SourcePixel(int x, int y)
{
    return (u8)((x + 3 * y) % 16);
}

// Writes the four tiles of the picture, the first 128 bytes. The array is twice that size, which
// lets a test pass 256 bytes of it to a copy.
void BuildSource()
{
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 16; x++)
            SetPixel4(sSource16, 16, x, y, SourcePixel(x, y));
}

TEST_F(WindowPixels, FillsSetBothNibblesOrOnlyTheRectanglesPixels)
{
    // The value is a pair of pixels, so the two nibbles differ here to show that both are taken as
    // given.
    FillWindowPixelBuffer(id, 0x4D);
    EXPECT_EQ(pixels[0], 0x4D);
    EXPECT_EQ(pixels[6 * 32 - 1], 0x4D);

    FillWindowPixelBuffer(id, 0x11);
    FillWindowPixelRect(id, 7, 5, 3, 1, 1);   // one pixel at an odd x
    SetPixel4(model, 24, 5, 3, 7);
    ExpectModel("one pixel");
    // Row 3 starts at byte 12 and x = 5 is in the third byte of the row, in the high nibble. The
    // low nibble keeps its 1.
    EXPECT_EQ(pixels[3 * 4 + 2], 0x71);

    // Only the low nibble, 0xC, is used as the colour. Of the 10 x 10 pixels, the 4 x 4 inside the
    // window remain.
    FillWindowPixelRect(id, 0x2C, 20, 12, 10, 10);   // a 4-bit colour, clipped at the corner
    for (int y = 12; y < 16; y++)
        for (int x = 20; x < 24; x++)
            SetPixel4(model, 24, x, y, 0xC);
    ExpectModel("corner");
    FillWindowPixelRect(id, 3, 24, 0, 4, 4);   // starts right of the window
    ExpectModel("outside");
}

// One blit from the 16 x 16 source into the 24 x 16 window. The source rectangle must stay inside
// the source, because SourcePixel gives the model values beyond it too.
struct BlitCase
{
    const char *name;
    u16 srcX, srcY, destX, destY, width, height;
    u8 colorKey;   // 0: the window blit, 0xFF: without a key, other: that key
};

class WindowBlits : public WindowPixels, public testing::WithParamInterface<BlitCase>
{
};

TEST_P(WindowBlits, BlitsCopyTheRectangleClippedToTheWindow)
{
    const BlitCase &c = GetParam();
    BuildSource();
    if (c.colorKey == 0)
        BlitBitmapRectToWindow(id, sSource16, c.srcX, c.srcY, 16, 16, c.destX, c.destY, c.width, c.height);
    else if (c.colorKey == 0xFF)
    {
        Bitmap src = {sSource16, 16, 16};
        Bitmap dst = {pixels, 24, 16};
        BlitBitmapRect4BitWithoutColorKey(&src, &dst, c.srcX, c.srcY, c.destX, c.destY, c.width, c.height);
    }
    else
        BlitBitmapRectToWindowWithColorKey(id, sSource16, c.srcX, c.srcY, 16, 16, c.destX, c.destY, c.width,
                                           c.height, c.colorKey);
    // The model goes through the unclipped rectangle and skips pixels outside the window or equal
    // to the key, so it does not share the clipping arithmetic it checks.
    for (int dy = 0; dy < c.height; dy++)
        for (int dx = 0; dx < c.width; dx++)
        {
            int x = c.destX + dx, y = c.destY + dy;
            u8 v = SourcePixel(c.srcX + dx, c.srcY + dy);
            if (x < 24 && y < 16 && (c.colorKey == 0xFF || v != c.colorKey))
                SetPixel4(model, 24, x, y, v);
        }
    ExpectModel(c.name);
}

// Cutting at the edges is easiest to follow in the third case: from (17, 11) only 24 - 17 = 7
// columns and 16 - 11 = 5 rows fit. The second case starts at source pixel (5, 6), which is (5 +
// 18) mod 16 = 7.
const BlitCase kBlitCases[] = {
    {"InsideWithColour0Transparent", 0, 0, 3, 2, 16, 8, 0},
    {"CutFromTheSource", 5, 6, 0, 0, 7, 9, 0},
    {"PastTheRightAndBottomEdges", 0, 0, 17, 11, 16, 16, 0},
    {"DestinationBeyondTheWindowDrawsNothing", 0, 0, 24, 0, 8, 8, 0},
    {"DestinationBelowTheWindowDrawsNothing", 0, 0, 0, 40, 8, 8, 0},
    {"WithoutAKeyColour0IsCopied", 1, 1, 2, 2, 12, 12, 0xFF},
    {"AnotherKeyColour", 0, 0, 4, 4, 16, 10, 5},
};

INSTANTIATE_TEST_SUITE_P(Windows, WindowBlits, testing::ValuesIn(kBlitCases),
                         [](const testing::TestParamInfo<BlitCase> &info) { return info.param.name; });

TEST_F(WindowPixels, WholeBitmapsAndCopiedTilesLandInPlace)
{
    BuildSource();
    // From x = 8 the 16 columns end exactly at the window's right edge, so nothing is clipped.
    BlitBitmapToWindow(id, sSource16, 8, 0, 16, 16);
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 16; x++)
            if (SourcePixel(x, y) != 0)
                SetPixel4(model, 24, 8 + x, y, SourcePixel(x, y));
    ExpectModel("whole bitmap");

    CopyToWindowPixelBuffer(id, sSource16, 64, 4);   // two tiles into tiles 4 and 5
    EXPECT_EQ(memcmp(pixels + 4 * 32, sSource16, 64), 0);
    static const u8 compressed[] = {0x10, 8, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8};
    // A size of 0 means that the data is compressed and carries its own length. The offset of 1
    // places the result at byte 32.
    CopyToWindowPixelBuffer(id, compressed, 0, 1);
    for (int i = 0; i < 8; i++)
        EXPECT_EQ(pixels[32 + i], i + 1);

    // Copies past the buffer stop at its end.
    u8 *after = (u8 *)Alloc(64);
    // The fill pattern makes an overrun that reaches this block visible.
    memset(after, 0xEE, 64);
    // The buffer has 192 bytes and tile 5 starts at 160, so only 32 of the 256 bytes fit.
    CopyToWindowPixelBuffer(id, sSource16, 256, 5);
    // Tile 6 would start at byte 192, the end of the buffer, so nothing may be copied.
    CopyToWindowPixelBuffer(id, sSource16, 64, 6);
    static u8 large[4 + 9 * 8];
    large[0] = 0x10;
    large[1] = 64;
    CopyToWindowPixelBuffer(id, large, 0, 5);
    for (int i = 0; i < 64; i++)
        ASSERT_EQ(after[i], 0xEE) << i;
    EXPECT_TRUE(CheckHeap());
}

TEST_F(Windows, EightBitWindowsTakeAPaletteOffsetWithEachPixel)
{
    BuildSource();
    const WindowTemplate t = {0, 0, 0, 2, 2, 0, 1};   // 16 x 16
    u8 id = (u8)AddWindow8Bit(&t);
    const u8 *pixels = gWindows[id].tileData;
    FillWindowPixelBuffer8Bit(id, 0xE1);
    // The arguments after the source are its corner (2, 0), its size, the place (4, 4) in the
    // window, the size to copy and palette 3. Only 12 columns and 12 rows fit.
    BlitBitmapRectToWindow4BitTo8Bit(id, sSource16, 2, 0, 16, 16, 4, 4, 16, 16, 3);
    FillWindowPixelRect8Bit(id, 0x77, 0, 15, 3, 5);
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 16; x++)
        {
            u8 expected = 0xE1;
            // The palette goes into the high nibble: window pixel (4, 4) takes source pixel (2,
            // 0), colour 2, and becomes 0x32. Colour 0 is tested before the palette is added and
            // leaves the fill.
            if (x >= 4 && y >= 4 && SourcePixel(x - 4 + 2, y - 4) != 0)
                expected = (u8)(0x30 | SourcePixel(x - 4 + 2, y - 4));
            if (y == 15 && x < 3)
                expected = 0x77;
            ASSERT_EQ(Pixel8At(pixels, 16, x, y), expected) << x << ", " << y;
        }
}

TEST_F(Windows, PixelOperationsOfTheOtherDepthStayInsideTheBuffer)
{
    // An 8-bit window of this size would have 256 bytes, so calls that trusted the tile count
    // alone would write 128 bytes past this buffer.
    const WindowTemplate t = {0, 0, 0, 2, 2, 0, 1};
    u8 id = (u8)AddWindow(&t);   // 4-bit: 128 bytes
    u8 *after = (u8 *)Alloc(256);
    memset(after, 0xEE, 256);
    FillWindowPixelBuffer8Bit(id, 0x12);
    FillWindowPixelRect8Bit(id, 0x34, 0, 0, 16, 16);
    BuildSource();
    BlitBitmapRectToWindow4BitTo8Bit(id, sSource16, 0, 0, 16, 16, 0, 0, 16, 16, 1);
    for (int i = 0; i < 256; i++)
        ASSERT_EQ(after[i], 0xEE) << i;
    EXPECT_TRUE(CheckHeap());
}

// The window's pixel rows scrolled by `distance` rows: up (1) or down (-1).
void ScrollModel(u8 *model, int width, int height, int distance, int sign, u8 fill)
{
    // The rows are written in place, so they are read from a copy; otherwise a downward scroll
    // would read rows already replaced.
    std::vector<u8> before(model, model + width * height * 32);
    for (int y = 0; y < height * 8; y++)
        for (int x = 0; x < width * 8; x++)
        {
            // Scrolled up by 3 in a window 16 rows high, row 0 takes row 3, and rows 13 to 15
            // would read from 16 on and get the fill.
            int from = y + sign * distance;
            u8 v = from >= 0 && from < height * 8 ? Pixel4At(before.data(), width * 8, x, from) : (u8)(fill & 0xF);
            SetPixel4(model, width * 8, x, y, v);
        }
}

TEST_F(WindowPixels, ScrollingMovesRowsAcrossTheWholeWidth)
{
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 24; x++)
        {
            SetPixel4(pixels, 24, x, y, (u8)((x * 5 + y * 3) & 15));
            SetPixel4(model, 24, x, y, (u8)((x * 5 + y * 3) & 15));
        }
    // The steps build on each other. They include distance 0, a whole tile row, distances that
    // cross tile rows and an unknown direction that changes nothing. After the fifth step five of
    // the original rows are still there, so the pattern is tested to the end.
    struct
    {
        u8 direction, distance;
    } steps[] = {{0, 0}, {0, 3}, {1, 5}, {0, 8}, {1, 11}, {2, 4}};
    for (const auto &s : steps)
    {
        ScrollWindow(id, s.direction, s.distance, 0x66);
        if (s.direction < 2)
            ScrollModel(model, 3, 2, s.distance, s.direction == 0 ? 1 : -1, 0x66);
        ExpectModel(s.direction == 0 ? "up" : "down or none");
    }
    ScrollWindow(id, 0, 16, 0x99);   // as far as the window is high: all fill
    for (int i = 0; i < 6 * 32; i++)
        ASSERT_EQ(pixels[i], 0x99) << i;
}

// --- Refused ids ---

TEST_F(Windows, IdsThatNameNoWindowAreRefused)
{
    static u16 ownMap[0x400];
    SetBgTilemapBuffer(0, ownMap);
    // Runs after the buffer is registered, so the windows adopt ownMap, and a tilemap write by a
    // refused id would show there.
    InitWindows(&kEnd);   // the layer's own buffer is the windows' one
    const WindowTemplate t = {0, 0, 0, 2, 2, 1, 1};
    u8 real = (u8)AddWindow(&t);
    FillWindowPixelBuffer(real, 0x33);
    std::vector<u8> pixelsBefore(gWindows[real].tileData, gWindows[real].tileData + 128);
    BuildSource();
    static u8 called;
    called = 0;

    // The three kinds of bad id are the "none" value, the first number past the slots and a slot
    // inside the pool that holds no window.
    for (u8 id : {(u8)WINDOW_NONE, (u8)WINDOWS_MAX, (u8)5})   // 5 is a free slot
    {
        RemoveWindow(id);
        CopyWindowToVram(id, COPYWIN_FULL);
        CopyWindowToVram8Bit(id, COPYWIN_FULL);
        PutWindowTilemap(id);
        PutWindowRectTilemap(id, 0, 0, 1, 1);
        PutWindowRectTilemapOverridePalette(id, 0, 0, 1, 1, 2);
        ClearWindowTilemap(id);
        FillWindowPixelBuffer(id, 0x44);
        FillWindowPixelRect(id, 4, 0, 0, 8, 8);
        CopyToWindowPixelBuffer(id, sSource16, 32, 0);
        BlitBitmapToWindow(id, sSource16, 0, 0, 16, 16);
        BlitBitmapRectToWindowWithColorKey(id, sSource16, 0, 0, 16, 16, 0, 0, 16, 16, 0xFF);
        ScrollWindow(id, 0, 3, 0);
        FillWindowPixelBuffer8Bit(id, 0x44);
        FillWindowPixelRect8Bit(id, 4, 0, 0, 8, 8);
        BlitBitmapRectToWindow4BitTo8Bit(id, sSource16, 0, 0, 16, 16, 0, 0, 8, 8, 1);
        // A free slot answers its empty template; ids beyond the slots 0.
        EXPECT_EQ(GetWindowAttribute(id, WINDOW_BG), id < WINDOWS_MAX ? 0xFFu : 0u);
        for (u8 attribute = WINDOW_TILEMAP_LEFT; attribute <= WINDOW_TILE_DATA; attribute++)
            EXPECT_EQ(GetWindowAttribute(id, attribute), 0u) << (int)attribute;
        // TRUE is the refusal, as for attributes that cannot be changed.
        EXPECT_TRUE(SetWindowAttribute(id, WINDOW_TILEMAP_LEFT, 3));
        CallWindowFunction(id, [](u8, u8, u8, u8, u8, u8) { called++; });
    }
    EXPECT_EQ(called, 0);
    EXPECT_TRUE(QueuedDmaRequests().empty());
    // The real window's tilemap was not put either, so the static array must still be all zeroes.
    for (u16 entry : ownMap)
        ASSERT_EQ(entry, 0);
    EXPECT_EQ(std::vector<u8>(gWindows[real].tileData, gWindows[real].tileData + 128), pixelsBefore);
    EXPECT_EQ(gWindows[real].window.tilemapLeft, 0);
    EXPECT_TRUE(CheckHeap());

    // Slots whose buffers were freed keep their place but draw nothing.
    FreeAllWindowBuffers();
    // The slot still names its layer, so the calls below have to notice the missing pixels by
    // themselves.
    EXPECT_EQ(gWindows[real].window.bg, 0);
    FillWindowPixelBuffer(real, 0x44);
    BlitBitmapToWindow(real, sSource16, 0, 0, 16, 16);
    ScrollWindow(real, 1, 3, 0);
    CopyWindowToVram(real, COPYWIN_GFX);
    EXPECT_TRUE(QueuedDmaRequests().empty());
    EXPECT_TRUE(CheckHeap());
}

// --- In the rendered picture ---

// A window at tiles (3, 2), 4 x 3 tiles with palette 1, filled with colour 2
// and with a 16 x 8 bitmap (colour 0 transparent) blitted at (5, 3).
const BgTemplate sWindowSceneLayers[] = {
    {.bg = 0, .charBaseIndex = 0, .mapBaseIndex = WINDOW_MAP_BLOCK, .screenSize = 0, .paletteMode = 0, .priority = 0, .baseTile = 0},
};
// Base block 1 keeps the window's pixels out of tile 0, the tile named by the zeroed entries
// around the window.
const WindowTemplate sWindowSceneWindows[] = {{0, 3, 2, 4, 3, 1, 1}, DUMMY_WIN_TEMPLATE};
alignas(4) u16 sWindowScenePalette[32];
u8 sWindowModel[12 * 32];

void CB2_WindowScene()
{
    // The callback is run repeatedly, but the scene is built on the first call only; a later call
    // would queue the copies again.
    if (gMain.state++ != 0)
        return;
    ResetBgsAndClearDma3BusyFlags(FALSE);
    InitBgsFromTemplates(0, sWindowSceneLayers, 1);
    InitWindows(sWindowSceneWindows);
    FillWindowPixelBuffer(0, 0x22);
    BlitBitmapToWindow(0, sSource16, 5, 3, 16, 8);
    PutWindowTilemap(0);
    CopyWindowToVram(0, COPYWIN_FULL);
    Unused_LoadBgPalette(0, sWindowScenePalette, sizeof(sWindowScenePalette), 0);
    ShowBg(0);
}

TEST(WindowScene, AWindowShowsExactlyItsPixelsAtItsPlace)
{
    // Must come before RunScene, because the callback blits this source. The test does not use the
    // fixture and sets up its own data.
    BuildSource();
    // The factor is odd, so the 32 colours all differ after the cut to 15 bits, and a wrong colour
    // index or palette cannot pass unnoticed.
    for (int i = 0; i < 32; i++)
        sWindowScenePalette[i] = (u16)((i * 0x0C63 + 0x0421) & 0x7FFF);
    memset(sWindowModel, 0x22, sizeof(sWindowModel));
    for (int y = 0; y < 8; y++)
        for (int x = 0; x < 16; x++)
            if (SourcePixel(x, y) != 0)
                SetPixel4(sWindowModel, 32, 5 + x, 3 + y, SourcePixel(x, y));

    // The scene only queues its copies to video memory, so two frames are run and the second is
    // compared.
    std::vector<orvane_test::SceneFrame> shown = orvane_test::RunScene(CB2_WindowScene, 2);
    ASSERT_EQ(shown.size(), 2u);
    for (int y = 0; y < 160; y++)
        for (int x = 0; x < 240; x++)
        {
            // Tiles 3 to 6 across are pixels 24 to 55, and tiles 2 to 4 down are pixels 16 to 39.
            bool inside = x >= 24 && x < 56 && y >= 16 && y < 40;
            // Palette 1 starts at entry 16, so the fill's colour 2 is entry 18. Outside the window
            // the backdrop, entry 0, shows.
            u16 color = inside ? sWindowScenePalette[16 + Pixel4At(sWindowModel, 32, x - 24, y - 16)]
                               : sWindowScenePalette[0];
            ASSERT_EQ(shown[1].Pixel(x, y), PcColorToPixel(color)) << x << ", " << y;
        }
}

}   // namespace
