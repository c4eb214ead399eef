// The orbits, hearts, angel and devil and the music notes with their
// palettes in the animation world.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "anim_world.h"
#include "battle_anim/battle_anim_hearts_notes.h"
#include "battle_scene/battler_pics.h"
#include "effect_sprites_fixture.h"
#include "effect_sprite_probe.h"
#include "gfx/gpu_regs.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "heap_support.h"
#include "sound_support.h"
#include "system/heap.h"
#include "system/trig.h"
#include "vnt/io_reg.h"

using namespace anim_world;
using namespace effect_probe;

namespace {

// --- Orbits, hearts, the angel and the devil ---

TEST_F(EffectSprites, FastOrbitGoesBehindTheAttackerForHalfATurnUntilTheSignal)
{
    LoadTag(10217);
    u8 id = Make(&gHiddenPowerOrbSpriteTemplate, {20, 0});
    const u8 own = GetBattlerSpriteSubpriority(0);
    int checked = 0;
    for (int frame = 0; frame < 150; frame++)
    {
        Frame();
        ASSERT_TRUE(gSprites[id].inUse);
        // data[1] has already stepped on by 9 when the frame is over, so the angle the sprite was
        // placed with lies one step back. The mask keeps it on a circle of 256: a data[1] of 5
        // gives -4, which is 252 and in front; 100 gives 91 and behind.
        s16 angle = (s16)((gSprites[id].data[1] - 9) & 0xFF);
        bool behind = angle >= 64 && angle <= 191;
        // The higher subpriority is drawn underneath, so own + 1 puts the orb behind the
        // attacker's picture and own - 1 in front of it.
        EXPECT_EQ(gSprites[id].subpriority, behind ? own + 1 : own - 1) << "angle " << angle;
        checked += behind;
    }
    // Without at least one frame behind the attacker, the loop would have shown only half of the
    // rule.
    EXPECT_GT(checked, 0);
    // Its radius stays once grown and shrunk.
    s16 x2 = gSprites[id].x2;
    EXPECT_LE(x2 < 0 ? -x2 : x2, 1);
    // The orbit has no life span of its own: it runs until it finds -1 in argument 7, and must be
    // gone one frame later with its task count and its affine matrix given back.
    gBattleAnimArgs[7] = -1;
    Frame();
    EXPECT_FALSE(gSprites[id].inUse);
    EXPECT_EQ(gAnimVisualTaskCount, 0);
    EXPECT_EQ(gOamMatrixAllocBitmap, 0u);
}

TEST_F(EffectSprites, FastOrbitWithoutRadiusPhasesStaysOnTheAttackerUntilTheSignal)
{
    // A phase of zero or less gives the radius no frames to grow in, so both offsets have to stay
    // 0 throughout instead of running away.
    for (s16 phase : {0, -5})
    {
        SCOPED_TRACE(phase);
        // Both phases run in one test body, so the world is set up again by hand; the first pass
        // leaves the end signal in argument 7.
        SetUp();
        LoadTag(10217);
        u8 id = Make(&gHiddenPowerOrbSpriteTemplate, {phase, 0});
        for (int frame = 0; frame < 300; frame++)
        {
            Frame();
            ASSERT_TRUE(gSprites[id].inUse);
            ASSERT_EQ(gSprites[id].x2, 0) << frame;
            ASSERT_EQ(gSprites[id].y2, 0) << frame;
        }
        gBattleAnimArgs[7] = -1;
        Frame();
        EXPECT_FALSE(gSprites[id].inUse);
        EXPECT_EQ(gAnimVisualTaskCount, 0);
    }
}

TEST_F(EffectSprites, ScatteredOrbsLeaveAtTheWidenedEdges)
{
    // The four quarter turns and one slanted angle, so that the orbs leave across different edges.
    for (s16 angle : {0, 64, 128, 192, 40})
    {
        SCOPED_TRACE(angle);
        Prepare(false);
        LoadTag(10217);
        u8 id = Make(&gHiddenPowerOrbScatterSpriteTemplate, {angle});
        // The expected move per frame, worked out apart from the sprite: angle 0 gives (0, 7),
        // straight down, and angle 64 gives (10, 0), to the right.
        s16 dx = Sin(angle, 10), dy = Cos(angle, 7);
        Life life = RunToEnd(id);
        // The 240 by 160 screen is widened by 16 pixels on the left, right and top, but not at the
        // bottom.
        auto outside = [](int x, int y) { return x < -16 || x > 256 || y < -16 || y > 160; };
        // The last point seen is still inside and one more step from it is outside, so the orb
        // goes on the very frame it crosses an edge, neither earlier nor later.
        EXPECT_FALSE(outside(life.lastX, life.lastY));
        EXPECT_TRUE(outside(life.lastX + dx, life.lastY + dy));
    }
}

TEST_F(EffectSprites, SpitUpOrbLivesItsCount)
{
    LoadTag(10237);
    u8 id = Make(&gSpitUpOrbSpriteTemplate, {32, 12});
    Life life = RunToEnd(id);
    // The second argument, 12, is the count; the orb lives one frame more than that.
    EXPECT_EQ(life.frames, 13);
    EXPECT_EQ(gAnimVisualTaskCount, 0);
}

TEST_F(EffectSprites, HeartsAngelAndDevilEndOnTheirFrames)
{
    // Sums in the life column are two phases: the pink heart flies for 24 frames and then has 31
    // more, being first hidden in the 21st of those, frame 45 of 55.
    struct Case
    {
        const char *name;
        const SpriteTemplate *t;
        std::vector<s16> args;
        int life;
        int hiddenFrom;   // first frame hidden; 0: never
    } cases[] = {
        {"magenta heart", &gMagentaHeartSpriteTemplate, {0, 0}, 59, 0},
        {"red heart burst", &gRedHeartBurstSpriteTemplate, {0x100, 20}, 40, 34},
        {"pink heart", &gPinkHeartSpriteTemplate, {0x100, 20}, 24 + 31, 24 + 21},
        {"angel", &gAngelSpriteTemplate, {0, -10}, 100, 0},
        {"devil", &gDevilSpriteTemplate, {0, -10}, 90, 1},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        Prepare(false);
        LoadTag(c.t->tileTag);
        u8 id = Make(c.t, c.args);
        // RunToEnd reports only the frames after creation, so a sprite that is made hidden, as the
        // devil is, has to be noted here as frame 1.
        int hidden = gSprites[id].invisible ? 1 : 0;
        Life life = RunToEnd(id, 300, [&](Sprite &s, int frame) {
            // Only the first hidden frame is kept; a sprite that blinks afterwards does not move
            // it.
            if (hidden == 0 && s.invisible)
                hidden = frame;
        });
        EXPECT_FALSE(gSprites[id].inUse);
        EXPECT_EQ(life.frames, c.life);
        EXPECT_EQ(hidden, c.hiddenFrom);
        EXPECT_EQ(gAnimVisualTaskCount, 0);
    }
}

TEST_F(EffectSprites, RedHeartRisesFromTheBottomAndBlinksItsLastPixels)
{
    LoadTag(10216);
    // The speed is in 256ths of a pixel, so 0x200 is two pixels a frame.
    u8 id = Make(&gRedHeartRisingSpriteTemplate, {100, 0x200, 5});
    EXPECT_EQ(gSprites[id].x, 100);
    EXPECT_EQ(gSprites[id].y, 160);
    // Zero stands for "not hidden yet", which works because the heart never shows at a height of
    // 64 or less.
    int firstHiddenY = 0;
    Life life = RunToEnd(id, 300, [&](Sprite &s, int) {
        if (s.invisible && firstHiddenY == 0)
            firstHiddenY = s.y + s.y2;
        // Blinking is allowed only in the last stretch, from 72 up to 64; anywhere lower on the
        // screen the heart must be visible.
        if (s.y + s.y2 > 72)
        {
            EXPECT_FALSE(s.invisible);
        }
    });
    EXPECT_LE(firstHiddenY, 72);
    // This also fails if the heart never blinked at all, since firstHiddenY would still be 0.
    EXPECT_GT(firstHiddenY, 64);
    EXPECT_GT(life.lastY, 64);
    // Two pixels a frame from 160 to 64, after a wait of 5.
    EXPECT_EQ(life.frames, 6 + 48);
}

// --- Music notes ---

TEST_F(EffectSprites, PerishSongNoteCirclesThenBouncesFourTimes)
{
    LoadTag(10206);
    u8 id = Make(&gPerishSongMusicNoteSpriteTemplate, {100, 3, 0});
    EXPECT_EQ(gSprites[id].x, 120);
    EXPECT_EQ(gSprites[id].y, 100 / 2 - 15);
    EXPECT_EQ(gSprites[id].animNum, 3);
    int peaks = 0, falling = 0;
    s16 last = 0;
    bool bouncing = false;
    s16 floor = 0;
    Life life = RunToEnd(id, 600, [&](Sprite &s, int) {
        // The circling part moves y2 as well, so only frames in the bouncing step are counted.
        if (s.callback != AnimPerishSongMusicNote_Step2)
            return;
        // y2 grows downwards, so a smaller value after a fall means that the note has turned up
        // again. Clearing falling counts each turn once: 10, 20, 15, 12 makes one bounce, not two.
        if (bouncing && s.y2 < last && falling > 0)
            peaks++, falling = 0;
        if (bouncing && s.y2 > last)
            falling++;
        last = s.y2;
        // The first bouncing frame only fills floor and last; there is nothing to compare it with
        // yet.
        if (!bouncing)
            floor = s.y;
        bouncing = true;
    });
    EXPECT_FALSE(gSprites[id].inUse);
    // Three bounces seen; the fourth one's start ends it.
    EXPECT_EQ(peaks, 3);
    // The note must end near the bottom of its 48 pixel fall, with 8 pixels of leeway, and not at
    // the top of a bounce.
    EXPECT_GT(life.lastY - floor, 48 - 8);
    EXPECT_EQ(gOamMatrixAllocBitmap, 0u);
}

TEST_F(EffectSprites, PerishSongTimerGreysTheNotesOnItsFrame)
{
    LoadTag(10206);
    // This points into the live palette buffer, so later reads see the greying; the original
    // colour is therefore copied first. That colour must not be a grey already, or the change
    // could not be noticed.
    u16 *colours = FadedColours(10206);
    const u16 original = colours[1];
    u8 id = Make(&gPerishSongMusicNote2SpriteTemplate, {100});
    EXPECT_TRUE(gSprites[id].invisible);
    int greyed = 0;
    Life life = RunToEnd(id, 300, [&](Sprite &, int frame) {
        if (greyed == 0 && colours[1] != original)
            greyed = frame;
    });
    // The greying falls on frame 119 less the argument, here 119 - 100 = 19, and the note lives 80
    // frames more, which makes 99.
    EXPECT_EQ(greyed, 19);
    // The grey is the whole-number average of the three 5-bit channels, written back to all three:
    // 31, 16 and 1 add up to 48, giving 16 in each, or 0x4210.
    u16 grey = (u16)(((original & 0x1F) + ((original >> 5) & 0x1F) + ((original >> 10) & 0x1F)) / 3);
    EXPECT_EQ(colours[1], (u16)(grey << 10 | grey << 5 | grey));
    EXPECT_EQ(life.frames, 99);
}

TEST_F(EffectSprites, PerishSongTimerFromOneHundredAndTwentyOnGreysAtOnceAndEnds)
{
    // 119 is the first value that greys at creation. The larger ones, up to the s16 limit, would
    // put the greying before the sprite's first frame and must still end it, after the same 80
    // frames.
    for (s16 early : {119, 120, 150, 199, 200, 32767})
    {
        SCOPED_TRACE(early);
        SetUp();
        LoadTag(10206);
        u16 *colours = FadedColours(10206);
        const u16 original = colours[1];
        u8 id = Make(&gPerishSongMusicNote2SpriteTemplate, {early});
        EXPECT_NE(colours[1], original) << "greyed in its first frame";
        Life life = RunToEnd(id, 200);
        EXPECT_FALSE(gSprites[id].inUse);
        EXPECT_EQ(life.frames, 80);
        EXPECT_EQ(gAnimVisualTaskCount, 0);
    }
}

TEST_F(EffectSprites, JaggedNoteDriftsInEighthsAwayFromItsBattler)
{
    for (u8 attacker : {0, 1})
    {
        SCOPED_TRACE(Side(attacker));
        Prepare(false);
        Sides(attacker, attacker ^ 1);
        LoadTag(10225);
        u8 id = Make(&gJaggedMusicNoteSpriteTemplate, {0, 12, -4, 2});
        const s16 dx = attacker == 0 ? 12 : -12;
        // The mirrored offset is written back to the argument itself, so code that reads the
        // argument after creation sees the new sign.
        EXPECT_EQ(gBattleAnimArgs[1], dx);
        EXPECT_EQ(gSprites[id].x, PicX(attacker) + dx);
        EXPECT_EQ(gSprites[id].oam.tileNum, GetSpriteTileStartByTag(10225) + 32);
        Life life = RunToEnd(id);
        // Sixteen moves and one frame more. The way covered is 16 * 12 / 8 = 24 pixels aside,
        // mirrored for battler 1, and 16 * 4 / 8 = 8 pixels up.
        EXPECT_EQ(life.frames, 17);
        // 16 steps of 12/8 and -4/8 of a pixel.
        EXPECT_EQ(life.lastX, ((PicX(attacker) + dx) * 8 + 16 * dx) >> 3);
        EXPECT_EQ(life.lastY, ((PicY(attacker) - 4) * 8 - 16 * 4) >> 3);
    }
}

TEST_F(EffectSprites, HealBellNoteTakesItsShapeAndPalette)
{
    // LoadTag below brings the sheet's own palette; the other tags need a slot too, or a note
    // could not switch to them. Blank colours will do, as only slot numbers are compared.
    for (u16 tag : kMusicNoteTags)
        if (tag != kHealBellNoteTag)
        {
            u16 colours[16] = {};
            SpritePalette pal = {colours, tag};
            LoadSpritePalette(&pal);
        }
    LoadTag(kHealBellNoteTag);
    const u16 base = GetSpriteTileStartByTag(kHealBellNoteTag);
    struct Case
    {
        s16 shape, choice;
        // Four tiles for each shape, plus 32 when the choice is odd: shape 3 with choice 7 starts
        // at 12 + 32 = 44.
        u16 tiles;
        // Choice 9 shows that a choice past the set falls back to the palette of 10206, though its
        // odd value still moves the tiles.
        u16 tag;
    } cases[] = {{0, 0, 0, 10206}, {2, 1, 8 + 32, 10206}, {1, 2, 4, 9999}, {3, 7, 12 + 32, 10072}, {0, 9, 32, 10206}};
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.choice);
        u8 id = Make(&gHealBellMusicNoteSpriteTemplate, {0, 0, 10, -6, 4, c.shape, c.choice});
        EXPECT_EQ(gSprites[id].oam.tileNum, base + c.tiles);
        EXPECT_EQ(gSprites[id].oam.paletteNum, IndexOfSpritePaletteTag(c.tag));
        Life life = RunToEnd(id);
        EXPECT_EQ(life.lastX, BaseX(0) + 10);
        EXPECT_EQ(life.lastY, BaseY(0) - 6);
    }
    EXPECT_EQ(gAnimVisualTaskCount, 0);
}

