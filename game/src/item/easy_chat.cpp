// The easy-chat word system: words as text, the saved phrases, the word
// picker's lists, random words and the trendy sayings.
#include "item/easy_chat.h"
#include "system/save_blocks.h"

#include "constants/characters.h"
#include "critter/critter_info.h"
#include "critter/critterdex.h"
#include "gfx/field_message_box.h"
#include "gfx/string_util.h"
#include "multiplayer/mystery_gift.h"
#include "overworld/overworld.h"
#include "script/event_data.h"
#include "script/quest_log_events.h"
#include "system/heap.h"
#include "system/random.h"

// Handles words stored as 16-bit codes, each made of a group and an index, and decides which of
// them the player may pick. Text output resolves a code through PrintedText and then copies with a
// length limit. For the picker, InitEasyChatSelection allocates the shared data and builds the
// open groups first and the letter lists second, as the letter lists depend on the groups.
// GetUnlockedECWords then fills one current word list that is read by index, until
// DestroyEasyChatSelectionData frees everything. Phrases and the unlocked trendy sayings live in
// the save block.
PC_ASSET_DATA(EasyChatGroup, sEasyChatGroups, EC_NUM_GROUPS);
PC_ASSET_ADDRS(sEasyChatGroups, offsetof(EasyChatGroup, wordData), sizeof(EasyChatGroup));
PC_ASSET_DATA(EasyChatWordInfo, gEasyChatWordRecords, EC_WORD_RECORDS_CAPACITY);
PC_ASSET_ADDRS(gEasyChatWordRecords, offsetof(EasyChatWordInfo, text), sizeof(EasyChatWordInfo));
PC_ASSET_DATA(u16, gEasyChatValueLists, EC_VALUE_LISTS_CAPACITY);
PC_ASSET_DATA(u8, gEasyChatTexts, EC_TEXTS_CAPACITY);
PC_ASSET_DATA(PcAddr, sEasyChatGroupNamePointers, EC_NUM_GROUPS);
PC_ASSET_ADDRS(sEasyChatGroupNamePointers, 0, sizeof(PcAddr));
PC_ASSET_DATA(EasyChatWordsByLetter, sEasyChatWordsByLetterPointers, EC_NUM_ALPHABET_GROUPS);
PC_ASSET_ADDRS(sEasyChatWordsByLetterPointers, offsetof(EasyChatWordsByLetter, words), sizeof(EasyChatWordsByLetter));
PC_ASSET_DATA(u16, gEasyChatLetterWords, EC_LETTER_WORDS_CAPACITY);
PC_ASSET_DATA(u16, gDefaultQuestionnaireWords, EC_QUESTIONNAIRE_WORDS);
PC_ASSET_DATA(u8, gText_ThreeQuestionMarks, EC_TEXT_CAPACITY);

// Null while no selection is set up; the picker's public functions then report no groups and no
// words.
Unk203A120 *sEasyChatSelectionData;

// --- Game data through its addresses ---

// A text of game data and the room it may be read in; null when the address
// names no asset object.
struct GameText
{
    const u8 *text;
    u32 room;
};

static GameText GameTextAt(PcAddr addr)
{
    u32 room = PcObjectRoom(addr);
    if (room == 0)
        return {nullptr, 0};
    return {static_cast<const u8 *>(PcPtrAt(addr)), room};
}

// The entries of a group's list that lie inside game data: its word records
// or its values, at most numWords of them.
static u16 GroupListLength(const EasyChatGroup &entry, u32 elementSize)
{
    // The division keeps only whole elements: 10 bytes of room hold 5 values, so a group that
    // claims 8 is cut to 5.
    u32 room = PcObjectRoom(entry.wordData) / elementSize;
    return (u16)(entry.numWords < room ? entry.numWords : room);
}

static const EasyChatWordInfo *GroupWords(const EasyChatGroup &entry, u16 *count)
{
    *count = GroupListLength(entry, sizeof(EasyChatWordInfo));
    // A count of 0 and a null pointer go together, so callers may test either one before reading.
    return *count != 0 ? static_cast<const EasyChatWordInfo *>(PcPtrAt(entry.wordData)) : nullptr;
}

static const u16 *GroupValues(const EasyChatGroup &entry, u16 *count)
{
    *count = GroupListLength(entry, sizeof(u16));
    return *count != 0 ? static_cast<const u16 *>(PcPtrAt(entry.wordData)) : nullptr;
}

