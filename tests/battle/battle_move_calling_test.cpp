// The move calling, copying and swap commands: mirror move, metronome, sleep
// talk, assist and nature power calling other moves; mimic, sketch and
// transform; the three type changes; the ability and item swaps, recycle and
// pickup; and hostile tables and battle values that must not crash them.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "attack_world.h"
#include "battle/battle.h"
#include "battle/battle_script_asm.h"
#include "battle/battle_script_commands.h"
#include "battle/battle_scripts.h"
#include "battle/battle_util.h"
#include "battle_scene/battle_controllers.h"
#include "battle_world.h"
#include "critter/critter.h"
#include "critter/critter_info.h"
#include "heap_support.h"
#include "system/heap.h"
#include "system/random.h"

using namespace attack_world;

// Room for the longest script RunOne builds: a five-byte command, the end byte and the end2 byte
// at the "fail" label.
#define CALLING_STORE_SIZE 64
PC_SCRIPT_STORAGE(gCallingTestStore, CALLING_STORE_SIZE);
PC_SCRIPT_STORAGE(gCallingEffectScripts, MOVE_EFFECTS_COUNT);

namespace {

// The plain moves get effects 0 to 3 in SetUp, so a mix-up between them shows up as a different
// script address.
constexpr u16 kMirror = 118, kMetronome = 119, kSleepTalk = 214, kAssist = 274;
constexpr u16 kForbiddenA = 68, kForbiddenB = 102;   // before the mimic mark
constexpr u16 kBehindMark = 150;                     // listed only behind it
constexpr u16 kTwoTurn = 13;                         // effect 39
constexpr u16 kPlainA = 33, kPlainB = 34, kPlainC = 35, kMystery = 36;

// The list as the game data has it: 118 first, mimic's part, the mark, the
// rest, the end.
const u16 kForbidden[] = {kMirror, kForbiddenA, kForbiddenB, FORBIDDEN_MIMIC_END, kBehindMark, 151, FORBIDDEN_END};

// The tests share one pattern: put battle state in place, run a single command through RunOne,
// then read where the script pointer stopped. Advanced, Failed and EffectOf name the usual
// stopping places, and sSent holds the controller messages that the command sent.
class MoveCalling : public ::testing::Test
{
protected:
    void SetUp() override
    {
        battle_world::Install();
        battle_world::InstallBattleScripts();
        InitHeap(gHeap, HEAP_SIZE);
        AllocateBattleResources();
        InstallTypeChart();
        InstallMoves();
        ResetPipelineState();
        // Each effect's script is one end2 byte of its own, so a call shows
        // which effect it went to.
        memset(gCallingEffectScripts, 0x3E, sizeof(gCallingEffectScripts));
        // An effect's script address is the base plus the effect number, which is what EffectOf
        // computes. For example, effect 39 lies at base + 39.
        for (u32 e = 0; e < MOVE_EFFECTS_COUNT; e++)
            gBattleScriptsForMoveEffects[e] = PcAddrOf(gCallingEffectScripts) + e;
        // Gives the moves effects from 100 to 199, clear of the low numbers assigned below. Move
        // 150 gets 150 % 100 + 100 = 150, and moves a hundred apart share an effect, so tests that
        // compare scripts should use moves whose effects differ.
        for (u16 m = 1; m < MOVES_COUNT; m++)
            SetMove(m, 40, kNormal, 100, (u8)(m % 100 + 100));
        // These calls must follow the loop, which has already given the same moves a default type
        // and effect.
        SetMove(kTwoTurn, 80, kNormal, 100, 39);
        SetMove(kPlainA, 40, kFire, 100, 0);
        SetMove(kPlainB, 40, kWater, 100, 1);
        SetMove(kPlainC, 40, kNeutral, 100, 2);
        // Type 9 is the mystery type that the conversion test expects to be read as normal or as
        // ghost, depending on the user.
        SetMove(kMystery, 40, 9, 100, 3);
        // Clears the whole table first because kForbidden fills only its front. Without this,
        // entries from an earlier test could remain behind the end mark.
        memset(sMovesForbiddenToCopy, 0, sizeof(sMovesForbiddenToCopy));
        memcpy(sMovesForbiddenToCopy, kForbidden, sizeof(kForbidden));
        sSent.clear();
    }
    void TearDown() override
    {
        gBattleCommandObserver = nullptr;
        battle_world::ClearBattleScripts();
        FreeBattleResources();
    }
    // Runs one command; its failure address is the "fail" label after an end.
    void RunOne(const std::function<void(ScriptAsm *)> &command, u32 length)
    {
        // The length is the command's size in bytes, and it must be exact because Advanced and
        // Failed are computed from it. It is 1 for a bare opcode and 5 for an opcode followed by a
        // four-byte address.
        length_ = length;
        // Set before every run so that a script that ends shows as a change, which the hostile
        // cases look for as B_ACTION_TRY_FINISH.
        gCurrentActionFuncId = B_ACTION_EXEC_SCRIPT;
        // With a five-byte command the layout is: command at 0 to 4, end at 5, end2 at 6. Going on
        // therefore stops at offset 5 and taking the failure address stops at offset 6.
        Load(gCallingTestStore, sizeof(gCallingTestStore), [&](ScriptAsm *a) {
            command(a);
            BS_end(a);
            ScriptAsmLabel(a, "fail");
            BS_end2(a);
        });
        // Cleared on each run so that flags left by a controller message from an earlier case do
        // not carry over into this one.
        gBattleControllerExecFlags = 0;
        HandleAction_RunBattleScript();
    }
    PcAddr Start() const { return PcAddrOf(gCallingTestStore); }
    // The handler is called once and runs one command, so the pointer rests on the end byte
    // without executing it.
    bool Advanced() const { return gBattlescriptCurrInstr == Start() + length_; }
    // The "fail" label lies one byte past the end command. For a command without an address
    // operand this place cannot be reached by a jump, so its tests use Advanced for failure too.
    bool Failed() const { return gBattlescriptCurrInstr == Start() + length_ + 1; }
    // Reads the effect from gBattleMoves at the time of the call, so a test that changes a move
    // with SetMove gets the new address. The move must lie inside the table.
    static PcAddr EffectOf(u16 move) { return PcAddrOf(gCallingEffectScripts) + gBattleMoves[move].effect; }
    static void SetLastTakenMove(u8 battler, u16 move)
    {
        // The record is a byte array with two bytes per battler, low byte first. Move 4000
        // (0x0FA0) is stored as 0xA0, 0x0F.
        gBattleStruct->lastTakenMove[battler * 2] = (u8)move;
        gBattleStruct->lastTakenMove[battler * 2 + 1] = (u8)(move >> 8);
    }
    static void SetLastTakenMoveFrom(u8 battler, u8 from, u16 move)
    {
        // One row per battler that was hit, one two-byte cell per attacker in it. For battler 0
        // hit by battler 3 the cell starts at byte (0 + 3) * 2 = 6.
        u32 at = (battler * MAX_BATTLERS_COUNT + from) * 2;
        gBattleStruct->lastTakenMoveFrom[at] = (u8)move;
        gBattleStruct->lastTakenMoveFrom[at + 1] = (u8)(move >> 8);
    }
    // Slots beyond the list keep their old moves, and there is no bound check, so pass four moves
    // at most and write 0 for an empty slot.
    static void SetMoves(u8 battler, std::initializer_list<u16> moves)
    {
        u8 slot = 0;
        for (u16 m : moves)
            gBattleCritters[battler].moves[slot++] = m;
    }
    // Builds a level 20 creature for the player's party. It relies on the four move fields being
    // numbered consecutively from CRITTER_FIELD_MOVE1, so the list may hold four moves at most; a
    // fifth would write into whatever field follows.
    static Critter PartyCritter(std::initializer_list<u16> moves, bool egg = false)
    {
        Critter c = battle_world::MakeCritter(battle_world::kSwift, 20);
        s32 field = CRITTER_FIELD_MOVE1;
        for (u16 m : moves)
            SetCritterData(&c, field++, &m);
        // SetCritterData reads its value through a pointer, so the bool is first copied into a
        // byte of the field's own size.
        u8 isEgg = egg;
        SetCritterData(&c, CRITTER_FIELD_IS_EGG, &isEgg);
        return c;
    }
    u32 length_ = 1;
};

// --- Calling another move ---

TEST_F(MoveCalling, MirrorMovePrefersTheLastMoveThatHitAndFailsWithoutExtraPp)
{
    struct Case
    {
        const char *name;
        u16 lastTaken;
        // Despite the names, these are the records left by battlers 1 and 3.
        u16 fromOne, fromTwo;
        u16 expect;   // 0: the command fails
    };
    // When the records decide, exactly one of them is usable, so the expected move does not depend
    // on a random pick. Both 0 and 0xFFFF count as no record.
    const Case cases[] = {
        {"the last move that hit wins over the records", kPlainA, kPlainB, 0, kPlainA},
        {"one attacker's record", 0, kPlainB, 0, kPlainB},
        {"0xFFFF records are empty", 0xFFFF, 0xFFFF, kPlainC, kPlainC},
        {"nothing to mirror", 0, 0, 0xFFFF, 0},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        ResetPipelineState();
        // Battler 3 has to be part of the battle for its record to count, as the third case needs.
        gBattlersCount = 4;
        // Set beforehand so that its clearing can be seen when a move is called.
        gHitMarker = HITMARKER_ATTACKSTRING_PRINTED;
        memset(gBattleStruct->lastTakenMove, 0, sizeof(gBattleStruct->lastTakenMove));
        memset(gBattleStruct->lastTakenMoveFrom, 0, sizeof(gBattleStruct->lastTakenMoveFrom));
        SetLastTakenMove(0, c.lastTaken);
        SetLastTakenMoveFrom(0, 1, c.fromOne);
        SetLastTakenMoveFrom(0, 3, c.fromTwo);
        RunOne([](ScriptAsm *a) { BS_trymirrormove(a); }, 1);
        // The command has no failure address, so failing means going on to the next instruction.
        // The other signs are the pressure flag being set and the current move staying as
        // ResetPipelineState left it.
        if (c.expect == 0)
        {
            EXPECT_TRUE(Advanced());
            EXPECT_EQ(gSpecialStatuses[0].ppNotAffectedByPressure, 1);
            EXPECT_EQ(gCurrentMove, kMoveNormal);
        }
        else
        {
            // On success the pointer jumps straight into the called move's effect script instead
            // of passing the command.
            EXPECT_EQ(gBattlescriptCurrInstr, EffectOf(c.expect));
            EXPECT_EQ(gCurrentMove, c.expect);
            EXPECT_EQ(gHitMarker & HITMARKER_ATTACKSTRING_PRINTED, 0u);
            EXPECT_EQ(gSpecialStatuses[0].ppNotAffectedByPressure, 0);
        }
    }
}

TEST_F(MoveCalling, MetronomeNeverPicksAMoveAboveTheLastOrOneOfTheList)
{
    // The seeds are fixed, so a failure can be repeated. ASSERT stops at the first bad seed, and
    // the trace names it.
    for (u16 seed = 0; seed < 400; seed++)
    {
        SCOPED_TRACE(seed);
        ResetPipelineState();
        SeedRng(seed);
        RunOne([](ScriptAsm *a) { BS_metronome(a); }, 1);
        ASSERT_GE(gCurrentMove, 1);
        ASSERT_LE(gCurrentMove, 354);
        // Metronome is barred from the full list, so 150 and 151 behind mimic's mark must not turn
        // up either.
        for (u16 listed : kForbidden)
            ASSERT_NE(gCurrentMove, listed);
        ASSERT_EQ(gBattlescriptCurrInstr, EffectOf(gCurrentMove));
    }
}

TEST_F(MoveCalling, MetronomeDrawsAgainForAListedMove)
{
    // The first draw is the move behind the mark: it is thrown away.
    SeedWhere([](u16 r) { return (r & 0x1FF) + 1 == kBehindMark; });
    // SeedWhere has left the generator just before the wanted draw. The state is saved here so the
    // same sequence can be replayed after the command.
    u32 seedState = gRngValue;
    RunOne([](ScriptAsm *a) { BS_metronome(a); }, 1);
    EXPECT_NE(gCurrentMove, kBehindMark);
    // Replays what the command should have drawn: skip the rejected first number, then draw until
    // one is in range. The mask and the + 1 give 1 to 512, so 355 to 512 are drawn again. The
    // replay checks the range but not the list, so the draw it settles on must be an unlisted
    // move.
    gRngValue = seedState;
    Random();
    u16 next;
    do
        next = (u16)((Random() & 0x1FF) + 1);
    while (next > 354);
    EXPECT_EQ(gCurrentMove, next);
}

TEST_F(MoveCalling, SleepTalkSkipsUnusableMovesAndKeepsAMoveOutOfPp)
{
    struct Case
    {
        const char *name;
        std::vector<u16> moves;
        std::vector<u8> pp;
        u16 expect;   // 0: fails (advances)
    };
    // In the first case every slot is barred: sleep talk itself, mirror move, a two-turn move and
    // 264. In the second only slot 1 can be chosen, and its 0 PP must not rule it out. With one
    // candidate at most, the seed does not affect the result.
    const Case cases[] = {
        {"every move unusable", {kSleepTalk, kMirror, kTwoTurn, 264}, {5, 5, 5, 5}, 0},
        {"the only usable move has no PP left", {kSleepTalk, kPlainA, 253, 0}, {5, 0, 5, 0}, kPlainA},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        ResetPipelineState();
        for (u8 i = 0; i < 4; i++)
        {
            gBattleCritters[0].moves[i] = c.moves[i];
            gBattleCritters[0].pp[i] = c.pp[i];
        }
        // Starts at a slot other than the expected 1, so the test sees the command write it.
        gCurrMovePos = 0;
        SeedRng(7);
        RunOne([](ScriptAsm *a) { BS_trychoosesleeptalkmove(a, ScrLabel("fail")); }, 5);
        // The branch sense is reversed here: the address operand is taken when a move was found,
        // and going on means that none was usable.
        if (c.expect == 0)
            EXPECT_TRUE(Advanced());
        else
        {
            EXPECT_TRUE(Failed());   // the address taken when a move was chosen
            EXPECT_EQ(gCalledMove, c.expect);
            EXPECT_EQ(gCurrMovePos, 1);
        }
    }
}

TEST_F(MoveCalling, AssistTakesNoMoveFromItsOwnSlotOrAnEgg)
{
    // Empties all slots first, since any creature left in the party could supply further moves.
    for (u32 i = 0; i < PARTY_SIZE; i++)
        ZeroCritterData(&gPlayerParty[i]);
    // Only kPlainB can be called. Slot 0 is the user itself, kAssist and both listed moves are
    // barred, including the one behind mimic's mark, and slot 2 is an egg. Wrongly admitting one
    // of them would show as another move within the fifty seeds.
    gPlayerParty[0] = PartyCritter({kPlainA});
    gPlayerParty[1] = PartyCritter({kPlainB, kAssist, kForbiddenA, kBehindMark});
    gPlayerParty[2] = PartyCritter({kPlainC}, true);
    gBattlerPartyIndexes[0] = 0;
    for (u16 seed = 0; seed < 50; seed++)
    {
        SeedRng(seed);
        // Set again on each pass because the command clears it when it succeeds.
        gHitMarker = HITMARKER_ATTACKSTRING_PRINTED;
        RunOne([](ScriptAsm *a) { BS_assistattackselect(a, ScrLabel("fail")); }, 5);
        ASSERT_TRUE(Advanced());
        ASSERT_EQ(gCalledMove, kPlainB);
        EXPECT_EQ(gHitMarker & HITMARKER_ATTACKSTRING_PRINTED, 0u);
    }
    // A party of one has nothing to call.
    ZeroCritterData(&gPlayerParty[1]);
    // The egg is still in slot 2, so this also shows that an egg alone gives nothing to call.
    RunOne([](ScriptAsm *a) { BS_assistattackselect(a, ScrLabel("fail")); }, 5);
    EXPECT_TRUE(Failed());
}

TEST_F(MoveCalling, NaturePowerPushesTheTerrainsMoveAndGoesOn)
{
    // Neighbouring terrains get different moves: 0 gives 33, 1 gives 34, 2 gives 35. The last
    // entry gets a move of its own, so reading entry 9 cannot be mistaken for another terrain.
    for (u16 t = 0; t < BATTLE_TERRAIN_TABLE_COUNT; t++)
        sNaturePowerMoves[t] = (u16)(kPlainA + (t % 3));
    sNaturePowerMoves[9] = kMystery;
    for (u8 terrain : {0, 2, 9, 200})
    {
        SCOPED_TRACE(terrain);
        gBattleTerrain = terrain;
        // Emptied so that StackTop can only show what this run pushed.
        gBattleResources->battleScriptsStack->size = 0;
        RunOne([](ScriptAsm *a) { BS_callterrainattack(a); }, 1);
        // A terrain past the table uses entry 9, so terrain 200 must give kMystery just as terrain
        // 9 does.
        u16 expect = sNaturePowerMoves[terrain < 10 ? terrain : 9];
        // Unlike mirror move, the command leaves the pointer in its own script and puts the called
        // script's address on the stack.
        EXPECT_TRUE(Advanced());
        EXPECT_EQ(gCurrentMove, expect);
        EXPECT_EQ(StackTop(), EffectOf(expect));
    }
}

// --- Copying ---

TEST_F(MoveCalling, MimicAndSketchCopyOnlyWhatTheyMay)
{
    struct Case
    {
        const char *name;
        bool sketch;
        u16 last;
        bool transformed;
        u8 slot;
        bool copies;
    };
    const Case cases[] = {
        {"mimic: a move behind the mark", false, kBehindMark, false, 1, true},
        {"mimic: a listed move", false, kForbiddenB, false, 1, false},
        {"mimic: mirror move itself", false, kMirror, false, 1, false},
        {"mimic: a known move", false, kPlainA, false, 1, false},
        {"mimic: transformed", false, kPlainC, true, 1, false},
        {"mimic: nothing used", false, 0xFFFF, false, 1, false},
        {"sketch: a listed move is fine", true, kForbiddenB, false, 2, true},
        {"sketch: struggle", true, 165, false, 2, false},
        {"sketch: sketch", true, 166, false, 2, false},
        {"sketch: a known move", true, kPlainA, false, 2, false},
        {"sketch: transformed", true, kPlainC, true, 2, false},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        ResetPipelineState();
        sSent.clear();
        // The known moves are 33, 214 and 165, with the last slot empty. The copy replaces slot 1
        // for mimic and slot 2 for sketch.
        SetMoves(0, {kPlainA, kSleepTalk, 165, 0});
        gBattleCritters[0].status2 = c.transformed ? STATUS2_TRANSFORMED : 0;
        // The hostile cases below feed mimic through gLastMoves and sketch through
        // gLastPrintedMoves. Both are set here so that one case table serves the two commands.
        gLastMoves[1] = c.last;
        gLastPrintedMoves[1] = c.last;
        gCurrMovePos = c.slot;
        gChosenMove = kPlainA;
        // A base PP well above 5 tells the two apart: mimic gives the copied move 5, sketch gives
        // it the full 30.
        gBattleMoves[kBehindMark].pp = 30;
        gBattleMoves[kForbiddenB].pp = 30;
        if (c.sketch)
            RunOne([](ScriptAsm *a) { BS_copymovepermanently(a, ScrLabel("fail")); }, 5);
        else
            RunOne([](ScriptAsm *a) { BS_mimicattackcopy(a, ScrLabel("fail")); }, 5);
        // The chosen move is reset whether or not the copy succeeds, so this check comes before
        // the cases split.
        EXPECT_EQ(gChosenMove, 0xFFFF);
        EXPECT_EQ(c.copies ? Advanced() : Failed(), true);
        if (!c.copies)
        {
            EXPECT_TRUE(sSent.empty());
            // A refused copy must leave no trace: no controller message and no slot marked as
            // mimicked.
            EXPECT_EQ(gDisableStructs[0].mimickedMoves, 0);
            continue;
        }
        EXPECT_EQ(gBattleCritters[0].moves[c.slot], c.last);
        EXPECT_EQ(gBattleCritters[0].pp[c.slot], c.sketch ? 30 : 5);
        EXPECT_EQ(gBattleTextBuff1[1], B_TEXTBUF_MOVE);
        // The move id follows the type byte in the text buffer, low byte first.
        EXPECT_EQ(gBattleTextBuff1[2] | gBattleTextBuff1[3] << 8, c.last);
        if (c.sketch)
        {
            // The party record learns the move: moves and PP go to the controller.
            ASSERT_EQ(sSent.size(), 1u);
            EXPECT_EQ(sSent[0].command, CONTROLLER_SETCRITTERDATA);
            EXPECT_EQ(sSent[0].bytes[1], REQUEST_MOVES_PP_BATTLE);
            // The data starts at byte 3 of the message: four two-byte moves, then four PP bytes.
            // For slot 2 the move is the word at 3 + 4 = 7 and its PP is the byte at 3 + 8 + 2 =
            // 13.
            EXPECT_EQ(sSent[0].Word(3 + c.slot * 2), c.last);
            EXPECT_EQ(sSent[0].bytes[3 + 8 + c.slot], 30);
            EXPECT_EQ(gDisableStructs[0].mimickedMoves, 0);
        }
        else
        {
            EXPECT_TRUE(sSent.empty());
            // One bit per slot, so a copy into slot 1 gives 2. Sketch leaves the mask at 0 because
            // its move goes into the party record.
            EXPECT_EQ(gDisableStructs[0].mimickedMoves, 1 << c.slot);
        }
    }
}

TEST_F(MoveCalling, TransformCopiesTheRecordUpToThePpAndKeepsHpAndLevel)
{
    SetBattler(1, kFire, kWater, 150, 33);
    gBattleCritters[1].species = 77;
    gBattleCritters[1].attack = 222;
    gBattleCritters[1].personality = 0x12345678;
    gBattleCritters[1].statStages[1] = 9;
    SetMoves(1, {kPlainA, kPlainB, kTwoTurn, 0});
    // Below the cap of 5, so the two PP checks further down cover both sides: this move keeps 3,
    // while kPlainB is cut to 5.
    gBattleMoves[kPlainA].pp = 3;
    // Values of the user's own that must survive the copy of the target's record.
    gBattleCritters[0].hp = 61;
    gBattleCritters[0].level = 12;
    // Non-zero beforehand so that the resets on success can be seen.
    gDisableStructs[0].mimickedMoves = 3;
    gDisableStructs[0].disabledMove = kPlainC;

    // First run: a target in the air cannot be copied. With no failure address the command still
    // advances and reports through the result flags and the message chooser in
    // gBattleCommunication[5].
    gStatuses3[1] = STATUS3_ON_AIR;
    gChosenMove = 1;
    RunOne([](ScriptAsm *a) { BS_transformdataexecution(a); }, 1);
    EXPECT_TRUE(Advanced());
    EXPECT_EQ(gChosenMove, 0xFFFF);
    EXPECT_EQ(gMoveResultFlags & MOVE_RESULT_FAILED, MOVE_RESULT_FAILED);
    EXPECT_EQ(gBattleCommunication[5], 1);
    // Species 1 is the user's own from the reset state, which shows that nothing was copied.
    EXPECT_EQ(gBattleCritters[0].species, 1);
    EXPECT_EQ(gBattleCritters[0].status2 & STATUS2_TRANSFORMED, 0u);

    // Second run: the target can be reached again. The failed result flag and the chosen move are
    // set back by hand, since the first run changed both.
    gStatuses3[1] = 0;
    gMoveResultFlags = 0;
    gChosenMove = 1;
    RunOne([](ScriptAsm *a) { BS_transformdataexecution(a); }, 1);
    EXPECT_TRUE(Advanced());
    EXPECT_EQ(gChosenMove, 0xFFFF);
    EXPECT_EQ(gMoveResultFlags, 0);
    EXPECT_EQ(gBattleCommunication[5], 0);
    const BattleCritter &mon = gBattleCritters[0];
    EXPECT_EQ(mon.species, 77);
    EXPECT_EQ(mon.attack, 222);
    EXPECT_EQ(mon.type1, kFire);
    EXPECT_EQ(mon.type2, kWater);
    EXPECT_EQ(mon.ability, 33);
    EXPECT_EQ(mon.statStages[1], 9);
    EXPECT_EQ(mon.moves[1], kPlainB);
    EXPECT_EQ(mon.pp[0], 3);
    EXPECT_EQ(mon.pp[1], 5);
    EXPECT_EQ(mon.hp, 61);
    EXPECT_EQ(mon.level, 12);
    EXPECT_NE(mon.status2 & STATUS2_TRANSFORMED, 0u);
    // The target's personality is kept apart from the battle record so that it stays available
    // after the transformation.
    EXPECT_EQ(gDisableStructs[0].transformedCritterPersonality, 0x12345678u);
    EXPECT_EQ(gDisableStructs[0].mimickedMoves, 0);
    EXPECT_EQ(gDisableStructs[0].disabledMove, 0);
    ASSERT_EQ(sSent.size(), 1u);
    EXPECT_EQ(sSent[0].command, CONTROLLER_RESETACTIONMOVESELECTION);
}

// --- Type changes ---

TEST_F(MoveCalling, ConversionCountsTheMysteryTypeAsGhostOnlyForAGhost)
{
    struct Case
    {
        const char *name;
        u8 type1, type2;
        std::vector<u16> moves;
        int expect;   // -1: fails
    };
    // Traced: in the first case the empty slot 1 ends the count, so the fire move in slot 2 is not
    // considered. In the third, the mystery move reads as normal and kPlainA is fire, both of
    // which the user has. In the last, fire is known and water is the only new type. No case has
    // two candidates, so the seed has no influence.
    const Case cases[] = {
        {"a ghost ignores a mystery move", kGhost, kGhost, {kMystery, 0, kPlainA, 0}, -1},
        {"others read it as normal", kFire, kFire, {kMystery, 0, 0, 0}, kNormal},
        {"a normal user has no new type from it", kNormal, kFire, {kMystery, kPlainA, 0, 0}, -1},
        {"the first empty slot ends the count", kFire, kFire, {kPlainA, 0, kPlainB, 0}, -1},
        {"a new type", kFire, kNormal, {kPlainA, kPlainB, 0, 0}, kWater},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        ResetPipelineState();
        SetBattler(0, c.type1, c.type2);
        for (u8 i = 0; i < 4; i++)
            gBattleCritters[0].moves[i] = c.moves[i];
        SeedRng(3);
        RunOne([](ScriptAsm *a) { BS_tryconversiontypechange(a, ScrLabel("fail")); }, 5);
        if (c.expect < 0)
        {
            EXPECT_TRUE(Failed());
            EXPECT_EQ(gBattleCritters[0].type1, c.type1);
            continue;
        }
        EXPECT_TRUE(Advanced());
        // A new type replaces both of the user's types, so a dual type becomes a single one.
        EXPECT_EQ(gBattleCritters[0].type1, c.expect);
        EXPECT_EQ(gBattleCritters[0].type2, c.expect);
        EXPECT_EQ(gBattleTextBuff1[1], B_TEXTBUF_TYPE);
        EXPECT_EQ(gBattleTextBuff1[2], c.expect);
    }
}

TEST_F(MoveCalling, ConversionTwoTakesAResistanceToTheLastHitAndItsFailures)
{
    // Fire resists water (5) in the chart; fire against fire is not listed.
    struct Case
    {
        const char *name;
        u16 landed;
        u8 hitBy;
        bool hitterLocked;
        u16 hitType;
        int expect;
    };
    // A usable landed move is needed first, then the hitter's lock is considered for two-turn
    // moves only, then the chart. The successful cases expect one fixed type, so the chart must
    // not gain a second type resisting fire or kGround.
    const Case cases[] = {
        {"hit by nothing", 0, 1, false, kFire, -1},
        {"hit by a move that left no record", 0xFFFF, 1, false, kFire, -1},
        {"a two-turn move whose user is locked in it", kTwoTurn, 1, true, kFire, -1},
        {"a two-turn move whose user is free", kTwoTurn, 1, false, kFire, kWater},
        {"a hitter id out of range is not locked", kTwoTurn, 0xFF, true, kFire, kWater},
        {"a type nothing resists", kPlainA, 1, false, kTypeTwelve, -1},
        {"the immunity counts as a resistance", kPlainA, 1, false, kGround, kTypeTwo},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        ResetPipelineState();
        gLastLandedMoves[0] = c.landed;
        gLastHitBy[0] = c.hitBy;
        gLastHitByType[0] = c.hitType;
        // The lock is put on battler 1 even when the recorded hitter is 0xFF. That case shows that
        // the out-of-range id is not used to look up a status.
        gBattleCritters[1].status2 = c.hitterLocked ? STATUS2_MULTIPLETURNS : 0;
        SeedRng(11);
        RunOne([](ScriptAsm *a) { BS_settypetorandomresistance(a, ScrLabel("fail")); }, 5);
        if (c.expect < 0)
        {
            EXPECT_TRUE(Failed());
            // kNeutral is the user's type after ResetPipelineState, so this means it was left
            // alone.
            EXPECT_EQ(gBattleCritters[0].type1, kNeutral);
            continue;
        }
        EXPECT_TRUE(Advanced());
        EXPECT_EQ(gBattleCritters[0].type1, c.expect);
        EXPECT_EQ(gBattleCritters[0].type2, c.expect);
    }
}

TEST_F(MoveCalling, ConversionTwoScansTheChartAfterAThousandMissedDraws)
{
    // A seed whose thousand draws (each 0-111) never name some entry; the
    // only resistance is put there, so only the scan after them finds it.
    constexpr u32 kEntries = 112, kTries = 1000;
    u16 seed = 0;
    u32 entry = kEntries, draws = 0;
    // A given entry is missed by a thousand even draws with a chance of (111/112)^1000, about
    // 0.00013. Over 112 entries that makes roughly one seed in seventy suitable, so the search
    // normally ends early. It stops as soon as an entry is found, which leaves the draw count of
    // that seed in place.
    for (u32 s = 0; s <= 0xFFFF && entry == kEntries; s++)
    {
        SeedRng((u16)s);
        bool drawn[kEntries] = {};
        draws = 0;
        for (u32 t = 0; t < kTries; t++)
        {
            u32 i;
            do
            {
                i = Random() & 0x7F;
                // Counts rejected numbers too: 112 to 127 pass the mask but are drawn again.
                // Replaying this many raw calls must land on the same generator state as the
                // command.
                draws++;
            } while (i >= kEntries);
            drawn[i] = true;
        }
        for (u32 i = 0; i < kEntries && entry == kEntries; i++)
            if (!drawn[i])
            {
                entry = i;
                seed = (u16)s;
            }
    }
    ASSERT_LT(entry, kEntries) << "no seed leaves an entry undrawn";
    SeedRng(seed);
    // Works out in advance where the generator stands after the thousand tries, for the last check
    // of the test.
    for (u32 d = 0; d < draws; d++)
        Random();
    u32 afterDraws = gRngValue;

    // Each row is attacking type, defending type and multiplier, three bytes in all. The filler
    // rows have water attacking, so none of them applies to a fire hit; the one at the undrawn
    // entry says that water takes fire at 5.
    for (u32 i = 0; i < kEntries; i++)
    {
        u8 row[3] = {kWater, kFire, 20};   // water on fire, super effective: no resistance to fire
        if (i == entry)
        {
            row[0] = kFire;
            row[1] = kWater;
            row[2] = 5;
        }
        memcpy(&gTypeEffectiveness[i * 3], row, 3);
    }
    ResetPipelineState();
    gLastLandedMoves[0] = kPlainA;
    gLastHitBy[0] = 1;
    gLastHitByType[0] = kFire;
    // Seeded last, right before the run, so that nothing in the setup can shift the sequence found
    // above.
    SeedRng(seed);
    RunOne([](ScriptAsm *a) { BS_settypetorandomresistance(a, ScrLabel("fail")); }, 5);
    EXPECT_TRUE(Advanced());
    EXPECT_EQ(gBattleCritters[0].type1, kWater);
    EXPECT_EQ(gBattleCritters[0].type2, kWater);
    EXPECT_EQ(gRngValue, afterDraws) << "the scan came after all thousand draws and drew nothing";
}

TEST_F(MoveCalling, CamouflageTakesTheTerrainsTypeUnlessItHasIt)
{
    // Only entry 9 differs, so a result of kIce for terrain 250 shows that terrains past the table
    // use that entry.
    for (u8 t = 0; t < BATTLE_TERRAIN_TABLE_COUNT; t++)
        sTerrainToType[t] = t == 9 ? kIce : kFire;
    struct Case
    {
        u8 terrain;
        u8 type1;
        int expect;
    };
    // The second case fails because the user already has the terrain's type.
    const Case cases[] = {{0, kNeutral, kFire}, {0, kFire, -1}, {9, kNeutral, kIce}, {250, kNeutral, kIce}};
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.terrain);
        ResetPipelineState();
        SetBattler(0, c.type1, kNeutral);
        gBattleTerrain = c.terrain;
        RunOne([](ScriptAsm *a) { BS_settypetoterrain(a, ScrLabel("fail")); }, 5);
        EXPECT_EQ(c.expect < 0 ? Failed() : Advanced(), true);
        if (c.expect >= 0)
        {
            // The second type starts as kNeutral in each case, so finding the terrain's type here
            // means that it was replaced.
            EXPECT_EQ(gBattleCritters[0].type2, c.expect);
        }
    }
}

