// Tileset animations: what the general and gym animations queue and when,
// the copy in the vertical blank, the queue's limit and the set-up a
// tileset names through the registry of game functions.
#include <gtest/gtest.h>

#include <cstring>

#include "field_world.h"
#include "overworld/fieldmap.h"
#include "overworld/overworld.h"
#include "overworld/tileset_anims.h"
#include "pc_addr.h"
#include "system/heap.h"
#include "system/save_blocks.h"
#include "vnt/hardware.h"

namespace {

using namespace field_world;

// Fixture that puts the save location on map A and fills the flower graphics with recognisable
// bytes. A test then picks the tilesets' set-up functions with Name and runs an init call, which
// is when the names take effect.
class TilesetAnims : public testing::Test
{
protected:
    void SetUp() override
    {
        memset(&gSaveBlock1, 0, sizeof(gSaveBlock1));
        memset(&gSaveBlock2, 0, sizeof(gSaveBlock2));
        InitHeap(gHeap, HEAP_SIZE);
        InstallFieldWorld();
        gSaveBlock1Ptr->location = WarpData{kGroup, kMapA, -1, 0, 5, 6};
        LoadCurrentMapData();
        // Fills a whole four-tile frame with its frame number plus one, so a single byte in video
        // memory tells which frame was copied. With 32-byte tiles, bytes 0-127 hold 1 and bytes
        // 128-255 hold 2. No frame holds 0, so a copy can be told from zeroed memory.
        for (u32 i = 0; i < sizeof(gTilesetAnimGfx_General_Flower); i++)
            gTilesetAnimGfx_General_Flower[i] = (u8)(i / (4 * TILE_BYTES) + 1);
        for (u32 i = 0; i < sizeof(gTilesetAnimGfx_JadefordGym_Flowers); i++)
            gTilesetAnimGfx_JadefordGym_Flowers[i] = (u8)(i / (4 * TILE_BYTES) + 0x10);
    }
    // Stores the set-up function as a PcAddr, the form a tileset header keeps; null becomes 0,
    // meaning no animation. The cast is needed because a function pointer does not convert to an
    // object pointer by itself.
    void Name(u32 tileset, void (*setUp)(void))
    {
        gTilesets[tileset].callback = setUp != nullptr ? PcAddrOf(reinterpret_cast<const void *>(setUp)) : 0;
    }
};

TEST_F(TilesetAnims, GeneralTilesetQueuesItsThreeAnimations)
{
    Name(0, InitTilesetAnim_General);
    Name(1, nullptr);
    InitTilesetAnimations();
    struct Seen
    {
        u16 counter;
        u16 destTile;
        u16 size;
    };
    std::vector<Seen> seen;
    // The queue is read after each update without a transfer. The expected list therefore also
    // requires an update to start from an empty queue, or the copy queued at counter 1 would show
    // up again at counter 2.
    for (int frame = 0; frame < 40; frame++)
    {
        UpdateTilesetAnimations();
        u16 c, cm, s, sm;
        GetTilesetAnimCounters(&c, &cm, &s, &sm);
        for (u8 i = 0; i < GetTilesetAnimQueueLength(); i++)
        {
            const TilesetAnimCopy &e = GetTilesetAnimQueue()[i];
            // Turns the destination pointer back into a tile number: byte offset from the start of
            // video memory divided by the tile size.
            seen.push_back({c, (u16)((static_cast<u8 *>(e.dest) - gPcVram) / TILE_BYTES), e.size});
        }
    }
    // Counters 1-40: sand at multiples of 8, water at 1 mod 16, flower at 2 mod 16.
    const Seen expected[] = {{1, 416, 48 * 32}, {2, 508, 4 * 32}, {8, 464, 18 * 32}, {16, 464, 18 * 32}, {17, 416, 48 * 32}, {18, 508, 4 * 32}, {24, 464, 18 * 32}, {32, 464, 18 * 32}, {33, 416, 48 * 32}, {34, 508, 4 * 32}, {40, 464, 18 * 32}};
    ASSERT_EQ(seen.size(), std::size(expected));
    for (size_t i = 0; i < seen.size(); i++)
    {
        EXPECT_EQ(seen[i].counter, expected[i].counter) << i;
        EXPECT_EQ(seen[i].destTile, expected[i].destTile) << i;
        EXPECT_EQ(seen[i].size, expected[i].size) << i;
    }
    u16 c, cm, s, sm;
    GetTilesetAnimCounters(&c, &cm, &s, &sm);
    EXPECT_EQ(cm, 640);
    EXPECT_FALSE(HasSecondaryTilesetAnimation());
}

TEST_F(TilesetAnims, FlowerFramesReachVideoMemoryAndThePeriodRestarts)
{
    Name(0, InitTilesetAnim_General);
    InitTilesetAnimations();
    u8 *dest = gPcVram + 508 * TILE_BYTES;
    // Runs one full period of 640 and 18 frames more, so the flower is also checked at counters 2
    // and 18 after the wrap.
    for (int frame = 1; frame <= 640 + 18; frame++)
    {
        UpdateTilesetAnimations();
        TransferTilesetAnimsBuffer();
        u16 c, cm, s, sm;
        GetTilesetAnimCounters(&c, &cm, &s, &sm);
        if (c % 16 == 2)
        {
            // The frame advances every 16 counts and repeats after five: counter 18 gives 1 % 5 +
            // 1 = 2, counter 82 gives 5 % 5 + 1 = 1. Since 640 / 16 = 40 is a multiple of five,
            // the cycle runs on unbroken over the wrap.
            ASSERT_EQ(dest[0], (u8)((c / 16) % 5 + 1)) << c;
        }
    }
    u16 c, cm, s, sm;
    GetTilesetAnimCounters(&c, &cm, &s, &sm);
    EXPECT_EQ(c, 18);   // 640 wrapped to 0
    // Counter 18 queued a flower copy, so an empty queue here shows that the transfer clears what
    // it has copied.
    EXPECT_EQ(GetTilesetAnimQueueLength(), 0);
}

TEST_F(TilesetAnims, GymDoorAndFlowerLists)
{
    struct Case
    {
        void (*anim)(u16);
        u16 timer;
        u16 destTile;
        u32 frameBytes;
        const u8 *gfx;
        // Index of the expected frame in gfx, or -1 where the timer must queue nothing.
        int frame;
    };
    const Case cases[] = {
        {TilesetAnim_PortvaleGym, 0, 880, 7 * 32, gTilesetAnimGfx_PortvaleGym_MotorizedDoor, 0},
        {TilesetAnim_PortvaleGym, 2, 880, 7 * 32, gTilesetAnimGfx_PortvaleGym_MotorizedDoor, 1},
        {TilesetAnim_PortvaleGym, 1, 0, 0, nullptr, -1},
        {TilesetAnim_JadefordGym, 0, 739, 4 * 32, gTilesetAnimGfx_JadefordGym_Flowers, 0},
        {TilesetAnim_JadefordGym, 16, 739, 4 * 32, gTilesetAnimGfx_JadefordGym_Flowers, 1},
        {TilesetAnim_JadefordGym, 32, 739, 4 * 32, gTilesetAnimGfx_JadefordGym_Flowers, 2},
        {TilesetAnim_JadefordGym, 48, 739, 4 * 32, gTilesetAnimGfx_JadefordGym_Flowers, 1},
        {TilesetAnim_JadefordGym, 64, 739, 4 * 32, gTilesetAnimGfx_JadefordGym_Flowers, 0},
        {TilesetAnim_JadefordCity, 24, 744, 8 * 32, gTilesetAnimGfx_JadefordCity_Fountain, 2},
        {TilesetAnim_OrrinCo, 50, 976, 8 * 32, gTilesetAnimGfx_OrrinCo_Fountain, 1},
        {TilesetAnim_MtAshcrag, 80, 896, 8 * 32, gTilesetAnimGfx_MtAshcrag_Steam, 1},
    };
    for (const Case &c : cases)
    {
        // The animation functions are called directly, without an update, so the queue is emptied
        // here to keep the previous case's copy out of the count.
        ResetTilesetAnimBuffer();
        c.anim(c.timer);
        if (c.frame < 0)
        {
            EXPECT_EQ(GetTilesetAnimQueueLength(), 0) << c.timer;
            continue;
        }
        ASSERT_EQ(GetTilesetAnimQueueLength(), 1) << c.timer;
        const TilesetAnimCopy &e = GetTilesetAnimQueue()[0];
        EXPECT_EQ(e.dest, gPcVram + c.destTile * TILE_BYTES) << c.timer;
        EXPECT_EQ(e.size, c.frameBytes) << c.timer;
        // Compares addresses, not pixels: gym flower timer 32 expects frame 2, which starts 2 *
        // 128 = 256 bytes into the graphics. Timers 0 to 64 give frames 0, 1, 2, 1, 0, so the list
        // swings back instead of restarting.
        EXPECT_EQ(e.src, c.gfx + c.frame * c.frameBytes) << c.timer;
    }
}

TEST_F(TilesetAnims, QueueDropsRequestsBeyondTwenty)
{
    ResetTilesetAnimBuffer();
    static u8 src[64];
    for (int i = 0; i < 25; i++)
        AppendTilesetAnimToBuffer(src, gPcVram, 32);
    EXPECT_EQ(GetTilesetAnimQueueLength(), 20);
}

TEST_F(TilesetAnims, CrossingReinitsOnlyTheSecondaryHalf)
{
    Name(0, InitTilesetAnim_General);
    Name(1, InitTilesetAnim_OrrinCo);
    InitTilesetAnimations();
    for (int i = 0; i < 5; i++)
        UpdateTilesetAnimations();
    EXPECT_TRUE(HasSecondaryTilesetAnimation());
    Name(1, nullptr);
    // Reads the secondary tileset's callback again, now 0, and must leave the primary counter at
    // the 5 reached above so its animation does not jump.
    InitSecondaryTilesetAnimation();
    u16 c, cm, s, sm;
    GetTilesetAnimCounters(&c, &cm, &s, &sm);
    EXPECT_EQ(c, 5);
    EXPECT_EQ(cm, 640);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(sm, 0);
    EXPECT_FALSE(HasSecondaryTilesetAnimation());
}

TEST_F(TilesetAnims, UnregisteredCallbackAnimatesNothing)
{
    static u8 notAFunction[4];
    // A nonzero address that belongs to data and not to a registered function; init must treat it
    // as no animation and not call it.
    gTilesets[0].callback = PcAddrOf(notAFunction);
    Name(1, nullptr);
    InitTilesetAnimations();
    // Twenty updates pass counters 1, 2, 8, 16, 17 and 18, where the general tileset would have
    // queued copies.
    for (int i = 0; i < 20; i++)
    {
        UpdateTilesetAnimations();
        EXPECT_EQ(GetTilesetAnimQueueLength(), 0);
    }
}

}   // namespace
