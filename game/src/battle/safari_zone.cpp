// The safari zone: its flag, the steps left and the end of its battles.
#include "battle/safari_zone.h"
#include "overworld/overworld.h"
#include "pc_asset.h"
#include "script/event_data.h"
#include "script/script.h"
#include "system/main.h"


u8 gNumSafariBalls;

bool8 GetSafariZoneFlag(void)
{
    return FlagGet(FLAG_SYS_SAFARI_MODE);
}

void ResetSafariZoneFlag(void)
{
    FlagClear(FLAG_SYS_SAFARI_MODE);
}

// --- Specials not built yet ---

u16 EnterSafariMode(void)
{
    FieldPlaceholderCalled("EnterSafariMode");
    return 0;
}

void SafariZoneRetirePrompt(void)
{
    FieldPlaceholderCalled("SafariZoneRetirePrompt");
}

u16 ExitSafariMode(void)
{
    FieldPlaceholderCalled("ExitSafariMode");
    return 0;
}

// --- The end of a safari battle ---

// Only the return with balls left is built yet: the field comes back and
// the player keeps walking in safari mode.
void CB2_EndSafariBattle(void)
{
    SetMainCallback2(CB2_ReturnToField);
}

// --- Steps ---

u16 gSafariZoneStepCounter;
PC_ASSET_DATA(u8, SafariZone_EventScript_TimesUp, SAFARI_TIMES_UP_SCRIPT_SIZE);

bool8 SafariZoneTakeStep(void)
{
    if (!FlagGet(FLAG_SYS_SAFARI_MODE))
        return FALSE;
    if (gSafariZoneStepCounter != 0)
        gSafariZoneStepCounter--;
    if (gSafariZoneStepCounter != 0)
        return FALSE;
    ScriptContext_SetupScript(SafariZone_EventScript_TimesUp);
    return TRUE;
}
