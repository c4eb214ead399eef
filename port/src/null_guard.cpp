// The null guard. Not installed yet: a null access faults as usual.
#include "pc_null_guard.h"

void PcNullGuardInstall(void)
{
}
