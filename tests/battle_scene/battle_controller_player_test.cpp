// The player's and the opponent's controllers: dispatch of every command id,
// completion in and outside link battles, the replies of the commands that
// finish at once, and the creature data requests on both parties.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "battle/battle.h"
#include "battle/battle_main.h"
#include "battle_anim/battle_anim.h"
#include "battle_scene/battle_controller_opponent.h"
#include "battle_scene/battle_controller_player.h"
#include "battle_scene/battle_controllers.h"
#include "battle_world.h"
#include "critter/battle_critter.h"
#include "overworld/overworld.h"
#include "field_call_trace.h"
#include "battle_scene/battle_gfx_sfx_util.h"
#include "gfx/task.h"
#include "link/link.h"
#include "system/heap.h"

using namespace battle_world;

namespace {

// Every test here works the same way: command bytes go into the battler's slot of gBattleBufferA,
// its bit is set in gBattleControllerExecFlags, and its function in gBattlerControllerFuncs runs.
// A cleared bit means the command is done, and an answer is read from the battler's slot of
// gBattleBufferB. All of this is global state, so SetUp rebuilds it.
class Controllers : public ::testing::Test
{
protected:
    // Several tests also call this inside their loops, with no TearDown in between, so it has to
    // work on a world that is already set up.
    void SetUp() override
    {
        InstallControllerWorld();
        ZeroPlayerPartyCritters();
        ZeroEnemyPartyCritters();
        gPlayerParty[0] = MakeCritter(kSwift, 12, 0x11223344);
        gPlayerParty[1] = MakeCritter(kSlow, 30, 0x55667788);
        gPlayerParty[2] = MakeCritter(kFlier, 7, 0x01020304);
        gEnemyParty[0] = MakeCritter(kDiver, 40, 0x0A0B0C0D);
        field_call_trace::gCalls.clear();
        gFieldCallTrace = field_call_trace::Record;
        // The heap is started over before the sprite data is allocated. On a repeated SetUp this
        // drops the earlier block, which nobody has freed.
        InitHeap(gHeap, HEAP_SIZE);
        AllocateBattleSpritesData();
        // No general animation has a script: the animation command ends at once.
        memset(gBattleAnims_General, 0, sizeof(gBattleAnims_General));
    }
    void TearDown() override
    {
        FreeBattleSpritesData();
        // The hook is global, so it would stay installed for tests that use other fixtures.
        gFieldCallTrace = nullptr;
    }

