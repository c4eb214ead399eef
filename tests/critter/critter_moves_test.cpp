// Moves: giving, the initial move set, level-up learning with its position,
// PP bonuses, forgetting the first move, TM/HM sets, the HM list and the
// relearner's list.
#include <gtest/gtest.h>

#include <vector>

#include "critter_world.h"
#include "pc_asset.h"

using namespace critter_world;

namespace {

// Several tests overwrite shared tables, such as zeroing gLevelUpLearnsets[kLearner], and leave
// them that way. Other tests read the same list, so each one depends on Install() running first to
// put the world back.
class CritterMoves : public testing::Test
{
protected:
    void SetUp() override { Install(); }
};

// Reads the slots through consecutive ids from CRITTER_FIELD_MOVE1, so one comparison checks the
// moves and their order. An empty slot shows as 0.
std::vector<u32> Moves(Critter *critter)
{
    std::vector<u32> moves;
    for (int slot = 0; slot < 4; slot++)
        moves.push_back(Get(critter, CRITTER_FIELD_MOVE1 + slot));
    return moves;
}

// Clears the PP together with the moves but leaves the PP bonus byte as it was.
void ClearMoves(Critter *critter)
{
    for (int slot = 0; slot < 4; slot++)
    {
        Set(critter, CRITTER_FIELD_MOVE1 + slot, 0);
        Set(critter, CRITTER_FIELD_PP1 + slot, 0);
    }
}

u8 BasePP(u16 move)
{
    return gBattleMoves[move].pp;
}

// At level 5 the list offers 10 to 15. Each move past the fourth pushes out the oldest, so 12 to
// 15 remain. At level 7 moves 16 and 17 join in and the result shifts to 14 to 17.
TEST_F(CritterMoves, TheInitialMoveSetKeepsTheLastFourLearnableMoves)
{
    Critter critter = MakeCritter(kLearner, 5);
    GiveCritterInitialMoveset(&critter);
    EXPECT_EQ(Moves(&critter), (std::vector<u32>{12, 13, 14, 15}));
    for (int slot = 0; slot < 4; slot++)
        EXPECT_EQ(Get(&critter, CRITTER_FIELD_PP1 + slot), BasePP((u16)(12 + slot)));

    Critter higher = MakeCritter(kLearner, 7);
    GiveBoxCritterInitialMoveset(&higher.box);
    EXPECT_EQ(Moves(&higher), (std::vector<u32>{14, 15, 16, 17}));

    // A known move is skipped, not given twice.
    ClearMoves(&higher);
    Set(&higher, CRITTER_FIELD_MOVE1, 10);
    GiveCritterInitialMoveset(&higher);
    EXPECT_EQ(Moves(&higher), (std::vector<u32>{14, 15, 16, 17}));

    // No list: nothing is given.
    gLevelUpLearnsets[kLearner] = 0;
    // Without this the four moves from the step above would still be there, and the check for
    // zeros could not tell whether anything was given.
    ClearMoves(&higher);
    GiveCritterInitialMoveset(&higher);
    EXPECT_EQ(Moves(&higher), (std::vector<u32>{0, 0, 0, 0}));
}

// The slots are walked in order, and the first one that is empty or holds the move decides. With
// 30 only in the second slot, the empty first slot is met first and 30 goes in twice. On the next
// call the first slot holds 30, so the answer is MOVE_GIVE_ALREADY_KNOWN although two slots are
// free.
TEST_F(CritterMoves, GivingTakesTheFirstEmptySlotBeforeTheKnownTest)
{
    Critter critter = MakeCritter(kPlain, 5);
    Set(&critter, CRITTER_FIELD_MOVE2, 30);
    EXPECT_EQ(GiveMoveToCritter(&critter, 30), 30);
    EXPECT_EQ(Moves(&critter), (std::vector<u32>{30, 30, 0, 0}));
    EXPECT_EQ(GiveMoveToCritter(&critter, 30), MOVE_GIVE_ALREADY_KNOWN);
    EXPECT_EQ(GiveMoveToCritter(&critter, 31), 31);
    EXPECT_EQ(GiveMoveToCritter(&critter, 32), 32);
    EXPECT_EQ(GiveMoveToCritter(&critter, 33), MOVE_GIVE_NO_ROOM);
    EXPECT_EQ(Get(&critter, CRITTER_FIELD_PP3), BasePP(31));
}

// Only an empty slot matters here: 7 goes in again behind itself, 8 and 9 take the rest, and 10
// finds no room.
TEST_F(CritterMoves, BattleRecordsGetMovesWithoutTheKnownTest)
{
    BattleCritter record = MakeBattleCritter(10, 50, 50, 50, 50);
    record.moves[0] = 7;
    EXPECT_EQ(GiveMoveToBattleCritter(&record, 7), 7);
    EXPECT_EQ(record.moves[1], 7);
    EXPECT_EQ(record.pp[1], BasePP(7));
    EXPECT_EQ(GiveMoveToBattleCritter(&record, 8), 8);
    EXPECT_EQ(GiveMoveToBattleCritter(&record, 9), 9);
    EXPECT_EQ(GiveMoveToBattleCritter(&record, 10), MOVE_GIVE_NO_ROOM);

    SetBattleCritterMoveSlot(&record, 20, 2);
    EXPECT_EQ(record.moves[2], 20);
    EXPECT_EQ(record.pp[2], BasePP(20));
    BattleCritter before = record;
    // Slot 4 is one past the last. The whole record is compared with the copy, so a stray write
    // into a neighbouring member would show.
    SetBattleCritterMoveSlot(&record, 21, 4);
    EXPECT_EQ(memcmp(&before, &record, sizeof(record)), 0);

    Critter critter = MakeCritter(kPlain, 5);
    SetCritterMoveSlot(&critter, 21, 4);   // would land on the first PP field
    EXPECT_EQ(Get(&critter, CRITTER_FIELD_PP1), 0u);
    SetCritterMoveSlot(&critter, 21, 3);
    EXPECT_EQ(Get(&critter, CRITTER_FIELD_MOVE4), 21u);
    EXPECT_EQ(Get(&critter, CRITTER_FIELD_PP4), BasePP(21));
}

// The search position outlives the call. TRUE starts again at the head of the list and FALSE goes
// on behind the entry found last, so a caller passes TRUE once and then FALSE until 0 comes back.
// At level 7 that gives 16, 17, 0.
TEST_F(CritterMoves, LevelUpLearningWalksEveryEntryOfTheLevel)
{
    Critter critter = MakeCritter(kLearner, 7);
    ClearMoves(&critter);
    Set(&critter, CRITTER_FIELD_MOVE1, 1);
    EXPECT_EQ(CritterTryLearningNewMove(&critter, TRUE), 16);
    EXPECT_EQ(gMoveToLearn, 16);
    EXPECT_EQ(CritterTryLearningNewMove(&critter, FALSE), 17);
    EXPECT_EQ(CritterTryLearningNewMove(&critter, FALSE), 0);
    // The last slot is still empty, so the 0 above came from running out of level 7 entries and
    // not from a lack of room.
    EXPECT_EQ(Moves(&critter), (std::vector<u32>{1, 16, 17, 0}));

    // Known: 0xFFFE; full: 0xFFFF with the move left to learn.
    EXPECT_EQ(CritterTryLearningNewMove(&critter, TRUE), MOVE_GIVE_ALREADY_KNOWN);
    // Slots two and three must lose 16 and 17 as well, or the next call would still find 16 known.
    Set(&critter, CRITTER_FIELD_MOVE2, 2);
    Set(&critter, CRITTER_FIELD_MOVE3, 3);
    Set(&critter, CRITTER_FIELD_MOVE4, 4);
    EXPECT_EQ(CritterTryLearningNewMove(&critter, TRUE), MOVE_GIVE_NO_ROOM);
    EXPECT_EQ(gMoveToLearn, 16);

    // A level with no entries learns nothing, nor does a later call.
    Set(&critter, CRITTER_FIELD_LEVEL, 8);
    EXPECT_EQ(CritterTryLearningNewMove(&critter, TRUE), 0);
    EXPECT_EQ(CritterTryLearningNewMove(&critter, FALSE), 0);
    // Level 9's entry is the last one.
    Set(&critter, CRITTER_FIELD_LEVEL, 9);
    ClearMoves(&critter);
    EXPECT_EQ(CritterTryLearningNewMove(&critter, TRUE), 18);
    EXPECT_EQ(CritterTryLearningNewMove(&critter, FALSE), 0);
    // No list at all.
    gLevelUpLearnsets[kLearner] = 0;
    EXPECT_EQ(CritterTryLearningNewMove(&critter, TRUE), 0);
}

// Two bits per slot hold a count from 0 to 3, slot 0 lowest. 0x03 gives slot 0 three: 5 + 5 * 60 /
// 100 = 8. 0xC0 gives slot 3 three: 40 + 24 = 64. 0x04 gives slot 1 one, 40 + 8 = 48, and slot 0
// none.
TEST_F(CritterMoves, PPBonusesAddAFifthOfTheBasePerCount)
{
    EXPECT_EQ(CalculatePPWithBonus(kMovePP5, 0x03, 0), 8);
    EXPECT_EQ(CalculatePPWithBonus(kMovePP40, 0xC0, 3), 64);
    EXPECT_EQ(CalculatePPWithBonus(kMovePP40, 0x04, 1), 48);
    EXPECT_EQ(CalculatePPWithBonus(kMovePP40, 0x04, 0), 40);

    Critter critter = MakeCritter(kPlain, 5);
    Set(&critter, CRITTER_FIELD_MOVE1, kMovePP5);
    Set(&critter, CRITTER_FIELD_MOVE4, kMovePP40);
    Set(&critter, CRITTER_FIELD_PP_BONUSES, 0xC3);
    CritterRestorePP(&critter);
    EXPECT_EQ(Get(&critter, CRITTER_FIELD_PP1), 8u);
    EXPECT_EQ(Get(&critter, CRITTER_FIELD_PP4), 64u);
    EXPECT_EQ(Get(&critter, CRITTER_FIELD_PP2), 0u);   // no move: left alone

    // Only the slot's own pair is cleared: 0xC3 without 0xC0 is 0x03, and further down 0xFF
    // without slot 1's 0x0C is 0xF3.
    RemoveCritterPPBonus(&critter, 3);
    EXPECT_EQ(Get(&critter, CRITTER_FIELD_PP_BONUSES), 0x03u);
    BattleCritter record = MakeBattleCritter(5, 1, 1, 1, 1);
    record.ppBonuses = 0xFF;
    RemoveBattleCritterPPBonus(&record, 1);
    EXPECT_EQ(record.ppBonuses, 0xF3);
}

TEST_F(CritterMoves, ForgettingTheFirstMoveKeepsEachMovesPPUps)
{
    Critter critter = MakeCritter(kPlain, 5);
    for (int slot = 0; slot < 4; slot++)
    {
        Set(&critter, CRITTER_FIELD_MOVE1 + slot, 20 + slot);
        Set(&critter, CRITTER_FIELD_PP1 + slot, 1 + slot);
    }
    // Packed, this is 0x79. Dropping the first move shifts the byte right by two to 0x1E, so the
    // counts 2, 3 and 1 follow their moves down and the new move starts with none.
    Set(&critter, CRITTER_FIELD_PP_BONUSES, (1 << 0) | (2 << 2) | (3 << 4) | (1 << 6));
    DeleteFirstMoveAndGiveMoveToCritter(&critter, 30);
    EXPECT_EQ(Moves(&critter), (std::vector<u32>{21, 22, 23, 30}));
    EXPECT_EQ(Get(&critter, CRITTER_FIELD_PP1), 2u);
    EXPECT_EQ(Get(&critter, CRITTER_FIELD_PP3), 4u);
    EXPECT_EQ(Get(&critter, CRITTER_FIELD_PP4), BasePP(30));
    EXPECT_EQ(Get(&critter, CRITTER_FIELD_PP_BONUSES), (u32)((2 << 0) | (3 << 2) | (1 << 4)));
}

// Numbers 0 to 31 lie in the first word and 32 to 63 in the second, so both ends of each word are
// tried. 64 and 200 have no bit in either.
TEST_F(CritterMoves, TheTMSetsReadBothWordsAndRefuseEggsAndLargeNumbers)
{
    Critter critter = MakeCritter(kTmLearner, 5);
    for (u8 tm : {0, 31, 32, 63})
        EXPECT_NE(CanCritterLearnTMHM(&critter, tm), 0u) << (int)tm;
    for (u8 tm : {1, 30, 33, 62, 64, 200})
        EXPECT_EQ(CanCritterLearnTMHM(&critter, tm), 0u) << (int)tm;
    EXPECT_NE(PcSpeciesCanLearnTMHM(kTmLearner, 63), 0u);
    EXPECT_EQ(PcSpeciesCanLearnTMHM(kTmLearner, 64), 0u);
    EXPECT_EQ(PcSpeciesCanLearnTMHM(NUM_SPECIES_INFO, 0), 0u);
    Set(&critter, CRITTER_FIELD_IS_EGG, 1);
    EXPECT_EQ(CanCritterLearnTMHM(&critter, 0), 0u);

    EXPECT_TRUE(IsHMMove2(15));
    EXPECT_TRUE(IsHMMove2(57));
    EXPECT_FALSE(IsHMMove2(16));
    EXPECT_FALSE(IsHMMove2(0xFFFF));
}

TEST_F(CritterMoves, TheRelearnerReadsTwentyEntriesUpToTheLevel)
{
    u16 list[32];
    EXPECT_EQ(GetLevelUpMovesBySpecies(kTmLearner, list), 20);
    EXPECT_EQ(list[19], 69);
    EXPECT_EQ(GetLevelUpMovesBySpecies(kLearner, list), 9);
    EXPECT_EQ(GetLevelUpMovesBySpecies(kPlain, list), 0);

    Critter critter = MakeCritter(kTmLearner, 5);
    Set(&critter, CRITTER_FIELD_MOVE1, 50);
    // These are the first and last of the 20 entries, so the 18 left run from 51 to 68.
    Set(&critter, CRITTER_FIELD_MOVE3, 69);
    u8 count = GetMoveRelearnerMoves(&critter, list);
    // A fatal check, because the two indexes below mean nothing if the count is wrong.
    ASSERT_EQ(count, 18);
    EXPECT_EQ(list[0], 51);
    EXPECT_EQ(list[17], 68);
    EXPECT_EQ(GetNumberOfRelearnableMoves(&critter), 18);

    // Entries above the level are skipped; known moves are left out.
    Critter learner = MakeCritter(kLearner, 7);
    GiveCritterInitialMoveset(&learner);   // 14..17
    count = GetMoveRelearnerMoves(&learner, list);
    EXPECT_EQ(std::vector<u16>(list, list + count), (std::vector<u16>{10, 11, 12, 13}));

    Set(&learner, CRITTER_FIELD_IS_EGG, 1);
    EXPECT_EQ(GetNumberOfRelearnableMoves(&learner), 0);
}

// An entry is the level shifted left by 9 plus the move. Move 40 stands at levels 1 and 2; the
// second entry is dropped and the order of first appearance stays.
TEST_F(CritterMoves, AMoveListedTwiceIsOfferedOnce)
{
    alignas(2) static u16 sTwice[] = {(1 << 9) | 40, (2 << 9) | 40, (2 << 9) | 41, 0xFFFF};
    PC_GAME_RECORD(sTwice);
    gLevelUpLearnsets[kPlain] = PcAddrOf(sTwice);
    Critter critter = MakeCritter(kPlain, 5);
    u16 list[20];
    u8 count = GetMoveRelearnerMoves(&critter, list);
    EXPECT_EQ(std::vector<u16>(list, list + count), (std::vector<u16>{40, 41}));
}

}   // namespace
