// The task scheduler. The run order is a doubly linked list threaded through
// the active slots, sorted by priority; its head is the lowest active slot
// with no predecessor.
#include "gfx/task.h"

#include "pc_addr.h"

// The followup address takes data words 14 and 15, so a task that uses SetTaskFuncWithFollowupFunc
// must keep its own values out of both.
#define FOLLOWUP_FUNC_DATA 14

Task gTasks[NUM_TASKS];

void ResetTasks(void)
{
    for (int i = 0; i < NUM_TASKS; i++)
    {
        Task &task = gTasks[i];
        task.isActive = FALSE;
        task.func = TaskDummy;
        // These links are placeholders: lookups skip an inactive slot, and InsertTask writes both
        // links before a slot becomes active.
        task.prev = (u8)i;
        task.next = (u8)(i + 1);
        task.priority = 0xFF;
        for (s16 &word : task.data)
            word = 0;
    }
    gTasks[0].prev = HEAD_SENTINEL;
    gTasks[NUM_TASKS - 1].next = TAIL_SENTINEL;
}

static u8 FindFirstActiveTask(void)
{
    // The isActive test matters because a destroyed head keeps HEAD_SENTINEL in prev. NUM_TASKS as
    // the result means no task is active.
    for (u8 i = 0; i < NUM_TASKS; i++)
        if (gTasks[i].isActive && gTasks[i].prev == HEAD_SENTINEL)
            return i;
    return NUM_TASKS;
}

// Links a task that is not yet marked active behind every task of lower or
// equal priority.
static void InsertTask(u8 newTaskId)
{
    Task &task = gTasks[newTaskId];
    u8 taskId = FindFirstActiveTask();
    if (taskId == NUM_TASKS)
    {
        task.prev = HEAD_SENTINEL;
        task.next = TAIL_SENTINEL;
        return;
    }
    for (;;)
    {
        Task &at = gTasks[taskId];
        // The strict comparison keeps tasks of equal priority in creation order. With 0, 5, 5 in
        // the list, a new 3 goes before the first 5, while a new 5 passes both and becomes the
        // tail.
        if (task.priority < at.priority)
        {
            task.next = taskId;
            task.prev = at.prev;
            // When the new task goes in front of the head it has just taken over HEAD_SENTINEL, so
            // no earlier slot needs relinking.
            if (at.prev != HEAD_SENTINEL)
                gTasks[at.prev].next = newTaskId;
            at.prev = newTaskId;
            return;
        }
        if (at.next == TAIL_SENTINEL)
        {
            task.prev = taskId;
            task.next = TAIL_SENTINEL;
            at.next = newTaskId;
            return;
        }
        taskId = at.next;
    }
}

u8 CreateTask(TaskFunc func, u8 priority)
{
    for (u8 i = 0; i < NUM_TASKS; i++)
    {
        Task &task = gTasks[i];
        if (task.isActive)
            continue;
        task.func = func;
        task.priority = priority;
        // Linking must come before isActive is set. A reused slot may still hold HEAD_SENTINEL in
        // prev, and if it were active FindFirstActiveTask could return the new task itself,
        // linking it to itself.
        InsertTask(i);
        for (s16 &word : task.data)
            word = 0;
        task.isActive = TRUE;
        return i;
    }
    return TASK_NONE;
}

// The destroyed slot keeps its own links, so that a walk of the run order
// standing on it still finds the task that followed it.
void DestroyTask(u8 taskId)
{
    // A second destroy has to stop here, since the links left in the slot may name neighbours that
    // have since been relinked.
    if (taskId >= NUM_TASKS || !gTasks[taskId].isActive)
        return;
    Task &task = gTasks[taskId];
    task.isActive = FALSE;
    if (task.prev == HEAD_SENTINEL)
    {
        if (task.next != TAIL_SENTINEL)
            gTasks[task.next].prev = HEAD_SENTINEL;
    }
    else if (task.next == TAIL_SENTINEL)
    {
        gTasks[task.prev].next = TAIL_SENTINEL;
    }
    else
    {
        gTasks[task.prev].next = task.next;
        gTasks[task.next].prev = task.prev;
    }
}

void RunTasks(void)
{
    u8 taskId = FindFirstActiveTask();
    if (taskId == NUM_TASKS)
        return;
    for (;;)
    {
        gTasks[taskId].func(taskId);
        // The link is read after the call, so a task that func links in behind itself still runs
        // in this pass, while one linked ahead waits for the next.
        taskId = gTasks[taskId].next;
        if (taskId == TAIL_SENTINEL)
            return;
    }
}

void TaskDummy(u8 taskId)
{
    (void)taskId;
}

void SetTaskFuncWithFollowupFunc(u8 taskId, TaskFunc func, TaskFunc followupFunc)
{
    if (taskId >= NUM_TASKS)
        return;
    SetWordTaskArg(taskId, FOLLOWUP_FUNC_DATA, PcAddrOf(reinterpret_cast<const void *>(followupFunc)));
    gTasks[taskId].func = func;
}

void SwitchTaskToFollowupFunc(u8 taskId)
{
    if (taskId >= NUM_TASKS)
        return;
    // This relies on an earlier SetTaskFuncWithFollowupFunc call, as it takes whatever address the
    // two words hold.
    gTasks[taskId].func = reinterpret_cast<TaskFunc>(PcCodeAt(GetWordTaskArg(taskId, FOLLOWUP_FUNC_DATA)));
}

bool8 FuncIsActiveTask(TaskFunc func)
{
    return FindTaskIdByFunc(func) != TASK_NONE;
}

u8 FindTaskIdByFunc(TaskFunc func)
{
    // The search goes by slot number, not run order, so with several matches the lowest slot wins.
    for (u8 i = 0; i < NUM_TASKS; i++)
        if (gTasks[i].isActive && gTasks[i].func == func)
            return i;
    return TASK_NONE;
}

u8 GetTaskCount(void)
{
    u8 count = 0;
    for (const Task &task : gTasks)
        if (task.isActive)
            count++;
    return count;
}

void SetWordTaskArg(u8 taskId, u8 dataElem, u32 value)
{
    // The value spans dataElem and the word after it, hence the limit of NUM_TASK_DATA - 2. An
    // index out of range drops the write, and GetWordTaskArg answers 0 for it.
    if (taskId < NUM_TASKS && dataElem <= NUM_TASK_DATA - 2)
        PcSetWords32(&gTasks[taskId].data[dataElem], value);
}

u32 GetWordTaskArg(u8 taskId, u8 dataElem)
{
    if (taskId >= NUM_TASKS || dataElem > NUM_TASK_DATA - 2)
        return 0;
    return PcGetWords32(&gTasks[taskId].data[dataElem]);
}
