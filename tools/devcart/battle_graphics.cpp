// The battle content's pictures and screen: the creatures' front and back
// pictures and palettes (battle/creature_art.inc), the trainers' pictures
// (battle/trainer_art.inc), the battle's layers and windows, the text box,
// the background, the healthboxes and their bars, the level-up banner, the
// balls and the battlers' places.
#include "battle_content.h"

#include <cstring>
#include <string>

#include "battle/battle_bg.h"
#include "battle/battle_main.h"
#include "battle/battle_message.h"
#include "battle/battle_script_commands.h"
#include "battle_anim/battle_anim.h"
#include "battle_anim/critterball.h"
#include "battle_scene/battle_interface.h"
#include "battle_scene/battler_pics.h"
#include "battle_scene/healthbox.h"
#include "critter/critter_gfx.h"
#include "gfx/sprite.h"
#include "party/critter_icons.h"
#include "pc_fatal.h"

namespace devcart_battle {

const char *CreaturePalette(u16 species);

namespace {

const char *const kCreatureArt[] = {
#include "battle/creature_art.inc"
};

const char *const kTrainerArt[] = {
#include "battle/trainer_art.inc"
};

// The back picture: the face's colours (4 and 5) drawn as body (2), the
// picture mirrored.
std::string BackGrid(const char *front)
{
    std::string out;
    std::string row;
    auto flush = [&out, &row] {
        if (!row.empty())
        {
            out.append(row.rbegin(), row.rend());
            out.push_back('\n');
        }
        row.clear();
    };
    for (const char *p = front; *p != '\0'; p++)
    {
        if (*p == '\n')
        {
            flush();
            continue;
        }
        row.push_back(*p == '4' || *p == '5' ? '2' : *p);
    }
    flush();
    return out;
}

// The shiny palette: the body colours' channels turned (red to green to blue).
std::vector<u8> ShinyPalette(const std::vector<u8> &normal)
{
    std::vector<u8> out = normal;
    for (u32 c = 1; c < 4; c++)
    {
        u16 colour = (u16)(normal[2 * c] | normal[2 * c + 1] << 8);
        u16 r = colour & 31, g = (colour >> 5) & 31, b = (colour >> 10) & 31;
        u16 turned = (u16)(b | r << 5 | g << 10);
        out[2 * c] = (u8)turned;
        out[2 * c + 1] = (u8)(turned >> 8);
    }
    return out;
}

// --- The creatures ---

// The menu icons: the front picture at half its size in two frames (the
// second a pixel higher), stored plain after the front pictures; their
// palettes are the first six creatures' (the seventh and eighth borrow the
// nearest).
void CreatureIcons(Filler &storage)
{
    memset(gCritterIconTable, 0, sizeof(gCritterIconTable));
    memset(gCritterIconPaletteIndices, 0, sizeof(gCritterIconPaletteIndices));
    memset(gCritterIconPalettes, 0, sizeof(gCritterIconPalettes));
    const u8 borrowed[] = {0, 1, 2, 3, 4, 5, 4, 5};
    const u32 count = sizeof(kCreatureArt) / sizeof(kCreatureArt[0]);
    PcAddr first = 0;
    for (u16 species = 1; species <= count; species++)
    {
        std::vector<u8> still = Tiles(kCreatureArt[species - 1], 16, 16, 2);
        // The second frame: every row one pixel higher (4 bytes a tile row).
        std::vector<u8> raised(still.size(), 0);
        for (int y = 0; y < 32; y++)
            for (int x = 0; x < 32; x++)
            {
                int from = y + 1;
                if (from >= 32)
                    continue;
                auto at = [](int px, int py) { return (size_t)((py / 8) * 4 + px / 8) * 32 + (size_t)(py % 8) * 4 + (size_t)(px % 8) / 2; };
                u8 colour = (u8)((x & 1) ? still[at(x, from)] >> 4 : still[at(x, from)] & 0xF);
                raised[at(x, y)] |= (u8)((x & 1) ? colour << 4 : colour);
            }
        std::vector<u8> image = still;
        image.insert(image.end(), raised.begin(), raised.end());
        PcAddr at = storage.Put(image);
        if (first == 0)
            first = at;
        gCritterIconTable[species] = at;
        gCritterIconPaletteIndices[species] = borrowed[(species - 1) % 8];
        if (species <= CRITTER_ICON_PALETTE_COUNT)
        {
            std::vector<u16> colours = Palette(CreaturePalette(species));
            memcpy(gCritterIconPalettes + (species - 1) * 16, colours.data(), 32);
        }
    }
    // Every other entry shows the first creature's icon.
    for (PcAddr &entry : gCritterIconTable)
        if (entry == 0)
            entry = first;
    memset(gCritterIcon_QuestionMark, 0, sizeof(gCritterIcon_QuestionMark));
    memset(gCritterIcon_GlyphetA, 0, sizeof(gCritterIcon_GlyphetA));

    memset(sCritterIconOamData, 0, sizeof(sCritterIconOamData));
    sCritterIconOamData[0].size = 2;   // 32 x 32
    sCritterIconOamData[0].priority = 1;
    const u8 sizes[3][4][2] = {{{8, 8}, {16, 16}, {32, 32}, {64, 64}},
                               {{16, 8}, {32, 8}, {32, 16}, {64, 32}},
                               {{8, 16}, {8, 32}, {16, 32}, {32, 64}}};
    for (u32 shape = 0; shape < 3; shape++)
        for (u32 size = 0; size < 4; size++)
            sSpriteImageSizes[shape * 4 + size] = (u16)(sizes[shape][size][0] * sizes[shape][size][1] / 2);
    // The bobbing speeds: fast to slow by the creature's health, then still.
    memset(sCritterIconAnimCmds, 0, sizeof(sCritterIconAnimCmds));
    const u8 durations[4] = {6, 8, 14, 22};
    for (u32 n = 0; n < 4; n++)
    {
        AnimCmd *seq = &sCritterIconAnimCmds[n * CRITTER_ICON_ANIM_CMD_CAPACITY];
        seq[0].word = AnimCmdFrameWord(0, durations[n]);
        seq[1].word = AnimCmdFrameWord(1, durations[n]);
        seq[2].word = (u16)ANIM_CMD_JUMP;
    }
    AnimCmd *still = &sCritterIconAnimCmds[4 * CRITTER_ICON_ANIM_CMD_CAPACITY];
    still[0].word = AnimCmdFrameWord(0, 5);
    still[1].word = 0xFFFF;
    memset(sCritterIconAffineAnimCmds, 0, sizeof(sCritterIconAffineAnimCmds));
    for (u32 n = 0; n < CRITTER_ICON_AFFINE_ANIM_COUNT; n++)
    {
        AffineAnimCmd *seq = &sCritterIconAffineAnimCmds[n * CRITTER_ICON_ANIM_CMD_CAPACITY];
        seq[0].frame = {256, 256, 0, 0};
        seq[1].end = {AFFINE_ANIM_CMD_END, 0};
    }
}

void CreaturePictures()
{
    memset(gCritterFrontPicTable, 0, sizeof(gCritterFrontPicTable));
    memset(gCritterBackPicTable, 0, sizeof(gCritterBackPicTable));
    memset(gCritterPaletteTable, 0, sizeof(gCritterPaletteTable));
    memset(gCritterShinyPaletteTable, 0, sizeof(gCritterShinyPaletteTable));
    memset(gCritterFrontPicCoords, 0, sizeof(gCritterFrontPicCoords));
    memset(gCritterBackPicCoords, 0, sizeof(gCritterBackPicCoords));
    memset(gEnemyCritterElevation, 0, sizeof(gEnemyCritterElevation));
    Filler front(gCritterFrontPicData, sizeof(gCritterFrontPicData), "gCritterFrontPicData");
    Filler back(gCritterBackPicData, sizeof(gCritterBackPicData), "gCritterBackPicData");
    Filler pal(gCritterPaletteData, sizeof(gCritterPaletteData), "gCritterPaletteData");
    Filler shiny(gCritterShinyPaletteData, sizeof(gCritterShinyPaletteData), "gCritterShinyPaletteData");
    const u32 count = sizeof(kCreatureArt) / sizeof(kCreatureArt[0]);
    for (u16 species = 1; species <= count; species++)
    {
        const char *grid = kCreatureArt[species - 1];
        const char *palette = CreaturePalette(species);
        if (palette == nullptr)
            PcFatal("devcart: creature %u has a picture but no row", species);
        std::vector<u8> frontTiles = Tiles(grid, 16, 16, 4);
        std::vector<u8> backTiles = Tiles(BackGrid(grid).c_str(), 16, 16, 4);
        gCritterFrontPicTable[species] = StoredSpriteSheet{front.PutLz(frontTiles), (u16)frontTiles.size(), species};
        gCritterBackPicTable[species] = StoredSpriteSheet{back.PutLz(backTiles), (u16)backTiles.size(), species};
        std::vector<u8> colours = PaletteBytes(palette);
        gCritterPaletteTable[species] = StoredSpritePalette{pal.PutLz(colours), species, 0};
        gCritterShinyPaletteTable[species] = StoredSpritePalette{shiny.PutLz(ShinyPalette(colours)), species, 0};
        // 64 x 64, standing on the picture's bottom.
        gCritterFrontPicCoords[species] = CritterCoords{0x88, 4};
        gCritterBackPicCoords[species] = CritterCoords{0x88, 4};
    }
    CreatureIcons(front);

    // Species 0 (and anything without a picture) shows the first creature.
    gCritterFrontPicTable[0] = gCritterFrontPicTable[1];
    gCritterBackPicTable[0] = gCritterBackPicTable[1];
    gCritterPaletteTable[0] = gCritterPaletteTable[1];
    gCritterShinyPaletteTable[0] = gCritterShinyPaletteTable[1];
    gCritterFrontPicCoords[0] = gCritterFrontPicCoords[1];
    gCritterBackPicCoords[0] = gCritterBackPicCoords[1];
}

// --- The trainers ---

const char kTrainerPalette[] = "000000 201818 E0B090 F8D8B8 F8F8F8 181818 3858C0 70A0E8 C04040 E07070 605040 A08060 "
                               "408040 000000 000000 000000";

void TrainerPictures()
{
    memset(gTrainerFrontPicTable, 0, sizeof(gTrainerFrontPicTable));
    memset(gTrainerBackPicTable, 0, sizeof(gTrainerBackPicTable));
    memset(gTrainerFrontPicPaletteTable, 0, sizeof(gTrainerFrontPicPaletteTable));
    memset(gTrainerBackPicPaletteTable, 0, sizeof(gTrainerBackPicPaletteTable));
    memset(gTrainerFrontPicCoords, 0, sizeof(gTrainerFrontPicCoords));
    memset(gTrainerBackPicCoords, 0, sizeof(gTrainerBackPicCoords));
    Filler front(gTrainerFrontPicData, sizeof(gTrainerFrontPicData), "gTrainerFrontPicData");
    Filler back(gTrainerBackPicData, sizeof(gTrainerBackPicData), "gTrainerBackPicData");
    Filler frontPal(gTrainerFrontPicPaletteData, sizeof(gTrainerFrontPicPaletteData), "gTrainerFrontPicPaletteData");
    Filler backPal(gTrainerBackPicPaletteData, sizeof(gTrainerBackPicPaletteData), "gTrainerBackPicPaletteData");
    std::vector<u8> colours = PaletteBytes(kTrainerPalette);

    // The route's trainer, front on; every other picture id shows it too.
    std::vector<u8> hiker = Tiles(kTrainerArt[0], 16, 16, 4);
    PcAddr hikerPic = front.PutLz(hiker);
    PcAddr hikerPal = frontPal.PutLz(colours);
    for (u16 pic = 0; pic < TRAINER_PIC_COUNT; pic++)
    {
        gTrainerFrontPicTable[pic] = StoredSpriteSheet{hikerPic, (u16)hiker.size(), pic};
        gTrainerFrontPicPaletteTable[pic] = StoredSpritePalette{hikerPal, pic, 0};
        gTrainerFrontPicCoords[pic] = CritterCoords{0x88, 0};
    }

    // The player from behind: four frames of the throw (the arm raised in
    // the second to fourth), for each back picture id.
    std::vector<u8> frames;
    for (u32 f = 0; f < 4; f++)
    {
        std::vector<u8> frame = Tiles(kTrainerArt[f == 0 ? 1 : 2], 16, 16, 4);
        frames.insert(frames.end(), frame.begin(), frame.end());
    }
    PcAddr playerPic = back.PutLz(frames);
    PcAddr playerPal = backPal.PutLz(colours);
    for (u16 pic = 0; pic < TRAINER_BACK_PIC_COUNT; pic++)
    {
        gTrainerBackPicTable[pic] = StoredSpriteSheet{playerPic, (u16)frames.size(), pic};
        gTrainerBackPicPaletteTable[pic] = StoredSpritePalette{playerPal, pic, 0};
        gTrainerBackPicCoords[pic] = CritterCoords{8, 0};
    }
}

// --- The screen ---

// The text box's tiles: 0 clear, 1 the box's fill, 2-9 the frame (corners
// top-left, top-right, bottom-left, bottom-right; edges top, bottom, left,
// right), 10 the menu's fill.
const char kFrameTiles[] = R"(
11111111
11111111
11111111
11111111
11111111
11111111
11111111
11111111

........
..222222
.2333333
.2344444
.2344444
.2344444
.2344444
.2344444

........
222222..
3333332.
4444432.
4444432.
4444432.
4444432.
4444432.

.2344444
.2344444
.2344444
.2344444
.2344444
.2333333
..222222
........

4444432.
4444432.
4444432.
4444432.
4444432.
3333332.
222222..
........

........
22222222
33333333
44444444
44444444
44444444
44444444
44444444

44444444
44444444
44444444
44444444
44444444
33333333
22222222
........

.2344444
.2344444
.2344444
.2344444
.2344444
.2344444
.2344444
.2344444

4444432.
4444432.
4444432.
4444432.
4444432.
4444432.
4444432.
4444432.

eeeeeeee
eeeeeeee
eeeeeeee
eeeeeeee
eeeeeeee
eeeeeeee
eeeeeeee
eeeeeeee
)";

// Text box colours (palette 0): the frame, the message fill (15) and text
// (1, shadow 6), the menus' fill (14) and text (13, shadow 15).
const char kTextboxPalette[] = "000000 303030 384058 6878A8 F8F8F8 F8F8F8 B8B8B8 000000 000000 000000 000000 000000 "
                               "000000 383838 E8E8F0 F8F8F8";

// A frame of tiles (x, y, width, height) on the 32-wide tilemap.
void Frame(std::vector<u16> &map, int x, int y, int w, int h, u16 fill)
{
    for (int r = 0; r < h; r++)
        for (int c = 0; c < w; c++)
        {
            u16 tile = fill;
            bool top = r == 0, bottom = r == h - 1, left = c == 0, right = c == w - 1;
            if (top && left)
                tile = 2;
            else if (top && right)
                tile = 3;
            else if (bottom && left)
                tile = 4;
            else if (bottom && right)
                tile = 5;
            else if (top)
                tile = 6;
            else if (bottom)
                tile = 7;
            else if (left)
                tile = 8;
            else if (right)
                tile = 9;
            map[(size_t)((y + r) * 32 + x + c)] = tile;
        }
}

// The battle background: sky above a field; its tiles, map and palette.
const char kTerrainTiles[] = R"(
11111111
11111111
11111111
11111111
11111111
11111111
11111111
11111111

22222222
22322222
22222232
22222222
23222222
22222322
22222222
22223222

44444444
45444454
44444444
44445444
44444444
54444445
44444444
44544444
)";
const char kTerrainPalette[] = "A8D8F8 A8D8F8 78C068 58A048 B8A070 C8B080 000000 000000 000000 000000 000000 000000 "
                               "000000 000000 000000 000000";

