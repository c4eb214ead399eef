// The game corner's slot machines.
#pragma once
#include "system/main.h"
#include "vnt/types.h"

// Opens the slot machine screen (machine numbers of 6 and above play
// machine 0); leaving it goes to returnCallback.
void PlaySlotMachine(u8 machineIdx, MainCallback returnCallback);
