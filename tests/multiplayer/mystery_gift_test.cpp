// The mystery gift records of the save: the news and card checks, what
// saving a card clears, the link statistics with their partner lists, the
// stamps and the game data sent to a gift server.
#include <gtest/gtest.h>

#include <cstring>

#include "battle/battle_tower.h"
#include "item/easy_chat.h"
#include "link/link_boot.h"
#include "multiplayer/mystery_gift.h"
#include "script/event_data.h"
#include "script/field_specials.h"
#include "script/scrcmd.h"
#include "script/script.h"
#include "script_support.h"
#include "system/crc.h"
#include "system/edition.h"
#include "system/save_blocks.h"

namespace {

// Each test runs the gift functions against the live save blocks and compares the fields they
// leave behind. A card counts as present only while a ram script is stored too, so most tests put
// one in place through SaveWithScript before they look at card data. Link statistics need one more
// step: they stay off until enabled with the flag id of the saved card. The record builders start
// from zeroed structures, and a test then changes just the fields it is about.
constexpr u16 kFlagId = 1005;
constexpr u16 kGiftFlagFirst = 0x3D8;   // the first of the 16 mystery gift flags
constexpr u16 kGiftVarFirst = 0x40B5;   // the first mystery gift variable

// Adds two resets to the script fixture and the builders the tests share. The base SetUp has to
// run first, since the tests use the save blocks and script state through it.
class MysteryGiftTest : public orvane_test::ScriptTest
{
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        // The partner test expects its first increment to be ignored, which holds only if no
        // earlier test has left the statistics enabled.
        MysteryGift_DisableStats();
        // CardFlagsAndSending writes into this global table, so it is emptied here to keep the
        // tests independent of their order.
        memset(sReceivedGiftFlags, 0, sizeof(sReceivedGiftFlags));
    }

    // The defaults make a card that SaveWonderCard accepts. Fields not set here stay zero,
    // including the background type, so a test can spoil one field and know that it alone caused a
    // refusal.
    static WonderCard Card(u8 type, u8 maxStamps = 0, u16 flagId = kFlagId)
    {
        WonderCard card = {};
        card.flagId = flagId;
        card.iconSpecies = 25;
        card.type = type;
        card.sendType = SEND_TYPE_ALLOWED;
        card.maxStamps = maxStamps;
        return card;
    }

    // A card saved with the script that makes it valid.
    static void SaveWithScript(const WonderCard &card)
    {
        // The card must be saved before the script is installed: saving a card drops the stored
        // ram script, so the reverse order would leave a card that reads as absent.
        ASSERT_TRUE(SaveWonderCard(&card));
        static const u8 kScript[] = {SCR_OP_end};
        InitRamScript_NoObjectEvent(kScript, sizeof(kScript));
    }

    // The id must not be 0, because SaveWonderNews refuses such a record.
    static WonderNews News(u16 id)
    {
        WonderNews news = {};
        news.id = id;
        news.sendType = 1;
        news.titleText[0] = 0x11;
        return news;
    }

    // Slot i takes its species from one row of stampData and its id from the other, in list order.
    // The index is not checked, so the list must fit the seven slots. maxStamps is independent of
    // the list length, which lets a test claim 200 slots with one stamp.
    static MysteryGiftLinkGameData LinkData(u8 maxStamps, std::initializer_list<WonderCardStamp> stamps)
    {
        MysteryGiftLinkGameData data = {};
        data.maxStamps = maxStamps;
        int i = 0;
        for (const WonderCardStamp &s : stamps)
        {
            data.cardMetadata.stampData[STAMP_SPECIES][i] = s.species;
            data.cardMetadata.stampData[STAMP_ID][i] = s.id;
            i++;
        }
        return data;
    }
};

