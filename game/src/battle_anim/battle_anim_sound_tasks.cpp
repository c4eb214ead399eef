// The sound tasks of animation scripts: creature cries played high, twice
// or with an echo and the wait for a cry, sound effects on the first or the
// second effect player, the travelling pan that other effects read, a
// repeated sound whose pan travels, and the two-part sound of the fire
// blast.
#include "battle_anim/battle_anim_sound_tasks.h"

#include "battle/battle.h"
#include "battle/battle_main.h"
#include "battle_anim/battle_anim.h"
#include "critter/critter.h"
#include "gfx/task.h"
#include "system/sound.h"

// --- Cries ---

#define CRY_MODE_HIGH_PITCH 3
// The modes from here on come in pairs: StartTwoCries plays the START one at once and the END one
// after the first cry is over.
#define CRY_MODE_ECHO_START 4
#define CRY_MODE_ECHO_END 6
#define CRY_MODE_DOUBLE_START 7
#define CRY_MODE_DOUBLE_END 8
#define CRY_MODE_DOUBLE_FAST_START 9
#define CRY_MODE_DOUBLE_FAST_END 10
#define DOUBLE_CRY_FAST 0xFF
// The runs, the first included, before a cry's end is looked for.
#define CRY_WAIT_RUNS 2

// The species of the cry task's battler (args[0]); 0 when that battler's
// sprite must be visible and is not, or its party slot names none.
static u16 CrySpecies(void)
{
    u8 battler;
    // Argument 0 selects the attacker (0), the target (1), the attacker's partner (2) or the
    // target's partner (3). Any other value also means the target's partner, but without the
    // visibility test.
    switch (gBattleAnimArgs[0])
    {
    case 0:
        battler = gBattleAnimAttacker;
        break;
    case 1:
        if (!IsBattlerSpriteVisible(gBattleAnimTarget))
            return 0;
        battler = gBattleAnimTarget;
        break;
    case 2:
        // Flipping the flank bit gives the other battler on the same side.
        battler = (u8)(gBattleAnimAttacker ^ BIT_FLANK);
        break;
    case 3:
        if (!IsBattlerSpriteVisible((u8)(gBattleAnimTarget ^ BIT_FLANK)))
            return 0;
        battler = (u8)(gBattleAnimTarget ^ BIT_FLANK);
        break;
    default:
        battler = (u8)(gBattleAnimTarget ^ BIT_FLANK);
        break;
    }
    // Both numbers are used as indexes below, so a battler or a party slot out of range ends as
    // species 0, which the callers treat as no cry.
    if (battler >= MAX_BATTLERS_COUNT || gBattlerPartyIndexes[battler] >= PARTY_SIZE)
        return 0;
    Critter *party = GetBattlerSide(battler) == B_SIDE_PLAYER ? gPlayerParty : gEnemyParty;
    return (u16)GetCritterData3(&party[gBattlerPartyIndexes[battler]], CRITTER_FIELD_SPECIES, nullptr);
}

#define tSpecies data[0]
#define tPan data[1]
#define tSecondMode data[2]
#define tRuns data[3]

// The task ends in the same run whether or not a cry was started; a script that needs the cry's
// end uses SoundTask_WaitForCry.
void SoundTask_PlayCryHighPitch(u8 taskId)
{
    u16 species = CrySpecies();
    if (species != 0)
        PlayCry_ByMode(species, BattleAnimAdjustPanning(SOUND_PAN_ATTACKER), CRY_MODE_HIGH_PITCH);
    DestroyAnimVisualTask(taskId);
}

// The second cry once the first has ended, from the task's third run on.
static void SoundTask_PlaySecondCry(u8 taskId)
{
    Task *task = &gTasks[taskId];
    // StartTwoCries leaves the count at 1, so the second run raises it to 2 and the third is the
    // first to ask IsCryPlaying.
    if (task->tRuns < CRY_WAIT_RUNS)
    {
        task->tRuns++;
        return;
    }
    if (IsCryPlaying())
        return;
    PlayCry_ByMode((u16)task->tSpecies, (s8)task->tPan, (u8)task->tSecondMode);
    DestroyAnimVisualTask(taskId);
}

