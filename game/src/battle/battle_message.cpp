// Battle text: BufferStringBattle's choice of the message for a string id,
// the expansion of the placeholder codes and of the typed text buffers, the
// used-move grammar, the battle windows' printing and the PP colours.
#include "battle/battle_message.h"

#include <string.h>

#include "pc_asset.h"

#include "battle/battle.h"
#include "battle/battle_main.h"
#include "battle/battle_setup.h"
#include "battle/battle_tower.h"
#include "battle_anim/battle_anim.h"
#include "battle_scene/battle_controllers.h"
#include "critter/battle_critter.h"
#include "critter/critter.h"
#include "critter/critter_gfx.h"
#include "critter/critter_info.h"
#include "gfx/font.h"
#include "gfx/palette.h"
#include "gfx/string_util.h"
#include "gfx/text_boxes.h"
#include "gfx/text_printer.h"
#include "gfx/window.h"
#include "item/item.h"
#include "link/link.h"
#include "party/summary_pages.h"
#include "script/event_data.h"
#include "script/script.h"
#include "script/trainer_tower.h"
#include "system/save_blocks.h"

// Turns battle string ids into finished text and prints text into the battle windows.
// BufferStringBattle copies a message's context from the active battler's controller buffer into
// globals, chooses a template by id and hands it to BattleStringExpandPlaceholders, which writes
// gDisplayedStringBattle. PutPlaceholder answers each code from those same globals, so the context
// has to be loaded before a template is expanded. Names, numbers and phrases are written through
// TextOut, which drops what does not fit instead of running past the destination. Window printing
// and the PP colours stand apart: they need no message context, only the text, window or move data
// they are given.
u8 gBattleTextBuff1[TEXT_BUFF_ARRAY_COUNT];
u8 gBattleTextBuff2[TEXT_BUFF_ARRAY_COUNT];
u8 gBattleTextBuff3[TEXT_BUFF_ARRAY_COUNT];
// Battle scripts may name the text buffers.
PC_GAME_VAR(gBattleTextBuff1);
PC_GAME_VAR(gBattleTextBuff2);
PC_GAME_VAR(gBattleTextBuff3);
// RoomOf recognises this buffer by its address and knows its size; other destinations have their
// room looked up by GetStringRoom.
u8 gDisplayedStringBattle[DISPLAYED_STRING_BATTLE_SIZE];

PC_ASSET_DATA(StatName, gStatNamesTable, NUM_STAT_NAMES);
PC_ASSET_DATA(u8, gBattleText_Rose, BATTLE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_DefendersStatRose, BATTLE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gBattleText_GetPumped, BATTLE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gBattleText_MistShroud, BATTLE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_CrtrsXPreventsSwitching, BATTLE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_Ghost, BATTLE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sText_CrtrLearnedMove, BATTLE_LONG_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sText_TryToLearnMove1, BATTLE_LONG_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sText_TryToLearnMove2, BATTLE_LONG_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sText_TryToLearnMove3, BATTLE_LONG_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sText_CrtrForgotMove, BATTLE_LONG_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sText_StopLearningMove, BATTLE_LONG_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sText_DidNotLearnMove, BATTLE_LONG_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sText_123Poof, BATTLE_LONG_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sText_AndEllipsis, BATTLE_LONG_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sText_HMMovesCantBeForgotten, BATTLE_LONG_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_BattleYesNoChoice, BATTLE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_LinkStandby, BATTLE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_BattleMenu, BATTLE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_WhatWillCrtrDo, BATTLE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_MoveInterfacePP, BATTLE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_MoveInterfaceType, BATTLE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_MoveInterfaceDynamicColors, BATTLE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_BattleSwitchWhich, BATTLE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_SafariZoneMenu, BATTLE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_WhatWillPlayerThrow, BATTLE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_WhatWillOldManDo, BATTLE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_ForPetesSake, BATTLE_LONG_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_TheTrainerThat, BATTLE_LONG_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_TryBattling, BATTLE_LONG_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_InflictingDamageIsKey, BATTLE_LONG_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_LoweringStats, BATTLE_LONG_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_KeepAnEyeOnHP, BATTLE_LONG_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_ElderNoRunningFromATrainer, BATTLE_LONG_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_WinEarnsPrizeMoney, BATTLE_LONG_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_HowDissapointing, BATTLE_LONG_TEXT_CAPACITY);

PC_ASSET_DATA(u8, gBattleStringsPool, BATTLE_STRINGS_POOL_SIZE);
// Indexed by string id less BATTLESTRINGS_TABLE_START. The entries are game-data addresses, not
// pointers, so they go through ScriptTextAt before they can be read.
PC_ASSET_DATA(PcAddr, gBattleStringsTable, BATTLESTRINGS_COUNT);
PC_ASSET_ADDRS(gBattleStringsTable, 0, sizeof(PcAddr));
// Each row pairs a key with the address of its text. TryGetStatusString compares the whole key
// field, so a short key has to be filled up with end marks to match.
PC_ASSET_DATA(StatusConditionString, gStatusConditionStringsTable, STATUS_CONDITION_STRINGS_COUNT);
PC_ASSET_ADDRS(gStatusConditionStringsTable, offsetof(StatusConditionString, text), sizeof(StatusConditionString));
// Move ids in groups, each group closed by a zero. MoveUsedGrammarGroup counts the zeros it
// passes, so the order of the groups carries meaning.
PC_ASSET_DATA(u16, sGrammarMoveUsedTable, GRAMMAR_MOVE_USED_TABLE_SIZE);
PC_ASSET_DATA(PcAddr, sATypeMove_Table, TYPE_MOVE_PHRASES_COUNT);
PC_ASSET_ADDRS(sATypeMove_Table, 0, sizeof(PcAddr));
PC_ASSET_DATA(PcAddr, gCritterblockWasTooXStringTable, FLAVOR_COUNT);
PC_ASSET_ADDRS(gCritterblockWasTooXStringTable, 0, sizeof(PcAddr));
PC_ASSET_DATA(TrainerClassName, gTrainerClassNames, TRAINER_CLASSES_COUNT);
PC_ASSET_DATA(u8, sNpcTextColorToFont, NPC_TEXT_COLORS_COUNT);
PC_ASSET_DATA(u16, gPPTextPalette, 8);
// Style 0 replaces window 12 and style 2 replaces window 24; style 1 supplies only the fill and
// font of window 13. GetBattleWindowText does the merging.
PC_ASSET_DATA(BattleWindowText, sTextOnWindowsInfo_Pack, BATTLE_WINDOW_PACK_STYLES);

#define BATTLE_MESSAGE_TEXT_DATA(name) PC_ASSET_DATA(u8, name, BATTLE_TEXT_CAPACITY);
BATTLE_MESSAGE_TEXTS(BATTLE_MESSAGE_TEXT_DATA)
#undef BATTLE_MESSAGE_TEXT_DATA

// The context of the message being built (the print payload's copy) and the
// battlers' abilities it carried.
static BattleMsgData sBattleMsgData;
// Null until the first BufferStringBattle, then fixed on the static copy. A text expanded later
// without a new message therefore still sees the moves of the last one.
static const BattleMsgData *sBattleMsgDataPtr;
// The ability codes 0x18 to 0x1B read this copy, so they name the abilities sent with the message
// and not whatever the battlers have by the time it is shown.
static u8 sBattlerAbilities[MAX_BATTLERS_COUNT];

#define MOVE_NAMED_LAST 354       // moves above are named by their type's phrase
#define ITEM_ENIGMA_BERRY 175
#define OPPONENT_SECRET_BASE 1024
#define OPPONENT_LINK 2048
#define OPPONENT_UNION_ROOM 3072
#define FLAG_TOBINS_NAME 0x834
#define SECRET_BASE_NAME_LENGTH 7
#define CARDSCAN_NAME_LENGTH 5
#define PLACEHOLDER_RIVAL 6

