// A battler's send-out from its ball in the animation world: the player's
// throw from its start (the demo battle's too), the slowed top of the arc,
// the opponent's dropped ball, the creature rising as it grows, the flags
// cleared on the ball's last frame, the ball graphics kept until the last
// of four send-outs, a double opening's second ball and the music, a ball
// that cannot be made and a party slot past the party; the healthbox
// slide-in and the hit shake.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "anim_test_support.h"
#include "anim_world.h"
#include "battle/battle.h"
#include "battle_anim/battle_anim.h"
#include "battle_anim/battle_anim_special.h"
#include "battle_anim/critterball.h"
#include "battle_scene/battle_gfx_sfx_util.h"
#include "constants/battle.h"
#include "gfx/palette.h"
#include "gfx/task.h"
#include "sound_support.h"
#include "system/main.h"
#include "system/sound.h"
#include "system/sound_driver.h"

using namespace anim_world;
using namespace anim_test;

namespace {

// The creature's sequences: normal (held), emerge (10 frames), return.
const AffineAnimCmd sNormal[] = {AFFINE_ANIM_FRAME(0x100, 0x100, 0, 0), AFFINE_ANIM_END};
// A frame of duration 0 sets the scale at once, here to 0x80; the next adds 0x10 on each of its 10
// frames.
const AffineAnimCmd sEmerge[] = {AFFINE_ANIM_FRAME(0x80, 0x80, 0, 0), AFFINE_ANIM_FRAME(0x10, 0x10, 0, 10),
                                 AFFINE_ANIM_END};
// With no duration-0 frame first, this shrinks from whatever scale the sprite has, by 10 * 0x10 =
// 0xA0 in all.
const AffineAnimCmd sReturn[] = {AFFINE_ANIM_FRAME(-0x10, -0x10, 0, 10), AFFINE_ANIM_END};
// The place in this table is the number by which a sequence is started, so the order must stay
// normal, emerge, return.
const AffineAnimSeq sCritterAffine[] = {sNormal, sEmerge, sReturn};
// Affine mode lets the sequences above scale the sprite; a square of size 3 is 64x64 pixels.
const OamData kAffineOam = {0, OAM_AFFINE_NORMAL, 0, 0, 0, OAM_SQUARE, 0, 0, 3, 0, 0, 0, 0};
// A sprite keeps a pointer to its template, so this must outlive MakeAffine. There is one for all
// battlers: a second call in the same world would also change the template of the first creature.
SpriteTemplate sAffineCritter;

// What Follow saw of one ball. Frames count from 1, the first Frame() after the request, and -1
// means that the event never came. critterY2[0] belongs to the opening frame itself, while ballX
// stops on the frame before it.
struct Watch
{
    int createdAt = -1, openedAt = -1, endedAt = -1;   // frames of the ball
    int startX = 0, startY = 0;
    std::vector<int> critterY2;   // from the opening on, while the ball lives
    std::vector<int> ballX;       // the ball's x + x2 each frame of its flight
};

class SendOut : public ::testing::Test
{
protected:
    void SetUp() override { Prepare(false); }
    void TearDown() override { gMain.inBattle = FALSE; }
    // Tests that loop over cases call this again for each one, so that no sprite, task or flag of
    // the case before counts in the next.
    void Prepare(bool doubleBattle, u32 extraFlags = 0)
    {
        Install(doubleBattle);
        InstallBalls(2, 1);   // the player's creatures in ultra balls, the enemy's in master balls
        // Added after Install, so that the extra flags join the battle type it has set up instead
        // of being lost to it.
        gBattleTypeFlags |= extraFlags;
        // Cleared so that Follow can tell that the send-out itself raises it.
        gDoingBattleAnim = FALSE;
    }

