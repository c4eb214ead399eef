// The record this game advertises to wireless partners and the reading of
// the partners' records.
#include <gtest/gtest.h>

#include <cstring>

#include "constants/characters.h"
#include "link/link.h"
#include "link/wireless.h"
#include "script/event_data.h"
#include "system/edition.h"
#include "system/save_blocks.h"
#include "wlx_air.h"
#include "wlx_peer.h"

using namespace orvane_test;

namespace {

// Three characters, the end mark and zero padding. The padding matters because one test below
// compares all eight bytes with memcmp. kOther differs in the third character only, so a
// comparison that stops too early would take the two for the same name.
const u8 kName[8] = {0x01, 0x02, 0x03, EOS, 0, 0, 0, 0};
const u8 kOther[8] = {0x01, 0x02, 0x04, EOS, 0, 0, 0, 0};

// Each test starts from zeroed save blocks, a zeroed own record and partner entries without data.
// Tests that build a record therefore have to set the few inputs they depend on themselves.
class WlxGameDataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        memset(&gSaveBlock1, 0, sizeof(gSaveBlock1));
        memset(&gSaveBlock2, 0, sizeof(gSaveBlock2));
        gSaveBlock1Ptr = &gSaveBlock1;
        gSaveBlock2Ptr = &gSaveBlock2;
        // The id is stored lowest byte first, so 0x34, 0x12 reads as 0x1234. The 0x99 in the third
        // byte must not show up in the 16-bit id of the record.
        gSaveBlock2.playerTrainerId[0] = 0x34;
        gSaveBlock2.playerTrainerId[1] = 0x12;
        gSaveBlock2.playerTrainerId[2] = 0x99;
        memset(&gHostWlxGameData, 0, sizeof(gHostWlxGameData));
        memset(&lman, 0, sizeof(lman));
        WlxAirReset();
        ResetLinkWlxBFLDLayer();
        memset(gWlxLinkStatus->partner, 0, sizeof(gWlxLinkStatus->partner));
    }
    void TearDown() override
    {
        WlxAirRemove();
    }
};

TEST_F(WlxGameDataTest, TheRecordCarriesTheEditionTheFlagsAndTheTrainer)
{
    const struct
    {
        const char *name;
        bool canLinkNationally;
        bool national;
        bool gameClear;
    } kCases[] = {
        {"nothing set", false, false, false},
        {"national link only", true, false, false},
        {"national index only", false, true, false},
        {"game clear only", false, false, true},
        {"everything", true, true, true},
    };
    // The edition decides the version expected in the record: number 2 gives 5, any other number
    // gives 4.
    u16 version = gEdition.number == 2 ? 5 : 4;
    for (const auto &c : kCases)
    {
        SCOPED_TRACE(c.name);
        // Flags and the national index live in state that outlasts one loop pass. Without a fresh
        // SetUp the settings of one case would leak into the next.
        SetUp();
        if (c.canLinkNationally)
            FlagSet(0x844);
        if (c.national)
            EnableNationalCritterdex();
        if (c.gameClear)
            FlagSet(0x82C);
        gSaveBlock2.playerGender = 1;
        // Bits a partner or an earlier call left: news, card and the unknown
        // bit are cleared, the two top bits kept, the trade fields untouched.
        gHostWlxGameData.compatibility = 0xC070 | WLX_COMPAT_CAN_LINK_NATIONALLY;
        gHostWlxGameData.trade = 0x1234;
        // The level sits above a one-bit gender: 0x20 is level 0x10 with gender 0. Writing gender
        // 1 must change the low bit only, which leaves 0x21.
        gHostWlxGameData.genderLevel = 0x20;
        gHostWlxGameData.padding = 0x77;
        // 0xC5 is wider than the activity field, so it reads back as 0x45, without its top bit.
        // The last argument lands in partnerInfo lowest byte first: 0x11, 0x22, 0x33, 0x44.
        InitHostWlxGameData(&gHostWlxGameData, 0xC5, 3, 0x44332211);
        u32 word = gHostWlxGameData.compatibility & 0xFFFF;
        EXPECT_EQ(word & WLX_COMPAT_LANGUAGE, 2u);
        EXPECT_EQ((word & WLX_COMPAT_VERSION_MASK) >> WLX_COMPAT_VERSION_SHIFT, version);
        EXPECT_EQ(word & (WLX_COMPAT_HAS_NEWS | WLX_COMPAT_HAS_CARD | WLX_COMPAT_UNKNOWN), 0u);
        EXPECT_EQ(word & 0xC000, 0xC000u);
        // This bit was already set before the call, so the cases expecting false show that it is
        // cleared and not merely left unset.
        EXPECT_EQ((word & WLX_COMPAT_CAN_LINK_NATIONALLY) != 0, c.canLinkNationally);
        EXPECT_EQ((word & WLX_COMPAT_HAS_NATIONAL_DEX) != 0, c.national);
        EXPECT_EQ((word & WLX_COMPAT_GAME_CLEAR) != 0, c.gameClear);
        EXPECT_EQ(WlxTrainerId16(&gHostWlxGameData), 0x1234) << "the trainer id's first two bytes";
        EXPECT_EQ(WlxActivity(&gHostWlxGameData), 0x45);
        EXPECT_TRUE(WlxStartedActivity(&gHostWlxGameData));
        EXPECT_EQ(WlxPlayerGender(&gHostWlxGameData), 1);
        EXPECT_EQ(WlxTradeLevel(&gHostWlxGameData), 0x10) << "the level is kept";
        EXPECT_EQ(gHostWlxGameData.trade, 0x1234);
        EXPECT_EQ(gHostWlxGameData.padding, 0x77);
        const u8 info[4] = {0x11, 0x22, 0x33, 0x44};
        EXPECT_EQ(memcmp(gHostWlxGameData.partnerInfo, info, 4), 0);
    }
}

