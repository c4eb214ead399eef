// The development cartridge's new-game scene: the controls guide, the
// mascot's pages and the elder's speech with their texts, windows, layers
// and colours, the elder's, the player's and the rival's pictures, the name
// presets, and the plain backgrounds they stand on.
// Texts that game data names only by address (the guide's later pages, the
// mascot's pages, the presets) are packed into the unused end of the
// speech's text objects.
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "constants/characters.h"
#include "devcart.h"
#include "frontend/elder_speech.h"
#include "frontend_art.h"
#include "frontend_new_game.h"
#include "frontend_sources.h"
#include "frontend_text.h"
#include "gfx/bg.h"
#include "gfx/window.h"
#include "pc_addr.h"

// --- Text pool ---

// Room for texts at the end of objects whose own text is shorter.
class TextPool
{
public:
    explicit TextPool(int edition) : mEdition(edition) {}

    void Offer(const char *name, u8 *object, size_t size)
    {
        size_t used = 0;
        while (used < size && object[used] != EOS)
            used++;
        if (used + 1 < size)
            mRoom.push_back({name, object + used + 1, size - used - 1});
    }

    // The address of the named text placed in the first room it fits.
    PcAddr Place(const std::string &text)
    {
        const std::vector<u8> bytes = DevcartText(text, mEdition);
        for (Room &r : mRoom)
            if (bytes.size() <= r.left)
            {
                memcpy(r.at, bytes.data(), bytes.size());
                const PcAddr addr = PcAddrOf(r.at);
                r.at += bytes.size();
                r.left -= bytes.size();
                return addr;
            }
        DevcartError("no room for the text " + text + " in the new-game scene's text objects");
        return 0;
    }

private:
    struct Room
    {
        const char *name;
        u8 *at;
        size_t left;
    };
    int mEdition;
    std::vector<Room> mRoom;
};

// --- Layers and windows ---

static BgTemplate SceneLayer(u8 bg, u8 charBase, u8 mapBase)
{
    BgTemplate t;
    memset(&t, 0, sizeof(t));
    t.bg = bg;
    t.charBaseIndex = charBase;
    t.mapBaseIndex = mapBase;
    t.priority = bg;
    return t;
}

static void InstallLayout()
{
    // The pictures' layer is affine (256 colours, a 32 x 32 map of bytes)
    // with its tiles at 0x600 of the first block, so the text takes the
    // second block.
    sElderBgTemplates[0] = SceneLayer(0, 1, 28);
    sElderBgTemplates[1] = SceneLayer(1, 2, 30);
    sElderBgTemplates[2] = SceneLayer(2, 0, 26);
    sElderBgTemplates[2].screenSize = 1;
    // The pictures stand before the backdrop (their fades blend over it).
    sElderBgTemplates[1].priority = 2;
    sElderBgTemplates[2].priority = 1;
    // The elder's questions (the gender and name menus), then the guide's
    // windows: one on its first page, three on the others.
    const WindowTemplate intro[5] = {
        {0, 1, 4, 28, 12, 15, 0x001}, {0, 18, 9, 9, 4, 14, 0x200}, {0, 2, 2, 6, 4, 14, 0x230}, {0, 2, 2, 12, 10, 14, 0x250}, {0xFF, 0, 0, 0, 0, 0, 0}};
    memcpy(sIntro_WindowTemplates, intro, sizeof(intro));
    for (int page = 0; page < 3; page++)
    {
        for (int w = 0; w < 3; w++)
            sControlsGuide_WindowTemplates[page * 4 + w] = {0, 7, (u8)(4 + 5 * w), 22, 4, 15, (u16)(0x001 + 0x60 * w)};
        sControlsGuide_WindowTemplates[page * 4 + 3] = {0xFF, 0, 0, 0, 0, 0, 0};
    }
    const u8 white[3] = {0, 1, 2}, dark[3] = {0, 2, 3};   // background, text, shadow
    memcpy(sTextColor_White, white, 3);
    memcpy(sTextColor_DarkGray, dark, 3);
}

