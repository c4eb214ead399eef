// The mystery-event script context's status word, which field scripts set
// with setmysteryeventstatus.
#include "multiplayer/mystery_event_script.h"

static u32 sMysteryEventScriptStatus;

void SetMysteryEventScriptStatus(u32 status)
{
    sMysteryEventScriptStatus = status;
}

u32 GetMysteryEventScriptStatus(void)
{
    return sMysteryEventScriptStatus;
}
