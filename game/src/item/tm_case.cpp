// The TM case screen (not built yet: its entry hands back at once).
#include "item/tm_case.h"

#include "script/event_data.h"

// --- Placeholder: the TM case opened by another screen ---

static u16 sTMCaseChosenItemForTest;
static MainCallback sTMCaseLastExitCallback;
u8 gTMCaseModeForTest;

void InitTMCase(u8 type, MainCallback exitCallback, u8 allowSelectClose)
{
    (void)allowSelectClose;
    gTMCaseModeForTest = type;
    if (exitCallback != nullptr)
        sTMCaseLastExitCallback = exitCallback;
    gSpecialVar_ItemId = sTMCaseChosenItemForTest;
    if (sTMCaseLastExitCallback != nullptr)
        SetMainCallback2(sTMCaseLastExitCallback);
}

void SetTMCaseChosenItemForTest(u16 itemId)
{
    sTMCaseChosenItemForTest = itemId;
}

void SetTMCaseLastExitCallbackForTest(MainCallback exitCallback)
{
    sTMCaseLastExitCallback = exitCallback;
}