// --- Backgrounds ---

// Tiles of one colour each: tile n is colour colours[n] (0 clear).
static std::vector<u8> PlainTiles(const std::vector<u8> &colours)
{
    std::vector<u8> tiles;
    for (u8 c : colours)
        tiles.insert(tiles.end(), 32, (u8)(c | c << 4));
    return tiles;
}

static void InstallBackgrounds()
{
    // The speech's backdrop: palette 0, colour 1 the sky, 2 the floor.
    std::vector<u16> pals(4 * 16, 0);
    pals[1] = (u16)(18 | 24 << 5 | 31 << 10);
    pals[2] = (u16)(14 | 22 << 5 | 12 << 10);
    DevcartPutVector("sElderSpeech_Background_Pals", sElderSpeech_Background_Pals, pals);
    DevcartPutVector("sElderSpeech_Background_Tiles", sElderSpeech_Background_Tiles, DevcartLz77(PlainTiles({0, 1, 2})));
    std::vector<u16> map(32 * 32, 1);
    for (int i = 14 * 32; i < 32 * 32; i++)
        map[(size_t)i] = 2;
    DevcartPutVector("sElderSpeech_Background_Tilemap", sElderSpeech_Background_Tilemap, map);
    // The guide's and the mascot's layer uses the menu palette: tiles 2,
    // 14 and 15 are its bars (frame colours 5, 4 and 4).
    std::vector<u8> bars(16, 0);
    bars[2] = 5;
    bars[14] = 4;
    bars[15] = 4;
    DevcartPutVector("sControlsGuide_ZappetIntro_Background_Tiles", sControlsGuide_ZappetIntro_Background_Tiles,
                     DevcartLz77(PlainTiles(bars)));
}

// --- Pictures ---

// The elder's picture: 96 tiles of 256 colours, row by row, each pixel its
// colour in palette 6 (the picture's first palette).
static void InstallElderPicture()
{
    const DevcartArt art = DevcartReadArt("frontend/elder.txt");
    const DevcartCanvas &pic = art.grid("elder_pic");
    const std::vector<u16> &palette = art.palette("elder");
    if (pic.width != 64 || pic.height != 96 || palette.size() != 16)
    {
        DevcartError("frontend/elder.txt: the elder's picture is 64 x 96 with a palette of 16 colours");
        return;
    }
    std::vector<u8> tiles;
    for (int ty = 0; ty < 12; ty++)
        for (int tx = 0; tx < 8; tx++)
            for (int y = 0; y < 8; y++)
                for (int x = 0; x < 8; x++)
                {
                    const u8 c = pic.at(tx * 8 + x, ty * 8 + y);
                    tiles.push_back(c != 0 ? (u8)(0x60 + c) : 0);
                }
    const std::vector<u8> packed = DevcartLz77Packed(tiles);
    if (packed.size() > ELDER_LZ_WORDS * 4)
    {
        DevcartError("frontend/elder.txt: the elder's picture does not pack into its room");
        return;
    }
    memcpy(&sElderSpeechPicTiles[ELDER_PIC * ELDER_LZ_WORDS], packed.data(), packed.size());
    memcpy(&sElderSpeechPicPals[ELDER_PIC * 32], palette.data(), 16 * sizeof(u16));
}

static constexpr u16 Rgb(int r, int g, int b)
{
    return (u16)(r | g << 5 | b << 10);
}

// A speech picture (64 x 96) as the layer's 256-colour tiles, row by row,
// each pixel its colour in palette `palette` (0 stays clear).
static std::vector<u8> PictureTiles(const DevcartCanvas &pic, u8 palette)
{
    std::vector<u8> tiles;
    for (int ty = 0; ty < 12; ty++)
        for (int tx = 0; tx < 8; tx++)
            for (int y = 0; y < 8; y++)
                for (int x = 0; x < 8; x++)
                {
                    const u8 c = pic.at(tx * 8 + x, ty * 8 + y);
                    tiles.push_back(c != 0 ? (u8)(palette * 16 + c) : 0);
                }
    return tiles;
}