// --- Output ---

// Bytes go into the destination while there is room, one kept for the end.
struct TextOut
{
    // Not ended until EndText runs; each writer that builds a TextOut has to finish with it, on
    // early exits too.
    u8 *dst;
    // The full capacity of dst, not what is left of it.
    u32 room;
    // Bytes written so far, without the end mark. It stays at room - 1 or below while room is not
    // zero, so dst[length] can take the end mark. Setting it back to 0 starts the text over.
    u32 length;
};

// With a room of 4, three bytes are accepted and the fourth is dropped, which leaves index 3 for
// the end mark. Overlong text is cut silently, and a room of 0 accepts nothing.
static void PutByte(TextOut &out, u8 c)
{
    if (out.length + 1 < out.room)
        out.dst[out.length++] = c;
}

// A text read at most `room` bytes far: a name without its end mark stops
// at its field.
static void PutText(TextOut &out, const u8 *text, u32 room)
{
    // A null text appends nothing, so lookups that may find none can pass their result straight
    // in.
    if (text == nullptr)
        return;
    TextReader in = ReadText(text, room);
    for (u8 c = NextTextByte(in); c != EOS; c = NextTextByte(in))
        PutByte(out, c);
}

// For texts whose size the caller does not know. The null test comes first so that GetStringRoom
// is not asked about a null pointer; the other overload then returns without writing.
static void PutText(TextOut &out, const u8 *text)
{
    PutText(out, text, text != nullptr ? GetStringRoom(text) : 0);
}

// A text named by a game-data address: only inside its object.
static void PutTextAt(TextOut &out, PcAddr addr)
{
    const u8 *text = ScriptTextAt(addr);
    if (text != nullptr)
        PutText(out, text, PcObjectRoom(addr));
}

// Returns the bytes used including the end mark: three characters give 4. A destination without
// room is left untouched and gives 0, so 0 is distinct from an empty text, which gives 1.
static u32 EndText(TextOut &out)
{
    if (out.room == 0)
        return 0;
    out.dst[out.length] = EOS;
    return out.length + 1;
}

// The displayed string is matched by its start address only; a pointer into its middle would be
// handed to GetStringRoom like any other destination.
static u32 RoomOf(u8 *dst)
{
    return dst == gDisplayedStringBattle ? DISPLAYED_STRING_BATTLE_SIZE : GetStringRoom(dst);
}

// The length of the text already in dst (to append after it).
static u32 LengthIn(const u8 *dst, u32 room)
{
    const void *end = memchr(dst, EOS, room);
    // Without an end mark the buffer counts as full. A room of 16 gives 15: PutByte then adds
    // nothing and EndText turns the last byte into the end mark.
    return end != nullptr ? (u32)((const u8 *)end - dst) : (room != 0 ? room - 1 : 0);
}

// --- Names ---

static const u8 *SidePrefixFor(u8 battler)
{
    // The player's own side has no prefix, told by null. On the other side the trainer flag
    // decides between the foe and the wild wording.
    if (GetBattlerSide(battler) == B_SIDE_PLAYER)
        return nullptr;
    return (gBattleTypeFlags & BATTLE_TYPE_TRAINER) ? sText_FoeCrtrPrefix : sText_WildCrtrPrefix;
}

// Appends a nickname without a prefix, or nothing for an index past the party. The static buffer
// is filled with end marks first, so a shorter name cannot show the tail of the previous one, and
// its last byte is set again after the read. The name is copied out before returning, which makes
// sharing the buffer between calls harmless as long as calls do not overlap.
static void PutNickname(TextOut &out, Critter *party, u32 partyIndex)
{
    if (partyIndex >= PARTY_SIZE)
        return;
    static u8 name[CRITTER_NAME_LENGTH + 1 + 4];
    memset(name, EOS, sizeof(name));
    GetCritterData3(&party[partyIndex], CRITTER_FIELD_NICKNAME, name);
    name[sizeof(name) - 1] = EOS;
    StringGet_Nickname(name);
    PutText(out, name, sizeof(name));
}

static Critter *PartyOfSide(u8 battler)
{
    return GetBattlerSide(battler) == B_SIDE_PLAYER ? gPlayerParty : gEnemyParty;
}

// The side's prefix, then the nickname of that party member.
static void PutPrefixedName(TextOut &out, u8 battler, u32 partyIndex)
{
    // The battler decides only the side and prefix; the name comes from partyIndex, which need not
    // be the member now in battle. Battler numbers can come straight from a text buffer's bytes,
    // hence the range test here.
    if (battler >= MAX_BATTLERS_COUNT)
        return;
    const u8 *prefix = SidePrefixFor(battler);
    if (prefix != nullptr)
        PutText(out, prefix, BATTLE_TEXT_CAPACITY);
    PutNickname(out, PartyOfSide(battler), partyIndex);
}

static void PutBattlerName(TextOut &out, u8 battler)
{
    // Has to come before the index into gBattlerPartyIndexes; the same test inside PutPrefixedName
    // would be too late for that read.
    if (battler >= MAX_BATTLERS_COUNT)
        return;
    PutPrefixedName(out, battler, gBattlerPartyIndexes[battler]);
}

// Takes the party from the caller and does not check it against the battler's side, so the two
// must be paired by the calling code. Unlike PutBattlerName it adds no prefix.
static void PutBattlerNickname(TextOut &out, Critter *party, u8 battler)
{
    if (battler >= MAX_BATTLERS_COUNT)
        return;
    PutNickname(out, party, gBattlerPartyIndexes[battler]);
}

// Ids up to 354 are looked up in the name table, with the table size tested as well. Move 355 or
// above instead prints the phrase for stringMoveType, which BufferStringBattle sets from the
// message, so that load has to come first. Without a battle struct the phrase of type 0 is used.
static void PutMoveName(TextOut &out, u16 move)
{
    if (move <= MOVE_NAMED_LAST)
    {
        if (move < MOVES_COUNT)
            PutText(out, gMoveNames[move], sizeof(gMoveNames[move]));
        return;
    }
    u8 type = gBattleStruct != nullptr ? gBattleStruct->stringMoveType : 0;
    if (type < TYPE_MOVE_PHRASES_COUNT)
        PutTextAt(out, sATypeMove_Table[type]);
}

static void PutAbilityName(TextOut &out, u8 ability)
{
    if (ability < ABILITIES_COUNT)
        PutText(out, gAbilityNames[ability], sizeof(gAbilityNames[ability]));
}

// Prefers the id stored with the battle and asks the link only when there is no battle struct.
static u8 OwnMultiplayerId(void)
{
    return gBattleStruct != nullptr ? gBattleStruct->multiplayerId : GetMultiplayerId();
}

static void PutLinkPlayerName(TextOut &out, u32 index)
{
    if (index < MAX_LINK_PLAYERS)
        PutText(out, gLinkPlayers[index].name, sizeof(gLinkPlayers[index].name));
}

// The player's id field is used as a battler number by PutPlaceholder, which flips its bits to
// reach the partner and the opponents. The modulo keeps the index inside the player table.
static u16 OwnLinkId(void)
{
    return gLinkPlayers[GetMultiplayerId() % MAX_LINK_PLAYERS].id;
}

// The battler is used as an index unchecked; PutEnigmaBerryName tests the range before calling.
static void PutBerryName(TextOut &out, u8 battler)
{
    PutText(out, gEnigmaBerries[battler].name, sizeof(gEnigmaBerries[battler].name));
    PutText(out, sText_BerrySuffix, BATTLE_TEXT_CAPACITY);
}

// Item 175 in a link battle: the saved berry's name when it is this player's
// battler's, else the generic name.
static void PutEnigmaBerryName(TextOut &out, bool8 own)
{
    u8 battler = gPotentialItemEffectBattler;
    if (own && battler < MAX_BATTLERS_COUNT)
        PutBerryName(out, battler);
    else
        PutText(out, sText_EnigmaBerry, BATTLE_TEXT_CAPACITY);
}

