// The balls that release a creature and take it back outside battle: the
// wait before opening, the burst and the flash of the opening, the flight
// to the creature's place with its lift, the sinking return while the
// creature's sequence runs, and the balls ending themselves, with a
// creature sprite that runs a sequence and one that runs none.
#include <gtest/gtest.h>

#include <cstring>

#include "battle_anim/battle_anim_special.h"
#include "battle_anim/critterball.h"
#include "gfx/palette.h"
#include "gfx/task.h"
#include "system/main.h"
#include "gfx/sprite.h"
#include "lz77_support.h"
#include "sprite_support.h"
#include "system/heap.h"
#include "system/trig.h"

namespace {

// Steps the release ball and the trade ball one frame at a time against a creature sprite built
// here, and checks the creature's place, visibility and colours and whether sheet tags are still
// loaded. The fixture fills the ball's graphics and animation tables, Critter makes the creature,
// and Frame advances the sprites. Sprites, palettes and tasks are global, so each case inside a
// test resets them and calls SetUp again before creating anything.
alignas(4) u8 sCritterSheet[16 * SPRITE_TILE_BYTES];

// The creature's sequences: normal (held), emerge and return, 10 frames each.
const AffineAnimCmd sNormal[] = {AFFINE_ANIM_FRAME(0x100, 0x100, 0, 0), AFFINE_ANIM_END};
// A frame of duration 0 sets the scale outright and a longer one adds its step each frame: 0x80
// plus ten times 0x10 ends at 0x120.
const AffineAnimCmd sEmerge[] = {AFFINE_ANIM_FRAME(0x80, 0x80, 0, 0), AFFINE_ANIM_FRAME(0x10, 0x10, 0, 10),
                                 AFFINE_ANIM_END};
// There is no absolute frame first, so it shrinks from the current scale: from 0x100, ten steps of
// -0x10 leave 0x60.
const AffineAnimCmd sReturn[] = {AFFINE_ANIM_FRAME(-0x10, -0x10, 0, 10), AFFINE_ANIM_END};
// The position is the sequence number, so the order matters: 0 normal, 1 emerge, 2 return.
const AffineAnimSeq sCritterAffine[] = {sNormal, sEmerge, sReturn};
const AnimCmd sStill[] = {ANIM_FRAME(0, 0), ANIM_END};
const AnimSeq sCritterAnims[] = {sStill};
// Kept at file scope because the template stores its address, which must outlive Critter.
OamData sCritterOam;
SpriteTemplate sCritterTemplate;

class CritterBall : public testing::Test
{
protected:
    // Called by the test framework before each test and again by hand for each case in a loop, so
    // it has to be repeatable.
    void SetUp() override
    {
        InitHeap(gHeap, HEAP_SIZE);
        orvane_test::ResetSpritesForTest();
        u8 sheet[BALL_SHEET_BYTES];
        memset(sheet, 0x22, sizeof(sheet));
        u16 pal[16] = {};
        // The room is passed in bytes, four for each word of the destination.
        orvane_test::WriteLz77Literals(sheet, sizeof(sheet), (u8 *)gBallGfx, BALL_GFX_WORDS * 4);
        orvane_test::WriteLz77Literals(pal, sizeof(pal), (u8 *)gBallPal, BALL_PAL_WORDS * 4);
        sBallOamData[0] = OamData{};
        for (int a = 0; a < BALL_ANIM_COUNT; a++)
        {
            // Each animation owns BALL_ANIM_CMD_CAPACITY slots and uses the first two. Animation 0
            // holds its frame; the others last 6 frames, so a ball waiting on one takes time.
            sBallAnimCmds[a * BALL_ANIM_CMD_CAPACITY] = ANIM_FRAME(0, a == 0 ? 0 : 6);
            sBallAnimCmds[a * BALL_ANIM_CMD_CAPACITY + 1] = ANIM_END;
        }
        // Tag 7 is the one Critter's template names, so the sheet must be loaded before a creature
        // is made.
        SpriteSheet critterSheet = {sCritterSheet, sizeof(sCritterSheet), 7};
        LoadSpriteSheet(&critterSheet);
    }

