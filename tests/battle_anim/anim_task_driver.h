// Runs one animation task as a script command starts it (counted, its
// first run at once) and then one task and sprite pass a frame, watching
// each frame, and reports what the scene held before and after.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <initializer_list>

#include "anim_world.h"
#include "battle_anim/battle_anim.h"
#include "gfx/sprite.h"
#include "gfx/task.h"

namespace anim_world {

struct TaskRun
{
    Report report;
    u8 taskId = TASK_NONE;
    int frames = 0;   // frames after the first run until the task ended
};

// each(frame) runs after the first run (frame 0) and after every frame.
inline TaskRun DriveTask(TaskFunc func, std::initializer_list<s16> args,
                         const std::function<void(int)> &each = nullptr, bool sound = false, int budget = 400)
{
    TaskRun run;
    run.report.before = Take();
    memset(gBattleAnimArgs, 0, sizeof(gBattleAnimArgs));
    s16 i = 0;
    for (s16 a : args)
        gBattleAnimArgs[i++] = a;
    run.taskId = CreateTask(func, 2);
    if (sound)
        gAnimSoundTaskCount++;
    else
        gAnimVisualTaskCount++;
    func(run.taskId);
    if (each)
        each(0);
    while (gTasks[run.taskId].isActive && run.frames < budget)
    {
        RunTasks();
        AnimateSprites();
        run.frames++;
        if (each)
            each(run.frames);
    }
    run.report.ended = !gTasks[run.taskId].isActive;
    run.report.frames = run.frames;
    run.report.after = Take();
    for (int f = 0; f < 4; f++)
    {
        RunTasks();
        AnimateSprites();
    }
    run.report.settled = Take();
    return run;
}

}   // namespace anim_world
