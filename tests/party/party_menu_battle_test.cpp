// The battle party order: buffering it by battle type, its nibble
// operations, the party records put in battle order and back (for every
// order, and for orders that are no permutation), bringing a fighter to the
// lead, the switch-in check with each refusal, and the openings.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "battle/battle.h"
#include "battle/battle_main.h"
#include "battle/battle_message.h"
#include "battle_scene/battle_controller_elder_old_man.h"
#include "battle_scene/reshow_battle_screen.h"
#include "constants/battle.h"
#include "critter_world.h"
#include "game_text.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "party/party_menu.h"
#include "party/party_menu_actions.h"
#include "party/party_menu_battle.h"
#include "party/party_menu_input.h"
#include "party/party_menu_scenes.h"
#include "party_battle_support.h"
#include "party_support.h"
#include "scene_harness.h"

namespace {

using orvane_test::Text;
using orvane_test::UpToEos;
using Order = std::array<u8, 3>;

// The flags for the multi battle rows of both fixtures. With them the menu layout is
// PM_LAYOUT_MULTI and the creature in slot 4 is the partner's.
constexpr u32 kMulti = 0x4B;

// The order packs six party ids into three bytes, two to a byte with the earlier position in the
// high nibble: {0x20, 0x13, 0x45} reads 2, 0, 1, 3, 4, 5.
Order Current()
{
    return {gBattlePartyCurrentOrder[0], gBattlePartyCurrentOrder[1], gBattlePartyCurrentOrder[2]};
}

void SetCurrent(Order order)
{
    memcpy(gBattlePartyCurrentOrder, order.data(), 3);
}

// Each record filled with its own byte, so moves are seen whatever a record
// holds.
void MarkParty()
{
    // Slot i is filled with 0x10 + i. These are not valid creatures, so only functions that move
    // whole records may be tried on a marked party.
    for (u8 i = 0; i < PARTY_SIZE; i++)
        memset(&gPlayerParty[i], 0x10 + i, sizeof(Critter));
}

// One byte is enough to tell whose record lies in a slot, because MarkParty gives all bytes of a
// record the same value.
u8 MarkAt(u8 slot)
{
    return *reinterpret_cast<const u8 *>(&gPlayerParty[slot]);
}

// Starts each test without battle flags, with every battler on party index 0 and with an all-zero
// order, which is itself no permutation. A test that needs a real order has to set one.
class PartyBattleOrder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gBattleTypeFlags = 0;
        memset(gBattlerPartyIndexes, 0, sizeof(gBattlerPartyIndexes));
        memset(gBattlePartyCurrentOrder, 0, sizeof(gBattlePartyCurrentOrder));
        critter_world::InstallBattleRecords();
        gBattlersCount = MAX_BATTLERS_COUNT;
    }
};

TEST_F(PartyBattleOrder, IsBufferedByBattleType)
{
    struct Case
    {
        const char *name;
        u32 flags;
        std::array<u16, 4> partyIndexes;   // by battler position
        bool8 flank;
        Order expected;
    };
    // The leads come first and the rest follow in ascending order: leads 4 and 2 give 4, 2, 0, 1,
    // 3, 5. A double reads battlers 0 and 2. The multi rows ignore the indexes and use a fixed
    // arrangement, in which flank swaps the two halves. A lead given twice counts once.
    const Case cases[] = {
        {"single, lead 2", 0, {2, 0, 0, 0}, FALSE, {0x20, 0x13, 0x45}},
        {"double, leads 0 and 1", BATTLE_TYPE_DOUBLE, {0, 5, 1, 4}, FALSE, {0x01, 0x23, 0x45}},
        {"double, leads 4 and 2", BATTLE_TYPE_DOUBLE, {4, 0, 2, 1}, FALSE, {0x42, 0x01, 0x35}},
        {"multi, flank 0", kMulti, {5, 4, 3, 2}, FALSE, {0x03, 0x12, 0x45}},
        {"multi, flank 1", kMulti, {5, 4, 3, 2}, TRUE, {0x30, 0x45, 0x12}},
        // An engine index outside the party is no lead: still a permutation.
        {"single, lead 9", 0, {9, 0, 0, 0}, FALSE, {0x01, 0x23, 0x45}},
        {"double, one lead twice", BATTLE_TYPE_DOUBLE, {3, 0, 3, 0}, FALSE, {0x30, 0x12, 0x45}},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        gBattleTypeFlags = c.flags;
        for (u8 i = 0; i < 4; i++)
            gBattlerPartyIndexes[i] = c.partyIndexes[i];
        // Filled with a value that no expected order contains, so a byte left unwritten is
        // noticed.
        Order order = {0xEE, 0xEE, 0xEE};
        BufferBattlePartyOrder(order.data(), c.flank);
        EXPECT_EQ(order, c.expected);
    }
}

