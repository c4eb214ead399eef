// The easy-chat word system: the fixed vocabulary of player-written phrases,
// the saved phrases and their new-game values, the rules for which words the
// player can pick, the lists the word picker pages through, and the script
// operations on words and the trendy sayings.
#pragma once
#include "pc_addr.h"
#include "pc_asset.h"
#include "vnt/types.h"

#define EC_WORD_UNDEFINED 0xFFFF
#define EC_NUM_GROUPS 22
#define EC_NUM_ALPHABET_GROUPS 27
#define EC_MAX_WORDS_IN_GROUP 270
#define EC_GROUP_CRITTER 0
#define EC_GROUP_TRAINER 1
#define EC_GROUP_LIFESTYLE 12
#define EC_GROUP_HOBBIES 13
#define EC_GROUP_ADJECTIVES 16
#define EC_GROUP_EVENTS 17
#define EC_GROUP_MOVE_1 18
#define EC_GROUP_MOVE_2 19
#define EC_GROUP_TRENDY_SAYING 20
#define EC_GROUP_CRITTER_2 21
#define EC_GROUP_NONE EC_NUM_GROUPS
#define EC_NUM_CRITTER_WORDS 202   // the species values of group 0
#define EC_NUM_TRENDY_SAYINGS 33
#define EC_MAX_WORD 0x2BFF
#define EC_WORD(group, index) ((u16)(((group) << 9) | ((index)&0x1FF)))
#define EC_GROUP(word) ((word) >> 9)
#define EC_INDEX(word) ((word)&0x1FF)
#define EC_TEXT_CAPACITY 16   // chosen: room for the question-mark text
// A word's text is copied at most this many characters into a fixed buffer.
#define EC_MAX_WORD_CHARS 12
#define EC_QUESTIONNAIRE_WORDS 4

// A group's words: a list of word records, or for the species and move
// groups a list of the values they hold.
struct EasyChatGroup
{
    PcAddr wordData;   // EasyChatWordInfo[numWords] or u16[numWords]
    u16 numWords;
    u16 numEnabledWords;
};
static_assert(sizeof(EasyChatGroup) == 8);

struct EasyChatWordInfo
{
    PcAddr text;
    s32 alphabeticalOrder;
    s32 enabled;
};
static_assert(sizeof(EasyChatWordInfo) == 12);

// One letter list of the alphabetical view: numWords u16 entries, each a word
// or the marker 0xFFFF, a count n and n alternatives for one text.
struct EasyChatWordsByLetter
{
    PcAddr words;
    s32 numWords;
};
static_assert(sizeof(EasyChatWordsByLetter) == 8);

// The picker's lists, a game-heap block while the word picker is open.
struct Unk203A120
{
    u16 numGroups;
    u16 groups[EC_NUM_GROUPS];
    u16 alphabeticalGroups[EC_NUM_ALPHABET_GROUPS];
    u16 alphabeticalWordsByGroup[EC_NUM_ALPHABET_GROUPS][EC_MAX_WORDS_IN_GROUP];
    u16 allWords[EC_MAX_WORDS_IN_GROUP];
    u16 totalWords;
    u8 unused[44];   // the record's size is kept: 15,266 bytes
};
static_assert(sizeof(Unk203A120) == 15266);

// The vocabulary, from game data. The groups, word records and letter lists
// point into the pools below (or anywhere else in game data).
PC_ASSET_EXTERN(EasyChatGroup, sEasyChatGroups, EC_NUM_GROUPS);
#define EC_WORD_RECORDS_CAPACITY 1024   // chosen: the word-list groups hold 1006
PC_ASSET_EXTERN(EasyChatWordInfo, gEasyChatWordRecords, EC_WORD_RECORDS_CAPACITY);
#define EC_VALUE_LISTS_CAPACITY 1024   // chosen: the species and move lists
PC_ASSET_EXTERN(u16, gEasyChatValueLists, EC_VALUE_LISTS_CAPACITY);
#define EC_TEXTS_CAPACITY 16384   // chosen: the word texts and group names
PC_ASSET_EXTERN(u8, gEasyChatTexts, EC_TEXTS_CAPACITY);
PC_ASSET_EXTERN(PcAddr, sEasyChatGroupNamePointers, EC_NUM_GROUPS);
PC_ASSET_EXTERN(EasyChatWordsByLetter, sEasyChatWordsByLetterPointers, EC_NUM_ALPHABET_GROUPS);
#define EC_LETTER_WORDS_CAPACITY 4096   // chosen: the 27 letter lists' entries
PC_ASSET_EXTERN(u16, gEasyChatLetterWords, EC_LETTER_WORDS_CAPACITY);
PC_ASSET_EXTERN(u16, gDefaultQuestionnaireWords, EC_QUESTIONNAIRE_WORDS);
PC_ASSET_EXTERN(u8, gText_ThreeQuestionMarks, EC_TEXT_CAPACITY);

