// The watchdog thread: samples the main thread when no frame completes for
// five seconds and writes hang.log. It ends once game_over is set.
#pragma once

void PcWatchdogStart(void);