TEST_F(PartyBattleOrder, BySideReadsThatSidesBattlers)
{
    gBattleTypeFlags = BATTLE_TYPE_DOUBLE;
    // Battler 1 belongs to the side with indexes 2 and 4, giving 2, 4, 0, 1, 3, 5. Battler 2 is on
    // the side with 0 and 1, and its order begins with 0: the left battler leads whichever one was
    // asked for.
    const u16 indexes[4] = {0, 2, 1, 4};   // player left, opponent left, player right, opponent right
    memcpy(gBattlerPartyIndexes, indexes, sizeof(indexes));
    BufferBattlePartyCurrentOrderBySide(1, FALSE);
    BufferBattlePartyCurrentOrderBySide(2, FALSE);
    EXPECT_EQ((Order{gBattleStruct->battlerPartyOrders[1][0], gBattleStruct->battlerPartyOrders[1][1],
                     gBattleStruct->battlerPartyOrders[1][2]}),
              Order({0x24, 0x01, 0x35}));
    EXPECT_EQ((Order{gBattleStruct->battlerPartyOrders[2][0], gBattleStruct->battlerPartyOrders[2][1],
                     gBattleStruct->battlerPartyOrders[2][2]}),
              Order({0x01, 0x23, 0x45}));
    BufferBattlePartyCurrentOrderBySide(4, FALSE);   // no such battler: nothing written
}

TEST_F(PartyBattleOrder, LinkMultiSwitchMovesOnePartyIdOnlyInMultiBattles)
{
    struct Case
    {
        const char *name;
        u32 flags;
        u8 partyId, position;
        Order expected;
    };
    // The id is exchanged with whatever stands at the target position. Moving 4 to position 1
    // turns 0, 1, 2, 3, 4, 5 into 0, 4, 2, 3, 1, 5, so the order remains a permutation. An id that
    // is not there, or a position above 5, changes nothing.
    const Case cases[] = {
        {"multi", kMulti, 4, 1, {0x04, 0x23, 0x15}},
        {"multi, absent id", kMulti, 7, 1, {0x01, 0x23, 0x45}},
        {"multi, position 6", kMulti, 4, 6, {0x01, 0x23, 0x45}},
        {"double", BATTLE_TYPE_DOUBLE, 4, 1, {0x01, 0x23, 0x45}},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        gBattleTypeFlags = c.flags;
        const u8 identity[3] = {0x01, 0x23, 0x45};
        memcpy(gBattleStruct->battlerPartyOrders[1], identity, 3);
        SwitchPartyOrderLinkMulti(1, c.partyId, c.position);
        Order got = {gBattleStruct->battlerPartyOrders[1][0], gBattleStruct->battlerPartyOrders[1][1],
                     gBattleStruct->battlerPartyOrders[1][2]};
        EXPECT_EQ(got, c.expected);
    }
}

