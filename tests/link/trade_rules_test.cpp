// Trade rules: which creatures may be offered and received at the trade
// menu, how ready both games are for a link trade, and the trading board's
// answers.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "critter_world.h"
#include "link/link.h"
#include "link/trade_rules.h"
#include "script/event_data.h"

namespace {

using critter_world::kPlain;

// It is neither of the event species 151 and 410, so a refusal of it comes from the index rules
// and not from a missing event flag.
constexpr u16 kAbove = 200;   // above the regional index

// The rows fill these fields by position and leave the rest at their defaults: {kPlain, true} is
// an egg, {151, false, true} a tagged event creature, {kPlain, false, false, true} a fainted one.
// A new field belongs at the end, or the existing rows change their meaning.
struct Slot
{
    u16 species;
    bool egg = false;
    bool eventFlag = false;
    bool fainted = false;
};

// The helpers write global state that outlasts a row of a table. A test therefore sets what it
// relies on before the call: the index and the partner's record for CanTradeSelectedCritter, the
// received flag and both progress bytes for GetGameProgressForLinkTrade.
class TradeRules : public testing::Test
{
protected:
    void SetUp() override
    {
        critter_world::Install();
        gReceivedRemoteLinkPlayers = FALSE;
    }

    static Critter Make(const Slot &s)
    {
        Critter c = critter_world::MakeCritter(s.species, 10);
        if (s.egg)
            critter_world::Set(&c, CRITTER_FIELD_IS_EGG, 1);
        if (s.eventFlag)
            critter_world::Set(&c, CRITTER_FIELD_MODERN_FATEFUL_ENCOUNTER, 1);
        // The HP is cleared on the finished record, so a fainted creature differs from a live one
        // in nothing else the row sets.
        if (s.fainted)
            critter_world::Set(&c, CRITTER_FIELD_HP, 0);
        return c;
    }

    // The player is link player 0; the partner link player 1.
    static void Partner(u16 version, u8 progress)
    {
        // The version is stored as given, upper byte included, so that a row can pass 5 | 0x100
        // and show that the rules drop that byte.
        gLinkPlayers[1].version = version;
        gLinkPlayers[1].progressFlagsCopy = progress;
    }

