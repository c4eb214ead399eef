// The sprite slots and the sprite attribute buffer: sprites from templates
// on screen in draw order, the full pool, the sort, the buffer limit,
// subsprites, callbacks, creation and destruction, and the affine matrices.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "system/main.h"
#include "gfx/palette.h"
#include "scene_harness.h"
#include "gfx/sprite.h"
#include "sprite_support.h"

namespace {

using orvane_test::FillTile;

#define SHEET_TAG 1
#define PALETTE_TAG 1

// Each test loads as many of these sixteen tiles as it needs. The fixture takes all of them under
// SHEET_TAG, which fills tiles 0 to 15, so the next allocation in a SpriteSlots test starts at
// tile 16. The bytes stay zero until FillTile draws into them.
alignas(4) u8 sSheet[16 * SPRITE_TILE_BYTES];
const u16 kColours[16] = {0, RGB(31, 0, 0)};

// One frame and then the end, so a single animation step is enough to set animEnded. The callback
// tests use that flag to tell whether a step ran on a slot.
const AnimCmd kStill[] = {ANIM_FRAME(0, 0), ANIM_END};
const AnimSeq kStillAnims[] = {kStill};

// Every field not named here is zero, including matrixNum and tileNum. A test that needs them sets
// them on the returned value or on the sprite itself.
OamData Oam(u8 shape, u8 size, u8 priority = 0, u8 affineMode = OAM_AFFINE_OFF)
{
    OamData oam{};
    oam.shape = shape;
    oam.size = size;
    oam.priority = priority;
    oam.affineMode = affineMode;
    return oam;
}

// Templates and their attributes live as long as the sprites made from them.
OamData sOams[8];
SpriteTemplate sTemplates[8];

// Fills entry i of both arrays and links them, so i must stay within 0 to 7. Using an index again
// rewrites the template that sprites already made from it still point to. The pointer is not
// const, so a test can swap anims or images before it creates the sprite.
SpriteTemplate *Template(int i, const OamData &oam, SpriteCallback callback = SpriteCallbackDummy,
                         u16 tileTag = SHEET_TAG, u16 paletteTag = PALETTE_TAG)
{
    sOams[i] = oam;
    sTemplates[i] = SpriteTemplate{tileTag, paletteTag, &sOams[i], kStillAnims, nullptr, gDummySpriteAffineAnimTable,
                                   callback};
    return &sTemplates[i];
}

// The off-screen entry, but for the fourth word the matrices write.
bool IsOffscreen(const OamData &e)
{
    return e.y == 160 && e.x == 304 && e.priority == 3 && e.affineMode == 0 && e.objMode == 0 && e.mosaic == 0 && e.bpp == 0 && e.shape == 0 && e.matrixNum == 0 && e.size == 0 && e.tileNum == 0 && e.paletteNum == 0;
}

class SpriteSlots : public testing::Test
{
protected:
    // The buffer is part of gMain, so its entries must be put off screen after the memset, which
    // would otherwise leave them all zero. Tests then start with empty slots, the sheet at tile 0
    // and the palette in slot 0, and several expected numbers count on both positions.
    void SetUp() override
    {
        orvane_test::ResetSpritesForTest();
        memset(&gMain, 0, sizeof(gMain));
        ResetOamRange(0, OAM_ENTRY_COUNT);
        SpriteSheet sheet = {sSheet, sizeof(sSheet), SHEET_TAG};
        LoadSpriteSheet(&sheet);
        SpritePalette palette = {kColours, PALETTE_TAG};
        LoadSpritePalette(&palette);
    }

    // An 8x8 sprite whose entry lands at (x, y), marked by its tile number.
    static u8 Place(const SpriteTemplate *t, int x, int y, u8 subpriority, u16 marker)
    {
        // The sprite is created at (0, 0) first because the offset from centre to corner is known
        // only once it exists. Subtracting it cancels what the build adds: an 8x8 sprite has -4,
        // so for an entry at x 10 the sprite's x becomes 14. The marker goes in last, over the
        // tile number that creation chose.
        u8 id = CreateSprite(t, 0, 0, subpriority);
        EXPECT_NE(id, SPRITE_NONE);
        Sprite *sprite = &gSprites[id];
        sprite->x = (s16)(x - sprite->centerToCornerVecX);
        sprite->y = (s16)(y - sprite->centerToCornerVecY);
        sprite->oam.tileNum = marker;
        return id;
    }