TEST_F(MysteryGiftTest, CrcsAreComparedAsThirtyTwoBitFields)
{
    SaveWithScript(Card(CARD_TYPE_GIFT));
    WonderNews news = News(7);
    ASSERT_TRUE(SaveWonderNews(&news));
    MysteryGiftSave *gift = &gSaveBlock1Ptr->mysteryGift;
    ASSERT_TRUE(ValidateSavedWonderCard());
    ASSERT_TRUE(ValidateSavedWonderNews());
    EXPECT_EQ(gift->cardCrc, CalcCRC16WithTable(reinterpret_cast<const u8 *>(&gift->card), WONDER_CARD_SIZE));
    EXPECT_TRUE(IsWonderNewsSameAsSaved(&news));

    // Bit 16 lies above what a 16-bit checksum can reach, so the low half still matches the
    // record. A comparison cut to 16 bits would accept these values; only one over the whole field
    // refuses them.
    gift->cardCrc |= 0x10000;
    gift->newsCrc |= 0x10000;
    EXPECT_FALSE(ValidateSavedWonderCard());
    EXPECT_FALSE(ValidateSavedWonderNews());
    EXPECT_FALSE(IsWonderNewsSameAsSaved(&news));
    EXPECT_EQ(GetWonderCardFlagId(), 0) << "a damaged card counts as absent";
}

TEST_F(MysteryGiftTest, SavingRefusesInvalidRecordsAndKeepsThePrevious)
{
    SaveWithScript(Card(CARD_TYPE_GIFT));
    WonderNews saved = News(7);
    ASSERT_TRUE(SaveWonderNews(&saved));

    WonderNews noId = News(0);
    EXPECT_FALSE(SaveWonderNews(&noId));
    struct Case
    {
        const char *name;
        void (*spoil)(WonderCard *);
    };
    // Each entry breaks one field of an otherwise acceptable stamp card. Eight stamps is one more
    // than the seven slots a card can have.
    const Case cases[] = {
        {"flag id 0", [](WonderCard *c) { c->flagId = 0; }},
        {"type 3", [](WonderCard *c) { c->type = CARD_TYPE_INVALID; }},
        {"send type 3", [](WonderCard *c) { c->sendType = SEND_TYPE_INVALID; }},
        {"background 8", [](WonderCard *c) { c->bgType = 8; }},
        {"8 stamps", [](WonderCard *c) { c->maxStamps = 8; }},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        // Flag id 1001 differs from the stored 1005, so a refused card that was written anyway
        // would show in the id read back below. That id also reads as 0 without a script, so the
        // check proves that a refusal leaves the old script in place.
        WonderCard card = Card(CARD_TYPE_STAMP, 3, 1001);
        c.spoil(&card);
        EXPECT_FALSE(SaveWonderCard(&card));
        EXPECT_EQ(GetWonderCardFlagId(), kFlagId);
    }
    EXPECT_TRUE(IsWonderNewsSameAsSaved(&saved));
}

TEST_F(MysteryGiftTest, ACardWithoutItsScriptReadsAsAbsent)
{
    WonderCard card = Card(CARD_TYPE_LINK_STAT);
    ASSERT_TRUE(SaveWonderCard(&card));
    EXPECT_FALSE(ValidateSavedWonderCard());
    EXPECT_EQ(GetWonderCardFlagId(), 0);
    // The flag id matches the stored card, yet enabling fails, because the card is validated
    // before its id counts.
    EXPECT_FALSE(MysteryGift_TryEnableStatsByFlagId(kFlagId));
    static const u8 kScript[] = {SCR_OP_end};
    // Installing the script is enough to make the card valid; the record was stored all along and
    // needs no second save.
    InitRamScript_NoObjectEvent(kScript, sizeof(kScript));
    EXPECT_TRUE(ValidateSavedWonderCard());
    EXPECT_EQ(GetWonderCardFlagId(), kFlagId);
}

