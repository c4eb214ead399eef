// The party status summary: the balls' looks by party slot on each side and
// in a four-player battle, the last ball's delay and sound, the fade during
// a battle and the slide away at battle start.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "battle_scene/party_status_summary.h"
#include "battle_scene_world.h"
#include "gfx/gpu_regs.h"
#include "sound_support.h"
#include "vnt/io_reg.h"

namespace {

using namespace battle_world;
namespace bsw = battle_scene_world;

class PartySummary : public ::testing::Test
{
protected:
    void SetUp() override { bsw::SetUp(BATTLE_TYPE_TRAINER, 2); }
    void TearDown() override { bsw::TearDown(); }
    // The task keeps the sprite ids of the six balls in data 3-8, and that of the bar in data 1.
    Sprite &Ball(u8 task, u8 i) { return gSprites[gTasks[task].data[3 + i]]; }
    // The look of a ball: 0 healthy, 1 empty, 2 status, 3 fainted.
    int Look(u8 task, u8 i, u8 side)
    {
        // Each side has its own tile sheet, so the look is the distance from the start of that
        // side's sheet.
        return Ball(task, i).oam.tileNum - GetSpriteTileStartByTag((u16)(TAG_PARTY_SUMMARY_BALL_PLAYER_GFX + side));
    }
    void Frame()
    {
        RunTasks();
        AnimateSprites();
    }
};

// This HP value marks a slot without a creature, as distinct from 0 for a fainted one.
constexpr u16 kEmpty = 0xFFFF;

TEST_F(PartySummary, APartyOfThreeShowsItsOtherSlotsEmptyOnEitherSide)
{
    // Slots 3-5 carry records the count leaves out.
    HpAndStatus party[PARTY_SIZE] = {{10, {}, 0}, {0, {}, 0}, {5, {}, 8}, {kEmpty, {}, 8}, {kEmpty, {}, 0}, {kEmpty, {}, 0x40}};
    // Slot 0 has HP and no status, slot 1 has 0 HP, slot 2 has a status. Slots 3-5 are empty, and
    // the status bits in two of them must not count.
    const int kLooks[PARTY_SIZE] = {0, 3, 2, 1, 1, 1};
    for (u8 battler : {0, 1})
    {
        u8 task = CreatePartyStatusSummarySprites(battler, party, FALSE, TRUE);
        for (u8 slot = 0; slot < PARTY_SIZE; slot++)
        {
            // On the opponent's side the order is mirrored: slot 0 is ball 5, slot 5 is ball 0.
            u8 ball = battler == 0 ? slot : (u8)(PARTY_SIZE - 1 - slot);   // the opponent's first is at the right
            EXPECT_EQ(Look(task, ball, battler), kLooks[slot]) << (int)battler << " " << (int)slot;
            EXPECT_EQ(Ball(task, ball).data[7], kLooks[slot] == 1) << (int)battler << " " << (int)slot;
        }
        Sprite &bar = gSprites[gTasks[task].data[1]];
        // The two trays come in from opposite edges, so their starting offsets have opposite
        // signs.
        EXPECT_EQ(bar.x2, battler == 0 ? 100 : -100);
        EXPECT_EQ(bar.x, battler == 0 ? 136 + 96 : 104 - 96);
        EXPECT_EQ(Ball(task, 5).x, battler == 0 ? 136 + 74 : 104 - 24);
    }
}

// Here the party can have gaps, as in slots 1 and 4. Slots after a gap keep their own look instead
// of being shown as empty.
TEST_F(PartySummary, AFourPlayerBattleJudgesEachSlotItself)
{
    gBattleTypeFlags |= BATTLE_TYPE_MULTI | BATTLE_TYPE_DOUBLE;
    HpAndStatus party[PARTY_SIZE] = {{10, {}, 0}, {kEmpty, {}, 0}, {5, {}, 0}, {0, {}, 0}, {kEmpty, {}, 0}, {3, {}, 1}};
    u8 task = CreatePartyStatusSummarySprites(0, party, FALSE, TRUE);
    const int kLooks[PARTY_SIZE] = {0, 1, 0, 3, 1, 2};
    for (u8 slot = 0; slot < PARTY_SIZE; slot++)
        EXPECT_EQ(Look(task, slot, 0), kLooks[slot]) << (int)slot;
}

TEST_F(PartySummary, TheLastBallRollsInAfterFortyFiveFramesWithItsSound)
{
    HpAndStatus party[PARTY_SIZE] = {{1, {}, 0}, {1, {}, 0}, {1, {}, 0}, {1, {}, 0}, {1, {}, 0}, {1, {}, 0}};
    u8 task = CreatePartyStatusSummarySprites(0, party, FALSE, TRUE);
    Sprite &last = Ball(task, 5);
    for (int f = 0; f < 45; f++)
    {
        Frame();
        ASSERT_EQ(last.x2, 120) << f;
    }
    Frame();
    EXPECT_LT(last.x2, 120);
    // A ball's callback becomes the dummy once it has settled. Waiting for ball 4 first keeps its
    // sound from being taken for that of the last ball.
    while (Ball(task, 4).callback != SpriteCallbackDummy)
        Frame();
    orvane_test::ArmSoundEffect(108);
    int frames = 0;
    while (last.callback != SpriteCallbackDummy && frames++ < 60)
        Frame();
    EXPECT_EQ(last.x2, 0);
    EXPECT_TRUE(orvane_test::SoundEffectPlayed(108));
    // The tray itself slid in over 20 frames.
    EXPECT_EQ(gSprites[gTasks[task].data[1]].x2, 0);
}

TEST_F(PartySummary, DuringABattleTheFadeTakesSixteenFramesAndTheTaskEndsThreeLater)
{
    HpAndStatus party[PARTY_SIZE] = {{1, {}, 0}, {kEmpty, {}, 0}, {kEmpty, {}, 0},
                                     {kEmpty, {}, 0}, {kEmpty, {}, 0}, {kEmpty, {}, 0}};
    u8 task = CreatePartyStatusSummarySprites(1, party, TRUE, FALSE);
    EXPECT_EQ(Ball(task, 0).callback, SpriteCB_PartySummaryBall_OnSwitchout);
    u8 bar = (u8)gTasks[task].data[1];
    gTasks[task].func = Task_HidePartyStatusSummary;
    Frame();
    // The value selects alpha blending (0x40) with all layers and the backdrop as second target
    // (0x3F00). Object mode 1 then makes the sprite take part in it.
    EXPECT_EQ(GetGpuReg(REG_OFFSET_BLDCNT), 0x3F40);
    EXPECT_EQ(gSprites[bar].oam.objMode, 1u);
    for (int f = 1; f <= 16; f++)
    {
        Frame();
        // The low byte is the weight of the sprites and the high byte that of what lies behind
        // them: at frame 4 they are 12 and 4, at frame 16 they are 0 and 16.
        EXPECT_EQ(GetGpuReg(REG_OFFSET_BLDALPHA), (u16)((16 - f) | (f << 8))) << f;
    }
    // The sprites live through the last fade frame and are freed on the next. The task ends two
    // frames after that and must clear both blend registers.
    EXPECT_TRUE(gSprites[bar].inUse);
    Frame();
    EXPECT_FALSE(gSprites[bar].inUse);
    Frame();
    EXPECT_TRUE(gTasks[task].isActive);
    Frame();
    EXPECT_FALSE(gTasks[task].isActive);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_BLDCNT), 0);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_BLDALPHA), 0);
}