TEST_F(WlxGameDataTest, WonderFlagsComeAfterTheRecordIsBuilt)
{
    // Deliberately set too early: building the record on the next line wipes both bits. Callers
    // have to set the wonder flags again after every rebuild.
    SetHostWlxWonderFlags(TRUE, TRUE);
    SetHostWlxGameData(0x40, 0, FALSE);
    EXPECT_EQ(gHostWlxGameData.compatibility & (WLX_COMPAT_HAS_NEWS | WLX_COMPAT_HAS_CARD), 0u)
        << "building the record clears news and card";
    SetHostWlxWonderFlags(TRUE, FALSE);
    EXPECT_EQ(gHostWlxGameData.compatibility & (WLX_COMPAT_HAS_NEWS | WLX_COMPAT_HAS_CARD), WLX_COMPAT_HAS_NEWS);
    // 2 has low bit 0 and 3 has low bit 1, so news goes off and card comes on. News was set by the
    // call before, which shows that a zero argument clears its bit.
    SetHostWlxWonderFlags(2, 3);
    EXPECT_EQ(gHostWlxGameData.compatibility & (WLX_COMPAT_HAS_NEWS | WLX_COMPAT_HAS_CARD), WLX_COMPAT_HAS_CARD)
        << "only the low bit of each argument counts";
}

TEST_F(WlxGameDataTest, TheTradeBoardOfferIsPackedIntoItsFields)
{
    SetHostWlxGameData(0x44, 0, TRUE);
    gSaveBlock2.playerGender = 1;
    // The gender is taken from the save block while the record is built. The first build stored 0,
    // so the record has to be built again after playerGender changes.
    SetHostWlxGameData(0x44, 0, TRUE);
    // Species and level are given with more bits than their fields hold: 0x7FF is cut to ten bits,
    // 0x3FF, and 0xFF to seven bits, 0x7F. The level shares its byte with the gender, which must
    // survive the write.
    SetTradeBoardRegisteredCritterInfo(13, 0x7FF, 0xFF);
    EXPECT_EQ(WlxTradeSpecies(&gHostWlxGameData), 0x3FF);
    EXPECT_EQ(WlxTradeType(&gHostWlxGameData), 13);
    EXPECT_EQ(WlxTradeLevel(&gHostWlxGameData), 0x7F);
    EXPECT_EQ(WlxPlayerGender(&gHostWlxGameData), 1) << "gender kept";
    EXPECT_EQ(WlxActivity(&gHostWlxGameData), 0x44) << "activity kept";
    EXPECT_TRUE(WlxStartedActivity(&gHostWlxGameData));
}

