// The animation script interpreter through the animation world: frame
// timing of delays and waits, branches, sprite and task creation with their
// counts, the ending rule, the assembler's bytes, and hostile scripts that
// end as at their end command with one stderr line and nothing left behind.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "anim_world.h"
#include "battle_anim/battle_anim.h"
#include "battle_anim/battle_anim_asm.h"
#include "battle_scene/battle_gfx_sfx_util.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "system/heap.h"
#include "system/sound.h"
#include "system/sound_driver.h"

using namespace anim_world;

namespace {

// --- Effect-library stand-ins the scripts name ---

// A sprite that walks 2 pixels right a frame for gBattleAnimArgs[0]
// frames, read on its first frame.
void AnimTest_WalkRight(Sprite *sprite)
{
    // data[2] marks the first call. The count must be copied then, because later script commands
    // may overwrite gBattleAnimArgs.
    if (sprite->data[2] == 0)
    {
        sprite->data[2] = 1;
        sprite->data[0] = gBattleAnimArgs[0];
    }
    // Tested before the step, so a count of 10 gives 10 steps and the eleventh call destroys the
    // sprite; a count of 0 destroys it with no step.
    if (sprite->data[1] >= sprite->data[0])
    {
        // The counted destroy lowers gAnimVisualTaskCount, which the script's waits and its end
        // depend on.
        DestroyAnimSprite(sprite);
        return;
    }
    sprite->data[1]++;
    sprite->x2 = (s16)(sprite->x2 + 2);
}

// A sprite that remembers the arguments it was made with.
s16 sSeenArgs[ANIM_ARGS_COUNT];
void AnimTest_RecordArgs(Sprite *sprite)
{
    memcpy(sSeenArgs, gBattleAnimArgs, sizeof(sSeenArgs));
    DestroyAnimSprite(sprite);
}

const OamData kOam = {0, OAM_AFFINE_OFF, 0, 0, 0, OAM_SQUARE, 0, 0, 1, 0, 0, 0, 0};
// No palette tag and the battler's tile tag, so scripts can create this sprite without loading
// graphics first.
const SpriteTemplate kWalkTemplate = {kBattlerTileTag, SPRITE_TAG_NONE, &kOam, gDummySpriteAnimTable, nullptr,
                                      gDummySpriteAffineAnimTable, AnimTest_WalkRight};
const SpriteTemplate kArgsTemplate = {kBattlerTileTag, SPRITE_TAG_NONE, &kOam, gDummySpriteAnimTable, nullptr,
                                      gDummySpriteAffineAnimTable, AnimTest_RecordArgs};
// Same contents as kArgsTemplate but at its own address, which is never registered. It shows that
// a template is accepted by its address and not by what it holds.
const SpriteTemplate kNotRegistered = kArgsTemplate;

void AnimTest_EndAtOnce(u8 taskId)
{
    DestroyAnimVisualTask(taskId);
}

// Lives for gBattleAnimArgs[0] runs of the task pass.
void AnimTest_Linger(u8 taskId)
{
    // The old count is compared: with argument 3, runs 1 to 3 see 0, 1 and 2, and run 4 sees 3 and
    // ends the task. The argument is read afresh on each run, so a script must leave word 0 alone
    // meanwhile.
    if (gTasks[taskId].data[0]++ >= gBattleAnimArgs[0])
        DestroyAnimVisualTask(taskId);
}

// Answers in the signal cell.
void AnimTest_Answer(u8 taskId)
{
    gBattleAnimArgs[ANIM_ARG_SIGNAL] = 7;
    DestroyAnimVisualTask(taskId);
}

// Forgets to end through the counted destroy: a leak.
void AnimTest_Leaky(u8 taskId)
{
    DestroyTask(taskId);
}

// Ends counted but keeps a heap block: a leak the report shows.
void AnimTest_KeepsABlock(u8 taskId)
{
    Alloc(64);
    DestroyAnimVisualTask(taskId);
}

// Does the same as AnimTest_EndAtOnce; only the missing registration sets it apart.
void AnimTest_NotRegistered(u8 taskId)
{
    DestroyAnimVisualTask(taskId);
}

}   // namespace

