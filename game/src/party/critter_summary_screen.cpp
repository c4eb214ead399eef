// The creature summary screen's move choice, as a stand-in screen.
#include "party/critter_summary_screen.h"

#include "script/event_data.h"

static MainCallback sReturnCallback;
static u8 sMoveSlotToReplace;
static u8 sMoveSlotForTest = SUMMARY_MOVE_SLOT_CANCEL;

static void CB2_SelectMoveSummary(void)
{
    sMoveSlotToReplace = sMoveSlotForTest;
    gSpecialVar_0x8005 = sMoveSlotToReplace;
    SetMainCallback2(sReturnCallback);
}

void ShowSelectMoveCritterSummaryScreen(Critter *party, u8 partyIndex, u8 lastPartyIndex,
                                        MainCallback returnCallback, u16 newMove)
{
    (void)party;
    (void)partyIndex;
    (void)lastPartyIndex;
    (void)newMove;
    sReturnCallback = returnCallback;
    SetMainCallback2(CB2_SelectMoveSummary);
}

u8 GetMoveSlotToReplace(void)
{
    return sMoveSlotToReplace;
}

void SetSummaryScreenMoveSlotForTest(u8 slot)
{
    sMoveSlotForTest = slot;
}

// --- Placeholder: the box-mode entry of the storage screen ---
// Until the summary screen is built it shows nothing: one frame after it
// opens it reports the index it was opened on as the last one viewed (or
// the one set for tests) and returns.

static u8 sLastViewedCritterIndex;
static s16 sLastViewedIndexForTest = -1;

static void CB2_StorageSummary(void)
{
    SetMainCallback2(sReturnCallback);
}

void ShowCritterSummaryScreen(void *critters, u8 cursorPos, u8 lastIndex, MainCallback returnCallback, u8 mode)
{
    (void)critters;
    (void)lastIndex;
    (void)mode;
    sLastViewedCritterIndex = sLastViewedIndexForTest >= 0 ? (u8)sLastViewedIndexForTest : cursorPos;
    sReturnCallback = returnCallback;
    SetMainCallback2(CB2_StorageSummary);
}

u8 GetLastViewedCritterIndex(void)
{
    return sLastViewedCritterIndex;
}

void SetSummaryScreenLastViewedIndexForTest(s16 index)
{
    sLastViewedIndexForTest = index;
}
