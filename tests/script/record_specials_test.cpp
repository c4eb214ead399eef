// The field specials that keep records for the scripts: the massage's
// friendship and its cooldown, the sticker man's brag flags from the game
// statistics, the doll collection by hall of fame entries, the photo's
// species variables, the fishing-contest sample kept until it is claimed,
// and the nickname changes refused for a slot outside the party or boxes
// (the script goes on, nothing is renamed); the party saved and loaded,
// the complete dex questions and the help context's backup.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "critter/critterdex.h"
#include "game_text.h"
#include "gfx/task.h"
#include "item/mail_data.h"
#include "overworld/overworld.h"
#include "party/critter_storage.h"
#include "script/field_specials.h"
#include "script/help_system.h"
#include "specials_support.h"

namespace {

using namespace orvane_test;
using critter_world::kLearner;
using critter_world::kPlain;

constexpr u16 kSpecialSaveParty = 39, kSpecialLoadParty = 40;
constexpr u16 kSpecialHasAllRegional = 335, kSpecialHasAllNational = 432;
constexpr u16 kSpecialSetHelpContext = 381, kSpecialBackupHelpContext = 382, kSpecialRestoreHelpContext = 383;
constexpr u16 kSpecialChangeNickname = 158;
constexpr u16 kSpecialSaltmereSample = 349;
constexpr u16 kSpecialChangeBoxNickname = 358;
constexpr u16 kSpecialPhotoIcons = 359;
constexpr u16 kSpecialBragFlags = 360;
constexpr u16 kSpecialMassage = 407;
constexpr u16 kSpecialDollCollection = 441;

constexpr u16 kVarMassageCooldown = 0x4025;
constexpr u16 kVarSaltmereSteps = 0x4035, kVarSaltmereState = 0x4036, kVarSaltmereReward = 0x403B;
constexpr u16 kVarPhotoKind = 0x4042, kVarPhotoSpecies = 0x4043;
constexpr u16 kFlagDollFirst = 0xA5, kFlagDollLast = 0xAC;
constexpr u8 kStatHallOfFame = 10, kStatHatchedEggs = 13, kStatLinkWins = 23;
constexpr u16 kResultVar = 0x8000;

class RecordSpecialsTest : public SpecialsTest
{
protected:
    void SetUp() override
    {
        SpecialsTest::SetUp();
        memset(gPlayerParty, 0, sizeof(gPlayerParty));
        ResetCritterStorageSystem();
    }
};

// The massage makes the creature fonder and starts the cooldown again; a
// slot past the party touches no creature.
TEST_F(RecordSpecialsTest, TheMassageRaisesFriendshipAndRestartsTheCooldown)
{
    AddToParty(kPlain);
    SetField<u8>(0, CRITTER_FIELD_FRIENDSHIP, 100);
    for (u16 slot : {(u16)0, (u16)3, (u16)0xFFFF})
    {
        SCOPED_TRACE(slot);
        u32 before = Field(0, CRITTER_FIELD_FRIENDSHIP);
        VarSet(kVarMassageCooldown, 250);
        gSpecialVar_0x8004 = slot;
        RunSpecial(kSpecialMassage);
        EXPECT_EQ(VarGet(kVarMassageCooldown), 0);
        if (slot == 0)
        {
            EXPECT_GT(Field(0, CRITTER_FIELD_FRIENDSHIP), before);
        }
        else
        {
            EXPECT_EQ(Field(0, CRITTER_FIELD_FRIENDSHIP), before);
        }
    }
}

// One flag a statistic that is not zero; the counts go to 0x8004-0x8006,
// the hatched eggs held to what a variable holds.
TEST_F(RecordSpecialsTest, TheBragFlagsFollowTheStatistics)
{
    struct Case
    {
        u32 fame, eggs, wins;
        u16 flags, eggsShown;
    } const cases[] = {
        {0, 0, 0, 0, 0},
        {3, 0, 0, 1, 0},
        {0, 70000, 0, 2, 0xFFFF},
        {1, 2, 9, 7, 2},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.flags);
        SetGameStat(kStatHallOfFame, c.fame);
        SetGameStat(kStatHatchedEggs, c.eggs);
        SetGameStat(kStatLinkWins, c.wins);
        EXPECT_EQ(RunSpecialVar(kSpecialBragFlags, kResultVar), c.flags);
        EXPECT_EQ(gSpecialVar_0x8004, (u16)c.fame);
        EXPECT_EQ(gSpecialVar_0x8005, c.eggsShown);
        EXPECT_EQ(gSpecialVar_0x8006, (u16)c.wins);
    }
}

