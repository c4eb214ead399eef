// A small hand-made field world, installed into the game's map data objects
// by one setter: three maps of group 0, their layouts, tilesets, events,
// connections and the number tables the field reads. Later field tests
// extend it.
//
//   A (0/0) outdoor town, 20 x 16, layout 1. Connections: east to B with
//       offset -2, north to B with offset -3. A door warp (warp 0 at (5, 5))
//       into C's warp 0; a sign at (2, 2), a coordinate event at (6, 6), a
//       hidden item at (8, 3); object 1 a normal character, object 2 a clone
//       of C's template 1.
//   B (0/1) outdoor route, 12 x 10, layout 2. Connections: west to A with
//       offset 2, south to A with offset 3. Biking allowed.
//   C (0/2) indoor room, 8 x 6, layout 3. Warp 0 at (3, 5) is the dynamic
//       warp back (map number 127); its template 1 is the clone's target.
//
// Cells: layout cell (x, y) of map M holds metatile CellId(M, x, y) with
// elevation 3: A (x + 2y) % 8, B 640 + (x + y) % 8, C 12 + (x + y) % 4; A's
// door cell (5, 5) holds kMetatileDoor. Borders are 2 x 2: A's cells
// kBorderA[0..3] (row-major, metatiles 8-11), B's kBorderB (12-15).
// Tileset 2 is tileset 1 with its palettes LZ77-compressed: the stream holds
// six palettes, palette p of it colour c = SecondaryColor(7 + p, c).
//
// Tilesets: primary tileset 0 (metatiles 0-15) and secondary tileset 1
// (metatiles 640-647, tiles LZ77-compressed, palettes plain). Metatile m
// draws tile m of its tileset in all eight entries with palette m % 7 (the
// secondary's palette 7 + k % 6); tile m is filled with colour index
// (m % 15) + 1: one flat colour per metatile. Colours: primary palette p,
// index c: RGB(c, p, 1); secondary palette p (7-12), index c: RGB(c, p, 2).
// Attributes: metatile m's behaviour is kPrimaryBehaviors[m] (secondary:
// kSecondaryBehaviors[m - 640]), terrain m % 4, encounter type m % 3, layer
// type m % 3.
#pragma once
#include "overworld/fieldmap.h"
#include "overworld/overworld.h"
#include "vnt/types.h"

