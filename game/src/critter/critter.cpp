// The creature record: block order, cipher and checksum of the protected
// area, field access by id with the bad-egg rule, creation and handing a new
// creature to the player.
#include "critter/critter.h"

#include <cstring>

#include "battle/battle.h"
#include "constants/battle.h"
#include "constants/characters.h"
#include "constants/flags.h"
#include "constants/vars.h"
#include "gfx/string_util.h"
#include "pc_bytes.h"
#include "party/critter_storage.h"
#include "system/edition.h"
#include "script/event_data.h"
#include "overworld/overworld.h"
#include "system/random.h"
#include "system/save.h"
#include "system/util.h"

// Stores creatures as a clear header, four ciphered and checksummed blocks, and a party tail, and
// reaches them through field ids. Getters and setters look an id up in a constant table; for a
// protected field they decipher the record in place, verify it, read or write, and cipher it
// again. A failed checksum turns the record into a bad egg whose protected fields no longer accept
// writes. Creation goes through the same setters, with personality and OT id first because they
// give the cipher key and block order. Finished creatures go to the first empty party slot, else
// to a storage box.
#define SHORT_NAME_LENGTH 6   // characters of a nickname in the short-name language

// Battles whose opponent gets no wild held item.
#define BATTLE_TYPE_NO_WILD_ITEM (BATTLE_TYPE_TRAINER | BATTLE_TYPE_LEGENDARY | BATTLE_TYPE_CRITTERDUDE)

// CreateBoxCritter writes this to the language field of a new record. It is an object and not a
// macro because the setter needs an address to read from.
const u8 gGameLanguage = 2;

// Kept filled from the front: CountParty stops at the first slot without a species, so creatures
// behind a gap are not counted.
Critter gPlayerParty[PARTY_SIZE];
// A cached count. ZeroPlayerPartyCritters does not reset it, so code that empties or rearranges
// the party has to recount.
u8 gPlayerPartyCount;
// Slot 0 also serves as the place where event creatures are created and where wild held items are
// assigned.
Critter gEnemyParty[PARTY_SIZE];
u8 gEnemyPartyCount;

PC_ASSET_DATA(u8, gText_BadEgg, CRITTER_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_EggNickname, CRITTER_TEXT_CAPACITY);

// For personality mod 24, the block number held at each of the four
// positions: the permutations of 0-3 in lexicographic order.
static const u8 sBlockOrders[24][4] = {
    {0, 1, 2, 3},
    {0, 1, 3, 2},
    {0, 2, 1, 3},
    {0, 2, 3, 1},
    {0, 3, 1, 2},
    {0, 3, 2, 1},
    {1, 0, 2, 3},
    {1, 0, 3, 2},
    {1, 2, 0, 3},
    {1, 2, 3, 0},
    {1, 3, 0, 2},
    {1, 3, 2, 0},
    {2, 0, 1, 3},
    {2, 0, 3, 1},
    {2, 1, 0, 3},
    {2, 1, 3, 0},
    {2, 3, 0, 1},
    {2, 3, 1, 0},
    {3, 0, 1, 2},
    {3, 0, 2, 1},
    {3, 1, 0, 2},
    {3, 1, 2, 0},
    {3, 2, 0, 1},
    {3, 2, 1, 0},
};

u8 GetGameVersion(void)
{
    // The met-game field that receives this value has four bits, so the setter keeps its low four
    // bits only.
    return gEdition.gameVersion;
}

// --- The record ---

static void ApplyCipher(BoxCritter *boxCritter)
{
    // XOR with the same key undoes itself, which is why ciphering and deciphering share this
    // function. With key 0x12340000, the word 5 becomes 0x12340005, and a second pass gives 5
    // again. The key comes from the header, so neither half of it may change between the two
    // passes.
    u32 key = boxCritter->personality ^ boxCritter->otId;
    for (u32 &word : boxCritter->secure.raw)
        word ^= key;
}

// Has to pair with one DecryptBoxCritter call. Nothing in the record tells which state it is in,
// and a second call in a row would decipher it again.
void EncryptBoxCritter(BoxCritter *boxCritter)
{
    ApplyCipher(boxCritter);
}

void DecryptBoxCritter(BoxCritter *boxCritter)
{
    ApplyCipher(boxCritter);
}

// Finds where a block type lies for this personality. For personality 31 the row is 31 % 24 = 7,
// which is {1, 0, 3, 2}, so block type 2 is at position 3. Only the address is worked out, so the
// area may be ciphered or not. Types 0 to 3 are in each row; a larger type gives null.
CritterSubstruct *GetSubstruct(BoxCritter *boxCritter, u32 personality, u8 substructType)
{
    if (substructType > 3)
        return nullptr;
    const u8 *order = sBlockOrders[personality % 24];
    for (int position = 0; position < 4; position++)
        if (order[position] == substructType)
            return &boxCritter->secure.substructs[position];
    return nullptr;
}

// Adds the protected area as 16-bit halves and lets the sum wrap, so 0xFFFF + 2 gives 1. The area
// must be deciphered when this runs. As a plain sum it does not depend on the order of the blocks.
u16 CalculateBoxCritterChecksum(BoxCritter *boxCritter)
{
    u16 checksum = 0;
    for (const CritterSubstruct &block : boxCritter->secure.substructs)
        for (u16 half : block.raw)
            checksum += half;
    return checksum;
}

void ZeroBoxCritterData(BoxCritter *boxCritter)
{
    memset(boxCritter, 0, sizeof(*boxCritter));
}

// The mail mark is written after the clear, which would wipe it if the order were reversed.
void ZeroCritterData(Critter *critter)
{
    memset(critter, 0, sizeof(*critter));
    critter->mail = CRITTER_MAIL_NONE;
}

void ZeroPlayerPartyCritters(void)
{
    for (Critter &critter : gPlayerParty)
        ZeroCritterData(&critter);
}

void ZeroEnemyPartyCritters(void)
{
    for (Critter &critter : gEnemyParty)
        ZeroCritterData(&critter);
}

// A raw copy works on a ciphered record because the key travels with it in the header. The caller
// picks the extent: a whole Critter for a party slot, or only the BoxCritter part for storage. The
// two areas must not overlap.
void CopyCritter(void *dest, const void *src, size_t size)
{
    memcpy(dest, src, size);
}

// The stored record has no party tail, so the tail is rebuilt here. Status, HP and maximum HP are
// cleared before the stats are calculated, so that nothing of the creature that held this slot
// before carries over.
void BoxCritterToCritter(const BoxCritter *src, Critter *dest)
{
    dest->box = *src;
    dest->status = 0;
    dest->hp = 0;
    dest->maxHP = 0;
    dest->mail = CRITTER_MAIL_NONE;
    CalculateCritterStats(dest);
}

// Counts up to the first empty slot: with slots 0, 1 and 3 filled, the result is 2. Eggs and bad
// eggs count, since both report a species other than none.
static u8 CountParty(Critter *party)
{
    u8 count = 0;
    while (count < PARTY_SIZE && GetCritterData3(&party[count], CRITTER_FIELD_SPECIES, nullptr) != SPECIES_NONE)
        count++;
    return count;
}

// Refreshes the cached count as well as returning it, so it doubles as the way to bring
// gPlayerPartyCount back in step with the slots.
u8 CalculatePlayerPartyCount(void)
{
    gPlayerPartyCount = CountParty(gPlayerParty);
    return gPlayerPartyCount;
}

u8 CalculateEnemyPartyCount(void)
{
    gEnemyPartyCount = CountParty(gEnemyParty);
    return gEnemyPartyCount;
}

// --- Field access ---

// The four blocks of a deciphered record.
struct CritterBlocks
{
    // These point into the record itself, not at copies. What they show is readable only between
    // OpenRecord and the EncryptBoxCritter call that follows, and they go stale if the record is
    // moved or its personality changes.
    CritterSubstruct0 *growth;
    CritterSubstruct1 *attacks;
    CritterSubstruct2 *condition;
    CritterSubstruct3 *misc;
};

// Deciphers the record and checks it. A checksum mismatch marks it a bad
// egg for good (the stored checksum is left as it was). True when it matched.
static bool OpenRecord(BoxCritter *boxCritter, CritterBlocks *blocks)
{
    // The block addresses depend on the personality alone, which lies in the clear header, so they
    // can be taken before deciphering. GetSubstruct cannot return null here, because each row of
    // the order table holds all of 0 to 3.
    u32 personality = boxCritter->personality;
    blocks->growth = &GetSubstruct(boxCritter, personality, 0)->type0;
    blocks->attacks = &GetSubstruct(boxCritter, personality, 1)->type1;
    blocks->condition = &GetSubstruct(boxCritter, personality, 2)->type2;
    blocks->misc = &GetSubstruct(boxCritter, personality, 3)->type3;
    // From here the record is in the clear on both return paths, so the caller has to cipher it
    // again whatever the result.
    DecryptBoxCritter(boxCritter);
    if (CalculateBoxCritterChecksum(boxCritter) == boxCritter->checksum)
        return true;
    // Getters come through here too, so a mere read can mark a damaged record. That is why they
    // take a record they may modify.
    boxCritter->isBadEgg = TRUE;
    boxCritter->isEgg = TRUE;
    blocks->misc->isEgg = TRUE;
    return false;
}