    // Writes a command into the battler's slot, marks it and runs the
    // battler's controller for one frame (its set-up first).
    void Send(u8 battler, std::vector<u8> bytes, void (*setUp)(void) = SetControllerToPlayer)
    {
        // Only the given bytes are written; the rest of the slot keeps what earlier commands left
        // there. The length is not checked against the slot.
        memcpy(gBattleBufferA[battler], bytes.data(), bytes.size());
        // The bit is added to the others, so a command still pending for another battler stays
        // pending.
        gBattleControllerExecFlags |= 1u << battler;
        // The set-up function takes no argument and works on the active battler, so this has to be
        // set before the call.
        gActiveBattler = battler;
        setUp();
        RunFrame(battler);
    }
    void RunFrame(u8 battler)
    {
        // Tests also call this on its own, so it cannot rely on Send having chosen the battler.
        gActiveBattler = battler;
        gBattlerControllerFuncs[battler]();
    }
    bool Pending(u8 battler) const
    {
        return (gBattleControllerExecFlags >> battler) & 1;
    }
    u16 ReplySize(u8 battler) const
    {
        // A data answer holds its command id in byte 0 and its payload length in bytes 2 and 3,
        // low byte first: 0x0E, 0x00 reads as 14.
        return (u16)(gBattleBufferB[battler][2] | (gBattleBufferB[battler][3] << 8));
    }
    const u8 *Reply(u8 battler) const
    {
        // The payload follows the four header bytes. It is only meaningful for data answers, and
        // only up to ReplySize.
        return gBattleBufferB[battler] + 4;
    }
};

// --- Dispatch ---

// The commands of the player that wait on the scene (sprites, animations,
// texts, the HP bar, the intro and the summary) or on the player's menus;
// every other id completes in its frame.
static bool WaitsOnTheScene(u32 id)
{
    // The dispatch test skips the ids listed here and runs all others, demanding that they finish
    // in one frame. A command that starts to wait over several frames has to be added, or that
    // test fails.
    switch (id)
    {
    case CONTROLLER_LOADCRITTERSPRITE:
    case CONTROLLER_SWITCHINANIM:
    case CONTROLLER_RETURNCRITTERTOBALL:
    case CONTROLLER_DRAWTRAINERPIC:
    case CONTROLLER_TRAINERSLIDE:
    case CONTROLLER_TRAINERSLIDEBACK:
    case CONTROLLER_FAINTANIMATION:
    case CONTROLLER_SUCCESSBALLTHROWANIM:
    case CONTROLLER_BALLTHROWANIM:
    case CONTROLLER_MOVEANIMATION:
    case CONTROLLER_PRINTSTRING:
    case CONTROLLER_PRINTSTRINGPLAYERONLY:
    case CONTROLLER_HEALTHBARUPDATE:
    case CONTROLLER_STATUSICONUPDATE:
    case CONTROLLER_STATUSANIMATION:
    case CONTROLLER_HITANIMATION:
    case CONTROLLER_INTROTRAINERBALLTHROW:
    case CONTROLLER_DRAWPARTYSTATUSSUMMARY:
    case CONTROLLER_ENDLINKBATTLE:
    case CONTROLLER_CHOOSEACTION:
    case CONTROLLER_CHOOSEMOVE:
    case CONTROLLER_OPENBAG:
    case CONTROLLER_CHOOSECRITTER:
    case CONTROLLER_EXPUPDATE:
        return true;
    default:
        return false;
    }
}

TEST_F(Controllers, EveryCommandIdOfThePlayerWithoutASceneWaitCompletesInItsFrame)
{
    // The range is walked by number and not by name, so an id that is added to neither list is
    // still exercised.
    for (u32 id = 0; id <= 57; id++)
    {
        if (WaitsOnTheScene(id))
            continue;
        SCOPED_TRACE(id);
        // A fresh world for each id keeps the changes made by one command from deciding the result
        // of the next.
        SetUp();
        // The data commands read nothing beyond their bytes.
        Send(0, {(u8)id, 0, 0, 0});
        if (id == CONTROLLER_TERMINATOR_NOP)
            EXPECT_TRUE(Pending(0)) << "the end marker does nothing";
        else
            EXPECT_FALSE(Pending(0));
        // The dispatcher is still installed, so no command has handed the battler over to a
        // function that waits.
        EXPECT_EQ(gBattlerControllerFuncs[0], PlayerBufferRunCommand);
    }
}

// The commands of the opponent that wait on the scene: its pictures, the
// move and status animations, texts, the HP bar, the intro and the summary.
static bool OpponentWaitsOnTheScene(u32 id)
{
    // Compared with the player's list, the ball throws, the player-only text, the menus, the
    // experience update and the end of a link battle are absent: the opponent has to complete
    // those in their frame.
    switch (id)
    {
    case CONTROLLER_LOADCRITTERSPRITE:
    case CONTROLLER_SWITCHINANIM:
    case CONTROLLER_RETURNCRITTERTOBALL:
    case CONTROLLER_DRAWTRAINERPIC:
    case CONTROLLER_TRAINERSLIDE:
    case CONTROLLER_TRAINERSLIDEBACK:
    case CONTROLLER_FAINTANIMATION:
    case CONTROLLER_MOVEANIMATION:
    case CONTROLLER_PRINTSTRING:
    case CONTROLLER_HEALTHBARUPDATE:
    case CONTROLLER_STATUSICONUPDATE:
    case CONTROLLER_STATUSANIMATION:
    case CONTROLLER_HITANIMATION:
    case CONTROLLER_INTROTRAINERBALLTHROW:
    case CONTROLLER_DRAWPARTYSTATUSSUMMARY:
        return true;
    default:
        return false;
    }
}

TEST_F(Controllers, EveryCommandIdOfTheOpponentWithoutASceneWaitCompletesInItsFrameExceptTheEndMarker)
{
    for (u32 id = 0; id <= 57; id++)
    {
        if (OpponentWaitsOnTheScene(id))
            continue;
        SCOPED_TRACE(id);
        SetUp();
        Send(1, {(u8)id, 0, 0, 0}, SetControllerToOpponent);
        // One comparison covers both directions: the end marker has to stay pending and every
        // other id that gets here has to be done.
        EXPECT_EQ(Pending(1), id == CONTROLLER_TERMINATOR_NOP);
        EXPECT_EQ(gBattlerControllerFuncs[1], OpponentBufferRunCommand);
    }
}

TEST_F(Controllers, ReturnValueCommandsReplyZeroFromThePlayerAndNothingFromTheOpponent)
{
    struct Case
    {
        // The expected answer is kept as a whole byte string because the lengths differ: the
        // chosen creature's answer is five bytes long, the others four.
        u8 id;
        std::vector<u8> reply;
    };
    const Case cases[] = {
        {CONTROLLER_TWORETURNVALUES, {CONTROLLER_TWORETURNVALUES, 0, 0, 0}},
        {CONTROLLER_CHOSENCRITTERRETURNVALUE, {CONTROLLER_CHOSENCRITTERRETURNVALUE, 0, 0, 0, 0}},
        {CONTROLLER_ONERETURNVALUE, {CONTROLLER_ONERETURNVALUE, 0, 0, 0}},
        {CONTROLLER_ONERETURNVALUE_DUPLICATE, {CONTROLLER_ONERETURNVALUE_DUPLICATE, 0, 0, 0}},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.id);
        SetUp();
        Send(0, {c.id});
        // The length of the expected answer decides how many bytes are compared; bytes after it
        // are not looked at.
        EXPECT_EQ(std::vector<u8>(gBattleBufferB[0], gBattleBufferB[0] + c.reply.size()), c.reply);
        Send(1, {c.id}, SetControllerToOpponent);
        // The opponent is expected to leave its answer slot alone, so the first byte still has the
        // 0xAA that it held after SetUp.
        EXPECT_EQ(gBattleBufferB[1][0], 0xAA);
        EXPECT_FALSE(Pending(0));
        EXPECT_FALSE(Pending(1));
    }
}

