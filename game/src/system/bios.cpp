// The handheld firmware's services: memory copy and fill, decompression,
// division, square root, arctangent, affine set-up, resets and the wait for
// vertical blank.
#include "system/bios.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>

#include "system/heap.h"
#include "pc_dma.h"
#include "pc_host.h"
#include "pc_paths.h"
#include "vnt/hardware.h"

// --- Copy and fill ---

template <typename T>
static void SetUnits(const u8 *src, u8 *dest, u32 count, bool fill)
{
    // An empty request returns before the source is touched, so neither pointer has to be readable
    // when the count is zero.
    if (count == 0)
        return;
    if (fill)
    {
        // The fill value is read once, before the first write, so a destination that covers the
        // source unit still gets the same value throughout. memcpy also keeps the access legal
        // whatever type the bytes really have.
        T value;
        memcpy(&value, src, sizeof(T));
        for (u32 i = 0; i < count; i++)
            memcpy(dest + (size_t)i * sizeof(T), &value, sizeof(T));
        return;
    }
    size_t bytes = (size_t)count * sizeof(T);
    if (dest <= src || dest >= src + bytes)
    {
        // A forward copy of these ranges gives what memmove gives.
        memmove(dest, src, bytes);
        return;
    }
    // The destination overlaps the source from above: the forward copy reads
    // units it has just written, as the firmware's does.
    for (u32 i = 0; i < count; i++)
    {
        // With 16-bit units A B C D and a destination two units above the source, the result is A
        // B A B: the third read finds the A that the first write put there. memmove would give A B
        // C D instead.
        T value;
        memcpy(&value, src + (size_t)i * sizeof(T), sizeof(T));
        memcpy(dest + (size_t)i * sizeof(T), &value, sizeof(T));
    }
}

// Unit must be a power of two, since the mask clears only the low bits: 0x1003 with unit 4 becomes
// 0x1000. Misaligned addresses are thus rounded down rather than rejected.
static const u8 *AlignDown(const void *p, uintptr_t unit)
{
    return (const u8 *)((uintptr_t)p & ~(unit - 1));
}

// The count in control is in units, not bytes, so the same count moves twice as much with
// CPU_SET_32BIT set. In fill mode only the first source unit is read.
void CpuSet(const void *src, void *dest, u32 control)
{
    u32 count = control & CPU_SET_COUNT;
    bool fill = (control & CPU_SET_SRC_FIXED) != 0;
    if (control & CPU_SET_32BIT)
        SetUnits<u32>(AlignDown(src, 4), (u8 *)AlignDown(dest, 4), count, fill);
    else
        SetUnits<u16>(AlignDown(src, 2), (u8 *)AlignDown(dest, 2), count, fill);
}

void CpuFastSet(const void *src, void *dest, u32 control)
{
    // The count is rounded up to a multiple of eight words: 1 becomes 8, 9 becomes 16, 0 stays 0.
    // The destination, and the source when copying, must have room for the rounded count.
    u32 count = ((control & CPU_SET_COUNT) + 7) & ~7u;
    SetUnits<u32>(AlignDown(src, 4), (u8 *)AlignDown(dest, 4), count, (control & CPU_SET_SRC_FIXED) != 0);
}

// --- Decompression ---

#define COMPRESSED_HEADER_SIZE 4

// Bytes from p to the end of the place that holds it: an emulated memory
// block, the payload of a heap block, or the game image. No bound is known
// for any other place.
u32 PcDecompressRoom(const void *p)
{
    struct Place
    {
        const u8 *start;
        size_t size;
    };
    const Place places[] = {
        {gPcIo, sizeof(gPcIo)},
        {gPcPltt, sizeof(gPcPltt)},
        {gPcVram, sizeof(gPcVram)},
        {gPcOam, sizeof(gPcOam)},
        {&gPcVramWide[0][0], sizeof(gPcVramWide)},
        {gPcFlash, sizeof(gPcFlash)},
    };
    const u8 *at = (const u8 *)p;
    // The end is exclusive, so a pointer just past one array is not counted as inside it and goes
    // on to the later checks.
    for (const Place &place : places)
        if (at >= place.start && at < place.start + place.size)
            return (u32)(place.start + place.size - at);
    u32 bytes;
    if (HeapBytesFrom(p, &bytes))
        return bytes;
    if (at >= PcImageStart() && at < PcImageEnd())
    {
        // The difference is taken at full pointer width and then capped, because a plain cast to
        // u32 could wrap to a small number.
        size_t left = (size_t)(PcImageEnd() - at);
        return left > UINT32_MAX ? UINT32_MAX : (u32)left;
    }
    // The largest value stands for "no bound known". For a destination it leaves the header's size
    // as the limit; for a source, decoding then stops only when the output is full or the data is
    // bad.
    return UINT32_MAX;
}