// The setter's values arrive as unaligned little-endian bytes.
static u8 ReadU8(const void *data)
{
    return *(const u8 *)data;
}

static u16 ReadU16(const void *data)
{
    return PcLe16(data);
}

static u32 ReadU32(const void *data)
{
    return PcLe32(data);
}

// Copies game text up to its 0xFF or `limit` characters, then 0xFF; the
// number of characters copied.
static u32 CopyText(u8 *dest, const u8 *src, u32 limit)
{
    // The destination needs limit + 1 bytes. A five-character name with limit 10 puts the
    // terminator at index 5 and returns 5; a source with no terminator in its first 10 characters
    // is cut there, with the terminator at index 10.
    u32 n = 0;
    while (n < limit && src[n] != EOS)
    {
        dest[n] = src[n];
        n++;
    }
    dest[n] = EOS;
    return n;
}

static u32 GetNickname(const BoxCritter *boxCritter, u8 *data)
{
    // Tested before the egg flag, because OpenRecord sets both flags on a bad egg and the egg text
    // would otherwise win.
    if (boxCritter->isBadEgg)
        return CopyText(data, gText_BadEgg, CRITTER_NAME_LENGTH);
    // The egg text may fill CRITTER_TEXT_CAPACITY bytes with its terminator, so a buffer sized for
    // a plain nickname can be too small for this getter.
    if (boxCritter->isEgg)
        return CopyText(data, gText_EggNickname, CRITTER_TEXT_CAPACITY - 1);
    // A short-language name is wrapped in two control codes that switch the character set on and
    // off. Six characters make 2 + 6 + 2 = 10 bytes, plus the terminator, and the returned length
    // leaves the terminator out.
    if (boxCritter->language == CRITTER_LANGUAGE_SHORT_NAME)
    {
        u32 n = 0;
        data[n++] = EXT_CTRL_CODE_BEGIN;
        data[n++] = TEXTCODE_JAPANESE_ON;
        for (u32 i = 0; i < SHORT_NAME_LENGTH && boxCritter->nickname[i] != EOS; i++)
            data[n++] = boxCritter->nickname[i];
        data[n++] = EXT_CTRL_CODE_BEGIN;
        data[n++] = TEXTCODE_JAPANESE_OFF;
        data[n] = EOS;
        return n;
    }
    // The whole field is copied and its full length returned even when the text ends earlier at a
    // terminator of its own, so the return value is not the visible length.
    memcpy(data, boxCritter->nickname, CRITTER_NAME_LENGTH);
    data[CRITTER_NAME_LENGTH] = EOS;
    return CRITTER_NAME_LENGTH;
}

// The part of the record that holds a field.
enum
{
    FIELD_PLACE_NONE,     // no storage of its own: a text, a derived view or no field
    FIELD_PLACE_HEADER,   // the clear header of BoxCritter
    FIELD_PLACE_GROWTH,   // the four protected blocks, wherever the order puts them
    FIELD_PLACE_ATTACKS,
    FIELD_PLACE_CONDITION,
    FIELD_PLACE_MISC,
    FIELD_PLACE_PARTY,   // Critter: the party tail behind the stored record
};

// A plain field is `bits` bits from bit `shift` of the little-endian unit of
// `size` bytes at `offset` in its place. A setter's value is the low bytes of
// `data` that hold `bits` bits (one byte for the bit fields), masked to them.
struct CritterFieldInfo
{
    // Must equal the index of the entry, because FieldInfo indexes the table by id.
    // FieldTableIsSound checks it.
    u8 field;
    u8 place;
    // Counted from the start of the place. For party fields that is the start of the whole
    // Critter, not of its tail.
    u8 offset;
    u8 size;
    u8 shift;
    u8 bits;
};

// The table ends at this id. A field id added after it needs this size raised and a table entry in
// the matching position.
#define CRITTER_FIELD_TABLE_SIZE (CRITTER_FIELD_RAW_SP_DEFENSE + 1)

// The units that hold bit fields.
#define HEADER_FLAGS_BYTE (offsetof(BoxCritter, language) + 1)   // bad egg, has species, egg
// Bits 0-6 hold the level, 7-10 the game, 11-14 the ball and 15 the gender. Level 5, game 4 and
// ball 4 give 5 + (4 << 7) + (4 << 11) = 0x2205.
#define MISC_MET_WORD 2                                          // met level, game, ball and trainer gender
#define MISC_IV_WORD 4                                           // individual values, egg, ability
#define MISC_RIBBON_WORD 8                                       // ribbons and the fateful-encounter bit

// Such an id needs a case of its own in the getters or setters. Without one, a protected read
// gives 0 and a write does nothing, because BlockOf finds no block for it.
#define NO_PLACE(id)                     \
    {                                    \
        id, FIELD_PLACE_NONE, 0, 0, 0, 0 \
    }
// Offset and width come from the struct, so a member that moves or changes size takes its entry
// along.
#define MEMBER(id, place, type, member)                                                      \
    {                                                                                        \
        id, place, offsetof(type, member), sizeof(type::member), 0, 8 * sizeof(type::member) \
    }
#define ELEMENT(id, place, type, member, i)                                                            \
    {                                                                                                  \
        id, place, offsetof(type, member) + (i) * sizeof(type::member[0]), sizeof(type::member[0]), 0, \
            8 * sizeof(type::member[0])                                                                \
    }
// offsetof cannot be applied to a bit field, so unit, shift and width are given by hand. They have
// to agree with the struct's bit fields, because functions such as OpenRecord and RibbonCount
// reach the same bits through the members.
#define BITS(id, place, offset, size, shift, bits) \
    {                                              \
        id, place, offset, size, shift, bits       \
    }

