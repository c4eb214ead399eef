// The player controller's scene commands on a battle scene with pictures and
// healthboxes: send-out and switch-in, return and faint, move animation
// behind a doll, HP bar, hit blink, the intro throw, the party summary, the
// copy into emulated memory, ball throws and the end of a link battle, and
// the bounds on values a link master sends.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "battle/battle_main.h"
#include "battle_anim/battle_anim.h"
#include "battle_scene/battle_controller_player.h"
#include "battle_scene/battle_controllers.h"
#include "battle_scene_world.h"
#include "constants/battle.h"
#include "gfx/palette.h"
#include "overworld/overworld.h"
#include "field_call_trace.h"
#include "system/main.h"

namespace {

using namespace battle_world;
namespace bsw = battle_scene_world;

class PlayerHandlers : public ::testing::Test
{
protected:
    void SetUp() override { Start(0, 2); }
    void TearDown() override
    {
        // The trace hook is global. It is unset so that calls made after this test are not
        // recorded.
        gFieldCallTrace = nullptr;
        bsw::TearDown();
    }
    void Start(u32 type, u8 battlers)
    {
        bsw::SetUp(type, battlers);
        bsw::MakeHealthboxes();
        gBattleControllerExecFlags = 0;
        memset(gBattleBufferA, 0, sizeof(gBattleBufferA));
        gDoingBattleAnim = FALSE;
        // The record is emptied before the hook is set, so that it holds calls of this scene
        // alone.
        field_call_trace::gCalls.clear();
        gFieldCallTrace = field_call_trace::Record;
        for (u8 b = 0; b < MAX_BATTLERS_COUNT; b++)
            gBattlerControllerFuncs[b] = PlayerBufferRunCommand;
    }
    // Copies the bytes as they are, so the caller must keep them within the battler's buffer slot.
    // The handler's frame is run here, not by the test.
    void Send(u8 battler, std::vector<u8> bytes)
    {
        memcpy(gBattleBufferA[battler], bytes.data(), bytes.size());
        gBattleControllerExecFlags |= 1u << battler;
        Frame(battler);
    }
    // One frame: the battler's controller, then tasks and sprites.
    void Frame(u8 battler)
    {
        gActiveBattler = battler;
        gBattlerControllerFuncs[battler]();
        RunTasks();
        AnimateSprites();
        UpdatePaletteFade();
    }
    bool Pending(u8 battler) const { return (gBattleControllerExecFlags >> battler) & 1; }
    // Frames until the command completes (the first included), or -1.
    int FramesToComplete(u8 battler, int limit = 400)
    {
        for (int n = 1; n <= limit; n++)
        {
            if (!Pending(battler))
                return n;
            Frame(battler);
        }
        return Pending(battler) ? -1 : limit;
    }
    Sprite &Box(u8 battler) { return gSprites[gHealthboxSpriteIds[battler]]; }
    BattleHealthboxInfo &Info(u8 battler) { return gBattleSpritesDataPtr->healthBoxesData[battler]; }
};

TEST_F(PlayerHandlers, SwitchInSendsOutTheSlotTriesTheShinyCheckAndSlidesTheBoxIn)
{
    // Both cursors start away from 0, so that the reset by the switch-in can be seen.
    gActionSelectionCursor[0] = 3;
    gMoveSelectionCursor[0] = 2;
    Send(0, {CONTROLLER_SWITCHINANIM, 1, 0});
    EXPECT_EQ(gBattlerPartyIndexes[0], 1);
    EXPECT_EQ(gActionSelectionCursor[0], 0);
    EXPECT_EQ(gMoveSelectionCursor[0], 0);
    // The creature's grow and picture animations have ended.
    ASSERT_LT(gBattlerSpriteIds[0], MAX_SPRITES);
    // The send-out waits for these two flags. Setting them by hand lets it go on without playing
    // the animations.
    gSprites[gBattlerSpriteIds[0]].affineAnimEnded = TRUE;
    gSprites[gBattlerSpriteIds[0]].animEnded = TRUE;
    EXPECT_GT(FramesToComplete(0), 0);
    EXPECT_FALSE(Box(0).invisible);
    // Both marks must be clear again at the end, or the next switch-in would take its shiny check
    // as already done.
    EXPECT_FALSE(Info(0).triedShinyCritterAnim || Info(0).finishedShinyCritterAnim);
    ASSERT_LT(gBattlerSpriteIds[0], MAX_SPRITES);
    // The picture's data 2 holds the species, here that of party slot 1.
    EXPECT_EQ(gSprites[gBattlerSpriteIds[0]].data[2], kSlow);
}

TEST_F(PlayerHandlers, SwitchInOfASlotPastTheParty)
{
    Send(0, {CONTROLLER_SWITCHINANIM, 6, 0});
    EXPECT_FALSE(Pending(0));
    EXPECT_EQ(gBattlerPartyIndexes[0], 0) << "nothing was done";
    EXPECT_TRUE(Box(0).invisible);
}

TEST_F(PlayerHandlers, ReturnAtOnceRemovesCreatureAndBoxInTheSameFrame)
{
    // The box starts hidden, so it is shown first; otherwise the check at the end would pass with
    // nothing done.
    SetHealthboxSpriteVisible(gHealthboxSpriteIds[0]);
    u8 sprite = gBattlerSpriteIds[0];
    // Byte 1 picks the way out: 1 removes the creature at once, 0 plays the return animation
    // first.
    Send(0, {CONTROLLER_RETURNCRITTERTOBALL, 1});
    EXPECT_FALSE(Pending(0));
    EXPECT_FALSE(gSprites[sprite].inUse);
    EXPECT_TRUE(Box(0).invisible);
}

TEST_F(PlayerHandlers, AnimatedReturnRunsItsStatesAndEndsTheSame)
{
    SetHealthboxSpriteVisible(gHealthboxSpriteIds[0]);
    u8 sprite = gBattlerSpriteIds[0];
    Send(0, {CONTROLLER_RETURNCRITTERTOBALL, 0});
    EXPECT_TRUE(Pending(0));
    EXPECT_GT(FramesToComplete(0), 1);
    EXPECT_FALSE(gSprites[sprite].inUse);
    EXPECT_TRUE(Box(0).invisible);
    // The step counter shared by the animated commands must be back at 0, since the next command
    // starts from it.
    EXPECT_EQ(Info(0).animationState, 0);
}

TEST_F(PlayerHandlers, FaintCompletesOnlyOnceTheCreatureSlidBelowTheScreen)
{
    Sprite &sprite = gSprites[gBattlerSpriteIds[0]];
    sprite.y = 60;
    Send(0, {CONTROLLER_FAINTANIMATION});
    Frame(0);
    int frames = 0;
    while (Pending(0) && frames < 100)
    {
        // While the command is pending, the sprite may be at most one step of 5 pixels past the
        // screen's 160 lines.
        EXPECT_LE(sprite.y + sprite.y2, 160 + 5);
        Frame(0);
        frames++;
    }
    EXPECT_FALSE(Pending(0));
    // 5 pixels a frame from 60: past 160 after 21 frames.
    EXPECT_GE(frames, 19);
    EXPECT_FALSE(sprite.inUse);
}

TEST_F(PlayerHandlers, WaitsOnASpriteThatDoesNotExistCompleteAtOnce)
{
    // MAX_SPRITES as the battler's sprite id means that there is no picture. A wait for its
    // callback or position would never end.
    gBattlerSpriteIds[0] = MAX_SPRITES;
    Send(0, {CONTROLLER_FAINTANIMATION});
    EXPECT_LE(FramesToComplete(0, 5), 3);
    gBattleControllerExecFlags = 0;
    Send(0, {CONTROLLER_HITANIMATION});
    EXPECT_FALSE(Pending(0));
    Send(0, {CONTROLLER_TRAINERSLIDEBACK});
    EXPECT_LE(FramesToComplete(0, 3), 2);
}

// flag_x8 is set while the doll is out of the way. For hit values 0 and 1 it is cleared when the
// animation ends; for 2 and 3 it stays set, so the doll is still away for the hit that follows.
TEST_F(PlayerHandlers, MoveAnimationBehindADollKeepsTheDollMarkForLaterHits)
{
    struct Case
    {
        u8 hit;
        bool dollTakenAfter;
    } cases[] = {{0, false}, {1, false}, {2, true}, {3, true}};
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.hit);
        BattleSpriteInfo &info = gBattleSpritesDataPtr->battlerData[0];
        info.behindSubstitute = 1;
        info.flag_x8 = 0;
        // The command has 16 bytes of its own, followed by a DisableStruct that is all zeros here.
        std::vector<u8> cmd(16 + sizeof(DisableStruct), 0);
        cmd[0] = CONTROLLER_MOVEANIMATION;
        cmd[1] = 1;   // move 1
        cmd[11] = c.hit;
        cmd[16] = 0x78;   // transformed personality, low byte
        Send(0, cmd);
        Frame(0);
        EXPECT_TRUE(info.flag_x8) << "the doll gives way before the animation";
        EXPECT_GT(FramesToComplete(0), 0);
        EXPECT_EQ((bool)info.flag_x8, c.dollTakenAfter);
        EXPECT_EQ(gTransformedPersonalities[0], 0x78u);
        EXPECT_EQ(Info(0).animationState, 0);
    }
}