// Scripts hold plain addresses, and the interpreter takes a template or task only if it is
// registered. The names are given here because the templates sit in an unnamed namespace.
PC_GAME_RECORD_NAMED(AnimTest_kWalkTemplate, kWalkTemplate);
PC_GAME_RECORD_NAMED(AnimTest_kArgsTemplate, kArgsTemplate);
PC_GAME_FUNC(AnimTest_EndAtOnce);
// A registered function of another kind: never run as a task.
void AnimTest_NotATask(void)
{
}
PC_GAME_FUNC(AnimTest_NotATask);
PC_GAME_FUNC(AnimTest_Linger);
PC_GAME_FUNC(AnimTest_Answer);
PC_GAME_FUNC(AnimTest_Leaky);
PC_GAME_FUNC(AnimTest_KeepsABlock);

// Room for three script bytes, for the test of a command that runs past the end of its place.
PC_SCRIPT_STORAGE(gAnimTestTinyStore, 3);

namespace {

typedef std::function<void(ScriptAsm *)> Writer;

// Writes the script, finishes it under kScriptEntry and plays that entry for at most budget
// frames. watch picks the sprite whose path the report keeps.
Report RunScript(const Writer &write, int budget = 600, int watch = -1)
{
    write(BeginScript("anim test"));
    FinishScript();
    return RunAnim(Kind::General, kScriptEntry, budget, watch);
}

// Each test starts from a fresh world, and tests that loop over cases install it again for each
// one.
class AnimScript : public ::testing::Test
{
protected:
    void SetUp() override { Install(); }
};

TEST_F(AnimScript, DelaysAndWaitsTakeTheirFrames)
{
    struct Case
    {
        const char *name;
        Writer write;
        int frames;
    };
    // A delay of n takes one frame to read the command, n + 1 polls, and one frame to go on: delay
    // 3 gives 1 + 4 + 1 = 6 and delay 127 gives 130. 200 acts like 0, as it is negative when taken
    // as a signed byte. For two delays of 1, the frame that leaves the first also reads the
    // second, hence 7.
    const Case cases[] = {
        {"end alone", [](ScriptAsm *a) { AA_end(a); }, 1},
        {"delay 0: one poll", [](ScriptAsm *a) { AA_delay(a, 0); AA_end(a); }, 3},
        {"delay 3: four polls", [](ScriptAsm *a) { AA_delay(a, 3); AA_end(a); }, 6},
        {"delay 200: one poll", [](ScriptAsm *a) { AA_delay(a, 200); AA_end(a); }, 3},
        {"delay 127", [](ScriptAsm *a) { AA_delay(a, 127); AA_end(a); }, 130},
        {"two delays", [](ScriptAsm *a) { AA_delay(a, 1); AA_delay(a, 1); AA_end(a); }, 7},
        {"loadspritegfx waits two polls", [](ScriptAsm *a) { AA_loadspritegfx(a, kSheetTag); AA_end(a); }, 4},
        {"nop and nop2 advance a byte", [](ScriptAsm *a) { AA_nop(a); AA_nop2(a); AA_end(a); }, 1},
        {"a lingering task holds waitforvisualfinish",
         [](ScriptAsm *a) {
             // The task runs once inside the command that makes it and then once a frame, so its
             // fourth run, which ends it, comes before the script's poll on frame 4.
             AA_createvisualtask(a, ScrTaskFunc(AnimTest_Linger), 2, AnimArgs{3});
             AA_waitforvisualfinish(a);
             AA_end(a);
         },
         4},
        {"and end",
         [](ScriptAsm *a) {
             // The same count without an explicit wait: end itself holds until the started task is
             // gone.
             AA_createvisualtask(a, ScrTaskFunc(AnimTest_Linger), 2, AnimArgs{3});
             AA_end(a);
         },
         4},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        Install();
        Report r = RunScript(c.write);
        EXPECT_EQ(r.frames, c.frames);
        // The streamed text is evaluated only when the check fails, so front() is never called on
        // an empty list.
        EXPECT_TRUE(r.errors.empty()) << r.errors.front();
        ExpectNoLeak(r);
    }
}

TEST_F(AnimScript, BranchesFollowTheTurnTheArgumentsAndTheSignalCell)
{
    struct Case
    {
        const char *name;
        // Becomes gAnimMoveTurn: two-turn moves choose by whether it is odd or even,
        // jumpifmoveturn by equality.
        u8 turn;
        Writer write;
        s16 expected;   // gBattleAnimArgs[1] at the end
    };
    // Each script sets word 1 to 1 on the first path and 2 on the second.
    auto paths = [](ScriptAsm *a) {
        // Both branch targets are placed after the jump that names them, so labels must resolve
        // forwards. Each path has its own end, so the first cannot run on into the second.
        ScriptAsmLabel(a, "first");
        AA_setarg(a, 1, 1);
        AA_end(a);
        ScriptAsmLabel(a, "second");
        AA_setarg(a, 1, 2);
        AA_end(a);
    };
    const Case cases[] = {
        {"two-turn, even", 2, [&](ScriptAsm *a) { AA_choosetwoturnanim(a, ScrLabel("first"), ScrLabel("second")); paths(a); }, 1},
        {"two-turn, odd", 3, [&](ScriptAsm *a) { AA_choosetwoturnanim(a, ScrLabel("first"), ScrLabel("second")); paths(a); }, 2},
        {"move turn equal", 4, [&](ScriptAsm *a) { AA_jumpifmoveturn(a, 4, ScrLabel("second")); AA_goto(a, ScrLabel("first")); paths(a); }, 2},
        {"move turn not equal", 5, [&](ScriptAsm *a) { AA_jumpifmoveturn(a, 4, ScrLabel("second")); AA_goto(a, ScrLabel("first")); paths(a); }, 1},
        {"contest never jumps", 0, [&](ScriptAsm *a) { AA_jumpifcontest(a, ScrLabel("second")); AA_goto(a, ScrLabel("first")); paths(a); }, 1},
        {"argument equal", 0, [&](ScriptAsm *a) { AA_setarg(a, 9, -5); AA_jumpargeq(a, 9, -5, ScrLabel("second")); AA_goto(a, ScrLabel("first")); paths(a); }, 2},
        {"signal cell from a task", 0,
         [&](ScriptAsm *a) {
             // The task's first run happens within this command, so the jump that follows already
             // finds 7 in the signal cell during the same poll.
             AA_createvisualtask(a, ScrTaskFunc(AnimTest_Answer), 2, AnimArgs{});
             AA_jumpargeq(a, ANIM_ARG_SIGNAL, 7, ScrLabel("second"));
             AA_goto(a, ScrLabel("first"));
             paths(a);
         },
         2},
        {"call and return", 0,
         [&](ScriptAsm *a) {
             AA_call(a, ScrLabel("sub"));
             // Taken only if the subroutine has set word 1 to 2 and come back here. A final 9
             // would mean that it had not run.
             AA_jumpargeq(a, 1, 2, ScrLabel("done"));
             AA_setarg(a, 1, 9);
             ScriptAsmLabel(a, "done");
             AA_end(a);
             // Placed after end, so it can be reached only through the call.
             ScriptAsmLabel(a, "sub");
             AA_setarg(a, 1, 2);
             AA_return(a);
         },
         2},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        Install();
        gAnimMoveTurn = c.turn;
        Report r = RunScript(c.write);
        EXPECT_EQ(gBattleAnimArgs[1], c.expected);
        // Branches, calls and setarg cost no frame; the whole script runs in one poll.
        EXPECT_EQ(r.frames, 1);
        EXPECT_TRUE(r.errors.empty());
        ExpectNoLeak(r);
    }
}

TEST_F(AnimScript, CreatespriteIsThirteenBytesAndFillsTheFirstArgumentWords)
{
    ScriptAsm *a = BeginScript("createsprite");
    // Word 3 lies beyond the three arguments given below, so it must still be 33 when the sprite
    // reads its words.
    AA_setarg(a, 3, 33);
    // The positions before and after the command mark out its bytes, leaving out the setarg in
    // front and the end behind.
    u32 at = a->pos;
    AA_createsprite(a, ScrAddr(&kArgsTemplate), 0x82, AnimArgs{5, -3, 20});
    u32 end = a->pos;
    AA_end(a);
    PcAddr script = FinishScript();
    PcAddr t = PcAddrOf(&kArgsTemplate);
    // One opcode byte, four address bytes with the lowest first, the selector, the argument count,
    // and three 16-bit words: 1 + 4 + 1 + 1 + 6 = 13. The argument -3 is 0xFFFD and so appears as
    // FD FF.
    const u8 expected[13] = {0x02,          (u8)t, (u8)(t >> 8), (u8)(t >> 16), (u8)(t >> 24), 0x82, 0x03,
                             0x05,          0x00,  0xFD,         0xFF,          0x14,          0x00};
    ASSERT_EQ(end - at, 13u);
    EXPECT_EQ(0, memcmp(static_cast<const u8 *>(PcPtrAt(script)) + at, expected, sizeof(expected)));
    // Cleared so that values from an earlier sprite cannot pass for this one's.
    memset(sSeenArgs, 0, sizeof(sSeenArgs));
    Report r = RunAnim(Kind::General, kScriptEntry);
    const s16 seen[ANIM_ARGS_COUNT] = {5, -3, 20, 33, 0, 0, 0, 0};
    EXPECT_EQ(0, memcmp(sSeenArgs, seen, sizeof(seen)));
    ExpectNoLeak(r);
}

TEST_F(AnimScript, TheSubprioritySelectorPicksTheBattlerAndTheOffset)
{
    struct Case
    {
        // Bit 7 picks the target instead of the attacker. Of the other seven bits, a value below
        // 0x40 is subtracted and one from 0x40 up is added after taking 0x40 off: 0x81 gives 40 -
        // 1 = 39 and 0x45 gives 30 + 5 = 35. 0x1C would give 30 - 28 = 2, which is raised to 3.
        u8 selector;
        u8 subpriority;
    };
    // Attacker at position 0 (30), target at position 1 (40).
    const Case cases[] = {{0x00, 30}, {0x81, 39}, {0x45, 35}, {0x1C, 3}, {0x80, 40}, {0x40, 30}};
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.selector);
        Install();
        ScriptAsm *a = BeginScript("subpriority");
        // A count of 100 keeps the sprite alive while the test looks at it.
        AA_createsprite(a, ScrAddr(&kWalkTemplate), c.selector, AnimArgs{100});
        AA_end(a);
        FinishScript();
        LaunchBattleAnimation(gBattleAnims_General, kScriptEntry, FALSE);
        // Polled by hand rather than through RunAnim, which would play the script to its end and
        // leave no sprite to inspect.
        gAnimScriptCallback();
        u8 found = MAX_SPRITES;
        for (u8 i = 0; i < MAX_SPRITES; i++)
            if (gSprites[i].inUse && gSprites[i].template_ == &kWalkTemplate)
                found = i;
        ASSERT_NE(found, MAX_SPRITES);
        EXPECT_EQ(gSprites[found].subpriority, c.subpriority);
        // The sprite starts at the target whichever battler the selector names; the selector
        // affects only the subpriority. The first step does not disturb this check, because it
        // moves x2 and not x.
        EXPECT_EQ(gSprites[found].x, GetBattlerSpriteCoord(1, BATTLER_COORD_X_2));
        EXPECT_EQ(gSprites[found].y, GetBattlerSpriteCoord(1, BATTLER_COORD_Y_PIC_OFFSET));
        EXPECT_EQ(gAnimVisualTaskCount, 1);
    }
}

