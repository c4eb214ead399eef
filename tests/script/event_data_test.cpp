// Tests of flags and variables: the storage of each range, the refused
// ranges with the bytes around the arrays, the quest log's filter and the
// markers built from flags and variables.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "script/event_data.h"
#include "script/quest_log.h"
#include "script_support.h"
#include "system/save.h"

using namespace orvane_test;

namespace {

// These tests write through the flag and variable functions, then check the result both through
// the getters and in the save block arrays or special variables, so that a matching mistake in
// setter and getter still shows. An id alone selects its storage: saved flags, special flags,
// saved variables, special variables or none. The guard snapshots prove that a refused id changes
// no byte of either save block. The last case also steers the quest log's playback state and
// hooks, which are globals and are put back at its end.
class EventDataTest : public ScriptTest
{
};

TEST_F(EventDataTest, VariablesByRange)
{
    // An id below 0x4000 is a plain number to VarGet, which hands it back unchanged; there is no
    // place to write it, so VarSet refuses.
    EXPECT_EQ(VarGet(5), 5);
    EXPECT_FALSE(VarSet(5, 1));
    EXPECT_EQ(GetVarPointer(0x3FFF), nullptr);
    EXPECT_TRUE(VarSet(0x4001, 0x1234));
    // The array index is the id less 0x4000, so 0x40FF lands in entry 0xFF.
    EXPECT_EQ(gSaveBlock1Ptr->vars[1], 0x1234);
    EXPECT_EQ(VarGet(0x4001), 0x1234);
    EXPECT_TRUE(VarSet(0x40FF, 9));
    EXPECT_EQ(gSaveBlock1Ptr->vars[0xFF], 9);
    // Distinct values would expose two ids sharing one variable: 0x800D gets 113, which
    // gSpecialVar_Result must then hold.
    for (u16 i = 0; i < SPECIAL_VARS_COUNT; i++)
    {
        EXPECT_TRUE(VarSet(0x8000 + i, 100 + i));
        EXPECT_EQ(*gSpecialVars[i], 100 + i);
    }
    EXPECT_EQ(gSpecialVar_Result, 100 + 0xD);
    EXPECT_EQ(gSpecialVar_LastTalked, 100 + 0xF);
    ResetSpecialVars();
    EXPECT_EQ(gSpecialVar_0x8014, 0);
    // Graphics id 15 reads saved variable 0x10 + 15 = 0x1F, the last of its sixteen; id 16 is out
    // of range and gives 0.
    gSaveBlock1Ptr->vars[0x10 + 15] = 44;
    EXPECT_EQ(VarGetObjectEventGraphicsId(15), 44);
    EXPECT_EQ(VarGetObjectEventGraphicsId(16), 0);
}

// Snapshot of the bytes around every array a flag or variable can reach.
struct Guards
{
    std::vector<u8> block1, block2;
    u16 specials[SPECIAL_VARS_COUNT];
    void Take()
    {
        const u8 *b1 = reinterpret_cast<const u8 *>(gSaveBlock1Ptr);
        const u8 *b2 = reinterpret_cast<const u8 *>(gSaveBlock2Ptr);
        block1.assign(b1, b1 + sizeof(SaveBlock1));
        block2.assign(b2, b2 + sizeof(SaveBlock2));
        // The special variables are reached through a table of pointers, so their values are
        // copied one by one.
        for (int i = 0; i < SPECIAL_VARS_COUNT; i++)
            specials[i] = *gSpecialVars[i];
    }
    bool Same(const Guards &o) const
    {
        return block1 == o.block1 && block2 == o.block2 && memcmp(specials, o.specials, sizeof(specials)) == 0;
    }
};

TEST_F(EventDataTest, RefusedRangesHaveNoStorage)
{
    // 0x900 and 0x4080 are the first ids past the stored flag ranges, as 0x4100 and 0x8015 are for
    // variables.
    const u16 flags[] = {0, 0x900, 0x1000, 0x3FFF, 0x4080, 0x8000, 0xFFFF};
    const u16 vars[] = {0x4100, 0x7FFF, 0x8015, 0xFFFF};
    Guards before, after;
    before.Take();
    for (u16 id : flags)
    {
        EXPECT_EQ(GetFlagAddr(id), nullptr) << std::hex << id;
        FlagSet(id);
        EXPECT_FALSE(FlagGet(id)) << std::hex << id;
        FlagClear(id);
    }
    for (u16 id : vars)
    {
        EXPECT_EQ(GetVarPointer(id), nullptr) << std::hex << id;
        EXPECT_FALSE(VarSet(id, 0xBEEF)) << std::hex << id;
        EXPECT_EQ(VarGet(id), id);
    }
    after.Take();
    EXPECT_TRUE(before.Same(after));

    // The last ids of each stored range touch only their own bytes.
    FlagSet(0x8FF);
    // 0x8FF is bit 7 of byte 0x11F, hence 0x80.
    EXPECT_EQ(gSaveBlock1Ptr->flags[0x8FF / 8], 0x80);
    FlagSet(0x407F);
    EXPECT_TRUE(FlagGet(0x407F));
    VarSet(0x8014, 1);
    after.Take();
    // The old snapshot is given just the two expected changes, so any other changed byte fails the
    // comparison. Flag 0x407F needs no entry because its storage is in neither save block.
    before.block1[offsetof(SaveBlock1, flags) + 0x8FF / 8] = 0x80;
    before.specials[20] = 1;
    EXPECT_TRUE(before.Same(after));
}

TEST_F(EventDataTest, SpecialFlagsAndTemporaryData)
{
    // The ids sit in pairs across the temporary ranges' ends: 0x1F and 0x400F are cleared, 0x20
    // and 0x4010 stay.
    FlagSet(0x4000);
    EXPECT_TRUE(FlagGet(0x4000));
    FlagSet(0x1F);
    FlagSet(0x20);
    VarSet(0x400F, 1);
    VarSet(0x4010, 2);
    FlagSet(0x805);
    ClearTempFieldEventData();
    EXPECT_TRUE(FlagGet(0x4000));
    EXPECT_FALSE(FlagGet(0x1F));
    EXPECT_TRUE(FlagGet(0x20));
    EXPECT_EQ(VarGet(0x400F), 0);
    EXPECT_EQ(VarGet(0x4010), 2);
    EXPECT_FALSE(FlagGet(0x805));
    InitEventData();
    EXPECT_FALSE(FlagGet(0x4000));
    EXPECT_FALSE(FlagGet(0x20));
}

TEST_F(EventDataTest, NationalIndexFormsNeedAllThreeMarkers)
{
    EnableNationalCritterdex();
    EXPECT_TRUE(IsNationalCritterdexEnabled());
    EXPECT_FALSE(IsNationalCritterdexEnabled_PLMO());
    // One marker out of place is enough to turn the form off, even with the others still set.
    VarSet(0x404E, 0);
    EXPECT_FALSE(IsNationalCritterdexEnabled());
    EnableNationalCritterdex();
    DisableNationalCritterdex();
    EXPECT_FALSE(IsNationalCritterdexEnabled());
    EXPECT_EQ(gSaveBlock2Ptr->critterdex.nationalMagic, 0);

    EnableNationalCritterdex_PLMO();
    EXPECT_TRUE(IsNationalCritterdexEnabled_PLMO());
    EXPECT_EQ(gSaveBlock2Ptr->critterdex.unused, 0xDA);
    EXPECT_EQ(VarGet(0x403C), 0x0302);
    EXPECT_TRUE(FlagGet(0x838));
    FlagClear(0x838);
    EXPECT_FALSE(IsNationalCritterdexEnabled_PLMO());
    DisableNationalCritterdex_PLMO();
    EXPECT_EQ(VarGet(0x403C), 0);
}

TEST_F(EventDataTest, MysteryGiftAndClockSwitches)
{
    EnableMysteryGift();
    EXPECT_TRUE(IsMysteryGiftEnabled());
    DisableMysteryGift();
    EXPECT_FALSE(IsMysteryGiftEnabled());
    // Sets one flag more at either end than the clearing covers, so 0x3D7 and 0x3E8 must survive.
    for (u16 id = 0x3D7; id <= 0x3E8; id++)
        FlagSet(id);
    VarSet(0x4024, 1);
    VarSet(0x40B4, 1);
    VarSet(0x40B5, 1);
    VarSet(0x40BC, 1);
    VarSet(0x40BD, 1);
    ClearMysteryGiftFlags();
    ClearMysteryGiftVars();
    EXPECT_TRUE(FlagGet(0x3D7));
    EXPECT_FALSE(FlagGet(0x3D8));
    EXPECT_FALSE(FlagGet(0x3E7));
    EXPECT_TRUE(FlagGet(0x3E8));
    EXPECT_EQ(VarGet(0x4024), 0);
    EXPECT_EQ(VarGet(0x40B4), 1);
    EXPECT_EQ(VarGet(0x40B5), 0);
    EXPECT_EQ(VarGet(0x40BC), 0);
    EXPECT_EQ(VarGet(0x40BD), 1);

    EnableResetRTC();
    EXPECT_TRUE(CanResetRTC());
    // The flag is still set here; the variable's changed value alone withdraws the permission.
    VarSet(0x4032, 1);
    EXPECT_FALSE(CanResetRTC());
    DisableResetRTC();
    EXPECT_FALSE(FlagGet(0x837));
}

struct LoggedAccess
{
    bool isFlag;
    u16 idx;
    u16 value;
};
std::vector<LoggedAccess> sLogged;
// Replay returns this variable's address, so it has to outlive the call.
u16 sReplayValue;

void LogAccess(bool8 isFlag, u16 idx, u16 value)
{
    sLogged.push_back({isFlag != FALSE, idx, value});
}

const u16 *Replay(bool8 isFlag, u16 idx)
{
    (void)isFlag;
    (void)idx;
    return &sReplayValue;
}

TEST_F(EventDataTest, QuestLogFilterWhileRecordingAndReplay)
{
    // In playback state 2 writes are recorded. Ten writes are made and four pass the filter: flags
    // 0x230 and 0x820, variables 0x4030 and 0x40B4.
    gQuestLogSetFlagOrVarHook = LogAccess;
    gQuestLogPlaybackState = 2;
    sLogged.clear();
    FlagSet(0x22F);
    FlagSet(0x230);
    FlagSet(0x800);
    FlagSet(0x820);
    FlagSet(0x4000);   // special flags are never logged
    VarSet(0x402F, 1);
    VarSet(0x4030, 1);
    VarSet(0x4050, 1);
    VarSet(0x40B4, 1);
    VarSet(0x8000, 1);
    ASSERT_EQ(sLogged.size(), 4u);
    EXPECT_TRUE(sLogged[0].isFlag);
    EXPECT_EQ(sLogged[0].idx, 0x230);
    EXPECT_EQ(sLogged[1].idx, 0x820);
    EXPECT_FALSE(sLogged[2].isFlag);
    // Variables are logged by their index, 0x4030 as 0x30, while flags keep their full id.
    EXPECT_EQ(sLogged[2].idx, 0x30);
    EXPECT_EQ(sLogged[3].idx, 0xB4);
    EXPECT_EQ(gLastQuestLogStoredFlagOrVarIdx, 0xB4);

    gQuestLogPlaybackState = 1;
    gQuestLogGetFlagOrVarPtrHook = Replay;
    // Flag 0x300 is bit 0 of its byte, which 0x0F has set, so it reads as true although this test
    // never set it.
    sReplayValue = 0x0F;
    EXPECT_TRUE(FlagGet(0x300));   // the whole byte comes from the record
    sReplayValue = 0x55;
    EXPECT_EQ(VarGet(0x4040), 0x55);
    gQuestLogPlaybackState = 0;
    gQuestLogGetFlagOrVarPtrHook = nullptr;
    gQuestLogSetFlagOrVarHook = nullptr;
}

}   // namespace
