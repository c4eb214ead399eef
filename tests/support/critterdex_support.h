// A synthetic creature index world for the index screen tests: species whose
// national number is their species number, names "Nnnn", order tables,
// habitat categories whose pages live in the game's page objects, window and
// layer templates, texts, one creature picture (entry 0, the placeholder of
// every species), tiny songs for sound effects 5 and 107 and a looping map
// song, and a scripted player that presses keys when the screen's task waits
// in a given step and state.
#pragma once
#include <cstring>
#include <functional>
#include <vector>

#include "critter/critterdex.h"
#include "critter/critterdex_lists.h"
#include "critter/critterdex_page.h"
#include "critter/critterdex_screen.h"
#include "critter_pics.h"
#include "critter_world.h"
#include "frame_support.h"
#include "game_text.h"
#include "heap_support.h"
#include "font_support.h"
#include "gfx/font.h"
#include "gfx/palette.h"
#include "gfx/task.h"
#include "menu_indicator_support.h"
#include "overworld/overworld.h"
#include "scene_harness.h"
#include "script/event_data.h"
#include "sound_support.h"
#include "system/main.h"
#include "system/sound.h"
#include "pc_asset.h"

namespace critterdex_world {

constexpr u16 kSongMap = 300;       // a looping map song on the music player
constexpr u16 kSePageTurn = 107;    // the page turn's sound effect
constexpr u16 kBgColour = 0x0123;   // colour 1 of every background palette

// Category 0: seven pages of two species each, page p holding 10p + 1 and
// 10p + 2. Category 1: one page whose data count is 5 (species 301-305).
// Category 2: one page with species 200 (above the regional index). The
// other categories have one page with species 390 (never seen here).
constexpr u8 kCategory0Pages = 7;
// The habitat category names.
inline u8 gDexCategoryTestNames[DEX_CATEGORY_COUNT][8];
PC_GAME_RECORD(gDexCategoryTestNames);

inline u16 Cat0Species(u8 page, u8 slot)
{
    return (u16)(10 * page + 1 + slot);
}
constexpr u16 kFiveCountFirst = 301;
constexpr u16 kHighSpecies = 200;
constexpr u16 kNoPageSpecies = 150;   // on no habitat page

inline void SetText(u8 *dest, size_t size, const char *ascii)
{
    std::vector<u8> text = orvane_test::Text(ascii);
    memset(dest, EOS, size);
    memcpy(dest, text.data(), text.size() < size ? text.size() : size);
}
#define DEX_SET_TEXT(object, ascii) SetText(object, sizeof(object), ascii)

// Sound effects 5 and 107 (one short note each) and the map song, which
// loops a note for as long as it plays.
inline void InstallSongs()
{
    using namespace orvane_test;
    ResetSoundDriver();
    sq4SoundInit();
    PcAddr L[SONG_LABELS] = {};
    AssembleSong({SongLabel(0), 0xBB, 75, 0xBD, VOICE_SAMPLED, 0xD0, 60, 100, 0x81, 0xB1,   //
                  SongLabel(1), 0xBB, 75, 0xBD, VOICE_SAMPLED, 0xD0, 62, 100, 0x81, 0xB1,   //
                  SongLabel(2), 0xBB, 75, 0xBD, VOICE_SAMPLED, SongLabel(3), 0xD0, 50, 90, 0x81, 0xB2,
                  SongAddr(3)},
                 L);
    gSongTable[SE_SELECT] = {PcAddrOf(MakeSongHeader(0, 0, {L[0]})), 1, 1};
    gSongTable[kSePageTurn] = {PcAddrOf(MakeSongHeader(1, 0, {L[1]})), 1, 1};
    gSongTable[kSongMap] = {PcAddrOf(MakeSongHeader(2, 0, {L[2]})), 0, 0};
}

inline bool SongPlayedOnSe1(u16 song)
{
    return orvane_test::SoundEffectPlayed(song);
}

inline void SetCategory(u8 category, u32 firstPage, u8 count)
{
    gDexCategories[category] = {PcAddrOf(&gDexCategoryPages[firstPage]), count};
}

// Page `index` of the page object names `count` species starting at `at`
// in the species object.
inline void SetPage(u32 index, u32 at, std::initializer_list<u16> species, u8 count)
{
    u32 i = 0;
    for (u16 s : species)
        gDexCategorySpecies[at + i++] = s;
    gDexCategoryPages[index] = {PcAddrOf(&gDexCategorySpecies[at]), count};
}

inline void InstallCategories()
{
    memset(gDexCategories, 0, sizeof(gDexCategories));
    memset(gDexCategoryPages, 0, sizeof(gDexCategoryPages));
    memset(gDexCategorySpecies, 0, sizeof(gDexCategorySpecies));
    u32 page = 0, at = 0;
    SetCategory(0, page, kCategory0Pages);
    for (u8 p = 0; p < kCategory0Pages; p++, page++, at += 2)
        SetPage(page, at, {Cat0Species(p, 0), Cat0Species(p, 1)}, 2);
    SetCategory(1, page, 1);
    SetPage(page++, at, {301, 302, 303, 304, 305}, 5);
    at += 5;
    SetCategory(2, page, 1);
    SetPage(page++, at++, {kHighSpecies}, 1);
    for (u8 c = 3; c < DEX_CATEGORY_COUNT; c++)
    {
        SetCategory(c, page, 1);
        SetPage(page++, at++, {390}, 1);
    }
    u8(&sNames)[DEX_CATEGORY_COUNT][8] = gDexCategoryTestNames;
    for (u8 c = 0; c < DEX_CATEGORY_COUNT; c++)
    {
        char name[8] = {'H', 'A', 'B', (char)('0' + c), 0};
        SetText(sNames[c], sizeof(sNames[c]), name);
        sDexCategoryNamePtrs[c] = PcAddrOf(sNames[c]);
    }
}

// Page layouts: slot s of a page of n creatures at picture (1 + 7s, 4),
// info (1 + 7s, 12).
inline void InstallLayouts()
{
    for (u8 n = 0; n < 4; n++)
        for (u8 s = 0; s < 4; s++)
            sCategoryPageIconCoords[n][s] = {(u8)(1 + 7 * s), 4, (u8)(1 + 7 * s), 12};
    for (u16 &t : sCategoryPageIconWindowBg)
        t = 5;
    for (int i = 0; i < 10; i++)
        sDexScreen_CategoryCursorPals[i] = (u16)(0x1000 + i);
    sCursorStruct_CategoryPage[0] = CursorStruct{0, 160, 64, 40, 2001, 0xFFFF, 4};
    // Frame f shows columns 0 to 3f + 2 of the new page, the rest blank.
    for (int f = 0; f < DEX_PAGE_TURN_FRAMES; f++)
        for (int c = 0; c < DEX_PAGE_TURN_COLUMNS; c++)
            sDexScreenPageTurnColumns[f][c] = (u8)(c <= 3 * f + 2 ? c : DEX_PAGE_TURN_BLANK);
}

inline void InstallTemplates()
{
    // Layer n: tiles in block n (0 shared by layers 0 and 1), map in block 31 - n.
    for (u8 bg = 0; bg < 4; bg++)
    {
        BgTemplate &t = sCritterdexBgTemplates[bg];
        t = BgTemplate{};
        t.bg = bg;
        t.charBaseIndex = bg < 2 ? 0 : bg;
        t.mapBaseIndex = (u16)(31 - bg);
        t.priority = bg;
    }
    sCritterdexWindowTemplates[0] = {0, 0, 0, 30, 2, 15, 0x1C0};
    sCritterdexWindowTemplates[1] = {0, 0, 18, 30, 2, 15, 0x1FC};
    sCritterdexWindowTemplates[2] = DUMMY_WIN_TEMPLATE;
    sWindowTemplate_ModeSelect[0] = {1, 1, 2, 20, 16, 0, 8};
    sWindowTemplate_SelectionIcon[0] = {1, 21, 2, 8, 8, 1, 330};
    sWindowTemplate_DexCounts[0] = {1, 21, 11, 9, 8, 0, 400};
    sWindowTemplate_OrderedListMenu[0] = {1, 2, 2, 23, 16, 0, 8};
    sListMenuRects_OrderedList[0] = {0, 0, 5, 16, 3};
    sListMenuRects_OrderedList[4] = {0, 0, 0, 0, 0xFF};
    sScrollArrowsTemplate_VardaDex[0] = {SCROLL_ARROW_UP, 84, 20, SCROLL_ARROW_DOWN, 84, 140, 0, 10, 2000, 0xFFFF, 1};
    sScrollArrowsTemplate_NatDex[0] = {SCROLL_ARROW_UP, 84, 20, SCROLL_ARROW_DOWN, 84, 140, 0, 11, 2000, 0xFFFF, 1};
}

inline void InstallTexts()
{
    DEX_SET_TEXT(gText_CritterList, "LIST");
    DEX_SET_TEXT(gText_NumericalMode, "NUMBERS");
    DEX_SET_TEXT(gText_NumericalModeVarda, "REGION");
    DEX_SET_TEXT(gText_NumericalModeNational, "NATION");
    DEX_SET_TEXT(gText_CritterHabitats, "HABITATS");
    for (u8 *t : {gText_DexCategory_GrasslandCrtr, gText_DexCategory_ForestCrtr, gText_DexCategory_WatersEdgeCrtr,
                  gText_DexCategory_SeaCrtr, gText_DexCategory_CaveCrtr, gText_DexCategory_MountainCrtr,
                  gText_DexCategory_RoughTerrainCrtr, gText_DexCategory_UrbanCrtr, gText_DexCategory_RareCrtr})
        SetText(t, DEX_TEXT_CAPACITY, "HAB");
    DEX_SET_TEXT(gText_Search, "SEARCH");
    DEX_SET_TEXT(gText_AToZMode, "AZ");
    DEX_SET_TEXT(gText_TypeMode, "TYPE");
    DEX_SET_TEXT(gText_LightestMode, "LIGHT");
    DEX_SET_TEXT(gText_SmallestMode, "SMALL");
    DEX_SET_TEXT(gText_CritterdexOther, "OTHER");
    DEX_SET_TEXT(gText_CloseCritterdex, "CLOSE");
    DEX_SET_TEXT(gText_Seen, "SEEN");
    DEX_SET_TEXT(gText_Owned, "OWNED");
    DEX_SET_TEXT(gText_Varda, "R");
    DEX_SET_TEXT(gText_National, "N");
    DEX_SET_TEXT(gText_CritterdexTableOfContents, "CONTENTS");
    DEX_SET_TEXT(gText_PickOK, "OK");
    DEX_SET_TEXT(gText_CritterdexNo, "NO");
    DEX_SET_TEXT(gText_5Dashes, "-----");
    DEX_SET_TEXT(gText_CritterListNoColor, "LIST");
    DEX_SET_TEXT(gText_SearchNoColor, "SEARCH");
    DEX_SET_TEXT(gText_PickOKExit, "OK EXIT");
    DEX_SET_TEXT(gText_Page, "PAGE");
    DEX_SET_TEXT(gText_PickFlipPageCheckCancel, "FLIP");
}

// National number n is species n for 1-386; the alphabetical order runs
// 386 down to 1, the type order lists the species 1-386 (both then end in
// 25 empty entries); weight runs 1-386 and height 386 down to 1.
inline void InstallNumbersAndOrders()
{
    memset(sSpeciesToNationalCritterdexNum, 0, sizeof(sSpeciesToNationalCritterdexNum));
    for (u16 s = 1; s <= NATIONAL_CRITTERDEX_COUNT; s++)
        sSpeciesToNationalCritterdexNum[s - 1] = s;
    for (u16 s = 0; s < NUM_SPECIES_NAMES; s++)
    {
        char name[6] = {'N', (char)('0' + s / 100 % 10), (char)('0' + s / 10 % 10), (char)('0' + s % 10), 0};
        SetText(gSpeciesNames[s], sizeof(gSpeciesNames[s]), name);
    }
    for (u16 i = 0; i < DEX_ORDER_TABLE_LONG; i++)
    {
        gCritterdexOrder_Alphabetical[i] = (u16)(i < 386 ? 386 - i : 0);
        gCritterdexOrder_Type[i] = (u16)(i < 386 ? i + 1 : 0);
    }
    for (u16 i = 0; i < DEX_ORDER_TABLE_SHORT; i++)
    {
        gCritterdexOrder_Weight[i] = (u16)(i + 1);
        gCritterdexOrder_Height[i] = (u16)(386 - i);
    }
}

inline void InstallGraphics()
{
    for (int i = 0; i < 256; i++)
    {
        u16 c = (u16)(i % 16 == 1 ? kBgColour : (i * 37) & 0x3FFF);
        sVardaDexPalette[i] = c;
        sNationalDexPalette[i] = c;
    }
    for (int i = 0; i < DEX_TOP_MENU_ICON_COUNT; i++)
    {
        memset(&sTopMenuSelectionIconTiles[i * DEX_SELECTION_ICON_BYTES], 0x11 * (i % 15 + 1),
               DEX_SELECTION_ICON_BYTES);
        for (int c = 0; c < 16; c++)
            sTopMenuSelectionIconPals[i * 16 + c] = (u16)(0x100 * i + c);
        sTopMenuSelectionIconGfxPtrs[i] = {PcAddrOf(&sTopMenuSelectionIconTiles[i * DEX_SELECTION_ICON_BYTES]),
                                           PcAddrOf(&sTopMenuSelectionIconPals[i * 16])};
    }
    memset(sTopMenuSelectionIconTiles_Cancel, 0xFF, sizeof(sTopMenuSelectionIconTiles_Cancel));
    for (int c = 0; c < 16; c++)
        sTopMenuSelectionIconPals_Cancel[c] = (u16)(0x7000 + c);
    memset(sCategoryCritterInfoBgTiles, 0x11, sizeof(sCategoryCritterInfoBgTiles));
    memset(sDexScreen_CaughtIcon, 0x22, sizeof(sDexScreen_CaughtIcon));
    orvane_test::CritterPicInstaller pics;
    pics.Pic(true, 0, 0);
    pics.Pal(false, 0, 0x0042);
}

// Glyphs that tell characters apart: glyph g marks pixel (g % 8, g / 8 % 8),
// and the blank (0) marks nothing; fonts 0, 1 and 2.
inline void InstallDistinctGlyphs()
{
    struct Sheet
    {
        u16 *glyphs;
        u32 tiles;
    };
    for (Sheet sheet : {Sheet{sFontSmallLatinGlyphs, 2}, Sheet{sFontNormalCopy1LatinGlyphs, 4},
                        Sheet{sFontNormalLatinGlyphs, 4}})
    {
        memset(sheet.glyphs, 0, NUM_GLYPHS * sheet.tiles * GLYPH_TILE_WORDS * sizeof(u16));
        for (int g = 1; g < NUM_GLYPHS; g++)
            orvane_test::SetTilePixel(sheet.glyphs + g * sheet.tiles * GLYPH_TILE_WORDS, g % 8, g / 8 % 8, 1);
    }
    memset(sFontNormalCopy1LatinGlyphWidths, 6, sizeof(sFontNormalCopy1LatinGlyphWidths));
}

// A window's pixels as bytes.
inline std::vector<u8> WindowBytes(u8 windowId)
{
    const Window &w = gWindows[windowId];
    if (w.tileData == nullptr)
        return {};
    return std::vector<u8>(w.tileData, w.tileData + w.window.width * w.window.height * 32);
}

inline void Install(bool national = false)
{
    critter_world::Install();
    orvane_test::InstallFrameAndMenuData();
    orvane_test::InstallMenuIndicatorData();
    InstallSongs();
    InstallTemplates();
    InstallTexts();
    InstallNumbersAndOrders();
    InstallGraphics();
    InstallCategories();
    InstallLayouts();
    InstallDistinctGlyphs();
    for (u16 s = 1; s <= NATIONAL_CRITTERDEX_COUNT && s < NUM_SPECIES_INFO; s++)
    {
        gSpeciesInfo[s].types[0] = 1;
        gSpeciesInfo[s].types[1] = (u8)(s % 2 ? 1 : 2);
    }
    if (national)
        EnableNationalCritterdex();
}

inline void See(std::initializer_list<u16> species)
{
    for (u16 s : species)
        DexScreen_GetSetCritterdexFlag(s, FLAG_SET_SEEN, TRUE);
}

inline void Catch(std::initializer_list<u16> species)
{
    for (u16 s : species)
    {
        DexScreen_GetSetCritterdexFlag(s, FLAG_SET_SEEN, TRUE);
        DexScreen_GetSetCritterdexFlag(s, FLAG_SET_CAUGHT, TRUE);
    }
}

// --- The scripted player ---

// One press: made on a frame when the screen's task runs `step` in `state`
// and no fade runs.
struct Press
{
    TaskFunc step;
    u8 state;
    u16 keys;
};

// What the player saw; filled as the scene runs.
struct Player
{
    std::vector<Press> presses;
    size_t next = 0;
    bool releaseFrame = false;
    // Called every frame while the screen is open, before any press.
    std::function<void(CritterdexScreenData *)> watch;
    // When the screen has closed: the free heap, the music track volume and
    // whether the start menu return was installed.
    bool closed = false;
    u32 heapAtStart = 0;
    u32 heapAfterClose = 0;
    u8 volXAfterClose = 0;
    int frame = 0;
};

inline Player &ThePlayer()
{
    static Player sPlayer;
    return sPlayer;
}

inline void CB2_Idle()
{
}

// The field for a few frames while the map song starts, then the start
// menu opens the index.
inline void CB2_FieldThenCritterdex()
{
    if (ThePlayer().frame >= 4)
        SetMainCallback2(CB2_OpenCritterdexFromStartMenu);
}

// Callback 1 of the scenes.
inline void CB1_Player()
{
    Player &p = ThePlayer();
    gMain.newKeys = gMain.heldKeys = gMain.newAndRepeatedKeys = 0;
    if (p.frame++ == 0)
    {
        p.heapAtStart = orvane_test::LargestFreeBlock();
        PlayBGM(kSongMap);
    }
    if (gMain.callback2 == CB2_ReturnToFieldWithOpenMenu)
    {
        p.closed = true;
        p.heapAfterClose = orvane_test::LargestFreeBlock();
        p.volXAfterClose = gMPlayTrack_BGM[0].volX;
        SetMainCallback2(CB2_Idle);
        return;
    }
    CritterdexScreenData *dex = sCritterdexScreenData;
    if (dex == nullptr || gMain.callback2 != CB2_CritterdexScreen)
        return;
    if (p.watch)
        p.watch(dex);
    if (p.releaseFrame)
    {
        p.releaseFrame = false;
        return;
    }
    if (p.next >= p.presses.size() || gPaletteFade.active || dex->taskId >= NUM_TASKS)
        return;
    const Press &press = p.presses[p.next];
    if (gTasks[dex->taskId].func != press.step || dex->state != press.state)
        return;
    gMain.newKeys = gMain.heldKeys = gMain.newAndRepeatedKeys = press.keys;
    p.next++;
    p.releaseFrame = true;
}

inline void ResetPlayer(std::vector<Press> presses)
{
    Player &p = ThePlayer();
    p = Player{};
    p.presses = std::move(presses);
}

// Runs the index scene from the field for the given frames.
inline std::vector<orvane_test::SceneFrame> RunDexScene(int frames)
{
    orvane_test::SceneOptions o;
    o.callback1 = CB1_Player;
    o.callback2 = CB2_FieldThenCritterdex;
    o.frames = frames;
    return orvane_test::RunScene(o);
}

// n presses of the same keys in one step and state.
inline std::vector<Press> Repeat(TaskFunc step, u8 state, u16 keys, int n)
{
    return std::vector<Press>((size_t)n, Press{step, state, keys});
}

// The presses of several parts, one after another.
inline std::vector<Press> Join(std::initializer_list<std::vector<Press>> parts)
{
    std::vector<Press> out;
    for (const std::vector<Press> &p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

}   // namespace critterdex_world
