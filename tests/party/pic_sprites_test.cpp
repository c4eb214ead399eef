// Pictures painted into windows (trainer and creature, placed, transparent,
// with their background palette), shiny colours in the tagged sprite path,
// and trainer picture ids past the tables showing the placeholder picture.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "critter/critter_gfx.h"
#include "critter_pics.h"
#include "frame_support.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "heap_support.h"
#include "lz77_support.h"
#include "party/pic_sprites.h"
#include "sprite_support.h"
#include "system/heap.h"

using orvane_test::CritterPicInstaller;
using orvane_test::PicNumber;

namespace {

constexpr u16 kSpecies = 25;
constexpr u32 kShinyPersonality = 0;   // shiny with trainer id 0
constexpr u32 kPlainPersonality = 0x12345678;
constexpr u16 kTrainerPic = 9;
constexpr u16 kTransparentPic = 10;
// Forty ids beyond the last entry, so the lookup has to fall back to picture 0, which SetUp
// installs as the placeholder.
constexpr u16 kPastTheTable = TRAINER_PIC_COUNT + 40;

// Trainer picture `picId`: one frame numbered `number`, palette colour 0 =
// `colour0`, palette tag `tag`. Written one after another into the data.
struct TrainerPics
{
    // Byte offsets of the next free place in the shared picture and palette data. Both start at 0
    // for each test, because gtest builds a new fixture object every time.
    u32 picUsed = 0;
    u32 palUsed = 0;

    TrainerPics()
    {
        memset(gTrainerFrontPicTable, 0, sizeof(gTrainerFrontPicTable));
        memset(gTrainerFrontPicPaletteTable, 0, sizeof(gTrainerFrontPicPaletteTable));
    }

    void Add(u16 picId, u16 number, u16 colour0, u16 tag)
    {
        static u8 frame[CRITTER_PIC_SIZE];
        orvane_test::FillNumberedPic(frame, number);
        // The table entry below must point at the offset written here, so picUsed moves on only
        // after both statements.
        u32 written = orvane_test::WriteLz77Literals(frame, sizeof(frame), gTrainerFrontPicData + picUsed,
                                                     sizeof(gTrainerFrontPicData) - picUsed);
        gTrainerFrontPicTable[picId] = StoredSpriteSheet{PcAddrOf(gTrainerFrontPicData + picUsed), CRITTER_PIC_SIZE,
                                                         picId};
        // Rounds up to a multiple of 4 so that the next stream starts on a word offset: 41 bytes
        // written advance it by 44.
        picUsed += (written + 3) & ~3u;
        // The other fifteen colours are zero, so colour 0 alone tells which palette was loaded.
        u16 colours[16] = {colour0};
        written = orvane_test::WriteLz77Literals(colours, sizeof(colours), gTrainerFrontPicPaletteData + palUsed,
                                                 sizeof(gTrainerFrontPicPaletteData) - palUsed);
        gTrainerFrontPicPaletteTable[picId] = StoredSpritePalette{PcAddrOf(gTrainerFrontPicPaletteData + palUsed),
                                                                  tag, 0};
        palUsed += (written + 3) & ~3u;
    }
};

// The colour index of pixel (x, y) of a 4-bit window.
u8 PixelAt(u8 windowId, u32 x, u32 y)
{
    const Window &w = gWindows[windowId];
    // Tiles are stored row by row, 32 bytes each, with 4 bytes per pixel row. In a window 12 tiles
    // wide, pixel (18, 26) is in tile 3 * 12 + 2 = 38, at byte 38 * 32 + 2 * 4 + 1 = 1225.
    const u8 *tile = w.tileData + ((y / 8) * w.window.width + x / 8) * 32;
    u8 byte = tile[(y % 8) * 4 + (x % 8) / 2];
    // Two pixels share a byte: the even x is the low half, the odd x the high half.
    return (x & 1) ? byte >> 4 : byte & 0xF;
}

class PicPainting : public testing::Test
{
protected:
    void SetUp() override
    {
        static BgTemplate layer{};
        layer.mapBaseIndex = 31;
        // One 12 x 12 tile window, filled with colour 1.
        static const WindowTemplate windows[] = {{0, 0, 0, 12, 12, 0, 1}, DUMMY_WIN_TEMPLATE};
        // A fatal failure here ends SetUp, and gtest then skips the test body.
        ASSERT_TRUE(orvane_test::SetUpTextScreen(&layer, windows));
        orvane_test::ResetSpritesForTest();
        ResetPaletteFade();
        ResetAllPicSprites();
        mPics.Pic(true, 0, 0x0013);
        mPics.Pic(true, kSpecies, 0x0257, 4);
        mPics.Pal(false, kSpecies, 2500);
        mPics.Pal(true, kSpecies, 2501);
        // The lowest hex digit of a picture's number is the colour index the tests expect in its
        // pixels: 0x0105 gives 5, 0x070C gives 0xC, and 0x0120 gives 0, which is transparent.
        mTrainers.Add(0, 0x0105, 5000, 50);   // the placeholder
        mTrainers.Add(kTrainerPic, 0x070C, 7000, 70);
        mTrainers.Add(kTransparentPic, 0x0120, 1200, 12);
        sOamData_Normal[0] = OamData{};
        sOamData_Normal[0].size = 3;
    }