// A compressed stream being read and its output being written. The output
// ends at the header's size or the destination's, whichever is smaller.
struct UnComp
{
    const u8 *in;
    u32 srcSize;
    // Offset of the next byte to read, counted from the start of the header, as srcSize is.
    u32 pos;
    u8 *out;
    u32 size;
    // Never exceeds size. Wanted() subtracts the two as unsigned numbers and relies on this.
    u32 written;
};

static UnComp StartUnComp(const void *src, u32 srcSize, void *dest, u32 destSize)
{
    // Size starts at zero, so a source too short to hold a header makes the first NextByte() fail
    // and nothing is written.
    UnComp s = {(const u8 *)src, srcSize, COMPRESSED_HEADER_SIZE, (u8 *)dest, 0, 0};
    if (srcSize < COMPRESSED_HEADER_SIZE)
        return s;
    // The output size is the 24-bit little-endian number in header bytes 1 to 3: 0x34 0x12 0x00
    // gives 0x1234, or 4660 bytes. Byte 0 is not examined, so the caller must pick the decoder
    // that fits the stream.
    s.size = s.in[1] | (s.in[2] << 8) | ((u32)s.in[3] << 16);
    if (s.size > destSize)
        s.size = destSize;
    return s;
}

// The next input byte while output is still wanted; false at either end.
static bool NextByte(UnComp &s, u8 *byte)
{
    if (s.written >= s.size || s.pos >= s.srcSize)
        return false;
    *byte = s.in[s.pos++];
    return true;
}

// Output bytes still wanted, at most n.
static u32 Wanted(const UnComp &s, u32 n)
{
    return n < s.size - s.written ? n : s.size - s.written;
}

// Returns the bytes written, which is less than the header's size when the destination is smaller,
// the input runs out or a back reference is invalid.
u32 PcLZ77UnComp(const void *src, u32 srcSize, void *dest, u32 destSize)
{
    UnComp s = StartUnComp(src, srcSize, dest, destSize);
    u8 flags;
    while (NextByte(s, &flags))
    {
        // One flag byte describes eight items, top bit first: clear for a literal byte, set for a
        // two-byte back reference. The output may fill up in mid-group; the next NextByte() then
        // fails and ends the decode.
        for (int item = 0; item < 8; item++, flags <<= 1)
        {
            u8 b0, b1;
            if (!(flags & 0x80))
            {
                if (!NextByte(s, &b0))
                    return s.written;
                s.out[s.written++] = b0;
                continue;
            }
            if (!NextByte(s, &b0) || !NextByte(s, &b1))
                return s.written;
            // The high four bits of b0 give a length of 3 to 18, the other twelve bits a distance
            // of 1 to 4096. For 0x12 0x03 that is length 4 and distance 0x204. Wanted() trims the
            // last copy to the space left.
            u32 length = Wanted(s, (b0 >> 4) + 3);
            u32 distance = (((b0 & 0x0F) << 8) | b1) + 1;
            // A distance greater than the output so far would read from before the destination
            // buffer, so decoding stops there.
            if (distance > s.written)
                return s.written;
            // One byte at a time: a copy that overlaps its own output repeats.
            const u8 *from = s.out + s.written - distance;
            u8 *to = s.out + s.written;
            for (u32 i = 0; i < length; i++)
                to[i] = from[i];
            s.written += length;
        }
    }
    return s.written;
}

u32 PcRLUnComp(const void *src, u32 srcSize, void *dest, u32 destSize)
{
    UnComp s = StartUnComp(src, srcSize, dest, destSize);
    u8 flag;
    while (NextByte(s, &flag))
    {
        // A set top bit means a run of 3 to 130 equal bytes, a clear one 1 to 128 literal bytes.
        // So 0x82 0x55 writes five bytes of 0x55, and 0x02 copies the next three bytes.
        if (flag & 0x80)
        {
            u8 value;
            if (!NextByte(s, &value))
                return s.written;
            u32 length = Wanted(s, (flag & 0x7F) + 3);
            memset(s.out + s.written, value, length);
            s.written += length;
            continue;
        }
        u32 length = Wanted(s, (flag & 0x7F) + 1);
        // Literals are also cut to the input that remains. pos then equals srcSize, and the next
        // NextByte() ends the loop.
        if (length > s.srcSize - s.pos)
            length = s.srcSize - s.pos;
        memcpy(s.out + s.written, s.in + s.pos, length);
        s.pos += length;
        s.written += length;
    }
    return s.written;
}

void LZ77UnCompWram(const void *src, void *dest)
{
    PcLZ77UnComp(src, PcDecompressRoom(src), dest, PcDecompressRoom(dest));
}

