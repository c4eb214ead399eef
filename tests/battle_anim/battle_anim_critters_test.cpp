// Battler geometry, the motion kernels and the affine routines, in the
// animation world: coordinates and picture offsets, absent and hostile
// battlers, fixed-point lines, arcs and circles, stored callbacks, rotation
// and scale matrices, affine sequences in task data and squashes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "anim_world.h"
#include "battle_anim/battle_anim.h"
#include "battle_scene/battle_gfx_sfx_util.h"
#include "battle_scene/battle_interface.h"
#include "battle_scene/battle_intro.h"
#include "battle_world.h"
#include "critter/critter.h"
#include "critter/critter_gfx.h"
#include "gfx/gpu_regs.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "system/trig.h"
#include "vnt/io_reg.h"

using namespace anim_world;

namespace {

// Each test gets a fresh single battle from Install, and those that need a double battle install
// again with true. Many of them then patch picture tables, positions or party data, so that the
// expected coordinates follow from numbers written in the test itself.
class AnimGeometry : public ::testing::Test
{
protected:
    void SetUp() override { Install(); }
};

// Battlers 2 and 3 appear only in the double battle rows. Battlers 0 and 1 are listed twice
// because they stand elsewhere when they share their side: battler 0 moves from x 72 to 32.
TEST_F(AnimGeometry, PositionsCoordinatesAndSubprioritiesFollowTheBattleType)
{
    struct Case
    {
        bool doubleBattle;
        u8 battler;
        u8 x, y, subpriority;
    };
    const Case cases[] = {{false, 0, 72, 80, 30},  {false, 1, 176, 40, 40}, {true, 0, 32, 80, 30},
                          {true, 1, 200, 40, 40}, {true, 2, 90, 88, 20},   {true, 3, 152, 32, 50}};
    for (const Case &c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.doubleBattle << " " << (int)c.battler);
        // The layout depends on the battle type, so the world is rebuilt for each row.
        Install(c.doubleBattle);
        EXPECT_EQ(GetBattlerSpriteCoord(c.battler, BATTLER_COORD_X), c.x);
        EXPECT_EQ(GetBattlerSpriteCoord(c.battler, BATTLER_COORD_X_2), c.x);
        EXPECT_EQ(GetBattlerSpriteCoord(c.battler, BATTLER_COORD_Y), c.y);
        EXPECT_EQ(GetBattlerSpriteSubpriority(c.battler), c.subpriority);
    }
}

TEST_F(AnimGeometry, PictureOffsetsElevationAndTheClampAtOneHundredAndFour)
{
    // The species are read from the parties, so the tables are patched for the critters that
    // really stand in the battle.
    u16 playerSpecies = (u16)GetCritterData3(&gPlayerParty[0], CRITTER_FIELD_SPECIES, nullptr);
    u16 enemySpecies = (u16)GetCritterData3(&gEnemyParty[0], CRITTER_FIELD_SPECIES, nullptr);
    // The first value packs the size in tiles of 8 pixels, width in the high nibble and height in
    // the low one; the second is the distance by which the picture is moved down. Players use the
    // back table and opponents the front table.
    gCritterBackPicCoords[playerSpecies] = CritterCoords{0x64, 30};
    gCritterFrontPicCoords[enemySpecies] = CritterCoords{0x55, 16};
    gEnemyCritterElevation[enemySpecies] = 6;
    // The player: 80 + 30, + 8 with the offset, clamped.
    EXPECT_EQ(GetBattlerSpriteCoord(0, BATTLER_COORD_Y_PIC_OFFSET), 104);
    // The default kind adds neither the extra 8 nor the clamp, so it may exceed 104.
    EXPECT_EQ(GetBattlerSpriteCoord(0, BATTLER_COORD_Y_PIC_OFFSET_DEFAULT), 110);
    EXPECT_EQ(GetBattlerSpriteCoord(0, 9), 110);   // any larger kind as the default
    // The opponent: 40 + 16 - 6.
    EXPECT_EQ(GetBattlerSpriteCoord(1, BATTLER_COORD_Y_PIC_OFFSET), 50);
    EXPECT_EQ(GetBattlerYCoordWithElevation(1), 34);
    EXPECT_EQ(GetBattlerYCoordWithElevation(0), 80);
    EXPECT_EQ(GetBattlerElevation(0, enemySpecies), 0);
    EXPECT_EQ(GetSubstituteSpriteDefault_Y(0), 97);
    EXPECT_EQ(GetSubstituteSpriteDefault_Y(1), 56);
    EXPECT_EQ(GetGhostSpriteDefault_Y(1), 40);
    // Sizes and edges: 0x55 is 40 x 40 around (176, 50).
    EXPECT_EQ(GetBattlerSpriteCoordAttr(1, BATTLER_COORD_ATTR_WIDTH), 40);
    EXPECT_EQ(GetBattlerSpriteCoordAttr(1, BATTLER_COORD_ATTR_HEIGHT), 40);
    // Half the size on either side of the centre: 50 - 20 = 30 for the top, 176 - 20 = 156 and 176
    // + 20 = 196 for the sides.
    EXPECT_EQ(GetBattlerSpriteCoordAttr(1, BATTLER_COORD_ATTR_TOP), 30);
    EXPECT_EQ(GetBattlerSpriteCoordAttr(1, BATTLER_COORD_ATTR_LEFT), 156);
    EXPECT_EQ(GetBattlerSpriteCoordAttr(1, BATTLER_COORD_ATTR_RIGHT), 196);
    // The raw bottom starts from the base line and ignores the elevation, so it gives 55 where the
    // other edges are measured from 50.
    EXPECT_EQ(GetBattlerSpriteCoordAttr(1, BATTLER_COORD_ATTR_RAW_BOTTOM), 40 + 31 - 16);
    // An attribute outside the known ones answers 0.
    EXPECT_EQ(GetBattlerSpriteCoordAttr(1, 7), 0);
    // The animation copy of the species is what the second accessor reads.
    gAnimBattlerSpecies[1] = 0;
    // With species 0 in the copy, neither the 16 nor the 6 patched for the real species may
    // appear, which leaves the bare base line.
    EXPECT_EQ(GetBattlerSpriteCoord2(1, BATTLER_COORD_Y_PIC_OFFSET), 40);
    // A transformed battler reads the species it became.
    gBattleSpritesDataPtr->battlerData[1].transformSpecies = playerSpecies;
    // The new species comes from the player's side, yet the opponent still takes the front
    // picture: 40 + 4 = 44, with no elevation for that species.
    gCritterFrontPicCoords[playerSpecies] = CritterCoords{0x88, 4};
    EXPECT_EQ(GetBattlerSpriteCoord(1, BATTLER_COORD_Y_PIC_OFFSET), 44);
}