TEST_F(AnimScript, CountsFollowWhatTheScriptStartedAndEndWaitsForABackgroundFollowTask)
{
    ScriptAsm *a = BeginScript("counts");
    AA_createvisualtask(a, ScrTaskFunc(AnimTest_EndAtOnce), 2, AnimArgs{});
    AA_end(a);
    FinishScript();
    LaunchBattleAnimation(gBattleAnims_General, kScriptEntry, FALSE);
    gAnimScriptCallback();
    // Creation raises the count and the task's own end lowers it again within one command, so end
    // finds 0 on the same poll.
    EXPECT_EQ(gAnimVisualTaskCount, 0);   // the task ended on its first run
    EXPECT_FALSE(gAnimScriptActive);

    AA_end(BeginScript("follow task"));
    FinishScript();
    LaunchBattleAnimation(gBattleAnims_General, kScriptEntry, FALSE);
    // Any value but 0xFF counts as a running follow task, so the entry alone holds the script,
    // with no real task behind it.
    sCritterAnimTaskIdArray[1] = 4;
    for (int i = 0; i < 5; i++)
        gAnimScriptCallback();
    EXPECT_TRUE(gAnimScriptActive);
    sCritterAnimTaskIdArray[1] = 0xFF;
    // With the entry back at 0xFF, a single poll is enough for the script to end.
    gAnimScriptCallback();
    EXPECT_FALSE(gAnimScriptActive);
}