// Plays the first cry now and keeps species, pan and second mode in the task, so the second cry
// doesn't depend on arguments or battlers that may have changed by then. Species 0 ends the task
// without a sound.
static void StartTwoCries(u8 taskId, u16 species, u8 firstMode, u8 secondMode)
{
    if (species == 0)
    {
        DestroyAnimVisualTask(taskId);
        return;
    }
    Task *task = &gTasks[taskId];
    task->tSpecies = (s16)species;
    task->tPan = BattleAnimAdjustPanning(SOUND_PAN_ATTACKER);
    task->tSecondMode = secondMode;
    task->tRuns = 1;
    PlayCry_ByMode(species, (s8)task->tPan, firstMode);
    task->func = SoundTask_PlaySecondCry;
}

void SoundTask_PlayDoubleCry(u8 taskId)
{
    // Only 255 in argument 1 selects the fast pair; any other value gives the normal one.
    if (gBattleAnimArgs[1] == DOUBLE_CRY_FAST)
        StartTwoCries(taskId, CrySpecies(), CRY_MODE_DOUBLE_FAST_START, CRY_MODE_DOUBLE_FAST_END);
    else
        StartTwoCries(taskId, CrySpecies(), CRY_MODE_DOUBLE_START, CRY_MODE_DOUBLE_END);
}

// Reads the species from gAnimBattlerSpecies rather than the party and ignores the script's
// arguments; an attacker out of range gives species 0 and so no cry.
void SoundTask_PlayCryWithEcho(u8 taskId)
{
    u16 species = gBattleAnimAttacker < MAX_BATTLERS_COUNT ? gAnimBattlerSpecies[gBattleAnimAttacker] : 0;
    StartTwoCries(taskId, species, CRY_MODE_ECHO_START, CRY_MODE_ECHO_END);
}

static void SoundTask_WaitForCry_Step(u8 taskId)
{
    Task *task = &gTasks[taskId];
    if (task->tRuns < CRY_WAIT_RUNS)
    {
        task->tRuns++;
        return;
    }
    if (!IsCryPlaying())
        DestroyAnimVisualTask(taskId);
}

// Replaces itself with the step function, which waits in the same way as SoundTask_PlaySecondCry
// but only ends the task.
void SoundTask_WaitForCry(u8 taskId)
{
    gTasks[taskId].tRuns = 1;
    gTasks[taskId].func = SoundTask_WaitForCry_Step;
}

#undef tSpecies
#undef tPan
#undef tSecondMode
#undef tRuns

// --- Sound effects ---

void SoundTask_PlaySE1WithPanning(u8 taskId)
{
    PlaySE1WithPanning((u16)gBattleAnimArgs[0], BattleAnimAdjustPanning((s8)gBattleAnimArgs[1]));
    DestroyAnimVisualTask(taskId);
}

void SoundTask_PlaySE2WithPanning(u8 taskId)
{
    PlaySE2WithPanning((u16)gBattleAnimArgs[0], BattleAnimAdjustPanning((s8)gBattleAnimArgs[1]));
    DestroyAnimVisualTask(taskId);
}

// --- Travelling pans ---

#define tStartPan data[1]
#define tTargetPan data[2]
#define tStep data[3]
#define tDelay data[5]
#define tCounter data[10]
#define tCurrentPan data[11]

static s16 MovePan(s16 pan, s16 step)
{
    return KeepPanInRange((s16)(pan + step), pan);
}

