// The development cartridge's summary screen: its layers and windows, the
// backdrop with the header band, each page's panel in a colour of its own
// (the creature's info, its skills, its moves), the text colours and the
// page names, labels and control hints.
#include "devcart.h"

#include <cstring>
#include <vector>

#include "battle_content.h"
#include "gfx/window.h"
#include "party/critter_summary_screen.h"
#include "party/summary_pages.h"
#include "pc_fatal.h"

using namespace devcart_battle;

namespace {

// --- Art ---

// 0 clear, 1 a panel or the backdrop, 2 the header band.
const char kTiles[] = R"(
........
........
........
........
........
........
........
........

11111111
11111111
11111111
11111111
11111111
11111111
11111111
11111111

22222222
22222222
22222222
22222222
22222222
22222222
22222222
22222222
)";

// Palettes 0 and 1 the backdrop (5 and 6 theirs for a shiny creature), 2-4
// the pages' panels.
const char *const kPalettes[SUMMARY_BG_PALETTES] = {
    "000000 C8D0E0 384860 000000 000000 000000 000000 000000 000000 000000 000000 000000 000000 000000 000000 000000",
    "000000 C8D0E0 384860 000000 000000 000000 000000 000000 000000 000000 000000 000000 000000 000000 000000 000000",
    "000000 78C060 384860 000000 000000 000000 000000 000000 000000 000000 000000 000000 000000 000000 000000 000000",
    "000000 7898D8 384860 000000 000000 000000 000000 000000 000000 000000 000000 000000 000000 000000 000000 000000",
    "000000 E0A050 384860 000000 000000 000000 000000 000000 000000 000000 000000 000000 000000 000000 000000 000000",
    "000000 E0D8B0 584830 000000 000000 000000 000000 000000 000000 000000 000000 000000 000000 000000 000000 000000",
    "000000 E0D8B0 584830 000000 000000 000000 000000 000000 000000 000000 000000 000000 000000 000000 000000 000000",
};
// The header's text: white on the band.
const char kHeaderPalette[] = "000000 F8F8F8 384860 A0A8B8 000000 000000 000000 000000 000000 000000 000000 000000 "
                              "000000 000000 000000 000000";

// A page's panel: columns 15-29, rows 2-19, in the page's palette.
std::vector<u8> Panel(u16 palette)
{
    std::vector<u16> map(32 * 32, 0);
    for (int y = 2; y < 20; y++)
        for (int x = 15; x < 30; x++)
            map[(size_t)(y * 32 + x)] = (u16)(1 | palette << 12);
    return WordBytes(map);
}

// The backdrop: the header band (rows 0-1) over the plain ground.
std::vector<u8> Backdrop()
{
    std::vector<u16> map(32 * 32, 1);
    for (int x = 0; x < 32 * 2; x++)
        map[(size_t)x] = 2;
    return WordBytes(map);
}