namespace field_world {

constexpr u8 kGroup = 0;
constexpr u8 kMapA = 0;
constexpr u8 kMapB = 1;
constexpr u8 kMapC = 2;

constexpr s32 kWidthA = 20, kHeightA = 16;
constexpr s32 kWidthB = 12, kHeightB = 10;
constexpr s32 kWidthC = 8, kHeightC = 6;
constexpr s32 kOffsetAEastB = -2;
constexpr s32 kOffsetANorthB = -3;
constexpr s32 kOffsetBWestA = 2;
constexpr s32 kOffsetBSouthA = 3;

constexpr u16 kMusicA = 40;
constexpr u16 kMusicB = 41;
constexpr u16 kMusicC = 42;
constexpr u8 kSectionA = 10;
constexpr u8 kSectionB = 11;
constexpr u8 kSectionC = 12;

constexpr u16 kElevation = 3;
constexpr u16 kMetatileDoor = 3;   // behaviour MB_WARP_DOOR
constexpr u16 kBorderA[4] = {0x3000 | 8, 0x3000 | 9, 0x3000 | 10, 0x3000 | 11};
constexpr u16 kBorderB[4] = {0x2000 | 12, 0x2000 | 13, 0x2000 | 14, 0x2000 | 15};

constexpr u32 kPrimaryMetatiles = 16;
constexpr u32 kSecondaryMetatiles = 8;
// Behaviours of the metatiles: 0 normal, 1 tall grass, 2 pond water, 3 door,
// 4 signpost, 5 north arrow warp, 6 ladder, 7 waterfall, 8-15 normal.
constexpr u8 kPrimaryBehaviors[kPrimaryMetatiles] = {0x00, 0x02, 0x10, 0x69, 0x84, 0x64, 0x61, 0x13,
                                                     0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
// Secondary 640-647: 640 cave door, 641 up-right stairs, 642 ocean water,
// the rest normal.
constexpr u8 kSecondaryBehaviors[kSecondaryMetatiles] = {0x60, 0x6C, 0x15, 0x00, 0x00, 0x00, 0x00, 0x00};

// Number tables (stated values): attribute masks and shifts, the
// surfable bits (behaviours 0x10-0x15, 0x19 and 0x50-0x53), the tile bits
// (terrain 1: 0x01, terrain 2: 0x02, terrain 3: 0x06), direction vectors,
// white-out badge flags 0x820-0x827 and multipliers, the darkest flash
// level 4, heal location 1 at A (4, 8). The field's layer templates: layer
// n has priority n, tiles from block 0 (layer 0: block 2) and its map in
// screen block kBgMapBase[n]; tile 0x14 (the blank layer-3 entry) is
// transparent.
constexpr u32 kAttrMasks[8] = {0x000001FF, 0x00003E00, 0x0003C000, 0x00FC0000,
                               0x07000000, 0x18000000, 0x60000000, 0x80000000};
constexpr u8 kAttrShifts[8] = {0, 9, 14, 18, 24, 27, 29, 31};
constexpr u8 kWhiteOutMultipliers[9] = {2, 4, 6, 9, 12, 16, 20, 25, 30};
constexpr u16 kFirstBadgeFlag = 0x820;
constexpr s32 kMaxFlashLevel = 4;
constexpr u8 kBgMapBase[4] = {31, 29, 28, 30};

// Object templates.
constexpr u8 kNpcALocalId = 1;
constexpr u8 kCloneLocalId = 2;
constexpr s16 kCloneX = 10, kCloneY = 4;
constexpr u8 kTargetGraphicsId = 7;
constexpr u16 kTargetFlag = 0x50;

u16 CellId(u8 map, s32 x, s32 y);

// Installs the world into the game's map data objects (clearing what was
// there) and points the save blocks at their records.
void InstallFieldWorld();

// Script fixtures the templates and events name.
extern u8 kScriptSign[4];
extern u8 kScriptCoord[4];
extern u8 kScriptNpcA[4];
extern u8 kScriptTargetC[4];
extern u8 kScriptClone[4];
constexpr u32 kHiddenItemWord = 0x00120034;

// Indexes of the world's records in the data objects, for tests that edit
// them.
constexpr u32 kHeaderIndex[3] = {0, 1, 2};
constexpr u32 kConnectionIndexA = 0;   // A's two entries at 0, 1; B's at 2, 3
constexpr u32 kConnectionIndexB = 2;
constexpr u32 kCellsA = 0;
constexpr u32 kCellsB = 1024;
constexpr u32 kCellsC = 2048;
constexpr u32 kPrimaryTilesAt = 0;
constexpr u32 kSecondaryTilesAt = 0x10000;
constexpr u32 kPrimaryPalettesAt = 0;
constexpr u32 kSecondaryPalettesAt = 0x400;
constexpr u32 kCompressedPalettesAt = 0x800;
constexpr u32 kSecondaryMetatilesAt = 0x1000;
constexpr u32 kSecondaryAttributesAt = 0x1000;

// The colour of index c of palette p as the world's palettes hold it.
constexpr u16 PrimaryColor(u32 p, u32 c)
{
    return (u16)(c | (p << 5) | (1 << 10));
}
constexpr u16 SecondaryColor(u32 p, u32 c)
{
    return (u16)(c | (p << 5) | (2 << 10));
}

// LZ77 data of `size` bytes in literal blocks, written to `out` (room
// size + size / 8 + 5 bytes); returns the length.
u32 Lz77Literal(const u8 *bytes, u32 size, u8 *out);

}   // namespace field_world

namespace field_world {

// --- The safari scripts ---
// Each sets kSafariScriptVar to its own value and ends; the mid-battle
// out-of-balls script first sets the warp to C's (3, 2).
constexpr u16 kSafariScriptVar = 0x4010;
constexpr u16 kSafariTimesUp = 1;
constexpr u16 kSafariRetirePrompt = 2;
constexpr u16 kSafariOutOfBalls = 3;
constexpr u16 kSafariOutOfBallsMidBattle = 4;
constexpr s8 kSafariWarpX = 3, kSafariWarpY = 2;
void InstallSafariScripts();

}   // namespace field_world
