// The end of a turn: the field timers and weather, the per-battler damage,
// healing and counters as tables, the uproar's one-sleeper-a-call wake-up,
// the fainted creatures' experience and replacement steps, future attacks
// and the perish count, and the order recomputed from the moves chosen.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "attack_world.h"
#include "battle/battle.h"
#include "battle/battle_main.h"
#include "battle/battle_message.h"
#include "battle/battle_script_commands.h"
#include "battle/battle_scripts.h"
#include "battle/battle_util.h"
#include "battle_scene/battle_controllers.h"
#include "battle_world.h"
#include "constants/battle.h"
#include "critter_world.h"
#include "system/heap.h"

using attack_world::sSent;

namespace {

// A script one of the steps started, and what it was handed.
struct Started
{
    // Where the script position stood when the step handed over to the script runner.
    PcAddr script;
    // Whatever gBattleMoveDamage held at that moment: negative for healing, and an older value if
    // the step set none.
    s32 damage;
    // Byte 5 of gBattleCommunication, with which a step tells the script which of several messages
    // applies.
    u8 chooser;
    u8 attacker;
    u8 target;
};

// Calls the end-of-turn steps directly, without running the scripts they start. A step that starts
// a script swaps gBattleMainFunc; Run notices this, records the script and its inputs, and puts
// the function back so that the step can go on. What a script would do, such as taking the HP off,
// therefore doesn't happen in these tests.
class EndTurn : public ::testing::Test
{
protected:
    void SetUp() override
    {
        battle_world::Install();
        battle_world::InstallBattleScripts();
        InitHeap(gHeap, HEAP_SIZE);
        AllocateBattleResources();
        attack_world::InstallMoves();
        attack_world::ResetPipelineState();
        for (u8 b = 0; b < MAX_BATTLERS_COUNT; b++)
        {
            // With 160 the fractions come out whole: a sixteenth is 10, an eighth 20 and a quarter
            // 40. The 100 HP leave room both to lose and to heal that much.
            gBattleCritters[b].maxHP = 160;
            gBattleCritters[b].hp = 100;
            // Speeds of 100, 99, 98 and 97 leave no ties, so the turn order doesn't depend on
            // chance.
            gBattleCritters[b].speed = (u16)(100 - b);
            gChosenActionByBattler[b] = B_ACTION_USE_MOVE;
        }
        // The steps keep their progress in this struct, so zeroing it makes each one start from
        // its first effect.
        memset(gBattleStruct, 0, sizeof(*gBattleStruct));
        // Run compares against this function to see whether a step started a script, so it must be
        // in place before the first call.
        gBattleMainFunc = BattleTurnPassed;
    }
    void TearDown() override
    {
        gBattleCommandObserver = nullptr;
        battle_world::ClearBattleScripts();
        FreeBattleResources();
    }
    // Calls a step until it reports nothing left (at most max calls); each
    // script it starts is recorded and, as if it had run, the turn's main
    // function comes back.
    static std::vector<Started> Run(const std::function<u8()> &step, std::vector<u8> *results = nullptr,
                                    int max = 40)
    {
        std::vector<Started> started;
        // The limit ends a step that would never report being done. A test can also pass a small
        // one to stop in the middle of a pass.
        for (int i = 0; i < max; i++)
        {
            u8 result = step();
            if (results != nullptr)
                results->push_back(result);
            // Starting a script installs this runner as the main function, which is the sign that
            // the call just made started one.
            if (gBattleMainFunc == RunBattleScriptCommands_PopCallbacksStack)
            {
                // Copied at once, because the next call may overwrite these globals.
                started.push_back(Started{gBattlescriptCurrInstr, gBattleMoveDamage, gBattleCommunication[5],
                                          gBattlerAttacker, gBattlerTarget});
                // The script would have popped the saved main function when it ended. Since it
                // isn't run, the stack is emptied by hand, or entries would pile up with each
                // script.
                gBattleResources->battleCallbackStack->size = 0;
                gBattleMainFunc = BattleTurnPassed;
            }
            // Tested after the recording, so a script started by the last call still counts.
            if (result == 0)
                break;
        }
        return started;
    }
    static std::vector<Started> RunBattlers(std::vector<u8> *results = nullptr)
    {
        // DoBattlerEndTurnEffects is wrapped in a lambda so that its return value fits the u8 that
        // Run expects.
        return Run([] { return DoBattlerEndTurnEffects(); }, results);
    }
    static std::vector<Started> RunField()
    {
        return Run([] { return DoFieldEndTurnEffects(); });
    }
    static PcAddr At(const u8 *label)
    {
        return PcAddrOf(label);
    }
    static std::vector<u8> Buff1(u32 n)
    {
        return std::vector<u8>(gBattleTextBuff1, gBattleTextBuff1 + n);
    }
};

// --- Per-battler effects ---

TEST_F(EndTurn, EachBattlerEffectByCase)
{
    struct Case
    {
        const char *name;
        // Receives battler 0, the one under test. Other battlers and the side tables are reached
        // through the globals.
        std::function<void(BattleCritter &mon)> arrange;
        const u8 *script;   // null: none
        // Compared only when a script is expected.
        s32 damage;         // checked with a script
        std::function<void(BattleCritter &mon)> check;
    };
    auto none = [](BattleCritter &) {};
    const Case cases[] = {
        {"poison at max HP 7 takes 1",
         [](BattleCritter &m) {
             // An eighth of 7 is 0 in whole numbers, and the damage is raised to 1.
             m.maxHP = 7;
             m.hp = 7;
             m.status1 = STATUS1_POISON;
         },
         BattleScript_PoisonTurnDmg, 1, none},
        {"poison takes an eighth", [](BattleCritter &m) { m.status1 = STATUS1_POISON; }, BattleScript_PoisonTurnDmg,
         20, none},
        {"burn at max HP 7 takes 1",
         [](BattleCritter &m) {
             m.maxHP = 7;
             // Burn takes an eighth as well, so 7 again gives 0 and is raised to 1.
             m.status1 = STATUS1_BURN;
         },
         BattleScript_BurnTurnDmg, 1, none},
        {"leech seed at max HP 7 drains 1 to the seeder",
         [](BattleCritter &m) {
             m.maxHP = 7;
             // The low bits of the status hold the battler that planted the seed, here 1.
             gStatuses3[0] = STATUS3_LEECHSEED | 1;
         },
         BattleScript_LeechSeedTurnDrain, 1,
         [](BattleCritter &) {
             // The script gets the seeder as the first argument and the drained battler as the
             // second.
             EXPECT_EQ(gBattleScripting.animArg1, 1);
             EXPECT_EQ(gBattleScripting.animArg2, 0);
         }},
        {"leech seed of a fainted seeder drains nothing",
         [](BattleCritter &) {
             gStatuses3[0] = STATUS3_LEECHSEED | 1;
             // With nobody to receive the HP, the seeded battler isn't hurt either.
             gBattleCritters[1].hp = 0;
         },
         nullptr, 0, none},
        {"poison on a fainted creature does nothing",
         [](BattleCritter &m) {
             m.hp = 0;
             m.status1 = STATUS1_POISON;
         },
         nullptr, 0, none},
        {"ingrain heals a sixteenth",
         [](BattleCritter &) { gStatuses3[0] = STATUS3_ROOTED; }, BattleScript_IngrainTurnHeal, -10, none},
        {"ingrain heals at least 1",
         [](BattleCritter &m) {
             // A sixteenth of 10 is 0, so the heal is raised to 1 and stored as -1, negative
             // damage being healing.
             m.maxHP = 10;
             m.hp = 5;
             gStatuses3[0] = STATUS3_ROOTED;
         },
         BattleScript_IngrainTurnHeal, -1, none},
        {"ingrain at full HP heals nothing",
         [](BattleCritter &m) {
             // Nothing is left to restore, so the script isn't started at all.
             m.hp = m.maxHP;
             gStatuses3[0] = STATUS3_ROOTED;
         },
         nullptr, 0, none},
        {"ingrain on a fainted creature heals nothing",
         [](BattleCritter &m) {
             m.hp = 0;
             gStatuses3[0] = STATUS3_ROOTED;
         },
         nullptr, 0, none},
        {"a nightmare while asleep takes a quarter",
         [](BattleCritter &m) {
             // The low bits of status1 count the sleep turns left. With 2 the creature is asleep,
             // which a nightmare needs in order to hurt.
             m.status1 = 2;
             m.status2 = STATUS2_NIGHTMARE;
         },
         BattleScript_NightmareTurnDmg, 40, none},
        {"a nightmare while awake ends silently", [](BattleCritter &m) { m.status2 = STATUS2_NIGHTMARE; }, nullptr, 0,
         [](BattleCritter &m) { EXPECT_EQ(m.status2 & STATUS2_NIGHTMARE, 0u); }},
        {"a curse takes a quarter", [](BattleCritter &m) { m.status2 = STATUS2_CURSED; }, BattleScript_CurseTurnDmg,
         40, none},
        {"a wrap with turns left takes a sixteenth",
         [](BattleCritter &m) {
             // The wrap counter counts in steps of 0x2000. Two turns drop to one, and since one is
             // left the damage is 160 / 16 = 10.
             m.status2 = 2 * 0x2000;
             // The move number is kept as two bytes, low byte first, so this is move 0x0134. Two
             // different nonzero bytes show that neither is lost or swapped on the way to the
             // animation arguments and the text.
             gBattleStruct->wrappedMove[0] = 0x34;
             gBattleStruct->wrappedMove[1] = 0x01;
         },
         BattleScript_WrapTurnDmg, 10,
         [](BattleCritter &m) {
             EXPECT_EQ(m.status2 & STATUS2_WRAPPED, 0x2000u);
             EXPECT_EQ(gBattleScripting.animArg1, 0x34);
             EXPECT_EQ(gBattleScripting.animArg2, 0x01);
             EXPECT_EQ(Buff1(5), (std::vector<u8>{0xFD, B_BUFF_MOVE, 0x34, 0x01, 0xFF}));
         }},
        {"a wrap on its last turn ends without damage",
         [](BattleCritter &m) {
             // One turn left drops to none, which takes the path that ends the wrap.
             m.status2 = 0x2000;
             gBattleStruct->wrappedMove[0] = 7;
             // A marker value: finding 1234 again with the script shows that the ending path
             // leaves the damage alone.
             gBattleMoveDamage = 1234;
         },
         BattleScript_WrapEnds, 1234,
         [](BattleCritter &) { EXPECT_EQ(Buff1(5), (std::vector<u8>{0xFD, B_BUFF_MOVE, 7, 0, 0xFF})); }},
        {"a disable runs out with its message",
         [](BattleCritter &m) {
             // The move has to be among the battler's own for the disable to be kept. It is, so
             // the timer goes from 1 to 0 and the end is announced.
             m.moves[1] = 55;
             gDisableStructs[0].disabledMove = 55;
             gDisableStructs[0].disableTimer = 1;
         },
         BattleScript_DisabledNoMore, 0, [](BattleCritter &) { EXPECT_EQ(gDisableStructs[0].disabledMove, 0); }},
        {"a disable counts down",
         [](BattleCritter &m) {
             m.moves[1] = 55;
             gDisableStructs[0].disabledMove = 55;
             // Three drops to two, and the move stays disabled without a script.
             gDisableStructs[0].disableTimer = 3;
         },
         nullptr, 0,
         [](BattleCritter &) {
             EXPECT_EQ(gDisableStructs[0].disableTimer, 2);
             EXPECT_EQ(gDisableStructs[0].disabledMove, 55);
         }},
        {"a disabled move that is gone ends the disable silently",
         [](BattleCritter &) {
             // No slot is given move 55, so the timer of 3 is dropped along with the move instead
             // of counting down.
             gDisableStructs[0].disabledMove = 55;
             gDisableStructs[0].disableTimer = 3;
         },
         nullptr, 0,
         [](BattleCritter &) {
             EXPECT_EQ(gDisableStructs[0].disableTimer, 0);
             EXPECT_EQ(gDisableStructs[0].disabledMove, 0);
         }},
        {"an encore at PP 0 ends at once with its message",
         [](BattleCritter &m) {
             m.moves[2] = 66;
             // An encore can't go on without PP, so it ends although three turns are left on its
             // timer.
             m.pp[2] = 0;
             gDisableStructs[0].encoredMove = 66;
             gDisableStructs[0].encoredMovePos = 2;
             gDisableStructs[0].encoreTimer = 3;
         },
         BattleScript_EncoredNoMore, 0,
         [](BattleCritter &) {
             EXPECT_EQ(gDisableStructs[0].encoreTimer, 0);
             EXPECT_EQ(gDisableStructs[0].encoredMove, 0);
         }},
        {"an encore whose move is gone ends silently",
         [](BattleCritter &m) {
             // Slot 2 holds 67 while the encore is for 66, so the encore is dropped without a
             // message.
             m.moves[2] = 67;
             gDisableStructs[0].encoredMove = 66;
             gDisableStructs[0].encoredMovePos = 2;
             gDisableStructs[0].encoreTimer = 3;
         },
         nullptr, 0,
         [](BattleCritter &) {
             EXPECT_EQ(gDisableStructs[0].encoreTimer, 0);
             EXPECT_EQ(gDisableStructs[0].encoredMove, 0);
         }},
        {"lock-on, charge and taunt count down",
         [](BattleCritter &) {
             // The lock-on count moves in steps of 8, so 0x10 is two turns and becomes 0x8.
             gStatuses3[0] = 0x10 | STATUS3_CHARGED_UP;
             gDisableStructs[0].chargeTimer = 1;
             gDisableStructs[0].tauntTimer = 2;
         },
         nullptr, 0,
         [](BattleCritter &) {
             // The comparison covers the whole word: the lock-on has one turn left, and the
             // charged-up bit went when its timer reached 0.
             EXPECT_EQ(gStatuses3[0], 0x8u);
             EXPECT_EQ(gDisableStructs[0].chargeTimer, 0);
             EXPECT_EQ(gDisableStructs[0].tauntTimer, 1);
         }},
        {"a yawn on its first turn only counts", [](BattleCritter &) { gStatuses3[0] = 0x1000; }, nullptr, 0,
         [](BattleCritter &m) {
             // The yawn counter moves in steps of 0x800: 0x1000 becomes 0x800, and sleep comes
             // only when it reaches 0.
             EXPECT_EQ(gStatuses3[0], 0x800u);
             EXPECT_EQ(m.status1, 0u);
         }},
        {"a yawn runs out into sleep", [](BattleCritter &) { gStatuses3[0] = 0x800; }, BattleScript_YawnMakesAsleep, 0,
         [](BattleCritter &m) {
             // The length of the sleep is random, so the test checks the range of 2 to 5 turns and
             // not one value.
             EXPECT_GE(m.status1 & STATUS1_SLEEP, 2u);
             EXPECT_LE(m.status1 & STATUS1_SLEEP, 5u);
             EXPECT_EQ(gEffectBattler, 0);
             // Guards the back() call below, which is undefined on an empty vector.
             ASSERT_FALSE(sSent.empty());
             EXPECT_EQ(sSent.back().bytes[1], REQUEST_STATUS_BATTLE);
         }},
        {"a yawn on a paralysed creature is used up",
         [](BattleCritter &m) {
             // The counter still runs out, but a creature that already has a status can't be put
             // to sleep as well.
             gStatuses3[0] = 0x800;
             m.status1 = STATUS1_PARALYSIS;
         },
         nullptr, 0,
         [](BattleCritter &m) {
             EXPECT_EQ(m.status1, (u32)STATUS1_PARALYSIS);
             EXPECT_EQ(gStatuses3[0], 0u);
         }},
        {"a yawn on ability 72 is used up",
         [](BattleCritter &m) {
             gStatuses3[0] = 0x800;
             // Abilities 72 here and 15 in the next case keep the creature awake; the yawn is
             // spent all the same.
             m.ability = 72;
         },
         nullptr, 0, [](BattleCritter &m) { EXPECT_EQ(m.status1, 0u); }},
        {"a yawn on ability 15 is used up",
         [](BattleCritter &m) {
             gStatuses3[0] = 0x800;
             m.ability = 15;
         },
         nullptr, 0, [](BattleCritter &m) { EXPECT_EQ(m.status1, 0u); }},
        {"a yawn during an uproar is used up",
         [](BattleCritter &m) {
             gStatuses3[0] = 0x800;
             // Two uproar turns on the battler itself keep it from falling asleep. The script
             // expected here is the uproar's own message, not the yawn's.
             m.status2 = 2 * 0x10;
         },
         BattleScript_PrintUproarOverTurns, 0,
         [](BattleCritter &m) {
             EXPECT_EQ(m.status1, 0u);
             EXPECT_EQ(gStatuses3[0] & STATUS3_YAWN, 0u);
         }},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        // The effects share globals, so each case starts from a fresh state and a leftover status
        // can't add a second script.
        SetUp();
        c.arrange(gBattleCritters[0]);
        std::vector<Started> started = RunBattlers();
        if (c.script == nullptr)
        {
            EXPECT_TRUE(started.empty());
        }
        else
        {
            // Exactly one script is expected. This also stops before started[0] is read when there
            // is none.
            ASSERT_EQ(started.size(), 1u);
            EXPECT_EQ(started[0].script, At(c.script));
            EXPECT_EQ(started[0].damage, c.damage);
            EXPECT_EQ(started[0].attacker, 0);
        }
        // Run after the whole pass, so it sees the state left by the later effects too.
        c.check(gBattleCritters[0]);
        // The pass leaves its hit-marker bits cleared.
        EXPECT_EQ(gHitMarker & (HITMARKER_IGNORE_BIDE | HITMARKER_NO_GRUDGE), 0u);
        TearDown();
    }
}

TEST_F(EndTurn, BadPoisonGrowsBySixteenthsUpToFifteen)
{
    gBattleCritters[0].status1 = STATUS1_TOXIC_POISON;
    // Two turns more than the cap: turn 1 deals 1 * 10, turn 15 deals 15 * 10 = 150, and turns 16
    // and 17 stay at 150.
    for (int turn = 1; turn <= 17; turn++)
    {
        SCOPED_TRACE(turn);
        // A finished pass leaves its trackers at the end. Setting them back makes the next
        // RunBattlers a new turn while the poison counter in status1 is kept.
        gBattleStruct->turnEffectsTracker = 0;
        gBattleStruct->turnEffectsBattlerId = 0;
        std::vector<Started> started = RunBattlers();
        ASSERT_EQ(started.size(), 1u);
        EXPECT_EQ(started[0].script, At(BattleScript_PoisonTurnDmg));
        // The script that takes the damage isn't run, so the battler stays at 100 HP and lasts
        // through all 17 turns.
        EXPECT_EQ(started[0].damage, 10 * std::min(turn, 15));
    }
    // A sixteenth below 1 counts as 1.
    gBattleCritters[0].maxHP = 7;
    // The poison counter counts in steps of 0x100, so it stands at one and goes up to two this
    // turn. The rounding comes before the multiplication: 7 / 16 = 0 is raised to 1, then 1 * 2 =
    // 2.
    gBattleCritters[0].status1 = STATUS1_TOXIC_POISON | 0x100;
    gBattleStruct->turnEffectsTracker = 0;
    gBattleStruct->turnEffectsBattlerId = 0;
    std::vector<Started> started = RunBattlers();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].damage, 2);
}