// The letter joins the low two bits of each personality byte, highest byte first, and takes the
// result modulo 28. For 0x10203 that is 16 + 8 + 3 = 27; for 0xFFFFFFFF it is 255, which leaves 3.
TEST_F(AnimGeometry, LetterAndWeatherFormsReadTheirOwnPictureData)
{
    struct Case
    {
        u32 personality;
        u8 letter;
        u16 entry;
    };
    // Letter 0 keeps the species' own entry 201. The other letters use entry 412 plus the letter,
    // so 5 reads 417 and 27 reads 439.
    const Case cases[] = {{0, 0, 201}, {0x101, 5, 417}, {0x10203, 27, 439}, {0xFFFFFFFF, 3, 415}};
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.personality);
        EXPECT_EQ(GetGlyphetLetter(c.personality), c.letter);
        gPlayerParty[0] = battle_world::MakeCritter(SPECIES_GLYPHET, 10, c.personality);
        // The offset differs from letter to letter, so reading another letter's entry would give
        // the wrong number.
        gCritterBackPicCoords[c.entry] = CritterCoords{0x36, (u8)(c.letter + 1)};
        EXPECT_EQ(GetBattlerYDelta(0, SPECIES_GLYPHET), c.letter + 1);
    }
    // The weather forms of an opponent: by form, a form above 3 as 0.
    gEnemyParty[0] = battle_world::MakeCritter(SPECIES_SKYFORM, 10);
    gSkyformFrontSpriteCoords[0] = CritterCoords{0x44, 17};
    gSkyformFrontSpriteCoords[2] = CritterCoords{0x46, 9};
    sSkyformElevations[2] = 3;
    gBattleCritterForms[1] = 2;
    // Form 2 has its own offset and its own elevation, giving 46; the width of 32 on the next line
    // comes from the high nibble of 0x46.
    EXPECT_EQ(GetBattlerSpriteCoord(1, BATTLER_COORD_Y_PIC_OFFSET), 40 + 9 - 3);
    EXPECT_EQ(GetBattlerSpriteCoordAttr(1, BATTLER_COORD_ATTR_WIDTH), 32);
    // Form 9 has no entry, so the offset of 17 from form 0 must come back and nothing may be read
    // past the table.
    gBattleCritterForms[1] = 9;
    EXPECT_EQ(GetBattlerYDelta(1, SPECIES_SKYFORM), 17);
    gBattleCritterForms[1] = 0;
}

