// The markings menu: editing by keys, the framed window built from the
// player's frame style, its sprites and their layout, freeing; and the two
// combination sprites.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "gfx/palette.h"
#include "party/critter_markings.h"
#include "sprite_support.h"
#include "storage_support.h"

namespace {

using namespace storage_world;

// The widget's record, as the storage screen keeps it.
CritterMarkingsMenu sMarkMenu;

constexpr u16 kTileTag = 13;
constexpr u16 kPaletteTag = 56014;

class CritterMarkingsTest : public orvane_test::StorageTest
{
protected:
    void SetUp() override
    {
        StorageTest::SetUp();
        gSaveBlock2Ptr = &gSaveBlock2;
        FreeAllSpritePalettes();
        orvane_test::FillSpriteGameData();
        memset(&sMarkMenu, 0, sizeof(sMarkMenu));
        sMarkMenu.baseTileTag = kTileTag;
        sMarkMenu.basePaletteTag = kPaletteTag;
        InitCritterMarkingsMenu(&sMarkMenu);
        // Tile i of the menu's sheet, and image n of the combinations, are
        // filled with their own number.
        for (u32 i = 0; i < MARKINGS_MENU_GFX_SIZE; i++)
            gCritterMarkingsMenu_Gfx[i] = (u8)(i / 32);
        for (u32 i = 0; i < sizeof(sCritterMarkings_Gfx); i++)
            sCritterMarkings_Gfx[i] = (u8)(0x80 + i / MARKING_COMBO_IMAGE_SIZE);
        for (u16 i = 0; i < 16; i++)
        {
            gCritterMarkingsMenu_Pal[i] = (u16)(0x300 + i);
            sCritterMarkings_Pal[i] = (u16)(0x400 + i);
        }
    }

    static bool8 Press(u16 key)
    {
        gMain.newKeys = key;
        bool8 open = HandleCritterMarkingsMenuInput();
        gMain.newKeys = 0;
        return open;
    }

    static const u8 *ObjTiles(u16 tileStart) { return SPRITE_TILES + tileStart * 32u; }

    // Takes sprite slots until only free are left.
    static void FillSpriteSlots(int free)
    {
        static const SpriteTemplate kFiller = {0x7777, SPRITE_TAG_NONE, nullptr, nullptr,
                                               nullptr, nullptr, SpriteCallbackDummy};
        while (SpritesInUse() < MAX_SPRITES - free)
            ASSERT_LT(CreateSprite(&kFiller, 0, 0, 0), MAX_SPRITES);
    }