static void SoundTask_AdjustPanningVar_Step(u8 taskId)
{
    Task *task = &gTasks[taskId];
    // A delay of 0 moves the pan on each run, a delay of 2 on every third.
    if (task->tCounter++ == task->tDelay)
    {
        task->tCounter = 0;
        task->tCurrentPan = MovePan(task->tCurrentPan, task->tStep);
    }
    s16 current = task->tCurrentPan, target = task->tTargetPan;
    // A pan that steps over its target arrives on it.
    bool8 arrived = task->tStep == 0 || (task->tStep > 0 ? current >= target : current <= target);
    if (arrived)
        current = target;
    // The pan is stored as an unsigned byte, so -64 is kept as 192 and a reader has to cast it
    // back to s8. It is written before the task may end, so the last value left behind is the
    // target.
    gAnimCustomPanning = (u8)current;
    if (arrived)
        DestroyAnimVisualTask(taskId);
}

// Both ends are adjusted first, since the sign of the step depends on them. The step runs at once,
// so the shared pan is already set when this returns: from -64 towards 63 by 2 with no delay, it
// holds -62.
void SoundTask_AdjustPanningVar(u8 taskId)
{
    Task *task = &gTasks[taskId];
    s16 start = BattleAnimAdjustPanning((s8)gBattleAnimArgs[0]);
    s16 target = BattleAnimAdjustPanning((s8)gBattleAnimArgs[1]);
    task->tStartPan = start;
    task->tTargetPan = target;
    task->tStep = CalculatePanIncrement(start, target, gBattleAnimArgs[2]);
    task->tDelay = gBattleAnimArgs[3];
    task->tCounter = 0;
    task->tCurrentPan = start;
    task->func = SoundTask_AdjustPanningVar_Step;
    SoundTask_AdjustPanningVar_Step(taskId);
}

#undef tStartPan
#undef tTargetPan
#undef tStep
#undef tDelay
#undef tCounter
#undef tCurrentPan

#define tSong data[0]
#define tStep data[1]
#define tPlaysLeft data[2]
#define tPanInterval data[3]
#define tPlayInterval data[4]
#define tPanCounter data[5]
#define tPlayCounter data[6]
#define tCurrentPan data[11]

static void SoundTask_LoopSEAdjustPanning_Step(u8 taskId)
{
    Task *task = &gTasks[taskId];
    if (task->tPlayCounter++ == task->tPlayInterval)
    {
        task->tPlayCounter = 0;
        PlaySE12WithPanning((u16)task->tSong, (s8)task->tCurrentPan);
        // Counts of 0 and 1 both play once, because the count is lowered after the play and tested
        // for 0 or less.
        if (--task->tPlaysLeft <= 0)
        {
            // This task ends as a sound task, whereas the cries and SoundTask_AdjustPanningVar end
            // as visual tasks; the command that starts a task has to match its ending.
            DestroyAnimSoundTask(taskId);
            return;
        }
    }
    // The pan moves after the play, so a sound on the same run still uses the old place. There is
    // no stop at a target: the pan goes on until MovePan holds it at the edge of the range.
    if (task->tPanCounter++ == task->tPanInterval)
    {
        task->tPanCounter = 0;
        task->tCurrentPan = MovePan(task->tCurrentPan, task->tStep);
    }
}

void SoundTask_LoopSEAdjustPanning(u8 taskId)
{
    Task *task = &gTasks[taskId];
    s16 start = BattleAnimAdjustPanning((s8)gBattleAnimArgs[1]);
    // The target only decides the sign of the step and is not kept.
    s16 target = BattleAnimAdjustPanning((s8)gBattleAnimArgs[2]);
    task->tSong = gBattleAnimArgs[0];
    task->tStep = CalculatePanIncrement(start, target, gBattleAnimArgs[3]);
    task->tPlaysLeft = (u8)gBattleAnimArgs[4];
    task->tPanInterval = (u8)gBattleAnimArgs[5];
    task->tPlayInterval = (u8)gBattleAnimArgs[6];
    task->tPanCounter = 0;
    // Starting at the interval makes the direct call below play at once; an interval of 4 then
    // gives a play every 5 runs.
    task->tPlayCounter = task->tPlayInterval;
    task->tCurrentPan = start;
    task->func = SoundTask_LoopSEAdjustPanning_Step;
    SoundTask_LoopSEAdjustPanning_Step(taskId);
}

