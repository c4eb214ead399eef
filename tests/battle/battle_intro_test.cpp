// The battle intro through the scene harness: the commands each battler is
// sent from the data requests to the first turn, the creatures recorded as
// seen, the safari battle's player side, and the switch-in effects in speed
// order before the first turn.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "battle/battle.h"
#include "battle/battle_main.h"
#include "battle/battle_script_asm.h"
#include "battle/battle_scripts.h"
#include "battle/battle_util.h"
#include "battle_scene/battle_controllers.h"
#include "battle_world.h"
#include "critter_world.h"
#include "constants/battle.h"
#include "critter/critter_info.h"
#include "critter/critterdex.h"
#include "pc_host.h"
#include "script/event_data.h"
#include "system/main.h"

using namespace battle_world;

namespace {

constexpr u16 kStringIntroMessage = 0;
constexpr u16 kStringSendOut = 1;

class BattleIntro : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Install();
        InstallBattleScripts();
        memset(&gSaveBlock2Ptr->critterdex, 0, sizeof(gSaveBlock2Ptr->critterdex));
        memset(gSaveBlock1Ptr->seen1, 0, sizeof(gSaveBlock1Ptr->seen1));
        memset(gSaveBlock1Ptr->seen2, 0, sizeof(gSaveBlock1Ptr->seen2));
        for (u16 species : {kSwift, kSlow, kFlier, kDiver})
            sSpeciesToNationalCritterdexNum[species - 1] = species;
        setup.playerParty = {MakeCritter(kSwift, 10), MakeCritter(kSlow, 8)};
        setup.enemyParty = {MakeCritter(kFlier, 7), MakeCritter(kDiver, 7)};
        setup.seed = 0x4321;
    }
    void TearDown() override
    {
        ClearBattleScripts();
    }

    // Runs the battle until its first action selection (or the budget).
    Report RunIntro(int budget = 1500)
    {
        sFirstTurn = -1;
        std::function<void(int)> outer = setup.observer;
        setup.observer = [outer](int frame) {
            if (outer)
                outer(frame);
            if (sFirstTurn < 0 && gBattleMainFunc == HandleTurnActionSelectionState)
            {
                sFirstTurn = frame;
                quit_requested = 1;
            }
        };
        gBattleMainFunc = nullptr;
        Report report = RunBattle(setup, budget);
        setup.observer = outer;
        return report;
    }

    // The commands a battler was sent before the first action selection.
    static std::vector<u8> IntroCommands(const Report &report, u8 battler)
    {
        std::vector<u8> list;
        for (const MarkedCommand &c : report.commands)
            if (c.battler == battler && c.command != CONTROLLER_CHOOSEACTION && c.frame <= sFirstTurn)
                list.push_back(c.command);
        return list;
    }
    static std::vector<u16> MessagesOf(const Report &report, u8 battler)
    {
        std::vector<u16> list;
        for (const Message &m : report.messages)
            if (m.battler == battler && m.frame <= sFirstTurn)
                list.push_back(m.stringId);
        return list;
    }

    BattleSetup setup;
    static inline int sFirstTurn = -1;
};

// --- Commands ---

TEST_F(BattleIntro, EachBattleKindSendsItsBattlersTheirPicturesTextsAndSendOuts)
{
    struct Case
    {
        const char *name;
        u32 battleType;
        std::vector<std::vector<u8>> commands;   // per battler
    };
    const u8 data = CONTROLLER_GETCRITTERDATA, slide = CONTROLLER_INTROSLIDE, trainer = CONTROLLER_DRAWTRAINERPIC,
             load = CONTROLLER_LOADCRITTERSPRITE, text = CONTROLLER_PRINTSTRING,
             ball = CONTROLLER_INTROTRAINERBALLTHROW, summary = CONTROLLER_DRAWPARTYSTATUSSUMMARY;
    const Case cases[] = {
        {"wild single", 0, {{data, slide, trainer, text, text, ball}, {data, load}}},
        {"trainer double: the ball throws go to positions 1 and 0 only",
         BATTLE_TYPE_TRAINER | BATTLE_TYPE_DOUBLE,
         // The player's intimidating creature (battler 2) has its message printed once it is out.
         {{data, slide, trainer, summary, text, ball, text}, {data, trainer, summary, text, text, ball}, {data}, {data}}},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        setup.battleType = c.battleType;
        Report report = RunIntro();
        ASSERT_GT(sFirstTurn, 0) << "the intro reaches the first turn";
        for (u8 b = 0; b < c.commands.size(); b++)
            EXPECT_EQ(IntroCommands(report, b), c.commands[b]) << "battler " << (int)b;
        // The data requests go one at a time.
        EXPECT_LT(report.commands[0].frame, report.commands[1].frame);
    }
}

