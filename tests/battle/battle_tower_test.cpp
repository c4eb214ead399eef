// Tests of the battle tower: the next opponent's draw and the card-reader
// trainer's turn, the opponent's party, the party check with its ban text,
// the property specials, entry statuses, prizes and ribbons, the stored
// records and their checksums, the special battles and the zero pack.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "battle/battle.h"
#include "battle/battle_main.h"
#include "battle/battle_tower.h"
#include "field/field_effect.h"
#include "gfx/sprite.h"
#include "constants/battle.h"
#include "constants/characters.h"
#include "critter/critter.h"
#include "critter/critterdex.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "item/item.h"
#include "overworld/overworld.h"
#include "party/party_menu.h"
#include "script/event_data.h"
#include "system/main.h"
#include "system/random.h"
#include "system/save_blocks.h"
#include "tower_world.h"

using namespace tower_world;

namespace {

// BattleTowerMapScript2 reports the tower's status in this variable, and SaveBattleTowerProgress
// sets it back to 0.
constexpr u16 kTowerStateVar = 0x4000;
// Receives the graphics id of the next opponent's map object.
constexpr u16 kObjGfxVar = 0x4010;

// Follows gSaveBlock2Ptr on each call instead of keeping an address, and returns a reference so
// that tests can write to the save data through it.
BattleTowerData &Tower()
{
    return gSaveBlock2Ptr->battleTower;
}

// The game text as ASCII: letters, digits, space; '|' a line break, '>' the
// prompt-and-scroll code, '#' anything else.
std::string Ascii(const u8 *text, size_t max)
{
    std::string out;
    // Stops at EOS or after max bytes, whichever comes first, so a buffer that was never
    // terminated is still read within its bounds.
    for (size_t i = 0; i < max && text[i] != EOS; i++)
    {
        u8 c = text[i];
        if (c == CHAR_SPACE)
            out += ' ';
        else if (c == CHAR_NEWLINE)
            out += '|';
        else if (c == CHAR_PROMPT_SCROLL)
            out += '>';
        else if (c >= CHAR_A && c <= CHAR_A + 25)
            out += (char)('A' + c - CHAR_A);
        else if (c >= CHAR_0 && c <= CHAR_0 + 9)
            out += (char)('0' + c - CHAR_0);
        else if (c == orvane_test::GameChar('-'))
            out += '-';
        else if (c == orvane_test::GameChar('/'))
            out += '/';
        else
            out += '#';
    }
    return out;
}

// Fixture for the tower tests. The specials take their arguments from gSpecialVar_0x8004,
// gSpecialVar_0x8005 or gSpecialVar_Result and answer through the same variables, which the
// helpers Set and Util wrap.
class BattleTower : public ::testing::Test
{
protected:
    void SetUp() override
    {
        tower_world::Install();
        ZeroPlayerPartyCritters();
        ZeroEnemyPartyCritters();
        gSpecialVar_0x8004 = 0;
        gSpecialVar_0x8005 = 0;
        gSpecialVar_Result = 0;
        // A fixed seed, so that a test which does not choose its own still gets the same draws on
        // each run.
        gRngValue = 1;
    }
    // Makes levelType the current one and fills its slot of both counters. The win streak follows
    // from them as 7 * challenge + battle - 8, so challenge 2 and battle 3 stand for a streak of
    // 9.
    static void Challenge(u8 levelType, u16 challenge, u16 battle)
    {
        Tower().battleTowerLevelType = levelType;
        Tower().curStreakChallengesNum[levelType] = challenge;
        Tower().curChallengeBattleNum[levelType] = battle;
    }
    // Fills the party from slot 0 and counts it again, since the count would otherwise still
    // describe the old party. Takes at most PARTY_SIZE creatures, as the index is not checked.
    static void Party(std::initializer_list<Critter> critters)
    {
        ZeroPlayerPartyCritters();
        u8 i = 0;
        for (const Critter &c : critters)
            gPlayerParty[i++] = c;
        CalculatePlayerPartyCount();
    }
    // Item 0 stands for no held item.
    static Critter Holding(u16 species, u8 level, u16 item)
    {
        Critter c = battle_world::MakeCritter(species, level);
        SetCritterData(&c, CRITTER_FIELD_HELD_ITEM, &item);
        return c;
    }
    static Critter Egg()
    {
        Critter c = battle_world::MakeCritter(2, 5);
        u32 isEgg = 1;
        SetCritterData(&c, CRITTER_FIELD_IS_EGG, &isEgg);
        return c;
    }
    static u16 Species(int slot)
    {
        return (u16)GetCritterData2(&gEnemyParty[slot], CRITTER_FIELD_SPECIES, nullptr);
    }
    // Sets a property through the script variables, the value being 0 where a property needs none.
    // The return value means something only for properties that write gSpecialVar_Result; for
    // others it is whatever was there before.
    static u16 Set(u16 property, u16 value = 0)
    {
        gSpecialVar_0x8004 = property;
        gSpecialVar_0x8005 = value;
        SetBattleTowerProperty();
        return gSpecialVar_Result;
    }
    // The reading counterpart of Set. Some properties act instead of reading, such as 10, which
    // updates a game stat, and 11, which resets the challenge.
    static u16 Util(u16 property)
    {
        gSpecialVar_0x8004 = property;
        BattleTowerUtil();
        return gSpecialVar_Result;
    }
};

// --- The next opponent ---

// The draws of seed 1 are 198, 33, 238, 183 (Random() & 0xFF); seed
// 0x12345678 starts with 113.
TEST_F(BattleTower, TheNextOpponentIsDrawnFromTheChallengesRangeWorkedOutByHand)
{
    struct Case
    {
        const char *name;
        u32 seed;
        u16 challenge, battle;
        // Goes into the met list before the draw. In the last row 198 gives 10 + (198 * 20 >> 8) =
        // 25, which is met, so 33 is used and gives 10 + 2 = 12.
        std::vector<u8> met;   // battledTrainerIds before
        // Worked out as the range's start plus (draw * size) >> 8. For 0-19, 198 * 20 >> 8 = 15;
        // for 40-49, 198 * 10 >> 8 = 7, giving 47; for 70-99, 198 * 30 >> 8 = 23, giving 93.
        u8 id;
        // Index battle - 1 for battles 1 to 6. Battles 0, 7 and 9 have no place in the list of
        // six.
        int storedAt;          // -1: none stored
    };
    const Case cases[] = {
        {"first battle: 0-19 from 198", 1, 1, 1, {}, 15, 0},
        {"a met opponent is drawn again: 33", 1, 1, 2, {15}, 2, 1},
        {"battle 7 of challenge 3: 40-49", 1, 3, 7, {}, 47, -1},
        {"challenge 8: 70-99", 1, 8, 3, {}, 93, 2},
        {"challenge 0 counts as 1", 0x12345678, 0, 1, {}, 8, 0},
        {"battle 0 stores none", 1, 1, 0, {}, 15, -1},
        {"battle 9 reads the six met only", 1, 2, 9, {0, 0, 0, 0, 0, 25}, 12, -1},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        // 0xEE lies outside the ids that can be drawn, so an entry that was written by mistake
        // shows up in the check below.
        memset(Tower().battledTrainerIds, 0xEE, sizeof(Tower().battledTrainerIds));
        for (size_t i = 0; i < c.met.size(); i++)
            Tower().battledTrainerIds[i] = c.met[i];
        // Bytes just past the met list that an unbounded check would read.
        Tower().totalBattleTowerWins = 12;
        Challenge(0, c.challenge, c.battle);
        // Cleared first, so that the 18 expected afterwards must come from this call and not from
        // the row before.
        VarSet(kObjGfxVar, 0);
        gRngValue = c.seed;
        ChooseNextBattleTowerTrainer();
        EXPECT_EQ(Tower().battleTowerTrainerId, c.id);
        EXPECT_EQ(VarGet(kObjGfxVar), 18);
        // Looks only at the entries after those the row filled in. Just the one at storedAt may
        // have changed.
        for (int i = (int)c.met.size(); i < 6; i++)
            EXPECT_EQ(Tower().battledTrainerIds[i], i == c.storedAt ? c.id : 0xEE) << i;
    }
}

// Runs 200 seeds for each range with the first six ids of that range as the met ones. This finds
// range errors and repeats that a few worked draws could miss.
TEST_F(BattleTower, DrawsStayInsideTheirRangeAndNeverRepeatAMetOpponent)
{
    struct Case
    {
        u16 challenge, battle;
        u8 lo, hi;
    };
    const Case cases[] = {{1, 3, 0, 19}, {3, 7, 40, 49}, {7, 2, 60, 79}, {7, 7, 80, 89}, {12, 6, 70, 99}};
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.challenge * 10 + c.battle);
        for (u32 seed = 0; seed < 200; seed++)
        {
            // All six entries are filled whatever the battle number, although only the first
            // battle - 1 of them count as met.
            for (u8 i = 0; i < 6; i++)
                Tower().battledTrainerIds[i] = (u8)(c.lo + i);
            Challenge(0, c.challenge, c.battle);
            gRngValue = seed;
            ChooseNextBattleTowerTrainer();
            u8 id = Tower().battleTowerTrainerId;
            ASSERT_GE(id, c.lo);
            ASSERT_LE(id, c.hi);
            // In battle 3 this forbids lo and lo + 1 and leaves the other entries allowed; in
            // battle 7 it forbids all six.
            for (u8 i = 0; i + 1 < c.battle && i < 6; i++)
                ASSERT_NE(id, (u8)(c.lo + i)) << seed;
        }
    }
}

