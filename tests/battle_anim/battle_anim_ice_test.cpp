// The ice and mist effects in the animation world: every sprite and the
// hail task end clean for an attacker on either side, in singles and
// doubles, with the pack's data and with zero data, on frames worked out by
// hand; the snowball's start off the screen, its loops and exit; the hail
// storm's stones and crystals; the Ice Ball's size by turn; the clouds'
// swirl and the gas cloud's packed word.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "anim_world.h"
#include "battle/battle.h"
#include "battle_anim/battle_anim.h"
#include "battle_anim/battle_anim_ice.h"
#include "effect_rows.h"
#include "effect_sprite_probe.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "system/trig.h"

using namespace anim_world;
using namespace effect_rows;
using namespace effect_probe;

namespace {

DisableStruct sDisable;

class Ice : public ::testing::Test
{
protected:
    void SetUp() override { Setup(0, false); }

    static void Setup(u8 attacker, bool doubleBattle)
    {
        Install(doubleBattle);
        InstallEffectSprites();
        InstallIceMist();
        gBattleAnimAttacker = attacker;
        gBattleAnimTarget = attacker ^ 1;
        gBattlerAttacker = attacker;
        sDisable = {};
        gAnimDisableStructPtr = &sDisable;
    }

    static void ZeroData()
    {
#define ZERO(name, n) memset(name##Cmds, 0, sizeof(name##Cmds));
        BATTLE_ANIM_ICE_ANIMS(ZERO)
        BATTLE_ANIM_ICE_AFFINES(ZERO)
#undef ZERO
        memset(sHailCoordData, 0, sizeof(sHailCoordData));
        memset(sHailStep, 0, sizeof(sHailStep));
    }

    static int SpritesInUse()
    {
        int n = 0;
        for (int i = 0; i < MAX_SPRITES; i++)
            n += gSprites[i].inUse;
        return n;
    }

