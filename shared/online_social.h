// The friends and guild pages of the online screens.
#pragma once
#include "vnt/types.h"

// The wait for a friends or guild request (BUSY_FRIENDS, BUSY_GUILD).
void Social_HandleBusy(void);
// Input on the friend list, the friend menu and the guild page.
void Social_HandleInput(u8 taskId);