TEST_F(EffectSprites, BouncingNoteHopsBesideTheHead)
{
    const SpriteTemplate *t = Registered("sBouncingMusicNoteSpriteTemplate");
    // The template is found by its name, so a missing entry stops the test before the pointer is
    // used.
    ASSERT_NE(t, nullptr);
    for (s16 who : {0, 1})
    {
        SCOPED_TRACE(who);
        Prepare(false);
        LoadTag(10072);
        u8 id = Make(t, {who});
        u8 b = who ? 1 : 0;
        // The note stands 8 pixels outside the picture on the side facing the other battler: right
        // of battler 0, left of battler 1.
        s16 x = b == 0 ? GetBattlerSpriteCoordAttr(b, BATTLER_COORD_ATTR_RIGHT) + 8
                       : GetBattlerSpriteCoordAttr(b, BATTLER_COORD_ATTR_LEFT) - 8;
        EXPECT_EQ(gSprites[id].x, x);
        EXPECT_EQ(gSprites[id].y, PicY(b) - GetBattlerSpriteCoordAttr(b, BATTLER_COORD_ATTR_HEIGHT) / 4);
        int top = 0;
        Life life = RunToEnd(id, 200, [&](Sprite &s, int) { top = std::min<int>(top, s.y2); });
        EXPECT_EQ(top, -18);
        EXPECT_EQ(life.frames, 6 + 6 + 64);
    }
}