void Screen()
{
    const BgTemplate bgs[BATTLE_BG_TEMPLATE_COUNT] = {
        {.bg = 0, .charBaseIndex = 0, .mapBaseIndex = 24, .screenSize = 2, .paletteMode = 0, .priority = 0, .baseTile = 0},
        {.bg = 1, .charBaseIndex = 1, .mapBaseIndex = 28, .screenSize = 2, .paletteMode = 0, .priority = 0, .baseTile = 0},
        {.bg = 2, .charBaseIndex = 1, .mapBaseIndex = 30, .screenSize = 1, .paletteMode = 0, .priority = 1, .baseTile = 0},
        {.bg = 3, .charBaseIndex = 2, .mapBaseIndex = 26, .screenSize = 1, .paletteMode = 0, .priority = 3, .baseTile = 0},
    };
    memcpy(gBattleBgTemplates, bgs, sizeof(bgs));

    // The windows: the message box on the first page of layer 0, the action
    // prompt and menu on the second, the moves on the third.
    const WindowTemplate windows[BATTLE_WINDOW_TEMPLATE_COUNT] = {
        {0, 2, 15, 26, 4, 0, 0x090},    // 0 message
        {0, 2, 35, 14, 4, 0, 0x13C},    // 1 action prompt
        {0, 17, 35, 12, 4, 0, 0x10C},   // 2 action menu
        {0, 2, 55, 8, 2, 0, 0x174},     // 3-6 moves
        {0, 11, 55, 8, 2, 0, 0x184},
        {0, 2, 57, 8, 2, 0, 0x194},
        {0, 11, 57, 8, 2, 0, 0x1A4},
        {0, 21, 55, 4, 2, 0, 0x1B4},    // 7 the PP label
        {0, 21, 57, 0, 0, 0, 0x1BC},    // 8
        {0, 25, 55, 4, 2, 0, 0x1BC},    // 9 the PP left
        {0, 21, 57, 8, 2, 0, 0x1C4},    // 10 the move's type
        {0, 21, 55, 8, 4, 0, 0x1D4},    // 11 the swap prompt
        {1, 19, 8, 10, 11, 0, 0x100},   // 12 the level-up box
        {2, 18, 0, 12, 3, 6, 0x16E},    // 13 the level-up banner (the game loads its palette into 6)
        {0, 24, 9, 5, 4, 0, 0x0F8},     // 14 yes/no
        {1, 2, 3, 6, 2, 0, 0x020},      // 15-20 the link screen's names
        {2, 2, 3, 6, 2, 0, 0x040},
        {1, 2, 2, 6, 2, 0, 0x020},
        {2, 2, 2, 6, 2, 0, 0x040},
        {1, 2, 6, 6, 2, 0, 0x060},
        {2, 2, 6, 6, 2, 0, 0x080},
        {0, 11, 2, 8, 2, 0, 0x1F8},   // 21-23 the link screen's results
        {0, 4, 2, 8, 2, 0, 0x1F8},
        {0, 19, 2, 8, 2, 0, 0x1F8},
        {0, 2, 15, 26, 4, 0, 0x090},   // 24 the bag's message
        {0xFF, 0, 0, 0, 0, 0, 0},
    };
    memcpy(sStandardBattleWindowTemplates, windows, sizeof(windows));
    const BattleWindowText pack[BATTLE_WINDOW_PACK_STYLES] = {
        {0xEE, 1, 0, 1, 0, 0, 0, 13, 14, 15},
        {0xEE, 1, 0, 0, 0, 0, 0, 13, 14, 15},
        {0xFF, 2, 2, 2, 0, 2, 1, 1, 15, 6},
    };
    memcpy(sTextOnWindowsInfo_Pack, pack, sizeof(pack));

    // The text box and its three pages.
    std::vector<u8> tiles = Tiles(kFrameTiles, 8, 80, 1);
    tiles.insert(tiles.begin(), 32, 0);   // tile 0 clear
    std::vector<u8> lz = Lz(tiles.data(), (u32)tiles.size());
    std::vector<u8> terrainTiles = Tiles(kTerrainTiles, 8, 24, 1);
    std::vector<u8> terrainLz = Lz(terrainTiles.data(), (u32)terrainTiles.size());
    // The background lives after the text box's tiles in the same object.
    Filler textboxGfx(gBattleInterface_Textbox_Gfx, sizeof(gBattleInterface_Textbox_Gfx), "gBattleInterface_Textbox_Gfx");
    textboxGfx.Put(lz);
    PcAddr terrainTilesAddr = textboxGfx.Put(terrainLz);

    std::vector<u16> map(32 * 64, 0);
    Frame(map, 0, 14, 30, 6, 1);     // the message box
    Frame(map, 0, 34, 16, 6, 1);     // the action prompt
    Frame(map, 16, 34, 14, 6, 10);   // the action menu
    Frame(map, 0, 54, 20, 6, 10);    // the moves
    Frame(map, 20, 54, 10, 6, 10);   // PP and type
    std::vector<u8> mapBytes;
    for (u16 t : map)
    {
        mapBytes.push_back((u8)t);
        mapBytes.push_back((u8)(t >> 8));
    }
    std::vector<u8> mapLz = Lz(mapBytes.data(), (u32)mapBytes.size());
    if (mapLz.size() > sizeof(gBattleInterface_Textbox_Tilemap))
        PcFatal("devcart: the text box's tilemap overflows its object");
    memset(gBattleInterface_Textbox_Tilemap, 0, sizeof(gBattleInterface_Textbox_Tilemap));
    memcpy(gBattleInterface_Textbox_Tilemap, mapLz.data(), mapLz.size());
    std::vector<u8> pal = PaletteBytes(kTextboxPalette);
    std::vector<u8> pal2 = PaletteBytes(kTextboxPalette);
    pal.insert(pal.end(), pal2.begin(), pal2.end());
    std::vector<u8> palLz = Lz(pal.data(), (u32)pal.size());
    memset(gBattleInterface_Textbox_Pal, 0, sizeof(gBattleInterface_Textbox_Pal));
    memcpy(gBattleInterface_Textbox_Pal, palLz.data(), palLz.size());

    // The background: rows 0-9 sky, 10-11 the field's edge, 12-19 grass.
    std::vector<u8> terrainMap;
    for (int row = 0; row < 32; row++)
        for (int col = 0; col < 32; col++)
        {
            u16 tile = row < 10 ? 0 : row < 12 ? 2
                                               : 1;
            tile |= 2 << 12;   // palette 2
            terrainMap.push_back((u8)tile);
            terrainMap.push_back((u8)(tile >> 8));
        }
    PcAddr terrainMapAddr = textboxGfx.PutLz(terrainMap);
    std::vector<u8> terrainPal = PaletteBytes(kTerrainPalette);
    std::vector<u8> threePals;
    for (int i = 0; i < 3; i++)
        threePals.insert(threePals.end(), terrainPal.begin(), terrainPal.end());
    PcAddr terrainPalAddr = textboxGfx.PutLz(threePals);
    for (BattleBackground &bg : sBattleTerrainTable)
        bg = BattleBackground{terrainTilesAddr, terrainMapAddr, terrainTilesAddr, terrainMapAddr, terrainPalAddr};

    // The intro's scanline effect: the sky and field slide in.
    sIntroScanlineParams16Bit[0].dmaControl = 0xA2600001u;
    sIntroScanlineParams16Bit[0].initState = 1;

    // The battlers' places: player left, opponent left, player right,
    // opponent right (centre of the picture).
    const BattlerCoords places[2 * MAX_BATTLERS_COUNT] = {
        {72, 80},
        {176, 40},
        {32, 80},
        {200, 40},
        {90, 88},
        {152, 32},
        {40, 88},
        {200, 32},
    };
    memcpy(sBattlerCoords, places, sizeof(places));
}

