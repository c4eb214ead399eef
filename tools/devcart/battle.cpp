// The development cartridge's battle content.
#include "devcart.h"

void DevcartInstallBattle(int edition)
{
    (void)edition;
}
