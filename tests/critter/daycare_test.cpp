// The daycare through its script specials (called by number) and the save
// records: deposits and withdrawals with their refusals, experience, moves
// and price, the mail kept beside a creature and the mail store it comes
// from, party compaction, the texts the specials leave, the gender sign and
// the level menu through the scene harness.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "daycare_world.h"
#include "gfx/bg.h"
#include "gfx/task.h"
#include "gfx/text_boxes.h"
#include "gfx/window.h"
#include "overworld/overworld.h"
#include "party/critter_storage.h"
#include "party/party_menu.h"
#include "party/party_menu_specials.h"
#include "scene_harness.h"
#include "script/script.h"
#include "script/specials.h"
#include "system/heap.h"
#include "vnt/io_reg.h"

namespace {

using namespace daycare_world;

// Indexes into gSpecials. They must follow the order of that table: a shifted entry would make a
// test call a different special without a compile error.
enum : u16
{
    kNicknames = 181,
    kState = 182,
    kSelectedNickname = 186,
    kStore = 187,
    kChooseSend = 188,
    kLevelMenu = 189,
    kLevelsGained = 190,
    kCost = 191,
    kTake = 192,
    kReceivedMail = 195,
    kCount = 351,
    kOneSlotPut = 374,
    kOneSlotCost = 375,
    kOneSlotFilled = 376,
    kOneSlotLevels = 377,
    kOneSlotTake = 378,
};

u16 Special(u16 number)
{
    return gSpecials[number]();
}

// The test species need the cube of a level as experience, which gives 216 at level 6, 729 at
// level 9 and 1,000,000 at level 100. The tests use differences of these as step counts, since a
// step in the daycare is worth one point.
u32 Exp(u8 level)
{
    return (u32)level * level * level;
}

// The four move fields follow one another, so the slot, 0 to 3, is added to the first.
u16 MoveIn(Critter *critter, u8 slot)
{
    return (u16)Get(critter, CRITTER_FIELD_MOVE1 + slot);
}

// Rebuilds the daycare world before each test. The aliases further down give the same fixture
// other names, so that the tests are grouped by subject in the results.
class DaycareTest : public testing::Test
{
protected:
    void SetUp() override { Install(); }
};

// --- Mail store ---

using MailStore = DaycareTest;

// The creature's mail field keeps the number of the store slot, and the giving function answers
// that number too. Slot 0 is in use here, so both must be 1.
TEST_F(MailStore, GivingMailTakesTheFirstFreePartySlotAndPadsShortNames)
{
    struct Case
    {
        const char *name;
        // The zeros at the front are places for the name's characters, which the loop below fills
        // in. The rest is the padding under test.
        std::vector<u8> stored;
    };
    const Case cases[] = {
        {"ABCDE", {0, 0, 0, 0, 0, CHAR_SPACE, EOS, 0}},   // 5 characters, a space, the end; byte 8 unwritten
        {"ABCDEFG", {0, 0, 0, 0, 0, 0, 0, EOS}},          // 7 characters, then the end
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        // SetUp runs once per test, not per case, so the store has to be emptied again, or slot 1
        // would still hold the first case's mail.
        Install();
        SetText(gSaveBlock2Ptr->playerName, sizeof(gSaveBlock2Ptr->playerName), Name(c.name));
        gSaveBlock1Ptr->mail[0].itemId = ITEM_ORANGE_MAIL;   // in use
        Critter critter = MakeCritter(kMixed, 5);
        EXPECT_EQ(GiveMailToCritter(&critter, ITEM_ORANGE_MAIL + 3), 1);
        const Mail &mail = gSaveBlock1Ptr->mail[1];
        std::vector<u8> expected = c.stored;
        for (size_t i = 0; i < strlen(c.name); i++)
            expected[i] = orvane_test::GameChar(c.name[i]);
        EXPECT_EQ(std::vector<u8>(mail.playerName, mail.playerName + 8), expected);
        // No message has been written yet, so every word must hold the empty value 0xFFFF.
        for (u16 word : mail.words)
            EXPECT_EQ(word, 0xFFFF);
        EXPECT_EQ(memcmp(mail.trainerId, gSaveBlock2Ptr->playerTrainerId, TRAINER_ID_LENGTH), 0);
        EXPECT_EQ(mail.species, kMixed);
        EXPECT_EQ(mail.itemId, ITEM_ORANGE_MAIL + 3);
        EXPECT_EQ(Get(&critter, CRITTER_FIELD_MAIL), 1u);
        EXPECT_EQ(Get(&critter, CRITTER_FIELD_HELD_ITEM), ITEM_ORANGE_MAIL + 3u);
        EXPECT_TRUE(CritterHasMail(&critter));
    }
}

TEST_F(MailStore, TheLetterFormIsStoredWithItsLetter)
{
    // Personality bytes 3..0 give the letter 0b01'10'11'11 = 111 -> 111 % 28 = 27.
    Critter critter = MakeCritter(SPECIES_GLYPHET, 5, 0x01020303);
    ASSERT_EQ(GetGlyphetLetterByPersonalityLoByte(0x01020303), 27);
    ASSERT_EQ(GiveMailToCritter(&critter, ITEM_ORANGE_MAIL), 0);
    // The letter form is stored as 30000 plus the letter, here 30000 + 27, which keeps it apart
    // from a plain species number.
    EXPECT_EQ(gSaveBlock1Ptr->mail[0].species, 30027);
}

// Both ways of giving mail must refuse. Comparing the whole save block and the whole creature
// shows a partial write too, such as a held item set before the search for a slot failed.
TEST_F(MailStore, FullPartySlotsRefuseAndChangeNothing)
{
    for (u8 i = 0; i < PARTY_MAIL_SLOTS; i++)
        gSaveBlock1Ptr->mail[i].itemId = ITEM_ORANGE_MAIL;
    SaveBlock1 before = *gSaveBlock1Ptr;
    Critter critter = MakeCritter(kMixed, 5);
    Critter unchanged = critter;
    Mail record = {};
    record.itemId = ITEM_RETRO_MAIL;
    EXPECT_EQ(GiveMailToCritter(&critter, ITEM_ORANGE_MAIL), MAIL_SLOT_NONE);
    EXPECT_EQ(GiveMailToCritter2(&critter, &record), MAIL_SLOT_NONE);
    EXPECT_EQ(memcmp(&before, gSaveBlock1Ptr, sizeof(before)), 0);
    EXPECT_EQ(memcmp(&unchanged, &critter, sizeof(critter)), 0);
}

TEST_F(MailStore, ACompleteRecordIsCopiedWholeAndTakingItFreesTheSlot)
{
    Mail record;
    ClearMailStruct(&record);
    // A different value in each word, so that a shifted or shortened copy would not match.
    for (u16 i = 0; i < MAIL_WORDS_COUNT; i++)
        record.words[i] = (u16)(0x100 + i);
    SetText(record.playerName, sizeof(record.playerName), Name("OTHER"));
    record.species = 77;
    record.itemId = ITEM_ORANGE_MAIL + 5;
    Critter critter = MakeCritter(kMixed, 5);
    ASSERT_EQ(GiveMailToCritter2(&critter, &record), 0);
    EXPECT_EQ(memcmp(&gSaveBlock1Ptr->mail[0], &record, sizeof(Mail)), 0);
    EXPECT_EQ(Get(&critter, CRITTER_FIELD_HELD_ITEM), ITEM_ORANGE_MAIL + 5u);

    TakeMailFromCritter(&critter);
    // The item id alone marks a slot as free, so taking mail clears it and nothing needs to wipe
    // the message.
    EXPECT_EQ(gSaveBlock1Ptr->mail[0].itemId, ITEM_NONE);
    EXPECT_EQ(gSaveBlock1Ptr->mail[0].words[3], 0x103);   // the message stays in the freed slot
    EXPECT_EQ(Get(&critter, CRITTER_FIELD_MAIL), MAIL_SLOT_NONE);
    EXPECT_EQ(Get(&critter, CRITTER_FIELD_HELD_ITEM), ITEM_NONE);
    EXPECT_FALSE(CritterHasMail(&critter));
}

// A creature has mail only if its held item is a mail item and its mail field names a slot in the
// store. Each half breaks one of the two conditions, and both times taking the mail must change
// nothing.
TEST_F(MailStore, AnOrdinaryItemOrASlotPastTheStoreIsNoMail)
{
    Critter critter = MakeCritter(kMixed, 5);
    Set(&critter, CRITTER_FIELD_HELD_ITEM, 20);
    // The field points at a slot that is in use, so only the ordinary item 20 tells that this is
    // no mail.
    Set(&critter, CRITTER_FIELD_MAIL, 0);
    gSaveBlock1Ptr->mail[0].itemId = ITEM_ORANGE_MAIL;
    EXPECT_FALSE(CritterHasMail(&critter));
    TakeMailFromCritter(&critter);
    EXPECT_EQ(Get(&critter, CRITTER_FIELD_HELD_ITEM), 20u);
    EXPECT_EQ(gSaveBlock1Ptr->mail[0].itemId, ITEM_ORANGE_MAIL);

    Set(&critter, CRITTER_FIELD_HELD_ITEM, ITEM_ORANGE_MAIL);
    // Used as an index without a range check, 200 would reach past the mail array.
    Set(&critter, CRITTER_FIELD_MAIL, 200);   // from a bad save
    EXPECT_FALSE(CritterHasMail(&critter));
    TakeMailFromCritter(&critter);
    EXPECT_EQ(Get(&critter, CRITTER_FIELD_HELD_ITEM), ITEM_ORANGE_MAIL);
}

TEST_F(MailStore, AnEmptyRecord)
{
    Mail mail;
    // Fills the record with a value that no field should end up with, so a field that
    // ClearMailStruct skipped would show.
    memset(&mail, 0x5A, sizeof(mail));
    ClearMailStruct(&mail);
    for (u16 word : mail.words)
        EXPECT_EQ(word, 0xFFFF);
    for (u8 c : mail.playerName)
        EXPECT_EQ(c, EOS);
    for (u8 b : mail.trainerId)
        EXPECT_EQ(b, 0);
    EXPECT_EQ(mail.species, 1);
    EXPECT_EQ(mail.itemId, 0);
}

// --- Party compaction ---

using PartyCompaction = DaycareTest;

// Slots 0, 2 and 5 are filled and become 0, 1 and 2. The answer is the first gap found before the
// move, slot 1, not the number of creatures.
TEST_F(PartyCompaction, FilledSlotsMoveUpInOrderAndTheFirstGapIsAnswered)
{
    ZeroPlayerPartyCritters();
    gPlayerParty[0] = MakeCritter(kMixed, 5);
    gPlayerParty[2] = MakeCritter(kMaleOnly, 6);
    gPlayerParty[5] = MakeCritter(kFemaleOnly, 7);
    // Deliberately lower than the three creatures present: all of them still move, so the slots
    // themselves are searched and not the count.
    gPlayerPartyCount = 1;
    EXPECT_EQ(CompactPartySlots(), 1);
    EXPECT_EQ(SpeciesIn(0), kMixed);
    EXPECT_EQ(SpeciesIn(1), kMaleOnly);
    EXPECT_EQ(SpeciesIn(2), kFemaleOnly);
    for (u8 i = 3; i < PARTY_SIZE; i++)
    {
        EXPECT_EQ(SpeciesIn(i), SPECIES_NONE);
        // An emptied slot must also lose its mail number, or it would seem to own a slot of the
        // mail store.
        EXPECT_EQ(gPlayerParty[i].mail, CRITTER_MAIL_NONE);
    }
    EXPECT_EQ(gPlayerPartyCount, 1);   // the caller recounts
}

TEST_F(PartyCompaction, AFullPartyAnswersNoneAndStaysAsItWas)
{
    for (u8 i = 0; i < PARTY_SIZE; i++)
        gPlayerParty[i] = MakeCritter(kMixed, (u8)(5 + i));
    std::vector<u8> before((u8 *)gPlayerParty, (u8 *)gPlayerParty + sizeof(gPlayerParty));
    // With no gap to answer, the result is 0xFFFF, which is no valid slot.
    EXPECT_EQ(CompactPartySlots(), 0xFFFF);
    EXPECT_EQ(memcmp(before.data(), gPlayerParty, sizeof(gPlayerParty)), 0);
}

// --- Deposit and withdrawal ---

using DaycareDeposit = DaycareTest;

// Depositing copies the chosen creature, refills its PP, clears the step count, then closes the
// gap in the party and recounts it. The second half repeats this with slot 0 to show that the next
// deposit goes to daycare slot 1.
TEST_F(DaycareDeposit, TheChosenCreatureFillsTheFirstEmptySlotWithFullPPAndThePartyCloses)
{
    Critter first = MakeCritter(kMixed, 5, kFemale, kOtId, "ONE");
    Critter chosen = MakeCritter(kMaleOnly, 8, kMale, kOtId, "TWO");
    SetMoves(&chosen, {critter_world::kMoveTackle, critter_world::kMoveEmber});
    // One PP left, so that the refill to 35 on deposit can be seen.
    Set(&chosen, CRITTER_FIELD_PP1, 1);
    Critter third = MakeCritter(kFemaleOnly, 9, kFemale, kOtId, "THREE");
    SetParty({first, chosen, third});
    gPartyMenu.slotId = 1;
    // Left over from an earlier stay. If it were kept, the new creature would gain 99 points it
    // did not earn.
    Daycare().critters[0].steps = 99;

    Special(kStore);
    BoxCritter *stored = &Daycare().critters[0].critter;
    EXPECT_EQ(GetBox(stored, CRITTER_FIELD_SPECIES), kMaleOnly);
    EXPECT_EQ(GetBox(stored, CRITTER_FIELD_PP1), 35u);   // the move's full PP
    EXPECT_EQ(GetBox(stored, CRITTER_FIELD_PP2), 25u);
    EXPECT_EQ(Daycare().critters[0].steps, 0u);
    EXPECT_EQ(gPlayerPartyCount, 2);
    EXPECT_EQ(SpeciesIn(0), kMixed);
    EXPECT_EQ(SpeciesIn(1), kFemaleOnly);
    EXPECT_EQ(SpeciesIn(2), SPECIES_NONE);

    gPartyMenu.slotId = 0;
    Special(kStore);
    EXPECT_EQ(GetBox(&Daycare().critters[1].critter, CRITTER_FIELD_SPECIES), kMixed);
    EXPECT_EQ(Special(kCount), 2);
    EXPECT_EQ(Special(kState), DAYCARE_TWO_CRITTERS);
}

TEST_F(DaycareDeposit, AFullDaycareOrAChoiceOutsideThePartyTakesNothing)
{
    FillPair(MakeCritter(kMixed, 5), MakeCritter(kMixed, 6, kMale));
    SetParty({MakeCritter(kMaleOnly, 7), MakeCritter(kFemaleOnly, 8)});
    SaveBlock1 daycareBefore = *gSaveBlock1Ptr;
    std::vector<u8> partyBefore((u8 *)gPlayerParty, (u8 *)gPlayerParty + sizeof(gPlayerParty));
    // Choice 0 is a real creature, refused because both daycare slots are taken. PARTY_SIZE is one
    // past the last party slot.
    for (u8 choice : {(u8)0, (u8)PARTY_SIZE})
    {
        gPartyMenu.slotId = (s8)(choice);
        Special(kStore);
        EXPECT_EQ(memcmp(&daycareBefore, gSaveBlock1Ptr, sizeof(SaveBlock1)), 0);
        EXPECT_EQ(memcmp(partyBefore.data(), gPlayerParty, sizeof(gPlayerParty)), 0);
        EXPECT_EQ(gPlayerPartyCount, 2);
    }
    // `slotId` still holds PARTY_SIZE from the last pass of the loop.
    EXPECT_EQ(Special(kSelectedNickname), SPECIES_NONE);   // the choice outside the party
}

using DaycareWithdrawal = DaycareTest;

TEST_F(DaycareWithdrawal, Level100ComesBackUnchangedForTheLowestPrice)
{
    Fill(Daycare().critters[0], MakeCritter(critter_world::kPlain, 100), 500);
    SetParty({MakeCritter(kMixed, 5)});
    gSpecialVar_0x8004 = 0;
    EXPECT_EQ(Special(kLevelsGained), 0);
    Special(kCost);
    // The price is 100 plus 100 for each level gained. The 500 steps bring no level at 100, so
    // just the base remains.
    EXPECT_EQ(gSpecialVar_0x8005, 100);
    EXPECT_EQ(TextOf(gStringVar2), Name("100"));
    EXPECT_EQ(Special(kTake), critter_world::kPlain);
    EXPECT_EQ(gPlayerPartyCount, 2);
    // The party had one creature, so the one taken back lands in slot 1.
    EXPECT_EQ(Get(&gPlayerParty[1], CRITTER_FIELD_LEVEL), 100u);
    EXPECT_EQ(Get(&gPlayerParty[1], CRITTER_FIELD_EXPERIENCE), Exp(100));
    EXPECT_EQ(Special(kCount), 0);
    EXPECT_EQ(Daycare().critters[0].steps, 0u);
}

TEST_F(DaycareWithdrawal, SeveralLevelsLearnEachLevelsMovesInOrderPushingTheOldestOut)
{
    // Level 6 to 9: level 7 teaches 16 and 17, level 9 teaches 18.
    Critter critter = MakeCritter(critter_world::kLearner, 6);
    SetMoves(&critter, {1, 2, 3, 4});
    // 729 + 1 - 216 = 514 steps, one point past the threshold of level 9, so the exact experience
    // can be checked as well as the level.
    Fill(Daycare().critters[0], critter, Exp(9) + 1 - Exp(6));
    SetParty({});
    gSpecialVar_0x8004 = 0;
    EXPECT_EQ(Special(kLevelsGained), 3);
    EXPECT_EQ(TextOf(gStringVar2), Name("3"));
    EXPECT_EQ(TextOf(gStringVar1), Name("ABC"));
    Special(kCost);
    EXPECT_EQ(gSpecialVar_0x8005, 400);
    EXPECT_EQ(TextOf(gStringVar2), Name("400"));

    EXPECT_EQ(Special(kTake), critter_world::kLearner);
    Critter *back = &gPlayerParty[0];
    EXPECT_EQ(Get(back, CRITTER_FIELD_LEVEL), 9u);
    EXPECT_EQ(Get(back, CRITTER_FIELD_EXPERIENCE), Exp(9) + 1);
    // Each new move drops the first and shifts the rest up: 1 2 3 4 becomes 2 3 4 16, then 3 4 16
    // 17, then 4 16 17 18.
    const u16 expected[4] = {4, 16, 17, 18};
    for (u8 slot = 0; slot < 4; slot++)
        EXPECT_EQ(MoveIn(back, slot), expected[slot]) << "slot " << (int)slot;
    EXPECT_GT(back->maxHP, 0);   // stats recalculated at the new level
    // A creature made at level 9 directly shows what the recalculated HP must be.
    Critter reference = MakeCritter(critter_world::kLearner, 9);
    EXPECT_EQ(back->maxHP, reference.maxHP);
}

// 970,299 + 100,000 lies above the 1,000,000 of level 100. The menu text and the withdrawal work
// out the level separately, so both are checked. The second row reads level 0 because that slot is
// empty.
TEST_F(DaycareWithdrawal, ExperiencePastLevel100ShowsLevel100AndIsClampedOnWithdrawal)
{
    Fill(Daycare().critters[0], MakeCritter(critter_world::kPlain, 99), 100000);
    u8 text[64];
    GetDaycareLevelMenuLevelText(&Daycare(), text);
    EXPECT_EQ(TextOf(text), orvane_test::Text({"Lv100", {CHAR_NEWLINE}, "Lv0", {CHAR_NEWLINE}}));
    SetParty({});
    gSpecialVar_0x8004 = 0;
    EXPECT_EQ(Special(kTake), critter_world::kPlain);
    EXPECT_EQ(Get(&gPlayerParty[0], CRITTER_FIELD_LEVEL), 100u);
    EXPECT_EQ(Get(&gPlayerParty[0], CRITTER_FIELD_EXPERIENCE), Exp(100));
}

TEST_F(DaycareWithdrawal, WithdrawingSlot0ShiftsSlot1WithItsMailAndSteps)
{
    Critter second = MakeCritter(kMaleOnly, 10, kMale, kOtId, "SECOND");
    FillPair(MakeCritter(kMixed, 5), second);
    // Refers to the place in the array, not to the creature, so after the shift it reads the
    // emptied slot 1.
    DaycareCritter &slot1 = Daycare().critters[1];
    slot1.steps = 77;
    slot1.mail.message.itemId = ITEM_ORANGE_MAIL + 2;
    slot1.mail.message.words[0] = 0x4242;
    SetText(slot1.mail.critterName, sizeof(slot1.mail.critterName), Name("SECOND"));
    SetParty({});
    gSpecialVar_0x8004 = 0;
    EXPECT_EQ(Special(kTake), kMixed);
    DaycareCritter &slot0 = Daycare().critters[0];
    EXPECT_EQ(GetBox(&slot0.critter, CRITTER_FIELD_SPECIES), kMaleOnly);
    EXPECT_EQ(slot0.steps, 77u);
    EXPECT_EQ(slot0.mail.message.itemId, ITEM_ORANGE_MAIL + 2);
    EXPECT_EQ(slot0.mail.message.words[0], 0x4242);
    EXPECT_EQ(TextOf(slot0.mail.critterName), Name("SECOND"));
    // The old place must be emptied in full, mail included. Otherwise the same creature would be
    // in the daycare twice.
    EXPECT_EQ(GetBox(&slot1.critter, CRITTER_FIELD_SPECIES), SPECIES_NONE);
    EXPECT_EQ(slot1.steps, 0u);
    EXPECT_EQ(slot1.mail.message.itemId, ITEM_NONE);
    EXPECT_EQ(slot1.mail.message.species, MAIL_EMPTY_SPECIES);
    // The first byte is 0 and not the end mark EOS, so the cleared name is no empty string in the
    // game's text.
    EXPECT_EQ(slot1.mail.critterName[0], 0);
}

TEST_F(DaycareWithdrawal, TheOneSlotDaycareMindsOneCreatureAndShiftsNothing)
{
    // The two-slot daycare holds a creature in slot 1 only: withdrawing from
    // the one-slot daycare leaves it there.
    Fill(Daycare().critters[1], MakeCritter(kMixed, 5));
    SetParty({MakeCritter(kMaleOnly, 12, kMale, kOtId, "MIND"), MakeCritter(kFemaleOnly, 5)});
    gPartyMenu.slotId = 0;
    EXPECT_FALSE(Special(kOneSlotFilled));
    Special(kOneSlotPut);
    EXPECT_TRUE(Special(kOneSlotFilled));
    EXPECT_EQ(gPlayerPartyCount, 1);

    // A second deposit would replace it: refused.
    gPartyMenu.slotId = 0;
    Special(kOneSlotPut);
    EXPECT_EQ(gPlayerPartyCount, 1);
    EXPECT_EQ(GetBox(&OneSlot().critter, CRITTER_FIELD_SPECIES), kMaleOnly);

    // 2744 - 1728 = 1016 steps, exactly enough for two levels, which makes the price 100 + 2 * 100
    // = 300.
    OneSlot().steps = Exp(14) - Exp(12);
    EXPECT_EQ(Special(kOneSlotLevels), 2);
    EXPECT_EQ(TextOf(gStringVar1), Name("MIND"));
    Special(kOneSlotCost);
    EXPECT_EQ(gSpecialVar_0x8005, 300);
    EXPECT_EQ(Special(kOneSlotTake), kMaleOnly);
    EXPECT_FALSE(Special(kOneSlotFilled));
    EXPECT_EQ(gPlayerPartyCount, 2);
    // The withdrawal above shares its work with the two-slot daycare. Had it also shifted the
    // slots, this creature would have moved to slot 0.
    EXPECT_EQ(GetBox(&Daycare().critters[1].critter, CRITTER_FIELD_SPECIES), kMixed);
    EXPECT_EQ(GetBox(&Daycare().critters[0].critter, CRITTER_FIELD_SPECIES), SPECIES_NONE);
}

// A slot number of 2 is one past the two slots, and a full party has no place for the creature.
// Each refusal must come before the first write, which the comparisons of the save block and the
// party show.
TEST_F(DaycareWithdrawal, RefusalsAnswerZeroAndChangeNothing)
{
    struct Case
    {
        const char *what;
        u16 special;
        u16 slot;
        bool fullParty;
    };
    const Case cases[] = {
        {"levels of slot 2", kLevelsGained, 2, false},
        {"price of slot 2", kCost, 2, false},
        {"withdrawing slot 2", kTake, 2, false},
        {"mail of slot 2", kReceivedMail, 2, false},
        {"withdrawing into a full party", kTake, 0, true},
        {"one-slot withdrawal into a full party", kOneSlotTake, 0, true},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        Install();
        Critter held = MakeCritter(kMixed, 5, kFemale, kOtId, "HELD");
        Fill(Daycare().critters[0], held, 300);
        Fill(Daycare().critters[1], held, 300);
        Fill(OneSlot(), held, 300);
        Daycare().critters[0].mail.message.itemId = ITEM_ORANGE_MAIL;
        if (c.fullParty)
            for (u8 i = 0; i < PARTY_SIZE; i++)
                gPlayerParty[i] = MakeCritter(kMaleOnly, (u8)(5 + i));
        // The party was filled directly, so the stored count has to be brought in line before a
        // special relies on it.
        CalculatePlayerPartyCount();
        gSpecialVar_0x8004 = c.slot;
        // A marker that no price here equals, so a cost written before the refusal would be
        // noticed.
        gSpecialVar_0x8005 = 0xBEEF;
        SaveBlock1 before = *gSaveBlock1Ptr;
        std::vector<u8> partyBefore((u8 *)gPlayerParty, (u8 *)gPlayerParty + sizeof(gPlayerParty));
        EXPECT_EQ(Special(c.special), 0);
        EXPECT_EQ(gSpecialVar_0x8005, 0xBEEF);
        EXPECT_EQ(memcmp(&before, gSaveBlock1Ptr, sizeof(SaveBlock1)), 0);
        EXPECT_EQ(memcmp(partyBefore.data(), gPlayerParty, sizeof(gPlayerParty)), 0);
    }
}

// --- Mail and texts ---

using DaycareMail = DaycareTest;

// The letter leaves the mail store on deposit and stays beside the creature with the names of that
// day. On withdrawal it goes into whichever store slot is free then, so the creature's mail number
// may change.
TEST_F(DaycareMail, ADepositedMailComesBackWithTheCreature)
{
    Critter critter = MakeCritter(kMixed, 5, kFemale, kOtId, "POST");
    ASSERT_EQ(GiveMailToCritter(&critter, ITEM_ORANGE_MAIL + 4), 0);
    for (u16 i = 0; i < MAIL_WORDS_COUNT; i++)
        gSaveBlock1Ptr->mail[0].words[i] = (u16)(0x200 + i);
    // Copied before the deposit, because that frees the slot and this is what both later
    // comparisons need.
    Mail written = gSaveBlock1Ptr->mail[0];
    SetParty({MakeCritter(kMaleOnly, 5), critter});
    gPartyMenu.slotId = 1;
    Special(kStore);

    DayCareMail &kept = Daycare().critters[0].mail;
    EXPECT_EQ(memcmp(&kept.message, &written, sizeof(Mail)), 0);
    EXPECT_EQ(TextOf(kept.OT_name), TextOf(gSaveBlock2Ptr->playerName));
    EXPECT_EQ(TextOf(kept.critterName), Name("POST"));
    EXPECT_EQ(gSaveBlock1Ptr->mail[0].itemId, ITEM_NONE);   // the store slot is free again
    EXPECT_EQ(GetBox(&Daycare().critters[0].critter, CRITTER_FIELD_HELD_ITEM), ITEM_NONE);
    gSpecialVar_0x8004 = 0;
    EXPECT_FALSE(Special(kReceivedMail));   // nothing changed

    // Forces the returning letter into slot 1. A creature that kept its old number 0 would now
    // point at another's mail.
    gSaveBlock1Ptr->mail[0].itemId = ITEM_ORANGE_MAIL;   // another creature's mail took slot 0
    EXPECT_EQ(Special(kTake), kMixed);
    Critter *back = &gPlayerParty[1];
    ASSERT_TRUE(CritterHasMail(back));
    EXPECT_EQ(Get(back, CRITTER_FIELD_MAIL), 1u);
    EXPECT_EQ(Get(back, CRITTER_FIELD_HELD_ITEM), ITEM_ORANGE_MAIL + 4u);
    EXPECT_EQ(memcmp(&gSaveBlock1Ptr->mail[1], &written, sizeof(Mail)), 0);
    EXPECT_EQ(kept.message.itemId, ITEM_NONE);
}

// The report compares the names kept with the mail against the present ones. The first text is the
// creature's name now, the second the player's name at the deposit, the third the creature's name
// at the deposit. One name changes per pass, so either change alone must be enough.
TEST_F(DaycareMail, AChangedNicknameOrPlayerNameIsReportedWithTheThreeNames)
{
    for (bool renamePlayer : {false, true})
    {
        SCOPED_TRACE(renamePlayer ? "player renamed" : "creature renamed");
        Install();
        // Set before the deposit, since that is when the player's name is copied beside the mail.
        SetText(gSaveBlock2Ptr->playerName, sizeof(gSaveBlock2Ptr->playerName), Name("PAT"));
        Critter critter = MakeCritter(kMixed, 5, kFemale, kOtId, "POST");
        GiveMailToCritter(&critter, ITEM_ORANGE_MAIL);
        SetParty({critter});
        gPartyMenu.slotId = 0;
        Special(kStore);
        if (renamePlayer)
            SetText(gSaveBlock2Ptr->playerName, sizeof(gSaveBlock2Ptr->playerName), Name("KIM"));
        else
        {
            u8 name[CRITTER_NAME_LENGTH + 1];
            SetText(name, sizeof(name), Name("NEW"));
            SetBoxCritterData(&Daycare().critters[0].critter, CRITTER_FIELD_NICKNAME, name);
        }
        gSpecialVar_0x8004 = 0;
        EXPECT_TRUE(Special(kReceivedMail));
        EXPECT_EQ(TextOf(gStringVar1), Name(renamePlayer ? "POST" : "NEW"));
        EXPECT_EQ(TextOf(gStringVar2), Name("PAT"));
        EXPECT_EQ(TextOf(gStringVar3), Name("POST"));
    }
}

TEST_F(DaycareMail, ASlotWithoutMailReportsNothing)
{
    Fill(Daycare().critters[1], MakeCritter(kMixed, 5));
    gSpecialVar_0x8004 = 1;
    EXPECT_FALSE(Special(kReceivedMail));
}

using DaycareTexts = DaycareTest;

TEST_F(DaycareTexts, TheStateCountsCreaturesAndAWaitingEggComesFirst)
{
    EXPECT_EQ(Special(kState), DAYCARE_NO_CRITTERS);
    // Slot 1 is filled first, so the count must not stop at an empty slot 0.
    Fill(Daycare().critters[1], MakeCritter(kMixed, 5));
    EXPECT_EQ(Special(kState), DAYCARE_ONE_CRITTER);
    Fill(Daycare().critters[0], MakeCritter(kMixed, 5, kMale));
    EXPECT_EQ(Special(kState), DAYCARE_TWO_CRITTERS);
    EXPECT_EQ(Special(kCount), 2);
    // A personality other than 0 means that an egg is waiting, and this outranks the two creatures
    // still present.
    Daycare().offspringPersonality = 0x1234;
    EXPECT_EQ(Special(kState), DAYCARE_EGG_WAITING);
}

TEST_F(DaycareTexts, NicknamesOfBothSlotsAndTheFirstOwner)
{
    FillPair(MakeCritter(kMixed, 5, kFemale, kOtId, "FIRST"), MakeCritter(kMixed, 5, kMale, kOtId, "SECOND"));
    // Different from the owner's name, so the check fails if the special leaves the third text
    // alone.
    SetText(gStringVar3, sizeof(gStringVar3), Name("?"));
    Special(kNicknames);
    EXPECT_EQ(TextOf(gStringVar1), Name("FIRST"));
    EXPECT_EQ(TextOf(gStringVar2), Name("SECOND"));
    EXPECT_EQ(TextOf(gStringVar3), TextOf(gSaveBlock2Ptr->playerName));

    SetParty({MakeCritter(kMaleOnly, 5, kMale, kOtId, "PICK")});
    gPartyMenu.slotId = 0;
    EXPECT_EQ(Special(kSelectedNickname), kMaleOnly);
    EXPECT_EQ(TextOf(gStringVar1), Name("PICK"));
}

// A dash stands where no sign is added: for a genderless creature, and for one whose name already
// shows its own sign. A name with the opposite sign still gets the right one after it.
TEST_F(DaycareTexts, TheGenderSignFollowsTheNameUnlessTheNameShowsIt)
{
    std::vector<u8> maleSignName = orvane_test::Text({"AB", {CHAR_MALE}});
    struct Case
    {
        const char *what;
        u16 species;
        u32 personality;
        std::vector<u8> nickname;
        std::vector<u8> shown;
    };
    const Case cases[] = {
        {"a male", kMixed, kMale, Name("AB"), orvane_test::Text({"AB", {CHAR_MALE}})},
        {"a female", kMixed, kFemale, Name("AB"), orvane_test::Text({"AB", {CHAR_FEMALE}})},
        {"genderless", kGenderless, kMale, Name("AB"), Name("AB-")},
        {"a male-only species named with the sign", kMaleOnly, kMale, maleSignName,
         orvane_test::Text({"AB", {CHAR_MALE}, "-"})},
        {"a female named with the male sign", kMixed, kFemale, maleSignName,
         orvane_test::Text({"AB", {CHAR_MALE, CHAR_FEMALE}})},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        Critter critter = MakeCritter(c.species, 5, c.personality);
        u8 name[CRITTER_NAME_LENGTH + 1];
        SetText(name, sizeof(name), c.nickname);
        SetCritterData(&critter, CRITTER_FIELD_NICKNAME, name);
        // The same creature fills both slots, so the menu text is one row twice and then the exit
        // row.
        FillPair(critter, critter);
        u8 text[80];
        GetDaycareLevelMenuText(&Daycare(), text);
        std::vector<u8> expected = c.shown;
        // Takes off the end mark so that a newline can close the row. The exit text brings its own
        // end mark.
        expected.pop_back();
        expected.push_back(CHAR_NEWLINE);
        std::vector<u8> row = expected;
        expected.insert(expected.end(), row.begin(), row.end());
        std::vector<u8> exitText = Name("EXIT");
        expected.insert(expected.end(), exitText.begin(), exitText.end());
        EXPECT_EQ(TextOf(text), expected);
    }
}

// A name passes only if it holds the asked sign without the other one. With both signs it counts
// for neither gender, and a value that is no gender, such as 127, matches nothing.
TEST_F(DaycareTexts, NameSignTestCountsBothSigns)
{
    std::vector<u8> male = orvane_test::Text({"A", {CHAR_MALE}});
    std::vector<u8> both = orvane_test::Text({{CHAR_FEMALE}, "A", {CHAR_MALE}});
    std::vector<u8> female = orvane_test::Text({{CHAR_FEMALE}});
    EXPECT_TRUE(NameHasGenderSymbol(male.data(), CRITTER_MALE));
    EXPECT_FALSE(NameHasGenderSymbol(male.data(), CRITTER_FEMALE));
    EXPECT_FALSE(NameHasGenderSymbol(male.data(), 127));
    EXPECT_FALSE(NameHasGenderSymbol(both.data(), CRITTER_MALE));
    EXPECT_FALSE(NameHasGenderSymbol(both.data(), CRITTER_FEMALE));
    EXPECT_TRUE(NameHasGenderSymbol(female.data(), CRITTER_FEMALE));
}

TEST_F(DaycareTexts, ChoosingACreatureOpensThePartyMenuThatReturnsToTheField)
{
    // Opening the party menu takes memory from the game's heap, which has to be set up first and
    // given back at the end of the test.
    InitHeap(gHeap, HEAP_SIZE);
    gMain.callback2 = nullptr;
    Special(kChooseSend);
    EXPECT_EQ(gMain.savedCallback, CB2_ReturnToField);
    EXPECT_EQ(gMain.callback2, CB2_InitPartyMenu);
    EXPECT_EQ(gPartyMenu.menuType, PM_TYPE_DAYCARE);
    EXPECT_EQ(gPartyMenu.exitCallback, CB2_ReturnToField);
    EXPECT_EQ(gFieldCallback2, CB2_FadeFromPartyMenu);
    FreePartyPointers();
    // Globals outlast the test, so the callback is cleared to keep it from firing in a later one.
    gFieldCallback2 = nullptr;
}

TEST_F(DaycareTexts, MixingRecordCountsCreaturesAndHeldItems)
{
    Critter holder = MakeCritter(kMixed, 5);
    Set(&holder, CRITTER_FIELD_HELD_ITEM, 20);
    Fill(Daycare().critters[0], holder);
    RecordMixingDayCareMail mix = {};
    InitDaycareMailRecordMixing(&Daycare(), &mix);
    EXPECT_EQ(mix.numDaycareCritters, 1u);
    EXPECT_TRUE(mix.holdsItem[0]);
    EXPECT_TRUE(mix.holdsItem[1]);   // an empty slot counts as holding one
    Fill(Daycare().critters[1], MakeCritter(kMixed, 5));
    // Filled a second time without clearing, so the flag for slot 1 must be written as false and
    // not just left unset.
    InitDaycareMailRecordMixing(&Daycare(), &mix);
    EXPECT_EQ(mix.numDaycareCritters, 2u);
    EXPECT_FALSE(mix.holdsItem[1]);
}

// --- Level menu ---

const BgTemplate kFieldLayer = {.bg = 0, .charBaseIndex = 0, .mapBaseIndex = 31, .screenSize = 0, .paletteMode = 0, .priority = 0, .baseTile = 0};
// Just the end marker: the menu has to create its own window, and its removal can then be checked.
const WindowTemplate kNoWindows[] = {DUMMY_WIN_TEMPLATE};

struct MenuRun
{
    // Indexed by row, then column, as pixels[y][x]. Being empty also means that the menu has not
    // been seen yet.
    std::vector<std::vector<u8>> pixels;   // the window's pixels the frame after it opened
    u8 windowId = WINDOW_NONE;
    u8 width = 0;
    int resumes = 0;   // times the halted script was set running
    // Starts as true, so a scene in which the watch did not run cannot pass as a closed menu.
    bool taskLeft = true;
};
// Global because the scene's callbacks are plain functions and cannot carry the test object. It
// must be reset before each run.
MenuRun sRun;

void CB2_MenuOpen()
{
    RunTasks();
    RunTextPrinters();
}

// Runs for one frame: it sets up layers, windows and fonts, stops the script, opens the menu and
// hands over to CB2_MenuOpen. The menu adds a window and prints into it, so the setup has to come
// first.
void CB2_FieldCallsLevelMenu()
{
    ResetBgsAndClearDma3BusyFlags(FALSE);
    InitBgsFromTemplates(0, &kFieldLayer, 1);
    InitWindows(kNoWindows);
    SetDefaultFontsPointer();
    DeactivateAllTextPrinters();
    ScriptContext_Stop();   // the script waits for the menu
    gSpecials[kLevelMenu]();
    SetMainCallback2(CB2_MenuOpen);
}

// Looks at the script and the menu's task once a frame. The task's presence is noted anew each
// time, so the value left at the end is that of the last frame.
void CB1_Watch()
{
    if (ScriptContext_Status() == CONTEXT_RUNNING)
    {
        sRun.resumes++;
        // Halted again at once, so one wake-up counts once and a second one by the menu would
        // raise the count to 2.
        ScriptContext_Stop();
    }
    u8 taskId = FindTaskIdByFunc(Task_HandleDaycareLevelMenuInput);
    sRun.taskLeft = taskId != TASK_NONE;
    if (taskId != TASK_NONE && sRun.pixels.empty())
    {
        // The menu's task keeps its window id in its second data word. It is read while the task
        // lives, because the test needs the id after the window is removed.
        sRun.windowId = (u8)gTasks[taskId].data[1];
        const Window &w = gWindows[sRun.windowId];
        sRun.width = w.window.width;
        for (int y = 0; y < w.window.height * 8; y++)
        {
            std::vector<u8> row;
            for (int x = 0; x < w.window.width * 8; x++)
                row.push_back(orvane_test::WindowPixel(sRun.windowId, x, y));
            sRun.pixels.push_back(row);
        }
    }
}

class DaycareLevelMenu : public DaycareTest
{
protected:
    void SetUp() override
    {
        DaycareTest::SetUp();
        orvane_test::InstallFrameAndMenuData();
        sRun = MenuRun{};
        ScriptContext_Init();
        FillPair(MakeCritter(kMixed, 5, kMale, kOtId, "ABC"), MakeCritter(kMixed, 12, kFemale, kOtId, "DE"));
        // 2197 - 1728 = 469 steps, just enough for level 13. The menu must therefore show 13,
        // although the stored creature is at level 12.
        Daycare().critters[1].steps = Exp(13) - Exp(12);
    }

