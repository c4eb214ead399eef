// Steers the summary screen's move choice with keys: whenever the select
// or forget mode waits for a key, Up or Down until the cursor is on the
// wanted row, then A; B when the new move's row (or none) is wanted. When
// the screen refuses a row (a hidden machine's move) the next wanted row is
// tried.
#pragma once
#include <deque>
#include <vector>

#include "gfx/task.h"
#include "party/critter_summary_screen.h"
#include "party/summary_move_select.h"
#include "system/main.h"

namespace summary_keys {

inline std::deque<u8> sWantedRows = {SUMMARY_MOVE_SLOT_CANCEL};
inline bool sPressedLastFrame;
inline bool sChosen;   // A pressed; the screen not closed since

// The rows tried in turn from now on (SUMMARY_MOVE_SLOT_CANCEL: B).
inline void SetMoveChoices(const std::vector<u8> &rows)
{
    sWantedRows.assign(rows.begin(), rows.end());
    if (sWantedRows.empty())
        sWantedRows.push_back(SUMMARY_MOVE_SLOT_CANCEL);
    sPressedLastFrame = false;
    sChosen = false;
}

inline void SetMoveChoice(u8 row)
{
    SetMoveChoices({row});
}

// Call from callback 1 every frame; true in the frames it presses a key
// (and the frame after, when it leaves the keys alone).
inline bool ChooseMoveWithKeys()
{
    CritterSummaryScreenData *s = sCritterSummaryScreen;
    if (gMain.callback2 != CB2_RunCritterSummaryScreen || s == nullptr)
    {
        sChosen = false;
        return false;
    }
    if (sPressedLastFrame)
    {
        sPressedLastFrame = false;
        return true;
    }
    if (gTasks[s->inputHandlerTaskId].func != Task_InputHandler_SelectOrForgetMove ||
        s->selectMoveInputHandlerState != 2)
        return false;
    if (sChosen && sWantedRows.size() > 1)
        sWantedRows.pop_front();   // refused: waiting again
    sChosen = false;
    u8 wanted = sWantedRows.front();
    u16 key = A_BUTTON;
    if (wanted >= SUMMARY_MOVE_SLOT_CANCEL)
        key = B_BUTTON;
    else if (sMoveSelectionCursorPos < wanted)
        key = DPAD_DOWN;
    else if (sMoveSelectionCursorPos > wanted)
        key = DPAD_UP;
    sChosen = key == A_BUTTON;
    gMain.newKeys = gMain.newAndRepeatedKeys = gMain.heldKeys = key;
    sPressedLastFrame = true;
    return true;
}

}   // namespace summary_keys
