// A one-move PP item used from the party menu in a battle: on a spent move it
// restores that move, names it, costs one item and spends the turn; on a
// move whose PP is full it will not work, and the item and the turn stay.
#include <gtest/gtest.h>

#include <algorithm>

#include "party_item_use_support.h"

namespace {

using namespace item_use;

constexpr int kEtherPP = 10;   // what the creature world's ether restores

class PartyPPItemInBattle : public ItemUseTest
{
protected:
    void TearDown() override
    {
        sInBattle = false;
        gMain.inBattle = FALSE;
        ItemUseTest::TearDown();
    }

    static void GiveTackle(u8 pp)
    {
        u16 move = critter_world::kMoveTackle;
        SetCritterData(&gPlayerParty[0], CRITTER_FIELD_MOVE1, &move);
        SetCritterData(&gPlayerParty[0], CRITTER_FIELD_PP1, &pp);
    }
    static u8 PP() { return (u8)GetCritterData3(&gPlayerParty[0], CRITTER_FIELD_PP1, nullptr); }
};

TEST_F(PartyPPItemInBattle, TheChosenMoveIsRestoredOnlyWhenSpent)
{
    orvane_test::SetText(gMoveNames[critter_world::kMoveTackle], orvane_test::Text("TACKLE"));
    const u8 full = CalculatePPWithBonus(critter_world::kMoveTackle, 0, 0);
    ASSERT_GT(full, 1);
    struct Case
    {
        const char *name;
        u8 before, after;
        bool spent;
    } const cases[] = {
        {"a spent move", 1, (u8)std::min<int>(full, 1 + kEtherPP), true},
        {"a full move", full, full, false},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        sSeen = Seen{};
        GiveTackle(c.before);
        sInBattle = true;
        gBattleTypeFlags = 0;
        gBattlePartyCurrentOrder[0] = 0x01;
        gBattlePartyCurrentOrder[1] = 0x23;
        gBattlePartyCurrentOrder[2] = 0x45;
        gBagMenuState.bagOpen = TRUE;
        bag_choice::ChooseInBag(ITEM_NONE);
        u16 bag = BagCount(kItemEther);
        Use(kItemEther, ItemUseCB_TryRestorePP, 0, 200);
        sInBattle = false;
        gMain.inBattle = FALSE;
        EXPECT_EQ(PP(), c.after);
        EXPECT_EQ(BagCount(kItemEther), c.spent ? bag - 1 : bag);
        EXPECT_EQ(gPartyMenuUseExitCallback, c.spent);
        if (c.spent)
        {
            EXPECT_EQ(CountStartingWith(sSeen.messages, "PP TACKLE"), 1);
            EXPECT_EQ(CountStartingWith(sSeen.messages, "NO EFFECT"), 0);
        }
        else
        {
            EXPECT_EQ(CountStartingWith(sSeen.messages, "NO EFFECT"), 1);
            EXPECT_EQ(CountStartingWith(sSeen.messages, "PP "), 0);
        }
    }
}

}   // namespace
