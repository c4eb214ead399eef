// Checksums.
#include "system/crc.h"

// Computes a complemented 16-bit CRC bit by bit or through a 256-entry table, and a plain byte sum
// that wraps at 32 bits.
#define CRC16_START 0x1121
#define CRC16_POLY_REFLECTED 0x8408

PC_ASSET_DATA(u16, gCrc16Table, 256);

u16 CalcCRC16(const u8 *data, s32 length)
{
    // A length of zero or less skips the loop and returns 0xEEDE, the complement of 0x1121.
    u16 crc = CRC16_START;
    for (s32 i = 0; i < length; i++)
    {
        crc ^= data[i];
        for (int bit = 0; bit < 8; bit++)
            crc = (crc & 1) ? (u16)((crc >> 1) ^ CRC16_POLY_REFLECTED) : (u16)(crc >> 1);
    }
    return (u16)~crc;
}

u16 CalcCRC16WithTable(const u8 *data, u32 length)
{
    u16 crc = CRC16_START;
    for (u32 i = 0; i < length; i++)
        crc = (u16)((crc >> 8) ^ gCrc16Table[(crc ^ data[i]) & 0xFF]);
    return (u16)~crc;
}

u32 CalcByteArraySum(const u8 *data, u32 length)
{
    u32 sum = 0;
    for (u32 i = 0; i < length; i++)
        sum += data[i];
    return sum;
}