// --- Healthboxes ---

// A box over both halves of a healthbox: the border (1) and the fill (2),
// `width` x `height` pixels from the first half's top left corner. Each half
// is 64 pixels wide and `rows` high (32 for a wide half, 64 for a square
// one), its tiles row by row; the right half's tiles follow the left's, as
// the healthbox's right half starts that many tiles on.
std::vector<u8> HealthboxTiles(int rows, int width, int height, size_t size)
{
    std::vector<u8> tiles(size, 0);
    const int halfTiles = rows;   // (rows / 8) rows of 8 tiles
    for (int y = 0; y < rows; y++)
        for (int x = 0; x < 128; x++)
        {
            bool inside = y >= 1 && y <= height && x >= 1 && x <= width;
            bool edge = inside && (y == 1 || y == height || x == 1 || x == width);
            u8 colour = !inside ? 0 : edge ? 1
                                           : 2;
            int tile = (x / 64) * halfTiles + (y / 8) * 8 + (x % 64) / 8;
            size_t at = (size_t)tile * 32 + (size_t)(y % 8) * 4 + (size_t)(x % 8) / 2;
            if (at < tiles.size())
                tiles[at] |= (u8)((x & 1) ? colour << 4 : colour);
        }
    return tiles;
}

void Healthboxes()
{
    // The player's box reaches near the screen's right edge, with room for
    // the level and the HP numbers in its right half; the foe's holds its
    // level past the name.
    std::vector<u8> player = HealthboxTiles(64, 110, 29, HEALTHBOX_SINGLES_GFX_SIZE);
    std::vector<u8> opponent = HealthboxTiles(32, 92, 22, HEALTHBOX_SINGLES_GFX_SIZE);
    std::vector<u8> doubles = HealthboxTiles(32, 92, 22, HEALTHBOX_DOUBLES_GFX_SIZE);
    memcpy(gHealthboxSinglesPlayerGfx, player.data(), sizeof(gHealthboxSinglesPlayerGfx));
    memcpy(gHealthboxSinglesOpponentGfx, opponent.data(), sizeof(gHealthboxSinglesOpponentGfx));
    memcpy(gHealthboxSafariGfx, player.data(), sizeof(gHealthboxSafariGfx));
    memcpy(gHealthboxDoublesPlayerGfx, doubles.data(), sizeof(gHealthboxDoublesPlayerGfx));
    memcpy(gHealthboxDoublesOpponentGfx, doubles.data(), sizeof(gHealthboxDoublesOpponentGfx));
    // The empty bar: the bar's frame in colour 3.
    memset(gBlankHealthbarGfx, 0x33, sizeof(gBlankHealthbarGfx));
    const std::vector<u16> boxPal = Palette("000000 404040 F8F8E0 707070 000000 000000 000000 000000 000000 000000 "
                                            "000000 000000 000000 000000 000000 000000");
    memcpy(gBattleInterface_Healthbox_Pal, boxPal.data(), sizeof(gBattleInterface_Healthbox_Pal));
    // The bars: 1 black, 2 white, 3 grey; green, yellow and red fills.
    const std::vector<u16> barPal = Palette("000000 101010 F8F8F8 707070 48D070 309848 F8D040 C09820 F85838 B83820 "
                                            "50A0F8 3070C0 000000 000000 000000 000000");
    memcpy(gBattleInterface_Healthbar_Pal, barPal.data(), sizeof(gBattleInterface_Healthbar_Pal));

    // The interface elements: plain tiles of the bars' colours.
    for (u32 e = 0; e < BATTLE_INTERFACE_GFX_ELEMENTS; e++)
    {
        u8 colour = 3;
        if (e >= HEALTHBOX_GFX_HP_BAR_GREEN && e < HEALTHBOX_GFX_HP_BAR_GREEN + 9)
            colour = 4 + (e > HEALTHBOX_GFX_HP_BAR_GREEN ? 0 : 0);
        else if (e >= HEALTHBOX_GFX_EXP_BAR && e < HEALTHBOX_GFX_EXP_BAR + 9)
            colour = 10;
        else if (e >= HEALTHBOX_GFX_HP_BAR_YELLOW && e < HEALTHBOX_GFX_HP_BAR_YELLOW + 9)
            colour = 6;
        else if (e >= HEALTHBOX_GFX_HP_BAR_RED && e < HEALTHBOX_GFX_HP_BAR_RED + 9)
            colour = 8;
        u8 *tile = gBattleInterface_Gfx + e * BATTLE_INTERFACE_TILE_SIZE;
        memset(tile, 0x33, BATTLE_INTERFACE_TILE_SIZE);
        // The fills: rows 3-4 of the tile in the fill's colour, by eighths.
        u32 eighths = 0;
        for (u32 first : {(u32)HEALTHBOX_GFX_HP_BAR_GREEN, (u32)HEALTHBOX_GFX_EXP_BAR, (u32)HEALTHBOX_GFX_HP_BAR_YELLOW,
                          (u32)HEALTHBOX_GFX_HP_BAR_RED})
            if (e >= first && e < first + 9)
                eighths = e - first;
        for (u32 y = 3; y <= 4; y++)
            for (u32 x = 0; x < 8; x++)
            {
                u8 c = x < eighths ? colour : 3;
                u8 &b = tile[y * 4 + x / 2];
                b = (u8)((x & 1) ? (b & 0x0F) | c << 4 : (b & 0xF0) | c);
            }
    }

    // The status icons: per condition and battler three tiles, a band with
    // a light rim in the colour the healthbox sets for the battler's icon
    // (its palette's colour 12 + the battler).
    const u8 kIconFirsts[5][MAX_BATTLERS_COUNT] = {
        {21, 71, 86, 101}, {24, 74, 89, 104}, {27, 77, 92, 107}, {30, 80, 95, 110}, {33, 83, 98, 113}};
    for (const auto &firsts : kIconFirsts)
        for (u32 battler = 0; battler < MAX_BATTLERS_COUNT; battler++)
            for (u32 x = 0; x < 24; x++)
                for (u32 y = 0; y < 8; y++)
                {
                    const bool rim = y == 0 || y == 7 || x == 0 || x == 23;
                    const bool corner = (y == 0 || y == 7) && (x == 0 || x == 23);
                    const u8 c = corner ? 3 : rim ? 2
                                                  : (u8)(12 + battler);
                    u8 *tile = gBattleInterface_Gfx + (firsts[battler] + x / 8) * BATTLE_INTERFACE_TILE_SIZE;
                    u8 &b = tile[y * 4 + (x % 8) / 2];
                    b = (u8)((x & 1) ? (b & 0x0F) | c << 4 : (b & 0xF0) | c);
                }

    // The sprites: boxes 64 x 32, bars 32 x 8.
    memset(sOamData_Healthbox, 0, sizeof(sOamData_Healthbox));
    for (OamData &oam : sOamData_Healthbox)
    {
        oam.shape = 1;
        oam.size = 3;
        oam.priority = 1;
    }
    memset(sOamData_Healthbar, 0, sizeof(sOamData_Healthbar));
    sOamData_Healthbar[0].shape = 1;
    sOamData_Healthbar[0].size = 1;
    sOamData_Healthbar[0].priority = 1;
    const Subsprite bars[2 * HEALTHBAR_SUBSPRITES_PER_SIDE] = {
        {-16, 0, 1, 1, 0, 1},
        {16, 0, 1, 1, 4, 1},
        {0, 0, 0, 0, 0, 0},
        {-16, 0, 1, 1, 0, 1},
        {16, 0, 1, 1, 4, 1},
        {48, 0, 0, 0, 8, 1},
    };
    memcpy(sHealthBar_Subsprites, bars, sizeof(bars));

    // The HP numbers: digits 0-9 as 8 x 8 tiles (LZ77).
    static const char kDigits[] = R"(
.222....
2...2...
2..22...
2.2.2...
22..2...
2...2...
.222....
........
..2.....
.22.....
..2.....
..2.....
..2.....
..2.....
.222....
........
.222....
2...2...
....2...
...2....
..2.....
.2......
22222...
........
.222....
2...2...
....2...
..22....
....2...
2...2...
.222....
........
...2....
..22....
.2.2....
2..2....
22222...
...2....
...2....
........
22222...
2.......
2222....
....2...
....2...
2...2...
.222....
........
.222....
2.......
2222....
2...2...
2...2...
2...2...
.222....
........
22222...
....2...
...2....
..2.....
..2.....
..2.....
..2.....
........
.222....
2...2...
2...2...
.222....
2...2...
2...2...
.222....
........
.222....
2...2...
2...2...
.2222...
....2...
....2...
.222....
........
)";
    std::vector<u8> digits = Tiles(kDigits, 8, 80, 1);
    std::vector<u8> digitsLz = Lz(digits.data(), (u32)digits.size());
    memset(gInterfaceGfx_HPNumbers, 0, sizeof(gInterfaceGfx_HPNumbers));
    if (digitsLz.size() > sizeof(gInterfaceGfx_HPNumbers))
        PcFatal("devcart: the HP numbers overflow their object");
    memcpy(gInterfaceGfx_HPNumbers, digitsLz.data(), digitsLz.size());
}

