// The player controller's experience update on a battle scene with pictures
// and healthboxes: the bar's pause before it fills, the level-up reply with
// the experience left, the double battle's gain at once with the level-up
// animation on the battler that shows the creature, and the commands that
// complete at once.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "battle/battle_main.h"
#include "battle_anim/battle_anim.h"
#include "battle_scene/battle_controller_player.h"
#include "battle_scene/battle_controllers.h"
#include "battle_scene_world.h"
#include "constants/battle.h"
#include "critter_world.h"
#include "gfx/palette.h"
#include "pc_asset.h"
#include "system/main.h"

namespace {

using namespace battle_world;
namespace bsw = battle_scene_world;

// A special animation that ends at once (its script is one end opcode).
PC_SCRIPT_STORAGE(sExpBarEndScript, 1) = {8};

// The second byte of the reply in buffer B. ReplyLeft reads a buffer without this value there as
// holding no level-up.
constexpr u8 kLevelUpReply = 11;
// Written to the attacker and target before each run. No case expects battler 3 to be animated, so
// finding 3 afterwards means that no level-up animation chose a battler.
constexpr u8 kNoBattler = 3;

// Steps the controller by hand. SendExp puts a command in buffer A and sets the battler's pending
// bit, Frame calls the controller through its function pointer, and the cleared bit is the sign of
// completion.
class ExperienceBar : public ::testing::Test
{
protected:
    void SetUp() override { Start(0, 2); }
    void TearDown() override
    {
        // The table is global, so the pointer set in Start would otherwise outlast this fixture.
        gBattleAnims_Special[0] = 0;
        bsw::TearDown();
    }
    // Level-10 creatures of the swift species in slots 0-2 (thresholds are
    // level cubed: 1000 at 10, 1331 at 11), the top-level one in slot 3.
    void Start(u32 type, u8 battlers)
    {
        bsw::SetUp(type, battlers);
        bsw::MakeHealthboxes();
        for (u8 slot = 0; slot < 3; slot++)
            gPlayerParty[slot] = MakeCritter(kSwift, 10, 0x10 + slot);
        gPlayerParty[3] = MakeCritter(kSlow, 100, 0x20);
        gBattleControllerExecFlags = 0;
        // Some tests call Start once per case. Clearing both buffers keeps a reply from the
        // previous case from being read as the reply of this one.
        memset(gBattleBufferA, 0, sizeof(gBattleBufferA));
        memset(gBattleBufferB, 0, sizeof(gBattleBufferB));
        gDoingBattleAnim = FALSE;
        gBattleAnims_Special[0] = PcAddrOf(sExpBarEndScript);
        gBattleAnimAttacker = kNoBattler;
        gBattleAnimTarget = kNoBattler;
        for (u8 b = 0; b < MAX_BATTLERS_COUNT; b++)
            gBattlerControllerFuncs[b] = PlayerBufferRunCommand;
    }
    void SendExp(u8 battler, u8 slot, u16 gain)
    {
        // The gain travels low byte first: 331 is 0x14B and goes out as 0x4B, 0x01.
        std::vector<u8> bytes = {CONTROLLER_EXPUPDATE, slot, (u8)gain, (u8)(gain >> 8)};
        memcpy(gBattleBufferA[battler], bytes.data(), bytes.size());
        // The bit has to be set before the frame, since it marks the command as pending. SendExp
        // runs the command's own frame, so a test that counts frames goes on from frame 2.
        gBattleControllerExecFlags |= 1u << battler;
        Frame(battler);
    }
    // One frame: the battler's controller, then tasks and sprites.
    void Frame(u8 battler)
    {
        // Controller functions take no argument and find their battler in this global, so it is
        // set before each call.
        gActiveBattler = battler;
        gBattlerControllerFuncs[battler]();
        RunTasks();
        AnimateSprites();
        UpdatePaletteFade();
    }
    bool Pending(u8 battler) const { return (gBattleControllerExecFlags >> battler) & 1; }
    void RunToCompletion(u8 battler)
    {
        // The limit turns an update that never ends into a failed test instead of a hang. The
        // ASSERT below leaves only this helper; the calling test still runs on.
        for (int n = 0; n < 600 && Pending(battler); n++)
            Frame(battler);
        ASSERT_FALSE(Pending(battler)) << "the update never completed";
    }
    static u32 Exp(u8 slot) { return critter_world::Get(&gPlayerParty[slot], CRITTER_FIELD_EXPERIENCE); }
    static u32 Level(u8 slot) { return critter_world::Get(&gPlayerParty[slot], CRITTER_FIELD_LEVEL); }
    // The level-up reply in the battler's return buffer, or -1 for none.
    static int ReplyLeft(u8 battler)
    {
        const u8 *b = gBattleBufferB[battler];
        if (b[0] != CONTROLLER_TWORETURNVALUES || b[1] != kLevelUpReply)
            return -1;
        // The experience left over is stored low byte first in bytes 2 and 3, so a reply of 0
        // (threshold met exactly) differs from -1 (no reply).
        return b[2] | b[3] << 8;
    }
    static int ActiveTasks()
    {
        int n = 0;
        for (const Task &task : gTasks)
            n += task.isActive ? 1 : 0;
        return n;
    }
    Sprite &Box(u8 battler) { return gSprites[gHealthboxSpriteIds[battler]]; }
};

TEST_F(ExperienceBar, BarWaitsThirteenFramesThenFillsAndStoresTheGainAtTheEnd)
{
    // The box starts hidden, and the bar's first step makes it visible. That change is how the
    // loop below sees when the pause is over.
    ASSERT_TRUE(Box(0).invisible);
    SendExp(0, 0, 100);
    // The command's frame and the bar's set-up frame, then 13 frames of pause.
    for (int frame = 2; frame <= 15; frame++)
    {
        Frame(0);
        ASSERT_TRUE(Box(0).invisible) << "the bar moved at frame " << frame;
    }
    Frame(0);
    EXPECT_FALSE(Box(0).invisible) << "the bar starts at frame 16";
    // The bar counts from the start of the level: 1331 - 1000 = 331 is its length and 1000 - 1000
    // = 0 its old value. The gain is passed negated.
    EXPECT_EQ(gBattleSpritesDataPtr->battleBars[0].maxValue, 331);
    EXPECT_EQ(gBattleSpritesDataPtr->battleBars[0].oldValue, 0);
    EXPECT_EQ(gBattleSpritesDataPtr->battleBars[0].receivedValue, -100);
    EXPECT_EQ(Exp(0), 1000u) << "the gain is stored once the bar has filled";
    EXPECT_TRUE(Pending(0));
    RunToCompletion(0);
    EXPECT_EQ(Exp(0), 1100u);
    EXPECT_EQ(Level(0), 10u);
    EXPECT_EQ(ReplyLeft(0), -1);
    EXPECT_EQ(gBattleAnimAttacker, kNoBattler) << "no level-up animation";
}

// A gain is cut at the next level's threshold. From 1000, a gain of 400 would reach 1400; 1331 is
// stored, the level becomes 11 and the remaining 69 goes back in the reply.
TEST_F(ExperienceBar, GainStopsAtTheNextThresholdAndRepliesWithWhatIsLeft)
{
    struct Case
    {
        const char *name;
        u32 battleType;
        u8 battlers;
        u16 gain;
        u32 exp, level;
        int left;
    };
    const Case cases[] = {
        {"single, one short", 0, 2, 330, 1330, 10, -1},
        {"single, exactly the threshold", 0, 2, 331, 1331, 11, 0},
        {"single, past the threshold", 0, 2, 400, 1331, 11, 69},
        {"double, one short", BATTLE_TYPE_DOUBLE, 4, 330, 1330, 10, -1},
        {"double, exactly the threshold", BATTLE_TYPE_DOUBLE, 4, 331, 1331, 11, 0},
        {"double, past the threshold", BATTLE_TYPE_DOUBLE, 4, 400, 1331, 11, 69},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        // SetUp has already built a scene, so it is taken down first. Every case then starts again
        // from 1000 experience.
        bsw::TearDown();
        Start(c.battleType, c.battlers);
        // Values other than zero, so that putting the scroll back can be told from resetting it to
        // zero. The sums below are 7 + 7 and 9 + 9.
        gBattle_BG1_X = gBattle_BG2_X = 7;
        gBattle_BG1_Y = gBattle_BG2_Y = 9;
        SendExp(0, 0, c.gain);
        RunToCompletion(0);
        // The sparkle's background scroll is put back.
        EXPECT_EQ(gBattle_BG1_X + gBattle_BG2_X, 14);
        EXPECT_EQ(gBattle_BG1_Y + gBattle_BG2_Y, 18);
        EXPECT_EQ(Exp(0), c.exp);
        EXPECT_EQ(Level(0), c.level);
        EXPECT_EQ(ReplyLeft(0), c.left);
        EXPECT_EQ(gBattleAnimAttacker, c.left >= 0 ? 0 : kNoBattler) << "the level-up animation";
        EXPECT_EQ(ActiveTasks(), 0) << "every task of the chain ended";
    }
}

// The command goes to battler 0 in both cases, and so does the reply, while the animation belongs
// to whichever battler has the party slot on the field.
TEST_F(ExperienceBar, DoubleBattleAddsAtOnceAndAnimatesTheBattlerShowingTheCreature)
{
    struct Case
    {
        const char *name;
        u8 slot;
        u8 animated;
    };
    // Battler 0 shows slot 0, its partner battler 2 shows slot 1; slot 2 is
    // not on the field.
    const Case cases[] = {
        {"the partner's creature", 1, 2},
        {"a creature off the field", 2, kNoBattler},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        bsw::TearDown();
        Start(BATTLE_TYPE_DOUBLE, 4);
        // 331 meets the threshold exactly, so both cases gain a level with 0 left. Only the
        // battler that is animated differs.
        SendExp(0, c.slot, 331);
        EXPECT_EQ(Exp(c.slot), 1331u) << "added in the command's frame";
        EXPECT_EQ(ReplyLeft(0), 0);
        RunToCompletion(0);
        EXPECT_EQ(Level(c.slot), 11u);
        EXPECT_EQ(gBattleAnimAttacker, c.animated);
        EXPECT_EQ(gBattleAnimTarget, c.animated);
        EXPECT_TRUE(Box(0).invisible) << "no bar in a double battle";
    }
}

// Slots 0-5 exist, so 6 is the first past the party and 255 the largest a byte can hold. None of
// these commands may start a task or leave a reply.
TEST_F(ExperienceBar, TopLevelAndSlotsPastThePartyCompleteAtOnce)
{
    struct Case
    {
        const char *name;
        u8 slot;
    };
    const Case cases[] = {{"level 100", 3}, {"slot 6", 6}, {"slot 255", 255}};
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        int tasks = ActiveTasks();
        // Slot 3 is watched in all cases, so a bad slot number that ended up changing the level
        // 100 creature would show as well.
        u32 before = Exp(3);
        SendExp(0, c.slot, 500);
        EXPECT_FALSE(Pending(0));
        EXPECT_EQ(ActiveTasks(), tasks) << "no experience task";
        EXPECT_EQ(Exp(3), before);
        EXPECT_EQ(ReplyLeft(0), -1);
        EXPECT_EQ(gBattlerControllerFuncs[0], PlayerBufferRunCommand);
    }
}

// A growth rate outside the tables must not index past them; row 0 is used instead.
TEST_F(ExperienceBar, GrowthRatePastTheTablesReadsTheFirstRow)
{
    bsw::TearDown();
    Start(BATTLE_TYPE_DOUBLE, 4);
    gSpeciesInfo[kSwift].growthRate = NUM_GROWTH_RATES + 3;
    // Row 0 gets a threshold other than 1331 so that the result tells which row was read: 1000 +
    // 150 stops at 1100 and leaves 50.
    gExperienceTables[0][11] = 1100;
    SendExp(0, 0, 150);
    RunToCompletion(0);
    EXPECT_EQ(Exp(0), 1100u);
    EXPECT_EQ(ReplyLeft(0), 50);
}

}   // namespace