    // Only the first count entries are read, so a test that cares about what follows them has to
    // check that separately.
    static std::vector<int> Markers(int count)
    {
        std::vector<int> markers;
        for (int i = 0; i < count; i++)
            markers.push_back(gMain.oamBuffer[i].tileNum);
        return markers;
    }
};

// --- On screen ---

const u16 kSceneColours[5] = {RGB(31, 0, 0), RGB(0, 31, 0), RGB(0, 0, 31), RGB(31, 31, 0), RGB(31, 31, 31)};
u16 sScenePalettes[5][16];

struct ScenePlacement
{
    // Index into kSceneColours, which also picks the palette tag, 10 plus this value. It is not
    // the creation order: E is created fourth but uses palette 4.
    int palette;
    u8 priority;
    s16 x, y;
    u8 subpriority;
};

// Overlapping 16x16 sprites: C over B by subpriority, B over A by priority;
// D and E share their key, and D, lower on the screen, is drawn over E
// although E was created first.
const ScenePlacement kPlacements[] = {
    {0, 1, 40, 40, 0},     // A
    {1, 0, 48, 44, 5},     // B
    {2, 0, 56, 48, 2},     // C
    {4, 2, 100, 94, 0},    // E
    {3, 2, 100, 100, 0},   // D
};

// A 16x16 sprite covers four tiles, all filled with colour index 1, so entry 1 of its palette
// decides its colour. The tags 10 to 14 are loaded in order and land in palettes 0 to 4, which
// lets the test recognise each sprite in the buffer by its paletteNum.
void SetUpDrawOrder()
{
    for (int t = 0; t < 4; t++)
        FillTile(&sSheet[t * SPRITE_TILE_BYTES], 1);
    SpriteSheet sheet = {sSheet, 4 * SPRITE_TILE_BYTES, SHEET_TAG};
    LoadSpriteSheet(&sheet);
    for (int i = 0; i < 5; i++)
    {
        sScenePalettes[i][1] = kSceneColours[i];
        SpritePalette palette = {sScenePalettes[i], (u16)(10 + i)};
        LoadSpritePalette(&palette);
    }
    int n = 0;
    for (const ScenePlacement &p : kPlacements)
        CreateSprite(Template(n++, Oam(OAM_SQUARE, 1, p.priority), SpriteCallbackDummy, SHEET_TAG,
                              (u16)(10 + p.palette)),
                     p.x, p.y, p.subpriority);
}

TEST(SpritesOnScreen, TemplatesAppearAtTheirPositionsInDrawOrder)
{
    std::vector<orvane_test::SceneFrame> shown = orvane_test::RunSpriteScene(SetUpDrawOrder, 3);
    ASSERT_EQ(shown.size(), 3u);
    const orvane_test::SceneFrame &f = shown[2];
    auto colour = [](int palette) { return PcColorToPixel(kSceneColours[palette]); };
    // Positions are centres, so a 16x16 sprite at 40 covers 32 to 47. B covers x 40 to 55 and y 36
    // to 51, so (42, 38) lies in both A and B and must show B. The last two points are one pixel
    // left of A and one pixel right of C, where the backdrop shows.
    struct
    {
        int x, y;
        u32 pixel;
    } const expected[] = {
        {33, 33, colour(0)},     // A alone
        {42, 38, colour(1)},     // A under B
        {52, 46, colour(2)},     // B under C
        {62, 54, colour(2)},     // C alone
        {54, 37, colour(1)},     // B alone
        {100, 88, colour(4)},    // E alone
        {100, 96, colour(3)},    // E under D
        {100, 106, colour(3)},   // D alone
        {31, 40, PcColorToPixel(f.Color(0))},
        {64, 48, PcColorToPixel(f.Color(0))},
    };
    for (const auto &e : expected)
        EXPECT_EQ(f.Pixel(e.x, e.y), e.pixel) << e.x << "," << e.y;
    // The buffer holds them front to back: C, B, A, D, E (palettes 2, 1, 0, 3, 4).
    const u32 palettes[] = {2, 1, 0, 3, 4};
    for (int i = 0; i < 5; i++)
        EXPECT_EQ(gMain.oamBuffer[i].paletteNum, palettes[i]) << "entry " << i;
}

u8 sOverflowIds[4];
// Copies of the last slot from before and after the failed creations and the write to slot 64.
// Comparing them shows that none of this spills into the slot next to the end of the pool.
u8 sSlot63Before[sizeof(Sprite)], sSlot63After[sizeof(Sprite)];

void SetUpFullPool()
{
    FillTile(sSheet, 1);
    SpriteSheet sheet = {sSheet, SPRITE_TILE_BYTES, SHEET_TAG};
    LoadSpriteSheet(&sheet);
    SpritePalette palette = {kColours, PALETTE_TAG};
    LoadSpritePalette(&palette);
    const SpriteTemplate *t = Template(0, Oam(OAM_SQUARE, 0));
    // Sixteen columns and four rows, 14 pixels apart, leave 6 empty pixels between the 8x8
    // sprites. The last row is centred on y 50, so (200, 140), used for the overflow attempts
    // below, is clear of the whole grid.
    for (int i = 0; i < MAX_SPRITES; i++)
        CreateSprite(t, (s16)(8 + (i % 16) * 14), (s16)(8 + (i / 16) * 14), 0);
    memcpy(sSlot63Before, &gSprites[63], sizeof(Sprite));
    sOverflowIds[0] = CreateSprite(t, 200, 140, 0);
    sOverflowIds[1] = CreateSpriteAtEnd(t, 200, 140, 0);
    sOverflowIds[2] = CreateSpriteAndAnimate(t, 200, 140, 0);
    sOverflowIds[3] = CreateInvisibleSprite(SpriteCallbackDummy);
    // A screen that goes on with the id it was given writes slot 64.
    Sprite *absorbed = &gSprites[sOverflowIds[0]];
    // gSprites has one slot more than MAX_SPRITES, and SPRITE_NONE is its index, so this write
    // stays inside the array. The slot is in use and has a position on screen, yet the test
    // expects nothing to be drawn there.
    absorbed->inUse = TRUE;
    absorbed->x = 200;
    absorbed->y = 140;
    memcpy(sSlot63After, &gSprites[63], sizeof(Sprite));
}

TEST(SpritesOnScreen, SixtyFourSpritesFillThePoolAndTheNextAnswersNone)
{
    std::vector<orvane_test::SceneFrame> shown = orvane_test::RunSpriteScene(SetUpFullPool, 3);
    ASSERT_EQ(shown.size(), 3u);
    for (u8 id : sOverflowIds)
        EXPECT_EQ(id, SPRITE_NONE);
    EXPECT_EQ(memcmp(sSlot63Before, sSlot63After, sizeof(Sprite)), 0);
    const orvane_test::SceneFrame &f = shown[2];
    const u32 red = PcColorToPixel(kColours[1]);
    for (int i = 0; i < MAX_SPRITES; i++)
    {
        // The same grid as in the set-up. A sprite centred on x covers x - 4 to x + 3, so the
        // first two checks hit opposite corners. Pixel x + 5 lies in the gap, since the next
        // sprite starts at x + 10.
        int x = 8 + (i % 16) * 14, y = 8 + (i / 16) * 14;
        EXPECT_EQ(f.Pixel(x - 4, y - 4), red) << "sprite " << i;
        EXPECT_EQ(f.Pixel(x + 3, y + 3), red) << "sprite " << i;
        EXPECT_EQ(f.Pixel(x + 5, y), PcColorToPixel(f.Color(0))) << "sprite " << i;
    }
    // Slot 64 is never drawn.
    EXPECT_EQ(f.Pixel(200, 140), PcColorToPixel(f.Color(0)));
}

// --- Draw order ---

struct SortPlacement
{
    u8 priority;
    u8 subpriority;
    // The top line of the buffer entry, not the sprite's centre. Place converts it, which matters
    // for the double-size box, whose corner lies much further from its centre.
    int entryY;
    bool tallDoubleBox;   // a double-size affine 64x64 sprite
};

struct SortCase
{
    const char *name;
    std::vector<SortPlacement> sprites;
    std::vector<int> order;   // front to back, by index into sprites
};

class DrawOrder : public SpriteSlots, public testing::WithParamInterface<SortCase>
{
};

TEST_P(DrawOrder, BuffersHoldSpritesFrontToBack)
{
    const SortCase &c = GetParam();
    for (size_t i = 0; i < c.sprites.size(); i++)
    {
        const SortPlacement &p = c.sprites[i];
        OamData oam = p.tallDoubleBox ? Oam(OAM_SQUARE, 3, p.priority, OAM_AFFINE_DOUBLE) : Oam(OAM_SQUARE, 0, p.priority);
        // The marker is the index into the case's sprites, so the tile numbers read back from the
        // buffer can be compared with c.order directly.
        Place(Template((int)i, oam), 50, p.entryY, p.subpriority, (u16)i);
    }
    BuildOamBuffer();
    EXPECT_EQ(Markers((int)c.order.size()), c.order);
}

const SortCase kSortCases[] = {
    {"AtEqualKeysTheLowerSpriteIsInFront", {{0, 0, 40, false}, {0, 0, 100, false}}, {1, 0}},
    {"EntriesFromLine160SortAboveTheScreen", {{0, 0, 200, false}, {0, 0, 10, false}}, {1, 0}},
    {"PriorityComesBeforeSubpriority", {{1, 0, 50, false}, {0, 200, 50, false}}, {1, 0}},
    {"LowerSubpriorityIsInFront", {{0, 9, 50, false}, {0, 3, 50, false}, {0, 6, 50, false}}, {1, 2, 0}},
    {"EqualEverythingKeepsTheSlotOrder", {{0, 0, 50, false}, {0, 0, 50, false}, {0, 0, 50, false}}, {0, 1, 2}},
    {"ADoubleSizeTallBoxLowOnScreenSortsAbove", {{0, 0, 140, true}, {0, 0, 0, false}}, {1, 0}},
    {"APlainSpriteLowOnScreenDoesNot", {{0, 0, 140, false}, {0, 0, 0, false}}, {0, 1}},
};

// GoogleTest uses the returned string as part of the test's name, so each case name must be unique
// and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(SpriteSlots, DrawOrder, testing::ValuesIn(kSortCases),
                         [](const testing::TestParamInfo<SortCase> &info) { return std::string(info.param.name); });