// In a multi battle the berry is this player's when the player's link id equals the battler the
// item acts on.
static bool8 OwnsEnigmaBerryInMulti(void)
{
    u8 id = OwnMultiplayerId();
    return id < MAX_LINK_PLAYERS && gLinkPlayers[id].id == gPotentialItemEffectBattler;
}

// The buffer is filled with end marks before the copy and closed after it, so the name ends inside
// the field whatever length was copied.
static void PutItemName(TextOut &out, u16 item)
{
    static u8 name[ITEM_NAME_LENGTH + 1];
    memset(name, EOS, sizeof(name));
    CopyItemName(item, name);
    name[sizeof(name) - 1] = EOS;
    PutText(out, name, sizeof(name));
}

// Special opponent ids are tested before the battle type flags, and the trainer table is the last
// resort. PutTrainerName tests in the same order; a new kind of opponent needs the same place in
// both, or the class and the name would describe different trainers.
static u8 OpponentClass(void)
{
    if (gTrainerBattleOpponent_A == OPPONENT_SECRET_BASE)
        return GetSecretBaseTrainerNameIndex();
    if (gTrainerBattleOpponent_A == OPPONENT_UNION_ROOM)
        return (u8)GetUnionRoomTrainerClass();
    if (gBattleTypeFlags & BATTLE_TYPE_BATTLE_TOWER)
        return GetBattleTowerTrainerClassNameId();
    if (gBattleTypeFlags & BATTLE_TYPE_TRAINER_TOWER)
        return GetTrainerTowerOpponentClass();
    if (gBattleTypeFlags & BATTLE_TYPE_CARDSCAN_TRAINER)
        return GetCardscanTrainerClassId();
    return GetTrainerClassOf(gTrainerBattleOpponent_A);
}

static void PutTrainerClassName(TextOut &out)
{
    u8 trainerClass = OpponentClass();
    if (trainerClass < TRAINER_CLASSES_COUNT)
        PutText(out, gTrainerClassNames[trainerClass], TRAINER_CLASS_NAME_LENGTH);
}

#define TRAINER_CLASS_RIVAL_1 81
#define TRAINER_CLASS_RIVAL_2 89
#define TRAINER_CLASS_CHAMPION 90

// The special ids and the table trainers write to out directly and return. Only the tower, trainer
// tower and cardscan branches fill the local name, which the shared ending closes and appends.
static void PutTrainerName(TextOut &out)
{
    static u8 name[32];
    memset(name, EOS, sizeof(name));
    u16 opponent = gTrainerBattleOpponent_A;
    if (opponent == OPPONENT_SECRET_BASE)
    {
        // The name is read for at most 7 bytes, so a full-length name needs no end mark of its
        // own. Without the secret base data nothing is printed.
        if (gBattleResources != nullptr && gBattleResources->secretBase != nullptr)
            PutText(out, gBattleResources->secretBase->trainerName, SECRET_BASE_NAME_LENGTH);
        return;
    }
    if (opponent == OPPONENT_UNION_ROOM)
    {
        // Flipping the lowest bit turns player 0 into 1 and 1 into 0, which names the other of two
        // linked players.
        PutLinkPlayerName(out, GetMultiplayerId() ^ 1u);
        return;
    }
    if (gBattleTypeFlags & BATTLE_TYPE_BATTLE_TOWER)
    {
        GetBattleTowerTrainerName(name);
    }
    else if (gBattleTypeFlags & BATTLE_TYPE_TRAINER_TOWER)
    {
        GetTrainerTowerOpponentName(name);
    }
    else if (gBattleTypeFlags & BATTLE_TYPE_CARDSCAN_TRAINER)
    {
        CopyCardscanTrainerName5(name);
        // Cuts the name after five characters, whatever follows them in the buffer.
        name[CARDSCAN_NAME_LENGTH] = EOS;
    }
    else
    {
        // For the two rival classes and the champion class the name is the expanded rival
        // placeholder, not the name in the trainer table.
        u8 trainerClass = GetTrainerClassOf(opponent);
        if (trainerClass == TRAINER_CLASS_RIVAL_1 || trainerClass == TRAINER_CLASS_RIVAL_2 ||
            trainerClass == TRAINER_CLASS_CHAMPION)
            PutText(out, GetExpandedPlaceholder(PLACEHOLDER_RIVAL));
        else if (opponent < TRAINERS_COUNT)
            PutText(out, gTrainers[opponent].trainerName, TRAINER_NAME_LENGTH);
        return;
    }
    name[sizeof(name) - 1] = EOS;
    PutText(out, name, sizeof(name));
}

// The speech of the opponent (0x24, 0x25) or of the trainer tower's second
// opponent (0x2E, 0x2F), followed by the printer's pause for a key.
static void PutTrainerSpeech(TextOut &out, u8 code)
{
    bool8 tower = (gBattleTypeFlags & BATTLE_TYPE_TRAINER_TOWER) != 0;
    // The trainer tower getters write their speech into gStringVar4, so it is the default source.
    // The two ordinary speeches replace the pointer instead and leave gStringVar4 alone.
    const u8 *text = gStringVar4;
    switch (code)
    {
    case 0x24:
        if (tower)
            GetTrainerTowerOpponentLoseText(gStringVar4, 0);
        else
            text = GetTrainerALoseText();
        break;
    case 0x25:
        if (tower)
            GetTrainerTowerOpponentWinText(gStringVar4, 0);
        else
            text = GetTrainerWonSpeech();
        break;
    case 0x2E:
        GetTrainerTowerOpponentLoseText(gStringVar4, 1);
        break;
    // Reached for 0x2F, the last of the four codes PutPlaceholder passes on.
    default:
        GetTrainerTowerOpponentWinText(gStringVar4, 1);
        break;
    }
    PutText(out, text);
    PutByte(out, EXT_CTRL_CODE_BEGIN);
    PutByte(out, 9);
}

// --- Text buffers ---

const u8 *TryGetStatusString(const u8 *src)
{
    u8 key[STATUS_KEY_LENGTH];
    u32 room = src != nullptr ? GetStringRoom(src) : 0;
    bool8 ended = FALSE;
    // Builds a key of fixed length: after the first end mark, or past the source's room, each
    // remaining byte becomes an end mark. Leftover bytes behind a short text then cannot spoil the
    // memcmp below. A null source gives a key of end marks only.
    for (u32 i = 0; i < STATUS_KEY_LENGTH; i++)
    {
        u8 c = (!ended && i < room) ? src[i] : EOS;
        if (c == EOS)
            ended = TRUE;
        key[i] = c;
    }
    // The first matching row wins. Null tells PutTextBuff to print the buffer's own text.
    for (u32 row = 0; row < STATUS_CONDITION_STRINGS_COUNT; row++)
        if (memcmp(key, gStatusConditionStringsTable[row].key, STATUS_KEY_LENGTH) == 0)
            return ScriptTextAt(gStatusConditionStringsTable[row].text);
    return nullptr;
}

// Both ends of the id range are included; an id outside it appends nothing.
static void PutBattleString(TextOut &out, u16 stringId)
{
    if (stringId >= BATTLESTRINGS_TABLE_START && stringId <= BATTLESTRINGS_LAST)
        PutTextAt(out, gBattleStringsTable[stringId - BATTLESTRINGS_TABLE_START]);
}

