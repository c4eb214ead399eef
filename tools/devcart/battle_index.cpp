// The battle content's creature index screen: its layers and colours, the
// top menu with its pictures and counts, the numbered and searched lists
// with their orders, the habitat pages the eight creatures live on, the
// windows of a creature's entry and the texts the entry prints, and the
// area page with the region's map.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "battle_content.h"
#include "constants/characters.h"
#include "critter/critterdex.h"
#include "critter/critterdex_lists.h"
#include "critter/critterdex_page.h"
#include "critter/critterdex_screen.h"
#include "critter/critter_info.h"
#include "critter/critterdex_area.h"
#include "frontend_art.h"
#include "gfx/list_menu.h"
#include "gfx/menu_indicators.h"
#include "gfx/sprite.h"
#include "gfx/window.h"
#include "pc_fatal.h"

namespace devcart_battle {

namespace {

// The creatures' habitat page: all eight on two pages of four; every other
// habitat one page of a creature that never lives here.
constexpr u16 kCreatures = 8;
constexpr u16 kNobody = 300;

// --- Layers and colours ---

// The paper's palette (every palette but 13 and 15): 1 the paper and the
// light letters on the lists' slate, 2 the bands, 3 the letters' dark
// shadow, 5 the slate behind the top menu and the lists, 10 and 11 a locked
// row. Palette 13 prints ink on the paper (1 the ink, 2 and 3 its shadow,
// 4 the paper) and holds the area map's sea, land, town and road (6-9).
const char *const kPaperColours = "000000 F0E8C8 C04838 383838 B0A890 5868A0 000000 000000 000000 000000 9098B0 "
                                  "404868 000000 000000 000000 000000";
const char *const kInkColours = "000000 383838 B0A890 B0A890 F0E8C8 C04838 4888D8 70B848 D85040 E8D8A0 000000 "
                                "000000 000000 000000 000000 000000";
constexpr u8 kInkPalette = 13;
constexpr u8 kInk = 1, kPaper = 4, kSea = 6, kLand = 7, kTown = 8, kRoad = 9;

void Layers()
{
    // Layer n: tiles in block n (0 shared by layers 0 and 1), map in block
    // 31 - n; the backdrop layer 3 holds the paper tiles.
    for (u8 bg = 0; bg < 4; bg++)
    {
        BgTemplate &t = sCritterdexBgTemplates[bg];
        t = BgTemplate{};
        t.bg = bg;
        t.charBaseIndex = bg < 2 ? 0 : bg;
        t.mapBaseIndex = (u16)(31 - bg);
        t.priority = bg;
    }
    // Tiles: 1, 2 and 12 the paper (an entry's upper and lower part, the
    // habitat pages), 3 the bands above and below, 14 the slate; the rest
    // clear.
    std::vector<u8> tiles(16 * 32, 0);
    for (int t : {1, 2, 12})
        memset(&tiles[(size_t)t * 32], 0x11, 32);
    memset(&tiles[3 * 32], 0x22, 32);
    memset(&tiles[14 * 32], 0x55, 32);
    const std::vector<u8> lz = Lz(tiles.data(), (u32)tiles.size());
    memset(sVardaDexTiles, 0, sizeof(sVardaDexTiles));
    memset(sNatDexTiles, 0, sizeof(sNatDexTiles));
    memcpy(sVardaDexTiles, lz.data(), lz.size());
    memcpy(sNatDexTiles, lz.data(), lz.size());
    // Palette 15 the windows' text on the bands.
    const std::vector<u16> paper = Palette(kPaperColours), ink = Palette(kInkColours);
    const std::vector<u16> text = Palette("000000 F8F8F8 383838 B0B0B0 000000 000000 000000 000000 000000 000000 "
                                          "000000 000000 000000 000000 F8F8F8 383838");
    for (int p = 0; p < 16; p++)
        for (int c = 0; c < 16; c++)
        {
            const std::vector<u16> *colours = &paper;
            if (p == 15)
                colours = &text;
            else if (p == kInkPalette)
                colours = &ink;
            sVardaDexPalette[p * 16 + c] = (*colours)[c];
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
    // The texts print in ink on the paper; their tiles start at 32, clear of
    // the area page's frame (layer 0's tiles 29-31).
    sWindowTemplate_DexEntry_SpeciesStats[0] = {1, 2, 3, 16, 8, kInkPalette, 0x20};
    sWindowTemplate_DexEntry_FlavorText[0] = {1, 0, 11, 30, 7, kInkPalette, 0xA0};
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

    // A caught creature's description below its entry.
    static const char *const kDescriptions[kCreatures] = {
        "It hops through damp meadows, nibbling\nthe moss that grows on its back.",
        "Sparks fly from its tail when it is\ncross. It nests in dry grass.",
        "It naps in puddles and splashes\nanyone who wakes it.",
        "A tiny bird that sits on wires and\nhums along with the current.",
        "It rolls down slopes to travel and\nsleeps wedged between stones.",
        "It flutters out at dusk and follows\nthe last warm light home.",
        "It digs long tunnels under the\nroute and pops up to look around.",
        "A shy kit that only plays in the\nhalf light of evening.",
    };
    memset(gCritterdexDescriptionText, EOS, sizeof(gCritterdexDescriptionText));
    size_t at = 0;
    for (u16 s = 1; s <= kCreatures; s++)
    {
        const std::vector<u8> text = Text(kDescriptions[s - 1]);
        if (at + text.size() > sizeof(gCritterdexDescriptionText))
            PcFatal("devcart: the index's descriptions overflow their data");
        memcpy(&gCritterdexDescriptionText[at], text.data(), text.size());
        gCritterdexEntries[SpeciesToNationalCritterdexNum(s)].description = PcAddrOf(&gCritterdexDescriptionText[at]);
        at += text.size();
    }
}

// --- The top menu ---

// A 64 x 64 picture on the paper: a framed plate in the entry's colour (6,
// its shade 7) with a motif in ink: a mark per row of the menu.
std::vector<u8> SelectionIcon(int motif)
{
    DevcartCanvas c(64, 64);
    c.fill(0, 0, 64, 64, kPaper);
    c.fill(6, 6, 52, 52, kInk);
    c.fill(8, 8, 48, 48, 6);
    c.fill(8, 44, 48, 12, 7);
    switch (motif)
    {
    case 0:   // a list: lines
        for (int y = 16; y < 44; y += 8)
            c.fill(16, y, 32, 3, kInk);
        break;
    case 1:   // a search: a lens
        for (int y = -10; y <= 10; y++)
            for (int x = -10; x <= 10; x++)
                if (x * x + y * y <= 100 && x * x + y * y >= 64)
                    c.set(28 + x, 26 + y, kInk);
        c.fill(36, 34, 10, 4, kInk);
        break;
    case 2:   // closing: a cross
        for (int i = 0; i < 28; i++)
        {
            c.fill(18 + i, 16 + i, 3, 3, kInk);
            c.fill(43 - i, 16 + i, 3, 3, kInk);
        }
        break;
    default:   // a habitat: a hill
        for (int y = 0; y < 20; y++)
            c.fill(32 - y, 22 + y, 2 * y + 1, 1, kInk);
        break;
    }
    return DevcartTiles(c);
}

void TopMenu()
{
    // The list of modes at the left, the picture of the chosen one and the
    // counts at the right, between the title and the controls.
    // On layer 1, which the lists clear; their tiles start at 32: the area
    // page's frame takes tiles 29-31, which must stay clear.
    sWindowTemplate_ModeSelect[0] = {1, 1, 2, 18, 16, 0, 0x20};
    sWindowTemplate_SelectionIcon[0] = {1, 20, 2, 8, 8, 1, 0x140};
    sWindowTemplate_DexCounts[0] = {1, 20, 10, 8, 8, 0, 0x180};
    // The arrows beside the list (9 of its 19 or 20 rows show).
    for (int national = 0; national < 2; national++)
    {
        ScrollArrowsTemplate &t = national ? sScrollArrowsTemplate_NatDex[0] : sScrollArrowsTemplate_VardaDex[0];
        t = ScrollArrowsTemplate{};
        t.firstArrowType = SCROLL_ARROW_UP;
        t.firstX = 80;
        t.firstY = 20;
        t.secondArrowType = SCROLL_ARROW_DOWN;
        t.secondX = 80;
        t.secondY = 140;
        t.fullyUpThreshold = 0;
        t.fullyDownThreshold = (u16)(national ? 20 - 9 : 19 - 9);
        t.tileTag = 2000;
        t.palTag = SPRITE_TAG_NONE;
        t.palNum = 1;
    }
    // Pictures: the habitats (0-8) a hill each in its colour, the numbered
    // lists (9 and 14) lines, the searches (10-13) a lens; closing a cross.
    const char *const plates[DEX_TOP_MENU_ICON_COUNT] = {
        "70B848 509030", "307830 205820", "E8D8A0 C8B880", "4888D8 3060A8", "987050 705030", "A0A0A8 787880",
        "E89048 C07030", "D05040 A03830", "A060C8 804098", "E8C060 C8A040", "B8D8F0 90B0D0", "B8D8F0 90B0D0",
        "B8D8F0 90B0D0", "B8D8F0 90B0D0", "E8C060 C8A040"};
    memset(sTopMenuSelectionIconTiles, 0, sizeof(sTopMenuSelectionIconTiles));
    for (int i = 0; i < DEX_TOP_MENU_ICON_COUNT; i++)
    {
        int motif = 1;   // a search
        if (i < DEX_CATEGORY_COUNT)
            motif = 3;
        else if (i == DEX_MODE_VARDA || i == DEX_MODE_NATIONAL)
            motif = 0;
        const std::vector<u8> picture = SelectionIcon(motif);
        memcpy(&sTopMenuSelectionIconTiles[i * DEX_SELECTION_ICON_BYTES], picture.data(), picture.size());
        const std::string colours = std::string("000000 383838 C04838 B0A890 F0E8C8 C04838 ") + plates[i] +
                                    " 000000 000000 000000 000000 000000 000000 000000 000000";
        const std::vector<u16> pal = Palette(colours.c_str());
        memcpy(&sTopMenuSelectionIconPals[i * 16], pal.data(), 32);
        sTopMenuSelectionIconGfxPtrs[i] = {PcAddrOf(&sTopMenuSelectionIconTiles[i * DEX_SELECTION_ICON_BYTES]),
                                           PcAddrOf(&sTopMenuSelectionIconPals[i * 16])};
    }
    const std::vector<u8> cancel = SelectionIcon(2);
    memcpy(sTopMenuSelectionIconTiles_Cancel, cancel.data(), cancel.size());
    const std::vector<u16> cancelPal = Palette("000000 383838 C04838 B0A890 F0E8C8 C04838 E8A0A0 C87878 000000 "
                                               "000000 000000 000000 000000 000000 000000 000000");
    memcpy(sTopMenuSelectionIconPals_Cancel, cancelPal.data(), 32);

    PutText(gText_CritterdexTableOfContents, "CREATURE INDEX", "gText_CritterdexTableOfContents");
    PutText(gText_NumericalMode, "BY NUMBER", "gText_NumericalMode");
    PutText(gText_NumericalModeVarda, "BY NUMBER: REGION", "gText_NumericalModeVarda");
    PutText(gText_NumericalModeNational, "BY NUMBER: ALL", "gText_NumericalModeNational");
    PutText(gText_Search, "SEARCH", "gText_Search");
    PutText(gText_AToZMode, "A TO Z", "gText_AToZMode");
    PutText(gText_TypeMode, "BY TYPE", "gText_TypeMode");
    PutText(gText_LightestMode, "LIGHTEST FIRST", "gText_LightestMode");
    PutText(gText_SmallestMode, "SMALLEST FIRST", "gText_SmallestMode");
    PutText(gText_CritterdexOther, "OTHER", "gText_CritterdexOther");
    PutText(gText_CloseCritterdex, "CLOSE THE INDEX", "gText_CloseCritterdex");
    PutText(gText_Varda, "REGION", "gText_Varda");
    PutText(gText_National, "ALL", "gText_National");
}

// --- The lists ---

// The orders of the searches over the index's creatures: by name, by type
// (species), by weight and by height (index numbers); the rest stays 0,
// which the lists skip.
void Orders()
{
    memset(gCritterdexOrder_Alphabetical, 0, sizeof(gCritterdexOrder_Alphabetical));
    memset(gCritterdexOrder_Type, 0, sizeof(gCritterdexOrder_Type));
    memset(gCritterdexOrder_Weight, 0, sizeof(gCritterdexOrder_Weight));
    memset(gCritterdexOrder_Height, 0, sizeof(gCritterdexOrder_Height));
    std::vector<u16> species;
    for (u16 s = 1; s <= kCreatures; s++)
        species.push_back(s);
    auto number = [](u16 s) { return SpeciesToNationalCritterdexNum(s); };
    auto name = [](u16 s) { return std::string(reinterpret_cast<const char *>(gSpeciesNames[s]), sizeof(SpeciesName)); };
    auto entry = [&](u16 s) -> const CritterdexEntry & { return gCritterdexEntries[number(s)]; };
    auto put = [&](u16 *table, auto less, bool bySpecies) {
        std::vector<u16> order = species;
        std::stable_sort(order.begin(), order.end(), less);
        for (size_t i = 0; i < order.size(); i++)
            table[i] = bySpecies ? order[i] : number(order[i]);
    };
    const auto byName = [&](u16 a, u16 b) { return name(a) < name(b); };
    const auto byType = [](u16 a, u16 b) { return gSpeciesInfo[a].types[0] < gSpeciesInfo[b].types[0]; };
    const auto byWeight = [&](u16 a, u16 b) { return entry(a).weight < entry(b).weight; };
    const auto byHeight = [&](u16 a, u16 b) { return entry(a).height < entry(b).height; };
    put(gCritterdexOrder_Alphabetical, byName, false);
    put(gCritterdexOrder_Type, byType, true);
    put(gCritterdexOrder_Weight, byWeight, false);
    put(gCritterdexOrder_Height, byHeight, false);
}

void Lists()
{
    // The list below the title, numbers, names and types in their columns;
    // its first and ending rectangles.
    // On layer 1, which the top menu clears; its tiles follow the title's
    // and the controls' (0x1C0-0x237).
    sWindowTemplate_OrderedListMenu[0] = {1, 1, 2, 28, 16, 0, 0x238};
    memset(sListMenuRects_OrderedList, 0, sizeof(sListMenuRects_OrderedList));
    sListMenuRects_OrderedList[0] = {0, 0, 5, 16, 0};
    sListMenuRects_OrderedList[4] = {23, 0, 5, 16, 0};
    PutText(gText_CritterListNoColor, "CREATURE LIST", "gText_CritterListNoColor");
    PutText(gText_SearchNoColor, "SEARCH", "gText_SearchNoColor");
    PutText(gText_PickFlipPageCheckCancel, "A: OK  L R: PAGE  B: BACK", "gText_PickFlipPageCheckCancel");
    Orders();
}

// --- The area page ---

void AreaPage()
{
    // The region's map at the right (its sea, land, the town and the road
    // north to the route), the creature's name, size and types at the left.
    sWindowTemplate_AreaMap_Varda[0] = {2, 15, 3, 14, 11, kInkPalette, 1};
    sWindowTemplate_AreaMap_SpeciesName[0] = {2, 2, 3, 11, 4, kInkPalette, 160};
    sWindowTemplate_AreaMap_Size[0] = {2, 2, 8, 10, 2, kInkPalette, 210};
    sWindowTemplate_AreaMap_Area[0] = {2, 17, 14, 10, 2, kInkPalette, 230};
    sWindowTemplate_AreaMap_CritterIcon[0] = {2, 2, 13, 4, 4, 10, 250};
    sWindowTemplate_AreaMap_CritterTypes[0] = {2, 7, 14, 8, 2, 11, 270};
    DevcartCanvas map(112, 88);
    map.fill(0, 0, 112, 88, kSea);
    map.fill(16, 8, 80, 72, kLand);
    map.fill(52, 8, 8, 44, kRoad);
    map.fill(44, 52, 24, 16, kTown);
    map.fill(0, 0, 112, 1, kInk);
    map.fill(0, 87, 112, 1, kInk);
    map.fill(0, 0, 1, 88, kInk);
    map.fill(111, 0, 1, 88, kInk);
    const std::vector<u8> mapTiles = DevcartTiles(map);
    memset(sTilemap_AreaMap_Varda, 0, sizeof(sTilemap_AreaMap_Varda));
    const std::vector<u8> mapLz = Lz(mapTiles.data(), (u32)mapTiles.size());
    memcpy(sTilemap_AreaMap_Varda, mapLz.data(), mapLz.size());
    memset(sAreaMapStructs_QuenbyIslands, 0, sizeof(sAreaMapStructs_QuenbyIslands));
    // The plate that says the area is unknown.
    DevcartCanvas ellipse(88, 16);
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 88; x++)
        {
            const double dx = (x - 43.5) / 44, dy = (y - 7.5) / 8;
            const double d = dx * dx + dy * dy;
            if (d <= 1)
                ellipse.set(x, y, d > 0.8 ? kInk : kPaper);
        }
    const std::vector<u8> ellipseTiles = DevcartTiles(ellipse);
    memcpy(sBlitTiles_WideEllipse, ellipseTiles.data(), std::min(sizeof(sBlitTiles_WideEllipse), ellipseTiles.size()));
    // The size comparison's silhouettes in one dark colour.
    const std::vector<u16> shadow = Palette("000000 404850 404850 404850 404850 404850 404850 404850 404850 404850 "
                                            "404850 404850 404850 404850 404850 404850");
    memcpy(sPalette_Silhouette, shadow.data(), sizeof(sPalette_Silhouette));
    PutText(gText_Size, "SIZE", "gText_Size");
    PutText(gText_Area, "AREA", "gText_Area");
    PutText(gText_AreaUnknown, "AREA UNKNOWN", "gText_AreaUnknown");
    PutText(gText_CancelPreviousData, "B: BACK", "gText_CancelPreviousData");
}

}   // namespace

void InstallIndex()
{
    Layers();
    Pages();
    Entry();
    TopMenu();
    Lists();
    AreaPage();
}

}   // namespace devcart_battle
