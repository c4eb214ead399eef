// The throw of a ball at a wild creature as special animations 3 and 4 run
// it in the animation world: each outcome's bounces, shakes, click or
// break-out with their sounds, the creature drawn in and gone or back, the
// capture stars, the block and the dodge leaving the field, the trainer's
// throw the special throw waits for, and a ball item outside the balls.
#include <gtest/gtest.h>

#include <vector>

#include "anim_world.h"
#include "battle/battle.h"
#include "battle_anim/battle_anim_special.h"
#include "battle_anim/critterball.h"
#include "battle_scene/battle_gfx_sfx_util.h"
#include "gfx/palette.h"
#include "gfx/task.h"
#include "system/main.h"

using namespace anim_world;

namespace {

// A song with the frame it started on. Frames count from 1, the first run of the script callback.
struct SongAt
{
    int frame;
    u16 song;
};

// What one throw left behind, filled by Throw. A value of -1 means that the event was never seen
// while the script ran.
struct ThrowRun
{
    int frames = 0;
    bool ended = false;
    std::vector<SongAt> songs;
    int critterGoneAt = -1;   // frame its sprite was destroyed
    int starsAt = -1;         // frame the capture stars appeared
    int ballTag = -1;         // the thrown ball's tile tag
    // Overwritten on each frame with a ball on the field, so it ends as the last place the ball
    // was drawn.
    int lastBallX = 0, lastBallY = 0;
    bool critterVisible = false;
    // Starts true so that only a value actually read at the end can satisfy the tests, which want
    // false.
    bool doingAnimAtEnd = true;
    Snapshot before, after;
};

class BallThrow : public ::testing::Test
{
protected:
    void SetUp() override { Prepare(); }
    void TearDown() override { gMain.inBattle = FALSE; }
    // Kept apart from SetUp so that the tests looping over outcomes can rebuild the world for each
    // one.
    void Prepare()
    {
        Install();
        InstallBalls();
        gLastUsedItem = 3;   // a great ball
    }

    // Special animation `id`: load the ball, throw, wait, let the ball go,
    // free the ball, end.
    static void WriteThrow(u8 id, TaskFunc throwTask)
    {
        ScriptAsm *a = BeginScript("ball throw");
        AA_createvisualtask(a, ScrTaskFunc(AnimTask_LoadBallGfx), 2, AnimArgs{});
        AA_createvisualtask(a, ScrTaskFunc(throwTask), 2, AnimArgs{});
        // Holds the script until the throw's tasks are done; the free task after it would
        // otherwise release the tiles of a ball still in flight.
        AA_waitforvisualfinish(a);
        AA_delay(a, 2);
        AA_createvisualtask(a, ScrTaskFunc(AnimTask_FreeBallGfx), 2, AnimArgs{});
        AA_end(a);
        gBattleAnims_Special[id] = FinishScript();
    }

    // Runs one throw to its end and records it. The outcome is written before the launch because
    // the throw's tasks read it from there, and the song log is emptied so that earlier sounds do
    // not count.
    static ThrowRun Throw(u8 outcome, u8 id = 3, TaskFunc throwTask = AnimTask_ThrowBall)
    {
        WriteThrow(id, throwTask);
        gBattleSpritesDataPtr->animationData->ballThrowCaseId = outcome;
        gDoingBattleAnim = TRUE;
        ThrowRun r;
        u8 critter = gBattlerSpriteIds[1];
        SongsStarted();
        r.before = Take();
        LaunchBattleAnimation(gBattleAnims_Special, id, FALSE);
        // The count rises inside the loop, right after the script callback, so whatever happens on
        // the first frame is recorded as frame 1. A script still running after 1200 frames leaves
        // ended false instead of hanging the test.
        for (r.frames = 0; r.frames < 1200 && gAnimScriptActive;)
        {
            gAnimScriptCallback();
            r.frames++;
            UpdatePaletteFade();
            TransferPlttBuffer();
            RunTasks();
            AnimateSprites();
            for (u16 song : SongsStarted())
                r.songs.push_back({r.frames, song});
            if (r.critterGoneAt < 0 && !gSprites[critter].inUse)
                r.critterGoneAt = r.frames;
            for (u8 i = 0; i < MAX_SPRITES; i++)
            {
                const Sprite &s = gSprites[i];
                if (!s.inUse || s.template_ == nullptr)
                    continue;
                if (s.template_->tileTag >= BALL_TAG_BASE && s.template_->tileTag < BALL_TAG_BASE + CRITTERBALL_COUNT)
                {
                    r.ballTag = s.template_->tileTag;
                    // The drawn position is the base plus the offset moved by the animation; the
                    // base alone would miss an arc or a bounce.
                    r.lastBallX = s.x + s.x2;
                    r.lastBallY = s.y + s.y2;
                }
                // The capture stars use the master ball's particle graphics. The tests throw great
                // or standard balls, whose own bursts carry other tags and are not mistaken for
                // stars.
                if (r.starsAt < 0 && s.template_->tileTag == BALL_PARTICLE_TAG_BASE + BALL_MASTER)
                    r.starsAt = r.frames;
            }
        }
        r.ended = !gAnimScriptActive;
        // Particles can outlive the script: a burst lasts up to about 59 frames. These 80 frames
        // let them die and free their graphics, so that the second snapshot shows only what is
        // really left over.
        for (int i = 0; i < 80; i++)
        {
            UpdatePaletteFade();
            TransferPlttBuffer();
            RunTasks();
            AnimateSprites();
        }
        r.after = Take();
        r.critterVisible = gSprites[critter].inUse && !gSprites[critter].invisible;
        r.doingAnimAtEnd = gDoingBattleAnim;
        return r;
    }