TEST_F(EndTurn, AnUproarWakesOneSleeperACallBeforeItsOwnCounterMoves)
{
    // All four slots are searched for sleepers, the one beside the uproar as well as the opposing
    // two.
    gBattlersCount = 4;
    gBattleCritters[0].status2 = 2 * 0x10;   // two uproar turns
    gBattleCritters[1].status1 = 3;
    gBattleCritters[2].status1 = 2;
    // Battler 2 keeps its two sleep turns because of ability 43, so the search passes over it from
    // battler 1 to battler 3.
    gBattleCritters[2].ability = 43;   // not woken
    gBattleCritters[3].status1 = 1;
    // Waking must end the nightmare too, since that needs a sleeping creature.
    gBattleCritters[3].status2 = STATUS2_NIGHTMARE;
    gAbsentBattlerFlags = 1 << 3;   // absent slots are woken too
    std::vector<u8> results;
    // Three calls are just enough for the two wake-ups and the uproar's own turn; the limit keeps
    // the later effects out of the record.
    std::vector<Started> started = Run([] { return DoBattlerEndTurnEffects(); }, &results, 3);
    ASSERT_EQ(started.size(), 3u);
    // A 2 means the same effect has to be called again, because another sleeper may be left. The 1
    // says that the uproar is done and the pass moves on.
    EXPECT_EQ(results, (std::vector<u8>{2, 2, 1}));
    EXPECT_EQ(started[0].script, At(BattleScript_CritterWokeUpInUproar));
    EXPECT_EQ(started[0].attacker, 1);
    EXPECT_EQ(started[0].chooser, 1);
    EXPECT_EQ(started[1].script, At(BattleScript_CritterWokeUpInUproar));
    EXPECT_EQ(started[1].attacker, 3);
    EXPECT_EQ(started[2].script, At(BattleScript_PrintUproarOverTurns));
    EXPECT_EQ(started[2].attacker, 0);
    // The uproar message uses chooser 0 while it goes on and 1 when it ends, as the next test
    // shows.
    EXPECT_EQ(started[2].chooser, 0);
    EXPECT_EQ(gBattleCritters[1].status1, 0u);
    EXPECT_EQ(gBattleCritters[3].status1, 0u);
    EXPECT_EQ(gBattleCritters[3].status2 & STATUS2_NIGHTMARE, 0u);
    EXPECT_EQ(gBattleCritters[2].status1, 2u);
    // From 0x20 to 0x10, one turn less. The two calls that woke a sleeper didn't touch the
    // counter.
    EXPECT_EQ(gBattleCritters[0].status2 & STATUS2_UPROAR, 0x10u);
    // The battler stays tied to its move as long as uproar turns are left.
    EXPECT_NE(gBattleCritters[0].status2 & STATUS2_MULTIPLETURNS, 0u);
    // Each woken creature's status went to its controller.
    std::vector<u8> statusTo;
    for (const attack_world::Sent &s : sSent)
        if (s.command == CONTROLLER_SETCRITTERDATA && s.bytes[1] == REQUEST_STATUS_BATTLE)
            statusTo.push_back(s.battler);
    // Battler 2 is missing because its status never changed.
    EXPECT_EQ(statusTo, (std::vector<u8>{1, 3}));
}