TEST_F(SpriteSlots, TiesKeepThePreviousFramesOrder)
{
    const SpriteTemplate *t = Template(0, Oam(OAM_SQUARE, 0));
    u8 a = Place(t, 50, 50, 0, 1);
    u8 b = Place(t, 50, 60, 0, 2);
    BuildOamBuffer();
    EXPECT_EQ(Markers(2), (std::vector<int>{2, 1}));
    // Both sprites now have the same key. Sorting from the slot order would put a in front, but
    // the sort starts from the order the last build left in gSpriteOrder and does not swap equals,
    // so b stays ahead. This keeps overlapping sprites from changing places when their keys become
    // equal.
    gSprites[b].y = gSprites[a].y;
    BuildOamBuffer();
    EXPECT_EQ(Markers(2), (std::vector<int>{2, 1}));
    EXPECT_EQ(gSpriteOrder[0], b);
    // A reset starts from the slot order again.
    ResetAllSprites();
    for (u8 i = 0; i < MAX_SPRITES; i++)
        EXPECT_EQ(gSpriteOrder[i], i);
}

// --- The buffer and its limit ---

TEST_F(SpriteSlots, TenVisibleSpritesLeaveTheirLimitsRestOffScreen)
{
    const SpriteTemplate *t = Template(0, Oam(OAM_SQUARE, 0, 1));
    for (int i = 0; i < 10; i++)
        Place(t, 10 * i, 20, 0, (u16)(i + 1));
    // This sprite is in slot 10, right after the visible ones. If it took an entry, entry 10 would
    // hold tile 99 instead of being off screen.
    u8 hidden = Place(t, 5, 5, 0, 99);
    gSprites[hidden].invisible = TRUE;
    for (int i = 10; i < 64; i++)
        gMain.oamBuffer[i].tileNum = 5;   // rewritten
    for (int i = 64; i < 128; i++)
        gMain.oamBuffer[i].tileNum = 7;   // another user's
    BuildOamBuffer();
    for (int i = 0; i < 10; i++)
    {
        EXPECT_EQ(gMain.oamBuffer[i].tileNum, i + 1);
        EXPECT_EQ(gMain.oamBuffer[i].x, 10u * i);
        EXPECT_EQ(gMain.oamBuffer[i].y, 20u);
        EXPECT_EQ(gMain.oamBuffer[i].priority, 1);
    }
    for (int i = 10; i < 64; i++)
        EXPECT_TRUE(IsOffscreen(gMain.oamBuffer[i])) << "entry " << i;
    for (int i = 64; i < 128; i++)
        EXPECT_EQ(gMain.oamBuffer[i].tileNum, 7) << "entry " << i;

    // With a lower limit the entries above it are left to their owner.
    gOamLimit = 4;
    BuildOamBuffer();
    EXPECT_EQ(gMain.oamBuffer[3].tileNum, 4);
    EXPECT_EQ(gMain.oamBuffer[4].tileNum, 5);
}

// Positions are relative to the sprite's centre, so (-4, -4) puts the first piece exactly where an
// 8x8 sprite's own entry would go, and the second sits 8 pixels to its right. The tile offsets 0
// and 1 make the pieces appear as the marker and the marker plus one.
const Subsprite kTwoPieces[] = {
    {-4, -4, OAM_SQUARE, 0, 0, 0},
    {4, -4, OAM_SQUARE, 0, 1, 0},
};
const Subsprite kThreePieces[] = {
    {-4, -4, OAM_SQUARE, 0, 0, 0},
    {4, -4, OAM_SQUARE, 0, 1, 0},
    {12, -4, OAM_SQUARE, 0, 2, 0},
};
const SubspriteTable kTwoPieceTables[] = {{2, kTwoPieces}};
const SubspriteTable kThreePieceTables[] = {{3, kThreePieces}};

TEST_F(SpriteSlots, PiecesPastTheLimitAreDroppedAndEntriesAboveItKeptButForTheMatrices)
{
    const SpriteTemplate *t = Template(0, Oam(OAM_SQUARE, 0));
    // Forty sprites of two pieces ask for 80 entries where 64 are allowed. The rising subpriority
    // fixes their order, and markers 4 apart keep the pieces of different sprites distinct: entry
    // 5 is the second piece of sprite 2, 100 + 8 + 1 = 109.
    for (int i = 0; i < 40; i++)
        SetSubspriteTables(&gSprites[Place(t, 4 * i, 30, (u8)i, (u16)(100 + 4 * i))], kTwoPieceTables);
    OamData marker = Oam(OAM_WIDE, 2, 2);
    marker.x = 123;
    marker.y = 45;
    marker.tileNum = 77;
    // Differs from every value a matrix writes in this test, so a fourth word that was not
    // overwritten would show up.
    marker.affineParam = 0x5555;
    for (int i = 64; i < 128; i++)
        gMain.oamBuffer[i] = marker;
    // The four values of matrix n go into the fourth words of entries 4n to 4n + 3, so matrix 20
    // lands in entries 80 to 83. These lie above the sprite limit, which does not hold back the
    // matrices.
    SetOamMatrix(20, 1, 2, 3, 4);
    BuildOamBuffer();
    // The first 32 sprites by subpriority, two pieces each.
    for (int i = 0; i < 64; i++)
        EXPECT_EQ(gMain.oamBuffer[i].tileNum, 100 + 4 * (i / 2) + i % 2) << "entry " << i;
    for (int i = 64; i < 128; i++)
    {
        OamData e = gMain.oamBuffer[i];
        u16 param = e.affineParam;
        // Putting the marker's own word back lets memcmp compare the rest of the entry, which must
        // be untouched. The word itself is checked on its own: 1 to 4 for matrix 20, and the
        // identity's 0x100, 0, 0, 0x100 for the others.
        e.affineParam = marker.affineParam;
        EXPECT_EQ(memcmp(&e, &marker, sizeof(OamData)), 0) << "entry " << i;
        int n = i / 4;
        u16 want = n == 20 ? (u16)(1 + i % 4) : (i % 4 == 0 || i % 4 == 3) ? 0x100
                                                                           : 0;
        EXPECT_EQ(param, want) << "entry " << i;
    }
}