TEST_F(Controllers, PrintForThePlayerOnlyPrintsOnThePlayersSideAndCompletesOnTheOther)
{
    // Printing sets this scroll value to 0, so a start value other than 0 is needed to tell
    // printing from doing nothing.
    gBattle_BG0_Y = 160;
    // Battler 1 is run with the player's controller here, so only the battler's side differs
    // between the two sends. It goes first because the second send sets the scroll value to 0.
    Send(1, {CONTROLLER_PRINTSTRINGPLAYERONLY});
    EXPECT_FALSE(Pending(1));
    EXPECT_EQ(gBattle_BG0_Y, 160) << "nothing printed";
    Send(0, {CONTROLLER_PRINTSTRINGPLAYERONLY});
    EXPECT_EQ(gBattle_BG0_Y, 0) << "the message box is shown";
}

TEST_F(Controllers, ResettingTheSelectionsClearsTheCursorsOfItsCase)
{
    struct Case
    {
        u8 which;
        u8 action;
        u8 move;
    };
    // The columns are the kind of reset and the two cursors expected after it. From cursors 2 and
    // 3, the first kind gives 0 and 0, the second 0 and 3, the third 2 and 0; the last row's kind
    // matches none of them and leaves 2 and 3.
    const Case cases[] = {{RESET_ACTION_MOVE_SELECTION, 0, 0},
                          {RESET_ACTION_SELECTION, 0, 3},
                          {RESET_MOVE_SELECTION, 2, 0},
                          {3, 2, 3}};
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.which);
        // The two start values are different and not 0, so a cleared cursor shows and one cursor
        // cannot pass for the other.
        gActionSelectionCursor[2] = 2;
        gMoveSelectionCursor[2] = 3;
        gActionSelectionCursor[0] = 1;
        Send(2, {CONTROLLER_RESETACTIONMOVESELECTION, c.which});
        EXPECT_EQ(gActionSelectionCursor[2], c.action);
        EXPECT_EQ(gMoveSelectionCursor[2], c.move);
        EXPECT_EQ(gActionSelectionCursor[0], 1) << "another battler's cursor";
    }
}