void InstallSummaryLayers()
{
    // Layer 0 the pages' texts, 1 and 2 the sliding pages with the header,
    // 3 the backdrop.
    for (u8 bg = 0; bg < 4; bg++)
        sBgTempaltes[bg] = BgTemplate{bg, (u16)(bg == 0 ? 1 : 2), (u16)(28 + bg), 0, 0, bg, 0};
    const WindowTemplate header[3] = {{1, 0, 0, 10, 2, 7, 0x10}, {1, 19, 0, 11, 2, 7, 0x30}, {1, 0, 2, 15, 2, 7, 0x50}};
    const WindowTemplate header2[3] = {{2, 0, 0, 10, 2, 7, 0x10}, {2, 19, 0, 11, 2, 7, 0x30}, {2, 0, 2, 15, 2, 7, 0x50}};
    memcpy(sWindowTemplates_Permanent_Bg1, header, sizeof(header));
    memcpy(sWindowTemplates_Permanent_Bg2, header2, sizeof(header2));
    const WindowTemplate page[4] = {
        {0, 15, 2, 15, 14, 6, 0x10}, {0, 0, 14, 15, 6, 6, 0x100}, {0, 15, 16, 15, 4, 6, 0x160}, {0, 0, 4, 10, 2, 6, 0x1A0}};
    memcpy(sWindowTemplates_Info, page, sizeof(page));
    memcpy(sWindowTemplates_Skills, page, sizeof(page));
    memcpy(sWindowTemplates_Moves, page, sizeof(page));
    sWindowTemplates_Dummy[0] = DUMMY_WIN_TEMPLATE;
    for (int set = 0; set < 4; set++)
    {
        const u8 header[3] = {0, 1, 2}, body[3] = {0, 2, 3};
        memcpy(sLevelNickTextColors[set], header, sizeof(header));
        memcpy(sPrintMoveTextColors[set], body, sizeof(body));
    }

    PutLzInto(gSummaryScreen_Bg_Gfx, Tiles(kTiles, 8, 24, 1), "gSummaryScreen_Bg_Gfx");
    std::vector<u16> palettes;
    for (const char *p : kPalettes)
    {
        std::vector<u16> one = Palette(p);
        palettes.insert(palettes.end(), one.begin(), one.end());
    }
    memcpy(gSummaryScreen_Bg_Pal, palettes.data(), sizeof(gSummaryScreen_Bg_Pal));
    std::vector<u16> header3 = Palette(kHeaderPalette);
    memcpy(sTextHeaderPalette, header3.data(), sizeof(sTextHeaderPalette));
    memcpy(sTextMovesPalette, header3.data(), sizeof(sTextMovesPalette));

    PutLzInto(gSummaryScreen_PageInfo_Tilemap, Panel(2), "gSummaryScreen_PageInfo_Tilemap");
    PutLzInto(gSummaryScreen_PageEgg_Tilemap, Panel(2), "gSummaryScreen_PageEgg_Tilemap");
    PutLzInto(gSummaryScreen_PageSkills_Tilemap, Panel(3), "gSummaryScreen_PageSkills_Tilemap");
    PutLzInto(gSummaryScreen_PageMoves_Tilemap, Panel(4), "gSummaryScreen_PageMoves_Tilemap");
    PutLzInto(gSummaryScreen_PageMovesInfo_Tilemap, Panel(4), "gSummaryScreen_PageMovesInfo_Tilemap");
    PutLzInto(sBgTilemap_MovesPage, Backdrop(), "sBgTilemap_MovesPage");
    PutLzInto(sBgTilemap_MovesInfoPage, Backdrop(), "sBgTilemap_MovesInfoPage");
}

void InstallSummaryTexts()
{
    const std::pair<u8 *, const char *> texts[] = {
        {gText_CritterSum_PageName_CritterInfo, "PROFILE"},
        {gText_CritterSum_PageName_CritterSkills, "STRENGTHS"},
        {gText_CritterSum_PageName_KnownMoves, "MOVES"},
        {gText_CritterSum_Controls_Cancel, "B BACK"},
        {gText_CritterSum_Controls_PageCancel, "PAGE  B BACK"},
        {gText_CritterSum_Controls_Page, "PAGE"},
        {gText_CritterSum_Controls_PageDetail, "PAGE  A DETAIL"},
        {gText_CritterSum_Controls_Pick, "A PICK"},
        {gText_CritterSum_Controls_PickSwitch, "A SWAP"},
        {gText_CritterSum_Controls_PickDelete, "A FORGET"},
        {gText_CritterSum_DexNoUnknown, "---"},
        {gText_CritterSum_Item_None, "NONE"},
        {gText_CritterSum_OneHyphen, "-"},
        {gText_CritterSum_TwoHyphens, "--"},
        {gText_CritterSum_PP, "PP"},
        {gText_CritterSum_ExpPoints, "EXP. POINTS"},
        {gText_CritterSum_NextLv, "TO NEXT LV."},
        {gText_Somewhere, "somewhere"},
        {gText_CritterSum_ATrade, "a trade"},
    };
    for (const auto &[object, text] : texts)
        PutText(object, SUMMARY_TEXT_CAPACITY, text, "the summary's texts");
}

}   // namespace

void DevcartInstallSummary(int edition)
{
    (void)edition;   // the same screen in both editions
    InstallSummaryLayers();
    InstallSummaryTexts();
}
