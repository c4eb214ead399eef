// Creature and trainer picture sprites: the pool of eight and its reuse,
// the frames each sprite owns, raw and tagged palettes and what freeing
// gives back, a short heap, and the player's trainer picture id.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "critter/critter_gfx.h"
#include "critter_pics.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "heap_support.h"
#include "lz77_support.h"
#include "party/pic_sprites.h"
#include "sprite_support.h"
#include "system/heap.h"

using orvane_test::CritterPicInstaller;
using orvane_test::LargestFreeBlock;
using orvane_test::PicNumber;

namespace {

// Creates picture sprites from numbered test pictures and palettes, then reads the results back
// from gSprites, the record pool sSpritePics, the unfaded palette buffer and the heap. Frames and
// colours carry distinct numbers, so a wrong picture or palette shows up as a wrong value. The
// fixture resets sprites, heap, fade and pool before each test, because they are globals shared by
// the tests. Leaks are found by comparing the largest free heap block before and after.
constexpr u32 kPlainPersonality = 0x12345678;   // not shiny with trainer id 0
constexpr u16 kSpecies = 25;
constexpr u16 kTrainerPic = 7;
const u16 kOtherColours[16] = {1, 2, 3};

// Trainer picture 7: one frame numbered 700, palette colour 0 = 7000.
void InstallTrainerPic()
{
    static u8 frame[CRITTER_PIC_SIZE];
    orvane_test::FillNumberedPic(frame, 700);
    u32 written = orvane_test::WriteLz77Literals(frame, sizeof(frame), gTrainerFrontPicData,
                                                 sizeof(gTrainerFrontPicData));
    ASSERT_NE(written, 0u);
    gTrainerFrontPicTable[kTrainerPic] = StoredSpriteSheet{PcAddrOf(gTrainerFrontPicData), CRITTER_PIC_SIZE, 70};
    // Only colour 0 is set and the other 15 stay zero, so a test recognises this palette by the
    // first entry of its 16-colour slot.
    u16 colours[16] = {7000};
    ASSERT_NE(orvane_test::WriteLz77Literals(colours, sizeof(colours), gTrainerFrontPicPaletteData,
                                             sizeof(gTrainerFrontPicPaletteData)),
              0u);
    gTrainerFrontPicPaletteTable[kTrainerPic] = StoredSpritePalette{PcAddrOf(gTrainerFrontPicPaletteData), 71, 0};
}

class PicSprites : public testing::Test
{
protected:
    void SetUp() override
    {
        orvane_test::ResetSpritesForTest();
        // Starting from one fresh heap is what makes the largest free block a usable leak measure.
        InitHeap(gHeap, HEAP_SIZE);
        ResetPaletteFade();
        ResetAllPicSprites();
        // Four frames numbered 250 to 253. The two palettes below differ only in their number:
        // 2500 plain, 2501 shiny.
        mPics.Pic(true, kSpecies, 250, 4);
        mPics.Pal(false, kSpecies, 2500);
        mPics.Pal(true, kSpecies, 2501);
        InstallTrainerPic();
        sOamData_Normal[0] = OamData{};
        // A recognisable value in the shared OAM data: the first test expects a new sprite to
        // carry size 3.
        sOamData_Normal[0].size = 3;
    }

