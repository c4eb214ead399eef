// Protection, perish counts and future attacks through the scene harness:
// a protected creature is not hit by a faster foe, a perish count runs 3, 2,
// 1, 0 and takes every holder's HP, and a future attack lands at the end of
// the second turn after it with the damage it stored.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "battle/battle.h"
#include "battle/battle_main.h"
#include "battle/battle_script_asm.h"
#include "battle/battle_script_commands.h"
#include "battle/battle_scripts.h"
#include "battle_world.h"
#include "critter/critter.h"
#include "critter/critter_info.h"

using namespace battle_world;

// Plays whole battles frame by frame through RunBattle, with an observer that samples the battle
// globals and assertions on what it recorded. SetUp writes short scripts for four move effects
// into this store and points the effect table at them, so the commands run from the normal turn
// flow. Two more scripts apply the HP loss at the end of a turn. Each test gives both creatures a
// single move and a fixed seed, then follows one effect over several turns.
#define HARNESS_EFFECT_STORE_SIZE 160
PC_SCRIPT_STORAGE(gHarnessEffectStore, HARNESS_EFFECT_STORE_SIZE);

namespace {

// Moves and the effects whose scripts the test writes.
constexpr u16 kProtectMove = 182, kPerishMove = 195, kFutureMove = 248, kIdleMove = 150;
constexpr u8 kProtectEffect = 111, kPerishEffect = 114, kFutureEffect = 148, kIdleEffect = 85;
constexpr u8 kTargetUser = 0x10, kProtectAffected = 0x02;

class ProtectWeatherHarness : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Install();
        InstallBattleScripts();
        // Priority 3, the next to last value, lets protection act before the faster foe's strike,
        // which the first test relies on.
        gBattleMoves[kProtectMove] = BattleMove{kProtectEffect, 0, 0, 0, 10, 0, kTargetUser, 3, 0};
        gBattleMoves[kPerishMove] = BattleMove{kPerishEffect, 0, 0, 0, 5, 0, kTargetUser, 0, 0};
        gBattleMoves[kFutureMove] = BattleMove{kFutureEffect, 80, 0, 100, 15, 0, 0, 0, 0};
        gBattleMoves[kIdleMove] = BattleMove{kIdleEffect, 0, 0, 0, 40, 0, kTargetUser, 0, 0};
        // Marks the strike as a move that protection can stop; without the flag the first test
        // would have nothing to block.
        gBattleMoves[kMoveStrike].flags = kProtectAffected;
        // The effects' scripts, each ending in the move end.
        ScriptAsm a;
        ScriptAsmBegin(&a, gHarnessEffectStore, sizeof(gHarnessEffectStore), "harness effects");
        // Writes the common start of a move script, so each effect below adds just its own command
        // and the jump to the move end.
        auto begin = [&a](const char *label) {
            ScriptAsmLabel(&a, label);
            BS_attackcanceler(&a);
            BS_attackstring(&a);
            BS_ppreduce(&a);
        };
        begin("protect");
        BS_setprotectlike(&a);
        BS_goto(&a, ScrAddr(BattleScript_MoveEnd));
        begin("perish");
        // Failure and success both lead to the move end, so a repeated use of the move simply
        // passes the turn on.
        BS_trysetperishsong(&a, ScrAddr(BattleScript_MoveEnd));
        BS_goto(&a, ScrAddr(BattleScript_MoveEnd));
        begin("future");
        BS_trysetfutureattack(&a, ScrAddr(BattleScript_MoveEnd));
        BS_goto(&a, ScrAddr(BattleScript_MoveEnd));
        begin("idle");
        BS_goto(&a, ScrAddr(BattleScript_MoveEnd));
        ScriptAsmFinish(&a);
        // The addresses are taken after ScriptAsmFinish, when the whole store has been assembled.
        gBattleScriptsForMoveEffects[kProtectEffect] = ScriptAsmLabelAddr(&a, "protect");
        gBattleScriptsForMoveEffects[kPerishEffect] = ScriptAsmLabelAddr(&a, "perish");
        gBattleScriptsForMoveEffects[kFutureEffect] = ScriptAsmLabelAddr(&a, "future");
        gBattleScriptsForMoveEffects[kIdleEffect] = ScriptAsmLabelAddr(&a, "idle");
        // The end-of-turn scripts take the HP the turn flow put in the damage.
        AssembleBattleScript(BattleScript_PerishSongTakesLife, "perish takes life", [](ScriptAsm *s) {
            BS_healthbarupdate(s, 1);
            BS_datahpupdate(s, 1);
            BS_end2(s);
        });
        AssembleBattleScript(BattleScript_CritterTookFutureAttack, "future attack lands", [](ScriptAsm *s) {
            BS_healthbarupdate(s, 0);
            BS_datahpupdate(s, 0);
            BS_end2(s);
        });
    }
    void TearDown() override
    {
        ClearBattleScripts();
    }
    // Takes the creature by value and returns the changed copy. The fields are set through
    // pointers, and the u32 locals are wide enough for either one.
    static Critter WithMove(Critter critter, u16 move)
    {
        u32 m = move, pp = 10;
        SetCritterData(&critter, CRITTER_FIELD_MOVE1, &m);
        SetCritterData(&critter, CRITTER_FIELD_PP1, &pp);
        return critter;
    }
};

