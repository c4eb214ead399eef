// Field input on map A with the avatar: the decoded flags, the fixed order
// of the triggers (with the stand-ins of trainer sight, encounters and the
// counters as spies), interactions, walking into signs, coordinate events,
// the step counters and the warps taken from tiles.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "avatar_world.h"
#include "constants/field.h"
#include "constants/metatile_behaviors.h"
#include "critter/breeding.h"
#include "critter/critter.h"
#include "field/event_objects.h"
#include "field/object_movement.h"
#include "frontend/start_menu.h"
#include "gfx/task.h"
#include "overworld/bike.h"
#include "overworld/field_fadetransition.h"
#include "overworld/field_input.h"
#include "overworld/field_poison.h"
#include "overworld/fieldmap.h"
#include "overworld/overworld.h"
#include "warp_destination.h"
#include "overworld/player_avatar.h"
#include "overworld/trainer_see.h"
#include "overworld/rematch.h"
#include "overworld/wild_encounter.h"
#include "script/event_data.h"
#include "script/quest_log.h"
#include "script/script.h"
#include "script/script_asm.h"
#include "seeing_trainer.h"
#include "sound_support.h"
#include "system/main.h"
#include "system/save_blocks.h"
#include "system/sound_driver.h"
#include "vnt/io_reg.h"

// Script storage for the test's own events.
PC_SCRIPT_STORAGE(gFieldInputScriptA, EVENT_SCRIPT_CAPACITY);
// Holds the second script of a test that needs two, and the script behind the signs.
PC_SCRIPT_STORAGE(gFieldInputScriptB, EVENT_SCRIPT_CAPACITY);
// Never filled with commands: only its address is compared, as the script of the boy's template.
PC_SCRIPT_STORAGE(gFieldInputScriptC, EVENT_SCRIPT_CAPACITY);

namespace {

using avatar_world::SetCell;
using namespace field_world;

constexpr Coords16 kStart = {20, 16};   // template (13, 9)
constexpr u16 kRanFlag = 0x300;         // set by every script a test marks

std::vector<std::string> sCalls;
void Record(const char *name)
{
    sCalls.push_back(name);
}

// Writes "setflag kRanFlag + n; end" into a script object.
void Mark(u8 *script, u16 n = 0)
{
    // Overwrites whatever the buffer held. Tests also mark the game's own scripts this way, such
    // as EventScript_PC, so that a flag shows which one was started and its real commands don't
    // run.
    ScriptAsm a;
    ScriptAsmBegin(&a, script, EVENT_SCRIPT_CAPACITY, "mark");
    SA_setflag(&a, (u16)(kRanFlag + n));
    SA_end(&a);
    ScriptAsmFinish(&a);
}

// Runs the global context a few steps; TRUE when the mark n was set.
bool Ran(u16 n = 0)
{
    // Four passes are enough for the two commands of a marked script. This moves the context on
    // and so is more than a query, and the flag stays set afterwards: a test that asks again for
    // the same mark has to clear it first.
    for (int i = 0; i < 4; i++)
        ScriptContext_RunScript();
    return FlagGet((u16)(kRanFlag + n)) == TRUE;
}

// Storage for the test map's own events and scripts.
constexpr u32 kEventsAt = 200;
u8 *const sScriptA = gFieldInputScriptA;

// Arming and asking must name the same sound effect number, or SelectPlayed would ask about a
// sound that was never armed.
void ArmSelectSound()
{
    orvane_test::ArmSoundEffect(5);
}
bool SelectPlayed()
{
    return orvane_test::SoundEffectPlayed(5);
}

// Puts the avatar on map A at kStart, facing north, with an empty party and no events on the map.
// Each test then adds the events, tiles and creatures it needs and calls the input code directly.
class FieldInputTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Cleared before the world is installed, so anything the installation stores there is
        // kept. Several tests count on this without saying so: they expect variable 0x4050 and the
        // step statistic to start at 0.
        memset(&gSaveBlock1, 0, sizeof(gSaveBlock1));
        memset(&gSaveBlock2, 0, sizeof(gSaveBlock2));
        avatar_world::InstallAvatarWorld();
        ZeroPlayerPartyCritters();
        gPlayerPartyCount = 0;
        gQuestLogState = 0;
        gMain = Main{};
        // The cases count and find their own tasks: none an earlier case left.
        ResetTasks();
        ScriptContext_Init();
        gMapEvents[0].warpCount = 0;   // map A keeps its objects, not its events
        gMapEvents[0].coordEventCount = 0;
        gMapEvents[0].bgEventCount = 0;
        sCalls.clear();
        gFieldCallTrace = Record;
        Enter(kStart, DIR_NORTH);
    }
    void TearDown() override
    {
        // The hook is global, so it must not go on pointing at this file's recorder after the
        // test.
        gFieldCallTrace = nullptr;
        UnlockPlayerFieldControls();
    }
    // Also called in the middle of a test, to start a case with a fresh avatar and an empty script
    // context.
    void Enter(Coords16 pos, u8 facing)
    {
        avatar_world::EnterWithAvatar(pos, facing);
        // The same elevation as in the events made by Coord and in the positions the tests write
        // by hand, so that elevation is no reason for an event not to match.
        PlayerAvatarObject()->currentElevation = 3;
        gPlayerAvatar.flags &= ~PLAYER_AVATAR_FLAG_CONTROLLABLE;
        ScriptContext_Init();
    }
    // Map A's own event lists for the test (template coordinates).
    void Events(std::initializer_list<WarpEvent> warps, std::initializer_list<CoordEvent> coords,
                std::initializer_list<BgEvent> bgs)
    {
        // Each call replaces all three lists of map A's entry. A list passed empty gets the count
        // 0, so events of an earlier call are no longer found.
        MapEvents &e = gMapEvents[0];
        e.warpCount = (u8)warps.size();
        e.coordEventCount = (u8)coords.size();
        e.bgEventCount = (u8)bgs.size();
        u32 i = 0;
        // The events are copied to slot 200 and up of the shared arrays. Their order in the call
        // is kept, and it matters: it is the warp index SetupWarp takes and the order in which
        // coordinate events are tried.
        for (const WarpEvent &w : warps)
            gMapWarpEvents[kEventsAt + i++] = w;
        i = 0;
        for (const CoordEvent &c : coords)
            gMapCoordEvents[kEventsAt + i++] = c;
        i = 0;
        for (const BgEvent &b : bgs)
            gMapBgEvents[kEventsAt + i++] = b;
        e.warps = PcAddrOf(&gMapWarpEvents[kEventsAt]);
        e.coordEvents = PcAddrOf(&gMapCoordEvents[kEventsAt]);
        e.bgEvents = PcAddrOf(&gMapBgEvents[kEventsAt]);
        // The lookups go through the loaded header, so it has to point at this entry as well.
        gMapHeader.events = PcAddrOf(&e);
    }
    // The event answers when the variable named by trigger matches index; a trigger of 0 runs its
    // script at once. A null script is stored as address 0, for an event that has nothing to run.
    static CoordEvent Coord(s16 x, s16 y, u16 trigger, u16 index, const u8 *script)
    {
        CoordEvent c{};
        c.x = (u16)x;
        c.y = (u16)y;
        c.elevation = 3;
        c.trigger = trigger;
        c.index = index;
        c.script = script != nullptr ? PcAddrOf(script) : 0;
        return c;
    }
    // Events are stored in template coordinates, without the border around the grid. With a border
    // of 7, kStart's x of 20 becomes 13.
    static s16 TX(s16 gridX) { return (s16)(gridX - MAP_OFFSET); }
    static s16 TY(s16 gridY) { return (s16)(gridY - MAP_OFFSET); }
    // The input of a frame in which a step has just ended and no button is pressed.
    FieldInput StepInput()
    {
        FieldInput input{};
        input.tookStep = TRUE;
        input.checkStandardWildEncounter = TRUE;
        return input;
    }
};

