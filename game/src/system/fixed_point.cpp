// Fixed-point arithmetic. The 8.8 and N.S forms compute in 32 bits with the
// firmware's Div (0 for a zero divisor), the 24.8 forms in 64; the results
// are cut to the result type.
#include "system/fixed_point.h"

#include "system/bios.h"

// The 24.8 quotients: their numerators never reach the one that overflows.
static s64 Quotient64(s64 num, s64 den)
{
    return den == 0 ? 0 : num / den;
}

// x << s in 32 bits; shifts of 32 or more leave nothing.
static s32 Shift32(s32 x, u8 s)
{
    return s < 32 ? (s32)((u32)x << s) : 0;
}

s16 Q_8_8_mul(s16 x, s16 y)
{
    return (s16)((x * y) / 256);
}

s16 Q_N_S_mul(u8 s, s16 x, s16 y)
{
    // |x * y| is below 2^31, so any power of two from 2^31 up gives 0.
    if (s >= 31)
        return 0;
    return (s16)((x * y) / (1 << s));
}

s32 Q_24_8_mul(s32 x, s32 y)
{
    return (s32)(((s64)x * y) / 256);
}

s16 Q_8_8_div(s16 x, s16 y)
{
    return (s16)Div(x << 8, y);
}

s16 Q_N_S_div(u8 s, s16 x, s16 y)
{
    return (s16)Div(Shift32(x, s), y);
}

s32 Q_24_8_div(s32 x, s32 y)
{
    return (s32)Quotient64((s64)x << 8, y);
}

s16 Q_8_8_inv(s16 y)
{
    return (s16)Div(0x10000, y);
}

s16 Q_N_S_inv(u8 s, s16 y)
{
    return (s16)Div(Shift32(0x100, s), y);
}

s32 Q_24_8_inv(s32 y)
{
    return (s32)Quotient64(0x10000, y);
}