TEST_F(EndTurn, TheLastUproarTurnEndsIt)
{
    // One step of 0x10 is the last turn, so the counter reaches 0 and the lock on the move is
    // released with it.
    gBattleCritters[0].status2 = 0x10 | STATUS2_MULTIPLETURNS;
    std::vector<Started> started = RunBattlers();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].script, At(BattleScript_PrintUproarOverTurns));
    EXPECT_EQ(started[0].chooser, 1);
    EXPECT_EQ(gBattleCritters[0].status2 & (STATUS2_UPROAR | STATUS2_MULTIPLETURNS), 0u);
}

TEST_F(EndTurn, AnEndingRampageConfusesAndLeavesTheScriptStackAsItWas)
{
    // The confusion effect's flag and script, as the game data has them.
    static u8 *const sConfusionScript = BattleScript_ApplySecondaryEffect;
    // The script returns at once. The test needs only a valid address for the confusion effect to
    // go to.
    battle_world::AssembleBattleScript(sConfusionScript, "Confusion", [](ScriptAsm *a) { BS_return(a); });
    // Cleared first, so that confusion is the one effect with a status flag here.
    memset(sStatusFlagsForMoveEffects, 0, sizeof(sStatusFlagsForMoveEffects));
    sStatusFlagsForMoveEffects[MOVE_EFFECT_CONFUSION] = STATUS2_CONFUSION;
    // Each entry gets a valid address, whichever one the effect looks up.
    for (u8 id = 0; id < MOVE_EFFECT_SCRIPTS_COUNT; id++)
        sMoveEffectBS_Ptrs[id] = PcAddrOf(sConfusionScript);
    for (bool confused : {false, true})
    {
        SCOPED_TRACE(confused ? "already confused" : "not confused");
        SetUp();
        // 0x400 is one rampage turn left, so the rampage ends in this pass. The low bits of
        // status2 count confusion turns; a 1 there makes the creature confused beforehand.
        gBattleCritters[0].status2 = 0x400 | STATUS2_MULTIPLETURNS | (confused ? 1u : 0u);
        // One entry is already waiting on the script stack. Applying the confusion uses the same
        // stack and must give back what it pushed, or a script further out would return to the
        // wrong place.
        gBattleResources->battleScriptsStack->size = 1;
        gBattleResources->battleScriptsStack->ptr[0] = 0x4321;
        // A recognisable script position, kept so that the already confused case can show that it
        // was put back.
        PcAddr position = gBattlescriptCurrInstr = 0x1234;
        std::vector<u8> results;
        std::vector<Started> started = RunBattlers(&results);
        // The rampage and its lock on the move end in both cases, whether or not the confusion is
        // new.
        EXPECT_EQ(gBattleCritters[0].status2 & (STATUS2_LOCK_CONFUSE | STATUS2_MULTIPLETURNS), 0u);
        EXPECT_NE(gBattleCritters[0].status2 & STATUS2_CONFUSION, 0u);
        EXPECT_EQ(gBattleResources->battleScriptsStack->size, 1);
        if (confused)
        {
            // The state still reports an effect, with no script.
            EXPECT_TRUE(started.empty());
            // 1 for the rampage's end and 0 for the end of the pass.
            EXPECT_EQ(results, (std::vector<u8>{1, 0}));
            EXPECT_EQ(gBattlescriptCurrInstr, position);
        }
        else
        {
            ASSERT_EQ(started.size(), 1u);
            EXPECT_EQ(started[0].script, At(BattleScript_ThrashConfuses));
        }
        TearDown();
    }
}