// The card is tried first, and when it does not fit the stored records are searched. One record of
// the four matches both streak and level type and has a right checksum, so each refused card must
// end at id 101, which is 100 plus that record's index.
TEST_F(BattleTower, TheCardReaderTrainerComesFirstWhenItsStreakAndCreaturesFit)
{
    struct Case
    {
        const char *name;
        u8 levelType;
        u8 level;
        bool spoil;           // a checksum that does not match
        // 3 differs from the card's other species and is allowed. 151 is on the ban list and 2
        // repeats a species, so either one refuses the whole card.
        u16 secondSpecies;    // of the card's creature 1
        u8 expected;
    };
    const Case cases[] = {
        {"level 50", 0, 50, false, 3, TOWER_CARDSCAN_TRAINER_ID},
        {"level 100 in level type 1", 1, 100, false, 3, TOWER_CARDSCAN_TRAINER_ID},
        {"level 49", 0, 49, false, 3, 101},
        {"level 50 in level type 1", 1, 50, false, 3, 101},
        {"a banned species", 0, 50, false, 151, 101},
        {"the same species twice", 0, 50, false, 2, 101},
        {"a damaged card", 0, 50, true, 3, 101},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        Challenge(c.levelType, 2, 3);   // streak 9
        Tower().cardscanTrainer = Cardscan(9, c.level);
        Tower().cardscanTrainer.party[1].species = c.secondSpecies;
        // The checksum is made after the species has been changed. Otherwise the species rows
        // would be refused as damaged cards and would not test their own rule.
        SetCardscanTrainerChecksum(&Tower().cardscanTrainer);
        if (c.spoil)
            Tower().cardscanTrainer.checksum++;
        // Empties every record, so that a leftover of an earlier row cannot match the streak
        // before record 1 does.
        for (BattleTowerRecord &r : Tower().records)
            r = BattleTowerRecord{};
        Tower().records[0] = Record(c.levelType, 8, 3, 1);    // another streak
        Tower().records[1] = Record(c.levelType, 9, 3, 2);
        Tower().records[2] = Record(c.levelType ^ 1, 9, 3, 3);   // another level type
        Tower().records[3] = Record(c.levelType, 9, 3, 4);
        Tower().records[3].checksum++;   // damaged
        ChooseNextBattleTowerTrainer();
        EXPECT_EQ(Tower().battleTowerTrainerId, c.expected);
        // Battle 3 stores its opponent at index 2. This holds for card and record trainers as well
        // as for the built-in ones.
        EXPECT_EQ(Tower().battledTrainerIds[2], c.expected);
        if (c.spoil)
        {
            EXPECT_EQ(Tower().cardscanTrainer.winStreak, 0) << "a damaged card is zeroed";
        }
    }
}

// --- The opponent's party ---

struct PartyCase
{
    const char *name;
    u32 seed;
    u8 trainer;
    // Written into the trainer's table entry before the draw. With flags set, only templates that
    // carry them are suitable.
    u8 teamFlags;
    u8 levelType;
    u16 species[3];
    u16 items[3];
    // 0 for a creature that knows move 218, otherwise 255.
    u8 friendship[3];
    u8 iv;
};

// The draws worked out from the templates' pattern (tower_world.h) and the
// seeds' random values; each creature made takes two values of its own.
TEST_F(BattleTower, BuiltInTrainersDrawTheirPartyFromTheirPool)
{
    const PartyCase cases[] = {
        // 25; 13 and 55 (the species of 25) and 2 (the item of 52) refused;
        // 52 knows move 218, so it and 56 are unfriendly.
        {"duplicates refused", 7, 5, 0, 0, {2, 20, 3}, {0, 91, 90}, {255, 0, 0}, 6},
        {"team flags 3", 1, 5, 3, 0, {2, 4, 21}, {91, 0, 0}, {255, 255, 255}, 6},
        {"pool 200-299", 0x12345678, 85, 0, 0, {20, 21, 1}, {0, 91, 0}, {255, 255, 255}, 31},
        {"move 218 in the second", 0xDEADBEEF, 45, 1, 0, {4, 21, 2}, {90, 92, 91}, {255, 0, 0}, 15},
        {"pool 180-239 at level 100", 1, 75, 2, 1, {20, 1, 2}, {90, 91, 92}, {255, 255, 255}, 31},
    };
    for (const PartyCase &c : cases)
    {
        SCOPED_TRACE(c.name);
        Tower().battleTowerLevelType = c.levelType;
        Tower().battleTowerTrainerId = c.trainer;
        // The trainer table is shared by all rows and tests, so the entry is changed here and set
        // back to 0 at the end of the row.
        sBattleTowerTrainers[c.trainer].teamFlags = c.teamFlags;
        // Seeded last, right before the call, because the expected parties depend on every value
        // drawn from here on, including the two that each creature takes when it is made.
        gRngValue = c.seed;
        FillBattleTowerTrainerParty();
        for (int i = 0; i < 3; i++)
        {
            Critter *critter = &gEnemyParty[i];
            EXPECT_EQ(Species(i), c.species[i]) << i;
            EXPECT_EQ(GetCritterData2(critter, CRITTER_FIELD_HELD_ITEM, nullptr), c.items[i]) << i;
            EXPECT_EQ(GetCritterData2(critter, CRITTER_FIELD_FRIENDSHIP, nullptr), c.friendship[i]) << i;
            EXPECT_EQ(GetCritterData2(critter, CRITTER_FIELD_LEVEL, nullptr), c.levelType == 0 ? 50u : 100u) << i;
            EXPECT_EQ(GetCritterData2(critter, CRITTER_FIELD_ATTACK_IV, nullptr), c.iv) << i;
            // The 510 effort points are split evenly among the template's chosen stats: 510 / 2 =
            // 255 each for HP and attack.
            EXPECT_EQ(GetCritterData2(critter, CRITTER_FIELD_HP_EV, nullptr), 255u) << "510 over two stats";
            EXPECT_EQ(GetCritterData2(critter, CRITTER_FIELD_ATTACK_EV, nullptr), 255u) << i;
            EXPECT_EQ(GetCritterData2(critter, CRITTER_FIELD_MOVE1, nullptr), 1u) << i;
        }
        // The tower opponent brings three creatures, so the fourth slot has to stay empty.
        EXPECT_EQ(Species(3), 0);
        sBattleTowerTrainers[c.trainer].teamFlags = 0;
    }
}