    // Plays one entry of `keys` per frame from the start. The scene has 16 frames and the longest
    // list has 7 entries, which leaves time for the menu to close.
    void Run(std::vector<u16> keys)
    {
        orvane_test::SceneOptions scene;
        scene.callback1 = CB1_Watch;
        scene.callback2 = CB2_FieldCallsLevelMenu;
        scene.frames = 16;
        scene.heldKeys = std::move(keys);
        orvane_test::RunScene(scene);
    }

    // The x positions of the foreground pixels in a row of the list.
    std::vector<int> Foreground(int row) const
    {
        // Rows follow one another at the font's letter height, so row 1 starts that many pixels
        // down.
        int height = GetFontAttribute(FONT_NORMAL_COPY_2, FONTATTR_MAX_LETTER_HEIGHT);
        std::vector<int> xs;
        // The second limit stops at the window's last line, in case a row reaches below it.
        for (int y = row * height; y < (row + 1) * height && y < (int)sRun.pixels.size(); y++)
            for (int x = 0; x < (int)sRun.pixels[y].size(); x++)
                if (sRun.pixels[y][x] == 2)
                    xs.push_back(x);
        return xs;
    }
};

TEST_F(DaycareLevelMenu, TwoRowsOfNameSignAndLevelEndingAt132ThenExit)
{
    Run({0, 0, B_BUTTON});
    ASSERT_FALSE(sRun.pixels.empty());
    // In tiles, so 144 pixels, which leaves room to the right of the level text ending at 132.
    EXPECT_EQ(sRun.width, 18);
    // Each test glyph is one pixel at its top-left, 6 wide. Row 0: the
    // cursor at 0, "ABC" and the male sign from 8, "Lv5" from 132 - 3 * 6.
    EXPECT_EQ(Foreground(0), (std::vector<int>{0, 8, 14, 20, 26, 114, 120, 126}));
    // Row 1: "DE" and the female sign, "Lv13" from 132 - 4 * 6.
    EXPECT_EQ(Foreground(1), (std::vector<int>{8, 14, 20, 108, 114, 120, 126}));
    // Row 2: the exit row's own text.
    EXPECT_EQ(Foreground(2), (std::vector<int>{8, 14, 20, 26}));
}

// Rows 0 and 1 answer their slot number and the exit row answers 2. B answers 2 as well, even with
// the cursor on slot 1.
TEST_F(DaycareLevelMenu, AOnEachRowAndBGiveTheSlotOrExitAndResumeTheScriptOnce)
{
    struct Case
    {
        const char *what;
        std::vector<u16> keys;
        u16 result;
    };
    const Case cases[] = {
        {"A on slot 0", {0, 0, A_BUTTON}, 0},
        {"A on slot 1", {0, 0, DPAD_DOWN, 0, A_BUTTON}, 1},
        {"A on exit", {0, 0, DPAD_DOWN, 0, DPAD_DOWN, 0, A_BUTTON}, 2},
        {"B", {0, 0, DPAD_DOWN, 0, B_BUTTON}, 2},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        // The runs share one test, so without the reset the resumes would add up and the first
        // run's window id would stay.
        sRun = MenuRun{};
        // No row answers this value, so a menu that closed without writing a result would fail.
        gSpecialVar_Result = 0xBEEF;
        Run(c.keys);
        EXPECT_EQ(gSpecialVar_Result, c.result);
        EXPECT_EQ(sRun.resumes, 1);
        EXPECT_FALSE(sRun.taskLeft);
        ASSERT_NE(sRun.windowId, WINDOW_NONE);
        EXPECT_EQ(gWindows[sRun.windowId].tileData, nullptr);   // the window is gone
    }
}

}   // namespace
