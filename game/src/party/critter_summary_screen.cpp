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

// --- The summary screen's entry (stand-in until it is built) ---

static u8 sLastViewedCritterIndex;
static u8 sLastIndexForTest = 0xFF;
static u8 sEntryCursor;

static void CB2_StandInSummary(void)
{
    sLastViewedCritterIndex = sLastIndexForTest != 0xFF ? sLastIndexForTest : sEntryCursor;
    SetMainCallback2(sReturnCallback);
}

void ShowCritterSummaryScreen(Critter *list, u8 cursorPos, u8 lastIndex, MainCallback returnCallback, u8 mode)
{
    (void)list;
    (void)lastIndex;
    (void)mode;
    sEntryCursor = cursorPos;
    sLastViewedCritterIndex = cursorPos;
    sReturnCallback = returnCallback;
    SetMainCallback2(CB2_StandInSummary);
}

u8 GetLastViewedCritterIndex(void)
{
    return sLastViewedCritterIndex;
}

void SetSummaryScreenLastIndexForTest(u8 index)
{
    sLastIndexForTest = index;
}
