// The rotation and scale motions in the animation world: every task and the
// baton ball end clean on either side, in singles and doubles, with the
// pack's data and with zero data, on the frame worked out by hand; the
// rocking speeds, the flail's fold, the pain split's poses, the doll's
// fall, the clone without a matrix and the water-spout launch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "anim_task_driver.h"
#include "anim_world.h"
#include "battle/battle.h"
#include "battle_anim/battle_anim_rotate_scale.h"
#include "battle_anim/battle_anim_utility_funcs.h"
#include "battle_scene/battle_gfx_sfx_util.h"
#include "battle_scene/battler_pics.h"
#include "effect_rows.h"
#include "effect_sprite_probe.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "sound_support.h"
#include "system/bios.h"
#include "system/sound_driver.h"
#include "system/trig.h"

using namespace anim_world;
using namespace effect_rows;

namespace {

constexpr u16 kBallTag = 10226;
constexpr u16 kDollLandingSong = 118;

class RotateScale : public ::testing::Test
{
protected:
    void SetUp() override { Setup(0, false); }

    static void Setup(u8 attacker, bool doubleBattle)
    {
        Install(doubleBattle);
        InstallEffectSprites();
        // The ball's sheet and palette: the world's sheet under the ball's tag.
        gBattleAnimPicTable[kBallTag - ANIM_GFX_TAG_BASE] = gBattleAnimPicTable[kSheetIndex];
        gBattleAnimPicTable[kBallTag - ANIM_GFX_TAG_BASE].tag = kBallTag;
        gBattleAnimPaletteTable[kBallTag - ANIM_GFX_TAG_BASE] = gBattleAnimPaletteTable[kSheetIndex];
        gBattleAnimPaletteTable[kBallTag - ANIM_GFX_TAG_BASE].tag = kBallTag;
        gBattleAnimAttacker = attacker;
        gBattleAnimTarget = attacker ^ 1;
        gBattlerAttacker = attacker;
    }