TEST_F(PlayerHandlers, HpBarWithTheEmptyMarkDropsToZero)
{
    SetHealthboxSpriteVisible(gHealthboxSpriteIds[0]);
    // The change is sent low byte first, so these bytes make 0x7FFF. With that value the bar's old
    // value is 0 instead of the creature's HP.
    Send(0, {CONTROLLER_HEALTHBARUPDATE, 0, 0xFF, 0x7F});
    BattleBarInfo &bar = gBattleSpritesDataPtr->battleBars[0];
    EXPECT_EQ(bar.oldValue, 0);
    EXPECT_EQ(bar.receivedValue, 0x7FFF);
    EXPECT_GT(FramesToComplete(0), 0);
}

TEST_F(PlayerHandlers, HpBarFollowsAChangeFromTheCreaturesHp)
{
    s32 hp = (s32)GetCritterData3(&gPlayerParty[0], CRITTER_FIELD_HP, nullptr);
    s32 maxHp = (s32)GetCritterData3(&gPlayerParty[0], CRITTER_FIELD_MAX_HP, nullptr);
    // 0xFFFE read as a signed 16-bit number is -2. The sign has to survive the joining of the two
    // bytes.
    Send(0, {CONTROLLER_HEALTHBARUPDATE, 0, 0xFE, 0xFF});   // -2
    BattleBarInfo &bar = gBattleSpritesDataPtr->battleBars[0];
    EXPECT_EQ(bar.maxValue, maxHp);
    EXPECT_EQ(bar.oldValue, hp);
    EXPECT_EQ(bar.receivedValue, -2);
    EXPECT_GT(FramesToComplete(0), 1);
}

