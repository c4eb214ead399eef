// The handheld firmware's affine set-up records.
#pragma once
#include "vnt/types.h"

struct BgAffineSrcData
{
    s32 texX;   // texture point, 8.8 fixed point
    s32 texY;
    s16 scrX;   // screen point
    s16 scrY;
    s16 sx;   // scale, 8.8
    s16 sy;
    u16 alpha;   // angle, 0x10000 per turn (upper 8 bits used)
};
static_assert(sizeof(BgAffineSrcData) == 20);

struct BgAffineDstData
{
    s16 pa;
    s16 pb;
    s16 pc;
    s16 pd;
    s32 dx;   // start point, 8.8
    s32 dy;
};
static_assert(sizeof(BgAffineDstData) == 16);

struct ObjAffineSrcData
{
    s16 xScale;   // 8.8
    s16 yScale;
    u16 rotation;   // upper 8 bits used
    u16 unused;     // entries are 8 bytes apart
};
static_assert(sizeof(ObjAffineSrcData) == 8);
