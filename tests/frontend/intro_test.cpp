// The opening cinematic: the whole run through the scene harness with a
// probe (every scene in order, the music, the skip keys and B), and its
// pieces stepped directly: the star's path and its sparkles from the seed,
// the name sparkles with a step of 0, the hop and recoil offsets frame by
// frame, and scene 2's creatures when no sprite can be had.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "frontend/intro.h"
#include "frontend/title_screen.h"
#include "frontend_support.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "intro_support.h"
#include "pc_addr.h"
#include "scene_harness.h"
#include "sound_support.h"
#include "system/decompress.h"
#include "system/main.h"

namespace {

// --- The cinematic with a probe ---

struct IntroProbe
{
    int frame = 0;
    std::vector<IntroCallback> scenes;    // each scene once, in the order first seen
    std::vector<IntroCallback> byFrame;   // the record's scene by frame; null without a record
    int titleFrame = -1;
    bool songPlayed = false;
    std::function<u16(const IntroProbe &)> keys;
    u16 lastKeys = 0;
};
IntroProbe sIntro;

IntroCallback CurrentScene()
{
    u8 taskId = FindTaskIdByFunc(Task_CallIntroCallback);
    if (taskId == TASK_NONE)
        return nullptr;
    auto *ptr = static_cast<IntroSequenceData *>(PcGetWordsPtr(&gTasks[taskId].data[0]));
    return ptr != nullptr ? ptr->callback : nullptr;
}

void CB1_IntroProbe()
{
    IntroProbe &p = sIntro;
    if (p.frame == 0)
        orvane_test::ArmSoundEffect(INTRO_SONG);
    IntroCallback scene = CurrentScene();
    p.byFrame.push_back(scene);
    if (scene != nullptr && (p.scenes.empty() || p.scenes.back() != scene))
        p.scenes.push_back(scene);
    if (orvane_test::SoundEffectPlayed(INTRO_SONG))
        p.songPlayed = true;
    u16 keys = p.keys ? p.keys(p) : 0;
    gMain.heldKeys = keys;
    gMain.newKeys = keys & ~p.lastKeys;
    p.lastKeys = keys;
    if (gMain.callback2 == CB2_InitTitleScreen && p.titleFrame < 0)
    {
        p.titleFrame = p.frame;
        SetMainCallback2(orvane_test::CB2_Idle);
    }
    p.frame++;
}

void RunIntro(int frames, std::function<u16(const IntroProbe &)> keys = nullptr)
{
    sIntro = IntroProbe{};
    sIntro.keys = std::move(keys);
    orvane_test::SceneOptions scene;
    scene.callback1 = CB1_IntroProbe;
    scene.callback2 = CB2_SetUpIntro;
    scene.frames = frames;
    orvane_test::RunScene(scene);
}

class Intro : public testing::Test
{
protected:
    void SetUp() override
    {
        orvane_test::InstallBootRoadData();
        orvane_test::InstallIntroData();
    }
};

TEST_F(Intro, WithoutInputEveryScenePlaysInOrderThenTheTitle)
{
    RunIntro(1400);
    const std::vector<IntroCallback> expected = {
        IntroCB_Init,
        IntroCB_BFLD_OpenWindow,
        IntroCB_BFLD_Star,
        IntroCB_BFLD_RevealName,
        IntroCB_BFLD_RevealLogo,
        IntroCB_Scene1,
        IntroCB_Scene2,
        IntroCB_Scene3_Entrance,
        IntroCB_Scene3_Fight,
        IntroCB_ExitToTitleScreen,
    };
    EXPECT_EQ(sIntro.scenes, expected);
    ASSERT_GT(sIntro.titleFrame, 0);
    EXPECT_TRUE(sIntro.songPlayed);
    // The record and its task are gone with the hand-over.
    EXPECT_EQ(FindTaskIdByFunc(Task_CallIntroCallback), TASK_NONE);
}

TEST_F(Intro, ASelectOrStartSkipsToTheTitleAndBDoesNot)
{
    struct Case
    {
        const char *name;
        IntroCallback scene;   // pressed once this scene has run `after` frames
        int after;
        u16 key;
        bool skips;
    };
    const Case cases[] = {
        {"A as the record starts", IntroCB_Init, 0, A_BUTTON, true},
        {"Select under the star", IntroCB_BFLD_Star, 20, SELECT_BUTTON, true},
        {"Start in scene 1", IntroCB_Scene1, 10, START_BUTTON, true},
        {"A in the fight", IntroCB_Scene3_Fight, 40, A_BUTTON, true},
        {"B under the star", IntroCB_BFLD_Star, 20, B_BUTTON, false},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        int pressFrame = -1;
        int sceneFrames = 0;
        RunIntro(1400, [&](const IntroProbe &p) -> u16 {
            if (pressFrame >= 0)
                return 0;
            if (p.byFrame.back() == c.scene && sceneFrames++ == c.after)
            {
                pressFrame = p.frame;
                return c.key;
            }
            return 0;
        });
        ASSERT_GE(pressFrame, 0);
        ASSERT_GT(sIntro.titleFrame, 0);
        if (c.skips)
        {
            // The exit fills the palettes in the press's frame and hands over
            // in the next one once no tile data is pending.
            EXPECT_LE(sIntro.titleFrame, pressFrame + 2);
            EXPECT_EQ(sIntro.scenes.back(), IntroCB_ExitToTitleScreen);
        }
        else
        {
            EXPECT_GT(sIntro.titleFrame, pressFrame + 500);
            EXPECT_EQ(sIntro.byFrame[pressFrame + 1], IntroCB_BFLD_Star);
        }
    }
}

// --- Pieces stepped directly ---

class IntroPieces : public testing::Test
{
protected:
    void SetUp() override
    {
        orvane_test::InstallIntroData();
        ResetTasks();
        ResetSpriteData();
        FreeAllSpritePalettes();
    }
};

struct Lcg
{
    u32 state;
    u16 Next()
    {
        state = state * 1103515245u + 24691u;
        return (u16)(state >> 16);
    }
};

std::vector<Sprite *> SpritesWithTag(u16 tag)
{
    std::vector<Sprite *> found;
    for (int i = 0; i < MAX_SPRITES; i++)
        if (gSprites[i].inUse && gSprites[i].template_ != nullptr && gSprites[i].template_->tileTag == tag)
            found.push_back(&gSprites[i]);
    return found;
}

TEST_F(IntroPieces, TheStarCrossesTheScreenLeavingSparklesFromItsSeed)
{
    BFLDScene_LoadGfxCreateStar();
    std::vector<Sprite *> stars = SpritesWithTag(GFXTAG_STAR);
    ASSERT_EQ(stars.size(), 1u);
    Sprite *star = stars[0];
    EXPECT_EQ(star->x, 248);
    EXPECT_EQ(star->y, 55);
    Lcg lcg{INTRO_STAR_SPARKLE_SEED};
    int frame = 0;
    int sparklesSeen = 0;
    while (star->inUse && frame < 100)
    {
        frame++;
        s16 before = star->x;
        AnimateSprites();
        if (!star->inUse)
        {
            EXPECT_LT(before - 6, -8);   // removed once it is past the left edge
            break;
        }
        // 96/16 pixels left and 16/16 down a frame.
        EXPECT_EQ(star->x, 248 - 6 * frame) << frame;
        EXPECT_EQ(star->y, 55 + frame) << frame;
        EXPECT_GE(star->x, -8) << frame;
        if (frame % 8 != 0)
        {
            // The sparkle of this frame, when it lies on screen, sits at the
            // drawn value's offset ahead of the star.
            s16 dx = (s16)((lcg.Next() & 7) + 2);
            if (star->x + dx >= 1 && star->x + dx <= 239)
                sparklesSeen++;
        }
    }
    EXPECT_FALSE(star->inUse);
    EXPECT_EQ(frame, 43);   // x 248 - 6 * 43 = -10 is the first below -8
    EXPECT_GT(sparklesSeen, 20);
    // Every sparkle born so far still lives (they last 120 frames).
    EXPECT_EQ((int)SpritesWithTag(GFXTAG_SPARKLES_SMALL).size(), sparklesSeen);
}

TEST_F(IntroPieces, SparklesAreBornOnlyWithinTheScreen)
{
    struct Case
    {
        s16 x;
        u16 value;   // dx = (value & 7) + 2
        bool born;
    };
    const Case cases[] = {
        {-2, 0, false},
        {-1, 0, true},
        {230, 7, true},
        {231, 7, false},
        {237, 0, true},
        {238, 0, false},
    };
    BFLDScene_LoadGfxCreateStar();
    for (const Case &c : cases)
    {
        size_t before = SpritesWithTag(GFXTAG_SPARKLES_SMALL).size();
        BFLDScene_CreateStarSparkle(c.x, 60, c.value);
        size_t after = SpritesWithTag(GFXTAG_SPARKLES_SMALL).size();
        EXPECT_EQ(after - before, c.born ? 1u : 0u) << c.x << " " << c.value;
    }
}

TEST_F(IntroPieces, NameSparklesWithAStepOfZeroStillEnd)
{
    orvane_test::InstallIntroData(0);
    BFLDScene_LoadGfxCreateStar();
    BFLDScene_StartNameSparklesSmall();
    auto activeTasks = [] {
        int active = 0;
        for (int i = 0; i < NUM_TASKS; i++)
            active += gTasks[i].isActive;
        return active;
    };
    int created = 0;
    for (int frame = 0; frame < 400 && activeTasks() > 0; frame++)
    {
        size_t before = SpritesWithTag(GFXTAG_SPARKLES_SMALL).size();
        RunTasks();
        created += (int)(SpritesWithTag(GFXTAG_SPARKLES_SMALL).size() - before);
    }
    // Both passes over the nine places, one every seventh frame.
    EXPECT_EQ(created, 2 * INTRO_TEXT_SPARKLE_COORDS);
    EXPECT_EQ(activeTasks(), 0);
}

// Offsets of Spikehorn frame by frame while a movement runs.
std::vector<std::pair<s16, s16>> OffsetsUntilDone(Sprite *sprite, int limit)
{
    std::vector<std::pair<s16, s16>> offsets;
    for (int i = 0; i < limit && Scene3_SpikehornAnimIsRunning(sprite); i++)
    {
        AnimateSprites();
        offsets.push_back({sprite->x2, sprite->y2});
    }
    return offsets;
}

Sprite *MakeSpikehorn()
{
    LoadFightSceneSpriteGraphics();
    return Scene3_CreateSpikehornSprite();
}

TEST_F(IntroPieces, TheHopRisesAndFallsOnTheSineAndMovesForward)
{
    Sprite *sprite = MakeSpikehorn();
    ASSERT_NE(sprite, nullptr);
    Scene3_StartSpikehornHop(sprite, 8, 12, 5);
    std::vector<std::pair<s16, s16>> offsets = OffsetsUntilDone(sprite, 100);
    // Five frames crouching, then eight of the hop: 12 * 16 / 8 = 24/16
    // pixel forward a frame, the height -(sin(k * 16) >> 5); the sine
    // shift 5 ends it at once.
    const std::vector<std::pair<s16, s16>> expected = {
        {0, 0},
        {0, 0},
        {0, 0},
        {0, 0},
        {0, 0},
        {1, -3},
        {3, -5},
        {4, -7},
        {6, -8},
        {7, -7},
        {9, -5},
        {10, -3},
        {12, 0},
    };
    EXPECT_EQ(offsets, expected);
    EXPECT_FALSE(Scene3_SpikehornAnimIsRunning(sprite));
}

TEST_F(IntroPieces, TheRecoilPushesBackRaisesDustAndHopsHome)
{
    Sprite *sprite = MakeSpikehorn();
    ASSERT_NE(sprite, nullptr);
    Scene3_StartSpikehornRecoil(sprite);
    std::vector<std::pair<s16, s16>> offsets = OffsetsUntilDone(sprite, 200);
    ASSERT_GT(offsets.size(), 60u);
    // Five frames crouching, then the push: word 7 starts at 40 and shrinks
    // by one a frame, so x2 = (40 + 39 + ... ) / 16.
    std::vector<s16> push;
    for (int i = 5; i < 5 + 16; i++)
        push.push_back(offsets[i].first);
    const std::vector<s16> expectedPush = {2, 4, 7, 9, 11, 14, 16, 18, 20, 22, 24, 25, 27, 29, 30, 32};
    EXPECT_EQ(push, expectedPush);
    // The jump peaks at -(256 * 3) >> 5 = -24 at the quarter turn.
    s16 highest = 0;
    for (int i = 5; i < 5 + 16; i++)
        highest = std::min(highest, offsets[i].second);
    EXPECT_EQ(highest, -24);
    // It ends back at its place.
    EXPECT_EQ(offsets.back().first, 0);
    EXPECT_EQ(offsets.back().second, 0);
}

TEST_F(IntroPieces, ScenesTwoCreaturesWithoutSpritesLeaveThePointersEmpty)
{
    LoadFightSceneSpriteGraphics();
    std::vector<u8> fillers;
    for (int i = 0; i < MAX_SPRITES; i++)
    {
        u8 id = CreateSprite(&gDummySpriteTemplate, 0, 0, 0);
        if (id == SPRITE_NONE)
            break;
        fillers.push_back(id);
    }
    ASSERT_EQ(fillers.size(), (size_t)MAX_SPRITES);
    IntroSequenceData record = {};
    Scene2_CreateCritterSprites(&record);
    EXPECT_EQ(record.scene2SpikehornSprite, nullptr);
    EXPECT_EQ(record.scene2ShadegrinSprite, nullptr);
    Scene2_DestroyCritterSprites(&record);
    for (u8 id : fillers)
        EXPECT_TRUE(gSprites[id].inUse) << (int)id;
}

}   // namespace