// --- Words and text ---
bool8 IsECWordInvalid(u16 word);
// Copies the word's text (the question-mark text for an invalid word,
// nothing for the empty word); returns the end mark written.
u8 *CopyEasyChatWord(u8 *dest, u16 word);
// The same, at most maxChars characters of it; the end mark written after.
u8 *CopyEasyChatWordN(u8 *dest, u16 word, u16 maxChars);
u16 GetEasyChatWordStringLength(u16 word);
// The word's text by its group, without the validity test; null when its
// record names no text.
const u8 *GetEasyChatWord(u8 group, u16 index);
// rows x columns words as text: a space after each non-empty word but the
// last of its row, a line break between rows, the end mark after the last;
// returns the end mark. Each word is copied at most EC_MAX_WORD_CHARS
// characters, so dest needs rows * columns * (EC_MAX_WORD_CHARS + 1) bytes.
u8 *ConvertEasyChatWordsToString(u8 *dest, const u16 *src, u16 columns, u16 rows);
// TRUE when some row is longer than maxLength characters (despite the name).
bool8 EC_DoesEasyChatStringFitOnLine(const u16 *words, u8 columns, u8 rows, u16 maxLength);
// The word, then spaces up to totalChars characters; returns the end mark.
u8 *CopyEasyChatWordPadded(u8 *dest, u16 word, u16 totalChars);
u8 *BufferEasyChatWordGroupName(u8 *dest, u8 group, u16 totalChars);
// The group's name text; null when it names none.
const u8 *GetEasyChatWordGroupName(u8 group);

// --- Saved phrases ---
void InitEasyChatPhrases(void);
void InitQuestionnaireWords(void);
void EnableRareWord(u8 id);
bool8 IsTrendySayingUnlocked(u8 id);
u16 GetNumUnlockedTrendySayings(void);
u16 UnlockRandomTrendySaying(void);
u16 GetRandomUnlockedTrendySaying(void);

// --- Script operations and random words ---
u16 ShowEasyChatMessage(void);                  // special 96
u16 BufferRandomHobbyOrLifestyleString(void);   // special 128
u16 GetRandomWordFromGroup(u16 group);
u16 GetRandomWordFromAnyGroup(u16 group);
u16 GetRandomECCritter(void);

// --- Picker support ---
extern Unk203A120 *sEasyChatSelectionData;
bool8 InitEasyChatSelection(void);
void DestroyEasyChatSelectionData(void);
u8 GetNumDisplayableGroups(void);
u8 GetSelectedGroupByIndex(u8 index);
bool8 IsGroupSelectable(u8 group);
void GetUnlockedECWords(bool32 isAlphabetical, u16 groupOrLetter);
u16 GetDisplayedWordByIndex(u16 index);
u16 GetNumDisplayedWords(void);
bool8 UnlockedECCritterOrMove(u16 index, u8 group);
bool8 IsWordUnlocked(u16 word);
bool8 EC_IsQuadrix(u16 species);
bool8 IsECGroupUnlocked(u8 group);
u16 EasyChat_GetNumWordsInGroup(u8 group);
bool8 EC_IsNationalCritterdexEnabled(void);
u16 GetUnlockedWordsInAlphabeticalGroup(u8 letter);

// --- The input screen (easy_chat_2) ---
#define EASY_CHAT_TYPE_MAIL 4
// Opens the word editor on a phrase of a kind (EASY_CHAT_TYPE_*); when it
// closes, exitCallback is installed with gSpecialVar_Result 1 when the player
// confirmed a changed phrase (copied back into words), 0 otherwise.
void DoEasyChatScreen(u8 type, u16 *words, void (*exitCallback)(void));
// Special 95: opens the screen on the phrase gSpecialVar_0x8004 names.
u16 ShowEasyChatScreen(void);