TEST_F(PartyBattleOrder, BattleOrderAndBackIsTheIdentityForEveryPermutation)
{
    // Has to start sorted, because next_permutation stops after the last arrangement in ascending
    // order and would skip any that come before the start.
    std::array<u8, PARTY_SIZE> ids = {0, 1, 2, 3, 4, 5};
    int seen = 0;
    do
    {
        SetCurrent({(u8)(ids[0] << 4 | ids[1]), (u8)(ids[2] << 4 | ids[3]), (u8)(ids[4] << 4 | ids[5])});
        MarkParty();
        UpdatePartyToBattleOrder();
        for (u8 p = 0; p < PARTY_SIZE; p++)
        {
            // Position p must hold the record whose field slot was ids[p]. The two lookups after
            // it are each other's inverse: one goes from position to id, the other from id to
            // position.
            ASSERT_EQ(MarkAt(p), 0x10 + ids[p]) << "position " << (int)p;
            ASSERT_EQ(GetPartyIdFromBattleSlot(p), ids[p]);
            ASSERT_EQ(GetPartyIdFromBattlePartyId(ids[p]), p);
        }
        UpdatePartyToFieldOrder();
        for (u8 i = 0; i < PARTY_SIZE; i++)
            ASSERT_EQ(MarkAt(i), 0x10 + i);
        seen++;
    } while (std::next_permutation(ids.begin(), ids.end()));
    // Six ids have 6! = 720 arrangements; the count shows that the loop went through all of them.
    EXPECT_EQ(seen, 720);
}

// Zeroes before the engine buffers an order, or a peer's bytes: the party
// stays in field order both ways and reads as shown in field order.
TEST_F(PartyBattleOrder, AnOrderThatIsNoPermutationLeavesTheFieldOrder)
{
    // In turn: all zeros, 4 twice with 5 missing, an id of 15, and ids 6 to 11, all outside the
    // party.
    const Order bad[] = {{0x00, 0x00, 0x00}, {0x01, 0x23, 0x44}, {0x01, 0x23, 0x4F}, {0x67, 0x89, 0xAB}};
    for (const Order &order : bad)
    {
        SCOPED_TRACE(testing::PrintToString(order));
        SetCurrent(order);
        MarkParty();
        UpdatePartyToBattleOrder();
        for (u8 i = 0; i < PARTY_SIZE; i++)
        {
            EXPECT_EQ(MarkAt(i), 0x10 + i);
            EXPECT_EQ(GetPartyIdFromBattlePartyId(i), i);
            EXPECT_EQ(GetPartyIdFromBattleSlot(i), i);
        }
        UpdatePartyToFieldOrder();
        for (u8 i = 0; i < PARTY_SIZE; i++)
            EXPECT_EQ(MarkAt(i), 0x10 + i);
        // The stored bytes are left as they were; the field order is only assumed while reading
        // them and is not written back.
        EXPECT_EQ(Current(), order);
    }
}

TEST_F(PartyBattleOrder, NibbleOperationsAndPositionsAboveFive)
{
    SetCurrent({0x01, 0x23, 0x45});
    SetPartyIdAtBattleSlot(3, 5);
    SetPartyIdAtBattleSlot(5, 3);
    EXPECT_EQ(Current(), Order({0x01, 0x25, 0x43}));
    SwitchPartyCritterSlots(0, 5);
    EXPECT_EQ(Current(), Order({0x31, 0x25, 0x40}));
    // Positions from 6 up have no nibble in the three bytes, so setting or exchanging them must
    // leave the order alone; the lookups answer 0 for them.
    SetPartyIdAtBattleSlot(6, 1);
    SetPartyIdAtBattleSlot(200, 1);
    SwitchPartyCritterSlots(0, 6);
    SwitchPartyCritterSlots(7, 1);
    EXPECT_EQ(Current(), Order({0x31, 0x25, 0x40}));
    EXPECT_EQ(GetPartyIdFromBattleSlot(6), 0);
    EXPECT_EQ(GetPartyIdFromBattlePartyId(6), 0);
    // An exchange on a zero order starts from the field order it stands for.
    SetCurrent({0, 0, 0});
    SwitchPartyCritterSlots(0, 2);
    EXPECT_EQ(Current(), Order({0x21, 0x03, 0x45}));
}

// Uses a party nicknamed A to F in field order, so a name tells which creature has moved where.
class PartyBattleSwitch : public ::testing::Test
{
protected:
    void SetUp() override
    {
        party_battle::InstallParty();
        party_battle::InstallRefusalTexts();
    }
};

