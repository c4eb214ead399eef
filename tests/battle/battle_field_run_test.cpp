// Field-to-battle-to-field runs: a battle started on the field plays its
// transition over the field, runs, and hands the game back to the field
// through its end callback (the field itself, the white-out, or the waiting
// script).
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "battle/battle.h"
#include "battle/battle_main.h"
#include "battle/battle_script_asm.h"
#include "battle/battle_scripts.h"
#include "battle/battle_setup.h"
#include "avatar_world.h"
#include "battle_choice_keys.h"
#include "battle_world.h"
#include "constants/battle.h"
#include "critter/critter.h"
#include "field/event_objects.h"
#include "field_world.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "overworld/overworld.h"
#include "overworld/player_avatar.h"
#include "overworld/trainer_see.h"
#include "overworld/roamer.h"
#include "overworld/wild_encounter.h"
#include "pc_host.h"
#include "scene_harness.h"
#include "script/event_data.h"
#include "script/script.h"
#include "script/script_asm.h"
#include "system/main.h"
#include "system/save_blocks.h"
#include "wild_world.h"

using namespace battle_world;

namespace {

// Move effect 0's script: whoever moves first ends the battle with this
// outcome (the world's fainting scripts do not count the teams).
void InstallOutcomeHit(u8 outcome)
{
    ScriptAsm a;
    ScriptAsmBegin(&a, BattleScript_EffectHit, BATTLE_SCRIPT_CAPACITY, "outcome");
    BS_setbyte(&a, ScrAddr(&gBattleOutcome), outcome);
    BS_end(&a);
    ScriptAsmFinish(&a);
    gBattleScriptsForMoveEffects[0] = PcAddrOf(BattleScript_EffectHit);
}

Critter WithStrike(Critter critter)
{
    u32 move = kMoveStrike, pp = 15;
    SetCritterData(&critter, CRITTER_FIELD_MOVE1, &move);
    SetCritterData(&critter, CRITTER_FIELD_PP1, &pp);
    return critter;
}

Choice RunAway()
{
    Choice c;
    c.action = B_ACTION_RUN;
    return c;
}

struct FieldRun
{
    bool started = false;          // the start task was there after the field's frame
    int battleFrame = -1;          // the first frame the battle's callbacks ran
    int backFrame = -1;            // the first frame the field's callback was installed
    MainCallback back = nullptr;   // that callback
    MainCallback endedThrough = nullptr;
    u8 outcome = 0;
};

// The callbacks a battle hands the field back by.
const MainCallback kFieldBack[] = {CB2_ReturnToField, CB2_ReturnToFieldLocal, CB2_WhiteOut,
                                   CB2_ReturnToFieldContinueScriptPlayMapMusic};

std::function<void()> sStartOnField;
bool sStartedOnField;

// The field's frame while the battle starts over it: its scripts and
// tasks run and its sprites animate, its vertical blank hands the palettes
// over; the first frame starts the battle.
void CB2_FieldStandIn(void)
{
    if (!sStartedOnField)
    {
        sStartedOnField = true;
        SetFieldVBlankCallback();
        sStartOnField();
    }
    ScriptContext_RunScript();
    RunTasks();
    AnimateSprites();
    BuildOamBuffer();
    UpdatePaletteFade();
}

FieldRun RunFromField(std::function<void()> start, const std::vector<Choice> &choices, int budget)
{
    static FieldRun *sRun;
    FieldRun run;
    sRun = &run;
    sStartOnField = std::move(start);
    sStartedOnField = false;
    StartChoiceKeys(choices);
    orvane_test::SceneOptions scene;
    scene.callback2 = CB2_FieldStandIn;
    scene.frames = budget;
    scene.keepPixels = false;
    scene.keysFor = [](int) { return ChoiceKeysFor(); };
    scene.onFrame = [](int frame) {
        ChoiceKeysAfterFrame();
        if (frame == 0)
            sRun->started = FindTaskIdByFunc(Task_BattleStart) != TASK_NONE;
        // The transition plays over the field's basic callback; the battle's own come after it.
        if (sRun->battleFrame < 0 && gMain.callback2 != CB2_FieldStandIn && gMain.callback2 != CB2_OverworldBasic)
            sRun->battleFrame = frame;
        for (MainCallback back : kFieldBack)
            if (sRun->battleFrame >= 0 && gMain.callback2 == back)
            {
                sRun->backFrame = frame;
                sRun->back = back;
                sRun->endedThrough = gMain.savedCallback;
                sRun->outcome = gBattleOutcome;
                quit_requested = 1;
                return;
            }
    };
    orvane_test::RunScene(scene);
    quit_requested = 0;
    sRun = nullptr;
    return run;
}

constexpr int kBudget = 4000;   // frames: transition, intro, one turn and the end

class FieldRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        field_world::InstallFieldWorld();
        wild_world::InstallWildWorld();
        Install();
        InstallBattleScripts();
        gSaveBlock1Ptr->location.mapGroup = 0;
        gSaveBlock1Ptr->location.mapNum = 0;
        sWildEncounterData = WildEncounterData{};
        ZeroPlayerPartyCritters();
        gPlayerParty[0] = WithStrike(MakeCritter(kSwift, 30));
        CalculatePlayerPartyCount();
        ZeroEnemyPartyCritters();
        memset(&gSaveBlock1Ptr->roamer, 0, sizeof(gSaveBlock1Ptr->roamer));
        gBattleOutcome = 0;
    }
    void TearDown() override { ClearBattleScripts(); }
};