void LZ77UnCompVram(const void *src, void *dest)
{
    PcLZ77UnComp(src, PcDecompressRoom(src), dest, PcDecompressRoom(dest));
}

void RLUnCompWram(const void *src, void *dest)
{
    PcRLUnComp(src, PcDecompressRoom(src), dest, PcDecompressRoom(dest));
}

void RLUnCompVram(const void *src, void *dest)
{
    PcRLUnComp(src, PcDecompressRoom(src), dest, PcDecompressRoom(dest));
}

// --- Arithmetic ---

s32 Div(s32 num, s32 denom)
{
    if (denom == 0)
        return 0;
    // The one quotient that does not fit wraps, as the firmware's does.
    if (num == INT_MIN && denom == -1)
        return INT_MIN;
    // The quotient is truncated toward zero: -7 / 2 gives -3.
    return num / denom;
}

// Returns the root rounded down, found one binary digit at a time. For 10, bit starts at 4: rest
// becomes 6 and root 4. With bit 1, 6 >= 5 holds, so rest becomes 1 and root 3. Zero skips the
// main loop and gives 0.
u16 Sqrt(u32 num)
{
    u32 rest = num;
    u32 root = 0;
    u32 bit = 1u << 30;
    while (bit > rest)
        bit >>= 2;
    while (bit != 0)
    {
        if (rest >= root + bit)
        {
            rest -= root + bit;
            root = (root >> 1) + bit;
        }
        else
        {
            root >>= 1;
        }
        bit >>= 2;
    }
    return (u16)root;
}

// The arctangent of a 2.14 ratio in -1..1, in units of 0x10000 per turn.
static s32 ArcTanBase(s32 r)
{
    // Coefficients of a polynomial in the squared ratio, highest power first; each round adds one
    // and multiplies by -q. For r = 0x4000, a ratio of 1, the sum ends at 32768 and the last step
    // gives 0x2000, an eighth of a turn.
    static const s32 kTerms[] = {0x390, 0x91C, 0xFB6, 0x16AA, 0x2081, 0x3651, 0xA2F9};
    s32 q = (r * r) >> 14;
    // The negation comes before the shift, so a small nonzero product rounds down to -1, not to 0.
    // Moving the minus sign outside the shift would change results.
    s32 a = -(169 * q) >> 14;
    for (size_t i = 0; i < ARRAY_COUNT(kTerms); i++)
    {
        a += kTerms[i];
        if (i + 1 < ARRAY_COUNT(kTerms))
            a = (a * -q) >> 14;
        else
            a = (a * r) >> 16;
    }
    return a;
}

// Gives num / den with 14 fraction bits: 3 / 4 is 0x3000. den must not be zero, and ArcTan2()
// passes the smaller magnitude as num to keep the result within -1..1.
static s32 Ratio(s32 num, s32 den)
{
    return (num << 14) / den;
}

// Points on an axis are answered first, which keeps zero out of the divisions; (0, 0) gives 0.
// Elsewhere the larger coordinate is the divisor, and the result is added to or subtracted from
// the nearest axis angle. For x = -1, y = 1 that is 0x8000 - 0x2000 = 0x6000.
u16 ArcTan2(s16 x, s16 y)
{
    if (y == 0)
        return x >= 0 ? 0 : 0x8000;
    if (x == 0)
        return y >= 0 ? 0x4000 : 0xC000;
    s32 angle;
    if (y > 0)
    {
        if (x > 0)
            angle = y <= x ? ArcTanBase(Ratio(y, x)) : 0x4000 - ArcTanBase(Ratio(x, y));
        else
            angle = y <= -x ? 0x8000 + ArcTanBase(Ratio(y, x)) : 0x4000 - ArcTanBase(Ratio(x, y));
    }
    else
    {
        if (x > 0)
            angle = -y <= x ? 0x10000 + ArcTanBase(Ratio(y, x)) : 0xC000 - ArcTanBase(Ratio(x, y));
        else
            angle = y > x ? 0x8000 + ArcTanBase(Ratio(y, x)) : 0xC000 - ArcTanBase(Ratio(x, y));
    }
    // The cast folds a full turn to zero: just below the positive x axis the ratio can round to 0,
    // making the angle 0x10000.
    return (u16)angle;
}

// --- Affine set-up ---

static s16 sine_table[256];
static bool8 sSineTableReady;

// Fills one full turn in 256 steps, scaled so that 1.0 is 16384. Both affine calls run this before
// MakeMatrix(), which reads the table without checking it.
static void BuildSineTable(void)
{
    if (sSineTableReady)
        return;
    for (int i = 0; i < 256; i++)
        sine_table[i] = (s16)std::lround(std::sin(i * std::numbers::pi / 128.0) * 16384.0);
    sSineTableReady = TRUE;
}

