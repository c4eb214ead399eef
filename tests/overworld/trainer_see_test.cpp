// Trainer sight on the avatar world: distances by direction with walls,
// objects and elevation, which trainer engages, beaten, double-battle and
// scriptless trainers, and the approach up to the hand-over.
#include <gtest/gtest.h>

#include <cstring>

#include "avatar_world.h"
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
#include "script/quest_log.h"
#include "script/script.h"

namespace {

constexpr Coords16 kStart = {20, 16};
constexpr u8 kTrainerLocalId = 1;   // map A's first template, given a script

// Trainer battle scripts: the command byte, then the battle type.
PC_SCRIPT_STORAGE(sTrainerScripts, 8);
constexpr u32 kSingle = 0, kDouble = 4;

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
        SetTrainersWantingBattleForTest(FALSE);
        SetTrainerBeatenForTest(FALSE);
        gTrainerBattleSetUpForTest = TrainerBattleSetUpRecord{};
        avatar_world::EnterWithAvatar(kStart, DIR_NORTH);
        PlayerAvatarObject()->currentElevation = 3;
        ResetTasks();
        FieldEffectActiveListClear();
        sTrainerScripts[0] = 0x5C;
        sTrainerScripts[1] = kSingle;
        sTrainerScripts[4] = 0x5C;
        sTrainerScripts[5] = kDouble;
        // The map's template of the trainer names its script.
        for (ObjectEventTemplate &t : gSaveBlock1Ptr->objectEventTemplates)
            if (t.localId == kTrainerLocalId)
                t.script = PcAddrOf(&sTrainerScripts[0]);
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
    SetTrainerBeatenForTest(TRUE);
    EXPECT_FALSE(CheckForTrainersWantingBattle());
    SetTrainerBeatenForTest(FALSE);

    // A double battle needs two creatures able to fight.
    for (ObjectEventTemplate &tp : gSaveBlock1Ptr->objectEventTemplates)
        if (tp.localId == kTrainerLocalId)
            tp.script = PcAddrOf(&sTrainerScripts[4]);
    CreateCritter(&gPlayerParty[0], 1, 5, 0, FALSE, 0, 0, 0);
    EXPECT_FALSE(CheckForTrainersWantingBattle());
    EXPECT_EQ(gTrainerBattleSetUpForTest.count, 0u);

    for (ObjectEventTemplate &tp : gSaveBlock1Ptr->objectEventTemplates)
        if (tp.localId == kTrainerLocalId)
            tp.script = PcAddrOf(&sTrainerScripts[0]);
    gQuestLogState = QL_STATE_PLAYBACK;   // a recap plays its actions: no one sees
    EXPECT_FALSE(CheckForTrainersWantingBattle());
    gQuestLogState = QL_STATE_OFF;
    EXPECT_TRUE(CheckForTrainersWantingBattle());
    EXPECT_EQ(gTrainerBattleSetUpForTest.count, 1u);
    EXPECT_EQ(gTrainerBattleSetUpForTest.objectEventId, (u8)(&t - gObjectEvents));
    EXPECT_EQ(gTrainerBattleSetUpForTest.script, &sTrainerScripts[0]);
    EXPECT_EQ(GetTaskCount(), 1);   // the approach waits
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