TEST_F(Controllers, InALinkBattleCompletionSendsTheBlockAndKeepsTheBitUntilItArrives)
{
    gBattleTypeFlags = BATTLE_TYPE_LINK;
    // The buffers and the send and receive tasks have to exist before a command completes, because
    // completion in a link battle queues a block instead of clearing the bit.
    AllocateBattleResources();
    CreateTasksForSendRecvLinkBuffers();
    // Word 14 of the send task is the end of the bytes queued in gLinkBattleSendBuffer. It moves
    // on by 16 for each completion record.
    s16 *words = gTasks[sLinkSendTaskId].data;
    for (u8 id : {(u8)CONTROLLER_PAUSE, (u8)57})
    {
        SCOPED_TRACE(id);
        // The position is read again for each id because the second record is queued behind the
        // first: if the first starts at 0, the second starts at 16.
        s16 before = words[14];
        Send(0, {id});
        // The command byte is replaced by the end marker. The bit stays set, so without this the
        // next frame would run the same command again and queue a second record.
        EXPECT_EQ(gBattleBufferA[0][0], CONTROLLER_TERMINATOR_NOP);
        EXPECT_TRUE(Pending(0));
        // One completion record: kind 2, battler 0, the local link slot.
        const u8 *record = gLinkBattleSendBuffer + before;
        EXPECT_EQ(words[14], before + 16);
        EXPECT_EQ(record[0], 2);
        EXPECT_EQ(record[1], 0);
        EXPECT_EQ(record[8], GetMultiplayerId());
        // The frames until the block has come round do nothing.
        RunFrame(0);
        RunFrame(0);
        EXPECT_EQ(words[14], before + 16);
        EXPECT_TRUE(Pending(0));
        // Nothing in this test brings the block round, so the bit is cleared by hand before the
        // next id is sent.
        gBattleControllerExecFlags = 0;
    }
    FreeBattleResources();
}

TEST_F(Controllers, TheUnusedCommandsWriteOnlyTheirOwnBitField)
{
    // The structure is global and is cleared first, since the toggles below depend on the value
    // they start from.
    gUnusedControllerStruct = {};
    Send(0, {CONTROLLER_SETUNKVAR, 0xFF});
    // The field is seven bits wide, so 0xFF is stored as 0x7F, and the lost top bit must not spill
    // into the flag.
    EXPECT_EQ(gUnusedControllerStruct.unk, 0x7F);
    EXPECT_EQ(gUnusedControllerStruct.flag, 0);
    Send(0, {CONTROLLER_TOGGLEUNKFLAG});
    Send(0, {CONTROLLER_CLEARUNKVAR});
    EXPECT_EQ(gUnusedControllerStruct.unk, 0);
    // The flag went from 0 to 1 with the toggle, and clearing the other field has not touched it.
    EXPECT_EQ(gUnusedControllerStruct.flag, 1);
    // Both controllers work on the same structure, so the opponent's toggle takes the player's 1
    // back to 0.
    Send(1, {CONTROLLER_TOGGLEUNKFLAG}, SetControllerToOpponent);
    EXPECT_EQ(gUnusedControllerStruct.flag, 0);
}

TEST_F(Controllers, StatusXorFlipsTheLowByteOfTheOwnCreaturesStatus)
{
    // A bit above the low byte is set as well, to show that the command leaves the upper bytes
    // alone.
    u32 status = 0x00010005;
    SetCritterData(&gPlayerParty[0], CRITTER_FIELD_STATUS, &status);
    Send(0, {CONTROLLER_STATUSXOR, 0x41});
    // Only the low byte changes: 0x05 xor 0x41 is 0x44, and the upper part 0x000100 is kept.
    EXPECT_EQ(GetCritterData3(&gPlayerParty[0], CRITTER_FIELD_STATUS, nullptr), 0x00010044u);
}

// --- Creature data requests ---

u32 Low(u32 value, u32 bytes)
{
    // Four bytes are handled apart because shifting a 32-bit value by 32 is undefined. With 3
    // bytes the mask is 0xFFFFFF, so 0xFEDCBA98 becomes 0xDCBA98; with 0 bytes the result is 0.
    return bytes >= 4 ? value : value & ((1u << (8 * bytes)) - 1);
}

u32 ReadLe(const u8 *p, u32 bytes)
{
    // The value is put together byte by byte, so neither the alignment of the payload nor the byte
    // order of the host matters. At most four bytes fit: 0x98, 0xBA, 0xDC gives 0xDCBA98.
    u32 v = 0;
    for (u32 i = 0; i < bytes; i++)
        v |= (u32)p[i] << (8 * i);
    return v;
}