TEST_F(EndTurn, AbsentBattlersAreSkippedAndTheOrderIsTheTurnOrder)
{
    gBattlersCount = 4;
    // Each battler is given something to report, so the recorded attackers show the order of the
    // pass directly.
    for (u8 b = 0; b < 4; b++)
        gBattleCritters[b].status1 = STATUS1_BURN;
    // An order unlike the battler numbers and unlike the speeds, so neither could pass for it.
    gBattlerByTurnOrder[0] = 3;
    gBattlerByTurnOrder[1] = 1;
    gBattlerByTurnOrder[2] = 2;
    gBattlerByTurnOrder[3] = 0;
    // Battler 2 is third in the order and burned too, but it is absent, so 3, 1, 2, 0 becomes 3,
    // 1, 0.
    gAbsentBattlerFlags = 1 << 2;
    std::vector<Started> started = RunBattlers();
    std::vector<u8> burned;
    for (const Started &s : started)
        burned.push_back(s.attacker);
    EXPECT_EQ(burned, (std::vector<u8>{3, 1, 0}));
}

// --- Field effects ---

TEST_F(EndTurn, FieldTimersAndWeatherByCase)
{
    struct Case
    {
        const char *name;
        std::function<void()> arrange;
        // One entry for each script expected, in the order they start; choosers runs parallel to
        // it. Both are empty when the case should start nothing.
        std::vector<const u8 *> scripts;
        std::vector<u8> choosers;
        std::function<void()> check;
    };
    const Case cases[] = {
        {"reflect runs out on side 1 with the side as chooser",
         [] {
             gSideStatuses[1] = SIDE_STATUS_REFLECT;
             // A 1 drops to 0 on this call, which clears the side's bit and starts the message.
             gSideTimers[1].reflectTimer = 1;
             gSideTimers[1].reflectBattlerId = 1;
         },
         {BattleScript_SideStatusWoreOff}, {1},
         [] {
             EXPECT_EQ(gSideStatuses[1], 0);
             // The text names the move that wore off by its number, 115, low byte first.
             EXPECT_EQ(Buff1(5), (std::vector<u8>{0xFD, B_BUFF_MOVE, 115, 0, 0xFF}));
         }},
        {"reflect and light screen run out on both sides, one call each",
         [] {
             // Each call reports one side, and one effect is finished on both sides before the
             // next begins, hence the choosers 0, 1, 0, 1.
             gSideStatuses[0] = gSideStatuses[1] = SIDE_STATUS_REFLECT | SIDE_STATUS_LIGHTSCREEN;
             gSideTimers[0].reflectTimer = gSideTimers[1].reflectTimer = 1;
             gSideTimers[0].lightscreenTimer = gSideTimers[1].lightscreenTimer = 1;
         },
         {BattleScript_SideStatusWoreOff, BattleScript_SideStatusWoreOff, BattleScript_SideStatusWoreOff,
          BattleScript_SideStatusWoreOff},
         {0, 1, 0, 1}, [] { EXPECT_EQ(gSideStatuses[0] | gSideStatuses[1], 0); }},
        {"a timer still running",
         [] {
             gSideStatuses[0] = SIDE_STATUS_REFLECT;
             // Three drops to two: the timer moves, but no script is started until it reaches 0.
             gSideTimers[0].reflectTimer = 3;
         },
         {}, {}, [] { EXPECT_EQ(gSideTimers[0].reflectTimer, 2); }},
        {"mist counts down without its bit",
         [] { gSideTimers[0].mistTimer = 1; }, {BattleScript_SideStatusWoreOff}, {0},
         [] { EXPECT_EQ(Buff1(5), (std::vector<u8>{0xFD, B_BUFF_MOVE, 54, 0, 0xFF})); }},
        {"safeguard runs out",
         [] {
             gSideStatuses[0] = SIDE_STATUS_SAFEGUARD;
             gSideTimers[0].safeguardTimer = 1;
         },
         {BattleScript_SafeguardEnds}, {0}, [] {}},
        {"a wish comes true", [] { gWishFutureKnock.wishCounter[1] = 1; }, {BattleScript_WishComesTrue}, {0},
         [] { EXPECT_EQ(gWishFutureKnock.wishCounter[1], 0); }},
        {"a wish for a fainted creature",
         [] {
             // The counter is indexed by the battler who gets the wish. It is used up even though
             // the creature is no longer there to be healed.
             gWishFutureKnock.wishCounter[1] = 1;
             gBattleCritters[1].hp = 0;
         },
         {}, {}, [] { EXPECT_EQ(gWishFutureKnock.wishCounter[1], 0); }},
        {"timed rain ends",
         [] {
             // The rain message uses chooser 2 for rain that stops, 1 for a downpour that goes on
             // and 0 for rain that goes on.
             gBattleWeather = 0x1;
             gWishFutureKnock.weatherDuration = 1;
         },
         {BattleScript_RainContinuesOrEnds}, {2}, [] { EXPECT_EQ(gBattleWeather, 0); }},
        {"a downpour goes on",
         [] {
             gBattleWeather = 0x2;
             // Three drops to two, so the downpour is still there next turn.
             gWishFutureKnock.weatherDuration = 3;
         },
         {BattleScript_RainContinuesOrEnds}, {1}, [] { EXPECT_EQ(gWishFutureKnock.weatherDuration, 2); }},
        {"permanent rain never counts down",
         [] {
             gBattleWeather = 0x4;
             // A duration of 1 would end timed rain now. The permanent bit leaves both the weather
             // and the counter as they are.
             gWishFutureKnock.weatherDuration = 1;
         },
         {BattleScript_RainContinuesOrEnds}, {0},
         [] {
             EXPECT_EQ(gBattleWeather, 0x4);
             EXPECT_EQ(gWishFutureKnock.weatherDuration, 1);
         }},
        {"a permanent sandstorm goes on",
         [] {
             // The permanent bit keeps the storm going despite the duration of 1. Chooser 0 stands
             // for a sandstorm and 1 for hail, and each has its own animation number, 12 and 13.
             gBattleWeather = 0x10;
             gWishFutureKnock.weatherDuration = 1;
         },
         {BattleScript_DamagingWeatherContinues}, {0}, [] { EXPECT_EQ(gBattleScripting.animArg1, 12); }},
        {"timed sun fades",
         [] {
             gBattleWeather = 0x20;
             // One turn left drops to none, so the message is the fading one and the weather is
             // cleared.
             gWishFutureKnock.weatherDuration = 1;
         },
         {BattleScript_SunlightFaded}, {0}, [] { EXPECT_EQ(gBattleWeather, 0); }},
        {"hail goes on",
         [] {
             gBattleWeather = 0x80;
             // Two drops to one, so the hail is announced once more before it ends.
             gWishFutureKnock.weatherDuration = 2;
         },
         {BattleScript_DamagingWeatherContinues}, {1}, [] { EXPECT_EQ(gBattleScripting.animArg1, 13); }},
        {"hail always counts down and ends",
         [] {
             gBattleWeather = 0x80;
             gWishFutureKnock.weatherDuration = 1;
         },
         {BattleScript_SandStormHailEnds}, {1}, [] { EXPECT_EQ(gBattleWeather, 0); }},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        c.arrange();
        std::vector<Started> started = RunField();
        // The sizes must agree before the loop, which uses one index for started, scripts and
        // choosers.
        ASSERT_EQ(started.size(), c.scripts.size());
        for (size_t i = 0; i < started.size(); i++)
        {
            EXPECT_EQ(started[i].script, At(c.scripts[i])) << i;
            EXPECT_EQ(started[i].chooser, c.choosers[i]) << i;
            // The wish is for its battler; the others name the first present one.
            EXPECT_EQ(started[i].target, c.scripts[i] == BattleScript_WishComesTrue ? 1 : 0) << i;
        }
        c.check();
        // Once done, later calls are done at once.
        EXPECT_EQ(DoFieldEndTurnEffects(), FALSE);
        TearDown();
    }
}