TEST_F(SpriteSlots, ASpriteWhosePiecesStartOnTheLastEntryPlacesOne)
{
    const SpriteTemplate *t = Template(0, Oam(OAM_SQUARE, 0));
    SetSubspriteTables(&gSprites[Place(t, 0, 0, 0, 500)], kTwoPieceTables);
    // The first sprite's two pieces take entries 0 and 1, and these 61 take 2 to 62. The
    // three-piece sprite then starts on entry 63, where just its first piece fits. The last sprite
    // finds no entry left, and entry 64 must keep its 9.
    for (int i = 0; i < 61; i++)
        Place(t, 2 * i, 10, 1, (u16)(i + 1));
    SetSubspriteTables(&gSprites[Place(t, 100, 100, 100, 600)], kThreePieceTables);
    Place(t, 50, 50, 200, 700);
    gMain.oamBuffer[64].tileNum = 9;
    BuildOamBuffer();
    EXPECT_EQ(gMain.oamBuffer[0].tileNum, 500);
    EXPECT_EQ(gMain.oamBuffer[1].tileNum, 501);
    EXPECT_EQ(gMain.oamBuffer[62].tileNum, 61);
    EXPECT_EQ(gMain.oamBuffer[63].tileNum, 600);
    EXPECT_EQ(gMain.oamBuffer[64].tileNum, 9);
}

struct PieceEntry
{
    u32 x, y, shape, size, tileNum, priority;
};

struct SubspriteCase
{
    const char *name;
    s16 centerX, centerY;
    u8 flips;   // OAM_MATRIX_HFLIP, OAM_MATRIX_VFLIP
    u8 mode;
    std::vector<Subsprite> pieces;
    std::vector<PieceEntry> entries;
};

class Subsprites : public SpriteSlots, public testing::WithParamInterface<SubspriteCase>
{
};

// An 8x8 sprite of priority 1 on tile 40, centred on (centerX, centerY).
TEST_P(Subsprites, PiecesArePlacedAroundTheCentre)
{
    const SubspriteCase &c = GetParam();
    static std::vector<Subsprite> pieces;
    static SubspriteTable tables[1];
    pieces = c.pieces;
    // The table takes its pointer after the assignment above, since assigning to the vector may
    // move its storage and leave an earlier pointer dangling.
    tables[0] = SubspriteTable{(u8)pieces.size(), pieces.data()};
    u8 id = CreateSprite(Template(0, Oam(OAM_SQUARE, 0, 1)), c.centerX, c.centerY, 0);
    Sprite *sprite = &gSprites[id];
    sprite->oam.tileNum = 40;
    // Without affine mode, matrixNum carries the flip bits instead of a matrix number. Every
    // piece's entry is expected to hold the same bits.
    sprite->oam.matrixNum = c.flips;
    SetSubspriteTables(sprite, tables);
    sprite->subspriteMode = c.mode;
    BuildOamBuffer();
    for (size_t i = 0; i < c.entries.size(); i++)
    {
        const OamData &e = gMain.oamBuffer[i];
        const PieceEntry &want = c.entries[i];
        EXPECT_EQ(e.x, want.x) << "piece " << i;
        EXPECT_EQ(e.y, want.y) << "piece " << i;
        EXPECT_EQ(e.shape, want.shape) << "piece " << i;
        EXPECT_EQ(e.size, want.size) << "piece " << i;
        EXPECT_EQ(e.tileNum, want.tileNum) << "piece " << i;
        EXPECT_EQ(e.priority, want.priority) << "piece " << i;
        EXPECT_EQ(e.matrixNum, c.flips) << "piece " << i;
    }
    // The entry after the last piece must be empty, which shows that the pieces replace the
    // sprite's own entry rather than adding to it.
    EXPECT_TRUE(IsOffscreen(gMain.oamBuffer[c.entries.size()]));
}

// A flip mirrors the offset and then subtracts the piece's size. With the centre at x 100, a 16
// wide piece at offset 0 lands at 100 - 0 - 16 = 84, and an 8 wide piece at 2 lands at 90.
// Vertically, a 32 high piece at 4 lands at 60 - 4 - 32 = 24. In the last case 2 - 8 = -6 becomes
// 506 in the nine bits of x and 250 in the eight bits of y, and tile 40 + 1023 becomes 39 in ten
// bits.
const SubspriteCase kSubspriteCases[] = {
    {"PiecesTakeTheirShapeTilesAndPriority",
     100,
     60,
     0,
     SUBSPRITES_ON,
     {{-8, -8, OAM_SQUARE, 0, 0, 2}, {0, -8, OAM_WIDE, 0, 1, 3}},
     {{92, 52, OAM_SQUARE, 0, 40, 2}, {100, 52, OAM_WIDE, 0, 41, 3}}},
    {"AHorizontalFlipMirrorsAPieceByItsWidth",
     100,
     60,
     OAM_MATRIX_HFLIP,
     SUBSPRITES_ON,
     {{0, 0, OAM_WIDE, 0, 0, 0}, {2, 0, OAM_TALL, 0, 0, 0}},
     {{84, 60, OAM_WIDE, 0, 40, 0}, {90, 60, OAM_TALL, 0, 40, 0}}},
    {"AVerticalFlipMirrorsAPieceByItsHeight",
     100,
     60,
     OAM_MATRIX_VFLIP,
     SUBSPRITES_ON,
     {{0, 0, OAM_WIDE, 0, 0, 0}, {0, 4, OAM_TALL, 1, 0, 0}},
     {{100, 52, OAM_WIDE, 0, 40, 0}, {100, 24, OAM_TALL, 1, 40, 0}}},
    {"IgnoringPiecePrioritiesKeepsTheSprites",
     100,
     60,
     0,
     SUBSPRITES_IGNORE_PRIORITY,
     {{0, 0, OAM_SQUARE, 1, 3, 3}},
     {{100, 60, OAM_SQUARE, 1, 43, 1}}},
    {"PiecesWrapAtTheEdgesOfTheEntryFields",
     2,
     2,
     0,
     SUBSPRITES_ON,
     {{-8, -8, OAM_SQUARE, 0, 1023, 0}},
     {{506, 250, OAM_SQUARE, 0, 39, 0}}},
};

