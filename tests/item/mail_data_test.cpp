// Tests of the mail records: moving a creature's mail into the PC mailbox,
// freeing a record, the mail form of the letter species and an emptied
// store.
#include <gtest/gtest.h>

#include <cstring>

#include "daycare_world.h"
#include "item/mail_data.h"

using namespace daycare_world;

namespace {

// Runs the mail store of the save block through moves, frees and a full clear. The tests fill
// records with Written, make the call, and compare what the store then holds. The low records
// belong to creatures and those from PARTY_MAIL_SLOTS on are the mailbox. A freed record keeps its
// words and loses only its item id, while a cleared one has every checked field reset.
class MailRecordsTest : public testing::Test
{
protected:
    void SetUp() override { Install(); }
};

// The words count up from firstWord, so records given different starts can be told apart after a
// move. Clearing first gives the fields not set here a defined value.
Mail Written(u16 item, u16 firstWord)
{
    Mail mail;
    ClearMailStruct(&mail);
    for (u16 i = 0; i < MAIL_WORDS_COUNT; i++)
        mail.words[i] = (u16)(firstWord + i);
    mail.species = 77;
    mail.itemId = item;
    return mail;
}

TEST_F(MailRecordsTest, MovingMailToTheMailboxTakesTheFirstFreeRecord)
{
    struct Case
    {
        const char *what;
        u16 heldItem;       // what the creature holds
        bool attached;      // its mail names a record of the store
        int mailboxInUse;   // records 6.. in use
        u8 answer;
    };
    // The mailbox starts at record 6, so the answer is 6 plus the records in use: three give 9.
    // Ten in use leave no room and give MAIL_SLOT_NONE.
    const Case cases[] = {
        {"mail with its record", ITEM_ORANGE_MAIL + 2, true, 0, 6},
        {"behind three mails", ITEM_ORANGE_MAIL + 2, true, 3, 9},
        {"a mail item without a record", ITEM_RETRO_MAIL, false, 1, 7},
        {"a full mailbox", ITEM_ORANGE_MAIL + 2, true, 10, MAIL_SLOT_NONE},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new world for each case, so mails left by the case before don't take up mailbox
        // records.
        Install();
        Critter critter = MakeCritter(kMixed, 5);
        if (c.attached)
        {
            Mail written = Written(c.heldItem, 0x200);
            // The answer 0 is the record taken in the store, the one read back as the source
            // below.
            ASSERT_EQ(GiveMailToCritter2(&critter, &written), 0);
        }
        else
        {
            // Only the held item is set, so there are no written words to move.
            u16 item = c.heldItem;
            SetCritterData(&critter, CRITTER_FIELD_HELD_ITEM, &item);
        }
        for (int i = 0; i < c.mailboxInUse; i++)
            gSaveBlock1Ptr->mail[PARTY_MAIL_SLOTS + i] = Written(ITEM_ORANGE_MAIL, (u16)(0x300 + 16 * i));
        // Both are copied before the call, so that a refused move can be compared byte for byte.
        SaveBlock1 before = *gSaveBlock1Ptr;
        Critter unchanged = critter;

        u8 slot = TakeMailFromCritter2(&critter);
        EXPECT_EQ(slot, c.answer);
        if (c.answer == MAIL_SLOT_NONE)
        {
            EXPECT_EQ(memcmp(&before, gSaveBlock1Ptr, sizeof(before)), 0);
            EXPECT_EQ(memcmp(&unchanged, &critter, sizeof(critter)), 0);
            EXPECT_TRUE(CritterHasMail(&critter));
            continue;
        }
        const Mail &moved = gSaveBlock1Ptr->mail[slot];
        EXPECT_EQ(moved.itemId, c.heldItem);
        // A mail that had no record arrives with cleared words, 0xFFFF.
        EXPECT_EQ(moved.words[0], c.attached ? 0x200 : 0xFFFF);
        EXPECT_EQ(GetCritterData3(&critter, CRITTER_FIELD_HELD_ITEM, nullptr), ITEM_NONE);
        EXPECT_EQ(GetCritterData3(&critter, CRITTER_FIELD_MAIL, nullptr), MAIL_SLOT_NONE);
        // The party record is freed by its item id only: the words stay.
        const Mail &source = gSaveBlock1Ptr->mail[0];
        EXPECT_EQ(source.itemId, ITEM_NONE);
        if (c.attached)
        {
            EXPECT_EQ(memcmp(source.words, moved.words, sizeof(source.words)), 0);
        }
        // The mails already there are untouched.
        for (int i = 0; i < c.mailboxInUse; i++)
            EXPECT_EQ(gSaveBlock1Ptr->mail[PARTY_MAIL_SLOTS + i].words[0], 0x300 + 16 * i);
    }
}

TEST_F(MailRecordsTest, TheLetterFormDecodesOnlyWithinItsLetters)
{
    struct Case
    {
        u16 stored;
        u16 species;
        u16 letter;
    };
    // The letters take 30000 to 30027: 30027 gives letter 27, while 30028 comes back as it is with
    // letter 0.
    const Case cases[] = {
        {30000, SPECIES_GLYPHET, 0},
        {30027, SPECIES_GLYPHET, 27},
        {30028, 30028, 0},
        {29999, 29999, 0},
        {kMixed, kMixed, 0},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.stored);
        // The odd start value shows that the letter is written even when the answer is 0.
        u16 letter = 0xAAAA;
        EXPECT_EQ(MailSpeciesToSpecies(c.stored, &letter), c.species);
        EXPECT_EQ(letter, c.letter);
    }
}

TEST_F(MailRecordsTest, ClearingFreesEveryRecord)
{
    // Each record starts its words at 16 times its index, so record 3 begins with 48.
    for (u8 i = 0; i < MAIL_COUNT; i++)
        gSaveBlock1Ptr->mail[i] = Written((u16)(ITEM_ORANGE_MAIL + i % 12), (u16)(i * 16));
    ClearMailItemId(3);
    EXPECT_EQ(gSaveBlock1Ptr->mail[3].itemId, ITEM_NONE);
    EXPECT_EQ(gSaveBlock1Ptr->mail[3].words[0], 48);
    EXPECT_EQ(gSaveBlock1Ptr->mail[4].itemId, ITEM_ORANGE_MAIL + 4);
    SaveBlock1 before = *gSaveBlock1Ptr;
    // MAIL_COUNT is one past the last record, so the call must change nothing.
    ClearMailItemId(MAIL_COUNT);
    EXPECT_EQ(memcmp(&before, gSaveBlock1Ptr, sizeof(before)), 0);
    EXPECT_EQ(DummyMailFunc(), 0);

    ClearMailData();
    for (const Mail &mail : gSaveBlock1Ptr->mail)
    {
        EXPECT_EQ(mail.itemId, ITEM_NONE);
        // A cleared record's species is 1, not 0.
        EXPECT_EQ(mail.species, 1);
        for (u16 word : mail.words)
            EXPECT_EQ(word, 0xFFFF);
        for (u8 c : mail.playerName)
            EXPECT_EQ(c, EOS);
    }
}

}   // namespace