// Ids, positions, party slots and species are used as indexes, so each one that is out of range
// must give a fixed answer instead of a read beyond its array.
TEST_F(AnimGeometry, HostileBattlersPartySlotsAndSpeciesReadAsAbsent)
{
    // Battler 7 and a position of 9: the opponent side, absent, at (0, 0).
    gBattlerPositions[1] = 9;
    // The casts give the list a single element type. Battler 1 is a valid id with an impossible
    // position; 7 and 0xFF are impossible ids.
    for (u8 battler : {(u8)1, (u8)7, (u8)0xFF})
    {
        SCOPED_TRACE(battler);
        EXPECT_EQ(GetBattlerPosition(battler), B_POSITION_NONE);
        EXPECT_EQ(GetBattlerSide(battler), B_SIDE_OPPONENT);
        EXPECT_FALSE(IsBattlerSpritePresent(battler));
        EXPECT_FALSE(IsBattlerSpriteVisible(battler));
        EXPECT_EQ(GetBattlerSpriteCoord(battler, BATTLER_COORD_X), 0);
        EXPECT_EQ(GetBattlerSpriteCoord(battler, BATTLER_COORD_Y), 0);
        EXPECT_EQ(GetBattlerSpriteSubpriority(battler), 50);
    }
    // The position has to be valid again, or the party slot check below would pass for the wrong
    // reason.
    gBattlerPositions[1] = 1;
    // A party slot above 5: species 0, not present.
    gBattlerPartyIndexes[1] = 6;
    EXPECT_FALSE(IsBattlerSpritePresent(1));
    EXPECT_EQ(GetBattlerYDelta(1, 0), 0);
    gBattlerPartyIndexes[1] = 0;
    // Species 412 and up have no elevation; past 412 entry 0's picture.
    gEnemyCritterElevation[0] = 9;
    EXPECT_EQ(GetBattlerElevation(1, 412), 0);
    EXPECT_EQ(GetBattlerElevation(1, 0xFFFF), 0);
    gCritterFrontPicCoords[0] = CritterCoords{0x88, 2};
    // The picture lookup does fall back: species 500 gives the 2 stored in entry 0 on the line
    // above.
    EXPECT_EQ(GetBattlerYDelta(1, 500), 2);
    // A fainted battler is neither present nor visible.
    battle_world::SetHp(&gEnemyParty[0], 0);
    EXPECT_FALSE(IsBattlerSpriteVisible(1));
    // Selectors: the partner of a single battle is not there.
    battle_world::SetHp(&gEnemyParty[0], 10);
    EXPECT_EQ(GetAnimBattlerSpriteId(0), gBattlerSpriteIds[0]);
    EXPECT_EQ(GetAnimBattlerSpriteId(1), gBattlerSpriteIds[1]);
    // In a single battle the missing partner and the meaningless selector 200 give the same
    // answer, 0xFF, which callers must test before using it as a sprite index.
    EXPECT_EQ(GetAnimBattlerSpriteId(3), 0xFF);
    EXPECT_EQ(GetAnimBattlerSpriteId(200), 0xFF);
    // Sprite 63 is a valid slot but no battler's picture, and 200 is no slot at all. Both get 64.
    EXPECT_EQ(GetBattlerYDeltaFromSpriteId(63), 64);
    EXPECT_EQ(GetBattlerYDeltaFromSpriteId(200), 64);
}