TEST_F(EffectSprites, MusicNotePalettesLoadThreeOfTheSetAndFreeThem)
{
    for (int owner = 0; owner < 3; owner++)   // none, a free work area, a work area in use
    {
        SCOPED_TRACE(owner);
        Prepare(false);
        LoadTag(10206);
        // This stands in for another owner's buffer. The pointer and the last value are checked
        // later, as the task must neither replace nor write to a work area in use.
        u16 held[8] = {1, 2, 3, 4, 5, 6, 7, 8};
        if (owner > 0)
        {
            AllocateCritterSpritesGfx();
            ASSERT_NE(gCritterSpritesGfxPtr, nullptr);
            if (owner == 2)
                gCritterSpritesGfxPtr->multiUseBuffer = held;
        }
        // Taken after the work area is allocated, so the heap comparison at the end covers only
        // what the two tasks take and give back.
        const Snapshot before = Take();
        // The task lowers this count when it ends. It is created directly here and not by a script
        // command, so the count has to be raised by hand.
        gAnimVisualTaskCount++;
        u8 task = CreateTask(AnimTask_LoadMusicNotesPals, 5);
        AnimTask_LoadMusicNotesPals(task);
        EXPECT_FALSE(gTasks[task].isActive);
        const u16 tags[3] = {TAG_MUSIC_NOTE_PAL_0, TAG_MUSIC_NOTE_PAL_1, TAG_MUSIC_NOTE_PAL_2};
        for (u8 i = 0; i < 3; i++)
        {
            u8 slot = IndexOfSpritePaletteTag(tags[i]);
            // A missing tag gives 0xFF, which would index far past the palette buffer below.
            ASSERT_LT(slot, 16);
            for (u16 c = 0; c < 16; c++)
            {
                // Sprite palettes follow the 16 background palettes: colour 2 of slot 3 is entry
                // 19 * 16 + 2 = 306. The three tags take sets 0, 2 and 4.
                EXPECT_EQ(gPlttBufferUnfaded[(slot + 16) * 16 + c], MusicNoteColour(2 * i)) << (int)i;
            }
        }
        if (owner > 0)
        {
            EXPECT_EQ(gCritterSpritesGfxPtr->multiUseBuffer, owner == 2 ? held : nullptr);
        }
        EXPECT_EQ(held[7], 8);
        gAnimVisualTaskCount++;
        task = CreateTask(AnimTask_FreeMusicNotesPals, 5);
        AnimTask_FreeMusicNotesPals(task);
        EXPECT_EQ(IndexOfSpritePaletteTag(TAG_MUSIC_NOTE_PAL_1), 0xFF);
        EXPECT_EQ(IndexOfSpritePaletteTag(TAG_MUSIC_NOTE_PAL_2), 0xFF);
        EXPECT_EQ(IndexOfSpritePaletteTag(TAG_MUSIC_NOTE_PAL_0), 0xFF);
        // The largest free block has its old size again, so neither task left an allocation behind
        // that splits it.
        EXPECT_EQ(Take().heapLargest, before.heapLargest);
        EXPECT_EQ(gAnimVisualTaskCount, 0);
        // held is a local array, so the work area must not keep pointing at it after this pass.
        if (owner == 2)
            gCritterSpritesGfxPtr->multiUseBuffer = nullptr;
    }
}