// --- Decoding ---

TEST_F(FieldInputTest, TheFlagsFollowTheTransitionStateTheTileTheSpeedAndThePlayback)
{
    struct Case
    {
        const char *name;
        u8 transition, running;
        // Conditions the case sets up besides the transition state: a forced movement tile
        // underfoot, a bike at its highest speed, or a playback.
        bool forcedTile, fastest, playback;
        // What the decoder should answer. The value held is compared with both heldDirection and
        // heldDirection2.
        bool a, start, held, wild, step;
        u8 dpad;
    };
    // Two pairs of rows show the finer rules. A turn that ends on a tile's centre checks for
    // encounters but isn't a step, while a forced tile blocks everything at the end of a move and
    // nothing when the player stands still.
    const Case cases[] = {
        {"standing", T_NOT_MOVING, NOT_MOVING, false, false, false, true, true, true, false, false, DIR_WEST},
        {"between tiles", T_TILE_TRANSITION, MOVING, false, false, false, false, false, false, false, false, DIR_WEST},
        {"a step's end", T_TILE_CENTER, MOVING, false, false, false, true, true, true, true, true, DIR_WEST},
        {"a turn's end", T_TILE_CENTER, TURN_DIRECTION, false, false, false, true, true, true, true, false, DIR_WEST},
        {"a forced tile", T_TILE_CENTER, MOVING, true, false, false, false, false, false, false, false, DIR_WEST},
        {"standing on a forced tile", T_NOT_MOVING, MOVING, true, false, false, true, true, true, false, false, DIR_WEST},
        {"the fastest bike", T_NOT_MOVING, NOT_MOVING, false, true, false, false, false, true, false, false, DIR_WEST},
        {"playback", T_TILE_CENTER, MOVING, false, false, true, false, true, false, true, true, DIR_NONE},
    };
    for (const Case &c : cases)
    {
        // A forced tile or a bike set up for one row must not reach the next, so each row enters
        // the map again.
        Enter(kStart, DIR_NORTH);
        if (c.forcedTile)
            SetCell(kStart.x, kStart.y, 0, MB_WALK_EAST);
        if (c.fastest)
        {
            // The flag alone isn't enough: the frame counter has to be 2 as well for the bike to
            // count as being at its fastest.
            gPlayerAvatar.flags |= PLAYER_AVATAR_FLAG_MACH_BIKE;
            gPlayerAvatar.bikeFrameCounter = 2;
        }
        gQuestLogState = c.playback ? QL_STATE_PLAYBACK : 0;
        gPlayerAvatar.tileTransitionState = c.transition;
        gPlayerAvatar.runningState = c.running;
        FieldInput input{};
        // Left is only among the held keys, the last argument. The direction pad is decoded from
        // these in every state, even between tiles, and only the playback suppresses it.
        FieldGetPlayerInput(&input, A_BUTTON | START_BUTTON, DPAD_LEFT | A_BUTTON);
        EXPECT_EQ(input.pressedAButton, c.a) << c.name;
        EXPECT_EQ(input.pressedStartButton, c.start) << c.name;
        EXPECT_EQ(input.heldDirection, c.held) << c.name;
        EXPECT_EQ(input.heldDirection2, c.held) << c.name;
        EXPECT_EQ(input.checkStandardWildEncounter, c.wild) << c.name;
        EXPECT_EQ(input.tookStep, c.step) << c.name;
        EXPECT_EQ(input.dpadDirection, c.dpad) << c.name;
    }
    // The state is global and the last row leaves it at playback.
    gQuestLogState = 0;
}

