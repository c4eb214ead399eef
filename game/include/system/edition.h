// The constants that tell the two editions apart. Only game/src/edition.cpp
// is compiled per edition; everything else reads this record.
#pragma once
#include "vnt/types.h"

struct CompressedSpriteSheet;
struct SpritePalette;

struct Edition
{
    u8 number;              // 1 first edition, 2 second edition
    const char *id;         // "kestrel" / "linnet"
    const char *title;      // display title
    const char *region;     // region id
    const char *packName;   // default asset-pack file name
    const char *lockWord;   // edition word in the lock-held message
    u32 titleHeapSize;      // heap of the title screen and of a save reload
    u16 titleCrySpecies;    // the title screen's cry
    void (*titleSpawner)(u8 taskId);                  // the title screen's effect
    const CompressedSpriteSheet *titleSpriteSheets;   // its four sprite sheets
    const SpritePalette *titleSpritePalettes;         // its sprite palettes, ended by a null
    u8 gameVersion;         // version byte in link and gift records
    char romGameCode[5];    // cartridge game code
};

extern const Edition gEdition;
