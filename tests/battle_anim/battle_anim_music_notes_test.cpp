// The music notes, stars, bubbles, sleep letter and gesture sprites in the
// animation world: every effect ends with nothing left behind for an
// attacker on either side, mirrored arguments the script reads back, the
// wavy note's travel time and colour cycle, the flying note's one loop and
// the rainbow palettes' tags, with the pack's data and with zero data.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "anim_test_support.h"
#include "anim_world.h"
#include "battle_anim/battle_anim_music_notes.h"
#include "effect_rows.h"
#include "effect_sprite_probe.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "gfx/task.h"

using namespace anim_world;
using namespace anim_test;
using namespace effect_rows;
using namespace effect_probe;

namespace {

class MusicNotes : public ::testing::Test
{
protected:
    void SetUp() override { Setup(0, false); }

    static void Setup(u8 attacker, bool doubleBattle)
    {
        InstallEffectWorld(doubleBattle, attacker);
    }

    static void ZeroData()
    {
        memset(sParticlesColorBlendTable, 0, sizeof(sParticlesColorBlendTable));
        BATTLE_ANIM_MUSIC_NOTES_ANIMS(ANIM_TEST_ZERO_CMDS)
        BATTLE_ANIM_MUSIC_NOTES_AFFINES(ANIM_TEST_ZERO_CMDS)
    }
};

// Each test sequence is one frame of 2, so a gesture's sequences end 2
// frames after they start.
const std::vector<Row> &Rows()
{
    static const std::vector<Row> rows = {
        // RunAnim's frames: the load, the sprite's steps and the unload.
        // 24 steps of the circle; none without a lifetime.
        {"circling note", &sCirclingMusicNoteSpriteTemplate, nullptr, {10, 0, 0, 8, 24, 1}, 27},
        {"circling note, no lifetime", &sCirclingMusicNoteSpriteTemplate, nullptr, {10, 0, 0, 8, 0, 1}, 4},
        {"wavy note", &gWavyMusicNotesSpriteTemplate, nullptr, {0, 1, 4}, 0},
        {"wavy note, colour past the table", &gWavyMusicNotesSpriteTemplate, nullptr, {0, 9, 2}, 0},
        // The 48th step ends it; the script then sees the offset as the
        // sprite left it and waits 3 more frames.
        {"fast flying note", &gFastFlyingMusicNotesSpriteTemplate, nullptr, {1, 8, -4}, 57, 0, 1, 8},
        {"slow flying note", &gSlowFlyingMusicNotesSpriteTemplate, nullptr, {0, 2, 1, 0}, 0},
        {"slow flying note right", &gSlowFlyingMusicNotesSpriteTemplate, nullptr, {1, 2, 7, 64}, 0},
        {"granting stars", &gGrantingStarsSpriteTemplate, nullptr, {4, -4, 0, 64, -64, 10}, 0},
        {"granting stars, created place", &gGrantingStarsSpriteTemplate, nullptr, {4, -4, 1, 64, -64, 10}, 0},
        {"sparkling stars on the target", &gSparklingStarsSpriteTemplate, nullptr, {4, -4, 1, 64, -64, 10, 1}, 0},
        {"sparkling stars on the attacker", &gSparklingStarsSpriteTemplate, nullptr, {4, -4, 0, 64, -64, 10, 0}, 0},
        {"bubble burst", &sBubbleBurstSpriteTemplate, nullptr, {8, -8}, 0},
        {"sleep letter", &gSleepLetterZSpriteTemplate, nullptr, {8, -8}, 0},
        {"belly drum hand", &gBellyDrumHandSpriteTemplate, nullptr, {0}, 0},
        {"belly drum hand flipped", &gBellyDrumHandSpriteTemplate, nullptr, {1}, 0},
        {"thought bubble", &gThoughtBubbleSpriteTemplate, nullptr, {0, 20}, 0},
        {"thought bubble, no stay", &gThoughtBubbleSpriteTemplate, nullptr, {1, 0}, 0},
        {"metronome finger", &gMetronomeFingerSpriteTemplate, nullptr, {0}, 0},
        {"follow-me finger", &gFollowMeFingerSpriteTemplate, nullptr, {1}, 0},
        {"taunt finger", &gTauntFingerSpriteTemplate, nullptr, {0}, 0},
        {"taunt finger on the target", &gTauntFingerSpriteTemplate, nullptr, {1}, 0},
    };
    return rows;
}

TEST_F(MusicNotes, EveryEffectEndsAndLeavesNothing)
{
    ForEachBattleAndRow(Rows(), [&](bool doubleBattle, u8 attacker, const Row &row) {
        Setup(attacker, doubleBattle);
        Row mirrored = row;
        // The fast note's offset is negated for a foe and stays so.
        if (row.argCheck >= 0 && attacker == 1)
            mirrored.argWant = (s16)-row.argWant;
        Report r = RunRow(mirrored);
        ExpectCleanRun(r);
        ExpectFrames(r, row.frames);
    });
}

TEST_F(MusicNotes, TheZeroPackEndsEveryEffect)
{
    ForEachAttackerAndRow(Rows(), [&](u8 attacker, const Row &row) {
        Setup(attacker, false);
        ZeroData();
        ExpectCleanRun(RunRow(row, 1200));
    });
}

TEST_F(MusicNotes, WavyNoteTravelTime)
{
    struct Case
    {
        s16 x, y;
        s16 vx, vy;
    } cases[] = {
        {0, 64, 0, 64 * 256},    // straight down: t = 1, the whole way at once
        {0, -30, 0, -30 * 256},  // straight up
        {80, 40, 80 * 256 / 512, 40 * 256 / 512},
        {-80, 40, -80 * 256 / 512, 40 * 256 / 512},
        {1, 0, 256 / 6, 0},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        s16 vx = 1234, vy = 1234;
        AnimWavyMusicNotes_CalcVelocity(c.x, c.y, &vx, &vy, 40);
        EXPECT_EQ(vx, c.vx);
        EXPECT_EQ(vy, c.vy);
    }
}

TEST_F(MusicNotes, RainbowPalettesAndTheWavyNotesColourCycle)
{
    LoadTag(TAG_MUSIC_NOTE);
    u8 task = CreateTask(AnimTask_MusicNotesRainbowBlend, 5);
    ASSERT_NE(task, TASK_NONE);
    gAnimVisualTaskCount++;
    Frame();
    u8 slots[4];
    for (u8 e = 0; e < 4; e++)
    {
        slots[e] = IndexOfSpritePaletteTag(kRainbowTags[e]);
        ASSERT_LT(slots[e], 16) << e;
    }
    const u16 plain[5] = {0x7FFF, 0x735F, 0x6ADF, 0x623F, 0x59BF};
    for (u8 c = 1; c <= 5; c++)
    {
        EXPECT_EQ(gPlttBufferFaded[(slots[0] + 16) * 16 + c], plain[c - 1]);
        for (u8 e = 1; e < 4; e++)
            EXPECT_EQ(gPlttBufferFaded[(slots[e] + 16) * 16 + c], RainbowColour(e, c));
    }

    // A change every 5 frames through the four palettes and round again.
    u8 id = Make(&gWavyMusicNotesSpriteTemplate, {0, 0, 4});
    std::vector<u8> seen;
    for (int f = 0; f < 25 && gSprites[id].inUse; f++)
    {
        Frame();
        if (f % 5 == 4)
            seen.push_back(gSprites[id].oam.paletteNum);
    }
    EXPECT_EQ(seen, (std::vector<u8>{slots[1], slots[2], slots[3], slots[0], slots[1]}));
    DestroyAnimSprite(&gSprites[id]);

    // Never a change with no interval; a colour past the table keeps the
    // palette the sprite was made with.
    for (s16 colour : {(s16)2, (s16)7})
    {
        id = Make(&gWavyMusicNotesSpriteTemplate, {0, colour, 0});
        u8 first = gSprites[id].oam.paletteNum;
        EXPECT_EQ(first, colour == 2 ? slots[2] : slots[0]);
        for (int f = 0; f < 20 && gSprites[id].inUse; f++)
            Frame();
        EXPECT_EQ(gSprites[id].oam.paletteNum, first);
        DestroyAnimSprite(&gSprites[id]);
    }

    task = CreateTask(AnimTask_MusicNotesClearRainbowBlend, 5);
    gAnimVisualTaskCount++;
    Frame();
    for (u8 e = 1; e < 4; e++)
        EXPECT_EQ(IndexOfSpritePaletteTag(kRainbowTags[e]), 0xFF);
}

TEST_F(MusicNotes, RainbowTasksWithZeroTagsLeakNothing)
{
    ZeroData();
    ScriptAsm *a = BeginScript("rainbow");
    AA_createvisualtask(a, ScrTaskFunc(AnimTask_MusicNotesRainbowBlend), 5, AnimArgs{});
    AA_waitforvisualfinish(a);
    AA_createvisualtask(a, ScrTaskFunc(AnimTask_MusicNotesClearRainbowBlend), 5, AnimArgs{});
    AA_waitforvisualfinish(a);
    AA_end(a);
    FinishScript();
    ExpectCleanRun(RunAnim(Kind::General, kScriptEntry));
}

TEST_F(MusicNotes, FlyingNoteMakesOneLoop)
{
    LoadTag(kFastFlyingNoteTag);
    SetMusicNotesTemplateTags();
    u8 id = Make(&gFastFlyingMusicNotesSpriteTemplate, {0, 10, -5});
    std::vector<int> looping;
    Life life = RunToEnd(id, 100, [&looping](Sprite &s, int frame) {
        if (s.x2 != 0 || s.y2 != 0)
            looping.push_back(frame);
    });
    // Steps 7-22 circle; the last leaves the note at the circle's start.
    ASSERT_FALSE(looping.empty());
    EXPECT_EQ(looping.front(), 7);
    EXPECT_EQ(life.frames, 48);
    EXPECT_EQ(gSprites[id].inUse, false);
}

TEST_F(MusicNotes, FollowMeFingerStaysBelowTheTop)
{
    LoadTag(10064);
    u8 id = Make(&gFollowMeFingerSpriteTemplate, {1});
    s16 top = GetBattlerSpriteCoordAttr(gBattleAnimTarget, BATTLER_COORD_ATTR_TOP);
    EXPECT_EQ(gSprites[id].y, top < 10 ? 10 : top);
    EXPECT_EQ(gSprites[id].x, BaseX(gBattleAnimTarget));
    RunToEnd(id);
    EXPECT_FALSE(gSprites[id].inUse);
}

}   // namespace