// Entries stand in id order, and callers count on runs of ids: the moves, the effort values and
// the individual values are reached as first id plus index. Some entries overlap on purpose.
// CRITTER_FIELD_IVS covers the six individual values as one 30-bit number, and the RAW ids name
// the same members as the five battle stats.
static constexpr CritterFieldInfo sCritterFields[CRITTER_FIELD_TABLE_SIZE] = {
    MEMBER(CRITTER_FIELD_PERSONALITY, FIELD_PLACE_HEADER, BoxCritter, personality),
    MEMBER(CRITTER_FIELD_OT_ID, FIELD_PLACE_HEADER, BoxCritter, otId),
    NO_PLACE(CRITTER_FIELD_NICKNAME),
    MEMBER(CRITTER_FIELD_LANGUAGE, FIELD_PLACE_HEADER, BoxCritter, language),
    BITS(CRITTER_FIELD_IS_BAD_EGG, FIELD_PLACE_HEADER, HEADER_FLAGS_BYTE, 1, 0, 1),
    BITS(CRITTER_FIELD_HAS_SPECIES, FIELD_PLACE_HEADER, HEADER_FLAGS_BYTE, 1, 1, 1),
    BITS(CRITTER_FIELD_HEADER_IS_EGG, FIELD_PLACE_HEADER, HEADER_FLAGS_BYTE, 1, 2, 1),
    NO_PLACE(CRITTER_FIELD_OT_NAME),
    MEMBER(CRITTER_FIELD_MARKINGS, FIELD_PLACE_HEADER, BoxCritter, markings),
    MEMBER(CRITTER_FIELD_CHECKSUM, FIELD_PLACE_HEADER, BoxCritter, checksum),
    MEMBER(CRITTER_FIELD_UNKNOWN, FIELD_PLACE_HEADER, BoxCritter, unknown),
    MEMBER(CRITTER_FIELD_SPECIES, FIELD_PLACE_GROWTH, CritterSubstruct0, species),
    MEMBER(CRITTER_FIELD_HELD_ITEM, FIELD_PLACE_GROWTH, CritterSubstruct0, heldItem),
    ELEMENT(CRITTER_FIELD_MOVE1, FIELD_PLACE_ATTACKS, CritterSubstruct1, moves, 0),
    ELEMENT(CRITTER_FIELD_MOVE2, FIELD_PLACE_ATTACKS, CritterSubstruct1, moves, 1),
    ELEMENT(CRITTER_FIELD_MOVE3, FIELD_PLACE_ATTACKS, CritterSubstruct1, moves, 2),
    ELEMENT(CRITTER_FIELD_MOVE4, FIELD_PLACE_ATTACKS, CritterSubstruct1, moves, 3),
    ELEMENT(CRITTER_FIELD_PP1, FIELD_PLACE_ATTACKS, CritterSubstruct1, pp, 0),
    ELEMENT(CRITTER_FIELD_PP2, FIELD_PLACE_ATTACKS, CritterSubstruct1, pp, 1),
    ELEMENT(CRITTER_FIELD_PP3, FIELD_PLACE_ATTACKS, CritterSubstruct1, pp, 2),
    ELEMENT(CRITTER_FIELD_PP4, FIELD_PLACE_ATTACKS, CritterSubstruct1, pp, 3),
    MEMBER(CRITTER_FIELD_PP_BONUSES, FIELD_PLACE_GROWTH, CritterSubstruct0, ppBonuses),
    MEMBER(CRITTER_FIELD_COOL, FIELD_PLACE_CONDITION, CritterSubstruct2, cool),
    MEMBER(CRITTER_FIELD_BEAUTY, FIELD_PLACE_CONDITION, CritterSubstruct2, beauty),
    MEMBER(CRITTER_FIELD_CUTE, FIELD_PLACE_CONDITION, CritterSubstruct2, cute),
    MEMBER(CRITTER_FIELD_EXPERIENCE, FIELD_PLACE_GROWTH, CritterSubstruct0, experience),
    MEMBER(CRITTER_FIELD_HP_EV, FIELD_PLACE_CONDITION, CritterSubstruct2, hpEV),
    MEMBER(CRITTER_FIELD_ATTACK_EV, FIELD_PLACE_CONDITION, CritterSubstruct2, attackEV),
    MEMBER(CRITTER_FIELD_DEFENSE_EV, FIELD_PLACE_CONDITION, CritterSubstruct2, defenseEV),
    MEMBER(CRITTER_FIELD_SPEED_EV, FIELD_PLACE_CONDITION, CritterSubstruct2, speedEV),
    MEMBER(CRITTER_FIELD_SP_ATTACK_EV, FIELD_PLACE_CONDITION, CritterSubstruct2, spAttackEV),
    MEMBER(CRITTER_FIELD_SP_DEFENSE_EV, FIELD_PLACE_CONDITION, CritterSubstruct2, spDefenseEV),
    MEMBER(CRITTER_FIELD_FRIENDSHIP, FIELD_PLACE_GROWTH, CritterSubstruct0, friendship),
    MEMBER(CRITTER_FIELD_SMART, FIELD_PLACE_CONDITION, CritterSubstruct2, smart),
    MEMBER(CRITTER_FIELD_CRITTERPOX, FIELD_PLACE_MISC, CritterSubstruct3, critterpox),
    MEMBER(CRITTER_FIELD_MET_LOCATION, FIELD_PLACE_MISC, CritterSubstruct3, metLocation),
    BITS(CRITTER_FIELD_MET_LEVEL, FIELD_PLACE_MISC, MISC_MET_WORD, 2, 0, 7),
    BITS(CRITTER_FIELD_MET_GAME, FIELD_PLACE_MISC, MISC_MET_WORD, 2, 7, 4),
    BITS(CRITTER_FIELD_CRITTERBALL, FIELD_PLACE_MISC, MISC_MET_WORD, 2, 11, 4),
    BITS(CRITTER_FIELD_HP_IV, FIELD_PLACE_MISC, MISC_IV_WORD, 4, 0, 5),
    BITS(CRITTER_FIELD_ATTACK_IV, FIELD_PLACE_MISC, MISC_IV_WORD, 4, 5, 5),
    BITS(CRITTER_FIELD_DEFENSE_IV, FIELD_PLACE_MISC, MISC_IV_WORD, 4, 10, 5),
    BITS(CRITTER_FIELD_SPEED_IV, FIELD_PLACE_MISC, MISC_IV_WORD, 4, 15, 5),
    BITS(CRITTER_FIELD_SP_ATTACK_IV, FIELD_PLACE_MISC, MISC_IV_WORD, 4, 20, 5),
    BITS(CRITTER_FIELD_SP_DEFENSE_IV, FIELD_PLACE_MISC, MISC_IV_WORD, 4, 25, 5),
    BITS(CRITTER_FIELD_IS_EGG, FIELD_PLACE_MISC, MISC_IV_WORD, 4, 30, 1),
    BITS(CRITTER_FIELD_ABILITY_NUM, FIELD_PLACE_MISC, MISC_IV_WORD, 4, 31, 1),
    MEMBER(CRITTER_FIELD_TOUGH, FIELD_PLACE_CONDITION, CritterSubstruct2, tough),
    MEMBER(CRITTER_FIELD_SHEEN, FIELD_PLACE_CONDITION, CritterSubstruct2, sheen),
    BITS(CRITTER_FIELD_OT_GENDER, FIELD_PLACE_MISC, MISC_MET_WORD, 2, 15, 1),
    BITS(CRITTER_FIELD_COOL_RIBBON, FIELD_PLACE_MISC, MISC_RIBBON_WORD, 4, 0, 3),
    BITS(CRITTER_FIELD_BEAUTY_RIBBON, FIELD_PLACE_MISC, MISC_RIBBON_WORD, 4, 3, 3),
    BITS(CRITTER_FIELD_CUTE_RIBBON, FIELD_PLACE_MISC, MISC_RIBBON_WORD, 4, 6, 3),
    BITS(CRITTER_FIELD_SMART_RIBBON, FIELD_PLACE_MISC, MISC_RIBBON_WORD, 4, 9, 3),
    BITS(CRITTER_FIELD_TOUGH_RIBBON, FIELD_PLACE_MISC, MISC_RIBBON_WORD, 4, 12, 3),
    MEMBER(CRITTER_FIELD_STATUS, FIELD_PLACE_PARTY, Critter, status),
    MEMBER(CRITTER_FIELD_LEVEL, FIELD_PLACE_PARTY, Critter, level),
    MEMBER(CRITTER_FIELD_HP, FIELD_PLACE_PARTY, Critter, hp),
    MEMBER(CRITTER_FIELD_MAX_HP, FIELD_PLACE_PARTY, Critter, maxHP),
    MEMBER(CRITTER_FIELD_ATTACK, FIELD_PLACE_PARTY, Critter, attack),
    MEMBER(CRITTER_FIELD_DEFENSE, FIELD_PLACE_PARTY, Critter, defense),
    MEMBER(CRITTER_FIELD_SPEED, FIELD_PLACE_PARTY, Critter, speed),
    MEMBER(CRITTER_FIELD_SP_ATTACK, FIELD_PLACE_PARTY, Critter, spAttack),
    MEMBER(CRITTER_FIELD_SP_DEFENSE, FIELD_PLACE_PARTY, Critter, spDefense),
    MEMBER(CRITTER_FIELD_MAIL, FIELD_PLACE_PARTY, Critter, mail),
    NO_PLACE(CRITTER_FIELD_SPECIES_OR_EGG),
    BITS(CRITTER_FIELD_IVS, FIELD_PLACE_MISC, MISC_IV_WORD, 4, 0, 30),
    BITS(CRITTER_FIELD_CHAMPION_RIBBON, FIELD_PLACE_MISC, MISC_RIBBON_WORD, 4, 15, 1),
    BITS(CRITTER_FIELD_WINNING_RIBBON, FIELD_PLACE_MISC, MISC_RIBBON_WORD, 4, 16, 1),
    BITS(CRITTER_FIELD_VICTORY_RIBBON, FIELD_PLACE_MISC, MISC_RIBBON_WORD, 4, 17, 1),
    BITS(CRITTER_FIELD_ARTIST_RIBBON, FIELD_PLACE_MISC, MISC_RIBBON_WORD, 4, 18, 1),
    BITS(CRITTER_FIELD_EFFORT_RIBBON, FIELD_PLACE_MISC, MISC_RIBBON_WORD, 4, 19, 1),
    BITS(CRITTER_FIELD_MARINE_RIBBON, FIELD_PLACE_MISC, MISC_RIBBON_WORD, 4, 20, 1),
    BITS(CRITTER_FIELD_LAND_RIBBON, FIELD_PLACE_MISC, MISC_RIBBON_WORD, 4, 21, 1),
    BITS(CRITTER_FIELD_SKY_RIBBON, FIELD_PLACE_MISC, MISC_RIBBON_WORD, 4, 22, 1),
    BITS(CRITTER_FIELD_COUNTRY_RIBBON, FIELD_PLACE_MISC, MISC_RIBBON_WORD, 4, 23, 1),
    BITS(CRITTER_FIELD_NATIONAL_RIBBON, FIELD_PLACE_MISC, MISC_RIBBON_WORD, 4, 24, 1),
    BITS(CRITTER_FIELD_EARTH_RIBBON, FIELD_PLACE_MISC, MISC_RIBBON_WORD, 4, 25, 1),
    BITS(CRITTER_FIELD_WORLD_RIBBON, FIELD_PLACE_MISC, MISC_RIBBON_WORD, 4, 26, 1),
    BITS(CRITTER_FIELD_UNUSED_RIBBONS, FIELD_PLACE_MISC, MISC_RIBBON_WORD, 4, 27, 4),
    BITS(CRITTER_FIELD_MODERN_FATEFUL_ENCOUNTER, FIELD_PLACE_MISC, MISC_RIBBON_WORD, 4, 31, 1),
    NO_PLACE(CRITTER_FIELD_KNOWN_MOVES),
    NO_PLACE(CRITTER_FIELD_RIBBON_COUNT),
    NO_PLACE(CRITTER_FIELD_RIBBONS),
    MEMBER(CRITTER_FIELD_RAW_ATTACK, FIELD_PLACE_PARTY, Critter, attack),
    MEMBER(CRITTER_FIELD_RAW_DEFENSE, FIELD_PLACE_PARTY, Critter, defense),
    MEMBER(CRITTER_FIELD_RAW_SPEED, FIELD_PLACE_PARTY, Critter, speed),
    MEMBER(CRITTER_FIELD_RAW_SP_ATTACK, FIELD_PLACE_PARTY, Critter, spAttack),
    MEMBER(CRITTER_FIELD_RAW_SP_DEFENSE, FIELD_PLACE_PARTY, Critter, spDefense),
};