TEST_F(BattleIntro, AWildBattlePrintsTheOpeningAndThePlayersSendOutForBattlerZero)
{
    Report report = RunIntro();
    EXPECT_EQ(MessagesOf(report, 0), (std::vector<u16>{kStringIntroMessage, kStringSendOut}));
    EXPECT_TRUE(MessagesOf(report, 1).empty());
    // The battle copies come from the data replies, types and ability from
    // the species, every stage neutral.
    EXPECT_EQ(gBattleCritters[1].species, kFlier);
    EXPECT_EQ(gBattleCritters[1].type1, 2);
    EXPECT_EQ(gBattleCritters[1].ability, 13);
    for (s8 stage : gBattleCritters[0].statStages)
        EXPECT_EQ(stage, 6);
}

// --- Seen flags ---

TEST_F(BattleIntro, TheOpponentsCreaturesAreSeenByBattleType)
{
    struct Case
    {
        const char *name;
        u32 battleType;
        bool seen;
    };
    const Case cases[] = {
        {"wild", 0, true},
        {"trainer", BATTLE_TYPE_TRAINER, true},
        {"trainer double, both", BATTLE_TYPE_TRAINER | BATTLE_TYPE_DOUBLE, true},
        {"legendary", BATTLE_TYPE_LEGENDARY, true},
        {"the unveiled ghost", BATTLE_TYPE_GHOST | BATTLE_TYPE_LEGENDARY, true},
        {"the hidden ghost", BATTLE_TYPE_GHOST, false},
        {"the card-reader trainer", BATTLE_TYPE_TRAINER | 0x800, false},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        setup.battleType = c.battleType;
        Report report = RunIntro();
        ASSERT_GT(sFirstTurn, 0);
        EXPECT_EQ((bool)GetSetCritterdexFlag(kFlier, FLAG_GET_SEEN), c.seen);
        EXPECT_EQ((bool)GetSetCritterdexFlag(kDiver, FLAG_GET_SEEN), c.seen && (c.battleType & BATTLE_TYPE_DOUBLE));
        EXPECT_FALSE(GetSetCritterdexFlag(kSwift, FLAG_GET_SEEN)) << "the player's side is not recorded";
    }
}

TEST_F(BattleIntro, OnlyTheUnveiledGhostRunsItsScriptAfterTheOpening)
{
    u16 unveiled = ScriptMessageId(BattleScript_OrrinScopeUnveiled);
    for (u32 type : {(u32)BATTLE_TYPE_GHOST, (u32)(BATTLE_TYPE_GHOST | BATTLE_TYPE_LEGENDARY)})
    {
        SCOPED_TRACE(type);
        setup.battleType = type;
        Report report = RunIntro();
        std::vector<u16> expected = {kStringIntroMessage, kStringSendOut};
        if (type & BATTLE_TYPE_LEGENDARY)
            expected = {kStringIntroMessage, unveiled, kStringSendOut};
        std::vector<u16> all;
        for (const Message &m : report.messages)
            if (m.frame <= sFirstTurn)
                all.push_back(m.stringId);
        EXPECT_EQ(all, expected);
    }
}

// --- Safari ---

TEST_F(BattleIntro, InASafariBattleThePlayersCopyStaysZeroedAndNoSendOutIsPrinted)
{
    setup.battleType = BATTLE_TYPE_SAFARI;
    Report report = RunIntro();
    ASSERT_GT(sFirstTurn, 0);
    BattleCritter zero = {};
    EXPECT_EQ(memcmp(&gBattleCritters[0], &zero, sizeof(zero)), 0);
    EXPECT_EQ(gBattleCritters[1].species, kFlier);
    EXPECT_EQ(MessagesOf(report, 0), (std::vector<u16>{kStringIntroMessage}));
}

