// Items used from the bag in a battle: a stat booster raises its stat's
// stage, spends one, says which stat rose and goes back to the battle only
// after a key; the flute goes straight back to the battle and is kept.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "bag_actions_world.h"
#include "battle/battle.h"
#include "battle/battle_message.h"
#include "constants/battle.h"
#include "critter/item_effects.h"
#include "pc_asset.h"

using namespace bag_actions;

namespace {

constexpr s8 kDefaultStage = 6;   // a stage nothing has raised or lowered

// Attack +1: the first flag byte's low bits.
alignas(4) u8 sAttackBooster[ITEM_EFFECT_FLAG_BYTES] = {1, 0, 0, 0, 0, 0};
PC_GAME_RECORD(sAttackBooster);

// Bytes of a game object kept while it lives, put back when it ends.
class Keep
{
public:
    Keep(void *object, size_t size) : object_(object), saved_((u8 *)object, (u8 *)object + size) {}
    ~Keep() { memcpy(object_, saved_.data(), saved_.size()); }
    Keep(const Keep &) = delete;
    Keep &operator=(const Keep &) = delete;

private:
    void *object_;
    std::vector<u8> saved_;
};

void Settle(int frames)
{
    for (int i = 0; i < frames; i++)
        Frame();
}

// The battle's bag open on `pocket` with `count` of `item`, then its first
// context row (use) chosen.
void UseInBattle(u16 item, u8 pocket, u16 count)
{
    AddBagItem(item, count);
    ASSERT_TRUE(OpenBag(ITEMMENULOCATION_BATTLE, pocket, CB2_Back));
    Frame();
    Frame(A_BUTTON);
    Settle(4);
    Frame(A_BUTTON);
}

class ItemUseBattleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InstallBagActions();
        sBackCount = 0;
        gBattleTypeFlags = BATTLE_TYPE_TRAINER;
        gBattlerInMenuId = 0;
        gBattlerPartyIndexes[0] = 0;
        gBattlersCount = 2;
        memset(gBattleCritters, 0, sizeof(gBattleCritters));
        for (s8 &stage : gBattleCritters[0].statStages)
            stage = kDefaultStage;
    }
    void TearDown() override
    {
        gMain.inBattle = FALSE;
        gBattleTypeFlags = 0;
        for (int i = 0; i < 300 && sBagMenuDisplay != nullptr; i++)
            Frame(i % 2 ? B_BUTTON : A_BUTTON);
    }

    Keep mEffects{gItemEffectTable, sizeof(gItemEffectTable)};
    Keep mStats{sStatsToRaise, sizeof(sStatsToRaise)};
    Keep mStatNames{gStatNamesTable, sizeof(gStatNamesTable)};
    Keep mRose{gText_DefendersStatRose, sizeof(gText_DefendersStatRose)};
    Keep mRoseWord{gBattleText_Rose, sizeof(gBattleText_Rose)};
};

bool DisplayedSays(const char *text)
{
    return orvane_test::UpToEos(gDisplayedStringBattle) == orvane_test::Text(text);
}

// The booster raises the battler's attack stage by one, spends one, prints
// the stat that rose and waits; a key then closes the bag to the battle. At
// the highest stage it will not work and stays in the bag.
TEST_F(ItemUseBattleTest, AStatBoosterRaisesItsStatAndSaysSo)
{
    for (s8 stage : {(s8)kDefaultStage, (s8)STAT_STAGE_MAX})
    {
        SCOPED_TRACE(stage);
        SetUp();
        gItemEffectTable[kXItem - ITEM_EFFECT_FIRST_ITEM] = PcAddrOf(sAttackBooster);
        sStatsToRaise[0] = STAT_ATK;
        orvane_test::SetText(gStatNamesTable[STAT_ATK], orvane_test::Text("ATTACK"));
        orvane_test::SetText(gText_DefendersStatRose,
                             orvane_test::Text({"ROSE ", {PLACEHOLDER_BEGIN, B_TXT_BUFF1}}));
        memset(gDisplayedStringBattle, EOS, 16);
        gBattleCritters[0].statStages[STAT_ATK] = stage;
        gMain.inBattle = TRUE;
        UseInBattle(kXItem, 0, 2);
        if (stage == STAT_STAGE_MAX)
        {
            int frames = FramesUntil([] { return Says("NO EFFECT"); }, 60);
            EXPECT_GE(frames, 0);
            EXPECT_EQ(gBattleCritters[0].statStages[STAT_ATK], STAT_STAGE_MAX);
            EXPECT_EQ(BagGetQuantityByItemId(kXItem), 2);
            TearDown();
            continue;
        }
        ASSERT_GE(FramesUntil([] { return DisplayedSays("ROSE ATTACK"); }, 90), 0);
        EXPECT_EQ(gBattleCritters[0].statStages[STAT_ATK], kDefaultStage + 1);
        EXPECT_EQ(BagGetQuantityByItemId(kXItem), 1);
        Settle(60);
        EXPECT_EQ(sBackCount, 0) << "the bag closed before a key";
        Frame(A_BUTTON);
        EXPECT_GE(FramesUntil([] { return sBackCount > 0; }, 90), 0);
        EXPECT_EQ(gBattleCritters[0].statStages[STAT_ATK], kDefaultStage + 1);
        TearDown();
    }
}

// The flute is not spent: the bag closes back to the battle at once.
TEST_F(ItemUseBattleTest, TheFluteGoesBackToTheBattleAndIsKept)
{
    gItems[kWakingFlute].battleUsage = 2;
    gMain.inBattle = TRUE;
    UseInBattle(kWakingFlute, 1, 1);
    EXPECT_GE(FramesUntil([] { return sBackCount > 0; }, 90), 0);
    EXPECT_EQ(BagGetQuantityByItemId(kWakingFlute), 1);
}

}   // namespace
