// The wonder news reward: the berry each exchange draws, the reward kinds
// the special answers, the limit of five rewards and the steps that lift it.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "multiplayer/mystery_gift.h"
#include "multiplayer/wonder_news.h"
#include "script/event_data.h"
#include "script_support.h"
#include "system/random.h"
#include "system/save_blocks.h"

namespace {

// Fixture with Mystery Gift enabled, valid news saved and the reward data reset. Tests either set
// a reward through WonderNews_SetReward or write the saved metadata directly, then call Collect
// and compare the kind, the item and what remains stored.
class WonderNewsTest : public orvane_test::ScriptTest
{
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        EnableMysteryGift();
        WonderNews news = {};
        news.id = 3;
        ASSERT_TRUE(SaveWonderNews(&news));
        WonderNews_Reset();
    }

    static WonderNewsMetadata *Data() { return GetSavedWonderNewsMetadata(); }

    // The result variable is filled with 0xBEEF first, so a call that gives no item can be
    // recognised by the value being unchanged.
    static u16 Collect()
    {
        gSpecialVar_Result = 0xBEEF;
        return WonderNews_GetRewardInfo();
    }
};

TEST_F(WonderNewsTest, NothingWithoutMysteryGiftOrValidNews)
{
    WonderNews_SetReward(WONDER_NEWS_RECV_FRIEND);
    // A copy taken with a reward pending; the byte comparison below shows that a refused call
    // consumes nothing.
    WonderNewsMetadata before = *Data();
    DisableMysteryGift();
    EXPECT_EQ(Collect(), NEWS_REWARD_NONE);
    EXPECT_EQ(gSpecialVar_Result, 0xBEEF);
    EXPECT_EQ(memcmp(Data(), &before, sizeof(before)), 0) << "nothing changes";

    EnableMysteryGift();
    // One flipped bit makes the stored checksum wrong and the news invalid. The same XOR later
    // restores it, and the reward set at the start is then still there to collect.
    gSaveBlock1Ptr->mysteryGift.newsCrc ^= 1;
    EXPECT_EQ(Collect(), NEWS_REWARD_NONE);
    gSaveBlock1Ptr->mysteryGift.newsCrc ^= 1;
    EXPECT_EQ(Collect(), NEWS_REWARD_RECV_FRIEND);
}

TEST_F(WonderNewsTest, KindsAndTheBerryItem)
{
    struct Case
    {
        const char *name;
        u8 newsType, sent, rewards, berry;
        u16 kind, item;
    };
    // The item is the berry number plus 132: 20 gives 152, 30 gives 162, 1 gives 133. Berries 0
    // and 31 lie outside the range and give item 0, yet the reward still counts as paid.
    const Case cases[] = {
        {"from a friend", 1, 0, 0, 20, 1, 152},
        {"over wireless", 2, 0, 0, 30, 2, 162},
        {"nothing pending", 0, 0, 0, 20, 3, 0xBEEF},
        {"sent, counter 2", 3, 2, 0, 1, 4, 133},
        {"sent, counter 3", 3, 3, 0, 1, 5, 133},
        {"limit reached, pending kept", 1, 0, 5, 20, 6, 0xBEEF},
        {"a saved berry past the table", 1, 0, 0, 31, 1, 0},
        {"a saved berry 0", 2, 0, 0, 0, 2, 0},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        *Data() = WonderNewsMetadata{};
        Data()->newsType = c.newsType;
        Data()->sentRewardCounter = c.sent;
        Data()->rewardCounter = c.rewards;
        Data()->berry = c.berry;
        EXPECT_EQ(Collect(), c.kind);
        EXPECT_EQ(gSpecialVar_Result, c.item);
        // Kinds 3 and 6 pay nothing and must leave the news type, the berry and the counter as
        // they were.
        bool paid = c.kind == 1 || c.kind == 2 || c.kind == 4 || c.kind == 5;
        EXPECT_EQ(Data()->newsType, paid ? 0 : c.newsType);
        EXPECT_EQ(Data()->berry, paid ? 0 : c.berry);
        EXPECT_EQ(Data()->rewardCounter, paid ? c.rewards + 1 : c.rewards);
    }
}

TEST_F(WonderNewsTest, SendingFourTimesGivesThreeSmallRewardsThenABigOne)
{
    // The sent counter stands at 0, 1 and 2 for the three small rewards; at 3 the big one is paid
    // and the counter starts over. The fifth reward is thus small again and leaves it at 1, while
    // the total reaches the limit of five.
    const u16 expected[] = {4, 4, 4, 5, 4};
    for (u16 kind : expected)
    {
        WonderNews_SetReward(WONDER_NEWS_SENT);
        EXPECT_EQ(Collect(), kind);
    }
    EXPECT_EQ(Data()->sentRewardCounter, 1);
    EXPECT_EQ(Data()->rewardCounter, 5);
    WonderNews_SetReward(WONDER_NEWS_SENT);
    EXPECT_EQ(Collect(), NEWS_REWARD_AT_MAX);
}

