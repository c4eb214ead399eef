// Synthetic creature pictures and palettes for the picture tests: each is a
// literal-only LZ77 stream written into the game's own picture data objects
// (static storage, so table entries can keep their addresses), and each
// tells which it is by its contents.
#pragma once
#include <cstring>

#include "critter/critter_gfx.h"
#include "lz77_support.h"
#include "pc_addr.h"
#include "pc_bytes.h"

namespace orvane_test {

// A picture frame: its first two bytes hold the number, every other pixel
// has colour index number & 0xF.
inline void FillNumberedPic(u8 *frame, u16 number)
{
    memset(frame, (number & 0xF) * 0x11, CRITTER_PIC_SIZE);
    PcPutLe16(frame, number);
}

// The number of the picture in a buffer.
inline u16 PicNumber(const void *frame)
{
    return PcLe16(frame);
}

// Writes streams into the four data objects in turn.
class CritterPicInstaller
{
public:
    // Empty tables and data objects.
    CritterPicInstaller()
    {
        memset(gCritterFrontPicTable, 0, sizeof(gCritterFrontPicTable));
        memset(gCritterBackPicTable, 0, sizeof(gCritterBackPicTable));
        memset(gCritterPaletteTable, 0, sizeof(gCritterPaletteTable));
        memset(gCritterShinyPaletteTable, 0, sizeof(gCritterShinyPaletteTable));
        memset(gCritterFrontPicData, 0, sizeof(gCritterFrontPicData));
        memset(gCritterBackPicData, 0, sizeof(gCritterBackPicData));
        memset(gCritterPaletteData, 0, sizeof(gCritterPaletteData));
        memset(gCritterShinyPaletteData, 0, sizeof(gCritterShinyPaletteData));
    }

    // The entry's picture: `frames` numbered frames, numbers first, first + 1, ...
    void Pic(bool front, u16 entry, u16 first, u32 frames = 1)
    {
        static u8 pixels[4 * CRITTER_PIC_SIZE];
        for (u32 i = 0; i < frames; i++)
            FillNumberedPic(pixels + i * CRITTER_PIC_SIZE, (u16)(first + i));
        RawPic(front, entry, pixels, frames * CRITTER_PIC_SIZE);
    }

    // The entry's picture from the given bytes.
    void RawPic(bool front, u16 entry, const void *bytes, u32 size)
    {
        u8 *data = front ? gCritterFrontPicData : gCritterBackPicData;
        u32 &used = front ? mFrontUsed : mBackUsed;
        u32 written = WriteLz77Literals(bytes, size, data + used, CRITTER_PIC_DATA_CAPACITY - used);
        StoredSpriteSheet &sheet = (front ? gCritterFrontPicTable : gCritterBackPicTable)[entry];
        sheet = StoredSpriteSheet{PcAddrOf(data + used), (u16)size, entry};
        used += (written + 3) & ~3u;
    }

    // The entry's palette: 16 colours, colour 0 the number.
    void Pal(bool shiny, u16 entry, u16 number)
    {
        u16 colours[16] = {};
        colours[0] = number;
        for (int i = 1; i < 16; i++)
            colours[i] = (u16)i;
        u8 *data = shiny ? gCritterShinyPaletteData : gCritterPaletteData;
        u32 &used = shiny ? mShinyUsed : mPalUsed;
        u32 written = WriteLz77Literals(colours, sizeof(colours), data + used, CRITTER_PAL_DATA_CAPACITY - used);
        StoredSpritePalette &pal = (shiny ? gCritterShinyPaletteTable : gCritterPaletteTable)[entry];
        pal = StoredSpritePalette{PcAddrOf(data + used), entry, 0};
        used += (written + 3) & ~3u;
    }

private:
    u32 mFrontUsed = 0;
    u32 mBackUsed = 0;
    u32 mPalUsed = 0;
    u32 mShinyUsed = 0;
};

// The colour-0 number of a compressed palette the table names.
inline u16 PalNumber(const u32 *data)
{
    return data != nullptr ? PcLe16((const u8 *)data + 5) : 0xFFFF;
}

}   // namespace orvane_test
