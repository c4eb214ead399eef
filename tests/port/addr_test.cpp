// The place check: which 32-bit addresses name a place, the room left in it,
// code addresses, and the registry of functions game data may name.
#include <gtest/gtest.h>

#include "pc_addr.h"
#include "pc_asset.h"
#include "pc_paths.h"
#include "system/heap.h"
#include "vnt/hardware.h"

PC_ASSET_DATA(u8, gPlaceTestObject, 40);

u32 gPlaceTestGlobal[4];

extern "C" void PlaceTestRegistered(void)
{
}

extern "C" void PlaceTestUnregistered(void)
{
}

PC_GAME_FUNC(PlaceTestRegistered);

namespace {

TEST(PlaceCheck, RoomLeftInEachKindOfPlace)
{
    InitHeap(gHeap, HEAP_SIZE);
    u8 *block = (u8 *)Alloc(20);   // a payload of 24 bytes
    u8 *other = (u8 *)Alloc(8);
    ASSERT_NE(block, nullptr);
    ASSERT_NE(other, nullptr);

    const PcAddr image = PcAddrOf(PcImageStart());
    const PcAddr code = PcAddrOf((const void *)&PlaceTestUnregistered);
    const struct
    {
        const char *name;
        PcAddr a;
        u32 room;
    } cases[] = {
        {"null", 0, 0},
        {"I/O first byte", 0x04000000u, PC_IO_SIZE},
        {"I/O last byte", 0x04000000u + PC_IO_SIZE - 1, 1},
        {"I/O one past", 0x04000000u + PC_IO_SIZE, 0},
        {"palette last byte", 0x05000000u + PC_PLTT_SIZE - 1, 1},
        {"video first byte", 0x06000000u, PC_VRAM_SIZE},
        {"video last byte", 0x06000000u + PC_VRAM_SIZE - 1, 1},
        {"sprite attributes last byte", 0x07000000u + PC_OAM_SIZE - 1, 1},
        {"below the emulated blocks", 0x03FFFFFFu, 0},
        {"asset object first byte", PcAddrOf(gPlaceTestObject), 40},
        {"asset object middle", PcAddrOf(gPlaceTestObject + 25), 15},
        {"asset object last byte", PcAddrOf(gPlaceTestObject + 39), 1},
        {"heap payload first byte", PcAddrOf(block), 24},
        {"heap payload last byte", PcAddrOf(block + 23), 1},
        {"heap block header", PcAddrOf(other - 1), 0},
        {"ELF header", image, 0},
        {"code", code, 0},
        {"one past the image", PcAddrOf(PcImageEnd()), 0},
        {"far past the image", 0xFFFFFFF0u, 0},
    };
    for (const auto &c : cases)
    {
        EXPECT_EQ(PcPlaceRoom(c.a), c.room) << c.name;
        // The heap reads its own headers through PcPtrAt; they hold no room
        // for anyone else.
        if (c.a != PcAddrOf(other - 1))
        {
            EXPECT_EQ(PcPtrAt(c.a) != nullptr, c.room != 0) << c.name;
        }
        EXPECT_EQ(PcPtrAtChecked(c.a, c.room) != nullptr, c.room != 0) << c.name;
        EXPECT_EQ(PcPtrAtChecked(c.a, c.room + 1), nullptr) << c.name;
    }

    // A freed block is no place any more.
    Free(block);
    EXPECT_EQ(PcPlaceRoom(PcAddrOf(block)), 0u);
    EXPECT_EQ(PcPlaceRoom(PcAddrOf(other)), 8u);
}

TEST(PlaceCheck, OtherGlobalsReachToTheEndOfTheirSegment)
{
    PcAddr a = PcAddrOf(&gPlaceTestGlobal[1]);
    EXPECT_EQ(PcPtrAt(a), &gPlaceTestGlobal[1]);
    EXPECT_GE(PcPlaceRoom(a), sizeof(u32) * 3);
    EXPECT_LE(PcPlaceRoom(a), (u32)(PcImageEnd() - (const unsigned char *)&gPlaceTestGlobal[1]));
}

TEST(PlaceCheck, CodeAddressesAreReadOnlyAsCode)
{
    PcAddr f = PcAddrOf((const void *)&PlaceTestUnregistered);
    EXPECT_EQ(PcCodeAt(f), (void *)&PlaceTestUnregistered);
    EXPECT_EQ(PcPtrAt(f), nullptr);
    EXPECT_EQ(PcCodeAt(PcAddrOf(gPlaceTestGlobal)), nullptr);
    EXPECT_EQ(PcCodeAt(0x06000000u), nullptr);
    EXPECT_EQ(PcCodeAt(0), nullptr);
}

TEST(PlaceCheck, OnlyRegisteredFunctionsAreFound)
{
    EXPECT_EQ(PcGameFuncAt(PcAddrOf((const void *)&PlaceTestRegistered)), (void *)&PlaceTestRegistered);
    EXPECT_EQ(PcGameFuncAt(PcAddrOf((const void *)&PlaceTestUnregistered)), nullptr);
    EXPECT_EQ(PcGameFuncAt(PcAddrOf((const void *)&PlaceTestRegistered) + 1), nullptr);
    EXPECT_EQ(PcGameFuncAt(PcAddrOf(gPlaceTestGlobal)), nullptr);
    EXPECT_EQ(PcGameFuncAt(0), nullptr);
}

}   // namespace