// --- Switch-in effects ---

// The turn order after the intro: by speed alone.
TEST_F(BattleIntro, TheTurnOrderBeforeTheFirstTurnIsBySpeedATieByTheSeed)
{
    setup.battleType = BATTLE_TYPE_DOUBLE;
    // Speeds: battler 0 kSlow 20, 1 kFlier 90, 2 kSwift 120, 3 kDiver 60.
    setup.playerParty = {MakeCritter(kSlow, 10), MakeCritter(kSwift, 10)};
    setup.enemyParty = {MakeCritter(kFlier, 10), MakeCritter(kDiver, 10)};
    RunIntro();
    ASSERT_GT(sFirstTurn, 0);
    EXPECT_EQ(std::vector<u8>(gBattlerByTurnOrder, gBattlerByTurnOrder + 4), (std::vector<u8>{2, 1, 3, 0}));

    // Equal creatures: the seeded draw decides, the same seed the same way.
    setup.playerParty = {MakeCritter(kFlier, 10), MakeCritter(kFlier, 10)};
    setup.enemyParty = {MakeCritter(kFlier, 10), MakeCritter(kFlier, 10)};
    std::set<std::vector<u8>> orders;
    for (u16 seed = 1; seed <= 8; seed++)
    {
        setup.seed = seed;
        RunIntro();
        std::vector<u8> order(gBattlerByTurnOrder, gBattlerByTurnOrder + 4);
        RunIntro();
        EXPECT_EQ(std::vector<u8>(gBattlerByTurnOrder, gBattlerByTurnOrder + 4), order) << "seed " << seed;
        orders.insert(order);
    }
    EXPECT_GT(orders.size(), 1u);
}

// Each started script holds back the next effect until it has ended, and
// the first turn waits for the last one.
TEST_F(BattleIntro, SwitchInScriptsRunOneAfterTheOtherBeforeTheFirstTurn)
{
    const u16 kAbilityMessage = 200, kItemMessage = 201;
    constexpr u16 kItemStatRestore = 231;
    constexpr u8 kHoldEffectRestoreStats = 23;
    // The player's right creature (kSlow) frightens the foes as it comes in;
    // its script, as authored here, lowers the left foe's attack.
    AssembleBattleScript(BattleScript_IntimidateActivatesEnd3, "ability", [&](ScriptAsm *a) {
        BS_printstring(a, kAbilityMessage);
        BS_waitmessage(a, 64);
        BS_setbyte(a, ScrAddr(&gBattleCritters[1].statStages[STAT_ATK]), STAT_STAGE_NEUTRAL - 1);
        BS_end3(a);
    });
    // The left foe, wild, holds the item that restores a lowered stat: its
    // species always carries one.
    AssembleBattleScript(BattleScript_WhiteHerbEnd2, "item", [&](ScriptAsm *a) {
        BS_printstring(a, kItemMessage);
        BS_waitmessage(a, 64);
        BS_end2(a);
    });
    critter_world::SetHoldEffect(kItemStatRestore, kHoldEffectRestoreStats, 0);
    gSpeciesInfo[kFlier].itemCommon = gSpeciesInfo[kFlier].itemRare = kItemStatRestore;
    setup.battleType = BATTLE_TYPE_DOUBLE;
    Report report = RunIntro();
    ASSERT_GT(sFirstTurn, 0);
    int abilityFrame = -1, itemFrame = -1, sendOutFrame = -1;
    for (const Message &m : report.messages)
    {
        if (m.stringId == kAbilityMessage)
            abilityFrame = m.frame;
        if (m.stringId == kItemMessage)
            itemFrame = m.frame;
        if (m.stringId == kStringSendOut && m.battler == 0)
            sendOutFrame = m.frame;
    }
    ASSERT_GT(abilityFrame, sendOutFrame);
    // 64 frames of waiting for the ability's message lie between them.
    EXPECT_GT(itemFrame, abilityFrame + 64);
    EXPECT_GT(sFirstTurn, itemFrame + 64);
}

}   // namespace
