// The animation script's sound commands: sound effects with their panning,
// the panning sound tasks, cries and the waits on them.
#include "battle_anim_internal.h"

// --- Sound ---

#define SOUND_TASK_PRIORITY 1

// A battler number out of range, or missing sprite data, counts as no status animation.
static bool8 StatusAnimActive(u8 battler)
{
    return battler < MAX_BATTLERS_COUNT && gBattleSpritesDataPtr != nullptr &&
           gBattleSpritesDataPtr->healthBoxesData[battler].statusAnimActive;
}

// Takes an s16 so that a negated pan still fits: -(-128) is 128 here and becomes 63, where an s8
// would wrap back to -128.
static s16 ClampPan(s16 pan)
{
    return pan < SOUND_PAN_ATTACKER ? SOUND_PAN_ATTACKER : pan > SOUND_PAN_TARGET ? SOUND_PAN_TARGET : pan;
}

// During a status animation the sound sits at the attacker's side.
static s8 StatusAnimPan(void)
{
    return GetBattlerSide(gBattleAnimAttacker) != B_SIDE_PLAYER ? SOUND_PAN_TARGET : SOUND_PAN_ATTACKER;
}

// Turns a pan written for a player-side attacker and an opposing target into one for the real
// sides. An opponent attacking the player's side mirrors it, so -64 becomes 64 and is clamped to
// 63. When both are on the player's side, either extreme gives -64 and other values are mirrored;
// when both are opponents, only -64 is changed, to 63.
s8 BattleAnimAdjustPanning(s8 pan)
{
    if (StatusAnimActive(gBattleAnimAttacker))
        return StatusAnimPan();
    bool8 targetOnPlayerSide = GetBattlerSide(gBattleAnimTarget) == B_SIDE_PLAYER;
    s16 result;
    if (GetBattlerSide(gBattleAnimAttacker) == B_SIDE_PLAYER)
    {
        if (targetOnPlayerSide)
            result = (pan == SOUND_PAN_TARGET || pan == SOUND_PAN_ATTACKER) ? SOUND_PAN_ATTACKER : (s16)-pan;
        else
            result = pan;
    }
    else
    {
        if (targetOnPlayerSide)
            result = (s16)-pan;
        else
            result = pan == SOUND_PAN_ATTACKER ? SOUND_PAN_TARGET : pan;
    }
    return (s8)ClampPan(result);
}

// Looks at the attacker's side alone and doesn't clamp: -64 comes back as 64 for an opponent, so
// PanCommand clamps the two ends afterwards.
s8 BattleAnimAdjustPanning2(s8 pan)
{
    if (StatusAnimActive(gBattleAnimAttacker))
        return StatusAnimPan();
    return GetBattlerSide(gBattleAnimAttacker) == B_SIDE_PLAYER ? pan : (s8)-pan;
}

// The result depends on panArg alone: 70 gives 63, whatever the pan was before.
s16 KeepPanInRange(s16 panArg, s32 oldPan)
{
    (void)oldPan;
    return ClampPan(panArg);
}

// Only the size of incrementPan counts; the sign comes from the direction of travel. From 63 to
// -64 with 2 gives -2, and equal ends give 0.
s16 CalculatePanIncrement(s16 sourcePan, s16 targetPan, s16 incrementPan)
{
    s16 size = (s16)(incrementPan < 0 ? -incrementPan : incrementPan);
    if (sourcePan < targetPan)
        return size;
    if (sourcePan > targetPan)
        return (s16)-size;
    return 0;
}

// PanCommand fills words 0 to 4 in exactly this order, so the two have to change together.
#define tStartPan data[0]
#define tTargetPan data[1]
#define tPanStep data[2]
#define tPanDelay data[3]
#define tCurrentPan data[4]
#define tFrames data[8]

void Task_PanFromInitialToTarget(u8 taskId)
{
    Task *task = &gTasks[taskId];
    // The counter is compared before it is raised, so a delay of 2 skips two runs and moves on the
    // third: one step per delay + 1 frames.
    if (task->tFrames++ < task->tPanDelay)
        return;
    task->tFrames = 0;
    task->tCurrentPan = (s16)(task->tCurrentPan + task->tPanStep);
    s16 current = task->tCurrentPan, target = task->tTargetPan, start = task->tStartPan, step = task->tPanStep;
    // A step of 0, or one that points away from the target (or a sweep
    // that starts on it), would never reach it: such a sweep ends now.
    bool8 towards = FALSE;
    if (start != target)
        towards = start < target ? step > 0 : step < 0;
    // A step may jump over the target, so reaching or passing it both count, and the final pan is
    // set from the target instead of the current value.
    bool8 arrived = !towards || (start < target ? current >= target : current <= target);
    if (arrived)
    {
        DestroyAnimSoundTask(taskId);
        SE12PanpotControl((s8)ClampPan(target));
    }
    else
    {
        SE12PanpotControl((s8)ClampPan(current));
    }
}

