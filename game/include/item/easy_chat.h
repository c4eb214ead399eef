// The easy-chat word system and its screens.
#pragma once
#include "pc_addr.h"
#include "pc_asset.h"
#include "vnt/types.h"

#define EC_WORD_UNDEFINED 0xFFFF
#define EC_NUM_GROUPS 22
#define EC_GROUP_CRITTER 0
#define EC_GROUP_MOVE_1 18
#define EC_GROUP_MOVE_2 19
#define EC_GROUP_CRITTER_2 21
#define EC_MAX_WORD 0x2BFF
#define EC_GROUP(word) ((word) >> 9)
#define EC_INDEX(word) ((word)&0x1FF)
#define EC_TEXT_CAPACITY 16   // chosen: room for the question-mark text

// A group's words: a list of word records, or for the species and move
// groups a list of the values they hold.
struct EasyChatGroup
{
    PcAddr wordData;   // EasyChatWordInfo[numWords] or u16[numWords]
    u16 numWords;
    u16 numEnabledWords;
};

struct EasyChatWordInfo
{
    PcAddr text;
    s32 alphabeticalOrder;
    s32 enabled;
};

PC_ASSET_EXTERN(EasyChatGroup, sEasyChatGroups, EC_NUM_GROUPS);
PC_ASSET_EXTERN(u8, gText_ThreeQuestionMarks, EC_TEXT_CAPACITY);

bool8 IsECWordInvalid(u16 word);
// Copies the word's text; the end mark written.
u8 *CopyEasyChatWord(u8 *dest, u16 word);
// The same, at most maxChars characters of it; the end mark written after.
u8 *CopyEasyChatWordN(u8 *dest, u16 word, u16 maxChars);
// rows x columns words as text: a space after each non-empty word but the
// last of its row, a line break between rows, the end mark after the last;
// returns the end mark.
u8 *ConvertEasyChatWordsToString(u8 *dest, const u16 *src, u16 columns, u16 rows);

// --- Placeholder: the word editor ---
#define EASY_CHAT_TYPE_MAIL 4
// Edits the words of a kind of phrase (EASY_CHAT_TYPE_*), then installs the
// return callback with gSpecialVar_Result 1 when the words were changed, 0
// otherwise. Not built yet: records its call, leaves the words alone and
// answers what a test set (1 at first).
void DoEasyChatScreen(u8 type, u16 *words, void (*returnCallback)(void));
void SetEasyChatResultForTest(u16 result);

// Specials not built yet: each records its call and answers 0.
u16 ShowEasyChatScreen(void);
u16 ShowEasyChatMessage(void);
u16 BufferRandomHobbyOrLifestyleString(void);

// The phrases of a new game: the profile and the three battle phrases, six
// word ids each (game data).
#define EASY_CHAT_DEFAULT_WORDS 24
PC_ASSET_EXTERN(u16, gDefaultEasyChatPhrases, EASY_CHAT_DEFAULT_WORDS);

// Sets the profile and battle phrases of SaveBlock1 to the defaults.
void InitEasyChatPhrases(void);