TEST_F(AnimScript, TheHarnessCountsFramesFollowsSpritesAndCatchesALeak)
{
    // Three sprites walking 2 pixels a frame for 10 frames and a task of 3.
    Report r = RunScript(
        [](ScriptAsm *a) {
            AA_loadspritegfx(a, kSheetTag);
            AA_createsprite(a, ScrAddr(&kWalkTemplate), 0, AnimArgs{10});
            AA_createsprite(a, ScrAddr(&kWalkTemplate), 0, AnimArgs{10});
            AA_createsprite(a, ScrAddr(&kWalkTemplate), 0, AnimArgs{10});
            AA_createvisualtask(a, ScrTaskFunc(AnimTest_Linger), 2, AnimArgs{3});
            AA_waitforvisualfinish(a);
            // The tiles may go only after the wait, once the sprites that use the sheet are gone.
            AA_unloadspritegfx(a, kSheetTag);
            AA_end(a);
        },
        600, 8);
    // Frames 1-3: the graphics load and its two polls; the sprites are made
    // on frame 4 and take their first step there (CreateSpriteAndAnimate),
    // 9 more in the sprite passes of frames 4-12, and end in frame 13's; the
    // wait sees the count at 0 on frame 14.
    EXPECT_EQ(r.frames, 14);
    // The checks below read path[3] and path[4], the entries for frames 4 and 5, as the first
    // frame is at index 0.
    ASSERT_GE(r.path.size(), 5u);
    s16 startX = GetBattlerSpriteCoord(1, BATTLER_COORD_X_2);
    EXPECT_EQ(r.path[3].first, startX + 4);   // frame 4: two steps
    EXPECT_EQ(r.path[4].first, startX + 6);
    ExpectNoLeak(r);

    Install();
    Report leak = RunScript(
        [](ScriptAsm *a) {
            AA_createvisualtask(a, ScrTaskFunc(AnimTest_Leaky), 2, AnimArgs{});
            AA_end(a);
        },
        30);
    EXPECT_FALSE(leak.ended);   // the count never drops: end waits for ever
    // The run used up its whole budget, which is kept at 30 because this script cannot end by
    // itself.
    EXPECT_EQ(leak.frames, 30);

    Install();
    Report block = RunScript([](ScriptAsm *a) {
        AA_createvisualtask(a, ScrTaskFunc(AnimTest_KeepsABlock), 2, AnimArgs{});
        AA_end(a);
    });
    EXPECT_TRUE(block.ended);
    // The leak check itself is under test: it has to fail, and its message must name the heap
    // figure that the kept block changed.
    EXPECT_NONFATAL_FAILURE(ExpectNoLeak(block), "heapLargest");
}

