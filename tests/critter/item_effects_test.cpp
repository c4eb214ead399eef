// The item-effect engine: one table of effect strings against creature
// states, run through the dry run and the real run, which must agree and
// the dry run change nothing; then the heal amounts, the battle side of
// heals, revives and PP, the parameter offset and the stat-rose messages.
#include <gtest/gtest.h>

#include <vector>

#include "critter_world.h"
#include "gfx/task.h"

using namespace critter_world;

namespace {

class ItemEffects : public testing::Test
{
protected:
    void SetUp() override
    {
        Install();
        ResetTasks();
    }
};

// The evolution scenes started: each waits in its fade task.
u32 EvolutionScenesStarted()
{
    u32 n = 0;
    for (const Task &task : gTasks)
        n += task.isActive && task.func == Task_BeginEvolutionScene;
    return n;
}

const Task &EvolutionSceneTask()
{
    return gTasks[FindTaskIdByFunc(Task_BeginEvolutionScene) & (NUM_TASKS - 1)];
}

Critter &Target()
{
    return gPlayerParty[0];
}

// A level-50 creature (125 hp, full) knowing the 35-PP tackle in slot 0 and
// the 25-PP ember in slot 1, both full.
void MakeTarget()
{
    gPlayerParty[0] = MakeCritter(kPlain, 50);
    SetCritterMoveSlot(&Target(), kMoveTackle, 0);
    SetCritterMoveSlot(&Target(), kMoveEmber, 1);
    gPlayerPartyCount = 1;
}

// The target is battler 0, on the field, with its battle record.
void InBattle()
{
    gMain.inBattle = 1;
    gBattlersCount = 2;
    gBattlerInMenuId = 0;
    gBattlerPartyIndexes[0] = 0;
    gBattlerPartyIndexes[1] = 0;
    CopyPlayerPartyCritterToBattleData(0, 0);
}

struct Snapshot
{
    Critter critter;
    BattleCritter battlers[4];
    SideTimer timers[2];
    BattleResults results;
    u8 absent;
    s32 moveDamage;
    u32 scenes;

    static Snapshot Take()
    {
        Snapshot s;
        s.critter = Target();
        memcpy(s.battlers, gBattleCritters, sizeof(s.battlers));
        memcpy(s.timers, gSideTimers, sizeof(s.timers));
        s.results = gBattleResults;
        s.absent = gAbsentBattlerFlags;
        s.moveDamage = gBattleMoveDamage;
        s.scenes = EvolutionScenesStarted();
        return s;
    }