TEST_F(EndTurn, TheOrderIsRecomputedWithTheChosenMovesPriority)
{
    // Battler 0 is faster, battler 1 chose the priority move.
    gBattleCritters[1].moves[0] = battle_world::kMoveQuick;
    // SetUp gave the battlers speeds of 100 and 99, so battler 1 can come first only through this
    // priority of 1.
    gBattleMoves[battle_world::kMoveQuick].priority = 1;
    // The order looks the move up through the chosen slot, so slot 0 of battler 1 has to hold the
    // quick move.
    gBattleStruct->chosenMovePositions[1] = 0;
    gBattleCritters[0].moves[0] = attack_world::kMoveNormal;
    EXPECT_EQ(DoFieldEndTurnEffects(), FALSE);
    EXPECT_EQ(gBattlerByTurnOrder[0], 1);
    EXPECT_EQ(gBattlerByTurnOrder[1], 0);
    // Without the move, speed orders them.
    gBattleStruct->turnCountersTracker = 0;
    // The quick move is still in the slot, but its priority doesn't count for a battler that
    // switches, and 100 beats 99 again.
    gChosenActionByBattler[1] = B_ACTION_SWITCH;
    EXPECT_EQ(DoFieldEndTurnEffects(), FALSE);
    EXPECT_EQ(gBattlerByTurnOrder[0], 0);
    EXPECT_EQ(gBattlerByTurnOrder[1], 1);
}

