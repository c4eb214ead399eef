// Creature menu icons: image choice with letter forms, the second form and
// species past the list, frame copies and their bounds, the animation
// commands, and the palette loaders.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "party/critter_icons.h"
#include "party_support.h"
#include "pc_addr.h"
#include "system/heap.h"

// An object of its own: reads through an address into it end at its end.
PC_ASSET_DATA(u8, gIconTestObject, CRITTER_ICON_IMAGE_BYTES);

namespace {

using party_world::Code;
using party_world::kIconImage;
constexpr u32 kImage = kIconImage;

class CritterIconsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitHeap(gHeap, HEAP_SIZE);
        ResetSpriteData();
        FreeAllSpritePalettes();
        party_world::InstallIcons();
    }

    // The frame's end and the vertical blank: copy requests are carried out.
    static void VBlank()
    {
        BuildOamBuffer();
        ProcessSpriteCopyRequests();
    }
    static u8 FirstByte(const u8 *image) { return image[0]; }
    static const u8 *Tiles(u8 spriteId) { return SPRITE_TILES + gSprites[spriteId].oam.tileNum * SPRITE_TILE_BYTES; }
};

// A personality whose letter is n: the low two bits of each byte make it.
u32 PersonalityOfLetter(u8 letter)
{
    return (u32)(letter & 3) | (u32)((letter >> 2) & 3) << 8 | (u32)((letter >> 4) & 3) << 16 |
           (u32)((letter >> 6) & 3) << 24;
}

TEST_F(CritterIconsTest, ImageChoice)
{
    struct Case
    {
        u16 species;
        u32 personality;
        u32 extra;
        u8 first;
    } cases[] = {
        {0, 0, 0, Code(0, 0)},
        {25, 7, 0, Code(25, 0)},
        {201, 0, 0, 0xC1},                                  // personality 0: the first letter
        {201, PersonalityOfLetter(0) | 4 << 24, 0, 0xC1},   // letter 0 by the bytes' low bits
        {201, PersonalityOfLetter(1), 0, Code(413, 0)},
        {201, PersonalityOfLetter(27), 0, Code(439, 0)},
        {201, PersonalityOfLetter(28 + 3), 0, Code(415, 0)},   // modulo 28
        {410, 0, 0, 0xA0},
        {410, 0, 1, 0xB0},
        {410, 0, 2, 0xA0},
        {412, 0, 0, Code(412, 0)},
        {413, 0, 0, 0xD1},
        {500, 0, 1, 0xD1},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.species << " personality " << c.personality << " extra " << c.extra);
        EXPECT_EQ(FirstByte(GetCritterIconPtr(c.species, c.personality, c.extra)), c.first);
    }
    EXPECT_EQ(GetIconSpecies(201, PersonalityOfLetter(5)), 417);
    EXPECT_EQ(GetIconSpecies(201, 0), 201);
    EXPECT_EQ(GetIconSpecies(413, 0), 0);
    EXPECT_EQ(GetIconSpecies(410, 0), 410);
    EXPECT_EQ(GetGlyphetLetterByPersonality(0), 0);
}

TEST_F(CritterIconsTest, AddressesNamingNothingReadAsTheQuestionMarkAndNullAsBlank)
{
    gCritterIconTable[7] = 0;
    gCritterIconTable[8] = 0xFFFFFFF0;   // names no place: past any image
    const u8 *blank = GetCritterIconPtr(7, 0, 0);
    EXPECT_EQ(std::vector<u8>(blank, blank + CRITTER_ICON_BYTES), std::vector<u8>(CRITTER_ICON_BYTES, 0));
    EXPECT_EQ(FirstByte(GetCritterIconPtr(8, 0, 0)), 0xD1);
    EXPECT_EQ(FirstByte(GetCritterIconTiles(8, 0)), 0xD1);
}

TEST_F(CritterIconsTest, FramesLandNextVerticalBlankAndFollowTheCommands)
{
    LoadCritterIconPalettes();
    u8 id = CreateCritterIcon(25, SpriteCB_CritterIcon, 40, 40, 0, 0, 0);
    ASSERT_LT(id, MAX_SPRITES);
    EXPECT_EQ(gSprites[id].oam.paletteNum, IndexOfSpritePaletteTag(CRITTER_ICON_PALETTE_TAG + 25 % 6));
    EXPECT_TRUE(gSprites[id].animPaused);
    memset((void *)Tiles(id), 0, CRITTER_ICON_BYTES);
    EXPECT_EQ(Tiles(id)[0], 0);   // not before the vertical blank
    VBlank();
    EXPECT_EQ(Tiles(id)[CRITTER_ICON_BYTES - 1], Code(25, 0));

    // Frame 0 waits 3 frames, then frame 1 lands, 2 frames later the loop.
    std::vector<u8> results;
    for (int frame = 0; frame < 8; frame++)
    {
        results.push_back(UpdateCritterIconFrame(&gSprites[id]));
        VBlank();
        if (frame == 3)
        {
            EXPECT_EQ(Tiles(id)[0], Code(25, 1));
        }
    }
    EXPECT_EQ(results, (std::vector<u8>{0, 0, 0, 2, 0, 0, 0, 1}));   // the loop command itself answers 0

    SetPartyHPBarSprite(&gSprites[id], 1);
    EXPECT_EQ(UpdateCritterIconFrame(&gSprites[id]), 1);
    EXPECT_EQ(UpdateCritterIconFrame(&gSprites[id]), 0);   // its duration
    EXPECT_EQ(UpdateCritterIconFrame(&gSprites[id]), 0);   // then held
    EXPECT_EQ(gSprites[id].animCmdIndex, 1);
    EXPECT_TRUE(gSprites[id].animPaused);

    u16 tiles = gSprites[id].oam.tileNum;
    DestroyCritterIcon(&gSprites[id]);
    EXPECT_FALSE(gSprites[id].inUse);
    EXPECT_EQ(AllocSpriteTiles(CRITTER_ICON_BYTES / SPRITE_TILE_BYTES), tiles);   // its tiles are free again
}