TEST_F(AnimGeometry, PrioritiesAndTheBackgroundAttributes)
{
    SetGpuReg(REG_OFFSET_BG2CNT, 0);
    SetAnimBgAttribute(2, BG_ANIM_PRIORITY, 7);
    // The priority field is two bits wide, so 7 is cut to 3.
    EXPECT_EQ(GetAnimBgAttribute(2, BG_ANIM_PRIORITY), 3);
    SetAnimBgAttribute(2, BG_ANIM_SCREEN_BASE_BLOCK, 31);
    SetAnimBgAttribute(2, BG_ANIM_SCREEN_SIZE, 1);
    // Size sits at bit 14, the screen block at bit 8 and the priority at bit 0. Each write must
    // leave the other two fields as they were.
    EXPECT_EQ(GetGpuReg(REG_OFFSET_BG2CNT), (1 << 14) | (31 << 8) | 3);
    // Attribute 7 and background 4 do not exist: the writes change no bit of the register and the
    // reads answer 0.
    SetAnimBgAttribute(2, 7, 1);
    SetAnimBgAttribute(4, BG_ANIM_PRIORITY, 1);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_BG2CNT), (1 << 14) | (31 << 8) | 3);
    EXPECT_EQ(GetAnimBgAttribute(4, BG_ANIM_PRIORITY), 0);
    EXPECT_EQ(GetAnimBgAttribute(2, 7), 0);
    EXPECT_EQ(GetBattlerSpriteBGPriority(0), 3);   // position 0 uses layer 2
    EXPECT_EQ(GetBattlerSpriteBGPriorityRank(0), 2);
    EXPECT_EQ(GetBattlerSpriteBGPriorityRank(1), 1);

    // Both values are spoiled first, so the checks show that the call below really restores them.
    gSprites[gBattlerSpriteIds[0]].oam.priority = 0;
    gSprites[gBattlerSpriteIds[1]].subpriority = 0;
    InitPrioritiesForVisibleBattlers();
    EXPECT_EQ(gSprites[gBattlerSpriteIds[0]].oam.priority, 2);
    EXPECT_EQ(gSprites[gBattlerSpriteIds[1]].subpriority, 40);
    // Only the low two bits count here as well: 5 becomes 1, and the 6 used for the healthboxes
    // becomes 2.
    SetPriorityForVisibleBattlers(5);
    EXPECT_EQ(gSprites[gBattlerSpriteIds[1]].oam.priority, 1);

    u8 box = gHealthboxSpriteIds[1];
    UpdateOamPriorityInAllHealthboxes(6);
    EXPECT_EQ(gSprites[box].oam.priority, 2);
    // A healthbox is made of three sprites. The main one keeps the id of the second in its affine
    // parameter and that of the third in data[5], and all three must change together to stay on
    // the same layer.
    EXPECT_EQ(gSprites[gSprites[box].oam.affineParam].oam.priority, 2);
    EXPECT_EQ(gSprites[gSprites[box].data[5]].oam.priority, 2);

    s16 x, y;
    // In a single battle there is no partner to average with, so the battler's own position comes
    // back. In the double battle below, the means are 61 and 84.
    SetAverageBattlerPositions(0, FALSE, &x, &y);
    EXPECT_EQ(x, 72);
    EXPECT_EQ(y, 80);
    Install(true);
    SetAverageBattlerPositions(0, FALSE, &x, &y);
    EXPECT_EQ(x, (32 + 90) / 2);
    EXPECT_EQ(y, (80 + 88) / 2);
}

// --- Motion kernels ---

int sFollowUps;
// The stored follow-up in the kernel tests. Most checks only compare its address with the sprite's
// callback; the counter tells a switch to it apart from a call of it.
void FollowUp(Sprite *sprite)
{
    (void)sprite;
    sFollowUps++;
}

// Lays out the input that the line kernels share: data[0] is a number of frames, or a speed for
// the kernels that take one, and data[1] to data[4] are start and end on each axis. The follow-up
// takes data[6] and data[7], so a kernel that uses those words for itself overwrites it.
Sprite LineSprite(s16 frames, s16 x0, s16 x1, s16 y0, s16 y1)
{
    Sprite s = {};
    s.data[0] = frames;
    s.data[1] = x0;
    s.data[2] = x1;
    s.data[3] = y0;
    s.data[4] = y1;
    s.x = x0;
    s.y = y0;
    StoreSpriteCallbackInData6(&s, FollowUp);
    return s;
}

TEST_F(AnimGeometry, SignMagnitudeLinesKeepTheSignInBitZero)
{
    Sprite s = LineSprite(10, 10, 30, 10, 0);
    StartAnimLinearTranslation(&s);   // the first step now
    // 20 pixels in 10 frames are 2.0, which is 512 in 8.8 with bit 0 clear. On y, -10 in 10 frames
    // has the size 256, and the set bit 0 marks it as negative: 257.
    EXPECT_EQ(s.data[1], 512);
    EXPECT_EQ(s.data[2], 257);
    sFollowUps = 0;
    // The start has already made one step, so nine more complete the ten.
    for (int f = 1; f < 10; f++)
        s.callback(&s);
    EXPECT_EQ(s.x2, 20);
    EXPECT_EQ(s.y2, -10);
    EXPECT_EQ(sFollowUps, 0);
    // The switch takes a call of its own after the last step, and the follow-up itself runs no
    // earlier than the call after that.
    s.callback(&s);   // the count is 0: the stored callback takes over
    EXPECT_EQ(s.callback, FollowUp);

    Sprite left = LineSprite(2, 0, -3, 0, 0);
    InitAnimLinearTranslation(&left);
    // 3 * 256 / 2 = 384, plus the sign bit. After one step the 1.5 pixels are cut to 1 and then
    // negated, so x2 is -1 and not -2.
    EXPECT_EQ(left.data[1], 385);
    AnimTranslateLinear(&left);
    EXPECT_EQ(left.x2, -1);
    AnimTranslateLinear(&left);
    EXPECT_EQ(left.x2, -3);
    // Returns true only on the call that finds no frames left, and that call does not move the
    // sprite.
    EXPECT_TRUE(AnimTranslateLinear(&left));

    // 12.4: from 0 to 40 at 16/16 pixels a frame gives 40 frames of 1.
    Sprite fast = LineSprite(16, 0, 40, 0, 0);
    InitAnimFastLinearTranslationWithSpeed(&fast);
    EXPECT_EQ(fast.data[0], 40);
    for (int f = 0; f < 40; f++)
        AnimFastTranslateLinear(&fast);
    EXPECT_EQ(fast.x2, 40);
}

