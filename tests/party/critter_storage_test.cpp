// The box storage record: range answers of the accessors, the new-game reset,
// the box searches, the party counts and their specials, and saved values
// out of range.
#include <gtest/gtest.h>

#include <cstring>

#include "party/critter_storage.h"
#include "party_support.h"
#include "system/save_blocks.h"

namespace {

using orvane_test::PartyTest;
using orvane_test::Text;

// The tests share the storage record behind gCritterStoragePtr and the party in gPlayerParty, and
// count on both starting empty: box 4 must count 0 and box 0 must hold nothing but what a test
// puts there. The class adds nothing to PartyTest; it gives the tests their own suite name.
class CritterStorageTest : public PartyTest
{
};

// Each out-of-range call leaves the record as it was and answers its "none".
TEST_F(CritterStorageTest, OutOfRangeCallsChangeNothingAndAnswerNone)
{
    PutInBox(3, 7, critter_world::kPlain);
    SetCurrentBox(5);
    SetBoxWallpaper(3, 9);
    // The whole record is copied as raw bytes, so a stray write shows up wherever it lands, even
    // in another box. The creature, current box 5 and wallpaper 9 are set first so that a call
    // that wrongly clears something shows up too.
    std::vector<u8> before((u8 *)gCritterStoragePtr, (u8 *)gCritterStoragePtr + sizeof(CritterStorage));

    // A real creature, not zeros: if a set call got through, it would leave bytes that differ from
    // the empty places around it.
    BoxCritter other{};
    CreateBoxCritter(&other, critter_world::kLearner, 5, 0, TRUE, 0, OT_ID_PLAYER_ID, 0);
    Critter dest{};
    u16 species = critter_world::kLearner;
    u8 nick[11];
    memset(nick, EOS, sizeof(nick));
    // Box 14 is one past the last box (13) with a good position, position 30 is one past the last
    // place (29) with a good box, and 255 is the top of the u8 range for both.
    struct Case
    {
        u8 box;
        u8 position;
    } cases[] = {{14, 0}, {0, 30}, {255, 255}};
    for (const Case &c : cases)
    {
        SCOPED_TRACE(testing::Message() << "box " << (int)c.box << " position " << (int)c.position);
        EXPECT_EQ(GetBoxCritterDataAt(c.box, c.position, CRITTER_FIELD_SPECIES), 0u);
        EXPECT_EQ(GetAndCopyBoxCritterDataAt(c.box, c.position, CRITTER_FIELD_NICKNAME, nick), 0u);
        EXPECT_EQ(GetBoxedCritterPtr(c.box, c.position), nullptr);
        SetBoxCritterDataAt(c.box, c.position, CRITTER_FIELD_SPECIES, &species);
        SetBoxCritterNickAt(c.box, c.position, nick);
        SetBoxCritterAt(c.box, c.position, &other);
        ZeroBoxCritterAt(c.box, c.position);
        BoxCritterAtToCritter(c.box, c.position, &dest);
        // dest starts zeroed and no case may fill it, so the species stays 0 whether the call
        // clears its destination or leaves it alone.
        EXPECT_EQ(GetCritterData3(&dest, CRITTER_FIELD_SPECIES, nullptr), 0u);
        // This call takes no box, so case {14, 0} is in range here: it reads box 5, position 0,
        // and must agree with the call that names the box. Positions 30 and 255 must answer 0.
        EXPECT_EQ(GetCurrentBoxCritterData(c.position, CRITTER_FIELD_SPECIES, nullptr),
                  c.position < IN_BOX_COUNT ? GetBoxCritterDataAt(5, c.position, CRITTER_FIELD_SPECIES) : 0u);
        // Case {14, 0} is left out because the write would be a proper one into box 5, position 0,
        // and would change the record compared below.
        if (c.position >= IN_BOX_COUNT)
            SetCurrentBoxCritterData(c.position, CRITTER_FIELD_SPECIES, &species);
    }
    // Box 14 and wallpaper 16 are each one past the highest value taken, 13 and 15. Box 3 must
    // keep wallpaper 9.
    SetCurrentBox(14);
    SetBoxWallpaper(14, 1);
    SetBoxWallpaper(3, 16);
    EXPECT_EQ(GetBoxNamePtr(14), nullptr);
    EXPECT_EQ(GetBoxWallpaper(14), 0);
    EXPECT_EQ(CountCrittersInBox(14), 0);
    // A full box gives -1 too, so a caller can't tell a bad box number from a box without room by
    // this answer.
    EXPECT_EQ(GetFirstFreeBoxSpot(14), -1);

    std::vector<u8> after((u8 *)gCritterStoragePtr, (u8 *)gCritterStoragePtr + sizeof(CritterStorage));
    EXPECT_EQ(before, after);
    EXPECT_EQ(StorageGetCurrentBox(), 5);
    EXPECT_EQ(GetBoxWallpaper(3), 9);
}

TEST_F(CritterStorageTest, AccessorsReachTheRecordAtItsPlace)
{
    // 13 and 15 are the highest box and wallpaper, so a limit set one too low would fail here.
    SetCurrentBox(13);
    EXPECT_EQ(gCritterStoragePtr->currentBox, 13);
    SetBoxWallpaper(3, 15);
    EXPECT_EQ(gCritterStoragePtr->boxWallpapers[3], 15);

    PutInBox(13, 29, critter_world::kPlain);
    // The boxes begin 4 bytes into the record, with 80 bytes a creature and 30 creatures, 2400
    // bytes, a box. The last place is at 4 + 31200 + 2320 = 33524, so a change to the creature's
    // size or to what stands before the boxes fails here.
    EXPECT_EQ((u8 *)GetBoxedCritterPtr(13, 29) - (u8 *)gCritterStoragePtr, 4 + 2400 * 13 + 80 * 29);
    // Box 13 is still the current box, so the calls with and without a box number must reach the
    // same creature, both reading and writing.
    EXPECT_EQ(GetCurrentBoxCritterData(29, CRITTER_FIELD_SPECIES, nullptr), critter_world::kPlain);
    u16 species = critter_world::kLearner;
    SetCurrentBoxCritterData(29, CRITTER_FIELD_SPECIES, &species);
    EXPECT_EQ(GetBoxCritterDataAt(13, 29, CRITTER_FIELD_SPECIES), critter_world::kLearner);

    std::vector<u8> name = Text("ZED");
    // Text gives "ZED" and its end mark, four bytes. The setter gets a pointer and no length, so
    // the buffer has to cover the whole field.
    name.resize(10, EOS);   // the nickname field's width
    SetBoxCritterNickAt(13, 29, name.data());
    u8 read[11] = {};
    GetAndCopyBoxCritterDataAt(13, 29, CRITTER_FIELD_NICKNAME, read);
    EXPECT_EQ(0, memcmp(read, name.data(), 4));

    SetBoxCritterAt(2, 0, GetBoxedCritterPtr(13, 29));
    EXPECT_EQ(0, memcmp(GetBoxedCritterPtr(2, 0), GetBoxedCritterPtr(13, 29), sizeof(BoxCritter)));
    Critter party{};
    BoxCritterAtToCritter(2, 0, &party);
    EXPECT_EQ(GetCritterData3(&party, CRITTER_FIELD_SPECIES, nullptr), critter_world::kLearner);
    // The destination began as zeros, so a max HP above 0 shows that the conversion also works out
    // the party stats, not just the copied box part.
    EXPECT_GT(GetCritterData3(&party, CRITTER_FIELD_MAX_HP, nullptr), 0u);
    ZeroBoxCritterAt(2, 0);
    EXPECT_EQ(GetBoxCritterDataAt(2, 0, CRITTER_FIELD_SPECIES), 0u);
}

TEST_F(CritterStorageTest, CountsAndFirstFreeSpot)
{
    EXPECT_EQ(CountCrittersInBox(4), 0);
    EXPECT_EQ(GetFirstFreeBoxSpot(4), 0);
    PutInBox(4, 0, critter_world::kPlain);
    PutInBox(4, 1, critter_world::kPlain, true);
    PutInBox(4, 9, critter_world::kPlain);
    // The egg at 1 takes up a place like any creature: 0, 1 and 9 make three, and 2 is the first
    // gap although 3 to 8 are free too.
    EXPECT_EQ(CountCrittersInBox(4), 3);
    EXPECT_EQ(GetFirstFreeBoxSpot(4), 2);
    // The loop also writes over the three places already taken, so the count must be 30, not 33.
    for (u8 p = 0; p < IN_BOX_COUNT; p++)
        PutInBox(4, p, critter_world::kPlain);
    EXPECT_EQ(CountCrittersInBox(4), 30);
    EXPECT_EQ(GetFirstFreeBoxSpot(4), -1);
}

TEST_F(CritterStorageTest, ResetNamesBoxesFromTheGameTextAndTakesFourWallpapersInTurn)
{
    SetGameText(gText_Box, sizeof(gText_Box), "BOX");
    // A creature in box 7 and current box 9 give the reset something to undo; without them an
    // empty reset would pass those checks.
    PutInBox(7, 12, critter_world::kPlain);
    SetCurrentBox(9);
    ResetCritterStorageSystem();
    EXPECT_EQ(StorageGetCurrentBox(), 0);
    for (u8 b = 0; b < TOTAL_BOXES_COUNT; b++)
    {
        SCOPED_TRACE(b);
        EXPECT_EQ(CountCrittersInBox(b), 0);
        // The wallpapers run 0, 1, 2, 3 and start again: box 4 has 0 and box 13 has 1.
        EXPECT_EQ(GetBoxWallpaper(b), b & 3);
        // Names count from 1, so box 0 is "BOX1" and box 13 is "BOX14". Comparing the end mark as
        // well keeps "BOX14" from passing as "BOX1".
        std::vector<u8> expected = Text(("BOX" + std::to_string(b + 1)).c_str());   // with its end mark
        EXPECT_EQ(0, memcmp(GetBoxNamePtr(b), expected.data(), expected.size()));
    }
    // Every byte of every record is cleared, not only the species.
    std::vector<u8> zero(sizeof(gCritterStoragePtr->boxes), 0);
    EXPECT_EQ(0, memcmp(gCritterStoragePtr->boxes, zero.data(), zero.size()));
}

TEST_F(CritterStorageTest, ResetCutsALongBoxTextToTheNameLength)
{
    // A name holds eight characters and an end mark. "STORAGE" takes seven, so one digit fits and
    // boxes 0 and 13 (number 14) get the same name; "STORAGEXY" fills the eight and leaves no room
    // for a number.
    struct Case
    {
        const char *text;
        u8 box;
        const char *name;
    } cases[] = {
        {"STORAGE", 0, "STORAGE1"},   // the second digit does not fit
        {"STORAGE", 13, "STORAGE1"},
        {"STORAGEXY", 0, "STORAGEX"},   // nine characters, no end mark
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.text);
        SetGameText(gText_Box, sizeof(gText_Box), c.text);
        ResetCritterStorageSystem();
        std::vector<u8> expected = Text(c.name);   // with its end mark
        EXPECT_EQ(std::vector<u8>(GetBoxNamePtr(c.box), GetBoxNamePtr(c.box) + expected.size()), expected);
    }
}