// --- Trigger order ---

TEST_F(FieldInputTest, ASeeingTrainerBeatsAPendingStepScript)
{
    Mark(sScriptA);
    Events({}, {Coord(TX(kStart.x), TY(kStart.y), 0x4050, 0, sScriptA)}, {});
    // Both triggers are ready on the same step, so the result shows which one is asked first.
    ObjectEvent *trainer = orvane_test::PlaceSeeingTrainer(kStart.x, kStart.y);
    ASSERT_NE(trainer, nullptr);
    FieldInput input = StepInput();
    EXPECT_TRUE(ProcessPlayerFieldInput(&input));
    EXPECT_FALSE(Ran());
    // The trainer ends the processing before the step is counted, which is why the statistic is
    // still 0 here and 1 after the second input.
    EXPECT_EQ(GetGameStat(GAME_STAT_STEPS), 0u);

    // Once the trainer is beaten and the approach is over, the step script runs.
    SetTrainerFlag(orvane_test::kSeeingTrainerId);
    // The first input left the approach behind, with its tasks, its script and the lock. All of it
    // has to go before a second step can be processed.
    ResetTasks();
    ScriptContext_Init();
    UnlockPlayerFieldControls();
    input = StepInput();
    EXPECT_TRUE(ProcessPlayerFieldInput(&input));
    EXPECT_TRUE(Ran());
    EXPECT_EQ(GetGameStat(GAME_STAT_STEPS), 1u);
}

TEST_F(FieldInputTest, AnUnmatchedCoordinateEventLetsTheStepsOtherChecksRun)
{
    Mark(sScriptA);
    Events({}, {Coord(TX(kStart.x), TY(kStart.y), 0x4050, 0x0102, sScriptA)}, {});
    // The index 0x0102 is 258 as a whole and 2 in its low byte. A variable of 1 matches neither,
    // so the event gives no script and the step goes on to the other checks.
    VarSet(0x4050, 1);   // neither 0x0102 nor its low byte 2
    VarSet(0x4020, 3);   // repel steps
    // A marker value. The encounter check stores the tile's behaviour here, so any other value
    // afterwards proves that it ran.
    sWildEncounterData.prevMetatileBehavior = 0xFFFF;
    FieldInput input = StepInput();
    // FALSE although several counters moved: counting alone doesn't use up the input, only a
    // script or a warp that starts does.
    EXPECT_FALSE(ProcessPlayerFieldInput(&input));
    EXPECT_FALSE(Ran());
    EXPECT_EQ(VarGet(0x4020), 2);   // the repel counter ran
    EXPECT_NE(sWildEncounterData.prevMetatileBehavior, 0xFFFF);   // so did the encounter check
    EXPECT_EQ(VarGet(VAR_FRIENDSHIP_STEP_COUNTER), 1);
    EXPECT_EQ(VarGet(VAR_POISON_STEP_COUNTER), 1);

    // The low 8 bits of the index match.
    VarSet(0x4050, 2);
    // 0x0102 & 0xFF is 2, so the same event now answers and the input is used up.
    input = StepInput();
    EXPECT_TRUE(ProcessPlayerFieldInput(&input));
    EXPECT_TRUE(Ran());
}

TEST_F(FieldInputTest, TriggerZeroRunsAtOnceAndTheWalkGoesOn)
{
    u8 *sSecond = gFieldInputScriptB;
    Mark(sScriptA, 0);
    Mark(sSecond, 1);
    CoordEvent weather = Coord(TX(kStart.x), TY(kStart.y), 3, 0, nullptr);
    // All three events lie on the same cell and are tried in this order. The one that gives the
    // answer has to be last, or the search would end before the others were reached.
    Events({}, {Coord(TX(kStart.x), TY(kStart.y), 0, 0, sScriptA), weather, Coord(TX(kStart.x), TY(kStart.y), 0x4051, 0, sSecond)},
           {});
    MapPosition position;
    GetPlayerPosition(&position);
    // The first ran immediately (its flag is set without the context), the
    // weather event gave nothing, the third is the answer.
    EXPECT_EQ(GetCoordEventScriptAtMapPosition(&position), sSecond);
    EXPECT_TRUE(FlagGet(kRanFlag));
    // The script of the third event is only returned. Starting it is left to the caller, so its
    // flag is still clear.
    EXPECT_FALSE(FlagGet(kRanFlag + 1));
}