TEST_F(PartyBattleSwitch, LeadSlotTakesTheFirstCreatureAbleToFight)
{
    using party_battle::Nickname;
    // Field order; 1 fainted, 2 an empty slot, 3 the first able to fight.
    SetCurrent({0x01, 0x23, 0x45});
    u16 zero = 0;
    SetCritterData(&gPlayerParty[1], CRITTER_FIELD_HP, &zero);
    SetCritterData(&gPlayerParty[0], CRITTER_FIELD_HP, &zero);
    ZeroCritterData(&gPlayerParty[2]);
    // Slots 0 to 2 cannot fight, so slot 3 changes places with slot 0. The records and the order
    // must change together: D comes to the front and the order becomes 3, 1, 2, 0, 4, 5.
    SwitchAliveCritterIntoLeadSlot();
    EXPECT_EQ(Nickname(0), Text("D"));
    EXPECT_EQ(Nickname(3), Text("A"));
    EXPECT_EQ(Current(), Order({0x31, 0x20, 0x45}));

    // Nobody left: nothing moves.
    for (u8 i = 0; i < PARTY_SIZE; i++)
        SetCritterData(&gPlayerParty[i], CRITTER_FIELD_HP, &zero);
    SwitchAliveCritterIntoLeadSlot();
    EXPECT_EQ(Nickname(0), Text("D"));
    EXPECT_EQ(Current(), Order({0x31, 0x20, 0x45}));
}

TEST_F(PartyBattleSwitch, RefusalsNameTheRightCreatureAndChangeNothing)
{
    struct Case
    {
        const char *name;
        u32 flags;
        u8 action;
        s8 slot;
        // Run after the common state has been set, so a row states only what differs from it. An
        // empty one means that the flags, action and slot are enough for the refusal.
        void (*arrange)();
        const char *text;
    };
    const Case cases[] = {
        {"the partner's creature", kMulti, PM_ACTION_CHOOSE, 4, [] {}, "ALLY"},
        {"fainted", 0, PM_ACTION_CHOOSE, 1,
         [] {
             u16 zero = 0;
             SetCritterData(&gPlayerParty[1], CRITTER_FIELD_HP, &zero);
         },
         "B TIRED"},
        {"already on the field", BATTLE_TYPE_DOUBLE, PM_ACTION_CHOOSE, 1, [] { gBattlerPartyIndexes[2] = 1; },
         "B IN"},
        {"an egg", 0, PM_ACTION_CHOOSE, 3,
         [] {
             u8 egg = TRUE;
             SetCritterData(&gPlayerParty[3], CRITTER_FIELD_IS_EGG, &egg);
         },
         "EGG"},
        {"picked by the partner battler", BATTLE_TYPE_DOUBLE, PM_ACTION_CHOOSE, 4,
         [] { gBattleStruct->playerPartyIdx = 4; }, "E PICKED"},
        {"an ability", 0, PM_ACTION_ABILITY_BLOCKS, 3, [] {}, "BLOCKED"},
        {"trapped names the active creature", 0, PM_ACTION_TRAPPED, 3, [] {}, "A STUCK"},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        gBattleTypeFlags = c.flags;
        gBattlersCount = (c.flags & BATTLE_TYPE_DOUBLE) ? 4 : 2;
        gBattlerInMenuId = 0;
        memset(gBattlerPartyIndexes, 0, sizeof(gBattlerPartyIndexes));
        // PARTY_SIZE is no slot, so it stands for no creature picked by the other battler.
        gBattleStruct->playerPartyIdx = PARTY_SIZE;
        gPartyMenu.action = c.action;
        gPartyMenu.slotId = c.slot;
        gPartyMenuUseExitCallback = FALSE;
        // 0xEE is no party id; it must still be there afterwards, as a refusal may not report a
        // choice.
        gSelectedCritterPartyId = 0xEE;
        SetCurrent({0x01, 0x23, 0x45});
        c.arrange();
        // Copied after arrange, so the comparison below covers what the check itself did and not
        // the changes made to prepare the row.
        std::vector<Critter> before(gPlayerParty, gPlayerParty + PARTY_SIZE);
        EXPECT_FALSE(TrySwitchInCritter());
        EXPECT_EQ(UpToEos(gStringVar4), Text(c.text));
        EXPECT_EQ(Current(), Order({0x01, 0x23, 0x45}));
        EXPECT_EQ(0, memcmp(before.data(), gPlayerParty, sizeof(gPlayerParty)));
        EXPECT_FALSE(gPartyMenuUseExitCallback);
        EXPECT_EQ(gSelectedCritterPartyId, 0xEE);
    }
}