// Each kernel divides by its duration or speed, or counts it down. A 0 must cause neither a
// division by zero nor a count running below zero, even though the line has a real distance to
// cover.
TEST_F(AnimGeometry, ZeroDurationsAndSpeedsGiveNoStepsAndSwitchToTheFollowUp)
{
    struct Case
    {
        const char *name;
        void (*run)(Sprite *);
    };
    // Lambdas without captures convert to the plain function pointer. The circle needs one because
    // LineSprite puts a start coordinate of 5 into data[3], where the circle keeps its number of
    // steps.
    const Case cases[] = {
        {"sign-magnitude", StartAnimLinearTranslation},
        {"with speed", InitAnimLinearTranslationWithSpeedAndPos},
        {"fast", InitAndRunAnimFastLinearTranslation},
        {"fast with speed", InitAnimFastLinearTranslationWithSpeedAndPos},
        {"whole pixels", AnimPosToTranslateLinear},
        {"signed 8.8", [](Sprite *s) { InitSpriteDataForLinearTranslation(s); s->callback = TranslateSpriteLinearFixedPoint; s->callback(s); }},
        {"circle", [](Sprite *s) { s->data[3] = 0; TranslateSpriteInCircle(s); }},
        {"arc", [](Sprite *s) { InitAnimArcTranslation(s); s->callback = FollowUp; TranslateAnimHorizontalArc(s); }},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        Sprite s = LineSprite(0, 5, 200, 5, 100);
        c.run(&s);
        EXPECT_EQ(s.callback, FollowUp);
        EXPECT_EQ(s.x2, 0);
        EXPECT_EQ(s.y2, 0);
    }
    // Without a callback to look at, the converted data itself is checked: no frames and no step
    // on either axis.
    Sprite s = LineSprite(0, 5, 200, 5, 100);
    ConvertPosDataToTranslateLinearData(&s);
    EXPECT_EQ(s.data[0], 0);
    EXPECT_EQ(s.data[1], 0);
    EXPECT_EQ(s.data[2], 0);
    BattleAnimHelper_SetSpriteSquashParams(&gTasks[0], 0, 256, 256, 512, 128, 0);
    // data[11] holds the frames left in a squash, so a duration of 0 means finished, and running
    // it answers 0 at once.
    EXPECT_EQ(gTasks[0].data[11], 0);
    EXPECT_EQ(BattleAnimHelper_RunSpriteSquash(&gTasks[0]), 0);
}

TEST_F(AnimGeometry, ArcsCirclesAndWholePixelLines)
{
    // The arc's phase runs through half a turn and the bow returns to 0.
    Sprite arc = LineSprite(16, 0, 32, 0, 0);
    arc.data[5] = 20;
    InitAnimArcTranslation(&arc);
    // Half a turn is 32768, divided over 16 frames. The phase step and the phase live in data[6]
    // and data[7], so an arc cannot keep a stored follow-up there.
    EXPECT_EQ(arc.data[6], 2048);
    s16 deepest = 0;
    for (int f = 0; f < 16; f++)
    {
        EXPECT_FALSE(TranslateAnimHorizontalArc(&arc));
        deepest = arc.y2 > deepest ? arc.y2 : deepest;
    }
    // The half turn does not fit a positive s16, so the word is compared as unsigned.
    EXPECT_EQ((u16)arc.data[7], 32768);
    EXPECT_EQ(arc.y2, 0);
    // After 8 of the 16 frames the phase is a quarter turn, where the sine is 1 and the bow
    // reaches its full 20.
    EXPECT_EQ(deepest, 20);
    EXPECT_EQ(arc.x2, 32);
    EXPECT_TRUE(TranslateAnimHorizontalArc(&arc));

    Sprite circle = {};
    circle.data[0] = 250;
    circle.data[1] = 16;
    circle.data[2] = 10;
    circle.data[3] = 2;
    StoreSpriteCallbackInData6(&circle, FollowUp);
    TranslateSpriteInCircle(&circle);
    // The position is taken at the old angle 250 and only then is the step added: 260 wraps to 4.
    EXPECT_EQ(circle.data[0], 4);
    EXPECT_EQ(circle.x2, Sin(250, 16));
    EXPECT_EQ(circle.y2, Cos(250, 16));
    // A negative step wraps the other way: 4 - 10 = -6 becomes 250. That was the second of the two
    // steps in data[3], so the next call switches to the follow-up.
    circle.data[2] = -10;
    TranslateSpriteInCircle(&circle);
    EXPECT_EQ(circle.data[0], 250);
    TranslateSpriteInCircle(&circle);
    EXPECT_EQ(circle.callback, FollowUp);

    // Whole pixels at 3 a frame from 10 to 1 (9 pixels: 3 frames), y 0 to 30.
    Sprite line = LineSprite(3, 10, 1, 0, 30);
    AnimPosToTranslateLinear(&line);
    // The speed of 3 gets the sign of the x distance, and y shares the three frames: 30 / 3 = 10 a
    // frame.
    EXPECT_EQ(line.data[1], -3);
    EXPECT_EQ(line.data[2], 10);
    EXPECT_EQ(line.x2, -3);
    // The start has made the first of the three steps, so two calls finish the line.
    line.callback(&line);
    line.callback(&line);
    EXPECT_EQ(line.x2, -9);
    EXPECT_EQ(line.y2, 30);

    // The sine routines take an index outside their table modulo a turn.
    EXPECT_EQ(Sin(-6, 256), Sin(250, 256));
    // 300 still lies inside the table and is read directly. Outside it, -6 wraps to 250 and 1000
    // to 232.
    EXPECT_EQ(Sin(300, 256), gSineTable[300]);
    EXPECT_EQ(Sin(1000, 256), Sin(1000 & 0xFF, 256));
    EXPECT_EQ(Cos(256 + 64, 256), Cos(64, 256));
}

