// The effects of an opening ball in the animation world: the particle burst
// of each ball item (counts per frame, angles, steps, lives, the sound), the
// particle graphics freed by the last live particle in battle and by the
// marked one outside it, a full sprite pool, the ball graphics loaded once
// with the opened ball written on each load, and the capture and release
// colour fades under the white flash.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "anim_test_support.h"
#include "anim_world.h"
#include "battle_anim/battle_anim_special.h"
#include "battle_anim/critterball.h"
#include "battle_scene/battle_gfx_sfx_util.h"
#include "gfx/palette.h"
#include "gfx/task.h"
#include "system/main.h"

using namespace anim_world;
using namespace anim_test;

namespace {

// Each test drives the engine by hand, one frame at a time, and reads the sprite, tile tag and
// palette state directly. The world is rebuilt by SetUp, which the table-driven tests also call at
// the top of each case so that no sprite, task or tag of one case reaches the next.
class BallOpen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Install();
        InstallBalls();
    }
    void TearDown() override { gMain.inBattle = FALSE; }

    // Runs one frame in a fixed order: the fade is stepped and transferred first, then tasks, then
    // sprite callbacks. A particle made by a task is therefore already animated once by the time
    // Frame returns.
    static void Frame()
    {
        UpdatePaletteFade();
        TransferPlttBuffer();
        RunTasks();
        AnimateSprites();
    }
    static bool Loaded(u16 tag) { return GetSpriteTileStartByTag(tag) != SPRITE_TAG_NONE; }
    // The engine's own counter of live particles, kept apart from the sprite pool; the tests
    // compare it with the sprites found by Particles.
    static u8 Live() { return gBattleSpritesDataPtr->animationData->numBallParticles; }
    // Finds the live particles of one ball kind by the tile tag in their template, in ascending
    // sprite id. Sprites in use without a template are passed over before the tag is read.
    static std::vector<u8> Particles(u8 kind)
    {
        std::vector<u8> ids;
        for (u8 i = 0; i < MAX_SPRITES; i++)
            if (gSprites[i].inUse && gSprites[i].template_ != nullptr &&
                gSprites[i].template_->tileTag == BALL_PARTICLE_TAG_BASE + kind)
                ids.push_back(i);
        return ids;
    }
};