TEST_F(FieldInputTest, AStartedScriptLocksTheControls)
{
    Mark(sScriptA);
    Events({}, {Coord(TX(kStart.x), TY(kStart.y), 0x4050, 0, sScriptA)}, {});
    // A walk that has just ended on the cell.
    ObjectEvent *o = PlayerAvatarObject();
    // A held movement that is both active and finished is how the end of a step looks to the
    // avatar code. Together with the running state it makes the update count a step without any
    // key pressed.
    o->movementActionId = GetWalkNormalMovementAction(DIR_NORTH);
    o->heldMovementActive = TRUE;
    o->heldMovementFinished = TRUE;
    gPlayerAvatar.runningState = MOVING;
    // Goes the whole way, from updating the avatar through decoding the input to the triggers. The
    // lock is checked here because it is this caller that sets it, not the functions the other
    // tests call directly.
    DoCB1_Overworld(0, 0);
    EXPECT_TRUE(ArePlayerFieldControlsLocked());
    EXPECT_TRUE(Ran());
}

TEST_F(FieldInputTest, CountersFireOnTheirStepsButNotOnType9MapsOrForcedTiles)
{
    // A poisoned creature at 1 hit point: the poison step makes it faint.
    CreateCritter(&gPlayerParty[0], 1, 5, 0, FALSE, 0, 0, 0);
    const u32 poison = 0x08;
    const u16 hp = 1;
    SetCritterData(&gPlayerParty[0], CRITTER_FIELD_STATUS, &poison);
    SetCritterData(&gPlayerParty[0], CRITTER_FIELD_HP, &hp);
    // Replaces the real script, so the faint is seen only as a flag.
    Mark(EventScript_FieldPoison);
    int fired = 0;
    // The counter fires on every fifth step. Nothing in between cures the creature or runs the
    // script that was started, so step 10 fires just as step 5 did.
    for (int step = 1; step <= 10; step++)
        if (TryStartStepCountScript(MB_NORMAL))
            fired++;
    EXPECT_EQ(fired, 2);   // steps 5 and 10
    EXPECT_TRUE(Ran());

    // One short of firing: a step that was counted would reach 5 and start the script. Finding the
    // 4 unchanged after each refusal shows that the step wasn't counted at all.
    VarSet(VAR_POISON_STEP_COUNTER, 4);
    EXPECT_FALSE(TryStartStepCountScript(MB_WALK_EAST));
    EXPECT_EQ(VarGet(VAR_POISON_STEP_COUNTER), 4);
    gPlayerAvatar.flags |= PLAYER_AVATAR_FLAG_FORCED;
    EXPECT_FALSE(TryStartStepCountScript(MB_NORMAL));
    gPlayerAvatar.flags &= ~PLAYER_AVATAR_FLAG_FORCED;
    // Stays set for the rest of the test, so the friendship steps below also show that this
    // counter ignores the map type.
    gMapHeader.mapType = MAP_TYPE_SECRET_BASE;
    EXPECT_FALSE(TryStartStepCountScript(MB_NORMAL));
    EXPECT_EQ(VarGet(VAR_POISON_STEP_COUNTER), 4);

    // Friendship: every 128th counted step, on any tile.
    VarSet(VAR_FRIENDSHIP_STEP_COUNTER, 126);
    // The counter wraps at 128: 126 becomes 127, and the next step takes it back to 0. The forced
    // tile that stopped the poison counter makes no difference here.
    TryStartStepCountScript(MB_WALK_EAST);
    EXPECT_EQ(VarGet(VAR_FRIENDSHIP_STEP_COUNTER), 127);
    TryStartStepCountScript(MB_WALK_EAST);
    EXPECT_EQ(VarGet(VAR_FRIENDSHIP_STEP_COUNTER), 0);
}

// Each step counts the daycare's creatures and the egg cycle; the step that
// ends a cycle with an egg due in the party starts the hatch.
TEST_F(FieldInputTest, StepsCountTheDaycareAndTheStepThatEndsACycleHatchesADueEgg)
{
    Critter held;
    CreateCritter(&held, 1, 5, 0, FALSE, 0, 0, 0);
    // The same creature is put into both daycares, so a single step has to raise two separate step
    // counts.
    gSaveBlock1Ptr->route5DayCareCritter.critter = held.box;
    gSaveBlock1Ptr->daycare.critters[0].critter = held.box;
    CreateCritter(&gPlayerParty[1], 1, 5, 0, FALSE, 0, 0, 0);
    // For an egg the friendship field holds the cycles left, and with 0 the egg hatches when the
    // current cycle ends.
    const u32 isEgg = 1, cyclesLeft = 0;
    SetCritterData(&gPlayerParty[1], CRITTER_FIELD_IS_EGG, &isEgg);
    SetCritterData(&gPlayerParty[1], CRITTER_FIELD_FRIENDSHIP, &cyclesLeft);
    // An ordinary creature fills slot 0, so the egg sits in slot 1. The slot number reported later
    // then differs from a variable that was never written.
    CreateCritter(&gPlayerParty[0], 1, 5, 0, FALSE, 0, 0, 0);
    gPlayerPartyCount = 2;
    // Two steps before the end of the cycle. The first input brings the counter to one below the
    // boundary and starts nothing, the second reaches it and starts the hatch.
    gSaveBlock1Ptr->daycare.stepCounter = EGG_CYCLE_BOUNDARY - 2;
    Mark(EventScript_EggHatch);

    FieldInput input = StepInput();
    EXPECT_FALSE(ProcessPlayerFieldInput(&input));
    EXPECT_FALSE(Ran());
    input = StepInput();
    EXPECT_TRUE(ProcessPlayerFieldInput(&input));
    EXPECT_TRUE(Ran());
    EXPECT_EQ(gSpecialVar_0x8004, 1);   // the egg's slot
    EXPECT_EQ(GetGameStat(GAME_STAT_HATCHED_EGGS), 1u);
    // Both inputs counted, including the one that started the hatch: the daycare counts before the
    // script ends the processing.
    EXPECT_EQ(gSaveBlock1Ptr->route5DayCareCritter.steps, 2u);
    EXPECT_EQ(gSaveBlock1Ptr->daycare.critters[0].steps, 2u);
    EXPECT_EQ(gSaveBlock1Ptr->daycare.critters[1].steps, 0u);   // an empty slot counts nothing
}