    CritterPicInstaller mPics;
    TrainerPics mTrainers;
};

TEST_F(PicPainting, TrainerPicturesArePlacedWithTheirColoursAndPastTheTableShowThePlaceholder)
{
    struct Case
    {
        const char *name;
        u16 picId;
        u16 destX, destY;
        u8 inside;     // colour index of the painted pixels; 1 where transparent
        u16 colour0;   // colour 0 of the background palette loaded
    } cases[] = {
        {"own picture at (8, 16)", kTrainerPic, 8, 16, 0xC, 7000},
        {"own picture at (0, 0)", kTrainerPic, 0, 0, 0xC, 7000},
        {"a peer's id past the table", kPastTheTable, 24, 8, 0x5, 5000},
        {"colour 0 leaves the window's pixels", kTransparentPic, 16, 16, 0x1, 1200},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        // Window and colours carry over between cases, so both are reset. The 64 cleared colours
        // are palettes 0 to 3, which include the checked palette 3.
        FillWindowPixelBuffer(0, PIXEL_FILL(1));
        memset(gPlttBufferUnfaded, 0, 64 * sizeof(u16));
        u32 freeBefore = orvane_test::LargestFreeBlock();
        EXPECT_EQ(CreateTrainerCardTrainerPicSprite(c.picId, TRUE, c.destX, c.destY, 3, 0), 0);
        EXPECT_EQ(orvane_test::LargestFreeBlock(), freeBefore);   // the work buffer is given back
        EXPECT_EQ(PixelAt(0, c.destX + 10, c.destY + 10), c.inside);
        // The picture is 64 x 64, so this is its last corner; the check at destX + 64 below is the
        // first pixel outside it.
        EXPECT_EQ(PixelAt(0, c.destX + 63, c.destY + 63), c.inside);
        // At destX 0 there is no pixel to the left, and -1 would become a huge unsigned x.
        if (c.destX > 0)
        {
            EXPECT_EQ(PixelAt(0, c.destX - 1, c.destY + 10), 1);
        }
        EXPECT_EQ(PixelAt(0, c.destX + 64, c.destY + 10), 1);
        EXPECT_EQ(gPlttBufferUnfaded[3 * 16], c.colour0);
    }
}

TEST_F(PicPainting, ACreaturePictureGetsItsShinyOrNormalColoursInTheWindow)
{
    struct Case
    {
        u32 personality;
        u16 colour0;
    } cases[] = {{kShinyPersonality, 2501}, {kPlainPersonality, 2500}};
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.colour0);
        EXPECT_EQ(LoadCritterPicInWindow(kSpecies, 0, c.personality, TRUE, 4, 0), 0);
        EXPECT_EQ(PixelAt(0, 20, 20), 0x7);
        // x 70 lies beyond the 64 pixel wide picture, so the fill from SetUp must still be there.
        EXPECT_EQ(PixelAt(0, 70, 20), 1);
        EXPECT_EQ(gPlttBufferUnfaded[4 * 16], c.colour0);
    }
}

TEST_F(PicPainting, AShortHeapPaintsNoTrainerPicture)
{
    std::vector<void *> blocks;
    // Takes the largest free block until none is left, so the painter cannot get its work buffer.
    for (u32 size = orvane_test::LargestFreeBlock(); size != 0; size = orvane_test::LargestFreeBlock())
        blocks.push_back(Alloc(size));
    EXPECT_EQ(CreateTrainerCardTrainerPicSprite(kTrainerPic, TRUE, 0, 0, 3, 0), PIC_SPRITE_NONE);
    EXPECT_EQ(PixelAt(0, 10, 10), 1);
    for (void *b : blocks)
        Free(b);
}

TEST_F(PicPainting, TaggedSpritesGetTheShinyPaletteAndForeignTrainerIdsThePlaceholder)
{
    u16 shiny = CreateCritterPicSprite_HandleQuadrix(kSpecies, 0, kShinyPersonality, TRUE, 0, 0, 0, kSpecies);
    ASSERT_LT(shiny, MAX_SPRITES);
    u8 slot = IndexOfSpritePaletteTag(kSpecies);
    // An absent tag gives 0xFF, so the test must stop here before the slot is used as an index
    // into the palette buffer.
    ASSERT_LT(slot, MAX_SPRITE_PALETTES);
    EXPECT_EQ(gPlttBufferUnfaded[OBJ_PLTT_OFFSET + slot * 16], 2501);

    u16 foreign = CreateTrainerPicSprite(kPastTheTable, TRUE, 0, 0, 0, 50);
    ASSERT_LT(foreign, MAX_SPRITES);
    const PicData *pic = nullptr;
    for (const PicData &p : sSpritePics)
    {
        // Only active entries count, since the sprite id of an inactive one says nothing about
        // this sprite.
        if (p.active && p.spriteId == foreign)
            pic = &p;
    }
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(PicNumber(pic->frames), 0x0105);
    slot = IndexOfSpritePaletteTag(50);
    ASSERT_LT(slot, MAX_SPRITE_PALETTES);
    EXPECT_EQ(gPlttBufferUnfaded[OBJ_PLTT_OFFSET + slot * 16], 5000);
    EXPECT_EQ(FreeAndDestroyTrainerPicSprite(foreign), 0);
    // Destroying the sprite must also release its palette tag.
    EXPECT_EQ(IndexOfSpritePaletteTag(50), 0xFF);
    EXPECT_EQ(FreeAndDestroyCritterPicSprite(shiny), 0);
}

}   // namespace
