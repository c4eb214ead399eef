// The turn loop: turn order, escape, move usability and its refusals, the
// pressure ability, the bookkeeping of who faced whom, the move action's
// target, trainer parties, and a wild battle run through the scene harness.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "battle/battle.h"
#include "battle/battle_main.h"
#include "battle/battle_script_asm.h"
#include "battle/battle_scripts.h"
#include "battle/battle_util.h"
#include "battle_scene/battle_controllers.h"
#include "battle_world.h"
#include "constants/battle.h"
#include "critter/critter_info.h"
#include "game_text.h"
#include "heap_support.h"
#include "link/link.h"
#include "system/main.h"
#include "pc_asset.h"
#include "pc_host.h"
#include "script/event_data.h"
#include "system/heap.h"
#include "system/random.h"

using namespace battle_world;

namespace {

// The trainers' party entries: registered places, as the pack's would be.
TrainerCritterNoItemDefaultMoves sPartyFormat0[2] = {{255, 10, 0, kSwift}, {0, 12, 0, kSwift}};
// The first value is the entry's IV byte, which is scaled down to the 0 to 31 range: 128 * 31 /
// 255 = 15, the HP IV that MovesAndItemsByFormat expects. The two zeros at the end of the move
// list are empty slots.
TrainerCritterNoItemCustomMoves sPartyFormat1[1] = {{128, 9, 0, kSlow, {kMoveQuick, kMoveStrike, 0, 0}}};
TrainerCritterItemDefaultMoves sPartyFormat2[1] = {{255, 8, 0, kFlier, 33}};
// One entry more than the six a party can hold, so that the cap on the party size can be tested.
// TrainerParty::SetUp fills the entries in.
TrainerCritterItemCustomMoves sPartyFormat3[7] = {};
u8 sNotAPlace[16];

}   // namespace

// The registration is what lets a trainer's party address be resolved back to an array of known
// size. sNotAPlace has no such line on purpose: the row "a party outside any place" depends on it
// staying unregistered.
PC_GAME_RECORD_NAMED(sTurnTestPartyFormat0, sPartyFormat0);
PC_GAME_RECORD_NAMED(sTurnTestPartyFormat1, sPartyFormat1);
PC_GAME_RECORD_NAMED(sTurnTestPartyFormat2, sPartyFormat2);
PC_GAME_RECORD_NAMED(sTurnTestPartyFormat3, sPartyFormat3);

namespace {

// The item id HoldEnigma hands out. Its hold effect is read from the battler's own entry in
// gEnigmaBerries, so a case can give a battler whatever hold effect it needs without touching the
// item table.
constexpr u16 kEnigma = 175;

// Fixture for cases that call the turn functions directly, without running a whole battle. SetUp
// builds a neutral battle state and a case then changes just what it is about. Cases with a table
// of rows also call SetUp and TearDown themselves around each row, on top of the calls gtest
// makes, so both must bear running twice in a row.
class BattleTurn : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Install();
        // No scripts in the pack but the ones a case assembles: an earlier
        // case's refusal scripts would run in place of a plain refusal.
        ClearBattleScripts();
        // The heap has to be set up before AllocateBattleResources takes memory from it. Starting
        // it afresh also drops what an earlier SetUp allocated when a table case calls SetUp a
        // second time.
        InitHeap(gHeap, HEAP_SIZE);
        AllocateBattleResources();
        gBattlersCount = 2;
        // Runs over the maximum and not over gBattlersCount, so that a case which raises the count
        // to 4 finds valid positions. Position equals battler id, which puts 0 and 2 on the
        // player's side and 1 and 3 on the opponent's.
        for (u8 b = 0; b < MAX_BATTLERS_COUNT; b++)
        {
            gBattlerPositions[b] = b;
            gBattlerPartyIndexes[b] = 0;
            gChosenActionByBattler[b] = B_ACTION_USE_MOVE;
        }
        // The tables are cleared whole before the loop below puts back the few values that must
        // not be zero.
        memset(gBattleCritters, 0, sizeof(gBattleCritters));
        memset(gProtectStructs, 0, sizeof(gProtectStructs));
        memset(gDisableStructs, 0, sizeof(gDisableStructs));
        memset(gStatuses3, 0, sizeof(gStatuses3));
        memset(gLastMoves, 0, sizeof(gLastMoves));
        memset(gBattleBufferB, 0, sizeof(gBattleBufferB));
        memset(gSelectionBattleScripts, 0, sizeof(gSelectionBattleScripts));
        for (BattleCritter &c : gBattleCritters)
        {
            // A stage of zero would be the lowest one, not a neutral one, so the memset alone is
            // not enough.
            for (s8 &stage : c.statStages)
                stage = STAT_STAGE_NEUTRAL;
            // All battlers get the same speed, so an unchanged pair ties and a single change
            // decides the order. The HP must be above zero because a fainted battler is treated
            // differently, for example when its ability would cancel the weather.
            c.speed = 50;
            c.hp = 20;
            c.level = 10;
        }
        // A set bit means a battler still has a command to answer, and the selection state would
        // wait for it.
        gBattleControllerExecFlags = 0;
        gBattleOutcome = 0;
        gHitMarker = 0;
        // At 0 the number lies below the threshold of a hold effect 26 with any chance above zero,
        // so such an item activates unless the case raises the number.
        gRandomTurnNumber = 0;
        gBattleWeather = 0;
        // Two of the order rows set this flag and TearDown does not clear it. Left on, it would
        // speed up battler 0 in the rows that follow.
        FlagClear(0x822);
        SeedRng(0);
    }
    // Undoes what outlives a case: the script buffers are global arrays, and a script left in one
    // would be run by a later case that expects a plain refusal.
    void TearDown() override
    {
        for (u8 *label : {BattleScript_SelectingDisabledMove, BattleScript_SelectingTormentedMove,
                          BattleScript_SelectingNotAllowedMoveTaunt, BattleScript_SelectingImprisonedMove,
                          BattleScript_SelectingNotAllowedMoveChoiceItem, BattleScript_SelectingMoveWithNoPP,
                          BattleScript_NoMovesLeft, BattleScript_PrintFailedToRunString})
            memset(label, 0, BATTLE_SCRIPT_CAPACITY);
        // TheMoveActionsMoveStruggleAndEncore enters a script for effect 0, while
        // TheMoveActionsTarget counts on the effect having none.
        memset(gBattleScriptsForMoveEffects, 0, sizeof(gBattleScriptsForMoveEffects));
        FreeBattleResources();
    }
};

// Fills each refusal script with one distinct byte, so that the chosen one
// can be told apart.
void FillRefusalScripts()
{
    // The numbering starts at 1 because a buffer of zeros stands for a script that is not there.
    // The cases that use these labels compare addresses and do not run the bytes.
    u8 id = 1;
    for (u8 *label : {BattleScript_SelectingDisabledMove, BattleScript_SelectingTormentedMove,
                      BattleScript_SelectingNotAllowedMoveTaunt, BattleScript_SelectingImprisonedMove,
                      BattleScript_SelectingNotAllowedMoveChoiceItem, BattleScript_SelectingMoveWithNoPP,
                      BattleScript_NoMovesLeft})
        label[0] = id++;
}

// --- Turn order ---

struct OrderCase
{
    // One row of the order table. The lambdas in arrange capture nothing, so they convert to plain
    // function pointers, and they run after the defaults are in place. The expected value is what
    // GetWhoStrikesFirst returns: 0 when the first battler leads, 1 when the second does. A tie
    // the second battler wins would give 2, which no row here expects.
    const char *name;
    void (*arrange)();
    u8 expected;
};

// Gives a battler a hold effect of the caller's choice. Both halves are needed: the item id makes
// the lookup go to gEnigmaBerries, and the battler's entry there holds the effect and its
// parameter.
void HoldEnigma(u8 battler, u8 holdEffect, u8 param)
{
    gBattleCritters[battler].item = kEnigma;
    gEnigmaBerries[battler].holdEffect = holdEffect;
    gEnigmaBerries[battler].holdEffectParam = param;
}

// Both battlers start at speed 50 with moves of equal priority, so a row that changed nothing
// would end in a random tie. Each row therefore has to tip the balance clearly to one side.
const OrderCase kOrderCases[] = {
    {"faster second battler", [] { gBattleCritters[1].speed = 60; }, 1},
    {"faster first battler", [] { gBattleCritters[0].speed = 60; }, 0},
    {"higher priority beats speed",
     [] {
         // Battler 1 is four times as fast, so battler 0 can lead on priority alone.
         gBattleCritters[1].speed = 200;
         gBattleCritters[0].moves[0] = kMoveQuick;
     },
     0},
    {"lower priority loses to speed",
     [] {
         gBattleCritters[0].speed = 200;
         gBattleCritters[0].moves[0] = kMoveSlowHit;
     },
     1},
    {"a raised speed stage", [] { gBattleCritters[1].statStages[STAT_SPEED] = 8; }, 1},
    {"a lowered speed stage",
     [] {
         // The unmodified 60 would win against 50. The row passes only if the lowered stage takes
         // it below 50.
         gBattleCritters[0].speed = 60;
         gBattleCritters[0].statStages[STAT_SPEED] = 4;
     },
     1},
    {"swift swim in rain",
     [] {
         gBattleCritters[1].ability = 33;
         // Doubled by the ability, 30 becomes 60 and passes the other's 50. Without the doubling
         // battler 0 would lead.
         gBattleCritters[1].speed = 30;
         gBattleWeather = 0x1;
     },
     1},
    {"chlorophyll in sun",
     [] {
         gBattleCritters[1].ability = 34;
         gBattleCritters[1].speed = 30;
         gBattleWeather = 0x20;
     },
     1},
    {"cloud nine cancels the weather",
     [] {
         gBattleCritters[1].ability = 33;
         gBattleCritters[1].speed = 30;
         // The canceller sits on the other battler, which shows that it works for the whole field:
         // battler 1 stays at 30 and loses to 50.
         gBattleCritters[0].ability = 13;
         gBattleWeather = 0x1;
     },
     0},
    {"ability 77 cancels the weather",
     [] {
         gBattleCritters[1].ability = 34;
         gBattleCritters[1].speed = 30;
         gBattleCritters[0].ability = 77;
         gBattleWeather = 0x40;
     },
     0},
    {"a fainted weather canceller cancels nothing",
     [] {
         gBattleCritters[1].ability = 33;
         gBattleCritters[1].speed = 30;
         gBattleCritters[0].ability = 13;
         // With no HP left the ability no longer counts, so battler 1 is doubled to 60 again and
         // leads.
         gBattleCritters[0].hp = 0;
         gBattleWeather = 0x1;
     },
     1},
    {"flag 0x822 speeds up the player's side",
     [] {
         FlagSet(0x822);
         // Chosen to sit just under the boosted value: battler 0 must get past 54, and a tenth
         // more than 50 is 55.
         gBattleCritters[1].speed = 54;
     },
     0},
    {"flag 0x822 is ignored in link battles",
     [] {
         FlagSet(0x822);
         // With the flag ignored, battler 0 stays at 50 and loses to 54. The battle type is set
         // here because the loop resets it to 0 before each row.
         gBattleTypeFlags = BATTLE_TYPE_LINK;
         gBattleCritters[1].speed = 54;
     },
     1},
    {"hold effect 24 halves",
     [] {
         // Halved, 90 becomes 45, just below the other's 50.
         gBattleCritters[0].speed = 90;
         HoldEnigma(0, 24, 0);
     },
     1},
    {"paralysis quarters",
     [] {
         // A quarter of 150 is 37, below 50. Half would be 75 and still lead, so the row tells
         // quartering from halving.
         gBattleCritters[0].speed = 150;
         gBattleCritters[0].status1 = STATUS1_PARALYSIS;
     },
     1},
    {"hold effect 26 beats any speed when it activates",
     [] {
         // The highest speed the field can hold, at a raised stage, so that no real speed could
         // explain battler 0 going first.
         gBattleCritters[1].speed = 0xFFFF;
         gBattleCritters[1].statStages[STAT_SPEED] = 12;
         HoldEnigma(0, 26, 20);
         // With a parameter of 20 the threshold is 65535 * 20 / 100 = 13107, and the number must
         // lie below it. 13106 is the last value that activates the item.
         gRandomTurnNumber = 13106;
     },
     0},
    {"hold effect 26 that does not activate",
     [] {
         gBattleCritters[1].speed = 60;
         HoldEnigma(0, 26, 20);
         // Equal to the threshold and so no longer below it. The item stays idle and the plain
         // speeds decide, 50 against 60.
         gRandomTurnNumber = 13107;
     },
     1},
    {"hold effect 26 after paralysis",
     [] {
         gBattleCritters[1].speed = 60;
         gBattleCritters[0].status1 = STATUS1_PARALYSIS;
         // A chance of 100 with the turn number at 0 activates the item. Paralysis would leave
         // battler 0 with 12 against 60, so the item's speed must replace the quartered value and
         // not be quartered itself.
         HoldEnigma(0, 26, 100);
     },
     0},
};