TEST_F(AnimScript, HostileScriptsEndAsAtEndWithOneLineAndLeaveNothing)
{
    struct Case
    {
        const char *name;
        Writer write;
        // Text that must appear in the single error line, so each script is shown to fail for its
        // own reason.
        const char *line;
    };
    // Each script breaks one rule. The argument limits differ by command: a create command refuses
    // nine arguments, while setarg and jumpargeq may name word 9, as the branch test does, but not
    // word 16.
    const Case cases[] = {
        {"opcode 48", [](ScriptAsm *a) { BattleAnimAsmBytes(a, {48}); }, "opcode 48"},
        {"opcode 255 after a sprite",
         [](ScriptAsm *a) {
             // The sprite is still walking when the bad opcode is read. The script must then wait
             // for it as end would, so that it is not left behind.
             AA_createsprite(a, ScrAddr(&kWalkTemplate), 0, AnimArgs{5});
             BattleAnimAsmBytes(a, {0xFF});
         },
         "opcode 255"},
        {"a jump out of the script places", [](ScriptAsm *a) { AA_goto(a, ScrAddr(&kWalkTemplate)); }, "no script place"},
        {"a null jump", [](ScriptAsm *a) { AA_call(a, 0); }, "no script place"},
        {"return without call", [](ScriptAsm *a) { AA_return(a); }, "return without a call"},
        {"an unregistered template", [](ScriptAsm *a) { AA_createsprite(a, ScrAddr(&kNotRegistered), 0, AnimArgs{}); },
         "not registered"},
        {"a task address as template", [](ScriptAsm *a) { AA_createsprite(a, ScrTaskFunc(AnimTest_Linger), 0, AnimArgs{}); },
         "not registered"},
        {"an unregistered task",
         [](ScriptAsm *a) { AA_createvisualtask(a, ScrTaskFunc(AnimTest_NotRegistered), 2, AnimArgs{}); },
         "not a registered task"},
        {"a registered function that is not a task",
         [](ScriptAsm *a) { AA_createvisualtask(a, ScrTaskFunc(reinterpret_cast<TaskFunc>(&AnimTest_NotATask)), 2, AnimArgs{}); },
         "not a registered task"},
        {"nine arguments",
         [](ScriptAsm *a) { AA_createvisualtask(a, ScrTaskFunc(AnimTest_Linger), 2, AnimArgs{1, 2, 3, 4, 5, 6, 7, 8, 9}); },
         "9 arguments"},
        {"argument index 16", [](ScriptAsm *a) { AA_setarg(a, 16, 1); }, "argument index 16"},
        {"jumpargeq index 200", [](ScriptAsm *a) { AA_jumpargeq(a, 200, 0, ScrLabel("x")); ScriptAsmLabel(a, "x"); },
         "argument index 200"},
        {"a loop without a wait",
         [](ScriptAsm *a) {
             // Neither command here takes a frame, so this loop would never leave its poll; the
             // limit of 4096 commands breaks it. A loop with a delay is caught by the frame limit
             // instead.
             ScriptAsmLabel(a, "loop");
             AA_setarg(a, 0, 1);
             AA_goto(a, ScrLabel("loop"));
         },
         "4096 commands"},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        Install();
        Report r = RunScript(c.write, 60);
        // Exactly one line: the error must not be repeated on later polls while the script winds
        // down. The assertion also guards the index below.
        ASSERT_EQ(r.errors.size(), 1u);
        EXPECT_NE(r.errors[0].find(c.line), std::string::npos) << r.errors[0];
        EXPECT_LE(r.frames, 12);
        ExpectNoLeak(r);
    }

    // A command cut by the end of its place.
    Install();
    gAnimTestTinyStore[0] = 0x04;   // delay
    gAnimTestTinyStore[1] = 0x13;   // goto, its address past the place
    gAnimTestTinyStore[2] = 0x00;
    // The entry points at the second byte, so the delay in byte 0 is never run. The goto needs
    // four address bytes and only one is left in the place. The address is stored directly, since
    // the assembler writes whole commands.
    gBattleAnims_General[kScriptEntry] = PcAddrOf(&gAnimTestTinyStore[1]);
    Report cut = RunAnim(Kind::General, kScriptEntry, 60);
    ASSERT_EQ(cut.errors.size(), 1u);
    EXPECT_NE(cut.errors[0].find("past its place"), std::string::npos);
    ExpectNoLeak(cut);
}

