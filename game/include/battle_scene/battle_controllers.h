// The battle controllers' link exchange as the main loop sees it.
#pragma once
#include "vnt/types.h"

// Copies received link battle blocks into the battle buffers.
void TryReceiveLinkBattleData(void);
