// The creature record: block order, cipher and checksum of the protected
// area, field access by id with the bad-egg rule, creation and handing a new
// creature to the player.
#include "critter/critter.h"

#include <cstring>

#include "battle/battle.h"
#include "party/critter_storage.h"
#include "system/edition.h"
#include "script/event_data.h"
#include "overworld/overworld.h"
#include "system/random.h"
#include "system/save.h"
#include "system/util.h"

#define EOS 0xFF
#define CHAR_EXTRA_CONTROL 0xFC
#define EXT_CTRL_CODE_JPN 0x15
#define EXT_CTRL_CODE_ENG 0x16
#define SHORT_NAME_LENGTH 6

#define VAR_PC_BOX_TO_SEND_CRITTER 0x4037
#define FLAG_SHOWN_BOX_WAS_FULL_MESSAGE 0x843

#define BATTLE_TYPE_NO_WILD_ITEM (0x8 | 0x2000 | 0x10000)

const u8 gGameLanguage = 2;

Critter gPlayerParty[PARTY_SIZE];
u8 gPlayerPartyCount;
Critter gEnemyParty[PARTY_SIZE];
u8 gEnemyPartyCount;

PC_ASSET_DATA(u8, gText_BadEgg, CRITTER_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_EggNickname, CRITTER_TEXT_CAPACITY);

// For personality mod 24, the block number held at each of the four
// positions: the permutations of 0-3 in lexicographic order.
static const u8 sBlockOrders[24][4] = {
    {0, 1, 2, 3}, {0, 1, 3, 2}, {0, 2, 1, 3}, {0, 2, 3, 1}, {0, 3, 1, 2}, {0, 3, 2, 1},
    {1, 0, 2, 3}, {1, 0, 3, 2}, {1, 2, 0, 3}, {1, 2, 3, 0}, {1, 3, 0, 2}, {1, 3, 2, 0},
    {2, 0, 1, 3}, {2, 0, 3, 1}, {2, 1, 0, 3}, {2, 1, 3, 0}, {2, 3, 0, 1}, {2, 3, 1, 0},
    {3, 0, 1, 2}, {3, 0, 2, 1}, {3, 1, 0, 2}, {3, 1, 2, 0}, {3, 2, 0, 1}, {3, 2, 1, 0},
};

u8 GetGameVersion(void)
{
    return gEdition.gameVersion;
}

// ---------------------------------------------------------------------------
// The record

static void ApplyCipher(BoxCritter *boxCritter)
{
    u32 key = boxCritter->personality ^ boxCritter->otId;
    for (u32 &word : boxCritter->secure.raw)
        word ^= key;
}

void EncryptBoxCritter(BoxCritter *boxCritter)
{
    ApplyCipher(boxCritter);
}

void DecryptBoxCritter(BoxCritter *boxCritter)
{
    ApplyCipher(boxCritter);
}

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

void CopyCritter(void *dest, const void *src, size_t size)
{
    memcpy(dest, src, size);
}

void BoxCritterToCritter(const BoxCritter *src, Critter *dest)
{
    dest->box = *src;
    dest->status = 0;
    dest->hp = 0;
    dest->maxHP = 0;
    dest->mail = CRITTER_MAIL_NONE;
    CalculateCritterStats(dest);
}

static u8 CountParty(Critter *party)
{
    u8 count = 0;
    while (count < PARTY_SIZE && GetCritterData3(&party[count], CRITTER_FIELD_SPECIES, nullptr) != SPECIES_NONE)
        count++;
    return count;
}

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

// ---------------------------------------------------------------------------
// Field access

// The four blocks of a deciphered record.
struct CritterBlocks
{
    CritterSubstruct0 *growth;
    CritterSubstruct1 *attacks;
    CritterSubstruct2 *condition;
    CritterSubstruct3 *misc;
};

// Deciphers the record and checks it. A checksum mismatch marks it a bad
// egg for good (the stored checksum is left as it was). True when it matched.
static bool OpenRecord(BoxCritter *boxCritter, CritterBlocks *blocks)
{
    u32 personality = boxCritter->personality;
    blocks->growth = &GetSubstruct(boxCritter, personality, 0)->type0;
    blocks->attacks = &GetSubstruct(boxCritter, personality, 1)->type1;
    blocks->condition = &GetSubstruct(boxCritter, personality, 2)->type2;
    blocks->misc = &GetSubstruct(boxCritter, personality, 3)->type3;
    DecryptBoxCritter(boxCritter);
    if (CalculateBoxCritterChecksum(boxCritter) == boxCritter->checksum)
        return true;
    boxCritter->isBadEgg = TRUE;
    boxCritter->isEgg = TRUE;
    blocks->misc->isEgg = TRUE;
    return false;
}

