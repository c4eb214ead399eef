// Battle text: the messages built from a string id and the battle's context,
// their placeholder codes and text buffers, the battle windows' styles and
// printing, and the PP colours of the move menu.
#pragma once
#include "pc_addr.h"
#include "pc_asset.h"
#include "vnt/types.h"

#define TEXT_BUFF_ARRAY_COUNT 16
#define DISPLAYED_STRING_BATTLE_SIZE 300
#define B_BUFF_PLACEHOLDER_BEGIN 0xFD
#define B_BUFF_EOS 0xFF
#define NUM_STAT_NAMES 8
#define STAT_NAME_LENGTH 16
#define BATTLE_TEXT_CAPACITY 64         // chosen: each of these texts is one short line
#define BATTLE_LONG_TEXT_CAPACITY 160   // chosen: two lines with their placeholders

// Kinds of the entries of a text buffer that starts with B_BUFF_PLACEHOLDER_BEGIN.
#define B_TEXTBUF_STRING 0
#define B_TEXTBUF_NUMBER 1
#define B_TEXTBUF_MOVE 2
#define B_TEXTBUF_TYPE 3
#define B_TEXTBUF_NICK_WITH_PREFIX 4
#define B_TEXTBUF_STAT 5
#define B_TEXTBUF_SPECIES 6
#define B_TEXTBUF_NICK 7
#define B_TEXTBUF_FLAVOR 8
#define B_TEXTBUF_ABILITY 9
#define B_TEXTBUF_ITEM 10
#define B_BUFF_STRING B_TEXTBUF_STRING
#define B_BUFF_NUMBER B_TEXTBUF_NUMBER
#define B_BUFF_MOVE B_TEXTBUF_MOVE
#define B_BUFF_TYPE B_TEXTBUF_TYPE
#define B_BUFF_CRITTER_NICK_WITH_PREFIX B_TEXTBUF_NICK_WITH_PREFIX
#define B_BUFF_STAT B_TEXTBUF_STAT
#define B_BUFF_SPECIES B_TEXTBUF_SPECIES
#define B_BUFF_NICK B_TEXTBUF_NICK
#define B_BUFF_FLAVOR B_TEXTBUF_FLAVOR
#define B_BUFF_ABILITY B_TEXTBUF_ABILITY
#define B_BUFF_ITEM B_TEXTBUF_ITEM

// Placeholder codes of battle texts (after 0xFD); the rest by number.
#define B_TXT_BUFF1 0x00
#define B_TXT_BUFF2 0x01
#define B_TXT_COPY_VAR_1 0x02
#define B_TXT_COPY_VAR_2 0x03
#define B_TXT_COPY_VAR_3 0x04
#define B_TXT_LAST_CODE 0x30

// Battle windows; bit 6 of an id takes the speaker's font, bit 7 keeps the
// window's pixels and leaves the copy to video memory to the caller.
#define B_WIN_MSG 0
#define B_WIN_YESNO 14
#define B_WIN_COUNT 25
#define B_WIN_NPC_FONT 0x40
#define B_WIN_NO_CLEAR_AND_COPY 0x80

// String ids chosen by code; 12 to 385 come from gBattleStringsTable.
#define STRINGID_INTROMSG 0
#define STRINGID_INTROSENDOUT 1
#define STRINGID_RETURNMON 2
#define STRINGID_SWITCHINMON 3
#define STRINGID_USEDMOVE 4
#define STRINGID_BATTLEEND 5
#define BATTLESTRINGS_TABLE_START 12
#define BATTLESTRINGS_COUNT 374
#define BATTLESTRINGS_LAST (BATTLESTRINGS_TABLE_START + BATTLESTRINGS_COUNT - 1)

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
// Shown while a link battle waits for the other players.
PC_ASSET_EXTERN(u8, gText_LinkStandby, BATTLE_TEXT_CAPACITY);
// The player's menus: the action menu, its prompt, the move menu's PP label,
// type label and colours, and the move swapping prompt.
PC_ASSET_EXTERN(u8, gText_BattleMenu, BATTLE_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_WhatWillCrtrDo, BATTLE_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_MoveInterfacePP, BATTLE_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_MoveInterfaceType, BATTLE_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_MoveInterfaceDynamicColors, BATTLE_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_BattleSwitchWhich, BATTLE_TEXT_CAPACITY);
// The safari menu and its prompt.
PC_ASSET_EXTERN(u8, gText_SafariZoneMenu, BATTLE_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_WhatWillPlayerThrow, BATTLE_TEXT_CAPACITY);
// The tutorial battles: the old man's action prompt and the elder's
// commentary of the first battle.
PC_ASSET_EXTERN(u8, gText_WhatWillOldManDo, BATTLE_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_ForPetesSake, BATTLE_LONG_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_TheTrainerThat, BATTLE_LONG_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_TryBattling, BATTLE_LONG_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_InflictingDamageIsKey, BATTLE_LONG_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_LoweringStats, BATTLE_LONG_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_KeepAnEyeOnHP, BATTLE_LONG_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_ElderNoRunningFromATrainer, BATTLE_LONG_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_WinEarnsPrizeMoney, BATTLE_LONG_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_HowDissapointing, BATTLE_LONG_TEXT_CAPACITY);