    // Battler b's creature becomes an affine sprite that emerges in 10 frames.
    static void MakeAffine(u8 b)
    {
        const Sprite &old = gSprites[gBattlerSpriteIds[b]];
        sAffineCritter = SpriteTemplate{old.template_->tileTag, SPRITE_TAG_NONE, &kAffineOam, gDummySpriteAnimTable,
                                        nullptr, sCritterAffine, SpriteCallbackDummy};
        // old refers to the sprite's slot, which DestroySprite resets, so the place must be copied
        // out first.
        s16 x = old.x, y = old.y;
        DestroySprite(&gSprites[gBattlerSpriteIds[b]]);
        u8 id = CreateSprite(&sAffineCritter, x, y, 0);
        ASSERT_NE(id, MAX_SPRITES);
        // The template has no palette tag, so the palette slot has to be set by hand; battler b's
        // colours are in slot b.
        gSprites[id].oam.paletteNum = b;
        // The send-out finds the creature through this table, so it must name the new sprite,
        // which may have another slot.
        gBattlerSpriteIds[b] = id;
    }

    static BattleHealthboxInfo &Box(u8 b) { return gBattleSpritesDataPtr->healthBoxesData[b]; }

    // One frame of the game without its main loop. Tasks run before sprites, so a ball made by a
    // task already has its callback run in the same frame; the frame counts in the tests rest on
    // this order.
    static void Frame()
    {
        UpdatePaletteFade();
        TransferPlttBuffer();
        RunTasks();
        AnimateSprites();
    }

    // Finds a ball by the address of its template and returns MAX_SPRITES when there is none. It
    // gives the first match, so two balls of one kind cannot be told apart by it.
    static u8 BallOf(u8 kind)
    {
        for (u8 i = 0; i < MAX_SPRITES; i++)
            if (gSprites[i].inUse && gSprites[i].template_ == &gBallSpriteTemplates[kind])
                return i;
        return MAX_SPRITES;
    }

    // Sends battler b out and follows its ball (of the given kind) to its end.
    static Watch Follow(u8 b, u8 kind, u8 kindOfThrow)
    {
        Watch w;
        // The request takes no battler as an argument; it reads this global.
        gActiveBattler = b;
        EXPECT_EQ(DoCritterBallSendOutAnimation(0, kindOfThrow), 0);
        EXPECT_TRUE(gDoingBattleAnim);
        EXPECT_TRUE(Box(b).ballAnimActive);
        Sprite *critter = &gSprites[gBattlerSpriteIds[b]];
        u8 ball = MAX_SPRITES;
        // The limit keeps a ball that never ends from hanging the test; endedAt then stays -1,
        // which callers check for.
        for (int f = 1; f < 400; f++)
        {
            Frame();
            // The search stops at the first ball found and its slot is kept, since the slot must
            // still be known once the sprite is gone. The creation frame runs on into the checks
            // below, so it gives ballX[0].
            if (ball == MAX_SPRITES && (ball = BallOf(kind)) != MAX_SPRITES)
            {
                w.createdAt = f;
                w.startX = gSprites[ball].x;
                w.startY = gSprites[ball].y;
            }
            if (ball == MAX_SPRITES)
                continue;
            // The battler's flag must already be down on the very frame the ball's sprite
            // disappears, neither earlier (checked below on each living frame) nor later.
            if (!gSprites[ball].inUse)
            {
                w.endedAt = f;
                EXPECT_FALSE(Box(b).ballAnimActive);
                break;
            }
            EXPECT_TRUE(Box(b).ballAnimActive) << f;
            // Animation 1 is the ball opening. The test for a negative value keeps the first such
            // frame.
            if (w.openedAt < 0 && gSprites[ball].animNum == 1)
                w.openedAt = f;
            if (w.openedAt >= 0)
                w.critterY2.push_back(critter->y2);
            else
                w.ballX.push_back(gSprites[ball].x + gSprites[ball].x2);
        }
        return w;
    }
};

// Runs the player's throw twice, as a normal and as a demo battle, which differ only in where the
// ball starts. The creature is made affine first because its rise is tied to its growth; a
// creature without affine animation would stay low.
TEST_F(SendOut, ThePlayersBallFliesFromItsStartAndTheCreatureRisesAsItGrows)
{
    struct Case
    {
        u32 flags;
        int x, y;
    } cases[] = {{0, 48, 70}, {BATTLE_TYPE_CRITTERDUDE, 32, 64}};
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.flags);
        Prepare(false, c.flags);
        MakeAffine(0);
        // Reading the list empties it, so the later call returns only what this throw has started.
        SongsStarted();
        Watch w = Follow(0, BALL_ULTRA, 0xFF);
        EXPECT_EQ(w.createdAt, 2) << "one frame of delay first";
        EXPECT_EQ(w.startX, c.x);
        EXPECT_EQ(w.startY, c.y);
        ASSERT_GT(w.openedAt, 0);
        ASSERT_GT(w.endedAt, 0);
        EXPECT_FALSE(gDoingBattleAnim);
        // The arc's 25 frames, slowed to a third at its top.
        EXPECT_GT(w.openedAt - w.createdAt, 25 + 10);
        // The speed is the change of x between two frames. The slowest is sought only from step 4
        // on and not in the last three, so that slow steps at either end of the flight are not
        // taken for the top of the arc.
        int fastest = 0, slowest = 1000;
        for (size_t i = 1; i < w.ballX.size(); i++)
        {
            int dx = abs(w.ballX[i] - w.ballX[i - 1]);
            fastest = std::max(fastest, dx);
            if (i > 3 && i + 3 < w.ballX.size())
                slowest = std::min(slowest, dx);
        }
        // Half is asked for, not a third, because whole pixels round the steps: with a fastest
        // step of 5, a slowest of 2 passes and 3 fails.
        EXPECT_LE(slowest * 2, fastest);
        // 16 below its place at the opening, rising while it grows.
        ASSERT_GE(w.critterY2.size(), 10u);
        // The height is kept in 1/256 pixels: 0x1000 is 16 pixels and 288 is the rise per frame.
        // One frame after the opening that gives 3808 >> 8 = 14. As 288 is more than one pixel,
        // each later frame must be strictly higher, which the loop below checks.
        EXPECT_EQ(w.critterY2[1], (0x1000 - 288) >> 8);
        for (size_t i = 2; i < 9; i++)
            EXPECT_LT(w.critterY2[i], w.critterY2[i - 1]) << i;
        EXPECT_EQ(gSprites[gBattlerSpriteIds[0]].y2, 0);
        EXPECT_FALSE(gSprites[gBattlerSpriteIds[0]].invisible);
        std::vector<u16> songs = SongsStarted();
        // Other songs may start as well, so only the presence of song 15 is checked, not its
        // place.
        EXPECT_NE(std::find(songs.begin(), songs.end(), 15), songs.end());
        // With no other send-out running, the end of this one must free the ball's tiles.
        EXPECT_EQ(GetSpriteTileStartByTag(BALL_TAG_BASE + BALL_ULTRA), SPRITE_TAG_NONE);
    }
}