TEST_F(BattleTurn, WhoStrikesFirstByPrioritySpeedWeatherFlagAndHoldEffects)
{
    for (const OrderCase &c : kOrderCases)
    {
        // Each row starts from a fresh state, because arrange leaves abilities, items, weather and
        // flags behind that would decide the next row as well.
        SetUp();
        gBattleTypeFlags = 0;
        // Equal moves give equal priority, so speed decides unless a row swaps battler 0's move.
        gBattleCritters[0].moves[0] = kMoveStrike;
        gBattleCritters[1].moves[0] = kMoveStrike;
        c.arrange();
        // With FALSE the chosen moves' priorities are weighed too. The later speed cases pass TRUE
        // and set no moves.
        EXPECT_EQ(GetWhoStrikesFirst(0, 1, FALSE), c.expected) << c.name;
        TearDown();
    }
}

TEST_F(BattleTurn, ASpeedStageWithAZeroDenominatorReadsAsOne)
{
    // The ratio table is global, so the entry is kept and put back at the end. The check in
    // between is an EXPECT and not an ASSERT, so a failure does not leave the case before the
    // entry is restored.
    StatStageRatio saved = gStatStageRatios[8];
    gStatStageRatios[8] = StatStageRatio{2, 0};
    gBattleCritters[1].statStages[STAT_SPEED] = 8;
    // One below the 100 that battler 1 reaches when the zero denominator counts as 1.
    gBattleCritters[0].speed = 99;
    EXPECT_EQ(GetWhoStrikesFirst(0, 1, TRUE), 1);   // 50 * 2 / 1 = 100
    gStatStageRatios[8] = saved;
}

// A tie returns 0 or 2. The value 1 is kept for a second battler that is really faster, so callers
// can tell a lost tie from a lost race.
TEST_F(BattleTurn, ATieIsDecidedByTheLowBitOfTheNextDraw)
{
    int twos = 0, zeros = 0;
    for (u16 seed = 0; seed < 16; seed++)
    {
        SeedRng(seed);
        // Read before the call, since the call itself draws and moves the generator on.
        u32 before = gRngValue;
        // Repeats one step of the generator by hand: multiply, add, and take the upper 16 bits as
        // the draw. An odd draw gives 1 * 2 = 2, an even one 0.
        u16 expected = (u16)(((before * 1103515245u + 24691u) >> 16) & 1) * 2;
        u8 result = GetWhoStrikesFirst(0, 1, TRUE);
        EXPECT_EQ(result, expected) << seed;
        EXPECT_NE(result, 1);
        (result == 2 ? twos : zeros)++;
    }
    // Makes sure that the sixteen seeds reach both results. Without this the loop could pass while
    // testing one side only.
    EXPECT_GT(twos, 0);
    EXPECT_GT(zeros, 0);
    // Two activated hold-effect-26 battlers tie too.
    HoldEnigma(0, 26, 100);
    HoldEnigma(1, 26, 100);
    // Four times battler 0's speed, yet it must not matter, because both activated items count as
    // equal.
    gBattleCritters[1].speed = 200;
    SeedRng(3);
    u16 expected = (u16)(((gRngValue * 1103515245u + 24691u) >> 16) & 1) * 2;
    EXPECT_EQ(GetWhoStrikesFirst(0, 1, TRUE), expected);
}

// Checks the whole turn order built by SetActionsAndBattlersTurnOrder. Without a leading runner,
// items and switches come first in battler order and the movers follow by speed. With one, the
// runner comes first and the others follow in plain battler order.
TEST_F(BattleTurn, ItemsAndSwitchesGoFirstInBattlerOrderAndRunnersLead)
{
    gBattlersCount = 4;
    gBattleTypeFlags = BATTLE_TYPE_DOUBLE;
    for (u8 b = 0; b < 4; b++)
    {
        gBattleCritters[b].moves[0] = kMoveStrike;
        // Speeds of 10, 20, 30 and 40, so the order by speed is the reverse of the order by
        // battler id and the two cannot be mixed up.
        gBattleCritters[b].speed = (u16)(10 + 10 * b);
    }
    gChosenActionByBattler[0] = B_ACTION_USE_MOVE;
    gChosenActionByBattler[1] = B_ACTION_SWITCH;
    gChosenActionByBattler[2] = B_ACTION_USE_MOVE;
    gChosenActionByBattler[3] = B_ACTION_USE_ITEM;
    SetActionsAndBattlersTurnOrder();
    // Battlers 1 and 3 switch and use an item, so they lead in id order although 3 is faster. Then
    // come the movers, 2 with speed 30 before 0 with speed 10.
    EXPECT_EQ(std::vector<u8>(gBattlerByTurnOrder, gBattlerByTurnOrder + 4), (std::vector<u8>{1, 3, 2, 0}));
    EXPECT_EQ(gActionsByTurnOrder[0], B_ACTION_SWITCH);
    EXPECT_EQ(gBattleMainFunc, CheckFocusPunch_ClearVarsBeforeTurnStarts);

    // Outside link battles only battler 0's run is moved to the front.
    gChosenActionByBattler[2] = B_ACTION_RUN;
    SetActionsAndBattlersTurnOrder();
    EXPECT_EQ(gBattlerByTurnOrder[0], 1);
    gChosenActionByBattler[0] = B_ACTION_RUN;
    SetActionsAndBattlersTurnOrder();
    EXPECT_EQ(std::vector<u8>(gBattlerByTurnOrder, gBattlerByTurnOrder + 4), (std::vector<u8>{0, 1, 2, 3}));

    // In a link battle the first runner leads.
    gBattleTypeFlags |= BATTLE_TYPE_LINK;
    gChosenActionByBattler[0] = B_ACTION_USE_MOVE;
    SetActionsAndBattlersTurnOrder();
    // Battler 2 leads and 0, 1 and 3 follow by id. Battler 0 uses a move and still comes before
    // battler 1's switch, so no sorting is done once a runner leads.
    EXPECT_EQ(std::vector<u8>(gBattlerByTurnOrder, gBattlerByTurnOrder + 4), (std::vector<u8>{2, 0, 1, 3}));
    // The function returns the index in the order built above, {2, 0, 1, 3}, where battler 1
    // stands at index 2.
    EXPECT_EQ(GetBattlerTurnOrderNum(1), 2);
    // A battler that is not in the order gives the battler count, an index just past the last
    // entry in use.
    EXPECT_EQ(GetBattlerTurnOrderNum(7), 4);
}

// --- Escape ---

// A seed whose next draw has the low byte given.
void SeedForLowByte(u8 value)
{
    // Tries seeds from 0 up until one step of the generator yields the wanted byte. The search
    // must end: the byte depends on the low 24 bits of the state, and the step maps those one to
    // one, so each byte value turns up somewhere among them.
    for (u32 seed = 0;; seed++)
    {
        if ((((seed * 1103515245u + 24691u) >> 16) & 0xFF) == value)
        {
            // Written straight into the state, since the condition above was worked out on the
            // full 32-bit value.
            gRngValue = seed;
            return;
        }
    }
}

// The escape value is speed * 128 / the foe's speed, plus 30 for each earlier try, kept in one
// byte. The player gets away when it is greater than the low byte of the draw.
TEST_F(BattleTurn, TheEscapeValueWrapsAtTwoHundredFiftySix)
{
    gBattleCritters[0].speed = 50;
    gBattleCritters[1].speed = 64;   // 50 * 128 / 64 = 100
    struct Case
    {
        u8 tries;
        u8 draw;
        // Five tries give 100 + 150 = 250, so a draw of 249 escapes and 250 does not. Six give
        // 280, which wraps to 24, so 23 escapes and 24 fails. A sixth try can thus be worse than
        // the fifth.
        bool escapes;
    } cases[] = {{5, 249, true}, {5, 250, false}, {6, 23, true}, {6, 24, false}, {0, 99, true}, {0, 100, false}};
    for (const Case &c : cases)
    {
        // A successful row leaves B_OUTCOME_RAN behind, and the next failing row expects 0.
        gBattleOutcome = 0;
        gBattleStruct->runTries = c.tries;
        SeedForLowByte(c.draw);
        EXPECT_EQ(TryRunFromBattle(0), c.escapes) << (int)c.tries << " " << (int)c.draw;
        // The try is counted whether or not the escape worked.
        EXPECT_EQ(gBattleStruct->runTries, c.tries + 1);
        EXPECT_EQ(gBattleOutcome, c.escapes ? B_OUTCOME_RAN : 0);
    }
}