// --- Game data of the messages ---

// The texts the string ids 12-385 and the tables below name live here.
#define BATTLE_STRINGS_POOL_SIZE 32768   // chosen: 374 messages of up to about 80 bytes
PC_ASSET_EXTERN(u8, gBattleStringsPool, BATTLE_STRINGS_POOL_SIZE);
// One text address per string id from 12 (entry = id - 12).
PC_ASSET_EXTERN(PcAddr, gBattleStringsTable, BATTLESTRINGS_COUNT);

// A status condition's key text and the text shown for it.
#define STATUS_KEY_LENGTH 8
#define STATUS_CONDITION_STRINGS_COUNT 7
struct StatusConditionString
{
    u8 key[STATUS_KEY_LENGTH];
    PcAddr text;
};
static_assert(sizeof(StatusConditionString) == 12);
PC_ASSET_EXTERN(StatusConditionString, gStatusConditionStringsTable, STATUS_CONDITION_STRINGS_COUNT);

// Groups of move ids, each ended by 0, choosing the used-move grammar.
#define GRAMMAR_MOVE_USED_TABLE_SIZE 512   // chosen: room for every move id and the group ends
PC_ASSET_EXTERN(u16, sGrammarMoveUsedTable, GRAMMAR_MOVE_USED_TABLE_SIZE);
// The phrases for a move named by its type (normal to ghost).
#define TYPE_MOVE_PHRASES_COUNT 8
PC_ASSET_EXTERN(PcAddr, sATypeMove_Table, TYPE_MOVE_PHRASES_COUNT);
// The texts of the five flavours a creature found too strong.
#define FLAVOR_COUNT 5
PC_ASSET_EXTERN(PcAddr, gCritterblockWasTooXStringTable, FLAVOR_COUNT);

#define TRAINER_CLASS_NAME_LENGTH 13
#define TRAINER_CLASSES_COUNT 107   // chosen: room for every trainer class
typedef u8 TrainerClassName[TRAINER_CLASS_NAME_LENGTH];
PC_ASSET_EXTERN(TrainerClassName, gTrainerClassNames, TRAINER_CLASSES_COUNT);

// The speaker's text colour to a font id.
#define NPC_TEXT_COLORS_COUNT 4   // chosen: the speakers' colours
PC_ASSET_EXTERN(u8, sNpcTextColorToFont, NPC_TEXT_COLORS_COUNT);
// Two colours (92 and 91 of the background palette) per PP state.
PC_ASSET_EXTERN(u16, gPPTextPalette, 8);

// One battle window's style.
struct BattleWindowText
{
    u8 fillValue;
    u8 fontId;
    u8 x;
    u8 y;
    u8 letterSpacing;
    u8 lineSpacing;
    u8 speed;
    u8 fgColor;
    u8 bgColor;
    u8 shadowColor;
};
static_assert(sizeof(BattleWindowText) == 10);
// The styles of windows 12, 13 (its fill and font) and 24 as the game data
// gives them.
#define BATTLE_WINDOW_PACK_STYLES 3
PC_ASSET_EXTERN(BattleWindowText, sTextOnWindowsInfo_Pack, BATTLE_WINDOW_PACK_STYLES);
// The style of a window id below B_WIN_COUNT (the pack cells filled in).
BattleWindowText GetBattleWindowText(u8 windowId);

