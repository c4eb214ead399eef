// The link partner's controller in a multi battle on the battle scene: the
// back picture from the partner's link record, the send-out's timing against
// the player's own, the sparkle only on a switch-in, the texts and bars it
// leaves to the partner's machine, the slide back, and the outcome as
// received with the values it refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "battle/battle_main.h"
#include "battle_scene/battle_controller_link_partner.h"
#include "battle_scene/battle_controller_player.h"
#include "battle_scene/battle_controllers.h"
#include "battle_scene/battler_pics.h"
#include "battle_scene_world.h"
#include "constants/battle.h"
#include "gfx/palette.h"
#include "link/link.h"
#include "link_controller_world.h"
#include "lz77_support.h"

namespace {

using namespace battle_world;
using link_controller_world::LinkControllerWorld;

constexpr u32 kMulti = BATTLE_TYPE_LINK | BATTLE_TYPE_DOUBLE | BATTLE_TYPE_MULTI;
constexpr u8 kPartner = 2;   // the right flank of this side

class LinkPartner : public LinkControllerWorld
{
protected:
    void Start(u32 type = kMulti) { LinkControllerWorld::Start(type, 4); }
    // Names the base's Send again with the partner's controller as the default. A case may pass
    // SetControllerToPlayer instead, which puts the player's controller on the same battler so
    // that the two can be compared.
    void Send(u8 battler, void (*emit)(void), void (*setUp)(void) = SetControllerToLinkPartner)
    {
        LinkControllerWorld::Send(battler, emit, setUp);
    }
    // Frames until the command completes (the slot holds command 56), or -1.
    int FramesToComplete(u8 battler, int limit = 400)
    {
        // The buffer is looked at before each frame, so a command that ended inside Send gives 1
        // and one that needs k more calls of Frame gives k + 1. Callers comparing with an exact
        // duration have to allow for that offset.
        for (int n = 1; n <= limit; n++)
        {
            if (gBattleBufferA[battler][0] == CONTROLLER_TERMINATOR_NOP)
                return n;
            Frame(battler);
        }
        return -1;
    }
};

// Back picture p's palette: 16 colours of 0x400 + p.
void InstallBackPicPalettes()
{
    for (u8 pic = 0; pic < TRAINER_BACK_PIC_COUNT; pic++)
    {
        // All 16 entries get the same value, so whichever entry a test reads identifies the
        // picture.
        u16 colours[16];
        for (u16 &c : colours)
            c = (u16)(0x400 + pic);
        // The stride of 40 is the size of one compressed palette: 16 colours are 32 bytes, and
        // stored as LZ77 literals they need a 4-byte header and one flag byte for every 8
        // literals, so 4 + 4 + 32. A smaller stride would let one picture's data run into the
        // next.
        u8 *at = gTrainerBackPicPaletteData + pic * 40;
        orvane_test::WriteLz77Literals(colours, sizeof(colours), at, 40);
        gTrainerBackPicPaletteTable[pic] = StoredSpritePalette{PcAddrOf(at), 0, 0};
    }
}

TEST_F(LinkPartner, TheBackPictureComesFromThePartnersRecordWithoutTheTravelPicture)
{
    struct Case
    {
        const char *name;
        u8 battler;
        u16 version;
        u8 gender;
        // With this set no record is written for the battler, so the lookup finds no owner for it.
        bool recordless;
        u8 picture;
    };
    // The expected picture is 2 plus the gender when the low byte of the version is 2 or 3, and
    // otherwise the gender's low bit alone. Version 0x0702 with gender 0 gives 2 + 0 = 2, while
    // version 4 with gender 3 gives 3 & 1 = 1.
    const Case cases[] = {
        {"sister edition 3, female", 0, 3, 1, false, 3},
        {"another edition", kPartner, 5, 0, false, 0},
        {"sister edition by the low byte", kPartner, 0x0702, 0, false, 2},
        {"a gender past 1 reads its low bit", kPartner, 4, 3, false, 1},
        {"nobody's battler reads the empty record", kPartner, 0, 0, true, 0},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        Start();
        InstallBackPicPalettes();
        // Every record first becomes a decoy that would give picture 3 and whose id, 0xFF, belongs
        // to no battler. Reading the wrong record therefore shows up in the four cases that expect
        // another picture.
        for (LinkPlayer &p : gLinkPlayers)
        {
            p.version = 3;
            p.gender = 1;
            p.id = 0xFF;
        }
        // This has to come after the loop, which fills every record with the decoy. An all-zero
        // record has version 0 and gender 0 and so gives picture 0, as the last case expects.
        gLinkPlayers[4] = LinkPlayer{};
        if (!c.recordless)
            gLinkPlayers[3] = LinkPlayer{c.version, 0, 0, {}, 0, 0, 0, c.gender, 0, c.battler, 0};
        Send(c.battler, [] { BtlController_EmitDrawTrainerPic(BUFFER_A); });
        // Sprite palettes start at entry 0x100 of the buffer and take 16 entries each. For battler
        // 2 the entry read is 0x100 + 32 + 1 = 0x121, and picture 2 leaves 0x402 there.
        EXPECT_EQ(gPlttBufferUnfaded[0x100 + 16 * c.battler + 1], 0x400 + c.picture);
    }
}

// The partner's task waits 24 frames where the player's waits 31, and its
// healthbox follows the ball a frame later than the player's does.
TEST_F(LinkPartner, ItsSendOutWaits24FramesAndItsHealthboxAFrameAfterTheBall)
{
    struct Case
    {
        const char *name;
        void (*setUp)(void);
        // Counted in frames after Send, with 0 for a send-out that happened within Send itself.
        int sentOut;
        int boxAfterBall;
    };
    const Case cases[] = {
        {"partner", SetControllerToLinkPartner, 24, 2},
        {"player", SetControllerToPlayer, 31, 1},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        Start();
        // 0xFF marks the slot as not yet written. The test takes the first other value as the
        // moment of the send-out, so a value left over from the previous case would count as one
        // at once.
        gBattleControllerData[kPartner] = 0xFF;
        Send(kPartner, [] { BtlController_EmitIntroTrainerBallThrow(BUFFER_A); }, c.setUp);
        int sent = gBattleControllerData[kPartner] != 0xFF ? 0 : -1, shown = -1, done = -1;
        int ballOn = -1, released = -1;   // the ball's release, from its start to its end
        for (int frame = 1; frame < 400 && done < 0; frame++)
        {
            Frame(kPartner);
            if (sent < 0 && gBattleControllerData[kPartner] != 0xFF)
                sent = frame;
            // The flag is false both before the ball starts and after it has opened. The release
            // is therefore only looked for once the flag has been seen set, or the first frame
            // would pass as the release.
            bool ball = gBattleSpritesDataPtr->healthBoxesData[kPartner].ballAnimActive;
            if (ballOn < 0 && ball)
                ballOn = frame;
            if (ballOn >= 0 && released < 0 && !ball)
                released = frame;
            if (shown < 0 && !BoxSprite(kPartner)->invisible)
                shown = frame;
            if (gBattleBufferA[kPartner][0] == CONTROLLER_TERMINATOR_NOP)
                done = frame;
        }
        EXPECT_EQ(sent, c.sentOut);
        // The next check subtracts this frame number, and the difference would mean nothing if it
        // were still -1.
        ASSERT_GE(released, 0) << "the ball never opened";
        EXPECT_EQ(shown - released, c.boxAfterBall);
        // The command may complete only after the healthbox has come into view, so the engine does
        // not go on while the box is still hidden.
        EXPECT_GT(done, shown);
        EXPECT_FALSE(gBattleSpritesDataPtr->animationData->introAnimActive);
    }
}

// The sparkle is tried (and cleared) on a switch-in but never in the intro.
TEST_F(LinkPartner, AShinyPartnerSparklesOnASwitchInOnly)
{
    struct Case
    {
        const char *name;
        void (*emit)(void);
        bool tried;
    };
    const Case cases[] = {
        {"intro", [] { BtlController_EmitIntroTrainerBallThrow(BUFFER_A); }, false},
        {"switch-in", [] { BtlController_EmitSwitchInAnim(BUFFER_A, 1, FALSE); }, true},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        Start();
        // One value serves as both the personality and the OT id. The ASSERT below confirms that
        // such a pair counts as shiny, so a missing sparkle cannot be put down to an ordinary
        // creature.
        u32 shiny = 0x12345678;
        // Both slots are made shiny because the two cases send different ones: the intro takes the
        // battler's current slot, 0, and the switch-in names slot 1.
        for (u8 slot : {0, 1})
        {
            SetCritterData(&gPlayerParty[slot], CRITTER_FIELD_PERSONALITY, &shiny);
            SetCritterData(&gPlayerParty[slot], CRITTER_FIELD_OT_ID, &shiny);
        }
        ASSERT_TRUE(IsCritterShiny(&gPlayerParty[1]));
        gBattlerPartyIndexes[kPartner] = 0;
        Send(kPartner, c.emit);
        // The flag is cleared again before the command ends, so its value is gathered after Send
        // and after every frame. A single look at the end would read false in both cases.
        bool tried = Info(kPartner).triedShinyCritterAnim;
        int frames = 0;
        for (; frames < 300 && gBattleBufferA[kPartner][0] != CONTROLLER_TERMINATOR_NOP; frames++)
        {
            Frame(kPartner);
            tried = tried || Info(kPartner).triedShinyCritterAnim;
        }
        ASSERT_LT(frames, 300);
        EXPECT_EQ(tried, c.tried);
        EXPECT_FALSE(Info(kPartner).triedShinyCritterAnim) << "nothing left behind";
        EXPECT_FALSE(BoxSprite(kPartner)->invisible);
    }
}

// The partner's selection texts and experience stay on its own machine.
TEST_F(LinkPartner, ItPrintsNoSelectionTextAndFillsNoExperienceBar)
{
    struct Case
    {
        const char *name;
        void (*emit)(void);
        bool printed;
    };
    const Case cases[] = {
        {"a battle text", [] { BtlController_EmitPrintString(BUFFER_A, 12); }, true},
        {"a selection text", [] { BtlController_EmitPrintSelectionString(BUFFER_A, 12); }, false},
        {"experience", [] { BtlController_EmitExpUpdate(BUFFER_A, 0, 500); }, false},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        Start();
        u32 exp = GetCritterData3(&gPlayerParty[0], CRITTER_FIELD_EXPERIENCE, nullptr);
        // A starting value that printing replaces with 0. If it is still 160 after the command,
        // the battle text window was not brought into view.
        gBattle_BG0_Y = 160;
        // The active tasks are counted before and after the command, so tasks that the scene
        // already runs do not disturb the comparison.
        u8 tasks = 0;
        for (const Task &t : gTasks)
            tasks += t.isActive;
        Send(kPartner, c.emit);
        EXPECT_EQ(gBattle_BG0_Y == 0, c.printed);
        if (!c.printed)
        {
            EXPECT_EQ(gBattleBufferA[kPartner][0], CONTROLLER_TERMINATOR_NOP) << "completed in its frame";
        }
        u8 after = 0;
        for (const Task &t : gTasks)
            after += t.isActive;
        EXPECT_EQ(after, tasks) << "no experience task";
        // The command carries 500 points for party slot 0, and this machine's copy of that
        // creature must not receive them.
        EXPECT_EQ(GetCritterData3(&gPlayerParty[0], CRITTER_FIELD_EXPERIENCE, nullptr), exp);
    }
}

TEST_F(LinkPartner, ItsTrainerSlidesBackIn35FramesTo40PixelsLeftKeepingItsAnimation)
{
    struct Case
    {
        const char *name;
        void (*setUp)(void);
        // The length of the slide in frames, used below as the lower bound for the completion.
        s16 steps;
        u8 anim;
    };
    const Case cases[] = {
        {"partner", SetControllerToLinkPartner, 35, 0},
        {"player", SetControllerToPlayer, 50, 1},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        Start();
        u8 id = gBattlerSpriteIds[kPartner];
        ASSERT_LT(id, MAX_SPRITES);
        Send(kPartner, [] { BtlController_EmitTrainerSlideBack(BUFFER_A); }, c.setUp);
        // Read straight after Send, before the slide is over: the player's trainer has already
        // moved to animation 1, while the partner's still has animation 0.
        EXPECT_EQ(gSprites[id].animNum, c.anim);
        int frames = FramesToComplete(kPartner);
        // The window is 35 to 38 for the partner and 50 to 53 for the player. The slack covers
        // FramesToComplete counting from 1 and the completion that follows the slide. The two
        // windows do not overlap, so one controller's timing cannot pass for the other's.
        EXPECT_GE(frames, c.steps);
        EXPECT_LE(frames, c.steps + 3);
    }
}

// --- End of the battle ---

TEST_F(LinkPartner, TheOutcomeIsStoredAsReceivedAndARefusedOneEndsTheLink)
{
    struct Case
    {
        u8 received;
        bool accepted;
    };
    // Outcomes 1 to 3 are taken, and 1 and 2 also with bit 0x80 set. The bit alone is refused
    // because no outcome is left beneath it, and so are 0, 4 and 0xFF.
    const Case cases[] = {{1, true}, {2, true}, {3, true}, {0x81, true}, {0x82, true},
                          {0, false}, {4, false}, {0x80, false}, {0xFF, false}};
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.received);
        Start();
        // 0x55 is not among the received values, so finding it afterwards proves that nothing was
        // stored.
        gBattleOutcome = 0x55;
        // Send takes a plain function pointer, and only a lambda without captures converts to one.
        // The value therefore has to reach it through a static.
        static u8 sOutcome;
        sOutcome = c.received;
        testing::internal::CaptureStderr();
        Send(kPartner, [] { BtlController_EmitEndLinkBattle(BUFFER_A, sOutcome); });
        if (c.accepted)
        {
            // The controller is only compared here and not run, so the battle's end itself does
            // not start inside the test.
            EXPECT_EQ(gBattlerControllerFuncs[kPartner], SetBattleEndCallbacks);
        }
        else
        {
            // One more frame gives a refused command the chance to send a completion after all,
            // which the RingEnd check below would then see.
            Frame(kPartner);
        }
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(gBattleOutcome, c.accepted ? c.received : 0x55);
        EXPECT_EQ(gLinkErrorOccurred, !c.accepted);
        // Lines are counted rather than matched: a refusal writes exactly one and an accepted
        // outcome writes none.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), c.accepted ? 0 : 1) << err;
        if (!c.accepted)
        {
            EXPECT_EQ(RingEnd(), 0) << "no completion";
        }
    }
}

TEST_F(LinkPartner, ASwitchInToASlotPastThePartyEndsTheLink)
{
    Start();
    // The current slot is set to 1 so that the check below can tell it from the requested 6. Party
    // slots run from 0 to 5, which makes 6 the first value out of range.
    gBattlerPartyIndexes[kPartner] = 1;
    testing::internal::CaptureStderr();
    Send(kPartner, [] { BtlController_EmitSwitchInAnim(BUFFER_A, 6, FALSE); });
    Frame(kPartner);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_TRUE(gLinkErrorOccurred);
    EXPECT_EQ(gBattlerPartyIndexes[kPartner], 1);
    // A refused switch-in sends no completion record either; the link error takes its place.
    EXPECT_EQ(RingEnd(), 0);
}

}   // namespace