TEST_F(BattleTurn, DoublesFailButTheItemTheAbilityAndTheGhostLetOut)
{
    // Faster than the foe, so the refusal below comes from the double battle and not from a low
    // escape value.
    gBattleCritters[0].speed = 200;
    gBattleTypeFlags = BATTLE_TYPE_DOUBLE;
    EXPECT_FALSE(TryRunFromBattle(0));
    gBattleCritters[0].ability = 50;
    EXPECT_TRUE(TryRunFromBattle(0));
    // The flee type records what let the battler out: 2 for the ability and 1 for the item further
    // down.
    EXPECT_EQ(gProtectStructs[0].fleeType, 2);
    // The ability has to go before the item is tried, or it could be what lets the battler out
    // again.
    gBattleCritters[0].ability = 0;
    HoldEnigma(0, 37, 0);
    gBattleOutcome = 0;
    EXPECT_TRUE(TryRunFromBattle(0));
    EXPECT_EQ(gLastUsedItem, kEnigma);
    EXPECT_EQ(gProtectStructs[0].fleeType, 1);
    // Getting away moves the action number to the battler count, so no other action of this turn
    // is run.
    EXPECT_EQ(gCurrentTurnActionNumber, gBattlersCount);

    gBattleCritters[0].item = 0;
    gBattleTypeFlags = BATTLE_TYPE_GHOST;
    // A number other than zero, so that the check at the end can show that neither ghost call
    // counted a try.
    gBattleStruct->runTries = 3;
    // By the usual sum this gives 1 * 128 / 50 = 2, plus 3 * 30 = 92, which would leave the escape
    // to chance. The ghost battle lets the player out without a draw, but not battler 1.
    gBattleCritters[0].speed = 1;
    EXPECT_TRUE(TryRunFromBattle(0));
    EXPECT_FALSE(TryRunFromBattle(1));
    EXPECT_EQ(gBattleStruct->runTries, 3);
}

TEST_F(BattleTurn, RunningIsBlockedByAbilitiesConditionsAndTheFirstBattle)
{
    // In expected, 0 means that running is allowed, 2 that a foe's ability prevents it, and 1 that
    // a condition or the first battle does. The chooser is the message number left in
    // gBattleCommunication[5].
    struct Case
    {
        const char *name;
        void (*arrange)();
        u8 expected;
        u8 chooser;
    } cases[] = {
        {"shadow tag", [] { gBattleCritters[1].ability = 23; }, 2, 2},
        {"arena trap", [] { gBattleCritters[1].ability = 71; }, 2, 2},
        {"arena trap misses a flier",
         [] {
             gBattleCritters[1].ability = 71;
             // The flying type stands in the second slot here, while the steel row uses the first,
             // so both type slots get read.
             gBattleCritters[0].type2 = 2;
         },
         0, 0xFF},
        {"magnet pull on steel",
         [] {
             gBattleCritters[1].ability = 42;
             gBattleCritters[0].type1 = 8;
         },
         2, 2},
        {"wrapped", [] { gBattleCritters[0].status2 = STATUS2_WRAPPED; }, 1, 0},
        {"rooted", [] { gStatuses3[0] = STATUS3_ROOTED; }, 1, 0},
        {"first battle", [] { gBattleTypeFlags = BATTLE_TYPE_FIRST_BATTLE; }, 1, 1},
        {"run away beats shadow tag",
         [] {
             // Both abilities are in play at once. The runner's own must be looked at before the
             // foe's trap.
             gBattleCritters[1].ability = 23;
             gBattleCritters[0].ability = 50;
         },
         0, 0xFF},
    };
    for (const Case &c : cases)
    {
        SetUp();
        gBattleTypeFlags = 0;
        // A value no refusal writes, so that the allowed rows can show that the message number was
        // left alone.
        gBattleCommunication[5] = 0xFF;
        c.arrange();
        // IsRunningFromBattleImpossible takes no argument and reads the battler from here.
        gActiveBattler = 0;
        EXPECT_EQ(IsRunningFromBattleImpossible(), c.expected) << c.name;
        EXPECT_EQ(gBattleCommunication[5], c.chooser) << c.name;
        // Only a trap by ability has a holder to name, and the message needs that battler, here
        // the foe.
        if (c.expected == 2)
        {
            EXPECT_EQ(gBattleScripting.battler, 1) << c.name;
        }
        TearDown();
    }
}

// --- Move usability ---

TEST_F(BattleTurn, MoveLimitationsByCheckBits)
{
    // The result is a mask in which bit n marks move slot n as unusable. Each check below turns on
    // one reason and clears it again before the next, so that the masks do not mix.
    BattleCritter &c = gBattleCritters[0];
    c.moves[0] = kMoveStrike;
    c.moves[1] = kMoveQuick;
    c.moves[2] = kMoveBatonPass;   // power 0
    // The empty slot is picked up by the zero move check as bit 3, which is 0x8.
    c.moves[3] = 0;
    c.pp[0] = 5;
    c.pp[1] = 0;
    c.pp[2] = 5;
    EXPECT_EQ(CheckMoveLimitations(0, 0, MOVE_LIMITATION_ZEROMOVE), 0x8);
    // Slot 1 has no PP left and the empty slot 3 has none either: 0x2 | 0x8 = 0xA.
    EXPECT_EQ(CheckMoveLimitations(0, 0, MOVE_LIMITATION_PP), 0xA);
    gDisableStructs[0].disabledMove = kMoveStrike;
    // The mask passed in is kept and added to: 0x10 comes back together with bit 0 for the
    // disabled move.
    EXPECT_EQ(CheckMoveLimitations(0, 0x10, MOVE_LIMITATION_DISABLED), 0x11);
    gDisableStructs[0].disabledMove = 0;
    gDisableStructs[0].tauntTimer = 2;
    // Taunt bars moves without power. That is slot 2, and also the empty slot 3, whose move 0 has
    // none: 0x4 | 0x8 = 0xC.
    EXPECT_EQ(CheckMoveLimitations(0, 0, MOVE_LIMITATION_TAUNT), 0xC);
    gDisableStructs[0].tauntTimer = 0;
    gLastMoves[0] = kMoveQuick;
    c.status2 = STATUS2_TORMENT;
    EXPECT_EQ(CheckMoveLimitations(0, 0, MOVE_LIMITATION_TORMENTED), 0x2);
    c.status2 = 0;
    gStatuses3[1] = STATUS3_IMPRISONED_OTHERS;
    // Fills the foe's slots with a move battler 0 does not know. Left at zero, they could match
    // the empty slot 3 and add its bit to the result.
    for (u16 &move : gBattleCritters[1].moves)
        move = kMoveSlowHit;
    gBattleCritters[1].moves[0] = kMoveStrike;
    EXPECT_EQ(CheckMoveLimitations(0, 0, MOVE_LIMITATION_IMPRISON), 0x1);
    gStatuses3[1] = 0;
    // The encore and the choice lock apply whatever the check bits.
    gDisableStructs[0].encoreTimer = 2;
    gDisableStructs[0].encoredMove = kMoveQuick;
    // Everything but the encored move in slot 1 is barred: 0xF without 0x2 is 0xD.
    EXPECT_EQ(CheckMoveLimitations(0, 0, 0), 0xD);
    // The timer alone switches the encore off. The encored move stays set and has no further
    // effect on the masks below.
    gDisableStructs[0].encoreTimer = 0;
    HoldEnigma(0, 29, 0);
    gBattleStruct->choicedMove[0] = kMoveBatonPass;
    // Hold effect 29 locks the holder to the move in choicedMove, which sits in slot 2: 0xF
    // without 0x4 is 0xB.
    EXPECT_EQ(CheckMoveLimitations(0, 0, 0), 0xB);
    // This value stands for no move chosen yet, so the item bars nothing.
    gBattleStruct->choicedMove[0] = 0xFFFF;
    EXPECT_EQ(CheckMoveLimitations(0, 0, 0), 0x0);
}

// The return value counts all the reasons that apply, while the script kept is that of the last
// reason checked. The checks run in this order: disabled, tormented, taunted, imprisoned, choice
// item, no PP.
TEST_F(BattleTurn, RefusalsCountAndTheLastApplicableMessageWins)
{
    FillRefusalScripts();
    BattleCritter &c = gBattleCritters[0];
    c.moves[0] = kMoveBatonPass;
    c.moves[1] = kMoveStrike;
    c.pp[0] = 0;
    c.pp[1] = 5;
    gActiveBattler = 0;
    // The slot picked in the move menu, as the controller's reply. Slot 0 holds kMoveBatonPass,
    // the move the steps below refuse.
    gBattleBufferB[0][2] = 0;
    struct Step
    {
        void (*add)();
        u8 count;
        // The steps build on each other and nothing is reset between them. The first has two
        // reasons, no PP and disabled, and ends on the PP script. The second restores the PP and
        // leaves one. From there each step adds one reason, up to six.
        const u8 *script;
    } steps[] = {
        {[] { gDisableStructs[0].disabledMove = kMoveBatonPass; }, 2, BattleScript_SelectingMoveWithNoPP},
        {[] { gBattleCritters[0].pp[0] = 5; }, 1, BattleScript_SelectingDisabledMove},
        {[] {
             gLastMoves[0] = kMoveBatonPass;
             gBattleCritters[0].status2 = STATUS2_TORMENT;
         },
         2, BattleScript_SelectingTormentedMove},
        {[] { gDisableStructs[0].tauntTimer = 1; }, 3, BattleScript_SelectingNotAllowedMoveTaunt},
        {[] {
             gStatuses3[1] = STATUS3_IMPRISONED_OTHERS;
             // Any of the foe's slots will do for imprison. It need not be the slot battler 0
             // picked.
             gBattleCritters[1].moves[2] = kMoveBatonPass;
         },
         4, BattleScript_SelectingImprisonedMove},
        {[] {
             HoldEnigma(0, 29, 0);
             // The lock is on the other move, so picking kMoveBatonPass breaks it.
             gBattleStruct->choicedMove[0] = kMoveStrike;
         },
         5, BattleScript_SelectingNotAllowedMoveChoiceItem},
        {[] { gBattleCritters[0].pp[0] = 0; }, 6, BattleScript_SelectingMoveWithNoPP},
    };
    for (const Step &s : steps)
    {
        s.add();
        EXPECT_EQ(TrySetCantSelectMoveBattleScript(), s.count);
        EXPECT_EQ(gSelectionBattleScripts[0], PcAddrOf(s.script)) << (int)s.count;
    }
    // The choice item's message has to name the move the holder is locked to, so gCurrentMove
    // changes from the refused move to that one.
    EXPECT_EQ(gCurrentMove, kMoveStrike);   // the choiced move
    EXPECT_EQ(gLastUsedItem, kEnigma);
    // Torment cancelled the multi-turn moves.
    gBattleCritters[0].status2 = STATUS2_TORMENT | STATUS2_MULTIPLETURNS | STATUS2_UPROAR;
    gStatuses3[0] = STATUS3_UNDERGROUND;
    TrySetCantSelectMoveBattleScript();
    EXPECT_EQ(gBattleCritters[0].status2, (u32)STATUS2_TORMENT);
    EXPECT_EQ(gStatuses3[0], 0u);
}