// The texts chosen by code, the prefixes and the grammar's marks.
#define BATTLE_MESSAGE_TEXTS(X)                                                                         \
    X(sText_TwoLinkTrainersWantToBattle) X(sText_Trainer1WantsToBattle) X(sText_LinkTrainerWantsToBattle) \
    X(sText_TheGhostAppeared) X(sText_GhostAppearedCantId) X(sText_WildCrtrAppeared2)                   \
    X(sText_TwoWildCrtrAppeared) X(sText_WildCrtrAppearedPause) X(sText_WildCrtrAppeared)               \
    X(sText_GoCrtr) X(sText_LinkPartnerSentOutCrtrGoCrtr) X(sText_GoTwoCrtr)                            \
    X(sText_TwoLinkTrainersSentOutCrtr) X(sText_LinkTrainerSentOutTwoCrtr) X(sText_Trainer1SentOutTwoCrtr) \
    X(sText_Trainer1SentOutCrtr) X(sText_LinkTrainerSentOutCrtr) X(sText_CrtrThatsEnough)               \
    X(sText_CrtrComeBack) X(sText_CrtrOkComeBack) X(sText_CrtrGoodComeBack)                             \
    X(sText_LinkTrainer2WithdrewCrtr) X(sText_LinkTrainer1WithdrewCrtr) X(sText_Trainer1WithdrewCrtr)   \
    X(sText_GoCrtr2) X(sText_DoItCrtr) X(sText_GoForItCrtr) X(sText_YourFoesWeakGetEmCrtr)              \
    X(sText_Trainer1SentOutCrtr2) X(sText_LinkTrainerMultiSentOutCrtr) X(sText_LinkTrainerSentOutCrtr2) \
    X(sText_AttackerUsedX) X(sText_GotAwaySafely) X(sText_TwoWildFled) X(sText_Trainer1Fled)            \
    X(sText_WildFled) X(sText_TwoLinkTrainersDefeated) X(sText_PlayerLostToTwo)                         \
    X(sText_PlayerBattledToDrawVsTwo) X(sText_PlayerDefeatedLinkTrainerTrainer1)                        \
    X(sText_PlayerLostAgainstTrainer1) X(sText_PlayerBattledToDrawTrainer1)                             \
    X(sText_PlayerDefeatedLinkTrainer) X(sText_PlayerLostAgainstLinkTrainer)                            \
    X(sText_PlayerBattledToDrawLinkTrainer) X(sText_FoeCrtrPrefix) X(sText_WildCrtrPrefix)              \
    X(sText_AllyCrtrPrefix) X(sText_FoeCrtrPrefix2) X(sText_AllyCrtrPrefix2) X(sText_FoeCrtrPrefix3)    \
    X(sText_AllyCrtrPrefix3) X(sText_FoeCrtrPrefix4) X(sText_BerrySuffix) X(sText_EnigmaBerry)          \
    X(sText_Tobins) X(sText_Someones) X(sText_SpaceIs) X(sText_ApostropheS) X(sText_ExclamationMark)    \
    X(sText_ExclamationMark2) X(sText_ExclamationMark3) X(sText_ExclamationMark4)                       \
    X(sText_ExclamationMark5)
#define BATTLE_MESSAGE_TEXT_EXTERN(name) PC_ASSET_EXTERN(u8, name, BATTLE_TEXT_CAPACITY);
BATTLE_MESSAGE_TEXTS(BATTLE_MESSAGE_TEXT_EXTERN)
#undef BATTLE_MESSAGE_TEXT_EXTERN

// --- Building and printing ---

// Builds the message of a string id for gActiveBattler into
// gDisplayedStringBattle from the print payload 4 bytes into its slot of
// gBattleBufferA. Ids 6-11 and above 385 give the empty text.
void BufferStringBattle(u16 stringId);
// Expands src into dst (at most dst's room) and answers the bytes written
// with the end byte. Codes above 0x30 insert nothing.
u32 BattleStringExpandPlaceholders(const u8 *src, u8 *dst);
void BattleStringExpandPlaceholdersToDisplayedString(const u8 *src);
// Expands one text buffer (first byte B_BUFF_PLACEHOLDER_BEGIN) into dst;
// kinds above 10 end the expansion.
void ExpandBattleTextBuffPlaceholders(const u8 *src, u8 *dst);
// The text shown for a status key, or null.
const u8 *TryGetStatusString(const u8 *src);
void ChooseMoveUsedParticle(u8 *textBuff);
void ChooseTypeOfMoveUsedString(u8 *dst);

// Prints into a battle window in its style; windows above 24 print nothing.
void BattlePutTextOnWindow(const u8 *text, u8 windowId);
// Test hook: called with every printer a battle window starts and its
// speed. Null in the game.
struct TextPrinterTemplate;
extern void (*gBattleTextPrinterObserver)(const TextPrinterTemplate *printer, u8 speed);
// TRUE for the messages the controllers print in the alternate colour.
bool8 BattleStringShouldBeColored(u16 stringId);
void SetPpNumbersPaletteInMoveSelection(void);
// The PP state 0-3 whose colours the PP numbers take.
u8 GetCurrentPpToMaxPpState(u8 currentPp, u8 maxPp);