TEST_F(Controllers, EachRequestAnswersTheLowBytesOfItsField)
{
    // The top byte is not zero, so its loss in a 3-byte answer can be seen.
    u32 otId = 0xFEDCBA98;
    SetCritterData(&gPlayerParty[0], CRITTER_FIELD_OT_ID, &otId);
    struct Case
    {
        u8 request;
        s32 field;   // -1: no field
        u32 size;
    };
    // Where requests run in step with consecutive fields, mostly the ends of the run are listed: 4
    // and 7 for the first and last move, 9 and 12 for their PP.
    const Case cases[] = {
        {1, CRITTER_FIELD_SPECIES, 2},       {2, CRITTER_FIELD_HELD_ITEM, 2},  {4, CRITTER_FIELD_MOVE1, 2},
        {7, CRITTER_FIELD_MOVE4, 2},         {9, CRITTER_FIELD_PP1, 1},        {12, CRITTER_FIELD_PP4, 1},
        {13, -1, 0},                         {16, -1, 0},                      {17, CRITTER_FIELD_OT_ID, 3},
        {18, CRITTER_FIELD_EXPERIENCE, 3},   {24, CRITTER_FIELD_SP_DEFENSE_EV, 1},
        {25, CRITTER_FIELD_FRIENDSHIP, 1},   {30, CRITTER_FIELD_CRITTERBALL, 1},
        {32, CRITTER_FIELD_HP_IV, 1},        {37, CRITTER_FIELD_SP_DEFENSE_IV, 1},
        {38, CRITTER_FIELD_PERSONALITY, 4},  {39, CRITTER_FIELD_CHECKSUM, 2},  {40, CRITTER_FIELD_STATUS, 4},
        {41, CRITTER_FIELD_LEVEL, 1},        {42, CRITTER_FIELD_HP, 2},        {43, CRITTER_FIELD_MAX_HP, 2},
        {48, CRITTER_FIELD_SP_DEFENSE, 2},   {52, CRITTER_FIELD_SMART, 1},     {53, CRITTER_FIELD_TOUGH, 1},
        {54, CRITTER_FIELD_SHEEN, 1},        {59, CRITTER_FIELD_TOUGH_RIBBON, 1},
        {60, -1, 0},                         {255, -1, 0},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.request);
        // The third byte is a mask of party slots. A mask of 0 means the battler's own creature,
        // found through gBattlerPartyIndexes.
        Send(0, {CONTROLLER_GETCRITTERDATA, c.request, 0});
        EXPECT_FALSE(Pending(0));
        // A request without a field is answered too, with the usual header and a length of 0.
        EXPECT_EQ(gBattleBufferB[0][0], CONTROLLER_DATATRANSFER);
        // The check stops the test on a wrong length, so the comparison below never reads bytes
        // that are not part of the answer.
        ASSERT_EQ(ReplySize(0), c.size);
        if (c.field >= 0)
        {
            EXPECT_EQ(ReadLe(Reply(0), c.size), Low(GetCritterData3(&gPlayerParty[0], c.field, nullptr), c.size));
        }
    }
    // The 3-byte answers drop the high byte.
    Send(0, {CONTROLLER_GETCRITTERDATA, 17, 0});
    // This value is written out, so it does not depend on Low agreeing with the controller.
    EXPECT_EQ(ReadLe(Reply(0), 3), 0xDCBA98u);
}

TEST_F(Controllers, TheGroupedRequestsLayOutMovesPpAndIvs)
{
    Critter *c = &gPlayerParty[0];
    auto f = [c](s32 field) { return GetCritterData3(c, field, nullptr); };
    Send(0, {CONTROLLER_GETCRITTERDATA, 3, 0});
    // The 14 bytes are four moves of two bytes, four PP bytes, the PP bonuses and one closing
    // zero.
    ASSERT_EQ(ReplySize(0), 14);
    for (u32 i = 0; i < 4; i++)
    {
        // Moves lie at 0, 2, 4 and 6 and their PP at 8 to 11. Adding i to the first field relies
        // on the move and PP field ids being consecutive.
        EXPECT_EQ(ReadLe(Reply(0) + 2 * i, 2), f(CRITTER_FIELD_MOVE1 + (s32)i));
        EXPECT_EQ(Reply(0)[8 + i], f(CRITTER_FIELD_PP1 + (s32)i));
    }
    EXPECT_EQ(Reply(0)[12], f(CRITTER_FIELD_PP_BONUSES));
    EXPECT_EQ(Reply(0)[13], 0);

    Send(0, {CONTROLLER_GETCRITTERDATA, 8, 0});
    // Here the PP bytes come without the moves: four of them and the bonuses, with no closing
    // zero.
    ASSERT_EQ(ReplySize(0), 5);
    EXPECT_EQ(Reply(0)[0], f(CRITTER_FIELD_PP1));
    EXPECT_EQ(Reply(0)[4], f(CRITTER_FIELD_PP_BONUSES));

    Send(0, {CONTROLLER_GETCRITTERDATA, 31, 0});
    // One byte for each of the six IVs, in the order of their field ids.
    ASSERT_EQ(ReplySize(0), 6);
    for (u32 i = 0; i < 6; i++)
        EXPECT_EQ(Reply(0)[i], f(CRITTER_FIELD_HP_IV + (s32)i));
}

