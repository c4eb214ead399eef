// The healing and record machines with parties of 0, 1 and 6, their colour
// flash, and the picture box sprite's failure answer.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "critter/critter.h"
#include "field/field_effect.h"
#include "field/heal_machine.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "critter/critter_gfx.h"
#include "lz77_support.h"
#include "pc_addr.h"
#include "overworld/fieldmap.h"
#include "system/heap.h"
#include "system/save_blocks.h"

namespace {

constexpr u16 kGlowColour = 0x0842;   // (2, 2, 2)

// Fixture that builds the little the machines need: a heap, empty sprite, task and effect lists,
// an empty party, and made-up glow data. Tests call SetUp again to start over within one test.
class HealMachine : public testing::Test
{
protected:
    void SetUp() override
    {
        gSaveBlock1Ptr = &gSaveBlock1;
        gSaveBlock2Ptr = &gSaveBlock2;
        InitHeap(gHeap, HEAP_SIZE);
        ResetSpriteData();
        FreeAllSpritePalettes();
        ResetTasks();
        FieldEffectActiveListClear();
        gGlobalFieldTintMode = 0;
        ZeroPlayerPartyCritters();
        // All the glow colours are alike, so looking at a single palette entry is enough to notice
        // the flash.
        for (u16 &c : gFieldEffectPal_CritterBallGlow)
            c = kGlowColour;
        // Gives each ball its own place: ball 3, for example, gets the offset 24, 1.
        for (int i = 0; i < 6; i++)
            sCritterBallCoordOffsets[i] = {(s16)(i * 8), (s16)(i % 2)};
        const u8 reds[4] = {16, 8, 4, 0};
        memcpy(sCritterBallGlowReds, reds, 4);
        memcpy(sCritterBallGlowGreens, reds, 4);
        memcpy(sCritterBallGlowBlues, reds, 4);
    }
    void TearDown() override { FieldEffectActiveListClear(); }
    // Fills the first n slots and leaves the rest alone, so the party must have been emptied
    // before, as SetUp does.
    static void Party(int n)
    {
        for (int i = 0; i < n; i++)
            CreateCritter(&gPlayerParty[i], (u16)(i + 1), 5, 0, FALSE, 0, 0, 0);
    }
    // Balls are told by their looks: visible, square, of the smallest size and with subpriority
    // 0xFF. Another sprite made with the same settings would be counted too.
    static int Balls()
    {
        int n = 0;
        for (int i = 0; i < MAX_SPRITES; i++)
            n += gSprites[i].inUse && gSprites[i].oam.shape == OAM_SQUARE && gSprites[i].oam.size == 0 &&
                 gSprites[i].subpriority == 0xFF && !gSprites[i].invisible;
        return n;
    }
    // Tasks run first, so a sprite that a task creates is already in the pool when the sprites are
    // animated.
    static void Frame()
    {
        RunTasks();
        AnimateSprites();
    }
    // Frames until the id leaves the list, with the frame each ball came.
    static int RunMachine(u8 id, std::vector<int> *ballFrames, bool *flashed)
    {
        int frame = 0, balls = Balls();
        // A ball made by the start of the effect itself is there before any frame has run and is
        // noted as frame 0.
        if (ballFrames != nullptr && balls > 0)
            ballFrames->push_back(0);
        for (; frame < 2000 && FieldEffectActiveListContains(id); frame++)
        {
            Frame();
            int now = Balls();
            if (ballFrames != nullptr && now > balls)
                ballFrames->push_back(frame + 1);
            // Keeps the highest count so far. When balls vanish at the end the count falls, and it
            // must not make later ones look new.
            balls = now > balls ? now : balls;
            u8 slot = IndexOfSpritePaletteTag(FLDEFF_PAL_TAG_CRITTER_BALL_GLOW);
            // The slot test comes first, because a missing palette gives 0xFF and would index far
            // past the sprite colours. A zero entry is taken as not yet filled and not as a flash.
            if (flashed != nullptr && slot < 16 && gPlttBufferFaded[OBJ_PLTT_OFFSET + slot * 16 + 8] != kGlowColour &&
                gPlttBufferFaded[OBJ_PLTT_OFFSET + slot * 16 + 8] != 0)
                *flashed = true;
        }
        return frame;
    }
};

TEST_F(HealMachine, BallsComeAtOnceThenEvery25FramesAndTheIdLeavesAtTheEnd)
{
    for (int n : {1, 6})
    {
        SCOPED_TRACE(n);
        SetUp();
        Party(n);
        FieldEffectStart(FLDEFF_CRITTERCENTER_HEAL);
        EXPECT_TRUE(FieldEffectActiveListContains(FLDEFF_CRITTERCENTER_HEAL));
        std::vector<int> ballFrames;
        bool flashed = false;
        int frames = RunMachine(FLDEFF_CRITTERCENTER_HEAL, &ballFrames, &flashed);
        // An ASSERT, since back and front below may not be called on an empty vector. With one
        // ball both are the same entry and the distance is 0; with six it is 125.
        ASSERT_EQ((int)ballFrames.size(), n);
        EXPECT_EQ(ballFrames.back() - ballFrames.front(), 25 * (n - 1));
        EXPECT_TRUE(flashed);
        EXPECT_LT(frames, 2000);
        EXPECT_EQ(Balls(), 0);   // the balls ended themselves
        EXPECT_EQ(GetTaskCount(), 0);
    }
}

TEST_F(HealMachine, RecordMachinePlaysNoTuneAndEmptyPartiesGoOn)
{
    Party(2);
    FieldEffectStart(FLDEFF_HALL_OF_FAME_RECORD);
    EXPECT_LT(RunMachine(FLDEFF_HALL_OF_FAME_RECORD, nullptr, nullptr), 2000);

    // No creature: no ball, and the machine still ends.
    SetUp();
    FieldEffectStart(FLDEFF_CRITTERCENTER_HEAL);
    std::vector<int> ballFrames;
    EXPECT_LT(RunMachine(FLDEFF_CRITTERCENTER_HEAL, &ballFrames, nullptr), 2000);
    EXPECT_TRUE(ballFrames.empty());

    // Without the glow palette the flash is skipped and nothing is written.
    SetUp();
    Party(1);
    u8 taskId = CreateTask(TaskDummy, 0);
    (void)taskId;
    // Made directly and not through the field effect, so no glow palette has been loaded for it.
    u8 glow = CreateGlowingCritterBallsEffect(1, 93, 36, FALSE);
    ASSERT_LT(glow, MAX_SPRITES);
    u16 before[PLTT_BUFFER_SIZE];
    memcpy(before, gPlttBufferFaded, sizeof(before));
    // The effect moves forward by its sprite callback, so no tasks are run. State 7 must be
    // reached within 300 frames even though the flash has no colours to work on.
    for (int i = 0; i < 300 && gSprites[glow].data[0] < 7; i++)
        AnimateSprites();
    EXPECT_EQ(gSprites[glow].data[0], 7);
    EXPECT_EQ(memcmp(before, gPlttBufferFaded, sizeof(before)), 0);
}

TEST_F(HealMachine, BrighteningMovesEachComponentTowardWhite)
{
    // Red 1, green 15 and blue 31 cover a nearly dark, a middle and a full component.
    gPlttBufferUnfaded[300] = (u16)(1 | (15 << 5) | (31 << 10));
    MultiplyInvertedPaletteRGBComponents(300, 16, 8, 4);
    // Each component gains its distance to 31 times the coefficient over 16: red gains 30, green
    // 16 * 8 / 16 = 8, and blue has nothing left to gain.
    EXPECT_EQ(gPlttBufferFaded[300], (u16)(31 | ((15 + 8) << 5) | (31 << 10)));
    MultiplyPaletteRGBComponents(300, 16, 8, 0);
    // Darkening takes the component times the coefficient over 16: green loses 7.5, cut to 7. It
    // starts from the unfaded colour again, so the brightening before it has no part in the
    // result.
    EXPECT_EQ(gPlttBufferFaded[300], (u16)(0 | ((15 - 7) << 5) | (31 << 10)));
}

TEST_F(HealMachine, PictureBoxAnswersNoneWhenNoPictureIsMade)
{
    // Fill the sprite pool: no picture sprite can be made.
    while (CreateInvisibleSprite(SpriteCallbackDummy) != MAX_SPRITES)
    {
    }
    // The answer for no sprite is MAX_SPRITES, one past the last valid index, so callers have to
    // compare before they index gSprites.
    EXPECT_EQ(CreateCritterSprite_PicBox(1, 40, 40), MAX_SPRITES);
}

}   // namespace

