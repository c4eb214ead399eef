// The records kept of link battles: the trainer cards' win and loss counts,
// the three link battle statistics and the table of the five opponents
// battled most, each with wins, losses and draws.
#include "battle/battle_records.h"

#include <cstring>

#include "battle/battle.h"
#include "constants/battle.h"
#include "frontend/trainer_card.h"
#include "gfx/string_util.h"
#include "link/link.h"
#include "overworld/overworld.h"
#include "system/save_blocks.h"

#define LINK_RECORD_NAME_BYTES 7
#define LINK_RECORD_COUNTER_MAX 9999
#define GAME_STAT_LINK_BATTLE_BASE 22   // + outcome: wins, losses, draws
#define LANGUAGE_JAPANESE 1
#define EMPTY_RECORD_NAME 0xFF

// A saved counter above the cap reads as the cap.
static u16 Counter(u16 value)
{
    return value > LINK_RECORD_COUNTER_MAX ? LINK_RECORD_COUNTER_MAX : value;
}

static void RaiseCounter(u16 *value)
{
    u16 v = Counter(*value);
    *value = v < LINK_RECORD_COUNTER_MAX ? (u16)(v + 1) : v;
}

void ClearLinkBattleRecord(LinkBattleRecord *record)
{
    memset(record, 0, sizeof(*record));
    record->name[0] = EMPTY_RECORD_NAME;
}

void ClearLinkBattleRecords(LinkBattleRecords *records)
{
    for (LinkBattleRecord &entry : records->entries)
        ClearLinkBattleRecord(&entry);
    SetGameStat(GAME_STAT_LINK_BATTLE_BASE + B_OUTCOME_WON, 0);
    SetGameStat(GAME_STAT_LINK_BATTLE_BASE + B_OUTCOME_LOST, 0);
    SetGameStat(GAME_STAT_LINK_BATTLE_BASE + B_OUTCOME_DREW, 0);
}

void ClearPlayerLinkBattleRecords(void)
{
    ClearLinkBattleRecords(&gSaveBlock2Ptr->linkBattleRecords);
}

u16 GetLinkBattleRecordTotalBattles(const LinkBattleRecord *record)
{
    return (u16)(Counter(record->wins) + Counter(record->losses) + Counter(record->draws));
}

// The first `n` bytes of two names compare equal up to the end mark.
static bool SameName(const u8 *a, const u8 *b, u32 n)
{
    for (u32 i = 0; i < n; i++)
    {
        if (a[i] != b[i])
            return false;
        if (a[i] == EOS)
            return true;
    }
    return true;
}

u8 IndexOfOpponentLinkBattleRecord(const LinkBattleRecords *records, const u8 *name, u16 trainerId)
{
    for (u8 i = 0; i < LINK_BATTLE_RECORDS_COUNT; i++)
    {
        const LinkBattleRecord &entry = records->entries[i];
        if (SameName(entry.name, name, LINK_RECORD_NAME_BYTES) && entry.trainerId == trainerId)
            return i;
    }
    return LINK_BATTLE_RECORDS_COUNT;
}

void SortLinkBattleRecords(LinkBattleRecords *records)
{
    for (s32 i = LINK_BATTLE_RECORDS_COUNT - 1; i > 0; i--)
    {
        for (s32 j = i - 1; j >= 0; j--)
        {
            LinkBattleRecord *a = &records->entries[j];
            LinkBattleRecord *b = &records->entries[i];
            if (GetLinkBattleRecordTotalBattles(a) < GetLinkBattleRecordTotalBattles(b))
            {
                LinkBattleRecord swap = *a;
                *a = *b;
                *b = swap;
            }
        }
    }
}

void UpdateLinkBattleRecord(LinkBattleRecord *record, s32 outcome)
{
    switch (outcome)
    {
    case B_OUTCOME_WON:
        RaiseCounter(&record->wins);
        break;
    case B_OUTCOME_LOST:
        RaiseCounter(&record->losses);
        break;
    case B_OUTCOME_DREW:
        RaiseCounter(&record->draws);
        break;
    }
}

void UpdateLinkBattleGameStats(s32 outcome)
{
    if (outcome < B_OUTCOME_WON || outcome > B_OUTCOME_DREW)
        return;
    u8 stat = (u8)(GAME_STAT_LINK_BATTLE_BASE + outcome);
    if (GetGameStat(stat) < LINK_RECORD_COUNTER_MAX)
        IncrementGameStat(stat);
}

void AddOpponentLinkBattleRecord(LinkBattleRecords *records, const u8 *name, u16 trainerId, s32 outcome,
                                 u32 language)
{
    // Room for the language code, the name and its end mark.
    u8 key[2 + TRAINER_CARD_NAME_LENGTH + 1];
    memset(key, EOS, sizeof(key));
    u8 *at = key;
    if (language == LANGUAGE_JAPANESE)
    {
        *at++ = 0xFC;
        *at++ = 0x15;
    }
    for (u32 i = 0; i < TRAINER_CARD_NAME_LENGTH && name[i] != EOS; i++)
        at[i] = name[i];
    UpdateLinkBattleGameStats(outcome);
    SortLinkBattleRecords(records);
    u8 index = IndexOfOpponentLinkBattleRecord(records, key, trainerId);
    if (index == LINK_BATTLE_RECORDS_COUNT)
    {
        index = LINK_BATTLE_RECORDS_COUNT - 1;
        LinkBattleRecord *entry = &records->entries[index];
        ClearLinkBattleRecord(entry);
        memset(entry->name, EOS, sizeof(entry->name));
        memcpy(entry->name, key, LINK_RECORD_NAME_BYTES);
        entry->trainerId = trainerId;
    }
    UpdateLinkBattleRecord(&records->entries[index], outcome);
    SortLinkBattleRecords(records);
}

void IncTrainerCardWinCount(u32 battlerId)
{
    RaiseCounter(&gTrainerCards[battlerId % TRAINER_CARD_COUNT].plmo.linkBattleWins);
}

void IncTrainerCardLossCount(u32 battlerId)
{
    RaiseCounter(&gTrainerCards[battlerId % TRAINER_CARD_COUNT].plmo.linkBattleLosses);
}

void UpdateBattleOutcomeOnTrainerCards(u32 battlerId)
{
    switch (gBattleOutcome)
    {
    case B_OUTCOME_WON:
        IncTrainerCardWinCount(battlerId ^ 1);
        IncTrainerCardLossCount(battlerId);
        break;
    case B_OUTCOME_LOST:
        IncTrainerCardLossCount(battlerId ^ 1);
        IncTrainerCardWinCount(battlerId);
        break;
    }
}

void UpdatePlayerLinkBattleRecords(u32 battlerId)
{
    if (gSaveBlock1Ptr->location.mapGroup == 0 && gSaveBlock1Ptr->location.mapNum == 4)
        return;
    battlerId %= TRAINER_CARD_COUNT;
    UpdateBattleOutcomeOnTrainerCards(battlerId);
    const TrainerCardPLMO &card = gTrainerCards[battlerId].plmo;
    AddOpponentLinkBattleRecord(&gSaveBlock2Ptr->linkBattleRecords, card.playerName, card.trainerId, gBattleOutcome,
                                gLinkPlayers[battlerId].language);
}
