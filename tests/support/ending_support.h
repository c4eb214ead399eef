// Test content of the game's ending screens. The credits: a text window in
// the middle band, texts of their own per page, flat-coloured sprite sheets
// and palettes of known colours, layer and window templates of the creature
// scenes and closing pages, and a script set by each test.
#pragma once
#include <cstring>
#include <initializer_list>
#include <vector>

#include "constants/characters.h"
#include "field/field_weather.h"
#include "frontend/credits.h"
#include "frame_support.h"
#include "frontend_support.h"
#include "game_text.h"
#include "gfx/palette.h"
#include "gfx/window.h"
#include "lz77_support.h"
#include "pc_addr.h"

namespace orvane_test {

constexpr u16 kCreditsTextColor = 0x7BDE;        // colour 1 of the text palette (15)
constexpr u16 kCreditsCharacterColor = 0x1000;   // + sheet: player male, female, rival
constexpr u16 kCreditsGroundColor = 0x2000;      // + ground kind
constexpr u16 kCreditsBallColor = 0x3000;        // + creature scene
constexpr u16 kCreditsCircleColor = 0x3C00;
constexpr u16 kCreditsPageColor = 0x4000;   // + closing page
constexpr u8 kCreditsWindowBaseBlock = 0x40;

// Texts of the staff pages: page i's title is "T" and names "N" then the
// letter 'A' + i % 26.
inline u8 sCreditsTestTexts[CREDITS_TEXT_COUNT][2][4];

inline void SetCreditsScript(std::initializer_list<CreditsScrcmd> commands)
{
    memset(sCreditsScript, 0, sizeof(sCreditsScript));
    size_t i = 0;
    for (const CreditsScrcmd &c : commands)
        sCreditsScript[i++] = c;
}

inline void InstallCreditsData()
{
    InstallFrameAndMenuData();
    FillGlyphSheet(sFontNormalCopy1LatinGlyphs, sFontNormalCopy1LatinGlyphWidths, GLYPH_ADVANCE);
    sCreditsWindowTemplate[0] = {0, 0, 5, 30, 10, 15, kCreditsWindowBaseBlock};
    for (int i = 0; i < 3; i++)
    {
        sTextColor_Header[i] = (u8)(i == 0 ? 0 : i);
        sTextColor_Regular[i] = (u8)(i == 0 ? 0 : i);
    }
    SetText(gString_CritterKestrel_Staff, Text("STAFF"));
    for (int i = 0; i < CREDITS_TEXT_COUNT; i++)
    {
        const u8 letter = GameChar((char)('A' + i % 26));
        u8 *title = sCreditsTestTexts[i][0];
        u8 *names = sCreditsTestTexts[i][1];
        title[0] = GameChar('T');
        title[1] = letter;
        title[2] = EOS;
        names[0] = GameChar('N');
        names[1] = letter;
        names[2] = EOS;
        sCreditsTexts[i] = {PcAddrOf(title), PcAddrOf(names)};
    }
    gStandardMenuPalette[1] = kCreditsTextColor;
    // Row 0 (the title page) holds values beyond every kind: read as 0.
    const u16 rows[CREDITS_SPRITE_ROWS][3] = {{5, 9, 7}, {0, 0, 0}, {1, 2, 2}, {0, 3, 3}, {1, 1, 1}};
    memcpy(sPlayerRivalSpriteParams, rows, sizeof(rows));
    static u8 sheet[CREDITS_SPRITE_SHEET_SIZE];
    memset(sheet, 0x11, sizeof(sheet));
    for (int i = 0; i < CREDITS_CHARACTERS; i++)
    {
        WriteLz77Literals(sheet, sizeof(sheet), (u8 *)sCreditsCharacter_Gfx[i], sizeof(sCreditsCharacter_Gfx[i]));
        for (u16 &c : sCreditsCharacter_Pals[i])
            c = (u16)(kCreditsCharacterColor + i);
    }
    for (int i = 0; i < CREDITS_GROUNDS; i++)
    {
        WriteLz77Literals(sheet, sizeof(sheet), (u8 *)sCreditsGround_Gfx[i], sizeof(sCreditsGround_Gfx[i]));
        for (u16 &c : sCreditsGround_Pals[i])
            c = (u16)(kCreditsGroundColor + i);
    }
    memset(sCreditsOamData, 0, sizeof(sCreditsOamData));
    sCreditsOamData[0].size = 3;    // 64 x 64
    sCreditsOamData[1].shape = 1;   // 64 x 32
    sCreditsOamData[1].size = 3;
    memset(sCreditsAnims, 0, sizeof(sCreditsAnims));
    for (auto &anim : sCreditsAnims)
    {
        anim[0].frame = {0, 4, 0, 0};
        anim[1].type = ANIM_CMD_END;
    }
    sBgTemplates_CritterSceneOrTheEnd[0] = {.bg = 0, .charBaseIndex = 2, .mapBaseIndex = 28, .screenSize = 0, .paletteMode = 0, .priority = 0, .baseTile = 0};
    sBgTemplates_CritterSceneOrTheEnd[1] = {.bg = 1, .charBaseIndex = 0, .mapBaseIndex = 29, .screenSize = 0, .paletteMode = 0, .priority = 1, .baseTile = 0};
    sBgTemplates_CritterSceneOrTheEnd[2] = {.bg = 2, .charBaseIndex = 1, .mapBaseIndex = 30, .screenSize = 0, .paletteMode = 0, .priority = 2, .baseTile = 0};
    for (int s = 0; s < CREDITS_CRITTER_SCENES; s++)
    {
        sCreditsCritterWindowTemplates[s][0] = {0, 1, 1, 8, 8, 10, 1};
        sCreditsCritterWindowTemplates[s][1] = {0, 10, 1, 8, 8, 1, 65};
        sCreditsCritterWindowTemplates[s][2] = {0, 19, 1, 8, 8, 1, 129};
        memset(sCreditsCritterDrawnPics[s], 0x22, sizeof(sCreditsCritterDrawnPics[s]));
        for (u16 &c : sCreditsBallPals[s])
            c = (u16)(kCreditsBallColor + s);
    }
    for (u16 &c : sCreditsCircle_Pal)
        c = kCreditsCircleColor;
    static u8 tiles[CREDITS_PAGE_TILES_SIZE];
    memset(tiles, 0x11, sizeof(tiles));
    static u8 map[CREDITS_PAGE_MAP_SIZE];
    memset(map, 0, sizeof(map));
    WriteLz77Literals(tiles, CREDITS_BALL_TILES_SIZE, (u8 *)sCreditsBall_Gfx, sizeof(sCreditsBall_Gfx));
    WriteLz77Literals(map, CREDITS_BALL_MAP_SIZE, (u8 *)sCreditsBall_Map, sizeof(sCreditsBall_Map));
    WriteLz77Literals(tiles, CREDITS_CIRCLE_TILES_SIZE, (u8 *)sCreditsCircle_Gfx, sizeof(sCreditsCircle_Gfx));
    WriteLz77Literals(map, CREDITS_CIRCLE_MAP_SIZE, (u8 *)sCreditsCircle_Map, sizeof(sCreditsCircle_Map));
    for (int p = 0; p < CREDITS_CLOSING_PAGES; p++)
    {
        WriteLz77Literals(tiles, sizeof(tiles), (u8 *)sCopyrightOrTheEnd_Gfx[p], sizeof(sCopyrightOrTheEnd_Gfx[p]));
        WriteLz77Literals(map, sizeof(map), (u8 *)sCopyrightOrTheEnd_Map[p], sizeof(sCopyrightOrTheEnd_Map[p]));
        for (u16 &c : sCopyrightOrTheEnd_Pal[p])
            c = (u16)(kCreditsPageColor + p);
    }
    sFadeScreenModeColors[FADE_TO_BLACK] = RGB_BLACK;
    sFadeScreenModeFadesOut[FADE_TO_BLACK] = TRUE;
    PlaceSaveBlocksAtOffsetZero();
}

}   // namespace orvane_test