static u8 ReadU8(const void *data)
{
    return *(const u8 *)data;
}

static u16 ReadU16(const void *data)
{
    u16 value;
    memcpy(&value, data, sizeof(value));
    return value;
}

static u32 ReadU32(const void *data)
{
    u32 value;
    memcpy(&value, data, sizeof(value));
    return value;
}

// Copies game text up to its 0xFF or `limit` characters, then 0xFF; the
// number of characters copied.
static u32 CopyText(u8 *dest, const u8 *src, u32 limit)
{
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
    if (boxCritter->isBadEgg)
        return CopyText(data, gText_BadEgg, CRITTER_NAME_LENGTH);
    if (boxCritter->isEgg)
        return CopyText(data, gText_EggNickname, CRITTER_TEXT_CAPACITY - 1);
    if (boxCritter->language == CRITTER_LANGUAGE_SHORT_NAME)
    {
        u32 n = 0;
        data[n++] = CHAR_EXTRA_CONTROL;
        data[n++] = EXT_CTRL_CODE_JPN;
        for (u32 i = 0; i < SHORT_NAME_LENGTH && boxCritter->nickname[i] != EOS; i++)
            data[n++] = boxCritter->nickname[i];
        data[n++] = CHAR_EXTRA_CONTROL;
        data[n++] = EXT_CTRL_CODE_ENG;
        data[n] = EOS;
        return n;
    }
    memcpy(data, boxCritter->nickname, CRITTER_NAME_LENGTH);
    data[CRITTER_NAME_LENGTH] = EOS;
    return CRITTER_NAME_LENGTH;
}

static u32 GetHeaderField(BoxCritter *boxCritter, s32 field, void *data)
{
    switch (field)
    {
    case CRITTER_FIELD_PERSONALITY:
        return boxCritter->personality;
    case CRITTER_FIELD_OT_ID:
        return boxCritter->otId;
    case CRITTER_FIELD_NICKNAME:
        return GetNickname(boxCritter, (u8 *)data);
    case CRITTER_FIELD_LANGUAGE:
        return boxCritter->language;
    case CRITTER_FIELD_IS_BAD_EGG:
        return boxCritter->isBadEgg;
    case CRITTER_FIELD_HAS_SPECIES:
        return boxCritter->hasSpecies;
    case CRITTER_FIELD_HEADER_IS_EGG:
        return boxCritter->isEgg;
    case CRITTER_FIELD_OT_NAME:
        memcpy(data, boxCritter->otName, CRITTER_OT_NAME_LENGTH);
        ((u8 *)data)[CRITTER_OT_NAME_LENGTH] = EOS;
        return CRITTER_OT_NAME_LENGTH;
    case CRITTER_FIELD_MARKINGS:
        return boxCritter->markings;
    case CRITTER_FIELD_CHECKSUM:
        return boxCritter->checksum;
    default:
        return boxCritter->unknown;
    }
}

static u32 RibbonCount(const CritterSubstruct3 *misc)
{
    return misc->coolRibbon + misc->beautyRibbon + misc->cuteRibbon + misc->smartRibbon + misc->toughRibbon +
           misc->championRibbon + misc->winningRibbon + misc->victoryRibbon + misc->artistRibbon +
           misc->effortRibbon + misc->marineRibbon + misc->landRibbon + misc->skyRibbon + misc->countryRibbon +
           misc->nationalRibbon + misc->earthRibbon + misc->worldRibbon;
}

