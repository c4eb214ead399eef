// The title screen through the scene harness with a player driven by the
// probe: the skipped reveal, the two key combinations, the idle return to
// the copyright screen, the cry scene's wait and the brightness band; and
// the editions' effects stepped directly: the first flames from the seed and
// the leaves' delays.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

#include "frontend/copyright_screen.h"
#include "frontend/main_menu.h"
#include "frontend/title_screen.h"
#include "frontend_support.h"
#include "gfx/palette.h"
#include "gfx/scanline_effect.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "scene_harness.h"
#include "system/main.h"
#include "system/sound_driver.h"
#include "vnt/io_reg.h"

namespace {

// --- The screen with a probe ---

// What the probe saw and does: each frame it notes the main task's scene,
// presses the keys `keys` answers for the frame, and records and idles the
// screen the title screen hands over to.
struct TitleProbe
{
    int frame = 0;
    std::vector<s16> scenes;   // the main task's scene by frame; -1 when it is gone
    std::vector<s16> slashStates;
    std::vector<bool> fading;
    std::vector<bool> timerRuns;
    int runFrame = -1;   // the first frame in the run scene
    MainCallback exit = nullptr;
    int exitFrame = -1;
    std::function<u16(const TitleProbe &)> keys;   // the keys held this frame
    u16 lastKeys = 0;
};
TitleProbe sTitle;

void CB1_TitleProbe()
{
    TitleProbe &p = sTitle;
    if (p.frame == 0)
        sq4SoundInit();
    u8 main = FindTaskIdByFunc(Task_TitleScreenMain);
    s16 scene = main == TASK_NONE ? -1 : gTasks[main].data[0];
    if (scene == TITLESCREENSCENE_RUN && p.runFrame < 0)
        p.runFrame = p.frame;
    p.scenes.push_back(scene);
    s16 slash = main == TASK_NONE ? SPRITE_NONE : gTasks[main].data[6];
    p.slashStates.push_back(slash >= 0 && slash < MAX_SPRITES && gSprites[slash].inUse ? gSprites[slash].data[0] : -1);
    p.fading.push_back(gPaletteFade.active);
    p.timerRuns.push_back(FuncIsActiveTask(Task_TitleScreenTimer));
    u16 keys = p.keys ? p.keys(p) : 0;
    gMain.heldKeys = keys;
    gMain.newKeys = keys & ~p.lastKeys;
    p.lastKeys = keys;
    MainCallback cb = gMain.callback2;
    if (cb == CB2_InitMainMenu || cb == CB2_InitCopyrightScreenAfterTitleScreen || cb == CB2_FadeOutTransitionToSaveClearScreen || cb == CB2_FadeOutTransitionToBerryFix)
    {
        if (p.exit == nullptr)
        {
            p.exit = cb;
            p.exitFrame = p.frame;
        }
        SetMainCallback2(orvane_test::CB2_Idle);
    }
    p.frame++;
}

std::vector<orvane_test::SceneFrame> RunTitle(int frames, std::function<u16(const TitleProbe &)> keys,
                                              std::vector<u16> lineRegs = {})
{
    sTitle = TitleProbe{};
    sTitle.keys = std::move(keys);
    orvane_test::SceneOptions scene;
    scene.callback1 = CB1_TitleProbe;
    scene.callback2 = CB2_InitTitleScreen;
    scene.frames = frames;
    scene.lineRegs = std::move(lineRegs);
    return orvane_test::RunScene(scene);
}

class TitleScreen : public testing::Test
{
protected:
    void SetUp() override
    {
        orvane_test::InstallBootRoadData();
        orvane_test::MakeFlashImage(orvane_test::FlashImage::kEmpty);
    }
};

TEST_F(TitleScreen, APressDuringTheRevealSkipsToTheRunSceneWithoutTheCry)
{
    constexpr int kPress = 20;
    std::vector<orvane_test::SceneFrame> shown =
        RunTitle(kPress + 6, [](const TitleProbe &p) { return p.frame == kPress ? (u16)A_BUTTON : (u16)0; });
    ASSERT_LT(sTitle.scenes[kPress], TITLESCREENSCENE_RUN);   // still revealing
    EXPECT_EQ(sTitle.scenes[kPress + 1], TITLESCREENSCENE_RUN);
    for (int f = kPress + 1; f < kPress + 6; f++)
        EXPECT_EQ(sTitle.scenes[f], TITLESCREENSCENE_RUN) << f;   // the same press starts no cry
    // The palettes are back unblended from the next frame on.
    EXPECT_EQ(shown[kPress + 1].Color(0), orvane_test::kTitleColor);
    EXPECT_EQ(shown[kPress + 1].Color(13 * 16 + 3), 0x2003);
    EXPECT_EQ(shown[kPress + 1].Color(15 * 16 + 3), 0x3003);
    EXPECT_EQ(shown[kPress + 1].Reg(REG_OFFSET_BLDY), 0);
}

TEST_F(TitleScreen, TheKeyCombinationsOfTheRunScene)
{
    constexpr u16 kBSelect = B_BUTTON | SELECT_BUTTON;
    struct Case
    {
        const char *name;
        u16 first;    // held on the first frame
        u16 second;   // held from the next frame on
        MainCallback exit;
    };
    const Case cases[] = {
        {"all three together", kBSelect | DPAD_UP, kBSelect | DPAD_UP, CB2_FadeOutTransitionToSaveClearScreen},
        {"up a frame later", kBSelect, kBSelect | DPAD_UP, CB2_FadeOutTransitionToBerryFix},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        constexpr int kSkip = 5;
        RunTitle(60, [&c](const TitleProbe &p) -> u16 {
            if (p.frame == kSkip)
                return START_BUTTON;
            if (p.runFrame < 0 || p.frame < p.runFrame + 5)
                return 0;
            return p.frame == p.runFrame + 5 ? c.first : c.second;
        });
        EXPECT_EQ(sTitle.exit, c.exit);
        EXPECT_EQ(sTitle.exitFrame, sTitle.runFrame + 6);
    }
}

TEST_F(TitleScreen, IdleReturnsToTheCopyrightScreenOnceTheTimerAndASweepEnd)
{
    std::vector<orvane_test::SceneFrame> shown = RunTitle(3100, nullptr);
    ASSERT_EQ(sTitle.exit, CB2_InitCopyrightScreenAfterTitleScreen);
    int timerEnd = -1;
    for (int f = 3; f < (int)sTitle.timerRuns.size(); f++)
        if (sTitle.timerRuns[f - 1] && !sTitle.timerRuns[f])
        {
            timerEnd = f;
            break;
        }
    ASSERT_GT(timerEnd, TITLE_SCREEN_IDLE_FRAMES);
    EXPECT_LE(timerEnd, TITLE_SCREEN_IDLE_FRAMES + 4);   // counted from the end of the set-up
    // Nothing fades out before the timer ends; the fade to black starts
    // only once the slash sprite has finished its sweep.
    int fadeStart = -1;
    for (int f = timerEnd; f < sTitle.exitFrame; f++)
        if (sTitle.fading[f])
        {
            fadeStart = f;
            break;
        }
    ASSERT_GT(fadeStart, timerEnd);
    EXPECT_EQ(sTitle.slashStates[fadeStart], 2);
    for (int f = timerEnd; f < fadeStart - 1; f++)
        EXPECT_NE(sTitle.slashStates[f], 2) << f;
    EXPECT_EQ(shown[sTitle.exitFrame - 1].Color(0), RGB_BLACK);
}

TEST_F(TitleScreen, TheCryWaitsNinetyFramesBeforeTheFadeToTheMainMenu)
{
    int pressFrame = -1;
    RunTitle(400, [&pressFrame](const TitleProbe &p) -> u16 {
        if (p.frame == 5)
            return A_BUTTON;   // skip the reveal
        if (p.runFrame > 0 && p.frame == p.runFrame + 10)
        {
            pressFrame = p.frame;
            return A_BUTTON;
        }
        return 0;
    });
    ASSERT_GT(pressFrame, 0);
    EXPECT_EQ(sTitle.scenes[pressFrame + 1], TITLESCREENSCENE_CRY);
    int fadeStart = -1;
    for (int f = pressFrame; f < (int)sTitle.fading.size(); f++)
        if (sTitle.fading[f])
        {
            fadeStart = f;
            break;
        }
    // The cry in the first frame of the scene, then 90 frames, then the fade.
    EXPECT_EQ(fadeStart, pressFrame + 1 + 1 + 90 + 1);
    EXPECT_EQ(sTitle.exit, CB2_InitMainMenu);
    EXPECT_GT(sTitle.exitFrame, fadeStart + 15);
}

TEST_F(TitleScreen, TheTrainerIdSeedCountsTheFramesBeforeTheChoice)
{
    auto seedAfterPressAt = [](int offset) {
        RunTitle(140, [offset](const TitleProbe &p) -> u16 {
            if (p.frame == 5)
                return A_BUTTON;
            return p.runFrame > 0 && p.frame == p.runFrame + offset ? (u16)A_BUTTON : (u16)0;
        });
        EXPECT_EQ(sTitle.exit, CB2_InitMainMenu);
        return GetGeneratedTrainerIdLower();
    };
    u16 early = seedAfterPressAt(10);
    EXPECT_EQ(seedAfterPressAt(10), early);   // a replayed key script
    EXPECT_NE(seedAfterPressAt(11), early);
}

TEST_F(TitleScreen, TheBrightnessBandFollowsItsLine)
{
    for (s16 y : {128, 60, 3, 0, -4})
    {
        SCOPED_TRACE(y);
        UpdateScanlineEffectRegBuffer(y);
        const u16 *buffer = gScanlineEffectRegBuffers[gScanlineEffect.srcBuffer];
        for (int line = 0; line < 160; line++)
        {
            int d = line > y ? line - y : y - line;
            ASSERT_EQ(buffer[line], d < 15 ? 15 - d : 0) << line;
        }
    }
    // On screen: the sweep writes the brightness line by line.
    std::vector<orvane_test::SceneFrame> shown = RunTitle(24, nullptr, {REG_OFFSET_BLDY});
    int checked = 0;
    for (const orvane_test::SceneFrame &frame : shown)
    {
        int peak = -1;
        for (int line = 0; line < 160; line++)
            if (frame.LineReg(REG_OFFSET_BLDY, line) == 15)
                peak = line;
        if (peak < 0)
            continue;
        for (int line = 0; line < 160; line++)
        {
            int d = line > peak ? line - peak : peak - line;
            ASSERT_EQ(frame.LineReg(REG_OFFSET_BLDY, line), d < 15 ? 15 - d : 0) << line;
        }
        checked++;
    }
    EXPECT_GE(checked, 3);
}

// --- The editions' effects ---

// The generator as the title screen defines it.
struct Lcg
{
    u32 state;
    u16 Next()
    {
        state = state * 1103515245u + 24691u;
        return (u16)(state >> 16);
    }
};

u8 sSheetTiles[2048];

void SetUpEffect()
{
    orvane_test::InstallTitleData();
    ResetTasks();
    ResetSpriteData();
    FreeAllSpritePalettes();
    const SpriteSheet sheets[] = {{sSheetTiles, 1408, TILE_TAG_FLAME_OR_LEAF},
                                  {sSheetTiles, 1280, TILE_TAG_BLANK_OR_STREAK},
                                  {nullptr, 0, 0}};
    LoadSpriteSheets(sheets);
    const SpritePalette palette = {sFlames_Pal, PAL_TAG_DEFAULT};
    LoadSpritePalette(&palette);
}

TEST(TitleScreenEffects, TheFirstFlamesComeFromTheSeed)
{
    SetUpEffect();
    u8 taskId = CreateTask(Task_FlameSpawner, 5);
    RunTasks();   // seeds
    RunTasks();   // the first spawn at once
    Lcg rng{0x7878};
    rng.Next();
    s16 xs = (s16)((rng.Next() & 3) - 2);
    s16 ys = (s16)((rng.Next() & 7) - 16);
    s16 y = (s16)(rng.Next() % 3 + 116);
    s16 x = (s16)(rng.Next() % 240);
    bool flame = (rng.Next() & 8) != 0;
    std::vector<const Sprite *> made;
    for (const Sprite &s : gSprites)
        if (s.inUse)
            made.push_back(&s);
    ASSERT_EQ(made.size(), 16u);
    const Sprite &first = *made[0];
    EXPECT_EQ(first.x, x);
    EXPECT_EQ(first.y, y);
    EXPECT_EQ(first.data[0], (x & 0xFFF) << 4);
    EXPECT_EQ(first.data[1], xs);
    EXPECT_EQ(first.data[3], ys);
    EXPECT_EQ(first.data[5], (xs * ys) % 16);
    EXPECT_EQ(first.data[6], flame);
    for (int i = 0; i < 15; i++)
    {
        SCOPED_TRACE(i);
        const Sprite &s = *made[1 + i];
        EXPECT_EQ(s.x, sFlameXPositions[i]);   // offset 0 on the first spawn
        EXPECT_EQ(s.y, y);
        EXPECT_EQ(s.data[1], xs);
        EXPECT_EQ(s.data[3], ys);
        EXPECT_EQ(s.data[6], 1);
        xs = (s16)((rng.Next() & 3) - 2);
        ys = (s16)((rng.Next() & 7) - 16);
    }
    EXPECT_EQ(gTasks[taskId].data[2], 18);
    EXPECT_EQ(gTasks[taskId].data[5], 1);
}

TEST(TitleScreenEffects, LeavesComeEverySixToElevenFrames)
{
    SetUpEffect();
    u8 taskId = CreateTask(Task_LeafSpawner, 5);
    RunTasks();
    int streaks = 0;
    for (const Sprite &s : gSprites)
        streaks += s.inUse;
    EXPECT_EQ(streaks, 4);
    std::set<s16> delays;
    int lastSpawn = -1;
    s16 delay = 0;
    for (int frame = 0; frame < 3000; frame++)
    {
        RunTasks();
        AnimateSprites();
        if (gTasks[taskId].data[1] != 0)
            continue;   // no spawn this frame
        if (lastSpawn >= 0)
        {
            ASSERT_EQ(frame - lastSpawn, delay) << frame;
        }
        delay = gTasks[taskId].data[2];
        delays.insert(delay);
        lastSpawn = frame;
    }
    EXPECT_EQ(*delays.begin(), 6);
    EXPECT_EQ(*delays.rbegin(), 11);
    EXPECT_EQ(delays.size(), 6u);
}

}   // namespace