// Byte 0 is the marker PutTextBuff tested, so reading starts at 1. Each entry is a kind byte with
// its operands, and each case must advance i by exactly its entry's length, or the next operand is
// taken for a kind. Type, stat, flavor and ability entries take 2 bytes, a number takes 3 plus its
// size, and the others take 3. Out-of-range operands print nothing but are still stepped over.
void ExpandBattleTextBuffPlaceholders(const u8 *src, u8 *dst)
{
    TextOut out = {dst, RoomOf(dst), 0};
    // A text buffer is at most TEXT_BUFF_ARRAY_COUNT bytes; a byte past the
    // source's room reads as the end.
    u32 room = GetStringRoom(src);
    if (room > TEXT_BUFF_ARRAY_COUNT)
        room = TEXT_BUFF_ARRAY_COUNT;
    auto at = [&](u32 i) -> u8 { return i < room ? src[i] : B_BUFF_EOS; };
    // Kept across entries: a number whose size is not 1, 2 or 4 prints the previous number again,
    // or 0 when there was none.
    u32 lastNumber = 0;
    u32 i = 1;
    while (at(i) != B_BUFF_EOS)
    {
        u8 kind = at(i);
        u8 byte1 = at(i + 1);
        u8 byte2 = at(i + 2);
        // Low byte first: 0x2C then 0x01 gives 300. It is formed before the kind is known; kinds
        // with a single operand byte ignore it, since its high byte already belongs to the next
        // entry.
        u16 word = (u16)(byte1 | (byte2 << 8));
        switch (kind)
        {
        case B_TEXTBUF_STRING:
            PutBattleString(out, word);
            i += 3;
            break;
        case B_TEXTBUF_NUMBER:
        {
            // After the kind come the size, the digit count and then the value, low byte first.
            // Size 2, digits 3, bytes 0x2C 0x01 print 300, and the entry is 5 bytes long.
            u8 size = byte1;
            if (size == 1)
                lastNumber = at(i + 3);
            else if (size == 2)
                lastNumber = (u32)(at(i + 3) | (at(i + 4) << 8));
            else if (size == 4)
                lastNumber = (u32)(at(i + 3) | (at(i + 4) << 8) | (at(i + 5) << 16) | ((u32)at(i + 6) << 24));
            static u8 sNumber[12];
            // The value is passed on as signed, so a four-byte number from 0x80000000 up arrives
            // as negative.
            ConvertIntToDecimalStringN(sNumber, (s32)lastNumber, STR_CONV_MODE_LEFT_ALIGN, byte2);
            // Numbers restart the text, as species and plain nickname entries do, while strings,
            // moves, types, stats and abilities append. An entry that restarts wipes out what
            // earlier entries of the same buffer wrote.
            out.length = 0;
            PutText(out, sNumber, sizeof(sNumber));
            i += size + 3;
            break;
        }
        case B_TEXTBUF_MOVE:
            if (word < MOVES_COUNT)
                PutText(out, gMoveNames[word], sizeof(gMoveNames[word]));
            i += 3;
            break;
        case B_TEXTBUF_TYPE:
            if (byte1 < NUM_TYPE_NAMES)
                PutText(out, gTypeNames[byte1], sizeof(gTypeNames[byte1]));
            i += 2;
            break;
        case B_TEXTBUF_NICK_WITH_PREFIX:
            PutPrefixedName(out, byte1, byte2);
            i += 3;
            break;
        case B_TEXTBUF_STAT:
            if (byte1 < NUM_STAT_NAMES)
                PutText(out, gStatNamesTable[byte1], sizeof(gStatNamesTable[0]));
            i += 2;
            break;
        case B_TEXTBUF_SPECIES:
        {
            static u8 sSpeciesName[CRITTER_NAME_LENGTH + 1];
            memset(sSpeciesName, EOS, sizeof(sSpeciesName));
            GetSpeciesName(sSpeciesName, word);
            out.length = 0;
            PutText(out, sSpeciesName, sizeof(sSpeciesName));
            i += 3;
            break;
        }
        case B_TEXTBUF_NICK:
            out.length = 0;
            if (byte1 < MAX_BATTLERS_COUNT)
                PutNickname(out, PartyOfSide(byte1), byte2);
            i += 3;
            break;
        case B_TEXTBUF_FLAVOR:
            if (byte1 < FLAVOR_COUNT)
                PutTextAt(out, gCritterblockWasTooXStringTable[byte1]);
            i += 2;
            break;
        case B_TEXTBUF_ABILITY:
            PutAbilityName(out, byte1);
            i += 2;
            break;
        case B_TEXTBUF_ITEM:
            // In a link battle item 175 is named by its owner's berry data. An ordinary item or an
            // owned berry restarts the text; the generic berry name is appended to it.
            if ((gBattleTypeFlags & BATTLE_TYPE_LINK) && word == ITEM_ENIGMA_BERRY)
            {
                if (OwnsEnigmaBerryInMulti())
                {
                    out.length = 0;
                    PutEnigmaBerryName(out, TRUE);
                }
                else
                {
                    PutEnigmaBerryName(out, FALSE);
                }
            }
            else
            {
                out.length = 0;
                PutItemName(out, word);
            }
            i += 3;
            break;
        default:
            // An unknown kind ends the buffer: its length is unknown.
            return (void)EndText(out);
        }
    }
    EndText(out);
}

// A text buffer: expanded through the scratch text when it holds entries,
// else the buffer's own text (for buffer 1 its status text when its key
// matches one).
static void PutTextBuff(TextOut &out, const u8 *buff, u8 *scratch, bool8 statusKeys)
{
    if (buff[0] == B_BUFF_PLACEHOLDER_BEGIN)
    {
        // The expansion stays in the scratch text. After code 0x00 has expanded entries of buffer
        // 1 into gStringVar1, a later 0x02 in the same message prints that expansion and not the
        // earlier content.
        ExpandBattleTextBuffPlaceholders(buff, scratch);
        PutText(out, scratch);
        return;
    }
    const u8 *status = statusKeys ? TryGetStatusString(buff) : nullptr;
    if (status != nullptr)
        PutText(out, status);
    else
        PutText(out, buff, TEXT_BUFF_ARRAY_COUNT);
}

// --- Placeholder codes ---

static u8 ScriptingBattler(void)
{
    return gBattleScripting.battler;
}

// Only the battler's side matters here; the three code pairs from 0x28 to 0x2D differ in the
// wording they pass in and in whether the attacker or the target is asked.
static void PutAllyFoe(TextOut &out, u8 battler, const u8 *ally, const u8 *foe)
{
    PutText(out, GetBattlerSide(battler) == B_SIDE_PLAYER ? ally : foe, BATTLE_TEXT_CAPACITY);
}