#undef tStartPan
#undef tTargetPan
#undef tPanStep
#undef tPanDelay
#undef tCurrentPan
#undef tFrames

#define tSong data[0]
#define tPan data[1]
#define tInterval data[2]
#define tPlaysLeft data[3]
#define tFrames data[8]

void Task_LoopAndPlaySE(u8 taskId)
{
    Task *task = &gTasks[taskId];
    if (task->tFrames++ < task->tInterval)
        return;
    task->tFrames = 0;
    task->tPlaysLeft--;
    PlaySE12WithPanning((u16)task->tSong, (s8)task->tPan);
    // The remaining count is tested as a byte: a count of 1 plays once, while 0 drops to 255 and
    // gives 256 plays.
    if ((u8)task->tPlaysLeft == 0)
        DestroyAnimSoundTask(taskId);
}

#undef tInterval
#undef tPlaysLeft
#undef tFrames

#define tFramesLeft data[2]

void Task_WaitAndPlaySE(u8 taskId)
{
    Task *task = &gTasks[taskId];
    // A wait of 0 plays on the first run; a wait of 3 returns three times and plays on the fourth.
    if (task->tFramesLeft-- > 0)
        return;
    PlaySE12WithPanning((u16)task->tSong, (s8)task->tPan);
    DestroyAnimSoundTask(taskId);
}

#undef tSong
#undef tPan
#undef tFramesLeft

// A counted sound task with its first words; TASK_NONE (reported) when no
// slot is free.
static u8 CreateSoundTask(TaskFunc func, std::initializer_list<s16> words)
{
    u8 taskId = CreateTask(func, SOUND_TASK_PRIORITY);
    if (taskId == TASK_NONE)
    {
        fprintf(stderr, "battle anim: no task slot for a sound task\n");
        return TASK_NONE;
    }
    u32 i = 0;
    for (s16 word : words)
        gTasks[taskId].data[i++] = word;
    // AnimCmd_waitsound holds the script while this count is not 0, so a task made here has to end
    // through DestroyAnimSoundTask.
    gAnimSoundTaskCount++;
    AnimOwnTask(taskId);
    return taskId;
}

// Operands start one byte after the opcode; the 3 bytes passed over are the opcode and a two-byte
// song number.
void AnimCmd_playse(void)
{
    NEED_COMMAND(9);
    PlaySE(AnimRead16(sBattleAnimScriptPtr + 1));
    AnimAdvance(3);
}

void AnimCmd_playsewithpan(void)
{
    NEED_COMMAND(25);
    const u8 *p = sBattleAnimScriptPtr;
    PlaySE12WithPanning(AnimRead16(p + 1), BattleAnimAdjustPanning((s8)p[3]));
    AnimAdvance(4);
}

void AnimCmd_setpan(void)
{
    NEED_COMMAND(26);
    SE12PanpotControl(BattleAnimAdjustPanning((s8)sBattleAnimScriptPtr[1]));
    AnimAdvance(2);
}

// Chooses how PanCommand treats the two ends and the step: by both battlers' sides with the step's
// sign worked out anew, as written, or all three mirrored by the attacker's side.
enum PanAdjust
{
    PAN_ADJUST_TARGETS,
    PAN_ADJUST_NONE,
    PAN_ADJUST_ALL,
};