    static std::vector<u16> Songs(const ThrowRun &r)
    {
        std::vector<u16> songs;
        for (const SongAt &s : r.songs)
            songs.push_back(s.song);
        return songs;
    }
    // Gives the first start of a song, so for the shake sound it is the first shake however many
    // follow; -1 if it was not played.
    static int FrameOf(const ThrowRun &r, u16 song)
    {
        for (const SongAt &s : r.songs)
            if (s.song == song)
                return s.frame;
        return -1;
    }
};

TEST_F(BallThrow, EachOutcomeBouncesShakesAndEndsItsWay)
{
    struct Case
    {
        u8 outcome;
        // 15 is the sound of the opening ball, heard when the creature is drawn in and again when
        // it breaks out. 49 to 52 are the four bounces and 23 sounds once per shake. A capture
        // ends with 247 and 319 instead of a second 15.
        std::vector<u16> songs;   // in order
        bool caught;
    } cases[] = {
        {BALL_NO_SHAKES, {15, 53, 49, 50, 51, 52, 15}, false},
        {BALL_1_SHAKE, {15, 53, 49, 50, 51, 52, 23, 15}, false},
        {BALL_2_SHAKES, {15, 53, 49, 50, 51, 52, 23, 23, 15}, false},
        {BALL_3_SHAKES_FAIL, {15, 53, 49, 50, 51, 52, 23, 23, 23, 15}, false},
        {BALL_3_SHAKES_SUCCESS, {15, 53, 49, 50, 51, 52, 23, 23, 23, 247, 319}, true},
    };
    std::vector<int> frames;
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.outcome);
        Prepare();
        ThrowRun r = Throw(c.outcome);
        ASSERT_TRUE(r.ended);
        // Indexed by the order of the cases: entry 0 has no shake, entries 1 to 3 have one to
        // three. The comparisons after the loop depend on that order.
        frames.push_back(r.frames);
        EXPECT_EQ(Songs(r), c.songs);
        EXPECT_EQ(r.ballTag, BALL_TAG_BASE + BALL_GREAT);
        EXPECT_FALSE(r.doingAnimAtEnd);
        // The fourth bounce comes 31 frames before the first shake.
        if (c.outcome != BALL_NO_SHAKES)
        {
            EXPECT_EQ(FrameOf(r, 23) - FrameOf(r, 52), 31);
        }
        if (c.caught)
        {
            EXPECT_EQ(FrameOf(r, 319) - FrameOf(r, 247), 55);
            // The creature's sprite is destroyed long after the stars appear, and still while the
            // script runs.
            EXPECT_EQ(r.critterGoneAt - FrameOf(r, 247), 275);
            EXPECT_EQ(r.starsAt, FrameOf(r, 247));
            EXPECT_FALSE(r.critterVisible);
            // The one sprite missing is the creature's own; the ball, the stars and the burst must
            // all be gone as well.
            EXPECT_EQ(r.after.sprites, r.before.sprites - 1);
        }
        else
        {
            EXPECT_TRUE(r.critterVisible);
            EXPECT_EQ(r.critterGoneAt, -1);
            EXPECT_EQ(r.after.sprites, r.before.sprites);
        }
        // Holds for every outcome: no task, tile tag, palette tag or heap block may remain, and
        // the blend registers are back to 0.
        EXPECT_EQ(r.after.tasks, r.before.tasks);
        EXPECT_EQ(r.after.tileTags, r.before.tileTags);
        EXPECT_EQ(r.after.paletteTags, r.before.paletteTags);
        EXPECT_EQ(r.after.heapLargest, r.before.heapLargest);
        EXPECT_EQ(r.after.bldcnt, 0);
        EXPECT_EQ(r.after.bldalpha, 0);
    }
    // Each shake more takes as long as the one before.
    EXPECT_EQ(frames[2] - frames[1], frames[3] - frames[2]);
    EXPECT_GT(frames[1], frames[0]);
}

