// The battle scene's sprite and sound helpers: the presentation record's
// clear and copy routines, the substitute bits, the status, general and
// special animation launchers with their clearing tasks, the sound wait,
// the low-HP beep and the two sprite callbacks.
#include <gtest/gtest.h>

#include <cstring>

#include "battle/battle.h"
#include "battle_anim/battle_anim.h"
#include "battle_scene/battle_gfx_sfx_util.h"
#include "battle_scene/battle_interface.h"
#include "battle_world.h"
#include "critter_pics.h"
#include "constants/battle.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "overworld/overworld.h"
#include "pc_asset.h"
#include "field_call_trace.h"
#include "sound_support.h"
#include "system/heap.h"
#include "system/main.h"
#include "system/sound.h"
#include "system/sound_driver.h"

namespace {

using orvane_test::ArmSoundEffect;
using orvane_test::SoundEffectPlayed;
using orvane_test::StartSoundDriver;

}   // namespace

// An animation script that waits two frames and ends.
PC_SCRIPT_STORAGE(sGfxSfxTestScript, 4) = {4, 2, 8, 0};
// One that ends at once.
PC_SCRIPT_STORAGE(sGfxSfxEndScript, 1) = {8};

namespace {

// Address in the form the animation tables hold. A table entry of 0 stands for no script, which
// the tests below use to turn single ids off.
PcAddr ScriptAddr()
{
    return PcAddrOf(sGfxSfxTestScript);
}

// Fixture in which battler b owns sprite 10 + b, so gSprites[11] below is battler 1 and
// gSprites[13] is battler 3. Box and Info reach through gBattleSpritesDataPtr, so they are usable
// only between the allocation in SetUp and the free in TearDown.
class BattleSceneHelpers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        battle_world::Install();
        // The heap is set up before AllocateBattleSpritesData, and the tasks and sprites are reset
        // before any launcher can take a slot.
        InitHeap(gHeap, HEAP_SIZE);
        ResetTasks();
        ResetSpriteData();
        AllocateBattleSpritesData();
        ClearBattleAnimationVars();
        // Every id of the three tables gets a working script, so a launch that does nothing was
        // held back by the helper itself. Refilling here also undoes entries that an earlier test
        // set to 0, as the tables are globals.
        for (PcAddr &entry : gBattleAnims_General)
            entry = ScriptAddr();
        for (PcAddr &entry : gBattleAnims_Special)
            entry = ScriptAddr();
        for (PcAddr &entry : gBattleAnims_StatusConditions)
            entry = ScriptAddr();
        gBattleTypeFlags = 0;
        gBattlersCount = 4;
        for (u8 b = 0; b < MAX_BATTLERS_COUNT; b++)
        {
            gBattlerSpriteIds[b] = (u8)(10 + b);
            gSprites[10 + b] = Sprite{};
            gBattleCritterForms[b] = 0;
        }
        field_call_trace::gCalls.clear();
        gFieldCallTrace = field_call_trace::Record;
    }
    void TearDown() override
    {
        FreeBattleSpritesData();
        // The hook is a global, so it is taken out again and does not stay installed after the
        // test.
        gFieldCallTrace = nullptr;
    }
    BattleHealthboxInfo &Box(u8 battler) { return gBattleSpritesDataPtr->healthBoxesData[battler]; }
    BattleSpriteInfo &Info(u8 battler) { return gBattleSpritesDataPtr->battlerData[battler]; }
};