// With all move slots empty, AreAllMovesUnusable sets noValidMoves, picks a target into the reply
// buffer and queues the script for having no moves left. Battler 0 draws between the two foes,
// while battler 2 gets battler 3 each time.
TEST_F(BattleTurn, NoUsableMoveTargetsARandomFlankOnlyFromTheLeft)
{
    FillRefusalScripts();
    gBattlersCount = 4;
    gBattleTypeFlags = BATTLE_TYPE_DOUBLE;
    std::vector<u8> leftTargets, rightTargets;
    for (u16 seed = 0; seed < 12; seed++)
    {
        // Seeded anew for each pass, so the twelve draws are the same on each run and can be
        // relied on to reach both foes.
        SeedRng(seed);
        gActiveBattler = 0;
        EXPECT_TRUE(AreAllMovesUnusable());
        leftTargets.push_back(gBattleBufferB[0][3]);
        gActiveBattler = 2;
        EXPECT_TRUE(AreAllMovesUnusable());
        rightTargets.push_back(gBattleBufferB[2][3]);
    }
    EXPECT_TRUE(gProtectStructs[0].noValidMoves);
    EXPECT_EQ(gSelectionBattleScripts[0], PcAddrOf(BattleScript_NoMovesLeft));
    EXPECT_NE(std::count(leftTargets.begin(), leftTargets.end(), 1), 0);
    EXPECT_NE(std::count(leftTargets.begin(), leftTargets.end(), 3), 0);
    // Twelve is the number of seeds tried: the right battler got the same target in all of them.
    EXPECT_EQ(std::count(rightTargets.begin(), rightTargets.end(), 3), 12);
    // One move with PP is enough to make the result FALSE, and the flag set earlier must be
    // cleared with it, or the battler would struggle.
    gBattleCritters[0].moves[0] = kMoveStrike;
    gBattleCritters[0].pp[0] = 1;
    gActiveBattler = 0;
    EXPECT_FALSE(AreAllMovesUnusable());
    EXPECT_FALSE(gProtectStructs[0].noValidMoves);
}

// --- Pressure ---

int MarkedCount()
{
    // Counts the battlers with a command waiting, one bit for each.
    return __builtin_popcount(gBattleControllerExecFlags);
}

// Follows one battler's PP through all the ways pressure can take some, and checks when the loss
// is also sent on to the party data. The numbers carry over from one step to the next.
TEST_F(BattleTurn, PressureCostsAPpAndAFoeEachForImprison)
{
    gBattlersCount = 4;
    BattleCritter &a = gBattleCritters[0];
    a.moves[1] = MOVE_IMPRISON;
    a.pp[1] = 10;
    a.moves[2] = kMoveStrike;
    a.pp[2] = 1;
    gBattleCritters[1].ability = ABILITY_PRESSURE;
    gBattleCritters[3].ability = ABILITY_PRESSURE;
    gBattleCritters[2].ability = ABILITY_PRESSURE;   // the partner does not count for imprison
    PressurePPLoseOnUsingImprison(0);
    // Battlers 1 and 3 take one each, 10 - 2 = 8. Counting the partner would give 7.
    EXPECT_EQ(a.pp[1], 8);
    EXPECT_EQ(gBattleBufferA[0][0], CONTROLLER_SETCRITTERDATA);
    // The request names the slot that changed, counted from the first: the move sits in slot 1.
    EXPECT_EQ(gBattleBufferA[0][1], REQUEST_PPMOVE1_BATTLE + 1);
    EXPECT_EQ(MarkedCount(), 1);

    a.moves[3] = MOVE_PERISH_SONG;
    a.pp[3] = 5;
    PressurePPLoseOnUsingPerishSong(0);
    // All three others have the ability, so 5 - 3 = 2.
    EXPECT_EQ(a.pp[3], 2);   // partner included

    PressurePPLose(1, 0, kMoveStrike);
    EXPECT_EQ(a.pp[2], 0);
    PressurePPLose(1, 0, kMoveStrike);
    EXPECT_EQ(a.pp[2], 0);   // never below 0

    // A transformed battler keeps the loss in its battle copy.
    gBattleControllerExecFlags = 0;
    a.status2 = STATUS2_TRANSFORMED;
    PressurePPLose(1, 0, MOVE_IMPRISON);
    EXPECT_EQ(a.pp[1], 7);
    EXPECT_EQ(gBattleControllerExecFlags, 0u);
    a.status2 = 0;
    // Bit 1 marks slot 1 as a mimicked move. The transformed status is cleared first, so that the
    // mimic alone is what keeps the loss out of the party data.
    gDisableStructs[0].mimickedMoves = 0x2;
    PressurePPLose(1, 0, MOVE_IMPRISON);
    EXPECT_EQ(gBattleControllerExecFlags, 0u);
    // A target without pressure costs nothing.
    PressurePPLose(0, 0, MOVE_IMPRISON);
    // 8, then 7 after the transformed step and 6 after the mimic step. The last call leaves it
    // there.
    EXPECT_EQ(a.pp[1], 6);
}

// --- Bookkeeping ---

TEST_F(BattleTurn, SentCreatureMasksPerOpposingFlank)
{
    gBattlersCount = 4;
    gBattlerPartyIndexes[0] = 1;
    gBattlerPartyIndexes[2] = 4;
    ResetSentCrittersToOpponentValue();
    // Party indexes 1 and 4 are on the field: 0x02 | 0x10 = 0x12. Both foes face both of them.
    EXPECT_EQ(gSentCrittersToOpponent[0], 0x12);
    EXPECT_EQ(gSentCrittersToOpponent[1], 0x12);
    gBattlerPartyIndexes[0] = 3;
    UpdateSentCrittersToOpponentValue(0);
    // The update adds the newcomer's bit and keeps the old ones: 0x12 | 0x08 = 0x1A.
    EXPECT_EQ(gSentCrittersToOpponent[0], 0x1A);
    EXPECT_EQ(gSentCrittersToOpponent[1], 0x1A);
    gAbsentBattlerFlags = 1u << 2;
    OpponentSwitchInResetSentCrittersToOpponentValue(3);
    // A newly sent foe starts its mask over from who is on the field now. Battler 2 is absent, so
    // just battler 0's index 3 counts, and the other flank keeps its history.
    EXPECT_EQ(gSentCrittersToOpponent[1], 0x08);
    EXPECT_EQ(gSentCrittersToOpponent[0], 0x1A);
    OpponentSwitchInResetSentCrittersToOpponentValue(2);   // a player battler: nothing
    EXPECT_EQ(gSentCrittersToOpponent[0], 0x1A);
    gBattlersCount = 2;
    ResetSentCrittersToOpponentValue();
    EXPECT_EQ(gSentCrittersToOpponent[0], 0x08);
    // There is no right foe in a battle of two, so its mask is emptied.
    EXPECT_EQ(gSentCrittersToOpponent[1], 0);
}

TEST_F(BattleTurn, FaintingFriendshipByTheLevelGap)
{
    ZeroPlayerPartyCritters();
    // The border between the two events: a gap of 30 levels counts as a faint against a much
    // stronger foe, and 29 does not.
    for (u8 gap : {30, 29})
    {
        gPlayerParty[0] = MakeCritter(kSwift, 10);
        u32 friendship = 100;
        SetCritterData(&gPlayerParty[0], CRITTER_FIELD_FRIENDSHIP, &friendship);
        // Two copies are taken before the battle function runs. Each gets one of the two events,
        // so the case compares results and needs no fixed friendship numbers.
        Critter small = gPlayerParty[0];
        Critter large = gPlayerParty[0];
        AdjustFriendship(&small, FRIENDSHIP_EVENT_FAINT_SMALL);
        AdjustFriendship(&large, FRIENDSHIP_EVENT_FAINT_LARGE);
        gBattleCritters[0].level = 10;
        // With battler 0 at level 10 this makes the foe level 40 or 39.
        gBattleCritters[1].level = (u8)(10 + gap);
        AdjustFriendshipOnBattleFaint(0);
        const Critter &expected = gap == 30 ? large : small;
        EXPECT_EQ(GetCritterData3(&gPlayerParty[0], CRITTER_FIELD_FRIENDSHIP, nullptr),
                  GetCritterData3(const_cast<Critter *>(&expected), CRITTER_FIELD_FRIENDSHIP, nullptr))
            << (int)gap;
    }
}

// The counter is one byte and would wrap to 0 after 255. Each call also opens a new turn: the
// chosen actions are cleared and the selection state takes over.
TEST_F(BattleTurn, TheTurnCounterStopsAt255)
{
    gBattleResults.battleTurnCounter = 254;
    BattleTurnPassed();
    EXPECT_EQ(gBattleResults.battleTurnCounter, 255);
    EXPECT_EQ(gBattleMainFunc, HandleTurnActionSelectionState);
    BattleTurnPassed();
    EXPECT_EQ(gBattleResults.battleTurnCounter, 255);
    EXPECT_EQ(gChosenActionByBattler[0], B_ACTION_NONE);
    // One past the last party slot, which stands for no switch chosen.
    EXPECT_EQ(gBattleStruct->critterToSwitchIntoId[1], PARTY_SIZE);
}

// --- The move action ---

void StartMoveAction(u8 attacker, u8 chosenTarget)
{
    gBattlerByTurnOrder[0] = attacker;
    gCurrentTurnActionNumber = 0;
    gBattleStruct->moveTarget[attacker] = chosenTarget;
    gBattleStruct->chosenMovePositions[attacker] = 0;
    gChosenMoveByBattler[attacker] = gBattleCritters[attacker].moves[0];
    gCurrentActionFuncId = B_ACTION_USE_MOVE;
    RunTurnActionsFunctions();
}

