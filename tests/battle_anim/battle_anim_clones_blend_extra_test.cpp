// More of the copies, stealing and melting effects in the animation world:
// the shadow a transformed opponent keeps, the picture and place of the
// role-play silhouette, the item bag's bounces after the theft signal, and
// the melt's scroll pair of every line on two frames, on either side.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "anim_task_driver.h"
#include "anim_world.h"
#include "battle/battle.h"
#include "battle/battle_main.h"
#include "battle_anim/battle_anim.h"
#include "battle_anim/battle_anim_clones.h"
#include "battle_anim/battle_anim_scanline.h"
#include "battle_anim/battle_anim_sliding.h"
#include "battle_scene/battle_gfx_sfx_util.h"
#include "battle_scene/battler_pics.h"
#include "battle_world.h"
#include "critter_pics.h"
#include "effect_sprite_probe.h"
#include "gfx/gpu_regs.h"
#include "gfx/palette.h"
#include "gfx/scanline_effect.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "sound_support.h"
#include "system/trig.h"
#include "vnt/io_reg.h"

using namespace anim_world;

namespace {

// The scene of the picture tests: battlers with their scene pictures and
// the backgrounds that the transformation copies into.
void PrepareScene(u8 attacker)
{
    Install();
    battle_world::InstallScenePictures();
    InstallBackgrounds();
    sMoveEffectCritterTemplate0Tags[0] = TAG_MOVE_EFFECT_CRITTER_1;
    sMoveEffectCritterTemplate0Tags[1] = TAG_MOVE_EFFECT_CRITTER_1;
    gBattleAnimAttacker = attacker;
    gBattleAnimTarget = attacker ^ 1;
    memset(gBattleAnimArgs, 0, sizeof(gBattleAnimArgs));
}

u16 PartySpecies(u8 battler)
{
    Critter *party = GetBattlerSide(battler) == B_SIDE_PLAYER ? gPlayerParty : gEnemyParty;
    return (u16)GetCritterData3(&party[gBattlerPartyIndexes[battler]], CRITTER_FIELD_SPECIES, nullptr);
}

// --- The transformed opponent's shadow ---

TEST(TransformShadow, APlainTransformOfAnOpponentSetsItsShadowByTheNewSpecies)
{
    struct Case
    {
        const char *name;
        u8 attacker;
        s16 kind;          // the change kind argument
        u8 elevation;      // of the target's species
        bool changed;      // the shadow's callback was set
        bool shownAfter;   // the shadow shows after a frame
    } cases[] = {
        {"opponent, floating form", 1, SPECIES_GFX_CHANGE_TRANSFORM, 8, true, true},
        {"opponent, grounded form", 1, SPECIES_GFX_CHANGE_TRANSFORM, 0, true, false},
        {"opponent, weather form", 1, 1, 8, false, true},
        {"player", 0, SPECIES_GFX_CHANGE_TRANSFORM, 8, false, true},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        PrepareScene(c.attacker);
        u16 targetSpecies = PartySpecies(gBattleAnimTarget);
        gEnemyCritterElevation[targetSpecies] = c.elevation;
        // The opponent's shadow: shown, doing nothing of its own.
        u8 shadow = CreateSprite(&gDummySpriteTemplate, 0, 0, 0);
        ASSERT_LT(shadow, MAX_SPRITES);
        gSprites[shadow].data[0] = 1;
        gSprites[shadow].invisible = FALSE;
        gBattleSpritesDataPtr->healthBoxesData[1].shadowSpriteId = shadow;

        TaskRun run = DriveTask(AnimTask_TransformCritter, {c.kind});
        EXPECT_TRUE(run.report.ended);
        if (c.kind == SPECIES_GFX_CHANGE_TRANSFORM)
        {
            EXPECT_EQ(gBattleSpritesDataPtr->battlerData[c.attacker].transformSpecies, targetSpecies);
        }
        EXPECT_EQ(gSprites[shadow].callback != SpriteCallbackDummy, c.changed);
        gAnimScriptActive = FALSE;
        AnimateSprites();
        EXPECT_EQ(!gSprites[shadow].invisible, c.shownAfter);
        DestroySprite(&gSprites[shadow]);
    }
}

// --- The silhouette's picture ---

TEST(RolePlayPicture, ShowsTheTargetAsTheAttackerSeesItBesideTheAttacker)
{
    struct Case
    {
        const char *name;
        u8 attacker;
        u16 transformedInto;   // the target's transformation; 0 none
        bool front;
        s16 offset;
    } cases[] = {
        {"player attacker: the foe's back", 0, 0, false, -20},
        {"opponent attacker: the player's front", 1, 0, true, 20},
        {"transformed target", 0, battle_world::kCatchy, false, -20},
        {"transformed target, opponent attacker", 1, battle_world::kCatchy, true, 20},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        PrepareScene(c.attacker);
        u8 target = gBattleAnimTarget;
        gBattleSpritesDataPtr->battlerData[target].transformSpecies = c.transformedInto;
        u16 species = c.transformedInto != 0 ? c.transformedInto : PartySpecies(target);
        u16 picture = 0;
        s16 x = 0;
        bool white = false;
        TaskRun run = DriveTask(AnimTask_RolePlaySilhouette, {}, [&](int f) {
            if (f != 0)
                return;
            u8 id = (u8)gTasks[run.taskId].data[0];
            ASSERT_LT(id, MAX_SPRITES);
            u16 start = GetSpriteTileStartByTag(TAG_MOVE_EFFECT_CRITTER_1);
            ASSERT_NE(start, SPRITE_TAG_NONE);
            picture = orvane_test::PicNumber(SPRITE_TILES + start * SPRITE_TILE_BYTES);
            x = gSprites[id].x;
            white = true;
            for (int i = 0; i < 16; i++)
                white &= gPlttBufferUnfaded[OBJ_PLTT_OFFSET + gSprites[id].oam.paletteNum * 16 + i] == 0x7FFF;
        });
        EXPECT_TRUE(run.report.ended);
        EXPECT_EQ(picture, battle_world::ScenePicNumber(species, c.front, 0));
        EXPECT_EQ(x, GetBattlerSpriteCoord(c.attacker, BATTLER_COORD_X) + c.offset);
        EXPECT_TRUE(white);
    }
}

// --- The item bag ---

struct BagPath
{
    int signalFrame = -1;     // the frame the bag showed and the song started
    int lastFrame = 0;        // the frame the bag was destroyed in
    std::vector<int> peaks;   // the lowest y2 of each bounce
    int lastX2 = 0;
    s16 y = 0;
    u8 subpriority = 0;
    bool hiddenBefore = true;
};

BagPath RunBag(u8 attacker, int signalAt)
{
    PrepareScene(attacker);
    InstallEffectSprites();
    orvane_test::ArmSoundEffect(115);
    effect_probe::LoadTag(10224);
    gAnimVisualTaskCount++;
    u8 id = CreateSprite(&sUnusedItemBagStealSpriteTemplate, effect_probe::PicX(gBattleAnimTarget),
                         effect_probe::PicY(gBattleAnimTarget), 10);
    EXPECT_LT(id, MAX_SPRITES);
    BagPath path;
    Sprite &bag = gSprites[id];
    for (int frame = 1; frame < 200 && bag.inUse; frame++)
    {
        if (frame == signalAt)
            gBattleAnimArgs[7] = -1;
        AnimateSprites();
        if (orvane_test::SoundEffectPlayed(115))
        {
            if (path.signalFrame < 0)
                path.signalFrame = frame;
            gMPlayInfo_SE1.songHeader = 0;
        }
        if (!bag.inUse)
        {
            path.lastFrame = frame;
            break;
        }
        if (path.signalFrame < 0)
        {
            path.hiddenBefore &= (bool)bag.invisible;
            continue;
        }
        if (frame == path.signalFrame)
        {
            path.y = bag.y;
            path.subpriority = bag.subpriority;
            continue;
        }
        // Data 3 counts the bounces done.
        size_t bounce = (size_t)bag.data[3];
        if (path.peaks.size() <= bounce)
            path.peaks.resize(bounce + 1, 0);
        path.peaks[bounce] = std::min<int>(path.peaks[bounce], bag.y2);
        path.lastX2 = bag.x2;
    }
    return path;
}

TEST(ItemBag, WaitsForTheSignalThenBouncesTwiceHalvingAndDrifts)
{
    for (u8 attacker : {0, 1})
    {
        SCOPED_TRACE(testing::Message() << "attacker " << (int)attacker);
        BagPath path = RunBag(attacker, 4);
        EXPECT_TRUE(path.hiddenBefore);
        EXPECT_EQ(path.signalFrame, 4);
        EXPECT_EQ(path.y, GetBattlerSpriteCoord(gBattleAnimTarget, BATTLER_COORD_Y) + 16);
        // 26 frames of the first bounce and 25 of the second, one pixel a
        // frame away from the attacker's side: right for an opponent.
        EXPECT_EQ(path.lastFrame, 4 + 51);
        EXPECT_EQ(path.peaks, (std::vector<int>{-32, -16}));
        EXPECT_EQ(path.lastX2, attacker == 1 ? 50 : -50);
        u8 targetPic = gBattlerSpriteIds[gBattleAnimTarget];
        EXPECT_EQ(path.subpriority, attacker == 1 ? gSprites[targetPic].subpriority - 1 : 10);
        EXPECT_EQ(gAnimVisualTaskCount, 0);
    }
}

TEST(ItemBag, NeverShowsWithoutTheSignal)
{
    BagPath path = RunBag(0, -1);
    EXPECT_EQ(path.signalFrame, -1);
    EXPECT_TRUE(path.hiddenBefore);
    EXPECT_EQ(path.lastFrame, 0);
}

// --- The melt's lines ---

class MeltLines : public ::testing::Test
{
protected:
    static void Prepare(u8 battler)
    {
        Install();
        ScanlineEffect_Clear();
        gBattleAnimAttacker = battler;
        gBattleAnimTarget = battler ^ 1;
        memset(gScanlineEffectRegBuffers, 0, sizeof(gScanlineEffectRegBuffers));
        gBattle_BG1_X = gBattle_BG2_X = 4;
        gBattle_BG1_Y = gBattle_BG2_Y = 2;
        const s16 start[4] = {0, 6, 0, 16};   // state, angle, counter, EVA
        memcpy(sAcidArmorStartWords, start, sizeof(start));
    }
};

// One frame's expected pairs (x then y per line), worked out from the
// melt: frame f (1 on) uses angle 6 + 2f, stretch 31 + f and sway
// (f - 1) * 24 toward the battler's side.
std::vector<u16> ExpectedPairs(int f, s16 top, s16 bottom, int side)
{
    std::vector<u16> pairs(320);
    for (int line = 0; line < 160; line++)
    {
        pairs[line * 2] = 4;
        pairs[line * 2 + 1] = 2;
    }
    int angle = (6 + 2 * f) & 0xFF;
    int stretch = 31 + f;
    int sway = (f - 1) * 24 * side;
    int k = 2016 / stretch;
    int t = 2 * sway / k;
    int s = sway;
    for (int line = bottom, n = 0; line > top; line--, n++)
    {
        if (line >= 0 && line < 160)
        {
            pairs[line * 2] = (u16)(4 + gSineTable[angle] / 32 + s / 32);
            pairs[line * 2 + 1] = (u16)(2 + n - stretch * n / 32);
        }
        s -= t;
        angle = (angle + 10) & 0xFF;
    }
    for (int line = std::min<int>(top, 159); line >= 0; line--)
        pairs[line * 2] = 4 + 240;
    return pairs;
}

TEST_F(MeltLines, EveryLineTakesItsWaveStretchAndSwayOnEitherSide)
{
    for (u8 battler : {0, 1})
    {
        SCOPED_TRACE(testing::Message() << "battler " << (int)battler);
        Prepare(battler);
        s16 y = (s16)GetBattlerYCoordWithElevation(battler);
        s16 bottom = (s16)(y < 34 ? 66 : y + 32);
        s16 top = (s16)(bottom - 66);
        int side = GetBattlerSide(battler) == B_SIDE_PLAYER ? 1 : -1;
        std::vector<u16> frame1, frame20;
        TaskRun run = DriveTask(AnimTask_AcidArmor, {0}, [&](int f) {
            const u16 *shown = gScanlineEffectRegBuffers[gScanlineEffect.srcBuffer & 1];
            if (f == 1)
                frame1.assign(shown, shown + 320);
            if (f == 20)
                frame20.assign(shown, shown + 320);
        });
        EXPECT_TRUE(run.report.ended);
        EXPECT_EQ(frame1, ExpectedPairs(1, top, bottom, side));
        EXPECT_EQ(frame20, ExpectedPairs(20, top, bottom, side));
        // Two lines by hand on frame 20: angle 46, stretch 51, sway 456
        // (the step per line 912 / 39 = 23).
        ASSERT_EQ(frame20.size(), 320u);
        int swayed = side * 14;   // 456 / 32
        EXPECT_EQ(frame20[bottom * 2], (u16)(4 + 231 / 32 + swayed));
        EXPECT_EQ(frame20[bottom * 2 + 1], 2);
        int swayed10 = side * ((456 - 230) / 32);
        EXPECT_EQ(frame20[(bottom - 10) * 2], (u16)(4 + -109 / 32 + swayed10));
        EXPECT_EQ(frame20[(bottom - 10) * 2 + 1], (u16)(2 + 10 - 510 / 32));
        EXPECT_EQ(frame20[top * 2], 4 + 240);
        EXPECT_EQ(frame20[top * 2 + 1], 2);
    }
}

TEST_F(MeltLines, AnElevatedBattlerNearTheTopMeltsFromLineZero)
{
    Prepare(1);
    // The opponent floats high enough that its band would start above
    // the screen.
    u8 ground = GetBattlerSpriteCoord(1, BATTLER_COORD_Y);
    ASSERT_GT(ground, 20);
    gEnemyCritterElevation[PartySpecies(1)] = (u8)(ground - 20);
    ASSERT_LT(GetBattlerYCoordWithElevation(1), 34);
    std::vector<u16> frame1;
    DriveTask(AnimTask_AcidArmor, {0}, [&](int f) {
        if (f == 1)
        {
            const u16 *shown = gScanlineEffectRegBuffers[gScanlineEffect.srcBuffer & 1];
            frame1.assign(shown, shown + 320);
        }
    });
    EXPECT_EQ(frame1, ExpectedPairs(1, 0, 66, -1));
}

}   // namespace
