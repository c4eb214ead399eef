// The task scheduler: run order by priority and creation, a full pool,
// tasks that destroy or create tasks while the list runs, follow-up
// functions and 32-bit task arguments.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx/task.h"

namespace {

// Run log shared by the tests: a task appends one letter when it runs, so the string is the run
// order. It grows across RunTasks calls, and a test that wants one frame alone clears it between
// them.
std::string sRan;

// Each task logs its own letter, kept in data[0].
void Task_Log(u8 taskId)
{
    // The letter is read when the task runs, not when it is created, so Task_SpawnAfter can turn
    // itself into a logging task by writing a new letter here.
    sRan += (char)gTasks[taskId].data[0];
}

// Gives back the new task's id, or TASK_NONE from a full pool. The letter goes in after CreateTask
// because a new task starts with cleared data.
u8 CreateLogged(char letter, u8 priority)
{
    u8 id = CreateTask(Task_Log, priority);
    // TASK_NONE is no index into the pool, so a failed creation must not reach the write below.
    if (id != TASK_NONE)
        gTasks[id].data[0] = letter;
    return id;
}

class Tasks : public testing::Test
{
protected:
    void SetUp() override
    {
        // The pool is global and would otherwise still hold the tasks of the test before.
        ResetTasks();
        sRan.clear();
    }
};

struct OrderCase
{
    const char *name;
    std::vector<u8> priorities;   // created in this order as 'a', 'b', ...
    // Letters expected from one RunTasks call.
    const char *runOrder;
};

class TaskOrder : public Tasks, public testing::WithParamInterface<OrderCase>
{
};

TEST_P(TaskOrder, LowerPrioritiesRunFirstAndEqualOnesInCreationOrder)
{
    const OrderCase &c = GetParam();
    // After a reset the slots are handed out from 0 upwards, which ties letter 'a' + i to slot i.
    for (size_t i = 0; i < c.priorities.size(); i++)
        ASSERT_EQ(CreateLogged((char)('a' + i), c.priorities[i]), i);
    RunTasks();
    EXPECT_EQ(sRan, c.runOrder);
    RunTasks();
    // The log is not cleared here: a second run has to append the same letters, which shows that
    // running leaves the list as it was.
    EXPECT_EQ(sRan, std::string(c.runOrder) + c.runOrder);
}

// In MixedPriorities a has 3, b 1, c 3 and d 0: d and b come first, then a before c because it is
// older. Priority 0xFF is an ordinary last place, as c shows in NewHeadThenTail.
const OrderCase kOrderCases[] = {
    {"NoTask", {}, ""},
    {"OneTask", {7}, "a"},
    {"MixedPriorities", {3, 1, 3, 0}, "dbac"},
    {"AllEqual", {5, 5, 5, 5}, "abcd"},
    {"Descending", {4, 3, 2, 1, 0}, "edcba"},
    {"NewHeadThenTail", {2, 0, 0xFF, 1, 2}, "bdaec"},
    {"FullPool", {9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0, 1, 2, 3, 4, 5}, "jkilhmgnfoepdcba"},
};

// The case name becomes part of the test's name, so it has to be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Tasks, TaskOrder, testing::ValuesIn(kOrderCases),
                         [](const testing::TestParamInfo<OrderCase> &info) { return std::string(info.param.name); });

TEST_F(Tasks, AFullListAnswersNoneAndStaysAsItWas)
{
    // Priorities cycling through 0, 1, 2 make the list order differ from the slot order, so the
    // links compared below are not simply neighbours.
    for (int i = 0; i < NUM_TASKS; i++)
        ASSERT_EQ(CreateLogged((char)('a' + i), (u8)(i % 3)), i);
    std::vector<Task> before(gTasks, gTasks + NUM_TASKS);
    // Priority 0 would have to be linked in near the front, so any linking done before the pool is
    // found full would show in prev or next.
    EXPECT_EQ(CreateTask(Task_Log, 0), TASK_NONE);
    for (int i = 0; i < NUM_TASKS; i++)
    {
        EXPECT_EQ(gTasks[i].prev, before[i].prev) << i;
        EXPECT_EQ(gTasks[i].next, before[i].next) << i;
        EXPECT_EQ(gTasks[i].func, before[i].func) << i;
    }
    EXPECT_EQ(GetTaskCount(), NUM_TASKS);

    // A freed slot is the one taken next, with its data cleared.
    gTasks[9].data[5] = 1234;
    // With the other slots taken, 9 is the one id the next creation can give.
    DestroyTask(9);
    EXPECT_EQ(CreateTask(Task_Log, 0), 9);
    EXPECT_EQ(gTasks[9].data[5], 0);
}

