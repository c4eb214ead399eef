// The shops a script opens and the records of what the player bought and
// sold there. The shop screens are not built yet: each shop closes at once
// and enables the script that waits for it.
#include "item/shop.h"

#include <cstring>

#include "gfx/task.h"
#include "item/item.h"
#include "overworld/fieldmap.h"
#include "script/script.h"

#define SHOP_TASK_PRIORITY 8
#define SHOP_MAX_MONEY 999999
#define SHOP_MAX_QUANTITY 999

QuestLogEvent_Shop sHistory[2];

// Both records empty, each naming the current map's region section.
static void ClearItemTransactions(void)
{
    memset(sHistory, 0, sizeof(sHistory));
    sHistory[0].mapSec = gMapHeader.regionMapSectionId;
    sHistory[1].mapSec = gMapHeader.regionMapSectionId;
}

void RecordItemTransaction(u16 itemId, u16 quantity, u8 logEventId)
{
    // Only purchases and sales are summed.
    if (logEventId != SHOP_EVENT_BOUGHT && logEventId != SHOP_EVENT_SOLD)
        return;

    QuestLogEvent_Shop *history;
    if (sHistory[0].logEventId == logEventId)
        history = &sHistory[0];
    else if (sHistory[1].logEventId == logEventId)
        history = &sHistory[1];
    else
        history = sHistory[0].logEventId == 0 ? &sHistory[0] : &sHistory[1];
    history->logEventId = logEventId;

    if (history->lastItemId != 0)
        history->hasMultipleTransactions = TRUE;
    history->lastItemId = itemId;

    if (history->itemQuantity < SHOP_MAX_QUANTITY)
    {
        u32 total = (u32)history->itemQuantity + quantity;
        history->itemQuantity = (u16)(total < SHOP_MAX_QUANTITY ? total : SHOP_MAX_QUANTITY);
    }

    if (history->totalMoney < SHOP_MAX_MONEY)
    {
        // A sale counts half the price; the sum is taken wide so that a large
        // price times a large quantity cannot wrap below the cap.
        u64 price = (u64)(ItemId_GetPrice(itemId) >> (logEventId - 1));
        u64 total = (u64)history->totalMoney + price * quantity;
        history->totalMoney = (u32)(total < SHOP_MAX_MONEY ? total : SHOP_MAX_MONEY);
    }
}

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
    ClearItemTransactions();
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