// --- Interactions ---

TEST_F(FieldInputTest, InteractionsFindObjectsAcrossCountersSignsByFacingAndTiles)
{
    // Two cells north of the player, which leaves the cell in front empty. He can only be found by
    // a search that looks one cell past a counter.
    u8 boy = SpawnSpecialObjectEventParameterized(OBJ_EVENT_GFX_LITTLE_BOY, 0, 1, kStart.x, (s16)(kStart.y - 2), 3);
    ASSERT_LT(boy, OBJECT_EVENTS_COUNT);
    for (ObjectEventTemplate &t : gSaveBlock1Ptr->objectEventTemplates)
        if (t.localId == 1)
            t.script = PcAddrOf(gFieldInputScriptC);
    MapPosition front = {kStart.x, (s16)(kStart.y - 1), 3};
    // Across a counter the boy behind it answers with his template's script.
    EXPECT_EQ(GetInteractedObjectEventScript(&front, MB_COUNTER, DIR_NORTH), gFieldInputScriptC);
    EXPECT_EQ(gSpecialVar_LastTalked, 1);
    // The same cell without a counter: the search doesn't go further and finds nobody.
    EXPECT_EQ(GetInteractedObjectEventScript(&front, MB_NORMAL, DIR_NORTH), nullptr);

    // Background events by kind and facing.
    u8 *sSign = gFieldInputScriptB;
    Mark(sSign);
    struct Case
    {
        u8 kind, facing;
        bool answers;
    };
    // Kinds 1 to 4 each answer to one facing, north, south, east and west in that order, and each
    // has a row with a wrong facing. Kind 0 isn't bound to north or south and is asked facing
    // east.
    const Case cases[] = {
        {0, DIR_EAST, true},
        {1, DIR_NORTH, true},
        {1, DIR_SOUTH, false},
        {2, DIR_SOUTH, true},
        {2, DIR_NORTH, false},
        {3, DIR_EAST, true},
        {3, DIR_WEST, false},
        {4, DIR_WEST, true},
        {4, DIR_EAST, false},
    };
    for (const Case &c : cases)
    {
        Events({}, {}, {BgEvent{(u16)TX(front.x), (u16)TY(front.y), 0, c.kind, {0, 0}, PcAddrOf(sSign)}});
        const u8 *script = GetInteractedBackgroundEventScript(&front, MB_NORMAL, c.facing);
        EXPECT_EQ(script == sSign, c.answers) << (int)c.kind << " facing " << (int)c.facing;
    }
    // A script that names nothing is the test message.
    Events({}, {}, {BgEvent{(u16)TX(front.x), (u16)TY(front.y), 0, 0, {0, 0}, 0x7FFFFFF0u}});
    EXPECT_EQ(GetInteractedBackgroundEventScript(&front, MB_NORMAL, DIR_NORTH), EventScript_TestSignpostMsg);

    // A hidden item: answers until its flag is set; underfoot items never.
    const u32 item = 0x01050022;   // item 0x22, flag 1005, quantity 1
    // The word is split by position. The low 16 bits 0x0022 are the item, the next byte 0x05 is
    // added to 1000 to give flag 1005, and 0x01 above it is the quantity. The three variables
    // checked below receive these parts.
    Events({}, {}, {BgEvent{(u16)TX(front.x), (u16)TY(front.y), 0, 7, {0, 0}, item}});
    EXPECT_EQ(GetInteractedBackgroundEventScript(&front, MB_NORMAL, DIR_NORTH), EventScript_HiddenItemScript);
    EXPECT_EQ(gSpecialVar_0x8005, 0x22);
    EXPECT_EQ(gSpecialVar_0x8004, 1005);
    EXPECT_EQ(gSpecialVar_0x8006, 1);
    // Setting the flag is what marks the item as taken, so the same event now gives nothing.
    FlagSet(1005);
    EXPECT_EQ(GetInteractedBackgroundEventScript(&front, MB_NORMAL, DIR_NORTH), nullptr);
    // The highest bit marks an item underfoot. It gives nothing to a player who faces it, whether
    // or not its flag is set.
    Events({}, {}, {BgEvent{(u16)TX(front.x), (u16)TY(front.y), 0, 7, {0, 0}, 0x80000022u}});
    EXPECT_EQ(GetInteractedBackgroundEventScript(&front, MB_NORMAL, DIR_NORTH), nullptr);

    // Tiles, and water with a surfer in the party.
    EXPECT_EQ(GetInteractedMetatileScript(&front, MB_PC, DIR_NORTH), EventScript_PC);
    EXPECT_EQ(GetInteractedMetatileScript(&front, MB_NORMAL, DIR_NORTH), nullptr);
    // The party is still empty here. The same tile answers below, once a creature knows the move,
    // so water needs both the tile and a surfer.
    EXPECT_EQ(GetInteractedWaterScript(&front, MB_FAST_WATER, DIR_NORTH), nullptr);
    CreateCritter(&gPlayerParty[0], 1, 5, 0, FALSE, 0, 0, 0);
    const u16 surf = 57;
    SetCritterData(&gPlayerParty[0], CRITTER_FIELD_MOVE1, &surf);
    EXPECT_EQ(GetInteractedWaterScript(&front, MB_FAST_WATER, DIR_NORTH), EventScript_CurrentTooFast);
    EXPECT_EQ(GetInteractedWaterScript(&front, MB_WATERFALL, DIR_NORTH), EventScript_CantUseWaterfall);
}