TEST_F(MysteryGiftTest, SavingACardClearsEverythingOfThePreviousEvenWithTheSameFlagId)
{
    SaveWithScript(Card(CARD_TYPE_LINK_STAT));
    MysteryGiftSave *gift = &gSaveBlock1Ptr->mysteryGift;
    // Nonzero values go into everything the save should clear, so that the zeros checked later can
    // only come from the clearing.
    gift->cardMetadata.battlesWon = 5;
    gift->cardMetadata.stampData[STAMP_ID][0] = 3;
    gift->cardMetadataCrc = 0x1234;
    gift->trainerIds[0][0] = 11;
    gift->trainerIds[1][4] = 12;
    FlagSet(kGiftFlagFirst);
    // The first and the last of the 16 flags, 0x3D8 and 0x3E7, are set to check both ends of the
    // cleared range.
    FlagSet(kGiftFlagFirst + 15);
    VarSet(kGiftVarFirst, 9);
    memset(&gSaveBlock2Ptr->battleTower.cardscanTrainer, 0x5A, CARDSCAN_TRAINER_SIZE);

    // Type and icon differ but the flag id is again 1005, so clearing that depended on a changed
    // id would fail here.
    WonderCard same = Card(CARD_TYPE_STAMP, 2);
    same.iconSpecies = 99;
    ASSERT_TRUE(SaveWonderCard(&same));
    EXPECT_EQ(gift->cardMetadata.battlesWon, 0);
    EXPECT_EQ(gift->cardMetadata.stampData[STAMP_ID][0], 0);
    EXPECT_EQ(gift->cardMetadata.iconSpecies, 99) << "copied from the card";
    EXPECT_EQ(gift->cardMetadataCrc, 0u);
    EXPECT_EQ(gift->trainerIds[0][0], 0u);
    EXPECT_EQ(gift->trainerIds[1][4], 0u);
    EXPECT_FALSE(ValidateRamScript()) << "the script goes with the old card";
    EXPECT_FALSE(FlagGet(kGiftFlagFirst));
    EXPECT_FALSE(FlagGet(kGiftFlagFirst + 15));
    EXPECT_EQ(VarGet(kGiftVarFirst), 0);
    for (int i = 0; i < CARDSCAN_TRAINER_SIZE; i++)
        ASSERT_EQ(reinterpret_cast<const u8 *>(&gSaveBlock2Ptr->battleTower.cardscanTrainer)[i], 0) << i;
    EXPECT_EQ(gSaveBlock2Ptr->battleTower.battleTowerLevelType, 0);
}

TEST_F(MysteryGiftTest, PartnersCountOnceUntilFiveOthersPushThemOut)
{
    SaveWithScript(Card(CARD_TYPE_LINK_STAT));
    // The pointer is fetched once and read after each increment, so it has to refer to the save
    // record itself and not to a copy.
    const WonderCardMetadata *data = GetSavedWonderCardMetadata();

    MysteryGift_TryIncrementStat(CARD_STAT_BATTLES_WON, 100);
    EXPECT_EQ(data->battlesWon, 0) << "statistics start disabled";
    EXPECT_FALSE(MysteryGift_TryEnableStatsByFlagId(kFlagId + 1));
    ASSERT_TRUE(MysteryGift_TryEnableStatsByFlagId(kFlagId));

    for (int i = 0; i < 5; i++)
        MysteryGift_TryIncrementStat(CARD_STAT_BATTLES_WON, 100);
    EXPECT_EQ(data->battlesWon, 1);
    MysteryGift_TryIncrementStat(CARD_STAT_BATTLES_LOST, 100);
    EXPECT_EQ(data->battlesLost, 0) << "won and lost share one list";
    // Five new partners raise the count from 1 to 6. The list holds five ids with the newest in
    // front, so adding 105 drops 100 from the end, and 100 counts as new again below.
    for (u32 id = 101; id <= 105; id++)
        MysteryGift_TryIncrementStat(CARD_STAT_BATTLES_WON, id);
    EXPECT_EQ(data->battlesWon, 6);
    const u32 row[5] = {105, 104, 103, 102, 101};
    EXPECT_EQ(memcmp(gSaveBlock1Ptr->mysteryGift.trainerIds[0], row, sizeof(row)), 0);
    MysteryGift_TryIncrementStat(CARD_STAT_BATTLES_WON, 100);
    EXPECT_EQ(data->battlesWon, 7) << "the first partner was pushed out";

    MysteryGift_TryIncrementStat(CARD_STAT_NUM_TRADES, 100);
    EXPECT_EQ(data->numTrades, 1) << "trades keep their own list";
    // Statistic 5 is not a counter, so the call must leave both totals alone, and reading it gives
    // 0.
    MysteryGift_TryIncrementStat(5, 200);
    EXPECT_EQ(MysteryGift_GetCardStat(CARD_STAT_BATTLES_WON), 7);
    EXPECT_EQ(MysteryGift_GetCardStat(CARD_STAT_NUM_TRADES), 1);
    EXPECT_EQ(MysteryGift_GetCardStat(5), 0);

    // A known partner moves to the front without dropping anyone.
    u32 ids[5] = {1, 2, 3, 4, 5};
    // The result is false because id 4 is already listed. It moves from index 3 to the front, 1, 2
    // and 3 each shift back one place, and 5 behind it stays where it was.
    EXPECT_FALSE(RecordTrainerId(4, ids, 5));
    const u32 moved[5] = {4, 1, 2, 3, 5};
    EXPECT_EQ(memcmp(ids, moved, sizeof(ids)), 0);
}