// --- The level-up banner ---

// The banner that slides in at the top right when a creature off the field
// gains a level: a band of 96 x 24 pixels (the banner window's 12 x 3
// tiles) with a slanted left end under the creature's icon; the game prints
// the creature's name and new level on it in colours 1 and 2 (12-15 for the
// gender mark).
void LevelUpBanner()
{
    constexpr int kWidth = 96, kHeight = 24;
    std::string grid;
    for (int y = 0; y < kHeight; y++)
    {
        for (int x = 0; x < kWidth; x++)
        {
            const int left = (kHeight - 1 - y) / 2;   // the slant
            char c = '.';
            if (x >= left)
                c = y == 0 || y == kHeight - 1 || x <= left + 1 ? '4' : y == 1 ? '5' : '3';
            grid += c;
        }
        grid += '\n';
    }
    const std::vector<u8> tiles = Tiles(grid.c_str(), kWidth, kHeight, 1);
    if (tiles.size() > sizeof(sLevelUpBanner_Gfx))
        PcFatal("devcart: the level-up banner overflows its object");
    memset(sLevelUpBanner_Gfx, 0, sizeof(sLevelUpBanner_Gfx));
    memcpy(sLevelUpBanner_Gfx, tiles.data(), tiles.size());
    const std::vector<u16> pal = Palette("000000 F8F8F8 183830 287868 184838 50A890 000000 000000 000000 000000 "
                                         "000000 000000 A8D8F8 285080 F8B0B0 803838");
    memcpy(sLevelUpBanner_Pal, pal.data(), sizeof(sLevelUpBanner_Pal));
}