static u32 PackedRibbons(const CritterSubstruct3 *misc)
{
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

static u32 PackedIVs(const CritterSubstruct3 *misc)
{
    return misc->hpIV | (misc->attackIV << 5) | (misc->defenseIV << 10) | (misc->speedIV << 15) |
           (misc->spAttackIV << 20) | (misc->spDefenseIV << 25);
}

// The one-bit ribbons from champion (field 67) to world (field 78), as bits
// 15-26 of the misc ribbon word.
static u32 RibbonWord(const CritterSubstruct3 *misc)
{
    u32 word;
    memcpy(&word, (const u8 *)misc + 8, sizeof(word));
    return word;
}

static void SetRibbonWord(CritterSubstruct3 *misc, u32 word)
{
    memcpy((u8 *)misc + 8, &word, sizeof(word));
}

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

static u32 GetProtectedField(const BoxCritter *boxCritter, const CritterBlocks &blocks, s32 field, void *data)
{
    const CritterSubstruct0 *growth = blocks.growth;
    const CritterSubstruct1 *attacks = blocks.attacks;
    const CritterSubstruct2 *condition = blocks.condition;
    const CritterSubstruct3 *misc = blocks.misc;
    switch (field)
    {
    case CRITTER_FIELD_SPECIES:
        return boxCritter->isBadEgg ? SPECIES_EGG : growth->species;
    case CRITTER_FIELD_HELD_ITEM:
        return growth->heldItem;
    case CRITTER_FIELD_MOVE1:
    case CRITTER_FIELD_MOVE2:
    case CRITTER_FIELD_MOVE3:
    case CRITTER_FIELD_MOVE4:
        return attacks->moves[field - CRITTER_FIELD_MOVE1];
    case CRITTER_FIELD_PP1:
    case CRITTER_FIELD_PP2:
    case CRITTER_FIELD_PP3:
    case CRITTER_FIELD_PP4:
        return attacks->pp[field - CRITTER_FIELD_PP1];
    case CRITTER_FIELD_PP_BONUSES:
        return growth->ppBonuses;
    case CRITTER_FIELD_COOL:
        return condition->cool;
    case CRITTER_FIELD_BEAUTY:
        return condition->beauty;
    case CRITTER_FIELD_CUTE:
        return condition->cute;
    case CRITTER_FIELD_EXPERIENCE:
        return growth->experience;
    case CRITTER_FIELD_HP_EV:
        return condition->hpEV;
    case CRITTER_FIELD_ATTACK_EV:
        return condition->attackEV;
    case CRITTER_FIELD_DEFENSE_EV:
        return condition->defenseEV;
    case CRITTER_FIELD_SPEED_EV:
        return condition->speedEV;
    case CRITTER_FIELD_SP_ATTACK_EV:
        return condition->spAttackEV;
    case CRITTER_FIELD_SP_DEFENSE_EV:
        return condition->spDefenseEV;
    case CRITTER_FIELD_FRIENDSHIP:
        return growth->friendship;
    case CRITTER_FIELD_SMART:
        return condition->smart;
    case CRITTER_FIELD_CRITTERPOX:
        return misc->critterpox;
    case CRITTER_FIELD_MET_LOCATION:
        return misc->metLocation;
    case CRITTER_FIELD_MET_LEVEL:
        return misc->metLevel;
    case CRITTER_FIELD_MET_GAME:
        return misc->metGame;
    case CRITTER_FIELD_CRITTERBALL:
        return misc->critterball;
    case CRITTER_FIELD_HP_IV:
        return misc->hpIV;
    case CRITTER_FIELD_ATTACK_IV:
        return misc->attackIV;
    case CRITTER_FIELD_DEFENSE_IV:
        return misc->defenseIV;
    case CRITTER_FIELD_SPEED_IV:
        return misc->speedIV;
    case CRITTER_FIELD_SP_ATTACK_IV:
        return misc->spAttackIV;
    case CRITTER_FIELD_SP_DEFENSE_IV:
        return misc->spDefenseIV;
    case CRITTER_FIELD_IS_EGG:
        return misc->isEgg;
    case CRITTER_FIELD_ABILITY_NUM:
        return misc->abilityNum;
    case CRITTER_FIELD_TOUGH:
        return condition->tough;
    case CRITTER_FIELD_SHEEN:
        return condition->sheen;
    case CRITTER_FIELD_OT_GENDER:
        return misc->otGender;
    case CRITTER_FIELD_COOL_RIBBON:
        return misc->coolRibbon;
    case CRITTER_FIELD_BEAUTY_RIBBON:
        return misc->beautyRibbon;
    case CRITTER_FIELD_CUTE_RIBBON:
        return misc->cuteRibbon;
    case CRITTER_FIELD_SMART_RIBBON:
        return misc->smartRibbon;
    case CRITTER_FIELD_TOUGH_RIBBON:
        return misc->toughRibbon;
    case CRITTER_FIELD_SPECIES_OR_EGG:
        if (growth->species == SPECIES_NONE)
            return SPECIES_NONE;
        if (misc->isEgg || boxCritter->isBadEgg)
            return SPECIES_EGG;
        return growth->species;
    case CRITTER_FIELD_IVS:
        return PackedIVs(misc);
    case CRITTER_FIELD_UNUSED_RIBBONS:
        return misc->unusedRibbons;
    case CRITTER_FIELD_MODERN_FATEFUL_ENCOUNTER:
        return misc->modernFatefulEncounter;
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
        if (field >= CRITTER_FIELD_CHAMPION_RIBBON && field <= CRITTER_FIELD_WORLD_RIBBON)
            return (RibbonWord(misc) >> (15 + field - CRITTER_FIELD_CHAMPION_RIBBON)) & 1;
        return 0;
    }
}

u32 GetBoxCritterData3(BoxCritter *boxCritter, s32 field, void *data)
{
    if (field < 0)
        return 0;
    if (field <= CRITTER_FIELD_UNKNOWN)
        return GetHeaderField(boxCritter, field, data);
    CritterBlocks blocks;
    OpenRecord(boxCritter, &blocks);
    u32 value = GetProtectedField(boxCritter, blocks, field, data);
    EncryptBoxCritter(boxCritter);
    return value;
}

u32 GetBoxCritterData2(BoxCritter *boxCritter, s32 field, void *data)
{
    return GetBoxCritterData3(boxCritter, field, data);
}

static void SetHeaderField(BoxCritter *boxCritter, s32 field, const void *data)
{
    switch (field)
    {
    case CRITTER_FIELD_PERSONALITY:
        boxCritter->personality = ReadU32(data);
        break;
    case CRITTER_FIELD_OT_ID:
        boxCritter->otId = ReadU32(data);
        break;
    case CRITTER_FIELD_NICKNAME:
        memcpy(boxCritter->nickname, data, CRITTER_NAME_LENGTH);
        break;
    case CRITTER_FIELD_LANGUAGE:
        boxCritter->language = ReadU8(data);
        break;
    case CRITTER_FIELD_IS_BAD_EGG:
        boxCritter->isBadEgg = ReadU8(data) & 1;
        break;
    case CRITTER_FIELD_HAS_SPECIES:
        boxCritter->hasSpecies = ReadU8(data) & 1;
        break;
    case CRITTER_FIELD_HEADER_IS_EGG:
        boxCritter->isEgg = ReadU8(data) & 1;
        break;
    case CRITTER_FIELD_OT_NAME:
        memcpy(boxCritter->otName, data, CRITTER_OT_NAME_LENGTH);
        break;
    case CRITTER_FIELD_MARKINGS:
        boxCritter->markings = ReadU8(data);
        break;
    case CRITTER_FIELD_CHECKSUM:
        boxCritter->checksum = ReadU16(data);
        break;
    default:
        boxCritter->unknown = ReadU16(data);
        break;
    }
}

static void SetProtectedField(BoxCritter *boxCritter, const CritterBlocks &blocks, s32 field, const void *data)
{
    CritterSubstruct0 *growth = blocks.growth;
    CritterSubstruct1 *attacks = blocks.attacks;
    CritterSubstruct2 *condition = blocks.condition;
    CritterSubstruct3 *misc = blocks.misc;
    switch (field)
    {
    case CRITTER_FIELD_SPECIES:
        growth->species = ReadU16(data);
        boxCritter->hasSpecies = growth->species != SPECIES_NONE;
        break;
    case CRITTER_FIELD_HELD_ITEM:
        growth->heldItem = ReadU16(data);
        break;
    case CRITTER_FIELD_MOVE1:
    case CRITTER_FIELD_MOVE2:
    case CRITTER_FIELD_MOVE3:
    case CRITTER_FIELD_MOVE4:
        attacks->moves[field - CRITTER_FIELD_MOVE1] = ReadU16(data);
        break;
    case CRITTER_FIELD_PP1:
    case CRITTER_FIELD_PP2:
    case CRITTER_FIELD_PP3:
    case CRITTER_FIELD_PP4:
        attacks->pp[field - CRITTER_FIELD_PP1] = ReadU8(data);
        break;
    case CRITTER_FIELD_PP_BONUSES:
        growth->ppBonuses = ReadU8(data);
        break;
    case CRITTER_FIELD_COOL:
        condition->cool = ReadU8(data);
        break;
    case CRITTER_FIELD_BEAUTY:
        condition->beauty = ReadU8(data);
        break;
    case CRITTER_FIELD_CUTE:
        condition->cute = ReadU8(data);
        break;
    case CRITTER_FIELD_EXPERIENCE:
        growth->experience = ReadU32(data);
        break;
    case CRITTER_FIELD_HP_EV:
        condition->hpEV = ReadU8(data);
        break;
    case CRITTER_FIELD_ATTACK_EV:
        condition->attackEV = ReadU8(data);
        break;
    case CRITTER_FIELD_DEFENSE_EV:
        condition->defenseEV = ReadU8(data);
        break;
    case CRITTER_FIELD_SPEED_EV:
        condition->speedEV = ReadU8(data);
        break;
    case CRITTER_FIELD_SP_ATTACK_EV:
        condition->spAttackEV = ReadU8(data);
        break;
    case CRITTER_FIELD_SP_DEFENSE_EV:
        condition->spDefenseEV = ReadU8(data);
        break;
    case CRITTER_FIELD_FRIENDSHIP:
        growth->friendship = ReadU8(data);
        break;
    case CRITTER_FIELD_SMART:
        condition->smart = ReadU8(data);
        break;
    case CRITTER_FIELD_CRITTERPOX:
        misc->critterpox = ReadU8(data);
        break;
    case CRITTER_FIELD_MET_LOCATION:
        misc->metLocation = ReadU8(data);
        break;
    case CRITTER_FIELD_MET_LEVEL:
        misc->metLevel = ReadU8(data) & 0x7F;
        break;
    case CRITTER_FIELD_MET_GAME:
        misc->metGame = ReadU8(data) & 0xF;
        break;
    case CRITTER_FIELD_CRITTERBALL:
        misc->critterball = ReadU8(data) & 0xF;
        break;
    case CRITTER_FIELD_HP_IV:
        misc->hpIV = ReadU8(data) & 0x1F;
        break;
    case CRITTER_FIELD_ATTACK_IV:
        misc->attackIV = ReadU8(data) & 0x1F;
        break;
    case CRITTER_FIELD_DEFENSE_IV:
        misc->defenseIV = ReadU8(data) & 0x1F;
        break;
    case CRITTER_FIELD_SPEED_IV:
        misc->speedIV = ReadU8(data) & 0x1F;
        break;
    case CRITTER_FIELD_SP_ATTACK_IV:
        misc->spAttackIV = ReadU8(data) & 0x1F;
        break;
    case CRITTER_FIELD_SP_DEFENSE_IV:
        misc->spDefenseIV = ReadU8(data) & 0x1F;
        break;
    case CRITTER_FIELD_IS_EGG:
        misc->isEgg = ReadU8(data) & 1;
        boxCritter->isEgg = misc->isEgg;
        break;
    case CRITTER_FIELD_ABILITY_NUM:
        misc->abilityNum = ReadU8(data) & 1;
        break;
    case CRITTER_FIELD_TOUGH:
        condition->tough = ReadU8(data);
        break;
    case CRITTER_FIELD_SHEEN:
        condition->sheen = ReadU8(data);
        break;
    case CRITTER_FIELD_OT_GENDER:
        misc->otGender = ReadU8(data) & 1;
        break;
    case CRITTER_FIELD_COOL_RIBBON:
        misc->coolRibbon = ReadU8(data) & 7;
        break;
    case CRITTER_FIELD_BEAUTY_RIBBON:
        misc->beautyRibbon = ReadU8(data) & 7;
        break;
    case CRITTER_FIELD_CUTE_RIBBON:
        misc->cuteRibbon = ReadU8(data) & 7;
        break;
    case CRITTER_FIELD_SMART_RIBBON:
        misc->smartRibbon = ReadU8(data) & 7;
        break;
    case CRITTER_FIELD_TOUGH_RIBBON:
        misc->toughRibbon = ReadU8(data) & 7;
        break;
    case CRITTER_FIELD_IVS:
    {
        u32 ivs = ReadU32(data);
        misc->hpIV = ivs & 0x1F;
        misc->attackIV = (ivs >> 5) & 0x1F;
        misc->defenseIV = (ivs >> 10) & 0x1F;
        misc->speedIV = (ivs >> 15) & 0x1F;
        misc->spAttackIV = (ivs >> 20) & 0x1F;
        misc->spDefenseIV = (ivs >> 25) & 0x1F;
        break;
    }
    case CRITTER_FIELD_UNUSED_RIBBONS:
        misc->unusedRibbons = ReadU8(data) & 0xF;
        break;
    case CRITTER_FIELD_MODERN_FATEFUL_ENCOUNTER:
        misc->modernFatefulEncounter = ReadU8(data) & 1;
        break;
    default:
        if (field >= CRITTER_FIELD_CHAMPION_RIBBON && field <= CRITTER_FIELD_WORLD_RIBBON)
        {
            u32 bit = 1u << (15 + field - CRITTER_FIELD_CHAMPION_RIBBON);
            u32 word = RibbonWord(misc) & ~bit;
            if (ReadU8(data) & 1)
                word |= bit;
            SetRibbonWord(misc, word);
        }
        break;
    }
}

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
        boxCritter->checksum = CalculateBoxCritterChecksum(boxCritter);
    }
    EncryptBoxCritter(boxCritter);
}