TEST_F(AnimGeometry, PlacementAndStoredCallbacks)
{
    Sprite s = {};
    s.x = 100;
    SetAnimSpriteInitialXOffset(&s, 10);   // attacker 72, target 176: towards the right
    EXPECT_EQ(s.x, 110);
    // With the sides swapped the target lies to the left, so the same 10 is subtracted. The second
    // swap restores the sides for the checks that follow.
    std::swap(gBattleAnimAttacker, gBattleAnimTarget);
    SetAnimSpriteInitialXOffset(&s, 10);
    EXPECT_EQ(s.x, 100);
    std::swap(gBattleAnimAttacker, gBattleAnimTarget);

    gBattleAnimArgs[0] = 4;
    gBattleAnimArgs[1] = -2;
    Sprite made = {};
    made.x = 7;
    made.y = 9;
    // With TRUE the arguments are added to the sprite's own position: 7 + 4 and 9 - 2. With FALSE
    // they are added to the battler's, so the target gives 176 + 4 and 40 - 2.
    InitSpritePosToAnimTarget(&made, TRUE);   // stays where it was made
    EXPECT_EQ(made.x, 11);
    EXPECT_EQ(made.y, 7);
    InitSpritePosToAnimTarget(&made, FALSE);
    EXPECT_EQ(made.x, 180);
    EXPECT_EQ(made.y, 38);
    InitSpritePosToAnimAttacker(&made, FALSE);
    EXPECT_EQ(made.x, 76);
    EXPECT_EQ(made.y, 78);

    // A stored callback that names no code runs as the dummy, with a line.
    Sprite bad = {};
    // Writes a value that belongs to no function into the two words where a stored callback lives.
    PcSetWords32(&bad.data[6], 0x12345678);
    // The capture must begin before the call and be read after it, or the warning would go to the
    // real error output.
    testing::internal::CaptureStderr();
    SetCallbackToStoredInData6(&bad);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(bad.callback, SpriteCallbackDummy);
    EXPECT_NE(err.find("names no code"), std::string::npos);

    s16 lo, hi;
    StorePointerInVars(&lo, &hi, &gSprites[3]);
    // A pointer is split over two s16 words, as effects do to keep one in their data, and must
    // come back as the same address.
    EXPECT_EQ(LoadPointerFromVars(lo, hi), &gSprites[3]);
}

// --- Affine routines ---

const AffineAnimCmd kSequence[] = {
    {.frame = {256, 256, 0, 0}}, {.frame = {16, -16, 0, 4}}, {.loop = {AFFINE_ANIM_CMD_LOOP, 0}},
    {.frame = {8, 0, 0, 1}},     {.loop = {AFFINE_ANIM_CMD_LOOP, 2}}, {.type = AFFINE_ANIM_CMD_END},
};
// A single step with nothing after it, used to show that the player does not read on past the end
// of the array.
const AffineAnimCmd kNoEnd[] = {{.frame = {4, 4, 0, 1}}};

}   // namespace

// The anonymous namespace is closed around these two lines so that the macros expand at file
// scope; both arrays can still be named from here.
PC_GAME_RECORD_NAMED(AnimTest_kSequence, kSequence);
PC_GAME_RECORD_NAMED(AnimTest_kNoEnd, kNoEnd);

