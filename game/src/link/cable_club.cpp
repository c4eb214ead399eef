// The cable club: link rooms, seats and the link-up specials (not built yet).
#include "link/cable_club.h"

#include "gfx/task.h"
#include "overworld/overworld.h"

u16 CleanupLinkRoomState(void)
{
    FieldPlaceholderCalled("CleanupLinkRoomState");
    return 0;
}

u16 ExitLinkRoom(void)
{
    FieldPlaceholderCalled("ExitLinkRoom");
    return 0;
}

u16 TryBattleLinkup(void)
{
    FieldPlaceholderCalled("TryBattleLinkup");
    return 0;
}

u16 TryTradeLinkup(void)
{
    FieldPlaceholderCalled("TryTradeLinkup");
    return 0;
}

u16 TryRecordMixLinkup(void)
{
    FieldPlaceholderCalled("TryRecordMixLinkup");
    return 0;
}

u16 EnterDuelhallPlayerSpot(void)
{
    FieldPlaceholderCalled("EnterDuelhallPlayerSpot");
    return 0;
}

u16 EnterTradeSeat(void)
{
    FieldPlaceholderCalled("EnterTradeSeat");
    return 0;
}

u16 StartWiredCableClubTrade(void)
{
    FieldPlaceholderCalled("StartWiredCableClubTrade");
    return 0;
}

u16 CableClub_AskSaveTheGame(void)
{
    FieldPlaceholderCalled("CableClub_AskSaveTheGame");
    return 0;
}

u16 Script_ShowLinkTrainerCard(void)
{
    FieldPlaceholderCalled("Script_ShowLinkTrainerCard");
    return 0;
}

u16 TryContestLinkup(void)
{
    FieldPlaceholderCalled("TryContestLinkup");
    return 0;
}

// --- Link re-establishing (not built yet) ---

static void Task_ReestablishCableClubLink(u8 taskId)
{
    DestroyTask(taskId);
}

u8 CreateTask_ReestablishCableClubLink(void)
{
    FieldPlaceholderCalled("CreateTask_ReestablishCableClubLink");
    return CreateTask(Task_ReestablishCableClubLink, 80);
}

// --- Waiting for the trade menu's partner (not built yet) ---

void Task_WaitForLinkPlayerConnection(u8 taskId)
{
    FieldPlaceholderCalled("Task_WaitForLinkPlayerConnection");
    DestroyTask(taskId);
}