TEST_F(SendOut, TheOpponentsBallDropsBeforeItAndWaits16Frames)
{
    // 0xFE asks for the opponent's send-out as 0xFF does for the player's. This ball has no arc,
    // so only its place and its wait are checked.
    Watch w = Follow(1, BALL_MASTER, 0xFE);
    EXPECT_EQ(w.startX, GetBattlerSpriteCoord(1, BATTLER_COORD_X));
    EXPECT_EQ(w.startY, GetBattlerSpriteCoord(1, BATTLER_COORD_Y) + 24);
    EXPECT_EQ(w.openedAt - w.createdAt, 16);
    EXPECT_GT(w.endedAt, 0);
    EXPECT_FALSE(gSprites[gBattlerSpriteIds[1]].invisible);
}

TEST_F(SendOut, BallGraphicsStayUntilTheLastOfFourSendOutsEnds)
{
    Prepare(true);
    for (u8 b = 0; b < 4; b++)
    {
        gActiveBattler = b;
        DoCritterBallSendOutAnimation(0, b % 2 == 0 ? 0xFF : 0xFE);
        // Spreads the starts so that the balls do not end together: battlers 0 and 1 start at
        // frame 0, battler 2 at frame 3 and battler 3 at frame 9, and the loop below begins at
        // frame 18.
        for (int f = 0; f < 3 * b; f++)
            Frame();
    }
    auto active = [] {
        int n = 0;
        for (u8 b = 0; b < 4; b++)
            n += Box(b).ballAnimActive;
        return n;
    };
    // Both kinds are checked before each step, while at least one ball is still active. A side
    // whose own balls are done must thus keep its graphics until the other side has finished too.
    for (int f = 0; f < 400 && active() > 0; f++)
    {
        EXPECT_NE(GetSpriteTileStartByTag(BALL_TAG_BASE + BALL_ULTRA), SPRITE_TAG_NONE) << f;
        EXPECT_NE(GetSpriteTileStartByTag(BALL_TAG_BASE + BALL_MASTER), SPRITE_TAG_NONE) << f;
        Frame();
    }
    // Tells a real end from the loop running out of frames.
    EXPECT_EQ(active(), 0);
    EXPECT_EQ(GetSpriteTileStartByTag(BALL_TAG_BASE + BALL_ULTRA), SPRITE_TAG_NONE);
    EXPECT_EQ(GetSpriteTileStartByTag(BALL_TAG_BASE + BALL_MASTER), SPRITE_TAG_NONE);
    // 0xFF means that no palette has this tag: the palettes must be freed along with the tiles.
    EXPECT_EQ(IndexOfSpritePaletteTag(BALL_TAG_BASE + BALL_MASTER), 0xFF);
}