// --- Words as text ---

static bool8 IsValueListGroup(u16 group)
{
    // In these groups a word's index is itself the species or move number, and the list holds the
    // permitted numbers. In the other groups the index is a position among the word records.
    return group == EC_GROUP_CRITTER || group == EC_GROUP_MOVE_1 || group == EC_GROUP_MOVE_2 || group == EC_GROUP_CRITTER_2;
}

// Returns TRUE for a code that cannot be shown. The empty word is accepted as valid.
bool8 IsECWordInvalid(u16 word)
{
    if (word == EC_WORD_UNDEFINED)
        return FALSE;
    // This test comes before the group is used as an array index, and nothing further down bounds
    // the group.
    if (word > EC_MAX_WORD)
        return TRUE;
    u16 group = EC_GROUP(word);
    u16 index = EC_INDEX(word);
    const EasyChatGroup &entry = sEasyChatGroups[group];
    if (!IsValueListGroup(group))
        return index >= entry.numWords;
    // The value list is read only inside its place.
    u16 count;
    const u16 *values = GroupValues(entry, &count);
    if (values == nullptr)
        return TRUE;
    // The index must occur as a value; its size says nothing. With the values 1, 4 and 7, index 4
    // is valid and index 2 is not.
    for (u16 i = 0; i < count; i++)
    {
        if (values[i] == index)
            return FALSE;
    }
    return TRUE;
}

static GameText QuestionMarks(void)
{
    return {gText_ThreeQuestionMarks, EC_TEXT_CAPACITY};
}

// The text of a word by its group's rule, and the room it lies in.
static GameText WordTextOf(u16 group, u16 index)
{
    // Move and species names come from fixed-width tables, not from word records. The room is one
    // table slot, so a name that fills its slot without an end mark does not run into the next.
    if (group == EC_GROUP_MOVE_1 || group == EC_GROUP_MOVE_2)
        return index < MOVES_COUNT ? GameText{gMoveNames[index], sizeof(gMoveNames[0])} : GameText{nullptr, 0};
    if (group == EC_GROUP_CRITTER || group == EC_GROUP_CRITTER_2)
        return index < NUM_SPECIES_NAMES ? GameText{gSpeciesNames[index], sizeof(gSpeciesNames[0])} : GameText{nullptr, 0};
    if (group >= EC_NUM_GROUPS)
        return {nullptr, 0};
    u16 count;
    const EasyChatWordInfo *words = GroupWords(sEasyChatGroups[group], &count);
    if (words == nullptr || index >= count)
        return {nullptr, 0};
    return GameTextAt(words[index].text);
}

// What a word prints: nothing for the empty word, the question marks for an
// invalid word or one whose text names no place.
static GameText PrintedText(u16 word)
{
    if (word == EC_WORD_UNDEFINED)
        return {nullptr, 0};
    if (IsECWordInvalid(word))
        return QuestionMarks();
    GameText text = WordTextOf(EC_GROUP(word), EC_INDEX(word));
    return text.text != nullptr ? text : QuestionMarks();
}

static u16 TextLength(GameText text, u16 maxChars)
{
    u16 n = 0;
    // Stops at the first of four limits: no text, maxChars, the end of the room, or the end mark.
    // The room test comes before the character is read.
    while (text.text != nullptr && n < maxChars && n < text.room && text.text[n] != EOS)
        n++;
    return n;
}

// Writes at most maxChars characters plus the end mark, so dest needs maxChars + 1 bytes. The
// result points at that end mark, which lets the next copy continue there.
static u8 *CopyText(u8 *dest, GameText text, u16 maxChars)
{
    u16 n = TextLength(text, maxChars);
    for (u16 i = 0; i < n; i++)
        dest[i] = text.text[i];
    dest[n] = EOS;
    return dest + n;
}

u8 *CopyEasyChatWord(u8 *dest, u16 word)
{
    return CopyText(dest, PrintedText(word), EC_MAX_WORD_CHARS);
}

u8 *CopyEasyChatWordN(u8 *dest, u16 word, u16 maxChars)
{
    return CopyText(dest, PrintedText(word), maxChars);
}

u16 GetEasyChatWordStringLength(u16 word)
{
    return TextLength(PrintedText(word), EC_MAX_WORD_CHARS);
}