// A step into grass that meets a creature.
void WildStep()
{
    for (u32 state = 0;; state++)
    {
        // The first state whose next draw passes the rate test.
        sWildEncounterData.rngState = state;
        sWildEncounterData.stepsSinceLastEncounter = 6;
        sWildEncounterData.prevMetatileBehavior = 2;
        if (TryStandardWildEncounter((u32)TILE_ENCOUNTER_LAND << 24 | 2))
            break;
        if (state > 1000)
            return;
    }
    gEnemyParty[0] = WithStrike(gEnemyParty[0]);
}

TEST_F(FieldRunTest, AWildStepWonGoesBackToTheField)
{
    InstallOutcomeHit(B_OUTCOME_WON);
    FieldRun run = RunFromField(WildStep, {}, kBudget);
    EXPECT_TRUE(run.started);
    // The start task runs the transition over the field before the battle.
    EXPECT_GT(run.battleFrame, 0);
    ASSERT_GE(run.backFrame, 0);
    EXPECT_EQ(run.endedThrough, CB2_EndWildBattle);
    EXPECT_EQ(run.outcome, B_OUTCOME_WON);
    EXPECT_EQ(run.back, CB2_ReturnToField);
    EXPECT_NE(gFieldCallback, nullptr);
    EXPECT_EQ(gBattleResources, nullptr);
    EXPECT_FALSE(gMain.inBattle);
}

TEST_F(FieldRunTest, AWildBattleLostWhitesOut)
{
    InstallOutcomeHit(B_OUTCOME_LOST);
    FieldRun run = RunFromField(WildStep, {}, kBudget);
    ASSERT_GE(run.backFrame, 0);
    EXPECT_EQ(run.endedThrough, CB2_EndWildBattle);
    EXPECT_EQ(run.outcome, B_OUTCOME_LOST);
    EXPECT_EQ(run.back, CB2_WhiteOut);
}

// The roaming creature: beaten it roams no more; run from, it goes on
// roaming with the HP it has left.
TEST_F(FieldRunTest, TheRoamerIsInactiveAfterAWinAndActiveAfterRunning)
{
    struct Case
    {
        const char *name;
        u8 outcome;   // the hit's outcome; 0: the player runs
        bool active;
    };
    const Case cases[] = {{"won", B_OUTCOME_WON, false}, {"ran", 0, true}};
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        Roamer &roamer = gSaveBlock1Ptr->roamer;
        roamer.species = kSlow;
        roamer.level = 7;
        roamer.hp = 5;
        roamer.active = TRUE;
        InstallOutcomeHit(c.outcome);
        FieldRun run = RunFromField(
            [] {
                CreateRoamerCritterInstance();
                gEnemyParty[0] = WithStrike(gEnemyParty[0]);
                StartRoamerBattle();
            },
            c.outcome == 0 ? std::vector<Choice>{RunAway()} : std::vector<Choice>{}, kBudget);
        EXPECT_TRUE(run.started);
        ASSERT_GE(run.backFrame, 0);
        EXPECT_EQ(run.endedThrough, CB2_EndWildBattle);
        EXPECT_EQ(run.outcome, c.outcome == 0 ? B_OUTCOME_RAN : c.outcome);
        EXPECT_EQ(run.back, CB2_ReturnToField);
        // The save blocks may move at boot: read the record afresh.
        EXPECT_EQ(gSaveBlock1Ptr->roamer.active, c.active);
        EXPECT_EQ(gSaveBlock1Ptr->roamer.species, kSlow);
    }
}

// --- A trainer who spots the player ---

constexpr Coords16 kStart = {20, 16};
constexpr u8 kTrainerLocalId = 1;   // the avatar map's first template
constexpr u16 kTrainer = 40;
constexpr u16 kSpecialEndTrainerApproach = 55;

}   // namespace

PC_SCRIPT_STORAGE(sSpottingTrainerScript, 96);