TEST_F(Tasks, DestroyingUnlinksAndKeepsTheOthersInOrder)
{
    // The four tasks made below run as d, b, a, c, which are ids 3, 1, 0, 2. That makes id 3 the
    // head and id 2 the tail.
    struct Case
    {
        const char *name;
        std::vector<u8> destroy;   // ids, in this order
        const char *runOrder;
    } cases[] = {
        {"Head", {3}, "bac"},
        {"Middle", {1}, "dac"},
        {"Tail", {2}, "dba"},
        {"AllButOne", {3, 1, 2}, "a"},
        {"All", {0, 1, 2, 3}, ""},
        {"FreeSlotTwice", {1, 1}, "dac"},
        {"OutsideThePool", {TASK_NONE, NUM_TASKS}, "dbac"},
    };
    for (const Case &c : cases)
    {
        // SetUp runs once for the whole test, so each case starts its own pool and log.
        ResetTasks();
        sRan.clear();
        CreateLogged('a', 3);
        CreateLogged('b', 1);
        CreateLogged('c', 3);
        CreateLogged('d', 0);
        // An id that is already free or lies outside the pool must change nothing, as in
        // FreeSlotTwice and OutsideThePool.
        for (u8 id : c.destroy)
            DestroyTask(id);
        RunTasks();
        EXPECT_EQ(sRan, c.runOrder) << c.name;
        // New tasks still find their place.
        sRan.clear();
        CreateLogged('z', 2);
        RunTasks();
        std::string expected = c.runOrder;
        size_t at = 0;
        // z has priority 2, so it belongs behind d (0) and b (1) and before a and c (3). For
        // Middle, "dac" becomes "dzac"; for All, the empty string becomes "z".
        while (at < expected.size() && (expected[at] == 'd' || expected[at] == 'b'))
            at++;
        expected.insert(expected.begin() + (std::ptrdiff_t)at, 'z');
        EXPECT_EQ(sRan, expected) << c.name;
    }
}

// --- Changes while the list runs ---

u8 sVictim;

// Frees its own slot in the middle of the walk, so RunTasks must still find the way to the next
// task.
void Task_DestroySelf(u8 taskId)
{
    sRan += 'S';
    DestroyTask(taskId);
}

// sVictim has to be set before RunTasks. In a later frame the id is already free and destroying it
// again has no effect.
void Task_DestroyVictim(u8 taskId)
{
    (void)taskId;
    sRan += 'V';
    DestroyTask(sVictim);
}

void Task_SpawnAfter(u8 taskId)
{
    sRan += 'P';
    CreateLogged('n', 5);   // after this one: runs in this frame
    CreateLogged('f', 0);   // before it: first in the next frame
    // Without the change of function this task would spawn two more tasks in each frame. It keeps
    // its priority and therefore its place.
    gTasks[taskId].func = Task_Log;
    gTasks[taskId].data[0] = 'p';
}

TEST_F(Tasks, ATaskDestroyingItselfHandsOnToTheNextOne)
{
    CreateLogged('a', 0);
    CreateTask(Task_DestroySelf, 1);
    CreateLogged('c', 2);
    RunTasks();
    EXPECT_EQ(sRan, "aSc");
    sRan.clear();
    RunTasks();
    EXPECT_EQ(sRan, "ac");
}

TEST_F(Tasks, ATaskDestroyingAnotherSkipsItInTheSameFrame)
{
    struct Case
    {
        const char *name;
        u8 victimPriority;
        const char *firstFrame, *secondFrame;
    } cases[] = {
        {"VictimAfter", 2, "Vc", "Vc"},     // the victim is between them and never runs
        {"VictimBefore", 0, "bVc", "Vc"},   // it already ran this frame
    };
    for (const Case &c : cases)
    {
        ResetTasks();
        sRan.clear();
        CreateTask(Task_DestroyVictim, 1);
        // The victim's id is stored before the list runs, because Task_DestroyVictim reads it from
        // there.
        sVictim = CreateLogged('b', c.victimPriority);
        CreateLogged('c', 3);
        RunTasks();
        EXPECT_EQ(sRan, c.firstFrame) << c.name;
        sRan.clear();
        RunTasks();
        EXPECT_EQ(sRan, c.secondFrame) << c.name;
    }
}

TEST_F(Tasks, TasksCreatedWhileTheListRunsJoinByPriority)
{
    CreateLogged('a', 1);
    CreateTask(Task_SpawnAfter, 2);
    RunTasks();
    // f joins ahead of a, a place the walk has already passed, so it is missing from this frame. n
    // joins behind the running task and is still reached.
    EXPECT_EQ(sRan, "aPn");
    sRan.clear();
    RunTasks();
    EXPECT_EQ(sRan, "fapn");
}

// --- Lookups, follow-up functions and task arguments ---

void Task_Other(u8 taskId)
{
    (void)taskId;
    sRan += 'O';
}

