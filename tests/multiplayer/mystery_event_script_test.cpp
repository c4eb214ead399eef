// Mystery event scripts: the compatibility check, messages and status, the
// gifts (creature, berry, ribbon), the checks over byte ranges, and what a
// script from another game may not do: name bytes outside itself, run a
// field script that calls natives, writes through pointers or never ends,
// or give a damaged creature or a ribbon out of range.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "critter/critter.h"
#include "critter/critterdex.h"
#include "critter_world.h"
#include "frontend/start_menu.h"
#include "gfx/string_util.h"
#include "game_text.h"
#include "item/berry.h"
#include "multiplayer/mystery_event_script.h"
#include "mystery_event_asm.h"
#include "script/event_data.h"
#include "script/scrcmd.h"
#include "script/script.h"
#include "script_support.h"
#include "system/crc.h"
#include "system/edition.h"
#include "system/save_blocks.h"

namespace {

using orvane_test::MysteryEventAsm;
using orvane_test::Text;
using orvane_test::UpToEos;

constexpr u32 kBase = 0x02010000;   // where the sender meant the script to lie
constexpr u32 kData = 0x100;        // offset of the data after the code
constexpr u16 kSpecies = 25;
constexpr u16 kTestFlag = 0x20;

// The bit for the edition this build runs as: number 1 gives 1, number 2 gives 2. The number must
// not be 0, or the shift would be by -1.
u32 ThisEditionBit()
{
    return 1u << (gEdition.number - 1);
}

// Never the same bit as ThisEditionBit: edition 1 gets 2, and any other number gets 1.
u32 OtherEditionBit()
{
    return gEdition.number == 1 ? 2u : 1u;
}

// SetUp runs once per test here. A test that runs several scripts in a row clears the message
// buffer, the party or the berry itself where an earlier run could show through.
class MysteryEventScriptTest : public orvane_test::ScriptTest
{
protected:
    // The real texts are replaced by short markers, and the message buffer is filled with EOS so
    // that an unprepared message reads as empty.
    void SetUp() override
    {
        ScriptTest::SetUp();
        ZeroPlayerPartyCritters();
        gPlayerPartyCount = 0;
        orvane_test::SetText(gText_MysteryGiftCantBeUsed, Text("CANT"));
        orvane_test::SetText(gText_MysteryGiftFullParty, Text("FULL"));
        orvane_test::SetText(gText_MysteryGiftSentOver, Text("SENT"));
        orvane_test::SetText(gText_MysteryGiftSpecialRibbon, Text("RIBBON"));
        // The three berry texts must differ, because the berry test tells a new, a repeated and a
        // changed berry apart by the message alone.
        orvane_test::SetText(gText_MysteryGiftBerry, Text("BERRY NEW"));
        orvane_test::SetText(gText_MysteryGiftBerryObtained, Text("BERRY SAME"));
        orvane_test::SetText(gText_MysteryGiftBerryTransform, Text("BERRY OTHER"));
        orvane_test::SetText(gText_MenuCritter, Text("CRITTER"));
        orvane_test::SetText(gText_EggNickname, Text("EGG"));
        memset(gStringVar4, EOS, sizeof(gStringVar4));
    }

    // A script that passes the check, then the commands `body` adds.
    template <typename Body>
    static MysteryEventAsm Script(Body body)
    {
        // No end is added here, so `body` has to put one in itself unless the test wants a script
        // that runs on.
        MysteryEventAsm a(kBase);
        a.CheckCompat(1, 1, 1, ThisEditionBit());
        body(a);
        return a;
    }

    // The script is passed as constant bytes, so one assembled script can be run again after the
    // party has been changed.
    static u32 Run(const MysteryEventAsm &a)
    {
        return RunMysteryEventScript(a.bytes.data(), a.Size());
    }

    // Keeps the closing EOS, as Text does, so the two can be compared directly.
    static std::vector<u8> Message()
    {
        return UpToEos(gStringVar4);
    }

    // A record with the mail block after it, as givecritter reads it.
    static std::vector<u8> CritterBlock(const Critter &critter)
    {
        // The mail part stays zero but must be present: a block of sizeof(Critter) alone reaches
        // past the end of the script and is refused, as the table of bad operands shows.
        std::vector<u8> block(sizeof(Critter) + MEVENT_MAIL_SIZE, 0);
        memcpy(block.data(), &critter, sizeof(critter));
        return block;
    }