TEST_F(WlxGameDataTest, TheChatLeaderPacksItsMembers)
{
    SetHostWlxGameData(WLX_ACTIVITY_CHAT, 0, FALSE);
    gWlx.parentSlots = 0x0D;   // slots 0, 2 and 3; slot 2 is leaving
    gWlx.disconnectSlots = 0x04;
    // linkPlayerIdx leads from a link slot to an entry of gLinkPlayers: slot 0 is player 1 and
    // slot 3 is player 2.
    gWlx.linkPlayerIdx[0] = 1;
    gWlx.linkPlayerIdx[3] = 2;
    gLinkPlayers[1].gender = 1;
    gLinkPlayers[1].trainerId = 0x1235;
    gLinkPlayers[2].gender = 0;
    gLinkPlayers[2].trainerId = 0x0F;
    SetUnionRoomChatPlayerData(5);
    // A member byte is 0x80 for an occupied entry, 0x08 for gender 1 and the low three bits of the
    // trainer id. 0x1235 & 7 is 5, giving 0x8D; for the next member 0x0F & 7 is 7 and the gender
    // is 0, giving 0x87.
    EXPECT_EQ(gHostWlxGameData.partnerInfo[0], 0x80 | 0x08 | 0x05);
    EXPECT_EQ(gHostWlxGameData.partnerInfo[1], 0x80 | 0x07);
    // The leaving slot 2 takes up no entry: slot 3 moved up to entry 1, and the entries behind the
    // last member are zero.
    EXPECT_EQ(gHostWlxGameData.partnerInfo[2], 0);
    EXPECT_EQ(WlxActivity(&gHostWlxGameData), WLX_ACTIVITY_CHAT);
    SetUnionRoomChatPlayerData(2);
    EXPECT_EQ(gHostWlxGameData.partnerInfo[1], 0) << "no more than numPlayers - 1 members";

    SetHostWlxGameData(0x40, 0x01020304, FALSE);
    SetUnionRoomChatPlayerData(5);
    EXPECT_EQ(gHostWlxGameData.partnerInfo[0], 0x04) << "only a chatting player packs members";
}

TEST_F(WlxGameDataTest, ActivityCompatibility)
{
    // While the host chats, the partner's activity decides: 0x45 fits, 0x40 does not. Otherwise
    // the partner has to be at 0x40; being busy with the wanted activity itself, 0x54, is still
    // incompatible. Wanting 0x44 also compares the two offers in species, type and level, except
    // that for species 412 type and level may differ.
    const struct
    {
        const char *name;
        u8 own;
        u16 wanted;
        WlxGameData chosen;
        WlxGameData partner;
        bool incompatible;
    } kCases[] = {
        {"chatting, partner chats", WLX_ACTIVITY_CHAT, 0x45, {}, WlxPeerGameData(0x45, 1), false},
        {"chatting, partner free", WLX_ACTIVITY_CHAT, 0x45, {}, WlxPeerGameData(0x40, 1), true},
        {"free partner", 0x40, 0x54, {}, WlxPeerGameData(0x40, 1), false},
        {"busy partner", 0x40, 0x54, {}, WlxPeerGameData(0x54, 1), true},
        {"trade, same offer", 0x40, 0x44, WlxPeerGameData(0x40, 1, 25, 3, 30), WlxPeerGameData(0x40, 1, 25, 3, 30),
         false},
        {"trade, other species", 0x40, 0x44, WlxPeerGameData(0x40, 1, 25, 3, 30),
         WlxPeerGameData(0x40, 1, 26, 3, 30), true},
        {"trade, other level", 0x40, 0x44, WlxPeerGameData(0x40, 1, 25, 3, 30), WlxPeerGameData(0x40, 1, 25, 3, 31),
         true},
        {"trade, other type", 0x40, 0x44, WlxPeerGameData(0x40, 1, 25, 3, 30), WlxPeerGameData(0x40, 1, 25, 4, 30),
         true},
        {"egg: species only", 0x40, 0x44, WlxPeerGameData(0x40, 1, 412, 3, 30), WlxPeerGameData(0x40, 1, 412, 9, 1),
         false},
        {"egg against another species", 0x40, 0x44, WlxPeerGameData(0x40, 1, 412, 3, 30),
         WlxPeerGameData(0x40, 1, 411, 3, 30), true},
    };
    for (const auto &c : kCases)
    {
        SCOPED_TRACE(c.name);
        SetHostWlxGameData(c.own, 0, FALSE);
        // The chosen partner's record is read from gWlx.parent.gname, so it has to be there before
        // the check. Only the trade cases fill it with an offer.
        memcpy(gWlx.parent.gname, &c.chosen, WLX_GAME_DATA_SIZE);
        EXPECT_EQ(IsPartnerActivityIncompatible(c.wanted, &c.partner), c.incompatible);
    }
}