TEST_F(Controllers, TheWholeRecordAnswerMatchesTheCreatureWithTheBattleOnlyFieldsZero)
{
    Send(0, {CONTROLLER_GETCRITTERDATA, REQUEST_ALL_BATTLE, 0});
    ASSERT_EQ(ReplySize(0), sizeof(BattleCritter));
    BattleCritter r;
    // The payload starts inside a byte buffer, so it is copied into a real record and not read
    // through a cast pointer.
    memcpy(&r, Reply(0), sizeof(r));
    Critter *c = &gPlayerParty[0];
    auto f = [c](s32 field) { return GetCritterData3(c, field, nullptr); };
    EXPECT_EQ(r.species, kSwift);
    EXPECT_EQ(r.level, 12);
    EXPECT_EQ(r.hp, f(CRITTER_FIELD_HP));
    EXPECT_EQ(r.maxHP, f(CRITTER_FIELD_MAX_HP));
    EXPECT_EQ(r.speed, f(CRITTER_FIELD_SPEED));
    EXPECT_EQ(r.personality, 0x11223344u);
    EXPECT_EQ(r.otId, f(CRITTER_FIELD_OT_ID));
    EXPECT_EQ(r.spDefenseIV, f(CRITTER_FIELD_SP_DEFENSE_IV));
    EXPECT_EQ(r.moves[0], f(CRITTER_FIELD_MOVE1));
    // From here on come fields that the stored creature does not supply; they have to arrive as 0
    // and not as leftovers in the buffer.
    EXPECT_EQ(r.ability, 0);
    EXPECT_EQ(r.type1, 0);
    EXPECT_EQ(r.status2, 0u);
    for (s8 stage : r.statStages)
        EXPECT_EQ(stage, 0);
    u8 name[32] = {};
    GetCritterData3(c, CRITTER_FIELD_NICKNAME, name);
    EXPECT_EQ(memcmp(r.nickname, name, 2), 0);
}

TEST_F(Controllers, AMaskAnswersItsSlotsInAscendingOrderConcatenated)
{
    Send(0, {CONTROLLER_GETCRITTERDATA, 42, 0b000101});
    // Bits 0 and 2 choose slots 0 and 2, so two HP values of two bytes follow each other with no
    // gap for slot 1.
    ASSERT_EQ(ReplySize(0), 4);
    EXPECT_EQ(ReadLe(Reply(0), 2), GetCritterData3(&gPlayerParty[0], CRITTER_FIELD_HP, nullptr));
    EXPECT_EQ(ReadLe(Reply(0) + 2, 2), GetCritterData3(&gPlayerParty[2], CRITTER_FIELD_HP, nullptr));
    // The opponent's requests work on the enemy party.
    Send(1, {CONTROLLER_GETCRITTERDATA, 1, 0}, SetControllerToOpponent);
    // Request 1 with mask 0 gives the species of the creature in the enemy party, although the
    // player's slot 0 holds another one.
    EXPECT_EQ(ReadLe(Reply(1), 2), kDiver);
}

