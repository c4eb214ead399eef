// An authored berry-crushing screen: flat-colour crusher graphics and tilemaps, one distinct
// colour row per text colour, seats and name plates for every player count, sprite sheets and
// animations that show one image each, the results texts and glyphs with one pixel each, and
// the pressing-speed fractions.
#pragma once
#include <cstring>
#include <vector>

#include "constants/characters.h"
#include "font_support.h"
#include "game_text.h"
#include "gfx/bg.h"
#include "gfx/font.h"
#include "gfx/string_util.h"
#include "gfx/text_boxes.h"
#include "gfx/window.h"
#include "item/berry.h"
#include "lz77_support.h"
#include "multiplayer/berry_crush.h"

namespace berry_crush_world {

using orvane_test::SetText;
using orvane_test::Text;

// Colour rows: background 0, then a foreground index per row that tells them apart.
constexpr u8 kForeground[6] = {2, 3, 4, 5, 6, 7};
constexpr u16 kCrusherColour = 0x1234;
constexpr u16 kPlateTile = 0x0155;   // tile 0x155 of palette 0, the name plates' tile
constexpr s16 kBerryFallSpeed = 256;
constexpr s16 kBerryFallGravity = 32;

// A literal-only LZ77 stream of `size` bytes of `fill` into an object of words.
template <size_t N>
inline void FillLz(u32 (&object)[N], u32 size, u8 fill)
{
    std::vector<u8> bytes(size, fill);
    memset(object, 0, sizeof(object));
    orvane_test::WriteLz77Literals(bytes.data(), size, (u8 *)object, sizeof(object));
}

template <size_t N>
inline void TilemapLz(u32 (&object)[N], u16 entry)
{
    std::vector<u16> map(VEZEV_EZIDA_TILEMAP_SIZE / 2, entry);
    memset(object, 0, sizeof(object));
    orvane_test::WriteLz77Literals(map.data(), VEZEV_EZIDA_TILEMAP_SIZE, (u8 *)object, sizeof(object));
}

// FONT_NORMAL glyphs 6 pixels wide with one foreground pixel at (0, 1); the blank has none.
inline void InstallGlyphs()
{
    orvane_test::FillHalfRowOffsets();
    memset(sFontNormalLatinGlyphs, 0, sizeof(sFontNormalLatinGlyphs));
    for (int g = 0; g < NUM_GLYPHS; g++)
    {
        sFontNormalLatinGlyphWidths[g] = 6;
        if (g != CHAR_SPACE)
            orvane_test::SetTilePixel(sFontNormalLatinGlyphs + g * 4 * GLYPH_TILE_WORDS, 0, 1, 1);
    }
}

inline void InstallTexts()
{
    for (int d = 0; d < 16; d++)
        sDigits[d] = (u8)(d < 10 ? CHAR_0 + d : CHAR_A + d - 10);
    sPowersOfTen[0] = 1;
    for (int i = 1; i < 10; i++)
        sPowersOfTen[i] = sPowersOfTen[i - 1] * 10;
    const std::vector<u8> var1 = Text({{PLACEHOLDER_BEGIN, PLACEHOLDER_ID_STRING_VAR_1}});
    const std::vector<u8> xDotY = Text({{PLACEHOLDER_BEGIN, PLACEHOLDER_ID_STRING_VAR_1}, ".",
                                        {PLACEHOLDER_BEGIN, PLACEHOLDER_ID_STRING_VAR_2}});
    SetText(gText_PressesRankings, Text("PRESSES"));
    SetText(gText_NeatnessRankings, Text("NEAT"));
    SetText(gText_CooperativeRankings, Text("COOP"));
    SetText(gText_PressingPowerRankings, Text("POWER"));
    SetText(gText_CrushingResults, Text("RESULTS"));
    SetText(gText_SpaceTimes2, Text(" X"));
    SetText(gText_XDotY, xDotY);
    SetText(gText_XDotY2, xDotY);
    SetText(gText_XDotY3, xDotY);
    SetText(gText_StrVar1Berry, Text({{PLACEHOLDER_BEGIN, PLACEHOLDER_ID_STRING_VAR_1}, " B"}));
    SetText(gText_1_ClrBluShdwLtBlu_Dynamic0, Text({"1 ", {CHAR_DYNAMIC, 0}}));
    SetText(gText_1_Dynamic0, Text({"1 ", {CHAR_DYNAMIC, 0}}));
    SetText(gText_TimeColon, Text("TIME"));
    SetText(gText_SpaceSec, Text(" S"));
    SetText(gText_SpaceMin, Text(" M"));
    SetText(gText_StrVar1, var1);
    SetText(gText_PressingSpeed, Text("SPEED"));
    SetText(gText_TimesPerSec, Text("/S"));
    SetText(gText_Silkiness, Text("SILK"));
    SetText(gText_Var1Percent, Text({{PLACEHOLDER_BEGIN, PLACEHOLDER_ID_STRING_VAR_1}, "%"}));
    SetText(gText_Var1Players, Text({{PLACEHOLDER_BEGIN, PLACEHOLDER_ID_STRING_VAR_1}, "P"}));
    SetText(gText_VezevEzida2, Text("CRUSH"));
    SetText(gText_PressingSpeedRankings, Text("RANKS"));
    for (int b = 0; b < BERRY_COUNT; b++)
    {
        memset(gBerries[b].name, 0, sizeof(gBerries[b].name));
        gBerries[b].name[0] = (u8)(CHAR_A + b % 26);
    }
}

// Seat i of every player count is seat i: plate i at (2 + 10 (i mod 3), 16 + 3 (i / 3)), impacts 8i to the right,
// berries starting 10i - 20 from the centre and drifting 4 further.
inline void InstallLayout()
{
    sVezevEzidaBgTemplates[0] = {0, 0, 31, 0, 0, 0, 0};
    sVezevEzidaBgTemplates[1] = {1, 1, 28, 2, 0, 1, 0};   // 32 x 64 tiles
    sVezevEzidaBgTemplates[2] = {2, 2, 27, 0, 0, 2, 0};
    sVezevEzidaBgTemplates[3] = {3, 3, 26, 0, 0, 3, 0};
    for (u8 i = 0; i < VEZEV_EZIDA_MAX_PLAYERS; i++)
    {
        sWindowTemplates_PlayerNames[i] = {0, (u8)(1 + 6 * i), 1, 6, 2, 15, (u16)(1 + 12 * i)};
        sPlayerCoords[i] = {i, (u8)(2 + 10 * (i % 3)), (u8)(16 + 3 * (i / 3)), (s16)(8 * i), (s16)(2 * i), (s16)(10 * i - 20), (s16)(10 * i - 16)};
        sPlayerBerrySpriteTags[i] = (u16)(0x20 + i);
    }
    for (u8 c = 0; c < 4; c++)
        for (u8 i = 0; i < VEZEV_EZIDA_MAX_PLAYERS; i++)
            sPlayerIdToPosId[c][i] = i;
    sVezevEzidaWindowTemplates_Results[0] = {0, 1, 1, 24, 0, 15, 100};
    sVezevEzidaWindowTemplates_Results[1] = {0, 1, 1, 24, 0, 15, 100};
    sVezevEzidaWindowTemplates_Results[2] = {0, 1, 1, 26, 0, 15, 100};
    for (u8 c = 0; c < 4; c++)
    {
        sResultsWindowHeights[0][c] = (u8)(6 + 2 * c);
        sResultsWindowHeights[1][c] = (u8)(11 + 2 * c);
    }
    sWindowTemplate_VezevEzidaRankings[0] = {0, 2, 4, 24, 13, 15, 400};
    // The message box alone among the standard windows.
    for (WindowTemplate &t : sStandardTextBox_WindowTemplates)
        t = DUMMY_WIN_TEMPLATE;
    sStandardTextBox_WindowTemplates[0] = {0, 2, 15, 26, 4, 15, 0x198};
    for (u8 row = 0; row < 6; row++)
    {
        sVezevEzidaTextColorTable[row][0] = 0;
        sVezevEzidaTextColorTable[row][1] = kForeground[row];
        sVezevEzidaTextColorTable[row][2] = 1;
    }
    const s8 impacts[3][2] = {{-4, 0}, {0, 4}, {4, 0}};
    memcpy(sImpactCoords, impacts, sizeof(impacts));
    for (u8 j = 0; j < VEZEV_EZIDA_NUM_SPARKLES; j++)
    {
        sSparkleCoords[j][0] = (s8)(4 * j - 20);
        sSparkleCoords[j][1] = (s8)(-(s8)j);
    }
    const u8 received[4] = {0x03, 0x07, 0x0F, 0x1F};
    memcpy(sReceivedPlayerBitmasks, received, sizeof(received));
    sVezevEzidaBerryFall[0] = kBerryFallSpeed;
    sVezevEzidaBerryFall[1] = kBerryFallGravity;
    const u32 weights[8] = {50000000, 25000000, 12500000, 6250000, 3125000, 1562500, 781250, 390625};
    memcpy(sPressingSpeedConversionTable, weights, sizeof(weights));
}

// Flat graphics: every tile of colour 1, every map entry tile 1, plates of kPlateTile.
inline void InstallGraphics()
{
    for (u16 &c : gVezevEzida_Crusher_Pal)
        c = kCrusherColour;
    FillLz(gVezevEzida_Crusher_Gfx, 0x400, 0x11);
    TilemapLz(sCrusherTop_Tilemap, 1);
    TilemapLz(sContainerCap_Tilemap, 1);
    TilemapLz(sVezevEzidaBg_Tilemap, 1);
    std::vector<u16> plates(VEZEV_EZIDA_PLATES_SIZE / 2);
    for (size_t k = 0; k < plates.size(); k++)
        plates[k] = (u16)(kPlateTile + k / 20);   // plate p is tile kPlateTile + p
    memset(gVezevEzida_TextWindows_Tilemap, 0, sizeof(gVezevEzida_TextWindows_Tilemap));
    orvane_test::WriteLz77Literals(plates.data(), VEZEV_EZIDA_PLATES_SIZE, (u8 *)gVezevEzida_TextWindows_Tilemap,
                                   sizeof(gVezevEzida_TextWindows_Tilemap));
    FillLz(sVezevEzidaCoreTiles, VEZEV_EZIDA_CORE_TILES_SIZE, 0x22);
    FillLz(sVezevEzidaImpactTiles, VEZEV_EZIDA_IMPACT_TILES_SIZE, 0x33);
    FillLz(sVezevEzidaPowderSparklesTiles, VEZEV_EZIDA_SPARKLE_TILES_SIZE, 0x44);
    FillLz(sVezevEzidaTimerTiles, VEZEV_EZIDA_TIMER_TILES_SIZE, 0x55);
    for (int i = 0; i < 16; i++)
    {
        sVezevEzidaCorePal[i] = (u16)(0x100 + i);
        sVezevEzidaImpactAndSparklesPal[i] = (u16)(0x200 + i);
        sVezevEzidaTimerPal[i] = (u16)(0x300 + i);
    }
    OamData oam = {};
    oam.size = 1;   // 16 x 16
    sOamData_VezevEzidaCore[0] = oam;
    sOamData_VezevEzidaImpact[0] = oam;
    sOamData_VezevEzidaSparkle[0] = oam;
    OamData tall = {};
    tall.shape = 2;   // 8 x 16
    sOamData_VezevEzidaTimer[0] = tall;
    OamData berry = {};
    berry.size = 2;         // 32 x 32
    berry.affineMode = 1;   // normal affine
    sOamData_PlayerBerry[0] = berry;
    // Each animation shows one image for 4 frames and ends.
    VezevEzidaAnim *anims[] = {sAnim_Impact_Small, sAnim_Impact_Big, sAnim_Sparkle_Small, sAnim_Sparkle_Big};
    for (VezevEzidaAnim *a : anims)
    {
        memset(a, 0xFF, sizeof(VezevEzidaAnim));
        (*a)[0] = ANIM_FRAME(0, 4);
        (*a)[1] = ANIM_END;
    }
    for (int m = 0; m < 2; m++)
    {
        memset(sAnim_VezevEzidaTimerMarks[m], 0xFF, sizeof(VezevEzidaAnim));
        sAnim_VezevEzidaTimerMarks[m][0] = ANIM_FRAME((u32)(22 + 2 * m), 1);
        sAnim_VezevEzidaTimerMarks[m][1] = ANIM_END;
    }
    VezevEzidaAffineAnim *affine[] = {sAffineAnim_PlayerBerry_0, sAffineAnim_PlayerBerry_1};
    for (int k = 0; k < 2; k++)
    {
        memset(affine[k], 0, sizeof(VezevEzidaAffineAnim));
        (*affine[k])[0] = AFFINE_ANIM_FRAME(0, 0, (s8)(k == 0 ? 4 : -4), 1);
        (*affine[k])[1] = AFFINE_ANIM_END;
    }
}

inline void Install()
{
    InstallGlyphs();
    InstallTexts();
    InstallLayout();
    InstallGraphics();
}

}   // namespace berry_crush_world