namespace {

TEST_F(AnimGeometry, AffineSequencesRunFromTaskData)
{
    u8 sprite = gBattlerSpriteIds[0];
    u16 playerSpecies = (u16)GetCritterData3(&gPlayerParty[0], CRITTER_FIELD_SPECIES, nullptr);
    gCritterBackPicCoords[playerSpecies] = CritterCoords{0x88, 16};
    Task *task = &gTasks[0];
    PrepareAffineAnimInTaskData(task, sprite, kSequence);
    EXPECT_EQ(gSprites[sprite].oam.affineMode, OAM_AFFINE_DOUBLE);
    EXPECT_EQ(gSprites[sprite].oam.matrixNum, 0);   // battler 0's reserved matrix
    // Both commands in the first frame.
    EXPECT_TRUE(RunAffineAnimFromTaskData(task));
    // The first command sets both scales to 256 and the second already adds its first step: 256 +
    // 16 = 272 and 256 - 16 = 240.
    EXPECT_EQ(task->data[10], 272);
    EXPECT_EQ(task->data[11], 240);
    // Starts at 1 for the call made above. The limit of 100 keeps a sequence that never ends from
    // hanging the test.
    int frames = 1;
    while (RunAffineAnimFromTaskData(task) && frames < 100)
        frames++;
    // 3 more frames of the first command, the loop start, then the 8-step
    // command three times with the loop end after each; the end answers
    // FALSE.
    EXPECT_EQ(task->data[10], 256 + 4 * 16 + 3 * 8);
    // One first frame, three more of the same command, one for the loop start, and two for each of
    // the three passes: 11.
    EXPECT_EQ(frames, 1 + 3 + 1 + 3 * 2);
    // The end: identity and no offset.
    EXPECT_EQ(gOamMatrices[0].a, 0x100);
    EXPECT_EQ(gOamMatrices[0].d, 0x100);
    EXPECT_EQ(gSprites[sprite].y2, 0);
    EXPECT_EQ(gSprites[sprite].oam.affineMode, OAM_AFFINE_NORMAL);

    // A sequence without an end stops at the end of its place.
    PrepareAffineAnimInTaskData(task, sprite, kNoEnd);
    // The only step runs and answers TRUE; the next call finds no command left and answers FALSE.
    EXPECT_TRUE(RunAffineAnimFromTaskData(task));
    EXPECT_FALSE(RunAffineAnimFromTaskData(task));

    // Sprite ids past the slots are ignored.
    OamMatrix before = gOamMatrices[0];
    // 64 is the first id past the slots. Matrix 0 was copied beforehand and is compared byte by
    // byte, so a stray write to it would show.
    SetSpriteRotScale(64, 512, 512, 0x4000);
    SetSpriteRotScale(255, 512, 512, 0x4000);
    ResetSpriteRotScale(200);
    PrepareBattlerSpriteForRotScale(99, 1);
    EXPECT_EQ(memcmp(&before, &gOamMatrices[0], sizeof(before)), 0);
}

TEST_F(AnimGeometry, ScaledBattlersStayOnTheirBaseLine)
{
    u8 sprite = gBattlerSpriteIds[0];
    u16 playerSpecies = (u16)GetCritterData3(&gPlayerParty[0], CRITTER_FIELD_SPECIES, nullptr);
    // A full 64-pixel picture moved down by 16 has 64 - 2 * 16 = 32 pixels of visible height, the
    // number behind the offsets below.
    gCritterBackPicCoords[playerSpecies] = CritterCoords{0x88, 16};
    PrepareBattlerSpriteForRotScale(sprite, 0);
    SetSpriteRotScale(sprite, 256, 512, 0);
    EXPECT_EQ(gOamMatrices[0].d, 512);
    SetBattlerSpriteYOffsetFromYScale(sprite);
    // The matrix holds the inverse scale, so 512 draws at half height: 32 becomes 16, and half the
    // difference, 8, moves the picture down to its base line.
    EXPECT_EQ(gSprites[sprite].y2, 8);
    SetSpriteRotScale(sprite, 256, 64, 0);   // t clamped at 128
    SetBattlerSpriteYOffsetFromYScale(sprite);
    // At 64 the picture is four times as tall, 128 pixels, and has to go up by 48.
    EXPECT_EQ(gSprites[sprite].y2, (32 - 128) / 2);
    SetSpriteRotScale(sprite, 256, 256, 0x4000);   // a quarter turn
    SetBattlerSpriteYOffsetFromRotation(sprite);
    // At a quarter turn the sine term of the matrix is 256, and an eighth of it is the offset: 32
    // pixels.
    EXPECT_EQ(gSprites[sprite].y2, 256 >> 3);

    // A squash of one frame lands on the final scale with no offset.
    Task *task = &gTasks[0];
    BattleAnimHelper_SetSpriteSquashParams(task, sprite, 256, 256, 384, 192, 1);
    EXPECT_EQ(BattleAnimHelper_RunSpriteSquash(task), 0);
    EXPECT_EQ(gOamMatrices[0].a, 384);
    // The last frame clears the offset, although the final height is not the original one.
    EXPECT_EQ(gSprites[sprite].y2, 0);
    // Over four frames: steps of 32 and -16, the final scale on the last.
    BattleAnimHelper_SetSpriteSquashParams(task, sprite, 256, 256, 384, 192, 4);
    // The return value is the number of frames left, so callers can run it until it answers 0.
    EXPECT_EQ(BattleAnimHelper_RunSpriteSquash(task), 3);
    // 128 / 4 = 32 is added to x and -64 / 4 = -16 to y in each frame.
    EXPECT_EQ(task->data[9], 288);
    EXPECT_EQ(task->data[10], 240);
    BattleAnimHelper_RunSpriteSquash(task);
    BattleAnimHelper_RunSpriteSquash(task);
    EXPECT_EQ(BattleAnimHelper_RunSpriteSquash(task), 0);
    EXPECT_EQ(task->data[9], 384);
    EXPECT_EQ(task->data[10], 192);
    // A finished squash can be run again without changing its answer.
    EXPECT_EQ(BattleAnimHelper_RunSpriteSquash(task), 0);

    ResetSpriteRotScale(sprite);
    EXPECT_EQ(gOamMatrices[0].a, 0x100);
    EXPECT_EQ(gSprites[sprite].oam.affineMode, OAM_AFFINE_NORMAL);
    // The negated angle is compared as u16, since turns wrap at 65536.
    EXPECT_EQ(ArcTan2Neg(10, 0), (u16)-ArcTan2_(10, 0));
}

}   // namespace