struct AffineMatrix
{
    s16 pa, pb, pc, pd;
};

static AffineMatrix MakeMatrix(s16 sx, s16 sy, u16 angle)
{
    s32 s = sine_table[angle >> 8];
    // Cosine is sine a quarter turn ahead, 64 of 256 entries, and the mask wraps the index. Only
    // the angle's high byte counts, so angles that differ in the low byte alone give the same
    // matrix.
    s32 c = sine_table[((angle >> 8) + 64) & 0xFF];
    AffineMatrix m;
    m.pa = (s16)((sx * c) >> 14);
    m.pb = (s16)(-(sx * s) >> 14);
    m.pc = (s16)((sy * s) >> 14);
    m.pd = (s16)((sy * c) >> 14);
    return m;
}

void BgAffineSet(const BgAffineSrcData *src, BgAffineDstData *dest, s32 count)
{
    BuildSineTable();
    for (s32 i = 0; i < count; i++, src++, dest++)
    {
        AffineMatrix m = MakeMatrix(src->sx, src->sy, src->alpha);
        dest->pa = m.pa;
        dest->pb = m.pb;
        dest->pc = m.pc;
        dest->pd = m.pd;
        // The offset is chosen so that the screen point (scrX, scrY) lands exactly on the texture
        // point (texX, texY) once the matrix is applied.
        dest->dx = src->texX - (m.pa * src->scrX + m.pb * src->scrY);
        dest->dy = src->texY - (m.pc * src->scrX + m.pd * src->scrY);
    }
}

static void PutS16(u8 *at, s16 value)
{
    memcpy(at, &value, sizeof(value));
}

// Offset is the distance in bytes between successive parameters: 2 packs a matrix into 8 bytes,
// while 8 spreads it over 32 and leaves the bytes between untouched, as object attribute memory
// needs.
void ObjAffineSet(const ObjAffineSrcData *src, void *dest, s32 count, s32 offset)
{
    BuildSineTable();
    u8 *out = (u8 *)dest;
    for (s32 i = 0; i < count; i++, src++)
    {
        AffineMatrix m = MakeMatrix(src->xScale, src->yScale, src->rotation);
        PutS16(out, m.pa);
        PutS16(out + offset, m.pb);
        PutS16(out + 2 * offset, m.pc);
        PutS16(out + 3 * offset, m.pd);
        out += 4 * offset;
    }
}

// --- Resets and waits ---

static void ClearIo(u32 start, u32 end)
{
    memset(gPcIo + start, 0, end - start);
}

void RegisterRamReset(u32 flags)
{
    // The work memories (bits 0 and 1) hold the game's globals, which are
    // zero at load on this host.
    if (flags & RESET_PALETTE)
        memset(gPcPltt, 0, sizeof(gPcPltt));
    if (flags & RESET_VRAM)
        memset(gPcVram, 0, sizeof(gPcVram));
    if (flags & RESET_OAM)
        memset(gPcOam, 0, sizeof(gPcOam));
    if (flags & RESET_SIO_REGS)
    {
        // The two ranges leave a gap from KEYINPUT up to RCNT, so the key state survives this
        // reset.
        ClearIo(0x120, REG_OFFSET_KEYINPUT);
        ClearIo(REG_OFFSET_RCNT, 0x160);
    }
    if (flags & RESET_SOUND_REGS)
        ClearIo(0x060, 0x0B0);
    if (flags & RESET_REGS)
    {
        // The sound registers between these two ranges are left alone; they have their own flag.
        ClearIo(0x000, 0x060);
        ClearIo(0x0B0, 0x110);
        PcDmaReset();
        PcTimersReset();
        // These writes must follow the clearing above, which would otherwise wipe them.
        PcIoWrite16(REG_OFFSET_DISPCNT, 0x0080);
        PcIoWrite16(REG_OFFSET_BG2PA, 0x0100);
        PcIoWrite16(REG_OFFSET_BG2PD, 0x0100);
        PcIoWrite16(REG_OFFSET_BG3PA, 0x0100);
        PcIoWrite16(REG_OFFSET_BG3PD, 0x0100);
        ClearIo(0x200, 0x210);
    }
}

void SoftReset(u32 flags)
{
    (void)flags;
    PcRestartGame();
}

void VBlankIntrWait(void)
{
    // The flag is cleared first so that a blank which already happened does not end the wait. The
    // loop checks it again after each wake-up, so it depends on the interrupt side setting the
    // flag in gPcIntrCheck.
    gPcIntrCheck &= (u16)~INTR_FLAG_VBLANK;
    while (!(gPcIntrCheck & INTR_FLAG_VBLANK))
        PcWaitForInterrupt(INTR_FLAG_VBLANK);
}
