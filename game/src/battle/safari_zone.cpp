// The safari zone: its flag, the steps and balls left, the specials that
// enter and leave it and the end of its battles.
#include "battle/safari_zone.h"
#include "battle/battle.h"
#include "constants/flags.h"
#include "overworld/field_fadetransition.h"
#include "overworld/overworld.h"
#include "pc_asset.h"
#include "script/event_data.h"
#include "script/script.h"
#include "system/main.h"

#define SAFARI_BALLS_ON_ENTRY 30
#define SAFARI_STEPS_ON_ENTRY 600
#define GAME_STAT_ENTERED_SAFARI_ZONE 17

u8 gNumSafariBalls;
u16 gSafariZoneStepCounter;

PC_ASSET_DATA(u8, SafariZone_EventScript_TimesUp, SAFARI_SCRIPT_SIZE);
PC_ASSET_DATA(u8, SafariZone_EventScript_RetirePrompt, SAFARI_SCRIPT_SIZE);
PC_ASSET_DATA(u8, SafariZone_EventScript_OutOfBalls, SAFARI_SCRIPT_SIZE);
PC_ASSET_DATA(u8, SafariZone_EventScript_OutOfBallsMidBattle, SAFARI_SCRIPT_SIZE);

// --- The flag ---

bool8 GetSafariZoneFlag(void)
{
    return FlagGet(FLAG_SYS_SAFARI_MODE);
}

void SetSafariZoneFlag(void)
{
    FlagSet(FLAG_SYS_SAFARI_MODE);
}

void ResetSafariZoneFlag(void)
{
    FlagClear(FLAG_SYS_SAFARI_MODE);
}

// --- Entering and leaving ---

u16 EnterSafariMode(void)
{
    IncrementGameStat(GAME_STAT_ENTERED_SAFARI_ZONE);
    SetSafariZoneFlag();
    gNumSafariBalls = SAFARI_BALLS_ON_ENTRY;
    gSafariZoneStepCounter = SAFARI_STEPS_ON_ENTRY;
    return 0;
}

u16 ExitSafariMode(void)
{
    ResetSafariZoneFlag();
    gNumSafariBalls = 0;
    gSafariZoneStepCounter = 0;
    return 0;
}

void SafariZoneRetirePrompt(void)
{
    ScriptContext_SetupScript(SafariZone_EventScript_RetirePrompt);
}

// --- Steps ---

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

// --- The end of a safari battle ---

void CB2_EndSafariBattle(void)
{
    if (gNumSafariBalls == 0 && gBattleOutcome == B_OUTCOME_NO_SAFARI_BALLS)
    {
        // The balls ran out in the battle: the script sets up the warp out,
        // which happens at once.
        RunScriptImmediately(SafariZone_EventScript_OutOfBallsMidBattle);
        WarpIntoMap();
        gFieldCallback = FieldCB_SafariZoneRanOutOfBalls;
        SetMainCallback2(CB2_LoadMap);
    }
    else if (gNumSafariBalls == 0 && gBattleOutcome == B_OUTCOME_CAUGHT)
    {
        // Caught with the last ball: the script waits for the field.
        ScriptContext_SetupScript(SafariZone_EventScript_OutOfBalls);
        ScriptContext_Stop();
        SetMainCallback2(CB2_ReturnToFieldContinueScriptPlayMapMusic);
    }
    else
    {
        // Balls left, or an outcome no safari battle ends with: back to the
        // field in safari mode rather than leaving no callback at all.
        SetMainCallback2(CB2_ReturnToField);
    }
}
