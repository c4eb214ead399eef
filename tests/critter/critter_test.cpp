// The creature record: block order and cipher for every order, field access
// with widths and packing, the bad-egg rule, creation with its draw order,
// handing over to party and storage, and the creature index flags.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "constants/characters.h"
#include "critter/critter.h"
#include "party/critter_storage.h"
#include "pc_asset.h"
#include "pc_paths.h"
#include "critter/critterdex.h"
#include "overworld/overworld.h"
#include "script/event_data.h"
#include "system/random.h"
#include "system/save.h"
#include "system/util.h"

// Two asset objects for learnsets that run to an object's end.
PC_ASSET_DATA(u16, gLearnsetTestObjectA, 4);
PC_ASSET_DATA(u16, gLearnsetTestObjectB, 4);

// Called by nothing here. Only its address is used, as a learnset address that points at code
// instead of data.
extern "C" void LearnsetTestCode(void)
{
}

namespace {

constexpr u16 kSpecies = 7;
// Shares the base data of kSpecies but has no second ability and no learnset.
constexpr u16 kSpeciesNoSecondAbility = 8;
constexpr u32 kOtId = 0x5EED1234;

// Learnset of kSpecies: six moves at level 1, one at level 9.
alignas(4) u16 sLearnset[] = {(1 << 9) | 10, (1 << 9) | 11, (1 << 9) | 12, (1 << 9) | 13,
                              (1 << 9) | 14, (1 << 9) | 15, (9 << 9) | 16, 0xFFFF};
PC_GAME_RECORD(sLearnset);

// Rebuilds the save blocks, storage, parties and tables before each test, because tests change
// them freely: item ids, gender ratio, learnset addresses and the egg's name are all overwritten
// further down and not put back.
void ResetWorld()
{
    memset(&gSaveBlock1, 0, sizeof(gSaveBlock1));
    memset(&gSaveBlock2, 0, sizeof(gSaveBlock2));
    memset(&gCritterStorage, 0, sizeof(gCritterStorage));
    gSaveBlock1Ptr = &gSaveBlock1;
    gSaveBlock2Ptr = &gSaveBlock2;
    gCritterStoragePtr = &gCritterStorage;
    // Three characters and the terminator 0xFF; the zeros behind it only fill the field.
    memcpy(gSaveBlock2.playerName, "\x01\x02\x03\xFF\0\0\0\0", 8);
    gSaveBlock2.playerGender = 1;
    memcpy(gSaveBlock2.playerTrainerId, &kOtId, 4);
    ZeroPlayerPartyCritters();
    ZeroEnemyPartyCritters();
    gPlayerPartyCount = 0;

    for (int i = 0; i < 32; i++)
        gBitTable[i] = 1u << i;
    memset(gSpeciesInfo, 0, sizeof(gSpeciesInfo));
    // Experience for a level is its cube times rate + 1. kSpecies has growth rate 3, so level 5
    // needs 125 * 4 = 500.
    for (int rate = 0; rate < NUM_GROWTH_RATES; rate++)
        for (int level = 0; level <= MAX_LEVEL; level++)
            gExperienceTables[rate][level] = (u32)(level * level * level * (rate + 1));
    SpeciesInfo &info = gSpeciesInfo[kSpecies];
    info.baseHP = 45;
    info.baseAttack = 49;
    info.baseDefense = 49;
    info.baseSpeed = 45;
    info.baseSpAttack = 65;
    info.baseSpDefense = 65;
    info.growthRate = 3;
    info.friendship = 70;
    info.abilities[0] = 1;
    info.abilities[1] = 2;
    info.genderRatio = 31;
    info.itemCommon = 100;
    info.itemRare = 101;
    // info refers to the entry itself, so this copies what was assigned above and has to come
    // after it. Only then is the second ability taken away from the copy.
    gSpeciesInfo[kSpeciesNoSecondAbility] = info;
    gSpeciesInfo[kSpeciesNoSecondAbility].abilities[1] = 0;
    memset(gLevelUpLearnsets, 0, sizeof(gLevelUpLearnsets));
    // The table was zeroed just before, so kSpecies is the one species with a list until a test
    // adds another.
    gLevelUpLearnsets[kSpecies] = PcAddrOf(sLearnset);
    // Base PP runs from 5 to 44 and differs between neighbouring moves, for example 17 for move 12
    // and 18 for move 13. PP taken from the wrong slot would therefore show.
    for (int move = 0; move < MOVES_COUNT; move++)
        gBattleMoves[move].pp = (u8)(move % 40 + 5);
    memcpy(gSpeciesNames[kSpecies], "\x11\x12\x13\x14\xFF", 5);
    memcpy(gText_BadEgg, "\x21\x22\x23\xFF", 4);
    memcpy(gText_EggNickname, "\x31\x32\xFF", 3);
}

class CritterRecord : public testing::Test
{
protected:
    void SetUp() override { ResetWorld(); }
};

// An empty, valid record with that personality and trainer id.
BoxCritter EmptyRecord(u32 personality, u32 otId)
{
    BoxCritter record;
    // The header is filled in first and the blocks are enciphered last, because the key is
    // personality ^ trainer id and must be final by then. The zero blocks sum to 0, which matches
    // the zero checksum, so the record opens as valid.
    ZeroBoxCritterData(&record);
    SetBoxCritterData(&record, CRITTER_FIELD_PERSONALITY, &personality);
    SetBoxCritterData(&record, CRITTER_FIELD_OT_ID, &otId);
    EncryptBoxCritter(&record);
    return record;
}

// The n-th permutation of 0-3 in lexicographic order.
std::array<u8, 4> Permutation(u32 n)
{
    std::array<u8, 4> order = {0, 1, 2, 3};
    // Order 0 is 0,1,2,3, order 1 is 0,1,3,2 and order 23 is 3,2,1,0.
    for (u32 i = 0; i < n; i++)
        std::next_permutation(order.begin(), order.end());
    return order;
}

void Set(BoxCritter *record, s32 field, u32 value)
{
    SetBoxCritterData(record, field, &value);   // little-endian: any width reads its low bytes
}

// Passes no buffer, so it suits number fields only. Names and the known-moves query need a data
// pointer and go through GetBoxCritterData3 directly.
u32 Get(BoxCritter *record, s32 field)
{
    return GetBoxCritterData3(record, field, nullptr);
}

struct FieldValue
{
    s32 field;
    u32 value;
};

// One value per writable protected field, each within the field's width.
const FieldValue kFieldValues[] = {
    {CRITTER_FIELD_SPECIES, 0x0123},
    {CRITTER_FIELD_HELD_ITEM, 0xBEEF},
    {CRITTER_FIELD_MOVE1, 0x0101},
    {CRITTER_FIELD_MOVE2, 0x0202},
    {CRITTER_FIELD_MOVE3, 0x0303},
    {CRITTER_FIELD_MOVE4, 0x0162},
    {CRITTER_FIELD_PP1, 0x11},
    {CRITTER_FIELD_PP2, 0x22},
    {CRITTER_FIELD_PP3, 0x33},
    {CRITTER_FIELD_PP4, 0x44},
    {CRITTER_FIELD_PP_BONUSES, 0xE4},
    {CRITTER_FIELD_COOL, 0x51},
    {CRITTER_FIELD_BEAUTY, 0x52},
    {CRITTER_FIELD_CUTE, 0x53},
    {CRITTER_FIELD_EXPERIENCE, 0x89ABCDEF},
    {CRITTER_FIELD_HP_EV, 0x61},
    {CRITTER_FIELD_ATTACK_EV, 0x62},
    {CRITTER_FIELD_DEFENSE_EV, 0x63},
    {CRITTER_FIELD_SPEED_EV, 0x64},
    {CRITTER_FIELD_SP_ATTACK_EV, 0x65},
    {CRITTER_FIELD_SP_DEFENSE_EV, 0x66},
    {CRITTER_FIELD_FRIENDSHIP, 0xFE},
    {CRITTER_FIELD_SMART, 0x54},
    {CRITTER_FIELD_CRITTERPOX, 0x3C},
    {CRITTER_FIELD_MET_LOCATION, 0x99},
    {CRITTER_FIELD_MET_LEVEL, 0x55},
    {CRITTER_FIELD_MET_GAME, 0x5},
    {CRITTER_FIELD_CRITTERBALL, 0xB},
    {CRITTER_FIELD_HP_IV, 31},
    {CRITTER_FIELD_ATTACK_IV, 1},
    {CRITTER_FIELD_DEFENSE_IV, 2},
    {CRITTER_FIELD_SPEED_IV, 3},
    {CRITTER_FIELD_SP_ATTACK_IV, 30},
    {CRITTER_FIELD_SP_DEFENSE_IV, 17},
    {CRITTER_FIELD_ABILITY_NUM, 1},
    {CRITTER_FIELD_TOUGH, 0x55},
    {CRITTER_FIELD_SHEEN, 0xFF},
    {CRITTER_FIELD_OT_GENDER, 1},
    {CRITTER_FIELD_COOL_RIBBON, 4},
    {CRITTER_FIELD_BEAUTY_RIBBON, 3},
    {CRITTER_FIELD_CUTE_RIBBON, 2},
    {CRITTER_FIELD_SMART_RIBBON, 1},
    {CRITTER_FIELD_TOUGH_RIBBON, 4},
    {CRITTER_FIELD_CHAMPION_RIBBON, 1},
    {CRITTER_FIELD_WINNING_RIBBON, 0},
    {CRITTER_FIELD_VICTORY_RIBBON, 1},
    {CRITTER_FIELD_ARTIST_RIBBON, 1},
    {CRITTER_FIELD_EFFORT_RIBBON, 0},
    {CRITTER_FIELD_MARINE_RIBBON, 1},
    {CRITTER_FIELD_LAND_RIBBON, 0},
    {CRITTER_FIELD_SKY_RIBBON, 1},
    {CRITTER_FIELD_COUNTRY_RIBBON, 1},
    {CRITTER_FIELD_NATIONAL_RIBBON, 0},
    {CRITTER_FIELD_EARTH_RIBBON, 1},
    {CRITTER_FIELD_WORLD_RIBBON, 1},
    {CRITTER_FIELD_UNUSED_RIBBONS, 0xA},
    {CRITTER_FIELD_MODERN_FATEFUL_ENCOUNTER, 1},
};

// The plain blocks the values above must produce, built from the layout.
std::array<CritterSubstruct, 4> ExpectedBlocks()
{
    std::array<CritterSubstruct, 4> blocks;
    // Padding and bits without a value below must be 0, since the test compares whole words.
    memset(blocks.data(), 0, sizeof(blocks));
    CritterSubstruct0 &g = blocks[0].type0;
    g.species = 0x0123;
    g.heldItem = 0xBEEF;
    g.experience = 0x89ABCDEF;
    g.ppBonuses = 0xE4;
    g.friendship = 0xFE;
    CritterSubstruct1 &a = blocks[1].type1;
    a.moves[0] = 0x0101;
    a.moves[1] = 0x0202;
    a.moves[2] = 0x0303;
    a.moves[3] = 0x0162;
    a.pp[0] = 0x11;
    a.pp[1] = 0x22;
    a.pp[2] = 0x33;
    a.pp[3] = 0x44;
    // The six effort values come first, then cool, beauty, cute, smart and tough, and sheen last.
    // Smart and tough stand apart from the other conditions in the field list but lie next to them
    // in the block.
    const u8 condition[12] = {0x61, 0x62, 0x63, 0x64, 0x65, 0x66, 0x51, 0x52, 0x53, 0x54, 0x55, 0xFF};
    memcpy(&blocks[2], condition, 12);
    // Misc, packed by hand: location/virus bytes, the met word, IVs, ribbons.
    u8 *m = (u8 *)&blocks[3];
    m[0] = 0x3C;
    m[1] = 0x99;
    // Met level takes bits 0-6, the game 7-10, the ball 11-14 and the trainer's gender bit 15. The
    // values here make 0xDAD5.
    u16 met = 0x55 | (5 << 7) | (0xB << 11) | (1 << 15);
    memcpy(m + 2, &met, 2);
    // Six individual values of five bits each fill bits 0-29. Bit 30 is the egg flag, left 0, and
    // bit 31 the ability number.
    u32 ivs = 31 | (1 << 5) | (2 << 10) | (3 << 15) | (30u << 20) | (17u << 25) | (1u << 31);
    memcpy(m + 4, &ivs, 4);
    // Five contest ranks of three bits fill bits 0-14, single ribbons 15-26, the unused four 27-30
    // and the fateful-encounter flag bit 31. Bits 16, 19, 21 and 24 are missing because those
    // ribbons have the value 0 in the field list.
    u32 ribbons = 4 | (3 << 3) | (2 << 6) | (1 << 9) | (4 << 12) | (1 << 15) | (1 << 17) | (1 << 18) |
                  (1 << 20) | (1 << 22) | (1 << 23) | (1 << 25) | (1 << 26) | (0xAu << 27) | (1u << 31);
    memcpy(m + 8, &ribbons, 4);
    return blocks;
}

// Personalities covering every order, with varied upper bits.
std::vector<u32> AllOrderPersonalities()
{
    std::vector<u32> personalities;
    // The product wraps in 32 bits and is rounded down to a multiple of 24; adding n then makes
    // the remainder, and so the block order, exactly n. For n = 1 the product wraps to 1013904242,
    // is rounded to 1013904240 and ends as 1013904241.
    for (u32 n = 0; n < 24; n++)
        personalities.push_back(0x9E3779B9u * (n + 1) / 24 * 24 + n);
    return personalities;
}

TEST_F(CritterRecord, EveryFieldRoundTripsAndTheBytesDecipherToThePlainBlocks)
{
    const auto expected = ExpectedBlocks();
    for (u32 personality : AllOrderPersonalities())
    {
        SCOPED_TRACE(testing::Message() << "personality " << personality << " order " << personality % 24);
        BoxCritter record = EmptyRecord(personality, kOtId);
        // All fields are written before any is read back, so a write that spills into a field set
        // earlier is caught as well.
        for (const FieldValue &f : kFieldValues)
            Set(&record, f.field, f.value);
        for (const FieldValue &f : kFieldValues)
            EXPECT_EQ(Get(&record, f.field), f.value) << "field " << f.field;
        EXPECT_EQ(Get(&record, CRITTER_FIELD_IS_BAD_EGG), 0u);
        // No step wrote this flag directly: storing a nonzero species sets it.
        EXPECT_EQ(Get(&record, CRITTER_FIELD_HAS_SPECIES), 1u);

        // The stored words are the plain blocks in the order's positions,
        // each word combined with personality ^ trainer id.
        const std::array<u8, 4> order = Permutation(personality % 24);
        u32 key = personality ^ kOtId;
        u16 sum = 0;
        // order[position] names the block stored at that position. For order 1 that is 0,1,3,2, so
        // position 2 holds the misc block and position 3 the condition block.
        for (int position = 0; position < 4; position++)
        {
            u32 plain[3];
            memcpy(plain, &expected[order[position]], 12);
            for (int w = 0; w < 3; w++)
            {
                EXPECT_EQ(record.secure.raw[position * 3 + w], plain[w] ^ key)
                    << "position " << position << " word " << w;
                // The checksum adds the two 16-bit halves of each plain word and wraps at 16 bits.
                // It is taken over the plain words, so neither the key nor the block order changes
                // it.
                sum += (u16)plain[w] + (u16)(plain[w] >> 16);
            }
        }
        EXPECT_EQ(record.checksum, sum);
    }
}

TEST_F(CritterRecord, KeyZeroStoresTheBlocksInTheClearAndOrder24IsOrder0)
{
    // 24 ^ 24 is 0, so the enciphering changes nothing, and 24 % 24 selects order 0. The fields
    // can then be read straight from the bytes.
    BoxCritter record = EmptyRecord(24, 24);
    Set(&record, CRITTER_FIELD_SPECIES, 0x0A0B);
    Set(&record, CRITTER_FIELD_SHEEN, 0x77);
    u16 species;
    // The protected part starts at byte 32 and holds four blocks of 12 bytes each.
    memcpy(&species, (u8 *)&record + 32, 2);
    EXPECT_EQ(species, 0x0A0B);                       // growth at position 0
    EXPECT_EQ(((u8 *)&record)[32 + 24 + 11], 0x77);   // condition at position 2

    // Order 23 is 3,2,1,0: block 3 comes first, at byte 32, and block 0 last, at 32 + 3 * 12 = 68.
    // Block numbers end at 3, so 4 gives a null pointer.
    BoxCritter last = EmptyRecord(23, 0);
    EXPECT_EQ((u8 *)GetSubstruct(&last, 23, 3) - (u8 *)&last, 32);
    EXPECT_EQ((u8 *)GetSubstruct(&last, 23, 0) - (u8 *)&last, 68);
    EXPECT_EQ(GetSubstruct(&last, 23, 4), nullptr);
}

// What is written and what must come back. The party test further down uses the same type with
// both values equal.
struct WidthCase
{
    s32 field;
    u32 written;
    u32 read;
};

// Extra bits are cut off, not clamped: 0xE3 in a five-bit field reads back as 3, and 0xFE in a
// one-bit field as 0.
TEST_F(CritterRecord, BitFieldsTakeTheLowBitsOfTheirByte)
{
    const WidthCase cases[] = {
        {CRITTER_FIELD_MET_LEVEL, 0xFF, 0x7F},
        {CRITTER_FIELD_MET_GAME, 0x1F, 0xF},
        {CRITTER_FIELD_CRITTERBALL, 0xF4, 0x4},
        {CRITTER_FIELD_HP_IV, 0xE3, 0x3},
        {CRITTER_FIELD_SP_DEFENSE_IV, 0x3F, 0x1F},
        {CRITTER_FIELD_ABILITY_NUM, 0xFE, 0},
        {CRITTER_FIELD_OT_GENDER, 0x03, 1},
        {CRITTER_FIELD_TOUGH_RIBBON, 0x0F, 7},
        {CRITTER_FIELD_UNUSED_RIBBONS, 0x3C, 0xC},
        {CRITTER_FIELD_WORLD_RIBBON, 0x02, 0},
        {CRITTER_FIELD_IS_BAD_EGG, 0x02, 0},
        {CRITTER_FIELD_HEADER_IS_EGG, 0x03, 1},
        {CRITTER_FIELD_FRIENDSHIP, 0x1FF, 0xFF},
        {CRITTER_FIELD_HELD_ITEM, 0x12345, 0x2345},
    };
    for (const WidthCase &c : cases)
    {
        // A fresh record for each case, so that flags set by one case cannot affect the next.
        BoxCritter record = EmptyRecord(0x1234567, kOtId);
        Set(&record, c.field, c.written);
        EXPECT_EQ(Get(&record, c.field), c.read) << "field " << c.field;
    }
}

TEST_F(CritterRecord, PackedAndDerivedViews)
{
    BoxCritter record = EmptyRecord(0xCAFE, kOtId);
    Set(&record, CRITTER_FIELD_SPECIES, kSpecies);
    u32 ivs = 0x3FFFFFFF & 0x2A5A5A5A;
    Set(&record, CRITTER_FIELD_ABILITY_NUM, 1);
    // The value written has both upper bits set, yet only 30 bits belong to this field. The egg
    // flag at bit 30 stays 0 and the ability number at bit 31 keeps the 1 stored just before.
    Set(&record, CRITTER_FIELD_IVS, ivs | 0xC0000000);
    EXPECT_EQ(Get(&record, CRITTER_FIELD_IVS), ivs);
    EXPECT_EQ(Get(&record, CRITTER_FIELD_ABILITY_NUM), 1u);   // bits 30-31 kept
    EXPECT_EQ(Get(&record, CRITTER_FIELD_IS_EGG), 0u);
    // Attack is the second group of five bits, which is 18 for this value.
    EXPECT_EQ(Get(&record, CRITTER_FIELD_ATTACK_IV), (ivs >> 5) & 0x1F);

    Set(&record, CRITTER_FIELD_COOL_RIBBON, 4);
    Set(&record, CRITTER_FIELD_TOUGH_RIBBON, 2);
    Set(&record, CRITTER_FIELD_CHAMPION_RIBBON, 1);
    Set(&record, CRITTER_FIELD_WORLD_RIBBON, 1);
    Set(&record, CRITTER_FIELD_UNUSED_RIBBONS, 0xF);   // not counted
    // Ranks count with their height: 4 + 2 for the two contests and 1 each for the champion and
    // world ribbons.
    EXPECT_EQ(Get(&record, CRITTER_FIELD_RIBBON_COUNT), 8u);
    // The packed view has its own layout: champion at bit 0, the five ranks from bit 1 on, and the
    // single ribbons behind them up to world at bit 26. In the stored word champion is at bit 15,
    // so the two must not be mixed up.
    EXPECT_EQ(Get(&record, CRITTER_FIELD_RIBBONS), 1u | (4u << 1) | (2u << 13) | (1u << 26));

    // The list is passed without a length, so its last entry has to mark the end.
    const u16 list[] = {5, 0x0101, 7, 0x0202, 0x163};
    Set(&record, CRITTER_FIELD_MOVE1, 0x0202);
    Set(&record, CRITTER_FIELD_MOVE3, 0x0101);
    // Bit i is set when the creature knows list[i]. 0x0101 is at index 1 and 0x0202 at index 3,
    // which gives 0b1010, whatever slots the moves are in.
    EXPECT_EQ(GetBoxCritterData3(&record, CRITTER_FIELD_KNOWN_MOVES, (void *)list), 0b1010u);

    // Species 0 / egg.
    EXPECT_EQ(Get(&record, CRITTER_FIELD_SPECIES_OR_EGG), kSpecies);
    // The egg flag exists twice, in the misc block and in the header. Writing the protected one
    // updates the header copy too, and an egg then reports no ribbons and no known moves.
    Set(&record, CRITTER_FIELD_IS_EGG, 1);
    EXPECT_EQ(Get(&record, CRITTER_FIELD_HEADER_IS_EGG), 1u);
    EXPECT_EQ(Get(&record, CRITTER_FIELD_SPECIES_OR_EGG), (u32)SPECIES_EGG);
    EXPECT_EQ(Get(&record, CRITTER_FIELD_RIBBON_COUNT), 0u);
    EXPECT_EQ(GetBoxCritterData3(&record, CRITTER_FIELD_KNOWN_MOVES, (void *)list), 0u);
    Set(&record, CRITTER_FIELD_IVS, 0);
    EXPECT_EQ(Get(&record, CRITTER_FIELD_IS_EGG), 1u);   // an egg stays an egg
    Set(&record, CRITTER_FIELD_IS_EGG, 0);
    EXPECT_EQ(Get(&record, CRITTER_FIELD_HEADER_IS_EGG), 0u);
    Set(&record, CRITTER_FIELD_SPECIES, 0);
    EXPECT_EQ(Get(&record, CRITTER_FIELD_HAS_SPECIES), 0u);
    EXPECT_EQ(Get(&record, CRITTER_FIELD_SPECIES_OR_EGG), 0u);
    // Unknown ids and the party-only ids read 0 on a stored record.
    for (s32 field : {55, 56, 59, 64, 84, 88, 89, 1000, -1})
        EXPECT_EQ(Get(&record, field), 0u) << field;
}

struct NicknameCase
{
    const char *name;
    u8 language;
    bool egg;
    bool badEgg;
    // In the language 1 cases the text is wrapped in two control pairs, 0xFC 0x15 before and 0xFC
    // 0x16 after.
    std::vector<u8> expected;   // up to and with the final 0xFF
    // The length without the final 0xFF. Control bytes count, so six characters between the two
    // pairs give 10.
    u32 result;
};

// A bad egg is looked at first, then an egg, then the language. The last case has both egg flags
// set and language 1, and still gives the bad egg's text without control pairs. In language 1 the
// text ends after six characters at the latest, so the seventh is dropped.
TEST_F(CritterRecord, NicknameReadsByItsFourCases)
{
    const NicknameCase cases[] = {
        {"\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A", 2, false, false, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0xFF}, 10},
        {"\x01\x02\x03\x04\x05\x06\x07\xFF\xFF\xFF", 1, false, false, {0xFC, 0x15, 1, 2, 3, 4, 5, 6, 0xFC, 0x16, 0xFF}, 10},
        {"\x01\x02\xFF\x04\x05\x06\x07\xFF\xFF\xFF", 1, false, false, {0xFC, 0x15, 1, 2, 0xFC, 0x16, 0xFF}, 6},
        {"\x01\x02\x03\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 2, true, false, {0x31, 0x32, 0xFF}, 2},
        {"\x01\x02\x03\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 1, true, true, {0x21, 0x22, 0x23, 0xFF}, 3},
    };
    for (const NicknameCase &c : cases)
    {
        BoxCritter record = EmptyRecord(77, kOtId);
        SetBoxCritterData(&record, CRITTER_FIELD_NICKNAME, c.name);
        Set(&record, CRITTER_FIELD_LANGUAGE, c.language);
        Set(&record, CRITTER_FIELD_HEADER_IS_EGG, c.egg);
        Set(&record, CRITTER_FIELD_IS_BAD_EGG, c.badEgg);
        u8 out[24];
        // Fills the buffer with a byte that none of the expected texts contains, so that a write
        // behind the terminator can be seen.
        memset(out, 0xEE, sizeof(out));
        EXPECT_EQ(GetBoxCritterData3(&record, CRITTER_FIELD_NICKNAME, out), c.result);
        EXPECT_EQ(std::vector<u8>(out, out + c.expected.size()), c.expected);
        EXPECT_EQ(out[c.expected.size()], 0xEE) << "wrote past the text";
    }
    BoxCritter record = EmptyRecord(77, kOtId);
    // Eight characters are offered but the field holds seven. The reader adds the terminator at
    // index 7 and leaves index 8 untouched.
    SetBoxCritterData(&record, CRITTER_FIELD_OT_NAME, "\x41\x42\x43\x44\x45\x46\x47\x48");
    u8 ot[9];
    memset(ot, 0xEE, sizeof(ot));
    EXPECT_EQ(GetBoxCritterData3(&record, CRITTER_FIELD_OT_NAME, ot), 7u);
    EXPECT_EQ(std::vector<u8>(ot, ot + 9), (std::vector<u8>{0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0xFF, 0xEE}));
}

TEST_F(CritterRecord, AFlippedProtectedByteMakesABadEggOnFirstAccess)
{
    for (u32 personality : AllOrderPersonalities())
    {
        // Steps of five from 32 to 77 hit each of the four block positions at least twice, and
        // with 24 orders each kind of block is hit too.
        for (int offset = 32; offset < 80; offset += 5)
        {
            SCOPED_TRACE(testing::Message() << "personality " << personality << " byte " << offset);
            BoxCritter record = EmptyRecord(personality, kOtId);
            for (const FieldValue &f : kFieldValues)
                Set(&record, f.field, f.value);
            // Flipping the lowest bit of a stored byte flips the same bit of the plain one, as the
            // key is only XORed on. That moves the sum by 1 or by 256, so it can no longer match
            // this checksum.
            u16 stored = record.checksum;
            ((u8 *)&record)[offset] ^= 0x01;

            // Header fields are read without deciphering and mark nothing.
            EXPECT_EQ(Get(&record, CRITTER_FIELD_PERSONALITY), personality);
            // The header has to be read before any protected field, because the next read is the
            // one that finds the damage and sets the flags.
            EXPECT_EQ(Get(&record, CRITTER_FIELD_IS_BAD_EGG), 0u);

            // This read deciphers the blocks, finds the wrong sum and marks the record: bad-egg
            // flag, both egg flags, and the egg species as the answer.
            EXPECT_EQ(Get(&record, CRITTER_FIELD_SPECIES), (u32)SPECIES_EGG);
            EXPECT_EQ(Get(&record, CRITTER_FIELD_IS_BAD_EGG), 1u);
            EXPECT_EQ(Get(&record, CRITTER_FIELD_HEADER_IS_EGG), 1u);
            EXPECT_EQ(Get(&record, CRITTER_FIELD_IS_EGG), 1u);
            // The checksum is not brought up to date, neither now nor by the dropped write below,
            // so the damage is not covered up.
            EXPECT_EQ(record.checksum, stored);
            // Writes to a bad egg are dropped.
            u32 before = Get(&record, CRITTER_FIELD_HELD_ITEM);
            Set(&record, CRITTER_FIELD_HELD_ITEM, before ^ 0x55);
            EXPECT_EQ(Get(&record, CRITTER_FIELD_HELD_ITEM), before);
            EXPECT_EQ(record.checksum, stored);
        }
    }
}

TEST_F(CritterRecord, AValidRecordNeverBecomesABadEgg)
{
    // An all-zero record has key 0, plain blocks of 0 and checksum 0, which agree with each other,
    // so an empty slot counts as valid.
    BoxCritter zero;
    ZeroBoxCritterData(&zero);
    EXPECT_EQ(Get(&zero, CRITTER_FIELD_SPECIES), 0u);
    EXPECT_EQ(Get(&zero, CRITTER_FIELD_IS_BAD_EGG), 0u);

    BoxCritter record = EmptyRecord(0xABCDEF01, kOtId);
    for (const FieldValue &f : kFieldValues)
        Set(&record, f.field, f.value);
    // Each number field is read several times over, since a read that left the blocks altered
    // would make a later one fail the checksum. KNOWN_MOVES is skipped because it needs a list and
    // Get passes none.
    for (int round = 0; round < 3; round++)
        for (s32 field = 11; field <= 90; field++)
            if (field != CRITTER_FIELD_KNOWN_MOVES)
                Get(&record, field);
    EXPECT_EQ(Get(&record, CRITTER_FIELD_IS_BAD_EGG), 0u);
    EXPECT_EQ(Get(&record, CRITTER_FIELD_SPECIES), 0x0123u);

    // Rewriting the trainer id of a filled record breaks it.
    u32 other = kOtId + 1;
    // The trainer id is half of the key. Writing it does not encipher the blocks again, so the
    // next protected read uses the wrong key and the sum no longer fits. Ids must therefore be set
    // before the blocks are enciphered, as EmptyRecord does.
    SetBoxCritterData(&record, CRITTER_FIELD_OT_ID, &other);
    EXPECT_EQ(Get(&record, CRITTER_FIELD_SPECIES), (u32)SPECIES_EGG);
}

TEST_F(CritterRecord, PartyTailFields)
{
    Critter critter;
    ZeroCritterData(&critter);
    // Clearing a party record does not leave mail at 0, because 0 could be taken for a mail slot;
    // it gets its own empty value.
    EXPECT_EQ(critter.mail, CRITTER_MAIL_NONE);
    critter.box = EmptyRecord(3, kOtId);
    const WidthCase cases[] = {
        {CRITTER_FIELD_STATUS, 0x12345678, 0x12345678},
        {CRITTER_FIELD_LEVEL, 55, 55},
        {CRITTER_FIELD_HP, 0x1234, 0x1234},
        {CRITTER_FIELD_MAX_HP, 0x2345, 0x2345},
        {CRITTER_FIELD_ATTACK, 0x111, 0x111},
        {CRITTER_FIELD_RAW_DEFENSE, 0x222, 0x222},
        {CRITTER_FIELD_SPEED, 0x333, 0x333},
        {CRITTER_FIELD_RAW_SP_ATTACK, 0x444, 0x444},
        {CRITTER_FIELD_SP_DEFENSE, 0x555, 0x555},
        {CRITTER_FIELD_MAIL, 3, 3},
    };
    for (const WidthCase &c : cases)
    {
        SetCritterData(&critter, c.field, &c.written);
        EXPECT_EQ(GetCritterData3(&critter, c.field, nullptr), c.read) << c.field;
    }
    // The raw and the plain id of a stat write the same member, so either one reads back what the
    // other stored.
    EXPECT_EQ(critter.defense, 0x222);
    EXPECT_EQ(GetCritterData3(&critter, CRITTER_FIELD_DEFENSE, nullptr), 0x222u);
    EXPECT_EQ(GetCritterData3(&critter, CRITTER_FIELD_RAW_SPEED, nullptr), 0x333u);
    u32 species = kSpecies;
    SetCritterData(&critter, CRITTER_FIELD_SPECIES_OR_EGG, &species);   // ignored
    EXPECT_EQ(GetCritterData3(&critter, CRITTER_FIELD_SPECIES, nullptr), 0u);
    // A stored record has no party part, so a party field asked of it answers 0 instead of reading
    // past its end.
    EXPECT_EQ(GetBoxCritterData3(&critter.box, CRITTER_FIELD_LEVEL, nullptr), 0u);
}

// Header and party fields written by id change exactly their member, and
// read back from it, whatever the bytes around them hold.
TEST_F(CritterRecord, HeaderAndPartyFieldsLandInTheirMembers)
{
    struct HeaderCase
    {
        s32 field;
        u32 value;
        // Sets the member by name, as a second route to the same result. The field id and the
        // member can then be checked against each other without going through the setter twice.
        void (*apply)(BoxCritter &, u32);
    };
    const HeaderCase headerCases[] = {
        {CRITTER_FIELD_PERSONALITY, 0x01234567, [](BoxCritter &r, u32 v) { r.personality = v; }},
        {CRITTER_FIELD_OT_ID, 0x89ABCDEF, [](BoxCritter &r, u32 v) { r.otId = v; }},
        {CRITTER_FIELD_LANGUAGE, 0x3C, [](BoxCritter &r, u32 v) { r.language = (u8)v; }},
        {CRITTER_FIELD_IS_BAD_EGG, 0, [](BoxCritter &r, u32 v) { r.isBadEgg = v & 1; }},
        {CRITTER_FIELD_HAS_SPECIES, 0, [](BoxCritter &r, u32 v) { r.hasSpecies = v & 1; }},
        {CRITTER_FIELD_HEADER_IS_EGG, 0, [](BoxCritter &r, u32 v) { r.isEgg = v & 1; }},
        {CRITTER_FIELD_MARKINGS, 0x0F, [](BoxCritter &r, u32 v) { r.markings = (u8)v; }},
        {CRITTER_FIELD_CHECKSUM, 0x1357, [](BoxCritter &r, u32 v) { r.checksum = (u16)v; }},
        {CRITTER_FIELD_UNKNOWN, 0x2468, [](BoxCritter &r, u32 v) { r.unknown = (u16)v; }},
    };
    for (const HeaderCase &c : headerCases)
    {
        BoxCritter written, expected;
        memset(&written, 0xA5, sizeof(written));   // every flag bit set, so a cleared bit shows
        memcpy(&expected, &written, sizeof(written));
        Set(&written, c.field, c.value);
        c.apply(expected, c.value);
        // Comparing all the bytes shows a write that lands in the right member but also touches a
        // neighbour.
        EXPECT_EQ(memcmp(&written, &expected, sizeof(written)), 0) << "field " << c.field;
        // Reads the record filled through its member, so the getter is tested without relying on
        // the setter.
        EXPECT_EQ(Get(&expected, c.field), c.value) << "field " << c.field;
    }

    struct PartyCase
    {
        s32 field;
        u32 value;
        void (*apply)(Critter &, u32);
    };
    // The raw ids at the end name the same members as the plain stat ids above them. Their values
    // differ so that each row is a change of its own.
    const PartyCase partyCases[] = {
        {CRITTER_FIELD_STATUS, 0x12345678, [](Critter &c, u32 v) { c.status = v; }},
        {CRITTER_FIELD_LEVEL, 0x42, [](Critter &c, u32 v) { c.level = (u8)v; }},
        {CRITTER_FIELD_HP, 0x1111, [](Critter &c, u32 v) { c.hp = (u16)v; }},
        {CRITTER_FIELD_MAX_HP, 0x2222, [](Critter &c, u32 v) { c.maxHP = (u16)v; }},
        {CRITTER_FIELD_ATTACK, 0x3333, [](Critter &c, u32 v) { c.attack = (u16)v; }},
        {CRITTER_FIELD_DEFENSE, 0x4444, [](Critter &c, u32 v) { c.defense = (u16)v; }},
        {CRITTER_FIELD_SPEED, 0x5555, [](Critter &c, u32 v) { c.speed = (u16)v; }},
        {CRITTER_FIELD_SP_ATTACK, 0x6666, [](Critter &c, u32 v) { c.spAttack = (u16)v; }},
        {CRITTER_FIELD_SP_DEFENSE, 0x7777, [](Critter &c, u32 v) { c.spDefense = (u16)v; }},
        {CRITTER_FIELD_MAIL, 0x09, [](Critter &c, u32 v) { c.mail = (u8)v; }},
        {CRITTER_FIELD_RAW_ATTACK, 0x0103, [](Critter &c, u32 v) { c.attack = (u16)v; }},
        {CRITTER_FIELD_RAW_DEFENSE, 0x0104, [](Critter &c, u32 v) { c.defense = (u16)v; }},
        {CRITTER_FIELD_RAW_SPEED, 0x0105, [](Critter &c, u32 v) { c.speed = (u16)v; }},
        {CRITTER_FIELD_RAW_SP_ATTACK, 0x0106, [](Critter &c, u32 v) { c.spAttack = (u16)v; }},
        {CRITTER_FIELD_RAW_SP_DEFENSE, 0x0107, [](Critter &c, u32 v) { c.spDefense = (u16)v; }},
    };
    for (const PartyCase &c : partyCases)
    {
        Critter written, expected;
        memset(&written, 0x5A, sizeof(written));
        memcpy(&expected, &written, sizeof(written));
        SetCritterData(&written, c.field, &c.value);
        c.apply(expected, c.value);
        EXPECT_EQ(memcmp(&written, &expected, sizeof(written)), 0) << "field " << c.field;
        // The raw ids read the stored stat without opening the stored record.
        if (c.field >= CRITTER_FIELD_RAW_ATTACK)
        {
            EXPECT_EQ(GetCritterData3(&expected, c.field, nullptr), c.value) << "field " << c.field;
        }
    }
}

// --- Creation ---

TEST_F(CritterRecord, CreationDrawsInOrderAndRepeatsWithTheSameSeed)
{
    SeedRng(0x4242);
    // The generator's own sequence: personality low and high, trainer id
    // pairs until not shiny, then the two individual-value words.
    u32 personality = Random();
    // A statement of its own, since C++ leaves open which of two calls in one expression runs
    // first. The low half must be drawn before the high half.
    personality |= (u32)Random() << 16;
    u32 otId;
    do
    {
        otId = Random();
        otId |= (u32)Random() << 16;
    } while (((otId >> 16) ^ (otId & 0xFFFF) ^ (personality >> 16) ^ (personality & 0xFFFF)) < 8);
    u16 iv1 = Random();
    u16 iv2 = Random();
    // Kept to compare with the state after creation. One draw more or less inside it would shift
    // every later random result of the same seed.
    u32 afterDraws = gRngValue;

    Critter first, second;
    SeedRng(0x4242);
    CreateCritter(&first, kSpecies, 5, CRITTER_RANDOM_IVS, FALSE, 0, OT_ID_RANDOM_NO_SHINY, 0);
    EXPECT_EQ(gRngValue, afterDraws) << "creation drew a different number of values";
    SeedRng(0x4242);
    CreateCritter(&second, kSpecies, 5, CRITTER_RANDOM_IVS, FALSE, 0, OT_ID_RANDOM_NO_SHINY, 0);
    EXPECT_EQ(memcmp(&first, &second, sizeof(first)), 0);

    EXPECT_EQ(GetCritterData3(&first, CRITTER_FIELD_PERSONALITY, nullptr), personality);
    EXPECT_EQ(GetCritterData3(&first, CRITTER_FIELD_OT_ID, nullptr), otId);
    EXPECT_FALSE(IsCritterShiny(&first));
    // Each draw supplies three values of five bits, lowest first, and its top bit goes unused. The
    // order is hp, attack, defense, then speed, sp. attack, sp. defense, the same as the field
    // ids.
    const u32 ivs[6] = {iv1 & 31u, (iv1 >> 5) & 31u, (iv1 >> 10) & 31u, iv2 & 31u, (iv2 >> 5) & 31u, (iv2 >> 10) & 31u};
    for (int i = 0; i < 6; i++)
        EXPECT_EQ(GetCritterData3(&first, CRITTER_FIELD_HP_IV + i, nullptr), ivs[i]) << i;
    // The species has two abilities, so the lowest bit of the personality chooses between them.
    EXPECT_EQ(GetCritterData3(&first, CRITTER_FIELD_ABILITY_NUM, nullptr), personality & 1);
}

// Leaves the pattern in the stack where the next call's locals will lie.
[[gnu::noinline]] void FillStack(u8 pattern)
{
    // Volatile keeps the compiler from dropping writes that nothing reads.
    volatile u8 area[16384];
    for (size_t i = 0; i < sizeof(area); i++)
        area[i] = pattern;
}

// Every byte of a new record comes from the inputs: the same seed gives the
// same bytes whatever the stack held before, for creation and its variants.
TEST_F(CritterRecord, ARecordFromOneSeedIsTheSameWhateverTheStackHeld)
{
    struct Creation
    {
        const char *name;
        void (*create)(Critter *critter);
    } creations[] = {
        {"random", [](Critter *c) { CreateCritter(c, kSpecies, 5, CRITTER_RANDOM_IVS, FALSE, 0, OT_ID_RANDOM_NO_SHINY, 0); }},
        {"fixed", [](Critter *c) { CreateCritter(c, kSpecies, 30, 31, TRUE, 0x12345678, OT_ID_PRESET, 77); }},
        {"box", [](Critter *c) { CreateBoxCritter(&c->box, kSpecies, 9, 32, FALSE, 0, OT_ID_PLAYER_ID, 0); }},
        {"nature", [](Critter *c) { CreateCritterWithNature(c, kSpecies, 5, 32, 11); }},
        {"male", [](Critter *c) { CreateMaleCritter(c, kSpecies, 5); }},
        {"evSpread", [](Critter *c) { CreateCritterWithEVSpread(c, kSpecies, 50, 0, 0x15); }},
    };
    for (const Creation &c : creations)
    {
        Critter records[2];
        // Two very different fillings: a byte that creation forgets to set would carry 0x00 in one
        // record and 0xA5 in the other.
        const u8 patterns[2] = {0x00, 0xA5};
        for (int i = 0; i < 2; i++)
        {
            // The box variant fills only the stored part of the record. Without this the party
            // part would be uninitialized and the comparison of the whole Critter would mean
            // nothing.
            ZeroCritterData(&records[i]);
            FillStack(patterns[i]);
            SeedRng(0x1357);
            c.create(&records[i]);
        }
        EXPECT_EQ(memcmp(&records[0], &records[1], sizeof(Critter)), 0) << c.name;
        // The nickname field holds the name and terminators after it.
        const u8 nickname[CRITTER_NAME_LENGTH] = {0x11, 0x12, 0x13, 0x14, EOS, EOS, EOS, EOS, EOS, EOS};
        EXPECT_EQ(memcmp(records[1].box.nickname, nickname, sizeof(nickname)), 0) << c.name;
    }
}

TEST_F(CritterRecord, CreatedRecordCarriesSpeciesPlayerAndDefaultMoves)
{
    Critter critter;
    CreateCritter(&critter, kSpecies, 5, 31, TRUE, 0x1001, OT_ID_PLAYER_ID, 0);
    EXPECT_EQ(GetCritterData3(&critter, CRITTER_FIELD_OT_ID, nullptr), kOtId);
    EXPECT_EQ(GetCritterData3(&critter, CRITTER_FIELD_SPECIES, nullptr), kSpecies);
    EXPECT_EQ(GetCritterData3(&critter, CRITTER_FIELD_LANGUAGE, nullptr), 2u);
    // Growth rate 3 multiplies the cube by 4, so this is 500.
    EXPECT_EQ(GetCritterData3(&critter, CRITTER_FIELD_EXPERIENCE, nullptr), 5u * 5 * 5 * 4);
    EXPECT_EQ(GetCritterData3(&critter, CRITTER_FIELD_LEVEL, nullptr), 5u);
    EXPECT_EQ(GetCritterData3(&critter, CRITTER_FIELD_FRIENDSHIP, nullptr), 70u);
    EXPECT_EQ(GetCritterData3(&critter, CRITTER_FIELD_MET_LEVEL, nullptr), 5u);
    EXPECT_EQ(GetCritterData3(&critter, CRITTER_FIELD_MET_GAME, nullptr), (u32)GetGameVersion());
    EXPECT_EQ(GetCritterData3(&critter, CRITTER_FIELD_CRITTERBALL, nullptr), 4u);
    EXPECT_EQ(GetCritterData3(&critter, CRITTER_FIELD_OT_GENDER, nullptr), 1u);
    EXPECT_EQ(GetCritterData3(&critter, CRITTER_FIELD_MAIL, nullptr), (u32)CRITTER_MAIL_NONE);
    // Six values of 31 set all 30 bits.
    EXPECT_EQ(GetCritterData3(&critter, CRITTER_FIELD_IVS, nullptr), 0x3FFFFFFFu);
    // The fixed personality 0x1001 is odd, which selects the second ability.
    EXPECT_EQ(GetCritterData3(&critter, CRITTER_FIELD_ABILITY_NUM, nullptr), 1u);
    EXPECT_GT(critter.maxHP, 0);
    EXPECT_EQ(critter.hp, critter.maxHP);
    u8 name[11];
    GetCritterData3(&critter, CRITTER_FIELD_NICKNAME, name);
    EXPECT_EQ(memcmp(name, "\x11\x12\x13\x14\xFF", 5), 0);
    u8 ot[8];
    GetCritterData3(&critter, CRITTER_FIELD_OT_NAME, ot);
    EXPECT_EQ(memcmp(ot, "\x01\x02\x03\xFF", 4), 0);
    // Six level-1 moves: the last four stay, with their base PP.
    for (int slot = 0; slot < 4; slot++)
    {
        EXPECT_EQ(GetCritterData3(&critter, CRITTER_FIELD_MOVE1 + slot, nullptr), 12u + slot);
        EXPECT_EQ(GetCritterData3(&critter, CRITTER_FIELD_PP1 + slot, nullptr), (12u + slot) % 40 + 5);
    }

    Critter plain;
    // This personality is odd as well, but the species has no second ability, so the number stays
    // 0. Without a learnset its first move slot stays empty too.
    CreateCritter(&plain, kSpeciesNoSecondAbility, 5, 0, TRUE, 0xFFFFFFFF, OT_ID_PRESET, 99);
    EXPECT_EQ(GetCritterData3(&plain, CRITTER_FIELD_ABILITY_NUM, nullptr), 0u);
    EXPECT_EQ(GetCritterData3(&plain, CRITTER_FIELD_OT_ID, nullptr), 99u);
    EXPECT_EQ(GetCritterData3(&plain, CRITTER_FIELD_MOVE1, nullptr), 0u);
}

// The moves a new level-5 creature of kSpecies knows.
std::vector<u32> InitialMoves()
{
    Critter critter;
    CreateCritter(&critter, kSpecies, 5, 31, TRUE, 0x1001, OT_ID_PLAYER_ID, 0);
    std::vector<u32> moves;
    for (int slot = 0; slot < 4; slot++)
        moves.push_back(GetCritterData3(&critter, CRITTER_FIELD_MOVE1 + slot, nullptr));
    return moves;
}

TEST_F(CritterRecord, LearnsetsReadOnlyInsideTheirPlace)
{
    // Whichever object the linker put first is the one the list starts in;
    // the other, right behind it, holds moves a read past its end would give.
    u16 *first = +gLearnsetTestObjectA < +gLearnsetTestObjectB ? gLearnsetTestObjectA : gLearnsetTestObjectB;
    u16 *second = first == gLearnsetTestObjectA ? gLearnsetTestObjectB : gLearnsetTestObjectA;
    const u16 list[] = {(1 << 9) | 20, (1 << 9) | 21};
    const u16 behind[] = {(1 << 9) | 30, (1 << 9) | 31, (1 << 9) | 32, 0xFFFF};
    // The list fills the last two entries of a four-entry object and has no 0xFFFF, so only the
    // object's end can stop the reader. Reading on into the other object would add 30 to 32 and
    // leave 21, 30, 31, 32 instead of 20 and 21.
    memcpy(first + 2, list, sizeof(list));
    memcpy(second, behind, sizeof(behind));

    gLevelUpLearnsets[kSpecies] = PcAddrOf(first + 2);
    EXPECT_EQ(InitialMoves(), (std::vector<u32>{20, 21, 0, 0}));

    // Addresses where no list may be read. Each has to behave like an empty learnset: four empty
    // slots and no crash.
    const struct
    {
        const char *name;
        PcAddr a;
    } nothing[] = {
        {"null", 0},
        {"code", PcAddrOf((const void *)&LearnsetTestCode)},
        {"one past the image", PcAddrOf(PcImageEnd())},
        {"unmapped emulated memory", 0x03001000u},
        {"a cartridge address", 0x08000000u + 0x7FFFFF0u},
    };
    for (const auto &c : nothing)
    {
        gLevelUpLearnsets[kSpecies] = c.a;
        EXPECT_EQ(InitialMoves(), (std::vector<u32>{0, 0, 0, 0})) << c.name;
    }
}

TEST_F(CritterRecord, VariantsMeetTheirConditionsAndEnd)
{
    SeedRng(7);
    Critter critter;
    for (u8 nature : {0, 13, 24})
    {
        CreateCritterWithNature(&critter, kSpecies, 5, 32, nature);
        EXPECT_EQ(GetNatureFromPersonality(critter.box.personality), nature);
    }
    CreateCritterWithGenderNatureLetter(&critter, kSpecies, 5, 32, CRITTER_FEMALE, 3, 5);
    EXPECT_EQ(GetGenderFromSpeciesAndPersonality(kSpecies, critter.box.personality), CRITTER_FEMALE);
    EXPECT_EQ(GetNatureFromPersonality(critter.box.personality), 3);
    // The letter argument counts from one, so asking for 5 gives letter index 4.
    EXPECT_EQ(GetGlyphetLetterByPersonalityLoByte(critter.box.personality), 4);
    CreateMaleCritter(&critter, kSpecies, 5);
    EXPECT_EQ(GetGenderFromSpeciesAndPersonality(kSpecies, critter.box.personality), CRITTER_MALE);
    // Impossible requests end instead of searching for ever.
    gSpeciesInfo[kSpeciesNoSecondAbility].genderRatio = CRITTER_GENDERLESS;
    // A genderless species has no male personality, so no draw can meet the request and the call
    // has to stop by itself.
    CreateMaleCritter(&critter, kSpeciesNoSecondAbility, 5);
    CreateCritterWithGenderNatureLetter(&critter, kSpeciesNoSecondAbility, 5, 32, CRITTER_FEMALE, 3, 0);
    // The gender cannot be met here, but the nature still is.
    EXPECT_EQ(GetNatureFromPersonality(critter.box.personality), 3);

    // The 510 effort points are split evenly over the stats whose bits are set, rounded down:
    // three stats get 170 each and four get 127. A single stat would get 510, which one byte keeps
    // as 254. 0xC0 names none of the six stats, so nothing is divided and all stay 0.
    struct
    {
        u8 spread;
        u8 value;
    } spreads[] = {{0x01, 254}, {0x03, 255}, {0x15, 170}, {0x0F, 127}, {0x1F, 102}, {0x3F, 85}, {0xC0, 0}};
    for (const auto &c : spreads)
    {
        CreateCritterWithEVSpread(&critter, kSpecies, 50, 0, c.spread);
        for (int i = 0; i < 6; i++)
            EXPECT_EQ(GetCritterData3(&critter, CRITTER_FIELD_HP_EV + i, nullptr),
                      (c.spread >> i) & 1 ? c.value : 0u)
                << "spread " << (int)c.spread << " stat " << i;
    }
}

// The generator state whose next Random() gives `draw`.
u32 StateBeforeDraw(u16 draw)
{
    const u32 a = 1103515245u;
    u32 inverse = a;
    // Newton's step doubles the number of correct low bits. An odd number is its own inverse in
    // the lowest 3 bits, so the count goes 3, 6, 12, 24, 48, and five rounds are more than the 32
    // bits need.
    for (int i = 0; i < 5; i++)
        inverse *= 2 - a * inverse;
    return (((u32)draw << 16) - 24691u) * inverse;
}

// The draw is taken modulo 100: below 45 gives nothing, 45 to 94 the common item, 95 and up the
// rare one, so 199 counts as 99. When both items are the same the draw does not matter: 55 is
// given even for 3.
TEST_F(CritterRecord, WildHeldItemByDraw)
{
    struct
    {
        u16 common, rare;
        u16 seedDraw;   // the value Random gives
        u16 item;
    } cases[] = {{100, 101, 44, 0}, {100, 101, 45, 100}, {100, 101, 94, 100}, {100, 101, 95, 101}, {100, 101, 199, 101}, {0, 0, 99, 0}, {55, 55, 3, 55}};
    for (const auto &c : cases)
    {
        gSpeciesInfo[kSpecies].itemCommon = c.common;
        gSpeciesInfo[kSpecies].itemRare = c.rare;
        CreateCritter(&gEnemyParty[0], kSpecies, 5, 31, TRUE, 1, OT_ID_PLAYER_ID, 0);
        // Set after the creature is created, right before the call under test, so that no other
        // draw can use up the prepared value.
        gRngValue = StateBeforeDraw(c.seedDraw);
        SetWildCritterHeldItem();
        EXPECT_EQ(GetCritterData3(&gEnemyParty[0], CRITTER_FIELD_HELD_ITEM, nullptr), c.item) << c.seedDraw;
    }
}

// A slot counts as taken once its record has a species, so an empty record alone would not fill
// the box. The position serves as the personality, which gives neighbouring slots different block
// orders.
void FillBox(u8 box)
{
    for (u8 pos = 0; pos < IN_BOX_COUNT; pos++)
    {
        BoxCritter *slot = GetBoxedCritterPtr(box, pos);
        *slot = EmptyRecord(pos, kOtId);
        u16 species = kSpecies;
        SetBoxCritterData(slot, CRITTER_FIELD_SPECIES, &species);
    }
}

TEST_F(CritterRecord, GivingFillsThePartyThenTheNextBoxWithRoomThenFails)
{
    Critter critter;
    CreateCritter(&critter, kSpecies, 5, 31, TRUE, 0x1001, OT_ID_PLAYER_ID, 0);
    for (u8 i = 0; i < PARTY_SIZE; i++)
    {
        EXPECT_EQ(GiveCritterToPlayer(&critter), CRITTER_GIVEN_TO_PARTY);
        EXPECT_EQ(gPlayerPartyCount, i + 1);
    }
    // The current box (13) is full: the creature wraps to box 0, position 0,
    // unless that box is full too.
    gCritterStorage.currentBox = 13;
    FillBox(13);
    FillBox(0);
    FillBox(2);
    // Makes the hole after its box was filled. The loop below leaves box 2 out, or it would close
    // the hole again.
    ZeroBoxCritterData(GetBoxedCritterPtr(2, 7));
    for (u8 box = 1; box < 13; box++)
        if (box != 2)
            FillBox(box);
    // A second hole, at the very last position of its box, for the gift after the next.
    ZeroBoxCritterData(GetBoxedCritterPtr(5, 29));
    EXPECT_EQ(GiveCritterToPlayer(&critter), CRITTER_GIVEN_TO_PC);
    // From the full box 13 the search wraps to 0 and passes 1 before it finds room in 2. The two
    // special variables and variable 0x4037 tell the caller where the creature went.
    EXPECT_EQ(gSpecialVar_CritterBoxId, 2);
    EXPECT_EQ(gSpecialVar_CritterBoxPos, 7);
    EXPECT_EQ(VarGet(0x4037), 2);
    EXPECT_EQ(GetBoxCritterDataAt(2, 7, CRITTER_FIELD_SPECIES), kSpecies);
    // Goes straight to storage without trying the party, and takes the only hole left.
    EXPECT_EQ(SendCritterToPC(&critter), CRITTER_GIVEN_TO_PC);
    EXPECT_EQ(gSpecialVar_CritterBoxId, 5);
    EXPECT_EQ(gSpecialVar_CritterBoxPos, 29);
    EXPECT_TRUE(IsCritterStorageFull());
    ZeroBoxCritterData(GetBoxedCritterPtr(13, 0));
    EXPECT_FALSE(IsCritterStorageFull());
    // Fills the reopened slot in the current box, so party and storage are both full from here on
    // and the two calls that follow must refuse.
    EXPECT_EQ(SendCritterToPC(&critter), CRITTER_GIVEN_TO_PC);
    EXPECT_TRUE(IsPlayerPartyAndCritterStorageFull());
    EXPECT_EQ(SendCritterToPC(&critter), CRITTER_CANT_GIVE);
    EXPECT_EQ(GiveCritterToPlayer(&critter), CRITTER_CANT_GIVE);
}

// Slot 3 is filled but lies behind the empty slot 2, so the count is 2. Code that uses the count
// relies on a party without gaps.
TEST_F(CritterRecord, PartyCountStopsAtTheFirstEmptySlot)
{
    Critter critter;
    CreateCritter(&critter, kSpecies, 5, 31, TRUE, 1, OT_ID_PLAYER_ID, 0);
    gPlayerParty[0] = critter;
    gPlayerParty[1] = critter;
    gPlayerParty[3] = critter;
    EXPECT_EQ(CalculatePlayerPartyCount(), 2);
    EXPECT_EQ(gPlayerPartyCount, 2);
}

// --- The creature index ---

class CritterIndex : public testing::Test
{
protected:
    void SetUp() override
    {
        // The numbering table is written after the general reset. Entry species - 1 holds the
        // number: species 1 to 386 map to themselves and 387 to 411 to 0, meaning no number.
        ResetWorld();
        for (u16 species = 1; species <= 411; species++)
            sSpeciesToNationalCritterdexNum[species - 1] = species <= 386 ? species : 0;
    }
};

TEST_F(CritterIndex, SeenAndCaughtForTheFirstLastAndOutOfRangeNumbers)
{
    // 1 and 386 are the ends of the counted index. 416 is the last number whose flag is accepted,
    // although the count leaves it out.
    for (u16 number : {1, 386, 416})
    {
        SCOPED_TRACE(number);
        EXPECT_FALSE(GetSetCritterdexFlag(number, FLAG_GET_SEEN));
        // Caught is stored first on purpose of the next check: the bit alone must not make the
        // creature count as caught.
        GetSetCritterdexFlag(number, FLAG_SET_CAUGHT);
        EXPECT_FALSE(GetSetCritterdexFlag(number, FLAG_GET_CAUGHT)) << "caught needs seen too";
        GetSetCritterdexFlag(number, FLAG_SET_SEEN);
        EXPECT_TRUE(GetSetCritterdexFlag(number, FLAG_GET_SEEN));
        EXPECT_TRUE(GetSetCritterdexFlag(number, FLAG_GET_CAUGHT));
        // Flags start at bit 0 for number 1. Number 386 has index 385, which is byte 48, bit 1;
        // number 416 is byte 51, bit 7.
        u16 index = number - 1;
        u8 bit = 1 << (index % 8);
        EXPECT_EQ(gSaveBlock2.critterdex.owned[index / 8] & bit, bit);
        EXPECT_EQ(gSaveBlock2.critterdex.seen[index / 8] & bit, bit);
        // Seen is stored in three places, once in the index itself and twice in the other save
        // block, and all three have to be written together.
        EXPECT_EQ(gSaveBlock1.seen1[index / 8] & bit, bit);
        EXPECT_EQ(gSaveBlock1.seen2[index / 8] & bit, bit);
        EXPECT_FALSE(GetSetCritterdexFlag(number, 4));
    }
    EXPECT_EQ(GetNationalCritterdexCount(FLAG_GET_SEEN), 2);   // 416 is past the index
    // Of the three numbers only 1 lies in the smaller regional index.
    EXPECT_EQ(GetVardaCritterdexCount(FLAG_GET_CAUGHT), 1);
    EXPECT_EQ(GetNationalCritterdexCount(5), 0);

    // Out of range: nothing is written anywhere.
    SaveBlock1 before1 = gSaveBlock1;
    SaveBlock2 before2 = gSaveBlock2;
    for (u16 number : {0, 417, 0xFFFF})
    {
        GetSetCritterdexFlag(number, FLAG_SET_SEEN);
        GetSetCritterdexFlag(number, FLAG_SET_CAUGHT);
        EXPECT_FALSE(GetSetCritterdexFlag(number, FLAG_GET_SEEN)) << number;
        EXPECT_FALSE(GetSetCritterdexFlag(number, FLAG_GET_CAUGHT)) << number;
    }
    EXPECT_EQ(memcmp(&before1, &gSaveBlock1, sizeof(before1)), 0);
    EXPECT_EQ(memcmp(&before2, &gSaveBlock2, sizeof(before2)), 0);
    EXPECT_FALSE(DexScreen_GetSetCritterdexFlag(412, FLAG_GET_SEEN, TRUE));
}

TEST_F(CritterIndex, EveryCopyOfSeenMustAgree)
{
    GetSetCritterdexFlag(25, FLAG_SET_SEEN);
    GetSetCritterdexFlag(25, FLAG_SET_CAUGHT);
    // Number 25 has index 24, which is byte 3, bit 0. Clearing it in one copy alone is enough to
    // lose both seen and caught.
    gSaveBlock1.seen2[24 / 8] &= ~(1 << (24 % 8));
    EXPECT_FALSE(GetSetCritterdexFlag(25, FLAG_GET_SEEN));
    EXPECT_FALSE(GetSetCritterdexFlag(25, FLAG_GET_CAUGHT));
    EXPECT_TRUE(DexScreen_GetSetCritterdexFlag(26, FLAG_GET_SEEN, TRUE) == FALSE);
}

// The second sighting finds the species already seen and leaves 0x1111 in place. Registering by a
// catch stores the personality as well.
TEST_F(CritterIndex, FirstRegistrationKeepsItsPersonality)
{
    HandleSetCritterdexFlag(SPECIES_GLYPHET, FLAG_SET_SEEN, 0x1111);
    HandleSetCritterdexFlag(SPECIES_GLYPHET, FLAG_SET_SEEN, 0x2222);
    HandleSetCritterdexFlag(SPECIES_DIZZPAW, FLAG_SET_CAUGHT, 0x3333);
    EXPECT_EQ(gSaveBlock2.critterdex.glyphetPersonality, 0x1111u);
    EXPECT_EQ(gSaveBlock2.critterdex.dizzpawPersonality, 0x3333u);
}

TEST_F(CritterIndex, NumberingConversions)
{
    // Species 400 now shares number 300 with species 300. The search goes up from the lowest
    // species, so 300 is the answer.
    sSpeciesToNationalCritterdexNum[400 - 1] = 300;
    EXPECT_EQ(NationalCritterdexNumToSpecies(300), 300);   // the first match wins
    EXPECT_EQ(NationalCritterdexNumToSpecies(0), 0);
    EXPECT_EQ(SpeciesToNationalCritterdexNum(0), 0);
    EXPECT_EQ(SpeciesToNationalCritterdexNum(412), 0);
    EXPECT_EQ(SpeciesToCritterdexNum(151), 151);
    // Numbers past 151 give 0xFFFF until the national index is on. That takes three marks at once,
    // a byte, a variable and a flag, which the next lines set.
    EXPECT_EQ(SpeciesToCritterdexNum(152), 0xFFFF);
    gSaveBlock2.critterdex.nationalMagic = 0xB9;
    VarSet(0x404E, 0x6258);
    FlagSet(0x840);
    EXPECT_EQ(SpeciesToCritterdexNum(152), 152);
    sCorranToNationalOrder[0] = 152;
    // Two places name the same number, and the way back returns the first, counted from one.
    sCorranToNationalOrder[1] = 152;
    EXPECT_EQ(CorranToNationalOrder(1), 152);
    EXPECT_EQ(CorranToNationalOrder(0), 0);
    EXPECT_EQ(NationalToCorranOrder(152), 1);
    gCritterdexEntries[5].height = 7;
    gCritterdexEntries[5].weight = 90;
    EXPECT_EQ(GetCritterdexHeightWeight(5, 0), 7);
    EXPECT_EQ(GetCritterdexHeightWeight(5, 1), 90);
    // Selector 0 is the height and 1 the weight; another selector gives 1.
    EXPECT_EQ(GetCritterdexHeightWeight(5, 2), 1);
}

}   // namespace

// The egg's name from the pack may be longer than a nickname: the copy a
// text shows holds a nickname's length and ends, every reader's buffer
// holding the longest name.
TEST_F(CritterRecord, ALongEggNameIsCopiedAtANicknamesLength)
{
    // Fifteen characters and the terminator. The copy stops after ten, puts 0xFF at index 10 and
    // leaves index 11 alone. ResetWorld writes its short name with a terminator over the start of
    // this one before the next test.
    memcpy(gText_EggNickname, "\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F\xFF", 16);
    Critter critter = {};
    critter.box = EmptyRecord(77, kOtId);
    Set(&critter.box, CRITTER_FIELD_HEADER_IS_EGG, 1);
    u8 out[24];
    memset(out, 0xEE, sizeof(out));
    CopyCritterNickname(out, &critter);
    EXPECT_EQ(std::vector<u8>(out, out + 12), (std::vector<u8>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0xFF, 0xEE}));
}