TEST_F(MysteryGiftTest, CountersStopAt999AndOnlyLinkRecordCardsCount)
{
    SaveWithScript(Card(CARD_TYPE_LINK_STAT));
    ASSERT_TRUE(MysteryGift_TryEnableStatsByFlagId(kFlagId));
    // Starting at 998, partner 1 brings the counter to 999. Partner 2 is new as well, but the
    // counter stays at its limit.
    gSaveBlock1Ptr->mysteryGift.cardMetadata.numTrades = 998;
    MysteryGift_TryIncrementStat(CARD_STAT_NUM_TRADES, 1);
    MysteryGift_TryIncrementStat(CARD_STAT_NUM_TRADES, 2);
    EXPECT_EQ(GetSavedWonderCardMetadata()->numTrades, MAX_WONDER_CARD_STAT);

    SaveWithScript(Card(CARD_TYPE_STAMP, 3));
    // Enabling succeeds for a stamp card too; the card type matters only when a statistic is
    // incremented or read.
    ASSERT_TRUE(MysteryGift_TryEnableStatsByFlagId(kFlagId));
    MysteryGift_TryIncrementStat(CARD_STAT_BATTLES_WON, 1);
    EXPECT_EQ(GetSavedWonderCardMetadata()->battlesWon, 0);
    EXPECT_EQ(MysteryGift_GetCardStat(CARD_STAT_MAX_STAMPS), 3);
    EXPECT_EQ(MysteryGift_GetCardStat(CARD_STAT_BATTLES_WON), 0);
}

TEST_F(MysteryGiftTest, StampsAreStoredOnceAndCountedWithinTheSlots)
{
    SaveWithScript(Card(CARD_TYPE_STAMP, 2));
    struct Case
    {
        const char *name;
        WonderCardStamp stamp;
        bool stored;
    };
    // The cases share one save, so their order matters. After {10, 1} is stored, a repeat of
    // either half is refused; {411, 2} then fills the second of two slots, and {12, 3} fails
    // although both halves are new. Species 411 is the highest accepted, 412 the first refused.
    const Case cases[] = {
        {"id 0", {10, 0}, false},
        {"species 0", {0, 1}, false},
        {"species 412", {412, 1}, false},
        {"first", {10, 1}, true},
        {"same id", {11, 1}, false},
        {"same species", {10, 2}, false},
        {"second", {411, 2}, true},
        {"no free slot", {12, 3}, false},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        // The function takes a pointer to the first halfword and finds the id right behind it, so
        // species must stay the first member of WonderCardStamp, followed directly by id.
        EXPECT_EQ(MysteryGift_TrySaveStamp(&c.stamp.species), c.stored);
    }
    EXPECT_EQ(GetNumStampsInSavedCard(), 2);
    EXPECT_EQ(MysteryGift_GetCardStat(CARD_STAT_NUM_STAMPS), 2);

    // A stored count past seven slots counts as none.
    gSaveBlock1Ptr->mysteryGift.card.maxStamps = 200;
    WonderCardStamp stamp = {20, 9};
    EXPECT_FALSE(MysteryGift_TrySaveStamp(&stamp.species));
    // Two stamps are still stored, so limiting 200 to seven slots would give 2. The 0 shows that
    // an impossible count is rejected outright.
    EXPECT_EQ(GetNumStampsInMetadata(GetSavedWonderCardMetadata(), 200), 0);
}