TEST_F(FieldInputTest, ASignsScriptInTheMapScriptDataAnswersAndRuns)
{
    // The maps' own scripts live in the map script data: a sign names one
    // there, past the start of the object, and it runs.
    u8 *script = &gMapScriptData[0x1234];
    Mark(script);
    MapPosition front = {kStart.x, (s16)(kStart.y - 1), 3};
    Events({}, {}, {BgEvent{(u16)TX(front.x), (u16)TY(front.y), 0, 0, {0, 0}, PcAddrOf(script)}});
    ASSERT_EQ(GetInteractedBackgroundEventScript(&front, MB_NORMAL, DIR_NORTH), script);
    FlagClear(kRanFlag);
    ScriptContext_SetupScript(script);
    // Stops as soon as the script has ended, with five passes as the limit for one that doesn't.
    for (int i = 0; i < 5 && ScriptContext_IsEnabled(); i++)
        ScriptContext_RunScript();
    EXPECT_TRUE(FlagGet(kRanFlag));
    // The map script data is shared with other tests, so the bytes written here are cleared again.
    memset(script, 0, EVENT_SCRIPT_CAPACITY);
}

TEST_F(FieldInputTest, OnlyThePcScriptsStartWithoutTheSelectSound)
{
    struct Case
    {
        const char *name;
        u8 behavior;
        bool sound;
    };
    // Both scripts are replaced by marks that set the same flag, which is why it is cleared before
    // each case.
    Mark(EventScript_PC);
    Mark(EventScript_Bookshelf);
    const Case cases[] = {{"the PC", MB_PC, false}, {"a bookshelf", MB_BOOKSHELF, true}};
    for (const Case &c : cases)
    {
        // Armed again for each case, so that only a sound from this interaction is counted.
        ArmSelectSound();
        ScriptContext_Init();
        FlagClear(kRanFlag);
        MapPosition front = {kStart.x, (s16)(kStart.y - 1), 3};
        EXPECT_TRUE(TryStartInteractionScript(&front, c.behavior, DIR_NORTH)) << c.name;
        EXPECT_EQ(SelectPlayed(), c.sound) << c.name;
        EXPECT_TRUE(Ran()) << c.name;
    }
}

TEST_F(FieldInputTest, ASignIsWalkedIntoOnlyNorthOrSouthWithoutLeftOrRight)
{
    u8 *sSign = gFieldInputScriptB;
    Mark(sSign);
    MapPosition front = {kStart.x, (s16)(kStart.y - 1), 3};
    Events({}, {}, {BgEvent{(u16)TX(front.x), (u16)TY(front.y), 0, 0, {0, 0}, PcAddrOf(sSign)}});
    struct Case
    {
        u8 facing;
        u16 held;
        bool starts;
    };
    // Left or right held is enough to stop it, even together with up. Facing west or east fails
    // without any key, so the facing is a condition of its own.
    const Case cases[] = {
        {DIR_NORTH, DPAD_UP, true},
        {DIR_SOUTH, DPAD_DOWN, true},
        {DIR_WEST, 0, false},
        {DIR_EAST, 0, false},
        {DIR_NORTH, DPAD_UP | DPAD_LEFT, false},
        {DIR_NORTH, DPAD_RIGHT, false},
    };
    for (const Case &c : cases)
    {
        // A case that starts the sign leaves its script in the context, and the next case must not
        // find it there.
        ScriptContext_Init();
        // This function reads the held keys from the global state and not from a FieldInput, so
        // the test has to set them here.
        gMain.heldKeys = c.held;
        EXPECT_EQ(TrySetUpWalkIntoSignpostScript(&front, MB_SIGNPOST, c.facing), c.starts)
            << (int)c.facing << " " << c.held;
    }
    gMain.heldKeys = 0;
    // The sign's event is still on this cell, only the tile differs. Both the tile and the event
    // are needed, and the next check takes away the other one.
    EXPECT_FALSE(TrySetUpWalkIntoSignpostScript(&front, MB_NORMAL, DIR_NORTH));
    // A signpost tile without an event there starts nothing.
    MapPosition bare = {(s16)(kStart.x + 2), kStart.y, 3};
    EXPECT_FALSE(TrySetUpWalkIntoSignpostScript(&bare, MB_SIGNPOST, DIR_NORTH));
}

// --- A message while a script runs ---

