// The link opponent's controller on the battle scene with the link exchange's
// send ring: the choices and replies it leaves to the owning machine, its
// completion in link form, the data request on this machine's copy, the
// trainer picture from the link records, the multi battle's intro timing,
// the outcome seen from this side and the commands it refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "battle/battle_main.h"
#include "battle_scene/battle_controller_link_opponent.h"
#include "battle_scene/battle_controller_player.h"
#include "battle_scene/battle_controllers.h"
#include "battle_scene_world.h"
#include "link_controller_world.h"
#include "constants/battle.h"
#include "critter/critter_gfx.h"
#include "link/link.h"
#include "link/wireless.h"
#include "system/sound_driver.h"
#include "vnt/hardware.h"
#include "vnt/io_reg.h"

namespace {

using namespace battle_world;
namespace bsw = battle_scene_world;
using link_controller_world::kLocalSlot;
using link_controller_world::LinkControllerWorld;

// Binds the shared link world's three-argument helper to this controller, so each test names just
// a battler and an emitter.
class LinkOpponent : public LinkControllerWorld
{
protected:
    // The emitter is a plain function pointer, so the lambdas passed here cannot capture; data
    // they need has to have static storage. The call also runs the command, since tests look at
    // its results straight afterwards.
    void Send(u8 battler, void (*emit)(void)) { LinkControllerWorld::Send(battler, emit, SetControllerToLinkOpponent); }
};

// --- Completion ---

TEST_F(LinkOpponent, ChoicesCompleteInTheirFrameWithTheLinkCompletionAndNoReply)
{
    struct Case
    {
        const char *name;
        void (*emit)(void);
    };
    // Static because the captureless lambdas in the table below refer to both objects.
    static ChooseMoveStruct sMoves;
    static const u8 sOrder[3] = {};
    const Case cases[] = {
        {"choose action", [] { BtlController_EmitChooseAction(BUFFER_A, 0, 0); }},
        {"choose move", [] { BtlController_EmitChooseMove(BUFFER_A, FALSE, FALSE, &sMoves); }},
        {"open the bag", [] { BtlController_EmitChooseItem(BUFFER_A, sOrder); }},
        {"choose a creature", [] { BtlController_EmitChooseCritter(BUFFER_A, 0, 6, 0, sOrder); }},
        {"raw data", [] { BtlController_EmitGetRawCritterData(BUFFER_A, 0, 4); }},
        {"reply kind", [] { BtlController_EmitTwoReturnValues(BUFFER_A, 1, 2); }},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        // A fresh start for each case keeps the earlier records out of the ring, which the exact
        // count of one further down depends on.
        Start(BATTLE_TYPE_LINK);
        Send(1, c.emit);
        // In link form, completing replaces the command byte with the no-operation command and
        // leaves the exec bit set. A test that waits for the bit to clear without running the
        // exchange would wait forever.
        EXPECT_EQ(gBattleBufferA[1][0], CONTROLLER_TERMINATOR_NOP);
        EXPECT_TRUE(Pending(1)) << "the bit is left to the exchange";
        EXPECT_EQ(gBattlerControllerFuncs[1], LinkOpponentBufferRunCommand);
        EXPECT_TRUE(BufferBUntouched(1));
        std::vector<SentRecord> sent = Sent();
        ASSERT_EQ(sent.size(), 1u) << "only the completion";
        EXPECT_EQ(sent[0].kind, LINK_RECORD_DONE);
        EXPECT_EQ(sent[0].battler, 1);
        ASSERT_EQ(sent[0].payload.size(), 8u) << "4 bytes padded to a multiple of 4 plus 4";
        // The first payload byte tells which player finished, so the receiver knows whose busy bit
        // to clear.
        EXPECT_EQ(sent[0].payload[0], kLocalSlot);
        // Until the exchange clears the bit the slot's command 56 does nothing.
        Frame(1);
        EXPECT_EQ(Sent().size(), 1u);
    }
}

// Through the exchange of a machine that is not the master: the master's
// command arrives, the battler runs it in the frame it is copied, and it
// stays busy until both players' completions have come back.
TEST_F(LinkOpponent, ABattlerStaysBusyUntilEveryPlayersCompletionArrived)
{
    Start(BATTLE_TYPE_LINK | BATTLE_TYPE_LINK_IN_BATTLE);
    gReceivedRemoteLinkPlayers = TRUE;
    gLinkStatus = 2u << LINK_STAT_PLAYER_COUNT_SHIFT;
    gLinkPlayers[0].linkType = 0x2211;
    gActiveBattler = 1;
    SetControllerToLinkOpponent();
    // Receiving takes two steps: the delivered block is picked up first, then the copy task
    // applies it. The task function is called directly with its own id, so no other task runs in
    // between.
    auto arrive = [] {
        TryReceiveLinkBattleData();
        Task_HandleCopyReceivedLinkBuffersData(sLinkReceiveTaskId);
    };
    Deliver(LINK_MASTER_ID, LINK_RECORD_COMMAND, 1, {CONTROLLER_CHOOSEMOVE, 0, 0, 0});
    arrive();
    // The busy bit is battler + 4 * player. For battler 1 that gives bit 1 for player 0 and bit 5
    // for player 1, so the flags start at 0x22, drop to 0x02 when the local completion arrives and
    // reach 0 with the master's.
    ASSERT_EQ(gBattleControllerExecFlags, (1u << 1) | (1u << 5)) << "busy for both players";
    Frame(1);
    std::vector<SentRecord> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].kind, LINK_RECORD_DONE);
    EXPECT_TRUE(BufferBUntouched(1));
    // The block reaches every player, this one too.
    Deliver(kLocalSlot, LINK_RECORD_DONE, 1, {kLocalSlot, 0, 0, 0});
    arrive();
    EXPECT_EQ(gBattleControllerExecFlags, 1u << 1) << "the master's completion is still awaited";
    Frame(1);
    EXPECT_EQ(Sent().size(), 1u) << "command 56 in the slot sends nothing";
    Deliver(LINK_MASTER_ID, LINK_RECORD_DONE, 1, {LINK_MASTER_ID, 0, 0, 0});
    arrive();
    EXPECT_EQ(gBattleControllerExecFlags, 0u);
    EXPECT_EQ(gBattlerControllerFuncs[1], LinkOpponentBufferRunCommand);
}

