// Random numbers, fixed-point arithmetic, sine and cosine, checksums, the
// play-time counter and the small utilities.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "system/crc.h"
#include "system/fixed_point.h"
#include "system/play_time.h"
#include "system/random.h"
#include "system/save.h"
#include "system/trig.h"
#include "system/util.h"

namespace {

// Each value is the upper half of the 32-bit state after one step, so the last value of a row
// matches the top of its final state: 0x8E42 and 0x8E425287. From seed 0 the first state is only
// 24691, which has an empty upper half and gives 0x0000.
TEST(Random, FollowsTheLinearCongruentialSequence)
{
    struct
    {
        u16 seed;
        u16 values[5];
        u32 state;
    } cases[] = {
        {0, {0x0000, 0xE97E, 0x5271, 0x31B0, 0x8E42}, 0x8E425287},
        {1, {0x41C6, 0xAC21, 0xD2EE, 0x1FB7, 0x79E3}, 0x79E39AC4},
        {0x1234, {0x4DCB, 0xE161, 0x4340, 0xFFF1, 0xC219}, 0xC21948EB},
        {0xFFFF, {0x0CA7, 0xC144, 0x8EA8, 0xC2BB, 0xEADE}, 0xEADE0A4A},
    };
    for (const auto &c : cases)
    {
        // Old state with all halves filled, so that SeedRng has to replace the full 32 bits and
        // not just the lower 16.
        gRngValue = 0xDEADBEEF;
        SeedRng(c.seed);
        EXPECT_EQ(gRngValue, c.seed);
        for (u16 v : c.values)
            EXPECT_EQ(Random(), v) << c.seed;
        EXPECT_EQ(gRngValue, c.state);
    }
    SeedRng(0);
    Random();
    EXPECT_EQ(gRngValue, 24691u);
}

// In the 8.8 format 0x100 is 1.0. The negative cases separate division from a shift: -1 x 1 / 256
// gives 0, where an arithmetic shift would give -1, and -0x1FF / 256 gives -1, not -2.
TEST(FixedPoint, RoundsTowardZeroAndSurvivesZeroDivisors)
{
    EXPECT_EQ(Q_8_8_mul(-1, 1), 0);
    EXPECT_EQ(Q_8_8_mul(0x100, 0x100), 0x100);
    EXPECT_EQ(Q_8_8_mul(-0x180, 0x200), -0x300);
    EXPECT_EQ(Q_8_8_mul(-0x1FF, 1), -1);
    // 0x7FFF squared is 0x3FFF0001; divided by 256 that is 0x3FFF00, and its low 16 bits, 0xFF00,
    // read as -256.
    EXPECT_EQ(Q_8_8_mul(0x7FFF, 0x7FFF), -256);   // cut to 16 bits
    EXPECT_EQ(Q_N_S_mul(4, -1, 1), 0);
    EXPECT_EQ(Q_N_S_mul(4, 16, -16), -16);
    EXPECT_EQ(Q_N_S_mul(0, 3, 5), 15);
    // The product is below 2 to the 30th, so with 40 fraction bits nothing of it is left.
    EXPECT_EQ(Q_N_S_mul(40, 0x7FFF, 0x7FFF), 0);
    EXPECT_EQ(Q_24_8_mul(-1, 1), 0);
    // The product is 2 to the 32nd, which no longer fits in 32 bits, so the multiplication has to
    // be done in a wider type before scaling down.
    EXPECT_EQ(Q_24_8_mul(0x10000, 0x10000), 0x1000000);
    EXPECT_EQ(Q_24_8_mul(0x7FFFFFFF, 0x100), 0x7FFFFFFF);
    EXPECT_EQ(Q_24_8_mul(-0x10000, 0x18000), -0x1800000);

    // A zero divisor gives 0 in each division and inverse here, and does not trap. Otherwise the
    // dividend is scaled up first: 0x10000 / -0x300 is -85.3, cut to -0x55.
    EXPECT_EQ(Q_8_8_div(0x100, 0), 0);
    EXPECT_EQ(Q_8_8_div(0x100, 0x200), 0x80);
    EXPECT_EQ(Q_8_8_div(-1, 0x200), 0);
    EXPECT_EQ(Q_8_8_div(0x100, -0x300), -0x55);
    EXPECT_EQ(Q_N_S_div(4, 1, 2), 8);
    EXPECT_EQ(Q_N_S_div(4, 1, 0), 0);
    EXPECT_EQ(Q_N_S_div(12, -3, 2), -0x1800);
    EXPECT_EQ(Q_24_8_div(0x100, 0), 0);
    // The dividend scaled by 256 is 0x7FFFFFFF00, whose low 32 bits are 0xFFFFFF00, or -256.
    EXPECT_EQ(Q_24_8_div(0x7FFFFFFF, 1), -256);   // 64-bit quotient cut to 32 bits
    EXPECT_EQ(Q_24_8_div(0x40000000, 0x40000000), 0x100);
    EXPECT_EQ(Q_24_8_div(-5, 0x200), -2);

    EXPECT_EQ(Q_8_8_inv(0x100), 0x100);
    EXPECT_EQ(Q_8_8_inv(-0x100), -0x100);
    // The inverse divides 65536 by the value: 65536 / 3 is 21845, and the value 2 below gives
    // 32768, one more than a signed 16-bit result can hold.
    EXPECT_EQ(Q_8_8_inv(3), 21845);
    EXPECT_EQ(Q_8_8_inv(2), -32768);   // 0x8000 cut to 16 bits
    EXPECT_EQ(Q_8_8_inv(0), 0);
    // With four fraction bits the numerator is 4096, not 256: 4096 / 16 is 256 and 4096 / -3 is
    // -1365.
    EXPECT_EQ(Q_N_S_inv(4, 16), 256);
    EXPECT_EQ(Q_N_S_inv(4, -3), -1365);
    EXPECT_EQ(Q_N_S_inv(4, 0), 0);
    EXPECT_EQ(Q_24_8_inv(0x100), 0x100);
    EXPECT_EQ(Q_24_8_inv(-3), -21845);
    EXPECT_EQ(Q_24_8_inv(0), 0);
}

// Replaces both global tables with straight lines, so a result reveals the index that was read.
// Nothing here checks real sine values, and the tables are zeroed again after each test.
class Trig : public testing::Test
{
protected:
    void SetUp() override
    {
        // Distinct values show which entry each call reads.
        for (int i = 0; i < 320; i++)
            gSineTable[i] = (s16)(i * 3 - 100);
        for (int i = 0; i < 180; i++)
            gSineDegreeTable[i] = (u16)(i + 1000);
    }
    void TearDown() override
    {
        memset(gSineTable, 0, sizeof(gSineTable));
        memset(gSineDegreeTable, 0, sizeof(gSineDegreeTable));
    }
};

// Entry i holds i x 3 - 100, scaled by the amplitude over 256: entry 10 is -70, and with 512 that
// is -140. Cosine reads 64 entries further on, so Cos(255) needs entry 319 and the table must have
// 320 entries; the index does not wrap at 256.
TEST_F(Trig, SinAndCosReadTheTableAQuarterTurnApart)
{
    EXPECT_EQ(Sin(0, 256), -100);
    EXPECT_EQ(Sin(10, 512), -140);
    EXPECT_EQ(Cos(10, 256), (s16)(74 * 3 - 100));
    EXPECT_EQ(Cos(255, 256), (s16)(319 * 3 - 100));
    EXPECT_EQ(Sin(35, -1), -1);   // 5 x -1 >> 8 rounds down
    EXPECT_EQ(Sin(200, 128), (s16)((500 * 128) >> 8));
}

// The index is the angle modulo 180, and the sign is negative in each odd half turn. 540 is three
// half turns, so entry 0 negated; 65535 is 364 half turns and 15 degrees, so entry 15 with a plus
// sign.
TEST_F(Trig, DegreesFoldIntoHalfTurnsWithTheSign)
{
    struct
    {
        u16 degrees;
        s16 sin;
    } cases[] = {
        {0, 1000},
        {90, 1090},
        {179, 1179},
        {180, -1000},
        {270, -1090},
        {359, -1179},
        {360, 1000},
        {540, -1000},
        {65535, 1015},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Sin2(c.degrees), c.sin) << c.degrees;
    EXPECT_EQ(Cos2(0), Sin2(90));
    EXPECT_EQ(Cos2(90), Sin2(180));
    // 65500 + 90 is 65590, which wraps to 54. Without the wrap the remainder by 180 would be 70
    // and another entry would be read.
    EXPECT_EQ(Cos2(65500), Sin2(54));   // the addition wraps in 16 bits
}

TEST(Crc, KnownValuesAndTheTableForm)
{
    const u8 abc[] = {'a', 'b', 'c'};
    const u8 digits[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    EXPECT_EQ(CalcCRC16(abc, 3), 0x72B8);
    // No data at all returns the inverted start value: 0xEEDE is the complement of 0x1121.
    EXPECT_EQ(CalcCRC16(abc, 0), 0xEEDE);
    EXPECT_EQ(CalcCRC16(digits, 9), 0xBE75);

    // Builds the table with the bitwise form: eight right shifts per entry, with 0x8408 mixed in
    // whenever a 1 falls out. Entry 1 comes to 0x1189. CalcCRC16WithTable depends on this table
    // being filled first.
    for (int n = 0; n < 256; n++)
    {
        u16 crc = (u16)n;
        for (int bit = 0; bit < 8; bit++)
            crc = (crc & 1) ? (u16)((crc >> 1) ^ 0x8408) : (u16)(crc >> 1);
        gCrc16Table[n] = crc;
    }
    u8 data[300];
    for (int i = 0; i < 300; i++)
        data[i] = (u8)(i * 37 + 11);
    for (u32 len : {0u, 1u, 3u, 299u, 300u})
        EXPECT_EQ(CalcCRC16WithTable(data, len), CalcCRC16(data, (s32)len)) << len;
    EXPECT_EQ(CalcCRC16WithTable(abc, 3), 0x72B8);
    memset(gCrc16Table, 0, sizeof(gCrc16Table));
    // With an empty table only the start value and the inversion are left.
    EXPECT_EQ(CalcCRC16WithTable(abc, 3), 0xFFFF);
}

TEST(Crc, ByteArraySum)
{
    const u8 bytes[] = {0xFF, 0xFF, 0x01, 0x80};
    // 0xFF + 0xFF + 0x01 + 0x80 is 0x27F, so the sum is not cut to the width of a byte.
    EXPECT_EQ(CalcByteArraySum(bytes, 4), 0x27Fu);
    EXPECT_EQ(CalcByteArraySum(bytes, 0), 0u);
}

struct PlayTime
{
    u16 hours;
    u8 minutes, seconds, frames;
    bool operator==(const PlayTime &) const = default;
};

// The casts matter because u8 is a character type to a stream, and a minute value would otherwise
// be printed as a character. The test macros use this operator for their failure messages.
std::ostream &operator<<(std::ostream &os, const PlayTime &t)
{
    return os << t.hours << ":" << (int)t.minutes << ":" << (int)t.seconds << "." << (int)t.frames;
}

// Writes the fields directly, past any limit of the counter, which lets a test store 1000 hours.
// gSaveBlock2Ptr must be set before.
void SetPlayTime(PlayTime t)
{
    gSaveBlock2Ptr->playTimeHours = t.hours;
    gSaveBlock2Ptr->playTimeMinutes = t.minutes;
    gSaveBlock2Ptr->playTimeSeconds = t.seconds;
    gSaveBlock2Ptr->playTimeVBlanks = t.frames;
}

PlayTime GetPlayTime()
{
    return {gSaveBlock2Ptr->playTimeHours, gSaveBlock2Ptr->playTimeMinutes, gSaveBlock2Ptr->playTimeSeconds,
            gSaveBlock2Ptr->playTimeVBlanks};
}

// Calls the update once per frame and checks each carry: 60 frames to a second, 60 seconds to a
// minute, 60 minutes to an hour. 3600 x 60 frames are one full hour, so 12:34:56.7 becomes
// 13:34:56.7.
TEST(PlayTimeCounter, CountsFramesSecondsMinutesAndHours)
{
    gSaveBlock2Ptr = &gSaveBlock2;
    struct
    {
        PlayTime start;
        int frames;
        PlayTime end;
    } cases[] = {
        {{0, 0, 0, 0}, 59, {0, 0, 0, 59}},
        {{0, 0, 0, 0}, 60, {0, 0, 1, 0}},
        {{0, 0, 59, 59}, 1, {0, 1, 0, 0}},
        {{0, 59, 59, 59}, 1, {1, 0, 0, 0}},
        {{998, 59, 59, 59}, 1, {999, 0, 0, 0}},
        {{12, 34, 56, 7}, 3600 * 60, {13, 34, 56, 7}},
        {{999, 59, 59, 58}, 1, {999, 59, 59, 59}},
        // The next second would be hour 1000: the counter stops at its maximum.
        {{999, 59, 59, 59}, 1, {999, 59, 59, 59}},
        {{999, 59, 59, 59}, 500, {999, 59, 59, 59}},
    };
    for (const auto &c : cases)
    {
        // The reset has to come before the start time is stored, as it zeroes the fields, and the
        // start after it, as it looks at the stored hours.
        PlayTimeCounter_Reset();
        EXPECT_EQ(GetPlayTime(), (PlayTime{0, 0, 0, 0}));
        SetPlayTime(c.start);
        PlayTimeCounter_Start();
        for (int i = 0; i < c.frames; i++)
            PlayTimeCounter_Update();
        EXPECT_EQ(GetPlayTime(), c.end) << c.start << " + " << c.frames;
    }
    PlayTimeCounter_Reset();
}

TEST(PlayTimeCounter, StoppedAndMaximumStates)
{
    gSaveBlock2Ptr = &gSaveBlock2;
    PlayTimeCounter_Reset();
    PlayTimeCounter_Update();
    EXPECT_EQ(GetPlayTime(), (PlayTime{0, 0, 0, 0}));   // reset leaves it stopped
    PlayTimeCounter_Start();
    PlayTimeCounter_Update();
    PlayTimeCounter_Stop();
    PlayTimeCounter_Update();
    EXPECT_EQ(GetPlayTime(), (PlayTime{0, 0, 0, 1}));

    SetPlayTime({1000, 5, 5, 5});
    PlayTimeCounter_Start();   // beyond the maximum: set to it, not running
    EXPECT_EQ(GetPlayTime(), (PlayTime{999, 59, 59, 59}));
    // A small time is stored after the rejected start; if the counter were running, the next
    // update would add a frame to it.
    SetPlayTime({3, 0, 0, 0});
    PlayTimeCounter_Update();
    EXPECT_EQ(GetPlayTime(), (PlayTime{3, 0, 0, 0}));
    PlayTimeCounter_SetToMax();
    EXPECT_EQ(GetPlayTime(), (PlayTime{999, 59, 59, 59}));
    PlayTimeCounter_Reset();
}

// The low half of the word goes into the first halfword. Zero has no lowest set bit and gives 0 in
// the count below, the same as an odd value, so a caller cannot tell the two apart from the
// result.
TEST(Util, WordsInTwoHalfwordsAndTrailingZeroBits)
{
    u16 h[2];
    StoreWordInTwoHalfwords(h, 0x89ABCDEF);
    EXPECT_EQ(h[0], 0xCDEF);
    EXPECT_EQ(h[1], 0x89AB);
    u32 w = 0;
    LoadWordFromTwoHalfwords(h, &w);
    EXPECT_EQ(w, 0x89ABCDEFu);
    struct
    {
        u32 value;
        u8 zeros;
    } cases[] = {{0, 0}, {1, 0}, {2, 1}, {0x80000000, 31}, {0x00F0, 4}, {0xFFFFFFFF, 0}, {0x10000, 16}};
    for (const auto &c : cases)
        EXPECT_EQ(CountTrailingZeroBits(c.value), c.zeros) << c.value;
}

TEST(Util, AffineWrappers)
{
    BgAffineSrcData src;
    SetBgAffineStruct(&src, 0x1000, -0x2000, 5, 6, 0x100, 0x200, 0x4000);
    EXPECT_EQ(src.texX, 0x1000);
    EXPECT_EQ(src.texY, -0x2000);
    EXPECT_EQ(src.scrX, 5);
    EXPECT_EQ(src.scrY, 6);
    EXPECT_EQ(src.sx, 0x100);
    EXPECT_EQ(src.sy, 0x200);
    EXPECT_EQ(src.alpha, 0x4000);
    BgAffineDstData dst;
    // Scale 0x100 and angle 0 give the identity matrix, so the offsets reduce to the texture
    // position minus the screen position times 256: 4096 - 512 and 2048 - 768.
    DoBgAffineSet(&dst, 0x1000, 0x800, 2, 3, 0x100, 0x100, 0);
    EXPECT_EQ(dst.pa, 0x100);
    EXPECT_EQ(dst.pb, 0);
    EXPECT_EQ(dst.pc, 0);
    EXPECT_EQ(dst.pd, 0x100);
    EXPECT_EQ(dst.dx, 0x1000 - 2 * 256);
    EXPECT_EQ(dst.dy, 0x800 - 3 * 256);
}

void SomeCallback(Sprite *)
{
}

TEST(Util, InvisibleSpriteWithCallback)
{
    memset(gSprites, 0, sizeof(gSprites));
    // Slot 0 is taken, so the new sprite has to get id 1; a fixed id of 0 would not pass.
    gSprites[0].inUse = TRUE;
    u8 id = CreateInvisibleSpriteWithCallback(SomeCallback);
    ASSERT_EQ(id, 1);
    EXPECT_EQ(gSprites[id].x, 248);
    EXPECT_EQ(gSprites[id].y, 168);
    EXPECT_EQ(gSprites[id].subpriority, 14);
    EXPECT_TRUE(gSprites[id].invisible);
    EXPECT_EQ(gSprites[id].callback, SomeCallback);
    EXPECT_EQ(gSprites[id].template_, &gInvisibleSpriteTemplate);
    // With every slot taken the id is the none value, whose slot absorbs it.
    for (int i = 0; i < MAX_SPRITES; i++)
        gSprites[i].inUse = TRUE;
    EXPECT_EQ(CreateInvisibleSpriteWithCallback(SomeCallback), SPRITE_NONE);
    memset(gSprites, 0, sizeof(gSprites));
}

// 4-bit pixels: two per byte, the left one in the low nibble.
u8 Pixel(const u8 *tile, int x, int y)
{
    // A row of eight pixels takes four bytes, so x 5, y 2 is the high nibble of byte 10.
    u8 b = tile[y * 4 + x / 2];
    return (x & 1) ? (u8)(b >> 4) : (u8)(b & 0xF);
}

alignas(4) u8 sTiles[4 * 32];
alignas(4) u16 sTilemap[32 * 2];
alignas(4) u8 sOutput[8 * 32];

TEST(Util, CopySpriteTilesFlipsEachTile)
{
    // Stepping by 7 gives all 128 bytes different values, so data from a wrong tile or row does
    // not pass unnoticed.
    for (int i = 0; i < (int)sizeof(sTiles); i++)
        sTiles[i] = (u8)(i * 7 + 3);
    // Shape 1 (wide), size 1: 4 x 2 tiles.
    sSpriteDimensions[1][1][0] = 4;
    sSpriteDimensions[1][1][1] = 2;
    // The low ten bits pick the tile, 0x400 mirrors it left to right and 0x800 top to bottom. The
    // second row lists the tiles backwards, so each tile is used with two different flip settings.
    const u16 row0[4] = {0, 1 | 0x400, 2 | 0x800, 3 | 0xC00};
    const u16 row1[4] = {3, 2 | 0x400, 1 | 0x800, 0 | 0xC00};
    memset(sTilemap, 0, sizeof(sTilemap));
    memcpy(&sTilemap[0], row0, sizeof(row0));
    // A tilemap row is 32 entries wide whatever the sprite's width, so the second row starts at
    // entry 32.
    memcpy(&sTilemap[32], row1, sizeof(row1));
    memset(sOutput, 0xEE, sizeof(sOutput));
    CopySpriteTiles(1, 1, sTiles, sTilemap, sOutput);
    for (int t = 0; t < 8; t++)
    {
        // Output tiles lie one after another, while the map keeps its stride of 32: output tile 5
        // comes from row 1, column 1, entry 33.
        u16 entry = sTilemap[(t / 4) * 32 + t % 4];
        const u8 *src = sTiles + (entry & 0x3FF) * 32;
        for (int y = 0; y < 8; y++)
            for (int x = 0; x < 8; x++)
            {
                int sx = (entry & 0x400) ? 7 - x : x;
                int sy = (entry & 0x800) ? 7 - y : y;
                ASSERT_EQ(Pixel(sOutput + t * 32, x, y), Pixel(src, sx, sy)) << "tile " << t << " at " << x << "," << y;
            }
    }

    // A shape and size with no dimensions copies nothing.
    memset(sOutput, 0xEE, sizeof(sOutput));
    // The width alone is zero here while the height is 4, so one empty dimension is enough for the
    // filler to stay in place.
    sSpriteDimensions[2][3][0] = 0;
    sSpriteDimensions[2][3][1] = 4;
    CopySpriteTiles(2, 3, sTiles, sTilemap, sOutput);
    EXPECT_EQ(sOutput[0], 0xEE);
    // The dimension table is shared by the whole program, so the entries made up here are cleared
    // again.
    memset(sSpriteDimensions, 0, sizeof(sSpriteDimensions));
}

}   // namespace
