// The world of the evolution and egg hatch scenes: the creature world with
// synthetic pictures and palettes, the sparkle and moving-background data,
// the battle layers with the message box (window 0) and yes/no box (window
// 14), the battle text box and trade graphics as tiny compressed streams,
// the scene texts, and tiny songs for the sound effects, fanfares, music and
// cries the scenes play (all in static storage).
#pragma once
#include <cmath>
#include <cstring>
#include <initializer_list>

#include "battle/battle_bg.h"
#include "battle/battle_message.h"
#include "critter/critter_gfx.h"
#include "critter/critter_info.h"
#include "critter/critterdex.h"
#include "critter/evolution_gfx.h"
#include "critter/evolution_scene.h"
#include "critter_pics.h"
#include "critter_world.h"
#include "frame_support.h"
#include "game_text.h"
#include "gfx/text_boxes.h"
#include "link/trade_scene.h"
#include "overworld/overworld.h"
#include "lz77_support.h"
#include "script/event_data.h"
#include "script/help_system.h"
#include "script/quest_log.h"
#include "sound_support.h"
#include "system/sound.h"
#include "system/trig.h"

namespace scene_world {

// Songs the scenes play.
constexpr u16 kSeEggCrack = 23;
// These numbers are indexes into gSongTable, so each constant used here needs an entry written by
// InstallSongs.
constexpr u16 kSeEvolutionChange = 27;
constexpr u16 kSeEggFlash = 106;
constexpr u16 kSongEvolutionIntro = 263;
constexpr u16 kFanfareLearned = 257;
constexpr u16 kFanfareEvolved = 259;
constexpr u16 kMusicEvolution = 264;
constexpr u16 kFanfareFrames = 6;

// Every stream gets its own room in static storage.
inline void WriteStream(const void *bytes, u32 size, u8 *out, u32 capacity)
{
    orvane_test::WriteLz77Literals(bytes, size, out, capacity);
}

// Tiny songs: a sound effect or fanfare is one note of three ticks; the
// music loops a note. A cry plays the test voice for its length.
inline void InstallSongs()
{
    using namespace orvane_test;
    ResetSoundDriver();
    FillCrySongCommands(&gCritterCrySongTemplate);
    sq4SoundInit();
    PcAddr labels[SONG_LABELS] = {};
    // Label 0 starts the one-shot note and label 1 the music. Label 2 lies after the music's four
    // setup bytes, so the jump back through SongAddr(2) repeats the note without running the setup
    // again.
    AssembleSong({SongLabel(0), 0xBB, 75, 0xBD, VOICE_SAMPLED, 0xD0, 60, 100, 0x83, 0xB1,   //
                  SongLabel(1), 0xBB, 75, 0xBD, VOICE_SAMPLED, SongLabel(2), 0xD0, 60, 100, 0x83, 0xB2,
                  SongAddr(2)},
                 labels);
    // The headers take addresses from `labels`, which AssembleSong fills, so they can only be made
    // after it.
    PcAddr effect = PcAddrOf(MakeSongHeader(0, 0, {labels[0]}));
    PcAddr music = PcAddrOf(MakeSongHeader(1, 0, {labels[1]}));
    // Songs that are not installed below keep an all-zero entry.
    memset(gSongTable, 0, sizeof(gSongTable));
    // kSongEvolutionIntro is grouped with the effects, so it plays one note and ends; of the songs
    // here only kMusicEvolution loops.
    for (u16 se : {(u16)SE_SELECT, kSeEggCrack, kSeEvolutionChange, kSeEggFlash, kSongEvolutionIntro})
        gSongTable[se] = {effect, 1, 1};
    for (u16 song : {kFanfareLearned, kFanfareEvolved})
        gSongTable[song] = {effect, 0, 0};
    gSongTable[kMusicEvolution] = {music, 0, 0};
    memset(sFanfares, 0, sizeof(sFanfares));
    // Each row pairs a song with its length, so both fanfares last 6 frames and a test can wait
    // them out quickly.
    sFanfares[0] = {kFanfareLearned, kFanfareFrames};
    sFanfares[1] = {kFanfareEvolved, kFanfareFrames};
    // Both tables get the same voice for every entry, so a cry sounds alike whatever the species
    // or direction.
    for (u32 i = 0; i < CRY_COUNT; i++)
    {
        gCryTable[i] = TestVoices()[VOICE_SAMPLED];
        gCryTable_Reverse[i] = TestVoices()[VOICE_SAMPLED];
    }
    // These globals outlive a single test; resetting them keeps a quest log state or cry left by
    // one scene out of the next.
    gQuestLogState = 0;
    gDisableMapMusicChangeOnMapLoad = 0;
    gMPlay_CritterCry = nullptr;
    gCritterCryBGMDuckingCounter = 0;
}

// The battle layers: text box on 0, the animation on 1 and 2, 3 behind.
inline void InstallBattleScreen()
{
    // Screen sizes 1 and 2 each take two map blocks, so the four layers fill blocks 24 to 31
    // without overlap: layer 0 has 24 and 25, layer 3 has 26 and 27, layer 1 has 28 and 29, layer
    // 2 has 30 and 31. Changing one base or size means checking its neighbours.
    const BgTemplate bgs[4] = {
        {.bg = 0, .charBaseIndex = 0, .mapBaseIndex = 24, .screenSize = 2, .paletteMode = 0, .priority = 0, .baseTile = 0},
        {.bg = 1, .charBaseIndex = 1, .mapBaseIndex = 28, .screenSize = 2, .paletteMode = 0, .priority = 0, .baseTile = 0},
        {.bg = 2, .charBaseIndex = 1, .mapBaseIndex = 30, .screenSize = 1, .paletteMode = 0, .priority = 1, .baseTile = 0},
        {.bg = 3, .charBaseIndex = 2, .mapBaseIndex = 26, .screenSize = 1, .paletteMode = 0, .priority = 3, .baseTile = 0},
    };
    memcpy(gBattleBgTemplates, bgs, sizeof(bgs));
    memset(sStandardBattleWindowTemplates, 0xFF, sizeof(sStandardBattleWindowTemplates));
    // The message box and the yes/no box; the windows between are one tile.
    sStandardBattleWindowTemplates[0] = {0, 2, 15, 26, 4, 0, 0x090};
    for (u8 i = 1; i < 14; i++)
        sStandardBattleWindowTemplates[i] = {0, 0, 0, 1, 1, 0, (u16)(0x100 + i)};
    sStandardBattleWindowTemplates[14] = {0, 24, 9, 5, 4, 5, 0x110};
    static u8 tiles[0x40];
    // At 4 bits a pixel, 0x11 is two pixels of colour 1, so the 0x40 bytes make two solid tiles.
    memset(tiles, 0x11, sizeof(tiles));
    WriteStream(tiles, sizeof(tiles), gBattleInterface_Textbox_Gfx, sizeof(gBattleInterface_Textbox_Gfx));
    static u16 map[32 * 2] = {};
    WriteStream(map, sizeof(map), gBattleInterface_Textbox_Tilemap, sizeof(gBattleInterface_Textbox_Tilemap));
    static u16 pal[32];
    for (int i = 0; i < 32; i++)
        pal[i] = (u16)(0x3000 + i);
    WriteStream(pal, sizeof(pal), gBattleInterface_Textbox_Pal, sizeof(gBattleInterface_Textbox_Pal));
}

// The trade screen's layers and message window.
inline void InstallTradeScreen()
{
    // Size 0 takes one map block per layer. Layer 0's map in block 5 starts 0x2800 bytes into its
    // own tile area, which leaves tiles 0x000 to 0x13F for the windows below.
    const BgTemplate bgs[4] = {
        {.bg = 0, .charBaseIndex = 0, .mapBaseIndex = 5, .screenSize = 0, .paletteMode = 0, .priority = 0, .baseTile = 0},
        {.bg = 1, .charBaseIndex = 1, .mapBaseIndex = 18, .screenSize = 0, .paletteMode = 0, .priority = 1, .baseTile = 0},
        {.bg = 2, .charBaseIndex = 1, .mapBaseIndex = 19, .screenSize = 0, .paletteMode = 0, .priority = 2, .baseTile = 0},
        {.bg = 3, .charBaseIndex = 1, .mapBaseIndex = 20, .screenSize = 0, .paletteMode = 0, .priority = 3, .baseTile = 0},
    };
    memcpy(sTradeAnimBgTemplates, bgs, sizeof(bgs));
    memset(sTradeMessageWindowTemplates, 0xFF, sizeof(sTradeMessageWindowTemplates));
    // Tiles 0x040 to 0x0A7. The yes/no box starts at 0x0B8 and ends at 0x0CB, and the filler
    // window sits at 0x0F0, so none of them overlap.
    sTradeMessageWindowTemplates[0] = {0, 2, 15, 26, 4, 0, 0x040};
    sTradeMessageWindowTemplates[1] = {0, 0, 0, 1, 1, 0, 0x0F0};
    gTradeEvolutionSceneYesNoWindowTemplate[0] = {0, 21, 9, 5, 4, 15, 0x0B8};
    for (u32 i = 0; i < TRADE_VNT_GFX_SIZE; i++)
        gTradeVnt_Gfx[i] = (u8)i;
    for (u32 i = 0; i < TRADE_VNT_PAL_COLOURS; i++)
        gTradeVnt2_Pal[i] = (u16)(0x4000 + i);
    for (u32 i = 0; i < TRADE_SHADOW_TILEMAP_SIZE; i++)
        gTradeOrHatchCritterShadowTilemap[i] = (u8)(i & 0x0F);
}

inline void InstallSparkles()
{
    static u8 tiles[0x80];
    memset(tiles, 0x11, sizeof(tiles));
    WriteStream(tiles, sizeof(tiles), (u8 *)sEvolutionSparklesTileData, sizeof(sEvolutionSparklesTileData));
    for (int i = 0; i < 12; i++)
        sEvolutionSparkleMatrixScales[i] = (u16)(0x100 + 0x20 * i);
    sAnimCmds_EvolutionSparkles[0][0].word = AnimCmdFrameWord(0, 0);
    sAnimCmds_EvolutionSparkles[0][1].word = 0xFFFF;
    static u8 bgTiles[0x40];
    memset(bgTiles, 0x22, sizeof(bgTiles));
    WriteStream(bgTiles, sizeof(bgTiles), (u8 *)sMovingBackgroundTiles, sizeof(sMovingBackgroundTiles));
    // One zeroed map serves both background streams, so every cell of either layer shows tile 0
    // with palette 0.
    static u16 bgMap[32 * 32] = {};
    WriteStream(bgMap, sizeof(bgMap), (u8 *)sMovingBackgroundMap1, sizeof(sMovingBackgroundMap1));
    WriteStream(bgMap, sizeof(bgMap), (u8 *)sMovingBackgroundMap2, sizeof(sMovingBackgroundMap2));
    for (int i = 0; i < EVO_BG_PAL_COLOURS; i++)
        sBgAnim_Pal[i] = (u16)(0x100 + i);
    for (int i = 0; i < EVO_BG_PALETTES; i++)
        memset(sBgAnim_PalIndexes[i], i, 16);
    memset(sBlackPalette, 0, sizeof(sBlackPalette));
    const EvoBgControlRow rows[4] = {{0, 2, 1, 0}, {5, 6, 1, 0}, {10, 11, 1, 0}, {12, 13, 1, 0}};
    memcpy(sBgAnim_PaletteControl, rows, sizeof(rows));
}

// A numbered front picture and palette for every species the tests use:
// picture number = species.
inline void InstallPictures(std::initializer_list<u16> species)
{
    orvane_test::CritterPicInstaller installer;
    for (u16 s : species)
    {
        installer.Pic(true, s, s);
        installer.Pal(false, s, s);
        // Bit 15 marks the second palette, so it can be told from the first: species 5 gets 5 and
        // 0x8005.
        installer.Pal(true, s, (u16)(s | 0x8000));
    }
}

inline void InstallTexts()
{
    using orvane_test::SetText;
    using orvane_test::Text;
    for (u16 species = 0; species < NUM_SPECIES_NAMES; species++)
    {
        // Filling with EOS first ends the name right after the three letters written below.
        memset(gSpeciesNames[species], EOS, sizeof(gSpeciesNames[species]));
        gSpeciesNames[species][0] = orvane_test::GameChar('S');
        // The last two letters are the species number in base 26, low digit first: species 30 is 4
        // + 1 x 26, so its name is SEB. Names stay distinct for the first 676 species.
        gSpeciesNames[species][1] = orvane_test::GameChar((char)('A' + species % 26));
        gSpeciesNames[species][2] = orvane_test::GameChar((char)('A' + species / 26 % 26));
    }
    for (u16 move = 0; move < MOVES_COUNT; move++)
    {
        memset(gMoveNames[move], EOS, sizeof(gMoveNames[move]));
        // The same scheme under another first letter, so a move is never mistaken for a species on
        // screen: move 27 is MBB.
        gMoveNames[move][0] = orvane_test::GameChar('M');
        gMoveNames[move][1] = orvane_test::GameChar((char)('A' + move % 26));
        gMoveNames[move][2] = orvane_test::GameChar((char)('A' + move / 26 % 26));
    }
    // Battle texts name the nickname (buffer 1), the move (buffer 2) and the
    // new species (gStringVar2).
    auto battle = [](const char *head, int code) { return Text({head, {PLACEHOLDER_BEGIN, code}}); };
    SetText(gText_CrtrIsEvolving, Text({"EVOLVING ", {PLACEHOLDER_BEGIN, PLACEHOLDER_ID_STRING_VAR_1}}));
    SetText(gText_CongratsCrtrEvolved, Text({"EVOLVED ", {PLACEHOLDER_BEGIN, PLACEHOLDER_ID_STRING_VAR_2}}));
    SetText(gText_CrtrStoppedEvolving, Text("STOPPED"));
    SetText(gText_EllipsisQuestionMark, Text("HUH"));
    SetText(gText_CommunicationStandby5, Text("STANDBY"));
    SetText(gText_EmptyString3, Text(""));
    SetText(gText_BattleYesNoChoice, Text("YES NO"));
    SetText(sText_CrtrLearnedMove, battle("LEARNED ", B_TXT_BUFF2));
    SetText(sText_TryToLearnMove1, battle("TRY1 ", B_TXT_BUFF2));
    SetText(sText_TryToLearnMove2, Text("TRY2"));
    SetText(sText_TryToLearnMove3, Text("TRY3"));
    SetText(sText_CrtrForgotMove, battle("FORGOT ", B_TXT_BUFF2));
    SetText(sText_StopLearningMove, Text("STOP LEARNING"));
    SetText(sText_DidNotLearnMove, Text("DID NOT"));
    SetText(sText_123Poof, Text("POOF"));
    SetText(sText_AndEllipsis, Text("AND"));
    SetText(sText_HMMovesCantBeForgotten, Text("HM"));
    SetText(sText_HuskerJapaneseName, Text("SHELL"));
}

// Everything above, the creature world, fonts and frames, and the national
// index off.
inline void Install()
{
    critter_world::Install();
    orvane_test::InstallFrameAndMenuData();
    // A full turn is 256 entries; the 64 beyond it let a cosine be read at angle + 64, up to 255 +
    // 64 = 319. The scale is 256 for 1.0, so entry 64 holds 256.
    for (int i = 0; i < 320; i++)
        gSineTable[i] = (s16)std::lround(256 * std::sin(i * 2 * M_PI / 256));
    // With one delay for every speed, the length of a scene's text does not depend on the text
    // speed option.
    for (u8 &d : sTextSpeedFrameDelays)
        d = 1;
    // The table starts at species 1, hence the - 1. National numbers equal species numbers here:
    // species 411 is stored at index 410.
    for (u16 s = 1; s <= 411; s++)
        sSpeciesToNationalCritterdexNum[s - 1] = s;
    InstallTexts();
    InstallSongs();
    InstallBattleScreen();
    InstallTradeScreen();
    InstallSparkles();
    InstallPictures({critter_world::kPlain, critter_world::kLearner, critter_world::kEvolver, critter_world::kTarget,
                     critter_world::kHighTarget, (u16)SPECIES_HUSKER});
    DisableNationalCritterdex();
    gHelpSystemEnabled = TRUE;
}

inline bool Caught(u16 species)
{
    // The flag is kept by national number, so the species is converted first.
    return GetSetCritterdexFlag(SpeciesToNationalCritterdexNum(species), FLAG_GET_CAUGHT);
}

}   // namespace scene_world