// --- Abilities and items ---

TEST_F(MoveCalling, RolePlayAndSkillSwapRefuseWonderGuardAndEmptyAbilities)
{
    struct Case
    {
        const char *name;
        bool swap;
        u8 mine, theirs;
        u8 resultFlags;
        bool done;
    };
    // Ability 25 is wonder guard. Role play needs the target to have an ability, while skill swap
    // refuses only when both sides are empty.
    const Case cases[] = {
        {"role play copies", false, 5, 40, 0, true},
        {"role play: no ability", false, 5, 0, 0, false},
        {"role play: wonder guard", false, 5, 25, 0, false},
        {"skill swap exchanges", true, 5, 40, 0, true},
        {"skill swap: one side empty is fine", true, 0, 40, 0, true},
        {"skill swap: both empty", true, 0, 0, 0, false},
        {"skill swap: wonder guard on the user", true, 25, 40, 0, false},
        {"skill swap: the move missed", true, 5, 40, MOVE_RESULT_MISSED, false},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        ResetPipelineState();
        gBattleCritters[0].ability = c.mine;
        gBattleCritters[1].ability = c.theirs;
        gMoveResultFlags = c.resultFlags;
        // A marker value that none of the abilities in the table use, so an untouched
        // gLastUsedAbility can be recognised.
        gLastUsedAbility = 99;
        if (c.swap)
            RunOne([](ScriptAsm *a) { BS_tryswapabilities(a, ScrLabel("fail")); }, 5);
        else
            RunOne([](ScriptAsm *a) { BS_trycopyability(a, ScrLabel("fail")); }, 5);
        EXPECT_EQ(c.done ? Advanced() : Failed(), true);
        // Both commands give the user the target's ability, but only skill swap changes the
        // target. From 5 and 40, role play leaves 40 and 40, skill swap 40 and 5.
        u8 mine = c.done ? c.theirs : c.mine;
        u8 theirs = c.done && c.swap ? c.mine : c.theirs;
        EXPECT_EQ(gBattleCritters[0].ability, mine);
        EXPECT_EQ(gBattleCritters[1].ability, theirs);
        // Role play records the copied ability here; skill swap and every refusal leave the marker
        // in place.
        EXPECT_EQ(gLastUsedAbility, c.done && !c.swap ? c.theirs : 99);
    }
}

