// Little-endian values and the bounded byte-code cursor.
#include <gtest/gtest.h>

#include "pc_bytes.h"
#include "vnt/hardware.h"

namespace {

// Reads start at bytes + 1, an odd address behind the 0xEE guard byte, so a helper that needs
// alignment or starts one byte early gives a wrong value.
TEST(Bytes, LittleEndianAtAnyByte)
{
    const u8 bytes[] = {0xEE, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08};
    EXPECT_EQ(PcLe16(bytes + 1), 0x0201u);
    EXPECT_EQ(PcLe32(bytes + 1), 0x04030201u);
    EXPECT_EQ(PcLe64(bytes + 1), 0x0807060504030201ull);
    u8 out[9] = {};
    PcPutLe32(out + 1, 0xA1B2C3D4u);
    EXPECT_EQ(out[1], 0xD4);
    EXPECT_EQ(out[4], 0xA1);
    // Bytes 1 to 8 are the last eight of the nine in out, so the 64-bit store ends exactly at the
    // array's end.
    PcPutLe64(out + 1, 0x0102030405060708ull);
    EXPECT_EQ(PcLe64(out + 1), 0x0102030405060708ull);
    PcPutLe16(out, 0xBEEF);
    EXPECT_EQ(out[0], 0xEF);
}

TEST(Bytes, CursorReadsInOrderAndStopsAtTheEnd)
{
    const u8 code[] = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x08, 0x00, 0x00};
    PcByteCursor c = PcCursorOver(code, sizeof(code));
    EXPECT_EQ(PcCursorPeek(&c), 0x11);
    EXPECT_EQ(PcCursorByte(&c), 0x11);
    EXPECT_EQ(PcCursorHalf(&c), 0x3322u);
    EXPECT_EQ(PcCursorWord(&c), 0x77665544u);
    // The peek does not advance: 1 + 2 + 4 bytes are consumed, which leaves 3 of 10.
    EXPECT_EQ(c.pos, 7u);
    EXPECT_EQ(PcCursorLeft(&c), 3u);
    EXPECT_FALSE(c.overrun);

    // A word with three bytes left reads nothing and marks the cursor; every
    // read after it gives 0, even one that would fit.
    EXPECT_EQ(PcCursorAddr(&c), 0u);
    EXPECT_TRUE(c.overrun);
    EXPECT_EQ(c.pos, 7u);
    EXPECT_EQ(PcCursorByte(&c), 0u);
    EXPECT_EQ(PcCursorPeek(&c), -1);
    EXPECT_EQ(c.pos, 7u);
}

TEST(Bytes, CursorEdges)
{
    const u8 one[] = {0x9A};
    // Consuming the last byte is no overrun; the read after it is.
    PcByteCursor exact = PcCursorOver(one, 1);
    EXPECT_EQ(PcCursorByte(&exact), 0x9A);
    EXPECT_FALSE(exact.overrun);
    EXPECT_EQ(PcCursorPeek(&exact), -1);
    EXPECT_EQ(PcCursorByte(&exact), 0u);
    EXPECT_TRUE(exact.overrun);

    // A null pointer turns the claimed size of 100 into 0, so the first read already overruns.
    PcByteCursor none = PcCursorOver(nullptr, 100);
    EXPECT_EQ(none.size, 0u);
    EXPECT_EQ(PcCursorByte(&none), 0u);
    EXPECT_TRUE(none.overrun);

    // A cursor at an address ends where the place that holds it ends.
    PcByteCursor atEnd = PcCursorAt(PcAddrOf(gPcOam + PC_OAM_SIZE - 2));
    EXPECT_EQ(atEnd.size, 2u);
    // These bytes are stored after the cursor was made, and the read below still sees them: the
    // cursor reads the memory itself.
    gPcOam[PC_OAM_SIZE - 2] = 0x34;
    gPcOam[PC_OAM_SIZE - 1] = 0x12;
    EXPECT_EQ(PcCursorHalf(&atEnd), 0x1234u);
    EXPECT_EQ(PcCursorByte(&atEnd), 0u);
    EXPECT_TRUE(atEnd.overrun);

    PcByteCursor nowhere = PcCursorAt(0);
    EXPECT_EQ(PcCursorPeek(&nowhere), -1);
    EXPECT_EQ(PcCursorWord(&nowhere), 0u);
    EXPECT_TRUE(nowhere.overrun);
}

}   // namespace