    bool operator==(const Snapshot &o) const
    {
        return memcmp(&critter, &o.critter, sizeof(critter)) == 0 && memcmp(battlers, o.battlers, sizeof(battlers)) == 0 &&
               memcmp(timers, o.timers, sizeof(timers)) == 0 && results.numHealingItemsUsed == o.results.numHealingItemsUsed &&
               results.numRevivesUsed == o.results.numRevivesUsed && absent == o.absent && moveDamage == o.moveDamage &&
               scenes == o.scenes;
    }
};

struct EffectCase
{
    const char *name;
    u16 item;
    u8 moveSlot;
    void (*setup)();
    bool8 expected;   // TRUE: nothing happened
    void (*check)();
};

void Nothing()
{
}

void Hurt()
{
    Set(&Target(), CRITTER_FIELD_HP, 50);
}

void Fainted()
{
    Set(&Target(), CRITTER_FIELD_HP, 0);
}

void EffortValues(u8 hp, u8 attack, u8 defense, u8 speed)
{
    Set(&Target(), CRITTER_FIELD_HP_EV, hp);
    Set(&Target(), CRITTER_FIELD_ATTACK_EV, attack);
    Set(&Target(), CRITTER_FIELD_DEFENSE_EV, defense);
    Set(&Target(), CRITTER_FIELD_SPEED_EV, speed);
}

u32 HP()
{
    return Get(&Target(), CRITTER_FIELD_HP);
}

const EffectCase kEffectCases[] = {
    {"potion on a hurt creature", kItemPotion, 0, Hurt, FALSE, [] { EXPECT_EQ(HP(), 70u); }},
    {"potion on a full creature", kItemPotion, 0, Nothing, TRUE, [] { EXPECT_EQ(HP(), 125u); }},
    {"potion on a fainted creature", kItemPotion, 0, Fainted, TRUE, [] { EXPECT_EQ(HP(), 0u); }},
    {"potion near full stops at the maximum", kItemPotion, 0, [] { Set(&Target(), CRITTER_FIELD_HP, 120); }, FALSE,
     [] { EXPECT_EQ(HP(), 125u); }},
    {"revive on a fainted creature", kItemRevive, 0, Fainted, FALSE, [] { EXPECT_EQ(HP(), 62u); }},
    {"revive on a living creature", kItemRevive, 0, Hurt, TRUE, [] { EXPECT_EQ(HP(), 50u); }},
    {"full heal on a healthy full creature", kItemFullHeal, 0, Nothing, TRUE, Nothing},
    {"full heal on a hurt, poisoned creature", kItemFullHeal, 0,
     [] { Hurt(), Set(&Target(), CRITTER_FIELD_STATUS, STATUS1_TOXIC_POISON | 0x300); }, FALSE,
     [] { EXPECT_EQ(HP(), 125u); EXPECT_EQ(Get(&Target(), CRITTER_FIELD_STATUS), 0u); }},
    {"vitamin at an effort total of 510", kItemVitamin, 0, [] { EffortValues(10, 250, 250, 0); }, TRUE,
     [] { EXPECT_EQ(Get(&Target(), CRITTER_FIELD_HP_EV), 10u); EXPECT_EQ(Get(&Target(), CRITTER_FIELD_FRIENDSHIP), 70u); }},
    {"vitamin on an effort value of 100", kItemVitamin, 0, [] { EffortValues(100, 0, 0, 0); }, TRUE,
     [] { EXPECT_EQ(Get(&Target(), CRITTER_FIELD_HP_EV), 100u); EXPECT_EQ(Get(&Target(), CRITTER_FIELD_FRIENDSHIP), 70u); }},
    {"vitamin raises effort, stats and friendship once", kItemVitamin, 0, Nothing, FALSE,
     [] {
         EXPECT_EQ(Get(&Target(), CRITTER_FIELD_HP_EV), 10u);
         EXPECT_EQ(Get(&Target(), CRITTER_FIELD_MAX_HP), 126u);
         EXPECT_EQ(Get(&Target(), CRITTER_FIELD_FRIENDSHIP), 75u);
     }},
    {"vitamin stops at 100", kItemVitamin, 0, [] { EffortValues(95, 0, 0, 0); }, FALSE,
     [] { EXPECT_EQ(Get(&Target(), CRITTER_FIELD_HP_EV), 100u); }},
    {"vitamin stops at a total of 510", kItemVitamin, 0, [] { EffortValues(5, 250, 250, 0); }, FALSE,
     [] { EXPECT_EQ(Get(&Target(), CRITTER_FIELD_HP_EV), 10u); }},
    {"reaching 510 midway keeps what was done", kItemTwoEvs, 0, [] { Hurt(), EffortValues(0, 250, 250, 6); }, FALSE,
     [] {
         EXPECT_EQ(Get(&Target(), CRITTER_FIELD_HP_EV), 4u);
         EXPECT_EQ(Get(&Target(), CRITTER_FIELD_ATTACK_EV), 250u);
         EXPECT_EQ(HP(), 51u);   // one more maximum hp from the effort, no heal: the walk ended
     }},
    {"attack effort through the second entry", kItemAttackEv, 0, Nothing, FALSE,
     [] { EXPECT_EQ(Get(&Target(), CRITTER_FIELD_ATTACK_EV), 10u); }},
    {"level gain", kItemCandy, 0, Nothing, FALSE,
     [] { EXPECT_EQ(Get(&Target(), CRITTER_FIELD_LEVEL), 51u); EXPECT_EQ(Get(&Target(), CRITTER_FIELD_EXPERIENCE), 132651u); }},
    {"level gain at 100", kItemCandy, 0,
     [] { Set(&Target(), CRITTER_FIELD_EXPERIENCE, 1000000), CalculateCritterStats(&Target()); }, TRUE,
     [] { EXPECT_EQ(Get(&Target(), CRITTER_FIELD_LEVEL), 100u); }},
    {"ether on a used move", kItemEther, 0, [] { Set(&Target(), CRITTER_FIELD_PP1, 5); }, FALSE,
     [] { EXPECT_EQ(Get(&Target(), CRITTER_FIELD_PP1), 15u); }},
    {"ether stops at the maximum", kItemEther, 0, [] { Set(&Target(), CRITTER_FIELD_PP1, 30); }, FALSE,
     [] { EXPECT_EQ(Get(&Target(), CRITTER_FIELD_PP1), 35u); }},
    {"ether on a full move", kItemEther, 0, Nothing, TRUE, Nothing},
    {"ether on an empty slot", kItemEther, 2, Nothing, TRUE, Nothing},
    {"ether on slot 4", kItemEther, 4, [] { Set(&Target(), CRITTER_FIELD_PP1, 5); }, TRUE,
     [] { EXPECT_EQ(Get(&Target(), CRITTER_FIELD_PP1), 5u); }},
    {"elixir on one used move of two", kItemElixir, 0, [] { Set(&Target(), CRITTER_FIELD_PP2, 20); }, FALSE,
     [] { EXPECT_EQ(Get(&Target(), CRITTER_FIELD_PP1), 35u); EXPECT_EQ(Get(&Target(), CRITTER_FIELD_PP2), 25u); }},
    {"elixir on full moves", kItemElixir, 0, Nothing, TRUE, Nothing},
    {"PP up", kItemPPUp, 0, Nothing, FALSE,
     [] { EXPECT_EQ(Get(&Target(), CRITTER_FIELD_PP_BONUSES), 1u); EXPECT_EQ(Get(&Target(), CRITTER_FIELD_PP1), 42u); }},
    {"PP up at three", kItemPPUp, 1, [] { Set(&Target(), CRITTER_FIELD_PP_BONUSES, 0x0C); }, TRUE, Nothing},
    {"PP up on a move of 4 PP", kItemPPUp, 0, [] { gBattleMoves[kMoveTackle].pp = 4; }, TRUE, Nothing},
    {"PP up on slot 5", kItemPPUp, 5, Nothing, TRUE,
     [] { EXPECT_EQ(Get(&Target(), CRITTER_FIELD_PP_BONUSES), 0u); }},
    {"PP max", kItemPPMax, 0, [] { Set(&Target(), CRITTER_FIELD_PP_BONUSES, 1), Set(&Target(), CRITTER_FIELD_PP1, 40); },
     FALSE, [] { EXPECT_EQ(Get(&Target(), CRITTER_FIELD_PP_BONUSES), 3u); EXPECT_EQ(Get(&Target(), CRITTER_FIELD_PP1), 54u); }},
    {"PP max at three", kItemPPMax, 0, [] { Set(&Target(), CRITTER_FIELD_PP_BONUSES, 3); }, TRUE, Nothing},
    {"PP max on an empty slot", kItemPPMax, 3, Nothing, TRUE, Nothing},
    {"evolution item with a target", kItemStone, 0,
     [] { gEvolutionTable[kPlain][0] = Evolution{EVO_ITEM, kItemStone, kTarget}; }, FALSE,
     [] {
         ASSERT_EQ(EvolutionScenesStarted(), 1u);
         EXPECT_EQ(EvolutionSceneTask().data[tPartyId], 0);
         EXPECT_EQ(EvolutionSceneTask().data[tPostEvoSpecies], kTarget);
         EXPECT_EQ(EvolutionSceneTask().data[tCanStop], 0);
         EXPECT_EQ(gMain.callback2, CB2_BeginEvolutionScene);
     }},
    {"evolution item without a target", kItemStone, 0, Nothing, TRUE,
     [] { EXPECT_EQ(EvolutionScenesStarted(), 0u); }},
    {"stage raise out of battle", kItemXAttack, 0, Nothing, TRUE,
     [] { EXPECT_EQ(Get(&Target(), CRITTER_FIELD_FRIENDSHIP), 70u); }},
    {"stage raise in battle, with friendship", kItemXAttack, 0, InBattle, FALSE,
     [] {
         EXPECT_EQ(gBattleCritters[0].statStages[STAT_ATK], 7);
         EXPECT_EQ(Get(&Target(), CRITTER_FIELD_FRIENDSHIP), 71u);
     }},
    {"stage already 12", kItemXAttack, 0, [] { InBattle(), gBattleCritters[0].statStages[STAT_ATK] = 12; }, TRUE,
     [] { EXPECT_EQ(gBattleCritters[0].statStages[STAT_ATK], 12); }},
    {"stage capped at 12", kItemXDefendSpeed, 0, [] { InBattle(), gBattleCritters[0].statStages[STAT_DEF] = 11; }, FALSE,
     [] { EXPECT_EQ(gBattleCritters[0].statStages[STAT_DEF], 12); EXPECT_EQ(gBattleCritters[0].statStages[STAT_SPEED], 7); }},
    {"critical-hit bit", kItemDireHit, 0, InBattle, FALSE,
     [] { EXPECT_TRUE(gBattleCritters[0].status2 & STATUS2_FOCUS_ENERGY); }},
    {"critical-hit bit already set", kItemDireHit, 0, [] { InBattle(), gBattleCritters[0].status2 = STATUS2_FOCUS_ENERGY; },
     TRUE, Nothing},
    {"critical-hit bit out of battle", kItemDireHit, 0, Nothing, TRUE, Nothing},
    {"mist", kItemMist, 0, InBattle, FALSE, [] { EXPECT_EQ(gSideTimers[0].mistTimer, 5); }},
    {"mist already running", kItemMist, 0, [] { InBattle(), gSideTimers[0].mistTimer = 3; }, TRUE,
     [] { EXPECT_EQ(gSideTimers[0].mistTimer, 3); }},
    {"mist out of battle", kItemMist, 0, Nothing, TRUE, [] { EXPECT_EQ(gSideTimers[0].mistTimer, 0); }},
    {"poison cure", kItemAntidote, 0, [] { Set(&Target(), CRITTER_FIELD_STATUS, STATUS1_POISON | STATUS1_BURN); }, FALSE,
     [] { EXPECT_EQ(Get(&Target(), CRITTER_FIELD_STATUS), (u32)STATUS1_BURN); }},
    {"poison cure without poison", kItemAntidote, 0, [] { Set(&Target(), CRITTER_FIELD_STATUS, STATUS1_BURN); }, TRUE,
     Nothing},
    {"sleep cure in battle clears the nightmare", kItemWake, 0,
     [] {
         Set(&Target(), CRITTER_FIELD_STATUS, 3);
         InBattle();
         gBattleCritters[0].status2 = STATUS2_NIGHTMARE | STATUS2_CONFUSION;
     },
     FALSE,
     [] {
         EXPECT_EQ(Get(&Target(), CRITTER_FIELD_STATUS), 0u);
         EXPECT_EQ(gBattleCritters[0].status1, 0u);
         EXPECT_EQ(gBattleCritters[0].status2, (u32)STATUS2_CONFUSION);
     }},
    {"confusion cure on the field", kItemConfusionCure, 0, [] { InBattle(), gBattleCritters[0].status2 = 2; }, FALSE,
     [] { EXPECT_EQ(gBattleCritters[0].status2, 0u); }},
    {"confusion cure off the field", kItemConfusionCure, 0,
     [] { InBattle(), gBattleCritters[0].status2 = 2, gBattlerPartyIndexes[0] = 3; }, TRUE,
     [] { EXPECT_EQ(gBattleCritters[0].status2, 2u); }},
    {"confusion cure out of battle", kItemConfusionCure, 0, Nothing, TRUE, Nothing},
    {"infatuation cure", kItemLoveCure, 0, [] { InBattle(), gBattleCritters[0].status2 = 0x20000; }, FALSE,
     [] { EXPECT_EQ(gBattleCritters[0].status2, 0u); }},
    {"the record berry's saved string", ITEM_RECORD_BERRY, 0,
     [] { Hurt(), memcpy(gSaveBlock1.enigmaBerry.itemEffect, sPotion, sizeof(sPotion)); }, FALSE,
     [] { EXPECT_EQ(HP(), 70u); }},
    {"the record berry's battle copy", ITEM_RECORD_BERRY, 0,
     [] { Hurt(), memcpy(gSaveBlock1.enigmaBerry.itemEffect, sPotion, sizeof(sPotion)), InBattle(); }, TRUE,
     [] { EXPECT_EQ(HP(), 50u); }},
    {"item 176", 176, 0, Hurt, TRUE, Nothing},
    {"item 178", 178, 0, Hurt, TRUE, Nothing},
    {"item 12", 12, 0, Hurt, TRUE, Nothing},
    {"no string", kItemNoString, 0, Hurt, TRUE, Nothing},
};

TEST_F(ItemEffects, TheDryRunAgreesWithTheRealRunAndChangesNothing)
{
    for (const EffectCase &c : kEffectCases)
    {
        SCOPED_TRACE(c.name);
        Install();
        ResetTasks();
        MakeTarget();
        c.setup();
        Snapshot before = Snapshot::Take();
        bool8 dry = CritterItemUseNoEffect(&Target(), c.item, 0, c.moveSlot);
        EXPECT_TRUE(Snapshot::Take() == before) << "the dry run changed something";
        bool8 real = ExecuteTableBasedItemEffect(&Target(), c.item, 0, c.moveSlot);
        EXPECT_EQ(real, c.expected);
        EXPECT_EQ(dry, real);
        c.check();
        if (real)
        {
            EXPECT_TRUE(Snapshot::Take() == before) << "nothing happened, yet something changed";
        }
    }
}

TEST_F(ItemEffects, TheSpecialHealAmountsAreAllHalfAndTheLevelUpRise)
{
    struct
    {
        u16 item;
        u32 expected;
    } cases[] = {{kItemFullHeal, 125}, {kItemHalfHeal, 72}, {kItemLevelHeal, 40}};
    for (auto c : cases)
    {
        Install();
        MakeTarget();
        Set(&Target(), CRITTER_FIELD_HP, 10);
        gBattleScripting.levelUpHP = 30;
        EXPECT_FALSE(ExecuteTableBasedItemEffect(&Target(), c.item, 0, 0));
        EXPECT_EQ(HP(), c.expected) << c.item;
    }
}

TEST_F(ItemEffects, TheAIOnlyLearnsTheNegatedHealAmount)
{
    MakeTarget();
    Set(&Target(), CRITTER_FIELD_HP, 50);
    EXPECT_FALSE(CritterUseItemEffects(&Target(), kItemPotion, 0, 0, TRUE));
    EXPECT_EQ(gBattleMoveDamage, -20);
    EXPECT_EQ(HP(), 50u);
    Set(&Target(), CRITTER_FIELD_HP, 120);
    EXPECT_FALSE(CritterUseItemEffects(&Target(), kItemFullHeal, 0, 0, TRUE));
    EXPECT_EQ(gBattleMoveDamage, -5);
    EXPECT_EQ(HP(), 120u);
}

TEST_F(ItemEffects, FriendshipChangesOncePerCallAndOnlyAfterAnotherEffect)
{
    MakeTarget();
    InBattle();
    Set(&Target(), CRITTER_FIELD_FRIENDSHIP, 99);   // the low bit's +1 makes it 100, in the middle bit's range
    EXPECT_FALSE(ExecuteTableBasedItemEffect(&Target(), kItemXAttack, 0, 0));
    EXPECT_EQ(Get(&Target(), CRITTER_FIELD_FRIENDSHIP), 100u);

    // Hold effect 27, ball 11 and the home place add to a gain.
    Install();
    MakeTarget();
    Set(&Target(), CRITTER_FIELD_HELD_ITEM, kHeldFriendship);
    Set(&Target(), CRITTER_FIELD_CRITTERBALL, ITEM_CAPTURE_BALL_11);
    Set(&Target(), CRITTER_FIELD_MET_LOCATION, 0);
    EXPECT_FALSE(ExecuteTableBasedItemEffect(&Target(), kItemVitamin, 0, 0));
    EXPECT_EQ(Get(&Target(), CRITTER_FIELD_FRIENDSHIP), 79u);   // 70 + 5 x 1.5 + 1 + 1
}

TEST_F(ItemEffects, AHealInBattleReachesTheBattleRecordAndItsController)
{
    MakeTarget();
    Hurt();
    InBattle();
    gActiveBattler = 3;
    EXPECT_FALSE(ExecuteTableBasedItemEffect(&Target(), kItemPotion, 0, 0));
    EXPECT_EQ(gBattleCritters[0].hp, 70);
    EXPECT_EQ(gBattleResults.numHealingItemsUsed, 1);
    // The whole battle record is asked of battler 0's controller.
    const u8 request[4] = {CONTROLLER_GETCRITTERDATA, REQUEST_ALL_BATTLE, 0, 0};
    EXPECT_EQ(0, memcmp(gBattleBufferA[0], request, sizeof(request)));
    EXPECT_EQ(gBattleControllerExecFlags, 1u);
    EXPECT_EQ(gActiveBattler, 0);   // the battler in the menu, restored after the request
    EXPECT_EQ(gPotentialItemEffectBattler, 0);

    gBattleResults.numHealingItemsUsed = 255;
    Hurt();
    EXPECT_FALSE(ExecuteTableBasedItemEffect(&Target(), kItemPotion, 0, 0));
    EXPECT_EQ(gBattleResults.numHealingItemsUsed, 255);
}

TEST_F(ItemEffects, ARevivalInBattleBringsTheBattlerBack)
{
    MakeTarget();
    Fainted();
    InBattle();
    gAbsentBattlerFlags = 1u << 0;
    gBattleCritters[0].statStages[STAT_ATK] = 2;
    EXPECT_FALSE(ExecuteTableBasedItemEffect(&Target(), kItemRevive, 0, 0));
    EXPECT_EQ(gAbsentBattlerFlags, 0);
    EXPECT_EQ(gBattleCritters[0].hp, 62);
    EXPECT_EQ(gBattleCritters[0].statStages[STAT_ATK], STAT_STAGE_NEUTRAL);   // rebuilt
    EXPECT_EQ(gBattleResults.numRevivesUsed, 1);
    EXPECT_EQ(gBattleResults.numHealingItemsUsed, 0);

    // Off the field, the partner position's absent flag is cleared.
    Fainted();
    gBattlerPartyIndexes[0] = 2;
    gBattlerPartyIndexes[1] = 2;
    gAbsentBattlerFlags = (1u << 2) | (1u << 1);
    BattleCritter before = gBattleCritters[0];
    EXPECT_FALSE(ExecuteTableBasedItemEffect(&Target(), kItemRevive, 0, 0));
    EXPECT_EQ(gAbsentBattlerFlags, 1u << 1);
    EXPECT_EQ(memcmp(&before, &gBattleCritters[0], sizeof(before)), 0);
}

TEST_F(ItemEffects, RestoredPPReachesTheBattleRecordUnlessTransformedOrMimicked)
{
    struct
    {
        u32 status2;
        u8 mimicked;
        u8 expected;
    } cases[] = {{0, 0, 15}, {STATUS2_TRANSFORMED, 0, 5}, {0, 1, 5}, {0, 2, 15}};
    for (auto c : cases)
    {
        Install();
        MakeTarget();
        Set(&Target(), CRITTER_FIELD_PP1, 5);
        InBattle();
        gBattleCritters[0].status2 = c.status2;
        gDisableStructs[0].mimickedMoves = c.mimicked;
        EXPECT_FALSE(ExecuteTableBasedItemEffect(&Target(), kItemEther, 0, 0));
        EXPECT_EQ(Get(&Target(), CRITTER_FIELD_PP1), 15u);
        EXPECT_EQ(gBattleCritters[0].pp[0], c.expected) << c.status2 << " " << (int)c.mimicked;
    }
}

TEST_F(ItemEffects, TheHitPointParameterFollowsTheEffortParameters)
{
    alignas(4) static u8 sOneEv[] = {0, 0, 0, 0, ITEM4_EV_ATK | ITEM4_HEAL_HP, 0, 4, 30};
    PC_GAME_RECORD(sOneEv);
    SetItemString(43, sOneEv);
    EXPECT_EQ(GetItemEffectParamOffset(kItemPotion, 4, ITEM4_HEAL_HP), 6);
    EXPECT_EQ(GetItemEffectParamOffset(43, 4, ITEM4_HEAL_HP), 7);
    EXPECT_EQ(GetItemEffectParamOffset(kItemTwoEvs, 4, ITEM4_HEAL_HP), 8);
    EXPECT_EQ(GetItemEffectParamOffset(kItemVitamin, 5, ITEM5_FRIENDSHIP_HIGH), 9);
    EXPECT_EQ(GetItemEffectParamOffset(kItemPotion, 4, ITEM4_HEAL_PP), 0);   // not in the string
    EXPECT_EQ(GetItemEffectParamOffset(kItemPotion, 3, ITEM3_SLEEP), 0);
    EXPECT_EQ(GetItemEffectParamOffset(kItemNoString, 4, ITEM4_HEAL_HP), 0);
    EXPECT_EQ(GetItemEffectParamOffset(176, 4, ITEM4_HEAL_HP), 0);
    memcpy(gSaveBlock1.enigmaBerry.itemEffect, sOneEv, sizeof(sOneEv));
    EXPECT_EQ(GetItemEffectParamOffset(ITEM_RECORD_BERRY, 4, ITEM4_HEAL_HP), 7);
}

TEST_F(ItemEffects, StatusCuresClearTheMaskInTheRecordAndTheBattler)
{
    MakeTarget();
    Set(&Target(), CRITTER_FIELD_STATUS, STATUS1_BURN | STATUS1_PARALYSIS);
    EXPECT_TRUE(PartyCritterHasStatus(&Target(), 0, STATUS1_BURN, 0));
    EXPECT_FALSE(PartyCritterHasStatus(&Target(), 0, STATUS1_FREEZE, 0));
    gMain.inBattle = 1;
    gBattleCritters[2].status1 = STATUS1_BURN | STATUS1_PARALYSIS;
    EXPECT_FALSE(HealStatusConditions(&Target(), 0, STATUS1_BURN, 2));
    EXPECT_EQ(Get(&Target(), CRITTER_FIELD_STATUS), (u32)STATUS1_PARALYSIS);
    EXPECT_EQ(gBattleCritters[2].status1, (u32)STATUS1_PARALYSIS);
    EXPECT_TRUE(HealStatusConditions(&Target(), 0, STATUS1_BURN, 2));
    EXPECT_FALSE(HealStatusConditions(&Target(), 0, STATUS1_PARALYSIS, BATTLER_NONE));
    EXPECT_EQ(gBattleCritters[2].status1, (u32)STATUS1_PARALYSIS);
}

TEST_F(ItemEffects, StatBoosterMessagesNameTheRaisedStat)
{
    memcpy(gStatNamesTable[STAT_DEF], "\x31\x32\xFF", 3);
    memcpy(gStatNamesTable[STAT_SPEED], "\x33\xFF", 2);
    memcpy(gBattleText_Rose, "\x41\xFF", 2);
    // The stat's name from buffer 1, then buffer 2's rise.
    memcpy(gText_DefendersStatRose, "\x51\xFD\x00\xFD\x01\x52\xFF", 7);
    memcpy(gBattleText_MistShroud, "\x61\xFF", 2);
    memcpy(gBattleText_GetPumped, "\x71\xFF", 2);
    gBattlerInMenuId = 2;
    BufferStatRoseMessage(1);
    EXPECT_EQ(gBattlerTarget, 2);
    EXPECT_EQ(memcmp(gBattleTextBuff1, "\x31\x32\xFF", 3), 0);
    EXPECT_EQ(memcmp(gBattleTextBuff2, "\x41\xFF", 2), 0);
    EXPECT_EQ(memcmp(gDisplayedStringBattle, "\x51\x31\x32\x41\x52\xFF", 6), 0);

    Battle_PrintStatBoosterEffectMessage(kItemXDefendSpeed);   // defense, then speed
    EXPECT_EQ(memcmp(gDisplayedStringBattle, "\x51\x33\x41\x52\xFF", 5), 0);

    gBattlerAttacker = 0;
    Battle_PrintStatBoosterEffectMessage(kItemMist);
    EXPECT_EQ(memcmp(gDisplayedStringBattle, "\x61\xFF", 2), 0);
    EXPECT_EQ(gBattlerAttacker, 2);
    Battle_PrintStatBoosterEffectMessage(kItemDireHit);
    EXPECT_EQ(memcmp(gDisplayedStringBattle, "\x71\xFF", 2), 0);
}

}   // namespace
