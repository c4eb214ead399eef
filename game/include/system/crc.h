// The 16-bit CRC of link and save data checks, and a byte sum.
#pragma once
#include "pc_asset.h"
#include "vnt/types.h"

PC_ASSET_EXTERN(u16, gCrc16Table, 256);

// Reflected CRC-16 of polynomial 0x1021 from 0x1121, inverted.
u16 CalcCRC16(const u8 *data, s32 length);
// The same through gCrc16Table.
u16 CalcCRC16WithTable(const u8 *data, u32 length);
u32 CalcByteArraySum(const u8 *data, u32 length);