TEST_F(WlxGameDataTest, PartnerRecordsAreCopiedOnlyForKnownGames)
{
    WlxGameData d = WlxPeerGameData(0x40, 0x1234);
    WlxPeerBeacon(0, WLX_SERIAL_THIS_GAME, 0xFF, d, kName);
    WlxPeerBeacon(1, 0xFFFF, 0xFF, d, kName);   // the list's end mark names no game
    WlxPeerBeacon(2, WLX_SERIAL_GIFT_DEVICE, 0xFF, d, kName);
    WlxPeerBeacon(3, 0x1234, 0xFF, d, kName);
    EXPECT_FALSE(IsWlxSerialNumberValid(0xFFFF));
    const struct
    {
        // Indexes 0 to 3 match the four beacons above; index 7 never received one and has to be
        // treated like an unknown game.
        u8 idx;
        bool copied;
        bool kiosk;
    } kCases[] = {{0, true, false}, {1, false, false}, {2, true, true}, {3, false, false}, {7, false, false}};
    for (const auto &c : kCases)
    {
        SCOPED_TRACE(c.idx);
        WlxGameData out;
        u8 name[8];
        // The filler makes the zero-fill visible: untouched output would still hold 0xAA.
        memset(&out, 0xAA, sizeof(out));
        memset(name, 0xAA, sizeof(name));
        // The return value tells parent from child, not whether a record was copied. Even index 0,
        // whose data arrives, answers FALSE here.
        lman.parent_child = 0;
        EXPECT_FALSE(Wlx_GetCompatiblePlayerData(&out, name, c.idx)) << "a child answers FALSE";
        EXPECT_EQ(out.compatibility == d.compatibility, c.copied);
        EXPECT_EQ(memcmp(name, kName, 8) == 0, c.copied);
        if (!c.copied)
        {
            EXPECT_EQ(name[0], 0) << "zero-filled";
        }
        // Here the return value does depend on the partner: only the gift device answers TRUE,
        // while index 0, a known game, answers FALSE.
        EXPECT_EQ(Wlx_GetGiftKioskPlayerData(&out, name, c.idx), c.kiosk);
    }
    // A parent copies only partners whose name arrived.
    WlxGameData out;
    u8 name[8];
    lman.parent_child = 1;
    gWlxLinkStatus->getNameFlag = 0;
    // TRUE comes back although nothing was copied, so a caller can recognise the missing partner
    // only by its zeroed record.
    EXPECT_TRUE(Wlx_GetCompatiblePlayerData(&out, name, 0));
    EXPECT_EQ(out.compatibility, 0u);
    gWlxLinkStatus->getNameFlag = 1;
    EXPECT_TRUE(Wlx_GetCompatiblePlayerData(&out, name, 0));
    EXPECT_EQ(out.compatibility, d.compatibility);
}

TEST_F(WlxGameDataTest, FindingAPartnerPrefersAConnectedMatch)
{
    // All three partners carry the same name and id, so only the slot can decide between them;
    // 0xFF marks a partner that is not connected. Partner 1 wins although partner 2 matches as
    // well.
    WlxGameData d = WlxPeerGameData(0x40, 0x1234);
    WlxPeerBeacon(0, WLX_SERIAL_THIS_GAME, 0xFF, d, kName);
    WlxPeerBeacon(1, WLX_SERIAL_THIS_GAME, 2, d, kName);
    WlxPeerBeacon(2, WLX_SERIAL_THIS_GAME, 0xFF, d, kName);
    EXPECT_EQ(GetPartnerIndexByNameAndTrainerID(kName, 0x1234), 1);
    gWlxLinkStatus->partner[1].slot = 0xFF;
    EXPECT_EQ(GetPartnerIndexByNameAndTrainerID(kName, 0x1234), 2) << "else the last match";
    // Name and id both have to match. Either one differing gives 0xFF, the answer for no partner.
    EXPECT_EQ(GetPartnerIndexByNameAndTrainerID(kOther, 0x1234), 0xFF);
    EXPECT_EQ(GetPartnerIndexByNameAndTrainerID(kName, 0x1235), 0xFF);
    // Names of 8 bytes without an end mark are compared within 8.
    const u8 full[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    WlxPeerBeacon(3, WLX_SERIAL_THIS_GAME, 1, d, full);
    // A byte behind the eight characters that would break the match if the comparison ran on past
    // the name.
    gWlxLinkStatus->partner[3].uname[8] = 0x55;
    EXPECT_EQ(GetPartnerIndexByNameAndTrainerID(full, 0x1234), 3);
}

TEST_F(WlxGameDataTest, ChildStrengthFollowsTheConnectedSlots)
{
    // 0x0A marks slots 1 and 3 as connected. Children are numbered from 1 in slot order, so child
    // 1 reads strength[1] and child 2 reads strength[3]; a third child does not exist and gives 0.
    gWlxLinkStatus->connSlotFlag = 0x0A;
    const u8 strength[4] = {10, 20, 30, 40};
    memcpy(gWlxLinkStatus->strength, strength, 4);
    gWlxLinkStatus->parentChild = 1;
    EXPECT_EQ(GetConnectedChildStrength(1), 20);
    EXPECT_EQ(GetConnectedChildStrength(2), 40);
    EXPECT_EQ(GetConnectedChildStrength(3), 0);
    gWlxLinkStatus->parentChild = 0;
    // As a child, too, the first connected slot answers: 20 from slot 1, not 10 from the
    // unconnected slot 0.
    EXPECT_EQ(GetConnectedChildStrength(1), 20);
}

}   // namespace