// The command takes 7 bytes: opcode, two-byte song, start pan, end pan, step and delay. The pans
// and the step are signed bytes, the delay is not.
static void PanCommand(u8 opcode, PanAdjust adjust)
{
    NEED_COMMAND(opcode);
    const u8 *p = sBattleAnimScriptPtr;
    u16 song = AnimRead16(p + 1);
    s16 from = (s8)p[3], to = (s8)p[4], step = (s8)p[5];
    u8 delay = p[6];
    AnimAdvance(7);
    switch (adjust)
    {
    case PAN_ADJUST_TARGETS:
        from = BattleAnimAdjustPanning((s8)from);
        to = BattleAnimAdjustPanning((s8)to);
        // Has to use the adjusted ends, as the adjustment can reverse the direction. For an
        // opponent attacking the player's side, -64 to 63 by 2 becomes 63 to -63, and the step
        // becomes -2.
        step = CalculatePanIncrement(from, to, step);
        break;
    case PAN_ADJUST_ALL:
        from = BattleAnimAdjustPanning2((s8)from);
        to = BattleAnimAdjustPanning2((s8)to);
        step = BattleAnimAdjustPanning2((s8)step);
        break;
    case PAN_ADJUST_NONE:
        break;
    }
    // The written and the side-flipped forms are not clamped by their
    // adjustment; every pan the sweep sets stays within -64..63.
    from = ClampPan(from);
    to = ClampPan(to);
    CreateSoundTask(Task_PanFromInitialToTarget, {from, to, step, delay, from});
    // The sound plays even when no task slot was free; it then simply stays at its starting pan.
    PlaySE12WithPanning(song, (s8)from);
}

void AnimCmd_panse(void)
{
    PanCommand(27, PAN_ADJUST_TARGETS);
}

void AnimCmd_panse_adjustnone(void)
{
    PanCommand(38, PAN_ADJUST_NONE);
}

void AnimCmd_panse_adjustall(void)
{
    PanCommand(39, PAN_ADJUST_ALL);
}

void AnimCmd_loopsewithpan(void)
{
    NEED_COMMAND(28);
    const u8 *p = sBattleAnimScriptPtr;
    s16 song = (s16)AnimRead16(p + 1), pan = BattleAnimAdjustPanning((s8)p[3]), interval = p[4], count = p[5];
    AnimAdvance(6);
    u8 taskId = CreateSoundTask(Task_LoopAndPlaySE, {song, pan, interval, count});
    if (taskId == TASK_NONE)
        return;
    // With the frame counter already at the interval, the direct call below passes the wait and
    // plays the first sound at once.
    gTasks[taskId].data[8] = interval;
    // A count of 1 ends the task within this call, so the slot is checked before its counter is
    // written again.
    Task_LoopAndPlaySE(taskId);
    // The task pass of this same frame runs the task once more: that run
    // does not count, so that every play is interval + 1 frames after the
    // one before, the first included.
    if (gTasks[taskId].isActive && gTasks[taskId].func == Task_LoopAndPlaySE)
        gTasks[taskId].data[8] = -1;
}

void AnimCmd_waitplaysewithpan(void)
{
    NEED_COMMAND(29);
    const u8 *p = sBattleAnimScriptPtr;
    CreateSoundTask(Task_WaitAndPlaySE, {(s16)AnimRead16(p + 1), BattleAnimAdjustPanning((s8)p[3]), p[4]});
    AnimAdvance(5);
}

void AnimCmd_createsoundtask(void)
{
    // A size of 0 leaves the command unrun and the script pointer where it is.
    u32 size = AnimListCommandSize(5);
    if (size == 0)
        return;
    const u8 *p = sBattleAnimScriptPtr;
    PcAddr funcAddr = AnimRead32(p + 1);
    TaskFunc func = PcGameFuncAs<TaskFunc>(funcAddr);
    if (func == nullptr)
    {
        AnimFault("task function 0x%08X is not a registered task", (unsigned)funcAddr);
        return;
    }
    // The arguments must be in place before the task function is called below, since the tasks
    // read gBattleAnimArgs on their first run.
    AnimCopyArgs(p + 5);
    AnimAdvance(size);
    u8 taskId = CreateSoundTask(func, {});
    // Counted before its first run, which may already end it.
    if (taskId != TASK_NONE)
        func(taskId);
}

// While sound tasks are counted, the script pointer stays on this command and the wait of one
// frame makes it run again. The wait on the sounds themselves is looked at only after the last
// task has ended.
void AnimCmd_waitsound(void)
{
    if (gAnimSoundTaskCount != 0)
    {
        sSoundAnimFramesToWait = 0;
        sAnimFramesToWait = 1;
        return;
    }
    if (SoundHoldsScript())
        return;
    AnimAdvance(1);
    sAnimFramesToWait = 0;
}

void AnimCmd_stopsound(void)
{
    StopSoundEffects();
    AnimAdvance(1);
}
