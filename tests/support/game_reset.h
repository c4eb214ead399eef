// The reset every case starts from: the engine's pools and the records in the heap as the boot leaves them.
#pragma once

namespace orvane_test {

// Gives a fresh heap and empties what the boot leaves empty: the DMA queue,
// the backgrounds with their tile allocation and loads' busy marks, the task
// list, the palette buffers and fade (no transfer pending, palette memory
// zero), the scanline effect, the sprites and sprite palette tags, the
// windows and text printers, a save-failed screen, the battle controllers'
// shared completions and the gift screen's list menu.
// The records the game kept in the old heap (the battle's sprite records,
// the digit printers, the windows' buffers, the word editor's graphics) are
// forgotten, not freed.
void ResetGamePools();

// Ends a save-failed screen an earlier case started (a failed save starts
// one) or left part way, which would otherwise hold every later frame's
// callbacks: the screen runs to its end with A, wiping nothing and leaving
// the callbacks as they were, and the flag is cleared as the boot does.
void EndSaveFailedScreen();

}   // namespace orvane_test