TEST_F(BattleTurn, TheMoveActionsTarget)
{
    gBattlersCount = 4;
    gBattleTypeFlags = BATTLE_TYPE_DOUBLE;
    for (u8 b = 0; b < 4; b++)
        gBattleCritters[b].moves[0] = kMoveStrike;

    // Follow me pulls a one-target move while its user is alive on the other side.
    gSideTimers[B_SIDE_OPPONENT].followmeTimer = 1;
    gSideTimers[B_SIDE_OPPONENT].followmeTarget = 3;
    StartMoveAction(0, 1);
    EXPECT_EQ(gBattlerTarget, 3);
    // With its user fainted, follow me has no pull even though its timer still runs, and the
    // chosen target stands.
    gBattleCritters[3].hp = 0;
    StartMoveAction(0, 1);
    EXPECT_EQ(gBattlerTarget, 1);
    gBattleCritters[3].hp = 20;
    gSideTimers[B_SIDE_OPPONENT].followmeTimer = 0;

    // Lightning rod by turn order; never when the chosen target has it.
    gBattleMoves[kMoveStrike].type = 13;
    // Battler 2, the attacker's own partner, has the ability as well. Both could take the move, so
    // the turn order has to decide.
    gBattleCritters[2].ability = 31;
    gBattleCritters[3].ability = 31;
    // Battler 3 acts before battler 2 and is therefore the one that draws the move.
    // StartMoveAction writes index 0 itself.
    gBattlerByTurnOrder[1] = 3;
    gBattlerByTurnOrder[2] = 2;
    gBattlerByTurnOrder[3] = 1;
    StartMoveAction(0, 1);
    EXPECT_EQ(gBattlerTarget, 3);
    EXPECT_TRUE(gSpecialStatuses[3].lightningRodRedirected);
    // Cleared by hand, since nothing else here resets it between two actions.
    gSpecialStatuses[3].lightningRodRedirected = FALSE;
    // The chosen target now has the ability too, so the move stays with it although battlers 3 and
    // 2 come earlier in the order.
    gBattleCritters[1].ability = 31;
    StartMoveAction(0, 1);
    EXPECT_EQ(gBattlerTarget, 1);
    // The move table is global. With its type changed back, the rods still on the field stop
    // drawing the move in the steps below.
    gBattleMoves[kMoveStrike].type = 0;

    // A random target by one bit, the partner when that one is absent.
    gBattleMoves[kMoveStrike].target = 0x4;
    std::vector<u8> seen;
    for (u16 seed = 0; seed < 8; seed++)
    {
        SeedRng(seed);
        // The generator step is worked out ahead of the action, which makes the same draw itself.
        // An odd draw picks battler 1 and an even one battler 3.
        u16 bit = (u16)((gRngValue * 1103515245u + 24691u) >> 16) & 1;
        StartMoveAction(0, 1);
        EXPECT_EQ(gBattlerTarget, bit ? 1 : 3) << seed;
    }
    // Bit 3 marks battler 3 as gone, so a draw that picks it has to fall back to battler 1 and all
    // the seeds agree.
    gAbsentBattlerFlags = 1u << 3;
    for (u16 seed = 0; seed < 4; seed++)
    {
        SeedRng(seed);
        StartMoveAction(0, 1);
        EXPECT_EQ(gBattlerTarget, 1);
    }
    gBattleMoves[kMoveStrike].target = 0;

    // An absent chosen foe: its partner; an absent own side: the battler facing.
    gAbsentBattlerFlags = 1u << 1;
    StartMoveAction(0, 1);
    EXPECT_EQ(gBattlerTarget, 3);
    gAbsentBattlerFlags = 1u << 2;
    // The target is the attacker's own partner, which is absent. The move goes to the battler
    // facing the attacker, not to another one on its own side.
    StartMoveAction(0, 2);
    EXPECT_EQ(gBattlerTarget, 1);
    gAbsentBattlerFlags = (1u << 2) | (1u << 1);
    StartMoveAction(0, 2);
    // The battler facing the attacker is absent as well, so the search goes one step further to
    // that one's partner.
    EXPECT_EQ(gBattlerTarget, 3);
    gAbsentBattlerFlags = 0;
    EXPECT_EQ(gCurrentActionFuncId, B_ACTION_FINISHED);   // no script for the effect
}

TEST_F(BattleTurn, TheMoveActionsMoveStruggleAndEncore)
{
    gBattleCritters[0].moves[0] = kMoveStrike;
    gBattleCritters[0].moves[1] = kMoveQuick;
    // The selection leaves this flag when no move could be used. The action turns it into
    // struggle, whatever move was chosen, and uses the flag up.
    gProtectStructs[0].noValidMoves = TRUE;
    StartMoveAction(0, 1);
    EXPECT_EQ(gCurrentMove, MOVE_STRUGGLE);
    EXPECT_TRUE(gHitMarker & HITMARKER_NO_PPDEDUCT);
    EXPECT_FALSE(gProtectStructs[0].noValidMoves);
    EXPECT_EQ(gBattleResults.lastUsedMovePlayer, MOVE_STRUGGLE);

    // An encore ends when its slot holds another move, which is used.
    gDisableStructs[0].encoredMove = kMoveSlowHit;
    // StartMoveAction chooses slot 0, so a move from slot 1 can come from the encore alone.
    gDisableStructs[0].encoredMovePos = 1;
    gDisableStructs[0].encoreTimer = 3;
    StartMoveAction(0, 1);
    EXPECT_EQ(gCurrentMove, kMoveQuick);
    EXPECT_EQ(gCurrMovePos, 1);
    EXPECT_EQ(gDisableStructs[0].encoredMove, 0);
    EXPECT_EQ(gDisableStructs[0].encoreTimer, 0);
    gDisableStructs[0].encoredMove = kMoveQuick;
    gDisableStructs[0].encoredMovePos = 1;
    gDisableStructs[0].encoreTimer = 3;
    StartMoveAction(0, 1);
    EXPECT_EQ(gCurrentMove, kMoveQuick);
    // The slot still holds the encored move, so the encore goes on. Using the move does not count
    // the timer down here.
    EXPECT_EQ(gDisableStructs[0].encoreTimer, 3);

    // A move effect's script runs as the action's script.
    ScriptAsm a;
    // The assembler needs its steps in this order: begin on a buffer with its capacity, emit the
    // commands, then finish. The script is a single end command, enough to show that it was picked
    // up.
    ScriptAsmBegin(&a, BattleScript_EffectHit, BATTLE_SCRIPT_CAPACITY, "hit");
    BS_end(&a);
    ScriptAsmFinish(&a);
    gBattleScriptsForMoveEffects[0] = PcAddrOf(BattleScript_EffectHit);
    // Ends the encore left over from the step above, so that the move from slot 0 is used.
    gDisableStructs[0] = DisableStruct{};
    StartMoveAction(0, 1);
    EXPECT_EQ(gCurrentActionFuncId, B_ACTION_EXEC_SCRIPT);
    // The action sets the script up and does not run it in the same pass: the pointer still stands
    // at the first command.
    EXPECT_EQ(gBattlescriptCurrInstr, PcAddrOf(BattleScript_EffectHit));
    // TearDown does not blank this buffer, so the case does it here.
    memset(BattleScript_EffectHit, 0, BATTLE_SCRIPT_CAPACITY);
}

// Bait halves the catch factor down to no less than 3, and a rock doubles it up to no more than
// 20. Each of them clears the other's counter.
TEST_F(BattleTurn, SafariBaitAndRockStayInBounds)
{
    gBattleTypeFlags = BATTLE_TYPE_SAFARI;
    gBattleStruct->safariCatchFactor = 9;
    for (int i = 0; i < 6; i++)
    {
        gCurrentTurnActionNumber = 0;
        // Two baits and a rock, twice over. From 9 the factor goes to 4, 3 (4 / 2 = 2, raised to
        // 3), 6, 3, 3 and 6.
        gCurrentActionFuncId = (i % 3 == 2) ? B_ACTION_SAFARI_ROCK : B_ACTION_SAFARI_BAIT;
        u8 before = gBattleStruct->safariCatchFactor;
        RunTurnActionsFunctions();
        EXPECT_LE(gBattleStruct->safariBaitThrowCounter, 6);
        EXPECT_LE(gBattleStruct->safariRockThrowCounter, 6);
        EXPECT_GE(gBattleStruct->safariCatchFactor, 3);
        EXPECT_LE(gBattleStruct->safariCatchFactor, 20);
        if (i % 3 == 2)
        {
            EXPECT_EQ(gBattleStruct->safariBaitThrowCounter, 0);
            EXPECT_GE(gBattleStruct->safariRockThrowCounter, 2);
            EXPECT_EQ(gBattleStruct->safariCatchFactor, before * 2 > 20 ? 20 : before * 2);
        }
        else
        {
            EXPECT_EQ(gBattleStruct->safariRockThrowCounter, 0);
            EXPECT_EQ(gBattleStruct->safariCatchFactor, before / 2 < 3 ? 3 : before / 2);
        }
    }
}

TEST_F(BattleTurn, AnActionIdPastTheTableFinishesTheAction)
{
    gCurrentTurnActionNumber = 0;
    gActionsByTurnOrder[1] = B_ACTION_USE_MOVE;
    // The id lies outside the action table, so it must not be used as an index. It is handled like
    // a finished action: the number goes from 0 to 1 and the next id comes from
    // gActionsByTurnOrder[1].
    gCurrentActionFuncId = 14;
    RunTurnActionsFunctions();
    EXPECT_EQ(gCurrentTurnActionNumber, 1);
    EXPECT_EQ(gCurrentActionFuncId, B_ACTION_USE_MOVE);
}

// --- Trainer parties ---

std::vector<u8> NameBytes(const char *text)
{
    return orvane_test::Text(text);
}

// Adds up a name as the personality hash does. Bytes of 0xFF mark the end of a name or fill the
// space behind it, and do not count.
u32 ByteSum(const std::vector<u8> &bytes)
{
    u32 sum = 0;
    for (u8 b : bytes)
        if (b != 0xFF)
            sum += b;
    return sum;
}

void SetName(u8 *dest, size_t size, const char *text)
{
    // Fills the whole field first, so a name shorter than the field is followed by end marks and
    // not by the rest of an older name. The copy is cut at the field's size.
    memset(dest, 0xFF, size);
    std::vector<u8> bytes = NameBytes(text);
    memcpy(dest, bytes.data(), bytes.size() < size ? bytes.size() : size);
}

// Adds trainers with one party for each of the four entry layouts, on top of the neutral battle
// state. The names are set here because the personalities are worked out from them.
class TrainerParty : public BattleTurn
{
protected:
    void SetUp() override
    {
        // The base must run first: it prepares the state and the tables that the lines below then
        // change.
        BattleTurn::SetUp();
        gBattleTypeFlags = BATTLE_TYPE_TRAINER;
        SetName(gSpeciesNames[kSwift], sizeof(gSpeciesNames[kSwift]), "SWIFT");
        SetName(gSpeciesNames[kSlow], sizeof(gSpeciesNames[kSlow]), "SLOW");
        SetName(gSpeciesNames[kFlier], sizeof(gSpeciesNames[kFlier]), "FLY");
        Trainer &t0 = gTrainers[kTrainerFormat0];
        SetName(t0.trainerName, sizeof(t0.trainerName), "AMY");
        t0.partySize = 2;
        t0.party = PcAddrOf(sPartyFormat0);
        Trainer &t1 = gTrainers[kTrainerFormat0 + 1];
        t1.partySize = 1;
        t1.party = PcAddrOf(sPartyFormat1);
        Trainer &t2 = gTrainers[kTrainerFormat0 + 2];
        t2.partySize = 1;
        t2.party = PcAddrOf(sPartyFormat2);
        for (TrainerCritterItemCustomMoves &e : sPartyFormat3)
            e = TrainerCritterItemCustomMoves{0, 5, 0, kSlow, 0, {kMoveStrike, 0, 0, 0}};
        Trainer &t3 = gTrainers[kTrainerFormat3];
        // More than a party holds. The builder has to stop at six.
        t3.partySize = 7;
        t3.party = PcAddrOf(sPartyFormat3);
        ZeroEnemyPartyCritters();
    }
};

