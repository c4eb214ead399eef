// The berry pouch screen (not built yet: its entry hands back at once).
#include "item/berry_pouch.h"

#include "script/event_data.h"

// --- Placeholder: the berry pouch opened by another screen ---

static u16 sBerryPouchChosenItemForTest;
static MainCallback sBerryPouchLastExitCallback;
u8 gBerryPouchModeForTest;

void InitBerryPouch(u8 type, MainCallback exitCallback, u8 allowSelectClose)
{
    (void)allowSelectClose;
    gBerryPouchModeForTest = type;
    if (exitCallback != nullptr)
        sBerryPouchLastExitCallback = exitCallback;
    gSpecialVar_ItemId = sBerryPouchChosenItemForTest;
    if (sBerryPouchLastExitCallback != nullptr)
        SetMainCallback2(sBerryPouchLastExitCallback);
}

void SetBerryPouchChosenItemForTest(u16 itemId)
{
    sBerryPouchChosenItemForTest = itemId;
}

void SetBerryPouchLastExitCallbackForTest(MainCallback exitCallback)
{
    sBerryPouchLastExitCallback = exitCallback;
}
