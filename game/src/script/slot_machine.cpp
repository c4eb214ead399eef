// The game corner's slot machines.
#include "script/slot_machine.h"

void PlaySlotMachine(u8 machineIdx, MainCallback returnCallback)
{
    (void)machineIdx;
    SetMainCallback2(returnCallback);
}
