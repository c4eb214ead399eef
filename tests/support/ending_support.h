// Test content of the game's ending screens. The credits: a text window in
// the middle band, texts of their own per page, flat-coloured sprite sheets
// and palettes of known colours, layer and window templates of the creature
// scenes and closing pages, and a script set by each test. The Hall of
// Fame: its layers, windows, texts, confetti and position tables, a party
// of creatures of the creature world (one of them an egg where a test asks)
// with pictures, and stored records of teams in the save's flash.
#pragma once
#include <cstring>
#include <initializer_list>
#include <vector>

#include "constants/characters.h"
#include "field/field_weather.h"
#include "critter_pics.h"
#include "critter_world.h"
#include "frontend/credits.h"
#include "frontend/hall_of_fame.h"
#include "gfx/text_boxes.h"
#include "pc_flash.h"
#include "system/decompress.h"
#include "system/save.h"
#include "system/save_placement.h"
#include "frame_support.h"
#include "frontend_support.h"
#include "game_text.h"
#include "gfx/palette.h"
#include "gfx/string_util.h"
#include "gfx/window.h"
#include "lz77_support.h"
#include "pc_addr.h"
#include "pc_asset.h"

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
PC_GAME_RECORD(sCreditsTestTexts);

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

// --- The Hall of Fame ---

// Destinations of creature i: full teams at (40 + 30i, 50), half teams at
// (60 + 50i, 90); every start is 100 pixels to the right and 40 below.
constexpr s16 FullTeamX(int i) { return (s16)(40 + 30 * i); }
constexpr s16 HalfTeamX(int i) { return (s16)(60 + 50 * i); }
constexpr s16 kFullTeamY = 50;
constexpr s16 kHalfTeamY = 90;
constexpr u8 kHofConfettiPalette = 8;   // the first slot after the eight reserved

inline void InstallHofData()
{
    InstallFrameAndMenuData();
    for (int d = 0; d < 10; d++)
        sDigits[d] = (u8)(CHAR_0 + d);
    sPowersOfTen[0] = 1;
    for (int i = 1; i < 10; i++)
        sPowersOfTen[i] = sPowersOfTen[i - 1] * 10;
    sHof_BgTemplates[0] = {.bg = 0, .charBaseIndex = 2, .mapBaseIndex = 31, .screenSize = 0, .paletteMode = 0, .priority = 0, .baseTile = 0};
    sHof_BgTemplates[1] = {.bg = 1, .charBaseIndex = 0, .mapBaseIndex = 30, .screenSize = 0, .paletteMode = 0, .priority = 1, .baseTile = 0};
    sHof_BgTemplates[2] = {.bg = 3, .charBaseIndex = 0, .mapBaseIndex = 29, .screenSize = 0, .paletteMode = 0, .priority = 3, .baseTile = 0};
    sStandardTextBox_WindowTemplates[0] = {0, 2, 15, 26, 4, 15, 0x198};
    for (int i = 1; i <= STANDARD_TEXT_BOX_WINDOWS; i++)
        sStandardTextBox_WindowTemplates[i] = DUMMY_WIN_TEMPLATE;
    sHofWindowTemplate[0] = {0, 2, 2, 14, 6, 14, 0x280};
    const u8 colors[2][3] = {{1, 2, 3}, {1, 4, 5}};
    memcpy(sHofTextColors, colors, sizeof(colors));
    for (int i = 0; i < 6; i++)
    {
        sHallOfFame_CritterFullTeamPositions[i][0] = (s16)(FullTeamX(i) + 100);
        sHallOfFame_CritterFullTeamPositions[i][1] = (s16)(kFullTeamY + 40);
        sHallOfFame_CritterFullTeamPositions[i][2] = FullTeamX(i);
        sHallOfFame_CritterFullTeamPositions[i][3] = kFullTeamY;
        sHallOfFame_CritterHalfTeamPositions[i][0] = (s16)(HalfTeamX(i) + 100);
        sHallOfFame_CritterHalfTeamPositions[i][1] = (s16)(kHalfTeamY + 40);
        sHallOfFame_CritterHalfTeamPositions[i][2] = HalfTeamX(i);
        sHallOfFame_CritterHalfTeamPositions[i][3] = kHalfTeamY;
    }
    static u8 tiles[HOF_GFX_SIZE];
    memset(tiles, 0x11, sizeof(tiles));
    WriteLz77Literals(tiles, sizeof(tiles), (u8 *)sHallOfFame_Gfx, sizeof(sHallOfFame_Gfx));
    WriteLz77Literals(tiles, HOF_CONFETTI_SHEET_SIZE, (u8 *)sHofConfetti_Gfx, sizeof(sHofConfetti_Gfx));
    for (int i = 0; i < 16; i++)
    {
        sHallOfFame_Pal[i] = (u16)(0x0100 + i);
        sHofConfetti_Pal[i] = (u16)(0x0200 + i);
    }
    memset(sHofConfettiOamData, 0, sizeof(sHofConfettiOamData));
    memset(sHofConfettiAnims, 0, sizeof(sHofConfettiAnims));
    for (auto &anim : sHofConfettiAnims)
    {
        anim[0].frame = {0, 30, 0, 0};
        anim[1].type = ANIM_CMD_END;
    }
    SetText(gText_WelcomeToHOF, Text("WELCOME"));
    SetText(gText_LeagueChamp, Text("CHAMP"));
    SetText(gText_Number, Text("No"));
    SetText(gText_Level, Text("Lv"));
    SetText(gText_IDNumber, Text("ID"));
    SetText(gText_Name, Text("NAME"));
    SetText(gText_MainMenuTime, Text("TIME"));
    SetText(gText_HOFNumber, Text("HOF"));
    SetText(gText_UPDOWNPick_ABUTTONNext_BBUTTONBack, Text("NEXT"));
    SetText(gText_UPDOWNPick_ABUTTONBBUTTONCancel, Text("CANCEL"));
    SetText(gText_ABUTTONExit, Text("EXIT"));
    SetText(gText_HOFCorrupted, Text("BROKEN"));
}