#undef tSong
#undef tStep
#undef tPlaysLeft
#undef tPanInterval
#undef tPlayInterval
#undef tPanCounter
#undef tPlayCounter
#undef tCurrentPan

// --- The fire blast ---

#define tFirstSong data[0]
#define tSecondSong data[1]
#define tPan data[2]
#define tStep data[3]
#define tEndPan data[4]
#define tRuns data[8]

#define FIRE_BLAST_FIRST_RUNS 110
#define FIRE_BLAST_FIRST_INTERVAL 11
#define FIRE_BLAST_SECOND_GAP 6

static void SoundTask_FireBlast_Step2(u8 taskId)
{
    Task *task = &gTasks[taskId];
    // The second sound plays on runs 0 and 6, and the task ends on run 6, right after the second
    // play.
    if (task->tRuns == 0 || task->tRuns == FIRE_BLAST_SECOND_GAP)
        PlaySE12WithPanning((u16)task->tSecondSong, (s8)task->tEndPan);
    if (task->tRuns++ == FIRE_BLAST_SECOND_GAP)
        DestroyAnimSoundTask(taskId);
}

static void SoundTask_FireBlast_Step1(u8 taskId)
{
    Task *task = &gTasks[taskId];
    // The first sound plays on runs 0, 11 and so on up to 99, ten times in all. Run 110 only
    // switches over, so the second part starts one run later.
    if (task->tRuns == FIRE_BLAST_FIRST_RUNS)
    {
        task->tRuns = 0;
        task->func = SoundTask_FireBlast_Step2;
        return;
    }
    if (task->tRuns % FIRE_BLAST_FIRST_INTERVAL == 0)
        PlaySE12WithPanning((u16)task->tFirstSong, (s8)task->tPan);
    // From -64 by 2 the pan is held at 63 after 64 runs; the plays after that all come from there.
    task->tPan = MovePan(task->tPan, task->tStep);
    task->tRuns++;
}

void SoundTask_FireBlast(u8 taskId)
{
    Task *task = &gTasks[taskId];
    s16 start = BattleAnimAdjustPanning(SOUND_PAN_ATTACKER);
    s16 end = BattleAnimAdjustPanning(SOUND_PAN_TARGET);
    task->tFirstSong = gBattleAnimArgs[0];
    task->tSecondSong = gBattleAnimArgs[1];
    task->tPan = start;
    task->tEndPan = end;
    task->tStep = CalculatePanIncrement(start, end, 2);
    task->tRuns = 0;
    task->func = SoundTask_FireBlast_Step1;
    SoundTask_FireBlast_Step1(taskId);
}

#undef tFirstSong
#undef tSecondSong
#undef tPan
#undef tStep
#undef tEndPan
#undef tRuns

// --- Registered for scripts ---

PC_GAME_FUNC(SoundTask_PlayCryHighPitch);
// AnimCmd_createsoundtask refuses a function address that isn't registered, so a new script task
// needs an entry in this list.
PC_GAME_FUNC(SoundTask_PlayDoubleCry);
PC_GAME_FUNC(SoundTask_WaitForCry);
PC_GAME_FUNC(SoundTask_PlayCryWithEcho);
PC_GAME_FUNC(SoundTask_PlaySE1WithPanning);
PC_GAME_FUNC(SoundTask_PlaySE2WithPanning);
PC_GAME_FUNC(SoundTask_AdjustPanningVar);
PC_GAME_FUNC(SoundTask_LoopSEAdjustPanning);
PC_GAME_FUNC(SoundTask_FireBlast);