    // A creature standing at (96, 96), affine with the sequences above or
    // plain with none.
    u8 Critter(bool affine)
    {
        sCritterOam = OamData{};
        // With the square shape left by zeroing, size 2 is 32x32 pixels, the 16 tiles the sheet
        // holds.
        sCritterOam.size = 2;
        sCritterOam.affineMode = affine ? OAM_AFFINE_NORMAL : OAM_AFFINE_OFF;
        sCritterTemplate = SpriteTemplate{7, SPRITE_TAG_NONE, &sCritterOam, sCritterAnims, nullptr,
                                          affine ? AffineAnimTable(sCritterAffine) : gDummySpriteAffineAnimTable,
                                          SpriteCallbackDummy};
        u8 id = CreateSprite(&sCritterTemplate, 96, 96, 0);
        EXPECT_NE(id, SPRITE_NONE);
        return id;
    }

    static void Frame() { AnimateSprites(); }
};

TEST_F(CritterBall, TheReleaseWaitsFliesAndEndsItself)
{
    for (bool affine : {false, true})
    {
        SCOPED_TRACE(affine ? "affine creature" : "plain creature");
        orvane_test::ResetSpritesForTest();
        SetUp();
        u8 critter = Critter(affine);
        Sprite *c = &gSprites[critter];
        // The ball is at (100, 66). The creature is moved there and hidden at once, and its old
        // place (96, 96) becomes the end of the flight.
        CreateCritterBallSpriteToReleaseCritter(critter, 0, 100, 66, 0, 0, 5, 0);
        EXPECT_TRUE(c->invisible);
        EXPECT_EQ(c->x, 100);
        EXPECT_EQ(c->y, 66);
        // A wait of 5 means five closed frames, with the opening on the sixth.
        for (int f = 0; f < 5; f++)
            Frame();
        EXPECT_TRUE(c->invisible);
        Frame();   // opens
        EXPECT_FALSE(c->invisible);
        // 32 frames of flight, lifted by the sine of the progress.
        for (int step = 0; step < 32; step++)
        {
            Frame();
            // Progress runs from 0 to 124 of 128, so the last step is still short of the goal: x
            // is 100 - 3 = 97 and y is 66 + 29 = 95, as the division drops fractions. The next
            // frame must land on 96.
            s32 progress = step * 4;
            EXPECT_EQ(c->x, 100 + (96 - 100) * progress / 128) << step;
            EXPECT_EQ(c->y, 66 + (96 - 66) * progress / 128) << step;
            EXPECT_EQ(c->x2, -(gSineTable[progress] / 8)) << step;
        }
        int frames = 0;
        // The ball's tile tag disappearing shows that it has ended; the limit of 40 turns an
        // endless ball into a failure instead of a hang.
        while (GetSpriteTileStartByTag(BALL_TAG_BASE) != SPRITE_TAG_NONE && frames < 40)
        {
            Frame();
            frames++;
            EXPECT_EQ(c->x, 96);
            EXPECT_EQ(c->y, 96);
            EXPECT_EQ(c->x2, 0);
        }
        EXPECT_LT(frames, 40) << "the ball never ended";
    }
}

TEST_F(CritterBall, TheReturnSinksTheCreatureUntilItsSequenceEnds)
{
    struct Case
    {
        bool affine;
        // A plain creature has no sequence to wait for, so the ball may close at once.
        int sinkFrames;   // frames the creature sinks before the ball closes
    } cases[] = {{true, 10}, {false, 0}};
    for (const Case &k : cases)
    {
        SCOPED_TRACE(k.affine ? "affine creature" : "plain creature");
        orvane_test::ResetSpritesForTest();
        SetUp();
        u8 critter = Critter(k.affine);
        Sprite *c = &gSprites[critter];
        u8 ball = CreateTradeCritterBallSprite(critter, 0, 100, 66, 0, 0, 3, 0);
        // Stops the test here, since ball is used as an index into gSprites below.
        ASSERT_NE(ball, SPRITE_NONE);
        EXPECT_EQ(c->x, 96);   // the return does not move the creature
        // Three frames of waiting and one more to open.
        for (int f = 0; f < 4; f++)
            Frame();
        int sunk = 0;
        while (!c->invisible && sunk < 40)
        {
            Frame();
            // The frame that hides the creature is not counted, as its offset need not follow the
            // formula.
            if (!c->invisible)
            {
                sunk++;
                // The offset grows by 96/256 of a pixel a frame: 0 after two frames, -1 after
                // three, -3 after ten.
                EXPECT_EQ(c->y2, -((96 * sunk) >> 8));
            }
        }
        EXPECT_TRUE(c->invisible);
        EXPECT_NEAR(sunk, k.sinkFrames, 1);
        // Ten frames leave room for a 6-frame ball animation before the callback must be idle.
        for (int f = 0; f < 10; f++)
            Frame();
        EXPECT_EQ(gSprites[ball].callback, SpriteCallbackDummy);
    }
}

TEST_F(CritterBall, BothBallsOpenWithABurstAndAFlashFromTheTint)
{
    gMain.inBattle = FALSE;
    ResetTasks();
    ResetPaletteFade();
    u8 particles[BALL_PARTICLE_SHEET_BYTES] = {};
    u16 particlePal[16] = {};
    orvane_test::WriteLz77Literals(particles, sizeof(particles), (u8 *)gBattleAnimSpriteGfx_Particles,
                                   sizeof(gBattleAnimSpriteGfx_Particles));
    orvane_test::WriteLz77Literals(particlePal, sizeof(particlePal), (u8 *)gBattleAnimSpritePal_CircleImpact,
                                   sizeof(gBattleAnimSpritePal_CircleImpact));
    sBallOpenFadeColors[BALL_CRITTER] = RGB_WHITE;
    // Colour 1 of the palette number passed to both balls as their second argument.
    const u16 creatureColour = OBJ_PLTT_OFFSET + 16 * 3 + 1;   // sprite palette 3
    for (bool trade : {false, true})
    {
        SCOPED_TRACE(trade ? "trade ball" : "release ball");
        orvane_test::ResetSpritesForTest();
        SetUp();
        ResetTasks();
        ResetPaletteFade();
        // Black in both buffers makes the tint visible: the faded copy must go to white and come
        // back to the unfaded 0.
        gPlttBufferUnfaded[creatureColour] = 0;
        gPlttBufferFaded[creatureColour] = 0;
        u8 critter = Critter(true);
        if (trade)
            CreateTradeCritterBallSprite(critter, 3, 100, 66, 0, 4, 2, 0x2);
        else
            CreateCritterBallSpriteToReleaseCritter(critter, 3, 100, 66, 0, 4, 2, 0x2);
        // The wait is 2, so both frames must pass with no burst and no fade; the third opens the
        // ball.
        for (int f = 0; f < 2; f++)
        {
            RunTasks();
            Frame();
        }
        EXPECT_EQ(GetSpriteTileStartByTag(BALL_PARTICLE_TAG_BASE), SPRITE_TAG_NONE) << "not open yet";
        EXPECT_FALSE(gPaletteFade.active);
        RunTasks();
        Frame();   // opens
        EXPECT_NE(GetSpriteTileStartByTag(BALL_PARTICLE_TAG_BASE), SPRITE_TAG_NONE);
        EXPECT_TRUE(gPaletteFade.active) << "the flash";
        EXPECT_EQ(gPlttBufferFaded[creatureColour], RGB_WHITE) << "fully tinted";
        // The fade advances only through the palette calls here, and the burst through tasks and
        // sprites, so all four must run each frame for both to finish.
        for (int f = 0; f < 120; f++)
        {
            UpdatePaletteFade();
            TransferPlttBuffer();
            RunTasks();
            Frame();
        }
        EXPECT_EQ(GetSpriteTileStartByTag(BALL_PARTICLE_TAG_BASE), SPRITE_TAG_NONE) << "the burst freed its graphics";
        EXPECT_FALSE(gPaletteFade.active);
        EXPECT_EQ(gPlttBufferFaded[creatureColour], 0) << "the tint is gone";
    }
}

}   // namespace