// Every 25 hall of fame entries clear one more doll flag, at most all
// eight; the others stay set.
TEST_F(RecordSpecialsTest, TheDollCollectionGrowsWithTheHallOfFame)
{
    for (auto [entries, cleared] : {std::pair{0u, 0}, std::pair{24u, 0}, std::pair{25u, 1}, std::pair{130u, 5},
                                    std::pair{199u, 7}, std::pair{5000u, 8}})
    {
        SCOPED_TRACE(entries);
        SetGameStat(kStatHallOfFame, entries);
        RunSpecial(kSpecialDollCollection);
        for (u16 flag = kFlagDollFirst; flag <= kFlagDollLast; flag++)
            EXPECT_EQ(FlagGet(flag), flag - kFlagDollFirst >= cleared) << flag;
    }
}

// The photo's variables hold each party slot's mail species (zero for an
// empty slot) and the kind asked for.
TEST_F(RecordSpecialsTest, ThePhotoRecordsThePartysSpecies)
{
    AddToParty(kPlain);
    AddToParty(kLearner);
    for (u8 i = 0; i < PARTY_SIZE; i++)
        VarSet((u16)(kVarPhotoSpecies + i), 0x5555);
    gSpecialVar_0x8004 = 3;
    RunSpecial(kSpecialPhotoIcons);
    EXPECT_EQ(VarGet(kVarPhotoKind), 3);
    EXPECT_EQ(VarGet(kVarPhotoSpecies), SpeciesToMailSpecies(kPlain, Field(0, CRITTER_FIELD_PERSONALITY)));
    EXPECT_EQ(VarGet(kVarPhotoSpecies + 1), SpeciesToMailSpecies(kLearner, Field(1, CRITTER_FIELD_PERSONALITY)));
    EXPECT_NE(VarGet(kVarPhotoSpecies), 0);
    for (u8 i = 2; i < PARTY_SIZE; i++)
        EXPECT_EQ(VarGet((u16)(kVarPhotoSpecies + i)), 0) << (int)i;
}

// A new sample is a species the player has seen, its name buffered; a
// sample still open is kept with its reward and steps.
TEST_F(RecordSpecialsTest, TheContestSampleIsASeenSpeciesAndIsKept)
{
    std::vector<u16> savedDex(sSpeciesToNationalCritterdexNum, sSpeciesToNationalCritterdexNum + 411);
    memset(sSpeciesToNationalCritterdexNum, 0, sizeof(sSpeciesToNationalCritterdexNum));
    sSpeciesToNationalCritterdexNum[kLearner - 1] = 7;
    GetSetCritterdexFlag(7, FLAG_SET_SEEN);
    SetText(gSpeciesNames[kLearner], Text("LEARNER"));

    VarSet(kVarSaltmereState, 0);
    VarSet(kVarSaltmereSteps, 40);
    RunSpecial(kSpecialSaltmereSample);
    EXPECT_EQ(VarGet(kVarSaltmereState), kLearner);
    EXPECT_NE(VarGet(kVarSaltmereReward), 0);
    EXPECT_EQ(VarGet(kVarSaltmereSteps), 0);
    EXPECT_EQ(UpToEos(gStringVar1), Text("LEARNER"));

    VarSet(kVarSaltmereReward, 0x1234);
    VarSet(kVarSaltmereSteps, 40);
    RunSpecial(kSpecialSaltmereSample);
    EXPECT_EQ(VarGet(kVarSaltmereState), kLearner);
    EXPECT_EQ(VarGet(kVarSaltmereReward), 0x1234);
    EXPECT_EQ(VarGet(kVarSaltmereSteps), 40);
    memcpy(sSpeciesToNationalCritterdexNum, savedDex.data(), savedDex.size() * sizeof(u16));
}

