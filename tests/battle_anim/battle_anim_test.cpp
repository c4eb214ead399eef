// The battle animations' services to the battle: sides and positions read
// from the battlers' positions, sprite presence, the launchers' state and
// the linear sprite translation.
#include <gtest/gtest.h>

#include <cstring>

#include "battle/battle.h"
#include "battle_anim/battle_anim.h"
#include "battle_scene/battle_gfx_sfx_util.h"
#include "battle_world.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "system/heap.h"

using namespace battle_world;

namespace {

class BattleAnimServices : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Install();
        gBattlersCount = 4;
    }
};

TEST_F(BattleAnimServices, SidesAndPositionsFollowTheBattlersPositionsNotTheirIds)
{
    const u8 positions[4] = {1, 0, 3, 2};   // the other machine of a link battle
    memcpy(gBattlerPositions, positions, sizeof(positions));
    for (u8 b = 0; b < 4; b++)
    {
        EXPECT_EQ(GetBattlerPosition(b), positions[b]);
        EXPECT_EQ(GetBattlerSide(b), positions[b] & 1);
        EXPECT_EQ(GetBattlerAtPosition(positions[b]), b);
    }
    gBattlersCount = 2;
    EXPECT_EQ(GetBattlerAtPosition(B_POSITION_PLAYER_RIGHT), 2);   // no one there: the count
    EXPECT_EQ(GetBattlerPosition(4), B_POSITION_NONE);
}

TEST_F(BattleAnimServices, ASpriteIsPresentWhenTheBattlerHasAPositionAndItsCreatureHasHp)
{
    ZeroPlayerPartyCritters();
    ZeroEnemyPartyCritters();
    gPlayerParty[1] = MakeCritter(kSwift, 5);
    gEnemyParty[0] = MakeCritter(kSlow, 5);
    SetHp(&gEnemyParty[0], 0);
    gBattlerPartyIndexes[0] = 1;
    gBattlerPartyIndexes[1] = 0;
    gBattlerPartyIndexes[2] = 9;   // past the party
    EXPECT_TRUE(IsBattlerSpritePresent(0));
    EXPECT_FALSE(IsBattlerSpritePresent(1));
    EXPECT_FALSE(IsBattlerSpritePresent(2));
    gBattlerPositions[0] = B_POSITION_NONE;
    EXPECT_FALSE(IsBattlerSpritePresent(0));
}

TEST_F(BattleAnimServices, ALaunchedScriptStaysActiveForTheChosenCallsAndAStatusAnimationClearsItsFlag)
{
    for (u16 calls : {0, 3})
    {
        SCOPED_TRACE(calls);
        gBattleAnimScriptFramesForTest = calls;
        LaunchBattleAnimation(gBattleAnims_General, 2, FALSE);
        EXPECT_TRUE(gAnimScriptActive);
        for (u16 i = 0; i < calls; i++)
            gAnimScriptCallback();
        EXPECT_TRUE(gAnimScriptActive);
        gAnimScriptCallback();
        EXPECT_FALSE(gAnimScriptActive);
    }

    InitHeap(gHeap, HEAP_SIZE);
    ResetTasks();
    AllocateBattleSpritesData();
    gBattleAnimScriptFramesForTest = 1;
    gBattleSpritesDataPtr->healthBoxesData[3].statusAnimActive = TRUE;
    LaunchStatusAnimation(3, 2);
    RunTasks();
    EXPECT_TRUE(gBattleSpritesDataPtr->healthBoxesData[3].statusAnimActive);
    RunTasks();
    EXPECT_FALSE(gBattleSpritesDataPtr->healthBoxesData[3].statusAnimActive);
    EXPECT_EQ(gBattleAnimAttacker, 3);
    FreeBattleSpritesData();
    EXPECT_EQ(gBattleSpritesDataPtr, nullptr);
    FreeBattleSpritesData();
}

void FollowUp(Sprite *sprite)
{
    sprite->data[7] = 0x77;
}

TEST_F(BattleAnimServices, LinearTranslationReachesTheTargetInTheFramesGivenThenRunsTheFollowUp)
{
    struct Case
    {
        s16 frames, fromX, fromY, toX, toY;
    };
    const Case cases[] = {{4, 10, 20, 50, 0}, {1, 0, 0, -8, 8}, {0, 5, 5, 200, 100}};
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.frames);
        Sprite sprite = {};
        sprite.x = c.fromX;
        sprite.y = c.fromY;
        sprite.data[0] = c.frames;
        sprite.data[2] = c.toX;
        sprite.data[4] = c.toY;
        StoreSpriteCallbackInData6(&sprite, FollowUp);
        StartAnimLinearTranslation(&sprite);
        for (s16 f = 1; f < c.frames; f++)
        {
            EXPECT_EQ(sprite.x + sprite.x2, c.fromX + (c.toX - c.fromX) * f / c.frames);
            sprite.callback(&sprite);
        }
        if (c.frames > 0)
            sprite.callback(&sprite);   // the last step lands on the target
        EXPECT_EQ(sprite.x, c.toX);
        EXPECT_EQ(sprite.y, c.toY);
        EXPECT_EQ(sprite.x2, 0);
        ASSERT_EQ(sprite.callback, FollowUp);
    }
    Sprite moved = {};
    moved.x = 3;
    moved.x2 = 4;
    moved.y2 = -2;
    SetSpritePrimaryCoordsFromSecondaryCoords(&moved);
    EXPECT_EQ(moved.x, 7);
    EXPECT_EQ(moved.y, -2);
    EXPECT_EQ(moved.x2, 0);
}

}   // namespace