TEST_F(BallOpen, EachBallItemBurstsInItsPattern)
{
    struct Case
    {
        u16 item;
        // Compared as a whole, so a burst on a frame that is not listed fails just as a missing
        // one does.
        std::map<int, int> madeOnFrame;   // frame (0 = the call's) -> particles made
        // Starting angles are spread evenly with the division truncated: ten particles stand 25
        // apart and end at 225, twelve stand 21 apart and end at 231. Sixteen go round twice in
        // steps of 32.
        std::vector<int> firstAngles;     // of the first frame's particles
        s16 angleStep, xStep, yStep;      // of the first particle
        int life;                         // frames a particle is shown
    } cases[] = {
        {0, {}, {0}, 0, 0, 0, 25},   // standard (filled below: one a frame)
        {1, {{0, 16}}, {0, 32, 64, 96, 128, 160, 192, 224, 0, 32, 64, 96, 128, 160, 192, 224}, 8, 2, 1, 50},
        {2, {{0, 10}}, {0, 25, 50, 75, 100, 125, 150, 175, 200, 225}, 5, 1, 1, 50},
        {3, {{0, 8}, {9, 8}}, {0, 32, 64, 96, 128, 160, 192, 224}, 8, 2, 2, 50},
        {4, {}, {0}, 0, 0, 0, 25},
        {5, {{0, 8}}, {0, 32, 64, 96, 128, 160, 192, 224}, 4, 1, 1, 50},
        {6, {{0, 8}}, {0, 32, 64, 96, 128, 160, 192, 224}, 4, 1, 1, 50},
        {7, {{0, 8}}, {0, 32, 64, 96, 128, 160, 192, 224}, 10, 1, 2, 50},
        {8, {{0, 10}}, {0, 25, 50, 75, 100, 125, 150, 175, 200, 225}, 5, 1, 1, 50},
        {9, {{0, 12}}, {0, 21, 42, 63, 84, 105, 126, 147, 168, 189, 210, 231}, 0, 0, 0, 50},
        {10, {{0, 8}}, {0, 32, 64, 96, 128, 160, 192, 224}, 10, 2, 1, 50},
        {11, {{0, 8}, {9, 8}}, {0, 32, 64, 96, 128, 160, 192, 224}, 8, 2, 2, 50},
        {12, {{0, 8}}, {0, 32, 64, 96, 128, 160, 192, 224}, 0, 0, 0, 50},
        {13, {}, {0}, 0, 0, 0, 25},
    };
    for (Case &c : cases)
    {
        SCOPED_TRACE(c.item);
        SetUp();
        u8 kind = ItemIdToBallId(c.item);
        // Items 0, 4 and 13 have an empty map in the table and must resolve to the standard ball,
        // which makes one particle on each of frames 0 to 15.
        if (kind == BALL_CRITTER)
            for (int f = 0; f < 16; f++)
                c.madeOnFrame[f] = 1;
        // Empties the song log, so that the check after the call sees the burst's sound alone.
        SongsStarted();
        u8 task = AnimateBallOpenParticles(100, 60, 2, 10, kind);
        ASSERT_NE(task, TASK_NONE);
        EXPECT_EQ(SongsStarted(), std::vector<u16>{15});
        // Keying by sprite id works because the last particle is made before the first one dies:
        // frame 15 against a life of 25, or frame 9 against a life of 50. No id is reused within a
        // case.
        std::map<u8, int> born, shown;   // by sprite id
        std::map<int, int> made;
        std::vector<int> firstAngles, ninth;
        for (int f = 0; f < 120; f++)
        {
            // Only the tasks run before the new particles are read, so data[0] still holds the
            // starting angle; AnimateSprites would already have advanced it.
            RunTasks();
            std::vector<u8> now = Particles(kind);
            for (u8 id : now)
                if (!born.count(id))
                {
                    born[id] = f;
                    made[f]++;
                    if (f == 0)
                    {
                        firstAngles.push_back(gSprites[id].data[0]);
                        EXPECT_EQ(gSprites[id].oam.priority, 2);
                        EXPECT_EQ(gSprites[id].subpriority, 10);
                    }
                    // True for the very first particle only, since born grows with each new id.
                    if (born.size() == 1)
                    {
                        EXPECT_EQ(gSprites[id].data[4], c.angleStep);
                        EXPECT_EQ(gSprites[id].data[5], c.xStep);
                        EXPECT_EQ(gSprites[id].data[6], c.yStep);
                    }
                    // Collects the starting angle of every standard particle, not just of the
                    // ninth. The checks below use it to show that the angle returns to its start
                    // after eight particles.
                    if (kind == BALL_CRITTER)
                        ninth.push_back(gSprites[id].data[0]);
                }
            AnimateSprites();
            // Counted after the callbacks, so the frame on which a particle destroys itself does
            // not add to its life.
            for (u8 id : Particles(kind))
                shown[id]++;
            // The counter has to agree with the pool on every frame, both while particles are
            // being made and while they die.
            EXPECT_EQ(Live(), Particles(kind).size()) << f;
        }
        EXPECT_EQ(made, c.madeOnFrame);
        if (kind == BALL_CRITTER)
        {
            ASSERT_EQ(ninth.size(), 16u);
            EXPECT_EQ(ninth[8], ninth[0]);
            EXPECT_EQ(ninth[1], 32);
            EXPECT_EQ(ninth[7], 224);
        }
        else
        {
            EXPECT_EQ(firstAngles, c.firstAngles);
        }
        for (auto [id, frames] : shown)
            EXPECT_EQ(frames, c.life) << "particle " << (int)id;
        // 120 frames outlast the longest burst, whose second wave starts on frame 9 and lives 50
        // frames, so the graphics must be gone by now.
        EXPECT_FALSE(Loaded(BALL_PARTICLE_TAG_BASE + kind));
        EXPECT_EQ(Live(), 0);
    }
}