TEST_F(BattleSceneHelpers, ClearAndCopyRoutines)
{
    Box(1).statusAnimActive = TRUE;
    Box(3).soundTimer = 9;
    gBattleSpritesDataPtr->animationData->animArg = 7;
    Info(2).behindSubstitute = TRUE;
    // The narrower clear resets the healthbox and animation records but keeps the battler records,
    // so the substitute bit set above survives it. Only the second routine drops that bit.
    ClearSpritesHealthboxAnimData();
    EXPECT_FALSE(Box(1).statusAnimActive);
    EXPECT_EQ(Box(3).soundTimer, 0);
    EXPECT_EQ(gBattleSpritesDataPtr->animationData->animArg, 0);
    EXPECT_TRUE(Info(2).behindSubstitute);
    ClearSpritesBattlerHealthboxAnimData();
    EXPECT_FALSE(Info(2).behindSubstitute);

    gSprites[11].invisible = TRUE;
    gSprites[13].invisible = TRUE;
    // With three battlers the copy covers 0 to 2. Sprite 13 is hidden too, yet battler 3 keeps
    // FALSE until the single copy below, which is not held to the battler count.
    gBattlersCount = 3;
    CopyAllBattleSpritesInvisibilities();
    EXPECT_FALSE(Info(0).invisible);
    EXPECT_TRUE(Info(1).invisible);
    EXPECT_FALSE(Info(3).invisible);   // past the battlers in this battle
    CopyBattleSpriteInvisibility(3);
    EXPECT_TRUE(Info(3).invisible);
}

TEST_F(BattleSceneHelpers, SubstituteBitsAndTemporarySpecies)
{
    TrySetBehindSubstituteSpriteBit(1, 163);
    EXPECT_FALSE(Info(1).behindSubstitute);
    TrySetBehindSubstituteSpriteBit(1, MOVE_SUBSTITUTE);
    EXPECT_TRUE(Info(1).behindSubstitute);
    Info(1).transformSpecies = 40;
    gBattleCritterForms[1] = 2;
    // TRUE keeps the substitute bit while the species and form go back to 0. FALSE, further down,
    // drops the bit as well.
    ClearTemporarySpeciesSpriteData(1, TRUE);
    EXPECT_EQ(Info(1).transformSpecies, 0);
    EXPECT_EQ(gBattleCritterForms[1], 0);
    EXPECT_TRUE(Info(1).behindSubstitute);
    ClearTemporarySpeciesSpriteData(1, FALSE);
    EXPECT_FALSE(Info(1).behindSubstitute);
    // Battlers past the last change nothing.
    TrySetBehindSubstituteSpriteBit(4, MOVE_SUBSTITUTE);
    ClearTemporarySpeciesSpriteData(4, FALSE);
}

TEST_F(BattleSceneHelpers, FormChangeArgumentSetsTheFormOnly)
{
    // 0x83 is 0x80 plus 3, and form 3 is what gets stored. TRUE means that no animation was
    // started and there is nothing to wait for, so the flag and animArg stay untouched.
    EXPECT_TRUE(TryHandleLaunchBattleTableAnimation(1, 1, 1, 0, 0x83));
    EXPECT_EQ(gBattleCritterForms[1], 3);
    EXPECT_FALSE(gAnimScriptActive);
    EXPECT_FALSE(Box(1).animFromTableActive);
    EXPECT_EQ(gBattleSpritesDataPtr->animationData->animArg, 0);
}

TEST_F(BattleSceneHelpers, GeneralAnimationRunsUntilItsTaskClearsTheFlag)
{
    // FALSE means an animation is now running. The first argument, 2, differs from attacker 0 and
    // target 3 on purpose: the active flag belongs to that first battler, not to either of the
    // others.
    EXPECT_FALSE(TryHandleLaunchBattleTableAnimation(2, 0, 3, 5, 0x1234));
    EXPECT_EQ(gBattleAnimAttacker, 0);
    EXPECT_EQ(gBattleAnimTarget, 3);
    EXPECT_EQ(gBattleSpritesDataPtr->animationData->animArg, 0x1234);
    EXPECT_TRUE(Box(2).animFromTableActive);
    // The script waits two frames before its end: the flag holds through
    // them and clears soon after.
    int frames = 0;
    // The limit of 10 keeps a flag that never clears from hanging the test; frames would then be
    // 10 and the upper check below would fail.
    while (Box(2).animFromTableActive && frames < 10)
    {
        RunTasks();
        frames++;
    }
    EXPECT_GT(frames, 2);
    EXPECT_LT(frames, 10);

    // Ids past the table or entries without a script start nothing.
    gBattleAnims_General[6] = 0;
    EXPECT_TRUE(TryHandleLaunchBattleTableAnimation(2, 0, 3, 6, 0));
    EXPECT_TRUE(TryHandleLaunchBattleTableAnimation(2, 0, 3, ANIM_GENERAL_COUNT, 0));
    EXPECT_FALSE(Box(2).animFromTableActive);
}