// --- Future attacks and the perish count ---

TEST_F(EndTurn, FutureAttacksAndThePerishCount)
{
    struct Case
    {
        const char *name;
        std::function<void()> arrange;
        std::vector<const u8 *> scripts;
        // Takes the recorded scripts, so a case can check what they were handed as well as the
        // globals.
        std::function<void(const std::vector<Started> &)> check;
    };
    const Case cases[] = {
        {"a future attack lands",
         [] {
             // The tables are indexed by the target. The attacker is stored apart and has to come
             // back as gBattlerAttacker when the counter goes from 1 to 0.
             gWishFutureKnock.futureSightCounter[1] = 1;
             gWishFutureKnock.futureSightAttacker[1] = 0;
             gWishFutureKnock.futureSightDmg[1] = 33;
             // Move 248 selects chooser 0; the next case has another move and gets 1.
             gWishFutureKnock.futureSightMove[1] = 248;
         },
         {BattleScript_CritterTookFutureAttack},
         [](const std::vector<Started> &s) {
             EXPECT_EQ(s[0].damage, 33);
             EXPECT_EQ(s[0].target, 1);
             EXPECT_EQ(s[0].attacker, 0);
             EXPECT_EQ(s[0].chooser, 0);
             // The marker 0xFFFF is left in the target's damage slot.
             EXPECT_EQ(gSpecialStatuses[1].dmg, 0xFFFF);
         }},
        {"another future move picks chooser 1",
         [] {
             gWishFutureKnock.futureSightCounter[0] = 1;
             gWishFutureKnock.futureSightAttacker[0] = 1;
             gWishFutureKnock.futureSightMove[0] = 94;
         },
         {BattleScript_CritterTookFutureAttack}, [](const std::vector<Started> &s) { EXPECT_EQ(s[0].chooser, 1); }},
        {"a future attack on a fainted target is dropped",
         [] {
             gWishFutureKnock.futureSightCounter[1] = 1;
             // The counter still runs down to 0, so the attack can't hit a creature sent in later.
             gBattleCritters[1].hp = 0;
         },
         {}, [](const std::vector<Started> &) { EXPECT_EQ(gWishFutureKnock.futureSightCounter[1], 0); }},
        {"a perish count goes down",
         [] {
             gStatuses3[0] = STATUS3_PERISH_SONG;
             // The text shows the count before it goes down: the buffer holds 2 while the timer is
             // already at 1.
             gDisableStructs[0].perishSongTimer = 2;
         },
         {BattleScript_PerishSongCountGoesDown},
         [](const std::vector<Started> &) {
             EXPECT_EQ(gDisableStructs[0].perishSongTimer, 1);
             EXPECT_EQ(Buff1(6), (std::vector<u8>{0xFD, B_BUFF_NUMBER, 1, 1, 2, 0xFF}));
         }},
        {"a perish count of 0 takes exactly the HP left",
         [] {
             gStatuses3[1] = STATUS3_PERISH_SONG;
             // The timer is 0 after the reset, so the count is over. The damage is the current HP,
             // 37, and not a share of the maximum, so the creature faints exactly.
             gBattleCritters[1].hp = 37;
         },
         {BattleScript_PerishSongTakesLife},
         [](const std::vector<Started> &s) {
             EXPECT_EQ(s[0].damage, 37);
             EXPECT_EQ(gStatuses3[1] & STATUS3_PERISH_SONG, 0u);
         }},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        c.arrange();
        std::vector<Started> started = Run([] { return HandleWishPerishSongOnTurnEnd(); });
        // Stops the case here if the count is wrong, because several checks read s[0] without
        // testing for it.
        ASSERT_EQ(started.size(), c.scripts.size());
        for (size_t i = 0; i < started.size(); i++)
            EXPECT_EQ(started[i].script, At(c.scripts[i])) << i;
        c.check(started);
        EXPECT_EQ(gHitMarker & (HITMARKER_IGNORE_BIDE | HITMARKER_NO_GRUDGE), 0u);
        TearDown();
    }
}

