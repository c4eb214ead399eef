// The development cartridge's summary screen: its layers and windows, the
// backdrop with the header band, each page's panel in a colour of its own
// (the creature's info, its skills, its moves), the text colours, the
// page names, labels and control hints, the HP and experience gauges, the
// ailment labels and the markings.
#include "devcart.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

#include "battle_content.h"
#include "frontend_art.h"
#include "gfx/window.h"
#include "party/critter_markings.h"
#include "party/critter_summary_screen.h"
#include "party/summary_pages.h"
#include "party/summary_sprites.h"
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
std::vector<u16> PanelMap(u16 palette)
{
    std::vector<u16> map(32 * 32, 0);
    for (int y = 2; y < 20; y++)
        for (int x = 15; x < 30; x++)
            map[(size_t)(y * 32 + x)] = (u16)(1 | palette << 12);
    return map;
}

std::vector<u8> Panel(u16 palette)
{
    return WordBytes(PanelMap(palette));
}

// The strengths page's labels, drawn into its panel's tiles beside the
// values the page prints: 5 x 7 letters in the panel's ink (colour 2) on its
// fill, clear of the ball mark left of the panel. Their tiles follow the
// header windows' tiles (0x10-0x6D on the same layers' tile base). The
// strengths page shows the map the game calls gSummaryScreen_PageInfo_Tilemap
// (green, palette 2); the profile shows gSummaryScreen_PageSkills_Tilemap.
constexpr u16 kLabelTile = 0x70;
constexpr int kLabelColumn = 15, kLabelRow = 4;           // the labels' tile block
constexpr int kLabelColumns = 7, kLabelRows = 9;
constexpr int kStatRows[5] = {22, 35, 48, 61, 74};       // the values' rows in the page's window
constexpr int kWindowTop = 16;                           // the window's top pixel row

void LabelLetter(DevcartCanvas *c, int x0, int y0, char letter)
{
    struct Glyph
    {
        char letter;
        const char *rows;   // 7 rows of 5, a space between rows
    };
    static const Glyph kGlyphs[] = {
        {'A', ".111. 1...1 1...1 11111 1...1 1...1 1...1"},
        {'C', ".1111 1.... 1.... 1.... 1.... 1.... .1111"},
        {'D', "1111. 1...1 1...1 1...1 1...1 1...1 1111."},
        {'E', "11111 1.... 1.... 1111. 1.... 1.... 11111"},
        {'F', "11111 1.... 1.... 1111. 1.... 1.... 1...."},
        {'K', "1...1 1..1. 1.1.. 11... 1.1.. 1..1. 1...1"},
        {'N', "1...1 11..1 1.1.1 1..11 1...1 1...1 1...1"},
        {'P', "1111. 1...1 1...1 1111. 1.... 1.... 1...."},
        {'S', ".1111 1.... 1.... .111. ....1 ....1 1111."},
        {'T', "11111 ..1.. ..1.. ..1.. ..1.. ..1.. ..1.."},
        {'.', "..... ..... ..... ..... ..... .11.. .11.."},
    };
    for (const Glyph &g : kGlyphs)
        if (g.letter == letter)
            for (int y = 0; y < 7; y++)
                for (int x = 0; x < 5; x++)
                    if (g.rows[y * 6 + x] == '1')
                        c->set(x0 + x, y0 + y, 2);
}