TEST_F(BallOpen, InBattleTheLastLiveParticleOfOverlappingBurstsFreesTheGraphics)
{
    AnimateBallOpenParticles(80, 60, 1, 28, BALL_GREAT);
    for (int f = 0; f < 20; f++)
        Frame();
    // The second burst starts 20 frames into the first. The great ball's second wave ends around
    // frame 59 and the safari burst around frame 70, so for some frames only safari particles are
    // left.
    AnimateBallOpenParticles(120, 60, 1, 28, BALL_SAFARI);
    int frames = 0;
    while (!Particles(BALL_GREAT).empty() || !Particles(BALL_SAFARI).empty())
    {
        // Both sheets must stay loaded while a particle of either kind lives, even the great
        // ball's after its own particles are gone: in battle the graphics are freed when the
        // shared count reaches zero.
        EXPECT_TRUE(Loaded(BALL_PARTICLE_TAG_BASE + BALL_GREAT)) << frames;
        EXPECT_TRUE(Loaded(BALL_PARTICLE_TAG_BASE + BALL_SAFARI)) << frames;
        Frame();
        // Bounds the loop, so that particles that never die fail the test instead of hanging it.
        ASSERT_LT(++frames, 200);
    }
    EXPECT_FALSE(Loaded(BALL_PARTICLE_TAG_BASE + BALL_GREAT));
    EXPECT_FALSE(Loaded(BALL_PARTICLE_TAG_BASE + BALL_SAFARI));
    EXPECT_EQ(IndexOfSpritePaletteTag(BALL_PARTICLE_TAG_BASE + BALL_SAFARI), 0xFF);
    EXPECT_EQ(Live(), 0);
}

TEST_F(BallOpen, OutsideBattleOnlyTheMarkedParticleFreesItsGraphics)
{
    gMain.inBattle = FALSE;
    for (u8 kind : {BALL_CRITTER, BALL_GREAT, BALL_PREMIER})
    {
        SCOPED_TRACE(kind);
        AnimateBallOpenParticles(80, 60, 1, 28, kind);
        // The particles are made by the burst's task, not by the call. Without this frame the loop
        // below would find none and end at once.
        Frame();
        std::vector<u8> marked;
        while (!Particles(kind).empty())
        {
            // Rebuilt on each pass, so after the loop it holds the marks seen on the last frame
            // with particles. One entry there means that the marked particle lived to the end and
            // no other carried the mark.
            marked.clear();
            for (u8 id : Particles(kind))
                if (gSprites[id].data[7] == 1)
                    marked.push_back(id);
            EXPECT_TRUE(Loaded(BALL_PARTICLE_TAG_BASE + kind));
            Frame();
        }
        EXPECT_EQ(marked.size(), 1u);
        EXPECT_FALSE(Loaded(BALL_PARTICLE_TAG_BASE + kind));
        EXPECT_EQ(IndexOfSpritePaletteTag(BALL_PARTICLE_TAG_BASE + kind), 0xFF);
    }
}

TEST_F(BallOpen, AFullSpritePoolSkipsParticlesAndKeepsTheCount)
{
    std::vector<u8> fillers;
    // The fillers use the ball's own template, so its graphics must be loaded first. Their tag is
    // not a particle tag, which keeps them out of Particles.
    LoadBallGfx(BALL_CRITTER);
    SpriteTemplate filler = gBallSpriteTemplates[BALL_CRITTER];
    filler.callback = SpriteCallbackDummy;
    fillers = FillSpritePoolWith(&filler);
    // Leaves room for exactly three particles of the burst.
    for (int i = 0; i < 3; i++)
        DestroySprite(&gSprites[fillers.at(i)]);
    AnimateBallOpenParticles(80, 60, 1, 28, BALL_SAFARI);
    RunTasks();
    EXPECT_EQ(Particles(BALL_SAFARI).size(), 3u);
    // Particles that found no sprite must not be counted. If they were, the count could never
    // return to zero and the graphics would stay loaded.
    EXPECT_EQ(Live(), 3);
    for (int f = 0; f < 60; f++)
        Frame();
    EXPECT_EQ(Live(), 0);
    EXPECT_FALSE(Loaded(BALL_PARTICLE_TAG_BASE + BALL_SAFARI));
}