namespace {

class TrainerRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        memset(&gSaveBlock1, 0, sizeof(gSaveBlock1));
        memset(&gSaveBlock2, 0, sizeof(gSaveBlock2));
        avatar_world::InstallAvatarWorld();
        Install();
        InstallBattleScripts();
        InstallOutcomeHit(B_OUTCOME_WON);
        ZeroPlayerPartyCritters();
        gPlayerParty[0] = WithStrike(MakeCritter(kSwift, 30));
        CalculatePlayerPartyCount();
        ZeroEnemyPartyCritters();
        // The trainer's party is the one already set (its record names none).
        gEnemyParty[0] = WithStrike(MakeCritter(kSlow, 7));
        gTrainers[kTrainer] = Trainer{};
        gTrainers[kTrainer].trainerClass = 1;
        ClearTrainerFlag(kTrainer);
        gSpecialVar_0x8003 = 0;
        // The trainer's own script: its battle, then what it says once beaten.
        ScriptAsm a;
        ScriptAsmBegin(&a, sSpottingTrainerScript, sizeof(sSpottingTrainerScript), "trainer");
        SA_trainerbattle(&a, TRAINER_BATTLE_SINGLE, kTrainer, kTrainerLocalId, ScrLabel("intro"), ScrLabel("defeat"));
        SA_setvar(&a, 0x8003, 1);
        SA_releaseall(&a);
        SA_end(&a);
        ScriptAsmLabel(&a, "intro");
        ScriptAsmText(&a, "HEY");
        ScriptAsmLabel(&a, "defeat");
        ScriptAsmText(&a, "OH");
        ScriptAsmFinish(&a);
        // The approach: the trainer walks up, then the battle, then the
        // script behind the trainer's battle.
        ScriptAsm b;
        ScriptAsmBegin(&b, EventScript_DoTrainerBattleFromApproach, TRAINER_BATTLE_SCRIPT_CAPACITY, "approach");
        SA_lockall(&b);
        SA_special(&b, kSpecialEndTrainerApproach);
        SA_waitstate(&b);
        SA_dotrainerbattle(&b);
        SA_gotopostbattlescript(&b);
        ScriptAsmFinish(&b);
    }
    void TearDown() override
    {
        ClearBattleScripts();
        memset(EventScript_DoTrainerBattleFromApproach, 0, TRAINER_BATTLE_SCRIPT_CAPACITY);
        gTrainers[kTrainer] = Trainer{};
        ClearTrainerFlag(kTrainer);
    }
};

// On the field: a trainer three tiles east of the player, facing west.
void EnterBesideTrainer()
{
    ScriptContext_Init();
    avatar_world::EnterWithAvatar(kStart, DIR_NORTH);
    PlayerAvatarObject()->currentElevation = 3;
    for (ObjectEventTemplate &t : gSaveBlock1Ptr->objectEventTemplates)
        if (t.localId == kTrainerLocalId)
            t.script = PcAddrOf(sSpottingTrainerScript);
    RemoveObjectEventByLocalIdAndMap(kTrainerLocalId, gSaveBlock1Ptr->location.mapNum,
                                     gSaveBlock1Ptr->location.mapGroup);
    u8 slot = SpawnSpecialObjectEventParameterized(OBJ_EVENT_GFX_LITTLE_BOY, 0, kTrainerLocalId,
                                                   (s16)(kStart.x + 3), kStart.y, 3);
    if (slot >= OBJECT_EVENTS_COUNT)
        return;
    ObjectEvent &o = gObjectEvents[slot];
    o.trainerType = TRAINER_TYPE_NORMAL;
    o.trainerRange_berryTreeId = 3;
    o.facingDirection = DIR_WEST;
    o.currentElevation = 3;
    // The player is in sight.
    CheckForTrainersWantingBattle();
}

TEST_F(TrainerRunTest, ASpottingTrainerIsBattledFlaggedAndItsScriptGoesOnAfterTheBattle)
{
    FieldRun run = RunFromField(EnterBesideTrainer, {}, kBudget);
    EXPECT_FALSE(run.started);   // the trainer walks up first
    ASSERT_GE(run.battleFrame, 0);
    ASSERT_GE(run.backFrame, 0);
    EXPECT_EQ(gTrainerBattleOpponent_A, kTrainer);
    EXPECT_EQ(run.endedThrough, CB2_EndTrainerBattle);
    EXPECT_EQ(run.outcome, B_OUTCOME_WON);
    EXPECT_EQ(run.back, CB2_ReturnToFieldContinueScriptPlayMapMusic);
    EXPECT_TRUE(HasTrainerBeenFought(kTrainer));
    EXPECT_EQ(gSpecialVar_0x8003, 0);   // the script waits for the field
    // The field back enables the waiting script: it goes on behind the
    // trainer's battle command.
    ScriptContext_Enable();
    for (int frame = 0; frame < 10 && ScriptContext_IsEnabled(); frame++)
        ScriptContext_RunScript();
    EXPECT_EQ(gSpecialVar_0x8003, 1);
    // Beaten, the trainer no longer wants a battle.
    EXPECT_TRUE(GetTrainerFlagFromScriptPointer(sSpottingTrainerScript));
}

}   // namespace