TEST_F(BattleTower, APoolThatCannotFillASlotLeavesItEmptyAfterItsDraws)
{
    // Every template of the first pool is one species: after the first the
    // rest never fit.
    for (u16 i = 0; i < 60; i++)
        gBattleTowerLevel50Critters[i].species = 3;
    // One template of the pool has the trainer's flags: the scan in order
    // finds it for the first slot whatever the draws.
    for (u16 i = 0; i < 60; i++)
        gBattleTowerLevel50Critters[i].teamFlags = i == 59 ? 0x80 : 0;
    // Trainer 4 draws from templates 0 to 59, and only template 59 carries this flag. Random tries
    // can miss it, so the search in order is what fills the first slot.
    sBattleTowerTrainers[4].teamFlags = 0x80;
    Tower().battleTowerTrainerId = 4;
    // Must return even though nothing fits slots 1 and 2: the one template with the right flag
    // repeats the species of slot 0. An endless redraw would hang here.
    FillBattleTowerTrainerParty();
    EXPECT_EQ(Species(0), 3);
    EXPECT_EQ(GetCritterData2(&gEnemyParty[0], CRITTER_FIELD_HELD_ITEM, nullptr), 0u) << "index 4 reads 0";
    EXPECT_EQ(Species(1), 0);
    EXPECT_EQ(Species(2), 0);
}

// Record i has the id 100 + i, so 102 is records[2]. The personality check shows that the stored
// creatures are taken over as they are and not made anew with random values.
TEST_F(BattleTower, StoredOpponentsBringTheirOwnParty)
{
    Tower().records[2] = Record(0, 5, 3, 9);
    Tower().cardscanTrainer = Cardscan(5, 50);
    struct Case
    {
        u8 id;
        u16 species[3];
    };
    const Case cases[] = {{102, {1, 2, 3}}, {TOWER_CARDSCAN_TRAINER_ID, {2, 3, 4}}};
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.id);
        Tower().battleTowerTrainerId = c.id;
        FillBattleTowerTrainerParty();
        for (int i = 0; i < 3; i++)
        {
            EXPECT_EQ(Species(i), c.species[i]);
            // The stored test creatures carry 0x10 plus their species as personality, so species 3
            // must come back with 0x13.
            EXPECT_EQ(GetCritterData2(&gEnemyParty[i], CRITTER_FIELD_PERSONALITY, nullptr), 0x10u + c.species[i]);
        }
    }
}

// --- The opponent's name, class, picture and greeting ---

TEST_F(BattleTower, TheOpponentsNameClassAndPictureFollowItsId)
{
    // Stored at index 4, hence id 104, the last of the five record ids. 105 already lies past them
    // and falls back to trainer 0.
    Tower().records[4] = Record(0, 5, 9, 1);
    Tower().cardscanTrainer = Cardscan(5, 50, 11);
    struct Case
    {
        u8 id;
        u8 facilityClass;
        const char *name;
    };
    const Case cases[] = {
        {0, TrainerClassOf(0), "T00"},
        {42, TrainerClassOf(42), "T42"},
        {104, 9, "RECORDS"},
        {TOWER_CARDSCAN_TRAINER_ID, 11, "SCANNER"},
        {105, TrainerClassOf(0), "T00"},   // no opponent: as id 0
        {255, TrainerClassOf(0), "T00"},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.id);
        Tower().battleTowerTrainerId = c.id;
        EXPECT_EQ(GetBattleTowerTrainerFrontSpriteId(), PicOf(c.facilityClass));
        EXPECT_EQ(GetBattleTowerTrainerClassNameId(), ClassOf(c.facilityClass));
        u8 name[8];
        // Filled with a byte that is not a terminator, so a name copied without its EOS would run
        // on into the filler and differ from the expected text.
        memset(name, 0x77, sizeof(name));
        GetBattleTowerTrainerName(name);
        EXPECT_EQ(Ascii(name, sizeof(name)), c.name);
    }
    EXPECT_EQ(GetCardscanTrainerFrontSpriteId(), PicOf(11));
    EXPECT_EQ(GetCardscanTrainerClassId(), ClassOf(11));
    u8 five[8];
    memset(five, 0x77, sizeof(five));
    CopyCardscanTrainerName5(five);
    EXPECT_EQ(Ascii(five, sizeof(five)), "SCANN");
    // Five letters and the terminator fill bytes 0 to 5. Byte 6 must still hold the filler, which
    // shows that the copy keeps to six bytes.
    EXPECT_EQ(five[6], 0x77);
    // A facility class past the class tables reads as class 0.
    Tower().cardscanTrainer.trainerClass = 200;
    EXPECT_EQ(GetCardscanTrainerFrontSpriteId(), PicOf(0));
}