// A young trainer from the waist up: 1 the outline, 2 skin, 3 hair, 4 the
// cap, 5 the shirt, 6 its trim, 7 the eyes' white; long hair for a girl.
static DevcartCanvas TrainerPicture(bool longHair, bool cap)
{
    DevcartCanvas c(64, 96);
    auto disc = [&](int cx, int cy, int rx, int ry, u8 colour) {
        for (int y = -ry; y <= ry; y++)
            for (int x = -rx; x <= rx; x++)
                if (x * x * ry * ry + y * y * rx * rx <= rx * rx * ry * ry)
                    c.set(cx + x, cy + y, colour);
    };
    // The body: shoulders and shirt, outlined.
    disc(32, 92, 27, 30, 1);
    disc(32, 92, 26, 29, 5);
    c.fill(30, 64, 4, 32, 6);
    if (longHair)
    {
        disc(32, 40, 19, 26, 1);
        disc(32, 40, 18, 25, 3);
    }
    // The head.
    disc(32, 38, 15, 18, 1);
    disc(32, 38, 14, 17, 2);
    c.fill(28, 54, 8, 8, 2);
    // Hair on top, and the cap's crown and peak.
    disc(32, 26, 15, 8, 1);
    disc(32, 26, 14, 7, cap ? 4 : 3);
    c.fill(17, 27, 30, 4, cap ? 4 : 3);
    if (cap)
        c.fill(30, 31, 20, 3, 1);
    // Eyes and mouth.
    c.fill(24, 38, 4, 5, 7);
    c.fill(36, 38, 4, 5, 7);
    c.fill(25, 39, 2, 4, 1);
    c.fill(37, 39, 2, 4, 1);
    c.fill(29, 48, 6, 1, 1);
    return c;
}

// The player's pictures (a boy and a girl, palette 4) and the rival's
// (palette 6), which the speech shows when it asks for their names.
static void InstallTrainerPictures()
{
    struct Picture
    {
        int id;
        bool longHair, cap;
        u8 palette;
        std::vector<u16> colours;
    };
    const std::vector<Picture> pictures = {
        {MALE_PLAYER_PIC, false, true, 4,
         {0, Rgb(4, 3, 3), Rgb(30, 24, 18), Rgb(10, 6, 3), Rgb(28, 6, 6), Rgb(6, 12, 26), Rgb(28, 28, 30), Rgb(31, 31, 31)}},
        {FEMALE_PLAYER_PIC, true, false, 4,
         {0, Rgb(4, 3, 3), Rgb(30, 24, 18), Rgb(24, 14, 4), Rgb(28, 6, 6), Rgb(28, 10, 14), Rgb(30, 30, 30), Rgb(31, 31, 31)}},
        {RIVAL_PIC, false, false, 6,
         {0, Rgb(4, 3, 3), Rgb(30, 23, 17), Rgb(22, 18, 6), Rgb(22, 18, 6), Rgb(8, 20, 12), Rgb(4, 8, 6), Rgb(31, 31, 31)}},
    };
    for (const Picture &p : pictures)
    {
        const std::vector<u8> packed = DevcartLz77Packed(PictureTiles(TrainerPicture(p.longHair, p.cap), p.palette));
        if (packed.size() > ELDER_LZ_WORDS * 4)
        {
            DevcartError("the new-game speech's trainer picture does not pack into its room");
            continue;
        }
        memset(&sElderSpeechPicTiles[p.id * ELDER_LZ_WORDS], 0, ELDER_LZ_WORDS * 4);
        memcpy(&sElderSpeechPicTiles[p.id * ELDER_LZ_WORDS], packed.data(), packed.size());
        std::vector<u16> colours = p.colours;
        colours.resize(32, 0);
        memcpy(&sElderSpeechPicPals[p.id * 32], colours.data(), 32 * sizeof(u16));
    }
}

