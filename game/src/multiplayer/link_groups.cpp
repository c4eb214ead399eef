// The wireless group screens. So far only the listening task behind the
// wireless status screen, which keeps an empty player list.
#include "multiplayer/link_groups.h"

#include <cstring>

#include "gfx/task.h"
#include "multiplayer/union_room_lists.h"
#include "overworld/overworld.h"
#include "pc_addr.h"

static WlxPlayerList sListenList;

void Task_ListenToWireless(u8 taskId)
{
    if (gTasks[taskId].data[LISTEN_TASK_STOP_WORD] == 0xFF)
        DestroyTask(taskId);
}

u8 CreateTask_ListenToWireless(void)
{
    FieldPlaceholderCalled("CreateTask_ListenToWireless");
    u8 taskId = CreateTask(Task_ListenToWireless, 0);
    if (taskId == TASK_NONE)
        return taskId;
    ClearWlxPlayerList(sListenList.players, WLX_PLAYER_LIST_MAX);
    PcSetWordsPtr(gTasks[taskId].data, &sListenList);
    return taskId;
}
