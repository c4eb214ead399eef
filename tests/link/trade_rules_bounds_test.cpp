// Trade rules at their edges: the last species of the regional index and the
// first past it with the national index off and on, each progress bit of the
// partner's link record, the edition byte, and the compatibility data's bits
// at their own positions.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "critter_world.h"
#include "link/link.h"
#include "link/trade_rules.h"
#include "script/event_data.h"

namespace {

using critter_world::kPlain;

// The compatibility data's bits as the wireless layer sends them.
constexpr u32 kCanLinkNationally = 1u << 7;
// Several rows set this bit without the link bit, or the link bit without this one, so a rule that
// read the wrong one of the two would give a different answer.
constexpr u32 kHasNationalDex = 1u << 8;
// Puts a version into the data from bit 10 up: Version(4) is 0x1000. The rules read a field of
// four bits, which ends at bit 13, so 1u << 14 is the first bit outside it.
constexpr u32 Version(u32 v)
{
    return v << 10;
}
// The board functions take this value in place of a species when an egg is meant. The creature
// inside is passed separately, as kPlain in the calls below.
constexpr u16 kEgg = 412;

// The rules read global state: the link player records, the species table and the national index.
// SetUp clears the records and the received flag, TearDown puts the species table back, and the
// tests that call Offer set the index themselves.
class TradeRuleBounds : public testing::Test
{
protected:
    void SetUp() override
    {
        critter_world::Install();
        gReceivedRemoteLinkPlayers = FALSE;
        gLinkPlayers[0] = LinkPlayer{};
        gLinkPlayers[1] = LinkPlayer{};
        // The species at the boundary are of the board's requested type.
        for (u16 species : {150, 151, 152, 386})
        {
            // The copy has to be taken before the types are overwritten. In the other order
            // TearDown would put the changed types back and later tests would run on them.
            saved[species] = gSpeciesInfo[species];
            gSpeciesInfo[species].types[0] = 3;
            gSpeciesInfo[species].types[1] = 4;
        }
    }
    void TearDown() override
    {
        for (auto &[species, info] : saved)
            gSpeciesInfo[species] = info;
    }
    std::map<u16, SpeciesInfo> saved;
    // A party of the offered creature (with the event flag set, so 151 is
    // tradable) and a plain one beside it.
    static u8 Offer(u16 species, bool egg = false)
    {
        Critter party[PARTY_SIZE] = {};
        party[0] = critter_world::MakeCritter(species, 10);
        critter_world::Set(&party[0], CRITTER_FIELD_MODERN_FATEFUL_ENCOUNTER, 1);
        if (egg)
            critter_world::Set(&party[0], CRITTER_FIELD_IS_EGG, 1);
        // Without a second creature that is not an egg, the offer would be the player's last one,
        // which CanTradeSelectedCritter answers with 1 instead of the answer under test.
        party[1] = critter_world::MakeCritter(kPlain, 10);
        return CanTradeSelectedCritter(party, 2, 0);
    }
    static void National(bool on)
    {
        if (on)
            EnableNationalCritterdex();
        else
            DisableNationalCritterdex();
    }
};

// The player's index alone turns the answer: 152 gives 2 with it off and 0 with it on, while 151
// passes either way. The partner's progress bit is set throughout, so a refusal here comes from
// the player's side.
TEST_F(TradeRuleBounds, TheRegionalBoundaryWithThePlayersNationalIndexOffAndOn)
{
    struct Case
    {
        bool national;
        u16 species;
        u8 expected;
    };
    // The partner can receive anything (its national index on).
    const Case cases[] = {
        {false, 150, 0},
        {false, 151, 0},
        {false, 152, 2},
        {false, 386, 2},
        {true, 151, 0},
        {true, 152, 0},
        {true, 386, 0},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(std::to_string(c.species) + (c.national ? " national on" : " national off"));
        National(c.national);
        gLinkPlayers[1].version = 4;
        gLinkPlayers[1].progressFlagsCopy = 1;
        EXPECT_EQ(Offer(c.species), c.expected);
    }
    // The loop's last row leaves the index on and the partner's version at 4, so the index has to
    // be switched off before the egg is offered. An egg is refused with its own code, 3, apart
    // from the 2 of a species past the boundary.
    National(false);
    gLinkPlayers[1].progressFlagsCopy = 1;
    EXPECT_EQ(Offer(kPlain, true), 3) << "an egg with the national index off";
    National(true);
    EXPECT_EQ(Offer(kPlain, true), 0) << "an egg with it on";
}

// The version counts by its low byte: 0x0301 is read as 1 and needs no progress bit, while 0x0104
// is read as 4 and does. Where a bit is needed, one of the low four is enough: 0x08 receives, but
// 0xF0, with the whole upper half set, does not.
TEST_F(TradeRuleBounds, EachOfThePartnersLowFourProgressBitsLetsItReceive)
{
    struct Case
    {
        u8 progress;
        u16 version;
        bool receives;
    };
    const Case cases[] = {
        {0x01, 4, true},
        {0x02, 4, true},
        {0x04, 4, true},
        {0x08, 4, true},
        {0x0F, 5, true},
        {0x00, 4, false},
        {0x10, 4, false},
        {0x20, 5, false},
        {0x80, 4, false},
        {0xF0, 4, false},
        {0x00, 1, true},
        {0x00, 2, true},
        {0x00, 3, false},
        {0x00, 0x0104, false},
        {0x00, 0x0301, true},
    };
    // With the player's own index on, the refusals 2 and 3 are out of play and the answer depends
    // on the partner's record.
    National(true);
    for (const Case &c : cases)
    {
        SCOPED_TRACE("progress " + std::to_string(c.progress) + ", edition word " + std::to_string(c.version));
        gLinkPlayers[1].version = c.version;
        gLinkPlayers[1].progressFlagsCopy = c.progress;
        // The same partner record is asked about a species, an egg and the boundary species. With
        // progress 0x10 and version 4 the three calls give 4, 5 and 0.
        EXPECT_EQ(Offer(152), c.receives ? 0 : 4);
        EXPECT_EQ(Offer(kPlain, true), c.receives ? 0 : 5);
        EXPECT_EQ(Offer(151), 0) << "the last regional species goes to any partner";
    }
}

// The low byte of the version picks the rule: 0x0105 counts as 5 and is ready without flags,
// 0x0401 counts as 1 and is not. For versions 1 and 2 the player's 0x10 bit decides alone, so own
// 0x10 with partner 0x00 gives 0. For the versions tried besides 1, 2, 4 and 5 the partner's bit
// is needed too, so own 0x10 with partner 0x0F gives 2.
TEST_F(TradeRuleBounds, LinkTradeProgressAtTheNationalLinkBoundary)
{
    struct Case
    {
        u16 partnerVersion;
        u8 own, partner;
        u8 expected;
    };
    const Case cases[] = {
        {4, 0x00, 0x00, 0},
        {0x0105, 0x00, 0x00, 0},
        {1, 0x0F, 0xFF, 1},
        {1, 0x10, 0x00, 0},
        {2, 0x0F, 0x10, 1},
        {2, 0x11, 0x00, 0},
        {3, 0x0F, 0x10, 1},
        {3, 0x10, 0x0F, 2},
        {3, 0x10, 0x10, 0},
        {0, 0x10, 0x0F, 2},
        {6, 0xFF, 0x10, 0},
        {0x0401, 0x00, 0x00, 1},
    };
    // With this flag off the function answers 0 whatever the records hold, and the rows that
    // expect 1 or 2 would fail.
    gReceivedRemoteLinkPlayers = TRUE;
    for (const Case &c : cases)
    {
        SCOPED_TRACE("edition word " + std::to_string(c.partnerVersion) + ", own " + std::to_string(c.own) +
                     ", partner " + std::to_string(c.partner));
        gLinkPlayers[0].progressFlagsCopy = c.own;
        gLinkPlayers[1].version = c.partnerVersion;
        gLinkPlayers[1].progressFlagsCopy = c.partner;
        EXPECT_EQ(GetGameProgressForLinkTrade(), c.expected);
    }
}

// The national index comes from the data words passed as arguments here, not from the state that
// National() switches, so the test leaves that state alone.
TEST_F(TradeRuleBounds, TradingBoardAnswersAtTheRegionalBoundaryAndTheDataBits)
{
    constexpr u8 kType = 3;   // the world's species are of types 3 and 4
    struct Case
    {
        const char *name;
        u32 player, partner;
        u16 offering, offered;
        u8 expected;
    };
    // Version 12 is 1100 in binary. A read of three bits would take it for 4 and let the trade
    // through, so the 8 shows that the field's top bit counts. For a partner of another family, 8
    // means the player lacks the link bit and 9 that the partner does.
    const Case cases[] = {
        {"no index: the last regional species goes", 0, Version(4), 151, kPlain, 0},
        {"no index: the first national one is refused", 0, Version(4), 152, kPlain, 4},
        {"no index: the partner's last regional species comes", 0, Version(4), kPlain, 151, 0},
        {"no index: the partner's first national one is refused", 0, Version(4), kPlain, 152, 5},
        {"the player's index: the partner without one takes 151", kHasNationalDex, Version(5), 151, kPlain, 0},
        {"the player's index: the partner without one refuses 152", kHasNationalDex, Version(5), 152, kPlain, 7},
        {"both indexes", kHasNationalDex, Version(4) | kHasNationalDex, 152, 152, 0},
        {"the link bit is not the index bit", kCanLinkNationally, Version(4), 152, kPlain, 4},
        {"the index bit is not the link bit", kHasNationalDex, Version(1) | kHasNationalDex, kPlain, kPlain, 8},
        {"another family: the partner lacks the link bit", kCanLinkNationally, Version(1), kPlain, kPlain, 9},
        {"another family with both link bits", kCanLinkNationally, Version(2) | kCanLinkNationally, kPlain, kPlain,
         0},
        {"the version is four bits wide", 0, Version(4) | (1u << 14), kPlain, kPlain, 0},
        {"version 12 is another family", 0, Version(12), kPlain, kPlain, 8},
        {"egg for egg needs the player's index bit", kCanLinkNationally, Version(4), kEgg, kEgg, 6},
        {"egg for egg with both indexes", kHasNationalDex, Version(4) | kHasNationalDex, kEgg, kEgg, 0},
        {"egg for egg, the partner without the index", kHasNationalDex, Version(4), kEgg, kEgg, 7},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        // The event flag goes in as 1, so that 151 is not refused as an untagged event species and
        // a 4 in this table comes from the index rule.
        EXPECT_EQ(GetUnionRoomTradeMessageId(c.player, c.partner, c.offering, c.offered, kType,
                                             c.offering == kEgg ? kPlain : c.offering, 1),
                  c.expected);
    }
}

TEST_F(TradeRuleBounds, RegisteringOnTheBoardAtTheRegionalBoundary)
{
    struct Case
    {
        u32 player;
        u16 speciesOrEgg;
        u8 expected;
    };
    // The link bit does not stand in for the index bit: with it alone 152 still gets 1 and an egg
    // still gets 2.
    const Case cases[] = {
        {0, 151, 0},
        {0, 152, 1},
        {kHasNationalDex, 152, 0},
        {kCanLinkNationally, 152, 1},
        {0, kEgg, 2},
        {kCanLinkNationally, kEgg, 2},
        {kHasNationalDex, kEgg, 0},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(std::to_string(c.speciesOrEgg) + " with data " + std::to_string(c.player));
        // The last argument is the event flag again. Left at 0, it would have 151 refused with the
        // same 1 that marks a species past the boundary.
        EXPECT_EQ(CanRegisterCritterForTradingBoard(c.player, c.speciesOrEgg,
                                                    c.speciesOrEgg == kEgg ? kPlain : c.speciesOrEgg, 1),
                  c.expected);
    }
}

}   // namespace
