// The shops a script opens. The shop screens are not built yet: each shop
// closes at once and enables the script that waits for it.
#include "item/shop.h"

#include "gfx/task.h"
#include "script/script.h"

#define SHOP_TASK_PRIORITY 8

// The player has left the shop: the waiting script goes on.
static void Task_LeaveShop(u8 taskId)
{
    DestroyTask(taskId);
    ScriptContext_Enable();
}

static void OpenShop(PcAddr items)
{
    (void)items;
    CreateTask(Task_LeaveShop, SHOP_TASK_PRIORITY);
}

void CreateCrittermartMenu(PcAddr items)
{
    OpenShop(items);
}

void CreateDecorationShop1Menu(PcAddr items)
{
    OpenShop(items);
}

void CreateDecorationShop2Menu(PcAddr items)
{
    OpenShop(items);
}
