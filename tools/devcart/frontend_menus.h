// The development cartridge's start menu and save dialog.
#pragma once

void DevcartInstallMenus(int edition);