TEST_F(MoveCalling, TrickChecksTowerKnockOffMailAndStickyHoldBeforeTheSwap)
{
    struct Case
    {
        const char *name;
        u32 battleType;
        u8 attacker;
        u8 knockedSide;   // 0xFF none
        u16 mine, theirs;
        u8 ability;
        int result;   // 0 swapped, 1 failed, 2 sticky hold
        // The expected message chooser: 0 when only the target had an item, 1 when only the user
        // had one, 2 when both did. It is checked only after a swap.
        u8 chooser;
    };
    const Case cases[] = {
        {"both hold items", 0, 0, 0xFF, 50, 60, 0, 0, 2},
        {"only the target holds one", 0, 0, 0xFF, 0, 60, 0, 0, 0},
        {"only the user holds one", 0, 0, 0xFF, 50, 0, 0, 0, 1},
        {"the trainer tower", BATTLE_TYPE_TRAINER_TOWER, 0, 0xFF, 50, 60, 0, 1, 0},
        {"the opponent uses it outside a link", 0, 1, 0xFF, 50, 60, 0, 1, 0},
        {"the opponent uses it in the battle tower", BATTLE_TYPE_BATTLE_TOWER, 1, 0xFF, 50, 60, 0, 0, 2},
        {"the target's item was knocked off", 0, 0, 1, 50, 60, 0, 1, 0},
        {"a knock-off does not count in the battle tower", BATTLE_TYPE_BATTLE_TOWER, 0, 1, 50, 60, 0, 0, 2},
        {"no items at all", 0, 0, 0xFF, 0, 0, 0, 1, 0},
        {"an item that never moves", 0, 0, 0xFF, 175, 60, 0, 1, 0},
        {"mail", 0, 0, 0xFF, 50, 125, 0, 1, 0},
        {"sticky hold", 0, 0, 0xFF, 50, 60, 60, 2, 0},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        ResetPipelineState();
        sSent.clear();
        gBattleTypeFlags = c.battleType;
        gTrainerBattleOpponent_A = 3;
        gBattlerAttacker = c.attacker;
        // Battlers 0 and 1 face each other, so flipping the lowest bit gives the other one.
        gBattlerTarget = c.attacker ^ 1;
        u8 target = c.attacker ^ 1;
        gBattleCritters[c.attacker].item = c.mine;
        gBattleCritters[target].item = c.theirs;
        gBattleCritters[target].ability = c.ability;
        // The record is one mask per side with a bit for each party slot. The knock-off cases have
        // battler 0 attacking, so the target's slot is that of battler 1.
        if (c.knockedSide != 0xFF)
            gWishFutureKnock.knockedOffCritters[c.knockedSide] = (u8)(1u << gBattlerPartyIndexes[1]);
        // Set for both battlers because a swap must release both from a move their old item had
        // locked them into.
        gBattleStruct->choicedMove[0] = gBattleStruct->choicedMove[1] = kPlainA;
        gBattleStruct->changedItems[c.attacker] = 0;
        RunOne([](ScriptAsm *a) { BS_tryswapitems(a, ScrLabel("fail")); }, 5);
        if (c.result == 1)
        {
            EXPECT_TRUE(Failed());
            EXPECT_EQ(gBattleCritters[c.attacker].item, c.mine);
            EXPECT_EQ(gBattleCritters[target].item, c.theirs);
            EXPECT_TRUE(sSent.empty());
            continue;
        }
        if (c.result == 2)
        {
            // Sticky hold neither advances nor fails: the pointer goes to a script of its own, and
            // the target keeps its item.
            EXPECT_EQ(gBattlescriptCurrInstr, BattleScriptLabel(BattleScript_StickyHoldActivates));
            EXPECT_EQ(gLastUsedAbility, 60);
            EXPECT_EQ(gBattleCritters[target].item, c.theirs);
            continue;
        }
        EXPECT_TRUE(Advanced());
        EXPECT_EQ(gBattleCritters[c.attacker].item, 0);   // it takes the new item at the move end
        // The user's new item waits here while its battle record shows an empty hand. Its
        // controller message below already carries the new item.
        EXPECT_EQ(gBattleStruct->changedItems[c.attacker], c.theirs);
        EXPECT_EQ(gBattleCritters[target].item, c.mine);
        EXPECT_EQ(gBattleStruct->choicedMove[0], 0);
        EXPECT_EQ(gBattleStruct->choicedMove[1], 0);
        EXPECT_EQ(gBattleCommunication[5], c.chooser);
        ASSERT_EQ(sSent.size(), 2u);
        EXPECT_EQ(sSent[0].battler, c.attacker);
        EXPECT_EQ(sSent[0].Word(3), c.theirs);
        EXPECT_EQ(sSent[1].battler, target);
        EXPECT_EQ(sSent[1].Word(3), c.mine);
    }
}