// Box 0: a creature at 1, an egg at 3, a creature at 5, nothing else.
TEST_F(CritterStorageTest, SeekStepsOverGapsAndEggsByMode)
{
    PutInBox(0, 1, critter_world::kPlain);
    PutInBox(0, 3, critter_world::kPlain, true);
    PutInBox(0, 5, critter_world::kPlain);
    BoxCritter *box = GetBoxedCritterPtr(0, 0);
    // The search starts beside from, not on it: from 1 it finds 3, and from -1 it can find
    // position 0 or later, which is why from is signed. Going forward, last is included: with last
    // 4 and eggs skipped, the creature at 5 is out of reach. When last equals from there is
    // nothing to look at.
    struct Case
    {
        s8 from;
        u8 last;
        u8 mode;
        s16 expected;
    } cases[] = {
        {1, 29, SEEK_FORWARD_NO_EGGS, 5},
        {1, 29, SEEK_FORWARD, 3},
        {5, 29, SEEK_BACKWARD_NO_EGGS, 1},
        {5, 29, SEEK_BACKWARD, 3},
        {-1, 29, SEEK_FORWARD, 1},
        {5, 29, SEEK_FORWARD, -1},
        {1, 4, SEEK_FORWARD_NO_EGGS, -1},
        {0, 0, SEEK_FORWARD, -1},
        {0, 29, SEEK_BACKWARD, -1},
        {1, 29, SEEK_BACKWARD_NO_EGGS, -1},
        {29, 29, SEEK_FORWARD, -1},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(testing::Message() << "from " << (int)c.from << " mode " << (int)c.mode);
        EXPECT_EQ(SeekToNextCritterInBox(box, c.from, c.last, c.mode), c.expected);
    }
}