TEST_F(LinkOpponent, OutsideALinkBattleTheCompletionClearsTheBit)
{
    Start(0);
    // The same command as in the link case, but without the link flag the exec bit is cleared
    // directly and the ring end stays at 0, so nothing was queued.
    Send(1, [] { BtlController_EmitChooseAction(BUFFER_A, 0, 0); });
    EXPECT_FALSE(Pending(1));
    EXPECT_EQ(RingEnd(), 0);
}

TEST_F(LinkOpponent, TheDataRequestAnswersFromThisMachinesCopyAndWritesOnlyIt)
{
    Start(BATTLE_TYPE_LINK);
    gBattlerPartyIndexes[1] = 1;
    // A decoy in the same slot of the other party: if the controller read the player's party, the
    // reply would hold kSwift instead of kDiver.
    gPlayerParty[1] = MakeCritter(kSwift, 10);
    // Request 1: the species.
    Send(1, [] { BtlController_EmitGetCritterData(BUFFER_A, 1, 0); });
    std::vector<SentRecord> sent = Sent();
    // The reply has to come before the completion. Its species is a little-endian 16-bit value at
    // payload bytes 4 and 5, behind a four-byte header, hence the minimum of six bytes.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].kind, LINK_RECORD_REPLY);
    ASSERT_GE(sent[0].payload.size(), 6u);
    EXPECT_EQ(sent[0].payload[0], CONTROLLER_DATATRANSFER);
    EXPECT_EQ(sent[0].payload[4] | sent[0].payload[5] << 8, kDiver) << "the enemy party's copy of slot 1";
    EXPECT_EQ(sent[1].kind, LINK_RECORD_DONE);

    // The link completion left the bit set, so it is cleared by hand before the second command.
    gBattleControllerExecFlags = 0;
    static const u16 sSpecies = kFlier;
    Send(1, [] { BtlController_EmitSetCritterData(BUFFER_A, 1, 0, sizeof(sSpecies), &sSpecies); });
    EXPECT_EQ(GetCritterData3(&gEnemyParty[1], CRITTER_FIELD_SPECIES, nullptr), kFlier);
    EXPECT_EQ(GetCritterData3(&gPlayerParty[1], CRITTER_FIELD_SPECIES, nullptr), kSwift);
    EXPECT_TRUE(BufferBUntouched(1));
}