u32 Personality(u8 slot)
{
    return GetCritterData3(&gEnemyParty[slot], CRITTER_FIELD_PERSONALITY, nullptr);
}

// A personality is a base in the low byte plus the sum of the name bytes shifted up by 8. The sum
// is kept from one entry to the next, and no random draw goes into it.
TEST_F(TrainerParty, PersonalitiesHashTheNamesAndKeepGrowing)
{
    EXPECT_EQ(CreateNPCTrainerParty(gEnemyParty, kTrainerFormat0), 2);
    u32 amy = ByteSum(NameBytes("AMY"));
    u32 swift = ByteSum(NameBytes("SWIFT"));
    EXPECT_EQ(Personality(0), 0x88u + ((amy + swift) << 8));
    // The trainer's name is added again for the second entry, along with the species name, so the
    // sum is twice that of the first.
    EXPECT_EQ(Personality(1), 0x88u + ((2 * (amy + swift)) << 8));
    EXPECT_EQ(GetCritterData3(&gEnemyParty[0], CRITTER_FIELD_LEVEL, nullptr), 10u);
    // The IV byte 255 of the first entry scales to 31, and the 0 of the second stays 0.
    EXPECT_EQ(GetCritterData3(&gEnemyParty[0], CRITTER_FIELD_HP_IV, nullptr), 31u);
    EXPECT_EQ(GetCritterData3(&gEnemyParty[1], CRITTER_FIELD_HP_IV, nullptr), 0u);
    EXPECT_FALSE(gBattleTypeFlags & BATTLE_TYPE_DOUBLE);

    // The same trainer again: the same creatures.
    u32 first = Personality(0);
    CreateNPCTrainerParty(gEnemyParty, kTrainerFormat0);
    EXPECT_EQ(Personality(0), first);

    gTrainers[kTrainerFormat0].encounterMusic_gender = 0x80;
    CreateNPCTrainerParty(gEnemyParty, kTrainerFormat0);
    // The sum was shifted up by 8, so the low byte shows the base alone: 0x78 when the top bit of
    // the field is set and 0x88 otherwise.
    EXPECT_EQ(Personality(0) & 0xFF, 0x78u);
    gTrainers[kTrainerFormat0].doubleBattle = TRUE;
    CreateNPCTrainerParty(gEnemyParty, kTrainerFormat0);
    // The gender bit is still set from the step above, so the double battle's base of 0x80 takes
    // precedence over it.
    EXPECT_EQ(Personality(0) & 0xFF, 0x80u);
    EXPECT_TRUE(gBattleTypeFlags & BATTLE_TYPE_DOUBLE);
}

TEST_F(TrainerParty, MovesAndItemsByFormat)
{
    EXPECT_EQ(CreateNPCTrainerParty(gEnemyParty, kTrainerFormat0 + 1), 1);
    EXPECT_EQ(GetCritterData3(&gEnemyParty[0], CRITTER_FIELD_HP_IV, nullptr), 15u);   // iv 128
    EXPECT_EQ(GetCritterData3(&gEnemyParty[0], CRITTER_FIELD_MOVE1, nullptr), kMoveQuick);
    EXPECT_EQ(GetCritterData3(&gEnemyParty[0], CRITTER_FIELD_MOVE2, nullptr), kMoveStrike);
    // The entry lists no PP. Custom moves take theirs from the move table.
    EXPECT_EQ(GetCritterData3(&gEnemyParty[0], CRITTER_FIELD_PP1, nullptr), gBattleMoves[kMoveQuick].pp);
    EXPECT_EQ(GetCritterData3(&gEnemyParty[0], CRITTER_FIELD_PP2, nullptr), gBattleMoves[kMoveStrike].pp);
    EXPECT_EQ(GetCritterData3(&gEnemyParty[0], CRITTER_FIELD_HELD_ITEM, nullptr), 0u);

    EXPECT_EQ(CreateNPCTrainerParty(gEnemyParty, kTrainerFormat0 + 2), 1);
    EXPECT_EQ(GetCritterData3(&gEnemyParty[0], CRITTER_FIELD_HELD_ITEM, nullptr), 33u);
    EXPECT_EQ(GetCritterData3(&gEnemyParty[0], CRITTER_FIELD_SPECIES, nullptr), kFlier);

    // Seven entries: six are built, each read inside the entries' place.
    EXPECT_EQ(CreateNPCTrainerParty(gEnemyParty, kTrainerFormat3), 6);
    for (u8 slot = 0; slot < PARTY_SIZE; slot++)
        EXPECT_EQ(GetCritterData3(&gEnemyParty[slot], CRITTER_FIELD_MOVE1, nullptr), kMoveStrike) << (int)slot;
}

TEST_F(TrainerParty, TowerBattlesAndBadTrainersBuildNothing)
{
    // A creature none of the trainers own. If it is still in slot 0 after the call, the party was
    // not written to.
    gEnemyParty[0] = MakeCritter(kDiver, 30);
    struct Case
    {
        const char *name;
        u32 battleType;
        u16 trainer;
        // Tower and card reader battles build nothing but still report the trainer's party size,
        // which is 2. A bad trainer number or party gives 0.
        u8 expected;
    } cases[] = {
        {"battle tower", BATTLE_TYPE_TRAINER | BATTLE_TYPE_BATTLE_TOWER, kTrainerFormat0, 2},
        {"trainer tower", BATTLE_TYPE_TRAINER | BATTLE_TYPE_TRAINER_TOWER, kTrainerFormat0, 2},
        {"card reader", BATTLE_TYPE_TRAINER | BATTLE_TYPE_CARDSCAN_TRAINER, kTrainerFormat0, 2},
        {"secret base", BATTLE_TYPE_TRAINER, 1024, 0},
        {"past the table", BATTLE_TYPE_TRAINER, TRAINERS_COUNT, 0},
        {"no party", BATTLE_TYPE_TRAINER, 40, 0},
        {"a party outside any place", BATTLE_TYPE_TRAINER, 41, 0},
        {"a party running past its place", BATTLE_TYPE_TRAINER, 42, 0},
    };
    // A size without an address: this trainer is given no entries.
    gTrainers[40].partySize = 3;
    gTrainers[41].partySize = 1;
    gTrainers[41].party = PcAddrOf(sNotAPlace);
    gTrainers[42].partySize = 3;   // the place holds two entries
    // The address itself is good, so the refusal has to come from comparing three entries with the
    // room for two.
    gTrainers[42].party = PcAddrOf(sPartyFormat0);
    for (const Case &c : cases)
    {
        gBattleTypeFlags = c.battleType;
        EXPECT_EQ(CreateNPCTrainerParty(gEnemyParty, c.trainer), c.expected) << c.name;
        EXPECT_EQ(GetCritterData3(&gEnemyParty[0], CRITTER_FIELD_SPECIES, nullptr), kDiver) << c.name;
    }
}

// --- Selection through the harness ---

// A creature that knows one move with its full PP.
Critter WithStrike(Critter critter)
{
    u32 move = kMoveStrike, pp = 15;
    SetCritterData(&critter, CRITTER_FIELD_MOVE1, &move);
    SetCritterData(&critter, CRITTER_FIELD_PP1, &pp);
    return critter;
}

// Fixture for cases that run a real battle frame by frame through RunBattle, with the player's
// choices given in advance, and then read the report. The seed is fixed, so a run can be repeated
// exactly.
class TurnHarness : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Install();
        // A pack without battle scripts, whatever an earlier case assembled.
        ClearBattleScripts();
        setup.playerParty = {WithStrike(MakeCritter(kSwift, 10)), WithStrike(MakeCritter(kSlow, 8))};
        setup.enemyParty = {WithStrike(MakeCritter(kSlow, 7))};
        setup.seed = 0x1234;
    }
    BattleSetup setup;
};

// The first n commands a battler was sent: the data requests, then what
// came from the first action request on (the intro's pictures, texts and
// send-outs left out).
std::vector<u8> CommandsOf(const Report &report, u8 battler, size_t n)
{
    // The first pass finds the frame of the first action request to any battler, not just to the
    // one asked about. If there was none it stays at -1 and the list holds data requests alone.
    int turnsFrom = -1;
    for (const MarkedCommand &c : report.commands)
        if (c.command == CONTROLLER_CHOOSEACTION && turnsFrom < 0)
            turnsFrom = c.frame;
    std::vector<u8> list;
    for (const MarkedCommand &c : report.commands)
        if (c.battler == battler && list.size() < n
            && (c.command == CONTROLLER_GETCRITTERDATA || (turnsFrom >= 0 && c.frame >= turnsFrom)))
            list.push_back(c.command);
    return list;
}

// The frames the battle takes to reach its first action selection.
int FramesToFirstTurn(BattleSetup setup)
{
    // Static because the observer captures nothing and still has to hand a value out. It is reset
    // on each call, since it would otherwise keep the frame of an earlier battle.
    static int sFirstTurn;
    sFirstTurn = -1;
    // The setup was passed by value, so replacing the observer here leaves the caller's own in
    // place.
    setup.observer = [](int frame) {
        if (sFirstTurn < 0 && gBattleMainFunc == HandleTurnActionSelectionState)
        {
            sFirstTurn = frame;
            // Ends the run as soon as the frame is known. A battle that does not get there within
            // 1000 frames gives -1.
            quit_requested = 1;
        }
    };
    RunBattle(setup, 1000);
    return sFirstTurn;
}

int FirstCommandFrame(const Report &report, u8 battler, u8 command)
{
    for (const MarkedCommand &c : report.commands)
        if (c.battler == battler && c.command == command)
            return c.frame;
    return -1;
}

Choice Action(u8 action)
{
    Choice c;
    c.action = action;
    return c;
}

Choice MoveSlot(u8 slot, u8 target = 1)
{
    Choice c;
    c.moveSlot = slot;
    c.target = target;
    return c;
}