TEST_F(BattleSceneHelpers, BehindASubstituteOnlySomeAnimationsRun)
{
    // Id 0 is left out because the form change test uses it. Allowed ids return FALSE, since they
    // start, and blocked ones return TRUE.
    for (u8 id = 1; id < ANIM_GENERAL_COUNT; id++)
    {
        // Both fields are set anew for each id. No tasks run in this loop, so the flag of an id
        // that did launch would otherwise still be set when the next one is checked.
        Info(0).behindSubstitute = TRUE;
        Box(0).animFromTableActive = FALSE;
        bool allowed = id == 2 || (id >= 10 && id <= 13) || id == 17;
        EXPECT_EQ(ShouldAnimBeDoneRegardlessOfSubsitute(id), allowed) << (int)id;
        EXPECT_EQ(TryHandleLaunchBattleTableAnimation(0, 0, 1, id, 0), !allowed) << (int)id;
        EXPECT_EQ((bool)Box(0).animFromTableActive, allowed) << (int)id;
    }
    EXPECT_FALSE(ShouldAnimBeDoneRegardlessOfSubsitute(255));
}

// Id 2 is the same one that launches in the test above. There the battler's sprite is visible;
// here it is hidden, so the launcher starts no script, restores the picture and position directly
// and returns TRUE.
TEST_F(BattleSceneHelpers, TheFadeOfAHiddenDollSwapsThePictureBack)
{
    orvane_test::CritterPicInstaller pics;
    pics.Pic(true, 0, 77);
    memset(gEnemyParty, 0, sizeof(gEnemyParty));
    gBattlerPartyIndexes[1] = 0;
    gBattlerPositions[1] = B_POSITION_OPPONENT_LEFT;
    AllocateCritterSpritesGfx();
    ASSERT_NE(gCritterSpritesGfxPtr, nullptr);
    u8 *picture = gCritterSpritesGfxPtr->sprites[B_POSITION_OPPONENT_LEFT];
    // The buffer is filled with a foreign pattern, and y below gets an arbitrary 5, so the later
    // checks pass only if the helper really rewrites both.
    memset(picture, 0xAA, CRITTER_PIC_FRAME_SIZE);
    Info(1).behindSubstitute = TRUE;
    gSprites[11].invisible = TRUE;
    gSprites[11].y = 5;
    gBattleCritterForms[1] = 0;
    EXPECT_TRUE(TryHandleLaunchBattleTableAnimation(1, 1, 1, 2, 0));
    EXPECT_FALSE(Info(1).behindSubstitute);
    EXPECT_EQ(gSprites[11].y, GetBattlerSpriteDefault_Y(1));
    EXPECT_EQ(orvane_test::PicNumber(picture), 77);   // the creature's own picture again
    EXPECT_FALSE(gAnimScriptActive);
    EXPECT_FALSE(Box(1).animFromTableActive);
    FreeCritterSpritesGfx();
}

TEST_F(BattleSceneHelpers, SpecialAnimationSetsAndClearsItsFlag)
{
    gBattleAnims_Special[4] = PcAddrOf(sGfxSfxEndScript);
    // The flag is still set right after the launch, even with a script that ends at once, because
    // clearing it is left to a task. One RunTasks call is then enough.
    InitAndLaunchSpecialAnimation(3, 3, 1, 4);
    EXPECT_TRUE(Box(3).specialAnimActive);
    EXPECT_EQ(gBattleAnimAttacker, 3);
    EXPECT_EQ(gBattleAnimTarget, 1);
    RunTasks();
    EXPECT_FALSE(Box(3).specialAnimActive);
    gBattleAnims_Special[4] = 0;
    InitAndLaunchSpecialAnimation(3, 3, 1, 4);
    InitAndLaunchSpecialAnimation(3, 3, 1, 200);
    EXPECT_FALSE(Box(3).specialAnimActive);
}