// Gives the raw text pointer, or null if there is none. Unlike the copy functions it puts no
// question marks in place of an invalid word.
const u8 *GetEasyChatWord(u8 group, u16 index)
{
    return WordTextOf(group, index).text;
}

// Reads columns * rows words from src, row by row, and returns the position of the end mark. With
// two columns, the words A, empty, B, C become "A ", a line break, then "B C".
u8 *ConvertEasyChatWordsToString(u8 *dest, const u16 *src, u16 columns, u16 rows)
{
    u8 *end = dest;
    *end = EOS;
    // Without this exit, the step back over the last line break would land before dest when no row
    // was written.
    if (columns == 0 || rows == 0)
        return end;
    for (u16 row = 0; row < rows; row++)
    {
        // The last column is handled after this loop because a line break follows it in place of a
        // space. An empty word adds no space of its own.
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
    // Each row ended with a line break, and the last one has just been replaced by the end mark.
    return end;
}

// TRUE means that at least one row is longer than maxLength; FALSE means that every row fits.
bool8 EC_DoesEasyChatStringFitOnLine(const u16 *words, u8 columns, u8 rows, u16 maxLength)
{
    for (u8 row = 0; row < rows; row++)
    {
        // The total starts with one space between each pair of columns, counted even beside an
        // empty word. Three words of 6 letters make 18 + 2 = 20, which is over a limit of 18.
        u16 total = columns != 0 ? (u16)(columns - 1) : 0;
        for (u8 col = 0; col < columns; col++)
        {
            u16 word = *words++;
            if (word != EC_WORD_UNDEFINED)
                total += GetEasyChatWordStringLength(word);
        }
        if (total > maxLength)
            return TRUE;
    }
    return FALSE;
}

// Pads up to totalChars and never shortens, so a longer text keeps its length. The buffer must
// hold the longer of the two plus the end mark.
static u8 *PadWithSpaces(u8 *start, u8 *end, u16 totalChars)
{
    while (end - start < totalChars)
        *end++ = CHAR_SPACE;
    *end = EOS;
    return end;
}

u8 *CopyEasyChatWordPadded(u8 *dest, u16 word, u16 totalChars)
{
    return PadWithSpaces(dest, CopyEasyChatWord(dest, word), totalChars);
}

static GameText GroupNameText(u8 group)
{
    if (group >= EC_NUM_GROUPS)
        return {nullptr, 0};
    return GameTextAt(sEasyChatGroupNamePointers[group]);
}

const u8 *GetEasyChatWordGroupName(u8 group)
{
    return GroupNameText(group).text;
}

u8 *BufferEasyChatWordGroupName(u8 *dest, u8 group, u16 totalChars)
{
    return PadWithSpaces(dest, CopyText(dest, GroupNameText(group), EC_MAX_WORD_CHARS), totalChars);
}

// --- Saved phrases ---

static const u16 sDefaultProfile[] = {0x0A29, 0x1020, 0x020E, 0x0A33};
static const u16 sDefaultBattleStart[] = {0x100F, 0x0A02, 0x0E25, 0x0C03, 0x0803, 0x0C00};

// Puts the phrases in their starting state: profile and battle start get default words, while the
// won and lost phrases and all mail are empty. Zeroing additionalPhrases also locks every trendy
// saying.
void InitEasyChatPhrases(void)
{
    SaveBlock1 *save = gSaveBlock1Ptr;
    for (u8 i = 0; i < 4; i++)
        save->easyChatProfile[i] = sDefaultProfile[i];
    for (u8 i = 0; i < 6; i++)
    {
        save->easyChatBattleStart[i] = sDefaultBattleStart[i];
        save->easyChatBattleWon[i] = EC_WORD_UNDEFINED;
        save->easyChatBattleLost[i] = EC_WORD_UNDEFINED;
    }
    for (Mail &mail : save->mail)
    {
        for (u16 &word : mail.words)
            word = EC_WORD_UNDEFINED;
    }
    for (u8 &b : save->additionalPhrases)
        b = 0;
}

void InitQuestionnaireWords(void)
{
    u16 *words = GetQuestionnaireWordsPtr();
    for (u8 i = 0; i < EC_QUESTIONNAIRE_WORDS; i++)
        words[i] = gDefaultQuestionnaireWords[i];
}

void EnableRareWord(u8 id)
{
    // One bit for each saying: id 10 is bit 2 of byte 1. The bound keeps a bad id from changing
    // save data beyond the sayings.
    if (id < EC_NUM_TRENDY_SAYINGS)
        gSaveBlock1Ptr->additionalPhrases[id / 8] |= (u8)(1 << (id % 8));
}

bool8 IsTrendySayingUnlocked(u8 id)
{
    if (id >= EC_NUM_TRENDY_SAYINGS)
        return FALSE;
    return (gSaveBlock1Ptr->additionalPhrases[id / 8] >> (id % 8)) & 1;
}

u16 GetNumUnlockedTrendySayings(void)
{
    u16 count = 0;
    for (u8 id = 0; id < EC_NUM_TRENDY_SAYINGS; id++)
        count += IsTrendySayingUnlocked(id);
    return count;
}

// The id of the n-th saying (from 0) whose bit is `set`.
static u8 NthTrendySaying(u16 n, bool8 set)
{
    // Counts only sayings in the wanted state. With 0 and 2 unlocked, n = 1 and set = FALSE, it
    // passes over 1 and returns 3. If there are too few matches, the result is
    // EC_NUM_TRENDY_SAYINGS, which is no valid id.
    for (u8 id = 0; id < EC_NUM_TRENDY_SAYINGS; id++)
    {
        if (IsTrendySayingUnlocked(id) == set)
        {
            if (n == 0)
                return id;
            n--;
        }
    }
    return EC_NUM_TRENDY_SAYINGS;
}

u16 UnlockRandomTrendySaying(void)
{
    u16 unlocked = GetNumUnlockedTrendySayings();
    // With everything unlocked there is nothing to pick, and the remainder below would divide by
    // zero.
    if (unlocked == EC_NUM_TRENDY_SAYINGS)
        return EC_WORD_UNDEFINED;
    // The random number is below the count of locked sayings, so the search finds one, and each
    // locked saying can come up.
    u8 id = NthTrendySaying(Random() % (EC_NUM_TRENDY_SAYINGS - unlocked), FALSE);
    EnableRareWord(id);
    return EC_WORD(EC_GROUP_TRENDY_SAYING, id);
}

u16 GetRandomUnlockedTrendySaying(void)
{
    u16 unlocked = GetNumUnlockedTrendySayings();
    // Zero must leave here, as it is the divisor in the next step.
    if (unlocked == 0)
        return EC_WORD_UNDEFINED;
    u8 id = NthTrendySaying(Random() % unlocked, TRUE);
    return EC_WORD(EC_GROUP_TRENDY_SAYING, id);
}

// --- Script operations and random words ---

u16 ShowEasyChatMessage(void)
{
    const u16 *words;
    u8 columns, rows;
    SaveBlock1 *save = gSaveBlock1Ptr;
    switch (gSpecialVar_0x8004)
    {
    case 0:
        words = save->easyChatProfile;
        columns = 2;
        rows = 2;
        break;
    case 1:
        words = save->easyChatBattleStart;
        // TRUE here means a row of three words would exceed 18 characters, so the same six words
        // are laid out as three rows of two.
        if (EC_DoesEasyChatStringFitOnLine(words, 3, 2, 18))
        {
            columns = 2;
            rows = 3;
        }
        else
        {
            columns = 3;
            rows = 2;
        }
        break;
    case 2:
        words = save->easyChatBattleWon;
        columns = 3;
        rows = 2;
        break;
    case 3:
        words = save->easyChatBattleLost;
        columns = 3;
        rows = 2;
        break;
    default:
        // An unknown selector shows nothing and leaves gStringVar4 as it was. The script gets 0 in
        // every case.
        return 0;
    }
    ConvertEasyChatWordsToString(gStringVar4, words, columns, rows);
    ShowFieldAutoScrollMessage(gStringVar4);
    return 0;
}

u16 GetRandomWordFromGroup(u16 group)
{
    if (group >= EC_NUM_GROUPS)
        return EC_WORD_UNDEFINED;
    const EasyChatGroup &entry = sEasyChatGroups[group];
    // A group without words (or whose list names no place) gives no word.
    if (entry.numWords == 0)
        return EC_WORD_UNDEFINED;
    // This is a position in the list. For a value-list group it still has to be exchanged for the
    // species or move number stored there.
    u16 index = Random() % entry.numWords;
    if (IsValueListGroup(group))
    {
        u16 count;
        const u16 *values = GroupValues(entry, &count);
        // numWords can be larger than the part of the list inside game data. A null list has count
        // 0, so this test also keeps values from being read through null.
        if (index >= count)
            return EC_WORD_UNDEFINED;
        index = values[index];
    }
    return EC_WORD(group, index);
}

// A locked group gives the empty word. EC_GROUP_CRITTER_2 has its own draw, which considers seen
// species only.
u16 GetRandomWordFromAnyGroup(u16 group)
{
    if (group >= EC_NUM_GROUPS || !IsECGroupUnlocked((u8)group))
        return EC_WORD_UNDEFINED;
    if (group == EC_GROUP_CRITTER_2)
        return GetRandomECCritter();
    return GetRandomWordFromGroup(group);
}

static bool8 IsSpeciesSeen(u16 species)
{
    return GetSetCritterdexFlag(SpeciesToNationalCritterdexNum(species), FLAG_GET_SEEN);
}

u16 GetRandomECCritter(void)
{
    u16 n = Random() % EC_NUM_CRITTER_WORDS;
    u16 count;
    const u16 *values = GroupValues(sEasyChatGroups[EC_GROUP_CRITTER], &count);
    if (count > EC_NUM_CRITTER_WORDS)
        count = EC_NUM_CRITTER_WORDS;
    for (u16 i = 0; i < count; i++)
    {
        if (!IsSpeciesSeen(values[i]))
            continue;
        if (n == 0)
            return EC_INDEX(values[i]);
        n--;
    }
    return EC_WORD_UNDEFINED;
}

u16 BufferRandomHobbyOrLifestyleString(void)
{
    // The low random bit chooses between EC_GROUP_LIFESTYLE and the group numbered right after it.
    u8 group = (u8)(EC_GROUP_LIFESTYLE + (Random() & 1));
    u16 numWords = sEasyChatGroups[group].numWords;
    u16 word = EC_WORD_UNDEFINED;
    if (numWords != 0)
        word = EC_WORD(group, Random() % numWords);
    // If the group has no words, word is still the empty word and gStringVar2 becomes an empty
    // string.
    CopyEasyChatWord(gStringVar2, word);
    return 0;
}

// --- Picker support ---

bool8 EC_IsQuadrix(u16 species)
{
    return species == SPECIES_QUADRIX;
}

bool8 EC_IsNationalCritterdexEnabled(void)
{
    return IsNationalCritterdexEnabled();
}

// The meaning of index follows the group: a species number, a move number or a position among the
// word records. EC_GROUP_CRITTER offers every species but holds back Quadrix until it has been
// seen, while EC_GROUP_CRITTER_2 asks this of every species.
bool8 UnlockedECCritterOrMove(u16 index, u8 group)
{
    switch (group)
    {
    case EC_GROUP_CRITTER:
        return !EC_IsQuadrix(index) || IsSpeciesSeen(index);
    case EC_GROUP_CRITTER_2:
        return IsSpeciesSeen(index);
    case EC_GROUP_MOVE_1:
    case EC_GROUP_MOVE_2:
        return TRUE;
    default:
    {
        if (group >= EC_NUM_GROUPS)
            return FALSE;
        u16 count;
        const EasyChatWordInfo *words = GroupWords(sEasyChatGroups[group], &count);
        // The bound is tested first; for a group without readable records count is 0 and words is
        // never touched.
        return index < count && words[index].enabled != 0;
    }
    }
}

bool8 IsECGroupUnlocked(u8 group)
{
    switch (group)
    {
    case EC_GROUP_EVENTS:
    case EC_GROUP_MOVE_1:
    case EC_GROUP_MOVE_2:
        return FlagGet(FLAG_SYS_GAME_CLEAR_ID);
    case EC_GROUP_TRENDY_SAYING:
        return FALSE;
    case EC_GROUP_CRITTER_2:
        return EC_IsNationalCritterdexEnabled();
    default:
        return group < EC_NUM_GROUPS;
    }
}

u16 EasyChat_GetNumWordsInGroup(u8 group)
{
    switch (group)
    {
    case EC_GROUP_EVENTS:
    case EC_GROUP_MOVE_1:
    case EC_GROUP_MOVE_2:
        // Until the game-clear flag is set these groups report 0 words, whatever their data says.
        return FlagGet(FLAG_SYS_GAME_CLEAR_ID) ? sEasyChatGroups[group].numEnabledWords : 0;
    case EC_GROUP_TRENDY_SAYING:
        return 0;
    case EC_GROUP_CRITTER_2:
        return GetNationalCritterdexCount(FLAG_GET_SEEN);
    default:
        return group < EC_NUM_GROUPS ? sEasyChatGroups[group].numEnabledWords : 0;
    }
}

// The order of appending is the order in which GetSelectedGroupByIndex hands the groups out.
// IsGroupSelectable searches this list, so it must be complete before any word is tested.
static void PopulateECGroups(void)
{
    Unk203A120 *data = sEasyChatSelectionData;
    data->numGroups = 0;
    if (GetNationalCritterdexCount(FLAG_GET_SEEN) != 0)
        data->groups[data->numGroups++] = EC_GROUP_CRITTER_2;
    for (u16 group = EC_GROUP_TRAINER; group <= EC_GROUP_ADJECTIVES; group++)
        data->groups[data->numGroups++] = group;
    if (FlagGet(FLAG_SYS_GAME_CLEAR_ID))
    {
        data->groups[data->numGroups++] = EC_GROUP_EVENTS;
        data->groups[data->numGroups++] = EC_GROUP_MOVE_1;
        data->groups[data->numGroups++] = EC_GROUP_MOVE_2;
    }
    if (EC_IsNationalCritterdexEnabled())
        data->groups[data->numGroups++] = EC_GROUP_CRITTER;
}

bool8 IsGroupSelectable(u8 group)
{
    if (sEasyChatSelectionData == nullptr)
        return FALSE;
    for (u16 i = 0; i < sEasyChatSelectionData->numGroups; i++)
    {
        if (sEasyChatSelectionData->groups[i] == group)
            return TRUE;
    }
    return FALSE;
}

// A word is open only if its group is in the current selection and the word itself passes its
// group's rule. With no selection set up, every word counts as locked.
bool8 IsWordUnlocked(u16 word)
{
    if (word > EC_MAX_WORD)
        return FALSE;
    u8 group = (u8)EC_GROUP(word);
    if (!IsGroupSelectable(group))
        return FALSE;
    return UnlockedECCritterOrMove(EC_INDEX(word), group);
}

static void PopulateAlphabeticalGroups(void)
{
    Unk203A120 *data = sEasyChatSelectionData;
    for (u8 letter = 0; letter < EC_NUM_ALPHABET_GROUPS; letter++)
    {
        // The list is read only inside game data, as far as it reaches.
        const EasyChatWordsByLetter &list = sEasyChatWordsByLetterPointers[letter];
        u32 room = PcObjectRoom(list.words) / sizeof(u16);
        // A negative count becomes 0 before the conversion; as an unsigned number it would be
        // huge.
        u32 length = list.numWords < 0 ? 0 : (u32)list.numWords;
        if (length > room)
            length = room;
        const u16 *entries = length != 0 ? static_cast<const u16 *>(PcPtrAt(list.words)) : nullptr;
        u16 count = 0;
        u32 i = 0;
        // An entry is a single word, or EC_WORD_UNDEFINED followed by a length and that many
        // alternatives, of which only the first unlocked one is taken. In W1, marker, 2, W2, W3,
        // W4, an unlocked W2 means W3 is skipped and reading goes on at W4.
        while (i < length)
        {
            u32 setLength = 1;
            if (entries[i] == EC_WORD_UNDEFINED)
            {
                setLength = i + 1 < length ? entries[i + 1] : 0;
                i += 2;
            }
            // Cuts a set that claims to reach past the list. A marker in the last place has no
            // length, gets 0, and ends the loop.
            if (i + setLength > length)
                setLength = length > i ? length - i : 0;
            for (u32 j = 0; j < setLength; j++)
            {
                u16 word = entries[i + j];
                // The count is tested first, so a full letter takes no further words and the array
                // is not overrun.
                if (count < EC_MAX_WORDS_IN_GROUP && IsWordUnlocked(word))
                {
                    data->alphabeticalWordsByGroup[letter][count++] = word;
                    break;
                }
            }
            i += setLength;
        }
        data->alphabeticalGroups[letter] = count;
    }
}

// Returns FALSE if memory is short, and then nothing needs to be freed. Each success needs a call
// of DestroyEasyChatSelectionData before the next one, because the pointer is overwritten here.
bool8 InitEasyChatSelection(void)
{
    sEasyChatSelectionData = static_cast<Unk203A120 *>(AllocZeroed(sizeof(Unk203A120)));
    if (sEasyChatSelectionData == nullptr)
        return FALSE;
    PopulateECGroups();
    PopulateAlphabeticalGroups();
    return TRUE;
}

void DestroyEasyChatSelectionData(void)
{
    if (sEasyChatSelectionData != nullptr)
    {
        Free(sEasyChatSelectionData);
        // Clearing the pointer makes the accessors fall back to their empty answers and lets a
        // second call do nothing.
        sEasyChatSelectionData = nullptr;
    }
}

u8 GetNumDisplayableGroups(void)
{
    return sEasyChatSelectionData != nullptr ? (u8)sEasyChatSelectionData->numGroups : 0;
}

u8 GetSelectedGroupByIndex(u8 index)
{
    if (sEasyChatSelectionData == nullptr || index >= sEasyChatSelectionData->numGroups)
        return EC_GROUP_NONE;
    return (u8)sEasyChatSelectionData->groups[index];
}

u16 GetUnlockedWordsInAlphabeticalGroup(u8 letter)
{
    if (sEasyChatSelectionData == nullptr || letter >= EC_NUM_ALPHABET_GROUPS)
        return 0;
    return sEasyChatSelectionData->alphabeticalGroups[letter];
}

// The offered words of one group into allWords: a value-list group in list
// order, a word-list group in alphabetical order.
static u16 GetUnlockedWordsInECGroup(u16 group)
{
    Unk203A120 *data = sEasyChatSelectionData;
    if (group >= EC_NUM_GROUPS)
        return 0;
    const EasyChatGroup &entry = sEasyChatGroups[group];
    u16 total = 0;
    if (IsValueListGroup(group))
    {
        u16 count;
        const u16 *values = GroupValues(entry, &count);
        for (u16 i = 0; i < count && total < EC_MAX_WORDS_IN_GROUP; i++)
        {
            if (UnlockedECCritterOrMove(values[i], (u8)group))
                data->allWords[total++] = EC_WORD(group, values[i]);
        }
        return total;
    }
    u16 count;
    const EasyChatWordInfo *words = GroupWords(entry, &count);
    for (u16 i = 0; i < count && total < EC_MAX_WORDS_IN_GROUP; i++)
    {
        // Record i names the word that stands at place i in the alphabet, not itself. With the
        // orders 2, 0, 1 the words are offered as 2, 0, 1, so both the unlock test and the code
        // use k.
        s32 k = words[i].alphabeticalOrder;
        // An order naming no word of the group is not offered.
        if (k < 0 || k >= count)
            continue;
        if (UnlockedECCritterOrMove((u16)k, (u8)group))
            data->allWords[total++] = EC_WORD(group, k);
    }
    return total;
}

// Replaces the current list: allWords is filled from its start and totalWords tells how much of it
// counts. groupOrLetter is a letter number if isAlphabetical is set and a group otherwise; one out
// of range gives an empty list.
void GetUnlockedECWords(bool32 isAlphabetical, u16 groupOrLetter)
{
    Unk203A120 *data = sEasyChatSelectionData;
    if (data == nullptr)
        return;
    if (!isAlphabetical)
    {
        data->totalWords = GetUnlockedWordsInECGroup(groupOrLetter);
        return;
    }
    u16 total = 0;
    if (groupOrLetter < EC_NUM_ALPHABET_GROUPS)
    {
        total = data->alphabeticalGroups[groupOrLetter];
        // The letter lists were capped at EC_MAX_WORDS_IN_GROUP when built, the same limit the
        // group path keeps for allWords.
        for (u16 i = 0; i < total; i++)
            data->allWords[i] = data->alphabeticalWordsByGroup[groupOrLetter][i];
    }
    data->totalWords = total;
}

u16 GetDisplayedWordByIndex(u16 index)
{
    // Testing against totalWords hides entries left in allWords by an earlier, longer list.
    if (sEasyChatSelectionData == nullptr || index >= sEasyChatSelectionData->totalWords)
        return EC_WORD_UNDEFINED;
    return sEasyChatSelectionData->allWords[index];
}

u16 GetNumDisplayedWords(void)
{
    return sEasyChatSelectionData != nullptr ? sEasyChatSelectionData->totalWords : 0;
}