TEST_F(SendOut, ADoubleOpeningsSecondBallOpens26FramesLaterAndTheMusicDrops)
{
    constexpr u16 kMusic = 300;
    struct Case
    {
        u32 flags;
        bool intro;
        int delay;      // of battler 2's opening after battler 0's
        // A track holds a quarter of the volume it is given: the full 256 reads as 64 and the
        // halved 128 as 32.
        int musicVol;   // the music's track volume after, -1 stopped
    } cases[] = {
        {0, true, 26, 128 >> 2},
        {BATTLE_TYPE_MULTI, true, 26, -1},
        {0, false, 0, 256 >> 2},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.flags);
        SCOPED_TRACE(c.intro);
        Prepare(true, c.flags);
        // Borrows song 15's data for the test's music, so that real tracks are playing; the
        // assertion after one sound frame makes sure that they count as background music.
        gSongTable[kMusic] = {gSongTable[15].header, 0, 0};
        sq4SongNumStart(kMusic);
        orvane_test::SoundFrames(1);
        ASSERT_TRUE(IsBGMPlaying());
        // Sets a known full volume, so that 64 afterwards proves that the send-out left it alone.
        sq4MPlayVolumeControl(&gMPlayInfo_BGM, 0xFFFF, 256);
        gBattleSpritesDataPtr->animationData->introAnimActive = c.intro;
        int opened[2] = {-1, -1};
        for (u8 i = 0; i < 2; i++)
        {
            gActiveBattler = (u8)(2 * i);
            DoCritterBallSendOutAnimation(0, 0xFF);
        }
        for (int f = 1; f < 300 && (Box(0).ballAnimActive || Box(2).ballAnimActive); f++)
        {
            Frame();
            // Both balls are of the same kind, so BallOf could not separate them; each creature's
            // own data marks its ball's opening instead. Only the first frame with the value is
            // kept.
            for (u8 i = 0; i < 2; i++)
                if (opened[i] < 0 && gSprites[gBattlerSpriteIds[2 * i]].data[1] == 0x1000 - 0)
                    opened[i] = f;
        }
        // Both opened: the creature's data[1] is set to 16 pixels below on
        // the frame its ball opens (affine-off creatures stay there).
        ASSERT_GT(opened[0], 0);
        ASSERT_GT(opened[1], 0);
        EXPECT_EQ(opened[1] - opened[0], c.delay);
        if (c.musicVol < 0)
        {
            EXPECT_FALSE(IsBGMPlaying());
        }
        else
        {
            EXPECT_EQ(gMPlayTrack_BGM[0].volX, c.musicVol);
        }
        gBattleSpritesDataPtr->animationData->introAnimActive = FALSE;
    }
}

