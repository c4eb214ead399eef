// Creature pictures painted into text windows.
#pragma once
#include "vnt/types.h"

// Paints the species' 64 x 64 picture (front or back, by personality) at
// (0, 0) of the window and loads its 16 colours into background palette
// paletteSlot. 0, or 0xFFFF (nothing painted) when the heap has no room for
// the 8 KiB work buffer.
u16 LoadCritterPicInWindow(u16 species, u32 otId, u32 personality, bool8 isFrontPic, u8 paletteSlot, u8 windowId);