// Appends the text of one code. The battler codes come in two forms: 0x05 to 0x0C and 0x0E give
// the bare nickname, while 0x0D and 0x0F to 0x13 put the side's prefix before it. A template
// written for one form reads wrongly with the other.
static void PutPlaceholder(TextOut &out, u8 code)
{
    u16 ownId = OwnLinkId();
    switch (code)
    {
    case 0x00:
        PutTextBuff(out, gBattleTextBuff1, gStringVar1, TRUE);
        break;
    case 0x01:
        PutTextBuff(out, gBattleTextBuff2, gStringVar2, FALSE);
        break;
    case 0x02:
        PutText(out, gStringVar1);
        break;
    case 0x03:
        PutText(out, gStringVar2);
        break;
    case 0x04:
        PutText(out, gStringVar3);
        break;
    case 0x05:
        PutBattlerNickname(out, gPlayerParty, GetBattlerAtPosition(B_POSITION_PLAYER_LEFT));
        break;
    case 0x06:
        PutBattlerNickname(out, gEnemyParty, GetBattlerAtPosition(B_POSITION_OPPONENT_LEFT));
        break;
    case 0x07:
        PutBattlerNickname(out, gPlayerParty, GetBattlerAtPosition(B_POSITION_PLAYER_RIGHT));
        break;
    case 0x08:
        PutBattlerNickname(out, gEnemyParty, GetBattlerAtPosition(B_POSITION_OPPONENT_RIGHT));
        break;
    // Codes 0x09 to 0x0C start from this player's link id: flipping bit 1 gives the partner, bit 0
    // one opponent and both bits the other. Own id 1 gives partner 3 and opponents 0 and 2. The
    // party named in each case has to suit the side that battler is on.
    case 0x09:
        PutBattlerNickname(out, gPlayerParty, (u8)ownId);
        break;
    case 0x0A:
        PutBattlerNickname(out, gEnemyParty, (u8)(ownId ^ 1));
        break;
    case 0x0B:
        PutBattlerNickname(out, gPlayerParty, (u8)(ownId ^ 2));
        break;
    case 0x0C:
        PutBattlerNickname(out, gEnemyParty, (u8)(ownId ^ 3));
        break;
    case 0x0D:
        // Keeping only the lowest bit of the position maps 0 and 2 to 0, and 1 and 3 to 1, so
        // either attacker of a pair gives the same first battler.
        PutBattlerName(out, GetBattlerAtPosition(GetBattlerPosition(gBattlerAttacker) & 1));
        break;
    case 0x0E:
    {
        // Finds the same first battler as 0x0D and names the one two numbers above it. The test
        // guards the side lookup; PutBattlerNickname rejects a sum past the last battler.
        u8 first = GetBattlerAtPosition(GetBattlerPosition(gBattlerAttacker) & 1);
        if (first < MAX_BATTLERS_COUNT)
            PutBattlerNickname(out, PartyOfSide(first), (u8)(first + 2));
        break;
    }
    case 0x0F:
        PutBattlerName(out, gBattlerAttacker);
        break;
    case 0x10:
        PutBattlerName(out, gBattlerTarget);
        break;
    case 0x11:
        PutBattlerName(out, gEffectBattler);
        break;
    case 0x12:
        PutBattlerName(out, gActiveBattler);
        break;
    case 0x13:
        PutBattlerName(out, ScriptingBattler());
        break;
    case 0x14:
        // Without a message so far there is no move to name, and the code prints nothing. 0x15
        // differs by naming the move originally used.
        if (sBattleMsgDataPtr != nullptr)
            PutMoveName(out, sBattleMsgDataPtr->currentMove);
        break;
    case 0x15:
        if (sBattleMsgDataPtr != nullptr)
            PutMoveName(out, sBattleMsgDataPtr->originallyUsedMove);
        break;
    case 0x16:
        if ((gBattleTypeFlags & BATTLE_TYPE_LINK) && gLastUsedItem == ITEM_ENIGMA_BERRY)
        {
            if (gBattleTypeFlags & BATTLE_TYPE_MULTI)
            {
                PutEnigmaBerryName(out, OwnsEnigmaBerryInMulti());
            }
            else
            {
                // With two linked players the even battlers belong to player 0 and the odd ones to
                // the other. Battler 2 seen by player 0 is their own and gets the berry's name;
                // battler 1 seen by player 0 gets the generic name.
                bool8 even = (gPotentialItemEffectBattler & 1) == 0;
                bool8 first = GetMultiplayerId() == 0;
                PutEnigmaBerryName(out, even == first);
            }
        }
        else
        {
            PutItemName(out, gLastUsedItem);
        }
        break;
    case 0x17:
        PutAbilityName(out, gLastUsedAbility);
        break;
    case 0x18:
        PutAbilityName(out, sBattlerAbilities[gBattlerAttacker % MAX_BATTLERS_COUNT]);
        break;
    case 0x19:
        PutAbilityName(out, sBattlerAbilities[gBattlerTarget % MAX_BATTLERS_COUNT]);
        break;
    case 0x1A:
        PutAbilityName(out, sBattlerAbilities[ScriptingBattler() % MAX_BATTLERS_COUNT]);
        break;
    case 0x1B:
        PutAbilityName(out, sBattlerAbilities[gEffectBattler % MAX_BATTLERS_COUNT]);
        break;
    case 0x1C:
        PutTrainerClassName(out);
        break;
    case 0x1D:
        PutTrainerName(out);
        break;
    case 0x1E:
        PutLinkPlayerName(out, GetMultiplayerId());
        break;
    case 0x1F:
        // Codes 0x1F to 0x22 hold a battler number, which GetBattlerMultiplayerId turns into a
        // player index; 0x1E already has its index.
        PutLinkPlayerName(out, GetBattlerMultiplayerId((u16)(ownId ^ 2)));
        break;
    case 0x20:
        PutLinkPlayerName(out, GetBattlerMultiplayerId((u16)(ownId ^ 1)));
        break;
    case 0x21:
        PutLinkPlayerName(out, GetBattlerMultiplayerId((u16)(ownId ^ 3)));
        break;
    case 0x22:
        PutLinkPlayerName(out, GetBattlerMultiplayerId(ScriptingBattler()));
        break;
    case 0x23:
        if (gSaveBlock2Ptr != nullptr)
            PutText(out, gSaveBlock2Ptr->playerName, sizeof(gSaveBlock2Ptr->playerName));
        break;
    case 0x24:
    case 0x25:
    case 0x2E:
    case 0x2F:
        PutTrainerSpeech(out, code);
        break;
    case 0x26:
    {
        // Takes the side from the scripting battler but the member from scriptPartyIdx, so it can
        // name a creature that is not the one in battle.
        u8 battler = ScriptingBattler();
        if (gBattleStruct != nullptr)
            PutPrefixedName(out, battler, gBattleStruct->scriptPartyIdx);
        break;
    }
    case 0x27:
        PutText(out, FlagGet(FLAG_TOBINS_NAME) ? sText_Tobins : sText_Someones, BATTLE_TEXT_CAPACITY);
        break;
    case 0x28:
        PutAllyFoe(out, gBattlerAttacker, sText_AllyCrtrPrefix, sText_FoeCrtrPrefix2);
        break;
    case 0x29:
        PutAllyFoe(out, gBattlerTarget, sText_AllyCrtrPrefix, sText_FoeCrtrPrefix2);
        break;
    case 0x2A:
        PutAllyFoe(out, gBattlerAttacker, sText_AllyCrtrPrefix2, sText_FoeCrtrPrefix3);
        break;
    case 0x2B:
        PutAllyFoe(out, gBattlerTarget, sText_AllyCrtrPrefix2, sText_FoeCrtrPrefix3);
        break;
    case 0x2C:
        PutAllyFoe(out, gBattlerAttacker, sText_AllyCrtrPrefix3, sText_FoeCrtrPrefix4);
        break;
    case 0x2D:
        PutAllyFoe(out, gBattlerTarget, sText_AllyCrtrPrefix3, sText_FoeCrtrPrefix4);
        break;
    case 0x30:
        PutTextBuff(out, gBattleTextBuff3, gStringVar3, FALSE);
        break;
    default:
        break;   // no such code: nothing
    }
}

// Each code is two bytes, the begin mark and the code itself. Inserted text is copied as it is and
// not scanned again, so a begin mark inside it is not expanded. The source is read while dst is
// written, so the two must not overlap; nor should the source lie in a string variable that one of
// its own codes fills. Returns the length with the end mark.
u32 BattleStringExpandPlaceholders(const u8 *src, u8 *dst)
{
    TextOut out = {dst, RoomOf(dst), 0};
    TextReader in = ReadText(src);
    for (u8 c = NextTextByte(in); c != EOS; c = NextTextByte(in))
    {
        if (c != PLACEHOLDER_BEGIN)
        {
            PutByte(out, c);
            continue;
        }
        u8 code = NextTextByte(in);
        // A begin mark right at the end has no code; the text is closed with what was written so
        // far.
        if (code == EOS)
            break;
        PutPlaceholder(out, code);
    }
    return EndText(out);
}

void BattleStringExpandPlaceholdersToDisplayedString(const u8 *src)
{
    BattleStringExpandPlaceholders(src, gDisplayedStringBattle);
}

