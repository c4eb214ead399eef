// The wonder news reward: the berry drawn when news changes hands, the
// special that hands it out, and the step counter that lifts the limit of
// five rewards after 500 steps.
#include "multiplayer/wonder_news.h"

#include "multiplayer/mystery_gift.h"
#include "script/event_data.h"
#include "system/random.h"
#include "system/save_blocks.h"

// Draws a berry when wonder news changes hands, pays it out later as an item and limits how many
// rewards can be taken. All the functions work on one saved metadata record, so each call depends
// on what the last one left there. The type and berry are set first; WonderNews_GetRewardInfo then
// turns them into a reward kind and an item and clears them. Once the reward counter is full
// nothing is paid until the counter is cleared, by walking or by WonderNews_Reset.
void WonderNews_SetReward(u32 newsType)
{
    WonderNewsMetadata *data = GetSavedWonderNewsMetadata();
    data->newsType = newsType & 3;
    switch (newsType)
    {
    case WONDER_NEWS_RECV_FRIEND:
    case WONDER_NEWS_RECV_WIRELESS:
        // The remainder is 0 to 14, so received news gives berry 16 to 30 and sent news gives 1 to
        // 15. A draw of 31 leaves 1, which is berry 17 here.
        data->berry = (u8)(Random() % 15 + 16);
        break;
    case WONDER_NEWS_SENT:
        data->berry = (u8)(Random() % 15 + 1);
        break;
    default:
        break;
    }
}

void WonderNews_Reset(void)
{
    WonderNewsMetadata *data = GetSavedWonderNewsMetadata();
    *data = WonderNewsMetadata{};
    VarSet(VAR_WONDER_NEWS_STEP_COUNTER, 0);
}

void WonderNews_IncrementStepCounter(void)
{
    WonderNewsMetadata *data = GetSavedWonderNewsMetadata();
    // Steps count only while the limit is reached; walking done before that does not shorten the
    // wait.
    if (data->rewardCounter < NEWS_MAX_REWARDS)
        return;
    u16 steps = (u16)(VarGet(VAR_WONDER_NEWS_STEP_COUNTER) + 1);
    if (steps >= NEWS_REWARD_STEPS)
    {
        data->rewardCounter = 0;
        steps = 0;
    }
    VarSet(VAR_WONDER_NEWS_STEP_COUNTER, steps);
}

u32 GetRewardType(const WonderNewsMetadata *data)
{
    // Checked before the news type, so news that arrives at the limit keeps its type and berry
    // until the counter is cleared.
    if (data->rewardCounter == NEWS_MAX_REWARDS)
        return NEWS_REWARD_AT_MAX;
    switch (data->newsType)
    {
    case WONDER_NEWS_NONE:
        return NEWS_REWARD_WAITING;
    case WONDER_NEWS_RECV_FRIEND:
        return NEWS_REWARD_RECV_FRIEND;
    case WONDER_NEWS_RECV_WIRELESS:
        return NEWS_REWARD_RECV_WIRELESS;
    default:
        return data->sentRewardCounter < NEWS_BIG_SENT_REWARD_AT ? NEWS_REWARD_SENT_SMALL : NEWS_REWARD_SENT_BIG;
    }
}

// A berry outside the table gives no item.
u16 GetRewardItem(WonderNewsMetadata *data)
{
    u16 item = 0;
    if (data->berry >= 1 && data->berry <= NUM_NEWS_BERRIES)
        item = (u16)(data->berry + NEWS_BERRY_ITEM_BASE);
    gSpecialVar_Result = item;
    // With the type and berry cleared, the same news cannot pay twice.
    data->newsType = WONDER_NEWS_NONE;
    data->berry = 0;
    IncrementRewardCounter(data);
    return item;
}

void IncrementRewardCounter(WonderNewsMetadata *data)
{
    // The mask keeps the sum in three bits and the next line caps it: 4 becomes 5, and 5 gives 6,
    // which falls back to 5.
    u8 next = (u8)((data->rewardCounter + 1) & 7);
    data->rewardCounter = next > NEWS_MAX_REWARDS ? NEWS_MAX_REWARDS : next;
}

void IncrementSentRewardCounter(WonderNewsMetadata *data)
{
    u8 next = (u8)((data->sentRewardCounter + 1) & 7);
    data->sentRewardCounter = next > NEWS_MAX_SENT_REWARDS ? NEWS_MAX_SENT_REWARDS : next;
}

void ResetSentRewardCounter(WonderNewsMetadata *data)
{
    data->sentRewardCounter = 0;
}

u16 WonderNews_GetRewardInfo(void)
{
    if (!IsMysteryGiftEnabled() || !ValidateSavedWonderNews())
        return NEWS_REWARD_NONE;
    WonderNewsMetadata *data = GetSavedWonderNewsMetadata();
    // The kind must be taken before GetRewardItem runs, since that call clears the type it is
    // derived from.
    u32 kind = GetRewardType(data);
    switch (kind)
    {
    case NEWS_REWARD_RECV_FRIEND:
    case NEWS_REWARD_RECV_WIRELESS:
        GetRewardItem(data);
        break;
    case NEWS_REWARD_SENT_SMALL:
        GetRewardItem(data);
        IncrementSentRewardCounter(data);
        break;
    case NEWS_REWARD_SENT_BIG:
        GetRewardItem(data);
        ResetSentRewardCounter(data);
        break;
    default:
        break;
    }
    return (u16)kind;
}
