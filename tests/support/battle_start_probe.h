// What a battle starter leaves for the field's tests to see: the battle
// start task with its transition, the battle kind and the callback the
// battle ends through.
#pragma once
#include "battle/battle.h"
#include "battle/battle_main.h"
#include "battle/battle_setup.h"
#include "gfx/task.h"
#include "system/main.h"

namespace battle_start_probe {

// The battle start tasks now running.
inline int BattleStartTasks()
{
    int count = 0;
    for (const Task &task : gTasks)
        if (task.isActive && task.func == Task_BattleStart)
            count++;
    return count;
}

struct BattleStartSeen
{
    bool started = false;
    u32 battleType = 0;
    MainCallback end = nullptr;
    u8 transition = 0;
};

// Takes the battle start task away, so that no battle runs, and tells what
// the starter set.
inline BattleStartSeen TakeBattleStart()
{
    BattleStartSeen seen;
    u8 taskId = FindTaskIdByFunc(Task_BattleStart);
    if (taskId == TASK_NONE)
        return seen;
    seen.started = true;
    seen.battleType = gBattleTypeFlags;
    seen.end = gMain.savedCallback;
    seen.transition = (u8)gTasks[taskId].data[1];
    DestroyTask(taskId);
    return seen;
}

}   // namespace battle_start_probe
