// Battle texts and their placeholder buffers as the creature model uses
// them.
#pragma once
#include "pc_asset.h"
#include "vnt/types.h"

#define TEXT_BUFF_ARRAY_COUNT 16
#define DISPLAYED_STRING_BATTLE_SIZE 300
#define B_BUFF_PLACEHOLDER_BEGIN 0xFD
#define B_BUFF_CRITTER_NICK_WITH_PREFIX 4
#define B_BUFF_EOS 0xFF
#define NUM_STAT_NAMES 8
#define STAT_NAME_LENGTH 16
#define BATTLE_TEXT_CAPACITY 64   // chosen: each of these texts is one short line

extern u8 gBattleTextBuff1[TEXT_BUFF_ARRAY_COUNT];
extern u8 gBattleTextBuff2[TEXT_BUFF_ARRAY_COUNT];
extern u8 gDisplayedStringBattle[DISPLAYED_STRING_BATTLE_SIZE];

typedef u8 StatName[STAT_NAME_LENGTH];
// Names of the battle stats, hp to evasion.
PC_ASSET_EXTERN(StatName, gStatNamesTable, NUM_STAT_NAMES);
PC_ASSET_EXTERN(u8, gBattleText_Rose, BATTLE_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_DefendersStatRose, BATTLE_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gBattleText_GetPumped, BATTLE_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gBattleText_MistShroud, BATTLE_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CrtrsXPreventsSwitching, BATTLE_TEXT_CAPACITY);
// The fixed name of the unidentified ghost.
PC_ASSET_EXTERN(u8, gText_Ghost, BATTLE_TEXT_CAPACITY);

// The calls made so far, for the tests until the battle text lands.
struct BattleTextExpansions
{
    u32 count;
    const u8 *lastSource;
    u8 *lastDest;
};
extern BattleTextExpansions gBattleTextExpansions;

// Copy the text into the destination. Placeholder until the battle text
// lands: the placeholder codes are copied as they are, not expanded.
void BattleStringExpandPlaceholders(const u8 *src, u8 *dst);
void BattleStringExpandPlaceholdersToDisplayedString(const u8 *src);