TEST_F(EffectSprites, MusicNotePalettesSkipASlotThatCannotBeHad)
{
    LoadTag(10206);
    // Takes every palette slot still free under made-up tags, until an allocation fails, so that
    // the task can get none for its own tags.
    for (u16 tag = 0x6000; IndexOfSpritePaletteTag(tag) == 0xFF && AllocSpritePalette(tag) != 0xFF; tag++)
    {
    }
    std::vector<u16> before(gPlttBufferUnfaded, gPlttBufferUnfaded + PLTT_BUFFER_SIZE);
    gAnimVisualTaskCount++;
    u8 task = CreateTask(AnimTask_LoadMusicNotesPals, 5);
    AnimTask_LoadMusicNotesPals(task);
    // Only the notes' own slot changes.
    u8 slot = IndexOfSpritePaletteTag(10206);
    for (u32 i = 0; i < PLTT_BUFFER_SIZE; i++)
    {
        bool own = i >= (u32)(slot + 16) * 16 && i < (u32)(slot + 17) * 16;
        if (!own)
        {
            ASSERT_EQ(gPlttBufferUnfaded[i], before[i]) << i;
        }
    }
    // The slot that 10206 already holds needs no allocation, so it is still filled with the first
    // set.
    EXPECT_EQ(gPlttBufferUnfaded[(slot + 16) * 16 + 1], MusicNoteColour(0));
}