TEST_F(PartySummary, AtBattleStartTheTraySlidesAwayWhileItFadesEveryOtherFrame)
{
    HpAndStatus party[PARTY_SIZE] = {{1, {}, 0}, {1, {}, 0}, {1, {}, 0}, {1, {}, 0}, {1, {}, 0}, {1, {}, 0}};
    u8 task = CreatePartyStatusSummarySprites(0, party, FALSE, TRUE);
    // Long enough for the tray and all the balls to settle, the last one after its wait of 45
    // frames.
    for (int f = 0; f < 120; f++)
        Frame();
    gTasks[task].func = Task_HidePartyStatusSummary;
    Frame();
    u8 bar = (u8)gTasks[task].data[1];
    EXPECT_EQ(gSprites[bar].callback, SpriteCB_PartySummaryBar_Exit);
    EXPECT_EQ(gSprites[bar].data[0], -2);
    EXPECT_EQ(Ball(task, 5).data[1], 35 - 1);   // one frame of its wait gone
    Frame();
    Frame();
    EXPECT_EQ(GetGpuReg(REG_OFFSET_BLDALPHA), (u16)(15 | (1 << 8)));
    int frames = 0;
    while (gTasks[task].isActive && frames++ < 100)
        Frame();
    EXPECT_FALSE(gTasks[task].isActive);
    // Sixteen levels at two frames each make 32, plus 3 to free the sprites and end the task. The
    // 2 counts the two frames run before the loop.
    EXPECT_EQ(2 + frames, 32 + 3);   // a level every second frame, then 3
    EXPECT_FALSE(gSprites[bar].inUse);
}

}   // namespace

// Without a free task slot the tray is not shown: no sprite is made that no
// task would hold or free.
TEST_F(PartySummary, WithoutAFreeTaskSlotNothingIsShown)
{
    HpAndStatus party[PARTY_SIZE] = {{10, {}, 0}, {kEmpty, {}, 0}, {kEmpty, {}, 0}, {kEmpty, {}, 0}, {kEmpty, {}, 0}, {kEmpty, {}, 0}};
    int before = 0;
    for (const Sprite &s : gSprites)
        before += s.inUse ? 1 : 0;
    // Fills every task slot, so the summary's own CreateTask has to fail.
    while (CreateTask(TaskDummy, 0) != TASK_NONE)
    {
    }
    EXPECT_EQ(CreatePartyStatusSummarySprites(0, party, FALSE, TRUE), TASK_NONE);
    int after = 0;
    for (const Sprite &s : gSprites)
        after += s.inUse ? 1 : 0;
    EXPECT_EQ(after, before);
    // Removes the dummy tasks before the scene is torn down.
    ResetTasks();
}