TEST_F(Controllers, SettingTheWholeRecordWritesItsFieldsAndKeepsNamesAndTrainer)
{
    Send(0, {CONTROLLER_GETCRITTERDATA, REQUEST_ALL_BATTLE, 0});
    BattleCritter r;
    memcpy(&r, Reply(0), sizeof(r));
    // The engine sends a creature's record back to that creature.
    r.hp = 3;
    r.level = 13;
    // The names and the trainer id are spoiled on purpose: if the command wrote them, the
    // comparisons with the values saved below would fail.
    r.nickname[0] = 0x01;
    r.otName[0] = 0x02;
    r.otId = 0x99999999;
    // The data starts at byte 3, after the command, the request and the mask; the mask 0b1 names
    // slot 0.
    std::vector<u8> set = {CONTROLLER_SETCRITTERDATA, REQUEST_ALL_BATTLE, 0b1};
    const u8 *bytes = (const u8 *)&r;
    set.insert(set.end(), bytes, bytes + sizeof(r));
    u8 nameBefore[32] = {}, otBefore[32] = {};
    GetCritterData3(&gPlayerParty[0], CRITTER_FIELD_NICKNAME, nameBefore);
    GetCritterData3(&gPlayerParty[0], CRITTER_FIELD_OT_NAME, otBefore);
    u32 otIdBefore = GetCritterData3(&gPlayerParty[0], CRITTER_FIELD_OT_ID, nullptr);
    Send(0, set);
    Critter *c = &gPlayerParty[0];
    EXPECT_EQ(GetCritterData3(c, CRITTER_FIELD_SPECIES, nullptr), kSwift);
    EXPECT_EQ(GetCritterData3(c, CRITTER_FIELD_HP, nullptr), 3u);
    EXPECT_EQ(GetCritterData3(c, CRITTER_FIELD_LEVEL, nullptr), 13u);
    EXPECT_EQ(GetCritterData3(c, CRITTER_FIELD_PERSONALITY, nullptr), 0x11223344u);
    u8 name[32] = {}, ot[32] = {};
    GetCritterData3(c, CRITTER_FIELD_NICKNAME, name);
    GetCritterData3(c, CRITTER_FIELD_OT_NAME, ot);
    EXPECT_EQ(memcmp(name, nameBefore, sizeof(name)), 0);
    EXPECT_EQ(memcmp(ot, otBefore, sizeof(ot)), 0);
    EXPECT_EQ(GetCritterData3(c, CRITTER_FIELD_OT_ID, nullptr), otIdBefore);
    // 3 HP is in the red: the battler now holds the low-HP beep.
    EXPECT_TRUE(gBattleSpritesDataPtr->battlerData[0].lowHpSong);
}

TEST_F(Controllers, SettingAFieldReadsItsFullWidthAndOnlyThePlayerFollowsTheLowHpBeep)
{
    SetHp(&gPlayerParty[0], 1);
    // Setting experience takes four bytes although the matching answer carries three: 1, 2, 3, 4
    // becomes 0x04030201. The beep is brought up to date even though HP itself was not written.
    Send(0, {CONTROLLER_SETCRITTERDATA, 18, 0, 0x01, 0x02, 0x03, 0x04});
    EXPECT_EQ(GetCritterData3(&gPlayerParty[0], CRITTER_FIELD_EXPERIENCE, nullptr), 0x04030201u);
    EXPECT_TRUE(gBattleSpritesDataPtr->battlerData[0].lowHpSong);   // its 1 HP is in the red
    // The mask 0b11 gives the same block to slots 0 and 1: moves 1 to 4 as two-byte values, then
    // PP 9, 8, 7, 6 and the bonuses 0x55. Slot 0 still has 1 HP, so the beep below depends on slot
    // 1 being written last.
    Send(0, {CONTROLLER_SETCRITTERDATA, 3, 0b11, 1, 0, 2, 0, 3, 0, 4, 0, 9, 8, 7, 6, 0x55});
    for (u32 slot : {0u, 1u})
    {
        EXPECT_EQ(GetCritterData3(&gPlayerParty[slot], CRITTER_FIELD_MOVE3, nullptr), 3u);
        EXPECT_EQ(GetCritterData3(&gPlayerParty[slot], CRITTER_FIELD_PP4, nullptr), 6u);
        EXPECT_EQ(GetCritterData3(&gPlayerParty[slot], CRITTER_FIELD_PP_BONUSES, nullptr), 0x55u);
    }
    // The last slot written, at full HP, leaves it again.
    EXPECT_FALSE(gBattleSpritesDataPtr->battlerData[0].lowHpSong);
    // Cleared beforehand, so that a beep started by the opponent's command would show.
    gBattleSpritesDataPtr->battlerData[1].lowHpSong = FALSE;
    Send(1, {CONTROLLER_SETCRITTERDATA, 42, 0, 7, 0}, SetControllerToOpponent);
    EXPECT_EQ(GetCritterData3(&gEnemyParty[0], CRITTER_FIELD_HP, nullptr), 7u);
    EXPECT_FALSE(gBattleSpritesDataPtr->battlerData[1].lowHpSong);
    // Requests without a field write nothing.
    Critter before = gPlayerParty[0];
    Send(0, {CONTROLLER_SETCRITTERDATA, 14, 0, 1, 2, 3, 4});
    Send(0, {CONTROLLER_SETCRITTERDATA, 77, 0, 1, 2, 3, 4});
    // The whole structure is compared, so a change in a field that no request names would be found
    // as well.
    EXPECT_EQ(memcmp(&before, &gPlayerParty[0], sizeof(Critter)), 0);
}