TEST_F(EffectSprites, MusicNotePalettesWithoutHeapRoomLoadNothing)
{
    LoadTag(10206);
    // Taking the largest free block whole leaves the task no room for its buffer. It must then end
    // without touching a colour.
    void *hog = Alloc(orvane_test::LargestFreeBlock());
    ASSERT_NE(hog, nullptr);
    std::vector<u16> before(gPlttBufferUnfaded, gPlttBufferUnfaded + PLTT_BUFFER_SIZE);
    gAnimVisualTaskCount++;
    u8 task = CreateTask(AnimTask_LoadMusicNotesPals, 5);
    AnimTask_LoadMusicNotesPals(task);
    EXPECT_FALSE(gTasks[task].isActive);
    EXPECT_EQ(std::vector<u16>(gPlttBufferUnfaded, gPlttBufferUnfaded + PLTT_BUFFER_SIZE), before);
    Free(hog);
    gAnimVisualTaskCount++;
    task = CreateTask(AnimTask_FreeMusicNotesPals, 5);
    // Freeing must also work when loading gave up and none of the tags holds a slot.
    AnimTask_FreeMusicNotesPals(task);
    EXPECT_EQ(gAnimVisualTaskCount, 0);
}

// --- Through scripts ---

TEST_F(EffectSprites, EveryOrbHeartAndNoteTemplateRunsThroughAScriptAndLeavesNothing)
{
    // Only the orbit's row carries true: as shown above, it does not end by itself but waits for
    // -1 in argument 7.
    RunThroughScripts({
        {"sBouncingMusicNoteSpriteTemplate", {1}, false},
        {"gHealBellMusicNoteSpriteTemplate", {0, 0, 8, -8, 10, 1, 3}, false},
        {"gMagentaHeartSpriteTemplate", {}, false},
        {"gRedHeartBurstSpriteTemplate", {-0x100, 10}, false},
        {"gRedHeartRisingSpriteTemplate", {80, 0x300, 2}, false},
        {"gHiddenPowerOrbSpriteTemplate", {10, 32}, true},
        {"gHiddenPowerOrbScatterSpriteTemplate", {200}, false},
        {"gSpitUpOrbSpriteTemplate", {100, 8}, false},
        {"gAngelSpriteTemplate", {0, 0}, false},
        {"gPinkHeartSpriteTemplate", {0x80, 12}, false},
        {"gDevilSpriteTemplate", {0, 0}, false},
        {"gJaggedMusicNoteSpriteTemplate", {1, 8, 8, 1}, false},
        {"gPerishSongMusicNoteSpriteTemplate", {40, 1, 16}, false},
        {"gPerishSongMusicNote2SpriteTemplate", {40}, false},
    });
}

}   // namespace