namespace {

TEST_F(AnimGeometry, FlickerLinesShortDistancesAndTheAffineGuards)
{
    // Signed 8.8 with the flicker: 1.5 pixels a frame, toggled every 2.
    Sprite s = {};
    // Four frames, steps of 384 and -256 in 8.8 for x and y, and the toggle period in data[5].
    s.data[0] = 4;
    s.data[1] = 384;
    s.data[3] = -256;
    s.data[5] = 2;
    StoreSpriteCallbackInData6(&s, FollowUp);
    // The position is written before the step is added, so the first call shows 0. After that 1.5,
    // 3 and 4.5 pixels are cut to 1, 3 and 4.
    const int xs[4] = {0, 1, 3, 4};
    // The visibility changes on every second call, here the second and the fourth.
    const bool hidden[4] = {false, true, true, false};
    for (int f = 0; f < 4; f++)
    {
        TranslateSpriteLinearAndFlicker(&s);
        EXPECT_EQ(s.x2, xs[f]);
        EXPECT_EQ(s.y2, -f);
        EXPECT_EQ((bool)s.invisible, hidden[f]) << f;
    }
    TranslateSpriteLinearAndFlicker(&s);
    EXPECT_EQ(s.callback, FollowUp);

    // A distance shorter than the speed: no frames, straight to the follow-up.
    Sprite shortLine = LineSprite(8, 10, 14, 0, 50);
    // The callback is cleared first, so finding the follow-up there proves that this call put it
    // in.
    shortLine.callback = nullptr;
    AnimPosToTranslateLinear(&shortLine);
    EXPECT_EQ(shortLine.callback, FollowUp);
    EXPECT_EQ(shortLine.x2, 0);

    // The affine guards: a sprite with affine off keeps its matrix.
    Sprite &battler = gSprites[gBattlerSpriteIds[1]];
    // The matrix is chosen and set to identity by hand, so a write by the guarded call would be
    // visible in it.
    battler.oam.matrixNum = 5;
    gOamMatrices[5] = OamMatrix{0x100, 0, 0, 0x100};
    TrySetSpriteRotScale(&battler, TRUE, 512, 512, 0);
    EXPECT_EQ(gOamMatrices[5].a, 0x100);
    // The same call now takes effect, because the sprite has affine drawing turned on.
    battler.oam.affineMode = OAM_AFFINE_NORMAL;
    TrySetSpriteRotScale(&battler, TRUE, 512, 128, 0);
    EXPECT_EQ(gOamMatrices[5].a, 512);
    EXPECT_EQ(gOamMatrices[5].d, 128);
    // While paused, the sprite's own affine animation does not overwrite the matrix set by hand.
    // The reset below lifts the pause and restores the identity.
    EXPECT_TRUE(battler.affineAnimPaused);
    TryResetSpriteAffineState(&battler);
    EXPECT_EQ(gOamMatrices[5].a, 0x100);
    EXPECT_FALSE(battler.affineAnimPaused);
    EXPECT_FALSE(ShouldRotScaleSpeciesBeFlipped());
    EXPECT_FALSE(IsContest());
    EXPECT_EQ(GetSpritePalIdxByBattler(3), 3);
    EXPECT_EQ(GetSpritePalIdxByPosition(1), 1);
}

}   // namespace
