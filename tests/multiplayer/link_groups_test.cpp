// The listening task behind the wireless status screen: a 16-entry player
// list reached through its data words, ended by word 15.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx/task.h"
#include "multiplayer/link_groups.h"
#include "multiplayer/union_room_lists.h"
#include "overworld/overworld.h"
#include "pc_addr.h"

namespace {

std::vector<std::string> sCalls;

void RecordCall(const char *name)
{
    sCalls.push_back(name);
}

TEST(LinkGroupsTest, TheListeningTaskKeepsAnEmptyListUntilTold)
{
    ResetTasks();
    sCalls.clear();
    gFieldPlaceholderRecorder = RecordCall;
    u8 taskId = CreateTask_ListenToWireless();
    gFieldPlaceholderRecorder = nullptr;
    ASSERT_NE(taskId, TASK_NONE);
    EXPECT_EQ(sCalls, std::vector<std::string>{"CreateTask_ListenToWireless"});
    auto *list = static_cast<WlxPlayerList *>(PcGetWordsPtr(gTasks[taskId].data));
    ASSERT_NE(list, nullptr);
    for (const WlxPlayer &p : list->players)
    {
        EXPECT_EQ(p.timeoutCounter, 255);
        EXPECT_EQ(WlxPlayerScheduledAnim(&p), 0);
        EXPECT_EQ(WlxActivity(&p.wlx.data), 0);
    }
    for (int f = 0; f < 30; f++)
        RunTasks();
    EXPECT_TRUE(FuncIsActiveTask(Task_ListenToWireless));
    gTasks[taskId].data[LISTEN_TASK_STOP_WORD] = 0xFF;
    RunTasks();
    EXPECT_FALSE(FuncIsActiveTask(Task_ListenToWireless));
}

}   // namespace
