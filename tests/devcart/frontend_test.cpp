// The development cartridge's front end as a player sees it: a headless run
// of the real game on the build's development pack shows the title's logo
// and picture, and with a save the main menu shows its text in the
// cartridge's font.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "boot_road_cartridge.h"
#include "devcart.h"
#include "frontend/elder_speech.h"
#include "frontend/main_menu.h"
#include "frontend/title_screen.h"
#include "frontend_sources.h"
#include "constants/characters.h"
#include "gfx/font.h"
#include "gfx/string_util.h"
#include "gfx/text_window.h"
#include "field/event_objects.h"
#include "gfx/sprite.h"
#include "system/util.h"
#include "world_content.h"
#include "pc_render.h"
#include "screen_shot.h"
#include "system/decompress.h"
#include "temp_dir.h"
#include "test_support.h"

using namespace orvane_test;

namespace {

// The title shows by this frame on a boot without keys.
constexpr int kTitleShown = 2000;

// A run from the boot of the edition's library on the build's pack; its
// last frame.
Shot RunFromBoot(const TempDir &dir, const std::string &id, int frames, const std::string &keys)
{
    WriteFile(dir.file("keys.txt"), keys);
    ProcessResult run = RunProcess({RunnerPath(), id, "--headless", "--frames", std::to_string(frames), "--input",
                                    dir.file("keys.txt"), "--crtr", BuildDir() + "/" + id + ".crtr", "--dump",
                                    dir.file("last.bmp"), "--save-file", dir.file(id + ".sav")},
                                   dir.path());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    Shot shot;
    EXPECT_TRUE(LoadShot(dir.file("last.bmp"), &shot));
    return shot;
}

// A title layer as the cartridge holds it, decompressed by the game: for
// each pixel of the screen its palette entry (palette * 16 + colour), -1
// where the layer is clear.
template <size_t T, size_t M>
std::vector<int> TitleLayer(const u32 (&tiles)[T], const u32 (&map)[M])
{
    std::vector<u8> pixels(GetDecompressedDataSize(tiles) + 32), entries(GetDecompressedDataSize(map) + 2);
    LZDecompressWram(tiles, pixels.data());
    LZDecompressWram(map, entries.data());
    std::vector<int> layer(240 * 160, -1);
    for (int y = 0; y < 160; y++)
        for (int x = 0; x < 240; x++)
        {
            u16 entry;
            memcpy(&entry, entries.data() + 2 * ((y / 8) * 32 + x / 8), 2);
            const size_t at = (size_t)(entry & 0x3FF) * 32 + (y % 8) * 4 + (x % 8) / 2;
            const u8 c = at < pixels.size() ? (u8)((pixels[at] >> ((x & 1) * 4)) & 15) : 0;
            if (c != 0)
                layer[(size_t)(y * 240 + x)] = (entry >> 12) * 16 + c;
        }
    return layer;
}

class DevcartFrontend : public ::testing::TestWithParam<int>
{
public:
    TempDir dir;
    void SetUp() override { HideDisplay(); }
    std::string Id() const { return GetParam() == DEVCART_LINNET ? "linnet" : "kestrel"; }
};

// --- The title ---

TEST_P(DevcartFrontend, TheTitleShowsTheEditionsLogoAndThePicture)
{
    DevcartInstallFrontend(GetParam());
    ASSERT_TRUE(DevcartErrors().empty()) << DevcartErrors().front();
    const std::vector<int> logo = TitleLayer(gGraphics_TitleScreen_GameTitleLogoTiles, gGraphics_TitleScreen_GameTitleLogoMap);
    const std::vector<int> picture =
        TitleLayer(gGraphics_TitleScreen_BoxArtCritterTiles, gGraphics_TitleScreen_BoxArtCritterMap);
    const Shot shot = RunFromBoot(dir, Id(), kTitleShown, "");
    ASSERT_EQ(shot.pixels.size(), 240u * 160u);

    int logoPixels = 0, picturePixels = 0, wrong = 0;
    for (int y = 0; y < 160; y++)
        for (int x = 0; x < 240; x++)
        {
            const size_t i = (size_t)(y * 240 + x);
            u16 colour;
            if (logo[i] >= 0)
                colour = gGraphics_TitleScreen_GameTitleLogoPals[logo[i]], logoPixels++;
            else if (picture[i] >= 0)
                colour = gGraphics_TitleScreen_BoxArtCritterPals[picture[i] % 16], picturePixels++;
            else
                continue;
            wrong += shot.at(x, y) != PcColorToPixel(colour);
        }
    EXPECT_GT(logoPixels, 1000);
    EXPECT_GT(picturePixels, 1000);
    EXPECT_EQ(wrong, 0);
}

// --- The main menu ---

TEST_P(DevcartFrontend, TheMainMenuShowsItsTextInTheCartridgesFont)
{
    WriteSaveFile(dir.file(Id() + ".sav"), FlashImage::kValid, 3, 5);
    DevcartInstallFrontend(GetParam());
    // A on the title (it stops the reveal), A again for the menu.
    const Shot shot = RunFromBoot(dir, Id(), kTitleShown + 200, std::to_string(kTitleShown - 100) + " A 2\n" + std::to_string(kTitleShown) + " A 2\n");
    ASSERT_EQ(shot.pixels.size(), 240u * 160u);

    // CONTINUE, printed at (2, 2) of its window in the normal font: every
    // pixel of its glyph cells in the text, shadow or window colour as the
    // glyph sheet has it.
    const WindowTemplate &w = sWindowTemplate[MAIN_MENU_WINDOW_CONTINUE];
    const u32 colours[3] = {PcColorToPixel(sTextbox_Pal[sTextColor1[0]]), PcColorToPixel(sTextbox_Pal[sTextColor1[1]]),
                            PcColorToPixel(sTextbox_Pal[sTextColor1[2]])};
    int x = w.tilemapLeft * 8 + 2, textPixels = 0, wrong = 0;
    for (const u8 *c = gText_Continue; *c != EOS; c++)
    {
        const u16 *glyph = sFontNormalLatinGlyphs + *c * 4 * GLYPH_TILE_WORDS;
        const int width = sFontNormalLatinGlyphWidths[*c];
        for (int gy = 0; gy < 14; gy++)
            for (int gx = 0; gx < width; gx++)
            {
                const u16 row = glyph[((gy / 8) * 2 + gx / 8) * GLYPH_TILE_WORDS + gy % 8];
                const int shift = 6 - 2 * (gx % 8 % 4) + (gx % 8 < 4 ? 8 : 0);
                const int value = (row >> shift) & 3;
                const u32 want = colours[value == 1 ? 1 : value == 2 ? 2
                                                                     : 0];
                textPixels += value == 1;
                wrong += shot.at(x + gx, w.tilemapTop * 8 + 2 + gy) != want;
            }
        x += width;   // latin text moves on by the glyph's width alone
    }
    EXPECT_GT(textPixels, 40);
    EXPECT_EQ(wrong, 0);
}

// --- Numbers ---

// Texts write numbers (prize money, experience) with the cartridge's digits
// and powers of ten, right or left aligned, in decimal and hex.
TEST(DevcartText, NumbersAreWrittenWithTheirDigits)
{
    memset(sDigits, 0, sizeof(sDigits));
    memset(sPowersOfTen, 0, sizeof(sPowersOfTen));
    DevcartInstallFrontend(DEVCART_KESTREL);
    struct Case
    {
        s32 value;
        bool hex;
        StringConvertMode mode;
        u8 positions;
        std::vector<u8> text;
    };
    const Case cases[] = {
        {192, false, STR_CONV_MODE_LEFT_ALIGN, 5, {CHAR_0 + 1, CHAR_0 + 9, CHAR_0 + 2}},
        {7, false, STR_CONV_MODE_LEADING_ZEROS, 3, {CHAR_0, CHAR_0, CHAR_0 + 7}},
        {2000000000, false, STR_CONV_MODE_LEFT_ALIGN, 10, {CHAR_0 + 2, CHAR_0, CHAR_0, CHAR_0, CHAR_0, CHAR_0, CHAR_0, CHAR_0, CHAR_0, CHAR_0}},
        {0xBE, true, STR_CONV_MODE_LEFT_ALIGN, 2, {CHAR_A + 1, CHAR_A + 4}},
    };
    for (const Case &c : cases)
    {
        u8 out[16];
        memset(out, 0xFE, sizeof(out));
        if (c.hex)
            ConvertIntToHexStringN(out, c.value, c.mode, c.positions);
        else
            ConvertIntToDecimalStringN(out, c.value, c.mode, c.positions);
        std::vector<u8> text(out, out + c.text.size() + 1);
        std::vector<u8> expected = c.text;
        expected.push_back(EOS);
        EXPECT_EQ(text, expected) << c.value;
    }
}

// --- Control codes, bits and speech colours ---

// Stripping control codes steps over each code's operands, so the letters
// around them stay; a move list's bits are the bits of their index; the
// healer speaks in a woman's colour, the clerk in a man's, a look the world
// does not use in the neutral one; a still sprite's animation ends at once.
TEST(DevcartText, ControlCodesBitsAndSpeechColoursAreFilled)
{
    memset(sExtCtrlCodeLengths, 0, sizeof(sExtCtrlCodeLengths));
    memset(gBitTable, 0, sizeof(gBitTable));
    memset(sTextColorTable, 0, sizeof(sTextColorTable));
    memset(sDummyAnim, 0, sizeof(sDummyAnim));
    DevcartInstallFrontend(DEVCART_KESTREL);
    DevcartInstallWorld(DEVCART_KESTREL);
    const u8 A = CHAR_A, B = CHAR_A + 1;
    struct Case
    {
        std::vector<u8> code;
    };
    const Case cases[] = {
        {{EXT_CTRL_CODE_BEGIN, TEXTCODE_FG_COLOR, 7}},
        {{EXT_CTRL_CODE_BEGIN, TEXTCODE_ALL_COLORS, 1, 2, 3}},
        {{EXT_CTRL_CODE_BEGIN, TEXTCODE_PLAY_SOUND, 5, 0}},
        {{EXT_CTRL_CODE_BEGIN, TEXTCODE_WAIT_BUTTON}},
        {{EXT_CTRL_CODE_BEGIN, TEXTCODE_MUSIC_RESUME}},
    };
    for (const Case &c : cases)
    {
        std::vector<u8> text = {A};
        text.insert(text.end(), c.code.begin(), c.code.end());
        text.push_back(B);
        text.push_back(EOS);
        memcpy(gStringVar1, text.data(), text.size());
        StripExtCtrlCodes(gStringVar1);
        EXPECT_EQ(std::vector<u8>(gStringVar1, gStringVar1 + 3), (std::vector<u8>{A, B, EOS})) << (int)c.code[1];
    }
    for (u32 i = 0; i < 32; i++)
        EXPECT_EQ(gBitTable[i], 1u << i) << i;
    EXPECT_EQ(GetColorFromTextColorTable(devcart_world::kGfxHealer), 1);
    EXPECT_EQ(GetColorFromTextColorTable(devcart_world::kGfxClerk), 0);
    EXPECT_EQ(GetColorFromTextColorTable(OBJ_EVENT_GFX_LITTLE_BOY), 0);
    EXPECT_EQ(GetColorFromTextColorTable(OBJ_EVENT_GFX_SISTER_FEMALE), 2);
    EXPECT_EQ(sDummyAnim[0].word, 0xFFFFu);
}

// The menu's window stands in the frame style of the save's options: the
// row of tiles above it shows the standard frame's top edge in the window
// palette, pixel for pixel (from its third row: the menu's highlight
// leaves the frame's first two rows darkened).
TEST_P(DevcartFrontend, TheMainMenusWindowHasTheOptionsFrame)
{
    WriteSaveFile(dir.file(Id() + ".sav"), FlashImage::kValid, 3, 5);
    DevcartInstallFrontend(GetParam());
    const Shot shot = RunFromBoot(dir, Id(), kTitleShown + 200, std::to_string(kTitleShown - 100) + " A 2\n" + std::to_string(kTitleShown) + " A 2\n");
    ASSERT_EQ(shot.pixels.size(), 240u * 160u);

    const WindowTemplate &w = sWindowTemplate[MAIN_MENU_WINDOW_CONTINUE];
    const u8 *edge = gStdTextWindow_Gfx + 1 * TILE_SIZE_4BPP;   // the top edge tile
    int framePixels = 0, wrong = 0;
    for (int x = w.tilemapLeft * 8; x < (w.tilemapLeft + w.width) * 8; x++)
        for (int row = 2; row < 8; row++)
        {
            const u8 c = (u8)((edge[row * 4 + (x % 8) / 2] >> ((x & 1) * 4)) & 15);
            if (c == 0)
                continue;
            framePixels++;
            wrong += shot.at(x, (w.tilemapTop - 1) * 8 + row) != PcColorToPixel(gTextWindowPalettes[c]);
        }
    EXPECT_GT(framePixels, 8 * w.width * 3);
    EXPECT_EQ(wrong, 0);
}

// --- The new-game speech ---

// The elder stands in the speech: his picture's coat fills much of its
// place above the text box, in the colour the picture's source gives it.
TEST_P(DevcartFrontend, TheSpeechShowsTheEldersPicture)
{
    DevcartInstallFrontend(GetParam());
    std::string keys = "1900 A 2\n2000 A 2\n";
    for (int f = 2100; f < 2800; f += 30)
        keys += std::to_string(f) + " A 2\n";
    const Shot shot = RunFromBoot(dir, Id(), 2800, keys);
    ASSERT_EQ(shot.pixels.size(), 240u * 160u);
    const u16 coat = sElderSpeechPicPals[ELDER_PIC * 32 + 5];
    ASSERT_NE(coat, 0);
    int pixels = 0;
    for (int y = 16; y < 112; y++)
        for (int x = 88; x < 152; x++)
            pixels += shot.at(x, y) == PcColorToPixel(coat);
    EXPECT_GT(pixels, 1500);
}

INSTANTIATE_TEST_SUITE_P(Editions, DevcartFrontend, ::testing::Values(DEVCART_KESTREL, DEVCART_LINNET),
                         [](const ::testing::TestParamInfo<int> &info) {
                             return info.param == DEVCART_LINNET ? std::string("Linnet") : std::string("Kestrel");
                         });

}   // namespace
