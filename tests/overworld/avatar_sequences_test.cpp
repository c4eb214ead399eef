// The avatar's scripted sequences on map A: fishing with its dots and bite
// rule, getting off the water, the boulder push through the dust effect, the
// teleport spins and the spin mat.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "avatar_world.h"
#include "battle/battle_setup.h"
#include "battle_start_probe.h"
#include "constants/field.h"
#include "constants/flags.h"
#include "constants/metatile_behaviors.h"
#include "critter_world.h"
#include "field/event_objects.h"
#include "field/field_effect.h"
#include "field/object_movement.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "overworld/avatar_sequences.h"
#include "overworld/field_camera.h"
#include "overworld/overworld.h"
#include "overworld/player_avatar.h"
#include "script/event_data.h"
#include "script/quest_log.h"
#include "script/script.h"
#include "system/random.h"
#include "system/save_blocks.h"
#include "wild_world.h"
#include "field_call_trace.h"
#include "field_effect_watch.h"

namespace {

using avatar_world::AvatarFrame;

constexpr Coords16 kStart = {20, 16};

using field_call_trace::gCalls;
using field_call_trace::Record;

// The avatar's fishing animations of the test: every one a single frame
// (image 1, which shifts the sprite 8 pixels sideways) that ends.
const AnimCmd kFishFrame[] = {ANIM_FRAME(1, 4), ANIM_END};
const AnimSeq kFishAnims[] = {kFishFrame, kFishFrame, kFishFrame, kFishFrame, kFishFrame, kFishFrame,
                              kFishFrame, kFishFrame, kFishFrame, kFishFrame, kFishFrame, kFishFrame};

Sprite &AvatarSprite()
{
    return gSprites[gPlayerAvatar.spriteId];
}

class AvatarSequencesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        critter_world::Install();
        avatar_world::InstallAvatarWorld();
        wild_world::InstallWildWorld();
        ZeroPlayerPartyCritters();
        gPlayerParty[0] = critter_world::MakeCritter(critter_world::kPlain, 10);
        gPlayerPartyCount = 1;
        for (u8 *text : {gText_FishingDot, gText_CritterOnHook, gText_NotEvenANibble, gText_ItGotAway})
            text[0] = 0xFF;
        gQuestLogState = 0;
        gCalls.clear();
        gFieldCallTrace = Record;
        avatar_world::gAfterEachFrame = nullptr;
        field_effect_watch::Watch();
        SavePlayerFacingDirectionForTeleport(DIR_NONE);
    }

    void TearDown() override
    {
        gFieldCallTrace = nullptr;
        avatar_world::gAfterEachFrame = nullptr;
        field_effect_watch::Restore();
    }
};

// --- Fishing ---

struct FishingWatch
{
    std::vector<int> dotFrames;   // frames on which a dot was counted
    int required = 0;
    int frame = 0;
    int lastShown = 0;
    bool bite = false;   // the hook step was reached
    int endFrame = -1;   // the first frame without the task
    bool lockedWhileRunning = true;
    s16 shiftWhileFishing = 0;
    int battles = 0;   // battles started (taken away before they run)
    battle_start_probe::BattleStartSeen battle;
};
FishingWatch gWatch;

void WatchFishing()
{
    battle_start_probe::BattleStartSeen seen = battle_start_probe::TakeBattleStart();
    if (seen.started)
    {
        gWatch.battles++;
        gWatch.battle = seen;
    }
    gWatch.frame++;
    // The fishing graphics change rebuilds the sprite: keep the test's frames.
    if (FindTaskIdByFunc(Task_Fishing) != TASK_NONE)
        AvatarSprite().anims = kFishAnims;
    u8 taskId = FindTaskIdByFunc(Task_Fishing);
    if (taskId == TASK_NONE)
    {
        if (gWatch.endFrame < 0)
            gWatch.endFrame = gWatch.frame;
        return;
    }
    const s16 *data = gTasks[taskId].data;
    if (data[2] != gWatch.lastShown)
    {
        gWatch.lastShown = data[2];
        gWatch.dotFrames.push_back(gWatch.frame);
    }
    if (data[0] >= 3)
        gWatch.required = data[3];
    if (data[0] == 9 || data[0] == 10)
        gWatch.bite = true;
    if (data[0] == 4)
        gWatch.shiftWhileFishing = AvatarSprite().x2;
    gWatch.lockedWhileRunning &= ArePlayerFieldControlsLocked() == TRUE;
}

std::vector<AvatarFrame> Fish(u32 seed)
{
    gWatch = FishingWatch{};
    gRngValue = seed;
    avatar_world::gAfterEachFrame = WatchFishing;
    return avatar_world::Walk(kStart, DIR_SOUTH, {}, 600, [] {
        StartFishing(OLD_ROD);
        AvatarSprite().anims = kFishAnims;
    });
}