    static int SpritesInUse()
    {
        int n = 0;
        for (int i = 0; i < MAX_SPRITES; i++)
            n += gSprites[i].inUse;
        return n;
    }
};

struct EditCase
{
    const char *name;
    u8 opening;
    std::vector<u16> keys;   // the last one closes the menu
    u8 result;
};

const EditCase kEdits[] = {
    {"ToggleThenBKeepsTheByte", 0x0A, {A_BUTTON, DPAD_DOWN, A_BUTTON, B_BUTTON}, 0x0A},
    {"ToggleThenCancelKeepsTheByte", 0x0A, {A_BUTTON, DPAD_UP, A_BUTTON}, 0x0A},
    {"OkWithAllOffGivesZero",
     0x05,
     {A_BUTTON, DPAD_DOWN, DPAD_DOWN, A_BUTTON, DPAD_DOWN, DPAD_DOWN, A_BUTTON},
     0x00},
    {"OkWithAllOnGivesFifteen",
     0x00,
     {A_BUTTON, DPAD_DOWN, A_BUTTON, DPAD_DOWN, A_BUTTON, DPAD_DOWN, A_BUTTON, DPAD_DOWN, A_BUTTON},
     0x0F},
    {"OkDropsTheHighBits", 0xF6, {DPAD_DOWN, DPAD_DOWN, DPAD_DOWN, DPAD_DOWN, A_BUTTON}, 0x06},
    {"UpFromTheFirstSymbolIsCancel", 0x03, {DPAD_UP, A_BUTTON}, 0x03},
    {"DownFromCancelIsTheFirstSymbol", 0x00, {DPAD_UP, DPAD_DOWN, A_BUTTON, DPAD_UP, DPAD_UP, A_BUTTON}, 0x01},
};

class CritterMarkingsEdit : public CritterMarkingsTest, public testing::WithParamInterface<EditCase>
{
};

TEST_P(CritterMarkingsEdit, KeysEditACopyThatOnlyOkHandsBack)
{
    const EditCase &c = GetParam();
    BufferCritterMarkingsMenuTiles();
    OpenCritterMarkingsMenu(c.opening, 176, 16);
    EXPECT_EQ(sMarkMenu.cursorPos, 0);
    for (u8 i = 0; i < NUM_CRITTER_MARKINGS; i++)
        EXPECT_EQ(sMarkMenu.markingsArray[i], (c.opening >> i) & 1) << i;
    for (size_t k = 0; k < c.keys.size(); k++)
    {
        bool last = k + 1 == c.keys.size();
        EXPECT_EQ(Press(c.keys[k]), !last) << k;
        if (!last)
        {
            EXPECT_EQ(sMarkMenu.markings, c.opening) << k;
        }
    }
    EXPECT_EQ(sMarkMenu.markings, c.result);
    FreeCritterMarkingsMenu();
}

INSTANTIATE_TEST_SUITE_P(Party, CritterMarkingsEdit, testing::ValuesIn(kEdits),
                         [](const testing::TestParamInfo<EditCase> &info) { return info.param.name; });

// Keys other than the four keep the menu open and change nothing.
TEST_F(CritterMarkingsTest, OtherKeysKeepTheMenuOpen)
{
    OpenCritterMarkingsMenu(0x02, 176, 16);
    for (u16 key : {0, DPAD_LEFT, DPAD_RIGHT, START_BUTTON, SELECT_BUTTON, L_BUTTON})
        EXPECT_TRUE(Press(key)) << key;
    EXPECT_EQ(sMarkMenu.cursorPos, 0);
    EXPECT_EQ(sMarkMenu.markings, 0x02);
    FreeCritterMarkingsMenu();
}

// The window is built from the player's frame style: rows 0 and 13 from
// the top and bottom tiles, rows 1-12 from the middle ones, the last two
// rows transparent.
TEST_F(CritterMarkingsTest, TheWindowIsBuiltFromThePlayersFrameStyle)
{
    for (u8 style : {0, 3})
    {
        gSaveBlock2.optionsWindowFrameType = style;
        memset(sMarkMenu.windowSpriteTiles, 0xEE, sizeof(sMarkMenu.windowSpriteTiles));
        BufferCritterMarkingsMenuTiles();
        EXPECT_EQ(sMarkMenu.tileLoadState, 14);
        EXPECT_EQ(sMarkMenu.framePalette, orvane_test::TestFrameStyles().palettes[style]);
        for (int row = 0; row < 16; row++)
            for (int col = 0; col < 8; col++)
            {
                const u8 *tile = &sMarkMenu.windowSpriteTiles[(row * 8 + col) * 32];
                if (row >= 14)
                {
                    EXPECT_EQ(tile[0], 0) << row;
                    EXPECT_EQ(tile[31], 0) << row;
                    continue;
                }
                int first = row == 0 ? 0 : row == 13 ? 6
                                                     : 3;
                int frameTile = first + (col == 0 ? 0 : col == 7 ? 2
                                                                 : 1);
                EXPECT_EQ(tile[0], PIXEL_FILL(frameTile)) << row << "," << col;
                EXPECT_EQ(tile[31], orvane_test::MARK_STYLE_0 + style) << row << "," << col;
            }
    }
}

// A frame style whose addresses name nothing gives a bare window and a
// palette of its own.
TEST_F(CritterMarkingsTest, AFrameStyleNamingNothingGivesABareWindow)
{
    gSaveBlock2.optionsWindowFrameType = 2;
    gUserFrames[2] = {0x01000000, 0};
    BufferCritterMarkingsMenuTiles();
    EXPECT_EQ(sMarkMenu.tileLoadState, 14);
    EXPECT_EQ(sMarkMenu.frameTiles, nullptr);
    ASSERT_NE(sMarkMenu.framePalette, nullptr);
    for (u8 b : sMarkMenu.windowSpriteTiles)
        ASSERT_EQ(b, 0);
    OpenCritterMarkingsMenu(0, 176, 16);
    EXPECT_NE(sMarkMenu.windowSprites[0], nullptr);
    FreeCritterMarkingsMenu();
}

// Opened at (176, 16): the layout of every sprite, the symbols' looks and
// the cursor following the record, then freeing takes every sprite and tag.
TEST_F(CritterMarkingsTest, SpritesFollowTheLayoutAndTheRecord)
{
    BufferCritterMarkingsMenuTiles();
    int before = SpritesInUse();
    OpenCritterMarkingsMenu(0x09, 176, 16);
    AnimateSprites();
    u16 windowTiles = GetSpriteTileStartByTag(kTileTag);
    u16 menuTiles = GetSpriteTileStartByTag(kTileTag + 1);
    ASSERT_NE(windowTiles, SPRITE_TAG_NONE);
    ASSERT_NE(menuTiles, SPRITE_TAG_NONE);
    EXPECT_EQ(memcmp(ObjTiles(windowTiles), sMarkMenu.windowSpriteTiles, MARKINGS_WINDOW_TILES_SIZE), 0);
    EXPECT_EQ(ObjTiles(menuTiles)[24 * 32], 24);
    u8 framePal = IndexOfSpritePaletteTag(kPaletteTag);
    u8 menuPal = IndexOfSpritePaletteTag(kPaletteTag + 1);
    ASSERT_NE(framePal, 0xFF);
    ASSERT_NE(menuPal, 0xFF);
    EXPECT_EQ(gPlttBufferUnfaded[OBJ_PLTT_OFFSET + menuPal * 16 + 1], 0x301);
    EXPECT_EQ(gPlttBufferUnfaded[OBJ_PLTT_OFFSET + framePal * 16 + 1], sMarkMenu.framePalette[1]);

    for (u8 i = 0; i < 2; i++)
    {
        Sprite *w = sMarkMenu.windowSprites[i];
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->x, 208);
        EXPECT_EQ(w->y, 48 + 64 * i);
        EXPECT_EQ(w->oam.tileNum, windowTiles + 64 * i);
        EXPECT_EQ(w->subpriority, 1);
    }
    for (u8 i = 0; i < 4; i++)
    {
        Sprite *m = sMarkMenu.markingSprites[i];
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->x, 208);
        EXPECT_EQ(m->y, 32 + 16 * i);
        EXPECT_EQ(m->oam.tileNum, menuTiles + 2 * i + ((0x09 >> i) & 1)) << (int)i;
    }
    Sprite *text = sMarkMenu.textSprite;
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->x, 208);
    EXPECT_EQ(text->y, 96);
    EXPECT_EQ(text->oam.size, 2);
    EXPECT_EQ(text->oam.shape, 0);
    EXPECT_EQ(text->centerToCornerVecX, -16);
    EXPECT_EQ(text->centerToCornerVecY, -8);
    EXPECT_EQ(text->oam.tileNum, menuTiles + 9);
    Sprite *cursor = sMarkMenu.cursorSprite;
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(cursor->x, 188);
    EXPECT_EQ(cursor->y, 32);
    EXPECT_EQ(cursor->oam.tileNum, menuTiles + 8);

    // Symbol 1 on, the cursor on cancel: one frame of the sprites shows it.
    Press(A_BUTTON);   // circle off
    Press(DPAD_DOWN);
    Press(A_BUTTON);   // square on
    Press(DPAD_UP);
    Press(DPAD_UP);   // cancel
    AnimateSprites();
    EXPECT_EQ(sMarkMenu.markingSprites[0]->animNum, 0);
    EXPECT_EQ(sMarkMenu.markingSprites[1]->animNum, 3);
    EXPECT_EQ(sMarkMenu.markingSprites[3]->animNum, 7);
    EXPECT_EQ(cursor->y, 112);
    EXPECT_EQ(sMarkMenu.markings, 0x09);

    FreeCritterMarkingsMenu();
    EXPECT_EQ(SpritesInUse(), before);
    EXPECT_EQ(GetSpriteTileStartByTag(kTileTag), SPRITE_TAG_NONE);
    EXPECT_EQ(GetSpriteTileStartByTag(kTileTag + 1), SPRITE_TAG_NONE);
    EXPECT_EQ(IndexOfSpritePaletteTag(kPaletteTag), 0xFF);
    EXPECT_EQ(IndexOfSpritePaletteTag(kPaletteTag + 1), 0xFF);
}