TEST_F(BallOpen, LoadingBallGraphicsLoadsOnceAndWritesTheOpenedBallEachTime)
{
    for (u8 kind : {BALL_CRITTER, BALL_MASTER, BALL_DIVE, BALL_LUXURY, BALL_PREMIER})
    {
        SCOPED_TRACE(kind);
        // These three kinds keep the opened picture of their own sheet; for the others the shared
        // opened ball is written over those tiles.
        bool keepsOwn = kind == BALL_DIVE || kind == BALL_LUXURY || kind == BALL_PREMIER;
        LoadBallGfx(kind);
        u16 start = GetSpriteTileStartByTag(BALL_TAG_BASE + kind);
        ASSERT_NE(start, SPRITE_TAG_NONE);
        // Tile numbers become a byte address: the sheet's first tile plus the offset of the opened
        // picture, times the bytes in a tile.
        u8 *open = SPRITE_TILES + (start + BALL_OPEN_TILE) * SPRITE_TILE_BYTES;
        EXPECT_EQ(SPRITE_TILES[start * SPRITE_TILE_BYTES], BallSheetByte(kind));
        EXPECT_EQ(open[0], keepsOwn ? BallSheetByte(kind) : kOpenBallByte);
        // Clears a byte to tell the two halves of a load apart. After the second load it is back
        // for kinds that get the shared picture, and still 0 for the three that keep their own,
        // because the sheet itself is not copied again.
        open[0] = 0;
        LoadBallGfx(kind);
        EXPECT_EQ(GetSpriteTileStartByTag(BALL_TAG_BASE + kind), start);
        EXPECT_EQ(open[0], keepsOwn ? 0 : kOpenBallByte);
        u8 slot = IndexOfSpritePaletteTag(BALL_TAG_BASE + kind);
        ASSERT_NE(slot, 0xFF);
        EXPECT_EQ(gPlttBufferUnfaded[OBJ_PLTT_OFFSET + slot * 16 + 3], BallColour(kind));
        // One free undoes both loads, so loads are not counted.
        FreeBallGfx(kind);
        EXPECT_FALSE(Loaded(BALL_TAG_BASE + kind));
        EXPECT_EQ(IndexOfSpritePaletteTag(BALL_TAG_BASE + kind), 0xFF);
    }
}

// The creature's colour blended toward the tint by each coefficient 0-16.
std::vector<u16> Blends(u16 from, u16 tint)
{
    std::vector<u16> out;
    // Borrows the last palette entry and restores both buffers afterwards, so the palettes under
    // test are untouched. Each blend starts from the unfaded colour and writes the faded one, so
    // the coefficients do not build on each other.
    const u16 scratch = PLTT_BUFFER_SIZE - 1;
    u16 savedUnfaded = gPlttBufferUnfaded[scratch], savedFaded = gPlttBufferFaded[scratch];
    gPlttBufferUnfaded[scratch] = from;
    for (u8 c = 0; c <= 16; c++)
    {
        BlendPalette(scratch, 1, c, tint);
        out.push_back(gPlttBufferFaded[scratch]);
    }
    gPlttBufferUnfaded[scratch] = savedUnfaded;
    gPlttBufferFaded[scratch] = savedFaded;
    return out;
}