TEST_F(AnimScript, AScriptStillRunningAfterSixtySecondsOfFramesIsCutWithOneLine)
{
    struct Case
    {
        const char *name;
        Writer write;
    };
    const Case cases[] = {
        {"what it started never ends",
         [](ScriptAsm *a) {
             // One of each kind of thing a script can leave running, visual and sound, so that the
             // cut has to clean up all of them.
             AA_critterbg(a, 0);
             // 32000 frames is several times the sixty seconds allowed, so neither the sprite nor
             // the task can end by itself in time.
             AA_createsprite(a, ScrAddr(&kWalkTemplate), 0, AnimArgs{32000});
             AA_createvisualtask(a, ScrTaskFunc(AnimTest_Linger), 2, AnimArgs{32000});
             AA_panse_adjustnone(a, 90, -64, 63, 1, 255);
             AA_waitforvisualfinish(a);
             AA_end(a);
         }},
        {"a loop of delays",
         [](ScriptAsm *a) {
             ScriptAsmLabel(a, "loop");
             // Nothing is left running here and each wait is short; only the total number of
             // frames shows that the script never ends.
             AA_delay(a, 3);
             AA_goto(a, ScrLabel("loop"));
         }},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        Install();
        // The budget lies above the limit, so it is the interpreter that ends the script and not
        // the harness.
        Report r = RunScript(c.write, ANIM_SCRIPT_FRAME_LIMIT + 100);
        EXPECT_TRUE(r.ended);
        EXPECT_EQ(r.frames, ANIM_SCRIPT_FRAME_LIMIT + 1) << "cut on the poll after 60 seconds of frames";
        ASSERT_EQ(r.errors.size(), 1u);
        EXPECT_NE(r.errors[0].find("general animation"), std::string::npos) << r.errors[0];
        EXPECT_NE(r.errors[0].find("60 seconds"), std::string::npos) << r.errors[0];
        EXPECT_EQ(gAnimVisualTaskCount, 0);
        EXPECT_EQ(gAnimSoundTaskCount, 0);
        ExpectNoLeak(r);
    }

    // A move's script names the move; the next animation runs as usual.
    Install();
    ScriptAsm *a = BeginScript("endless move");
    ScriptAsmLabel(a, "loop");
    AA_delay(a, 1);
    AA_goto(a, ScrLabel("loop"));
    FinishScript();
    // The same script is entered in the move table, so the error line has to name a move instead
    // of a general animation.
    gBattleAnims_Moves[33] = gBattleAnims_General[kScriptEntry];
    Report r = RunAnim(Kind::Move, 33, ANIM_SCRIPT_FRAME_LIMIT + 100);
    EXPECT_TRUE(r.ended);
    ASSERT_EQ(r.errors.size(), 1u);
    // The space after the number keeps a longer one, such as 330, from matching.
    EXPECT_NE(r.errors[0].find("move 33 "), std::string::npos) << r.errors[0];
    // Played without a new Install, so it would show any state that the cut had left behind.
    Report next = RunScript([](ScriptAsm *a) {
        AA_createsprite(a, ScrAddr(&kWalkTemplate), 0, AnimArgs{5});
        AA_waitforvisualfinish(a);
        AA_end(a);
    });
    EXPECT_TRUE(next.ended);
    EXPECT_TRUE(next.errors.empty());
    EXPECT_LT(next.frames, 12);
    gBattleAnims_Moves[33] = 0;
}