TEST_F(PlayerHandlers, HitBlinksFourTimesOver32Frames)
{
    Sprite &sprite = gSprites[gBattlerSpriteIds[0]];
    sprite.invisible = FALSE;
    Send(0, {CONTROLLER_HITANIMATION});
    EXPECT_TRUE(gDoingBattleAnim);
    int toggles = 0;
    bool last = sprite.invisible;
    int frames = 1;
    // A change made in the handler's own frame is not seen here, because the starting state is
    // read after Send. That is why 7 changes are enough for four blinks.
    while (Pending(0) && frames < 50)
    {
        Frame(0);
        frames++;
        if ((bool)sprite.invisible != last)
            toggles++;
        last = sprite.invisible;
    }
    // The handler's frame, 32 blink frames and the one that ends it.
    EXPECT_EQ(frames, 34);
    EXPECT_FALSE(sprite.invisible);
    EXPECT_FALSE(gDoingBattleAnim);
    EXPECT_GE(toggles, 7);

    sprite.invisible = TRUE;
    Send(0, {CONTROLLER_HITANIMATION});
    EXPECT_FALSE(Pending(0)) << "an invisible battler completes at once";
}

TEST_F(PlayerHandlers, PartySummaryStays94FramesOrCompletesAtOnce)
{
    // Four bytes of header and then one HP and status record for each of the six party slots.
    std::vector<u8> cmd(4 + 6 * sizeof(HpAndStatus), 0);
    cmd[0] = CONTROLLER_DRAWPARTYSTATUSSUMMARY;
    Send(0, cmd);
    // The handler's frame and 94 frames of the summary.
    EXPECT_EQ(FramesToComplete(0), 95);
    EXPECT_TRUE(Info(0).partyStatusSummaryShown);
    EXPECT_EQ(Info(0).partyStatusDelayTimer, 0);

    // Byte 2 set drops the 94-frame stay, and the command ends one frame after its handler.
    cmd[2] = 1;
    Send(0, cmd);
    EXPECT_EQ(FramesToComplete(0), 2) << "done on the frame after the handler";

    // Byte 1 set as well, byte 2 still being 1: the handler completes in its own frame.
    cmd[1] = 1;
    Send(0, cmd);
    EXPECT_FALSE(Pending(0)) << "switching on the player's side shows nothing";
}

