// Trainer sight on the avatar world: distances by direction with walls,
// objects and elevation, which trainer engages, beaten, double-battle and
// scriptless trainers, and the approach up to the hand-over.
#include <gtest/gtest.h>

#include <cstring>

#include "avatar_world.h"
#include "battle/battle.h"
#include "battle/battle_setup.h"
#include "critter/critter.h"
#include "field/event_objects.h"
#include "field/field_effect.h"
#include "field/object_ground_effects.h"
#include "field/object_movement.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "overworld/fieldmap.h"
#include "overworld/overworld.h"
#include "overworld/player_avatar.h"
#include "overworld/trainer_see.h"
#include "pc_asset.h"
#include "script/event_data.h"
#include "script/quest_log.h"
#include "script/script.h"

namespace {

constexpr Coords16 kStart = {20, 16};
constexpr u8 kTrainerLocalId = 1;   // map A's first template, given a script

// Trainer battle scripts: the command byte, the battle type, the trainer id,
// the local id and the texts (none); a double one at kDoubleAt.
PC_SCRIPT_STORAGE(sTrainerScripts, 48);
constexpr u32 kSingle = 0, kDouble = 4;
constexpr u32 kDoubleAt = 24;
constexpr u16 kSingleTrainer = 33, kDoubleTrainer = 34;

void TrainerCommand(u32 at, u8 mode, u16 trainer)
{
    memset(&sTrainerScripts[at], 0, 20);
    sTrainerScripts[at] = 0x5C;
    sTrainerScripts[at + 1] = mode;
    sTrainerScripts[at + 2] = (u8)trainer;
    sTrainerScripts[at + 3] = (u8)(trainer >> 8);
    sTrainerScripts[at + 4] = kTrainerLocalId;
}

void SetTrainerScript(u32 at)
{
    for (ObjectEventTemplate &t : gSaveBlock1Ptr->objectEventTemplates)
        if (t.localId == kTrainerLocalId)
            t.script = PcAddrOf(&sTrainerScripts[at]);
}

class TrainerSee : public testing::Test
{
protected:
    void SetUp() override
    {
        memset(&gSaveBlock1, 0, sizeof(gSaveBlock1));
        memset(&gSaveBlock2, 0, sizeof(gSaveBlock2));
        avatar_world::InstallAvatarWorld();
        ZeroPlayerPartyCritters();
        gPlayerPartyCount = 0;
        gQuestLogPlaybackState = 0;
        ScriptContext_Init();
        ClearTrainerFlag(kSingleTrainer);
        ClearTrainerFlag(kDoubleTrainer);
        gTrainerBattleOpponent_A = 0;
        gSelectedObjectEvent = 0;
        gSpecialVar_LastTalked = 0;
        avatar_world::EnterWithAvatar(kStart, DIR_NORTH);
        PlayerAvatarObject()->currentElevation = 3;
        ResetTasks();
        FieldEffectActiveListClear();
        TrainerCommand(0, kSingle, kSingleTrainer);
        TrainerCommand(kDoubleAt, kDouble, kDoubleTrainer);
        // The map's template of the trainer names its script.
        SetTrainerScript(0);
        RemoveObjectEventByLocalIdAndMap(kTrainerLocalId, gSaveBlock1Ptr->location.mapNum,
                                         gSaveBlock1Ptr->location.mapGroup);
    }
    void TearDown() override { FieldEffectActiveListClear(); }
    // A trainer (range 3 unless given) at an offset from the player.
    static ObjectEvent &Trainer(s16 dx, s16 dy, u8 facing, u8 localId = kTrainerLocalId, u8 range = 3,
                                u8 type = TRAINER_TYPE_NORMAL)
    {
        u8 slot = SpawnSpecialObjectEventParameterized(OBJ_EVENT_GFX_LITTLE_BOY, 0, localId, (s16)(kStart.x + dx),
                                                       (s16)(kStart.y + dy), 3);
        EXPECT_LT(slot, OBJECT_EVENTS_COUNT);
        ObjectEvent &o = gObjectEvents[slot < OBJECT_EVENTS_COUNT ? slot : 0];
        o.trainerType = type;
        o.trainerRange_berryTreeId = range;
        o.facingDirection = facing;
        o.currentElevation = 3;
        return o;
    }
};

TEST_F(TrainerSee, DistancesByDirectionWithinTheRange)
{
    struct Case
    {
        u8 facing;
        s16 ux, uy;   // from the trainer toward the player
    };
    const Case cases[] = {{DIR_SOUTH, 0, 1}, {DIR_NORTH, 0, -1}, {DIR_WEST, -1, 0}, {DIR_EAST, 1, 0}};
    for (const Case &c : cases)
    {
        for (s16 d = 1; d <= 4; d++)
        {
            SCOPED_TRACE(testing::Message() << "facing " << (int)c.facing << " distance " << d);
            ObjectEvent &t = Trainer((s16)(-c.ux * d), (s16)(-c.uy * d), c.facing);
            EXPECT_EQ(GetTrainerApproachDistance(&t), d <= 3 ? d : 0);
            // Facing away it sees nothing; seeing all round it does.
            t.facingDirection = c.facing == DIR_SOUTH ? DIR_NORTH : DIR_SOUTH;
            EXPECT_EQ(GetTrainerApproachDistance(&t), 0);
            t.trainerType = TRAINER_TYPE_SEE_ALL_DIRECTIONS;
            EXPECT_EQ(GetTrainerApproachDistance(&t), d <= 3 ? d : 0);
            RemoveObjectEvent(&t);
        }
    }
}

TEST_F(TrainerSee, WallsObjectsAndElevationBlockButTheRangeFlagDoesNot)
{
    ObjectEvent &t = Trainer(3, 0, DIR_WEST);
    EXPECT_EQ(GetTrainerApproachDistance(&t), 3);
    // The trainer's movement range ends at its own tile: only that flag.
    t.rangeX = 1;
    t.initialCoords = t.currentCoords;
    EXPECT_EQ(GetTrainerApproachDistance(&t), 3);
    t.rangeX = 0;

    avatar_world::SetWall((s16)(kStart.x + 1), kStart.y);
    EXPECT_EQ(GetTrainerApproachDistance(&t), 0);
    avatar_world::SetCell((s16)(kStart.x + 1), kStart.y, 0, 0, 3);
    EXPECT_EQ(GetTrainerApproachDistance(&t), 3);
    avatar_world::SetCell((s16)(kStart.x + 2), kStart.y, 0, 0, 5);
    EXPECT_EQ(GetTrainerApproachDistance(&t), 0);
    avatar_world::SetCell((s16)(kStart.x + 2), kStart.y, 0, 0, 3);

    u8 other = SpawnSpecialObjectEventParameterized(OBJ_EVENT_GFX_LITTLE_BOY, 0, 40, (s16)(kStart.x + 1), kStart.y, 3);
    ASSERT_LT(other, OBJECT_EVENTS_COUNT);
    EXPECT_EQ(GetTrainerApproachDistance(&t), 0);
    RemoveObjectEvent(&gObjectEvents[other]);
    EXPECT_EQ(GetTrainerApproachDistance(&t), 3);
}

TEST_F(TrainerSee, SouthBeyondThreeNeedsAFreeObjectSlot)
{
    ObjectEvent &t = Trainer(0, -4, DIR_SOUTH, kTrainerLocalId, 5);
    EXPECT_EQ(GetTrainerApproachDistance(&t), 4);
    for (u8 id = 50; GetFirstInactiveObjectEventId() < OBJECT_EVENTS_COUNT; id++)
        SpawnSpecialObjectEventParameterized(OBJ_EVENT_GFX_LITTLE_BOY, 0, id, 1, (s16)(id - 40), 3);
    EXPECT_EQ(GetTrainerApproachDistance(&t), 0);
    t.trainerRange_berryTreeId = 3;
    t.currentCoords.y = (s16)(kStart.y - 3);
    EXPECT_EQ(GetTrainerApproachDistance(&t), 3);
}

TEST_F(TrainerSee, WhichTrainerEngages)
{
    // A trainer without a script never engages.
    ObjectEvent &scriptless = Trainer(2, 0, DIR_WEST, 41);
    EXPECT_FALSE(CheckForTrainersWantingBattle());
    RemoveObjectEvent(&scriptless);

    ObjectEvent &t = Trainer(3, 0, DIR_WEST);
    // A beaten trainer: the flag of the id at bytes 2 and 3 of the command.
    SetTrainerFlag(kSingleTrainer);
    EXPECT_FALSE(CheckForTrainersWantingBattle());
    ClearTrainerFlag(kSingleTrainer);

    // A double battle needs two creatures able to fight.
    SetTrainerScript(kDoubleAt);
    CreateCritter(&gPlayerParty[0], 1, 5, 0, FALSE, 0, 0, 0);
    EXPECT_FALSE(CheckForTrainersWantingBattle());
    EXPECT_FALSE(ArePlayerFieldControlsLocked());
    EXPECT_EQ(gTrainerBattleOpponent_A, 0);

    SetTrainerScript(0);
    gQuestLogState = QL_STATE_PLAYBACK;   // a recap plays its actions: no one sees
    EXPECT_FALSE(CheckForTrainersWantingBattle());
    gQuestLogState = QL_STATE_OFF;
    EXPECT_TRUE(CheckForTrainersWantingBattle());
    // The battle is configured from the operands behind the command byte,
    // the trainer's object selected and the approach script started.
    EXPECT_EQ(gTrainerBattleOpponent_A, kSingleTrainer);
    EXPECT_EQ(GetTrainerBattleMode(), kSingle);
    EXPECT_EQ(gSelectedObjectEvent, (u8)(&t - gObjectEvents));
    EXPECT_EQ(gSpecialVar_LastTalked, kTrainerLocalId);
    EXPECT_TRUE(ScriptContext_IsEnabled());
    EXPECT_EQ(ScriptPtr(ScriptContext_Global()), PcAddrOf(EventScript_DoTrainerBattleFromApproach));
    EXPECT_TRUE(ArePlayerFieldControlsLocked());
    EXPECT_EQ(GetTaskCount(), 1);   // the approach waits
}

TEST_F(TrainerSee, ATrainerIdOutsideTheScriptsPlaceCountsAsBeaten)
{
    struct Case
    {
        const char *name;
        u32 at;
        bool beaten;
    };
    const Case cases[] = {
        {"whole command inside", 0, false},
        {"id's high byte past the place", sizeof(sTrainerScripts) - 3, true},
        {"only the command byte inside", sizeof(sTrainerScripts) - 1, true},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GetTrainerFlagFromScriptPointer(&sTrainerScripts[c.at]), c.beaten);
    }
    EXPECT_TRUE(GetTrainerFlagFromScriptPointer(nullptr));
    static u8 sLoose[4] = {0x5C, 0, 0, 0};   // a global outside any place of game data
    EXPECT_TRUE(GetTrainerFlagFromScriptPointer(sLoose));
}