    // Only the first `count` slots are written. To go from a larger party to a smaller one, the
    // caller has to zero the party first.
    static void FillParty(int count)
    {
        for (int i = 0; i < count; i++)
            gPlayerParty[i] = critter_world::MakeCritter((u16)(1 + i), 10);
        CalculatePlayerPartyCount();
    }
};

TEST_F(MysteryEventScriptTest, TheCompatibilityCheckLetsOnlyThisEditionsScriptsGoOn)
{
    struct Case
    {
        const char *what;
        u16 a;
        u32 d;
        u32 status;
        bool cantBeUsed;
    };
    // The value 3 has the bits of editions 1 and 2, so it passes on either. The last row has the
    // right edition but a 2 in the first word, whose bit 0 is clear.
    const Case cases[] = {
        {"this edition's bit", 1, ThisEditionBit(), MEVENT_STATUS_SUCCESS, false},
        {"only the other edition's bit", 1, OtherEditionBit(), MEVENT_STATUS_INCOMPATIBLE, true},
        {"both editions", 1, 3, MEVENT_STATUS_SUCCESS, false},
        {"bit 0 of a clear", 2, ThisEditionBit(), MEVENT_STATUS_INCOMPATIBLE, true},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        // Otherwise a CANT from a refused case would still be there when an accepted one is
        // checked.
        memset(gStringVar4, EOS, sizeof(gStringVar4));
        MysteryEventAsm a(kBase);
        a.CheckCompat(c.a, 1, 1, c.d);
        a.SetStatus(MEVENT_STATUS_SUCCESS);   // the next step: runs only when the check passed
        a.End();
        EXPECT_EQ(Run(a), c.status);
        EXPECT_EQ(Message() == Text("CANT"), c.cantBeUsed);
    }
    // The table keeps the second word at 1, so the direct calls cover it: the same arguments pass
    // with 1 and fail with 0.
    EXPECT_TRUE(CheckCompatibility(1, 1, 1, ThisEditionBit()));
    EXPECT_FALSE(CheckCompatibility(1, 0, 1, ThisEditionBit()));
}

TEST_F(MysteryEventScriptTest, AScriptWithoutTheCheckEndsAfterItsFirstStep)
{
    MysteryEventAsm a(kBase);
    a.SetStatus(3);
    a.Checksum(0, 0, 0);                        // a yield while the flag is clear
    a.CheckCompat(1, 1, 1, ThisEditionBit());
    a.SetStatus(2);
    a.End();
    // The status of 3 was set before the first yield. The check and the status of 2 come after it
    // and are never reached, although the check would have passed.
    EXPECT_EQ(Run(a), 3u);
}

TEST_F(MysteryEventScriptTest, SetmsgPreparesItsTextForAnyStatusOrTheMatchingOne)
{
    // Traced: the status starts at 0, so ANY is prepared and ONE is skipped. Then the status
    // becomes 2, the last message matches, and TWO replaces ANY.
    MysteryEventAsm a = Script([](MysteryEventAsm &s) {
        s.SetMsg(0xFF, s.Addr(kData));        // always
        s.SetMsg(1, s.Addr(kData + 0x10));    // status is 0: not taken
        s.SetStatus(2);
        s.SetMsg(2, s.Addr(kData + 0x20));    // matches
        s.End();
    });
    // Each text takes four bytes with its EOS, so a spacing of 0x10 keeps them apart.
    a.Place(kData, Text("ANY"));
    a.Place(kData + 0x10, Text("ONE"));
    a.Place(kData + 0x20, Text("TWO"));
    // A leftover status of 9 shows that setting up the context resets it to 0, not that it
    // happened to be 0 already.
    SetMysteryEventScriptStatus(9);
    MEventScript_InitContext(a.bytes.data(), a.Size());
    EXPECT_EQ(GetMysteryEventScriptStatus(), 0u);
    u32 status = 0;
    // The script is stepped by hand to show that the check takes a step of its own and that the
    // remaining commands share the second one.
    EXPECT_TRUE(MEventScript_Run(&status));    // the check's step
    EXPECT_FALSE(MEventScript_Run(&status));   // the rest, to the end
    EXPECT_EQ(status, 2u);
    EXPECT_EQ(Message(), Text("TWO"));

    // In the first script TWO covers ANY, so it cannot show that 0xFF prepares a text. This one
    // stops while the status is still 0, and the TWO left in the buffer must give way to ANY.
    MysteryEventAsm b = Script([](MysteryEventAsm &s) {
        s.SetMsg(0xFF, s.Addr(kData));
        s.SetMsg(1, s.Addr(kData + 0x10));
        s.End();
    });
    b.Place(kData, Text("ANY"));
    b.Place(kData + 0x10, Text("ONE"));
    Run(b);
    EXPECT_EQ(Message(), Text("ANY"));
}

TEST_F(MysteryEventScriptTest, GivecritterFillsTheNextSlotOfAShortPartyAndLeavesAFullOneAlone)
{
    Critter gift = critter_world::MakeCritter(kSpecies, 30);
    MysteryEventAsm a = Script([](MysteryEventAsm &s) {
        s.GiveCritter(s.Addr(kData));
        s.End();
    });
    a.Place(kData, CritterBlock(gift));

    // Gives the species an index number, stored at entry 24 for species 25, so the seen and caught
    // flags below refer to a known entry.
    sSpeciesToNationalCritterdexNum[kSpecies - 1] = kSpecies;
    FillParty(2);
    // The script sets no status of its own, so the success comes from the gift command.
    EXPECT_EQ(Run(a), (u32)MEVENT_STATUS_SUCCESS);
    EXPECT_EQ(gPlayerPartyCount, 3);
    EXPECT_EQ(GetCritterData3(&gPlayerParty[2], CRITTER_FIELD_SPECIES, nullptr), kSpecies);
    EXPECT_EQ(Message(), Text("SENT"));
    EXPECT_EQ(UpToEos(gStringVar1), Text("CRITTER"));
    u16 dexNum = SpeciesToNationalCritterdexNum(kSpecies);
    EXPECT_TRUE(GetSetCritterdexFlag(dexNum, FLAG_GET_CAUGHT));
    EXPECT_TRUE(GetSetCritterdexFlag(dexNum, FLAG_GET_SEEN));

    // The second half runs the same script against a full party. The message is cleared too, so
    // SENT from the first run cannot remain.
    ZeroPlayerPartyCritters();
    FillParty(PARTY_SIZE);
    Critter before[PARTY_SIZE];
    // The copy is taken before the run and compared byte for byte after it, which catches a gift
    // written over any of the slots, not just the last.
    memcpy(before, gPlayerParty, sizeof(before));
    memset(gStringVar4, EOS, sizeof(gStringVar4));
    EXPECT_EQ(Run(a), (u32)MEVENT_STATUS_INCOMPATIBLE);
    EXPECT_EQ(memcmp(before, gPlayerParty, sizeof(before)), 0);
    EXPECT_EQ(Message(), Text("FULL"));
}

TEST_F(MysteryEventScriptTest, SetenigmaberryNamesTheChangeAgainstTheBerrySavedBefore)
{
    // Builds a berry block with the berry record at the front and zeros after it.
    auto block = [](const char *name, u8 maxYield) {
        std::vector<u8> bytes(BERRY_BLOCK_SIZE, 0);
        Berry2 berry = {};
        std::vector<u8> text = Text(name);
        // The copy is limited to the size of the name field. A name that does not fit is cut and
        // loses its EOS, so names used here should be short.
        memcpy(berry.name, text.data(), text.size() < sizeof(berry.name) ? text.size() : sizeof(berry.name));
        berry.maxYield = maxYield;
        berry.stageDuration = 3;
        memcpy(bytes.data(), &berry, sizeof(berry));
        return bytes;
    };
    // Clears the message but leaves the saved berry alone, since each call is judged against the
    // berry the call before it stored. The order of the calls below therefore matters.
    auto run = [&](const std::vector<u8> &berry) {
        MysteryEventAsm a = Script([](MysteryEventAsm &s) {
            s.SetEnigmaBerry(s.Addr(kData));
            s.End();
        });
        a.Place(kData, berry);
        memset(gStringVar4, EOS, sizeof(gStringVar4));
        return Run(a);
    };
    // With the saved berry zeroed, ALPHA counts as new. ALPHA again is the same berry, and BETA
    // after it is a change.
    memset(&gSaveBlock1Ptr->enigmaBerry, 0, sizeof(gSaveBlock1Ptr->enigmaBerry));
    EXPECT_EQ(run(block("ALPHA", 5)), (u32)MEVENT_STATUS_SUCCESS);
    EXPECT_EQ(Message(), Text("BERRY NEW"));
    EXPECT_EQ(VarGet(0x4033), 1);
    EXPECT_EQ(run(block("ALPHA", 5)), (u32)MEVENT_STATUS_SUCCESS);
    EXPECT_EQ(Message(), Text("BERRY SAME"));
    EXPECT_EQ(run(block("BETA", 5)), (u32)MEVENT_STATUS_SUCCESS);
    EXPECT_EQ(Message(), Text("BERRY OTHER"));
    // On a change the first buffer holds the name of the old berry and the second that of the new
    // one, so swapping them would be noticed.
    EXPECT_EQ(UpToEos(gStringVar1), Text("ALPHA"));
    EXPECT_EQ(UpToEos(gStringVar2), Text("BETA"));
    // A berry that yields nothing is stored but is no valid berry.
    EXPECT_EQ(run(block("GAMMA", 0)), (u32)MEVENT_STATUS_FAILED);
}

TEST_F(MysteryEventScriptTest, ChecksumAndCrcCompareTheirRangesAndFailOnAMismatch)
{
    // The bytes add up to 1 + 2 + 3 + 250 = 256, one more than a byte can hold. A sum kept in 8
    // bits would come out as 0 and fail the case that holds.
    const std::vector<u8> data = {1, 2, 3, 250};
    const u32 sum = 256;
    // The expected values come from the same routine the game uses, so this test covers the range
    // and the comparison, not the CRC itself.
    const u16 crc = CalcCRC16(data.data(), (s32)data.size());
    const u16 emptyCrc = CalcCRC16(data.data(), 0);
    struct Case
    {
        const char *what;
        bool isCrc;
        u32 expected;
        u32 length;
        u32 status;
    };
    // The 0xABCD in the upper half must be ignored, as the CRC has 16 bits. The two failing rows
    // are off by the least possible amount, one in the sum and one bit in the CRC.
    const Case cases[] = {
        {"sum of no bytes is 0", false, 0, 0, MEVENT_STATUS_SUCCESS},
        {"sum that holds", false, sum, 4, MEVENT_STATUS_SUCCESS},
        {"sum that differs", false, sum + 1, 4, MEVENT_STATUS_FAILED},
        {"crc of no bytes", true, emptyCrc, 0, MEVENT_STATUS_SUCCESS},
        {"crc compared in 16 bits", true, 0xABCD0000u | crc, 4, MEVENT_STATUS_SUCCESS},
        {"crc that differs", true, (u16)(crc ^ 1), 4, MEVENT_STATUS_FAILED},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        MysteryEventAsm a = Script([&](MysteryEventAsm &s) {
            if (c.isCrc)
                s.Crc(c.expected, s.Addr(kData), s.Addr(kData + c.length));
            else
                s.Checksum(c.expected, s.Addr(kData), s.Addr(kData + c.length));
            // Reached only if the comparison held. After a mismatch the script has stopped, and
            // the failed status is not replaced.
            s.SetStatus(MEVENT_STATUS_SUCCESS);
            s.End();
        });
        a.Place(kData, data);
        EXPECT_EQ(Run(a), c.status);
    }
}

TEST_F(MysteryEventScriptTest, OpcodeSeventeenStopsTheScript)
{
    MysteryEventAsm a = Script([](MysteryEventAsm &s) {
        s.SetStatus(1);
        // Opcodes count from 0, so the number of commands is itself the first value without a
        // command.
        s.Byte(MEVENT_COMMAND_COUNT);
        s.SetStatus(2);
        s.End();
    });
    // The 1 from before the unknown opcode stays. A 2 would mean that the script had gone on past
    // it.
    EXPECT_EQ(Run(a), 1u);
}

TEST_F(MysteryEventScriptTest, RunscriptRunsAFieldScriptOfTheBufferToItsEnd)
{
    MysteryEventAsm a = Script([](MysteryEventAsm &s) {
        s.RunScript(s.Addr(kData));
        s.SetStatus(MEVENT_STATUS_SUCCESS);
        s.End();
    });
    // The flag number is a 16-bit operand with the low byte first, so 0x20 is written as 0x20,
    // 0x00.
    a.Place(kData, {SCR_OP_setflag, (u8)kTestFlag, (u8)(kTestFlag >> 8), SCR_OP_end});
    EXPECT_EQ(Run(a), (u32)MEVENT_STATUS_SUCCESS);
    // The flag is already set when Run returns, so the field script was run within the event
    // script and not left for a later frame.
    EXPECT_TRUE(FlagGet(kTestFlag));
}

// A bad operand ends the script at once: status 1, nothing given, and the
// rest of the script never runs.
TEST_F(MysteryEventScriptTest, BadOperandsFailTheScriptWithNothingGiven)
{
    Critter damaged = critter_world::MakeCritter(kSpecies, 30);
    // The creature is sound except for one flipped bit in its checksum, so that alone is the
    // reason for refusing it.
    damaged.box.checksum ^= 1;
    // Script operands are 32 bits wide, so both addresses are turned into that form here and split
    // into four bytes, low byte first, in the table.
    const u32 native = PcAddrOf(reinterpret_cast<const void *>(&orvane_test::ScriptTestNativeDone));
    const u32 bytes = PcAddrOf(orvane_test::gScriptTestBytes);
    struct Case
    {
        const char *what;
        // Adds the command with the bad operand. The loop places `data` at kData afterwards, and
        // where it is the last thing in the script, its length decides where the script ends.
        std::function<void(MysteryEventAsm &)> body;
        std::vector<u8> data;
    };
    // Many rows miss by little: the checksum range ends at kData + 5 with four bytes loaded, 11
    // and 65 are one above the highest ribbon index and value accepted, and {0x11, 0x12} is a text
    // without its EOS.
    const std::vector<Case> cases = {
        {"a text below the base", [](MysteryEventAsm &s) { s.SetMsg(0xFF, kBase - 1); }, Text("X")},
        {"a text past the loaded bytes", [](MysteryEventAsm &s) { s.SetMsg(0xFF, s.Addr(kData + 0x40)); },
         Text("X")},
        {"a text not ended inside the script", [](MysteryEventAsm &s) { s.SetMsg(0xFF, s.Addr(kData)); },
         {0x11, 0x12}},
        {"a creature record reaching past the end", [](MysteryEventAsm &s) { s.GiveCritter(s.Addr(kData)); },
         std::vector<u8>(sizeof(Critter), 0)},
        {"a damaged creature record", [](MysteryEventAsm &s) { s.GiveCritter(s.Addr(kData)); },
         CritterBlock(damaged)},
        {"a checksum range reaching past the end",
         [](MysteryEventAsm &s) { s.Checksum(0, s.Addr(kData), s.Addr(kData + 5)); }, {1, 2, 3, 4}},
        {"a crc range whose start lies above its end",
         [](MysteryEventAsm &s) { s.Crc(0, s.Addr(kData + 2), s.Addr(kData)); }, {1, 2, 3, 4}},
        {"a ram script range past the end",
         [](MysteryEventAsm &s) { s.InitRamScript(1, 2, 3, s.Addr(kData), s.Addr(kData + 9)); }, {1, 2}},
        {"a trainer record past the end", [](MysteryEventAsm &s) { s.AddTrainer(s.Addr(kData)); }, {1, 2}},
        {"a berry block past the end", [](MysteryEventAsm &s) { s.SetEnigmaBerry(s.Addr(kData)); }, {1, 2}},
        {"a gift ribbon index of 11", [](MysteryEventAsm &s) { s.GiveRibbon(11, 1); }, {}},
        {"a ribbon of 65", [](MysteryEventAsm &s) { s.GiveRibbon(0, 65); }, {}},
        {"a status the exchange does not know", [](MysteryEventAsm &s) { s.SetStatus(4); }, {}},
        {"a field script calling a native",
         [](MysteryEventAsm &s) { s.RunScript(s.Addr(kData)); },
         {SCR_OP_callnative, (u8)native, (u8)(native >> 8), (u8)(native >> 16), (u8)(native >> 24), SCR_OP_end}},
        {"a field script writing through a pointer",
         [](MysteryEventAsm &s) { s.RunScript(s.Addr(kData)); },
         {SCR_OP_setptr, 7, (u8)bytes, (u8)(bytes >> 8), (u8)(bytes >> 16), (u8)(bytes >> 24), SCR_OP_end}},
        {"a field script running past the command budget", [](MysteryEventAsm &s) { s.RunScript(s.Addr(kData)); },
         {SCR_OP_delay, 0xFF, 0xFF, SCR_OP_delay, 0xFF, 0xFF, SCR_OP_end}},
        {"a field script outside the script", [](MysteryEventAsm &s) { s.RunScript(s.Addr(0x7FF)); }, {}},
        {"a field script setting a status the exchange does not know",
         [](MysteryEventAsm &s) { s.RunScript(s.Addr(kData)); }, {SCR_OP_setmysteryeventstatus, 199, SCR_OP_end}},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        // The party is rebuilt before each case, so the copy below is taken from the same two
        // creatures each time.
        ZeroPlayerPartyCritters();
        FillParty(2);
        Critter party[PARTY_SIZE];
        memcpy(party, gPlayerParty, sizeof(party));
        // The ribbons are not reset between cases, so they are compared with a copy from just
        // before the run and not with zero.
        u8 ribbons[sizeof(gSaveBlock1Ptr->giftRibbons)];
        memcpy(ribbons, gSaveBlock1Ptr->giftRibbons, sizeof(ribbons));
        orvane_test::gScriptTestNativeCalls = 0;
        MysteryEventAsm a = Script([&](MysteryEventAsm &s) {
            c.body(s);
            s.SetStatus(MEVENT_STATUS_SUCCESS);   // must never run
            s.End();
        });
        a.Place(kData, c.data);
        // The two cases are found by their label, compared as text and not as pointers. If a label
        // in the table changes, it must change here too, or the case is expected to fail like the
        // others.
        bool native = c.what == std::string("a field script calling a native");
        bool write = c.what == std::string("a field script writing through a pointer");
        u32 status = Run(a);
        if (native || write)
        {
            // The engine refuses the command and ends the field script; the
            // event script goes on.
            EXPECT_EQ(status, (u32)MEVENT_STATUS_SUCCESS);
        }
        else
        {
            // The success status after the bad command would have replaced this one, so a failed
            // status also shows that the rest never ran.
            EXPECT_EQ(status, (u32)MEVENT_STATUS_FAILED);
        }
        // These checks apply to all the cases, also the two where the event script goes on. There
        // they carry the proof: the native was not called, and the 7 that setptr names was not
        // written.
        EXPECT_EQ(orvane_test::gScriptTestNativeCalls, 0u);
        EXPECT_EQ(orvane_test::gScriptTestBytes[0], 0);
        EXPECT_EQ(memcmp(party, gPlayerParty, sizeof(party)), 0);
        EXPECT_EQ(memcmp(ribbons, gSaveBlock1Ptr->giftRibbons, sizeof(ribbons)), 0);
        EXPECT_EQ(gPlayerPartyCount, 2);
    }
}

TEST_F(MysteryEventScriptTest, AGiftRibbonInRangeIsStored)
{
    MysteryEventAsm a = Script([](MysteryEventAsm &s) {
        // Index 10 and value 64 are the highest accepted, since 11 and 65 are refused in the table
        // of bad operands.
        s.GiveRibbon(10, 64);
        s.End();
    });
    // No status is set in the script, so the success comes from the ribbon command itself.
    EXPECT_EQ(Run(a), (u32)MEVENT_STATUS_SUCCESS);
    EXPECT_EQ(gSaveBlock1Ptr->giftRibbons[10], 64);
    EXPECT_EQ(Message(), Text("RIBBON"));
}

TEST_F(MysteryEventScriptTest, AScriptLongerThanTheBufferIsCutAtTheBuffersEnd)
{
    // There is no end command. The status is set at the very start, so it still stands when the
    // script runs out of buffer.
    MysteryEventAsm a = Script([](MysteryEventAsm &s) { s.SetStatus(MEVENT_STATUS_SUCCESS); });
    a.Place(MEVENT_SCRIPT_BUFFER_SIZE + 16, Text("X"));   // nops to the end, then past it
    // The text placed 16 bytes past the buffer is cut off, and the run still returns with the
    // status set before, neither failing nor reading on.
    EXPECT_EQ(Run(a), (u32)MEVENT_STATUS_SUCCESS);
}

}   // namespace
