// Capture: the odds of each ball, the shake threshold, the throw command's
// outcomes, scripts and records, handing the caught creature over, the
// creature index flags and the nickname prompt.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "battle/battle_script_asm.h"
#include "battle/battle_script_commands.h"
#include "battle/battle_scripts.h"
#include "battle_rules_world.h"
#include "battle_scene/battle_controllers.h"
#include "constants/battle.h"
#include "constants/vars.h"
#include "critter/critter_info.h"
#include "critter/critterdex.h"
#include "gfx/bg.h"
#include "gfx/dma3_manager.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "vnt/io_reg.h"
#include "battle/battle_main.h"
#include "frontend/naming_screen.h"
#include "naming_keys.h"
#include "gfx/string_util.h"
#include "overworld/overworld.h"
#include "party/critter_storage.h"
#include "script/event_data.h"
#include "system/main.h"
#include "system/random.h"

using namespace battle_rules;
using battle_world::kSwift;

// Holds the one command under test, its filler and the end command. Each LoadCommand overwrites
// it, so addresses from At refer to the latest load.
PC_SCRIPT_STORAGE(gCaptureTestStore, 32);

namespace {

constexpr u8 kTarget = 1;
// The numbers run without a gap from 1 to 12, and the throw test relies on that: a ball's counter
// index is its item number minus 2. Item 13 is used as the first number past the balls.
constexpr u16 kItemMaster = 1, kItemUltra = 2, kItemGreat = 3, kItemPlain = 4, kItemSafari = 5, kItemNet = 6,
              kItemDive = 7, kItemNest = 8, kItemRepeat = 9, kItemTimer = 10, kItemLuxury = 11, kItemPremier = 12;
// It has to differ from offset 5, where the commands with a jump operand go on when they do not
// jump. The tests compare the address and run nothing from it.
constexpr u16 kJumpOffset = 20;

// Battler 0 throws and battler 1 is the creature to catch. A test loads one command, runs it with
// Step as often as it needs, and reads the script position, the chooser and the recorded
// controller commands.
class Capture : public RulesWorld
{
protected:
    void SetUp() override
    {
        RulesWorld::SetUp();
        gBattleCommandObserver = attack_world::Observe;
        attack_world::sSent.clear();
        memset(&gBattleResults, 0, sizeof(gBattleResults));
        gSpeciesInfo[kSwift].catchRate = 100;
        gBattleCritters[kTarget].species = kSwift;
        gBattleCritters[kTarget].level = 50;
        // The table is indexed by species minus 1. Mapping kSwift to its own number lets the tests
        // pass the species straight to the index flag functions.
        sSpeciesToNationalCritterdexNum[kSwift - 1] = kSwift;
        gBattleStruct->safariCatchFactor = 0;
        // Emptying all slots before filling slot 0 leaves room in the party, so a caught creature
        // goes to slot 1 unless a test calls FillParty.
        for (u8 slot = 0; slot < PARTY_SIZE; slot++)
            ZeroCritterData(&gPlayerParty[slot]);
        gPlayerParty[0] = battle_world::MakeCritter(kSwift, 10);
        // Away from any map: a group that holds none, so the map type reads as 0.
        constexpr u8 kGroupWithoutMaps = 7;
        gMapGroupSizes[kGroupWithoutMaps] = 0;
        gSaveBlock1Ptr->location = {};
        gSaveBlock1Ptr->location.mapGroup = kGroupWithoutMaps;
    }
    void FillParty()
    {
        for (u8 slot = 0; slot < PARTY_SIZE; slot++)
            gPlayerParty[slot] = battle_world::MakeCritter(kSwift, 10);
    }
    // Loads one command followed by a jump target kJumpOffset bytes in.
    void LoadCommand(const std::function<void(ScriptAsm *)> &command)
    {
        // The operand bytes are followed by 14 zero bytes and an end command, so there is defined
        // data behind the command wherever it stops.
        attack_world::Load(gCaptureTestStore, sizeof(gCaptureTestStore), [&](ScriptAsm *a) {
            command(a);
            BattleScriptAsmBytes(a, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
            BS_end(a);
        });
    }
    // The offset tells how far a command got: 0 means it is still waiting, 1 that a command
    // without operands is done, and 5 that one with an opcode byte and a four-byte address went on
    // without jumping.
    static PcAddr At(u32 offset)
    {
        return PcAddrOf(gCaptureTestStore) + offset;
    }
    void Step()
    {
        // The commands wait while a controller is busy, and no controller runs here to clear its
        // bit. A test of the waiting itself must call HandleAction_RunBattleScript directly.
        gBattleControllerExecFlags = 0;
        HandleAction_RunBattleScript();
    }
    // The outcome of the one ball-throw command sent, or -1.
    static int Outcome()
    {
        int outcome = -1, sent = 0;
        for (const attack_world::Sent &s : attack_world::sSent)
            if (s.command == CONTROLLER_BALLTHROWANIM)
            {
                EXPECT_EQ(s.battler, 0);
                outcome = s.bytes[1];
                sent++;
            }
        // More than one throw since the list was last cleared would make the result ambiguous, so
        // a test that throws twice clears sSent in between.
        EXPECT_LE(sent, 1);
        return outcome;
    }
};

// The rows fit rate * ball multiplier * (3 * maxHP - 2 * hp) / (3 * maxHP), with fractions dropped
// at each step. Ultra at full health gives 200 * 100 / 300 = 66; plain at 1 HP gives 100 * 298 /
// 300 = 99.
TEST_F(Capture, EachBallsOddsFollowRateHealthStatusAndItsOwnCondition)
{
    struct Row
    {
        const char *name;
        u16 item;
        u8 rate;
        u16 hp;
        // Status works on odds already cut to a whole number: 33 by half again is 49, where
        // multiplying before the division would give 50. Sleep and poison stack, 33 to 66 to 99.
        u32 status;
        // Matters for the nest ball, whose multiplier in tenths fits 40 minus the level but not
        // less than 10. Level 29 gives 11, so 110 / 3 = 36; level 30 gives 10 and level 35 is held
        // at 10, both 33.
        u8 level;
        // The timer ball's tenths fit turn + 10 with a cap of 40, so turn 40 gives 400 / 3 = 133.
        // The sum is kept in 8 bits: 250 + 10 becomes 4, and 40 / 3 = 13.
        u8 turn;
        u8 type1, type2;
        bool caught;
        // Takes the place of the species rate for the safari ball: factor 20 gives 127 with a rate
        // of 45 here and with a rate of 100 in the throw test.
        u8 safariFactor;
        u32 odds;
    };
    const Row rows[] = {
        {"ultra at full health", kItemUltra, 100, 100, 0, 50, 0, 9, 9, false, 0, 66},
        {"great", kItemGreat, 100, 100, 0, 50, 0, 9, 9, false, 0, 50},
        {"plain", kItemPlain, 100, 100, 0, 50, 0, 9, 9, false, 0, 33},
        {"plain at 1 HP", kItemPlain, 100, 1, 0, 50, 0, 9, 9, false, 0, 99},
        {"safari uses the factor", kItemSafari, 45, 100, 0, 50, 0, 9, 9, false, 20, 127},
        {"net on a water type", kItemNet, 100, 100, 0, 50, 0, 11, 9, false, 0, 100},
        {"net on a bug second type", kItemNet, 100, 100, 0, 50, 0, 9, 6, false, 0, 100},
        {"net on other types", kItemNet, 100, 100, 0, 50, 0, 9, 9, false, 0, 33},
        {"dive away from water", kItemDive, 100, 100, 0, 50, 0, 9, 9, false, 0, 33},
        {"nest at level 35", kItemNest, 100, 100, 0, 35, 0, 9, 9, false, 0, 33},
        {"nest at level 30", kItemNest, 100, 100, 0, 30, 0, 9, 9, false, 0, 33},
        {"nest at level 29", kItemNest, 100, 100, 0, 29, 0, 9, 9, false, 0, 36},
        {"nest at level 10", kItemNest, 100, 100, 0, 10, 0, 9, 9, false, 0, 100},
        {"repeat on a caught species", kItemRepeat, 100, 100, 0, 50, 0, 9, 9, true, 0, 100},
        {"repeat on a new species", kItemRepeat, 100, 100, 0, 50, 0, 9, 9, false, 0, 33},
        {"timer on turn 0", kItemTimer, 100, 100, 0, 50, 0, 9, 9, false, 0, 33},
        {"timer on turn 40 caps at 4", kItemTimer, 100, 100, 0, 50, 40, 9, 9, false, 0, 133},
        {"timer's turn wraps in 8 bits", kItemTimer, 100, 100, 0, 50, 250, 9, 9, false, 0, 13},
        {"luxury", kItemLuxury, 100, 100, 0, 50, 0, 9, 9, false, 0, 33},
        {"premier", kItemPremier, 100, 100, 0, 50, 0, 9, 9, false, 0, 33},
        {"an item past the balls", 13, 100, 100, 0, 50, 0, 9, 9, false, 0, 0},
        {"asleep doubles", kItemPlain, 100, 100, STATUS1_SLEEP, 50, 0, 9, 9, false, 0, 66},
        {"frozen doubles", kItemPlain, 100, 100, STATUS1_FREEZE, 50, 0, 9, 9, false, 0, 66},
        {"poisoned by half again", kItemPlain, 100, 100, STATUS1_POISON, 50, 0, 9, 9, false, 0, 49},
        {"burnt", kItemPlain, 100, 100, 0x10, 50, 0, 9, 9, false, 0, 49},
        {"paralysed", kItemPlain, 100, 100, 0x40, 50, 0, 9, 9, false, 0, 49},
        {"badly poisoned", kItemPlain, 100, 100, 0x80, 50, 0, 9, 9, false, 0, 49},
        {"asleep and poisoned", kItemPlain, 100, 100, 0x9, 50, 0, 9, 9, false, 0, 99},
        {"rate 3 at full health", kItemPlain, 3, 100, 0, 50, 0, 9, 9, false, 0, 1},
        {"rate 2 at full health", kItemPlain, 2, 100, 0, 50, 0, 9, 9, false, 0, 0},
    };
    for (const Row &r : rows)
    {
        SCOPED_TRACE(r.name);
        // The repeat ball's caught row comes just before its new-species row. Without a fresh
        // set-up the caught flag would carry over and give 100 where 33 is due.
        TearDown();
        SetUp();
        gSpeciesInfo[kSwift].catchRate = r.rate;
        BattleCritter &mon = gBattleCritters[kTarget];
        mon.hp = r.hp;
        mon.maxHP = 100;
        mon.status1 = r.status;
        mon.level = r.level;
        mon.type1 = r.type1;
        mon.type2 = r.type2;
        gBattleResults.battleTurnCounter = r.turn;
        gBattleStruct->safariCatchFactor = r.safariFactor;
        // The species is marked as seen in all rows, so the repeat ball's 33 on a new species
        // shows that having seen it is not enough.
        HandleSetCritterdexFlag(kSwift, FLAG_SET_SEEN, 0);
        if (r.caught)
            HandleSetCritterdexFlag(kSwift, FLAG_SET_CAUGHT, 0);
        EXPECT_EQ(CalculateBallCatchOdds(r.item, kTarget), r.odds);
    }
}

// The multiplier of three and a half makes the rate 350, and 350 * 100 / 300 = 116. In the other
// two rows the ball counts as a plain one, 33.
TEST_F(Capture, TheDiveBallTakesThreeAndAHalfTimesTheRateOnlyOnAnUnderwaterMap)
{
    struct Row
    {
        const char *name;
        // False leaves the group with a size of 0. The header still says type 5, so a result of 33
        // proves that the size is checked before the header is used.
        bool header;
        u8 mapType;
        u32 odds;
    };
    const Row rows[] = {
        {"underwater", true, 5, 116},
        {"a route", true, 3, 33},
        {"a map with no header", false, 5, 33},
    };
    constexpr u8 kGroup = 7;
    for (const Row &r : rows)
    {
        SCOPED_TRACE(r.name);
        TearDown();
        SetUp();
        memset(&gMapHeaders[0], 0, sizeof(gMapHeaders[0]));
        gMapHeaders[0].mapType = r.mapType;
        // The map is found in two steps, from the group to its list of header addresses and from
        // there to the header, so both levels have to be filled in.
        gMapGroupHeaders[0] = PcAddrOf(&gMapHeaders[0]);
        gMapGroups[kGroup] = PcAddrOf(&gMapGroupHeaders[0]);
        gMapGroupSizes[kGroup] = r.header ? 1 : 0;
        gSaveBlock1Ptr->location.mapGroup = kGroup;
        gSaveBlock1Ptr->location.mapNum = 0;
        BattleCritter &mon = gBattleCritters[kTarget];
        mon.hp = mon.maxHP = 100;
        mon.status1 = 0;
        EXPECT_EQ(CalculateBallCatchOdds(kItemDive, kTarget), r.odds);
        // The group tables are globals that this test pointed at its own header, so they are
        // emptied again before the next row or test looks up a map.
        gMapGroupSizes[kGroup] = 0;
        gMapGroups[kGroup] = 0;
    }
}

// The thresholds fit 1048560 / root(root(16711680 / odds)), truncated at each step. Odds 100 give
// 167116, then 408, then 20, and 1048560 / 20 = 52428. Odds 0 cannot be divided by and must give
// 0.
TEST_F(Capture, TheShakeThresholdTakesTwoIntegerRoots)
{
    struct Row
    {
        u32 odds;
        u32 threshold;
    };
    const Row rows[] = {{0, 0}, {1, 16643}, {33, 40329}, {100, 52428}, {254, 65535}};
    for (const Row &r : rows)
    {
        SCOPED_TRACE(r.odds);
        EXPECT_EQ(BallShakeThreshold(r.odds), r.threshold);
    }
}

TEST_F(Capture, TheThrowSendsItsOutcomeRunsItsScriptAndCountsTheBall)
{
    using Want = std::function<bool(u16)>;
    // A check passes when the draw is below the threshold. A plain ball on rate 100 at full health
    // has odds 33, and 40329 is the threshold for those, so this boundary holds just for the rows
    // with these values.
    const Want pass = [](u16 v) { return v < 40329; };
    const Want fail = [](u16 v) { return v >= 40329; };
    const Want safariFail = [](u16 v) { return v >= 55187; };   // odds 127
    struct Row
    {
        const char *name;
        u32 battleType;
        u16 item;
        u8 rate;
        u16 hp;
        std::vector<Want> draws;
        int outcome;
        const u8 *script;
        // A failed throw stores the number of shakes, 0 to 3. A successful one stores 1 here
        // because the party has room; a full party gives 0. The ghost, trainer, tutorial and demo
        // rows leave it alone.
        int chooser;   // -1: untouched
        // Whether the throw enters the battle's records. Safari balls and item 13 go through the
        // normal failure script but are not recorded.
        bool counted;
    };
    const Row rows[] = {
        {"ghost battle", BATTLE_TYPE_GHOST, kItemPlain, 100, 100, {}, BALL_GHOST_DODGE,
         BattleScript_GhostBallDodge, -1, false},
        {"trainer battle", BATTLE_TYPE_TRAINER, kItemPlain, 100, 100, {}, BALL_TRAINER_BLOCK,
         BattleScript_TrainerBallBlock, -1, false},
        {"tutorial battle", BATTLE_TYPE_OLD_MAN_TUTORIAL, kItemPlain, 100, 100, {}, BALL_3_SHAKES_SUCCESS,
         BattleScript_OldMan_Critterdude_CaughtMessage, -1, false},
        {"demo battle", BATTLE_TYPE_CRITTERDUDE, kItemPlain, 100, 100, {}, BALL_3_SHAKES_SUCCESS,
         BattleScript_OldMan_Critterdude_CaughtMessage, -1, false},
        {"master ball on rate 3 at full health", 0, kItemMaster, 3, 100, {}, BALL_3_SHAKES_SUCCESS,
         BattleScript_SuccessBallThrow, 1, true},
        {"odds 255 or more", 0, kItemUltra, 255, 1, {}, BALL_3_SHAKES_SUCCESS, BattleScript_SuccessBallThrow, 1,
         true},
        {"first check fails", 0, kItemPlain, 100, 100, {fail}, BALL_NO_SHAKES, BattleScript_ShakeBallThrow, 0,
         true},
        {"two shakes", 0, kItemPlain, 100, 100, {pass, pass, fail}, BALL_2_SHAKES, BattleScript_ShakeBallThrow, 2,
         true},
        {"three shakes", 0, kItemPlain, 100, 100, {pass, pass, pass, fail}, BALL_3_SHAKES_FAIL,
         BattleScript_ShakeBallThrow, 3, true},
        {"four checks pass", 0, kItemPlain, 100, 100, {pass, pass, pass, pass}, BALL_3_SHAKES_SUCCESS,
         BattleScript_SuccessBallThrow, 1, true},
        {"odds 0 fails with no draws", 0, kItemPlain, 2, 100, {}, BALL_NO_SHAKES, BattleScript_ShakeBallThrow, 0,
         true},
        {"an item past the balls fails and counts nothing", 0, 13, 100, 1, {}, BALL_NO_SHAKES,
         BattleScript_ShakeBallThrow, 0, false},
        {"safari ball counts nothing", 0, kItemSafari, 100, 100, {safariFail}, BALL_NO_SHAKES,
         BattleScript_ShakeBallThrow, 0, false},
    };
    for (const Row &r : rows)
    {
        SCOPED_TRACE(r.name);
        TearDown();
        SetUp();
        gBattleTypeFlags = r.battleType;
        gLastUsedItem = r.item;
        gSpeciesInfo[kSwift].catchRate = r.rate;
        gBattleCritters[kTarget].hp = r.hp;
        gBattleCritters[kTarget].maxHP = 100;
        gBattleStruct->safariCatchFactor = 20;   // odds 127
        // No row expects 0xEE as a real choice, so finding it afterwards means the command did not
        // write the chooser.
        gBattleCommunication[5] = 0xEE;
        gBattleCritters[kTarget].status1 = 0;
        u32 from = r.draws.empty() ? gRngValue : StateWhere(r.draws);
        gBattlerAttacker = 0;
        // Deliberately not the creature to catch: the command must replace it with battler 1,
        // opposite the attacker, before it uses the target.
        gBattlerTarget = 3;
        // Read before the throw, so that the rows without a real capture can show that the
        // creature's ball was left as it was.
        u16 ballBefore = (u16)GetCritterData3(&gEnemyParty[kTarget], CRITTER_FIELD_CRITTERBALL, nullptr);
        LoadCommand([](ScriptAsm *a) { BS_handleballthrow(a); });
        Step();
        EXPECT_EQ(DrawsSince(from), (int)r.draws.size());
        EXPECT_EQ(gBattlerTarget, kTarget);
        EXPECT_EQ(gActiveBattler, 0);
        EXPECT_EQ(Outcome(), r.outcome);
        EXPECT_EQ(gBattlescriptCurrInstr, L(r.script));
        EXPECT_EQ(gBattleCommunication[5], r.chooser < 0 ? 0xEE : r.chooser);
        // One counter per item from 2 to 12. An ultra ball counts at index 0 and a premier ball at
        // index 10, while the master ball has no counter and sets usedMasterBall instead.
        u8 counted[11] = {};
        if (r.counted && r.item >= kItemUltra)
            counted[r.item - 2] = 1;
        EXPECT_EQ(memcmp(gBattleResults.catchAttempts, counted, sizeof(counted)), 0);
        EXPECT_EQ(gBattleResults.usedMasterBall, r.counted && r.item == kItemMaster);
        u16 ball = (u16)GetCritterData3(&gEnemyParty[kTarget], CRITTER_FIELD_CRITTERBALL, nullptr);
        // The ball is written to the creature just on the normal success script. The tutorial and
        // demo throws also report success, yet run another script and must leave the field
        // unchanged.
        EXPECT_EQ(ball, r.script == BattleScript_SuccessBallThrow ? r.item : ballBefore);
    }
}

TEST_F(Capture, TheThrowWaitsForTheControllersAndItsCountersStopAt255)
{
    gLastUsedItem = kItemUltra;
    // One more increment of an 8-bit counter would wrap it to 0, so the count has to stay at 255
    // when this throw is recorded.
    gBattleResults.catchAttempts[0] = 255;
    gSpeciesInfo[kSwift].catchRate = 255;
    gBattleCritters[kTarget].hp = 1;
    gBattleCritters[kTarget].maxHP = 100;
    LoadCommand([](ScriptAsm *a) { BS_handleballthrow(a); });
    // Battler 2 has no part in the throw, yet its pending bit must hold the command back: the
    // position stays at 0 and nothing is sent. The same command then completes in Step, which
    // clears the bits.
    gBattleControllerExecFlags = 1u << 2;
    HandleAction_RunBattleScript();
    EXPECT_EQ(gBattlescriptCurrInstr, At(0));
    EXPECT_EQ(Outcome(), -1);
    Step();
    EXPECT_EQ(Outcome(), BALL_3_SHAKES_SUCCESS);
    EXPECT_EQ(gBattleResults.catchAttempts[0], 255);
    // A full party tells the success script so.
    FillParty();
    // The first throw is still in the list, and the second would otherwise be recorded behind it.
    attack_world::sSent.clear();
    LoadCommand([](ScriptAsm *a) { BS_handleballthrow(a); });
    Step();
    EXPECT_EQ(gBattleCommunication[5], 0);
}

// With a full party the chooser is the sum of two facts: 1 if the keeper has been met, plus 2 if
// the box-full message is due. With room in the party it is not written.
TEST_F(Capture, TheCaughtCreatureGoesToThePartyOrABoxWithTheMessageChooser)
{
    struct Row
    {
        const char *name;
        bool partyFull;
        bool fullMessage;   // the box-full message is due
        bool metKeeper;     // flag 0x834
        bool boxesFull;
        u16 boxVar;
        int chooser;        // -1: untouched
        u8 boxName1;        // first byte of gStringVar1 (EOS: empty)
    };
    const Row rows[] = {
        {"room in the party", false, false, false, false, 3, -1, 0xEE},
        // The creature lands in the current box (0), which the variable then names.
        {"to a box", true, false, false, false, 3, 0, 0xB0},
        {"to a box, the keeper met", true, false, true, false, 3, 1, 0xB0},
        {"to a box, which was full", true, true, false, false, 3, 2, 0xB0},
        {"to a box, which was full, the keeper met", true, true, true, false, 3, 3, 0xB0},
        {"every box full, a box number past the boxes", true, false, false, true, 14, 0, EOS},
    };
    for (const Row &r : rows)
    {
        SCOPED_TRACE(r.name);
        TearDown();
        SetUp();
        for (u8 box = 0; box < TOTAL_BOXES_COUNT; box++)
        {
            // The first byte identifies the box: 0xB0 for box 0, 0xB3 for box 3. The variable
            // starts at 3, so reading 0xB0 afterwards shows that it was updated to the box the
            // creature went to.
            u8 *name = GetBoxNamePtr(box);
            name[0] = (u8)(0xB0 + box);
            name[1] = EOS;
        }
        if (r.partyFull)
            FillParty();
        // Setting a species is enough to make a position count as taken. With no free position the
        // variable keeps 14, which names no box, so the name string must come out empty.
        for (u8 box = 0; r.boxesFull && box < TOTAL_BOXES_COUNT; box++)
            for (u8 pos = 0; pos < IN_BOX_COUNT; pos++)
                SetBoxCritterData(GetBoxedCritterPtr(box, pos), CRITTER_FIELD_SPECIES, &kSwift);
        VarSet(VAR_PC_BOX_TO_SEND_CRITTER, r.boxVar);
        // The message is due when the current box differs from the one it was last shown for.
        VarSet(0x4027, r.fullMessage ? 5 : 0);
        SetCurrentBox(0);
        if (r.metKeeper)
            FlagSet(0x834);
        // The marker byte must survive when the creature joins the party, which proves that no box
        // name was written in that case.
        memset(gStringVar1, 0xEE, 4);
        gBattleCommunication[5] = 0xEE;
        Critter caught = battle_world::MakeCritter(battle_world::kSlow, 7);
        const u8 nick[CRITTER_NAME_LENGTH] = {0xC1, 0xC2, EOS};
        SetCritterData(&caught, CRITTER_FIELD_NICKNAME, nick);
        // The record of the catch and the stored creature both come from this party entry, so its
        // nickname bytes 0xC1 and 0xC2 can be followed into the results and the message string.
        gEnemyParty[kTarget] = caught;
        gBattleCritters[kTarget].species = battle_world::kSlow;
        gBattlerAttacker = 0;
        LoadCommand([](ScriptAsm *a) { BS_givecaughtcritter(a); });
        Step();
        EXPECT_EQ(gBattlescriptCurrInstr, At(1));
        EXPECT_EQ(gBattleCommunication[5], r.chooser < 0 ? 0xEE : r.chooser);
        EXPECT_EQ(gStringVar1[0], r.boxName1);
        EXPECT_EQ(gBattleResults.caughtCritterSpecies, battle_world::kSlow);
        EXPECT_EQ(gBattleResults.caughtCritterNick[0], 0xC1);
        EXPECT_EQ(gBattleResults.caughtCritterNick[1], 0xC2);
        // A creature sent to a box is named in the message through gStringVar2. With room in the
        // party it is looked for in slot 1, since slot 0 is already taken by the set-up's
        // creature.
        if (r.partyFull)
            EXPECT_EQ(gStringVar2[0], 0xC1);
        else
            EXPECT_EQ(GetCritterData3(&gPlayerParty[1], CRITTER_FIELD_SPECIES, nullptr), battle_world::kSlow);
    }
}

// The second load runs in the same fixture on purpose. The flag set by the first run is what makes
// the second one jump, at offset 20 instead of going on at 5.
TEST_F(Capture, TheIndexFlagIsSetOnceAndACaughtSpeciesJumps)
{
    gEnemyParty[0] = battle_world::MakeCritter(kSwift, 5, 0x1234);
    HandleSetCritterdexFlag(kSwift, FLAG_SET_SEEN, 0);
    EXPECT_FALSE(GetSetCritterdexFlag(kSwift, FLAG_GET_CAUGHT));
    LoadCommand([](ScriptAsm *a) { BS_trysetcaughtcritterdexflags(a, PcAddrOf(gCaptureTestStore) + kJumpOffset); });
    Step();
    EXPECT_EQ(gBattlescriptCurrInstr, At(5));
    EXPECT_TRUE(GetSetCritterdexFlag(kSwift, FLAG_GET_CAUGHT));
    LoadCommand([](ScriptAsm *a) { BS_trysetcaughtcritterdexflags(a, PcAddrOf(gCaptureTestStore) + kJumpOffset); });
    Step();
    EXPECT_EQ(gBattlescriptCurrInstr, At(kJumpOffset));
}

// The command keeps its progress in gBattleCommunication[0]: 1 waits for a key, 2 waits for the
// fade before the naming screen, and 4 finishes without it. Where it ends depends on the party,
// not on the name: with room it jumps whether skipped or named, and when full it goes on at 5.
TEST_F(Capture, TheNicknamePromptSkipsOrOpensTheNamingScreenAndWritesTheNameBack)
{
    struct Row
    {
        const char *name;
        std::vector<u16> keys;   // one per frame after the box is drawn
        bool partyFull;
        bool named;
        u32 end;                 // offset of the position at the end
    };
    const Row rows[] = {
        {"Down then A skips the naming screen and jumps", {DPAD_DOWN, A_BUTTON}, false, false, kJumpOffset},
        {"Down, Up, B skips it too", {DPAD_DOWN, DPAD_UP, B_BUTTON}, false, false, kJumpOffset},
        {"skipped with a full party goes on", {B_BUTTON}, true, false, 5},
        {"yes opens the naming screen and writes the name", {A_BUTTON}, false, true, kJumpOffset},
    };
    for (const Row &r : rows)
    {
        SCOPED_TRACE(r.name);
        TearDown();
        SetUp();
        if (r.partyFull)
            FillParty();
        Critter caught = battle_world::MakeCritter(battle_world::kSlow, 7);
        gEnemyParty[kTarget] = caught;
        gBattlerAttacker = 0;
        orvane_test::NamingScreenWatch naming;
        LoadCommand([](ScriptAsm *a) { BS_trygivecaughtcritternick(a, PcAddrOf(gCaptureTestStore) + kJumpOffset); });
        // A value left by something else would make the command begin in the middle of the prompt,
        // so it has to be zeroed before the first Step.
        gBattleCommunication[0] = 0;
        Step();
        EXPECT_EQ(gBattleCommunication[0], 1);
        // The cursor starts on yes. Down moves it to no, where A declines; B declines wherever the
        // cursor is, as the row that goes down and up again shows.
        EXPECT_EQ(gBattleCommunication[1], 0);
        for (u16 key : r.keys)
        {
            gMain.newKeys = key;
            Step();
        }
        // Step does not clear the keys, so the last one pressed would be seen again by the later
        // steps.
        gMain.newKeys = 0;
        if (r.named)
        {
            EXPECT_EQ(gBattleCommunication[0], 2);
            // Nothing advances the palette here, so the fade is ended by hand. The naming screen
            // opens just after it is over.
            gPaletteFade.active = FALSE;
            Step();
            naming.Frame();
            EXPECT_EQ(naming.openings, 1u);
            EXPECT_EQ(naming.templateNum, NAMING_SCREEN_CAUGHT_CRITTER);
            EXPECT_EQ(naming.species, battle_world::kSlow);
            EXPECT_EQ(naming.destBuffer, gBattleStruct->caughtCritterNick);
            // The naming screen returns with a new name.
            const u8 newName[] = {0xC5, 0xC6, EOS};
            // This stands in for the player's typing: the screen's result is whatever is in the
            // buffer it was given, and the command later copies it into the enemy party's
            // creature.
            memcpy(gBattleStruct->caughtCritterNick, newName, sizeof(newName));
            // The command takes the name back once the battle's own callback is in place again, so
            // it has to be restored before the next Step.
            gMain.callback2 = BattleMainCB2;
            gPaletteFade.active = FALSE;
            Step();
            u8 nick[CRITTER_NAME_LENGTH + 1] = {};
            GetCritterData3(&gEnemyParty[kTarget], CRITTER_FIELD_NICKNAME, nick);
            EXPECT_EQ(nick[0], 0xC5);
            EXPECT_EQ(nick[1], 0xC6);
        }
        else
        {
            EXPECT_EQ(gBattleCommunication[0], 4);
            Step();
            naming.Frame();
            EXPECT_EQ(naming.openings, 0u);
        }
        EXPECT_EQ(gBattlescriptCurrInstr, At(r.end));
    }
}

// The command moves from one stage to the next as outside conditions come true: the fade ends, the
// index task finishes, the battle callback is back, the graphics are copied. The test withholds
// several of these first, to show that the stage number stays put until they are met.
TEST_F(Capture, TheIndexEntryFadesOutRegistersTheSpeciesThenRebuildsTheBattleScreenWithItsPicture)
{
    // A regional number past the regional index before the national index:
    // the entry sets the flags and shows no page, so the command's own steps
    // are what this runs.
    sSpeciesToNationalCritterdexNum[kSwift - 1] = VARDA_CRITTERDEX_COUNT + 1;
    gEnemyParty[0] = battle_world::MakeCritter(kSwift, 5, 0x1234);
    gMain.callback2 = BattleMainCB2;
    LoadCommand([](ScriptAsm *a) { BS_displaydexinfo(a); });
    gBattleCommunication[0] = 0;
    Step();
    EXPECT_EQ(gBattleCommunication[0], 1);
    EXPECT_TRUE(gPaletteFade.active);
    Step();
    EXPECT_EQ(gBattleCommunication[0], 1);   // waits for the fade to white
    gPaletteFade.active = FALSE;
    Step();
    ASSERT_EQ(gBattleCommunication[0], 2);
    EXPECT_TRUE(GetSetCritterdexFlag(VARDA_CRITTERDEX_COUNT + 1, FLAG_GET_CAUGHT));
    u8 dexTask = gBattleCommunication[1];
    // The task number is used as an array index on the next line, so a bad one has to end the test
    // here.
    ASSERT_LT(dexTask, NUM_TASKS);
    EXPECT_TRUE(gTasks[dexTask].isActive);
    Step();
    EXPECT_EQ(gBattleCommunication[0], 2);   // the index task still runs
    // Gives the index task the frame it needs to finish. The callback is then taken away, which
    // leaves that as the one condition still holding the command at stage 2.
    RunTasks();
    gMain.callback2 = nullptr;
    Step();
    EXPECT_EQ(gBattleCommunication[0], 2);   // another screen holds the main callback
    gMain.callback2 = BattleMainCB2;
    Step();
    EXPECT_EQ(gBattleCommunication[0], 3);
    EXPECT_EQ(gMain.vblankCallback, VBlankCB_Battle);
    Step();
    EXPECT_EQ(gBattleCommunication[0], 4);
    EXPECT_EQ(gBattle_BG3_X, 256);
    // Stage 4 waits for queued copies, so each pass processes the queue before stepping. The limit
    // of 8 keeps a stage that never ends from hanging the test; the assertion after the loop
    // reports it instead.
    for (int frame = 0; frame < 8 && gBattleCommunication[0] == 4; frame++)
    {
        ProcessDma3Requests();
        Step();
    }
    ASSERT_EQ(gBattleCommunication[0], 5);
    int pictures = 0;
    // The picture is recognised by its position, 120 across and 64 down. Exactly one match is
    // required, so a second sprite made by a repeated stage would fail too.
    for (const Sprite &sprite : gSprites)
        if (sprite.inUse && sprite.x == 120 && sprite.y == 64)
            pictures++;
    EXPECT_EQ(pictures, 1);
    EXPECT_TRUE(gPaletteFade.active);   // back from black
    Step();
    // Rebuilding the screen is not the end: the position must stay on the command until the fade
    // back in is over.
    EXPECT_EQ(gBattlescriptCurrInstr, At(0));
    gPaletteFade.active = FALSE;
    Step();
    EXPECT_EQ(gBattlescriptCurrInstr, At(1));
}

// --- A whole catch through the battle harness ---

Critter WithStrike(Critter critter)
{
    u32 move = battle_world::kMoveStrike, pp = 15;
    SetCritterData(&critter, CRITTER_FIELD_MOVE1, &move);
    SetCritterData(&critter, CRITTER_FIELD_PP1, &pp);
    return critter;
}

struct CatchRun
{
    int promptFrame = -1;   // the first frame the nickname prompt waits for an answer
    orvane_test::NamingScreenWatch naming;
};
// The observer lambda captures nothing, so its state lives at file level. It outlasts a run, and
// the test therefore replaces it before each of its two runs.
CatchRun sCatchRun;
PcAddr sNickCommand;

// Plays a whole battle frame by frame, with scripted choices and held keys, where the tests above
// run single commands. The short scripts assembled here use the commands under test in the order a
// catch needs.
class CaptureHarness : public ::testing::Test
{
protected:
    void SetUp() override
    {
        battle_world::Install();
        battle_world::InstallBattleScripts();
        // The throw and the caught creature's script as a pack would give them.
        battle_world::AssembleBattleScript(BattleScript_ThrowBall, "throw", [](ScriptAsm *a) {
            BS_handleballthrow(a);
            BS_end(a);
        });
        battle_world::AssembleBattleScript(BattleScript_SuccessBallThrow, "caught", [](ScriptAsm *a) {
            BS_printstring(a, 0x120);
            BS_waitmessage(a, 64);
            BS_trysetcaughtcritterdexflags(a, ScrLabel("nick"));
            // The label directly follows the command that jumps to it, so a species caught before
            // and a new one both go on to the nickname prompt. The label after the prompt joins
            // its two ways in the same manner.
            ScriptAsmLabel(a, "nick");
            BS_setbyte(a, ScrAddr(&gBattleCommunication[0]), 0);   // the prompt starts at its first step
            BS_trygivecaughtcritternick(a, ScrLabel("give"));
            ScriptAsmLabel(a, "give");
            BS_givecaughtcritter(a);
            BS_setbyte(a, ScrAddr(&gBattleOutcome), B_OUTCOME_CAUGHT);
            BS_finishturn(a);
        });
        // The address of the nickname command, found by adding the sizes of the commands before
        // it: printing 3, waiting 3, the index flag 5 and setting a byte 6, so offset 17. If the
        // script changes ahead of the prompt, this sum must follow, or the prompt is never
        // noticed.
        sNickCommand = PcAddrOf(BattleScript_SuccessBallThrow) + 3 + 3 + 5 + 6;
        sSpeciesToNationalCritterdexNum[battle_world::kSlow - 1] = battle_world::kSlow;
        setup.playerParty = {WithStrike(battle_world::MakeCritter(battle_world::kSwift, 10))};
        setup.enemyParty = {WithStrike(battle_world::MakeCritter(battle_world::kSlow, 7, 0x5678))};
        // A fixed seed makes both runs of the test go the same way up to the first key press, so a
        // frame number found in one is valid in the other.
        setup.seed = 0x1234;
        battle_world::Choice toBag;
        toBag.action = B_ACTION_USE_ITEM;
        battle_world::Choice ball;
        ball.item = kItemMaster;
        // The choices are taken in order: first the action that opens the bag, then the item
        // picked in it.
        setup.choices = {toBag, ball};
        setup.observer = [](int frame) {
            // Being on the command is not enough, since its first step still draws the box; the
            // value 1 means it is waiting for a key. The test for a negative frame keeps the first
            // match.
            if (sCatchRun.promptFrame < 0 && gBattlescriptCurrInstr == sNickCommand && gBattleCommunication[0] == 1)
                sCatchRun.promptFrame = frame;
            sCatchRun.naming.Frame();
        };
    }
    void TearDown() override
    {
        battle_world::ClearBattleScripts();
    }
    battle_world::BattleSetup setup;
};

TEST_F(CaptureHarness, AMasterBallCatchesTheWildCreatureIntoThePartyAndEndsTheBattle)
{
    // The first run finds the frame the nickname prompt appears; the second
    // answers it with B.
    sCatchRun = CatchRun{};
    gBattlescriptCurrInstr = 0;
    battle_world::Report first = battle_world::RunBattle(setup, 800);
    ASSERT_GE(sCatchRun.promptFrame, 0) << "the throw never reached the nickname prompt";
    EXPECT_FALSE(first.handedBack) << "the prompt waits for an answer";
    int prompt = sCatchRun.promptFrame;

    sCatchRun = CatchRun{};
    // The first run stopped with the script on the nickname command. Left there, that position
    // could match in the observer's earliest frames and record a wrong prompt frame.
    gBattlescriptCurrInstr = 0;
    // One entry per frame, all released except one. With the prompt at frame 300 there would be
    // 304 entries and B held at index 302, two frames after the prompt was seen, then let go at
    // 303.
    setup.heldKeys.assign(prompt + 4, 0);
    setup.heldKeys[prompt + 2] = B_BUTTON;
    battle_world::Report report = battle_world::RunBattle(setup, 1500);
    // The same frame as in the first run confirms that the key was timed against a battle that
    // unfolded identically.
    EXPECT_EQ(sCatchRun.promptFrame, prompt);
    EXPECT_TRUE(report.handedBack);
    EXPECT_EQ(report.outcome, B_OUTCOME_CAUGHT);
    EXPECT_EQ(sCatchRun.naming.openings, 0u);
    // The next checks read slot 1, so a party without a second creature ends the test here.
    ASSERT_EQ(CalculatePlayerPartyCount(), 2);
    EXPECT_EQ(GetCritterData3(&gPlayerParty[1], CRITTER_FIELD_SPECIES, nullptr), battle_world::kSlow);
    // The personality given to the wild creature in the set-up shows that this very creature was
    // handed over, not a new one of its species.
    EXPECT_EQ(GetCritterData3(&gPlayerParty[1], CRITTER_FIELD_PERSONALITY, nullptr), 0x5678u);
    EXPECT_EQ(GetCritterData3(&gPlayerParty[1], CRITTER_FIELD_CRITTERBALL, nullptr), kItemMaster);
    EXPECT_TRUE(GetSetCritterdexFlag(SpeciesToNationalCritterdexNum(battle_world::kSlow), FLAG_GET_CAUGHT));
    bool thrown = false;
    for (const battle_world::MarkedCommand &c : report.commands)
        thrown |= c.battler == 0 && c.command == CONTROLLER_BALLTHROWANIM;
    EXPECT_TRUE(thrown);
}

}   // namespace
