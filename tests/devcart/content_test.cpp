// The development cartridge's content installs into the asset objects.
#include <gtest/gtest.h>

#include "devcart.h"

TEST(DevcartContent, InstallsForBothEditions)
{
    DevcartInstallAll(DEVCART_KESTREL);
    DevcartInstallAll(DEVCART_LINNET);
}
