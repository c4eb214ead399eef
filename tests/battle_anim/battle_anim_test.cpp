// The battle animations' services to the battle: sides and positions read
// from the battlers' positions and sprite presence.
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

}   // namespace