// Each condition starts the status animation of its own id: with only that
// entry present the flag is set, with every other entry present it is not.
TEST_F(BattleSceneHelpers, StatusAnimationByCondition)
{
    // Here anim is the index into gBattleAnims_StatusConditions. Burn together with paralysis
    // gives none, though each alone has an entry, while confusion together with the curse gives
    // the confusion entry 1, so the order in which conditions are tested matters.
    struct Case
    {
        bool isStatus2;
        u32 status;
        int anim;   // -1: none
    } cases[] = {
        {false, STATUS1_FREEZE, 6},
        {false, STATUS1_POISON, 0},
        {false, STATUS1_TOXIC_POISON | 0x300, 0},
        {false, STATUS1_BURN, 2},
        {false, 3, 4},
        {false, STATUS1_PARALYSIS, 5},
        {false, STATUS1_BURN | STATUS1_PARALYSIS, -1},
        {false, 0, -1},
        {true, STATUS2_INFATUATION, 3},
        {true, STATUS2_CONFUSION | STATUS2_CURSED, 1},
        {true, STATUS2_CURSED, 7},
        {true, STATUS2_NIGHTMARE, 8},
        {true, STATUS2_WRAPPED, -1},   // no script of its own: nothing
        {true, STATUS2_FLINCHED, -1},
    };
    // The launcher takes no battler argument and works on gActiveBattler, so this must be set
    // first and must match the Box(2) read below.
    gActiveBattler = 2;
    for (const Case &c : cases)
    {
        for (int only = 0; only < 2; only++)
        {
            // For anim 2, the pass with only at 1 gives a script to entry 2 alone, and the pass
            // with only at 0 gives one to every entry but 2. For anim -1 no index matches, so the
            // passes run with all entries filled and then all empty, and neither may set the flag.
            for (int i = 0; i < 9; i++)
                gBattleAnims_StatusConditions[i] = ((i == c.anim) == (only == 1)) ? ScriptAddr() : 0;
            Box(2).statusAnimActive = FALSE;
            InitAndLaunchChosenStatusAnimation(c.isStatus2, c.status);
            bool expected = only == 1 && c.anim >= 0;
            EXPECT_EQ((bool)Box(2).statusAnimActive, expected) << c.status << " only " << only;
            // Drops the tasks of the animation just launched, so they cannot run on into the next
            // pass or use up its slots.
            ResetTasks();
        }
    }
}

TEST_F(BattleSceneHelpers, EveryMoveHasAnAnimation)
{
    // Samples every seventh id from 0 to 399, 58 in all.
    for (u16 move = 0; move < 400; move += 7)
        EXPECT_FALSE(IsMoveWithoutAnimation(move, 0));
}

TEST_F(BattleSceneHelpers, TheSoundWaitEndsAfterThirtyFrames)
{
    StartSoundDriver();
    gMPlayInfo_SE1.status = 1;   // a track plays
    gMPlayInfo_SE1.ident = ID_NUMBER;
    gMPlayInfo_SE2.ident = ID_NUMBER;
    // Each call counts as one frame in soundTimer. Calls 1 to 29 report TRUE; the 30th gives up,
    // stops both players although only SE1 had a track, and resets the count.
    for (int i = 0; i < 29; i++)
        EXPECT_TRUE(IsBattleSEPlaying(1)) << i;
    EXPECT_FALSE(IsBattleSEPlaying(1));
    EXPECT_TRUE(gMPlayInfo_SE1.status & MPLAY_STATUS_PAUSE);
    EXPECT_TRUE(gMPlayInfo_SE2.status & MPLAY_STATUS_PAUSE);
    EXPECT_EQ(Box(1).soundTimer, 0);
    // Nothing playing: FALSE at once, the count back at 0.
    Box(1).soundTimer = 5;
    // The pause bits left by the timeout make both players count as idle, so the timer value of 5
    // plays no part.
    EXPECT_FALSE(IsBattleSEPlaying(1));
    EXPECT_EQ(Box(1).soundTimer, 0);
}