// Plays one full turn and runs on the second, then checks the commands, the clean-up after the
// battle, and that a second run repeats the first.
TEST_F(TurnHarness, AWildBattleThePlayerRunsFromOnTurnTwo)
{
    setup.choices = {Action(B_ACTION_USE_MOVE), MoveSlot(0), Action(B_ACTION_RUN)};
    // The length of the intro is measured and not fixed, so the budget holds when the intro
    // changes.
    int budget = FramesToFirstTurn(setup) + 200;
    Report report = RunBattle(setup, budget);
    ASSERT_TRUE(report.handedBack);
    EXPECT_EQ(report.outcome, B_OUTCOME_RAN);
    // One turn was completed. The turn in which the player ran does not count.
    EXPECT_EQ(gBattleResults.battleTurnCounter, 1);
    EXPECT_EQ(gBattleResults.lastUsedMovePlayer, kMoveStrike);
    // The list has six entries and up to ten are asked for, so a surplus command would make the
    // case fail. Running needs no move menu, so the second action request is followed directly by
    // the standby message.
    EXPECT_EQ(CommandsOf(report, 0, 10),
              (std::vector<u8>{CONTROLLER_GETCRITTERDATA, CONTROLLER_CHOOSEACTION, CONTROLLER_CHOOSEMOVE,
                               CONTROLLER_LINKSTANDBYMSG, CONTROLLER_CHOOSEACTION, CONTROLLER_LINKSTANDBYMSG}));
    EXPECT_EQ(CommandsOf(report, 1, 10),
              (std::vector<u8>{CONTROLLER_GETCRITTERDATA, CONTROLLER_CHOOSEACTION, CONTROLLER_CHOOSEMOVE,
                               CONTROLLER_LINKSTANDBYMSG, CONTROLLER_CHOOSEACTION, CONTROLLER_CHOOSEMOVE,
                               CONTROLLER_LINKSTANDBYMSG}));
    EXPECT_GT(report.handBackFrame, report.commands.back().frame);
    // The battle gave its memory back before control returned to the caller.
    EXPECT_EQ(gBattleResources, nullptr);
    EXPECT_FALSE(gMain.inBattle);
    // The same seed gives the same battle.
    Report again = RunBattle(setup, budget);
    EXPECT_EQ(again.handBackFrame, report.handBackFrame);
    EXPECT_EQ(again.commands.size(), report.commands.size());
}

// A refusal shows as a second CONTROLLER_CHOOSEACTION where the next step would have been. Once a
// row's own choices are used up, the lists go on with a move being chosen.
TEST_F(TurnHarness, RefusedChoicesAndBadRepliesAskForTheActionAgain)
{
    struct Case
    {
        const char *name;
        u32 battleType;
        std::vector<Choice> choices;
        std::vector<u8> expected;
    } cases[] = {
        {"running from a trainer",
         BATTLE_TYPE_TRAINER,
         {Action(B_ACTION_RUN)},
         {CONTROLLER_GETCRITTERDATA, CONTROLLER_CHOOSEACTION, CONTROLLER_CHOOSEACTION, CONTROLLER_CHOOSEMOVE}},
        {"an item in a tower battle",
         BATTLE_TYPE_TRAINER | BATTLE_TYPE_BATTLE_TOWER,
         {Action(B_ACTION_USE_ITEM)},
         {CONTROLLER_GETCRITTERDATA, CONTROLLER_CHOOSEACTION, CONTROLLER_CHOOSEACTION, CONTROLLER_CHOOSEMOVE}},
        {"an item in a wild battle opens the bag",
         0,
         {Action(B_ACTION_USE_ITEM)},
         {CONTROLLER_GETCRITTERDATA, CONTROLLER_CHOOSEACTION, CONTROLLER_OPENBAG}},
        {"action 11",
         0,
         {Action(11)},
         {CONTROLLER_GETCRITTERDATA, CONTROLLER_CHOOSEACTION, CONTROLLER_CHOOSEACTION, CONTROLLER_CHOOSEMOVE}},
        {"move slot 5 and an empty slot",
         0,
         {Action(B_ACTION_USE_MOVE), MoveSlot(5), Action(B_ACTION_USE_MOVE), MoveSlot(2)},
         {CONTROLLER_GETCRITTERDATA, CONTROLLER_CHOOSEACTION, CONTROLLER_CHOOSEMOVE, CONTROLLER_CHOOSEACTION,
          CONTROLLER_CHOOSEMOVE, CONTROLLER_CHOOSEACTION, CONTROLLER_CHOOSEMOVE, CONTROLLER_LINKSTANDBYMSG}},
        {"target 4",
         0,
         {Action(B_ACTION_USE_MOVE), MoveSlot(0, 4)},
         {CONTROLLER_GETCRITTERDATA, CONTROLLER_CHOOSEACTION, CONTROLLER_CHOOSEMOVE, CONTROLLER_CHOOSEACTION,
          CONTROLLER_CHOOSEMOVE, CONTROLLER_LINKSTANDBYMSG}},
        {"party slot 6 cancels, 7 is refused",
         0,
         {Action(B_ACTION_SWITCH), Choice{B_ACTION_USE_MOVE, 0, 1, 0, 0, true}, Action(B_ACTION_SWITCH),
          Choice{B_ACTION_USE_MOVE, 0, 1, 0, 7, false}},
         {CONTROLLER_GETCRITTERDATA, CONTROLLER_CHOOSEACTION, CONTROLLER_CHOOSECRITTER, CONTROLLER_CHOOSEACTION,
          CONTROLLER_CHOOSECRITTER, CONTROLLER_CHOOSEACTION, CONTROLLER_CHOOSEMOVE}},
    };
    // The party menu opens and closes through its real screens.
    for (const Case &c : cases)
    {
        setup.battleType = c.battleType;
        setup.choices = c.choices;
        // The frames after the intro are many because the last row goes through the party screen
        // twice.
        Report report = RunBattle(setup, FramesToFirstTurn(setup) + 360);
        // Only as many commands are fetched as the row lists, so what follows them is not
        // compared.
        EXPECT_EQ(CommandsOf(report, 0, c.expected.size()), c.expected) << c.name;
        EXPECT_EQ(report.outcome, 0) << c.name;
    }
}

// Installs a script that leaves battler 1 with 5 HP and looks for the frame in which that happens.
TEST_F(TurnHarness, TheHitScriptRunsAsTheMoveAction)
{
    int budget = FramesToFirstTurn(setup) + 80;
    InstallHitScript(5);
    Report report = RunBattle(setup, budget);
    // Cleared before the first ASSERT, which would leave the case on failure and let the scripts
    // reach later cases.
    ClearTurnScripts();
    int firstHit = -1;
    for (size_t f = 0; f < report.battleHp.size() && firstHit < 0; f++)
        if (report.battleHp[f][1] == 5)
            firstHit = (int)f;
    // Also guards the line below, which reads the frame before the hit and needs an index of at
    // least 1.
    ASSERT_GT(firstHit, 0);
    EXPECT_NE(report.battleHp[firstHit - 1][1], 5);
    // The hit comes after both battlers confirmed their choices.
    EXPECT_GT(firstHit, FirstCommandFrame(report, 1, CONTROLLER_LINKSTANDBYMSG));
    EXPECT_GE(gBattleResults.battleTurnCounter, 1);
}

// At file scope so that the observer, which captures nothing, can write to it.
int sRefusalSeen;

TEST_F(TurnHarness, ARefusalScriptRunsAndTheMoveMenuOpensAgain)
{
    InstallRefusalScripts();
    // The creature needs a second move, so that there is a legal one left to pick after the first
    // is refused.
    Critter player = setup.playerParty[0];
    u32 quick = kMoveQuick, pp = 30;
    SetCritterData(&player, CRITTER_FIELD_MOVE2, &quick);
    SetCritterData(&player, CRITTER_FIELD_PP2, &pp);
    setup.playerParty[0] = player;
    setup.choices = {Action(B_ACTION_USE_MOVE), MoveSlot(0), MoveSlot(1)};
    sRefusalSeen = 0;
    setup.observer = [](int) {
        // The move is disabled again on each frame of the selection, so it holds whenever the
        // reply to the menu is checked.
        if (gBattleMainFunc == HandleTurnActionSelectionState)
            gDisableStructs[0].disabledMove = kMoveStrike;
        // Keeps the last mark seen that was not zero, so that the proof of the script's run
        // survives if the field is cleared later.
        if (gBattleScripting.animArg2 != 0)
            sRefusalSeen = gBattleScripting.animArg2;
    };
    Report report = RunBattle(setup, FramesToFirstTurn(setup) + 70);
    ClearTurnScripts();
    EXPECT_EQ(sRefusalSeen, 1);
    // The move menu follows itself directly: after a refused move the player does not go back to
    // the action menu.
    EXPECT_EQ(CommandsOf(report, 0, 5),
              (std::vector<u8>{CONTROLLER_GETCRITTERDATA, CONTROLLER_CHOOSEACTION, CONTROLLER_CHOOSEMOVE,
                               CONTROLLER_CHOOSEMOVE, CONTROLLER_LINKSTANDBYMSG}));
    EXPECT_EQ(gBattleResults.lastUsedMovePlayer, kMoveQuick);
}

TEST_F(TurnHarness, TheRightBattlerWaitsForItsPartnerAndItsCancelAsksThePartnerAgain)
{
    setup.battleType = BATTLE_TYPE_DOUBLE;
    setup.playerParty = {WithStrike(MakeCritter(kSwift, 10)), WithStrike(MakeCritter(kSlow, 8))};
    setup.enemyParty = {WithStrike(MakeCritter(kSlow, 7)), WithStrike(MakeCritter(kFlier, 7))};
    // The choices are used in the order of the requests, whichever battler is asked. The first two
    // are battler 0's, the cancel is battler 2's, and the last two are battler 0's second answer.
    setup.choices = {Action(B_ACTION_USE_MOVE), MoveSlot(0), Action(B_ACTION_CANCEL_PARTNER),
                     Action(B_ACTION_USE_MOVE), MoveSlot(0, 3)};
    Report report = RunBattle(setup, FramesToFirstTurn(setup) + 80);
    EXPECT_EQ(CommandsOf(report, 0, 7),
              (std::vector<u8>{CONTROLLER_GETCRITTERDATA, CONTROLLER_CHOOSEACTION, CONTROLLER_CHOOSEMOVE,
                               CONTROLLER_LINKSTANDBYMSG, CONTROLLER_CHOOSEACTION, CONTROLLER_CHOOSEMOVE,
                               CONTROLLER_LINKSTANDBYMSG}));
    // The cancel ends battler 2's turn to choose. It is asked afresh once battler 0 has confirmed
    // again.
    EXPECT_EQ(CommandsOf(report, 2, 4), (std::vector<u8>{CONTROLLER_GETCRITTERDATA, CONTROLLER_CHOOSEACTION,
                                                         CONTROLLER_ENDBOUNCE, CONTROLLER_CHOOSEACTION}));
    // Battler 2 is first asked once battler 0 has confirmed (in the same pass).
    EXPECT_GE(FirstCommandFrame(report, 2, CONTROLLER_CHOOSEACTION),
              FirstCommandFrame(report, 0, CONTROLLER_LINKSTANDBYMSG));
}