// --- The used-move grammar ---

// The number of group ends passed before the current move is met (4 at
// most); the walk stops at the table's end.
static u32 MoveUsedGrammarGroup(void)
{
    // Move 0 can never match, because zero entries are taken as group ends first. It therefore
    // counts group ends like a move that is not in the table.
    u16 move = sBattleMsgDataPtr != nullptr ? sBattleMsgDataPtr->currentMove : 0;
    u32 zeros = 0;
    // For a table starting 5, 0, 7, 0, move 5 gives 0 and move 7 gives 1. Stopping at 4 keeps the
    // result inside the five marks of ChooseTypeOfMoveUsedString.
    for (u32 i = 0; i < GRAMMAR_MOVE_USED_TABLE_SIZE && zeros < 4; i++)
    {
        u16 entry = sGrammarMoveUsedTable[i];
        if (entry == 0)
            zeros++;
        else if (entry == move)
            break;
    }
    return zeros;
}

// Groups 0 to 2 take one particle, 3 and 4 the other. It overwrites textBuff from its start, and
// it needs the message's current move to be loaded.
void ChooseMoveUsedParticle(u8 *textBuff)
{
    const u8 *particle = MoveUsedGrammarGroup() <= 2 ? sText_SpaceIs : sText_ApostropheS;
    TextOut out = {textBuff, RoomOf(textBuff), 0};
    PutText(out, particle, BATTLE_TEXT_CAPACITY);
    EndText(out);
}

// Appends its mark to the text already in dst, so the move name must be there and ended before the
// call. The five marks line up with group results 0 to 4.
void ChooseTypeOfMoveUsedString(u8 *dst)
{
    static const u8 *const sMarks[] = {sText_ExclamationMark, sText_ExclamationMark2, sText_ExclamationMark3,
                                       sText_ExclamationMark4, sText_ExclamationMark5};
    u32 room = RoomOf(dst);
    TextOut out = {dst, room, LengthIn(dst, room)};
    PutText(out, sMarks[MoveUsedGrammarGroup()], BATTLE_TEXT_CAPACITY);
    EndText(out);
}

// --- Choosing the message ---

static const u8 *IntroText(u32 flags)
{
    if (flags & BATTLE_TYPE_TRAINER)
    {
        if (!(flags & BATTLE_TYPE_LINK))
            return sText_Trainer1WantsToBattle;
        if (flags & BATTLE_TYPE_MULTI)
            return sText_TwoLinkTrainersWantToBattle;
        if (gTrainerBattleOpponent_A == OPPONENT_UNION_ROOM)
            return sText_Trainer1WantsToBattle;
        return sText_LinkTrainerWantsToBattle;
    }
    if (flags & BATTLE_TYPE_GHOST)
        return (flags & BATTLE_TYPE_LEGENDARY) ? sText_TheGhostAppeared : sText_GhostAppearedCantId;
    if (flags & BATTLE_TYPE_LEGENDARY)
        return sText_WildCrtrAppeared2;
    if (flags & BATTLE_TYPE_DOUBLE)
        return sText_TwoWildCrtrAppeared;
    if (flags & BATTLE_TYPE_OLD_MAN_TUTORIAL)
        return sText_WildCrtrAppearedPause;
    return sText_WildCrtrAppeared;
}

// Speaks for gActiveBattler. A union room opponent shares the ordinary trainer's wording, but only
// in single battles: the double branches choose by the multi and link flags alone.
static const u8 *SendOutText(u32 flags)
{
    if (GetBattlerSide(gActiveBattler) == B_SIDE_PLAYER)
    {
        if (!(flags & BATTLE_TYPE_DOUBLE))
            return sText_GoCrtr;
        return (flags & BATTLE_TYPE_MULTI) ? sText_LinkPartnerSentOutCrtrGoCrtr : sText_GoTwoCrtr;
    }
    if (flags & BATTLE_TYPE_DOUBLE)
    {
        if (flags & BATTLE_TYPE_MULTI)
            return sText_TwoLinkTrainersSentOutCrtr;
        if (flags & BATTLE_TYPE_LINK)
            return sText_LinkTrainerSentOutTwoCrtr;
        return sText_Trainer1SentOutTwoCrtr;
    }
    if (!(flags & BATTLE_TYPE_LINK) || gTrainerBattleOpponent_A == OPPONENT_UNION_ROOM)
        return sText_Trainer1SentOutCrtr;
    return sText_LinkTrainerSentOutCrtr;
}

// On the player's side hpScale picks the wording; in double battles 2 and above fall back to the
// text of 1. The other side is chosen by the opponent id and not by the link flag, so a union room
// opponent gets the ordinary trainer's text.
static const u8 *ReturnText(u32 flags, u8 hpScale)
{
    if (GetBattlerSide(gActiveBattler) == B_SIDE_PLAYER)
    {
        switch (hpScale)
        {
        case 0:
            return sText_CrtrThatsEnough;
        case 1:
            return sText_CrtrComeBack;
        case 2:
            return (flags & BATTLE_TYPE_DOUBLE) ? sText_CrtrComeBack : sText_CrtrOkComeBack;
        default:
            return (flags & BATTLE_TYPE_DOUBLE) ? sText_CrtrComeBack : sText_CrtrGoodComeBack;
        }
    }
    if (gTrainerBattleOpponent_A == OPPONENT_LINK)
        return (flags & BATTLE_TYPE_MULTI) ? sText_LinkTrainer2WithdrewCrtr : sText_LinkTrainer1WithdrewCrtr;
    return sText_Trainer1WithdrewCrtr;
}

// Asks about the scripting battler, which BufferStringBattle has just set from the message, where
// SendOutText and ReturnText ask about gActiveBattler. An hpScale of 0 and any double battle share
// one player text; 3 and above take the last.
static const u8 *SwitchInText(u32 flags, u8 hpScale)
{
    if (GetBattlerSide(ScriptingBattler()) == B_SIDE_PLAYER)
    {
        if (hpScale == 0 || (flags & BATTLE_TYPE_DOUBLE))
            return sText_GoCrtr2;
        if (hpScale == 1)
            return sText_DoItCrtr;
        if (hpScale == 2)
            return sText_GoForItCrtr;
        return sText_YourFoesWeakGetEmCrtr;
    }
    if (!(flags & BATTLE_TYPE_LINK))
        return sText_Trainer1SentOutCrtr2;
    if (flags & BATTLE_TYPE_MULTI)
        return sText_LinkTrainerMultiSentOutCrtr;
    if (gTrainerBattleOpponent_A == OPPONENT_UNION_ROOM)
        return sText_Trainer1SentOutCrtr2;
    return sText_LinkTrainerSentOutCrtr2;
}

#define B_OUTCOME_RAN_BIT 0x80