// Adds two copies of one creature that differ only in HP: mRed has 1 and mGreen its maximum.
// Double battle is the default here, with battlers 0 and 2 as partners.
class LowHpBeep : public BattleSceneHelpers
{
protected:
    void SetUp() override
    {
        // This override replaces the base SetUp, so it is called by hand, and first, because the
        // creatures and the battle type below build on the state it installs.
        BattleSceneHelpers::SetUp();
        ArmSoundEffect(SE_LOW_HEALTH);
        gBattleTypeFlags = BATTLE_TYPE_DOUBLE;
        mRed = battle_world::MakeCritter(battle_world::kSwift, 50);
        mGreen = mRed;
        u16 maxHp = (u16)GetCritterData3(&mRed, CRITTER_FIELD_MAX_HP, nullptr);
        battle_world::SetHp(&mRed, 1);
        battle_world::SetHp(&mGreen, maxHp);
    }
    // The sound must have been played and SE1 must not be paused. The pause bit alone would not
    // do, as it is also clear on a player that never started.
    static bool Beeping()
    {
        return SoundEffectPlayed(SE_LOW_HEALTH) && !(gMPlayInfo_SE1.status & MPLAY_STATUS_PAUSE);
    }
    Critter mRed, mGreen;
};

TEST_F(LowHpBeep, PartnersShareOneBeepInADoubleBattle)
{
    HandleLowHpMusicChange(&mRed, 0);
    EXPECT_TRUE(Info(0).lowHpSong);
    EXPECT_TRUE(Beeping());
    // The partner dropping into the red does not start it again.
    sq4MPlayStop(&gMPlayInfo_SE1);
    // The beep was paused by hand just above. A restart by this call would lift the pause, so
    // continued silence shows that only battler 2's bit was set.
    HandleLowHpMusicChange(&mRed, 2);
    EXPECT_TRUE(Info(2).lowHpSong);
    EXPECT_FALSE(Beeping());
    MPlayContinue(&gMPlayInfo_SE1);
    // One recovers: the other still holds it.
    HandleLowHpMusicChange(&mGreen, 0);
    EXPECT_FALSE(Info(0).lowHpSong);
    EXPECT_TRUE(Beeping());
    // Battler 2 was the last one holding the beep, so this recovery stops it.
    HandleLowHpMusicChange(&mGreen, 2);
    EXPECT_FALSE(Info(2).lowHpSong);
    EXPECT_FALSE(Beeping());
}

TEST_F(LowHpBeep, ASingleBattleStopsOnRecoveryAndTheStopClearsBothBits)
{
    gBattleTypeFlags = 0;
    HandleLowHpMusicChange(&mRed, 0);
    HandleLowHpMusicChange(&mRed, 0);   // already held: nothing changes
    EXPECT_TRUE(Beeping());
    HandleLowHpMusicChange(&mGreen, 0);
    EXPECT_FALSE(Beeping());

    gBattleTypeFlags = BATTLE_TYPE_DOUBLE;
    HandleLowHpMusicChange(&mRed, 0);
    HandleLowHpMusicChange(&mRed, 2);
    // Neither creature has recovered: the stop works without looking at HP and clears the
    // partner's bit along with battler 0's.
    BattleStopLowHpSound();
    EXPECT_FALSE(Info(0).lowHpSong);
    EXPECT_FALSE(Info(2).lowHpSong);
    EXPECT_FALSE(Beeping());
}

TEST_F(LowHpBeep, ThePartyMenuCheckRunsOnlyInBattleForCreaturesWithHp)
{
    gBattleTypeFlags = 0;
    gPlayerParty[0] = mRed;
    gBattlerPartyIndexes[0] = 0;
    gMain.inBattle = 0;
    // Party slot 0 is already in the red, so only the inBattle flag keeps the beep from starting.
    HandleBattleLowHpMusicChange();
    EXPECT_FALSE(Info(0).lowHpSong);
    gMain.inBattle = 1;
    HandleBattleLowHpMusicChange();
    EXPECT_TRUE(Info(0).lowHpSong);
    battle_world::SetHp(&gPlayerParty[0], 0);
    // The bit is still set from the call before. Clearing it by hand lets the next check show that
    // a creature with 0 HP does not set it again.
    Info(0).lowHpSong = FALSE;
    HandleBattleLowHpMusicChange();
    EXPECT_FALSE(Info(0).lowHpSong);
    // TearDown does not restore this global, so the test does.
    gMain.inBattle = 0;
}