// Six words go on two rows of three when they are short enough. If they are too wide, they become
// three rows of two, with a line break after the first row and a prompt and scroll after the
// second.
TEST_F(BattleTower, GreetingsFitTwoRowsOfThreeOrScrollThreeRowsOfTwo)
{
    const u16 shortWords[6] = {EC_WORD(2, 0), EC_WORD(2, 1), EC_WORD(3, 0), EC_WORD(3, 1), EC_WORD(4, 0),
                               EC_WORD(4, 1)};
    BufferBattleTowerTrainerMessage(shortWords);
    EXPECT_EQ(Ascii(gStringVar4, STRING_VAR_4_SIZE), "G02B G02A G03B|G03A G04B G04A");
    // Only the first word is long, and that is enough to change the layout for all six.
    const u16 longWords[6] = {EC_WORD(15, 0), EC_WORD(2, 1), EC_WORD(3, 0), EC_WORD(3, 1), EC_WORD(4, 0),
                              EC_WORD(4, 1)};
    BufferBattleTowerTrainerMessage(longWords);
    EXPECT_EQ(Ascii(gStringVar4, STRING_VAR_4_SIZE), "LONGWORDLONG G02A|G03B G03A>G04B G04A");

    Tower().cardscanTrainer = Cardscan(5, 50);
    Tower().battleTowerTrainerId = TOWER_CARDSCAN_TRAINER_ID;
    PrintBattleTowerTrainerGreeting();
    EXPECT_EQ(Ascii(gStringVar4, STRING_VAR_4_SIZE), "G04B G04B G04B|G04B G04B G04B");
    // Moving on to trainer 7 makes the greeting come from the trainer table. The card's greeting
    // is read afterwards to show that BufferCardscanTrainerGreeting does not depend on the current
    // opponent.
    Tower().battleTowerTrainerId = 7;
    PrintBattleTowerTrainerGreeting();
    EXPECT_EQ(Ascii(gStringVar4, STRING_VAR_4_SIZE), "G02B G02B G02B|G02B G02B G02B");
    BufferCardscanTrainerGreeting();
    EXPECT_EQ(Ascii(gStringVar4, STRING_VAR_4_SIZE), "G04B G04B G04B|G04B G04B G04B");
    struct Farewell
    {
        u8 outcome;
        const char *text;
    };
    // The outcome is the player's: winning prints the card's words for a player who won, and
    // losing the other set. A draw must empty gStringVar4 so that no earlier text is shown.
    for (const Farewell &f : {Farewell{B_OUTCOME_WON, "G06B G06B G06B|G06B G06B G06B"},
                              Farewell{B_OUTCOME_LOST, "G05B G05B G05B|G05B G05B G05B"}, Farewell{B_OUTCOME_DREW, ""}})
    {
        gBattleOutcome = f.outcome;
        PrintCardscanTrainerFarewellMessage();
        EXPECT_EQ(Ascii(gStringVar4, STRING_VAR_4_SIZE), f.text) << (int)f.outcome;
    }
}

// --- The party check ---

TEST_F(BattleTower, ThePartyCheckCountsDistinctAllowedCreatures)
{
    struct Case
    {
        const char *name;
        std::vector<Critter> party;
        // Passed in gSpecialVar_Result. It becomes the current level type only when the party is
        // accepted.
        u16 levelType;
        u16 eligible;   // gSpecialVar_0x8004: 0 enough, 1 not
    };
    const Case cases[] = {
        {"three different", {Holding(1, 50, 0), Holding(2, 50, 0), Holding(3, 50, 0)}, 0, 0},
        {"same species twice", {Holding(1, 50, 0), Holding(1, 50, 0), Holding(3, 50, 0)}, 0, 1},
        {"same item twice", {Holding(1, 50, 90), Holding(2, 50, 90), Holding(3, 50, 0)}, 0, 1},
        {"no item twice is fine", {Holding(1, 50, 0), Holding(2, 50, 0), Holding(3, 50, 90)}, 0, 0},
        {"three eggs", {Egg(), Egg(), Egg()}, 0, 1},
        {"level 51 in level type 0", {Holding(1, 51, 0), Holding(2, 50, 0), Holding(3, 50, 0)}, 0, 1},
        {"level 51 in level type 1", {Holding(1, 51, 0), Holding(2, 50, 0), Holding(3, 50, 0)}, 1, 0},
        {"a banned species", {Holding(151, 50, 0), Holding(2, 50, 0), Holding(3, 50, 0)}, 0, 1},
        {"a fourth makes up for one", {Holding(1, 50, 0), Holding(1, 50, 0), Holding(3, 50, 0), Holding(4, 5, 0)},
         0, 0},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        ZeroPlayerPartyCritters();
        for (size_t i = 0; i < c.party.size(); i++)
            gPlayerParty[i] = c.party[i];
        // Starts from 0, so a refused party can be seen to leave the level type alone, while the
        // accepted row of type 1 must change it.
        Tower().battleTowerLevelType = 0;
        gSpecialVar_Result = c.levelType;
        CheckPartyBattleTowerBanlist();
        EXPECT_EQ(gSpecialVar_0x8004, c.eligible);
        EXPECT_EQ(Tower().battleTowerLevelType, c.eligible == 0 ? c.levelType : 0);
    }
}

TEST_F(BattleTower, TheBanTextNamesTheCaughtBannedSpeciesInsideItsBuffer)
{
    struct Case
    {
        const char *name;
        std::vector<u16> caught;
        const char *text;
    };
    const Case cases[] = {
        {"none caught", {}, " IS"},
        {"one", {150}, " BRAVO IS"},
        {"two in list order", {152, 151}, " ALPHA CHARL IS"},
        {"three: the second line break", {151, 150, 152}, " ALPHA BRAVO/CHARL ARE"},
        // A fifth name does not fit in 32 bytes with its ending: left out.
        {"five", {151, 150, 152, 153, 154}, " ALPHA BRAVO/CHARL DELTA ARE"},
    };
    // A single banned creature can never make a party of three, so every row is refused and gets
    // the ban text built.
    Party({Holding(151, 50, 0)});
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        // Every banned species was seen; only the caught ones are named.
        memset(gSaveBlock2Ptr->critterdex.owned, 0, sizeof(gSaveBlock2Ptr->critterdex.owned));
        // Seen flags are set for all banned species on purpose: a text built from seen instead of
        // caught species would name them in every row.
        for (u16 species : kBanned)
            GetSetCritterdexFlag(species, FLAG_SET_SEEN);
        for (u16 species : c.caught)
            GetSetCritterdexFlag(species, FLAG_SET_CAUGHT);
        memset(gStringVar1, 0x77, sizeof(gStringVar1));
        // The check relies on gStringVar2 following gStringVar1 in memory, so its first byte would
        // be the first one hit by a text that runs over.
        memset(gStringVar2, 0x66, sizeof(gStringVar2));
        gSpecialVar_Result = 0;
        CheckPartyBattleTowerBanlist();
        EXPECT_EQ(gSpecialVar_0x8004, 1);
        // Names come in the order of the ban list, not in the order they were caught. The text
        // with four names takes 28 characters and the terminator, 29 of the 32 bytes, which leaves
        // too little room for another name.
        EXPECT_EQ(Ascii(gStringVar1, sizeof(gStringVar1)), c.text);
        EXPECT_EQ(gStringVar2[0], 0x66) << "nothing past gStringVar1";
    }
}

// --- Properties and statuses ---