    // Switching off matters as much as switching on: in the first test the third row needs the
    // index off right after two rows that turned it on.
    static void National(bool on)
    {
        if (on)
            EnableNationalCritterdex();
        else
            DisableNationalCritterdex();
    }
};

// The answers are 0 to go ahead, 1 for the last creature that is not an egg, 2 and 3 for a species
// above 151 and an egg that the player's own index does not allow, and 4 and 5 for the same two on
// the partner's side. 4 also answers an untagged event species and an index past the party.
TEST_F(TradeRules, CanTradeSelectedCritterChecksInSequence)
{
    struct Case
    {
        const char *name;
        bool national;
        u16 partnerVersion;
        u8 partnerProgress;
        std::vector<Slot> party;
        int index;
        u8 expected;
    };
    // The row with the index off and partner progress 0 breaks the rules of both sides. It expects
    // 2 and not 4, which fixes the order: the player's index is checked before the partner's
    // record.
    const Case cases[] = {
        {"a plain creature with another beside it", true, 4, 1, {{kPlain}, {kPlain}}, 0, 0},
        {"the last creature that is not an egg", true, 4, 1, {{kPlain}, {kPlain, true}}, 0, 1},
        {"national index off: above 151", false, 4, 1, {{kAbove}, {kPlain}}, 0, 2},
        {"national index off: above 151 refused before the partner is read", false, 4, 0, {{kAbove}, {kPlain}}, 0,
         2},
        {"national index off: an egg", false, 4, 1, {{kPlain, true}, {kPlain}}, 0, 3},
        {"partner without the national index: above 151", true, 4, 0, {{kAbove}, {kPlain}}, 0, 4},
        {"partner without the national index: an egg", true, 4, 0, {{kPlain, true}, {kPlain}}, 0, 5},
        {"edition 1 partner exempt", true, 1, 0, {{kAbove}, {kPlain}}, 0, 0},
        {"edition 2 partner exempt", true, 2, 0, {{kAbove}, {kPlain}}, 0, 0},
        {"event species 151 without its flag", true, 4, 1, {{151}, {kPlain}}, 0, 4},
        {"event species 410 without its flag", true, 4, 1, {{410}, {kPlain}}, 0, 4},
        {"event species 151 with its flag", true, 4, 1, {{151, false, true}, {kPlain}}, 0, 0},
        {"event species 410 with its flag", true, 4, 1, {{410, false, true}, {kPlain}}, 0, 0},
        {"a fainted other creature still counts", true, 4, 1, {{kPlain}, {kPlain, false, false, true}}, 0, 0},
        {"an index past the party", true, 4, 1, {{kPlain}, {kPlain}}, 2, 4},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        National(c.national);
        Partner(c.partnerVersion, c.partnerProgress);
        // Slots the row does not fill stay zero, while the count passed below is the row's own
        // size. The index of 2 with two creatures thus names an empty slot that still lies inside
        // the array.
        Critter party[PARTY_SIZE] = {};
        for (size_t i = 0; i < c.party.size(); i++)
            party[i] = Make(c.party[i]);
        EXPECT_EQ(CanTradeSelectedCritter(party, (int)c.party.size(), c.index), c.expected);
    }
}

// The list holds 1 for a player's creature that is neither fainted nor an egg. Slot 0 is the one
// on offer and does not count: {1, 0, 0} gives 0 although it holds a 1, and {1, 1, 0} gives 1. The
// rows that expect 2 keep a second live creature, so their refusal comes from the partner's side.
TEST_F(TradeRules, CheckValidityOfTradeCrittersCountsLiveCreaturesAndChecksThePartner)
{
    struct Case
    {
        const char *name;
        Slot partner;
        bool breakPartner;
        std::vector<u8> live;
        u8 expected;
    };
    const Case cases[] = {
        {"another live creature stays", {kPlain}, false, {1, 1, 0}, 1},
        {"the others fainted or are eggs", {kPlain}, false, {1, 0, 0}, 0},
        {"an untagged 151", {151}, false, {1, 1}, 2},
        {"an untagged 410", {410}, false, {1, 1}, 2},
        {"a tagged 151", {151, false, true}, false, {1, 1}, 1},
        {"a broken partner record", {kPlain}, true, {1, 1}, 2},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        // The slot is built anew on each pass, so a row does not inherit the tag or the damage of
        // the one before it.
        gEnemyParty[2] = Make(c.partner);
        // The byte is changed directly and not through critter_world::Set. XOR with a nonzero
        // value changes it whatever it held.
        if (c.breakPartner)
            reinterpret_cast<u8 *>(&gEnemyParty[2].box)[40] ^= 0x5A;   // inside the protected blocks
        // The partner's cursor position 8 is its party slot 2.
        EXPECT_EQ(CheckValidityOfTradeCritters(c.live.data(), (u8)c.live.size(), 0, 8), c.expected);
    }
    // CanTradeSelectedCritter lets a party whose others all fainted through.
    National(true);
    Partner(4, 1);
    Critter party[PARTY_SIZE] = {Make({kPlain}), Make({kPlain, false, false, true})};
    // The two functions code their answers differently: 0 lets the trade go ahead here, while from
    // CheckValidityOfTradeCritters it means that no other live creature would stay.
    EXPECT_EQ(CanTradeSelectedCritter(party, 2, 0), 0);
}

TEST_F(TradeRules, GetGameProgressForLinkTradeByEditionAndFlags)
{
    struct Case
    {
        const char *name;
        bool linked;
        u16 partnerVersion;
        u8 own, partner;
        u8 expected;
    };
    // In the first row version 9 with both flags missing would give 1 on a live link, as version 7
    // does with the player's flag missing. The 0 shows that the received flag comes first.
    // Versions 1 and 2 do not look at the partner's flag; version 7 does, and reports the player's
    // missing flag as 1 and the partner's as 2.
    const Case cases[] = {
        {"no remote players", false, 9, 0, 0, 0},
        {"edition 4", true, 4, 0, 0, 0},
        {"edition 5", true, 5 | 0x100, 0, 0, 0},
        {"edition 1, own flag missing", true, 1, 0x0F, 0, 1},
        {"edition 2, own flag set", true, 2, 0x10, 0, 0},
        {"other edition, own flag missing", true, 7, 0x0F, 0x10, 1},
        {"other edition, partner's flag missing", true, 7, 0x10, 0x0F, 2},
        {"other edition, both set", true, 7, 0x10, 0x10, 0},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        gReceivedRemoteLinkPlayers = c.linked;
        gLinkPlayers[0].progressFlagsCopy = c.own;
        Partner(c.partnerVersion, c.partner);
        EXPECT_EQ(GetGameProgressForLinkTrade(), c.expected);
    }
}

TEST_F(TradeRules, UnionRoomTradeMessageIds)
{
    constexpr u32 kLink = COMPAT_CAN_LINK_NATIONALLY, kDex = COMPAT_HAS_NATIONAL_DEX;
    // Version 4 marks a partner of the player's own family. A row that passes the partner's data
    // without a version leaves the field at 0, which counts as another family and brings in the
    // link bits.
    constexpr u32 kOwn = 4u << COMPAT_VERSION_SHIFT;
    constexpr u8 kType = 3;   // the world's species are of types 3 and 4
    struct Case
    {
        const char *name;
        u32 player, partner;
        // Either side's value may be SPECIES_EGG. The species field further down is the player's
        // actual creature, so the egg rows still hold kPlain there.
        u16 speciesOrEgg, offered;
        u8 type;
        u16 species;
        u8 eventFlag;
        u8 expected;
    };
    // Type 9 matches neither 3 nor 4 and gives 1. The row that swaps egg for egg with both indexes
    // passes type 0 and still goes ahead, so the type is not held against an egg when the partner
    // gives one too.
    const Case cases[] = {
        {"goes ahead", 0, kOwn, kPlain, kPlain, kType, kPlain, 0, 0},
        {"wrong type", 0, kOwn, kPlain, kPlain, 9, kPlain, 0, 1},
        {"partner's egg for a creature", 0, kOwn, kPlain, SPECIES_EGG, kType, kPlain, 0, 2},
        {"egg for a creature", 0, kOwn, SPECIES_EGG, kPlain, 0, kPlain, 0, 3},
        {"untagged event species", 0, kOwn, 151, kPlain, kType, 151, 0, 4},
        {"above 151 without the national index", 0, kOwn, kAbove, kPlain, kType, kAbove, 0, 4},
        {"partner's above 151 without the national index", 0, kOwn, kPlain, kAbove, kType, kPlain, 0, 5},
        {"egg for egg without the national index", 0, kOwn, SPECIES_EGG, SPECIES_EGG, 0, kPlain, 0, 6},
        {"egg for egg with it", kDex, kOwn | kDex, SPECIES_EGG, SPECIES_EGG, 0, kPlain, 0, 0},
        {"partner lacks the national index", kDex, kOwn, kAbove, kPlain, kType, kAbove, 0, 7},
        {"both have it", kDex, kOwn | kDex, kAbove, kPlain, kType, kAbove, 0, 0},
        {"another family, player lacks the link flag", 0, 0, kPlain, kPlain, kType, kPlain, 0, 8},
        {"another family, partner lacks it", kLink, 0, kPlain, kPlain, kType, kPlain, 0, 9},
        {"another family, both have it", kLink, kLink, kPlain, kPlain, kType, kPlain, 0, 0},
        {"edition 5 partner is of this family", 0, 5u << COMPAT_VERSION_SHIFT, kPlain, kPlain, kType, kPlain, 0, 0},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GetUnionRoomTradeMessageId(c.player, c.partner, c.speciesOrEgg, c.offered, c.type, c.species,
                                             c.eventFlag),
                  c.expected);
    }
}