// A last index past the box stops at its last position: the next box's first
// creature is never reached.
TEST_F(CritterStorageTest, SeekNeverPassesTheBoxEnd)
{
    // Boxes lie one after another in memory, so index 30 counted from box 0 is this creature. A
    // search from 20 to 40 would return 30 if last were not held to 29.
    PutInBox(1, 0, critter_world::kPlain);
    EXPECT_EQ(SeekToNextCritterInBox(GetBoxedCritterPtr(0, 0), 20, 40, SEEK_FORWARD), -1);
    EXPECT_EQ(SeekToNextCritterInBox(GetBoxedCritterPtr(0, 0), 20, 255, SEEK_FORWARD_NO_EGGS), -1);
}

TEST_F(CritterStorageTest, SavedValuesOutOfRangeReadAsValid)
{
    // The values go straight into the record because the setters refuse them. Box 20 and wallpaper
    // 30 must both read as 0.
    gCritterStoragePtr->currentBox = 20;
    gCritterStoragePtr->boxWallpapers[2] = 30;
    memset(gCritterStoragePtr->boxNames[6], 0xA1, BOX_NAME_LENGTH + 1);   // nine characters, no end mark
    EXPECT_EQ(StorageGetCurrentBox(), 0);
    // The current-box read has to use the corrected box as well: it lands in the empty box 0
    // rather than past the last box.
    EXPECT_EQ(GetCurrentBoxCritterData(0, CRITTER_FIELD_SPECIES, nullptr), 0u);
    EXPECT_EQ(GetBoxWallpaper(2), 0);
    u8 *name = GetBoxNamePtr(6);
    ASSERT_NE(name, nullptr);
    // The first eight characters, 0 to 7, are kept and the ninth byte reads as the end mark, so a
    // reader of the name stops inside its field.
    EXPECT_EQ(name[7], 0xA1);
    EXPECT_EQ(name[8], EOS);
}