INSTANTIATE_TEST_SUITE_P(SpriteSlots, Subsprites, testing::ValuesIn(kSubspriteCases),
                         [](const testing::TestParamInfo<SubspriteCase> &info) { return std::string(info.param.name); });

TEST_F(SpriteSlots, SubspriteTablesWithoutPiecesOrOutOfRange)
{
    static const SubspriteTable tables[] = {{2, nullptr}, {0, kTwoPieces}, {2, kTwoPieces}};
    const SpriteTemplate *t = Template(0, Oam(OAM_SQUARE, 0));
    u8 none = Place(t, 10, 10, 0, 1);     // null pieces: its own entry
    u8 empty = Place(t, 20, 10, 1, 2);    // no pieces: nothing
    u8 beyond = Place(t, 30, 10, 2, 3);   // table 5 of 3: its own entry
    u8 off = Place(t, 40, 10, 3, 4);      // mode off: its own entry
    SetSubspriteTables(&gSprites[none], tables);
    SetSubspriteTables(&gSprites[empty], tables);
    gSprites[empty].subspriteTableNum = 1;
    SetSubspriteTables(&gSprites[beyond], tables);
    gSprites[beyond].subspriteTableNum = 5;
    SetSubspriteTables(&gSprites[off], tables);
    gSprites[off].subspriteTableNum = 2;
    gSprites[off].subspriteMode = SUBSPRITES_OFF;
    BuildOamBuffer();
    // The subpriorities 0 to 3 fix the order. The sprite whose table has no pieces leaves no gap:
    // the next sprite's entry follows the first one's directly.
    EXPECT_EQ(Markers(3), (std::vector<int>{1, 3, 4}));
    EXPECT_TRUE(IsOffscreen(gMain.oamBuffer[3]));
}

TEST_F(SpriteSlots, ScreenCoordinatesAddTheOffsetsAndWrap)
{
    const SpriteTemplate *t = Template(0, Oam(OAM_SQUARE, 1));
    u8 id = CreateSprite(t, 20, 30, 0);
    Sprite *sprite = &gSprites[id];
    EXPECT_EQ(sprite->centerToCornerVecX, -8);
    EXPECT_EQ(sprite->centerToCornerVecY, -8);
    sprite->x2 = 3;
    sprite->y2 = -4;
    gSpriteCoordOffsetX = -20;
    gSpriteCoordOffsetY = 100;
    BuildOamBuffer();
    // Position plus second offset plus corner offset: 20 + 3 - 8 = 15 and 30 - 4 - 8 = 18. The
    // global offsets are already set but must have no effect until coordOffsetEnabled is set.
    // After that, x is -5, which the nine-bit field holds as 507.
    EXPECT_EQ(gMain.oamBuffer[0].x, 15u);
    EXPECT_EQ(gMain.oamBuffer[0].y, 18u);
    sprite->coordOffsetEnabled = TRUE;
    BuildOamBuffer();
    EXPECT_EQ(gMain.oamBuffer[0].x, (u32)((15 - 20) & 0x1FF));
    EXPECT_EQ(gMain.oamBuffer[0].y, (u32)((18 + 100) & 0xFF));
    sprite->coordOffsetEnabled = FALSE;
    sprite->y = 300;
    BuildOamBuffer();
    EXPECT_EQ(gMain.oamBuffer[0].y, (u32)((300 - 4 - 8) & 0xFF));
}

TEST_F(SpriteSlots, LoadOamCopiesTheBufferUnlessDisabled)
{
    // A pattern that the buffer does not hold at this point, so a copy made despite the flag would
    // change the first and last bytes checked below.
    memset(gPcOam, 0xAB, sizeof(gPcOam));
    gMain.oamLoadDisabled = TRUE;
    LoadOam();
    EXPECT_EQ(gPcOam[0], 0xAB);
    EXPECT_EQ(gPcOam[PC_OAM_SIZE - 1], 0xAB);
    gMain.oamLoadDisabled = FALSE;
    Place(Template(0, Oam(OAM_SQUARE, 0)), 10, 20, 0, 3);
    BuildOamBuffer();
    EXPECT_FALSE(gMain.oamLoadDisabled);   // restored
    LoadOam();
    EXPECT_EQ(memcmp(gPcOam, gMain.oamBuffer, PC_OAM_SIZE), 0);
}

// --- Callbacks ---

int sCallbackRuns;

// Destroys the sprite while AnimateSprites or CreateSpriteAndAnimate is still working on it. Both
// must look at the slot again after the callback, before they step its animation.
void DestroyItself(Sprite *sprite)
{
    sCallbackRuns++;
    DestroySprite(sprite);
}

void CountRuns(Sprite *sprite)
{
    (void)sprite;
    sCallbackRuns++;
}

TEST_F(SpriteSlots, ASpriteThatDestroysItselfIsNotAnimatedAndItsSlotIsFree)
{
    sCallbackRuns = 0;
    u8 id = CreateSprite(Template(0, Oam(OAM_SQUARE, 0), DestroyItself), 10, 10, 0);
    AnimateSprites();
    EXPECT_EQ(sCallbackRuns, 1);
    EXPECT_FALSE(gSprites[id].inUse);
    // A step on the free slot would have ended its animation.
    EXPECT_FALSE(gSprites[id].animEnded);
    EXPECT_EQ(gSprites[id].template_, &gDummySpriteTemplate);
    AnimateSprites();
    EXPECT_EQ(sCallbackRuns, 1);
    // The lowest free slot is used first, so getting the same id back shows that the slot really
    // was released.
    EXPECT_EQ(CreateSprite(Template(1, Oam(OAM_SQUARE, 0)), 10, 10, 0), id);
}