TEST_F(SendOut, ADoubleOpeningsSecondCryWaitsForTheFirstAndOtherwiseOneCryPlays)
{
    struct Case
    {
        bool doubleBattle, intro;
        int cries;   // times a cry began to play
    } cases[] = {
        {true, true, 2},    // the second after the first has ended
        {true, false, 1},   // each ball's own cry, both at once
        {false, false, 1},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.doubleBattle);
        SCOPED_TRACE(c.intro);
        Prepare(c.doubleBattle);
        gBattleSpritesDataPtr->animationData->introAnimActive = c.intro;
        // Only the player's side is sent out: battlers 0 and 2 in a double battle, battler 0 alone
        // in a single one.
        for (u8 b = 0; b < (c.doubleBattle ? 4 : 1); b += 2)
        {
            gActiveBattler = b;
            DoCritterBallSendOutAnimation(0, 0xFF);
        }
        // The frames on which a cry began and ended.
        std::vector<int> began, ended;
        bool playing = false;
        // Runs all the frames without stopping early, so that a cry too many would be counted as
        // well. The sound engine has to be stepped along with the frames, or no cry would ever
        // end.
        for (int f = 0; f < 1500; f++)
        {
            Frame();
            orvane_test::SoundFrames(1);
            bool now = IsCryPlaying();
            // Only changes are noted: off, off, on, on, off gives a beginning at frame 2 and an
            // end at frame 4. Two cries that overlap therefore count as one, which is why the
            // double battle without the intro expects 1.
            if (now && !playing)
                began.push_back(f);
            if (!now && playing)
                ended.push_back(f);
            playing = now;
        }
        ASSERT_EQ(began.size(), (size_t)c.cries);
        if (c.cries == 2 && c.intro)
        {
            ASSERT_FALSE(ended.empty());
            EXPECT_GE(began[1], ended[0]) << "the second cry waits for the end of the first";
        }
        gBattleSpritesDataPtr->animationData->introAnimActive = FALSE;
    }
}

TEST_F(SendOut, ABallThatCannotBeMadeEndsTheSendOutWithTheCreatureShown)
{
    // Hidden beforehand, so that the last checks prove that the failed send-out shows the
    // creature.
    gSprites[gBattlerSpriteIds[0]].invisible = TRUE;
    gActiveBattler = 0;
    DoCritterBallSendOutAnimation(0, 0xFF);
    std::vector<u8> fillers;
    LoadBallGfx(BALL_CRITTER);
    SpriteTemplate filler = gBallSpriteTemplates[BALL_CRITTER];
    filler.callback = SpriteCallbackDummy;
    // The pool is filled after the request but before the first frame, because the ball is not
    // made until the second. The fillers use another kind of ball, so their tiles do not hide
    // whether the ultra ball's were freed.
    fillers = FillSpritePoolWith(&filler);
    Frame();
    Frame();
    EXPECT_FALSE(Box(0).ballAnimActive);
    EXPECT_FALSE(gDoingBattleAnim);
    EXPECT_FALSE(gSprites[gBattlerSpriteIds[0]].invisible);
    EXPECT_EQ(GetSpriteTileStartByTag(BALL_TAG_BASE + BALL_ULTRA), SPRITE_TAG_NONE);
}

TEST_F(SendOut, APartySlotPastThePartyThrowsAStandardBall)
{
    // A party has six slots, so 9 lies past its end. The item then reads as 0, and the ball to
    // follow is BALL_CRITTER instead of the enemy's master ball.
    gBattlerPartyIndexes[1] = 9;
    EXPECT_EQ(GetBattlerCritterBallItemId(1), 0);
    Watch w = Follow(1, BALL_CRITTER, 0xFE);
    EXPECT_GT(w.endedAt, 0);
    // The ball may end before its tasks do, so they get 80 more frames before the count must be 0.
    for (int f = 0; f < 80; f++)
        Frame();
    int tasks = 0;
    for (u8 i = 0; i < NUM_TASKS; i++)
        tasks += gTasks[i].isActive;
    EXPECT_EQ(tasks, 0);
}