TEST_F(CritterIconsTest, AFrameReadsNoFartherThanThePlaceOfItsImage)
{
    std::vector<u8> bytes(kImage, 0x66);
    memcpy(gIconTestObject, bytes.data(), bytes.size());
    // An image with less than a frame of room is no image.
    gCritterIconTable[30] = PcAddrOf(gIconTestObject) + CRITTER_ICON_BYTES + 1;
    EXPECT_EQ(FirstByte(GetCritterIconPtr(30, 0, 0)), 0xD1);
    // One frame of room: frame 1 lies past the object and copies nothing.
    gCritterIconTable[31] = PcAddrOf(gIconTestObject) + CRITTER_ICON_BYTES;
    u8 id = CreateCritterIcon(31, SpriteCB_CritterIcon, 0, 0, 0, 0, 0);
    ASSERT_LT(id, MAX_SPRITES);
    u8 *tiles = const_cast<u8 *>(Tiles(id));
    VBlank();
    EXPECT_EQ(tiles[CRITTER_ICON_BYTES - 1], 0x66);
    memset(tiles, 0x11, CRITTER_ICON_BYTES);
    for (int i = 0; i < 4; i++)
        UpdateCritterIconFrame(&gSprites[id]);   // frame 1: past the object
    VBlank();
    EXPECT_EQ(tiles[0], 0x11);
}

TEST_F(CritterIconsTest, ShapeThreeCopiesNothing)
{
    sCritterIconOamData[0].shape = 3;
    u8 id = CreateCritterIcon(25, SpriteCB_CritterIcon, 0, 0, 0, 0, 0);
    if (id < MAX_SPRITES)
    {
        EXPECT_EQ(gSpriteCopyRequestCount, 0);
        DestroyCritterIcon(&gSprites[id]);
    }
}

TEST_F(CritterIconsTest, Palettes)
{
    gCritterIconPaletteIndices[9] = 40;   // past the six palettes
    EXPECT_EQ(GetValidCritterIconPalIndex(9), 0);
    EXPECT_EQ(GetValidCritterIconPalIndex(413), 0);
    EXPECT_EQ(GetValidCritterIconPalIndex(5), 5);
    EXPECT_EQ(GetCritterIconPaletteIndexFromSpecies(600), 0);
    EXPECT_EQ(GetValidCritterIconPalettePtr(4)[1], 0x401);
    EXPECT_EQ(GetValidCritterIconPalettePtr(900)[1], 0x001);

    SafeLoadCritterIconPalette(3);
    u8 slot = IndexOfSpritePaletteTag(CRITTER_ICON_PALETTE_TAG + 3);
    ASSERT_NE(slot, 0xFF);
    SafeLoadCritterIconPalette(9);   // palette 3 again: loaded once
    SafeLoadCritterIconPalette(3);
    int loaded = 0;
    for (u8 p = 0; p < MAX_SPRITE_PALETTES; p++)
        if (GetSpritePaletteTagByPaletteNum(p) == CRITTER_ICON_PALETTE_TAG + 3)
            loaded++;
    EXPECT_EQ(loaded, 1);
    SafeFreeCritterIconPalette(3);
    EXPECT_EQ(IndexOfSpritePaletteTag(CRITTER_ICON_PALETTE_TAG + 3), 0xFF);

    LoadCritterIconPalettes();
    for (u8 i = 0; i < CRITTER_ICON_PALETTE_COUNT; i++)
        EXPECT_NE(IndexOfSpritePaletteTag(CRITTER_ICON_PALETTE_TAG + i), 0xFF);
    FreeCritterIconPalettes();
    for (u8 i = 0; i < CRITTER_ICON_PALETTE_COUNT; i++)
        EXPECT_EQ(IndexOfSpritePaletteTag(CRITTER_ICON_PALETTE_TAG + i), 0xFF);

    memset(gPlttBufferUnfaded, 0, sizeof(gPlttBufferUnfaded));
    LoadCritterIconPalettesAt(161);
    EXPECT_EQ(gPlttBufferUnfaded[161 + 17], 0);
    LoadCritterIconPalettesAt(160);
    EXPECT_EQ(gPlttBufferUnfaded[160 + 16 * 5 + 2], 0x502);
}

}   // namespace