TEST_F(BattleTower, PropertySpecialsWriteAndReadTheirField)
{
    Tower().battleTowerLevelType = 1;
    Tower().var_4AE[1] = 4;
    EXPECT_EQ(Util(0), 4);
    Set(0, 0x102);
    EXPECT_EQ(Tower().var_4AE[1], 2) << "the low byte";
    Set(12);
    EXPECT_EQ(Tower().var_4AE[1], 4) << "12 brings back what 0 kept";
    Set(2, 5);
    EXPECT_EQ(Util(2), 5);
    Set(3, 4);
    EXPECT_EQ(Util(3), 4);
    // Property 9 computes the streak from the two counters just set, challenge 4 and battle 5: 28
    // + 5 - 8 = 25. Property 13 later stores this same value.
    EXPECT_EQ(Util(9), 7 * 4 + 5 - 8);
    // Only the low byte is kept, as with property 0: 0x1AB reads back as 0xAB.
    Set(4, 0x1AB);
    EXPECT_EQ(Util(4), 0xAB);
    gSelectedOrderFromParty[0] = 3;
    gSelectedOrderFromParty[1] = 1;
    gSelectedOrderFromParty[2] = 2;
    // Takes the chosen order from gSelectedOrderFromParty and uses no value of its own.
    Set(5);
    EXPECT_EQ(Tower().selectedPartyCritters[0], 3);
    EXPECT_EQ(Tower().selectedPartyCritters[2], 2);
    Set(8, 3);
    // 3 reads back as 1, so the field does not keep the whole value.
    EXPECT_EQ(Util(8), 1);
    Set(13);
    EXPECT_EQ(Tower().currentWinStreaks[1], 25);
    Set(14);
    EXPECT_EQ(Tower().lastStreakLevelType, 1);
    Tower().bestBattleTowerWinStreak = 77;
    // Called for its effect: it copies the best streak into game stat 32.
    Util(10);
    EXPECT_EQ(GetGameStat(32), 77u);

    // 11 resets, except the setter leaves status 3 alone.
    Tower().var_4AE[1] = 3;
    // With status 3 the setter's reset does nothing, so battle 5 remains. Util(11) below has no
    // such exception and puts both counters to 1 and the status to 0.
    Set(11);
    EXPECT_EQ(Tower().curChallengeBattleNum[1], 5);
    Util(11);
    EXPECT_EQ(Tower().curChallengeBattleNum[1], 1);
    EXPECT_EQ(Tower().curStreakChallengesNum[1], 1);
    EXPECT_EQ(Tower().var_4AE[1], 0);

    // Level type last: it chooses the slot of the others.
    Set(1, 2);
    EXPECT_EQ(Util(1), 0);
    Set(1, 3);
    EXPECT_EQ(Util(1), 1);
    EXPECT_EQ(Tower().curChallengeBattleNum[0], 0) << "level type 0 untouched";

    // Past 14 nothing changes.
    BattleTowerData before = Tower();
    // A marker that neither call may overwrite. It also shows that an unknown property leaves the
    // result variable as the caller had it.
    gSpecialVar_Result = 0x5555;
    Set(15, 9);
    Util(15);
    EXPECT_EQ(memcmp(&before, &Tower(), sizeof(before)), 0);
    EXPECT_EQ(gSpecialVar_Result, 0x5555);
}

// Follows the counters up to their limits: 9999 for total wins and for streaks, 1430 for
// challenges. Starting at 9998 and 1429 lets the first step reach the cap and the second press
// against it.
TEST_F(BattleTower, WinsAndChallengesCountUpToTheirCaps)
{
    Challenge(0, 2, 3);
    Tower().totalBattleTowerWins = 9998;
    EXPECT_EQ(Set(6), 4);
    EXPECT_EQ(Ascii(gStringVar1, sizeof(gStringVar1)), "4");
    EXPECT_EQ(Tower().totalBattleTowerWins, 9999);
    Set(6);
    EXPECT_EQ(Tower().totalBattleTowerWins, 9999);
    // Two wins moved the battle from 3 to 5, so the streak is 14 + 5 - 8 = 11. The same win also
    // raises the record for the level type, the best streak of all and game stat 32.
    EXPECT_EQ(Tower().recordWinStreaks[0], 7 * 2 + 5 - 8);
    EXPECT_EQ(Tower().bestBattleTowerWinStreak, 11);
    EXPECT_EQ(GetGameStat(32), 11u);

    Tower().curStreakChallengesNum[0] = 1429;
    EXPECT_EQ(Set(7), 1430);
    EXPECT_EQ(Set(7), 1430);
    // 7 x 1430 + 5 - 8 is above 9999: the streak reads 9999.
    EXPECT_EQ(Util(9), 9999);
    EXPECT_EQ(Tower().recordWinStreaks[0], 9999);
    EXPECT_EQ(Tower().bestBattleTowerWinStreak, 9999);
    // Level type 1 at challenge 0 (as 1) and battle 0: 7 + 0 - 8 wraps, read as 9999.
    EXPECT_EQ(GetCurrentBattleTowerWinStreak(1), 9999);
}

// Counts one win against a built-in trainer and one against the card's trainer. Only the second
// may wipe the card, which keeps a beaten card from being met again.
TEST_F(BattleTower, AWinAgainstTheCardReaderTrainerZeroesItsRecordOnly)
{
    for (u8 id : {(u8)5, (u8)TOWER_CARDSCAN_TRAINER_ID})
    {
        // Rebuilt on each pass, so that the comparison with zero depends on this win alone.
        Tower().cardscanTrainer = Cardscan(3, 50);
        Tower().battleTowerTrainerId = id;
        Challenge(0, 1, 2);
        Set(6);
        BattleTowerCardscanTrainer zero = {};
        bool zeroed = memcmp(&Tower().cardscanTrainer, &zero, sizeof(zero)) == 0;
        EXPECT_EQ(zeroed, id == TOWER_CARDSCAN_TRAINER_ID) << (int)id;
    }
}

// Statuses 0, 1 and 9 start that level type over at challenge 1 and battle 1, while 2 to 6 keep
// the counters. Each level type is treated on its own, but both share one variable, so the pairs
// also fix which of the two statuses shows in it.
TEST_F(BattleTower, EnteringTheTowerReportsEachLevelTypesStatus)
{
    struct Case
    {
        u8 status[2];
        u16 var;
        bool reset[2];
    };
    const Case cases[] = {
        {{0, 0}, 5, {true, true}},   {{1, 0}, 1, {true, true}},    {{0, 1}, 1, {true, true}},
        {{2, 9}, 4, {false, true}},  {{9, 2}, 4, {true, false}},   {{4, 0}, 2, {false, true}},
        {{3, 5}, 3, {false, false}}, {{3, 3}, 5, {false, false}},  {{6, 6}, 0xAA, {false, false}},
        {{5, 4}, 2, {false, false}}, {{3, 0}, 5, {false, true}},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(testing::Message() << (int)c.status[0] << "," << (int)c.status[1]);
        for (u8 lt = 0; lt < 2; lt++)
        {
            Tower().var_4AE[lt] = c.status[lt];
            // Neither 4 nor the 3 below equals the reset value 1, so a reset can be told from
            // counters that were left alone.
            Tower().curChallengeBattleNum[lt] = 4;
            Tower().curStreakChallengesNum[lt] = 3;
        }
        // 0xAA marks a variable that was not written, which is what the pair of status 6 expects.
        VarSet(kTowerStateVar, 0xAA);
        BattleTowerMapScript2();
        EXPECT_EQ(VarGet(kTowerStateVar), c.var);
        for (u8 lt = 0; lt < 2; lt++)
        {
            EXPECT_EQ(Tower().curChallengeBattleNum[lt], c.reset[lt] ? 1 : 4) << (int)lt;
            EXPECT_EQ(Tower().curStreakChallengesNum[lt], c.reset[lt] ? 1 : 3) << (int)lt;
        }
    }
}

// --- Prizes and ribbons ---