TEST_F(FieldInputTest, WalkingAwayOrStartCancelsAMessageThatAllowsIt)
{
    Mark(EventScript_CancelMessageBox);
    struct Case
    {
        const char *name;
        // The frames left during which walking away is ignored. Each call takes one off while it
        // is above 0 and does nothing else.
        u8 inhibit;
        bool walkaway, disabled;
        u8 dpad;
        bool start, cancels;
        u8 inhibitAfter;
    };
    // The avatar faces north throughout, so south is walking away and north is not. The last row
    // has walking away disabled and still cancels, because Start doesn't depend on that setting.
    const Case cases[] = {
        {"the inhibit timer counts first", 2, true, false, DIR_SOUTH, false, false, 1},
        {"a message that keeps the player", 0, false, false, DIR_SOUTH, false, false, 0},
        {"walking away", 0, true, false, DIR_SOUTH, false, true, 0},
        {"the facing direction stays", 0, true, false, DIR_NORTH, false, false, 0},
        {"walking away disabled", 0, true, true, DIR_SOUTH, false, false, 0},
        {"Start", 0, true, true, DIR_NONE, true, true, 0},
    };
    for (const Case &c : cases)
    {
        ScriptContext_Init();
        // The lock is how the test recognises a cancelled message, so it must be open before each
        // call.
        UnlockPlayerFieldControls();
        FlagClear(kRanFlag);
        ClearMsgBoxCancelableState();
        if (c.walkaway)
            SetWalkingIntoSignVars();
        if (c.disabled)
            DisableMsgBoxWalkaway();
        else
            EnableMsgBoxWalkaway();
        // Set after the calls above, so that none of them can replace the value the case asks for.
        gWalkAwayFromSignInhibitTimer = c.inhibit;
        FieldInput input{};
        input.dpadDirection = c.dpad;
        input.pressedStartButton = c.start;
        FieldInput_HandleCancelSignpost(&input);
        EXPECT_EQ(gWalkAwayFromSignInhibitTimer, c.inhibitAfter) << c.name;
        EXPECT_EQ(ArePlayerFieldControlsLocked() != 0, c.cancels) << c.name;
        EXPECT_EQ(Ran(), c.cancels) << c.name;
        if (c.cancels && c.dpad == DIR_SOUTH)
        {
            EXPECT_EQ(GetRegisteredQuestLogInput(), 2) << c.name;   // south
        }
    }
    // Start also opens the start menu once the controls are free again.
    EXPECT_TRUE(FuncIsActiveTask(Task_QuestLogPlayback_OpenStartMenu));
    sCalls.clear();
    // The task that waits to open the menu must hold back while the controls are locked. Otherwise
    // the menu would come up over the script that is still closing the message.
    LockPlayerFieldControls();   // the cancel script still runs
    RunTasks();
    EXPECT_FALSE(FuncIsActiveTask(task50_startmenu));
    // With the controls free, one pass is enough: the waiting task starts the menu's task and
    // ends.
    UnlockPlayerFieldControls();
    RunTasks();
    EXPECT_TRUE(FuncIsActiveTask(task50_startmenu));   // the menu is drawing
    EXPECT_FALSE(FuncIsActiveTask(Task_QuestLogPlayback_OpenStartMenu));
}

// --- Warps ---

TEST_F(FieldInputTest, ADoorWarpsFacingNorthOnly)
{
    // Map A's door (warp 0 at template (5, 5)) leads to C's warp 0.
    gMapEvents[0] = MapEvents{};
    // The fixture has emptied map A's event counts. Installing the world again brings back the
    // map's own warps, which this test needs.
    InstallFieldWorld();
    avatar_world::InstallAvatarWorld();
    // One cell south of the door, so the door is the cell in front when the player faces north.
    Enter({5 + MAP_OFFSET, 6 + MAP_OFFSET}, DIR_NORTH);
    MapPosition door = {5 + MAP_OFFSET, 5 + MAP_OFFSET, 3};
    // The refusal is checked first, while no warp task exists yet that could hide a wrong start.
    EXPECT_FALSE(TryDoorWarp(&door, MB_WARP_DOOR, DIR_WEST));
    EXPECT_FALSE(FuncIsActiveTask(Task_DoorWarp));
    EXPECT_TRUE(TryDoorWarp(&door, MB_WARP_DOOR, DIR_NORTH));
    EXPECT_TRUE(FuncIsActiveTask(Task_DoorWarp));
    const WarpData to = orvane_test::PendingWarpDestination();
    EXPECT_EQ(to.mapGroup, kGroup);
    EXPECT_EQ(to.mapNum, kMapC);
    EXPECT_EQ(to.warpId, 0);
    // C's warp 0 is the dynamic warp: it now leads back to A's warp 0.
    EXPECT_EQ(gSaveBlock1Ptr->dynamicWarp.mapNum, kMapA);
    EXPECT_EQ(gSaveBlock1Ptr->dynamicWarp.warpId, 0);
}