// The party kept before a link battle comes back as it was.
TEST_F(RecordSpecialsTest, TheSavedPartyComesBack)
{
    AddToParty(kPlain);
    AddToParty(kLearner);
    RunSpecial(kSpecialSaveParty);
    memset(gPlayerParty, 0, sizeof(gPlayerParty));
    AddToParty(kLearner);
    RunSpecial(kSpecialLoadParty);
    EXPECT_EQ(CalculatePlayerPartyCount(), 2);
    EXPECT_EQ(Field(0, CRITTER_FIELD_SPECIES), kPlain);
    EXPECT_EQ(Field(1, CRITTER_FIELD_SPECIES), kLearner);
}

// The whole regional dex is the first 150 caught; the national one leaves
// out the numbers no one can catch (151 and 249 to 251).
TEST_F(RecordSpecialsTest, TheCompleteDexQuestions)
{
    auto catchRange = [](u16 first, u16 last) {
        for (u16 n = first; n <= last; n++)
        {
            GetSetCritterdexFlag(n, FLAG_SET_SEEN);
            GetSetCritterdexFlag(n, FLAG_SET_CAUGHT);
        }
    };
    EXPECT_EQ(RunSpecialVar(kSpecialHasAllRegional, kResultVar), 0);
    catchRange(1, 149);
    EXPECT_EQ(RunSpecialVar(kSpecialHasAllRegional, kResultVar), 0);
    catchRange(150, 150);
    EXPECT_EQ(RunSpecialVar(kSpecialHasAllRegional, kResultVar), 1);
    EXPECT_EQ(RunSpecialVar(kSpecialHasAllNational, kResultVar), 0);
    catchRange(152, 248);
    catchRange(252, 383);
    EXPECT_EQ(RunSpecialVar(kSpecialHasAllNational, kResultVar), 0);
    catchRange(384, 384);
    EXPECT_EQ(RunSpecialVar(kSpecialHasAllNational, kResultVar), 1);
}

// The help context a script sets, backs up and puts back.
TEST_F(RecordSpecialsTest, TheHelpContextIsBackedUpAndRestored)
{
    gSpecialVar_0x8004 = 3;
    RunSpecial(kSpecialSetHelpContext);
    EXPECT_EQ(GetHelpContext(), 3);
    RunSpecial(kSpecialBackupHelpContext);
    gSpecialVar_0x8004 = 12;
    RunSpecial(kSpecialSetHelpContext);
    EXPECT_EQ(GetHelpContext(), 12);
    RunSpecial(kSpecialRestoreHelpContext);
    EXPECT_EQ(GetHelpContext(), 3);
}

// A slot from the script's variables outside the party or the boxes opens
// no naming screen: the script goes on and no name changes.
TEST_F(RecordSpecialsTest, NicknameChangesOutsideTheSlotsGoOnWithTheScript)
{
    AddToParty(kPlain);
    std::vector<u8> name = UpToEos(gPlayerParty[0].box.nickname, CRITTER_NAME_LENGTH);
    struct Case
    {
        const char *name;
        u16 special;
        u16 slot, box, position;
    } const cases[] = {
        {"empty party slot", kSpecialChangeNickname, 1, 0, 0},
        {"past the party", kSpecialChangeNickname, PARTY_SIZE, 0, 0},
        {"past the boxes", kSpecialChangeBoxNickname, 0, TOTAL_BOXES_COUNT, 0},
        {"past a box", kSpecialChangeBoxNickname, 0, 0, IN_BOX_COUNT},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        gSpecialVar_0x8004 = c.slot;
        gSpecialVar_CritterBoxId = c.box;
        gSpecialVar_CritterBoxPos = c.position;
        MainCallback before = gMain.callback2;
        ScriptAsm *a = Begin();
        ScriptAsmLabel(a, "start");
        SA_special(a, c.special);
        SA_waitstate(a);
        SA_setvar(a, kResultVar, 1);
        SA_end(a);
        Finish();
        VarSet(kResultVar, 0);
        ScriptContext_SetupScriptAt(At("start"));
        for (int frame = 0; frame < 6; frame++)
        {
            ScriptContext_RunScript();
            RunTasks();
        }
        EXPECT_EQ(VarGet(kResultVar), 1) << "the script waits for a naming screen that never opened";
        EXPECT_EQ(gMain.callback2, before);
        EXPECT_EQ(UpToEos(gPlayerParty[0].box.nickname, CRITTER_NAME_LENGTH), name);
    }
}

}   // namespace
