// Tests of the script creature helpers: gifts and their index marks, the
// party heal, move slots, held items, the scripted wild creature, the party
// choices and the reduction to three.
#include <gtest/gtest.h>

#include "constants/characters.h"
#include "critter/critterdex.h"
#include "game_text.h"
#include "gfx/string_util.h"
#include "item/berry.h"
#include "party/party_menu.h"
#include "script/script_critter_util.h"
#include "specials_support.h"
#include "system/main.h"
#include "system/save_placement.h"

using namespace orvane_test;
using namespace critter_world;

namespace {

// National number that SetUp assigns to kLearner, so the seen and caught flags of a gift can be
// looked up by a known index.
constexpr u16 kGiftNational = 77;
constexpr u16 kItemHeld = 99;

// Adds to SpecialsTest a species table in which kLearner alone has a national number, and an empty
// party selection. Both are globals that outlive a test, so SetUp clears them before use.
class ScriptCritterUtilTest : public SpecialsTest
{
protected:
    void SetUp() override
    {
        SpecialsTest::SetUp();
        memset(sSpeciesToNationalCritterdexNum, 0, sizeof(sSpeciesToNationalCritterdexNum));
        // The table starts at species 1, hence the minus one: the entry for species n sits at
        // index n - 1.
        sSpeciesToNationalCritterdexNum[kLearner - 1] = kGiftNational;
        memset(gSelectedOrderFromParty, 0, sizeof(gSelectedOrderFromParty));
    }
    void TearDown() override
    {
        memset(sSpeciesToNationalCritterdexNum, 0, sizeof(sSpeciesToNationalCritterdexNum));
        SpecialsTest::TearDown();
    }
};

TEST_F(ScriptCritterUtilTest, GiftsGoToThePartyThenTheBoxesAndMarkTheIndexOnlyWhenGiven)
{
    struct Case
    {
        const char *name;
        bool fullParty, fullBoxes;
        u8 result;
    };
    const Case cases[] = {
        {"into the party", false, false, CRITTER_GIVEN_TO_PARTY},
        {"full party, room in a box", true, false, CRITTER_GIVEN_TO_PC},
        {"no room anywhere", true, true, CRITTER_CANT_GIVE},
    };
    for (const Case &c : cases)
    {
        // Each case needs an empty party, empty boxes and clear index flags, since the case before
        // it has filled some of them. The fixture is therefore set up again, without a TearDown in
        // between.
        SetUp();
        if (c.fullParty)
            FillParty();
        if (c.fullBoxes)
            FillBoxes();
        EXPECT_EQ(ScriptGiveCritter(kLearner, 7, kItemHeld, 0, 0, 0), c.result) << c.name;
        // Both index flags must follow the outcome: set for a gift to the party or to a box, still
        // clear when there was no room.
        bool given = c.result != CRITTER_CANT_GIVE;
        EXPECT_EQ(GetSetCritterdexFlag(kGiftNational, FLAG_GET_SEEN), given) << c.name;
        EXPECT_EQ(GetSetCritterdexFlag(kGiftNational, FLAG_GET_CAUGHT), given) << c.name;
        if (c.result == CRITTER_GIVEN_TO_PARTY)
        {
            EXPECT_EQ(Field(0, CRITTER_FIELD_SPECIES), kLearner);
            EXPECT_EQ(Field(0, CRITTER_FIELD_LEVEL), 7u);
            EXPECT_EQ(Field(0, CRITTER_FIELD_HELD_ITEM), kItemHeld);
            EXPECT_EQ(Field(0, CRITTER_FIELD_OT_ID), kOtId);
        }
        if (c.result == CRITTER_GIVEN_TO_PC)
        {
            // Only the party was filled in this case, so the gift lands in the first slot of the
            // first box.
            EXPECT_EQ(GetBoxCritterData3(GetBoxedCritterPtr(0, 0), CRITTER_FIELD_HELD_ITEM, nullptr), kItemHeld);
        }
    }
}

TEST_F(ScriptCritterUtilTest, GiftEggIsAnEggAndLeavesTheIndexAlone)
{
    EXPECT_EQ(ScriptGiveEgg(kLearner), CRITTER_GIVEN_TO_PARTY);
    EXPECT_EQ(Field(0, CRITTER_FIELD_IS_EGG), 1u);
    EXPECT_EQ(Field(0, CRITTER_FIELD_SPECIES_OR_EGG), (u32)SPECIES_EGG);
    EXPECT_EQ(Field(0, CRITTER_FIELD_MET_LOCATION), 253u);
    EXPECT_EQ(Field(0, CRITTER_FIELD_MET_LEVEL), 0u);
    // kLearner does have a national number here, so a clear flag means that giving the egg skipped
    // the marking, not that there was nothing to mark.
    EXPECT_FALSE(GetSetCritterdexFlag(kGiftNational, FLAG_GET_SEEN));
    FillParty();
    FillBoxes();
    EXPECT_EQ(ScriptGiveEgg(kLearner), CRITTER_CANT_GIVE);
}

TEST_F(ScriptCritterUtilTest, HealRestoresHpPpWithBonusesAndStatusOfTheCountedParty)
{
    for (int i = 0; i < 2; i++)
    {
        u8 slot = AddToParty(kPlain);
        SetField<u16>(slot, CRITTER_FIELD_MOVE1, kMoveTackle);
        SetField<u16>(slot, CRITTER_FIELD_MOVE2, kMoveEmber);
        SetField<u8>(slot, CRITTER_FIELD_PP_BONUSES, 0x07);   // slot 0: three, slot 1: one
        SetField<u8>(slot, CRITTER_FIELD_PP1, 0);
        SetField<u8>(slot, CRITTER_FIELD_PP2, 0);
        SetField<u16>(slot, CRITTER_FIELD_HP, 1);
        SetField<u32>(slot, CRITTER_FIELD_STATUS, 0x40);
    }
    // The count is lowered by hand while both creatures stay in memory. The heal has to go by
    // gPlayerPartyCount: if it walked the occupied slots, the second creature would lose its 1 HP
    // and its status too.
    gPlayerPartyCount = 1;   // the second creature is outside the count
    RunSpecial(0);
    EXPECT_EQ(Field(0, CRITTER_FIELD_HP), Field(0, CRITTER_FIELD_MAX_HP));
    // Each bonus adds a fifth of the move's base PP. Three bonuses on 35 give 35 + 105 / 5 = 56,
    // and one on 25 gives 25 + 5 = 30.
    EXPECT_EQ(Field(0, CRITTER_FIELD_PP1), 35u + 3 * 35 / 5);
    EXPECT_EQ(Field(0, CRITTER_FIELD_PP2), 25u + 25 / 5);
    EXPECT_EQ(Field(0, CRITTER_FIELD_STATUS), 0u);
    EXPECT_EQ(Field(1, CRITTER_FIELD_HP), 1u);
    EXPECT_EQ(Field(1, CRITTER_FIELD_STATUS), 0x40u);
}

TEST_F(ScriptCritterUtilTest, MoveSlotBeyondThePartyIsTheLastCreatureAndAnEmptyPartyIsLeftAlone)
{
    ScriptSetCritterMoveSlot(7, kMoveEmber, 1);   // no party: nothing to change
    EXPECT_EQ(CalculatePlayerPartyCount(), 0);
    EXPECT_EQ(Field(0, CRITTER_FIELD_SPECIES), 0u);
    for (int i = 0; i < 3; i++)
        AddToParty(kPlain);
    // Party index 7 falls back to the last of the three creatures, index 2. The move slot counts
    // from zero, so 1 is MOVE2, and its PP is set to the new move's 25 along with it.
    ScriptSetCritterMoveSlot(7, kMoveEmber, 1);
    EXPECT_EQ(Field(2, CRITTER_FIELD_MOVE2), kMoveEmber);
    EXPECT_EQ(Field(2, CRITTER_FIELD_PP2), 25u);
    EXPECT_NE(Field(0, CRITTER_FIELD_MOVE2), kMoveEmber);
    ScriptSetCritterMoveSlot(0, kMoveTackle, 3);
    EXPECT_EQ(Field(0, CRITTER_FIELD_MOVE4), kMoveTackle);
}

TEST_F(ScriptCritterUtilTest, HeldItemChecksSkipEggs)
{
    u8 egg = AddToParty(kPlain);
    SetField<u8>(egg, CRITTER_FIELD_IS_EGG, 1);
    SetField<u16>(egg, CRITTER_FIELD_HELD_ITEM, ITEM_EVENT_BERRY);
    // The egg is the only holder so far, so both the direct check and special 339 must answer
    // FALSE although the item is in the party.
    EXPECT_FALSE(CheckPartyCritterHasHeldItem(ITEM_EVENT_BERRY));
    EXPECT_EQ(RunSpecialVar(339), FALSE);
    u8 holder = AddToParty(kPlain);
    SetField<u16>(holder, CRITTER_FIELD_HELD_ITEM, ITEM_EVENT_BERRY);
    EXPECT_TRUE(CheckPartyCritterHasHeldItem(ITEM_EVENT_BERRY));
    // The saved berry is not valid, so its name is the built-in record's.
    memset(&gSaveBlock1Ptr->enigmaBerry, 0, sizeof(gSaveBlock1Ptr->enigmaBerry));
    const std::vector<u8> name = Text("RECORD");
    memcpy(gBerries[RECORD_BERRY_TYPE - 1].name, name.data(), BERRY_NAME_LENGTH);
    // A marker in the buffer, so that the name found there afterwards must have been written by
    // the successful call.
    gStringVar1[0] = 0x01;
    EXPECT_EQ(RunSpecialVar(339), TRUE);
    EXPECT_EQ(UpToEos(gStringVar1), name);
    // gBerries is global, so the record is zeroed again to keep the name out of later tests.
    memset(&gBerries[RECORD_BERRY_TYPE - 1], 0, sizeof(Berry));
    EXPECT_FALSE(CheckPartyCritterHasHeldItem(kItemHeld));
}

TEST_F(ScriptCritterUtilTest, ScriptedWildCreatureReplacesTheEnemyParty)
{
    // A leftover creature in the second enemy slot shows that the whole enemy party is cleared,
    // not just the first slot overwritten.
    CreateCritter(&gEnemyParty[1], kPlain, 5, 0, TRUE, 0, OT_ID_PLAYER_ID, 0);
    CreateScriptedWildCritter(kLearner, 12, kItemHeld);
    EXPECT_EQ(GetCritterData3(&gEnemyParty[0], CRITTER_FIELD_SPECIES, nullptr), kLearner);
    EXPECT_EQ(GetCritterData3(&gEnemyParty[0], CRITTER_FIELD_LEVEL, nullptr), 12u);
    EXPECT_EQ(GetCritterData3(&gEnemyParty[0], CRITTER_FIELD_HELD_ITEM, nullptr), kItemHeld);
    EXPECT_EQ(GetCritterData3(&gEnemyParty[1], CRITTER_FIELD_SPECIES, nullptr), 0u);
    // Item 0 means no held item. The second call must not leave the first creature's item in
    // place.
    CreateScriptedWildCritter(kPlain, 3, 0);
    EXPECT_EQ(GetCritterData3(&gEnemyParty[0], CRITTER_FIELD_HELD_ITEM, nullptr), 0u);
}

TEST_F(ScriptCritterUtilTest, DoubleBattleStateGoesToTheResult)
{
    AddToParty(kPlain);
    // Special 61 answers 1 for a single creature, 0 for two that can fight, and 2 when there are
    // two but only one has HP left.
    RunSpecial(61);
    EXPECT_EQ(gSpecialVar_Result, 1);
    AddToParty(kPlain);
    RunSpecial(61);
    EXPECT_EQ(gSpecialVar_Result, 0);
    SetField<u16>(1, CRITTER_FIELD_HP, 0);
    RunSpecial(61);
    EXPECT_EQ(gSpecialVar_Result, 2);
}

TEST_F(ScriptCritterUtilTest, ReduceToThreeKeepsTheChoicesInOrder)
{
    for (u16 species : {kPlain, kLearner, kEvolver, kTarget})
        AddToParty(species);
    struct Case
    {
        // Party positions counted from 1, in the order chosen; 0 is no choice.
        u8 choices[3];
        u16 species[3];
        u8 count;
    };
    // With the party kPlain, kLearner, kEvolver, kTarget, the choices 3, 1, 0 put kEvolver first
    // and kPlain second. In the second case kLearner still goes to the third slot, but the empty
    // second slot ends the count at 1.
    const Case cases[] = {
        {{3, 1, 0}, {kEvolver, kPlain, 0}, 2},
        {{4, 7, 2}, {kTarget, 0, kLearner}, 1},   // 7 names no slot; the count stops at the gap
        {{0, 0, 0}, {0, 0, 0}, 0},
    };
    for (const Case &c : cases)
    {
        // The special overwrites the party, so every case rebuilds the four creatures first.
        ZeroPlayerPartyCritters();
        for (u16 species : {kPlain, kLearner, kEvolver, kTarget})
            AddToParty(species);
        memcpy(gSelectedOrderFromParty, c.choices, 3);
        RunSpecial(248);
        for (u8 i = 0; i < 3; i++)
            EXPECT_EQ(Field(i, CRITTER_FIELD_SPECIES), c.species[i]) << (int)c.choices[0] << " slot " << (int)i;
        for (u8 i = 3; i < PARTY_SIZE; i++)
            EXPECT_EQ(Field(i, CRITTER_FIELD_SPECIES), 0u);
        EXPECT_EQ(gPlayerPartyCount, c.count);
    }
}

TEST_F(ScriptCritterUtilTest, PartyChoicesReturnToTheFieldWithTheirResult)
{
    AddToParty(kPlain);
    AddToParty(kLearner);
    // Half party: the choose-several menu opens for a cable-club battle;
    // leaving it with no choice answers FALSE.
    gSpecialVar_Result = 7;
    RunSpecial(41);
    EXPECT_EQ(gPartyMenu.chooseCrittersBattleType, CHOOSE_CRITTERS_FOR_CABLE_CLUB_BATTLE);
    // The menu itself never runs here. The test frees its pointers and calls the saved exit
    // callback directly, in place of the menu's own closing.
    FreePartyPointers();
    gMain.savedCallback();   // the menu's exit with nothing chosen
    EXPECT_EQ(gSpecialVar_Result, FALSE);
    EXPECT_EQ(gMain.callback2, CB2_ReturnToFieldContinueScriptPlayMapMusic);

    // Facility party without a choice: the saved party comes back.
    SavePlayerParty();
    // Added after the save, so the count of 2 below can only come from the saved party being
    // loaded back.
    AddToParty(kEvolver);
    gSpecialVar_Result = 7;
    RunSpecial(245);
    EXPECT_EQ(gPartyMenu.chooseCrittersBattleType, CHOOSE_CRITTERS_FOR_BATTLE_TOWER);
    FreePartyPointers();
    gMain.savedCallback();
    EXPECT_EQ(gSpecialVar_Result, FALSE);
    EXPECT_EQ(gPlayerPartyCount, 2);
    EXPECT_EQ(gMain.callback2, CB2_ReturnToFieldContinueScriptPlayMapMusic);

    // With a choice the facility party is reduced to it.
    AddToParty(kEvolver);
    RunSpecial(245);
    FreePartyPointers();
    MainCallback chosen = gMain.savedCallback;
    // The choice is entered once the menu is open and before its exit callback reads it. Position
    // 3 is the kEvolver just added behind the two restored creatures.
    gSelectedOrderFromParty[0] = 3;
    chosen();
    EXPECT_EQ(gSpecialVar_Result, TRUE);
    EXPECT_EQ(gPlayerPartyCount, 1);
    EXPECT_EQ(Field(0, CRITTER_FIELD_SPECIES), kEvolver);
}

}   // namespace