// --- Sprite callbacks ---

TEST_F(BattleSceneHelpers, TrainerSlideInStopsAtItsPlaceAndWaitsWhilePaused)
{
    Sprite sprite = {};
    sprite.x2 = -6;
    // data[0] is the step added to x2 per call. From -6, three unpaused calls pass through -4 and
    // -2 to 0; the callback stays after the second and becomes the dummy on the third.
    sprite.data[0] = 2;
    sprite.callback = SpriteCB_TrainerSlideIn;
    // While this is nonzero the callback returns without moving the sprite.
    gIntroSlideFlags = 1;
    SpriteCB_TrainerSlideIn(&sprite);
    EXPECT_EQ(sprite.x2, -6);
    gIntroSlideFlags = 0;
    SpriteCB_TrainerSlideIn(&sprite);
    SpriteCB_TrainerSlideIn(&sprite);
    EXPECT_EQ(sprite.callback, SpriteCB_TrainerSlideIn);
    SpriteCB_TrainerSlideIn(&sprite);
    EXPECT_EQ(sprite.x2, 0);
    EXPECT_EQ(sprite.callback, SpriteCallbackDummy);
}

TEST_F(BattleSceneHelpers, BallReleaseWaitHandsTheBattlerItsIdleMotion)
{
    Sprite &battler = gSprites[12];
    Sprite waiter = {};
    // data[1] holds the id of the sprite being waited on, here battler 2's.
    waiter.data[1] = 12;
    waiter.callback = SpriteCB_WaitForBattlerBallReleaseAnim;
    battler.affineAnimEnded = FALSE;
    SpriteCB_WaitForBattlerBallReleaseAnim(&waiter);
    battler.affineAnimEnded = TRUE;
    battler.invisible = TRUE;
    SpriteCB_WaitForBattlerBallReleaseAnim(&waiter);
    battler.invisible = FALSE;
    battler.animPaused = TRUE;
    // With the affine animation over and the sprite visible, this call only lifts the pause. The
    // hand-over needs a further call once animEnded is set, so the waiter keeps its callback until
    // then.
    SpriteCB_WaitForBattlerBallReleaseAnim(&waiter);
    EXPECT_FALSE(battler.animPaused);
    EXPECT_EQ(waiter.callback, SpriteCB_WaitForBattlerBallReleaseAnim);
    battler.animEnded = TRUE;
    SpriteCB_WaitForBattlerBallReleaseAnim(&waiter);
    EXPECT_EQ(battler.callback, SetIdleSpriteCallback);
    EXPECT_EQ(waiter.callback, SpriteCallbackDummy);
}

}   // namespace

// With every task slot taken no animation starts: the flags stay clear, so
// the controllers never wait on a flag no task would clear.
TEST_F(BattleSceneHelpers, AnimationsWithoutAFreeTaskSlotStartNothing)
{
    gBattleAnims_Special[4] = PcAddrOf(sGfxSfxEndScript);
    // Takes slots until CreateTask reports that none is left.
    while (CreateTask(TaskDummy, 0) != TASK_NONE)
    {
    }
    // The same call returns FALSE when slots are free. TRUE here tells the caller that there is
    // nothing to wait for.
    EXPECT_TRUE(TryHandleLaunchBattleTableAnimation(2, 0, 3, 5, 0x1234));
    EXPECT_FALSE(Box(2).animFromTableActive);
    EXPECT_FALSE(gAnimScriptActive);
    InitAndLaunchSpecialAnimation(3, 3, 1, 4);
    EXPECT_FALSE(Box(3).specialAnimActive);
    EXPECT_FALSE(gAnimScriptActive);
    ResetTasks();
}