// Party: a creature at 0, an egg at 1, a fainted creature at 3, a creature at 5.
TEST_F(CritterStorageTest, PartyCountsAndTheirSpecials)
{
    CreateCritter(&gPlayerParty[0], critter_world::kPlain, 10, 0, TRUE, 1, OT_ID_PLAYER_ID, 0);
    CreateCritter(&gPlayerParty[1], critter_world::kPlain, 10, 0, TRUE, 2, OT_ID_PLAYER_ID, 0);
    CreateCritter(&gPlayerParty[3], critter_world::kPlain, 10, 0, TRUE, 3, OT_ID_PLAYER_ID, 0);
    CreateCritter(&gPlayerParty[5], critter_world::kPlain, 10, 0, TRUE, 4, OT_ID_PLAYER_ID, 0);
    SetField<u8>(1, CRITTER_FIELD_IS_EGG, TRUE);
    SetField<u16>(3, CRITTER_FIELD_HP, 0);

    // Slots 0, 1, 3 and 5 are taken, which makes 4. Without the egg that is 3, and without the
    // fainted creature 2. PARTY_SIZE names no slot, so nothing more is left out; leaving out slot
    // 0 gives 1, while slot 3 was not counted anyway.
    EXPECT_EQ(CountPartyCritters(), 4);
    EXPECT_EQ(CountPartyNonEggCritters(), 3);
    EXPECT_EQ(CountPartyAliveNonEggCrittersExcept(PARTY_SIZE), 2);
    EXPECT_EQ(CountPartyAliveNonEggCrittersExcept(0), 1);
    EXPECT_EQ(CountPartyAliveNonEggCrittersExcept(3), 2);

    EXPECT_EQ(RunSpecialVar(132), 3);
    // 0x0100 has low byte 0 and leaves out slot 0, giving 1. 0x0106 has low byte 6, which matches
    // no creature, so both living ones count.
    struct Case
    {
        u16 var;
        u16 expected;
    } cases[] = {{0, 1}, {5, 1}, {1, 2}, {0x0100, 1}, {0x0106, 2}};   // only the low byte names the slot
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.var);
        gSpecialVar_0x8004 = c.var;
        EXPECT_EQ(RunSpecialVar(133), c.expected);
    }
}

TEST_F(CritterStorageTest, CompactPartyKeepsOrderAndReportsTheFirstGap)
{
    CreateCritter(&gPlayerParty[0], critter_world::kPlain, 10, 0, TRUE, 1, OT_ID_PLAYER_ID, 0);
    CreateCritter(&gPlayerParty[2], critter_world::kLearner, 10, 0, TRUE, 2, OT_ID_PLAYER_ID, 0);
    CreateCritter(&gPlayerParty[5], critter_world::kEvolver, 10, 0, TRUE, 3, OT_ID_PLAYER_ID, 0);
    // The answer is the first empty slot as it was before the move. Creatures at 0, 2 and 5 end up
    // at 0, 1 and 2, and their three species show that the order is kept.
    EXPECT_EQ(CompactPartySlots(), 1);
    EXPECT_EQ(Field(0, CRITTER_FIELD_SPECIES), critter_world::kPlain);
    EXPECT_EQ(Field(1, CRITTER_FIELD_SPECIES), critter_world::kLearner);
    EXPECT_EQ(Field(2, CRITTER_FIELD_SPECIES), critter_world::kEvolver);
    // The old place at 5 has to be emptied, or the third creature would be there twice.
    for (u8 i = 3; i < PARTY_SIZE; i++)
        EXPECT_EQ(Field(i, CRITTER_FIELD_SPECIES), 0u);
    FillParty();
    std::vector<u8> before((u8 *)gPlayerParty, (u8 *)gPlayerParty + sizeof(gPlayerParty));
    // A full party has no gap to report, so the answer is 0xFFFF, and no byte of the party may
    // change.
    EXPECT_EQ(CompactPartySlots(), 0xFFFF);
    EXPECT_EQ(0, memcmp(before.data(), gPlayerParty, before.size()));
}

}   // namespace
