// Palette masks, grey palettes and the animation background descriptions,
// battler backgrounds with their follow, clear and fade tasks, the blend,
// priority and visibility commands, in the animation world.
#include <gtest/gtest.h>

#include <cstring>

#include "anim_world.h"
#include "battle_anim/battle_anim.h"
#include "battle_scene/battle_gfx_sfx_util.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"

using namespace anim_world;

namespace {

class AnimBgMasks : public ::testing::Test
{
protected:
    void SetUp() override { Install(); }
};

TEST_F(AnimBgMasks, BattlePalettesMaskNamesTheChosenPalettes)
{
    struct Case
    {
        bool doubleBattle;
        u8 attacker, target;
        bool8 flags[7];
        u32 mask;
    };
    const Case cases[] = {
        {false, 0, 1, {TRUE, TRUE, TRUE, FALSE, FALSE, FALSE, FALSE}, 0x0003000E},
        {false, 1, 0, {FALSE, TRUE, FALSE, FALSE, FALSE, TRUE, TRUE}, 0x00020300},
        // A single battle has no partners to add.
        {false, 0, 1, {FALSE, FALSE, FALSE, TRUE, TRUE, FALSE, FALSE}, 0},
        {true, 0, 1, {FALSE, FALSE, FALSE, TRUE, TRUE, FALSE, FALSE}, (1u << 18) | (1u << 19)},
        {true, 2, 3, {FALSE, TRUE, TRUE, TRUE, FALSE, FALSE, TRUE}, (1u << 18) | (1u << 19) | (1u << 16) | 0x200},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.doubleBattle << " " << (int)c.attacker << " " << std::hex << c.mask);
        Install(c.doubleBattle);
        gBattleAnimAttacker = c.attacker;
        gBattleAnimTarget = c.target;
        const bool8 *f = c.flags;
        EXPECT_EQ(GetBattlePalettesMask(f[0], f[1], f[2], f[3], f[4], f[5], f[6]), c.mask);
    }
}

TEST_F(AnimBgMasks, CritterSpriteMaskTakesVisibleBattlersByPosition)
{
    Install(true);
    const u32 p0 = 1u << (16 + GetBattlerAtPosition(0)), p3 = 1u << (16 + GetBattlerAtPosition(3));
    EXPECT_EQ(GetBattleCritterSpritePalettesMask(TRUE, FALSE, FALSE, TRUE), p0 | p3);
    EXPECT_EQ(GetBattleCritterSpritePalettesMask(TRUE, TRUE, TRUE, TRUE), 0x000F0000u);
    // A hidden battler's palette is left out.
    gBattleSpritesDataPtr->battlerData[GetBattlerAtPosition(3)].invisible = TRUE;
    gSprites[gBattlerSpriteIds[GetBattlerAtPosition(3)]].invisible = TRUE;
    EXPECT_EQ(GetBattleCritterSpritePalettesMask(TRUE, FALSE, FALSE, TRUE), p0);
    // In a single battle the right-hand positions have nobody.
    Install(false);
    EXPECT_EQ(GetBattleCritterSpritePalettesMask(FALSE, TRUE, FALSE, TRUE), 0u);
}

TEST_F(AnimBgMasks, GreyKeepsTheTopBitAndRestoreCopiesTheOriginal)
{
    struct Case
    {
        u16 colour, faded, grey;
    };
    const Case cases[] = {
        {0x001F, 0x0000, 10 | 10 << 5 | 10 << 10},
        {0x7FFF, 0x0000, 0x7FFF},
        {0x7FFF, 0x8000, 0xFFFF},
        {(u16)(3 | 4 << 5 | 8 << 10), 0x1234, 5 | 5 << 5 | 5 << 10},
        {0x0000, 0x8001, 0x8000},
    };
    const u16 palette = 20;   // a sprite palette
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.colour);
        gPlttBufferUnfaded[palette * 16 + 7] = c.colour;
        gPlttBufferFaded[palette * 16 + 7] = c.faded;
        SetGreyscaleOrOriginalPalette(palette, FALSE);
        EXPECT_EQ(gPlttBufferFaded[palette * 16 + 7], c.grey);
        SetGreyscaleOrOriginalPalette(palette, TRUE);
        EXPECT_EQ(gPlttBufferFaded[palette * 16 + 7], c.colour);
    }
    // A palette past the 32 leaves both buffers as they are.
    u16 before[PLTT_BUFFER_SIZE];
    memcpy(before, gPlttBufferFaded, sizeof(before));
    SetGreyscaleOrOriginalPalette(32, FALSE);
    SetGreyscaleOrOriginalPalette(0xFFFF, TRUE);
    EXPECT_EQ(memcmp(before, gPlttBufferFaded, sizeof(before)), 0);
}

TEST_F(AnimBgMasks, BackgroundDataByIdAndByTheAttackersRank)
{
    struct Case
    {
        u32 bgId;
        u8 palette, layer;
        u16 tilesOffset;
    };
    const Case cases[] = {{1, 8, 1, 0x200}, {2, 9, 2, 0x300}, {0, 9, 2, 0x300}, {3, 9, 2, 0x300}};
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.bgId);
        BattleAnimBgData data = {};
        GetBattleAnimBgData(&data, c.bgId);
        EXPECT_EQ(data.paletteId, c.palette);
        EXPECT_EQ(data.bgId, c.layer);
        EXPECT_EQ(data.tilesOffset, c.tilesOffset);
        EXPECT_EQ(data.bgTiles, gBattleAnimBgTileBuffer);
        EXPECT_EQ((void *)data.bgTilemap, (void *)gBattleAnimBgTilemapBuffer);
    }
    Install(true);
    const u8 layerByPosition[4] = {2, 1, 1, 2};
    for (u8 position = 0; position < 4; position++)
    {
        gBattleAnimAttacker = GetBattlerAtPosition(position);
        BattleAnimBgData data = {};
        GetBattleAnimBgDataByPriorityRank(&data, 0);
        EXPECT_EQ(data.bgId, layerByPosition[position]) << (int)position;
    }
    EXPECT_EQ(GetBattleBgPaletteNum(), 2);
}

}   // namespace
