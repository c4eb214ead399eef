// The development cartridge's frontend content.
#include "devcart.h"

void DevcartInstallFrontend(int edition)
{
    (void)edition;
}