// A battler bound to its last move skips the menus: its action is filled in and its state jumps
// ahead to 3, while the other battler gets its action request as usual.
TEST_F(BattleTurn, ARechargingOrLockedBattlerGetsNoMenu)
{
    for (u32 status : {(u32)STATUS2_RECHARGE, (u32)STATUS2_MULTIPLETURNS})
    {
        memset(gBattleCommunication, 0, sizeof(gBattleCommunication));
        gBattleStruct->absentBattlerFlags = 0;
        gBattleControllerExecFlags = 0;
        // A byte that is no command of these cases. If it is still there afterwards, nothing was
        // sent to battler 0.
        gBattleBufferA[0][0] = 0xEE;
        gBattleCritters[0].status2 = status;
        gChosenActionByBattler[0] = B_ACTION_NONE;
        HandleTurnActionSelectionState();
        EXPECT_EQ(gBattleCommunication[0], 3);
        EXPECT_EQ(gChosenActionByBattler[0], B_ACTION_USE_MOVE);
        EXPECT_EQ(gBattleBufferA[0][0], 0xEE);
        EXPECT_EQ(gBattleBufferA[1][0], CONTROLLER_CHOOSEACTION);
    }
    // An absent battler chooses nothing and is confirmed at once.
    memset(gBattleCommunication, 0, sizeof(gBattleCommunication));
    gBattleStruct->absentBattlerFlags = 1u << 1;
    HandleTurnActionSelectionState();
    EXPECT_EQ(gChosenActionByBattler[1], B_ACTION_NOTHING_FAINTED);
    // State 4 means confirmed, so the selection does not wait for a battler that cannot answer.
    EXPECT_EQ(gBattleCommunication[1], 4);
}

TEST_F(BattleTurn, LinkRunOutcomes)
{
    struct Case
    {
        // The outcome is seen from battler 0's side: its own run counts as a loss, the partner's
        // as a win, and both together as a draw.
        u8 action0, action1, outcome;
    } cases[] = {
        {B_ACTION_RUN, B_ACTION_USE_MOVE, B_OUTCOME_LOST | B_OUTCOME_LINK_BATTLE_RAN},
        {B_ACTION_USE_MOVE, B_ACTION_RUN, B_OUTCOME_WON | B_OUTCOME_LINK_BATTLE_RAN},
        {B_ACTION_RUN, B_ACTION_RUN, B_OUTCOME_DREW | B_OUTCOME_LINK_BATTLE_RAN},
    };
    for (const Case &c : cases)
    {
        gBattleTypeFlags = BATTLE_TYPE_LINK;
        gBattleOutcome = 0;
        gChosenActionByBattler[0] = c.action0;
        gChosenActionByBattler[1] = c.action1;
        // The action is carried out for whoever stands at index 0, so the runner must be there.
        gBattlerByTurnOrder[0] = c.action0 == B_ACTION_RUN ? 0 : 1;
        gCurrentTurnActionNumber = 0;
        gCurrentActionFuncId = B_ACTION_RUN;
        RunTurnActionsFunctions();
        EXPECT_EQ(gBattleOutcome, c.outcome);
        // The run ends the turn, and the actions still waiting are passed over.
        EXPECT_EQ(gCurrentTurnActionNumber, gBattlersCount);
    }
    // A wild creature flees unless it is held.
    gBattleTypeFlags = 0;
    gBattleOutcome = 0;
    gBattlerByTurnOrder[0] = 1;
    gCurrentTurnActionNumber = 0;
    gCurrentActionFuncId = B_ACTION_RUN;
    gBattleCritters[1].status2 = STATUS2_WRAPPED;
    RunTurnActionsFunctions();
    EXPECT_EQ(gBattleOutcome, 0);
    // The number of the message that the held creature's failed flight leaves behind. It sets no
    // outcome.
    EXPECT_EQ(gBattleCommunication[5], 4);
    gBattleCritters[1].status2 = 0;
    gCurrentTurnActionNumber = 0;
    gCurrentActionFuncId = B_ACTION_RUN;
    RunTurnActionsFunctions();
    EXPECT_EQ(gBattleOutcome, B_OUTCOME_CRITTER_FLED);
}

// A partner's reply in a link battle is taken only when the link battle's
// menu offers it: the safari and tutorial actions and any other close the
// link with the one refusal line, and nothing of the action is kept (no run
// marker, no outcome).
TEST_F(BattleTurn, ALinkBattleTakesOnlyTheActionsItsMenuOffers)
{
    struct Case
    {
        u8 action;
        bool refused;
    } cases[] = {
        {B_ACTION_SAFARI_WATCH_CAREFULLY, true},
        {B_ACTION_SAFARI_BALL, true},
        {B_ACTION_SAFARI_BAIT, true},
        {B_ACTION_SAFARI_ROCK, true},
        {B_ACTION_SAFARI_RUN, true},
        {B_ACTION_OLD_MAN_THROW, true},
        {B_ACTION_EXEC_SCRIPT, true},
        {B_ACTION_NOTHING_FAINTED, true},
        {200, true},
        {B_ACTION_USE_ITEM, false},
        {B_ACTION_RUN, false},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.action);
        gBattleTypeFlags = BATTLE_TYPE_LINK | BATTLE_TYPE_IS_MASTER;
        gBattleOutcome = 0;
        gLinkErrorOccurred = FALSE;
        // Cleared so that the check below can tell whether this row put the link error screen in
        // place.
        gMain.callback2 = nullptr;
        memset(gBattleCommunication, 0, sizeof(gBattleCommunication));
        gBattleCommunication[0] = 4;   // the player's choice is confirmed
        gBattleCommunication[1] = 1;   // waiting for the partner's action reply
        gBattleBufferB[1][1] = c.action;
        // Starts as no action, so a refused reply that was stored by mistake would show.
        gChosenActionByBattler[1] = B_ACTION_NONE;
        gBattleControllerExecFlags = 0;
        testing::internal::CaptureStderr();
        HandleTurnActionSelectionState();
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(gLinkErrorOccurred, c.refused);
        EXPECT_EQ(gMain.callback2 == CB2_LinkError, c.refused);
        // Counting line ends checks that a refusal writes one line, not one for each battler or
        // pass, and that an accepted action writes none.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), c.refused ? 1 : 0) << err;
        if (c.refused)
        {
            EXPECT_NE(err.find("Link player 1 sent battle action " + std::to_string(c.action) + "; the link is closed"),
                      std::string::npos)
                << err;
            EXPECT_EQ(gChosenActionByBattler[1], B_ACTION_NONE);
        }
        EXPECT_EQ(gBattleOutcome, 0);
    }
    // The move menu's reply cannot carry one either.
    gLinkErrorOccurred = FALSE;
    gBattleCommunication[1] = 2;   // waiting for the follow-up of a move
    gChosenActionByBattler[1] = B_ACTION_USE_MOVE;
    // The second byte of the reply can also carry an action at this stage, so it has to pass the
    // same check as the first menu's.
    gBattleBufferB[1][1] = B_ACTION_SAFARI_RUN;
    testing::internal::CaptureStderr();
    HandleTurnActionSelectionState();
    // Ends the capture begun above. The text itself is not looked at.
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(gLinkErrorOccurred);
    // The move action chosen earlier stays. The refused one does not replace it.
    EXPECT_EQ(gChosenActionByBattler[1], B_ACTION_USE_MOVE);
    // SetUp does not reset this flag itself, so it is cleared here for the cases that follow.
    gLinkErrorOccurred = FALSE;
    gBattleTypeFlags = 0;
}

TEST_F(BattleTurn, TheAiItemsMessageAndStat)
{
    struct Case
    {
        // For type 3 the chooser is the number of the lowest set bit, 0x08 giving 3, but 0x03 has
        // its own message, 5. For type 4 the chooser is 4 and the stat is that number plus one:
        // 0x04 gives 2 + 1 = 3. Flags of 0 run through all eight shifts, so the stat becomes 9.
        // 0x80 is a case of its own, without a stat.
        u8 type, flags, chooser, stat;
    } cases[] = {
        {3, 0x01, 0, 0},   {3, 0x03, 5, 0}, {3, 0x08, 3, 0}, {3, 0x00, 8, 0},   // flags 0 stop after 8 shifts
        {4, 0x04, 4, 3},   {4, 0x80, 5, 0}, {4, 0x00, 4, 9}, {5, 0x00, 0, 0},
    };
    for (const Case &c : cases)
    {
        gBattlerByTurnOrder[0] = 1;
        gCurrentTurnActionNumber = 0;
        gCurrentActionFuncId = B_ACTION_USE_ITEM;
        gBattleBufferB[1][1] = 20;   // neither a ball nor an item to run with
        gBattleBufferB[1][2] = 0;
        // Entry 0 belongs to battler 1, the first battler on the opponent's side.
        gBattleStruct->AI_itemType[0] = c.type;
        gBattleStruct->AI_itemFlags[0] = c.flags;
        // Cleared so that a stat left by the row before cannot satisfy the check below.
        memset(gBattleTextBuff1, 0, sizeof(gBattleTextBuff1));
        RunTurnActionsFunctions();
        EXPECT_EQ(gBattleCommunication[5], c.chooser) << (int)c.type << " " << (int)c.flags;
        EXPECT_EQ(gLastUsedItem, 20);
        EXPECT_EQ(gBattleScripting.battler, 1);
        // Rows with a stat of 0 fill in no stat name, so there is nothing to compare.
        if (c.stat != 0)
        {
            EXPECT_EQ(gBattleTextBuff1[2], c.stat);
            // The animation number is the stat moved up by 14, so stat 3 gives 17.
            EXPECT_EQ(gBattleScripting.animArg1, c.stat + 14);
        }
    }
}

TEST_F(BattleTurn, ItemsAreRefusedInLinkTowerAndCardReaderBattles)
{
    // The last type, 0, is the counter-check: in a plain wild battle the same reply opens the bag.
    for (u32 type : {(u32)BATTLE_TYPE_LINK, (u32)BATTLE_TYPE_BATTLE_TOWER, (u32)BATTLE_TYPE_CARDSCAN_TRAINER, 0u})
    {
        gBattleTypeFlags = type;
        memset(gBattleCommunication, 0, sizeof(gBattleCommunication));
        gBattleCommunication[0] = 1;   // waiting for the action reply
        // Battler 1 is already confirmed, so the pass below has just battler 0 to deal with.
        gBattleCommunication[1] = 4;
        gBattleBufferB[0][1] = B_ACTION_USE_ITEM;
        gBattleBufferA[0][0] = 0xEE;
        gBattleControllerExecFlags = 0;
        HandleTurnActionSelectionState();
        if (type != 0)
        {
            // Back to state 0, in which the action is asked for again. The marker byte shows that
            // no bag request went out.
            EXPECT_EQ(gBattleCommunication[0], 0) << type;   // no refusal script in the pack
            EXPECT_EQ(gBattleBufferA[0][0], 0xEE) << type;
        }
        else
        {
            // State 2 waits for the follow-up, here the item picked in the bag.
            EXPECT_EQ(gBattleCommunication[0], 2);
            EXPECT_EQ(gBattleBufferA[0][0], CONTROLLER_OPENBAG);
        }
    }
}

}   // namespace