TEST_F(MysteryGiftTest, CheckStampsAnswersInPrecedence)
{
    struct Case
    {
        const char *name;
        MysteryGiftLinkGameData data;
        WonderCardStamp stamp;
        u32 expected;
    };
    // The answers are 1 for no free slot, 3 for a species or id already present, 4 for exactly one
    // free slot and 2 for more. They are tested in that order: with three slots and two stamps, a
    // known species gives 3, not 4.
    const Case cases[] = {
        {"no slots", LinkData(0, {}), {5, 5}, 1},
        {"all filled, even with the species present", LinkData(2, {{5, 1}, {6, 2}}), {5, 9}, 1},
        {"the species present, one slot free", LinkData(3, {{5, 1}, {6, 2}}), {5, 9}, 3},
        {"the id present", LinkData(3, {{5, 1}}), {7, 1}, 3},
        {"one slot free", LinkData(3, {{5, 1}, {6, 2}}), {7, 3}, 4},
        {"more free", LinkData(3, {{5, 1}}), {7, 3}, 2},
        {"more than seven slots count as none", LinkData(200, {{5, 1}}), {7, 3}, 1},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MysteryGift_CheckStamps(&c.stamp.species, &c.data), c.expected);
    }
    MysteryGiftLinkGameData over = LinkData(200, {{5, 1}});
    EXPECT_EQ(GetNumStampsInLinkData(&over), 0);
    EXPECT_EQ(MysteryGift_GetCardStatFromLinkData(&over, CARD_STAT_MAX_STAMPS), 0);
    // The second stamp has an id but species 0, so only the first is counted.
    MysteryGiftLinkGameData three = LinkData(3, {{5, 1}, {0, 2}});
    EXPECT_EQ(MysteryGift_GetCardStatFromLinkData(&three, CARD_STAT_NUM_STAMPS), 1) << "both halves make a stamp";
    EXPECT_EQ(MysteryGift_GetCardStatFromLinkData(&three, CARD_STAT_MAX_STAMPS), 3);
}

TEST_F(MysteryGiftTest, LinkGameDataCarriesTheSaveAndTheEdition)
{
    const u8 name[8] = {1, 2, 3, 4, 5, 6, 7, 0xFF};
    memcpy(gSaveBlock2Ptr->playerName, name, sizeof(name));
    const u8 id[4] = {0x11, 0x22, 0x33, 0x44};
    memcpy(gSaveBlock2Ptr->playerTrainerId, id, sizeof(id));
    for (int i = 0; i < 6; i++)
        gSaveBlock1Ptr->easyChatProfile[i] = (u16)(0x200 + i);
    u16 *words = GetQuestionnaireWordsPtr();
    for (int i = 0; i < 4; i++)
        words[i] = (u16)(0x300 + i);

    MysteryGiftLinkGameData data;
    // With the buffer filled with 0xEE, a field that reads 0 afterwards, such as the padding byte,
    // must have been written by the loader.
    memset(&data, 0xEE, sizeof(data));
    MysteryGift_LoadLinkGameData(&data);
    EXPECT_EQ(data.flagId, 0) << "no valid card";
    EXPECT_EQ(data.maxStamps, 0);
    EXPECT_EQ(memcmp(data.playerName, name, 7), 0) << "seven characters fill the field";
    EXPECT_EQ(memcmp(data.playerTrainerId, id, 4), 0) << "and leave the trainer id intact";
    EXPECT_EQ(data.easyChatProfile[5], 0x205);
    EXPECT_TRUE(MysteryGift_DoesQuestionnaireMatch(&data, words));
    EXPECT_EQ(memcmp(data.gameCode, RomHeaderGameCode, 4), 0);
    EXPECT_EQ(data.version, RomHeaderSoftwareVersion);
    EXPECT_EQ(data.unk_10, gEdition.number == 1 ? 1u : 2u);
    EXPECT_EQ(data.padding_5F, 0);
    EXPECT_TRUE(MysteryGift_ValidateLinkGameData(&data));

    // Both edition bits are accepted whichever edition is running, while 0x10 below has neither of
    // them.
    for (u32 bit : {1u, 2u})
    {
        data.unk_10 = bit;
        EXPECT_TRUE(MysteryGift_ValidateLinkGameData(&data)) << "edition bit " << bit;
    }
    data.unk_10 = 0x10;
    EXPECT_FALSE(MysteryGift_ValidateLinkGameData(&data));
    // The edition bit is made valid again so that the next refusal can come only from unk_00.
    data.unk_10 = 1;
    data.unk_00 = 0x102;
    EXPECT_FALSE(MysteryGift_ValidateLinkGameData(&data));

    SaveWithScript(Card(CARD_TYPE_STAMP, 4));
    gSaveBlock1Ptr->mysteryGift.cardMetadata.battlesLost = 3;
    MysteryGift_LoadLinkGameData(&data);
    EXPECT_EQ(data.flagId, kFlagId);
    EXPECT_EQ(data.maxStamps, 4);
    EXPECT_EQ(MysteryGift_GetCardStatFromLinkData(&data, CARD_STAT_BATTLES_LOST), 3);
    // The comparison gives 1 for the same card, 2 for a different one and 0 when the link data has
    // no card, whatever flag id is asked about.
    u16 flag = kFlagId;
    EXPECT_EQ(MysteryGift_CompareCardFlags(&flag, &data), 1u);
    flag = 1;
    EXPECT_EQ(MysteryGift_CompareCardFlags(&flag, &data), 2u);
    data.flagId = 0;
    EXPECT_EQ(MysteryGift_CompareCardFlags(&flag, &data), 0u);
}

