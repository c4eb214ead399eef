// A linear congruential generator modulo 2^32.
#include "system/random.h"

u32 gRngValue;

u16 Random(void)
{
    gRngValue = 1103515245u * gRngValue + 24691u;
    return (u16)(gRngValue >> 16);
}

void SeedRng(u16 seed)
{
    gRngValue = seed;
}