#undef NO_PLACE
#undef MEMBER
#undef ELEMENT
#undef BITS

// Every entry sits at its field id, and every plain field fits a unit of 1, 2
// or 4 bytes inside its place.
static constexpr bool FieldTableIsSound(void)
{
    for (u32 i = 0; i < CRITTER_FIELD_TABLE_SIZE; i++)
    {
        const CritterFieldInfo &info = sCritterFields[i];
        if (info.field != i)
            return false;
        if (info.place == FIELD_PLACE_NONE)
            continue;
        // A header field has to end before the protected area starts, so that a plain header write
        // can never touch ciphered bytes.
        u32 room = info.place == FIELD_PLACE_HEADER  ? offsetof(BoxCritter, secure)
                   : info.place == FIELD_PLACE_PARTY ? sizeof(Critter)
                                                     : sizeof(CritterSubstruct);
        // The last individual value has shift 25 and 5 bits, ending at 30 of the 32 bits in its
        // unit; a field that ran past its unit would be cut off when read.
        if ((info.size != 1 && info.size != 2 && info.size != 4) || info.offset + info.size > room ||
            info.bits == 0 || info.shift + info.bits > 8 * info.size)
            return false;
        // Party offsets start at the Critter, so one below the size of the stored record would let
        // a write bypass the cipher and the checksum.
        if (info.place == FIELD_PLACE_PARTY && info.offset < sizeof(BoxCritter))
            return false;
    }
    return true;
}
// A misplaced or oversized entry stops the build, which lets the accessors use the table without
// checks at run time.
static_assert(FieldTableIsSound());

// Gives null for an id outside the table. An id without storage still gets its entry, so callers
// look at the place as well.
static const CritterFieldInfo *FieldInfo(s32 field)
{
    if (field < 0 || field >= CRITTER_FIELD_TABLE_SIZE)
        return nullptr;
    return &sCritterFields[field];
}

// Five bits give 0x1F. The full width is a case of its own because shifting a 32-bit value by 32
// is undefined.
static u32 FieldMask(const CritterFieldInfo *info)
{
    return info->bits >= 32 ? 0xFFFFFFFFu : (1u << info->bits) - 1;
}

// Sizes other than 1 and 2 are read as four bytes. The table check and the rounding in
// WritePlainField yield only 1, 2 or 4.
static u32 ReadUnit(const u8 *at, u8 size)
{
    if (size == 1)
        return ReadU8(at);
    if (size == 2)
        return ReadU16(at);
    return ReadU32(at);
}

// memcpy lets the target be unaligned. The bytes are stored in host order, which must be
// little-endian to match what ReadUnit expects.
static void WriteUnit(u8 *at, u8 size, u32 value)
{
    if (size == 1)
    {
        u8 byte = (u8)value;
        memcpy(at, &byte, sizeof(byte));
    }
    else if (size == 2)
    {
        u16 half = (u16)value;
        memcpy(at, &half, sizeof(half));
    }
    else
    {
        memcpy(at, &value, sizeof(value));
    }
}

// The field read from its place, which starts at `base`.
static u32 ReadPlainField(const u8 *base, const CritterFieldInfo *info)
{
    // For the met word 0x2205 and the game field, the shift by 7 gives 68 and the four-bit mask
    // leaves 4.
    return (ReadUnit(base + info->offset, info->size) >> info->shift) & FieldMask(info);
}

// The field's value taken from `data` and written into its place; the other
// bits of its unit are kept.
static void WritePlainField(u8 *base, const CritterFieldInfo *info, const void *data)
{
    // The width read from the caller follows the field's bits, not its unit: the 7-bit met level
    // takes one byte although its unit has two, and the 30-bit CRITTER_FIELD_IVS takes four. Bits
    // above the mask are dropped, so 32 written to a five-bit field becomes 0.
    u32 mask = FieldMask(info);
    u32 value = ReadUnit((const u8 *)data, (u8)((info->bits + 7) / 8)) & mask;
    u8 *at = base + info->offset;
    u32 unit = ReadUnit(at, info->size) & ~(mask << info->shift);
    WriteUnit(at, info->size, unit | (value << info->shift));
}

// The start of the protected block a field lives in, or null for a field
// outside the blocks.
static u8 *BlockOf(const CritterBlocks &blocks, const CritterFieldInfo *info)
{
    // Header and party fields end up at null as well, so only protected fields can be read or
    // written through this pointer.
    if (info == nullptr)
        return nullptr;
    switch (info->place)
    {
    case FIELD_PLACE_GROWTH:
        return (u8 *)blocks.growth;
    case FIELD_PLACE_ATTACKS:
        return (u8 *)blocks.attacks;
    case FIELD_PLACE_CONDITION:
        return (u8 *)blocks.condition;
    case FIELD_PLACE_MISC:
        return (u8 *)blocks.misc;
    default:
        return nullptr;
    }
}

// The fields with rules of their own: texts, derived views and the header copies.

static u32 RibbonCount(const CritterSubstruct3 *misc)
{
    // The five contest ribbons are three-bit ranks and add their value, the others add one each. A
    // cool rank of 3 plus the champion ribbon counts as 4. The unused bits and the encounter bit
    // are left out.
    return misc->coolRibbon + misc->beautyRibbon + misc->cuteRibbon + misc->smartRibbon + misc->toughRibbon +
           misc->championRibbon + misc->winningRibbon + misc->victoryRibbon + misc->artistRibbon +
           misc->effortRibbon + misc->marineRibbon + misc->landRibbon + misc->skyRibbon + misc->countryRibbon +
           misc->nationalRibbon + misc->earthRibbon + misc->worldRibbon;
}

static u32 PackedRibbons(const CritterSubstruct3 *misc)
{
    // This layout differs from the stored word: champion moves from bit 15 to bit 0, the three-bit
    // ranks follow from bit 1, and the single ribbons from bit 16 keep their places. Champion with
    // a cool rank of 2 packs to 1 | (2 << 1) = 5.
    u32 packed = misc->championRibbon;
    packed |= misc->coolRibbon << 1;
    packed |= misc->beautyRibbon << 4;
    packed |= misc->cuteRibbon << 7;
    packed |= misc->smartRibbon << 10;
    packed |= misc->toughRibbon << 13;
    packed |= misc->winningRibbon << 16;
    packed |= misc->victoryRibbon << 17;
    packed |= misc->artistRibbon << 18;
    packed |= misc->effortRibbon << 19;
    packed |= misc->marineRibbon << 20;
    packed |= misc->landRibbon << 21;
    packed |= misc->skyRibbon << 22;
    packed |= misc->countryRibbon << 23;
    packed |= misc->nationalRibbon << 24;
    packed |= misc->earthRibbon << 25;
    packed |= misc->worldRibbon << 26;
    return packed;
}

// Here the data pointer of the getter is an input: a list of moves closed by MOVE_LIST_END. The
// result combines the gBitTable entries for the list positions whose move is known. At most 32
// entries are looked at, and a null list, an empty record or an egg gives 0.
static u32 KnownMoves(const CritterBlocks &blocks, const u16 *list)
{
    if (list == nullptr || blocks.growth->species == SPECIES_NONE || blocks.misc->isEgg)
        return 0;
    u32 result = 0;
    for (u32 i = 0; i < 32 && list[i] != MOVE_LIST_END; i++)
        for (u16 move : blocks.attacks->moves)
            if (move == list[i])
            {
                result |= gBitTable[i];
                break;
            }
    return result;
}