TEST_F(TrainerSee, ApproachMarksWalksFacesAndHandsBack)
{
    ObjectEvent &t = Trainer(3, 0, DIR_WEST);
    ASSERT_TRUE(CheckTrainer((u8)(&t - gObjectEvents)));
    for (int i = 0; i < 10; i++)
    {
        RunTasks();
        AnimateSprites();
    }
    EXPECT_FALSE(FieldEffectActiveListContains(FLDEFF_EXCLAMATION_MARK_ICON));   // waits for the script
    EndTrainerApproach();
    EXPECT_TRUE(FieldEffectActiveListContains(FLDEFF_EXCLAMATION_MARK_ICON));
    int frames = 0;
    for (; frames < 600 && GetTaskCount() > 0; frames++)
    {
        RunTasks();
        AnimateSprites();
    }
    EXPECT_EQ(GetTaskCount(), 0);   // the follow-up destroyed the task
    EXPECT_EQ(t.currentCoords.x, kStart.x + 1);   // walked distance - 1
    EXPECT_EQ(t.facingDirection, DIR_WEST);
    const ObjectEventTemplate *tp =
        GetObjectEventTemplateByLocalIdAndMap(kTrainerLocalId, t.mapNum, t.mapGroup);
    ASSERT_NE(tp, nullptr);
    EXPECT_EQ(tp->x, kStart.x + 1 - 7);
}

}   // namespace
