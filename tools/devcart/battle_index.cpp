// The battle content's creature index screen as a catch opens it: its
// layers and colours, the habitat pages the eight creatures live on, the
// windows of a creature's entry and the texts the entry prints.
#include <cstring>

#include "battle_content.h"
#include "critter/critterdex.h"
#include "critter/critterdex_lists.h"
#include "critter/critterdex_page.h"
#include "critter/critterdex_screen.h"
#include "gfx/window.h"

namespace devcart_battle {

namespace {

// The creatures' habitat page: all eight on two pages of four; every other
// habitat one page of a creature that never lives here.
constexpr u16 kCreatures = 8;
constexpr u16 kNobody = 300;

// --- Layers and colours ---

void Layers()
{
    // Layer n: tiles in block n (0 shared by layers 0 and 1), map in block
    // 31 - n; the backdrop layer 3 holds the paper tile (1).
    for (u8 bg = 0; bg < 4; bg++)
    {
        BgTemplate &t = sCritterdexBgTemplates[bg];
        t = BgTemplate{};
        t.bg = bg;
        t.charBaseIndex = bg < 2 ? 0 : bg;
        t.mapBaseIndex = (u16)(31 - bg);
        t.priority = bg;
    }
    std::vector<u8> tiles(4 * 32, 0);
    memset(&tiles[1 * 32], 0x11, 32);   // the paper
    memset(&tiles[3 * 32], 0x22, 32);   // the bands above and below
    const std::vector<u8> lz = Lz(tiles.data(), (u32)tiles.size());
    memset(sVardaDexTiles, 0, sizeof(sVardaDexTiles));
    memset(sNatDexTiles, 0, sizeof(sNatDexTiles));
    memcpy(sVardaDexTiles, lz.data(), lz.size());
    memcpy(sNatDexTiles, lz.data(), lz.size());
    // Every palette: 1 the paper, 2 the bands; 15 the windows' text.
    const std::vector<u16> paper = Palette("000000 F0E8C8 C04838 383838 B0A890 000000 000000 000000 000000 000000 "
                                           "000000 000000 000000 000000 000000 000000");
    const std::vector<u16> text = Palette("000000 F8F8F8 383838 B0B0B0 000000 000000 000000 000000 000000 000000 "
                                          "000000 000000 000000 000000 F8F8F8 383838");
    for (int p = 0; p < 16; p++)
        for (int c = 0; c < 16; c++)
        {
            sVardaDexPalette[p * 16 + c] = p == 15 ? text[c] : paper[c];
            sNationalDexPalette[p * 16 + c] = sVardaDexPalette[p * 16 + c];
        }
    sCritterdexWindowTemplates[0] = {0, 0, 0, 30, 2, 15, 0x1C0};
    sCritterdexWindowTemplates[1] = {0, 0, 18, 30, 2, 15, 0x1FC};
    sCritterdexWindowTemplates[2] = DUMMY_WIN_TEMPLATE;
}

// --- Habitat pages ---

// Field by field: a whole record copied would bring its padding bytes along,
// which the generator needs the same every time.
void SetCategory(u8 category, u32 firstPage, u8 pages)
{
    gDexCategories[category].page = PcAddrOf(&gDexCategoryPages[firstPage]);
    gDexCategories[category].count = pages;
}

void SetPage(u32 page, u32 firstSpecies, u8 count)
{
    gDexCategoryPages[page].species = PcAddrOf(&gDexCategorySpecies[firstSpecies]);
    gDexCategoryPages[page].count = count;
}

void Pages()
{
    memset(gDexCategories, 0, sizeof(gDexCategories));
    memset(gDexCategoryPages, 0, sizeof(gDexCategoryPages));
    memset(gDexCategorySpecies, 0, sizeof(gDexCategorySpecies));
    u32 page = 0, at = 0;
    SetCategory(0, 0, (u8)(kCreatures / 4));
    for (u16 first = 1; first <= kCreatures; first += 4, page++)
    {
        SetPage(page, at, 4);
        for (u16 s = first; s < first + 4; s++)
            gDexCategorySpecies[at++] = s;
    }
    for (u8 c = 1; c < DEX_CATEGORY_COUNT; c++, page++)
    {
        SetCategory(c, page, 1);
        SetPage(page, at, 1);
        gDexCategorySpecies[at++] = kNobody;
    }
    const PcAddr names[DEX_CATEGORY_COUNT] = {
        PcAddrOf(gText_DexCategory_GrasslandCrtr), PcAddrOf(gText_DexCategory_ForestCrtr),
        PcAddrOf(gText_DexCategory_WatersEdgeCrtr), PcAddrOf(gText_DexCategory_SeaCrtr),
        PcAddrOf(gText_DexCategory_CaveCrtr), PcAddrOf(gText_DexCategory_MountainCrtr),
        PcAddrOf(gText_DexCategory_RoughTerrainCrtr), PcAddrOf(gText_DexCategory_UrbanCrtr),
        PcAddrOf(gText_DexCategory_RareCrtr)};
    memcpy(sDexCategoryNamePtrs, names, sizeof(names));

    // Slot s of a page: its picture from column 1 + 7s, row 4, its number and
    // name below from row 12.
    for (u8 n = 0; n < 4; n++)
        for (u8 s = 0; s < 4; s++)
            sCategoryPageIconCoords[n][s] = {(u8)(1 + 7 * s), 4, (u8)(1 + 7 * s), 12};
    for (u16 &t : sCategoryPageIconWindowBg)
        t = 1;
    memset(sCategoryCritterInfoBgTiles, 0x11, sizeof(sCategoryCritterInfoBgTiles));
    // The caught mark: a small round token.
    memset(sDexScreen_CaughtIcon, 0, sizeof(sDexScreen_CaughtIcon));
    for (int y = 1; y < 7; y++)
        for (int x = 1; x < 7; x++)
            if ((x - 3.5) * (x - 3.5) + (y - 3.5) * (y - 3.5) < 8)
            {
                u8 &b = sDexScreen_CaughtIcon[y * 4 + x / 2];
                b = (u8)((x & 1) ? (b & 0x0F) | 2 << 4 : (b & 0xF0) | 2);
            }
    for (int i = 0; i < 10; i++)
        sDexScreen_CategoryCursorPals[i] = Rgb(248, 64 + 16 * i, 48);
    CursorStruct &cursor = sCursorStruct_CategoryPage[0];
    memset(&cursor, 0, sizeof(cursor));
    cursor.left = 0;
    cursor.top = 160;
    cursor.rowWidth = 64;
    cursor.rowHeight = 40;
    cursor.tileTag = 2001;
    cursor.palTag = 0xFFFF;
    cursor.palNum = 4;
    // A page turn uncovers three columns a frame.
    for (int f = 0; f < DEX_PAGE_TURN_FRAMES; f++)
        for (int c = 0; c < DEX_PAGE_TURN_COLUMNS; c++)
            sDexScreenPageTurnColumns[f][c] = (u8)(c <= 3 * f + 2 ? c : DEX_PAGE_TURN_BLANK);
}

// --- A creature's entry ---

void Entry()
{
    sWindowTemplate_DexEntry_CritterPic[0] = {2, 19, 3, 8, 8, 9, 1};
    sWindowTemplate_DexEntry_SpeciesStats[0] = {1, 2, 3, 16, 8, 15, 8};
    sWindowTemplate_DexEntry_FlavorText[0] = {1, 0, 11, 30, 7, 15, 136};
    PutText(gText_CritterList, "CREATURE LIST", "gText_CritterList");
    PutText(gText_CritterHabitats, "HABITATS", "gText_CritterHabitats");
    PutText(gText_DexCategory_GrasslandCrtr, "MEADOW", "the first habitat");
    PutText(gText_DexCategory_ForestCrtr, "WOODS", "the second habitat");
    PutText(gText_DexCategory_WatersEdgeCrtr, "SHORE", "the third habitat");
    PutText(gText_DexCategory_SeaCrtr, "OPEN WATER", "the fourth habitat");
    PutText(gText_DexCategory_CaveCrtr, "CAVES", "the fifth habitat");
    PutText(gText_DexCategory_MountainCrtr, "PEAKS", "the sixth habitat");
    PutText(gText_DexCategory_RoughTerrainCrtr, "WASTES", "the seventh habitat");
    PutText(gText_DexCategory_UrbanCrtr, "TOWNS", "the eighth habitat");
    PutText(gText_DexCategory_RareCrtr, "SELDOM SEEN", "the ninth habitat");
    PutText(gText_Seen, "SEEN", "gText_Seen");
    PutText(gText_Owned, "CAUGHT", "gText_Owned");
    PutText(gText_CritterdexNo, "No.", "gText_CritterdexNo");
    PutText(gText_5Dashes, "-----", "gText_5Dashes");
    PutText(gText_Page, "PAGE", "gText_Page");
    PutText(gText_PickOK, "A: OK", "gText_PickOK");
    PutText(gText_PickOKExit, "A: OK", "gText_PickOKExit");
    PutText(gText_CritterdexCritter, "", "gText_CritterdexCritter");
    PutText(gText_HT, "HT", "gText_HT");
    PutText(gText_WT, "WT", "gText_WT");
    PutText(gText_Lbs, "", "gText_Lbs");
    PutText(gText_Next, "NEXT", "gText_Next");
    PutText(gText_Cry, "CRY", "gText_Cry");
    PutText(gText_NextDataCancel, "A: NEXT  B: CANCEL", "gText_NextDataCancel");
}

}   // namespace

void InstallIndex()
{
    Layers();
    Pages();
    Entry();
}

}   // namespace devcart_battle