TEST_F(MysteryGiftTest, CardFlagsAndSending)
{
    SaveWithScript(Card(CARD_TYPE_GIFT, 0, 1019));
    // The table is indexed by the flag id less 1000, so card 1019 uses entry 19, the last one. The
    // gift counts as not received while the event flag named there is clear.
    sReceivedGiftFlags[19] = 0x250;
    EXPECT_TRUE(IsSavedWonderCardGiftNotReceived());
    FlagSet(0x250);
    EXPECT_FALSE(IsSavedWonderCardGiftNotReceived());
    SaveWithScript(Card(CARD_TYPE_GIFT, 0, 1020));
    EXPECT_FALSE(IsSavedWonderCardGiftNotReceived()) << "outside 1000-1019";

    for (u8 send : {0, 1, 2})
    {
        WonderCard card = Card(CARD_TYPE_GIFT);
        card.sendType = send;
        DisableWonderCardSending(&card);
        EXPECT_EQ(card.sendType, send == 1 ? 0 : send);
    }
}

TEST_F(MysteryGiftTest, ClearMysteryGiftResetsTheRecordsAndSetsTheDefaultWords)
{
    SaveWithScript(Card(CARD_TYPE_GIFT));
    GetSavedWonderNewsMetadata()->rewardCounter = 5;
    VarSet(VAR_WONDER_NEWS_STEP_COUNTER, 40);
    // Distinct defaults show that clearing copies this table into the questionnaire instead of
    // zeroing it: the fourth word becomes 0x403.
    for (int i = 0; i < 4; i++)
        gDefaultQuestionnaireWords[i] = (u16)(0x400 + i);
    ClearMysteryGift();
    EXPECT_EQ(gSaveBlock1Ptr->mysteryGift.cardCrc, 0u);
    EXPECT_EQ(GetSavedWonderNewsMetadata()->rewardCounter, 0);
    EXPECT_EQ(VarGet(VAR_WONDER_NEWS_STEP_COUNTER), 0);
    EXPECT_EQ(GetQuestionnaireWordsPtr()[3], 0x403);
}

TEST_F(MysteryGiftTest, TheCardStatSpecialMapsItsSelector)
{
    SaveWithScript(Card(CARD_TYPE_LINK_STAT));
    WonderCardMetadata *data = &gSaveBlock1Ptr->mysteryGift.cardMetadata;
    data->battlesWon = 11;
    data->battlesLost = 12;
    data->numTrades = 13;
    // The index is the selector: 0 and 1 ask for stamps and slots, which a link record card
    // answers with 0, and 2 to 4 give wins, losses and trades. The three totals differ so that a
    // swapped mapping would show.
    const u16 linkCard[] = {0, 0, 11, 12, 13, 0, 0};
    for (u16 selector = 0; selector < 7; selector++)
    {
        // The last pass uses 0xFFFF in place of 6, to check the far end of the selector range as
        // well as 5, the first value past the known ones.
        gSpecialVar_Result = selector == 6 ? 0xFFFF : selector;
        EXPECT_EQ(GetMysteryGiftCardStat(), linkCard[selector]) << selector;
    }
    SaveWithScript(Card(CARD_TYPE_STAMP, 5));
    WonderCardStamp stamp = {30, 4};
    ASSERT_TRUE(MysteryGift_TrySaveStamp(&stamp.species));
    // One stamp is stored in a card with five slots; the link statistics read 0 for this card
    // type.
    const u16 stampCard[] = {1, 5, 0, 0, 0};
    for (u16 selector = 0; selector < 5; selector++)
    {
        gSpecialVar_Result = selector;
        EXPECT_EQ(GetMysteryGiftCardStat(), stampCard[selector]) << selector;
    }
}

}   // namespace
