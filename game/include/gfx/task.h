// The task scheduler: a fixed pool of 16 tasks, each a step function with 16
// words of private state, run once per frame in priority order by the
// screen's main callback.
#pragma once
#include "vnt/types.h"

#define NUM_TASKS 16
#define NUM_TASK_DATA 16
#define TASK_NONE 0xFF
#define TAIL_SENTINEL 0xFF
#define HEAD_SENTINEL 0xFE

typedef void (*TaskFunc)(u8 taskId);

struct Task
{
    TaskFunc func;
    bool8 isActive;
    u8 prev;       // HEAD_SENTINEL when this task runs first
    u8 next;       // TAIL_SENTINEL when this task runs last
    u8 priority;   // lower runs earlier; equal ones in order of creation
    s16 data[NUM_TASK_DATA];
};

extern Task gTasks[NUM_TASKS];

void ResetTasks(void);
// The lowest free slot, linked into the run order with zeroed data;
// TASK_NONE when all slots are active.
u8 CreateTask(TaskFunc func, u8 priority);
// A free slot, or an id outside the pool, is ignored.
void DestroyTask(u8 taskId);
void RunTasks(void);
void TaskDummy(u8 taskId);
// data[14] and data[15] hold the follow-up function's 32-bit address.
void SetTaskFuncWithFollowupFunc(u8 taskId, TaskFunc func, TaskFunc followupFunc);
void SwitchTaskToFollowupFunc(u8 taskId);
bool8 FuncIsActiveTask(TaskFunc func);
u8 FindTaskIdByFunc(TaskFunc func);
u8 GetTaskCount(void);
// A 32-bit value in data[dataElem] (low half) and data[dataElem + 1];
// nothing is stored, and 0 is read, when dataElem is above 14.
void SetWordTaskArg(u8 taskId, u8 dataElem, u32 value);
u32 GetWordTaskArg(u8 taskId, u8 dataElem);