// With room for only three sprites the creation stops at the missing
// symbol; the menu still edits, and freeing takes exactly what was made.
TEST_F(CritterMarkingsTest, WithoutSpriteSlotsTheMenuStillEdits)
{
    BufferCritterMarkingsMenuTiles();
    // A full opening first, so the record holds pointers from it.
    OpenCritterMarkingsMenu(0, 176, 16);
    FreeCritterMarkingsMenu();
    FillSpriteSlots(3);
    OpenCritterMarkingsMenu(0x04, 176, 16);
    EXPECT_NE(sMarkMenu.windowSprites[1], nullptr);
    EXPECT_NE(sMarkMenu.markingSprites[0], nullptr);
    EXPECT_EQ(sMarkMenu.markingSprites[1], nullptr);
    EXPECT_EQ(sMarkMenu.markingSprites[3], nullptr);
    EXPECT_EQ(sMarkMenu.cursorSprite, nullptr);
    EXPECT_EQ(sMarkMenu.textSprite, nullptr);
    EXPECT_TRUE(Press(A_BUTTON));
    for (int i = 0; i < 4; i++)
        Press(DPAD_DOWN);
    EXPECT_FALSE(Press(A_BUTTON));
    EXPECT_EQ(sMarkMenu.markings, 0x05);
    AnimateSprites();
    FreeCritterMarkingsMenu();
    EXPECT_EQ(SpritesInUse(), MAX_SPRITES - 3);
}

