// Table-driven sine and cosine.
#pragma once
#include "pc_asset.h"
#include "vnt/types.h"

// 256 entries per turn plus a quarter turn, 8.8 fixed point.
PC_ASSET_EXTERN(s16, gSineTable, 320);
// The sine of 0-179 degrees.
PC_ASSET_EXTERN(u16, gSineDegreeTable, 180);

// index 0-255 for a full turn; Sin reads 256-319 too (the quarter beyond),
// anything else is taken modulo 256.
s16 Sin(s16 index, s16 amplitude);
s16 Cos(s16 index, s16 amplitude);
// Angles in degrees.
s16 Sin2(u16 degrees);
s16 Cos2(u16 degrees);
