// Test content of the tutorial television: its layer and window templates,
// short lesson texts, the resume table, and a small field: a layout whose
// television window holds two metatiles of a two-metatile tileset (one
// with flipped tiles), each on its own map palette.
#pragma once
#include <cstring>

#include "game_text.h"
#include "overworld/fieldmap.h"
#include "pc_addr.h"
#include "script/vuduze_tv.h"
#include "pc_asset.h"

namespace orvane_test::vuduze_tv_world {

constexpr int kLayoutWidth = TTV_FIELD_LEFT + TTV_FIELD_COLUMNS;
constexpr int kLayoutHeight = TTV_FIELD_TOP + TTV_FIELD_ROWS;
constexpr u16 kResumeAt[4] = {12, 12, 13, 12};
constexpr u8 kPaletteA = 2;   // the map palette of metatile 0
constexpr u8 kPaletteB = 9;   // of metatile 1 (a secondary palette number)

inline u16 sMap[kLayoutWidth * kLayoutHeight];
PC_GAME_RECORD(sMap);
inline u16 sMetatiles[2 * 8];
PC_GAME_RECORD(sMetatiles);
// Tile 0 empty, 1 left column lit, 2 top row lit, 3 the last pixel lit;
// room for a whole primary tileset, as the screen copies that much.
inline u8 sTiles[640 * 32];
PC_GAME_RECORD(sTiles);
inline u16 sPalettes[16 * 16];
PC_GAME_RECORD(sPalettes);
inline Tileset sPrimary;
PC_GAME_RECORD(sPrimary);
inline Tileset sSecondary;
PC_GAME_RECORD(sSecondary);
inline MapLayout sLayout;
PC_GAME_RECORD(sLayout);

// Bottom-layer entry: tile, flips (bit 0 horizontal, bit 1 vertical) and
// palette.
constexpr u16 Entry(u16 tile, u16 flips, u16 palette)
{
    return (u16)(tile | flips << 10 | palette << 12);
}

inline void Install()
{
    for (u8 bg = 0; bg < 4; bg++)
    {
        BgTemplate t = {};
        t.bg = bg;
        t.charBaseIndex = bg == 3 ? 2 : 0;
        t.mapBaseIndex = (u16)(28 + bg);
        t.priority = bg;
        sVuduzeTvBgTemplates[bg] = t;
    }
    sVuduzeTvWindowTemplates[0] = {0, 3, 2, 24, 10, 15, 0x100};
    sVuduzeTvWindowTemplates[1] = {0, 0, 14, 30, 6, 15, 0x200};
    sVuduzeTvWindowTemplates[2] = {0xFF, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 4; i++)
        sWhereToReturnToFromBattle[i] = kResumeAt[i];
    std::vector<u8> hello = Text("HI");
    memcpy(gVuduzeTvText_CritterdudeSaysHello, hello.data(), hello.size());
    for (int i = 0; i < TTV_LESSON_COUNT * 2; i++)
    {
        std::vector<u8> t = Text({{CHAR_A + i}});
        memcpy(gVuduzeTvLessonTexts[i / 2][i % 2], t.data(), t.size());
    }
    // Tiles: 1 has its left column set to colour 1, 2 its top row to
    // colour 2, 3 its last pixel to colour 3.
    memset(sTiles, 0, sizeof(sTiles));
    for (int y = 0; y < 8; y++)
        sTiles[32 + y * 4] = 0x01;
    for (int x = 0; x < 4; x++)
        sTiles[64 + x] = 0x22;
    sTiles[96 + 31] = 0x30;
    // Metatile 0: quarters 1, 2, 0, 0 under top-layer 3 in quarter 0.
    // Metatile 1: tile 1 flipped both ways, tile 2 flipped vertically.
    const u16 m0[8] = {Entry(1, 0, kPaletteA), Entry(2, 0, kPaletteA), Entry(0, 0, kPaletteA), Entry(0, 0, kPaletteA),
                       Entry(3, 0, kPaletteA), 0, 0, 0};
    const u16 m1[8] = {Entry(1, 3, kPaletteB), Entry(2, 2, kPaletteB), Entry(0, 0, kPaletteB), Entry(0, 0, kPaletteB),
                       0, 0, 0, 0};
    memcpy(sMetatiles, m0, sizeof(m0));
    memcpy(sMetatiles + 8, m1, sizeof(m1));
    for (int p = 0; p < 16; p++)
        for (int c = 0; c < 16; c++)
            sPalettes[p * 16 + c] = (u16)(p * 0x100 + c);
    sPrimary = {};
    sPrimary.tiles = PcAddrOf(sTiles);
    sPrimary.palettes = PcAddrOf(sPalettes);
    sPrimary.metatiles = PcAddrOf(sMetatiles);
    sSecondary = sPrimary;
    sSecondary.isSecondary = 1;
    // Metatile 1 in a checkerboard over metatile 0 inside the window.
    for (int y = 0; y < kLayoutHeight; y++)
        for (int x = 0; x < kLayoutWidth; x++)
            sMap[y * kLayoutWidth + x] = (u16)((x + y) % 2);
    sLayout = {};
    sLayout.width = kLayoutWidth;
    sLayout.height = kLayoutHeight;
    sLayout.map = PcAddrOf(sMap);
    sLayout.primaryTileset = PcAddrOf(&sPrimary);
    sLayout.secondaryTileset = PcAddrOf(&sSecondary);
    sVuduzeTvFieldLayout[0] = PcAddrOf(&sLayout);
}

inline void Remove()
{
    memset(sVuduzeTvBgTemplates, 0, sizeof(sVuduzeTvBgTemplates));
    memset(sVuduzeTvWindowTemplates, 0, sizeof(sVuduzeTvWindowTemplates));
    memset(sWhereToReturnToFromBattle, 0, sizeof(sWhereToReturnToFromBattle));
    memset(gVuduzeTvText_CritterdudeSaysHello, 0, sizeof(gVuduzeTvText_CritterdudeSaysHello));
    for (int i = 0; i < TTV_LESSON_COUNT * 2; i++)
        memset(gVuduzeTvLessonTexts[i / 2][i % 2], 0, TTV_TEXT_CAPACITY);
    memset(sVuduzeTvFieldLayout, 0, sizeof(sVuduzeTvFieldLayout));
}

}   // namespace orvane_test::vuduze_tv_world
