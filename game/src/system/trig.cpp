// Sine and cosine from the game's tables.
#include "system/trig.h"

PC_ASSET_DATA(s16, gSineTable, 320);
PC_ASSET_DATA(u16, gSineDegreeTable, 180);

// An index outside the table (0-319 for Sin, 0-255 for Cos) is taken
// modulo 256, a turn.
s16 Sin(s16 index, s16 amplitude)
{
    if (index < 0 || index > 319)
        index &= 0xFF;
    return (s16)((gSineTable[index] * amplitude) >> 8);
}

s16 Cos(s16 index, s16 amplitude)
{
    if (index < 0 || index > 255)
        index &= 0xFF;
    return (s16)((gSineTable[index + 64] * amplitude) >> 8);
}

s16 Sin2(u16 degrees)
{
    u16 halfTurns = degrees / 180;
    s16 value = (s16)gSineDegreeTable[degrees - 180 * halfTurns];
    return (halfTurns & 1) ? (s16)-value : value;
}

s16 Cos2(u16 degrees)
{
    return Sin2((u16)(degrees + 90));
}