TEST_F(SpriteSlots, AnInvisibleSpritesCallbackRunsButItTakesNoEntry)
{
    sCallbackRuns = 0;
    u8 id = CreateInvisibleSprite(CountRuns);
    ASSERT_EQ(id, 0);
    EXPECT_TRUE(gSprites[id].invisible);
    EXPECT_EQ(gSprites[id].template_, &gDummySpriteTemplate);
    EXPECT_EQ(gSprites[id].x, 0);
    EXPECT_EQ(gSprites[id].subpriority, 31);
    for (int n = 0; n < 3; n++)
    {
        AnimateSprites();
        BuildOamBuffer();
    }
    EXPECT_EQ(sCallbackRuns, 3);
    EXPECT_TRUE(IsOffscreen(gMain.oamBuffer[0]));
}

TEST_F(SpriteSlots, CreateAndAnimateRunsTheFirstFrameAtOnce)
{
    sCallbackRuns = 0;
    u8 id = CreateSpriteAndAnimate(Template(0, Oam(OAM_SQUARE, 0), CountRuns), 10, 10, 0);
    EXPECT_EQ(sCallbackRuns, 1);
    // The callback count alone would not show that the animation ran too; this flag is cleared by
    // its first step.
    EXPECT_FALSE(gSprites[id].animBeginning);
    // A callback that destroys the sprite leaves no step to run.
    u8 gone = CreateSpriteAndAnimate(Template(1, Oam(OAM_SQUARE, 0), DestroyItself), 10, 10, 0);
    EXPECT_EQ(gone, 1);
    EXPECT_FALSE(gSprites[gone].inUse);
    EXPECT_FALSE(gSprites[gone].animEnded);
}

TEST_F(SpriteSlots, TheResetStatesAnimationDataIsReadWithinItsOneCommand)
{
    // As the library ships before its data is restored: a frame command.
    sDummyAnim[0].word = 0;
    u8 id = CreateInvisibleSprite(CountRuns);
    for (int n = 0; n < 4; n++)
        AnimateSprites();
    EXPECT_TRUE(gSprites[id].animEnded);
    EXPECT_EQ(gSprites[id].animCmdIndex, 0);
    // Puts the shared data back for later tests. The checks above are EXPECT and not ASSERT, so
    // this line is reached even when one of them fails.
    orvane_test::FillSpriteGameData();
}

// --- Creation and destruction ---

TEST_F(SpriteSlots, SlotsAreTakenFromEitherEndAndOnlyInsideThePool)
{
    const SpriteTemplate *t = Template(0, Oam(OAM_SQUARE, 0));
    EXPECT_EQ(CreateSprite(t, 1, 1, 0), 0);
    EXPECT_EQ(CreateSpriteAtEnd(t, 1, 1, 0), 63);
    EXPECT_EQ(CreateSpriteAtEnd(t, 1, 1, 0), 62);
    EXPECT_EQ(CreateSprite(t, 1, 1, 0), 1);
    EXPECT_EQ(CreateSpriteAt(64, t, 1, 1, 0), SPRITE_NONE);
    EXPECT_EQ(CreateSpriteAt(200, t, 1, 1, 0), SPRITE_NONE);
    // Slot 64 exists in the array, so a missing range check would build a sprite there without any
    // crash. Its x of 304 is the reset state's.
    EXPECT_FALSE(gSprites[64].inUse);
    EXPECT_EQ(gSprites[64].x, 304);
    // A slot in use is built again.
    EXPECT_EQ(CreateSpriteAt(0, t, 9, 9, 7), 0);
    EXPECT_EQ(gSprites[0].x, 9);
    EXPECT_EQ(gSprites[0].subpriority, 7);
    EXPECT_EQ(CreateSprite(nullptr, 1, 1, 0), SPRITE_NONE);
}

const AnimCmd kStartsOnTwo[] = {ANIM_FRAME(2, 0), ANIM_END};
const AnimSeq kStartsOnTwoAnims[] = {kStartsOnTwo};

TEST_F(SpriteSlots, SheetSpritesStartOnTheirFirstImageAndMissingTagsStillCreate)
{
    SpriteSheet second = {sSheet, 4 * SPRITE_TILE_BYTES, 5};
    ASSERT_EQ(LoadSpriteSheet(&second), 16);
    SpriteTemplate *t = Template(0, Oam(OAM_SQUARE, 0), SpriteCallbackDummy, 5, PALETTE_TAG);
    t->anims = kStartsOnTwoAnims;
    u8 id = CreateSprite(t, 0, 0, 0);
    EXPECT_TRUE(gSprites[id].usingSheet);
    EXPECT_EQ(gSprites[id].sheetTileStart, 16);
    // The sheet's start plus the first frame's image: 16 + 2 = 18.
    EXPECT_EQ(gSprites[id].oam.tileNum, 18);
    EXPECT_EQ(gSprites[id].oam.paletteNum, 0);

    SpriteTemplate *missing = Template(1, Oam(OAM_SQUARE, 0), SpriteCallbackDummy, 77, 78);
    missing->anims = kStartsOnTwoAnims;
    id = CreateSprite(missing, 0, 0, 0);
    ASSERT_NE(id, SPRITE_NONE);
    EXPECT_EQ(gSprites[id].sheetTileStart, SPRITE_TAG_NONE);
    // A missing tile tag leaves the start at 0xFFFF, and the first image is still added: 0xFFFF +
    // 2 = 0x10001, of which the ten-bit field keeps 1. The palette lookup gives 0xFF for a missing
    // tag, and four bits of that are 15.
    EXPECT_EQ(gSprites[id].oam.tileNum, (0xFFFF + 2) & 0x3FF);
    EXPECT_EQ(gSprites[id].oam.paletteNum, 15);

    // No attributes in the template: the reset state's.
    SpriteTemplate bare = *t;
    bare.oam = nullptr;
    id = CreateSprite(&bare, 0, 0, 0);
    ASSERT_NE(id, SPRITE_NONE);
    EXPECT_EQ(gSprites[id].oam.shape, gDummyOamData[0].shape);
}

alignas(4) u8 sOwnImage[2 * SPRITE_TILE_BYTES];
const SpriteFrameImage kOwnImages[] = {{sOwnImage, sizeof(sOwnImage)}};
// One byte short of a tile, so the number of whole tiles rounds down to zero.
const SpriteFrameImage kTinyImages[] = {{sOwnImage, SPRITE_TILE_BYTES - 1}};