static u16 *PartyStat(Critter *critter, s32 field)
{
    switch (field)
    {
    case CRITTER_FIELD_ATTACK:
    case CRITTER_FIELD_RAW_ATTACK:
        return &critter->attack;
    case CRITTER_FIELD_DEFENSE:
    case CRITTER_FIELD_RAW_DEFENSE:
        return &critter->defense;
    case CRITTER_FIELD_SPEED:
    case CRITTER_FIELD_RAW_SPEED:
        return &critter->speed;
    case CRITTER_FIELD_SP_ATTACK:
    case CRITTER_FIELD_RAW_SP_ATTACK:
        return &critter->spAttack;
    case CRITTER_FIELD_SP_DEFENSE:
    case CRITTER_FIELD_RAW_SP_DEFENSE:
        return &critter->spDefense;
    default:
        return nullptr;
    }
}

u32 GetCritterData3(Critter *critter, s32 field, void *data)
{
    switch (field)
    {
    case CRITTER_FIELD_STATUS:
        return critter->status;
    case CRITTER_FIELD_LEVEL:
        return critter->level;
    case CRITTER_FIELD_HP:
        return critter->hp;
    case CRITTER_FIELD_MAX_HP:
        return critter->maxHP;
    case CRITTER_FIELD_MAIL:
        return critter->mail;
    case CRITTER_FIELD_ATTACK:
    case CRITTER_FIELD_DEFENSE:
    case CRITTER_FIELD_SPEED:
    case CRITTER_FIELD_SP_ATTACK:
    case CRITTER_FIELD_SP_DEFENSE:
    {
        u16 formStat = GetQuadrixStat(critter, (u8)(field - CRITTER_FIELD_ATTACK + 1));
        if (formStat != 0)
            return formStat;
        return *PartyStat(critter, field);
    }
    case CRITTER_FIELD_RAW_ATTACK:
    case CRITTER_FIELD_RAW_DEFENSE:
    case CRITTER_FIELD_RAW_SPEED:
    case CRITTER_FIELD_RAW_SP_ATTACK:
    case CRITTER_FIELD_RAW_SP_DEFENSE:
        return *PartyStat(critter, field);
    default:
        return GetBoxCritterData3(&critter->box, field, data);
    }
}