TEST_F(BattleTower, PrizesByChallengeAndAFullBagKeepsThePrize)
{
    // Registers every prize id as an item of an ordinary pocket with a name. Without this the bag
    // would not know where to put the prize and the text check would have no name to find.
    for (u16 item = 300; item <= 318; item++)
    {
        gItems[item].pocket = POCKET_ITEMS;
        gItems[item].itemId = item;
        SetGameText(gItems[item].name, sizeof(gItems[item].name), "PRIZE");
    }
    SetBagPocketsPointers();
    ClearBag();
    Challenge(0, 6, 1);   // challenge - 1 = 5: a short-streak prize
    // Seed 1 draws 16838: 2 of 6, 8 of 9.
    gRngValue = 1;
    DetermineBattleTowerPrize();
    EXPECT_EQ(Tower().prizeItem, kShortPrizes[2]);
    // Challenge 7 gives challenge - 1 = 6, which moves the choice to the prize list for long
    // streaks.
    Challenge(0, 7, 1);
    gRngValue = 1;
    DetermineBattleTowerPrize();
    EXPECT_EQ(Tower().prizeItem, kLongPrizes[8]);

    EXPECT_EQ(GiveBattleTowerPrize(), 1);
    EXPECT_EQ(gSpecialVar_Result, 1);
    EXPECT_EQ(Ascii(gStringVar1, sizeof(gStringVar1)), "PRIZE");
    EXPECT_TRUE(CheckBagHasItem(Tower().prizeItem, 1));
    // One is in the bag already, so this makes a full stack of 999 and the next prize cannot be
    // added.
    ASSERT_TRUE(AddBagItem(Tower().prizeItem, 998));
    Tower().var_4AE[0] = 1;
    EXPECT_EQ(GiveBattleTowerPrize(), 0);
    // A prize that did not fit turns the status into 6, which BattleTowerMapScript2 leaves
    // untouched. It starts at 1 here so that the change can be seen.
    EXPECT_EQ(Tower().var_4AE[0], 6);
}

// The streak must be above 55: challenge 8 and battle 7 give 56 + 7 - 8 = 55 and no ribbon,
// challenge 9 and battle 1 give 63 + 1 - 8 = 56. The chosen slots count from 1, so 0 and 7 name
// nobody in a party of six.
TEST_F(BattleTower, RibbonsAboveAStreakOf55ForTheChosenCreaturesOnce)
{
    struct Case
    {
        const char *name;
        u8 levelType;
        u16 challenge, battle;
        u8 slots[3];
        u16 result;
        bool ribbon[6];
    };
    const Case cases[] = {
        {"streak 55", 0, 8, 7, {1, 2, 3}, 0, {}},
        {"streak 56", 0, 9, 1, {1, 2, 3}, 1, {true, true, true}},
        {"level type 1", 1, 9, 1, {4, 5, 6}, 1, {false, false, false, true, true, true}},
        {"slots 0 and 7 give nothing", 0, 9, 1, {0, 7, 2}, 1, {false, true}},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new party for each row, because the ribbons given in one row would make the next row's
        // creatures look already rewarded.
        Party({Holding(1, 50, 0), Holding(2, 50, 0), Holding(3, 50, 0), Holding(4, 50, 0), Holding(20, 50, 0),
               Holding(21, 50, 0)});
        Challenge(c.levelType, c.challenge, c.battle);
        memcpy(Tower().selectedPartyCritters, c.slots, 3);
        u32 stat = GetGameStat(42);
        EXPECT_EQ(AwardBattleTowerRibbons(), c.result);
        // Game stat 42 rises by one for the award as a whole, not by one for each creature that
        // gets a ribbon.
        EXPECT_EQ(GetGameStat(42) - stat, c.result);
        // The ribbon fields of the two level types follow each other, so adding the level type
        // picks the right one and flipping its lowest bit picks the other.
        s32 field = CRITTER_FIELD_WINNING_RIBBON + c.levelType;
        for (int i = 0; i < 6; i++)
            EXPECT_EQ(GetCritterData2(&gPlayerParty[i], field, nullptr) != 0, c.ribbon[i]) << i;
        EXPECT_EQ(GetCritterData2(&gPlayerParty[0], CRITTER_FIELD_WINNING_RIBBON + (c.levelType ^ 1), nullptr), 0u);
        // Given once: a second call gives none.
        EXPECT_EQ(AwardBattleTowerRibbons(), 0);
        EXPECT_EQ(GetGameStat(42) - stat, c.result);
    }
}

// --- Records ---

TEST_F(BattleTower, ChecksumsSumTheWordsBeforeThemAndDamagedRecordsAreZeroed)
{
    BattleTowerRecord r = {};
    r.winStreak = 0x0102;   // word 0: 0x01020000
    r.name[0] = 0x05;        // word 1
    r.party[2].friendship = 0x80;   // the last byte before the checksum: word 39's top byte
    SetBattleTowerRecordChecksum(&r);
    EXPECT_EQ(r.checksum, 0x01020000u + 0x05u + 0x80000000u);
    BattleTowerCardscanTrainer t = {};
    t.farewellPlayerWon[5] = 0xFFFF;   // bytes 50-51
    t.party[2].friendship = 1;          // byte 183
    SetCardscanTrainerChecksum(&t);
    // The sum wraps at 32 bits: 0xFFFF0000 + 0x01000000 gives 0x00FF0000. Byte 183 is the top byte
    // of word 45, the last one summed.
    EXPECT_EQ(t.checksum, 0xFFFF0000u + 0x01000000u);

    Tower().playerRecord = Record(0, 3, 1, 1);
    // The player's record is damaged in its checksum and record 1 in its contents. Both kinds must
    // be found, and record 0 between them has to stay as it was.
    Tower().playerRecord.checksum ^= 1;
    Tower().records[0] = Record(0, 3, 1, 2);
    Tower().records[1] = Record(0, 3, 1, 3);
    Tower().records[1].name[0]++;
    BattleTowerRecord kept = Tower().records[0];
    ValidateBattleTowerRecordChecksums();
    BattleTowerRecord zero = {};
    EXPECT_EQ(memcmp(&Tower().playerRecord, &zero, sizeof(zero)), 0);
    EXPECT_EQ(memcmp(&Tower().records[0], &kept, sizeof(kept)), 0);
    EXPECT_EQ(memcmp(&Tower().records[1], &zero, sizeof(zero)), 0);

    struct Card
    {
        const char *name;
        bool empty, spoil;
        u16 result;
        bool zeroed;
    };
    // An empty card is refused too, although the sum of its zero words equals its checksum of 0. A
    // matching checksum alone therefore does not make a card valid.
    for (const Card &c : {Card{"valid", false, false, 0, false}, Card{"empty", true, false, 1, true},
                          Card{"damaged", false, true, 1, true}})
    {
        SCOPED_TRACE(c.name);
        Tower().cardscanTrainer = c.empty ? BattleTowerCardscanTrainer{} : Cardscan(4, 50);
        if (c.spoil)
            Tower().cardscanTrainer.checksum++;
        EXPECT_EQ(ValidateCardscanTrainer(), c.result);
        EXPECT_EQ(gSpecialVar_Result, c.result);
        EXPECT_EQ(Tower().cardscanTrainer.winStreak == 0, c.zeroed);
    }
}