// Works on the clear header, so the record is neither deciphered nor checked. The two texts need a
// real buffer in data; the other fields ignore it. The default case can use FieldInfo without a
// null test because the caller has limited the id to the header range.
static u32 GetHeaderField(BoxCritter *boxCritter, s32 field, void *data)
{
    switch (field)
    {
    case CRITTER_FIELD_NICKNAME:
        return GetNickname(boxCritter, (u8 *)data);
    case CRITTER_FIELD_OT_NAME:
        memcpy(data, boxCritter->otName, CRITTER_OT_NAME_LENGTH);
        ((u8 *)data)[CRITTER_OT_NAME_LENGTH] = EOS;
        return CRITTER_OT_NAME_LENGTH;
    default:
        return ReadPlainField((const u8 *)boxCritter, FieldInfo(field));
    }
}

// Expects the record opened by OpenRecord.
static u32 GetProtectedField(const BoxCritter *boxCritter, const CritterBlocks &blocks, s32 field, void *data)
{
    const CritterSubstruct0 *growth = blocks.growth;
    const CritterSubstruct3 *misc = blocks.misc;
    switch (field)
    {
    case CRITTER_FIELD_SPECIES:
        // A bad egg hides whatever species its damaged block holds, while other protected fields
        // are still read as they are.
        return boxCritter->isBadEgg ? SPECIES_EGG : growth->species;
    case CRITTER_FIELD_SPECIES_OR_EGG:
        // Emptiness is tested first, so a slot without a species reports none even if an egg flag
        // is set.
        if (growth->species == SPECIES_NONE)
            return SPECIES_NONE;
        if (misc->isEgg || boxCritter->isBadEgg)
            return SPECIES_EGG;
        return growth->species;
    case CRITTER_FIELD_KNOWN_MOVES:
        return KnownMoves(blocks, (const u16 *)data);
    case CRITTER_FIELD_RIBBON_COUNT:
        if (growth->species == SPECIES_NONE || misc->isEgg)
            return 0;
        return RibbonCount(misc);
    case CRITTER_FIELD_RIBBONS:
        if (growth->species == SPECIES_NONE || misc->isEgg)
            return 0;
        return PackedRibbons(misc);
    default:
    {
        const CritterFieldInfo *info = FieldInfo(field);
        const u8 *block = BlockOf(blocks, info);
        // A party id asked of a stored record ends here with no block and reads as 0.
        return block != nullptr ? ReadPlainField(block, info) : 0;
    }
    }
}

// Ids up to CRITTER_FIELD_UNKNOWN belong to the header and are answered without opening the
// record. For the rest, the caller's own record is in the clear for the length of the call, and an
// unknown id gives 0.
u32 GetBoxCritterData3(BoxCritter *boxCritter, s32 field, void *data)
{
    if (field < 0)
        return 0;
    if (field <= CRITTER_FIELD_UNKNOWN)
        return GetHeaderField(boxCritter, field, data);
    CritterBlocks blocks;
    // The result is not needed: a mismatch has set the bad-egg flag, which GetProtectedField
    // consults.
    OpenRecord(boxCritter, &blocks);
    u32 value = GetProtectedField(boxCritter, blocks, field, data);
    EncryptBoxCritter(boxCritter);
    return value;
}

bool8 IsReceivedCritterValid(const Critter *critter)
{
    // The check runs on a copy because OpenRecord deciphers in place and marks a failing record as
    // a bad egg. The caller's creature stays as it was, whatever the outcome.
    Critter copy;
    memcpy(&copy, critter, sizeof(copy));
    CritterBlocks blocks;
    if (!OpenRecord(&copy.box, &blocks))
        return FALSE;
    u32 species = GetProtectedField(&copy.box, blocks, CRITTER_FIELD_SPECIES_OR_EGG, nullptr);
    // An egg reports SPECIES_EGG and passes; an empty record or a number above SPECIES_EGG fails.
    if (species == SPECIES_NONE || species > SPECIES_EGG)
        return FALSE;
    // The level is in the party tail, which the checksum does not cover, so it needs a range test
    // of its own.
    return copy.level >= 1 && copy.level <= MAX_LEVEL;
}

u32 GetBoxCritterData2(BoxCritter *boxCritter, s32 field, void *data)
{
    return GetBoxCritterData3(boxCritter, field, data);
}

// The header is outside the checksum, so nothing is recomputed here. Both texts are copied at full
// field length without regard to a terminator, so the source must have that many readable bytes.
static void SetHeaderField(BoxCritter *boxCritter, s32 field, const void *data)
{
    switch (field)
    {
    case CRITTER_FIELD_NICKNAME:
        memcpy(boxCritter->nickname, data, CRITTER_NAME_LENGTH);
        break;
    case CRITTER_FIELD_OT_NAME:
        memcpy(boxCritter->otName, data, CRITTER_OT_NAME_LENGTH);
        break;
    default:
        WritePlainField((u8 *)boxCritter, FieldInfo(field), data);
        break;
    }
}

// Runs on an opened record and leaves the checksum out of date; SetBoxCritterData renews it.
// Species and egg flag must be written this way, not straight into a block, or their header copies
// would disagree.
static void SetProtectedField(BoxCritter *boxCritter, const CritterBlocks &blocks, s32 field, const void *data)
{
    const CritterFieldInfo *info = FieldInfo(field);
    u8 *block = BlockOf(blocks, info);
    if (block == nullptr)
        return;   // a derived view, a party field or no field: nothing to write
    WritePlainField(block, info, data);
    // The header keeps copies of two protected fields.
    if (field == CRITTER_FIELD_SPECIES)
        boxCritter->hasSpecies = blocks.growth->species != SPECIES_NONE;
    else if (field == CRITTER_FIELD_IS_EGG)
        boxCritter->isEgg = blocks.misc->isEgg;
}

// A header write goes straight in. A protected write opens the record, changes it, renews the
// checksum and ciphers it again. If the record fails its check, the value is dropped without any
// report to the caller.
void SetBoxCritterData(BoxCritter *boxCritter, s32 field, const void *data)
{
    if (field < 0)
        return;
    if (field <= CRITTER_FIELD_UNKNOWN)
    {
        SetHeaderField(boxCritter, field, data);
        return;
    }
    CritterBlocks blocks;
    if (OpenRecord(boxCritter, &blocks))
    {
        SetProtectedField(boxCritter, blocks, field, data);
        // Has to come before the ciphering, since the sum is defined over the deciphered blocks.
        boxCritter->checksum = CalculateBoxCritterChecksum(boxCritter);
    }
    // Needed on the failing path too, because OpenRecord leaves the record in the clear either
    // way.
    EncryptBoxCritter(boxCritter);
}

// The party fields; null for the fields of the stored record.
static const CritterFieldInfo *PartyFieldInfo(s32 field)
{
    const CritterFieldInfo *info = FieldInfo(field);
    return info != nullptr && info->place == FIELD_PLACE_PARTY ? info : nullptr;
}

// Party fields are read from the tail without touching the stored record; all other ids go on to
// the box getter.
u32 GetCritterData3(Critter *critter, s32 field, void *data)
{
    const CritterFieldInfo *info = PartyFieldInfo(field);
    if (info == nullptr)
        return GetBoxCritterData3(&critter->box, field, data);
    // For the five battle stats, a nonzero answer from GetQuadrixStat takes precedence over the
    // stored value. Stats are numbered from 1 in id order, so speed asks for 3. The RAW ids lie
    // outside this range and always give the stored number.
    if (field >= CRITTER_FIELD_ATTACK && field <= CRITTER_FIELD_SP_DEFENSE)
    {
        u16 formStat = GetQuadrixStat(critter, (u8)(field - CRITTER_FIELD_ATTACK + 1));
        if (formStat != 0)
            return formStat;
    }
    return ReadPlainField((const u8 *)critter, info);
}

// Goes through a local buffer because the getter's text can be longer than the stored nickname,
// with its control codes or the egg text.
u8 *CopyCritterNickname(u8 *dest, Critter *critter)
{
    u8 nickname[CRITTER_NICKNAME_BUFFER_SIZE];
    GetCritterData3(critter, CRITTER_FIELD_NICKNAME, nickname);
    return StringCopy_Nickname(dest, nickname);
}

u32 GetCritterData2(Critter *critter, s32 field, void *data)
{
    return GetCritterData3(critter, field, data);
}

