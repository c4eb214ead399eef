// The watchdog thread: samples the main thread when no frame completes for
// five seconds and writes hang.log. It ends once game_over is set.
#pragma once

// Starts the watchdog thread for main_thread, unless it is still running
// (a new run in the same process then keeps it).
void PcWatchdogStart(void);

bool PcWatchdogRunning(void);