// The end of a link battle: the outcome in text buffer 1, turned to the
// opponent side's view (won and lost swapped, a draw kept).
static const u8 *BattleEndText(u32 flags)
{
    u8 outcome = gBattleTextBuff1[0];
    bool8 opponentSide = GetBattlerSide(gActiveBattler) == B_SIDE_OPPONENT;
    bool8 unionRoom = gTrainerBattleOpponent_A == OPPONENT_UNION_ROOM;
    if (outcome & B_OUTCOME_RAN_BIT)
    {
        // The run bit is removed before the outcome is compared. Starting from 0x81, the player's
        // side keeps 1, won; the opponent's side flips it to 2, lost, and reads that it got away
        // safely.
        outcome &= ~B_OUTCOME_RAN_BIT;
        if (opponentSide && outcome != B_OUTCOME_DREW)
            outcome ^= 3;
        gBattleTextBuff1[0] = outcome;
        if (outcome == B_OUTCOME_LOST || outcome == B_OUTCOME_DREW)
            return sText_GotAwaySafely;
        if (flags & BATTLE_TYPE_MULTI)
            return sText_TwoWildFled;
        return unionRoom ? sText_Trainer1Fled : sText_WildFled;
    }
    if (opponentSide && outcome != B_OUTCOME_DREW)
    {
        // Exclusive or with 3 swaps won (1) and lost (2); a draw (3) would become 0, hence its
        // exception. The result is stored back, so a second pass over the same buffer would swap
        // it again. BufferStringBattle reloads the buffer from the message on each call, which
        // prevents that.
        outcome ^= 3;
        gBattleTextBuff1[0] = outcome;
    }
    // Other values would index outside the three tables below. Null makes BufferStringBattle show
    // an empty text.
    if (outcome < B_OUTCOME_WON || outcome > B_OUTCOME_DREW)
        return nullptr;
    static const u8 *const sMulti[] = {sText_TwoLinkTrainersDefeated, sText_PlayerLostToTwo,
                                       sText_PlayerBattledToDrawVsTwo};
    static const u8 *const sUnionRoom[] = {sText_PlayerDefeatedLinkTrainerTrainer1, sText_PlayerLostAgainstTrainer1,
                                           sText_PlayerBattledToDrawTrainer1};
    static const u8 *const sLink[] = {sText_PlayerDefeatedLinkTrainer, sText_PlayerLostAgainstLinkTrainer,
                                      sText_PlayerBattledToDrawLinkTrainer};
    if (flags & BATTLE_TYPE_MULTI)
        return sMulti[outcome - 1];
    return unionRoom ? sUnionRoom[outcome - 1] : sLink[outcome - 1];
}

// Loads the message's context over the engine's globals, then chooses and expands its text. The
// loading has to stay first: the choice reads the scripting battler and text buffer 1, and the
// expansion reads nearly everything else set here. Values those globals held before the call are
// lost.
void BufferStringBattle(u16 stringId)
{
    u8 battler = gActiveBattler % MAX_BATTLERS_COUNT;
    // The payload starts 4 bytes into the battler's buffer. It is copied as bytes into a struct,
    // so the buffer's alignment does not matter and later writes to the buffer cannot change this
    // message.
    memcpy(&sBattleMsgData, &gBattleBufferA[battler][4], sizeof(sBattleMsgData));
    sBattleMsgDataPtr = &sBattleMsgData;
    gLastUsedItem = sBattleMsgData.lastItem;
    gLastUsedAbility = sBattleMsgData.lastAbility;
    gBattleScripting.battler = sBattleMsgData.scrActive;
    if (gBattleStruct != nullptr)
    {
        gBattleStruct->scriptPartyIdx = sBattleMsgData.bakScriptPartyIdx;
        gBattleStruct->hpScale = sBattleMsgData.hpScale;
        gBattleStruct->stringMoveType = sBattleMsgData.moveType;
    }
    gPotentialItemEffectBattler = sBattleMsgData.itemEffectBattler;
    memcpy(sBattlerAbilities, sBattleMsgData.abilities, sizeof(sBattlerAbilities));
    memcpy(gBattleTextBuff1, sBattleMsgData.textBuffs[0], TEXT_BUFF_ARRAY_COUNT);
    memcpy(gBattleTextBuff2, sBattleMsgData.textBuffs[1], TEXT_BUFF_ARRAY_COUNT);
    memcpy(gBattleTextBuff3, sBattleMsgData.textBuffs[2], TEXT_BUFF_ARRAY_COUNT);

    u32 flags = gBattleTypeFlags;
    const u8 *text = nullptr;
    switch (stringId)
    {
    case STRINGID_INTROMSG:
        text = IntroText(flags);
        break;
    case STRINGID_INTROSENDOUT:
        text = SendOutText(flags);
        break;
    case STRINGID_RETURNMON:
        text = ReturnText(flags, sBattleMsgData.hpScale);
        break;
    case STRINGID_SWITCHINMON:
        text = SwitchInText(flags, sBattleMsgData.hpScale);
        break;
    case STRINGID_USEDMOVE:
    {
        // Buffers 1 and 2 from the message are replaced here: buffer 1 gets the particle, buffer 2
        // the move's name with its mark. The name has to be ended before the mark is chosen, since
        // the mark is placed by looking for the end of the text.
        ChooseMoveUsedParticle(gBattleTextBuff1);
        TextOut out = {gBattleTextBuff2, TEXT_BUFF_ARRAY_COUNT, 0};
        PutMoveName(out, sBattleMsgData.currentMove);
        EndText(out);
        ChooseTypeOfMoveUsedString(gBattleTextBuff2);
        text = sText_AttackerUsedX;
        break;
    }
    case STRINGID_BATTLEEND:
        text = BattleEndText(flags);
        break;
    default:
        // The ids handled above are composed by rule; any other is looked up directly, and one
        // outside the table leaves text null.
        if (stringId >= BATTLESTRINGS_TABLE_START && stringId <= BATTLESTRINGS_LAST)
            text = ScriptTextAt(gBattleStringsTable[stringId - BATTLESTRINGS_TABLE_START]);
        break;
    }
    if (text == nullptr)
    {
        // Empties the displayed string so that the previous message does not appear again.
        gDisplayedStringBattle[0] = EOS;
        return;
    }
    BattleStringExpandPlaceholders(text, gDisplayedStringBattle);
}

// --- Battle windows ---

static const BattleWindowText sTextOnWindowsInfo_Normal[B_WIN_COUNT] = {
    {0xFF, 2, 2, 2, 0, 2, 1, 1, 15, 6},       // 0: the message box
    {0xFF, 2, 2, 2, 0, 2, 0, 1, 15, 6},       // 1
    {0xEE, 1, 0, 2, 0, 2, 0, 13, 14, 15},     // 2
    {0xEE, 0, 0, 1, 0, 0, 0, 13, 14, 15},     // 3-6: the moves
    {0xEE, 0, 0, 1, 0, 0, 0, 13, 14, 15},
    {0xEE, 0, 0, 1, 0, 0, 0, 13, 14, 15},
    {0xEE, 0, 0, 1, 0, 0, 0, 13, 14, 15},
    {0xEE, 0, 0, 2, 0, 0, 0, 12, 14, 11},     // 7
    {0xEE, 0, 0, 2, 0, 0, 0, 13, 14, 15},     // 8
    {0xEE, 1, 10, 2, 0, 2, 0, 12, 14, 11},    // 9
    {0xEE, 1, 0, 2, 0, 2, 0, 13, 14, 15},     // 10, 11
    {0xEE, 1, 0, 2, 0, 2, 0, 13, 14, 15},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},           // 12: game data
    {0, 0, 32, 0, 0, 0, 0, 1, 0, 2},          // 13: fill and font from game data
    {0xEE, 2, 0, 2, 1, 2, 0, 13, 14, 15},     // 14: yes/no
    {0xEE, 2, 0, 2, 0, 0, 0, 13, 14, 15},     // 15-20: centred in 48 pixels
    {0xEE, 2, 0, 2, 0, 0, 0, 13, 14, 15},
    {0xEE, 2, 0, 2, 0, 0, 0, 13, 14, 15},
    {0xEE, 2, 0, 2, 0, 0, 0, 13, 14, 15},
    {0xEE, 2, 0, 2, 0, 0, 0, 13, 14, 15},
    {0xEE, 2, 0, 2, 0, 0, 0, 13, 14, 15},
    {0, 2, 0, 2, 0, 0, 0, 1, 0, 6},           // 21-23: centred in 64 pixels
    {0, 2, 0, 2, 0, 0, 0, 1, 0, 6},
    {0, 2, 0, 2, 0, 0, 0, 1, 0, 6},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},           // 24: game data
};

// When set, it is called just before each battle printer is added. The template it gets is a local
// of BattlePutTextOnWindow, so the pointer holds only during the call.
void (*gBattleTextPrinterObserver)(const TextPrinterTemplate *printer, u8 speed);

