// The HP and experience bars: their values frame by frame through the scene
// harness, in fixed point for small maxima, the filled pixels drawn into the
// healthbar's and healthbox's tiles by colour, a level-100 experience bar,
// and the HP colour levels.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "battle/battle.h"
#include "battle_scene/battle_gfx_sfx_util.h"
#include "battle_scene/battle_interface.h"
#include "battle_world.h"
#include "gfx/sprite.h"
#include "scene_harness.h"
#include "system/main.h"

namespace {

constexpr u8 kHealthbox = 3;
constexpr u8 kHealthbar = 4;
constexpr u16 kHealthboxTiles = 100;
constexpr u16 kHealthbarTiles = 220;
constexpr u8 kBattler = 0;

// What one run of a bar gives back: each frame's value and, after the last
// step, the element each bar tile shows (every interface tile is filled
// with its own element number).
struct BarSetup
{
    s32 maxValue = 0, oldValue = 0, received = 0;
    u8 whichBar = HEALTH_BAR;
    bool numbersInsteadOfBar = false;
};

BarSetup sSetup;
std::vector<s32> sValues;
std::vector<u8> sHpTiles;    // healthbar tiles 2-7
std::vector<u8> sExpTiles;   // healthbox tiles 36-39 and 96-99

u8 TileElement(u16 tile)
{
    return SPRITE_TILES[tile * 32];
}

void ReadTiles()
{
    sHpTiles.clear();
    sExpTiles.clear();
    for (u16 i = 0; i < 6; i++)
        sHpTiles.push_back(TileElement((u16)(kHealthbarTiles + 2 + i)));
    for (u16 i = 0; i < 4; i++)
        sExpTiles.push_back(TileElement((u16)(kHealthboxTiles + 36 + i)));
    for (u16 i = 0; i < 4; i++)
        sExpTiles.push_back(TileElement((u16)(kHealthboxTiles + 96 + i)));
}

void CB2_MoveBar(void)
{
    if (gBattleSpritesDataPtr == nullptr)
    {
        AllocateBattleSpritesData();
        gSprites[kHealthbox].oam.tileNum = kHealthboxTiles;
        gSprites[kHealthbox].data[5] = kHealthbar;
        gSprites[kHealthbar].oam.tileNum = kHealthbarTiles;
        memset(SPRITE_TILES, 0xEE, 0x8000);
        gBattleSpritesDataPtr->battlerData[kBattler].hpNumbersNoBars = sSetup.numbersInsteadOfBar;
        SetBattleBarStruct(kBattler, kHealthbox, sSetup.maxValue, sSetup.oldValue, sSetup.received);
    }
    if (!sValues.empty() && sValues.back() == -1)
        return;
    sValues.push_back(MoveBattleBar(kBattler, kHealthbox, sSetup.whichBar, 0));
    ReadTiles();
}

class Bars : public ::testing::Test
{
protected:
    void SetUp() override
    {
        battle_world::Install();
        for (u32 element = 0; element < BATTLE_INTERFACE_GFX_ELEMENTS; element++)
            memset(gBattleInterface_Gfx + element * 32, (int)element, 32);
        gBattlerPartyIndexes[kBattler] = 0;
        gPlayerParty[0] = battle_world::MakeCritter(battle_world::kSwift, 50);
    }
    void Run(const BarSetup &setup, int frames)
    {
        sSetup = setup;
        sValues.clear();
        gBattleSpritesDataPtr = nullptr;   // the run starts on a fresh heap
        orvane_test::SceneOptions scene;
        scene.callback2 = CB2_MoveBar;
        scene.frames = frames;
        scene.keepPixels = false;
        orvane_test::RunScene(scene);
        gBattleSpritesDataPtr = nullptr;
    }
};

std::vector<s32> Countdown(s32 from, s32 to)
{
    std::vector<s32> values;
    for (s32 v = from; from > to ? v >= to : v <= to; v += from > to ? -1 : 1)
        values.push_back(v);
    values.push_back(-1);
    return values;
}

TEST_F(Bars, ASmallMaximumDrainsOnePixelAFrameInFixedPoint)
{
    // 20 HP over 48 pixels: a step of 20 x 256 / 48 = 106, the values
    // rounded up, the last clamped to the target.
    Run({20, 20, 5}, 20);
    EXPECT_EQ(sValues, (std::vector<s32>{20, 20, 19, 19, 18, 18, 18, 17, 17, 16, 16, 16, 15, -1}));
    // 15 of 20 is 36 pixels: four full green tiles, one of 4, one empty.
    EXPECT_EQ(sHpTiles, (std::vector<u8>{3 + 8, 3 + 8, 3 + 8, 3 + 8, 3 + 4, 3}));
}

TEST_F(Bars, ALargeMaximumMovesOneHpAFrameBothWays)
{
    Run({200, 200, 100}, 110);
    EXPECT_EQ(sValues, Countdown(199, 100));
    // 100 of 200 is 24 pixels: yellow.
    EXPECT_EQ(sHpTiles, (std::vector<u8>{47 + 8, 47 + 8, 47 + 8, 47, 47, 47}));

    // A heal past the maximum stops there.
    Run({200, 150, -100}, 60);
    EXPECT_EQ(sValues, Countdown(151, 200));
    EXPECT_EQ(sHpTiles, (std::vector<u8>{11, 11, 11, 11, 11, 11}));
}

TEST_F(Bars, TheLastHpShowsOneRedPixelAndNoneShowsEmpty)
{
    Run({500, 2, 1}, 5);
    EXPECT_EQ(sValues, (std::vector<s32>{1, -1}));
    EXPECT_EQ(sHpTiles, (std::vector<u8>{56 + 1, 56, 56, 56, 56, 56}));
    Run({500, 1, 1}, 5);
    EXPECT_EQ(sValues, (std::vector<s32>{0, -1}));
    EXPECT_EQ(sHpTiles, (std::vector<u8>{56, 56, 56, 56, 56, 56}));
    // Nine pixels are still red, ten yellow, twenty-five green.
    Run({48, 48, 39}, 60);
    EXPECT_EQ(sHpTiles, (std::vector<u8>{56 + 8, 56 + 1, 56, 56, 56, 56}));
    Run({48, 48, 38}, 60);
    EXPECT_EQ(sHpTiles, (std::vector<u8>{47 + 8, 47 + 2, 47, 47, 47, 47}));
    Run({48, 48, 23}, 60);
    EXPECT_EQ(sHpTiles, (std::vector<u8>{11, 11, 11, 3 + 1, 3, 3}));
}

TEST_F(Bars, NumbersModeLeavesTheTilesAndAZeroMaximumIsDoneAtOnce)
{
    BarSetup numbers = {200, 200, 10};
    numbers.numbersInsteadOfBar = true;
    Run(numbers, 20);
    EXPECT_EQ(sValues, Countdown(199, 190));
    EXPECT_EQ(sHpTiles, (std::vector<u8>(6, 0xEE)));

    Run({0, 5, 2}, 3);
    EXPECT_EQ(sValues, (std::vector<s32>{-1}));
    EXPECT_EQ(sHpTiles, (std::vector<u8>{56, 56, 56, 56, 56, 56}));
}

TEST_F(Bars, TheExperienceBarCoversItsDistanceAboutAPixelAFrame)
{
    BarSetup exp = {1000, 0, -500};
    exp.whichBar = EXP_BAR;
    Run(exp, 60);
    // 32 pixels to go: 500 / 32 = 15 points a frame.
    ASSERT_EQ(sValues.size(), 35u);
    EXPECT_EQ(sValues[0], 15);
    EXPECT_EQ(sValues[32], 495);
    EXPECT_EQ(sValues[33], 500);
    EXPECT_EQ(sExpTiles, (std::vector<u8>{20, 20, 20, 20, 12, 12, 12, 12}));

    // A gain within one pixel arrives in one step.
    exp = {1000, 100, -3};
    exp.whichBar = EXP_BAR;
    Run(exp, 5);
    EXPECT_EQ(sValues, (std::vector<s32>{103, -1}));
}

TEST_F(Bars, ALevelHundredExperienceBarStaysEmpty)
{
    const u8 level = 100;
    SetCritterData(&gPlayerParty[0], CRITTER_FIELD_LEVEL, &level);
    BarSetup exp = {1000, 900, -50};
    exp.whichBar = EXP_BAR;
    Run(exp, 20);
    EXPECT_EQ(sValues.back(), -1);
    EXPECT_EQ(sExpTiles, (std::vector<u8>(8, 12)));
}

TEST(HpBarLevels, ByFortyEighthsOfTheMaximum)
{
    struct Case
    {
        s16 hp, max;
        u8 level;
    } cases[] = {
        {200, 200, HP_BAR_FULL}, {1, 1, HP_BAR_FULL},    {1, 200, HP_BAR_RED},   {0, 200, HP_BAR_EMPTY},
        {100, 200, HP_BAR_YELLOW}, {105, 200, HP_BAR_GREEN}, {42, 200, HP_BAR_YELLOW}, {37, 200, HP_BAR_RED},
        {5, 0, HP_BAR_EMPTY},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GetHPBarLevel(c.hp, c.max), c.level) << c.hp << "/" << c.max;
    EXPECT_EQ(GetScaledHPFraction(1, 500, 48), 1);
    EXPECT_EQ(GetScaledHPFraction(0, 500, 48), 0);
    EXPECT_EQ(GetScaledHPFraction(250, 500, 48), 24);
}

}   // namespace