// The all-combinations sprite holds the sixteen images and shows image n
// with animation n.
TEST_F(CritterMarkingsTest, TheAllCombinationsSpriteShowsEachWithItsAnimation)
{
    Sprite *sprite = CreateCritterMarkingAllCombosSprite(140, 140, nullptr);
    ASSERT_NE(sprite, nullptr);
    u16 tiles = GetSpriteTileStartByTag(140);
    ASSERT_NE(tiles, SPRITE_TAG_NONE);
    EXPECT_EQ(sprite->x, 0);
    EXPECT_EQ(sprite->y, 0);
    EXPECT_EQ(sprite->subpriority, 0);
    u8 pal = IndexOfSpritePaletteTag(140);
    ASSERT_NE(pal, 0xFF);
    EXPECT_EQ(gPlttBufferUnfaded[OBJ_PLTT_OFFSET + pal * 16 + 2], 0x402);   // the default palette
    for (u8 n = 0; n < MARKING_COMBO_COUNT; n++)
    {
        StartSpriteAnim(sprite, n);
        AnimateSprites();
        EXPECT_EQ(ObjTiles(sprite->oam.tileNum)[0], 0x80 + n) << (int)n;
        EXPECT_EQ(ObjTiles(sprite->oam.tileNum)[127], 0x80 + n) << (int)n;
    }
    DestroySpriteAndFreeResources(sprite);
    EXPECT_EQ(GetSpriteTileStartByTag(140), SPRITE_TAG_NONE);
}

// The one-image sprite starts with the all-off image and its own palette;
// a markings byte picks the image copied by its low four bits.
TEST_F(CritterMarkingsTest, TheOneImageSpriteTakesTheImageOfTheLowFourBits)
{
    static const u16 kPalette[16] = {0x7000, 0x7001, 0x7002};
    Sprite *sprite = CreateCritterMarkingComboSprite(16, 56008, kPalette);
    ASSERT_NE(sprite, nullptr);
    u16 tiles = GetSpriteTileStartByTag(16);
    EXPECT_EQ(ObjTiles(tiles)[0], 0x80);
    EXPECT_EQ(ObjTiles(tiles)[127], 0x80);
    u8 pal = IndexOfSpritePaletteTag(56008);
    EXPECT_EQ(gPlttBufferUnfaded[OBJ_PLTT_OFFSET + pal * 16 + 2], 0x7002);
    u8 *dest = SPRITE_TILES + tiles * 32u;
    for (u8 markings : {0x05, 0xF3, 0x10})
    {
        ClearDma3Requests();
        UpdateCritterMarkingTiles(markings, dest);
        const DmaRequest *r = orvane_test::QueuedCopyFrom(&sCritterMarkings_Gfx[(markings & 15) * 128]);
        ASSERT_NE(r, nullptr) << (int)markings;
        EXPECT_EQ(r->dest, dest);
        EXPECT_EQ(r->size, 128);
        EXPECT_EQ(orvane_test::QueuedRequests(), 1);
    }
    ClearDma3Requests();
    DestroySpriteAndFreeResources(sprite);
}

// Without a free sprite slot both constructors answer null.
TEST_F(CritterMarkingsTest, CombinationSpritesWithoutASlotAreNull)
{
    FillSpriteSlots(0);
    EXPECT_EQ(CreateCritterMarkingAllCombosSprite(140, 140, nullptr), nullptr);
    EXPECT_EQ(CreateCritterMarkingComboSprite(16, 56008, nullptr), nullptr);
}

}   // namespace