// Goes through the three places a record can take in their order of preference. Each step leaves
// its changes for the next, so the streaks are 10, 11, 99, 50 and 14 when the last choice is
// prepared.
TEST_F(BattleTower, ReceivedRecordsReplaceTheSameTrainerThenAnEmptyThenTheLowest)
{
    for (u8 i = 0; i < 5; i++)
        Tower().records[i] = Record(0, (u16)(10 + i), 1, (u8)(20 + i));
    // The same trainer: id bytes and the fifth name byte.
    BattleTowerRecord same = Record(0, 99, 1, 22);
    UpdateOrInsertReceivedBattleTowerRecord(&same);
    EXPECT_EQ(Tower().records[2].winStreak, 99);
    // A streak of 0 marks the first free one.
    Tower().records[3].winStreak = 0;
    BattleTowerRecord other = Record(0, 50, 1, 40);
    UpdateOrInsertReceivedBattleTowerRecord(&other);
    EXPECT_EQ(Tower().records[3].winStreak, 50);
    // Else one of the lowest streak.
    Tower().records[4].winStreak = 10;   // 0 and 4 share the lowest
    BattleTowerRecord third = Record(0, 60, 1, 41);
    UpdateOrInsertReceivedBattleTowerRecord(&third);
    // Either of the two records with the lowest streak may be replaced, so the test accepts both
    // and only demands that record 1 with streak 11 stays.
    EXPECT_TRUE(Tower().records[0].winStreak == 60 || Tower().records[4].winStreak == 60);
    EXPECT_EQ(Tower().records[1].winStreak, 11);
    // A record whose checksum is wrong is not stored.
    BattleTowerData before = Tower();
    // Uses trainer 22, who already has a record, so that the record would be replaced if the
    // checksum were not looked at first.
    BattleTowerRecord bad = Record(0, 70, 1, 22);
    bad.checksum++;
    UpdateOrInsertReceivedBattleTowerRecord(&bad);
    EXPECT_EQ(memcmp(&before, &Tower(), sizeof(before)), 0);
}

// The player's record is rebuilt for status 0 or 3, but not for status 1 and not at challenge 1,
// battle 1, where nothing has been won yet. The data about the last battle is saved in every row.
TEST_F(BattleTower, SavingProgressRebuildsThePlayersRecordOnceTheChallengeMoved)
{
    Party({Holding(1, 50, 90), Holding(2, 50, 0), Holding(3, 50, 0), Holding(4, 50, 0)});
    // Slots count from 1 and are in battle order. 9 names no party slot and must give an empty
    // creature in the record.
    const u8 chosen[3] = {4, 1, 9};
    memcpy(Tower().selectedPartyCritters, chosen, 3);
    gSaveBlock2Ptr->playerGender = 1;
    easy_chat_world::SetName(gSaveBlock2Ptr->playerName, "PLAYER");
    gSaveBlock2Ptr->playerTrainerId[0] = 0x34;
    gSaveBlock2Ptr->playerTrainerId[3] = 0x12;
    Tower().battleTowerTrainerId = 12;
    gBattleCritters[0].species = 3;
    gBattleCritters[1].species = 20;
    memset(gBattleCritters[0].nickname, CHAR_A, sizeof(gBattleCritters[0].nickname));
    gBattleOutcome = B_OUTCOME_LOST;
    struct Case
    {
        const char *name;
        u16 status;
        u16 challenge, battle;
        bool rebuilt;
        u8 statusAfter;
    };
    const Case cases[] = {
        {"status 0 at the very start", 0, 1, 1, false, 0},
        {"status 0 after a win", 0, 1, 2, true, 0},
        {"status 3 keeps the status", 3, 2, 1, true, 5},
        {"status 1", 1, 2, 4, false, 1},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        // Leaves the checksum at 0, which the check below uses to tell an untouched record from a
        // rebuilt one.
        ClearBattleTowerRecord(&Tower().playerRecord);
        Challenge(0, c.challenge, c.battle);
        // 5 differs from every status passed in, so the row for status 3 can show that the old
        // status stays.
        Tower().var_4AE[0] = 5;
        Tower().unk_554 = 0;
        VarSet(kTowerStateVar, 3);
        gSpecialVar_0x8004 = c.status;
        SaveBattleTowerProgress();
        EXPECT_EQ(Tower().var_4AE[0], c.statusAfter);
        EXPECT_EQ(Tower().unk_554, 1);
        EXPECT_EQ(VarGet(kTowerStateVar), 0);
        EXPECT_EQ(Tower().battleOutcome, B_OUTCOME_LOST);
        EXPECT_EQ(Tower().firstCritterSpecies, 3);
        EXPECT_EQ(Tower().defeatedBySpecies, 20);
        EXPECT_EQ(Ascii(Tower().defeatedByTrainerName, 8), "T12");
        // Looks at the tenth character, since a copy that is one too short would lose just this
        // one.
        EXPECT_EQ(Tower().firstCritterNickname[9], CHAR_A);
        const BattleTowerRecord &r = Tower().playerRecord;
        EXPECT_EQ(r.checksum != 0, c.rebuilt);
        if (!c.rebuilt)
            continue;
        EXPECT_EQ(r.checksum, BattleTowerRecordSum(&r));
        // The class written for a player whose gender is 1, as set above.
        EXPECT_EQ(r.trainerClass, 135);
        EXPECT_EQ(r.winStreak, GetCurrentBattleTowerWinStreak(0));
        EXPECT_EQ(Ascii(r.name, sizeof(r.name)), "PLAYER");
        EXPECT_EQ(r.trainerId[0], 0x34);
        EXPECT_EQ(r.trainerId[3], 0x12);
        EXPECT_EQ(r.party[0].species, 4);
        EXPECT_EQ(r.party[1].species, 1);
        EXPECT_EQ(r.party[1].heldItem, 90);
        EXPECT_EQ(r.party[1].level, 50);
        EXPECT_EQ(r.party[2].species, 0) << "slot 9 names no creature";
        // The conversion brings the creature back as it was.
        Critter back;
        // The record's second creature came from party slot 1, so it is compared with
        // gPlayerParty[0]. Max HP and attack are included because they match only if level,
        // personality and the values they are worked out from survived the conversion.
        CreateBattleTowerCritter(&back, &r.party[1]);
        for (s32 field : {CRITTER_FIELD_SPECIES, CRITTER_FIELD_PERSONALITY, CRITTER_FIELD_OT_ID, CRITTER_FIELD_LEVEL,
                          CRITTER_FIELD_MAX_HP, CRITTER_FIELD_ATTACK, CRITTER_FIELD_HELD_ITEM, CRITTER_FIELD_MOVE1})
            EXPECT_EQ(GetCritterData2(&back, field, nullptr), GetCritterData2(&gPlayerParty[0], field, nullptr))
                << field;
    }
}

// The order 4, 2, 1 is chosen so that copying in place would fail: species 4 would overwrite
// species 1 in the first slot before species 1 had been moved to the third.
TEST_F(BattleTower, TheChosenThreeBecomeTheParty)
{
    Party({Holding(1, 50, 0), Holding(2, 50, 0), Holding(3, 50, 0), Holding(4, 50, 0)});
    const u8 chosen[3] = {4, 2, 1};
    memcpy(Tower().selectedPartyCritters, chosen, 3);
    SetBattleTowerParty();
    EXPECT_EQ(gPlayerPartyCount, 3);
    EXPECT_EQ(GetCritterData2(&gPlayerParty[0], CRITTER_FIELD_SPECIES, nullptr), 4u);
    EXPECT_EQ(GetCritterData2(&gPlayerParty[1], CRITTER_FIELD_SPECIES, nullptr), 2u);
    EXPECT_EQ(GetCritterData2(&gPlayerParty[2], CRITTER_FIELD_SPECIES, nullptr), 1u);
    VarSet(kObjGfxVar, 0);
    SetCardscanTrainerGfxId();
    EXPECT_EQ(VarGet(kObjGfxVar), 18);
}

// --- Special battles ---

// Runs the field's frames (tasks, then sprites, whose trails end some
// transitions) until the battle's main callback is installed.
bool RunUntilBattle()
{
    // The limit turns a transition that never ends into a failed check instead of a test that
    // hangs.
    for (int frame = 0; frame < 600; frame++)
    {
        RunTasks();
        AnimateSprites();
        if (gMain.callback2 == CB2_InitBattle)
            return true;
    }
    return false;
}