void StrengthLabels(std::vector<u8> *tiles, std::vector<u16> *map)
{
    static const char *const kLabels[5] = {"ATTACK", "DEFENSE", "SP.ATK", "SP.DEF", "SPEED"};
    DevcartCanvas c(kLabelColumns * 8, kLabelRows * 8);
    c.fill(0, 0, c.width, c.height, 1);
    for (int i = 0; i < 5; i++)
    {
        const int top = kWindowTop + kStatRows[i] + 3 - kLabelRow * 8;
        int x = 10;
        for (const char *l = kLabels[i]; *l != '\0'; l++)
        {
            LabelLetter(&c, x, top, *l);
            x += *l == '.' ? 3 : 6;
        }
    }
    tiles->resize((size_t)kLabelTile * 32, 0);
    const std::vector<u8> drawn = DevcartTiles(c);
    tiles->insert(tiles->end(), drawn.begin(), drawn.end());
    for (int y = 0; y < kLabelRows; y++)
        for (int x = 0; x < kLabelColumns; x++)
            (*map)[(size_t)((kLabelRow + y) * 32 + kLabelColumn + x)] =
                (u16)((kLabelTile + y * kLabelColumns + x) | 2 << 12);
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

    std::vector<u8> tiles = Tiles(kTiles, 8, 24, 1);
    std::vector<u16> strengths = PanelMap(2);
    StrengthLabels(&tiles, &strengths);
    PutLzInto(gSummaryScreen_Bg_Gfx, tiles, "gSummaryScreen_Bg_Gfx");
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

    PutLzInto(gSummaryScreen_PageInfo_Tilemap, WordBytes(strengths), "gSummaryScreen_PageInfo_Tilemap");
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

// --- Sprites ---

// The gauges' colours: 1 the outline, 2 the HP's fill (green, yellow or red
// by palette), 3 an empty stretch, 4 the experience's blue, 5 the label's
// ink, 6 the gleam on a fill.
const char *const kBarGreen = "000000 303840 48C060 506070 3890E8 F8F8F8 A8F0B8 000000 000000 000000 000000 000000 "
                              "000000 000000 000000 000000";
const char *const kBarYellow = "000000 303840 E8C030 506070 3890E8 F8F8F8 F8E8A0 000000 000000 000000 000000 000000 "
                               "000000 000000 000000 000000";
const char *const kBarRed = "000000 303840 E04838 506070 3890E8 F8F8F8 F8A898 000000 000000 000000 000000 000000 "
                            "000000 000000 000000 000000";
// The markings' colours: 1 a symbol that is off, 2 one that is on.
const char *const kMarkingColours = "000000 A0A8B0 E05070 000000 000000 000000 000000 000000 000000 000000 000000 "
                                    "000000 000000 000000 000000 000000";

// A label in 3 x 5 letters (H, P, E, X) from the left of an 8 x 8 tile.
void MiniLetters(DevcartCanvas *c, int x0, const char *letters)
{
    static const char *const kH = "101101111101101", *const kP = "110101110100100", *const kE = "111100110100111",
                             *const kX = "101101010101101";
    for (int i = 0; letters[i] != '\0'; i++)
    {
        const char *g = letters[i] == 'H' ? kH : letters[i] == 'P' ? kP : letters[i] == 'E' ? kE : kX;
        for (int y = 0; y < 5; y++)
            for (int x = 0; x < 3; x++)
                if (g[y * 3 + x] == '1')
                    c->set(x0 + 4 * i + x, 2 + y, 5);
    }
}

// A gauge's twelve tiles: a stretch holding 0-8 pixels, the left end, the
// label, the right end. The body runs on rows 2-5 between outline rows.
std::vector<u8> BarTiles(u8 fill, const char *label)
{
    DevcartCanvas c(96, 8);
    for (int n = 0; n <= 8; n++)
    {
        c.fill(8 * n, 1, 8, 1, 1);
        c.fill(8 * n, 6, 8, 1, 1);
        c.fill(8 * n, 2, 8, 4, 3);
        c.fill(8 * n, 2, n, 4, fill);
        c.fill(8 * n, 2, n, 1, 6);
    }
    c.fill(72 + 6, 1, 2, 6, 1);   // the left end closes the label's side
    c.fill(72 + 7, 2, 1, 4, 1);
    c.fill(80, 0, 8, 8, 1);       // the label on a dark plate
    MiniLetters(&c, 81, label);
    c.fill(88, 1, 2, 6, 1);       // the right end
    return DevcartTiles(c);
}

// The sixteen combinations of the four marks (a circle, a square, a
// triangle, a heart), each 32 x 8 with a mark every 8 pixels; a mark set in
// the combination is drawn on.
std::vector<u8> MarkingTiles()
{
    static const char *const kMarks[4] = {
        ".111..." "1...1.." "1...1.." "1...1.." ".111...",
        "11111.." "1...1.." "1...1.." "1...1.." "11111..",
        "..1...." ".1.1..." ".1.1..." "1...1.." "11111..",
        "11.11.." "11111.." "11111.." ".111..." "..1....",
    };
    std::vector<u8> tiles;
    for (int combo = 0; combo < MARKING_COMBO_COUNT; combo++)
    {
        DevcartCanvas c(32, 8);
        for (int m = 0; m < 4; m++)
            for (int y = 0; y < 5; y++)
                for (int x = 0; x < 7; x++)
                    if (kMarks[m][y * 7 + x] == '1')
                        c.set(8 * m + 1 + x, 1 + y, (combo >> m & 1) ? 2 : 1);
        const std::vector<u8> t = DevcartTiles(c);
        tiles.insert(tiles.end(), t.begin(), t.end());
    }
    return tiles;
}

// The ailment labels' colours: 1 the outline, 2 the letters, then the
// plates of poison, numbness, sleep, frost, a burn, the virus and a faint.
const char *const kAilmentColours = "000000 303840 F8F8F8 A050C8 D8B020 8890A0 58B0E8 E05030 E070A8 505860 000000 "
                                    "000000 000000 000000 000000 000000";

// The ailment labels in the screen's order (ailments 1-7, then a blank):
// 32 x 8 plates, each a word in 3 x 5 letters.
std::vector<u8> AilmentLabelTiles()
{
    struct Glyph
    {
        char letter;
        const char *rows;   // five rows of three pixels
    };
    static const Glyph kGlyphs[] = {
        {'A', "010101111101101"}, {'B', "110101110101110"}, {'E', "111100110100111"}, {'F', "111100110100100"},
        {'I', "111010010010111"}, {'L', "100100100100111"}, {'M', "101111101101101"}, {'N', "110101101101101"},
        {'O', "010101101101010"}, {'P', "110101110100100"}, {'R', "110101110101101"}, {'S', "011100010001110"},
        {'T', "111010010010010"}, {'U', "101101101101111"}, {'V', "101101101101010"}, {'Z', "111001010100111"},
    };
    static const char *const kWords[SUMMARY_STATUS_ANIMS - 1] = {
        "POISON", "NUMB", "ASLEEP", "FROZEN", "BURN", "VIRUS", "FAINT",
    };
    std::vector<u8> tiles;
    for (int label = 0; label < SUMMARY_STATUS_ANIMS; label++)
    {
        DevcartCanvas c(32, 8);
        if (label < SUMMARY_STATUS_ANIMS - 1)
        {
            c.fill(0, 0, 32, 8, 1);
            c.fill(1, 1, 30, 6, (u8)(3 + label));
            const char *word = kWords[label];
            const int x0 = (32 - (4 * (int)strlen(word) - 1)) / 2;
            for (int i = 0; word[i] != '\0'; i++)
            {
                const Glyph *g = std::find_if(std::begin(kGlyphs), std::end(kGlyphs),
                                              [&](const Glyph &glyph) { return glyph.letter == word[i]; });
                if (g == std::end(kGlyphs))
                    PcFatal("devcart: no label letter %c", word[i]);
                for (int y = 0; y < 5; y++)
                    for (int x = 0; x < 3; x++)
                        if (g->rows[y * 3 + x] == '1')
                            c.set(x0 + 4 * i + x, 1 + y, 2);
            }
        }
        const std::vector<u8> t = DevcartTiles(c);
        tiles.insert(tiles.end(), t.begin(), t.end());
    }
    return tiles;
}

void InstallSummarySprites()
{
    PutLzInto(gSummaryScreen_HpBar_Gfx, BarTiles(2, "HP"), "gSummaryScreen_HpBar_Gfx");
    PutLzInto(gSummaryScreen_ExpBar_Gfx, BarTiles(4, "EX"), "gSummaryScreen_ExpBar_Gfx");
    memcpy(gSummaryScreen_HpExpBar_Pal, Palette(kBarGreen).data(), sizeof(gSummaryScreen_HpExpBar_Pal));
    memcpy(sCritterSummary_HpBarPalYellow, Palette(kBarYellow).data(), sizeof(sCritterSummary_HpBarPalYellow));
    memcpy(sCritterSummary_HpBarPalRed, Palette(kBarRed).data(), sizeof(sCritterSummary_HpBarPalRed));

    PutLzInto(gSummaryScreen_StatusAilmentIcon_Gfx, AilmentLabelTiles(), "gSummaryScreen_StatusAilmentIcon_Gfx");
    memcpy(gSummaryScreen_StatusAilmentIcon_Pal, Palette(kAilmentColours).data(),
           sizeof(gSummaryScreen_StatusAilmentIcon_Pal));

    const std::vector<u8> marks = MarkingTiles();
    memcpy(sCritterMarkings_Gfx, marks.data(), std::min(sizeof(sCritterMarkings_Gfx), marks.size()));
    memcpy(sCritterMarkings_Pal, Palette(kMarkingColours).data(), sizeof(sCritterMarkings_Pal));
    memcpy(sCritterMarkingSpritePalette, Palette(kMarkingColours).data(), sizeof(sCritterMarkingSpritePalette));

    // Every sequence a still frame: the gauges' stretches by their tile,
    // the ailment labels by their four, the rest their first.
    memset(sSummarySpriteAnimCmds, 0, sizeof(sSummarySpriteAnimCmds));
    for (int a = 0; a < SUMMARY_ANIM_COUNT; a++)
    {
        const bool label = a >= SUMMARY_ANIM_STATUS && a < SUMMARY_ANIM_STATUS + SUMMARY_STATUS_ANIMS;
        const u16 tile = (u16)(a >= SUMMARY_ANIM_BAR ? a - SUMMARY_ANIM_BAR : label ? 4 * (a - SUMMARY_ANIM_STATUS) : 0);
        const AnimCmd still[] = {ANIM_FRAME(tile, 1), ANIM_END};
        memcpy(&sSummarySpriteAnimCmds[a * SUMMARY_SPRITE_ANIM_CMD_CAPACITY], still, sizeof(still));
    }
    // The gauges' pieces 8 x 8, the ailment label 32 x 8.
    sSummarySpriteOamData[SUMMARY_OAM_HP_BAR] = {};
    sSummarySpriteOamData[SUMMARY_OAM_EXP_BAR] = {};
    sSummarySpriteOamData[SUMMARY_OAM_STATUS_ICON] = {};
    sSummarySpriteOamData[SUMMARY_OAM_STATUS_ICON].shape = 1;
    sSummarySpriteOamData[SUMMARY_OAM_STATUS_ICON].size = 1;
}

}   // namespace

void DevcartInstallSummary(int edition)
{
    (void)edition;   // the same screen in both editions
    InstallSummaryLayers();
    InstallSummaryTexts();
    InstallSummarySprites();
}
