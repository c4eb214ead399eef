// The battle script commands that hand the scene one controller command: the
// status animations (none behind a doll, in the air or with animations
// off), the trainer sliding in, the sprite shown again, the fainting cry,
// the party summary drawn and hidden, the sounds and the end of a link
// battle; each goes to the battler its operand selects.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "attack_world.h"
#include "battle/battle.h"
#include "battle/battle_script_asm.h"
#include "battle/battle_script_commands.h"
#include "battle/battle_scripts.h"
#include "battle_scene/battle_controllers.h"
#include "battle_world.h"
#include "command_fixture.h"
#include "heap_support.h"
#include "system/heap.h"

using namespace attack_world;

PC_SCRIPT_STORAGE(gSceneCommandTestStore, 32);

namespace {

constexpr u8 kTarget = 0;     // the selectors
constexpr u8 kAttacker = 1;

class SceneCommands : public CommandFixture
{
protected:
    SceneCommands() : CommandFixture(gSceneCommandTestStore, sizeof(gSceneCommandTestStore)) {}
    // Runs the one command; whether the script moved past it.
    bool RunOne(const std::function<void(ScriptAsm *)> &command, u32 length)
    {
        CommandFixture::RunOne(command, length);
        return Advanced();
    }
};

TEST_F(SceneCommands, EachSendsItsControllerCommandToTheSelectedBattler)
{
    struct Case
    {
        const char *name;
        std::function<void()> set;
        std::function<void(ScriptAsm *)> command;
        u32 length;
        u8 battler;
        u8 controllerCommand;
        std::vector<u8> bytes;   // from byte 1 of the controller command
    };
    const Case cases[] = {
        {"the target's status", [] { gBattleCritters[1].status1 = STATUS1_BURN; },
         [](ScriptAsm *a) { BS_statusanimation(a, kTarget); }, 2, 1, CONTROLLER_STATUSANIMATION,
         {0, (u8)STATUS1_BURN, 0, 0, 0}},
        {"the attacker's confusion under its mask",
         [] { gBattleCritters[0].status2 = STATUS2_CONFUSION | STATUS2_FLINCHED; },
         [](ScriptAsm *a) { BS_status2animation(a, kAttacker, (u32)STATUS2_CONFUSION); }, 6, 0,
         CONTROLLER_STATUSANIMATION, {1, (u8)STATUS2_CONFUSION, 0, 0, 0}},
        {"a chosen status", [] {}, [](ScriptAsm *a) { BS_chosenstatusanimation(a, kTarget, 1, 0x01020304u); }, 7, 1,
         CONTROLLER_STATUSANIMATION, {1, 4, 3, 2, 1}},
        {"the opponent's trainer slides in", [] {}, [](ScriptAsm *a) { BS_trainerslidein(a, 1); }, 2, 1,
         CONTROLLER_TRAINERSLIDE, {}},
        {"the player's trainer slides in", [] {}, [](ScriptAsm *a) { BS_trainerslidein(a, 0); }, 2, 0,
         CONTROLLER_TRAINERSLIDE, {}},
        {"the attacker shown again", [] {}, [](ScriptAsm *a) { BS_makevisible(a, kAttacker); }, 2, 0,
         CONTROLLER_SPRITEINVISIBILITY, {0}},
        {"the target's fainting cry", [] {}, [](ScriptAsm *a) { BS_playfaintcry(a, kTarget); }, 2, 1,
         CONTROLLER_FAINTINGCRY, {}},
        {"the summary hidden", [] {}, [](ScriptAsm *a) { BS_hidepartystatussummary(a, kTarget); }, 2, 1,
         CONTROLLER_HIDEPARTYSTATUSSUMMARY, {}},
        {"a sound by the attacker", [] { gBattlerAttacker = 1; }, [](ScriptAsm *a) { BS_playse(a, 0x0123); }, 3, 1,
         CONTROLLER_PLAYSE, {0x23, 0x01}},
        {"a fanfare by the attacker", [] {}, [](ScriptAsm *a) { BS_fanfare(a, 0x0456); }, 3, 0,
         CONTROLLER_PLAYFANFARE, {0x56, 0x04}},
        {"the link battle's end to the player", [] { gBattleOutcome = B_OUTCOME_LOST; },
         [](ScriptAsm *a) { BS_endlinkbattle(a); }, 1, 0, CONTROLLER_ENDLINKBATTLE, {B_OUTCOME_LOST}},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        ResetPipelineState();
        c.set();
        EXPECT_TRUE(RunOne(c.command, c.length));
        ASSERT_EQ(sSent.size(), 1u);
        EXPECT_EQ(sSent[0].battler, c.battler);
        EXPECT_EQ(sSent[0].command, c.controllerCommand);
        for (u32 i = 0; i < c.bytes.size(); i++)
            EXPECT_EQ(sSent[0].bytes[1 + i], c.bytes[i]) << "byte " << i + 1;
    }
}

// Nothing is shown of a status behind a doll, in the air or underground,
// or with the animations off; the script goes on all the same.
TEST_F(SceneCommands, NoStatusAnimationBehindADollOutOfSightOrWithAnimationsOff)
{
    struct Case
    {
        const char *name;
        std::function<void()> set;
    };
    const Case cases[] = {
        {"behind a doll", [] { gDisableStructs[1].substituteHP = 10; }},
        {"in the air", [] { gStatuses3[1] = STATUS3_ON_AIR; }},
        {"underground", [] { gStatuses3[1] = STATUS3_UNDERGROUND; }},
        {"animations off", [] { gHitMarker |= HITMARKER_NO_ANIMATIONS; }},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        ResetPipelineState();
        gBattleCritters[1].status1 = STATUS1_PARALYSIS;
        c.set();
        EXPECT_TRUE(RunOne([](ScriptAsm *a) { BS_statusanimation(a, kTarget); }, 2));
        EXPECT_TRUE(sSent.empty());
    }
}

// The status animation and the summary wait for the controllers: while one
// is busy the command stays where it is and sends nothing.
TEST_F(SceneCommands, TheStatusAnimationAndTheSummaryWaitForBusyControllers)
{
    for (bool summary : {false, true})
    {
        SCOPED_TRACE(summary ? "summary" : "status");
        ResetPipelineState();
        sSent.clear();
        gCurrentActionFuncId = B_ACTION_EXEC_SCRIPT;
        Load(gSceneCommandTestStore, sizeof(gSceneCommandTestStore), [&](ScriptAsm *a) {
            if (summary)
                BS_drawpartystatussummary(a, kTarget);
            else
                BS_statusanimation(a, kTarget);
            BS_end(a);
        });
        gBattleControllerExecFlags = 1u << 3;
        HandleAction_RunBattleScript();
        EXPECT_EQ(gBattlescriptCurrInstr, PcAddrOf(gSceneCommandTestStore));
        EXPECT_TRUE(sSent.empty());
        gBattleControllerExecFlags = 0;
    }
}

// The summary carries each slot's HP and status; an empty slot or an egg
// reads as HP 0xFFFF, the ball shown empty.
TEST_F(SceneCommands, ThePartySummaryCarriesEachSlotsHpAndStatusAndMarksEmptySlots)
{
    memset(gEnemyParty, 0, sizeof(gEnemyParty));
    gEnemyParty[0] = battle_world::MakeCritter(battle_world::kFlier, 5);
    gEnemyParty[2] = battle_world::MakeCritter(battle_world::kDiver, 7);
    u16 hp0 = 11, hp2 = 0;
    u32 burn = STATUS1_BURN;
    SetCritterData(&gEnemyParty[0], CRITTER_FIELD_HP, &hp0);
    SetCritterData(&gEnemyParty[0], CRITTER_FIELD_STATUS, &burn);
    SetCritterData(&gEnemyParty[2], CRITTER_FIELD_HP, &hp2);
    EXPECT_TRUE(RunOne([](ScriptAsm *a) { BS_drawpartystatussummary(a, kTarget); }, 2));
    ASSERT_EQ(sSent.size(), 1u);
    EXPECT_EQ(sSent[0].battler, 1);
    EXPECT_EQ(sSent[0].command, CONTROLLER_DRAWPARTYSTATUSSUMMARY);
    const u8 *cmd = gBattleBufferA[1];
    HpAndStatus party[PARTY_SIZE];
    memcpy(party, cmd + 4, sizeof(party));
    EXPECT_EQ(party[0].hp, 11);
    EXPECT_EQ(party[0].status, (u32)STATUS1_BURN);
    EXPECT_EQ(party[1].hp, 0xFFFF) << "empty";
    EXPECT_EQ(party[2].hp, 0) << "fainted";
    for (u32 i = 3; i < PARTY_SIZE; i++)
        EXPECT_EQ(party[i].hp, 0xFFFF);
}

}   // namespace