    static Sprite &Pic(u8 battler) { return gSprites[gBattlerSpriteIds[battler]]; }
};

bool IsIdentity(const Sprite &s)
{
    const OamMatrix &m = gOamMatrices[s.oam.matrixNum];
    return m.a == 0x100 && m.b == 0 && m.c == 0 && m.d == 0x100;
}

// Where every live sprite stands and how it is drawn.
struct Placed
{
    s16 x, y, x2, y2;
    bool invisible;
    u8 affineMode, matrixNum, objMode;
    bool operator==(const Placed &) const = default;
};
std::vector<Placed> Places()
{
    std::vector<Placed> out;
    for (int i = 0; i < MAX_SPRITES; i++)
    {
        const Sprite &s = gSprites[i];
        if (s.inUse)
            out.push_back({s.x, s.y, s.x2, s.y2, (bool)s.invisible, (u8)s.oam.affineMode, (u8)s.oam.matrixNum,
                           (u8)s.oam.objMode});
    }
    return out;
}

struct TaskCase
{
    const char *name;
    TaskFunc task;
    std::vector<s16> args;
    int frames;   // after the first run, worked out by hand; -1: its own test counts them
};

// Rocking: n rocks of 4 x (4 - s) x 2 frames and the reset frame. Flail: 8
// frames, 32 shrinking ones, the switch and the reset. Pain split: 13.
// Substitute: 9 squeezing frames, the load, the doll's start and its 57
// frames of fall, bounce and fall. Clone: 12 frames out, 12 back, the
// clone's end and the matrix's. The launch waits for its droplets, so its
// own test counts its frames.
const std::vector<TaskCase> &Tasks()
{
    static const std::vector<TaskCase> cases = {
        {"rock once, speed 0", AnimTask_RockCritterBackAndForth, {0, 1, 0}, 33},
        {"rock twice, speed 2, target", AnimTask_RockCritterBackAndForth, {1, 2, 2}, 33},
        {"rock once, speed 1", AnimTask_RockCritterBackAndForth, {0, 1, 1}, 25},
        {"rock no times", AnimTask_RockCritterBackAndForth, {0, 0, 1}, 0},
        {"flail", AnimTask_FlailMovement, {0}, 42},
        {"flail, target", AnimTask_FlailMovement, {1}, 42},
        {"pain split pose 0", AnimTask_PainSplitMovement, {0, 0}, 13},
        {"pain split pose 1, target", AnimTask_PainSplitMovement, {1, 1}, 13},
        {"pain split pose 2", AnimTask_PainSplitMovement, {0, 2}, 13},
        {"pain split pose 3", AnimTask_PainSplitMovement, {0, 3}, 13},
        {"substitute", AnimTask_CritterToSubstitute, {}, 67},
        {"clone", AnimTask_TransparentCloneGrowAndShrink, {0}, 26},
        {"clone of the target", AnimTask_TransparentCloneGrowAndShrink, {1}, 26},
        {"water spout launch", AnimTask_WaterSpoutLaunch, {}, -1},
    };
    return cases;
}

// The scene's battlers as a row leaves them: no offset, the matrix back
// to identity, the same place (the substitute's load puts its own y).
void ExpectBattlersRestored(const TaskCase &c, bool doubles, const std::vector<s16> &ys)
{
    for (u8 b = 0; b < (doubles ? 4 : 2); b++)
    {
        SCOPED_TRACE(testing::Message() << "battler " << (int)b);
        Sprite &s = gSprites[gBattlerSpriteIds[b]];
        EXPECT_EQ(s.x2, 0);
        EXPECT_EQ(s.y2, 0);
        if (s.oam.affineMode != OAM_AFFINE_OFF)
        {
            EXPECT_TRUE(IsIdentity(s));
            EXPECT_FALSE(s.affineAnimPaused);
        }
        if (c.task != AnimTask_CritterToSubstitute)
        {
            EXPECT_EQ(s.y, ys[b]);
        }
        EXPECT_FALSE(s.invisible);
    }
}

TEST_F(RotateScale, EveryTaskEndsOnItsFrameOnEitherSide)
{
    for (bool doubles : {false, true})
        for (u8 attacker : {0, 1})
            for (const TaskCase &c : Tasks())
            {
                SCOPED_TRACE(testing::Message() << c.name << " attacker " << (int)attacker
                                                << (doubles ? " doubles" : ""));
                Setup(attacker, doubles);
                std::vector<s16> ys;
                for (u8 b = 0; b < 4; b++)
                    ys.push_back(gBattlerSpriteIds[b] < MAX_SPRITES ? Pic(b).y : 0);
                std::vector<s16> args = c.args;
                args.resize(8);
                TaskRun run = DriveTask(c.task, {args[0], args[1], args[2]});
                EXPECT_TRUE(run.report.ended);
                if (c.frames >= 0)
                {
                    EXPECT_EQ(run.frames, c.frames);
                }
                EXPECT_EQ(run.report.after, run.report.before);
                EXPECT_EQ(run.report.settled, run.report.before);
                ExpectBattlersRestored(c, doubles, ys);

                // The same as a script runs it.
                Setup(attacker, doubles);
                ExpectCleanRun(RunRow({c.name, nullptr, c.task, c.args, 0}));
            }
}

TEST_F(RotateScale, EveryRowEndsCleanWithZeroData)
{
    for (const TaskCase &c : Tasks())
    {
        SCOPED_TRACE(c.name);
        Setup(0, false);
        memset(gSineTable, 0, sizeof(gSineTable));
        memset(gSubstituteDollFrontGfx, 0, sizeof(gSubstituteDollFrontGfx));
        memset(gSubstituteDollBackGfx, 0, sizeof(gSubstituteDollBackGfx));
        memset(gSubstituteDollPal, 0, sizeof(gSubstituteDollPal));
        ExpectCleanRun(RunRow({c.name, nullptr, c.task, c.args, 0}));
    }
    Setup(0, false);
    memset(gSineTable, 0, sizeof(gSineTable));
    ExpectCleanRun(RunRow({"baton ball", &gBatonPassCritterBallSpriteTemplate, nullptr, {}, 0}));
}

TEST_F(RotateScale, AbsentBattlerEndsEveryTaskAtOnceChangingNothing)
{
    for (const TaskCase &c : Tasks())
    {
        SCOPED_TRACE(c.name);
        Setup(0, false);
        gBattlerPositions[0] = B_POSITION_NONE;
        gBattlerSpriteIds[0] = 0xFF;
        std::vector<Placed> before = Places();
        u32 matrices = gOamMatrixAllocBitmap;
        TaskRun run = DriveTask(c.task, {0, 1, 1});
        EXPECT_TRUE(run.report.ended);
        EXPECT_EQ(run.frames, 0);
        EXPECT_EQ(Places(), before);
        EXPECT_EQ(gOamMatrixAllocBitmap, matrices);
    }
    Setup(0, false);
    gBattlerSpriteIds[0] = 0xFF;
    Report r = RunRow({"baton ball", &gBatonPassCritterBallSpriteTemplate, nullptr, {}, 0});
    ExpectCleanRun(r);
}

TEST_F(RotateScale, RockingSpeedIsClampedAndWrittenBack)
{
    const struct
    {
        s16 speed, clamped;
        int frames, reach;   // one rock; the farthest x offset
    } cases[] = {{-3, 0, 33, 16}, {0, 0, 33, 16}, {1, 1, 25, 18}, {2, 2, 17, 16}, {7, 2, 17, 16}};
    for (u8 attacker : {0, 1})
        for (const auto &c : cases)
        {
            SCOPED_TRACE(testing::Message() << "speed " << c.speed << " attacker " << (int)attacker);
            Setup(attacker, false);
            int most = 0, least = 0;
            TaskRun run = DriveTask(AnimTask_RockCritterBackAndForth, {0, 1, c.speed}, [&](int) {
                most = std::max<int>(most, Pic(attacker).x2);
                least = std::min<int>(least, Pic(attacker).x2);
            });
            EXPECT_EQ(gBattleAnimArgs[2], c.clamped);
            EXPECT_EQ(run.frames, c.frames);
            // The first swing goes right on the player's side, left on the
            // opponent's; the middle one swings as far the other way.
            EXPECT_EQ(most, c.reach);
            EXPECT_EQ(least, -c.reach);
            EXPECT_EQ(Pic(attacker).x2, 0);
        }
}

TEST_F(RotateScale, RockingFirstSwingFollowsTheSide)
{
    for (u8 attacker : {0, 1})
    {
        Setup(attacker, false);
        std::vector<int> xs;
        DriveTask(AnimTask_RockCritterBackAndForth, {0, 1, 2}, [&](int f) {
            if (f >= 1 && f <= 2)
                xs.push_back(Pic(attacker).x2);
        });
        int sign = attacker == 0 ? 1 : -1;
        EXPECT_EQ(xs, (std::vector<int>{4 * sign, 8 * sign}));
    }
}

TEST_F(RotateScale, FlailFoldsItsSwingByTheShrinkingLimit)
{
    // Worked out by hand from the fold: a swing of 0x200 a frame against
    // a limit of 0x800 that loses 64 a frame from the ninth frame on.
    const int rotations[41] = {512, 1024, 1536, 2048, 1536, 1024, 512, 0, -512, -1024, -1536,
                               1664, 1152, 640, 128, -384, -896, -1408, 896, 384, -128, -640,
                               1152, 640, 128, -384, 896, 384, -128, -640, 128, -384, 128,
                               -384, -128, 0, 0, -128, 128, 0, 0};
    std::vector<int> seen, offsets, want;
    TaskRun run = DriveTask(AnimTask_FlailMovement, {0}, [&](int f) {
        if (f >= 1 && f <= 41)
        {
            seen.push_back(gTasks[run.taskId].data[2]);
            offsets.push_back(Pic(0).x2);
        }
    });
    EXPECT_EQ(seen, std::vector<int>(rotations, rotations + 41));
    for (int r : rotations)
        want.push_back(-(r / 64));   // truncating toward zero
    EXPECT_EQ(offsets, want);
    EXPECT_EQ(run.frames, 42);
    EXPECT_EQ(Pic(0).x2, 0);
    EXPECT_TRUE(IsIdentity(Pic(0)));
}

TEST_F(RotateScale, PainSplitPosesAndJitter)
{
    const struct
    {
        s16 pose;
        s16 xScale, yScale;
        u16 rotation;
        bool scaled;
    } cases[] = {{0, 0xE0, 0x140, 0, true}, {1, 0xD0, 0x130, 0x0F00, true}, {2, 0xD0, 0x130, 0xF100, true}, {3, 0, 0, 0, false}};
    for (u8 attacker : {0, 1})
        for (const auto &c : cases)
        {
            SCOPED_TRACE(testing::Message() << "pose " << c.pose << " attacker " << (int)attacker);
            Setup(attacker, false);
            Sprite &pic = Pic(attacker);
            // What the sprite's matrix would hold for the pose.
            OamMatrix want = gOamMatrices[gBattleSpritesDataPtr->healthBoxesData[attacker].matrixNum & 0x1F];
            if (c.scaled)
            {
                ObjAffineSrcData src = {c.xScale, c.yScale, c.rotation, 0};
                ObjAffineSet(&src, &want, 1, 2);
            }
            std::vector<int> xs;
            OamMatrix first = {};
            s16 y2 = 0;
            TaskRun run = DriveTask(AnimTask_PainSplitMovement, {0, c.pose}, [&](int f) {
                if (f == 0)
                {
                    first = gOamMatrices[pic.oam.matrixNum];
                    y2 = pic.y2;
                }
                xs.push_back(pic.x2);
            });
            EXPECT_EQ(run.frames, 13);
            EXPECT_EQ(first.a, want.a);
            EXPECT_EQ(first.b, want.b);
            EXPECT_EQ(first.c, want.c);
            EXPECT_EQ(first.d, want.d);
            // The tilted poses lift a player's battler 16 lines more.
            if (c.pose == 1 || c.pose == 2)
            {
                Setup(attacker, false);
                u8 id = gBattlerSpriteIds[attacker];
                PrepareBattlerSpriteForRotScale(id, 0);
                SetSpriteRotScale(id, c.xScale, c.yScale, c.rotation);
                SetBattlerSpriteYOffsetFromYScale(id);
                EXPECT_EQ(y2, gSprites[id].y2 + (attacker == 0 ? 16 : 0));
            }
            else if (c.pose == 3)
            {
                EXPECT_EQ(y2, 0);
            }
            // The sign flips on every third frame; the last frame clears it.
            std::vector<int> jitter = {2, 2, 2, -2, -2, -2, 2, 2, 2, -2, -2, -2, 2, 0};
            EXPECT_EQ(xs, jitter);
        }
}

TEST_F(RotateScale, SubstituteDollFallsBouncesAndLandsTwice)
{
    for (u8 attacker : {0, 1})
    {
        SCOPED_TRACE(testing::Message() << "attacker " << (int)attacker);
        Setup(attacker, false);
        orvane_test::ArmSoundEffect(kDollLandingSong);
        Sprite &pic = Pic(attacker);
        std::vector<int> landings, pans;
        bool snappedEarly = false, lateSnap = false, hiddenWhileSqueezed = false;
        int dollStart = -1;
        TaskRun run = DriveTask(
            AnimTask_CritterToSubstitute, {},
            [&](int f) {
                if (orvane_test::SoundEffectPlayed(kDollLandingSong))
                {
                    landings.push_back(f);
                    auto *tracks = static_cast<MusicPlayerTrack *>(PcPtrAt(gMPlayInfo_SE1.tracks));
                    pans.push_back(tracks != nullptr ? tracks[0].panX : 999);
                }
                gMPlayInfo_SE1.songHeader = 0;
                if (f == 10)
                    hiddenWhileSqueezed = pic.invisible;
                if (dollStart < 0 && gTasks[run.taskId].func == AnimTask_CritterToSubstituteDoll && !pic.invisible)
                    dollStart = f;
                if (dollStart >= 0 && f > dollStart && landings.empty())
                {
                    // The doll comes straight down once its top is at most
                    // 32 lines above the screen, and not before.
                    bool high = pic.y + pic.y2 < -32;
                    snappedEarly |= high && pic.x2 == 0;
                    lateSnap |= !high && pic.x2 != 0;
                }
            },
            true);
        EXPECT_TRUE(run.report.ended);
        EXPECT_EQ(run.frames, 67);
        EXPECT_TRUE(hiddenWhileSqueezed);
        EXPECT_EQ(dollStart, 11);
        EXPECT_FALSE(snappedEarly);
        EXPECT_FALSE(lateSnap);
        EXPECT_EQ(landings, (std::vector<int>{42, 67}));
        ASSERT_EQ(pans.size(), 2u);
        EXPECT_EQ(pans[0], pans[1]);
        EXPECT_EQ(pic.x2, 0);
        EXPECT_EQ(pic.y2, 0);
        EXPECT_FALSE(pic.invisible);
    }
}

TEST_F(RotateScale, BatonBallStretchesTheAttackerAwayAndRisesOff)
{
    for (bool doubles : {false, true})
        for (u8 attacker : {0, 1})
        {
            SCOPED_TRACE(testing::Message() << "attacker " << (int)attacker << (doubles ? " doubles" : ""));
            Setup(attacker, doubles);
            Report r = RunRow({"baton ball", &gBatonPassCritterBallSpriteTemplate, nullptr, {}, 0});
            ExpectCleanRun(r);
            // The ball leaves the attacker hidden and unscaled for the
            // script to bring back; no other battler changes.
            EXPECT_TRUE(Pic(attacker).invisible);
            EXPECT_TRUE(IsIdentity(Pic(attacker)));
            for (u8 b = 0; b < (doubles ? 4 : 2); b++)
            {
                if (b == attacker)
                    continue;
                EXPECT_FALSE(Pic(b).invisible);
                EXPECT_EQ(Pic(b).oam.affineMode, OAM_AFFINE_OFF);
            }
        }
}

TEST_F(RotateScale, BatonBallScalesAndRisesFrameByFrame)
{
    Setup(0, false);
    effect_probe::LoadTag(kBallTag);
    u8 id = CreateSprite(&gBatonPassCritterBallSpriteTemplate, 0, 0, 2);
    ASSERT_LT(id, MAX_SPRITES);
    gAnimVisualTaskCount++;
    Sprite &ball = gSprites[id];
    Sprite &pic = Pic(0);
    std::vector<int> yScales;
    int frames = 0;
    while (ball.inUse && frames < 200)
    {
        AnimateSprites();
        frames++;
        if (frames == 1)
        {
            EXPECT_EQ(ball.x, GetBattlerSpriteCoord(0, BATTLER_COORD_X_2));
            EXPECT_EQ(ball.y, GetBattlerSpriteCoord(0, BATTLER_COORD_Y_PIC_OFFSET));
        }
        if (frames >= 2 && frames <= 8)
            yScales.push_back(ball.data[2]);   // the y scale it applies
        if (frames == 8)
        {
            EXPECT_FALSE(pic.invisible);
        }
        if (frames == 9)
        {
            EXPECT_TRUE(pic.invisible);
        }
    }
    // Five squeezes of 26, the fifth frame also stretching by 48, then
    // two stretching frames and the last.
    EXPECT_EQ(yScales, (std::vector<int>{230, 204, 178, 152, 174, 222, 270}));
    int riseFrames = 0;
    for (int y = GetBattlerSpriteCoord(0, BATTLER_COORD_Y_PIC_OFFSET); y >= -32; y -= 6)
        riseFrames++;
    EXPECT_EQ(frames, 9 + riseFrames);
    EXPECT_FALSE(ball.inUse);
}

TEST_F(RotateScale, CloneSwellsAndShrinksBackOnAMatrixOfItsOwn)
{
    Setup(0, false);
    int most = 0;
    s16 smallest = 0x100;
    u8 cloneId = MAX_SPRITES;
    TaskRun run = DriveTask(AnimTask_TransparentCloneGrowAndShrink, {0}, [&](int f) {
        if (f == 0)
            cloneId = (u8)gTasks[run.taskId].data[15];
        if (f <= 24 && cloneId < MAX_SPRITES)
            smallest = std::min<s16>(smallest, gOamMatrices[gSprites[cloneId].oam.matrixNum].a);
        most = std::max(most, Take().sprites);
    });
    ASSERT_LT(cloneId, MAX_SPRITES);
    EXPECT_EQ(most, run.report.before.sprites + 1);
    EXPECT_EQ(run.frames, 26);
    // At its largest the scale is 0x100 - sin(48) / 2: the matrix holds its inverse.
    s16 scale = (s16)(0x100 - gSineTable[48] / 2);
    OamMatrix want;
    ObjAffineSrcData src = {scale, scale, 0, 0};
    ObjAffineSet(&src, &want, 1, 2);
    EXPECT_EQ(smallest, std::min<s16>(want.a, 0x100));
    EXPECT_EQ(run.report.after, run.report.before);
}

TEST_F(RotateScale, CloneWithoutAFreeMatrixEndsAtOnce)
{
    Setup(0, false);
    std::vector<u8> taken;
    for (u8 m; (m = AllocOamMatrix()) != OAM_MATRIX_NONE;)
        taken.push_back(m);
    int sprites = Take().sprites;
    TaskRun run = DriveTask(AnimTask_TransparentCloneGrowAndShrink, {0});
    EXPECT_TRUE(run.report.ended);
    EXPECT_EQ(run.frames, 0);
    EXPECT_EQ(Take().sprites, sprites);
    for (u8 m : taken)
        FreeOamMatrix(m);
}

TEST_F(RotateScale, CloneWithoutAFreeSpriteGivesItsMatrixBack)
{
    Setup(0, false);
    std::vector<u8> fillers;
    for (u8 id; (id = CreateInvisibleSprite(SpriteCallbackDummy)) < MAX_SPRITES;)
        fillers.push_back(id);
    u32 matrices = gOamMatrixAllocBitmap;
    TaskRun run = DriveTask(AnimTask_TransparentCloneGrowAndShrink, {0});
    EXPECT_TRUE(run.report.ended);
    EXPECT_EQ(run.frames, 0);
    EXPECT_EQ(gOamMatrixAllocBitmap, matrices);
    for (u8 id : fillers)
        DestroySprite(&gSprites[id]);
}

TEST_F(RotateScale, WaterSpoutLaunchSquashesShakesAndComesBack)
{
    for (u8 attacker : {0, 1})
    {
        SCOPED_TRACE(testing::Message() << "attacker " << (int)attacker);
        Setup(attacker, false);
        Sprite &pic = Pic(attacker);
        s16 y = pic.y;
        int lowest = y;
        std::vector<int> shakeX;
        s16 power = -1;
        int waitFrom = -1, flying = 0;
        TaskRun run = DriveTask(AnimTask_WaterSpoutLaunch, {}, [&](int f) {
            const Task &task = gTasks[run.taskId];
            if (f == 0)
                power = task.data[1];
            if (task.isActive && task.data[0] == 7)
            {
                if (waitFrom < 0)
                    waitFrom = f;
                flying += task.data[2] != 0;
            }
            if (f >= 1 && f <= 6)
                shakeX.push_back(pic.x2);
            lowest = std::max<int>(lowest, pic.y);
        });
        // 32 squash frames, 5 waiting, 8 stretching, 20 shaking and 8 back:
        // then the task ends in the first frame that finds no droplet flying.
        EXPECT_EQ(waitFrom, 73);
        EXPECT_EQ(run.frames, waitFrom + flying + 1);
        EXPECT_EQ(power, GetWaterSpoutPowerForAnim());
        // Every second frame the shake flips, moving down a line on the odd
        // steps: 8 lines over the 32-frame squash.
        EXPECT_EQ(shakeX, (std::vector<int>{0, 3, 3, -3, -3, 3}));
        EXPECT_EQ(lowest, y + 8);
        EXPECT_EQ(pic.y, y);
        EXPECT_EQ(pic.x2, 0);
        EXPECT_EQ(pic.y2, 0);
        EXPECT_EQ(gTasks[run.taskId].data[2], 0);
    }
}

}   // namespace
