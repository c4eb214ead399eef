// Tests of the berries: the saved record berry with its checksum and its
// fall-back, a received berry block, the record reads, the conversions, the
// names and the record berry's item name.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "game_text.h"
#include "item_world.h"
#include "script/specials.h"

using namespace item_world;
using orvane_test::Text;
using orvane_test::UpToEos;

namespace {

// These tests drive the saved record berry through ClearEnigmaBerries and SetEnigmaBerry, then
// check which record GetBerryInfo hands out. The saved record is used while its checksum matches
// and its stage length and yield are not zero; otherwise the built-in entry of gBerries answers.
// GiftBlock builds the received block that several tests change before storing it. The tests edit
// the save, gBerries and gItems in place, and Install runs before each of them.
class BerryTest : public ::testing::Test
{
protected:
    void SetUp() override { Install(); }

    static EnigmaBerry &Saved() { return gSaveBlock1Ptr->enigmaBerry; }

    // A received block: its record named "GIFTED", effect bytes 1..18, hold
    // effect 0x21 with parameter 0x0A, the gift's other bytes 0x77.
    static std::vector<u8> GiftBlock(u32 size = BERRY_BLOCK_SIZE)
    {
        // The block is built at full size and cut at the end, so a short block holds the same
        // bytes as a full one up to the cut.
        std::vector<u8> block(BERRY_BLOCK_SIZE, 0x77);
        Berry berry = gBerries[0];
        std::vector<u8> name = Text("GIFTED");
        memcpy(berry.name, name.data(), sizeof(berry.name));
        // Both values must be non-zero, because a record with no stage length or no yield fails
        // the validity check whatever its checksum says.
        berry.stageDuration = 9;
        berry.maxYield = 4;
        memcpy(block.data(), &berry, sizeof(berry));
        for (int i = 0; i < 18; i++)
            block[BERRY_BLOCK_ITEM_EFFECT + i] = (u8)(i + 1);
        block[BERRY_BLOCK_HOLD_EFFECT] = 0x21;
        block[BERRY_BLOCK_HOLD_EFFECT_PARAM] = 0x0A;
        block.resize(size);
        return block;
    }
};

TEST_F(BerryTest, AClearedRecordBerryIsTheBuiltInOne)
{
    // The 0xAB fill makes sure that the zeros and the checksum found below were written by the
    // clear.
    memset(&Saved(), 0xAB, sizeof(EnigmaBerry));
    ClearEnigmaBerries();
    EXPECT_EQ(memcmp(&Saved().berry, &gBerries[RECORD_BERRY_TYPE - 1], sizeof(Berry)), 0);
    const u8 zeros[18] = {};
    EXPECT_EQ(memcmp(Saved().itemEffect, zeros, sizeof(zeros)), 0);
    EXPECT_EQ(Saved().holdEffect, 0);
    EXPECT_EQ(Saved().holdEffectParam, 0);
    EXPECT_EQ(Saved().checksum, GetEnigmaBerryChecksum(&Saved()));
    EXPECT_TRUE(IsEnigmaBerryValid());
    EXPECT_EQ(gSpecials[50](), TRUE);
    // This compares addresses: a valid saved berry is handed out in place. Types count from 1 and
    // gBerries from 0, hence the - 1 for the built-in entry.
    EXPECT_EQ(GetBerryInfo(RECORD_BERRY_TYPE), &Saved().berry);

    // A built-in record without a stage length or a yield is never valid.
    for (u8 *field : {&gBerries[RECORD_BERRY_TYPE - 1].stageDuration, &gBerries[RECORD_BERRY_TYPE - 1].maxYield})
    {
        u8 kept = *field;
        *field = 0;
        // The clear copies the edited entry and stores a fresh checksum, so the zero field alone
        // makes the record invalid. Each field is put back before the other is tried.
        ClearEnigmaBerries();
        EXPECT_FALSE(IsEnigmaBerryValid());
        EXPECT_EQ(gSpecials[50](), FALSE);
        EXPECT_EQ(GetBerryInfo(RECORD_BERRY_TYPE), &gBerries[RECORD_BERRY_TYPE - 1]);
        *field = kept;
    }
}

TEST_F(BerryTest, ABrokenChecksumFallsBackToTheBuiltInRecord)
{
    std::vector<u8> block = GiftBlock();
    ASSERT_TRUE(SetEnigmaBerry(block.data(), (u32)block.size()));
    ASSERT_EQ(GetBerryInfo(RECORD_BERRY_TYPE), &Saved().berry);
    u8 name[BERRY_NAME_LENGTH + 1];
    GetBerryNameByBerryType(RECORD_BERRY_TYPE, name);
    EXPECT_EQ(UpToEos(name), Text("GIFTED"));

    // One bit of the name changes while the stored checksum stays, so the record no longer matches
    // it and both the record read and the name fall back.
    Saved().berry.name[2] ^= 0x01;
    EXPECT_FALSE(IsEnigmaBerryValid());
    EXPECT_EQ(GetBerryInfo(RECORD_BERRY_TYPE), &gBerries[RECORD_BERRY_TYPE - 1]);
    GetBerryNameByBerryType(RECORD_BERRY_TYPE, name);
    EXPECT_EQ(UpToEos(name), Text("RECORD"));
}

TEST_F(BerryTest, AReceivedBlockFillsTheRecordAndAShortOneIsRefused)
{
    std::vector<u8> block = GiftBlock();
    ASSERT_TRUE(SetEnigmaBerry(block.data(), (u32)block.size()));
    EXPECT_EQ(memcmp(&Saved().berry, block.data(), sizeof(Berry)), 0);
    for (int i = 0; i < 18; i++)
        EXPECT_EQ(Saved().itemEffect[i], i + 1) << i;
    EXPECT_EQ(Saved().holdEffect, 0x21);
    EXPECT_EQ(Saved().holdEffectParam, 0x0A);
    EXPECT_TRUE(IsEnigmaBerryValid());

    EnigmaBerry before = Saved();
    std::vector<u8> shortBlock = GiftBlock(BERRY_BLOCK_SIZE - 1);
    // The first byte differs from the stored gift, so a refusal that had already copied something
    // would show in the comparison with the copy taken before.
    shortBlock[0] = 0x11;
    EXPECT_FALSE(SetEnigmaBerry(shortBlock.data(), (u32)shortBlock.size()));
    // The size is right here, so the refusal rests on the null pointer alone.
    EXPECT_FALSE(SetEnigmaBerry(nullptr, BERRY_BLOCK_SIZE));
    EXPECT_EQ(memcmp(&Saved(), &before, sizeof(EnigmaBerry)), 0);
}

TEST_F(BerryTest, DescriptionsAreReadOnlyWhereTheirAddressNamesAPlace)
{
    const Berry *builtIn = GetBerryInfo(5);
    EXPECT_EQ(UpToEos(GetBerryDescription(builtIn, 0)), Text("SWEET"));
    EXPECT_EQ(UpToEos(GetBerryDescription(builtIn, 1)), Text("ROUND"));

    // A gift's words are another cartridge's addresses.
    std::vector<u8> block = GiftBlock();
    Berry gifted;
    memcpy(&gifted, block.data(), sizeof(gifted));
    gifted.description1 = 0x08123456 | 0x70000000;
    gifted.description2 = PcAddrOf(&gSaveBlock2);   // a global of the game, not game data
    memcpy(block.data(), &gifted, sizeof(gifted));
    // The description words are changed before the block is stored, so the checksum covers them
    // and the saved record stays valid. The empty texts below therefore come from the addresses.
    ASSERT_TRUE(SetEnigmaBerry(block.data(), (u32)block.size()));
    const Berry *saved = GetBerryInfo(RECORD_BERRY_TYPE);
    ASSERT_EQ(saved, &Saved().berry);
    EXPECT_EQ(UpToEos(GetBerryDescription(saved, 0)), Text(""));
    EXPECT_EQ(UpToEos(GetBerryDescription(saved, 1)), Text(""));
}

TEST_F(BerryTest, TypesAndItemsConvertWithinTheirRanges)
{
    struct Case
    {
        u16 value;
        u8 typeOfItem;
        u16 itemOfType;
        const Berry *record;
    };
    // One value goes through all the conversions. 43 as a type gives the last berry item and
    // gBerries[42], but as an item id it is no berry and gives type 1. Values outside a range fall
    // back to the first berry.
    const Case cases[] = {
        {0, 1, ITEM_FIRST_BERRY, &gBerries[0]},
        {1, 1, ITEM_FIRST_BERRY, &gBerries[0]},
        {42, 1, ITEM_FIRST_BERRY + 41, &gBerries[41]},
        {43, 1, ITEM_LAST_BERRY, &gBerries[42]},
        {44, 1, ITEM_FIRST_BERRY, &gBerries[0]},
        {ITEM_FIRST_BERRY, 1, ITEM_FIRST_BERRY, &gBerries[0]},
        {ITEM_LAST_BERRY, 43, ITEM_FIRST_BERRY, &gBerries[0]},
        {ITEM_LAST_BERRY + 1, 1, ITEM_FIRST_BERRY, &gBerries[0]},
    };
    gBerries[RECORD_BERRY_TYPE - 1].stageDuration = 0;   // the saved berry is never valid here
    ClearEnigmaBerries();
    for (const Case &c : cases)
    {
        EXPECT_EQ(ItemIdToBerryType(c.value), c.typeOfItem) << c.value;
        EXPECT_EQ(BerryTypeToItemId(c.value), c.itemOfType) << c.value;
        // GetBerryInfo takes a u8, so a larger value would be cut by the cast, 0x100 to 0 for
        // example, and test another type.
        if (c.value < 0x100)
        {
            EXPECT_EQ(GetBerryInfo((u8)c.value), c.record) << c.value;
        }
    }
}

TEST_F(BerryTest, NamesAreSixBytesEndedAtIndexSix)
{
    u8 name[8];
    memset(name, 0x33, sizeof(name));
    GetBerryNameByBerryType(8, name);
    EXPECT_EQ(UpToEos(name), Text("B08"));

    Berry &six = gBerries[9];
    std::vector<u8> text = Text("SIXTHS");
    memcpy(six.name, text.data(), BERRY_NAME_LENGTH);
    six.name[6] = 0x2A;   // no end code in the field
    memset(name, 0x33, sizeof(name));
    GetBerryNameByBerryType(10, name);
    EXPECT_EQ(UpToEos(name), Text("SIXTHS"));
    // The end code is written by the function itself, since the field holds 0x2A at this index.
    EXPECT_EQ(name[6], EOS);
    EXPECT_EQ(name[7], 0x33) << "nothing is written past index 6";
}

TEST_F(BerryTest, TheRecordBerrysItemNameIsItsBerryNameAndTheSuffixCut)
{
    ClearEnigmaBerries();
    u8 dest[20];
    memset(dest, 0x33, sizeof(dest));
    CopyItemName(ITEM_RECORD_BERRY, dest);
    // "RECORD" and " BERRY OF OLD" cut to thirteen characters, then the end.
    EXPECT_EQ(UpToEos(dest), Text("RECORD BERRY "));
    // Thirteen characters fill indexes 0 to 12 and the end code index 13, so index 14 must still
    // hold the fill.
    EXPECT_EQ(dest[14], 0x33) << "at most 14 bytes";

    memset(dest, 0x33, sizeof(dest));
    memset(gItems[kTonic].name, orvane_test::GameChar('A'), ITEM_NAME_LENGTH);   // no end code in the field
    CopyItemName(kTonic, dest);
    // With a name field full of letters the end must come from the copy, at the same index as for
    // the record berry.
    EXPECT_EQ(dest[13], EOS);
    EXPECT_EQ(dest[14], 0x33);
}

}   // namespace
