// Creature pictures painted into text windows.
#include "party/pic_sprites.h"

#include "critter/critter_gfx.h"
#include "gfx/palette.h"
#include "gfx/window.h"
#include "system/decompress.h"
#include "system/heap.h"

#define PIC_WORK_BUFFER_SIZE (4 * CRITTER_PIC_SIZE)   // four frames

u16 LoadCritterPicInWindow(u16 species, u32 otId, u32 personality, bool8 isFrontPic, u8 paletteSlot, u8 windowId)
{
    u8 *buffer = (u8 *)Alloc(PIC_WORK_BUFFER_SIZE);
    if (buffer == nullptr)
        return 0xFFFF;
    // Species past the tables show the placeholder of entry 0.
    u16 entry = species < NUM_CRITTER_PIC_ENTRIES ? species : 0;
    const StoredSpriteSheet *table = isFrontPic ? gCritterFrontPicTable : gCritterBackPicTable;
    LoadSpecialCritterPic(&table[entry], buffer, species, personality, isFrontPic);
    BlitBitmapRectToWindow(windowId, buffer, 0, 0, CRITTER_PIC_WIDTH, CRITTER_PIC_WIDTH, 0, 0, CRITTER_PIC_WIDTH,
                           CRITTER_PIC_WIDTH);
    const u32 *pal = GetCritterSpritePalFromSpeciesAndPersonality(species, otId, personality);
    if (pal != nullptr && paletteSlot < 16)
        LoadCompressedPalette(pal, (u16)(paletteSlot * 16), 32);
    Free(buffer);
    return 0;
}