TEST_F(ProtectWeatherHarness, AProtectedCreatureIsNotHitByAFasterFoe)
{
    BattleSetup setup;
    // The player's creature is the slower one; protection moves first.
    setup.playerParty = {WithMove(MakeCritter(kSlow, 30), kProtectMove)};
    setup.enemyParty = {WithMove(MakeCritter(kSwift, 30), kMoveStrike)};
    setup.seed = 0x1357;
    bool sawProtected = false, blocked = false, hitWhileProtected = false;
    std::vector<u16> hp;
    int firstTurnEnd = -1;   // the frame the first protection ended
    setup.observer = [&](int) {
        // Early frames come before the battlers are filled in; recording their zero HP would spoil
        // the comparisons.
        if (gBattleCritters[0].maxHP == 0)
            return;
        bool isProtected = gProtectStructs[0].protected_;
        sawProtected |= isProtected;
        // Counts as blocked when the foe is the attacker and the command's miss slot holds 1 while
        // the protection bit is set.
        if (isProtected && gBattlerAttacker == 1 && gBattleCommunication[6] == 1)
            blocked = true;
        // Compares with the frame before, so this has to run before the current HP is appended.
        if (isProtected && !hp.empty() && gBattleCritters[0].hp < hp.back())
            hitWhileProtected = true;
        if (sawProtected && !isProtected && firstTurnEnd < 0)
            firstTurnEnd = (int)hp.size();
        hp.push_back(gBattleCritters[0].hp);
    };
    RunBattle(setup, 900);
    EXPECT_TRUE(sawProtected);
    EXPECT_TRUE(blocked);
    EXPECT_FALSE(hitWhileProtected);
    ASSERT_FALSE(hp.empty());
    // Untouched through the first turn.
    ASSERT_GT(firstTurnEnd, 0);
    // Later turns may see protection fail and the strike land, so the HP is compared just from the
    // first frame to the end of the first protection.
    EXPECT_EQ(hp[firstTurnEnd - 1], hp.front());
}

TEST_F(ProtectWeatherHarness, APerishCountRunsDownAndTakesEveryHoldersHp)
{
    BattleSetup setup;
    setup.playerParty = {WithMove(MakeCritter(kSwift, 30), kPerishMove)};
    setup.enemyParty = {WithMove(MakeCritter(kSlow, 30), kIdleMove)};
    setup.seed = 0x2468;
    std::vector<u8> counts[2];
    std::vector<u16> playerHp, enemyHp;
    setup.observer = [&](int) {
        if (gBattleCritters[0].maxHP == 0)
            return;
        for (u8 b = 0; b < 2; b++)
        {
            u8 count = gDisableStructs[b].perishSongTimer;
            // Samples a count when it differs from the last one, so many frames at 3 give one
            // entry. The status bit is required too, which keeps the timer's value before the song
            // out of the list and means that 0 is seen while the bit is still set.
            if ((gStatuses3[b] & STATUS3_PERISH_SONG) && (counts[b].empty() || counts[b].back() != count))
                counts[b].push_back(count);
        }
        playerHp.push_back(gBattleCritters[0].hp);
        enemyHp.push_back(gBattleCritters[1].hp);
    };
    RunBattle(setup, 4000);
    for (u8 b = 0; b < 2; b++)
        EXPECT_EQ(counts[b], (std::vector<u8>{3, 2, 1, 0})) << (int)b;
    // Both HP lists grow together, so this check also keeps min_element on the enemy's list from
    // reading an empty range.
    ASSERT_FALSE(playerHp.empty());
    EXPECT_NE(playerHp.front(), 0);
    EXPECT_EQ(*std::min_element(playerHp.begin(), playerHp.end()), 0);
    EXPECT_EQ(*std::min_element(enemyHp.begin(), enemyHp.end()), 0);
}

TEST_F(ProtectWeatherHarness, AFutureAttackLandsTwoTurnsLaterWithItsStoredDamage)
{
    BattleSetup setup;
    setup.playerParty = {WithMove(MakeCritter(kSwift, 30), kFutureMove)};
    setup.enemyParty = {WithMove(MakeCritter(kSlow, 40), kIdleMove)};
    setup.seed = 0x3579;
    s32 stored = 0;
    std::vector<u8> counters;
    u16 hpBefore = 0, hpAfter = 0;
    // Follows the counter of battler 1 and splits the run in two: while the counter runs, the
    // stored damage and current HP are refreshed each frame; once it is 0, the first change of HP
    // is the hit. hpAfter doubles as the "already landed" mark, so it needs a target that
    // survives.
    setup.observer = [&](int) {
        if (gBattleCritters[1].maxHP == 0)
            return;
        u8 counter = gWishFutureKnock.futureSightCounter[1];
        if (counters.empty() || counters.back() != counter)
            counters.push_back(counter);
        if (counter != 0 && hpAfter == 0)
        {
            // The first attack only: the move is used again later.
            stored = gWishFutureKnock.futureSightDmg[1];
            hpBefore = gBattleCritters[1].hp;
        }
        else if (stored != 0 && hpAfter == 0 && gBattleCritters[1].hp != hpBefore)
            hpAfter = gBattleCritters[1].hp;
    };
    RunBattle(setup, 3000);
    // Set to 3 on the first turn, counted down at each turn's end: it lands
    // at the end of the third turn.
    ASSERT_GE(counters.size(), 4u);
    // Compares the first four values only, because the player uses the move again and the counter
    // restarts.
    EXPECT_EQ(std::vector<u8>(counters.begin(), counters.begin() + 4), (std::vector<u8>{0, 3, 2, 1}));
    ASSERT_GT(stored, 0);
    // Makes sure the hit leaves some HP. Otherwise the HP would stop at 0, and the subtraction
    // below would not describe it.
    ASSERT_GT(hpBefore, stored);
    EXPECT_EQ(hpAfter, hpBefore - stored);
}

}   // namespace