TEST_F(Controllers, RawAccessReadsAndWritesBytesOfTheRecord)
{
    // The raw commands take an offset and a count, not a request and a mask: four bytes from
    // offset 80.
    Send(0, {CONTROLLER_GETRAWCRITTERDATA, 80, 4});
    ASSERT_EQ(ReplySize(0), 4);
    EXPECT_EQ(memcmp(Reply(0), (const u8 *)&gPlayerParty[0] + 80, 4), 0);
    // The level lies at offset 84, so this one byte has to appear as the creature's level.
    Send(0, {CONTROLLER_SETRAWCRITTERDATA, 84, 1, 55});
    EXPECT_EQ(gPlayerParty[0].level, 55);
    Send(0, {CONTROLLER_GETRAWCRITTERDATA, 96, 4});
    EXPECT_EQ(ReplySize(0), 4) << "the last bytes of the record";
}

TEST_F(Controllers, BadRequestsAreRefusedOrCutToWholeAnswers)
{
    // The whole party is saved, so a refused write that landed in a neighbouring slot would also
    // be noticed.
    Critter before[PARTY_SIZE];
    memcpy(before, gPlayerParty, sizeof(before));
    // Past the record.
    Send(0, {CONTROLLER_GETRAWCRITTERDATA, 98, 3});
    EXPECT_EQ(ReplySize(0), 0);
    // Offset 90 plus 20 passes the end, so nothing is written, not even the ten bytes that would
    // fit.
    Send(0, {CONTROLLER_SETRAWCRITTERDATA, 90, 20, 1, 2, 3});
    EXPECT_EQ(memcmp(before, gPlayerParty, sizeof(before)), 0);
    // A party index that is no slot.
    gBattlerPartyIndexes[0] = 6;
    // With mask 0 the slot comes from the party index, so the bad index has to be caught on this
    // path.
    Send(0, {CONTROLLER_GETCRITTERDATA, 42, 0});
    EXPECT_EQ(ReplySize(0), 0);
    Send(0, {CONTROLLER_SETCRITTERDATA, 42, 0, 1, 0});
    Send(0, {CONTROLLER_STATUSXOR, 0xFF});
    Send(0, {CONTROLLER_SETRAWCRITTERDATA, 0, 1, 9});
    EXPECT_EQ(memcmp(before, gPlayerParty, sizeof(before)), 0);
    // A refused command still completes; otherwise the engine would wait for this battler for
    // good.
    EXPECT_FALSE(Pending(0));
    // Three whole records pass the 256-byte answer: two go out.
    gBattlerPartyIndexes[0] = 0;
    Send(0, {CONTROLLER_GETCRITTERDATA, REQUEST_ALL_BATTLE, 0b111});
    // The third record is left out as a whole, so a reader never meets half a record.
    ASSERT_EQ(ReplySize(0), 2 * sizeof(BattleCritter));
    // The species is the first field of a record, so these two bytes show that the second record
    // belongs to slot 1.
    EXPECT_EQ(ReadLe(Reply(0) + sizeof(BattleCritter), 2), kSlow);
}

TEST_F(Controllers, TheCommandListAsksBothSidesForTheirWholeRecords)
{
    // This test goes through the emit function and the battle loop, where the others write the
    // command bytes by hand.
    BattleSetup setup;
    setup.playerParty = {MakeCritter(kSwift, 10)};
    setup.enemyParty = {MakeCritter(kSlow, 11)};
    for (u8 b : {0, 1})
        setup.commands.push_back(Command{b, [] { BtlController_EmitGetCritterData(BUFFER_A, REQUEST_ALL_BATTLE, 0); }});
    Report report = RunBattle(setup, 30);
    EXPECT_EQ(report.commandsSent, 2);
    // No bit is left, so both controllers have answered before their buffers are read.
    EXPECT_EQ(report.pendingBits, 0u);
    for (u8 b : {0, 1})
    {
        ASSERT_EQ(ReplySize(b), sizeof(BattleCritter));
        // The test does the engine's part here and copies each answer into the battler's record.
        memcpy(&gBattleCritters[b], Reply(b), sizeof(BattleCritter));
    }
    EXPECT_EQ(gBattleCritters[0].species, kSwift);
    EXPECT_EQ(gBattleCritters[0].level, 10);
    EXPECT_EQ(gBattleCritters[1].species, kSlow);
    EXPECT_EQ(gBattleCritters[1].level, 11);
}

}   // namespace