TEST_F(AnimScript, AZeroPackEndsEveryEntryOnItsFirstPollSilently)
{
    Install();
    // An entry of 0 means that there is no script.
    memset(gBattleAnims_General, 0, sizeof(gBattleAnims_General));
    struct Table
    {
        Kind kind;
        u16 count;
    };
    const Table tables[] = {{Kind::Move, ANIM_MOVES_COUNT},
                            {Kind::General, ANIM_GENERAL_COUNT},
                            {Kind::Special, ANIM_SPECIAL_COUNT},
                            {Kind::Status, ANIM_STATUS_COUNT}};
    for (const Table &t : tables)
    {
        // The two ids past the end must act like empty entries and not read beyond the table.
        for (u16 id = 0; id < t.count + 2; id++)   // past the table too
        {
            SCOPED_TRACE(id);
            Report r = RunAnim(t.kind, id, 10);
            EXPECT_TRUE(r.ended);
            EXPECT_EQ(r.frames, 1);
            EXPECT_TRUE(r.errors.empty());
            // Not even a helper task may stay behind from an entry with no script.
            EXPECT_EQ(r.after.tasks, r.before.tasks);
        }
    }
    ClearBattleAnimationVars();
}

}   // namespace

namespace {

TEST_F(AnimScript, QuietMovesHalveTheMusicAndEndWaitsForASoundAtMostNinetyOnePolls)
{
    sq4SoundInit();
    // The volume change reaches only tracks that are marked as existing, so without this flag volX
    // would stay untouched.
    gMPlayTrack_BGM[0].flags |= TRACK_EXISTS;
    ScriptAsm *a = BeginScript("quiet");
    AA_delay(a, 1);
    AA_end(a);
    FinishScript();
    // Moves 195 and 33 share one script, so any difference in the music comes from the move's
    // number.
    gBattleAnims_Moves[195] = gBattleAnims_General[kScriptEntry];
    gBattleAnims_Moves[33] = gBattleAnims_General[kScriptEntry];
    DoMoveAnim(195);
    // The track keeps a quarter of the volume it is given: half volume, 128, reads as 32, and full
    // volume, 256, as 64 once the script has ended.
    EXPECT_EQ(gMPlayTrack_BGM[0].volX, 128 >> 2);
    while (gAnimScriptActive)
        gAnimScriptCallback();
    EXPECT_EQ(gMPlayTrack_BGM[0].volX, 256 >> 2);
    // Cleared so that any volume written at the start of move 33 would show.
    gMPlayTrack_BGM[0].volX = 0;
    DoMoveAnim(33);
    EXPECT_EQ(gMPlayTrack_BGM[0].volX, 0);   // not a quiet move

    // A sound effect that never stops: end holds 91 polls, then stops both
    // players and ends.
    gMPlayInfo_SE1.status = 1;
    int polls = 0;
    // No sound driver runs in this loop, so the effect cannot finish by itself. The limit of 200
    // only stops the test from hanging.
    while (gAnimScriptActive && polls < 200)
    {
        gAnimScriptCallback();
        polls++;
    }
    EXPECT_FALSE(gAnimScriptActive);
    // The delay of 1 takes one poll to read and two to wait, and end holds from the fourth, which
    // makes 94 in all.
    EXPECT_EQ(polls, 3 + 91);   // the delay's three polls, then end's 91
    EXPECT_FALSE(IsSEPlaying());
    // The player's state and both move entries are global, so they are put back for the tests that
    // follow.
    gMPlayInfo_SE1.status = 0;
    gBattleAnims_Moves[195] = gBattleAnims_Moves[33] = 0;
}

}   // namespace