TEST_F(SendOut, AnyOtherKindOfThrowFliesAtTheOpponentAndShakesItsCount)
{
    struct Case
    {
        u8 kindOfThrow;
        int shakes;
        bool caught;
    } cases[] = {{0, 0, false}, {2, 2, false}, {BALL_3_SHAKES_SUCCESS, 3, true}};
    // A throw kind other than 0xFE and 0xFF is the number of shakes before the creature breaks
    // out, or BALL_3_SHAKES_SUCCESS for three shakes and a catch.
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.kindOfThrow);
        Prepare(false);
        // Noted before the throw, since a catch destroys the sprite and its slot is what gets
        // checked.
        u8 critter = gBattlerSpriteIds[1];
        SongsStarted();
        gActiveBattler = 0;
        DoCritterBallSendOutAnimation(0, c.kindOfThrow);
        std::vector<u16> songs;
        for (int f = 0; f < 800; f++)
        {
            Frame();
            for (u16 song : SongsStarted())
                songs.push_back(song);
        }
        EXPECT_EQ(gBattlerTarget, 1);
        ASSERT_FALSE(songs.empty());
        EXPECT_EQ(songs[0], 54);
        // Song 23 is heard once per shake, so counting it counts the shakes.
        EXPECT_EQ(std::count(songs.begin(), songs.end(), 23), c.shakes);
        EXPECT_EQ(std::count(songs.begin(), songs.end(), 319), c.caught ? 1 : 0);
        EXPECT_EQ(gSprites[critter].inUse, !c.caught);
        if (!c.caught)
        {
            EXPECT_FALSE(gSprites[critter].invisible) << "the creature broke out";
        }
        EXPECT_EQ(BallOf(BALL_ULTRA), MAX_SPRITES) << "the thrower's ball is gone";
        EXPECT_FALSE(Box(0).ballAnimActive);
        EXPECT_FALSE(Box(1).ballAnimActive);
        EXPECT_FALSE(gDoingBattleAnim);
        int tasks = 0;
        for (u8 i = 0; i < NUM_TASKS; i++)
            tasks += gTasks[i].isActive;
        EXPECT_EQ(tasks, 0);
    }
}

TEST_F(SendOut, HealthboxesSlideInFromTheirSideAndPosition2Later)
{
    Prepare(true);
    struct Case
    {
        u8 battler;
        // 115 pixels in 23 frames is 5 a frame. Battler 2 waits 20 frames first, so it takes 43.
        int startX2, delay;
    } cases[] = {{0, 115, 0}, {1, -115, 0}, {2, 115, 20}, {3, -115, 0}};
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.battler);
        Sprite &box = gSprites[gHealthboxSpriteIds[c.battler]];
        // Any offset but 0 will do: it shows that the slide-in clears y2 itself.
        box.y2 = 7;
        StartHealthboxSlideIn(c.battler);
        EXPECT_EQ(box.x2, c.startX2);
        EXPECT_EQ(box.y2, 0);
        int frames = 0;
        // A healthbox at rest has the dummy callback, so its return marks the end of the slide.
        while (box.callback != SpriteCallbackDummy && frames < 100)
        {
            Frame();
            frames++;
        }
        EXPECT_EQ(frames, 23 + c.delay);
        EXPECT_EQ(box.x2, 0);
    }
}

TEST_F(SendOut, TheHitShakeLastsTwentyOneFramesAndEndsAtRest)
{
    Sprite &box = gSprites[gHealthboxSpriteIds[1]];
    // The box starts off its place, so that the checks prove that the shake brings it to rest at 0
    // and not back to where it was.
    box.x2 = 5;
    box.y2 = -3;
    DoHitAnimHealthboxEffect(1);
    std::vector<int> y2s;
    for (int f = 0; f < 30; f++)
    {
        Frame();
        y2s.push_back(box.y2);
    }
    // Frames 0 to 19 alternate between 1 and -1; frame 20, the twenty-first, puts the box back.
    for (int f = 0; f < 20; f++)
        EXPECT_EQ(y2s[f], f % 2 == 0 ? 1 : -1) << f;
    EXPECT_EQ(y2s[20], 0);
    EXPECT_EQ(box.x2, 0);
    int sprites = 0;
    // The shake is driven by a sprite of its own. Resting sprites have the dummy callback, so any
    // other callback still in use would be a shaker left behind.
    for (u8 i = 0; i < MAX_SPRITES; i++)
        sprites += gSprites[i].inUse && gSprites[i].callback != SpriteCallbackDummy;
    EXPECT_EQ(sprites, 0) << "the shaker is gone";
}

}   // namespace
