// Mystery event scripts command by command, by their opcode bytes: what each
// of the 17 commands leaves (status, message, the continue flag, the gift)
// and what it leaves alone, so two commands cannot stand in for each other;
// the creature gift's mail and egg branches.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "battle/battle_tower.h"
#include "critter/critter.h"
#include "critter/critterdex.h"
#include "critter_world.h"
#include "frontend/start_menu.h"
#include "gfx/string_util.h"
#include "game_text.h"
#include "item/easy_chat.h"
#include "multiplayer/mystery_event_script.h"
#include "mystery_event_asm.h"
#include "script/event_data.h"
#include "script/script.h"
#include "script_support.h"
#include "system/edition.h"
#include "system/save_blocks.h"

namespace {

using orvane_test::MysteryEventAsm;
using orvane_test::Text;
using orvane_test::UpToEos;

// The scripts are assembled for this address, so a pointer operand made by Addr is counted from
// here and not from where a.bytes lies in memory.
constexpr u32 kBase = 0x02020000;
// Data lies well past the code. The longest script here is a few dozen bytes, so Place cannot
// overwrite commands at 0x200.
constexpr u32 kData = 0x200;
constexpr u16 kSpecies = 25;
constexpr u16 kMailItem = 121;   // the first mail
constexpr u8 kRareWord = 9;

// SetUp puts a known state in place, a test assembles a script and runs it by Run or Steps, then
// reads the message and the save blocks. The table tests call SetUp again for each case, so
// anything a case changes and a later one checks has to be reset there.
class MysteryEventCommands : public orvane_test::ScriptTest
{
protected:
    // The framework calls this once before each test, and the loops call it by hand as well, so it
    // must stand being run repeatedly without a TearDown between.
    void SetUp() override
    {
        ScriptTest::SetUp();
        critter_world::Install();
        // The party and its count are separate variables. Clearing one without the other would
        // leave a count that does not match the slots.
        ZeroPlayerPartyCritters();
        gPlayerPartyCount = 0;
        // Each text becomes a short marker of its own, so comparing the message tells which text a
        // command prepared, whatever the real wording is.
        orvane_test::SetText(gText_MysteryGiftCantBeUsed, Text("CANT"));
        orvane_test::SetText(gText_MysteryGiftFullParty, Text("FULL"));
        orvane_test::SetText(gText_MysteryGiftSentOver, Text("SENT"));
        orvane_test::SetText(gText_MysteryGiftSpecialRibbon, Text("RIBBON"));
        orvane_test::SetText(gText_MysteryGiftNationalDex, Text("DEX"));
        orvane_test::SetText(gText_MysteryGiftRareWord, Text("WORD"));
        orvane_test::SetText(gText_MysteryGiftNewTrainer, Text("TRAINER"));
        orvane_test::SetText(gText_MenuCritter, Text("CRITTER"));
        orvane_test::SetText(gText_EggNickname, Text("EGG"));
        // A buffer full of EOS reads back as the single byte EOS, which is how the tests recognise
        // that no message was prepared.
        memset(gStringVar4, EOS, sizeof(gStringVar4));
        memset(gStringVar1, EOS, sizeof(gStringVar1));
        memset(gSaveBlock1Ptr->mail, 0, sizeof(gSaveBlock1Ptr->mail));
        memset(gSaveBlock1Ptr->additionalPhrases, 0, sizeof(gSaveBlock1Ptr->additionalPhrases));
        memset(&gSaveBlock1Ptr->ramScript, 0, sizeof(gSaveBlock1Ptr->ramScript));
        memset(&gSaveBlock2Ptr->battleTower.cardscanTrainer, 0, sizeof(gSaveBlock2Ptr->battleTower.cardscanTrainer));
        // The case after givenationaldex expects the national index to be off, so it cannot be
        // left on from the case before.
        DisableNationalCritterdex();
    }