void SetCritterData(Critter *critter, s32 field, const void *data)
{
    // A derived view: nothing to write, and the stored record is not opened.
    if (field == CRITTER_FIELD_SPECIES_OR_EGG)
        return;
    // Party fields are written directly, with no cipher or checksum. A battle stat set here is the
    // stored one, which GetCritterData3 may still override with a form stat.
    if (const CritterFieldInfo *info = PartyFieldInfo(field))
        WritePlainField((u8 *)critter, info, data);
    else
        SetBoxCritterData(&critter->box, field, data);
}

// --- Creation ---

static u32 PlayerTrainerId(void)
{
    // Joins the four saved bytes, lowest first: 0x39, 0x30, 0, 0 give 0x3039. The last byte is
    // widened before its shift because a value of 128 or more, shifted by 24, would not fit a
    // signed int.
    const u8 *id = gSaveBlock2Ptr->playerTrainerId;
    return id[0] | (id[1] << 8) | (id[2] << 16) | ((u32)id[3] << 24);
}

static u32 RandomPersonality(void)
{
    // Two separate statements fix which draw becomes the low half. Within one expression the order
    // of the calls would be left to the compiler, and the same seed could give another result.
    u32 low = Random();
    u32 high = Random();
    return low | (high << 16);
}

// XORs the four 16-bit halves. OT id 0x00010002 with personality 0x00030004 gives 1 ^ 2 ^ 3 ^ 4 =
// 4, which is below the limit of 8 and counts as shiny.
static u32 ShinyValue(u32 otId, u32 personality)
{
    return (otId >> 16) ^ (otId & 0xFFFF) ^ (personality >> 16) ^ (personality & 0xFFFF);
}

// The steps have a fixed order: personality and OT id, then checksum and first ciphering, then the
// protected fields, and the moves at the end. A fixedIV above CRITTER_MAX_IV asks for random
// individual values.
void CreateBoxCritter(BoxCritter *boxCritter, u16 species, u8 level, u8 fixedIV, u8 hasFixedPersonality,
                      u32 fixedPersonality, u8 otIdType, u32 fixedOtId)
{
    // The name fills the nickname field whole: the bytes after its
    // terminator are terminators too, so the record depends on the inputs
    // alone and nothing of the stack reaches a save or a peer.
    u8 speciesName[CRITTER_NAME_LENGTH + 1];
    memset(speciesName, EOS, sizeof(speciesName));
    u32 personality;
    u32 value;

    ZeroBoxCritterData(boxCritter);

    // Comes first because it decides the block order and half of the cipher key. Changed later, it
    // would make the blocks already written unreadable.
    personality = hasFixedPersonality ? fixedPersonality : RandomPersonality();
    SetBoxCritterData(boxCritter, CRITTER_FIELD_PERSONALITY, &personality);

    if (otIdType == OT_ID_RANDOM_NO_SHINY)
    {
        do
        {
            // Draws again until the id does not make this personality shiny, which is why the
            // personality has to be settled before.
            value = RandomPersonality();
        } while (ShinyValue(value, personality) < 8);
    }
    else if (otIdType == OT_ID_PRESET)
    {
        value = fixedOtId;
    }
    else
    {
        value = PlayerTrainerId();
    }
    SetBoxCritterData(boxCritter, CRITTER_FIELD_OT_ID, &value);

    // The protected area is still plain zeros and has never been ciphered. Its checksum is stored
    // and the area ciphered once by hand, because the setters below begin by deciphering. Without
    // this step they would take plain data for ciphered data, fail the check and make a bad egg.
    u16 checksum = CalculateBoxCritterChecksum(boxCritter);
    SetBoxCritterData(boxCritter, CRITTER_FIELD_CHECKSUM, &checksum);
    EncryptBoxCritter(boxCritter);

    const SpeciesInfo *info = GetSpeciesInfo(species);
    GetSpeciesName(speciesName, species);
    SetBoxCritterData(boxCritter, CRITTER_FIELD_NICKNAME, speciesName);
    SetBoxCritterData(boxCritter, CRITTER_FIELD_LANGUAGE, &gGameLanguage);
    SetBoxCritterData(boxCritter, CRITTER_FIELD_OT_NAME, gSaveBlock2Ptr->playerName);
    // This setter call also raises the hasSpecies flag in the header.
    SetBoxCritterData(boxCritter, CRITTER_FIELD_SPECIES, &species);
    // The stored record has no level field; the level is expressed as experience on the species'
    // growth curve. CreateCritter writes the level itself to the party tail.
    value = GetExperienceForLevel(info->growthRate, level);
    SetBoxCritterData(boxCritter, CRITTER_FIELD_EXPERIENCE, &value);
    SetBoxCritterData(boxCritter, CRITTER_FIELD_FRIENDSHIP, &info->friendship);
    u8 byte = GetCurrentRegionMapSectionId();
    SetBoxCritterData(boxCritter, CRITTER_FIELD_MET_LOCATION, &byte);
    SetBoxCritterData(boxCritter, CRITTER_FIELD_MET_LEVEL, &level);
    byte = GetGameVersion();
    SetBoxCritterData(boxCritter, CRITTER_FIELD_MET_GAME, &byte);
    byte = CRITTER_STANDARD_BALL;
    SetBoxCritterData(boxCritter, CRITTER_FIELD_CRITTERBALL, &byte);
    SetBoxCritterData(boxCritter, CRITTER_FIELD_OT_GENDER, &gSaveBlock2Ptr->playerGender);

    // One fixed value is used for all six individual values, in id order from HP to special
    // defense.
    if (fixedIV <= CRITTER_MAX_IV)
    {
        for (s32 field = CRITTER_FIELD_HP_IV; field <= CRITTER_FIELD_SP_DEFENSE_IV; field++)
            SetBoxCritterData(boxCritter, field, &fixedIV);
    }
    else
    {
        // Each draw supplies three values of five bits: the first HP, attack and defense, the
        // second speed and the two special stats. A draw of 0x0C41 yields 1, 2 and 3; its top bit
        // is not used.
        for (s32 first = CRITTER_FIELD_HP_IV; first <= CRITTER_FIELD_SPEED_IV; first += 3)
        {
            u16 v = Random();
            for (s32 i = 0; i < 3; i++)
            {
                byte = (v >> (5 * i)) & 0x1F;
                SetBoxCritterData(boxCritter, first + i, &byte);
            }
        }
    }

    // With a second ability present, the lowest personality bit chooses between them. Otherwise
    // the number stays 0 from the initial clear.
    if (info->abilities[1] != 0)
    {
        byte = personality & 1;
        SetBoxCritterData(boxCritter, CRITTER_FIELD_ABILITY_NUM, &byte);
    }

    // Receives only the record, so the species and experience it may need have to be stored by
    // now.
    GiveBoxCritterInitialMoveset(boxCritter);
}

// Adds the party tail to what CreateBoxCritter makes. Level and mail are tail fields that a stored
// record lacks, and the stats are calculated last, when the level and the individual values are in
// place.
void CreateCritter(Critter *critter, u16 species, u8 level, u8 fixedIV, u8 hasFixedPersonality,
                   u32 fixedPersonality, u8 otIdType, u32 fixedOtId)
{
    u8 mail = CRITTER_MAIL_NONE;
    ZeroCritterData(critter);
    CreateBoxCritter(&critter->box, species, level, fixedIV, hasFixedPersonality, fixedPersonality, otIdType,
                     fixedOtId);
    SetCritterData(critter, CRITTER_FIELD_LEVEL, &level);
    SetCritterData(critter, CRITTER_FIELD_MAIL, &mail);
    CalculateCritterStats(critter);
}

void CreateCritterWithNature(Critter *critter, u16 species, u8 level, u8 fixedIV, u8 nature)
{
    u32 personality;
    do
    {
        // Draws until the nature fits. A nature of NUM_NATURES or more matches nothing, so the
        // second condition ends the loop after one draw and any nature is accepted.
        personality = RandomPersonality();
    } while (nature != GetNatureFromPersonality(personality) && nature < NUM_NATURES);
    CreateCritter(critter, species, level, fixedIV, TRUE, personality, OT_ID_PLAYER_ID, 0);
}

// Whether a species can have the gender code at all; a request it cannot
// meet is dropped so that the search for the other conditions ends.
static bool SpeciesCanHaveGender(u16 species, u8 gender)
{
    // For species of a single gender or none, the ratio is itself the gender code, so it can be
    // compared directly. Any other ratio allows both male and female.
    u8 ratio = GetSpeciesInfo(species)->genderRatio;
    switch (ratio)
    {
    case CRITTER_MALE:
    case CRITTER_FEMALE:
    case CRITTER_GENDERLESS:
        return gender == ratio;
    default:
        return gender == CRITTER_MALE || gender == CRITTER_FEMALE;
    }
}