// Outcomes 0-6 are valid. The number comes from the sender, so 7 and 255 are read as 0 rather than
// used. The success command has a fixed outcome of 4, whatever byte follows it.
TEST_F(PlayerHandlers, BallThrowOutcomesPastTheLastReadAsZero)
{
    struct Case
    {
        u8 id;
        u8 outcome;
        u8 expected;
    } cases[] = {{CONTROLLER_BALLTHROWANIM, 2, 2},
                 {CONTROLLER_BALLTHROWANIM, 6, 6},
                 {CONTROLLER_BALLTHROWANIM, 7, 0},
                 {CONTROLLER_BALLTHROWANIM, 0xFF, 0},
                 {CONTROLLER_SUCCESSBALLTHROWANIM, 1, 4}};
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.outcome);
        Send(0, {c.id, c.outcome});
        EXPECT_EQ(gBattleSpritesDataPtr->animationData->ballThrowCaseId, c.expected);
        EXPECT_GT(FramesToComplete(0, 5), 0);
    }
}

// The command holds its id, four bytes of address and two of size, so 7 + 505 = 512 bytes fill the
// slot exactly and 506 is one too many. The target must also lie within one area: 0x06017FF0 + 32
// passes the end of video memory at 0x06018000.
TEST_F(PlayerHandlers, CopyIntoEmulatedMemoryStaysInsideTheSlotAndOneArea)
{
    struct Case
    {
        u32 dest;
        u16 size;
        bool copied;
    } cases[] = {
        {0x06000100, 64, true},
        {0x050003F0, 32, false},    // past the palette's end
        {0x05000000, 505, true},
        {0x06000000, 505, true},
        {0x06000000, 506, false},   // beyond the command slot
        {0x06017FF0, 32, false},    // runs out of video memory
        {0x07000000, 32, true},
        {0x02000000, 32, false},    // work memory is no target
        {0x08000000, 32, false},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.dest);
        // Memory is cleared for each case, so a zero at the target means that nothing was copied
        // there.
        orvane_test::ResetEmulatedMemory(orvane_test::kVideoBlocks);
        std::vector<u8> cmd(7 + c.size);
        cmd[0] = CONTROLLER_DMA3TRANSFER;
        for (int i = 0; i < 4; i++)
            cmd[1 + i] = (u8)(c.dest >> (8 * i));
        cmd[5] = (u8)c.size;
        cmd[6] = (u8)(c.size >> 8);
        // The pattern starts at 1, so its first byte differs from cleared memory.
        for (u32 i = 0; i < c.size; i++)
            cmd[7 + i] = (u8)(i + 1);
        // The bytes are cut to the slot so that Send does not write past it. The size field still
        // says 506, and that is what must be refused.
        if (cmd.size() > BATTLE_BUFFER_SLOT_SIZE)
            cmd.resize(BATTLE_BUFFER_SLOT_SIZE);
        Send(0, cmd);
        EXPECT_FALSE(Pending(0));
        u8 *target = (u8 *)PcPtrAt(c.dest);
        if (c.copied)
        {
            ASSERT_NE(target, nullptr);
            EXPECT_EQ(target[0], 1);
            EXPECT_EQ(target[c.size - 2], (u8)(c.size - 1));
        }
        else if (target != nullptr && (c.dest >> 24) >= 5 && (c.dest >> 24) <= 7)
        {
            EXPECT_EQ(target[0], 0) << "nothing copied";
        }
    }
}

TEST_F(PlayerHandlers, EndOfBattleOutsideALinkHandsBackToTheSavedCallback)
{
    // A lambda without captures converts to a plain function pointer, which gives the test an
    // address of its own to compare.
    static void (*saved)(void) = [] {};
    gMain.savedCallback = saved;
    gMain.inBattle = TRUE;
    gPreBattleCallback1 = nullptr;
    Send(0, {CONTROLLER_ENDLINKBATTLE, B_OUTCOME_WON});
    EXPECT_EQ(gBattleOutcome, B_OUTCOME_WON);
    EXPECT_FALSE(Pending(0));
    // The command itself completes in its first frame. The hand-over to the saved callback is
    // given up to 60 more, with the palette fade running in each.
    for (int n = 0; n < 60 && gMain.callback2 != saved; n++)
        Frame(0);
    EXPECT_EQ(gMain.callback2, saved);
    EXPECT_FALSE(gMain.inBattle);
}