// --- Balls ---

const char kBallGrid[] = R"(
....1111........
..11333311......
.1333333331.....
.1333333331.....
1333311333311...
1111144111111...
1222211222221...
.1222222221.....
.1222222221.....
..11222211......
....1111........
................
................
................
................
................
)";

void Balls()
{
    std::vector<u8> ball = Tiles(kBallGrid, 16, 16, 1);
    std::vector<u8> ballLz = Lz(ball.data(), (u32)ball.size());
    const std::vector<u8> pal = PaletteBytes("000000 202020 F8F8F8 E03838 F8F8F8 000000 000000 000000 000000 000000 "
                                             "000000 000000 000000 000000 000000 000000");
    std::vector<u8> palLz = Lz(pal.data(), (u32)pal.size());
    memset(gBallGfx, 0, sizeof(gBallGfx));
    memset(gBallPal, 0, sizeof(gBallPal));
    for (u32 b = 0; b < CRITTERBALL_COUNT; b++)
    {
        if (ballLz.size() > BALL_GFX_WORDS * 4 || palLz.size() > BALL_PAL_WORDS * 4)
            PcFatal("devcart: a ball's graphics overflow their room");
        memcpy(gBallGfx + b * BALL_GFX_WORDS, ballLz.data(), ballLz.size());
        memcpy(gBallPal + b * BALL_PAL_WORDS, palLz.data(), palLz.size());
    }
    memset(gOpenCritterBallGfx, 0, sizeof(gOpenCritterBallGfx));
    if (ballLz.size() <= sizeof(gOpenCritterBallGfx))
        memcpy(gOpenCritterBallGfx, ballLz.data(), ballLz.size());
    memset(sBallOamData, 0, sizeof(sBallOamData));
    sBallOamData[0].shape = 0;
    sBallOamData[0].size = 1;
    sBallOamData[0].affineMode = 3;
    sBallOamData[0].priority = 2;

    // The ball's pictures: closed, opening and closing again (the open
    // picture lies from tile BALL_OPEN_TILE); the rest show it closed.
    memset(sBallAnimCmds, 0, sizeof(sBallAnimCmds));
    const AnimCmd pictures[BALL_ANIM_COUNT][2] = {
        {ANIM_FRAME(0, 1), ANIM_END},
        {ANIM_FRAME(BALL_OPEN_TILE, 1), ANIM_END},
        {ANIM_FRAME(0, 1), ANIM_END},
        {ANIM_FRAME(0, 1), ANIM_END},
        {ANIM_FRAME(0, 1), ANIM_END},
        {ANIM_FRAME(0, 1), ANIM_END},
        {ANIM_FRAME(0, 1), ANIM_END},
    };
    for (u32 n = 0; n < BALL_ANIM_COUNT; n++)
        memcpy(&sBallAnimCmds[n * BALL_ANIM_CMD_CAPACITY], pictures[n], sizeof(pictures[n]));
    // Its turns, each from the upright matrix: upright at full size; a
    // rocking turn right and left for the shakes (a turn a frame, repeated);
    // upright again between shakes; a slow spin.
    memset(sBallAffineAnimCmds, 0, sizeof(sBallAffineAnimCmds));
    const AffineAnimCmd turns[BALL_AFFINE_ANIM_COUNT][3] = {
        {AFFINE_ANIM_FRAME(256, 256, 0, 0), AFFINE_ANIM_END},
        {AFFINE_ANIM_FRAME(256, 256, 0, 0), AFFINE_ANIM_FRAME(0, 0, -3, 1), AFFINE_ANIM_JUMP(1)},
        {AFFINE_ANIM_FRAME(256, 256, 0, 0), AFFINE_ANIM_FRAME(0, 0, 3, 1), AFFINE_ANIM_JUMP(1)},
        {AFFINE_ANIM_FRAME(256, 256, 0, 0), AFFINE_ANIM_END},
        {AFFINE_ANIM_FRAME(256, 256, 0, 0), AFFINE_ANIM_FRAME(0, 0, 8, 1), AFFINE_ANIM_JUMP(1)},
    };
    for (u32 n = 0; n < BALL_AFFINE_ANIM_COUNT; n++)
        memcpy(&sBallAffineAnimCmds[n * BALL_ANIM_CMD_CAPACITY], turns[n], sizeof(turns[n]));
}

}   // namespace

void InstallPictures(int edition)
{
    (void)edition;
    CreaturePictures();
    TrainerPictures();
}

void InstallInterface()
{
    Screen();
    Healthboxes();
    LevelUpBanner();
    Balls();
}

}   // namespace devcart_battle
