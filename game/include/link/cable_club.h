// The cable club: link rooms, seats and the link-up specials.
#pragma once
#include "vnt/types.h"

// Specials not built yet: each records its call and answers 0.
u16 CleanupLinkRoomState(void);
u16 ExitLinkRoom(void);
u16 TryBattleLinkup(void);
u16 TryTradeLinkup(void);
u16 TryRecordMixLinkup(void);
u16 EnterDuelhallPlayerSpot(void);
u16 EnterTradeSeat(void);
u16 StartWiredCableClubTrade(void);
u16 CableClub_AskSaveTheGame(void);
u16 Script_ShowLinkTrainerCard(void);
u16 TryContestLinkup(void);

// Starts re-establishing the cable club link after a link screen. Not built
// yet: records its call; the task ends at once.
u8 CreateTask_ReestablishCableClubLink(void);

// Waits for the trade menu's link partner; the cable club ends the attempt
// after 300 frames. Not built yet: records its call; the task ends at once.
void Task_WaitForLinkPlayerConnection(u8 taskId);
