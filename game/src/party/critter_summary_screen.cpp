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