TEST_F(FieldInputTest, ArrowAndStairWarpsAndMissingDestinations)
{
    const s16 x = TX(kStart.x), y = TY(kStart.y);
    // The warp lies under the player, as an arrow warp is taken from the cell the player stands
    // on, and it leads to warp 1 of map B.
    Events({WarpEvent{x, y, 0, 1, kMapB, kGroup}}, {}, {});
    MapPosition here;
    GetPlayerPosition(&here);
    // The direction has to agree with the arrow: south on a north arrow does nothing.
    EXPECT_FALSE(TryArrowWarp(&here, MB_NORTH_ARROW_WARP, DIR_SOUTH));
    EXPECT_TRUE(TryArrowWarp(&here, MB_NORTH_ARROW_WARP, DIR_NORTH));
    EXPECT_TRUE((FuncIsActiveTask(Task_Teleport2Warp) && gFieldCallback == FieldCB_DefaultWarpExit));
    EXPECT_EQ(orvane_test::PendingWarpDestination().mapNum, kMapB);
    // Directions outside 1-4 are no arrow warp.
    EXPECT_FALSE(TryArrowWarp(&here, MB_NORTH_ARROW_WARP, 7));

    // A stair warp on a bike: back on foot, 12 frames of delay.
    gPlayerAvatar.flags = PLAYER_AVATAR_FLAG_MACH_BIKE;
    // The stair warp task keeps the behaviour in word 1 and the delay in
    // word 15.
    auto stairTask = [] {
        // EXPECT_NE and not ASSERT_NE, because the lambda returns a value and a fatal assertion
        // can only be used in a function returning void.
        u8 id = FindTaskIdByFunc(Task_StairWarp);
        EXPECT_NE(id, TASK_NONE);
        return id;
    };
    EXPECT_TRUE(TryArrowWarp(&here, MB_UP_RIGHT_STAIR_WARP, DIR_EAST));
    u8 task = stairTask();
    EXPECT_EQ(gTasks[task].data[1], MB_UP_RIGHT_STAIR_WARP);
    EXPECT_EQ(gTasks[task].data[15], 12);
    EXPECT_TRUE(TestPlayerAvatarFlags(PLAYER_AVATAR_FLAG_ON_FOOT));
    // The second warp creates a task with the same function, and the lookup must not find this one
    // in its place.
    DestroyTask(task);
    // The first call has put the player back on foot, so this time there is no bike to get off and
    // the delay is 0.
    EXPECT_TRUE(TryArrowWarp(&here, MB_UP_RIGHT_STAIR_WARP, DIR_EAST));
    EXPECT_EQ(gTasks[stairTask()].data[15], 0);

    // A destination map that does not exist, and a warp id past its warps:
    // the destination is set, the dynamic warp left alone.
    gSaveBlock1Ptr->dynamicWarp = WarpData{9, 9, 9, 0, 0, 0};
    // The first entry names a map that isn't there, the second a real map with warp id 30, which
    // is past the end of its list. SetupWarp takes the index of the entry as its second argument.
    Events({WarpEvent{x, y, 0, 0, 99, 40}, WarpEvent{x, y, 0, 30, kMapC, kGroup}}, {}, {});
    SetupWarp(&gMapHeader, 0, &here);
    EXPECT_EQ(orvane_test::PendingWarpDestination().mapNum, 99);
    SetupWarp(&gMapHeader, 1, &here);
    EXPECT_EQ(orvane_test::PendingWarpDestination().warpId, 30);
    // The 9 written above is still there, so neither call touched the dynamic warp.
    EXPECT_EQ(gSaveBlock1Ptr->dynamicWarp.mapNum, 9);
    // A warp event id past the list sets nothing.
    SetupWarp(&gMapHeader, 5, &here);
    // The list has two entries, so index 5 is outside it. The destination is still the one set by
    // the call before.
    EXPECT_EQ(orvane_test::PendingWarpDestination().warpId, 30);
}

TEST_F(FieldInputTest, AFallWarpStartsItsScriptAndOtherWarpTilesDepart)
{
    const s16 x = TX(kStart.x), y = TY(kStart.y);
    Events({WarpEvent{x, y, 0, 0, kMapB, kGroup}}, {}, {});
    // Only the fall warp goes through a script. The mark shows that it was started, and the real
    // departure doesn't take place.
    Mark(EventScript_DoFallWarp);
    MapPosition here;
    GetPlayerPosition(&here);
    // The warp event is there, but a normal tile doesn't trigger it: the behaviour decides before
    // the event is used.
    EXPECT_FALSE(TryStartWarpEventScript(&here, MB_NORMAL));
    EXPECT_TRUE(TryStartWarpEventScript(&here, MB_FALL_WARP));
    EXPECT_TRUE(Ran());
    // The same event on a ladder departs directly, with a warp task and no script.
    EXPECT_TRUE(TryStartWarpEventScript(&here, MB_LADDER));
    EXPECT_TRUE((FuncIsActiveTask(Task_Teleport2Warp) && gFieldCallback == FieldCB_DefaultWarpExit));
}

TEST_F(FieldInputTest, ABoulderOnAHoleFallsAndOnASwitchStartsTheSwitchScripts)
{
    const s16 hx = (s16)(kStart.x + 2), hy = kStart.y;
    // The tile is changed before the boulder is placed on it, as the handler looks at the cell the
    // boulder is on.
    SetCell(hx, hy, 0, MB_FALL_WARP);
    u8 boulder = SpawnSpecialObjectEventParameterized(OBJ_EVENT_GFX_PUSHABLE_BOULDER, 0, 20, hx, hy, 3);
    ASSERT_LT(boulder, OBJECT_EVENTS_COUNT);
    HandleBoulderFallThroughHole(&gObjectEvents[boulder]);
    // Falling takes the boulder off the map at once: its object slot is free when the call
    // returns.
    EXPECT_FALSE(gObjectEvents[boulder].active);

    Mark(sScriptA);
    const s16 sx = (s16)(kStart.x - 2);
    SetCell(sx, hy, 1, MB_STRENGTH_BUTTON);
    // Two events share the switch's cell. The first has no script and must be passed over instead
    // of ending the search, so that the second one runs.
    Events({}, {Coord(TX(sx), TY(hy), 0x4050, 0, nullptr), Coord(TX(sx), TY(hy), 0x4050, 0, sScriptA)}, {});
    HandleBoulderActivateCrestwaySwitch(sx, hy);
    // The switch is set off by the boulder and not by the player's input, so the handler has to
    // lock the controls itself.
    EXPECT_TRUE(ArePlayerFieldControlsLocked());
    EXPECT_TRUE(Ran());
}

}   // namespace