// --- Fainted creatures ---

TEST_F(EndTurn, AFaintedCreatureGivesExperienceThenAReplacementIsAsked)
{
    gBattleCritters[1].hp = 0;
    // Party slot 2 differs from battler number 1, so the test can tell which of the two the
    // experience record goes by.
    gBattlerPartyIndexes[1] = 2;
    std::vector<u8> results;
    std::vector<Started> started = Run([] { return HandleFaintedCritterActions(); }, &results);
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[0].script, At(BattleScript_GiveExp));
    EXPECT_EQ(started[0].target, 1);
    EXPECT_EQ(started[1].script, At(BattleScript_HandleFaintedCritter));
    EXPECT_EQ(started[1].target, 1);
    EXPECT_EQ(gBattlerFainted, 1);
    // Two calls each start a script, and the third finds nothing left to do.
    EXPECT_EQ(results, (std::vector<u8>{TRUE, TRUE, FALSE}));
    // State 7 is where the sequence stops once the experience and the replacements are through.
    EXPECT_EQ(gBattleStruct->faintedActionsState, 7);
    // A slot that already gave its experience gets only the replacement.
    SetUp();
    gBattleCritters[1].hp = 0;
    gBattlerPartyIndexes[1] = 2;
    // The bit is that of party slot 2, not of battler 1. With it set, the experience script is
    // left out.
    gBattleStruct->givenExpCritters = 1 << 2;
    started = Run([] { return HandleFaintedCritterActions(); });
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].script, At(BattleScript_HandleFaintedCritter));
}

TEST_F(EndTurn, ASafariBattleSkipsTheFaintSteps)
{
    gBattleTypeFlags = BATTLE_TYPE_SAFARI;
    gBattleCritters[1].hp = 0;
    EXPECT_EQ(HandleFaintedCritterActions(), FALSE);
    // The main function is unchanged, so no script was started, although battler 1 has 0 HP.
    EXPECT_EQ(gBattleMainFunc, BattleTurnPassed);
    // The steps were never entered: the state is still at its first value.
    EXPECT_EQ(gBattleStruct->faintedActionsState, 0);
}

TEST_F(EndTurn, AnAbsentBattlerThatCanBeReplacedComesBackForTheReplacement)
{
    gBattleCritters[1].hp = 0;
    // The experience counts as given, so the replacement is the one step left to see.
    gBattleStruct->givenExpCritters = 1 << 1;
    gAbsentBattlerFlags = 1 << 1;
    std::vector<Started> started = Run([] { return HandleFaintedCritterActions(); });
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].script, At(BattleScript_HandleFaintedCritter));
    // The absent bit must be taken off first, as the step passes over battlers marked absent when
    // it asks for replacements.
    EXPECT_EQ(gAbsentBattlerFlags, 0);
    // In a double battle whose opponent has nobody left to send in it stays
    // absent and nothing is asked.
    SetUp();
    gBattleTypeFlags = BATTLE_TYPE_DOUBLE;
    gBattlersCount = 4;
    // An emptied party leaves the opponent without a creature for battler 1's place.
    memset(gEnemyParty, 0, sizeof(gEnemyParty));
    gBattleCritters[1].hp = 0;
    gBattleStruct->givenExpCritters = 1 << 1;
    gAbsentBattlerFlags = 1 << 1;
    // No script at all: the experience was already given and there is nobody to ask for.
    EXPECT_TRUE(Run([] { return HandleFaintedCritterActions(); }).empty());
    EXPECT_EQ(gAbsentBattlerFlags, 1 << 1);
}

}   // namespace

// --- Through the battle ---