TEST_F(AvatarSequencesTest, FishingShowsFourToTenDotsTwentyFramesApartAndBitesOnlyWhereTheMapHasSlots)
{
    int bites = 0, misses = 0;
    for (u32 seed = 1; seed <= 12; seed++)
    {
        std::vector<AvatarFrame> f = Fish(seed * 7919u);
        ASSERT_GE(gWatch.endFrame, 0) << seed;
        EXPECT_GE(gWatch.required, 4) << seed;
        EXPECT_LE(gWatch.required, 10) << seed;
        ASSERT_EQ((int)gWatch.dotFrames.size(), gWatch.required) << seed;
        for (size_t i = 1; i < gWatch.dotFrames.size(); i++)
            EXPECT_EQ(gWatch.dotFrames[i] - gWatch.dotFrames[i - 1], 20) << seed;
        EXPECT_TRUE(gWatch.lockedWhileRunning) << seed;
        EXPECT_EQ(gWatch.shiftWhileFishing, 8) << seed;   // image 1 of the fishing frames
        EXPECT_FALSE(gPlayerAvatar.preventStep) << seed;
        EXPECT_EQ(AvatarSprite().x2, 0) << seed;
        // A bite starts a standard wild battle with the field frozen for
        // it; a miss gives the field back.
        EXPECT_EQ(gWatch.battles, gWatch.bite ? 1 : 0) << seed;
        EXPECT_EQ(f.back().locked, gWatch.bite) << seed;
        if (gWatch.bite)
        {
            EXPECT_EQ(gWatch.battle.battleType, 0u) << seed;
            EXPECT_EQ(gWatch.battle.end, CB2_EndWildBattle) << seed;
        }
        (gWatch.bite ? bites : misses)++;
    }
    // Random() is odd about half the time: both outcomes turn up.
    EXPECT_GT(bites, 0);
    EXPECT_GT(misses, 0);

    // A map without fishing slots never bites.
    wild_world::ClearWildData();
    gCalls.clear();
    for (u32 seed = 1; seed <= 6; seed++)
    {
        Fish(seed * 7919u);
        EXPECT_FALSE(gWatch.bite) << seed;
        EXPECT_GE(gWatch.endFrame, 0) << seed;
        EXPECT_EQ(gWatch.battles, 0) << seed;
    }
}

// --- Getting off the water ---

TEST_F(AvatarSequencesTest, StoppingSurfPutsTheAvatarOnFootAtOnceAndDestroysTheBlobOnLanding)
{
    static u8 sBlob;
    static bool sOnFootAtStart;
    std::vector<AvatarFrame> f = avatar_world::Walk(kStart, DIR_SOUTH, {}, 60, [] {
        ObjectEvent *o = PlayerAvatarObject();
        gPlayerAvatar.flags = PLAYER_AVATAR_FLAG_SURFING;
        gFieldEffectArguments[0] = (u32)o->currentCoords.x;
        gFieldEffectArguments[1] = (u32)o->currentCoords.y;
        gFieldEffectArguments[2] = gPlayerAvatar.objectEventId;
        sBlob = (u8)FieldEffectStart(FLDEFF_SURF_BLOB);
        o->fieldEffectSpriteId = sBlob;
        CreateStopSurfingTask(DIR_SOUTH);
        sOnFootAtStart = gPlayerAvatar.flags == PLAYER_AVATAR_FLAG_ON_FOOT && gPlayerAvatar.preventStep;
    });
    ASSERT_LT(sBlob, MAX_SPRITES);
    EXPECT_TRUE(sOnFootAtStart);
    ASSERT_FALSE(f.empty());
    EXPECT_TRUE(f.front().locked);
    EXPECT_EQ(f.front().action, GetJumpSpecialWithEffectMovementAction(DIR_SOUTH));
    EXPECT_FALSE(f.back().locked);
    EXPECT_FALSE(gPlayerAvatar.preventStep);
    EXPECT_EQ(f.back().y, kStart.y + 1);
    EXPECT_FALSE(gSprites[sBlob].inUse);
    EXPECT_EQ(f.back().flags, PLAYER_AVATAR_FLAG_ON_FOOT);
}

// --- Boulders ---

struct BoulderCase
{
    const char *name;
    u8 targetBehavior;   // of the cell the boulder lands on
    bool vanishes;
};

