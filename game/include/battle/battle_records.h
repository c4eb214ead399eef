// The records kept of link battles.
#pragma once
#include "system/save_blocks.h"
#include "vnt/types.h"

#define LINK_BATTLE_RECORDS_COUNT 5

// After a link battle outside the union room: the trainer cards' win and
// loss counts and the link battle records against that battler's player.
void UpdatePlayerLinkBattleRecords(u32 battlerId);
void UpdateBattleOutcomeOnTrainerCards(u32 battlerId);
void IncTrainerCardWinCount(u32 battlerId);
void IncTrainerCardLossCount(u32 battlerId);

// The table of the save (new game): every entry empty (name byte 0xFF) and
// the three link battle statistics 0.
void ClearPlayerLinkBattleRecords(void);
void ClearLinkBattleRecords(LinkBattleRecords *records);
void ClearLinkBattleRecord(LinkBattleRecord *record);

// Counters saved above 9999 read as 9999.
u16 GetLinkBattleRecordTotalBattles(const LinkBattleRecord *record);
// 0-4, or 5 when no entry has the first 7 bytes of the name and the id.
u8 IndexOfOpponentLinkBattleRecord(const LinkBattleRecords *records, const u8 *name, u16 trainerId);
// Most battles first; equal totals keep their order.
void SortLinkBattleRecords(LinkBattleRecords *records);
void UpdateLinkBattleRecord(LinkBattleRecord *record, s32 outcome);
void UpdateLinkBattleGameStats(s32 outcome);
// The opponent's entry (a new one replaces the one with fewest battles)
// gains the outcome; a Japanese opponent's key name starts with 0xFC 0x15.
void AddOpponentLinkBattleRecord(LinkBattleRecords *records, const u8 *name, u16 trainerId, s32 outcome,
                                 u32 language);
