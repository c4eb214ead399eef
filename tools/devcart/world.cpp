// The development cartridge's world content.
#include "devcart.h"

void DevcartInstallWorld(int edition)
{
    (void)edition;
}