// --- Trainer picture ---

TEST_F(LinkOpponent, TheTrainerPictureComesFromTheOtherPlayersLinkRecord)
{
    struct Case
    {
        const char *name;
        u32 type;
        u8 battler;
        u16 opponent;
        u16 version;   // of the record that should be read
        u8 gender;
        bool recordless;   // in a multi battle: no link player commands the battler
        u16 picture;
        s16 x;
    };
    constexpr u16 kSisterMale = 10, kSisterFemale = 11, kOwnMale = 12, kOwnFemale = 13, kOther = 20;
    const u32 multi = BATTLE_TYPE_LINK | BATTLE_TYPE_DOUBLE | BATTLE_TYPE_MULTI;
    // Only the low byte of the version counts: 0x0301 reads as 1, and 1 and 2 select the sister
    // pictures, while 0, 4 and 5 select this edition's. Gender 3 becomes 3 & 1 = 1, female. The x
    // position is 176 for a lone opponent, and 200 for the left or 152 for the right one in a
    // multi battle.
    const Case cases[] = {
        {"sister edition, female", BATTLE_TYPE_LINK, 1, 0, 2, 1, false, kSisterFemale, 176},
        {"sister edition 1, male", BATTLE_TYPE_LINK, 1, 0, 0x0301, 0, false, kSisterMale, 176},
        {"this edition, male", BATTLE_TYPE_LINK, 1, 0, 4, 0, false, kOwnMale, 176},
        {"a gender past 1 reads its low bit", BATTLE_TYPE_LINK, 1, 0, 4, 3, false, kOwnFemale, 176},
        {"union room", BATTLE_TYPE_LINK, 1, 0x0C00, 2, 1, false, kOther, 176},
        {"multi, left", multi, 1, 0, 2, 0, false, kSisterMale, 200},
        {"multi, right; union room counts only outside", multi, 3, 0x0C00, 5, 1, false, kOwnFemale, 152},
        {"multi, nobody's battler reads the empty record", multi, 3, 0, 0, 0, true, kOwnMale, 152},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        Start(c.type, 4);
        // All classes first map to kOther, so a lookup through an unexpected class shows up as
        // picture 20 instead of passing by chance.
        for (u8 &pic : gFacilityClassToPicIndex)
            pic = kOther;
        gFacilityClassToPicIndex[58] = kSisterMale;
        gFacilityClassToPicIndex[61] = kSisterFemale;
        gFacilityClassToPicIndex[134] = kOwnMale;
        gFacilityClassToPicIndex[135] = kOwnFemale;
        gTrainerBattleOpponent_A = c.opponent;
        // Every record but the one read says "sister edition, female".
        for (LinkPlayer &p : gLinkPlayers)
        {
            p.version = 2;
            p.gender = 1;
            // An id of 0xFF matches no battler, so a multi battle's search by id cannot stop at
            // one of the decoys.
            p.id = 0xFF;
        }
        // Must follow the loop, which fills this record too. Left zeroed, it gives version 0 and
        // gender 0, the male picture of this edition that the recordless case expects.
        gLinkPlayers[4] = LinkPlayer{};
        // With two players the other one's record is the local slot with its low bit flipped. In a
        // multi battle record 2 is used, which differs from the battler numbers 1 and 3, so
        // indexing by battler instead of matching the id would fail.
        u8 read = c.type & BATTLE_TYPE_MULTI ? 2 : kLocalSlot ^ 1;
        if (!c.recordless)
        {
            gLinkPlayers[read].version = c.version;
            gLinkPlayers[read].gender = c.gender;
            gLinkPlayers[read].id = c.battler;
        }
        Send(c.battler, [] { BtlController_EmitDrawTrainerPic(BUFFER_A); });
        u8 id = gBattlerSpriteIds[c.battler];
        ASSERT_LT(id, MAX_SPRITES);
        EXPECT_EQ(gSprites[id].oam.affineParam, c.picture);
        EXPECT_EQ(gSprites[id].x, c.x);
        EXPECT_EQ(gSprites[id].x2, -240 + 2) << "from the left, 2 pixels in its first frame";
        EXPECT_EQ(gSprites[id].callback, SpriteCB_TrainerSlideIn);
    }
}