#define B_WIN_PACK_12 12
#define B_WIN_PACK_13 13
#define B_WIN_PACK_24 24
// The low six bits are the window and the bits above carry options such as B_WIN_NPC_FONT. For
// example, 0x98 leaves window 0x18, which is 24.
#define BATTLE_WINDOW_ID_MASK 0x3F

// Returns a copy, so a caller may change it freely. A window past the table gets a style of zeros.
// Windows 12 and 24 take their whole style from game data, while 13 keeps its built-in position
// and colours and takes over only two fields.
BattleWindowText GetBattleWindowText(u8 windowId)
{
    if (windowId >= B_WIN_COUNT)
        return BattleWindowText{};
    BattleWindowText style = sTextOnWindowsInfo_Normal[windowId];
    if (windowId == B_WIN_PACK_12)
        style = sTextOnWindowsInfo_Pack[0];
    else if (windowId == B_WIN_PACK_24)
        style = sTextOnWindowsInfo_Pack[2];
    else if (windowId == B_WIN_PACK_13)
    {
        style.fillValue = sTextOnWindowsInfo_Pack[1].fillValue;
        style.fontId = sTextOnWindowsInfo_Pack[1].fontId;
    }
    return style;
}

#define B_WIN_CENTRED_48_FIRST 15
#define B_WIN_CENTRED_48_LAST 20
#define B_WIN_CENTRED_64_FIRST 21
#define B_WIN_CENTRED_64_LAST 23

// A text 30 pixels wide in 48 starts at 9. A text wider than the space would start below zero, and
// is placed at 0 instead.
static u8 CentredX(u8 font, const u8 *text, u8 letterSpacing, s32 width)
{
    s32 x = (width - GetStringWidth(font, text, letterSpacing)) / 2;
    return x > 0 ? (u8)x : 0;
}

void BattlePutTextOnWindow(const u8 *text, u8 windowId)
{
    u8 window = windowId & BATTLE_WINDOW_ID_MASK;
    if (window >= B_WIN_COUNT)
        return;
    BattleWindowText style = GetBattleWindowText(window);
    // With this option the old pixels stay under the new text, and the tilemap and the copy to
    // video memory at the end are skipped too.
    bool keep = (windowId & B_WIN_NO_CLEAR_AND_COPY) != 0;
    if (!keep)
        FillWindowPixelBuffer(window, style.fillValue);

    u8 font = style.fontId;
    // The speaker's text colour chooses the font; a colour past the table keeps the style's font.
    // This has to be settled before centring, because the text's width depends on the font.
    if (windowId & B_WIN_NPC_FONT)
    {
        u8 color = ContextNpcGetTextColor();
        if (color < NPC_TEXT_COLORS_COUNT)
            font = sNpcTextColorToFont[color];
    }

    u8 x = style.x;
    if (window >= B_WIN_CENTRED_48_FIRST && window <= B_WIN_CENTRED_48_LAST)
        x = CentredX(font, text, style.letterSpacing, 48);
    else if (window >= B_WIN_CENTRED_64_FIRST && window <= B_WIN_CENTRED_64_LAST)
        x = CentredX(font, text, style.letterSpacing, 64);

    bool link = (gBattleTypeFlags & BATTLE_TYPE_LINK) != 0;
    u8 speed;
    // The printer flags are global, so each path sets all three and no value from an earlier
    // window carries over. Window 24 differs from the message box in its down arrow, and it
    // scrolls by itself only in link battles.
    if (window == B_WIN_PACK_24)
    {
        gTextFlags.useAlternateDownArrow = FALSE;
        gTextFlags.autoScroll = link;
        speed = link ? 1 : GetTextSpeedSetting();
        gTextFlags.canABSpeedUpPrint = TRUE;
    }
    else
    {
        gTextFlags.useAlternateDownArrow = TRUE;
        gTextFlags.autoScroll = link || (gBattleTypeFlags & BATTLE_TYPE_CRITTERDUDE) != 0;
        if (window == B_WIN_MSG)
        {
            // In link battles the message box runs at speed 1 and scrolls by itself, independent
            // of the player's own text speed. Windows other than the message box and 24 use the
            // speed in their style.
            speed = link ? 1 : GetTextSpeedSetting();
            gTextFlags.canABSpeedUpPrint = TRUE;
        }
        else
        {
            speed = style.speed;
            gTextFlags.canABSpeedUpPrint = FALSE;
        }
    }

    TextPrinterTemplate printer = {};
    printer.currentChar = text;
    printer.windowId = window;
    printer.fontId = font;
    printer.x = printer.currentX = x;
    printer.y = printer.currentY = style.y;
    printer.letterSpacing = style.letterSpacing;
    printer.lineSpacing = style.lineSpacing;
    printer.fgColor = style.fgColor;
    printer.bgColor = style.bgColor;
    printer.shadowColor = style.shadowColor;
    if (gBattleTextPrinterObserver != nullptr)
        gBattleTextPrinterObserver(&printer, speed);
    AddTextPrinter(&printer, speed, nullptr);
    if (!keep)
    {
        PutWindowTilemap(window);
        CopyWindowToVram(window, COPYWIN_FULL);
    }
}

bool8 BattleStringShouldBeColored(u16 stringId)
{
    // The ids are bare numbers, so renumbering the battle strings means updating this list as
    // well.
    return stringId == 12 || stringId == 375 || stringId == 376 || stringId == 383;
}

// --- PP colours ---

u8 GetCurrentPpToMaxPpState(u8 currentPp, u8 maxPp)
{
    // Tested first, so a full move is 3 however small its maximum: 1 of 1 gives 3, and so does 0
    // of 0.
    if (currentPp == maxPp)
        return 3;
    // Small maximums go by fixed counts instead of fractions. Up to 2, one left gives 1 and none
    // gives 2. Up to 7, two left give 0, one gives 1 and none gives 2.
    if (maxPp <= 2)
        return currentPp > 1 ? 3 : (u8)(2 - currentPp);
    if (maxPp <= 7)
        return currentPp > 2 ? 3 : (u8)(2 - currentPp);
    if (currentPp == 0)
        return 2;
    // The divisions round down: for a maximum of 15 the limits are 3 and 7. The quarter has to be
    // tested before the half, which would catch those values too.
    if (currentPp <= maxPp / 4)
        return 1;
    if (currentPp <= maxPp / 2)
        return 0;
    return 3;
}

#define PP_COLOR_FG 92
#define PP_COLOR_SHADOW 91

// Recolours the PP numbers for the move under the active battler's cursor. It reads the move data
// from that battler's controller buffer, so it has to be called while the buffer still holds the
// move selection data.
void SetPpNumbersPaletteInMoveSelection(void)
{
    u8 battler = gActiveBattler % MAX_BATTLERS_COUNT;
    ChooseMoveStruct moveInfo;
    memcpy(&moveInfo, &gBattleBufferA[battler][4], sizeof(moveInfo));
    u8 cursor = gMoveSelectionCursor[battler] % MAX_CRITTER_MOVES;
    u8 state = GetCurrentPpToMaxPpState(moveInfo.currentPp[cursor], moveInfo.maxPp[cursor]);
    // Each state owns two neighbouring colours, text then shadow; state 3 uses entries 6 and 7,
    // the last of the eight.
    gPlttBufferUnfaded[PP_COLOR_FG] = gPPTextPalette[state * 2];
    gPlttBufferUnfaded[PP_COLOR_SHADOW] = gPPTextPalette[state * 2 + 1];
    // Both palette buffers get the same colours, so they agree on these two entries.
    gPlttBufferFaded[PP_COLOR_FG] = gPlttBufferUnfaded[PP_COLOR_FG];
    gPlttBufferFaded[PP_COLOR_SHADOW] = gPlttBufferUnfaded[PP_COLOR_SHADOW];
}
