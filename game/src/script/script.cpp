// The script engine's message context and the map-script hooks of the map
// loads. Placeholder until the script engine lands: no sign script runs, no
// character is selected unless a test says otherwise, and no map script runs.
#include "script/script.h"

#include "overworld/overworld.h"

#include "pc_asset.h"

#define TEXT_COLOR_NONE_SELECTED 3

static bool8 sMsgIsSignpost;
static u8 sContextNpcTextColor = TEXT_COLOR_NONE_SELECTED;

bool8 IsMsgSignpost(void)
{
    return sMsgIsSignpost;
}

u8 ContextNpcGetTextColor(void)
{
    return sContextNpcTextColor;
}

void SetMsgSignpostForTest(bool8 isSignpost)
{
    sMsgIsSignpost = isSignpost;
}

void SetContextNpcTextColorForTest(u8 color)
{
    sContextNpcTextColor = color;
}

PC_ASSET_DATA(u8, EventScript_ResetEliteFourEnd, EVENT_SCRIPT_RESET_ELITE_FOUR_END_SIZE);

void RunOnLoadMapScript(void)
{
}

void RunOnTransitionMapScript(void)
{
}

void RunOnResumeMapScript(void)
{
}

void RunOnDiveWarpMapScript(void)
{
}

void RunScriptImmediately(const u8 *script)
{
    (void)script;
}

// --- Script context and the field-controls lock (placeholders) ---

static bool8 sPlayerFieldControlsLocked;

void ScriptContext_Init(void)
{
    FieldPlaceholderCalled("ScriptContext_Init");
}

void ScriptContext_RunScript(void)
{
    FieldPlaceholderCalled("ScriptContext_RunScript");
}

void LockPlayerFieldControls(void)
{
    sPlayerFieldControlsLocked = TRUE;
}

void UnlockPlayerFieldControls(void)
{
    sPlayerFieldControlsLocked = FALSE;
}

bool8 ArePlayerFieldControlsLocked(void)
{
    return sPlayerFieldControlsLocked;
}

void TryRunOnWarpIntoMapScript(void)
{
    FieldPlaceholderCalled("TryRunOnWarpIntoMapScript");
}

void RunOnReturnToFieldMapScript(void)
{
    FieldPlaceholderCalled("RunOnReturnToFieldMapScript");
}