// The creature world with a picture per species 1-5 (number = species) and
// the egg's (412).
inline void InstallHofCreatures()
{
    critter_world::Install();
    CritterPicInstaller pics;
    for (u16 s = 1; s <= 5; s++)
    {
        pics.Pic(true, s, s);
        pics.Pal(false, s, s);
    }
    pics.Pic(true, SPECIES_EGG, SPECIES_EGG);
    pics.Pal(false, SPECIES_EGG, SPECIES_EGG);
}

// The party: species by slot (0 empty), the slots listed in `eggs` eggs.
inline void SetHofParty(std::initializer_list<u16> species, std::initializer_list<int> eggs = {})
{
    for (Critter &c : gPlayerParty)
        ZeroCritterData(&c);
    int slot = 0;
    for (u16 s : species)
    {
        if (s != 0)
        {
            gPlayerParty[slot] = critter_world::MakeCritter(s, (u8)(10 + slot), 0x100u * slot);
            for (int e : eggs)
                if (e == slot)
                {
                    u8 isEgg = 1;
                    SetCritterData(&gPlayerParty[slot], CRITTER_FIELD_IS_EGG, &isEgg);
                }
        }
        slot++;
    }
    gPlayerPartyCount = (u8)slot;
}

// An empty flash, then (teams > 0) a Hall of Fame record of that many teams
// saved: team t holds one creature, species t % 5 + 1 at level t + 1, trainer
// id t.
inline void SaveHofRecord(int teams)
{
    memset(gPcFlash, 0xFF, sizeof(gPcFlash));
    CheckForFlashMemory();
    Save_ResetSaveCounters();
    if (teams == 0)
        return;
    memset(gDecompressionBuffer, 0, HOF_SECTION_SIZE);
    for (int t = 0; t < teams; t++)
    {
        HallofFameTeam team = {};
        for (auto &c : team.critter)
            c.nick[0] = EOS;
        team.critter[0].species = (u16)(t % 5 + 1);
        team.critter[0].lvl = (u8)(t + 1);
        team.critter[0].tid = (u32)t;
        HofWriteTeam(gDecompressionBuffer, (u8)t, &team);
    }
    TrySavingData(SAVE_HALL_OF_FAME);
}

// The stored record as the save layer loads it back (empty when it does not).
inline std::vector<u8> LoadHofRecord()
{
    if (LoadGameSave(SAVE_HALL_OF_FAME) != SAVE_STATUS_OK)
        return {};
    return std::vector<u8>(gDecompressionBuffer, gDecompressionBuffer + HOF_SECTION_SIZE);
}

}   // namespace orvane_test