// --- Intro ---

// Runs command 47 for the battlers together, a frame each in battler order,
// and reports the frame each one's healthbox became visible and completed.
struct IntroRun
{
    // -1 means not seen yet, which keeps frame 0 usable as a real result. The loop writes an entry
    // only while it is negative, so the first occurrence stays.
    int shown[MAX_BATTLERS_COUNT] = {-1, -1, -1, -1};
    int done[MAX_BATTLERS_COUNT] = {-1, -1, -1, -1};
};

TEST_F(LinkOpponent, InAMultiBattleTheRightOpponentShowsItsBoxAFrameLaterAndOnlyTheLeftResumesTheMusic)
{
    struct Case
    {
        const char *name;
        std::vector<u8> battlers;
        bool resumed;
    };
    const Case cases[] = {
        {"both", {1, 3}, true},
        {"the right one alone", {3}, false},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        Start(BATTLE_TYPE_LINK | BATTLE_TYPE_DOUBLE | BATTLE_TYPE_MULTI, 4);
        // The music player is global, so its state is copied here and put back at the end of the
        // case.
        MusicPlayerInfo saved = gMPlayInfo_BGM;
        gMPlayInfo_BGM.ident = ID_NUMBER;
        // Starting from a paused player makes a cleared pause bit at the end proof that a
        // controller resumed the music.
        gMPlayInfo_BGM.status |= MPLAY_STATUS_PAUSE;
        // With the link flag off, the emitter writes the command straight into buffer A instead of
        // queueing it for the exchange. The flag must be back before the controllers run, because
        // the loop recognises completion by the command byte that the link form leaves.
        gBattleTypeFlags &= ~BATTLE_TYPE_LINK;
        for (u8 b : c.battlers)
        {
            gActiveBattler = b;
            BtlController_EmitIntroTrainerBallThrow(BUFFER_A);
            gBattleControllerExecFlags |= 1u << b;
            SetControllerToLinkOpponent();
        }
        gBattleTypeFlags |= BATTLE_TYPE_LINK;
        IntroRun run;
        // A fixed number of frames, since the exec bits stay set in link form and cannot end the
        // loop. Running on after completion is harmless: the slot then holds the command that does
        // nothing.
        for (int frame = 0; frame < 600; frame++)
        {
            for (u8 b : c.battlers)
            {
                gActiveBattler = b;
                gBattlerControllerFuncs[b]();
                if (run.shown[b] < 0 && !BoxSprite(b)->invisible)
                    run.shown[b] = frame;
                if (run.done[b] < 0 && gBattleBufferA[b][0] == CONTROLLER_TERMINATOR_NOP)
                    run.done[b] = frame;
            }
            RunTasks();
            AnimateSprites();
        }
        for (u8 b : c.battlers)
        {
            EXPECT_GE(run.shown[b], 0) << (int)b;
            EXPECT_GT(run.done[b], run.shown[b]) << (int)b;
        }
        if (c.battlers.size() == 2)
        {
            EXPECT_EQ(run.shown[3], run.shown[1] + 1) << "one frame behind the left one";
        }
        // The right one leaves the sparkle flags to the left one: alone, its
        // flag stays set; with the left one there, the left clears its own.
        if (c.battlers.size() == 1)
        {
            EXPECT_TRUE(Info(3).triedShinyCritterAnim);
        }
        else
        {
            EXPECT_FALSE(Info(1).triedShinyCritterAnim);
        }
        EXPECT_EQ((gMPlayInfo_BGM.status & MPLAY_STATUS_PAUSE) == 0, c.resumed);
        gMPlayInfo_BGM = saved;
    }
}

