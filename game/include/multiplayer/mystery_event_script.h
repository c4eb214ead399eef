// The mystery-event script context's status word.
#pragma once
#include "vnt/types.h"

// Sets the status word the mystery-event script reports when it ends.
void SetMysteryEventScriptStatus(u32 status);
u32 GetMysteryEventScriptStatus(void);