TEST_F(MoveCalling, RecycleRestoresTheUsedItemOnlyToAnEmptyHand)
{
    gBattleStruct->usedHeldItems[0] = 77;
    // A full hand makes the command fail, and the used item must stay on record for a later try.
    gBattleCritters[0].item = 5;
    RunOne([](ScriptAsm *a) { BS_tryrecycleitem(a, ScrLabel("fail")); }, 5);
    EXPECT_TRUE(Failed());
    EXPECT_EQ(gBattleStruct->usedHeldItems[0], 77);
    gBattleCritters[0].item = 0;
    RunOne([](ScriptAsm *a) { BS_tryrecycleitem(a, ScrLabel("fail")); }, 5);
    EXPECT_TRUE(Advanced());
    EXPECT_EQ(gBattleCritters[0].item, 77);
    EXPECT_EQ(gLastUsedItem, 77);
    EXPECT_EQ(gBattleStruct->usedHeldItems[0], 0);
    // The success above cleared the record and filled the hand, so the same item cannot be
    // restored twice.
    RunOne([](ScriptAsm *a) { BS_tryrecycleitem(a, ScrLabel("fail")); }, 5);
    EXPECT_TRUE(Failed());
}

TEST_F(MoveCalling, PickupNeverFillsAHolderOrAnEggAndDrawsOnlyForTheOthers)
{
    // The chances are running totals: 6, 12, 18 and so on. A roll of 47 falls to the first total
    // above it, 48 at index 7, which is item 207.
    for (u32 i = 0; i < PICKUP_ITEMS_COUNT; i++)
        sPickupItems[i] = PickupItem{(u16)(200 + i), (u8)(i * 6 + 6), 0};
    // All three creatures are of this species, so the ability does not tell them apart; only the
    // held item and the egg flag do.
    gSpeciesInfo[battle_world::kSwift].abilities[0] = 53;
    for (u32 i = 0; i < PARTY_SIZE; i++)
        ZeroCritterData(&gPlayerParty[i]);
    gPlayerParty[0] = PartyCritter({kPlainA});
    u16 held = 9;
    SetCritterData(&gPlayerParty[0], CRITTER_FIELD_HELD_ITEM, &held);
    gPlayerParty[1] = PartyCritter({kPlainA}, true);
    gPlayerParty[2] = PartyCritter({kPlainA});
    // Find a seed whose first draw finds something for the one eligible.
    u16 seed = SeedWhere([](u16 r) { return r % 10 == 0; });
    // Replays the command's two draws by hand: the first decides whether something is found, the
    // second which item. Index 15 is the fallback, so rolls of 90 and above give item 215.
    SeedRng(seed);
    Random();
    u32 roll = Random() % 100;
    u16 expect = sPickupItems[15].itemId;
    for (u32 j = 0; j < 15; j++)
    {
        if (roll < sPickupItems[j].chance)
        {
            expect = sPickupItems[j].itemId;
            break;
        }
    }
    // A draw spent on the holder or the egg would leave the generator further along than this.
    u32 after = gRngValue;
    SeedRng(seed);
    RunOne([](ScriptAsm *a) { BS_pickup(a); }, 1);
    EXPECT_TRUE(Advanced());
    EXPECT_EQ(GetCritterData3(&gPlayerParty[0], CRITTER_FIELD_HELD_ITEM, nullptr), 9u);
    EXPECT_EQ(GetCritterData3(&gPlayerParty[1], CRITTER_FIELD_HELD_ITEM, nullptr), 0u);
    EXPECT_EQ(GetCritterData3(&gPlayerParty[2], CRITTER_FIELD_HELD_ITEM, nullptr), expect);
    EXPECT_EQ(gRngValue, after);   // two draws, both for the third creature
}

