// Fixture of the storage screen graphics tests: flat-colour wallpapers (one
// tile colour, tilemap entry and palette per id), two title colours per
// wallpaper, the wallpaper layer's 64-column map, icon, title and arrow
// sprite shapes, a font of 6-pixel glyphs,
// a sine table, boxes filled with creatures of chosen species and readers of
// the layer-2 map.
#pragma once
#include <cmath>
#include <cstring>
#include <vector>

#include "gfx/bg.h"
#include "gfx/font.h"
#include "lz77_support.h"
#include "party/critter_storage.h"
#include "party/storage_graphics.h"
#include "storage_support.h"
#include "system/trig.h"
#include "pc_asset.h"

namespace storage_graphics_world {

constexpr u32 kWallpaperTiles = 4;   // each wallpaper's own tiles 0-3
constexpr u32 kCompressedRoom = 1024;

// Wallpaper w: tiles of colour index (w % 15) + 1, every map entry tile
// (w % 4) with palette 1, palette colours 0x400 w + c.
inline u8 sWallpaperTiles[WALLPAPER_COUNT][kCompressedRoom];
PC_GAME_RECORD(sWallpaperTiles);
inline u8 sWallpaperMaps[WALLPAPER_COUNT][kCompressedRoom];
PC_GAME_RECORD(sWallpaperMaps);
inline u16 sWallpaperPalettes[WALLPAPER_COUNT][32];
PC_GAME_RECORD(sWallpaperPalettes);
// A stream that claims more than its place: tiles of 300 tiles, a tilemap of
// 2048 bytes.
inline u8 sLongTiles[16 * 1024];
inline u8 sLongMap[4 * 1024];
PC_GAME_RECORD(sLongTiles);
PC_GAME_RECORD(sLongMap);

inline u16 MapEntryOf(u8 wallpaper)
{
    return (u16)((wallpaper % 4) | 1 << 12);
}

inline u16 PaletteColour(u8 wallpaper, u32 c)
{
    return (u16)(0x400 * wallpaper + c);
}

inline u16 TitleColour(u8 wallpaper, u32 k)
{
    return (u16)(0x7C00 | (wallpaper * 2 + k));
}

inline void InstallWallpapers()
{
    for (u8 w = 0; w < WALLPAPER_COUNT; w++)
    {
        std::vector<u8> tiles(kWallpaperTiles * 32, (u8)(((w % 15) + 1) * 0x11));
        orvane_test::WriteLz77Literals(tiles.data(), (u32)tiles.size(), sWallpaperTiles[w], kCompressedRoom);
        std::vector<u16> map(WALLPAPER_TILEMAP_BYTES / 2, MapEntryOf(w));
        orvane_test::WriteLz77Literals(map.data(), WALLPAPER_TILEMAP_BYTES, sWallpaperMaps[w], kCompressedRoom);
        for (u32 c = 0; c < 32; c++)
            sWallpaperPalettes[w][c] = PaletteColour(w, c);
        sWallpapers[w] = {PcAddrOf(sWallpaperTiles[w]), PcAddrOf(sWallpaperMaps[w]), PcAddrOf(sWallpaperPalettes[w])};
        sBoxTitleColors[w * 2] = TitleColour(w, 0);
        sBoxTitleColors[w * 2 + 1] = TitleColour(w, 1);
    }
}

// Shapes: icons 32 x 32, title halves 32 x 16, arrows 16 x 16 with
// animation 0 on image 0 and 1 on image 4.
inline void InstallSpriteData()
{
    sOamData_CritterIcon[0] = {};
    sOamData_CritterIcon[0].size = 2;
    sOamData_BoxTitle[0] = {};
    sOamData_BoxTitle[0].shape = 1;
    sOamData_BoxTitle[0].size = 2;
    sOamData_BoxScrollArrow[0] = {};
    sOamData_BoxScrollArrow[0].size = 1;
    memset(sBoxScrollArrow_Gfx, 0x33, sizeof(sBoxScrollArrow_Gfx));
    memset(sAnimCmds_BoxScrollArrow, 0, sizeof(sAnimCmds_BoxScrollArrow));
    for (u32 a = 0; a < 2; a++)
    {
        sAnimCmds_BoxScrollArrow[a * BOX_SCROLL_ARROW_ANIM_CMD_CAPACITY].word = AnimCmdFrameWord(4 * a, 1);
        sAnimCmds_BoxScrollArrow[a * BOX_SCROLL_ARROW_ANIM_CMD_CAPACITY + 1].word = (u16)ANIM_CMD_END;
    }
    // Font 1: every glyph 6 pixels wide, all foreground.
    memset(sFontNormalCopy1LatinGlyphWidths, 6, sizeof(sFontNormalCopy1LatinGlyphWidths));
    memset(sFontNormalCopy1LatinGlyphs, 0x55, sizeof(sFontNormalCopy1LatinGlyphs));
    for (u32 i = 0; i < 320; i++)
        gSineTable[i] = (s16)std::lround(256 * std::sin(i * 2 * M_PI / 256));
}

inline void Install()
{
    InstallWallpapers();
    InstallSpriteData();
    // The wallpaper layer's map is 64 x 32 tiles, as the game's is.
    sCritterStorageBgTemplates[2].screenSize = 1;
}

// Every graphics object of this screen back to zero.
inline void ZeroData()
{
    memset(sWallpapers, 0, sizeof(sWallpapers));
    memset(sBoxTitleColors, 0, sizeof(sBoxTitleColors));
    memset(sOamData_CritterIcon, 0, sizeof(sOamData_CritterIcon));
    memset(sOamData_BoxTitle, 0, sizeof(sOamData_BoxTitle));
    memset(sOamData_BoxScrollArrow, 0, sizeof(sOamData_BoxScrollArrow));
    memset(sBoxScrollArrow_Gfx, 0, sizeof(sBoxScrollArrow_Gfx));
    memset(sAnimCmds_BoxScrollArrow, 0, sizeof(sAnimCmds_BoxScrollArrow));
    memset(gSineTable, 0, sizeof(gSineTable));
}

// A creature of the species at the box position (personality 0x500 + position,
// an item when asked).
inline void StoreInBox(u8 box, u8 position, u16 species, u16 item = 0)
{
    Critter critter;
    CreateCritter(&critter, species, 5, 0, TRUE, 0x500u + position, OT_ID_PLAYER_ID, 0);
    if (item != 0)
        SetCritterData(&critter, CRITTER_FIELD_HELD_ITEM, &item);
    SetBoxCritterAt(box, position, &critter.box);
}

// Positions 0-29 of the box with species first, first + 1, ...
inline void FillBox(u8 box, u16 first)
{
    for (u8 p = 0; p < IN_BOX_COUNT; p++)
        StoreInBox(box, p, (u16)(first + p));
}

// Entry at column x (0-63), row y of the layer-2 map.
inline u16 MapAt(u32 x, u32 y)
{
    u32 index = (x % 64 < 32 ? 0 : 1024) + y * 32 + (x % 32);
    u16 entry;
    memcpy(&entry, gStorage->wallpaperBgTilemapBuffer + 2 * index, sizeof(entry));
    return entry;
}

// Tile slots of the icon pool now holding a species.
inline int SlotsInUse()
{
    int n = 0;
    for (u16 species : gStorage->iconSpeciesList)
        n += species != 0;
    return n;
}

inline const u8 *IconSlotVram(u32 slot)
{
    return &gPcVram[0x10000 + slot * ICON_SLOT_BYTES];
}

}   // namespace storage_graphics_world