TEST_F(BallThrow, ABlockedBallLeavesTheFieldAndADodgedOnePassesBelowTheCreature)
{
    for (u8 outcome : {BALL_TRAINER_BLOCK, BALL_GHOST_DODGE})
    {
        SCOPED_TRACE(outcome);
        Prepare();
        ThrowRun r = Throw(outcome);
        ASSERT_TRUE(r.ended);
        EXPECT_TRUE(Songs(r).empty()) << "the ball never opens";
        EXPECT_TRUE(r.critterVisible);
        EXPECT_FALSE(r.doingAnimAtEnd);
        if (outcome == BALL_TRAINER_BLOCK)
        {
            EXPECT_TRUE(r.lastBallX < -8 || r.lastBallY > 160) << r.lastBallX << "," << r.lastBallY;
        }
        else
        {
            EXPECT_GT(r.lastBallY, 64);
        }
        EXPECT_EQ(r.after.sprites, r.before.sprites);
        EXPECT_EQ(r.after.tileTags, r.before.tileTags);
        EXPECT_EQ(r.after.tasks, r.before.tasks);
    }
}

TEST_F(BallThrow, TheBlockQueryAnswersByOutcome)
{
    struct Case
    {
        u8 outcome;
        s16 answer;
    } cases[] = {{BALL_TRAINER_BLOCK, -1}, {BALL_GHOST_DODGE, -2}, {BALL_3_SHAKES_SUCCESS, 0}, {BALL_NO_SHAKES, 0}};
    for (const Case &c : cases)
    {
        gBattleSpritesDataPtr->animationData->ballThrowCaseId = c.outcome;
        // A marker that no outcome answers with, so a 0 shows that the task wrote it and not that
        // the slot was left alone.
        gBattleAnimArgs[7] = 99;
        ScriptAsm *a = BeginScript("block query");
        AA_createvisualtask(a, ScrTaskFunc(AnimTask_IsBallBlockedByTrainerOrDodged), 2, AnimArgs{});
        AA_end(a);
        FinishScript();
        Report r = RunAnim(Kind::General, kScriptEntry);
        ExpectNoLeak(r);
        EXPECT_EQ(gBattleAnimArgs[7], c.answer);
    }
}

TEST_F(BallThrow, TheSpecialThrowWaitsForTheTrainersThrowFrame)
{
    ThrowRun r = Throw(BALL_NO_SHAKES, 4, AnimTask_ThrowBallSpecial);
    ASSERT_TRUE(r.ended);
    ASSERT_FALSE(r.songs.empty());
    EXPECT_EQ(r.songs[0].song, 54);
    // The trainer starts its throw on the script's first frame; its first
    // command lasts 10 frames, and the ball leaves on the frame after the
    // second has started.
    EXPECT_EQ(r.songs[0].frame, 12);
    // After its own first sound the special throw plays the same songs as the plain throw with no
    // shakes.
    EXPECT_EQ(Songs(r), (std::vector<u16>{54, 15, 53, 49, 50, 51, 52, 15}));
    EXPECT_EQ(r.after.tasks, r.before.tasks);
    EXPECT_EQ(gSprites[gBattlerSpriteIds[0]].animNum, 0) << "the trainer's picture is back to its first sequence";
}

TEST_F(BallThrow, WithNoSpriteForTheBallTheThrowEndsAtOnce)
{
    LoadBallGfx(BALL_GREAT);
    SpriteTemplate filler = gBallSpriteTemplates[BALL_GREAT];
    filler.callback = SpriteCallbackDummy;
    // CreateSprite returns MAX_SPRITES once the pool is full, which ends the loop. The fillers
    // carry the great ball's tag, so ballTag in the result says nothing about a thrown ball here.
    while (CreateSprite(&filler, 0, 0, 0) != MAX_SPRITES)
    {
    }
    // The outcome is a capture, yet without a ball the creature must stay and the animation flag
    // must still be cleared, so that the battle can go on.
    ThrowRun r = Throw(BALL_3_SHAKES_SUCCESS);
    EXPECT_TRUE(r.ended);
    EXPECT_LT(r.frames, 10);
    EXPECT_FALSE(r.doingAnimAtEnd);
    EXPECT_TRUE(r.songs.empty());
    EXPECT_TRUE(r.critterVisible);
}

TEST_F(BallThrow, AnItemOutsideTheBallsThrowsAStandardBall)
{
    // Replaces the great ball set by Prepare. Item 13 is past the last ball item and resolves to
    // the standard ball, whose graphics must be both loaded and freed under that kind.
    gLastUsedItem = 13;
    ThrowRun r = Throw(BALL_NO_SHAKES);
    ASSERT_TRUE(r.ended);
    EXPECT_EQ(r.ballTag, BALL_TAG_BASE + BALL_CRITTER);
    EXPECT_EQ(r.after.tileTags, r.before.tileTags);
}

}   // namespace
