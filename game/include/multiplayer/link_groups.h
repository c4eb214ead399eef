// The wireless group screens: leading and joining a group, and the
// listening behind the wireless status screen.
#pragma once
#include "vnt/types.h"

// The listening task's data word that stops it: the status screen writes
// 0xFF there.
#define LISTEN_TASK_STOP_WORD 15

// Starts the listening task, which keeps a 16-entry player list whose
// address is in its data words 0-1. Not built yet: nobody fills the list,
// and the task ends once its word 15 holds 0xFF.
u8 CreateTask_ListenToWireless(void);
void Task_ListenToWireless(u8 taskId);
