// Tests of the specials table: its numbering, the null numbers, the
// duplicate entries, the placeholders' names, the range check and the
// attendant scripts.
#include <gtest/gtest.h>

#include <cstring>

#include "battle/battle_setup.h"
#include "online.h"
#include "script/scrcmd.h"
#include "script/trainer_fan_club.h"
#include "specials_support.h"

using namespace orvane_test;

namespace {

// Runs entries of the specials table by number and checks what they leave in the saved state and
// in the call log gSpecialsTestCalls. The null and out-of-range tests take a Snapshot before a run
// and compare it with Same afterwards, so a stray write to the flags or variables shows up. The
// placeholder test reads the log instead. The others check answers by number, an argument passed
// by a real script and the bytes of the attendant scripts.
class SpecialsTableTest : public SpecialsTest
{
};

// Both ends of a range are included: {129, 129} is one number and {6, 27} is twenty-two. A number
// that gets a real function must leave its range here, and the total of 171 checked below drops
// with it.
const u16 kNullNumbers[][2] = {
    {6, 27},
    {36, 38},
    {43, 49},
    {62, 68},
    {70, 91},
    {97, 118},
    {126, 127},
    {129, 129},
    {134, 140},
    {144, 146},
    {151, 152},
    {154, 156},
    {160, 162},
    {172, 179},
    {201, 204},
    {207, 211},
    {217, 218},
    {225, 226},
    {228, 229},
    {247, 247},
    {256, 261},
    {265, 269},
    {274, 274},
    {277, 284},
    {288, 291},
    {298, 298},
    {300, 301},
    {303, 303},
    {305, 305},
    {307, 307},
    {315, 316},
    {320, 321},
    {324, 326},
    {329, 330},
    {333, 334},
    {337, 337},
    {340, 340},
};

struct Placeholder
{
    u16 number;
    const char *name;
};

// The entries whose modules are still to come: each records its own name.
const Placeholder kPlaceholders[] = {
    {388, "QuestLog_StartRecordingInputsAfterDeferredEvent"},
    {391, "GetQuestLogState"},
};

// The saved flags and variables and the special variables, to see that
// nothing changed.
struct EventState
{
    u8 flags[sizeof(gSaveBlock1.flags)];
    u16 vars[sizeof(gSaveBlock1.vars) / sizeof(u16)];
    u16 special[SPECIAL_VARS_COUNT];
};

// The special variables are reached through the pointers of gSpecialVars, so they are copied one
// by one, unlike the two saved arrays.
EventState Snapshot()
{
    EventState s;
    memcpy(s.flags, gSaveBlock1Ptr->flags, sizeof(s.flags));
    memcpy(s.vars, gSaveBlock1Ptr->vars, sizeof(s.vars));
    for (int i = 0; i < SPECIAL_VARS_COUNT; i++)
        s.special[i] = *gSpecialVars[i];
    return s;
}

bool Same(const EventState &a, const EventState &b)
{
    return memcmp(&a, &b, sizeof(a)) == 0;
}

TEST_F(SpecialsTableTest, NullNumbersChangeNothingAndStoreZero)
{
    int count = 0;
    for (const auto &range : kNullNumbers)
    {
        for (u16 n = range[0]; n <= range[1]; n++, count++)
        {
            EXPECT_EQ(gSpecials[n], &NullFieldSpecial) << n;
            // Nonzero values go in first, so that a special clearing a variable or a flag is
            // noticed as well as one setting it.
            VarSet(0x4050, 0x1234);
            FlagSet(0x250);
            gSpecialVar_0x8001 = 0xBEEF;
            EventState before = Snapshot();
            RunSpecial(n);
            EXPECT_TRUE(Same(before, Snapshot())) << n;
            EXPECT_EQ(RunSpecialVar(n, 0x8001), 0) << n;
            // The run above stored its 0 in 0x8001; the marker is put back so that the comparison
            // looks only for other changes.
            gSpecialVar_0x8001 = 0xBEEF;
            EXPECT_TRUE(Same(before, Snapshot())) << n;
        }
    }
    EXPECT_EQ(count, 171);
    EXPECT_TRUE(gSpecialsTestCalls.empty());
}

TEST_F(SpecialsTableTest, EveryPlaceholderIsReachedByItsNumber)
{
    for (const Placeholder &p : kPlaceholders)
    {
        gSpecialsTestCalls.clear();
        // With 0xBEEF in the variable beforehand, an answer of 0 has to come from the run itself.
        gSpecialVar_0x8002 = 0xBEEF;
        EXPECT_EQ(RunSpecialVar(p.number, 0x8002), 0) << p.number;
        ASSERT_EQ(gSpecialsTestCalls.size(), 1u) << p.number;
        EXPECT_EQ(gSpecialsTestCalls[0], p.name) << p.number;
    }
}

TEST_F(SpecialsTableTest, TheTrainerBattleModeIsAnsweredByNumber)
{
    for (u16 mode : {0, 3, TRAINER_BATTLE_EARLY_RIVAL})
    {
        sTrainerBattleMode = mode;
        EXPECT_EQ(RunSpecialVar(51, 0x8002), mode);
    }
    sTrainerBattleMode = 0;
}

TEST_F(SpecialsTableTest, DuplicateNumbersHoldOneFunctionAndTheEndIsChecked)
{
    EXPECT_EQ(gSpecials[287], gSpecials[426]);
    EXPECT_EQ(gSpecials[341], gSpecials[410]);
    EXPECT_EQ(gSpecialsEnd - gSpecials, SPECIALS_COUNT);
    for (u16 n = 0; n < SPECIALS_COUNT; n++)
        EXPECT_NE(gSpecials[n], nullptr) << n;

    EXPECT_EQ(gSpecials[463], Online_OpenMarket);
    gSpecialVar_0x8001 = 0xBEEF;
    EventState before = Snapshot();
    RunSpecial(467);
    // Past the end the variable keeps 0xBEEF, whereas a null number would have stored 0 in it.
    EXPECT_EQ(RunSpecialVar(467, 0x8001), 0xBEEF);
    RunSpecial(0xFFFF);
    EXPECT_TRUE(Same(before, Snapshot()));
    EXPECT_TRUE(gSpecialsTestCalls.empty());
}

TEST_F(SpecialsTableTest, ArgumentsTravelInTheSpecialVariables)
{
    VarSet(VAR_FANCLUB_STATE, 0x0800);   // member 3 is a fan
    for (u16 member : {3, 2})
    {
        ScriptAsm *a = Begin();
        ScriptAsmLabel(a, "start");
        // Special 163 gets its member through 0x8004. The fans are the state's high byte, here
        // 0x08, so member 3 finds its bit set and answers 1, while member 2 answers 0.
        SA_setvar(a, 0x8004, member);
        SA_specialvar(a, 0x800D, 163);
        SA_end(a);
        Finish();
        ScriptContext_SetupScriptAt(At("start"));
        StepFrames(4);
        EXPECT_EQ(gSpecialVar_Result, member == 3 ? 1 : 0) << member;
    }
}

TEST_F(SpecialsTableTest, SpecialsWithoutAResultStoreZero)
{
    AddToParty(critter_world::kPlain);
    gSpecialVar_0x8000 = 0xBEEF;
    EXPECT_EQ(RunSpecialVar(0), 0);   // healing the party
    gSpecialVar_0x8000 = 0xBEEF;
    EXPECT_EQ(RunSpecialVar(131), 1);   // the party count
}

TEST_F(SpecialsTableTest, AttendantScriptsLeadIntoOnlinePlay)
{
    struct Case
    {
        u8 *script;
        const u8 *target;
    };
    const Case cases[] = {
        {Common_EventScript_WirelessClubAttendant, Online_EventScript_Attendant},
        {Common_EventScript_UnionRoomAttendant, Online_EventScript_GlobalTrade},
        {Common_EventScript_DirectCornerAttendant, Online_EventScript_Market},
    };
    InitAttendantScripts();
    for (const Case &c : cases)
    {
        EXPECT_EQ(c.script[0], SCR_OP_goto);
        u32 target;
        // The goto code fills byte 0 and its target bytes 1 to 4, which puts the end code at byte
        // 5. The target starts at an odd offset, hence the byte copy instead of a direct 32-bit
        // read.
        memcpy(&target, c.script + 1, 4);
        EXPECT_EQ(target, PcAddrOf(c.target));
        EXPECT_EQ(c.script[5], SCR_OP_end);
        // The online scripts are built by then: each faces its visitor first.
        EXPECT_EQ(c.target[0], SCR_OP_lock);
    }
    // The scripts are global buffers, so they are emptied again for the tests that follow.
    memset(Common_EventScript_WirelessClubAttendant, 0, ATTENDANT_SCRIPT_SIZE);
    memset(Common_EventScript_UnionRoomAttendant, 0, ATTENDANT_SCRIPT_SIZE);
    memset(Common_EventScript_DirectCornerAttendant, 0, ATTENDANT_SCRIPT_SIZE);
}

}   // namespace