    // Edition number 1 gives 1 and number 2 gives 2. The number must be at least 1, since a shift
    // by -1 is undefined.
    static u32 EditionBit()
    {
        return 1u << (gEdition.number - 1);
    }
    // The check, then `body`, then a status of 1 that only a script going
    // on past `body` sets, and the end.
    static MysteryEventAsm Script(const std::function<void(MysteryEventAsm &)> &body)
    {
        MysteryEventAsm a(kBase);
        // The three ones and this edition's bit pass the check. With any of them wrong, the script
        // would stop with status 3 before reaching `body`.
        a.CheckCompat(1, 1, 1, EditionBit());
        body(a);
        a.Byte(4);   // setstatus
        a.Byte(1);
        a.Byte(2);   // end
        return a;
    }
    // Runs the script through to its stop and returns the last status. Steps is the variant that
    // drives the same script one step at a time.
    static u32 Run(const MysteryEventAsm &a)
    {
        return RunMysteryEventScript(a.bytes.data(), a.Size());
    }
    // The steps the script takes until it stops or must not go on.
    static int Steps(const MysteryEventAsm &a, u32 *status)
    {
        MEventScript_InitContext(a.bytes.data(), a.Size());
        // The last call, the one returning false, is a step too, so the count starts at 1. A
        // script that yields once after the check and then ends gives 2.
        int steps = 1;
        // The limit keeps a script that never stops from hanging the test. It then returns 20,
        // which no case expects.
        while (MEventScript_Run(status) && steps < 20)
            steps++;
        return steps;
    }
    // The result includes the closing EOS, so it can be compared directly with Text.
    static std::vector<u8> Message()
    {
        return UpToEos(gStringVar4);
    }
    // The slots get species 1, 2, 3 and so on, never 25 in a party of this size, so the gift can
    // be told from the rest. Slots from `count` upwards keep what they held.
    static void FillParty(int count)
    {
        for (int i = 0; i < count; i++)
            gPlayerParty[i] = critter_world::MakeCritter((u16)(1 + i), 10);
        // Writing the slots directly does not touch the count, so it has to be worked out again.
        CalculatePlayerPartyCount();
    }
    // The mail follows the creature without a gap, and the block covers both in full.
    static std::vector<u8> CritterBlock(const Critter &critter, const Mail &mail)
    {
        std::vector<u8> block(sizeof(Critter) + sizeof(Mail), 0);
        memcpy(block.data(), &critter, sizeof(critter));
        memcpy(block.data() + sizeof(critter), &mail, sizeof(mail));
        return block;
    }
};

// --- Commands without operands, and the ones that end the script ---

TEST_F(MysteryEventCommands, EachCommandWithoutAGiftLeavesItsOwnStatusMessageAndSteps)
{
    struct Case
    {
        const char *name;
        std::vector<u8> bytes;   // the command under test
        u32 status;
        const char *message;   // null: none prepared
        int steps;             // the check's step, the command's, the rest
        bool national, word;
    };
    // The status of 1 at the end of Script shows whether the command let the script go on. After
    // {4, 2} it replaces the 2, so 1 is left; after {2} it is never reached, so the status stays
    // 0.
    const Case cases[] = {
        {"nop goes on in the same step", {0}, 1, nullptr, 2, false, false},
        {"two nops", {0, 0}, 1, nullptr, 2, false, false},
        {"end stops before the status", {2}, 0, nullptr, 2, false, false},
        {"setstatus 2 then the status of 1", {4, 2}, 1, nullptr, 2, false, false},
        {"givenationaldex", {9}, 1, "DEX", 2, true, false},
        {"addrareword", {10, kRareWord}, 1, "WORD", 2, false, true},
        {"setrecordmixinggift stops the script", {11}, 3, "CANT", 2, false, false},
        {"enableresetrtc stops the script", {14}, 3, "CANT", 2, false, false},
        {"opcode 17 stops the script", {17}, 0, nullptr, 2, false, false},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        // Without this, the message, the rare word or the national index from the case before
        // would show up in this one.
        SetUp();
        MysteryEventAsm a = Script([&](MysteryEventAsm &s) {
            for (u8 b : c.bytes)
                s.Byte(b);
        });
        // No case expects 99, so a run that never writes the status is noticed.
        u32 status = 99;
        EXPECT_EQ(Steps(a, &status), c.steps);
        EXPECT_EQ(status, c.status);
        if (c.message != nullptr)
            EXPECT_EQ(Message(), Text(c.message));
        else
            EXPECT_EQ(Message(), std::vector<u8>{EOS});
        // Both unlocks are checked in each case, also where neither is expected, so a command that
        // does another one's work fails here.
        EXPECT_EQ(IsNationalCritterdexEnabled() != 0, c.national);
        EXPECT_EQ(IsTrendySayingUnlocked(kRareWord) != 0, c.word);
    }
}

TEST_F(MysteryEventCommands, TheGiftCommandsSetStatusTwoWhenTheyAreLast)
{
    // Each gift with nothing after it but the end leaves status 2.
    struct Case
    {
        const char *name;
        std::vector<u8> bytes;
        const char *message;
    };
    // In {8, 3, 7} the opcode is followed by the ribbon index 3 and the value 7.
    const Case cases[] = {
        {"givenationaldex", {9}, "DEX"},
        {"addrareword", {10, kRareWord}, "WORD"},
        {"giveribbon", {8, 3, 7}, "RIBBON"},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        // Script is not used here, because its closing status of 1 would replace the 2 that the
        // gift sets.
        MysteryEventAsm a(kBase);
        a.CheckCompat(1, 1, 1, EditionBit());
        for (u8 b : c.bytes)
            a.Byte(b);
        a.Byte(2);
        EXPECT_EQ(Run(a), 2u);
        EXPECT_EQ(Message(), Text(c.message));
    }
    // The ribbon case comes last, so no further SetUp runs between its store and this check.
    EXPECT_EQ(gSaveBlock1Ptr->giftRibbons[3], 7);
}

TEST_F(MysteryEventCommands, TheCompatibilityCheckNeedsBitZeroOfEachOfTheFirstThreeWords)
{
    struct Case
    {
        u16 a;
        u32 b;
        u16 c;
        bool accepted;
    };
    // The second row shows that the other bits are ignored. Each refused row clears bit 0 of one
    // word: 2 and 0xFFFE have higher bits set, yet fail.
    const Case cases[] = {
        {1, 1, 1, true},
        {0xFFFF, 0xFFFFFFFF, 0xFFFF, true},
        {0, 1, 1, false},
        {1, 0, 1, false},
        {1, 1, 0, false},
        {2, 1, 1, false},
        {1, 0xFFFFFFFE, 1, false},
        {1, 1, 0xFFFE, false},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(std::to_string(c.a) + " " + std::to_string(c.b) + " " + std::to_string(c.c));
        SetUp();
        MysteryEventAsm a(kBase);
        a.CheckCompat(c.a, c.b, c.c, EditionBit());
        // Opcode 4 takes the first 2 as its operand, and the second 2 is the end command. The
        // status is 2 if the check passed, and stays 3 if it stopped the script before this point.
        a.Byte(4);
        a.Byte(2);
        a.Byte(2);
        EXPECT_EQ(Run(a), c.accepted ? 2u : 3u);
        EXPECT_EQ(Message() == Text("CANT"), !c.accepted);
    }
}

// --- Gifts with records ---

TEST_F(MysteryEventCommands, InitramscriptStoresTheRangeForItsMapAndObject)
{
    const std::vector<u8> code = {0x0F, 0x00, 0x11, 0x22, 0x33, 0x02};
    MysteryEventAsm a = Script([](MysteryEventAsm &s) {
        s.Byte(6);
        s.Byte(3);    // map group
        s.Byte(17);   // map number
        s.Byte(5);    // object
        s.Word(s.Addr(kData));
        // The end address is exclusive: kData to kData + 6 covers the six bytes of `code`.
        s.Word(s.Addr(kData + 6));
    });
    a.Place(kData, code);
    EXPECT_EQ(Run(a), 1u);
    const RamScript &ram = gSaveBlock1Ptr->ramScript;
    EXPECT_EQ(ram.mapGroup, 3);
    EXPECT_EQ(ram.mapNum, 17);
    EXPECT_EQ(ram.objectId, 5);
    EXPECT_EQ(std::vector<u8>(ram.script, ram.script + code.size()), code);
    // SetUp zeroed the stored script, so a zero right after the six bytes shows that the copy did
    // not run past the range.
    EXPECT_EQ(ram.script[code.size()], 0);
    EXPECT_EQ(Message(), std::vector<u8>{EOS}) << "no message of its own";
}

TEST_F(MysteryEventCommands, AddtrainerCopiesTheRecordAndKeepsItOnlyWhenItIsValid)
{
    BattleTowerCardscanTrainer trainer = {};
    trainer.trainerClass = 4;
    trainer.winStreak = 12;
    trainer.name[0] = 0xBB;
    // The sum covers the fields set above, so it has to be computed after them.
    SetCardscanTrainerChecksum(&trainer);
    for (bool valid : {true, false})
    {
        SCOPED_TRACE(valid ? "a valid record" : "a record whose sum is wrong");
        SetUp();
        BattleTowerCardscanTrainer sent = trainer;
        // One flipped bit makes the stored sum disagree while the other fields stay as they were.
        if (!valid)
            sent.checksum ^= 1;
        MysteryEventAsm a(kBase);
        a.CheckCompat(1, 1, 1, EditionBit());
        a.Byte(13);
        a.Word(a.Addr(kData));
        a.Byte(2);
        a.Place(kData, &sent, sizeof(sent));
        // Status and message are the same for both records. Only what is left in the save block
        // tells a valid one from a bad one.
        EXPECT_EQ(Run(a), 2u);
        EXPECT_EQ(Message(), Text("TRAINER"));
        const BattleTowerCardscanTrainer &stored = gSaveBlock2Ptr->battleTower.cardscanTrainer;
        if (valid)
            EXPECT_EQ(memcmp(&stored, &sent, sizeof(sent)), 0);
        else
            EXPECT_EQ(stored.winStreak, 0) << "validation clears it";
    }
}

TEST_F(MysteryEventCommands, GivecritterAttachesTheMailOfAMailHolderAndOnlyThen)
{
    Mail mail = {};
    mail.words[0] = 0x1234;
    mail.words[8] = 0x0777;
    mail.species = kSpecies;
    mail.itemId = kMailItem;
    struct Case
    {
        const char *name;
        u16 held;
        bool attached;
    };
    // The mails run from 121 to 132. The table tests both ends and the nearest item on each side,
    // 120 and 133.
    const Case cases[] = {
        {"holding the first mail", kMailItem, true},
        {"holding the last mail", 132, true},
        {"holding an item after the mail", 133, false},
        {"holding an item before the mail", 120, false},
        {"holding nothing", 0, false},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        FillParty(2);
        Critter gift = critter_world::MakeCritter(kSpecies, 20);
        critter_world::Set(&gift, CRITTER_FIELD_HELD_ITEM, c.held);
        Mail sent = mail;
        // The mail is filled in for every case, even when nothing is held, so a missing mail is
        // due to the held item and not to an empty block.
        sent.itemId = c.held != 0 ? c.held : kMailItem;
        MysteryEventAsm a = Script([](MysteryEventAsm &s) {
            s.Byte(12);
            s.Word(s.Addr(kData));
        });
        a.Place(kData, CritterBlock(gift, sent));
        EXPECT_EQ(Run(a), 1u);
        ASSERT_EQ(gPlayerPartyCount, 3);
        Critter *given = &gPlayerParty[2];
        EXPECT_EQ(GetCritterData3(given, CRITTER_FIELD_SPECIES, nullptr), kSpecies);
        EXPECT_EQ(GetCritterData3(given, CRITTER_FIELD_HELD_ITEM, nullptr), c.held);
        u32 slot = GetCritterData3(given, CRITTER_FIELD_MAIL, nullptr);
        if (c.attached)
        {
            // The slot is used as an index just below, so a value outside the range must stop the
            // test here.
            ASSERT_LT(slot, (u32)PARTY_SIZE);
            const Mail &stored = gSaveBlock1Ptr->mail[slot];
            EXPECT_EQ(stored.words[0], 0x1234);
            EXPECT_EQ(stored.words[8], 0x0777);
            EXPECT_EQ(stored.itemId, c.held);
        }
        else
        {
            // SetUp zeroed all the mails and the one sent starts with 0x1234, so a zero in each
            // slot means that it was stored nowhere.
            for (const Mail &m : gSaveBlock1Ptr->mail)
                EXPECT_EQ(m.words[0], 0) << "no mail kept";
        }
    }
}

TEST_F(MysteryEventCommands, GivecritterNamesAnEggAndLeavesTheIndexAlone)
{
    // The table starts at species 1, so species 25 is entry 24.
    sSpeciesToNationalCritterdexNum[kSpecies - 1] = kSpecies;
    u16 dexNum = SpeciesToNationalCritterdexNum(kSpecies);
    // The egg goes first, because the plain creature sets the caught flag that the egg must leave
    // clear.
    for (bool egg : {true, false})
    {
        SCOPED_TRACE(egg ? "an egg" : "a creature");
        SetUp();
        FillParty(1);
        Critter gift = critter_world::MakeCritter(kSpecies, 5);
        if (egg)
            critter_world::Set(&gift, CRITTER_FIELD_IS_EGG, 1);
        MysteryEventAsm a = Script([](MysteryEventAsm &s) {
            s.Byte(12);
            s.Word(s.Addr(kData));
        });
        a.Place(kData, CritterBlock(gift, Mail{}));
        Run(a);
        EXPECT_EQ(gPlayerPartyCount, 2);
        EXPECT_EQ(UpToEos(gStringVar1), Text(egg ? "EGG" : "CRITTER"));
        EXPECT_EQ(GetSetCritterdexFlag(dexNum, FLAG_GET_CAUGHT) != 0, !egg);
        EXPECT_EQ(Message(), Text("SENT"));
    }
}

TEST_F(MysteryEventCommands, GivecritterFillsAGapBeforeTheEndAndAFullPartyIsRefused)
{
    // A party of five with slot 2 empty: the gift ends up last after the
    // party closes up.
    FillParty(5);
    ZeroCritterData(&gPlayerParty[2]);
    CalculatePlayerPartyCount();
    Critter gift = critter_world::MakeCritter(kSpecies, 5);
    MysteryEventAsm a = Script([](MysteryEventAsm &s) {
        s.Byte(12);
        s.Word(s.Addr(kData));
    });
    a.Place(kData, CritterBlock(gift, Mail{}));
    Run(a);
    // Four creatures stay after slot 2 is emptied. They close up into slots 0 to 3 and the gift
    // takes slot 4, which makes five and leaves slot 5 empty.
    EXPECT_EQ(gPlayerPartyCount, 5);
    EXPECT_EQ(GetCritterData3(&gPlayerParty[4], CRITTER_FIELD_SPECIES, nullptr), kSpecies);
    EXPECT_EQ(GetCritterData3(&gPlayerParty[5], CRITTER_FIELD_SPECIES, nullptr), 0u);

    // Full: the status is 3 and the script goes on to its last status.
    FillParty(PARTY_SIZE);
    // Assembled without the closing status of 1, which would hide the 3 being checked.
    MysteryEventAsm b(kBase);
    b.CheckCompat(1, 1, 1, EditionBit());
    b.Byte(12);
    b.Word(b.Addr(kData));
    b.Byte(2);
    b.Place(kData, CritterBlock(gift, Mail{}));
    EXPECT_EQ(Run(b), 3u);
    EXPECT_EQ(Message(), Text("FULL"));
}

}   // namespace