void CreateCritterWithGenderNatureLetter(Critter *critter, u16 species, u8 level, u8 fixedIV, u8 gender,
                                         u8 nature, u8 letter)
{
    // Only conditions that can be met are switched on, since the loop below has no limit on its
    // tries.
    bool checkGender = SpeciesCanHaveGender(species, gender);
    bool checkNature = nature < NUM_NATURES;
    // Letters count from 1 here while the helper's result counts from 0, hence the + 1 in the
    // comparison. Letter 0 or one above 28 means that any will do.
    bool checkLetter = letter >= 1 && letter <= 28;
    u32 personality;
    for (;;)
    {
        personality = RandomPersonality();
        if (checkNature && GetNatureFromPersonality(personality) != nature)
            continue;
        if (checkGender && GetGenderFromSpeciesAndPersonality(species, personality) != gender)
            continue;
        if (checkLetter && GetGlyphetLetterByPersonalityLoByte(personality) + 1 != letter)
            continue;
        break;
    }
    CreateCritter(critter, species, level, fixedIV, TRUE, personality, OT_ID_PLAYER_ID, 0);
}

void CreateMaleCritter(Critter *critter, u16 species, u8 level)
{
    // Without this test, a species that is never male would keep the loop running forever.
    bool canBeMale = SpeciesCanHaveGender(species, CRITTER_MALE);
    u32 otId;
    u32 personality;
    do
    {
        otId = RandomPersonality();
        personality = RandomPersonality();
    } while (canBeMale && GetGenderFromSpeciesAndPersonality(species, personality) != CRITTER_MALE);
    // The random id is passed as a preset, so the creature does not carry the player's trainer id.
    CreateCritter(critter, species, level, CRITTER_RANDOM_IVS, TRUE, personality, OT_ID_PRESET, otId);
}

// The six values arrive packed, five bits each with HP lowest: 1023 means 31 for HP and attack and
// 0 for the rest. Bits 30 and 31 are masked off, so the egg and ability bits that share the word
// are kept.
void CreateCritterWithIVsPersonality(Critter *critter, u16 species, u8 level, u32 ivs, u32 personality)
{
    CreateCritter(critter, species, level, 0, TRUE, personality, OT_ID_PLAYER_ID, 0);
    SetCritterData(critter, CRITTER_FIELD_IVS, &ivs);
    // CreateCritter calculated the stats with individual values of 0, so they have to be redone.
    CalculateCritterStats(critter);
}

// Bits 0 to 5 of evSpread select HP, attack, defense, speed, special attack and special defense,
// the id order of the effort values.
void CreateCritterWithEVSpread(Critter *critter, u16 species, u8 level, u8 fixedIV, u8 evSpread)
{
    CreateCritter(critter, species, level, fixedIV, FALSE, 0, OT_ID_PLAYER_ID, 0);
    u32 count = 0;
    for (int i = 0; i < 6; i++)
        if (evSpread & (1 << i))
            count++;
    if (count == 0)
        return;   // no stat selected: the effort values stay 0
    // Shares 510 points equally and drops the remainder: three stats get 170 each, four get 127
    // each, 508 in total.
    u8 value = (u8)(510 / count);
    for (int i = 0; i < 6; i++)
        if (evSpread & (1 << i))
            SetCritterData(critter, CRITTER_FIELD_HP_EV + i, &value);
    CalculateCritterStats(critter);
}

void CreateBattleTowerCritter(Critter *critter, const BattleTowerCritter *src)
{
    // Personality and OT id both come from the source, which keeps nature, gender and shininess
    // the same as in the creature it was taken from. Individual values start at 0 and are filled
    // in below.
    CreateCritter(critter, src->species, src->level, 0, TRUE, src->personality, OT_ID_PRESET, src->otId);
    for (u8 slot = 0; slot < MAX_CRITTER_MOVES; slot++)
        SetCritterMoveSlot(critter, src->moves[slot], slot);
    SetCritterData(critter, CRITTER_FIELD_PP_BONUSES, &src->ppBonuses);
    SetCritterData(critter, CRITTER_FIELD_HELD_ITEM, &src->heldItem);
    SetCritterData(critter, CRITTER_FIELD_NICKNAME, src->nickname);
    SetCritterData(critter, CRITTER_FIELD_FRIENDSHIP, &src->friendship);
    SetCritterData(critter, CRITTER_FIELD_HP_EV, &src->hpEV);
    SetCritterData(critter, CRITTER_FIELD_ATTACK_EV, &src->attackEV);
    SetCritterData(critter, CRITTER_FIELD_DEFENSE_EV, &src->defenseEV);
    SetCritterData(critter, CRITTER_FIELD_SPEED_EV, &src->speedEV);
    SetCritterData(critter, CRITTER_FIELD_SP_ATTACK_EV, &src->spAttackEV);
    SetCritterData(critter, CRITTER_FIELD_SP_DEFENSE_EV, &src->spDefenseEV);
    // The setter reads through a pointer, so the ability number and the individual values are
    // first brought into plain bytes.
    u8 value = src->abilityNum;
    SetCritterData(critter, CRITTER_FIELD_ABILITY_NUM, &value);
    const u8 ivs[6] = {(u8)src->hpIV, (u8)src->attackIV, (u8)src->defenseIV,
                       (u8)src->speedIV, (u8)src->spAttackIV, (u8)src->spDefenseIV};
    for (int i = 0; i < 6; i++)
        SetCritterData(critter, CRITTER_FIELD_HP_IV + i, &ivs[i]);
    // Effort and individual values were changed after creation, so the stats are stale until this
    // call.
    CalculateCritterStats(critter);
}

// The counterpart of CreateBattleTowerCritter. It needs a party creature, because the level is
// read from the tail. Stats are not carried over; the other function calculates them afresh.
void ConvertCritterToBattleTowerCritter(Critter *critter, BattleTowerCritter *dest)
{
    *dest = BattleTowerCritter{};
    dest->species = (u16)GetCritterData2(critter, CRITTER_FIELD_SPECIES, nullptr);
    dest->heldItem = (u16)GetCritterData2(critter, CRITTER_FIELD_HELD_ITEM, nullptr);
    for (u8 slot = 0; slot < MAX_CRITTER_MOVES; slot++)
        dest->moves[slot] = (u16)GetCritterData2(critter, CRITTER_FIELD_MOVE1 + slot, nullptr);
    dest->level = (u8)GetCritterData2(critter, CRITTER_FIELD_LEVEL, nullptr);
    dest->ppBonuses = (u8)GetCritterData2(critter, CRITTER_FIELD_PP_BONUSES, nullptr);
    dest->otId = GetCritterData2(critter, CRITTER_FIELD_OT_ID, nullptr);
    dest->hpEV = (u8)GetCritterData2(critter, CRITTER_FIELD_HP_EV, nullptr);
    dest->attackEV = (u8)GetCritterData2(critter, CRITTER_FIELD_ATTACK_EV, nullptr);
    dest->defenseEV = (u8)GetCritterData2(critter, CRITTER_FIELD_DEFENSE_EV, nullptr);
    dest->speedEV = (u8)GetCritterData2(critter, CRITTER_FIELD_SPEED_EV, nullptr);
    dest->spAttackEV = (u8)GetCritterData2(critter, CRITTER_FIELD_SP_ATTACK_EV, nullptr);
    dest->spDefenseEV = (u8)GetCritterData2(critter, CRITTER_FIELD_SP_DEFENSE_EV, nullptr);
    dest->friendship = (u8)GetCritterData2(critter, CRITTER_FIELD_FRIENDSHIP, nullptr);
    dest->hpIV = GetCritterData2(critter, CRITTER_FIELD_HP_IV, nullptr) & 0x1F;
    dest->attackIV = GetCritterData2(critter, CRITTER_FIELD_ATTACK_IV, nullptr) & 0x1F;
    dest->defenseIV = GetCritterData2(critter, CRITTER_FIELD_DEFENSE_IV, nullptr) & 0x1F;
    dest->speedIV = GetCritterData2(critter, CRITTER_FIELD_SPEED_IV, nullptr) & 0x1F;
    dest->spAttackIV = GetCritterData2(critter, CRITTER_FIELD_SP_ATTACK_IV, nullptr) & 0x1F;
    dest->spDefenseIV = GetCritterData2(critter, CRITTER_FIELD_SP_DEFENSE_IV, nullptr) & 0x1F;
    dest->abilityNum = GetCritterData2(critter, CRITTER_FIELD_ABILITY_NUM, nullptr) & 1;
    dest->personality = GetCritterData2(critter, CRITTER_FIELD_PERSONALITY, nullptr);
    // The getter may write more than a nickname's length, as it does for an egg, so it gets a
    // larger buffer. Only the part that fits dest is then copied, and the terminator is set by
    // hand.
    u8 nickname[CRITTER_TEXT_CAPACITY];
    GetCritterData2(critter, CRITTER_FIELD_NICKNAME, nickname);
    memcpy(dest->nickname, nickname, CRITTER_NAME_LENGTH);
    dest->nickname[CRITTER_NAME_LENGTH] = EOS;
}