TEST_F(SpriteSlots, SpritesWithTilesOfTheirOwnAllocateAndFreeThem)
{
    SpriteTemplate *t = Template(0, Oam(OAM_SQUARE, 1), SpriteCallbackDummy, SPRITE_TAG_NONE, SPRITE_TAG_NONE);
    t->images = kOwnImages;
    u8 id = CreateSprite(t, 0, 0, 0);
    ASSERT_NE(id, SPRITE_NONE);
    EXPECT_FALSE(gSprites[id].usingSheet);
    // The number of tiles comes from the image's size, not the sprite's shape: this 16x16 sprite
    // has an image of two tiles and takes 16 and 17. Operation 2 of SpriteTileAllocBitmapOp reads
    // a tile's bit without changing it, non-zero meaning taken.
    EXPECT_EQ(gSprites[id].oam.tileNum, 16);   // after the sheet
    EXPECT_NE(SpriteTileAllocBitmapOp(17, 2), 0);
    DestroySprite(&gSprites[id]);
    EXPECT_EQ(SpriteTileAllocBitmapOp(16, 2), 0);
    EXPECT_EQ(SpriteTileAllocBitmapOp(17, 2), 0);
    EXPECT_NE(SpriteTileAllocBitmapOp(15, 2), 0);   // the sheet's
    DestroySprite(&gSprites[id]);                   // a free slot: nothing
    DestroySprite(nullptr);
    EXPECT_NE(SpriteTileAllocBitmapOp(15, 2), 0);

    // No run of free tiles: the slot is given back.
    gReservedSpriteTileCount = 1023;
    id = CreateSprite(t, 0, 0, 0);
    EXPECT_EQ(id, SPRITE_NONE);
    EXPECT_FALSE(gSprites[0].inUse);
    EXPECT_EQ(gSprites[0].template_, &gDummySpriteTemplate);

    // Images of no whole tile hold nothing to copy into: refused, and no
    // tile is freed on the way.
    gReservedSpriteTileCount = 0;
    t->images = kTinyImages;
    EXPECT_EQ(CreateSprite(t, 0, 0, 0), SPRITE_NONE);
    t->images = nullptr;
    EXPECT_EQ(CreateSprite(t, 0, 0, 0), SPRITE_NONE);
    EXPECT_NE(SpriteTileAllocBitmapOp(0, 2), 0);
}

TEST_F(SpriteSlots, AffineSpritesTakeAMatrixOrAreMadeFlat)
{
    OamData oam = Oam(OAM_SQUARE, 1, 0, OAM_AFFINE_DOUBLE);
    oam.matrixNum = 7;
    const SpriteTemplate *t = Template(0, oam);
    u8 first = CreateSprite(t, 0, 0, 0);
    EXPECT_EQ(gSprites[first].oam.matrixNum, 0u);
    // Double size draws a 16x16 sprite in a 32x32 box, so the corner is 16 pixels from the centre
    // instead of 8.
    EXPECT_EQ(gSprites[first].centerToCornerVecX, -16);
    EXPECT_EQ(gSprites[first].centerToCornerVecY, -16);
    EXPECT_EQ(gOamMatrixAllocBitmap, 1u);
    while (AllocOamMatrix() != OAM_MATRIX_NONE)
    {
    }
    // No matrix left: the sprite is drawn flat, with a flat sprite's
    // offsets, rather than through the template's matrix 7 it does not own.
    u8 second = CreateSprite(t, 0, 0, 0);
    EXPECT_EQ(gSprites[second].oam.affineMode, OAM_AFFINE_OFF);
    EXPECT_EQ(gSprites[second].oam.matrixNum, 0u);
    EXPECT_EQ(gSprites[second].centerToCornerVecX, -8);
    EXPECT_EQ(gSprites[second].centerToCornerVecY, -8);
}

TEST_F(SpriteSlots, DestroyingWithResourcesFreesTagsAndMatrix)
{
    OamData oam = Oam(OAM_SQUARE, 0, 0, OAM_AFFINE_NORMAL);
    u8 id = CreateSprite(Template(0, oam), 0, 0, 0);
    // Read before the destruction, which resets the slot along with its attributes.
    u8 matrixNum = gSprites[id].oam.matrixNum;
    SetOamMatrix(matrixNum, 1, 2, 3, 4);
    DestroySpriteAndFreeResources(&gSprites[id]);
    EXPECT_FALSE(gSprites[id].inUse);
    EXPECT_EQ(IndexOfSpriteTileTag(SHEET_TAG), 0xFF);
    EXPECT_EQ(SpriteTileAllocBitmapOp(0, 2), 0);
    EXPECT_EQ(IndexOfSpritePaletteTag(PALETTE_TAG), 0xFF);
    EXPECT_EQ(gOamMatrixAllocBitmap, 0u);
    EXPECT_EQ(gOamMatrices[matrixNum].a, 0x100);
    EXPECT_EQ(gOamMatrices[matrixNum].b, 0);

    // A free slot holds the reset template, tile tag 0: another sprite's
    // sheet under tag 0 stays.
    SpriteSheet zero = {sSheet, 2 * SPRITE_TILE_BYTES, 0};
    u16 start = LoadSpriteSheet(&zero);
    DestroySpriteAndFreeResources(&gSprites[id]);
    DestroySpriteAndFreeResources(&gSprites[SPRITE_NONE]);
    DestroySpriteAndFreeResources(nullptr);
    EXPECT_EQ(GetSpriteTileStartByTag(0), start);
}

TEST_F(SpriteSlots, ResetSpriteDataStartsEverythingButThePaletteTagsAfresh)
{
    const SpriteTemplate *t = Template(0, Oam(OAM_SQUARE, 0, 0, OAM_AFFINE_NORMAL));
    Place(t, 5, 5, 0, 1);
    BuildOamBuffer();
    RequestSpriteCopy(sSheet, SPRITE_TILES, 32);
    // From here every piece of state is moved off its default, so that each check after the reset
    // can fail. Entry 100 lies above this limit of 10 and must still be cleared, since the reset
    // covers the whole buffer.
    gOamLimit = 10;
    gReservedSpriteTileCount = 100;
    gSpriteCoordOffsetX = 3;
    gAffineAnimsDisabled = TRUE;
    SetOamMatrix(0, 9, 9, 9, 9);
    gMain.oamBuffer[100].tileNum = 5;

    ResetSpriteData();
    for (int i = 0; i < OAM_ENTRY_COUNT; i++)
        EXPECT_TRUE(IsOffscreen(gMain.oamBuffer[i])) << "entry " << i;
    // The bound is inclusive so that the extra slot at MAX_SPRITES is checked as well.
    for (u8 i = 0; i <= MAX_SPRITES; i++)
    {
        EXPECT_FALSE(gSprites[i].inUse);
        EXPECT_EQ(gSprites[i].subpriority, 0xFF);
        EXPECT_EQ(gSprites[i].y, 160);
    }
    EXPECT_EQ(gSpriteCopyRequestCount, 0);
    EXPECT_FALSE(gShouldProcessSpriteCopyRequests);
    EXPECT_EQ(gOamMatrixAllocBitmap, 0u);
    EXPECT_EQ(gOamMatrices[0].a, 0x100);
    EXPECT_EQ(gOamMatrices[0].b, 0);
    EXPECT_FALSE(gAffineAnimsDisabled);
    EXPECT_EQ(IndexOfSpriteTileTag(SHEET_TAG), 0xFF);
    EXPECT_EQ(SpriteTileAllocBitmapOp(0, 2), 0);
    EXPECT_EQ(gOamLimit, 64);
    EXPECT_EQ(gReservedSpriteTileCount, 0);
    EXPECT_EQ(gSpriteCoordOffsetX, 0);
    EXPECT_EQ(IndexOfSpritePaletteTag(PALETTE_TAG), 0);
}

