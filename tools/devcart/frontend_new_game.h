// The development cartridge's new-game scene (frontend_new_game.cpp).
#pragma once

// The controls guide, the mascot's pages and the elder's speech.
void DevcartInstallNewGame(int edition);