TEST_F(AvatarSequencesTest, ABoulderPushRaisesDustAndLandsOnFloorOrFallsIntoAHole)
{
    static const BoulderCase kCases[] = {
        {"floor", MB_NORMAL, false},
        {"a fall-warp hole", MB_FALL_WARP, true},
    };
    for (const BoulderCase &c : kCases)
    {
        static u8 sBehavior;
        static u8 sBoulder;
        sBehavior = c.targetBehavior;
        field_effect_watch::Forget();
        gCalls.clear();
        std::vector<AvatarFrame> f = avatar_world::Walk(kStart, DIR_SOUTH, {}, 60, [] {
            FlagSet(FLAG_SYS_USE_STRENGTH);
            FlagClear(0x30);
            sBoulder = SpawnSpecialObjectEventParameterized(OBJ_EVENT_GFX_PUSHABLE_BOULDER, 0, 20, kStart.x,
                                                            (s16)(kStart.y + 1), 3);
            avatar_world::SetCell(kStart.x, (s16)(kStart.y + 2), 0, sBehavior);
            StartStrengthAnim(sBoulder, DIR_SOUTH);
        });
        ASSERT_LT(sBoulder, OBJECT_EVENTS_COUNT) << c.name;
        const field_effect_watch::Start *dust = field_effect_watch::LastOf(10);
        ASSERT_NE(dust, nullptr) << c.name;
        // The dust rises where the boulder stood, at its elevation.
        EXPECT_EQ((s16)dust->args[0], kStart.x) << c.name;
        EXPECT_EQ((s16)dust->args[1], kStart.y + 1) << c.name;
        EXPECT_EQ(dust->args[2], 3u) << c.name;
        EXPECT_FALSE(f.back().locked) << c.name;
        EXPECT_FALSE(gPlayerAvatar.preventStep) << c.name;
        EXPECT_EQ(f.back().y, kStart.y) << c.name;   // the avatar pushes in place
        const ObjectEvent &boulder = gObjectEvents[sBoulder];
        EXPECT_EQ(!boulder.active, c.vanishes) << c.name;
        if (!c.vanishes)
        {
            EXPECT_EQ(boulder.currentCoords.y, kStart.y + 2) << c.name;
        }
    }
}

// --- Teleport spins ---

TEST_F(AvatarSequencesTest, TheWarpInSpinsDownAndEndsFacingTheSavedDirectionSouthWhenNone)
{
    struct Case
    {
        u8 saved;
        u8 expected;
    };
    const Case cases[] = {{DIR_NONE, DIR_SOUTH}, {DIR_WEST, DIR_WEST}, {DIR_NORTH, DIR_NORTH}};
    for (const Case &c : cases)
    {
        static u8 sSaved;
        static s16 sY;
        sSaved = c.saved;
        std::vector<AvatarFrame> f = avatar_world::Walk(kStart, DIR_EAST, {}, 200, [] {
            // The warp keeps the field locked while the avatar spins.
            LockPlayerFieldControls();
            SavePlayerFacingDirectionForTeleport(sSaved);
            sY = AvatarSprite().y;
            StartTeleportInPlayerAnim();
        });
        EXPECT_FALSE(WaitTeleportInPlayerAnim()) << (int)c.saved;
        EXPECT_EQ(f.back().facing, c.expected) << (int)c.saved;
        EXPECT_EQ(AvatarSprite().y, sY) << (int)c.saved;
        EXPECT_FALSE(PlayerAvatarObject()->fixedPriority) << (int)c.saved;
        // It starts above its place and falls down to it.
        EXPECT_LT(f[1].spriteY, sY) << (int)c.saved;
    }
}

TEST_F(AvatarSequencesTest, TheWarpOutRisesUntilTheSpriteIsAboveTheScreenTop)
{
    static int sEnded;
    static int sFrame;
    sEnded = -1;
    sFrame = 0;
    avatar_world::gAfterEachFrame = [] {
        sFrame++;
        if (sEnded < 0 && !WaitTeleportWarpOutPlayerAnim())
            sEnded = sFrame;
    };
    std::vector<AvatarFrame> f = avatar_world::Walk(kStart, DIR_WEST, {}, 120, [] {
        LockPlayerFieldControls();
        StartTeleportWarpOutPlayerAnim();
    });
    ASSERT_GT(sEnded, 3);   // not on its first frame
    EXPECT_LT(AvatarSprite().y + gTotalCameraPixelOffsetY, -32);
    // The frame before it ended the sprite was still at or below the limit.
    EXPECT_GE(f[(size_t)sEnded - 3].spriteY + gTotalCameraPixelOffsetY, -32);
    EXPECT_EQ(GetTeleportSavedFacingDirection(), DIR_WEST);
}

// --- The spin mat ---

TEST_F(AvatarSequencesTest, TheSpinMatTurnsMoreThanThreeTimesThenStepsBackTheOtherWay)
{
    std::vector<AvatarFrame> f = avatar_world::Walk(kStart, DIR_NORTH, {}, 200, [] {
        PlayerAvatarObject()->movementDirection = DIR_NORTH;
        PlayerAvatar_DoSecretBaseMatSpin();
    });
    int northFacings = 0;
    u8 last = DIR_NONE;
    for (const AvatarFrame &fr : f)
    {
        if (fr.facing != last && fr.facing == DIR_NORTH)
            northFacings++;
        last = fr.facing;
    }
    EXPECT_GT(northFacings, 3);
    // The field is given back as the avatar steps south, away from where it
    // came from, after the last turn (what the new tile starts is its own).
    size_t unlocked = 0;
    while (unlocked < f.size() && f[unlocked].locked)
        unlocked++;
    ASSERT_LT(unlocked, f.size());
    EXPECT_EQ(f[unlocked].action, GetWalkSlowerMovementAction(DIR_SOUTH));
    EXPECT_EQ(f[unlocked - 1].facing, DIR_SOUTH);   // turned away from where it came from
    bool steppedSouth = false;
    for (size_t i = unlocked; i < f.size(); i++)
        steppedSouth |= f[i].y == kStart.y + 1 && f[i].x == kStart.x;
    EXPECT_TRUE(steppedSouth);
}

}   // namespace