// --- End of the battle ---

TEST_F(LinkOpponent, TheOutcomeIsStoredFromThisSideThenTheBattleEnds)
{
    struct Case
    {
        u8 received;
        u8 stored;
    };
    // Won and lost trade places between the two sides: 1 becomes 2 and 2 becomes 1, while 3 stays.
    // Bit 0x80 is carried over, so 0x81 is stored as 0x80 | 2 = 0x82.
    const Case cases[] = {{1, 2}, {2, 1}, {3, 3}, {0x81, 0x82}, {0x82, 0x81}, {0x83, 0x83}};
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.received);
        Start(BATTLE_TYPE_LINK);
        static u8 sOutcome;
        // Assigned separately because a static initialiser would run once and keep the first
        // case's value.
        sOutcome = c.received;
        Send(1, [] { BtlController_EmitEndLinkBattle(BUFFER_A, sOutcome); });
        EXPECT_EQ(gBattleOutcome, c.stored);
        EXPECT_EQ(gBattlerControllerFuncs[1], SetBattleEndCallbacks);
        std::vector<SentRecord> sent = Sent();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].kind, LINK_RECORD_DONE);
        EXPECT_FALSE(gLinkErrorOccurred);
    }
}

// A command no machine sends ends the link with one line, completes
// nothing and changes nothing, however many frames follow.
TEST_F(LinkOpponent, ASlotPastThePartyOrAnOutcomeThatIsNoResultEndsTheLink)
{
    struct Case
    {
        const char *name;
        std::vector<u8> command;
    };
    // Slot 6 is the first past a party of six, numbered 0 to 5. Outcomes are checked without bit
    // 0x80, so 0x80 counts as 0 and 0x84 as 4, both outside 1 to 3.
    const Case cases[] = {
        {"switch-in to slot 6", {CONTROLLER_SWITCHINANIM, 6, 0}},
        {"switch-in to slot 255", {CONTROLLER_SWITCHINANIM, 0xFF, 0}},
        {"outcome 0", {CONTROLLER_ENDLINKBATTLE, 0}},
        {"outcome 4", {CONTROLLER_ENDLINKBATTLE, 4}},
        {"the forfeit mark alone", {CONTROLLER_ENDLINKBATTLE, 0x80}},
        {"outcome 0x84", {CONTROLLER_ENDLINKBATTLE, 0x84}},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        Start(BATTLE_TYPE_LINK);
        // A value that no case sends, so any store to the outcome would be noticed.
        gBattleOutcome = 0x55;
        gBattlerPartyIndexes[1] = 0;
        memcpy(gBattleBufferA[1], c.command.data(), c.command.size());
        gBattleControllerExecFlags |= 1u << 1;
        gActiveBattler = 1;
        SetControllerToLinkOpponent();
        testing::internal::CaptureStderr();
        // Three frames show that the refusal is reported once: a controller that handled the
        // command again each frame would print three lines.
        for (int n = 0; n < 3; n++)
            Frame(1);
        // The capture has to end before the next case begins another, as the test library allows
        // one stderr capture at a time.
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_TRUE(gLinkErrorOccurred);
        EXPECT_EQ(RingEnd(), 0) << "no completion";
        EXPECT_EQ(gBattleOutcome, 0x55);
        EXPECT_EQ(gBattlerPartyIndexes[1], 0);
    }
}

}   // namespace
