/*
 * One smoke test that checks the first entry of intr_index is 4.
 */
#include <gtest/gtest.h>

#include "vnt/hardware.h"

TEST(Smoke, Builds) { EXPECT_EQ(intr_index[0], 4); }