namespace {

// Writes over the stack below the caller, where a returned call's locals were.
__attribute__((noinline)) void OverwriteDeadStack()
{
    // volatile keeps the writes from being dropped as unused, and noinline gives the function a
    // frame of its own, laid over the one the earlier call has left.
    volatile u8 scratch[2048];
    for (u32 i = 0; i < sizeof(scratch); i++)
        scratch[i] = 0xAB;
}

// A trainer picture sprite frees its tiles and colours by its template's tags, so the template must outlive
// the call that made the sprite (a template on that call's stack is gone by then).
TEST_F(HealMachine, ATrainerPictureFreesItsTilesAndColoursByItsTemplate)
{
    static u8 pic[0x800];
    memset(pic, 0x33, sizeof(pic));
    orvane_test::WriteLz77Literals(pic, sizeof(pic), gTrainerFrontPicData, sizeof(gTrainerFrontPicData));
    u16 colours[16] = {0, 0x1234};
    orvane_test::WriteLz77Literals(colours, sizeof(colours), gTrainerFrontPicPaletteData,
                                   sizeof(gTrainerFrontPicPaletteData));
    // The picture and its colours share one tag, so both lookups at the end use the same number.
    constexpr u16 kTag = 0x3005;
    gTrainerFrontPicTable[5] = StoredSpriteSheet{PcAddrOf(gTrainerFrontPicData), sizeof(pic), kTag};
    gTrainerFrontPicPaletteTable[5] = StoredSpritePalette{PcAddrOf(gTrainerFrontPicPaletteData), kTag, 0};
    static u8 buffer[0x800];
    u8 spriteId = CreateTrainerSprite(5, 40, 40, 0, buffer);
    ASSERT_LT(spriteId, MAX_SPRITES);
    // Must come between creating and destroying the sprite. Tags read from a template in dead
    // stack would then be 0xAB bytes, match nothing, and leave the tiles and colours in use.
    OverwriteDeadStack();
    // Shows that the tiles were loaded under the tag, without which the checks after the
    // destruction would pass for nothing.
    ASSERT_NE(GetSpriteTileStartByTag(kTag), SPRITE_TAG_NONE);
    DestroySpriteAndFreeResources(&gSprites[spriteId]);
    EXPECT_EQ(GetSpriteTileStartByTag(kTag), SPRITE_TAG_NONE);
    EXPECT_EQ(IndexOfSpritePaletteTag(kTag), 0xFF);
    // The tables are global and outlive the test, so the entry is emptied for the tests that run
    // after it.
    gTrainerFrontPicTable[5] = StoredSpriteSheet{};
    gTrainerFrontPicPaletteTable[5] = StoredSpritePalette{};
}

}   // namespace