TEST_F(MoveCalling, SecretPowerSetsTheEffectByTerrain)
{
    const u8 expect[] = {2, 1, 27, 23, 22, 24, 7, 8, 5, 5};
    for (u8 t = 0; t < 10; t++)
    {
        SCOPED_TRACE(t);
        gBattleTerrain = t;
        RunOne([](ScriptAsm *a) { BS_getsecretpowereffect(a); }, 1);
        EXPECT_EQ(gBattleCommunication[3], expect[t]);
    }
}

TEST_F(MoveCalling, ThePredicatesOfTwoTurnAndCallableMoves)
{
    // Effect 151 is given to kPlainC for this test alone; it is the one whose turn count depends
    // on the weather below.
    SetMove(kPlainC, 120, kNormal, 100, 151);
    EXPECT_TRUE(IsTwoTurnsMove(kTwoTurn));
    EXPECT_FALSE(IsTwoTurnsMove(kPlainA));
    EXPECT_FALSE(IsTwoTurnsMove(0xFFFF));
    EXPECT_EQ(AttacksThisTurn(0, kTwoTurn), 2);
    // The marker makes the two-turn move return 1 instead of 2, while a one-turn move returns 2
    // either way. The order matters, since the marker stays set for the remaining checks.
    gHitMarker = 0x8000000;
    EXPECT_EQ(AttacksThisTurn(0, kTwoTurn), 1);
    EXPECT_EQ(AttacksThisTurn(0, kPlainA), 2);
    EXPECT_EQ(AttacksThisTurn(0, kPlainC), 1);
    // With this weather the effect 151 move returns 2 although the marker is still set.
    gBattleWeather = 0x20;
    EXPECT_EQ(AttacksThisTurn(0, kPlainC), 2);
    // Move 0, an empty slot, has to be refused along with the four calling moves.
    for (u16 m : {0, 118, 119, 214, 274})
        EXPECT_TRUE(IsInvalidForSleepTalkOrAssist(m)) << m;
    EXPECT_FALSE(IsInvalidForSleepTalkOrAssist(kPlainA));
    EXPECT_TRUE(IsMoveUncopyableByMimic(118));
    EXPECT_TRUE(IsMoveUncopyableByMimic(kForbiddenA));
    // Mimic's part of the list ends at the mark, so a move listed only behind it can still be
    // copied.
    EXPECT_FALSE(IsMoveUncopyableByMimic(kBehindMark));
}