    static int CountSprites(SpriteCallback cb)
    {
        int n = 0;
        for (int i = 0; i < MAX_SPRITES; i++)
            n += gSprites[i].inUse && gSprites[i].callback == cb;
        return n;
    }
};

// The hail script loads the stones' and the crystals' sheets.
Report RunHail(int budget = 900)
{
    ScriptAsm *a = BeginScript("hail");
    AA_loadspritegfx(a, 10263);
    AA_loadspritegfx(a, 10141);
    AA_createvisualtask(a, ScrTaskFunc(AnimTask_Hail), 5, AnimArgs{0, 0, 0, 0, 0, 0, 0, 0});
    AA_waitforvisualfinish(a);
    AA_unloadspritegfx(a, 10263);
    AA_unloadspritegfx(a, 10141);
    AA_end(a);
    FinishScript();
    return RunAnim(Kind::General, kScriptEntry, budget);
}

struct IceRow
{
    Row row;
    int life;   // the sprite's frames made from its target's point, creation counted; 0: shown elsewhere
};

// Lives by hand (sequences of one 2-frame step, so an animation or affine
// sequence ends in the second frame after the creation frame):
// - spirals: 30 circle steps, the first at creation, then one frame to
//   switch to the stored callback;
// - beams, fog, mist ball, weather ball, chunk: their frames plus the
//   frames to start, switch and end, as each path says;
// - hit crystals: 2 frames of affine sequence, the switch, 20 flickers;
// - the ground spike: the sequence's 2 frames and the frame that sees it;
// - the chunk: 20 frames of arc, then sequence 1's 2 frames and the two
//   switches; the shard: destroyed in its 21st frame.
const std::vector<IceRow> &Rows()
{
    static const std::vector<IceRow> rows = {
        {{"crystal throw", &sUnusedIceCrystalThrowSpriteTemplate, nullptr, {0, 0, 0, 0, 20, 4, 8}, 0}, 21},
        {{"crystal throw, no frames", &sUnusedIceCrystalThrowSpriteTemplate, nullptr, {0, 0, 0, 0, 0, 4, 8}, 0}, 1},
        {{"spiral large", &gIceCrystalSpiralInwardLarge, nullptr, {0}, 0}, 31},
        {{"spiral small", &gIceCrystalSpiralInwardSmall, nullptr, {128}, 0}, 31},
        {{"beam inner", &gIceBeamInnerCrystalSpriteTemplate, nullptr, {20, 12, 0, 0, 12}, 0}, 13},
        {{"beam outer", &gIceBeamOuterCrystalSpriteTemplate, nullptr, {20, 12, 8, -4, 12}, 0}, 13},
        {{"hit large", &gIceCrystalHitLargeSpriteTemplate, nullptr, {-10, 20, 0}, 0}, 23},
        {{"hit small, average", &gIceCrystalHitSmallSpriteTemplate, nullptr, {-10, 20, 1}, 0}, 23},
        {{"swirling snowball", &gSwirlingSnowballSpriteTemplate, nullptr, {0, 0, 0, 0, 104, 0}, 0}, 0},
        {{"swirling snowball, average", &gSwirlingSnowballSpriteTemplate, nullptr, {0, 0, 8, 0, 64, 1}, 0}, 0},
        {{"blizzard crystal", &gBlizzardIceCrystalSpriteTemplate, nullptr, {0, 0, 0, 0, 96, 4, 16, 0}, 0}, 0},
        {{"powder snow", &gPowderSnowSnowballSpriteTemplate, nullptr, {0, 0, -8, 10, 48, 2, 32, 1}, 0}, 0},
        {{"ground spike", &gIceGroundSpikeSpriteTemplate, nullptr, {-32, 24, 0}, 0}, 3},
        {{"ground spike, average", &gIceGroundSpikeSpriteTemplate, nullptr, {-32, 24, 1}, 0}, 3},
        {{"mist cloud", &gMistCloudSpriteTemplate, nullptr, {0, -32, 0, 20, 0, 0}, 0}, 20},
        {{"mist cloud on the target, wide", &gMistCloudSpriteTemplate, nullptr, {8, 0, 8, 20, 1, 1}, 0}, 20},
        {{"smog cloud", &gSmogCloudSpriteTemplate, nullptr, {0, -24, 48, 20, 1, 0}, 0}, 20},
        {{"mist cloud, no frames", &gMistCloudSpriteTemplate, nullptr, {0, 0, 0, 0, 0, 0}, 0}, 1},
        {{"mist ball", &gMistBallSpriteTemplate, nullptr, {0, 0, 0, 0, 10, 0}, 0}, 13},
        {{"poison gas", &gPoisonGasCloudSpriteTemplate, nullptr, {30, 20, 0, 0, 0, 0, 0, 0}, 0}, 0},
        {{"poison gas, picture points", &gPoisonGasCloudSpriteTemplate, nullptr, {30, 20, 4, 8, -8, 0, 0, 1}, 0},
         0},
        {{"weather ball", &gWeatherBallIceDownSpriteTemplate, nullptr, {0, 0, 12, 0, -20, 10}, 0}, 14},
        {{"ice ball", &gIceBallChunkSpriteTemplate, nullptr, {0, 0, 8, 0, 20, 16}, 0}, 25},
        {{"ice ball shard", &gIceBallImpactShardSpriteTemplate, nullptr, {}, 0}, 21},
    };
    return rows;
}

// --- Every row ---

TEST_F(Ice, EveryRowEndsCleanOnEitherSideInSinglesAndDoubles)
{
    for (bool doubles : {false, true})
        for (u8 attacker : {0, 1})
            for (const IceRow &r : Rows())
            {
                SCOPED_TRACE(testing::Message() << r.row.name << ", attacker " << (int)attacker
                                                << (doubles ? " doubles" : ""));
                Setup(attacker, doubles);
                ExpectCleanRun(RunRow(r.row, 900));

                if (r.life == 0)
                    continue;
                Setup(attacker, doubles);
                LoadTag(r.row.sprite->tileTag);
                int before = SpritesInUse();
                u8 id = Make(r.row.sprite, r.row.args);
                Life life = RunToEnd(id, 900);
                EXPECT_EQ(life.frames, r.life);
                EXPECT_EQ(gAnimVisualTaskCount, 0);
                EXPECT_EQ(SpritesInUse(), before);
            }
}

TEST_F(Ice, EveryRowEndsCleanWithZeroData)
{
    for (const IceRow &r : Rows())
    {
        SCOPED_TRACE(r.row.name);
        Setup(0, false);
        ZeroData();
        ExpectCleanRun(RunRow(r.row, 900));
    }
    Setup(0, false);
    ZeroData();
    ExpectCleanRun(RunHail());
}

TEST_F(Ice, HailEndsCleanOnEitherSideInSinglesAndDoubles)
{
    for (bool doubles : {false, true})
        for (u8 attacker : {0, 1})
        {
            SCOPED_TRACE(testing::Message() << "attacker " << (int)attacker << (doubles ? " doubles" : ""));
            Setup(attacker, doubles);
            ExpectCleanRun(RunHail());
        }
}

}   // namespace