u32 GetCritterData2(Critter *critter, s32 field, void *data)
{
    return GetCritterData3(critter, field, data);
}

void SetCritterData(Critter *critter, s32 field, const void *data)
{
    switch (field)
    {
    case CRITTER_FIELD_STATUS:
        critter->status = ReadU32(data);
        break;
    case CRITTER_FIELD_LEVEL:
        critter->level = ReadU8(data);
        break;
    case CRITTER_FIELD_HP:
        critter->hp = ReadU16(data);
        break;
    case CRITTER_FIELD_MAX_HP:
        critter->maxHP = ReadU16(data);
        break;
    case CRITTER_FIELD_MAIL:
        critter->mail = ReadU8(data);
        break;
    case CRITTER_FIELD_SPECIES_OR_EGG:
        break;
    default:
        if (u16 *stat = PartyStat(critter, field))
            *stat = ReadU16(data);
        else
            SetBoxCritterData(&critter->box, field, data);
        break;
    }
}

// ---------------------------------------------------------------------------
// Creation

static u32 PlayerTrainerId(void)
{
    const u8 *id = gSaveBlock2Ptr->playerTrainerId;
    return id[0] | (id[1] << 8) | (id[2] << 16) | ((u32)id[3] << 24);
}

static u32 RandomPersonality(void)
{
    u32 low = Random();
    u32 high = Random();
    return low | (high << 16);
}

