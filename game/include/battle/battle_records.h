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

// --- The records screen ---
#include "gfx/bg.h"
#include "gfx/window.h"
#include "pc_asset.h"

#define BATTLE_RECORDS_TILES_SIZE 192
#define BATTLE_RECORDS_TEXT_CAPACITY 64   // chosen: a line of the screen
PC_ASSET_EXTERN(BgTemplate, sBattleRecordsBgTemplates, 2);
PC_ASSET_EXTERN(WindowTemplate, sBattleRecordsWindowTemplates, 2);
PC_ASSET_EXTERN(u16, sBattleRecordsTiles, BATTLE_RECORDS_TILES_SIZE / 2);
PC_ASSET_EXTERN(u16, sBattleRecordsTilemap, 32 * 32);
PC_ASSET_EXTERN(u16, sBattleRecordsPalette, 16);
PC_ASSET_EXTERN(u8, sBattleRecordsTextColor, 3);
PC_ASSET_EXTERN(u8, gString_BattleRecords_PlayersBattleResults, BATTLE_RECORDS_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gString_BattleRecords_TotalRecord, BATTLE_RECORDS_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gString_BattleRecords_ColumnHeaders, BATTLE_RECORDS_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gString_BattleRecords_7Dashes, BATTLE_RECORDS_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gString_BattleRecords_4Dashes, BATTLE_RECORDS_TEXT_CAPACITY);

// Special 196: the records screen (the trainer tower's records when
// gSpecialVar_0x8004 is not 0); A or B fades back to the field.
u16 ShowBattleRecords(void);
// Window 0: the title, the totals, the column headers and the five entries.
void PrintBattleRecords(void);