TEST_F(BallOpen, CaptureTintsUnderTheFlashAndReleaseStaysTintedUntilItEnds)
{
    struct Case
    {
        bool unfadeLater;
        u8 ballId;
        u8 tintKind;   // whose colour tints (a kind above 11 tints as the standard ball)
    } cases[] = {{false, BALL_ULTRA, BALL_ULTRA}, {true, BALL_NET, BALL_NET}, {false, 40, BALL_CRITTER}};
    const u16 at = OBJ_PLTT_OFFSET + 16 * 1 + 1;   // battler 1's palette
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.ballId);
        SetUp();
        std::vector<u16> blends = Blends(gPlttBufferUnfaded[at], BallFadeColour(c.tintKind));
        u8 task = LaunchBallFadeCritterTask(c.unfadeLater, 1, 14, c.ballId);
        ASSERT_NE(task, TASK_NONE);
        EXPECT_TRUE(gPaletteFade.active);
        // Entry 0 is the state right after the call and entry i the state after frame i; flashing
        // uses the same index.
        std::vector<u16> seen = {gPlttBufferFaded[at]};
        std::vector<bool> flashing = {true};   // the first fade, to white, runs
        for (int f = 0; f < 120 && gTasks[task].isActive; f++)
        {
            UpdatePaletteFade();
            TransferPlttBuffer();
            // Once false it stays false, so a later fade back from white is not taken for the
            // flash. It is sampled before RunTasks, where the task could start that next fade.
            flashing.push_back(flashing.back() && gPaletteFade.active);
            RunTasks();
            AnimateSprites();
            seen.push_back(gPlttBufferFaded[at]);
        }
        EXPECT_FALSE(gTasks[task].isActive);
        // Drop repeats: the coefficients the creature went through.
        std::vector<int> coeffs;
        for (size_t i = 0; i < seen.size(); i++)
        {
            int coeff = -1;
            // The highest matching coefficient wins, so the expected sequence can only be met if
            // all 17 blends are different colours.
            for (int k = 0; k <= 16; k++)
                if (blends[k] == seen[i])
                    coeff = k;
            ASSERT_GE(coeff, 0) << i;
            if (coeffs.empty() || coeffs.back() != coeff)
                coeffs.push_back(coeff);
            if (c.unfadeLater && flashing[i])
            {
                EXPECT_EQ(coeff, 16) << "tinted until the flash ends, frame " << i;
            }
        }
        std::vector<int> want;
        // A capture goes from the plain colour to the full tint, 0 to 16; a release starts fully
        // tinted and goes back, 16 to 0. The comparison also rules out skipped steps and turns
        // back.
        for (int k = 0; k <= 16; k++)
            want.push_back(c.unfadeLater ? 16 - k : k);
        EXPECT_EQ(coeffs, want);
        if (!c.unfadeLater)
        {
            // The call's blend, then 0 to 16 in 17 frames under the flash.
            EXPECT_EQ(seen[1], blends[0]);
            EXPECT_EQ(seen[17], blends[16]);
            EXPECT_NE(seen[16], blends[16]);
            EXPECT_TRUE(flashing[17]);
        }
        for (int f = 0; f < 40; f++)
            Frame();
        EXPECT_FALSE(gPaletteFade.active);
        // Fifteen palettes below the object half lies background palette 1: 256 - 240 + 1 is entry
        // 17. It equals its unfaded colour only when no white is left.
        EXPECT_EQ(gPlttBufferFaded[OBJ_PLTT_OFFSET - 16 * 15 + 1], gPlttBufferUnfaded[OBJ_PLTT_OFFSET - 16 * 15 + 1])
            << "the flash is over";
    }
}

TEST_F(BallOpen, APaletteNumberAbove15BlendsNothing)
{
    std::vector<u16> before(gPlttBufferFaded, gPlttBufferFaded + PLTT_BUFFER_SIZE);
    // Object palettes are numbered 0 to 15. Number 16 would start at 256 + 16 * 16 = 512, just
    // past the last entry, so the task has to end without blending.
    u8 task = LaunchBallFadeCritterTask(FALSE, 16, 0, BALL_MASTER);
    for (int f = 0; f < 30 && gTasks[task].isActive; f++)
        Frame();
    EXPECT_FALSE(gTasks[task].isActive);
    // The whole buffer is compared, so a write to any other palette is noticed too.
    EXPECT_EQ(std::vector<u16>(gPlttBufferFaded, gPlttBufferFaded + PLTT_BUFFER_SIZE), before);
}

}   // namespace