// --- Hostile tables and values ---

TEST_F(MoveCalling, HostileTablesAndValuesEndOrFailCleanly)
{
    struct Case
    {
        const char *name;
        std::function<void()> set;
        std::function<void(ScriptAsm *)> command;
        u32 length;
        // Any other value, written as 3 below, means the pointer must end up somewhere among the
        // effect scripts.
        int expect;   // 0 advances, 1 fails, 2 the script ended
    };
    const Case cases[] = {
        {"a called move whose effect has no script",
         [] {
             SetLastTakenMove(0, kPlainA);
             // An effect without a script must end the action instead of sending the pointer to
             // address 0.
             gBattleScriptsForMoveEffects[gBattleMoves[kPlainA].effect] = 0;
         },
         [](ScriptAsm *a) { BS_trymirrormove(a); }, 1, 2},
        {"a move id past the table calls move 0's effect",
         [] { SetLastTakenMove(0, 4000); }, [](ScriptAsm *a) { BS_trymirrormove(a); }, 1, 3},
        {"nature power with a terrain past the table and no script",
         [] {
             gBattleTerrain = 99;
             // Two fallbacks in a row: terrain 99 uses entry 9, and move 3000 uses move 0's
             // effect, whose script is then removed. The run must still end in order.
             sNaturePowerMoves[9] = 3000;
             gBattleScriptsForMoveEffects[gBattleMoves[0].effect] = 0;
         },
         [](ScriptAsm *a) { BS_callterrainattack(a); }, 1, 2},
        {"mimic in a slot past the fourth",
         [] {
             gLastMoves[1] = kPlainC;
             // Slots are numbered 0 to 3, so this is the first one out of range; the sketch case
             // tries one further off.
             gCurrMovePos = 4;
         },
         [](ScriptAsm *a) { BS_mimicattackcopy(a, ScrLabel("fail")); }, 5, 1},
        {"sketch in a slot past the fourth",
         [] {
             gLastPrintedMoves[1] = kPlainC;
             gCurrMovePos = 9;
         },
         [](ScriptAsm *a) { BS_copymovepermanently(a, ScrLabel("fail")); }, 5, 1},
        {"mimic of a move id past the table",
         [] { gLastMoves[1] = 999; }, [](ScriptAsm *a) { BS_mimicattackcopy(a, ScrLabel("fail")); }, 5, 1},
        {"a forbidden list without marks (zero pack) for assist",
         [] {
             // With neither mark in the list, the search has to stop at the table's size. kPlainA
             // is not among the zeros, so it can be called.
             memset(sMovesForbiddenToCopy, 0, sizeof(sMovesForbiddenToCopy));
             for (u32 i = 0; i < PARTY_SIZE; i++)
                 ZeroCritterData(&gPlayerParty[i]);
             gPlayerParty[1] = PartyCritter({kPlainA});
         },
         [](ScriptAsm *a) { BS_assistattackselect(a, ScrLabel("fail")); }, 5, 0},
        {"a forbidden list full of moves without an end for metronome",
         [] {
             // Fills the list with moves 1 upward and leaves no end mark. The search must stay
             // within the table and metronome must still settle on a move above the listed ones.
             for (u32 i = 0; i < MOVES_FORBIDDEN_TO_COPY_COUNT; i++)
                 sMovesForbiddenToCopy[i] = (u16)(i + 1);
         },
         [](ScriptAsm *a) { BS_metronome(a); }, 1, 3},
        {"conversion two with a chart the pack left zero",
         [] {
             // Zeroed rows have multiplier 0, which counts as a resistance, so the command is
             // expected to advance. The hitter id 200 is out of range as well.
             memset(gTypeEffectiveness, 0, sizeof(gTypeEffectiveness));
             gLastLandedMoves[0] = kPlainA;
             gLastHitByType[0] = kNormal;
             gLastHitBy[0] = 200;
         },
         [](ScriptAsm *a) { BS_settypetorandomresistance(a, ScrLabel("fail")); }, 5, 0},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        ResetPipelineState();
        // The cases damage shared tables, so the scripts, the forbidden list and the type chart
        // are put back before each one. Entries behind the list's end mark may still hold values
        // from an earlier case.
        for (u32 e = 0; e < MOVE_EFFECTS_COUNT; e++)
            gBattleScriptsForMoveEffects[e] = PcAddrOf(gCallingEffectScripts) + e;
        memcpy(sMovesForbiddenToCopy, kForbidden, sizeof(kForbidden));
        InstallTypeChart();
        SeedRng(1);
        // Runs last, since the resets above would undo what the case has prepared.
        c.set();
        RunOne(c.command, c.length);
        switch (c.expect)
        {
        case 0: EXPECT_TRUE(Advanced()); break;
        case 1: EXPECT_TRUE(Failed()); break;
        case 2: EXPECT_EQ(gCurrentActionFuncId, B_ACTION_TRY_FINISH); break;
        default:
            // A called move: the position is some effect script.
            EXPECT_GE(gBattlescriptCurrInstr, PcAddrOf(gCallingEffectScripts));
            EXPECT_LT(gBattlescriptCurrInstr, PcAddrOf(gCallingEffectScripts) + MOVE_EFFECTS_COUNT);
            break;
        }
    }
}

}   // namespace
