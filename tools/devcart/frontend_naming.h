// The development cartridge's naming screen (frontend_naming.cpp).
#pragma once

// The keyboards, layers, windows, colours and texts.
void DevcartInstallNaming(int edition);