// Takes species, level and held item from the script variables 0x8004 to 0x8006, which have to be
// set before the call. The whole enemy party is cleared, so slot 0 is the only creature left in
// it. An item of 0 leaves the creature with none.
void CreateEnemyEventCritter(void)
{
    u16 species = gSpecialVar_0x8004;
    u8 level = (u8)gSpecialVar_0x8005;
    u16 heldItem = gSpecialVar_0x8006;
    u8 fateful = TRUE;

    ZeroEnemyPartyCritters();
    CreateCritter(&gEnemyParty[0], species, level, CRITTER_RANDOM_IVS, FALSE, 0, OT_ID_PLAYER_ID, 0);
    SetCritterData(&gEnemyParty[0], CRITTER_FIELD_MODERN_FATEFUL_ENCOUNTER, &fateful);
    if (heldItem != 0)
        SetCritterData(&gEnemyParty[0], CRITTER_FIELD_HELD_ITEM, &heldItem);
}

// --- Handing over ---

static u8 PlaceInParty(Critter *critter)
{
    for (u8 i = 0; i < PARTY_SIZE; i++)
    {
        if (GetCritterData3(&gPlayerParty[i], CRITTER_FIELD_SPECIES, nullptr) == SPECIES_NONE)
        {
            CopyCritter(&gPlayerParty[i], critter, sizeof(*critter));
            // With the party filled from the front, the first empty slot also gives the count:
            // placing into slot 2 makes 3.
            gPlayerPartyCount = i + 1;
            return CRITTER_GIVEN_TO_PARTY;
        }
    }
    // Reached only with all party slots taken. Its result can still be CRITTER_CANT_GIVE, which
    // callers have to handle.
    return SendCritterToPC(critter);
}

// Stamps the player's name, gender and trainer id on the creature before it is placed. The
// caller's record is changed even when there turns out to be no room.
u8 GiveCritterToPlayer(Critter *critter)
{
    u32 otId = PlayerTrainerId();
    SetCritterData(critter, CRITTER_FIELD_OT_NAME, gSaveBlock2Ptr->playerName);
    SetCritterData(critter, CRITTER_FIELD_OT_GENDER, &gSaveBlock2Ptr->playerGender);
    SetCritterData(critter, CRITTER_FIELD_OT_ID, &otId);
    return PlaceInParty(critter);
}

// Leaves the OT name, gender and id untouched, so a traded creature keeps its first trainer.
u8 PcGiveTradedCritter(Critter *critter)
{
    return PlaceInParty(critter);
}

u8 SendCritterToPC(Critter *critter)
{
    // Records the box used last time, before the search. The comparison further down needs this
    // old value.
    SetPCBoxToSendCritter((u8)VarGet(VAR_PC_BOX_TO_SEND_CRITTER));
    u8 start = StorageGetCurrentBox();
    if (start >= TOTAL_BOXES_COUNT)
        start = 0;   // a damaged current box searches from the first
    u8 boxNo = start;
    // Starts at the current box and wraps round, so starting at box 3 ends with box 2. The search
    // is over when the counter is back at its start, after each box has been tried once.
    do
    {
        for (u8 boxPos = 0; boxPos < IN_BOX_COUNT; boxPos++)
        {
            BoxCritter *slot = GetBoxedCritterPtr(boxNo, boxPos);
            if (GetBoxCritterData3(slot, CRITTER_FIELD_SPECIES, nullptr) != SPECIES_NONE)
                continue;
            // Done only once a slot has been found, so a creature that finds no room is left
            // unchanged. It acts on the caller's record, not just on the stored copy.
            BoxCritterRestorePP(&critter->box);
            // Only the stored part goes into the box. Status, current HP and the rest of the party
            // tail are left behind.
            CopyCritter(slot, &critter->box, sizeof(BoxCritter));
            gSpecialVar_CritterBoxId = boxNo;
            gSpecialVar_CritterBoxPos = boxPos;
            // The creature landed in another box than the remembered one, so the message about a
            // full box may be shown again.
            if (GetPCBoxToSendCritter() != boxNo)
                FlagClear(FLAG_SHOWN_BOX_WAS_FULL_MESSAGE);
            VarSet(VAR_PC_BOX_TO_SEND_CRITTER, boxNo);
            return CRITTER_GIVEN_TO_PC;
        }
        // Wraps before the loop condition is tested, so boxNo stays a valid box number.
        if (++boxNo == TOTAL_BOXES_COUNT)
            boxNo = 0;
    } while (boxNo != start);
    return CRITTER_CANT_GIVE;
}

// Stops at the first empty slot. Each slot tested is deciphered and ciphered again, so a nearly
// full storage takes the longest.
bool8 IsCritterStorageFull(void)
{
    for (u8 box = 0; box < TOTAL_BOXES_COUNT; box++)
        for (u8 pos = 0; pos < IN_BOX_COUNT; pos++)
            if (GetBoxCritterData3(GetBoxedCritterPtr(box, pos), CRITTER_FIELD_SPECIES, nullptr) == SPECIES_NONE)
                return FALSE;
    return TRUE;
}

// The party is tried first because it is much cheaper to scan than the boxes.
bool8 IsPlayerPartyAndCritterStorageFull(void)
{
    for (Critter &critter : gPlayerParty)
        if (GetCritterData3(&critter, CRITTER_FIELD_SPECIES, nullptr) == SPECIES_NONE)
            return FALSE;
    return IsCritterStorageFull();
}

void SetWildCritterHeldItem(void)
{
    if (gBattleTypeFlags & BATTLE_TYPE_NO_WILD_ITEM)
        return;
    // Drawn before the items are compared, so the random sequence advances by one even when the
    // result is not used.
    u16 chance = Random() % 100;
    u16 species = (u16)GetCritterData3(&gEnemyParty[0], CRITTER_FIELD_SPECIES, nullptr);
    const SpeciesInfo *info = GetSpeciesInfo(species);
    // If both entries name the same item, it is given for certain and the roll does not matter.
    if (info->itemCommon == info->itemRare)
    {
        SetCritterData(&gEnemyParty[0], CRITTER_FIELD_HELD_ITEM, &info->itemCommon);
        return;
    }
    // Rolls 0-44 leave the creature without an item, 45-94 give the common one and 95-99 the rare
    // one: 45, 50 and 5 percent.
    if (chance < 45)
        return;
    if (chance < 95)
        SetCritterData(&gEnemyParty[0], CRITTER_FIELD_HELD_ITEM, &info->itemCommon);
    else
        SetCritterData(&gEnemyParty[0], CRITTER_FIELD_HELD_ITEM, &info->itemRare);
}

bool8 IsShinyOtIdPersonality(u32 otId, u32 personality)
{
    // Eight of the 65536 possible values pass, which is 1 in 8192 for random numbers.
    return ShinyValue(otId, personality) < 8;
}

// Both inputs are header fields, so the record is not deciphered and a bad egg can be tested too.
bool8 IsCritterShiny(Critter *critter)
{
    u32 otId = GetCritterData3(critter, CRITTER_FIELD_OT_ID, nullptr);
    u32 personality = GetCritterData3(critter, CRITTER_FIELD_PERSONALITY, nullptr);
    return IsShinyOtIdPersonality(otId, personality);
}

// The buffer must hold CRITTER_NAME_LENGTH + 1 bytes. A species above SPECIES_EGG gets the name of
// SPECIES_NONE, so the table is not read past that entry; SPECIES_EGG itself has a name.
u8 *GetSpeciesName(u8 *name, u16 species)
{
    if (species > SPECIES_EGG)
        species = SPECIES_NONE;
    CopyText(name, gSpeciesNames[species], CRITTER_NAME_LENGTH);
    return name;
}

u8 GetNatureFromPersonality(u32 personality)
{
    return personality % NUM_NATURES;
}

// For a mixed ratio the low personality byte decides. With ratio 127, bytes 0 to 126 are female
// and 127 to 255 male, so a byte of 100 means female. The three fixed codes are returned as they
// are, whatever the personality.
u8 GetGenderFromSpeciesAndPersonality(u16 species, u32 personality)
{
    u8 ratio = GetSpeciesInfo(species)->genderRatio;
    switch (ratio)
    {
    case CRITTER_MALE:
    case CRITTER_FEMALE:
    case CRITTER_GENDERLESS:
        return ratio;
    default:
        return (personality & 0xFF) < ratio ? CRITTER_FEMALE : CRITTER_MALE;
    }
}
