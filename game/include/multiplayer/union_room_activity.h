// Starting a union room or wireless group activity once the link is up.
#pragma once
#include "system/main.h"
#include "vnt/types.h"

// Releases the waiting script (gSpecialVar_Result 1), fades the screen, runs
// the link standby and then starts the activity task.
void CreateTask_RunScriptAndFadeToActivity(void);
void Task_RunScriptAndFadeToActivity(u8 taskId);
void CreateTask_StartActivity(void);
// The union room trade: the offered creatures and the party's mail go out
// as blocks, the partner's creature is checked, then the trade scene runs
// (returning to the field). A partner's record that fails the check closes
// the link and nothing is traded.
void Task_StartUnionRoomTrade(u8 taskId);
// Opens the trade menu from a task (the wireless trade room).
void CreateTask_CreateTradeMenu(void);

// Warps inside the current map to (x, y) with the link service in variable
// 0x406F.
void WarpForWirelessMinigame(u16 linkService, s16 x, s16 y);
// Warps into a cable-club room: the link service in gSpecialVar_0x8004 and
// variable 0x406F, the field's link counts and the return warp set.
void WarpForCableClubActivity(s8 mapGroup, s8 mapNum, s16 x, s16 y, u16 linkService);
// Main callbacks that exchange trainer cards first: the partner's card, or
// the cable-club room.
void CB2_ShowCard(void);
void CB2_TransitionToCableClub(void);
// Heals and saves the party, loads the bag and sets up a union room link
// battle of these type flags.
void StartUnionRoomBattle(u16 battleTypeFlags);