// The party in battle order with party id 2 on the field: choosing
// position 3 swaps it with the active creature's position.
TEST_F(PartyBattleSwitch, ASwitchInSwapsTheActivePositionWithTheChosenOne)
{
    using party_battle::Nickname;
    gBattleTypeFlags = 0;
    gBattlersCount = 2;
    gBattlerInMenuId = 0;
    memset(gBattlerPartyIndexes, 0, sizeof(gBattlerPartyIndexes));
    gBattlerPartyIndexes[0] = 2;
    gBattlerPartyIndexes[1] = 3;   // the opponent's index is not the player's
    gBattleStruct->playerPartyIdx = PARTY_SIZE;
    SetCurrent({0x20, 0x13, 0x45});
    // Moves the records to match the order just set, since the menu works on a party in battle
    // order. C, the active creature, is now in slot 0.
    UpdatePartyToBattleOrder();
    ASSERT_EQ(Nickname(0), Text("C"));
    gPartyMenu.action = PM_ACTION_CHOOSE;
    gPartyMenu.slotId = 3;
    gPartyMenuUseExitCallback = FALSE;
    EXPECT_TRUE(TrySwitchInCritter());
    EXPECT_TRUE(gPartyMenuUseExitCallback);
    EXPECT_EQ(gSelectedCritterPartyId, 3);
    // Positions 0 and 3 have changed places: 2, 0, 1, 3, 4, 5 has become 3, 0, 1, 2, 4, 5.
    EXPECT_EQ(Current(), Order({0x30, 0x12, 0x45}));
    EXPECT_EQ(Nickname(0), Text("D"));
    EXPECT_EQ(Nickname(3), Text("C"));
    // Going back to field order yields A to F only if the records and the order were exchanged
    // alike.
    UpdatePartyToFieldOrder();
    for (u8 i = 0; i < PARTY_SIZE; i++)
        EXPECT_EQ(Nickname(i), Text(std::string(1, (char)('A' + i)).c_str()));
}

TEST_F(PartyBattleSwitch, LayoutAndSelectionListsByBattleType)
{
    const std::pair<u32, u8> layouts[] = {
        {0, PM_LAYOUT_SINGLE}, {BATTLE_TYPE_DOUBLE, PM_LAYOUT_DOUBLE}, {kMulti, PM_LAYOUT_MULTI}};
    for (auto [flags, layout] : layouts)
    {
        gBattleTypeFlags = flags;
        EXPECT_EQ(GetPartyLayoutFromBattleType(), layout) << flags;
    }
    gPartyMenu.action = PM_ACTION_MUST_SEND_OUT;
    EXPECT_EQ(GetPartyMenuActionsTypeInBattle(&gPlayerParty[2]), ACTIONS_SEND_OUT);
    gPartyMenu.action = PM_ACTION_CHOOSE;
    EXPECT_EQ(GetPartyMenuActionsTypeInBattle(&gPlayerParty[2]), ACTIONS_SHIFT);
    u8 egg = TRUE;
    // An egg cannot be sent out, so the list shrinks to the summary although the action has not
    // changed.
    SetCritterData(&gPlayerParty[2], CRITTER_FIELD_IS_EGG, &egg);
    EXPECT_EQ(GetPartyMenuActionsTypeInBattle(&gPlayerParty[2]), ACTIONS_SUMMARY_ONLY);
    // Slot 0 itself is untouched, so its shorter list comes from slot 1 being empty.
    ZeroCritterData(&gPlayerParty[1]);
    EXPECT_EQ(GetPartyMenuActionsTypeInBattle(&gPlayerParty[0]), ACTIONS_SUMMARY_ONLY);
}

}   // namespace
