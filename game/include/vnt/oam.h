// One hardware sprite attribute entry of the emulated handheld.
#pragma once
#include "vnt/types.h"

struct OamData
{
    // attribute 0
    u32 y : 8;
    u32 affineMode : 2;
    u32 objMode : 2;
    u32 mosaic : 1;
    u32 bpp : 1;
    u32 shape : 2;
    // attribute 1
    u32 x : 9;
    u32 matrixNum : 5;
    u32 size : 2;
    // attribute 2
    u16 tileNum : 10;
    u16 priority : 2;
    u16 paletteNum : 4;
    // attribute 3
    u16 affineParam;
};
static_assert(sizeof(OamData) == 8);