namespace {

// Message numbers that mark one script each, so the report shows when each script ran.
constexpr u16 kPoisonMessage = 0x1D0, kFaintMessage = 0x1D1, kReplaceMessage = 0x1D2;

// The scripts the poison's faint runs through, as the game data chains them.
void InstallPoisonFaintScripts()
{
    battle_world::AssembleBattleScript(BattleScript_PoisonTurnDmg, "PoisonTurnDmg", [](ScriptAsm *a) {
        BS_printstring(a, kPoisonMessage);
        BS_waitmessage(a, 1);
        BS_healthbarupdate(a, 1);
        BS_datahpupdate(a, 1);
        // When the HP reach 0 this goes on to BattleScript_FaintAttacker, which returns here, so
        // that end2 still ends the poison script.
        BS_tryfaintcritter(a, 1, 0, 0);
        BS_end2(a);
    });
    battle_world::AssembleBattleScript(BattleScript_FaintAttacker, "FaintAttacker", [](ScriptAsm *a) {
        BS_dofaintanimation(a, 1);
        BS_cleareffectsonfaint(a, 1);
        BS_printstring(a, kFaintMessage);
        // A return and not an end, because this script is called from within the poison script.
        BS_return(a);
    });
    battle_world::AssembleBattleScript(BattleScript_GiveExp, "GiveExp", [](ScriptAsm *a) {
        // getexp works in steps and keeps its place in this byte, so it has to be 0 before the
        // first one.
        BS_setbyte(a, ScrAddr(&gBattleScripting.getexpState), 0);
        BS_getexp(a, 0);
        BS_end2(a);
    });
    battle_world::AssembleBattleScript(BattleScript_HandleFaintedCritter, "HandleFaintedCritter", [](ScriptAsm *a) {
        // A team with nobody left jumps to "done" and skips the message, so the message proves
        // that the battle goes on.
        BS_checkteamslost(a, ScrLabel("done"));
        BS_printstring(a, kReplaceMessage);
        ScriptAsmLabel(a, "done");
        BS_end2(a);
    });
}

// Gives -1 when the message never came, which fails the comparisons of the test below instead of
// passing by accident.
int FirstMessageFrame(const battle_world::Report &report, u16 id)
{
    for (const battle_world::Message &m : report.messages)
        if (m.stringId == id)
            return m.frame;
    return -1;
}

// Runs a whole battle with its scripts and controllers, where the tests above call single steps.
// It shows that the poison, the faint, the experience and the replacement come in this order.
TEST(EndTurnHarness, APoisonedOpponentFaintsAtTheEndOfTheTurnGivesExperienceAndIsReplaced)
{
    battle_world::Install();
    battle_world::InstallExperienceWorld();
    // A yield above zero, so that there is experience to hand out.
    gSpeciesInfo[battle_world::kSlow].expYield = 70;
    battle_world::BattleSetup setup;
    Critter player = battle_world::MakeCritter(battle_world::kSwift, 10);
    // SetCritterData reads the value through a pointer, so the move, PP and status are put in
    // variables first.
    u32 strike = battle_world::kMoveStrike, pp = 15;
    SetCritterData(&player, CRITTER_FIELD_MOVE1, &strike);
    SetCritterData(&player, CRITTER_FIELD_PP1, &pp);
    Critter foe = battle_world::MakeCritter(battle_world::kSlow, 7);
    SetCritterData(&foe, CRITTER_FIELD_MOVE1, &strike);
    SetCritterData(&foe, CRITTER_FIELD_PP1, &pp);
    u32 poisoned = STATUS1_POISON;
    // The foe enters the battle already poisoned, so no move has to inflict it.
    SetCritterData(&foe, CRITTER_FIELD_STATUS, &poisoned);
    setup.playerParty = {player};
    // The second creature keeps the enemy team from being lost when the first one faints. Without
    // it the replacement message would be skipped.
    setup.enemyParty = {foe, battle_world::MakeCritter(battle_world::kSlow, 7)};
    // A fixed seed makes the random rolls, and with them the frames, the same on each run.
    setup.seed = 0x1234;
    battle_world::InstallBattleScripts();
    battle_world::InstallHitScript(1);
    InstallPoisonFaintScripts();
    battle_world::Report report = battle_world::RunBattle(setup, 1200);
    battle_world::ClearTurnScripts();
    battle_world::ClearBattleScripts();

    int poison = FirstMessageFrame(report, kPoisonMessage);
    int faint = FirstMessageFrame(report, kFaintMessage);
    // The experience text is looked up by its number, 13.
    int exp = FirstMessageFrame(report, 13);
    int replace = FirstMessageFrame(report, kReplaceMessage);
    // Stops here when the poison never struck, since the comparisons after it are all measured
    // from that frame.
    ASSERT_GT(poison, 0);
    EXPECT_GT(faint, poison);
    EXPECT_GT(exp, faint);
    EXPECT_GT(replace, exp);
    // Both keep the first matching frame; -1 means not seen yet and fails the checks below if it
    // stays.
    int faintAnim = -1, expUpdate = -1;
    for (const battle_world::MarkedCommand &c : report.commands)
    {
        if (c.battler == 1 && c.command == CONTROLLER_FAINTANIMATION && faintAnim < 0)
            faintAnim = c.frame;
        // Looks at battler 0, because the experience goes to the player's creature while the faint
        // belongs to battler 1.
        if (c.battler == 0 && c.command == CONTROLLER_EXPUPDATE && expUpdate < 0)
            expUpdate = c.frame;
    }
    EXPECT_GT(faintAnim, poison);
    // The bar may start to move in the same frame as the message, so equal frames are accepted.
    EXPECT_GE(expUpdate, exp);
    // The foe's HP went from 1 to 0 by the poison.
    bool sawOne = false, sawZeroAfter = false;
    for (const std::vector<u16> &hp : report.battleHp)
    {
        // Updated before the next line, so a 0 counts only once a 1 has been seen. A foe that went
        // from a higher value straight to 0 would not pass.
        sawOne = sawOne || hp[1] == 1;
        sawZeroAfter = sawZeroAfter || (sawOne && hp[1] == 0);
    }
    EXPECT_TRUE(sawZeroAfter);
}

}   // namespace
