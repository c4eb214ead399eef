// Authored content for the berry-picking minigame's tests: board tables for
// one to five runners in a row, each reaching three neighbouring columns;
// the screen's templates, texts, prizes and flat-colour graphics.
#pragma once
#include <cstring>
#include <vector>

#include "game_text.h"
#include "font_support.h"
#include "frontend/save_dialog.h"
#include "gfx/font.h"
#include "gfx/menu.h"
#include "gfx/string_util.h"
#include "gfx/text_printer.h"
#include "constants/characters.h"
#include "gfx/text_window.h"
#include "lz77_support.h"
#include "multiplayer/trirunner_berry_picking_board.h"
#include "multiplayer/trirunner_berry_picking_gfx.h"
#include "system/heap.h"

namespace berry_picking_world
{

// Fall delays by band: 10, 5 and 2 frames per step for every kind.
constexpr u8 kFallDelays[NUM_DIFFICULTY_BANDS] = {10, 5, 2};
constexpr u8 kThresholds[NUM_DIFFICULTY_STEPS] = {60, 6, 9, 12, 15, 18, 21};

// The column range of n players: n = 1 is 4 to 7, each more widens it by one on each side.
inline u8 FirstColumn(u8 n)
{
    return (u8)(n == 1 ? 4 : 5 - n);
}

// Runner p of n reaches columns first + 2p to first + 2p + 2; runner p's
// neighbours are p - 1, p, p + 1 (wrapped); the first column of each runner
// not shared with the runner before it is unshared.
inline void InstallBoardTables()
{
    memset(sActiveColumnMap, 0, sizeof(sActiveColumnMap));
    memset(sUnsharedColumns, 0, sizeof(sUnsharedColumns));
    for (u8 n = 1; n <= MAX_BERRY_PICK_PLAYERS; n++)
    {
        u8 i = (u8)(n - 1), first = FirstColumn(n);
        for (u8 v = 0; v < MAX_BERRY_PICK_PLAYERS; v++)
            for (u8 c = 0; c < NUM_BERRY_COLUMNS; c++)
                sActiveColumnMap[i][v][c] = c;
        for (u8 c = 0; c < NUM_BERRY_COLUMNS; c++)
        {
            int p = (c - first) / 2;
            sPlayerIdAtColumn[i][c] = (u8)(p < 0 ? 0 : (p >= n ? n - 1 : p));
        }
        for (u8 p = 0; p < MAX_BERRY_PICK_PLAYERS; p++)
        {
            for (u8 h = 0; h < 3; h++)
                sTrirunnerHeadToColumnMap[i][p][h] = (u8)(first + 2 * p + h);
            sTrirunnerNeighborMap[i][p][0] = (u8)((p + n - 1) % n);
            sTrirunnerNeighborMap[i][p][1] = (u8)(p % n);
            sTrirunnerNeighborMap[i][p][2] = (u8)((p + 1) % n);
        }
        sUnsharedColumns[i][0] = (u8)(first + 1);
    }
    for (u8 b = 0; b < NUM_DIFFICULTY_BANDS; b++)
        for (u8 k = 0; k < NUM_BERRY_KINDS; k++)
            sBerryFallDelays[b][k] = kFallDelays[b];
    memcpy(sDifficultyThresholds, kThresholds, sizeof(kThresholds));
}

// A zeroed game record for n players with their column range.
inline TrirunnerGame *NewGame(u8 n)
{
    InitHeap(gHeap, HEAP_SIZE);
    sGame = static_cast<TrirunnerGame *>(AllocZeroed(sizeof(TrirunnerGame)));
    sGame->numPlayers = n;
    sGame->berryColStart = FirstColumn(n);
    sGame->berryColEnd = (u8)(n == 1 ? 7 : 6 + n);
    memset(sGame->playersAttemptingPick, 0xFF, sizeof(sGame->playersAttemptingPick));
    return sGame;
}

// --- The screen ---

// Flat colour c for every pixel of a 4-bit sheet of n bytes, as LZ77 data.
inline void InstallFlatSheet(u32 *dest, u32 capacity, u32 n, u8 c)
{
    static u8 bytes[TRIRUNNER_GFX_SIZE];
    memset(bytes, (u8)(c | (c << 4)), n);
    memset(dest, 0, capacity);
    orvane_test::WriteLz77Literals(bytes, n, n, reinterpret_cast<u8 *>(dest), capacity);
}

inline void InstallPalette(u16 *pal, u16 color)
{
    for (int i = 0; i < 16; i++)
        pal[i] = color;
    pal[0] = 0;
}

// One frame per animation: image 4 x a (one 16 x 16 image of four tiles each), then the end.
inline void InstallAnims(TrirunnerAnim *anims, u32 count, u32 imageTiles)
{
    memset(anims, 0xFF, count * sizeof(TrirunnerAnim));
    for (u32 a = 0; a < count; a++)
        anims[a][0] = ANIM_FRAME(imageTiles * a, 0);
}

template <size_t N>
inline void SetGameText(u8 (&dest)[N], const char *ascii)
{
    std::vector<u8> t = orvane_test::Text(ascii);
    memset(dest, 0xFF, N);
    memcpy(dest, t.data(), t.size() < N ? t.size() : N - 1);
}

// Colours of the flat graphics and of the runners' two palettes.
constexpr u16 kRunnerColor = 0x001F, kShinyColor = 0x03E0, kBerryColor = 0x7C00, kStatusColor = 0x7FE0,
              kCloudColor = 0x7FFF;

inline void InstallScreenData()
{
    // Layer 0 windows and text, 1 and 2 the tree borders, 3 the scenery.
    sTrirunnerBgTemplates[0] = {0, 0, 31, 0, 0, 0, 0};
    sTrirunnerBgTemplates[1] = {1, 1, 30, 0, 0, 1, 0};
    sTrirunnerBgTemplates[2] = {2, 1, 29, 0, 0, 1, 0};
    sTrirunnerBgTemplates[3] = {3, 2, 28, 0, 0, 3, 0};
    InstallFlatSheet(sTrirunner_Gfx, sizeof(sTrirunner_Gfx), TRIRUNNER_GFX_SIZE, 1);
    InstallFlatSheet(sStatus_Gfx, sizeof(sStatus_Gfx), STATUS_GFX_SIZE, 2);
    InstallFlatSheet(sBerries_Gfx, sizeof(sBerries_Gfx), BERRIES_GFX_SIZE, 3);
    InstallFlatSheet(sCloud_Gfx, sizeof(sCloud_Gfx), CLOUD_GFX_SIZE, 4);
    InstallPalette(sTrirunnerNormal_Pal, kRunnerColor);
    InstallPalette(sTrirunnerShiny_Pal, kShinyColor);
    InstallPalette(sStatus_Pal, kStatusColor);
    InstallPalette(sBerries_Pal, kBerryColor);
    InstallPalette(sCloud_Pal, kCloudColor);
    // 16 x 16 sprites (shape square, size 1).
    for (OamData *o : {sOamData_Trirunner, sOamData_StatusBar, sOamData_Berry, sOamData_Cloud})
    {
        *o = {};
        o->size = 1;
    }
    InstallAnims(sAnims_Trirunner, NUM_TRIRUNNER_ANIMS, 4);
    InstallAnims(sAnims_StatusBar, NUM_STATUS_ANIMS, 4);
    InstallAnims(sAnims_Berry, NUM_BERRY_ANIMS, 4);
    InstallAnims(sAnims_Cloud, 1, 4);
    const u8 slide[MAX_BERRY_PICK_PLAYERS] = {8, 7, 5, 3, 2};
    memcpy(sTreeBorderXPos, slide, sizeof(slide));
    for (u8 n = 0; n < MAX_BERRY_PICK_PLAYERS; n++)
        for (u8 p = 0; p < MAX_BERRY_PICK_PLAYERS; p++)
        {
            sNameWindowCoords[n][p][0] = (u8)(1 + 6 * p);
            sNameWindowCoords[n][p][1] = 14;
        }
    const u8 colors[3][3] = {{1, 2, 3}, {1, 4, 3}, {1, 5, 3}};
    memcpy(sTrirunnerTextColorTable, colors, sizeof(colors));
    sWindowTemplates_Results[0] = {0, 1, 1, 28, 2, 13, 0x100};
    sWindowTemplates_Results[1] = {0, 1, 4, 28, 14, 13, 0x140};
    sWindowTemplate_Prize[0] = {0, 1, 4, 28, 8, 13, 0x140};
    sWindowTemplates_PlayAgain[0] = {0, 1, 15, 20, 4, 13, 0x100};
    sWindowTemplates_PlayAgain[1] = {0, 23, 13, 6, 4, 13, 0x160};
    sWindowTemplate_CommStandby[0] = {0, 1, 15, 28, 4, 13, 0x100};
    sWindowTemplate_DroppedOut[0] = {0, 1, 15, 28, 4, 13, 0x100};
    const u8 rx[4] = {140, 172, 204, 230}, ry[5] = {32, 48, 64, 80, 96};
    memcpy(sResultsXCoords, rx, sizeof(rx));
    memcpy(sResultsYCoords, ry, sizeof(ry));
    memcpy(sRankingYCoords, ry, sizeof(ry));
    SetGameText(gText_BerryPickingResults, "RESULTS");
    SetGameText(gText_10P30P50P50P, "10 30 50 -50");
    SetGameText(gText_AnnouncingRankings, "RANKINGS");
    SetGameText(gText_AnnouncingPrizes, "PRIZES");
    SetGameText(gText_FirstPlacePrize, "PRIZE");
    SetGameText(gText_CantHoldAnyMore, "FULL");
    SetGameText(gText_FilledStorageSpace, "FILLED");
    SetGameText(gText_SpacePoints, " P");
    SetGameText(gText_WantToPlayAgain, "AGAIN?");
    SetGameText(gText_Yes, "YES");
    SetGameText(gText_No, "NO");
    SetGameText(gText_CommunicationStandby3, "WAIT");
    SetGameText(gText_SomeoneDroppedOut, "DROPPED");
    SetGameText(gText_SelectorArrow2, ">");
    SetGameText(gText_SavingDontTurnOffThePower2, "SAVING");
    // The place labels live in game data: after the end of the full-bag text.
    const char *labels[MAX_BERRY_PICK_PLAYERS] = {"1", "22", "333", "4444", "55555"};
    for (u8 i = 0; i < MAX_BERRY_PICK_PLAYERS; i++)
    {
        std::vector<u8> t = orvane_test::Text(labels[i]);
        memcpy(gText_CantHoldAnyMore + 16 * (i + 1), t.data(), t.size());
        sRankingTexts[i] = PcAddrOf(gText_CantHoldAnyMore + 16 * (i + 1));
    }
    for (int d = 0; d < 10; d++)
        sDigits[d] = (u8)(CHAR_0 + d);
    sPowersOfTen[0] = 1;
    for (int i = 1; i < 10; i++)
        sPowersOfTen[i] = sPowersOfTen[i - 1] * 10;
    for (u8 r = 0; r < NUM_PRIZE_ROWS; r++)
        for (u8 c = 0; c < NUM_PRIZES_PER_ROW; c++)
            sPrizeBerryIds[r][c] = (u8)(r * 10 + c);
}

// Normal-font glyphs: every character but the space a solid 6 x 8 block at
// the glyph's top left, 6 pixels wide, so a text's ink shows its length.
inline void InstallBlockGlyphs()
{
    memset(sFontNormalLatinGlyphs, 0, sizeof(sFontNormalLatinGlyphs));
    for (int g = 1; g < NUM_GLYPHS; g++)
        for (int y = 0; y < 8; y++)
            for (int x = 0; x < 6; x++)
                orvane_test::SetTilePixel(sFontNormalLatinGlyphs + g * 4 * GLYPH_TILE_WORDS, x, y, 1);
    memset(sFontNormalLatinGlyphWidths, 6, NUM_GLYPHS);
    orvane_test::FillHalfRowOffsets();
    SetFontsPointer(gFontInfos);
}

}   // namespace berry_picking_world