    CritterPicInstaller mPics;
};

TEST_F(PicSprites, ASpriteShowsItsOwnFourFrames)
{
    u16 id = CreateCritterPicSprite_HandleQuadrix(kSpecies, 0, kPlainPersonality, TRUE, 40, 104, 2, SPRITE_TAG_NONE);
    ASSERT_LT(id, MAX_SPRITES);
    const Sprite &sprite = gSprites[id];
    EXPECT_EQ(sprite.x, 40);
    EXPECT_EQ(sprite.y, 104);
    EXPECT_EQ(sprite.oam.size, 3u);
    ASSERT_EQ(sprite.images.count, 4);
    for (u32 i = 0; i < 4; i++)
    {
        EXPECT_EQ(sprite.images.items[i].size, PIC_SPRITE_FRAME_SIZE);
        EXPECT_EQ(PicNumber(sprite.images.items[i].data), 250 + i);
    }
    EXPECT_EQ(sSpritePics[0].spriteId, id);
    EXPECT_TRUE(sSpritePics[0].active);
    // A record's frames lie back to back in one block, so frame 1 starts exactly one frame size
    // after frame 0.
    EXPECT_EQ(sprite.images.items[1].data, sSpritePics[0].frames + PIC_SPRITE_FRAME_SIZE);

    u16 trainer = CreateTrainerPicSprite(kTrainerPic, TRUE, 80, 104, 4, SPRITE_TAG_NONE);
    ASSERT_LT(trainer, MAX_SPRITES);
    EXPECT_EQ(PicNumber(gSprites[trainer].images.items[0].data), 700);
    // Each sprite palette has 16 colours, so slot 4 begins 64 entries into the sprite half of the
    // buffer.
    EXPECT_EQ(gPlttBufferUnfaded[OBJ_PLTT_OFFSET + 4 * 16], 7000);
}

TEST_F(PicSprites, EightAtOnceAndAFreedRecordIsReused)
{
    u32 freeBefore = LargestFreeBlock();
    std::vector<u16> ids;
    for (int i = 0; i < PIC_SPRITE_COUNT; i++)
    {
        // All eight share raw palette slot 1, so only the number of records limits the loop.
        ids.push_back(CreateCritterPicSprite_HandleQuadrix(kSpecies, 0, kPlainPersonality, TRUE, 0, 0, 1,
                                                           SPRITE_TAG_NONE));
        ASSERT_LT(ids.back(), MAX_SPRITES);
    }
    u32 freeWithEight = LargestFreeBlock();
    EXPECT_EQ(CreateTrainerPicSprite(kTrainerPic, TRUE, 0, 0, 1, SPRITE_TAG_NONE), PIC_SPRITE_NONE);
    // The refused ninth request must not leave a block behind.
    EXPECT_EQ(LargestFreeBlock(), freeWithEight);

    // Records are taken in order from an empty pool, so the fourth sprite made belongs to record
    // 3.
    EXPECT_EQ(FreeAndDestroyCritterPicSprite(ids[3]), 0);
    EXPECT_FALSE(gSprites[ids[3]].inUse);
    EXPECT_FALSE(sSpritePics[3].active);
    // A trainer sprite takes the record a creature sprite gave up: both kinds draw on the same
    // pool.
    u16 again = CreateTrainerPicSprite(kTrainerPic, TRUE, 0, 0, 1, SPRITE_TAG_NONE);
    ASSERT_LT(again, MAX_SPRITES);
    EXPECT_TRUE(sSpritePics[3].active);
    EXPECT_EQ(sSpritePics[3].spriteId, again);

    // Seven of these hold creatures and record 3 a trainer, yet the trainer call frees them all.
    // The ids come from the records because ids[3] is stale.
    for (int i = 0; i < PIC_SPRITE_COUNT; i++)
        EXPECT_EQ(FreeAndDestroyTrainerPicSprite(sSpritePics[i].spriteId), 0);
    EXPECT_EQ(LargestFreeBlock(), freeBefore);
}

TEST_F(PicSprites, FreeingASpriteNoRecordHoldsChangesNothing)
{
    u16 id = CreateCritterPicSprite_HandleQuadrix(kSpecies, 0, kPlainPersonality, TRUE, 0, 0, 1, SPRITE_TAG_NONE);
    ASSERT_LT(id, MAX_SPRITES);
    u8 other = CreateSprite(&gDummySpriteTemplate, 0, 0, 0);
    // Three ids without a record: a live sprite made outside the pool, the no-sprite value and an
    // arbitrary number. Each must be refused without disturbing the live sprites.
    for (u16 bad : {(u16)other, (u16)SPRITE_NONE, (u16)0x1234})
        EXPECT_EQ(FreeAndDestroyCritterPicSprite(bad), PIC_SPRITE_NONE);
    EXPECT_TRUE(gSprites[other].inUse);
    EXPECT_TRUE(gSprites[id].inUse);
    EXPECT_TRUE(sSpritePics[0].active);
}

TEST_F(PicSprites, RawSlotsStayAndTaggedPalettesAreFreed)
{
    // Raw: the creature's palette in sprite palette 5, untouched by the free.
    u16 raw = CreateCritterPicSprite_HandleQuadrix(kSpecies, 0, kPlainPersonality, TRUE, 0, 0, 5, SPRITE_TAG_NONE);
    ASSERT_LT(raw, MAX_SPRITES);
    EXPECT_EQ(gSprites[raw].oam.paletteNum, 5u);
    EXPECT_EQ(gPlttBufferUnfaded[OBJ_PLTT_OFFSET + 5 * 16], 2500);
    // A raw slot belongs to the caller: freeing the sprite releases the record but leaves the
    // colours in slot 5.
    FreeAndDestroyCritterPicSprite(raw);
    EXPECT_EQ(gPlttBufferUnfaded[OBJ_PLTT_OFFSET + 5 * 16], 2500);

    // Tagged: loaded under the palette record's own tag (the species here),
    // freed with the sprite.
    u16 tagged = CreateCritterPicSprite_HandleQuadrix(kSpecies, 0, kPlainPersonality, TRUE, 0, 0, 0, kSpecies);
    ASSERT_LT(tagged, MAX_SPRITES);
    // With a tag the loader picks the slot, so the slot argument of 0 is not what counts; the test
    // looks the slot up by tag.
    u8 slot = IndexOfSpritePaletteTag(kSpecies);
    ASSERT_NE(slot, 0xFF);
    EXPECT_EQ(gPlttBufferUnfaded[OBJ_PLTT_OFFSET + slot * 16], 2500);
    EXPECT_EQ(gSprites[tagged].oam.paletteNum, slot);
    EXPECT_EQ(sSpritePics[0].paletteTag, kSpecies);
    EXPECT_EQ(FreeAndDestroyCritterPicSprite(tagged), 0);
    EXPECT_EQ(IndexOfSpritePaletteTag(kSpecies), 0xFF);
}

TEST_F(PicSprites, WithNoSpriteSlotTheRecordIsKeptAndFreedWithoutTouchingOtherPalettes)
{
    // Use up every sprite slot, so that the creation below gets its record and frames but no
    // sprite.
    for (int i = 0; i < MAX_SPRITES; i++)
        ASSERT_LT(CreateSprite(&gDummySpriteTemplate, 0, 0, 0), MAX_SPRITES);
    SpritePalette other = {kOtherColours, 0x4321};
    u8 otherSlot = LoadSpritePalette(&other);
    // The unrelated palette sits in slot 0, the one a release going by a zero palette number would
    // hit.
    ASSERT_EQ(otherSlot, 0);
    u16 id = CreateCritterPicSprite_HandleQuadrix(kSpecies, 0, kPlainPersonality, TRUE, 0, 0, 0, kSpecies);
    // This is SPRITE_NONE and not PIC_SPRITE_NONE: the record stays active, and the caller still
    // has to free it with the returned id.
    EXPECT_EQ(id, SPRITE_NONE);
    EXPECT_TRUE(sSpritePics[0].active);
    EXPECT_EQ(FreeAndDestroyCritterPicSprite(id), 0);
    EXPECT_FALSE(sSpritePics[0].active);
    EXPECT_EQ(IndexOfSpritePaletteTag(0x4321), otherSlot);
}

TEST_F(PicSprites, AShinyCreatureGetsItsShinyPalette)
{
    // Personality 0 with trainer id 0 is the shiny case, unlike kPlainPersonality, so colour 2501
    // is expected.
    u16 id = CreateCritterPicSprite_HandleQuadrix(kSpecies, 0, 0, TRUE, 0, 0, 6, SPRITE_TAG_NONE);
    ASSERT_LT(id, MAX_SPRITES);
    EXPECT_EQ(gPlttBufferUnfaded[OBJ_PLTT_OFFSET + 6 * 16], 2501);
}

TEST_F(PicSprites, AShortHeapKeepsNothing)
{
    struct Case
    {
        const char *name;
        u32 room;   // what the heap can still hand out
    } cases[] = {{"no frame block", PIC_SPRITE_DATA_SIZE - 64}, {"no descriptor block", PIC_SPRITE_DATA_SIZE + 8}};
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        // Drops the blocks the previous case still holds; they are not freed one by one.
        InitHeap(gHeap, HEAP_SIZE);
        ResetAllPicSprites();
        std::vector<void *> held;
        // Fill the heap in small steps until little more than the wanted room is left; the next
        // allocation then takes the surplus in one piece.
        while (LargestFreeBlock() > c.room + 256)
            held.push_back(Alloc(256));
        void *rest = Alloc(LargestFreeBlock() - c.room);
        ASSERT_NE(rest, nullptr);
        u32 freeBefore = LargestFreeBlock();
        EXPECT_EQ(CreateCritterPicSprite_HandleQuadrix(kSpecies, 0, kPlainPersonality, TRUE, 0, 0, 1, SPRITE_TAG_NONE),
                  PIC_SPRITE_NONE);
        EXPECT_EQ(LargestFreeBlock(), freeBefore);
        for (const PicData &pic : sSpritePics)
            EXPECT_FALSE(pic.active);
        for (int i = 0; i < MAX_SPRITES; i++)
            EXPECT_FALSE(gSprites[i].inUse);
    }
}

TEST_F(PicSprites, PlayerTrainerPictureByGenderAndClass)
{
    gFacilityClassToPicIndex[134] = 90;
    gFacilityClassToPicIndex[135] = 91;
    struct Case
    {
        u8 gender;
        bool8 getClass;
        // Without the class, the gender itself is the id. With it, gender 0 reads entry 134 and
        // others, such as 254, read 135. A getClass of 2 does not count as TRUE, so gender 1 gives
        // 1 and not 91.
        u16 picId;
    } cases[] = {{0, 0, 0}, {1, 0, 1}, {0, 1, 90}, {1, 1, 91}, {254, 1, 91}, {1, 2, 1}};
    for (const Case &c : cases)
        EXPECT_EQ(PlayerGenderToFrontTrainerPicId(c.gender, c.getClass), c.picId)
            << (int)c.gender << " " << (int)c.getClass;
}

}   // namespace