TEST_F(PlayerHandlers, IntroThrowSendsOutOneCreatureInASingleBattle)
{
    Send(0, {CONTROLLER_INTROTRAINERBALLTHROW});
    // The controller is idle during the throw, so the pending bit and introAnimActive are what
    // show that the intro is still running.
    EXPECT_EQ(gBattlerControllerFuncs[0], BattleControllerDummy);
    EXPECT_TRUE(gBattleSpritesDataPtr->animationData->introAnimActive);
    int frames = FramesToComplete(0);
    EXPECT_GT(frames, 31);
    EXPECT_FALSE(gBattleSpritesDataPtr->animationData->introAnimActive);
    EXPECT_FALSE(Box(0).invisible);
    EXPECT_EQ(Info(0).introEndDelay, 0);
}

// In a plain double battle one player sends out both creatures. With the multi flag battler 2
// belongs to another player, so its box must stay hidden.
TEST_F(PlayerHandlers, IntroThrowOfADoubleBattleSendsOutBothAndMultiOnlyItsOwn)
{
    struct Case
    {
        u32 type;
        bool partnerShown;
    } cases[] = {{BATTLE_TYPE_DOUBLE, true}, {BATTLE_TYPE_DOUBLE | BATTLE_TYPE_MULTI, false}};
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.type);
        bsw::TearDown();
        Start(c.type, 4);
        Send(0, {CONTROLLER_INTROTRAINERBALLTHROW});
        EXPECT_GT(FramesToComplete(0), 31);
        EXPECT_FALSE(Box(0).invisible);
        EXPECT_EQ(!Box(2).invisible, c.partnerShown);
    }
}

}   // namespace

namespace {

// Adds nothing to its base; it gives the test a suite name of its own.
class LinkStandby : public PlayerHandlers
{
};

// Kinds 0 and 2 print the message, but only in a link battle. Kinds 0 and 1 end the bounces, for
// kind 0 with or without a link. Kind 3 does neither, yet the command must still complete.
TEST_F(LinkStandby, EachCasePrintsOrEndsTheBouncesAndCompletes)
{
    struct Case
    {
        u8 kind;
        bool link;
        bool printed;
        bool bounceEnded;
    } cases[] = {
        {0, true, true, true},   {1, true, false, true},  {2, true, true, false},  {3, true, false, false},
        {0, false, false, true}, {2, false, false, false},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.kind * 10 + c.link);
        gBattleTypeFlags = c.link ? BATTLE_TYPE_LINK : 0;
        // Both bounces are started first, so that there is something for the command to end or to
        // leave running.
        DoBounceEffect(0, BOUNCE_HEALTHBOX, 7, 1);
        DoBounceEffect(0, BOUNCE_CRITTER, 7, 1);
        // Printing brings the text layer back to 0, so a scroll still at 160 means that nothing
        // was printed.
        gBattle_BG0_Y = 160;
        Send(0, {CONTROLLER_LINKSTANDBYMSG, c.kind});
        EXPECT_EQ(gBattle_BG0_Y == 0, c.printed);
        EXPECT_EQ(!Info(0).healthboxIsBouncing, c.bounceEnded);
        EXPECT_EQ(!Info(0).battlerIsBouncing, c.bounceEnded);
        EXPECT_EQ(gBattlerControllerFuncs[0], PlayerBufferRunCommand) << "completed";
        // Some kinds leave the bounces running. They are ended here so that the next case starts
        // from rest.
        EndBounceEffect(0, BOUNCE_HEALTHBOX);
        EndBounceEffect(0, BOUNCE_CRITTER);
        gBattleControllerExecFlags = 0;
    }
    gBattleTypeFlags = 0;
}

}   // namespace

namespace {

// With every sprite slot taken no picture can be made: both slides wait on
// sprite 64 and complete on the next frame.
TEST_F(PlayerHandlers, TrainerPicturesThatCannotBeMadeCompleteAtOnce)
{
    // CreateSprite returns MAX_SPRITES once no slot is free, which ends the loop.
    while (CreateSprite(&gDummySpriteTemplate, 0, 0, 0) != MAX_SPRITES)
        ;
    for (u8 id : {CONTROLLER_DRAWTRAINERPIC, CONTROLLER_TRAINERSLIDE})
    {
        SCOPED_TRACE(id);
        Send(0, {id});
        EXPECT_EQ(gBattlerSpriteIds[0], MAX_SPRITES);
        // Frame 1 is the handler's own, and the wait finds no sprite on frame 2. The second
        // command therefore starts with nothing pending.
        EXPECT_EQ(FramesToComplete(0, 5), 2);
    }
}

}   // namespace