TEST_F(Tasks, LookupsConsiderOnlyActiveTasks)
{
    // Free slots hold TaskDummy after a reset, so a search that ignored isActive would answer slot
    // 0 here.
    EXPECT_EQ(FindTaskIdByFunc(TaskDummy), TASK_NONE);
    EXPECT_FALSE(FuncIsActiveTask(TaskDummy));
    EXPECT_EQ(GetTaskCount(), 0);
    RunTasks();
    EXPECT_EQ(sRan, "");

    CreateTask(Task_Other, 4);
    u8 second = CreateTask(Task_Log, 0);
    u8 third = CreateTask(Task_Log, 9);
    EXPECT_EQ(FindTaskIdByFunc(Task_Log), second);
    EXPECT_TRUE(FuncIsActiveTask(Task_Other));
    EXPECT_EQ(GetTaskCount(), 3);
    DestroyTask(second);
    EXPECT_EQ(FindTaskIdByFunc(Task_Log), third);
    // Slot 0 is Task_Other, the first task created after the reset.
    DestroyTask(0);
    EXPECT_FALSE(FuncIsActiveTask(Task_Other));
    EXPECT_EQ(GetTaskCount(), 1);
}

TEST_F(Tasks, FollowUpFunctionIsKeptInTheLastTwoWords)
{
    u8 id = CreateTask(TaskDummy, 0);
    // Marks the word just below the stored function, to show that the follow-up function takes
    // words 14 and 15 and nothing lower.
    gTasks[id].data[13] = 77;
    SetTaskFuncWithFollowupFunc(id, Task_Log, Task_Other);
    EXPECT_EQ(gTasks[id].func, Task_Log);
    EXPECT_EQ(gTasks[id].data[13], 77);
    EXPECT_NE(GetWordTaskArg(id, 14), 0u);
    // The follow-up function is read back out of those two words, so a task that uses them for
    // something else in between would lose it.
    SwitchTaskToFollowupFunc(id);
    EXPECT_EQ(gTasks[id].func, Task_Other);
    RunTasks();
    EXPECT_EQ(sRan, "O");
}

TEST_F(Tasks, WordArgumentsTakeTwoDataWordsLowHalfFirst)
{
    u8 id = CreateTask(TaskDummy, 0);
    struct Case
    {
        u8 elem;
        u32 value;
        // False where no pair fits: index 15 has no second word after it. Such a write is dropped
        // and such a read gives 0.
        bool stored;
    } cases[] = {
        {0, 0x12345678, true},
        {7, 0xFFFF0001, true},
        {14, 0x12345678, true},
        {15, 0xDEADBEEF, false},
        {200, 0xDEADBEEF, false},
    };
    for (const Case &c : cases)
    {
        // Starting from zeros lets the last loop spot a write to any word outside the pair.
        for (s16 &w : gTasks[id].data)
            w = 0;
        SetWordTaskArg(id, c.elem, c.value);
        EXPECT_EQ(GetWordTaskArg(id, c.elem), c.stored ? c.value : 0u) << (int)c.elem;
        if (c.stored)
        {
            // The data words are signed, so the casts matter: 0xFFFF0001 at index 7 leaves 1 in
            // word 7 and -1 in word 8, which is 0xFFFF as a u16.
            EXPECT_EQ((u16)gTasks[id].data[c.elem], c.value & 0xFFFF) << (int)c.elem;
            EXPECT_EQ((u16)gTasks[id].data[c.elem + 1], c.value >> 16) << (int)c.elem;
        }
        for (int i = 0; i < NUM_TASK_DATA; i++)
        {
            if (!c.stored || (i != c.elem && i != c.elem + 1))
            {
                EXPECT_EQ(gTasks[id].data[i], 0) << (int)c.elem << " word " << i;
            }
        }
    }
}

TEST_F(Tasks, ResetFreesEverySlotWithoutCallingAnything)
{
    CreateLogged('a', 0);
    CreateLogged('b', 0);
    ResetTasks();
    RunTasks();
    EXPECT_EQ(sRan, "");
    for (int i = 0; i < NUM_TASKS; i++)
    {
        EXPECT_FALSE(gTasks[i].isActive);
        EXPECT_EQ(gTasks[i].func, TaskDummy);
        // The value of a free slot is also a valid priority, so isActive and not the priority
        // tells whether a slot is in use.
        EXPECT_EQ(gTasks[i].priority, 0xFF);
        // Links right after a reset: slot 0 has the head sentinel as prev, slot 3 has prev 3 and
        // next 4, and the last slot has the tail sentinel as next.
        EXPECT_EQ(gTasks[i].prev, i == 0 ? HEAD_SENTINEL : i);
        EXPECT_EQ(gTasks[i].next, i == NUM_TASKS - 1 ? TAIL_SENTINEL : i + 1);
    }
}

}   // namespace