static u32 ShinyValue(u32 otId, u32 personality)
{
    return (otId >> 16) ^ (otId & 0xFFFF) ^ (personality >> 16) ^ (personality & 0xFFFF);
}

void CreateBoxCritter(BoxCritter *boxCritter, u16 species, u8 level, u8 fixedIV, u8 hasFixedPersonality,
                      u32 fixedPersonality, u8 otIdType, u32 fixedOtId)
{
    u8 speciesName[CRITTER_NAME_LENGTH + 1];
    u32 personality;
    u32 value;

    ZeroBoxCritterData(boxCritter);

    personality = hasFixedPersonality ? fixedPersonality : RandomPersonality();
    SetBoxCritterData(boxCritter, CRITTER_FIELD_PERSONALITY, &personality);

    if (otIdType == OT_ID_RANDOM_NO_SHINY)
    {
        do
        {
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

    u16 checksum = CalculateBoxCritterChecksum(boxCritter);
    SetBoxCritterData(boxCritter, CRITTER_FIELD_CHECKSUM, &checksum);
    EncryptBoxCritter(boxCritter);

    const SpeciesInfo *info = GetSpeciesInfo(species);
    GetSpeciesName(speciesName, species);
    SetBoxCritterData(boxCritter, CRITTER_FIELD_NICKNAME, speciesName);
    SetBoxCritterData(boxCritter, CRITTER_FIELD_LANGUAGE, &gGameLanguage);
    SetBoxCritterData(boxCritter, CRITTER_FIELD_OT_NAME, gSaveBlock2Ptr->playerName);
    SetBoxCritterData(boxCritter, CRITTER_FIELD_SPECIES, &species);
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

    if (fixedIV <= CRITTER_MAX_IV)
    {
        for (s32 field = CRITTER_FIELD_HP_IV; field <= CRITTER_FIELD_SP_DEFENSE_IV; field++)
            SetBoxCritterData(boxCritter, field, &fixedIV);
    }
    else
    {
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

    if (info->abilities[1] != 0)
    {
        byte = personality & 1;
        SetBoxCritterData(boxCritter, CRITTER_FIELD_ABILITY_NUM, &byte);
    }

    GiveBoxCritterInitialMoveset(boxCritter);
}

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
        personality = RandomPersonality();
    } while (nature != GetNatureFromPersonality(personality) && nature < NUM_NATURES);
    CreateCritter(critter, species, level, fixedIV, TRUE, personality, OT_ID_PLAYER_ID, 0);
}

// Whether a species can have the gender code at all; a request it cannot
// meet is dropped so that the search for the other conditions ends.
static bool SpeciesCanHaveGender(u16 species, u8 gender)
{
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
    bool checkGender = SpeciesCanHaveGender(species, gender);
    bool checkNature = nature < NUM_NATURES;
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
    bool canBeMale = SpeciesCanHaveGender(species, CRITTER_MALE);
    u32 otId;
    u32 personality;
    do
    {
        otId = RandomPersonality();
        personality = RandomPersonality();
    } while (canBeMale && GetGenderFromSpeciesAndPersonality(species, personality) != CRITTER_MALE);
    CreateCritter(critter, species, level, CRITTER_RANDOM_IVS, TRUE, personality, OT_ID_PRESET, otId);
}

void CreateCritterWithIVsPersonality(Critter *critter, u16 species, u8 level, u32 ivs, u32 personality)
{
    CreateCritter(critter, species, level, 0, TRUE, personality, OT_ID_PLAYER_ID, 0);
    SetCritterData(critter, CRITTER_FIELD_IVS, &ivs);
    CalculateCritterStats(critter);
}

void CreateCritterWithEVSpread(Critter *critter, u16 species, u8 level, u8 fixedIV, u8 evSpread)
{
    CreateCritter(critter, species, level, fixedIV, FALSE, 0, OT_ID_PLAYER_ID, 0);
    u32 count = 0;
    for (int i = 0; i < 6; i++)
        if (evSpread & (1 << i))
            count++;
    if (count == 0)
        return;   // no stat selected: the effort values stay 0
    u8 value = (u8)(510 / count);
    for (int i = 0; i < 6; i++)
        if (evSpread & (1 << i))
            SetCritterData(critter, CRITTER_FIELD_HP_EV + i, &value);
    CalculateCritterStats(critter);
}

void CreateBattleTowerCritter(Critter *critter, const BattleTowerCritter *src)
{
    CreateCritter(critter, src->species, src->level, 0, TRUE, src->personality, OT_ID_PRESET, src->otId);
    for (u8 slot = 0; slot < MAX_MON_MOVES; slot++)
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
    u8 value = src->abilityNum;
    SetCritterData(critter, CRITTER_FIELD_ABILITY_NUM, &value);
    const u8 ivs[6] = {(u8)src->hpIV,      (u8)src->attackIV,   (u8)src->defenseIV,
                       (u8)src->speedIV,   (u8)src->spAttackIV, (u8)src->spDefenseIV};
    for (int i = 0; i < 6; i++)
        SetCritterData(critter, CRITTER_FIELD_HP_IV + i, &ivs[i]);
    CalculateCritterStats(critter);
}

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

// ---------------------------------------------------------------------------
// Handing over

static u8 PlaceInParty(Critter *critter)
{
    for (u8 i = 0; i < PARTY_SIZE; i++)
    {
        if (GetCritterData3(&gPlayerParty[i], CRITTER_FIELD_SPECIES, nullptr) == SPECIES_NONE)
        {
            CopyCritter(&gPlayerParty[i], critter, sizeof(*critter));
            gPlayerPartyCount = i + 1;
            return CRITTER_GIVEN_TO_PARTY;
        }
    }
    return SendCritterToPC(critter);
}

u8 GiveCritterToPlayer(Critter *critter)
{
    u32 otId = PlayerTrainerId();
    SetCritterData(critter, CRITTER_FIELD_OT_NAME, gSaveBlock2Ptr->playerName);
    SetCritterData(critter, CRITTER_FIELD_OT_GENDER, &gSaveBlock2Ptr->playerGender);
    SetCritterData(critter, CRITTER_FIELD_OT_ID, &otId);
    return PlaceInParty(critter);
}

u8 PcGiveTradedCritter(Critter *critter)
{
    return PlaceInParty(critter);
}

u8 SendCritterToPC(Critter *critter)
{
    SetPCBoxToSendCritter((u8)VarGet(VAR_PC_BOX_TO_SEND_CRITTER));
    u8 start = StorageGetCurrentBox();
    if (start >= TOTAL_BOXES_COUNT)
        start = 0;   // a damaged current box searches from the first
    u8 boxNo = start;
    do
    {
        for (u8 boxPos = 0; boxPos < IN_BOX_COUNT; boxPos++)
        {
            BoxCritter *slot = GetBoxedCritterPtr(boxNo, boxPos);
            if (GetBoxCritterData3(slot, CRITTER_FIELD_SPECIES, nullptr) != SPECIES_NONE)
                continue;
            BoxCritterRestorePP(&critter->box);
            CopyCritter(slot, &critter->box, sizeof(BoxCritter));
            gSpecialVar_CritterBoxId = boxNo;
            gSpecialVar_CritterBoxPos = boxPos;
            if (GetPCBoxToSendCritter() != boxNo)
                FlagClear(FLAG_SHOWN_BOX_WAS_FULL_MESSAGE);
            VarSet(VAR_PC_BOX_TO_SEND_CRITTER, boxNo);
            return CRITTER_GIVEN_TO_PC;
        }
        if (++boxNo == TOTAL_BOXES_COUNT)
            boxNo = 0;
    } while (boxNo != start);
    return CRITTER_CANT_GIVE;
}

bool8 IsCritterStorageFull(void)
{
    for (u8 box = 0; box < TOTAL_BOXES_COUNT; box++)
        for (u8 pos = 0; pos < IN_BOX_COUNT; pos++)
            if (GetBoxCritterData3(GetBoxedCritterPtr(box, pos), CRITTER_FIELD_SPECIES, nullptr) == SPECIES_NONE)
                return FALSE;
    return TRUE;
}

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
    u16 chance = Random() % 100;
    u16 species = (u16)GetCritterData3(&gEnemyParty[0], CRITTER_FIELD_SPECIES, nullptr);
    const SpeciesInfo *info = GetSpeciesInfo(species);
    if (info->itemCommon == info->itemRare)
    {
        SetCritterData(&gEnemyParty[0], CRITTER_FIELD_HELD_ITEM, &info->itemCommon);
        return;
    }
    if (chance < 45)
        return;
    if (chance < 95)
        SetCritterData(&gEnemyParty[0], CRITTER_FIELD_HELD_ITEM, &info->itemCommon);
    else
        SetCritterData(&gEnemyParty[0], CRITTER_FIELD_HELD_ITEM, &info->itemRare);
}

bool8 IsShinyOtIdPersonality(u32 otId, u32 personality)
{
    return ShinyValue(otId, personality) < 8;
}

bool8 IsCritterShiny(Critter *critter)
{
    u32 otId = GetCritterData3(critter, CRITTER_FIELD_OT_ID, nullptr);
    u32 personality = GetCritterData3(critter, CRITTER_FIELD_PERSONALITY, nullptr);
    return IsShinyOtIdPersonality(otId, personality);
}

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
