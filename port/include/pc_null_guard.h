// The null guard: a read or write through a null record pointer reads zero
// and changes nothing, and the game goes on.
#pragma once

void PcNullGuardInstall(void);