// Kind 0 builds a tower opponent, kind 2 uses the card's party, and kind 1 keeps the enemy party,
// battle type and opponent number that are already there. Each pass goes through the transition to
// the battle's main callback and then calls the end callback by hand.
TEST_F(BattleTower, SpecialBattlesStartThroughTheTransitionAndReturnThroughTheirEnd)
{
    Party({Holding(1, 50, 90), Holding(2, 50, 91), Holding(3, 50, 0)});
    Tower().cardscanTrainer = Cardscan(0, 50);
    struct Case
    {
        u16 kind;
        u32 battleType;
        u16 firstEnemy;
    };
    const Case cases[] = {
        {0, BATTLE_TYPE_BATTLE_TOWER | BATTLE_TYPE_TRAINER, 20},
        {1, 0x4, 21},
        {2, BATTLE_TYPE_CARDSCAN_TRAINER | BATTLE_TYPE_TRAINER, 2},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.kind);
        // Clears what the previous pass left behind: tasks, sprites, palettes, field effects and
        // callbacks. A leftover wait task or callback would satisfy the checks below without the
        // new battle having started.
        ResetTasks();
        ResetSpriteData();
        FreeAllSpritePalettes();
        FieldEffectActiveListClear();
        gMain.callback2 = nullptr;
        gMain.savedCallback = nullptr;
        // Known starting values for the battle type, the opponent number and the enemy party, so
        // that kind 1 can be seen to leave all three alone.
        gBattleTypeFlags = 0x4;
        gTrainerBattleOpponent_A = 77;
        ZeroEnemyPartyCritters();
        gEnemyParty[0] = Holding(21, 10, 0);
        Tower().battleTowerTrainerId = 5;
        gRngValue = 1;
        gSpecialVar_0x8004 = c.kind;
        StartSpecialBattle();
        EXPECT_EQ(gBattleTypeFlags, c.battleType);
        EXPECT_EQ(gTrainerBattleOpponent_A, c.kind == 1 ? 77 : 0);
        EXPECT_EQ(Species(0), c.firstEnemy);
        ASSERT_NE(FindTaskIdByFunc(Task_WaitBT), TASK_NONE);
        EXPECT_EQ(gTasks[FindTaskIdByFunc(Task_WaitBT)].priority, 1);
        ASSERT_TRUE(RunUntilBattle());
        EXPECT_EQ(gMain.savedCallback, CB2_FinishCardscanBattle);
        // The wait task has to end itself once it hands over to the battle; otherwise it would
        // still be running beside it.
        EXPECT_EQ(FindTaskIdByFunc(Task_WaitBT), TASK_NONE);

        // The battle used up the held items; kind 1 gives them back.
        u16 none = 0;
        // Taken away only after the start, because kind 1 must have noted the held items by then
        // to give them back at the end.
        SetCritterData(&gPlayerParty[0], CRITTER_FIELD_HELD_ITEM, &none);
        gBattleOutcome = B_OUTCOME_WON;
        memset(gStringVar4, 0x77, 4);
        CB2_FinishCardscanBattle();
        EXPECT_EQ(gMain.callback2, CB2_ReturnToFieldContinueScriptPlayMapMusic);
        EXPECT_EQ(GetCritterData2(&gPlayerParty[0], CRITTER_FIELD_HELD_ITEM, nullptr), c.kind == 1 ? 90u : 0u);
        if (c.kind == 2)
        {
            EXPECT_EQ(Ascii(gStringVar4, STRING_VAR_4_SIZE), "G06B G06B G06B|G06B G06B G06B");
        }
        else
        {
            EXPECT_EQ(gStringVar4[0], 0x77) << "no farewell";
        }
        // Gives the item back for the next pass, since kinds 0 and 2 end with the slot empty.
        u16 item = 90;
        SetCritterData(&gPlayerParty[0], CRITTER_FIELD_HELD_ITEM, &item);
    }
    // Any other kind starts nothing.
    ResetTasks();
    gMain.callback2 = nullptr;
    gBattleTypeFlags = 0x4;
    // The first number without a battle. No task, battle type or callback may change, so a wrong
    // number from a script has no effect.
    gSpecialVar_0x8004 = 3;
    StartSpecialBattle();
    EXPECT_EQ(gBattleTypeFlags, 0x4u);
    EXPECT_EQ(FindTaskIdByFunc(Task_WaitBT), TASK_NONE);
    EXPECT_EQ(gMain.callback2, nullptr);
}

// --- The zero pack ---

using special_fn = u16 (*)(void);

// Runs the tower with every template, trainer, held item and banned species at zero. Here nearly
// every choice repeats or is empty, so each special must finish without searching endlessly for
// something that fits.
TEST(BattleTowerZeroPack, EverySpecialAndTheTowerBattleEnd)
{
    battle_world::Install();
    memset(gBattleTowerLevel50Critters, 0, sizeof(gBattleTowerLevel50Critters));
    memset(gBattleTowerLevel100Critters, 0, sizeof(gBattleTowerLevel100Critters));
    memset(sBattleTowerTrainers, 0, sizeof(sBattleTowerTrainers));
    memset(sBattleTowerHeldItems, 0, sizeof(sBattleTowerHeldItems));
    gSpecialVar_0x8005 = 0;
    memset(gBattleTowerBannedSpecies, 0, sizeof(u16) * BATTLE_TOWER_BANNED_CAPACITY);
    memset(&gSaveBlock2Ptr->battleTower, 0, sizeof(gSaveBlock2Ptr->battleTower));
    for (u16 i = 0; i < 3; i++)
        gPlayerParty[i] = battle_world::MakeCritter((u16)(1 + i), 50);
    CalculatePlayerPartyCount();
    const special_fn specials[] = {
        BattleTowerMapScript2,    ChooseNextBattleTowerTrainer, CheckPartyBattleTowerBanlist,
        PrintBattleTowerTrainerGreeting, BufferCardscanTrainerGreeting, SetBattleTowerProperty,
        BattleTowerUtil,          SaveBattleTowerProgress,      DetermineBattleTowerPrize,
        GiveBattleTowerPrize,     AwardBattleTowerRibbons,      ValidateCardscanTrainer,
        SetCardscanTrainerGfxId,  Dummy_TryEnableMarqueeTrainerBattleTower, SetBattleTowerParty,
    };
    // Covers the properties 0 to 14 and the first number past them.
    for (u16 property = 0; property <= 15; property++)
    {
        for (special_fn special : specials)
        {
            // Set again before each special, as some of them write their answer to this variable
            // and would change the argument of the next.
            gSpecialVar_0x8004 = property;
            special();
        }
    }
    ResetTasks();
    gSpecialVar_0x8004 = 0;
    Tower().battleTowerTrainerId = 0;
    StartSpecialBattle();
    // The first slot took species 0, so the same species is refused for the second and the search
    // has to give up and leave it empty.
    EXPECT_EQ(GetCritterData2(&gEnemyParty[1], CRITTER_FIELD_SPECIES, nullptr), 0u) << "species 0 repeats";
    ASSERT_TRUE(RunUntilBattle());
    CB2_FinishCardscanBattle();
    EXPECT_EQ(gMain.callback2, CB2_ReturnToFieldContinueScriptPlayMapMusic);
}

}   // namespace