TEST_F(SpriteSlots, SlotsAreCopiedOutAndInWithoutTheResetSlot)
{
    const SpriteTemplate *t = Template(0, Oam(OAM_SQUARE, 0));
    Place(t, 5, 6, 3, 1);
    Place(t, 7, 8, 4, 2);
    // Room for the 64 pool slots and no more, so a copy that included the extra slot would overrun
    // it. Changing that slot's x before copying back shows that it is not written either.
    static u8 saved[MAX_SPRITES * sizeof(Sprite)];
    CopyFromSprites(saved);
    ResetAllSprites();
    gSprites[SPRITE_NONE].x = 1234;
    CopyToSprites(saved);
    EXPECT_TRUE(gSprites[0].inUse);
    EXPECT_EQ(gSprites[1].subpriority, 4);
    EXPECT_EQ(gSprites[1].oam.tileNum, 2);
    EXPECT_FALSE(gSprites[2].inUse);
    EXPECT_EQ(gSprites[SPRITE_NONE].x, 1234);
}

// --- Matrices ---

TEST_F(SpriteSlots, MatricesAreAllocatedLowestFirstAndFreedToIdentity)
{
    for (u8 i = 0; i < OAM_MATRIX_COUNT; i++)
        EXPECT_EQ(AllocOamMatrix(), i);
    EXPECT_EQ(AllocOamMatrix(), OAM_MATRIX_NONE);
    SetOamMatrix(3, 5, 6, 7, 8);
    FreeOamMatrix(3);
    EXPECT_EQ(gOamMatrices[3].a, 0x100);
    EXPECT_EQ(gOamMatrices[3].c, 0);
    EXPECT_EQ(gOamMatrices[3].d, 0x100);
    EXPECT_EQ(AllocOamMatrix(), 3);
    SetOamMatrix(4, 5, 6, 7, 8);
    ResetOamMatrices();
    EXPECT_EQ(gOamMatrices[4].b, 0);
    // Resetting the matrices restores their values but leaves them allocated: all 32 bits are
    // still set.
    EXPECT_EQ(gOamMatrixAllocBitmap, 0xFFFFFFFFu);
    // Numbers outside the 32 are ignored.
    FreeOamMatrix(32);
    SetOamMatrix(40, 1, 1, 1, 1);
    SetOamMatrixRotationScaling(0xFF, 0x100, 0x100, 0);
    OamMatrix m = {1, 2, 3, 4};
    CopyOamMatrix(32, &m);
    EXPECT_EQ(gOamMatrixAllocBitmap, 0xFFFFFFFFu);
    CopyOamMatrix(31, &m);
    EXPECT_EQ(gOamMatrices[31].d, 4);
}

TEST_F(SpriteSlots, MatricesFromScaleAndRotationReachTheFourthWords)
{
    SetOamMatrixRotationScaling(2, 0x200, 0x80, 0);         // twice as wide, half as high
    SetOamMatrixRotationScaling(5, 0x100, 0x100, 0x4000);   // a quarter turn
    SetOamMatrixRotationScaling(6, 0, 0x100, 0);
    // The matrix maps screen pixels back to the image, so it holds the inverse of the scale: 0x100
    // * 0x100 / 0x200 = 0x80 for double width and 0x200 for half height. A full turn is 0x10000,
    // so 0x4000 has cosine 0 and sine 1. A scale of zero gives 0 instead of a division by zero.
    EXPECT_EQ(gOamMatrices[2].a, 0x80);
    EXPECT_EQ(gOamMatrices[2].d, 0x200);
    EXPECT_EQ(gOamMatrices[5].a, 0);
    EXPECT_EQ(gOamMatrices[5].b, -0x100);
    EXPECT_EQ(gOamMatrices[5].c, 0x100);
    EXPECT_EQ(gOamMatrices[5].d, 0);
    EXPECT_EQ(gOamMatrices[6].a, 0);
    BuildOamBuffer();
    // Matrix 2 starts at entry 8, with a in 8 and d in 11. Matrix 5 starts at entry 20, so b and c
    // are in 21 and 22, the negative one read back as unsigned.
    EXPECT_EQ(gMain.oamBuffer[8].affineParam, 0x80);
    EXPECT_EQ(gMain.oamBuffer[11].affineParam, 0x200);
    EXPECT_EQ(gMain.oamBuffer[21].affineParam, (u16)-0x100);
    EXPECT_EQ(gMain.oamBuffer[22].affineParam, 0x100);
}

}   // namespace

// A template store answers the kept template for a tag pair it holds and
// replaces the oldest when a new pair comes and every slot is taken.
TEST(SpriteTemplateStoreTest, KeepsOnePerTagPairAndReplacesTheOldest)
{
    static OamData oam;
    static SpriteTemplate slots[2];
    // The slots are static, so a repeated run in the same process would otherwise begin with the
    // templates kept by the previous one.
    memset(slots, 0, sizeof(slots));
    SpriteTemplateStore store = {slots, 2, 0};
    // The template passed in is a temporary that ends with the call, so the store has to keep a
    // copy for the returned pointer to stay usable. Each tag gets its own palette tag, 100 higher,
    // which makes the pairs distinct.
    auto keep = [&](u16 tag) {
        return KeepSpriteTemplate(&store, {tag, (u16)(tag + 100), &oam, nullptr, SpriteFrameImageTable(), nullptr,
                                           SpriteCallbackDummy});
    };
    const SpriteTemplate *a = keep(1);
    const SpriteTemplate *b = keep(2);
    EXPECT_NE(a, b);
    EXPECT_EQ(keep(1), a);
    EXPECT_EQ(keep(2), b);
    EXPECT_EQ(a->paletteTag, 101);
    const SpriteTemplate *c = keep(3);   // both taken: the oldest (tag 1's) goes
    // The replacement happens in place, so anyone still holding a now sees the template for tag 3.
    // The other slot is left alone, as the last check shows.
    EXPECT_EQ(c, a);
    EXPECT_EQ(c->tileTag, 3);
    EXPECT_EQ(keep(2), b);
}
