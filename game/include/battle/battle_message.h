// Battle texts and their placeholder buffers as the creature model uses
// them, and the printing into the battle's text windows.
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
#define BATTLE_TEXT_CAPACITY 64         // chosen: each of these texts is one short line
#define BATTLE_LONG_TEXT_CAPACITY 160   // chosen: two lines with their placeholders

// Kinds of the entries of a text buffer that starts with B_BUFF_PLACEHOLDER_BEGIN.
#define B_BUFF_STRING 0
#define B_BUFF_NUMBER 1
#define B_BUFF_MOVE 2
#define B_BUFF_TYPE 3
#define B_BUFF_STAT 5
#define B_BUFF_SPECIES 6
#define B_BUFF_NICK 7
#define B_BUFF_FLAVOR 8
#define B_BUFF_ABILITY 9
#define B_BUFF_ITEM 10

// Placeholder codes of battle texts (after 0xFD).
#define B_TXT_BUFF1 0x00
#define B_TXT_BUFF2 0x01
#define B_TXT_COPY_VAR_1 0x02
#define B_TXT_COPY_VAR_2 0x03
#define B_TXT_COPY_VAR_3 0x04

// Battle windows: the message box and the yes/no box.
#define B_WIN_MSG 0
#define B_WIN_YESNO 14
#define B_WIN_NO_CLEAR_AND_COPY 0x80

extern u8 gBattleTextBuff1[TEXT_BUFF_ARRAY_COUNT];
extern u8 gBattleTextBuff2[TEXT_BUFF_ARRAY_COUNT];
extern u8 gBattleTextBuff3[TEXT_BUFF_ARRAY_COUNT];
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

// The texts of move learning, and the yes/no box's two rows.
PC_ASSET_EXTERN(u8, sText_CrtrLearnedMove, BATTLE_LONG_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, sText_TryToLearnMove1, BATTLE_LONG_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, sText_TryToLearnMove2, BATTLE_LONG_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, sText_TryToLearnMove3, BATTLE_LONG_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, sText_CrtrForgotMove, BATTLE_LONG_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, sText_StopLearningMove, BATTLE_LONG_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, sText_DidNotLearnMove, BATTLE_LONG_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, sText_123Poof, BATTLE_LONG_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, sText_AndEllipsis, BATTLE_LONG_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, sText_HMMovesCantBeForgotten, BATTLE_LONG_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_BattleYesNoChoice, BATTLE_TEXT_CAPACITY);

// Expands the placeholders into the destination (at most its room) and
// answers the bytes written with the end byte. Placeholder until the battle
// text lands: the codes of the text buffers (B_TXT_BUFF1, B_TXT_BUFF2) and
// of gStringVar1-3 are expanded, and in a text buffer the number, move,
// stat and species entries; other codes and entries insert nothing.
u32 BattleStringExpandPlaceholders(const u8 *src, u8 *dst);
void BattleStringExpandPlaceholdersToDisplayedString(const u8 *src);
// Expands one text buffer (first byte B_BUFF_PLACEHOLDER_BEGIN) into dst.
void ExpandBattleTextBuffPlaceholders(const u8 *src, u8 *dst);

// Prints into a battle window in its style; bit 7 of the id keeps the
// window's pixels and leaves the copy to video memory to the caller.
// Placeholder until the battle windows land: the message box and the yes/no
// box only; any other window prints nothing.
void BattlePutTextOnWindow(const u8 *text, u8 windowId);
