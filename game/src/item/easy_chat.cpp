// The easy-chat word system and its screens (the screens not built yet).
#include "item/easy_chat.h"
#include "system/save_blocks.h"

#include "constants/characters.h"
#include "critter/critter_info.h"
#include "gfx/string_util.h"
#include "overworld/overworld.h"

PC_ASSET_DATA(EasyChatGroup, sEasyChatGroups, EC_NUM_GROUPS);
PC_ASSET_ADDRS(sEasyChatGroups, offsetof(EasyChatGroup, wordData), sizeof(EasyChatGroup));
PC_ASSET_DATA(u8, gText_ThreeQuestionMarks, EC_TEXT_CAPACITY);

// --- Words as text ---

static bool8 IsValueListGroup(u16 group)
{
    return group == EC_GROUP_CRITTER || group == EC_GROUP_MOVE_1 || group == EC_GROUP_MOVE_2 || group == EC_GROUP_CRITTER_2;
}

bool8 IsECWordInvalid(u16 word)
{
    if (word == EC_WORD_UNDEFINED)
        return FALSE;
    if (word > EC_MAX_WORD)
        return TRUE;
    u16 group = EC_GROUP(word);
    u16 index = EC_INDEX(word);
    const EasyChatGroup &entry = sEasyChatGroups[group];
    if (!IsValueListGroup(group))
        return index >= entry.numWords;
    // The value list is read only inside its place.
    const u16 *values = static_cast<const u16 *>(PcPtrAtChecked(entry.wordData, entry.numWords * 2u));
    if (values == nullptr)
        return TRUE;
    for (u16 i = 0; i < entry.numWords; i++)
    {
        if (values[i] == index)
            return FALSE;
    }
    return TRUE;
}

static const u8 *WordText(u16 word)
{
    u16 group = EC_GROUP(word);
    u16 index = EC_INDEX(word);
    if (group == EC_GROUP_MOVE_1 || group == EC_GROUP_MOVE_2)
        return index < MOVES_COUNT ? gMoveNames[index] : gText_ThreeQuestionMarks;
    if (group == EC_GROUP_CRITTER || group == EC_GROUP_CRITTER_2)
        return index < NUM_SPECIES_NAMES ? gSpeciesNames[index] : gText_ThreeQuestionMarks;
    const EasyChatGroup &entry = sEasyChatGroups[group];
    const EasyChatWordInfo *words = static_cast<const EasyChatWordInfo *>(
        PcPtrAtChecked(entry.wordData, entry.numWords * (u32)sizeof(EasyChatWordInfo)));
    if (words == nullptr || index >= entry.numWords)
        return gText_ThreeQuestionMarks;
    const u8 *text = PcPtrAtT<const u8>(words[index].text);
    return text != nullptr ? text : gText_ThreeQuestionMarks;
}

u8 *CopyEasyChatWord(u8 *dest, u16 word)
{
    if (word == EC_WORD_UNDEFINED)
    {
        *dest = EOS;
        return dest;
    }
    const u8 *text = IsECWordInvalid(word) ? gText_ThreeQuestionMarks : WordText(word);
    return StringCopy(dest, text);
}

u8 *CopyEasyChatWordN(u8 *dest, u16 word, u16 maxChars)
{
    const u8 *text = word == EC_WORD_UNDEFINED ? nullptr : IsECWordInvalid(word) ? gText_ThreeQuestionMarks
                                                                                 : WordText(word);
    u16 n = 0;
    while (text != nullptr && n < maxChars && text[n] != EOS)
    {
        dest[n] = text[n];
        n++;
    }
    dest[n] = EOS;
    return dest + n;
}

u8 *ConvertEasyChatWordsToString(u8 *dest, const u16 *src, u16 columns, u16 rows)
{
    u8 *end = dest;
    *end = EOS;
    if (columns == 0 || rows == 0)
        return end;
    for (u16 row = 0; row < rows; row++)
    {
        for (u16 col = 0; col + 1 < columns; col++)
        {
            u16 word = *src++;
            end = CopyEasyChatWord(end, word);
            if (word != EC_WORD_UNDEFINED)
                *end++ = CHAR_SPACE;
        }
        end = CopyEasyChatWord(end, *src++);
        *end++ = CHAR_NEWLINE;
    }
    *--end = EOS;
    return end;
}

// --- Specials not built yet ---
u16 ShowEasyChatScreen(void)
{
    FieldPlaceholderCalled("ShowEasyChatScreen");
    return 0;
}

u16 ShowEasyChatMessage(void)
{
    FieldPlaceholderCalled("ShowEasyChatMessage");
    return 0;
}

u16 BufferRandomHobbyOrLifestyleString(void)
{
    FieldPlaceholderCalled("BufferRandomHobbyOrLifestyleString");
    return 0;
}

PC_ASSET_DATA(u16, gDefaultEasyChatPhrases, EASY_CHAT_DEFAULT_WORDS);

void InitEasyChatPhrases(void)
{
    SaveBlock1 *save = gSaveBlock1Ptr;
    for (u8 i = 0; i < 6; i++)
    {
        save->easyChatProfile[i] = gDefaultEasyChatPhrases[i];
        save->easyChatBattleStart[i] = gDefaultEasyChatPhrases[6 + i];
        save->easyChatBattleWon[i] = gDefaultEasyChatPhrases[12 + i];
        save->easyChatBattleLost[i] = gDefaultEasyChatPhrases[18 + i];
    }
}

// --- Placeholder: the word editor ---

#include "script/event_data.h"
#include "system/main.h"

static u16 sEasyChatResult = 1;

void SetEasyChatResultForTest(u16 result)
{
    sEasyChatResult = result;
}

void DoEasyChatScreen(u8 type, u16 *words, void (*returnCallback)(void))
{
    (void)type;
    (void)words;
    FieldPlaceholderCalled("DoEasyChatScreen");
    gSpecialVar_Result = sEasyChatResult;
    SetMainCallback2(returnCallback);
}