TEST_F(WonderNewsTest, CountersSaturate)
{
    // Both the limit itself and a stored 6 above it end at 5.
    for (u8 stored : {5, 6})
    {
        Data()->rewardCounter = stored;
        IncrementRewardCounter(Data());
        EXPECT_EQ(Data()->rewardCounter, 5) << (int)stored;
    }
    // A stored 7 is different: the increment gives 0, not 5.
    Data()->rewardCounter = 7;
    IncrementRewardCounter(Data());
    EXPECT_EQ(Data()->rewardCounter, 0);
    Data()->sentRewardCounter = 4;
    IncrementSentRewardCounter(Data());
    EXPECT_EQ(Data()->sentRewardCounter, 4);
}

TEST_F(WonderNewsTest, BerryRangesAndTheLastDrawWins)
{
    std::set<int> received, sent;
    SeedRng(0x1234);
    // Each pass draws once for receiving and once for sending, with the two receiving kinds
    // alternating. 400 draws are ample to meet all 15 values of each range, 16 to 30 and 1 to 15;
    // the ordered sets give the lowest and highest directly.
    for (int i = 0; i < 400; i++)
    {
        WonderNews_SetReward(i % 2 ? WONDER_NEWS_RECV_WIRELESS : WONDER_NEWS_RECV_FRIEND);
        received.insert(Data()->berry);
        WonderNews_SetReward(WONDER_NEWS_SENT);
        sent.insert(Data()->berry);
    }
    EXPECT_EQ(received.size(), 15u);
    EXPECT_EQ(*received.begin(), 16);
    EXPECT_EQ(*received.rbegin(), 30);
    EXPECT_EQ(sent.size(), 15u);
    EXPECT_EQ(*sent.begin(), 1);
    EXPECT_EQ(*sent.rbegin(), 15);

    SeedRng(77);
    // This draw is thrown away because the first WonderNews_SetReward uses one number; the second
    // call then has to give the next one, reduced to 1 to 15.
    Random();
    u8 second = (u8)(Random() % 15 + 1);
    SeedRng(77);
    WonderNews_SetReward(WONDER_NEWS_SENT);
    WonderNews_SetReward(WONDER_NEWS_SENT);
    EXPECT_EQ(Data()->berry, second) << "sending twice keeps the second draw";

    Data()->berry = 9;
    // Kind 0 clears the pending type but draws no new berry.
    WonderNews_SetReward(WONDER_NEWS_NONE);
    EXPECT_EQ(Data()->berry, 9) << "kind 0 keeps the berry";
    EXPECT_EQ(Data()->newsType, WONDER_NEWS_NONE);
}

TEST_F(WonderNewsTest, FiveHundredStepsLiftTheLimitAndThePendingRewardSurvives)
{
    for (int i = 0; i < 10; i++)
        WonderNews_IncrementStepCounter();
    EXPECT_EQ(VarGet(VAR_WONDER_NEWS_STEP_COUNTER), 0) << "steps below the limit are not counted";

    // Steps count just while the limit is reached, so the counter is set to five before walking.
    Data()->rewardCounter = 5;
    WonderNews_SetReward(WONDER_NEWS_RECV_FRIEND);
    u8 berry = Data()->berry;
    EXPECT_EQ(Collect(), NEWS_REWARD_AT_MAX);
    // 499 steps stop one short, which pins the threshold: the limit still holds here and the next
    // step lifts it.
    for (int i = 0; i < 499; i++)
        WonderNews_IncrementStepCounter();
    EXPECT_EQ(VarGet(VAR_WONDER_NEWS_STEP_COUNTER), 499);
    EXPECT_EQ(Data()->rewardCounter, 5);
    WonderNews_IncrementStepCounter();
    EXPECT_EQ(VarGet(VAR_WONDER_NEWS_STEP_COUNTER), 0);
    EXPECT_EQ(Data()->rewardCounter, 0);
    EXPECT_EQ(Data()->newsType, WONDER_NEWS_RECV_FRIEND);
    // The reward set while at the limit can now be collected, with the berry drawn at that time.
    EXPECT_EQ(Collect(), NEWS_REWARD_RECV_FRIEND);
    EXPECT_EQ(gSpecialVar_Result, berry + NEWS_BERRY_ITEM_BASE);
}

}   // namespace