// --- Texts ---

static void InstallTexts(int edition)
{
#define SET_TEXT(object) DevcartSetText(#object, object, edition)
    SET_TEXT(gControlsGuide_Text_Intro);
    SET_TEXT(gElderSpeech_Text_WelcomeToTheWorld);
    SET_TEXT(gElderSpeech_Text_ThisWorld);
    SET_TEXT(gElderSpeech_Text_IsInhabitedFarAndWide);
    SET_TEXT(gElderSpeech_Text_IStudyCritter);
    SET_TEXT(gElderSpeech_Text_TellMeALittleAboutYourself);
    SET_TEXT(gElderSpeech_Text_AskPlayerGender);
    SET_TEXT(gElderSpeech_Text_YourNameWhatIsIt);
    SET_TEXT(gElderSpeech_Text_SoYourNameIsPlayer);
    SET_TEXT(gElderSpeech_Text_WhatWasHisName);
    SET_TEXT(gElderSpeech_Text_YourRivalsNameWhatWasIt);
    SET_TEXT(gElderSpeech_Text_ConfirmRivalName);
    SET_TEXT(gElderSpeech_Text_RememberRivalsName);
    SET_TEXT(gElderSpeech_Text_LetsGo);
    SET_TEXT(gText_Controls);
    SET_TEXT(gText_ABUTTONNext);
    SET_TEXT(gText_ABUTTONNext_BBUTTONBack);
    SET_TEXT(gText_Boy);
    SET_TEXT(gText_Girl);
    SET_TEXT(gOtherText_NewName);
#undef SET_TEXT

    TextPool pool(edition);
    for (auto [name, object] : std::initializer_list<std::pair<const char *, u8 *>>{
             {"gElderSpeech_Text_WelcomeToTheWorld", gElderSpeech_Text_WelcomeToTheWorld},
             {"gElderSpeech_Text_ThisWorld", gElderSpeech_Text_ThisWorld},
             {"gElderSpeech_Text_IsInhabitedFarAndWide", gElderSpeech_Text_IsInhabitedFarAndWide},
             {"gElderSpeech_Text_IStudyCritter", gElderSpeech_Text_IStudyCritter},
             {"gElderSpeech_Text_TellMeALittleAboutYourself", gElderSpeech_Text_TellMeALittleAboutYourself},
             {"gElderSpeech_Text_AskPlayerGender", gElderSpeech_Text_AskPlayerGender},
             {"gElderSpeech_Text_YourNameWhatIsIt", gElderSpeech_Text_YourNameWhatIsIt},
             {"gElderSpeech_Text_LetsGo", gElderSpeech_Text_LetsGo}})
        pool.Offer(name, object, ELDER_TEXT_CAPACITY);
    for (int i = 0; i < 6; i++)
        sControlsGuide_Pages2And3_Strings[i] = pool.Place("guide.page" + std::to_string(2 + i / 3) + "." + std::to_string(1 + i % 3));
    for (int i = 0; i < 3; i++)
        sZappetIntro_Strings[i] = pool.Place("mascot.page" + std::to_string(1 + i));
    for (int i = 0; i < ELDER_NAME_CHOICES; i++)
    {
        sMaleNameChoices[i] = pool.Place("name.boy" + std::to_string(1 + i));
        sFemaleNameChoices[i] = pool.Place("name.girl" + std::to_string(1 + i));
    }
    for (int i = 0; i < ELDER_RIVAL_NAME_CHOICES; i++)
        sRivalNameChoices[i] = pool.Place("name.rival" + std::to_string(1 + i));
}

void DevcartInstallNewGame(int edition)
{
    InstallLayout();
    InstallBackgrounds();
    InstallElderPicture();
    InstallTrainerPictures();
    InstallTexts(edition);
}
