// The wonder news reward: the berry a news exchange earns, the special that
// hands it out and the step counter that lifts the limit of five rewards.
#pragma once
#include "vnt/types.h"

#define WONDER_NEWS_NONE 0
#define WONDER_NEWS_RECV_FRIEND 1
#define WONDER_NEWS_RECV_WIRELESS 2
#define WONDER_NEWS_SENT 3

// Reward kinds of WonderNews_GetRewardInfo.
#define NEWS_REWARD_NONE 0
#define NEWS_REWARD_RECV_FRIEND 1
#define NEWS_REWARD_RECV_WIRELESS 2
#define NEWS_REWARD_WAITING 3
#define NEWS_REWARD_SENT_SMALL 4
#define NEWS_REWARD_SENT_BIG 5
#define NEWS_REWARD_AT_MAX 6

#define NEWS_MAX_REWARDS 5
#define NEWS_MAX_SENT_REWARDS 4
#define NEWS_BIG_SENT_REWARD_AT 3
#define NEWS_REWARD_STEPS 500
#define NEWS_BERRY_ITEM_BASE 132
#define NUM_NEWS_BERRIES 30
#define VAR_WONDER_NEWS_STEP_COUNTER 0x4028

// The reward state kept with the saved news (two bytes).
struct WonderNewsMetadata
{
    u8 newsType : 2;
    u8 sentRewardCounter : 3;
    u8 rewardCounter : 3;
    u8 berry;
};
static_assert(sizeof(WonderNewsMetadata) == 2);

// Stores the kind of the news exchange just made and draws its berry
// (16-30 after receiving, 1-15 after sending; kind 0 keeps the berry).
void WonderNews_SetReward(u32 newsType);
// Clears the reward state and the step counter.
void WonderNews_Reset(void);
// Counts a step while the reward limit is reached; 500 steps lift it.
void WonderNews_IncrementStepCounter(void);
// The special: the reward kind (0-6); kinds 1, 2, 4 and 5 hand out the berry
// item in gSpecialVar_Result.
u16 WonderNews_GetRewardInfo(void);

// The routines on one reward record.
u32 GetRewardType(const WonderNewsMetadata *data);
u16 GetRewardItem(WonderNewsMetadata *data);
void IncrementRewardCounter(WonderNewsMetadata *data);
void IncrementSentRewardCounter(WonderNewsMetadata *data);
void ResetSentRewardCounter(WonderNewsMetadata *data);