TEST_F(TradeRules, CanRegisterCritterForTradingBoard)
{
    struct Case
    {
        const char *name;
        u32 player;
        u16 speciesOrEgg, species;
        u8 eventFlag;
        u8 expected;
    };
    // The event flag is a rule apart from the index: 410 without it gets 1 even with the index bit
    // set, and 151 with it gets 0 without that bit. An answer of 1 can therefore have either
    // cause, while 2 stands for an egg without the index.
    const Case cases[] = {
        {"regional", 0, kPlain, kPlain, 0, 0},
        {"above 151 without the national index", 0, kAbove, kAbove, 0, 1},
        {"above 151 with it", COMPAT_HAS_NATIONAL_DEX, kAbove, kAbove, 0, 0},
        {"an egg without it", 0, SPECIES_EGG, kPlain, 0, 2},
        {"an egg with it", COMPAT_HAS_NATIONAL_DEX, SPECIES_EGG, kPlain, 0, 0},
        {"untagged 410 even with it", COMPAT_HAS_NATIONAL_DEX, 410, 410, 0, 1},
        {"tagged 151", 0, 151, 151, 1, 0},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CanRegisterCritterForTradingBoard(c.player, c.speciesOrEgg, c.species, c.eventFlag), c.expected);
    }
    // The event rule asked directly: 151 is held back until its flag is set, and 150 passes
    // without one because it is not an event species.
    EXPECT_TRUE(IsQuadrixOrMirraUntradable(151, 0));
    EXPECT_FALSE(IsQuadrixOrMirraUntradable(151, 1));
    EXPECT_FALSE(IsQuadrixOrMirraUntradable(150, 0));
}

}   // namespace
